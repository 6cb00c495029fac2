// The canvas: the pictures' cells, tinted and scaled copies of them, the
// game's drawings at the screen's own resolution, and the frame kept under
// an open box. The canvas's size comes from the game's header, as `Layout`.
import {cut as cutFile, forHelp, inTurn, nextTask, picture} from './files.js';
import {Layout} from './layout.js';
import {firstWait, holdWord} from './screen.js';

export const W = Layout.CanvasW, H = Layout.CanvasH;

export const canvas = document.getElementById('game');
const ctx = canvas.getContext('2d', {alpha: false});

// Pictures: each cell a bitmap or canvas of its own; tinted copies made once
// per colour, since a 2D canvas cannot multiply a colour while drawing.
const cells = [null];
const tinted = new Map();
let frozen = null;  // the frame under an open box
let smooth = true;
let painted = false;  // whether the game has drawn on the canvas yet

// The canvas's backing store is the size it is shown at in device pixels,
// so pictures are drawn at the screen's own resolution; the game draws in
// its own W x H pixels through a scale of kx, ky device pixels each.
let kx = 1, ky = 1;
// Pictures scaled once to the canvas's scale, made again after a resize.
let sized = new WeakMap();

function resizeBacking(w, h) {
  if (w < 1 || h < 1 || (w === canvas.width && h === canvas.height)) return;
  // Resizing empties the canvas: what it showed is kept, stretched, until
  // the game draws again (the help screen and a box draw only once). The
  // copy is skipped while there is nothing to keep: on a slow phone it
  // costs a tenth of a second the start-up waits for.
  let old = null;
  if (painted) {
    old = document.createElement('canvas');
    old.width = canvas.width;
    old.height = canvas.height;
    old.getContext('2d').drawImage(canvas, 0, 0);
  }
  canvas.width = w;
  canvas.height = h;
  kx = w / W;
  ky = h / H;
  sized = new WeakMap();
  smooth = true;  // a resized canvas starts from the default state
  if (old) ctx.drawImage(old, 0, 0, w, h);
  for (const id of upright) prescale(id);
}
function fitBacking() {
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  resizeBacking(Math.round(r.width * dpr), Math.round(r.height * dpr));
}
function watchSize() {
  document.documentElement.style.setProperty('--game-w', W);
  document.documentElement.style.setProperty('--game-h', H);
  canvas.width = W;
  canvas.height = H;
  new ResizeObserver(fitBacking).observe(canvas);
  // A zoom or a move to a screen of another density changes the ratio
  // alone; the query for the present ratio then stops matching.
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => {
        fitBacking();
        watchRatio();
      }, {once: true});
  };
  watchRatio();
}
watchSize();

function source(cell, r, g, b) {
  const plain = cells[cell];
  if ((r & g & b) === 255 || !plain) return plain;
  const key = cell + ':' + r + ',' + g + ',' + b;
  let c = tinted.get(key);
  if (!c) {
    c = document.createElement('canvas');
    c.width = plain.width;
    c.height = plain.height;
    const cx = c.getContext('2d');
    cx.drawImage(plain, 0, 0);
    cx.globalCompositeOperation = 'multiply';
    cx.fillStyle = `rgb(${r},${g},${b})`;
    cx.fillRect(0, 0, c.width, c.height);
    cx.globalCompositeOperation = 'destination-in';
    cx.drawImage(plain, 0, 0);
    tinted.set(key, c);
  }
  return c;
}

// A copy of `src` at the canvas's scale, made at once on first use. The
// cells drawn upright at their own size in nearly every frame (the scene,
// the panel, the net, the badges, what the help screen shows) have theirs
// made ahead, in slices while the player reads (`prescale`); until one is
// done such a cell is drawn scaled as it is.
function atScreenSize(src) {
  let c = sized.get(src);
  if (c === undefined) {
    c = scaledCanvas(src);
    scaleRows(src, c, 0, c.height);
    sized.set(src, c);
  }
  return c;  // null while made ahead
}
function scaledCanvas(src) {
  const c = document.createElement('canvas');
  c.width = Math.max(1, Math.round(src.width * kx));
  c.height = Math.max(1, Math.round(src.height * ky));
  return c;
}
// Rows [y0, y1) of `c`, the copy of `src`: the source is read a few rows
// beyond them, so that the filter sees across the seam as it would drawing
// the whole.
const SeamRows = 4;
function scaleRows(src, c, y0, y1) {
  const cx = c.getContext('2d');
  cx.imageSmoothingQuality = 'high';
  const k = c.height / src.height;
  const s0 = Math.max(0, Math.floor(y0 / k) - SeamRows);
  const s1 = Math.min(src.height, Math.ceil(y1 / k) + SeamRows);
  cx.save();
  cx.beginPath();
  cx.rect(0, y0, c.width, y1 - y0);
  cx.clip();
  cx.drawImage(src, 0, s0, src.width, s1 - s0, 0, s0 * k, c.width,
               (s1 - s0) * k);
  cx.restore();
}
// Rows of a copy made in one slice: about 40,000 pixels, a few ms on a
// slow phone.
const SlicePixels = 40000;
const upright = new Set();  // cells whose copies are made ahead
function prescale(id) {
  const src = cells[id];
  if (!src || sized.has(src)) return;
  const c = scaledCanvas(src), made = sized;
  made.set(src, null);
  const rows = Math.max(1, Math.floor(SlicePixels / c.width));
  const bands = [];
  for (let y = 0; y < c.height; y += rows)
    bands.push(inTurn(() => made === sized &&
                      scaleRows(src, c, y, Math.min(c.height, y + rows))));
  Promise.all(bands).then(() => {
    if (made === sized) sized.set(src, c);
  }, () => made.delete(src));
}

function filter(on) {
  if (smooth !== on) {
    ctx.imageSmoothingEnabled = smooth = on;
    ctx.imageSmoothingQuality = 'low';  // bilinear
  }
}

function place(x, y, deg, sx, sy) {
  ctx.setTransform(kx, 0, 0, ky, kx * x, ky * y);
  if (deg) ctx.rotate(deg * Math.PI / 180);
  if (sx !== 1 || sy !== 1) ctx.scale(sx, sy);
}

// Cells without their pixels yet (not yet cut, on their way, or lost):
// their picture, their place in it and the promise of their arrival, null
// until the game asks and after a loss, so that asking again cuts again.
const waiting = new Map();
const QuietWordMs = 500;  // a hold this long is told on the page
function fill(id, w, bmp) {
  if (!bmp) {
    w.ready = null;
    return false;
  }
  cells[id] = bmp;
  waiting.delete(id);
  if (upright.has(id)) prescale(id);
  return true;
}
// The picture's cells, each [x, y, w, h] within it, as new cells at once;
// each cell's pixels are cut from its atlas when the game first asks for
// them, so that the help screen waits for its own few only. The rest are
// cut while the game waits for the player.
export function cutCells(path, rects) {
  const ids = rects.map(() => cells.push(null) - 1);
  const whole = picture(path);
  ids.forEach((id, i) => {
    const [x, y, w, h] = rects[i];
    const help = forHelp(path, rects[i]);
    waiting.set(id, {path, rect: rects[i], help, ready: null});
    if (help ||
        (rects.length === 1 && !x && !y && w === whole?.w && h === whole?.h))
      upright.add(id);
  });
  return ids;
}
function cut(id, w) {
  w.ready ??= cutFile(w.path, [w.rect])[0]
    .then(bmp => fill(id, w, bmp));
  return w.ready;
}
firstWait.then(() => setTimeout(() => {
  for (const [id, w] of waiting) cut(id, w);
}));
// True once every cell of `ids` has its pixels, false when one never will.
// A hold of more than a moment is told on the page, the canvas still seen.
// The game asks picture by picture: the first ask for a cell of the help
// screen has them all cut, in one go of slices rather than a go each.
export async function arrived(ids) {
  if (!ids.some(id => waiting.has(id))) return ids.every(id => !!cells[id]);
  for (const [id, w] of waiting) if (w.help) cut(id, w);
  const all = Promise.all(ids.map(id => {
    const w = waiting.get(id);
    return w ? cut(id, w) : !!cells[id];
  }));
  const word = setTimeout(() => holdWord(true), QuietWordMs);
  const ok = (await all).every(Boolean);
  clearTimeout(word);
  holdWord(false);
  // The game draws on in a task of its own, not in the cuts' slice.
  await nextTask();
  return ok;
}
export function makeCell(rgba, w, h) {
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  c.getContext('2d').putImageData(new ImageData(rgba, w, h), 0, 0);
  cells.push(c);
  return cells.length - 1;
}

export function open(title) {
  document.title = title;
  canvas.hidden = false;
}
export function clear(r, g, b) {
  painted = true;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = `rgb(${r},${g},${b})`;
  ctx.fillRect(0, 0, canvas.width, canvas.height);
}
export function draw(cell, x, y, hx, hy, deg, sx, sy, r, g, b) {
  const src = source(cell, r, g, b);
  if (!src) return;
  painted = true;
  filter(true);
  if (!deg && sx === 1 && sy === 1) {
    // Upright and unscaled (the scene, the panel, the net): a copy
    // already at the screen's size is only copied onto whole pixels.
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    const dx = Math.round(kx * (x - hx)), dy = Math.round(ky * (y - hy));
    const copy = atScreenSize(src);
    if (copy) ctx.drawImage(copy, dx, dy);
    else ctx.drawImage(src, dx, dy, Math.round(src.width * kx),
                       Math.round(src.height * ky));
    return;
  }
  place(x, y, deg, sx, sy);
  ctx.drawImage(src, -hx, -hy);
}
// The font stays crisp at any scale: its pixels are never filtered, and
// an upright glyph starts on a whole device pixel, so each of its bits
// covers whole device pixels.
export function drawGlyph(atlas, ax, ay, aw, ah, x, y, deg, sx, sy, r, g, b) {
  const src = source(atlas, r, g, b);
  if (!src) return;
  painted = true;
  filter(false);
  if (deg) {
    place(x, y, deg, sx, sy);
    ctx.drawImage(src, ax, ay, aw, ah, 0, 0, aw, ah);
    return;
  }
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  const dx = Math.round(kx * x), dy = Math.round(ky * y);
  ctx.drawImage(src, ax, ay, aw, ah, dx, dy,
                Math.round(kx * (x + aw * sx)) - dx,
                Math.round(ky * (y + ah * sy)) - dy);
}
export function pointer(visible) {
  canvas.style.cursor = visible ? 'default' : 'none';
}

// A copy of the frame, put back by restoreFrame (under an open box).
export function freezeFrame() {
  frozen ??= document.createElement('canvas');
  frozen.width = canvas.width;
  frozen.height = canvas.height;
  frozen.getContext('2d').drawImage(canvas, 0, 0);
}
export function restoreFrame() {
  if (!frozen) return;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(frozen, 0, 0, canvas.width, canvas.height);
}
