# End-to-end tests for any folder: include(${CMAKE_SOURCE_DIR}/tests/e2e/e2e_test.cmake), then
#   velox_e2e_test(<name> <script> <arguments>...)
# registers a scenario script (relative to the calling folder, or absolute). The script
# sources lib.sh through E2E_LIB:  . "$E2E_LIB"
# It runs with label e2e and counts as skipped when it exits 77 (no Xvfb or xdotool).
include_guard(GLOBAL)

# What a window manager's close button sends, for request_close in lib.sh.
pkg_check_modules(VELOX_X11 IMPORTED_TARGET x11)
if(VELOX_X11_FOUND AND NOT TARGET close_request)
  add_executable(close_request ${CMAKE_CURRENT_LIST_DIR}/close_request.cpp)
  target_link_libraries(close_request PRIVATE PkgConfig::VELOX_X11)
endif()

# Another client's window over part of the screen.
if(VELOX_X11_FOUND AND NOT TARGET cover_window)
  add_executable(cover_window ${CMAKE_CURRENT_LIST_DIR}/cover_window.cpp)
  target_link_libraries(cover_window PRIVATE PkgConfig::VELOX_X11)
endif()

set(VELOX_E2E_LIB ${CMAKE_CURRENT_LIST_DIR}/lib.sh)

function(velox_e2e_test name script)
  if(NOT IS_ABSOLUTE ${script})
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/${script})
  endif()
  add_test(NAME ${name} COMMAND ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 LABELS e2e TIMEOUT 300
                       ENVIRONMENT "E2E_LIB=${VELOX_E2E_LIB}")
  if(TARGET close_request)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "E2E_CLOSE_REQUEST=$<TARGET_FILE:close_request>")
  endif()
  if(TARGET cover_window)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "E2E_COVER_WINDOW=$<TARGET_FILE:cover_window>")
  endif()
endfunction()
