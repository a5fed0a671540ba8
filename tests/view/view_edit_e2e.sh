#!/bin/bash
# Editing bytes in a real window: hex digits, the character column, undo and saving with F2,
# checked in the file on disk and on a screenshot.
#   view_edit_e2e.sh <velox> <directory for the screenshots>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
start_xvfb

DATA="$E2E_TMP/data.bin"
original() { printf '\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff\x10\x20\x30'; }

# The file's bytes as hex, one line.
hex_of() { od -An -v -tx1 "$1" | tr -d ' \n'; }

# Waits until the file holds exactly these hex bytes.
wait_for_bytes() {
  holds() { [ "$(hex_of "$DATA")" = "$1" ]; }
  poll holds "$1" || fail "$DATA holds $(hex_of "$DATA"), expected $1"
}

# The file's time of last change, in nanoseconds.
changed_at() { stat -c %.9Y "$DATA"; }

# Starts the editor on a fresh copy of the file and waits until its window can take keys.
start_editor() {
  original >"$DATA"
  rm -f "$E2E_TMP/VELOX.INI"
  start_app "$VELOX" "$DATA"
  find_window
  # The first-run frame stands at (100, 100), 600x200: below the two rows of the dump its
  # client area turns white once the program has painted the loaded file.
  wait_for_desktop_pixel 400 120 255,255,255
}

# Pure red pixels in a screenshot: the echo of a byte just typed.
red_pixels() {
  convert "$1" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The echo of both bytes shows: more than 50 red pixels on the screen.
echo_shows() {
  screenshot "$OUT_DIR/view_edit_echo.png" >/dev/null
  reds=$(red_pixels "$OUT_DIR/view_edit_echo.png")
  [ "$reds" -gt 50 ]
}

ORIGINAL_HEX=$(original | od -An -v -tx1 | tr -d ' \n')

# 1. Right three times, F F, Tab, Z: bytes 3 and 4 become 0xFF and 0x5A, echoed in red.
start_editor
send_keys Right Right Right
type_text "FF"
send_keys Tab
type_text "Z"
if command -v import >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; then
  reds=0
  poll echo_shows || fail "no red echo on the screenshot ($reds red pixels)"
  note "$reds red pixels of the echo"
fi
send_keys F2
wait_for_bytes "${ORIGINAL_HEX:0:6}ff5a${ORIGINAL_HEX:10}"
send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS"

# 2. 4 1, F2, Alt+F4: the first byte is 0x41 and nothing else changed.
start_editor
type_text "41"
send_keys F2
wait_for_bytes "41${ORIGINAL_HEX:2}"
send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS"
wait_for_bytes "41${ORIGINAL_HEX:2}"

# 3. 4 1, Ctrl+U, F2: the file holds what it held before, written anew.
start_editor
before=$(changed_at)
type_text "41"
send_keys ctrl+u F2
rewritten() { [ "$(changed_at)" != "$before" ]; }
poll rewritten || fail "F2 did not write the file"
wait_for_bytes "$ORIGINAL_HEX"
screenshot "$OUT_DIR/view_edit_undone.png"
send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS"
wait_for_bytes "$ORIGINAL_HEX"
note "passed"
