#!/usr/bin/env bash
# Makes the Debian package wingmere2_VERSION_ARCH.deb from a built tree and
# prints its path. The tree is installed under /usr into a staging folder
# and laid out as Debian lays out a game: the program in /usr/games,
# stripped; the manual page and the changelog compressed; the licences in
# /usr/share/doc/wingmere2; lintian's overrides from data/lintian-overrides.
# The dependencies are read from the program by dpkg-shlibdeps.
#
#   bash scripts/make-deb.sh BUILD_DIR OUT_DIR
#
# The same tree gives the same bytes on every run and machine: every file
# gets the time SOURCE_DATE_EPOCH (default: the date of the changelog's
# newest entry, as Debian's own package builds take it), owner root and a mode of 0644 or 0755, and the compressor runs
# on one thread.
set -euo pipefail
usage="usage: make-deb.sh BUILD_DIR OUT_DIR"
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?$usage}" && pwd)
mkdir -p "${2:?$usage}"
out=$(cd "$2" && pwd)
cache=$build/CMakeCache.txt
[ -f "$cache" ] || { echo "$build is not a configured build" >&2; exit 2; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cache")
arch=$(dpkg --print-architecture)
deb=$out/wingmere2_${version}_$arch.deb

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
root=$T/debian/wingmere2
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
doc=$root/usr/share/doc/wingmere2

# A release records itself in the changelog before it is packaged.
logged=$(dpkg-parsechangelog -l "$doc/changelog" -S Version)
[ "$logged" = "$version" ] || {
  echo "data/changelog's newest entry is $logged, the project is $version" >&2
  exit 1
}
: "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l "$doc/changelog" -S Timestamp)}"
export SOURCE_DATE_EPOCH

mkdir "$root/usr/games"
mv "$root/usr/bin/wingmere2" "$root/usr/games/"
rmdir "$root/usr/bin"
# As Debian's own packages strip: symbols, the compiler's .comment and .note.
strip --remove-section=.comment --remove-section=.note --strip-unneeded \
  "$root/usr/games/wingmere2"
gzip -9n "$doc/changelog" "$root"/usr/share/man/man6/*.6
# lintian's notes on the program that are not faults, each with its reason.
install -D -m 0644 "$here/../data/lintian-overrides" \
  "$root/usr/share/lintian/overrides/wingmere2"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/games/wingmere2"

# Installed-Size as dpkg counts it: KiB per file, rounded up, one per folder.
size=$(find "$root/usr" \( -type f -printf '%s\n' \) -o -printf '1024\n' |
  awk '{k += int(($1 + 1023) / 1024)} END {print k}')
mkdir -p "$T/debian" "$root/DEBIAN"
printf 'Source: wingmere2\n\nPackage: wingmere2\nArchitecture: any\n' \
  >"$T/debian/control"
depends=$(cd "$T" && dpkg-shlibdeps -O \
  -edebian/wingmere2/usr/games/wingmere2 | sed -n 's/^shlibs:Depends=//p')

cat >"$root/DEBIAN/control" <<EOF
Package: wingmere2
Version: $version
Architecture: $arch
Maintainer: Wingmere-2 developers <spiel@wingmere.example>
Installed-Size: $size
Depends: $depends
Section: games
Priority: optional
Homepage: https://wingmere.example/
Description: butterfly catching game with German texts
 A net follows the mouse over a garden with a shed window in its middle.
 Catch one butterfly of each of the ten wanted species, but strike neither
 the glass nor a species nobody asked for, and do not move too fast, or the
 swarm flees.
EOF
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) \
  >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$deb" \
  >/dev/null
echo "$deb"
