#!/usr/bin/env bash
# Recording and replaying on the desktop. A game recorded on the tests' fake
# platform, played back by the real program on SDL's dummy driver, draws the
# same pictures, cells, places, angles and colours in the same order and
# ends by itself with the recorded exit code. A game recorded in a real
# window and ended by SIGTERM is played back the same way. Escape held
# ends a replay early.
# Every file that is not a whole, unchanged recording is refused before
# play with a message and exit code 1, and so is a place where no recording
# can be saved.
# Usage: bash replay_test.sh PATH_TO_wingmere2 SPY BOX_REFERENCE RECORD_SAMPLE
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"
RECORD=$(readlink -f "${4:?usage: replay_test.sh GAME SPY BOXREF RECORD_SAMPLE}")

"$RECORD" "$T/game.rec" "$T/fake.draws" 1800 >"$T/out" 2>"$T/err" ||
  fail "record_sample failed"
note "the fake's game: $(cat "$T/out")"

# same_drawings A B: the two drawing logs agree line for line.
same_drawings() {
  cmp -s "$T/$1" "$T/$2" && return 0
  diff "$T/$1" "$T/$2" | head -8 >&2
  fail "$2 differs from $1 ($(wc -l <"$T/$1") against $(wc -l <"$T/$2") lines)"
}

# replay_dummy FILE DRAWS: plays FILE back without a screen; sets RC.
replay_dummy() {
  RC=0
  SDL_VIDEODRIVER=dummy WINGMERE_DRAW_LOG="$T/$2" timeout 600 \
    "$GAME" --replay "$1" >"$T/out" 2>"$T/err" || RC=$?
  ! grep -qE 'Sanitizer|runtime error:' "$T/err" || fail "sanitizer report"
}

note "the fake's game replayed on SDL"
replay_dummy "$T/game.rec" sdl.draws
[ "$RC" = 0 ] || fail "replay exit code $RC: $(cat "$T/err")"
same_drawings fake.draws sdl.draws

# Broken recordings: each refused at once, the reason in both languages.
size=$(stat -c %s "$T/game.rec")
put_byte() { printf "\\x$(printf %02x "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
br_cut() { head -c $((size - 9)) "$T/game.rec" >"$1"; }
br_corrupt() { cp "$T/game.rec" "$1" && put_byte "$1" $((size / 2)) 0x5a; }
br_trailing() { cp "$T/game.rec" "$1" && echo >>"$1"; }
br_newer() { cp "$T/game.rec" "$1" && put_byte "$1" 8 99; }
br_empty() { : >"$1"; }
br_folder() { mkdir "$1"; }
br_missing() { :; }
NET=$(asset Net)
br_other() { cp "$(dirname "$GAME")/$NET" "$1"; }
for how in cut corrupt trailing newer empty folder missing other; do
  note "a recording $how"
  f="$T/broken-$how.rec"
  "br_$how" "$f"
  RC=0
  timeout "$(cap 20)" "$GAME" --replay "$f" >"$T/out" 2>"$T/err" || RC=$?
  [ "$RC" = 1 ] || fail "$how: exit code $RC, not 1"
  grep -q Aufnahme "$T/err" && grep -qi recording "$T/err" ||
    fail "$how: no reason given: $(cat "$T/err")"
done

note "no recording where none can be saved"
RC=0
timeout "$(cap 20)" "$GAME" --record "$T/no/such/folder.rec" >"$T/out" 2>"$T/err" || RC=$?
[ "$RC" = 1 ] && grep -q Aufnahme "$T/err" || fail "unsavable: exit code $RC"

note "a game recorded in a window"
export WINGMERE_DRAW_LOG="$T/live.draws"
GAME_ARGS="--record $T/live.rec" start_game
unset WINGMERE_DRAW_LOG
find_window
poll_shots help 60 is_help || fail "no help screen"
type_key a
poll_shots scene 30 not_help || fail "the help screen stayed"
for x in 100 200 300 420 600 700 500 300; do
  xdotool mousemove --window "$WID" "$x" 300
  shot "at-$x"
done
# One fast stroke startles whatever flies.
xdotool mousemove --window "$WID" 50 50 mousemove --window "$WID" 750 550
shot fast
# Ended as a logout ends it: the recording holds the end too.
kill -TERM "$GPID"
wait_exit 20
[ "$RC" = 0 ] || fail "recording game ended by SIGTERM: exit code $RC"
[ -s "$T/live.rec" ] || fail "no recording written"
note "recorded $(stat -c %s "$T/live.rec") bytes"
replay_dummy "$T/live.rec" replay.draws
[ "$RC" = 0 ] || fail "replay of the window's game: exit code $RC"
same_drawings live.draws replay.draws

note "Escape held ends a replay early"
GAME_ARGS="--replay $T/game.rec" start_game
find_window
hold_escape
[ "$RC" = 0 ] || fail "replay ended by Escape: exit code $RC"

echo "PASS replay_test"
