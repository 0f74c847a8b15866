#!/usr/bin/env python3
"""Checks the two degree-text files against the layout their windows read.

"janduz.txt" holds records of three lines, "degsymb.txt" records of four: every line is the
degree (1 to 360) followed by its text, the text beginning with a blank; the last line of a
record is a text or " *" (no further text), the others are texts. Records come in order, one for
each degree, every line of a record on its degree's number. The windows read the files as
Windows-1252 with CR LF line ends; a line, number included, holds one sentence and at most 120
characters. Each degree's image (the record's first text) differs from every other degree's,
and the resolver must find one file only whatever the case of its name.

Run on broken copies of the files, the same checks must reject each of them.

Usage: check_degres.py RESOURCES"""
import os
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lignes_windows import windows_lines  # noqa: E402

FILES = {"janduz.txt": 3, "degsymb.txt": 4}
LONGEST = 120
LINE = re.compile(r"^(\d+)( .*)$")


def check_file(folder, name, per_record):
    """The failures found in one degree file, as a list of messages."""
    failures = []
    same_name = [f for f in os.listdir(folder) if f.lower() == name]
    if len(same_name) != 1:
        return ["%s: %d files answer to this name %s" % (name, len(same_name), same_name)]
    lines = windows_lines(os.path.join(folder, same_name[0]), name, failures)
    if len(lines) != 360 * per_record:
        failures.append("%s: %d lines, not 360 records of %d" % (name, len(lines), per_record))
    images = {}
    for k, line in enumerate(lines):
        degree, place = k // per_record + 1, k % per_record
        where = "%s line %d" % (name, k + 1)
        m = LINE.match(line)
        if not m:
            failures.append("%s: no degree number followed by a blank" % where)
            continue
        if int(m.group(1)) != degree:
            failures.append("%s: degree %s where record %d is expected" % (where, m.group(1), degree))
        body = m.group(2)[1:]
        if body == "*" and place != per_record - 1:
            failures.append("%s: \" *\" before the record's last line" % where)
            continue
        if body == "*":
            continue
        if len(line) > LONGEST:
            failures.append("%s: %d characters" % (where, len(line)))
        if not body or body != body.strip() or not body[0].isupper() or body[-1] not in ".!?":
            failures.append("%s: not one sentence" % where)
        if re.search(r"[.!?] +[A-ZÀ-Ý]", body):
            failures.append("%s: more than one sentence" % where)
        if place == 0:
            if body in images:
                failures.append("%s: degree %d repeats the image of degree %d" % (where, degree, images[body]))
            images[body] = degree
    return failures


def check_folder(folder):
    failures = []
    for name, per_record in FILES.items():
        failures += check_file(folder, name, per_record)
    return failures


def breakages(folder):
    """Broken copies of the shipped files, each with the fault it carries."""
    def edit(name, change):
        with open(os.path.join(folder, name), "rb") as f:
            return name, change(f.read())
    return [
        ("records out of order", edit("janduz.txt", lambda b: b.replace(b"\r\n4 ", b"\r\n5 ", 1))),
        ("a record's lines on two numbers", edit("degsymb.txt", lambda b: b.replace(b"\r\n12 ", b"\r\n13 ", 1))),
        ("a missing record", edit("janduz.txt", lambda b: b"\r\n".join(b.split(b"\r\n")[:-4]) + b"\r\n")),
        ("LF line ends", edit("degsymb.txt", lambda b: b.replace(b"\r\n", b"\n"))),
        ("UTF-8 accents", edit("janduz.txt", lambda b: b.decode("cp1252").encode("utf-8"))),
        ("a line too long", edit("degsymb.txt", lambda b: b.replace(b".\r\n", b" " + b"x" * 120 + b".\r\n", 1))),
        ("\" *\" inside a record", edit("degsymb.txt", lambda b: re.sub(rb"\r\n7 [^\r]*", b"\r\n7 *", b, count=1))),
        ("no blank after the number", edit("janduz.txt", lambda b: b.replace(b"\r\n2 ", b"\r\n2", 1))),
        ("an image repeated", edit("janduz.txt", lambda b: re.sub(
            rb"\r\n2 [^\r]*", b"\r\n2 " + re.match(rb"1 ([^\r]*)", b).group(1), b, count=1))),
    ]


def main():
    folder = sys.argv[1]
    failures = check_folder(folder)
    if not failures:
        # Each fault put into a copy of the files must be caught.
        for fault, (name, content) in breakages(folder):
            with tempfile.TemporaryDirectory() as copy:
                for other in FILES:
                    shutil.copy(os.path.join(folder, other), copy)
                with open(os.path.join(copy, name), "wb") as f:
                    f.write(content)
                if not check_folder(copy):
                    failures.append("a copy with %s passes the checks" % fault)
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
