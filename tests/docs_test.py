#!/usr/bin/env python3
"""Checks that the prose stays true to the tree: the species count as the
texts for players spell it out (README, manual page, metainfo) is the
count in src/layout.h; the developer's guide names only files that exist,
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
TEXTS = ['README.md', 'data/wingmere2.6.in',
         'data/de.wingmere.Wingmere2.metainfo.xml.in']


def layout_int(top, name):
    m = re.search(rf'inline constexpr int {name} = (\d+);',
                  (top / 'src/layout.h').read_text())
    return int(m[1])


def species_words(top):
    """Failures: each text that names no species count or a wrong one."""
    n = layout_int(top, 'SpeciesCnt')
    right = {EN[n], DE[n]} if n < len(EN) else set()
    failures = []
    for name in TEXTS:
        text = (top / name).read_text()
        said = [m[1].lower() for p in SAID for m in re.finditer(p, text)]
        said = [w for w in said if w in EN or w in DE]
        # "(species 0 to 12)": the last species' number.
        said += [EN[int(m[1]) + 1] for m in re.finditer(
            r'species 0\s+to\s+(\d+)', text) if int(m[1]) + 1 < len(EN)]
        if not said:
            failures.append(f'{name} names no species count')
        for w in said:
            if w not in right:
                failures.append(f'{name} says "{w}" species; '
                                f'src/layout.h has {n}')
    return failures


GUIDE = 'docs/DEVELOPING.md'
PLATFORM = 'src/platform'
NAME = r'[\w-]+\.(?:h|cpp|js|mjs|json|html|css|py|cmake|txt|webmanifest|md|sh)'


def tree_files(top):
    """Every file of the tree by its path, leaving out git's and builds'."""
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if not d.startswith(('.', 'build')) and
                   d != 'node_modules']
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
