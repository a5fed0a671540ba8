#!/bin/bash
# Searching in a real window: a file with "VELOX" at 0x1234, Ctrl+S, the hex text typed into the
# search dialog, Enter; the found-address list stands right of the main window with the hit's line;
# clicking the line puts the cursor on the hit, which the next typed byte and F2 show on disk.
#   search_e2e.sh <velox> <directory for the screenshots>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
start_xvfb

DATA="$E2E_TMP/data.bin"
head -c 8192 /dev/zero >"$DATA"
printf 'VELOX' | dd of="$DATA" bs=1 seek=$((0x1234)) conv=notrunc 2>/dev/null

byte_at() { od -An -v -tx1 -j "$1" -N 1 "$DATA" | tr -d ' \n'; }

cd "$E2E_TMP"
start_app "$VELOX" "$DATA"
find_window
# The first-run frame stands at (100, 100), 600x200; its dump turns white once painted.
wait_for_desktop_pixel 400 120 255,255,255

send_keys ctrl+s
# The search dialog (67, 96) 260x112 in dialog units: the hex field's middle; Enter there
# searches.
wait_for_desktop_pixel 476 362 255,255,255
click_desktop 476 362
type_text "56 45 4C 4F 58"
screenshot "$OUT_DIR/search_dialog.png"
send_keys Return

# "Gefundene Adr." against the frame's right edge (x 700), its top level with the frame's
# (y 300): its list box is white below the one line, which stands at y 247.
wait_for_desktop_pixel 840 200 255,255,255
screenshot "$OUT_DIR/search_found_list.png"
click_desktop 760 247
# Picked: the line turns dark blue.
wait_for_colour_in 710 243 160 10 0,0,128
# Back in the main window by its title bar, the cursor stays on the hit: 41 overwrites it.
click_desktop 400 290
type_text "41"
send_keys F2
hit_written() { [ "$(byte_at $((0x1234)))" = "41" ]; }
poll hit_written || true
screenshot "$OUT_DIR/search_after_pick.png"
hit_written || fail "byte 0x1234 holds $(byte_at $((0x1234))), expected 41"
[ "$(byte_at 0)" = "00" ] || fail "byte 0 changed to $(byte_at 0)"
note "the pick put the cursor on 00001234h"
