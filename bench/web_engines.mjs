// Frames a second in play in one browser engine, unthrottled, as the game
// presents them, printed as key=value. The page is served by the static
// host; the engine is driven as the browser tests drive it.
// Usage: node bench/web_engines.mjs SITE_DIR chromium|firefox|webkit
//   fps_ENGINE       frames a second over 10 s of the page's clock, the
//                    pointer gliding over the playfield
//   version_ENGINE   the engine's name and version, spaces as _
import {openEngine} from '../tests/web/engines.mjs';
import {serve} from '../tests/web/static_server.mjs';

const [site, name] = process.argv.slice(2);
const SpanMs = 10000;
const server = await serve(site);
const e = await openEngine(name);
try {
  await e.goto(server.url + '?test');
  await e.until('the help screen', () => window.wingmereTest?.state === 'help');
  await e.key('a');
  await e.until('play', () => wingmereTest.state === 'play');
  const at = await e.eval(() => document.getElementById('game')
    .getBoundingClientRect().toJSON());
  // Settle for a second of the page's clock, then count.
  const now = () => e.eval(() => [wingmereTest.frames, performance.now()]);
  const settle = (await now())[1];
  await e.until('a second of play', t => performance.now() - t > 1000, settle);
  const start = await now();
  let end = start;
  for (let a = 0; end[1] - start[1] < SpanMs; a += 0.05) {
    await e.move(at.left + at.width * (0.45 + 0.1 * Math.cos(a)),
                 at.top + at.height * (0.5 + 0.1 * Math.sin(a)));
    end = await now();
  }
  const fps = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  console.log(`fps_${name}=${fps.toFixed(3)} ` +
              `version_${name}=${e.version.replace(/\s+/g, '_')}`);
} finally {
  await e.close();
  await server.close();
}
