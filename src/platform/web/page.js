// The page's side of the web platform: the canvas, the sounds' plays and
// their channel handles, the DOM events, the message box, the end screen;
// the files come through files.js, the start-up is start.js's. The game's WebAssembly calls in through the object
// `Wingmere`; everything with a rule of the game in it (masks, cells, input
// state, pacing, the box's answers) stays on its side. The canvas's size and
// the rest of the layout come from the game's header, as `Layout`.
'use strict';

const Wingmere = (() => {
  const W = Layout.CanvasW, H = Layout.CanvasH;
  const MaxPlays = 32;       // sounds heard at once, as in the desktop mixer

  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', {alpha: false});
  const notice = document.getElementById('notice');
  const endScreen = document.getElementById('end');

  // What the page is showing: 'loading', 'help', 'play', 'box' or 'ended'.
  let mode = 'loading';
  // What the browser tests read, only in the page's test mode (?test): a
  // copy of the mode, the frames shown, the pictures drawn in the last one.
  // Nothing of the page reads it back; without the test mode the game does
  // not report its drawings at all.
  const testMode = new URLSearchParams(location.search).has('test');
  const test = {state: mode, box: null, frames: 0, draws: []};
  if (testMode) window.wingmereTest = test;
  function setMode(m) {
    mode = test.state = m;
  }

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // Pictures: each cell a bitmap or canvas of its own; tinted copies made once
  // per colour, since a 2D canvas cannot multiply a colour while drawing.
  const cells = [null];
  const tinted = new Map();
  const names = new Map();
  let frameDraws = [];
  let frozen = null;  // the frame under an open box
  let smooth = true;

  // The canvas's backing store is the size it is shown at in device pixels,
  // so pictures are drawn at the screen's own resolution; the game draws in
  // its own W x H pixels through a scale of kx, ky device pixels each.
  let kx = 1, ky = 1;
  function resizeBacking(w, h) {
    if (w < 1 || h < 1 || (w === canvas.width && h === canvas.height)) return;
    // Resizing empties the canvas: what it showed is kept, stretched, until
    // the game draws again (the help screen and a box draw only once).
    const old = document.createElement('canvas');
    old.width = canvas.width;
    old.height = canvas.height;
    old.getContext('2d').drawImage(canvas, 0, 0);
    canvas.width = w;
    canvas.height = h;
    kx = w / W;
    ky = h / H;
    sized = new WeakMap();
    smooth = true;  // a resized canvas starts from the default state
    ctx.drawImage(old, 0, 0, w, h);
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

  // Pictures scaled once to the canvas's scale, made again after a resize.
  let sized = new WeakMap();
  function atScreenSize(src) {
    let c = sized.get(src);
    if (!c) {
      c = document.createElement('canvas');
      c.width = Math.max(1, Math.round(src.width * kx));
      c.height = Math.max(1, Math.round(src.height * ky));
      const cx = c.getContext('2d');
      cx.imageSmoothingQuality = 'high';
      cx.drawImage(src, 0, 0, c.width, c.height);
      sized.set(src, c);
    }
    return c;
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

  // Sound: decoded ahead of the audio context, which the browser lets run
  // only after the player's first key, touch or click.
  let audio = null;
  const plays = new Map();
  let lastChannel = 0;

  // Never throws: a browser that refuses sound still lets the key or touch
  // that asked for it reach the game.
  test.audio = () => audio?.state ?? 'none';

  function startAudio() {
    try {
      if (!audio) audio = new AudioContext({sampleRate: WingmereFiles.SampleRate});
      if (audio.state === 'suspended' && !document.hidden)
        audio.resume().catch(() => {});
    } catch (e) {
      console.warn(`Wingmere-2 plays without sound: ${e.message}`);
    }
  }

  // A hidden page stands still: no frames, no sound, and the game's clock
  // leaves out the time it was hidden, so play goes on where it stopped.
  let hiddenSince = document.hidden ? performance.now() : null;
  let hiddenTotal = 0;
  let shown = [];  // what waits for the page to be seen again
  function gameClock() {
    const now = performance.now();
    return now - hiddenTotal - (hiddenSince === null ? 0 : now - hiddenSince);
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      hiddenSince ??= performance.now();
      if (audio?.state === 'running') audio.suspend().catch(() => {});
      return;
    }
    if (hiddenSince !== null) hiddenTotal += performance.now() - hiddenSince;
    hiddenSince = null;
    if (audio?.state === 'suspended') audio.resume().catch(() => {});
    const waiting = shown;
    shown = [];
    for (const resolve of waiting) resolve();
  });
  function whileHidden() {
    return new Promise(resolve => shown.push(resolve));
  }

  // Input: queued as three numbers an event for the game to take in.
  const queue = [];
  let wake = null;
  function push(kind, a, b) {
    queue.push(kind, a, b);
    if (wake) wake();
  }
  const EvMove = 1, EvButton = 2, EvKeyDown = 3, EvKeyUp = 4, EvForget = 5;
  // The pointer put somewhere without a path between: a finger set down.
  const EvJump = 6;
  // A held key's auto-repeat types again but presses nothing new.
  const EvKeyRepeat = 8;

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

  // A key typed on the player's behalf, pressed and let go at once.
  function typeKey(ch) {
    push(EvKeyDown, ch, ch);
    push(EvKeyUp, ch, 0);
  }

  function gamePoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * W / r.width),
            Math.floor((e.clientY - r.top) * H / r.height)];
  }

  window.addEventListener('keydown', e => {
    if (mode !== 'ended') {
      const ch = typed(e);
      const code = keyCode(e);
      held.set(e.code, code);
      push(e.repeat ? EvKeyRepeat : EvKeyDown, code, ch);
      // Keys the game takes should not scroll the page, move the focus or
      // press the box's buttons a second time.
      if (ch) e.preventDefault();
    }
    startAudio();
  });
  window.addEventListener('keyup', e => {
    const code = held.get(e.code) ?? keyCode(e);
    held.delete(e.code);
    push(EvKeyUp, code, 0);
  });
  // Leaving the page forgets keys held and typed, as losing the window's
  // focus does on the desktop.
  window.addEventListener('blur', () => {
    held.clear();
    push(EvForget, 0, 0);
  });
  window.addEventListener('focus', () => push(EvForget, 0, 0));

  watchPointer();

  function watchPointer() {
    // A finger or a pen has no path between two touches: where it comes
    // down, the net jumps there without counting as a fast mouse.
    const touch = e => e.pointerType === 'touch' || e.pointerType === 'pen';
    // A tap on the help screen stands for the key it asks for.
    const TapKey = 32;  // Space
    let down = false;
    const release = e => {
      if (!down) return;
      down = false;
      push(EvButton, e.button < 0 ? 0 : e.button, 0);
    };
    canvas.addEventListener('pointermove', e => {
      push(EvMove, ...gamePoint(e));
    });
    canvas.addEventListener('pointerdown', e => {
      push(touch(e) ? EvJump : EvMove, ...gamePoint(e));
      push(EvButton, e.button, 1);
      down = true;
      if (touch(e) && mode === 'help') typeKey(TapKey);
      canvas.setPointerCapture(e.pointerId);
      startAudio();
    });
    canvas.addEventListener('pointerup', e => {
      release(e);
      startAudio();  // some browsers let sound start on a release only
    });
    // A touch the browser takes over (a system gesture) lets go of the net.
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('lostpointercapture', release);
    canvas.addEventListener('click', startAudio);
    canvas.addEventListener('contextmenu', e => e.preventDefault());
  }

  // A button of the page acts on a press that began and ends on it: for a
  // finger on its release (a browser may swallow the click of a tap that
  // stops a swipe), otherwise on its click, which keys and assistive
  // technology give with no press at all (detail 0). A finger that came down
  // elsewhere, such as the one that struck the pane and opened the box,
  // lifts over a button without pressing it.
  function onPress(button, act) {
    let pressed = false, done = false;
    button.addEventListener('pointerdown', () => {
      pressed = true;
      done = false;
    });
    button.addEventListener('pointerup', e => {
      if (e.pointerType === 'mouse' || !pressed) return;
      pressed = false;
      if (!button.contains(document.elementFromPoint(e.clientX, e.clientY)))
        return;
      done = true;
      act();
    });
    button.addEventListener('click', e => {
      if (done || (e.detail !== 0 && !pressed)) {
        done = false;
        return;
      }
      pressed = false;
      act();
    });
  }

  // The page's own controls beside the picture: the help screen for a
  // player without a keyboard (any typed character opens it), and full
  // screen.
  function watchControls() {
    const HelpKey = 63;  // '?'
    const help = document.getElementById('help');
    onPress(help, () => {
      help.blur();
      startAudio();
      if (mode === 'play') typeKey(HelpKey);
    });
    const full = document.getElementById('fullscreen');
    if (!document.fullscreenEnabled) full.hidden = true;
    onPress(full, () => {
      full.blur();
      startAudio();
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    });
  }
  watchControls();

  // The message box: a modal dialog over the frozen frame, built from the
  // game's caption, labels, text and colours. Its buttons press Return (OK)
  // and Escape (Cancel) for the game's box, which answers as it does to
  // those keys; the keys themselves reach it as every key does.
  const dialog = document.getElementById('box');
  const BoxColours = ['shadow', 'frame', 'caption', 'title', 'body', 'text',
                      'edge', 'face', 'hover', 'down'];
  function watchBox() {
    onPress(document.getElementById('box-ok'), () => typeKey(control.Enter));
    onPress(document.getElementById('box-cancel'),
            () => typeKey(control.Escape));
    // The game closes the box when it has its answer, not the browser.
    dialog.addEventListener('cancel', e => e.preventDefault());
  }
  watchBox();
  function openBox(look) {
    document.getElementById('box-title').textContent = look.title;
    document.getElementById('box-text').textContent = look.text;
    document.getElementById('box-ok').textContent = look.ok;
    const cancel = document.getElementById('box-cancel');
    cancel.textContent = look.cancel;
    cancel.hidden = !look.withCancel;
    look.colours.forEach((c, i) => dialog.style.setProperty(
      `--box-${BoxColours[i]}`, `rgba(${c[0]},${c[1]},${c[2]},${c[3] / 255})`));
    if (!dialog.open) dialog.showModal();
    document.getElementById('box-ok').focus();
  }

  let resolveAgain = null;
  let recorded = null;  // a recorded game's bytes on their way to the game
  document.getElementById('again').addEventListener('click', () => {
    endScreen.hidden = true;
    startAudio();
    if (resolveAgain) resolveAgain();
  });

  return {
    test,
    say,
    testMode,
    loading: () => mode === 'loading',

    picture: WingmereFiles.picture,
    // The picture's cells, each [x, y, w, h] within it, as new cells.
    async cutCells(path, rects) {
      const bitmaps = await WingmereFiles.cut(path, rects);
      return bitmaps.map(b => cells.push(b) - 1);
    },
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
      ctx.fillRect(0, 0, canvas.width, canvas.height);
    },
    draw(cell, x, y, hx, hy, deg, sx, sy, r, g, b) {
      const src = source(cell, r, g, b);
      if (!src) return;
      filter(true);
      if (!deg && sx === 1 && sy === 1) {
        // Upright and unscaled (the scene, the panel, the net): a copy
        // already at the screen's size is only copied onto whole pixels.
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(atScreenSize(src), Math.round(kx * (x - hx)),
                      Math.round(ky * (y - hy)));
        return;
      }
      place(x, y, deg, sx, sy);
      ctx.drawImage(src, -hx, -hy);
    },
    // The font stays crisp at any scale: its pixels are never filtered, and
    // an upright glyph starts on a whole device pixel, so each of its bits
    // covers whole device pixels.
    drawGlyph(atlas, ax, ay, aw, ah, x, y, deg, sx, sy, r, g, b) {
      const src = source(atlas, r, g, b);
      if (!src) return;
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
    },
    namePicture(img, path) { names.set(img, path); },
    drawn(img, x, y) { frameDraws.push({path: names.get(img), x, y}); },
    frameShown() {
      test.draws = frameDraws;
      frameDraws = [];
      test.frames++;
      if (test.onFrame) test.onFrame(test.draws);
      if (mode !== 'box') setMode('play');
    },
    pointer(visible) { canvas.style.cursor = visible ? 'default' : 'none'; },

    // The game's clock in ms, without the time the page was hidden.
    now() { return gameClock(); },
    // Sleeps until the next frame is due, and on while the page is hidden.
    async pace(ms) {
      if (ms > 0) await new Promise(resolve => setTimeout(resolve, ms));
      while (document.hidden) await whileHidden();
    },

    takeEvents(max) { return queue.splice(0, max); },
    waitInput(ms) {
      if (mode !== 'box') setMode('help');
      test.helpAt ??= performance.now();  // since the page was opened
      notice.hidden = true;
      if (queue.length) return Promise.resolve();
      return new Promise(resolve => {
        const t = setTimeout(() => { wake = null; resolve(); }, ms);
        wake = () => { clearTimeout(t); wake = null; resolve(); };
      });
    },

    // A sound's handle comes at once; a play asked for before the sound is
    // ready begins when it is.
    loadSound: WingmereFiles.loadSound,
    play(snd) {
      const s = WingmereFiles.sound(snd);
      if (!s || s.failed) return 0;
      startAudio();
      if (!audio) return 0;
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
        if (plays.get(chn) !== p) return;  // stopped while it came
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

    // The box opens over a copy of the frame, which its closing puts back.
    box(look) {
      test.box = look && {text: look.text, cancel: look.withCancel};
      setMode(look ? 'box' : 'play');
      notice.hidden = true;
      if (!look) {
        dialog.close();
        return;
      }
      frozen ??= document.createElement('canvas');
      frozen.width = canvas.width;
      frozen.height = canvas.height;
      frozen.getContext('2d').drawImage(canvas, 0, 0);
      openBox(look);
    },
    restoreFrame() {
      if (!frozen) return;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(frozen, 0, 0, canvas.width, canvas.height);
    },
    // In the test mode only, `?replay=URL` names a recorded game (on the
    // page's own server) to play back before any game of the player's. Its
    // size once it has arrived, -2 when it did not, -1 without one.
    async replayFetch() {
      const url = testMode && new URLSearchParams(location.search).get('replay');
      if (!url) return -1;
      try {
        const r = await fetch(url, {cache: 'no-store'});
        if (r.ok) {
          recorded = new Uint8Array(await r.arrayBuffer());
          return recorded.length;
        }
      } catch (e) {
        console.warn(`Wingmere-2: ${url}: ${e.message}`);
      }
      return -2;
    },
    // The bytes fetched, given once.
    replayBytes() {
      const bytes = recorded;
      recorded = null;
      return bytes;
    },
    // The replay is over (or was refused): the end screen says how, and the
    // tests find the drawings in wingmereTest.replay.
    replayed(text, draws) {
      test.replay = {text, draws};
      return this.ended(0, text);
    },
    ended(rc, text) {
      setMode('ended');
      notice.hidden = true;
      document.getElementById('end-text').textContent = text ?? (rc === 0
        ? 'Das Spiel ist zu Ende.'
        : 'Das Spiel konnte nicht starten.');
      endScreen.hidden = false;
      document.getElementById('again').focus();
      return new Promise(resolve => {
        resolveAgain = () => {
          resolveAgain = null;
          setMode('loading');
          resolve();
        };
      });
    },
  };
})();
