#!/bin/bash
# The demo program in a real window: clicks reach it in window coordinates with y up, a
# resize of the real window resizes the desktop under it, and the close button asks it to
# close.
#   demo_mouse.sh <velox_demo> <directory for the screenshot>
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

DEMO=$1
OUT_DIR=$2
require_tools
start_xvfb
start_app "$DEMO"
wait_for_line "$APP_OUT" '^ready$'
find_window

# The demo centres its 400x400 window on the 1024x768 desktop: its bottom left is (312, 184).
click_desktop $((312 + 10)) $((184 + 20))
wait_for_line "$APP_OUT" '^WM_BUTTON1DOWN x=10 y=20 desktop=1024x768$'
click_desktop $((312 + 399)) $((184 + 399))
wait_for_line "$APP_OUT" '^WM_BUTTON1DOWN x=399 y=399 desktop=1024x768$'

# A smaller window takes the top of the desktop away; windows keep their place from the bottom.
resize_window 800 600
click_desktop $((312 + 10)) $((184 + 20))
wait_for_line "$APP_OUT" '^WM_BUTTON1DOWN x=10 y=20 desktop=800x600$'
screenshot "$OUT_DIR/demo_mouse.png"

request_close
wait_for_line "$APP_OUT" '^WM_CLOSE$'
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "the demo ended with $APP_STATUS"
note "passed"
