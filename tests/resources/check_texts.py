#!/usr/bin/env python3
"""Checks the shipped interpretation texts (*.int).

Layout, for every .int file: Windows-1252, CR LF, every entry closed by "*end", no key-like
line (one beginning with "_") outside entries, no empty entry, no two entries with one body.
Coverage, for the files whose key schemes are listed below (spelled from the readers' key
layouts, not from their code): every key is found by the exact whole-line lookup the readers
use, with a non-empty body, the file holds that many entries, and each body has the number of
sentences its readers are written for and 40 to 120 words (or the word range its scheme gives).

Usage: check_texts.py RESOURCES"""
import glob
import os
import re
import sys

resources = sys.argv[1]
failures = []

# Points of the cosmogram's midpoint reader, by number 1 to 13.
MIDPOINT_CODES = ["SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "ASC", "MC.", "NN."]


def midpoint_keys():
    """Every pair of points, lower number first, except the Node before the Ascendant and MC."""
    keys = []
    for a in range(1, 14):
        for b in range(a + 1, 14):
            p, q = (13, a) if b == 13 and a > 10 else (a, b)
            keys.append("_%s %s" % (MIDPOINT_CODES[p - 1], MIDPOINT_CODES[q - 1]))
    return keys


# file: (every key, sentences of the body after the title line, fewest and most[, words, fewest
# and most, when the file's entries are not of the usual 40 to 120])
SCHEMES = {
    "DessinsPlan.int": (["_FIG %03d" % i for i in range(33) if i != 20], (4, 8)),
    "MPBase.int": (midpoint_keys(), (3, 6)),
    "Croix_Incarnation.int": (["_Card-Card", "_Card-Fixe", "_Card-Mut", "_Fixe-Fixe", "_Fixe-Mut",
                               "_Mut-Mut"], (2, 5)),
    "PorteInHouse.int": (["_PIN M%02d" % h for h in range(1, 13)], (2, 5)),
    "PorteInSign.int": (["_PIN 0%02d" % s for s in range(1, 13)], (2, 5)),
    "Transits_NN_in_Houses.int": (["_013 M%02d" % h for h in range(1, 13)], (2, 5)),
    "LuneNoireTransit.int": (["_LN%02d" % h for h in range(1, 13)], (2, 5)),
    "Phases_Lune.int": (["_PHASE %03d" % p for p in range(1, 9)], (2, 5)),
    # Every body that can move backwards: Mercury to Pluto and the Node.
    "Retrogradations.int": (["_%s RET" % c for c in ["MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP",
                                                     "PLU", "N.N"]], (2, 5)),
}

# The key schemes of the other files stand beside this script, one module per group of files
# ("cles_*.py", each defining SCHEMES in the layout above), so that each group lands on its own.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
for module in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "cles_*.py"))):
    extra = __import__(os.path.splitext(os.path.basename(module))[0])
    for name, scheme in extra.SCHEMES.items():
        if name in SCHEMES:
            failures.append("%s: two key schemes" % name)
        SCHEMES[name] = scheme


def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    name = os.path.basename(path)
    try:
        text = raw.decode("cp1252")
    except UnicodeDecodeError:
        failures.append("%s: not Windows-1252" % name)
        text = raw.decode("latin-1")
    bare = text.replace("\r\n", "")
    if not text.endswith("\r\n") or "\r" in bare or "\n" in bare:
        failures.append("%s: a line does not end with CR LF" % name)
    return text.split("\r\n")[:-1]


def entries(name, lines):
    """(key, body lines) for every entry, checking what stands between entries."""
    found, key, body = [], None, []
    for number, line in enumerate(lines, 1):
        if key is None:
            if line.startswith("_"):
                key, body = line, []
            elif line.strip():
                failures.append("%s line %d: text outside an entry" % (name, number))
        elif line == "*end":
            found.append((key, body))
            key = None
        else:
            body.append(line)
    if key is not None:
        failures.append("%s: the entry %r has no *end" % (name, key))
    return found


def lookup(lines, key):
    """The first entry's body as the readers find it: whole lines compared exactly."""
    for i, line in enumerate(lines):
        if line == key:
            body = []
            for following in lines[i + 1:]:
                if following == "*end":
                    return body
                body.append(following)
            return body
    return None


def sentences(text):
    return len(re.findall(r"[.!?…](?:\s|$)", text))


for path in sorted(glob.glob(os.path.join(resources, "*.int"))):
    name = os.path.basename(path)
    lines = read(path)
    found = entries(name, lines)
    bodies = {}
    for key, body in found:
        if not any(l.strip() for l in body):
            failures.append("%s: the entry %r is empty" % (name, key))
        joined = "\n".join(body)
        if joined in bodies:
            failures.append("%s: %r and %r have one body" % (name, bodies[joined], key))
        bodies[joined] = key
    if name not in SCHEMES:
        continue
    keys, (fewest, most) = SCHEMES[name][:2]
    fewest_words, most_words = SCHEMES[name][2] if len(SCHEMES[name]) > 2 else (40, 120)
    if len(found) != len(keys):
        failures.append("%s: %d entries, not %d" % (name, len(found), len(keys)))
    for key in keys:
        body = lookup(lines, key)
        if not body or not body[0].strip():
            failures.append("%s: no entry found for %r" % (name, key))
            continue
        count = sentences(" ".join(body[1:]))
        if not fewest <= count <= most:
            failures.append("%s %r: %d sentences, not %d to %d" % (name, key, count, fewest, most))
        words = len(" ".join(body[1:]).split())
        if not fewest_words <= words <= most_words:
            failures.append("%s %r: %d words, not %d to %d" % (name, key, words, fewest_words, most_words))
for name in SCHEMES:
    if not os.path.exists(os.path.join(resources, name)):
        failures.append("%s is not shipped" % name)

for message in failures:
    print(message)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
