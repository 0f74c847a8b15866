// A Julian day becomes a date with its time only in the calendar's writer (EcrireInstant and its
// two halves), which rounds the instant once: a date floored from a Julian day beside a time
// rounded from the same Julian day shows 23:59:50 as its own day's "00h00". The writer is the
// only road to the time of a Julian day: no routine outside it hands out an hour of a Julian
// day (a computation that carries a birth's hour to another date gets that Julian day whole,
// JdMemeHeureTU), and the day and month for a table come from the writer's own rounding
// (DateInstant). This check reads the program's sources, every file of its folders, and fails
// where a time of a Julian day is made or written by another road:
// - a name the writer's file keeps to itself (its anonymous namespace, read from that file):
//   the grouped build pastes units together, so that only this check keeps them out of reach;
// - the fraction of a Julian day's day taken by hand (Frac(jd + 0.5), jd + 0.5 - floor(jd + 0.5),
//   and the same with half a day taken away, or an hour made of a fraction with half a day
//   added or taken away, (f - 0.5) * 24);
// - within one function, the writer's time of an instant beside a date the calendar writes
//   of that instant by another routine (every date routine its header declares, and every
//   function of the file that hands its Julian day to one), beside the writer's date of it
//   rounded to another unit (a date alone, at the day's unit, included), or beside a date of
//   that instant taken at its day's start by hand.
// The library's own calendar is reached only at its door (core/Ephemeride), so that no source
// takes a day, a month or an hour of a Julian day from it.
#include <gtest/gtest.h>

#include <algorithm>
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

// The argument `rang` (0 the first) of the call whose parenthesis opens at `ouvre`, blanks removed.
std::string ArgumentEcriture(const std::string& s, size_t ouvre, int rang = 0)
{
    std::string a;
    int d = 0, n = 0;
    for (size_t i = ouvre + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[' || c == '{') ++d;
        if ((c == ')' || c == ']' || c == '}') && d-- == 0) break;
        if (c == ',' && d == 0) {
            if (n++ == rang) break;
            continue;
        }
        if (n == rang && c != ' ' && c != '\n' && c != '\t') a += c;
    }
    return a;
}

// The bodies of the functions of a file: the blocks opened where only namespaces and classes are
// open (a lambda or a nested block belongs to its function).
std::vector<std::string> CorpsDesFonctionsEcriture(const std::string& s)
{
    std::vector<std::string> corps;
    std::vector<bool> transparents;  // namespace or class: its blocks are functions
    size_t debutInstruction = 0, debutCorps = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ';') debutInstruction = i + 1;
        if (c == '{') {
            const std::string avant = s.substr(debutInstruction, i - debutInstruction);
            const bool dehors = std::all_of(transparents.begin(), transparents.end(), [](bool t) { return t; });
            const bool transparent =
                dehors && std::regex_search(avant, std::regex(R"(\b(namespace|class|struct|union|enum)\b[^()]*$)"));
            if (dehors && !transparent) debutCorps = i;
            transparents.push_back(transparent);
            debutInstruction = i + 1;
        } else if (c == '}') {
            if (transparents.empty()) continue;
            const bool etaitFonction =
                !transparents.back() &&
                std::all_of(transparents.begin(), transparents.end() - 1, [](bool t) { return t; });
            transparents.pop_back();
            if (etaitFonction) corps.push_back(s.substr(debutCorps, i - debutCorps));
            debutInstruction = i + 1;
        }
    }
    return corps;
}

// Each call of a routine matched by `nom` (a regex ending before its parenthesis) with its
// arguments `rangs`, in order of the text.
std::vector<std::vector<std::string>> AppelsEcriture(const std::string& c, const std::regex& nom, std::vector<int> rangs)
{
    std::vector<std::vector<std::string>> appels;
    for (auto m = std::sregex_iterator(c.begin(), c.end(), nom); m != std::sregex_iterator(); ++m) {
        const size_t ouvre = c.find('(', size_t(m->position() + m->length()));
        if (ouvre == std::string::npos) continue;
        std::vector<std::string> a;
        for (int r : rangs) a.push_back(ArgumentEcriture(c, ouvre, r));
        appels.push_back(a);
    }
    return appels;
}

// The routines of the calendar's header that write or give the date of a Julian day: every one
// whose first parameter is `double jdUT` and that returns a text or a civil date, but the one
// that writes a date with its time (its name and its time's unit are its time). Each with the
// rank of its THeureInstant parameter, the unit its date is rounded to, -1 for a date floored.
// Read from the header, so that a date routine added there is known here.
std::map<std::string, int> RoutinesDateEcriture(const std::string& entete)
{
    std::map<std::string, int> routines;
    static const std::regex declaration(R"((std::string|TDateCivile)\s+(\w+)\s*\((\s*double\s+jdUT\b[^)]*)\))");
    const std::string code = CodeSansCommentaires(entete);
    for (auto m = std::sregex_iterator(code.begin(), code.end(), declaration); m != std::sregex_iterator(); ++m) {
        const std::string nom = (*m)[2].str(), parametres = (*m)[3].str();
        if (nom == "EcrireInstant" || nom == "EcrireHeureInstant") continue;
        int rang = -1, n = 0;
        size_t debut = 0;
        while (true) {
            const size_t fin = parametres.find(',', debut);
            if (parametres.substr(debut, fin - debut).find("THeureInstant") != std::string::npos) rang = n;
            if (fin == std::string::npos) break;
            debut = fin + 1;
            ++n;
        }
        routines[nom] = rang;
    }
    return routines;
}

// The functions of a file that hand their one Julian day to a date routine, a date routine
// themselves (a wrapper hides the routine's name from the call beside the time): each with the
// unit its date is rounded to, empty for a date floored.
std::map<std::string, std::string> EnveloppesDateEcriture(const std::string& code, const std::map<std::string, int>& routinesDate)
{
    std::map<std::string, std::string> enveloppes;
    static const std::regex tete(R"(\b(\w+)\s*\(\s*(const\s+)?double\s+(\w+)\s*\)\s*(const\s*)?\{)");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), tete); m != std::sregex_iterator(); ++m) {
        const std::string nom = (*m)[1].str(), parametre = (*m)[3].str();
        size_t fin = size_t(m->position() + m->length());
        for (int d = 1; fin < code.size() && d > 0; ++fin) d += code[fin] == '{' ? 1 : code[fin] == '}' ? -1 : 0;
        const std::string corps = code.substr(size_t(m->position() + m->length()), fin - size_t(m->position() + m->length()));
        for (const auto& r : routinesDate) {
            if (corps.find(r.first) == std::string::npos) continue;
            for (const auto& a : AppelsEcriture(corps, std::regex("\\b" + r.first + "\\s*(?=\\()"), {0, std::max(r.second, 0)}))
                if (a[0] == parametre) {
                    const bool floore = r.second < 0 || a[1] == "THeureInstant::Jour";
                    enveloppes[nom] = floore ? "" : a[1];
                }
        }
    }
    return enveloppes;
}

// The local copies of a function body: each name declared from another name alone (an instant
// or a unit held under a second name), so that a call on the copy is read as one on its source.
std::map<std::string, std::string> CopiesLocalesEcriture(const std::string& corps)
{
    std::map<std::string, std::string> copies;
    static const std::regex copie(
        R"(\b(double|float|auto|THeureInstant|TDateInstant)\s*&?\s+(\w+)\s*(=|\{|\()\s*([A-Za-z_][\w:.]*(->\w+)*)\s*[;})])");
    for (auto m = std::sregex_iterator(corps.begin(), corps.end(), copie); m != std::sregex_iterator(); ++m)
        if ((*m)[2].str() != (*m)[4].str()) copies[(*m)[2].str()] = (*m)[4].str();
    return copies;
}

// A call's argument read through the copies it was made from.
std::string SourceDeCopieEcriture(const std::map<std::string, std::string>& copies, std::string a)
{
    for (int n = 0; n < 16; ++n) {
        const auto c = copies.find(a);
        if (c == copies.end()) break;
        a = c->second;
    }
    return a;
}

// "file: what" for each time of a Julian day written outside the writer.
std::vector<std::string> EcrituresSepareesEcriture(const std::string& fichier, const std::string& texte,
                                                   const std::map<std::string, int>& routinesDate,
                                                   const std::set<std::string>& privesEcrivain)
{
    std::vector<std::string> fautes;
    const std::string code = CodeSansCommentaires(texte);

    // What the writer keeps to itself, its hour of a Julian day among it.
    static const std::regex mot(R"(\b[A-Za-z_]\w*\b)");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), mot); m != std::sregex_iterator(); ++m)
        if (privesEcrivain.count(m->str())) fautes.push_back(fichier + ": the writer's own " + m->str());

    // Only a file that takes a time or a day's fraction of a Julian day can write one.
    if (texte.find("EcrireHeureInstant") == std::string::npos && texte.find("0.5") == std::string::npos)
        return fautes;

    // The fraction of a day taken by hand from a Julian day.
    // Half a day added or taken away alike: either side of noon is the same fraction.
    static const std::regex fraction(
        R"(\bFrac\s*\([^;()]*[-+]\s*0\.5\s*\)|[-+]\s*0\.5\s*-\s*(std\s*::\s*)?floor\s*\(|\bfmod\s*\([^;()]*[-+]\s*0\.5\s*,)"
        R"(|\(\s*\w+\s*[-+]\s*0\.5\s*\)\s*\*\s*24\b)"
        // The whole part taken away by another rounding, or the fraction split off by modf.
        R"(|[-+]\s*0\.5\s*-\s*(std\s*::\s*)?(trunc|Trunc|Int)\s*\(|\bmodf\s*\([^;()]*[-+]\s*0\.5\s*,)");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), fraction); m != std::sregex_iterator(); ++m)
        fautes.push_back(fichier + ": day fraction " + m->str());

    // Within a function, the writer's time beside a date of the same instant written otherwise.
    static const std::regex heureEcrite(R"(\bEcrireHeureInstant\s*(?=\())");
    std::vector<std::regex> appelsDate;
    for (const auto& r : routinesDate) appelsDate.emplace_back("\\b" + r.first + "\\s*(?=\\()");
    const std::map<std::string, std::string> enveloppes = EnveloppesDateEcriture(code, routinesDate);
    // A whole part of an expression: the instant taken at its day's start.
    static const std::regex partieEntiere(R"(\b(floor|Trunc|trunc|Int|round|lround|llround|Round)\s*\()");
    for (const std::string& c : CorpsDesFonctionsEcriture(code)) {
        if (c.find("EcrireHeureInstant") == std::string::npos) continue;
        const std::map<std::string, std::string> copies = CopiesLocalesEcriture(c);
        const auto lu = [&](std::vector<std::string> a) {
            for (std::string& x : a) x = SourceDeCopieEcriture(copies, x);
            return a;
        };
        const auto luAppels = [&](std::vector<std::vector<std::string>> appels) {
            for (auto& a : appels) a = lu(a);
            return appels;
        };
        std::map<std::string, std::set<std::string>> unitesHeure;
        for (const auto& a : AppelsEcriture(c, heureEcrite, {0, 1})) unitesHeure[lu(a)[0]].insert(lu(a)[1]);
        if (unitesHeure.empty()) continue;
        size_t k = 0;
        for (auto r = routinesDate.begin(); r != routinesDate.end(); ++r, ++k) {
            const std::string& nom = r->first;
            const int rang = r->second;
            if (c.find(nom) == std::string::npos) continue;
            for (const auto& a : luAppels(AppelsEcriture(c, appelsDate[k], {0, std::max(rang, 0)}))) {
                const auto u = unitesHeure.find(a[0]);
                if (u == unitesHeure.end()) {
                    if (std::regex_search(a[0], partieEntiere))
                        for (const auto& h : unitesHeure)
                            if (std::regex_search(a[0], std::regex("\\b" + h.first + "\\b")))
                                fautes.push_back(fichier + ": " + nom + " of " + a[0] + " beside the time of " + h.first);
                    continue;
                }
                if (rang < 0) fautes.push_back(fichier + ": " + nom + " of " + a[0] + " beside its written time");
                else if (!u->second.count(a[1]))
                    fautes.push_back(fichier + ": date of " + a[0] + " rounded to " + a[1] + " beside another unit's time");
            }
        }
        for (const auto& e : enveloppes) {
            if (c.find(e.first) == std::string::npos) continue;
            for (const auto& a : luAppels(AppelsEcriture(c, std::regex("\\b" + e.first + "\\s*(?=\\()"), {0}))) {
                const auto u = unitesHeure.find(a[0]);
                if (u == unitesHeure.end()) continue;
                if (e.second.empty()) fautes.push_back(fichier + ": " + e.first + " dates " + a[0] + " beside its written time");
                else if (!u->second.count(e.second))
                    fautes.push_back(fichier + ": " + e.first + " dates " + a[0] + " to " + e.second + " beside another unit's time");
            }
        }
    }
    return fautes;
}

std::filesystem::path RacineEcriture() { return std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path(); }

// The names a file keeps to itself: the routines, types and constants declared at the top of its
// anonymous namespaces (their parameters and bodies left out).
std::set<std::string> NomsPrivesEcriture(const std::string& texte)
{
    std::set<std::string> noms;
    const std::string code = CodeSansCommentaires(texte);
    static const std::regex ouverture(R"(\bnamespace\s*\{)");
    static const std::regex routine(R"(\b([A-Za-z_]\w*)\s*$)");
    static const std::regex type(R"(\b(struct|class|union|enum)\s+(class\s+)?([A-Za-z_]\w*))");
    static const std::regex constante(R"(\b([A-Za-z_]\w*)\s*(=|\[|\{)[^;]*;)");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), ouverture); m != std::sregex_iterator(); ++m) {
        // The namespace's own level: its text with every parenthesis and block left out.
        std::string niveau;
        int accolades = 0, parentheses = 0;
        for (size_t i = size_t(m->position() + m->length()); i < code.size(); ++i) {
            const char c = code[i];
            if (c == '}' && accolades == 0) break;
            if (c == '(' && accolades == 0 && parentheses++ == 0) {
                std::smatch r;
                if (std::regex_search(niveau, r, routine)) noms.insert(r[1].str());
            }
            if (c == ')' && accolades == 0) --parentheses;
            if (c == '{') ++accolades;
            if (c == '}') --accolades, niveau += ';';
            if (accolades == 0 && parentheses == 0 && c != ')' && c != '}') niveau += c;
        }
        for (auto t = std::sregex_iterator(niveau.begin(), niveau.end(), type); t != std::sregex_iterator(); ++t)
            noms.insert((*t)[3].str());
        for (auto t = std::sregex_iterator(niveau.begin(), niveau.end(), constante); t != std::sregex_iterator(); ++t)
            noms.insert((*t)[1].str());
    }
    return noms;
}

std::set<std::string> NomsPrivesDuCalendrier()
{
    std::ifstream f(RacineEcriture() / "core" / "FonctionCalendrier.cpp", std::ios::binary);
    return NomsPrivesEcriture(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
}

std::map<std::string, int> RoutinesDateDuCalendrier()
{
    std::ifstream f(RacineEcriture() / "core" / "FonctionCalendrier.h", std::ios::binary);
    return RoutinesDateEcriture(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
}

}  // namespace

TEST(EcritureInstants, TheCalendarsDateRoutinesAreReadFromItsHeader)
{
    const std::map<std::string, int> r = RoutinesDateDuCalendrier();
    for (const char* nom : {"JdVersDate", "JdVersDateBarres", "JdVersJourMois", "JdVersMoisAnnee", "DateInstant", "EcrireDateInstant"})
        EXPECT_TRUE(r.count(nom)) << nom;
    for (const char* nom : {"EcrireInstant", "EcrireHeureInstant", "JdMemeHeureTU", "JdVersAnneeDecimale"})
        EXPECT_FALSE(r.count(nom)) << nom;
    EXPECT_EQ(r.at("JdVersDate"), -1);
    EXPECT_EQ(r.at("EcrireDateInstant"), 2);
    EXPECT_EQ(r.at("DateInstant"), 1);
}

// What the writer's file keeps to itself is read from it: its routines and types, never the
// routines its header gives everyone.
TEST(EcritureInstants, TheWritersOwnNamesAreReadFromItsFile)
{
    const std::set<std::string> prives = NomsPrivesDuCalendrier();
    for (const char* nom : {"FractionJourTUCalendrier", "ArrondirInstant", "DecomposerJd", "TexteHeureInstant", "TDate"})
        EXPECT_TRUE(prives.count(nom)) << nom;
    for (const char* nom : {"EcrireInstant", "EcrireHeureInstant", "DateVersJd", "JdMemeHeureTU", "jdUT", "double", "namespace"})
        EXPECT_FALSE(prives.count(nom)) << nom;
    const std::set<std::string> lus = NomsPrivesEcriture(
        "namespace {\n// int Commentaire();\nstruct TPas { int a = f(2); };\nconstexpr double Seuil = 0.5;\n"
        "double Heure(double jd, double d = g(1))\n{\n    if (jd > 0) { return h(jd); }\n    return k(d);\n}\n"
        "enum class TForme : uint8_t { A, B };\n}  // namespace\ndouble Public(double jd) { return Heure(jd); }\n");
    EXPECT_EQ(lus, (std::set<std::string>{"TPas", "Seuil", "Heure", "TForme"}));
}

// Writers that a new list could plant, each with the faults the check must name, and the
// writer's own roads, which it must leave alone.
TEST(EcritureInstants, TheCheckFindsEveryOtherRoadToTheTimeOfAJulianDay)
{
    struct Cas {
        const char* code;
        size_t fautes;
    };
    const Cas cas[] = {
        // The writer's own fraction of a day, which the grouped build may let a unit reach.
        {"std::string Ligne(double jd)\n{\n    // JdVersDate(jd) + FormaterHeureHM(FractionJourTUCalendrier(jd)) in a comment is no call.\n"
         "    return JdVersDate(jd) + \" - \" + FormaterHeureHM(FractionJourTUCalendrier(jd) * 24);\n}\n",
         1},
        // A time alone of a Julian day: its date is written somewhere else, floored.
        {"void TFormX::Champ() { auto f = [&] { E->setText(VersQ(FormaterHeureHMS( FractionJourTUCalendrier(Jour+1)*24 ))); }; }", 1},
        // Through a member that holds the hour (the profected chart's heading).
        {"void TFormX::Calculer() { HeureCible = static_cast<float>(24 * FractionJourTUCalendrier(JdCible)); }\n"
         "void TFormX::Entete() { t = JdVersDate(JdCible) + \" à \" + FormaterHeureHM(HeureCible); }",
         1},
        // Even for a computation: the hour then goes on to some text.
        {"void F(double jd) { const double h = FractionJourTUCalendrier(jd) * 24; D = DateVersJd(j, m, a, h / 24); }", 1},
        // The writer's rounding or its date taken apart from it.
        {"void F(double jd) { const auto a = ArrondirInstant(jd, THeureInstant::HM); t = FormaterEntierZeros(a.secondes / 3600, 2); }", 1},
        // The hour of the day made by hand from the day's fraction, on either side of noon.
        {"double H(double jd) { const double f = Frac(jd); return f >= 0.5 ? (f - 0.5) * 24 : (f + 0.5) * 24; }", 2},
        // The day's fraction by hand (the progressed Moon's reading, the directed domitudes).
        {"double HeuresTU(double jd) { return Frac(jd + 0.5) * 24; }", 1},
        {"void F(double l) { t = JdVersDate(l) + FormaterHeureHMS((l + 0.5 - std::floor(l + 0.5)) * 24); }", 1},
        {"double G(double l) { return std::fmod(l + 0.5, 1.0) * 24; }", 1},
        // The writer's time beside a date written by another routine, or rounded to another unit.
        {"void F(double jd) { a = JdVersDateBarres(jd); b = EcrireHeureInstant(jd, THeureInstant::HM); }", 1},
        {"void F(double jd) { d = DateInstant(jd, THeureInstant::HM); b = EcrireHeureInstant(jd, THeureInstant::HMS); }", 1},
        {"void F(double jd) { a = EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HMS);\n"
         "  b = EcrireHeureInstant(jd, THeureInstant::HM); }",
         1},
        // The fraction on the other side of noon.
        {"void F(double jd) { t = JdVersDate(jd) + FormaterHeureHM(Frac(jd - 0.5) * 24); }", 1},
        {"void F(double jd) { t = FormaterHeureHM((jd - 0.5 - std::floor(jd - 0.5)) * 24); }", 1},
        // A date routine behind a wrapper of the file, floored or at the day's unit (the road
        // sheet's date of a row), beside the time of the same instant.
        {"namespace { QString DateSeule(double jour) { return VersQ(JdVersDate(jour)); } }\n"
         "void Ligne(double jour, bool h) { c1 = h ? VersQ(EcrireDateInstant(jour, TDateInstant::Points, THeureInstant::HM)) : DateSeule(jour);\n"
         "  if (h) c2 = VersQ(EcrireHeureInstant(jour, THeureInstant::HM)); }",
         1},
        {"std::string D(const double t) { return EcrireDateInstant(t, TDateInstant::Points, THeureInstant::Jour); }\n"
         "void F(double jd) { a = D(jd) + \" \" + EcrireHeureInstant(jd, THeureInstant::HMS); }",
         1},
        {"std::string D(double t) { return EcrireDateInstant(t, TDateInstant::Points, THeureInstant::HMS); }\n"
         "void F(double jd) { a = D(jd) + \" \" + EcrireHeureInstant(jd, THeureInstant::HM); }",
         1},
        // The day taken at its start by hand, then dated by the writer.
        {"void F(double jd) { const TDateCivile d = DateInstant(std::floor(jd + 0.5) - 0.5, THeureInstant::HM);\n"
         "  h = EcrireHeureInstant(jd, THeureInstant::HM); }",
         1},
        // A date at the day's unit beside a time in minutes.
        {"void F(double jd) { a = EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::Jour);\n"
         "  b = EcrireHeureInstant(jd, THeureInstant::HM); }",
         1},
        // The whole part taken away by another rounding, or the fraction split off by modf.
        {"double H(double jd) { return (jd + 0.5 - std::trunc(jd + 0.5)) * 24; }", 1},
        {"double H(double jd) { double e; return std::modf(jd + 0.5, &e) * 24; }", 1},
        {"double H(double jd) { double e; return modf(jd - 0.5, &e) * 24; }", 1},
        // The same instant under a second name, written to two units.
        {"void F(double jd) { const double t = jd;\n  a = EcrireDateInstant(t, TDateInstant::Points, THeureInstant::HMS);\n"
         "  b = EcrireHeureInstant(jd, THeureInstant::HM); }",
         1},
        {"void F(double jd) { double t{jd}; const auto u = THeureInstant::HM;\n  a = JdVersDate(t); b = EcrireHeureInstant(jd, u); }",
         1},
        {"void F(double jd) { const THeureInstant u = THeureInstant::HMS;\n"
         "  a = EcrireDateInstant(jd, TDateInstant::Points, u); b = EcrireHeureInstant(jd, THeureInstant::HM); }",
         1},
        // The writer's roads, and an hour kept for a computation.
        {"void F(double jd) { t = EcrireInstant(jd, TDateInstant::Points, \" - \", THeureInstant::HM); }", 0},
        {"void F(double jd) { a = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HMS);\n"
         "  b = EcrireHeureInstant(jd, THeureInstant::HMS); c = JdVersDate(jd + 1); }",
         0},
        {"void F(double jd) { const TDateCivile d = DateInstant(jd, THeureInstant::HMDeuxPoints);\n"
         "  h = EcrireHeureInstant(jd, THeureInstant::HMDeuxPoints); }",
         0},
        {"void F(double jd) { D = JdMemeHeureTU(j, m, a, jd); }", 0},
        {"void F(double jd) { const double t = jd; const THeureInstant u = THeureInstant::HM;\n"
         "  a = EcrireDateInstant(t, TDateInstant::Points, u); b = EcrireHeureInstant(jd, THeureInstant::HM); }",
         0},
        {"std::string D(double t) { return EcrireDateInstant(t, TDateInstant::Points, THeureInstant::HM); }\n"
         "void F(double jd) { a = D(jd) + \" \" + EcrireHeureInstant(jd, THeureInstant::HM); }",
         0},
        {"void Ligne(double jour, bool h) { const THeureInstant u = h ? THeureInstant::HM : THeureInstant::Jour;\n"
         "  c1 = EcrireDateInstant(jour, TDateInstant::Points, u); c2 = EcrireHeureInstant(jour, u); }",
         0},
    };
    const std::map<std::string, int> routines = RoutinesDateDuCalendrier();
    const std::set<std::string> prives = NomsPrivesDuCalendrier();
    for (const Cas& c : cas)
        EXPECT_EQ(EcrituresSepareesEcriture("x.cpp", c.code, routines, prives).size(), c.fautes) << c.code;
}

TEST(EcritureInstants, NoTimeOfAJulianDayIsWrittenOutsideTheWriter)
{
    const std::map<std::string, int> routines = RoutinesDateDuCalendrier();
    const std::set<std::string> prives = NomsPrivesDuCalendrier();
    std::vector<std::string> fautes;
    const std::vector<SourceProgramme> sources = SourcesProgramme(RacineEcriture());
    for (const SourceProgramme& s : sources) {
        if (s.nom == "core/FonctionCalendrier.cpp") continue;  // the writer itself
        for (const std::string& faute : EcrituresSepareesEcriture(s.nom, s.texte, routines, prives)) fautes.push_back(faute);
    }
    EXPECT_GT(sources.size(), 300u);
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}

namespace {

// The calls of the ephemeris library in one source text, comments left out: every routine of its
// family, its calendar's first (it gives the day, the month and the hour of a Julian day).
std::vector<std::string> AppelsBibliothequeEcriture(const std::string& texte)
{
    std::vector<std::string> appels;
    if (texte.find("swe_") == std::string::npos) return appels;
    const std::string code = CodeSansCommentaires(texte);
    // Named at all, not only called: an address taken (&swe_revjul) calls it elsewhere.
    static const std::regex appel(R"(\bswe_\w+)");
    for (auto m = std::sregex_iterator(code.begin(), code.end(), appel); m != std::sregex_iterator(); ++m)
        appels.push_back(m->str());
    return appels;
}

}  // namespace

// The library is reached at its one door (core/Ephemeride): elsewhere its calendar would give a
// day, a month and an hour of a Julian day that no writer rounded.
TEST(EcritureInstants, TheLibraryIsCalledAtItsDoorOnly)
{
    struct Cas {
        const char* code;
        size_t appels;
    };
    const Cas cas[] = {
        {"int a, m, j; double h; swe_revjul(jd, SE_GREG_CAL, &a, &m, &j, &h);", 1},
        {"const double t = swe_julday(a, m, j, h, SE_GREG_CAL); swe_utc_time_zone(a, m, j, 0, 0, 0, 1, &a, &m, &j, &b, &c, &s);", 2},
        {"// swe_revjul(jd, ...) in a comment\nif (Lever(corps, SE_CALC_RISE, lieu, jd, t) < 0) return SE_CHIRON;", 0},
        {"const auto calendrier = &swe_revjul; calendrier(jd, SE_GREG_CAL, &a, &m, &j, &h);", 1},
        {"std::function<double(int, int, int, double, int)> f = swe_julday;", 1},
    };
    for (const Cas& c : cas) EXPECT_EQ(AppelsBibliothequeEcriture(c.code).size(), c.appels) << c.code;
    std::vector<std::string> fautes;
    for (const SourceProgramme& s : SourcesProgramme(RacineEcriture())) {
        if (s.nom == "core/Ephemeride.cpp") continue;  // the door
        for (const std::string& a : AppelsBibliothequeEcriture(s.texte)) fautes.push_back(s.nom + ": " + a);
    }
    EXPECT_TRUE(fautes.empty()) << ::testing::PrintToString(fautes);
}
