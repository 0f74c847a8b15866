/*
 * Works out mundane positions by proportion of the diurnal and nocturnal semi-arcs: a Part of
 * Fortune, profection tables, and the domitudes and poles of the chart's points. The table routine
 * takes the Ascendant and RAMC from the chart state, then has the domitudes computed and formats
 * them as text. The domitude routine recomputes the planets in the shared tables, asks for the
 * Part of Fortune from them, fills DomitudesPoints and PolesPoints, and puts most of the borrowed
 * tables back. Both entries to the Part of Fortune run one template, which differs only in the
 * precision of its tangents.
 */
#include "OutilsThemeMundo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Pascal.h"

#include "Ephemeride.h"
#include "FonctionCalendrier.h"
#include "FonctionFormats.h"
#include "FonctionSaisie.h"
#include "GardeTheme.h"
#include "Varglob.h"
#include "core/Angles.h"

namespace {
constexpr double DemiPi = M_PI / 2;

// Beyond the polar circles a body may never rise or never set: its semi-arc is then taken as
// the whole circle or nothing rather than left undefined.
double ArcCosBorneMundo(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }
double ArcSinBorne(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }
// Only an exact zero is replaced, so that a divisor can never be nil; tiny values of either sign
// pass unchanged.
double SaufZero(double x) { return x == 0 ? 1e-10 : x; }

// The MC of a sidereal angle.
double MilieuDuCiel(double a, double obliquite)
{
    double mc = std::atan(std::tan(a) / std::cos(obliquite));
    // The arctangent covers only half the circle; the sign of the cosine picks the other half. At
    // 180° the tangent gives 0, the cosine is -1, and the result is 180°.
    if (std::cos(a) < 0) mc += Pi;
    return NormaliserAngle(mc);
}

// Shared by the pure routine and the chart-state one, which works its tangents in single
// precision as the stored right ascensions and declinations are.
template <bool TangentesSimples>
double PartFortuneMondaine(uint8_t mode, double eps, double phi, double ramc, double raSoleil,
                           double decSoleil, double raLune, double decLune)
{
    auto tg = [](double x) -> double {
        if constexpr (TangentesSimples) return static_cast<float>(std::tan(x));
        return std::tan(x);
    };
    const double tanPhi = tg(phi);

    // Shifts a right ascension by a share of its ascensional difference: none on the meridian, the
    // whole on the horizon. k counts sixths of the semi-arc from the nearer meridian, upper when
    // the altitude h is positive or nil, lower otherwise. With ad = 20° and k = 3 the shift is
    // 10°, added west of the meridian and subtracted east of it.
    auto positionDansArc = [&](double ra, double dec) {
        const double ad = ArcSinBorne(tanPhi * tg(dec));
        double m = NormaliserAngle(ramc - ra);
        if (m > Pi) m = 2 * Pi - m;
        const double h = std::asin(std::sin(dec) * std::sin(phi) +
                                   std::cos(dec) * std::cos(phi) * std::cos(m));
        const double dsa = ArcCosBorneMundo(-tanPhi * tg(dec));
        const double k = h >= 0 ? m / SaufZero(dsa / 6) : (Pi - m) / SaufZero((Pi - dsa) / 6);
        const double p = NormaliserAngle(ramc - ra) <= Pi ? ra + ad * k / 6 : ra - ad * k / 6;
        return NormaliserAngle(p);
    };
    const double pSoleil = positionDansArc(raSoleil, decSoleil);
    const double pLune = positionDansArc(raLune, decLune);

    const double a = NormaliserAngle(ramc + DemiPi);
    // Mode 1 lays the arc from Sun to Moon off from the Ascendant's oblique ascension (RAMC +
    // 90°); any other value reverses the two bodies.
    const double q = NormaliserAngle(mode == 1 ? a + pLune - pSoleil : a + pSoleil - pLune);

    double d = NormaliserAngle(ramc - q);
    if (d > Pi) d = 2 * Pi - d;
    // Distance to the nearer meridian in hours, from 0 to 6: d = 120° leaves 60°, so t = 4.
    const double t = std::min(d, Pi - d) * RadVersDeg / 15;

    const double tanEps = SaufZero(std::tan(eps));
    // Pole under which q is turned back into a longitude. It is 0 on the meridian (t = 0) and
    // reaches the latitude itself at t = 6, as long as the arcsine is not clamped.
    const double x = std::atan(std::sin(ArcSinBorne(tanEps * tanPhi) * t / 6) / tanEps);
    const double cosEps = static_cast<float>(std::cos(eps));
    const double sinEps = static_cast<float>(std::sin(eps));
    double c = NormaliserAngle(ramc - q) <= Pi ? cosEps * std::cos(q) + sinEps * std::tan(x)
                                               : cosEps * std::cos(q) - sinEps * std::tan(x);
    // Must come before the division, and before the sign test that chooses the half circle.
    c = SaufZero(c);
    double resultat = std::atan(std::sin(q) / c);
    if (c < 0) resultat += Pi;
    return NormaliserAngle(resultat);
}

}  // namespace

TTablesProfection TablesEspacesProfections(double obliquite, double latitude, double declinaisonAscendant,
                                           double ascendant, double ramc)
{
    double armc[13], mc[13], asc[13];
    armc[0] = ramc;
    mc[0] = MilieuDuCiel(ramc, obliquite);
    asc[0] = ascendant;

    // The diurnal arc of the Ascendant degree in three steps on each side, then the nocturnal.
    const double dsa = ArcCosBorneMundo(-std::tan(latitude) * std::tan(declinaisonAscendant));
    const double nsa = Pi - dsa;
    const double o = ramc + DemiPi;
    double ok[12];
    // Six steps of a third of the diurnal semi-arc, then five of the nocturnal; a twelfth would
    // close the circle. With dsa = 120°, the steps are 40° up to 240°, then 20° up to 340°.
    for (int k = 1; k <= 6; ++k) ok[k] = NormaliserAngle(o + k * dsa / 3);
    for (int k = 7; k <= 11; ++k) ok[k] = NormaliserAngle(ok[6] + (k - 6) * nsa / 3);
    for (int k = 1; k <= 11; ++k) {
        armc[k] = NormaliserAngle(ok[k] - DemiPi);
        mc[k] = MilieuDuCiel(armc[k], obliquite);
        asc[k] = CalculerAscendant(armc[k], obliquite, latitude);
    }
    // Row 12 repeats row 0, whose Ascendant is the one handed in, not one computed here.
    armc[12] = armc[0];
    mc[12] = mc[0];
    asc[12] = asc[0];

    auto table = [](const double (&v)[13]) {
        std::vector<std::string> lignes;
        for (int k = 0; k <= 12; ++k) lignes.push_back(std::to_string(k) + "\t" + FormatFloat("0.00000", v[k]));
        return lignes;
    };
    TTablesProfection t;
    t.armc = table(armc);
    t.asc = table(asc);
    t.mc = table(mc);
    return t;
}

// phi and ramc are in radians. The Part of Fortune reads its latitude from FicheCourante, not from
// phi, so both must belong to the same chart.
void CalculerDomitudesEtPoles(double jdUT, double ramc, double phi)
{
    // The planets are computed again into column 1, at the chart's instant in ephemeris time;
    // the chart keeps its own column 1 (its nodes, Black Moon, Moon's speed, topocentric
    // places): only the entries this routine documents change.
    struct Sauvegarde {
        // These dimensions must match the shared tables: the copies below use the size of the
        // tables, not of these members.
        double positions[NbPoints + 1][8];
        float ascDroites[26], declinaisons[26], latitudes[27];
        TEnsembleOctets indisponibles;
        float eqTemps;
    };
    auto chart = std::make_unique<Sauvegarde>();
    std::memcpy(chart->positions, Positions, sizeof Positions);
    std::memcpy(chart->ascDroites, AscDroites, sizeof AscDroites);
    std::memcpy(chart->declinaisons, Declinaisons, sizeof Declinaisons);
    std::memcpy(chart->latitudes, Latitudes, sizeof Latitudes);
    chart->indisponibles = PointsIndisponibles;
    chart->eqTemps = EqTemps;

    const double jdTT = JdUTVersJdTT(jdUT);
    CalculerPlanetes(1, jdTT);
    CalculerPointsLunaires(jdTT);

    // PartDeFortuneMondaineCourante reads the RAMC from this entry, so it must be set before that
    // call.
    AscDroites[12] = static_cast<float>(ramc);
    AscDroites[13] = AscDroitesNoeuds[1];
    Declinaisons[13] = DeclinaisonsNoeuds[1];
    AscDroites[14] = AscDroitesNoeuds[3];
    Declinaisons[14] = DeclinaisonsNoeuds[3];

    const double lambda = PartDeFortuneMondaineCourante(1);
    // Right ascension and declination of a point on the ecliptic itself, its latitude being nil.
    double ra15 = std::atan(std::tan(lambda) * std::cos(Obliquite));
    if (std::cos(lambda) < 0) ra15 += Pi;
    AscDroites[15] = static_cast<float>(NormaliserAngle(ra15));
    Declinaisons[15] = static_cast<float>(std::asin(std::sin(lambda) * std::sin(Obliquite)));

    // The scale of the domitudes: 0 at the Ascendant, π/2 at the lower meridian, π at the
    // Descendant, 3π/2 at the upper meridian.
    DomitudesPoints[11] = 0;
    DomitudesPoints[12] = 3 * Pi / 2;
    PolesPoints[11] = phi;
    PolesPoints[12] = 0;

    const double raMc = AscDroites[12];
    for (int i = 1; i <= 21; ++i) {
        if (i == 11 || i == 12) continue;
        const double ra = AscDroites[i];
        const double delta = Declinaisons[i];
        double m = NormaliserAngle(raMc - ra);
        if (m > Pi) m = 2 * Pi - m;
        const double dsa =
            ArcCosBorneMundo(-std::tan(phi) * static_cast<double>(static_cast<float>(std::tan(delta))));
        const double nsa = Pi - dsa;
        const double h = std::asin(std::sin(delta) * std::sin(phi) +
                                   std::cos(delta) * std::cos(phi) * std::cos(m));
        double rapport;
        if (h > 0) {
            const double s = NormaliserAngle(raMc - ra) < Pi ? -1 : 1;
            rapport = m / SaufZero(dsa);
            // The share of the semi-arc covered since the meridian becomes the same share of a
            // quadrant. A body west of the upper meridian with m = 60° and dsa = 120° has a share
            // of 0.5 and stands at 270° - 45° = 225°.
            DomitudesPoints[i] = s * rapport * DemiPi + 3 * Pi / 2;
        } else {
            const double s = NormaliserAngle(raMc + Pi - ra) < Pi ? -1 : 1;
            rapport = (Pi - m) / SaufZero(nsa);
            DomitudesPoints[i] = s * rapport * DemiPi + DemiPi;
        }
        // The tangent of the pole grows with that share, from 0 on the meridian to the latitude on
        // the horizon: a share of 0.5 at latitude 45° gives about 26.6°.
        PolesPoints[i] = std::atan(std::tan(phi) * rapport);
    }
    // Replaces the domitude the loop gave point 15 by the Moon's distance from the Sun, so the
    // loop must have finished; its pole stays the loop's.
    DomitudesPoints[15] = NormaliserAngle(DomitudesPoints[2] - DomitudesPoints[1]);
    DomitudesPoints[22] = NormaliserAngle(DomitudesPoints[13] + Pi);
    PolesPoints[22] = PolesPoints[13];

    std::memcpy(Positions, chart->positions, sizeof Positions);
    // Right ascensions 12 to 15 and declinations 13 to 15 are left out of the restoring and keep
    // the values set above.
    for (int i = 0; i < 26; ++i) {
        if (i < 12 || i > 15) AscDroites[i] = chart->ascDroites[i];
        if (i < 13 || i > 15) Declinaisons[i] = chart->declinaisons[i];
    }
    std::memcpy(Latitudes, chart->latitudes, sizeof Latitudes);
    PointsIndisponibles = chart->indisponibles;
    EqTemps = chart->eqTemps;
}

// Formats what the last CalculerDomitudesEtPoles left, in radians, the first line being point 1.
std::vector<std::string> LignesDomitudesEtPoles()
{
    std::vector<std::string> lignes;
    for (int i = 1; i <= 22; ++i)
        lignes.push_back(FormatFloat("0.0000", DomitudesPoints[i]) + "\t" + FormatFloat("0.0000", PolesPoints[i]));
    return lignes;
}

TTablesProfection TablesProfectionDuTheme()
{
    const TEtatThemeGarde garde;
    // Single precision, as the natal values were always handed to these tables.
    const double lue = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // A latitude of exactly zero becomes 1e-10, so its tangent is never nil in the tables.
    const auto latitude = static_cast<float>(lue == 0 ? 1e-10 : lue);
    const auto ramc = static_cast<float>(TempsSideral * DegVersRad);
    TTablesProfection t = TablesEspacesProfections(Obliquite, latitude, Declinaisons[11], Positions[11][1], ramc);
    // Must run before LignesDomitudesEtPoles, which only reads the arrays filled here.
    CalculerDomitudesEtPoles(JourJulien, ramc, latitude);
    t.domitudes = LignesDomitudesEtPoles();
    return t;
}

// The first argument is ignored; the call goes straight to the three-argument form.
void CalculerDomitudesEtPoles(uint8_t, double jdUT, double ramc, double latitude)
{
    CalculerDomitudesEtPoles(jdUT, ramc, latitude);
}

double PartDeFortuneMondaine(uint8_t mode, double obliquite, double latitude, double ramc,
                             double ascDroiteSoleil, double declinaisonSoleil,
                             double ascDroiteLune, double declinaisonLune)
{
    return PartFortuneMondaine<false>(mode, obliquite, latitude, ramc, ascDroiteSoleil,
                                      declinaisonSoleil, ascDroiteLune, declinaisonLune);
}

// Needs the RAMC in AscDroites[12] and the Sun and Moon in rows 1 and 2, all in radians, besides
// the record's latitude.
double PartDeFortuneMondaineCourante(uint8_t mode)
{
    const float phi =
        static_cast<float>(SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad);
    return PartFortuneMondaine<true>(mode, Obliquite, phi, AscDroites[12], AscDroites[1],
                                     Declinaisons[1], AscDroites[2], Declinaisons[2]);
}
