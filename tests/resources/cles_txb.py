"""Key schemes of the natal house and aspect texts ("PLinHouse.int", "AspInRadix.int")."""

# Codes of the interpretation window's points 1 to 13 (Sun to North Node).
CODES = ["SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "ASC", "M.C", "N.N"]


def house_keys():
    """Every point the natal reading places in a house (the angles are not), in houses 1 to 12."""
    return ["_%s M%02d" % (code, house) for code in CODES if code not in ("ASC", "M.C")
            for house in range(1, 13)]


# Aspect families as the natal aspect loop spells them: conjunction; semi-sextile, sextile, trine;
# quincunx; semi-square, square, sesquiquadrate, opposition.
FAMILIES = ["CJN", "HAR", "150", "DIS"]

# Mercury never stands more than about 28 degrees from the Sun, Venus 47: the Sun and Mercury meet
# only by conjunction or semi-sextile, and no two of the three can reach a quincunx.
IMPOSSIBLE = {("SOL", "DIS", "MER"), ("SOL", "150", "MER"), ("SOL", "150", "VEN"), ("MER", "150", "VEN")}


def aspect_keys():
    """The first point Sun to Pluto, the second any later point up to the MC, every family."""
    keys = []
    for i in range(10):
        for j in range(i + 1, 12):
            for family in FAMILIES:
                if (CODES[i], family, CODES[j]) not in IMPOSSIBLE:
                    keys.append("_%s %s %s" % (CODES[i], family, CODES[j]))
    return keys


SCHEMES = {
    "PLinHouse.int": (house_keys(), (2, 5)),
    "AspInRadix.int": (aspect_keys(), (2, 5)),
}
