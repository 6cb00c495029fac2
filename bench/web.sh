#!/usr/bin/env bash
# Measures the web build and writes docs/performance-web.md: the code sent
# to the browser (gzip), the time from opening the page to the help screen
# against the desktop game's start-up to its help screen (alternating in the
# same run), frames a second in headless Chromium over 10 s of play, and one
# frame drawn by a 2D canvas and by WebGL, the phone's first visit against
# the network's floor for its files (alternating in the same run), and the time to draw a frame of
# play at devicePixelRatio 1, 2 and 3 with the processor slowed 4 x; the
# requests for a file that never arrives; frames a second in Firefox and
# WebKitGTK; Lighthouse's mobile audit (its four scores, total blocking
# time, the longest task); the goals' figures in one table at the top.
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
  # A child's taps, simulated through the game's code (no X server needed).
  bash bench/touch.sh
  (cd tests/web && [ -d node_modules/puppeteer-core ] ||
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  (cd bench && [ -d node_modules/lighthouse ] ||
    npm ci --no-audit --no-fund --loglevel=error)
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
  node bench/web_visit.mjs "$site" mobile | record mobile
  node bench/web_visit.mjs "$site" offline | record visit
done
node bench/web_visit.mjs "$site" lost | record visit
for ((i = 0; i < 3; i++)); do
  for engine in firefox webkit; do
    # WebKitWebDriver now and then fails a call during play ("unknown
    # error", or a script result it cannot parse), a slip of the driver's:
    # such a run is left out and counted rather than ending the bench; its
    # error still shows.
    node bench/web_engines.mjs "$site" "$engine" | record engines ||
      echo "engines failed_$engine 1" >>"$raw"
  done
  web "$url/site/?test" fps | record web
  node bench/web_lighthouse.mjs "$site" | record lighthouse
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

js=$(gz "$site"/wingmere2.*.js)
wasm=$(gz "$site"/wingmere2.*.wasm)
# The page a player gets: index.html and its scripts, the game's code and
# the test mode's module aside.
page=$(gz "$site/index.html")
for f in "$site"/*.js; do
  case ${f##*/} in
    wingmere2.*|page_test.*) ;;
    *) page=$((page + $(gz "$f"))) ;;
  esac
done
code_kb=$(awk -v a="$js" -v b="$wasm" 'BEGIN {printf "%.1f", (a + b) / 1024}')
desk=$(median desktop help_ms)
webms=$(median web help_ms)
ratio=$(awk -v a="$webms" -v b="$desk" 'BEGIN {printf "%.2f", a / b}')
fps=$(median web fps)
m_help=$(median mobile help_ms)
m_kb=$(median mobile help_kb)
m_req=$(median mobile help_requests)
m_visit=$(median mobile visit_kb)
# The network's floor: the same files asked for at once by a page of
# index.html's size, each run right after its visit, in the same browser.
m_floor=$(median mobile floor_ms)
floor_ratio=$(awk -v a="$m_help" -v b="$m_floor" 'BEGIN {printf "%.2f", a / b}')
off=$(median visit offline_help_ms)
off_ratio=$(awk -v a="$off" -v b="$desk" 'BEGIN {printf "%.2f", a / b}')
atlas_kb=$(cat "$site"/pictures-*.webp | wc -c | awk '{printf "%.1f", $1 / 1024}')
music_kb=$(du -b "$site"/snd-Music.*.ogg | awk '{printf "%.1f", $1 / 1024}')
ok() { awk "BEGIN {print ($1) ? \"yes\" : \"no\"}"; }
# The reach of a finger, as bench/touch.sh wrote it.
touch_md=docs/performance-touch.md
touch_beside=$(sed -n "s/.*struck by .* today, \([0-9.]* %\) with a finger's reach.*/\1/p" "$touch_md")
touch_aimed=$(sed -n 's/^Goal: .*aimed butterfly: [a-z ]* (\([0-9.]* %\)).*/\1/p' "$touch_md")
touch_glass=$(sed -n 's/^Goal: .*glass than today: \([a-z ]*\)\..*/\1/p' "$touch_md")

engines=$(cd tests/web && node -e \
  'import("./engines.mjs").then(m => console.log(m.Engines.length))')
version() {
  awk -v k="version_$1" '$1 == "engines" && $2 == k {print $3; exit}' "$raw" |
    tr '_' ' '
}
fps_ff=$(median engines fps_firefox)
fps_wk=$(median engines fps_webkit)
lost=$(median visit lost_requests)
# The counts the tables name, as the layout has them.
layout() { sed -n "s/.*constexpr int $1 = \([0-9]*\);.*/\1/p" src/layout.h; }
species=$(layout SpeciesCnt)
strip="$(layout CellCnt) cells of $(layout CellW) x $(layout CellH)"

cat >docs/performance-web.md <<MD
# Performance of the web build

Measured by \`bash bench/web.sh\` on $(date -u +%F), on one machine
($(nproc) cores, shared with other work), Debian's Chromium headless with
no GPU, the page served from 127.0.0.1. Medians; every run listed. Load
average (1, 5, 15 min) at the start: $load_before; at the end: $load_after.
Engines: Chromium $(chromium --version 2>/dev/null | awk '{print $2}'),
$(version firefox), WebKitGTK's $(version webkit).

## Goals

The first visit on Lighthouse's mobile profile (see A player's visits),
frames a second unthrottled; Firefox and WebKitGTK draw in software here.

| figure | web | goal | met |
| --- | --- | --- | --- |
| page open to the help screen, Chromium, mobile profile, ms | $(median mobile help_ms) | ≤ 2000 | $(ok "$(median mobile help_ms) <= 2000") |
| page open to the help screen against the network's floor for its files, mobile profile, same run ($m_help / $m_floor ms) | $floor_ratio × | ≤ 1.15 × | $(ok "$floor_ratio <= 1.15") |
| bytes before the help screen, KB (requests) | $(median mobile help_kb) ($(median mobile help_requests)) | ≤ 160 | $(ok "$(median mobile help_kb) <= 160") |
| bytes of the whole first visit, KB | $(median mobile visit_kb) | ≤ 1024 | $(ok "$(median mobile visit_kb) <= 1024") |
| requests for a file that never arrives | $lost | ≤ 3 | $(ok "$lost <= 3") |
| engines whose game tests run in test.sh | $engines | 3 | $(ok "$engines >= 3") |
| frames a second in play, Chromium | $(median web fps) | 59.5 – 60.5 | $(ok "$(median web fps) >= 59.5 && $(median web fps) <= 60.5") |
| frames a second in play, Firefox | $fps_ff | measured | – |
| frames a second in play, WebKitGTK | $fps_wk | measured | – |
| longest task begun from the help screen to the first frame of play, mobile profile, ms | $(median mobile play_longest_ms) | ≤ 50 | $(ok "$(median mobile play_longest_ms) <= 50") |
| a finger's taps 16 CSS px beside a resting butterfly that strike it, phone held sideways (bench/touch.sh) | $touch_beside | ≥ 90 % | $(ok "${touch_beside% %} >= 90") |
| a child's simulated taps on the aimed butterfly, σ 2.5 mm, phone held sideways (bench/touch.sh) | $touch_aimed | ≥ 90 % | $(ok "${touch_aimed% %} >= 90") |
| glass strikes no more than with a mouse's rule, every device (bench/touch.sh) | $touch_glass | met | $(ok "\"$touch_glass\" == \"met\"") |
| Lighthouse mobile performance | $(median lighthouse performance) | ≥ 95 | $(ok "$(median lighthouse performance) >= 95") |
| Lighthouse total blocking time, ms | $(median lighthouse tbt_ms) | ≤ 200 | $(ok "$(median lighthouse tbt_ms) <= 200") |
| Lighthouse accessibility, best practices, SEO | $(median lighthouse accessibility), $(median lighthouse best_practices), $(median lighthouse seo) | 100, 100, 100 | $(ok "$(median lighthouse accessibility) + $(median lighthouse best_practices) + $(median lighthouse seo) >= 300") |

Runs: Firefox $(all engines fps_firefox); WebKitGTK $(all engines fps_webkit).
Runs the driver failed and that were left out: Firefox $(all engines failed_firefox | wc -w), WebKitGTK $(all engines failed_webkit | wc -w).

## The game against the desktop

| figure | web | goal | met |
| --- | --- | --- | --- |
| code sent (wingmere2.js + .wasm, gzip -6), KB | $code_kb | ≤ 250 | $(ok "$code_kb <= 250") |
| page open to help screen, ms (fresh browser) | $webms | ≤ 1.0 × desktop | $(ok "$webms <= $desk") |
| desktop start-up to help screen, ms (same run) | $desk | – | – |
| ratio web / desktop | $ratio | ≤ 1.0 | $(ok "$webms <= $desk") |
| frames a second over 10 s of play | $fps | 59.5 – 60.5 | $(ok "$fps >= 59.5 && $fps <= 60.5") |

Also sent: the page's scripts and index.html, $page bytes gzip; the pictures' atlases
($atlas_kb KB in all) and the sounds (the music $music_kb KB).

Runs: page open to help $(all web help_ms)ms; desktop $(all desktop help_ms)ms;
frames a second $(all web fps).

## A player's visits

bench/web_visit.mjs serves the folder as a static host should (gzip for
text and WebAssembly, hashed files kept for a year) and opens it in a
fresh browser. The first visit is a player's (the page without its test
mode, whose module would cost a round trip of its own; the help screen
counted when the page's notice goes, its colour checked on the canvas)
on Lighthouse's mobile profile as DevTools applies it: 562.5 ms added to
each request, 1,474.56 kbit/s down, 675 kbit/s up, the processor slowed
4 ×. Bytes are as sent (gzip
included); those before the help screen by the page's resource timing,
those of the whole visit until the service worker has stored the game.
The network's floor follows each first visit in the same browser, in a
context of its own (no cache, no service worker, no open connection) on
the same profile: a page as large as index.html as sent (gzip, random
letters in a comment) that asks at once for every file the visit fetched
before its help screen (the visit's own resource timing) and reads each
to its end, and does nothing else; its time from opening to the last
byte of the last file is what the network alone allows for those files.
The second visit opens the page again after the server was stopped, on
the unthrottled machine.

| figure | web | goal | met |
| --- | --- | --- | --- |
| page open to help screen, mobile profile, ms | $m_help | ≤ 2000 | $(ok "$m_help <= 2000") |
| the network's floor for those files, ms | $m_floor | – | – |
| ratio page open to help / floor | $floor_ratio | ≤ 1.15 | $(ok "$floor_ratio <= 1.15") |
| bytes before the help screen, KB (requests) | $m_kb ($m_req) | ≤ 160 | $(ok "$m_kb <= 160") |
| bytes of the whole first visit, KB | $m_visit | ≤ 1024 | $(ok "$m_visit <= 1024") |
| second visit, server stopped: page open to help, ms | $off | ≤ 1.0 × desktop | $(ok "$off <= $desk") |
| ratio second visit / desktop | $off_ratio | ≤ 1.0 | $(ok "$off <= $desk") |

Runs: mobile to help $(all mobile help_ms)ms; floor $(all mobile floor_ms)ms; before help $(all mobile help_kb)KB;
whole visit $(all mobile visit_kb)KB; second visit $(all visit offline_help_ms)ms.

Then, once the service worker has stored the game, a key leaves the help
screen. Tasks over 50 ms on the page's thread begun from the help screen
on until the first frame of play (the task that draws the help screen
counts with the load), by the page's own long task timing: the longest
$(all mobile play_longest_ms)ms; how many $(all mobile play_long_tasks). The
browser's audio service is started in a page of its own first: on this
machine, which has no sound device, the first audio context a browser
makes takes a third of a second on the page's thread while the service
starts, every later one a few ms; a phone's is always up.

Where the first visit's time goes (the resource timing and marks of a
few runs on the mobile profile, read by hand on 2026-12-18; not rerun
here): the page arrives after 0.6 s; the five files the help screen
needs (the page's scripts as one file, the game's two files, the help
atlas, the style sheet) are asked for at once about 0.15 s later, in one
wave on HTTP/1.1's six connections, and their last byte comes about
1.1 s after that (562.5 ms, then 92 KB at 1,474.56 kbit/s). The rest is
the slowed processor's: style and layout, the page's scripts, the end of
the code's compile, the game's start and first frame, the help atlas
decoded and its $((2 * species)) cells cut, the help screen drawn, each after the
other on the page's one thread; about 0.2-0.3 s once the last byte is
in. Before the scripts were one file the 16 files came in three waves
(3.4 s). The scene, the other sounds and the music are asked for only
once the help screen shows.

## The phone's first visit against the network's floor

Measured on 2027-01-05 with \`node bench/web_visit.mjs build-web/site
mobile\` five times in a row (each visit followed by its floor, as
bench/web.sh runs them), on this machine as it is (15 cores) and held to
2 of them (\`taskset -c 0,1\`); the machine was shared with other work
(load average 4.7 to 4.9). Not rerun by bench/web.sh, whose tables above
give its own run.

| machine | page open to help screen, ms | floor, ms | ratio | goal ≤ 1.15 |
| --- | --- | --- | --- | --- |
| 15 cores | 1836.7 | 1728.5 | 1.06 | yes |
| 2 cores | 1861.6 | 1740.6 | 1.07 | yes |

Runs, 15 cores: help 1828.8 1814.6 1848.7 1836.7 1888.8 ms; floor
1721.2 1729.2 1728.5 1729.2 1720.9 ms. 2 cores: help 1863.9 1840.1
1861.6 1832.9 1871.9 ms; floor 1739.6 1730.5 1773.9 1740.6 1760.3 ms.
Before the help screen: 102.2 KB in 7 requests (the page and 6 files).

The critical path of the first visit, from \`node bench/web_visit.mjs
build-web/site chain\` on 2 cores (ms from opening; resource timing and
the browser's trace):

| ms | what |
| --- | --- |
| 0 – 596 | index.html, 5.1 KB: one round trip and its bytes |
| 628 – 685 | the six files it names asked for at once: the loader (7.4 KB), the code (47.3 KB), the help atlas (33.3 KB), the style sheet (2.4 KB), the page's scripts (8.5 KB), the manifest (0.7 KB) |
| 1280 – 1399 | the style sheet, the manifest, the loader and the page's scripts arrive; the first drawing (the loading word) at 1335 |
| 1406 – 1477 | the page's scripts run and hand the code, arriving since 649, to the streaming compile (begun 1468) |
| 1669 | the help atlas's last byte; decoded 1691 – 1697 |
| 1741 | the code's last byte, the visit's last; its compile done 7 ms later (1748) |
| 1753 – 1877 | the code instantiated, the game started (256 functions compiled on first call, 26 ms in all), the help screen drawn; its notice gone at 1877 |

The files come in one wave, and the last byte comes when the floor's
does: what is left above the floor is the 0.13 s of the processor after
the code's last byte (instantiating, the game's start, the help screen's
first draw), none of it a task over 50 ms. The floor itself is the two
round trips and the bytes, so fewer bytes (the code's, the help atlas's)
lower both.

## Lighthouse's audit

Lighthouse $(node -p 'require("./bench/node_modules/lighthouse/package.json").version')'s mobile audit of a player's first visit
(bench/web_lighthouse.mjs: the page without its test mode, on the static
host of the visits above, in Debian's Chromium). Lighthouse simulates its
mobile profile (a slow 4G network, the processor 4 × slower) from a run
on the unthrottled machine, so the shared machine's load moves its
figures. Medians of three audits; scores out of 100.

| figure | web |
| --- | --- |
| performance | $(median lighthouse performance) |
| total blocking time, ms | $(median lighthouse tbt_ms) |
| longest task, ms | $(median lighthouse longest_ms) |
| largest contentful paint, ms | $(median lighthouse lcp_ms) |
| accessibility | $(median lighthouse accessibility) |
| best practices | $(median lighthouse best_practices) |
| SEO | $(median lighthouse seo) |

Runs: performance $(all lighthouse performance); total blocking time $(all lighthouse tbt_ms)ms;
longest task $(all lighthouse longest_ms)ms.

Where the time on the page's thread goes (Chromium traces and the page's
profile with the processor slowed 4 ×, page open to the first frame of
play, read by hand on 2026-12-18; not rerun here). Before: the music's
decodeAudioData finishing on the page's thread, its 95 s of stereo made
into a 33 MB buffer (570 ms in one task); the help screen's first draw
and the first frame of play copying pictures to the screen's scale
(130-210 ms each); the game's start running on in the loader's task
(240-385 ms). Now the music plays from memory as a media element, the
upright pictures' copies are made ahead a band of rows per slice, and the
game starts and draws on in tasks of their own. What is left over 50 ms:
the navigation's commit and the first style and layout (Chromium's own,
while the files are still on their way), the code's compile, the game's
start (about 100 ms: the first clear and its frame, the font, the
pictures' cells named), the help screen's draw (about 80 ms), the
canvas's frames handed to the compositor (40-50 ms each in this browser
without a GPU), and the first key's audio context (40-60 ms with the
audio service up; browsers start sound only in a press).

## The page's encodings

Chosen by size against a difference score (measured once by hand with
\`cwebp -print_psnr\` and the generator's printed SNR; not rerun here).
The pictures: the atlas of every picture the game draws, masked, 1024 x
1544 pixels; alpha always lossless, so the mask's edges stay exact
(alpha alone 68.8 KB).

| atlas as | bytes | PSNR, all channels |
| --- | --- | --- |
| lossless WebP (-z 9) | 611,920 | exact |
| lossy WebP, quality 90 | 249,074 | 47.9 dB |
| **lossy WebP, quality 85** (chosen) | 216,206 | 45.2 dB |
| lossy WebP, quality 75 | 171,818 | 41.5 dB |
| lossy WebP, quality 60 | 155,856 | 40.0 dB |
| the $((2 * species + 3)) PNG files, for comparison | 792,680 | exact |

The split between the two atlases was measured, not guessed: each
picture cut from the atlas and encoded alone the same way (bytes, WebP
quality 85). The help screen draws only each species' first cell and its
badge, so those go first; everything else follows while the player reads.

| picture | bytes alone |
| --- | --- |
| a species' strip, $strip ($species of them) | 9,082 – 17,466, 181,038 in all |
| a species' badge, 56 x 22 ($species of them) | 1,154 – 1,552, 17,316 in all |
| the scene, 808 x 608 | 29,486 |
| the panel, 63 x 600 | 2,018 |
| the net, 96 x 96 | 1,944 |

| atlas | holds | bytes |
| --- | --- | --- |
| pictures-help | the $species species' first cells and the $species badges | 32,522 |
| pictures-play | the strips' other cells, the scene, the panel, the net | 184,258 |
| (one atlas of everything, before the split) | | 216,206 |

The music, 95 s of stereo at 44.1 kHz, Ogg Vorbis at the qualities below;
SNR of the decoded file against the synthesised signal.

| Vorbis quality | bytes | SNR |
| --- | --- | --- |
| 0.4 (the desktop's) | 1,226,865 | 30.9 dB |
| 0.2 | 891,331 | 25.3 dB |
| 0.1 | 727,365 | 21.9 dB |
| 0.0 | 580,314 | 21.3 dB |
| **-0.1** (chosen, 28 kbit/s) | 333,792 | 18.1 dB |

Quality 0.0 would leave the whole first visit above 1,024 KB with the
icons the worker stores. Vorbis hides its error under the music, so SNR
ranks the qualities but does not judge them; the choice wants a listen on
a phone's speaker and on headphones. Safari before 18.4 decodes no Ogg:
the page detects it and says in German that the game stays silent, rather
than sending a second encoding of every sound.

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
