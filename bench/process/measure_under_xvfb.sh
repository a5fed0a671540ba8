#!/bin/bash
# Whole-process figures of the windowed editor on a private X server, from /proc:
#   idle     CPU over 10 s with a file loaded and the cursor flashing, in % of one core
#   whole    peak resident memory with a 1 GiB file loaded, a byte typed and F2 saving it
#   section  peak resident memory with a 1 GiB section of a larger file loaded, a byte typed
#            and F2 writing the section back in place
# Each run prints the machine's core count and load beside its figure. The big files go to
# E2E_TMP (under TMPDIR) and are removed at the end.
#   measure_under_xvfb.sh <velox> [idle|whole|section]...
. "$(dirname "$0")/../../tests/e2e/lib.sh"

VELOX=$1
shift
[ $# -gt 0 ] || set -- idle whole section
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

for what in "$@"; do "measure_$what"; done
