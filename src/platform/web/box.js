// The message box and the end screen, elements of the page over the frozen
// game. The box is a modal dialog built from the game's caption, labels,
// text and colours. Its buttons press Return (OK) and Escape (Cancel) for
// the game's box, which answers as it does to those keys; the keys
// themselves reach it as every key does.
import {freezeFrame} from './drawing.js';
import {retryLost} from './files.js';
import {control, onPress, tellCalm, tellLanguage, typeKey} from './input.js';
import {startAudio} from './sound.js';
import {text} from './texts.js';

const dialog = document.getElementById('box');
const endScreen = document.getElementById('end');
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

// The box opens over a copy of the frame, which its closing puts back; no
// look closes it.
export function box(look) {
  if (!look) {
    dialog.close();
    return;
  }
  freezeFrame();
  openBox(look);
}

let resolveAgain = null;
document.getElementById('again').addEventListener('click', () => {
  endScreen.hidden = true;
  retryLost();
  startAudio();
  if (resolveAgain) resolveAgain();
});

// The end screen, until the player asks for another game.
export function ended(rc, words) {
  document.getElementById('end-text').textContent =
    words ?? (rc === 0 ? text('ended') : text('failed'));
  endScreen.hidden = false;
  document.getElementById('again').focus();
  return new Promise(resolve => {
    resolveAgain = () => {
      resolveAgain = null;
      // The next game starts from the player's own wishes, not a replay's.
      tellCalm();
      tellLanguage();
      resolve();
    };
  });
}
