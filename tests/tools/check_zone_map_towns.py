#!/usr/bin/env python3
"""The planisphere's cities as the legal-time picture's builder places them, from the shipped
"LocCities.dta" on the picture's 1800-pixel plate carrée (84°N to 58°S): the capitals of western
Europe are all named (a fixed spacing between dots left London alone there), Wellington's name
stays whole inside the picture's right edge, and no two names (with their halos) meet.
Usage: check_zone_map_towns.py RESOURCES_DIR TOOLS_DIR"""
import sys

resources, tools = sys.argv[1], sys.argv[2]
sys.path.insert(0, tools)
from geodata import city_records  # noqa: E402
from map_labels import overlaps, place_cities  # noqa: E402

WIDTH, HEIGHT = 1800, 710
GAP = 3
# DejaVu Sans at 11 pixels: no letter wider than 8 pixels on average over a name.
def measure(name):
    return 8 * len(name)

cities = [(name, (lon / 60.0 + 180) * 5, (84 - lat / 60.0) * 5)
          for name, lat, lon in city_records(open(resources + "/LocCities.dta", "rb").read())]
title = (0, 0, 480, 48)
placed = place_cities(cities, measure, WIDTH, HEIGHT, [title], GAP, 90)
names = {p[0]: p for p in placed}
failures = []
for capital in ("Londres", "Paris", "Madrid", "Lisbonne", "Rome", "Wellington"):
    if capital not in names:
        failures.append(capital + " left out")
boxes = [(n, (left - GAP, top - GAP, left + measure(n) + GAP, top + 14 + GAP)) for n, x, y, left, top in placed]
for n, b in boxes:
    if b[0] < 0 or b[2] > WIDTH or b[1] < 0 or b[3] > HEIGHT:
        failures.append(n + " cut at the picture's edge")
    if overlaps(b, title):
        failures.append(n + " under the title")
for i in range(len(boxes)):
    for j in range(i + 1, len(boxes)):
        if overlaps(boxes[i][1], boxes[j][1]):
            failures.append(boxes[i][0] + " meets " + boxes[j][0])
print(len(placed), "cities named")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
