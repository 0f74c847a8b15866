#!/usr/bin/env python3
"""Regenerates a sample of the shipped zone files from this machine's tzdata and compares it
with what ships: the same periods for the same zones, up to 2020 (later rules may change with
tzdata updates)."""
import subprocess
import sys
import tempfile

source, tool = sys.argv[1], sys.argv[2]
sample = ["Europe/Paris", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe"]


def read(folder):
    with open(folder + "/Zones_Numbers.tzn", encoding="cp1252") as f:
        keys = dict(l.rstrip("\r\n").split("\t") for l in f if l.strip())
    periods = {}
    with open(folder + "/TZDBVsp.tzb", encoding="cp1252") as f:
        for line in f:
            fields = line.rstrip("\r\n").split("\t")
            if int(fields[2]) < 1577836800:
                periods.setdefault(fields[0], []).append((int(fields[2]), int(fields[3])))
    return keys, periods


with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, tool, out] + sample, check=True)
    new_keys, new_periods = read(out)
    old_keys, old_periods = read(source)
    failures = 0
    for zone in sample:
        new = new_periods[new_keys[zone]]
        old = old_periods[old_keys[zone]]
        if new != old:
            print("%s: shipped periods differ from tzdata" % zone)
            failures += 1
        else:
            print("%s: %d periods match" % (zone, len(new)))
    sys.exit(1 if failures else 0)
