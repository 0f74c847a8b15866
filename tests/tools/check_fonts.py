#!/usr/bin/env fontforge
"""Rebuilds the shipped fonts into a scratch folder and compares them with what ships: the
same letter listing, and in every font the same characters with the same outlines' boxes
and advances (byte equality would tie the check to one fontforge release)."""
import subprocess
import sys
import tempfile

import fontforge

shipped, tool = sys.argv[1], sys.argv[2]
fonts = ["Vespra S.ttf", "Vespra F.ttf", "Vespra.ttf", "Strltsan.ttf", "Consola.ttf", "Vespra Lunes.ttf"]


def summary(path):
    f = fontforge.open(path)
    out = {}
    for g in f.glyphs():
        if g.unicode >= 0:
            out[g.unicode] = (g.width, tuple(round(v) for v in g.boundingBox()))
    return f.familyname, out


with tempfile.TemporaryDirectory() as out:
    subprocess.run(["fontforge", "-quiet", "-script", tool, out], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = 0
    if open(out + "/fonts-letters.txt", encoding="utf-8").read() != \
            open(shipped + "/fonts-letters.txt", encoding="utf-8").read():
        print("fonts-letters.txt: the letter tables differ")
        failures += 1
    for name in fonts:
        new, old = summary(out + "/" + name), summary(shipped + "/" + name)
        if new[0] != old[0]:
            print("%s: family %r, shipped %r" % (name, new[0], old[0]))
            failures += 1
        diff = [cp for cp in set(new[1]) | set(old[1]) if new[1].get(cp) != old[1].get(cp)]
        if diff:
            print("%s: %d characters differ, first U+%04X" % (name, len(diff), min(diff)))
            failures += 1
        else:
            print("%s: %d characters match" % (name, len(old[1])))
    sys.exit(1 if failures else 0)
