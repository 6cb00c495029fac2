#!/usr/bin/env bash
# Makes the release in dist/:
#   wingmere2_VERSION_ARCH.deb      the Debian package (lintian-clean)
#   wingmere2-web-VERSION.zip       the web page, ready to host
#   wingmere2-VERSION.tar.gz        the source
#   SHA256SUMS                      the checksums of the three
# In a git checkout the release is made of its last commit (uncommitted
# changes are left out); in a folder without git, such as the unpacked
# source archive, of the folder's files (its build folders and dist/ left
# out). Every byte depends on those files alone: every time stamp is the
# date of data/changelog's newest entry, archives are sorted and their
# owners and modes fixed, and build paths are mapped away. So two runs give
# the same files, and so does the release's own source archive, unpacked
# anywhere and released again.
# Usage: bash release.sh [--out DIR]   (default: dist)
set -euo pipefail
cd "$(dirname "$0")"
out=dist
while [ $# -gt 0 ]; do
  case $1 in
  --out) out=${2:?--out needs a folder}; shift ;;
  *) echo "usage: bash release.sh [--out DIR]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/deps.sh --release
export NODE_PATH=/usr/share/nodejs
export TZ=UTC LC_ALL=C.UTF-8
umask 022

repo=$PWD
work=$repo/build-dist
rm -rf "$work"
mkdir -p "$work/copy" "$out"
out=$(cd "$out" && pwd)
if [ -e .git ]; then
  # The commit is read once: a commit made meanwhile must not mix in.
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "note: uncommitted changes are not part of the release" >&2
  git archive "$(git rev-parse HEAD)" | tar -x -C "$work/copy"
else
  # What a build or a release leaves in the folder is not source.
  tar -c --exclude='./build*' --exclude=./dist --exclude=./out \
    --exclude=node_modules --exclude='*.o' --exclude=compile_commands.json . |
    tar -x -C "$work/copy"
fi
version=$(sed -n 's/^project(Wingmere2 VERSION \([0-9.]*\).*/\1/p' \
  "$work/copy/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in CMakeLists.txt's project()" >&2; exit 1; }
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$work/copy/data/changelog" -S Timestamp)

# The source archive, made from the copy before anything is built in it: a
# plain tar of the files, so that it is the same from git or from itself.
src=$work/wingmere2-$version
mv "$work/copy" "$src"
tar -c -C "$work" --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
  --owner=0 --group=0 --numeric-owner --mode='u+w,go-w,a+rX' \
  "wingmere2-$version" | gzip -9n >"$work/wingmere2-$version.tar.gz"
cd "$src"

# The desktop program, with Debian's hardening flags; dpkg-buildflags maps
# the source folder (the current one) to "." in what the compiler writes.
# No debug information: the package strips it anyway, and the linker's
# build ID would hash it, so a security update of a system header that
# only moves its lines would change the program's bytes.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
CXXFLAGS=$cflags CFLAGS=$cflags LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DWINGMERE_TESTS=OFF \
  >/dev/null
cmake --build build-deb -j"$(nproc)"
deb=$(bash scripts/make-deb.sh build-deb "$work")

# lintian: no error, no warning, and none of Debian's hardening missing.
lintian -I --fail-on error,warning --tag-display-limit 0 "$deb" |
  tee "$work/lintian.txt"
if grep -E 'hardening-no-|unstripped|unneeded-section' "$work/lintian.txt"; then
  echo "the release build lacks hardening or stripping" >&2
  exit 1
fi

# The page, its build paths mapped away too.
map="-ffile-prefix-map=$src=."
CXXFLAGS=$map CFLAGS=$map bash web.sh --no-serve
web=wingmere2-web-$version
mkdir "$work/web"
cp -r build-web/site "$work/web/$web"
# The zip keeps local times: with TZ=UTC they are the commit's on every
# machine. -X leaves out owners and extra time fields.
(cd "$work/web" &&
  find "$web" -type d -exec chmod 0755 {} + &&
  find "$web" -type f -exec chmod 0644 {} + &&
  find "$web" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} + &&
  find "$web" -type f | sort | zip -q -X -D "$work/$web.zip" -@)

files=("$(basename "$deb")" "$web.zip" "wingmere2-$version.tar.gz")
for f in "${files[@]}"; do
  rm -f "$out/$f"
  cp "$work/$f" "$out/$f"
done
(cd "$out" && sha256sum "${files[@]}" >SHA256SUMS && cat SHA256SUMS)
echo "Release $version in $out"
