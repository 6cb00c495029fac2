#!/usr/bin/env python3
"""Assembles the page's folder from the WebAssembly build and the page's
pictures and sounds: every file but the page's address itself gets a name
with its content's hash, so a host may keep it for ever; index.html lists
them inside the page; the service worker stores exactly this build under a
cache named by it. Same input, same bytes: no time stamps, no random names.
Every placeholder it fills must be there: one that is not stops the build,
rather than send a page that fails.

Usage: site.py STAGE WEB SND SITE
  STAGE  the WebAssembly build's folder (wingmere2.js, .wasm, the page's
         bundle.js joined by esbuild, page_test.js, the page)
  WEB    the generator's web outputs (pictures.json, which names the
         atlases, each as NAME.webp; Music.ogg, icons)
  SND    the game's sounds (the effects are sent as they are)
  SITE   the folder to write (emptied first)
"""
import base64
import hashlib
import html
import json
import pathlib
import re
import shutil
import sys

# Files of the build folder, sent as they are.
STAGED = ['wingmere2.js', 'wingmere2.wasm', 'page.css', 'bundle.js',
          'page_test.js']
ICONS = ['favicon.png', 'icon-192.png', 'icon-512.png',
         'icon-maskable-512.png']
# The files index.html names, each by its plain name in quotes.
PAGE_NAMES = ['favicon.png', 'icon-192.png', 'wingmere2.js',
              'wingmere2.wasm', 'page.css', 'bundle.js']
# The page's scripts as written (minified, their names are lost), which
# name the page's texts.
SCRIPTS = pathlib.Path(__file__).resolve().parent


def replaced(text, old, new, where):
    """`text` with every `old` replaced by `new`; stops the build when
    there is none, naming `where` it was looked for."""
    if old not in text:
        sys.exit(f'site.py: {where} has no {old!r} to fill')
    return text.replace(old, new)


def fill(text, texts, escape=str):
    """`text` with each slot {{name}} replaced by the page's text of that
    name; a slot naming no text stops the build."""
    def text_of(m):
        if m[1] not in texts:
            sys.exit(f'site.py: no text "{m[1]}" in texts.json')
        return escape(texts[m[1]])
    return re.sub(r'\{\{(\w+)\}\}', text_of, text)


def script_texts(catalogue, scripts, page, slotted, folder):
    """The list of texts the page carries: the languages, each with its
    name in itself, and the texts the page's scripts name (text('name'))
    or write into the page (data-text="name", data-label="name"), in
    German. Every other language's texts, those and the game's, are a file
    of their own, named in the list, fetched when that language is wanted,
    so that the list grows by little more than a name with each language.
    Each text named must be in texts.json, and each text there named so or
    by a slot of the page or the manifest."""
    texts = catalogue['texts']['de']
    named = set(re.findall(r"\btext\('(\w+)'", scripts)) | set(
        re.findall(r'\bdata-(?:text|label)="(\w+)"', page))
    if named - texts.keys():
        sys.exit(f'site.py: texts.json lacks {sorted(named - texts.keys())}')
    unused = texts.keys() - named - set(re.findall(r'\{\{(\w+)\}\}', slotted))
    if unused:
        sys.exit(f'site.py: texts.json has unused {sorted(unused)}')
    languages = []
    for lang in catalogue['languages']:
        code = lang['code']
        own = {k: v for k, v in catalogue['texts'][code].items() if k in named}
        if code != 'de':
            made = json.dumps({'page': own, 'game': catalogue['game'][code]},
                              ensure_ascii=False, separators=(',', ':'))
            lang = dict(lang, **folder.put_bytes(made.encode(),
                                                 f'texts-{code}.json'))
            del lang['size']
        languages.append(lang)
    return {'languages': languages,
            'de': {k: v for k, v in texts.items() if k in named}}


class Folder:
    """The site's folder: each file written under a name with its content's
    hash, remembered by its plain name."""

    def __init__(self, site):
        self.site = site
        self.names = {}  # a file's plain name to its hashed one

    def put(self, src, name=None):
        return self.put_bytes(src.read_bytes(), name or src.name)

    def put_bytes(self, data, name):
        stem, _, ext = name.rpartition('.')
        hashed = f'{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ext}'
        (self.site / hashed).write_bytes(data)
        self.names[name] = hashed
        return {'file': hashed, 'size': len(data)}


def put_files(folder, stage, web, snd):
    """Every hashed file of the site; returns the list the page carries."""
    for name in STAGED:
        folder.put(stage / name)
    for name in ICONS:
        folder.put(web / name)
    index = json.loads((web / 'pictures.json').read_text())
    atlases = [folder.put(web / f'{name}.webp') for name in index['atlases']]
    # The game's sounds, by the paths it asks for, each from where the
    # generator's list (sounds.json, from src/assets.h) says.
    audio = json.loads((web / 'sounds.json').read_text())
    sounds = {}
    for path, src in audio['sounds'].items():
        where, _, name = src.partition('/')
        sounds[path] = folder.put({'SND': snd, 'WEB': web}[where] / name,
                                  path.replace('/', '-'))
    names = folder.names
    return {'code': {'script': names['wingmere2.js'],
                     'wasm': names['wingmere2.wasm']},
            'test': names['page_test.js'],
            'pictures': {'atlases': atlases, 'cells': index['pictures']},
            'sounds': sounds,
            'audio': {'sampleRate': audio['sampleRate'],
                      'voices': audio['voices']}}


def manifest(text, texts, names):
    """The web app manifest with its texts and its icons' hashed names."""
    made = json.loads(fill(text, texts, json_string))
    for icon in made['icons']:
        icon['src'] = names[icon['src']]
    return json.dumps(made, ensure_ascii=False, indent=1) + '\n'


def json_string(text):
    """`text` inside a JSON string."""
    return json.dumps(text, ensure_ascii=False)[1:-1]


def service_worker(text, names):
    """sw.js with the build's name (every file of it, so any change makes
    a new cache) and the files it stores."""
    build = hashlib.sha256(' '.join(sorted(names.values())).encode()
                           ).hexdigest()[:12]
    kept = ['./', 'manifest.webmanifest'] + sorted(names.values())
    text = replaced(text, "const Build = 'BUILD';",
                    f"const Build = '{build}';", 'sw.js')
    return replaced(text, 'const Files = [];',
                    f'const Files = {json.dumps(kept, indent=1)};', 'sw.js')


def index_page(text, texts, for_scripts, names, files):
    """index.html with its texts, the hashed names of what it loads, and
    the files and texts listed for the scripts."""
    page = fill(text, texts, html.escape)
    for name in PAGE_NAMES:
        page = replaced(page, f'"{name}"', f'"{names[name]}"', 'index.html')
    page = replaced(page, '"HELP-PICTURES"',
                    f'"{files["pictures"]["atlases"][0]["file"]}"',
                    'index.html')
    texts_json = json.dumps(for_scripts, ensure_ascii=False,
                            separators=(',', ':')).replace('<', '\\u003c')
    listed = {'files': json.dumps(files, separators=(',', ':')),
              'texts': texts_json}
    for name, content in listed.items():
        page = replaced(
            page, f'<script id="{name}" type="application/json">{{}}</script>',
            f'<script id="{name}" type="application/json">{content}</script>',
            'index.html')
    return replaced(page, 'INLINE-SCRIPTS', inline_hashes(page), 'index.html')


def inline_hashes(page):
    """The policy's names for the page's inline scripts (those written as
    a bare <script>): the hash of each one's text as it stands, so that
    the page's policy lets those and no other run."""
    return ' '.join(
        "'sha256-" + base64.b64encode(hashlib.sha256(
            body.encode()).digest()).decode() + "'"
        for body in re.findall(r'<script>(.*?)</script>', page, re.S))


def main(stage, web, snd, site):
    stage, web, snd, site = map(pathlib.Path, (stage, web, snd, site))
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    folder = Folder(site)
    files = put_files(folder, stage, web, snd)
    # The page's texts and the game's, in every language; the page's own
    # slots and the manifest are in German, the game's own, until the
    # scripts run.
    catalogue = json.loads((stage / 'texts.json').read_text())
    texts = catalogue['texts']['de']
    page = (stage / 'index.html').read_text()
    manifest_text = (stage / 'manifest.webmanifest').read_text()
    scripts = ''.join(f.read_text() for f in sorted(SCRIPTS.glob('*.js')))
    for_scripts = script_texts(catalogue, scripts, page,
                               page + manifest_text, folder)
    (site / 'manifest.webmanifest').write_text(
        manifest(manifest_text, texts, folder.names))
    (site / 'sw.js').write_text(
        service_worker((stage / 'sw.js').read_text(), folder.names))
    (site / 'index.html').write_text(
        index_page(page, texts, for_scripts, folder.names, files))


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
