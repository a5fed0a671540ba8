#!/bin/bash
# What the real window shows is the framebuffer, pixel for pixel, after typing, scrolling and
# opening a dialog: only the changed rectangles are ever copied to the window, so a rectangle
# missed would show here as stale pixels. The one place allowed to differ is the text cursor,
# which the window shows over the framebuffer: there the window's pixels are the
# framebuffer's turned over.
#   screen_matches_framebuffer.sh <framebuffer_dump> <directory for the pictures>
. "${E2E_LIB:-$(dirname "$0")/lib.sh}"

PROGRAM=$1
OUT_DIR=$2
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }
start_xvfb
head -c 65536 /dev/urandom >"$E2E_TMP/data.bin"
export VELOX_FRAMEBUFFER_PNG="$E2E_TMP/framebuffer.png"
start_app "$PROGRAM" data.bin
find_window 15
wait_for_desktop_pixel 400 120 255,255,255 15

# Compares the window with the framebuffer once both are still.
compare_with_framebuffer() {
  local name=$1 shot="$OUT_DIR/$1_window.png" dump="$OUT_DIR/$1_framebuffer.png" box
  sleep 0.5
  rm -f "$VELOX_FRAMEBUFFER_PNG"
  import -window "$APP_WINDOW" "$shot"
  kill -USR1 "$APP_PID"
  wait_for_file "$VELOX_FRAMEBUFFER_PNG" 10
  cp "$VELOX_FRAMEBUFFER_PNG" "$dump"
  [ "$(identify -format '%wx%h' "$shot")" = "$(identify -format '%wx%h' "$dump")" ] ||
    fail "$name: the window is $(identify -format '%wx%h' "$shot"), the framebuffer $(identify -format '%wx%h' "$dump")"
  # The bounds of the pixels that differ: none, or the cursor's block.
  box=$(compare "$shot" "$dump" -compose src -highlight-color white -lowlight-color black png:- 2>/dev/null |
        convert png:- -trim -format '%w %h %X %Y' info: 2>/dev/null || true)
  read -r w h x y <<<"$box"
  x=${x#+}
  y=${y#+}
  if [ -z "$box" ] || [ "$(compare -metric AE "$shot" "$dump" null: 2>&1 || true)" = "0" ]; then
    note "$name: window and framebuffer are the same"
    return 0
  fi
  [ "$w" -le 32 ] && [ "$h" -le 24 ] || fail "$name: window and framebuffer differ over ${w}x${h} at $x,$y"
  local crop="${w}x${h}+${x}+${y}" turned
  convert "$shot" -crop "$crop" +repage "$E2E_TMP/shot_block.png"
  convert "$dump" -crop "$crop" +repage -negate "$E2E_TMP/turned_block.png"
  turned=$(compare -metric AE "$E2E_TMP/shot_block.png" "$E2E_TMP/turned_block.png" null: 2>&1 || true)
  [ "$turned" = "0" ] || fail "$name: the ${w}x${h} block at $x,$y is not the framebuffer turned over ($turned pixels)"
  note "$name: window and framebuffer are the same but for the cursor's ${w}x${h} block"
}

type_text "4142"
compare_with_framebuffer typed
send_keys Down Down Down Down Down Down Down Down Next
compare_with_framebuffer scrolled
send_keys F10
sleep 1
compare_with_framebuffer dialog
send_keys Escape
note "passed"
