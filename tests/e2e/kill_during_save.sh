#!/bin/bash
# By hand, not in CTest (each run writes 512 MiB): the real program in a real window loads a
# 256 MiB byte range of a 512 MiB file, inverts it (XOR FF over the whole data), presses F2 and is
# killed (kill -9) at a random moment of the write; then it is started again, which puts back what
# the cut-off write had begun. Every run must leave the range wholly old or wholly new. With
# KILL_WHILE_WRITING=1 each kill waits until the journal is complete, so that it lands while the
# range itself is written (or after).
#   kill_during_save.sh <velox> <runs> [directory for the screenshots]
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

VELOX=$1
RUNS=${2:-10}
OUT_DIR=${3:-$E2E_TMP}
require_tools
start_xvfb

MiB=$((1024 * 1024))
DATA="$E2E_TMP/big.bin"
export XDG_STATE_HOME="$E2E_TMP/state"
mkdir -p "$XDG_STATE_HOME"

# A sparse 512 MiB file with a few marks in the second half.
make_data() {
  rm -f "$DATA"
  truncate -s $((512 * MiB)) "$DATA"
  for place in $((256 * MiB)) $((300 * MiB)) $((512 * MiB - 16)); do
    printf 'mark-%08d' "$place" | dd of="$DATA" bs=1 seek="$place" conv=notrunc status=none
  done
}
range_sum() { dd if="$DATA" bs=$MiB skip=256 count=256 status=none | md5sum | cut -d' ' -f1; }
journal_complete() {
  local journal
  journal=$(ls "$E2E_TMP"/.velox-*.journal 2>/dev/null | head -n 1)
  [ -n "$journal" ] && [ "$(stat -c %s "$journal")" -gt $((256 * MiB)) ]
}
journal_gone() { [ -z "$(ls -A "$XDG_STATE_HOME/velox" 2>/dev/null)" ] && ! ls "$E2E_TMP"/.velox-*.journal >/dev/null 2>&1; }

# Loads bytes 256 MiB to 512 MiB - 1 of the file as a section and inverts them.
load_and_invert() {
  send_keys alt+d t
  wait_for_desktop_pixel 790 584 0,0,128           # the file dialog
  type_text "$DATA"
  send_keys Return
  sleep 1                                          # the section dialog, its start field selected
  type_text "0x10000000"                           # the end stays the file's last byte
  send_keys Return
  sleep 0.5                                        # the size question, when it comes, is answered
  send_keys Return
  wait_for_desktop_pixel 400 120 255,255,255
  send_keys alt+e v
  wait_for_desktop_pixel 600 300 199,199,199
  local dx=214 dy=62
  click_desktop $((dx + 2 * 240 + 40)) $((dy + 2 * 100 + 10))   # "XOR"
  click_desktop $((dx + 2 * 27 + 186)) $((dy + 2 * 107 + 8))    # "Byte Eingabe"
  type_text "FF"
  click_desktop $((dx + 2 * 20 + 150)) $((dy + 2 * 47 + 10))    # "gesamte Datei Verknüpfen"
  click_desktop $((dx + 2 * 30 + 60)) $((dy + 2 * 148 + 10))    # "8 Bit"
  click_desktop $((dx + 2 * 10 + 60)) $((dy + 2 * 3 + 14))      # "OK"
  wait_for_desktop_pixel 400 120 255,255,255
}

make_data
OLD=$(range_sum)

# One run without a kill: what the range holds when the write ends, and how long it takes.
start_app "$VELOX"
find_window
load_and_invert
begin=$(date +%s.%N)
send_keys F2
journal_there() { ! journal_gone; }
poll journal_there || fail "the write did not begin"
poll journal_gone || fail "the write did not end"
end=$(date +%s.%N)
NEW=$(range_sum)
[ "$NEW" != "$OLD" ] || fail "F2 changed nothing"
kill_app
duration=$(echo "$end - $begin" | bc)
note "the write takes ${duration}s; old $OLD, new $NEW"

old=0 new=0 mixed=0
for run in $(seq 1 "$RUNS"); do
  make_data
  start_app "$VELOX"
  find_window
  load_and_invert
  delay=$(echo "scale=3; $RANDOM * $duration / 32767" | bc)
  send_keys F2
  if [ "${KILL_WHILE_WRITING:-0}" = 1 ]; then
    delay=$(echo "scale=3; $RANDOM * $duration / 3 / 32767" | bc)
    poll journal_complete || fail "no complete journal"
  fi
  sleep "$delay"
  kill_app
  cut=$(ls -A "$E2E_TMP" | grep -c '\.journal$' || true)
  start_app "$VELOX"
  find_window
  sleep 1
  screenshot "$OUT_DIR/kill_run_$run.png"
  send_keys Return
  sum=$(range_sum)
  left=$(ls -A "$XDG_STATE_HOME/velox" "$E2E_TMP" | grep -c 'journal\|note' || true)
  kill_app
  if [ "$sum" = "$OLD" ]; then old=$((old + 1)); what=old
  elif [ "$sum" = "$NEW" ]; then new=$((new + 1)); what=new
  else mixed=$((mixed + 1)); what=MIXED; fi
  note "run $run: killed ${delay}s into the write, $cut journal on disk: $what after the start, $left journal files left"
done
note "$RUNS runs: $old old, $new new, $mixed mixed"
[ "$mixed" -eq 0 ] || fail "$mixed runs left the range mixed"
