#!/usr/bin/env python3
"""The benchmarks' ratios in instructions, from a run of the bench under callgrind.

    valgrind --tool=callgrind --callgrind-out-file=/tmp/cg/out.%p \
        ./build/bench --benchmark_filter=NAME --benchmark_min_time=0.000001
    bench/RapportsCallgrind.py /tmp/cg

Each run of a benchmark dumps its three phases apart ("comparaison <k> calcul", "... faits",
"... nécessaires", k in the order the benchmarks run, see bench/Rejeu.h); the instructions of
each phase are added over the runs. A benchmark whose ratio to the calls it needs has a ceiling
names it ("comparaison <k> plafond <r> ..."): a ratio above it makes the script fail, as a ratio
below 1 does.
"""
import collections
import glob
import os
import sys


def main():
    dossier = sys.argv[1] if len(sys.argv) > 1 else "."
    totaux = collections.defaultdict(lambda: collections.Counter())
    for chemin in glob.glob(os.path.join(dossier, "*")):
        nom = phase = None
        ir = None
        with open(chemin, encoding="utf-8", errors="replace") as f:
            for ligne in f:
                if ligne.startswith("desc: Trigger: Client Request: "):
                    nom, _, phase = ligne[len("desc: Trigger: Client Request: "):].strip().rpartition(" ")
                elif ligne.startswith("summary:"):
                    ir = int(ligne.split()[1])
        if nom and ir is not None:
            totaux[nom][phase] += ir
    print(f"{'benchmark':60} {'instr/calcul':>14} {'i÷faits':>8} {'i÷nécessaires':>14}")
    echecs = 0
    for nom, p in sorted(totaux.items(), key=lambda e: int(e[0].split()[1])):
        # A benchmark without library calls replays nothing: its floor is the loop's own few
        # instructions, and it has no ratio (as the bench prints 0 for it).
        def rapport(b):
            return f"{p['calcul'] / p[b]:.3f}" if p[b] > 10000 else "-"
        # The computation makes every call of both floors: a ratio below 1 is a floor that
        # counts what the computation does not do.
        faux = [b for b in ("faits", "nécessaires") if p[b] > 10000 and p['calcul'] < p[b]]
        echecs += len(faux)
        marque = "  < 1 : " + ", ".join(faux) if faux else ""
        mots = nom.split()
        if len(mots) >= 4 and mots[2] == "plafond" and p["nécessaires"] > 10000:
            plafond = float(mots[3])
            if p["calcul"] / p["nécessaires"] > plafond:
                echecs += 1
                marque += f"  > {plafond:.3f} : au-delà de son plafond"
        print(f"{nom:60} {p['calcul']:>14,} {rapport('faits'):>8} {rapport('nécessaires'):>14}{marque}")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
