// Watches every frame in a page of the game, for the browser tests, in
// `window.seen`:
// - shaken: frames whose scene moved as a shake moves it. A shake moves the
//   whole background, so in a strip of meadow along the playfield's bottom,
//   with its flowers, more than a sixth of the columns change from one
//   frame to the next; the net or a butterfly crossing it changes an eighth
//   at most.
// - butterflies: how many the last frame drew (`butterfly` names their
//   pictures); fled: a frame drew none after one that drew some.
export function watchFrames(page, butterfly) {
  return page.evaluate(re => {
    const c = document.getElementById('game');
    const cx = c.getContext('2d', {willReadFrequently: true});
    const bfly = new RegExp(re);
    let prev = null;
    window.seen = {shaken: 0, butterflies: 0, fled: false};
    wingmereTest.onFrame = draws => {
      const ky = c.height / Layout.CanvasH;
      const w = Math.round(c.width / Layout.CanvasW * (Layout.FieldW - 20));
      const h = Math.max(2, Math.round(ky * 4));
      const px = cx.getImageData(0, Math.round(ky * (Layout.FieldH - 16)),
                                 w, h).data;
      if (prev) {
        let changed = 0;
        for (let x = 0; x < w; ++x) {
          for (let y = 0; y < h; ++y) {
            const i = 4 * (y * w + x);
            if (Math.abs(px[i] - prev[i]) + Math.abs(px[i + 1] - prev[i + 1]) +
                Math.abs(px[i + 2] - prev[i + 2]) > 24) {
              ++changed;
              break;
            }
          }
        }
        if (changed > w / 6) ++seen.shaken;
      }
      prev = px;
      const n = draws.filter(d => bfly.test(d.path)).length;
      if (n === 0 && seen.butterflies > 0) seen.fled = true;
      seen.butterflies = n;
    };
  }, butterfly.source);
}
