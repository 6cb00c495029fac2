// The page's side of the web platform: the canvas, the files, the sounds,
// the DOM events, the loading and end screens. The game's WebAssembly calls
// in through the object `Wingmere`; everything with a rule of the game in it
// (masks, cells, input state, pacing, channel handles) stays on its side.
'use strict';

const Wingmere = (() => {
  const W = 863, H = 600;
  const SampleRate = 44100;  // the rate every sound of the game is made at
  const MaxPlays = 32;       // sounds heard at once, as in the desktop mixer

  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', {alpha: false});
  const notice = document.getElementById('notice');
  const endScreen = document.getElementById('end');

  // What the browser tests read; nothing of the game depends on it.
  const test = {state: 'loading', box: null, frames: 0, draws: []};
  window.wingmereTest = test;

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // Pictures: each cell a small canvas of its own; tinted copies made once
  // per colour, since a 2D canvas cannot multiply a colour while drawing.
  const cells = [null];
  const tinted = new Map();
  const names = new Map();
  let frameDraws = [];
  let frozen = null;  // the frame under an open box
  let smooth = true;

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

  function place(x, y, deg, sx, sy, filtered) {
    ctx.setTransform(1, 0, 0, 1, x, y);
    if (deg) ctx.rotate(deg * Math.PI / 180);
    if (sx !== 1 || sy !== 1) ctx.scale(sx, sy);
    if (smooth !== filtered) {
      ctx.imageSmoothingEnabled = smooth = filtered;
      ctx.imageSmoothingQuality = 'low';  // bilinear
    }
  }

  // Files: fetched once; a missing file is null, as a missing file on disk.
  const files = new Map();
  let loaded = 0;
  function fetchBytes(path) {
    if (!files.has(path)) {
      files.set(path, fetch(path)
        .then(r => r.ok ? r.arrayBuffer() : null)
        .then(b => {
          if (test.state === 'loading') say(`Wingmere-2 lädt … ${++loaded}`);
          return b && new Uint8Array(b);
        })
        .catch(() => null));
    }
    return files.get(path);
  }

  // Pictures: the browser's decoder, asked to leave the colours as they are
  // in the file so the black mask finds pure black.
  const decoded = new Map();
  function decodeBytes(path) {
    if (!decoded.has(path)) {
      decoded.set(path, fetchBytes(path).then(async bytes => {
        if (!bytes) return null;
        const bmp = await createImageBitmap(new Blob([bytes]), {
          premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
        const c = document.createElement('canvas');
        c.width = bmp.width;
        c.height = bmp.height;
        const cx = c.getContext('2d', {willReadFrequently: true});
        cx.drawImage(bmp, 0, 0);
        bmp.close();
        return cx.getImageData(0, 0, c.width, c.height);
      }).catch(() => null));
    }
    return decoded.get(path);
  }

  // Every file of the game, when the folder lists them, is asked for at
  // once: the browser fetches them side by side while the game starts.
  function prefetch() {
    fetch('files.txt')
      .then(r => r.ok ? r.text() : '')
      .then(list => {
        for (const path of list.split('\n')) {
          if (path.endsWith('.png')) decodeBytes(path);
          else if (path) fetchBytes(path);
        }
      })
      .catch(() => {});
  }

  // Sound: decoded ahead of the audio context, which the browser lets run
  // only after the player's first key or click.
  let audio = null;
  let decoder = null;
  const sounds = [null];
  const plays = new Map();
  let lastChannel = 0;

  function startAudio() {
    if (!audio) audio = new AudioContext({sampleRate: SampleRate});
    if (audio.state === 'suspended') audio.resume();
  }

  // Input: queued as three numbers an event for the game to take in.
  const queue = [];
  let wake = null;
  function push(kind, a, b) {
    queue.push(kind, a, b);
    if (wake) wake();
  }
  const EvMove = 1, EvButton = 2, EvKeyDown = 3, EvKeyUp = 4, EvForget = 5;

  // Keys as the desktop names them: the character a key types (lower case
  // for letters), the control characters for Return, Escape, Backspace, Tab.
  const control = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
  function typed(e) {
    if (e.key in control) return control[e.key];
    if (e.ctrlKey || e.metaKey || [...e.key].length !== 1) return 0;
    return e.key.codePointAt(0);
  }
  function keyCode(e) {
    if (e.key in control) return control[e.key];
    if ([...e.key].length === 1) return e.key.toLowerCase().codePointAt(0);
    return 0x40000000 | e.keyCode;  // keys that type nothing
  }
  const held = new Map();  // physical key to the code it went down as

  function gamePoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * W / r.width),
            Math.floor((e.clientY - r.top) * H / r.height)];
  }

  window.addEventListener('keydown', e => {
    startAudio();
    if (test.state === 'ended') return;
    const ch = typed(e);
    const code = keyCode(e);
    held.set(e.code, code);
    push(EvKeyDown, code, ch);
    // Keys the game takes should not scroll the page or move the focus.
    if (ch) e.preventDefault();
  });
  window.addEventListener('keyup', e => {
    const code = held.get(e.code) ?? keyCode(e);
    held.delete(e.code);
    push(EvKeyUp, code, 0);
  });
  canvas.addEventListener('pointermove', e => {
    push(EvMove, ...gamePoint(e));
  });
  canvas.addEventListener('pointerdown', e => {
    startAudio();
    push(EvMove, ...gamePoint(e));
    push(EvButton, e.button, 1);
    canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('pointerup', e => push(EvButton, e.button, 0));
  canvas.addEventListener('contextmenu', e => e.preventDefault());
  // Leaving the page forgets keys held and typed, as losing the window's
  // focus does on the desktop.
  window.addEventListener('blur', () => {
    held.clear();
    push(EvForget, 0, 0);
  });
  window.addEventListener('focus', () => push(EvForget, 0, 0));

  let resolveAgain = null;
  document.getElementById('again').addEventListener('click', () => {
    endScreen.hidden = true;
    startAudio();
    if (resolveAgain) resolveAgain();
  });

  return {
    test,
    say,
    prefetch,

    async fetchFile(path) { return fetchBytes(path); },
    decodePicture(path) { return decodeBytes(path); },
    makeCell(rgba, w, h) {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.getContext('2d').putImageData(new ImageData(rgba, w, h), 0, 0);
      cells.push(c);
      return cells.length - 1;
    },

    open(title) {
      document.title = title;
      canvas.hidden = false;
    },
    clear(r, g, b) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = `rgb(${r},${g},${b})`;
      ctx.fillRect(0, 0, W, H);
    },
    draw(cell, x, y, hx, hy, deg, sx, sy, r, g, b) {
      const src = source(cell, r, g, b);
      if (!src) return;
      place(x, y, deg, sx, sy, true);
      ctx.drawImage(src, -hx, -hy);
    },
    drawGlyph(atlas, ax, ay, aw, ah, x, y, deg, sx, sy, r, g, b) {
      const src = source(atlas, r, g, b);
      if (!src) return;
      place(x, y, deg, sx, sy, false);
      ctx.drawImage(src, ax, ay, aw, ah, 0, 0, aw, ah);
    },
    namePicture(img, path) { names.set(img, path); },
    drawn(img, x, y) { frameDraws.push({path: names.get(img), x, y}); },
    frameShown() {
      test.draws = frameDraws;
      frameDraws = [];
      test.frames++;
      if (test.onFrame) test.onFrame(test.draws);
      if (test.state !== 'box') test.state = 'play';
    },
    pointer(visible) { canvas.style.cursor = visible ? 'default' : 'none'; },

    takeEvents(max) { return queue.splice(0, max); },
    waitInput(ms) {
      if (test.state !== 'box') test.state = 'help';
      test.helpAt ??= performance.now();  // since the page was opened
      notice.hidden = true;
      if (queue.length) return Promise.resolve();
      return new Promise(resolve => {
        const t = setTimeout(() => { wake = null; resolve(); }, ms);
        wake = () => { clearTimeout(t); wake = null; resolve(); };
      });
    },

    // A sound is taken once its file has arrived; it decodes meanwhile on
    // the browser's own threads (the long tune takes most of a second), and
    // a play asked for before it is ready begins when it is.
    async loadSound(path) {
      const bytes = await fetchBytes(path);
      if (!bytes) return 0;
      if (!decoder) decoder = new OfflineAudioContext(2, 1, SampleRate);
      const snd = {buffer: null, failed: false, ready: null};
      // decodeAudioData takes the buffer over: give it a copy.
      snd.ready = decoder.decodeAudioData(bytes.slice().buffer).then(
        b => { snd.buffer = b; },
        () => { snd.failed = true; });
      sounds.push(snd);
      return sounds.length - 1;
    },
    play(snd) {
      const s = sounds[snd];
      if (!s || s.failed) return 0;
      startAudio();
      if (plays.size >= MaxPlays) {
        // All slots busy: the play closest to its end makes room.
        let first = null;
        for (const [chn, p] of plays)
          if (!first || p.end < plays.get(first).end) first = chn;
        this.stop(first);
      }
      const chn = ++lastChannel;
      const p = {src: null, end: Infinity};
      plays.set(chn, p);
      const start = () => {
        if (plays.get(chn) !== p) return;  // stopped while decoding
        if (!s.buffer) return plays.delete(chn);
        p.src = audio.createBufferSource();
        p.src.buffer = s.buffer;
        p.src.connect(audio.destination);
        p.src.onended = () => plays.delete(chn);
        p.src.start();
        p.end = audio.currentTime + s.buffer.duration;
      };
      if (s.buffer) start(); else s.ready.then(start);
      return chn;
    },
    playing(chn) { return plays.has(chn) ? 1 : 0; },
    stop(chn) {
      const p = plays.get(chn);
      if (!p) return;
      plays.delete(chn);
      if (p.src) {
        p.src.onended = null;
        p.src.stop();
      }
    },

    // The box opens over a copy of the frame, which each of its redraws
    // starts from and its closing puts back.
    box(text, cancel) {
      test.box = text === null ? null : {text, cancel: !!cancel};
      test.state = text === null ? 'play' : 'box';
      notice.hidden = true;
      if (text === null) return;
      frozen ??= document.createElement('canvas');
      frozen.width = W;
      frozen.height = H;
      frozen.getContext('2d').drawImage(canvas, 0, 0);
    },
    restoreFrame() {
      if (!frozen) return;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(frozen, 0, 0);
    },
    fill(x, y, w, h, r, g, b, a) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.fillStyle = `rgba(${r},${g},${b},${a / 255})`;
      ctx.fillRect(x, y, w, h);
    },
    ended(rc) {
      test.state = 'ended';
      notice.hidden = true;
      document.getElementById('end-text').textContent = rc === 0
        ? 'Das Spiel ist zu Ende.'
        : 'Das Spiel konnte nicht starten.';
      endScreen.hidden = false;
      document.getElementById('again').focus();
      return new Promise(resolve => {
        resolveAgain = () => {
          resolveAgain = null;
          test.state = 'loading';
          resolve();
        };
      });
    },
  };
})();

// Start-up: check what the game needs from the browser, then load it.
(() => {
  const notice = document.getElementById('notice');
  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (!window.AudioContext || !window.OfflineAudioContext)
    missing.push('Web Audio');
  if (missing.length) {
    notice.textContent = 'Wingmere-2 braucht einen Browser mit ' +
      missing.join(' und ') + '. Dieser Browser kann das nicht.';
    notice.classList.add('error');
    return;
  }
  Wingmere.prefetch();
  window.Module = {
    print: text => console.log(text),
    printErr: text => console.error(text),
    onAbort: () => {
      notice.textContent = 'Wingmere-2 ist abgestürzt. Lade die Seite neu.';
      notice.classList.add('error');
      notice.hidden = false;
    },
  };
  const script = document.createElement('script');
  script.src = 'wingmere2.js';
  script.onerror = () => {
    notice.textContent = 'Wingmere-2 konnte nicht geladen werden.';
    notice.classList.add('error');
  };
  document.body.appendChild(script);
})();
