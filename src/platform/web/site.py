#!/usr/bin/env python3
"""Assembles the page's folder from the WebAssembly build and the page's
pictures and sounds: every file but the page's address itself gets a name
with its content's hash, so a host may keep it for ever; index.html lists
them inside the page; the service worker stores exactly this build under a
cache named by it. Same input, same bytes: no time stamps, no random names.

Usage: site.py STAGE WEB SND SITE
  STAGE  the WebAssembly build's folder (wingmere2.js, .wasm, the page)
  WEB    the generator's web outputs (pictures.json, which names the
         atlases, each as NAME.webp; Music.ogg, icons)
  SND    the game's sounds (the effects are sent as they are)
  SITE   the folder to write (emptied first)
"""
import hashlib
import html
import json
import pathlib
import re
import shutil
import sys

# The game's sounds, by the paths it asks for, and where each comes from.
SOUNDS = {
    'snd/Hit.ogg': 'SND/Hit.ogg',
    'snd/W_Hit.ogg': 'SND/W_Hit.ogg',
    'snd/Catched.ogg': 'SND/Catched.ogg',
    'snd/Double.ogg': 'SND/Double.ogg',
    'snd/Music.ogg': 'WEB/Music.ogg',
}
# The page's scripts reach the browser as one file, bundle.js, in this
# order: a phone's network opens few connections at a time, and each file
# more before the help screen costs a round trip. The ES modules come each
# after every module it imports, between the plain scripts they need
# (Layout, WingmereFiles) and start.js, which needs the page's Wingmere.
BEFORE = ['layout.js', 'files.js']
MODULES = ['mode.js', 'input_kinds.js', 'drawing.js', 'sound.js', 'clock.js',
           'input.js', 'box.js', 'page.js']
AFTER = ['start.js']
# The test mode's module, fetched in that mode only; it imports nothing.
TEST_MODULE = 'page_test.js'
ICONS = ['favicon.png', 'icon-192.png', 'icon-512.png',
         'icon-maskable-512.png']


def sent(code):
    """A script of the page as sent: without its whole-line comments, which
    are for its readers (a fifth of the page's bytes after gzip)."""
    return ''.join(line for line in code.splitlines(keepends=True)
                   if not line.lstrip().startswith('//'))


IMPORT = re.compile(
    r"^import (?:\{([^}]*)\}|\* as (\w+)) from '\./(\w+)\.js';\n", re.M)


def joined(codes):
    """The page's scripts as one plain script: each module in a function of
    its own, which returns what the others import from it; an import becomes
    a constant taken from there. Stops the build on a form of import or
    export it does not know, rather than send a page that fails."""
    wanted = {m: set() for m in MODULES}
    exported = {}  # the words of each module's export lines
    bodies = {}
    for m in MODULES:
        code = sent(codes[m])
        exported[m] = set(re.findall(
            r'\w+', ' '.join(re.findall(r'^export .*', code, re.M))))

        def take(i):
            names, star, src = i[1], i[2], i[3] + '.js'
            if src not in wanted or MODULES.index(src) >= MODULES.index(m):
                sys.exit(f'site.py: {m} imports {src}, not a module before it')
            if star:
                wanted[src] |= exported[src] & set(
                    re.findall(rf'\b{star}\.(\w+)', code))
                return f'const {star} = {scope(src)};\n'
            pairs = [n.split(' as ') for n in map(str.strip, names.split(','))
                     if n]
            wanted[src] |= {p[0] for p in pairs}
            return ('const {' + ', '.join(':'.join(p) for p in pairs) +
                    f'}} = {scope(src)};\n')
        code = IMPORT.sub(take, code)
        left = re.findall(r'^(?:import\b|export (?!(?:async function|function'
                          r'|const|class) )).*', code, re.M)
        if left:
            sys.exit(f'site.py: {m}: cannot join {left[0]!r}')
        bodies[m] = re.sub(r'^export ', '', code, flags=re.M)
    out = ''.join(codes[n] for n in BEFORE)
    for m in MODULES:
        if wanted[m] - exported[m]:
            sys.exit(f'site.py: {m} does not export '
                     f'{sorted(wanted[m] - exported[m])}')
        names = ', '.join(sorted(wanted[m]))
        out += (f'const {scope(m)} = (() => {{\n{bodies[m]}'
                f'return {{{names}}};\n}})();\n')
    return out + ''.join(codes[n] for n in AFTER)


def scope(module):
    """The constant that holds what `module` gives the others."""
    return 'module_' + module.removesuffix('.js')


def json_string(text):
    """`text` inside a JSON string."""
    return json.dumps(text, ensure_ascii=False)[1:-1]


def fill(text, texts, escape=str):
    """`text` with each slot {{name}} replaced by the page's text of that
    name; a slot naming no text stops the build."""
    def text_of(m):
        if m[1] not in texts:
            sys.exit(f'site.py: no text "{m[1]}" in texts.json')
        return escape(texts[m[1]])
    return re.sub(r'\{\{(\w+)\}\}', text_of, text)


def script_texts(texts, scripts, slotted):
    """The texts the page's scripts name (Texts.name), which the page
    carries for them. Each of them must be in texts.json, and each text
    there named by a script or a slot of the page or the manifest."""
    named = set(re.findall(r'\bTexts\.(\w+)', scripts))
    if named - texts.keys():
        sys.exit(f'site.py: texts.json lacks {sorted(named - texts.keys())}')
    unused = texts.keys() - named - set(re.findall(r'\{\{(\w+)\}\}', slotted))
    if unused:
        sys.exit(f'site.py: texts.json has unused {sorted(unused)}')
    return {k: v for k, v in texts.items() if k in named}


def main(stage, web, snd, site):
    stage, web, snd, site = map(pathlib.Path, (stage, web, snd, site))
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    names = {}  # a file's plain name to its hashed one

    def put(src, name=None, data=None):
        data = src.read_bytes() if data is None else data
        name = name or src.name
        stem, dot, ext = name.rpartition('.')
        hashed = f'{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ext}'
        (site / hashed).write_bytes(data)
        names[name] = hashed
        return {'file': hashed, 'size': len(data)}

    for name in ['wingmere2.js', 'wingmere2.wasm', 'page.css']:
        put(stage / name)
    texts = json.loads((stage / 'texts.json').read_text())
    page = (stage / 'index.html').read_text()
    manifest_text = (stage / 'manifest.webmanifest').read_text()
    scripts = BEFORE + MODULES + AFTER + [TEST_MODULE]
    codes = {n: (stage / n).read_text() for n in scripts}
    for_scripts = script_texts(texts, ''.join(codes.values()),
                               page + manifest_text)
    put(stage / TEST_MODULE, data=sent(codes[TEST_MODULE]).encode())
    bundle = sent(joined(codes)).replace(
        f"'./{TEST_MODULE}'", f"'./{names[TEST_MODULE]}'")
    put(stage / 'bundle.js', data=bundle.encode())
    for name in ICONS:
        put(web / name)
    index = json.loads((web / 'pictures.json').read_text())
    atlases = [put(web / f'{name}.webp') for name in index['atlases']]
    pictures = {'atlases': atlases, 'cells': index['pictures']}
    sounds = {}
    for path, src in SOUNDS.items():
        folder, _, name = src.partition('/')
        sounds[path] = put({'SND': snd, 'WEB': web}[folder] / name,
                           path.replace('/', '-'))
    files = {'code': {'script': names['wingmere2.js'],
                      'wasm': names['wingmere2.wasm']},
             'pictures': pictures, 'sounds': sounds}

    manifest = json.loads(fill(manifest_text, texts, json_string))
    for icon in manifest['icons']:
        icon['src'] = names[icon['src']]
    (site / 'manifest.webmanifest').write_text(
        json.dumps(manifest, ensure_ascii=False, indent=1) + '\n')

    # The build's name: every file of it, so any change makes a new cache.
    build = hashlib.sha256(' '.join(sorted(names.values())).encode()
                           ).hexdigest()[:12]
    kept = ['./', 'manifest.webmanifest'] + sorted(names.values())
    sw = (stage / 'sw.js').read_text()
    sw = sw.replace("const Build = 'BUILD';", f"const Build = '{build}';")
    sw = sw.replace('const Files = [];', 'const Files = ' +
                    json.dumps(kept, indent=1) + ';')
    (site / 'sw.js').write_text(sw)

    page = fill(page, texts, html.escape)
    for name, hashed in names.items():
        page = page.replace(f'"{name}"', f'"{hashed}"')
    page = page.replace('"HELP-PICTURES"', f'"{atlases[0]["file"]}"')
    page = page.replace(
        '<script id="files" type="application/json">{}</script>',
        '<script id="files" type="application/json">' +
        json.dumps(files, separators=(',', ':')) + '</script>')
    page = page.replace(
        '<script id="texts" type="application/json">{}</script>',
        '<script id="texts" type="application/json">' +
        json.dumps(for_scripts, ensure_ascii=False, separators=(',', ':'))
        .replace('<', '\\u003c') + '</script>')
    (site / 'index.html').write_text(page)


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
