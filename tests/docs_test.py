#!/usr/bin/env python3
"""Checks that the prose stays true to the tree: the species count as the
texts for players spell it out (README, manual page, metainfo), and as
the guides and the code's comments write or number it, is the count in
src/layout.h; the developer's guide names only files that exist,
and every file of src/platform. Usage: docs_test.py SOURCE_DIR"""
import os
import pathlib
import re
import sys

EN = ('zero one two three four five six seven eight nine ten eleven twelve '
      'thirteen fourteen fifteen sixteen seventeen eighteen nineteen '
      'twenty').split()
DE = ('null eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf '
      'dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn neunzehn '
      'zwanzig').split()
# Where a text names the species count: "thirteen European species", "all
# thirteen species", "dreizehn europäischen Arten".
SAID = [r'\b(\w+)\s+European\b', r'\ball\s+(\w+)\s+species\b',
        r'\b(\w+)\s+europäischen\b']
# A count before "species" or "Arten" elsewhere may also be the targets' ("the
# ten species you must collect"); "one species" is no count.
LOOSE = [r'\b(\w+)\s+species\b', r'\b(\w+)\s+Arten\b']
# Where a text numbers the species: "species 0 to 12", "numbered 0 to 12",
# "species 0..12"; the last is the count less one.
NUMBERED = r'\b(?:species|numbered)\s+0\s*(?:to|\.\.)\s*(\d+)\b'
TEXTS = ['README.md', 'data/wingmere2.6.in',
         'data/de.wingmere.Wingmere2.metainfo.xml.in']
# Besides those, the guides and every comment of the code and the tests.
PROSE = ['docs', 'src', 'tools', 'tests', 'bench', 'scripts']
PROSE_TYPES = {'.md', '.h', '.cpp', '.c', '.py', '.sh', '.js', '.mjs',
               '.html', '.cmake', '.txt'}
ITSELF = 'tests/docs_test.py'


def layout_int(top, name):
    m = re.search(rf'inline constexpr int {name} = (\d+);',
                  (top / 'src/layout.h').read_text())
    return int(m[1])


def number(word):
    """The count a word or a numeral names; None for any other word."""
    word = word.lower()
    if word.isdigit():
        return int(word)
    for words in (EN, DE):
        if word in words:
            return words.index(word)
    return None


def counts(text):
    """Each species count the text names, as (line, count, the counts it
    may be: 'species' or 'either' (the species' or the targets'))."""
    found = []

    def add(m, value, may):
        if value is not None:
            found.append((text.count('\n', 0, m.start()) + 1, value, may))
    strict = set()
    for p in SAID:
        for m in re.finditer(p, text):
            strict.add(m.start(1))
            add(m, number(m[1]), 'species')
    for p in LOOSE:
        for m in re.finditer(p, text):
            if m.start(1) not in strict and number(m[1]) != 1:
                add(m, number(m[1]), 'either')
    for m in re.finditer(NUMBERED, text):
        add(m, int(m[1]) + 1, 'species')
    return found


def prose_files(top):
    yield from TEXTS
    for f in sorted(tree_files(top)):
        if (f.parts[0] in PROSE and f.suffix in PROSE_TYPES and
                f.as_posix() != ITSELF):
            yield f.as_posix()


def species_words(top):
    """Failures: each player's text that names no species count, and each
    count or numbering in the prose that is not the layout's."""
    n = layout_int(top, 'SpeciesCnt')
    allowed = {'species': {n}, 'either': {n, layout_int(top, 'TargetCnt')}}
    failures = []
    for name in prose_files(top):
        found = counts((top / name).read_text())
        if name in TEXTS and not found:
            failures.append(f'{name} names no species count')
        for line, value, may in found:
            if value not in allowed[may]:
                failures.append(f'{name}:{line} counts {value} species; '
                                f'src/layout.h has {n}')
    return failures


GUIDE = 'docs/DEVELOPING.md'
PLATFORM = 'src/platform'
NAME = r'[\w-]+\.(?:h|cpp|js|mjs|json|html|css|py|cmake|txt|webmanifest|md|sh)'


def tree_files(top):
    """Every file of the tree by its path, leaving out git's, builds' and
    Python's compiled modules (a test that imports site.py leaves them)."""
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if not d.startswith(('.', 'build')) and
                   d not in ('node_modules', '__pycache__')]
        for f in files:
            yield (pathlib.Path(folder) / f).relative_to(top)


def guide_paths(top):
    """Failures: each path or file name in `backquotes` of the guide that
    is not in the tree, and each file of src/platform it does not name."""
    names = set(re.findall(r'`([^`\s]+)`', (top / GUIDE).read_text()))
    files = list(tree_files(top))
    basenames = {f.name for f in files}
    failures = []
    for n in sorted(names):
        if '/' in n and re.fullmatch(r'[\w./-]+', n):
            if not (top / n).exists():
                failures.append(f'{GUIDE} names {n}, which does not exist')
        elif re.fullmatch(NAME, n) and n not in basenames:
            failures.append(f'{GUIDE} names {n}, which does not exist')
    for f in files:
        if f.parts[:2] == tuple(PLATFORM.split('/')) and f.name not in names:
            failures.append(f'{GUIDE} does not name {f}')
    return failures


def main(top):
    top = pathlib.Path(top)
    failures = species_words(top) + guide_paths(top)
    for f in failures:
        print(f'FAIL: {f}', file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
