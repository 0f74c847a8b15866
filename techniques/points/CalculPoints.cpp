/*
 * Computes the figures and texts behind the point techniques: Arabic parts, midpoint table,
 * midpoint trees, sensitive degrees and distances. Longitudes are radians in arrays indexed from
 * 1, and become degrees or text at the output. DonneesPartsDuTheme takes the parts' input from the
 * current chart; the calculations then work on what they are passed, with no state kept between
 * calls. Results are often cut to single precision, and several lists are sorted on formatted text
 * keys, so the width of a key's format is part of the sort.
 */
#include "techniques/points/CalculPoints.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"

namespace {

// A glyph of the symbol font, given by its Windows-1252 code, as UTF-8.
std::string GlyphePoints(unsigned char code) { return Cp1252VersUtf8(std::string(1, static_cast<char>(code))); }

// The sign of x (1 to 12) and the longitude of its domicile ruler.
double MaitreDomicile(const double* l, double x)
{
    // Indexed by sign, giving the index of the ruler in l. For x = 100°, 100 / 30 truncates to 3,
    // the sign is 4, and maitres[4] = 2 returns l[2], the Moon.
    static const int maitres[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
    int signe = static_cast<int>(Trunc(x * RadVersDeg / 30)) + 1;
    // A longitude of exactly 360° would give sign 13, past the end of the table; the clamps keep
    // the index within 1 to 12.
    if (signe > 12) signe = 12;
    if (signe < 1) signe = 1;
    return l[maitres[signe]];
}

}  // namespace

// Copies all that CalculerParts needs, so that the calculation itself depends on its argument
// alone.
TDonneesParts DonneesPartsDuTheme()
{
    TDonneesParts d;
    for (int p = 1; p <= 12; ++p) d.Longitudes[p] = Positions[p][1];
    d.Syzygie = Positions[2][7];
    for (int i = 1; i <= 12; ++i) d.Cuspides[i] = Cuspides[i];
    d.ModePartFortune = ModePartFortune;
    d.Nocturne = ThemeNocturneCourant();
    return d;
}

// Each part is a starting point plus one longitude minus another, and the order of the lines
// matters: parts 1 and 2 come first because many later ones read them, already normalised and
// rounded to single precision. Parts 20, 42, 56 and 58 start from a point other than the
// Ascendant.
TResultatParts CalculerParts(const TDonneesParts& d)
{
    TResultatParts r;
    const double* l = d.Longitudes;
    // The Ascendant is rounded to single precision before any formula uses it; reading l[11]
    // directly could shift the last digits of the results.
    const float asc = static_cast<float>(l[11]);
    const double A = asc, Sol = l[1], Lun = l[2], Mer = l[3], Ven = l[4], Mar = l[5], Jup = l[6], Sat = l[7];
    const double MC = l[12], syz = d.Syzygie;
    const float* c = d.Cuspides;
    const bool nocturne = d.Nocturne;
    r.ThemeDiurne = !nocturne;
    // The sign turns only for a nocturnal chart in mode 'o' or 'p'. In other modes a nocturnal
    // chart keeps the diurnal formulas, although ThemeDiurne is false.
    r.Inversion = nocturne && (d.ModePartFortune == 'o' || d.ModePartFortune == 'p') ? -1 : 1;
    const double k = r.Inversion;
    auto& P = r.Longitudes;
    // With A = 100°, Sun 50° and Moon 80°, part 1 is 100 + 50 - 80 = 70°, or 100 - 50 + 80 = 130°
    // when inverted. Formulas written with fixe ignore the inversion.
    auto rev = [k](double a, double b, double c2) { return a + k * b - k * c2; };
    auto fixe = [](double a, double b, double c2) { return a + b - c2; };
    auto ranger = [&P](int n, double x) { P[n] = static_cast<float>(NormaliserAngle(x)); };
    ranger(1, rev(A, Sol, Lun));
    ranger(2, rev(A, Lun, Sol));
    ranger(3, rev(A, P[2], Mar));
    ranger(4, rev(A, Jup, P[1]));
    ranger(5, rev(A, P[2], Sat));
    ranger(6, rev(A, Sat, Jup));
    ranger(7, fixe(A, Lun, syz));
    ranger(8, rev(A, P[1], P[2]));
    ranger(9, rev(A, Ven, P[1]));
    ranger(10, fixe(A, Mer, P[1]));
    ranger(11, rev(A, P[2], Mer));
    ranger(12, rev(A, Mar, P[2]));
    ranger(13, rev(A, Jup, P[2]));
    ranger(14, rev(A, Mer, P[1]));
    ranger(15, fixe(A, MaitreDomicile(l, syz), Sat));
    ranger(16, rev(A, Mer, Lun));
    ranger(17, rev(A, Lun, Mer));
    ranger(18, fixe(A, Mer, Lun));
    ranger(19, rev(A, Mar, Sat));
    ranger(20, rev(Ven, Lun, Sol));
    ranger(21, fixe(A, Lun, Mer));
    ranger(22, fixe(A, Ven, Sol));
    ranger(23, rev(A, Ven, Sat));
    ranger(24, rev(A, Lun, Mar));
    ranger(25, rev(A, Sat, Ven));
    ranger(26, rev(A, Lun, Ven));
    ranger(27, rev(A, Sat, Sol));
    ranger(28, fixe(A, MaitreDomicile(l, c[8]), Sat));
    ranger(29, rev(A, Jup, Sol));
    ranger(30, rev(A, Jup, Sol));
    ranger(31, rev(A, Lun, Sat));
    ranger(32, rev(A, Mer, Ven));
    ranger(33, rev(A, Mar, Mer));
    ranger(34, fixe(A, Mar, Mer));
    ranger(35, rev(A, Jup, Mer));
    ranger(36, rev(A, Mer, Sat));
    ranger(37, fixe(A, Mer, Sat));
    ranger(38, rev(A, Ven, Jup));
    ranger(39, fixe(A, Mer, Lun));
    ranger(40, rev(A, Jup, Mar));
    ranger(41, rev(A, Sat, Mar));
    ranger(42, rev(Mer, Sat, Jup));
    ranger(43, fixe(A, c[9], MaitreDomicile(l, c[9])));
    ranger(44, fixe(A, MaitreDomicile(l, syz), Sat));
    ranger(45, fixe(A, c[2], MaitreDomicile(l, c[2])));
    ranger(46, rev(A, Lun, MaitreDomicile(l, A)));
    ranger(47, fixe(A, P[2], Sat));
    ranger(48, rev(A, Sol, Jup));
    ranger(49, rev(A, Sol, Mar));
    ranger(50, rev(A, Mer, Jup));
    ranger(51, rev(A, Mer, Mar));
    ranger(52, fixe(A, MC, Sol));
    ranger(53, fixe(A, Sat, Jup));
    // The two forms use different luminaries, so rev cannot express them: the Sun with 0.331613
    // rad, about 19°, or the Moon with 33°. The choice follows k, not the sect alone.
    ranger(54, k > 0 ? A + 0.331613 - Sol : A + 33 * DegVersRad - Lun);
    ranger(55, rev(A, Mer, P[2]));
    ranger(56, fixe(c[12], Lun, Mer));
    ranger(57, fixe(A, Ven, c[7]));
    ranger(58, fixe(Sat, c[8], Lun));
    ranger(59, fixe(A, c[12], MaitreDomicile(l, c[12])));
    ranger(60, fixe(A, Mar, Sat));
    ranger(61, rev(A, Lun, Sat));
    ranger(62, rev(A, Ven, Lun));
    return r;
}

std::string LigneSecteLunaison(bool themeDiurne, double soleil, double lune, double syzygie)
{
    // The angle by which the Moon trails the Sun. Up to 180° the Moon is waning, so the last
    // lunation was full: Sun 10°, Moon 300° gives 70°. Sun 100°, Moon 130° gives 330°, a waxing
    // Moon after a new one.
    const double e = NormaliserAngle(2 * Pi + soleil - lune);
    const std::string lunaison = e <= Pi ? "Pleine Lune précédente à " : "Nouvelle Lune précédente à";
    return std::string(themeDiurne ? "Thème diurne, " : "Thème nocturne, ") + lunaison + " " +
           FormaterLongitudeAbrege(syzygie);
}

std::array<std::string, NbParts + 1> NomsDesParts(const std::vector<std::string>& lignes)
{
    std::array<std::string, NbParts + 1> noms;
    // Missing lines leave their parts with an empty name, and lines beyond NbParts are ignored.
    for (int i = 1; i <= NbParts && i <= static_cast<int>(lignes.size()); ++i) {
        // The cut at 255 is made in the one-byte encoding, where it cannot split an accented
        // letter as it could in UTF-8.
        const std::string octets = Utf8VersCp1252(lignes[i - 1]);
        noms[i] = Cp1252VersUtf8(octets.substr(0, 255));
    }
    return noms;
}

// Orders by Windows-1252 byte value: capitals come before small letters, and accented letters
// after the whole unaccented alphabet. The casts matter, since a signed char would put the
// accented ones first. Equal names give false.
bool NomAvant(const std::string& a, const std::string& b)
{
    const std::string x = Utf8VersCp1252(a), y = Utf8VersCp1252(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
}

// Sorts positions 1 to n through the callbacks, without seeing the data. The gap halves each round
// (62 gives 31, 15, 7, 3, 1), and passes repeat at one gap until nothing moves. plusGrand must be
// strict: if it held for equal entries, a pair at the limit would be exchanged forever. Equal
// entries may change their relative order.
void TrierShell(int n, const std::function<bool(int, int)>& plusGrand, const std::function<void(int, int)>& echanger)
{
    for (int g = n / 2; g > 0; g /= 2) {
        int limite = n - g;
        int dernier;
        do {
            dernier = 0;
            for (int d = 1; d <= limite; ++d)
                if (plusGrand(d, d + g)) {
                    echanger(d, d + g);
                    dernier = d;
                }
            // Beyond the last exchange the pairs are already in order, so the next pass stops
            // there.
            limite = dernier;
        } while (dernier > 0);
    }
}

// --- Midpoint table ----------------------------------------------------------------------------

TTableMiPoints EntreesMiPoints(const double* l, int harmonique)
{
    // Entries 1 to 78 are the midpoints of the 13 points taken two by two (13 * 12 / 2), and 79 to
    // 91 the points themselves. The code is 1000 * j + k: 3007 for the pair 3 and 7, 3003 for
    // point 3 alone, which therefore sorts just ahead of its pairs.
    TTableMiPoints t{};
    int p = 1;
    for (int j = 1; j <= 12; ++j)
        for (int k = j + 1; k <= 13; ++k, ++p) t[p] = {static_cast<float>(MiPointAngulaire(l[k], l[j])), 1000 * j + k};
    for (int j = 1; j <= 13; ++j) t[78 + j] = {static_cast<float>(l[j]), 1001 * j};
    // Folds the circle onto the harmonic's dial: in harmonic 4, 100° becomes 10°.
    if (harmonique > 1)
        for (int i = 1; i <= NbEntreesMiPoints; ++i)
            t[i].Position = static_cast<float>(ModuloReel(t[i].Position, DeuxPi / harmonique));
    return t;
}

namespace {
void TrierMiPoints(TTableMiPoints& t, bool parCode)
{
    TrierShell(
        NbEntreesMiPoints,
        [&](int a, int b) { return parCode ? t[a].Code > t[b].Code : t[a].Position > t[b].Position; },
        [&](int a, int b) { std::swap(t[a], t[b]); });
}
}  // namespace

void TrierMiPointsParPosition(TTableMiPoints& t) { TrierMiPoints(t, false); }
void TrierMiPointsParPlanete(TTableMiPoints& t) { TrierMiPoints(t, true); }

namespace {
std::string LibelleMiPoint(int32_t code)
{
    // Undoes the code: 3007 gives "C/G", and 3003, with both halves equal, a lone "C" set in by
    // two blanks.
    const int j = code / 1000, k = code % 1000;
    const char a = static_cast<char>(64 + j), b = static_cast<char>(64 + k);
    if (j == k) return std::string("  ") + a;
    return std::string(1, a) + "/" + b;
}

std::string ValeurMiPoint(float position, int harmonique)
{
    // Once folded, a position no longer tells its sign, so beyond harmonic 1 it is written as
    // plain degrees and minutes.
    if (harmonique == 1) return FormaterLongitudeGlyphe(position);
    return FormaterDegresMinutes(position * RadVersDeg);
}
}  // namespace

TCellulesMiPoints CellulesMiPoints(const TTableMiPoints& t, int harmonique)
{
    TCellulesMiPoints c;
    for (int i = 1; i <= NbEntreesMiPoints; ++i) {
        // Four label and value pairs of 23 rows: entry 24 opens columns 2 and 3, and entry 91
        // falls in row 21 of columns 6 and 7, so their row 22 is not written.
        const int paire = (i - 1) / 23, ligne = (i - 1) % 23;
        c[2 * paire][ligne] = LibelleMiPoint(t[i].Code);
        c[2 * paire + 1][ligne] = ValeurMiPoint(t[i].Position, harmonique);
    }
    return c;
}

std::string TitreMiPoints(const std::string& titre, int harmonique)
{
    // One blank at each joint: the angle's text is padded to three digits of degrees.
    return titre + " : Mi-Points à " + Trim(FormaterAngleDMS(DeuxPi / harmonique)) + " H" + std::to_string(harmonique);
}

// --- Midpoint trees ----------------------------------------------------------------------------

char LettreTete(int q) { return q == 14 ? '\\' : static_cast<char>(64 + q); }

// Steps of 5 minutes of arc: item 0 is 5', item 11 is 1°, item 23 is 2°. The added 0.000005 rad,
// about one second of arc, keeps a contact lying on the limit from being lost to rounding.
double OrbeArbreItem(int item) { return (item + 1) * 5.0 / 60 * DegVersRad + 0.000005; }

// In terms of OrbeArbreItem, these items are 2° up to harmonic 5, 45' up to 8 and 30' beyond.
int ItemOrbePourHarmonique(int harmonique)
{
    if (harmonique <= 5) return 23;
    return harmonique <= 8 ? 8 : 5;
}

namespace {

// The signed gap by the shorter way round the dial. On a 90° dial, 89° against 1° gives 88°,
// corrected to -2°. One correction is enough because the callers reduce both values to the dial
// first.
double EcartCadran(double v, double hv, double span)
{
    double d = v - hv;
    if (d > span / 2) d -= span;
    if (d < -span / 2) d += span;
    return d;
}

TContactArbre LigneContact(char premiere, char seconde, double d, int m, int n)
{
    TContactArbre c;
    c.Premiere = std::string(1, premiere);
    c.Seconde = seconde ? std::string(1, seconde) : std::string();
    c.Distance = FormaterAngleSigneDM(1, d);
    // The key is compared as text. Adding 10 keeps negative gaps positive and the zeros give a
    // constant width: -1.5° becomes 008.5000, ahead of the head's 010.0000. Gaps below -10° would
    // break this order.
    c.Cle = FormatFloat("000.0000", d * RadVersDeg + 10);
    c.Ecart = d;
    c.M = m;
    c.N = n;
    return c;
}

// The direct scan of one dial position: the single points, then the midpoints.
void BalayerArbre(const double* l, int q, double hv, double span, double orbe, std::vector<TContactArbre>& liste)
{
    for (int k = 1; k <= NbTetesArbre; ++k) {
        if (k == q) continue;
        const double d = EcartCadran(ModuloReel(l[k], span), hv, span);
        if (std::fabs(d) <= orbe) liste.push_back(LigneContact(LettreTete(k), 0, d, k, 0));
    }
    for (int m = 1; m <= 12; ++m)
        for (int n = m + 1; n <= 13; ++n) {
            // A midpoint that includes the head itself is left out, as the head was from the
            // single points.
            if (m == q || n == q) continue;
            const float mp = static_cast<float>(MiPointAngulaire(l[m], l[n]));
            const double d = EcartCadran(ModuloReel(mp, span), hv, span);
            if (std::fabs(d) <= orbe) liste.push_back(LigneContact(LettreTete(m), LettreTete(n), d, m, n));
        }
}

}  // namespace

// Lists what touches point q on a dial of width span, ordered by signed gap. The head's own row,
// marked '*', has a gap of zero and so sorts between the negative and positive contacts.
std::vector<TContactArbre> ContactsArbre(const double* l, int q, double span, double orbe, bool indirects)
{
    std::vector<TContactArbre> liste;
    TContactArbre tete = LigneContact('*', 0, 0, q, 0);
    tete.Distance.clear();
    liste.push_back(tete);
    double hv = ModuloReel(l[q], span);
    BalayerArbre(l, q, hv, span, orbe, liste);
    if (indirects) {
        // The second scan is centred half a dial away, staying within it: on 90°, 60° becomes 15°
        // and 10° becomes 55°. Gaps are then measured from that opposite position.
        hv = hv < span / 2 ? hv + span / 2 : hv - span / 2;
        BalayerArbre(l, q, hv, span, orbe, liste);
    }
    // On equal keys the stable sort keeps insertion order: the head first, then direct contacts,
    // then indirect ones.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const TContactArbre& a, const TContactArbre& b) { return a.Cle < b.Cle; });
    return liste;
}

std::string MiPointLePlusProche(const double* l, double span, double orbe, bool indirects)
{
    // Only gaps strictly under 2° count, however wide the orb passed in. On a tie the first one
    // found stays, and with no candidate the text is empty.
    double meilleur = 2 * DegVersRad;
    std::string texte;
    for (int q = 1; q <= NbTetesArbre; ++q)
        for (const TContactArbre& c : ContactsArbre(l, q, span, orbe, indirects))
            if (c.N > 0 && std::fabs(c.Ecart) < meilleur) {
                meilleur = std::fabs(c.Ecart);
                texte = (q == 14 ? std::string("a") : std::string(1, LettreTete(q))) + "=" + c.Premiere + "/" + c.Seconde;
            }
    return texte;
}

// --- Sensitive degrees -------------------------------------------------------------------------

std::vector<TDegreSensible> DegresSensibles(const double* l)
{
    std::vector<TDegreSensible> v;
    // 12 points times 26 degrees: 14 aspects added, 12 subtracted.
    v.reserve(312);
    auto ajouter = [&](int n, int k, double lambda) {
        lambda = NormaliserAngle(lambda);
        TDegreSensible e;
        e.Longitude = lambda;
        e.Libelle = FormaterLongitudeGlyphe(lambda) + " " + GlyphePoints(static_cast<unsigned char>(186 + k)) + " " +
                    std::string(1, static_cast<char>(64 + n));
        // A longitude in radians is below 10, so one digit before the point is enough for the text
        // to sort like the number.
        e.Cle = FormatFloat("0.00000", lambda);
        v.push_back(std::move(e));
    };
    for (int n = 1; n <= 12; ++n)
        for (int k = 0; k <= 13; ++k) {
            ajouter(n, k, l[n] + AnglesAspectsExacts[k + 1]);
            // Conjunction and opposition reach the same degree from either side, so they are
            // entered once.
            if (k != 0 && k != 8) ajouter(n, k, l[n] - AnglesAspectsExacts[k + 1]);
        }
    return v;
}

std::vector<TDegreSensible> DegresSensiblesTries(const double* l)
{
    std::vector<TDegreSensible> v = DegresSensibles(l);
    std::stable_sort(v.begin(), v.end(), [](const TDegreSensible& a, const TDegreSensible& b) { return a.Cle < b.Cle; });
    return v;
}

// --- Distances and separations -----------------------------------------------------------------

TDistance DistanceLongitude(double l1, double l2)
{
    // Reduces the difference to the shorter arc: 350° and 5° give 345°, then 15°. Exact is then
    // set when that arc is within 1°, limit included, of one of the listed aspects.
    double D = NormaliserAngle(l1 - l2);
    if (D > Pi) D = DeuxPi - D;
    TDistance r;
    for (int a : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 22})
        if (std::fabs(D - AnglesAspects[a]) <= DegVersRad) r.Exact = true;
    r.Texte = FormaterDegresMinutes(D * RadVersDeg);
    return r;
}

// Spherical law of cosines, taking radians and returning degrees. With both declinations zero it
// comes down to the difference in ad: 10° and 50° give 40°.
double SeparationAngulaire(double ad1, double dec1, double ad2, double dec2)
{
    return ArcCosinus(std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ad1 - ad2)) *
           RadVersDeg;
}

// Converts a point lying on the ecliptic itself, with no latitude term; all angles are radians.
void CoordonneesEcliptiques(double longitude, double obliquite, double& ad, double& dec)
{
    dec = std::asin(std::sin(obliquite) * std::sin(longitude));
    ad = std::atan(std::cos(obliquite) * std::tan(longitude));
    // The arctangent covers only -90° to 90°, while ad lies in the same half of the circle as the
    // longitude. At longitude 180° it gives 0, and the added half turn restores 180°.
    if (std::cos(longitude) < 0) ad += Pi;
    ad = NormaliserAngle(ad);
}
