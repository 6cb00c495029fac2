#!/usr/bin/env bash
# A swarm flies in and comes to rest; a fast mouse startles it, it leaves the
# playfield, and a new swarm arrives once the mouse is calm again.
# Usage: bash swarm_test.sh PATH_TO_wingmere2
#
# How butterflies are seen without knowing the pictures: the mouse stays
# still, so everything that changes in the playfield is a butterfly.
# - The bare background (BG) is the per-pixel median of screenshots a few
#   seconds apart: a butterfly seldom sits on the same pixels in most of them.
# - Flying: consecutive screenshots differ, and differ from BG.
# - Resting: a flying butterfly beats its wings every frame, so a 40 x 40
#   cell that differs from BG but is identical in two consecutive
#   screenshots holds a butterfly at rest.
# - Gone: while the mouse keeps moving fast no new swarm comes, so after a
#   few seconds the playfield must show BG alone. The background is then
#   drawn shaken by up to 8 pixels; the shift is found by matching a patch
#   of BG, and the net (moved away from its place in BG) is left out.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

# Per 40 x 40 cell of the playfield's area 40..720 x 40..560 (the net stands
# still inside it, so it is part of BG and never differs): "column row
# fraction-of-pixels-that-differ" between two shots.
cells() {
  "$IM" "$T/$1.ppm" "$T/$2.ppm" -crop 680x520+40+40 +repage \
    -compose difference -composite -colorspace gray -threshold 1% \
    -scale 17x13! -depth 16 txt:- |
    awk -F'[,:() ]+' 'NR > 1 {print $1, $2, $3 / 65535}'
}

# rest PREV CUR: prints the cells where something stands still.
rest() {
  paste -d' ' <(cells "$2" bg) <(cells "$1" "$2") |
    awk '$3 > 0.02 && $6 == 0 {print "(" $1 "," $2 ")"}'
}

differs() {
  awk -v f="$(diff_frac "$1" "$2" 760x600+0+0)" 'BEGIN {exit !(f > 0)}'
}

# find_rest PREFIX SECS: pairs of screenshots taken back to back until one
# shows a butterfly at rest; sets RESTING to a few of its cells.
find_rest() {
  local prefix=$1 end=$((SECONDS + $2)) i=0
  RESTING=""
  while ((SECONDS < end)); do
    game_running || fail "the game ended"
    shot "$prefix$i-a"
    shot "$prefix$i-b"
    RESTING=$(rest "$prefix$i-a" "$prefix$i-b" | head -3 | tr '\n' ' ')
    [ -n "$RESTING" ] && return 0
    i=$((i + 1))
  done
  return 1
}

start_game
find_window
poll_shots help 30 is_help || fail "no help screen"
type_key a
poll_shots scene 15 not_help || fail "the help screen stayed after a key"

note "a swarm flies in"
# Screenshots with the mouse still (the net stays at the pointer's place,
# (400, 300)) until seven of them lie at least 3.5 s apart: a rest lasts at
# most 7 s, so a resting butterfly is in no more than two of those.
n=0
flying=""
picks=()
last_pick=-100
while ((${#picks[@]} < 7)); do
  game_running || fail "the game ended"
  shot "s$n"
  now=${EPOCHREALTIME/[.,]/}
  if ((now - last_pick >= 3500000)); then
    picks+=("$T/s$n.ppm")
    last_pick=$now
  fi
  if [ -z "$flying" ] && ((n > 0)) && differs "s$((n - 1))" "s$n"; then
    flying="s$n"
  fi
  n=$((n + 1))
done
[ -n "$flying" ] || fail "nothing moved in the playfield"
note "movement seen in $flying"
"$IM" "${picks[@]}" -evaluate-sequence median "$T/bg.ppm"
f=$(diff_frac bg "$flying" 760x600+0+0)
awk -v f="$f" 'BEGIN {exit !(f > 0.001)}' ||
  fail "no butterfly seen against the background ($f)"

note "butterflies come to rest"
RESTING=""
for ((i = 1; i < n; i++)); do
  RESTING=$(rest "s$((i - 1))" "s$i" | head -3 | tr '\n' ' ')
  [ -n "$RESTING" ] && break
done
[ -n "$RESTING" ] || find_rest r 60 || fail "no butterfly came to rest"
note "at rest in cells $RESTING"

note "a fast mouse startles them"
# Jumps of 130 pixels or more in the panel strip, one every few milliseconds,
# so that every frame sees a fast movement.
chain=()
ys=(60 320 580 190 450)
for ((k = 0; k < 4000; k++)); do
  chain+=(mousemove --window "$WID" 830 "${ys[k % 5]}" sleep 0.008)
done
xdotool "${chain[@]}" &
JIGGLE_PID=$!

"$IM" "$T/bg.ppm" -crop 100x100+100+400 +repage "$T/small.ppm"
# gone SHOT: the playfield shows the bare background, shifted by the shake.
gone() {
  "$IM" "$T/$1.ppm" -crop 116x116+92+392 +repage "$T/big.ppm"
  local m
  m=$(compare -metric AE -subimage-search "$T/big.ppm" "$T/small.ppm" \
    null: 2>&1 || true)
  [[ "$m" =~ ^0\ @\ ([0-9]+),([0-9]+) ]] || return 1
  local dx=$((BASH_REMATCH[1] - 8)) dy=$((BASH_REMATCH[2] - 8))
  local f
  f=$("$IM" \( "$T/$1.ppm" -crop "728x568+$((16 + dx))+$((16 + dy))" +repage \) \
    \( "$T/bg.ppm" -crop 728x568+16+16 +repage \) \
    -compose difference -composite -colorspace gray -threshold 1% \
    -fill black -draw "rectangle 324,224 440,340" -format '%[fx:mean]' info:)
  awk -v f="$f" 'BEGIN {exit !(f < 0.0005)}'
}
left=""
k=0
while kill -0 "$JIGGLE_PID" 2>/dev/null; do
  shot "j$k"
  if gone "j$k"; then
    left="j$k"
    break
  fi
  k=$((k + 1))
done
[ -n "$left" ] || fail "butterflies stayed in the playfield while the mouse raced"
note "playfield empty in $left"
kill "$JIGGLE_PID"
wait "$JIGGLE_PID" 2>/dev/null || true
JIGGLE_PID=""
# The net back where it stands in BG.
xdotool mousemove --window "$WID" 400 300

note "a new swarm arrives and rests"
find_rest n 90 || fail "no new swarm came to rest"
note "at rest in cells $RESTING"

hold_escape
[ "$RC" = 0 ] || fail "exit code after Escape: $RC"
echo "PASS swarm"
