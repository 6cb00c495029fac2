// Watches every frame in a page of the game, for the browser tests, in
// `window.seen`:
// - shaken: frames whose scene moved as a shake moves it. A shake moves the
//   whole background, so in a strip of meadow along the playfield's bottom,
//   with its flowers, more than a sixth of the columns change from one
//   frame to the next. Columns where this frame or the last drew something
//   over the meadow (a butterfly, the net) are left out: a swarm fleeing
//   across the strip changes many columns too. Each shake counted is kept
//   in `shakes` with where the game drew its scene in both frames, so that
//   a failure tells a moved scene from one drawn in place.
// - butterflies: how many the last frame drew (`butterfly` names their
//   pictures); fled: a frame drew none after one that drew some.
export function watchFrames(page, butterfly) {
  return page.evaluate(re => {
    const c = document.getElementById('game');
    const cx = c.getContext('2d', {willReadFrequently: true});
    const bfly = new RegExp(re);
    let prev = null, prevDraws = [];
    // How far from where a butterfly or the net is drawn it may cover, in
    // game pixels: half a cell's diagonal, turned and grown a little.
    const Reach = 60;
    const scene = draws => draws.find(d => d.path === 'img/Bckg.png');
    window.seen = {shaken: 0, butterflies: 0, fled: false, shakes: []};
    wingmereTest.onFrame = draws => {
      const kx = c.width / Layout.CanvasW, ky = c.height / Layout.CanvasH;
      const w = Math.round(kx * (Layout.FieldW - 20));
      const h = Math.max(2, Math.round(ky * 4));
      const top = Layout.FieldH - 16;
      const px = cx.getImageData(0, Math.round(ky * top), w, h).data;
      const covered = new Uint8Array(w);
      for (const d of [...draws, ...prevDraws]) {
        if (d.path === 'img/Bckg.png' || Math.abs(d.y - top) > Reach) continue;
        const x0 = Math.max(0, Math.floor(kx * (d.x - Reach)));
        covered.fill(1, x0, Math.max(x0, Math.min(w, Math.ceil(kx * (d.x + Reach)))));
      }
      if (prev) {
        let changed = 0, open = 0;
        for (let x = 0; x < w; ++x) {
          if (covered[x]) continue;
          ++open;
          for (let y = 0; y < h; ++y) {
            const i = 4 * (y * w + x);
            if (Math.abs(px[i] - prev[i]) + Math.abs(px[i + 1] - prev[i + 1]) +
                Math.abs(px[i + 2] - prev[i + 2]) > 24) {
              ++changed;
              break;
            }
          }
        }
        if (open > w / 3 && changed > open / 6) {
          ++seen.shaken;
          const at = d => d && [d.x, d.y];
          seen.shakes.push({frame: wingmereTest.frames, changed, open,
                            scene: at(scene(draws)),
                            before: at(scene(prevDraws))});
        }
      }
      prevDraws = draws;
      prev = px;
      const n = draws.filter(d => bfly.test(d.path)).length;
      if (n === 0 && seen.butterflies > 0) seen.fled = true;
      seen.butterflies = n;
    };
  }, butterfly.source);
}
