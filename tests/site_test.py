#!/usr/bin/env python3
"""Checks that the web page's folder builder (src/platform/web/site.py)
stops the build, naming what is missing, whenever a placeholder it fills
is not there, rather than send a page that fails; and that it makes each
language beside German a file of its own, named in the page. Usage: site_test.py
SOURCE_DIR"""
import importlib.util
import json
import pathlib
import sys
import tempfile
import unittest

# The page's build folder stays as git has it: no compiled module beside it.
sys.dont_write_bytecode = True

TOP = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else '.')
spec = importlib.util.spec_from_file_location(
    'site_builder', TOP / 'src/platform/web/site.py')
site = importlib.util.module_from_spec(spec)
spec.loader.exec_module(site)

PAGE = ('<meta content="script-src \'self\' INLINE-SCRIPTS">'
        '<script>run(1)</script>'
        '<link href="favicon.png"><link href="icon-192.png">'
        '<link href="wingmere2.js"><link href="wingmere2.wasm">'
        '<link href="HELP-PICTURES"><link href="page.css">'
        '<p>{{loading}}</p><script src="bundle.js"></script>'
        '<script id="files" type="application/json">{}</script>'
        '<script id="texts" type="application/json">{}</script>')
NAMES = {n: n.replace('.', '.0123456789ab.') for n in site.PAGE_NAMES}
FILES = {'pictures': {'atlases': [{'file': 'pictures-help.0123.webp'}]}}
SW = "const Build = 'BUILD';\nconst Files = [];\n"


class Filling(unittest.TestCase):
    def stops(self, make, words):
        """`make()` stops the build with a message holding `words`."""
        with self.assertRaises(SystemExit) as stop:
            make()
        self.assertIn(words, str(stop.exception))

    def test_a_whole_page_is_filled(self):
        page = site.index_page(PAGE, {'loading': 'lädt'}, {'a': 'b'}, NAMES,
                               FILES)
        for plain, hashed in NAMES.items():
            self.assertNotIn(f'"{plain}"', page)
            self.assertIn(f'"{hashed}"', page)
        self.assertIn('pictures-help.0123.webp', page)
        self.assertIn('<p>lädt</p>', page)
        self.assertIn('{"a":"b"}</script>', page)
        self.assertNotIn('{}</script>', page)
        # The policy lets the inline script run by the hash of its text.
        self.assertIn("script-src 'self' 'sha256-P5dbCIPapC+B9Av9xDEVOowdvOywSCeGhetsu4rQ/N8='", page)

    def test_each_missing_placeholder_of_the_page_stops_the_build(self):
        cases = [(f'"{n}"', f'"{n}"') for n in site.PAGE_NAMES] + [
            ('"HELP-PICTURES"', 'HELP-PICTURES'),
            ('INLINE-SCRIPTS', 'INLINE-SCRIPTS'),
            ('<script id="files" type="application/json">{}</script>',
             'id="files"'),
            ('<script id="texts" type="application/json">{}</script>',
             'id="texts"')]
        for gone, words in cases:
            with self.subTest(gone=gone):
                page = PAGE.replace(gone, '')
                self.stops(lambda: site.index_page(
                    page, {'loading': 'x'}, {}, NAMES, FILES), words)

    def test_a_slot_without_its_text_stops_the_build(self):
        self.stops(lambda: site.index_page(PAGE, {}, {}, NAMES, FILES),
                   '"loading"')

    def test_the_service_worker_without_a_placeholder_stops_the_build(self):
        worker = site.service_worker(SW, {'a.js': 'a.0123.js'})
        self.assertNotIn('BUILD', worker)
        self.assertIn('"a.0123.js"', worker)
        for gone in ["const Build = 'BUILD';", 'const Files = [];']:
            with self.subTest(gone=gone):
                self.stops(lambda: site.service_worker(
                    SW.replace(gone, ''), {}), gone)


class Languages(unittest.TestCase):
    """The page carries German and the languages' names; every other
    language is one file named by its content's hash, named in the page."""

    CATALOGUE = {
        'languages': [{'code': 'de', 'name': 'Deutsch'},
                      {'code': 'fr', 'name': 'Français'}],
        'texts': {'de': {'stuck': 'hängt', 'loading': 'lädt'},
                  'fr': {'stuck': 'bloqué', 'loading': 'charge'}},
        'game': {'fr': ['Bonjour', None]}}

    def test_each_language_but_german_is_a_hashed_file_of_its_own(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = site.Folder(pathlib.Path(tmp))
            listed = site.script_texts(
                self.CATALOGUE, "text('loading')", 'data-text="stuck"', '',
                folder)
            self.assertEqual(listed['de'], {'stuck': 'hängt',
                                            'loading': 'lädt'})
            de, fr = listed['languages']
            self.assertEqual(de, {'code': 'de', 'name': 'Deutsch'})
            self.assertRegex(fr['file'], r'^texts-fr\.[0-9a-f]{12}\.json$')
            self.assertEqual(sorted(p.name for p in pathlib.Path(tmp).iterdir()),
                             [fr['file']])
            self.assertEqual(
                json.loads((pathlib.Path(tmp) / fr['file']).read_text()),
                {'page': {'stuck': 'bloqué', 'loading': 'charge'},
                 'game': ['Bonjour', None]})
            # The list carries no other language's texts.
            self.assertNotIn('bloqué', json.dumps(listed, ensure_ascii=False))
            # The worker keeps the file with the rest.
            self.assertIn(fr['file'],
                          site.service_worker(SW, folder.names))


if __name__ == '__main__':
    unittest.main()
