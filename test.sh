#!/usr/bin/env bash
# Builds Wingmere-2 with every test and runs them: once as shipped, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the web build
# in headless Chromium (WINGMERE_SKIP_WEB=1 leaves it out). Fuzzing the loaders
# is separate and open-ended: tests/fuzz/run.sh (docs/hardening.md).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh --test
jobs=$(nproc)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")

if [ "${WINGMERE_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWINGMERE_SANITIZE=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Leaks inside the X, GL, D-Bus and audio libraries are theirs, not ours.
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  (cd build-asan && ctest --output-on-failure -j"$jobs")
fi

# The web build, played in a real headless Chromium.
if [ "${WINGMERE_SKIP_WEB:-0}" != 1 ]; then
  bash scripts/deps.sh --web-test
  bash web.sh --no-serve
  bash tests/web/run.sh build-web/site
fi
