#!/usr/bin/env python3
"""Reads every shipped atlas file (*.cty) on its own, without the tool that made it, and checks
each record against Debian's iso-codes and tzdata, the shipped zone index and a small table of
towns whose region and zone are known: file and country agree, keys are the names' letters in
file order, positions are degrees and minutes, and each town's zone is indexed and one of its
country's zones. The world maps' city files hold the main cities under their French names."""
import collections
import gettext
import json
import os
import re
import struct
import sys
import unicodedata

resources = sys.argv[1]
ZONEINFO = "/usr/share/zoneinfo"
FIELDS = (("town", 70), ("region", 30), ("lat", 6), ("lon", 7), ("code", 2), ("zone", 30),
          ("key", 30))

# Towns whose region and zone are known (region as GeoNames names the first-level division, in
# French where Debian's iso-codes translates a subdivision of that name, or of its seat's name
# where GeoNames names the division after its seat in English: Alger, Vienne, Moscou).
KNOWN = [
    ("Japon", "Tokyo", "Tokyo", "Asia/Tokyo"),
    ("Japon", "Fukuoka", "Fukuoka", "Asia/Tokyo"),
    ("Algérie", "Alger", "Alger", "Africa/Algiers"),
    ("Algérie", "Adrar", "Adrar", "Africa/Algiers"),
    ("Finlande", "Oulu", "North Ostrobothnia", "Europe/Helsinki"),
    ("Finlande", "Jyväskylä", "Central Finland", "Europe/Helsinki"),
    ("Belgique", "Bruxelles", "Brussels Capital", "Europe/Brussels"),
    ("Belgique", "Liège", "Wallonia", "Europe/Brussels"),
    ("Portugal", "Monção", "Viana do Castelo", "Europe/Lisbon"),
    ("Kosovo", "Pristina", "Pristina", "Europe/Belgrade"),
    ("Royaume-Uni", "Londres", "England", "Europe/London"),
    ("Russie, Fédération de", "Moscou", "Moscou", "Europe/Moscow"),
    ("Autriche", "Vienne", "Vienne", "Europe/Vienna"),
    ("Portugal", "Lisbonne", "Lisbonne", "Europe/Lisbon"),
    ("Égypte", "Le Caire", "Cairo", "Africa/Cairo"),
    ("Liban", "Beyrouth", "Beirut", "Asia/Beirut"),
    ("France", "Lyon", "Rhône", "Europe/Paris"),
    ("France", "Strasbourg", "Bas-Rhin", "Europe/Paris"),
    ("États-Unis", "Chicago", "Illinois", "America/Chicago"),
    ("Norvège", "Bergen", "Vestland", "Europe/Oslo"),
]

# Main cities under their French names, at their published positions (degrees), which both city
# files of the world maps hold as the atlas does.
MAP_CITIES = [
    ("Bruxelles", 50.85, 4.35), ("Alger", 36.75, 3.04), ("Beyrouth", 33.89, 35.50),
    ("Londres", 51.51, -0.13), ("Moscou", 55.75, 37.62), ("Le Caire", 30.04, 31.24),
    # French where a translated list Debian ships names them so; a name longer than the record
    # by the shorter one it begins with, not cut.
    ("Pékin", 39.91, 116.40), ("Le Cap", -33.93, 18.42), ("Barcelone", 41.39, 2.16),
    ("Las Palmas", 28.10, -15.41),
    # French where GeoNames itself has a French name for the place, not its English or local form
    # ("Nizhniy Novgorod", "Rostov-na-Donu", "Arkhangel'sk", "Saint Helier").
    ("Nijni Novgorod", 56.33, 44.00), ("Rostov-sur-le-Don", 47.23, 39.72),
    ("Arkhangelsk", 64.54, 40.54), ("Saint-Hélier", 49.19, -2.10),
]
# Of these, the global map holds only the more populous.
DETAILED_ONLY = {"Saint-Hélier", "Rostov-sur-le-Don"}

# Kosovo has no zone of its own in the tz database; it keeps Serbia's.
EXTRA_ZONES = {"XK": {"Europe/Belgrade"}}
# The towns that GeoNames itself puts in a neighbouring country's zone (border towns, enclaves,
# disputed islands), each with that zone; any other town outside its country's zones is a fault.
ACROSS_BORDERS = {
    ("CA", "Walpole Island", "America/Detroit"),
    ("CY", "Tsada - Tremithousa - Tala (Borders)", "Europe/Athens"),
    ("UZ", "Quvasoy", "Asia/Bishkek"),
    ("UZ", "Shohimardon", "Asia/Bishkek"),
    ("RU", "Kuril’sk", "Asia/Tokyo"),
    ("SO", "Balanbale", "Africa/Addis_Ababa"),
    ("SO", "Cabudwaaq", "Africa/Addis_Ababa"),
    ("SY", "Kabbasin", "Europe/Istanbul"),
    ("VN", "Hoàng Sa", "Asia/Shanghai"),
}


def records(path):
    data = open(path, "rb").read()
    if len(data) % 182:
        raise ValueError("%s: %d bytes, not whole records" % (path, len(data)))
    for start in range(0, len(data), 182):
        fields, at = {}, start
        for name, capacity in FIELDS:
            length = data[at]
            if length > capacity:
                raise ValueError("%s: record %d, %s too long" % (path, start // 182, name))
            fields[name] = data[at + 1:at + 1 + length].decode("cp1252")
            at += 1 + capacity
        yield fields


def map_cities(path):
    """(name, latitude, longitude) of a city file: 26-byte records of a name (a length byte and
    21 characters) and the position in arc minutes as two little-endian 16-bit integers."""
    data = open(path, "rb").read()
    for at in range(0, len(data) - 25, 26):
        name = data[at + 1:at + 1 + min(data[at], 21)].decode("cp1252")
        lat, lon = struct.unpack_from("<hh", data, at + 22)
        yield name, lat / 60, lon / 60


def letters(text):
    text = text.replace("œ", "oe").replace("Œ", "OE").replace("æ", "ae").replace("Æ", "AE")
    text = unicodedata.normalize("NFKD", text.replace("ß", "ss"))
    return "".join(c for c in text if c.isascii() and c.isalnum()).upper()


def angle(text, limit):
    m = re.fullmatch(r"(-?)(\d{1,3})\.(\d\d)", text)
    return bool(m) and int(m.group(3)) < 60 and int(m.group(2)) + int(m.group(3)) / 60 <= limit


def main():
    fr = gettext.translation("iso_3166-1", localedir="/usr/share/locale", languages=["fr"]).gettext
    with open("/usr/share/iso-codes/json/iso_3166-1.json", encoding="utf-8") as f:
        country_of_code = {c["alpha_2"]: fr(c["name"]) for c in json.load(f)["3166-1"]}
    country_of_code["XK"] = "Kosovo"
    links = {}
    for line in open(os.path.join(ZONEINFO, "tzdata.zi"), encoding="utf-8"):
        if line.startswith("L "):
            _, target, name = line.split()
            links[name] = target
    with open(os.path.join(resources, "Zones_Numbers.tzn"), encoding="cp1252") as f:
        indexed = {line.split("\t")[0] for line in f.read().splitlines()}
    zones_of = collections.defaultdict(set)
    # zone.tab gives each country its zones, zone1970.tab the zones shared across borders.
    for table in ("zone.tab", "zone1970.tab"):
        for line in open(os.path.join(ZONEINFO, table), encoding="utf-8"):
            if not line.startswith("#"):
                codes, _, zone = line.split("\t")[:3]
                for code in codes.split(","):
                    zones_of[code].add(zone.strip())
    for code, zones in EXTRA_ZONES.items():
        zones_of[code] |= zones

    faults = collections.Counter()
    examples = collections.defaultdict(list)
    towns = {}
    count = 0

    def fault(kind, text):
        faults[kind] += 1
        if len(examples[kind]) < 5:
            examples[kind].append(text)

    files = sorted(f for f in os.listdir(resources) if f.endswith(".cty"))
    for name in files:
        country = name[:-4]
        previous = ""
        for r in records(os.path.join(resources, name)):
            count += 1
            where = "%s: %s" % (name, r["town"])
            towns[(country, r["town"])] = towns.get((country, r["town"]), []) + [r]
            if not r["town"] or r["key"] != letters(r["town"])[:30] or not r["key"]:
                fault("name or key", where + " / " + r["key"])
            if r["key"][:15].upper() < previous:
                fault("order", where)
            previous = r["key"][:15].upper()
            if not angle(r["lat"], 90) or not angle(r["lon"], 180):
                fault("position", where + " " + r["lat"] + " " + r["lon"])
            if country_of_code.get(r["code"]) != country:
                fault("country", where + " " + r["code"])
            zone = r["zone"]
            if zone not in indexed or not os.path.isfile(os.path.join(ZONEINFO, zone)):
                fault("zone missing from the zone index or tzdata", where + " " + zone)
            elif links.get(zone, zone) not in {links.get(z, z) for z in zones_of[r["code"]]}:
                if (r["code"], r["town"], zone) not in ACROSS_BORDERS:
                    fault("zone of another country", where + " " + zone)
    for country, town, region, zone in KNOWN:
        found = towns.get((country, town), [])
        if not any(r["region"] == region and r["zone"] == zone for r in found):
            fault("known town", "%s, %s: %s" % (country, town,
                                                [(r["region"], r["zone"]) for r in found]))
    for city_file in ("LocCities.dta", "Cities.dta"):
        found = list(map_cities(os.path.join(resources, city_file)))
        for town, lat, lon in MAP_CITIES:
            if city_file == "LocCities.dta" and town in DETAILED_ONLY:
                continue
            if not any(n == town and abs(a - lat) < 0.2 and abs(o - lon) < 0.2 for n, a, o in found):
                fault("map city", "%s: %s" % (city_file, town))

    print("%d files, %d records" % (len(files), count))
    for kind, n in faults.items():
        print("%s: %d, for instance %s" % (kind, n, examples[kind]))
    if "Kosovo.cty" not in files:
        print("Kosovo.cty missing")
        return 1
    return 1 if faults else 0


sys.exit(main())
