#!/bin/bash
# The combine in a real window: Alt+E and the combine item open the dialog; XOR with FF over
# the whole file in 8-bit units, then F2: every byte of the file on disk is inverted, the last
# one too.
#   combine_e2e.sh <velox> <directory for the screenshots>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
start_xvfb

DATA="$E2E_TMP/data.bin"
hex_of() { od -An -v -tx1 "$1" | tr -d ' \n'; }
printf '\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff\x10\x20\x30\x41\x5a' >"$DATA"
INVERTED=ffeeddccbbaa99887766554433221100efdfcfbea5

start_app "$VELOX" "$DATA"
find_window
wait_for_desktop_pixel 400 120 255,255,255

# The dialog stands at (107, 31) dialog units on the desktop, two pixels a unit; its controls
# lie at their template positions from there. The middle of each control, as desktop pixels:
dialog_x=214
dialog_y=62
control_middle() { echo $((dialog_x + 2 * $1 + $3)) $((dialog_y + 2 * $2 + $4)); }

send_keys alt+e v
# The dialog's grey shows where the frame's white dump was.
wait_for_desktop_pixel 600 300 199,199,199
click_desktop $(control_middle 240 100 40 10)   # "XOR"
click_desktop $(control_middle 27 107 186 8)    # "Byte Eingabe"
type_text "FF"
click_desktop $(control_middle 20 47 150 10)    # "gesamte Datei Verknüpfen"
click_desktop $(control_middle 30 148 60 10)    # "8 Bit"
# Its radio button, left of the text, shows the black dot of the choice.
wait_for_colour_in 279 365 11 11 0,0,0
screenshot "$OUT_DIR/combine_dialog.png"
click_desktop $(control_middle 10 3 60 14)      # "OK"
# Closed: the frame's dump is uncovered again.
wait_for_desktop_pixel 400 120 255,255,255
send_keys F2
inverted() { [ "$(hex_of "$DATA")" = "$INVERTED" ]; }
poll inverted || fail "the file holds $(hex_of "$DATA"), expected $INVERTED"
screenshot "$OUT_DIR/combine_done.png"

send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "velox ended with $APP_STATUS"
note "passed"
