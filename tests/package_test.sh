#!/usr/bin/env bash
# The Debian package: cpack builds wingmere2_<version>_<arch>.deb from a
# built tree; its dependencies, computed from the program, name SDL2,
# libpng and libvorbisfile; it holds the program and every file the menu
# entry and the metadata name, at the places they name.
# Usage: bash package_test.sh BUILD_DIR VERSION
set -euo pipefail
BUILD=$(readlink -f "$1")
VERSION=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps missing (dpkg-dev)"
cpack -G DEB -B "$T" --config "$BUILD/CPackConfig.cmake" >"$T/cpack.log" 2>&1 ||
  { cat "$T/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
DEB=$T/wingmere2_${VERSION}_${arch}.deb
[ -f "$DEB" ] || fail "no $(basename "$DEB"); made: $(ls "$T"/*.deb)"

info=$(dpkg-deb --field "$DEB" Package Version Architecture Section Depends)
echo "$info"
depends=$(dpkg-deb --field "$DEB" Depends)
for lib in 'libsdl2-2\.0-0' 'libpng16-16' 'libvorbisfile3'; do
  grep -qE "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib"
done
[ "$(dpkg-deb --field "$DEB" Section)" = games ] || fail "section is not games"

# Paths in the package, without the leading "./".
dpkg-deb --contents "$DEB" | awk '{print $6}' | sed 's|^\./||' >"$T/files"
has() { grep -qxF "$1" "$T/files" || fail "the package lacks $1"; }
desktop=usr/share/applications/de.wingmere.Wingmere2.desktop
has usr/bin/wingmere2
has "$desktop"
has usr/share/metainfo/de.wingmere.Wingmere2.metainfo.xml
has usr/share/man/man6/wingmere2.6
has usr/share/wingmere2/img/Bckg.png
has usr/share/wingmere2/snd/Music.ogg
for s in 16 24 32 48 64 128 256; do
  has "usr/share/icons/hicolor/${s}x$s/apps/de.wingmere.Wingmere2.png"
done
has usr/share/icons/hicolor/scalable/apps/de.wingmere.Wingmere2.svg

# What the menu entry names is what the package holds: the program on the
# PATH and an icon of that name in the theme.
dpkg-deb -x "$DEB" "$T/root"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$T/root/$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$T/root/$desktop")
[ -x "$T/root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in usr/bin"
has "usr/share/icons/hicolor/48x48/apps/$icon_name.png"
"$T/root/usr/bin/wingmere2" --version | grep -qxF "Wingmere-2 $VERSION" ||
  fail "the packaged program does not say version $VERSION"
echo "PASS package"
