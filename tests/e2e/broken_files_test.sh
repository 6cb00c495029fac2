#!/usr/bin/env bash
# Broken files at start-up, each on the real program in a copy of its folder
# with one thing broken: missing, empty, truncated, random bytes, the other
# format, a lying header, too few cells, a folder or a pipe in its place, no
# read permission. A broken picture ends the game with a message box naming
# the file and exit code 1; a broken sound leaves the game running, silent.
# Never a crash, a sanitizer report or a hang.
# Usage: bash broken_files_test.sh PATH_TO_wingmere2 [PATH_TO_libmsgbox_spy.so]
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$0" "$@"
FIX=$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)
SRC=$(dirname "$GAME")
[ -f "$SPY" ] || fail "message box spy not built: $SPY"
PRELOAD=$(sanitizer_preload)
PRELOAD="${PRELOAD:+$PRELOAD:}$(readlink -f "$SPY")"

mkdir "$T/clean"
cp "$GAME" "$T/clean/wingmere2"
cp -r "$SRC/img" "$SRC/snd" "$T/clean/"

# The files broken, as src/assets.h names them.
BCKG=$(asset Background)
NET=$(asset Net)
PANEL=$(asset Panel)
STRIP3=$(asset Strip 3)
STRIP7=$(asset Strip 7)
ICON0=$(asset Icon 0)
ICON11=$(asset Icon 11)
MUSIC=$(asset Music)
SWISH=$(asset Swish)
KNOCK=$(asset Knock)

# Ways to break a file; each takes the file's path in the case's folder.
b_missing() { rm "$1"; }
b_empty() { : >"$1"; }
b_truncated() { head -c $(($(stat -c %s "$1") / 2)) "$1" >"$1.t" && mv "$1.t" "$1"; }
b_header_only() { head -c 40 "$1" >"$1.t" && mv "$1.t" "$1"; }
b_random() { head -c 3000 /dev/urandom >"$1"; }
b_folder() { rm "$1" && mkdir "$1"; }
b_fifo() { rm "$1" && mkfifo "$1"; }
b_unreadable() { chmod 000 "$1"; }
b_as_ogg() { cp "$C/$SWISH" "$1"; }
b_as_png() { cp "$C/$ICON0" "$1"; }
b_huge() { cp "$FIX/huge_header.png" "$1"; }
# A strip of eleven whole cells and a bit, where the game needs twelve.
b_few_cells() { "$IM" "$1" -crop 690x70+0+0 +repage "PNG32:$1"; }
b_six_channels() { cp "$FIX/six_channels.ogg" "$1"; }
b_odd_rate() { cp "$FIX/rate_7919.ogg" "$1"; }
b_lying_rate() { cp "$FIX/rate_2g.ogg" "$1"; }

# run_case BREAK FILE...: a fresh copy with every FILE broken by b_BREAK,
# then the game started in it with the message box spy answering OK.
run_case() {
  local how=$1 f
  shift
  C="$T/case"
  rm -rf "$C"
  cp -r "$T/clean" "$C"
  for f in "$@"; do "b_$how" "$C/$f"; done
  : >"$C/boxes"
  (
    cd /
    export LD_PRELOAD=$PRELOAD WINGMERE_MSGBOX_LOG="$C/boxes" \
      WINGMERE_MSGBOX_ANSWER=ok
    exec "$C/wingmere2" >"$T/out" 2>"$T/err"
  ) &
  GPID=$!
}

no_reports() {
  ! grep -qE 'Sanitizer|runtime error:' "$T/err" ||
    fail "$1: sanitizer report"
}

box_text() { tr '\0' '\n' <"$C/boxes"; }

picture_case() {
  local how=$1 file=$2
  note "picture $file: $how"
  run_case "$how" "$file"
  wait_exit 60
  [ "$RC" != running ] || fail "$how $file: still running after 60 s"
  no_reports "$how $file"
  [ "$RC" = 1 ] || fail "$how $file: exit code $RC, not 1"
  box_text | grep -qxF "$file" ||
    fail "$how $file: the message box does not name it: $(box_text)"
}

sound_case() {
  local how=$1
  shift
  note "sounds $*: $how"
  run_case "$how" "$@"
  find_window
  poll_shots help 60 is_help || fail "$how: no help screen"
  type_key a
  poll_shots scene 30 not_help || fail "$how: the help screen stayed"
  # A stroke against the glass pane plays the pane's sound and scolds.
  xdotool mousemove --window "$WID" 400 285 click 1
  local end=$((SECONDS + $(cap 3)))
  until box_text | grep -q Scheibe; do
    ((SECONDS < end)) || fail "$how: no message box after the stroke"
    game_running || fail "$how: the game ended"
    sleep 0.2
  done
  shot after
  game_running || fail "$how: the game ended after the stroke"
  hold_escape
  no_reports "$how"
  [ "$RC" = 0 ] || fail "$how: exit code after Escape: $RC"
}

for how in missing empty truncated header_only random folder fifo; do
  picture_case "$how" "$BCKG"
done
picture_case as_ogg "$NET"
picture_case huge "$PANEL"
picture_case truncated "$STRIP7"
picture_case few_cells "$STRIP3"
picture_case random "$ICON11"
if [ "$(id -u)" = 0 ]; then
  note "unreadable picture: skipped, root reads any file"
else
  picture_case unreadable "$NET"
fi

# The music and an effect broken together, each way.
for how in missing empty truncated random as_png folder fifo six_channels \
  odd_rate lying_rate; do
  sound_case "$how" "$MUSIC" "$KNOCK"
done
if [ "$(id -u)" != 0 ]; then sound_case unreadable "$MUSIC" "$SWISH"; fi

echo "PASS broken_files"
