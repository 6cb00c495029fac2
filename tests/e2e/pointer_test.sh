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

# The drag starts on the panel, where a stroke catches nothing and no
# butterfly rests, so the net's patch there is the panel or the net.
drag_x=790 drag_y=400
# The net's picture is centred on the pointer: its hoop covers the patch.
NET_PIC=$(dirname "$GAME")/$(asset Net)
net_w=$(identify -format %w "$NET_PIC") net_h=$(identify -format %h "$NET_PIC")
net_x=$((drag_x - net_w / 2)) net_y=$((drag_y - net_h / 2))
patch="40x40+$((drag_x - 20))+$((drag_y - 20))"

# The panel's patch as it looks with the net elsewhere: two shots in a row
# that agree there (nothing passing over it).
PREV=$LAST
panel_still() {
  local prev=$PREV
  PREV=$1
  awk -v f="$(diff_frac "$prev" "$1" "$patch")" 'BEGIN {exit !(f < 0.01)}'
}
poll_shots panel 15 panel_still || fail "the panel never stood still"
PLAIN=$LAST
# And as it must look with the net at the drag's start.
"$IM" "$T/$PLAIN.ppm" "$NET_PIC" -geometry "+$net_x+$net_y" -composite \
  "$T/net-there.ppm"
awk -v f="$(diff_frac "$PLAIN" net-there "$patch")" 'BEGIN {exit !(f > 0.2)}' ||
  fail "the net would hardly show in the patch $patch"
net_there() { awk -v f="$(diff_frac net-there "$1" "$patch")" 'BEGIN {exit !(f < 0.02)}'; }
net_gone() { awk -v f="$(diff_frac "$PLAIN" "$1" "$patch")" 'BEGIN {exit !(f < 0.02)}'; }

# The game puts the pointer back where it last drew the net, so the key
# below is typed only once a frame shows that the game saw the pointer out
# there: the net at the drag's start, then a later frame without it.
note "a drag out of the window, a key typed out there"
xdotool mousemove --window "$WID" "$drag_x" "$drag_y" mousedown 1
poll_shots drag 15 net_there || fail "no frame with the net at the drag's start"
xdotool mousemove "$out_x" "$out_y"
[ "$(pointer)" = "$out_x $out_y" ] || fail "the drag did not leave the window"
poll_shots out 15 net_gone || fail "no frame with the net out of the window"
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
