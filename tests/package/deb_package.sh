#!/bin/bash
# The Debian package as a user gets it: cpack builds it from the build folder, dpkg-deb unpacks
# it into a root of its own, and the binary from there runs as an installed program. Started
# with a file in some working directory (HOME a fresh folder), it loads it, F2 writes a typed
# byte back, and its settings go to ~/.config/velox, not to the working directory. Started
# again without a file, its first file dialog opens in the home folder and the settings of the
# first run are read back from the config folder.
#   deb_package.sh <build folder> <directory for the screenshot>
. "${E2E_LIB:-$(dirname "$0")/../e2e/lib.sh}"

BUILD=$1
OUT_DIR=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (dpkg-dev, cmake)"; exit 77; }
done
require_tools
command -v import >/dev/null 2>&1 || { echo "SKIP: ImageMagick's import is not installed"; exit 77; }

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$E2E_TMP/out" >"$E2E_TMP/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
deb=$(ls "$E2E_TMP"/out/velox_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = velox ] || fail "the package is not named velox"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libfreetype6 libfontconfig1 libpng16 libx11-6 libc6; do
  case "$depends" in *"$library"*) ;; *) fail "the package does not depend on $library: $depends" ;; esac
done
note "Depends: $depends"

root="$E2E_TMP/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/velox usr/share/velox/mpoint.ico usr/share/applications/velox.desktop \
    usr/share/icons/hicolor/16x16/apps/velox.png usr/share/icons/hicolor/256x256/apps/velox.png \
    usr/share/man/man1/velox.1.gz usr/share/doc/velox/README.md usr/share/doc/velox/copyright \
    usr/share/doc/velox/changelog.gz; do
  [ -s "$root/$file" ] || fail "the package has no $file"
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/velox.desktop" || fail "the desktop entry is not valid"
fi
[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/48x48/apps/velox.png")" = 48x48 ] ||
  fail "the 48x48 icon is not 48x48"
if command -v lintian >/dev/null 2>&1; then
  # What lintian says is shown; an error fails the test.
  lintian --tag-display-limit 0 "$deb" >"$E2E_TMP/lintian.log" 2>&1 || true
  cat "$E2E_TMP/lintian.log"
  ! grep -q '^E:' "$E2E_TMP/lintian.log" || fail "lintian reports errors"
fi

export HOME="$E2E_TMP/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME" "$E2E_TMP/work"
printf 'ABCDEFGHIJKLMNOP' >"$E2E_TMP/work/data.bin"
printf 'abcdefghijklmnop' >"$HOME/home.bin"
start_xvfb
APP_DIR="$E2E_TMP/work"
start_app "$root/usr/bin/velox" data.bin
find_window
wait_for_desktop_pixel 400 120 255,255,255
send_keys 5 a F2
written() { [ "$(head -c 1 "$E2E_TMP/work/data.bin")" = Z ]; }
poll written || fail "F2 did not write 5A over the first byte: $(head -c 4 "$E2E_TMP/work/data.bin" | od -An -tx1)"
[ "$(tail -c +2 "$E2E_TMP/work/data.bin")" = BCDEFGHIJKLMNOP ] || fail "the rest of the file changed"
screenshot "$OUT_DIR/deb_package.png"
send_keys alt+F4
wait_for_exit
[ "$APP_STATUS" -eq 0 ] || fail "velox ended with $APP_STATUS"
[ -s "$HOME/.config/velox/VELOX.INI" ] || fail "no settings in $HOME/.config/velox"
[ ! -e "$E2E_TMP/work/VELOX.INI" ] || fail "the settings went to the working directory"
grep -q "$E2E_TMP/work/data.bin" "$HOME/.config/velox/VELOX.INI" || fail "the loaded file is not among the recent files"

# Again without a file: F3 shows the home folder, so the bare name typed there is the home's file.
start_app "$root/usr/bin/velox"
find_window
wait_for_desktop_pixel 400 120 255,255,255
send_keys F3
wait_for_desktop_pixel 790 584 0,0,128
type_text home.bin
send_keys Return
wait_for_desktop_pixel 790 584 74,112,144
send_keys 4 1 F2
poll_home() { [ "$(head -c 1 "$HOME/home.bin")" = A ]; }
poll poll_home || fail "the file dialog did not open in the home folder: $(head -c 4 "$HOME/home.bin" | od -An -tx1)"
send_keys alt+F4
wait_for_exit
[ ! -e "$E2E_TMP/work/VELOX.INI" ] || fail "the second run put its settings in the working directory"
grep -q "$HOME/home.bin" "$HOME/.config/velox/VELOX.INI" || fail "the second run did not keep its settings"
note "passed"
