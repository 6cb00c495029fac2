#!/usr/bin/env bash
# Where the desktop cannot show a message box (an X server with only its
# built-in fonts, which SDL's box cannot use), the game shows its own inside
# the window: a stroke against the glass pane brings up the scolding over the
# frozen scene, Return closes it without reaching the game, play goes on,
# and Escape held still ends the game with 0.
# Usage: bash window_box_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so
#        [PATH_TO_box_reference]]
XVFB_EXTRA="-fp built-ins"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

glass_box_reference de
box_gone() {
  awk -v n="$(box_wrong "$1")" -v g="$GEOM" \
    'BEGIN {split(g, a, /[x+]/); exit !(n > a[1] * a[2] / 4)}'
}

start_game spy
find_window
glass_box_in_window "the box with the three lines"
expect_boxes 1 "expected one box"
grep -q "Wingmere-2" "$T/err" && fail "the message went to stderr"

note "it stays while nothing answers it"
for i in 0 1 2 3 4; do
  shot "still-$i"
  box_shown "still-$i" || fail "the box went away unanswered"
done

note "Return closes it; the key does not reach the game"
focus
xdotool key Return
poll_shots closed 15 box_gone || fail "the box stayed after Return"
shot resumed
moved() {
  not_help "$1" || fail "Return reached the game: the help screen opened"
  scene_moved "$1"
}
poll_shots after-answer 15 moved || fail "the scene stands still after the box"
expect_boxes 1 "another message box was shown"

end_with_escape "window box"
