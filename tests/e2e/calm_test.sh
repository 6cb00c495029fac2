#!/usr/bin/env bash
# Calm and quiet on the desktop.
# - With --reduced-motion a racing mouse still startles the swarm, which
#   leaves the playfield, while the scene stays put; the same mouse without
#   the option shakes the scene. Judged by the screen (the background is
#   found where it always lies) and by what the game drew (its drawing log:
#   the background's place each frame, the butterflies there and gone).
# - With --mute the game opens no sound device: SDL's disk driver, which
#   writes what it would play to a file, is never opened, while the same
#   game without the option opens it.
# Usage: bash calm_test.sh PATH_TO_wingmere2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"

# The pictures by the names src/assets.h gives them; a strip's with N for
# its species, as a pattern.
BCKG=$(asset Background)
STRIP=$(asset Strip N)
STRIP=${STRIP//./[.]}
STRIP="^${STRIP/N/[0-9]+}\$"

# From the drawing log: "shaken" when some frame of play drew the background
# away from (0, 0), else "still"; then "fled" when a frame of play with
# butterflies was later followed by one without. (The help screen draws the
# species too, but never the background.)
judge_drawings() {
  awk -v bckg="$BCKG" -v strip="$STRIP" '
    $1 == bckg {
      play = 1
      if ($3 != "0.00" || $4 != "0.00") shaken = 1
    }
    $1 ~ strip { n++ }
    /^flip$/ {
      if (play && n > 0) seen = 1
      else if (play && seen) fled = 1
      n = play = 0
    }
    END { print (shaken ? "shaken" : "still"), (fled ? "fled" : "stayed") }
  ' "$T/draws"
}

# other_frames A B: the net, racing in the panel, stands elsewhere in B
# than in A: two frames, not one shot twice.
other_frames() {
  awk -v f="$(diff_frac "$1" "$2" 63x600+800+0)" 'BEGIN {exit !(f > 0)}'
}

# race_game calm|shaken: one game; leave the help screen and race the mouse.
# Calm, until two frames shot back to back show the playfield empty (the
# swarm has fled); shaken, until two frames show the background moved.
# Then Escape ends it. Sets SHIFTS to the background's shifts seen.
race_game() {
  WINGMERE_DRAW_LOG="$T/draws" start_game
  find_window
  poll_shots help 30 is_help || fail "no help screen"
  type_key a
  poll_shots scene 15 not_help || fail "the help screen stayed after a key"
  race
  local k=0 end=$((SECONDS + $(cap 30))) s done=""
  SHIFTS=""
  while ((SECONDS < end)) && [ -z "$done" ]; do
    game_running || fail "the game ended"
    k=$((k + 1))
    shot "a$k"
    shot "b$k"
    other_frames "a$k" "b$k" || continue
    s=$(shift_of "a$k" "b$k")
    [ -n "$s" ] || continue
    SHIFTS+="($s) "
    if [ "$1" = shaken ]; then
      [ "$s" != "0 0" ] && done=1
    else
      # shellcheck disable=SC2086 # two numbers
      empty_between "a$k" "b$k" $s && done=1
    fi
  done
  [ -n "$done" ] || fail "racing the mouse, the playfield never showed $1"
  stop_race
  hold_escape
  [ "$RC" = 0 ] || fail "exit code after Escape: $RC"
  [ -s "$T/draws" ] || fail "no drawing log"
}

note "--reduced-motion: the swarm flees, the scene stays put"
GAME_ARGS="--reduced-motion" race_game calm
note "shifts seen: $SHIFTS"
[[ "$SHIFTS" =~ ^(\(0\ 0\)\ )+$ ]] || fail "the scene moved: $SHIFTS"
[ "$(judge_drawings)" = "still fled" ] ||
  fail "drawn with --reduced-motion: $(judge_drawings)"

note "without it the same mouse shakes the scene"
GAME_ARGS="" race_game shaken
note "shifts seen: $SHIFTS"
[[ "$(judge_drawings)" = "shaken "* ]] ||
  fail "drawn without --reduced-motion: $(judge_drawings)"

# mute_game ARGS: a game on SDL's disk audio driver, played to its first
# frame and ended.
mute_game() {
  rm -f "$T/sound.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$T/sound.raw" GAME_ARGS="$1" \
    start_game
  find_window
  poll_shots help 30 is_help || fail "no help screen"
  type_key a
  poll_shots scene 15 not_help || fail "the help screen stayed after a key"
  hold_escape
  [ "$RC" = 0 ] || fail "exit code after Escape: $RC"
}

note "--mute: no sound device opened"
mute_game ""
[ -e "$T/sound.raw" ] || fail "the disk audio driver wrote nothing without --mute"
mute_game "--mute"
[ ! -e "$T/sound.raw" ] || fail "a sound device was opened with --mute"
echo "PASS calm"
