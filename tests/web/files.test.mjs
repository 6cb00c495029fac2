// Files that arrive late, broken or not at all: the help screen waits for
// none it does not need, and what fails is told in German with a way to
// fetch it again. Each case on a fresh page whose requests the test holds,
// spoils or blocks.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {collectErrors, HelpColour, launch, point, until} from './browser.mjs';
import {glassText} from './game_texts.mjs';

const url = process.env.WINGMERE_URL;
let browser;

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.closeAll();
});

// A fresh page (in the browser, or the `context` given) whose requests
// for a file matching `match` go to `handle` (which aborts, holds or
// answers them); the rest go through.
async function open(match, handle, context = browser) {
  const page = await context.newPage();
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

test('the scene\'s pictures and the sounds are asked for once the help ' +
     'screen shows, not before', async () => {
  // On a phone's network every request before the help screen delays it.
  const page = await browser.newPage();
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    const early = await until(page, 'the scene\'s pictures', () => {
      const rest = performance.getEntriesByType('resource').filter(
        e => /\/(pictures-play|snd-)[^/]*$/.test(new URL(e.name).pathname));
      if (!rest.some(e => /\/pictures-play\./.test(e.name))) return null;
      return rest.filter(e => e.startTime < wingmereTest.helpAt)
        .map(e => new URL(e.name).pathname);
    });
    assert.deepEqual(early, []);
  } finally {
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

// Each atlas blocked for good: asked for three times in all, then the
// game's message names a picture from it with the advice to reload; the
// help screen's before the help screen, the other's once a key leaves it.
// A new game asks again.
const Lost = [
  {atlas: 'help', names: /img\/0\.png/, key: false},
  {atlas: 'play', names: /img\/Bckg\.png/, key: true},
];
for (const {atlas, names, key} of Lost) {
  test(`the ${atlas} pictures lost for good: three tries, then the game's ` +
       'message; a new game asks again', async () => {
    let block = true, asked = 0;
    const page = await open(new RegExp(`/pictures-${atlas}\\.\\w+\\.webp$`),
                            r => {
                              ++asked;
                              block ? r.abort() : r.continue();
                            });
    try {
      await page.goto(url);
      if (key) {
        await until(page, 'the help screen',
                    () => wingmereTest.state === 'help');
        await page.keyboard.press('a');
      }
      const box = await until(page, 'the box', () => wingmereTest.box);
      assert.match(box.text, names);
      assert.match(box.text, /Bitte lade die Seite neu\./);
      assert.equal(asked, 3, 'requests for the lost atlas');
      // Its words are the page's text, which a screen reader reads.
      assert.equal(await page.$eval('#box-text', e => e.textContent), box.text);
      await page.keyboard.press('Enter');
      await until(page, 'the end screen', () => wingmereTest.state === 'ended');
      block = false;
      await page.click('#again');
      await until(page, 'the help screen', () => wingmereTest.state === 'help');
      await page.keyboard.press('a');
      await until(page, 'the scene', () => wingmereTest.draws.some(
        d => d.path === 'img/Bckg.png'));
      assert.equal(asked, 4, 'requests once the new game asked');
    } finally {
      await page.close();
    }
  });
}

test('a language\'s texts lost: three tries, then German, page and game; ' +
     'the menu asks again', async () => {
  let block = true, asked = 0;
  // A context of its own: the worker this visit leaves goes with it.
  const context = await browser.createBrowserContext();
  const page = await open(/^\/texts-fr\.\w+\.json$/, r => {
    ++asked;
    block ? r.abort() : r.continue();
  }, context);
  const spoken = () => page.evaluate(() => [
    document.documentElement.lang, document.getElementById('language').value,
    wingmereTest.state]);
  try {
    await page.goto(url + '&lang=fr');
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    assert.deepEqual(await spoken(), ['de', 'de', 'help']);
    assert.equal(asked, 3, 'requests for the lost texts');
    block = false;
    await page.select('#language', 'fr');
    await until(page, 'French', () => document.documentElement.lang === 'fr');
    assert.equal(asked, 4, 'requests once the menu asked');
    await page.keyboard.press('a');
    await page.mouse.click(...await point(page, 545, 422));
    const box = await until(page, 'the box', () => wingmereTest.box);
    assert.equal(box.text, glassText('fr'));
    await page.keyboard.press('Enter');
    await until(page, 'play again', () => wingmereTest.state === 'play');
  } finally {
    await context.close();
  }
});

test('one failed try of the code and of each atlas still reaches the help ' +
     'screen and play', async () => {
  const failed = new Set();
  const page = await open(/\.(webp|wasm)$/, r => {
    const file = new URL(r.url()).pathname;
    if (failed.has(file)) return r.continue();
    failed.add(file);
    r.abort();
  });
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await page.keyboard.press('a');
    await until(page, 'the scene', () => wingmereTest.draws.some(
      d => d.path === 'img/Bckg.png'));
  } finally {
    await page.close();
  }
});

// The page's own files, each failing once: the page's scripts and its
// style as the page asks for them, the game's loader script as start.js
// adds it. Its preload fails before it, as on a lost connection; else the
// script would take the preload's answer and never be asked for itself.
const Once = [
  {file: /^\/bundle\.\w+\.js$/, asked: 2},
  {file: /^\/page\.\w+\.css$/, asked: 2},
  {file: /^\/wingmere2\.\w+\.js$/, by: 'script', asked: 3},
];
test('one failed try of the page\'s scripts, its style and the game\'s ' +
     'loader still reaches the help screen', async () => {
  const asked = Once.map(() => 0), failed = new Set();
  const page = await open(/\.(js|css)$/, r => {
    const k = Once.findIndex(({file}) => file.test(new URL(r.url()).pathname));
    if (k < 0) return r.continue();
    ++asked[k];
    if (failed.has(k)) return r.continue();
    if (!Once[k].by || r.initiator()?.type === Once[k].by) failed.add(k);
    r.abort();
  });
  try {
    await page.goto(url);
    await until(page, 'the help screen', HelpColour => {
      const px = document.getElementById('game').getContext('2d')
        .getImageData(2, 2, 1, 1).data;
      return window.wingmereTest?.state === 'help' &&
             document.getElementById('notice').hidden &&
             HelpColour.every((v, i) => Math.abs(px[i] - v) <= 2);
    }, HelpColour);
    assert.deepEqual(asked, Once.map(f => f.asked), 'requests for each file');
    // The style came: the page's background, no word of failure.
    assert.equal(await page.evaluate(
      () => getComputedStyle(document.body).backgroundColor), 'rgb(17, 17, 17)');
    assert.equal(await page.$('#stuck'), null);
  } finally {
    await page.close();
  }
});

// The page's scripts never arrive: the page says so in words over the
// canvas, and those words alone, never "lädt" beside them. Its small script
// inside the page tries three times, then shows the word at once, in the
// language asked for; without that script (no script of the page runs) the
// style sheet shows it, in German, after a few seconds; a browser that runs
// no script at all hears that the page needs them.
const ScriptsLost = [
  {how: 'three tries, then the word in the player\'s language',
   search: '?test&lang=fr', inline: true, tries: 3, shows: 'stuck',
   word: /^Wingmere-2 n'a pas pu être chargé\. Vérifie la connexion/},
  {how: 'no script of the page runs: the style sheet shows the word',
   search: '?test', inline: false, tries: 1, shows: 'stuck',
   word: /^Wingmere-2 konnte nicht geladen werden\. Prüfe die Verbindung/},
  {how: 'scripts off: the page says it needs them',
   search: '?test', inline: true, scriptsOff: true, tries: 0,
   word: /^Wingmere-2 braucht JavaScript\.$/},
];
for (const {how, search, inline, scriptsOff, tries, shows, word}
     of ScriptsLost) {
  test(`the page's scripts lost for good, ${how}`, async () => {
    let asked = 0;
    const page = await open(/^\/($|bundle\.\w+\.js$)/, async r => {
      if (r.resourceType() !== 'document') {
        ++asked;
        return r.abort();
      }
      let body = await (await fetch(r.url())).text();
      if (!inline) body = body.replace(/<script>.*?<\/script>/s, '');
      r.respond({status: 200, contentType: 'text/html', body});
    });
    try {
      if (scriptsOff) await page.setJavaScriptEnabled(false);
      await page.goto(new URL(search, url).href);
      // What the page shows in the middle of the game's place, all the
      // words it shows, and its loading word (in German, its own, as the
      // page is here).
      const [top, seen, all, loading] = await until(
        page, 'a word over the canvas', () => {
          const r = document.getElementById('game').getBoundingClientRect();
          const top = document.elementFromPoint(r.x + r.width / 2,
                                                r.y + r.height / 2);
          const {innerText} = document.body;
          const {de} = JSON.parse(
            document.getElementById('texts').textContent);
          return top?.classList.contains('error') &&
            innerText.includes(top.innerText) &&
            [top.id, top.innerText, innerText, [de.loading]];
        });
      if (shows) assert.equal(top, shows);
      assert.match(seen, word);
      for (const w of loading)
        assert.ok(!all.includes(w), `"${w}" shown beside the failure: ${all}`);
      assert.equal(asked, tries, 'requests for the page\'s scripts');
    } finally {
      await page.close();
    }
  });
}

test('leaving the help screen before the scene has come shows no frame ' +
     'without it', async () => {
  const held = [];
  const page = await open(/\/pictures-play\.\w+\.webp$/, r => held.push(r));
  try {
    await page.goto(url);
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    for (const deadline = Date.now() + 60000; !held.length;) {
      assert.ok(Date.now() < deadline, 'the scene\'s atlas never asked for');
      await new Promise(r => setTimeout(r, 20));
    }
    // Every frame shown from now on: the help screen's clear colour must
    // not show through where the scene's meadow lies.
    const frames = await page.evaluate(() => {
      const c = document.getElementById('game');
      const cx = c.getContext('2d', {willReadFrequently: true});
      window.bare = 0;
      wingmereTest.onFrame = () => {
        const k = c.width / Layout.CanvasW, y = Math.round(560 * k);
        const row = cx.getImageData(Math.round(50 * k), y,
                                    Math.round(300 * k), 1).data;
        let clear = 0;
        for (let i = 0; i < row.length; i += 4)
          if (Math.abs(row[i] - 200) + Math.abs(row[i + 1] - 180) +
              Math.abs(row[i + 2] - 150) <= 6) ++clear;
        if (clear > row.length / 40) ++bare;
      };
      return wingmereTest.frames;
    });
    await page.keyboard.press('a');
    // The page says the game is still loading, over the help screen.
    const word = await until(page, 'a word on the page', () => {
      const n = document.getElementById('notice');
      return !n.hidden && n.innerText;
    });
    assert.match(word, /lädt/);
    const corner = await page.evaluate(() => {
      const c = document.getElementById('game');
      return Array.from(c.getContext('2d').getImageData(2, 2, 1, 1).data);
    });
    assert.deepEqual(corner.slice(0, 3), [200, 180, 150],
                     'the help screen is still shown');
    assert.equal(await page.evaluate(() => wingmereTest.frames), frames,
                 'a frame drawn while the scene was away');
    held[0].continue();
    await until(page, 'the scene', () => wingmereTest.draws.some(
      d => d.path === 'img/Bckg.png'));
    await until(page, 'the word gone',
                () => document.getElementById('notice').hidden);
    await until(page, 'frames of play', n => wingmereTest.frames > n + 10,
                frames);
    assert.equal(await page.evaluate(() => bare), 0,
                 'frames of play without the background');
  } finally {
    await page.close();
  }
});
