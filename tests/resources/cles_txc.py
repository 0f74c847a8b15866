"""Key schemes of the house rulers' texts and of the major-aspect reading of the natal chart."""

# Planets 1 to 10 as the interpretation window spells them in keys.
PLANETES = ["SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU"]

# Aspects no chart can hold: Mercury never strays 28° from the Sun, Venus 48°, and the two
# never stand 90° apart, so none of these three pairs forms a square or a trine.
INTERIEURES = {("SOL", "MER"), ("SOL", "VEN"), ("MER", "VEN")}


def aspects_majeurs():
    keys = ["_CON GEN ERA"]
    for i, a in enumerate(PLANETES[:9]):
        for b in PLANETES[i + 1:]:
            for code in ("CJN", "CAR", "TRI"):
                if code != "CJN" and (a, b) in INTERIEURES:
                    continue
                keys.append("_%s %s %s" % (a, code, b))
    return keys


SCHEMES = {
    # The ruler of house 1 to 12 standing in sign 1 (Aries) to 12 (Pisces).
    "House_Ruler_in_Sign.int": (["_G%02d %03d" % (h, s) for h in range(1, 13) for s in range(1, 13)],
                                (2, 5)),
    # The ruler of house 1 to 12 standing in house 1 to 12.
    "Natal_House_Ruler_in_House.int": (["_G%02d M%02d" % (h, m) for h in range(1, 13)
                                        for m in range(1, 13)], (2, 5)),
    "AspectsMaj_in_Natal.int": (aspects_majeurs(), (2, 5)),
}
