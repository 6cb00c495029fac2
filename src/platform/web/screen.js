// What the page shows, and the notice over the canvas: the one owner of
// both. The game's platform says when the game enters the help screen,
// play, a box or the end screen; the page shows 'loading' until the game
// first draws, and again between the end screen and the next game. The
// notice (a word while the game loads, or what failed) is written here
// only; the other modules ask.
import {text} from './texts.js';

const Screens = ['loading', 'help', 'play', 'box', 'ended'];
let shown = 'loading';
export const showing = () => shown;

// Kept once the page first shows the game waiting for the player (the help
// screen, a box, the end): what the help screen does not need is fetched
// and made ready from then on, not while the player waits for it.
let waited;
export const firstWait = new Promise(resolve => { waited = resolve; });

const notice = document.getElementById('notice');
notice.textContent = text('loading');
// The word the page shows should its scripts never come: they came.
document.getElementById('stuck').remove();

// The game shows `screen`, one of Screens. While the game waits for the
// player the notice is gone.
export function show(screen) {
  if (!Screens.includes(screen)) throw new Error(`no screen "${screen}"`);
  shown = screen;
  if (screen === 'loading' || screen === 'play') return;
  waited();
  notice.hidden = true;
}

function say(words) {
  notice.textContent = words;
  notice.hidden = false;
}
const failed = () => notice.classList.contains('error');

// How many files have arrived, while the page loads and nothing failed.
export function arrived(n) {
  if (shown === 'loading' && !failed()) say(text('arrived', {n}));
}

// A word while the game waits for its pictures beyond a moment, along the
// canvas's foot so that the canvas is still seen (`on`), and gone again;
// while the page loads, the notice says so already.
export function holdWord(on) {
  const quiet = notice.classList.contains('quiet');
  if (on && shown !== 'loading') {
    notice.classList.add('quiet');
    say(text('loading'));
  } else if (!on && quiet) {
    notice.classList.remove('quiet');
    notice.hidden = true;
  }
}

// The notice says `words` as an alert, with a button labelled `label`
// that calls `retry` and says the page loads again.
export function fail(words, retry, label = text('retry')) {
  const p = document.createElement('p');
  p.textContent = words;
  notice.replaceChildren(p);
  notice.classList.add('error');
  notice.setAttribute('role', 'alert');
  notice.hidden = false;
  if (!retry) return;
  const again = document.createElement('button');
  again.type = 'button';
  again.className = 'action';
  again.textContent = label;
  again.addEventListener('click', () => {
    notice.classList.remove('error');
    notice.removeAttribute('role');
    notice.textContent = text('loading');
    retry();
  }, {once: true});
  notice.append(again);
  again.focus();
}
