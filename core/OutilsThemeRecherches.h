// Exact-time searches (aspects, stations, ingresses, lunar phases, solar returns, eclipses around
// the chart) and the lunations of a chart (last syzygy, prenatal New and Full Moons, the phase
// records of "lunes.prv" and "LunesAndrieu.prv").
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

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// --- The one refinement of an instant --------------------------------------------------------
// Every search of the program refines its instants here. A correction step extrapolates from its
// samples and runs away where the quantity hardly moves (near a station one step jumped 1e155
// days), so a search says in which span [debut, fin] its instant lies, and the result never
// leaves it.
//
// `ecart(t)` is the signed quantity whose zero is sought; it must be continuous where it crosses
// zero (an angle folded around its target jumps only far from it). `correction(t)`, when given,
// is a step in days that usually lands in two or three calls: steps are taken from `estime` while
// they are finite, keep the instant inside the span and settle within `PasMaxAffinage` calls;
// otherwise the span is halved on the sign of `ecart`. The result lies in [debut, fin] within
// `precision` days of the zero. Nothing is found (nullopt) when `ecart` keeps its sign over the
// span, when a sample is not a number (the library failed), or when the halving closes on a jump
// of `ecart` rather than on a zero.
inline constexpr double PrecisionAffinage = 0.01 / 86400;
inline constexpr int PasMaxAffinage = 12;
std::optional<double> AffinerInstant(double estime, double debut, double fin,
                                     const std::function<double(double)>& ecart,
                                     const std::function<double(double)>& correction = {},
                                     double precision = PrecisionAffinage);

// The instant a search must give, as the refinement found it; an estimate is never shown, stored
// or written in its place. When the library failed on the way, no instant (NaN, which no date
// shows): the failure is noted and the action reports it with the damaged file where it checks
// for one. Otherwise the action that asked stops with one French box saying which instant (`quoi`,
// e.g. "du retour solaire") was not found, through the program's report of a failed action.
double InstantConfirme(const std::optional<double>& instant, const std::string& quoi);
std::string TexteInstantNonTrouve(const std::string& quoi);

// The quantities whose zeros the program's correction steps find, sampled as they sample them
// (same columns, same scale): `ecart` arguments for AffinerInstant.
std::function<double(double)> EcartAspectSoleilLune(int32_t aspect);
std::function<double(double)> EcartAngleAstres(int32_t pointA, int32_t pointB, double angle);
std::function<double(double)> EcartAspectAstres(int32_t pointA, int32_t pointB, int32_t aspect);
std::function<double(double)> EcartLuneLongitude(double longitude);
std::function<double(double)> EcartAspectLune(int32_t point, int32_t aspect);
std::function<double(double)> EcartPhaseSoliLunaire(float phase);

// Each correction paired with its quantity: the instant near `estime` inside [debut, fin].
std::optional<double> AffinerAspectSoleilLune(int32_t aspect, double estime, double debut, double fin);
std::optional<double> AffinerAngleAstres(int32_t pointA, int32_t pointB, double angle, double estime,
                                         double debut, double fin);
std::optional<double> AffinerAspect(int32_t pointA, int32_t pointB, int32_t aspect, double estime,
                                    double debut, double fin);
std::optional<double> AffinerLuneLongitude(double longitude, double estime, double debut, double fin);
std::optional<double> AffinerAspectLune(int32_t point, int32_t aspect, double estime, double debut, double fin);
std::optional<double> AffinerPhaseSoliLunaire(float phase, double estime, double debut, double fin);

// --- The one scan of the event lists ------------------------------------------------------------
// Every list of events (aspects, the Moon's aspects, conjunctions, occultations, ingresses, a
// body's returns to a longitude, stations, greatest elongations) walks through time in steps and
// asks, for each step, where an angle (a body's longitude, one body's longitude less another's,
// a body's distance on the sky from the Sun) passes its targets, or where its rate turns
// (StationDuPas, StationsDesCourses). No list brackets a crossing in a loop of its own
// (tests/core/test_BalayageUnique.cpp names the one search that keeps its own bracket). The
// samples at both ends of the step bracket a passage by the change of sign of the angle's arc to
// the target; where the angle's rate changes sign within the step (a station), the step is cut at
// the station and each piece is bracketed alone, so that a passage and its return on either side
// of it are both seen. Each bracket is refined by AffinerInstant inside its piece. No passage is
// kept or dropped by where a linear estimate from one end lands.
struct TEtatAngle {
    double angle = 0;    // radians, any turn
    double vitesse = 0;  // radians a day
};
// The angle at an instant, from the library (NaN when it failed).
using TCourseAngle = std::function<TEtatAngle(double t)>;
struct TPassageCible {
    size_t cible = 0;        // index into the targets given
    double instant = 0;      // in the scale of the course's instants
    bool retrograde = false; // the angle decreasing through the target
};
// The passages of the angle over `cibles` (radians, any turn) within the step (t0, t1] whose ends
// the scan sampled as e0 and e1 (a passage exactly at t0 belongs to the step before), in time
// order, each within `precision` days of its instant (a list that shows only the step a passage
// falls in asks less). The angle must move less than half a turn in the step.
std::vector<TPassageCible> PassagesDuPas(double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                                         const std::vector<double>& cibles, const TCourseAngle& course,
                                         double precision = PrecisionAffinage);

// The scan of several angles over the same targets through `nbPas` steps of `pas` days from
// `debut`: at each step's end every course is sampled, one after another, before the next instant
// (the library keeps what it computed for its last instant, its nutation and the Earth's place,
// for the next body), each end once and kept as the next step's start, then each step's passages
// of each course are found as PassagesDuPas finds them. The passages of course k in the result's
// k-th list, in time order. A list that draws or lists several bodies' passages scans them so,
// never body after body over all its days. The library's first failure, in a step's sample or in
// a refinement, ends the scan: nothing is asked after it, the result holds what was found before
// it, and the caller, which finds the failure noted (EphemerideEnEchec), reports the search as
// failed rather than show that part.
std::vector<std::vector<TPassageCible>> PassagesDesCourses(double debut, double pas, int nbPas,
                                                           const std::vector<TCourseAngle>& courses,
                                                           const std::vector<double>& cibles,
                                                           double precision = PrecisionAffinage);

// The instant, within `precision` days, at which a rate sampled v0 at t0 and v1 at t1 (of
// opposite signs) turns. Nothing when the library fails on the way.
std::optional<double> InstantArretDuPas(double t0, double v0, double t1, double v1,
                                        const std::function<double(double)>& vitesse, double precision);
// The station inside the step (t0, t1] whose ends the scan sampled with rates of opposite signs
// (or none at t1: a station right on the step's end is the step's that ends there, never the
// next's), where the angle's rate is zero, to the refinement's precision (a station a list shows);
// nothing when the rates keep their sign (or the library fails).
std::optional<double> StationDuPas(double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                                   const TCourseAngle& course);

// The stations of several angles through `nbPas` steps of `pas` days from `debut`, stepped as
// PassagesDesCourses steps (every course at each step's end before the next instant, each end
// once; the library's first failure ends the scan): a step (t0, t1] whose ends' rates have
// opposite signs, or whose rate is zero right at t1, holds one, refined on the course's rate
// within `precision` days, each step a secant through the rate's last two samples; a turn on a
// sample is found once. The stations of course k in the result's k-th list, in time order. With
// `maximaSeuls`, only where the rate turns from growing to shrinking (the angle's greatest value,
// a longitude's retrograde station): a list of maxima refines no minimum. The angle's rate must
// turn at most once in a step.
struct TArretCourse {
    double instant = 0;
    bool maximum = false;  // the rate turns from growing to shrinking
    // The rate's change a day there (radians a day, a day), as the refinement's samples gave it:
    // where a finer rate than the course's settles the instant, its first step.
    double acceleration = 0;
};
std::vector<std::vector<TArretCourse>> StationsDesCourses(double debut, double pas, int nbPas,
                                                          const std::vector<TCourseAngle>& courses, bool maximaSeuls,
                                                          double precision = PrecisionAffinage);

// The courses the lists scan, sampled through column 1 of the tables as LongitudeAuJour samples
// (callers hold the chart guard): a body's longitude, and body B's longitude less body A's.
TEtatAngle EtatCorps(int32_t point, double jdUT);
TCourseAngle CourseCorps(int32_t point);
TCourseAngle CourseEcartCorps(int32_t pointA, int32_t pointB);
// The targets of aspects (0-based indexes, as above) on the angle B − A: each aspect's angle on
// either side, once for the conjunction and the opposition; `aspectDe` gets each target's aspect.
std::vector<double> CiblesAspects(const std::vector<int32_t>& aspects, std::vector<int32_t>& aspectDe);

// One row per event: a passage found twice (on a step's end, or where a station splits a step on
// it) or two passages of one event closer than a row's minute (an angle touching its target at a
// station) read alike. Of rows of the same key within `ToleranceUneLigne` of one kept, the later
// goes; rows of different keys are all kept, however close. The rows come in time order or in the
// order of the steps that found them (each step a day at most); their order is kept.
inline constexpr double ToleranceUneLigne = 60.0 / 86400;
template <class Ligne, class Cle, class Instant>
void GarderUneLigneParEvenement(std::vector<Ligne>& lignes, Cle cle, Instant instant)
{
    std::vector<Ligne> gardees;
    gardees.reserve(lignes.size());
    for (Ligne& l : lignes) {
        const double t = instant(l);
        bool double_ = false;
        // Rows further back than two days, and every row before them, lie more than a day away.
        for (auto g = gardees.rbegin(); g != gardees.rend() && instant(*g) >= t - 2 && !double_; ++g)
            double_ = std::abs(instant(*g) - t) <= ToleranceUneLigne && cle(*g) == cle(l);
        if (!double_) gardees.push_back(std::move(l));
    }
    lignes = std::move(gardees);
}

// A Sun-Moon aspect (0 New Moon, 8 Full Moon, 4 a quarter) near the instant a lunation series
// gives for it (minutes off, whatever its scale): the UT instant within half a day of it.
std::optional<double> AffinerPhaseLunaire(int32_t aspect, double estime);

// The first UT instant at or after `jdDebutUT` at which the local apparent sidereal time of the
// library at the longitude (radians east) is `ramc` (radians): within a sidereal day of it.
// Nothing when the library fails.
std::optional<double> InstantTempsSideral(double ramc, double longitude, double jdDebutUT);

// --- Solar returns ---------------------------------------------------------------------------
// The UT instant of the year when the Sun reaches the longitude (radians). Stops the action when
// the library does not confirm it (InstantConfirme); so does EstimerRevolutionSolaire.
double ChercherRetourSolaire(int32_t annee, double longitudeSoleil);
// The UT instant within `ecartMax` days of the UT estimate when the Sun reaches the longitude
// (radians, as column 1 holds it); nothing when it does not (or the library fails). Each instant
// sampled asks the library for the Sun alone, once; the tables are left alone.
// A search that dates many instants hands its own `lieux`, so that an instant two of them sample
// is asked once.
class TLieuxCalcul;
std::optional<double> AffinerRetourSoleil(double longitudeSoleil, double estimeUT, double ecartMax = 7,
                                          TLieuxCalcul* lieux = nullptr);
// The UT instant the Sun reaches the longitude (radians, as column 1 holds it) the shortest way
// round from the UT estimate, however far (up to half a year); the tables are left alone.
// Nothing when the library fails.
std::optional<double> ArriveeSoleil(double longitudeSoleil, double estimeUT, TLieuxCalcul* lieux = nullptr);
// The TT instant within 6 days of the TT estimate when the Moon returns to the longitude
// (radians, column 1): a mean-speed estimate from anywhere in the month lies that close.
std::optional<double> AffinerRetourLune(double longitudeLune, double estimeTT);
// The return (UT) at the age reached in that year.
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
// The eclipses before and after `JourJulien` (UT), in time order: `GlyphesEclipses` "$" solar or
// "%" lunar, `JoursEclipses` the maxima in the chart's local time (UT + `FuseauHoraire`),
// `LongitudesEclipses` the Sun (solar) or the Moon (lunar) at the maximum, radians. A search that
// fails adds no eclipse. A result of the chart it is asked on, handed to what shows it.
struct TEclipsesProches {
    std::vector<std::string> GlyphesEclipses;
    std::vector<double> JoursEclipses;
    std::vector<float> LongitudesEclipses;
    uint8_t NbEclipses = 0;
};
TEclipsesProches ChercherEclipsesProches();
void EchangerDoubles(double& a, double& b);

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
// The last syzygy before jdUT, from the series (TT, to a few minutes); k its number.
double ChercherDerniereSyzygie(double& k, double jdUT);
// The exact instant (UT) of the last New or Full Moon at or before jdUT. Samples the Sun and the
// Moon through column 4 of the chart's tables.
// Nothing when the library does not confirm it.
std::optional<double> InstantDerniereSyzygie(double jdUT);
// The exact prenatal New and Full Moons (UT) before jdUT; their Moons into points 28 and 29.
// False, the tables untouched, when the library does not confirm them; the second form stops the
// action then (InstantConfirme).
bool ChercherLunaisonsPrenatales(double& nouvelleLune, double& pleineLune, double jdUT);
void CalculerLunaisonsPrenatales(double& nouvelleLune, double& pleineLune, double jdUT);
// The exact prenatal New Moon (UT) before jdUT; returns its longitude (radians). Stops the action
// when the library does not confirm it (InstantConfirme).
double ChercherNouvelleLunePrenatale(double& nouvelleLune, double jdUT);
// A progressed lunation's phase: code 1 New Moon, 2 first quarter, 3 Full Moon, 4 last quarter;
// the moment in UT; the Moon's declination (degrees) and longitude (radians).
struct TPhaseProgressee {
    int Code = 0;
    double Jour = 0;
    double Declinaison = 0;
    double Longitude = 0;
};
// The sixteen phases of the four lunations that follow the chart's prenatal syzygy (JourJulien,
// the natal Sun and Moon of column 6), each one the library confirms, and the kind of that
// syzygy ("NLA" or "PLA"). Computes through columns 1 and 2; writes no file.
struct TLunesProgressees {
    std::string Type;
    std::vector<TPhaseProgressee> Phases;
};
TLunesProgressees CalculerLunesProgressees();
// Those phases, and the syzygy's kind into TypeLunaisonPrenatale.
TLunesProgressees LunesDuTheme();
// Their records as "lunes.prv" holds them: four lines each (the code, the UT instant, the Moon's
// declination and longitude), which the soli-lunar window is handed by its command.
std::vector<std::string> LignesLunes(const TLunesProgressees& lunes);

// A real in the default form of the program's scratch files: 23 characters, a blank or "-",
// one digit, ".", 14 digits, "E", the exponent's sign and four digits (" 2.45154500000000E+0006").
std::string ReelPascal(double x);
// The forty-eight phases of 30° from the chart's last syzygy, as "LunesAndrieu.prv" holds them:
// two lines each (the phase, the days from JourJulien).
std::vector<std::string> LignesLunesAndrieu();

// A point's longitude (radians) at an instant, computed into column 1 of the tables: the sample
// of the searches that step through time. Callers hold the chart guard.
double LongitudeAuJour(int32_t point, double jdUT);
