// The notes (ARCHITECTURE.md, CONTRIBUTING.md, README.md, the techniques' index and any README.md
// under techniques/) tell a newcomer which routine and type to use for each thing a window does. A
// name the code no longer has, or a routine that nothing in the program calls any more, sends the
// reader to dead code or to nothing. This check reads every name of code between backticks in the
// notes and finds it in the program (code, not comments): a routine must also be called by the
// program outside its own declarations, or be reached by its name in a table (a menu handler, a
// window class). A name the notes give to a test, a unit, a build option, or to Qt is found there.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VespraChemins.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// Names the notes use that are no one's in this tree, each with its reason.
const std::map<std::string, std::string> NomsHorsDuProgramme = {
    {"getColor", "Qt's static colour picker, which the notes forbid"},
    {"getOpenFileName", "Qt's static file picker, which the notes forbid"},
    {"TFormNouvelle", "the worked example's window, which a newcomer writes"},
    {"TFormX", "the window a rule is stated for"},
    {"FormX", "the class-wide pointer of that window"},
};

// Routines that only tests call, which the notes name because they are the program's own road for
// a test: its registry's list and its boxes' answers.
const std::map<std::string, std::string> RoutinesDesEssais = {
    {"FenetresEnregistrees", "the registry's list of classes, which every registry sweep walks"},
    {"PreparerReponses", "the answers AfficherMessage gives in place of a user, queued by a test"},
};

bool LettreDeNomNotes(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The names of code between backticks in a note. A span that is a path, a file or a variable of the
// shell ("/", ".htm", "$") names none; in the others, string literals are passed over, and a word is a
// name when it mixes both cases or is one of the build's macros (VESPRA_…). A word that touches an
// ellipsis is a pattern ("Affiner…"), not a name.
std::set<std::string> NomsEntreAccentsGraves(const std::string& note)
{
    std::set<std::string> noms;
    for (size_t debut = note.find('`'); debut != std::string::npos;) {
        const size_t fin = note.find('`', debut + 1);
        if (fin == std::string::npos) break;
        const std::string span = note.substr(debut + 1, fin - debut - 1);
        debut = note.find('`', fin + 1);
        if (span.find('\n') != std::string::npos || span.find('/') != std::string::npos ||
            span.find('$') != std::string::npos)
            continue;
        bool fichier = false;
        for (size_t i = 0; i + 1 < span.size(); ++i)
            if (span[i] == '.' && std::islower(static_cast<unsigned char>(span[i + 1]))) fichier = true;
        if (fichier) continue;
        for (size_t i = 0; i < span.size();) {
            if (span[i] == '"' || span[i] == '\'') {
                const size_t f = span.find(span[i], i + 1);
                i = f == std::string::npos ? span.size() : f + 1;
                continue;
            }
            if (!LettreDeNomNotes(span[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < span.size() && LettreDeNomNotes(span[j])) ++j;
            const std::string mot = span.substr(i, j - i);
            const bool motif = span.compare(j, 3, "…") == 0 || (i >= 3 && span.compare(i - 3, 3, "…") == 0);
            bool minuscule = false, majuscule = false;
            for (char c : mot) {
                minuscule |= std::islower(static_cast<unsigned char>(c)) != 0;
                majuscule |= std::isupper(static_cast<unsigned char>(c)) != 0;
            }
            if (!motif && !std::isdigit(static_cast<unsigned char>(mot[0])) &&
                ((minuscule && majuscule) || mot.rfind("VESPRA_", 0) == 0))
                noms.insert(mot);
            i = j;
        }
    }
    return noms;
}

// What the check reads of the tree: the words of the program's code, each with whether one of its
// places is a use (not a declaration), the whole string literals of the program, the words of the
// tests' code, the units' names and the build files' text.
class TArbreLuNotes {
public:
    TArbreLuNotes(const std::vector<SourceProgramme>& programme, const std::vector<SourceProgramme>& essais,
                  const std::string& construction)
        : construction_(construction)
    {
        for (const SourceProgramme& s : programme) {
            LireCode(CodeSansCommentaires(s.texte), true);
            LireLitteraux(s.texte);
            unites_.insert(NomDUnite(s.nom));
        }
        for (const SourceProgramme& s : essais) {
            LireCode(CodeSansCommentaires(s.texte), false);
            unites_.insert(NomDUnite(s.nom));
        }
    }

    // What is wrong with a name the notes give, or an empty text.
    std::string Faute(const std::string& nom) const
    {
        if (nom.size() > 1 && nom[0] == 'Q' && std::isupper(static_cast<unsigned char>(nom[1]))) return {};
        if (NomsHorsDuProgramme.count(nom)) return {};
        const auto p = programme_.find(nom);
        if (p != programme_.end()) {
            const bool type = nom.size() > 1 && nom[0] == 'T' && std::isupper(static_cast<unsigned char>(nom[1]));
            if (type || !p->second.declareeRoutine || p->second.utilisee || litteraux_.count(nom) ||
                RoutinesDesEssais.count(nom))
                return {};
            return "nothing in the program calls it";
        }
        if (litteraux_.count(nom) || essais_.count(nom) || unites_.count(nom)) return {};
        if (MotDansTexteNotes(construction_, nom)) return {};
        return "not in the program's code";
    }

private:
    struct TPlaces {
        bool declareeRoutine = false;  // declared or defined as a routine (or a macro) somewhere
        bool utilisee = false;         // named somewhere else than in such a declaration
    };

    static std::string NomDUnite(const std::string& chemin)
    {
        const std::string fichier = chemin.substr(chemin.find_last_of('/') + 1);
        return fichier.substr(0, fichier.find('.'));
    }

    static bool MotDansTexteNotes(const std::string& texte, const std::string& mot)
    {
        for (size_t p = texte.find(mot); p != std::string::npos; p = texte.find(mot, p + 1))
            if ((p == 0 || !LettreDeNomNotes(texte[p - 1])) &&
                (p + mot.size() == texte.size() || !LettreDeNomNotes(texte[p + mot.size()])))
                return true;
        return false;
    }

    // Whether the word at [debut, fin) of the code declares it: a type or a macro named after
    // `struct`, `class`, `enum`, `using`, `#define`; a routine whose name follows its return type (a
    // word, a template's `>`, a pointer or reference to them) or `~`, qualifiers (`TFormX::`) aside.
    // A word after `return`, `new`, `&&`, another operator or a punctuation is a use; `a * F(b)` reads
    // as a declaration, which only hides a use when it is the routine's only one.
    static bool Declaration(const std::string& code, size_t debut, size_t fin, bool& routine)
    {
        routine = false;
        size_t apres = fin;
        while (apres < code.size() && std::isspace(static_cast<unsigned char>(code[apres]))) ++apres;
        const bool appel = apres < code.size() && code[apres] == '(';
        size_t p = debut;
        auto blancs = [&] {
            while (p > 0 && std::isspace(static_cast<unsigned char>(code[p - 1]))) --p;
        };
        blancs();
        while (p >= 2 && code.compare(p - 2, 2, "::") == 0) {
            p -= 2;
            blancs();
            while (p > 0 && LettreDeNomNotes(code[p - 1])) --p;
            blancs();
        }
        if (p == 0) return false;
        const char avant = code[p - 1];
        if (avant == '~') {
            routine = appel;
            return appel;
        }
        size_t q = p;
        while (q > 0 && (code[q - 1] == '*' || code[q - 1] == '&' ||
                         std::isspace(static_cast<unsigned char>(code[q - 1]))))
            --q;
        if (q == 0 || code.substr(q, p - q).find("&&") != std::string::npos) return false;
        if (code[q - 1] == '>') {
            const bool fleche = q >= 2 && code[q - 2] == '-';
            routine = appel && !fleche;
            return routine;
        }
        if (!LettreDeNomNotes(code[q - 1])) return false;
        size_t m = q;
        while (m > 0 && LettreDeNomNotes(code[m - 1])) --m;
        const std::string mot = code.substr(m, q - m);
        static const std::set<std::string> avantUnType = {"struct", "class", "enum", "union", "using", "namespace", "typename"};
        static const std::set<std::string> avantUneUtilisation = {"return", "new", "else", "throw", "case",
                                                                   "delete", "co_return", "not", "and", "or"};
        if (mot == "define") {
            routine = true;
            return true;
        }
        if (avantUnType.count(mot)) return true;
        if (avantUneUtilisation.count(mot)) return false;
        routine = appel;
        return appel;
    }

    void LireCode(const std::string& code, bool programme)
    {
        for (size_t i = 0; i < code.size();) {
            if (!LettreDeNomNotes(code[i]) || (i > 0 && LettreDeNomNotes(code[i - 1]))) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < code.size() && LettreDeNomNotes(code[j])) ++j;
            const std::string mot = code.substr(i, j - i);
            if (!programme) {
                essais_.insert(mot);
            } else {
                bool routine = false;
                TPlaces& places = programme_[mot];
                if (Declaration(code, i, j, routine))
                    places.declareeRoutine |= routine;
                else
                    places.utilisee = true;
            }
            i = j;
        }
    }

    // The string literals of a unit's code that are a whole name ("ModeleHumaniste1Click").
    void LireLitteraux(const std::string& texte)
    {
        for (size_t i = 0; i < texte.size(); ++i) {
            if (texte.compare(i, 2, "//") == 0) {
                i = texte.find('\n', i);
                if (i == std::string::npos) return;
            } else if (texte.compare(i, 2, "/*") == 0) {
                i = texte.find("*/", i + 2);
                if (i == std::string::npos) return;
                ++i;
            } else if (texte[i] == '\'') {
                for (++i; i < texte.size() && texte[i] != '\''; ++i)
                    if (texte[i] == '\\') ++i;
            } else if (texte[i] == '"') {
                std::string litteral;
                for (++i; i < texte.size() && texte[i] != '"'; ++i) {
                    if (texte[i] == '\\') ++i;
                    if (i < texte.size()) litteral += texte[i];
                }
                litteraux_.insert(litteral);
            }
        }
    }

    std::map<std::string, TPlaces> programme_;
    std::set<std::string> litteraux_;
    std::set<std::string> essais_;
    std::set<std::string> unites_;
    std::string construction_;
};

std::string LireFichierNotes(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The rule on a small tree of its own: each kind of name the notes give, found or not.
TEST(NomsDesNotes, TheCheckTellsAStaleNameFromEachKindOfLiveOne)
{
    const std::vector<SourceProgramme> programme = {
        {"core/Outil.h",
         "// Fantome was here; Oubliee too.\n"
         "struct TBidule { int x; };\n"
         "#define VESPRA_MARQUE(x) x\n"
         "void Faire(int a);\n"
         "const TBidule& Donner();\n"
         "std::vector<int> Lister();\n"
         "int Oubliee(int a);\n"
         "int Essayee(int a);\n"
         "class TOutil { public: int Mesurer() const; TOutil(); ~TOutil(); };\n"},
        {"core/Outil.cpp",
         "void Faire(int a) { VESPRA_MARQUE(a); }\n"
         "const TBidule& Donner() { static TBidule b; return b; }\n"
         "std::vector<int> Lister() { return {}; }\n"
         "int Oubliee(int a) { return a; }\n"
         "int Essayee(int a) { return a; }\n"
         "int TOutil::Mesurer() const { return 1; }\n"
         "TOutil::TOutil() {}\n"
         "TOutil::~TOutil() {}\n"},
        {"app/Menu.cpp",
         "void Lancer(TOutil* o) { Faire(Donner().x); auto v = Lister(); (void)o->Mesurer(); }\n"
         "const char* table[] = {\"OuvrirClick\", \"TFormRien\"};\n"},
    };
    const std::vector<SourceProgramme> essais = {
        {"tests/core/test_Outil.cpp", "TEST(OutilTest, MesureUn) { EXPECT_EQ(Essayee(1), 1); }\n"},
    };
    const TArbreLuNotes arbre(programme, essais, "option(VESPRA_OPTION \"...\" ON)\n");

    const struct {
        const char* nom;
        bool fautif;
    } cas[] = {
        {"Fantome", true},        // only in a comment
        {"Oubliee", true},        // declared and defined, called by nobody
        {"Essayee", true},        // called by a test only
        {"Faire", false},         {"Donner", false},  {"Lister", false},     {"Mesurer", false},
        {"TBidule", false},       {"TOutil", false},  {"VESPRA_MARQUE", false},
        {"OuvrirClick", false},   // a handler the table reaches by its name
        {"TFormRien", false},
        {"OutilTest", false},     {"MesureUn", false}, // a test's suite and name
        {"Outil", false},         // a unit
        {"VESPRA_OPTION", false}, // a build option
        {"QMessageBox", false},   {"TFormNouvelle", false},
    };
    for (const auto& c : cas) EXPECT_EQ(!arbre.Faute(c.nom).empty(), c.fautif) << c.nom << ": " << arbre.Faute(c.nom);

    EXPECT_EQ(NomsEntreAccentsGraves("Use `ImprimerTravail(parent, title, [mode,] pages)`, `PassagesDuPas` "
                                     "(`techniques/commun/Controles.h`, `Etoiles fixes.htm`, `$VESPRA_HOME`), "
                                     "`ajouter(\"ModeleHumaniste1Click\", {R, T}, 9)`, `Affiner…`, "
                                     "`QTimer::singleShot(ms, window, f)`, `ctest -L lent`, `-DVESPRA_UNITE=OFF`."),
              (std::set<std::string>{"ImprimerTravail", "PassagesDuPas", "QTimer", "singleShot"}));
}

TEST(NomsDesNotes, EveryNameOfCodeTheNotesGiveIsOneTheProgramHasAndUses)
{
    const std::filesystem::path racine = std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path();
    const std::vector<SourceProgramme> programme = SourcesProgramme(racine);
    ASSERT_GT(programme.size(), 300u) << racine;
    std::string construction = LireFichierNotes(racine / "CMakeLists.txt");
    for (const char* dossier : {"cmake", "scripts", ".ci"})
        if (std::filesystem::is_directory(racine / dossier))
            for (const auto& e : std::filesystem::directory_iterator(racine / dossier))
                if (e.is_regular_file()) construction += LireFichierNotes(e.path());
    const TArbreLuNotes arbre(programme, SourcesProgramme(racine, {"tests", "bench", "tools"}), construction);

    std::vector<std::filesystem::path> notes = {racine / "ARCHITECTURE.md", racine / "CONTRIBUTING.md",
                                                racine / "README.md"};
    for (const auto& e : std::filesystem::recursive_directory_iterator(racine / "techniques"))
        if (e.is_regular_file() && e.path().filename() == "README.md") notes.push_back(e.path());
    std::map<std::string, std::string> fautes;
    size_t lus = 0;
    for (const auto& chemin : notes) {
        const std::string texte = LireFichierNotes(chemin);
        ASSERT_FALSE(texte.empty()) << chemin;
        for (const std::string& nom : NomsEntreAccentsGraves(texte)) {
            ++lus;
            const std::string faute = arbre.Faute(nom);
            if (!faute.empty())
                fautes[std::filesystem::relative(chemin, racine).generic_string() + ": " + nom] = faute;
        }
    }
    EXPECT_GT(lus, 400u);
    EXPECT_EQ(fautes, (std::map<std::string, std::string>{}))
        << "names the notes give that the program does not have or does not call: rename them to the "
           "routine the program uses, or drop what is gone";
}

}  // namespace
