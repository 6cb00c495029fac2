#!/usr/bin/env bash
# The release is reproducible: release.sh run again on the same commit, in
# a fresh clone at another path and later, gives the same bytes in every
# file as a release made before (DIST, made by `bash release.sh`). Then the
# web archive of that release is unpacked, served and played by the
# browser tests' smoke check.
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
git clone -q "$repo" "$T/again"
[ "$(git -C "$T/again" rev-parse HEAD)" = "$(git -C "$repo" rev-parse HEAD)" ] ||
  fail "the clone is not at the checkout's commit"
bash "$T/again/release.sh" --out "$T/dist" >"$T/release.log" 2>&1 ||
  { tail -40 "$T/release.log" >&2; fail "the second release.sh failed"; }

echo "first:";  cat "$dist/SHA256SUMS"
echo "second:"; cat "$T/dist/SHA256SUMS"
same=1
while read -r _ f; do
  cmp -s "$dist/$f" "$T/dist/$f" || { echo "differs: $f" >&2; same=0; }
done <"$dist/SHA256SUMS"
cmp -s "$dist/SHA256SUMS" "$T/dist/SHA256SUMS" || same=0
[ $same = 1 ] || fail "two releases of one commit differ"
echo "PASS the two releases are byte for byte the same"

# The hostable page as a player's server gets it: unpacked from the zip.
zip=$(find "$dist" -maxdepth 1 -name 'wingmere2-web-*.zip' | head -1)
mkdir "$T/host"
(cd "$T/host" && unzip -q "$zip")
site=$(find "$T/host" -mindepth 1 -maxdepth 1 -type d)
bash "$repo/scripts/deps.sh" --web-test
WINGMERE_WEB_SMOKE=1 bash "$repo/tests/web/run.sh" "$site" "$T/browser"
echo "PASS the release's web page plays"
