#!/usr/bin/env bash
# The game in the system's language: with LANG=fr_FR.UTF-8 on a system that
# has no French locale generated (a fresh Debian has only C.UTF-8), a
# stroke against the glass pane scolds in French, as the French catalogue
# has it. SDL's own box would cut its lines at the first accented letter in
# a locale that is not there, so the box is the game's own, in the window.
# Usage: bash language_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so
#        [PATH_TO_box_reference]]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

locale -a 2>/dev/null | grep -qi '^fr_FR' &&
  note "this system has a French locale; the test needs none, and still runs"
glass_box_reference fr
[ "$(cat "$T/text")" != "$("$BOXREF" --text de 1)" ] ||
  fail "the French text is the German one"

export LANG=fr_FR.UTF-8
start_game
find_window
glass_box_in_window "the French scolding"
focus
xdotool key Return
end_with_escape "language"
