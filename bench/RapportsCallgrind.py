#!/usr/bin/env python3
"""The benchmarks' instructions and ratios, from a run of the bench under callgrind.

By hand, on dumps made so:

    valgrind --tool=callgrind --callgrind-out-file=/tmp/cg/out.%p \\
        ./build/bench --benchmark_filter=NAME --benchmark_min_time=0.000001
    bench/RapportsCallgrind.py /tmp/cg

As the test suite runs it (`bench.CeilingsHoldUnderCallgrind`), on the brief data:

    bench/RapportsCallgrind.py --verifier ./build/bench /tmp/plafonds

which asks the bench which benchmarks state an instruction or ratio ceiling (VESPRA_BANC_PLAFONDS:
none is computed), runs those alone under callgrind, and fails on a ceiling passed, on a
benchmark that stated one and left no dumps, and on a bench that ended in failure.

Each run of a benchmark dumps its three phases apart ("comparaison <k> ... calcul", "... faits",
"... nécessaires", k in the order the benchmarks run, see bench/Rejeu.h), the two floors as one
("... faits=nécessaires") where the calls needed are the calls made; the instructions of each
phase are added over the runs. A benchmark whose ratio to the calls it needs has a ceiling
names it ("comparaison <k> rapport <r> ..."), as one with a ceiling on the instructions of a run
of its computation ("... instructions <n> ..."): a figure above either makes the script fail, as
a ratio below 1 does. A benchmark that presses its button a second time dumps that press as the
phase "seconde", its ceiling in the name ("... seconde <n> ..."): its instructions are printed
beside the first press's, with their ratio, and checked as the first's.
"""
import collections
import glob
import os
import re
import shutil
import subprocess
import sys

CLIENT = "desc: Trigger: Client Request: "


def lire_dumps(dossier):
    """{dump name without its phase: Counter(phase -> instructions, "tours:" + phase -> dumps)}."""
    totaux = collections.defaultdict(collections.Counter)
    for chemin in glob.glob(os.path.join(dossier, "*")):
        nom = phase = None
        ir = None
        with open(chemin, encoding="utf-8", errors="replace") as f:
            for ligne in f:
                if ligne.startswith(CLIENT):
                    nom, _, phase = ligne[len(CLIENT):].strip().rpartition(" ")
                elif ligne.startswith("summary:"):
                    ir = int(ligne.split()[1])
        if nom and ir is not None:
            # One replay stands for both floors where the calls needed are those made.
            for ph in phase.split("="):
                totaux[nom][ph] += ir
                totaux[nom]["tours:" + ph] += 1
    return totaux


def plafonds_du_nom(nom):
    """The ceilings a dump's name states: {"rapport": r, "instructions": n}."""
    mots = nom.split()
    return {mots[i]: float(mots[i + 1]) for i in range(2, len(mots) - 1)
            if mots[i] in ("rapport", "instructions", "seconde")}


def rapports(dossier, noms=None):
    """Prints each benchmark's figures; returns the failures' count."""
    noms = noms or {}
    totaux = lire_dumps(dossier)
    print(f"{'benchmark':58} {'instr/calcul':>14} {'×1,1':>14} {'i÷faits':>8} {'i÷nécessaires':>14} "
          f"{'2e pression':>14} {'2e÷1re':>7}")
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
        plafonds = plafonds_du_nom(nom)
        par_tour = p["calcul"] / max(1, p["tours:calcul"])
        if "rapport" in plafonds and p["nécessaires"] > 10000 and p["calcul"] / p["nécessaires"] > plafonds["rapport"]:
            echecs += 1
            marque += f"  > {plafonds['rapport']:.3f} : au-delà de son plafond de rapport"
        if "instructions" in plafonds and par_tour > plafonds["instructions"]:
            echecs += 1
            marque += f"  > {plafonds['instructions']:,.0f} : au-delà de son plafond d'instructions"
        seconde, deuxieme = "", ""
        if p["tours:seconde"]:
            par_tour2 = p["seconde"] / p["tours:seconde"]
            seconde, deuxieme = f"{par_tour2:,.0f}", f"{par_tour2 / max(1, par_tour):.3f}"
            if "seconde" in plafonds and par_tour2 > plafonds["seconde"]:
                echecs += 1
                marque += f"  > {plafonds['seconde']:,.0f} : seconde pression au-delà de son plafond d'instructions"
        elif "seconde" in plafonds:
            echecs += 1
            marque += "  : aucune mesure de la seconde pression"
        numero = int(nom.split()[1])
        titre = noms.get(numero, nom)
        print(f"{titre[:58]:58} {par_tour:>14,.0f} {1.1 * par_tour:>14,.0f} {rapport('faits'):>8} "
              f"{rapport('nécessaires'):>14} {seconde:>14} {deuxieme:>7}{marque}")
    return echecs


def comparaisons(sortie):
    """The bench's lines "banc-comparaison <k> <name> <instructionsMax> <rapportMax>", in order."""
    r = []
    for ligne in sortie.splitlines():
        champs = ligne[ligne.find("banc-comparaison"):].split("\t")
        if len(champs) == 5 and champs[0] == "banc-comparaison":
            r.append((int(champs[1]), champs[2], float(champs[3]), float(champs[4])))
    return r


def verifier(bench, dossier):
    """The test suite's check: returns the process's status."""
    if not shutil.which("valgrind"):
        print("valgrind est introuvable : scripts/setup.sh l'installe.")
        return 1
    shutil.rmtree(dossier, ignore_errors=True)
    dumps = os.path.join(dossier, "callgrind")
    os.makedirs(dumps)
    env = dict(os.environ, VESPRA_BANC_BREF="1", QT_QPA_PLATFORM="offscreen", QT_HASH_SEED="0")
    tres_court = ["--benchmark_min_time=0.000001", "--benchmark_color=false"]
    # Which benchmarks state a ceiling, from the bench itself: none computes.
    liste = subprocess.run([bench, *tres_court], env=dict(env, VESPRA_BANC_PLAFONDS="1"), stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, check=False)
    plafonnes = [nom for _, nom, instructions, rapport in comparaisons(liste.stdout) if instructions > 0 or rapport > 0]
    if not plafonnes:
        print("aucun benchmark n'a de plafond d'instructions ni de rapport : la liste du bench est vide "
              f"(le bench finit sur {liste.returncode})")
        print("\n".join(liste.stdout.splitlines()[-20:] + liste.stderr.splitlines()[-20:]))
        return 1
    print("Sous callgrind :", ", ".join(plafonnes))
    fin = subprocess.run(["valgrind", "-q", "--tool=callgrind", "--instr-atstart=no", "--dump-line=no",
                          "--callgrind-out-file=" + os.path.join(dumps, "out.%p"), bench, *tres_court,
                          "--benchmark_filter=^(" + "|".join(re.escape(n) for n in plafonnes) + ")$"],
                         env=env, stdout=subprocess.PIPE, text=True, check=False)
    print(fin.stdout)
    echecs = 0
    if fin.returncode != 0:
        print(f"le bench finit en échec sous callgrind ({fin.returncode})")
        echecs += 1
    noms = {k: nom for k, nom, _, _ in comparaisons(fin.stdout)}
    mesures_faites = set(noms.values())
    for n in plafonnes:
        if n not in mesures_faites:
            print(f"{n} : aucune mesure sous callgrind")
            echecs += 1
    echecs += rapports(dumps, noms)
    return 1 if echecs else 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--verifier":
        return verifier(sys.argv[2], sys.argv[3])
    return 1 if rapports(sys.argv[1] if len(sys.argv) > 1 else ".") else 0


if __name__ == "__main__":
    sys.exit(main())
