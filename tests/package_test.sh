#!/usr/bin/env bash
# The Debian package, made from a built tree as the release makes it: its
# dependencies, computed from the program, name SDL2, libpng and
# libvorbisfile; it holds the program in Debian's games folder and every
# file the menu entry and the metadata name, at the places they name; and
# Debian's package checker, lintian, finds neither an error nor a warning.
# Usage: bash package_test.sh BUILD_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
BUILD=$(readlink -f "$1")
VERSION=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in dpkg-shlibdeps lintian; do
  command -v $tool >/dev/null || fail "$tool missing (scripts/deps.sh --test)"
done
DEB=$(bash "$here/../scripts/make-deb.sh" "$BUILD" "$T") || fail "make-deb.sh failed"
[ "$(basename "$DEB")" = "wingmere2_${VERSION}_$(dpkg --print-architecture).deb" ] ||
  fail "made $(basename "$DEB")"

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
has usr/games/wingmere2
has "$desktop"
has usr/share/metainfo/de.wingmere.Wingmere2.metainfo.xml
has usr/share/man/man6/wingmere2.6.gz
has usr/share/doc/wingmere2/copyright
has usr/share/doc/wingmere2/changelog.gz
has usr/share/lintian/overrides/wingmere2
has usr/share/wingmere2/img/Bckg.png
has usr/share/wingmere2/snd/Music.ogg
for s in 16 24 32 48 64 128 256; do
  has "usr/share/icons/hicolor/${s}x$s/apps/de.wingmere.Wingmere2.png"
done
has usr/share/icons/hicolor/scalable/apps/de.wingmere.Wingmere2.svg

# What the menu entry names is what the package holds: the program, by the
# name a player's PATH finds in /usr/games, and an icon of that name.
dpkg-deb -x "$DEB" "$T/root"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$T/root/$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$T/root/$desktop")
[ -x "$T/root/usr/games/$exec_name" ] || fail "Exec=$exec_name is not in usr/games"
has "usr/share/icons/hicolor/48x48/apps/$icon_name.png"
"$T/root/usr/games/wingmere2" --version | grep -qxF "Wingmere-2 $VERSION" ||
  fail "the packaged program does not say version $VERSION"

# lintian fails on any error or warning; its notes (I:) are shown but not
# judged here: a test build lacks the release's hardening flags.
lintian -I --fail-on error,warning --tag-display-limit 0 "$DEB" ||
  fail "lintian reports errors or warnings (or could not run)"
echo "PASS package"
