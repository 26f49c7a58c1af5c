#!/usr/bin/python3
"""Fails on a Chinese text in the sources that does not go through tr(), so
every text of the program reaches its translation, those added later too.

    texts-through-tr.py FOLDER-OR-FILE...

A string literal holding a Chinese character must be the text of tr(),
QT_TR_NOOP() or QT_TRANSLATE_NOOP() / QCoreApplication::translate() (after the
context), alone or as one of adjacent literals. Comments are not texts.
"""

import pathlib
import re
import sys

CHINESE = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")
# Comments, character literals and string literals, in the order they come.
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'|"(?:[^"\\\n]|\\.)*"', re.S)
# What may stand before the first literal of a translated text.
TRANSLATED = re.compile(
    r'(\btr|\bQT_TR_NOOP|\bQT_TR_N_NOOP)\s*\(\s*$'
    r'|(\bQT_TRANSLATE_NOOP|\btranslate)\s*\(\s*"(?:[^"\\\n]|\\.)*"\s*,\s*$')


def untranslated(text):
    """(line, literal) of each Chinese literal outside tr()."""
    found = []
    code_before = []  # the code since the last token, and literals joined
    last_end = 0
    joined_ok = False
    for token in TOKEN.finditer(text):
        between = text[last_end:token.start()]
        last_end = token.end()
        literal = token.group(0)
        if literal.startswith("/"):
            code_before.append(" ")
            continue
        adjacent = between.strip() == "" and joined_ok
        code_before.append(between)
        if literal.startswith("'"):
            joined_ok = False
            continue
        context = "".join(code_before)[-200:]
        ok = adjacent or bool(TRANSLATED.search(context))
        if CHINESE.search(literal) and not ok:
            found.append((text.count("\n", 0, token.start()) + 1, literal))
        joined_ok = ok
        code_before.append(literal)
    return found


def main():
    folders = [pathlib.Path(folder) for folder in sys.argv[1:]]  # or single files
    if not folders:
        print(__doc__)
        return 2
    failures = 0
    for folder in folders:
        for source in [folder] if folder.is_file() else sorted(folder.rglob("*")):
            if source.suffix not in (".cpp", ".h") or "tests" in source.parts:
                continue
            for line, literal in untranslated(source.read_text(encoding="utf-8")):
                print("%s:%d: not through tr(): %s" % (source, line, literal))
                failures += 1
    if failures:
        print("%d Chinese texts do not go through tr()" % failures)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
