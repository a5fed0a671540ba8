#!/bin/bash
# The text window's copy, read by other programs: the editor in a real window, its text window
# opened from the menu, everything selected and copied with the copy button; then xclip asks for
# each target (UTF8_STRING, TEXT, STRING, TARGETS) and xsel for the text, with the text window
# open, after it closed and while a search runs; a target the editor does not offer is refused
# at once.
#   clipboard_e2e.sh <velox> <directory for the screenshots>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools xclip xsel
start_xvfb

# Code page 437 on disk: 0x81 is u-umlaut, 0x84 a-umlaut; a byte of 64 MiB further on leaves
# the search something to read.
DATA="$E2E_TMP/data.bin"
truncate -s 64M "$DATA"
printf 'Gr\x81\x84e ABC\r\nZeile 2' | dd of="$DATA" conv=notrunc 2>/dev/null
# The text window shows 8191 bytes, the 8173 zeros after the 18 bytes of text as dots.
DOTS=$(head -c 8173 /dev/zero | tr '\0' .)
COPIED=$( (printf 'Gr\xc3\xbc\xc3\xa4e ABC\r\nZeile 2'; printf %s "$DOTS") | od -An -tx1)
LATIN1=$( (printf 'Gr\xfc\xe4e ABC\r\nZeile 2'; printf %s "$DOTS") | od -An -tx1)

cd "$E2E_TMP"
start_app "$VELOX" "$DATA"
find_window
# 64 MiB: the size question first, answered OK.
wait_for_colour_in 300 300 400 200 0,0,128
send_keys Return
wait_for_desktop_pixel 400 120 255,255,255

# "~Optionen", "~Anzeigen Text": the text window (22, 55) 435x142 in dialog units.
send_keys alt+o a
wait_for_colour_in 100 200 800 20 200,200,200
click_desktop 300 227
send_keys ctrl+Home ctrl+shift+End
# The copy button, the second bitmap button of the top strip.
click_desktop 378 363
screenshot "$OUT_DIR/clipboard_text_window.png"

copied_arrived() { [ "$(clipboard_as UTF8_STRING 2>/dev/null | od -An -tx1)" = "$COPIED" ]; }
wait_until "the copied text did not reach the clipboard" copied_arrived

expect_every_target() {
  local when=$1 targets target
  hex_as() { clipboard_as "$1" | od -An -tx1; }
  [ "$(hex_as UTF8_STRING)" = "$COPIED" ] || fail "$when: UTF8_STRING gave $(hex_as UTF8_STRING)"
  [ "$(hex_as TEXT)" = "$COPIED" ] || fail "$when: TEXT gave $(hex_as TEXT)"
  [ "$(hex_as STRING)" = "$LATIN1" ] || fail "$when: STRING gave $(hex_as STRING)"
  targets=$(clipboard_as TARGETS)
  for target in TARGETS UTF8_STRING TEXT STRING; do
    grep -qx "$target" <<<"$targets" || fail "$when: TARGETS lacks $target: $targets"
  done
  [ "$(timeout 5 xsel --output --clipboard | od -An -tx1)" = "$COPIED" ] || fail "$when: xsel got other text"
  expect_target_refused "$when" image/png
  note "$when: every target answered, image/png refused"
}

expect_every_target "text window open"
# Its exit button: the text stays on the clipboard.
click_desktop 558 363
wait_for_desktop_pixel 400 120 255,255,255
expect_every_target "text window closed"

# A search for a pattern that stands nowhere reads all 64 MiB on its worker.
send_keys ctrl+s
wait_for_desktop_pixel 476 362 255,255,255
click_desktop 476 362
type_text "01 02 03 04 05 06 07 08 09"
send_keys Return
expect_every_target "searching"
