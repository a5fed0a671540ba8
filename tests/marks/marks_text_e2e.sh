#!/bin/bash
# Marks, the jump to an address and the text window in a real window: Ctrl+F5 stores the
# cursor, the Sprung Adresse submenu shows and recalls it, F10 jumps to a typed address, and
# bytes typed at both places reach the file through F2; Optionen, Anzeigen Text shows the data.
#   marks_text_e2e.sh <velox> <directory for the screenshots>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
start_xvfb

DATA="$E2E_TMP/data.bin"
{
  printf 'Zeile eins: Gr\x81\xe1e aus dem Hexeditor.\r\n'
  printf 'Zeile zwei: Steuerzeichen \x01\x02\x1b und \xff werden Punkte.\r\n'
  printf 'Zeile drei: Tab\tund Text.\r\n'
} >"$DATA"
cp "$DATA" "$E2E_TMP/original.bin"
[ -e "$(dirname "$VELOX")/mpoint.ico" ] && cp "$(dirname "$VELOX")/mpoint.ico" "$E2E_TMP/"

byte_at() { od -An -tx1 -j "$1" -N 1 "$DATA" | tr -d ' '; }

wait_for_byte() {
  byte_is() { [ "$(byte_at "$1")" = "$2" ]; }
  poll byte_is "$1" "$2" || fail "byte $1 of the file is $(byte_at "$1"), expected $2"
}

start_app "$VELOX" "$DATA"
find_window
# The first-run frame stands at (100, 100), 600x200; below the dump its client area is white.
wait_for_desktop_pixel 400 120 255,255,255

# Cursor to 0x15 (one row down, five right), stored with Ctrl+F5; then away to the start.
send_keys Down Right Right Right Right Right ctrl+F5 Home Left
# Suchen, Sprung Adresse: the submenu lists the stored address beside F5. Its first item,
# Adr. Eingabe, is selected: dark blue right of its text.
send_keys alt+s a
wait_for_desktop_pixel 540 142 0,0,128
screenshot "$OUT_DIR/marks_submenu.png"
# Past Adr. Eingabe and F4 to F5, chosen: the cursor is back on 0x15, where 41 is typed.
send_keys Down Down Return
type_text "41"
send_keys F2
wait_for_byte 21 41

# F10, 0x20, Enter: the cursor is on 0x20, where 42 is typed. The address dialog stands above
# the frame, its title bar dark blue.
send_keys F10
wait_for_desktop_pixel 800 480 0,0,128
screenshot "$OUT_DIR/marks_address_dialog.png"
type_text "0x20"
send_keys Return
type_text "42"
send_keys F2
wait_for_byte 32 42
cmp -s <(tail -c +34 "$DATA") <(tail -c +34 "$E2E_TMP/original.bin") || fail "bytes after 0x20 changed"

# Optionen, Anzeigen Text: the text window over the editor.
send_keys alt+o a
# The field's grey (200, 200, 200) fills its lower part, below the three lines of text.
wait_for_desktop_pixel 300 170 200,200,200
screenshot "$OUT_DIR/marks_text_window.png"
# Closed: the frame's white client shows there again.
send_keys Escape
wait_for_desktop_pixel 300 170 255,255,255

send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit code $APP_STATUS"
note "passed"
