#!/usr/bin/env bash
# Checks the formatting, builds Wingmere-2 with every test and runs them:
# once as shipped, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# the threaded sound code under ThreadSanitizer, then the web build in the
# browsers' engines. Fuzzing the loaders is separate and open-ended:
# tests/fuzz/run.sh (docs/hardening.md).
#
#   bash test.sh                      # every part, in this order:
#   bash test.sh format plain         # some parts only
#
# The parts: format (clang-format), plain (the build as shipped, every unit
# and end-to-end test), sanitize (the same under ASan and UBSan), tsan (the
# sound threads under TSan), web (the page built and played in Chromium,
# Firefox and WebKit). The old switches still leave a part out:
# WINGMERE_SKIP_SANITIZE=1, WINGMERE_SKIP_TSAN=1, WINGMERE_SKIP_WEB=1.
set -euo pipefail
cd "$(dirname "$0")"
all=(format plain sanitize tsan web)
parts=("$@")
if [ ${#parts[@]} -eq 0 ]; then
  parts=(format plain)
  [ "${WINGMERE_SKIP_SANITIZE:-0}" = 1 ] || parts+=(sanitize)
  [ "${WINGMERE_SKIP_TSAN:-0}" = 1 ] || parts+=(tsan)
  [ "${WINGMERE_SKIP_WEB:-0}" = 1 ] || parts+=(web)
fi
for p in "${parts[@]}"; do
  [[ " ${all[*]} " == *" $p "* ]] ||
    { echo "usage: bash test.sh [${all[*]}]..." >&2; exit 2; }
done
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

bash scripts/deps.sh --test
jobs=$(nproc)
# Every test runs once: the end-to-end tests wait for a window, a frame or a
# box, never for a fixed time, so a busy machine makes them slower, not
# wrong.
ctest_args=(--output-on-failure -j"$jobs")

# Every C and C++ file is as clang-format (.clang-format) leaves it.
if wants format; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.c' '*.cpp' '*.h'
  else
    find src tools tests bench \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) \
      -print0
  fi | xargs -0 -r clang-format --dry-run --Werror
  echo "format: every C and C++ file is as clang-format leaves it"
fi

# The build as shipped; the web part replays a game recorded by this build.
if wants plain || wants web; then
  cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWINGMERE_WERROR=ON >/dev/null
  if wants plain; then
    cmake --build build-test -j"$jobs"
    (cd build-test && ctest "${ctest_args[@]}")
  else
    cmake --build build-test -j"$jobs" --target record_sample box_reference
  fi
fi

if wants sanitize; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWINGMERE_SANITIZE=ON \
    -DWINGMERE_WERROR=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Leaks inside D-Bus and Mesa's GL driver are theirs, not ours.
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  (cd build-asan && ctest "${ctest_args[@]}")
fi

# The mixer, the audio device and the sound worker under ThreadSanitizer:
# the game thread, SDL's audio thread and the decoding worker share them.
if wants tsan; then
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWINGMERE_TSAN=ON -DWINGMERE_WERROR=ON >/dev/null
  cmake --build build-tsan -j"$jobs" --target unit_tests
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    build-tsan/tests/unit_tests \
    --gtest_filter='PlatformMixer.*:AudioDevice.*:SoundMemory.*'
fi

# The web build, played in real headless browsers.
if wants web; then
  bash scripts/deps.sh --web-test
  bash web.sh --no-serve
  # The page replays the game recorded by the native build's record_sample.
  WINGMERE_RECORD_SAMPLE=build-test/tests/record_sample \
    bash tests/web/run.sh build-web/site
fi
