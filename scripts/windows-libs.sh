#!/usr/bin/env bash
# Builds the game's libraries for 64-bit Windows from Debian 12's own source
# packages, with Debian's MinGW-w64 cross compiler, as static libraries:
#   bash scripts/windows-libs.sh BUILD_DIR
# They land in BUILD_DIR/prefix (lib/, include/, lib/pkgconfig/), beside
# BUILD_DIR/prefix/debian-sources.txt, which names each library's source
# package, its Debian version (patch level included), the suite it came from
# and its .dsc's SHA-256. A library already built at the Debian version
# offered (with the same compiler, the same libraries beneath it and the same
# options) is not built again.
#
# The sources come through a source list of the script's own: the machine's
# apt sources stay as they are. bookworm-security is listed beside bookworm,
# so its newer version of a package wins. apt checks the signed indexes and
# the .dsc's checksum against them; dpkg-source checks the .dsc's signature
# (debian-keyring) and the tarballs' checksums against the .dsc.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh" --windows
mkdir -p "$1"
out=$(cd "$1" && pwd)
prefix=$out/prefix
apt_dir=$out/apt
work=$out/work
stamps=$prefix/stamps
jobs=4
toolchain=$top/cmake/mingw-w64-x86_64.cmake
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources" "$stamps" "$work"

# Built in this order: libpng needs zlib, libvorbis needs libogg.
libs=(zlib libpng1.6 libogg libvorbis libsdl2)
declare -A needs=([libpng1.6]=zlib [libvorbis]=libogg)

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
# Empty cache names: apt keeps its caches in memory rather than writing the
# machine's /var/cache/apt.
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list"
          -o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$apt_dir/lists"
          -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
# Run by root, apt's download user cannot write into the build tree, so apt
# fetches as root anyway and warns once a file: say so here instead.
[ "$(id -u)" -ne 0 ] || apt_opts+=(-o APT::Sandbox::User=root)
apt-get -qq "${apt_opts[@]}" update

# The compiler and the toolchain file are part of every library's cache key.
compiler=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)
compiler+=" $(sha256sum "$toolchain" | cut -c1-16)"
# The build folder's name stays out of the objects (SDL's asserts name their
# files), so another BUILD_DIR gives the same bytes. The warnings silenced
# are about the old CMake versions the sources ask for, not ours to change.
common=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain"
        -DWINGMERE_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/="
        -Wno-dev -Wno-deprecated)
# pkg-config sees only the prefix's .pc files, never the host's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=

# Each library's own options: static only, no tests, programs or documents.
options() {
  case $1 in
  zlib) echo "-DSKIP_INSTALL_ALL=ON" ;;
  libpng1.6) echo "-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF" \
                  "-DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR=$prefix/include" \
                  "-DZLIB_LIBRARY=$prefix/lib/libz.a" ;;
  libogg) echo "-DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF" ;;
  libvorbis) echo "-DBUILD_SHARED_LIBS=OFF" ;;
  libsdl2) echo "-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF" ;;
  esac
}

# zlib's install takes its DLL along, which a search for -lz would prefer:
# build only the static library and install it as libz.a by hand.
install_zlib() {
  local src=$1 build=$2
  cmake --build "$build" -j"$jobs" --target zlibstatic
  mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
  cp "$build/libzlibstatic.a" "$prefix/lib/libz.a"
  cp "$src/zlib.h" "$build/zconf.h" "$prefix/include/"
  cp "$build/zlib.pc" "$prefix/lib/pkgconfig/"
}

# The .dsc apt offers for a source package (the newest of both suites):
# "URI FILE SIZE SHA256:HASH". Asked in an empty folder: apt leaves out
# the files it finds already fetched.
offered() {
  mkdir -p "$apt_dir/empty"
  (cd "$apt_dir/empty" &&
    apt-get -qq "${apt_opts[@]}" source --download-only --print-uris "$1") |
    tr -d "'" | awk '$2 ~ /\.dsc$/'
}

# Builds one library unless its stamp says it is built as asked.
build_lib() {
  local lib=$1 uri dsc hash suite key dep
  read -r uri dsc _ hash < <(offered "$lib") || true
  [ -n "$dsc" ] || { echo "no source package $lib" >&2; return 1; }
  hash=${hash#SHA256:}
  suite=bookworm
  [[ $uri == */debian-security/* ]] && suite=bookworm-security
  key="$dsc compiler=$compiler options=$(echo "${common[*]} $(options "$lib")" |
    sha256sum | cut -c1-16)"
  for dep in ${needs[$lib]:-}; do key+=" $(head -1 "$stamps/$dep")"; done
  if [ -f "$stamps/$lib" ] && [ "$(head -1 "$stamps/$lib")" = "$key" ]; then
    echo "$lib: built already ($dsc)"
    return
  fi
  echo "$lib: building $dsc from $suite"
  local start=$SECONDS
  rm -f "$stamps/$lib"
  (cd "$apt_dir/sources" &&
    apt-get -qq "${apt_opts[@]}" source --download-only "$lib")
  local src=$work/$lib-src build=$work/$lib-build version
  rm -rf "$src" "$build"
  dpkg-source --require-valid-signature --require-strong-checksums --no-copy \
    -x "$apt_dir/sources/$dsc" "$src" >/dev/null
  version=$(sed -n 's/^Version: //p' "$apt_dir/sources/$dsc")
  # shellcheck disable=SC2046 # the options are words on purpose
  cmake -S "$src" -B "$build" "${common[@]}" $(options "$lib") >/dev/null
  if [ "$lib" = zlib ]; then
    install_zlib "$src" "$build" >/dev/null
  else
    cmake --build "$build" -j"$jobs" >/dev/null
    cmake --install "$build" >/dev/null
  fi
  rm -rf "$src" "$build"
  echo "$lib: built in $((SECONDS - start)) s"
  printf '%s\n%s\t%s\t%s\t%s\n' "$key" "$lib" "$version" "$suite" "$hash" \
    >"$stamps/$lib"
}

for lib in "${libs[@]}"; do build_lib "$lib"; done

manifest=$prefix/debian-sources.txt
{
  printf '# source package\tDebian version\tsuite\t.dsc SHA-256\n'
  for lib in "${libs[@]}"; do sed -n 2p "$stamps/$lib"; done
} >"$manifest"
echo "Windows libraries in $prefix ($(du -sh "$prefix" | cut -f1)):"
cat "$manifest"
