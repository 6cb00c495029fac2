// A player's visits to the page, as a static host with gzip serves it,
// in a fresh browser; one measurement a run, printed as key=value.
// Usage: node bench/web_visit.mjs SITE_DIR mobile|offline
//   mobile   a player's first visit (the page without its test mode) on
//            Lighthouse's mobile profile (562.5 ms added to each request,
//            1,474.56 kbit/s down, 675 kbit/s up, the processor slowed
//            4 x): ms from opening to the help screen, bytes and requests
//            before it, bytes of the whole visit (until the service worker
//            has stored the game); then a key leaves the help screen: the
//            longest task on the page's thread begun from the help screen
//            on until the first frame of play, and how many over 50 ms
//            (the one that draws the help screen counts with the load)
//   offline  a first visit unthrottled, then the server stopped and the
//            page opened again: ms to the help screen on the second visit
//   lost     each atlas in turn never arrives (every request for it fails):
//            the requests made for it until the game says it is missing,
//            the most of the two
import {HelpColour, launch} from '../tests/web/browser.mjs';
import {serve} from '../tests/web/static_server.mjs';

const [site, mode] = process.argv.slice(2);
const server = await serve(site);
const browser = await launch();
const wait = (page, fn, s = 120) =>
  page.waitForFunction(fn, {timeout: s * 1000, polling: 20});
const help = page => wait(page, () => window.wingmereTest?.state === 'help');
const stored = page => wait(page, () => !!navigator.serviceWorker.controller);

try {
  if (mode === 'mobile') await warmAudio();
  const page = await browser.newPage();
  await page.setViewport({width: 863, height: 600});
  const cdp = await page.target().createCDPSession();
  let bytes = 0, requests = 0;
  if (mode === 'mobile') {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 562.5,
      downloadThroughput: 1474.56 * 1024 / 8,
      uploadThroughput: 675 * 1024 / 8});
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    cdp.on('Network.loadingFinished', e => {
      bytes += e.encodedDataLength;
      ++requests;
    });
  }
  if (mode === 'mobile') {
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
  if (mode === 'mobile') {
    // What arrived before the help screen, by the page's own timing.
    const before = await page.evaluate(() => {
      const at = window.helpSeenAt;
      const all = [...performance.getEntriesByType('navigation'),
                   ...performance.getEntriesByType('resource')]
        .filter(e => e.responseEnd <= at);
      return {n: all.length, b: all.reduce((s, e) => s + e.transferSize, 0),
              ms: at};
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
