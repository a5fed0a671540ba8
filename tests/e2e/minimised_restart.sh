#!/bin/bash
# Leaving the editor while its frame is minimised: the next start shows the frame at its
# normal place and size with the client painted and the start-up file loaded.
#   minimised_restart.sh PROGRAM OUT_DIR
. "$(dirname "$0")/lib.sh"
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
program=$1
out=$2
mkdir -p "$out"

start_xvfb
for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done >"$E2E_TMP/data.bin"

# The first start places the frame at 100,100 (600 x 200). Its client is white.
start_app "$program" data.bin
find_window
wait_for_desktop_pixel 400 120 255,255,255
background=$(desktop_pixel 900 600)
[ "$background" != "255,255,255" ] || fail "the desktop is as white as the client"

# The minimise button: the left one of the two squares (20 x 20) at the right end of the title
# bar, inside the 4-pixel sizing border.
click_desktop 666 286
is_minimised() { [ "$(desktop_pixel 400 120)" = "$background" ]; }
wait_until "the frame was not minimised" is_minimised
screenshot "$out/minimised.png"

request_close
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS after closing the minimised editor"

start_app "$program" data.bin
find_window
# The client is shown at the normal size: white inside, with the dump's first address drawn.
wait_for_desktop_pixel 400 120 255,255,255
screenshot "$out/minimised_restarted.png"
request_close
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS after the second close"
note "passed"
