#!/usr/bin/env bash
# Installs the game's Debian package on this machine and checks it as a
# player meets it: the menu entry names a program the package holds, its
# icon and data lie where the entry and the game look for them, a player's
# terminal finds the program by name, and started as the menu starts it the
# game opens its window on $DISPLAY.
#
#   bash scripts/check-package.sh DEB
#
# Needs root (apt-get) and an X server on $DISPLAY. The clean-system check
# runs it inside its fresh Debian root; it installs xdotool when missing.
set -euo pipefail
deb=$(readlink -f "${1:?usage: check-package.sh DEB}")
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 2; }
: "${DISPLAY:?check-package.sh needs an X server on DISPLAY}"
export DEBIAN_FRONTEND=noninteractive
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=scripts/wait-window.sh
source "$(dirname "$0")/wait-window.sh"

need=()
command -v xdotool >/dev/null || need+=(xdotool)
command -v xwininfo >/dev/null || need+=(x11-utils)
[ ${#need[@]} -eq 0 ] ||
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
# --reinstall: a package of the same version already installed is replaced,
# so the files checked are this package's.
apt-get install -y -qq --no-install-recommends --reinstall "$deb" >/dev/null

entry=/usr/share/applications/de.wingmere.Wingmere2.desktop
[ -f $entry ] || fail "no menu entry $entry"
exec_line=$(sed -n 's/^Exec=//p' $entry)
icon=$(sed -n 's/^Icon=//p' $entry)
program=${exec_line%% *}

# A player's terminal: a login of a user other than root (root's PATH
# lacks the games folder).
where=$(su -l -s /bin/sh nobody -c 'command -v wingmere2' 2>/dev/null) ||
  fail "wingmere2 is not on a player's PATH"
case $program in
/*) [ "$program" = "$where" ] || fail "Exec=$program but the PATH finds $where" ;;
*) [ "$program" = wingmere2 ] || fail "Exec names $program" ;;
esac
dpkg -L wingmere2 | grep -qxF "$where" || fail "$where is not from the package"
for s in 16x16 48x48 256x256; do
  f=/usr/share/icons/hicolor/$s/apps/$icon.png
  [ -f "$f" ] || fail "no icon $f"
done
for f in /usr/share/wingmere2/img/Bckg.png /usr/share/wingmere2/snd/Music.ogg \
  /usr/share/metainfo/de.wingmere.Wingmere2.metainfo.xml; do
  [ -f $f ] || fail "no $f"
done
man -w wingmere2 >/dev/null 2>&1 || compgen -G "/usr/share/man/man6/wingmere2.6*" \
  >/dev/null || fail "no manual page"
"$where" --version
echo "the menu entry starts $where with icon $icon"

# Started from the root folder as a launcher starts it: the Exec line
# without field codes, no sound device.
cd /
read -ra argv <<<"$exec_line"
PATH=$PATH:/usr/games SDL_AUDIODRIVER=dummy setsid "${argv[@]}" </dev/null &
game=$!
# The game is ended on the way out, whatever happens: asked first, then
# forced, so no process of it outlives the check.
stop_game() {
  kill -- -"$game" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 50; i++)); do
    kill -0 "$game" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 -- -"$game" 2>/dev/null || true
}
trap stop_game EXIT
wait_window 60 "$game"
[ -n "$WID" ] || fail "the installed game opened no window"
echo "the installed game opened its window"
