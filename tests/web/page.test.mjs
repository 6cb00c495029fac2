// The page as players get it: locked down to its own files, with no test
// hooks unless asked for.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {collectErrors, HelpColour, launch, until} from './browser.mjs';

const url = process.env.WINGMERE_URL;  // in the page's test mode
const plain = Object.assign(new URL(url), {search: ''}).href;
let browser;

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.closeAll();
});

test('only the page\'s own scripts run, and play breaks no rule of the page',
     async () => {
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', e => violations.push(
        `${e.effectiveDirective} ${e.blockedURI}`));
    });
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.frames > 60);
    // A scolding box and back: the dialog and its styles.
    const r = await page.$eval('#game', c => c.getBoundingClientRect().toJSON());
    await page.mouse.click(r.x + r.width * 400 / 863, r.y + r.height * 300 / 600);
    await until(page, 'the box', () => wingmereTest.box);
    await page.keyboard.press('Enter');
    await until(page, 'play again', () => wingmereTest.state === 'play');
    assert.deepEqual(await page.evaluate(() => violations), []);

    // Script and style put into the page by anyone else do nothing.
    const injected = await page.evaluate(() => {
      const s = document.createElement('script');
      s.textContent = 'window.injected = true;';
      document.body.append(s);
      const st = document.createElement('style');
      st.textContent = '#stage { display: none; }';
      document.head.append(st);
      return window.injected === true ||
             getComputedStyle(document.getElementById('stage')).display ===
               'none';
    });
    assert.equal(injected, false);
    await until(page, 'both reported', () => violations.length === 2);
  } finally {
    await page.close();
  }
});

test('leaving the page lets go of a held key', async () => {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.frames > 10);
    // Escape goes down and the page loses the focus before the next frame
    // takes either in: the game must not find Escape held, which would end
    // the game.
    const frames = await page.evaluate(() => {
      window.dispatchEvent(new KeyboardEvent('keydown',
                                             {key: 'Escape', code: 'Escape'}));
      window.dispatchEvent(new Event('blur'));
      return wingmereTest.frames;
    });
    await until(page, 'play to go on or stop', n =>
      wingmereTest.frames > n + 30 || wingmereTest.state !== 'play', frames);
    assert.equal(await page.evaluate(() => wingmereTest.state), 'play');
  } finally {
    await page.close();
  }
});

test('without the test mode there are no hooks, and the game plays',
     async () => {
  const page = await browser.newPage();
  const errors = collectErrors(page);
  const scripts = [];
  page.on('request', r => {
    if (r.resourceType() === 'script') scripts.push(new URL(r.url()).pathname);
  });
  try {
    await page.goto(plain);
    // The help screen, seen on the canvas: its clear colour, no notice.
    await until(page, 'the help screen', HelpColour => {
      const c = document.getElementById('game');
      const px = c.getContext('2d').getImageData(2, 2, 1, 1).data;
      return document.getElementById('notice').hidden &&
             HelpColour.every((v, i) => Math.abs(px[i] - v) <= 2);
    }, HelpColour);
    assert.equal(await page.evaluate(() => typeof window.wingmereTest),
                 'undefined');
    // The page's own scripts came, the test mode's did not.
    assert.ok(scripts.some(s => /^\/bundle\.\w+\.js$/.test(s)), `${scripts}`);
    assert.ok(!scripts.some(s => s.includes('page_test')), `${scripts}`);
    await page.keyboard.press('a');
    await until(page, 'the scene', HelpColour => {
      const c = document.getElementById('game');
      const px = c.getContext('2d').getImageData(2, 2, 1, 1).data;
      return !HelpColour.every((v, i) => Math.abs(px[i] - v) <= 2);
    }, HelpColour);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a browser that cannot play Ogg Vorbis is told so, and the game starts',
     async () => {
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument(() => {
      HTMLMediaElement.prototype.canPlayType = () => '';
    });
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    const text = await page.$eval('#lost', e => e.innerText);
    assert.match(text, /kann die Klänge des Spiels \(Ogg Vorbis\) nicht/);
  } finally {
    await page.close();
  }
});

test('the page\'s texts come from its list of texts, its own elements\' too',
     async () => {
  // Every text of the list (the German ones, as the browser is), swapped
  // for its name in brackets; what the build wrote into the page stays as
  // it was.
  const page = await browser.newPage();
  // The page itself from the network, not from the worker an earlier
  // visit left.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', async r => {
    if (r.resourceType() !== 'document') return r.continue();
    const body = (await (await fetch(r.url())).text()).replace(
      /(<script id="texts" type="application\/json">)(.*?)(<\/script>)/,
      (all, open, list, close) => {
        const catalogue = JSON.parse(list);
        for (const k of Object.keys(catalogue.de)) catalogue.de[k] = `[${k}]`;
        return open + JSON.stringify(catalogue) + close;
      });
    r.respond({status: 200, contentType: 'text/html', body});
  });
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    const seen = await page.evaluate(() => {
      const $ = id => document.getElementById(id);
      return [$('turn').textContent, $('again').textContent,
              $('controls').getAttribute('aria-label'),
              $('mute').getAttribute('aria-label'), $('mute').title,
              $('notice').textContent];
    });
    const notice = seen.pop();  // the last word while loading
    assert.deepEqual(seen, ['[turn]', '[again]', '[controls]', '[mute]',
                            '[mute]']);
    assert.match(notice, /^\[(loading|arrived)\]$/);
  } finally {
    await page.close();
  }
});
