#!/usr/bin/env bash
# Builds the loader fuzzers with clang in a build folder of their own, runs
# every kept regression input once, then fuzzes each target for a bounded
# time. Seeds: the generated pictures and sounds and the test fixtures.
# Not part of test.sh: a fresh find must not fail an unrelated change. The
# kept inputs run in every test run anyway (tests/fuzz_regressions_test.cpp).
#   FUZZ_SECONDS=600 bash tests/fuzz/run.sh          # ten minutes a target
#   bash tests/fuzz/run.sh fuzz_ogg                  # one target only
# Environment: FUZZ_SECONDS (default 60), FUZZ_BUILD (default build-fuzz),
# FUZZ_JOBS (build jobs, default 2), FUZZ_ASSETS (a build folder whose img/
# and snd/ serve as seeds, instead of generating them here). New corpus entries stay in
# FUZZ_BUILD/corpus/<target>, so later runs go on where this one stopped; an
# input that finds a fault lands in FUZZ_BUILD/artifacts/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
secs=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-$root/build-fuzz}
targets=("$@")
bash "$root/scripts/deps.sh" --fuzz
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_png fuzz_ogg fuzz_recording)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DWINGMERE_FUZZ=ON -DWINGMERE_TESTS=OFF >/dev/null
assets=${FUZZ_ASSETS:-$build}
extra=()
[ -n "${FUZZ_ASSETS:-}" ] || extra=(assets)
cmake --build "$build" -j"${FUZZ_JOBS:-2}" --target "${targets[@]}" "${extra[@]}"

# Leaks count as faults; the fuzzers load no system library that leaks.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
for t in "${targets[@]}"; do
  case $t in
  fuzz_png) ext=png seeds=("$assets/img") ;;
  fuzz_ogg) ext=ogg seeds=("$assets/snd") ;;
  fuzz_recording) ext=rec seeds=() ;;
  *) echo "unknown target $t" >&2; exit 2 ;;
  esac
  corpus=$build/corpus/$t
  art=$build/artifacts/$t
  mkdir -p "$corpus" "$art"
  cp -n "$root"/tests/fixtures/*."$ext" "$corpus"/ 2>/dev/null || true

  regs=()
  for f in "$root/tests/fuzz/regressions/$t"/*; do
    [ -f "$f" ] && regs+=("$f")
  done
  if [ ${#regs[@]} -gt 0 ]; then
    echo "== $t: ${#regs[@]} regression input(s)"
    "$build/tests/fuzz/$t" -rss_limit_mb=2048 -timeout=20 "${regs[@]}" \
      >"$build/$t.regressions.log" 2>&1 || {
      tail -40 "$build/$t.regressions.log" >&2
      failed+=("$t (regression)")
      continue
    }
  fi

  echo "== $t: fuzzing for $secs s"
  # Inputs of the size of our files; the long music seed is cut to that.
  if ! "$build/tests/fuzz/$t" -max_total_time="$secs" -timeout=20 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$art/" "$corpus" "${seeds[@]}" \
    >"$build/$t.log" 2>&1; then
    tail -60 "$build/$t.log" >&2
    echo "$t found a fault; the input is in $art/" >&2
    failed+=("$t")
    continue
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build/$t.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} target(s) clean"
