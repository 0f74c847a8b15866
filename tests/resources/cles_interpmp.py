"""Key scheme of the cosmogram's texts of a point standing on a midpoint ("InterpMP.int").

A key is the midpoint's key followed by the code of the point on it: "_" + code of the first point
+ " " + code of the second + " " + code of the third. The midpoint's two points are taken lower
number first, save the Node, which comes before the Ascendant and the MC; the point on the
midpoint is any of the thirteen, one of the midpoint's own included."""

# Points 1 (Sun) to 13 (North Node), as the cosmogram's reader spells them.
CODES = ["SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA", "NEP", "PLU", "ASC", "MC.", "NN."]


def _pairs():
    for first in range(13):
        for second in range(first + 1, 13):
            if second == 12 and first >= 10:
                yield CODES[12], CODES[first]
            else:
                yield CODES[first], CODES[second]


SCHEMES = {
    # A title line, then one to three short sentences of 20 to 60 words.
    "InterpMP.int": (["_%s %s %s" % (a, b, point) for a, b in _pairs() for point in CODES], (1, 3), (20, 60)),
}
