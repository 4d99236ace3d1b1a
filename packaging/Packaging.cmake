# How the lab is installed and packaged: on Linux the desktop entry, AppStream metainfo, theme
# icons, man page and the Debian and RPM packages; on Windows the program's resources (icon, version,
# manifest); on macOS the application bundle. Included from the top-level CMakeLists.txt after
# src/, where the `hookelab` target is defined.

include(GNUInstallDirs)

set(HOOKELAB_APP_ID org.hookelab.Hookelab)
set(HOOKELAB_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HOOKELAB_ICON_DIR ${PROJECT_SOURCE_DIR}/assets/icon)

if(WIN32)
  # RC is enabled along with CXX by CMake's Windows platform files, for MSVC and MinGW alike.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/hookelab_version.h CONTENT
       "#define HOOKELAB_VERSION_MAJOR ${PROJECT_VERSION_MAJOR}
#define HOOKELAB_VERSION_MINOR ${PROJECT_VERSION_MINOR}
#define HOOKELAB_VERSION_PATCH ${PROJECT_VERSION_PATCH}
#define HOOKELAB_VERSION_STRING \"${PROJECT_VERSION}\"
")
  target_sources(hookelab PRIVATE ${HOOKELAB_PACKAGING_DIR}/windows/hookelab.rc)
  target_include_directories(hookelab PRIVATE
    "$<$<COMPILE_LANGUAGE:RC>:${HOOKELAB_ICON_DIR};${HOOKELAB_PACKAGING_DIR}/windows;${CMAKE_CURRENT_BINARY_DIR}/packaging>")
  if(MSVC)
    # The linker merges a .manifest source into the manifest it writes itself.
    target_sources(hookelab PRIVATE ${HOOKELAB_PACKAGING_DIR}/windows/hookelab.manifest)
  else()
    # MinGW: the manifest goes in as a resource; ld drops the toolchain's default manifest
    # when the program brings its own.
    target_compile_definitions(hookelab PRIVATE $<$<COMPILE_LANGUAGE:RC>:HOOKELAB_RC_MANIFEST>)
    # The link map names every archive member linked in; the third-party notices are made from
    # it (scripts/windows/notices.py).
    target_link_options(hookelab PRIVATE LINKER:-Map=${CMAKE_BINARY_DIR}/hookelab.map)
  endif()
  return()
endif()

if(APPLE)
  # The bundle's name is the application title the lab shows: its executable's name with a
  # capital first letter.
  set(HOOKELAB_ICNS ${HOOKELAB_ICON_DIR}/hookelab.icns)
  target_sources(hookelab PRIVATE ${HOOKELAB_ICNS})
  set_source_files_properties(${HOOKELAB_ICNS} TARGET_DIRECTORY hookelab
                              PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
  set_target_properties(hookelab PROPERTIES
    MACOSX_BUNDLE_BUNDLE_NAME Hookelab
    MACOSX_BUNDLE_GUI_IDENTIFIER ${HOOKELAB_APP_ID}
    MACOSX_BUNDLE_ICON_FILE hookelab.icns
    MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
    MACOSX_BUNDLE_COPYRIGHT "Copyright 2026 Hookelab developers")
  return()
endif()

# Linux and other freedesktop systems.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Debian's usual hardening: relocations read-only and resolved at start-up.
  target_link_options(hookelab PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()
# The lab ships no libraries of its own, so the installed program needs no run path.
set_target_properties(hookelab PROPERTIES INSTALL_RPATH "")
install(FILES ${HOOKELAB_PACKAGING_DIR}/${HOOKELAB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HOOKELAB_PACKAGING_DIR}/${HOOKELAB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${HOOKELAB_ICON_DIR}/hicolor/${size}x${size}/apps/hookelab.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HOOKELAB_ICON_DIR}/hicolor/scalable/apps/hookelab.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The man page and the changelog are installed gzipped as Debian expects: best compression and
# no name or time stamp in the header, so the package is reproducible.
find_program(HOOKELAB_GZIP gzip)
set(HOOKELAB_DOC_SOURCES ${HOOKELAB_PACKAGING_DIR}/hookelab.1 ${HOOKELAB_PACKAGING_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOOKELAB_DOC_SOURCES})
set(HOOKELAB_MAN_PAGE ${HOOKELAB_PACKAGING_DIR}/hookelab.1)
set(HOOKELAB_CHANGELOG ${HOOKELAB_PACKAGING_DIR}/changelog)
if(HOOKELAB_GZIP)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
  foreach(doc IN LISTS HOOKELAB_DOC_SOURCES)
    get_filename_component(name ${doc} NAME)
    execute_process(COMMAND ${HOOKELAB_GZIP} -9 -n -c ${doc}
                    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name}.gz
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "gzip of ${doc} failed: ${result}")
    endif()
  endforeach()
  set(HOOKELAB_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/packaging/hookelab.1.gz)
  set(HOOKELAB_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
endif()
install(FILES ${HOOKELAB_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${HOOKELAB_PACKAGING_DIR}/copyright ${HOOKELAB_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(${HOOKELAB_PACKAGING_DIR}/Notices.cmake)

# The packages: `cpack` in the build directory (or `make package`) builds the Debian package and
# the RPM from the same installed files. The .deb's run-time dependencies are computed by
# dpkg-shlibdeps (package dpkg-dev) from the installed binary, the RPM's by rpmbuild's own
# dependency finder (package rpm).
set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME hookelab)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hookelab developers")
set(CPACK_PACKAGE_CONTACT "Hookelab developers <hookelab@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://example.org/hookelab)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "laboratory work in physics on Hooke's law (in Russian)")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Courseware for one physics laboratory work: measuring the elasticity
coefficient of a spring. A student works through it alone, page by page: the
aim and equipment, two pages of theory, a five-question test and three virtual
experiments (one spring, two springs in series, two springs in parallel).
In each experiment the student reads lengths off a ruler in photographs of the
set-up under loads of 0, 100 and 200 g, works out force, elongation,
elasticity coefficient and measurement error, and has the table checked.
.
All texts are in Russian. Every text and picture is built into the program;
it reads and writes no files and uses no network.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The RPM: the same description and files. It owns only its own files and directories, not
# the shared ones of the file system and the icon theme.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE "GPL-2.0-or-later AND LicenseRef-Liberation")
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Teaching/Other")
set(CPACK_RPM_PACKAGE_URL ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Laboratory work in physics on Hooke's law (in Russian)")
# The binary goes in as CPack stripped it, as into the .deb: no second strip, no debug package
# and no build-id links of rpmbuild's own.
string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
       "%define packager ${CPACK_PACKAGE_CONTACT}"
       "%define __spec_install_post %{nil}"
       "%define debug_package %{nil}"
       "%define _build_id_links none")
set(CPACK_RPM_PACKAGE_AUTOREQPROV ON)
set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/rpm-changelog)
file(WRITE ${CPACK_RPM_CHANGELOG_FILE}
     "* Thu Jan 01 2026 Hookelab developers <hookelab@example.org> - ${PROJECT_VERSION}-1\n"
     "- First release.\n")
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/metainfo /usr/share/icons /usr/share/icons/hicolor
    /usr/share/man /usr/share/man/man1 /usr/share/doc)
foreach(size 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/icons/hicolor/${size}
       /usr/share/icons/hicolor/${size}/apps)
endforeach()
set(CPACK_STRIP_FILES ON)
include(CPack)
