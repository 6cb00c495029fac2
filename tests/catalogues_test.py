#!/usr/bin/env python3
"""The outside checkers that tools/catalogues.py runs on every catalogue
(i18nspector and translate-toolkit's pofilter), and its own rules of each
language's typography, each find the fault they are there for: a copy of a real catalogue, broken in one place, fails
with that checker's own name for it; the unbroken copy passes.
Usage: catalogues_test.py SOURCE_DIR"""
import importlib.util
import pathlib
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

TOP = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else '.').resolve()
spec = importlib.util.spec_from_file_location(
    'catalogues', TOP / 'tools/catalogues.py')
catalogues = importlib.util.module_from_spec(spec)
spec.loader.exec_module(catalogues)

PLURAL = ('\n#: src/game/texts.cpp\nmsgid "ein Schmetterling"\n'
          'msgid_plural "{n} Schmetterlinge"\nmsgstr[0] "jeden motýl"\n')
TEXT_TO_PUNCTUATE = '\n#: src/game/texts.cpp\nmsgid "…"\nmsgstr "…"\n'


def sub(old, new):
    """A break: the first `old` (a regular expression, which must match)
    replaced by `new` in the catalogue."""
    def apply(text):
        out, n = re.subn(old, new, text, count=1, flags=re.M)
        assert n, f'{old!r} is not in the catalogue'
        return out
    return apply


def add(entry):
    return lambda text: text + entry


# Each case: the catalogue copied, the language it is checked as, the
# break, and what the report must name.
CASES = [
    # pofilter
    ('fr', 'fr', sub(r"\{file\} n'est pas", "{fichier} n'est pas"),
     'pythonbraceformat'),
    ('fr', 'fr', sub(r'^msgstr "L\'enregistrement est abîmé\."$',
                     'msgstr "L\'enregistrement est abîmé"'), 'endpunc'),
    ('fr', 'fr', sub(r'^"  --reduced-motion  ne', '"  --mouvement-doux  ne'),
     'options'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', r'msgstr "Annu\\\\ler"'),
     'escapes'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', r'msgstr "Annuler\\t"'), 'tabs'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', 'msgstr " Annuler"'),
     'startwhitespace'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', 'msgstr "Annuler "'),
     'endwhitespace'),
    ('fr', 'fr', sub(r'^msgstr "La lecture a été', 'msgstr "La la lecture a été'),
     'doublewords'),
    ('fr', 'fr', add(TEXT_TO_PUNCTUATE.replace('msgstr "…"', 'msgstr "…?"')),
     'purepunc'),
    # Greek asks with ';' (and still ends the menu entry's keyword list
    # in its separator ';', which the unbroken copy shows).
    ('el', 'el', sub(r'αμέσως;"$', 'αμέσως?"'), 'endpunc'),
    ('cs', 'cs', add(PLURAL), 'nplurals'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', 'msgstr "<b>Annuler</b>"'),
     'xmltags'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$',
                     'msgstr "Annuler sur https://wingmere.example/"'), 'urls'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', 'msgstr " "'), 'blank'),
    ('fr', 'fr', sub(r'^msgstr "Annuler"$', 'msgstr ""'), 'untranslated'),
    # A Romanian catalogue with the cedilla's ş where ș belongs.
    ('es', 'ro', sub(r'^msgstr "Sin sonido"$', 'msgstr "Fără sunet, liniştit"'),
     'cedillas'),
    # The languages' own typography.
    ('fr', 'fr', sub(r'\u202f!"$', ' !"'), 'no-break space'),
    ('fr', 'fr', sub(r'\u00a0:', ' :'), 'no-break space'),
    ('it', 'it', sub(r'^msgstr "Annulla"$', r'msgstr "\\"Annulla\\""'),
     'quotation marks'),
    ('el', 'el', sub(r'αμέσως;"$', 'αμέσως?"'), "Greek's question mark"),
    # i18nspector: the headers every PO editor reads, and the file's own
    # language.
    ('fr', 'fr', sub(r'^"Language-Team: .*\n', ''), 'no-language-team'),
    ('fr', 'fr', sub(r'^"POT-Creation-Date: .*\n', ''),
     'no-date-header-field POT-Creation-Date'),
    ('fr', 'fr', sub(r'nplurals=2; plural=\(n > 1\)',
                     'nplurals=3; plural=(n > 1)'), 'plural-forms'),
    ('fr', 'nl', lambda text: text, 'language-disparity'),
    ('fr', 'fr', sub(r'^"Last-Translator: .*\n',
                     '"Last-Translator: somebody\\\\n"\n'),
     'invalid-last-translator'),
]


class OutsideCheckers(unittest.TestCase):
    def errors(self, source, code, brk):
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / f'{code}.po'
            text = (TOP / 'po' / f'{source}.po').read_text(encoding='utf-8')
            path.write_text(brk(text), encoding='utf-8')
            return (catalogues.typography_errors(path, code) +
                    catalogues.outside_errors(path, code))

    def test_each_check_finds_its_fault(self):
        for source, code, brk, name in CASES:
            with self.subTest(check=name):
                errors = self.errors(source, code, brk)
                self.assertTrue(any(name in e for e in errors), errors)

    def test_an_unbroken_copy_passes(self):
        for code in catalogues.languages(TOP):
            with self.subTest(code=code):
                self.assertEqual(self.errors(code, code, lambda t: t), [])

    def test_the_template_passes_and_its_date_is_fixed(self):
        pot = TOP / 'po' / f'{catalogues.DOMAIN}.pot'
        self.assertEqual(catalogues.i18nspector_errors(pot, None), [])
        self.assertIn(f'"POT-Creation-Date: {catalogues.POT_DATE}\\n"',
                      pot.read_text(encoding='utf-8'))


if __name__ == '__main__':
    unittest.main()
