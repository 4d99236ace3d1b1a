# The distribution's hardening for the optimised builds (the release and package builds): on
# Debian the flags dpkg-buildflags gives with every hardening feature on (stack protector,
# _FORTIFY_SOURCE, format checks, RELRO, BIND_NOW; PIE is the compiler's default there). The
# build type keeps choosing the optimisation and debug information. Included from the
# top-level CMakeLists.txt before any target, so every target gets them.

option(HOOKELAB_DISTRO_HARDENING "Use the distribution's hardening flags in optimised builds" ON)

set(HOOKELAB_OPTIMISED_BUILDS Release RelWithDebInfo MinSizeRel)
find_program(HOOKELAB_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT HOOKELAB_DISTRO_HARDENING OR NOT HOOKELAB_DPKG_BUILDFLAGS OR WIN32 OR APPLE
   OR NOT CMAKE_BUILD_TYPE IN_LIST HOOKELAB_OPTIMISED_BUILDS
   OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  return()
endif()

function(hookelab_dpkg_flags name out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${HOOKELAB_DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed: ${result}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # Optimisation and debug information are the build type's.
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

hookelab_dpkg_flags(CPPFLAGS HOOKELAB_HARDENING_CPPFLAGS)
hookelab_dpkg_flags(CXXFLAGS HOOKELAB_HARDENING_CXXFLAGS)
hookelab_dpkg_flags(LDFLAGS HOOKELAB_HARDENING_LDFLAGS)
add_compile_options(${HOOKELAB_HARDENING_CPPFLAGS} ${HOOKELAB_HARDENING_CXXFLAGS})
add_link_options(${HOOKELAB_HARDENING_LDFLAGS})
message(STATUS "Hardening from dpkg-buildflags: ${HOOKELAB_HARDENING_CPPFLAGS} "
               "${HOOKELAB_HARDENING_CXXFLAGS} ${HOOKELAB_HARDENING_LDFLAGS}")
