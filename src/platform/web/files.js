// The game's files as a page gets them: fetched over the network in the
// order the game needs them, a failed one forgotten so that asking again
// fetches it again, the pictures cut from one atlas, the sounds fetched and
// decoded behind the game's back. page.js draws and plays what arrives
// here. The build lists the files inside the page, under the names the
// game asks for.
'use strict';

const WingmereFiles = (() => {
  const SampleRate = 44100;  // the rate every sound of the game is made at
  // Sounds larger than this wait until every other file is in: on a phone's
  // connection the music would hold up what the help screen needs.
  const LaterBytes = 64 * 1024;

  const list = JSON.parse(document.getElementById('files').textContent);
  const hooks = {arrived: () => {}, lost: () => {}};
  const files = new Map();  // path to the promise of its bytes or null
  let arrived = 0;

  function fetchBytes(path) {
    let bytes = files.get(path);
    if (!bytes) {
      bytes = fetch(path)
        .then(r => r.ok ? r.arrayBuffer() : null)
        .then(b => b && new Uint8Array(b), () => null)
        .then(b => {
          if (b) hooks.arrived(++arrived);
          else files.delete(path);
          return b;
        });
      files.set(path, bytes);
    }
    return bytes;
  }

  // Pictures: one atlas, masked already, decoded once by the browser into
  // a bitmap; each cell a bitmap cut from it. A failed atlas is fetched
  // again when the game next asks.
  let atlas = null;
  function atlasBitmap() {
    atlas ??= fetchBytes(list.pictures.file)
      .then(bytes => bytes && createImageBitmap(new Blob([bytes])))
      .catch(() => null)
      .then(bmp => {
        if (!bmp) {
          atlas = null;
          console.warn(`Wingmere-2: ${list.pictures.file} kam nicht an.`);
        }
        return bmp;
      });
    return atlas;
  }
  // A picture's size, or null when it cannot be had.
  async function picture(path) {
    const at = list.pictures.cells[path];
    return at && await atlasBitmap() ? {w: at[2], h: at[3]} : null;
  }
  // Bitmaps of the picture's parts, each [x, y, w, h] within it.
  async function cut(path, rects) {
    const [x, y] = list.pictures.cells[path];
    const bmp = await atlasBitmap();
    return Promise.all(rects.map(r => createImageBitmap(
      bmp, x + r[0], y + r[1], r[2], r[3])));
  }

  // Every file asked for at once, the code and pictures first; sounds
  // larger than LaterBytes follow when the rest are in.
  const later = new Set();
  let firstIn = Promise.resolve();
  const url = path => list.sounds[path]?.file ?? path;
  function prefetch() {
    const first = [atlasBitmap()];
    for (const [path, f] of Object.entries(list.sounds)) {
      if (f.size > LaterBytes) later.add(path);
      else first.push(fetchBytes(f.file));
    }
    firstIn = Promise.allSettled(first);
    return firstIn.then(() => Promise.allSettled(
      [...later].map(path => fetchBytes(url(path)))));
  }

  // Sounds: a handle at once; the file arrives and decodes meanwhile on the
  // browser's own threads. A sound that does not arrive is fetched again
  // when the game next asks for it; one that cannot be decoded stays silent.
  const sounds = [null];
  const soundOf = new Map();  // path to handle
  let decoder = null;

  function loadSound(path) {
    let id = soundOf.get(path);
    if (id && !sounds[id].lost) return id;
    const snd = {buffer: null, failed: false, lost: false, ready: null};
    if (id) {
      sounds[id] = snd;
    } else {
      id = sounds.push(snd) - 1;
      soundOf.set(path, id);
    }
    const arrival = later.has(path) ? firstIn.then(() => fetchBytes(url(path)))
                                    : fetchBytes(url(path));
    snd.ready = arrival.then(async bytes => {
      if (!bytes) {
        snd.failed = snd.lost = true;
        hooks.lost(path);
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

  return {
    SampleRate,
    hooks,
    code: list.code,
    fetchBytes,
    picture,
    cut,
    prefetch,
    loadSound,
    sound: id => sounds[id] ?? null,
  };
})();
