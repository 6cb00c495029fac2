#!/usr/bin/env bash
# Builds Wingmere-2 for the web browser into build-web/site, one static
# folder (index.html, page.js, wingmere2.js, wingmere2.wasm, img/, snd/),
# and serves it on 127.0.0.1.
# Usage: bash web.sh [--no-serve] [--port N]
set -euo pipefail
cd "$(dirname "$0")"

serve=1
port=${WINGMERE_WEB_PORT:-8000}
while [ $# -gt 0 ]; do
  case $1 in
    --no-serve) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: bash web.sh [--no-serve] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/deps.sh --web
# Debian's emscripten finds its JavaScript helpers (acorn) only here when
# another node than Debian's is first on the PATH.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

# The pictures and sounds: the generator is a native program.
cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release \
  -DWINGMERE_TESTS=OFF >/dev/null
cmake --build build-web/native -j"$jobs" --target assets

# The game in WebAssembly, with the page around it.
site=$PWD/build-web/site
emcmake cmake -S src/platform/web -B build-web/wasm \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DWEB_SITE_DIR="$site" >/dev/null
cmake --build build-web/wasm -j"$jobs"
rm -rf "$site/img" "$site/snd"
cp -r build-web/native/img build-web/native/snd "$site/"
cp build-web/native/icons/32.png "$site/favicon.png"
# The page fetches the files listed, with their sizes, as soon as it opens.
(cd "$site" && find img snd -type f -printf '%p %s\n' | sort >files.txt)
echo "Built the page in $site"

[ "$serve" = 1 ] || exit 0
echo "Wingmere-2 in the browser: http://127.0.0.1:$port/  (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
