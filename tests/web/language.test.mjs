// How the page chooses its language: the address, the player's choice in
// the menu, the browser's languages, German. No browser needed.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {chooseLanguage, packedCode, tagOf} from
    '../../src/platform/web/language.js';

const have = ['de', 'en', 'fr', 'it', 'es', 'pl', 'nl', 'cs'];

test('the address, then the menu\'s choice, then the browser, then German',
     () => {
  const cases = [
    [{}, 'de'],
    [{browser: ['fr-FR', 'fr']}, 'fr'],
    [{browser: ['pt-BR', 'sv', 'cs-CZ', 'en']}, 'cs'],
    [{browser: ['pt-BR', 'sv']}, 'de'],
    [{browser: ['PL']}, 'pl'],
    [{stored: 'nl', browser: ['fr']}, 'nl'],
    [{query: 'es', stored: 'nl', browser: ['fr']}, 'es'],
    [{query: 'it-CH', browser: ['fr']}, 'it'],
    // What the game does not have is passed over.
    [{query: 'xx', stored: 'nl', browser: ['fr']}, 'nl'],
    [{query: 'xx', stored: 'yy', browser: ['zz', 'en-GB']}, 'en'],
    [{query: '', stored: null, browser: []}, 'de'],
  ];
  for (const [given, want] of cases)
    assert.equal(chooseLanguage({...given, have}), want, JSON.stringify(given));
});

// The browser's tags find the regional catalogues (here said to be there)
// as gettext's locales do on the desktop.
test('a region\'s or a script\'s catalogue before its language\'s', () => {
  const regional = ['de', 'en', 'fr', 'pt', 'pt_BR', 'nb', 'sr', 'sr@latin',
                    'ca'];
  const cases = [
    [['pt-BR'], 'pt_BR'],
    [['pt-br'], 'pt_BR'],
    [['pt-PT'], 'pt'],
    [['pt'], 'pt'],
    [['pt-AO', 'pt-BR'], 'pt'],
    [['nb'], 'nb'],
    [['nb-NO'], 'nb'],
    [['no'], 'nb'],
    [['nn-NO'], 'nb'],
    [['sr-Latn'], 'sr@latin'],
    [['sr-Latn-RS'], 'sr@latin'],
    [['sr-Cyrl'], 'sr'],
    [['sr-Cyrl-RS'], 'sr'],
    [['sr'], 'sr'],
    [['sr-RS'], 'sr'],
    [['ca-ES-valencia'], 'ca'],
    [['ca-valencia'], 'ca'],
    // A stored choice is a catalogue's code.
    [['sr@latin'], 'sr@latin'],
    [['pt_BR'], 'pt_BR'],
  ];
  for (const [browser, want] of cases)
    assert.equal(chooseLanguage({browser, have: regional}), want,
                 JSON.stringify(browser));
  // Without a Latin catalogue a Latin reader gets the next choice, never
  // the Cyrillic; Nynorsk of its own comes before Bokmål.
  assert.equal(chooseLanguage({browser: ['sr-Latn', 'fr'],
                               have: ['de', 'sr', 'fr']}), 'fr');
  assert.equal(chooseLanguage({browser: ['nn'], have: ['de', 'nb', 'nn']}),
               'nn');
  assert.equal(chooseLanguage({browser: ['pt-BR'], have: ['de', 'pt']}), 'pt');
});

test('a code is packed as the game unpacks it, first letter highest', () => {
  const fr = 'f'.charCodeAt(0) * 256 + 'r'.charCodeAt(0);
  assert.deepEqual(packedCode('fr'), [fr, 0]);
  assert.deepEqual(packedCode('de'), [0x6465, 0]);
  assert.deepEqual(packedCode('pt_BR'), [0x70745f42, 0x52]);
  assert.deepEqual(packedCode('sr@latin'), [0x7372406c, 0x6174696e]);
});

test('a catalogue\'s code is the page\'s tag', () => {
  for (const [code, tag] of [['fr', 'fr'], ['pt_BR', 'pt-BR'],
                             ['sr@latin', 'sr-Latn'], ['nb', 'nb']])
    assert.equal(tagOf(code), tag);
});
