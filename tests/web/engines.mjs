// One small driver for each of the three browser engines, all with the same
// few calls, so that the same game steps run in each: Chromium and Firefox
// through puppeteer-core (DevTools and WebDriver BiDi), WebKitGTK's
// MiniBrowser through WebKitWebDriver, spoken to in plain W3C WebDriver
// over fetch, under an Xvfb of its own.
//
//   const e = await openEngine('webkit');
//   await e.goto(url); await e.until('help', () => ...); await e.key('a');
//
// Coordinates are the page's CSS pixels in the viewport. A call the engine
// cannot make throws Unsupported, which the tests report as skipped.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {evaluator, launch, PageGone, poll} from './browser.mjs';

export const Engines = ['chromium', 'firefox', 'webkit'];
const Viewport = {width: 1000, height: 800};
const MiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

export class Unsupported extends Error {}

// The page's errors as the tests read them: uncaught exceptions and
// console errors, recorded in the page from its first script on where the
// engine lets a script run first, else from the moment the driver asks.
function watchErrors() {
  if (window.pageErrors) return;
  window.pageErrors = [];
  window.addEventListener('error', e => pageErrors.push(
    `exception: ${e.message}`));
  window.addEventListener('unhandledrejection', e => pageErrors.push(
    `rejection: ${e.reason}`));
  const error = console.error.bind(console);
  console.error = (...a) => {
    pageErrors.push(`console: ${a.join(' ')}`);
    error(...a);
  };
}

// --- Chromium and Firefox: puppeteer-core ---------------------------------

async function puppeteerEngine(name, language) {
  let browser, close;
  if (name === 'chromium') {
    browser = await launch({language});
    close = () => browser.closeAll();
  } else {
    browser = await puppeteer.launch({
      product: 'firefox', protocol: 'webDriverBiDi',
      executablePath: '/usr/bin/firefox-esr', headless: true,
      extraPrefsFirefox: {'intl.accept_languages': language},
    });
    close = () => browser.close();
  }
  const page = await browser.newPage();
  // Chromium emulates a touch screen beside the mouse; Firefox's window
  // takes touch as it is.
  await page.setViewport({...Viewport, hasTouch: name === 'chromium'});
  await page.evaluateOnNewDocument(watchErrors);
  let other = null;
  // Firefox's WebDriver BiDi refuses a touch on Linux or lets it pass
  // unseen by the page: a tap would test nothing.
  const noTouch = () => {
    if (name === 'firefox')
      throw new Unsupported('firefox: WebDriver BiDi gives the page no touch');
  };
  const e = {
    name,
    version: await browser.version(),
    async goto(url) {
      await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 120000});
    },
    async reload() {
      await page.reload({waitUntil: 'domcontentloaded', timeout: 120000});
    },
    eval: evaluator(page),
    until: (what, fn, arg, seconds = 60) =>
      poll(e.eval, `${e.name}: ${what}`, fn, arg, seconds),
    key: k => page.keyboard.press(k),
    move: (x, y) => page.mouse.move(x, y),
    async click(x, y) {
      await page.mouse.click(x, y);
    },
    async mouseHold(x, y, ms, dx = 0) {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await new Promise(r => setTimeout(r, ms));
      await page.mouse.move(x + dx, y, {steps: 5});
      await page.mouse.up();
    },
    async rightClick(x, y) {
      await page.mouse.click(x, y, {button: 'right'});
    },
    async tap(x, y) {
      noTouch();
      await page.touchscreen.tap(x, y);
    },
    async touchHold(x, y, ms) {
      noTouch();
      await page.touchscreen.touchStart(x, y);
      await new Promise(r => setTimeout(r, ms));
      await page.touchscreen.touchEnd();
    },
    async hide() {
      other = await browser.newPage();
      await other.bringToFront();
    },
    async show() {
      await other.close();
      other = null;
      await page.bringToFront();
    },
    close,
  };
  return e;
}

// --- WebKit: W3C WebDriver over fetch -------------------------------------

const freePort = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.on('error', reject);
  s.listen(0, '127.0.0.1', () => {
    const {port} = s.address();
    s.close(() => resolve(port));
  });
});

// An X server on the first free display, which it names on a pipe.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24',
                             '-nolisten', 'tcp'],
                    {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    let text = '', err = '';
    x.stdio[3].on('data', d => {
      text += d;
      if (text.includes('\n')) resolve({x, display: ':' + text.trim()});
    });
    x.stderr.on('data', d => { err += d; });
    x.on('exit', code => reject(new Error(`Xvfb ended (${code}): ${err}`)));
  });
}

const WebDriverKeys = {Enter: '\uE007', Escape: '\uE00C'};

// WebKitGTK's browser speaks the language of its process's locale (its
// character type's), and one that is not there counts as English. The
// locale is made for it in a folder of its own (localedef, from Debian's
// locales), so the machine's are left as they are; only LC_CTYPE names it,
// so numbers are still read and written as in C by the libraries beneath
// (GStreamer among them). The environment that gives the browser
// `language`.
const Territory = {en: 'GB', cs: 'CZ'};
function localeOf(language) {
  const name = `${language}_${Territory[language] ?? language.toUpperCase()}`;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wingmere-locale-'));
  execFileSync('localedef', ['-i', name, '-f', 'UTF-8',
                             path.join(dir, `${name}.UTF-8`)]);
  return {LOCPATH: dir, LC_ALL: '', LANG: 'C.UTF-8',
          LC_CTYPE: `${name}.UTF-8`, LANGUAGE: language};
}

// Without a graphics card, WebKitGTK's accelerated 2D canvas runs on
// Mesa's software GL, and its web process dies now and then as the page's
// canvas is flushed (a release assertion in Skia's GPU resource allocator,
// once a fault inside Mesa): about one run of the engines' steps in
// twenty, as often with the page's pictures kept off the GPU, and with
// Skia's processor painting asked for. The browser's canvas then paints
// on the processor, as WebKit does where no GL can be had.
const CanvasOnTheProcessor = '--enable-2d-canvas-acceleration=false';

async function webkitEngine(language) {
  if (!fs.existsSync(MiniBrowser)) throw new Error(`webkit: no ${MiniBrowser}`);
  const {x, display} = await startXvfb();
  const port = await freePort();
  const locale = localeOf(language);
  // The driver's and the browser's own words (a web process that crashed
  // says why there): the last of them are told with a failed call.
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: {...process.env, DISPLAY: display, ...locale},
  });
  let said = '';
  const hear = d => { said = (said + d).slice(-4000); };
  driver.stdout.on('data', hear);
  driver.stderr.on('data', hear);
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    driver.kill();
    x.kill();
    fs.rmSync(locale.LOCPATH, {recursive: true, force: true});
  };
  async function call(method, where, body) {
    const r = await fetch(base + where, {
      method, headers: {'content-type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
    const v = (await r.json()).value;
    if (!r.ok) {
      let text = `webkit: ${method} ${where}: ${v?.error}: ${v?.message}`;
      if (said.trim()) text += `\nthe browser's last words:\n${said.trim()}`;
      if (v?.error === 'unsupported operation') throw new Unsupported(text);
      throw v?.error === 'invalid session id' ? new PageGone(text)
                                              : new Error(text);
    }
    return v;
  }
  try {
    for (let i = 0; ; ++i) {
      try {
        if ((await fetch(base + '/status')).ok) break;
      } catch {
        if (i > 600) throw new Error('webkit: WebKitWebDriver did not start');
        await new Promise(r => setTimeout(r, 50));
      }
    }
    const session = await call('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {
        binary: MiniBrowser,
        args: ['--automation', CanvasOnTheProcessor,
               `--geometry=${Viewport.width}x${Viewport.height}`]}}}});
    const s = `/session/${session.sessionId}`;
    // WebKitWebDriver 2.50 now and then fails a call while the game plays:
    // an action with "unknown error" and no message, a script with a result
    // it "could not parse" (twice in a row, once in a bench run); the same
    // call then goes through. Pointer moves, holds and right clicks are
    // asked again once, scripts (which read the page) up to twice more;
    // keys and left clicks are not, since a second one would be typed or
    // struck.
    const slipped = err => /: (unknown error: $|.*Could not parse script result)/
      .test(err.message.split('\n')[0]);
    // `fn` up to `again` more times after a slip, `mend` run before each.
    const retry = async (again, fn, mend = async () => {}) => {
      for (let n = 0; ; ++n) {
        try {
          return await fn();
        } catch (err) {
          if (n >= again || !slipped(err)) throw err;
          await mend();
        }
      }
    };
    // Every action's input is released after it; after a slip, before the
    // second try too, since the failed call may have pressed a button.
    const release = () => call('DELETE', `${s}/actions`);
    const actions = async (list, again = false) => {
      await retry(again ? 1 : 0,
                  () => call('POST', `${s}/actions`, {actions: list}), release);
      await release();
    };
    const pointer = (type, steps) => ({
      type: 'pointer', id: type, parameters: {pointerType: type},
      actions: steps});
    const at = (x, y) => ({type: 'pointerMove', x: Math.round(x),
                           y: Math.round(y), origin: 'viewport'});
    const pause = ms => ({type: 'pause', duration: ms});
    const e = {
      name: 'webkit',
      version: `MiniBrowser ${session.capabilities.browserVersion}`,
      async goto(url) {
        await call('POST', `${s}/url`, {url});
        await e.eval(watchErrors);
      },
      async reload() {
        await call('POST', `${s}/refresh`, {});
        await e.eval(watchErrors);
      },
      // The function runs as the page's own; what it gives back (awaited)
      // comes back as JSON.
      async eval(fn, arg) {
        const v = await retry(2, () => call('POST', `${s}/execute/async`, {
          script: `const done = arguments[1];
                   Promise.resolve().then(() => (${fn})(arguments[0]))
                     .then(v => done({v}), e => done({e: String(e)}));`,
          args: [arg ?? null]}));
        if ('e' in v) throw new Error(`webkit: in the page: ${v.e}`);
        return v.v;
      },
      until: (what, fn, arg, seconds = 60) =>
        poll(e.eval, `${e.name}: ${what}`, fn, arg, seconds),
      key: k => actions([{type: 'key', id: 'k', actions: [
        {type: 'keyDown', value: WebDriverKeys[k] ?? k},
        {type: 'keyUp', value: WebDriverKeys[k] ?? k}]}]),
      move: (x, y) => actions([pointer('mouse', [at(x, y)])], true),
      click: (x, y) => actions([pointer('mouse', [
        at(x, y), {type: 'pointerDown', button: 0},
        {type: 'pointerUp', button: 0}])]),
      mouseHold: (x, y, ms, dx = 0) => actions([pointer('mouse', [
        at(x, y), {type: 'pointerDown', button: 0}, pause(ms),
        at(x + dx, y), {type: 'pointerUp', button: 0}])], true),
      rightClick: (x, y) => actions([pointer('mouse', [
        at(x, y), {type: 'pointerDown', button: 2},
        {type: 'pointerUp', button: 2}])], true),
      // WebKitGTK's driver turns touch actions into the mouse's: a tap
      // would test the mouse again, so touch is refused here.
      tap() {
        throw new Unsupported('webkit: WebKitWebDriver gives touch as a mouse');
      },
      touchHold() {
        throw new Unsupported('webkit: WebKitWebDriver gives touch as a mouse');
      },
      // A minimised window's page is hidden; a window given its size again
      // is shown.
      async hide() {
        await call('POST', `${s}/window/minimize`, {});
      },
      async show() {
        await call('POST', `${s}/window/rect`, Viewport);
      },
      async close() {
        try {
          await call('DELETE', s);
        } finally {
          stop();
        }
      },
    };
    return e;
  } catch (err) {
    stop();
    throw err;
  }
}

// An engine whose browser asks for `language` (German, the game's own,
// unless a test asks for another).
export async function openEngine(name, {language = 'de'} = {}) {
  if (name === 'webkit') return webkitEngine(language);
  if (name === 'chromium' || name === 'firefox')
    return puppeteerEngine(name, language);
  throw new Error(`no engine ${name}; engines: ${Engines.join(', ')}`);
}
