#!/usr/bin/env python3
"""Checks the shipped full star list "ListeComplete.etf" and "EtFPerson.txt" against this
machine's sefstars.txt: the line layout the fixed-star window reads, coordinates and magnitudes
as the source gives them, every star the selection rule asks for, and a byte-for-byte rebuild.

Usage: check_star_lists.py RESOURCES TOOL NOTES SEFSTARS"""
import math
import subprocess
import sys
import tempfile

resources, tool, notes, source = sys.argv[1:5]
failures = []


def fail(message):
    failures.append(message)


def source_entries():
    """First place of every nomenclature in the source, with its name and magnitude."""
    entries = {}
    with open(source, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            x = [v.strip() for v in line.split(",")]
            if len(x) < 14 or x[2] not in ("ICRS", "2000") or x[1] in entries:
                continue
            south = x[6].startswith("-")
            ra = 15 * (int(x[3]) + int(x[4]) / 60 + float(x[5]) / 3600)
            de = (abs(int(x[6])) + int(x[7]) / 60 + float(x[8]) / 3600) * (-1 if south else 1)
            entries[x[1]] = {"name": x[0], "ra": ra, "de": de, "mag": float(x[13]),
                             "pmra": float(x[9]), "pmde": float(x[10])}
    return entries


with open(resources + "/ListeComplete.etf", "rb") as f:
    raw = f.read()
try:
    text = raw.decode("cp1252")
except UnicodeDecodeError:
    fail("ListeComplete.etf is not Windows-1252")
    text = raw.decode("latin-1")
if not text.endswith("\r\n") or text.replace("\r\n", "").count("\n") or text.replace("\r\n", "").count("\r"):
    fail("ListeComplete.etf does not end every line with CR LF")
lines = text.split("\r\n")[:-1]

with open(resources + "/EtFPerson.txt", "rb") as f:
    if f.read().split(b"\r\n")[0] != b"ListeComplete.etf":
        fail("EtFPerson.txt does not name ListeComplete.etf on its first line")

entries = source_entries()

shipped_names = set()
for number, line in enumerate(lines, 1):
    f = line.split("\t")
    where = "line %d (%s)" % (number, f[1] if len(f) > 1 else line)
    if len(f) != 15:
        fail("%s: %d fields, not 15" % (where, len(f)))
        continue
    if f[0] not in ("E", "N"):
        fail("%s: kind %r" % (where, f[0]))
        continue
    if any(len(v) > 40 for v in f[:14]):
        fail("%s: a field longer than 40 characters" % where)
    shipped_names.add(f[1].replace(" *", ""))
    try:
        if f[0] == "E":
            h, m, d, am = int(f[6]), int(f[7]), int(f[9]), int(f[10])
            ra = 15 * (h + m / 60 + float(f[8]) / 3600)
            de = (abs(d) + am / 60 + float(f[11]) / 3600) * (-1 if f[9].startswith("-") else 1)
        else:
            for v in f[10:14]:
                int(v)
            ra, de = math.degrees(float(f[6])), math.degrees(float(f[8]))
            float(f[7]), float(f[9])
        # No magnitude where the source gives none (its 999.99).
        mag = float(f[14]) if f[14] else 999.99
    except ValueError as error:
        fail("%s: a field does not parse (%s)" % (where, error))
        continue
    same = [e for e in entries.values() if abs(e["ra"] - ra) < 1e-6 and abs(e["de"] - de) < 1e-6]
    if not same:
        fail("%s: no star of sefstars.txt at that place" % where)
    elif f[14] == "999.99" or not any(abs(e["mag"] - mag) < 0.006 for e in same):
        fail("%s: magnitude %s differs from sefstars.txt" % (where, f[14]))
    elif f[0] == "E":
        e = same[0]
        pm_ra = e["pmra"] / math.cos(math.radians(e["de"])) / 150
        if abs(float(f[12]) - pm_ra) > 6e-5 or abs(float(f[13]) - e["pmde"] / 10) > 6e-5:
            fail("%s: proper motions differ from sefstars.txt's" % where)

# Every named star the selection asks for: magnitude 2.5 or brighter, or within 10 degrees of
# the ecliptic and magnitude 4.5 or brighter.
eps = math.radians(23.4392911)
for nomenclature, e in entries.items():
    if not e["name"] or not nomenclature[:1].islower():
        continue
    ra, de = math.radians(e["ra"]), math.radians(e["de"])
    beta = math.degrees(math.asin(math.sin(de) * math.cos(eps) - math.cos(de) * math.sin(eps) * math.sin(ra)))
    if (e["mag"] <= 2.5 or (abs(beta) <= 10 and e["mag"] <= 4.5)) and e["name"] not in shipped_names:
        fail("%s (%s) is missing" % (e["name"], nomenclature))
for name in ["Aldebaran *", "Regulus *", "Vindemiatrix *", "Algorab *", "Galaxie d'Andromède"]:
    if name not in {l.split("\t")[1] for l in lines}:
        fail("%s is missing" % name)
if not 180 <= len(lines) <= 240:
    fail("%d lines, not about 200" % len(lines))

with tempfile.NamedTemporaryFile(suffix=".etf") as out:
    subprocess.run([sys.executable, tool, "--liste", source, notes, out.name], check=True)
    if open(out.name, "rb").read() != raw:
        fail("the tool does not rebuild ListeComplete.etf byte for byte")

for message in failures[:30]:
    print(message)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
