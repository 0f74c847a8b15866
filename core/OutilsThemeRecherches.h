// Exact-time searches (aspects, stations, ingresses, lunar phases, solar returns, eclipses around
// the chart) and the lunations of a chart (last syzygy, prenatal New and Full Moons, the phase
// scratch files "lunes.prv" and "LunesAndrieu.prv").
//
// Aspect indexes are 0-based here: index n is the angle AnglesAspects[n + 1] (0 conjunction,
// 8 opposition). A correction routine returns the number of days to add to the instant given;
// it returns 0 when its samples do not change (a body without ephemeris data, or standing still):
// there is then nothing to find.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// --- Exact-time corrections (five samples around the instant, interpolated zero) -------------
// The zero of a quantity sampled at five instants `pas` days apart, in days from the middle
// sample; 0 when the samples do not change or give no zero.
double ZeroCinqEchantillons(const double y[5], double pas);
double CorrectionAspectSoleilLune(int32_t aspect, double jd);
double CorrectionAngleAstres(int32_t pointA, int32_t pointB, double angle, double jd);
double CorrectionAspect(int32_t pointA, int32_t pointB, int32_t aspect, double jd);
double CorrectionAspectPoint(int32_t pointA, int32_t aspect, double jd, double longitude);
double CorrectionStation(int32_t pointA, double jd);
double CorrectionIngres(int32_t pointA, int32_t limite, double jd);
// Note the order: target longitude (radians) first, then the instant (ephemeris time).
double CorrectionLuneLongitude(double longitude, double jd);
double CorrectionAspectLune(int32_t point, int32_t aspect, double jd);
double CorrectionPhaseSoliLunaire(double jd, float phase);

// --- Instants kept in their span ----------------------------------------------------------------
// A correction step extrapolates from its samples and runs away where the quantity hardly moves
// (a body near its station). A search that knows the span [debut, fin] where the quantity `ecart`
// changes sign keeps the step's instant `estime` when it falls inside, else halves the span to the
// second.
double ZeroDansIntervalle(double estime, double debut, double fin, const std::function<double(double)>& ecart);
// The station of a body (UT) whose speed changes sign between jd and jd + 1.
double InstantStation(int32_t pointA, double jd);

// --- Solar returns ---------------------------------------------------------------------------
double ChercherRetourSolaire(int32_t annee, double longitudeSoleil);
double EstimerRevolutionSolaire(int32_t annee, int32_t& age, double jdNaissance);
// Date text dd/mm/yyyy; rewrites FicheCourante and TypeTheme for the return in mundo.
void CalculerRetourSolaireInMundo(const std::string& date);
void CalculerPositionMondaine(double& altitude, double& distanceMeridien, double& demiArc,
                              double latitude, double ascDroite, double declinaison,
                              double tempsSideral, double& positionMondaine);

// --- Eclipses around the chart and elongations -------------------------------------------------
void ChercherEclipsesProches();
void EchangerDoubles(double& a, double& b);
double ElongationEstMercure(double t, double m);
double ElongationOuestMercure(double t, double m);
double ElongationEstVenus(double t, double m);
double ElongationOuestVenus(double t, double m);

// --- Lunations and syzygies ----------------------------------------------------------------------
// Lunation number k counted from the New Moon of January 1900: whole k a New Moon, k + 0.25 the
// first quarter, k + 0.5 the Full Moon, k + 0.75 the last quarter. Results in ephemeris time.
double DateSyzygie(double k);
// The syzygy of number k that lies before jd and no more than 'ecartMax' days before it: k moves
// back one step of 'pas' when its date falls after jd, forward one when it lies too far before.
double SyzygieAvant(double& k, double jd, double pas, double ecartMax);
double DatePhaseLunaire(double& fraction, double k, double decalage);
double AffinerSyzygie(int32_t type, double jd);
double ChercherDerniereSyzygie(double& k, double jd);
void CalculerLunaisonsPrenatales(double& nouvelleLune, double& pleineLune, double jd);
double ChercherNouvelleLunePrenatale(double& nouvelleLune, double jd);
void EcrireFichierLunes();

// A real in the default form of the program's scratch files: 23 characters, a blank or "-",
// one digit, ".", 14 digits, "E", the exponent's sign and four digits (" 2.45154500000000E+0006").
std::string ReelPascal(double x);
void EcrireLunesAndrieu();
