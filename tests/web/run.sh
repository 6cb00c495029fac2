#!/usr/bin/env bash
# Plays the built web page in Debian's Chromium, headless, driven by
# puppeteer-core (which never downloads a browser of its own); then the
# game's main paths in each engine: Chromium, Firefox ESR (puppeteer-core
# over WebDriver BiDi) and WebKitGTK's MiniBrowser (WebKitWebDriver under
# an Xvfb of its own). WINGMERE_ENGINES=firefox,... picks the engines.
# Usage: bash tests/web/run.sh SITE_DIR [OUT_DIR]   (WINGMERE_WEB_SMOKE=1: a smoke check)
# OUT_DIR (default: SITE_DIR/../browser-test) receives the screenshots.
# WINGMERE_RECORD_SAMPLE names the native build's tests/record_sample, whose
# recorded game the page replays; without it that test is skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "${1:?usage: run.sh SITE_DIR [OUT_DIR]}" && pwd)
if [ -n "${WINGMERE_RECORD_SAMPLE:-}" ]; then
  [ -x "$WINGMERE_RECORD_SAMPLE" ] || {
    echo "FAIL: no record_sample at $WINGMERE_RECORD_SAMPLE" >&2
    exit 1
  }
  WINGMERE_RECORD_SAMPLE=$(readlink -f "$WINGMERE_RECORD_SAMPLE")
  export WINGMERE_RECORD_SAMPLE
else
  echo "NOTE: WINGMERE_RECORD_SAMPLE is not set: the replay is skipped" >&2
fi
out=${2:-$site/../browser-test}
mkdir -p "$out"
out=$(cd "$out" && pwd)

cd "$here"
export PUPPETEER_SKIP_DOWNLOAD=1
[ -d node_modules/puppeteer-core ] ||
  npm ci --no-audit --no-fund --loglevel=error

source "$here/serve.sh"
serve_dir "$site"
trap 'kill "$SERVER_PID" 2>/dev/null; rm -f "$SERVER_LOG"' EXIT

# The smoke check (WINGMERE_WEB_SMOKE=1) only opens the page: every file
# loads, the help screen shows every species, nothing logs an error.
if [ "${WINGMERE_WEB_SMOKE:-0}" = 1 ]; then
  log=$(mktemp)
  trap 'kill "$SERVER_PID" 2>/dev/null; rm -f "$SERVER_LOG" "$log"' EXIT
  WINGMERE_URL="http://127.0.0.1:$PORT/?test" WINGMERE_OUT="$out" node --test \
    --test-name-pattern='^the help screen shows|^the page logged no error' \
    game.test.mjs | tee "$log"
  # A renamed test would match no pattern and be skipped: both must run.
  grep -qx '# pass 2' "$log" || {
    echo "FAIL: the smoke check did not run both of its tests" >&2
    exit 1
  }
  exit
fi

# Both runs go on whatever the other finds; the failures are told again at
# the end, where one who reads only the tail of a long log sees them.
log=$(mktemp)
trap 'kill "$SERVER_PID" 2>/dev/null; rm -f "$SERVER_LOG" "$log"' EXIT
failed=0
# The page in its test mode, which gives the tests their hooks.
WINGMERE_URL="http://127.0.0.1:$PORT/?test" WINGMERE_OUT="$out" \
  WINGMERE_SITE="$site" \
  node --test language.test.mjs game.test.mjs files.test.mjs page.test.mjs \
    offline.test.mjs \
    touch.test.mjs replay.test.mjs calm.test.mjs languages.test.mjs 2>&1 |
  tee -a "$log" || failed=1
# Each engine on a host of its own, which its offline step stops.
WINGMERE_SITE="$site" node --test engines.test.mjs 2>&1 | tee -a "$log" ||
  failed=1
if [ "$failed" = 1 ]; then
  echo "== the failed tests, again:"
  awk '/^ *not ok /{n = 14} n-- > 0' "$log"
  exit 1
fi
