#!/bin/bash
# The host's own X clipboard owner, asked by other programs (xclip, xsel) while its first thread
# serves nothing: each target it offers comes at once, in its encoding; a target it does not
# offer is refused at once; another program taking the clipboard ends our ownership.
#   x_selection_e2e.sh <x_selection_probe>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

PROBE=$1
require_tools
for tool in xclip xsel; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
start_xvfb

TEXT='Grüße ä ☺ A'
mkfifo "$E2E_TMP/probe.in"
"$PROBE" "$TEXT" <"$E2E_TMP/probe.in" >"$E2E_TMP/probe.out" 2>"$APP_ERR" &
APP_PID=$!
exec 3>"$E2E_TMP/probe.in"
wait_for_line "$E2E_TMP/probe.out" '^owned$'

# Every answer within a few seconds: a request nobody serves would make xclip wait for ever.
ask() { timeout 5 xclip -o -selection clipboard -t "$1"; }

[ "$(ask UTF8_STRING)" = "$TEXT" ] || fail "UTF8_STRING gave '$(ask UTF8_STRING)'"
[ "$(ask TEXT)" = "$TEXT" ] || fail "TEXT gave '$(ask TEXT)'"
# STRING is Latin-1; the smiley has no place there.
expected=$(printf 'Gr\xfc\xdfe \xe4 ? A' | od -An -tx1)
[ "$(ask STRING | od -An -tx1)" = "$expected" ] || fail "STRING gave $(ask STRING | od -An -tx1)"
targets=$(ask TARGETS)
for target in TARGETS TIMESTAMP UTF8_STRING TEXT STRING; do
  grep -qx "$target" <<<"$targets" || fail "TARGETS lacks $target: $targets"
done
[[ "$(ask TIMESTAMP)" =~ ^[0-9]+$ ]] || fail "TIMESTAMP gave '$(ask TIMESTAMP)'"
[ "$(timeout 5 xsel --output --clipboard)" = "$TEXT" ] || fail "xsel got '$(timeout 5 xsel --output --clipboard)'"
note "every offered target answered"

# A target we do not offer: refused at once, not left unanswered.
started=$SECONDS
status=0
ask image/png >"$E2E_TMP/png" 2>"$E2E_TMP/png.err" || status=$?
[ "$status" -ne 0 ] || fail "image/png was answered"
[ "$status" -ne 124 ] || fail "the request for image/png got no answer"
[ $((SECONDS - started)) -lt 3 ] || fail "the refusal took $((SECONDS - started)) s"
grep -q "not available" "$E2E_TMP/png.err" || fail "xclip said: $(cat "$E2E_TMP/png.err")"
note "image/png refused"

# Another program takes the clipboard: ours has ended.
printf 'neu' | timeout 10 xclip -i -selection clipboard -loops 1
[ "$(ask UTF8_STRING)" = "neu" ] || fail "the other program's text did not come"
exec 3>&-
wait_for_line "$E2E_TMP/probe.out" '^lost$'
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "the probe ended with $APP_STATUS"
note "the clipboard went to the other program"
