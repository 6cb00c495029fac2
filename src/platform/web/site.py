#!/usr/bin/env python3
"""Assembles the page's folder from the WebAssembly build and the page's
pictures and sounds: every file but the page's address itself gets a name
with its content's hash, so a host may keep it for ever; index.html lists
them inside the page; the service worker stores exactly this build under a
cache named by it. Same input, same bytes: no time stamps, no random names.

Usage: site.py STAGE WEB SND SITE
  STAGE  the WebAssembly build's folder (wingmere2.js, .wasm, the page)
  WEB    the generator's web outputs (pictures.webp, pictures.json,
         Music.ogg, icons)
  SND    the game's sounds (the effects are sent as they are)
  SITE   the folder to write (emptied first)
"""
import hashlib
import json
import pathlib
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
SCRIPTS = ['layout.js', 'files.js', 'start.js']
# The page's ES modules, each after every module it imports: a module's
# imports name the others by their hashed names, so its own hash covers them.
MODULES = ['mode.js', 'input_kinds.js', 'drawing.js', 'sound.js', 'clock.js',
           'input.js', 'box.js', 'page_test.js', 'page.js']
ICONS = ['favicon.png', 'icon-192.png', 'icon-512.png',
         'icon-maskable-512.png']


def sent(code):
    """A script of the page as sent: without its whole-line comments, which
    are for its readers (a fifth of the page's bytes after gzip)."""
    return ''.join(line for line in code.splitlines(keepends=True)
                   if not line.lstrip().startswith('//'))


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
    for name in SCRIPTS + MODULES:
        code = sent((stage / name).read_text())
        for plain, hashed in names.items():
            code = code.replace(f"'./{plain}'", f"'./{hashed}'")
        put(stage / name, data=code.encode())
    for name in ICONS:
        put(web / name)
    pictures = put(web / 'pictures.webp')
    pictures['cells'] = json.loads((web / 'pictures.json').read_text())
    sounds = {}
    for path, src in SOUNDS.items():
        folder, _, name = src.partition('/')
        sounds[path] = put({'SND': snd, 'WEB': web}[folder] / name,
                           path.replace('/', '-'))
    files = {'code': {'script': names['wingmere2.js'],
                      'wasm': names['wingmere2.wasm']},
             'pictures': pictures, 'sounds': sounds}

    manifest = json.loads((stage / 'manifest.webmanifest').read_text())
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

    page = (stage / 'index.html').read_text()
    for name, hashed in names.items():
        page = page.replace(f'"{name}"', f'"{hashed}"')
    page = page.replace(
        '<script id="files" type="application/json">{}</script>',
        '<script id="files" type="application/json">' +
        json.dumps(files, separators=(',', ':')) + '</script>')
    (site / 'index.html').write_text(page)


if __name__ == '__main__':
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
