// One game in headless Chromium, step by step on the same page, with real
// key and pointer input: the help screen, the scene, a swarm that flies and
// flees, the scolding box, Escape and the end screen. Every wait polls
// with a deadline; nothing is timed.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {canvasPixels, collectErrors, HelpColour, launch, until} from
  './browser.mjs';
import {glassText} from './game_texts.mjs';

const url = process.env.WINGMERE_URL;
const out = process.env.WINGMERE_OUT;
const Butterfly = /^img\/\d+\.png$/;  // the species' strips

let browser, page, errors;

// Pixels of the game's canvas in game pixels, read in the page.
const pixels = (x, y, w, h) => page.evaluate(canvasPixels, [x, y, w, h]);
function isClear(rgba, i = 0) {
  return HelpColour.every((c, k) => Math.abs(rgba[i + k] - c) <= 2);
}
async function shot(name) {
  await page.screenshot({path: path.join(out, name)});
}
// The page scales the canvas to fit: pointer positions in game pixels are
// turned into page positions, so the page must map them back.
let box;
async function point(x, y) {
  box ??= await page.$eval('#game', c => {
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, sx: r.width / 863, sy: r.height / 600};
  });
  return [box.left + x * box.sx, box.top + y * box.sy];
}
const move = async (x, y) => page.mouse.move(...await point(x, y));
const butterflies = draws => draws.filter(d => Butterfly.test(d.path));

before(async () => {
  browser = await launch();
  page = await browser.newPage();
  // Not the game's size: the canvas is scaled and letterboxed.
  await page.setViewport({width: 1000, height: 800});
  errors = collectErrors(page);
  // The game's own start-up is waited for below, with deadlines of its own.
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 120000});
});

after(async () => {
  await browser?.closeAll();
});

test('the help screen shows every species on the clear colour',
     async () => {
  await until(page, 'the help screen',
              () => window.wingmereTest?.state === 'help');
  await shot('help.png');
  assert.ok(isClear(await pixels(2, 2, 1, 1)), 'corner in the clear colour');
  // Each species where the help screen puts it: its strip and its icon
  // drawn, and ink on the canvas around that place.
  const [draws, L] = await page.evaluate(() => [wingmereTest.draws, Layout]);
  const strips = new Set(butterflies(draws).map(d => d.path));
  assert.equal(strips.size, L.SpeciesCnt, 'every species drawn');
  for (let k = 0; k < L.SpeciesCnt; ++k) {
    const x = L.HelpX0 + L.HelpDx * (k % L.HelpColCnt);
    const y = L.HelpY0 + L.HelpDy * Math.floor(k / L.HelpColCnt);
    const px = await pixels(x - 15, y - 15, 30, 30);
    let ink = 0;
    for (let i = 0; i < px.length; i += 4) if (!isClear(px, i)) ++ink;
    assert.ok(ink > 100, `species ${k} visible at ${x},${y} (${ink} pixels)`);
  }
});

test('a key leaves the help screen for the scene', async () => {
  await page.keyboard.press('a');
  await until(page, 'play', () => wingmereTest.state === 'play');
  await until(page, 'the scene over the help screen',
              () => wingmereTest.draws.some(d => d.path === 'img/Bckg.png'));
  // The scene covers the clear colour where the help text stood.
  const row = await pixels(50, 560, 300, 1);
  let clear = 0;
  for (let i = 0; i < row.length; i += 4) if (isClear(row, i)) ++clear;
  assert.ok(clear < 30, `scene drawn (${clear} pixels still clear)`);
});

test('butterflies fly in and move', async () => {
  await move(30, 560);
  const first = await until(page, 'butterflies on the canvas', re => {
    const b = wingmereTest.draws.filter(d => new RegExp(re).test(d.path));
    return b.length > 0 && b;
  }, Butterfly.source);
  await until(page, 'a butterfly to move', ([re, first]) => {
    const b = wingmereTest.draws.filter(d => new RegExp(re).test(d.path));
    return b.some(d => first.every(f => Math.hypot(f.x - d.x, f.y - d.y) > 1));
  }, [Butterfly.source, first]);
  await shot('play.png');
});

test('a fast pointer empties the playfield and a new swarm comes',
     async () => {
  // Watch every frame: the field must be seen empty, then filled again.
  await page.evaluate(re => {
    const r = new RegExp(re);
    window.swarm = {empty: false, back: false};
    wingmereTest.onFrame = draws => {
      const n = draws.filter(d => r.test(d.path)).length;
      if (n === 0) swarm.empty = true;
      else if (swarm.empty) swarm.back = true;
    };
  }, Butterfly.source);
  // Round and round the field, far faster than 32 pixels a frame.
  let a = 0;
  const deadline = Date.now() + 60000;
  while (!(await page.evaluate(() => swarm.empty))) {
    assert.ok(Date.now() < deadline, 'the swarm never left');
    for (let i = 0; i < 5; ++i, a += 0.7)
      await move(400 + 250 * Math.cos(a), 300 + 200 * Math.sin(a));
  }
  await move(40, 560);
  await until(page, 'a new swarm', () => swarm.back);
});

test('a click on the glass pane scolds in a box; Return closes it',
     async () => {
  const Msg2 = glassText('de');
  // Near the pane's lower right corner: a pointer mapped wrongly misses it.
  await page.mouse.click(...await point(545, 422));
  const box = await until(page, 'the box', () => wingmereTest.box);
  assert.equal(box.text, Msg2);
  assert.equal(box.cancel, false);
  await shot('box.png');
  // The box is on the page, not only in the hook: a modal dialog with the
  // text and its OK button focused.
  const shown = await page.$eval('#box', d => ({
    open: d.open, modal: d.matches(':modal'), text: d.textContent,
    focus: document.activeElement.id,
    width: d.getBoundingClientRect().width}));
  assert.ok(shown.open && shown.modal, 'the box is a modal dialog');
  assert.ok(shown.text.includes(Msg2), `the box says ${shown.text}`);
  assert.equal(shown.focus, 'box-ok');
  assert.ok(shown.width > 200, `the box is shown (${shown.width} px)`);

  const frames = await page.evaluate(() => wingmereTest.frames);
  await page.keyboard.press('Enter');
  await until(page, 'the box to close', () => wingmereTest.box === null);
  await until(page, 'play to go on', n => wingmereTest.frames > n + 10,
              frames);
});

test('Escape held ends the game with the end screen; it offers another',
     async () => {
  // A held key repeats, as the keyboard does: its first press types
  // Escape (the help screen), the repeats leave it, and then the game sees
  // the key still down.
  const deadline = Date.now() + 30000;
  while (await page.evaluate(() => wingmereTest.state) !== 'ended') {
    assert.ok(Date.now() < deadline, 'the game did not end');
    await page.keyboard.down('Escape');
    await new Promise(r => setTimeout(r, 50));
  }
  await page.keyboard.up('Escape');
  assert.equal(await page.$eval('#end', e => e.hidden), false);
  await shot('end.png');
  await page.click('#again');
  await until(page, 'the help screen again',
              () => wingmereTest.state === 'help');
});

test('the page logged no error', () => {
  assert.deepEqual(errors, []);
});

test('a browser without WebAssembly or Web Audio is told so', async () => {
  const cases = [
    ['WebAssembly', () => { delete window.WebAssembly; }],
    ['Web Audio', () => {
      delete window.AudioContext;
      delete window.OfflineAudioContext;
    }],
  ];
  for (const [what, remove] of cases) {
    const p = await browser.newPage();
    try {
      await p.evaluateOnNewDocument(remove);
      await p.goto(url);
      const text = await p.$eval('#notice', e => e.hidden ? '' : e.textContent);
      assert.match(text, new RegExp(`braucht einen Browser mit ${what}`));
      // The game itself was never loaded.
      assert.equal(await p.evaluate(() => typeof window.Module), 'undefined');
    } finally {
      await p.close();
    }
  }
});
