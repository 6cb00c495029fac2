// The page in the player's language, in Chromium: only that language's
// texts are fetched; the menu's choice fetches its own, redraws the help
// screen at once and is remembered; ?lang= in the address wins; a choice
// made in play changes the next box and loses nothing of the game.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {canvasPixels, launch, point, until} from './browser.mjs';
import {glassText} from './game_texts.mjs';

const url = process.env.WINGMERE_URL;  // in the page's test mode
let browser;

before(async () => {
  browser = await launch();  // a German browser
});
after(async () => {
  await browser?.closeAll();
});

// What the page says of its language: <html lang>, the menu, a label.
const spoken = page => page.evaluate(() => ({
  lang: document.documentElement.lang,
  menu: document.getElementById('language').value,
  code: document.getElementById('language-code').textContent,
  mute: document.getElementById('mute').getAttribute('aria-label')}));
// The help screen's first line of text, as the canvas shows it.
const firstLine = page => page.evaluate(canvasPixels, [50, 40, 750, 32]);
// The languages whose texts the page asks for, in the order it asks.
function textsAsked(page) {
  const asked = [];
  page.on('request', r => {
    const m = /^\/texts-([\w@]+)\.\w+\.json$/.exec(new URL(r.url()).pathname);
    if (m) asked.push(m[1]);
  });
  return asked;
}

test('a first visit fetches the chosen language\'s texts alone, German none',
     async () => {
  for (const [search, want] of [['', []], ['&lang=fr', ['fr']],
                                ['&lang=pl', ['pl']]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    try {
      const asked = textsAsked(page);
      await page.goto(url + search);
      await until(page, 'the help screen', () => wingmereTest.state === 'help');
      assert.deepEqual(asked, want, `up to the help screen, ${search}`);
      // Every file in, the worker stores the rest for offline play; the
      // page itself asked for no other language.
      await until(page, 'the worker',
                  () => !!navigator.serviceWorker.controller);
      assert.deepEqual(asked, want, `the whole visit, ${search}`);
    } finally {
      await context.close();
    }
  }
});

test('the menu redraws the help screen at once, and is remembered',
     async () => {
  const page = await browser.newPage();
  const asked = textsAsked(page);
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    const german = await spoken(page);
    assert.equal(german.lang, 'de');
    const before = await firstLine(page);
    assert.deepEqual(asked, []);
    await page.select('#language', 'fr');
    // Waits until the canvas shows other letters in the first line; the
    // bound only stops a wait that would never end.
    const same = px => px.every((v, k) => v === before[k]);
    let now = before;
    for (const end = Date.now() + 60000; same(now) && Date.now() < end;)
      now = await firstLine(page);
    assert.ok(!same(now), 'the help screen\'s first line is as it was');
    assert.equal(await page.evaluate(() => wingmereTest.state), 'help');
    const french = await spoken(page);
    assert.deepEqual({...french, mute: undefined},
                     {lang: 'fr', menu: 'fr', code: 'fr', mute: undefined});
    assert.notEqual(french.mute, german.mute);
    assert.deepEqual(asked, ['fr']);

    // The help screen redrawn is the one a French page starts with.
    await page.reload();
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    assert.equal((await spoken(page)).lang, 'fr', 'the choice was forgotten');
    assert.deepEqual(await firstLine(page), now);
    // The address's wish comes before the remembered one.
    await page.goto(url + '&lang=cs');
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    assert.equal((await spoken(page)).lang, 'cs');
  } finally {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
});

test('a choice made in play speaks from the next box on; the game goes on',
     async () => {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.frames > 30);
    await page.evaluate(() => { window.samePage = true; });
    await page.select('#language', 'it');
    const frames = await page.evaluate(() => wingmereTest.frames);
    await until(page, 'more frames', n => wingmereTest.frames > n + 30,
                frames);
    await page.mouse.click(...await point(page, 545, 422));
    const box = await until(page, 'the box', () => wingmereTest.box);
    assert.equal(box.text, glassText('it'));
    assert.equal(await page.evaluate(() => window.samePage), true,
                 'the page was loaded again');
    await page.keyboard.press('Enter');
    await until(page, 'play again', () => wingmereTest.state === 'play');
  } finally {
    await page.evaluate(() => localStorage.clear());
    await page.close();
  }
});
