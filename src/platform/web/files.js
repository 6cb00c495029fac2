// The game's files as a page gets them: fetched over the network in the
// order the game needs them, a failed one forgotten so that asking again
// fetches it again, the sounds fetched and decoded behind the game's back.
// page.js draws and plays what arrives here.
'use strict';

const WingmereFiles = (() => {
  const SampleRate = 44100;  // the rate every sound of the game is made at
  // Sounds larger than this wait until every other file is in: on a phone's
  // connection the music would hold up what the help screen needs.
  const LaterBytes = 64 * 1024;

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

  // Pictures: the browser's decoder, asked to leave the colours as they are
  // in the file so the black mask finds pure black.
  async function decodePicture(path) {
    const bytes = await fetchBytes(path);
    if (!bytes) return null;
    try {
      const bmp = await createImageBitmap(new Blob([bytes]), {
        premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      const c = document.createElement('canvas');
      c.width = bmp.width;
      c.height = bmp.height;
      const cx = c.getContext('2d', {willReadFrequently: true});
      cx.drawImage(bmp, 0, 0);
      bmp.close();
      return cx.getImageData(0, 0, c.width, c.height);
    } catch {
      return null;
    }
  }

  // Every file in `list` ({path, size}) asked for at once, save the large
  // sounds, which follow when the rest are in.
  const later = new Set();
  let firstIn = Promise.resolve();
  function prefetch(list) {
    const big = f => /\.ogg$/.test(f.path) && f.size > LaterBytes;
    for (const f of list.filter(big)) later.add(f.path);
    firstIn = Promise.allSettled(
      list.filter(f => !big(f)).map(f => fetchBytes(f.path)));
    firstIn.then(() => later.forEach(fetchBytes));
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
    const arrival = later.has(path) ? firstIn.then(() => fetchBytes(path))
                                    : fetchBytes(path);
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
    fetchBytes,
    decodePicture,
    prefetch,
    loadSound,
    sound: id => sounds[id] ?? null,
  };
})();
