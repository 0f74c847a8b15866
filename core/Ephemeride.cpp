#include "Ephemeride.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "EchecsPropres.h"
#include "Messages.h"  // before the library header, whose macros take its names

#include <swephexp.h>

#include "FonctionCalendrier.h"
#include "FonctionFormats.h"
#include "Pascal.h"
#include "RegistresLarges.h"
#include "Varglob.h"
#include "ConstructionFenetre.h"
#include "core/Angles.h"

uint64_t NbEchecsEphemeride = 0;
void (*EssaiPorteEphemeride)() = nullptr;
const char* (*EssaiEchecBibliotheque)(int32_t corps) = nullptr;
void (*EssaiCalculBibliotheque)(double jdTT, int32_t corps, bool memo) = nullptr;
void (*EssaiDemandeBibliotheque)() = nullptr;

namespace {
uint64_t AppelsEphemeride = 0;
uint64_t CalculsSwe = 0;
constexpr int32_t DrapeauxVitesses = 256;  // SEFLG_SPEED
constexpr int32_t DrapeauxFichiersSwe = 2; // SEFLG_SWIEPH, eclipse routines

std::string cheminEphemerides;
// The observer's place last handed to the library, which its closing forgets.
bool topoPose = false;
double topoLongitude = 0, topoLatitude = 0;

// The library's files closed and its state forgotten, then the folder and the observer's place
// set again: the next call reads every file afresh.
void RouvrirEphemerides()
{
    swe_close();
    swe_set_ephe_path(cheminEphemerides.c_str());
    if (topoPose) swe_set_topo(topoLongitude, topoLatitude, 0);
}
std::vector<std::string> erreursTheme;
bool arretSurEchec = false;        // see TArretEphemeride
bool constructionFenetre = false;

// A file is known by its own name, never by its folder's path ("/data/semo/ephe/sepl_18.se1" names
// the planet file).
std::string FichierCite(const std::string& texte);
bool CiteFichierLune(const std::string& t) { return FichierCite(t).rfind("semo", 0) == 0; }
bool CiteFichierPlanetes(const std::string& t) { return FichierCite(t).rfind("sepl", 0) == 0; }

// The library's text of a failure at `jdTT`, and the cause it hides. Every position, the
// planets' and the Sun's included, is computed through the Moon's file as well (the Earth is
// the barycentre less the Moon), so that a damaged Moon file makes the library blame the planet
// file: the Moon's nodes, which read the Moon's file alone, tell whether that file is whole.
//
// A search that fails far from the instant it was asked at (an eclipse search from December 1799
// failing in 1800) cannot be checked there: the Moon's file of the planet file's six centuries is
// then read near their end, where a file cut short fails first.
std::vector<std::string> TextesEchec(const std::string& texte, double jdTT)
{
    std::vector<std::string> textes{texte};
    if (!CiteFichierPlanetes(texte)) return textes;
    // The library's files as they are after the failed read mislead it (it blames the whole Moon
    // file of 1200-1799 once the one of 1800-2399 failed): the Moon's file is asked afresh.
    RouvrirEphemerides();
    const auto lune = [](double jd) -> std::string {
        double resultat[6];
        char erreur[AS_MAXCH] = "";
        if (swe_calc(jd, SE_TRUE_NODE, SEFLG_SWIEPH, resultat, erreur) < 0 && CiteFichierLune(erreur)) return erreur;
        return {};
    };
    std::string texteLune = lune(jdTT);
    const std::string fichier = FichierCite(texte);
    if (texteLune.empty() && texte.find("damaged (2)") != std::string::npos && fichier.size() == 11 &&
        (fichier[4] == '_' || fichier[4] == 'm')) {
        // "sepl_18.se1": from 1800 for 600 years; "seplm06.se1": from 600 BC.
        const int siecle = std::atoi(fichier.c_str() + 5) * (fichier[4] == 'm' ? -1 : 1);
        const double fin = swe_julday(siecle * 100 + 600, 1, 1, 0, SE_GREG_CAL) - 10;
        texteLune = lune(fin);
        // The failed read leaves the library's files as it should not: the next call reads afresh.
        RouvrirEphemerides();
    }
    if (!texteLune.empty()) textes.push_back(texteLune);
    return textes;
}

// The library's failures in French, one sentence each. When the Moon's file is damaged, the
// library's blame of the planet file with its code 2 (a read of the planet file that the Moon's
// damaged one cut short, what it says of a whole planet file beside a damaged Moon file) is not
// a cause: a planet file damaged on its own is named with its length or its coefficients.
std::string CausesEnFrancais(const std::vector<std::string>& textes)
{
    // The Moon's file is damaged in whatever words the library says so ("damaged", "N coefficients
    // instead of M", "mutilated"...): every way the French cause calls it damaged.
    const bool lune = std::any_of(textes.begin(), textes.end(), [](const std::string& t) {
        return CiteFichierLune(t) && ErreurEphemerideEnFrancais(t).find(" est endommagé.") != std::string::npos;
    });
    std::string causes;
    for (const std::string& t : textes) {
        if (lune && !CiteFichierLune(t) && t.find("damaged (2)") != std::string::npos) continue;
        const std::string cause = ErreurEphemerideEnFrancais(t);
        if (causes.find(cause) == std::string::npos) causes += (causes.empty() ? "" : "\r\n") + cause;
    }
    return causes;
}

// The library's failure on a body without which nothing is computed, once; under a
// TArretEphemeride, the end of the action.
std::vector<std::string> dernierEchec;
void NoterEchec(const char* texte, double jdTT)
{
    ++NbEchecsEphemeride;
    dernierEchec = TextesEchec(texte, jdTT);
    for (const std::string& t : dernierEchec)
        if (std::find(erreursTheme.begin(), erreursTheme.end(), t) == erreursTheme.end()) erreursTheme.push_back(t);
    if (arretSurEchec) throw EEphemerideEnEchec(CausesEnFrancais(erreursTheme) + "\r\n" + CalculArrete);
}

// The bodies without which there is neither chart nor search: the Sun to Pluto, the Moon's
// nodes and apogees (the Moon's file), the Earth of the heliocentric windows. Minor planets
// without a file of their own are only unavailable.
// The obliquity and nutation (SE_ECL_NUT) turn every position to the equator and the houses.
bool CorpsIndispensable(int32_t corps) { return (corps >= SE_SUN && corps <= SE_EARTH) || corps == SE_ECL_NUT; }

// Every request that reaches the library tells the test watching for them (EssaiDemandeBibliotheque).
void DemandeBibliothequeEssai()
{
    if (EssaiDemandeBibliotheque) EssaiDemandeBibliotheque();
}

// A failure a test makes the library give (EssaiEchecBibliotheque): its text, else null.
const char* EchecEssaiBibliotheque(int32_t corps)
{
    if (EssaiDemandeBibliotheque) EssaiDemandeBibliotheque();
    return EssaiEchecBibliotheque ? EssaiEchecBibliotheque(corps) : nullptr;
}

// Availability in the chart column only: a failure elsewhere (a transit column, a search sample)
// says nothing about whether the chart can show the point (the door noted the failure of a body
// without which nothing is computed, in every column).
void NoterDisponibilite(int point, int32_t colonne, int32_t retour)
{
    if (colonne != 1 || point < 0 || point > 255) return;
    PointsIndisponibles.set(point, retour < 0);
}

// The eclipse, rise and phenomena routines: the library's error (never its "no event" answers,
// which are not negative or are -2 for a body that never rises) is noted as a position's is.
int32_t NoterRetour(int32_t retour, double jdUT)
{
    if (retour == ERR) NoterEchec(ErreurSwe, jdUT);
    return retour;
}

// True when the ephemeris folder holds a file of that name.
bool FichierEphemerideExiste(const std::string& nom)
{
    std::error_code e;
    return std::filesystem::is_regular_file(std::filesystem::path(cheminEphemerides) / nom, e);
}

// The name of the ephemeris file a library text quotes ("sepl_18.se1"), or empty.
// The library quotes the file with its folder: an extension inside a folder's own name
// ("/data/ephe.se1-old/sepl_18.se1") is not the file's.
std::string FichierCite(const std::string& texte)
{
    const auto finDeNom = [&texte](size_t apres) {
        if (apres >= texte.size()) return true;
        const unsigned char c = static_cast<unsigned char>(texte[apres]);
        return !std::isalnum(c) && c != '_' && c != '-' && c != '/' && c != '\\';
    };
    for (const char* extension : {".se1", ".eph"})
        for (size_t fin = texte.find(extension); fin != std::string::npos; fin = texte.find(extension, fin + 1)) {
            if (!finDeNom(fin + 4)) continue;
            size_t debut = fin;
            while (debut > 0 && texte[debut - 1] != '/' && texte[debut - 1] != '\\' && texte[debut - 1] != '\'' &&
                   texte[debut - 1] != ' ')
                --debut;
            return texte.substr(debut, fin + 4 - debut);
        }
    return {};
}

// The positions already computed, by instant (ephemeris time, exactly as handed to the
// library), body and flags. Searches and progressions ask for the same body and day many times
// over (every pair of bodies, every aspect, the obliquity with every body): each is computed once
// and read back afterwards, by the tables of places of the scans as by the chart's routines, so
// that a button pressed again takes back what its first press computed. Eight slots per hash of
// the key, from the newest result to the oldest. Only a result the library gave without a
// message is kept; flags whose result depends on settings held inside the library (sidereal mode, topocentric place) are never
// kept, and a new ephemeris folder or the library's closing empties the whole memo.
struct PositionMemorisee {
    double jd = 0;
    int32_t corps = 0, drapeaux = 0;
    int32_t retour = 0;
    uint32_t generation = 0;  // valid while it equals `generationMemo`
    double resultat[6] = {};

    bool Vaut(double j, int32_t c, int32_t d) const;
};
// A power of two: the distinct positions of the longest lists (a progression over ninety years,
// a tertiary scan, Saturn every five days for ninety years) without a slot taken twice. A button
// pressed again reads its positions in the order it computed them, so that a set holding one
// more than its ways misses them all: at 16,384 slots of four ways Saturn's 6,750 positions came
// back less 603, at 65,536 less 5; with eight ways none of the lists above overfills a set.
constexpr size_t TailleMemo = 65536, VoiesMemo = 8;
PositionMemorisee memoPositions[TailleMemo];
uint32_t generationMemo = 1;

bool PositionMemorisee::Vaut(double j, int32_t c, int32_t d) const
{
    return generation == generationMemo && jd == j && corps == c && drapeaux == d;
}

// The first of the slots of a key.
size_t CaseMemo(double jd, int32_t corps, int32_t drapeaux)
{
    uint64_t bits;
    std::memcpy(&bits, &jd, sizeof bits);
    // Consecutive days differ only in the middle bits of the instant: every bit of the key is
    // mixed into every bit of the index (the finaliser of splitmix64).
    uint64_t h = bits ^ ((static_cast<uint64_t>(static_cast<uint32_t>(corps)) << 20 |
                          static_cast<uint32_t>(drapeaux)) * 0x9E3779B97F4A7C15ull);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    return h & (TailleMemo - VoiesMemo);
}

// Minor planets whose own file the library did not find in the ephemeris folder (most numbered
// ones in a Debian folder), with the library's message: it would look for the file again, through
// every folder of its path, at every call, the clock's every second included. Asked again once
// the memo is emptied (a new folder, the library closed).
struct TSansFichier {
    int32_t corps = 0, drapeaux = 0;
    uint32_t generation = 0;
    std::string erreur;
};
std::vector<TSansFichier> corpsSansFichier;

const TSansFichier* FichierAbsent(int32_t corps, int32_t drapeaux)
{
    if (corps <= SE_AST_OFFSET) return nullptr;
    for (const TSansFichier& s : corpsSansFichier)
        if (s.corps == corps && s.drapeaux == drapeaux && s.generation == generationMemo) return &s;
    return nullptr;
}

void NoterFichierAbsent(int32_t corps, int32_t drapeaux)
{
    if (corps <= SE_AST_OFFSET || RetourSwe >= 0 || !std::strstr(ErreurSwe, "not found")) return;
    std::erase_if(corpsSansFichier, [&](const TSansFichier& s) { return s.generation != generationMemo; });
    corpsSansFichier.push_back({corps, drapeaux, generationMemo, ErreurSwe});
}

int32_t AppelerSwe(double jdTT, int32_t corps, int32_t drapeaux)
{
    if (EssaiPorteEphemeride) EssaiPorteEphemeride();
    if (const char* echec = EchecEssaiBibliotheque(corps)) {
        for (double& r : ResultatSwe) r = 0;
        std::snprintf(ErreurSwe, sizeof ErreurSwe, "%s", echec);
        RetourSwe = ERR;
        if (CorpsIndispensable(corps)) NoterEchec(ErreurSwe, jdTT);
        return RetourSwe;
    }
    // Whatever window ran before, the library and our code after it run on clean registers.
    LibererRegistresLarges();
    ++AppelsEphemeride;
    const bool memorisable = (drapeaux & (SEFLG_SIDEREAL | SEFLG_TOPOCTR)) == 0;
    const size_t i = memorisable ? CaseMemo(jdTT, corps, drapeaux) : 0;
    if (memorisable) {
        for (size_t k = i; k < i + VoiesMemo; ++k) {
            const PositionMemorisee& m = memoPositions[k];
            if (!m.Vaut(jdTT, corps, drapeaux)) continue;
            std::memcpy(ResultatSwe, m.resultat, sizeof ResultatSwe);
            ErreurSwe[0] = 0;
            RetourSwe = m.retour;
            if (EssaiCalculBibliotheque) EssaiCalculBibliotheque(jdTT, corps, true);
            return RetourSwe;
        }
    }
    for (double& r : ResultatSwe) r = 0;
    if (const TSansFichier* absent = FichierAbsent(corps, drapeaux)) {
        std::snprintf(ErreurSwe, sizeof ErreurSwe, "%s", absent->erreur.c_str());
        RetourSwe = ERR;
        return RetourSwe;
    }
    ++CalculsSwe;
    if (EssaiCalculBibliotheque) EssaiCalculBibliotheque(jdTT, corps, false);
    ErreurSwe[0] = 0;
    RetourSwe = swe_calc(jdTT, corps, drapeaux, ResultatSwe, ErreurSwe);
    // Once a read has failed on a damaged file, the library's open files and segments are no
    // longer what it believes: it then blames a whole file it read before (semo_12.se1 for an
    // instant of 1799 after semo_18.se1 failed) or fails where whole files answer. Asked again on
    // freshly opened files, it gives the position or names the file really at fault.
    if (RetourSwe < 0 && std::strstr(ErreurSwe, "damaged")) {
        RouvrirEphemerides();
        for (double& r : ResultatSwe) r = 0;
        ErreurSwe[0] = 0;
        RetourSwe = swe_calc(jdTT, corps, drapeaux, ResultatSwe, ErreurSwe);
    }
    NoterFichierAbsent(corps, drapeaux);
    if (RetourSwe < 0 && CorpsIndispensable(corps)) NoterEchec(ErreurSwe, jdTT);
    if (memorisable && RetourSwe >= 0 && ErreurSwe[0] == 0) {
        for (size_t k = i + VoiesMemo - 1; k > i; --k) memoPositions[k] = memoPositions[k - 1];
        PositionMemorisee& m = memoPositions[i];
        m.jd = jdTT;
        m.corps = corps;
        m.drapeaux = drapeaux;
        m.retour = RetourSwe;
        m.generation = generationMemo;
        std::memcpy(m.resultat, ResultatSwe, sizeof ResultatSwe);
    }
    return RetourSwe;
}

void VersEquatoriales(double lon, double lat, double dist, double& ad, double& decl)
{
    double ecl[3] = {lon, lat, dist};
    swe_cotrans(ecl, EquatorialesSwe, -ObliquiteDegres);
    ad = EquatorialesSwe[0] * DegVersRad;
    decl = EquatorialesSwe[1] * DegVersRad;
}

// Right ascension and declination of a row from the ecliptic result in `ResultatSwe`.
void RafraichirEquatoriales(int ligne)
{
    double ad, decl;
    VersEquatoriales(ResultatSwe[0], ResultatSwe[1], ResultatSwe[2], ad, decl);
    AscDroites[ligne] = static_cast<float>(ad);
    Declinaisons[ligne] = static_cast<float>(decl);
}

// The true obliquity of an instant in ephemeris time.
void LireObliquite(double jdTT)
{
    AppelerSwe(jdTT, SE_ECL_NUT, 0);
    ObliquiteDegres = ResultatSwe[0];
    Obliquite = ObliquiteDegres * DegVersRad;
}

void LireObliquiteNutation(double jdTT)
{
    AppelerSwe(jdTT, SE_ECL_NUT, 0);
    ObliquiteDegres = ResultatSwe[0];
    Obliquite = ObliquiteDegres * DegVersRad;
    NutationLongitude = ResultatSwe[2];
}

void CalculerPlanete(int32_t corps, int ligne, double jdTT)
{
    int32_t retour = AppelerSwe(jdTT, corps, DrapeauxSwe);
    const int c = ColonneCalcul;
    Positions[ligne][c] = ResultatSwe[0] * DegVersRad;
    Positions[ligne][3] = ResultatSwe[3] * DegVersRad;
    if (c == 1) RafraichirEquatoriales(ligne);
    NoterDisponibilite(ligne, c, retour);
}

// Points 16-21, 24, 25 of CalculerAstre.
void CalculerPetitCorps(int ligne, int32_t corps, double jdTT)
{
    int32_t retour = AppelerSwe(jdTT, corps, DrapeauxSwe);
    const int c = ColonneCalcul;
    Positions[ligne][c] = ResultatSwe[0] * DegVersRad;
    if (c == 1) {
        Latitudes[ligne] = static_cast<float>(ResultatSwe[1] * DegVersRad);
        RafraichirEquatoriales(ligne);
        Positions[ligne][3] = ResultatSwe[3] * DegVersRad;
    }
    NoterDisponibilite(ligne, c, retour);
}

// The North Node (true or mean by 'corps') into row 13 of the column, the South Node opposite it
// into row 22; both share the node's availability.
int32_t RangerNoeuds(int32_t corps, int c, double jdTT)
{
    const int32_t retour = AppelerSwe(jdTT, corps, DrapeauxSwe);
    Positions[13][c] = ResultatSwe[0] * DegVersRad;
    Positions[13][3] = ResultatSwe[3] * DegVersRad;
    if (c == 1) {
        Latitudes[13] = static_cast<float>(ResultatSwe[1] * DegVersRad);
        RafraichirEquatoriales(13);
    }
    Positions[22][c] = NormaliserAngle(Positions[13][c] + M_PI);
    Declinaisons[22] = -Declinaisons[13];
    NoterDisponibilite(13, c, retour);
    NoterDisponibilite(22, c, retour);
    return retour;
}

void NoeudsOuApsides(bool heliocentrique, double jdUT, int32_t methode, bool apsides)
{
    DemandeBibliothequeEssai();
    DrapeauxSwe = heliocentrique ? 264 : 256;
    for (int corps = 0; corps <= 9; ++corps) {
        ErreurSwe[0] = 0;
        NoterRetour(swe_nod_aps_ut(jdUT, corps, DrapeauxSwe, methode, NoeudAscendantSwe, NoeudDescendantSwe,
                                   PerihelieSwe, AphelieSwe, ErreurSwe),
                    jdUT);
        const int ligne = corps + 1;
        if (apsides) {
            Positions[ligne][5] = PerihelieSwe[0] * DegVersRad;
            Positions[ligne][3] = AphelieSwe[0] * DegVersRad;
        } else {
            Positions[ligne][4] = NoeudAscendantSwe[0] * DegVersRad;
            Positions[ligne][5] = PerihelieSwe[0] * DegVersRad;
        }
    }
    DrapeauxSwe = 256;
}

// One of the four lunar points (0 mean node, 1 true node, 2 mean apogee, 3 osculating apogee)
// into entry i of the *Noeuds arrays.
void CalculerPointLunaire(int i, double jd)
{
    AppelerSwe(jd, SE_MEAN_NODE + i, DrapeauxSwe);
    LongitudesNoeuds[i] = ResultatSwe[0] * DegVersRad;
    LatitudesNoeuds[i] = static_cast<float>(ResultatSwe[1] * DegVersRad);
    double ad, decl;
    VersEquatoriales(ResultatSwe[0], ResultatSwe[1], ResultatSwe[2], ad, decl);
    AscDroitesNoeuds[i] = static_cast<float>(ad);
    DeclinaisonsNoeuds[i] = static_cast<float>(decl);
    VitessesNoeuds[i] = ResultatSwe[3] * DegVersRad;
}

// The mean Black Moon, when it is the chart's, into row 14 of the current column.
void RangerLuneNoireMoyenne()
{
    if (!LuneNoireMoyenne) return;
    Positions[14][ColonneCalcul] = LongitudesNoeuds[2];
    Positions[14][3] = VitessesNoeuds[2];
    Declinaisons[14] = DeclinaisonsNoeuds[2];
}

}  // namespace

// --- Start-up and shutdown ----------------------------------------------------------------------

void InitialiserCheminEphemerides()
{
    DrapeauxSwe = DrapeauxVitesses;
    const char* env = std::getenv("VESPRA_EPHE");
    if (env && *env)
        cheminEphemerides = env;
    else
        cheminEphemerides = VESPRA_DEFAULT_EPHE;
    swe_set_ephe_path(cheminEphemerides.c_str());
    OublierPositionsCalculees();
}

bool VerifierFichierAsteroides(double jdUT)
{
    double resultat[6];
    char erreur[AS_MAXCH] = "";
    const double jdTT = JdUTVersJdTT(jdUT);
    if (swe_calc(jdTT, SE_CERES, SEFLG_SWIEPH, resultat, erreur) >= 0) return true;
    // The library's files hold six centuries each, named after the first: "seas_18.se1" for
    // 1800 to 2399, "seasm06.se1" for 600 BC to 1 BC (its own years, counted with a year 0).
    const int premier = static_cast<int>(std::floor(JdVersAnneeDecimale(jdUT) / 600)) * 6;
    char nom[32];
    std::snprintf(nom, sizeof nom, premier < 0 ? "seasm%02d.se1" : "seas_%02d.se1", std::abs(premier));
    // Missing only when it is missing: a file that is there is named with what the library found
    // wrong in it or in the planet and Moon files it reads with it, which the planets' check has
    // named already, in the box of the charts that cannot be computed.
    std::string cause;
    if (!FichierEphemerideExiste(nom)) {
        cause = std::string("Le dossier des éphémérides ") + cheminEphemerides + " ne contient pas le fichier " +
                nom + " : ";
    } else {
        const std::vector<std::string> textes = TextesEchec(erreur, jdTT);
        const bool planetes = std::any_of(textes.begin(), textes.end(), [](const std::string& t) {
            return CiteFichierPlanetes(t) || CiteFichierLune(t);
        });
        double soleil[6];
        char erreurSoleil[AS_MAXCH] = "";
        if (planetes && swe_calc(jdTT, SE_SUN, SEFLG_SWIEPH, soleil, erreurSoleil) < 0) return false;
        cause = CausesEnFrancais(textes) + " ";
    }
    AfficherMessage(TypeMessage::Avertissement,
                    cause + "Chiron, Pholus, Cérès, Pallas, "
                            "Junon et Vesta ne seront ni calculés ni dessinés. Le paquet "
                            "swe-standard-data fournit ce fichier (voir le fichier README).");
    return false;
}

void OublierPositionsCalculees() { ++generationMemo; }

bool VerifierFichiersPlanetes(double jd)
{
    std::vector<std::string> textes;
    for (const int32_t corps : {SE_SUN, SE_MOON}) {
        double resultat[6];
        char erreur[256] = "";
        if (swe_calc(JdUTVersJdTT(jd), corps, SEFLG_SWIEPH, resultat, erreur) < 0)
            for (const std::string& t : TextesEchec(erreur, JdUTVersJdTT(jd)))
                if (std::find(textes.begin(), textes.end(), t) == textes.end()) textes.push_back(t);
    }
    if (textes.empty()) return true;
    const std::string erreurs = CausesEnFrancais(textes);
    AfficherMessage(TypeMessage::Erreur,
                    erreurs + "\r\nLes thèmes de ces dates ne pourront pas être calculés. Les paquets "
                              "swe-basic-data et swe-standard-data fournissent ces fichiers (voir le "
                              "fichier README).");
    return false;
}

std::string ErreurEphemerideEnFrancais(const std::string& texte)
{
    const std::string fichier = FichierCite(texte);
    const std::string dossier = " du dossier " + cheminEphemerides;
    // Every way the library says a file's content is wrong: its length, its coefficients, its
    // format.
    const bool abime = texte.find("damaged") != std::string::npos || texte.find("error in ephemeris file") != std::string::npos ||
                       texte.find("coefficients") != std::string::npos || texte.find("mutilated") != std::string::npos ||
                       texte.find("corrupt") != std::string::npos || texte.find("invalid format") != std::string::npos;
    if (abime)
        return fichier.empty() ? "Un fichier d'éphémérides" + dossier + " est endommagé."
                               : "Le fichier d'éphémérides " + fichier + dossier + " est endommagé.";
    // The files of the centuries past either end of the span ("sepl_54.se1", "seplm60.se1") do
    // not exist anywhere: asking for them means the instant lies outside the span.
    // Three digits far enough back ("seplm132.se1").
    const bool siecles = (fichier.size() == 11 || fichier.size() == 12) && (fichier[4] == '_' || fichier[4] == 'm') &&
                         (fichier.rfind("sepl", 0) == 0 || fichier.rfind("semo", 0) == 0 || fichier.rfind("seas", 0) == 0);
    const bool auDela = siecles && std::atoi(fichier.c_str() + 5) >= (fichier[4] == 'm' ? 60 : 54);
    if (auDela || texte.find("limit") != std::string::npos || texte.find("range") != std::string::npos ||
        texte.find("outside") != std::string::npos || texte.find("restricted") != std::string::npos)
        return "La date est hors des éphémérides (du 01/01/-5400 au 31/12/5399).";
    if (!fichier.empty() && texte.find("not found") != std::string::npos)
        return FichierEphemerideExiste(fichier)
                   ? "Le fichier d'éphémérides " + fichier + dossier + " ne peut pas être lu."
                   : "Le fichier d'éphémérides " + fichier + " est absent du dossier " + cheminEphemerides + ".";
    if (!fichier.empty() && texte.find("wrong") != std::string::npos)
        return "Le fichier d'éphémérides " + fichier + dossier + " porte un nom que la bibliothèque refuse.";
    // The library's own words are English: the user gets the file, if it named one, in French.
    return fichier.empty() ? "Les éphémérides n'ont pas pu calculer une position" + dossier + "."
                           : "Les éphémérides n'ont pas pu calculer une position : le fichier " + fichier + dossier +
                                 " est en cause.";
}

void OublierErreursEphemeride() { erreursTheme.clear(); }

TEchecsPropres::TEchecsPropres() : avant_(std::move(erreursTheme)) { erreursTheme.clear(); }

TEchecsPropres::~TEchecsPropres()
{
    for (std::string& t : erreursTheme)
        if (std::find(avant_.begin(), avant_.end(), t) == avant_.end()) avant_.push_back(std::move(t));
    erreursTheme = std::move(avant_);
}

TArretEphemeride::TArretEphemeride(bool arreter) : avant_(arretSurEchec)
{
    if (!arreter) {
        arretSurEchec = false;
    } else if (!constructionFenetre) {
        arretSurEchec = true;
        // A failure before the action is not the action's.
        OublierErreursEphemeride();
    }
}

TArretEphemeride::~TArretEphemeride() { arretSurEchec = avant_; }

TConstructionFenetre::TConstructionFenetre() : arretAvant_(arretSurEchec), constructionAvant_(constructionFenetre)
{
    arretSurEchec = false;
    constructionFenetre = true;
}

TConstructionFenetre::~TConstructionFenetre()
{
    arretSurEchec = arretAvant_;
    constructionFenetre = constructionAvant_;
}

TGestionnaireNeuf::TGestionnaireNeuf() : arretAvant_(arretSurEchec), constructionAvant_(constructionFenetre)
{
    arretSurEchec = constructionFenetre = false;
}

TGestionnaireNeuf::~TGestionnaireNeuf()
{
    arretSurEchec = arretAvant_;
    constructionFenetre = constructionAvant_;
}

bool EphemerideEnEchec() { return !erreursTheme.empty(); }

std::string ErreurEphemerideTheme() { return CausesEnFrancais(erreursTheme); }

std::string DerniereCauseEchecEphemeride() { return CausesEnFrancais(dernierEchec); }

void FermerEphemerides()
{
    swe_close();
    OublierPositionsCalculees();
}

// --- One body -----------------------------------------------------------------------------------

void CalculerAstre(int32_t point, double jdUT)
{
    const double jdTT = JdUTVersJdTT(jdUT);
    LireObliquite(jdTT);
    if (point > 25) return;
    const int c = ColonneCalcul;
    switch (point) {
    case 1: CalculerSoleil(jdTT); break;
    case 2: CalculerLune(jdTT); break;
    case 3: CalculerMercure(jdTT); break;
    case 4: CalculerVenus(jdTT); break;
    case 5: CalculerMars(jdTT); break;
    case 6: CalculerJupiter(jdTT); break;
    case 7: CalculerSaturne(jdTT); break;
    case 8: CalculerUranus(jdTT); break;
    case 9: CalculerNeptune(jdTT); break;
    case 10: CalculerPluton(jdTT); break;
    case 13: CalculerNoeudNord(jdTT); break;
    case 22: CalculerNoeudSud(jdTT); break;
    case 14: {
        int32_t retour = AppelerSwe(jdTT, SE_OSCU_APOG, DrapeauxSwe);
        Positions[14][c] = ResultatSwe[0] * DegVersRad;
        Positions[14][3] = ResultatSwe[3] * DegVersRad;
        Latitudes[14] = static_cast<float>(ResultatSwe[1] * DegVersRad);
        RafraichirEquatoriales(14);
        NoterDisponibilite(14, c, retour);
        break;
    }
    case 15:
        // The mean apogee alone: the three other lunar points are not this point's.
        CalculerPointLunaire(2, jdTT);
        RangerLuneNoireMoyenne();
        Positions[15][c] = LongitudesNoeuds[2];
        Positions[15][3] = VitessesNoeuds[2];
        AscDroites[15] = AscDroitesNoeuds[2];
        Declinaisons[15] = DeclinaisonsNoeuds[2];
        Latitudes[15] = LatitudesNoeuds[2];
        break;
    case 16: case 17: case 18: case 19: case 20: case 21:
        CalculerPetitCorps(point, point - 1, jdTT);
        break;
    case 24: CalculerPetitCorps(24, SE_AST_OFFSET + 136199, jdTT); break;
    case 25: CalculerPetitCorps(25, SE_AST_OFFSET + 399, jdTT); break;
    default: break;  // 0, 11, 12, 23: the obliquity only
    }
}

void CalculerSoleil(double jdTT)
{
    CalculerPlanete(SE_SUN, 1, jdTT);
    EqTemps.Differer(jdTT);
}

void CalculerLune(double jdTT)
{
    int32_t retour = AppelerSwe(jdTT, SE_MOON, DrapeauxSwe);
    const int c = ColonneCalcul;
    Positions[2][c] = ResultatSwe[0] * DegVersRad;
    if (c == 1) {
        RafraichirEquatoriales(2);
        Positions[2][3] = ResultatSwe[3] * DegVersRad;
    }
    NoterDisponibilite(2, c, retour);
}

void CalculerMercure(double jdTT) { CalculerPlanete(SE_MERCURY, 3, jdTT); }
void CalculerVenus(double jdTT) { CalculerPlanete(SE_VENUS, 4, jdTT); }
void CalculerMars(double jdTT) { CalculerPlanete(SE_MARS, 5, jdTT); }
void CalculerJupiter(double jdTT) { CalculerPlanete(SE_JUPITER, 6, jdTT); }
void CalculerSaturne(double jdTT) { CalculerPlanete(SE_SATURN, 7, jdTT); }
void CalculerUranus(double jdTT) { CalculerPlanete(SE_URANUS, 8, jdTT); }
void CalculerNeptune(double jdTT) { CalculerPlanete(SE_NEPTUNE, 9, jdTT); }
void CalculerPluton(double jdTT) { CalculerPlanete(SE_PLUTO, 10, jdTT); }

void CalculerNoeudNord(double jdTT)
{
    RangerNoeuds(NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE, ColonneCalcul, jdTT);
}

void CalculerNoeudSud(double jdTT)
{
    CalculerNoeudNord(jdTT);
}

void CalculerPointsLunaires(double jdTT)
{
    for (int i = 0; i <= 3; ++i) CalculerPointLunaire(i, jdTT);
    RangerLuneNoireMoyenne();
}

// --- Sets of bodies -----------------------------------------------------------------------------

void CalculerPlanetes(uint8_t colonne, double jdTT)
{
    LireObliquiteNutation(jdTT);
    EqTemps.Differer(jdTT);
    for (int corps = 0; corps <= 9; ++corps) {
        const int ligne = corps + 1;
        int32_t retour = AppelerSwe(jdTT, corps, DrapeauxSwe);
        Positions[ligne][colonne] = ResultatSwe[0] * DegVersRad;
        Latitudes[ligne] = static_cast<float>(ResultatSwe[1] * DegVersRad);
        Positions[ligne][3] = ResultatSwe[3] * DegVersRad;
        if (colonne == 1) RafraichirEquatoriales(ligne);
        NoterDisponibilite(ligne, colonne, retour);
    }

    int32_t retour = RangerNoeuds(SE_TRUE_NODE, colonne, jdTT);
    Positions[22][3] = Positions[13][3];
    Latitudes[22] = -Latitudes[13];

    if (LuneNoireMoyenne) {
        // A chart's windows read the four lunar points after it (their right ascensions and
        // declinations); a search or a progression needs only the mean apogee.
        if (colonne == 1) {
            CalculerPointsLunaires(jdTT);
        } else {
            CalculerPointLunaire(2, jdTT);
            RangerLuneNoireMoyenne();
        }
        Positions[14][colonne] = LongitudesNoeuds[2];
        Positions[14][3] = VitessesNoeuds[2];
        AscDroites[14] = AscDroitesNoeuds[2];
        Declinaisons[14] = DeclinaisonsNoeuds[2];
        Latitudes[14] = LatitudesNoeuds[2];
    } else {
        retour = AppelerSwe(jdTT, SE_OSCU_APOG, DrapeauxSwe);
        Positions[14][colonne] = ResultatSwe[0] * DegVersRad;
        Positions[14][3] = ResultatSwe[3] * DegVersRad;
        if (colonne == 1) {
            Latitudes[14] = static_cast<float>(ResultatSwe[1] * DegVersRad);
            RafraichirEquatoriales(14);
        }
        NoterDisponibilite(14, colonne, retour);
    }

    Positions[26][colonne] =
        NormaliserAngle(NormaliserAngle(Positions[7][colonne] - Positions[8][colonne]) / 2 +
                      Positions[8][colonne]);
    Positions[27][colonne] = NormaliserAngle(Positions[26][colonne] + M_PI);
}

void CalculerPlanetesLentes(double jdTT)
{
    LireObliquiteNutation(jdTT);
    EqTemps.Differer(jdTT);
    CalculerMars(jdTT);
    CalculerJupiter(jdTT);
    CalculerSaturne(jdTT);
    CalculerUranus(jdTT);
    CalculerNeptune(jdTT);
    CalculerPluton(jdTT);
}

void CalculerAsteroides(uint8_t complet, double jdTT)
{
    LireObliquiteNutation(jdTT);
    EqTemps.Differer(jdTT);
    for (int corps = SE_CHIRON; corps <= SE_VESTA; ++corps) {
        const int ligne = corps + 1;
        int32_t retour = AppelerSwe(jdTT, corps, DrapeauxSwe);
        Positions[ligne][1] = ResultatSwe[0] * DegVersRad;
        if (complet == 1) {
            Latitudes[ligne] = static_cast<float>(ResultatSwe[1] * DegVersRad);
            RafraichirEquatoriales(ligne);
            Positions[ligne][3] = ResultatSwe[3] * DegVersRad;
        }
        NoterDisponibilite(ligne, 1, retour);
    }
    Positions[15][1] = PartFortuneMundo;
    static const int32_t corpsSupp[3] = {SE_AST_OFFSET + 1181, SE_AST_OFFSET + 16,
                                         SE_AST_OFFSET + 7066};
    for (int i = 0; i < 3; ++i) {
        const int ligne = 23 + i;
        CalculerCorpsEquatorial(corpsSupp[i], jdTT);
        Positions[ligne][1] = PositionAstreSupp.Longitude;
        if (complet == 1) {
            Latitudes[ligne] = static_cast<float>(PositionAstreSupp.Latitude);
            AscDroites[ligne] = static_cast<float>(PositionAstreSupp.AscDroite);
            Declinaisons[ligne] = static_cast<float>(PositionAstreSupp.Declinaison);
            Positions[ligne][3] = PositionAstreSupp.Vitesse;
        }
        NoterDisponibilite(ligne, 1, RetourSwe);
    }
}

void CalculerCorpsEquatorial(int32_t corps, double jdTT)
{
    AppelerSwe(jdTT, corps, DrapeauxSwe);
    const int32_t retour = RetourSwe;
    double ad, decl;
    VersEquatoriales(ResultatSwe[0], ResultatSwe[1], ResultatSwe[2], ad, decl);
    PositionAstreSupp.Longitude = ResultatSwe[0] * DegVersRad;
    PositionAstreSupp.AscDroite = ad;
    PositionAstreSupp.Declinaison = decl;
    PositionAstreSupp.Latitude = ResultatSwe[1] * DegVersRad;
    PositionAstreSupp.Vitesse = ResultatSwe[3] * DegVersRad;
    // The Sun to Pluto by their library numbers: noted as the position table's are.
    if (corps >= SE_SUN && corps <= SE_PLUTO) NoterDisponibilite(corps + 1, 0, retour);
    RetourSwe = retour;
}

double LongitudeCorpsSeule(int32_t corps, double jdTT)
{
    const int32_t retour = AppelerSwe(jdTT, corps, DrapeauxSwe & ~SEFLG_SPEED);
    if (corps >= SE_SUN && corps <= SE_PLUTO) NoterDisponibilite(corps + 1, 0, retour);
    RetourSwe = retour;
    return retour < 0 ? std::numeric_limits<double>::quiet_NaN() : ResultatSwe[0] * DegVersRad;
}

namespace {
// A point's place among those LieuCorps computes (the Sun to Pluto, then the nodes 13 and 22),
// -1 for any other.
int CaseLieuCorps(int32_t point)
{
    if (point >= 1 && point <= 10) return point - 1;
    if (point == 13) return 10;
    if (point == 22) return 11;
    return -1;
}
constexpr TLieuCorps LieuInconnu{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
// LieuCorps at the instant converted to ephemeris time, for one of its points.
TLieuCorps LieuCorpsTT(int32_t point, double jdTT)
{
    const int32_t corps = point <= 10 ? SE_SUN + point - 1 : (NoeudsVrais ? SE_TRUE_NODE : SE_MEAN_NODE);
    if (AppelerSwe(jdTT, corps, DrapeauxSwe | SEFLG_SPEED) < 0) return LieuInconnu;
    const double longitude = ResultatSwe[0] * DegVersRad;
    return {point == 22 ? NormaliserAngle(longitude + M_PI) : longitude, ResultatSwe[3] * DegVersRad};
}
}  // namespace

TLieuCorps LieuCorps(int32_t point, double jdUT)
{
    if (CaseLieuCorps(point) < 0) return LieuInconnu;
    return LieuCorpsTT(point, JdUTVersJdTT(jdUT));
}

TLieuEcliptique LieuEcliptiqueTT(int32_t corps, double jdTT)
{
    if (AppelerSwe(jdTT, corps, DrapeauxSwe | SEFLG_SPEED) < 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    return {ResultatSwe[0] * DegVersRad, ResultatSwe[1] * DegVersRad, ResultatSwe[3] * DegVersRad,
            ResultatSwe[4] * DegVersRad};
}

TLieuxCalcul::TInstantCalcul& TLieuxCalcul::Lire(double jdUT)
{
    if (2 * (static_cast<size_t>(nombre_) + 1) > places_.size()) {
        // Twice as many slots, every instant placed again.
        std::vector<int32_t> places(std::max<size_t>(256, 2 * places_.size()), -1);
        const size_t masque = places.size() - 1;
        for (int32_t i = 0; i < nombre_; ++i) {
            size_t k = HachageInstant(Case(i).jdUT) & masque;
            while (places[k] >= 0) k = (k + 1) & masque;
            places[k] = i;
        }
        places_ = std::move(places);
    }
    const size_t masque = places_.size() - 1;
    size_t k = HachageInstant(jdUT) & masque;
    while (places_[k] >= 0 && !(Case(places_[k]).jdUT == jdUT)) k = (k + 1) & masque;
    if (places_[k] < 0) {
        const double jdTT = JdUTVersJdTT(jdUT);
        if (nombre_ % ParBloc == 0) blocs_.push_back(std::make_unique_for_overwrite<TInstantCalcul[]>(ParBloc));
        TInstantCalcul& nouvel = Case(nombre_);
        nouvel.jdUT = jdUT;
        nouvel.jdTT = jdTT;
        nouvel.connus = 0;
        places_[k] = nombre_++;
    }
    dernier_ = places_[k];
    jdDernier_ = jdUT;
    return Case(dernier_);
}

TLieuCorps TLieuxCalcul::Lieu(int32_t point, double jdUT)
{
    const int k = CaseLieuCorps(point);
    if (k < 0) return LieuInconnu;
    TInstantCalcul& instant = Instant(jdUT);
    if (!(instant.connus & (1u << k))) {
        const TLieuCorps l = LieuCorpsTT(point, instant.jdTT);
        instant.longitudes[k] = l.longitude;
        instant.vitesses[k] = l.vitesse;
        instant.connus |= 1u << k;
    }
    return {instant.longitudes[k], instant.vitesses[k]};
}

double VitesseLuneSwe(double jdTT)
{
    AppelerSwe(jdTT, SE_MOON, DrapeauxSwe | SEFLG_SPEED);
    return ResultatSwe[3] * DegVersRad;
}

TPlaceTopocentrique CalculerAstreTopocentrique(int32_t corps, double jdTT, double longitudeLieu, double latitudeLieu)
{
    DemandeBibliothequeEssai();
    // The observer's place is a setting held inside the library; topocentric results are never
    // kept in the memo of positions.
    swe_set_topo(longitudeLieu, latitudeLieu, 0);
    topoPose = true;
    topoLongitude = longitudeLieu;
    topoLatitude = latitudeLieu;
    const int32_t drapeaux = DrapeauxSwe | SEFLG_SPEED | SEFLG_TOPOCTR;
    TPlaceTopocentrique p;
    AppelerSwe(jdTT, corps, drapeaux | SEFLG_EQUATORIAL);
    const int32_t retourEquatorial = RetourSwe;
    p.ascDroite = ResultatSwe[0] * DegVersRad;
    p.declinaison = ResultatSwe[1] * DegVersRad;
    AppelerSwe(jdTT, corps, drapeaux);
    p.longitude = ResultatSwe[0] * DegVersRad;
    p.latitude = ResultatSwe[1] * DegVersRad;
    p.vitesse = ResultatSwe[3] * DegVersRad;
    if (retourEquatorial < 0) RetourSwe = retourEquatorial;
    return p;
}

void CalculerTerreHeliocentrique(double jdUT)
{
    // Heliocentric for this one call only: every later computation expects geocentric flags.
    const int32_t drapeauxPrecedents = DrapeauxSwe;
    DrapeauxSwe = 8;
    AppelerSwe(JdUTVersJdTT(jdUT), SE_EARTH, DrapeauxSwe);
    Positions[1][1] = ResultatSwe[0] * DegVersRad;
    Positions[1][3] = ResultatSwe[2] * DegVersRad;
    DrapeauxSwe = drapeauxPrecedents;
}

void CalculerObliquite(double jdUT)
{
    LireObliquite(JdUTVersJdTT(jdUT));
}

// --- Nodes and apsides --------------------------------------------------------------------------

// --- What the star places need ---------------------------------------------------------------

namespace {

// A body's place as a vector (AU), with the flags given: its own buffers, so that the chart's last
// result (`ResultatSwe`) stays as it was.
bool VecteurSwe(double jdTT, int32_t corps, int32_t drapeaux, double position[3], double* vitesse = nullptr)
{
    DemandeBibliothequeEssai();
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    const int32_t ephemeride = DrapeauxSwe & (SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH);
    if (swe_calc(jdTT, corps, drapeaux | ephemeride | SEFLG_XYZ | SEFLG_EQUATORIAL, x, erreur) < 0) return false;
    for (int i = 0; i < 3; ++i) {
        position[i] = x[i];
        if (vitesse) vitesse[i] = x[i + 3];
    }
    return true;
}

void Unitaire(double v[3])
{
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) v[i] /= n;
}

void ProduitVectoriel(const double a[3], const double b[3], double c[3])
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

bool CalculerRepereEtoiles(double jdTT, TRepereEtoiles& r)
{
    const int32_t geometrique = SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL;
    const int32_t icrs = geometrique | SEFLG_J2000 | SEFLG_ICRS;
    if (!VecteurSwe(jdTT, SE_EARTH, icrs | SEFLG_BARYCTR | SEFLG_SPEED, r.Terre, r.VitesseTerre) ||
        !VecteurSwe(jdTT, SE_SUN, icrs | SEFLG_BARYCTR, r.Soleil))
        return false;
    // The library turns every place from the axes of the ICRS to the true equator of the date by
    // one rotation; the same bodies on both axes give it. Two of three planets far enough apart
    // on the sky fix it to the last digits.
    const int32_t corps[3] = {SE_SUN, SE_MARS, SE_JUPITER};
    double a[3][3], b[3][3];
    for (int k = 0; k < 3; ++k) {
        if (!VecteurSwe(jdTT, corps[k], icrs, a[k]) || !VecteurSwe(jdTT, corps[k], geometrique, b[k])) return false;
        Unitaire(a[k]);
        Unitaire(b[k]);
    }
    int i = 0, j = 1;
    double meilleur = -1;
    for (int p = 0; p < 3; ++p)
        for (int q = p + 1; q < 3; ++q) {
            double c[3];
            ProduitVectoriel(a[p], a[q], c);
            const double n = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
            if (n > meilleur) {
                meilleur = n;
                i = p;
                j = q;
            }
        }
    // Orthonormal triads on both axes; the rotation takes the first to the second.
    double A[3][3], B[3][3];
    for (int k = 0; k < 3; ++k) {
        A[0][k] = a[i][k];
        B[0][k] = b[i][k];
    }
    ProduitVectoriel(a[i], a[j], A[1]);
    ProduitVectoriel(b[i], b[j], B[1]);
    Unitaire(A[1]);
    Unitaire(B[1]);
    ProduitVectoriel(A[0], A[1], A[2]);
    ProduitVectoriel(B[0], B[1], B[2]);
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c) {
            r.Rotation[l][c] = 0;
            for (int k = 0; k < 3; ++k) r.Rotation[l][c] += B[k][l] * A[k][c];
        }
    double nutation[6] = {};
    char erreur[AS_MAXCH] = "";
    if (swe_calc(jdTT, SE_ECL_NUT, 0, nutation, erreur) < 0) return false;
    r.Obliquite = nutation[0] * DegVersRad;
    return true;
}

const std::string& DossiersEphemerides() { return cheminEphemerides; }

void CalculerNoeudsPlanetes(bool heliocentrique, double jdUT)
{
    NoeudsOuApsides(heliocentrique, jdUT, SE_NODBIT_OSCU_BAR, false);
}

void CalculerApsidesPlanetes(bool heliocentrique, double jdUT)
{
    NoeudsOuApsides(heliocentrique, jdUT, SE_NODBIT_OSCU, true);
}

// --- Houses -------------------------------------------------------------------------------------

int32_t CalculerCuspides(char lettre, double jdUT, double latitude, double longitude)
{
    DemandeBibliothequeEssai();
    const int32_t retour = swe_houses(jdUT, latitude, longitude, lettre, CuspidesSwe, AscMcSwe);
    for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>(CuspidesSwe[i] * DegVersRad);
    return retour;
}

void CalculerMaisonsArmc(char lettre, uint8_t ensemble, double ramc, double latitude,
                         double obliquite)
{
    DemandeBibliothequeEssai();
    swe_houses_armc(ramc, latitude, obliquite, lettre, CuspidesSwe, AscMcSwe);
    float* cible = ensemble == 1 ? CuspidesRadix : Cuspides;
    for (int i = 1; i <= 12; ++i) cible[i] = static_cast<float>(CuspidesSwe[i] * DegVersRad);
}

namespace {
// The declinations of the Ascendant and the MC just cast, with the obliquity they were cast with,
// through the library's transform: a column of declinations beside a derived chart's angles
// (progressed, return, clock) shows that chart's, never the natal chart's left in the table.
void DeclinerAnglesMaisons(double obliquite)
{
    for (int p : {11, 12}) {
        double ecliptique[3] = {Positions[p][1] * RadVersDeg, 0, 1}, equateur[3];
        swe_cotrans(ecliptique, equateur, -obliquite * RadVersDeg);
        Declinaisons[p] = static_cast<float>(equateur[1] * DegVersRad);
    }
}
}  // namespace

void CalculerMaisons(uint8_t systeme, double jdUT, double latitude, double obliquite)
{
    struct TDeclinaisonsAngles {
        double obliquite;
        ~TDeclinaisonsAngles() { DeclinerAnglesMaisons(obliquite); }
    } declinaisons{obliquite};
    if (latitude == 0) latitude = 1e-10;
    static const char lettres[12] = {0, 'P', 'R', 'C', 'P', 'B', 'K', 'O', 'T', 'P', 'X', 'E'};
    const double trenteDegres = M_PI / 6;

    if (systeme == 20) {
        Positions[11][1] = Positions[10][1];
        Cuspides[1] = static_cast<float>(Positions[11][1]);
        Positions[12][1] = NormaliserAngle(Positions[11][1] - M_PI / 2);
        for (int i = 2; i <= 12; ++i)
            Cuspides[i] = static_cast<float>(NormaliserAngle(Cuspides[1] + (i - 1) * trenteDegres));
        return;
    }

    SystemeMaisonsRefuse = 0;
    // The antique and whole-sign systems take only the Ascendant of the library's cusps, which it
    // gives at every latitude; the others are its cusps, Porphyry's where it could not.
    if (systeme >= 1 && systeme <= 11 &&
        CalculerCuspides(lettres[systeme], jdUT, latitude / DegVersRad, LongitudeLieu) < 0 &&
        systeme != 4 && systeme != 9)
        SystemeMaisonsRefuse = systeme;
    Positions[11][1] = Cuspides[1];
    Positions[12][1] = Cuspides[10];

    switch (systeme) {
    case 4:
        Cuspides[1] = static_cast<float>(NormaliserAngle(Positions[11][1] - 15 * DegVersRad));
        for (int i = 2; i <= 12; ++i)
            Cuspides[i] = static_cast<float>(NormaliserAngle(Cuspides[1] + (i - 1) * trenteDegres));
        break;
    case 9: {
        const double ascDeg = Positions[11][1] / DegVersRad;
        const int32_t debut = (static_cast<int32_t>(std::trunc(ascDeg)) / 30) * 30;
        Cuspides[1] = static_cast<float>(debut * DegVersRad + 5.235987755982989e-7);
        for (int i = 2; i <= 12; ++i)
            Cuspides[i] = static_cast<float>(NormaliserAngle(Cuspides[1] + (i - 1) * trenteDegres));
        break;
    }
    case 10:
        Positions[11][1] = AscMcSwe[0] * DegVersRad;
        break;
    case 11:
        Positions[11][1] = AscMcSwe[0] * DegVersRad;
        Positions[12][1] = AscMcSwe[1] * DegVersRad;
        break;
    default:
        break;
    }
}

// --- Time and angles ----------------------------------------------------------------------------

double DeltaT(double jdUT)
{
    DemandeBibliothequeEssai();
    const int32_t ephemeride = DrapeauxSwe & (SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH);
    char erreur[AS_MAXCH] = "";
    return swe_deltat_ex(jdUT, ephemeride ? ephemeride : SEFLG_SWIEPH, erreur);
}

double JdTTVersJdUT(double jdTT)
{
    // Delta T changes by under a second a day: the second step is exact to far below a
    // microsecond.
    const double jdUT = jdTT - DeltaT(jdTT);
    return jdTT - DeltaT(jdUT);
}

double RamcApparent(double jdUT, double longitudeDegres)
{
    DemandeBibliothequeEssai();
    return swe_degnorm(swe_sidtime(jdUT) * 15 + longitudeDegres);
}

TEquationDuTemps::operator float() const
{
    if (enAttente_) {
        // Its own message buffer: reading the value leaves the last position's message alone.
        double e = 0;
        char erreur[AS_MAXCH] = "";
        const char* essai = EchecEssaiBibliotheque(CorpsEquationDuTemps);
        const int32_t retour = essai ? ERR : swe_time_equ(JdTTVersJdUT(instant_), &e, erreur);
        if (essai) std::snprintf(erreur, sizeof erreur, "%s", essai);
        valeur_ = retour == ERR ? 0.0f : static_cast<float>(24.0 * e);
        enAttente_ = false;
        // An action that reads the value (a chart drawn, its footer) stops on its failure as on a
        // position's. Read outside one (a copy of the chart taken around an event), it stays
        // unnoted: the action that shows it will compute it again.
        if (retour == ERR && arretSurEchec) {
            enAttente_ = true;
            NoterEchec(erreur, instant_);
        }
    }
    return valeur_;
}

double CalculerEquationDuTemps(double jdUT)
{
    double e = 0;
    ErreurSwe[0] = 0;
    if (const char* essai = EchecEssaiBibliotheque(CorpsEquationDuTemps)) {
        std::snprintf(ErreurSwe, sizeof ErreurSwe, "%s", essai);
        NoterRetour(ERR, jdUT);
        return 0;
    }
    NoterRetour(swe_time_equ(jdUT, &e, ErreurSwe), jdUT);
    return 24.0 * e;
}

double VitesseLune(double t)
{
    const double t2 = t * t, t3 = t2 * t;
    const double mp = (296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3) * DegVersRad;
    const double d = (350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3) * DegVersRad;
    const double f = (11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3) * DegVersRad;
    const double m = (358.475833 + 35999.04975 * t - 0.00015 * t2 - 0.0000033 * t3) * DegVersRad;
    double v = 13.176397;
    v += 1.434006 * std::cos(mp);
    v += 0.280135 * std::cos(2 * d);
    v += 0.251632 * std::cos(2 * d - mp);
    v += 0.097420 * std::cos(2 * mp);
    v -= 0.052799 * std::cos(2 * f);
    v += 0.034848 * std::cos(mp + 2 * d);
    v += 0.018732 * std::cos(2 * d - m);
    v += 0.010316 * std::cos(2 * d - m - mp);
    v += 0.008649 * std::cos(m - mp);
    v -= 0.008642 * std::cos(mp + 2 * f);
    v -= 0.007471 * std::cos(m + mp);
    v -= 0.007387 * std::cos(d);
    v += 0.006864 * std::cos(3 * mp);
    v += 0.006650 * std::cos(4 * d - mp);
    v += 0.003523 * std::cos(2 * d + 2 * mp);
    v += 0.003377 * std::cos(4 * d - 2 * mp);
    v += 0.003287 * std::cos(4 * d);
    v -= 0.003193 * std::cos(m);
    v -= 0.003003 * std::cos(m + 2 * d);
    v += 0.002577 * std::cos(2 * d + mp - m);
    v -= 0.002567 * std::cos(2 * f - mp);
    v -= 0.001794 * std::cos(2 * d - 2 * mp);
    v -= 0.001716 * std::cos(mp - 2 * f - 2 * d);
    v -= 0.001698 * std::cos(m + 2 * d - mp);
    v -= 0.001415 * std::cos(2 * d + 2 * f);
    v += 0.001183 * std::cos(2 * mp - m);
    v += 0.001150 * std::cos(m + d);
    v -= 0.001035 * std::cos(mp + d);
    v -= 0.001019 * std::cos(2 * mp + 2 * f);
    v -= 0.001006 * std::cos(m + 2 * mp);
    return v * DegVersRad;
}

double ObliquiteVraie(double jdUT) { return ObliquiteVraieTT(JdUTVersJdTT(jdUT)); }

double ObliquiteVraieTT(double jdTT)
{
    AppelerSwe(jdTT, SE_ECL_NUT, 0);
    return ResultatSwe[0] * DegVersRad;
}

void AnglesArmc(double ramc, double latitude, double obliquite, double& ascendant, double& mc)
{
    DemandeBibliothequeEssai();
    // The angles do not depend on the house system; Porphyry computes at every latitude.
    double cuspides[13], angles[10];
    swe_houses_armc(ramc / DegVersRad, latitude / DegVersRad, obliquite / DegVersRad, 'O', cuspides, angles);
    ascendant = angles[0] * DegVersRad;
    mc = angles[1] * DegVersRad;
}

double AscendantArmc(double ramc, double latitude, double obliquite)
{
    double ascendant = 0, mc = 0;
    AnglesArmc(ramc, latitude, obliquite, ascendant, mc);
    return ascendant;
}

// --- Rise, set, eclipses, phenomena ---------------------------------------------------------------

int32_t CalculerLeverCoucher(int32_t corps, int32_t evenement, double* position, double jdUT,
                             double* temps)
{
    DemandeBibliothequeEssai();
    const int32_t bits = evenement + (corps == SE_MOON ? SE_BIT_DISC_CENTER
                                                       : SE_BIT_DISC_CENTER + SE_BIT_NO_REFRACTION);
    char etoile[2] = "";
    ErreurSwe[0] = 0;
    return NoterRetour(swe_rise_trans(jdUT, corps, etoile, DrapeauxSwe, bits, position, 0, 15, temps, ErreurSwe), jdUT);
}

void ChercherEclipseSolaire(bool arriere, double* instants, int32_t& type, double jdUT)
{
    DemandeBibliothequeEssai();
    ErreurSwe[0] = 0;
    type = NoterRetour(swe_sol_eclipse_when_glob(jdUT, DrapeauxFichiersSwe, 0, instants, arriere ? 1 : 0,
                                                 ErreurSwe),
                       jdUT);
}

int32_t ChercherEclipseLunaire(bool arriere, double* instants, double jdUT)
{
    DemandeBibliothequeEssai();
    ErreurSwe[0] = 0;
    return NoterRetour(swe_lun_eclipse_when(jdUT, DrapeauxFichiersSwe, 0, instants, arriere ? 1 : 0, ErreurSwe),
                       jdUT);
}

int32_t CirconstancesEclipseLunaire(double* position, double* attributs, double jdUT)
{
    DemandeBibliothequeEssai();
    ErreurSwe[0] = 0;
    return NoterRetour(swe_lun_eclipse_how(jdUT, DrapeauxFichiersSwe, position, attributs, ErreurSwe), jdUT);
}

int32_t LieuEclipseSolaire(double* position, double* attributs, double jdUT)
{
    DemandeBibliothequeEssai();
    ErreurSwe[0] = 0;
    return NoterRetour(swe_sol_eclipse_where(jdUT, DrapeauxFichiersSwe, position, attributs, ErreurSwe), jdUT);
}

void CalculerPhenomenes(int32_t corps, double* attributs, double jdUT)
{
    DemandeBibliothequeEssai();
    ErreurSwe[0] = 0;
    RetourSwe = NoterRetour(swe_pheno_ut(jdUT, corps, DrapeauxVitesses, attributs, ErreurSwe), jdUT);
}

uint64_t NbAppelsEphemeride() { return AppelsEphemeride; }
uint64_t NbCalculsSwe() { return CalculsSwe; }
