#!/usr/bin/env bash
# The game in the system's language: with LANG=fr_FR.UTF-8 (or Russian's,
# or Greek's) on a system that has no such locale generated (a fresh Debian
# has only C.UTF-8), a stroke against the glass pane scolds in that
# language, as its catalogue has it. SDL's own box would cut its lines at
# the first letter beyond ASCII in a locale that is not there, so the box is
# the game's own, in the window, drawn in the game's own font.
# Usage: bash language_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so
#        [PATH_TO_box_reference]]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

for locale in fr_FR ru_RU el_GR; do
  lang=${locale%_*}
  note "LANG=$locale.UTF-8"
  locale -a 2>/dev/null | grep -qi "^$locale" &&
    note "this system has the locale $locale; the test needs none, and still runs"
  glass_box_reference "$lang"
  [ "$(cat "$T/text")" != "$("$BOXREF" --text de 1)" ] ||
    fail "the $lang text is the German one"
  LANG=$locale.UTF-8 start_game
  find_window
  glass_box_in_window "the scolding in $lang"
  focus
  xdotool key Return
  end_with_escape "language $lang"
done
