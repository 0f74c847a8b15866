/*
 * Computes what a harmonic dial of fifteen points shows and the rows listed beside it.
 * RemplirAnneauCosmo loads one ring of the caller's TCadranCosmo, scales it by the harmonic and
 * has its glyphs spread; GlyphesEnOrdre and PointSousClic read the spread slots, so the ring must
 * be filled first. The midpoint searches work from plain longitudes and return rows, whose point
 * numbers ClesMiPointCosmo turns into the keys TexteMiPointCosmo looks up. The two returns start
 * from an estimated day and hand it to a refining routine, each holding a guard object meanwhile.
 */
#include "techniques/points/CosmoCalcul.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/FonctionFormats.h"
#include "core/TextesInterpretation.h"
#include "techniques/transits/CalculsTransits.h"


namespace {

// The largest glyph angle a ring keeps: a full turn in single precision.
constexpr float TourSimple = static_cast<float>(DeuxPi);
// An arc this close below a full turn belongs to a moment just before birth.
constexpr double ArcMaximumCosmo = 359 * DegVersRad;
// Two midpoint axes that coincide within half a degree make an isotrapeze.
constexpr double OrbeIsoTrapeze = 0.5 * DegVersRad;

// The formats passed here pad with zeros to a fixed width, so that comparing keys as text orders
// them as numbers: "09.5000" comes before "10.2000".
std::string CleDecimale(const char* format, double x)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, format, x);
    return tampon;
}

std::string LettreCosmo(int point, const TLettresCosmo& lettres = LettresCosmoBase)
{
    return std::string(1, lettres[point]);
}

}  // namespace

// Works on local copies of the ring's slots and writes them back at the end. Each point number
// moves with its angle, so OrdreEtale must already hold the point of every slot on entry.
void TrierPositions(TCadranCosmo& cadran, int anneau, float separation)
{
    float a[NbPointsCosmo + 1];
    uint8_t o[NbPointsCosmo + 1];
    for (int i = 1; i <= NbPointsCosmo; ++i) {
        a[i] = cadran.PositionsEtalees[i][anneau];
        o[i] = cadran.OrdreEtale[i][anneau];
    }
    // The gaps are 15 halved with the remainder dropped: 7, 3, 1. The last gap must be 1, or
    // neighbouring slots could stay out of order.
    for (int ecart : {7, 3, 1}) {
        int limite = NbPointsCosmo - ecart;
        for (;;) {
            int dernier = 0;
            for (int c = 1; c <= limite; ++c)
                if (a[c] > a[c + ecart]) {
                    std::swap(a[c], a[c + ecart]);
                    std::swap(o[c], o[c + ecart]);
                    dernier = c;
                }
            if (dernier == 0) break;
            // Beyond the last exchange this pass found every pair in order, so the next pass can
            // stop there. Equal angles are not exchanged, which lets the loop end.
            limite = dernier;
        }
    }
    for (int haut = NbPointsCosmo; haut >= 2; --haut)
        for (int bas = 1; bas < haut; ++bas) {
            const double d = NormaliserAngle(static_cast<double>(a[haut]) - a[bas]);
            // The room needed grows with the number of slots between the two: slots 2 and 5 at a
            // separation of 2° must stand 6° apart.
            const double besoin = (haut - bas) * static_cast<double>(separation);
            if (besoin > d) {
                a[bas] = static_cast<float>((static_cast<double>(a[bas]) + a[haut] - besoin) / 2);
                a[haut] = static_cast<float>((static_cast<double>(a[bas]) + a[haut] + besoin) / 2);
            }
            // Angles are held at the ends of the turn instead of wrapping, since a wrapped glyph
            // would no longer match its slot's rank. Glyphs on either side of 0° are therefore not
            // separated by one call alone.
            if (a[bas] < 0) a[bas] = 0;
            if (a[haut] > TourSimple) a[haut] = TourSimple;
        }
    for (int i = 1; i <= NbPointsCosmo; ++i) {
        cadran.PositionsEtalees[i][anneau] = a[i];
        cadran.OrdreEtale[i][anneau] = o[i];
    }
}

// Each slot starts with the point of its own number, and the second sort continues from the order
// the first one left. With the 45° turn, glyphs at 350° and 10° become 35° and 55°, an ordinary
// pair for the spreading loop.
void EtalerPositions(TCadranCosmo& cadran, int anneau, float separation)
{
    for (int i = 1; i <= NbPointsCosmo; ++i) {
        cadran.PositionsEtalees[i][anneau] = cadran.PositionsHarmoniques[i][anneau];
        cadran.OrdreEtale[i][anneau] = static_cast<uint8_t>(i);
    }
    TrierPositions(cadran, anneau, separation);
    for (int i = 1; i <= NbPointsCosmo; ++i)
        cadran.PositionsEtalees[i][anneau] =
            static_cast<float>(NormaliserAngle(cadran.PositionsEtalees[i][anneau] + Pi / 4));
    TrierPositions(cadran, anneau, separation);
    // Only the angles are turned back, not the slots: a glyph sorted at 5° returns to 320° and
    // still holds a low slot. Slot order is thus not dial order, which is why GlyphesEnOrdre sorts
    // again.
    for (int i = 1; i <= NbPointsCosmo; ++i)
        cadran.PositionsEtalees[i][anneau] =
            static_cast<float>(NormaliserAngle(cadran.PositionsEtalees[i][anneau] - Pi / 4));
}

// A progressed Sun half a degree behind the natal one normalises to 359.5° and gives 0; an arc of
// exactly 359° is kept.
double ArcSolaireCosmo(double soleilProgresse, double soleilNatal)
{
    const double arc = NormaliserAngle(soleilProgresse - soleilNatal);
    return arc > ArcMaximumCosmo ? 0 : arc;
}

// A moment 3652.421988 days after birth gives the tenth day after birth; a moment before birth
// gives a day before it.
double JourProgresseCosmo(double jourNatal, double jourCosmo)
{
    return jourNatal + (jourCosmo - jourNatal) / AnneeTropicaleCosmo;
}

void LongitudesArcSolaire(const double natal[14], double arc, double dirigees[14])
{
    dirigees[0] = 0;
    for (int p = 1; p <= 13; ++p) dirigees[p] = NormaliserAngle(natal[p] + arc);
}

// pointA and pointB index `lon`, so they must lie in 1 to 13. Points 14 and 15 are stored before
// the scaling loop, which covers all fifteen, and cadran.Harmonique must be set beforehand: at
// harmonic 4, a longitude of 100° becomes 400°, hence 40° on the dial.
void RemplirAnneauCosmo(TCadranCosmo& cadran, int anneau, const double lon[14], int pointA, int pointB,
                        double belier, float separation)
{
    for (int p = 1; p <= 13; ++p) cadran.Longitudes[p][anneau] = lon[p];
    cadran.Longitudes[14][anneau] = MiPointAngulaire(lon[pointA], lon[pointB]);
    cadran.Longitudes[15][anneau] = belier;
    for (int p = 1; p <= NbPointsCosmo; ++p)
        cadran.PositionsHarmoniques[p][anneau] =
            static_cast<float>(NormaliserAngle(cadran.Harmonique * cadran.Longitudes[p][anneau]));
    EtalerPositions(cadran, anneau, separation);
}

std::vector<TGlypheCosmo> GlyphesEnOrdre(const TCadranCosmo& cadran, int anneau)
{
    std::vector<TGlypheCosmo> g;
    for (int k = 1; k <= NbPointsCosmo; ++k)
        g.push_back({cadran.OrdreEtale[k][anneau], cadran.PositionsEtalees[k][anneau] * RadVersDeg});
    // The sort is stable, so glyphs at the same angle keep their slot order and a click on them
    // gives a repeatable answer.
    std::stable_sort(g.begin(), g.end(),
                     [](const TGlypheCosmo& x, const TGlypheCosmo& y) { return x.AngleDegres < y.AngleDegres; });
    return g;
}

// The first glyph within reach wins, not the nearest: with glyphs at 10° and 12°, a click at 12.5°
// returns the one at 10°.
int PointSousClic(const TCadranCosmo& cadran, int anneau, double angleClicDegres)
{
    for (const TGlypheCosmo& g : GlyphesEnOrdre(cadran, anneau)) {
        double v = g.AngleDegres - angleClicDegres;
        // Folds the difference into 0 to 180°, for angles within one turn: a glyph at 359° and a
        // click at 1° give 358, then 2, a hit.
        if (v < 0) v += 360;
        if (v > 180) v = 360 - v;
        if (v <= 3) return g.Point;
    }
    return 0;
}

namespace {

// The reference moved by half a sector, kept within the sector.
double DemiSecteurPlusLoin(double x, int H)
{
    // With H = 4 half a sector is 45°: 30° moves to 75°, 60° to 15°, and exactly 45° to 90°, the
    // same place on the dial as 0°.
    const double demi = Pi / H;
    return x <= demi ? x + demi : x - demi;
}

}  // namespace

std::vector<TLigneMiPointCosmo> ChercherLignesMiPoints(const double lon[NbPointsCosmo + 1], double D, int H,
                                                  double orbe, double orbeSerre)
{
    const double secteur = DeuxPi / H, demi = Pi / H;
    std::vector<TLigneMiPointCosmo> lignes;
    for (int passe = 0; passe < 2; ++passe) {
        // A midpoint's distances to the two references add up to half a sector, so a pair is
        // listed twice only if the orb reaches a quarter of a sector.
        const double ref = passe == 0 ? D : DemiSecteurPlusLoin(D, H);
        for (int a = 1; a < NbPointsCosmo; ++a)
            for (int b = a + 1; b <= NbPointsCosmo; ++b) {
                const double m = ModuloReel(MiPointAngulaire(lon[a], lon[b]), secteur);
                double diff = ref - m;
                // Shortest way round the sector: with H = 4, a reference at 1° and a midpoint at
                // 89.5° give -88.5°, then 1.5°. This needs the reference to lie within the sector.
                if (diff < 0) diff += secteur;
                if (diff > demi) diff = secteur - diff;
                if (diff <= orbeSerre) lignes.push_back({a, b, true});
                else if (diff <= orbe) lignes.push_back({a, b, false});
            }
    }
    return lignes;
}

std::vector<TLigneArbreCosmo> LignesArbreCosmo(const double lon[NbPointsCosmo + 1], double r, int H, double orbe,
                                               int pointChoisi, const TLettresCosmo& lettres)
{
    const double secteur = DeuxPi / H, demi = Pi / H;
    std::vector<TLigneArbreCosmo> lignes;
    auto ajouter = [&](double d, int a, int b) {
        // Across the end of the sector the distance keeps its sign: a midpoint at 89.8° of the
        // 90° dial lies 0.5° before a pointer at 0.3°.
        if (d > demi) d -= secteur;
        if (d < -demi) d += secteur;
        if (std::fabs(d) > orbe) return;
        TLigneArbreCosmo l;
        l.Lettre1 = LettreCosmo(a, lettres);
        l.Ecart = FormaterAngleSigneDM(0, d);
        l.Lettre2 = b ? LettreCosmo(b, lettres) : std::string();
        // Adding 10 keeps the key positive for orbs below 10°: -0.5° gives "09.5000" and 1.4°
        // gives "11.4000". A wider orb could produce a minus sign and break the text order.
        l.Cle = CleDecimale("%07.4f", d * RadVersDeg + 10);
        // A single point's row carries 0 and 0, which ClesMiPointCosmo answers with empty keys.
        l.A = b ? a : 0;
        l.B = b;
        lignes.push_back(l);
    };
    for (int passe = 0; passe < 2; ++passe) {
        const double ref = passe == 0 ? r : (r < demi ? r + demi : r - demi);
        // The chosen point is left out here only; the midpoints it forms with other points are
        // still listed. A pointChoisi of 0 leaves out none.
        for (int s = 1; s <= NbPointsCosmo; ++s)
            if (s != pointChoisi) ajouter(ref - ModuloReel(lon[s], secteur), s, 0);
        for (int a = 1; a < NbPointsCosmo; ++a)
            for (int b = a + 1; b <= NbPointsCosmo; ++b)
                ajouter(ModuloReel(MiPointAngulaire(lon[a], lon[b]), secteur) - ref, a, b);
    }
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TLigneArbreCosmo& x, const TLigneArbreCosmo& y) { return x.Cle < y.Cle; });
    return lignes;
}

std::vector<TIsoTrapezeCosmo> ChercherIsoTrapezes(const double natal[NbPointsCosmo + 1])
{
    std::vector<TIsoTrapezeCosmo> trouves;
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            for (int k = j + 1; k <= 10; ++k)
                for (int l = k + 1; l <= 10; ++l) {
                    const double m1 = MiPointAngulaire(natal[i], natal[j]);
                    const double m2 = MiPointAngulaire(natal[k], natal[l]);
                    double e = NormaliserAngle(m2 - m1);
                    // Reduces the difference to the shorter arc, 0 to 180°.
                    if (e > Pi) e = DeuxPi - e;
                    // An axis has two ends, so midpoints half a turn apart count as aligned too.
                    // An accepted e is at most 0.5° or at least 179.5°, and the 2° test merely
                    // tells these cases apart. The break keeps one l at most for each i, j, k.
                    if (e <= OrbeIsoTrapeze || std::fabs(e - Pi) <= OrbeIsoTrapeze) {
                        trouves.push_back({i, j, k, l, e < 2 * DegVersRad});
                        break;
                    }
                }
    return trouves;
}

// --- Cardinal, fixed and mutable -----------------------------------------------------------------

std::vector<TEntreeCFM> EntreesCFM(const double lon[14])
{
    std::vector<TEntreeCFM> entrees;
    auto ajouter = [&](const std::string& etiquette, double p) {
        const double degres = p * RadVersDeg;
        entrees.push_back({etiquette, FormaterDegresMinutes(std::fmod(degres, 30.0)), CleDecimale("%08.5f", degres)});
    };
    for (int n = 1; n <= 13; ++n) ajouter(LettreCosmo(n), Modulo90Rad(lon[n]));
    for (int j = 1; j <= 12; ++j)
        for (int k = j + 1; k <= 13; ++k) {
            const std::string etiquette = LettreCosmo(j) + "/" + LettreCosmo(k);
            double p = Modulo90Rad(MiPointAngulaire(lon[k], lon[j]));
            ajouter(etiquette, p);
            p += Pi / 4;
            // Brings the second entry back into the 90° dial: a midpoint at 70° gives 115°, then
            // 25°.
            if (p > Pi / 2) p -= Pi / 2;
            ajouter(etiquette, p);
        }
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](const TEntreeCFM& x, const TEntreeCFM& y) { return x.Cle < y.Cle; });
    return entrees;
}

std::vector<TRangCFM> RepartirCFM(const std::vector<TEntreeCFM>& entrees)
{
    std::vector<TRangCFM> rangs;
    size_t suivant[3] = {0, 0, 0};
    for (const TEntreeCFM& e : entrees) {
        // The split reads the key as rounded to five decimals, so a position of 29.999999° has the
        // key "30.00000" and falls in the fixed series.
        const double cle = std::atof(e.Cle.c_str());
        const int serie = cle < 30 ? 0 : (cle <= 60 ? 1 : 2);
        const size_t r = suivant[serie]++;
        // Rows are added as the longest series so far needs them; shorter series leave empty texts
        // in the lower rows.
        if (rangs.size() <= r) rangs.resize(r + 1);
        rangs[r].Etiquette[serie] = e.Etiquette;
        rangs[r].Position[serie] = e.Position;
    }
    return rangs;
}

// --- The midpoint texts ------------------------------------------------------------------------------

namespace {

// The midpoint texts have their own spelling of the points (the MC and the Node differ from the
// readings'); the 14th entry, the Aries point, is reached by no key.
const char* const CodesPointsMP[15] = {"",    "SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT",
                                       "URA", "NEP", "PLU", "ASC", "MC.", "NN.", "PB"};
const char* const NomsPointsMP[15] = {"",        "Soleil",  "Lune",   "Mercure", "Vénus",
                                      "Mars",    "Jupiter", "Saturne", "Uranus", "Neptune",
                                      "Pluton",  "Asc",     "M.C",    "Noeud Lune", "Pt Bélier"};

// Also keeps the index within the two tables above, which end at 14: the Aries point, number 15,
// would read past them.
bool PointAvecTexteMP(int p) { return 1 <= p && p <= 13; }

// The heading is repeated above each entry found; a key without entries adds no line, not even its
// heading.
void AjouterEntreesMP(std::vector<std::string>& lignes, const std::vector<std::string>& fichier,
                      const std::string& cle, const std::string& titre)
{
    for (const TCorpsEntree& corps : EntreesDeCle(fichier, cle, TModeEntrees::Toutes)) {
        lignes.push_back(titre);
        lignes.insert(lignes.end(), corps.begin(), corps.end());
    }
}

}  // namespace

TClesMiPointCosmo ClesMiPointCosmo(int a, int b, int sommet)
{
    int p = a, q = b;
    // Points 11 and 12 with 13 are turned round to put 13 first; 10 with 13 keeps its order, "_PLU
    // NN.". Other pairs are used as given, so the caller passes the lower number first.
    if (b == 13 && a > 10) {
        p = 13;
        q = a;
    }
    TClesMiPointCosmo cles;
    if (!PointAvecTexteMP(p) || !PointAvecTexteMP(q)) return cles;
    cles.Cle = std::string("_") + CodesPointsMP[p] + " " + CodesPointsMP[q];
    cles.Titre = std::string(NomsPointsMP[p]) + "/" + NomsPointsMP[q];
    if (PointAvecTexteMP(sommet)) {
        cles.CleSommet = cles.Cle + " " + CodesPointsMP[sommet];
        cles.TitreSommet = std::string(" = ") + NomsPointsMP[sommet];
    }
    return cles;
}

std::vector<std::string> TexteMiPointCosmo(const TClesMiPointCosmo& cles, const std::vector<std::string>& base,
                                           const std::vector<std::string>& interp)
{
    std::vector<std::string> lignes;
    if (!cles.Valide()) return lignes;
    AjouterEntreesMP(lignes, base, cles.Cle, cles.Titre);
    if (!cles.CleSommet.empty()) {
        // This separator depends only on the pointer's key being set, so it appears even when
        // `interp` has no entry for it.
        lignes.push_back("  ");
        AjouterEntreesMP(lignes, interp, cles.CleSommet, cles.TitreSommet);
    }
    return lignes;
}

// --- The returns ------------------------------------------------------------------------------------

std::optional<double> RetourSolaireCosmo(int age, double jourNatalUT, double soleilNatal)
{
    const TEtatThemeGarde garde;
    // Whole tropical years bring the Sun back within hours of its natal longitude.
    return AffinerRetourSoleil(soleilNatal, jourNatalUT + age * 365.242198 - 0.01, 3);
}

std::optional<double> RetourLunaireCosmo(double jourUT, double luneNatale)
{
    // Must be declared before ColonneCalcul is overwritten, and as a named local so that it lives
    // until the function returns.
    const TEtatThemeGarde garde;
    const double jourTT = JdUTVersJdTT(jourUT);
    ColonneCalcul = 1;
    CalculerLune(jourTT);
    // The arc already covered since the natal longitude; the rest of the turn, at 3.6965 days per
    // radian, gives the starting day. Half a turn left starts the search about 11.6 days ahead. An
    // arc of 0 leaves a full turn, so the following return is sought.
    const double arc = NormaliserAngle(Positions[2][1] - luneNatale);
    // The search runs in ephemeris time: its result turns to universal time once, here.
    const auto retour = AffinerRetourLune(luneNatale, jourTT + (DeuxPi - arc) * 3.6965);
    if (!retour) return std::nullopt;
    return JdTTVersJdUT(*retour);
}

// --- The printed page -------------------------------------------------------------------------------

std::string HeureFuseauPageCosmo(const std::string& heure, const std::string& fuseau)
{
    const std::string z = Trim(fuseau);
    // Only the first character decides, so a zone that already starts with a sign gets no second
    // one. The cast is needed because isdigit is undefined for negative char values, such as bytes
    // of accented UTF-8 letters.
    const bool nombre = !z.empty() && (std::isdigit(static_cast<unsigned char>(z[0])) || z[0] == '.');
    return heure + " (GMT " + (nombre ? "+" : "") + z + " )";
}

int LargeurDessinPageCosmo(int largeur, int hauteur, int ligne, int marge)
{
    // The table's foot lies 0.95 of the width plus 18 lines and the margin below the page's top.
    const int tient = static_cast<int>(std::floor((hauteur - 19.0 * ligne - marge) / 0.95));
    // A page 1000 high with lines of 20 and a margin of 40 leaves 580, hence a width of 610 at
    // most. A page too short for the table gives a negative value, returned as 0.
    return std::max(0, std::min(largeur, tient));
}
