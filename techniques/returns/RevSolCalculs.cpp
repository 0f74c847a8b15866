/*
 * Turns a natal chart into a solar return and into the rows its tables show. NatalRSDuTheme copies
 * the birth values out of the program's globals; CalculerChartRS then finds the Sun's return for
 * an age, recomputes the chart into those same globals and ends with CalculerPositionsRS, which
 * derives the profected and directed points. In Positions, column 6 is read as the natal chart and
 * column 1 as the return, so both must be filled before RepetitionsAspects runs. The remaining
 * functions work from their arguments.
 */
#include "techniques/returns/RevSolCalculs.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"
#include "drawing/LettresPoints.h"

namespace {
// Indexed by planet number, with slot 0 unused. The seven values add up to 129, the divisor
// PeriodesAnnuelles uses to share out the year.
constexpr int AnneesPlanetaires[8] = {0, 19, 25, 20, 8, 15, 12, 30};
// Chaldean order of the hebdomades: Sun, Venus, Mercury, Moon, Saturn, Jupiter, Mars.
constexpr uint8_t OrdreHebdomades[8] = {0, 1, 4, 3, 2, 7, 6, 5};

// Folds a separation already normalised to a full turn into 0 to Pi, so 350° becomes 10° and the
// order of the two points no longer matters.
double Replie(double d) { return d > Pi ? 2 * Pi - d : d; }
// The aspect glyph of AnglesAspects index n (1-based), in Windows-1252.
std::string GlypheAspect(int n) { return std::string(1, static_cast<char>(185 + n)); }

}  // namespace

// Must run while the globals still describe the birth: CalculerChartRS overwrites JourJulien and
// TempsSideral, and later ages are computed from this copy.
TNatalRS NatalRSDuTheme()
{
    TNatalRS n;
    n.jourJulien = JourJulien;
    n.soleil = Positions[1][6];
    // Whole degrees divided by 30 as integers, plus one: 95.7° gives 95, then 3, hence sign 4.
    n.signeAscendant = static_cast<uint8_t>(Trunc(Positions[11][6] * RadVersDeg) / 30 + 1);
    n.ramc = static_cast<float>(TempsSideral * DegVersRad);
    const double latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    n.latitude = static_cast<float>(latitude == 0 ? 1e-10 : latitude);
    return n;
}

// The starting guess sits 0.01 day, about 14 minutes, before the whole tropical years have
// elapsed; for age 30 that is 10957.266 days after birth, less 0.01. AffinerRetourSoleil then
// works from there towards the natal longitude.
double ReCalculJdRevSol(int32_t age, double jdNatal, double soleilNatal)
{
    const TEtatThemeGarde garde;
    // Whole tropical years bring the Sun back within hours of its natal longitude.
    const double jd0 = jdNatal + age * 365.242198 - 0.01;
    return InstantConfirme(AffinerRetourSoleil(soleilNatal, jd0, 3), "du retour solaire");
}

void CalculerPositionsRS(TEtatRS& rs)
{
    rs.jourJulien = JourJulien;
    // The heading of every return the window shows, the first one as those of its arrows.
    LigneDateHeure = QString::fromStdString(EcrireInstant(rs.jourJulien, TDateInstant::Points, " à ", THeureInstant::HMS) + " (TU)")
                         .left(70)
                         .toStdString();
    EtalerAstresTheme1(SeparationGlyphes(7));
    // One sign per year of age, counted from the natal Ascendant's sign. Age 14 with sign 11 gives
    // 2 + 11 = 13, brought back to 1; a negative age leaves a negative remainder, which the second
    // loop lifts into 1 to 12.
    int signe = (rs.age % 12) + rs.natal.signeAscendant;
    while (signe > 12) signe -= 12;
    while (signe < 1) signe += 12;
    const auto signeProfecte = static_cast<uint8_t>(signe);
    const double ascNatal = Positions[11][6] / DegVersRad;
    // Degrees already travelled within the natal sign. The profected Ascendant keeps them in its
    // new sign: 95.7° leaves 5.7, so sign 1 gives 5.7°.
    const double d = ascNatal - 30 * Trunc(ascNatal / 30);
    rs.ascendantProfecte = ((signeProfecte - 1) * 30 + d) * DegVersRad;
    // One degree of right ascension a year on the natal meridian, under the natal sky: the
    // obliquity is the birth's true one, as the natal Ascendant's.
    rs.ascendantDirige = AscendantArmc(NormaliserAngle(rs.age * DegVersRad + rs.natal.ramc), rs.natal.latitude,
                                       ObliquiteVraie(rs.natal.jourJulien));
    rs.maitreTermeAscDirige = MaitreDuTerme(rs.ascendantDirige / DegVersRad);
    // The return's own Ascendant, from column 1, not to be confused with rs.natal.signeAscendant
    // used above.
    rs.signeAscendant = static_cast<uint8_t>(Trunc(Positions[11][1] / DegVersRad) / 30 + 1);
    // The chart of the return carries them: its chart window shows and prints them.
    AscendantProfecte = rs.ascendantProfecte;
    AscendantDirige = rs.ascendantDirige;
    MaitreTermeAscDirige = rs.maitreTermeAscDirige;
    const uint8_t maitreAnnee = MaitreSigne[signeProfecte];
    uint8_t* ordre = rs.ordrePlanetes;
    for (int i = 1; i <= 7; ++i) ordre[i] = static_cast<uint8_t>(i);
    // Forward distance along the zodiac from the year's ruler in the return chart: a ruler at 350°
    // and a planet at 10° are 20° apart. The ruler itself is at zero and so heads the order.
    auto distance = [maitreAnnee](int p) { return NormaliserAngle(Positions[p][1] - Positions[maitreAnnee][1]); };
    bool echange = true;
    // Bubble sort of slots 1 to 7. The strict comparison leaves equal distances in place; swapping
    // them would keep the loop running forever.
    while (echange) {
        echange = false;
        for (int i = 1; i <= 6; ++i)
            if (distance(ordre[i + 1]) < distance(ordre[i])) {
                std::swap(ordre[i], ordre[i + 1]);
                echange = true;
            }
    }
}

void CalculerChartRS(TEtatRS& rs)
{
    // The instant comes first because sidereal time, obliquity and ephemeris time are all derived
    // from it. It starts from the saved natal day, since the global is replaced here at each call.
    JourJulien = ReCalculJdRevSol(rs.age, rs.natal.jourJulien, rs.natal.soleil);
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    TempsSideral = RamcApparent(JourJulien, LongitudeLieu);
    CalculerObliquite(JourJulien);
    ColonneCalcul = 1;
    Obliquite = ObliquiteDegres * DegVersRad;
    const double latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    JourJulienTT = JdUTVersJdTT(JourJulien);
    // The bodies at the return's ephemeris time, as the first return was computed; the
    // asteroids and the Part of Fortune belong to this return too, not to the first one.
    CalculerAsteroides(1, JourJulienTT);
    CalculerPlanetes(1, JourJulienTT);
    if (SystemeMaisons != 0) {
        CalculerMaisons(SystemeMaisons, JourJulien, latitude, Obliquite);
        CalculerPartDeFortune(latitude == 0 ? 1e-10 : latitude, TempsSideral * DegVersRad);
    }
    // Comes last, as it reads the return's Ascendant and planets from column 1.
    CalculerPositionsRS(rs);
    FicheCourante.Comment = "Révolution solaire à " + IntToStr(rs.age) + " ans";
}

std::array<TPeriodeAnnuelle, 7> PeriodesAnnuelles(const uint8_t ordre[8], double jdRS)
{
    std::array<TPeriodeAnnuelle, 7> r{};
    double t = jdRS;
    for (int i = 1; i <= 7; ++i) {
        const uint8_t p = ordre[i];
        // Each start is the previous one plus the previous planet's share of the year; the Sun's
        // 19 years give 19 × 365.2422 / 129, about 53.8 days. The order must hold each planet once
        // for the seven shares to fill the year.
        if (i > 1) t += static_cast<float>(AnneesPlanetaires[ordre[i - 1]] * 365.2422 / 129);
        r[i - 1] = {p, t, AnneesPlanetaires[p] * 365.2422 / 129};
    }
    return r;
}

std::vector<THebdomade> Hebdomades(uint8_t signeAscendant, double jdRS)
{
    // The cycle opens with the ruler of the given sign; its rank in the Chaldean order is
    // searched, ending at 7 if no earlier rank matches.
    const uint8_t premier = MaitreSigne[signeAscendant];
    int q = 1;
    while (q < 7 && OrdreHebdomades[q] != premier) ++q;
    auto rang = [](int r) { return ((r - 1) % 7) + 1; };
    std::vector<THebdomade> h;
    // Seven periods of 52 days, each cut into seven parts of 52/7 days, make 49 rows over 364
    // days. Every period's first part belongs to its own planet, and ranks wrap: after rank 7,
    // rang(8) returns 1.
    for (int a = 0; a <= 6; ++a) {
        const int majeur = rang(q + a);
        for (int b = 0; b <= 6; ++b)
            h.push_back({OrdreHebdomades[majeur], OrdreHebdomades[rang(majeur + b)], jdRS + 52 * a + b * 52.0 / 7});
    }
    return h;
}

// Each row holds the natal aspect, the same pair's aspect within the return, and the aspect
// between the two charts. A natal aspect that recurs in neither way gets no row.
std::vector<std::array<std::string, 3>> RepetitionsAspects()
{
    std::vector<std::array<std::string, 3>> lignes;
    auto dans = [](double a, double b, int n, const float* orbes) {
        return static_cast<float>(std::fabs(Replie(NormaliserAngle(a - b)) - AnglesAspects[n])) <= orbes[n];
    };
    auto texte = [](int i, int n, int j) { return LettreDePoint(i) + " " + GlypheAspect(n) + " " + LettreDePoint(j); };
    for (int i = 1; i <= 11; ++i)
        for (int j = i + 1; j <= 12; ++j) {
            if (i == 11 && j == 12) continue;
            for (int k = 1; k <= 9; ++k) {
                if (AspectsActifs[k] != 'o' || !dans(Positions[i][6], Positions[j][6], k, OrbesAspects)) continue;
                bool trouve = false;
                // Keeps the first active aspect joining one point's natal place to the other's
                // return place. The reverse direction is tried only for j up to 10.
                for (int l = 1; l <= 9 && !trouve; ++l) {
                    if (AspectsActifs[l] != 'o') continue;
                    if (dans(Positions[i][6], Positions[j][1], l, OrbesAspectsJuxt) ||
                        (j <= 10 && dans(Positions[j][6], Positions[i][1], l, OrbesAspectsJuxt))) {
                        lignes.push_back({texte(i, k, j), "", texte(j, l, i)});
                        trouve = true;
                    }
                }
                for (int x = 1; x <= 9; ++x) {
                    if (AspectsActifs[x] != 'o' || !dans(Positions[i][1], Positions[j][1], x, OrbesAspects)) continue;
                    // Without a cross-chart match no row exists yet, so one is added; otherwise
                    // the row just pushed receives its middle column.
                    if (!trouve) lignes.push_back({texte(i, k, j), "", ""});
                    lignes.back()[1] = texte(i, x, j);
                    break;
                }
            }
        }
    return lignes;
}

namespace {

// The values of lines i and i + 1 of a profection table ("i", a tab, the value).
void LireEspace(const std::vector<std::string>& lignes, int i, double& debut, double& fin)
{
    // Line i must precede line i + 1, because reading stops at the latter. A line not found leaves
    // the caller's value untouched.
    for (const std::string& l : lignes) {
        const size_t tab = l.find('\t');
        if (tab == std::string::npos) continue;
        const int n = StrToIntLeading(l.substr(0, tab));
        const double v = TexteVersReel(Trim(l.substr(tab + 1)));
        if (n == i) debut = v;
        if (n == i + 1) {
            fin = v;
            break;
        }
    }
}

}  // namespace

void EspacesProfections(const TTablesProfection& t, int32_t age, double obliquite, std::vector<TEspaceProfection>& r)
{
    // Remainder kept in 0 to 11 even for negative ages: 38 gives 2, -1 gives 11. The tables
    // therefore need rows 0 to 12.
    const int n = ((age % 12) + 12) % 12;
    double armcDebut = 0, armcFin = 0, ascDebut = 0, ascFin = 0, mcDebut = 0, mcFin = 0;
    LireEspace(t.armc, n, armcDebut, armcFin);
    LireEspace(t.asc, n, ascDebut, ascFin);
    LireEspace(t.mc, n, mcDebut, mcFin);
    const std::vector<std::string>& lignes = t.domitudes;
    double domitude[16] = {}, pole[16] = {};
    for (int p = 1; p <= 15 && p <= static_cast<int>(lignes.size()); ++p) {
        const std::string& l = lignes[p - 1];
        const size_t tab = l.find('\t');
        domitude[p] = TexteVersReel(Trim(l.substr(0, tab)));
        // A line without a tab is taken whole as the domitude, with a zero pole.
        pole[p] = tab == std::string::npos ? 0 : TexteVersReel(Trim(l.substr(tab + 1)));
    }
    auto longitude = [&](int p, double armc) {
        const double x = NormaliserAngle(3 * Pi / 2 - domitude[p]);
        const double s = x > Pi ? -1 : 1;
        const double h = NormaliserAngle(armc - x);
        double w = std::cos(h) * std::cos(obliquite) + s * std::sin(obliquite) * std::tan(pole[p]);
        if (w == 0) w = 1e-7;
        double L = NormaliserAngle(std::atan(std::sin(h) / w));
        // The arctangent covers half a turn only, so a negative denominator adds Pi: with h at
        // 180° and a zero pole, the result is 180° rather than 0.
        if (w < 0) L = NormaliserAngle(L + Pi);
        return L;
    };
    r.clear();
    r.push_back({'K', ascDebut, ascFin});
    r.push_back({'L', mcDebut, mcFin});
    // Letters follow the point number, 1 giving A and 15 giving O, in line with K and L for 11 and
    // 12. Each point is projected at both ends of the year's ARMC span.
    for (int p : {1, 2, 3, 4, 5, 6, 7, 15})
        r.push_back({static_cast<char>(64 + p), longitude(p, armcDebut), longitude(p, armcFin)});
}
