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
            text = catalogues.catalogue_text(TOP, source)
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


# A Serbian catalogue in Cyrillic, of two texts, for the build to make the
# Latin one from.
SERBIAN = r'''msgid ""
msgstr ""
"Language: sr\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgctxt "the name of this language, in this language"
msgid "Deutsch"
msgstr "Српски"

#: src/game/texts.cpp
msgid "Abbrechen"
msgstr "Љуљашка, џеп"
'''


class Languages(unittest.TestCase):
    def test_a_code_is_a_language_with_a_region_or_a_script(self):
        for code, real in [('fr', True), ('pt_BR', True), ('nb', True),
                           ('sr@latin', True), ('sr_RS@latin', True),
                           ('ca', True), ('xx', False), ('pt_XX', False),
                           ('pt_br', False), ('pt-BR', False), ('ptBR', False),
                           ('sr@klingon', False), ('sr@Latin', False),
                           ('nds', False), ('', False)]:
            self.assertEqual(catalogues.real_code(code), real, code)

    def top(self, tmp, linguas, serbian):
        """A source tree of the template, the page's texts, French and
        (when `serbian`) the Cyrillic fixture, with po/LINGUAS `linguas`."""
        top = pathlib.Path(tmp) / 'top'
        for name in ('po/wingmere2.pot', 'po/fr.po', catalogues.PAGE_TEXTS):
            (top / name).parent.mkdir(parents=True, exist_ok=True)
            (top / name).write_bytes((TOP / name).read_bytes())
        (top / 'po/LINGUAS').write_text(linguas, encoding='utf-8')
        if serbian:
            (top / 'po/sr.po').write_text(SERBIAN, encoding='utf-8')
        return top

    def test_the_build_makes_serbian_in_latin_letters(self):
        with tempfile.TemporaryDirectory() as tmp:
            top = self.top(tmp, 'fr sr sr@latin\n', True)
            out = pathlib.Path(tmp) / 'out'
            catalogues.compile_all(top, out)
            made = (out / 'po/sr@latin.po').read_text(encoding='utf-8')
            self.assertIn('"Language: sr@latin\\n"', made)
            self.assertIn('msgstr "Ljuljaška, džep"', made)
            self.assertIn('msgid "Abbrechen"', made)
            cpp = (out / 'catalogue.cpp').read_text(encoding='utf-8')
            self.assertIn('{"sr@latin", "Srpski", Texts3}', cpp)
            self.assertIn('"Ljuljaška, džep"', cpp)
            self.assertIn('{"sr", "Српски", Texts2}', cpp)
            self.assertEqual(
                (out / 'po/LINGUAS').read_text(encoding='utf-8'),
                'fr sr sr@latin\n')
            # Without the Cyrillic the Latin is not made, nor kept from
            # before: the build goes on, and the check names what is missing.
            (top / 'po/sr.po').unlink()
            catalogues.compile_all(top, out)
            self.assertEqual(sorted(p.name for p in (out / 'po').glob('*.po')),
                             ['fr.po'])
            errors = catalogues.catalogue_errors(
                out / 'po/sr@latin.po', 'sr@latin', set())
            self.assertIn('po/sr@latin.po: missing (made from po/sr.po)',
                          errors)

    def test_a_regional_catalogue_is_compiled_in(self):
        with tempfile.TemporaryDirectory() as tmp:
            top = self.top(tmp, 'fr pt_BR\n', False)
            (top / 'po/pt_BR.po').write_text(SERBIAN.replace(
                'Language: sr', 'Language: pt_BR').replace(
                    'Српски', 'Português (Brasil)'), encoding='utf-8')
            out = pathlib.Path(tmp) / 'out'
            catalogues.compile_all(top, out)
            cpp = (out / 'catalogue.cpp').read_text(encoding='utf-8')
            self.assertIn('{"pt_BR", "Português (Brasil)", Texts2}', cpp)


if __name__ == '__main__':
    unittest.main()
