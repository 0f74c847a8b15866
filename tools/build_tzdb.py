#!/usr/bin/env python3
"""Builds the zone index "Zones_Numbers.tzn" and the legal-time table "TZDBVsp.tzb" from the
IANA tz database compiled on this machine (/usr/share/zoneinfo, package tzdata).

Every zone gets one key; links (old names, aliases) share the key of the zone they point to,
so the atlas may use either name. A zone's first line is its first change away from local mean
time: before it the program works out local mean time from the town's longitude itself.
Periods run up to 1 January 2050, the program's own limit.

Usage: build_tzdb.py OUTPUT_DIR [ZONE ...]   (a list of zones makes a sample, for tests)
"""
import os
import struct
import sys
from datetime import datetime, timezone
from zoneinfo import ZoneInfo

ZONEINFO = "/usr/share/zoneinfo"
LIMIT = int(datetime(2050, 1, 1, tzinfo=timezone.utc).timestamp())


def read_tzif(path):
    """The transitions of a compiled zone: [(utc_seconds, offset_seconds, is_dst, abbr)] and the
    offset before the first transition."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"TZif":
        return None
    def header(at):
        return struct.unpack(">6l", data[at + 20:at + 44])
    isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = header(0)
    version = data[4]
    at = 44
    size32 = timecnt * 5 + typecnt * 6 + charcnt + leapcnt * 8 + isstdcnt + isutcnt
    tsize = 4
    if version >= ord("2"):
        at += size32
        isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = header(at)
        at += 44
        tsize = 8
    times = struct.unpack(">%d%s" % (timecnt, "q" if tsize == 8 else "l"), data[at:at + timecnt * tsize])
    at += timecnt * tsize
    idx = data[at:at + timecnt]
    at += timecnt
    types = []
    for i in range(typecnt):
        utoff, isdst, abbrind = struct.unpack(">lBB", data[at + i * 6:at + i * 6 + 6])
        types.append((utoff, isdst, abbrind))
    at += typecnt * 6
    chars = data[at:at + charcnt]
    def abbr(i):
        end = chars.index(b"\0", i)
        return chars[i:end].decode("ascii", "replace")
    trans = [(t, types[k][0], types[k][1], abbr(types[k][2])) for t, k in zip(times, idx)]
    return trans


def periods(name):
    trans = [t for t in read_tzif(os.path.join(ZONEINFO, name)) if t[0] > -(2 ** 59)]
    # Past the last explicit change the zone follows its rule string: sample it day by day
    # and pin each change to the second.
    zi = ZoneInfo(name)
    start = trans[-1][0] + 1 if trans else int(datetime(1850, 1, 1, tzinfo=timezone.utc).timestamp())
    def offset(t):
        d = datetime.fromtimestamp(t, tz=timezone.utc).astimezone(zi)
        return int(d.utcoffset().total_seconds()), 1 if d.dst() else 0, d.tzname()
    t = start
    prev = offset(t)
    while t < LIMIT:
        nxt = t + 86400
        cur = offset(nxt)
        if cur[0] != prev[0]:
            lo, hi = t, nxt
            while hi - lo > 1:
                mid = (lo + hi) // 2
                if offset(mid)[0] == prev[0]:
                    lo = mid
                else:
                    hi = mid
            trans.append((hi, cur[0], cur[1], cur[2]))
            prev = cur
        t = nxt
    out = []
    for t in trans:
        if t[0] >= LIMIT:
            break
        if out and out[-1][1] == t[1]:
            continue  # a change of name or of summer-time flag alone keeps the clock
        out.append(t)
    return out


def zone_names():
    names = []
    for root, dirs, files in os.walk(ZONEINFO):
        rel = os.path.relpath(root, ZONEINFO)
        if rel.split(os.sep)[0] in ("posix", "right", "Etc", "SystemV"):
            continue
        for f in files:
            name = f if rel == "." else os.path.join(rel, f)
            if "/" not in name or name.endswith(".tab"):
                continue
            path = os.path.join(ZONEINFO, name)
            with open(path, "rb") as h:
                if h.read(4) == b"TZif":
                    names.append(name)
    return sorted(names)


def main():
    out_dir = sys.argv[1]
    names = sys.argv[2:] or zone_names()
    # Names whose compiled data are the same file (hard links, symlinks or identical content)
    # share one key.
    keys, index, lines = {}, [], []
    for name in names:
        with open(os.path.join(ZONEINFO, name), "rb") as h:
            content = h.read()
        if content not in keys:
            key = "Z%04d" % (len(keys) + 1)
            keys[content] = key
            for t, off, dst, abbr in periods(name):
                lines.append("%s\t%s\t%d\t%d\t%s\t%d\t" % (key, name, t, off, abbr, dst))
        index.append("%s\t%s" % (name, keys[content]))
    with open(os.path.join(out_dir, "Zones_Numbers.tzn"), "w", newline="\r\n", encoding="cp1252") as f:
        f.write("\n".join(index) + "\n")
    with open(os.path.join(out_dir, "TZDBVsp.tzb"), "w", newline="\r\n", encoding="cp1252") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
