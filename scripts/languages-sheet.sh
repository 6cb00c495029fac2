#!/usr/bin/env bash
# Makes docs/languages.png: the help screen in every language the game
# speaks, each as the real game draws it in a private X server, at half
# size, in the order of po/LINGUAS after German. Run it after changing a
# help line, a catalogue or the font.
# Usage: bash scripts/languages-sheet.sh PATH_TO_wingmere2 [OUT.png]
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/tests/e2e/lib.sh"
e2e_init "$0" "$@"
out=$(readlink -f "${2:-$top/docs/languages.png}")

langs=(de $(sed 's/#.*//' "$top/po/LINGUAS"))
tiles=()
for lang in "${langs[@]}"; do
  GAME_ARGS="--lang $lang --mute"
  start_game
  find_window
  poll_shots "help-$lang" 30 is_help || fail "no help screen in $lang"
  convert "$T/$LAST.ppm" -resize 50% -gravity north -background '#2a241c' \
    -fill white -splice 0x28 -pointsize 20 -annotate +0+2 "$lang" \
    "$T/tile-$lang.png"
  tiles+=("$T/tile-$lang.png")
  kill "$GPID" && wait "$GPID" 2>/dev/null || true
  GPID=""
done
montage "${tiles[@]}" -tile 2x -geometry +6+6 -background '#2a241c' +dither -colors 64 \
  -define png:exclude-chunks=date,time "$out"
echo "wrote $out"
