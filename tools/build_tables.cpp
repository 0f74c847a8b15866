// Builds the precomputed tables that ship in the program folder, with the program's own
// ephemeris routines:
//   Conj<a><b>.dta, Opp<a><b>.dta  exact conjunctions / oppositions in longitude of bodies 4-10,
//                                  one Julian day (UT) a line, latest first
//   SarosSer.txt                   series 116 to 157 and the Julian day of each first solar eclipse
//   DPDS.dta                       prenatal Venus-Mars conjunctions (JD, longitude), latest first;
//                                  the degrees of passion and of separation are defined nowhere,
//                                  so those two fields hold the "no value" mark "-"
//
// Usage: build_tables OUTPUT_DIR [FIRST_JD LAST_JD]
//        build_tables --check RESOURCES_DIR FIRST_JD LAST_JD
// The check mode recomputes the events of a span and compares them with the shipped files.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <swephexp.h>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Varglob.h"

namespace {

// The span of the Debian ephemeris files (5400 BC to AD 5400), less a century at each end.
constexpr double PremierJour = -215000.0;
constexpr double DernierJour = 3657000.0;
constexpr double DebutDPDS = 2104012.0;
constexpr double FinDPDS = 2469807.5;

double Longitude(int point, double jd)
{
    ColonneCalcul = 2;
    CalculerAstre(point, jd);
    return Positions[point][2];
}

// Angle of a minus b minus the aspect, brought into (-π, π].
double Ecart(int a, int b, double aspect, double jd)
{
    double d = std::fmod(Longitude(a, jd) - Longitude(b, jd) - aspect, 2 * M_PI);
    if (d <= -M_PI) d += 2 * M_PI;
    if (d > M_PI) d -= 2 * M_PI;
    return d;
}

// Every instant of the span where the gap crosses zero (not where it jumps by 2π).
std::vector<double> Passages(int a, int b, double aspect, double debut, double fin, double pas)
{
    std::vector<double> instants;
    double t0 = debut, e0 = Ecart(a, b, aspect, t0);
    for (double t1 = debut + pas; t0 < fin; t1 += pas) {
        const double e1 = Ecart(a, b, aspect, t1);
        if (e0 <= 0 && e1 > 0 && e1 - e0 < M_PI) {
            double lo = t0, hi = t1;
            while (hi - lo > 1e-7) {  // about 0.01 s
                const double m = (lo + hi) / 2;
                (Ecart(a, b, aspect, m) <= 0 ? lo : hi) = m;
            }
            instants.push_back((lo + hi) / 2);
        } else if (e0 >= 0 && e1 < 0 && e0 - e1 < M_PI) {
            double lo = t0, hi = t1;
            while (hi - lo > 1e-7) {
                const double m = (lo + hi) / 2;
                (Ecart(a, b, aspect, m) >= 0 ? lo : hi) = m;
            }
            instants.push_back((lo + hi) / 2);
        }
        t0 = t1;
        e0 = e1;
    }
    return instants;
}

// Steps short enough never to step over two crossings of a retrograde loop.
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
    char erreur[256];
    for (double jd = 1500000.0; jd < 2900000.0;) {  // 607 BC to AD 3228
        if (swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, erreur) < 0) break;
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
    std::vector<std::string> lignes;
};

std::vector<Table> Tables(double debut, double fin)
{
    std::vector<Table> tables;
    for (int a = 4; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) {
            tables.push_back({NomTable("Conj", a, b),
                              LignesDescendantes(Passages(a, b, 0, debut, fin, Pas(a, b)), Jour)});
            tables.push_back({NomTable("Opp", a, b),
                              LignesDescendantes(Passages(a, b, M_PI, debut, fin, Pas(a, b)), Jour)});
        }
    const auto venusMars = Passages(4, 5, 0, std::max(debut, DebutDPDS), std::min(fin, FinDPDS), 1.0);
    tables.push_back({"DPDS.dta", LignesDescendantes(venusMars, [](double jd) {
                          char texte[64];
                          std::snprintf(texte, sizeof texte, "%.6f\t%.7f\t-\t-", jd, Longitude(4, jd));
                          return std::string(texte);
                      })});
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

}  // namespace

int main(int argc, char** argv)
{
    InitialiserCheminEphemerides();
    if (argc == 5 && std::string(argv[1]) == "--check") {
        const std::string dossier = argv[2];
        const double debut = std::atof(argv[3]), fin = std::atof(argv[4]);
        int ecarts = 0;
        for (const auto& table : Tables(debut, fin)) {
            const auto livrees = Valeurs(LireLignes(dossier + "/" + table.nom), debut, fin);
            const auto calculees = Valeurs(table.lignes, debut, fin);
            // A few seconds of tolerance: the shipped files need not follow every later
            // refinement of the ephemeris routines to the last digit.
            bool egales = livrees.size() == calculees.size();
            for (size_t i = 0; egales && i < livrees.size(); ++i)
                for (size_t k = 0; k < livrees[i].size(); ++k)
                    egales = egales && k < calculees[i].size() &&
                             std::fabs(livrees[i][k] - calculees[i][k]) < (k == 0 ? 1e-4 : 1e-5);
            std::cout << table.nom << ": " << calculees.size() << " events "
                      << (egales ? "match" : "DIFFER") << "\n";
            ecarts += !egales;
        }
        return ecarts ? 1 : 0;
    }
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: build_tables OUTPUT_DIR [FIRST_JD LAST_JD]\n"
                     "       build_tables --check RESOURCES_DIR FIRST_JD LAST_JD\n";
        return 2;
    }
    const std::string dossier = argv[1];
    const double debut = argc == 4 ? std::atof(argv[2]) : PremierJour;
    const double fin = argc == 4 ? std::atof(argv[3]) : DernierJour;
    for (const auto& table : Tables(debut, fin)) Ecrire(dossier + "/" + table.nom, table.lignes);
    std::vector<std::string> saros;
    for (const auto& [serie, jd] : PremieresEclipses()) saros.push_back(std::to_string(serie) + "\t" + Jour(jd));
    Ecrire(dossier + "/SarosSer.txt", saros);
    FermerEphemerides();
    return 0;
}
