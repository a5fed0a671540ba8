#!/bin/bash
# The mouse wheel in a real window: a click on the same spot of the dump lands three rows
# further on after one notch towards the user, checked by the byte that F2 writes there.
#   wheel_e2e.sh <velox> <directory for the screenshots>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
start_xvfb

DATA="$E2E_TMP/data.bin"
SPOT_X=300  # desktop coordinates inside the first-run frame's dump (100, 100, 600x200)
SPOT_Y=180

# The offset of the first byte that is not zero, in decimal; empty when there is none.
first_set_byte() { od -An -v -tu1 -w1 "$DATA" | awk '$1 != 0 { print NR - 1; exit }'; }

# Starts the editor on 4096 zero bytes, turns the wheel `notches` times towards the user over
# the spot, clicks there, types 41 and saves; LANDED is the offset the byte landed at.
edit_after_wheel() {
  head -c 4096 /dev/zero >"$DATA"
  rm -f "$E2E_TMP/VELOX.INI"
  start_app "$VELOX" "$DATA"
  find_window
  wait_for_desktop_pixel 400 120 255,255,255
  # A few pixels beside the spot: the pointer moves there and back, as the synchronous moves of
  # xdotool wait for a move.
  local i
  for ((i = 0; i < $1; i++)); do
    click_window $(((SPOT_X + 8) * E2E_SCALE)) "$(window_row "$SPOT_Y")" 5
  done
  click_desktop "$SPOT_X" "$SPOT_Y"
  type_text "41"
  send_keys F2
  written() { [ -n "$(first_set_byte)" ]; }
  poll written || fail "F2 wrote no byte"
  [ "$1" -eq 0 ] || screenshot "$OUT_DIR/wheel_scrolled.png"
  send_keys alt+F4
  wait_for_exit
  [ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS"
  LANDED=$(first_set_byte)
}

edit_after_wheel 0
unscrolled=$LANDED
edit_after_wheel 1
scrolled=$LANDED
note "the click landed at $unscrolled, after one notch at $scrolled"
[ "$scrolled" -eq $((unscrolled + 48)) ] || fail "one notch moved the click from $unscrolled to $scrolled, not three rows"
note "passed"
