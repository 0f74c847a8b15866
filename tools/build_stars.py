#!/usr/bin/env python3
"""Writes the fixed-star catalogue "EtFixFull.cat" from the ephemeris' own star file sefstars.txt
(Debian package swe-basic-data, /usr/share/libswe/ephe/sefstars.txt).

One line a star, TAB-separated, 15 fields, Windows-1252, CR LF: kind "E", the traditional name
(cut to 30 characters; the first the source gives the star on any of its lines, the nomenclature
for a star without one), the constellation (the nomenclature's last three letters), the
nomenclature, two empty fields (planetary nature and keywords are not in the source), the J2000
right ascension (hours, minutes, seconds) and declination (degrees with its sign, arc minutes,
arc seconds) as the source writes them, the proper motions in hundredths of a second of time and
of an arc second per year, and the magnitude (empty for the objects the source gives none, its
999.99). One line per object: a star the source lists under several names or designations keeps
the first line, as does one listed twice at places less than 1" apart (Dabih as beCap and
be-1Cap, Mizar and Miz0), and an object listed again at an older place (the Virgo Cluster); lines
at another equinox than 2000/ICRS are left out.

Usage: build_stars.py SEFSTARS OUTPUT [NAME ...]  (with names: only those stars, for tests)

With --liste, writes instead the full star list "ListeComplete.etf" of the fixed-star window:
    build_stars.py --liste SEFSTARS NOTES OUTPUT
in the same layout, for the named stars of magnitude 2.5 or brighter, those within 10 degrees of
the ecliptic and of magnitude 4.5 or brighter, and the stars NOTES marks as Ptolemy's ("*" added
to their name), in the order of sefstars.txt; a name the source gives to two stars keeps the first.
Constellations are written in French. NOTES (tools/star_notes.tsv) gives the place in the figure,
the planetary nature (as planet names, written as the symbol font's letters) and the keywords.
The clusters and galaxies of the source follow, as kind "N" lines: right ascension and
declination of 2000 in radians, and their annual changes (general precession plus proper motion)
in seconds of time and arc seconds per year; fields 11 to 14 are "0", unread.
"""
import math
import sys


# Places closer than this are one object's: the source repeats stars under other designations at
# the same place or at a place given to fewer digits, never two stars this close.
MEME_PLACE = math.radians(1 / 3600)


def parse(path):
    stars, nomenclatures, places = [], {}, {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = [x.strip() for x in line.rstrip("\r\n").split(",")]
            if len(fields) < 14 or fields[2] not in ("ICRS", "2000"):
                continue
            # Many stars have no traditional name: they go by their nomenclature ("deAnd").
            nomenclature = fields[1]
            name = fields[0] or nomenclature
            ra_h, ra_m, ra_s, de_d, de_m, de_s = fields[3:9]
            south = de_d.startswith("-")
            dec = (abs(int(de_d)) + int(de_m) / 60 + float(de_s) / 3600) * (-1 if south else 1)
            ra = 15 * (int(ra_h) + int(ra_m) / 60 + float(ra_s) / 3600)
            if nomenclature in nomenclatures:
                # A star the source lists first without a name and again with its traditional
                # one (etUMi, Anwar al Farkadain) goes by that name.
                kept = nomenclatures[nomenclature]
                if kept["name"] == nomenclature and fields[0]:
                    kept["name"] = fields[0][:30]
                continue
            if same_place(places, math.radians(ra), math.radians(dec)):
                continue
            # The source gives the motion in right ascension times cos(dec), in 0.001"/year.
            pm_ra = float(fields[9]) / math.cos(math.radians(dec)) / 15 / 1000 * 100
            pm_de = float(fields[10]) / 1000 * 100
            magnitude = float(fields[13])
            stars.append({
                "name": name[:30], "nomenclature": nomenclature,
                "ra": (str(int(ra_h)), str(int(ra_m)), ra_s),
                "de": (("-" if south else "") + str(abs(int(de_d))), str(int(de_m)), de_s),
                "pm": ("%.4f" % pm_ra, "%.4f" % pm_de),
                # 999.99 is the source's mark of an object without a magnitude.
                "mag": "" if magnitude >= 999 else "%.2f" % magnitude,
            })
            nomenclatures[nomenclature] = stars[-1]
    return stars


def same_place(places, ra, de):
    """Whether a kept place lies within MEME_PLACE of (ra, de), radians; if not, keeps it.
    Places are filed by declination in steps of MEME_PLACE, so only neighbours are compared."""
    band = math.floor(de / MEME_PLACE)
    for b in (band - 1, band, band + 1):
        for ra2, de2 in places.get(b, ()):
            c = math.sin(de) * math.sin(de2) + math.cos(de) * math.cos(de2) * math.cos(ra - ra2)
            if math.acos(min(1.0, c)) < MEME_PLACE:
                return True
    places.setdefault(band, []).append((ra, de))
    return False


def line(s):
    constellation = s["nomenclature"][-3:] if len(s["nomenclature"]) > 3 else ""
    return "\t".join(["E", s["name"], constellation, s["nomenclature"], "", "", *s["ra"], *s["de"],
                      *s["pm"], s["mag"]])


# The 88 constellations, by their IAU abbreviation, with their usual French names.
CONSTELLATIONS = {
    "And": "Andromède", "Ant": "Machine pneumatique", "Aps": "Oiseau de paradis", "Aqr": "Verseau",
    "Aql": "Aigle", "Ara": "Autel", "Ari": "Bélier", "Aur": "Cocher", "Boo": "Bouvier",
    "Cae": "Burin", "Cam": "Girafe", "Cnc": "Cancer", "CVn": "Chiens de chasse",
    "CMa": "Grand Chien", "CMi": "Petit Chien", "Cap": "Capricorne", "Car": "Carène",
    "Cas": "Cassiopée", "Cen": "Centaure", "Cep": "Céphée", "Cet": "Baleine", "Cha": "Caméléon",
    "Cir": "Compas", "Col": "Colombe", "Com": "Chevelure de Bérénice", "CrA": "Couronne australe",
    "CrB": "Couronne boréale", "Crv": "Corbeau", "Crt": "Coupe", "Cru": "Croix du Sud",
    "Cyg": "Cygne", "Del": "Dauphin", "Dor": "Dorade", "Dra": "Dragon", "Equ": "Petit Cheval",
    "Eri": "Éridan", "For": "Fourneau", "Gem": "Gémeaux", "Gru": "Grue", "Her": "Hercule",
    "Hor": "Horloge", "Hya": "Hydre", "Hyi": "Hydre mâle", "Ind": "Indien", "Lac": "Lézard",
    "Leo": "Lion", "LMi": "Petit Lion", "Lep": "Lièvre", "Lib": "Balance", "Lup": "Loup",
    "Lyn": "Lynx", "Lyr": "Lyre", "Men": "Table", "Mic": "Microscope", "Mon": "Licorne",
    "Mus": "Mouche", "Nor": "Règle", "Oct": "Octant", "Oph": "Serpentaire", "Ori": "Orion",
    "Pav": "Paon", "Peg": "Pégase", "Per": "Persée", "Phe": "Phénix", "Pic": "Peintre",
    "Psc": "Poissons", "PsA": "Poisson austral", "Pup": "Poupe", "Pyx": "Boussole",
    "Ret": "Réticule", "Sge": "Flèche", "Sgr": "Sagittaire", "Sco": "Scorpion",
    "Scl": "Sculpteur", "Sct": "Écu de Sobieski", "Ser": "Serpent", "Sex": "Sextant",
    "Tau": "Taureau", "Tel": "Télescope", "Tri": "Triangle", "TrA": "Triangle austral",
    "Tuc": "Toucan", "UMa": "Grande Ourse", "UMi": "Petite Ourse", "Vel": "Voiles",
    "Vir": "Vierge", "Vol": "Poisson volant", "Vul": "Petit Renard",
}

# The clusters and galaxies of the source, by nomenclature: French name and constellation.
OBJETS = {
    "M31": ("Galaxie d'Andromède", "And"), "M42": ("Nébuleuse d'Orion", "Ori"),
    "M44": ("Praesepe", "Cnc"), "M22": ("Facies", "Sgr"), "M6": ("Aculeus", "Sco"),
    "M7": ("Acumen", "Sco"), "NGC869": ("Capulus", "Per"), "NGC6530": ("Spiculum", "Sgr"),
    "M34": ("Messier 34", "Per"), "M49": ("Messier 49", "Vir"), "M87": ("Messier 87", "Vir"),
    "NGC4194": ("NGC 4194", "UMa"), "ACO3558": ("Superamas de Shapley", "Cen"),
    "VC": ("Amas de la Vierge", "Vir"),
}

# Glyph letters of the symbol font for the planets of a star's nature.
LETTRES = {"Soleil": "A", "Lune": "B", "Mercure": "C", "Vénus": "D", "Mars": "E", "Jupiter": "F",
           "Saturne": "G"}

OBLIQUITE_2000 = math.radians(23.4392911)
# General precession in right ascension: m in seconds of time, n in seconds of time and in
# arc seconds, per year (epoch 2000).
PREC_M, PREC_N_S, PREC_N_ARC = 3.07496, 1.33621, 20.0431


def read_notes(path):
    notes = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            nomenclature, ptolemy, place, nature, keywords = line.rstrip("\n").split("\t")
            notes[nomenclature] = {"ptolemy": ptolemy == "P", "place": place, "keywords": keywords,
                                   "nature": "".join(LETTRES[p] for p in nature.split())}
    return notes


def angles(s):
    """Right ascension and declination of 2000 in radians."""
    ra = math.radians(15 * (int(s["ra"][0]) + int(s["ra"][1]) / 60 + float(s["ra"][2]) / 3600))
    de = abs(int(s["de"][0])) + int(s["de"][1]) / 60 + float(s["de"][2]) / 3600
    return ra, math.radians(-de if s["de"][0].startswith("-") else de)


def ecliptic_latitude(s):
    ra, de = angles(s)
    e = OBLIQUITE_2000
    return math.degrees(math.asin(math.sin(de) * math.cos(e) - math.cos(de) * math.sin(e) * math.sin(ra)))


def is_object(s):
    return s["nomenclature"] in OBJETS


def list_line(s, notes):
    note = notes.get(s["nomenclature"], {"ptolemy": False, "place": "", "nature": "", "keywords": ""})
    if is_object(s):
        name, abbreviation = OBJETS[s["nomenclature"]]
    else:
        name, abbreviation = s["name"], s["nomenclature"][-3:]
    if note["ptolemy"]:
        name += " *"
    head = ["E", name, CONSTELLATIONS[abbreviation], note["place"], note["nature"], note["keywords"]]
    if not is_object(s):
        return "\t".join(head + [*s["ra"], *s["de"], *s["pm"], s["mag"]])
    ra, de = angles(s)
    pm_ra, pm_de = float(s["pm"][0]) / 100, float(s["pm"][1]) / 100
    d_ra = PREC_M + PREC_N_S * math.sin(ra) * math.tan(de) + pm_ra
    d_de = PREC_N_ARC * math.cos(ra) + pm_de
    head[0] = "N"
    return "\t".join(head + ["%.8f" % ra, "%.5f" % d_ra, "%.8f" % de, "%.5f" % d_de,
                              "0", "0", "0", "0", s["mag"]])


def complete_list(stars, notes):
    """The stars and objects of "ListeComplete.etf", in the source's order."""
    chosen, names = [], set()
    for s in stars:
        if is_object(s):
            continue
        named = s["name"] != s["nomenclature"]
        mag = float(s["mag"]) if s["mag"] else math.inf
        wanted = (named and (mag <= 2.5 or (abs(ecliptic_latitude(s)) <= 10 and mag <= 4.5))
                  or notes.get(s["nomenclature"], {}).get("ptolemy", False))
        # Aliases go: a second name of one star ("Miz0" for Mizar), or one name for two stars.
        if (wanted and s["name"] not in names and s["nomenclature"] not in names
                and s["nomenclature"][-3:] in CONSTELLATIONS):
            names.update((s["name"], s["nomenclature"]))
            chosen.append(s)
    objects, seen = [], set()
    for s in stars:
        # The source lists the Virgo cluster twice, with an older place second.
        if is_object(s) and s["nomenclature"] not in seen:
            seen.add(s["nomenclature"])
            objects.append(s)
    return chosen + objects


def main():
    if sys.argv[1] == "--liste":
        source, notes_path, output = sys.argv[2:5]
        notes = read_notes(notes_path)
        with open(output, "w", encoding="cp1252", newline="") as f:
            for s in complete_list(parse(source), notes):
                f.write(list_line(s, notes) + "\r\n")
        return
    source, output, names = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    stars = [s for s in parse(source) if not names or s["name"] in names]
    with open(output, "w", encoding="cp1252", errors="replace", newline="") as f:
        for s in stars:
            f.write(line(s) + "\r\n")


if __name__ == "__main__":
    main()
