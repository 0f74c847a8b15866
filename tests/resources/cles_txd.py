"""Key schemes of the forecast readings' texts: transits, lunations and the progressed Moon."""

HOUSES = range(1, 13)
# The transiting slow planets, Jupiter to Pluto.
SLOW = ["JUP", "SAT", "URA", "NEP", "PLU"]
# Natal points the progressed Moon is measured against, Sun to Midheaven.
NATAL = ["SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "ASC", "M.C"]


def progressed_moon_aspect_keys():
    """Conjunction, harmonic and dissonant aspects to every natal point, one key for the Moon."""
    keys = []
    for point in NATAL:
        families = ["ASP"] if point == "LUN" else ["CJN", "HAR", "DIS"]
        keys += ["_LUN %s %s" % (family, point) for family in families]
    return keys


def transit_keys():
    """Jupiter to Pluto, Mars and the Node against the Sun to Mars: harmonic and dissonant keys,
    and the Node's conjunction under its own numbered key."""
    natal = NATAL[:5]
    keys = ["_%s %s %s" % (planet, family, point)
            for planet in SLOW + ["MAR", "N.N"] for family in ["HAR", "DIS"] for point in natal]
    return keys + ["_013 CJN  %03d" % n for n in range(1, 6)]


SCHEMES = {
    "LunationsTransits.int": (["_NL%02d" % h for h in HOUSES] + ["_PL%02d" % h for h in HOUSES], (2, 5)),
    "LunPr_in_Sign_and_House.int": (["_LUN %03d" % s for s in range(1, 13)] + ["_LUN M%02d" % h for h in HOUSES],
                                    (2, 5)),
    "LunPr_in_Aspects.int": (progressed_moon_aspect_keys(), (2, 5)),
    "Transits.int": (transit_keys(), (2, 5)),
    "Transits_PL_in_Houses.int": (["_%s M%02d" % (planet, h) for planet in SLOW for h in HOUSES], (2, 5)),
}
