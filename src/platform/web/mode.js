// What the page is showing, shared by its modules: 'loading', 'help',
// 'play', 'box' or 'ended'; the notice over the canvas; the page's texts.

// The page's test mode (?test) gives the browser tests their hooks.
export const testMode = new URLSearchParams(location.search).has('test');

let shown = 'loading';
export const mode = () => shown;
// Kept once the page first shows the game waiting for the player (the help
// screen, a box, the end): what the help screen does not need is fetched
// and made ready from then on, not while the player waits for it.
let waited;
export const firstWait = new Promise(resolve => { waited = resolve; });
export function setMode(m) {
  shown = m;
  if (m !== 'loading' && m !== 'play') waited();
}

export const notice = document.getElementById('notice');
export function say(text) {
  notice.textContent = text;
  notice.hidden = false;
}

// The page's texts, by name (texts.json, listed in the page by the build).
export const Texts = JSON.parse(document.getElementById('texts').textContent);
