#!/usr/bin/env python3
"""Regenerates the atlas files of two small countries from an excerpt of the GeoNames source
and compares them byte for byte with the shipped ones."""
import filecmp
import subprocess
import sys
import tempfile

resources, tool, excerpt = sys.argv[1], sys.argv[2], sys.argv[3]
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, tool, excerpt, out, "AD", "MC"], check=True)
    failures = 0
    for name in ("Andorre.cty", "Monaco.cty"):
        same = filecmp.cmp(out + "/" + name, resources + "/" + name, shallow=False)
        print("%s: %s" % (name, "identical" if same else "DIFFERS"))
        failures += not same
    sys.exit(1 if failures else 0)
