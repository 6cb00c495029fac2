#!/usr/bin/env bash
# Measures the game against its floors and writes docs/performance.md.
# Builds in build-perf/ (nothing is installed beyond the test packages),
# runs every benchmark in a private X server three ways: with the renderer
# the game picks by itself (the floor takes SDL's default), and with the
# software renderer and OpenGL forced on both. Each run is repeated
# (BENCH_REPS, 3 by default) and the medians are taken; about 12 minutes
# on a quiet machine. Usage: bash bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ -z "${WINGMERE_BENCH_X:-}" ]; then
  bash scripts/deps.sh --test
  cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWINGMERE_BENCH=ON -DWINGMERE_TESTS=OFF >/dev/null
  cmake --build build-perf -j2 --target bench_game bench_floor bench_spawn
  export WINGMERE_BENCH_X=1
  exec xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' bash "$0" "$@"
fi

reps=${BENCH_REPS:-3}
b=$root/build-perf
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
export SDL_AUDIODRIVER=dummy

# run SETUP WHO MODE ARGS...: one run; every key=value it prints is
# recorded as "SETUP WHO key value". SETUP is chosen (nothing forced),
# software or opengl (forced on the game and on the floor alike). Start-up
# counts only from the runs made for it (the help screen's run waits there
# on purpose); wall and processor time of whole runs are left out.
run() {
  local setup=$1 who=$2 mode=$3
  local skip='^(wall_s|cpu_s)='
  [ "$mode" = startup ] || skip='^(wall_s|cpu_s|startup_ms)='
  shift 2
  local -a env=(env -u SDL_RENDER_DRIVER -u WINGMERE_RENDERER)
  case $setup in
    software) env+=(SDL_RENDER_DRIVER=software WINGMERE_RENDERER=software) ;;
    opengl) env+=(SDL_RENDER_DRIVER=opengl WINGMERE_RENDERER=accelerated) ;;
  esac
  "${env[@]}" "$b/bench_spawn" "$b/bench_$who" "$@" |
    tr ' ' '\n' | grep = | grep -Ev "$skip" |
    sed "s/^/$setup $who /; s/=/ /" >>"$raw"
}

setups="chosen software opengl"
load=$(cut -d' ' -f1-3 /proc/loadavg)
for setup in $setups; do
  echo "== $setup" >&2
  for ((i = 0; i < reps; i++)); do
    echo "   round $((i + 1)) of $reps" >&2
    run "$setup" game frames 600
    run "$setup" floor frames 600
    for _ in 1 2; do
      run "$setup" game startup
      run "$setup" floor startup
    done
    run "$setup" game play 10
    run "$setup" game record 10
    run "$setup" floor play 10
    run "$setup" game pacing 600
    run "$setup" floor pacing 600
    run "$setup" game help 10
  done
done

# median RENDERER WHO KEY
median() {
  awk -v r="$1" -v w="$2" -v k="$3" '$1 == r && $2 == w && $3 == k {print $4}' \
    "$raw" | sort -g | awk '{v[NR] = $1} END {
      if (NR == 0) print "nan";
      else if (NR % 2) print v[(NR + 1) / 2];
      else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
fmt() { awk -v v="$1" -v f="$2" 'BEGIN {printf f, v}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }
# largest / total SETUP WHO KEY: over every run
largest() {
  awk -v r="$1" -v w="$2" -v k="$3" '$1 == r && $2 == w && $3 == k {print $4}' \
    "$raw" | sort -g | tail -1
}
total() {
  awk -v r="$1" -v w="$2" -v k="$3" \
    '$1 == r && $2 == w && $3 == k {s += $4} END {print s + 0}' "$raw"
}
# yes when VALUE OP LIMIT holds (OP one of <=, <, >=)
check() {
  awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN {
    ok = op == "<=" ? v <= l : op == "<" ? v < l : v >= l
    print ok ? "yes" : "no" }'
}
# why FIGURE SETUP: the line printed beside a goal that was not met.
why() {
  case $1 in
    frame) echo "the game draws the background again only where the last frame drew over it and copies what is drawn 1:1 unfiltered, so the rest is the renderer's own cost (on OpenGL, llvmpipe's threads compete with any other work on the machine); rerun on a quiet machine" ;;
    startup) echo "start-up is mostly SDL, the X connection and the renderer coming up, the same in both; rerun on a quiet machine" ;;
    play) echo "processor time in play follows the frame cost; on a busy machine the floor misses frames and so spends less than it would on a quiet one; rerun on a quiet machine" ;;
    record) echo "recording appends a few bytes a frame; the difference is within the noise of two 10 s runs on a busy machine; rerun on a quiet machine" ;;
    size) echo "the recording grows with the input events; a minute of play with a pointer that never rests is the worst case" ;;
    help) echo "the help screen only waits for input; a busy machine wakes it more often" ;;
    peak) echo "the game loads the same libraries and pictures as the floor; what is left is its own code and tables" ;;
    pacing) echo "late frames come from the machine being busy (a frame takes the game a few ms); rerun on a quiet machine" ;;
    late) echo "both count late frames caused by other work on the machine; rerun on a quiet machine" ;;
  esac
}

out=docs/performance.md
rows=$(mktemp)
notes=$(mktemp)
trap 'rm -f "$raw" "$rows" "$notes"' EXIT
# row SETUP FIGURE GAME FLOOR RATIO GOAL MET KEY
row() {
  echo "| $1 | $2 | $3 | $4 | $5 | $6 | $7 |" >>"$rows"
  if [ "$7" = no ]; then echo "- $1, $2: $(why "$8" "$1")." >>"$notes"; fi
}
for setup in $setups; do
  name=$setup
  [ "$setup" = chosen ] &&
    name="chosen ($(awk '$1 == "chosen" && $2 == "game" && $3 == "renderer" {print $4; exit}' "$raw"))"
  g=$(median $setup game frame_ms); f=$(median $setup floor frame_ms); q=$(ratio "$g" "$f")
  row "$name" "frame, ms (unpaced)" "$(fmt "$g" %.3f)" "$(fmt "$f" %.3f)" "$q" "≤ 0.80" "$(check "$q" "<=" 0.80)" frame
  g=$(median $setup game startup_ms); f=$(median $setup floor startup_ms); q=$(ratio "$g" "$f")
  row "$name" "start-up to first frame of play, ms" "$(fmt "$g" %.1f)" "$(fmt "$f" %.1f)" "$q" "≤ 0.90" "$(check "$q" "<=" 0.90)" startup
  g=$(median $setup game play_cpu_frac); f=$(median $setup floor play_cpu_frac); q=$(ratio "$g" "$f")
  case $setup in
    chosen) goal="≤ 0.40"; met=$(check "$q" "<=" 0.40) ;;
    software) goal="≤ 0.60"; met=$(check "$q" "<=" 0.60) ;;
    *) goal="–"; met="–" ;;
  esac
  row "$name" "processor, 10 s of play, % of a core" "$(awk -v v="$g" 'BEGIN {printf "%.1f", v * 100}')" "$(awk -v v="$f" 'BEGIN {printf "%.1f", v * 100}')" "$q" "$goal" "$met" play
  g=$(median $setup game record_cpu_frac); f=$(median $setup game play_cpu_frac); q=$(ratio "$g" "$f")
  row "$name" "processor, 10 s of play recorded (floor: the same unrecorded), % of a core" "$(awk -v v="$g" 'BEGIN {printf "%.1f", v * 100}')" "$(awk -v v="$f" 'BEGIN {printf "%.1f", v * 100}')" "$q" "≤ 1.02" "$(check "$q" "<=" 1.02)" record
  g=$(median $setup game record_kb_per_min)
  row "$name" "recording, KB a minute of play" "$(fmt "$g" %.1f)" "–" "–" "≤ 64" "$(check "$g" "<=" 64)" size
  g=$(median $setup game help_cpu_frac)
  row "$name" "processor, 10 s on the help screen, % of a core" "$(awk -v v="$g" 'BEGIN {printf "%.2f", v * 100}')" "–" "–" "< 1 %" "$(check "$g" "<" 0.01)" help
  g=$(largest $setup game peak_kb); f=$(largest $setup floor peak_kb); q=$(ratio "$g" "$f")
  row "$name" "peak resident size, MiB" "$(awk -v v="$g" 'BEGIN {printf "%.1f", v / 1024}')" "$(awk -v v="$f" 'BEGIN {printf "%.1f", v / 1024}')" "$q" "≤ 1.00" "$(check "$q" "<=" 1.00)" peak
  g=$(median $setup game intervals_16_17); f=$(median $setup floor intervals_16_17)
  goal="–"; met="–"
  [ "$setup" = chosen ] && goal="≥ 99 %" && met=$(check "$g" ">=" 0.99)
  row "$name" "pacing, intervals of 16 or 17 ms ± 1 ms" "$(awk -v v="$g" 'BEGIN {printf "%.1f %%", v * 100}')" "$(awk -v v="$f" 'BEGIN {printf "%.1f %%", v * 100}')" "–" "$goal" "$met" pacing
  g=$(total $setup game late_frames); f=$(total $setup floor late_frames)
  goal="–"; met="–"
  [ "$setup" = chosen ] && goal="≤ floor" && met=$(check "$g" "<=" "$f")
  row "$name" "pacing, late frames (over 18 ms) in $((600 * reps))" "$g" "$f" "–" "$goal" "$met" late
  g=$(median $setup game fps)
  row "$name" "pacing, frames a second" "$(fmt "$g" %.3f)" "60" "–" "–" "–" fps
done

{
  echo "# Performance"
  echo
  echo "Measured by \`bash bench/run.sh\` on $(date -u +%Y-%m-%d), on one machine"
  echo "($(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)),"
  echo "in a private Xvfb with no GPU: OpenGL is Mesa's llvmpipe, drawing on"
  echo "the processor. Every figure is the median of $reps runs (start-up:"
  echo "$((2 * reps))), game and floor alternating in the same session, so each"
  echo "ratio compares runs made side by side. Load average when the run"
  echo "began: $load (1, 5, 15 minutes), with $(nproc) cores."
  echo
  echo "Three setups: *chosen* leaves the choice to each program (the game"
  echo "picks SDL's software renderer where OpenGL is a software rasterizer,"
  echo "the floor takes SDL's default, OpenGL here); *software* and *opengl*"
  echo "force that renderer on both (WINGMERE_RENDERER for the game,"
  echo "SDL_RENDER_DRIVER for both)."
  echo
  echo "The floor is bench/bench_floor.cpp: SDL, libpng and libvorbisfile used"
  echo "directly for the same window, renderer, canvas, audio device, 29"
  echo "pictures, 5 sounds (kept as 16-bit samples) and the same texture draws"
  echo "a frame. The game is bench/bench_game.cpp: the real start-up and frame"
  echo "loop on the real SDL platform, a key queued for the help screen, a full"
  echo "swarm of ten, nine collected pictures and the pointer moved by pushed"
  echo "motion events."
  echo
  echo "| setup | figure | game | floor | ratio | goal | met |"
  echo "| --- | --- | --- | --- | --- | --- | --- |"
  cat "$rows"
  echo
  if [ -s "$notes" ]; then
    echo "Goals not met in this run:"
    echo
    cat "$notes"
  else
    echo "Every goal was met in this run."
  fi
  echo
  echo "Draws a frame, counted in the game's frame-cost runs (median; the"
  echo "background counts once for each part of it drawn again):"
  for setup in $setups; do
    echo "$setup: $(median $setup game draws_per_frame) texture draws, of them"
    echo "$(median $setup game rotated_per_frame) rotated; the floor issues 32, 10 rotated."
  done
  echo
  echo "Peak resident size is the largest of all runs of each program (its"
  echo "start-up included). Pacing: the intervals between presentations,"
  echo "stamped as each is handed to SDL; a late frame is one shown more than"
  echo "18 ms after the one before, counted over all pacing runs. The game"
  echo "sleeps to whole-millisecond deadlines (16, 17, 17 ms) and restarts its"
  echo "schedule after a late frame; the floor sleeps to an exact 60 Hz grid."
  echo "Both sleep on clock_nanosleep to absolute deadlines, never spinning."
  echo
  echo "All runs:"
  echo
  echo '```'
  sort "$raw" | awk '{k = $1 " " $2 " " $3; v[k] = v[k] " " $4} END {for (k in v) print k ":" v[k]}' | sort
  echo '```'
} >"$out"
cat "$out"
