#!/bin/bash
# The demo program in a real window: real X key presses must reach it as one WM_CHAR each,
# with the character in code page 437 and the virtual key where the key has one.
#   demo_keys.sh <velox_demo> <directory for the screenshot>
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

DEMO=$1
OUT_DIR=$2
require_tools
start_xvfb
start_app "$DEMO"
wait_for_line "$APP_OUT" '^ready$'
find_window

# KC_CHAR 0x01, KC_VIRTUALKEY 0x02, KC_SHIFT 0x08, KC_CTRL 0x10, KC_KEYUP 0x40
# expect_key WHAT CH VK SET CLEAR: the first line with this character and virtual key has the
# flags of SET and none of CLEAR.
expect_key() {
  local what=$1 ch=$2 vk=$3 set=$4 clear=$5 pattern line flags
  pattern="^WM_CHAR flags=[0-9a-f]{4} ch=$ch vk=$vk\$"
  wait_for_line "$APP_OUT" "$pattern"
  line=$(grep -E "$pattern" "$APP_OUT" | head -n 1)
  flags=$(echo "$line" | sed -E 's/^WM_CHAR flags=([0-9a-f]{4}).*/\1/')
  (( (0x$flags & set) == set )) || fail "$what: flags $flags lack $(printf %04x "$set")"
  (( (0x$flags & clear) == 0 )) || fail "$what: flags $flags have $(printf %04x "$clear")"
}

send_keys a
expect_key "a" 61 00 0x01 0x42
send_keys F4
expect_key "F4" 00 23 0x02 0x41
send_keys shift+a
expect_key "Shift+A" 41 00 0x09 0x42
send_keys space
expect_key "space" 20 10 0x03 0x40
send_keys ctrl+s
expect_key "Ctrl+S" 73 00 0x11 0x40
# A character the US keyboard lacks: xdotool lends it a key. In code page 437 it is 0x84.
send_keys adiaeresis
expect_key "ä" 84 00 0x01 0x40
# Each press comes once: one key-down line for the 'a'.
downs=0
while read -r line; do
  flags=$(echo "$line" | sed -E 's/^WM_CHAR flags=([0-9a-f]{4}).*/\1/')
  (( (0x$flags & 0x40) == 0 )) && downs=$((downs + 1))
done < <(grep -E '^WM_CHAR flags=[0-9a-f]{4} ch=61 vk=00$' "$APP_OUT")
[ "$downs" -eq 1 ] || fail "'a' went down $downs times"

screenshot "$OUT_DIR/demo_keys.png"

# The text cursor, an overlay of the real window, covers the blank cell of code 0: 8x16 at
# (16, 376) in the demo's window, which the demo centres on the desktop at (312, 184).
if command -v import >/dev/null 2>&1; then
  inside=$(desktop_pixel $((312 + 16 + 4)) $((184 + 376 + 8)))
  outside=$(desktop_pixel $((312 + 16 + 12)) $((184 + 376 + 8)))
  [ "$inside" = "0,0,0" ] || fail "no cursor block over the cell of code 0: $inside"
  [ "$outside" = "255,255,255" ] || fail "the cursor block spills over: $outside"
fi

send_keys Escape
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "the demo ended with $APP_STATUS"
note "passed"
