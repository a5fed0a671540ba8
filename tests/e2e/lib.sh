# Helpers for end-to-end tests: a real program in a real window on a private X server,
# driven with real X keyboard and mouse events.
#
# A scenario is a bash script registered with CTest through velox_e2e_test (e2e_test.cmake
# here), which hands it this file's path in E2E_LIB:
#
#   #!/bin/bash
#   . "$E2E_LIB"                         # sets -eu, installs the cleanup trap
#   require_tools                        # exit 77 (skipped) without Xvfb or xdotool
#   start_xvfb                           # exports DISPLAY
#   start_app /path/to/program args...   # APP_PID, APP_OUT (stdout), APP_ERR (stderr)
#   find_window                          # APP_WINDOW, the program's real window
#   send_keys ctrl+s Escape              # xdotool key names
#   type_text "41 42"                    # characters as typed
#   click_desktop 120 300                # desktop coordinates: origin bottom left
#   wait_for_desktop_pixel 400 120 255,255,255   # until the program has drawn there
#   resize_window 800 600                # the real window, and with it the desktop
#   request_close                        # the close button (needs E2E_CLOSE_REQUEST)
#   wait_for_line "$APP_OUT" '^WM_CHAR'  # or wait_for_file some/file
#   screenshot "$OUT_DIR/shot.png"
#   wait_for_exit 10                     # the program's exit code in APP_STATUS
#
# Everything started here is stopped on exit, also when a step fails. Logs and files of the
# run stay in E2E_TMP until then; failures print the program's stderr.

set -eu

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/velox-e2e.XXXXXX")
XVFB_PID=""
APP_PID=""
APP_WINDOW=""
APP_STATUS=""
APP_OUT="$E2E_TMP/app.out"
APP_ERR="$E2E_TMP/app.err"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() { echo "e2e: $*"; }

# Exits 77, which the CTest registration reports as skipped, when the tools are missing.
require_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

# Stops what this script started: the program first, then the X server.
cleanup() {
  local status=$?
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
    kill -TERM "$APP_PID" 2>/dev/null || true
    for _ in $(seq 1 20); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$APP_PID" 2>/dev/null || true
  fi
  if [ -n "$XVFB_PID" ]; then
    kill -TERM "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ -s "$APP_ERR" ]; then
    echo "--- program's stderr:" >&2
    cat "$APP_ERR" >&2
  fi
  rm -rf "$E2E_TMP"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A private X server on a free display number, 1280x1024 with 24-bit colour. The server
# itself picks the number (-displayfd) and writes it when it is ready for clients.
start_xvfb() {
  local numberFile="$E2E_TMP/display"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$numberFile" 2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$numberFile" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    sleep 0.1
  done
  [ -s "$numberFile" ] || fail "Xvfb did not report a display within 10 s"
  export DISPLAY=":$(head -n 1 "$numberFile")"
  unset WAYLAND_DISPLAY
  note "X server on $DISPLAY"
}

# Starts the program in the background, in E2E_TMP unless APP_DIR names another directory.
start_app() {
  local program=$1
  shift
  case "$program" in */*) program=$(realpath "$program") ;; esac
  (cd "${APP_DIR:-$E2E_TMP}" && exec "$program" "$@") >"$APP_OUT" 2>"$APP_ERR" &
  APP_PID=$!
  note "started $program (pid $APP_PID)"
}

# The program's top-level window, found by its process id.
find_window() {
  local timeout=${1:-10}
  APP_WINDOW=$(timeout "$timeout" xdotool search --sync --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n 1) || true
  [ -n "$APP_WINDOW" ] || fail "no window of pid $APP_PID within $timeout s"
  # Nothing manages windows on this server: give it the keyboard ourselves.
  xdotool windowactivate --sync "$APP_WINDOW" 2>/dev/null || xdotool windowfocus --sync "$APP_WINDOW"
  note "window $APP_WINDOW"
}

# Keys by their X names (a, F4, ctrl+s, adiaeresis, Escape), sent as real keyboard events to
# the window with the focus (ours), 50 ms apart.
send_keys() {
  xdotool windowfocus --sync "$APP_WINDOW"
  xdotool key --delay 50 "$@"
}

# Text as typed on the keyboard, character by character.
type_text() {
  xdotool windowfocus --sync "$APP_WINDOW"
  xdotool type --delay 50 "$1"
}

# The window's inside height, for turning desktop y (up) into X y (down).
window_height() {
  xdotool getwindowgeometry --shell "$APP_WINDOW" | sed -n 's/^HEIGHT=//p'
}

# A click at window coordinates (origin top left, as X counts). button: 1 left, 2 middle, 3 right.
click_window() {
  xdotool mousemove --window "$APP_WINDOW" --sync "$1" "$2" click "${3:-1}"
}

# A click at desktop coordinates (origin bottom left, y up, as the program counts).
# button: 1 left, 2 right, 3 middle, as in the program.
click_desktop() {
  local height xButton
  height=$(window_height)
  case "${3:-1}" in 2) xButton=3 ;; 3) xButton=2 ;; *) xButton=1 ;; esac
  click_window "$1" $((height - 1 - $2)) "$xButton"
}

# Resizes the real window (and so the desktop) and waits until X has done it.
resize_window() {
  xdotool windowsize --sync "$APP_WINDOW" "$1" "$2"
}

# What a window manager's close button does. CMake passes the helper that sends it in
# E2E_CLOSE_REQUEST.
request_close() {
  [ -n "${E2E_CLOSE_REQUEST:-}" ] || fail "E2E_CLOSE_REQUEST does not name the close_request helper"
  "$E2E_CLOSE_REQUEST" "$APP_WINDOW"
}

# A picture of the whole X screen; without ImageMagick's import only a note.
screenshot() {
  if command -v import >/dev/null 2>&1; then
    import -window root "$1"
    note "screenshot $1"
  else
    note "no screenshot: ImageMagick's import is not installed"
  fi
}

# The colour "R,G,B" (0-255 each) of the program's desktop at desktop coordinates (origin
# bottom left), read from a picture of its real window. Needs ImageMagick.
desktop_pixel() {
  local height y
  height=$(window_height)
  y=$((height - 1 - $2))
  import -window "$APP_WINDOW" png:- |
    convert png:- -format "%[fx:int(255*p{$1,$y}.r)],%[fx:int(255*p{$1,$y}.g)],%[fx:int(255*p{$1,$y}.b)]" info:
}

# Waits until the desktop pixel has the colour: the way to know that the program has drawn,
# and so taken what came before, without guessing a delay. Keys typed before the program's
# first paint may meet a program that is not ready for them.
wait_for_desktop_pixel() {
  local x=$1 y=$2 colour=$3 timeout=${4:-10} seen=""
  command -v import >/dev/null 2>&1 || fail "wait_for_desktop_pixel needs ImageMagick's import"
  for _ in $(seq 1 $((timeout * 5))); do
    seen=$(desktop_pixel "$x" "$y" 2>/dev/null) || seen=""
    [ "$seen" = "$colour" ] && return 0
    sleep 0.2
  done
  fail "desktop pixel ($x, $y) is '$seen', not $colour, after $timeout s"
}

wait_for_file() {
  local file=$1 timeout=${2:-10}
  for _ in $(seq 1 $((timeout * 10))); do
    [ -e "$file" ] && return 0
    sleep 0.1
  done
  fail "$file did not appear within $timeout s"
}

# Waits until a line of the file matches the extended regular expression.
wait_for_line() {
  local file=$1 pattern=$2 timeout=${3:-10}
  for _ in $(seq 1 $((timeout * 10))); do
    grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line matching '$pattern' in $(basename "$file") within $timeout s"
}

# Waits for the program to end by itself; its exit code goes to APP_STATUS.
wait_for_exit() {
  local timeout=${1:-10}
  for _ in $(seq 1 $((timeout * 10))); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      APP_STATUS=0
      wait "$APP_PID" || APP_STATUS=$?
      APP_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "pid $APP_PID still running after $timeout s"
}
