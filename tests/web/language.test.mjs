// How the page chooses its language: the address, the player's choice in
// the menu, the browser's languages, German. No browser needed.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {chooseLanguage, packedCode} from '../../src/platform/web/language.js';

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

test('a code is packed as the game unpacks it, first letter highest', () => {
  assert.equal(packedCode('fr'), 'f'.charCodeAt(0) * 256 + 'r'.charCodeAt(0));
  assert.equal(packedCode('de'), 0x6465);
});
