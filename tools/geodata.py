"""What the map and atlas builders share: Natural Earth arcs decoded from TopoJSON, the layouts of
the program's map files (6-byte polyline records) and city files (26-byte records), written by
build_maps.py and read back by build_zone_maps.py, and the GeoNames places with the French
names of the main cities, which the atlas and the city files take alike."""
import json
import os
import re
import struct
import unicodedata

MAP_RECORD = struct.Struct("<hhh")  # code, latitude, longitude in arc minutes
CITY_RECORD_SIZE = 26
CITY_NAME_CAPACITY = 21             # a Pascal short string, then latitude and longitude
CITY_POSITION = struct.Struct("<hh")


def decode_arcs(topology):
    """The arcs of a quantized TopoJSON topology as lists of (longitude, latitude)."""
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def pascal(data, offset, capacity):
    """A Windows-1252 short string: a length byte, then at most `capacity` characters."""
    length = min(data[offset], capacity)
    return data[offset + 1:offset + 1 + length].decode("cp1252", "replace")


def map_records(data):
    """(code, latitude, longitude) of each whole record of a map file, in arc minutes."""
    for start in range(0, len(data) - MAP_RECORD.size + 1, MAP_RECORD.size):
        yield MAP_RECORD.unpack_from(data, start)


def city_record(name, lat_minutes, lon_minutes):
    data = name.encode("cp1252", "replace")[:CITY_NAME_CAPACITY]
    return (bytes([len(data)]) + data + bytes(CITY_NAME_CAPACITY - len(data))
            + CITY_POSITION.pack(lat_minutes, lon_minutes))


def city_records(data):
    """(name, latitude, longitude) of each whole record of a city file, in arc minutes."""
    for start in range(0, len(data) - CITY_RECORD_SIZE + 1, CITY_RECORD_SIZE):
        name = pascal(data, start, CITY_NAME_CAPACITY)
        lat, lon = CITY_POSITION.unpack_from(data, start + 1 + CITY_NAME_CAPACITY)
        yield name, lat, lon


# ---- GeoNames places ---------------------------------------------------------------------------

SEATS = ("PPLC", "PPLA", "PPLA2", "PPLA3")


def places(path):
    """The places of a GeoNames city list (cities500.txt) that its cities1000 list would hold:
    1000 inhabitants or more, or the seat of a division down to the third level. Each is a dict
    of the fields the builders use."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 18:
                continue
            population = int(fields[14]) if fields[14].isdigit() else 0
            if population < 1000 and fields[7] not in SEATS:
                continue
            yield {"id": fields[0], "name": fields[1], "ascii": fields[2],
                   "alternate": fields[3].split(","),
                   "lat": float(fields[4]), "lon": float(fields[5]),
                   "lat_text": fields[4], "lon_text": fields[5], "feature": fields[7],
                   "country": fields[8], "admin1": fields[10], "admin2": fields[11],
                   "population": population, "zone": fields[17]}


def cp1252_name(place):
    """The place's name, or its ASCII name when the name has no Windows-1252 spelling (the name
    with its accents dropped when GeoNames gives none)."""
    try:
        place["name"].encode("cp1252")
        return place["name"]
    except UnicodeEncodeError:
        return place["ascii"] or ascii_folded(place["name"]).encode("cp1252", "replace").decode("cp1252")


def ascii_folded(text):
    """The text without its accents."""
    return "".join(c for c in unicodedata.normalize("NFKD", text) if not unicodedata.combining(c))


def zone_links(zoneinfo="/usr/share/zoneinfo/tzdata.zi"):
    """Old zone names and aliases of the tz database, each with the zone it stands for."""
    links = {}
    with open(zoneinfo, encoding="utf-8") as f:
        for line in f:
            if line.startswith("L "):
                _, target, name = line.split()
                links[name] = target
    return links


def french_city_names(all_places, cldr_time_zone_names, own_names=False):
    """French names of the main city of each time zone, from the French exemplar cities of the
    Unicode CLDR (main/fr/timeZoneNames.json of the npm package "cldr-dates-full"): {GeoNames id:
    name}. The city is the most populous place of the zone named as the zone's CLDR identifier
    names it ("Europe/Brussels", "Brussels") that GeoNames also knows by the French name, so
    that a zone named after a smaller place than its city ("America/Miquelon", "Saint-Pierre")
    or folded by the tz database into another ("Europe/Vatican" into "Europe/Rome") renames
    nothing. The exemplar loses the qualifier that tells it from a namesake ("Tripoli (Libye)").
    With `own_names`, an exemplar that is the place's own name ("Kyiv") is kept too, so that
    another list's name ("Kiev") does not override the CLDR's choice."""
    with open(cldr_time_zone_names, encoding="utf-8") as f:
        zones = json.load(f)["main"]["fr"]["dates"]["timeZoneNames"]["zone"]
    exemplars = {}

    def walk(node, path):
        for key, value in node.items():
            if not isinstance(value, dict):
                continue
            if "exemplarCity" in value:
                name = re.sub(r"\s*[\[(].*$", "", value["exemplarCity"]).strip()
                exemplars["/".join(path + [key])] = name
            else:
                walk(value, path + [key])
    walk(zones, [])

    # CLDR keeps the first spelling of a zone ("Asia/Katmandu") where GeoNames may have the tz
    # database's current one ("Asia/Kathmandu").
    links = zone_links()
    wanted = {}
    for zone, french in exemplars.items():
        city = zone.rsplit("/", 1)[-1].replace("_", " ")
        try:
            french.encode("cp1252")
        except UnicodeEncodeError:
            continue
        for spelling in {zone, links.get(zone, zone)}:
            wanted[(spelling, city)] = french
    chosen = {}
    for place in all_places:
        for city in {place["name"], place["ascii"]}:
            french = wanted.get((place["zone"], city))
            if (french and (own_names or french != place["name"])
                    and (french in place["alternate"] or french == place["name"])
                    and place["population"] > chosen.get(french, (-1, ""))[0]):
                chosen[french] = (place["population"], place["id"])
    return {place_id: french for french, (_, place_id) in chosen.items()}


# ---- French names the maps add ------------------------------------------------------------------

ISO_CODES = "/usr/share/iso-codes/json/iso_3166-2.json"
WEATHER_LOCATIONS = "/usr/share/libgweather-4/Locations.xml"
LOCALES = "/usr/share/locale"


def letters(name):
    """A name's letters and digits: accents folded, blanks and punctuation dropped, upper case."""
    return "".join(c for c in ascii_folded(name) if c.isascii() and c.isalnum()).upper()


def translations(domain):
    """The French catalogue of a gettext domain: gettext and pgettext, or the names as they are
    when the catalogue is not installed."""
    import gettext
    try:
        return gettext.translation(domain, localedir=LOCALES, languages=["fr"])
    except OSError:
        return gettext.NullTranslations()


def translated_city_names(all_places, iso_codes=ISO_CODES, weather_locations=WEATHER_LOCATIONS):
    """French names of cities from two translated name lists that Debian ships, {GeoNames id:
    name}: the first-level divisions of iso-codes (iso_3166-2) that are a city of their own
    ("Sankt-Peterburg", "Saint-Pétersbourg"; "Wien", "Vienne"), given to the country's capital or
    division seat GeoNames knows under the division's name; and the cities of GNOME's weather
    locations (libgweather, "Beijing", "Pékin"; "Cape Town", "Le Cap"), given to the place of
    the same country GeoNames knows under the English name. Either holds only where GeoNames
    also lists the French name among the place's names, so a translation meant for a namesake
    (Barcelona in Venezuela) or for a division named after a city it is not reaches nothing;
    among several places, the most populous takes it."""
    import xml.etree.ElementTree as ElementTree

    # (country, letters of a name the place is known by) -> French names; the divisions' only
    # for a seat, the weather list's cities for any place.
    by_division, by_city = {}, {}

    iso = translations("iso_3166-2")
    with open(iso_codes, encoding="utf-8") as f:
        for d in json.load(f)["3166-2"]:
            french = iso.gettext(d["name"])
            if letters(french) != letters(d["name"]):
                by_division.setdefault((d["code"][:2], letters(d["name"])), set()).add(french)

    weather = translations("libgweather-4.0-locations")
    for country in ElementTree.parse(weather_locations).getroot().iter("country"):
        code = (country.findtext("iso-code") or "").strip()
        for city in country.iter("city"):
            tag = city.find("_name")
            if tag is None or not tag.text:
                continue
            english = tag.text.strip()
            context = tag.get("msgctxt")
            french = weather.pgettext(context, english) if context else weather.gettext(english)
            if letters(french) != letters(english):
                by_city.setdefault((code, letters(english)), set()).add(french)

    chosen = {}
    for place in all_places:
        lists = (by_division, by_city) if place["feature"] in ("PPLC", "PPLA") else (by_city,)
        for name in {place["name"], place["ascii"], *place["alternate"]}:
            for wanted in lists:
                for french in wanted.get((place["country"], letters(name)), ()):
                    try:
                        french.encode("cp1252")
                    except UnicodeEncodeError:
                        continue
                    if (french in place["alternate"] and french != place["name"]
                            and place["population"] > chosen.get(french, (-1, ""))[0]):
                        chosen[french] = (place["population"], place["id"])
    names = {}
    for french, (_, place_id) in sorted(chosen.items()):
        names.setdefault(place_id, french)
    return names


GEONAMES_FRENCH = os.path.join(LOCALES, "fr", "LC_MESSAGES", "geonames.mo")
DIVISION_NAME = re.compile(r"(Préfecture|Province|District|Comté|Municipalité|Région|Département|Gouvernorat)\b")


def geonames_french_names(all_places, catalogue=GEONAMES_FRENCH):
    """French names of cities from GeoNames' own alternate names in French, as Debian's
    libgeonames-common carries them (the French catalogue of its "geonames" domain, keyed by
    GeoNames id: "520555", "Nijni Novgorod"), {GeoNames id: name}. A name holds only where the
    place also lists it among its names in cities500.txt and it has a Windows-1252 spelling; a
    division's name given to its seat ("Préfecture de Bijie") is left out."""
    import gettext
    with open(catalogue, "rb") as f:
        french_by_id = gettext.GNUTranslations(f)._catalog
    names = {}
    for place in all_places:
        french = french_by_id.get(str(place["id"]))
        if not french or french == place["name"] or DIVISION_NAME.match(french):
            continue
        try:
            french.encode("cp1252")
        except UnicodeEncodeError:
            continue
        if french in place["alternate"]:
            names[place["id"]] = french
    return names


def fitting_name(place, name, capacity=CITY_NAME_CAPACITY):
    """The name, or when it does not fit the record the longest of the place's other names that
    does and is made of the name's own words, in their order: one that begins it ("Las Palmas"
    for "Las Palmas de Gran Canaria") before one further in ("Bariloche" for "San Carlos de
    Bariloche"); without one, the name's first words that fit. Never a word cut."""
    def fits(text):
        try:
            return len(text.encode("cp1252")) <= capacity
        except UnicodeEncodeError:
            return False

    if fits(name):
        return name
    words = re.split(r"[ -]+", name)

    def run(text):
        part = re.split(r"[ -]+", text)
        for k in range(len(words) - len(part) + 1):
            if words[k:k + len(part)] == part:
                return k
        return None

    found = [(run(a) != 0, -len(a), a) for a in place["alternate"] if a and fits(a) and run(a) is not None]
    if found:
        return min(found)[2]
    cut = name
    while not fits(cut) and re.search(r"[ -]", cut):
        cut = re.sub(r"[ -]+[^ -]*$", "", cut)
    # A run of words that ends on a particle ("de", "do", "del") says less than the shorter one.
    while re.search(r"[ -](de|do|da|dos|das|del|de la|de los|du|des|la|le|an der|am)$", cut):
        cut = re.sub(r"[ -]+[^ -]*$", "", cut)
    return cut if fits(cut) else name
