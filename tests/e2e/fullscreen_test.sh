#!/usr/bin/env bash
# Full screen on a 1280 x 1024 screen under a window manager: --fullscreen
# starts covering it, the picture keeps its aspect between black bars, the
# pointer is placed and read in game coordinates (a stroke on the glass pane
# scolds), and F11 goes back to the 863 x 600 window and out again without
# typing a character.
# Usage: bash fullscreen_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so
#        [PATH_TO_box_reference]]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

# Where the canvas lies on this screen: 1280 wide, 890 high, 67 from the top.
BOX=1280x890+0+67
# The first line of the game's text for the glass pane.
GLASS_TEXT=$("$BOXREF" --text de 1 | head -1) || fail "box_reference failed"

# Full screen needs a window manager that speaks EWMH. openbox names itself
# on the root window early in its start-up; a window mapped between then
# and its event loop can be left unmapped until some other X event reaches
# openbox, and the game, which waits for its window to be mapped, sends
# none. Its start-up command runs once it is ready: the game starts after.
command -v openbox >/dev/null || fail "openbox is not installed"
openbox --sm-disable --startup "touch $T/wm-ready" >"$T/wm.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null || true; e2e_cleanup' EXIT
end=$((SECONDS + $(cap 20)))
until [ -e "$T/wm-ready" ] || ((SECONDS >= end)); do
  kill -0 "$WM_PID" 2>/dev/null || break
  sleep 0.1
done
[ -e "$T/wm-ready" ] || fail "openbox did not start"
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
  fail "openbox does not name itself on the root window"

# Screenshots of the game in full screen are cut to the canvas and brought to
# its own size, so the help screen's checks apply unchanged.
shot() {
  import -window root "$T/$1-raw.ppm" 2>/dev/null || fail "screenshot $1 failed"
  if [ "$(size)" = "1280 1024" ]; then
    "$IM" "$T/$1-raw.ppm" -crop "$BOX" +repage -resize '863x600!' "$T/$1.ppm"
  else
    import -window "$WID" "$T/$1.ppm" 2>/dev/null || fail "screenshot $1 failed"
  fi
}

size() {
  xwininfo -id "$WID" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
}

# Waits for the window to take a size.
wait_size() {
  local end=$((SECONDS + $(cap 1)))
  while [ "$(size)" != "$1" ] && ((SECONDS < end)); do sleep 0.1; done
  [ "$(size)" = "$1" ] || fail "the window is $(size), not $1"
}

raw_pixel() {
  "$IM" "$T/$1-raw.ppm" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}

note "--fullscreen covers the screen"
export WINGMERE_MSGBOX_ANSWER=ok
GAME_ARGS=--fullscreen start_game spy
find_window
wait_size "1280 1024"
poll_shots help 30 is_help || fail "no help screen in full screen"

note "the bars above and below the picture are black"
for y in 5 60 963 1018; do
  for x in 3 640 1276; do
    [ "$(raw_pixel "$LAST" $x $y)" = "0,0,0" ] ||
      fail "bar pixel ($x, $y) is $(raw_pixel "$LAST" $x $y)"
  done
done
[ "$(raw_pixel "$LAST" 640 75)" = "$CLEAR_RGB" ] ||
  fail "the picture does not start at y = 67"

note "leaving help puts the pointer back at the net, in game coordinates"
xdotool mousemove 100 100
type_key a
poll_shots scene 15 not_help || fail "the help screen stayed after a key"
# The game puts the pointer at (400, 300) of its canvas: (594, 512) here.
loc=$(xdotool getmouselocation | awk '{print $1, $2}')
[ "$loc" = "x:594 y:512" ] || fail "pointer at $loc, not at x:594 y:512"

note "a stroke on the glass pane's centre (400, 285) is scolded"
xdotool mousemove 594 490 click 1
end=$((SECONDS + $(cap 2)))
until grep -qaF "$GLASS_TEXT" "$T/boxes" || ((SECONDS >= end)); do sleep 0.1; done
grep -qaF "$GLASS_TEXT" "$T/boxes" || fail "no scolding for the glass pane"

note "F11 goes back to the window, types nothing, and out again"
focus
xdotool key F11
wait_size "863 600"
# A character typed with F11 would open the help screen within the frame
# after the switch: two new frames are looked at.
shot windowed
next_frame windowed
next_frame "$LAST"
not_help "$LAST" || fail "F11 opened the help screen"
focus
xdotool key F11
wait_size "1280 1024"
shot full-again
next_frame full-again
next_frame "$LAST"
not_help "$LAST" || fail "F11 opened the help screen"
game_running || fail "the game ended"

end_with_escape "fullscreen"
