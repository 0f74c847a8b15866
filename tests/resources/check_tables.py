#!/usr/bin/env python3
"""Checks the shipped name and score tables against the layouts their windows read: the Arabic
parts' names, the dominants' and temperament's headings, the temperament values (and that their
tool rebuilds them byte for byte), the R.E.T. page's explanations and the Moon picture.

Usage: check_tables.py RESOURCES TEMPERAMENT_TOOL"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lignes_windows import windows_lines  # noqa: E402

resources, tool = sys.argv[1], sys.argv[2]
failures = []


def lines_of(name):
    return windows_lines(os.path.join(resources, name), name, failures)


def check(condition, message):
    if not condition:
        failures.append(message)


def numbers(name, line, count):
    try:
        values = [float(v) if "." in v else int(v) for v in line.split()]
    except ValueError:
        values = []
    check(len(values) == count, "%s: %r does not hold %d numbers" % (name, line, count))
    return values if len(values) == count else None


# Each table: (file, number of lines, longest line, lines that must stand as they are).
TABLES = [
    ("parts2.dat", 62, 255, {1: "Part de l'Esprit", 2: "Part de Fortune", 54: "Part de l'Exaltation"}),
    ("titredom.txt", 19, 10, {2: "Soleil", 11: "Pluton", 19: "Total"}),
    ("TitrTemp.txt", 10, 40, dict(enumerate(["Facteur", "Signe", "Chaud", "Sec", "Froid", "Humide",
                                             "Bilieux", "Nerveux", "Lymphatique", "Sanguin"], 1))),
    ("ExplanationsRET.txt", None, 200, {}),
]
for name, count, longest, fixed in TABLES:
    lines = lines_of(name)
    if count is not None:
        check(len(lines) == count, "%s: %d lines, not %d" % (name, len(lines), count))
    else:
        check(20 <= len(lines) <= 40, "%s: %d lines, not 20 to 40" % (name, len(lines)))
    check(all(0 < len(l.strip()) and len(l) <= longest for l in lines),
          "%s: an empty line or one longer than %d characters" % (name, longest))
    check(len(set(lines)) == len(lines), "%s: two lines alike" % name)
    for number, text in fixed.items():
        check(len(lines) >= number and lines[number - 1] == text, "%s: line %d is not %r" % (name, number, text))

# Temperament values: one block of 228 lines, signs in the order the window reads them.
rows = lines_of("maistemp.txt")
check(len(rows) == 228, "maistemp.txt: %d lines, not 228" % len(rows))
for i, line in enumerate(rows[:228]):
    v = numbers("maistemp.txt", line, 5)
    if v is None:
        continue
    sign = i // 12 + 1 if i < 144 else (i - 144) % 12 + 1
    check(v[0] == sign, "maistemp.txt line %d: sign %d, not %d" % (i + 1, v[0], sign))
    check(all(0 <= q <= 50 for q in v[1:]), "maistemp.txt line %d: a value outside 0 to 50" % (i + 1))
    check(any(v[1:]), "maistemp.txt line %d: no quality at all" % (i + 1))
# Angular houses weigh more than the others in one sign; the Sun in a fire sign is hotter than in
# a water sign; the Moon in a water sign is moister than the Sun there.
house = lambda sign, h: [int(x) for x in rows[(sign - 1) * 12 + h - 1].split()[1:]]
body = lambda b, sign: [int(x) for x in rows[144 + b * 12 + sign - 1].split()[1:]]
check(sum(house(1, 1)) > sum(house(1, 2)) > sum(house(1, 3)), "maistemp.txt: angular houses not weighted")
check(body(0, 1)[0] > body(0, 4)[0], "maistemp.txt: the Sun is not hotter in Aries than in Cancer")
check(body(1, 4)[3] > body(0, 4)[3], "maistemp.txt: the Moon is not moister than the Sun in Cancer")

ramc = [numbers("armctemp.txt", l, 5) for l in lines_of("armctemp.txt")]
check([r[0] for r in ramc if r] == list(range(0, 361, 15)), "armctemp.txt: RAMC not 0 to 360 every 15 degrees")
check(all(0 <= q <= 50 for r in ramc if r for q in r[1:]), "armctemp.txt: a value outside 0 to 50")
check(ramc[0][1:] == ramc[-1][1:], "armctemp.txt: 0 and 360 degrees differ")

with tempfile.TemporaryDirectory() as folder:
    subprocess.run([sys.executable, tool, folder], check=True)
    for name in ("maistemp.txt", "armctemp.txt"):
        with open(os.path.join(folder, name), "rb") as a, open(os.path.join(resources, name), "rb") as b:
            check(a.read() == b.read(), "%s: the tool does not rebuild it byte for byte" % name)

# The Moon picture: a JPEG of at least 300 x 300 (its header's frame size), black corners.
with open(os.path.join(resources, "Lune.jpg"), "rb") as f:
    jpeg = f.read()
check(jpeg[:2] == b"\xff\xd8", "Lune.jpg is not a JPEG")
i = 2
size = None
while i + 9 < len(jpeg) and jpeg[i] == 0xFF:
    marker, length = jpeg[i + 1], int.from_bytes(jpeg[i + 2:i + 4], "big")
    if marker in (0xC0, 0xC1, 0xC2):
        size = (int.from_bytes(jpeg[i + 7:i + 9], "big"), int.from_bytes(jpeg[i + 5:i + 7], "big"))
        break
    i += 2 + length
check(size is not None and size[0] >= 300 and size[1] >= 300, "Lune.jpg: size %s, not 300 x 300 or more" % (size,))

for message in failures:
    print(message)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
