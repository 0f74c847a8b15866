#!/usr/bin/env python3
"""Writes the temperament tables "maistemp.txt" and "armctemp.txt" (Windows-1252, CR LF).

The four qualities are, in column order, hot, dry, cold and moist. The rule, also stated in
resources/README:
- a sign has the two qualities of its element at 10 (fire hot and dry, earth cold and dry, air
  hot and moist, water cold and moist), the other two at 0;
- a house line is its sign's qualities times the house's weight: 3 for the angular houses
  (1, 4, 7, 10), 2 for the succedent ones (2, 5, 8, 11), 1 for the cadent ones;
- a body line is its sign's qualities plus the body's own, 10 for each quality tradition gives
  it: the Sun hot and dry, the Moon cold and moist, Mercury dry, Venus moist and hot at 5,
  Mars hot and dry, Jupiter hot and moist, Saturn cold and dry;
- the RAMC line at x degrees follows the season whose sign culminates: hot 5 + 5 sin x,
  cold 5 - 5 sin x, moist 5 + 5 cos x, dry 5 - 5 cos x (rounded), every 15 degrees from 0 to 360.

maistemp.txt is one block of 228 lines "sign q1 q2 q3 q4": the twelve houses for each sign in
turn (lines 1 to 144), then the Sun, the Moon, Mercury, Venus, Mars, Jupiter and Saturn in each
sign. armctemp.txt holds lines "x q1 q2 q3 q4".

Usage: build_temperament.py FOLDER
"""
import math
import os
import sys

FIRE, EARTH, AIR, WATER = (10, 10, 0, 0), (0, 10, 10, 0), (10, 0, 0, 10), (0, 0, 10, 10)
ELEMENTS = [FIRE, EARTH, AIR, WATER] * 3          # Aries, Taurus, Gemini, Cancer, ...
HOUSE_WEIGHT = [3, 2, 1] * 4                       # houses 1 to 12
BODIES = [(10, 10, 0, 0), (0, 0, 10, 10), (0, 10, 0, 0), (5, 0, 0, 10), (10, 10, 0, 0),
          (10, 0, 0, 10), (0, 10, 10, 0)]          # Sun, Moon, Mercury ... Saturn


def houses():
    lines = []
    for sign in range(1, 13):
        for house in range(1, 13):
            lines.append((sign, [HOUSE_WEIGHT[house - 1] * q for q in ELEMENTS[sign - 1]]))
    for body in BODIES:
        for sign in range(1, 13):
            lines.append((sign, [a + b for a, b in zip(ELEMENTS[sign - 1], body)]))
    return ["%d %d %d %d %d" % (sign, *values) for sign, values in lines]


def ramc():
    lines = []
    for x in range(0, 361, 15):
        s, c = math.sin(math.radians(x)), math.cos(math.radians(x))
        values = [round(5 + 5 * s), round(5 - 5 * c), round(5 - 5 * s), round(5 + 5 * c)]
        lines.append("%d %d %d %d %d" % (x, *values))
    return lines


def write(path, lines):
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def main():
    folder = sys.argv[1]
    write(os.path.join(folder, "maistemp.txt"), houses())
    write(os.path.join(folder, "armctemp.txt"), ramc())


if __name__ == "__main__":
    main()
