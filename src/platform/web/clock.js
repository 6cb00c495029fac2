// The game's clock and its pace. A hidden page stands still: no frames, no
// sound, and the clock leaves out the time it was hidden, so play goes on
// where it stopped.
import {pauseAudio, resumeAudio} from './sound.js';

let hiddenSince = document.hidden ? performance.now() : null;
let hiddenTotal = 0;
let shown = [];  // what waits for the page to be seen again

// The game's clock in ms, without the time the page was hidden.
export function now() {
  const t = performance.now();
  return t - hiddenTotal - (hiddenSince === null ? 0 : t - hiddenSince);
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    hiddenSince ??= performance.now();
    pauseAudio();
    return;
  }
  if (hiddenSince !== null) hiddenTotal += performance.now() - hiddenSince;
  hiddenSince = null;
  resumeAudio();
  const waiting = shown;
  shown = [];
  for (const resolve of waiting) resolve();
});
function whileHidden() {
  return new Promise(resolve => shown.push(resolve));
}

// Sleeps until the next frame is due, and on while the page is hidden.
export async function pace(ms) {
  if (ms > 0) await new Promise(resolve => setTimeout(resolve, ms));
  while (document.hidden) await whileHidden();
}
