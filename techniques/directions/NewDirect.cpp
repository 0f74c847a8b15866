/*
 * Computes symbolic and primary directions, and a table of lunations 235 months apart, for one
 * natal chart, then shows them in a grid window that can be printed. The window copies the global
 * chart tables into a TThemeDirections when it opens, with angles in radians and points numbered
 * from 1. A click on the calculate button turns the ticked lists, ages and radio buttons into a
 * TChoixDirections, passes both to the function of the chosen kind and writes the returned rows to
 * the grid. CycleMeton also works through the shared Positions table and ColonneCalcul, which it
 * must put back. Printing reads the cells back from the grid, so it depends on a calculation
 * having filled them.
 */
#include "NewDirect.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "techniques/directions/DirMondiales.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/directions/FenetresDirections.h"
#include "platform/Canvas.h"

VESPRA_FENETRE(TFormNewDirect);

namespace {


// Right ascension and declination of an ecliptic point of latitude 0.
double AlphaEclNewDirect(double L, const TThemeDirections& t)
{
    // The arc tangent covers just a quarter turn either side of 0, so points whose cosine is
    // negative need half a turn more. For L = 180° the tangent gives 0, the cosine is -1, and the
    // result is 180°.
    double a = std::atan(std::tan(L) * t.CosE);
    if (std::cos(L) < 0) a += M_PI;
    return NormaliserAngle(a);
}
double DeltaEcl(double L, const TThemeDirections& t) { return ArcSinus(std::sin(L) * t.SinE); }

// The aspects of the two passes: +1 over 0..8, then -1 over 1..7 (conjunction and opposition are
// not counted twice).
template <class F>
void DeuxPasses(const TChoixDirections& c, F&& f)
{
    // With the nine aspects ticked, f runs 9 + 7 = 16 times. The second argument is the side of
    // the natal point on which the aspect is laid off.
    for (int k = 0; k <= 8; ++k)
        if (c.Aspects[k]) f(k, 1);
    for (int k = 1; k <= 7; ++k)
        if (c.Aspects[k]) f(k, -1);
}

void AgeEnTexte(TLigneDirection& l, double age)
{
    // Months are cut, not rounded, so they stay within 0 to 11: an age of 30.5 gives 30 years and
    // 6 months, and 30.99 gives 30 years and 11 months.
    l.Annees = static_cast<int>(Trunc(age));
    l.Mois = static_cast<int>(Trunc(Frac(age) * 12));
}

// A row of the primary kinds: dated by its age, its arc shown in time.
TLigneDirection LignePrimaire(const TThemeDirections& t, int p, int k, int n, double P1, double P2, double arc,
                              double age, const std::string& marque)
{
    // The date is the birth Julian day plus the age in years of 365.242 days. The two zeros and
    // the empty text are filled by the next two statements.
    TLigneDirection l{p, k, n, P1, P2, age * 365.242 + t.JourJulien, 0, 0, {}};
    AgeEnTexte(l, age);
    // Fifteen degrees make an hour, so an arc of 30° is passed on as 2 hours. The mark follows the
    // text and tells converse rows apart.
    l.Arc = FormaterHeureHM(arc * RadVersDeg / 15) + marque;
    return l;
}

// The same, when the age its arc gives by the key falls in the period.
void AjouterPrimaire(std::vector<TLigneDirection>& r, const TThemeDirections& t, const TChoixDirections& c,
                     int p, int k, int n, double P1, double P2, double arc, const std::string& marque)
{
    // PasSolaire is in radians per year, like a speed: an arc of 30° (0.5236) with the key
    // 0.017453467 gives about 30 years.
    const double age = arc / c.PasSolaire;
    // The lower bound is excluded and the upper one included. With a period starting at 0, an arc
    // of exactly zero therefore gives no row.
    if (!(c.AgeDebut < age && age <= c.AgeFin)) return;
    r.push_back(LignePrimaire(t, p, k, n, P1, P2, arc, age, marque));
}

// Ascensional difference under a pole, from sin AD = tan(delta) * tan(pole). A pole of 0 gives 0,
// so oblique and right ascension then coincide.
double AD(double delta, double tanPole) { return ArcSinus(std::tan(delta) * tanPole); }

double DistanceMeridien(double alpha, double ramc)
{
    // The distance is folded into 0 to half a turn: 270° becomes 90°. The side of the meridian is
    // lost, so callers that need it must find it another way.
    double h = NormaliserAngle(ramc - alpha);
    return h > M_PI ? 2 * M_PI - h : h;
}

}  // namespace

TThemeDirections LireThemeDirections()
{
    const TEtatThemeGarde garde;
    TThemeDirections t;
    // Column 1 feeds the longitudes that are directed and column 6 the reference longitudes. The
    // kinds below don't all aspect the same one, so the two can't be swapped.
    for (int p = 1; p <= 15; ++p) {
        t.Lon[p] = Positions[p][1];
        t.Ref[p] = Positions[p][6];
        t.Alpha[p] = AscDroites[p];
        t.Delta[p] = Declinaisons[p];
    }
    t.Cusp4 = Cuspides[4];
    t.Cusp7 = Cuspides[7];
    t.Cusp10 = Cuspides[10];
    t.Ramc = TempsSideral * DegVersRad;
    // The latitude is kept in the chart record as sexagesimal text, so it must become decimal
    // degrees before the change to radians.
    t.Phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    t.SinE = std::sin(Obliquite);
    t.CosE = std::cos(Obliquite);
    t.JourJulien = JourJulien;
    // This has to come before the reads of AscDroitesNoeuds and DeclinaisonsNoeuds below. It takes
    // terrestrial time, hence the conversion of the birth instant.
    CalculerPointsLunaires(JdUTVersJdTT(JourJulien));
    // From here on, values copied by the loop above are replaced. Points 11 and 15 get the right
    // ascension of their longitude on the ecliptic, and point 12 takes the right ascension of the
    // meridian itself.
    t.Alpha[11] = AlphaEclNewDirect(t.Lon[11], t);
    t.Alpha[12] = t.Ramc;
    t.Alpha[13] = AscDroitesNoeuds[1];  // true node
    t.Alpha[14] = AscDroitesNoeuds[3];  // osculating apogee
    t.Alpha[15] = AlphaEclNewDirect(t.Lon[15], t);
    // Points 13 to 15 are treated as lying on the ecliptic. The node and apogee declinations go
    // separately to DeltaLunaires, which DirectionsMondiales uses instead.
    for (int p = 13; p <= 15; ++p) t.Delta[p] = DeltaEcl(t.Lon[p], t);
    t.DeltaLunaires[0] = DeclinaisonsNoeuds[1];
    t.DeltaLunaires[1] = DeclinaisonsNoeuds[3];
    t.Systeme = SystemeMaisons;
    t.Delta[11] = DeltaEcl(t.Lon[11], t);
    t.Delta[12] = DeltaEcl(t.Lon[12], t);
    return t;
}

// Directed points advance one degree per year of age. For each year, natal point and directed
// point, the code looks for an aspect that becomes exact within that year's degree.
std::vector<TLigneDirection> DirectionsSymboliques(const TThemeDirections& t, const TChoixDirections& c)
{
    std::vector<TLigneDirection> r;
    // Both ends are included, and Y = AgeFin covers the year that opens at that age, so rows can
    // reach almost to AgeFin + 1.
    for (int Y = c.AgeDebut; Y <= c.AgeFin; ++Y)
        for (int n = 1; n <= 15; ++n) {
            if (!c.Natales[n]) continue;
            for (int p = 1; p <= 15; ++p) {
                if (!c.Dirigees[p]) continue;
                const double A = NormaliserAngle(t.Lon[p] + Y * DegVersRad), B = NormaliserAngle(t.Lon[p] + (Y + 1) * DegVersRad);
                // Normalising the difference keeps the step at one degree across 0° Aries: from
                // 359.5° to 0.5° it is still 1°, not -359°.
                const double a = NormaliserAngle(B - A);
                double d = t.Lon[n] - A;
                if (d < 0) d += 2 * M_PI;
                // Only the aspect on the side of the shorter way round is sought.
                const double s = d < M_PI ? -1 : 1, o = d < M_PI ? 0 : 2 * M_PI;
                for (int k = 0; k <= 8; ++k) {
                    if (!c.Aspects[k]) continue;
                    // A direction falling on a birthday (a point to its own aspect, in whole
                    // degrees) belongs to the year it opens only, whichever side of the
                    // birthday rounding puts it.
                    constexpr double Bord = 1e-9;
                    // How far the directed point must still go from its place at age Y to make the
                    // aspect exact. For an angle of 60°, d = 60.4° gives 0.4°; on the other side,
                    // d = 300.3° gives 300.3 - 360 + 60 = 0.3°.
                    const double ecart = d - o + s * AnglesAspectsExacts[k + 1];
                    if (ecart >= -Bord && ecart < a - Bord) {
                        // A remainder a hair below zero, let in by the margin, is raised to 0 so
                        // that the date doesn't fall before the birthday.
                        const double m = std::max(0.0, ecart);
                        TLigneDirection l{p, k, n, NormaliserAngle(A + m), t.Lon[n], (Y + m / a) * 365.242 + t.JourJulien, 0, 0, {}};
                        l.Annees = Y;
                        // The fraction of the degree covered is the fraction of the year: 0.4 of
                        // it gives 4.8, cut to 4 months.
                        l.Mois = static_cast<int>(Trunc(12 * m / a));
                        r.push_back(l);
                        // The first ticked aspect that fits ends the search, so a pair gives at
                        // most one row per year.
                        break;
                    }
                }
            }
        }
    return r;
}

// First finds the pole of each point, then lists direct directions under the pole of the directed
// point, then converse ones under the pole of the aspect point. Both passes compare oblique
// ascensions and leave the period test to AjouterPrimaire.
std::vector<TLigneDirection> DirectionsGouchon(const TThemeDirections& t0, const TChoixDirections& c)
{
    std::vector<TLigneDirection> r;
    r.reserve(2048);
    const double phi = t0.Phi, ramc = t0.Ramc, tanPhi = std::tan(phi);
    // Points 11 and 12 are missing because they are the angles themselves: their poles are set
    // directly after the loop and they are not turned to the opposite side.
    const int points[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15};
    bool occ[16] = {};
    // The poles are held in single precision, so the direct arcs carry that rounding. Widening the
    // type would shift their last digits.
    float tanPole[16] = {};
    auto altitude = [&](double d, double H) {
        return ArcSinus(std::sin(d) * std::sin(phi) + std::cos(d) * std::cos(phi) * std::cos(H));
    };
    // Diurnal semi-arc, the hour angle at which a point of declination d sets. At declination 0 it
    // is 90° for any latitude short of the poles, and its complement to 180° is the nocturnal one.
    auto dsa = [&](double d) { return ArcCosinus(-tanPhi * std::tan(d)); };
    for (int p : points) {
        // True in the half circle that follows the fourth cusp, which runs through the seventh to
        // the tenth.
        occ[p] = NormaliserAngle(t0.Lon[p] - t0.Cusp4) < M_PI;
        const double d = t0.Delta[p], H = DistanceMeridien(t0.Alpha[p], ramc), h = altitude(d, H);
        double MD;
        // Either way MD is counted from the upper meridian for a point above the horizon and from
        // the lower one for a point below it.
        if (!c.Placidus) {
            double s;
            if (h > 0) {
                MD = H;
                s = d < 0 ? -1 : 1;
            } else {
                MD = M_PI - H;
                s = d > 0 ? -1 : 1;
            }
            const double A = s * Cotangente(MD) + Cotangente(phi) * Cotangente(std::fabs(d)) / std::sin(MD);
            const double W = std::atan(1 / A);
            // W stands as the ascensional difference of the point under its own pole, so the pole
            // comes from turning round the relation used in AD: tan P = sin W / tan|d|.
            const double P = std::atan(std::fabs(Cotangente(d)) * std::sin(W));
            tanPole[p] = static_cast<float>(Tangente(P));
        } else {
            double SA;
            if (h <= 0) {
                MD = M_PI - H;
                SA = M_PI - dsa(d);
            } else {
                MD = H;
                SA = dsa(d);
            }
            // The pole grows in proportion to the share of the semi-arc covered: 0 on the
            // meridian, half of tanPhi midway, and tanPhi itself on the horizon. This agrees with
            // the fixed poles given to the two angles below.
            tanPole[p] = static_cast<float>(tanPhi * MD / SA);
        }
    }
    tanPole[11] = static_cast<float>(tanPhi);
    tanPole[12] = 0;

    // Direct directions: the western points are worked as their opposite points.
    TThemeDirections t = t0;
    // The poles are already computed from the true places, so this must come after the loop above.
    // The copy t is changed while t0 keeps the real longitudes for display and for the converse
    // pass.
    for (int p : points)
        if (occ[p]) {
            t.Lon[p] = NormaliserAngle(t.Lon[p] + M_PI);
            t.Delta[p] = -t.Delta[p];
            t.Alpha[p] = NormaliserAngle(t.Alpha[p] + M_PI);
        }
    for (int p = 1; p <= 15; ++p) {
        if (!c.Dirigees[p]) continue;
        const double OAp = NormaliserAngle(t.Alpha[p] - AD(t.Delta[p], tanPole[p]));
        for (int n = 1; n <= 15; ++n) {
            if (!c.Natales[n]) continue;
            DeuxPasses(c, [&](int k, int s) {
                // If just one of the two points was turned round, the aspect between them becomes
                // its supplement: 0 turns into 8, 2 into 6. The row still records k, the aspect
                // between the real points.
                const int a = occ[p] != occ[n] ? 8 - k : k;
                const double E = NormaliserAngle(s * AnglesAspectsExacts[a + 1] + t.Lon[n]);
                // An aspect point more than half a circle ahead is really behind the directed
                // point, so direct motion is not followed to it.
                if (NormaliserAngle(E - t.Lon[p]) > M_PI) return;
                double OAE;
                // A conjunction or opposition uses the natal body's own right ascension and
                // declination, with the opposite point mirrored in both. Other aspects fall on the
                // ecliptic at E. The pole is that of the directed point in all three cases.
                if (a == 0)
                    OAE = NormaliserAngle(t.Alpha[n] - AD(t.Delta[n], tanPole[p]));
                else if (a == 8)
                    OAE = NormaliserAngle(t.Alpha[n] + M_PI - AD(-t.Delta[n], tanPole[p]));
                else
                    OAE = NormaliserAngle(AlphaEclNewDirect(E, t) - AD(DeltaEcl(E, t), tanPole[p]));
                const double arc = NormaliserAngle(OAE - OAp);
                // A directed point that was turned round has its aspect longitude turned back, so
                // that the row shows where the aspect really falls.
                AjouterPrimaire(r, t, c, p, k, n, occ[p] ? NormaliserAngle(E + M_PI) : E, t0.Lon[n], arc, "");
            });
        }
    }

    // Converse directions: an aspect point of the natal point moves onto the directed point.
    // Neither a conjunction nor an opposition is listed here.
    auto angleMondain = [&](double d, double H, double alphaL) -> double {
        const double sH = std::sin(H);
        if (sH == 0) return NAN;  // on the meridian the angle is undefined
        // With H counted from the meridian, G ends up going round the sky from the eastern
        // horizon: 0 there, 90° at the lower meridian, 180° at the western horizon, 270° at the
        // upper meridian. For d = 0 and H = 45° on the eastern side, the arc tangent gives 45° and
        // the result is 315°. The altitude and the side are needed because the arc tangent can't
        // tell opposite quadrants apart.
        double G = NormaliserAngle(std::atan((std::tan(d) * tanPhi + std::cos(H)) / sH));
        if (altitude(d, H) <= 0)
            G = NormaliserAngle(ramc + M_PI - alphaL) < M_PI ? 2 * M_PI - G : NormaliserAngle(G - M_PI);
        else
            G = NormaliserAngle(alphaL - ramc) <= M_PI ? NormaliserAngle(2 * M_PI - G) : NormaliserAngle(G + M_PI);
        return G;
    };
    for (int n = 1; n <= 15; ++n) {
        if (!c.Natales[n]) continue;
        for (int s : {-1, 1})
            for (int k = 1; k <= 7; ++k) {
                if (!c.Aspects[k]) continue;
                const double L = NormaliserAngle(t0.Lon[n] - s * AnglesAspectsExacts[k + 1]);
                const double dL = DeltaEcl(L, t0), aL = AlphaEclNewDirect(L, t0);
                const double H = DistanceMeridien(aL, ramc);
                // The nearer meridian is chosen by comparing H with its complement, and the
                // semi-arc is taken from the same half so that their ratio stays meaningful.
                const double MD = H <= M_PI - H ? H : M_PI - H;
                const double SA = H <= M_PI - H ? dsa(dL) : M_PI - dsa(dL);
                double tp = tanPhi * MD / SA;
                const double G = angleMondain(dL, H, aL);
                if (std::isnan(G)) continue;
                // The two quarters next to the eastern horizon subtract the ascensional
                // difference; the western half adds it.
                double OL = G <= M_PI / 2 || G >= 3 * M_PI / 2 ? aL - AD(dL, tp) : aL + AD(dL, tp);
                if (!c.Placidus) {
                    // Q is the angle between the point and the meridian on its side of the horizon
                    // circle. On the meridian it is 0 and so is the pole; at the horizon it is 90°
                    // and the pole equals the latitude. The oblique ascension must then be redone
                    // with the new pole.
                    const double Q = std::fabs((G <= M_PI ? M_PI / 2 : 3 * M_PI / 2) - G);
                    const double P = std::fabs(std::atan(tanPhi * std::sin(Q)));
                    tp = std::tan(P);
                    const double X = ArcSinus(std::tan(dL) * tp);
                    OL = G <= M_PI / 2 ? aL - X : (G < 3 * M_PI / 2 ? aL + X : aL - X);
                }
                OL = NormaliserAngle(OL);
                for (int p = 1; p <= 15; ++p) {
                    if (!c.Dirigees[p]) continue;
                    const double dr = t0.Delta[p], ar = t0.Alpha[p];
                    // The directed point is worked under tp, the pole of the aspect point, because
                    // here it is the aspect point that stands as the fixed frame.
                    const double ADr = ArcSinus(std::tan(dr) * tp);
                    double Hr = NormaliserAngle(ar - aL);
                    if (Hr > M_PI) Hr = 2 * M_PI - Hr;
                    const double Gr = angleMondain(dr, Hr, aL);
                    if (std::isnan(Gr)) continue;
                    const double Or = NormaliserAngle(Gr <= M_PI / 2 || Gr >= 3 * M_PI / 2 ? ar - ADr : ar + ADr);
                    AjouterPrimaire(r, t0, c, p, k, n, L, t0.Lon[n], NormaliserAngle(Or - OL), " c");
                }
            }
    }
    return r;
}

namespace {

int PositionEnQuadrantNewDirect(double L, const TThemeDirections& t)
{
    const double asc = t.Lon[11];
    // Quadrant 1 runs from the tenth cusp to the ascendant, 2 from there to the fourth cusp, 3 on
    // to the seventh and 4 back to the tenth. The order of the tests matters: the condition for 4
    // is also met by points of quadrant 1, which must have been returned already.
    if (NormaliserAngle(L - t.Cusp10) <= M_PI && NormaliserAngle(L - asc) >= M_PI) return 1;
    if (NormaliserAngle(L - asc) <= M_PI && NormaliserAngle(L - t.Cusp4) >= M_PI) return 2;
    if (NormaliserAngle(L - t.Cusp4) > M_PI || NormaliserAngle(L - t.Cusp7) < M_PI) return 4;
    return 3;
}

void GetDMetSA(double L, bool diurne, double& dm, double& sa, const TThemeDirections& t)
{
    const double d = DeltaEcl(L, t);
    dm = DistanceMeridien(AlphaEclNewDirect(L, t), t.Ramc);
    // For the night half both values are counted from the lower meridian: a distance of 130° with
    // a semi-arc of 100° becomes 50° and 80°. The two must be turned together or their ratio is
    // lost.
    if (!diurne) dm = NormaliserAngle(M_PI - dm);
    sa = ArcCosinus(-std::tan(t.Phi) * std::tan(d));
    if (!diurne) sa = NormaliserAngle(M_PI - sa);
    dm = NormaliserAngle(dm);
    sa = NormaliserAngle(sa);
}

}  // namespace

// Carries the earlier of two zodiacal points to the later one by proportion of semi-arcs. The arc
// depends on the quadrants of both, so the loop first orders the two points, then picks a formula,
// then measures.
std::vector<TLigneDirection> DirectionsReverchon(const TThemeDirections& t, const TChoixDirections& c)
{
    std::vector<TLigneDirection> r;
    for (int d = 1; d <= 15; ++d) {
        if (!c.Dirigees[d]) continue;
        for (int n = 1; n <= 15; ++n) {
            if (!c.Natales[n]) continue;
            DeuxPasses(c, [&](int k, int s) {
                // A point is not directed to its own opposition.
                if (d == n && k == 8) return;
                const double T = NormaliserAngle(s * AnglesAspectsExacts[k + 1] + t.Lon[n]);
                double sep = NormaliserAngle(t.Lon[d] - T);
                if (sep > M_PI) sep = 2 * M_PI - sep;
                // In radians, 3.05 is about 174.8°. An opposition is dropped when the directed
                // point is that far from the aspect point, which means it stands within about 5°
                // of the natal point itself.
                if (sep > 3.05 && k == 8) return;
                // The directed point already lies past the aspect point, so the aspect point is
                // the one moved. L2 is thus the later of the two in the zodiac, by no more than
                // half a circle.
                const bool converse = NormaliserAngle(t.Lon[d] - T) < M_PI;
                const double L2 = converse ? t.Lon[d] : T, L1 = converse ? T : t.Lon[d];
                // The ascendant sits on the border and the function would put it in quadrant 2, so
                // an exact match is forced into quadrant 1. This relies on the longitude being
                // passed through unchanged.
                const int m = L2 == t.Lon[11] ? 1 : PositionEnQuadrantNewDirect(L2, t);
                const int o = L1 == t.Lon[11] ? 1 : PositionEnQuadrantNewDirect(L1, t);
                // Per quadrant pair: whether sa2 is taken from the other half, whether L1 is
                // measured from the upper meridian, and how the arc is formed.
                bool remplacer = false, diurne1 = true;
                int forme = 0;
                const bool diurne2 = m == 1 || m == 4;
                // In one quadrant the arc is a difference: dm2 - D where points move away from
                // their meridian in zodiacal order (1 and 3), D - dm2 where they approach it (2
                // and 4). When the points stand on either side of the same meridian, as with 1 and
                // 4 or 3 and 2, the distances add up in form 2.
                switch (m) {
                    case 1:
                        if (o <= 2) forme = 0;
                        else if (o == 3) { remplacer = true; diurne1 = false; forme = 1; }
                        else forme = 2;
                        break;
                    case 2:
                        // L1 is above the horizon and L2 below it. L2's semi-arc is switched to
                        // the day half, and M_PI - dm2 in form 3 gives its distance from the upper
                        // meridian, so both are measured from the same place.
                        if (o == 1) { remplacer = true; forme = 3; }
                        else if (o == 2) { diurne1 = false; forme = 4; }
                        else if (o == 3) { diurne1 = false; forme = 3; }
                        else { remplacer = true; forme = 5; }
                        break;
                    case 3:
                        if (o == 1) { remplacer = true; forme = 1; }
                        else if (o == 2) { diurne1 = false; forme = 2; }
                        else { diurne1 = false; forme = 0; }
                        break;
                    default:
                        if (o == 1 || o == 3) { remplacer = true; diurne1 = false; forme = 6; }
                        else if (o == 2) { remplacer = true; diurne1 = false; forme = 5; }
                        else forme = 4;
                }
                double dm2, sa2, dm1, sa1;
                GetDMetSA(L2, diurne2, dm2, sa2, t);
                GetDMetSA(L1, diurne1, dm1, sa1, t);
                if (sa1 == 0) return;  // a circumpolar point has no semi-arc to measure by
                if (remplacer) sa2 = M_PI - sa2;
                // The distance L1 would have if it held the same share of L2's semi-arc. With dm1
                // = 30°, sa1 = 90° and sa2 = 100° it is 33.3°; for dm2 = 50° in form 0 the arc is
                // then 16.7°.
                const double D = sa2 * dm1 / sa1;
                double arc = 0;
                switch (forme) {
                    case 0: arc = dm2 - D; break;
                    case 1: arc = dm2 + M_PI - D; break;
                    case 2: arc = dm2 + D; break;
                    case 3: arc = M_PI - dm2 - D; break;
                    case 4: arc = D - dm2; break;
                    case 5: arc = M_PI - dm2 + D; break;
                    default: arc = M_PI - D - dm2;
                }
                // A negative arc is dropped here and is not wrapped round to a positive one.
                if (arc < 0) return;
                AjouterPrimaire(r, t, c, d, k, n, T, t.Ref[n], arc, converse ? " c" : "  ");
            });
        }
    }
    return r;
}

// Compares plain right ascensions, without poles or latitude of the place. The outer loop runs the
// whole list direct, then converse.
std::vector<TLigneDirection> DirectionsAscensionDroite(const TThemeDirections& t, const TChoixDirections& c)
{
    std::vector<TLigneDirection> r;
    for (int sens : {1, -1})
        for (int p = 1; p <= 15; ++p) {
            if (!c.Dirigees[p]) continue;
            const double ap = t.Alpha[p];
            for (int n = 1; n <= 15; ++n) {
                if (!c.Natales[n]) continue;
                DeuxPasses(c, [&](int k, int s) {
                    const double E = NormaliserAngle(s * AnglesAspectsExacts[k + 1] + t.Ref[n]);
                    // Conjunction and opposition start from the natal body's own right ascension;
                    // the other aspects are points of the ecliptic and go through their longitude.
                    const double tau = k == 0 ? t.Alpha[n] : k == 8 ? NormaliserAngle(t.Alpha[n] + M_PI) : AlphaEclNewDirect(E, t);
                    const double arc = sens > 0 ? NormaliserAngle(tau - ap) : NormaliserAngle(ap - tau);
                    // Keeps the shorter way round, which normally leaves one direction per aspect
                    // point: a direct arc of 350° is dropped here and the converse pass finds it
                    // as 10°.
                    if (arc > M_PI) return;
                    AjouterPrimaire(r, t, c, p, k, n, E, t.Ref[n], arc, sens > 0 ? "" : " c");
                });
            }
        }
    return r;
}

std::vector<TLigneDirection> DirectionsMondiales(const TThemeDirections& t, const TChoixDirections& c)
{
    const TCadreMondial cadre{t.Systeme, t.Phi, t.SinE, t.CosE, t.Ramc};
    TPointMondial points[16];
    for (int p = 1; p <= 15; ++p) points[p] = {t.Alpha[p], t.Delta[p], t.Ref[p]};
    // Replaces the ecliptic declinations that LireThemeDirections gave points 13 and 14. The array
    // is indexed from 1 like the theme, so entry 0 stays unused.
    points[13].Declinaison = t.DeltaLunaires[0];
    points[14].Declinaison = t.DeltaLunaires[1];
    std::vector<TLigneDirection> r;
    // This calls the overload that takes a TCadreMondial. It receives the ages and returns each
    // row with its own age, so PasSolaire plays no part and AjouterPrimaire's period test isn't
    // applied again.
    for (const TDirectionMondiale& d :
         DirectionsMondiales(cadre, points, c.Dirigees, c.Natales, c.Aspects, c.AgeDebut, c.AgeFin))
        r.push_back(LignePrimaire(t, d.P, d.K, d.R, d.PointAspect, d.Longitude, d.Arc, d.Age, d.Converse ? " c" : ""));
    return r;
}

double CleDuzeve(double longitudeSoleil, double sinE, double cosE)
{
    (void)sinE;
    // The key is the growth in right ascension over the whole degree that holds the Sun: at 123.7°
    // it is alpha(124) - alpha(123). The result is in radians and serves as the arc of one year.
    const double S = Trunc(longitudeSoleil * RadVersDeg);
    auto alpha = [&](double deg) {
        const double L = deg * DegVersRad;
        double a = std::atan(std::tan(L) * cosE);
        if (std::cos(L) < 0) a += M_PI;
        return NormaliserAngle(a);
    };
    return NormaliserAngle(alpha(S + 1) - alpha(S));
}

std::vector<TLigneDirection> DirectionsKundig(const TThemeDirections& t, const TChoixDirections& c)
{
    std::vector<TLigneDirection> r;
    const double cle = CleDuzeve(t.Ref[1], t.SinE, t.CosE);
    // The ticked lists are not consulted: points 11 and 12 are directed to these natal points with
    // every aspect. From c the function takes just the two ages.
    const int natales[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
    TChoixDirections tous;
    for (bool& a : tous.Aspects) a = true;
    for (int n : natales)
        for (int q : {11, 12})
            DeuxPasses(tous, [&](int l, int s) {
                const double A = NormaliserAngle(s * AnglesAspectsExacts[l + 1] + t.Ref[n]);
                double arc;
                if (q == 12)
                    arc = NormaliserAngle(AlphaEclNewDirect(A, t) - t.Ramc);
                else {
                    // A point rises when the meridian's right ascension is its oblique ascension
                    // less 90°. With an oblique ascension of 200° and a birth meridian of 80°, the
                    // arc is 110 - 80 = 30°.
                    const double OA = NormaliserAngle(AlphaEclNewDirect(A, t) - ArcSinus(std::tan(DeltaEcl(A, t)) * std::tan(t.Phi)));
                    arc = NormaliserAngle(NormaliserAngle(OA - M_PI / 2) - t.Ramc);
                }
                const double age = arc / cle;
                // Both ends of the period are included here, unlike in AjouterPrimaire, so an arc
                // of zero at age 0 does give a row.
                if (age < c.AgeDebut || age > c.AgeFin) return;
                TLigneDirection ligne{q, l, n, A, t.Ref[n], age * 365.242198 + t.JourJulien, 0, 0, {}};
                AgeEnTexte(ligne, age);
                // The arc is shown as an angle here, not in time as in LignePrimaire.
                ligne.Arc = FormaterAngleDMS(arc);
                r.push_back(ligne);
            });
    return r;
}

// Finds the new or full moon that precedes the birth, then five more at steps of 235 lunations,
// about 19 years each. An estimate from DateSyzygie is refined into an exact instant before the
// Moon is computed for it.
std::vector<TLigneMeton> CycleMeton(const TThemeDirections& t)
{
    const TEtatThemeGarde garde;
    std::vector<TLigneMeton> r;
    const uint8_t colonne = ColonneCalcul;
    // A Moon less than half a circle ahead of the Sun means the last syzygy was a new moon, coded
    // 0; otherwise it was a full moon, coded 8. These are also the indexes of conjunction and
    // opposition.
    const int p = NormaliserAngle(t.Ref[2] - t.Ref[1]) <= M_PI ? 0 : 8;
    const double naissanceUT = t.JourJulien;
    // The year is read from characters 7 to 10 of the date text, counted from 1, so this depends
    // on the layout returned by JdVersDate.
    const int Y = std::stoi(Copy(JdVersDate(naissanceUT), 7, 4));
    const double y = (naissanceUT - DateVersJd(1, 1, Y, 0)) / 365.25 + Y;
    // Lunations counted from 1900: a whole number is a new moon, a half a full moon. For y =
    // 1950.5 the product is 624.6, which becomes 624 or 624.5.
    double k = (y - 1900) * 12.3685;
    if (p == 0)
        k = Trunc(k);
    else
        k = k < 0 ? Trunc(k) - 0.5 : Trunc(k) + 0.5;
    if (Y <= 0) k += 13;
    // The mean syzygies are in ephemeris time; the birth is compared with them on that scale, and
    // the estimate goes to the search, which samples Sun and Moon in universal time, as UT.
    const double naissanceTT = JdUTVersJdTT(naissanceUT);
    double estimationTT = DateSyzygie(k);
    if (estimationTT > naissanceTT) estimationTT = DateSyzygie(--k);
    // The phase already places the birth within about half a lunation after its syzygy, so a gap
    // above 15 days means the estimate is one month too early.
    if (naissanceTT - estimationTT > 15) estimationTT = DateSyzygie(++k);
    // The Moon goes to a scratch column: column 1 keeps the natal chart the other kinds read.
    // The search of the exact syzygy moves the column the ephemeris writes, so it is set again
    // before each Moon.
    const double sauve[4] = {Positions[2][7], Positions[2][3], Positions[2][4], Positions[2][5]};
    for (int i = 0; i < 6; ++i) {
        // Stepping by a whole number keeps the half in k, so the phase stays the same through the
        // series.
        if (i > 0) estimationTT = DateSyzygie(k += 235);
        const auto exact = AffinerPhaseLunaire(p, JdTTVersJdUT(estimationTT));
        // A search that fails leaves its row out; the next step still goes on from k, so the later
        // rows keep their places in the cycle.
        if (!exact) continue;
        const double jdUT = *exact;
        ColonneCalcul = 7;
        CalculerLune(JdUTVersJdTT(jdUT));
        r.push_back({p, Positions[2][7], jdUT});
    }
    // The shared column index and the four saved Moon values are put back, so that other readers
    // of these tables don't find the last lunation in them.
    ColonneCalcul = colonne;
    Positions[2][7] = sauve[0];
    Positions[2][3] = sauve[1];
    Positions[2][4] = sauve[2];
    Positions[2][5] = sauve[3];
    return r;
}

// ---------------------------------------------------------------------------------------------
// The window

namespace {


QString TexteAgeNewDirect(int annees, int mois)
{
    return QString::number(annees) + "a " + QString::fromStdString(FormaterEntierZeros(mois, 2)) + "m";
}

QStringList LettresNewDirect(char premiere, int nombre)
{
    QStringList l;
    for (int i = 0; i < nombre; ++i) l << QString(QChar(premiere + i));
    return l;
}

void CocherNewDirect(QListWidget* l, std::initializer_list<int> items)
{
    // Items count from 0 and points from 1, so 0, 1, 10 and 11 tick points 1, 2, 11 and 12.
    for (int i : items) l->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

TFormNewDirect::TFormNewDirect(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt destroys the window when it closes, so it must be created with new and the creator must
    // not delete it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormNewDirect");
    setWindowTitle("Directions symboliques et primaires");
    // The chart is read once, with its heading lines. A different chart loaded later doesn't
    // change the rows this window computes or the headings it prints.
    Theme = LireThemeDirections();
    LatitudeLieu = Theme.Phi * RadVersDeg;
    TitreThemeND = TitreTheme;
    LigneDateHeureND = LigneDateHeure;
    LieuND = FicheCourante.Ville + " - " + CoordonneesTexte;
    QFont arial("Arial", 9);
    setFont(arial);

    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(4, 4, 4, 4);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);

    auto* listes = new QHBoxLayout;
    panneau->addLayout(listes);
    const char* titres[3] = {"Dirigée", "Natale", "Aspects"};
    // Addresses of the members, so that one loop can build the three lists and buttons and store
    // them where the other methods look for them.
    QListWidget** adresses[3] = {&CheckListProgr, &CheckListNatal, &CheckListAspect};
    QPushButton** boutons[3] = {&BitBtnSelectDirected, &BitBtnSelectRadix, &BitBtnSelectAspects};
    for (int i = 0; i < 3; ++i) {
        auto* colonne = new QVBoxLayout;
        colonne->addWidget(new QLabel(QString::fromUtf8(titres[i]), this));
        *adresses[i] = ListeGlyphesCochables(this, QString::fromStdString(NomPoliceSymboles),
                                             i < 2 ? LettresNewDirect('A', 15) : LettresNewDirect('m', 9));
        MontrerTousLesItems(*adresses[i]);
        colonne->addWidget(*adresses[i], 0, Qt::AlignTop);
        colonne->addStretch(1);
        *boutons[i] = new QPushButton("Tout", this);
        (*boutons[i])->setFixedWidth(std::max(52, (*adresses[i])->width()));
        // The index is captured by value because the loop variable no longer exists when the
        // button is clicked.
        connect(*boutons[i], &QPushButton::clicked, this, [this, i] { ProtegerAction([&] { BasculerTout(i); }); });
        colonne->addWidget(*boutons[i]);
        listes->addLayout(colonne);
    }
    CocherNewDirect(CheckListProgr, {0, 1, 10, 11});
    CocherNewDirect(CheckListNatal, {0, 1, 10, 11});
    CocherNewDirect(CheckListAspect, {0, 3, 4, 5, 8});

    auto* periode = new QGroupBox(QString::fromUtf8("Période (âge)"), this);
    auto* lp = new QHBoxLayout(periode);
    SpinEditDebut = new QSpinBox(periode);
    SpinEditDebut->setRange(0, 99);
    SpinEditFin = new QSpinBox(periode);
    SpinEditFin->setRange(2, 130);
    SpinEditFin->setValue(90);
    lp->addWidget(new QLabel(QString::fromUtf8("Début"), periode));
    lp->addWidget(SpinEditDebut);
    lp->addWidget(new QLabel("Fin", periode));
    lp->addWidget(SpinEditFin);
    panneau->addWidget(periode);

    // The order of the labels matters: RadioGroupDirectionClick and ButtonCalculerClick test the
    // button ids as 0 to 6 in this order.
    RadioGroupDirection = GroupeRadio(this, "Directions",
                                 {"Symboliques", "Primaires Gouchon", "Primaires Reverchon", "Asc droite",
                                  "Mondiales", "Directions Duzeve", "Cycle de Meton"},
                                 GroupeDirection);
    RadioGroupPasSolaire = GroupeRadio(this, "Pas solaire", {"du jour", "1°", "Naibod : 0,98565°"}, GroupePasSolaire);
    RadioGroupPoles = GroupeRadio(this, "Pôles  selon", {"Regio - Campanus", "Placidus"}, GroupePoles);
    // The key and the poles stand beside the kinds and keep their room while hidden, so that
    // nothing moves under the mouse when the kind changes.
    auto* choix = new QHBoxLayout;
    choix->addWidget(RadioGroupDirection, 0, Qt::AlignTop);
    auto* options = new QVBoxLayout;
    options->addWidget(RadioGroupPasSolaire);
    options->addWidget(RadioGroupPoles);
    options->addStretch(1);
    choix->addLayout(options);
    panneau->addLayout(choix);
    for (QWidget* g : {static_cast<QWidget*>(RadioGroupPasSolaire), static_cast<QWidget*>(RadioGroupPoles)}) {
        QSizePolicy sp = g->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        g->setSizePolicy(sp);
    }
    RadioGroupPasSolaire->hide();
    RadioGroupPoles->hide();
    connect(GroupeDirection, &QButtonGroup::idClicked, this, [this] { ProtegerAction([&] { RadioGroupDirectionClick(); }); });

    auto* cle = new QHBoxLayout;
    cle->addWidget(new QLabel("Clef :", this));
    Edit1 = new QLineEdit(this);
    cle->addWidget(Edit1);
    panneau->addLayout(cle);
    ButtonCalculer = new QPushButton("Calculer", this);
    ButtonImprimer = new QPushButton("Imprimer", this);
    ButtonImprimer->setEnabled(false);
    panneau->addWidget(ButtonCalculer);
    panneau->addWidget(ButtonImprimer);
    panneau->addStretch(1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });

    NewGrid = new TKStringGrid(this);
    // Rows are filled cell by cell under a fixed row number, so the order must not change
    // meanwhile. TrierGrille sorts once at the end.
    NewGrid->SetAutoSort(false);
    // The seven columns must exist before PreparerColonnes, which reaches them by index.
    for (int i = 0; i < 7; ++i) NewGrid->Columns().Add();
    PreparerColonnes();
    racine->addWidget(NewGrid, 1);

    const QRect ecran = ZoneBureau();
    resize(ecran.width(), std::min(ecran.height(), 740));
    PlacerDansBureau(this, QRect(QPoint(0, 0), size()));
    show();
}

void TFormNewDirect::PreparerColonnes()
{
    const char* titres[7] = {"Direction", "P1", "P2", "Date", "Age", "Arc", ""};
    // Widths are in units of the letter A in the grid font. The last column has width 0: it holds
    // the Julian day used for sorting.
    const int largeurs[7] = {10, 9, 9, 10, 13, 13, 0};
    const int w = NewGrid->fontMetrics().horizontalAdvance('A');
    TFont symboles = NewGrid->Font();
    symboles.SetName("Vespra");
    TFont arial = NewGrid->Font();
    arial.SetName("Arial");
    for (int i = 0; i < 7; ++i) {
        TKGridColumn* c = NewGrid->Columns()[i];
        c->SetCaption(QString::fromUtf8(titres[i]));
        c->SetWidth(largeurs[i] * w);
        c->SetFont(i <= 2 ? symboles : arial);
    }
}

void TFormNewDirect::BasculerTout(int liste)
{
    QListWidget* l = liste == 0 ? CheckListProgr : liste == 1 ? CheckListNatal : CheckListAspect;
    QPushButton* b = liste == 0 ? BitBtnSelectDirected : liste == 1 ? BitBtnSelectRadix : BitBtnSelectAspects;
    // tout[liste] holds what the next click will do, not the present state of the list. It is
    // flipped once the items and the caption have followed it.
    for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(tout[liste] ? Qt::Checked : Qt::Unchecked);
    b->setText(tout[liste] ? "Clear" : "Tout");
    tout[liste] = !tout[liste];
}

void TFormNewDirect::RadioGroupDirectionClick()
{
    const int kind = GroupeDirection->checkedId();
    // The solar key is offered for kinds 1 to 3, whose ages come from dividing by PasSolaire. The
    // choice of poles matters to kind 1 alone.
    RadioGroupPasSolaire->setVisible(kind >= 1 && kind <= 3);
    RadioGroupPoles->setVisible(kind == 1);
    if (kind == 5)
        AfficherMessage(TypeMessage::Information,
                        "Pour les directions selon Duzeve, seules  les directions de l'Asc et du MC sont prises en compte.");
}

void TFormNewDirect::ButtonCalculerClick()
{
    // EcrireMeton changes the captions and one width, so the headings for directions are put back
    // before each calculation.
    PreparerColonnes();
    TChoixDirections c;
    bool auMoins[3] = {};
    for (int i = 0; i < 15; ++i) {
        // List rows count from 0, while points in the choices and the theme count from 1.
        c.Dirigees[i + 1] = CheckListProgr->item(i)->checkState() == Qt::Checked;
        c.Natales[i + 1] = CheckListNatal->item(i)->checkState() == Qt::Checked;
        auMoins[0] |= c.Dirigees[i + 1];
        auMoins[1] |= c.Natales[i + 1];
    }
    for (int k = 0; k < 9; ++k) {
        c.Aspects[k] = CheckListAspect->item(k)->checkState() == Qt::Checked;
        auMoins[2] |= c.Aspects[k];
    }
    const char* manques[3] = {"Vous devez choisir au moins une planète à diriger",
                              "Vous devez choisir au moins une planète natale",
                              "Vous devez choisir au moins un aspect"};
    for (int i = 0; i < 3; ++i)
        if (!auMoins[i]) {
            AfficherMessage(TypeMessage::Erreur, manques[i]);
            return;
        }
    c.AgeDebut = SpinEditDebut->value();
    // One year is added so that the last year asked for is covered to its end: 90 gives a limit of
    // 91 in the filter of the primary kinds.
    c.AgeFin = SpinEditFin->value() + 1;
    if (c.AgeFin < c.AgeDebut) {
        AfficherMessage(TypeMessage::Erreur, "L'âge final doit être supérieur à l'âge de départ");
        return;
    }
    // The added year is part of the span, so 0 to 90 gives 91 and passes, while 0 to 91 gives 92
    // and is refused.
    if (c.AgeFin - c.AgeDebut > 91) {
        AfficherMessage(TypeMessage::Information, "Limitez la période à 90 années");
        return;
    }
    if (c.AgeFin > 130) {
        AfficherMessage(TypeMessage::Information, "Limitez l'âge maximum à 130 ans");
        return;
    }
    NewGrid->ClearAll();
    // Remembered for ButtonImprimerClick, because the radio button may have been changed since the
    // table was filled.
    TableMeton = GroupeDirection->checkedId() == 6;
    // Keys are in radians per year: 0.017453467 is about 1° and 0.017202837 about 0.98565°. The
    // remaining choice takes the Sun's motion on the day of birth.
    switch (GroupePasSolaire->checkedId()) {
        case 0: c.PasSolaire = static_cast<float>(MouvementSolaireDuJour(Theme.JourJulien)); break;
        case 1: c.PasSolaire = 0.017453467f; break;
        default: c.PasSolaire = 0.017202837f;
    }
    c.Placidus = GroupePoles->checkedId() == 1;
    Choix = c;
    const int kind = GroupeDirection->checkedId();
    const QString periode = QString::number(c.AgeDebut) + QString::fromUtf8(" à ") + QString::number(c.AgeFin) + " ans";
    const QString titre = QString::fromStdString(TitreThemeND) + " : ";
    const QString pas = QString::fromUtf8(" -  Pas Soleil : ") + QString::fromStdString(FormaterAngleDMS(c.PasSolaire));
    // Printing stays off until rows have been written; EcrireLignes and EcrireMeton turn it on
    // again as their last step.
    ButtonImprimer->setEnabled(false);
    switch (kind) {
        case 0:
            setWindowTitle(titre + "Directions symboliques de " + periode);
            EcrireLignes(DirectionsSymboliques(Theme, c));
            break;
        case 1:
            TextePoles = c.Placidus ? "Pôles Placidus" : "Pôles Regio";
            setWindowTitle(titre + "Dir. Prim. Gouchon  de " + periode + " / " + QString::fromStdString(TextePoles) + pas);
            EcrireLignes(DirectionsGouchon(Theme, c));
            break;
        case 2:
            setWindowTitle(titre + "Directions Reverchon de " + periode);
            EcrireLignes(DirectionsReverchon(Theme, c));
            break;
        case 3:
            setWindowTitle(titre + "DP en Asc; droite " + periode + " / " + QString::fromStdString(TextePoles) + pas);
            EcrireLignes(DirectionsAscensionDroite(Theme, c));
            break;
        case 4:
            TextePoles = TextePolesMondiaux(Theme.Systeme);
            setWindowTitle(titre + "Directions mondiales  de " + periode + " / " + QString::fromStdString(TextePoles));
            EcrireLignes(DirectionsMondiales(Theme, c));
            break;
        case 5:
            // The lists show what this kind always works with.
            for (int i = 0; i < 9; ++i) CheckListAspect->item(i)->setCheckState(Qt::Checked);
            // c was read before these ticks change, which does no harm because DirectionsKundig
            // takes nothing but the ages from it. The ticks remain for the next calculation of
            // another kind.
            for (int i = 0; i < 15; ++i) {
                CheckListProgr->item(i)->setCheckState(i == 10 || i == 11 ? Qt::Checked : Qt::Unchecked);
                CheckListNatal->item(i)->setCheckState(i <= 12 ? Qt::Checked : Qt::Unchecked);
            }
            setWindowTitle(titre + QString::fromUtf8("Directions méthode Duzeve de ") + periode);
            Edit1->setText(QString::fromStdString(FormaterAngleDMS(CleDuzeve(Theme.Ref[1], Theme.SinE, Theme.CosE))));
            EcrireLignes(DirectionsKundig(Theme, c));
            break;
        case 6:
            setWindowTitle(titre + "Cycle de Meton ");
            EcrireMeton();
            break;
        default: return;
    }
}

void TFormNewDirect::EcrireLignes(const std::vector<TLigneDirection>& lignes)
{
    NbDirections = 0;
    for (const TLigneDirection& l : lignes) {
        NewGrid->AddRow();
        const int r = NbDirections++;
        // Point 1 gives the letter A, as in the check lists, and aspects start at character 186.
        // These codes show as glyphs in the symbol font set by PreparerColonnes.
        NewGrid->SetCells(0, r, CarAnsi(64 + l.Dirigee) + " " + CarAnsi(186 + l.Aspect) + " " + CarAnsi(64 + l.Natale));
        NewGrid->SetCells(1, r, QString::fromStdString(FormaterLongitudeGlyphe(l.P1)));
        NewGrid->SetCells(2, r, QString::fromStdString(FormaterLongitudeGlyphe(l.P2)));
        NewGrid->SetCells(3, r, QString::fromStdString(JdVersDate(l.Jour)).left(12));
        NewGrid->SetCells(4, r, TexteAgeNewDirect(l.Annees, l.Mois).left(15));
        NewGrid->SetCells(5, r, QString::fromStdString(l.Arc));
        // The sort key. Five decimals of a day are less than a second, enough to order rows that
        // share a calendar date.
        NewGrid->SetCells(6, r, QString::number(l.Jour, 'f', 5));
    }
    TrierGrille();
    ButtonImprimer->setEnabled(true);
}

void TFormNewDirect::TrierGrille()
{
    if (NbDirections > 1) {
        for (int i = 0; i < 7; ++i) NewGrid->Columns()[i]->SetSortOrder(i == 6 ? csAsc : csNone);
        NewGrid->Sort();
        // The keys have done their work once Sort has run. Clearing them earlier would leave
        // nothing to order the rows by.
        for (int r = 0; r < NbDirections; ++r) NewGrid->SetCells(6, r, QString());
    }
    NewGrid->setFocus();
    PreparerColonnes();
    NewGrid->update();
}

void TFormNewDirect::EcrireMeton()
{
    const char* titres[6] = {"Phase", "Position", "", "Date", "Heure (TU)", "Age"};
    for (int i = 0; i < 6; ++i) NewGrid->Columns()[i]->SetCaption(QString::fromUtf8(titres[i]));
    // The lunation table leaves this column unused, so it is closed until PreparerColonnes gives
    // it back its width.
    NewGrid->Columns()[2]->SetWidth(0);
    NbDirections = 0;
    for (const TLigneMeton& m : CycleMeton(Theme)) {
        NewGrid->AddRow();
        const int r = NbDirections++;
        NewGrid->SetCells(0, r, "A " + CarAnsi(186 + m.Phase) + " B");
        NewGrid->SetCells(1, r, QString::fromStdString(FormaterLongitudeGlyphe(m.Lune)));
        std::string date = EcrireDateInstant(m.JourTU, TDateInstant::Points, THeureInstant::HM);
        // A star marks leap years. The year is taken from characters 7 to 10, before anything is
        // appended to the date.
        if (EstBissextile(std::stoi(Copy(date, 7, 4)))) date += "*";
        NewGrid->SetCells(3, r, QString::fromStdString(date));
        NewGrid->SetCells(4, r, QString::fromStdString(EcrireHeureInstant(m.JourTU, THeureInstant::HM)));
        // The first row is the syzygy looked for before the birth, where an age would be negative,
        // so it carries a label instead.
        if (r == 0)
            NewGrid->SetCells(5, r, "SAN");
        else {
            const double age = (m.JourTU - Theme.JourJulien) / 365.242198;
            NewGrid->SetCells(5, r, TexteAgeNewDirect(static_cast<int>(Trunc(age)), static_cast<int>(Trunc(Frac(age) * 12))));
        }
    }
    NewGrid->setFocus();
    NewGrid->update();
    ButtonImprimer->setEnabled(true);
}

void TFormNewDirect::ButtonImprimerClick()
{
    // The layout below is made for direction rows, so a lunation table is not printed.
    if (TableMeton) return;
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    PolicePage(c, symboles, 7);
    const int h7 = c.TextHeight("A");
    PolicePage(c, "Arial", 9);
    // Half the difference in height between the two fonts, added to y for the Arial cells so that
    // they line up with the glyphs of the same row.
    const int dy = (h7 - c.TextHeight("A")) / 2;
    PolicePage(c, symboles, 8);
    // The page is laid out in units of this letter width and line height, so columns and rows
    // follow the printer's resolution.
    const int w = c.TextWidth("A"), lh = Round(1.1 * c.TextHeight("A"));
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 8);
    c.TextOut(6 * w, 2 * lh, windowTitle());
    c.TextOut(6 * w, 3 * lh, QString::fromStdString(LigneDateHeureND));
    c.TextOut(6 * w, 4 * lh, QString::fromStdString(LieuND));
    PolicePage(c, "Arial", 8, 0, fsBold);
    const char* entetes[6] = {"Direction", "   P1", "   P2", "     Date", "    Age", "     Arc"};
    const int xs[6] = {6, 12, 18, 24, 32, 38};
    for (int i = 0; i < 6; ++i) c.TextOut(xs[i] * w, 6 * lh, entetes[i]);
    int ligne = 7;
    for (int r = 0; r < NewGrid->RowCount(); ++r) {
        if (ligne > 73) {
            imprimante.NewPage();
            // Set again for the new page so that text is drawn without a filled background.
            c.Brush.Style = bsClear;
            ligne = 1;
        }
        const int y = ligne * lh;
        PolicePage(c, symboles, 7);
        // Cells come from the grid, so the printed order is the sorted one on screen.
        for (int i = 0; i < 3; ++i) c.TextOut(xs[i] * w, y, NewGrid->Cells(i, r));
        PolicePage(c, "Arial", 9);
        c.TextOut(24 * w, y + dy, " " + NewGrid->Cells(3, r));
        c.TextOut(32 * w, y + dy, " " + NewGrid->Cells(4, r));
        c.TextOut(38 * w, y + dy, NewGrid->Cells(5, r));
        ++ligne;
    }
    travail.Terminer();
}

void TFormNewDirect::keyPressEvent(QKeyEvent* e)
{
    // Keys that the helper doesn't take as help or close go on to Qt's normal handling.
    if (ToucheAideOuFermeture(*this, e, "DirectionsSymbolEtPrimaires.htm")) return;
    QWidget::keyPressEvent(e);
}
