"""Where the legal-time pictures write their cities' names (build_zone_maps.py): a module of its
own, without the picture libraries, so that the placement is checked where they are missing."""


def overlaps(a, b):
    """Whether two boxes (left, top, right, bottom) share a point inside both."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def place_cities(cities_xy, measure, width, height, reserved, gap, max_cities):
    """The cities (name, x, y), in the order given (the largest first), each placed where its dot
    and its name, on its halo, meet no name, dot or box placed before: the name right of the dot,
    else left of it (where the right runs out of the picture or is taken), above or below it. A
    city is kept out when its name finds no room, never for being near another (a fixed spacing
    left western Europe with London alone). `gap` is the room kept round each name, its halo's.
    Returns (name, x, y, name's left, name's top) for each city placed."""
    boxes = list(reserved)
    placed = []
    for name, x, y in cities_xy:
        if not (4 <= x < width - 4 and 20 <= y < height - 20):
            continue
        dot = (x - 3, y - 3, x + 3, y + 3)
        if any(overlaps(dot, b) for b in boxes):
            continue
        w = measure(name)
        for left, top in ((x + 4, y - 7), (x - 4 - w, y - 7), (x - w / 2, y - 19), (x - w / 2, y + 5)):
            box = (left - gap, top - gap, left + w + gap, top + 14 + gap)
            if left < 4 or left + w > width - 4 or top < 4 or top + 14 > height - 4:
                continue
            if not any(overlaps(box, b) for b in boxes):
                boxes += [dot, box]
                placed.append((name, x, y, left, top))
                break
        if len(placed) >= max_cities:
            break
    return placed
