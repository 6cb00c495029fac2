// A player's visits to the page, as a static host with gzip serves it,
// in a fresh browser; one measurement a run, printed as key=value.
// Usage: node bench/web_visit.mjs SITE_DIR mobile|chain|offline|lost
//   mobile   a player's first visit (the page without its test mode) on
//            Lighthouse's mobile profile (562.5 ms added to each request,
//            1,474.56 kbit/s down, 675 kbit/s up, the processor slowed
//            4 x): ms from opening to the help screen, bytes and requests
//            before it, bytes of the whole visit (until the service worker
//            has stored the game); then a key leaves the help screen: the
//            longest task on the page's thread begun from the help screen
//            on until the first frame of play, and how many over 50 ms
//            (the one that draws the help screen counts with the load)
//            then the network's floor, in a fresh context of the same
//            browser on the same profile: a page as large as index.html
//            (gzip) that asks at once for every file the visit fetched
//            before its help screen and does nothing else; ms to the last
//            byte of the last of them
//   chain    a first visit as `mobile`, printed as a table: each request
//            before the help screen (asked, first byte, last byte, bytes),
//            the page's tasks over 50 ms, and from the browser's trace the
//            code's compile and the first drawings
//   offline  a first visit unthrottled, then the server stopped and the
//            page opened again: ms to the help screen on the second visit
//   lost     each atlas in turn never arrives (every request for it fails):
//            the requests made for it until the game says it is missing,
//            the most of the two
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {HelpColour, launch} from '../tests/web/browser.mjs';
import {serve} from '../tests/web/static_server.mjs';

const [site, mode] = process.argv.slice(2);
// The floor's page, written once the visit has told which files it needs.
const pages = {};
const server = await serve(site, pages);
const throttled = mode === 'mobile' || mode === 'chain';
// The trace's kinds of event the chain prints from.
const TraceKinds = ['devtools.timeline', 'v8.wasm', 'v8',
                    'disabled-by-default-devtools.timeline', 'blink.user_timing',
                    'loading'];
const browser = await launch();
const wait = (page, fn, s = 120) =>
  page.waitForFunction(fn, {timeout: s * 1000, polling: 20});
const help = page => wait(page, () => window.wingmereTest?.state === 'help');
const stored = page => wait(page, () => !!navigator.serviceWorker.controller);

try {
  if (throttled) await warmAudio();
  const page = await browser.newPage();
  await page.setViewport({width: 863, height: 600});
  const cdp = await page.target().createCDPSession();
  let bytes = 0, requests = 0;
  if (throttled) {
    await phone(cdp);
    cdp.on('Network.loadingFinished', e => {
      bytes += e.encodedDataLength;
      ++requests;
    });
  }
  if (mode === 'chain') await page.tracing.start({categories: TraceKinds});
  if (throttled) {
    await page.evaluateOnNewDocument(seeHelp, HelpColour);
    await page.goto(server.url, {waitUntil: 'domcontentloaded',
                                 timeout: 120000});
    await wait(page, () => window.helpSeenAt);
    const px = await page.evaluate(() => [...document.getElementById('game')
      .getContext('2d').getImageData(2, 2, 1, 1).data.slice(0, 3)]);
    if (px.some((v, i) => Math.abs(v - HelpColour[i]) > 2))
      throw new Error(`the notice went, but the canvas shows ${px}`);
  } else if (mode !== 'lost') {
    await page.goto(server.url + '?test', {waitUntil: 'domcontentloaded',
                                           timeout: 120000});
    await help(page);
  }
  if (mode === 'chain') {
    await chain(page, await page.tracing.stop());
  } else if (mode === 'mobile') {
    // What arrived before the help screen, by the page's own timing.
    const before = await page.evaluate(() => {
      const at = window.helpSeenAt;
      const all = [...performance.getEntriesByType('navigation'),
                   ...performance.getEntriesByType('resource')]
        .filter(e => e.responseEnd <= at);
      return {n: all.length, b: all.reduce((s, e) => s + e.transferSize, 0),
              ms: at, files: all.filter(e => e.entryType === 'resource')
                .map(e => e.name)};
    });
    await stored(page);
    await page.keyboard.press('Space');
    await wait(page, () => window.playSeenAt);
    const tasks = await page.evaluate(() => window.longTasks.filter(
      t => t.start >= window.helpSeenAt && t.start < window.playSeenAt));
    console.log(`help_ms=${before.ms.toFixed(1)} ` +
                `help_kb=${(before.b / 1024).toFixed(1)} ` +
                `help_requests=${before.n} ` +
                `visit_kb=${(bytes / 1024).toFixed(1)} visit_requests=${requests} ` +
                `play_longest_ms=${Math.max(0, ...tasks.map(t => t.ms))} ` +
                `play_long_tasks=${tasks.length}`);
    await page.close();
    console.log(`floor_ms=${(await floor(before.files)).toFixed(1)}`);
  } else if (mode === 'lost') {
    const most = Math.max(await lost(page, 'help', false),
                          await lost(await browser.newPage(), 'play', true));
    console.log(`lost_requests=${most}`);
  } else {
    await stored(page);
    await server.close();
    const again = await browser.newPage();
    await again.setViewport({width: 863, height: 600});
    await again.goto(server.url + '?test', {waitUntil: 'domcontentloaded'});
    await help(again);
    const ms = await again.evaluate(() => wingmereTest.helpAt);
    console.log(`offline_help_ms=${ms.toFixed(1)}`);
  }
} finally {
  await server.close();
  await browser.closeAll();
}

// DevTools' mobile profile, as Lighthouse's mobile audit has it.
async function phone(cdp) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 562.5,
    downloadThroughput: 1474.56 * 1024 / 8,
    uploadThroughput: 675 * 1024 / 8});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
}

// What the network alone allows for `files` (URLs): a page as large as
// index.html as sent (gzip), which then asks for all of them at once and
// reads each to its end, opened on the mobile profile in a context of its
// own (no cache, no service worker, no open connection). Its ms from
// opening to the last byte of the last file, by its own resource timing.
async function floor(files) {
  const size = zlib.gzipSync(fs.readFileSync(path.join(site, 'index.html')),
                             {level: 6}).length;
  pages['/floor.html'] = floorPage(files.map(f => new URL(f).pathname), size);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 863, height: 600});
    await phone(await page.target().createCDPSession());
    await page.goto(server.url + 'floor.html',
                    {waitUntil: 'domcontentloaded', timeout: 120000});
    return await page.waitForFunction(() => window.floorAt,
                                      {timeout: 120000, polling: 20})
      .then(h => h.jsonValue());
  } finally {
    await context.close();
  }
}

// The floor's page: its script after as many random letters (in a
// comment, which gzip cannot shrink much) as make it `size` bytes gzipped,
// within a few.
function floorPage(files, size) {
  const script = `<script>
Promise.all(${JSON.stringify(files)}.map(f => fetch(f).then(r => r.arrayBuffer())))
  .then(() => window.floorAt = Math.max(...performance
    .getEntriesByType('resource').map(e => e.responseEnd)));
</script>`;
  let seed = 1;
  const letter = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return String.fromCharCode(97 + (seed >> 16) % 26);
  };
  const filler = Array.from({length: 4 * size}, letter).join('');
  const make = n => '<!doctype html><html lang="de"><head><meta charset="utf-8">' +
    `<title>floor</title></head><body><!-- ${filler.slice(0, n)} -->` +
    `${script}</body></html>`;
  const packed = n => zlib.gzipSync(make(n), {level: 6}).length;
  let n = 0;
  for (let i = 0; i < 8 && Math.abs(packed(n) - size) > 4; ++i)
    n = Math.max(0, Math.min(filler.length,
                             Math.round(n + (size - packed(n)) * 1.6)));
  return make(n);
}

// Prints the first visit's chain up to its help screen: each request by
// the page's resource timing, tasks over 50 ms, and from the trace the
// WebAssembly compile, the scripts' evaluation and the drawings.
async function chain(page, trace) {
  const at = await page.evaluate(() => window.helpSeenAt);
  const rows = await page.evaluate(() => [
    ...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')].map(e => ({
    name: new URL(e.name).pathname, kind: e.initiatorType, start: e.startTime,
    first: e.responseStart, end: e.responseEnd, bytes: e.transferSize})));
  const f = v => v.toFixed(0).padStart(6);
  console.log(`help screen at ${f(at)} ms\n` +
              '  asked  first   last  bytes  kind  file');
  for (const r of rows.filter(r => r.start <= at))
    console.log(`${f(r.start)} ${f(r.first)} ${f(r.end)} ${f(r.bytes)}  ` +
                `${r.kind}  ${r.name}`);
  const tasks = await page.evaluate(() => window.longTasks);
  console.log('tasks over 50 ms (start, ms): ' +
              tasks.filter(t => t.start <= at)
                .map(t => `${t.start.toFixed(0)} ${t.ms}`).join('; '));
  const events = JSON.parse(trace.toString()).traceEvents;
  const origin = events.find(e => e.name === 'navigationStart' ||
                                  e.name === 'NavigationBodyLoader::StartLoadingBody')?.ts;
  const wanted = /wasm|Compile|EvaluateScript|FunctionCall|Paint|firstContentful|firstPaint|Decode|ParseHTML|Layout|UpdateLayoutTree|largestContentful/i;
  const seen = new Map();
  for (const e of events) {
    if (!wanted.test(e.name) || origin === undefined) continue;
    const t = (e.ts - origin) / 1000;
    if (t < 0 || t > at + 50) continue;
    const key = e.name;
    const s = seen.get(key) ?? {n: 0, first: t, last: t, ms: 0};
    s.n++;
    s.last = t + (e.dur ?? 0) / 1000;
    s.ms += (e.dur ?? 0) / 1000;
    seen.set(key, s);
  }
  console.log('trace (ms from the navigation, approximate): ' +
              'event, count, first start, last end, total ms');
  for (const [k, s] of [...seen].sort((a, b) => a[1].first - b[1].first))
    console.log(`  ${k}  ${s.n}  ${s.first.toFixed(0)}  ${s.last.toFixed(0)}` +
                `  ${s.ms.toFixed(0)}`);
}

// Run in the page as it opens: notes the page's time when its notice goes,
// which the page does once the help screen is drawn (the test mode's hooks
// are not there to tell, and would cost a round trip of their own); then
// when the canvas first shows other than the help screen's colour, read
// once a frame; and every task over 50 ms on the page's thread.
function seeHelp(help) {
  new MutationObserver(() => {
    if (document.getElementById('notice')?.hidden)
      window.helpSeenAt ??= performance.now();
  }).observe(document, {attributes: true, attributeFilter: ['hidden'],
                        subtree: true});
  window.longTasks = [];
  new PerformanceObserver(list => window.longTasks.push(
    ...list.getEntries().map(e => ({start: e.startTime,
                                    ms: Math.round(e.duration)}))))
    .observe({type: 'longtask', buffered: true});
  const look = () => {
    const canvas = document.getElementById('game');
    if (window.helpSeenAt && canvas) {
      const px = canvas.getContext('2d').getImageData(2, 2, 1, 1).data;
      if (help.some((v, i) => Math.abs(v - px[i]) > 2))
        window.playSeenAt = performance.now();
    }
    if (!window.playSeenAt) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The first audio context a browser makes starts its audio service, which
// on a machine without a sound device (as here) takes a third of a second
// on the page's thread, every later context a few ms; a phone's is always
// up. Started once in a page of its own, so that the first key's context
// costs what a player's would.
async function warmAudio() {
  const page = await browser.newPage();
  await page.goto(server.url + 'manifest.webmanifest');
  await page.evaluate(() => new AudioContext().close());
  await page.close();
}

// Requests for the atlas pictures-NAME until the game's message says
// pictures are missing; a key leaves the help screen first when `key`.
async function lost(page, name, key) {
  let asked = 0;
  const atlas = new RegExp(`/pictures-${name}\\.\\w+\\.webp$`);
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', r => {
    if (!atlas.test(new URL(r.url()).pathname)) return r.continue();
    ++asked;
    r.abort();
  });
  await page.goto(server.url + '?test', {waitUntil: 'domcontentloaded',
                                         timeout: 120000});
  if (key) {
    await help(page);
    await page.keyboard.press('a');
  }
  await wait(page, () => window.wingmereTest?.box);
  await page.close();
  return asked;
}
