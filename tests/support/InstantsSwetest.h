// Universal-time checks of found instants against swetest: how far an instant lies from the exact
// crossing swetest sees, and a body's place at the instant shown. Every Julian day here is UT.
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
#include "support/EcartAngles.h"

// The two charts the time-scale checks start from: Lyon, 7 September 1971 at 05h12 in zone +1
// (04h12 UT), and London, 1 January 2000 at 12h00 UT.
inline TFicheClient FicheLyon1971()
{
    return TFicheClient{"Lyon,Essai", "", "07/09/1971", "05h12m00", "Lyon", "45.45", "004.50", "1.00.00", ""};
}
inline TFicheClient FicheLondres2000()
{
    return TFicheClient{"Londres,Essai", "", "01/01/2000", "12h00m00", "Londres", "51.30", "-000.07", "0", ""};
}

namespace swetest {

// A Julian day as swetest reads it after "-bj", to the eight decimals that keep its millisecond.
inline std::string JourSwetest(double jd)
{
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.8f", jd);
    return texte;
}

inline std::string JourUT(double jdUT) { return "-bj" + JourSwetest(jdUT) + " -ut"; }

// Longitude and daily speed (degrees) of each body of `corps` (swetest letters: 0 Sun, 1 Moon,
// 2 Mercury ... 4 Mars), in that order.
inline std::vector<std::vector<double>> LongitudesVitesses(const std::string& corps, double jdUT)
{
    return Executer(JourUT(jdUT) + " -p" + corps + " -fls", false);
}

inline double LongitudeUT(char corps, double jdUT)
{
    const auto l = LongitudesVitesses(std::string(1, corps), jdUT);
    return l.size() == 1 ? l[0][0] : NAN;
}

// Arc seconds between two longitudes in degrees, the short way round.
using ::EcartSecondesArc;

// Seconds of time from jdUT to the moment the longitude of `a` minus that of `b` is `angle`
// degrees (the crossing nearest jdUT), by a Newton step on swetest's speeds: exact to a fraction
// of a second for an instant within minutes of the crossing.
inline double SecondesAuPassage(char a, char b, double angle, double jdUT)
{
    const auto l = LongitudesVitesses(std::string{a, b}, jdUT);
    if (l.size() != 2) return NAN;
    const double ecart = std::remainder(l[0][0] - l[1][0] - angle, 360);
    return -ecart / (l[0][1] - l[1][1]) * 86400;
}

// Seconds of time from jdUT to the moment body `a` reaches `longitude` degrees.
inline double SecondesALongitude(char a, double longitude, double jdUT)
{
    const auto l = LongitudesVitesses(std::string(1, a), jdUT);
    if (l.size() != 1) return NAN;
    return -std::remainder(l[0][0] - longitude, 360) / l[0][1] * 86400;
}

// The instant (UT) of the conjunction of the Sun with body `a` nearest `estimeUT` (within days of
// it), by Newton steps on swetest's places and speeds.
inline double ConjonctionSoleil(char a, double estimeUT)
{
    double t = estimeUT;
    for (int i = 0; i < 4; ++i) t += SecondesAuPassage('0', a, 0, t) / 86400;
    return t;
}

// The library's delta T at jdUT, in seconds, as swetest prints it.
inline double DeltaTSecondes(double jdUT)
{
    const std::string commande = "swetest " + JourUT(jdUT) + " -p0 '-edir" + DossierEphe() + "' 2>/dev/null";
    double dt = NAN;
    if (FILE* f = popen(commande.c_str(), "r")) {
        char ligne[512];
        while (fgets(ligne, sizeof ligne, f))
            if (const char* p = std::strstr(ligne, "delta t:")) dt = std::atof(p + 8);
        pclose(f);
    }
    return dt;
}

// Whether the program's delta T is the library's at jdUT (within 0.2 s). A UT instant found
// through the program's delta T can match swetest only where it is: rows of another epoch are
// checked once the two agree.
inline bool DeltaTCommeBibliotheque(double jdUT)
{
    return std::fabs(DeltaT(jdUT) * 86400 - DeltaTSecondes(jdUT)) < 0.2;
}

}  // namespace swetest
