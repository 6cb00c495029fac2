#!/usr/bin/env python3
"""Checks that the game's pictures and sounds are named in one place,
src/assets.h: no other C or C++ file of the game, the generator or the
benchmarks, nor a script of the page or its build, spells a path into
img/ or snd/, a file name of the list, or the sample rate. Usage: asset_names_test.py SOURCE_DIR"""
import pathlib
import re
import sys

HOME = 'src/assets.h'
FOLDERS = ['src', 'tools', 'bench']
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')
SOURCES = ('.h', '.cpp', '.c', '.js', '.py')
RATE = re.compile(r'\b44100\b|\b44\.1\b')


def listed_names(top):
    """The file names the list spells out whole, and its sample rate."""
    home = (top / HOME).read_text()
    names = set(re.findall(r'"(?:img|snd)/([\w.-]+\.\w+)"', home))
    rate = re.search(r'SampleRate = (\d+);', home)[1]
    return names, rate


def strays(top):
    names, rate = listed_names(top)
    failures = []
    for folder in FOLDERS:
        for path in sorted((top / folder).rglob('*')):
            rel = path.relative_to(top).as_posix()
            # npm's packages (the benchmarks' Lighthouse) are not ours.
            if (path.suffix not in SOURCES or rel == HOME or
                    'node_modules' in path.parts):
                continue
            for no, line in enumerate(path.read_text().splitlines(), 1):
                for lit in LITERAL.findall(line):
                    if re.search(r'\b(?:img|snd)/|\.ogg\b', lit) or any(
                            n in lit for n in names):
                        failures.append(f'{rel}:{no}: {lit} (name it in '
                                        f'{HOME})')
                if rate in line or RATE.search(line):
                    failures.append(f'{rel}:{no}: the sample rate (take it '
                                    f'from {HOME})')
    return failures


def main(top):
    failures = strays(pathlib.Path(top))
    for f in failures:
        print(f'FAIL: {f}', file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
