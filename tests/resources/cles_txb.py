"""Key schemes of the natal house and aspect texts ("PLinHouse.int", "AspInRadix.int")."""

# Codes of the interpretation window's points 1 to 13 (Sun to North Node).
CODES = ["SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "ASC", "M.C", "N.N"]


def house_keys():
    """Every point the natal reading places in a house (the angles are not), in houses 1 to 12."""
    return ["_%s M%02d" % (code, house) for code in CODES if code not in ("ASC", "M.C")
            for house in range(1, 13)]


SCHEMES = {
    "PLinHouse.int": (house_keys(), (2, 5)),
}
