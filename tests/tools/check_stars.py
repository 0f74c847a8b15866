#!/usr/bin/env python3
"""Regenerates a sample of the shipped star catalogue from this machine's sefstars.txt and
compares it with what ships, line for line; also checks that a star listed under two names in
the source ships once."""
import subprocess
import sys
import tempfile

resources, tool, source = sys.argv[1], sys.argv[2], sys.argv[3]
sample = ["Spica", "Aldebaran", "Sirius", "Polaris", "Acrux", "deAnd"]


def read(path):
    with open(path, encoding="cp1252", newline="") as f:
        return {l.split("\t")[1]: l for l in f}


with tempfile.NamedTemporaryFile(suffix=".cat") as out:
    subprocess.run([sys.executable, tool, source, out.name] + sample, check=True)
    new, old = read(out.name), read(resources + "/EtFixFull.cat")
    failures = 0
    for name in sample:
        if name not in new or new[name] != old.get(name):
            print("%s: shipped line differs from sefstars.txt" % name)
            failures += 1
    if "Rohini" in old:
        print("Rohini, another name of Aldebaran, ships as a second star")
        failures += 1
    if "" in old:
        print("a star ships without a name")
        failures += 1
    if not all(l.endswith("\r\n") and l.count("\t") == 14 for l in old.values()):
        print("a shipped line is not 15 TAB-separated fields ending in CR LF")
        failures += 1
    sys.exit(1 if failures else 0)
