# Shared by the end-to-end scripts: an X server of their own, the game run
# from a scratch folder, screenshots and pixel reads. Source it, then call
# e2e_init "$0" "$@" first.
# shellcheck shell=bash
set -euo pipefail
# shellcheck source=scripts/wait-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wait-window.sh"

# Every wait below ends as soon as what it waits for is there; its number of
# seconds only bounds a wait that would never end. A busy machine makes the
# game slow, not wrong, so the bounds are stretched by E2E_PATIENCE (ctest's
# time limit still bounds the whole test).
E2E_PATIENCE=${E2E_PATIENCE:-10}
cap() { echo $(($1 * E2E_PATIENCE)); }

# The game's clear colour, shown behind the help screen.
CLEAR_RGB="200,180,150"
IM=/usr/bin/convert

# On failure the game's output, the window manager's log (where a test runs
# one) and the windows on the screen are printed, as the test's own output
# is what CI shows.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${T:-}" ] && [ -d "$T" ]; then
    for f in "$T/out" "$T/err" "$T/wm.log"; do
      [ -s "$f" ] && { echo "--- ${f##*/}:" >&2; tail -40 "$f" >&2; }
    done
  fi
  if [ -n "${DISPLAY:-}" ]; then
    echo "--- xwininfo -root -tree:" >&2
    timeout 10 xwininfo -root -tree 2>&1 | head -60 >&2 || true
  fi
  exit 1
}

note() { echo "- $*"; }

# Re-runs the script inside a private Xvfb unless it already is in one.
# XVFB_EXTRA adds options for the server, such as its font path.
e2e_init() {
  local script=$1
  shift
  if [ -z "${WINGMERE_E2E_X:-}" ]; then
    export WINGMERE_E2E_X=1
    # -noreset: a server whose last client left resets itself and turns
    # away whoever connects meanwhile, as a game started right after
    # another one (or after the game's own short OpenGL query) would.
    exec xvfb-run -a \
      -s "-screen 0 1280x1024x24 -nolisten tcp -noreset ${XVFB_EXTRA:-}" \
      bash "$script" "$@"
  fi
  [ $# -ge 1 ] || fail "usage: $script PATH_TO_wingmere2 [PATH_TO_msgbox_spy.so]"
  GAME=$(readlink -f "$1")
  [ -x "$GAME" ] || fail "no program at $1"
  SPY=${2:-$(dirname "$GAME")/tests/libmsgbox_spy.so}
  BOXREF=${3:-$(dirname "$GAME")/tests/box_reference}
  T=$(mktemp -d)
  GPID=""
  JIGGLE_PID=""
  trap e2e_cleanup EXIT
  export SDL_AUDIODRIVER=dummy
  # The game speaks the system's language: the tests meet its own, German,
  # whatever the machine's, unless one asks for another.
  unset LANGUAGE LC_ALL LC_MESSAGES
  export LANG=C.UTF-8
  # Run by hand, a sanitizer build skips the leak check, which would report
  # D-Bus's and the GL driver's leaks. test.sh turns the check on with
  # tests/lsan.supp for those, so the real program is leak-checked too.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
}

e2e_cleanup() {
  [ -n "${JIGGLE_PID:-}" ] && kill "$JIGGLE_PID" 2>/dev/null || true
  if [ -n "${GPID:-}" ] && kill -0 "$GPID" 2>/dev/null; then
    # SIGTERM ends the game; one that hangs is killed after a grace period.
    kill "$GPID" 2>/dev/null || true
    local i
    for ((i = 0; i < 50; i++)); do
      kill -0 "$GPID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$GPID" 2>/dev/null || true
    wait "$GPID" 2>/dev/null || true
  fi
  # E2E_KEEP=1 keeps the screenshots for a look.
  if [ -n "${E2E_KEEP:-}" ]; then
    echo "screenshots kept in $T" >&2
  else
    rm -rf "$T"
  fi
  return 0
}

# For a sanitizer build: its runtime, which must come first among preloaded
# libraries, and Mesa's software GL driver. The driver is unloaded before the
# leak check at exit, which would then blame its few blocks on an unknown
# module that no suppression can name; preloaded, it stays mapped.
sanitizer_preload() {
  local asan dri
  asan=$(ldd "$GAME" | awk '/libasan/ {print $3}')
  [ -n "$asan" ] || return 0
  printf '%s' "$asan"
  for dri in /usr/lib/*/dri/swrast_dri.so; do
    [ -f "$dri" ] && printf ':%s' "$dri"
  done
  return 0
}

# Starts the game from the scratch folder (it must find img/ and snd/ beside
# itself). With "spy", every message box is logged to $T/boxes. GAME_ARGS
# are passed to it.
start_game() {
  local preload
  preload=$(sanitizer_preload)
  if [ "${1:-}" = spy ]; then
    [ -f "$SPY" ] || fail "message box spy not built: $SPY"
    preload="${preload:+$preload:}$(readlink -f "$SPY")"
  fi
  : >"$T/boxes"
  (
    cd "$T"
    [ -n "$preload" ] && export LD_PRELOAD=$preload
    [ "${1:-}" = spy ] && export WINGMERE_MSGBOX_LOG="$T/boxes"
    # shellcheck disable=SC2086 # GAME_ARGS holds words to split
    exec "$GAME" ${GAME_ARGS:-} >"$T/out" 2>"$T/err"
  ) &
  GPID=$!
}

game_running() { kill -0 "$GPID" 2>/dev/null; }

# Waits up to `secs` for the game to end; sets RC to its exit code, or to
# "running". (Not in a subshell: only this shell can wait for the game.)
wait_exit() {
  local secs i
  secs=$(cap "$1")
  RC=running
  for ((i = 0; i < secs * 10; i++)); do
    if ! game_running; then
      RC=0
      wait "$GPID" || RC=$?
      GPID=""
      return 0
    fi
    sleep 0.1
  done
}

# Waits for the game's window to be shown and sets WID.
find_window() {
  wait_window "$(cap 30)" "$GPID"
  [ -n "$WID" ] && return 0
  game_running || fail "the game ended before its window appeared"
  fail "the game window did not appear"
}

focus() { timeout "$(cap 10)" xdotool windowfocus --sync "$WID" || fail "cannot focus"; }

# shot NAME: screenshot of the game window to $T/NAME.ppm.
shot() {
  import -window "$WID" "$T/$1.ppm" 2>/dev/null || fail "screenshot $1 failed"
}

# pixel NAME X Y: "r,g,b" of one pixel of a screenshot.
pixel() {
  local p="p{$2,$3}"
  "$IM" "$T/$1.ppm" -format \
    "%[fx:int(255*$p.r+.5)],%[fx:int(255*$p.g+.5)],%[fx:int(255*$p.b+.5)]" \
    info:
}

# diff_frac A B GEOMETRY: fraction of the pixels of the region that differ
# between two screenshots (more than 1% in brightness).
diff_frac() {
  "$IM" "$T/$1.ppm" "$T/$2.ppm" -crop "$3" +repage \
    -compose difference -composite -colorspace gray -threshold 1% \
    -format '%[fx:mean]' info:
}

# Screenshots until a condition on the newest one holds or `secs` pass. The
# condition is a command given the shot's name; shots are named PREFIX-N.
# Sets LAST to the name of the final shot.
poll_shots() {
  local prefix=$1 end
  end=$((SECONDS + $(cap "$2")))
  shift 2
  local n=0
  while ((SECONDS < end)); do
    game_running || fail "the game ended unexpectedly"
    LAST="$prefix-$n"
    shot "$LAST"
    "$@" "$LAST" && return 0
    n=$((n + 1))
  done
  return 1
}

# Waits for a frame drawn after the one in shot $1: a shot whose scene (the
# panel left out) differs from it. Sets LAST. Butterflies are always on the
# move somewhere, so every few frames differ.
next_frame() {
  NEXT_REF=$1
  poll_shots "$1-next" 15 after_ref || fail "no new frame after $1"
}
after_ref() {
  awk -v f="$(diff_frac "$NEXT_REF" "$1" 760x600+0+0)" 'BEGIN {exit !(f > 0)}'
}

# Fraction of dark pixels (text) in a region of a screenshot.
dark_frac() {
  "$IM" "$T/$1.ppm" -crop "$2" +repage -colorspace gray -threshold 25% \
    -negate -format '%[fx:mean]' info:
}

# The help screen: clear colour away from the text and the species, and dark
# text in the first text line.
is_help() {
  [ "$(pixel "$1" 780 250)" = "$CLEAR_RGB" ] &&
    [ "$(pixel "$1" 20 250)" = "$CLEAR_RGB" ] &&
    awk -v f="$(dark_frac "$1" 640x32+50+40)" 'BEGIN {exit !(f > 0.05)}'
}

not_help() { ! is_help "$1"; }

type_key() {
  focus
  xdotool type --delay 20 "$1"
}

# Holds Escape until the game ends; sets RC.
hold_escape() {
  focus
  xdotool keydown Escape
  wait_exit 20
  xdotool keyup Escape 2>/dev/null || true
}

# The last part of every play test: Escape held must end the game cleanly.
end_with_escape() {
  note "Escape held ends the game"
  hold_escape
  [ "$RC" = 0 ] || fail "exit code after Escape: $RC"
  echo "PASS $1"
}

# Reads the message boxes the spy has logged so far into LOGGED (caption
# and text of each box, in turn) and fails with $2 unless there were $1.
expect_boxes() {
  mapfile -d '' -t LOGGED <"$T/boxes"
  [ "${#LOGGED[@]}" = $(($1 * 2)) ] || fail "$2; logged: ${LOGGED[*]}"
}

# Whether the scene in shot $1 differs from the shot named resumed (the
# panel left out): play went on after a box.
scene_moved() {
  awk -v f="$(diff_frac resumed "$1" 760x600+0+0)" 'BEGIN {exit !(f > 0)}'
}

# race: the mouse races in the background until stop_race, with jumps of 130
# pixels or more in the panel strip, one every few milliseconds, so that
# nearly every frame sees a fast movement.
race() {
  local chain=() ys=(60 320 580 190 450) k
  for ((k = 0; k < 500; k++)); do
    chain+=(mousemove --window "$WID" 830 "${ys[k % 5]}" sleep 0.008)
  done
  (
    trap 'kill "$mover" 2>/dev/null; exit 0' TERM
    # On a busy machine the mover must not wait behind builds for its turn,
    # or frames see no movement and a new swarm comes in. Only root may
    # raise it.
    renice -n -10 -p "$BASHPID" >/dev/null 2>&1 || true
    while :; do
      xdotool "${chain[@]}" &
      mover=$!
      wait "$mover"
    done
  ) &
  JIGGLE_PID=$!
}
stop_race() {
  kill "$JIGGLE_PID"
  wait "$JIGGLE_PID" 2>/dev/null || true
  JIGGLE_PID=""
}

# shift_of A B: where a patch of A's background lies in B, as "dx dy";
# nothing when a butterfly covers it.
shift_of() {
  "$IM" "$T/$1.ppm" -crop 40x40+120+420 +repage "$T/patch.ppm"
  "$IM" "$T/$2.ppm" -crop 72x72+104+404 +repage "$T/area.ppm"
  local m
  m=$(compare -metric AE -subimage-search "$T/area.ppm" "$T/patch.ppm" \
    null: 2>&1 || true)
  [[ "$m" =~ ^0\ @\ ([0-9]+),([0-9]+) ]] || return 0
  echo "$((BASH_REMATCH[1] - 16)) $((BASH_REMATCH[2] - 16))"
}

# empty_between A B DX DY: the playfields of A and B match once B is taken
# DX, DY back: nothing in it moves or beats its wings.
empty_between() {
  local f
  f=$("$IM" \( "$T/$1.ppm" -crop 696x536+32+32 +repage \) \
    \( "$T/$2.ppm" -crop "696x536+$((32 + $3))+$((32 + $4))" +repage \) \
    -compose difference -composite -colorspace gray -threshold 1% \
    -format '%[fx:mean]' info:)
  awk -v f="$f" 'BEGIN {exit !(f < 0.0001)}'
}

# glass_box_reference LANG: the in-window box for the glass pane struck with
# nothing collected, in LANG, as the window must show it ($T/want.ppm), and
# its place on the canvas (GEOM).
glass_box_reference() {
  [ -x "$BOXREF" ] || fail "box_reference not built: $BOXREF"
  "$BOXREF" --text "$1" 1 >"$T/text" || fail "box_reference has no text"
  GEOM=$("$BOXREF" "$T/text" notice "$T/want.ppm" "$1") ||
    fail "box_reference failed"
}

# Pixels of the box's place in shot $1 that differ from $T/want.ppm; 0 when
# the box is on screen with exactly its lines.
box_wrong() {
  "$IM" "$T/$1.ppm" -crop "$GEOM" +repage "$T/$1-box.ppm" &&
    compare -metric AE -fuzz 2% "$T/$1-box.ppm" "$T/want.ppm" null: 2>&1 ||
    true
}
box_shown() { [ "$(box_wrong "$1")" = 0 ]; }

# glass_box_in_window WHAT: from the help screen into play, then a stroke on
# the glass pane, whose box must appear in the window as $T/want.ppm has
# it; fails naming WHAT otherwise. The game was started and its window
# found.
glass_box_in_window() {
  poll_shots help 30 is_help || fail "no help screen"
  type_key a
  poll_shots scene 15 not_help || fail "the help screen stayed after a key"
  note "click inside the glass pane"
  xdotool mousemove --window "$WID" 400 285 click 1
  if ! poll_shots box 20 box_shown; then
    note "pixels unlike the expected box: $(box_wrong "$LAST")"
    fail "$1 did not appear in the window"
  fi
}

# A picture's or a sound's file as src/assets.h names it, by its role there:
# `asset Net`, `asset Strip 7`, `asset Icon 11`, `asset Music`, `asset
# Knock`. The tests take the game's file names from that list alone.
asset() {
  local role=$1 n=${2:-} list found
  list="$(dirname "${BASH_SOURCE[0]}")/../../src/assets.h"
  # A picture's case returns its path, a strip's or a badge's with its
  # species (`"img/" + n + ".png"`); a sound's entry holds its path.
  found=$(awk -v role="$role" '
    index($0, "case Pic::" role ":") { pic = 1; next }
    pic && /return / { sub(/^.*return /, ""); sub(/;.*$/, ""); print; exit }
    index($0, "{Snd::" role ",") { sub(/^[^"]*/, ""); sub(/}.*$/, ""); print; exit }
  ' "$list")
  [ -n "$found" ] || fail "src/assets.h names no picture or sound $role"
  found=${found//\" + n + \"/$n}
  found=${found//\"/}
  [[ $found =~ ^(img|snd)/[A-Za-z0-9_]+\.(png|ogg)$ ]] ||
    fail "src/assets.h: $role${n:+ $n} is not a plain file name: $found"
  echo "$found"
}
