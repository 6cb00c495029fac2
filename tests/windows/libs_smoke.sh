#!/usr/bin/env bash
# Shows that the Windows libraries work: builds libs_smoke.cpp beside this
# file against them (scripts/windows-libs.sh, cached in BUILD_DIR), checks
# that the program imports only Windows' own DLLs, and runs it under Wine in
# a private X server with a Wine prefix of its own:
#   bash tests/windows/libs_smoke.sh BUILD_DIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
bash "$top/scripts/deps.sh" --windows-test
bash "$top/scripts/windows-libs.sh" "$1" >/dev/null
out=$(cd "$1" && pwd)
prefix=$out/prefix
exe=$out/libs_smoke.exe
mingw=x86_64-w64-mingw32

# SDL's system libraries as its pkg-config file lists them, less its WinMain
# glue: the program has a plain main, a console program whose output reaches
# the terminal.
sdl_libs=$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --static \
  --libs-only-l sdl2 | tr ' ' '\n' | grep -vx -e -lmingw32 -e -lSDL2main -e '')
# shellcheck disable=SC2086 # one library a word
"$mingw-g++-posix" -std=c++20 -O2 -Wall -Wextra -Werror \
  -I"$prefix/include" -I"$prefix/include/SDL2" "$here/libs_smoke.cpp" \
  -o "$exe" -static -L"$prefix/lib" -lpng16 -lz -lvorbis -logg $sdl_libs \
  -Wl,--no-insert-timestamp

# A DLL of ours (the C++ runtime, a library) would have to ship beside it.
imports=$("$mingw-objdump" -p "$exe" | awk '/DLL Name:/ {print $3}')
ours=$(grep -iE '^(lib[^ ]*|sdl2|zlib1)\.dll$' <<<"$imports" | tr '\n' ' ' ||
  true)
if [ -n "$ours" ]; then
  echo "FAIL: libs_smoke.exe needs DLLs that are not Windows' own: $ours" >&2
  exit 1
fi
echo "libs_smoke.exe ($(stat -c %s "$exe") bytes) imports only" \
  "$(tr '\n' ' ' <<<"$imports")"

tmp=$(mktemp -d)
# A private HOME: a Wine prefix links its Desktop and Documents into it.
export HOME=$tmp/home WINEPREFIX=$tmp/wine WINEDEBUG=-all
# No Mono or Gecko prompts, no menu entries written outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$HOME"
# shellcheck disable=SC2016 # the inner shell expands them
xvfb-run -a -s "-screen 0 640x480x24" bash -c \
  'wineboot -i && wineserver -w && wine "$1"; rc=$?; wineserver -w; exit $rc' \
  _ "$exe"
echo "libs_smoke: passed under Wine"
