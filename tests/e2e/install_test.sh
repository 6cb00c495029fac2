#!/usr/bin/env bash
# The installed game: cmake --install into a scratch prefix, then the
# program started by its installed path from an unrelated folder finds its
# pictures in ../share/wingmere2, shows the help screen and sets its window
# icon; --help, --version and a bad option need no display.
# Usage: bash install_test.sh PATH_TO_wingmere2 (in its build folder)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

BUILD=$(dirname "$GAME")
PREFIX=$T/prefix
note "cmake --install into a scratch prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >"$T/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$T/install.log")"
[ -x "$PREFIX/bin/wingmere2" ] || fail "no $PREFIX/bin/wingmere2"
[ -f "$PREFIX/share/wingmere2/$(asset Background)" ] ||
  fail "no pictures installed"
[ ! -e "$PREFIX/bin/img" ] || fail "pictures installed beside the program"

note "--version, --help and a bad option, with no display"
nodisp() { env -u DISPLAY -u WAYLAND_DISPLAY "$PREFIX/bin/wingmere2" "$@"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
out=$(nodisp --version) || fail "--version exited with $?"
[ "$out" = "Wingmere-2 $version" ] || fail "--version said '$out'"
rc=0
nodisp --help >"$T/help.out" 2>"$T/help.err" || rc=$?
[ "$rc" = 0 ] && [ ! -s "$T/help.err" ] && grep -q -- --fullscreen "$T/help.out" ||
  fail "--help: exit $rc, stdout $(wc -c <"$T/help.out") bytes, stderr $(cat "$T/help.err")"
rc=0
nodisp --no-such-thing >"$T/bad.out" 2>"$T/bad.err" || rc=$?
[ "$rc" = 2 ] || fail "a bad option exited with $rc, not 2"
[ ! -s "$T/bad.out" ] || fail "a bad option printed on stdout"
grep -q -- --no-such-thing "$T/bad.err" && grep -q -- --help "$T/bad.err" ||
  fail "a bad option's message lacks the option or the usage"

note "started from another folder it finds its data and shows help"
GAME=$PREFIX/bin/wingmere2
# start_game runs the game in $T, which holds no img/ or snd/.
start_game
find_window
poll_shots help 30 is_help || fail "no help screen from the installed game"

note "the window carries the game's icon"
xprop -id "$WID" _NET_WM_ICON >"$T/icon.txt" || fail "xprop failed"
grep -qaF 'Icon (64 x 64)' "$T/icon.txt" ||
  fail "no 64 x 64 window icon: $(head -c 100 "$T/icon.txt")"

note "the window's class is the one the menu entry names"
wm_class=$(sed -n 's/^StartupWMClass=//p' \
  "$PREFIX/share/applications/de.wingmere.Wingmere2.desktop")
xprop -id "$WID" WM_CLASS | grep -qF "\"$wm_class\"" ||
  fail "WM_CLASS is $(xprop -id "$WID" WM_CLASS), the entry says $wm_class"

end_with_escape "install"
