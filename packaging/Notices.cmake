# The third-party notices of the Linux packages, made at configure time from the files the
# program carries: the Liberation fonts built into its binary, with the version read from the
# fonts themselves. Qt and libjpeg-turbo come from the distribution's own packages, with their
# own copyright files. Installed gzipped into the documentation directory, as the changelog is.
file(GLOB HOOKELAB_FONTS ${PROJECT_SOURCE_DIR}/assets/fonts/*.ttf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HOOKELAB_FONTS}
             ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE)
set(HOOKELAB_FONT_VERSIONS "")
set(HOOKELAB_FONT_NAMES "")
foreach(font IN LISTS HOOKELAB_FONTS)
  file(STRINGS ${font} version REGEX "^Version [0-9]+(\\.[0-9]+)+" LIMIT_COUNT 1)
  if(NOT version)
    message(FATAL_ERROR "No version string in ${font}")
  endif()
  string(REGEX MATCH "[0-9]+(\\.[0-9]+)+" version "${version}")
  list(APPEND HOOKELAB_FONT_VERSIONS ${version})
  get_filename_component(name ${font} NAME)
  list(APPEND HOOKELAB_FONT_NAMES ${name})
endforeach()
list(REMOVE_DUPLICATES HOOKELAB_FONT_VERSIONS)
list(JOIN HOOKELAB_FONT_VERSIONS ", " HOOKELAB_FONT_VERSIONS)
list(JOIN HOOKELAB_FONT_NAMES ", " HOOKELAB_FONT_NAMES)
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE HOOKELAB_FONT_LICENSE)
set(HOOKELAB_NOTICES ${CMAKE_CURRENT_BINARY_DIR}/packaging/THIRD-PARTY-NOTICES)
file(WRITE ${HOOKELAB_NOTICES}
"Hookelab: third-party notices
=============================

The hookelab program carries, built into its binary, the components below. Qt and
libjpeg-turbo, which it also uses, are the distribution's own packages, installed beside it
with their own copyright files.

Hookelab itself is free software under the GNU General Public License, version 2 or later
(see the copyright file). Its complete corresponding source code is available from the
distributor of this package.


Liberation fonts (Sans and Serif, regular and bold)
===================================================
Files: ${HOOKELAB_FONT_NAMES}
Version: ${HOOKELAB_FONT_VERSIONS}
Licence: GPL-2.0 with the font exception
Copyright: Copyright (C) 2007 Red Hat, Inc. LIBERATION is a trademark of Red Hat, Inc.
Corresponding source: the font files themselves (assets/fonts in Hookelab's source), taken
  from Debian's fonts-liberation ${HOOKELAB_FONT_VERSIONS},
  https://deb.debian.org/debian/pool/main/f/fonts-liberation/
The licence asks that this notice and the licence go with every copy, and that the
corresponding source be given or offered; the text of the GNU General Public License,
version 2, is in /usr/share/common-licenses/GPL-2 on Debian systems.

Licence text
------------

${HOOKELAB_FONT_LICENSE}")
if(HOOKELAB_GZIP)
  execute_process(COMMAND ${HOOKELAB_GZIP} -9 -n -f ${HOOKELAB_NOTICES} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip of ${HOOKELAB_NOTICES} failed: ${result}")
  endif()
  set(HOOKELAB_NOTICES ${HOOKELAB_NOTICES}.gz)
endif()
install(FILES ${HOOKELAB_NOTICES} DESTINATION ${CMAKE_INSTALL_DOCDIR})
