// Debian's Chromium, headless, on a profile of its own; and the helpers the
// browser tests share with the benchmark.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// The emulated phones and tablets, for the benchmark beside the tests.
export {KnownDevices} from 'puppeteer-core';

// The colour the help screen is cleared to, as the canvas shows it.
export const HelpColour = [200, 180, 150];

// The browser's languages are `language` alone (navigator.languages): the
// page speaks the game's own, German, unless a test asks for another.
export async function launch({language = 'de'} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wingmere-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: 'new',
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync', `--user-data-dir=${profile}`,
           `--accept-lang=${language}`],
  });
  // Closes the browser, then removes its profile.
  browser.closeAll = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  };
  return browser;
}

// Every error the page reports: console errors, uncaught exceptions and
// files that failed to arrive.
export function collectErrors(page) {
  const errors = [];
  page.on('console', m => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', e => errors.push(`exception: ${e.message}`));
  // A blob: URL is the page's own memory, never a file to arrive; a load of
  // one is aborted when the page stops the sound it feeds (a mute, say).
  page.on('requestfailed', r => {
    if (r.url().startsWith('blob:') &&
        r.failure()?.errorText === 'net::ERR_ABORTED') return;
    errors.push(`request failed: ${r.url()}`);
  });
  page.on('response', r => {
    if (r.status() >= 400) errors.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return errors;
}

// What a test may want to know of the page when a wait fails.
export const pageState = () => JSON.stringify(window.wingmereTest && {
  state: wingmereTest.state, frames: wingmereTest.frames,
  box: wingmereTest.box});

// Asks `ask()` (an evaluation in the page) again and again until it answers
// something truthy; after `seconds` fails with `what` and the page's state
// from `ask(pageState)`. Each poll is an evaluation of its own, in the
// document there is then: a wait kept in the page could be lost with a
// document between polls. An exception (a hook not there yet, a document
// on its way) counts as not yet, but a page that is gone for good (its
// browser's process crashed) ends the wait at once.
export class PageGone extends Error {}
export async function poll(ask, what, fn, arg, seconds) {
  const deadline = Date.now() + seconds * 1000;
  // A poll, cut short at `at` with the error `late`.
  const late = new Error('the page did not answer');
  const answer = async (f, a, at) => {
    let timer;
    try {
      return await Promise.race([ask(f, a), new Promise((_, no) => {
        timer = setTimeout(() => no(late), at - Date.now());
      })]);
    } finally {
      clearTimeout(timer);
    }
  };
  let why = ` (${late.message})`;
  for (;;) {
    try {
      const value = await answer(fn, arg, deadline);
      if (value) return value;
      why = '';
    } catch (e) {
      if (e instanceof PageGone) throw e;
      // The last poll, cut short, says nothing of why the ones before failed.
      if (e !== late) why = ` (${e.message})`;
    }
    if (Date.now() >= deadline) break;
    await new Promise(next => setTimeout(next, 20));
  }
  const state = await answer(pageState, undefined, Date.now() + 5000)
    .catch(e => e.message);
  throw new Error(`timed out waiting for ${what}${why}; page: ${state}`);
}

// Polls `fn(arg)` in the page until it returns something truthy; fails with
// `what` after `seconds`.
export const until = (page, what, fn, arg, seconds = 30) =>
  poll(evaluator(page), what, fn, arg, seconds);

// An evaluation in a Puppeteer page whose failure, when the page or its
// browser is gone (a crash), is PageGone.
export const evaluator = page => (f, a) => page.evaluate(f, a).catch(e => {
  throw /Target closed|Session closed/.test(e.message) ? new PageGone(e.message)
                                                      : e;
});

// A new page at the help screen, set up first by `prepare(page)` (a device
// emulated, media features): {page, errors}.
export async function openAtHelp(browser, url, prepare) {
  const page = await browser.newPage();
  await prepare(page);
  const errors = collectErrors(page);
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 120000});
  await until(page, 'the help screen',
              () => window.wingmereTest?.state === 'help');
  return {page, errors};
}

// Game pixels to page (CSS) pixels, through the canvas's place on the page.
export async function point(page, x, y) {
  const r = await page.$eval('#game', c => {
    const b = c.getBoundingClientRect();
    return {left: b.left, top: b.top, sx: b.width / Layout.CanvasW,
            sy: b.height / Layout.CanvasH};
  });
  return [r.left + x * r.sx, r.top + y * r.sy];
}

// Run in the page ([x, y, w, h] as its one argument): the canvas's RGBA
// pixels of that rectangle in game pixels (the canvas itself holds as many
// pixels as it is shown with).
export function canvasPixels([x, y, w, h]) {
  const g = document.createElement('canvas');
  g.width = Layout.CanvasW;
  g.height = Layout.CanvasH;
  const cx = g.getContext('2d');
  cx.drawImage(document.getElementById('game'), 0, 0, g.width, g.height);
  return Array.from(cx.getImageData(x, y, w, h).data);
}
