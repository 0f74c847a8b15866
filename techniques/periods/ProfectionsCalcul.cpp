/*
 * Computes profected positions, houses and dates, partly by returning values and partly by
 * rewriting the shared chart tables. ProfeterTheme and CalculerPositionsProfectees start from the
 * natal longitudes in column 6 of Positions and write column 1 and Cuspides, so column 6 and
 * CuspidesRadix must hold the natal chart before they are called. For the Ibn Ezra method,
 * LireTablesEzra turns the text tables into numbers, AnneeEzra places an age in the twelve-year
 * cycle, and CalculerPositionsProfectees interpolates between the two ends of that year.
 * TThemeOuverture saves and restores the shared state around such work. Angles are in radians
 * unless converted on the spot.
 */
#include "techniques/periods/ProfectionsCalcul.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "techniques/returns/RevSolCalculs.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"

// --- TThemeOuverture ------------------------------------------------------------------------------

namespace {

// One piece of the chart state copied into the window's copy, or back.
template <class T, size_t N>
void Transferer(bool prendre, T (&global)[N], T (&copie)[N])
{
    if (prendre)
        std::copy(global, global + N, copie);
    else
        std::copy(copie, copie + N, global);
}
template <class T>
void Transferer(bool prendre, T& global, T& copie)
{
    if (prendre)
        copie = global;
    else
        global = copie;
}

}  // namespace

// One list serves both directions, so what is saved is also what is restored. A field added to the
// structure needs its line here, or it would keep its default value. Positions goes row by row
// because the array helper takes one dimension.
void TThemeOuverture::Transfert(bool prendre)
{
    for (int p = 0; p <= NbPoints; ++p) Transferer(prendre, Positions[p], positions[p]);
    Transferer(prendre, Cuspides, cuspides);
    Transferer(prendre, CuspidesRadix, cuspidesRadix);
    Transferer(prendre, AnglesGlyphes, anglesGlyphes);
    Transferer(prendre, PointsGlyphes, pointsGlyphes);
    Transferer(prendre, AnglesGlyphesExt, anglesGlyphesExt);
    Transferer(prendre, PointsGlyphesExt, pointsGlyphesExt);
    Transferer(prendre, FicheCourante, fiche);
    Transferer(prendre, TitreTheme, titre);
    Transferer(prendre, LigneDateHeure, ligneDateHeure);
    Transferer(prendre, CoordonneesTexte, coordonnees);
    Transferer(prendre, TypeTheme, typeTheme);
    Transferer(prendre, JourJulien, jourJulien);
    Transferer(prendre, FuseauHoraire, fuseau);
    Transferer(prendre, Obliquite, obliquite);
    Transferer(prendre, NbPointsAffiches, nbPointsAffiches);
}

// --- 30° a year -----------------------------------------------------------------------------------

TArcProfection CalculerArcProfection(double jdCible, double jdNatal, double annee, bool entier)
{
    TArcProfection r;
    r.age = (jdCible - jdNatal) / annee;
    // The arc keeps the fraction of the year: 3.5 years give 105°, and one year before birth gives
    // 330°.
    r.arc = NormaliserAngle((jdCible - jdNatal) * 30 * DegVersRad / annee);
    if (entier) {
        r.age = static_cast<double>(Round(r.age));
        // Rebuilt from the rounded age, pi/6 being 30°: an age of 3.4 becomes 3 and the arc 90°.
        // The small addition keeps rounding from leaving the arc just short of a multiple of 30°.
        r.arc = NormaliserAngle(r.age * Pi / 6 + 0.00001);
    }
    return r;
}

void ProfeterTheme(double arc)
{
    // Starts from the natal column and not from column 1, so that successive calls do not add up
    // their arcs; the cusps likewise start from CuspidesRadix.
    for (int p = 1; p <= 23; ++p) Positions[p][1] = NormaliserAngle(Positions[p][6] + arc);
    for (int c = 1; c <= 12; ++c) Cuspides[c] = static_cast<float>(NormaliserAngle(CuspidesRadix[c] + arc));
    EtalerAstresTheme1(SeparationGlyphes(7.5));
}

// --- Anniversary ----------------------------------------------------------------------------------

namespace {

// The instant (UT) within six days of jdUT when the Moon comes back to `luneNatale` (radians,
// column 1); jdUT itself when the library fails.
double RetourLuneUT(double jdUT, double luneNatale)
{
    const TEtatThemeGarde garde;
    // The search runs in ephemeris time, the Moon's; its result turns to universal time once.
    const auto retour = AffinerRetourLune(luneNatale, JdUTVersJdTT(jdUT));
    return retour ? JdTTVersJdUT(*retour) : jdUT;
}

}  // namespace

std::array<double, 13> RetoursLunairesAnniversaire(double jdAnniversaire, double luneNatale)
{
    const TEtatThemeGarde garde;
    // The Moon, point 2, is computed into column 4, away from the natal column and the displayed
    // one.
    ColonneCalcul = 4;
    CalculerAstre(2, jdAnniversaire);
    const double lune = Positions[2][4];
    const double d = NormaliserAngle(lune - luneNatale);
    std::array<double, 13> r{};
    // The Moon is d past its natal place and has 2 pi − d still to go. At 3.6965 days a radian,
    // half a turn gives a first guess of 11.6 days and a full one 23.2, short of the real month of
    // about 27.3 but within the six days that the search covers.
    r[0] = RetourLuneUT(jdAnniversaire + (2 * Pi - d) * 3.6965, luneNatale);
    // When the Moon has just passed its natal place, or is just about to reach it, the search can
    // settle on a return before the anniversary; the next one is then taken.
    if (r[0] < jdAnniversaire) r[0] = RetourLuneUT(r[0] + 25.53, luneNatale);
    // Each search starts 25.53 days after the previous return, under two days short of a mean
    // month. If a search fails, its starting date is kept and the series still moves forward.
    for (int k = 1; k <= 12; ++k) r[k] = RetourLuneUT(r[k - 1] + 25.53, luneNatale);
    return r;
}

std::array<uint8_t, 13> SignesMensuels(double ascendant)
{
    const int s = static_cast<int>(Trunc(ascendant / DegVersRad)) / 30 + 1;
    std::array<uint8_t, 13> r{};
    // The modulo comes before the + 1, which keeps the signs in 1 to 12. An Ascendant at 100° is
    // in sign 4: the months begin with sign 5, reach sign 1 at k = 8 and end on 5 again.
    for (int k = 0; k <= 12; ++k) r[k] = static_cast<uint8_t>((s + k) % 12 + 1);
    return r;
}

std::array<TIngresTerme, 7> IngresEnTermes(double ascendant, double jdAnniversaire)
{
    const double a = ascendant / DegVersRad;
    std::array<TIngresTerme, 7> r{};
    const int e = NumeroDuTerme(a);
    r[0] = {ascendant, MaitreDuTerme(a), jdAnniversaire};
    for (int k = 1; k <= 6; ++k) {
        // The first boundary is the end of the term the Ascendant is in, hence the − 1. From term
        // 58 the six are 58, 59, 60, 1, 2 and 3.
        int t = e + k - 1;
        if (t > 60) t -= 60;
        const double b = TermesCourants[t].Fin;
        // The last term of Pisces ends at 360°, where the first one of Aries begins.
        const uint8_t maitre = MaitreDuTerme(Normaliser360(b + 0.1));
        // Distance from the Ascendant to the boundary, taken the short way round: 359.9° counts as
        // 0.1°.
        double arc = Normaliser360(b - a);
        if (arc > 180) arc = 360 - arc;
        // At 30° a year, a boundary 6° ahead is reached after a fifth of a year, about 73 days.
        // The longitude is set 0.001° past the boundary, so that it reads as inside the new term.
        r[k] = {NormaliserAngle((b + 0.001) * DegVersRad), maitre, jdAnniversaire + arc * AnneeTropiqueProfection / 30};
    }
    return r;
}

// --- Ibn Ezra -------------------------------------------------------------------------------------

TAnneeEzra AnneeEzra(double age)
{
    TAnneeEzra a;
    if (age < 0) {
        a.avantNaissance = true;
        return a;
    }
    // Age 30.25 gives n = 6, m = 7 and f = 0.25; age 11.5 gives n = 11 and m = 0, the cycle
    // closing on the natal chart.
    a.n = static_cast<int>(Trunc(age) % 12);
    a.m = static_cast<int>(Trunc(age + 1) % 12);
    a.f = Frac(age);
    if (1 - a.f < 0.0028) {
        // n moves first, since m is then taken from its new value: age 30.998 becomes n = 7, m =
        // 8.
        a.n = (a.n + 1) % 12;
        a.m = (a.n + 1) % 12;
        a.f = 0.0001;
    }
    return a;
}

namespace {

// The ecliptic longitude (radians) that stands at a domitude (radians, 0 at the Ascendant, 3 pi/2
// at the MC) on the position circle of pole `pole`, under the sidereal angle `armc`.
double LongitudeSousArmc(double domitude, double pole, double armc, double obliquite)
{
    // Turns the domitude into an angle that is 0 at the MC and 3 pi/2 at the Ascendant. Below pi
    // lies the western half, where the pole's term is added; in the eastern half it is subtracted.
    // With a pole of 0 at the MC, the formula reduces to tan(armc) / cos(obliquity).
    const double h = NormaliserAngle(3 * Pi / 2 - domitude);
    const double d = NormaliserAngle(armc - h);
    const double s = h < Pi ? 1 : -1;
    double den = std::cos(d) * std::cos(obliquite) + s * std::sin(obliquite) * std::tan(pole);
    // Avoids a division by zero; the arctangent then comes out next to a right angle.
    if (den == 0) den = 1e-7;
    double l = NormaliserAngle(std::atan(std::sin(d) / den));
    // The arctangent covers half a circle, and the sign of the denominator tells which half the
    // point is in.
    if (den < 0) l = NormaliserAngle(l + Pi);
    return l;
}

bool LireTable(const std::string& nom, const std::vector<std::string>& lignes, double (&valeurs)[13],
               std::string* erreur)
{
    bool vues[13] = {};
    for (const std::string& l : lignes) {
        const size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        const int i = StrToIntLeading(l.substr(0, tab));
        // The lines may come in any order, and of two with the same index the first counts.
        // Success needs all thirteen, 0 to 12.
        if (i < 0 || i > 12 || vues[i]) continue;
        valeurs[i] = TexteVersReel(Trim(l.substr(tab + 1)));
        vues[i] = true;
    }
    if (std::all_of(std::begin(vues), std::end(vues), [](bool v) { return v; })) return true;
    if (erreur) *erreur = "Le fichier \"" + nom + "\" est incomplet";
    return false;
}

}  // namespace

bool LireTablesEzra(const TTablesProfection& tables, TTablesEzra& t, std::string* erreur)
{
    // Reading stops at the first incomplete table, which is the one named in the error; t may then
    // be partly filled.
    if (!LireTable("ARMC_Profecte.txt", tables.armc, t.armc, erreur) ||
        !LireTable("EspacesProfectionsASC.txt", tables.asc, t.asc, erreur) ||
        !LireTable("EspacesProfectionsMC.txt", tables.mc, t.mc, erreur))
        return false;
    const std::vector<std::string>& lignes = tables.domitudes;
    if (lignes.size() < 15) {
        if (erreur) *erreur = "Le fichier \"Domitudes_Et_poles.txt\" est incomplet";
        return false;
    }
    for (int p = 1; p <= 15; ++p) {
        const std::string& l = lignes[p - 1];
        const size_t tab = l.find('\t');
        t.domitude[p] = TexteVersReel(Trim(l.substr(0, tab)));
        t.pole[p] = tab == std::string::npos ? 0 : TexteVersReel(Trim(l.substr(tab + 1)));
    }
    return true;
}

void CalculerPositionsProfectees(const TTablesEzra& t, const TAnneeEzra& a, double latitudeDegres, double obliquite)
{
    if (a.avantNaissance) {
        // No year of the cycle before the birth: the natal chart itself.
        for (int p = 1; p <= 22; ++p) Positions[p][1] = Positions[p][6];
        std::copy(CuspidesRadix, CuspidesRadix + 13, Cuspides);
        EtalerAstresTheme1(static_cast<float>(6 * DegVersRad));
        return;
    }
    double debut[23], fin[23];
    // Points that have no mundane place of their own keep their natal longitude.
    for (int p = 1; p <= 22; ++p) debut[p] = fin[p] = Positions[p][6];
    // n is at most 11, so n + 1 stays within the thirteen entries.
    const double armcDebut = static_cast<float>(t.armc[a.n]), armcFin = static_cast<float>(t.armc[a.n + 1]);
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15}) {
        debut[p] = LongitudeSousArmc(t.domitude[p], t.pole[p], armcDebut, obliquite);
        fin[p] = LongitudeSousArmc(t.domitude[p], t.pole[p], armcFin, obliquite);
    }
    // Year 0 starts, and year 11 ends, on the natal chart itself, so the exact natal longitudes
    // replace those derived from the tables.
    if (a.n == 0)
        for (int p = 1; p <= 22; ++p) debut[p] = Positions[p][6];
    if (a.m == 0)
        for (int p = 1; p <= 22; ++p) fin[p] = Positions[p][6];
    // The difference is normalised before being scaled, so the path runs forward through 0°: from
    // 350° to 20°, half a year gives 5° and not 185°. The positions below are interpolated the
    // same way.
    const double armc = NormaliserAngle(NormaliserAngle(armcFin - armcDebut) * a.f + armcDebut) / DegVersRad;
    // Must run before points 11 and 12 are read from cusps 1 and 10, which replace their
    // interpolated values so that the angles agree with the houses. It takes degrees, hence the
    // conversions.
    CalculerMaisonsArmc('P', 0, armc, latitudeDegres, obliquite / DegVersRad);
    // Point 22 is kept opposite point 13 at both ends of the year, after any natal replacement.
    debut[22] = NormaliserAngle(debut[13] + Pi);
    fin[22] = NormaliserAngle(fin[13] + Pi);
    for (int p = 1; p <= 22; ++p)
        Positions[p][1] = NormaliserAngle(NormaliserAngle(fin[p] - debut[p]) * a.f + debut[p]);
    Positions[11][1] = Cuspides[1];
    Positions[12][1] = Cuspides[10];
    EtalerAstresTheme1(static_cast<float>(6 * DegVersRad));
}

// --- Annual profections ---------------------------------------------------------------------------

int NumeroProfecte(int maison, int age)
{
    // At age 30 the shift is 6: natal house 7 becomes 1, and house 3 gives −3, then 9. The age
    // must not be negative, for the remainder would be too and house 12 could become 13.
    int n = maison - age % 12;
    if (n <= 0) n += 12;
    return n;
}

std::array<std::array<uint8_t, 13>, 12> TableMaitres(const float cuspides[13])
{
    std::array<std::array<uint8_t, 13>, 12> t{};
    for (int r = 0; r <= 11; ++r)
        for (int j = 1; j <= 12; ++j) {
            // The inverse of NumeroProfecte: in row 6, the first profected house is natal house 7.
            // Column 0 stays at zero.
            const int h = (r + j - 1) % 12 + 1;
            const int signe = static_cast<int>(Trunc(cuspides[h] / DegVersRad)) / 30 + 1;
            // A cusp that reaches 360° would give sign 13; the bounds keep the index within the
            // twelve signs.
            t[r][j] = MaitreSigne[std::clamp(signe, 1, 12)];
        }
    return t;
}
