#!/bin/bash
# Without a display the program says so on stderr and ends with a non-zero code, at once.
#   demo_no_display.sh <velox_demo>
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

unset DISPLAY WAYLAND_DISPLAY
status=0
timeout 20 "$1" >"$APP_OUT" 2>"$APP_ERR" || status=$?
[ "$status" -ne 124 ] || fail "the demo hung without a display"
[ "$status" -ne 0 ] || fail "the demo ended with 0 without a display"
[ "$status" -lt 128 ] || fail "the demo was killed by signal $((status - 128))"
grep -qi "display" "$APP_ERR" || fail "stderr does not mention the display: $(cat "$APP_ERR")"
! grep -q '^ready$' "$APP_OUT" || fail "the demo went on without a display"
note "passed (exit $status: $(head -n 1 "$APP_ERR"))"
