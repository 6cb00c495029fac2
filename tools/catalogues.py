#!/usr/bin/env python3
"""The game's languages: gettext catalogues in po/, one a language, whose
source texts are the game's own German ones.

Usage: catalogues.py pot TOP
         writes TOP/po/wingmere2.pot from the code, the menu entry, the
         metadata and the page's texts (xgettext; no date in it, so it is
         the same bytes for the same texts)
       catalogues.py compile TOP OUTDIR
         writes OUTDIR/catalogue.cpp (the game's texts in every language,
         compiled into the desktop's game), OUTDIR/catalogue_web.cpp (the
         same table without the translations, which the page brings when a
         language is chosen), OUTDIR/page_texts.json (every language's
         texts for the page: its own, and the game's aligned to the table)
         and OUTDIR/po/ (po/LINGUAS and every catalogue it names, those the
         build makes from another too, for msgfmt and the tests)
       catalogues.py check TOP
         fails on a template that is not what the code says now, and on a
         catalogue that msgfmt refuses, that leaves a text untranslated or
         fuzzy, that lacks a text of the template or has one it does not,
         whose code is no real language (ISO 639-1, with a region of ISO
         3166-1 or a script of ISO 15924: pt_BR, sr@latin), that breaks its
         language's typography, or in which i18nspector or
         translate-toolkit's pofilter find a fault

Adding a language: po/CODE.po made from po/wingmere2.pot, its header
filled as the others', every text translated, CODE added to po/LINGUAS;
docs/DEVELOPING.md says how, and what the check asks of it.
"""
import functools
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

DOMAIN = 'wingmere2'
# The terminal's texts (--help, a wrong option), which only the desktop's
# command line shows: the page's files of the languages leave them out.
TERMINAL = 'src/game/command_line.cpp'
# Where the game's texts are written, as xgettext reads them.
CODE = ['src/game/texts.cpp', TERMINAL, 'src/game/language.cpp']
DESKTOP = 'data/de.wingmere.Wingmere2.desktop.in'
METAINFO = 'data/de.wingmere.Wingmere2.metainfo.xml.in'
PAGE_TEXTS = 'src/platform/web/texts.json'
# The German text each language gives its own name for.
OWN_NAME = 'Deutsch'
OWN_NAME_CONTEXT = 'the name of this language, in this language'
METAINFO_ITS = '/usr/share/gettext/its/metainfo.its'
ISO_CODES = pathlib.Path('/usr/share/iso-codes/json')
# A catalogue's code: a language, then a region or a script ("pt_BR",
# "sr@latin"), as gettext and po/LINGUAS write them.
CODE_PARTS = re.compile(r'([a-z]{2})(?:_([A-Z]{2}))?(?:@([a-z]+))?')
# Languages the build makes from another's catalogue rather than a
# translator writes: Serbian in Latin letters is the Cyrillic catalogue,
# each text transliterated by gettext's own recode-sr-latin (Љ is Lj).
MADE = {'sr@latin': ('sr', 'recode-sr-latin')}
# Where translators report a text that is wrong, in every header. Its domain
# is a placeholder until the project has one of its own, and i18nspector
# rightly calls an address there invalid: that, and only that, is let pass.
ADDRESS = 'spiel@wingmere.example'
PLACEHOLDER_TAGS = ('invalid-report-msgid-bugs-to', 'invalid-last-translator',
                    'invalid-language-team')
# The template's date stays fixed, so the same texts give the same bytes
# and the release the same package.
POT_DATE = '2026-12-18 00:00+0000'
# Each language's own typography: what its translations never hold, and
# the rule that says so. No language writes the typewriter's " as its
# quotation mark; French sets a no-break space before ! ? : ; and inside
# « », the narrow one (U+202F) or, before a colon, the full one (U+00A0):
# an ordinary space there lets a line break before the mark. Greek asks
# with ';' (U+037E is the same letter, and NFC makes it ';').
TYPOGRAPHY = {
    None: [('"', 'quotation marks as the language writes them, not "')],
    'fr': [(r' [!?:;»]|« ', 'a no-break space (U+202F, U+00A0) before '
            '! ? : ; » and after «, not an ordinary one')],
    'el': [(r'\?', "Greek's question mark ';', not '?'")],
}
# translate-toolkit's checks that fit catalogues whose German source holds
# a German and an English line where a translation holds one, each silent
# on today's catalogues: a lost or renamed {n}, a translated --lang, lost
# end punctuation, stray spaces, tabs or escapes, a doubled word, a changed
# URL or tag, a wrong count of plural forms. With --language a language's
# own checks run as well (Romanian: ş ţ refused for ș ț).
POFILTER_CHECKS = ['pythonbraceformat', 'endpunc', 'options', 'escapes',
                   'tabs', 'startwhitespace', 'endwhitespace', 'doublewords',
                   'purepunc', 'nplurals', 'xmltags', 'urls', 'blank',
                   'untranslated']
# Left out, as the two-language source trips them on every catalogue:
#   newlines, sentencecount: a German and an English line against one;
#   filepaths: the " / " between the German and the English;
#   brackets, numbers: --help's "(...)", "[OPTION]" and "F11" stand twice;
#   doublespacing: --help's "Usage:  wingmere2", aligned under "Aufruf:";
#   simplecaps, startcaps, acronyms: German capitals its nouns, and DATEI,
#     SPRACHE and OK are meant to be translated;
#   startpunc, puncspacing: Spanish's ¡ ¿, French's space before ! ? : ;
#   short, long: " und " is " y " in Spanish.


def unquote(s):
    """A PO string's contents: its C escapes undone."""
    escapes = {'n': '\n', 't': '\t', '"': '"', '\\': '\\'}
    return re.sub(r'\\(.)', lambda m: escapes.get(m[1], m[1]), s)


def parse_po(path):
    """The entries of a PO file, each a dict: ctxt, id, str, flags, refs
    (and plural, with str holding every form).
    The header (empty id) and obsolete entries (#~) are left out."""
    entries, cur, field = [], None, None

    def close():
        if cur and cur.get('id'):
            entries.append(cur)
    for line in pathlib.Path(path).read_text(encoding='utf-8').splitlines():
        line = line.strip()
        if not line or line.startswith('#~'):
            continue
        if line.startswith('#') or (line.startswith(('msgctxt', 'msgid '))
                                    and field in ('str', None)):
            if field == 'str':
                close()
                cur, field = None, None
            cur = cur or {'ctxt': None, 'id': '', 'str': '', 'flags': set(),
                          'refs': []}
        if line.startswith('#,'):
            cur['flags'] |= {f.strip() for f in line[2:].split(',')}
        elif line.startswith('#:'):
            cur['refs'] += line[2:].split()
        elif line.startswith('#'):
            continue
        else:
            m = re.match(
                r'(msgctxt|msgid|msgid_plural|msgstr)?(?:\[(\d+)\])?\s*"(.*)"$',
                line)
            if not m:
                sys.exit(f'{path}: cannot read the line {line!r}')
            if m[1]:
                field = {'msgctxt': 'ctxt', 'msgid': 'id', 'msgstr': 'str',
                         'msgid_plural': 'plural'}[m[1]]
                # Plural forms follow each other in one string, each
                # after a NUL.
                cur[field] = '\0' if m[2] not in (None, '0') else ''
            cur[field] += unquote(m[3])
    if field == 'str':
        close()
    return entries


def languages(top):
    """The codes of po/LINGUAS, in its order."""
    text = (top / 'po/LINGUAS').read_text(encoding='utf-8')
    return [w for line in text.splitlines()
            for w in line.split('#')[0].split()]


def run(*cmd, cwd=None):
    # gettext's tools read and write UTF-8 only in a UTF-8 locale, and
    # C.UTF-8 is the one every Debian system has.
    env = dict(os.environ, LC_ALL='C.UTF-8')
    subprocess.run(cmd, check=True, cwd=cwd, env=env)


def po_string(text):
    """`text` as a PO string, one line of the file per line of the text."""
    def quoted(s):
        return '"' + s.replace('\\', '\\\\').replace('"', '\\"').replace(
            '\n', '\\n').replace('\t', '\\t') + '"'
    parts = text.splitlines(keepends=True)
    if len(parts) < 2:
        return quoted(text)
    return '""\n' + '\n'.join(quoted(p) for p in parts)


def page_pot(top):
    """The page's own texts (texts.json: a name, a German text) as PO
    entries, each with its name as the reference."""
    texts = json.loads((top / PAGE_TEXTS).read_text(encoding='utf-8'))
    out = ['msgid ""', 'msgstr ""',
           '"Content-Type: text/plain; charset=UTF-8\\n"', '']
    for name, german in texts.items():
        out += [f'#: {PAGE_TEXTS}:{name}', f'msgid {po_string(german)}',
                'msgstr ""', '']
    return '\n'.join(out)


HEADER = '''# The texts of Wingmere-2, in the game's own German, for translation.
# Made by tools/catalogues.py pot; copy it to po/CODE.po to start a language.
# This file is distributed under the same licence as Wingmere-2 (MIT).
#
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: wingmere2\\n"
"Report-Msgid-Bugs-To: {ADDRESS}\\n"
"POT-Creation-Date: {POT_DATE}\\n"
"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"
"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"
"Language-Team: LANGUAGE <LL@li.org>\\n"
"Language: \\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
'''


def make_pot(top):
    """The template, from the code, the menu entry, the metadata and the
    page's texts, in that order."""
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        parts = [tmp / f'{n}.pot' for n in ('code', 'desktop', 'metainfo')]
        common = ['xgettext', '--from-code=UTF-8', '--add-comments=TRANSLATORS:',
                  '--add-location=file',
                  '--no-wrap', '-o']
        run(*common, parts[0], '--keyword=N_', '--keyword=C_:1c,2',
            '--language=C++', *CODE, cwd=top)
        run(*common, parts[1], '--language=Desktop', '--keyword=',
            '--keyword=Comment', '--keyword=GenericName',
            '--keyword=Keywords', DESKTOP, cwd=top)
        run(*common, parts[2], f'--its={METAINFO_ITS}', METAINFO, cwd=top)
        parts.append(tmp / 'page.pot')
        parts[3].write_text(page_pot(top), encoding='utf-8')
        for part in parts[:3]:  # xgettext leaves the charset to be filled
            part.write_text(part.read_text(encoding='utf-8').replace(
                'charset=CHARSET', 'charset=UTF-8'), encoding='utf-8')
        run('msgcat', '--use-first', '--no-wrap', '-o', tmp / 'all.pot',
            *parts)
        body = (tmp / 'all.pot').read_text(encoding='utf-8')
    # xgettext's header names today's date and its version: ours has a
    # fixed date and no version.
    header = HEADER.replace('{ADDRESS}', ADDRESS).replace('{POT_DATE}',
                                                          POT_DATE)
    return header + '\n' + body.split('\n\n', 1)[1]


def complete_errors(path, template_ids):
    """What makes the catalogue at `path` not a whole one: untranslated or
    fuzzy texts, texts the template lacks or has beyond it."""
    if not path.exists():
        made = MADE.get(path.stem)
        return [f'po/{path.name}: missing' +
                (f' (made from po/{made[0]}.po)' if made else '')]
    errors = []
    ids = set()
    for e in parse_po(path):
        key = (e['ctxt'], e['id'])
        ids.add(key)
        where = f'{path.name}: {e["id"][:50]!r}'
        if 'fuzzy' in e['flags']:
            errors.append(f'{where} is fuzzy')
        elif not e['str']:
            errors.append(f'{where} is untranslated')
    errors += [f'{path.name}: lacks {k[1][:50]!r}' for k in template_ids - ids]
    errors += [f'{path.name}: has {k[1][:50]!r}, which the template lacks'
               for k in ids - template_ids]
    return errors


@functools.cache
def iso(standard, key):
    """The codes (or names) of one of iso-codes' standards."""
    data = json.loads((ISO_CODES / f'iso_{standard}.json').read_text(
        encoding='utf-8'))
    return [e[key] for e in data[standard] if key in e]


def real_code(code):
    """Whether `code` names a real language: ISO 639-1's, alone or with a
    region (ISO 3166-1) or a script (ISO 15924's name, as gettext writes
    it: "latin")."""
    m = CODE_PARTS.fullmatch(code)
    return bool(m) and m[1] in iso('639-2', 'alpha_2') and (
        not m[2] or m[2] in iso('3166-1', 'alpha_2')) and (
        not m[3] or m[3] in [n.lower() for n in iso('15924', 'name')])


def catalogue_text(top, code):
    """po/CODE.po's text, or that of the catalogue the build makes for
    `code` from another; None while there is none."""
    path = top / 'po' / f'{code}.po'
    if path.exists():
        return path.read_text(encoding='utf-8')
    source, tool = MADE.get(code, (None, None))
    if not source or not (top / 'po' / f'{source}.po').exists():
        return None
    r = subprocess.run(['msgfilter', '--no-wrap', '-i',
                        top / 'po' / f'{source}.po', '-o', '-', tool],
                       check=True, capture_output=True, text=True,
                       env=dict(os.environ, LC_ALL='C.UTF-8'))
    return (f'# Made by the build from po/{source}.po with {tool}: '
            f'mend that one.\n' + r.stdout.replace(
                f'"Language: {source}\\n"', f'"Language: {code}\\n"'))


def gather(top, podir):
    """po/LINGUAS and each catalogue it names, the made ones too, in
    `podir`: one folder of every language, as msgfmt reads one."""
    podir.mkdir(parents=True, exist_ok=True)
    write_if_changed(podir / 'LINGUAS',
                     (top / 'po/LINGUAS').read_text(encoding='utf-8'))
    kept = set()
    for code in languages(top):
        text = catalogue_text(top, code)
        if text is not None:
            write_if_changed(podir / f'{code}.po', text)
            kept.add(f'{code}.po')
    for old in podir.glob('*.po'):  # a language since left out
        if old.name not in kept:
            old.unlink()


def check(top):
    pot = top / 'po' / f'{DOMAIN}.pot'
    template = {(e['ctxt'], e['id']) for e in parse_po(pot)}
    errors = []
    if pot.read_text(encoding='utf-8') != make_pot(top):
        errors.append(f'{pot} is not what the code says now: run '
                      f'"python3 tools/catalogues.py pot ." and translate '
                      f'what changed')
    with tempfile.TemporaryDirectory() as tmp:
        podir = pathlib.Path(tmp)
        gather(top, podir)
        for code in languages(top):
            # A translator's own file is named as it is; a made one by
            # where the build makes it.
            path = top / 'po' / f'{code}.po'
            errors += catalogue_errors(path if path.exists() else
                                       podir / path.name, code, template)
    if shutil.which('i18nspector'):
        errors += i18nspector_errors(pot, None)
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


def catalogue_errors(path, code, template):
    """What is wrong with the catalogue of `code` at `path`."""
    errors = []
    if not real_code(code):
        errors.append(f'po/LINGUAS: {code!r} is no ISO 639-1 language, '
                      f'with an ISO 3166-1 region or an ISO 15924 script')
    if path.exists():
        r = subprocess.run(['msgfmt', '--check', '-o', '/dev/null', path],
                           capture_output=True, text=True)
        if r.returncode:
            errors.append(r.stderr.strip())
        errors += typography_errors(path, code)
    errors += complete_errors(path, template)
    errors += outside_errors(path, code)
    return errors


def i18nspector_errors(path, code):
    """What i18nspector finds in a catalogue of the language `code` (or
    the template, code None): every tag but the placeholder address's."""
    lang = ['-l', code] if code else []
    r = subprocess.run(['i18nspector', *lang, str(path)], capture_output=True,
                       text=True, env=dict(os.environ, LC_ALL='C.UTF-8'))
    found = [line for line in (r.stdout + r.stderr).splitlines()
             if line.strip() and not (line.split()[2:3] and
                                      line.split()[2] in PLACEHOLDER_TAGS
                                      and ADDRESS in line)]
    if r.returncode and not found:
        found = [f'{path.name}: i18nspector failed ({r.returncode})']
    return [f'i18nspector: {line}' for line in found]


def pofilter_errors(path, code):
    """What translate-toolkit's chosen checks find in a catalogue, one
    line a text: the check, its finding and the text's start."""
    with tempfile.TemporaryDirectory() as tmp:
        # pofilter's French expects the full no-break space (U+00A0) before
        # ! ? : ; and calls the narrow one (U+202F) a lost mark: it is given
        # the one for the other.
        read = pathlib.Path(tmp) / path.name
        read.write_text(path.read_text(encoding='utf-8').replace(
            '\u202f', '\u00a0'), encoding='utf-8')
        out = pathlib.Path(tmp) / 'failed.po'
        checks = [a for c in POFILTER_CHECKS for a in ('-t', c)]
        r = subprocess.run(['pofilter', '--progress=none', f'--language={code}',
                            *checks, str(read), str(out)],
                           capture_output=True, text=True)
        if r.returncode:
            return [f'{path.name}: pofilter failed: {r.stderr.strip()}']
        if not out.exists():  # pofilter writes nothing when all pass
            return []
        text = out.read_text(encoding='utf-8')
    errors = []
    for block in text.split('\n\n'):
        found = [f for f in re.findall(r'^# \(pofilter\) (.*)$', block, re.M)
                 if not (f.startswith('endpunc') and keyword_list(block))]
        first = re.search(r'^msgid "(.*)"$\n(?:"(.*)")?', block, re.M)
        what = (first[1] or first[2] or '') if first else ''
        errors += [f'{path.name}: pofilter {f} in {what[:50]!r}'
                   for f in found]
    return errors


def keyword_list(block):
    """Whether a PO entry is a list ending in its separator ';' in the
    source and the translation alike (the menu entry's keywords):
    pofilter's Greek reads the source's ';' as a semicolon, which Greek
    writes '·', and so refuses the translation's ';'."""
    def field(name):
        m = re.search(rf'^{name} "(.*)"$((?:\n".*")*)', block, re.M)
        if not m:
            return ''
        return unquote(m[1] + ''.join(re.findall(r'"(.*)"', m[2])))
    return field('msgid').endswith(';') and field('msgstr').endswith(';')


def typography_errors(path, code):
    """Where po/CODE.po breaks its language's typography."""
    rules = TYPOGRAPHY[None] + TYPOGRAPHY.get(code, [])
    return [f'{path.name}: {e["id"][:50]!r}: {rule}'
            for e in parse_po(path) for pattern, rule in rules
            if re.search(pattern, e['str'])]


def outside_errors(path, code):
    """What the ecosystem's own checkers of PO files find in po/CODE.po."""
    if not path.exists():
        return []
    missing = [t for t in ('i18nspector', 'pofilter') if not shutil.which(t)]
    if missing:
        return [f'{" and ".join(missing)} missing: bash scripts/deps.sh --test']
    return i18nspector_errors(path, code) + pofilter_errors(path, code)


def c_string(text):
    """`text` as a C++ string literal (UTF-8 kept as it is)."""
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace(
        '\n', '\\n').replace('\t', '\\t') + '"'


def translations(podir, code):
    """podir/CODE.po as a dict from (context, German) to its translation; the
    untranslated and fuzzy texts left out, so they show in German (and
    the check fails on them), as do all of a catalogue not yet written."""
    path = podir / f'{code}.po'
    if not path.exists():
        return {}
    return {(e['ctxt'], e['id']): e['str'] for e in parse_po(path) if e['str'] and 'fuzzy' not in e['flags']}


def in_code(entry):
    return any(r.startswith('src/game/') for r in entry['refs'])


def table_cpp(keys, rows, includes=(), texts=(), after=()):
    """The C++ source of a table of the game's texts: `includes` (lines
    before the game's header), the German `keys`, the languages' `rows`
    (table_row's), the lines `texts` the rows point into, and `after`,
    outside the table's namespace."""
    out = ['// Written by tools/catalogues.py from po/*.po; do not edit.',
           *includes, '#include "game/language.h"', '', 'namespace {', '',
           'const char* const Keys[] = {']
    out += [f'    {c_string(k)},' for k in keys] + ['};', *texts]
    out += ['', 'const Catalogue List[] = {'] + rows + ['};', '',
            '}  // namespace', '',
            'const std::span<const char* const> CatalogueKeys = Keys;',
            'const std::span<const Catalogue> Catalogues = List;', '', *after]
    return '\n'.join(out)


def table_row(code, name, texts):
    """A language's row of the table: its code, own name and texts."""
    return f'    {{"{code}", {c_string(name)}, {texts}}},'


def catalogue_cpp(keys, langs):
    """The C++ source of the game's table: `keys` in strcmp order, and for
    each language (code, own name, its dict) its texts aligned to them."""
    texts, rows = [], []
    for i, (code, name, known) in enumerate(langs):
        if known is None:
            rows.append(table_row(code, name, 'nullptr'))
            continue
        texts += ['', f'const char* const Texts{i}[] = {{']
        texts += [f'    {c_string(known[(None, k)]) if (None, k) in known else "nullptr"},'
                  for k in keys] + ['};']
        rows.append(table_row(code, name, f'Texts{i}'))
    return table_cpp(keys, rows, texts=texts)


def catalogue_web_cpp(keys, langs):
    """The C++ source of the page's game table: the same keys and
    languages as catalogue_cpp's, each language's texts empty slots that
    the web platform fills when the page brings them (CatalogueSlots)."""
    slots = [f'const char* Slots[{max(len(langs) - 1, 1)}][std::size(Keys)] = {{}};']
    rows = [table_row(code, name,
                      'nullptr' if known is None else f'Slots[{i - 1}]')
            for i, (code, name, known) in enumerate(langs)]
    return table_cpp(
        keys, rows,
        includes=['#include <iterator>', '',
                  '#include "platform/web/web_catalogue.h"'],
        texts=[''] + slots,
        after=['std::span<const char*> CatalogueSlots(std::string_view code) {',
               '  for (std::size_t i = 1; i < std::size(List); ++i)',
               '    if (code == List[i].code) return Slots[i - 1];',
               '  return {};', '}', ''])


def compile_all(top, outdir):
    """Writes catalogue.cpp, catalogue_web.cpp, page_texts.json and po/
    into `outdir`."""
    template = parse_po(top / 'po' / f'{DOMAIN}.pot')
    keys = sorted({e['id'] for e in template if in_code(e) and not e['ctxt']},
                  key=lambda t: t.encode())
    own = (OWN_NAME_CONTEXT, OWN_NAME)
    langs = [('de', OWN_NAME, None)]
    podir = outdir / 'po'
    gather(top, podir)
    for code in languages(top):
        texts = translations(podir, code)
        langs.append((code, texts.get(own, code), texts))
    page = json.loads((top / PAGE_TEXTS).read_text(encoding='utf-8'))
    # The page's game never shows the terminal's texts: its table and each
    # language's texts, in the order of that table's keys (null where there
    # is no translation), leave them out. German has none at all.
    terminal = {e['id'] for e in template
                if e['refs'] and all(r.startswith(TERMINAL) for r in e['refs'])}
    page_keys = [k for k in keys if k not in terminal]
    page_texts = {
        'languages': [{'code': c, 'name': n} for c, n, _ in langs],
        'texts': {c: {name: (t or {}).get((None, german), german)
                      for name, german in page.items()}
                  for c, _, t in langs},
        'game': {c: [t.get((None, k)) for k in page_keys]
                 for c, _, t in langs if t is not None}}
    outdir.mkdir(parents=True, exist_ok=True)
    write_if_changed(outdir / 'catalogue.cpp', catalogue_cpp(keys, langs))
    write_if_changed(outdir / 'catalogue_web.cpp',
                     catalogue_web_cpp(page_keys, langs))
    write_if_changed(outdir / 'page_texts.json', json.dumps(
        page_texts, ensure_ascii=False, indent=1, sort_keys=False) + '\n')


def write_if_changed(path, text):
    """Leaves a file that already says `text` untouched, so nothing that
    depends on it is built again."""
    if not path.exists() or path.read_text(encoding='utf-8') != text:
        path.write_text(text, encoding='utf-8')


def main(argv):
    if len(argv) < 3 or argv[1] not in ('pot', 'compile', 'check'):
        sys.exit(__doc__)
    top = pathlib.Path(argv[2]).resolve()
    if argv[1] == 'pot':
        write_if_changed(top / 'po' / f'{DOMAIN}.pot', make_pot(top))
        return 0
    if argv[1] == 'compile':
        compile_all(top, pathlib.Path(argv[3]))
        return 0
    return check(top)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
