# add_program_test(name sources...): a test executable that runs the whole program through the
# headless host (tests/support/program_harness.h). Each case runs the program in a child process.
function(add_program_test name)
  add_executable(${name} ${ARGN}
    ${CMAKE_SOURCE_DIR}/tests/support/program_harness.cpp
    ${CMAKE_SOURCE_DIR}/app/main.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/app/main.cpp TARGET_DIRECTORY ${name}
    PROPERTIES COMPILE_DEFINITIONS main=veloxMain)
  target_link_libraries(${name} PRIVATE velox_app velox_resources platform_pm platform_host_headless
    GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS threads DISCOVERY_TIMEOUT 30)
endfunction()
