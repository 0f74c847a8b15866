#!/usr/bin/python3
"""Draws the legal-time pictures of the entry window: the planisphere "Planisph.jpg" and the
seven region maps "Afrique.jpg", "AmeriqueNord.jpg", "AmeriqueSud.jpg", "Asie.jpg",
"Australie.jpg", "Europe.jpg" and "Russie.jpg".

Everything comes from data the program already ships or that is public:
  - land: the Natural Earth countries of a world-atlas TopoJSON file (public domain);
  - coastlines and borders: the program's own map files vmap4.map (world) and map1.car
    (regions), 6-byte records made by build_maps.py from the same Natural Earth data;
  - principal cities: LocCities.dta (world) and Cities.dta (regions), GeoNames (CC BY 3.0);
  - zones: every town of the atlas files (*.cty) carries its IANA zone name; each land point
    takes the standard offset (summer time left out) of the zone of its nearest atlas town,
    from the IANA database (public domain) as Python's zoneinfo reads it on Debian.

Usage: build_zone_maps.py COUNTRIES_TOPOJSON RESOURCES_DIR [OUTPUT_DIR]
(Debian packages python3-pil, python3-numpy, python3-scipy, tzdata, fonts-dejavu-core.)
"""
import datetime
import glob
import json
import math
import os
import sys
import zoneinfo

import numpy as np
from PIL import Image, ImageDraw, ImageFont
from scipy import ndimage
from scipy.spatial import cKDTree

from geodata import city_records, decode_arcs, map_records, pascal
from map_labels import place_cities

RES = 10  # global rasters at 1/RES degree
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SEA = (205, 225, 242)
COAST = (40, 70, 130)
BORDER = (150, 150, 150)
ZONE_EDGE = (70, 70, 70)
PALETTE = [(255, 238, 170), (190, 228, 168), (168, 208, 240), (246, 192, 188),
           (214, 196, 236), (250, 212, 160)]
NO_LAND = -9999

# name, west, east, south, north (degrees), picture width
REGIONS = [
    ("Afrique", -20.0, 55.0, -37.0, 38.0, 820),
    ("AmeriqueNord", -170.0, -50.0, 7.0, 75.0, 1000),
    ("AmeriqueSud", -92.0, -30.0, -56.0, 14.0, 700),
    ("Asie", 25.0, 150.0, -12.0, 56.0, 1100),
    ("Australie", 110.0, 180.0, -48.0, -8.0, 1000),
    ("Europe", -25.0, 45.0, 34.0, 72.0, 900),
    ("Russie", 20.0, 190.0, 38.0, 78.0, 1200),
]


# ---- Land ---------------------------------------------------------------------------------------

def ring_points(arcs, ring):
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def land_mask(path):
    """True where a country lies, on a grid of 1/RES degree from 90N and 180W."""
    topology = json.load(open(path))
    arcs = decode_arcs(topology)
    width, height = 360 * RES, 180 * RES
    image = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(image)

    def pixel(lon, lat):
        return ((lon + 180.0) * RES, (90.0 - lat) * RES)

    for geometry in topology["objects"]["countries"]["geometries"]:
        if geometry.get("type") == "Polygon":
            polygons = [geometry["arcs"]]
        elif geometry.get("type") == "MultiPolygon":
            polygons = geometry["arcs"]
        else:
            continue
        for polygon in polygons:
            for n, ring in enumerate(polygon):
                points = ring_points(arcs, ring)
                # Rings that cross the date line are made continuous, then drawn on both sides.
                unwrapped = [points[0]]
                for lon, lat in points[1:]:
                    previous = unwrapped[-1][0]
                    while lon - previous > 180:
                        lon -= 360
                    while lon - previous < -180:
                        lon += 360
                    unwrapped.append((lon, lat))
                for shift in (-360, 0, 360):
                    xy = [pixel(lon + shift, lat) for lon, lat in unwrapped]
                    if len(xy) >= 3:
                        draw.polygon(xy, fill=1 if n == 0 else 0)
    return np.array(image, dtype=bool)


# ---- Zones --------------------------------------------------------------------------------------

def sexagesimal(text):
    try:
        value = float(text)
    except ValueError:
        return None
    degrees = math.trunc(value)
    return degrees + (value - degrees) * 100.0 / 60.0


def standard_offsets():
    cache = {}

    def offset(name):
        if name not in cache:
            try:
                zone = zoneinfo.ZoneInfo(name)
                values = [zone.utcoffset(datetime.datetime(2025, m, 15)).total_seconds()
                          for m in (1, 7)]
                cache[name] = round(min(values) / 900)  # quarter hours
            except (zoneinfo.ZoneInfoNotFoundError, ValueError):
                cache[name] = None
        return cache[name]
    return offset


def atlas_towns(resources):
    offset = standard_offsets()
    lats, lons, quarters = [], [], []
    for path in glob.glob(os.path.join(resources, "*.cty")):
        data = open(path, "rb").read()
        for start in range(0, len(data) - 181, 182):
            record = data[start:start + 182]
            lat = sexagesimal(pascal(record, 102, 6))
            lon = sexagesimal(pascal(record, 109, 7))
            zone = pascal(record, 120, 30)
            q = offset(zone) if zone else None
            if lat is None or lon is None or q is None:
                continue
            lats.append(lat)
            lons.append(lon)
            quarters.append(q)
    return np.array(lats), np.array(lons), np.array(quarters, dtype=np.int16)


def unit_vectors(lat, lon):
    la, lo = np.radians(lat), np.radians(lon)
    return np.stack([np.cos(la) * np.cos(lo), np.cos(la) * np.sin(lo), np.sin(la)], axis=-1)


def zone_raster(mask, towns):
    """Standard offset in quarter hours of every land cell (NO_LAND at sea)."""
    lats, lons, quarters = towns
    tree = cKDTree(unit_vectors(lats, lons))
    rows, cols = np.nonzero(mask)
    lat = 90.0 - (rows + 0.5) / RES
    lon = (cols + 0.5) / RES - 180.0
    _, nearest = tree.query(unit_vectors(lat, lon), workers=-1)
    raster = np.full(mask.shape, NO_LAND, dtype=np.int16)
    raster[rows, cols] = quarters[nearest]
    return raster


def zone_colour(q):
    hours = math.floor(q / 4)
    base = PALETTE[hours % len(PALETTE)]
    if q % 4:
        # Half- and quarter-hour zones stand out from both neighbours.
        other = PALETTE[(hours + 3) % len(PALETTE)]
        return tuple(int(0.55 * a + 0.45 * b) - 18 for a, b in zip(base, other))
    return base


def zone_text(q):
    sign = "+" if q >= 0 else "-"
    q = abs(q)
    hours, minutes = divmod(q * 15, 60)
    return f"{sign}{hours}" + (f"h{minutes:02d}" if minutes else "")


# ---- Map files of the program --------------------------------------------------------------------

def polylines(path):
    """Lists of (lat, lon, colour) runs from a 6-byte-record map file."""
    data = open(path, "rb").read()
    lines, current, colour = [], [], COAST
    for code, lat, lon in map_records(data):
        if code != 0:
            if len(current) > 1:
                lines.append((colour, current))
            current = []
            colour = BORDER if code // 1000 == 2 else COAST
        current.append((lat / 60.0, lon / 60.0))
    if len(current) > 1:
        lines.append((colour, current))
    return lines


def cities(path):
    data = open(path, "rb").read()
    return [(name, lat / 60.0, lon / 60.0) for name, lat, lon in city_records(data)]


# ---- Drawing ------------------------------------------------------------------------------------

class Projection:
    """Equirectangular, with degrees of longitude shortened by the cosine of the middle latitude
    on the region maps, so that their shapes look right."""

    def __init__(self, west, east, south, north, width, squeeze):
        self.west, self.east, self.south, self.north = west, east, south, north
        k = math.cos(math.radians((south + north) / 2)) if squeeze else 1.0
        self.sx = width / (east - west)
        self.sy = self.sx / k if squeeze else self.sx
        self.width = width
        self.height = int(round((north - south) * self.sy))

    def xy(self, lat, lon):
        return ((lon - self.west) * self.sx, (self.north - lat) * self.sy)

    def lon_near(self, lon):
        """The longitude shifted by whole turns into the map's span when it can be."""
        for shift in (0, 360, -360):
            if self.west - 1 <= lon + shift <= self.east + 1:
                return lon + shift
        return lon


def sample(raster, projection):
    ys, xs = np.mgrid[0:projection.height, 0:projection.width]
    lon = projection.west + (xs + 0.5) / projection.sx
    lat = projection.north - (ys + 0.5) / projection.sy
    cols = np.floor((((lon + 180.0) % 360.0)) * RES).astype(int) % (360 * RES)
    rows = np.clip(np.floor((90.0 - lat) * RES).astype(int), 0, 180 * RES - 1)
    return raster[rows, cols]


def text_halo(draw, xy, text, font, fill=(0, 0, 0)):
    draw.text(xy, text, font=font, fill=fill, stroke_width=2, stroke_fill=(255, 255, 255))


def draw_map(raster, projection, lines, city_list, title, city_gap, max_cities,
             band_labels):
    zones = sample(raster, projection)
    land = zones != NO_LAND
    picture = np.zeros(zones.shape + (3,), dtype=np.uint8)
    picture[:] = SEA
    for q in np.unique(zones[land]):
        picture[zones == q] = zone_colour(int(q))
    # Zone boundaries: a land cell whose right or lower land neighbour keeps another time.
    edge = np.zeros_like(land)
    differs = (zones[:, 1:] != zones[:, :-1]) & land[:, 1:] & land[:, :-1]
    edge[:, 1:] |= differs
    differs = (zones[1:, :] != zones[:-1, :]) & land[1:, :] & land[:-1, :]
    edge[1:, :] |= differs
    picture[edge] = ZONE_EDGE
    image = Image.fromarray(picture, "RGB")
    draw = ImageDraw.Draw(image)
    small = ImageFont.truetype(FONT, 11)
    label_font = ImageFont.truetype(FONT_BOLD, 13)
    title_font = ImageFont.truetype(FONT_BOLD, 18)

    # The nominal meridian bands of 15 degrees, over the sea.
    for k in range(-12, 14):
        lon = 15 * k - 7.5
        for shift in (0, 360):
            x, _ = projection.xy(0, lon + shift)
            if 0 < x < projection.width:
                for y in range(0, projection.height, 8):
                    if not land[min(y, projection.height - 1), min(int(x), projection.width - 1)]:
                        draw.line([(x, y), (x, y + 3)], fill=(150, 170, 200))
        if band_labels:
            for shift in (0, 360):
                x, _ = projection.xy(0, 15 * k + shift)
                if 10 < x < projection.width - 10 and -12 <= k <= 12:
                    t = zone_text(4 * k)
                    w = draw.textlength(t, font=small)
                    text_halo(draw, (x - w / 2, projection.height - 16), t, small, (40, 60, 110))

    for colour, points in lines:
        previous = None
        for lat, lon in points:
            x, y = projection.xy(lat, projection.lon_near(lon))
            if previous is not None and abs(x - previous[0]) < projection.width / 2:
                draw.line([previous, (x, y)], fill=colour, width=1)
            previous = (x, y)

    # The offset of each large stretch of one zone, near its middle; cities keep away from it.
    labels = []
    for q in np.unique(zones[land]):
        labelled, count = ndimage.label(zones == q)
        if count == 0:
            continue
        sizes = ndimage.sum(np.ones_like(labelled), labelled, range(1, count + 1))
        for index, size in enumerate(sizes, start=1):
            if size < 0.003 * projection.width * projection.height:
                continue
            ys, xs = np.nonzero(labelled == index)
            cy, cx = ys.mean(), xs.mean()
            nearest = np.argmin((ys - cy) ** 2 + (xs - cx) ** 2)
            labels.append((int(xs[nearest]), int(ys[nearest]), zone_text(int(q))))

    note = "Heure légale standard (sans l'heure d'été), décalage sur le temps universel"
    panel = max(draw.textlength(title, font=title_font), draw.textlength(note, font=small)) + 16
    # The zone labels and the title panel first: the cities' names keep off them.
    reserved = [(0, 0, panel + 4, 48)]
    for x, y, t in labels:
        w = draw.textlength(t, font=label_font)
        reserved.append((x - w / 2 - 3, y - 9, x + w / 2 + 3, y + 9))
    places = place_cities([(name, *projection.xy(lat, projection.lon_near(lon))) for name, lat, lon in city_list],
                          lambda name: draw.textlength(name, font=small), projection.width, projection.height,
                          reserved, city_gap, max_cities)
    for name, x, y, left, top in places:
        draw.ellipse([x - 2.5, y - 2.5, x + 2.5, y + 2.5], fill=(200, 0, 0), outline=(80, 0, 0))
        text_halo(draw, (left, top), name, small)
    for x, y, t in labels:
        w = draw.textlength(t, font=label_font)
        text_halo(draw, (x - w / 2, y - 7), t, label_font, (90, 20, 20))

    # The title stands on its own panel, above the bands and the cities.
    draw.rectangle([0, 0, panel, 44], fill=(245, 247, 252), outline=(60, 60, 60))
    text_halo(draw, (8, 6), title, title_font, (20, 30, 80))
    text_halo(draw, (8, 28), note, small, (20, 30, 80))
    draw.rectangle([0, 0, projection.width - 1, projection.height - 1], outline=(60, 60, 60))
    return image


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    topojson, resources = sys.argv[1], sys.argv[2]
    out = sys.argv[3] if len(sys.argv) > 3 else resources
    raster = zone_raster(land_mask(topojson), atlas_towns(resources))

    world = Projection(-180.0, 180.0, -58.0, 84.0, 1800, squeeze=False)
    image = draw_map(raster, world, polylines(os.path.join(resources, "vmap4.map")),
                     cities(os.path.join(resources, "LocCities.dta")),
                     "Planisphère et fuseaux horaires", 3, 90, band_labels=True)
    image.save(os.path.join(out, "Planisph.jpg"), quality=88)

    region_lines = polylines(os.path.join(resources, "map1.car"))
    region_cities = cities(os.path.join(resources, "Cities.dta"))
    for name, west, east, south, north, width in REGIONS:
        projection = Projection(west, east, south, north, width, squeeze=True)
        title = {"AmeriqueNord": "Amérique du Nord", "AmeriqueSud": "Amérique du Sud",
                 "Asie": "Asie"}.get(name, name)
        image = draw_map(raster, projection, region_lines, region_cities,
                         "Régimes horaires - " + title, 3, 60, band_labels=True)
        image.save(os.path.join(out, name + ".jpg"), quality=88)


if __name__ == "__main__":
    main()
