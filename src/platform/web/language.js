// Which language the page speaks: the address's ?lang=CODE first, then the
// one the player chose in the page's menu (remembered), then the browser's
// languages in their order, then German, the game's own. A language the
// game does not have is passed over.
//
// A tag finds its catalogue as the desktop's locale does under gettext: the
// region's before the language's ("pt-BR" is pt_BR, then pt), a script's
// before the plain one, and Latin letters never dropped ("sr-Latn" is
// sr@latin and never the Cyrillic sr); a variant names no script and is
// dropped ("ca-ES-valencia" is Catalan). Norwegian and Nynorsk, which the
// game has not, read Bokmål. A bare "pt" is pt, European Portuguese, and a
// bare "sr" is sr, in Cyrillic, as on the desktop: these are the
// catalogues' own names, what a lookup of the tag finds first, and the
// browsers of Brazil and of Serbian in Latin letters send their region or
// script first anyway (["pt-BR", "pt"]).
export const GameLanguage = 'de';

// The modifier of a catalogue in a script, by the script's tag; the Latin
// letters' is never dropped.
const ScriptModifiers = {latn: 'latin', cyrl: 'cyrillic'};
const LatinLetters = 'latin';
// Readers of a language the game has no catalogue for who read another's.
const Kin = {no: 'nb', nn: 'nb'};

// A tag's parts, the browser's ("sr-Latn-RS", "ca-ES-valencia") or a
// catalogue's code ("pt_BR", "sr@latin", a stored choice).
export function partsOf(tag) {
  const [front, modifier = ''] = String(tag).split('@');
  const [language = '', ...rest] = front.split(/[-_]/);
  const parts = {language: language.toLowerCase(), region: '',
                 modifier: modifier.toLowerCase()};
  for (const sub of rest) {
    const lower = sub.toLowerCase();
    if (/^[a-z]{4}$/.test(lower) && !parts.region)
      parts.modifier ||= ScriptModifiers[lower] || lower;
    else if (/^([a-z]{2}|[0-9]{3})$/.test(lower) && !parts.region)
      parts.region = lower.toUpperCase();
    else if (/^([a-z0-9]{5,8}|[0-9][a-z0-9]{3})$/.test(lower))
      parts.modifier ||= lower;  // a variant
  }
  return parts;
}

// The codes a tag may be read in, the best first: ll_CC@mod, ll@mod,
// ll_CC, ll; then the same for the language's kin.
export function candidates(tag) {
  const {language, region, modifier} = partsOf(tag);
  if (!/^[a-z]{2,3}$/.test(language)) return [];
  const of = ll => {
    const cc = region ? `_${region}` : '';
    const found = [];
    if (modifier) {
      if (cc) found.push(`${ll}${cc}@${modifier}`);
      found.push(`${ll}@${modifier}`);
    }
    if (modifier !== LatinLetters) {
      if (cc) found.push(`${ll}${cc}`);
      found.push(ll);
    }
    return found;
  };
  return Kin[language] ? [...of(language), ...of(Kin[language])]
                       : of(language);
}

// The catalogue the game has for a tag, or undefined.
export function languageOf(tag, have) {
  return candidates(tag).find(code => have.includes(code));
}

// `have` lists the codes the game has; `browser` is navigator.languages.
export function chooseLanguage({query, stored, browser = [], have}) {
  for (const tag of [query, stored, ...browser]) {
    if (!tag) continue;
    const code = languageOf(tag, have);
    if (code) return code;
  }
  return GameLanguage;
}

// A catalogue's code as a tag of the page (its lang attributes): "pt_BR" is
// "pt-BR", "sr@latin" "sr-Latn".
export function tagOf(code) {
  const {language, region, modifier} = partsOf(code);
  const script = Object.keys(ScriptModifiers).find(
      s => ScriptModifiers[s] === modifier);
  return [language, script && script[0].toUpperCase() + script.slice(1),
          region].filter(Boolean).join('-');
}

// A code as the game takes it in: its characters packed into two numbers,
// four each, the first highest, as LanguageCode does in the game's
// input_event.h ("fr": ['f' * 256 + 'r', 0]; "pt_BR": ["pt_B", "R"]).
const PackedHalf = 4;
export function packedCode(code) {
  const packed = [0, 0];
  [...code].forEach((c, i) => {
    const half = i < PackedHalf ? 0 : 1;
    packed[half] = packed[half] * 256 + c.charCodeAt(0);
  });
  return packed;
}
