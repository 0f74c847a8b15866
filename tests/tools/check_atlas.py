#!/usr/bin/env python3
"""Regenerates the atlas files of four small countries from an excerpt of the GeoNames and CLDR
sources and compares them byte for byte with the shipped ones."""
import filecmp
import os
import subprocess
import sys
import tempfile

resources, tool, excerpt = sys.argv[1], sys.argv[2], sys.argv[3]
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, tool, os.path.join(excerpt, "cities500.txt"), excerpt,
                    os.path.join(excerpt, "timeZoneNames.json"), out, "AD", "MC", "SG", "XK"],
                   check=True)
    failures = 0
    for name in ("Andorre.cty", "Monaco.cty", "Singapour.cty", "Kosovo.cty"):
        same = filecmp.cmp(out + "/" + name, resources + "/" + name, shallow=False)
        print("%s: %s" % (name, "identical" if same else "DIFFERS"))
        failures += not same
    sys.exit(1 if failures else 0)
