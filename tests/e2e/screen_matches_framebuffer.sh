#!/bin/bash
# What the real window shows is the framebuffer, pixel for pixel, after typing, scrolling,
# opening a dialog and a menu, one-row scrolls (which the X server repeats by moving the
# window's pixels), scrolls while another window covers part of ours or part of ours is off
# the screen (where the server has no pixels to move), and moves and a resize of the window:
# only the changed rectangles are ever copied to the window, so a rectangle missed would show
# here as stale pixels. The one place allowed to differ is the text cursor,
# which the window shows over the framebuffer: there the window's pixels are the
# framebuffer's turned over. With a density (DPI, as the desktop's Xft.dpi setting) on a large
# screen, the window opens at DPI / 96 times the desktop's 1024x768 and shows each framebuffer
# pixel as a square of that many real pixels.
#   screen_matches_framebuffer.sh <framebuffer_dump> <directory for the pictures> [DPI]
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

PROGRAM=$1
OUT_DIR=$2
DPI=${3:-}
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
[ -z "$DPI" ] || E2E_SCREEN=3840x2160x24
start_xvfb
[ -z "$DPI" ] || use_screen_dpi "$DPI"
# The pictures of each run by name, apart for each density.
PREFIX=${DPI:+${DPI}dpi_}
head -c 65536 /dev/urandom >"$E2E_TMP/data.bin"
export VELOX_FRAMEBUFFER_PNG="$E2E_TMP/framebuffer.png"
start_app "$PROGRAM" data.bin
find_window
wait_for_desktop_pixel 400 120 255,255,255
size=$(xdotool getwindowgeometry --shell "$APP_WINDOW" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd x)
[ "$size" = "$((1024 * E2E_SCALE))x$((768 * E2E_SCALE))" ] || fail "the window is $size at scale $E2E_SCALE"
note "window $size"

# Whether the window shows the framebuffer; what differs goes to MISMATCH. A program still
# drawing may show half of it in one picture: the caller asks again until both agree.
MISMATCH=""
# With ROWS, only the window's top ROWS rows are compared: the rest is off the screen or
# under another window, and the screen shows what is there.
window_shows_framebuffer() {
  local name=$PREFIX$1 rows=${2:-} box w h x y
  local shot="$OUT_DIR/${name}_window.png" dump="$OUT_DIR/${name}_framebuffer.png"
  rm -f "$VELOX_FRAMEBUFFER_PNG"
  if [ -n "$rows" ]; then
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
    import -window root -crop "${WIDTH}x${rows}+${X}+${Y}" +repage "$shot"
  else
    import -window "$APP_WINDOW" "$shot"
  fi
  kill -USR1 "$APP_PID"
  wait_for_file "$VELOX_FRAMEBUFFER_PNG"
  # Each framebuffer pixel as the square of real pixels the window should show for it.
  convert "$VELOX_FRAMEBUFFER_PNG" -scale "$((100 * E2E_SCALE))%" ${rows:+-crop "x${rows}+0+0" +repage} "$dump"
  if [ "$(identify -format '%wx%h' "$shot")" != "$(identify -format '%wx%h' "$dump")" ]; then
    MISMATCH="the window is $(identify -format '%wx%h' "$shot"), the framebuffer $(identify -format '%wx%h' "$dump")"
    return 1
  fi
  # The bounds of the pixels that differ: none, or the cursor's block.
  box=$(compare "$shot" "$dump" -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null |
        convert png:- -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
  read -r w h x y <<<"$box"
  x=${x#+}
  y=${y#+}
  if [ -z "$box" ] || [ "$(compare -metric AE "$shot" "$dump" null: 2>&1 || true)" = "0" ]; then
    MISMATCH="the same"
    return 0
  fi
  if [ "$w" -gt $((32 * E2E_SCALE)) ] || [ "$h" -gt $((24 * E2E_SCALE)) ]; then
    MISMATCH="window and framebuffer differ over ${w}x${h} at $x,$y"
    return 1
  fi
  local crop="${w}x${h}+${x}+${y}" turned
  convert "$shot" -crop "$crop" +repage "$E2E_TMP/shot_block.png"
  convert "$dump" -crop "$crop" +repage -negate "$E2E_TMP/turned_block.png"
  turned=$(compare -metric AE "$E2E_TMP/shot_block.png" "$E2E_TMP/turned_block.png" null: 2>&1 || true)
  if [ "$turned" != "0" ]; then
    MISMATCH="the ${w}x${h} block at $x,$y is not the framebuffer turned over ($turned pixels)"
    return 1
  fi
  MISMATCH="the same but for the cursor's ${w}x${h} block"
}

compare_with_framebuffer() {
  poll window_shows_framebuffer "$@" || fail "$1: $MISMATCH"
  note "$1: window and framebuffer are $MISMATCH"
}

# Key presses that move the cursor to the last (or first) row and then scroll by one row each.
rows_down() { send_keys $(printf 'Down %.0s' $(seq 1 "$1")); }
rows_up() { send_keys $(printf 'Up %.0s' $(seq 1 "$1")); }

type_text "4142"
compare_with_framebuffer typed
send_keys Down Down Down Down Down Down Down Down Next
compare_with_framebuffer scrolled
# The address dialog above the frame, its title bar dark blue.
send_keys F10
wait_for_desktop_pixel 800 480 0,0,128
compare_with_framebuffer dialog
send_keys Escape
# A click lands on the desktop pixel it points at: "Datei" in the menu bar opens its menu, the
# item dark blue.
wait_for_desktop_pixel 800 480 74,112,144
click_desktop 127 265
wait_for_desktop_pixel 106 262 0,0,128
compare_with_framebuffer menu
# Esc closes the menu and a second one leaves the menu bar: the item is no longer dark blue.
send_keys Escape Escape
menu_left() { [ "$(desktop_pixel 106 262 2>/dev/null)" != "0,0,128" ]; }
wait_until "the menu bar is left" menu_left

rows_down 16
compare_with_framebuffer rows_down
rows_up 16
compare_with_framebuffer rows_up

# Another client's window over the lower half of the dump: one-row scrolls down (the cursor
# first goes down to the last row) take their pixels from under it, where the screen has none
# of ours.
[ -n "${E2E_COVER_WINDOW:-}" ] || fail "E2E_COVER_WINDOW does not name the cover_window helper"
eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW" | sed 's/^/WINDOW_/')"
split=$(window_row 200)
"$E2E_COVER_WINDOW" "$WINDOW_X" $((WINDOW_Y + split)) "$WINDOW_WIDTH" $((WINDOW_HEIGHT - split)) >"$E2E_TMP/cover.out" &
COVER_PID=$!
wait_for_line "$E2E_TMP/cover.out" '^covering'
rows_down 12
compare_with_framebuffer covered_source "$split"
kill "$COVER_PID"
wait "$COVER_PID" 2>/dev/null || true
compare_with_framebuffer uncovered

# The lower half of the window below the bottom of the screen, the same way.
read -r _ screenHeight <<<"$(xdotool getdisplaygeometry)"
xdotool windowmove --sync "$APP_WINDOW" "$WINDOW_X" $((screenHeight - split))
rows_down 4
compare_with_framebuffer source_off_screen "$split"
rows_up 2
compare_with_framebuffer source_off_screen_up "$split"
xdotool windowmove --sync "$APP_WINDOW" "$WINDOW_X" "$WINDOW_Y"
compare_with_framebuffer moved_back
rows_down 2
compare_with_framebuffer moved_back_scrolled

# A smaller window is a smaller desktop, drawn anew.
resize_window $((900 * E2E_SCALE)) $((700 * E2E_SCALE))
compare_with_framebuffer resized
rows_down 3
compare_with_framebuffer resized_scrolled
note "passed"
