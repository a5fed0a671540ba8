#!/bin/bash
# The editor in a real window: a file named on the command line shows as a dump, F3 opens the
# file dialog, Alt+F4 ends with exit code 0 and leaves VELOX.INI in the current directory, and
# the next start puts the frame where it was left.
#   shell.sh PROGRAM OUT_DIR
. "$(dirname "$0")/lib.sh"
require_tools
program=$1
out=$2
mkdir -p "$out"

start_xvfb
printf 'Velox zeigt Bytes\x00\x01\x02\x0a\x1b\xff als Hexdump.' >"$E2E_TMP/data.bin"
for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done >>"$E2E_TMP/data.bin"

# The first start places the frame at 100,100 (600 x 200): the addresses of the dump, dark green,
# show in the left part of its client once the file is loaded.
start_app "$program" data.bin
find_window
wait_for_colour_in 104 104 64 96 0,128,0
screenshot "$out/shell_dump.png"

# The file dialog is centred on the 1024x768 desktop: the right end of its title bar is dark
# blue while it is open, the desktop's colour once it is gone.
send_keys F3
wait_for_desktop_pixel 790 584 0,0,128
screenshot "$out/shell_file_dialog.png"
send_keys Escape
wait_for_desktop_pixel 790 584 74,112,144

# The title bar is the frame's top strip. Drag it by 100 to the right and 50 down.
height=$(window_height)
titleX=400
titleY=$((height - 1 - (100 + 200 - 10)))
xdotool mousemove --window "$APP_WINDOW" --sync $titleX $titleY mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --window "$APP_WINDOW" --sync $((titleX + step * 20)) $((titleY + step * 10))
done
xdotool mouseup 1
# The title bar's dark blue at the new place, the desktop's colour at the old one.
wait_for_desktop_pixel 240 236 0,0,128
wait_for_desktop_pixel 140 286 74,112,144
screenshot "$E2E_TMP/left.png"

send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS after Alt+F4"
[ -s "$E2E_TMP/VELOX.INI" ] || fail "no VELOX.INI in the current directory"

start_app "$program" data.bin
find_window
wait_for_colour_in 204 54 64 96 0,128,0
screenshot "$out/shell_restarted.png"
eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS after the second Alt+F4"

# The frame's title bar (its top 14 rows, left of the buttons) stands at the new place in both
# pictures, and not at the old one.
# The screenshots are of the whole X screen: the desktop starts at the window's place on it.
if command -v compare >/dev/null 2>&1; then
  newTop=$(( Y + height - (50 + 200) ))
  area="400x14+$(( X + 200 + 60 ))+$(( newTop + 4 ))"
  differing=$(compare -metric AE -crop "$area" "$E2E_TMP/left.png" "$out/shell_restarted.png" null: 2>&1 || true)
  [ "$differing" = "0" ] || fail "the title bar is not where it was left ($differing pixels differ)"
  oldArea="400x14+$(( X + 160 ))+$(( Y + height - (100 + 200) + 4 ))"
  sameAsOld=$(compare -metric AE -crop "$oldArea" "$E2E_TMP/left.png" "$out/shell_dump.png" null: 2>&1 || true)
  [ "$sameAsOld" != "0" ] || fail "the frame did not move"
  # F3 put the file dialog over the middle of the desktop.
  middle="300x200+$(( X + 362 ))+$(( Y + 284 ))"
  dialogShown=$(compare -metric AE -crop "$middle" "$out/shell_dump.png" "$out/shell_file_dialog.png" null: 2>&1 || true)
  [ "$dialogShown" != "0" ] || fail "F3 showed no file dialog"
fi
note "passed"
