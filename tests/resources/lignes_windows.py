"""Reading of the shipped text files, which the program reads as Windows-1252 with CR LF ends."""


def windows_lines(path, name, failures):
    """The file's lines, after checking it is Windows-1252 (not UTF-8) with every line ended by
    CR LF; each fault found is appended to `failures`, named by `name`."""
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("cp1252")
    except UnicodeDecodeError:
        failures.append("%s: not Windows-1252" % name)
        text = raw.decode("latin-1")
    if any(b > 127 for b in raw):
        try:
            raw.decode("utf-8")
            failures.append("%s: UTF-8, not Windows-1252" % name)
        except UnicodeDecodeError:
            pass
    bare = text.replace("\r\n", "")
    if not text.endswith("\r\n") or "\r" in bare or "\n" in bare:
        failures.append("%s: a line does not end with CR LF" % name)
    return text.split("\r\n")[:-1]
