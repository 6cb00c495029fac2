#!/usr/bin/env bash
# Builds Wingmere-2 and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWINGMERE_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target wingmere2
exec ./build/wingmere2
