# Helpers for end-to-end tests: a real program in a real window on a private X server,
# driven with real X keyboard and mouse events.
#
# A scenario is a bash script registered with CTest through velox_e2e_test (e2e_test.cmake
# here), which hands it this file's path in E2E_LIB:
#
#   #!/bin/bash
#   . "$E2E_LIB"                         # sets -eu, installs the cleanup trap
#   require_tools                        # exit 77 (skipped) without Xvfb or xdotool
#   require_tools xclip xsel             # ... or without the further tools named
#   start_xvfb                           # exports DISPLAY
#   use_screen_dpi 192                   # the desktop's density setting (Xft.dpi): scale 2
#   start_app /path/to/program args...   # APP_PID, APP_OUT (stdout), APP_ERR (stderr)
#   find_window                          # APP_WINDOW, the program's real window
#   send_keys ctrl+s Escape              # xdotool key names
#   type_text "41 42"                    # characters as typed
#   click_desktop 120 300                # desktop coordinates: origin bottom left
#   wait_for_desktop_pixel 400 120 255,255,255   # until the program has drawn there
#   wait_for_colour_in 104 104 60 80 0,128,0      # until some pixel of that area has the colour
#   wait_until "what" command args...    # until the command succeeds
#   resize_window 800 600                # the real window, and with it the desktop
#   request_close                        # the close button (needs E2E_CLOSE_REQUEST)
#   wait_for_line "$APP_OUT" '^WM_CHAR'  # or wait_for_file some/file
#   screenshot "$OUT_DIR/shot.png"
#   wait_for_exit                        # the program's exit code in APP_STATUS
#   kill_app                             # or SIGKILL, as a crash ends it
#
# Everything started here is stopped on exit, also when a step fails. Logs and files of the
# run stay in E2E_TMP until then; failures print the program's stderr.
#
# A scenario never sleeps for a guessed time: it waits for the state it needs (a window, a
# pixel, a line, a file's content). Every wait is bounded, by default by E2E_WAIT seconds: a
# long bound, because the whole suite runs in parallel, under the sanitizers too, and on a busy
# machine what takes a moment may take many seconds; a wait that succeeds returns at once.

set -eu

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/velox-e2e.XXXXXX")
XVFB_PID=""
APP_PID=""
APP_WINDOW=""
APP_STATUS=""
APP_OUT="$E2E_TMP/app.out"
APP_ERR="$E2E_TMP/app.err"
E2E_WAIT=${E2E_WAIT:-60}
# Further options of the X server, E2E_XVFB_OPTIONS ("-extension MIT-SHM": no shared memory, as
# a remote display), when the caller sets them.
# The X screen: E2E_SCREEN (WIDTHxHEIGHTxDEPTH) when the scenario sets it before start_xvfb.
E2E_SCREEN=${E2E_SCREEN:-1280x1024x24}
# Real pixels per desktop pixel: 1 unless the scenario sets a density (use_screen_dpi).
E2E_SCALE=1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() { echo "e2e: $*"; }

# poll COMMAND...: runs the command every 0.1 s until it succeeds, for at most E2E_WAIT
# seconds; false when it never did.
poll() {
  local deadline=$((SECONDS + E2E_WAIT))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# wait_until WHAT COMMAND...: poll, failing with WHAT when the command never succeeded.
wait_until() {
  local what=$1
  shift
  poll "$@" || fail "$what within $E2E_WAIT s"
}

# Exits 77, which the CTest registration reports as skipped, when Xvfb, xdotool or one of the
# further tools named (require_tools xclip xsel) is missing.
require_tools() {
  local tool
  for tool in Xvfb xdotool "$@"; do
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

# A private X server on a free display number, E2E_SCREEN (1280x1024 with 24-bit colour). The server
# itself picks the number (-displayfd) and writes it when it is ready for clients. Without
# autorepeat (-r): on a busy machine xdotool's key release can come late, and the server would
# then repeat the key as if it were held. Without a reset when the last client leaves
# (-noreset), so that settings put on the server before the program starts stay there.
start_xvfb() {
  local numberFile="$E2E_TMP/display"
  # shellcheck disable=SC2086  # E2E_XVFB_OPTIONS is a list of options
  Xvfb -displayfd 9 -r -noreset -screen 0 "$E2E_SCREEN" -nolisten tcp ${E2E_XVFB_OPTIONS:-} 9>"$numberFile" \
    2>"$E2E_TMP/xvfb.log" &
  XVFB_PID=$!
  xvfb_reported() {
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    [ -s "$numberFile" ]
  }
  wait_until "Xvfb did not report a display" xvfb_reported
  export DISPLAY=":$(head -n 1 "$numberFile")"
  # The scale comes from this server's settings alone, not from the caller's desktop.
  unset WAYLAND_DISPLAY VELOX_SCALE GDK_SCALE
  note "X server on $DISPLAY"
}

# The desktop's density, as a desktop's settings put it in the server's resource database
# (Xft.dpi); the program then draws each desktop pixel as DPI / 96 real pixels each way, and
# the desktop coordinates of the helpers below follow. Exit 77 (skipped) without xrdb.
use_screen_dpi() {
  if ! command -v xrdb >/dev/null 2>&1; then
    echo "SKIP: xrdb is not installed"
    exit 77
  fi
  echo "Xft.dpi: $1" | xrdb -merge
  E2E_SCALE=$(($1 / 96))
  [ "$E2E_SCALE" -ge 1 ] || E2E_SCALE=1
  note "Xft.dpi $1, scale $E2E_SCALE"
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
  APP_WINDOW=$(timeout "$E2E_WAIT" xdotool search --sync --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n 1) || true
  [ -n "$APP_WINDOW" ] || fail "no window of pid $APP_PID within $E2E_WAIT s"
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

# The window's top row (X counts down) of the desktop row Y (counted up), at E2E_SCALE.
window_row() {
  echo $(($(window_height) - ($1 + 1) * E2E_SCALE))
}

# A click at window coordinates (origin top left, as X counts). button: 1 left, 2 middle, 3 right.
click_window() {
  xdotool mousemove --window "$APP_WINDOW" --sync "$1" "$2" click "${3:-1}"
}

# A click at desktop coordinates (origin bottom left, y up, as the program counts).
# button: 1 left, 2 right, 3 middle, as in the program.
click_desktop() {
  local xButton
  case "${3:-1}" in 2) xButton=3 ;; 3) xButton=2 ;; *) xButton=1 ;; esac
  click_window $(($1 * E2E_SCALE)) "$(window_row "$2")" "$xButton"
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
  local x y
  x=$(($1 * E2E_SCALE))
  y=$(window_row "$2")
  import -window "$APP_WINDOW" png:- |
    convert png:- -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}

# Waits until the desktop pixel has the colour: the way to know that the program has drawn,
# and so taken what came before, without guessing a delay. Keys typed before the program's
# first paint may meet a program that is not ready for them.
wait_for_desktop_pixel() {
  local x=$1 y=$2 colour=$3
  command -v import >/dev/null 2>&1 || fail "wait_for_desktop_pixel needs ImageMagick's import"
  pixel_is() { [ "$(desktop_pixel "$x" "$y" 2>/dev/null)" = "$colour" ]; }
  poll pixel_is || fail "desktop pixel ($x, $y) is '$(desktop_pixel "$x" "$y" 2>/dev/null)', not $colour, after $E2E_WAIT s"
}

# Whether some pixel of the desktop area (left, bottom, width, height; origin bottom left) has
# the colour "R,G,B".
area_has_colour() {
  local s=$E2E_SCALE hex
  hex=$(printf '#%02X%02X%02X' $(echo "$5" | tr ',' ' '))
  import -window "$APP_WINDOW" png:- 2>/dev/null |
    convert png:- -crop "$(($3 * s))x$(($4 * s))+$(($1 * s))+$(window_row $(($2 + $4 - 1)))" +repage \
      -format %c histogram:info:- 2>/dev/null |
    grep -qi -- "$hex"
}

# Waits until some pixel of the desktop area has the colour: something of that colour was
# drawn there.
wait_for_colour_in() {
  command -v import >/dev/null 2>&1 || fail "wait_for_colour_in needs ImageMagick's import"
  wait_until "no pixel of $5 came in the ${3}x${4} area at ($1, $2)" area_has_colour "$@"
}

# The clipboard's content as the target named (UTF8_STRING, STRING, TARGETS ...), asked as
# another program asks (xclip). Within 5 s: a request nobody serves would keep xclip waiting for
# ever.
clipboard_as() { timeout 5 xclip -o -selection clipboard -t "$1"; }

# expect_target_refused WHEN TARGET: the clipboard's owner refuses a target it does not offer,
# at once, not by leaving the request unanswered. xclip's complaint stays in $E2E_TMP/refused.
expect_target_refused() {
  local when=$1 target=$2 started=$SECONDS status=0
  clipboard_as "$target" >/dev/null 2>"$E2E_TMP/refused" || status=$?
  [ "$status" -ne 0 ] || fail "$when: $target was answered"
  [ "$status" -ne 124 ] || fail "$when: the request for $target got no answer"
  [ $((SECONDS - started)) -lt 3 ] || fail "$when: the refusal took $((SECONDS - started)) s"
}

wait_for_file() {
  wait_until "$1 did not appear" test -e "$1"
}

# Waits until a line of the file matches the extended regular expression.
wait_for_line() {
  wait_until "no line matching '$2' came in $(basename "$1")" grep -Eq -- "$2" "$1"
}

# Waits for the program to end by itself; its exit code goes to APP_STATUS.
wait_for_exit() {
  wait_until "pid $APP_PID did not end" program_ended
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=""
}

program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# Ends the program at once, as a crash would (SIGKILL), and waits until it is gone.
kill_app() {
  kill -KILL "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}
