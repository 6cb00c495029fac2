// The game's files as a page gets them: fetched over the network in the
// order the game needs them, a failed one tried again a few times, the
// pictures cut from two atlases, the sounds fetched and decoded behind the
// game's back. page.js draws and plays what arrives here. The build
// lists the files inside the page, under the names the game asks for.
// Sounds larger than this wait until every other file is in: on a phone's
// connection the music would hold up what the help screen needs.
const LaterBytes = 64 * 1024;

// A file that fails is fetched again after a short pause, growing with
// each try, at most Tries times in all; then it counts as lost until the
// player starts a new game.
const Tries = 3;
const PauseMs = 300;

const list = JSON.parse(document.getElementById('files').textContent);
// The rate every sound of the game is made at, and how many play at once
// (the game's src/assets.h, through the generator's sounds.json).
export const {sampleRate: SampleRate, voices: Voices} = list.audio;
// The game's code, and the test mode's module (fetched in that mode only).
export const code = list.code;
export const testModule = list.test;
// What the page says when a file arrives, or a sound is lost for good.
export const hooks = {arrived: () => {}, lost: () => {}};
const files = new Map();  // path to the promise of its bytes or null
let arrived = 0;
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
// A promise kept soon, in a task of its own, so that what follows it is
// not one long task with what came before. (A timer of 0 ms waits 4 ms or
// more once timers nest.)
const hop = new MessageChannel();
const hops = [];
hop.port1.onmessage = () => hops.shift()();
export const nextTask = () => new Promise(resolve => {
  hops.push(resolve);
  hop.port2.postMessage(0);
});

// The first answer of `attempt` (a fetch and what is made of it) that is
// not null, or null after Tries tries; what failed is told on the console.
export async function withTries(what, attempt) {
  for (let k = 0; k < Tries; ++k) {
    if (k) await sleep(PauseMs * k);
    try {
      const made = await attempt();
      if (made) return made;
    } catch (e) {
      console.warn(`Wingmere-2: ${what}: ${e.message}`);
    }
  }
  return null;
}
const fetchTries = path => withTries(path, async () => {
  const r = await fetch(path);
  return r.ok ? new Uint8Array(await r.arrayBuffer()) : null;
});
const lost = new Set();  // paths whose tries all failed
export function fetchBytes(path) {
  let bytes = files.get(path);
  if (!bytes) {
    bytes = fetchTries(path).then(b => {
      if (b) hooks.arrived(++arrived);
      else lost.add(path);
      return b;
    });
    files.set(path, bytes);
  }
  return bytes;
}
// A new game fetches the lost files again when it asks for them.
export function retryLost() {
  for (const path of lost) files.delete(path);
  lost.clear();
  for (const a of atlases) if (a.lost) a.bitmap = a.lost = null;
}

// Pictures: two atlases, masked already, each decoded once by the browser
// into a bitmap; the help screen's first, the rest while the player
// reads. A picture is one or more pieces, each [atlas, x, y in the atlas,
// x, y in the picture, w, h]; a cell is cut from the piece that holds it.
const atlases = list.pictures.atlases.map(a => ({file: a.file, bitmap: null,
                                                 lost: false}));
function atlasBitmap(k) {
  const a = atlases[k];
  a.bitmap ??= fetchBytes(a.file)
    .then(bytes => bytes && createImageBitmap(new Blob([bytes])))
    .catch(() => null)
    .then(bmp => {
      if (!bmp) {
        a.lost = true;
        console.warn(`Wingmere-2: ${a.file} kam nicht an.`);
      }
      return bmp;
    });
  return a.bitmap;
}
// A picture's size, or null when the page has no such picture.
export function picture(path) {
  const at = list.pictures.cells[path];
  return at ? {w: at[0], h: at[1]} : null;
}
// The piece of the picture that holds its part [x, y, w, h], or undefined.
function pieceOf(path, [x, y, w, h]) {
  return (list.pictures.cells[path]?.[2] ?? []).find(
    ([, , , px, py, pw, ph]) =>
      x >= px && y >= py && x + w <= px + pw && y + h <= py + ph);
}
// Whether the help screen's atlas holds this part of the picture: the
// help screen draws it upright.
export const forHelp = (path, rect) => pieceOf(path, rect)?.[0] === 0;
// Cutting a cell copies its pixels on the page's thread, a millisecond or
// more on a phone, and an atlas's cells are all asked for at once: the
// cuts (and the copies drawing.js makes of them) wait in a queue and run
// in slices of at most SliceMs, between which the browser draws and takes
// input (else one task of a quarter second or more on a slow phone).
const SliceMs = 8;
const queue = [];
export function inTurn(job) {
  return new Promise((resolve, reject) => {
    const run = () => {
      try {
        resolve(job());
      } catch (e) {
        reject(e);
      }
    };
    if (queue.push(run) === 1) setTimeout(runQueue);
  });
}
function runQueue() {
  const end = performance.now() + SliceMs;
  do queue.shift()(); while (queue.length && performance.now() < end);
  if (queue.length) setTimeout(runQueue);
}

// Promises of bitmaps of the picture's parts, each [x, y, w, h] within
// it, each kept when its atlas comes; null for a part that cannot be had.
export function cut(path, rects) {
  return rects.map(async ([x, y, w, h]) => {
    const p = pieceOf(path, [x, y, w, h]);
    if (p?.[0]) await helpIn;
    const bmp = p && await atlasBitmap(p[0]);
    return bmp ? inTurn(() => createImageBitmap(
      bmp, p[1] + x - p[3], p[2] + y - p[4], w, h)).catch(() => null)
               : null;
  });
}

// What the help screen needs comes first: the code (fetched and compiled
// by start.js: `codeIn`) and the help screen's atlas. Then, once the game
// waits for the player (`firstWait`), the rest side by side: the other
// atlas and the sounds, but those larger than LaterBytes (the music),
// which come last. A picture of play asked for earlier is fetched then.
let helpIn = Promise.resolve(), restIn = helpIn;
const url = path => list.sounds[path]?.file ?? path;
const soundFiles = size => Object.values(list.sounds)
  .filter(f => size(f.size)).map(f => fetchBytes(f.file));
export function prefetch(codeIn, firstWait) {
  helpIn = Promise.allSettled([codeIn, atlasBitmap(0)]);
  restIn = Promise.all([helpIn, firstWait]).then(() => Promise.allSettled([
    ...atlases.slice(1).map((a, k) => atlasBitmap(k + 1)),
    ...soundFiles(n => n <= LaterBytes)]));
  return restIn.then(
    () => Promise.allSettled(soundFiles(n => n > LaterBytes)));
}

// Sounds: a handle at once; the file arrives and decodes meanwhile on the
// browser's own threads. A sound that does not arrive is fetched again
// when a new game asks for it; one that cannot be decoded stays silent.
// A long sound (the music) is not decoded whole: its samples would fill
// tens of megabytes, copied on the page's thread in one task of a tenth
// of a second or more on a phone. It plays from its bytes in memory as a
// media element, which decodes as it plays.
const sounds = [null];
const soundOf = new Map();  // path to handle
let decoder = null;

export function loadSound(path) {
  let id = soundOf.get(path);
  if (id && !sounds[id].lost) return id;
  const snd = {buffer: null, stream: null, failed: false, lost: false,
               ready: null};
  if (id) {
    sounds[id] = snd;
  } else {
    id = sounds.push(snd) - 1;
    soundOf.set(path, id);
  }
  const long = (list.sounds[path]?.size ?? 0) > LaterBytes;
  const arrival = restIn.then(() => fetchBytes(url(path)));
  snd.ready = arrival.then(async bytes => {
    if (!bytes) {
      snd.failed = snd.lost = true;
      hooks.lost(path);
      return;
    }
    if (long) {
      snd.stream = URL.createObjectURL(new Blob([bytes], {type: 'audio/ogg'}));
      return;
    }
    decoder ??= new OfflineAudioContext(2, 1, SampleRate);
    try {
      // decodeAudioData takes the buffer over: give it a copy.
      snd.buffer = await decoder.decodeAudioData(bytes.slice().buffer);
    } catch {
      snd.failed = true;
      console.warn(`Wingmere-2: ${path} lässt sich nicht abspielen ` +
                   'und bleibt stumm.');
    }
  });
  return id;
}
export const sound = id => sounds[id] ?? null;
