#!/usr/bin/env python3
"""Regenerates the shipped star catalogue from this machine's sefstars.txt and compares it with what
ships, line for line (a sample by name, then the whole file); then reads the source again with a
reader of its own and checks every shipped line against it: its place, motions and magnitude as
the source gives them, one line for each object of the source and none twice."""
import csv
import math
import subprocess
import sys
import tempfile

resources, tool, source = sys.argv[1], sys.argv[2], sys.argv[3]
sample = ["Spica", "Aldebaran", "Sirius", "Polaris", "Acrux", "deAnd"]
failures = []


def fail(message):
    failures.append(message)
    print(message)


def read(path):
    with open(path, encoding="cp1252", newline="") as f:
        return f.read()


def by_name(text):
    return {l.split("\t")[1]: l for l in text.splitlines(keepends=True)}


shipped_text = read(resources + "/EtFixFull.cat")
old = by_name(shipped_text)
with tempfile.NamedTemporaryFile(suffix=".cat") as out:
    subprocess.run([sys.executable, tool, source, out.name] + sample, check=True)
    new = by_name(read(out.name))
    for name in sample:
        if name not in new or new[name] != old.get(name):
            fail("%s: shipped line differs from sefstars.txt" % name)
    subprocess.run([sys.executable, tool, source, out.name], check=True)
    if read(out.name) != shipped_text:
        fail("the shipped catalogue is not what the tool makes of sefstars.txt")
if "Rohini" in old:
    fail("Rohini, another name of Aldebaran, ships as a second star")
if "etUMi" in old or "Anwar al Farkadain" not in old:
    fail("etUMi ships under its nomenclature where the source also gives its name")
if "" in old:
    fail("a star ships without a name")
if not all(l.endswith("\r\n") and l.count("\t") == 14 for l in old.values()):
    fail("a shipped line is not 15 TAB-separated fields ending in CR LF")


# --- The source read again: its own reader, with the csv module and angles in degrees ----------
def degrees_ra(h, m, s):
    return 15 * (float(h) + float(m) / 60 + float(s) / 3600)


def degrees_de(d, m, s):
    value = abs(float(d)) + float(m) / 60 + float(s) / 3600
    return -value if d.strip().startswith("-") else value


def separation(a, b):
    """Arc seconds between two (ra, de) places in degrees."""
    ra1, de1, ra2, de2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((de2 - de1) / 2) ** 2 + math.cos(de1) * math.cos(de2) * math.sin((ra2 - ra1) / 2) ** 2
    return math.degrees(2 * math.asin(math.sqrt(min(1.0, h)))) * 3600


rows = []
with open(source, encoding="latin-1", newline="") as f:
    for r in csv.reader(f):
        if not r or r[0].lstrip().startswith("#") or len(r) < 14:
            continue
        r = [v.strip() for v in r]
        if r[2] not in ("ICRS", "2000"):
            continue
        rows.append({"name": r[0] or r[1], "nom": r[1], "place": (degrees_ra(*r[3:6]), degrees_de(*r[6:9])),
                     "text": tuple(r[3:9]), "pmra": float(r[9]), "pmde": float(r[10]), "mag": float(r[13])})
first_of = {}
for r in rows:
    first_of.setdefault(r["nom"], r)
# A star goes by the first traditional name any of its lines gives it, its nomenclature without one.
name_of = {}
for r in rows:
    if name_of.get(r["nom"], r["nom"]) == r["nom"]:
        name_of[r["nom"]] = r["name"]

shipped = []
for number, l in enumerate(shipped_text.split("\r\n")[:-1], 1):
    f = l.split("\t")
    where = "line %d (%s)" % (number, f[1] if len(f) > 1 else l)
    if len(f) != 15 or f[0] != "E":
        fail("%s: not a kind-E line of 15 fields" % where)
        continue
    r = first_of.get(f[3])
    if r is None:
        fail("%s: nomenclature %r is not in the source" % (where, f[3]))
        continue
    place = (degrees_ra(*f[6:9]), degrees_de(*f[9:12]))
    if separation(place, r["place"]) > 1e-6:
        fail("%s: place differs from the source's" % where)
    if f[1] != name_of[f[3]][:30]:
        fail("%s: name %r, the source's is %r" % (where, f[1], name_of[f[3]]))
    pmra = r["pmra"] / 1000 / 15 / math.cos(math.radians(r["place"][1])) * 100
    if abs(float(f[12]) - pmra) > 6e-5 or abs(float(f[13]) - r["pmde"] / 10) > 6e-5:
        fail("%s: proper motions differ from the source's" % where)
    if r["mag"] >= 999:
        if f[14] != "":
            fail("%s: magnitude %r where the source has none" % (where, f[14]))
    elif f[14] == "" or abs(float(f[14]) - r["mag"]) > 0.0051:
        fail("%s: magnitude %r, the source's is %g" % (where, f[14], r["mag"]))
    shipped.append((where, f[3], place))

# One line per object: no nomenclature twice, no two places within 1"; and every place of the
# source is shipped (within 1"), but for a second place the source gives an object it lists first
# elsewhere (the Virgo Cluster's older place).
if len({s[1] for s in shipped}) != len(shipped):
    fail("a nomenclature ships twice")
shipped.sort(key=lambda s: s[2][1])
for i, (where, _, place) in enumerate(shipped):
    j = i + 1
    while j < len(shipped) and shipped[j][2][1] - place[1] < 1 / 3600:
        if separation(place, shipped[j][2]) < 1:
            fail("%s and %s: one place shipped twice" % (where, shipped[j][0]))
        j += 1
decs = sorted(shipped, key=lambda s: s[2][1])
for r in rows:
    if r is not first_of[r["nom"]]:
        continue
    if not any(abs(s[2][1] - r["place"][1]) < 1 / 3600 and separation(s[2], r["place"]) < 1 for s in decs):
        fail("%s (%s): a place of the source is missing" % (r["name"], r["nom"]))
print("%d lines shipped for %d source lines" % (len(shipped), len(rows)))
sys.exit(1 if failures else 0)
