// Which language the page speaks: the address's ?lang=CODE first, then the
// one the player chose in the page's menu (remembered), then the browser's
// languages in their order, then German, the game's own. A tag names its
// language by its first part ("fr-CA" is French); a language the game does
// not have is passed over.
export const GameLanguage = 'de';

export const languageOf = tag => String(tag).toLowerCase().split(/[-_]/)[0];

// `have` lists the codes the game has; `browser` is navigator.languages.
export function chooseLanguage({query, stored, browser = [], have}) {
  for (const tag of [query, stored, ...browser]) {
    if (!tag) continue;
    const code = languageOf(tag);
    if (have.includes(code)) return code;
  }
  return GameLanguage;
}

// A code as the game takes it in: its letters packed into one number, the
// first highest, as LanguageCode does in the game's input_event.h.
export function packedCode(code) {
  let packed = 0;
  for (const c of code) packed = packed * 256 + c.charCodeAt(0);
  return packed;
}
