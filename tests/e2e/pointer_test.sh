#!/usr/bin/env bash
# The system pointer after the help screen: a drag leaves the window with
# the button held, a key typed out there opens the help screen, and leaving
# it puts the pointer back where the net was, outside the window, not on
# the window's edge.
# Usage: bash pointer_test.sh PATH_TO_wingmere2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

# Where the pointer is on the screen, as "x y".
pointer() { xdotool getmouselocation | sed 's/x:\([0-9-]*\) y:\([0-9-]*\).*/\1 \2/'; }

start_game
find_window
poll_shots help 30 is_help || fail "no help screen"
type_key a
poll_shots scene 15 not_help || fail "the help screen stayed after a key"

read -r wx wy < <(xwininfo -id "$WID" | awk '/Absolute upper-left X:/ {x = $4}
  /Absolute upper-left Y:/ {y = $4} END {print x, y}')
# Out there: 100 pixels right of the window, level with the meadow.
out_x=$((wx + 863 + 100)) out_y=$((wy + 500))
((out_x < 1280)) || fail "the window lies too far right to drag out of it ($wx)"

# The drag starts on the panel, where a stroke catches nothing.
note "a drag out of the window, a key typed out there"
xdotool mousemove --window "$WID" 840 500 mousedown 1
xdotool mousemove "$out_x" "$out_y"
[ "$(pointer)" = "$out_x $out_y" ] || fail "the drag did not leave the window"
type_key h
poll_shots help-again 15 is_help || fail "no help screen after a key in the drag"

note "let go and moved on the help screen, then a key leaves it"
xdotool mouseup 1 mousemove --window "$WID" 500 100
type_key q
end=$((SECONDS + $(cap 2)))
until [ "$(pointer)" = "$out_x $out_y" ] || ((SECONDS >= end)); do sleep 0.1; done
[ "$(pointer)" = "$out_x $out_y" ] ||
  fail "the pointer is at $(pointer), not back at $out_x $out_y where the net was"
poll_shots scene-again 15 not_help || fail "the help screen stayed after a key"

end_with_escape "pointer"
