"""Key schemes of the solar-return reading's texts (the reading of the year, button "RS").

Point numbers are those of the chart's positions (1 Sun to 10 Pluto, 13 North Node, 14 Black
Moon, 15 Part of Fortune, 16 South Node); signs and houses run 1 to 12."""

PLANET_CODES = ["LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU"]


def _angles_in_signs():
    """The return Ascendant ("_M01") and Midheaven ("_M10") in each sign."""
    return ["_M%02d %03d" % (angle, sign) for angle in (1, 10) for sign in range(1, 13)]


def _aspects():
    """Sun to Mars against Mars to Pluto, harmonious family (conjunction, sextile, trine) and
    dissonant one (square, opposition)."""
    return ["_%03d %s %03d" % (p, family, q) for p in range(1, 6) for q in range(5, 11) if p != q
            for family in ("HAR", "DIS")]


def _conjunctions():
    """Return Moon to Pluto and the four points 13 to 16 against every natal point 1 to 16."""
    return ["_%03d %03d" % (p, n) for p in list(range(2, 11)) + list(range(13, 17))
            for n in range(1, 17)]


SCHEMES = {
    "Asc_and_MC_RS_in_Sign.int": (_angles_in_signs(), (2, 5)),
    # One key per planet, whichever angle it stands on.
    "Pl_in_Angle_RS.int": (["_%03d" % p for p in range(1, 11)], (2, 5)),
    "ASC_RS_in_Natal_Houses.int": (["_M01 M%02d" % h for h in range(1, 13)], (2, 5)),
    "House_RS_in_House_Radix.int": (["_M%02d M%02d" % (h, n) for h in range(1, 13) for n in range(1, 13)],
                                    (2, 5)),
    # Only the Sun's keys: the reading takes the other bodies from "Pl_RS_in_House_RS.int".
    "Sun_Moon_in_House_RS.int": (["_001 M%02d" % h for h in range(1, 13)], (2, 5)),
    "Pl_RS_in_House_RS.int": (["_%s M%02d" % (c, h) for c in PLANET_CODES for h in range(1, 13)], (2, 5)),
    "Aspects_in_RS.int": (_aspects(), (2, 5)),
    "CJN_PL_RS_to_PL_RADIX.int": (_conjunctions(), (2, 5)),
    "Pl_in_Quartes.int": (["_%03d Q%02d" % (p, q) for p in range(1, 11) for q in range(1, 5)], (2, 5)),
}
