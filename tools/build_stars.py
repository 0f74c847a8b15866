#!/usr/bin/env python3
"""Writes the fixed-star catalogue "EtFixFull.cat" from the ephemeris' own star file sefstars.txt
(Debian package swe-basic-data, /usr/share/libswe/ephe/sefstars.txt).

One line a star, TAB-separated, 15 fields, Windows-1252, CR LF: kind "E", the traditional name
(cut to 30 characters; the nomenclature for a star without one), the constellation (the nomenclature's last three letters), the
nomenclature, two empty fields (planetary nature and keywords are not in the source), the J2000
right ascension (hours, minutes, seconds) and declination (degrees with its sign, arc minutes,
arc seconds) as the source writes them, the proper motions in hundredths of a second of time and
of an arc second per year, and the magnitude. A star the source lists under several names keeps
the first; lines at another equinox than 2000/ICRS are left out.

Usage: build_stars.py SEFSTARS OUTPUT [NAME ...]  (with names: only those stars, for tests)
"""
import math
import sys


def parse(path):
    stars, seen = [], set()
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = [x.strip() for x in line.rstrip("\r\n").split(",")]
            if len(fields) < 14 or fields[2] not in ("ICRS", "2000"):
                continue
            # Many stars have no traditional name: they go by their nomenclature ("deAnd").
            nomenclature = fields[1]
            name = fields[0] or nomenclature
            ra_h, ra_m, ra_s, de_d, de_m, de_s = fields[3:9]
            identity = (nomenclature, ra_h, ra_m, ra_s, de_d, de_m, de_s)
            if identity in seen:
                continue
            seen.add(identity)
            south = de_d.startswith("-")
            dec = (abs(int(de_d)) + int(de_m) / 60 + float(de_s) / 3600) * (-1 if south else 1)
            # The source gives the motion in right ascension times cos(dec), in 0.001"/year.
            pm_ra = float(fields[9]) / math.cos(math.radians(dec)) / 15 / 1000 * 100
            pm_de = float(fields[10]) / 1000 * 100
            stars.append({
                "name": name[:30], "nomenclature": nomenclature,
                "ra": (str(int(ra_h)), str(int(ra_m)), ra_s),
                "de": (("-" if south else "") + str(abs(int(de_d))), str(int(de_m)), de_s),
                "pm": ("%.4f" % pm_ra, "%.4f" % pm_de), "mag": "%.2f" % float(fields[13]),
            })
    return stars


def line(s):
    constellation = s["nomenclature"][-3:] if len(s["nomenclature"]) > 3 else ""
    return "\t".join(["E", s["name"], constellation, s["nomenclature"], "", "", *s["ra"], *s["de"],
                      *s["pm"], s["mag"]])


def main():
    source, output, names = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    stars = [s for s in parse(source) if not names or s["name"] in names]
    with open(output, "w", encoding="cp1252", errors="replace", newline="") as f:
        for s in stars:
            f.write(line(s) + "\r\n")


if __name__ == "__main__":
    main()
