"""What the map builders share: Natural Earth arcs decoded from TopoJSON, and the layouts of the
program's map files (6-byte polyline records) and city files (26-byte records), written by
build_maps.py and read back by build_zone_maps.py."""
import struct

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
