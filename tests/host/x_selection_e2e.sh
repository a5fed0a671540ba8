#!/bin/bash
# The host's own X clipboard owner, asked by other programs (xclip, xsel) while its first thread
# serves nothing: each target it offers comes at once, in its encoding; a target it does not
# offer is refused at once; another program taking the clipboard ends our ownership.
#   x_selection_e2e.sh <x_selection_probe>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

PROBE=$1
require_tools xclip xsel
start_xvfb

TEXT='Grüße ä ☺ A'
mkfifo "$E2E_TMP/probe.in"
"$PROBE" "$TEXT" <"$E2E_TMP/probe.in" >"$E2E_TMP/probe.out" 2>"$APP_ERR" &
APP_PID=$!
exec 3>"$E2E_TMP/probe.in"
wait_for_line "$E2E_TMP/probe.out" '^owned$'

[ "$(clipboard_as UTF8_STRING)" = "$TEXT" ] || fail "UTF8_STRING gave '$(clipboard_as UTF8_STRING)'"
[ "$(clipboard_as TEXT)" = "$TEXT" ] || fail "TEXT gave '$(clipboard_as TEXT)'"
# STRING is Latin-1; the smiley has no place there.
expected=$(printf 'Gr\xfc\xdfe \xe4 ? A' | od -An -tx1)
[ "$(clipboard_as STRING | od -An -tx1)" = "$expected" ] || fail "STRING gave $(clipboard_as STRING | od -An -tx1)"
targets=$(clipboard_as TARGETS)
for target in TARGETS TIMESTAMP UTF8_STRING TEXT STRING; do
  grep -qx "$target" <<<"$targets" || fail "TARGETS lacks $target: $targets"
done
[[ "$(clipboard_as TIMESTAMP)" =~ ^[0-9]+$ ]] || fail "TIMESTAMP gave '$(clipboard_as TIMESTAMP)'"
[ "$(timeout 5 xsel --output --clipboard)" = "$TEXT" ] || fail "xsel got '$(timeout 5 xsel --output --clipboard)'"
note "every offered target answered"

# A target we do not offer: refused at once, not left unanswered.
expect_target_refused "not offered" image/png
grep -q "not available" "$E2E_TMP/refused" || fail "xclip said: $(cat "$E2E_TMP/refused")"
note "image/png refused"

# Another program takes the clipboard: ours has ended.
printf 'neu' | timeout 10 xclip -i -selection clipboard -loops 1
[ "$(clipboard_as UTF8_STRING)" = "neu" ] || fail "the other program's text did not come"
exec 3>&-
wait_for_line "$E2E_TMP/probe.out" '^lost$'
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "the probe ended with $APP_STATUS"
note "the clipboard went to the other program"
