#!/bin/bash
# The file dialog in the editor's real window: F3 opens it, a typed path and Enter load that
# file, and what is typed next edits the loaded data, which F2 writes back.
#   open_dialog_e2e.sh <velox> <directory for the screenshot>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

VELOX=$1
OUT_DIR=$2
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
start_xvfb
printf '................' >"$E2E_TMP/data.bin"
[ -e "$(dirname "$VELOX")/mpoint.ico" ] && cp "$(dirname "$VELOX")/mpoint.ico" "$E2E_TMP/"
start_app "$VELOX"
find_window

# The file dialog is centred on the 1024x768 desktop, 606x426 with its frame: the right end of
# its title bar is dark blue while it is open, the desktop's colour once it is gone.
send_keys F3
wait_for_desktop_pixel 790 584 0,0,128
type_text "$E2E_TMP/data.bin"
screenshot "$OUT_DIR/velox_open_dialog.png"
send_keys Return
wait_for_desktop_pixel 790 584 74,112,144

send_keys 4 1 F2
edited() { [ "$(head -c 1 "$E2E_TMP/data.bin")" = "A" ]; }
poll edited || fail "the loaded file was not edited: $(od -An -c "$E2E_TMP/data.bin" | head -1)"
[ "$(tail -c +2 "$E2E_TMP/data.bin")" = "..............." ] || fail "the rest of the file changed"

request_close
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "velox ended with $APP_STATUS"
note "passed"
