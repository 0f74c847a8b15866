// The chart state from which the chart computation is tested and measured: the initial state,
// Placidus houses, the true node, Part of Fortune mode 'n', every point on display, and the given
// record as a birth chart.
#pragma once

#include "core/Ephemeride.h"
#include "core/FicheClient.h"
#include "core/Varglob.h"

#include <string>
#include <vector>

inline void PreparerCalculTheme(const TFicheClient& fiche)
{
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    SystemeMaisons = 1;
    ModePartFortune = 'n';
    NoeudsVrais = true;
    for (int p = 1; p <= NbPoints; ++p) PointsAffiches.set(p);
    FicheCourante = fiche;
    TypeTheme = "Natal";
}

// A record's fields in their file's order, for a test that compares a whole record and wants each
// field shown when one differs.
inline std::vector<std::string> ChampsFiche(const TFicheClient& f)
{
    return {f.Nom, f.Cle, f.Date, f.Heure, f.Ville, f.Lat, f.Long, f.Fuseau, f.Comment};
}

// The chart "Test" of the traditional techniques: 1 January 2000 at 12h00 UT (zone "0") at
// 48°52'N 2°20'E, Placidus.
inline TFicheClient FicheTestParis2000()
{
    return TFicheClient{"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""};
}
// Its instant, UT.
constexpr double JourTestParis2000 = 2451545.0;

// "Essai, T1": 1 January 1980 at 13h00 in Paris (zone 1 east, 12h00 UT), the chart the
// chart-point, harmonic and assessment windows are tried on.
inline TFicheClient FicheEssaiT1()
{
    return TFicheClient{"Essai, T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""};
}

// The spring equinox of 2000 in Paris (08h35, zone 1 east): the progressions' chart.
inline TFicheClient FicheEquinoxeParis2000()
{
    return TFicheClient{"Equinoxe,Test", "", "20/03/2000", "08h35m00", "Paris", "48.52", "002.20", "1", ""};
}

// A birth in Lyon, 14 July 1985 at 10h30 (zone 2 east): the chart the printed pages and the
// chart window's overprint checks are read on.
inline TFicheClient FicheLyon1985()
{
    return TFicheClient{"Durand,Marie", "", "14/07/1985", "10h30m00", "Lyon", "45.45", "4.51", "2.00.00", ""};
}

// Tromsø (69°39' N, 18°57' E), 21 December 1990 at 10h00 (zone 1 east): beyond the polar circle,
// the Sun 4.9° below the horizon and the MC below it too.
inline TFicheClient FicheTromso1990()
{
    return TFicheClient{"Nordmann,Kari", "nordmannkari", "21/12/1990", "10h00m00", "Tromsø",
                        "69.39",         "18.57",        "1.00.00",    ""};
}

// Marie Durand, 15 June 1984 at 14h08 in Paris (48°52'N 2°20'E), at Universal Time (zone "0") or
// at legal time (zone "2"): the two clients' first chart of the windows' tests.
inline TFicheClient FicheDurandParis1984(const char* fuseau = "0")
{
    return TFicheClient{"Durand,Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "2.20", fuseau, ""};
}

// Paul Martin, 1 January 1980 at 13h00 in Marseille (43°18'N 5°24'E), at Universal Time (zone
// "0") or at legal time (zone "1"): the two clients' second chart.
inline TFicheClient FicheMartinMarseille1980(const char* fuseau = "0")
{
    return TFicheClient{"Martin,Paul", "", "01/01/1980", "13h00m00", "Marseille", "43.18", "5.24", fuseau, ""};
}

// Anne Petit, 23 September 1975 at 6h30 in Lille (50°38'N 3°04'E), zone 1 east: the third
// client, beside the first two, of the tests over several chart windows.
inline TFicheClient FichePetitLille1975()
{
    return TFicheClient{"Petit,Anne", "", "23/09/1975", "06h30m00", "Lille", "50.38", "3.04", "1", ""};
}
