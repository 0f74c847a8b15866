#include "bench/Rejeu.h"

#include <swephexp.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(x)
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/RegistresLarges.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "tests/support/ThemeEssai.h"

extern "C" {
int32 __real_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr);
void __real_swe_cotrans(double* xpo, double* xpn, double eps);
int __real_swe_houses(double tjd_ut, double geolat, double geolon, int hsys, double* cusps, double* ascmc);
int __real_swe_houses_armc(double armc, double geolat, double eps, int hsys, double* cusps, double* ascmc);
int32 __real_swe_time_equ(double tjd, double* te, char* serr);
double __real_swe_sidtime(double tjd_ut);
int32 __real_swe_sol_eclipse_when_glob(double tjd, int32 ifl, int32 type, double* tret, int32 arriere, char* serr);
int32 __real_swe_lun_eclipse_when(double tjd, int32 ifl, int32 type, double* tret, int32 arriere, char* serr);
}

namespace banc {
bool enregistrer = false;
std::vector<std::function<void()>> appels;
int echecsRapports = 0;
TComparaisonFaite derniereComparaison;
long long appelsBibliotheque = 0;
long long appelsCalcul = 0;

int32 CalculerCompte(double tjd, int32 ipl, int32 iflag, double* xx, char* serr)
{
    ++appelsBibliotheque;
    return __real_swe_calc(tjd, ipl, iflag, xx, serr);
}
}  // namespace banc

namespace {

// The distinct calls needed, in their first order, and the keys already met.
std::vector<std::function<void()>> necessaires;
std::set<std::tuple<int, double, double, double, int64_t>> cles;
// Each body and flags the computation asked the library for, at an instant near its first one
// but not it: computed before each phase, they leave the library's cache of the last positions
// (and of the nutation and obliquity) on other instants, as a user who has just changed the date
// finds it.
std::map<std::pair<int32, int32>, double> voisins;

void Fait(std::function<void()> appel)
{
    if (banc::enregistrer) banc::appels.push_back(std::move(appel));
}

void Necessaire(std::tuple<int, double, double, double, int64_t> cle, std::function<void()> appel)
{
    if (banc::enregistrer && cles.insert(cle).second) necessaires.push_back(std::move(appel));
}

// A house computation (by instant and place, or by sidereal time, latitude and obliquity), made
// and needed.
void NoterMaisons(int genre, double a, double b, double c, int hsys,
                  int (*reelle)(double, double, double, int, double*, double*))
{
    auto appel = [=] {
        double cuspides[13], angles[10];
        ++banc::appelsBibliotheque;
        reelle(a, b, c, hsys, cuspides, angles);
        benchmark::DoNotOptimize(cuspides[1]);
    };
    Fait(appel);
    Necessaire({genre, a, b, c, hsys}, appel);
}

double TempsCpu()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The user-space instructions retired by this thread, counted by the processor: unlike the
// thread's CPU time, the count does not move with the machine's load. Where the counter cannot be
// opened (no such counter, a container that forbids it), the ratios stay in time alone, and the
// run says so once.
class CompteurInstructions {
public:
    CompteurInstructions()
    {
        // Under valgrind the processor counts the simulator: the phases are dumped instead.
        if (RUNNING_ON_VALGRIND) return;
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd_ < 0)
            std::cerr << "Compteur d'instructions indisponible (" << std::strerror(errno)
                      << ") : les rapports sont en temps seulement.\n";
    }
    ~CompteurInstructions()
    {
        if (fd_ >= 0) close(fd_);
    }
    bool Ouvert() const { return fd_ >= 0; }
    // The count since the counter was opened, or 0 without a counter.
    double Lire() const
    {
        uint64_t n = 0;
        if (fd_ < 0 || read(fd_, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 0;
        return static_cast<double>(n);
    }

private:
    int fd_ = -1;
};

// One counter for the run, opened on the thread that measures (the benchmarks' own).
const CompteurInstructions& Instructions()
{
    static const CompteurInstructions compteur;
    return compteur;
}

void Rejouer(const std::vector<std::function<void()>>& liste)
{
    for (const auto& appel : liste) appel();
}

// The library's caches cold for the instants recorded (see `voisins`).
void Refroidir()
{
    for (const auto& [cle, jd] : voisins) {
        double r[6];
        char e[AS_MAXCH];
        __real_swe_calc(jd, cle.first, cle.second, r, e);
        benchmark::DoNotOptimize(r[0]);
    }
}

// The state a user's click finds the processor in: a window's labels, fields, lists and grid just
// painted, which leaves the wide registers in use. True when the processor says they are.
bool PeindreUneFenetre()
{
    static QWidget* fenetre = [] {
        auto* w = new QWidget;
        auto* d = new QVBoxLayout(w);
        d->addWidget(new QLabel(QStringLiteral("Année de début")));
        d->addWidget(new QSpinBox);
        auto* liste = new QListWidget;
        for (const char* t : {"Soleil", "Lune", "Mercure", "Vénus", "Mars"}) liste->addItem(QString::fromUtf8(t));
        d->addWidget(liste);
        auto* grille = new TKStringGrid(w);
        grille->SetRowCount(20);
        d->addWidget(grille);
        w->resize(600, 500);
        return w;
    }();
    // Into an image, as the raster backing store of a window on screen paints it; then an image
    // control's background filled, the toolkit's routine that leaves them in use whatever ran
    // before it.
    static QImage image(fenetre->size(), QImage::Format_ARGB32_Premultiplied);
    fenetre->render(&image);
    image.fill(fenetre->palette().window().color());
    return RegistresLargesOccupes();
}

}  // namespace

namespace banc {

double Comparer(benchmark::State& etat, const std::function<void()>& calcul, const TPlancher& plancher)
{
    derniereComparaison = {true, 0, plancher.instructionsMax, plancher.rapportMax};
    const bool seconde = plancher.seconde;
    if (ListePlafonds()) {
        // A second a turn: one turn is enough for the library's loop.
        for (auto _ : etat) etat.SetIterationTime(1);
        return 0;
    }
    appels.clear();
    necessaires.clear();
    cles.clear();
    voisins.clear();
    OublierPositionsCalculees();
    if (plancher.avant) plancher.avant();
    enregistrer = true;
    const uint64_t demandees0 = NbAppelsEphemeride();
    calcul();
    const uint64_t demandees = NbAppelsEphemeride() - demandees0;
    enregistrer = false;
    const std::vector<std::function<void()>> faits = std::move(appels),
                                             requis = plancher.necessaires ? plancher.necessaires() : std::move(necessaires);
    appels.clear();
    necessaires.clear();
    const CompteurInstructions& compteur = Instructions();
    // The benchmarks compared in this process, in their order: the dumps' names under callgrind.
    static int comparaisons = 0;
    derniereComparaison.numero = ++comparaisons;
    const std::string nom = "comparaison " + std::to_string(comparaisons) +
                            (plancher.rapportMax > 0 ? " rapport " + std::to_string(plancher.rapportMax) : "") +
                            (plancher.instructionsMax > 0
                                 ? " instructions " + std::to_string(std::llround(plancher.instructionsMax))
                                 : "") +
                            (plancher.instructionsSecondeMax > 0
                                 ? " seconde " + std::to_string(std::llround(plancher.instructionsSecondeMax))
                                 : "");
    const std::string dumpCalcul = nom + " calcul", dumpFaits = nom + " faits", dumpRequis = nom + " nécessaires",
                      dumpSeconde = nom + " seconde", dumpFaitsRequis = nom + " faits=nécessaires";
    // The calls needed are those made, in their order, but for the repeated ones and those no floor
    // needs (each is kept as it is made): as many of them means the same calls, whose second replay
    // would only cost the ceiling check's simulator its time again.
    const bool memesRelectures = !plancher.necessaires && requis.size() == faits.size();
    double tCalcul = 0, tFaits = 0, tRequis = 0, iCalcul = 0, iFaits = 0, iRequis = 0;
    long long aCalcul = 0, aFaits = 0, aRequis = 0, aTous = 0;
    uint64_t traces = 0;
    int occupes = 0;
    // The second press: its instructions, every library call it makes, the positions it asks.
    double iSeconde = 0;
    long long aSeconde = 0;
    uint64_t demandeesSeconde = 0;
    // A replay of `relecture` from cold caches and cleared registers, its library calls, CPU time
    // and instructions added to theirs; its callgrind dump under `dump`.
    const auto mesurerRelecture = [&](const std::vector<std::function<void()>>& relecture, long long& nbAppels,
                                      double& temps, double& instructions, const std::string& dump) {
        Refroidir();
        LibererRegistresLarges();
        CALLGRIND_ZERO_STATS;
        const long long a = appelsBibliotheque;
        const double ia = compteur.Lire(), ta = TempsCpu();
        Rejouer(relecture);
        const double ib = compteur.Lire(), tb = TempsCpu();
        nbAppels += appelsBibliotheque - a;
        CALLGRIND_DUMP_STATS_AT(dump.c_str());
        temps += tb - ta;
        instructions += ib - ia;
    };
    // The ceiling check starts callgrind with its instrumentation off (a benchmark's setting up
    // runs at the simulator's lesser cost): on in each run from the computation's start to its
    // last phase. What a run starts from (a window opened by `avant`, the caches cooled, the
    // window painted) is made before it, at that lesser cost, as the setting up is: no phase
    // counts it, and turning the instrumentation on drops every translation the simulator made,
    // so that it is turned on once a run.
    // Every phase from cold caches; the computation as a user runs it, from a window just
    // painted; the floors on cleared registers. A penalty the window leaves shows in the ratios.
    for (auto _ : etat) {
        OublierPositionsCalculees();
        if (plancher.avant) plancher.avant();
        Refroidir();
        occupes += PeindreUneFenetre();
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        const long long a0 = appelsBibliotheque, tous0 = appelsCalcul;
        const uint64_t d0 = NbTracesDessines();
        const double i0 = compteur.Lire(), t0 = TempsCpu();
        calcul();
        const double i1 = compteur.Lire(), t1 = TempsCpu();
        aCalcul += appelsBibliotheque - a0;
        aTous += appelsCalcul - tous0;
        traces += NbTracesDessines() - d0;
        CALLGRIND_DUMP_STATS_AT(dumpCalcul.c_str());
        // The cooling is not the floor's: the counters start after it (callgrind's as well,
        // whose dump would otherwise hold it).
        if (memesRelectures) {
            // One replay is both floors: its dump's phase names both.
            const long long a = aFaits;
            const double t = tFaits, i = iFaits;
            mesurerRelecture(faits, aFaits, tFaits, iFaits, dumpFaitsRequis);
            aRequis += aFaits - a;
            tRequis += tFaits - t;
            iRequis += iFaits - i;
        } else {
            mesurerRelecture(faits, aFaits, tFaits, iFaits, dumpFaits);
            mesurerRelecture(requis, aRequis, tRequis, iRequis, dumpRequis);
        }
        if (seconde) {
            // Pressed again from a window just painted; the memo as the first press left it (the
            // replays call the library beside it).
            PeindreUneFenetre();
            CALLGRIND_ZERO_STATS;
            const long long s0 = appelsCalcul;
            const uint64_t d2 = NbAppelsEphemeride();
            const double i2 = compteur.Lire();
            calcul();
            iSeconde += compteur.Lire() - i2;
            aSeconde += appelsCalcul - s0;
            demandeesSeconde += NbAppelsEphemeride() - d2;
            CALLGRIND_DUMP_STATS_AT(dumpSeconde.c_str());
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        etat.SetIterationTime(t1 - t0);
        tCalcul += t1 - t0;
        iCalcul += i1 - i0;
    }
    // The share of the runs that started with the registers in use (0 where the processor
    // cannot tell).
    etat.counters["occupés"] = etat.iterations() > 0 ? static_cast<double>(occupes) / etat.iterations() : 0;
    etat.counters["appels"] = static_cast<double>(faits.size());
    // The positions the computation asked of the core's door, read back from its memo or not.
    etat.counters["demandées"] = static_cast<double>(demandees);
    etat.counters["nécessaires"] = static_cast<double>(requis.size());
    // A computation without library calls (a table from a computed chart) has no floor.
    etat.counters["÷faits"] = faits.empty() ? 0 : tCalcul / tFaits;
    etat.counters["÷nécessaires"] = requis.empty() ? 0 : tCalcul / tRequis;
    // In library calls, wherever the bench runs.
    const auto echouer = [&etat](const std::string& message) { Echouer(etat, message); };
    if (aFaits > 0) etat.counters["a÷faits"] = static_cast<double>(aCalcul) / static_cast<double>(aFaits);
    if (aRequis > 0) etat.counters["a÷nécessaires"] = static_cast<double>(aCalcul) / static_cast<double>(aRequis);
    for (const auto& [compteurRapport, nomRapport] :
         {std::pair{"a÷faits", "des appels faits"}, std::pair{"a÷nécessaires", "des appels nécessaires"}}) {
        const double r = etat.counters[compteurRapport];
        if (r > 0 && r < 1)
            echouer("moins d'appels de la bibliothèque que la relecture " + std::string(nomRapport) + " (" +
                    std::to_string(r) + ")");
    }
    // Calls made and none replayed: the floor lost them.
    if (aCalcul > 0 && (aFaits == 0 || (!requis.empty() && aRequis == 0)))
        echouer("une relecture ne fait aucun appel de la bibliothèque");
    if (plancher.plafondAppels <= 0 && aCalcul > 0)
        echouer("aucun plafond aux appels de la bibliothèque");
    else if (etat.counters["a÷nécessaires"] > plancher.plafondAppels)
        echouer("appels de la bibliothèque : " + std::to_string(etat.counters["a÷nécessaires"]) + " fois ceux qu'il faut (au plus " +
                std::to_string(plancher.plafondAppels) + ")");
    // Per run, whatever the floors count.
    const double tours = etat.iterations() > 0 ? static_cast<double>(etat.iterations()) : 1;
    etat.counters["a/calcul"] = static_cast<double>(aCalcul) / tours;
    etat.counters["appels/calcul"] = static_cast<double>(aTous) / tours;
    etat.counters["traces"] = static_cast<double>(traces) / tours;
    if (plancher.appelsMax <= 0 && aTous > 0)
        echouer("aucun plafond au nombre d'appels de la bibliothèque (" + std::to_string(aTous / tours) +
                " par calcul, " + std::to_string(traces / tours) + " traces)");
    if (plancher.tracesMax > 0 && static_cast<double>(traces) / tours > plancher.tracesMax)
        echouer("traces dessinées : " + std::to_string(static_cast<double>(traces) / tours) + " (au plus " +
                std::to_string(plancher.tracesMax) + ")");
    else if (static_cast<double>(aTous) / tours > plancher.appelsMax && aTous > 0)
        echouer("appels de la bibliothèque : " + std::to_string(static_cast<double>(aTous) / tours) +
                " (au plus " + std::to_string(plancher.appelsMax) + ")");
    if (plancher.demandeesMax > 0 && static_cast<double>(demandees) > plancher.demandeesMax)
        echouer("positions demandées : " + std::to_string(demandees) + " (au plus " + std::to_string(plancher.demandeesMax) +
                ")");
    if (seconde) {
        etat.counters["a/2e"] = static_cast<double>(aSeconde) / tours;
        etat.counters["demandées 2e"] = static_cast<double>(demandeesSeconde) / tours;
        if (static_cast<double>(aSeconde) / tours > plancher.appelsSecondeMax)
            echouer("appels de la bibliothèque à la seconde pression : " + std::to_string(static_cast<double>(aSeconde) / tours) +
                    " (au plus " + std::to_string(plancher.appelsSecondeMax) + ")");
    }
    // The instruction ceilings are the brief run's figures.
    if (compteur.Ouvert() && Bref() && plancher.instructionsMax > 0 && iCalcul / tours > plancher.instructionsMax)
        echouer("instructions : " + std::to_string(iCalcul / tours) + " (au plus " +
                std::to_string(plancher.instructionsMax) + ")");
    else if (compteur.Ouvert() && Bref() && plancher.instructionsSecondeMax > 0 &&
             iSeconde / tours > plancher.instructionsSecondeMax)
        echouer("instructions de la seconde pression : " + std::to_string(iSeconde / tours) + " (au plus " +
                std::to_string(plancher.instructionsSecondeMax) + ")");
    if (compteur.Ouvert() && plancher.rapportMax > 0 && iRequis > 0 && iCalcul / iRequis > plancher.rapportMax)
        echouer("instructions : " + std::to_string(iCalcul / iRequis) + " fois la relecture des appels nécessaires (au plus " +
                std::to_string(plancher.rapportMax) + ")");
    if (compteur.Ouvert()) {
        etat.counters["instr"] = tours > 0 ? iCalcul / tours : 0;
        if (seconde) etat.counters["instr 2e"] = iSeconde / tours;
        etat.counters["i÷faits"] = faits.empty() || iFaits <= 0 ? 0 : iCalcul / iFaits;
        etat.counters["i÷nécessaires"] = requis.empty() || iRequis <= 0 ? 0 : iCalcul / iRequis;
        // The computation makes every call it needs, and every call it made: fewer instructions
        // than either replay means the floor counts what the computation does not do.
        for (const auto& [compteurRapport, nomRapport] :
             {std::pair{"i÷faits", "des appels faits"}, std::pair{"i÷nécessaires", "des appels nécessaires"}}) {
            const double r = etat.counters[compteurRapport];
            if (r > 0 && r < 1) {
                const std::string message = "moins d'instructions que la relecture " + std::string(nomRapport) +
                                            " (" + std::to_string(r) + ")";
                etat.SkipWithError(message.c_str());
                ++echecsRapports;
            }
        }
    }
    return etat.iterations() > 0 ? tCalcul / static_cast<double>(etat.iterations()) : 0;
}

bool Bref() { return std::getenv("VESPRA_BANC_BREF") != nullptr; }

bool SousValgrind() { return RUNNING_ON_VALGRIND != 0; }

bool ListePlafonds() { return std::getenv("VESPRA_BANC_PLAFONDS") != nullptr; }

int Tours(int n) { return Bref() ? 1 : n; }

int Taille(int n) { return Bref() ? std::max(1, n / 20) : n; }

double Echelle(int n) { return static_cast<double>(Taille(n)) / std::max(1, n / 20); }

void Cliquer(QWidget* bouton)
{
    const QPointF centre = QRectF(bouton->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(type, centre, bouton->mapToGlobal(centre), Qt::LeftButton,
                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bouton, &clic);
    }
}

void Touche(QWidget* w, Qt::Key touche)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, touche, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

void Echouer(benchmark::State& etat, const std::string& message)
{
    etat.SkipWithError(message.c_str());
    ++echecsRapports;
}

void PreparerThemeBanc(float separation, bool radix)
{
    PreparerCalculTheme(
        {"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45", "4.51", "1.00.00", ""});
    CalculerThemeCourant(separation);
    if (radix) CopierRadix();
}

namespace {
std::filesystem::path DossierDuProcessus()
{
    return std::filesystem::temp_directory_path() / ("vespra-bench-" + std::to_string(getpid()));
}
}  // namespace

std::string DossierProgramme(const std::string& nom)
{
    static std::set<std::string> crees;
    const auto d = DossierDuProcessus() / nom;
    if (crees.insert(nom).second) std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    RepertoireProgramme = d.string() + "/";
    return RepertoireProgramme;
}

void RetirerDossiersProgramme()
{
    std::error_code ignoree;
    std::filesystem::remove_all(DossierDuProcessus(), ignoree);
}

}  // namespace banc

namespace {

// An eclipse search of the library, made and needed (one per start, kind and direction): the
// positions it computes stay inside the library, so that the search itself is the floor.
void NoterEclipse(int genre, double tjd, int32 ifl, int32 type, int32 arriere,
                  int32 (*reelle)(double, int32, int32, double*, int32, char*))
{
    auto appel = [=] {
        double instants[10];
        char e[AS_MAXCH];
        ++banc::appelsBibliotheque;
        reelle(tjd, ifl, type, instants, arriere, e);
        benchmark::DoNotOptimize(instants[0]);
    };
    Fait(appel);
    Necessaire({genre, tjd, type, arriere, ifl}, appel);
}

}  // namespace

// The wrapped library calls: every call of the core goes through here.
extern "C" {
int32 __wrap_swe_calc(double tjd, int32 ipl, int32 iflag, double* xx, char* serr)
{
    ++banc::appelsCalcul;
    // Outside a recording the wrapper is the library's own call, counted: the computation
    // measured pays nothing else for the recorder (the replays pay their own closures).
    if (!banc::enregistrer) return banc::CalculerCompte(tjd, ipl, iflag, xx, serr);
    auto appel = [=] {
        double r[6];
        char e[AS_MAXCH];
        banc::CalculerCompte(tjd, ipl, iflag, r, e);
        benchmark::DoNotOptimize(r[0]);
    };
    Fait(appel);
    Necessaire({0, tjd, 0, 0, static_cast<int64_t>(ipl) * 4294967296LL + iflag}, appel);
    voisins.emplace(std::make_pair(ipl, iflag), tjd + 0.37);
    return banc::CalculerCompte(tjd, ipl, iflag, xx, serr);
}

void __wrap_swe_cotrans(double* xpo, double* xpn, double eps)
{
    ++banc::appelsCalcul;
    if (!banc::enregistrer) return __real_swe_cotrans(xpo, xpn, eps);
    const double entree[3] = {xpo[0], xpo[1], xpo[2]};
    Fait([=] {
        double e[3] = {entree[0], entree[1], entree[2]}, s[3];
        __real_swe_cotrans(e, s, eps);
        benchmark::DoNotOptimize(s[0]);
    });
    __real_swe_cotrans(xpo, xpn, eps);
}

int __wrap_swe_houses(double tjd_ut, double geolat, double geolon, int hsys, double* cusps, double* ascmc)
{
    ++banc::appelsCalcul;
    ++banc::appelsBibliotheque;
    if (!banc::enregistrer) return __real_swe_houses(tjd_ut, geolat, geolon, hsys, cusps, ascmc);
    NoterMaisons(1, tjd_ut, geolat, geolon, hsys, __real_swe_houses);
    return __real_swe_houses(tjd_ut, geolat, geolon, hsys, cusps, ascmc);
}

int __wrap_swe_houses_armc(double armc, double geolat, double eps, int hsys, double* cusps, double* ascmc)
{
    ++banc::appelsCalcul;
    ++banc::appelsBibliotheque;
    if (!banc::enregistrer) return __real_swe_houses_armc(armc, geolat, eps, hsys, cusps, ascmc);
    NoterMaisons(2, armc, geolat, eps, hsys, __real_swe_houses_armc);
    return __real_swe_houses_armc(armc, geolat, eps, hsys, cusps, ascmc);
}

int32 __wrap_swe_time_equ(double tjd, double* te, char* serr)
{
    ++banc::appelsCalcul;
    if (!banc::enregistrer) return __real_swe_time_equ(tjd, te, serr);
    Fait([=] {
        double t;
        char e[AS_MAXCH];
        __real_swe_time_equ(tjd, &t, e);
        benchmark::DoNotOptimize(t);
    });
    return __real_swe_time_equ(tjd, te, serr);
}

// The apparent sidereal time: the houses of an instant turn with it, once per instant.
double __wrap_swe_sidtime(double tjd_ut)
{
    ++banc::appelsCalcul;
    ++banc::appelsBibliotheque;
    if (!banc::enregistrer) return __real_swe_sidtime(tjd_ut);
    auto appel = [=] {
        ++banc::appelsBibliotheque;
        benchmark::DoNotOptimize(__real_swe_sidtime(tjd_ut));
    };
    Fait(appel);
    Necessaire({5, tjd_ut, 0, 0, 0}, appel);
    return __real_swe_sidtime(tjd_ut);
}

int32 __wrap_swe_sol_eclipse_when_glob(double tjd, int32 ifl, int32 type, double* tret, int32 arriere, char* serr)
{
    ++banc::appelsCalcul;
    ++banc::appelsBibliotheque;
    if (!banc::enregistrer) return __real_swe_sol_eclipse_when_glob(tjd, ifl, type, tret, arriere, serr);
    NoterEclipse(3, tjd, ifl, type, arriere, __real_swe_sol_eclipse_when_glob);
    return __real_swe_sol_eclipse_when_glob(tjd, ifl, type, tret, arriere, serr);
}

int32 __wrap_swe_lun_eclipse_when(double tjd, int32 ifl, int32 type, double* tret, int32 arriere, char* serr)
{
    ++banc::appelsCalcul;
    ++banc::appelsBibliotheque;
    if (!banc::enregistrer) return __real_swe_lun_eclipse_when(tjd, ifl, type, tret, arriere, serr);
    NoterEclipse(4, tjd, ifl, type, arriere, __real_swe_lun_eclipse_when);
    return __real_swe_lun_eclipse_when(tjd, ifl, type, tret, arriere, serr);
}
}
