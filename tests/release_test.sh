#!/usr/bin/env bash
# The release is reproducible from its own source: the source archive of a
# release made before (DIST, made by `bash release.sh`), unpacked in another
# folder without git and released again later, gives the same bytes in every
# file. Then the web archive of that release is unpacked, served and played
# by the browser tests' smoke check.
# Usage: bash tests/release_test.sh DIST
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dist=$(cd "${1:?usage: release_test.sh DIST}" && pwd)
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ -f "$dist/SHA256SUMS" ] || fail "no SHA256SUMS in $dist: run release.sh first"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "$dist does not match its SHA256SUMS"

T=$(mktemp -d /var/tmp/wingmere2-release.XXXXXX)
trap 'rm -rf "$T"' EXIT
tarball=$(find "$dist" -maxdepth 1 -name 'wingmere2-[0-9]*.tar.gz' | head -1)
[ -n "$tarball" ] || fail "no source archive in $dist"
mkdir "$T/again"
tar -x -C "$T/again" -f "$tarball"
again=$(find "$T/again" -mindepth 1 -maxdepth 1 -type d)
[ -f "$again/release.sh" ] || fail "the source archive holds no release.sh"
[ ! -e "$again/.git" ] || fail "the source archive holds git's data"
(cd "$again" && ! git rev-parse --git-dir >/dev/null 2>&1) ||
  fail "the unpacked source lies inside a git checkout"
bash "$again/release.sh" --out "$T/dist" >"$T/release.log" 2>&1 ||
  { tail -40 "$T/release.log" >&2; fail "release.sh from the source archive failed"; }

echo "first:";  cat "$dist/SHA256SUMS"
echo "second:"; cat "$T/dist/SHA256SUMS"
same=1
while read -r _ f; do
  cmp -s "$dist/$f" "$T/dist/$f" || { echo "differs: $f" >&2; same=0; }
done <"$dist/SHA256SUMS"
cmp -s "$dist/SHA256SUMS" "$T/dist/SHA256SUMS" || same=0
[ $same = 1 ] || fail "the release rebuilt from its source archive differs"
echo "PASS the release rebuilt from its source archive is byte for byte the same"

# The hostable page as a player's server gets it: unpacked from the zip.
zip=$(find "$dist" -maxdepth 1 -name 'wingmere2-web-*.zip' | head -1)
mkdir "$T/host"
(cd "$T/host" && unzip -q "$zip")
site=$(find "$T/host" -mindepth 1 -maxdepth 1 -type d)
bash "$repo/scripts/deps.sh" --web-test
WINGMERE_WEB_SMOKE=1 bash "$repo/tests/web/run.sh" "$site" "$T/browser"
echo "PASS the release's web page plays"
