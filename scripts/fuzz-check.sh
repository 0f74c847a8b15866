#!/usr/bin/env bash
# Checks that the fuzzing build of the README (clang, libFuzzer, sanitizers) still compiles: every
# source of the fuzz targets and of the two libraries they link goes through clang with that
# build's own flags, up to its semantic checks but without generating code (-fsyntax-only), which
# costs a fraction of that build. Nothing is linked and no fuzzer runs.
# Usage: scripts/fuzz-check.sh [jobs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESPRA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${1:-$(nproc)}"

. "$here/scripts/paquets.sh"
installer_paquets clang libclang-rt-14-dev python3

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DVESPRA_FUZZ=ON >/dev/null
# The meta-object sources that Qt generates are part of the library.
cmake --build "$build" --target vespra_ui_autogen >/dev/null

python3 - "$build" "$jobs" <<'PY'
import concurrent.futures, json, re, shlex, subprocess, sys

build, jobs = sys.argv[1], int(sys.argv[2])
cible = re.compile(r"CMakeFiles/(vespra_core|vespra_ui|fuzz_\w+)\.dir/")

def commande(entree):
    mots = shlex.split(entree["command"])
    sortie = mots.index("-o")
    del mots[sortie:sortie + 2]
    return [("-fsyntax-only" if m == "-c" else m) for m in mots] + ["-w"]

entrees = [e for e in json.load(open(f"{build}/compile_commands.json")) if cible.search(e["command"])]

def verifier(e):
    r = subprocess.run(commande(e), cwd=e["directory"], capture_output=True, text=True)
    return e["file"], r.returncode, r.stderr

echecs = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for fichier, code, erreurs in pool.map(verifier, entrees):
        if code != 0:
            echecs += 1
            sys.stderr.write(erreurs)
print(f"Fuzz build compile check: {len(entrees) - echecs} of {len(entrees)} sources compile with clang")
sys.exit(1 if echecs else 0)
PY
