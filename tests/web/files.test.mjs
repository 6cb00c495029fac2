// Files that arrive late, broken or not at all: the help screen waits for
// none it does not need, and what fails is told in German with a way to
// fetch it again. Each case on a fresh page whose requests the test holds,
// spoils or blocks.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {collectErrors, launch, until} from './browser.mjs';

const url = process.env.WINGMERE_URL;
let browser;

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.closeAll();
});

// A fresh page whose requests for a file matching `match` go to `handle`
// (which aborts, holds or answers them); the rest go through.
async function open(match, handle) {
  const page = await browser.newPage();
  // Every request reaches the network, none the worker's cache.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', r => {
    if (match.test(new URL(r.url()).pathname)) handle(r);
    else r.continue();
  });
  return page;
}
const shown = (page, sel) => page.$eval(sel, e => e.hidden ? '' : e.innerText);

test('the help screen waits neither for the music nor for the sounds',
     async () => {
  const held = [];
  const page = await open(/\.ogg$/, r => held.push(r));
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    // The music is asked for only when every other file is in.
    const asked = held.map(r => new URL(r.url()).pathname);
    assert.ok(!asked.some(p => /\/snd-Music\./.test(p)),
              `music asked before the rest arrived: ${asked}`);
  } finally {
    for (const r of held) r.abort();
    await page.close();
  }
});

test('a sound that cannot be decoded stays silent with one console line',
     async () => {
  const page = await open(/\/snd-Hit\.\w+\.ogg$/, r => r.respond(
    {status: 200, contentType: 'audio/ogg', body: 'no sound in here'}));
  const errors = collectErrors(page);
  const warnings = [];
  page.on('console', m => {
    if (/^warn/.test(m.type())) warnings.push(m.text());
  });
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.state === 'play');
    // A stroke of the net at the playfield's left edge plays the sound.
    await page.mouse.click(5, 300);
    const deadline = Date.now() + 30000;
    const told = () => warnings.filter(w => w.includes('snd/Hit.ogg')).length;
    while (!told()) {
      assert.ok(Date.now() < deadline, 'no warning about snd/Hit.ogg');
      await new Promise(r => setTimeout(r, 50));
    }
    await page.mouse.click(5, 300);
    const frames = await page.evaluate(() => wingmereTest.frames);
    await until(page, 'more play', n => wingmereTest.frames > n + 30, frames);
    assert.equal(told(), 1, `warnings: ${warnings}`);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('code that does not arrive is told in German and fetched again',
     async () => {
  let block = true;
  const page = await open(/\/wingmere2\.\w+\.wasm$/,
                          r => block ? r.abort() : r.continue());
  try {
    await page.goto(url);
    const text = await until(page, 'the message', () => {
      const n = document.getElementById('notice');
      return n.getAttribute('role') === 'alert' && n.innerText;
    });
    assert.match(text, /konnte nicht geladen werden: wingmere2\.\w+\.wasm/);
    assert.match(text, /Noch einmal versuchen/);
    block = false;
    await page.click('#notice button');
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    assert.equal(await shown(page, '#notice'), '');
  } finally {
    await page.close();
  }
});

test('pictures that do not arrive are named with the advice to reload, ' +
     'and the next game fetches them again', async () => {
  let block = true;
  const page = await open(/\/pictures\.\w+\.webp$/,
                          r => block ? r.abort() : r.continue());
  try {
    await page.goto(url);
    const box = await until(page, 'the box', () => wingmereTest.box);
    assert.match(box.text, /img\/Bckg\.png/);
    assert.match(box.text, /Bitte lade die Seite neu\./);
    // Its words are the page's text, which a screen reader reads.
    assert.equal(await page.$eval('#box-text', e => e.textContent), box.text);
    await page.keyboard.press('Enter');
    await until(page, 'the end screen', () => wingmereTest.state === 'ended');
    block = false;
    await page.click('#again');
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
  } finally {
    await page.close();
  }
});
