// Every list of events finds its crossings through the one scan of core/OutilsThemeRecherches
// (PassagesDuPas, PassagesDesCourses, StationDuPas, StationsDesCourses over the courses the lists
// sample), which samples the bodies of an instant together and hands each bracket to the one
// bounded refinement.
// A list that stepped through time in a loop of its own, asking the library for a body's place at
// each step and testing two samples for a change of sign, would find a passage the scan misses or
// miss one it finds (a station inside a step, a target crossed and left within it). This check
// reads the program's sources, every file of its folders outside core/ (the scan's home, where
// the library's door and the searches live), and fails on a loop that does both:
// - it samples the library: it calls a routine that the ephemeris door (core/Ephemeride.h) or the
//   searches' header (core/OutilsThemeRecherches.h) declares with an instant named by its scale
//   (jdUT, jdTT), a body's place (those that convert a time, check a file or give the sky's frame,
//   obliquity, sidereal time, houses, left out), read from the headers so that a routine added
//   there is known here;
// - it tests two values for a change of sign: (a < 0) != (b < 0), either side of zero joined by
//   && or ||, a product of two values against zero, signbit;
// either in its own text or through a routine of its file that it calls (a wrapper of the
// library's place, a day's cubic that brackets a passage), however deep.
// One search keeps a bracket of its own, named with its routine below: the exact-transit list
// (techniques/transits/Translst.cpp, ChercherTransitsExacts) samples each body once a day at the
// day's boundaries, its position alone (the speeds come from five of those places), and brackets
// each natal target on the cubic those samples make: the one scan asks a position with its speed
// at each step, which costs the library three quarters again, over lists that span decades. Each
// instant it lists is still the bounded refinement's (AffinerInstant) on the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

std::filesystem::path RacineBalayage() { return std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path(); }

std::string LireSourceBalayage(const std::string& nom)
{
    std::ifstream f(RacineBalayage() / nom, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The index just past the bracket that closes the one opening at `ouvre` ('(' or '{').
size_t FermetureBalayage(const std::string& c, size_t ouvre)
{
    const char o = c[ouvre], f = o == '(' ? ')' : o == '{' ? '}' : ']';
    int d = 0;
    for (size_t i = ouvre; i < c.size(); ++i) {
        if (c[i] == o) ++d;
        if (c[i] == f && --d == 0) return i + 1;
    }
    return c.size();
}

// The routines of a header that take an instant named by its scale: the public ones (a class's
// private part left out), but those that convert a time (a Julian day in their name, Delta T)
// or check a file.
std::set<std::string> RoutinesEchantillonBalayage(const std::string& entete)
{
    std::string code = CodeSansCommentaires(entete);
    static const std::regex prive(R"(\bprivate\s*:[\s\S]*?\n\};)");
    code = std::regex_replace(code, prive, "};");
    std::set<std::string> routines;
    static const std::regex declaration(R"(\b([A-Za-z_]\w*)\s*\(([^(){};]*)\)\s*(const\s*)?[;{])");
    static const std::regex instant(R"(\bdouble\s+jd(UT|TT)\b)");
    // A time converted, a file checked, or the sky's frame (obliquity, sidereal time, houses,
    // the stars' frame, the equation of time) rather than a body's place.
    static const std::regex temps(R"(Jd|DeltaT|Verifier|Obliquite|Ramc|Armc|Maisons|Cuspides|Repere|Equation)");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), declaration); m != std::sregex_iterator(); ++m) {
        const std::string nom = (*m)[1].str(), parametres = (*m)[2].str();
        if (std::regex_search(parametres, instant) && !std::regex_search(nom, temps)) routines.insert(nom);
    }
    return routines;
}

std::set<std::string> RoutinesEchantillonDuProgramme()
{
    std::set<std::string> r = RoutinesEchantillonBalayage(LireSourceBalayage("core/Ephemeride.h"));
    const std::set<std::string> recherches = RoutinesEchantillonBalayage(LireSourceBalayage("core/OutilsThemeRecherches.h"));
    r.insert(recherches.begin(), recherches.end());
    return r;
}

// Two values tested for a change of sign.
bool ChangeDeSigneBalayage(const std::string& c)
{
    static const std::regex zeroCompare(R"([<>]=?\s*0\b|\bsignbit\b)");
    if (!std::regex_search(c, zeroCompare)) return false;
    static const std::string valeur = R"(([A-Za-z_][\w.\[\]]*(\s*(->|\.)\s*\w+)*))";
    static const std::string zero = R"(0(\.0*)?\b)";
    static const std::regex signes(R"(\(\s*)" + valeur + R"(\s*[<>]=?\s*)" + zero + R"(\s*\)\s*[!=]=\s*\(\s*)" + valeur +
                                   R"(\s*[<>]=?\s*)" + zero + R"(\s*\))");
    static const std::regex deuxCotes(valeur + R"(\s*(<|<=)\s*)" + zero + R"(\s*(&&|\|\|)\s*)" + valeur + R"(\s*(>|>=)\s*)" +
                                      zero + "|" + valeur + R"(\s*(>|>=)\s*)" + zero + R"(\s*(&&|\|\|)\s*)" + valeur +
                                      R"(\s*(<|<=)\s*)" + zero);
    static const std::regex produit(valeur + R"(\s*\*\s*)" + valeur + R"(\s*(<|<=)\s*)" + zero);
    static const std::regex signbit(R"(\bsignbit\s*\()");
    // The two sides must be two values, not one tested twice.
    const auto deuxValeurs = [&](const std::regex& r, std::initializer_list<int> groupes) {
        for (auto m = std::sregex_iterator(c.begin(), c.end(), r); m != std::sregex_iterator(); ++m) {
            std::vector<std::string> v;
            for (int g : groupes)
                if ((*m)[g].matched) v.push_back((*m)[g].str());
            if (v.size() >= 2 && v[0] != v[1]) return true;
        }
        return false;
    };
    return std::regex_search(c, signbit) || deuxValeurs(signes, {1, 5}) || deuxValeurs(deuxCotes, {1, 7, 12, 18}) ||
           deuxValeurs(produit, {1, 4});
}

// The functions and methods a file defines: each name with where its body opens and closes.
struct TDefinitionBalayage {
    std::string nom;
    size_t debut, fin;
};
std::vector<TDefinitionBalayage> DefinitionsBalayage(const std::string& c)
{
    std::vector<TDefinitionBalayage> definitions;
    static const std::regex definition(
        R"(\b([A-Za-z_]\w*)\s*\(([^(){};]|\([^(){};]*\))*\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(->\s*[\w:<>,\s]+)?\{)");
    static const std::regex motCle(R"(^(if|for|while|switch|catch|return|sizeof|decltype)$)");
    for (auto m = std::sregex_iterator(c.begin(), c.end(), definition); m != std::sregex_iterator(); ++m) {
        if (std::regex_match((*m)[1].str(), motCle)) continue;
        const size_t ouvre = size_t(m->position() + m->length()) - 1;
        definitions.push_back({(*m)[1].str(), ouvre, FermetureBalayage(c, ouvre)});
    }
    return definitions;
}

// The routines a file defines (functions, methods, the lambdas it names), each with its body.
std::map<std::string, std::string> RoutinesDuFichierBalayage(const std::string& c)
{
    std::map<std::string, std::string> routines;
    static const std::regex lambda(R"(\b([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*(\([^()]*\))?[^{};=]*\{)");
    for (auto m = std::sregex_iterator(c.begin(), c.end(), lambda); m != std::sregex_iterator(); ++m) {
        const size_t ouvre = size_t(m->position() + m->length()) - 1;
        routines[(*m)[1].str()] += c.substr(ouvre, FermetureBalayage(c, ouvre) - ouvre);
    }
    for (const TDefinitionBalayage& d : DefinitionsBalayage(c)) routines[d.nom] += c.substr(d.debut, d.fin - d.debut);
    return routines;
}

// The loops of a text: each `for`, `while` or `do` with its head and its body.
std::vector<std::pair<size_t, std::string>> BouclesBalayage(const std::string& c)
{
    std::vector<std::pair<size_t, std::string>> boucles;  // where each starts, its text
    static const std::regex tete(R"(\b(for|while)\s*\(|\bdo\s*\{)");
    for (auto m = std::sregex_iterator(c.begin(), c.end(), tete); m != std::sregex_iterator(); ++m) {
        const size_t debut = size_t(m->position());
        size_t i = size_t(m->position() + m->length()) - 1;
        if (c[i] == '(') {
            i = FermetureBalayage(c, i);
            while (i < c.size() && std::isspace(static_cast<unsigned char>(c[i]))) ++i;
        }
        size_t fin = i;
        if (i < c.size() && c[i] == '{') {
            fin = FermetureBalayage(c, i);
        } else {
            // One statement: up to its semicolon outside any bracket.
            for (int d = 0; fin < c.size(); ++fin) {
                if (c[fin] == '(' || c[fin] == '{' || c[fin] == '[') ++d;
                if (c[fin] == ')' || c[fin] == '}' || c[fin] == ']') --d;
                if (c[fin] == ';' && d <= 0) break;
            }
        }
        boucles.emplace_back(debut, c.substr(debut, fin - debut));
    }
    return boucles;
}

// The names a text calls (each name followed by its parenthesis).
std::set<std::string> AppelesBalayage(const std::string& t)
{
    std::set<std::string> noms;
    const auto lettre = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i < t.size();) {
        if (!lettre(t[i]) || std::isdigit(static_cast<unsigned char>(t[i]))) {
            ++i;
            continue;
        }
        size_t f = i;
        while (f < t.size() && lettre(t[f])) ++f;
        size_t k = f;
        while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
        if (k < t.size() && t[k] == '(') noms.insert(t.substr(i, f - i));
        i = f;
    }
    return noms;
}

// "file:line Routine" of each loop of a source that samples the library and tests a change of
// sign, Routine the function or method it lies in.
std::vector<std::string> BalayagesPropres(const std::string& fichier, const std::string& texte,
                                          const std::set<std::string>& echantillons)
{
    std::vector<std::string> fautes;
    const std::string code = CodeSansCommentaires(texte);
    // A file that calls no sampling routine has no such loop.
    const std::set<std::string> appeles = AppelesBalayage(code);
    if (std::none_of(appeles.begin(), appeles.end(), [&](const std::string& n) { return echantillons.count(n) > 0; }))
        return fautes;
    // What each routine of the file does (samples, tests a sign), through the routines of the file
    // it calls.
    struct TFait {
        std::set<std::string> appeles;
        bool echantillon = false, signe = false;
    };
    std::map<std::string, TFait> routines;
    const auto lire = [&](const std::string& t) {
        TFait f;
        f.appeles = AppelesBalayage(t);
        f.echantillon = std::any_of(f.appeles.begin(), f.appeles.end(),
                                    [&](const std::string& n) { return echantillons.count(n) > 0; });
        f.signe = ChangeDeSigneBalayage(t);
        return f;
    };
    for (const auto& [nom, corps] : RoutinesDuFichierBalayage(code)) routines[nom] = lire(corps);
    const auto suivre = [&](TFait& f) {
        bool change = false;
        for (const std::string& n : f.appeles) {
            const auto g = routines.find(n);
            if (g == routines.end() || &g->second == &f) continue;
            if ((g->second.echantillon && !f.echantillon) || (g->second.signe && !f.signe)) {
                f.echantillon = f.echantillon || g->second.echantillon;
                f.signe = f.signe || g->second.signe;
                change = true;
            }
        }
        return change;
    };
    for (bool change = true; change;) {
        change = false;
        for (auto& r : routines) change = suivre(r.second) || change;
    }
    const std::vector<TDefinitionBalayage> definitions = DefinitionsBalayage(code);
    for (const auto& [debut, boucle] : BouclesBalayage(code)) {
        TFait f = lire(boucle);
        suivre(f);
        if (!f.echantillon || !f.signe) continue;
        const TDefinitionBalayage* dans = nullptr;
        for (const TDefinitionBalayage& d : definitions)
            if (d.debut < debut && debut < d.fin && (!dans || d.fin - d.debut < dans->fin - dans->debut)) dans = &d;
        const size_t ligne = size_t(std::count(code.begin(), code.begin() + long(debut), '\n')) + 1;
        fautes.push_back(fichier + ":" + std::to_string(ligne) + " " + (dans ? dans->nom : std::string()));
    }
    return fautes;
}

}  // namespace

TEST(BalayageUnique, TheSamplingRoutinesAreReadFromTheHeaders)
{
    const std::set<std::string> r = RoutinesEchantillonDuProgramme();
    for (const char* nom : {"CalculerAstre", "CalculerLune", "CalculerPlanetes", "LongitudeCorpsSeule", "LieuCorps",
                            "LieuEcliptiqueTT", "Lieu", "LongitudeAuJour", "EtatCorps", "SyzygieAvant"})
        EXPECT_TRUE(r.count(nom)) << nom;
    for (const char* nom : {"DeltaT", "JdUTVersJdTT", "JdTTVersJdUT", "JdTT", "VerifierFichierAsteroides", "Instant",
                            "Lire", "PassagesDuPas", "AffinerInstant"})
        EXPECT_FALSE(r.count(nom)) << nom;
}

// Loops a new list could plant, each with the number of faults the check must name, and the roads
// of the one scan, which it must leave alone.
TEST(BalayageUnique, TheCheckFindsALoopThatSamplesAndTestsASignChange)
{
    struct Cas {
        const char* code;
        size_t fautes;
    };
    const Cas cas[] = {
        // The longitude each day, a target crossed between two days.
        {"void F() { double avant = 0; for (int j = 0; j < 365; ++j) { const double l = LongitudeAuJour(3, d + j);\n"
         "  const double e = l - cible; if ((e < 0) != (avant < 0)) lignes.push_back(d + j); avant = e; } }",
         1},
        // The speed's sign each day through the chart's tables: a station.
        {"void F() { int j = 0; while (j < 366) { CalculerAstre(b, d + j); const double v = Positions[b][3];\n"
         "  if (v * vitesse < 0) Station(b, d + j); vitesse = v; ++j; } }",
         1},
        {"void F() { for (double t = d; t < f; t += 1) { const auto p = lieux.Lieu(7, t);\n"
         "  if (p.vitesse < 0 && avant.vitesse >= 0) r.push_back(t); avant = p; } }",
         1},
        {"void F() { do { CalculerLune(JdUTVersJdTT(t)); if (std::signbit(Positions[2][1] - c)) break; t += 1; } while (t < f); }", 1},
        // Through routines of the file: a wrapper of the library's place and a test of its own.
        {"namespace { double Place(int b, double jd) { CalculerAstre(b, jd); return Positions[b][1]; }\n"
         "bool Croise(double a, double b) { return (a < 0) != (b < 0); } }\n"
         "void F() { for (int j = 0; j < n; ++j) { const double l = Place(3, d + j); if (Croise(l - c, e)) k++; e = l - c; } }",
         1},
        // A lambda of the function, called in its loop.
        {"void F() { const auto place = [&](double jd) { return LieuCorps(5, jd).longitude; };\n"
         "  for (int j = 0; j < n; ++j) { const double e = place(d + j) - c; if (e > 0 && avant <= 0) k++; avant = e; } }",
         1},
        // The one scan's roads: its passages, a refinement on the library, a sign tested alone.
        {"void F() { const auto p = PassagesDesCourses(d, 1, 366, courses, cibles); for (const auto& x : p[0]) l.push_back(x.instant); }", 0},
        {"void F() { for (int j = 0; j < n; ++j) { const TEtatAngle e1 = CourseCorps(3)(d + j + 1);\n"
         "  for (const auto& p : PassagesDuPas(d + j, e0, d + j + 1, e1, cibles, CourseCorps(3))) r.push_back(p); e0 = e1; } }",
         0},
        {"void F() { const auto m = StationsDesCourses(d - 9, 9, 407, courses, true, 1e-3);\n"
         "  for (const auto& a : m[0]) { const auto E = AffinerInstant(a.instant, a.instant - 0.01, a.instant + 0.01, taux);\n"
         "  if (E && *E >= d) CalculerPhenomenes(2, attributs, *E); } }",
         0},
        {"void F() { for (int j = 0; j < n; ++j) { CalculerAstre(b, d + j); if (Positions[b][3] < 0) r.push_back('R'); } }", 0},
        {"void F() { for (int i = 0; i < 12; ++i) if ((a[i] < 0) != (b[i] < 0)) ++n; }", 0},
    };
    const std::set<std::string> echantillons = RoutinesEchantillonDuProgramme();
    for (const Cas& c : cas) EXPECT_EQ(BalayagesPropres("x.cpp", c.code, echantillons).size(), c.fautes) << c.code;
}

TEST(BalayageUnique, NoListScansTheLibraryInALoopOfItsOwn)
{
    // The search that keeps a bracket of its own (see the head of this file), by its file and
    // routine.
    const std::set<std::pair<std::string, std::string>> propres = {
        {"techniques/transits/Translst.cpp", "ChercherTransitsExacts"},
    };
    const std::set<std::string> echantillons = RoutinesEchantillonDuProgramme();
    std::vector<std::string> fautes;
    std::set<std::pair<std::string, std::string>> vus;
    const std::vector<SourceProgramme> sources = SourcesProgramme(RacineBalayage());
    for (const SourceProgramme& s : sources) {
        if (s.nom.rfind("core/", 0) == 0) continue;  // the scan's home, the door, the searches
        for (const std::string& f : BalayagesPropres(s.nom, s.texte, echantillons)) {
            const std::pair<std::string, std::string> ou{s.nom, f.substr(f.rfind(' ') + 1)};
            if (propres.count(ou)) vus.insert(ou);
            else fautes.push_back(f);
        }
    }
    EXPECT_GT(sources.size(), 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
    // The exception is still what it says: a loop of that routine is read as a scan of its own.
    EXPECT_EQ(vus, propres);
}
