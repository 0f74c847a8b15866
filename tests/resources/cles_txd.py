"""Key schemes of the forecast readings' texts: transits, lunations and the progressed Moon."""

HOUSES = range(1, 13)

SCHEMES = {
    "LunationsTransits.int": (["_NL%02d" % h for h in HOUSES] + ["_PL%02d" % h for h in HOUSES], (2, 5)),
    "LunPr_in_Sign_and_House.int": (["_LUN %03d" % s for s in range(1, 13)] + ["_LUN M%02d" % h for h in HOUSES],
                                    (2, 5)),
}
