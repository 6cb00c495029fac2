// The web build in headless Chromium, one measurement a run, printed as
// key=value. Usage: node bench/web_page.mjs URL startup|fps|draw
//   startup  a fresh browser opens the page: ms from opening to the help
//            screen waiting for its key
//   fps      a key, then 10 s of play with the pointer gliding: frames a
//            second as the game presents them
//   draw     URL is web_draw.html: ms a frame, 2D canvas against WebGL
//   shot     a key, a few seconds of play, then the canvas as PNG to the
//            file named by the third argument
//   tablet   as shot, on an emulated tablet played by touch, the whole
//            screen with the page's buttons
//   ratio    at the devicePixelRatio given as the third argument, the
//            processor slowed 4 x: ms to draw a frame of play, from its
//            first drawing to its last pixel on the canvas (median of 120)
import {KnownDevices, launch} from '../tests/web/browser.mjs';

const [url, mode, file] = process.argv.slice(2);
const browser = await launch();
try {
  const page = await browser.newPage();
  if (mode === 'tablet') await page.emulate(KnownDevices['iPad Mini landscape']);
  else await page.setViewport({width: 863, height: 600,
                               deviceScaleFactor: mode === 'ratio' ? Number(file) : 1});
  // The game's own start-up is waited for below, with deadlines of its own.
  await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 120000});
  const wait = (fn, s = 60) => page.waitForFunction(fn, {timeout: s * 1000,
                                                         polling: 20});
  if (mode === 'draw') {
    const r = await (await wait(() => window.result, 120)).jsonValue();
    if (r.error) throw new Error(r.error);
    console.log(`canvas2d_ms=${r.canvas2d_ms.toFixed(3)} ` +
                `webgl_ms=${r.webgl_ms === null ? 'none' : r.webgl_ms.toFixed(3)} ` +
                `webgl_renderer=${String(r.webgl_renderer).replace(/\s+/g, "_")}`);
  } else {
    await wait(() => window.wingmereTest?.state === 'help');
    if (mode === 'shot' || mode === 'tablet') {
      if (mode === 'tablet') await page.touchscreen.tap(600, 480);
      else {
        await page.keyboard.press('a');
        await page.mouse.move(600, 480);
      }
      // A swarm in the air, some of it settled.
      await wait(() => wingmereTest.draws.filter(
        d => /^img\/\d+\.png$/.test(d.path)).length >= 2);
      await new Promise(r => setTimeout(r, 4000));
      if (mode === 'tablet') await page.screenshot({path: file});
      else await (await page.$('#game')).screenshot({path: file});
    } else if (mode === 'ratio') {
      await drawTime(page, wait);
    } else if (mode === 'startup') {
      const ms = await page.evaluate(() => wingmereTest.helpAt);
      console.log(`help_ms=${ms.toFixed(1)}`);
    } else {
      await page.keyboard.press('a');
      await wait(() => wingmereTest.state === 'play');
      // Settle, then count over 10 s of the page's own clock.
      await new Promise(r => setTimeout(r, 1000));
      const start = await page.evaluate(
        () => [wingmereTest.frames, performance.now()]);
      for (let a = 0; ; a += 0.01) {
        await page.mouse.move(400 + 100 * Math.cos(a), 300 + 80 * Math.sin(a));
        await new Promise(r => setTimeout(r, 20));
        const now = await page.evaluate(() => performance.now());
        if (now - start[1] >= 10000) break;
      }
      const end = await page.evaluate(
        () => [wingmereTest.frames, performance.now()]);
      const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
      console.log(`fps=${fps.toFixed(3)}`);
    }
  }
} finally {
  await browser.closeAll();
}

// Times each frame's drawing in the page: from the first call that draws to
// one pixel read back when the frame is shown, which makes the canvas
// finish every drawing before it answers.
async function drawTime(page, wait) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.keyboard.press('a');
  await wait(() => wingmereTest.state === 'play');
  await page.evaluate(() => {
    const ctx = document.getElementById('game').getContext('2d');
    window.drawMs = [];
    let start = null;
    for (const name of ['clear', 'draw', 'drawGlyph']) {
      const f = Wingmere[name];
      Wingmere[name] = (...a) => {
        start ??= performance.now();
        return f(...a);
      };
    }
    const shown = Wingmere.frameShown;
    Wingmere.frameShown = () => {
      ctx.getImageData(0, 0, 1, 1);
      if (start !== null) drawMs.push(performance.now() - start);
      start = null;
      return shown();
    };
  });
  // A swarm in the air, the net gliding over it.
  for (let a = 0; await page.evaluate(() => drawMs.length < 120); a += 0.02)
    await page.mouse.move(400 + 100 * Math.cos(a), 300 + 80 * Math.sin(a));
  const ms = await page.evaluate(() => drawMs.slice(-120).sort((x, y) => x - y));
  const k = await page.evaluate(() => devicePixelRatio);
  console.log(`draw_ms_${k}=${ms[ms.length >> 1].toFixed(3)} ` +
              `draw_p90_ms_${k}=${ms[Math.floor(ms.length * 0.9)].toFixed(3)}`);
}
