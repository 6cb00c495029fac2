// A player's visits to the page, as a static host with gzip serves it,
// in a fresh browser; one measurement a run, printed as key=value.
// Usage: node bench/web_visit.mjs SITE_DIR mobile|offline
//   mobile   a player's first visit (the page without its test mode) on
//            Lighthouse's mobile profile (562.5 ms added to each request,
//            1,474.56 kbit/s down, 675 kbit/s up, the processor slowed
//            4 x): ms from opening to the help screen, bytes and requests
//            before it, bytes of the whole visit (until the service worker
//            has stored the game)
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
    await page.evaluateOnNewDocument(seeHelp);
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
    console.log(`help_ms=${before.ms.toFixed(1)} ` +
                `help_kb=${(before.b / 1024).toFixed(1)} ` +
                `help_requests=${before.n} ` +
                `visit_kb=${(bytes / 1024).toFixed(1)} visit_requests=${requests}`);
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
// are not there to tell, and would cost a round trip of their own).
function seeHelp() {
  new MutationObserver(() => {
    if (document.getElementById('notice')?.hidden)
      window.helpSeenAt ??= performance.now();
  }).observe(document, {attributes: true, attributeFilter: ['hidden'],
                        subtree: true});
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
