// Calm and quiet in headless Chromium. With reduced motion asked for, a fast
// pointer still startles the swarm, which flees, while the scene stays put;
// the page follows the setting as it changes, and without it the same
// pointer shakes the scene. The mute button silences the game: no sound
// plays, no audio context runs or is even made, and a reload remembers it.
// Shakes are judged by the canvas's pixels; every wait polls with a
// deadline.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {after, before, describe, test} from 'node:test';

import {launch, openAtHelp, point, until} from './browser.mjs';
import {watchFrames} from './frames.mjs';

const url = process.env.WINGMERE_URL;
// The page's texts, as the build writes them into the page.
const Texts = JSON.parse(fs.readFileSync(
  new URL('../../src/platform/web/texts.json', import.meta.url)));
const Butterfly = /^img\/\d+\.png$/;
const Reduce = [{name: 'prefers-reduced-motion', value: 'reduce'}];
const NoPreference = [{name: 'prefers-reduced-motion', value: 'no-preference'}];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.closeAll(); });

// A page at the help screen, with the media features given.
const open = features => openAtHelp(browser, url, async page => {
  await page.setViewport({width: 1000, height: 800});
  await page.emulateMediaFeatures(features);
});
const move = async (page, x, y) => page.mouse.move(...await point(page, x, y));
const seen = page => page.evaluate(() => window.seen);

// No shake counted since the last calm swarm; else where the scene was
// drawn in the frames counted.
async function stayedPut(page) {
  const s = await seen(page);
  assert.equal(s.shaken, 0, `the scene shook: ${JSON.stringify(s.shakes)}`);
}

// A new swarm in the field with the mouse calm, then the counts afresh.
// The jump to the corner is itself a fast move, which shakes the scene for
// a frame unless the game already has the preference just set (the page
// tells it on the media query's change, a frame or so later): the counts
// start once a few frames have passed since, not at the first butterfly,
// which may already be there.
async function calmSwarm(page) {
  await move(page, 40, 560);
  const n = await page.evaluate(() => wingmereTest.frames);
  await until(page, 'five more frames', n => wingmereTest.frames >= n + 5, n);
  await until(page, 'a swarm', () => seen.butterflies > 0,
              undefined, 60);
  await page.evaluate(() => Object.assign(seen, {shaken: 0, fled: false,
                                                shakes: []}));
}

// Round and round the field, far faster than 32 pixels a frame, until the
// swarm has fled.
async function race(page) {
  let a = 0;
  const deadline = Date.now() + 60000;
  while (!(await page.evaluate(() => seen.fled))) {
    assert.ok(Date.now() < deadline, 'the swarm never fled');
    for (let i = 0; i < 5; ++i, a += 0.7)
      await move(page, 400 + 250 * Math.cos(a), 300 + 200 * Math.sin(a));
  }
}

describe('reduced motion', () => {
  let page, errors;
  before(async () => {
    ({page, errors} = await open(Reduce));
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.state === 'play');
    await watchFrames(page, Butterfly);
  });
  after(async () => { await page?.close(); });

  test('a fast pointer startles the swarm, which flees; the scene stays put',
       async () => {
    await calmSwarm(page);
    await race(page);
    await stayedPut(page);
  });

  test('followed live: without it the same pointer shakes the scene',
       async () => {
    await page.emulateMediaFeatures(NoPreference);
    await calmSwarm(page);
    await race(page);
    assert.ok((await seen(page)).shaken > 0, 'the scene never shook');
  });

  test('asked for again, the scene stays put again', async () => {
    await page.emulateMediaFeatures(Reduce);
    await calmSwarm(page);
    await race(page);
    await stayedPut(page);
  });

  test('the page logged no error', () => {
    assert.deepEqual(errors, []);
  });
});

describe('mute', () => {
  let page, errors;
  before(async () => ({page, errors} = await open(NoPreference)));
  after(async () => { await page?.close(); });

  const state = () => page.evaluate(() => ({
    audio: wingmereTest.audio(), sounds: wingmereTest.sounds(),
    frames: wingmereTest.frames,
    pressed: document.getElementById('mute').getAttribute('aria-pressed')}));
  // Long enough for the game to ask for its music again many times.
  const someFrames = async () => {
    const n = (await state()).frames;
    await until(page, '30 more frames', n => wingmereTest.frames >= n + 30, n);
  };

  test('the mute button is shown, large enough for a finger and named',
       async () => {
    const mute = await page.$('#mute');
    assert.ok(await mute.isVisible(), 'the mute button is shown');
    const b = await mute.boundingBox();
    assert.ok(b.width >= 44 && b.height >= 44, `${b.width} x ${b.height}`);
    const node = await page.accessibility.snapshot({root: mute});
    assert.equal(node.role, 'button');
    // Named by the page's own text for it, for screen readers too.
    assert.ok(Texts.mute, 'the page has a text for it');
    assert.equal(node.name, Texts.mute);
    assert.equal(node.pressed, false);
  });

  test('pressed, no sound plays and the audio context stops', async () => {
    await page.keyboard.press('a');
    await until(page, 'the music playing',
                () => wingmereTest.audio() === 'running' &&
                      wingmereTest.sounds() > 0);
    await page.click('#mute');
    await until(page, 'the audio context stopped',
                () => wingmereTest.audio() !== 'running');
    await someFrames();
    // A key, which would start sound, does not either.
    await page.keyboard.press('b');
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await page.keyboard.press('c');
    await someFrames();
    assert.deepEqual(await state().then(({audio, sounds, pressed}) =>
      ({audio, sounds, pressed})), {audio: 'suspended', sounds: 0,
                                    pressed: 'true'});
  });

  test('after a reload the mute is remembered and no audio context is made',
       async () => {
    await page.reload({waitUntil: 'domcontentloaded'});
    await until(page, 'the help screen',
                () => window.wingmereTest?.state === 'help');
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.state === 'play');
    await someFrames();
    const s = await state();
    assert.deepEqual({audio: s.audio, sounds: s.sounds, pressed: s.pressed},
                     {audio: 'none', sounds: 0, pressed: 'true'});
  });

  test('pressed again, the music sounds; nothing held back plays with it',
       async () => {
    await page.click('#mute');
    await until(page, 'the music playing',
                () => wingmereTest.audio() === 'running' &&
                      wingmereTest.sounds() > 0);
    await someFrames();
    const s = await state();
    // The music alone: none of the plays asked for while muted.
    assert.equal(s.sounds, 1);
    assert.equal(s.pressed, 'false');
    await page.reload({waitUntil: 'domcontentloaded'});
    await until(page, 'the help screen',
                () => window.wingmereTest?.state === 'help');
    assert.equal((await state()).pressed, 'false');
  });

  test('the page logged no error', () => {
    assert.deepEqual(errors, []);
  });
});
