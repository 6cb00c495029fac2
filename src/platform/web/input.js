// Input: the DOM's keys, pointer and the page's own buttons, queued as
// three numbers an event (the kinds written by the build from the game's
// header) for the game to take in at its fixed points of a frame.
import {canvas, H, W} from './drawing.js';
import {Input} from './input_kinds.js';
import {Layout} from './layout.js';
import {showing} from './screen.js';
import {packedCode, tagOf} from './language.js';
import {isMuted, setMuted, startAudio} from './sound.js';
import {chooseInMenu, language, languages, onLanguage} from './texts.js';

const queue = [];
let wake = null;
function push(kind, a, b) {
  queue.push(kind, a, b);
  if (wake) wake();
}

// Keys as the desktop names them: the character a key types (lower case
// for letters), the control characters for Return, Escape, Backspace, Tab.
export const control = {Enter: 13, Escape: 27, Backspace: 8, Tab: 9};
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
export function typeKey(ch) {
  push(Input.KeyDown, ch, ch);
  push(Input.KeyUp, ch, 0);
}

function gamePoint(e) {
  const r = canvas.getBoundingClientRect();
  return [Math.floor((e.clientX - r.left) * W / r.width),
          Math.floor((e.clientY - r.top) * H / r.height)];
}

function watchKeys() {
  window.addEventListener('keydown', e => {
    if (showing() !== 'ended') {
      const ch = typed(e);
      const code = keyCode(e);
      held.set(e.code, code);
      push(e.repeat ? Input.KeyRepeat : Input.KeyDown, code, ch);
      // Keys the game takes should not scroll the page, move the focus or
      // press the box's buttons a second time.
      if (ch) e.preventDefault();
    }
    startAudio();
  });
  window.addEventListener('keyup', e => {
    const code = held.get(e.code) ?? keyCode(e);
    held.delete(e.code);
    push(Input.KeyUp, code, 0);
  });
  // Leaving the page forgets keys held and typed, as losing the window's
  // focus does on the desktop.
  window.addEventListener('blur', () => {
    held.clear();
    push(Input.FocusChange, 0, 0);
  });
  window.addEventListener('focus', () => push(Input.FocusChange, 0, 0));
}

// Tenths of a millimetre in game pixels at the size the canvas is shown,
// rounded up: CSS pixels of a touch screen, since a page knows no
// millimetres (layout.h's PagePx reckons the same). A press by finger or
// pen is judged at the nearest resting butterfly within a finger's reach,
// unless another rests nearly as near.
function fingerPixels(tenthMm) {
  const css = tenthMm * Layout.TouchCssPerInch / 254;
  const shown = canvas.getBoundingClientRect().width;
  return Math.ceil(shown > 0 ? css * W / shown : css);
}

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
    push(Input.Button, e.button < 0 ? 0 : e.button, 0);
  };
  canvas.addEventListener('pointermove', e => {
    push(Input.Move, ...gamePoint(e));
  });
  canvas.addEventListener('pointerdown', e => {
    push(touch(e) ? Input.Jump : Input.Move, ...gamePoint(e));
    if (touch(e)) {
      push(Input.Reach, fingerPixels(Layout.FingerReachTenthMm),
           fingerPixels(Layout.FingerTieTenthMm));
    }
    push(Input.Button, e.button, 1);
    down = true;
    if (touch(e) && showing() === 'help') typeKey(TapKey);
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
export function onPress(button, act) {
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

// The player's wish for reduced motion, as the system or the browser says
// it, is the game's input: once at the start (when it asks for calm), at
// every change, and before each new game, which may follow a replay of
// someone else's.
const calm = matchMedia('(prefers-reduced-motion: reduce)');
export function tellCalm() {
  push(Input.Calm, calm.matches ? 1 : 0, 0);
}
function watchMotion() {
  if (calm.matches) tellCalm();
  calm.addEventListener('change', tellCalm);
}

// The mute button, for every player: pressed while the game is silent.
function watchMute() {
  const mute = document.getElementById('mute');
  const show = () => mute.setAttribute('aria-pressed', String(isMuted()));
  show();
  onPress(mute, () => {
    mute.blur();
    setMuted(!isMuted());
    show();
  });
}

// The page's language is the game's input too: once at the start (unless
// it is the game's own), at every choice in the menu, and before each new
// game, which may follow a replay of someone else's; the page has its
// texts by then, the game's among them. A help screen on show is drawn
// again in it; a recording keeps it.
export function tellLanguage() {
  push(Input.Language, ...packedCode(language()));
}

// The language menu beside the loudspeaker, each language in its own name.
function watchLanguage() {
  const menu = document.getElementById('language');
  for (const {code, name} of languages) {
    const option = new Option(name, code, false, code === language());
    option.lang = tagOf(code);
    menu.add(option);
  }
  const code = document.getElementById('language-code');
  const showSpoken = () => {
    menu.value = code.textContent = language();
  };
  showSpoken();
  // The menu shows the choice at once; the page speaks it once its texts
  // are in, and shows again what it speaks should they not come.
  menu.addEventListener('change', () => {
    chooseInMenu(menu.value).then(showSpoken);
    menu.blur();  // keys go on to the game
  });
  onLanguage(() => {
    showSpoken();
    tellLanguage();
  });
}

// The page's own controls beside the picture: the help screen for a
// player without a keyboard (any typed character opens it), full screen
// and the sound.
function watchControls() {
  const HelpKey = 63;  // '?'
  const help = document.getElementById('help');
  onPress(help, () => {
    help.blur();
    startAudio();
    if (showing() === 'play') typeKey(HelpKey);
  });
  const full = document.getElementById('fullscreen');
  if (!document.fullscreenEnabled) full.hidden = true;
  onPress(full, () => {
    full.blur();
    startAudio();
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  watchMute();
  watchLanguage();
}

watchKeys();
watchPointer();
watchControls();
watchMotion();

// Up to `max` numbers of the queue, three an event.
export function takeEvents(max) {
  return queue.splice(0, max);
}
// Waits up to `ms` for input (the help screen and the box wait so).
export function waitInput(ms) {
  if (queue.length) return Promise.resolve();
  return new Promise(resolve => {
    const t = setTimeout(() => { wake = null; resolve(); }, ms);
    wake = () => { clearTimeout(t); wake = null; resolve(); };
  });
}
