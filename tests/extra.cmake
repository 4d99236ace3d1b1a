# Tests beyond the globbed suites.

# The program reads and writes no files of its own and starts no program: a student's whole walk
# through the real program under strace, driven by a library preloaded into it, on the offscreen
# platform and on a real X11 desktop, with and without a session bus (tests/strace/run.sh).
# strace is a Linux tool, so there is none of this in a Windows build.
if(NOT WIN32)
  find_program(STRACE_EXECUTABLE strace)
  add_library(strace_walk_driver SHARED ${CMAKE_CURRENT_SOURCE_DIR}/strace/walk_driver.cpp)
  target_link_libraries(strace_walk_driver PRIVATE hookelab_core Qt6::Widgets Qt6::Test
                                                   hookelab_warnings)
  if(STRACE_EXECUTABLE)
    set(HOOKELAB_STRACE_RUN sh ${CMAKE_CURRENT_SOURCE_DIR}/strace/run.sh $<TARGET_FILE:hookelab>
                            $<TARGET_FILE:strace_walk_driver>)
    set(HOOKELAB_DESKTOP sh ${PROJECT_SOURCE_DIR}/scripts/with-desktop.sh --)
    add_test(NAME strace_walkthrough_offscreen COMMAND ${HOOKELAB_STRACE_RUN} offscreen)
    add_test(NAME strace_walkthrough_offscreen_no_runtime_dir
             COMMAND ${HOOKELAB_STRACE_RUN} offscreen --no-runtime-dir)
    add_test(NAME strace_walkthrough_xcb COMMAND ${HOOKELAB_DESKTOP} ${HOOKELAB_STRACE_RUN} xcb)
    add_test(NAME strace_walkthrough_xcb_session_bus
             COMMAND ${HOOKELAB_DESKTOP} ${HOOKELAB_STRACE_RUN} xcb --session-bus)
    add_test(NAME strace_walkthrough_xcb_screen_reader
             COMMAND ${HOOKELAB_DESKTOP} ${HOOKELAB_STRACE_RUN} xcb --session-bus --screen-reader)
    add_test(NAME strace_walkthrough_xcb_autolaunched_bus
             COMMAND ${HOOKELAB_DESKTOP} ${HOOKELAB_STRACE_RUN} xcb --autolaunched-bus)
    add_test(NAME strace_walkthrough_xcb_no_runtime_dir
             COMMAND ${HOOKELAB_DESKTOP} ${HOOKELAB_STRACE_RUN} xcb --no-runtime-dir)
    set_tests_properties(strace_walkthrough_offscreen strace_walkthrough_offscreen_no_runtime_dir
                         strace_walkthrough_xcb strace_walkthrough_xcb_session_bus
                         strace_walkthrough_xcb_screen_reader strace_walkthrough_xcb_autolaunched_bus
                         strace_walkthrough_xcb_no_runtime_dir PROPERTIES TIMEOUT 300)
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
  # Buses that take a connection and never answer: the main window shows all the same.
  qt_add_executable(silent_bus ${CMAKE_CURRENT_SOURCE_DIR}/startup/silent_bus.cpp)
  target_include_directories(silent_bus PRIVATE ${XCB_INCLUDE_DIR})
  target_link_libraries(silent_bus PRIVATE hookelab_core ${XCB_LIBRARY} hookelab_warnings)
  add_test(NAME startup_silent_bus
           COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/with-desktop.sh --
                   sh ${CMAKE_CURRENT_SOURCE_DIR}/startup/silent_bus.sh $<TARGET_FILE:hookelab>
                   $<TARGET_FILE:silent_bus>)
  set_tests_properties(startup_silent_bus PROPERTIES TIMEOUT 300)
  foreach(suite test_soak test_experiments test_main_window)
    add_test(NAME ${suite}_xcb
             COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/with-desktop.sh --size 1280x1024
                     --margins 24,0,0,0 -- $<TARGET_FILE:${suite}>)
    set_tests_properties(${suite}_xcb PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 300)
  endforeach()
endif()

# The photo windows on a real X11 desktop (Xvfb and openbox): on a screen larger than the sizeable
# window, with a panel's margin, and on one smaller than it. Not in a Windows build.
if(NOT WIN32)
  qt_add_executable(test_photo_window_desktop
                    ${CMAKE_CURRENT_SOURCE_DIR}/desktop/test_photo_window_desktop.cpp)
  target_link_libraries(test_photo_window_desktop PRIVATE hookelab_gui_support hookelab_warnings)
  foreach(screen IN ITEMS "1280x1024;30,0,0,0" "640x480;0,24,0,0")
    list(GET screen 0 size)
    list(GET screen 1 margins)
    add_test(NAME test_photo_window_desktop_${size}
             COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/with-desktop.sh --size ${size} --margins
                     ${margins} -- $<TARGET_FILE:test_photo_window_desktop>)
    set_tests_properties(test_photo_window_desktop_${size} PROPERTIES
                         ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 600 RUN_SERIAL TRUE)
  endforeach()
endif()

# The sanitizer build checks its own leak check: a click handler's leak must be reported.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  qt_add_executable(leak_from_click ${CMAKE_CURRENT_SOURCE_DIR}/leak/leak_from_click.cpp)
  target_link_libraries(leak_from_click PRIVATE Qt6::Widgets Qt6::Test hookelab_warnings)
  add_test(NAME leak_check_reports_a_handler_leak
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/leak/expect-leak.sh
                   $<TARGET_FILE:leak_from_click>)
  set_tests_properties(leak_check_reports_a_handler_leak PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 60)
  # Debian's Qt has no frame pointers, so only the slow unwinder follows a stack through it.
  # The two tests whose leak reports are matched by their Qt frames need it; everywhere else
  # the fast one still shows our own frames and keeps the soak test within its time.
  set_tests_properties(leak_check_reports_a_handler_leak test_accessibility PROPERTIES
                       ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
endif()

# What a screen reader finds, read over AT-SPI from the real program on a private desktop. Not
# in the sanitizer build: what the bus shows does not change there, and the D-Bus libraries keep
# allocations for the process's lifetime that LeakSanitizer would report. AT-SPI is the Linux
# desktop's bus, so not in a Windows build either.
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  add_test(NAME atspi_dump COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/atspi/run.sh $<TARGET_FILE:hookelab>)
  set_tests_properties(atspi_dump PROPERTIES TIMEOUT 120)
endif()
