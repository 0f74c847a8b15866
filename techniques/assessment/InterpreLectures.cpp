/*
 * Turns a computed chart into a written reading: longitudes become signs, houses, aspects and
 * dates, those facts become text keys, and the entries found under the keys are appended to a
 * TComposition as styled paragraphs. Small helpers build facts and keys; the Lecture functions
 * further down fix the order of sections and titles. The natal state from ThemeNatalLecture, with
 * its bodies in column [6] and its cusps in cuspidesRadix, feeds the natal and forecast readings
 * alike. Forecasts also use the global chart variables as working space, so they hold a
 * TEtatThemeGarde while calculating. After a failed file access, Texte records the cause.
 */
#include "InterpreLectures.h"

#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FicheClient.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// ---- The document ------------------------------------------------------------------------------

bool TSourceFichiers::Entrees(const std::string& fichier, const std::string& cle, TModeEntrees mode,
                              std::vector<TCorpsEntree>& entrees, std::string* erreur)
{
    // Each file is opened at its first request and then kept under its name, so the many lookups
    // of one reading share a single opening. A failed opening is not stored, and the next request
    // for that name tries again.
    auto it = ouverts_.find(fichier);
    if (it == ouverts_.end()) {
        TFichierTextes f;
        if (!f.Ouvrir(fichier, erreur)) return false;
        // The opened file is moved into the map and the iterator now points at the stored element,
        // which is the one queried below.
        it = ouverts_.emplace(fichier, std::move(f)).first;
    }
    // The result is true whatever the lookup finds: a key without entries is not an error, while a
    // file that cannot be opened is.
    entrees = it->second.Entrees(cle, mode);
    return true;
}

bool TSourceFichiers::Existe(const std::string& fichier) { return FichierProgrammeExiste(fichier); }

// Lines are dropped once Arretee() is true, so the readings can go on calling without testing for
// a failure after each line.
void TComposition::Ligne(const std::string& texte, TStyleLigne style)
{
    if (Arretee()) return;
    Paragraphes.push_back({texte, style});
}

// Looks up one key and writes its entries paragraph by paragraph. The title belongs to each entry:
// two entries repeat it twice, and a key without entries writes neither title nor text.
void TComposition::Texte(const std::string& fichier, const std::string& cle, TModeEntrees mode,
                         const TPlanEntree& plan, const std::string& titre, TStyleLigne styleTitre)
{
    if (Arretee()) return;
    std::vector<TCorpsEntree> entrees;
    std::string cause;
    if (!source_.Entrees(fichier, cle, mode, entrees, &cause)) {
        // A source that fails without giving a cause still gets a message naming the file, so the
        // error text is never left empty.
        erreur_ = cause.empty() ? "Impossible de lire le fichier " + fichier : cause;
        return;
    }
    for (const TCorpsEntree& corps : entrees) {
        if (!titre.empty()) Ligne(titre, styleTitre);
        for (size_t i = 0; i < corps.size(); ++i) {
            // The rank of the paragraph chooses its style: first, second, then all the others
            // alike. Only the second one receives the plan's prefix, which is how the Sun and Moon
            // text gets its "---  ".
            if (i == 0)
                Ligne(corps[i], plan.premiere);
            else if (i == 1)
                Ligne(plan.prefixeSeconde + corps[i], plan.seconde);
            else
                Ligne(corps[i], plan.autres);
        }
    }
}

// ---- Vocabulary ---------------------------------------------------------------------------------

const char* const CodesPointsLecture[17] = {"",    "SOL", "LUN", "MER", "VEN", "MAR", "JUP", "SAT", "URA",
                                            "NEP", "PLU", "ASC", "M.C", "N.N", "",    "",    "N.S"};
// Shares its indices with CodesPointsLecture, but is meant for display while the codes go into
// keys. Points 14 and 15 have a name and no code, so keys that can involve them are built from the
// number instead.
const char* const NomsPointsLecture[17] = {"",        "Soleil",  "Lune",    "Mercure", "Vénus", "Mars",
                                           "Jupiter", "Saturne", "Uranus",  "Neptune", "Pluton", "Asc",
                                           "M.C.",    "N.N",     "Lilith",  "P.F.",    "N.S"};
const char* const NomsSignesLecture[13] = {"",        "Bélier",  "Taureau",    "Gémeaux",    "Cancer",
                                           "Lion",    "Vierge",  "Balance",    "Scorpion",   "Sagittaire",
                                           "Capricorne", "Verseau", "Poissons"};
// Numbered from 0, whereas the tables of angles and orbs are read at n + 1. The trailing blank is
// part of each name, and titles rely on it.
const char* const NomsAspectsLecture[14] = {
    "Conjoint ",   "Semi-sextile ", "Semi-carré ", "Sextile ",   "Carré ",      "Trigone ",    "Sesquicarré ",
    "Quinconce ",  "Opposé ",       "Novile ",     "Septile ",   "Quintile ",   "Tridécile ",  "Biquintile "};
// Gives one ruling point per sign, both numbered from 1: sign 1 (Bélier) gives 5 (Mars), sign 8
// (Scorpion) gives 10 (Pluton). Index 0 is only a filler.
const uint8_t MaitresSignesLecture[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};

namespace {

constexpr TStyleLigne NoirNormalLecture{TCouleurLecture::Noir, StyleNormal};
constexpr TStyleLigne NoirGrasLecture{TCouleurLecture::Noir, StyleGras};
constexpr TStyleLigne NoirItaliqueLecture{TCouleurLecture::Noir, StyleItalique};
constexpr TStyleLigne NoirGrasItaliqueLecture{TCouleurLecture::Noir, StyleGrasItalique};
constexpr TStyleLigne RougeNormalLecture{TCouleurLecture::Rouge, StyleNormal};
constexpr TStyleLigne RougeGrasLecture{TCouleurLecture::Rouge, StyleGras};
constexpr TStyleLigne RougeGrasItaliqueLecture{TCouleurLecture::Rouge, StyleGrasItalique};
constexpr TStyleLigne BleuNormalLecture{TCouleurLecture::Bleu, StyleNormal};
constexpr TStyleLigne BleuGrasLecture{TCouleurLecture::Bleu, StyleGras};

// The usual plan: a title line in bold, the rest plain, all black.
const TPlanEntree PlanTitreGrasLecture{NoirGrasLecture, NoirNormalLecture, NoirNormalLecture, ""};
const TPlanEntree PlanNoirLecture{NoirNormalLecture, NoirNormalLecture, NoirNormalLecture, ""};
constexpr TModeEntrees ToutesLecture = TModeEntrees::Toutes;

// The zero padding is part of the keys: 7 must be written "07" for a house and "007" for a sign,
// or the lookup finds nothing.
std::string Z2Lecture(int32_t n) { return FormaterEntierZeros(n, 2); }
std::string Z3Lecture(int32_t n) { return FormaterEntierZeros(n, 3); }
double DegresLecture(double radians) { return radians * RadVersDeg; }
// Angular distance folded into [0°, 180°], in degrees.
double DistanceLecture(double a, double b) { return DegresLecture(EcartAngulaire(NormaliserAngle(a - b))); }
double AngleAspectLecture(int32_t n) { return DegresLecture(AnglesAspectsExacts[n + 1]); }

// "+" when the moving point has passed the exact aspect, "-" before it.
std::string MarqueTransitLecture(double mobile, double natal, int32_t p)
{
    // The difference runs from 0° to 360° in the direction of increasing longitude, so each aspect
    // has two exact places. For a square they are 90° and 270°: 92° gives "+", 88° gives "-", and
    // 272° gives "+" because 360 - 272 = 88 is below 90. An exact aspect gives "-". Only the
    // position counts, not the speed, so a retrograde body is marked in the same way.
    const double d = DegresLecture(NormaliserAngle(mobile - natal));
    const double angle = AngleAspectLecture(p);
    return ((d < 180 && d > angle) || (d >= 180 && 360 - d < angle)) ? "+" : "-";
}

std::string TitreAspectLecture(int32_t i, int32_t n, int32_t j, const std::string& ecart)
{
    return std::string(NomsPointsLecture[i]) + " " + NomsAspectsLecture[n] + " " + NomsPointsLecture[j] +
           " (" + ecart + ")";
}

std::string TitreLecture(const char* gauche, const char* droite) { return std::string(gauche) + droite; }

}  // namespace

// ---- Facts and keys ---------------------------------------------------------------------------

int32_t SigneLecture(double longitude)
{
    // Whole degrees are divided by 30 as integers: 29.9° gives sign 1, 30° gives 2 and 359.9°
    // gives 12. The longitude must lie in [0, 2π), since 360° would give 13, beyond the tables of
    // names.
    return static_cast<int32_t>(Trunc(longitude * RadVersDeg)) / 30 + 1;
}

// Copies the cusps into indices 1 to 12 as doubles, moved back on request so that a body slightly
// before a cusp already counts in the house it opens.
void CuspidesLecture(const float cuspides[13], bool decaler, double resultat[13])
{
    // The step back depends on the rank of the house within its group of three: 8° for houses 1,
    // 4, 7 and 10, 5° for 2, 5, 8 and 11, 3° for 3, 6, 9 and 12. A first cusp at 3° therefore
    // becomes 355°, hence the normalisation.
    static const double Recul[3] = {8, 5, 3};
    resultat[0] = 0;
    for (int h = 1; h <= 12; ++h) {
        resultat[h] = cuspides[h];
        if (decaler) resultat[h] = NormaliserAngle(resultat[h] - Recul[(h - 1) % 3] * DegVersRad);
    }
}

// Finds the first cusp lying beyond x and returns the house before it. Cusps 2 to 12 must follow
// one another in increasing distance from the origin; cusp 1 is not read, the origin stands for
// it.
int32_t MaisonLecture(double x, const double cuspides[13], double origine)
{
    // Measuring from the origin removes the jump at 0°. With the origin at 350° and equal houses
    // of 30°, a body at 25° is 35° away; cusp 2 is at 30° and cusp 3 at 60°, so the house is 2. A
    // body exactly on a cusp belongs to the house that cusp opens.
    const double s = NormaliserAngle(x - origine);
    for (int p = 2; p <= 12; ++p)
        if (NormaliserAngle(cuspides[p] - origine) > s) return p - 1;
    return 12;
}

// Returns the deviation from aspect n in radians, or -1 outside the orb, which is also in radians
// and inclusive. Zero means an exact aspect, so callers must test for a negative value and not for
// zero. Example: points at 10° and 103° are 93° apart, which gives 3° for a square.
double EcartAspectLecture(double a, double b, int32_t n, double orbe)
{
    const double d = EcartAngulaire(NormaliserAngle(a - b));
    const double ecart = std::fabs(d - AnglesAspects[n + 1]);
    return ecart <= orbe ? ecart : -1;
}

// Gives the word used in the keys for a kind of aspect. The semi-sextile, sextile and trine share
// "HAR", the quincunx has its own code, and what remains, opposition included, falls into "DIS".
// The transit and solar return keys do not use this split: there a conjunction counts as "HAR".
std::string FamilleAspect(int32_t n)
{
    if (n == 0) return "CJN";
    if (n == 1 || n == 3 || n == 5) return "HAR";
    if (n == 7) return "150";
    return "DIS";
}

int32_t ModaliteSigne(int32_t signe)
{
    // Signs repeat their mode every three: 1, 4, 7 and 10 are cardinal, 2, 5, 8 and 11 fixed.
    // Multiples of three leave a remainder of 0 and are the mutable ones, returned as 3.
    const int32_t r = signe % 3;
    return r == 1 ? 1 : r == 2 ? 2 : 3;
}

// The two modes are put in ascending order, so the key does not tell which axis has which mode. A
// mutable Ascendant with a cardinal M.C. gives "_Card-Mut", as does the reverse.
// LigneCroixIncarnation keeps the axes apart for the displayed line.
std::string CleCroixIncarnation(int32_t signeAsc, int32_t signeMC)
{
    static const char* const Noms[4] = {"", "Card", "Fixe", "Mut"};
    const int32_t a = ModaliteSigne(signeAsc), m = ModaliteSigne(signeMC);
    return std::string("_") + Noms[std::min(a, m)] + "-" + Noms[std::max(a, m)];
}

std::string LigneCroixIncarnation(int32_t signeAsc, int32_t signeMC)
{
    static const char* const Asc[4] = {"", "Axe Asc-Dsc en signes Cardinaux", "Axe Asc-Dsc en signes Fixes",
                                       "Axe Asc-Dsc en signes Mutables"};
    static const char* const MC[4] = {"", " et Axe MC-FC en signes Cardinaux", " et Axe Mc-FC en signes Fixes",
                                      " et Axe MC-FC en signes Mutables"};
    return std::string(Asc[ModaliteSigne(signeAsc)]) + MC[ModaliteSigne(signeMC)];
}

std::string CleSoleilLune(int32_t signeSoleil, int32_t signeLune)
{
    // Numbers the 144 pairs of signs from 1001 to 1144 without collision. Sun in sign 5 and Moon
    // in sign 12 give 1000 + 48 + 12, hence "_1060".
    return "_" + std::to_string(1000 + (signeSoleil - 1) * 12 + signeLune);
}

// Divides the Moon's lead over the Sun into eight phases of 45°, numbered from 1, and names the
// adjoining phase when the limit is 5° away or less.
TPhaseLunaire PhaseLunaireLecture(double lune, double soleil)
{
    TPhaseLunaire r{};
    r.elongation = static_cast<float>(Normaliser360((lune - soleil) * RadVersDeg));
    r.phase = static_cast<int32_t>(Trunc(r.elongation)) / 45 + 1;
    r.position = Frac(r.elongation / 45.0) * 45;
    // Between the two margins voisine keeps the 0 of its initialisation, which LecturePhaseLunaire
    // reads as "no neighbour". The phases form a ring: 358° is phase 8 at position 43, with
    // neighbour 1; 2° is phase 1, with neighbour 8; 182° is phase 5 at position 2, with neighbour
    // 4.
    if (r.position >= 40)
        r.voisine = r.phase == 8 ? 1 : r.phase + 1;
    else if (r.position <= 5)
        r.voisine = r.phase == 1 ? 8 : r.phase - 1;
    return r;
}

// Finds when the bodies 6 to 10 reach an aspect to the natal points 1 to 5. The aspects are first
// turned into fixed target longitudes, then the courses are scanned for their passages over those
// targets. natal is in radians and its index 0 is not read.
std::vector<TPassageTransit> ChercherPassagesTransits(double j0, const double natal[6],
                                                      const std::function<TEtatAngle(int32_t, double)>& course)
{
    static const int32_t Aspects[5] = {0, 3, 4, 5, 8};
    // Each aspect on either side of each natal point, once for the conjunction and the opposition.
    std::vector<double> cibles;
    // Runs parallel to cibles: the index of a target found by the scan gives back its natal point
    // and aspect. Both lists must grow together.
    std::vector<int32_t> codes;
    for (int32_t n = 1; n <= 5; ++n)
        for (int32_t p : Aspects)
            for (int cote : {1, -1}) {
                cibles.push_back(natal[n] + cote * AnglesAspectsExacts[p + 1]);
                // Both sides of an aspect receive the same code, so the two squares to one natal
                // point later fall into one group.
                codes.push_back(n * 10 + p);
                // A conjunction or an opposition lies at the same place on either side, and a
                // second target would count each passage twice. Each natal point thus has 2 + 3 ×
                // 2 = 8 targets.
                if (p == 0 || p == 8) break;
            }
    // Jupiter and Saturn half a year on either side of the date, the slower bodies a year: the
    // year's first and last half years scanned for the slower alone, the middle year for all five,
    // the bodies of a day asked together (one after another over their whole spans, each instant
    // came back to the library once for each body).
    std::vector<TCourseAngle> lentes, toutes;
    for (int32_t r = 6; r <= 10; ++r) {
        // r is captured by value because the function is kept beyond this turn of the loop; course
        // is only referred to and must stay valid during the scans.
        const TCourseAngle planete = [&course, r](double t) { return course(r, t); };
        toutes.push_back(planete);
        if (r >= 8) lentes.push_back(planete);
    }
    std::vector<std::vector<TPassageCible>> trouves(toutes.size());
    // Adds one stretch of the scan to the lists per body. premiere is the slot of the stretch's
    // first body: trouves starts at body 6, so the slower list, which starts at body 8, begins at
    // slot 2. Changing either list of bodies means changing these offsets.
    const auto ajouter = [&](const std::vector<std::vector<TPassageCible>>& morceau, size_t premiere) {
        for (size_t i = 0; i < morceau.size(); ++i)
            trouves[premiere + i].insert(trouves[premiere + i].end(), morceau[i].begin(), morceau[i].end());
    };
    ajouter(PassagesDesCourses(j0 - 360, 1, 180, lentes, cibles), 2);
    ajouter(PassagesDesCourses(j0 - 180, 1, 360, toutes, cibles), 0);
    ajouter(PassagesDesCourses(j0 + 180, 1, 180, lentes, cibles), 2);
    std::vector<TPassageTransit> passages;
    for (int32_t r = 6; r <= 10; ++r) {
        std::vector<TPassageTransit> corps;
        // The body becomes the thousands of the code: Saturn (7) square (4) the natal Moon (2) is
        // 7024. CleTransit and TitreGroupeTransit take the same digits apart again.
        for (const TPassageCible& p : trouves[static_cast<size_t>(r - 6)]) corps.push_back({r * 1000 + codes[p.cible], p.instant});
        // A target a station touches is reached and left within a minute: one passage.
        GarderUneLigneParEvenement(corps, [](const TPassageTransit& p) { return p.code; },
                                   [](const TPassageTransit& p) { return p.jdUT; });
        passages.insert(passages.end(), corps.begin(), corps.end());
    }
    return passages;
}

// Gathers the passages that share a code, typically the repeated contacts of a body that turns
// retrograde. No passages give no groups, and a group is never empty.
std::vector<std::vector<TPassageTransit>> GrouperPassages(std::vector<TPassageTransit> passages)
{
    // Equal codes must be adjacent for the single pass below, which compares only with the last
    // group. The second criterion puts the earliest passage in front and the latest at the back,
    // as TitreGroupeTransit expects. Groups come out by body, then natal point, then aspect.
    std::sort(passages.begin(), passages.end(), [](const TPassageTransit& a, const TPassageTransit& b) {
        return a.code != b.code ? a.code < b.code : a.jdUT < b.jdUT;
    });
    std::vector<std::vector<TPassageTransit>> groupes;
    for (const TPassageTransit& p : passages) {
        if (groupes.empty() || groupes.back().front().code != p.code) groupes.emplace_back();
        groupes.back().push_back(p);
    }
    return groupes;
}

std::string CleTransit(int32_t code)
{
    // For 7024 the digits give body 7, natal point 2 and aspect 4, hence "_SAT DIS LUN". Only the
    // square and the opposition are "DIS"; a conjunction such as 6010 gives "_JUP HAR SOL".
    const int32_t r = code / 1000, n = code / 10 % 100, p = code % 10;
    return std::string("_") + CodesPointsLecture[r] + " " + (p == 4 || p == 8 ? "DIS" : "HAR") + " " +
           CodesPointsLecture[n];
}

// Needs a non-empty group sorted by instant, as GrouperPassages produces it, since the period is
// taken from the first and last elements.
std::string TitreGroupeTransit(const std::vector<TPassageTransit>& groupe)
{
    const int32_t code = groupe.front().code;
    const int32_t r = code / 1000, n = code / 10 % 100, p = code % 10;
    const double premier = groupe.front().jdUT, dernier = groupe.back().jdUT;
    // Several dates are widened by 30 days at both ends before being reduced to months: passages
    // on 10 March and 20 June are announced from February to July. Passages on a single date name
    // just that month, without widening.
    const std::string periode = JdVersDate(premier) != JdVersDate(dernier)
                                    ? JdVersMoisAnnee(premier - 30) + " à " + JdVersMoisAnnee(dernier + 30)
                                    : JdVersMoisAnnee(premier);
    return std::string(NomsPointsLecture[r]) + " " + NomsAspectsLecture[p] + NomsPointsLecture[n] + " : " +
           periode;
}

// Cuts a count of lines into pages given as first line and number of lines. No lines give no
// pages.
std::vector<TPageImprimee> PaginerLignes(int32_t lignes, int32_t parPage)
{
    std::vector<TPageImprimee> pages;
    // One line of each page is kept out of the count, and at least one is used so that the loop
    // always advances. With 100 lines and 41 per page the capacity is 40, and the pages are (0,
    // 40), (40, 40) and (80, 20).
    const int32_t capacite = std::max(1, parPage - 1);
    for (int32_t debut = 0; debut < lignes; debut += capacite)
        pages.push_back({debut, std::min(capacite, lignes - debut)});
    return pages;
}

// Splits a paragraph into pieces for printing, with the width supplied by mesure. The pieces
// joined together give back the exact text, blanks included, and an empty text that fits gives one
// empty line.
std::vector<std::string> CouperLigneImprimee(const std::string& texte, int32_t largeur,
                                             const std::function<int32_t(const std::string&)>& mesure)
{
    std::vector<std::string> lignes;
    std::string reste = texte;
    while (mesure(reste) > largeur) {
        // The longest head that fits, cut after its last blank when it has one.
        auto limite = [&](size_t i) { return i >= reste.size() || (static_cast<unsigned char>(reste[i]) & 0xC0) != 0x80; };
        size_t n = 0;
        for (size_t i = 1; i <= reste.size(); ++i) {
            // Skips positions inside a UTF-8 sequence, whose continuation bytes have the form
            // 10xxxxxx; cutting there would break an accented letter in two.
            if (!limite(i)) continue;
            if (mesure(reste.substr(0, i)) > largeur) break;
            n = i;
        }
        // When even the first character is too wide it is taken whole all the same. Without this,
        // nothing would be removed from the rest and the outer loop would not end.
        if (n == 0)
            while (!limite(++n)) {}
        const size_t blanc = reste.rfind(' ', n);
        // The cut falls after the blank, which stays at the end of the line. With a width of five
        // characters, "abc defg" first fits "abc d", then goes back to "abc " and leaves "defg".
        // The search includes position n itself, so a word that just fits is not sent to the next
        // line. A blank at position 0 is ignored, as it would leave a line with nothing else in
        // it.
        if (blanc != std::string::npos && blanc > 0 && n < reste.size()) n = blanc + 1;
        lignes.push_back(reste.substr(0, n));
        reste = reste.substr(n);
    }
    lignes.push_back(reste);
    return lignes;
}

// ---- Natal readings ------------------------------------------------------------------------------

namespace {

// Meant for points 3 and 4 only, since anything other than 3 reads the Venus file. It writes the
// first entry for the sign, then the entries that combine it with the Sun's sign: Mercury in sign
// 3 with the Sun in sign 2 asks for "_MER 003", then "_MER 003 SOL 002".
void MercureOuVenusEnSigne(TComposition& c, int32_t p, const int32_t signes[14])
{
    const std::string fichier = p == 3 ? "MerInSign.int" : "VenInSign.int";
    const std::string cle = std::string("_") + CodesPointsLecture[p] + " " + Z3Lecture(signes[p]);
    c.Texte(fichier, cle, TModeEntrees::Premiere, PlanTitreGrasLecture);
    c.Texte(fichier, cle + " SOL " + Z3Lecture(signes[1]), ToutesLecture, PlanTitreGrasLecture);
}

}  // namespace

// Computes the natal chart through the global chart variables and returns a copy of the resulting
// state.
TEtatTheme ThemeNatalLecture(const TFicheClient& fiche)
{
    const TEtatThemeGarde garde;
    // The steps depend on one another: the record and the type must be in place before the
    // calculation, and CopierRadix must run before the state is read, because the readings take
    // their natal values from the radix column and cusps. The returned state is read while the
    // guard still exists.
    FicheCourante = fiche;
    TypeTheme = "Natal";
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    return TEtatTheme::Lire();
}

// Writes the whole natal reading in a fixed order: heading, list of placements, signs and houses,
// aspects, house rulers, cross, door, then the lunar phase. It calculates no positions of its own
// and works from the state received.
void LectureNatale(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal)
{
    const auto& points = natal.positions;
    double cusp[13];
    CuspidesLecture(natal.cuspidesRadix, o.decalerMaisons, cusp);

    // Points 11 and 12 are the Ascendant and the M.C.: they have a sign but no house, and their
    // entry in maison stays 0. It must not be used in a key.
    int32_t signe[14], maison[14] = {};
    for (int p = 1; p <= 13; ++p) signe[p] = SigneLecture(points[p][6]);
    for (int p = 1; p <= 13; ++p)
        if (p != 11 && p != 12) maison[p] = MaisonLecture(points[p][6], cusp, cusp[1]);

    c.Ligne(natal.titreTheme, BleuNormalLecture);
    c.Ligne(natal.ligneDateHeure, BleuNormalLecture);
    c.Ligne(natal.ficheCourante.Ville, BleuNormalLecture);
    c.Ligne(natal.coordonneesTexte, BleuNormalLecture);
    c.Ligne("", BleuNormalLecture);
    c.Ligne(std::string(NomsSignesLecture[signe[1]]) + " Ascendant " +
                NomsSignesLecture[SigneLecture(points[11][1])], BleuNormalLecture);
    c.Ligne(TitreLecture("M.C. en ", NomsSignesLecture[SigneLecture(points[12][1])]), BleuNormalLecture);
    c.Ligne("", BleuNormalLecture);
    // The outer loop on houses sorts the list by house, and the planets of one house follow in
    // their usual order.
    for (int h = 1; h <= 12; ++h)
        for (int p = 1; p <= 10; ++p)
            if (maison[p] == h)
                c.Ligne(std::string(NomsPointsLecture[p]) + " en maison " + NumerosMaisons[h] + " en " +
                            NomsSignesLecture[signe[p]], BleuNormalLecture);

    c.Texte("SunAndMoonInSigns.int", "_9999", ToutesLecture, {NoirGrasLecture, RougeNormalLecture, RougeNormalLecture, ""});
    c.Texte("SunAndMoonInSigns.int", CleSoleilLune(signe[1], signe[2]), ToutesLecture,
            {NoirNormalLecture, NoirGrasItaliqueLecture, NoirNormalLecture, "---  "});

    c.Blanc();
    c.Ligne("----------     Vos planètes en signe et en maison     ----------", RougeGrasItaliqueLecture);
    c.Blanc();
    for (int p = 1; p <= 13; ++p) {
        if (p == 3 || p == 4)
            MercureOuVenusEnSigne(c, p, signe);
        else
            c.Texte("PLinSign.int", std::string("_") + CodesPointsLecture[p] + " " + Z3Lecture(signe[p]), ToutesLecture,
                    PlanTitreGrasLecture);
        // A negative value in column [3], the speed, adds the retrograde text between the sign and
        // house texts of the same point.
        if (points[p][3] < 0)
            c.Texte("Retrogradations.int", std::string("_") + CodesPointsLecture[p] + " RET", ToutesLecture,
                    {NoirNormalLecture, NoirGrasLecture, NoirNormalLecture, ""});
        if (p != 11 && p != 12)
            c.Texte("PLinHouse.int", std::string("_") + CodesPointsLecture[p] + " M" + Z2Lecture(maison[p]), ToutesLecture,
                    PlanTitreGrasLecture);
    }

    c.Blanc();
    c.Ligne("----------     Les aspects des planètes    ----------", RougeGrasItaliqueLecture);
    c.Blanc();
    // Starting j after i takes each pair once, and the range of j lets the planets be compared
    // with the Ascendant and the M.C. too. Each aspect is tested with its own orb, in radians, so
    // a pair is written once for each aspect that accepts it.
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 12; ++j)
            for (int n = 0; n <= 8; ++n) {
                const double ecart = EcartAspectLecture(points[i][6], points[j][6], n, OrbesAspects[n + 1]);
                if (ecart < 0) continue;
                c.Texte("AspInRadix.int",
                        std::string("_") + CodesPointsLecture[i] + " " + FamilleAspect(n) + " " + CodesPointsLecture[j],
                        ToutesLecture, PlanNoirLecture, TitreAspectLecture(i, n, j, FormaterDegresMinutes(DegresLecture(ecart))), NoirGrasLecture);
            }

    c.Ligne("---------- Maîtres des maisons en signe ---------", RougeGrasItaliqueLecture);
    c.Blanc();
    for (int h = 1; h <= 12; ++h) {
        // The ruler comes from the sign on the natal cusp as computed, even when the houses are
        // shifted; the option affects only the house where the ruler stands. If cusp 2 is in sign
        // 9, Jupiter rules it, and Jupiter in sign 4 and house 7 gives "_G02 004" here and "_G02
        // M07" in the next section.
        const int32_t r = MaitresSignesLecture[SigneLecture(natal.cuspidesRadix[h])];
        c.Texte("House_Ruler_in_Sign.int", "_G" + Z2Lecture(h) + " " + Z3Lecture(signe[r]), ToutesLecture, PlanNoirLecture,
                std::string(NomsPointsLecture[r]) + ", maître de " + std::to_string(h) + " en " +
                    NomsSignesLecture[signe[r]],
                NoirGrasLecture);
    }
    c.Blanc();
    c.Ligne("---------- Maîtres des maisons en maison ---------", RougeGrasItaliqueLecture);
    c.Blanc();
    for (int h = 1; h <= 12; ++h) {
        const int32_t r = MaitresSignesLecture[SigneLecture(natal.cuspidesRadix[h])];
        c.Texte("Natal_House_Ruler_in_House.int", "_G" + Z2Lecture(h) + " M" + Z2Lecture(maison[r]), ToutesLecture, PlanNoirLecture,
                std::string(NomsPointsLecture[r]) + ", maître de " + std::to_string(h) + " en Maison " +
                    std::to_string(maison[r]),
                NoirGrasLecture);
    }

    c.Blanc();
    c.Ligne("----------     La croix d'incarnation    ----------", RougeGrasItaliqueLecture);
    c.Blanc();
    c.Ligne(LigneCroixIncarnation(signe[11], signe[12]), NoirGrasLecture);
    c.Texte("Croix_Incarnation.int", CleCroixIncarnation(signe[11], signe[12]), ToutesLecture, PlanNoirLecture);

    c.Blanc();
    const double porte = points[26][6];
    // The two door files are optional, so their presence is tested first. Asking Texte for an
    // absent one would record an error instead of merely skipping the section.
    if (c.Source().Existe("PorteInHouse.int")) {
        c.Ligne("----------     Porte Invisible    ----------", RougeGrasItaliqueLecture);
        c.Texte("PorteInHouse.int", "_PIN M" + Z2Lecture(MaisonLecture(porte, cusp, cusp[1])), ToutesLecture, PlanNoirLecture);
    }
    // The "0" in front of two digits gives the same three-digit sign as elsewhere: sign 7 is "_PIN
    // 007".
    if (c.Source().Existe("PorteInSign.int"))
        c.Texte("PorteInSign.int", "_PIN 0" + Z2Lecture(SigneLecture(porte)), ToutesLecture, PlanNoirLecture);

    c.Blanc();
    c.Ligne("--------------------", RougeGrasItaliqueLecture);
    LecturePhaseLunaire(c, natal);
}

// Serves both as the end of the natal reading and as a reading of its own. It uses the natal Moon
// and Sun, and adds the text of the adjoining phase when PhaseLunaireLecture names one.
void LecturePhaseLunaire(TComposition& c, const TEtatTheme& natal)
{
    const TPhaseLunaire phase = PhaseLunaireLecture(natal.positions[2][6], natal.positions[1][6]);
    c.Ligne("Phase lunaire", RougeGrasLecture);
    c.Ligne("Distance Lune-Soleil : " + FormaterDegresMinutes(phase.elongation), NoirNormalLecture);
    c.Texte("Phases_Lune.int", "_PHASE " + Z3Lecture(phase.phase), TModeEntrees::Premiere, PlanTitreGrasLecture);
    if (phase.voisine == 0) return;
    c.Ligne(" ", NoirNormalLecture);
    c.Ligne("Angle Lune-Soleil à la limite d'une phase (- de 5°)", NoirNormalLecture);
    c.Texte("Phases_Lune.int", "_PHASE " + Z3Lecture(phase.voisine), TModeEntrees::Premiere, PlanTitreGrasLecture);
}

void LectureAspectsMajeurs(TComposition& c, const TEtatTheme& natal)
{
    const auto& points = natal.positions;
    // Majeurs and Familles go together by index: aspect 4 is written "CAR" and aspect 5 "TRI".
    // This file's keys name each aspect, so FamilleAspect, which merges them into families, cannot
    // be used here.
    static const int32_t Majeurs[3] = {0, 4, 5};
    static const char* const Familles[3] = {"CJN", "CAR", "TRI"};
    c.Blanc();
    c.Ligne("----------     Les aspects majeurs dans le Radix    ----------", RougeGrasItaliqueLecture);
    c.Ligne("Ce module ne décrit que les aspects de Conjonction, de Carré et de Trigone ", RougeNormalLecture);
    c.Blanc();
    c.Texte("AspectsMaj_in_Natal.int", "_CON GEN ERA", ToutesLecture, {NoirItaliqueLecture, NoirItaliqueLecture, NoirItaliqueLecture, ""});
    c.Blanc();
    // Stays among the ten planets, each pair taken once; unlike the aspects of LectureNatale, the
    // Ascendant and the M.C. are left out.
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 10; ++j)
            for (int k = 0; k < 3; ++k) {
                const int32_t n = Majeurs[k];
                const double ecart = EcartAspectLecture(points[i][6], points[j][6], n, OrbesAspects[n + 1]);
                if (ecart < 0) continue;
                c.Texte("AspectsMaj_in_Natal.int",
                        std::string("_") + CodesPointsLecture[i] + " " + Familles[k] + " " + CodesPointsLecture[j],
                        ToutesLecture, PlanNoirLecture, TitreAspectLecture(i, n, j, FormaterDegresMinutes(DegresLecture(ecart))), NoirGrasLecture);
            }
}

// ---- Forecast readings ---------------------------------------------------------------------------

namespace {

// The natal houses, unshifted, from the given origin.
int32_t MaisonNataleLecture(const TEtatTheme& natal, double x, double origine)
{
    // The cusps are deliberately not shifted, so the house option of the window has no effect on
    // forecasts. The origin is the caller's choice: the first natal cusp or the natal Ascendant
    // point.
    double cusp[13];
    CuspidesLecture(natal.cuspidesRadix, false, cusp);
    return MaisonLecture(x, cusp, origine);
}

// Aspects within the box's orb of a moving point to a natal point, with the mark before the
// deviation: the transits of Mars and the node, the progressed Moon.
struct TAspectMobile {
    int32_t p;
    // Already formatted for a title: the sign from MarqueTransitLecture, then the deviation in
    // degrees and minutes.
    std::string ecart;
};
std::vector<TAspectMobile> AspectsMobiles(double mobile, double natal, const std::vector<int32_t>& aspects,
                                          int32_t orbe)
{
    std::vector<TAspectMobile> r;
    for (int32_t p : aspects) {
        // orbe arrives in whole degrees from the window while EcartAspectLecture works in radians,
        // hence the conversion. The same orb applies to every aspect in the list, unlike the natal
        // aspects.
        const double ecart = EcartAspectLecture(mobile, natal, p, orbe * DegVersRad);
        if (ecart < 0) continue;
        r.push_back({p, MarqueTransitLecture(mobile, natal, p) + FormaterDegresMinutes(DegresLecture(ecart))});
    }
    return r;
}

}  // namespace

// Writes the dated passages of the slow bodies first, then the positions at the chosen date: heavy
// planets in houses, aspects of Mars and the node, and the node's house. Only the first part
// searches through time; the rest uses the single instant j0.
void LectureTransits(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal)
{
    const TEtatThemeGarde garde;
    const double j0 = o.j0;
    c.Ligne("Les transits de Jupiter à Pluton pour  " + natal.titreTheme, BleuGrasLecture);
    c.Ligne("Périodes étudiées - Jupiter et Saturne : du " + JdVersDate(j0 - 180) + " au " + JdVersDate(j0 + 180),
            BleuNormalLecture);
    c.Ligne("Uranus, Neptune et Pluton : du " + JdVersDate(j0 - 360) + " au " + JdVersDate(j0 + 360), BleuNormalLecture);
    c.Blanc();

    // Matches the array ChercherPassagesTransits expects: points 1 to 5 at their own index, with
    // index 0 merely filling the place.
    double natales[6];
    for (int n = 0; n <= 5; ++n) natales[n] = natal.positions[n][6];
    // Each body's longitude and speed alone, once an instant however often the scan reads it:
    // neither the obliquity nor the equatorial place, which no passage needs.
    TLieuxCalcul lieux;
    const auto lieu = [&lieux](int32_t r, double t) {
        const TLieuCorps l = lieux.Lieu(r, t);
        return TEtatAngle{l.longitude, l.vitesse};
    };
    // One title and one text per group, however many passages it holds. The group shares one code,
    // so the first passage is enough to build the key. The title is written separately and appears
    // even when the key has no entry.
    for (const auto& groupe : GrouperPassages(ChercherPassagesTransits(j0, natales, lieu))) {
        c.Ligne(TitreGroupeTransit(groupe), RougeNormalLecture);
        c.Texte("Transits.int", CleTransit(groupe.front().code), ToutesLecture, PlanNoirLecture);
    }

    // The bodies of the date [1..10] and the node [13], radians.
    double mobile[14] = {};
    for (int p = 1; p <= 10; ++p) mobile[p] = LongitudeAuJour(p, j0);
    // The node is read from a global array, so this call must come just before it. It takes
    // Terrestrial Time, whereas j0 is in UT.
    CalculerPointsLunaires(JdUTVersJdTT(j0));
    mobile[13] = LongitudesNoeuds[0];
    const double origine = natal.cuspidesRadix[1];

    c.Ligne("Les planètes lourdes dans les maisons ", BleuGrasLecture);
    c.Blanc();
    for (int r = 6; r <= 10; ++r)
        c.Texte("Transits_PL_in_Houses.int",
                std::string("_") + CodesPointsLecture[r] + " M" + Z2Lecture(MaisonNataleLecture(natal, mobile[r], origine)), ToutesLecture,
                {RougeGrasLecture, NoirNormalLecture, NoirNormalLecture, ""});

    c.Ligne("Positions des planètes le " + o.texteDate, BleuGrasLecture);
    c.Blanc();
    for (int p : {5, 6, 7, 8, 9, 10, 13})
        c.Ligne(std::string(NomsPointsLecture[p]) + " : " + FormaterLongitudeAbrege(mobile[p]), BleuNormalLecture);
    c.Blanc();

    c.Ligne("-------  Les transits de Mars et du NN -------", BleuGrasLecture);
    c.Ligne("     (sur Soleil à Mars natals uniquement)", BleuGrasLecture);
    c.Blanc();
    for (int r : {5, 13})
        for (int n = 1; n <= 5; ++n)
            for (const TAspectMobile& a : AspectsMobiles(mobile[r], natal.positions[n][6], {0, 4, 5, 8}, o.orbe)) {
                // As in CleTransit, a conjunction counts as "HAR" for Mars. The node's conjunction
                // alone has a numeric key, with two blanks that belong to it: over the natal Moon
                // it is "_013 CJN  002", while its square gives "_N.N DIS LUN".
                const std::string famille = a.p == 4 || a.p == 8 ? "DIS" : "HAR";
                const std::string cle = r == 13 && a.p == 0
                                            ? "_013 CJN  " + Z3Lecture(n)
                                            : std::string("_") + CodesPointsLecture[r] + " " + famille + " " +
                                                  CodesPointsLecture[n];
                c.Texte("Transits.int", cle, ToutesLecture, PlanNoirLecture, TitreAspectLecture(r, a.p, n, a.ecart), RougeNormalLecture);
            }

    const int32_t maisonNoeud = MaisonNataleLecture(natal, mobile[13], origine);
    c.Ligne("Noeud Nord en maison " + std::to_string(maisonNoeud), RougeNormalLecture);
    c.Texte("Transits_NN_in_Houses.int", "_013 M" + Z2Lecture(maisonNoeud), ToutesLecture, PlanNoirLecture);
}

// Finds the progressed instant, places the Moon of that instant in the natal houses, then looks
// for its aspects to the natal points, Ascendant and M.C. included.
void LectureLuneProgressee(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal)
{
    const TEtatThemeGarde garde;
    // One day after birth stands for one year of life. A date 10957.266 days after birth is 30
    // tropical years later, so the sky examined is that of the 30th day.
    double jp = o.jdNatal + (o.j0 - o.jdNatal) / 365.2422;
    // Corrects for the change in the equation of time, expressed in hours, between birth and the
    // progressed day. With -0.1 h at birth and +0.1 h then, the instant moves back by 0.2 h, that
    // is 12 minutes.
    jp += (o.equationNatale - CalculerEquationDuTemps(jp)) / 24;

    c.Ligne("Lune progressée pour  " + natal.titreTheme, BleuGrasLecture);
    c.Ligne("Pour la date du " + JdVersDate(o.j0), BleuGrasLecture);
    c.Ligne("Date de la progression correspondante " + EcrireInstant(jp, TDateInstant::Points, " - ", THeureInstant::HM) +
                " (TU)",
            BleuGrasLecture);
    c.Blanc();
    const double lune = LongitudeAuJour(2, jp);
    c.Ligne("Lune progressée à " + FormaterLongitudeAbrege(lune), BleuGrasLecture);
    c.Texte("LunPr_in_Sign_and_House.int", "_LUN " + Z3Lecture(SigneLecture(lune)), ToutesLecture, PlanNoirLecture);
    c.Texte("LunPr_in_Sign_and_House.int", "_LUN M" + Z2Lecture(MaisonNataleLecture(natal, lune, natal.cuspidesRadix[1])), ToutesLecture, PlanNoirLecture);
    c.Blanc();
    for (int n = 1; n <= 12; ++n)
        for (const TAspectMobile& a : AspectsMobiles(lune, natal.positions[n][6], {0, 3, 4, 5, 8}, o.orbe)) {
            // Towards the natal Moon itself the key is "_LUN ASP LUN" whatever the aspect; only
            // the title tells which one it is.
            const std::string famille = n == 2 ? "ASP" : FamilleAspect(a.p);
            c.Texte("LunPr_in_Aspects.int", "_LUN " + famille + " " + CodesPointsLecture[n], ToutesLecture, PlanNoirLecture,
                    std::string("Lune ") + NomsAspectsLecture[a.p] + " " + NomsPointsLecture[n] + " (" + a.ecart + ")",
                    NoirGrasLecture);
        }
}

// Lists New and Full Moons from around the chosen date, each with the natal house it falls in. The
// search advances by half lunations from a starting number that must fall on one of these two
// phases.
void LectureLunaisons(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal)
{
    const TEtatThemeGarde garde;
    ColonneCalcul = 1;
    double k = 0;
    const double derniere = ChercherDerniereSyzygie(k, o.j0);
    const double d = NormaliserAngle(LongitudeAuJour(2, derniere) - LongitudeAuJour(1, derniere));
    double e = d <= Pi / 2 ? k : k + 0.25;
    double fraction = 0;
    DatePhaseLunaire(fraction, e, 0);
    // fraction tells which phase the number e designates: 0 for a New Moon, 0.5 for a Full Moon.
    // If the start lands on a quarter, adding 0.25 moves it to the next of the two; otherwise
    // every half step below would land on a quarter and be skipped.
    if (fraction == 0.25 || fraction == 0.75) e += 0.25;

    const double origine = natal.positions[11][6];
    for (int i = 0; i <= 10; ++i) {
        // Eleven half steps cover five lunations. The call also sets fraction again for the
        // instant found, and the test below relies on it.
        double jd = DatePhaseLunaire(fraction, e, i / 2.0);
        if (fraction != 0 && fraction != 0.5) continue;
        const bool nouvelle = fraction == 0;
        // The first date is only a starting point; the exact instant is sought for aspect 0 or 8,
        // conjunction or opposition of the Moon and Sun. A phase that cannot be refined is left
        // out without stopping the list.
        const auto exact = AffinerPhaseLunaire(nouvelle ? 0 : 8, jd);
        if (!exact) continue;
        jd = *exact;
        const double lune = LongitudeAuJour(2, jd);
        const int32_t maison = MaisonNataleLecture(natal, lune, origine);
        c.Ligne(std::string(nouvelle ? "Nouvelle Lune du " : "Pleine Lune du ") + JdVersDate(jd) + " en maison " +
                    NumerosMaisons[maison] + " à " + FormaterLongitudeAbrege(lune),
                RougeGrasLecture);
        c.Blanc();
        c.Texte("LunationsTransits.int", std::string(nouvelle ? "_NL" : "_PL") + Z2Lecture(maison), ToutesLecture, PlanNoirLecture);
    }
}

void LectureLuneNoire(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal)
{
    // Declared outside the block because the guard covers only the calculation; the rest needs
    // just this longitude and the natal state.
    double luneNoire = 0;
    {
        const TEtatThemeGarde garde;
        luneNoire = LongitudeAuJour(15, o.j0);
    }
    const int32_t maison = MaisonNataleLecture(natal, luneNoire, natal.positions[11][6]);
    c.Ligne("Lune Noire " + JdVersDate(o.j0) + " en maison " + NumerosMaisons[maison] + " à " +
                FormaterLongitudeAbrege(luneNoire),
            RougeGrasLecture);
    c.Blanc();
    c.Blanc();
    c.Texte("LuneNoireTransit.int", "_LN" + Z2Lecture(maison), ToutesLecture, PlanNoirLecture);
}

// ---- Solar return --------------------------------------------------------------------------------

double PreparerRevolutionSolaire(int32_t annee, double jdNatal)
{
    TypeTheme = "RSI";
    int32_t age = 0;
    const double jdRS = EstimerRevolutionSolaire(annee, age, jdNatal);
    FicheCourante.Date = EcrireDateInstant(jdRS, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(jdRS, THeureInstant::HMS);
    // The date and time just written come straight from the Julian day of the return, in UT, so
    // the zone must be zero or the chart would be calculated for another instant.
    FicheCourante.Fuseau = "0";
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
    return jdRS;
}

// Compares the return with the natal chart: angles, occupied houses, planets in houses, aspects
// within the return, conjunctions with natal points, then quarters. jdRS is the instant returned
// by PreparerRevolutionSolaire, and rs the state calculated for it.
void LectureRevolutionSolaire(TComposition& c, const TOptionsLecture& o, const TEtatTheme& natal,
                              const TEtatTheme& rs, double jdRS)
{
    static const char* const NomsAngles[11] = {"", "à l'Ascendant", "", "", "au fond du Ciel", "", "",
                                               "au Descendant", "", "", "au Milieu du Ciel"};
    const double latitude = SexaVersDecimal(TexteVersReel(rs.ficheCourante.Lat));
    const double longitude = SexaVersDecimal(TexteVersReel(rs.ficheCourante.Long));
    // The return's bodies in column 1, the natal ones in column 6, each with its South node [16].
    double points[NbPoints + 1][8];
    // Copies the return's whole table first, then replaces column [6] with natal values. In the
    // other order the copy would wipe out the natal column.
    std::copy(&rs.positions[0][0], &rs.positions[0][0] + std::size(points) * 8, &points[0][0]);
    for (int p = 1; p <= NbPoints; ++p) points[p][6] = natal.positions[p][6];
    points[16][1] = NormaliserAngle(points[13][1] + Pi);
    points[16][6] = NormaliserAngle(points[13][6] + Pi);

    // Three sets for three uses: the return's cusps, shifted if asked, to place its bodies; the
    // same unshifted, to measure angles and locate annual houses; and the natal ones, always
    // unshifted.
    double cusp[13], cuspNonDecalees[13], cuspNatales[13];
    CuspidesLecture(rs.cuspides, o.decalerMaisons, cusp);
    CuspidesLecture(rs.cuspides, false, cuspNonDecalees);
    CuspidesLecture(natal.cuspidesRadix, false, cuspNatales);
    const double ascNatal = points[11][6];
    int32_t signe[14], maison[14] = {}, occupation[13] = {};
    for (int p = 1; p <= 13; ++p) signe[p] = SigneLecture(points[p][1]);
    for (int p = 1; p <= 13; ++p)
        if (p != 11 && p != 12) maison[p] = MaisonLecture(points[p][1], cusp, cusp[1]);
    // Counts the ten planets only; the node has a house but does not make it occupied. With
    // toutesMaisons the counts no longer matter and all twelve houses are described.
    for (int p = 1; p <= 10; ++p) ++occupation[maison[p]];
    auto occupee = [&](int h) { return o.toutesMaisons || occupation[h] > 0; };

    const std::string coordonnees = FormaterLatitudeGeo(latitude) + " - " + FormaterLongitudeGeo(longitude);
    c.Ligne("Révolution solaire pour  " + rs.titreTheme, NoirGrasLecture);
    c.Ligne("Calculée pour le " + EcrireInstant(jdRS, TDateInstant::Points, " à ", THeureInstant::HMS), NoirGrasLecture);
    c.Ligne(rs.ficheCourante.Ville + " : " + coordonnees, NoirGrasLecture);
    c.Blanc();
    if (!o.toutesMaisons) {
        c.Ligne("Occupation des Maisons ", RougeNormalLecture);
        for (int h = 1; h <= 12; ++h)
            if (occupation[h] > 0)
                c.Ligne("Maison " + std::to_string(h) + " : " + std::to_string(occupation[h]), NoirNormalLecture);
        c.Blanc();
    }

    c.Texte("Asc_and_MC_RS_in_Sign.int", "_M01 " + Z3Lecture(signe[11]), ToutesLecture, PlanNoirLecture,
            TitreLecture("Asc en ", NomsSignesLecture[signe[11]]), RougeGrasLecture);
    c.Texte("Asc_and_MC_RS_in_Sign.int", "_M10 " + Z3Lecture(signe[12]), ToutesLecture, PlanNoirLecture,
            TitreLecture("M.C. en ", NomsSignesLecture[signe[12]]), RougeGrasLecture);
    c.Blanc();

    for (int p = 1; p <= 10; ++p)
        for (int h : {1, 4, 7, 10}) {
            // Measured to the unshifted cusp, since a shifted one would be 8° away from the real
            // angle. Both the distance and the orb are in degrees here, with no conversion.
            const double d = DistanceLecture(points[p][1], cuspNonDecalees[h]);
            if (d > o.orbe) continue;
            c.Ligne(std::string(NomsPointsLecture[p]) + " angulaire " + NomsAngles[h] + " (" +
                        FormaterDegresMinutes(d) + ")",
                    RougeNormalLecture);
            c.Texte("Pl_in_Angle_RS.int", "_0" + Z2Lecture(p), ToutesLecture, PlanNoirLecture);
        }

    c.Texte("ASC_RS_in_Natal_Houses.int", "_M01 M" + Z2Lecture(MaisonLecture(cuspNonDecalees[1], cuspNatales, ascNatal)),
            ToutesLecture, {RougeNormalLecture, NoirNormalLecture, NoirNormalLecture, ""});

    c.Ligne(o.toutesMaisons ? "--- LES MAISONS ANNUELLES DANS LES MAISONS NATALES ---"
                            : "--- LES MAISONS ANNUELLES OCCUPEES ---",
            RougeGrasLecture);
    c.Blanc();
    for (int h = 1; h <= 12; ++h) {
        if (!occupee(h)) continue;
        // Looks for the natal house that contains the opening cusp of the annual house. If annual
        // cusp 4 falls in natal house 11, the key is "_M04 M11".
        const int32_t natale = MaisonLecture(cuspNonDecalees[h], cuspNatales, ascNatal);
        c.Ligne("Maison " + std::to_string(h) + " annuelle en Maison " + std::to_string(natale) + " natale",
                RougeNormalLecture);
        c.Texte("House_RS_in_House_Radix.int", "_M" + Z2Lecture(h) + " M" + Z2Lecture(natale), ToutesLecture, PlanNoirLecture);
    }

    c.Ligne("Les planètes en Maison ", RougeGrasLecture);
    c.Ligne(" ", RougeNormalLecture);
    c.Ligne(std::string(NomsPointsLecture[1]) + " en maison " + std::to_string(maison[1]), RougeNormalLecture);
    c.Ligne(" ", RougeNormalLecture);
    // The Sun has its own file and a numeric key, "_001", so it is written before the loop, which
    // uses point codes and starts at 2.
    c.Texte("Sun_Moon_in_House_RS.int", "_001 M" + Z2Lecture(maison[1]), ToutesLecture, PlanNoirLecture);
    c.Ligne(" ", RougeNormalLecture);
    for (int p = 2; p <= 10; ++p) {
        c.Ligne(std::string(NomsPointsLecture[p]) + " en maison " + std::to_string(maison[p]), RougeNormalLecture);
        c.Texte("Pl_RS_in_House_RS.int", std::string("_") + CodesPointsLecture[p] + " M" + Z2Lecture(maison[p]), ToutesLecture,
                PlanNoirLecture);
    }

    // Crosses points 1 to 5 with points 5 to 10. Mars is in both ranges, hence the test that keeps
    // it from being compared with itself; pairs among the first four are not examined. The Moon
    // square Saturn gives "_002 DIS 007".
    for (int p = 1; p <= 5; ++p)
        for (int q = 5; q <= 10; ++q) {
            if (p == q) continue;
            for (int n : {0, 3, 4, 5, 8}) {
                const double ecart = EcartAspectLecture(points[p][1], points[q][1], n, OrbesAspects[n + 1]);
                if (ecart < 0) continue;
                c.Texte("Aspects_in_RS.int", "_" + Z3Lecture(p) + " " + (n == 4 || n == 8 ? "DIS" : "HAR") + " " + Z3Lecture(q),
                        ToutesLecture, PlanNoirLecture, TitreAspectLecture(p, n, q, FormaterDegresMinutes(DegresLecture(ecart))), RougeGrasLecture);
            }
        }

    // The return's Sun is left out because a solar return is by definition the moment it comes
    // back to its natal place, so it would always be conjunct. The annual angles are left out too,
    // but the natal ones are among the targets. Numbers are used in the keys because points 14 and
    // 15 have no letter code.
    for (int p : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16})
        for (int n = 1; n <= 16; ++n) {
            const double d = DistanceLecture(points[p][1], points[n][6]);
            if (d > o.orbe) continue;
            c.Texte("CJN_PL_RS_to_PL_RADIX.int", "_" + Z3Lecture(p) + " " + Z3Lecture(n), ToutesLecture, PlanNoirLecture,
                    std::string(NomsPointsLecture[p]) + " annuel conjoint " + NomsPointsLecture[n] + " natal (" +
                        FormaterDegresMinutes(d) + ")",
                    RougeGrasLecture);
        }

    for (int k = 1; k <= 4; ++k)
        for (int p = 1; p <= 10; ++p)
            if ((maison[p] - 1) / 3 + 1 == k)
                c.Texte("Pl_in_Quartes.int", "_0" + Z2Lecture(p) + " Q0" + std::to_string(k), ToutesLecture, PlanNoirLecture,
                        std::string(NomsPointsLecture[p]) + " en Quarte " + std::to_string(k), RougeGrasLecture);
}
