# Tests beyond the globbed suites.

# The program reads and writes no files and uses no network: a whole walkthrough under strace
# (a Linux tool, so there is none in a Windows build).
if(NOT WIN32)
  find_program(STRACE_EXECUTABLE strace)
  qt_add_executable(strace_walkthrough ${CMAKE_CURRENT_SOURCE_DIR}/strace/walkthrough.cpp)
  target_link_libraries(strace_walkthrough PRIVATE hookelab_app hookelab_warnings)
  if(STRACE_EXECUTABLE)
    add_test(NAME strace_walkthrough
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/strace/run.sh $<TARGET_FILE:strace_walkthrough>)
    set_tests_properties(strace_walkthrough PROPERTIES TIMEOUT 120)
  else()
    message(STATUS "strace not found: the file and network test is left out")
  endif()
endif()

# The lab on real X desktops (Xvfb and openbox, tests/x11/run.sh): the framed windows fit the work
# area and a real click turns the page. Skipped where the X tools are missing; not in a Windows
# build, which has no X desktop.
if(NOT WIN32)
  qt_add_executable(x11_fit_check ${CMAKE_CURRENT_SOURCE_DIR}/x11/fit_check.cpp)
  target_link_libraries(x11_fit_check PRIVATE hookelab_app hookelab_warnings)
  add_test(NAME x11_fit COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/x11/run.sh $<TARGET_FILE:x11_fit_check>)
  set_tests_properties(x11_fit PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

# Without a display the program says so in one line and exits with 1. The soak test, and the
# suites that paste hostile text and check the error box, again on a real desktop: Xvfb with
# the openbox window manager (frames, activation, a work area smaller than the screen), on the
# xcb platform; make test installs what scripts/with-desktop.sh needs before the build is
# configured. Neither is in a Windows build, which has no X desktop and no DISPLAY.
if(NOT WIN32)
  add_test(NAME no_display COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/startup/no_display.sh
                                   $<TARGET_FILE:hookelab>)
  set_tests_properties(no_display PROPERTIES TIMEOUT 60)
  foreach(suite test_soak test_experiments test_main_window)
    add_test(NAME ${suite}_xcb
             COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/with-desktop.sh --size 1280x1024
                     --margins 24,0,0,0 -- $<TARGET_FILE:${suite}>)
    set_tests_properties(${suite}_xcb PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 300)
  endforeach()
endif()

# What a screen reader finds, read over AT-SPI from the real program on a private desktop. Not
# in the sanitizer build: what the bus shows does not change there, and the D-Bus libraries keep
# allocations for the process's lifetime that LeakSanitizer would report. AT-SPI is the Linux
# desktop's bus, so not in a Windows build either.
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME atspi_dump COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run.sh $<TARGET_FILE:hookelab>)
  set_tests_properties(atspi_dump PROPERTIES TIMEOUT 120)
endif()
