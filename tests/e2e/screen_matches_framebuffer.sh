#!/bin/bash
# What the real window shows is the framebuffer, pixel for pixel, after typing, scrolling and
# opening a dialog: only the changed rectangles are ever copied to the window, so a rectangle
# missed would show here as stale pixels. The one place allowed to differ is the text cursor,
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
window_shows_framebuffer() {
  local name=$PREFIX$1 box w h x y
  local shot="$OUT_DIR/${name}_window.png" dump="$OUT_DIR/${name}_framebuffer.png"
  rm -f "$VELOX_FRAMEBUFFER_PNG"
  import -window "$APP_WINDOW" "$shot"
  kill -USR1 "$APP_PID"
  wait_for_file "$VELOX_FRAMEBUFFER_PNG"
  # Each framebuffer pixel as the square of real pixels the window should show for it.
  convert "$VELOX_FRAMEBUFFER_PNG" -scale "$((100 * E2E_SCALE))%" "$dump"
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
  poll window_shows_framebuffer "$1" || fail "$1: $MISMATCH"
  note "$1: window and framebuffer are $MISMATCH"
}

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
send_keys Escape
note "passed"
