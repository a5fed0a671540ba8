#!/bin/bash
# The editor in a real window: a file named on the command line is shown, two hex digits
# typed over its first byte and F2 write it back; the close button then ends the program.
#   velox_edit_save.sh <velox> <directory for the screenshot>
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
start_xvfb
printf 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789' >"$E2E_TMP/data.bin"
# The pointer file the program loads by its relative name lies beside the program.
[ -e "$(dirname "$VELOX")/mpoint.ico" ] && cp "$(dirname "$VELOX")/mpoint.ico" "$E2E_TMP/"
start_app "$VELOX" data.bin
find_window

# The first run puts the frame at (100, 100), 600x200; below the three rows of the dump its
# client area is blank white once the program has painted and loaded the file.
wait_for_desktop_pixel 400 120 255,255,255
send_keys 5 a 3 0
send_keys F2
written() { [ "$(head -c 2 "$E2E_TMP/data.bin")" = "Z0" ]; }
poll written || fail "F2 did not write 5A 30 over the first two bytes: $(head -c 4 "$E2E_TMP/data.bin" | od -An -tx1)"
[ "$(tail -c +3 "$E2E_TMP/data.bin")" = "CDEFGHIJKLMNOPQRSTUVWXYZ0123456789" ] || fail "the rest of the file changed"
screenshot "$OUT_DIR/velox_edit_save.png"

# Saved: the close button ends the program without asking.
request_close
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "velox ended with $APP_STATUS"
note "passed"
