/*
 * Turns birth dates, longitudes and rising orders into tables of cell texts, by cutting spans of
 * time or arcs of the Sun in proportion to planetary or sign years. In the two families that
 * subdivide, a coarse table carries what the finer one needs: DecennalesPeriode writes numbers
 * that NumeroSousPeriode parses for DecennalesSousPeriode, and AphesisPeriodes writes hidden cells
 * matching the arguments of AphesisDetail. The rising tables treat the position in the lever list
 * as the riser number, so the list must pass through TrierLevers before TableAges or TableAnnee.
 * Spans are added up as unrounded doubles and become text only when a cell is written.
 */
#include "PeriodesCalcul.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/returns/RevSolCalculs.h"
#include "core/Angles.h"
#include "drawing/LettresPoints.h"

// Entry 0 is a filler so that planet numbers index directly. The 129 and 3870 (129 × 30 days) used
// below are tied to the sum of these years and must change with it.
const int AnneesPlanetaires[8] = {0, 19, 25, 20, 8, 15, 12, 30};

namespace {
// Indexed by sign number, with entry 0 unused. The entries add up to 211 years, or 214 when
// AnneesSigne replaces the 27 of sign 10 by 30.
constexpr int AnneesSignes[13] = {0, 15, 8, 20, 25, 19, 20, 8, 15, 12, 27, 30, 12};
constexpr double AnneeTropique = 365.2422;

std::string Age(double jd, double jdNaissance, double annee = AnneeTropique)
{
    return FormaterAnneesMois((jd - jdNaissance) / annee);
}
std::string DateHeure(double jd) { return EcrireInstant(jd, TDateInstant::Points, " ", THeureInstant::HM); }
// Wraps 1..14 into 1..7.
int Rang7(int i) { return i > 7 ? i - 7 : i; }
// Brings a sign number of 1 or more back into 1..12: 12 stays 12 and 13 becomes 1. Zero would give
// 0, so callers add offsets to a sign and never subtract.
int Signe12(int s) { return (s - 1) % 12 + 1; }
TTableCellules Table(int lignes, int colonnes) { return TTableCellules(lignes, TLigneCellules(colonnes)); }

// Cell positions within a row, in the order of the displayed columns. cNumero is 7, the last of
// the NbColonnesDecennales cells, so adding or moving an entry means changing that constant or the
// grid's columns as well.
enum { cN1, cN2, cN3, cN4, cDate, cDuree, cAge, cNumero };
}  // namespace

int AnneesSigne(int signe, bool capricorne30) { return signe == 10 && capricorne30 ? 30 : AnneesSignes[signe]; }

TSequencePlanetaire SequencePlanetaire(const double longitudes[8], int depart)
{
    double d[8] = {};
    // Distances are measured forward from the start planet, whose own distance is 0, which puts it
    // first. With the start at 350° and another planet at 10°, the latter gets 20°, not -340°.
    // Only a lower-numbered planet at exactly the same longitude could come before the start.
    for (int i = 1; i <= 7; ++i) d[i] = NormaliserAngle(longitudes[i] - longitudes[depart]);
    TSequencePlanetaire seq{0, 1, 2, 3, 4, 5, 6, 7};
    // A stable sort: planets at the same distance stay in planet-number order.
    std::stable_sort(seq.begin() + 1, seq.end(), [&](int a, int b) { return d[a] < d[b]; });
    return seq;
}

TTableCellules DecennalesToutes(const TSequencePlanetaire& seq, double jd)
{
    // Seven blocks of eight rows, each with seven sub-periods and an empty separator row, then row
    // 56 for the closing date.
    TTableCellules g = Table(57, NbColonnesDecennales);
    g[0][cN1] = g[0][cN2] = LettreDePoint(seq[1]);
    for (int m = 0; m <= 6; ++m) {
        const double T = jd + 3870.0 * m;
        g[8 * m][cDate] = JdVersDate(T);
        // The first age of each major period is counted in years of 365.2421 days.
        g[8 * m][cAge] = Age(T, jd, 365.2421);
        double t = T;
        for (int j = 2; j <= 8; ++j) {
            // The sub-periods begin with the major period's own planet and go round the sequence:
            // for m = 2 the ranks are 3, 4, 5, 6, 7, 1, 2.
            const int k = Rang7(m + j - 1);
            // Thirty days for each planetary year, so 19 years give 570 days and the seven
            // sub-periods fill the 3870 days of the major period exactly.
            const double L = AnneesPlanetaires[seq[k]] * 30.0;
            t += L;
            TLigneCellules& l = g[8 * m + j - 2];
            l[cN1] = LettreDePoint(seq[m + 1]);
            l[cN2] = LettreDePoint(seq[k]);
            l[cDuree] = FormatFloat("0 j", L);
            // The end of a sub-period is the start of the next row's. The seventh writes nothing,
            // because its end is already the first date of the next block and the row below must
            // stay empty.
            if (j < 8) {
                g[8 * m + j - 1][cDate] = JdVersDate(t);
                g[8 * m + j - 1][cAge] = Age(t, jd);
            }
        }
    }
    // 27090 is 7 × 3870, the end of the seventh major period.
    g[56][cDate] = JdVersDate(jd + 27090);
    return g;
}

namespace {
// A span of `duree` days from `debut` cut in seven, part s going to the planet of rank
// Rang7(premier + s) for its years out of 129, and each part cut in seven again the same way from
// its own planet: part s on rows 8s to 8s + 6, each row the piece that starts it and its duration,
// the start of each piece after the first on the next row. `lettres`(row, p, r) names the row's
// part p and piece r; `heures` writes the instants and durations to the hour.
template <typename Lettres>
void DecouperEnSept(TTableCellules& g, double jd, double debut, double duree, int premier, bool heures, Lettres lettres,
                    const TSequencePlanetaire& seq)
{
    const auto date = [heures](double t) { return heures ? DateHeure(t) : JdVersDate(t); };
    double t = debut;
    for (int s = 0; s <= 6; ++s) {
        const int p = Rang7(premier + s);
        // Shares of 129 keep the total equal to `duree`. Over 3870 days a planet of 19 years gets
        // 570 days, and its own first piece gets 19 × 570 / 129, about 83.95 days.
        const double partie = AnneesPlanetaires[seq[p]] * duree / 129;
        g[8 * s][cDate] = date(t);
        g[8 * s][cAge] = Age(t, jd);
        double u = t;
        for (int j = 2; j <= 8; ++j) {
            // For j = 2 this is p itself, so the first piece of each part belongs to the planet
            // ruling that part.
            const int r = Rang7(j + p - 2);
            const double L = AnneesPlanetaires[seq[r]] * partie / 129;
            u += L;
            TLigneCellules& l = g[8 * s + j - 2];
            lettres(l, p, r);
            l[cDuree] = heures ? FormaterJoursHeures(L) : FormatFloat("0 j", L);
            if (j < 8) {
                g[8 * s + j - 1][cDate] = date(u);
                g[8 * s + j - 1][cAge] = Age(u, jd);
            }
        }
        // The next part starts from the running total of parts, not from u, so rounding in the
        // pieces does not carry over from one part to the next.
        t += partie;
    }
}
}  // namespace

TTableCellules DecennalesPeriode(const TSequencePlanetaire& seq, double jd, int k)
{
    TTableCellules g = Table(57, NbColonnesDecennales);
    const double debut = jd + 3870.0 * (k - 1);
    DecouperEnSept(g, jd, debut, 3870, k, false,
                   [&](TLigneCellules& l, int p, int r) {
                       l[cN1] = LettreDePoint(seq[k]);
                       l[cN2] = LettreDePoint(seq[p]);
                       l[cN3] = LettreDePoint(seq[r]);
                   },
                   seq);
    // The tens digit is the major period and the units digit the place of the sub-period within
    // it: period 2 numbers its blocks 21 to 27. NumeroSousPeriode and DecennalesSousPeriode rely
    // on this coding.
    for (int s = 0; s <= 6; ++s) g[8 * s][cNumero] = IntToStr(10 * k + 1 + s);
    g[56][cDate] = JdVersDate(debut + 3870);
    g[56][cDuree] = "Fin de la période";
    return g;
}

TTableCellules DecennalesSousPeriode(const TSequencePlanetaire& seq, double jd, int n)
{
    TTableCellules g = Table(57, NbColonnesDecennales);
    // For n = 23, q is 2 and r is 3: the start skips major period 1, then the sub-periods of ranks
    // 2 and 3, and the sub-period shown belongs to rank 4.
    const int q = n / 10, r = n % 10;
    double debut = jd + 3870.0 * (q - 1);
    for (int i = 0; i < r - 1; ++i) debut += 30.0 * AnneesPlanetaires[seq[Rang7(q + i)]];
    const int p2 = Rang7(q + r - 1);
    const double L2 = AnneesPlanetaires[seq[p2]] * 30.0;
    DecouperEnSept(g, jd, debut, L2, p2, true,
                   [&](TLigneCellules& l, int i3, int i4) {
                       l[cN1] = LettreDePoint(seq[q]);
                       l[cN2] = LettreDePoint(seq[p2]);
                       l[cN3] = LettreDePoint(seq[i3]);
                       l[cN4] = LettreDePoint(seq[i4]);
                   },
                   seq);
    g[0][cNumero] = IntToStr(n);
    g[56][cDate] = JdVersDate(debut + L2);
    g[56][cDuree] = "Fin de la sous-période";
    return g;
}

int NumeroSousPeriode(const std::string& cellule)
{
    // Exactly two characters, both from 1 to 7, are accepted, so empty cells and other texts give
    // 0, and a nonzero result can index the sequence in DecennalesSousPeriode.
    if (cellule.size() != 2 || cellule[0] < '1' || cellule[0] > '7' || cellule[1] < '1' || cellule[1] > '7')
        return 0;
    return (cellule[0] - '0') * 10 + (cellule[1] - '0');
}

int TOrdreSousPeriodes::Suivant()
{
    // The offset runs 0 to 11, then goes back to 6 each time it passes 11. From sign 1 this gives
    // 1 to 12, then 7 to 12 repeatedly.
    if (j > 11) j = 6;
    return Signe12(parent + j++);
}

int TOrdreN4::Suivant()
{
    // This jump happens once: after it the limit is 23, while the next test keeps k at 12 or less.
    // From sign 1 the order is 1 to 12, 7 to 12, then 1, 2, 3 and on without another jump.
    if (k > limite) {
        k = 6;
        limite += 12;
    }
    if (k > 12) k -= 12;
    return Signe12(parent + k++);
}

void PartsFortuneEsprit(double soleil, double lune, double ascendant, bool nocturne, double& fortune,
                        double& esprit)
{
    // The two points mirror each other about the Ascendant, and night exchanges them. With the
    // Ascendant at 100°, the Sun at 30° and the Moon at 80°, day gives Fortune 150° and Spirit
    // 50°.
    if (nocturne) {
        fortune = ascendant + soleil - lune;
        esprit = ascendant + lune - soleil;
    } else {
        fortune = ascendant + lune - soleil;
        esprit = ascendant + soleil - lune;
    }
    fortune = NormaliserAngle(fortune);
    esprit = NormaliserAngle(esprit);
}

namespace {
// The first nine positions are the displayed cells; aDebut to aLongueur hold the values needed to
// open one row in AphesisDetail. aLongueur must stay at NbColonnesAphesis - 1.
enum { aN1, aN2, aN3, aN4, aDate, aDuree, aAge, aDureeHaute, aNumero, aDebut, aSigne1, aSigne2, aLongueur };
// The sign is appended as a letter, a for 1 to l for 12, since one planet can rule two signs and
// its letter alone would not tell them apart.
std::string Cellule(int signe) { return LettreDePoint(MaitreSigne[signe]) + char(96 + signe); }
}  // namespace

TTableCellules AphesisPeriodes(int S, int N, double Y, bool capricorne30, double jd)
{
    TTableCellules g = Table(1, NbColonnesAphesis);
    auto ajouter = [&] { g.emplace_back(NbColonnesAphesis); };
    g[0][aDate] = JdVersDate(jd);
    double E = jd;
    for (int k = 0; k < N; ++k) {
        const int s1 = Signe12(S + k);
        const double L1 = AnneesSigne(s1, capricorne30) * Y;
        double t = E;
        // E is the end of the major period and t walks through it. With years of 360 days, sign 4
        // lasts 25 × 360 = 9000 days, longer than a full round of twelve sub-periods (211 × 30 =
        // 6330), so the order jumps; sign 1, with 5400 days, ends before that.
        E += L1;
        TOrdreSousPeriodes ordre(s1);
        for (int j = 0;; ++j) {
            const int s2 = ordre.Suivant();
            const double L2 = AnneesSigne(s2, capricorne30) * 30.0;
            const double debut = t;
            t += L2;
            TLigneCellules& l = g[g.size() - 1];
            l[aN1] = Cellule(s1);
            l[aN2] = Cellule(s2);
            // The start is kept as a number with four decimals, under nine seconds of precision,
            // because the displayed date has lost the time of day.
            l[aDebut] = FormatFloat("0.0000", debut);
            l[aSigne1] = IntToStr(s1);
            l[aSigne2] = IntToStr(s2);
            if (t < E) {
                l[aDuree] = FormatFloat("0 j", L2);
                // Whole years of 360 days, whatever the year length chosen.
                if (j == 0) l[aDureeHaute] = FormatFloat("0 ans", L1 / 360);
                l[aLongueur] = FormatFloat("0", L2);
                // Adding a row may move the whole table in memory, so `l` must not be used after
                // this call; the new row is reached through g.back().
                ajouter();
                g.back()[aDate] = JdVersDate(t);
                g.back()[aAge] = Age(t, jd);
            } else {
                // The sub-period reaching the end of its major period is cut there; the period
                // stops with it, even when it fills the period exactly.
                const double reste = E - debut;
                l[aDuree] = FormatFloat("0 j", reste) + " *";
                l[aLongueur] = FormatFloat("0", reste);
                break;
            }
        }
        // The first added row stays empty as a separator. The second takes the end date and
        // becomes the first row of the next major period, or the closing row after the last one.
        ajouter();
        ajouter();
        g.back()[aDate] = JdVersDate(E);
        g.back()[aAge] = Age(E, jd);
    }
    return g;
}

TTableCellules AphesisDetail(double T0, int s1, int s2, int L, bool capricorne30, double jd, int& R)
{
    TTableCellules g = Table(1, NbColonnesAphesis);
    auto ajouter = [&] { g.emplace_back(NbColonnesAphesis); };
    const double fin = T0 + L;
    // R is the number of the row being filled, counted from 1, so that row is g[R - 1] and g[R] is
    // the one after it.
    R = 1;
    double t = T0;
    TOrdreSousPeriodes ordre3(s2);
    do {
        const int s3 = ordre3.Suivant();
        // A twelfth of the N2 scale, or 2.5 days for each sign year. The N4 level below divides by
        // 12 again, which makes 5 hours a year: a sign of 20 years gives 50 days, then 100 hours.
        const double L3 = AnneesSigne(s3, capricorne30) * 30.0 / 12;
        g[R - 1][aDate] = DateHeure(t);
        g[R - 1][aDureeHaute] = FormatFloat("0.0 j", L3);
        double u = t;
        t += L3;
        TOrdreN4 ordre4(s3);
        for (bool premier = true;; premier = false) {
            const int s4 = ordre4.Suivant();
            const double L4 = AnneesSigne(s4, capricorne30) * 30.0 / 144;
            const double debut4 = u;
            u += L4;
            TLigneCellules& l = g[R - 1];
            l[aN1] = Cellule(s1);
            l[aN2] = Cellule(s2);
            l[aN3] = Cellule(s3);
            l[aN4] = Cellule(s4);
            l[aNumero] = IntToStr(R);
            if (premier) l[aAge] = Age(u, jd);
            if (u < t && u < fin) {
                l[aDuree] = FormaterJoursHeures(L4);
                ajouter();
                g[R][aDate] = DateHeure(u);
                ++R;
            } else {
                // The period in progress when its N3 period or the N2 period ends, cut at the
                // earlier of the two ends.
                g[R - 1][aDuree] = FormaterJoursHeures(std::min(t, fin) - debut4) + "*";
                break;
            }
        }
        ajouter();
        ajouter();
        // The separator row is numbered too, so numbering stays continuous. After the step of 2, R
        // is both the number of the last row and the row count, and on another turn g[R - 1] is
        // the first row of the next N3 period.
        g[R][aNumero] = IntToStr(R + 1);
        if (t >= fin) {
            g[R + 1][aDate] = DateHeure(fin);
            g[R + 1][aDuree] = "Fin";
            g[R + 1][aNumero] = IntToStr(R + 2);
        }
        R += 2;
    } while (t < fin);
    return g;
}

TRegentsAge RegentsAge(int a, int n)
{
    TRegentsAge r;
    // Septenaries start again after 7 × 7 = 49 years, so age 50 has the rulers of age 1 while
    // keeping its own row 7. An age above 97 would give a Periode of 7, beyond the last riser.
    const int b = n == 7 && a >= 49 ? a - 49 : a;
    r.Ligne = a / n;
    if (b < n) {
        r.Colonne = b + 1;
    } else {
        // Each later row is shifted one column further left, so that a column keeps one year
        // ruler. For age 25 with n = 10, 5 + 11 - 2 = 14 wraps to column 4; Annee is 2 - 5,
        // wrapped to 7, the same riser as RegentColonne(4, 10).
        r.Colonne = b % n + n + 1 - b / n;
        if (r.Colonne > n) r.Colonne -= n;
    }
    r.Periode = b / n;
    r.Annee = ((b / n - b % n) % n + n) % n;
    return r;
}

int RegentColonne(int colonne, int n) { return ((1 - colonne) % n + n) % n; }

double CleLeverEcliptique(double longitude, double ascendant) { return NormaliserAngle(longitude - ascendant); }

double CleLeverAscOblique(double ascDroite, double declinaison, double latitude, double tempsSideral)
{
    // The Ascendant's oblique ascension is the sidereal time plus 90°. Subtracting it makes the
    // key the turn of the sky left before the body rises: at sidereal time 0, a body of right
    // ascension 100° on the equator gets 10°.
    const double A0 = NormaliserAngle(tempsSideral * DegVersRad + M_PI / 2);
    const double AD = ArcSinus(Tangente(latitude) * Tangente(declinaison));
    return NormaliserAngle(NormaliserAngle(ascDroite - AD) - A0);
}

bool PremierLever(int corps, double jd, double longitudeDeg, double latitudeDeg, double& lever)
{
    double lieu[3] = {longitudeDeg, latitudeDeg, 0};
    double temps[10] = {};
    // A negative status means no rising could be obtained and leaves `lever` untouched. A zero
    // instant also counts as no rising, but by then `lever` has been overwritten, so callers must
    // go by the result.
    if (CalculerLeverCoucher(corps, SE_CALC_RISE, lieu, jd, temps) < 0) return false;
    if (temps[0] < jd && CalculerLeverCoucher(corps, SE_CALC_RISE, lieu, jd - 1, temps) < 0) return false;
    lever = temps[0];
    return lever > 0;
}

double AjusterHeureArriveeSoleil(double longitude, double jd)
{
    const TEtatThemeGarde garde;
    return InstantConfirme(ArriveeSoleil(longitude, jd), "du retour solaire");
}

void TrierLevers(std::vector<TLever>& levers)
{
    std::stable_sort(levers.begin(), levers.end(), [](const TLever& a, const TLever& b) {
        // The key is compared only between bodies with the same Leve flag, so the key of one that
        // does not rise cannot bring it forward. Equal keys keep their input order.
        if (a.Leve != b.Leve) return a.Leve;
        return a.Cle < b.Cle;
    });
}

namespace {
std::string LettreLever(const TLever& l) { return LettreDePoint(l.Indice + 1); }
// The remainder of a negative number is negative in C++, so n is added before the second
// remainder: Riser(-1, 7) is 6, the last to rise.
int Riser(int i, int n) { return (i % n + n) % n; }
}  // namespace

TTableCellules TableAges(const std::vector<TLever>& levers, std::vector<std::string>& titres)
{
    const int n = static_cast<int>(levers.size());
    const int nbLignes = n == 7 ? 14 : 10, derniereAge = n == 7 ? 97 : 99;
    TTableCellules g = Table(nbLignes, 11);
    titres.assign(11, "");
    // Captions start at column 1, since column 0 holds the period rulers. With seven levers,
    // captions 8 to 10 stay empty.
    for (int c = 1; c <= n; ++c) titres[c] = LettreLever(levers[RegentColonne(c, n)]);
    for (int r = 0; r < nbLignes; ++r) g[r][0] = LettreLever(levers[r % n]);
    for (int a = 0; a <= derniereAge; ++a) {
        const TRegentsAge ra = RegentsAge(a, n);
        g[ra.Ligne][ra.Colonne] = IntToStr(a);
    }
    return g;
}

TTableCellules TableAnnee(const std::vector<TLever>& levers, int age, double soleil, double retour, double fuseau,
                          std::string& titre)
{
    const TEtatThemeGarde garde;
    const int n = static_cast<int>(levers.size());
    const TRegentsAge ra = RegentsAge(age, n);
    const int k = ra.Annee;
    const std::string periode = LettreLever(levers[ra.Periode]), annee = LettreLever(levers[k]);
    titre = periode + annee;
    TTableCellules g = Table(2 * n, 12);
    auto date = [&](double jd) { return JdVersJourMois(jd + fuseau / 24, 1); };
    auto arrivee = [&](double degres, double estimation) {
        return AjusterHeureArriveeSoleil(NormaliserAngle(soleil + degres * DegVersRad), estimation);
    };
    for (int p = 0; p < n; ++p) {
        // Even rows hold the rulers and dates of a sub-period, odd rows the letters of its
        // divisions. Sub-periods advance through the risers from k, whereas the divisions go
        // backwards from the sub-period's own ruler.
        g[2 * p][1] = periode + annee + LettreLever(levers[Riser(k + p, n)]);
        for (int s = 0; s < n; ++s) {
            const TLever& l = levers[Riser(k + p - s, n)];
            g[2 * p + 1][2 + s] = LettreLever(l) + char(96 + l.Signe);
        }
    }
    g[0][2] = date(retour);
    if (n == 10) {
        for (int p = 0; p < 10; ++p) {
            g[2 * p][0] = FormaterLongitudeGlyphe(NormaliserAngle(soleil + 36 * p * DegVersRad));
            if (p > 0) g[2 * p][2] = date(arrivee(36 * p, retour + 36 * p));
            // Ten equal arcs of 36°, each cut into ten of 3.6°. The estimate counts one day per
            // degree, a little fast for the Sun, and the search then corrects it.
            for (int i = 1; i <= 9; ++i) g[2 * p][2 + i] = date(arrivee(36 * p + 3.6 * i, retour + 36 * p + 3.6 * i));
        }
        return g;
    }
    // Septenaries: arcs of the Sun in proportion to the planetary years.
    auto arc = [&](int riser) { return AnneesPlanetaires[levers[Riser(riser, 7)].Indice + 1] * 360.0 / 129; };
    auto sousArcs = [&](int p, int s) {  // the sub-sub arcs 0..s of sub-period p
        double a = 0;
        // Walks backwards from k + p like the letters on the odd rows; both must keep the same
        // direction or dates would stand over the wrong rulers.
        for (int i = 0; i <= s; ++i) a += AnneesPlanetaires[levers[Riser(k + p - i, 7)].Indice + 1] * arc(k + p) / 129;
        return a;
    };
    g[0][0] = FormaterLongitudeGlyphe(soleil);
    // Six boundaries are enough for seven divisions: the first starts with the sub-period in
    // column 2, and the last ends where the next sub-period begins.
    for (int s = 0; s <= 5; ++s) {
        const double a = sousArcs(0, s);
        g[0][3 + s] = date(arrivee(a, retour + a));
    }
    double A = 0;
    for (int p = 0; p <= 5; ++p) {
        A += arc(k + p);
        const double J = arrivee(A, retour + A);
        g[2 * p + 2][2] = date(J);
        g[2 * p + 2][0] = FormaterLongitudeGlyphe(NormaliserAngle(soleil + A * DegVersRad));
        for (int s = 0; s <= 5; ++s) {
            const double a = sousArcs(p + 1, s);
            // The estimate starts from J, the date already found for this sub-period, so the gap
            // between days and degrees builds up only over its own arc and not since the solar
            // return.
            g[2 * p + 2][3 + s] = date(arrivee(A + a, J + a));
        }
    }
    return g;
}
