"""Key schemes of the sign texts: Sun with Moon, points in sign, Mercury and Venus in sign.

Keys spelled from the natal reading's key layout: "_9999" and "_1001" to "_1144" (1000 + (Sun's
sign - 1) x 12 + Moon's sign), point code + sign on three digits, and for Mercury and Venus the
sign followed by " SOL " and the Sun's sign. Only the pairs a chart can hold are spelled: Mercury
stays within 28 degrees of the Sun (its sign or a neighbouring one), Venus within 48 degrees (up to
two signs away)."""

SIGNS = range(1, 13)
# Points whose sign text the reading looks up in "PLinSign.int" (Mercury and Venus have files of their own).
POINTS_IN_SIGN = ["SOL", "LUN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "ASC", "M.C", "N.N"]


def _with_sun(code, reach):
    """The planet's sign alone, then with every Sun sign at most `reach` signs away."""
    keys = ["_%s %03d" % (code, s) for s in SIGNS]
    for planet in SIGNS:
        for shift in range(-reach, reach + 1):
            keys.append("_%s %03d SOL %03d" % (code, planet, (planet - 1 + shift) % 12 + 1))
    return keys


SCHEMES = {
    "SunAndMoonInSigns.int": (["_9999"] + ["_%d" % (1000 + (sun - 1) * 12 + moon) for sun in SIGNS for moon in SIGNS],
                              (2, 5)),
    "MerInSign.int": (_with_sun("MER", 1), (2, 5)),
    "VenInSign.int": (_with_sun("VEN", 2), (2, 5)),
    "PLinSign.int": (["_%s %03d" % (code, s) for code in POINTS_IN_SIGN for s in SIGNS], (2, 5)),
}
