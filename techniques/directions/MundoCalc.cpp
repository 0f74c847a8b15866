/*
 * Places a point in the semi-arc frame and turns the arc between two places into an age.
 * PositionMondaine does the core work: the ecliptic helpers feed it right ascension and
 * declination, and its hour distances and temporal hours are what GetArcDirection combines once
 * PositionEnQuadrant has classed the domitudes. An arc is then added to the Sun's right ascension,
 * converted back to a longitude and dated through the ephemeris. TChoixTermes stands apart: it
 * switches the global terms setting and needs an explicit Restaurer, as it has no destructor to do
 * so.
 */
#include "techniques/directions/MundoCalc.h"

#include <cmath>

#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {
// the meridian still counts as having left it.
constexpr double DecalageDH = 5e-5;

}  // namespace

TPositionMondaine PositionMondaine(const TCadreMundo& cadre, double ascDroite, double declinaison)
{
    TPositionMondaine p;
    // Growing hour angles run west of the meridian, so below pi the point is past the MC. With a
    // DSA of 90° and H of 45° west, the domitude is 270 - 45 = 225° and DH is 45 / 15 = 3, plus
    // the small offset.
    const double angleHoraire = NormaliserAngle(cadre.RAMC - ascDroite);
    const double H = angleHoraire > Pi ? 2 * Pi - angleHoraire : angleHoraire;
    p.DSA = ArcCosinus(-std::tan(cadre.Latitude) * std::tan(declinaison));
    const double NSA = Pi - p.DSA;
    const double altitude =
        ArcSinus(std::sin(declinaison) * std::sin(cadre.Latitude) +
                 std::cos(declinaison) * std::cos(cadre.Latitude) * std::cos(H));
    if (altitude >= 0) {
        const double s = angleHoraire < Pi ? -1.0 : 1.0;
        p.HTd = p.DSA / 6;
        p.HTn = Pi / 6 - p.HTd;
        p.HT = p.HTd;
        // Tested before the divisions by DSA and HT below, both of which would be by zero.
        if (p.DSA == 0) {
            p.Valide = false;
            return p;
        }
        p.Domitude = (H / p.DSA) * Pi / 2 * s + 3 * Pi / 2;
        p.DH = H / p.HT + DecalageDH;
    } else {
        const double Hp = Pi - H;
        // Below the horizon the hour angle is taken from the lower meridian. Under pi the point is
        // on the eastern side, so its domitude falls from pi/2 towards 0, the Ascendant.
        const double s = NormaliserAngle(cadre.RAMC + Pi - ascDroite) < Pi ? -1.0 : 1.0;
        p.HTn = NSA / 6;
        p.HTd = Pi / 6 - p.HTn;
        p.HT = p.HTn;
        if (NSA == 0) {
            p.Valide = false;
            return p;
        }
        p.Domitude = (Hp / NSA) * Pi / 2 * s + Pi / 2;
        p.DH = Hp / p.HT + DecalageDH;
    }
    return p;
}

double AscDroiteEcliptique(const TCadreMundo& cadre, double longit)
{
    double a = std::atan(std::tan(longit) * cadre.CosE);
    // The arctangent covers only half the circle; a negative cosine means the other half.
    // Longitude 120° first gives about -57.8°, then 122.2°.
    if (std::cos(longit) < 0) a += Pi;
    return NormaliserAngle(a);
}

double DeclinaisonEcliptique(const TCadreMundo& cadre, double longit)
{
    return ArcSinus(std::sin(longit) * cadre.SinE);
}

double LongitudeDeLAscDroite(const TCadreMundo& cadre, double ascDroite)
{
    double l = std::atan(Tangente(ascDroite) / cadre.CosE);
    if (std::cos(ascDroite) < 0) l += Pi;
    return NormaliserAngle(l);
}

void GetDH_HTd_HTn_Domit(const TCadreMundo& cadre, double longit, double& Domit, double& DH,
                         double& HTd, double& HTn)
{
    const TPositionMondaine p = PositionMondaine(cadre, AscDroiteEcliptique(cadre, longit),
                                                 DeclinaisonEcliptique(cadre, longit));
    Domit = p.Domitude;
    DH = p.DH;
    HTd = p.HTd;
    HTn = p.HTn;
}

uint8_t PositionEnQuadrant(double domitude)
{
    if (domitude > 0 && domitude <= Pi / 2) return 4;
    if (domitude > Pi / 2 && domitude <= Pi) return 3;
    if (domitude > Pi && domitude <= 3 * Pi / 2) return 2;
    return 1;
}

double GetArcDirection(uint8_t QP1, uint8_t QP2, double DHP1, double DHP2, double HTdP1,
                       double HTnP1)
{
    const double DH1 = DHP1, DH2 = DHP2, Td = HTdP1, Tn = HTnP1;
    // The sky carries P1 through quadrants 4, 1, 2, 3, and each stretch is charged at the temporal
    // hour of its half. For 13, with DH1 = 2, DH2 = 4, Td = 16° and Tn = 14°, the arc is 8 × 16 +
    // 2 × 14 = 156°.
    switch (QP1 * 10 + QP2) {
    case 11: return (DH1 - DH2) * Td;
    case 12: return (DH1 + DH2) * Td;
    case 13: return (DH1 + 6) * Td + (6 - DH2) * Tn;
    case 22: return (DH2 - DH1) * Td;
    case 23: return (6 - DH1) * Td + (6 - DH2) * Tn;
    case 24: return (6 - DH1) * Td + (6 + DH2) * Tn;
    case 31: return (DH1 + 6) * Tn + (6 - DH2) * Td;
    case 33: return (DH1 - DH2) * Tn;
    case 34: return (DH1 + DH2) * Tn;
    case 41: return (6 - DH1) * Tn + (6 - DH2) * Td;
    case 42: return (6 - DH1) * Tn + (6 + DH2) * Td;
    case 44: return (DH2 - DH1) * Tn;
    default: return 0;
    }
}

namespace {
// The shortest way round, so that a guess just past the target steps back to it; without solar
// data no date, so no age. The Sun is asked of the library alone, the tables left as they are.
double DateSoleilMundoSousGarde(double LongitSoleil, double jdapprox, TLieuxCalcul* lieux = nullptr)
{
    // The NaN passes through the subtraction in AgeDeLArcSousGarde and ends as an empty text in
    // TexteAge.
    return ArriveeSoleil(LongitSoleil, jdapprox, lieux).value_or(std::nan(""));
}
}  // namespace

uint8_t GetTermePtolemeen(double longit) { return MaitreDuTerme(longit); }

double AgeDeLArcSousGarde(const TCadreMundo& cadre, double ascDroiteSoleil, double jourJulien, double arc,
                          TLieuxCalcul* lieux)
{
    const double longit = LongitudeDeLAscDroite(cadre, ascDroiteSoleil + arc);
    // A day after birth stands for a year, so the difference in days is already the age in years.
    return DateSoleilMundoSousGarde(longit, jourJulien + longit, lieux) - jourJulien;
}

double AgeDeLArc(const TCadreMundo& cadre, double ascDroiteSoleil, double jourJulien, double arc)
{
    const TEtatThemeGarde garde;
    return AgeDeLArcSousGarde(cadre, ascDroiteSoleil, jourJulien, arc);
}

std::string TexteAge(double age)
{
    // An arc that dates to no age (a point without a semi-arc beyond the polar circles, a moment
    // outside the ephemeris) has no text rather than a whole part of a non-number.
    if (!std::isfinite(age) || std::fabs(age) > 1e6) return {};
    const int64_t ans = Trunc(age);
    // The fraction is cut, not rounded: 30.55 gives 30 years and 6.6 months, written "30 ans 06
    // mois".
    const int64_t mois = Trunc((age - static_cast<double>(ans)) * 12);
    return std::to_string(ans) + " ans " + FormaterEntierZeros(mois, 2) + " mois";
}

// The setting is copied in the initialiser, before Choisir overwrites it.
TChoixTermes::TChoixTermes() : sauve(TermesEgyptiens) { Choisir(false); }

void TChoixTermes::Choisir(bool egyptiens)
{
    TermesEgyptiens = egyptiens;
    RemplirTermesCourants();
    libelle = egyptiens ? "Termes : Egyptiens" : "Termes : Ptolémée";
}

void TChoixTermes::Restaurer()
{
    TermesEgyptiens = sauve;
    RemplirTermesCourants();
}
