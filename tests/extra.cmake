# Tests beyond the globbed suites.

# The program reads and writes no files and uses no network: a whole walkthrough under strace.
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

# Without a display the program says so in one line and exits with 1.
add_test(NAME no_display COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/startup/no_display.sh
                                 $<TARGET_FILE:hookelab>)
set_tests_properties(no_display PROPERTIES TIMEOUT 60)

# The soak test again on a real desktop: Xvfb with the openbox window manager (frames,
# activation, a work area smaller than the screen), on the xcb platform.
find_program(XVFB_EXECUTABLE Xvfb)
find_program(OPENBOX_EXECUTABLE openbox)
find_program(XAUTH_EXECUTABLE xauth)
if(XVFB_EXECUTABLE AND OPENBOX_EXECUTABLE AND XAUTH_EXECUTABLE)
  add_test(NAME test_soak_xcb
           COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/with-desktop.sh --size 1280x1024
                   --margins 24,0,0,0 -- $<TARGET_FILE:test_soak>)
  set_tests_properties(test_soak_xcb PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 300)
else()
  message(STATUS "Xvfb, openbox or xauth not found: the soak test on xcb is left out")
endif()
