#!/usr/bin/env bash
# Builds Wingmere-2 for the web browser into build-web/site, one static
# folder (index.html, sw.js, manifest.webmanifest and files named by their
# content's hash: the code, the page's scripts, the pictures' atlas, the
# sounds, the icons), and serves it on 127.0.0.1.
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

# The pictures and sounds: the generator is a native program. The page
# takes its own: the pictures in one atlas, the music for phones' networks.
cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release \
  -DWINGMERE_TESTS=OFF >/dev/null
cmake --build build-web/native -j"$jobs" --target assets web_assets
# The atlases as lossy WebP at quality 85 with lossless alpha, so the mask's
# edges stay exact (sizes and difference scores in
# docs/performance-web.md); -exact keeps the colour under transparent pixels.
web=build-web/native/web
for pam in "$web"/pictures-*.pam; do
  cwebp -quiet -q 85 -m 6 -exact -metadata none "$pam" -o "${pam%.pam}.webp"
done

# The game in WebAssembly, with the page around it, then the folder.
stage=$PWD/build-web/stage
site=$PWD/build-web/site
emcmake cmake -S src/platform/web -B build-web/wasm \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DWEB_SITE_DIR="$stage" >/dev/null
cmake --build build-web/wasm -j"$jobs"
python3 src/platform/web/site.py "$stage" "$web" build-web/native/snd "$site"
echo "Built the page in $site"

[ "$serve" = 1 ] || exit 0
echo "Wingmere-2 in the browser: http://127.0.0.1:$port/  (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
