// The page's texts, by name, in the language the page speaks: the only
// reader of the texts the build lists in the page (made from the same
// catalogues as the game's own). The page carries the languages' names and
// its German texts; every other language is a file of its own (its texts
// for the page and for the game), fetched when that language is wanted:
// the one chosen at the start, then each the menu asks for. Every text the
// page shows comes from here, those of index.html's own elements too; the
// language it shows them in is chosen here (language.js) and may change
// while the page runs.
import {withTries} from './files.js';
import {chooseLanguage, GameLanguage, tagOf} from './language.js';

const List = JSON.parse(document.getElementById('texts').textContent);
// The languages, each with its name in itself, German first.
export const languages = List.languages.map(({code, name}) => ({code, name}));

// Each language's texts once fetched, {page, game}, or null when they did
// not arrive (asked for again when next wanted). German is the page's own,
// and the game needs no catalogue for it.
const fetched = new Map([[GameLanguage, Promise.resolve({page: List.de})]]);
function load(code) {
  let texts = fetched.get(code);
  if (!texts) {
    const file = List.languages.find(l => l.code === code)?.file;
    texts = withTries(file, async () => {
      const r = await fetch(file);
      return r.ok ? r.json() : null;
    });
    fetched.set(code, texts);
    texts.then(t => t || fetched.delete(code));
  }
  return texts;
}

// The player's choice in the menu, kept for the next visit like the mute.
// A page that may not store it still keeps it for this visit.
const ChosenKey = 'wingmere2.language';
function stored() {
  try {
    return localStorage.getItem(ChosenKey);
  } catch {
    return null;
  }
}

// The language spoken and its page texts: German until the chosen one's
// have come.
let current = GameLanguage, shown = List.de;
export const language = () => current;

// The text `name` in the page's language, each {key} in it filled from
// `vars`.
export function text(name, vars = {}) {
  return shown[name].replace(
      /\{(\w+)\}/g, (slot, key) => key in vars ? vars[key] : slot);
}

// The page's own elements get their texts here (the build writes the
// German ones into the page, for the moment before its scripts run): the
// content of each `data-text`, the label (and title, where it has one) of
// each `data-label`; the page's language is the one they are in.
function labelPage() {
  document.documentElement.lang = tagOf(current);
  for (const e of document.querySelectorAll('[data-text]'))
    e.textContent = text(e.dataset.text);
  for (const e of document.querySelectorAll('[data-label]')) {
    e.setAttribute('aria-label', text(e.dataset.label));
    if (e.hasAttribute('title')) e.title = text(e.dataset.label);
  }
}
labelPage();

const listeners = [];
// Calls `f(code)` whenever the page starts speaking another language.
export function onLanguage(f) {
  listeners.push(f);
}

// The page speaks `code` once its texts are in (true), or stays in the
// language it speaks when they do not come (false); the latest wish wins
// over one still on its way.
let wish = null;
async function speak(code) {
  wish = code;
  const texts = await load(code);
  if (wish !== code || !texts) return false;
  if (code === current) return true;
  current = code;
  shown = texts.page;
  labelPage();
  for (const f of listeners) f(code);
  return true;
}

// The language the page starts in, which the start waits for before the
// game runs: its texts are in, or it is German.
export const firstLanguage = speak(chooseLanguage({
  query: new URLSearchParams(location.search).get('lang'),
  stored: stored(),
  browser: navigator.languages ?? [navigator.language],
  have: languages.map(l => l.code),
}));

// The player chose `code` in the menu: the page speaks it from now on
// (once its file is in), remembers it, and tells whoever listens (the
// game among them). Kept when the page speaks what was chosen.
export async function chooseInMenu(code) {
  if (!languages.some(l => l.code === code) || !await speak(code)) return;
  try {
    localStorage.setItem(ChosenKey, code);
  } catch {
    // not stored: the choice holds for this visit
  }
}

// The game's texts in `code` as the game takes them in: one after another
// in the order of its table, each ended by a NUL, an empty one where
// there is none; null when they did not arrive.
const encoder = new TextEncoder();
export async function gameTexts(code) {
  const texts = await load(code);
  return texts?.game ?
    encoder.encode(texts.game.map(t => `${t ?? ''}\0`).join('')) : null;
}
