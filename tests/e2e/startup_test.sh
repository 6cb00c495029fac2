#!/usr/bin/env bash
# Start and end of the real program: the window, shown once, the help
# screen, the scene after a key with the net at the pointer, Escape held
# ends it with 0, so does one SIGTERM on the help screen; and without a
# display it says so in one line and exits with 1.
# Usage: bash startup_test.sh PATH_TO_wingmere2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

note "no display: one line on stderr, exit code 1"
# A desktop session has a runtime folder; without one the Wayland client
# library complains on its own line.
mkdir -m 700 "$T/xdg"
rc=0
(cd "$T" && timeout "$(cap 30)" env -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY \
  XDG_RUNTIME_DIR="$T/xdg" "$GAME" </dev/null >"$T/nodisplay.out" \
  2>"$T/nodisplay.err") || rc=$?
[ "$rc" = 1 ] || fail "without a display the exit code was $rc, not 1"
lines=$(wc -l <"$T/nodisplay.err")
[ "$lines" = 1 ] || {
  cat "$T/nodisplay.err" >&2
  fail "without a display stderr had $lines lines, not 1"
}
note "said: $(cat "$T/nodisplay.err")"

note "one window, shown once"
# What a window manager sees: every top-level window made and shown. xev
# listens once it reports a mark set on the root window.
stdbuf -oL xev -root -event substructure -event property >"$T/xev" 2>&1 &
XEV_PID=$!
trap 'kill "$XEV_PID" 2>/dev/null || true; e2e_cleanup' EXIT
until grep -q _E2E_MARK "$T/xev"; do
  kill -0 "$XEV_PID" 2>/dev/null || fail "xev did not start: $(cat "$T/xev")"
  xprop -root -f _E2E_MARK 8s -set _E2E_MARK 1
  sleep 0.1
done
start_game
find_window
poll_shots help 30 is_help || fail "no help screen (clear colour and text)"
made=$(grep -c '^CreateNotify' "$T/xev") || true
shown=$(grep -c '^MapNotify' "$T/xev") || true
((made <= 2 && shown == 1)) ||
  fail "$made windows made and $shown shown while starting, not one shown"
note "$made made, $shown shown"
geom=$(xwininfo -id "$WID")
grep -q 'Width: 863$' <<<"$geom" && grep -q 'Height: 600$' <<<"$geom" ||
  fail "client area is not 863 x 600: $(grep -E 'Width|Height' <<<"$geom")"

HELP=$LAST

note "a key leaves it for the scene"
type_key a
poll_shots scene 15 not_help || fail "the help screen stayed after a key"
SCENE=$LAST
f=$(diff_frac "$HELP" "$SCENE" 800x600+0+0)
awk -v f="$f" 'BEGIN {exit !(f > 0.3)}' ||
  fail "the scene hardly differs from the help screen ($f)"

# The net follows the pointer: a box around a point shows something drawn
# over the scene while the pointer is there, and the plain scene again once
# the pointer has moved on. A butterfly passing by may spoil one round.
note "the net at the pointer"
net_seen() {
  local a=$1 b=$2 round
  local x=$((${a% *} - 20)) y=$((${a#* } - 20))
  near() {
    awk -v f="$(diff_frac "$SCENE" "$1" "40x40+$x+$y")" 'BEGIN {exit !(f > 0.05)}'
  }
  plain() {
    awk -v f="$(diff_frac "$SCENE" "$1" "40x40+$x+$y")" 'BEGIN {exit !(f < 0.01)}'
  }
  for round in $(seq 1 10); do
    xdotool mousemove --window "$WID" "${a% *}" "${a#* }"
    poll_shots "net-on-$round" 5 near || continue
    xdotool mousemove --window "$WID" "${b% *}" "${b#* }"
    poll_shots "net-off-$round" 5 plain && return 0
  done
  return 1
}
net_seen "200 300" "600 300" || fail "no net seen at (200, 300)"
net_seen "600 300" "200 300" || fail "no net seen at (600, 300)"

end_with_escape "startup"

note "one SIGTERM on the help screen ends the game with 0"
start_game
find_window
poll_shots term-help 30 is_help || fail "no help screen"
kill -TERM "$GPID"
wait_exit 30
[ "$RC" = 0 ] || fail "after SIGTERM on the help screen: $RC"
xwininfo -id "$WID" >/dev/null 2>&1 && fail "the window outlived the game"
echo "PASS startup after SIGTERM"
