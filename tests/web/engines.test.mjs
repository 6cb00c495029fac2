// The game's main paths in every browser engine a player may have: Chromium,
// Firefox (Gecko) and WebKit (the engine of Safari and of every iPhone
// browser). The same steps on one page in each: the help screen, leaving it
// by key and by tap, play, the box and its answer, a long press, a hidden
// page, a second visit without a network. Judged by what the page draws and
// says; a step the engine cannot take is skipped and says why.
// WINGMERE_ENGINES (comma separated) picks engines; all three by default.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {canvasPixels, HelpColour} from './browser.mjs';
import {Engines, openEngine, Unsupported} from './engines.mjs';
import {glassText} from './game_texts.mjs';
import {serve} from './static_server.mjs';

const site = process.env.WINGMERE_SITE;
const engines = (process.env.WINGMERE_ENGINES || Engines.join(',')).split(',');
const Butterfly = /^img\/\d+\.png$/;
// Each engine's browser is set to a language other than German, with
// nothing chosen in the page: the page speaks it (its <html lang> and its
// menu too), and so does the game's box.
// Chromium and Firefox ask for Greek, WebKit for Polish; Chromium's German
// page has tests of its own.
const LanguageOf = {chromium: 'el', firefox: 'el', webkit: 'pl'};
const HoldMs = 1200;  // longer than any engine's long-press delay

// Runs `act`; an engine that cannot take it skips the test, saying why.
async function unless(t, act) {
  try {
    await act();
    return true;
  } catch (err) {
    if (!(err instanceof Unsupported)) throw err;
    t.skip(err.message);
    return false;
  }
}

for (const name of engines) {
  describe(name, () => {
    const Language = LanguageOf[name] ?? 'pl';
    const Msg2 = glassText(Language);
    let e, server, started;
    before(async () => {
      started = Date.now();
      server = await serve(site);
      e = await openEngine(name, {language: Language});
      console.log(`${name}: ${e.version}`);
      await e.goto(server.url + '?test');
    });
    after(async () => {
      await server?.close();
      await e?.close();
      console.log(`${name}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
    });

    // Pixels of the canvas in game pixels, read in the page.
    const pixels = (x, y, w, h) => e.eval(canvasPixels, [x, y, w, h]);
    const clear = (px, i = 0) =>
      HelpColour.every((c, k) => Math.abs(px[i + k] - c) <= 2);
    const clearCount = px => {
      let n = 0;
      for (let i = 0; i < px.length; i += 4) if (clear(px, i)) ++n;
      return n;
    };
    // Game pixels to the page's CSS pixels.
    const point = async (x, y) => {
      const r = await e.eval(() => {
        const b = document.getElementById('game').getBoundingClientRect();
        return {left: b.left, top: b.top, sx: b.width / Layout.CanvasW,
                sy: b.height / Layout.CanvasH};
      });
      return [r.left + x * r.sx, r.top + y * r.sy];
    };
    const state = s => e.until(`the state ${s}`,
                               s => window.wingmereTest?.state === s, s);
    const framesPast = async k => {
      const n = await e.eval(() => wingmereTest.frames);
      await e.until(`${k} more frames`,
                    ([n, k]) => wingmereTest.frames >= n + k, [n, k]);
    };
    // A step after a failed one is not tried: it would wait its whole bound
    // on a page already known broken.
    let failed = null;
    const step = (title, fn) => test(`${name}: ${title}`, async t => {
      if (failed) {
        t.skip(`${name}: not tried after "${failed}" failed`);
        return;
      }
      try {
        await fn(t);
      } catch (err) {
        failed = title;
        throw err;
      }
    });
    const noErrors = async () =>
      assert.deepEqual(await e.eval(() => window.pageErrors), [],
                       `${name}: the page reported errors`);

    step('the help screen shows every species, the page in Polish',
         async () => {
      await state('help');
      const spoken = await e.eval(() => ({
        lang: document.documentElement.lang,
        menu: document.getElementById('language').value}));
      assert.deepEqual(spoken, {lang: Language, menu: Language}, name);
      assert.ok(clear(await pixels(2, 2, 1, 1)), `${name}: corner not clear`);
      const [strips, L] = await e.eval(re => [new Set(wingmereTest.draws
        .map(d => d.path).filter(p => new RegExp(re).test(p))).size, Layout],
                                       Butterfly.source);
      assert.equal(strips, L.SpeciesCnt, `${name}: species drawn`);
      for (let k = 0; k < L.SpeciesCnt; ++k) {
        const x = L.HelpX0 + L.HelpDx * (k % L.HelpColCnt);
        const y = L.HelpY0 + L.HelpDy * Math.floor(k / L.HelpColCnt);
        const ink = 900 - clearCount(await pixels(x - 15, y - 15, 30, 30));
        assert.ok(ink > 100, `${name}: species ${k} at ${x},${y} (${ink})`);
      }
    });

    step('a key leaves the help screen for the scene', async () => {
      await e.key('a');
      await state('play');
      await e.until('the scene', () => wingmereTest.draws.some(
        d => d.path === 'img/Bckg.png'));
      const left = clearCount(await pixels(50, 560, 300, 1));
      assert.ok(left < 30, `${name}: scene not drawn (${left} still clear)`);
    });

    step('butterflies fly in and move', async () => {
      await e.move(...await point(30, 560));
      const first = await e.until('butterflies', re => {
        const b = wingmereTest.draws.filter(d => new RegExp(re).test(d.path));
        return b.length > 0 && b;
      }, Butterfly.source);
      await e.until('a butterfly to move', ([re, first]) => wingmereTest.draws
        .filter(d => new RegExp(re).test(d.path))
        .some(d => first.every(f => Math.hypot(f.x - d.x, f.y - d.y) > 1)),
                    [Butterfly.source, first]);
    });

    step('a stroke on the glass pane scolds in a box; Return ' +
         'closes it', async () => {
      await e.click(...await point(545, 422));
      const box = await e.until('the box', () => wingmereTest.box);
      assert.equal(box.text, Msg2, `${name}: the box's text`);
      const shown = await e.eval(() => {
        const d = document.getElementById('box');
        return {open: d.open, text: d.textContent,
                width: d.getBoundingClientRect().width};
      });
      assert.ok(shown.open, `${name}: the dialog is not open`);
      assert.ok(shown.text.includes(Msg2), `${name}: the dialog says ${
        shown.text}`);
      assert.ok(shown.width > 200, `${name}: the dialog is ${shown.width} px`);
      await e.key('Enter');
      await e.until('the box to close', () => wingmereTest.box === null);
      await framesPast(10);
    });

    // Watches for a browser menu and a selection while `press` runs; a box
    // the press opened (the net struck something) is closed again.
    async function noMenuNorSelection(press) {
      await e.eval(() => {
        window.menus = [];
        window.addEventListener('contextmenu',
                                ev => menus.push(ev.defaultPrevented));
      });
      await press();
      const seen = await e.eval(() => ({
        menus, selected: String(getSelection())}));
      assert.ok(seen.menus.every(prevented => prevented),
                `${name}: a browser menu opened`);
      assert.equal(seen.selected, '', `${name}: something was selected`);
      if (await e.eval(() => wingmereTest.box)) {
        await e.key('Enter');
        await e.until('the box to close', () => wingmereTest.box === null);
      }
    }

    step('a long press or right click of the mouse opens no menu ' +
         'and selects nothing', async () => {
      await noMenuNorSelection(async () => {
        const [x, y] = await point(30, 560);
        await e.mouseHold(x, y, HoldMs, 200);
        await e.rightClick(x, y);
      });
    });

    step('a long press of a finger opens no menu and selects ' +
         'nothing', async t => {
      await noMenuNorSelection(() => unless(t, async () => {
        await e.touchHold(...await point(30, 560), HoldMs);
      }));
    });

    step('a tap leaves the help screen', async t => {
      await e.key('?');
      await state('help');
      const tapped = await unless(t, async () => {
        await e.tap(...await point(400, 300));
        await state('play');
      });
      if (!tapped) {
        await e.key('a');
        await state('play');
      }
    });

    step('a hidden page draws nothing; shown again it plays on',
         async t => {
      if (!await unless(t, () => e.hide())) return;
      await e.until('the page hidden', () => document.hidden);
      const at = await e.eval(() => ({frames: wingmereTest.frames,
                                      since: performance.now()}));
      await e.until('half a second hidden',
                    since => performance.now() - since > 500, at.since);
      assert.equal(await e.eval(() => wingmereTest.frames), at.frames,
                   `${name}: frames drawn while hidden`);
      await e.show();
      await e.until('the page shown', () => !document.hidden);
      await framesPast(10);
      await noErrors();
    });

    step('after one visit the game plays without a network',
         async t => {
      if (!await e.eval(() => !!navigator.serviceWorker)) {
        t.skip(`${name}: no service worker for http://127.0.0.1`);
        return;
      }
      await e.until('the worker', () => !!navigator.serviceWorker.controller);
      await server.close();
      server = null;
      await e.reload();
      await state('help');
      await e.key('a');
      await e.until('the scene', () => wingmereTest.draws.some(
        d => d.path === 'img/Bckg.png'));
      await framesPast(30);
      await noErrors();
    });
  });
}

