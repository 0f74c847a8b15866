#include "OutilsThemeRecherches.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

#include "Cp1252.h"
#include "Ephemeride.h"
#include "Fichiers.h"
#include "FonctionCalendrier.h"
#include "FonctionFormats.h"
#include "FonctionSaisie.h"
#include "GardeTheme.h"
#include "Messages.h"
#include "Pascal.h"
#include "AspectsExacts.h"
#include "Varglob.h"
#include "core/Angles.h"

namespace {
int32_t AnneeDuJour(double jd)
{
    return static_cast<int32_t>(std::strtol(Copy(JdVersDate(jd), 7, 4).c_str(), nullptr, 10));
}

// A record's DD.MM coordinate text in decimal degrees.
double CoordonneeFiche(const std::string& texte) { return SexaVersDecimal(TexteVersReel(texte)); }

// ---- The five-sample zero search --------------------------------------------------------------

enum class Denominateur { Garde, Libre };

// Zero of the quantity sampled at jd - 2s .. jd + 2s, by Meeus' five-value interpolation, in
// days from the middle sample. When the samples do not change there is nothing to find: 0.
double ZeroCinqValeurs(const double y[5], double pas, Denominateur mode)
{
    if (y[0] == y[1] && y[1] == y[2] && y[2] == y[3] && y[3] == y[4]) return 0;
    const double a = y[1] - y[0], b = y[2] - y[1], c = y[3] - y[2], d = y[4] - y[3];
    const double e = b - a, f = c - b, g = d - c;
    const double h = f - e, j = g - f, k = j - h;
    double denominateur = 2 * (6 * b + 6 * c - h - j);
    if (denominateur == 0) {
        if (mode == Denominateur::Libre) return 0;
        denominateur = 1e-6;
    }
    double n = 0;
    for (int i = 0; i < 5; ++i)
        n = (-24 * y[2] + n * n * (k - 12 * f) - 2 * n * n * n * (h + j) - n * n * n * n * k) /
            denominateur;
    const double resultat = n * pas;
    return std::isfinite(resultat) ? resultat : 0;
}

// Separation d of X from Y folded so that it is zero at the exact aspect on either side.
double EcartAspect(double x, double y, double angle)
{
    const double d = NormaliserAngle(x - y);
    return d <= M_PI ? d - angle : angle - (2 * M_PI - d);
}

// Signed arc from a position to a target, in degrees in (-180, 180].
double ArcSigneDeg(double cible, double position)
{
    const double e = NormaliserAngle(cible - position);
    return (e <= M_PI ? e : -(2 * M_PI - e)) * RadVersDeg;
}

double AngleAspect(int32_t aspect)
{
    if (aspect < 0 || aspect >= NbAspects) return 0;
    return AnglesAspectsExacts[aspect + 1];
}

template <typename Echantillon>
// The sampler decides the scale: the instant and the days found are in the one it reads.
double Chercher(uint8_t colonne, double pas, double jd, Denominateur mode, Echantillon echantillon)
{
    double y[5];
    for (int i = -2; i <= 2; ++i) {
        ColonneCalcul = colonne;
        y[i + 2] = echantillon(jd + i * pas);
    }
    return ZeroCinqValeurs(y, pas, mode);
}

}  // namespace

// Pascal's default real format of a text file ("Write(f, x)"), which the phase files keep.
std::string ReelPascal(double x)
{
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.14E", x);
    std::string s = tampon;
    const auto e = s.find('E');
    std::string mantisse = s.substr(0, e);
    const char signe = s[e + 1];
    int exposant = std::atoi(s.c_str() + e + 2);
    std::snprintf(tampon, sizeof tampon, "%s%sE%c%04d", x < 0 ? "" : " ", mantisse.c_str(), signe,
                  exposant);
    return tampon;
}

// ---- Corrections --------------------------------------------------------------------------------
// Each quantity is sampled by one function, so that a correction step and the halving that stands
// behind it in AffinerInstant look at the same thing.

namespace {
using Echantillonneur = std::function<double(double)>;

Echantillonneur EchantillonSoleilLune(double angle)
{
    return [angle](double t) {
        ColonneCalcul = 4;
        CalculerAstre(2, t);
        CalculerAstre(1, t);
        return EcartAspect(Positions[2][4], Positions[1][4], angle);
    };
}

Echantillonneur EchantillonAspect(int32_t pointA, int32_t pointB, double angle)
{
    return [=](double t) {
        ColonneCalcul = 4;
        CalculerAstre(pointA, t);
        CalculerAstre(pointB, t);
        return EcartAspect(Positions[pointB][4], Positions[pointA][4], angle);
    };
}

Echantillonneur EchantillonLuneLongitude(double longitude)
{
    return [=](double jdTT) {
        ColonneCalcul = 5;
        CalculerLune(jdTT);
        return ArcSigneDeg(longitude, Positions[2][5]);
    };
}

Echantillonneur EchantillonAspectLune(int32_t point, double angle)
{
    return [=](double t) {
        ColonneCalcul = 5;
        CalculerAstre(2, t);
        return EcartAspect(Positions[point][6], Positions[2][5], angle);
    };
}

double AnglePhase(float phase)
{
    double angle = phase * 30.0;
    if (phase >= 7) angle = 360.0 - angle;
    return angle * DegVersRad;
}

Echantillonneur EchantillonPhase(float phase)
{
    const double angle = AnglePhase(phase);
    return [angle](double jdTT) {
        ColonneCalcul = 4;
        CalculerSoleil(jdTT);
        CalculerLune(jdTT);
        return EcartAspect(Positions[2][4], Positions[1][4], angle);
    };
}

double CorrigerPar(const Echantillonneur& e, double pas, double jd, Denominateur mode)
{
    return Chercher(ColonneCalcul, pas, jd, mode, e);
}

// Each a step in days from five samples around the instant to the interpolated zero, paired below
// with its quantity.
double CorrectionAspectSoleilLune(int32_t aspect, double jdUT)
{
    return CorrigerPar(EchantillonSoleilLune(AngleAspect(aspect)), 1.0 / 48, jdUT, Denominateur::Libre);
}

double CorrectionAngleAstres(int32_t pointA, int32_t pointB, double angle, double jdUT)
{
    // Signed around the target, so that samples on either side of 0° make one smooth curve.
    return Chercher(1, 1.0 / 12, jdUT, Denominateur::Garde, [&](double t) {
        CalculerAstre(pointA, t);
        CalculerAstre(pointB, t);
        return ArcSigneDeg(Positions[pointA][1] - Positions[pointB][1], angle) * DegVersRad;
    });
}

double CorrectionAspect(int32_t pointA, int32_t pointB, int32_t aspect, double jdUT)
{
    return CorrigerPar(EchantillonAspect(pointA, pointB, AngleAspect(aspect)), 0.5, jdUT, Denominateur::Garde);
}

double CorrectionLuneLongitude(double longitude, double jdTT)
{
    return CorrigerPar(EchantillonLuneLongitude(longitude), 0.25, jdTT, Denominateur::Libre);
}

double CorrectionAspectLune(int32_t point, int32_t aspect, double jdUT)
{
    return CorrigerPar(EchantillonAspectLune(point, AngleAspect(aspect)), 1.0 / 144, jdUT, Denominateur::Libre);
}

double CorrectionPhaseSoliLunaire(double jdTT, float phase)
{
    return CorrigerPar(EchantillonPhase(phase), 1.0 / 24, jdTT, Denominateur::Libre);
}
}  // namespace

// ---- The one refinement of an instant -----------------------------------------------------------

namespace {

std::optional<double> AffinerInstantEchantillons(double estime, double debut, double fin,
                                                 const std::function<double(double)>& ecart,
                                                 const std::function<double(double)>& correction, double precision)
{
    if (!std::isfinite(debut) || !std::isfinite(fin) || !(debut <= fin) || !(precision > 0))
        return std::nullopt;
    if (correction && std::isfinite(estime) && estime >= debut && estime <= fin) {
        double t = estime;
        for (int i = 0; i < PasMaxAffinage; ++i) {
            const double pas = correction(t);
            // A step of exactly nothing comes from samples that do not change: no data, or a
            // quantity standing still; the halving decides.
            if (!std::isfinite(pas) || pas == 0) break;
            const double suivant = t + pas;
            if (suivant < debut || suivant > fin) break;
            t = suivant;
            if (std::fabs(pas) <= precision) return t;
        }
    }
    double a = debut, b = fin;
    double ya = ecart(a), yb = ecart(b);
    if (!std::isfinite(ya) || !std::isfinite(yb)) return std::nullopt;
    if (ya == 0) return a;
    if (yb == 0) return b;
    if ((ya < 0) == (yb < 0)) return std::nullopt;
    const double penteMoyenne = std::fabs(yb - ya) / std::max(b - a, precision);
    while (b - a > precision) {
        const double m = a + (b - a) / 2;
        const double ym = ecart(m);
        if (!std::isfinite(ym)) return std::nullopt;
        if (ym == 0) return m;
        if ((ym < 0) == (ya < 0)) {
            a = m;
            ya = ym;
        } else {
            b = m;
            yb = ym;
        }
    }
    // An angle folded around its target also changes sign where it jumps; there the quantity moves
    // across the last bracket far faster than it does on average over the span.
    if (std::fabs(yb - ya) > 1e3 * penteMoyenne * std::max(b - a, precision)) return std::nullopt;
    return a + (b - a) / 2;
}

}  // namespace

std::optional<double> AffinerInstant(double estime, double debut, double fin,
                                     const std::function<double(double)>& ecart,
                                     const std::function<double(double)>& correction, double precision)
{
    // A position the library could not compute reads as a body at 0° standing still: a target at
    // 0°, or one read from the same failed call, would be "reached" at the span's first sample.
    // Whatever sample failed on the way, nothing is found.
    const uint64_t echecs = NbEchecsEphemeride;
    const auto t = AffinerInstantEchantillons(estime, debut, fin, ecart, correction, precision);
    if (NbEchecsEphemeride != echecs) return std::nullopt;
    return t;
}

std::string TexteInstantNonTrouve(const std::string& quoi)
{
    const std::string cause = EphemerideEnEchec() ? "\r\n" + ErreurEphemerideTheme() : std::string();
    return "L'instant " + quoi + " n'a pas été trouvé : les éphémérides ne le confirment pas." + cause + "\r\n" +
           CalculArrete;
}

double InstantConfirme(const std::optional<double>& instant, const std::string& quoi)
{
    if (instant) return *instant;
    // The library failed on the way: the failure is noted, and the action reports it where it
    // checks for one (the chart refused, the search stopped, the damaged file named), as it does
    // inside a window being built, which no exception may leave.
    if (EphemerideEnEchec()) return std::numeric_limits<double>::quiet_NaN();
    throw std::runtime_error(TexteInstantNonTrouve(quoi));
}

std::function<double(double)> EcartAspectSoleilLune(int32_t aspect) { return EchantillonSoleilLune(AngleAspect(aspect)); }

std::function<double(double)> EcartAngleAstres(int32_t pointA, int32_t pointB, double angle)
{
    // Signed in (-π, π] around the target, so that it jumps only opposite to it.
    return [=](double t) {
        ColonneCalcul = 1;
        CalculerAstre(pointA, t);
        CalculerAstre(pointB, t);
        return ArcSigneDeg(Positions[pointA][1] - Positions[pointB][1], angle) * DegVersRad;
    };
}

std::function<double(double)> EcartAspectAstres(int32_t pointA, int32_t pointB, int32_t aspect)
{
    return EchantillonAspect(pointA, pointB, AngleAspect(aspect));
}

std::function<double(double)> EcartLuneLongitude(double longitude) { return EchantillonLuneLongitude(longitude); }
std::function<double(double)> EcartAspectLune(int32_t point, int32_t aspect)
{
    return EchantillonAspectLune(point, AngleAspect(aspect));
}
std::function<double(double)> EcartPhaseSoliLunaire(float phase) { return EchantillonPhase(phase); }

std::optional<double> AffinerAspectSoleilLune(int32_t aspect, double estime, double debut, double fin)
{
    return AffinerInstant(estime, debut, fin, EcartAspectSoleilLune(aspect),
                          [aspect](double t) { return CorrectionAspectSoleilLune(aspect, t); });
}

std::optional<double> AffinerAngleAstres(int32_t pointA, int32_t pointB, double angle, double estime,
                                         double debut, double fin)
{
    return AffinerInstant(estime, debut, fin, EcartAngleAstres(pointA, pointB, angle),
                          [=](double t) { return CorrectionAngleAstres(pointA, pointB, angle, t); });
}

std::optional<double> AffinerAspect(int32_t pointA, int32_t pointB, int32_t aspect, double estime,
                                    double debut, double fin)
{
    return AffinerInstant(estime, debut, fin, EcartAspectAstres(pointA, pointB, aspect),
                          [=](double t) { return CorrectionAspect(pointA, pointB, aspect, t); });
}

std::optional<double> AffinerLuneLongitude(double longitude, double estime, double debut, double fin)
{
    return AffinerInstant(estime, debut, fin, EcartLuneLongitude(longitude),
                          [=](double t) { return CorrectionLuneLongitude(longitude, t); });
}

std::optional<double> AffinerAspectLune(int32_t point, int32_t aspect, double estime, double debut, double fin)
{
    return AffinerInstant(estime, debut, fin, EcartAspectLune(point, aspect),
                          [=](double t) { return CorrectionAspectLune(point, aspect, t); });
}

std::optional<double> AffinerPhaseSoliLunaire(float phase, double estime, double debut, double fin)
{
    return AffinerInstant(estime, debut, fin, EcartPhaseSoliLunaire(phase),
                          [=](double t) { return CorrectionPhaseSoliLunaire(t, phase); });
}

std::optional<double> AffinerPhaseLunaire(int32_t aspect, double estime)
{
    return AffinerAspectSoleilLune(aspect, estime, estime - 0.5, estime + 0.5);
}

// ---- The one scan of the event lists ----------------------------------------------------------

namespace {
// The arc from a target to an angle, in (-π, π].
double ArcAuPassage(double angle, double cible)
{
    const double e = NormaliserAngle(angle - cible);
    return e > M_PI ? e - 2 * M_PI : e;
}

// The rate turns inside the step (t0, t1]: one sign at t0, the other or none at t1. A turn right
// on a step's end belongs to the step that ends there, so that a scan finds it once and never
// loses it between the steps on either side.
bool TourneDansLePas(double v0, double v1) { return (v0 > 0 && v1 <= 0) || (v0 < 0 && v1 >= 0); }

// A course as one scan samples it: the library's first failure on the way (a sample that is not a
// number, or a failure the door noted, which leaves a body of the tables at 0° standing still) is
// kept, and nothing more is asked once it is: every later sample is no number.
class TCourseSuivie {
public:
    explicit TCourseSuivie(const TCourseAngle& course) : course_(course), echecs_(NbEchecsEphemeride) {}
    bool Echec() const { return echec_ || NbEchecsEphemeride != echecs_; }
    TEtatAngle operator()(double t)
    {
        const double rien = std::numeric_limits<double>::quiet_NaN();
        if (Echec()) return {rien, rien};
        const TEtatAngle e = course_(t);
        if (!std::isfinite(e.angle) || !std::isfinite(e.vitesse)) echec_ = true;
        return Echec() ? TEtatAngle{rien, rien} : e;
    }

private:
    const TCourseAngle& course_;
    uint64_t echecs_;
    bool echec_ = false;
};

// The passages of one step (see PassagesDuPas), in time order, after those `passages` holds.
void PassagesDuPasSuivi(double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                        const std::vector<double>& cibles, TCourseSuivie& course, double precision,
                        std::vector<TPassageCible>& passages)
{
    if (!(t1 > t0) || !std::isfinite(e0.angle) || !std::isfinite(e1.angle)) return;
    const size_t premier = passages.size();
    struct TBorne {
        double t;
        TEtatAngle e;
    };
    std::vector<TBorne> bornes{{t0, e0}};
    // The rate changes sign in the step: the step is cut at the station, where the angle turns.
    if ((e0.vitesse < 0 && e1.vitesse > 0) || (e0.vitesse > 0 && e1.vitesse < 0)) {
        // Within a minute of the station the angle stands still to a millionth of a second of
        // arc, and the speed the library gives is noise to a second: a finer cut costs dozens of
        // calls and moves no passage.
        const auto station = InstantArretDuPas(t0, e0.vitesse, t1, e1.vitesse,
                                               [&](double t) { return course(t).vitesse; }, ToleranceUneLigne);
        if (station && *station > t0 && *station < t1) {
            const TEtatAngle es = course(*station);
            if (std::isfinite(es.angle)) bornes.push_back({*station, es});
        }
    }
    bornes.push_back({t1, e1});
    for (size_t i = 0; i + 1 < bornes.size() && !course.Echec(); ++i) {
        const TBorne& a = bornes[i];
        const TBorne& b = bornes[i + 1];
        // The angle's course over the piece, continuous whatever 0° it crosses.
        const double parcours = ArcAuPassage(b.e.angle, a.e.angle);
        for (size_t c = 0; c < cibles.size() && !course.Echec(); ++c) {
            const double cible = cibles[c];
            const double ya = ArcAuPassage(a.e.angle, cible), yb = ya + parcours;
            // On the target at the piece's start: the piece before had it at its end.
            if (!((ya < 0 && yb >= 0) || (ya > 0 && yb <= 0))) continue;
            const auto ecart = [&](double t) {
                const TEtatAngle e = course(t);
                return std::isfinite(e.angle) ? ArcAuPassage(e.angle, cible) : e.angle;
            };
            const auto pas = [&](double t) {
                const TEtatAngle e = course(t);
                return std::isfinite(e.angle) && e.vitesse != 0 ? -ArcAuPassage(e.angle, cible) / e.vitesse : 0.0;
            };
            const double estime = a.t + (b.t - a.t) * (-ya / parcours);
            if (const auto instant = AffinerInstant(estime, a.t, b.t, ecart, pas, precision))
                passages.push_back({c, *instant, parcours < 0});
        }
    }
    std::sort(passages.begin() + static_cast<std::ptrdiff_t>(premier), passages.end(),
              [](const TPassageCible& x, const TPassageCible& y) { return x.instant < y.instant; });
}

// The one stepping loop of the scan: `nbPas` steps of `pas` days from `debut`, every course
// sampled at each step's end, one after another before the next instant (the library keeps what
// it computed for its last instant, its nutation and the Earth's place, for the next body), each
// end sampled once and kept as the next step's start; `etape` gets each course's step, with the
// course as the scan samples it. The library's first failure, in a sample or in a step's
// refinement, ends the scan: nothing is asked after it, and the caller, which finds the failure
// noted, reports it as a failed search.
using TEtapeCourse = std::function<void(size_t k, double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                                        TCourseSuivie& course)>;
void ParcourirLesCourses(double debut, double pas, int nbPas, const std::vector<TCourseAngle>& courses,
                         const TEtapeCourse& etape)
{
    std::vector<TCourseSuivie> suivies;
    suivies.reserve(courses.size());
    for (const TCourseAngle& c : courses) suivies.emplace_back(c);
    std::vector<TEtatAngle> avant(courses.size()), apres(courses.size());
    for (size_t k = 0; k < courses.size(); ++k)
        if (avant[k] = suivies[k](debut); suivies[k].Echec()) return;
    for (int n = 0; n < nbPas; ++n) {
        const double t0 = debut + n * pas, t1 = debut + (n + 1) * pas;
        for (size_t k = 0; k < courses.size(); ++k)
            if (apres[k] = suivies[k](t1); suivies[k].Echec()) return;
        for (size_t k = 0; k < courses.size(); ++k)
            if (etape(k, t0, avant[k], t1, apres[k], suivies[k]); suivies[k].Echec()) return;
        avant.swap(apres);
    }
}
}  // namespace

std::optional<double> InstantArretDuPas(double t0, double v0, double t1, double v1,
                                        const std::function<double(double)>& vitesse, double precision)
{
    const double estime = t0 + (t1 - t0) * v0 / (v0 - v1);
    // The rate's change over the step, as a constant acceleration, steps to its zero.
    const double acceleration = (v1 - v0) / (t1 - t0);
    return AffinerInstant(estime, t0, t1, vitesse, [&](double t) { return -vitesse(t) / acceleration; }, precision);
}

std::optional<double> StationDuPas(double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                                   const TCourseAngle& course)
{
    if (!(t1 > t0) || !TourneDansLePas(e0.vitesse, e1.vitesse)) return std::nullopt;
    const auto station =
        InstantArretDuPas(t0, e0.vitesse, t1, e1.vitesse, [&](double t) { return course(t).vitesse; }, PrecisionAffinage);
    if (station && *station > t0 && *station <= t1) return station;
    return std::nullopt;
}

std::vector<TPassageCible> PassagesDuPas(double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                                         const std::vector<double>& cibles, const TCourseAngle& course,
                                         double precision)
{
    std::vector<TPassageCible> passages;
    TCourseSuivie suivie(course);
    PassagesDuPasSuivi(t0, e0, t1, e1, cibles, suivie, precision, passages);
    return passages;
}

std::vector<std::vector<TPassageCible>> PassagesDesCourses(double debut, double pas, int nbPas,
                                                           const std::vector<TCourseAngle>& courses,
                                                           const std::vector<double>& cibles, double precision)
{
    std::vector<std::vector<TPassageCible>> passages(courses.size());
    ParcourirLesCourses(debut, pas, nbPas, courses,
                        [&](size_t k, double t0, const TEtatAngle& e0, double t1, const TEtatAngle& e1,
                            TCourseSuivie& course) {
                            PassagesDuPasSuivi(t0, e0, t1, e1, cibles, course, precision, passages[k]);
                        });
    return passages;
}

std::vector<std::vector<TArretCourse>> StationsDesCourses(double debut, double pas, int nbPas,
                                                          const std::vector<TCourseAngle>& courses, bool maximaSeuls,
                                                          double precision)
{
    std::vector<std::vector<TArretCourse>> arrets(courses.size());
    ParcourirLesCourses(debut, pas, nbPas, courses, [&](size_t k, double t0, const TEtatAngle& e0, double t1,
                                                        const TEtatAngle& e1, TCourseSuivie& course) {
        const double v0 = e0.vitesse, v1 = e1.vitesse;
        const bool maximum = v0 > 0;
        if (!TourneDansLePas(v0, v1) || (maximaSeuls && !maximum)) return;
        // A secant through the rate's last two samples, from the step's ends: over a step of days
        // the rate bends, and a slope kept from the ends alone closes on the turn slowly.
        double tp = t1, vp = v1, acceleration = (v1 - v0) / (t1 - t0);
        const auto vitesse = [&](double t) { return course(t).vitesse; };
        const auto secante = [&](double t) {
            const double v = vitesse(t);
            if (t != tp && std::isfinite(v)) acceleration = (v - vp) / (t - tp);
            tp = t;
            vp = v;
            return std::isfinite(v) && std::isfinite(acceleration) && acceleration != 0 ? -v / acceleration : 0.0;
        };
        const auto instant = AffinerInstant(t0 + (t1 - t0) * v0 / (v0 - v1), t0, t1, vitesse, secante, precision);
        if (instant && *instant > t0 && *instant <= t1) arrets[k].push_back({*instant, maximum, acceleration});
    });
    return arrets;
}

TEtatAngle EtatCorps(int32_t point, double jdUT)
{
    ColonneCalcul = 1;
    CalculerAstre(point, jdUT);
    return {Positions[point][1], Positions[point][3]};
}

TCourseAngle CourseCorps(int32_t point)
{
    return [point](double t) { return EtatCorps(point, t); };
}

TCourseAngle CourseEcartCorps(int32_t pointA, int32_t pointB)
{
    return [pointA, pointB](double t) {
        const TEtatAngle a = EtatCorps(pointA, t), b = EtatCorps(pointB, t);
        return TEtatAngle{b.angle - a.angle, b.vitesse - a.vitesse};
    };
}

std::vector<double> CiblesAspects(const std::vector<int32_t>& aspects, std::vector<int32_t>& aspectDe)
{
    std::vector<double> cibles;
    aspectDe.clear();
    for (int32_t k : aspects) {
        const double angle = AngleAspect(k);
        cibles.push_back(angle);
        aspectDe.push_back(k);
        if (angle == 0 || std::fabs(angle - M_PI) < 1e-12) continue;
        cibles.push_back(-angle);
        aspectDe.push_back(k);
    }
    return cibles;
}

// ---- Solar returns ------------------------------------------------------------------------------

std::optional<double> InstantTempsSideral(double ramc, double longitude, double jdDebutUT)
{
    // Degrees of sidereal time a day of UT; nutation bends the apparent time by far less than a
    // second over the day, so the estimate lies within a second of the instant.
    constexpr double DegresParJour = 360.98564736629;
    const double lieu = longitude / DegVersRad, cible = ramc / DegVersRad;
    const auto ecart = [=](double t) { return std::remainder(RamcApparent(t, lieu) - cible, 360.0) * DegVersRad; };
    const auto pas = [&ecart](double t) { return -ecart(t) / (DegresParJour * DegVersRad); };
    double estime = jdDebutUT + Normaliser360(cible - RamcApparent(jdDebutUT, lieu)) / DegresParJour;
    if (!std::isfinite(estime)) return std::nullopt;
    // A crossing a hair before the start belongs to the day before: the next one is a sidereal
    // day later.
    for (int essai = 0; essai < 2; ++essai, estime += 360 / DegresParJour) {
        const auto t = AffinerInstant(estime, std::max(jdDebutUT, estime - 0.001), estime + 0.001, ecart, pas);
        if (t) return t;
    }
    return std::nullopt;
}

std::optional<double> AffinerRetourSoleil(double longitudeSoleil, double estimeUT, double ecartMax, TLieuxCalcul* lieux)
{
    // The Sun's arc short of the longitude, and the step its own speed gives: its longitude and
    // speed alone, one library call an instant (neither the obliquity nor the equatorial place,
    // which no step reads).
    double vitesse = 0;
    const auto arc = [longitudeSoleil, &vitesse, lieux](double t) {
        const TLieuCorps soleil = lieux ? lieux->Lieu(1, t) : LieuCorps(1, t);
        vitesse = soleil.vitesse;
        return std::isfinite(soleil.longitude) ? ArcSigneDeg(longitudeSoleil, soleil.longitude) * DegVersRad
                                               : soleil.longitude;
    };
    const auto pas = [&arc, &vitesse](double t) {
        const double e = arc(t);
        return std::isfinite(e) && vitesse != 0 ? e / vitesse : 0.0;
    };
    return AffinerInstant(estimeUT, estimeUT - ecartMax, estimeUT + ecartMax, arc, pas);
}

std::optional<double> ArriveeSoleil(double longitudeSoleil, double estimeUT, TLieuxCalcul* lieux)
{
    const TLieuCorps soleil = lieux ? lieux->Lieu(1, estimeUT) : LieuCorps(1, estimeUT);
    if (!std::isfinite(soleil.longitude)) return std::nullopt;
    // At the mean speed from the estimate: the Sun's own speed, within 3.5 % of it, keeps the
    // instant within two days of this one even half a year away.
    const double moyen = estimeUT + std::remainder(longitudeSoleil - soleil.longitude, 2 * M_PI) / (2 * M_PI / 365.242198);
    return AffinerRetourSoleil(longitudeSoleil, moyen, 10, lieux);
}

std::optional<double> AffinerRetourLune(double longitudeLune, double estimeTT)
{
    // The Moon moves at least 11.8 degrees a day: six days either side hold one return only, and
    // the arc folds only where the Moon stands opposite, far from it.
    const auto arc = [longitudeLune](double jdTT) {
        ColonneCalcul = 1;
        CalculerLune(jdTT);
        return ArcSigneDeg(longitudeLune, Positions[2][1]) * DegVersRad;
    };
    const auto pas = [&arc](double jdTT) {
        const double e = arc(jdTT);
        return Positions[2][3] > 0 ? e / Positions[2][3] : 0.0;
    };
    return AffinerInstant(estimeTT, estimeTT - 6, estimeTT + 6, arc, pas);
}

double ChercherRetourSolaire(int32_t annee, double longitudeSoleil)
{
    const double jdUT0 = DateVersJd(1, 1, annee, 0.5);
    ColonneCalcul = 1;
    CalculerAstre(1, jdUT0);
    const double estime = jdUT0 + NormaliserAngle(longitudeSoleil - Positions[1][1]) * RadVersDeg / 0.98564;
    // The Sun's speed stays within 3.5 % of the mean, so the return lies within a week of the
    // estimate. Without solar data there is no instant: never the estimate in its place.
    return InstantConfirme(AffinerRetourSoleil(longitudeSoleil, estime), "du passage du Soleil");
}

double EstimerRevolutionSolaire(int32_t annee, int32_t& age, double jdNaissanceUT)
{
    ColonneCalcul = 4;
    const uint64_t echecs = NbEchecsEphemeride;
    CalculerAstre(1, jdNaissanceUT);
    // The natal Sun the library could not compute is no longitude to return to.
    if (NbEchecsEphemeride != echecs) return InstantConfirme(std::nullopt, "du retour solaire");
    const double lambdaN = Positions[1][4];
    age = annee - AnneeDuJour(jdNaissanceUT);
    // Whole tropical years bring the Sun back within hours of its natal longitude.
    const double jdUT = jdNaissanceUT + age * 365.242198 - 0.01;
    return InstantConfirme(AffinerRetourSoleil(lambdaN, jdUT, 3), "du retour solaire");
}

double CorrectionRetourSoleil(double soleilNatal, double soleil, double vitesse)
{
    const double decalage =
        (soleilNatal > 345 * DegVersRad || soleilNatal < 15 * DegVersRad) ? 30 * DegVersRad : 0.0;
    return (NormaliserAngle(soleilNatal + decalage) - NormaliserAngle(soleil + decalage)) / vitesse;
}

void CalculerPositionMondaine(double& altitude, double& distanceMeridien, double& demiArc,
                              double latitude, double ascDroite, double declinaison,
                              double tempsSideral, double& positionMondaine)
{
    const double ramc = tempsSideral * DegVersRad;
    const double g = NormaliserAngle(ramc - ascDroite);
    distanceMeridien = g > M_PI ? 2 * M_PI - g : g;
    // A body that never sets (or never rises) at this latitude has a semi-arc of π (or 0); the
    // cosine is held to [-1, 1] so that it does not turn into no number at all.
    const double cosDemiArc = std::clamp(-std::tan(latitude) * std::tan(declinaison), -1.0, 1.0);
    demiArc = NormaliserAngle(std::acos(cosDemiArc));
    altitude = std::asin(std::sin(latitude) * std::sin(declinaison) +
                         std::cos(latitude) * std::cos(declinaison) * std::cos(distanceMeridien));
    if (altitude >= 0) {
        const double s = NormaliserAngle(ramc - ascDroite) < M_PI ? -1 : 1;
        positionMondaine = (3 + s * distanceMeridien / demiArc) * M_PI / 2;
    } else {
        const double s = NormaliserAngle(ramc + M_PI - ascDroite) < M_PI ? -1 : 1;
        positionMondaine = (1 + s * (M_PI - distanceMeridien) / (M_PI - demiArc)) * M_PI / 2;
    }
}

void CalculerRetourSolaireInMundo(const std::string& date)
{
    double latitude = CoordonneeFiche(FicheCourante.Lat) * DegVersRad;
    if (latitude == 0) latitude = 1e-10;
    const double longitudeHeures = CoordonneeFiche(FicheCourante.Long) / 15;

    double alt, h, sa, p0, p1, p2;
    CalculerPositionMondaine(alt, h, sa, latitude, AscDroites[1], Declinaisons[1], TempsSideral, p0);

    const int jour = std::atoi(date.substr(0, 2).c_str());
    const int mois = std::atoi(date.substr(3, 2).c_str());
    const int annee = std::atoi(date.substr(6, 4).c_str());
    double t = JdMemeHeureTU(jour, mois, annee, JourJulien);

    ColonneCalcul = 1;
    CalculerAstre(1, t);
    TempsSideral = RamcApparent(t, longitudeHeures * 15);
    CalculerPositionMondaine(alt, h, sa, latitude, AscDroites[1], Declinaisons[1], TempsSideral, p1);
    double na = M_PI - sa;
    const double q = M_PI / 2;
    // Positions in quadrants that no rule links keep the first estimate.
    double w = 0;
    if (p0 > M_PI && p1 > M_PI) w = (p1 - p0) * sa / q;
    if (p0 < M_PI && p1 < M_PI) w = (p1 - p0) * na / q;
    if (p0 > 3 * q && p1 < q) w = (2 * M_PI - p0) * sa / q + p1 * na / q;
    if (p1 > 3 * q && p0 < q) w = -((2 * M_PI - p1) * sa / q + p0 * na / q);
    if (p0 > M_PI && p0 < 3 * q && p1 > q && p1 < M_PI)
        w = -((M_PI - p0) * sa / q + (M_PI - p1) * na / q);
    if (p1 > M_PI && p1 < 3 * q && p0 > q && p0 < M_PI)
        w = (p1 - M_PI) * sa / q + (M_PI - p0) * na / q;
    t += w * RadVersDeg / 360;

    ColonneCalcul = 1;
    CalculerAstre(1, t);
    TempsSideral = RamcApparent(t, longitudeHeures * 15);
    CalculerPositionMondaine(alt, h, sa, latitude, AscDroites[1], Declinaisons[1], TempsSideral, p2);
    na = M_PI - sa;
    t += (p2 - p0) * (alt > 0 ? sa : na) / q * RadVersDeg / 360;

    FicheCourante.Date = EcrireDateInstant(t, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(t, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    TypeTheme = "Retour solaire in Mundo";
    FicheCourante.Comment = "Retour solaire in mundo";
}

// ---- Eclipses around the chart -------------------------------------------------------------------

void EchangerDoubles(double& a, double& b)
{
    const double t = a;
    a = b;
    b = t;
}

TEclipsesProches ChercherEclipsesProches()
{
    TEclipsesProches r;
    auto& GlyphesEclipses = r.GlyphesEclipses;
    auto& JoursEclipses = r.JoursEclipses;
    auto& LongitudesEclipses = r.LongitudesEclipses;
    auto ajouter = [&](const char* glyphe, double maximum, double longitude) {
        GlyphesEclipses.emplace_back(glyphe);
        JoursEclipses.push_back(maximum + FuseauHoraire / 24);
        LongitudesEclipses.push_back(static_cast<float>(longitude));
        ++r.NbEclipses;
    };
    for (bool arriere : {true, false}) {
        ChercherEclipseSolaire(arriere, InstantsEclipse, TypeEclipse, JourJulien);
        // A search that fails (beyond the ephemeris) finds nothing: no row at an instant of 0.
        if (TypeEclipse <= 0) continue;
        // The library's maximum is UT; the Sun is computed at it in ephemeris time.
        const double maximumUT = InstantsEclipse[0];
        ColonneCalcul = 5;
        CalculerSoleil(JdUTVersJdTT(maximumUT));
        ajouter("$", InstantsEclipse[0], Positions[1][5]);
    }
    for (bool arriere : {true, false}) {
        if (ChercherEclipseLunaire(arriere, InstantsEclipse, JourJulien) <= 0) continue;
        ColonneCalcul = 5;
        CalculerAstre(2, InstantsEclipse[0]);
        ajouter("%", InstantsEclipse[0], Positions[2][5]);
    }
    bool echange = true;
    while (echange) {
        echange = false;
        for (size_t i = 0; i + 1 < JoursEclipses.size(); ++i) {
            if (JoursEclipses[i] > JoursEclipses[i + 1]) {
                EchangerDoubles(JoursEclipses[i], JoursEclipses[i + 1]);
                std::swap(GlyphesEclipses[i], GlyphesEclipses[i + 1]);
                std::swap(LongitudesEclipses[i], LongitudesEclipses[i + 1]);
                echange = true;
            }
        }
    }
    return r;
}

// ---- Lunations --------------------------------------------------------------------------------

namespace {

struct ArgumentsLunaison {
    double t, moyenne, m, mp, f;  // m, mp, f in radians
};

ArgumentsLunaison Arguments(double k)
{
    ArgumentsLunaison a;
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t;
    a.t = t;
    a.moyenne = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
                0.00033 * std::sin((166.56 + 132.87 * t - 0.009176 * t2) * DegVersRad);
    a.m = (359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3) * DegVersRad;
    a.mp = (306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3) * DegVersRad;
    a.f = (21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3) * DegVersRad;
    return a;
}

double TermesSyzygie(const ArgumentsLunaison& a)
{
    const double m = a.m, mp = a.mp, f = a.f;
    return (0.1734 - 0.000393 * a.t) * std::sin(m) + 0.0021 * std::sin(2 * m) -
           0.4068 * std::sin(mp) + 0.0161 * std::sin(2 * mp) - 0.0004 * std::sin(3 * mp) +
           0.0104 * std::sin(2 * f) - 0.0051 * std::sin(m + mp) - 0.0074 * std::sin(m - mp) +
           0.0004 * std::sin(2 * f + m) - 0.0004 * std::sin(2 * f - m) -
           0.0006 * std::sin(2 * f + mp) + 0.0010 * std::sin(2 * f - mp) +
           0.0005 * std::sin(m + 2 * mp);
}

double TermesQuartier(const ArgumentsLunaison& a)
{
    const double m = a.m, mp = a.mp, f = a.f;
    return (0.1721 - 0.0004 * a.t) * std::sin(m) + 0.0021 * std::sin(2 * m) -
           0.6280 * std::sin(mp) + 0.0089 * std::sin(2 * mp) - 0.0004 * std::sin(3 * mp) +
           0.0079 * std::sin(2 * f) - 0.0119 * std::sin(m + mp) - 0.0047 * std::sin(m - mp) +
           0.0003 * std::sin(2 * f + m) - 0.0004 * std::sin(2 * f - m) -
           0.0006 * std::sin(2 * f + mp) + 0.0021 * std::sin(2 * f - mp) +
           0.0003 * std::sin(m + 2 * mp) + 0.0004 * std::sin(m - 2 * mp) -
           0.0003 * std::sin(2 * m + mp);
}

// The mean lunation count at a Julian day, as the lunation searches start from it.
double LunaisonMoyenne(double jdUT, int32_t& annee)
{
    annee = AnneeDuJour(jdUT);
    const double j1 = DateVersJd(1, 1, annee, 0);
    // Both instants in UT: the count is a time elapsed, not a mix of the two scales.
    return ((jdUT - j1) / 365.25 + annee - 1900) * 12.3685;
}

int32_t TypeSyzygieCourante(uint8_t colonne)
{
    return NormaliserAngle(Positions[2][colonne] - Positions[1][colonne]) <= M_PI ? 0 : 8;
}

}  // namespace

double DateSyzygie(double k)
{
    const ArgumentsLunaison a = Arguments(k);
    return a.moyenne + TermesSyzygie(a);
}

double SyzygieAvant(double& k, double jdUT, double pas, double ecartMax)
{
    double t = DateSyzygie(k);
    if (jdUT < t) {
        k -= pas;
        t = DateSyzygie(k);
    }
    if (jdUT - t > ecartMax) {
        k += pas;
        t = DateSyzygie(k);
    }
    return t;
}

double DatePhaseLunaire(double& fraction, double k, double decalage)
{
    const double c = k + decalage;
    fraction = c - std::floor(c);
    const ArgumentsLunaison a = Arguments(c);
    if (fraction == 0 || fraction == 0.5) return a.moyenne + TermesSyzygie(a);
    const double w = 0.0028 - 0.0004 * std::cos(a.m) + 0.0003 * std::cos(a.mp);
    double jd = a.moyenne + TermesQuartier(a);
    if (fraction == 0.25) jd += w;
    if (fraction == 0.75) jd -= w;
    return jd;
}

double ChercherDerniereSyzygie(double& k, double jdUT)
{
    int32_t annee;
    k = LunaisonMoyenne(jdUT, annee);
    if (k >= 0)
        k = Frac(k) >= 0.5 ? Trunc(k) + 0.5 : static_cast<double>(Trunc(k));
    else
        k = Frac(std::fabs(k)) >= 0.5 ? Trunc(k) - 1.0 : Trunc(k) - 0.5;
    if (annee <= 0) k += 13;
    return SyzygieAvant(k, jdUT, 0.5, 16);
}

namespace {

// The exact instant (UT) of syzygy n of the series. The series' instant is minutes off: the
// conjunction or opposition is settled within the half hour around it, where the five samples
// follow the elongation to the second.
// Nothing when the library does not confirm it: the series' instant is never taken for it.
std::optional<double> SyzygieExacte(double n)
{
    const double estime = JdTTVersJdUT(DateSyzygie(n));
    return AffinerPhaseLunaire(Frac(n) != 0 ? 8 : 0, estime);
}

// The exact instant of the last syzygy at or before jdUT among those `pas` lunations apart, from
// the number k the series chose. A moment minutes after a syzygy may fall before the series'
// instant of it, and the series' window can hold two syzygies: the choice is made on the exact
// instants, and k follows it.
// When the choice moves k on, `avant` receives the exact instant of the syzygy before it,
// already refined on the way, so that a caller wanting it does not refine it twice.
std::optional<double> DerniereSyzygieExacte(double& k, double jdUT, double pas, double* avant = nullptr)
{
    const auto t = SyzygieExacte(k);
    if (!t) return std::nullopt;
    if (*t > jdUT) return SyzygieExacte(k -= pas);
    if (JdTTVersJdUT(DateSyzygie(k + pas)) <= jdUT + 0.1) {
        const auto suivante = SyzygieExacte(k + pas);
        if (!suivante) return std::nullopt;
        if (*suivante <= jdUT) {
            k += pas;
            if (avant) *avant = *t;
            return suivante;
        }
    }
    return t;
}

}  // namespace

std::optional<double> InstantDerniereSyzygie(double jdUT)
{
    double k;
    ChercherDerniereSyzygie(k, jdUT);
    return DerniereSyzygieExacte(k, jdUT, 0.5);
}

bool ChercherLunaisonsPrenatales(double& nouvelleLune, double& pleineLune, double jdUT)
{
    double k;
    ChercherDerniereSyzygie(k, jdUT);
    double avant = std::numeric_limits<double>::quiet_NaN();
    const auto derniere = DerniereSyzygieExacte(k, jdUT, 0.5, &avant);
    if (!derniere) return false;
    const auto precedente = std::isnan(avant) ? SyzygieExacte(k - 0.5) : std::optional<double>(avant);
    if (!precedente) return false;
    nouvelleLune = Frac(k) != 0 ? *precedente : *derniere;
    pleineLune = Frac(k) != 0 ? *derniere : *precedente;
    ColonneCalcul = 4;
    CalculerAstre(2, nouvelleLune);
    Positions[28][1] = Positions[2][4];
    CalculerAstre(2, pleineLune);
    Positions[29][1] = Positions[2][4];
    return true;
}

void CalculerLunaisonsPrenatales(double& nouvelleLune, double& pleineLune, double jdUT)
{
    if (ChercherLunaisonsPrenatales(nouvelleLune, pleineLune, jdUT)) return;
    nouvelleLune = pleineLune = InstantConfirme(std::nullopt, "des lunaisons prénatales");
}

double ChercherNouvelleLunePrenatale(double& nouvelleLune, double jdUT)
{
    const int32_t type = TypeSyzygieCourante(1);
    int32_t annee;
    double k = LunaisonMoyenne(jdUT, annee);
    k = static_cast<double>(Trunc(k));
    if (type == 8) k += k >= 0 ? 0.5 : -0.5;
    if (Frac(std::fabs(k)) == 0.5) k -= 0.5;
    if (annee <= 0) k += 13;
    SyzygieAvant(k, jdUT, 1, 30);
    const double t = InstantConfirme(DerniereSyzygieExacte(k, jdUT, 1), "de la Nouvelle Lune prénatale");
    ColonneCalcul = 4;
    CalculerAstre(2, t);
    Positions[28][1] = Positions[2][4];
    nouvelleLune = t;
    return Positions[2][4];
}

TLunesProgressees CalculerLunesProgressees()
{
    TLunesProgressees r;
    double k0;
    ChercherDerniereSyzygie(k0, JourJulien);
    double fraction;
    double jdTT = DatePhaseLunaire(fraction, k0, -0.5);
    ColonneCalcul = 2;
    CalculerLune(jdTT);
    r.Type = fraction == 0 ? "NLA" : "PLA";
    const double decalage =
        NormaliserAngle(Positions[2][6] - Positions[1][6]) <= M_PI / 2 ? 0.25 : 0.5;
    const double k = k0 + decalage;

    ColonneCalcul = 1;
    for (int lunaison = 0; lunaison < 4; ++lunaison) {
        for (double offset : {0.0, 0.25, 0.5, 0.75}) {
            jdTT = DatePhaseLunaire(fraction, k + lunaison, offset);
            const int phase = 1 + static_cast<int>(fraction * 4);
            // The series gives the phase to a few minutes; the instant written is the exact one,
            // found as the soli-lunar phases are (the Moon 0°, 90°, 180° or 270° ahead of the Sun).
            // Within a day of the series the elongation stays far from the other phases. A phase
            // the library does not confirm is no record (the readers take the records as they
            // come, four lines each): the series' instant is never written as the phase's.
            {
                // The search samples the Sun and the Moon through the chart's tables.
                const TEtatThemeGarde garde;
                const auto exact =
                    AffinerPhaseSoliLunaire(static_cast<float>(3 * (phase - 1)), jdTT, jdTT - 1, jdTT + 1);
                if (!exact) continue;
                jdTT = *exact;
            }
            ColonneCalcul = 1;
            CalculerLune(jdTT);
            r.Phases.push_back({phase, JdTTVersJdUT(jdTT), Declinaisons[2] * RadVersDeg, Positions[2][1]});
        }
    }
    return r;
}

TLunesProgressees LunesDuTheme()
{
    TLunesProgressees lunes = CalculerLunesProgressees();
    TypeLunaisonPrenatale = lunes.Type;
    return lunes;
}

std::vector<std::string> LignesLunes(const TLunesProgressees& lunes)
{
    std::vector<std::string> f;
    for (const TPhaseProgressee& p : lunes.Phases) {
        f.push_back(std::to_string(p.Code));
        f.push_back(ReelPascal(p.Jour));
        f.push_back(ReelPascal(p.Declinaison));
        f.push_back(ReelPascal(p.Longitude));
    }
    return f;
}

std::vector<std::string> LignesLunesAndrieu()
{
    double k;
    double jdTT = ChercherDerniereSyzygie(k, JourJulien);
    const int base = Frac(k) == 0 ? 0 : 6;
    std::vector<std::string> f;
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (int j = 0; j <= 11; ++j) {
            const int n = (j + base) % 12;
            // The next phase is 30° on, about 2.46 days: the estimate is within a day of it, the
            // phase on either side of it (the same angle beyond opposition) days away.
            // A phase the library does not confirm is no record (the disc reads the records as
            // they come, two lines each); the next is looked for from the estimate.
            const auto exact = AffinerPhaseSoliLunaire(static_cast<float>(n), jdTT, jdTT - 1.2, jdTT + 1.2);
            if (!exact) {
                jdTT += 2.46;
                continue;
            }
            const double phaseTT = *exact;
            ColonneCalcul = 7;
            CalculerLune(phaseTT);
            CalculerSoleil(phaseTT);
            f.push_back(std::to_string(n));
            f.push_back(ReelPascal(JdTTVersJdUT(phaseTT) - JourJulien));
            jdTT = phaseTT + 2.46;
        }
    }
    return f;
}

double LongitudeAuJour(int32_t point, double jdUT)
{
    ColonneCalcul = 1;
    CalculerAstre(point, jdUT);
    return Positions[point][1];
}
