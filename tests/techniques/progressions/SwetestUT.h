// swetest at a Universal Time instant, for the dated progression lists: the body's longitude,
// speed or declination, the library's own delta T, and the births the lists are checked on.
//
// The program converts UT to ephemeris time with its own delta T before each ephemeris call.
// Where it differs from the library's, a position at a UT instant differs from swetest's by that
// difference times the body's speed, and an exact crossing moves by the difference itself:
// `EcartDeltaT` measures it so that a tolerance holds it apart (nil once both agree).
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/FicheClient.h"
#include "core/FonctionCalendrier.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "tests/support/BissectionBibliotheque.h"

namespace swetest_ut {

// Lyon, 07/09/1971 05h12 zone +1; London, 01/01/2000 12h00 UT; a birth of AD 1500.
inline const TFicheClient Lyon1971{"Lyon,Test", "", "07/09/1971", "05h12m00", "Lyon", "45.45", "4.50", "1", ""};
inline const TFicheClient Londres2000{"Londres,Test", "", "01/01/2000", "12h00m00", "Londres", "51.30", "000.00", "0", ""};
inline const TFicheClient Naissance1500{"Renaissance,Test", "", "15/06/1500", "10h00m00", "Greenwich", "51.29", "000.00", "0", ""};

// swetest's body for a program point: 1 Sun .. 10 Pluto, 13 the node of the settings.
inline std::string Corps(int point) { return point == 13 ? (NoeudsVrais ? "t" : "m") : std::to_string(point - 1); }

// One value of the body at the UT instant: 'l' longitude, 's' speed (degrees a day),
// 'd' declination. One run of swetest prints all three, as it prints each alone; the checks ask
// two or three of them of each body at each instant, so the last few runs' answers are kept.
inline double Valeur(int point, double jdUT, char champ)
{
    struct Reponse {
        std::string cle;
        double valeurs[3];
    };
    static std::vector<Reponse> dernieres;
    char arguments[96];
    std::snprintf(arguments, sizeof arguments, "-bj%.9f -ut -p%s -flsd", jdUT, Corps(point).c_str());
    const std::string cle = std::string(arguments) + " " + swetest::DossierEphe();
    const int i = champ == 'l' ? 0 : champ == 's' ? 1 : 2;
    for (const Reponse& r : dernieres)
        if (r.cle == cle) return r.valeurs[i];
    const auto l = swetest::Executer(arguments, false);
    if (l.empty() || l[0].size() < 3) return NAN;
    if (dernieres.size() >= 32) dernieres.erase(dernieres.begin());
    dernieres.push_back({cle, {l[0][0], l[0][1], l[0][2]}});
    return l[0][i];
}
inline double Longitude(int point, double jdUT) { return Valeur(point, jdUT, 'l'); }
inline double Vitesse(int point, double jdUT) { return Valeur(point, jdUT, 's'); }

// The library's delta T at a UT instant, in seconds, read from swetest's heading.
inline double DeltaTSwetest(double jdUT)
{
    const std::string commande = "swetest -bj" + std::to_string(jdUT) + " -ut -p0 '-edir" + swetest::DossierEphe() +
                                 "' 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return NAN;
    char tampon[512];
    double secondes = NAN;
    while (fgets(tampon, sizeof tampon, f)) {
        const char* p = std::strstr(tampon, "delta t:");
        if (p) secondes = std::strtod(p + 8, nullptr);
    }
    pclose(f);
    return secondes;
}

// The program's delta T less the library's at the instant, in seconds (absolute).
inline double EcartDeltaT(double jdUT) { return std::fabs(DeltaT(jdUT) * 86400 - DeltaTSwetest(jdUT)); }

// Signed arc a - b in degrees, in (-180, 180].
inline double Arc(double a, double b) { return std::remainder(a - b, 360.0); }

// The UT moments in [debut, fin] at which the Moon, gaining on what `arc` measures, brings that
// signed arc (degrees, swetest's values) from below zero to zero: a scan every `pas` days (less
// than a quarter turn of the arc), then bisection to a second.
template <typename Arc>
std::vector<double> PassagesLune(Arc arc, double debut, double fin, double pas)
{
    std::vector<double> r;
    double avant = arc(debut);
    for (double jd = debut + pas; jd <= fin; jd += pas) {
        const double apres = arc(jd);
        if (avant < 0 && apres >= 0 && apres - avant < 90) {
            const int fois = static_cast<int>(std::ceil(std::log2(pas * 86400)));
            r.push_back(BissectionBibliotheque(arc, jd - pas, jd, std::max(1, fois)));
        }
        avant = apres;
    }
    return r;
}

}  // namespace swetest_ut
