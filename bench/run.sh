#!/usr/bin/env bash
# Measures the game against its floors and writes docs/performance.md.
# Builds in build-perf/ (nothing is installed beyond the test packages),
# runs every benchmark in a private X server with SDL's software renderer
# and with OpenGL, repeats each run (BENCH_REPS, 3 by default) and takes
# medians. Usage: bash bench/run.sh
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

# run RENDERER WHO MODE ARGS...: one run; every key=value it prints is
# recorded as "RENDERER WHO key value". Start-up counts only from the runs
# made for it (the help screen's run waits there on purpose); wall and
# processor time of whole runs of different kinds are left out.
run() {
  local rdr=$1 who=$2 mode=$3
  local skip='^(wall_s|cpu_s)='
  [ "$mode" = startup ] || skip='^(wall_s|cpu_s|startup_ms)='
  shift 2
  SDL_RENDER_DRIVER=$rdr "$b/bench_spawn" "$b/bench_$who" "$@" |
    tr ' ' '\n' | grep = | grep -Ev "$skip" |
    sed "s/^/$rdr $who /; s/=/ /" >>"$raw"
}

for rdr in software opengl; do
  echo "== $rdr" >&2
  for ((i = 0; i < reps; i++)); do
    echo "   round $((i + 1)) of $reps" >&2
    run "$rdr" game frames 600
    run "$rdr" floor frames 600
    for _ in 1 2; do
      run "$rdr" game startup
      run "$rdr" floor startup
    done
    run "$rdr" game play 10
    run "$rdr" floor play 10
    run "$rdr" game pacing 600
    run "$rdr" game help 10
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

out=docs/performance.md
{
  echo "# Performance"
  echo
  echo "Measured by \`bash bench/run.sh\` on $(date -u +%Y-%m-%d), on one machine"
  echo "($(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)),"
  echo "in a private Xvfb with no GPU. Every figure is the median of $reps runs"
  echo "(start-up: $((2 * reps))), game and floor alternating in the same"
  echo "session, so each ratio compares runs made side by side. The machine's"
  echo "two cores are shared with other work: expect a few per cent of noise."
  echo
  echo "The floor is bench/bench_floor.cpp: SDL, libpng and libvorbisfile used"
  echo "directly for the same window, renderer, canvas, audio device, 29"
  echo "pictures, 5 sounds and the same texture draws a frame. The game is"
  echo "bench/bench_game.cpp: the real start-up and frame loop on the real SDL"
  echo "platform, a key queued for the help screen, a full swarm of ten, nine"
  echo "collected pictures and the pointer moved by pushed motion events."
  echo
  echo "| renderer | figure | game | floor | ratio | goal | met |"
  echo "| --- | --- | --- | --- | --- | --- | --- |"
  for rdr in software opengl; do
    g=$(median $rdr game frame_ms); f=$(median $rdr floor frame_ms)
    q=$(ratio "$g" "$f")
    echo "| $rdr | frame, ms (unpaced) | $(fmt "$g" %.3f) | $(fmt "$f" %.3f) | $q | ≤ 1.10 | $(awk -v q="$q" 'BEGIN {print (q <= 1.10) ? "yes" : "no"}') |"
    g=$(median $rdr game startup_ms); f=$(median $rdr floor startup_ms)
    q=$(ratio "$g" "$f")
    echo "| $rdr | start-up to first frame of play, ms | $(fmt "$g" %.1f) | $(fmt "$f" %.1f) | $q | ≤ 1.25 | $(awk -v q="$q" 'BEGIN {print (q <= 1.25) ? "yes" : "no"}') |"
    g=$(median $rdr game play_cpu_frac); f=$(median $rdr floor play_cpu_frac)
    q=$(ratio "$g" "$f")
    echo "| $rdr | processor, 10 s of play, % of a core | $(awk -v v="$g" 'BEGIN {printf "%.1f", v * 100}') | $(awk -v v="$f" 'BEGIN {printf "%.1f", v * 100}') | $q | ≤ 1.15 | $(awk -v q="$q" 'BEGIN {print (q <= 1.15) ? "yes" : "no"}') |"
    g=$(median $rdr game help_cpu_frac)
    echo "| $rdr | processor, 10 s on the help screen, % of a core | $(awk -v v="$g" 'BEGIN {printf "%.2f", v * 100}') | – | – | < 1 % | $(awk -v v="$g" 'BEGIN {print (v < 0.01) ? "yes" : "no"}') |"
    g=$(awk -v r=$rdr '$1 == r && $2 == "game" && $3 == "peak_kb" {print $4}' "$raw" | sort -g | tail -1)
    f=$(awk -v r=$rdr '$1 == r && $2 == "floor" && $3 == "peak_kb" {print $4}' "$raw" | sort -g | tail -1)
    q=$(ratio "$g" "$f")
    echo "| $rdr | peak resident size, MiB | $(awk -v v="$g" 'BEGIN {printf "%.1f", v / 1024}') | $(awk -v v="$f" 'BEGIN {printf "%.1f", v / 1024}') | $q | ≤ 1.15 | $(awk -v q="$q" 'BEGIN {print (q <= 1.15) ? "yes" : "no"}') |"
    fps=$(median $rdr game fps); w=$(median $rdr game within_1ms)
    mx=$(awk -v r=$rdr '$1 == r && $2 == "game" && $3 == "max_err_ms" {print $4}' "$raw" | sort -g | tail -1)
    echo "| $rdr | pacing, frames a second (600 frames) | $(fmt "$fps" %.3f) | 60 | $(ratio "$fps" 60) | 59.95 – 60.05 | $(awk -v v="$fps" 'BEGIN {print (v >= 59.95 && v <= 60.05) ? "yes" : "no"}') |"
    echo "| $rdr | pacing, share within 1 ms of the 60 Hz grid | $(awk -v v="$w" 'BEGIN {printf "%.1f %%", v * 100}') | 100 % | – | ≥ 99 % | $(awk -v v="$w" 'BEGIN {print (v >= 0.99) ? "yes" : "no"}') |"
    echo "| $rdr | pacing, worst error of any run, ms | $(fmt "$mx" %.2f) | 0 | – | ≤ 3 | $(awk -v v="$mx" 'BEGIN {print (v <= 3) ? "yes" : "no"}') |"
  done
  echo
  echo "Draws a frame, counted in the game's frame-cost runs (median):"
  for rdr in software opengl; do
    echo "$rdr: $(median $rdr game draws_per_frame) texture draws, of them"
    echo "$(median $rdr game rotated_per_frame) rotated; the floor issues 32, 10 rotated."
  done
  echo
  echo "Peak resident size is the largest of all runs of each program (its"
  echo "start-up included). Pacing: each presentation is matched to the"
  echo "nearest line of an ideal 60 Hz grid whose phase is the median offset;"
  echo "the pacing sleeps on clock_nanosleep to absolute deadlines, never"
  echo "spinning (processor time while paced is in the play row)."
  echo
  echo "All runs:"
  echo
  echo '```'
  sort "$raw" | awk '{k = $1 " " $2 " " $3; v[k] = v[k] " " $4} END {for (k in v) print k ":" v[k]}' | sort
  echo '```'
} >"$out"
cat "$out"
