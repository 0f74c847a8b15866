// Exact-time searches (aspects, stations, ingresses, lunar phases, solar returns, eclipses around
// the chart) and the lunations of a chart (last syzygy, prenatal New and Full Moons, the phase
// scratch files "lunes.prv" and "LunesAndrieu.prv").
//
// Aspect indexes are 0-based here: index n is the angle AnglesAspects[n + 1] (0 conjunction,
// 8 opposition). A correction routine returns the number of days to add to the instant given;
// it returns 0 when its samples do not change (a body without ephemeris data, or standing still):
// there is then nothing to find.
//
// Time scales (see Ephemeride.h): a correction works in the scale of the instant it is given,
// named `jdUT` or `jdTT`, and its days are in that scale; an instant it finds is never converted
// again. Instants shown or stored are UT.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// --- Exact-time corrections (five samples around the instant, interpolated zero) -------------
// The zero of a quantity sampled at five instants `pas` days apart, in days from the middle
// sample; 0 when the samples do not change or give no zero.
double ZeroCinqEchantillons(const double y[5], double pas);
double CorrectionAspectSoleilLune(int32_t aspect, double jdUT);
double CorrectionAngleAstres(int32_t pointA, int32_t pointB, double angle, double jdUT);
double CorrectionAspect(int32_t pointA, int32_t pointB, int32_t aspect, double jdUT);
double CorrectionAspectPoint(int32_t pointA, int32_t aspect, double jdUT, double longitude);
double CorrectionStation(int32_t pointA, double jdUT);
double CorrectionIngres(int32_t pointA, int32_t limite, double jdUT);
// Note the order: target longitude (radians) first, then the instant.
double CorrectionLuneLongitude(double longitude, double jdTT);
double CorrectionAspectLune(int32_t point, int32_t aspect, double jdUT);
double CorrectionPhaseSoliLunaire(double jdTT, float phase);

// --- Instants kept in their span ----------------------------------------------------------------
// A correction step extrapolates from its samples and runs away where the quantity hardly moves
// (a body near its station). A search that knows the span [debut, fin] where the quantity `ecart`
// changes sign keeps the step's instant `estime` when it falls inside, else halves the span to the
// second.
double ZeroDansIntervalle(double estime, double debut, double fin, const std::function<double(double)>& ecart);
// The station of a body (UT) whose speed changes sign between jd and jd + 1.
double InstantStation(int32_t pointA, double jd);

// --- Solar returns ---------------------------------------------------------------------------
// The UT instant of the year when the Sun reaches the longitude (radians).
double ChercherRetourSolaire(int32_t annee, double longitudeSoleil);
// The first estimate (UT) of the return at the age reached in that year.
double EstimerRevolutionSolaire(int32_t annee, int32_t& age, double jdNaissanceUT);
// The days to add to an instant where the Sun stands at `soleil` (speed `vitesse`, radians a day,
// not 0) for it to reach `soleilNatal`: both turned by 30° when the natal Sun lies within 15° of
// 0° Aries, so that the correction never goes round the circle.
double CorrectionRetourSoleil(double soleilNatal, double soleil, double vitesse);
// Date text dd/mm/yyyy; rewrites FicheCourante (UT, zone 0) and TypeTheme for the return in
// mundo.
void CalculerRetourSolaireInMundo(const std::string& date);
void CalculerPositionMondaine(double& altitude, double& distanceMeridien, double& demiArc,
                              double latitude, double ascDroite, double declinaison,
                              double tempsSideral, double& positionMondaine);

// --- Eclipses around the chart and elongations -------------------------------------------------
// The eclipses before and after `JourJulien` (UT): `JoursEclipses` the maxima in the chart's
// local time (UT + `FuseauHoraire`), `LongitudesEclipses` the Sun (solar) or the Moon (lunar)
// at the maximum. A search that fails adds no eclipse.
void ChercherEclipsesProches();
void EchangerDoubles(double& a, double& b);
double ElongationEstMercure(double t, double m);
double ElongationOuestMercure(double t, double m);
double ElongationEstVenus(double t, double m);
double ElongationOuestVenus(double t, double m);

// --- Lunations and syzygies ----------------------------------------------------------------------
// Lunation number k counted from the New Moon of January 1900: whole k a New Moon, k + 0.25 the
// first quarter, k + 0.5 the Full Moon, k + 0.75 the last quarter. Results in ephemeris time
// (TT), as the mean-lunation series gives them, to a few minutes.
double DateSyzygie(double k);
// The syzygy (TT, to a few minutes) of number k that lies before jdUT and no more than
// 'ecartMax' days before it: k moves back one step of 'pas' when its date falls after jdUT,
// forward one when it lies too far before.
double SyzygieAvant(double& k, double jdUT, double pas, double ecartMax);
double DatePhaseLunaire(double& fraction, double k, double decalage);
double AffinerSyzygie(int32_t type, double jdTT);
// The last syzygy before jdUT, from the series (TT, to a few minutes); k its number.
double ChercherDerniereSyzygie(double& k, double jdUT);
// The exact instant (UT) of the last New or Full Moon at or before jdUT. Samples the Sun and the
// Moon through column 4 of the chart's tables.
double InstantDerniereSyzygie(double jdUT);
// The exact prenatal New and Full Moons (UT) before jdUT; their Moons into points 28 and 29.
void CalculerLunaisonsPrenatales(double& nouvelleLune, double& pleineLune, double jdUT);
// The exact prenatal New Moon (UT) before jdUT; returns its longitude (radians).
double ChercherNouvelleLunePrenatale(double& nouvelleLune, double jdUT);
void EcrireFichierLunes();

// A real in the default form of the program's scratch files: 23 characters, a blank or "-",
// one digit, ".", 14 digits, "E", the exponent's sign and four digits (" 2.45154500000000E+0006").
std::string ReelPascal(double x);
void EcrireLunesAndrieu();
