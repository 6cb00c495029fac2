// The game by touch on an emulated tablet and phone in headless Chromium:
// taps and drags as a finger gives them, a finger's reach beside a
// butterfly against a mouse's, a hidden page, a sharp picture.
// Moves and shakes are judged by the canvas's pixels; every wait polls
// with a deadline.
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {KnownDevices} from 'puppeteer-core';

import {launch, openAtHelp, point, until} from './browser.mjs';
import {watchFrames} from './frames.mjs';
import {glassText} from './game_texts.mjs';

const url = process.env.WINGMERE_URL;
const out = process.env.WINGMERE_OUT;
const Net = 'img/Net.png';
const Butterfly = /^img\/\d+\.png$/;

// For the finger's reach: every frame's butterflies by frame, and the
// sounds asked for since a mark; and restingNow() in the page.
async function reachProbe(page) {
  await page.evaluate(`window.restingNow = ${restingNow}`);
  return page.evaluate(butterfly => {
    const bfly = new RegExp(butterfly);
    window.probe = {frames: new Map(), mark: wingmereTest.plays.length};
    wingmereTest.onFrame = draws => {
      const n = wingmereTest.frames - 1;
      probe.frames.set(n, draws.filter(d => bfly.test(d.path))
                                .map(({x, y}) => ({x, y})));
      probe.frames.delete(n - 2000);
    };
  }, Butterfly.source);
}

// Run in the page: the butterflies drawn at one place in each of the last
// three frames, so resting; null before three frames were seen.
function restingNow() {
  const n = wingmereTest.frames - 1;
  const last = [0, 1, 2].map(k => probe.frames.get(n - k));
  if (last.some(f => !f)) return null;
  return last[0].filter(b => Number.isInteger(b.x) && Number.isInteger(b.y) &&
    last.every(f => f.some(d => d.x === b.x && d.y === b.y)));
}

// Run in the page: whether no butterfly rests off the pane within `r` of
// (x, y), where a finger's tap on the pane would strike it, not the glass.
function paneClear([x, y, r]) {
  const L = Layout;
  const off = b => !(b.x > L.GlassX0 && b.x < L.GlassX1 && b.y > L.GlassY0 &&
                     b.y < L.GlassY1);
  const rest = restingNow();
  return rest !== null &&
         !rest.some(b => off(b) && Math.hypot(b.x - x, b.y - y) < r);
}
// Run in the page: whether the last frame drew no butterfly within `r` of
// (x, y), where a finger's tap would strike one resting.
function noneNear([x, y, r, butterfly]) {
  const bfly = new RegExp(butterfly);
  return !wingmereTest.draws.some(d => bfly.test(d.path) &&
                                       Math.hypot(d.x - x, d.y - y) < r);
}
// A finger's reach on the tablet (34 game pixels), with room for one that
// lands meanwhile.
const TabletReach = 60;
// A finger's reach on the phone held sideways (6 mm, 59 game pixels) and
// its margin, with room for one that lands meanwhile.
const PhoneReach = 90;

// Run in the page: a butterfly resting far from the pane and from every
// other, not one of `tried`; with the point P its net jumps to first and
// the point C it is struck beside, both off the pane and in the field,
// and nothing else resting within a finger's reach of P. Null when there
// is none. The distances fit the phone held sideways, where a finger
// reaches 59 game pixels (6 mm).
function pickButterfly(tried) {
  const Beside = 40;   // 3.7 mm: beyond the net's 16 and the 34 a finger
                       // reached when it was 22 CSS px, within its reach
  const Jump = 70;     // beyond a finger's reach, and near enough to C
                       // for the mouse's move from there to startle nobody
  const rest = restingNow();
  if (!rest) return null;
  const L = Layout, margin = 70, apart = 110;
  const nearPane = (x, y) => x > L.GlassX0 - margin && x < L.GlassX1 + margin &&
                             y > L.GlassY0 - margin && y < L.GlassY1 + margin;
  const inField = (x, y) => x >= 30 && x < L.FieldW - 30 && y >= 30 &&
                            y < L.FieldH - 30;
  const drawn = probe.frames.get(wingmereTest.frames - 1);
  for (const b of rest) {
    if (tried.some(t => t.x === b.x && t.y === b.y)) continue;
    const others = drawn.filter(d => d.x !== b.x || d.y !== b.y);
    if (others.some(d => Math.hypot(d.x - b.x, d.y - b.y) < apart)) continue;
    if (nearPane(b.x, b.y)) continue;
    for (const [ux, uy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const c = [b.x + Beside * ux, b.y + Beside * uy];
      const p = [b.x + Jump * ux, b.y + Jump * uy];
      if (others.some(d => Math.hypot(d.x - p[0], d.y - p[1]) < Jump)) continue;
      if (inField(...c) && inField(...p) && !nearPane(...p))
        return {x: b.x, y: b.y, cx: c[0], cy: c[1], px: p[0], py: p[1]};
    }
  }
  return null;
}

// Waits for the next stroke of the net to be judged (its sound) and its
// frame to be drawn (or a box to open): the sounds of that frame, the
// frame, the box.
async function stroke(page) {
  const mark = await page.evaluate(() => probe.mark);
  const frame = await until(page, 'the stroke\'s sound', mark => {
    const hit = wingmereTest.plays.slice(mark).find(p =>
      p.path === 'snd/Hit.ogg' || p.path === 'snd/W_Hit.ogg');
    return hit ? {f: hit.frame} : null;
  }, mark).then(h => h.f);
  await until(page, 'the stroke\'s frame drawn',
              f => wingmereTest.frames > f || wingmereTest.box, frame);
  return page.evaluate(([mark, frame]) => {
    const sounds = wingmereTest.plays.slice(mark)
      .filter(p => p.frame === frame && p.path !== 'snd/Music.ogg')
      .map(p => p.path);
    probe.mark = wingmereTest.plays.length;
    return {frame, sounds, box: wingmereTest.box};
  }, [mark, frame]);
}

async function closeBox(page) {
  if (!await page.evaluate(() => wingmereTest.box)) return;
  await (await page.$('#box-ok')).tap();
  await until(page, 'the box to close', () => wingmereTest.box === null);
}

// Whether frame `f` drew a butterfly at b's rest point.
const drawnAt = (page, b, f) => page.evaluate(([b, f]) =>
  probe.frames.get(f).some(d => d.x === b.x && d.y === b.y), [b, f]);

// Whether b stayed at its rest point through frame `f` and five more: a
// butterfly on its way moves within a few frames.
async function restedThrough(page, b, f) {
  await until(page, 'five more frames', f => wingmereTest.frames > f + 5, f);
  for (let k = 0; k <= 5; ++k)
    if (!await drawnAt(page, b, f + k)) return false;
  return true;
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.closeAll(); });

// A page on an emulated device, at the help screen. The media elements
// the page plays (the music) are kept in `played`.
const open = device => openAtHelp(browser, url, async page => {
  await page.emulate(KnownDevices[device]);
  await page.evaluateOnNewDocument(() => {
    window.played = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function() {
      if (!played.includes(this)) played.push(this);
      return play.call(this);
    };
  });
});
// Run in the page: whether the music plays, a media element playing from
// memory.
const musicPlays = () =>
  played.some(m => !m.paused && m.src.startsWith('blob:'));

// Run in the page: the rows of the scene, as the canvas shows it, that
// differ in most of their pixels from the scene's picture scaled in one go
// (butterflies and the net cover a part of some rows). The page scales the
// scene once, a band of rows at a time; a band lost, shifted or left out
// shows here.
async function sceneRowsAmiss() {
  const game = document.getElementById('game');
  const k = game.width / Layout.CanvasW;
  if (window.sceneWant?.k !== k) {
    const list = JSON.parse(document.getElementById('files').textContent);
    const [w, h, [[atlas, ax, ay]]] = list.pictures.cells['img/Bckg.png'];
    const bytes = await (await fetch(list.pictures.atlases[atlas].file)).blob();
    const ref = document.createElement('canvas');
    ref.width = Math.round(w * k);
    ref.height = Math.round(h * k);
    const rx = ref.getContext('2d');
    rx.imageSmoothingQuality = 'high';
    rx.drawImage(await createImageBitmap(bytes, ax, ay, w, h), 0, 0,
                 ref.width, ref.height);
    // The field only: the panel lies over the scene's right edge.
    const cw = Math.floor(Layout.FieldW * k);
    const ch = Math.min(ref.height, game.height);
    window.sceneWant = {k, cw, ch, px: rx.getImageData(0, 0, cw, ch).data};
  }
  const {cw, ch, px: want} = window.sceneWant;
  const shown = game.getContext('2d').getImageData(0, 0, cw, ch).data;
  const amiss = [];
  for (let y = 0; y < ch; ++y) {
    let off = 0;
    for (let i = y * cw * 4; i < (y + 1) * cw * 4; i += 4)
      if (Math.abs(shown[i] - want[i]) + Math.abs(shown[i + 1] - want[i + 1]) +
          Math.abs(shown[i + 2] - want[i + 2]) > 24) ++off;
    if (off > 0.7 * cw) amiss.push(y);
  }
  return amiss.length ? amiss : null;
}
const tap = async (page, x, y) => page.touchscreen.tap(...await point(page, x, y));
const frames = page => page.evaluate(() => wingmereTest.frames);
const framesPast = (page, n, k = 10) =>
  until(page, `${k} more frames`, ([n, k]) => wingmereTest.frames >= n + k,
        [n, k]);

// Pixels of the canvas around a game point, as the screen shows them: each
// `every`-th device pixel each way (a large patch whole is megabytes).
function patch(page, x, y, r, every = 1) {
  return page.evaluate((x, y, r, every) => {
    const c = document.getElementById('game');
    const kx = c.width / Layout.CanvasW, ky = c.height / Layout.CanvasH;
    const w = Math.round(kx * 2 * r), h = Math.round(ky * 2 * r);
    const d = c.getContext('2d').getImageData(
      Math.round(kx * (x - r)), Math.round(ky * (y - r)), w, h).data;
    const out = [];
    for (let py = 0; py < h; py += every)
      for (let px = 0; px < w; px += every)
        out.push(...d.subarray(4 * (py * w + px), 4 * (py * w + px) + 4));
    return out;
  }, x, y, r, every);
}
function differ(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) +
        Math.abs(a[i + 2] - b[i + 2]) > 60) ++n;
  return n;
}

// Share of the help text's ink in in-between shades, from a screenshot: ink
// is what differs from the clear colour; in between is ink that is not
// black either.
async function inBetweenShare(page) {
  const png = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async png => {
    const bytes = Uint8Array.from(atob(png), ch => ch.charCodeAt(0));
    const bmp = await createImageBitmap(new Blob([bytes]));
    const c = document.createElement('canvas');
    c.width = bmp.width;
    c.height = bmp.height;
    const cx = c.getContext('2d');
    cx.drawImage(bmp, 0, 0);
    const k = bmp.width / window.innerWidth;
    const g = document.getElementById('game').getBoundingClientRect();
    const s = g.width / Layout.CanvasW;
    // The five lines of text below the species.
    const x0 = Math.round(k * (g.left + 50 * s)), y0 = Math.round(k * (g.top + 398 * s));
    const w = Math.round(k * 640 * s), h = Math.round(k * 196 * s);
    const px = cx.getImageData(x0, y0, w, h).data;
    const clear = [200, 180, 150];
    let ink = 0, between = 0;
    for (let i = 0; i < px.length; i += 4) {
      const dc = Math.abs(px[i] - clear[0]) + Math.abs(px[i + 1] - clear[1]) +
                 Math.abs(px[i + 2] - clear[2]);
      if (dc <= 24) continue;
      ++ink;
      if (px[i] + px[i + 1] + px[i + 2] > 24) ++between;
    }
    return {ink, between, share: between / ink};
  }, png);
}

describe('on a tablet', () => {
  let page, errors;
  before(async () => ({page, errors} = await open('iPad Mini landscape')));
  after(async () => { await page?.close(); });

  test('the help text is sharp at devicePixelRatio 2', async () => {
    assert.equal(await page.evaluate(() => devicePixelRatio), 2);
    const m = await inBetweenShare(page);
    await page.screenshot({path: path.join(out, 'tablet-help.png')});
    assert.ok(m.ink > 20000, `help text found (${m.ink} ink pixels)`);
    assert.ok(m.share <= 0.15,
              `${(100 * m.share).toFixed(1)} % of the ink in between`);
  });

  test('a tap leaves the help screen', async () => {
    await tap(page, 400, 500);
    await until(page, 'the scene', () =>
      wingmereTest.draws.some(d => d.path === 'img/Bckg.png'));
    // The scene covers the clear colour of the help screen.
    const px = await patch(page, 200, 560, 20);
    let clear = 0;
    for (let i = 0; i < px.length; i += 4)
      if (Math.abs(px[i] - 200) + Math.abs(px[i + 1] - 180) +
          Math.abs(px[i + 2] - 150) <= 6) ++clear;
    assert.ok(clear < px.length / 40, `scene drawn (${clear} clear pixels)`);
  });

  test('the scene is drawn whole at the screen\'s scale', async () => {
    // Until the page's own copy at this scale is made, the scene is drawn
    // scaled as it is, which may differ a little: wait for a frame
    // without rows amiss.
    await page.evaluate(`window.sceneRowsAmiss = ${sceneRowsAmiss}`);
    await until(page, 'the scene drawn whole',
                async () => !(await sceneRowsAmiss())).catch(async e => {
      const rows = await page.evaluate(() => sceneRowsAmiss());
      throw new Error(`${e.message}; rows amiss: ${rows?.slice(0, 20)}`);
    });
  });

  test('far taps move the net there and startle nobody', async () => {
    await watchFrames(page, Butterfly);
    await until(page, 'a swarm', () => seen.butterflies > 0);
    // Corners of the playfield in turn, each far from the last.
    for (const [x, y] of [[60, 80], [740, 500], [80, 470], [720, 70]]) {
      // A butterfly resting there would be struck, not the grass.
      await until(page, `no butterfly at ${x},${y}`, noneNear,
                  [x, y, TabletReach, Butterfly.source]);
      const before = await patch(page, x, y, 30);
      await tap(page, x, y);
      await until(page, `the net at ${x},${y}`, ([net, x, y]) =>
        wingmereTest.draws.some(d => d.path === net &&
                                     Math.abs(d.x - x) <= 1 &&
                                     Math.abs(d.y - y) <= 1), [Net, x, y]);
      assert.ok(differ(before, await patch(page, x, y, 30)) > 100,
                `the net drawn at ${x},${y}`);
    }
    await framesPast(page, await frames(page));
    const s = await page.evaluate(() => seen);
    assert.equal(s.shaken, 0,
                 `a tap shook the scene: ${JSON.stringify(s.shakes)}`);
    assert.ok(s.butterflies > 0, 'the swarm stayed');
  });

  test('a fast drag shakes the scene', async () => {
    await page.evaluate(() => { seen.shaken = 0; });
    const deadline = Date.now() + 60000;
    // Below the pane, where the finger's stroke strikes no glass.
    while (!(await page.evaluate(() => seen.shaken))) {
      assert.ok(Date.now() < deadline, 'the drag never shook the scene');
      await page.touchscreen.touchStart(...await point(page, 100, 500));
      for (let i = 1; i <= 8; ++i)
        await page.touchscreen.touchMove(
          ...await point(page, 100 + 75 * i, i % 2 ? 560 : 480));
      await page.touchscreen.touchEnd();
    }
  });

  test('the ? button opens the help screen, a tap leaves it', async () => {
    await until(page, 'play', () => wingmereTest.state === 'play');
    const help = await page.$('#help');
    assert.ok(await help.isVisible(), 'the help button is shown');
    await help.tap();
    await until(page, 'the help screen', () => wingmereTest.state === 'help');
    await tap(page, 400, 300);
    await until(page, 'play', () => wingmereTest.state === 'play');
  });

  test('a hidden page draws nothing and suspends its sound; it resumes',
       async () => {
    assert.equal(await page.evaluate(() => wingmereTest.audio()), 'running');
    await until(page, 'the music', musicPlays);
    const other = await browser.newPage();
    let at;
    try {
      await other.bringToFront();
      await until(page, 'the page hidden', () => document.hidden);
      at = await page.evaluate(() => ({
        frames: wingmereTest.frames, clock: Wingmere.now(),
        since: performance.now()}));
      const canvas = await patch(page, 400, 300, 400, 4);
      // Long enough for dozens of frames, had the page drawn any.
      await until(page, 'half a second hidden',
                  since => performance.now() - since > 500, at.since);
      const still = await page.evaluate(() => ({
        frames: wingmereTest.frames, audio: wingmereTest.audio()}));
      assert.equal(still.frames, at.frames, 'frames drawn while hidden');
      assert.equal(still.audio, 'suspended');
      assert.equal(await page.evaluate(musicPlays), false,
                   'the music plays on while hidden');
      assert.equal(differ(canvas, await patch(page, 400, 300, 400, 4)), 0,
                   'the canvas changed while hidden');
    } finally {
      await other.close();
    }
    await page.bringToFront();
    const n = await frames(page);
    await framesPast(page, n);
    const back = await page.evaluate(() => ({
      audio: wingmereTest.audio(), clock: Wingmere.now(),
      since: performance.now()}));
    assert.equal(back.audio, 'running');
    await until(page, 'the music again', musicPlays);
    assert.ok(back.clock - at.clock < back.since - at.since - 400,
              'the game\'s clock went on while hidden');
  });

  test('the page neither scrolls nor zooms under fingers', async () => {
    const cdp = await page.target().createCDPSession();
    const [x, y] = await point(page, 150, 480);
    const touch = (type, pts) => cdp.send('Input.dispatchTouchEvent',
                                          {type, touchPoints: pts});
    // Two fingers spread apart, then one swipe upwards.
    await touch('touchStart', [{x: x - 20, y}, {x: x + 20, y}]);
    for (let d = 40; d <= 200; d += 40)
      await touch('touchMove', [{x: x - d, y}, {x: x + d, y}]);
    await touch('touchEnd', []);
    await page.touchscreen.touchStart(x, y + 50);
    await page.touchscreen.touchMove(x, y - 250);
    await page.touchscreen.touchEnd();
    await framesPast(page, await frames(page));
    const v = await page.evaluate(() => ({
      scale: visualViewport.scale, top: visualViewport.pageTop,
      scroll: document.scrollingElement.scrollTop}));
    assert.deepEqual(v, {scale: 1, top: 0, scroll: 0});
  });

  test('the tablet page logged no error', () => {
    assert.deepEqual(errors, []);
  });
});

describe('on a phone', () => {
  let page, errors, okAt;
  before(async () => ({page, errors} = await open('iPhone 13 landscape')));
  after(async () => { await page?.close(); });

  test('a tap on the pane opens the box; a tap on OK closes it', async () => {
    await reachProbe(page);
    await tap(page, 400, 500);
    await until(page, 'play', () => wingmereTest.state === 'play');
    // Near the pane's lower right corner: a tap mapped wrongly misses it.
    // A butterfly resting outside within a finger's reach would take it.
    await until(page, 'no butterfly beside the corner', paneClear,
                [545, 422, PhoneReach]);
    await tap(page, 545, 422);
    await until(page, 'the box', () => wingmereTest.box);
    const ok = await page.$('#box-ok');
    const b = await ok.boundingBox();
    const box = await page.$eval('#box', d => ({
      modal: d.matches(':modal'), text: d.textContent,
      focus: document.activeElement.id}));
    await page.screenshot({path: path.join(out, 'phone-box.png')});
    assert.ok(box.modal, 'a modal dialog');
    assert.ok(box.text.includes(glassText('de')), `the box says ${box.text}`);
    assert.equal(box.focus, 'box-ok');
    assert.ok(b.width >= 44 && b.height >= 44,
              `OK is ${b.width} x ${b.height} CSS px`);
    const vp = page.viewport();
    assert.ok(b.x >= 0 && b.y >= 0 && b.x + b.width <= vp.width &&
              b.y + b.height <= vp.height, 'OK on the screen');
    okAt = [b.x + b.width / 2, b.y + b.height / 2];
    const n = await frames(page);
    await ok.tap();
    await until(page, 'the box to close', () => wingmereTest.box === null);
    await framesPast(page, n);
    assert.equal(await page.$eval('#box', d => d.open), false);
  });

  test('the tap that opens the box does not answer it', async () => {
    // The pane where OK appears: the finger lifts over the button.
    const g = await page.$eval('#game', (c, [x, y]) => {
      const r = c.getBoundingClientRect();
      return [Math.floor((x - r.left) * Layout.CanvasW / r.width),
              Math.floor((y - r.top) * Layout.CanvasH / r.height)];
    }, okAt);
    assert.ok(await page.evaluate(([x, y]) =>
      x > Layout.GlassX0 && x < Layout.GlassX1 &&
      y > Layout.GlassY0 && y < Layout.GlassY1, g), `${g} on the pane`);
    await until(page, 'no butterfly beside that place', paneClear,
                [...g, PhoneReach]);
    await tap(page, ...g);
    await until(page, 'the box', () => wingmereTest.box);
    // A few turns of the page's drawing for a click to arrive, had it come.
    await page.evaluate(() => new Promise(resolve => {
      let n = 0;
      const step = () => (++n < 10 ? requestAnimationFrame(step) : resolve());
      requestAnimationFrame(step);
    }));
    assert.ok(await page.evaluate(() => wingmereTest.box !== null),
              'the box closed by itself');
    await (await page.$('#box-ok')).tap();
    await until(page, 'the box to close', () => wingmereTest.box === null);
  });

  test('a finger strikes a butterfly a little beside it; a mouse does not',
       async () => {
    await reachProbe(page);
    const tried = [];
    for (let attempt = 1; ; ++attempt) {
      assert.ok(attempt <= 12, 'every butterfly chosen flew off first');
      const b = await until(page, 'a resting butterfly clear of the rest',
                            pickButterfly, tried);
      tried.push(b);
      // The net jumps near it first, beyond a finger's reach of it, so that
      // the mouse comes from close by and startles nobody.
      await tap(page, b.px + 0.5, b.py + 0.5);
      if ((await stroke(page)).sounds.length > 1) {
        // One that landed meanwhile was struck: try again elsewhere.
        await closeBox(page);
        continue;
      }
      await page.mouse.click(...await point(page, b.cx + 0.5, b.cy + 0.5));
      const mouse = await stroke(page);
      await tap(page, b.cx + 0.5, b.cy + 0.5);
      const finger = await stroke(page);
      const told = JSON.stringify({b, mouse, finger});
      // Nothing else rests within the net's reach of that point.
      assert.deepEqual(mouse.sounds, ['snd/Hit.ogg'],
                       `the mouse struck something: ${told}`);
      assert.equal(mouse.box, null, 'the mouse opened a box');
      const struck = finger.sounds.filter(s => s !== 'snd/Hit.ogg');
      if (struck.length === 0) {
        // Not struck: a fault if it still rested there, else it flew off
        // before the mouse or the finger came, and another is tried.
        assert.ok(!await restedThrough(page, b, finger.frame),
                  `the finger missed it: ${told}`);
        continue;
      }
      // Struck, so it rested there all along, the mouse's click included.
      assert.equal(struck.length, 1, told);
      if (struck[0] === 'snd/Catched.ogg') {
        assert.equal(finger.box, null, 'a catch opened a box');
        assert.ok(!await drawnAt(page, b, finger.frame),
                  'the caught butterfly is still drawn');
      } else {
        assert.equal(struck[0], 'snd/Double.ogg', told);
        await until(page, 'the box', () => wingmereTest.box);
        const box = await page.$eval('#box', d => ({open: d.open,
                                                   text: d.textContent}));
        assert.ok(box.open, 'the box is shown');
        assert.ok(!box.text.includes(glassText('de')),
                  `the box scolds for the glass: ${box.text}`);
        await closeBox(page);
      }
      return;
    }
  });

  test('upright, the phone asks to be turned', async () => {
    assert.equal(await page.$eval('#turn', e => e.checkVisibility()), false);
    await page.emulate(KnownDevices['iPhone 13']);
    await until(page, 'the hint', () =>
      document.getElementById('turn').checkVisibility());
    assert.match(await page.$eval('#turn', e => e.textContent), /quer/);
  });

  test('the phone page logged no error', () => {
    assert.deepEqual(errors, []);
  });
});
