#!/bin/bash
# Without a display the program says so on stderr and ends with a non-zero code, at once:
# with no display named, and with one named that nobody serves.
#   demo_no_display.sh <velox_demo>
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

expect_refusal() {
  local what=$1 status=0
  timeout 20 "$DEMO" >"$APP_OUT" 2>"$APP_ERR" || status=$?
  [ "$status" -ne 124 ] || fail "$what: the demo hung"
  [ "$status" -ne 0 ] || fail "$what: the demo ended with 0"
  [ "$status" -lt 128 ] || fail "$what: the demo was killed by signal $((status - 128))"
  grep -qi "display" "$APP_ERR" || fail "$what: stderr does not mention the display: $(cat "$APP_ERR")"
  ! grep -q '^ready$' "$APP_OUT" || fail "$what: the demo went on"
  note "$what: exit $status: $(head -n 1 "$APP_ERR")"
}

DEMO=$1
unset DISPLAY WAYLAND_DISPLAY
expect_refusal "no display named"
# A display number far above any the tests' X servers take, whose socket does not exist.
number=64999
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number - 1)); done
DISPLAY=":$number" expect_refusal "display :$number not served"
note "passed"
