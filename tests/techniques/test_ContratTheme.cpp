// Every exported computation of the techniques that samples bodies through the chart's shared
// tables leaves the chart as it found it: a window that calls one and then reads its natal chart
// from the tables reads its natal chart. Each computation runs on one test chart; afterwards the
// guard's comparison must be empty, and a few tables are also compared here by their own
// globals, so that a table the guard's list forgets is still seen. The few computations whose
// purpose is to put another chart into the tables (a window then shows it) are listed apart, with
// the reason, and must indeed change them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "VespraChemins.h"
#include "core/Angles.h"
#include "core/FicheClient.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "support/TablesDirectes.h"
#include "support/ThemeEssai.h"
#include "techniques/ciel/CielCalculs.h"
#include "techniques/ciel/FenetresCiel.h"
#include "techniques/directions/DirAlca.h"
#include "techniques/directions/DirMiPoints.h"
#include "techniques/directions/DirMundo.h"
#include "techniques/directions/FenetresDirections.h"
#include "techniques/directions/Kundig.h"
#include "techniques/directions/MundoCalc.h"
#include "techniques/directions/MvtDomitude.h"
#include "techniques/directions/NewDirect.h"
#include "techniques/directions/TPDyn3.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/localspace/Cartog.h"
#include "techniques/localspace/QuatreThemesCalculs.h"
#include "techniques/localspace/Reloc_plani.h"
#include "techniques/assessment/FiguresRecherche.h"
#include "techniques/assessment/InterpreLectures.h"
#include "techniques/assessment/MoonHouses.h"
#include "techniques/lunaisons/MooPhase.h"
#include "techniques/lunaisons/ephem_graph.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/periods/PeriodesCalcul.h"
#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/points/CosmoCalcul.h"
#include "techniques/points/EtoilesCalculs.h"
#include "techniques/progressions/DataTP.h"
#include "techniques/progressions/DecProg.h"
#include "techniques/progressions/NLPeriod.h"
#include "techniques/progressions/NewProgress.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/JonHerm.h"
#include "techniques/returns/Persona.h"
#include "techniques/returns/RevSolCalculs.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/SolLune.h"
#include "techniques/returns/Zoe.h"
#include "techniques/traditional/ChainesPlanet.h"
#include "techniques/traditional/MedievalCalcul.h"
#include "techniques/transits/CalculsTransits.h"
#include "techniques/transits/Ephem_Rect.h"
#include "techniques/transits/MOUV12a.h"
#include "techniques/transits/Route.h"
#include "techniques/transits/TRLentes.h"
#include "techniques/transits/Transcla.h"
#include "techniques/transits/Transit.h"
#include "techniques/transits/Translst.h"
#include "tests/support/SourcesProgramme.h"

// ---- What the source tree says: which exported computations touch the chart's tables ----------
//
// The contract's lists are written by hand, so a computation added later, or one forgotten, would
// escape them. The sources are read here as the test runs: every function the headers of
// techniques/ export whose body writes one of the chart's shared tables (an assignment, an
// increment, the table handed whole to a routine, a chart put back), or calls a function that
// does, anywhere in the tree, must be on one of the contract's lists or set apart with a reason.
// The reading is by tokens, not by a compiler: a call is matched by the function's name, so it
// errs towards listing too much, never too little.
namespace sources_contrat {

// The shared tables of the chart and the settings lent with it: what the loan lends (TEtatTheme,
// TChoixTheme), read from the program itself, so that a table added to the loan is watched here.
const std::set<std::string>& TablesPartagees()
{
    static const std::set<std::string> t = [] {
        std::set<std::string> noms;
        for (const std::string& n : TEtatTheme::Noms()) noms.insert(n);
        for (const std::string& n : TChoixTheme::Noms()) noms.insert(n);
        return noms;
    }();
    return t;
}

// The tables a routine may fill when handed them whole (arrays and records).
bool TableRemplissable(const std::string& t)
{
    static const std::set<std::string> scalaires = {"ColonneCalcul", "SystemeMaisonsRefuse", "PointLever",
        "PointEst", "PartFortuneMundo", "JourJulien", "JourJulienTT", "TempsSideral", "ObliquiteDegres",
        "Obliquite", "NutationLongitude", "EqTemps", "LatitudeLieu", "LongitudeLieu", "FuseauHoraire",
        "TypeTheme", "TitreTheme", "LigneDateHeure", "CoordonneesTexte", "SystemeMaisons",
        "NbPointsAffiches", "NoeudsVrais", "LuneNoireMoyenne", "TermesEgyptiens",
        "RoueDomitudes", "NbPlanetesJeu", "Topocentrique"};
    return !scalaires.count(t);
}

bool Identifiant(const std::string& j) { return !j.empty() && (std::isalpha(static_cast<unsigned char>(j[0])) || j[0] == '_'); }

// The tokens of a source file: comments, preprocessor lines and the contents of literals left out.
std::vector<std::string> Jetons(const std::string& s)
{
    std::vector<std::string> out;
    const size_t n = s.size();
    bool debutLigne = true;
    for (size_t i = 0; i < n;) {
        const char c = s[i];
        if (c == '\n') { debutLigne = true; ++i; continue; }
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        if (debutLigne && c == '#') {
            while (i < n && s[i] != '\n') i += (s[i] == '\\' && i + 1 < n) ? 2 : 1;
            continue;
        }
        debutLigne = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') { while (i < n && s[i] != '\n') ++i; continue; }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t f = s.find("*/", i + 2);
            i = f == std::string::npos ? n : f + 2;
            continue;
        }
        if (c == 'R' && i + 1 < n && s[i + 1] == '"') {
            const size_t p = s.find('(', i + 2);
            const std::string fin = ")" + s.substr(i + 2, p - i - 2) + "\"";
            const size_t f = s.find(fin, p);
            i = f == std::string::npos ? n : f + fin.size();
            out.emplace_back("\"");
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < n && s[k] != c && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
            i = k + 1;
            out.emplace_back("\"");
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t k = i;
            while (k < n && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) ++k;
            out.push_back(s.substr(i, k - i));
            i = k;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t k = i;
            while (k < n && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '.' || s[k] == '\'')) ++k;
            out.emplace_back("0");
            i = k;
            continue;
        }
        static const char* const doubles[] = {"::", "++", "--", "->", "+=", "-=", "*=", "/=", "%=", "&=",
                                              "|=", "^=", "==", "!=", "<=", ">=", "&&", "||"};
        bool double_ = false;
        for (const char* d : doubles)
            if (i + 1 < n && s[i] == d[0] && s[i + 1] == d[1]) {
                out.emplace_back(d);
                i += 2;
                double_ = true;
                break;
            }
        if (double_) continue;
        out.emplace_back(1, c);
        ++i;
    }
    return out;
}

size_t Fermante(const std::vector<std::string>& t, size_t i, const char* ouvre, const char* ferme)
{
    int d = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == ouvre) ++d;
        else if (t[i] == ferme && --d == 0) return i;
    }
    return t.size();
}

bool MotCle(const std::string& j)
{
    static const std::set<std::string> m = {"if", "while", "for", "switch", "return", "sizeof", "catch",
        "decltype", "static_assert", "alignof", "alignas", "noexcept", "defined", "operator", "new", "delete",
        "throw", "co_return", "requires", "template", "typename"};
    return m.count(j) > 0;
}

// A declaration or definition of a function at namespace (or class) scope.
struct TFonctionSource {
    std::string nom;        // short name
    std::string classe;     // the class of a member, "" for a free function
    size_t debutCorps = 0, finCorps = 0;  // the body's tokens, 0 and 0 for a declaration
};

// Walks the scopes of a file's tokens and lists its functions.
std::vector<TFonctionSource> Fonctions(const std::vector<std::string>& t)
{
    std::vector<TFonctionSource> res;
    std::vector<char> portees;  // 'N' namespace, 'C' class, 'B' any other block
    std::vector<std::string> classes;  // the names of the classes open
    auto aPortee = [&] {
        for (char p : portees)
            if (p == 'B') return false;
        return true;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const std::string& j = t[i];
        if (j == "{") { portees.push_back('B'); continue; }
        if (j == "}") {
            if (!portees.empty() && portees.back() == 'C') classes.pop_back();
            if (!portees.empty()) portees.pop_back();
            continue;
        }
        if (!aPortee()) continue;
        if (j == "namespace" || ((j == "class" || j == "struct" || j == "union") &&
                                 (i == 0 || (t[i - 1] != "<" && t[i - 1] != "," && t[i - 1] != "enum")))) {
            size_t k = i + 1;
            while (k < t.size() && t[k] != "{" && t[k] != ";" && t[k] != "(" && t[k] != "=") ++k;
            if (k < t.size() && t[k] == "{") {
                portees.push_back(j == "namespace" ? 'N' : 'C');
                if (j != "namespace") classes.push_back(i + 1 < k ? t[i + 1] : "");
                i = k;
            }
            continue;
        }
        if (!Identifiant(j) || MotCle(j) || i + 1 >= t.size() || t[i + 1] != "(") continue;
        // A member's initializer (": base(x), membre(y) {") is no definition.
        if (i > 0 && (t[i - 1] == "." || t[i - 1] == "->" || t[i - 1] == "=" || t[i - 1] == "(" ||
                      t[i - 1] == "," || t[i - 1] == ":" || t[i - 1] == "return" || t[i - 1] == "operator" ||
                      t[i - 1] == "new" || t[i - 1] == "~"))
            continue;
        const size_t ferme = Fermante(t, i + 1, "(", ")");
        size_t k = ferme + 1;
        while (k < t.size() && (t[k] == "const" || t[k] == "noexcept" || t[k] == "override" || t[k] == "final" ||
                                t[k] == "mutable" || t[k] == "&" || t[k] == "&&"))
            ++k;
        if (k < t.size() && t[k] == "->")
            while (k < t.size() && t[k] != "{" && t[k] != ";") ++k;
        if (k >= t.size()) break;
        TFonctionSource f;
        f.nom = j;
        if (i > 1 && t[i - 1] == "::") f.classe = t[i - 2];
        else if (!classes.empty()) f.classe = classes.back();
        if (t[k] == "{") {
            f.debutCorps = k;
            f.finCorps = Fermante(t, k, "{", "}");
            res.push_back(f);
            i = f.finCorps;
        } else if (t[k] == ";" && i > 0 && (Identifiant(t[i - 1]) || t[i - 1] == ">" || t[i - 1] == "*" ||
                                             t[i - 1] == "&")) {
            res.push_back(f);
            i = k;
        } else {
            i = ferme;
        }
    }
    return res;
}

// What a body writes of the tables directly: the first one it names, or "".
std::string TableEcrite(const std::vector<std::string>& t, size_t debut, size_t fin)
{
    static const std::set<std::string> affectations = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="};
    for (size_t i = debut + 1; i < fin; ++i) {
        if (t[i] == "Remettre" && t[i + 1] == "(") return "a chart put back";
        if (!TablesPartagees().count(t[i]) || t[i - 1] == "." || t[i - 1] == "->" || t[i - 1] == "::") continue;
        if (t[i - 1] == "(" && (t[i - 2] == "sizeof" || t[i - 2] == "size" || t[i - 2] == "decltype")) continue;
        size_t k = i + 1;
        for (;;) {
            if (k < fin && t[k] == "[") k = Fermante(t, k, "[", "]") + 1;
            else if (k < fin && t[k] == "." && Identifiant(t[k + 1])) k += 2;
            else break;
        }
        if (k >= fin) continue;
        const std::string& apres = t[k];
        const std::string& avant = t[i - 1];
        if (affectations.count(apres) || apres == "++" || apres == "--" || avant == "++" || avant == "--" ||
            avant == "&")
            return t[i];
        // Handed whole to a routine (or one row of the positions): the routine may fill it. A
        // single value handed over is read.
        const bool entiere = k == i + 1 || (t[i] == "Positions" && t[i + 1] == "[" && Fermante(t, i + 1, "[", "]") + 1 == k);
        if (entiere && TableRemplissable(t[i]) && (avant == "(" || avant == ",") && (apres == "," || apres == ")"))
            return t[i];
    }
    return "";
}

// Why each function of the tree touches the tables: the table it writes, or the function it calls
// that does. Free functions by name, members as "Class::name"; a call inside a member goes to its
// class's member of that name when there is one, else to the free function.
std::map<std::string, std::string> FonctionsQuiTouchent(const std::string& racine)
{
    // The doors of a user's action and the guard put back what they found: what runs inside them
    // is the caller's.
    static const std::set<std::string> remettent = {"ExecuterArreteSurEphemerideAbimee", "ProtegerAction"};
    struct TCorps {
        std::string pourquoi;
        std::string classe;
        std::set<std::pair<std::string, std::string>> appels;  // (qualifier or "", name)
    };
    std::map<std::string, TCorps> corps;
    for (const SourceProgramme& source : SourcesProgramme(racine)) {
        const std::vector<std::string> t = Jetons(source.texte);
        for (const TFonctionSource& fn : Fonctions(t)) {
            if (fn.finCorps == 0) continue;
            const std::string cle = fn.classe.empty() ? fn.nom : fn.classe + "::" + fn.nom;
            if (remettent.count(cle)) continue;
            TCorps& c = corps[cle];
            c.classe = fn.classe;
            if (c.pourquoi.empty()) {
                const std::string table = TableEcrite(t, fn.debutCorps, fn.finCorps);
                if (!table.empty()) c.pourquoi = "writes " + table;
            }
            for (size_t i = fn.debutCorps + 1; i < fn.finCorps; ++i) {
                if (!Identifiant(t[i]) || t[i + 1] != "(" || MotCle(t[i])) continue;
                const std::string& avant = t[i - 1];
                if (avant == "." || avant == "->" || avant == "new") continue;
                c.appels.insert({avant == "::" && Identifiant(t[i - 2]) ? t[i - 2] : "", t[i]});
            }
        }
    }
    std::map<std::string, std::string> touchent;
    for (const auto& [nom, c] : corps)
        if (!c.pourquoi.empty()) touchent[nom] = c.pourquoi;
    auto appelee = [&](const TCorps& c, const std::pair<std::string, std::string>& a) -> std::string {
        const std::string& qualifiant = a.first.empty() ? c.classe : a.first;
        if (!qualifiant.empty() && corps.count(qualifiant + "::" + a.second)) return qualifiant + "::" + a.second;
        return a.second;
    };
    for (bool change = true; change;) {
        change = false;
        for (const auto& [nom, c] : corps) {
            if (touchent.count(nom)) continue;
            for (const auto& a : c.appels) {
                const std::string cible = appelee(c, a);
                if (cible != nom && touchent.count(cible)) {
                    touchent[nom] = "calls " + cible;
                    change = true;
                    break;
                }
            }
        }
    }
    return touchent;
}

// The free functions the headers of techniques/ declare or define, each with its header.
std::map<std::string, std::string> ExportsTechniques(const std::string& racine)
{
    std::map<std::string, std::string> exports;
    for (const SourceProgramme& source : SourcesProgramme(racine, {"techniques"})) {
        if (!source.Entete()) continue;
        for (const TFonctionSource& fn : Fonctions(Jetons(source.texte)))
            if (fn.classe.empty()) exports.emplace(fn.nom, source.nom);
    }
    return exports;
}

}  // namespace sources_contrat

namespace {

struct TCalculTheme {
    const char* nom;
    std::function<void()> appel;
};

// A computation whose purpose is to put a chart into the tables, and why; `appel` is empty where
// it needs its window.
struct TCalculVoulu {
    const char* nom;
    const char* raison;
    std::function<void()> appel;
};

// The readings' texts, each key an empty entry: the readings then compute all they would write.
class TSourceVideContrat : public TSourceTextes {
public:
    bool Entrees(const std::string&, const std::string&, TModeEntrees, std::vector<TCorpsEntree>& entrees,
                 std::string*) override
    {
        entrees.clear();
        return true;
    }
    bool Existe(const std::string&) override { return true; }
};

std::string Joindre(const std::vector<std::string>& noms)
{
    std::string s;
    for (const std::string& n : noms) s += (s.empty() ? "" : ", ") + n;
    return s;
}

class ContratTheme : public ::testing::Test {
protected:
    // The test chart as a chart window holds it: computed, its natal copy in column 6 and in
    // CuspidesRadix, the second chart of a synastry beside it.
    void SetUp() override
    {
        PreparerCalculTheme(FicheTestParis2000());
        CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
        CopierRadix();
        FicheSecondTheme = FicheTromso1990();
        for (int i = 1; i <= 12; ++i) CuspidesSecondTheme[i] = CuspidesRadix[i] + 0.5f;
        jdNatal = JourJulien;
        for (int p = 1; p <= 14; ++p) natal[p] = Positions[p][6];
        chart = TEtatTheme::Lire();
    }
    void TearDown() override { ReinitialiserEtat(); }

    // Each computation of the contract called on the test chart (the options it reads set first).
    std::vector<TCalculTheme> Calculs();
    // The computations meant to put a chart into the tables.
    std::vector<TCalculVoulu> Voulus();

    double jdNatal = 0;
    double natal[17] = {};
    TEtatTheme chart;
    // What the calls of Calculs() read.
    double jd = 0;
    const double* n = natal;
    std::vector<TLigneProgression> lignesProgression;
    TChoixNewProgress choixProgression;
    TDepartRoute departRoute;
    std::vector<TLigneRoute> lignesRoute;
    TSourceVideContrat textes;
    TOptionsLecture lecture;
    TEtatTheme natalLecture;
    TEtatRS retour;
};

std::vector<TCalculTheme> ContratTheme::Calculs()
{
    jd = jdNatal;
    choixProgression.AgeDebut = 20;
    choixProgression.AgeFin = 21;
    departRoute = DepartRoute(jd + 365.25 * 20, 9);
    for (int p = 1; p <= 13; ++p) choixProgression.PointsProgresses[p] = choixProgression.PointsNatals[p] = true;
    for (int a = 1; a <= 14; ++a) choixProgression.AspectsChoisis[a] = true;
    lecture.j0 = jd + 365.25 * 20;
    lecture.texteDate = JdVersDate(lecture.j0);
    lecture.jdNatal = jd;
    natalLecture = ThemeNatalLecture(FicheCourante);

    return {
        // ciel
        {"EclipsesEtVous", [&] { EclipsesEtVous(2000, 2000, 2.0, RadixCourant()); }},
        {"EclipsesSurRadix", [&] { EclipsesSurRadix(jd, 2.0, RadixCourant()); }},
        {"JoursContraints", [&] { JoursContraints(2000, n[7]); }},
        {"RetoursPhaseLune", [&] { RetoursPhaseLune(2000, n[2] - n[1]); }},
        {"RetoursVenusMars", [&] { RetoursVenusMars(2000, n[5] - n[4]); }},
        {"LignesPhasesVenusMars2004", [&] { LignesPhasesVenusMars2004(); }},
        {"LignesConjonctionsVenusMars", [&] { LignesConjonctionsVenusMars({"2451000.25", "2450000.75"}); }},
        {"LignesVitesseVenus", [&] { LignesVitesseVenus(); }},
        {"LignesVenusMarsFevrierMars2022", [&] { LignesVenusMarsFevrierMars2022(); }},
        // directions
        {"LireThemeAlca", [&] { LireThemeAlca(); }},
        {"DirectionsEnAscDroite, DirectionsEnAscOblique, DirectionsMixte, IngresEnTermes", [&] {
             TChoixAlca c;
             for (int i = 1; i <= 12; ++i) c.Dirigees[i] = c.Natales[i] = true;
             for (bool& a : c.Aspects) a = true;
             const TThemeAlca t = LireThemeAlca();
             DirectionsEnAscDroite(t, c);
             DirectionsEnAscOblique(t, c);
             DirectionsMixte(t, c);
             IngresEnTermes(t, c, false);
         }},
        {"ArcsSolaires", [&] { ArcsSolaires(0, 30, jd, n[1]); }},
        {"DirectionsArcSolaire", [&] {
             double lon[17] = {};
             bool dirigees[17], natales[17], aspects[9];
             for (int p = 1; p <= 16; ++p) lon[p] = n[std::min(p, 14)];
             for (bool& b : dirigees) b = true;
             for (bool& b : natales) b = true;
             for (bool& b : aspects) b = true;
             DirectionsArcSolaire(lon, 20, 22, jd, TModeArc::Points, 0, dirigees, natales, aspects);
         }},
        {"DaterDirectionsArc", [&] {
             std::vector<TDirectionArc> d(1);
             d[0].Arc = 0.3;
             DaterDirectionsArc(d, jd, n[1]);
         }},
        {"ThemeDirMundoCourant", [&] { ThemeDirMundoCourant(); }},
        {"ArcPourLaDate", [&] { ArcPourLaDate(ThemeDirMundoCourant(), jd + 365.25 * 30); }},
        {"AgeDeLArc", [&] {
             const TThemeDirMundo t = ThemeDirMundoCourant();
             AgeDeLArc(t.Cadre, t.AscDroiteSoleil, jd, 0.3);
         }},
        {"CalculerDirections", [&] {
             TSelectionDirMundo s;
             for (int i = 1; i <= 15; ++i) s.Dirigees[i] = s.Natales[i] = true;
             for (bool& a : s.Aspects) a = true;
             s.FinPlus1 = 31;
             CalculerDirections(ThemeDirMundoCourant(), s);
         }},
        {"DirectionsAutourDeLaDate", [&] {
             bool points[16];
             for (bool& p : points) p = true;
             DirectionsAutourDeLaDate(ThemeDirMundoCourant(), jd + 365.25 * 30, points);
         }},
        {"MouvementSolaireDuJour", [&] { MouvementSolaireDuJour(jd); }},
        {"CalculerRectificationDuzeve", [&] { CalculerRectificationDuzeve(0.1); }},
        {"LireThemeDirections", [&] { LireThemeDirections(); }},
        {"CycleMeton", [&] { CycleMeton(LireThemeDirections()); }},
        {"TransitsTPDyn3", [&] { TransitsTPDyn3(jd + 365.25 * 30, 5); }},
        // ephemerides
        {"ChercherAspectsAuChoix", [&] { ChercherAspectsAuChoix(jd, jd + 30, {0, 1}, {2, 3}, {0, 3}); }},
        {"ChercherConjonctionsEnSigne", [&] { ChercherConjonctionsEnSigne(jd, jd + 60, {0, 1}, {2, 3}, 1); }},
        {"EphemerideRapide", [&] { EphemerideRapide(2000); }},
        {"ChercherStations", [&] { ChercherStations(2000); }},
        {"ChercherIngres", [&] { ChercherIngres(2000); }},
        {"ChercherAspects", [&] { ChercherAspects(2000, 0, {0, 3}); }},
        {"ChercherAspectsLune", [&] { ChercherAspectsLune(2000, 1, false, {0, 3}); }},
        {"ChercherEclipses", [&] { ChercherEclipses(2000); }},
        {"ChercherSerieSaros", [&] { ChercherSerieSaros(139, CheminFichier("SarosSer.txt")); }},
        {"ChercherPhasesVenus", [&] { ChercherPhasesVenus(2000); }},
        {"ChercherElongations", [&] { ChercherElongations(2000); }},
        {"EphemerideHeliocentrique", [&] { EphemerideHeliocentrique(2000); }},
        {"ChercherLunaisons", [&] { ChercherLunaisons(2000); }},
        {"ChercherIngresLunaires", [&] { ChercherIngresLunaires(2000); }},
        {"ChercherMaisonsLunaires", [&] { ChercherMaisonsLunaires(jd); }},
        {"ChercherOccultations", [&] { ChercherOccultations(2000); }},
        {"ChercherPhasesMercure", [&] { ChercherPhasesMercure(2000); }},
        {"ChercherBoucles", [&] { ChercherBoucles(2, jd, 120); }},
        {"ChercherTriplesConjonctions", [&] { ChercherTriplesConjonctions({3, 4, 5}, jd, 60, 0.1); }},
        {"ChercherNouvellesLunesConjointes", [&] { ChercherNouvellesLunesConjointes(jd, 60, 0.1); }},
        // assessment, lunations
        {"ThemeNatalLecture", [&] { ThemeNatalLecture(FicheTromso1990()); }},
        {"LectureNatale", [&] { TComposition c(textes); LectureNatale(c, lecture, natalLecture); }},
        {"LecturePhaseLunaire", [&] { TComposition c(textes); LecturePhaseLunaire(c, natalLecture); }},
        {"LectureAspectsMajeurs", [&] { TComposition c(textes); LectureAspectsMajeurs(c, natalLecture); }},
        {"LectureTransits", [&] { TComposition c(textes); LectureTransits(c, lecture, natalLecture); }},
        {"LectureLuneProgressee", [&] { TComposition c(textes); LectureLuneProgressee(c, lecture, natalLecture); }},
        {"LectureLunaisons", [&] { TComposition c(textes); LectureLunaisons(c, lecture, natalLecture); }},
        {"LectureLuneNoire", [&] { TComposition c(textes); LectureLuneNoire(c, lecture, natalLecture); }},
        {"LectureRevolutionSolaire", [&] {
             TComposition c(textes);
             LectureRevolutionSolaire(c, lecture, natalLecture, natalLecture, lecture.j0);
         }},
        {"LongitudesFiche", [&] {
             TLongitudesFigures l;
             LongitudesFiche(FicheTromso1990(), l, nullptr);
         }},
        {"RechercherFigureDansFichiers", [&] {
             const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                             ("vespra-contrat-" + std::to_string(::getpid()) + ".thz");
             EcrireFichesThemes(f.string(), {FicheTromso1990(), FicheFinDeFichier()});
             RechercherFigureDansFichiers({f.string()}, 11, 10);
             std::filesystem::remove(f);
         }},
        {"EchantillonnerEntrees, IndiceDelta, ConcentrationsPlanetaires", [&] {
             const TEchantillonnage e = Echantillonnage(2000, 2);
             EchantillonnerEntrees({1, 5}, false, e);
             IndiceDelta({5, 7}, e);
             ConcentrationsPlanetaires(2000);
         }},
        {"NouvelleLuneCadre", [&] { NouvelleLuneCadre(jd, n[1], n[2]); }},
        {"PhasesLunairesAnnee", [&] { PhasesLunairesAnnee(2000); }},
        // periods
        {"ChercherConjonctionArriere", [&] { ChercherConjonctionArriere(6, 7, jd, 800); }},
        {"TableAnnee", [&] {
             std::vector<TLever> levers(10);
             for (int i = 0; i < 10; ++i) {
                 levers[i].Indice = i + 1;
                 levers[i].Signe = 1 + i % 12;
             }
             std::string titre;
             TableAnnee(levers, 20, n[1], jd + 365.25 * 20, 1, titre);
         }},
        {"CalculerTableCycles", [&] {
             double natal14[14] = {};
             for (int p = 1; p <= 13; ++p) natal14[p] = n[p];
             CalculerTableCycles(jd + 365.25 * 20, 2 * DegVersRad, false, natal14);
         }},
        {"AjusterHeureArriveeSoleil", [&] { AjusterHeureArriveeSoleil(n[1] + 0.2, jd + 12); }},
        {"RetoursLunairesAnniversaire", [&] { RetoursLunairesAnniversaire(jd + 365.25, n[2]); }},
        // points
        {"RetourSolaireCosmo", [&] { RetourSolaireCosmo(20, jd, n[1]); }},
        {"RetourLunaireCosmo", [&] { RetourLunaireCosmo(jd + 3, n[2]); }},
        {"LongitudeSoleilEphemeride", [&] { LongitudeSoleilEphemeride(jd + 3); }},
        // progressions
        {"CalculerDeclinaisonsProgressees", [&] {
             TSeriesDeclinaisons s;
             s.JourDebut = jd;
             CalculerDeclinaisonsProgressees(s);
         }},
        {"ChercherConjonctionsParalleles", [&] { ChercherConjonctionsParalleles(jd); }},
        {"ChercherEvenementsNodaux", [&] { ChercherEvenementsNodaux(jd); }},
        {"CalculerCourbeNoeud", [&] { CalculerCourbeNoeud(jd); }},
        {"ProgressionsVersNatal", [&] {
             TJoursProgresses jours;
             ProgressionsVersNatal(choixProgression, jours, lignesProgression);
         }},
        {"StationsProgressees", [&] {
             TJoursProgresses jours;
             StationsProgressees(choixProgression, jours, lignesProgression);
         }},
        {"ProgressionsVersProgressions", [&] {
             TJoursProgresses jours;
             ProgressionsVersProgressions(choixProgression, jours, lignesProgression);
         }},
        {"LuneProgressee", [&] { LuneProgressee(choixProgression, lignesProgression); }},
        {"TraiterAscEtMC", [&] {
             TJoursProgresses jours;
             TraiterAscEtMC(choixProgression, jours, lignesProgression);
         }},
        {"ProgressionsTertiaires", [&] { ProgressionsTertiaires(choixProgression, lignesProgression); }},
        {"CalculerProfections", [&] { CalculerProfections(choixProgression, lignesProgression); }},
        {"PhasesNodales", [&] { PhasesNodales(lignesProgression, 60); }},
        {"PhasesLunairesProgressees", [&] { PhasesLunairesProgressees(); }},
        {"MomentTertiaire", [&] { MomentTertiaire(20, jd, n[2], true); }},
        {"StationsTertiaires", [&] { StationsTertiaires(jd, n); }},
        // returns
        {"AngleHoraire", [&] { AngleHoraire(1, jd, 0.15); }},
        {"SerieJonas", [&] { SerieJonas(n[2] - n[1], 2000); }},
        {"CalculerTrutine", [&] {
             TDonneesTrutine d;
             d.soleil = n[1];
             d.lune = n[2];
             d.ascendant = Cuspides[1];
             d.jourJulien = jd;
             d.latitudeNatale = d.latitudeConception = 48.87 * DegVersRad;
             d.longitudeNatale = d.longitudeConception = 2.33 * DegVersRad;
             CalculerTrutine(d);
         }},
        {"MomentPersona", [&] { MomentPersona(jd, 4); }},
        {"EcrireMomentsPersona", [&] {
             std::array<double, 9> moments{};
             EcrireMomentsPersona(jd, moments);
         }},
        {"ReCalculJdRevSol", [&] { ReCalculJdRevSol(20, jd, natal[1]); }},
        {"ChercherAspectsFuturs", [&] { ChercherAspectsFuturs(jd); }},
        {"EstimationRetourLune", [&] { EstimationRetourLune(jd + 27); }},
        {"RechercheJourRL", [&] {
             double j = jd + 27;
             RechercheJourRL(j);
         }},
        {"InstantPhaseSoliLunaire", [&] { InstantPhaseSoliLunaire(jd + 5, Pi, 1); }},
        {"CalculerZoe", [&] { CalculerZoe(); }},
        // traditional
        {"CapturerThemeMedieval", [&] { CapturerThemeMedieval(); }},
        {"CalculerChaines", [&] {
             std::array<int, 11> signes{};
             for (int p = 1; p <= 10; ++p) signes[p] = 1 + static_cast<int>(Trunc(n[p] / (30 * DegVersRad)) % 12);
             CalculerChaines(signes, 10, MaitresModernes);
         }},
        // transits
        {"RechercheJourRL (transits)", [&] { RechercheJourRL(jd + 27, n[2]); }},
        {"ChercherRetourMars", [&] {
             double r = 0;
             ChercherRetourMars(jd + 30, n[5], r);
         }},
        {"LunaisonsAnnee", [&] { LunaisonsAnnee(2000); }},
        {"CalculerPositionsHelio", [&] {
             float p[NbPointsHelio + 1];
             CalculerPositionsHelio(jd + 3, p);
         }},
        {"EclipsesPeriode", [&] { EclipsesPeriode(jd, jd + 200); }},
        {"PositionsAnniversaires", [&] { PositionsAnniversaires(jd + 365.25 * 20); }},
        {"DirectionsSolaires", [&] { DirectionsSolaires(departRoute, lignesRoute); }},
        {"LuneProgressee (route)", [&] { LuneProgressee(departRoute, lignesRoute); }},
        {"Transits", [&] { Transits(departRoute, lignesRoute); }},
        {"Stations", [&] { Stations(departRoute, lignesRoute); }},
        {"EchantillonnerLentes", [&] { EchantillonnerLentes(jd, 30); }},
        {"StationsLentes", [&] { StationsLentes(EchantillonnerLentes(jd, 60), jd); }},
        {"LignesTransitsLentes",
         [&] { LignesTransitsLentes(EchantillonnerLentes(jd, 60), jd, 58, 0x1FF, false, float(3 * DegVersRad), natal); }},
        {"EchantillonsAnnee", [&] { EchantillonsAnnee(2000, {4, 5}); }},
        {"EchantillonsLentes", [&] { EchantillonsLentes(2000); }},
        {"ChercherTransitsExacts", [&] { ChercherTransitsExacts(jd, 30, {6, 7}, {1, 2}, {0, 2}); }},
        {"ChercherIngresSaturne", [&] { ChercherIngresSaturne(jd); }},
        // localspace: the passes of the four charts, each on the chart's moment
        {"CalculDistances", [&] {
             TEtatSpheres s;
             s.JourJulienSpheres = jd;
             CalculDistances(s, jd);
         }},
        {"CalculVitessesHauteursEtDeclinaisons", [&] {
             TEtatSpheres s;
             s.JourJulienSpheres = jd;
             CalculVitessesHauteursEtDeclinaisons(s);
         }},
        {"CalculerPeriodesRetrogradations", [&] {
             TEtatSpheres s;
             s.JourJulienSpheres = jd;
             CalculerPeriodesRetrogradations(s);
         }},
    };
}

TEST_F(ContratTheme, EveryComputationLeavesTheChartAsItFoundIt)
{
    const std::vector<TCalculTheme> calculs = Calculs();
    int changees = 0;
    for (const TCalculTheme& c : calculs) {
        chart.Remettre();
        const TTablesDirectes avant = TTablesDirectes::Lire();
        c.appel();
        const std::vector<std::string> ecarts = chart.Ecarts(TEtatTheme::Lire());
        const std::vector<std::string> lues = avant.Ecarts(TTablesDirectes::Lire());
        EXPECT_TRUE(ecarts.empty()) << c.nom << " leaves changed: " << Joindre(ecarts);
        EXPECT_TRUE(lues.empty()) << c.nom << " leaves changed (read directly): " << Joindre(lues);
        if (!ecarts.empty() || !lues.empty()) ++changees;
    }
    EXPECT_EQ(changees, 0) << "of " << calculs.size() << " computations";
}

std::vector<TCalculVoulu> ContratTheme::Voulus()
{
    jd = jdNatal;
    retour = TEtatRS{};
    retour.natal.jourJulien = jd;
    retour.natal.soleil = natal[1];
    retour.age = 20;
    return {
        {"OuvrirThemeA", "opens a chart window on the chart it computes, which that window takes", {}},
        {"RelocaliserThemeCourant", "the map window's relocated chart, shown in the chart window",
         [&] { RelocaliserThemeCourant(jd, 40.71, -74.0); }},
        {"RelocaliserSurPlanisphere", "the world map's relocated chart, which it then draws",
         [&] { RelocaliserSurPlanisphere(40.71, -74.0); }},
        {"CalculerThemeProgresse", "the progressed chart the chart window shows",
         [&] { CalculerThemeProgresse(20.5, false, 0); }},
        {"PreparerRevolutionSolaire", "the return chart the solar-return reading reads",
         [&] { PreparerRevolutionSolaire(2020, jd); }},
        {"CalculerChartRS", "the return chart the return window shows", [&] { CalculerChartRS(retour); }},
        {"CalculerPositionsRS", "the return's annual values the return window shows", [&] { CalculerPositionsRS(retour); }},
        {"ProfeterTheme", "the profected chart the profection window draws", [&] { ProfeterTheme(0.5); }},
        {"CalculerPositionsProfectees", "the profected chart the Ibn Ezra window draws", {}},
        {"FicheMomentPersona", "the record of the persona chart the window then computes and shows",
         [&] { FicheMomentPersona(jd + 100.25); }},
        // On a chart just computed it finds the points already there.
        {"CalculerLeverEtEstPersona", "the rising and East points of the persona chart shown", {}},
        {"PreparerSpheres", "the four charts' computation the window draws from", {}},
        {"CalculerSpheres", "its drawing pass computes the chart again and loads the spheres from it", {}},
        {"NatalPetiteRoueSelonReglages",
         "the natal chart, under the settings of the moment, the twelve- and ninety-year windows draw their small wheel from",
         {}},
    };
}

TEST_F(ContratTheme, TheComputationsMeantToChangeTheChartSaySoAndDoIt)
{
    const std::vector<TCalculVoulu> voulus = Voulus();
    for (const TCalculVoulu& v : voulus) {
        if (!v.appel) continue;
        chart.Remettre();
        v.appel();
        EXPECT_FALSE(chart.Ecarts(TEtatTheme::Lire()).empty()) << v.nom << " (" << v.raison << ") changed nothing";
    }
}

// Set apart from the contract, each with the reason: exports that the reading of the sources finds
// writing the chart's tables, but that are drawings and pages (they paint a chart their window
// holds, inside its own handlers and paint, and the window sweeps read the tables they leave), or
// that write only what the reading cannot tell apart from the tables.
const std::vector<std::pair<const char*, const char*>>& ExemptesDuContrat()
{
    static const std::vector<std::pair<const char*, const char*>> e = {
        {"DessinerAxesPoints", "a drawing: writes the angles it draws into the positions and puts them back"},
        {"DessinerRoueInstant", "a drawing: spreads its wheel's glyphs into the glyph tables, as every wheel does"},
        {"DessinerRoueRelocalisee", "a drawing: spreads its wheel's glyphs into the glyph tables"},
        {"DessinerThemeRelocalise", "a drawing: spreads its wheel's glyphs into the glyph tables"},
        {"DessinerRoueTrinitaire", "a drawing: spreads its wheels' glyphs into the glyph tables and their count"},
        {"DessinerThemeIsoleTrinitaire", "a drawing: spreads its wheel's glyphs into the glyph tables and their count"},
        {"DessinerThemesSolEtLune", "a drawing: spreads its wheels' glyphs into the glyph tables and their count"},
    };
    return e;
}

// The computations an entry of the contract calls: "A", "A, B, C", "A (what)".
std::vector<std::string> NomsEntreeContrat(const std::string& nom)
{
    std::vector<std::string> noms;
    std::string reste = nom.substr(0, nom.find(" ("));
    for (size_t p; (p = reste.find(", ")) != std::string::npos; reste = reste.substr(p + 2)) noms.push_back(reste.substr(0, p));
    noms.push_back(reste);
    return noms;
}

// The contract's lists are kept by the sources, not by memory: every function a header of
// techniques/ exports that writes the chart's tables, or calls one that does, is checked above,
// meant to change them, or set apart with its reason; and nothing is set apart without need.
TEST_F(ContratTheme, EveryExportThatWritesTheChartIsOnTheContract)
{
    std::set<std::string> listees;
    for (const TCalculTheme& c : Calculs())
        for (const std::string& n : NomsEntreeContrat(c.nom)) listees.insert(n);
    for (const TCalculVoulu& v : Voulus()) listees.insert(v.nom);
    const std::string racine = std::string(VESPRA_RESOURCES_DIR) + "/..";
    const std::map<std::string, std::string> touchent = sources_contrat::FonctionsQuiTouchent(racine);
    const std::map<std::string, std::string> exports = sources_contrat::ExportsTechniques(racine);
    // The reading itself: it finds the headers, the chart computation and a guarded search.
    ASSERT_GT(exports.size(), 300u) << "the headers of techniques/ were not read from " << racine;
    EXPECT_TRUE(touchent.count("CalculerThemeCourant"));
    EXPECT_TRUE(touchent.count("ChercherStations"));
    EXPECT_FALSE(touchent.count("NormaliserAngle"));

    std::vector<std::string> oubliees;
    for (const auto& export_ : exports) {
        // Named, not bound: clang 14 lets no lambda capture a structured binding.
        const std::string& nom = export_.first;
        const std::string& entete = export_.second;
        const auto t = touchent.find(nom);
        if (t == touchent.end() || listees.count(nom)) continue;
        if (std::any_of(ExemptesDuContrat().begin(), ExemptesDuContrat().end(),
                        [&](const auto& x) { return nom == x.first; }))
            continue;
        oubliees.push_back(nom + " (" + entete + ", " + t->second + ")");
    }
    EXPECT_TRUE(oubliees.empty()) << oubliees.size() << " exported computations write the chart's tables and are on "
                                  << "none of the contract's lists: " << Joindre(oubliees);
    for (const auto& [nom, raison] : ExemptesDuContrat()) {
        EXPECT_TRUE(exports.count(nom)) << nom << " is set apart but no header of techniques/ exports it";
        EXPECT_TRUE(touchent.count(nom)) << nom << " is set apart but writes none of the chart's tables";
        EXPECT_FALSE(listees.count(nom)) << nom << " is both checked and set apart";
    }
}

}  // namespace
