#!/usr/bin/env bash
# Measures the web build and writes docs/performance-web.md: the code sent
# to the browser (gzip), the time from opening the page to the help screen
# against the desktop game's start-up to its help screen (alternating in the
# same run), frames a second in headless Chromium over 10 s of play, and one
# frame drawn by a 2D canvas and by WebGL, and the time to draw a frame of
# play at devicePixelRatio 1, 2 and 3 with the processor slowed 4 x.
# Usage: bash bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ -z "${WINGMERE_BENCH_X:-}" ]; then
  bash scripts/deps.sh --test
  bash scripts/deps.sh --web-test
  bash web.sh --no-serve
  cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWINGMERE_BENCH=ON -DWINGMERE_TESTS=OFF >/dev/null
  cmake --build build-perf -j2 --target wingmere2 bench_spawn
  cc -shared -fPIC -O2 bench/present_stamp.c -o build-perf/present_stamp.so -ldl
  (cd tests/web && [ -d node_modules/puppeteer-core ] ||
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  export WINGMERE_BENCH_X=1
  exec xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' bash "$0" "$@"
fi

reps=${BENCH_REPS:-5}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
site=$root/build-web/site
# The drawing page beside the game's pictures.
mkdir -p build-web/bench
cp bench/web_draw.html build-web/bench/
ln -sfn "$root/build-web/native/img" build-web/bench/img

raw=$(mktemp)
source tests/web/serve.sh
serve_dir "$root/build-web"
trap 'kill "$SERVER_PID" 2>/dev/null; rm -f "$SERVER_LOG" "$raw"' EXIT
url=http://127.0.0.1:$PORT

# record WHO KEY=VALUE...: keeps every key=value printed
record() {
  local who=$1
  tr ' ' '\n' | grep = | sed "s/^/$who /; s/=/ /" >>"$raw"
}
web() { node bench/web_page.mjs "$@"; }

for ((i = 0; i < reps; i++)); do
  echo "round $((i + 1)) of $reps" >&2
  SDL_AUDIODRIVER=dummy LD_PRELOAD=$root/build-perf/present_stamp.so \
    build-perf/bench_spawn build-perf/wingmere2 | grep help_ms | record desktop
  web "$url/site/?test" startup | record web
done
for ((i = 0; i < 3; i++)); do
  web "$url/site/?test" fps | record web
  web "$url/bench/web_draw.html" draw | record draw
  for k in 1 2 3; do web "$url/site/?test" ratio "$k" | record ratio; done
done

load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() {
  awk -v w="$1" -v k="$2" '$1 == w && $2 == k {print $3}' "$raw" | sort -g |
    awk '{v[NR] = $1} END {
      if (NR == 0) print "nan";
      else if (NR % 2) print v[(NR + 1) / 2];
      else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
all() { awk -v w="$1" -v k="$2" '$1 == w && $2 == k {printf "%s ", $3}' "$raw"; }
gz() { gzip -6 -c "$1" | wc -c; }

js=$(gz "$site/wingmere2.js")
wasm=$(gz "$site/wingmere2.wasm")
page=$(( $(gz "$site/page.js") + $(gz "$site/index.html") ))
code_kb=$(awk -v a="$js" -v b="$wasm" 'BEGIN {printf "%.1f", (a + b) / 1024}')
desk=$(median desktop help_ms)
webms=$(median web help_ms)
ratio=$(awk -v a="$webms" -v b="$desk" 'BEGIN {printf "%.2f", a / b}')
fps=$(median web fps)
ok() { awk "BEGIN {print ($1) ? \"yes\" : \"no\"}"; }

cat >docs/performance-web.md <<MD
# Performance of the web build

Measured by \`bash bench/web.sh\` on $(date -u +%F), on one machine
($(nproc) cores, shared with other work), Debian's Chromium headless with
no GPU, the page served from 127.0.0.1. Medians; every run listed. Load
average (1, 5, 15 min) at the start: $load_before; at the end: $load_after.

| figure | web | goal | met |
| --- | --- | --- | --- |
| code sent (wingmere2.js + .wasm, gzip -6), KB | $code_kb | ≤ 250 | $(ok "$code_kb <= 250") |
| page open to help screen, ms (fresh browser) | $webms | ≤ 1.5 × desktop | $(ok "$ratio <= 1.5") |
| desktop start-up to help screen, ms (same run) | $desk | – | – |
| ratio web / desktop | $ratio | ≤ 1.5 | $(ok "$ratio <= 1.5") |
| frames a second over 10 s of play | $fps | 59.5 – 60.5 | $(ok "$fps >= 59.5 && $fps <= 60.5") |

Also sent: page.js and index.html, $page bytes gzip; the pictures and
sounds (img/, snd/) as generated.

Runs: page open to help $(all web help_ms)ms; desktop $(all desktop help_ms)ms;
frames a second $(all web fps).

## One frame drawn, 2D canvas against WebGL

bench/web_draw.html draws a frame of play 300 times (the scene, ten turned
and scaled butterflies, the panel and its icons, the net) and reads one
pixel back after each, so each frame is really drawn.

| | ms a frame |
| --- | --- |
| 2D canvas | $(median draw canvas2d_ms) |
| WebGL ($(awk '$1 == "draw" && $2 == "webgl_renderer" {print $3; exit}' "$raw" | tr '_' ' ')) | $(median draw webgl_ms) |
MD
cat >>docs/performance-web.md <<MD

## A frame of play at each devicePixelRatio

The canvas holds as many pixels as it is shown with, so a sharper screen
draws more. bench/web_page.mjs (mode \`ratio\`) plays in an 863 x 600
viewport at devicePixelRatio 1, 2 and 3 with the processor slowed 4 x
(DevTools' throttling), and times each frame from its first drawing to one
pixel read back, which makes the canvas finish the frame. Medians of three
runs, each the median (and 90th percentile) of 120 frames; goal: under 8 ms,
so a frame never misses its 16 ms.

| devicePixelRatio | ms a frame | 90th percentile | under 8 ms |
| --- | --- | --- | --- |
MD
for k in 1 2 3; do
  m=$(median ratio "draw_ms_$k")
  echo "| $k | $m | $(median ratio "draw_p90_ms_$k") | $(ok "$m < 8") |" \
    >>docs/performance-web.md
done
echo >>docs/performance-web.md
echo "Runs: $(for k in 1 2 3; do echo -n "ratio $k: $(all ratio "draw_ms_$k")ms; "; done)" \
  >>docs/performance-web.md
cat docs/performance-web.md
