#!/usr/bin/env bash
# Plays the built web page in Debian's Chromium, headless, driven by
# puppeteer-core (which never downloads a browser of its own).
# Usage: bash tests/web/run.sh SITE_DIR [OUT_DIR]
# OUT_DIR (default: SITE_DIR/../browser-test) receives the screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:?usage: run.sh SITE_DIR [OUT_DIR]}" && pwd)
out=${2:-$site/../browser-test}
mkdir -p "$out"
out=$(cd "$out" && pwd)

cd "$here"
export PUPPETEER_SKIP_DOWNLOAD=1
[ -d node_modules/puppeteer-core ] ||
  npm ci --no-audit --no-fund --loglevel=error

# A local server on a free port; it names the port on its first line.
log=$(mktemp)
python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
port=
for _ in $(seq 100); do
  port=$(grep -o 'port [0-9]*' "$log" | head -1 | cut -d' ' -f2 || true)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the local server did not start" >&2; cat "$log" >&2; exit 1; }

WINGMERE_URL="http://127.0.0.1:$port/" WINGMERE_OUT="$out" \
  node --test game.test.mjs
