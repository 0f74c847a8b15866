#!/usr/bin/env bash
# Checks that clang compiles the whole tree without a warning, as gcc does: every source of every
# target (the libraries, the program, the fuzz targets, the test programs, the bench and the
# tools) goes through clang with the fuzzing build's own flags (the README's: libFuzzer and
# sanitizers; the libraries, the program and the fuzz targets each unit alone, the rest eight units
# at a time, or VESPRA_UNITE_LOT as the ordinary build groups them), up to its semantic checks but without generating code
# (-fsyntax-only), which costs a fraction of that build. A warning fails the check, as it fails
# CI's gcc build. Nothing is linked and no fuzzer runs.
# Usage: scripts/fuzz-check.sh [jobs]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESPRA_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${1:-$(nproc)}"

. "$here/scripts/paquets.sh"
installer_paquets clang libclang-rt-14-dev python3

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DVESPRA_FUZZ=ON -DVESPRA_UNITE=OFF >/dev/null
# The meta-object sources that Qt generates are part of the library and of the window tests. Only
# the generator's own step runs: the targets would first build the libraries they come after.
for cible in vespra_ui_autogen vespra_ui_tests_autogen; do
  (cd "$build" && sh -c "$(ninja -t commands "$cible/timestamp" | tail -n 1)") >/dev/null
done

python3 - "$here" "$build" "$jobs" "${VESPRA_UNITE_LOT:-8}" <<'PY'
import collections, concurrent.futures, json, os, re, shlex, subprocess, sys

source, build, jobs, lot = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
cible = re.compile(r"CMakeFiles/\w+\.dir/")

def mots(entree):
    m = shlex.split(entree["command"])
    sortie = m.index("-o")
    del m[sortie:sortie + 2]
    m.remove(entree["file"])
    return [x for x in m if x != "-c"]

# Our own sources only (Qt's generated resource and meta-object files are left out).
entrees = [e for e in json.load(open(f"{build}/compile_commands.json"))
           if cible.search(e["command"]) and e["file"].startswith(source + "/")
           and not e["file"].startswith(build + "/")]

# Most of the time goes into parsing the Qt and GoogleTest headers again for every source: the
# sources that share their flags parse them once, into a precompiled header that each of them then
# starts from.
groupes = collections.defaultdict(list)
for e in entrees:
    groupes[tuple(mots(e))].append(e)
entete = {}
for n, (drapeaux, membres) in enumerate(groupes.items()):
    qt = any("QtCore" in d for d in drapeaux)
    gtest = any("GTEST" in d for d in drapeaux)
    if len(membres) < 8 or not (qt or gtest):
        continue
    h, pch = f"{build}/verif-qt-{n}.h", f"{build}/verif-qt-{n}.pch"
    with open(h, "w") as f:
        if qt:
            f.write("#include <QtWidgets>\n#include <QtPrintSupport>\n")
        if qt and any("QtTest" in d for d in drapeaux):
            f.write("#include <QtTest>\n")
        if gtest:
            f.write("#include <gtest/gtest.h>\n#include <gmock/gmock.h>\n")
    # The templates the headers use are instantiated once, in the precompiled header: otherwise
    # every source that starts from it instantiates them again, and an empty one takes a second.
    if subprocess.run(list(drapeaux) + ["-Werror", "-fpch-instantiate-templates", "-x", "c++-header", h, "-o", pch],
                      cwd=membres[0]["directory"]).returncode == 0:
        entete[drapeaux] = pch

# The libraries, the program and the fuzz targets are checked unit by unit, as the fuzzing build
# compiles them (each includes what it uses). The test programs, the bench and the tools are
# checked `lot` units at a time, as the ordinary build groups them (every name is distinct across
# the tree): a warning names its own file all the same, at a fraction of the parsing.
seul = re.compile(r"CMakeFiles/(vespra_core|vespra_ui|vespra|fuzz_\w+)\.dir/")
lots = []
for drapeaux, membres in groupes.items():
    if seul.search(membres[0]["command"]):
        lots += [(drapeaux, m["directory"], [m["file"]]) for m in membres]
    else:
        for i in range(0, len(membres), lot):
            lots.append((drapeaux, membres[i]["directory"], [m["file"] for m in membres[i:i + lot]]))

def verifier(n_lot):
    n, (d, dossier, fichiers) = n_lot
    if len(fichiers) == 1:
        source = fichiers[0]
    else:
        source = f"{build}/verif-lot-{n}.cpp"
        with open(source, "w") as f:
            # As the grouped build does (CMakeLists.txt's UNITY_BUILD_CODE_AFTER_INCLUDE): the
            # library header's OK and ERR macros end with the unit that brought them in.
            f.writelines(f'#include "{x}"\n#undef OK\n#undef ERR\n' for x in fichiers)
    commande = list(d) + (["-include-pch", entete[d]] if d in entete else []) + ["-fsyntax-only", "-Werror", source]
    r = subprocess.run(commande, cwd=dossier, capture_output=True, text=True)
    return len(fichiers), r.returncode, r.stderr

echecs = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for nombre, code, erreurs in pool.map(verifier, enumerate(lots)):
        if code != 0:
            echecs += nombre
            sys.stderr.write(erreurs)
print(f"clang compile check: {len(entrees) - echecs} of {len(entrees)} sources compile without a warning")
sys.exit(1 if echecs else 0)
PY
