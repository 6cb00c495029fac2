#!/usr/bin/env python3
"""Checks that the game's calls into the page and the page's object agree:
every EM_JS function of the web platform calls a member of `Wingmere`
that page.js's object has (or that the test mode's page_test.js gives
it), and every member is called by one. A misspelt name would otherwise
fail only when the game first makes that call, in a player's browser.

Usage: page_calls.py WEB_DIR   (src/platform/web; writes nothing)
"""
import pathlib
import re
import sys

EM_JS = re.compile(r'\bEM_(?:ASYNC_)?JS\((.*?)\}\);', re.S)


def called(web):
    """Each member of Wingmere an EM_JS function calls, with its file."""
    calls = {}
    for cpp in sorted(web.glob('*.cpp')):
        for body in EM_JS.findall(cpp.read_text()):
            for name in re.findall(r'\bWingmere\.(\w+)', body):
                calls.setdefault(name, cpp.name)
    return calls


def members(web):
    """The members of page.js's object Wingmere, and those the test mode
    sets on it (page.name = ...)."""
    page = (web / 'page.js').read_text()
    body = re.search(r'^const Wingmere = \{\n(.*?)^\};', page, re.M | re.S)
    if not body:
        sys.exit('page_calls.py: page.js has no "const Wingmere = {"')
    names = set(re.findall(r'^  (\w+)\b(?=[:,(])', body[1], re.M))
    test = (web / 'page_test.js').read_text()
    return names | set(re.findall(r'\bpage\.(\w+) =', test))


def problems(web):
    calls, names = called(web), members(web)
    return ([f'{where} calls Wingmere.{n}, which page.js does not have'
             for n, where in sorted(calls.items()) if n not in names] +
            [f'Wingmere.{n} is called by no EM_JS function'
             for n in sorted(names - calls.keys())])


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = problems(pathlib.Path(sys.argv[1]))
    for p in found:
        print(f'page_calls.py: {p}', file=sys.stderr)
    sys.exit(1 if found else 0)
