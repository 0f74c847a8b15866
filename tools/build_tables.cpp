// Builds the precomputed tables that ship in the program folder, with the program's own
// ephemeris routines:
//   Conj<a><b>.dta, Opp<a><b>.dta  exact conjunctions / oppositions in longitude of bodies 4-10,
//                                  one Julian day (UT) a line, latest first
//   SarosSer.txt                   series 116 to 157 and the Julian day of each first solar eclipse,
//                                  as the program's own eclipse search gives it
//   DPDS.dta                       prenatal Venus-Mars conjunctions (JD, longitude), latest first;
//                                  the degrees of passion and of separation are defined nowhere,
//                                  so those two fields hold the "no value" mark "-"
//
// Every instant is Universal Time, turned into ephemeris time by the Swiss Ephemeris' own delta T
// (DeltaT: swe_deltat_ex for the ephemeris files in use), the one the program and swetest -ut
// use: a chart opened at a table instant shows the pair exact.
//
// Usage: build_tables [-jN] OUTPUT_DIR [FIRST_JD LAST_JD]
//        build_tables --check RESOURCES_DIR FIRST_JD LAST_JD
// -jN shares the tables among N processes (the ephemeris library keeps one state per process).
// The check mode recomputes the events of a span and compares them with the shipped files, to
// the last digit they are written with.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Varglob.h"

namespace {

// The span of the Debian ephemeris files (5400 BC to AD 5400), less a century at each end.
constexpr double PremierJour = -215000.0;
constexpr double DernierJour = 3657000.0;
constexpr double DebutDPDS = 2104012.0;
constexpr double FinDPDS = 2469807.5;

// The body routines of points 4 (Venus) to 10 (Pluto), which take ephemeris time.
void (*const CalculerCorps[11])(double) = {nullptr,      nullptr,         nullptr,        nullptr,
                                           CalculerVenus, CalculerMars,   CalculerJupiter, CalculerSaturne,
                                           CalculerUranus, CalculerNeptune, CalculerPluton};

double LongitudeTT(int point, double jdTT)
{
    ColonneCalcul = 2;
    CalculerCorps[point](jdTT);
    return Positions[point][2];
}

double Longitude(int point, double jdUT) { return LongitudeTT(point, jdUT + DeltaT(jdUT)); }

struct Mesure {
    double ecart;    // a minus b minus the aspect, brought into (-π, π]
    double vitesse;  // its rate, radians a day
};

// The pair at one UT, turned into ephemeris time once for both bodies.
Mesure Mesurer(int a, int b, double aspect, double jdUT)
{
    const double jdTT = jdUT + DeltaT(jdUT);
    const double la = LongitudeTT(a, jdTT), va = Positions[a][3];
    const double lb = LongitudeTT(b, jdTT), vb = Positions[b][3];
    double d = std::fmod(la - lb - aspect, 2 * M_PI);
    if (d <= -M_PI) d += 2 * M_PI;
    if (d > M_PI) d -= 2 * M_PI;
    return {d, va - vb};
}

double Ecart(int a, int b, double aspect, double jd) { return Mesurer(a, b, aspect, jd).ecart; }

// The instant between lo and hi where the gap crosses zero, rising or falling.
double Zero(int a, int b, double aspect, double lo, double hi, bool montant)
{
    while (hi - lo > 1e-7) {  // about 0.01 s
        const double m = (lo + hi) / 2;
        const double e = Ecart(a, b, aspect, m);
        ((montant ? e <= 0 : e >= 0) ? lo : hi) = m;
    }
    return (lo + hi) / 2;
}

// Every instant of the span where the gap crosses zero (not where it jumps by 2π).
std::vector<double> Passages(int a, int b, double aspect, double debut, double fin, double pas)
{
    std::vector<double> instants;
    double t0 = debut;
    Mesure m0 = Mesurer(a, b, aspect, t0);
    for (double t1 = debut + pas; t0 < fin; t1 += pas) {
        const Mesure m1 = Mesurer(a, b, aspect, t1);
        const double e0 = m0.ecart, e1 = m1.ecart;
        if (((e0 <= 0 && e1 > 0) || (e0 >= 0 && e1 < 0)) && std::fabs(e1 - e0) < M_PI) {
            instants.push_back(Zero(a, b, aspect, t0, t1, e1 > e0));
        } else if (e0 * e1 > 0 && std::fabs(e0) < M_PI / 2 && std::fabs(e1) < M_PI / 2 &&
                   (m0.vitesse > 0) != (m1.vitesse > 0)) {
            // The gap turns back within the step: near a station it can touch zero and leave it
            // again between two samples, so its turning point is found and looked at.
            double lo = t0, hi = t1;
            while (hi - lo > 1e-7) {
                const double m = (lo + hi) / 2;
                ((Mesurer(a, b, aspect, m).vitesse > 0) == (m0.vitesse > 0) ? lo : hi) = m;
            }
            const double tm = (lo + hi) / 2, em = Ecart(a, b, aspect, tm);
            if ((em > 0) != (e0 > 0)) {
                instants.push_back(Zero(a, b, aspect, t0, tm, em > e0));
                instants.push_back(Zero(a, b, aspect, tm, t1, e1 > em));
            }
        }
        t0 = t1;
        m0 = m1;
    }
    return instants;
}

// Steps far shorter than a retrograde loop: a step holds at most one turn of the gap.
double Pas(int a, int b) { return a <= 5 ? 1.0 : (a <= 7 ? 4.0 : 10.0); }

std::string NomTable(const char* genre, int a, int b)
{
    char nom[32];
    std::snprintf(nom, sizeof nom, "%s%02d%02d.dta", genre, a, b);
    return nom;
}

std::string Jour(double jd)
{
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.6f", jd);
    return texte;
}

std::map<int, double> PremieresEclipses()
{
    std::map<int, double> premieres;
    double tret[10];
    int32_t type = 0;
    for (double jd = 1500000.0; jd < 2900000.0;) {  // 607 BC to AD 3228
        ChercherEclipseSolaire(false, tret, type, jd);
        if (type < 0) break;
        const int serie = static_cast<int>(NumeroSaros(tret[0]));
        if (serie >= 116 && serie <= 157 && !premieres.count(serie)) premieres[serie] = tret[0];
        jd = tret[0] + 20;
    }
    return premieres;
}

void Ecrire(const std::string& chemin, const std::vector<std::string>& lignes)
{
    std::ofstream f(chemin, std::ios::binary);
    for (const auto& l : lignes) f << l << "\r\n";
    if (!f) {
        std::cerr << "cannot write " << chemin << "\n";
        std::exit(1);
    }
}

std::vector<std::string> LignesDescendantes(const std::vector<double>& instants,
                                            const std::function<std::string(double)>& ligne)
{
    std::vector<std::string> lignes;
    for (auto it = instants.rbegin(); it != instants.rend(); ++it) lignes.push_back(ligne(*it));
    return lignes;
}

struct Table {
    std::string nom;
    std::function<std::vector<std::string>()> lignes;
};

std::vector<Table> Tables(double debut, double fin)
{
    std::vector<Table> tables;
    for (int a = 4; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (const auto& [genre, aspect] : {std::pair{"Conj", 0.0}, std::pair{"Opp", M_PI}})
                tables.push_back({NomTable(genre, a, b), [=, aspect = aspect] {
                                      return LignesDescendantes(
                                          Passages(a, b, aspect, debut, fin, Pas(a, b)), Jour);
                                  }});
    tables.push_back({"DPDS.dta", [=] {
                          const auto venusMars = Passages(4, 5, 0, std::max(debut, DebutDPDS),
                                                          std::min(fin, FinDPDS), 1.0);
                          return LignesDescendantes(venusMars, [](double jd) {
                              char texte[64];
                              std::snprintf(texte, sizeof texte, "%.6f\t%.7f\t-\t-", jd,
                                            Longitude(4, jd));
                              return std::string(texte);
                          });
                      }});
    return tables;
}

std::vector<std::string> LireLignes(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lignes.push_back(l);
    }
    return lignes;
}

// The numbers of the lines of a span ("-" reads as 0).
std::vector<std::vector<double>> Valeurs(const std::vector<std::string>& lignes, double debut, double fin)
{
    std::vector<std::vector<double>> valeurs;
    for (const auto& l : lignes) {
        std::vector<double> v;
        std::istringstream champs(l);
        for (std::string champ; std::getline(champs, champ, '\t');) v.push_back(std::atof(champ.c_str()));
        if (!v.empty() && v[0] > debut + 1 && v[0] < fin - 1) valeurs.push_back(v);
    }
    return valeurs;
}

// One unit of the last digit written: Julian days have six decimals, longitudes seven.
bool MemesChiffres(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (std::fabs(a[k] - b[k]) > (k == 0 ? 1e-6 : 1e-7) * 1.001) return false;
    return true;
}

int Verifier(const std::string& dossier, double debut, double fin)
{
    int ecarts = 0;
    for (const auto& table : Tables(debut, fin)) {
        const auto livrees = Valeurs(LireLignes(dossier + "/" + table.nom), debut, fin);
        const auto calculees = Valeurs(table.lignes(), debut, fin);
        bool egales = livrees.size() == calculees.size();
        size_t i = 0;
        while (egales && i < livrees.size() && MemesChiffres(livrees[i], calculees[i])) ++i;
        egales = egales && i == livrees.size();
        std::cout << table.nom << ": " << calculees.size() << " events ";
        if (egales)
            std::cout << "match\n";
        else if (livrees.size() != calculees.size())
            std::cout << "DIFFER (" << livrees.size() << " shipped)\n";
        else
            std::cout << "DIFFER at " << Jour(calculees[i][0]) << " (shipped " << Jour(livrees[i][0]) << ")\n";
        ecarts += !egales;
    }
    return ecarts ? 1 : 0;
}

// Table k goes to process k mod N; SarosSer.txt to the last one.
int Construire(const std::string& dossier, double debut, double fin, int processus)
{
    const auto tables = Tables(debut, fin);
    std::vector<pid_t> enfants;
    for (int p = 0; p < processus; ++p) {
        const pid_t pid = processus == 1 ? 0 : fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid > 0) {
            enfants.push_back(pid);
            continue;
        }
        // A child must not share the parent's open ephemeris files: their read offsets are common
        // to every process that inherited them.
        if (processus > 1) {
            FermerEphemerides();
            InitialiserCheminEphemerides();
        }
        for (size_t k = p; k < tables.size(); k += processus)
            Ecrire(dossier + "/" + tables[k].nom, tables[k].lignes());
        if (p == processus - 1) {
            std::vector<std::string> saros;
            for (const auto& [serie, jd] : PremieresEclipses())
                saros.push_back(std::to_string(serie) + "\t" + Jour(jd));
            Ecrire(dossier + "/SarosSer.txt", saros);
        }
        FermerEphemerides();
        if (processus > 1) std::_Exit(0);
    }
    int echecs = 0;
    for (const pid_t pid : enfants) {
        int etat = 0;
        waitpid(pid, &etat, 0);
        echecs += !(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    }
    return echecs ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    InitialiserCheminEphemerides();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--check")
        return Verifier(args[1], std::atof(args[2].c_str()), std::atof(args[3].c_str()));
    int processus = 1;
    if (!args.empty() && args[0].rfind("-j", 0) == 0) {
        processus = std::max(1, std::atoi(args[0].c_str() + 2));
        args.erase(args.begin());
    }
    if (args.size() != 1 && args.size() != 3) {
        std::cerr << "usage: build_tables [-jN] OUTPUT_DIR [FIRST_JD LAST_JD]\n"
                     "       build_tables --check RESOURCES_DIR FIRST_JD LAST_JD\n";
        return 2;
    }
    const double debut = args.size() == 3 ? std::atof(args[1].c_str()) : PremierJour;
    const double fin = args.size() == 3 ? std::atof(args[2].c_str()) : DernierJour;
    return Construire(args[0], debut, fin, processus);
}
