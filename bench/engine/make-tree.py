#!/usr/bin/env python3
"""Writes COUNT small text files (300 to 1500 bytes of HTML-like text) into
FOLDER, all in that one folder. The content is the same on every run.

usage: make-tree.py FOLDER COUNT
"""
import os
import random
import sys

WORDS = ("book page chapter reader index table contents figure note line "
         "quill paper author title section image link search mark print").split()


def page(rng, number):
    target = rng.randint(300, 1500)
    parts = [f"<html><head><title>Page {number}</title></head><body>\n"]
    size = len(parts[0])
    while size < target:
        sentence = " ".join(rng.choice(WORDS) for _ in range(rng.randint(5, 14)))
        line = f"<p>{sentence.capitalize()} {rng.randint(0, 99999)}.</p>\n"
        parts.append(line)
        size += len(line)
    parts.append("</body></html>\n")
    return "".join(parts)


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240611)
    for number in range(count):
        with open(os.path.join(folder, f"page{number:06d}.htm"), "w") as f:
            f.write(page(rng, number))


if __name__ == "__main__":
    main()
