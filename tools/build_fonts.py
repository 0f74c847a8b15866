#!/usr/bin/env fontforge
# Builds the fonts that Vespra expects beside the program, from freely licensed
# glyphs on a Debian machine plus a few simple outlines drawn here:
#
#   fontforge -script tools/build_fonts.py [output folder, default resources/]
#
# The program writes every symbol as a LETTER of its symbol fonts; which letter
# stands for which symbol is fixed by the program (the tables below), not by us.
# Letters are given as Windows-1252 bytes, the program's own codes: a byte of
# 0x80 or more is stored at the Unicode code point that byte decodes to, since
# Qt text is Unicode (byte 0xD5 is drawn by asking for U+00D5 "Õ").
#
# Sources (Debian packages):
#   fonts-noto-core   NotoSansSymbols-Regular.ttf   SIL Open Font License 1.1
#   fonts-dejavu-core DejaVuSans*.ttf, DejaVuSansMono.ttf
#                     Bitstream Vera licence + public-domain DejaVu changes
#   fonts-symbola     Symbola_hint.ttf               "free for any use"
# The generated TTFs are committed in resources/, so building the program needs
# no fontforge.

import os
import sys
import math

os.environ.setdefault("SOURCE_DATE_EPOCH", "1767225600")  # stable head dates

import fontforge
import psMat

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "resources")

SOURCES = {
    "noto": "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "dejavu": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "dejavub": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "symbola": "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
}
MONO_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

# Metrics shared by every symbol font. The program centres a glyph by half the
# width and height of the sample "a" or "A": every symbol therefore has the same
# advance W and is centred on the middle of the line box (ascent + descent).
EM = 1000
ASCENT = 800
DESCENT = 200
W = 1000
CY = (ASCENT - DESCENT) / 2          # vertical centre of the line box
BOX = 780                            # largest side of a symbol
STROKE = 64                          # pen of the drawn outlines
MAX_SIDE = 800                       # no symbol larger than this
SOURCE_SCALE = {"noto": 1.0}         # sources whose symbols keep their relative sizes
TEXT_SCALE = 540.0 / 729.0           # letters of DejaVu Sans at a cap height of 540


_open = {}


def source(key):
    if key not in _open:
        _open[key] = fontforge.open(SOURCES[key])
    return _open[key]


def source_layer(key, cp):
    """Outline of a source glyph in our units (references resolved)."""
    f = source(key)
    if cp not in f:
        raise KeyError("%s lacks U+%04X" % (key, cp))
    g = f[cp]
    if g.references:
        g.unlinkRef()
    layer = g.foreground.dup()
    layer.is_quadratic = False
    layer.transform(psMat.scale(EM / f.em))
    return layer


def bbox(layer):
    return layer.boundingBox()


def fit(layer, cx, cy, w, h):
    """Scale uniformly so that the outline fits w x h, centred on (cx, cy)."""
    x0, y0, x1, y1 = bbox(layer)
    bw, bh = max(x1 - x0, 1), max(y1 - y0, 1)
    s = min(w / bw, h / bh)
    layer.transform(psMat.translate(-(x0 + x1) / 2, -(y0 + y1) / 2))
    layer.transform(psMat.scale(s))
    layer.transform(psMat.translate(cx, cy))
    return layer


# ----------------------------------------------------------------------------
# Drawing: outlines in coordinates centred on the symbol (±BOX/2), stroked with
# round caps. Lines and rings are stroked; discs and polygons are filled.

_scratch = fontforge.font()
_scratch.em = EM


class Pen:
    def __init__(self, stroke=STROKE):
        self.stroke = stroke
        self.paths = []      # (points/segments, closed) to be stroked
        self.fills = fontforge.layer()

    # -- stroked paths
    def line(self, *pts):
        c = fontforge.contour()
        c.moveTo(*pts[0])
        for p in pts[1:]:
            c.lineTo(*p)
        self.paths.append(c)
        return self

    def arc(self, cx, cy, r, a0, a1, ry=None, closed=False):
        """Arc from angle a0 to a1 (degrees, counter-clockwise if a1 > a0)."""
        ry = r if ry is None else ry
        c = fontforge.contour()
        n = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
        step = math.radians(a1 - a0) / n
        k = 4.0 / 3.0 * math.tan(step / 4)
        a = math.radians(a0)
        c.moveTo(cx + r * math.cos(a), cy + ry * math.sin(a))
        for _ in range(n):
            b = a + step
            p1 = (cx + r * (math.cos(a) - k * math.sin(a)), cy + ry * (math.sin(a) + k * math.cos(a)))
            p2 = (cx + r * (math.cos(b) + k * math.sin(b)), cy + ry * (math.sin(b) - k * math.cos(b)))
            c.cubicTo(p1, p2, (cx + r * math.cos(b), cy + ry * math.sin(b)))
            a = b
        if closed:
            c.closed = True
        self.paths.append(c)
        return self

    def ring(self, cx, cy, r, ry=None):
        return self.arc(cx, cy, r, 0, 360, ry=ry, closed=True)

    # -- filled shapes
    def disc(self, cx, cy, r):
        c = fontforge.unitShape(0)
        c.transform(psMat.compose(psMat.scale(r), psMat.translate(cx, cy)))
        if not c.isClockwise():
            c.reverseDirection()
        self.fills += c
        return self

    def polygon(self, *pts):
        c = fontforge.contour()
        c.moveTo(*pts[0])
        for p in pts[1:]:
            c.lineTo(*p)
        c.closed = True
        if not c.isClockwise():
            c.reverseDirection()
        self.fills += c
        return self

    def half_disc(self, cx, cy, r, side):
        """Filled half disc, side -1 = left half, +1 = right half."""
        c = fontforge.contour()
        k = 4.0 / 3.0 * math.tan(math.pi / 8)
        c.moveTo(cx, cy + r)
        c.cubicTo((cx + side * k * r, cy + r), (cx + side * r, cy + k * r), (cx + side * r, cy))
        c.cubicTo((cx + side * r, cy - k * r), (cx + side * k * r, cy - r), (cx, cy - r))
        c.closed = True
        if not c.isClockwise():
            c.reverseDirection()
        self.fills += c
        return self

    def add(self, layer):
        for c in layer:
            self.fills += c
        return self

    def hole(self, layer):
        """Cuts the outline out of the filled shapes (counter-clockwise contour)."""
        for c in layer:
            if c.isClockwise():
                c.reverseDirection()
            self.fills += c
        return self

    # -- pieces from the source fonts and letters
    def glyph(self, key, cp, cx, cy, w, h):
        return self.add(fit(source_layer(key, cp), cx, cy, w, h))

    def text(self, s, cx, cy, w, h, key="dejavub"):
        return self.add(fit(text_layer(s, key), cx, cy, w, h))

    def layer(self):
        g = _scratch.createChar(-1, "scratch")
        g.clear()
        if self.paths:
            lay = fontforge.layer()
            for c in self.paths:
                lay += c
            g.foreground = lay
            g.stroke("circular", self.stroke, "round", "round")
            g.removeOverlap()
        out = g.foreground.dup()
        for c in self.fills:
            out += c
        g.foreground = out
        g.removeOverlap()
        g.correctDirection()
        res = g.foreground.dup()
        _scratch.removeGlyph(g)
        return res


def text_layer(s, key="dejavub"):
    f = source(key)
    out = fontforge.layer()
    out.is_quadratic = False
    x = 0
    for ch in s:
        g = f[ord(ch)]
        if g.references:
            g.unlinkRef()
        lay = g.foreground.dup()
        lay.is_quadratic = False
        lay.transform(psMat.translate(x, 0))
        for c in lay:
            out += c
        x += g.width
    out.transform(psMat.scale(EM / f.em))
    return out


# ----------------------------------------------------------------------------
# Hand-drawn symbols (no free font has them, or ours keeps the set uniform).

R = BOX / 2


def sun(p):
    p.ring(0, 0, 0.78 * R)
    p.disc(0, 0, 0.16 * R)


def square(p):
    a = 0.72 * R
    p.line((-a, -a), (a, -a), (a, a), (-a, a), (-a, -a))


def semisextile(p):
    a = 0.62 * R
    p.line((-a, 0.75 * R), (0, -0.35 * R), (a, 0.75 * R))
    p.line((-0.72 * R, -0.72 * R), (0.72 * R, -0.72 * R))


def quincunx(p):
    a = 0.62 * R
    p.line((-a, -0.75 * R), (0, 0.35 * R))
    p.line((0, 0.35 * R), (a, -0.75 * R))
    p.line((-0.72 * R, 0.72 * R), (0.72 * R, 0.72 * R))


def trine(p):
    a = 0.9 * R
    h = a * math.sqrt(3) / 2
    p.line((-a, -0.75 * h), (a, -0.75 * h), (0, 1.25 * h), (-a, -0.75 * h))


def semisquare(p):
    a = 0.8 * R
    p.line((a, -0.6 * a), (-a, -0.6 * a), (a * 0.55, a * 0.9))


def semioctile(p):
    # the 45° angle with a bisecting stroke: half of the semi-square
    a = 0.8 * R
    p.line((a, -0.6 * a), (-a, -0.6 * a), (a * 0.55, a * 0.9))
    p.line((-a, -0.6 * a), (a, 0.05 * a))


def part_of_fortune(p):
    r = 0.78 * R
    p.ring(0, 0, r)
    d = r * math.sqrt(0.5)
    p.line((-d, -d), (d, d))
    p.line((-d, d), (d, -d))


def earth(p):
    r = 0.78 * R
    p.ring(0, 0, r)
    p.line((-r, 0), (r, 0))
    p.line((0, -r), (0, r))


# The four spheres' centre symbols: a sphere (a ring) with the plane that gives it its frame,
# seen obliquely as an ellipse, and what stands at its centre.
def sphere_helio(p):
    # the ecliptic around the Sun
    p.ring(0, 0, 0.78 * R)
    p.ring(0, 0, 0.78 * R, ry=0.26 * R)
    p.disc(0, 0, 0.2 * R)


def sphere_geo_ecliptic(p):
    # the ecliptic around the Earth
    p.ring(0, 0, 0.78 * R)
    p.ring(0, 0, 0.78 * R, ry=0.26 * R)
    light = Pen(stroke=0.7 * STROKE)
    light.ring(0, 0, 0.2 * R)
    light.line((-0.2 * R, 0), (0.2 * R, 0))
    light.line((0, -0.2 * R), (0, 0.2 * R))
    p.add(light.layer())


def sphere_local(p):
    # the horizon, the observer and the vertical up to the zenith
    p.ring(0, 0, 0.78 * R)
    p.ring(0, 0, 0.78 * R, ry=0.22 * R)
    p.line((0, 0), (0, 0.78 * R))
    p.disc(0, 0, 0.13 * R)


def sphere_equatorial(p):
    # the equator and the axis of the poles
    p.ring(0, 0, 0.78 * R)
    p.ring(0, 0, 0.78 * R, ry=0.26 * R)
    p.line((0, -R), (0, R))


def pluto_circle(p):
    # circle in the cup of a crescent, over a cross
    p.arc(0, 0.38 * R, 0.5 * R, 180, 360)
    p.ring(0, 0.55 * R, 0.2 * R)
    p.line((0, -0.12 * R), (0, -0.95 * R))
    p.line((-0.32 * R, -0.55 * R), (0.32 * R, -0.55 * R))


def pholus(p):
    # small circle on a stem that rises out of a cup
    p.ring(0, 0.68 * R, 0.22 * R)
    p.line((0, 0.46 * R), (0, -0.9 * R))
    p.arc(0, -0.15 * R, 0.5 * R, 180, 360)


def lilith(filled):
    def draw(p):
        # crescent (opening to the right) over a cross
        cx, cy, r = -0.05 * R, 0.42 * R, 0.5 * R
        if filled:
            p.add(crescent(cx, cy, r, 0.86 * r, 0.38 * r, 0.12 * r))
        else:
            p.arc(cx, cy, r, 60, 300)
            p.arc(cx + 0.38 * r, cy + 0.12 * r, 0.86 * r, 78, 256)
        p.line((cx, cy - r), (cx, -0.95 * R))
        p.line((cx - 0.3 * R, -0.6 * R), (cx + 0.3 * R, -0.6 * R))
    return draw


def crescent(cx, cy, r, r2, dx, dy):
    """Filled crescent: disc (cx, cy, r) less disc (cx+dx, cy+dy, r2), built as
    one closed outline from the two arcs between their crossing points."""
    # crossing points of the two circles
    x2, y2 = cx + dx, cy + dy
    d = math.hypot(dx, dy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx - h * dy / d, my + h * dx / d)
    p2 = (mx + h * dy / d, my - h * dx / d)
    ang = lambda c, pt: math.degrees(math.atan2(pt[1] - c[1], pt[0] - c[0]))
    a1 = ang((cx, cy), p1)
    a2 = ang((cx, cy), p2)
    b1 = ang((x2, y2), p1)
    b2 = ang((x2, y2), p2)
    # outer arc from p1 counter-clockwise round the far side to p2
    while a2 < a1:
        a2 += 360
    pts = []
    n = 24
    for i in range(n + 1):
        t = math.radians(a1 + (a2 - a1) * i / n)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    # inner arc back from p2 to p1, clockwise on the cut circle
    while b1 > b2:
        b1 -= 360
    for i in range(n + 1):
        t = math.radians(b2 - (b2 - b1) * i / n)
        pts.append((x2 + r2 * math.cos(t), y2 + r2 * math.sin(t)))
    c = fontforge.contour()
    c.moveTo(*pts[0])
    for q in pts[1:]:
        c.lineTo(*q)
    c.closed = True
    if not c.isClockwise():
        c.reverseDirection()
    lay = fontforge.layer()
    lay += c
    return lay


def new_moon(p):
    p.disc(0, 0, 0.72 * R)


def full_moon(p):
    p.ring(0, 0, 0.66 * R)


def quarter(side):
    def draw(p):
        p.ring(0, 0, 0.66 * R)
        p.half_disc(0, 0, 0.66 * R, side)
    return draw


def solar_eclipse(p):
    # the Sun (ring and dot) half covered by the dark disc of the Moon
    p.ring(-0.18 * R, -0.12 * R, 0.68 * R)
    p.disc(-0.18 * R, -0.12 * R, 0.13 * R)
    p.disc(0.3 * R, 0.3 * R, 0.56 * R)


def lunar_eclipse(p):
    # a light crescent of the Moon left in the dark disc of the Earth's shadow
    p.disc(0, 0, 0.8 * R)
    p.hole(crescent(-0.1 * R, 0, 0.58 * R, 0.5 * R, 0.26 * R, 0.0))


def parallel(p):
    p.line((-0.22 * R, -0.8 * R), (-0.22 * R, 0.8 * R))
    p.line((0.22 * R, -0.8 * R), (0.22 * R, 0.8 * R))


def contraparallel(p):
    parallel(p)
    p.line((-0.6 * R, 0), (0.6 * R, 0))


def eros(p):
    # a heart pierced by an arrow
    c, r = 0.3 * R, 0.3 * R
    d = r * math.sqrt(0.5)
    bottom = (0, -0.62 * R)
    p.arc(-c, 0.25 * R, r, 0, 225)
    p.line((-c - d, 0.25 * R - d), bottom, (c + d, 0.25 * R - d))
    p.arc(c, 0.25 * R, r, -45, 180)
    p.line((-0.9 * R, -0.9 * R), (0.72 * R, 0.72 * R))
    p.polygon((0.95 * R, 0.95 * R), (0.5 * R, 0.82 * R), (0.82 * R, 0.5 * R))


def midpoint(a, b, bar=False):
    """Two point glyphs on a diagonal with a slash between them, drawn with a pen as
    light as the small glyphs'."""
    def draw(p):
        p.glyph(a[0], a[1], -0.5 * R, 0.42 * R, 1.1 * R, 1.1 * R)
        p.glyph(b[0], b[1], 0.5 * R, -0.42 * R, 1.1 * R, 1.1 * R)
        light = Pen(stroke=0.6 * STROKE)
        light.line((-0.35 * R, -0.95 * R), (0.35 * R, 0.95 * R))
        if bar:
            light.line((-1.0 * R, -1.1 * R), (-0.1 * R, -1.1 * R))
        p.add(light.layer())
    return draw


def any_midpoint(p):
    p.ring(-0.5 * R, 0.45 * R, 0.28 * R)
    p.ring(0.5 * R, -0.45 * R, 0.28 * R)
    p.line((-0.35 * R, -0.95 * R), (0.35 * R, 0.95 * R))


def conception_moon(p):
    # the Moon's crescent holding a seed
    p.glyph("noto", 0x263D, 0.2 * R, 0, 1.3 * R, 1.5 * R)
    p.disc(-0.12 * R, 0, 0.2 * R)


def arrow_head(p):
    p.polygon((0.55 * R, 0), (-0.45 * R, 0.5 * R), (-0.2 * R, 0), (-0.45 * R, -0.5 * R))


# ----------------------------------------------------------------------------
# Letter tables.
#
# Each entry: byte -> (what it stands for, how it is made)
#   ("src", font, code point[, size])   a glyph of a source font, fitted in the box
#   ("txt", letters[, size])            letters of DejaVu Sans at one cap height
#   ("draw", function[, size])          drawn above
#   ("plain", font, code point)         an ordinary text character, kept as is
#   ("as", byte)                        the same glyph as another letter

def aspect_specs():
    """Aspect n = 1..27 in the order of the aspect table."""
    return {
        1: ("conjonction 0°", ("src", "noto", 0x260C, 670)),
        2: ("semi-sextile 30°", ("draw", semisextile)),
        3: ("semi-carré 45°", ("draw", semisquare)),
        4: ("sextile 60°", ("src", "noto", 0x26B9, 650)),
        5: ("carré 90°", ("draw", square)),
        6: ("trigone 120°", ("draw", trine)),
        7: ("sesqui-carré 135°", ("src", "noto", 0x26BC, 670)),
        8: ("quinconce 150°", ("draw", quincunx)),
        9: ("opposition 180°", ("src", "noto", 0x260D, 670)),
        10: ("novile 40°", ("txt", "N")),
        11: ("septile 360/7", ("txt", "S7")),
        12: ("quintile 72°", ("txt", "Q")),
        13: ("sesqui-quintile 108°", ("txt", "sQ")),
        14: ("bi-quintile 144°", ("txt", "bQ")),
        15: ("bi-septile 720/7", ("txt", "bS")),
        16: ("tri-septile 1080/7", ("txt", "tS")),
        17: ("décile 36°", ("txt", "D")),
        18: ("bi-novile 80°", ("txt", "bN")),
        19: ("quadri-novile 160°", ("txt", "qN")),
        20: ("semi-octile 22°30'", ("draw", semioctile)),
        21: ("15°", ("txt", "15")),
        22: ("undécile 360/11", ("txt", "U1")),
        23: ("bi-undécile 720/11", ("txt", "U2")),
        24: ("tri-undécile 1080/11", ("txt", "U3")),
        25: ("quadri-undécile 1440/11", ("txt", "U4")),
        26: ("quinti-undécile 1800/11", ("txt", "U5")),
        27: ("140°", ("txt", "140")),
    }


def cp1252(byte):
    return ord(bytes([byte]).decode("cp1252"))


def symbol_table(pluto):
    t = {}
    pts = [
        ("Soleil", ("draw", sun)),
        ("Lune", ("src", "noto", 0x263D)),
        ("Mercure", ("src", "noto", 0x263F)),
        ("Vénus", ("src", "noto", 0x2640)),
        ("Mars", ("src", "noto", 0x2642, 620)),
        ("Jupiter", ("src", "noto", 0x2643)),
        ("Saturne", ("src", "noto", 0x2644)),
        ("Uranus", ("src", "noto", 0x2645)),
        ("Neptune", ("src", "noto", 0x2646)),
        pluto,
        ("Ascendant", ("txt", "AC")),
        ("Milieu du Ciel", ("txt", "MC")),
        ("Noeud Nord", ("src", "noto", 0x260A)),
        ("Lune Noire", ("src", "noto", 0x26B8)),
        ("Part de Fortune", ("draw", part_of_fortune)),
    ]
    for i, e in enumerate(pts):
        t[0x41 + i] = e                                   # A..O, points 1..15
    t[ord("P")] = ("Chiron (lettre 64 + 16)", ("src", "noto", 0x26B7))
    for ch, e in zip("QRSTUVW", [
            ("Chiron", ("src", "noto", 0x26B7)),
            ("Pholus", ("draw", pholus)),
            ("Cérès", ("src", "noto", 0x26B3)),
            ("Pallas", ("src", "noto", 0x26B4)),
            ("Junon", ("src", "noto", 0x26B5)),
            ("Vesta", ("src", "noto", 0x26B6)),
            ("Noeud Sud", ("src", "noto", 0x260B))]):
        t[ord(ch)] = e                                    # points 16..22
    t[ord("X")] = ("Vertex", ("txt", "Vx"))
    t[ord("Y")] = ("co-ascendant", ("txt", "Ca"))
    t[ord("Z")] = ("ascendant polaire", ("txt", "Pa"))
    t[ord("[")] = ("point Est", ("txt", "Ep"))
    t[ord("\\")] = ("point Vernal", ("src", "noto", 0x2648))
    t[ord("]")] = ("Nouvelle Lune (point 28)", ("draw", new_moon))
    t[ord("^")] = ("Premier Quartier", ("draw", quarter(-1)))
    t[ord("_")] = ("Pleine Lune (point 29)", ("draw", full_moon))
    t[ord("`")] = ("Dernier Quartier", ("draw", quarter(+1)))
    for s in range(1, 13):
        t[96 + s] = ("signe %d" % s, ("src", "noto", 0x2647 + s))  # a..l
    asp = aspect_specs()
    for n in range(1, 28):
        t[185 + n] = ("aspect %d, grille" % n, asp[n][1])   # º .. Ô
    for n in range(1, 15):
        t[108 + n] = ("aspect %d, trait" % n, asp[n][1])    # m .. z
    t[ord("{")] = ("Lune Noire moyenne", ("src", "noto", 0x26B8))
    t[ord("|")] = ("Lune Noire osculatrice", ("draw", lilith(False)))
    t[ord("}")] = ("Lilith, astéroïde 1181", ("txt", "Li"))
    t[ord("~")] = ("aspect 18, trait", asp[18][1])
    for n in range(20, 28):                               # aspects 20..27 on lines
        b = 108 + n
        try:
            cp1252(b)
        except UnicodeDecodeError:
            continue                                      # 0x81 has no character
        t[b] = ("aspect %d, trait" % n, asp[n][1])
    t[ord("@")] = ("rétrograde", ("src", "dejavu", 0x211E, 480, "retro"))
    t[ord("$")] = ("éclipse solaire", ("draw", solar_eclipse))
    t[ord("%")] = ("éclipse lunaire", ("draw", lunar_eclipse))
    t[ord(".")] = ("mi-point Saturne/Uranus (point 26)",
                   ("draw", midpoint(("noto", 0x2644), ("noto", 0x2645))))
    t[ord("<")] = ("opposé du mi-point Saturne/Uranus (point 27)",
                   ("draw", midpoint(("noto", 0x2644), ("noto", 0x2645), bar=True)))
    t[ord(":")] = ("mi-point Soleil/Lune",
                   ("draw", midpoint(("dejavu", 0x2609), ("noto", 0x263D))))
    t[ord(";")] = ("mi-point, passage sur un degré", ("draw", any_midpoint))
    t[ord(">")] = ("flèche des tirets", ("draw", arrow_head, 420))
    t[0xD5] = ("parallèle", ("draw", parallel))
    t[0xD6] = ("contre-parallèle", ("draw", contraparallel))
    t[0xD7] = ("Terre", ("draw", earth))
    bodies = {
        0xD8: ("Quaoar", ("txt", "Qu")),
        0xDA: ("Sedna", ("txt", "Se")),
        0xDB: ("Eris", ("txt", "Er")),
        0xDC: ("Chiron", ("src", "noto", 0x26B7)),
        0xDD: ("Pholus", ("draw", pholus)),
        0xDE: ("Ixion", ("txt", "Ix")),
        0xDF: ("Nessus", ("txt", "Ne")),
        0xE0: ("Asbolus", ("txt", "As")),
        0xE1: ("Chariklo", ("txt", "Ck")),
        0xE2: ("Hylonome", ("txt", "Hy")),
        0xE3: ("Cérès", ("src", "noto", 0x26B3)),
        0xE4: ("Pallas", ("src", "noto", 0x26B4)),
        0xE5: ("Junon", ("src", "noto", 0x26B5)),
        0xE6: ("Vesta", ("src", "noto", 0x26B6)),
        0xE7: ("Eros", ("draw", eros)),
        0xE8: ("Varuna", ("txt", "Va")),
        0xE9: ("Isis", ("txt", "Is")),
        0xEA: ("Sedna", ("txt", "Se")),
        0xEB: ("Eris", ("txt", "Er")),
        0xEC: ("Quaoar", ("txt", "Qu")),
        0xED: ("Lilith, astéroïde 1181", ("txt", "Li")),
        0xEE: ("Psyché", ("src", "dejavu", 0x03C8, 620)),
        0xF0: ("Orcus", ("txt", "Or")),
        0xF1: ("Lune de conception", ("draw", conception_moon)),
        0xF2: ("Koré", ("txt", "Ko")),
    }
    t.update(bodies)
    # Centre symbols of the four spheres; no other text writes these four characters in
    # a symbol font.
    t[ord("!")] = ("sphère locale", ("draw", sphere_local))
    t[ord('"')] = ("sphère hélio-écliptique", ("draw", sphere_helio))
    t[ord("#")] = ("sphère géo-écliptique", ("draw", sphere_geo_ecliptic))
    t[ord("&")] = ("sphère géo-équatoriale", ("draw", sphere_equatorial))
    # Ordinary characters that symbol-font texts carry between the glyphs
    # (degrees and minutes, separators, signs).
    for ch in " 0123456789!\"#&'()*+,-/=?°±·":
        b = ch.encode("cp1252")[0]
        t.setdefault(b, ("texte", ("plain", "dejavu", ord(ch))))
    return t


PLUTO_S = ("Pluton (monogramme PL)", ("src", "noto", 0x2647))
PLUTO_F = ("Pluton (cercle sur croissant)", ("draw", pluto_circle))

# The stand-in for "StarLight Sans": its own letters, Symbola's drawing.
def starlight_table():
    t = {}
    planets = [0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644, 0x2645, 0x2646, 0x2647]
    names = ["Soleil", "Lune", "Mercure", "Vénus", "Mars", "Jupiter", "Saturne",
             "Uranus", "Neptune", "Pluton"]
    for ch, cp, nm in zip("safghjSFGJ", planets, names):
        t[ord(ch)] = (nm, ("src", "symbola", cp))
    t[ord("5")] = ("rétrograde", ("src", "symbola", 0x211E, 560))
    for i, ch in enumerate("xcvbnmXCVBNM"):
        t[ord(ch)] = ("signe %d" % (i + 1), ("src", "symbola", 0x2648 + i))
    t[ord(" ")] = ("texte", ("plain", "dejavu", 0x20))
    return t


# ----------------------------------------------------------------------------

def make_glyph(font, byte, entry, table):
    name, recette = entry
    cp = cp1252(byte)
    g = font.createChar(cp, fontforge.nameFromUnicode(cp))
    kind = recette[0]
    if kind == "as":
        return make_glyph(font, byte, table[recette[1]], table)
    if kind == "plain":
        f = source(recette[1])
        sg = f[recette[2]]
        if sg.references:
            sg.unlinkRef()
        lay = sg.foreground.dup()
        lay.transform(psMat.scale(EM / f.em))
        g.foreground = lay
        g.width = int(round(sg.width * EM / f.em))
        return g
    explicit = (len(recette) > 3) if kind == "src" else (len(recette) > 2)
    size = (recette[3] if kind == "src" else recette[2]) if explicit else BOX
    if kind == "src":
        lay = source_layer(recette[1], recette[2])
    elif kind == "txt":
        lay = text_layer(recette[1], "dejavu")
    elif kind == "draw":
        p = Pen()
        recette[1](p)
        lay = p.layer()
    else:
        raise ValueError(kind)
    if kind == "src" and len(recette) > 4 and recette[4] == "retro":
        # the retrograde mark follows a planet glyph, low and to its left edge
        x0, y0, x1, y1 = bbox(lay)
        s = size / max(x1 - x0, y1 - y0)
        fit(lay, 60 + (x1 - x0) * s / 2, CY - 140, size, size)
    elif explicit:
        fit(lay, W / 2, CY, size, size)
    else:
        # Keep the source's own proportions between its symbols (one scale for the
        # whole source, letters at one cap height), only centred in the box.
        scale = {"src": SOURCE_SCALE.get(recette[1]), "txt": TEXT_SCALE, "draw": 1.0}[kind]
        if scale is None:
            fit(lay, W / 2, CY, BOX, BOX)
        else:
            x0, y0, x1, y1 = bbox(lay)
            scale = min(scale, MAX_SIDE / max(x1 - x0, 1), MAX_SIDE / max(y1 - y0, 1))
            lay.transform(psMat.translate(-(x0 + x1) / 2, -(y0 + y1) / 2))
            lay.transform(psMat.scale(scale))
            lay.transform(psMat.translate(W / 2, CY))
    g.foreground = lay
    g.width = W
    g.removeOverlap()
    g.correctDirection()
    g.round()
    return g


OFL_NOTE = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
            "It contains glyphs from Noto Sans Symbols (Copyright 2018 Google LLC, OFL 1.1), "
            "DejaVu Sans (Copyright (c) 2003 by Bitstream, Inc.; Bitstream Vera licence, "
            "DejaVu changes in the public domain) and Symbola (George Douros, free for any use). "
            "See fonts-LICENSES.")


def new_font(family, psname, note):
    f = fontforge.font()
    f.encoding = "UnicodeFull"
    f.em = EM
    f.ascent = ASCENT
    f.descent = DESCENT
    f.familyname = family
    f.fontname = psname
    f.fullname = family
    f.weight = "Regular"
    f.version = "1.0"
    f.copyright = ("Copyright (c) 2026 the Vespra developers. Glyphs from Noto Sans Symbols "
                   "(c) 2018 Google LLC, DejaVu Sans (c) 2003 Bitstream, Inc., Symbola (c) George Douros.")
    f.appendSFNTName("English (US)", "License", note)
    f.appendSFNTName("English (US)", "License URL", "https://openfontlicense.org")
    f.os2_weight = 400
    f.os2_winascent = ASCENT
    f.os2_windescent = DESCENT
    f.os2_winascent_add = False
    f.os2_windescent_add = False
    f.os2_typoascent = ASCENT
    f.os2_typodescent = -DESCENT
    f.os2_typoascent_add = False
    f.os2_typodescent_add = False
    f.os2_typolinegap = 0
    f.hhea_ascent = ASCENT
    f.hhea_descent = -DESCENT
    f.hhea_ascent_add = False
    f.hhea_descent_add = False
    f.hhea_linegap = 0
    f.os2_use_typo_metrics = True
    f.os2_vendor = "VSPR"
    # A symbol font whose letters are ordinary code points: mark it as a
    # Latin text font so that no platform remaps it through a symbol cmap.
    f.os2_codepages = (1, 0)
    return f


def build_symbol_font(family, psname, filename, table):
    f = new_font(family, psname, OFL_NOTE)
    nd = f.createChar(-1, ".notdef")
    nd.width = W
    for byte in sorted(table):
        make_glyph(f, byte, table[byte], table)
    f.generate(os.path.join(OUT, filename))
    return f


def moon_table():
    # The Moon font of the printed moon-phases page: "D" a New Moon, "A" a Full Moon.
    return {0x41: ("Pleine Lune", ("draw", full_moon)), 0x44: ("Nouvelle Lune", ("draw", new_moon))}


def build_mono(filename):
    f = fontforge.open(MONO_SOURCE)
    # The Bitstream Vera licence asks a modified font to drop the Vera and
    # DejaVu names; the program's "Consolas" requests are mapped to this family.
    f.familyname = "Vespra Mono"
    f.fontname = "VespraMono"
    f.fullname = "Vespra Mono"
    f.sfnt_names = ()
    f.appendSFNTName("English (US)", "Family", "Vespra Mono")
    f.appendSFNTName("English (US)", "SubFamily", "Book")
    f.appendSFNTName("English (US)", "Fullname", "Vespra Mono")
    f.appendSFNTName("English (US)", "Copyright",
                     "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. "
                     "DejaVu changes are in public domain.")
    f.appendSFNTName("English (US)", "License",
                     "Bitstream Vera licence; renamed from DejaVu Sans Mono. See fonts-LICENSES.")
    f.generate(os.path.join(OUT, filename))


def licence_text(copyright_file, name):
    """The text of a stand-alone "License: <name>" paragraph of a Debian copyright file."""
    lines = open(copyright_file, encoding="utf-8").read().split("\n")
    # the stand-alone paragraph is the last "License:" line of that name
    start = max(i for i, l in enumerate(lines) if l.strip() == "License: " + name)
    out = []
    for line in lines[start + 1:]:
        if not line.startswith(" "):
            break
        body = line[1:]
        out.append("" if body.strip() == "." else body)
    return "\n".join(out).strip() + "\n"


def write_licences():
    noto = "/usr/share/doc/fonts-noto-core/copyright"
    dejavu = "/usr/share/doc/fonts-dejavu-core/copyright"
    parts = [
        "Licences of the fonts shipped with Vespra",
        "=========================================",
        "",
        "Vespra S.ttf, Vespra F.ttf, Vespra.ttf, Strltsan.ttf, Vespra Lunes.ttf",
        "  Made by tools/build_fonts.py. Copyright (c) 2026 the Vespra developers, licensed under",
        "  the SIL Open Font License 1.1 (below). They hold glyphs from:",
        "  - Noto Sans Symbols, Copyright 2015-2020 Google LLC, SIL Open Font License 1.1;",
        "  - DejaVu Sans, Copyright (c) 2003 by Bitstream, Inc. (Bitstream Vera licence, below;",
        "    DejaVu changes are in the public domain);",
        "  - Symbola, Copyright (C) 2007-2015 George Douros: \"Fonts are free for any use; they",
        "    may be opened, edited, modified, regenerated, packaged and redistributed.\"",
        "  and outlines drawn by the build script itself. \"StarLight Sans\" (Strltsan.ttf) is a",
        "  stand-in made here under the family name the program asks for; it is not the",
        "  third-party font of that name.",
        "",
        "Consola.ttf",
        "  DejaVu Sans Mono renamed \"Vespra Mono\" (the Bitstream Vera licence asks a modified",
        "  font not to carry the Vera name), Copyright (c) 2003 by Bitstream, Inc.; DejaVu changes",
        "  are in the public domain. Bitstream Vera licence below. It is not Microsoft's Consolas.",
        "",
        "",
        "SIL Open Font License, Version 1.1",
        "----------------------------------",
        "",
        licence_text(noto, "OFL-1.1"),
        "",
        "Bitstream Vera Fonts Copyright",
        "------------------------------",
        "",
        "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark",
        "of Bitstream, Inc.",
        "",
        licence_text(dejavu, "bitstream-vera"),
    ]
    with open(os.path.join(OUT, "fonts-LICENSES"), "w", encoding="utf-8") as out:
        out.write("\n".join(parts))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_licences()
    build_symbol_font("Vespra S", "VespraS", "Vespra S.ttf", symbol_table(PLUTO_S))
    build_symbol_font("Vespra F", "VespraF", "Vespra F.ttf", symbol_table(PLUTO_F))
    build_symbol_font("Vespra", "Vespra", "Vespra.ttf", symbol_table(PLUTO_S))
    build_symbol_font("StarLight Sans", "StarLightSans", "Strltsan.ttf", starlight_table())
    build_symbol_font("Vespra Lunes", "VespraLunes", "Vespra Lunes.ttf", moon_table())
    build_mono("Consola.ttf")
    # A listing of every letter for the record (font, byte, code point, meaning).
    with open(os.path.join(OUT, "fonts-letters.txt"), "w", encoding="utf-8") as out:
        out.write("# font\tbyte\tcode point\tcharacter\tsymbol\n")
        for family, table in (("Vespra S", symbol_table(PLUTO_S)),
                              ("Vespra F", symbol_table(PLUTO_F)),
                              ("Vespra", symbol_table(PLUTO_S)),
                              ("StarLight Sans", starlight_table()),
                              ("Vespra Lunes", moon_table())):
            for byte in sorted(table):
                cp = cp1252(byte)
                out.write("%s\t0x%02X\tU+%04X\t%s\t%s\n" % (family, byte, cp, chr(cp), table[byte][0]))


if __name__ == "__main__":
    main()
