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
# - Gone: while the mouse races, every frame draws the background shaken by
#   a new random offset of up to 8 pixels, and a startled butterfly never
#   rests. Two screenshots of different frames (their shakes differ) whose
#   playfields are the same once the shake is taken out, two seconds apart,
#   show nothing that moves or beats its wings, so nothing at all. No reference picture and no timing: a frame
#   shot twice proves nothing and is skipped, and a stray calm frame that
#   lets a new swarm in only delays the empty moment.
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
  local prefix=$1 end=$((SECONDS + $(cap "$2"))) i=0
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
# The first shot that moved may hold only a wing tip coming in at an edge:
# any shot with a whole butterfly against the background will do.
seen=""
for ((i = 0; i < n; i++)); do
  f=$(diff_frac bg "s$i" 760x600+0+0)
  if awk -v f="$f" 'BEGIN {exit !(f > 0.001)}'; then
    seen="s$i"
    break
  fi
done
[ -n "$seen" ] || fail "no butterfly seen against the background"

note "butterflies come to rest"
RESTING=""
for ((i = 1; i < n; i++)); do
  RESTING=$(rest "s$((i - 1))" "s$i" | head -3 | tr '\n' ' ')
  [ -n "$RESTING" ] && break
done
[ -n "$RESTING" ] || find_rest r 60 || fail "no butterfly came to rest"
note "at rest in cells $RESTING"

note "a fast mouse startles them"
race

# still A B: A and B are different frames whose playfields match once their
# shakes are taken out. The shift between them is found by matching a patch
# of A in B; the strip along the edges that a shake may leave undrawn, and
# the net in the panel, lie outside the compared area.
still() {
  local dx dy
  read -r dx dy <<<"$(shift_of "$1" "$2")"
  [ -n "$dy" ] || return 1
  ((dx != 0 || dy != 0)) || return 1
  empty_between "$1" "$2" "$dx" "$dy"
}
left=""
k=0
end=$((SECONDS + $(cap 18)))
shot j0
while ((SECONDS < end)); do
  game_running || fail "the game ended"
  # Two seconds apart: a resting butterfly (which a correct game never has
  # here) would have moved its wings in between.
  sleep 2
  k=$((k + 1))
  shot "j$k"
  if still "j$((k - 1))" "j$k"; then
    left="j$k"
    break
  fi
done
[ -n "$left" ] || fail "butterflies stayed in the playfield while the mouse raced"
note "playfield empty in $left"
stop_race
# The net back where it stands in BG.
xdotool mousemove --window "$WID" 400 300

note "a new swarm arrives and rests"
find_rest n 90 || fail "no new swarm came to rest"
note "at rest in cells $RESTING"

end_with_escape "swarm"
