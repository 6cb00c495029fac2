#!/usr/bin/env bash
# A stroke against the glass pane with nothing collected yet: the game shows
# its scolding in the desktop's message box captioned with its title, counts
# no click on its window while the box is open, goes on once the box is
# answered (with Return, and a second time with Escape), and Escape held
# still ends it with 0.
# Usage: bash glass_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so
#        [PATH_TO_box_reference]]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

# The game's own text for the glass pane struck with nothing collected.
[ -x "$BOXREF" ] || fail "box_reference not built: $BOXREF"
EXPECTED=$("$BOXREF" --text de 1) || fail "box_reference failed"

# The message box is a top-level window of its own with the game's title;
# unlike the game window it has no class name.
dialog() {
  xwininfo -root -children |
    awk '$2 == "\"Wingmere-2\":" && $3 == "()" {print $1; exit}'
}

start_game spy
find_window
poll_shots help 30 is_help || fail "no help screen"
type_key a
poll_shots scene 15 not_help || fail "the help screen stayed after a key"

# strike: clicks the glass pane and waits for the box; sets DLG.
strike() {
  xdotool mousemove --window "$WID" 400 285 click 1
  DLG=""
  local end=$((SECONDS + $(cap 2)))
  while [ -z "$DLG" ] && ((SECONDS < end)); do
    game_running || fail "the game ended"
    DLG=$(dialog)
    [ -n "$DLG" ] || sleep 0.1
  done
  [ -n "$DLG" ] || fail "no message box appeared"
}

# answer KEY: answers the box with a key and waits for it to close.
answer() {
  xdotool key --window "$DLG" "$1"
  local end=$((SECONDS + $(cap 1)))
  while [ -n "$(dialog)" ] && ((SECONDS < end)); do sleep 0.1; done
  [ -z "$(dialog)" ] || fail "the message box stayed open after $1"
}

note "click inside the glass pane"
strike

note "its caption and text"
expect_boxes 1 "expected one box in the log"
[ "${LOGGED[0]}" = "Wingmere-2" ] || fail "box caption: '${LOGGED[0]}'"
[ "${LOGGED[1]}" = "$EXPECTED" ] || {
  printf '%s\n---\n' "${LOGGED[1]}" >&2
  fail "box text differs from the expected three lines"
}

# abs_geometry ID: "x y w h" of a window on the screen.
abs_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4}
    /Absolute upper-left Y:/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
    END {print x, y, w, h}'
}

# The box is modal: a click on the glass pane where the box leaves it
# uncovered reaches the window, but not the game.
note "a click on the glass pane beside the open box is no stroke"
read -r gx gy _ _ <<<"$(abs_geometry "$WID")"
read -r dx dy dw dh <<<"$(abs_geometry "$DLG")"
behind=""
for p in "260 145" "540 145" "260 425" "540 425" "400 145" "400 425"; do
  read -r px py <<<"$p"
  sx=$((gx + px)) sy=$((gy + py))
  if ((sx < dx || sx >= dx + dw || sy < dy || sy >= dy + dh)); then
    behind="$sx $sy"
    break
  fi
done
[ -n "$behind" ] || fail "the box covers the whole glass pane"
# shellcheck disable=SC2086 # two numbers
xdotool mousemove $behind click 1

note "answer it with Return; the game goes on with no second box"
answer Return
shot resumed
# A second box, if the click counted, opens before the scene moves on.
moved_or_boxed() {
  [ "$(tr -cd '\0' <"$T/boxes" | wc -c)" -gt 2 ] || scene_moved "$1"
}
poll_shots after-answer 15 moved_or_boxed || fail "the scene stands still after the box"
expect_boxes 1 "the click behind the open box made another box"
next_frame "$LAST"
expect_boxes 1 "another message box was shown"

note "the next stroke's box closes on Escape; the game goes on"
strike
answer Escape
shot resumed
poll_shots after-escape 15 scene_moved || fail "the scene stands still after Escape"
expect_boxes 2 "expected two boxes in the log"

end_with_escape "glass"
