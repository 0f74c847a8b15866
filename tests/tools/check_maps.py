#!/usr/bin/env python3
"""Regenerates the global map from Natural Earth's 1:110m countries and compares it byte for
byte with the shipped "vmap4.map"."""
import filecmp
import subprocess
import sys
import tempfile

resources, tool, countries = sys.argv[1], sys.argv[2], sys.argv[3]
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, tool, "--global-map", countries, out + "/vmap4.map"], check=True)
    same = filecmp.cmp(out + "/vmap4.map", resources + "/vmap4.map", shallow=False)
    print("vmap4.map:", "identical" if same else "DIFFERS")
    sys.exit(0 if same else 1)
