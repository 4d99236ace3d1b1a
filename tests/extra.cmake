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
