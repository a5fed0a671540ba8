#!/bin/bash
# Whole-process figures of the windowed editor on a private X server, from /proc:
#   idle     CPU over 10 s with a file loaded and the cursor flashing, in % of one core
#   whole    peak resident memory with a 1 GiB file loaded, a byte typed and F2 saving it
#   section  peak resident memory with a 1 GiB section of a larger file loaded, a byte typed
#            and F2 writing the section back in place
#   scroll   bytes the editor writes (to its X connection) per one-row scroll of the first-run
#            frame, against the pixel bytes of the strip the scroll uncovers; run it with
#            E2E_XVFB_OPTIONS="-extension MIT-SHM" for a server without shared memory, as a
#            remote display is
# Each run prints the machine's core count and load beside its figure. The big files go to
# E2E_TMP (under TMPDIR) and are removed at the end.
#   measure_under_xvfb.sh <velox> [idle|whole|section]...
. "$(dirname "$0")/../../tests/e2e/lib.sh"

VELOX=$1
shift
[ $# -gt 0 ] || set -- idle whole section scroll
require_tools
start_xvfb

machine() { echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"; }
cpu_ns() { cat /proc/"$APP_PID"/task/*/schedstat | awk '{s += $1} END {print s}'; }  # time on a CPU, all threads
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$APP_PID/status"; }
byte_at() { od -An -tx1 -j "$2" -N 1 "$1" | tr -d ' '; }

wait_for_byte() {
  local file=$1 offset=$2 expected=$3 timeout=${4:-120}
  for _ in $(seq 1 $((timeout * 10))); do
    [ "$(byte_at "$file" "$offset")" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "byte $offset of $file is $(byte_at "$file" "$offset"), not $expected"
}

stop_editor() {
  kill -TERM "$APP_PID" 2>/dev/null || true
  wait_for_exit 30
}

measure_idle() {
  head -c 65536 /dev/urandom >"$E2E_TMP/small.bin"
  rm -f "$E2E_TMP/VELOX.INI"
  start_app "$VELOX" small.bin
  find_window 15
  wait_for_desktop_pixel 400 120 255,255,255 15
  sleep 1
  local before after
  before=$(cpu_ns)
  sleep 10
  after=$(cpu_ns)
  echo "idle: $(( (after - before) / 1000 )) us of CPU in 10 s = $(awk -v ns=$((after - before)) 'BEGIN {printf "%.3f", ns / 1e9 / 10 * 100}') % of a core; peak RSS $(peak_kib) KiB ($(machine))"
  stop_editor
}

# 1 GiB of counting bytes.
make_big() { head -c "$2" /dev/zero | tr '\0' '\001' >"$1"; }

measure_whole() {
  local big="$E2E_TMP/big.bin"
  make_big "$big" $((1 << 30))
  rm -f "$E2E_TMP/VELOX.INI"
  start_app "$VELOX" big.bin
  find_window 15
  sleep 2
  send_keys Return  # "Datei laden ?"
  wait_for_desktop_pixel 400 120 255,255,255 120
  type_text "41"
  send_keys F2
  wait_for_byte "$big" 0 41
  sleep 1
  echo "whole: 1 GiB loaded, edited and saved: peak RSS $(peak_kib) KiB = $(( $(peak_kib) / 1024 - 1024 )) MiB over the file ($(machine))"
  stop_editor
  rm -f "$big"
}

measure_section() {
  local big="$E2E_TMP/big.bin" start=4096
  make_big "$big" $(((1 << 30) + 2 * start))
  rm -f "$E2E_TMP/VELOX.INI"
  start_app "$VELOX"
  find_window 15
  sleep 1
  send_keys alt+d t
  sleep 1
  type_text "$big"
  send_keys Return
  sleep 1
  type_text "$(printf '0x%X' "$start")"
  send_keys Tab
  type_text "$(printf '0x%X' $((start + (1 << 30) - 1)))"
  click_desktop 406 259  # "Öffnen", where the dialog stands on a 1024x768 desktop
  sleep 2
  send_keys Return  # "Datei laden ?"
  wait_for_desktop_pixel 400 120 255,255,255 120
  type_text "41"
  send_keys F2
  wait_for_byte "$big" "$start" 41
  sleep 1
  echo "section: 1 GiB section loaded, edited and written back: peak RSS $(peak_kib) KiB = $(( $(peak_kib) / 1024 - 1024 )) MiB over the section ($(machine))"
  stop_editor
  rm -f "$big"
}

written_bytes() { awk '/^wchar:/ {print $2}' "/proc/$APP_PID/io"; }

now_ms() { date +%s%3N; }

# Until the editor writes no more in half a second than the flashing cursor does (idle bytes
# per half second, $1): the keys sent are handled.
wait_until_quiet() {
  local last now
  last=$(written_bytes)
  for _ in $(seq 1 240); do
    sleep 0.5
    now=$(written_bytes)
    [ $((now - last)) -le $(($1 + 2048)) ] && return 0
    last=$now
  done
  fail "the editor kept writing"
}

measure_scroll() {
  local presses=100 before after idle start end
  head -c 65536 /dev/urandom >"$E2E_TMP/small.bin"
  rm -f "$E2E_TMP/VELOX.INI"
  start_app "$VELOX" small.bin
  find_window 15
  wait_for_desktop_pixel 400 120 255,255,255 15
  # The cursor to the last row first: from then on each Down scrolls by one row.
  send_keys $(printf 'Down %.0s' $(seq 1 12))
  sleep 2
  # What the flashing cursor writes meanwhile, per half second, is taken off.
  before=$(written_bytes)
  sleep 2
  idle=$(( ($(written_bytes) - before) / 4 ))
  before=$(written_bytes)
  start=$(now_ms)
  send_keys $(printf 'Down %.0s' $(seq 1 "$presses"))
  wait_until_quiet "$idle"
  after=$(written_bytes)
  end=$(now_ms)
  # The first-run frame is 600 pixels wide; its client, inside the borders and beside the
  # scroll bar, 576; a row is 18 pixels high.
  local strip=$((576 * 18 * 4))
  local perScroll=$(( (after - before - idle * (end - start) / 500) / presses ))
  echo "scroll: $perScroll bytes written per one-row scroll (the flashing cursor's $idle bytes per half second taken off), the strip's pixels $strip bytes: $(awk -v a="$perScroll" -v b="$strip" 'BEGIN {printf "%.2f", a / b}')x (X server options: ${E2E_XVFB_OPTIONS:-none}; $(machine))"
  stop_editor
}

for what in "$@"; do "measure_$what"; done
