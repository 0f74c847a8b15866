/*
 * Computes two tables. The first gives, for pairs of bodies, the last conjunction before a
 * reference day and, for the slow pairs, an opposition since then: slow pairs are looked up in
 * event files, the others searched backwards day by day in the ephemeris, and each row receives
 * its aspects to the natal points. The second dates an age point that crosses one house in six
 * years, starting from the house sizes of CalculerMaisonsAge and turning longitudes into days with
 * JourPointAge. Angles are in radians throughout. The cycle table works through the shared
 * ColonneCalcul and Positions, so the column must be set before each body is computed.
 */
#include "CyclesCalcul.h"

#include <algorithm>
#include <cmath>

#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "drawing/LettresPoints.h"
#include "core/Angles.h"

// Entry 0 is a filler, so that the pairs count from 1. Entries 1 to 10 pair the points 6 to 10 and
// are read from files, whose names use a and b in this order; entries 11 to 28 are searched. The
// separators after 3, 10 and 18 depend on this order too. The third values are the numbers 1 to
// 28, each used once.
const TCoupleCycle CouplesCycles[29] = {
    {0, 0, 0},   {9, 10, 28}, {8, 10, 26}, {8, 9, 27}, {7, 10, 23}, {7, 9, 24}, {7, 8, 25}, {6, 10, 19},
    {6, 9, 20},  {6, 8, 21},  {6, 7, 22},  {5, 10, 13}, {5, 9, 14}, {5, 8, 15}, {5, 7, 16}, {5, 6, 18},
    {5, 1, 17},  {5, 4, 9},   {5, 3, 5},   {7, 4, 7},  {7, 3, 3},  {7, 1, 10}, {6, 4, 8},  {6, 3, 4},
    {6, 1, 11},  {4, 1, 12},  {4, 3, 6},   {3, 1, 2},  {2, 1, 1}};

// Indexed by the aspect in steps of 30°: entry p serves both the point 30p degrees ahead and the
// one 30p degrees behind.
const int GlyphesAspectsGrille[7] = {186, 187, 189, 190, 191, 193, 194};

namespace {

// Into [0, π].
double SeparationCycle(double x)
{
    // Beyond half a turn the other way round is shorter: a difference of 350° gives 10°, and 200°
    // gives 160°.
    const double d = NormaliserAngle(x);
    return d > M_PI ? 2 * M_PI - d : d;
}

// Reads the sign left in Positions by the last computation, so the callers compute the body at the
// event's instant first.
std::string Retrograde(int point) { return Positions[point][3] < 0 ? "@" : ""; }

TLigneCycle LigneEvenement(const std::string& cycle, const std::string& longitude, double jd, int cle)
{
    // The fourth field is left empty for the aspects, which the callers write into ligne[3]. The
    // last two hold the day to four decimals and the key on two digits, such as 05.
    return {cycle, longitude, JdVersDate(jd), "", FormatFloat("0.0000", jd), FormatFloat("00", cle)};
}

}  // namespace

std::string NomFichierEvenements(bool opposition, int a, int b)
{
    // The pair 9 and 10 gives Conj0910.dta, or Opp0910.dta for the oppositions.
    return std::string(opposition ? "Opp" : "Conj") + FormaterEntierZeros(a, 2) + FormaterEntierZeros(b, 2) + ".dta";
}

// One day number per line, blank lines skipped, file order kept. On failure the days read before
// the bad line remain in the list, so the result must be tested before they are used.
bool LireEvenements(const std::string& nom, std::vector<double>& jours, std::string& erreur)
{
    jours.clear();
    std::vector<std::string> lignes;
    if (!LireFichierTexte(CheminFichier(nom), lignes, &erreur)) return false;
    for (size_t n = 0; n < lignes.size(); ++n) {
        const std::string texte = Trim(lignes[n]);
        if (texte.empty()) continue;
        try {
            jours.push_back(StrToFloat(texte));
        } catch (const EConvertError& e) {
            // Lines are counted from 1 in the message, blank ones included.
            erreur = ErreurLigneFichier(nom, n + 1, e.what());
            return false;
        }
    }
    return true;
}

// Walks back one day at a time and returns the latest conjunction strictly before the reference. A
// result of 0 means either none within pasMax days or a failing ephemeris; the caller tells them
// apart with EphemerideEnEchec.
double ChercherConjonctionArriere(int a, int b, double reference, int pasMax)
{
    const TEtatThemeGarde garde;
    const TCourseAngle ecart = CourseEcartCorps(a, b);
    const std::vector<double> conjonction{0};
    double t = reference;
    TEtatAngle fin = ecart(t);
    for (int pas = 0; pas < pasMax; ++pas, t -= 1) {
        // A damaged ephemeris file fails every day alike: the search stops at the first failure
        // rather than ask the library for a century of days it cannot give.
        if (EphemerideEnEchec()) return 0;
        const TEtatAngle debut = ecart(t - 1);
        const auto passages = PassagesDuPas(t - 1, debut, t, fin, conjonction, ecart);
        // The start of this day is the end of the day before, so its state is handed on instead of
        // being computed again.
        fin = debut;
        // The latest of the step, never at the reference itself.
        for (auto p = passages.rbegin(); p != passages.rend(); ++p)
            if (p->instant < reference) return p->instant;
    }
    return 0;
}

// Writes the aspects of one longitude to the natal points, the orb included. There is no stop at
// the first match: with an orb of 20°, a point 75° away is written for both 60° and 90°.
std::string AspectsRadix(bool opposition, double longitude, double orbe, bool transsaturniennes,
                         const double natal[14])
{
    static const double angles[5] = {0, 60, 90, 120, 180};
    static const char glyphes[5] = {'m', 'p', 'q', 'r', 'u'};
    std::string texte;
    for (int p = 1; p <= 13; ++p) {
        if (p >= 8 && p <= 10 && !transsaturniennes) continue;
        const double d = SeparationCycle(natal[p] - longitude);
        for (int k = 0; k < 5; ++k) {
            if (std::fabs(d - angles[k] * DegVersRad) > orbe) continue;
            texte += glyphes[k];
            // The second body stands opposite the first, so its aspect is the supplement: a point
            // at 60° from one (k = 1) is at 120° from the other (k = 3).
            if (opposition) texte += glyphes[4 - k];
            texte += LettreDePoint(p) + " ";
        }
    }
    return texte;
}

TTableCycles CalculerTableCycles(double reference, double orbe, bool transsaturniennes, const double natal[14])
{
    const TEtatThemeGarde garde;
    TTableCycles r;
    std::vector<double> conjonctions[11], oppositions[11];
    for (int i = 1; i <= 10; ++i) {
        const TCoupleCycle& c = CouplesCycles[i];
        // All the files are read before any row is made, so a bad one returns a table with no
        // rows.
        if (!LireEvenements(NomFichierEvenements(false, c.a, c.b), conjonctions[i], r.erreur) ||
            !LireEvenements(NomFichierEvenements(true, c.a, c.b), oppositions[i], r.erreur))
            return r;
    }
    // Adds a row and an instant together: the two lists must keep the same length, and 0 marks a
    // row without an event.
    auto separateur = [&](const char* cle) {
        r.lignes.push_back({"", "", "", "", JourSeparateur, cle});
        r.instants.push_back(0);
    };

    // Stays 0 for a pair with no conjunction before the reference, which then sets no real lower
    // limit on its oppositions.
    double derniere[11] = {};
    for (int i = 1; i <= 10; ++i) {
        const TCoupleCycle& c = CouplesCycles[i];
        for (double x : conjonctions[i]) {
            // The first earlier day in file order ends the search, so it is the most recent
            // conjunction only if the file lists the latest first.
            if (x >= reference) continue;
            derniere[i] = x;
            ColonneCalcul = 1;
            CalculerAstre(c.a, x);
            const double l = Positions[c.a][1];
            TLigneCycle ligne = LigneEvenement(LettreDePoint(c.a) + "m" + LettreDePoint(c.b), FormaterLongitudeGlyphe(l), x, c.cle);
            ligne[3] = AspectsRadix(false, l, orbe, transsaturniennes, natal);
            r.lignes.push_back(ligne);
            r.instants.push_back(x);
            break;
        }
        if (i == 3) separateur("0");
    }
    separateur("");

    for (int i = 11; i <= 28; ++i) {
        const TCoupleCycle& c = CouplesCycles[i];
        const double p = ChercherConjonctionArriere(c.a, c.b, reference);
        // A failure would return 0 for each remaining pair as well, so the rows made so far are
        // returned at once.
        if (EphemerideEnEchec()) return r;
        if (p != 0) {
            ColonneCalcul = 4;
            CalculerAstre(c.a, p);
            CalculerAstre(c.b, p);
            // The second body's longitude stands for both, as they coincide at a conjunction.
            const double l = Positions[c.b][4];
            TLigneCycle ligne = LigneEvenement(LettreDePoint(c.a) + Retrograde(c.a) + "m" + LettreDePoint(c.b) + Retrograde(c.b),
                                               FormaterLongitudeGlyphe(l), p, c.cle);
            ligne[3] = AspectsRadix(false, l, orbe, transsaturniennes, natal);
            r.lignes.push_back(ligne);
            r.instants.push_back(p);
        }
        if (i == 18) separateur("0");
    }
    r.lignes.push_back({});
    r.instants.push_back(0);

    for (int i = 1; i <= 10; ++i) {
        const TCoupleCycle& c = CouplesCycles[i];
        for (double x : oppositions[i]) {
            // Only an opposition between the last conjunction and the reference belongs to the
            // running cycle. The first one in file order is kept.
            if (!(derniere[i] < x && x < reference)) continue;
            ColonneCalcul = 1;
            CalculerAstre(c.a, x);
            const double la = Positions[c.a][1];
            ColonneCalcul = 4;
            CalculerAstre(c.a, x);
            CalculerAstre(c.b, x);
            const std::string ta = FormaterLongitudeGlyphe(la);
            const std::string tb = FormaterLongitudeGlyphe(Positions[c.b][4]);
            // Inserts the third character of the second text after the first three of the first:
            // "abcde" and "vwxyz" give "abcxde".
            TLigneCycle ligne = LigneEvenement(LettreDePoint(c.a) + Retrograde(c.a) + "u" + LettreDePoint(c.b) + Retrograde(c.b),
                                               Copy(ta, 1, 3) + Copy(tb, 3, 1) + Copy(ta, 4, 2), x, c.cle);
            ligne[3] = AspectsRadix(true, la, orbe, transsaturniennes, natal);
            r.lignes.push_back(ligne);
            r.instants.push_back(x);
            break;
        }
    }
    // The opposition rows leave the shared column at 4; it is set back for the computations that
    // follow.
    ColonneCalcul = 1;
    return r;
}

// ---- The life clock --------------------------------------------------------------------------------

TMaisonsAge CalculerMaisonsAge(const double cuspides[13], double ascendant)
{
    TMaisonsAge m;
    m.Ascendant = ascendant;
    for (int h = 1; h <= 12; ++h) m.Cuspides[h] = cuspides[h];
    for (int h = 1; h <= 6; ++h) {
        // Opposite houses have the same size, so six differences fill twelve houses. Normalising
        // carries a house across 0°: cusps at 350° and 20° give 30°.
        const double taille = NormaliserAngle(cuspides[h + 1] - cuspides[h]);
        m.TaillesMaisons[h] = m.TaillesMaisons[h + 6] = taille;
    }
    for (int h = 1; h <= 12; ++h) {
        // The two golden section points of a house, at equal distances from its middle: for 30°
        // starting at 100°, about 118.54° here and 111.46° below.
        m.PointsPb[h] = NormaliserAngle(m.TaillesMaisons[h] * 0.618034 + cuspides[h]);
        m.PointsPe[h] = NormaliserAngle(m.TaillesMaisons[h] * 0.381966 + cuspides[h]);
    }
    return m;
}

int SituationEnMaison(double longitude, const TMaisonsAge& m)
{
    // Measured from the Ascendant, the cusps rise from house to house without a break at 0°. The
    // first cusp beyond the longitude closes its house, so a point exactly on a cusp belongs to
    // the house it opens.
    const double l = NormaliserAngle(longitude - m.Ascendant);
    for (int j = 2; j <= 12; ++j)
        if (NormaliserAngle(m.Cuspides[j] - m.Ascendant) > l) return j - 1;
    return 12;
}

double LongitudePointAge(double age, const TMaisonsAge& m, double& ageDansCycle)
{
    // One cycle is twelve houses of six years; a single turn is taken off, so 75.5 years becomes
    // 3.5.
    ageDansCycle = age >= 72 ? age - 72 : age;
    const int f = std::clamp(static_cast<int>(Trunc(ageDansCycle) / 6 + 1), 1, 12);
    // At 20 years f is 4, and the point stands two sixths of the way through house 4. The sum is
    // not brought back under a full turn.
    return m.Cuspides[f] + (ageDansCycle - 6 * (f - 1)) * m.TaillesMaisons[f] / 6;
}

// The reverse of LongitudePointAge: whole houses already crossed, then the share of the current
// one. A point a third of the way through house 4 comes 3 1/3 houses after the origin.
double JourPointAge(double longitude, double joursMaison, double origine, double decalage, const TMaisonsAge& m)
{
    const int h = SituationEnMaison(longitude, m);
    const double d = NormaliserAngle(longitude - m.Cuspides[h]);
    return origine + decalage + (h - 1) * joursMaison + d * joursMaison / m.TaillesMaisons[h];
}

std::vector<TLigneLifeClock> TableLifeClock(TTrancheAge tranche, double naissanceUT, double origine,
                                            const TMaisonsAge& m, const double natal[14])
{
    const double decalage = tranche == TTrancheAge::De72a108 ? DecalageSecondCycle : 0;
    // The last range can start from 0, because its offset already puts the ages into the second
    // cycle.
    const double basse = tranche == TTrancheAge::De45a72 ? 45 : 0;
    const double haute = tranche == TTrancheAge::De0a45 ? 45 : tranche == TTrancheAge::De45a72 ? 72 : 108;
    std::vector<std::pair<double, TLigneLifeClock>> lignes;
    auto ligne = [&](double jd, const std::string& age, const std::string& longitude, const std::string& aspect,
                     const std::string& maison, double touche = 0, int numero = 0) {
        lignes.push_back({jd,
                          {JdVersDate(jd), age, longitude, aspect, maison, FormatFloat("0.000", jd),
                           FormatFloat("0.000", touche), IntToStr(numero)}});
    };
    // A longitude reached within the range, with its age in years and months.
    auto atteinte = [&](double l, double joursMaison, const std::string& texteLongitude, const std::string& aspect,
                        const std::string& maison, double touche = 0, int numero = 0) {
        // The age includes the second cycle's offset, and both ends of the range are excluded.
        const double jd = JourPointAge(l, joursMaison, origine, decalage, m);
        const double age = (jd - origine) / AnneeLifeClock;
        if (basse < age && age < haute)
            ligne(jd, FormaterAnneesMois(age), texteLongitude, aspect, maison, touche, numero);
    };
    auto enMaison = [&](double l) { return "en M" + IntToStr(SituationEnMaison(l, m)); };

    for (int i = 1; i <= 12; ++i) {
        const double l = (i - 1) * 30 * DegVersRad;
        // The code 96 + i gives the letters a to l for 0° to 330°. Sign entries use their own
        // length of house in days.
        atteinte(l, JoursMaisonIngres, std::string(1, static_cast<char>(96 + i)), "", enMaison(l));
    }
    for (int i = 1; i <= 12; ++i)
        atteinte(m.PointsPe[i], JoursMaison, FormaterLongitudeGlyphe(m.PointsPe[i]), "",
                 "Pe" + IntToStr(i) + " " + enMaison(m.PointsPe[i]));
    for (int i = 1; i <= 12; ++i)
        atteinte(m.PointsPb[i], JoursMaison, FormaterLongitudeGlyphe(m.PointsPb[i]), "",
                 "Pb" + IntToStr(i) + " " + enMaison(m.PointsPb[i]));
    // Points 11 and 12 are left out. Each point kept gives twelve contacts, and each row also
    // records the natal longitude and the aspect code.
    for (int P : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
        const double lambda = natal[P];
        auto contact = [&](double l, int p) {
            const int code = GlyphesAspectsGrille[p];
            atteinte(l, JoursMaison, FormaterLongitudeGlyphe(l), GlypheUtf8(static_cast<unsigned char>(code)) + LettreDePoint(P),
                     enMaison(l), lambda, code);
        };
        for (int p = 0; p <= 6; ++p) contact(NormaliserAngle(lambda + 30 * p * DegVersRad), p);
        // Stops at 5, since 0° and 180° are the same point either way: a planet at 10° has its 30°
        // contacts at 40° and 340°.
        for (int p = 1; p <= 5; ++p) contact(NormaliserAngle(lambda - 30 * p * DegVersRad), p);
    }
    // The cusp loop below starts at the second house, so the return to the Ascendant is added
    // here, without a range test.
    if (tranche == TTrancheAge::De72a108)
        ligne(naissanceUT + DecalageLigne72Ans, "72 ans", FormaterLongitudeGlyphe(m.Ascendant), "", "M1");
    // A cusp is reached at a whole number of houses: its nominal age decides the range, so that
    // the last digits of the second cycle's offset never add or drop a cusp at the range's end.
    const double ageDecalage = tranche == TTrancheAge::De72a108 ? 72 : 0;
    for (int F = 1; F <= 11; ++F) {
        const double nominal = 6 * F + ageDecalage;
        if (nominal > haute) break;
        // From 45 to 72 this keeps F = 8 to 11, ages 48 to 66 and cusps 9 to 12. In the last range
        // 108 itself is excluded.
        if (!(basse < nominal && nominal < haute)) continue;
        const double jd = origine + 6 * F * AnneeLifeClock + decalage;
        const double age = (jd - origine) / AnneeLifeClock;
        // Rounding removes the offset's last digits, so that the row shows a whole age such as 78.
        ligne(jd, IntToStr(Round(age)) + " ans", FormaterLongitudeGlyphe(m.Cuspides[F + 1]), "", "M" + IntToStr(F + 1));
    }
    // The comparison is on the day's text to three decimals; rows with the same text keep the
    // order in which the passes above added them.
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const auto& x, const auto& y) { return x.second[5] < y.second[5]; });
    std::vector<TLigneLifeClock> r;
    for (auto& l : lignes) r.push_back(std::move(l.second));
    return r;
}
