#!/usr/bin/env bash
# Simulates a child's taps on the resting butterflies of scripted games
# through the game's own code (bench/bench_touch.cpp) and writes
# docs/performance-touch.md. Builds in build-perf/ as run.sh does; needs no
# X server and runs in a few seconds; the taps come from a fixed seed, so
# the same code gives the same page. Usage: bash bench/touch.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWINGMERE_BENCH=ON -DWINGMERE_TESTS=OFF >/dev/null
cmake --build build-perf -j2 --target bench_touch
build-perf/bench_touch >docs/performance-touch.md
echo "wrote docs/performance-touch.md" >&2
