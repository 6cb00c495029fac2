// The page's texts, by name, in every language the game speaks: the only
// reader of the texts the build lists in the page (made from the same
// catalogues as the game's own). Every text the page shows comes from
// here, those of index.html's own elements too; the language it shows
// them in is chosen here (language.js) and may change while the page runs.
import {chooseLanguage, GameLanguage} from './language.js';

const Catalogue = JSON.parse(document.getElementById('texts').textContent);
// The languages, each with its name in itself, German first.
export const languages = Catalogue.languages;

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

let current = chooseLanguage({
  query: new URLSearchParams(location.search).get('lang'),
  stored: stored(),
  browser: navigator.languages ?? [navigator.language],
  have: languages.map(l => l.code),
});
export const language = () => current;
export const isGameLanguage = () => current === GameLanguage;

// The text `name` in the page's language, each {key} in it filled from
// `vars`.
export function text(name, vars = {}) {
  return Catalogue.texts[current][name].replace(
      /\{(\w+)\}/g, (slot, key) => key in vars ? vars[key] : slot);
}

// The page's own elements get their texts here (the build writes the
// German ones into the page, for the moment before its scripts run): the
// content of each `data-text`, the label (and title, where it has one) of
// each `data-label`; the page's language is the one they are in.
function labelPage() {
  document.documentElement.lang = current;
  for (const e of document.querySelectorAll('[data-text]'))
    e.textContent = text(e.dataset.text);
  for (const e of document.querySelectorAll('[data-label]')) {
    e.setAttribute('aria-label', text(e.dataset.label));
    if (e.hasAttribute('title')) e.title = text(e.dataset.label);
  }
}
labelPage();

const listeners = [];
// Calls `f(code)` whenever the player chooses another language.
export function onLanguage(f) {
  listeners.push(f);
}

// The player chose `code` in the menu: the page speaks it from now on,
// remembers it, and tells whoever listens (the game among them).
export function chooseInMenu(code) {
  if (!Catalogue.texts[code] || code === current) return;
  current = code;
  try {
    localStorage.setItem(ChosenKey, code);
  } catch {
    // not stored: the choice holds for this visit
  }
  labelPage();
  for (const f of listeners) f(code);
}
