// A recorded game played back in the page's test mode: the game the tests'
// fake platform played and recorded (build-test/tests/record_sample, named
// by WINGMERE_RECORD_SAMPLE) draws in the browser exactly what it drew on
// the fake, frame for frame, shows its boxes on the page without an answer
// from anyone, ignores the player's pointer and keys but Escape, and ends by
// itself as the recording ended. A recording played in another language
// replays in it, its texts fetched as the replay asks for them. A recording
// that is broken or missing is refused before play, in the reader's words.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {collectErrors, launch, until} from './browser.mjs';

const url = process.env.WINGMERE_URL;
const sample = process.env.WINGMERE_RECORD_SAMPLE;
const skip = !sample &&
  'no recorded game: WINGMERE_RECORD_SAMPLE names no record_sample ' +
  '(test.sh gives build-test/tests/record_sample)';
const Frames = 3600;  // a minute of play
const LangFrames = 600;  // the help screen and a few seconds of play
const RecName = 'replay.rec';  // where the test serves the recording
// A minute of play is replayed at its own pace; a loaded machine is slower.
const ReplaySeconds = 900;

let browser, dir;

before(async () => {
  if (skip) return;
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wingmere-replay-'));
  execFileSync(sample, [path.join(dir, 'game.rec'), path.join(dir, 'fake.draws'),
                        String(Frames)], {stdio: ['ignore', 'inherit', 'inherit']});
  execFileSync(sample, [path.join(dir, 'fr.rec'), path.join(dir, 'fr.draws'),
                        String(LangFrames), 'fr'],
               {stdio: ['ignore', 'inherit', 'inherit']});
  browser = await launch();
});

after(async () => {
  await browser?.closeAll();
  if (dir) fs.rmSync(dir, {recursive: true, force: true});
});

// Opens the page asked to replay the recording that the test serves as
// RecName: `bytes`, or nothing there (null). Every box the page opens is
// noted with its text, however briefly it stays open, and every file of a
// language's texts the page asks for.
async function openReplay(bytes) {
  const page = await browser.newPage();
  const errors = collectErrors(page);
  const texts = [];
  // The page's own requests, not its service worker's, come to the test.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', r => {
    const {pathname} = new URL(r.url());
    if (/^\/texts-/.test(pathname)) texts.push(pathname);
    if (pathname !== `/${RecName}`) return r.continue();
    r.respond(bytes ? {status: 200, contentType: 'application/octet-stream',
                       body: bytes}
                    : {status: 404, contentType: 'text/plain', body: ''});
  });
  await page.evaluateOnNewDocument(() => {
    window.boxesShown = [];
    document.addEventListener('DOMContentLoaded', () => {
      const box = document.getElementById('box');
      // A box the recording kept open for no time opens and closes before
      // anything sees it: its opening is still a change of the dialog.
      new MutationObserver(changes => {
        for (const c of changes)
          if (c.oldValue === null)
            boxesShown.push(document.getElementById('box-text').textContent);
      }).observe(box, {attributeFilter: ['open'], attributeOldValue: true});
    });
  });
  await page.goto(`${url}&replay=${RecName}`);
  return {page, errors, texts};
}

// What the page's end screen says, once it shows.
async function endText(page, seconds) {
  await until(page, 'the end screen', () => wingmereTest.state === 'ended',
              undefined, seconds);
  return page.$eval('#end', e => e.hidden ? '' : e.textContent.trim());
}

// "line N (frame F): A / B" for the first line where two logs differ.
function firstDifference(want, got) {
  const a = want.split('\n'), b = got.split('\n');
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) ++i;
  const frame = a.slice(0, i).filter(l => l === 'flip').length + 1;
  return `line ${i + 1} (frame ${frame}): fake "${a[i]}", page "${b[i]}"`;
}

// A player's pointer and keys over the replay, which must ignore them.
async function meddle(page) {
  const r = await page.$eval('#game', c => c.getBoundingClientRect().toJSON());
  for (let i = 0; i < 12; ++i)
    await page.mouse.move(r.x + r.width * (i % 4 + 1) / 5,
                          r.y + r.height * (i % 3 + 1) / 4, {steps: 3});
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
  await page.keyboard.press('a');
  await page.mouse.click(r.x + r.width / 3, r.y + r.height / 3);
}

test('a recorded game replayed in the page draws what the fake drew, ' +
     'whatever the player does meanwhile', {skip}, async () => {
  const want = fs.readFileSync(path.join(dir, 'fake.draws'), 'utf8');
  const {page, errors} =
    await openReplay(fs.readFileSync(path.join(dir, 'game.rec')));
  try {
    await until(page, 'the replay to play', () => wingmereTest.frames > 120,
                undefined, 120);
    await meddle(page);
    // Ends by itself, with the recorded ending.
    assert.match(await endText(page, ReplaySeconds),
                 /Die Wiedergabe ist zu Ende, wie die Aufnahme\./);
    const got = await page.evaluate(() => wingmereTest.replay.draws);
    const count = re => (want.match(re) ?? []).length;
    const flips = count(/^flip$/gm);
    const boxes = [...want.matchAll(/^(?:notify|confirm) "([^"]*)"/gm)]
      .map(m => m[1]);
    console.log(`compared ${flips} frames: ${count(/^img\//gm)} pictures, ` +
                `${count(/^text /gm)} texts, ${boxes.length} boxes drawn`);
    assert.ok(got === want, firstDifference(want, got));
    // The page showed every frame, and every box the fake showed, in order.
    assert.equal(await page.evaluate(() => wingmereTest.frames), flips);
    assert.ok(boxes.length > 0, 'the recorded game shows a box');
    assert.deepEqual(await page.evaluate(() => boxesShown), boxes);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a recording played in French replays in French in a German page',
     {skip}, async () => {
  const want = fs.readFileSync(path.join(dir, 'fr.draws'), 'utf8');
  assert.match(want, /^text "Retiens bien/m, 'the fake played in French');
  const {page, errors, texts} =
    await openReplay(fs.readFileSync(path.join(dir, 'fr.rec')));
  try {
    await endText(page, ReplaySeconds);
    const got = await page.evaluate(() => wingmereTest.replay.draws);
    assert.ok(got === want, firstDifference(want, got));
    assert.equal(texts.length, 1, `the texts fetched: ${texts}`);
    assert.match(texts[0], /^\/texts-fr\./);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('Escape held ends a replay early; a game of the player\'s follows', {skip}, async () => {
  const {page} = await openReplay(fs.readFileSync(path.join(dir, 'game.rec')));
  try {
    await until(page, 'the replay to play', () => wingmereTest.frames > 120,
                undefined, 120);
    await page.keyboard.down('Escape');
    assert.match(await endText(page, 60), /Die Wiedergabe wurde abgebrochen\./);
    await page.keyboard.up('Escape');
    // The player's own game comes next, free of the replay's Escape.
    await page.click('#again');
    await until(page, 'a new game\'s help screen',
                () => wingmereTest.state === 'help', undefined, 60);
    await page.keyboard.press('a');
    await until(page, 'play', () => wingmereTest.state === 'play');
    const frames = await page.evaluate(() => wingmereTest.frames);
    await until(page, 'play to go on', n => wingmereTest.frames > n + 30,
                frames);
    assert.equal(await page.evaluate(() => wingmereTest.state), 'play');
  } finally {
    await page.close();
  }
});

test('a broken or missing recording is refused before play', {skip},
     async () => {
  const whole = fs.readFileSync(path.join(dir, 'game.rec'));
  const changed = Buffer.from(whole);
  changed[changed.length >> 1] ^= 0x5a;
  const cases = [
    ['changed', changed, /Die Aufnahme ist beschädigt\./],
    ['cut short', whole.subarray(0, whole.length - 9), /unvollständig/],
    ['missing', null, /Die Aufnahme gibt es nicht\./],
  ];
  for (const [what, bytes, reason] of cases) {
    const {page} = await openReplay(bytes);
    try {
      assert.match(await endText(page, 120), reason, what);
      assert.equal(await page.evaluate(() => wingmereTest.frames), 0,
                   `${what}: no frame played`);
    } finally {
      await page.close();
    }
  }
});
