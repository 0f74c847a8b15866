/*
 * Scores the seven planets of the current chart and writes the results to working files.
 * CalculerDignitesAlmutens reads the options, has EvaluerDignites score the shared Positions and
 * Cuspides, then passes the result to the text and byte formatters. Every place goes through
 * RegentsDuLieu, which reduces a longitude in radians to a whole degree and looks up its rulers.
 * That lookup depends on TermesCourants and TriplicitesJour, so both must be set before it is
 * called.
 */
#include "core/Dignites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Fichiers.h"
#include "core/FichiersTravail.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"

const uint8_t DomicileSigne[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
const uint8_t ExaltationSigne[13] = {0, 1, 2, 0, 6, 0, 3, 7, 0, 0, 5, 0, 4};
const uint8_t ChuteSigne[13] = {0, 7, 0, 0, 5, 0, 4, 1, 2, 0, 6, 0, 3};
const uint8_t ExilSigne[13] = {0, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 3};
const uint8_t MaitreSigne[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
// Not constant: EvaluerDignites rewrites entry 4, and the value stays for later callers of
// RegentsDuLieu.
uint8_t TriplicitesJour[5] = {0, 1, 4, 7, 5};
const uint8_t TriplicitesNuit[5] = {0, 6, 2, 3, 5};
// The rows repeat every four signs, by element. The order within a row matters, since the simple
// option scores the first entry alone.
const uint8_t TriplicitesSigne[13][3] = {
    {0, 0, 0}, {1, 6, 7}, {4, 2, 5}, {7, 3, 6}, {4, 5, 2}, {1, 6, 7}, {4, 2, 5},
    {7, 3, 6}, {4, 5, 2}, {1, 6, 7}, {4, 2, 5}, {7, 3, 6}, {4, 5, 2},
};
const uint8_t PointsMaisons[13] = {0, 12, 6, 3, 9, 7, 1, 10, 4, 5, 11, 8, 2};

namespace {


// The whole degree of a longitude in radians, 0 to 359. A point k degrees turned to radians comes
// back a hair under k (30° reads 29.999999999999996): within a billionth of a degree of a whole
// degree, it is on it, so that a body exactly on a cusp is in the sign that cusp opens.
int DegreEntier(double longitude)
{
    const int d = static_cast<int>(std::floor(longitude * RadVersDeg + 1e-9));
    // The second remainder brings negative degrees into range: -1 becomes 359.
    return (d % 360 + 360) % 360;
}
int SigneDe(int d) { return d / 30 + 1; }
// Signs 1, 5 and 9 give element 1; sign 8 gives 7 % 4 + 1 = 4.
int ElementDe(int s) { return (s - 1) % 4 + 1; }

}  // namespace

int SigneDeLongitude(double longitude) { return SigneDe(DegreEntier(longitude)); }

bool LireOptionsDignites(TOptionsDignites& options, std::string* erreur)
{
    std::string octets;
    if (!LireFichierOctets(CheminFichier("OptionsMedieval.def"), octets, erreur)) return false;
    const std::vector<std::string> lignes = DecouperLignes(DecoderTexte(octets));
    // The traditional windows' rule for the same lines (OptionsDesLignes), so that the scoring and
    // the page headings never read one file two ways.
    auto ligne = [&](size_t n) {
        // Line numbers start at 1. A file too short to hold the line leaves the option off.
        if (n > lignes.size()) return false;
        try {
            return StrToIntLeading(lignes[n - 1]) == 1;
        } catch (const std::exception&) {
            return false;  // a digit run beyond any integer is not 1
        }
    };
    options.tripliciteSimple = ligne(2);
    options.termesPtolemee = ligne(3);
    options.cuspidesExactes = ligne(4);
    options.venusEauDeJour = ligne(6);
    return true;
}

TRegentsLieu RegentsDuLieu(double longitude, bool nuit)
{
    // The term lookup receives this whole degree, not the raw longitude: it truncates, and would
    // put a point a hair under a boundary in the term before. Faces are ten degrees wide, so
    // degree 75 is face 7, which wraps to entry 0, planet 5.
    const int d = DegreEntier(longitude), s = SigneDe(d), e = ElementDe(s);
    TRegentsLieu r;
    r.domicile = DomicileSigne[s];
    r.exaltation = ExaltationSigne[s];
    r.triplicite = nuit ? TriplicitesNuit[e] : TriplicitesJour[e];
    r.terme = MaitreDuTerme(d);
    r.face = OrdreChaldeen[(d / 10) % 7];
    r.chute = ChuteSigne[s];
    r.exil = ExilSigne[s];
    return r;
}

std::vector<uint8_t> AlmutensDuLieu(const TRegentsLieu& r)
{
    // Weights add up when a planet holds several dignities; a ruler of 0 is skipped. At 0° Aries
    // by day with Egyptian terms, planet 1 gets 4 + 3 = 7, planet 5 gets 5 + 1 = 6 and planet 6
    // gets 2, so the result is planet 1 alone.
    int T[8] = {};
    const uint8_t valeurs[5] = {r.domicile, r.exaltation, r.triplicite, r.terme, r.face};
    for (int k = 0; k < 5; ++k)
        if (valeurs[k] >= 1 && valeurs[k] <= 7) T[valeurs[k]] += 5 - k;
    // With no valid ruler the best stays 0 and all seven planets are returned.
    int meilleur = 0;
    for (int p = 1; p <= 7; ++p) meilleur = std::max(meilleur, T[p]);
    std::vector<uint8_t> almutens;
    for (int p = 1; p <= 7; ++p)
        if (T[p] == meilleur) almutens.push_back(static_cast<uint8_t>(p));
    return almutens;
}

int MaisonDuPoint(double longitude, const double cuspides[13])
{
    // With cusps at 30° and 60°, a point at 50° is 20° past the first and 350° past the second, so
    // it is in that house. A point exactly on a cusp belongs to the house it opens. House 12 is
    // closed by cusp 1.
    for (int h = 1; h <= 12; ++h)
        if (NormaliserAngle(longitude - cuspides[h]) < Pi && NormaliserAngle(longitude - cuspides[h % 12 + 1]) > Pi)
            return h;
    return 0;
}

void DecalerCuspides(double cuspides[13])
{
    static constexpr double decalage[3] = {8, 5, 3};  // angles, succedent, cadent
    // Houses 1, 4, 7 and 10 take the first shift. Normalising handles a cusp that crosses 0°
    // Aries: 3° moved back by 8° becomes 355°.
    for (int h = 1; h <= 12; ++h) cuspides[h] = NormaliserAngle(cuspides[h] - decalage[(h - 1) % 3] * DegVersRad);
}

TDignitesAlmutens EvaluerDignites(const TOptionsDignites& options)
{
    TDignitesAlmutens d;
    // Must come before RemplirTermesCourants, which picks the table from this flag. Without the
    // option the flag keeps its current value.
    if (options.termesPtolemee) TermesEgyptiens = false;
    const bool nuit = ThemeNocturneCourant();
    RemplirTermesCourants();
    TriplicitesJour[4] = options.venusEauDeJour ? 4 : 5;

    // The working cusps stay here: the reference cusps belong to the windows that read them.
    double W[13] = {};
    for (int h = 1; h <= 12; ++h) W[h] = Cuspides[h];
    if (!options.cuspidesExactes) DecalerCuspides(W);

    const double significateurs[5] = {Positions[1][6], Positions[2][6], Positions[2][7], Positions[11][6],
                                      Positions[15][6]};
    // Points accumulate over the five places, each planet gaining for every dignity it holds
    // there.
    for (double l : significateurs) {
        const int deg = DegreEntier(l), s = SigneDe(deg);
        const TRegentsLieu r = RegentsDuLieu(l, nuit);
        for (int p = 1; p <= 7; ++p) {
            if (r.domicile == p) d.scores[p] += 5;
            if (r.exaltation == p) d.scores[p] += 4;
            // Scores the planets listed for the sign, whatever the sect, instead of r.triplicite.
            // No row repeats a planet, so one planet gains at most 3 here per place.
            for (int k = 0; k < (options.tripliciteSimple ? 1 : 3); ++k)
                if (TriplicitesSigne[s][k] == p) d.scores[p] += 3;
            if (r.terme == p) d.scores[p] += 2;
            if (r.face == p) d.scores[p] += 1;
        }
    }
    // House 0 adds nothing. With the shift, a planet 3° before cusp 1 counts in house 1 for 12
    // points instead of house 12 for 2.
    for (int p = 1; p <= 7; ++p)
        if (const int h = MaisonDuPoint(Positions[p][6], W)) d.scores[p] += PointsMaisons[h];

    CalculerMaitresJourHeure(d.maitreDuJour, d.maitreDeLHeure, d.jourSemaine);
    // The range check keeps the index within the scores; a ruler outside 1 to 7 adds nothing.
    if (d.maitreDuJour >= 1 && d.maitreDuJour <= 7) d.scores[d.maitreDuJour] += 7;
    if (d.maitreDeLHeure >= 1 && d.maitreDeLHeure <= 7) d.scores[d.maitreDeLHeure] += 6;
    // Taken once all the points are in, since the day and hour rulers can change the highest
    // score.
    for (int p = 1; p <= 7; ++p) d.meilleur = std::max(d.meilleur, d.scores[p]);

    for (int p = 1; p <= 7; ++p) {
        d.planetes[p] = RegentsDuLieu(Positions[p][6], nuit);
        d.almutensPlanetes[p] = AlmutensDuLieu(d.planetes[p]);
    }
    for (int h = 1; h <= 12; ++h) {
        // Uses the unshifted cusps, so the exact-cusps option has no effect on the house rulers.
        d.maisons[h] = RegentsDuLieu(Cuspides[h], nuit);
        d.almutensMaisons[h] = AlmutensDuLieu(d.maisons[h]);
    }
    return d;
}

std::vector<std::string> TexteAlmFiguris(const TDignitesAlmutens& d)
{
    std::vector<std::string> lignes{std::to_string(d.meilleur)};
    for (int p = 1; p <= 7; ++p) lignes.push_back(std::to_string(d.scores[p]));
    return lignes;
}

std::string OctetsDignites(const TDignitesAlmutens& d)
{
    std::string o;
    for (int p = 1; p <= 7; ++p) {
        const TRegentsLieu& r = d.planetes[p];
        // The order is the file layout. Values are raw numbers from 0 to 7, not digits, so none
        // can equal a line-end byte.
        for (uint8_t v : {r.domicile, r.exaltation, r.triplicite, r.terme, r.face, r.chute, r.exil})
            o.push_back(static_cast<char>(v));
    }
    return o;
}

std::vector<std::string> TexteAlmutens(const std::vector<uint8_t>* listes, int premier, int dernier)
{
    std::vector<std::string> lignes;
    // Both bounds are included and index the array directly, so entry 0 stays unused. A list of 3
    // and 5 gives "3", TAB, "5", TAB.
    for (int k = premier; k <= dernier; ++k) {
        std::string l;
        for (uint8_t p : listes[k]) l += std::to_string(p) + "\t";
        lignes.push_back(l);
    }
    return lignes;
}

std::string OctetsAlmutHouse(const TDignitesAlmutens& d)
{
    std::string o;
    for (int h = 1; h <= 12; ++h) {
        const TRegentsLieu& r = d.maisons[h];
        // Five bytes for each of twelve cusps; fall and detriment are left out, unlike in
        // OctetsDignites.
        for (uint8_t v : {r.domicile, r.exaltation, r.triplicite, r.terme, r.face}) o.push_back(static_cast<char>(v));
    }
    return o;
}

bool CalculerDignitesAlmutens(std::string* erreur, TDignitesAlmutens* resultat)
{
    TOptionsDignites options;
    // Leaving here, before any scoring or writing, keeps the earlier working files and `resultat`
    // as they were.
    if (!LireOptionsDignites(options, erreur)) return false;
    const TDignitesAlmutens d = EvaluerDignites(options);
    EcrireFichierTravail("AlmFiguris.dta", TexteAlmFiguris(d));
    // The braces make a list of one line, the whole byte string.
    EcrireFichierTravail("Dignites.dta", {OctetsDignites(d)});
    EcrireFichierTravail("AlmutenDesPl.dta", TexteAlmutens(d.almutensPlanetes, 1, 7));
    EcrireFichierTravail("AlmutHouse.dta", {OctetsAlmutHouse(d)});
    EcrireFichierTravail("AlmutenDesMaisons.dta", TexteAlmutens(d.almutensMaisons, 1, 12));
    if (resultat) *resultat = d;
    return true;
}
