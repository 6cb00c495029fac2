// The page as an app: its manifest and icons, and a second visit that
// starts and plays with the server gone. On a host of its own, which the
// test stops.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {canvasPixels, collectErrors, launch, until} from './browser.mjs';
import {serve} from './static_server.mjs';

const site = process.env.WINGMERE_SITE;
let browser, server, page, errors;

before(async () => {
  browser = await launch();
  server = await serve(site);
  page = await browser.newPage();
  errors = collectErrors(page);
  await page.goto(server.url + '?test');
});
after(async () => {
  await server?.close();
  await browser?.closeAll();
});

test('the manifest and its icons are served and valid', async () => {
  await until(page, 'the help screen', () => wingmereTest.state === 'help');
  const cdp = await page.target().createCDPSession();
  const {errors: problems, data} = await cdp.send('Page.getAppManifest');
  assert.deepEqual(problems, []);
  const m = JSON.parse(data);
  assert.equal(m.name, 'Wingmere-2');
  assert.ok(m.short_name && m.short_name.length <= 12);
  assert.equal(m.lang, 'de');
  assert.match(m.description, /Schmetterling/);
  assert.ok(['fullscreen', 'standalone'].includes(m.display));
  assert.equal(m.orientation, 'landscape');
  assert.match(m.theme_color, /^#[0-9a-f]{6}$/);
  // Each icon a picture of the size it claims; one for any shape, 192 and
  // 512 pixels, and a maskable one.
  const icons = await page.evaluate(async icons => Promise.all(icons.map(
    async i => {
      const bmp = await createImageBitmap(await (await fetch(i.src)).blob());
      return `${i.purpose} ${i.sizes} ${bmp.width}x${bmp.height}`;
    })), m.icons);
  for (const want of ['any 192x192 192x192', 'any 512x512 512x512',
                      'maskable 512x512 512x512'])
    assert.ok(icons.includes(want), `${want} in ${icons}`);
  const favicon = await page.$eval('link[rel=icon]', l => l.href);
  assert.equal((await fetch(favicon)).status, 200);
});

test('after one visit the game starts, plays and changes its language ' +
     'without a network', async () => {
  // Once every file is in, the worker stores the whole game, every
  // language's texts too, then takes the page over.
  await until(page, 'the worker', () => !!navigator.serviceWorker.controller);
  const missing = await page.evaluate(async () => {
    const list = JSON.parse(document.getElementById('files').textContent);
    const {languages} = JSON.parse(
      document.getElementById('texts').textContent);
    const files = [list.code.script, list.code.wasm,
                   ...list.pictures.atlases.map(a => a.file),
                   ...Object.values(list.sounds).map(s => s.file),
                   ...languages.slice(1).map(l => l.file)];
    const cache = await caches.open((await caches.keys())
      .find(k => k.startsWith('wingmere2-')));
    const out = [];
    for (const f of files) if (!await cache.match(f)) out.push(f);
    return out;
  });
  assert.deepEqual(missing, []);

  await server.close();
  server = null;
  await page.reload({waitUntil: 'domcontentloaded'});
  await until(page, 'the help screen',
              () => window.wingmereTest?.state === 'help');
  // A language never fetched before comes from the worker's store: the
  // help screen is drawn again in it.
  const line = [50, 40, 750, 32];
  const german = await page.evaluate(canvasPixels, line);
  await page.select('#language', 'it');
  await until(page, 'Italian', () => document.documentElement.lang === 'it');
  // The bound only stops a wait that would never end.
  let now = german;
  for (const end = Date.now() + 60000;
       now.every((v, k) => v === german[k]) && Date.now() < end;)
    now = await page.evaluate(canvasPixels, line);
  assert.ok(now.some((v, k) => v !== german[k]),
            'the help screen was not drawn again');
  assert.equal(await page.evaluate(() => wingmereTest.state), 'help');
  await page.keyboard.press('a');
  await until(page, 'the scene', () => wingmereTest.draws.some(
    d => d.path === 'img/Bckg.png'));
  await until(page, 'play', () => wingmereTest.frames > 60);
  assert.deepEqual(errors, []);
});
