# add_program_test(name sources...): a test executable that runs the whole program through the
# headless host (tests/support/program_harness.h). Each case runs the program in a child process.
function(add_program_test name)
  set(top ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..)
  add_executable(${name} ${ARGN}
    ${top}/tests/support/program_harness.cpp
    ${top}/app/main.cpp)
  set_source_files_properties(${top}/app/main.cpp TARGET_DIRECTORY ${name}
    PROPERTIES COMPILE_DEFINITIONS main=veloxMain)
  target_link_libraries(${name} PRIVATE velox_app velox_resources platform_pm platform_host_headless
    GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS threads DISCOVERY_TIMEOUT 30)
endfunction()
