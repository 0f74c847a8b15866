// The recorder of the library calls, shared by the benchmarks of this program. The core's calls
// of the library are wrapped at link time (see the bench target): while `enregistrer` is set,
// every call is kept in `appels`, ready to be replayed bare on the library.
//
// `Comparer` measures a computation against two floors, in one run and interleaved so that a
// busy machine weighs on all three alike: the replay of every library call the computation made,
// and the replay of the distinct calls it needs (one position per instant, body and flags, each
// house computation once, each eclipse search once, the apparent sidereal time of each instant once; neither the coordinate transforms nor the equation of time, which the
// program works out only where a result shows it). It prints both ratios, in thread CPU time and,
// where the processor's counter can be read, in user-space instructions of the measuring thread,
// which do not move with the machine's load. Under callgrind (where the processor's counter
// would count the simulator) each phase of each run is dumped apart, named "comparaison <k>
// [rapport <r>] [instructions <n>] <phase>", the phase being "calcul", "faits" or "nécessaires"
// (both floors "faits=nécessaires", replayed once, where the calls needed are the calls made)
// (k counts the benchmarks compared, in the order they run; the ceilings are those the benchmark
// states, `rapportMax` and `instructionsMax`): bench/RapportsCallgrind.py adds them up into the
// same ratios and checks those ceilings. A benchmark that measures a second press as well
// (`instructionsSecondeMax`) dumps it as the phase "seconde", its ceiling in the name
// ("seconde <n>"). The test suite runs it on every benchmark that states
// one (`bench.CeilingsHoldUnderCallgrind`): it asks the bench which do (VESPRA_BANC_PLAFONDS,
// below), then runs those under callgrind, so that a benchmark stating a ceiling is checked the
// day it is written.
#pragma once

#include <benchmark/benchmark.h>

#include <Qt>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace banc {
extern bool enregistrer;
extern std::vector<std::function<void()>> appels;

// Records the library calls of one run of `calcul`, then times in each iteration the computation
// (the benchmark's time, thread CPU time), the replay of the calls made and the replay of the
// calls needed; counters: "appels", "nécessaires", "÷faits" and "÷nécessaires" (time), and
// "instr" (per run), "i÷faits" and "i÷nécessaires" (instructions) when the counter opens. The memo of the
// core's positions is emptied before every run: each run computes from nothing, as the first
// run of a window does. Each phase starts from the library's caches cold (its last positions
// moved to other instants); the computation starts as a user's click finds the processor, a
// window just painted and the wide registers in use ("occupés": the share of the runs that
// started so), the floors on cleared registers, so that a penalty the window leaves shows in
// the ratios. Register with ->UseManualTime(). Returns the computation's mean time (seconds).
// A ratio in instructions below 1 is impossible (the computation makes every call of both
// floors): the benchmark fails with the ratio, and the run counts it in `echecsRapports`, which
// makes the program end in failure.
//
// The same ratios in library calls (positions, houses, sidereal times, eclipse searches; neither
// the coordinate transforms nor the equation of time), counted where the library is called, in
// the computation and in each replay: "a÷faits" and "a÷nécessaires". They do not depend on the
// machine, so they are checked wherever the bench runs, the test suite's brief run included: below
// 1 (a floor that replays more calls than the computation makes) the benchmark fails, and so it
// does above its ceiling: every benchmark has one (a computation that asked the library twice as
// often as it needs would otherwise pass).
struct TPlancher {
    // The calls an exact result needs, when the distinct calls recorded count more than that (a
    // refinement's steps towards an instant it could have bracketed better): built after the
    // recording, each call made through `CalculerCompte`.
    std::function<std::vector<std::function<void()>>()> necessaires;
    // The most library calls the computation may make for each call needed. Every computation
    // measured so far makes at most 1.08 of them (the refinements' steps); a benchmark that needs
    // another ceiling states it and why.
    double plafondAppels = 1.3;
    // The most library calls one run may make (every call that enters the library: the positions
    // it computes, the coordinate transforms, houses, sidereal times, equations of time and
    // eclipse searches, a position the core's memo gives back costing none, its transform one): a
    // run that needs more fails. It is 1.3 times what the computation makes, so that a waste
    // shows whatever the floors
    // count as needed (a table of days turned off asks the same positions again; a position
    // computed twice transforms it twice; a drawing made twice asks no call at all). Every
    // benchmark sets the first; a window's opening or step sets `tracesMax` below.
    double appelsMax = 0;
    // The most user-space instructions one run of the computation may take in the test suite's
    // brief run (VESPRA_BANC_BREF): 1.1 times callgrind's figure there (bench/RapportsCallgrind.py
    // prints it), so that a drawing or a scan made again fails where the tests run, whatever the
    // floors count. Checked under callgrind, and where the processor's counter opens in the brief
    // run. A window's opening or step and a list computed from its window's button state one.
    double instructionsMax = 0;
    // The most primitives (lines, texts, pictures) one run may draw on every surface: a window's
    // drawing made twice fails wherever the bench runs, the processor's counter or not.
    double tracesMax = 0;
    // The most instructions the computation may take for each instruction of the bare replay of
    // the calls it needs ("i÷nécessaires"): what the program adds to the library's own work, its
    // rows' texts, tables and scans. Checked where the processor's counter opens, and under
    // callgrind by bench/RapportsCallgrind.py, which reads it from the dumps' names.
    double rapportMax = 0;
    // The most positions one run may ask at the core's door, read back from its memo or not
    // ("demandées"): a position asked twice costs no library call where the memo gives it back,
    // but shows here. Checked wherever the bench runs, when set.
    double demandeesMax = 0;
    // The same computation pressed a second time, the core's memo as the first press left it: a
    // user who presses the same button again waits for what the memo does not hold. Measured in
    // each run after the first press and its floors, dumped under callgrind as the phase
    // "seconde" and printed beside the first: "instr 2e", "a/2e" (the library calls of the
    // second press, every call that enters it) and "demandées 2e".
    bool seconde = false;
    // The most library calls the second press may make (every call that enters it, as
    // `appelsMax`): where the memo holds the first press's positions, far fewer than the first.
    // Checked wherever the bench runs.
    double appelsSecondeMax = 0;
    // The second press's instructions ceiling, 1.1 times callgrind's figure in the brief run
    // (none when 0); checked as `instructionsMax`.
    double instructionsSecondeMax = 0;
    // What each run starts from, made before it and outside its measure (a window opened, whose
    // first step the run presses): none when empty. The second press finds what the first left.
    std::function<void()> avant = {};
};
// Set (VESPRA_BANC_PLAFONDS) by the ceiling check: `Comparer` runs no computation, so that the
// check learns from the bench itself, cheaply, which benchmarks state a ceiling to run under
// callgrind.
bool ListePlafonds();
// The last benchmark's comparison, for the program's reporter, which writes it beside the
// benchmark's name once the benchmark ends ("banc-comparaison <k> <name> <instructionsMax>
// <rapportMax>", k being 0 in the list above): its error, should it end in one, drops its counters.
struct TComparaisonFaite {
    bool faite = false;
    int numero = 0;
    double instructionsMax = 0, rapportMax = 0;
};
extern TComparaisonFaite derniereComparaison;
// A floor of the distinct calls recorded, with these ceilings.
inline TPlancher Plafonds(double appelsMax, double tracesMax = 0, double instructionsMax = 0, double rapportMax = 0)
{
    return {.necessaires = {}, .appelsMax = appelsMax, .instructionsMax = instructionsMax, .tracesMax = tracesMax,
            .rapportMax = rapportMax};
}
// The same with a second press measured after the first, under its own ceilings.
inline TPlancher AvecSeconde(TPlancher p, double appelsSecondeMax, double instructionsSecondeMax = 0)
{
    p.seconde = true;
    p.appelsSecondeMax = appelsSecondeMax;
    p.instructionsSecondeMax = instructionsSecondeMax;
    return p;
}
double Comparer(benchmark::State& etat, const std::function<void()>& calcul, const TPlancher& plancher = {});
extern int echecsRapports;
// A benchmark's own check failed: it stops with `message` (French), and the run counts it there.
void Echouer(benchmark::State& etat, const std::string& message);
// The chart the benchmarks compute from: Claire Durand, born in Lyon on 14 July 1975 at 6h45 (zone
// 1 east), computed as a birth chart, its glyphs `separation` radians apart, and kept as the
// reference (without `radix`, the reference left as it was).
void PreparerThemeBanc(float separation, bool radix = true);

// The library's position call as the replays make it: counted.
extern long long appelsBibliotheque;
// Every call the computation makes into the library (the wrappers count it; the replays call the
// library directly): what `appelsMax` bounds.
extern long long appelsCalcul;
int32_t CalculerCompte(double tjd, int32_t ipl, int32_t iflag, double* xx, char* serr);

// A user's left click in the middle of a widget (a button), pressed and released through the
// program's application, and a key pressed and released on a widget (a slider's arrows): what the
// benchmarks of a window's button or step run.
void Cliquer(QWidget* bouton);
void Touche(QWidget* w, Qt::Key touche);

// The program folder of the benchmark that calls it: its own, empty at the first call, under this
// process's folder in the temporary folder (the test suite runs the bench twice at once, and two
// processes emptying one folder made one of them end on the other's deletion). Benchmarks of one
// binary run one after another, so each sets its own in its body rather than inheriting the last
// one's.
std::string DossierProgramme(const std::string& nom);
// This process's folders removed, at its end.
void RetirerDossiersProgramme();

// The iterations of a benchmark that sets its own count: `n`, or 1 when VESPRA_BANC_BREF is set
// (the test suite's run of every benchmark, which looks for a crash, not for a time).
int Tours(int n);
// The size of a benchmark's data (records, years): `n`, or a twentieth of it in that run.
int Taille(int n);
// True in that run.
bool Bref();
// True under valgrind (the ceiling check's callgrind): a time measured there is the simulator's,
// so a benchmark skips what it times only to print.
bool SousValgrind();
// How many times that run's size (`Taille(n)`) the size is: 1 in that run. The ceilings of a
// benchmark whose size it sets are that run's figures times this.
double Echelle(int n);
}  // namespace banc
