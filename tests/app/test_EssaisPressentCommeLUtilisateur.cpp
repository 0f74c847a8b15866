// Tests press what a user presses: a test reaches a window's handlers through its events (QTest
// clicks and keys, menu actions, list items double-clicked), never by calling them, on a window
// lent or not. A handler is read from the program's own sources: a member function a window's unit
// hands to a signal or a callback (called inside `connect(...)` or an `OnClick`, `OnMouseMove`,
// `OnSelectCell`... assignment), or whose member pointer (`&TFormX::Nom`) it hands to `connect` or
// to a routine of its own that connects it. A member pointer handed to a routine whose body
// connects nothing (the printing routine, given the drawing of the page to print) makes no
// handler: that drawing is a routine no control is connected to.
// Read from the test sources, over every class the program registers:
//  - no test calls a handler (`f->Nom(`, `f.Nom(`) nor hands its member pointer to a helper of its
//    own (`&TFormX::Nom`, a handler of TFormX);
//  - a routine no control of the program is connected to is no handler: a test may call it (the
//    research-file exports the window describes without a control, for instance);
//  - a handler's name that is also a routine of another class (a routine of a window that does not
//    connect it, a picture's `Canvas`) cannot be told apart by its name: it is refused on a window
//    the test holds unlent (as below), and through a class-wide window pointer (`FormX`);
//  - no test builds a registered window itself (`new T`, `std::make_unique<T>`, a `T` variable or
//    member): the registry builds it, with its chart, before any of its code runs; nor does a
//    template build its class parameter (`new T`) for a registered class.
// A window is held unlent when the test gets it from `CreerFenetreEnregistree` and never lends it
// (`PreterThemeJusquAuRetrait`, `CreerFenetrePretee`), casts it to a registered class (found among
// the open windows), or a helper hands it (a function of the file or of a shared header whose
// returned window is such a one and that lends nothing), under whatever name the test casts it to.
// No test file and no window is left out of the rule, the chart window (TFormAffSmpl) included.
#include <gtest/gtest.h>

#include "VespraChemins.h"
#include "app/Fenetres.h"
#include "tests/support/CodeSansCommentaires.h"
#include "tests/support/SourcesProgramme.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool CaractereNomEssai(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The last character before `i` that is not blank, npos when none.
size_t AvantBlancsEssai(const std::string& code, size_t i)
{
    while (i > 0) {
        --i;
        if (!std::isspace(static_cast<unsigned char>(code[i]))) return i;
    }
    return std::string::npos;
}

// The bracket that opens the one closed at `fin` (')' or ']'), read backwards; npos when none.
size_t OuvrantEssai(const std::string& code, size_t fin)
{
    const char ferme = code[fin], ouvre = ferme == ')' ? '(' : '[';
    int profondeur = 0;
    for (size_t i = fin + 1; i-- > 0;) {
        if (code[i] == ferme) ++profondeur;
        else if (code[i] == ouvre && --profondeur == 0) return i;
    }
    return std::string::npos;
}

// The word that ends at `i`, and where it starts.
std::string MotAvantEssai(const std::string& code, size_t i, size_t& debut)
{
    debut = i + 1;
    while (debut > 0 && CaractereNomEssai(code[debut - 1])) --debut;
    return code.substr(debut, i + 1 - debut);
}

// A function or named lambda of a test source: its name, its body, and the class parameter of
// its template when it is one.
struct TFonctionEssai {
    std::string nom, corps, modele;
};

std::vector<TFonctionEssai> FonctionsEssai(const std::string& code)
{
    static const std::set<std::string> specificateurs = {"const", "override", "noexcept", "mutable", "final"};
    static const std::set<std::string> motsCles = {"if", "for", "while", "switch", "catch", "return", "sizeof"};
    static const std::regex modele("template\\s*<\\s*(?:class|typename)\\s+(\\w+)\\s*>");
    std::vector<TFonctionEssai> fonctions;
    for (size_t a = code.find('{'); a != std::string::npos; a = code.find('{', a + 1)) {
        size_t i = AvantBlancsEssai(code, a), d = 0;
        while (i != std::string::npos && CaractereNomEssai(code[i]) && specificateurs.count(MotAvantEssai(code, i, d)))
            i = AvantBlancsEssai(code, d);
        if (i == std::string::npos || (code[i] != ')' && code[i] != ']')) continue;
        if (code[i] == ')') {
            const size_t p = OuvrantEssai(code, i);
            if (p == std::string::npos) continue;
            i = AvantBlancsEssai(code, p);
            if (i == std::string::npos) continue;
        }
        TFonctionEssai f;
        if (code[i] == ']') {
            // A lambda, named by the variable it initialises.
            const size_t c = OuvrantEssai(code, i);
            if (c == std::string::npos) continue;
            i = AvantBlancsEssai(code, c);
            if (i == std::string::npos || code[i] != '=') continue;
            i = AvantBlancsEssai(code, i);
            if (i == std::string::npos || !CaractereNomEssai(code[i])) continue;
            f.nom = MotAvantEssai(code, i, d);
        } else {
            if (!CaractereNomEssai(code[i])) continue;
            f.nom = MotAvantEssai(code, i, d);
            // A declared function has a type before its name; a macro's test body or a call does not.
            const size_t t = AvantBlancsEssai(code, d);
            if (motsCles.count(f.nom) || t == std::string::npos ||
                !(CaractereNomEssai(code[t]) || std::strchr(">*&:", code[t])))
                continue;
            const size_t avant = code.find_last_of(";{}", d);
            std::smatch m;
            const std::string entete = code.substr(avant == std::string::npos ? 0 : avant, d - (avant == std::string::npos ? 0 : avant));
            if (std::regex_search(entete, m, modele)) f.modele = m[1].str();
        }
        int profondeur = 0;
        size_t fin = a;
        for (; fin < code.size(); ++fin) {
            if (code[fin] == '{') ++profondeur;
            else if (code[fin] == '}' && --profondeur == 0) break;
        }
        f.corps = code.substr(a + 1, fin - a - 1);
        fonctions.push_back(std::move(f));
    }
    return fonctions;
}

// The helpers a source calls by name: those that hand out a registered window with its chart not
// lent, and those that hand out what they lent (the lending helper itself among them).
struct TAssistantsEssai {
    std::set<std::string> nonPretes, pretes;
};

// A call of one of the names: `Nom(`, `Nom<T>(`. Each alternation is compiled once: the same few
// sets are asked for over and over.
const std::regex& AppelDesNomsEssai(const std::set<std::string>& noms)
{
    static std::map<std::set<std::string>, std::regex> compilees;
    auto it = compilees.find(noms);
    if (it != compilees.end()) return it->second;
    std::string alternative;
    for (const std::string& n : noms) alternative += (alternative.empty() ? "" : "|") + n;
    const std::regex r("\\b(?:" + (alternative.empty() ? std::string("$^") : alternative) + ")\\s*(?:<[^;()]*>)?\\s*\\(");
    return compilees.emplace(noms, r).first->second;
}

// Whether `mot` stands in `texte` as a whole word.
bool MotDansEssai(const std::string& texte, const std::string& mot)
{
    for (size_t i = texte.find(mot); i != std::string::npos; i = texte.find(mot, i + 1))
        if ((i == 0 || !CaractereNomEssai(texte[i - 1])) &&
            (i + mot.size() == texte.size() || !CaractereNomEssai(texte[i + mot.size()])))
            return true;
    return false;
}

// The windows a source holds without their chart lent: each variable given a window by the
// registry, by a cast to a registered class (a window found among those open) or by a helper that
// hands one out unlent, with the variables that are the same window cast again; less those the
// source lends (`PreterThemeJusquAuRetrait`) under any of their names. A window cast from one that
// was lent (`CreerFenetrePretee`, a helper that lends) is lent. Variables are told apart by name
// only: a name that holds an unlent window anywhere in the source is one everywhere.
std::set<std::string> FenetresNonPreteesEssai(const std::string& code, const std::set<std::string>& classes,
                                              const TAssistantsEssai& assistants)
{
    static const std::regex directe("^\\s*[\\w:<>,*& ]*[\\w>*&]\\s+[*&]?(\\w+)\\s*[({]([\\s\\S]*)$");
    static const std::regex conversion(
        "\\b(?:static_cast|qobject_cast|dynamic_cast|findChild)\\s*<\\s*(\\w+)\\s*\\*\\s*>");
    static const std::regex alias(
        "^\\s*(?:\\w+_cast\\s*<[^<>]*>\\s*\\(\\s*)?(\\w+)\\s*(?:\\.\\s*(?:data|get)\\s*\\(\\s*\\)\\s*)?(?:\\)|$)");
    std::set<std::string> pretantes = assistants.pretes;
    pretantes.insert("CreerFenetrePretee");
    const std::regex& appelPretant = AppelDesNomsEssai(pretantes);
    const std::regex& appelNonPretant = AppelDesNomsEssai(assistants.nonPretes);
    auto nomme = [](const std::string& texte, const std::set<std::string>& noms) {
        for (const std::string& n : noms)
            if (texte.find(n) != std::string::npos) return true;
        return false;
    };
    // What a statement gives its variable: a lent window, a window, or maybe the same as another
    // variable (`alias`).
    struct TAffectation {
        std::string nom, alias;
        bool pretee = false, fenetre = false;
    };
    std::vector<TAffectation> affectations;
    size_t debut = 0;
    for (size_t i = 0; i <= code.size(); ++i) {
        if (i < code.size() && !std::strchr(";{}", code[i])) continue;
        const std::string e = code.substr(debut, i - debut);
        debut = i + 1;
        // "name = value" (an assignment, not a comparison nor a compound one) or "Type name(value)".
        size_t egal = std::string::npos;
        for (size_t k = e.find('='); k != std::string::npos && egal == std::string::npos; k = e.find('=', k + 1))
            if ((k == 0 || !std::strchr("=!<>+-*/%&|^", e[k - 1])) && (k + 1 == e.size() || e[k + 1] != '=')) egal = k;
        const bool marque = e.find("CreerFenetre") != std::string::npos || e.find("_cast") != std::string::npos ||
                            e.find("findChild") != std::string::npos ||
                            nomme(e, assistants.nonPretes) || nomme(e, assistants.pretes);
        TAffectation a;
        std::string valeur;
        if (egal != std::string::npos) {
            size_t d = 0;
            const size_t n = AvantBlancsEssai(e, egal);
            if (n == std::string::npos || !CaractereNomEssai(e[n])) continue;
            a.nom = MotAvantEssai(e, n, d);
            valeur = e.substr(egal + 1);
        } else {
            std::smatch m;
            if (!marque || !std::regex_match(e, m, directe)) continue;
            a.nom = m[1].str();
            valeur = m[2].str();
        }
        std::smatch m;
        if (valeur.size() < 200 && std::regex_search(valeur, m, alias)) a.alias = m[1].str();
        // The class-wide pointer (`FormX` for `TFormX`) read into a variable: "the" window of a
        // kind, whose chart no test lends.
        a.fenetre = a.alias.size() > 4 && a.alias.compare(0, 4, "Form") == 0 && classes.count("T" + a.alias);
        if (marque) {
            a.pretee = std::regex_search(valeur, appelPretant);
            a.fenetre = a.fenetre || valeur.find("CreerFenetreEnregistree") != std::string::npos ||
                        (!assistants.nonPretes.empty() && std::regex_search(valeur, appelNonPretant));
            for (auto it = std::sregex_iterator(valeur.begin(), valeur.end(), conversion);
                 !a.fenetre && it != std::sregex_iterator(); ++it)
                a.fenetre = classes.count((*it)[1].str()) > 0;
        }
        if (a.pretee || a.fenetre || !a.alias.empty()) affectations.push_back(std::move(a));
    }
    // The lent windows and their other names.
    std::set<std::string> pretes;
    for (bool encore = true; encore;) {
        encore = false;
        for (const TAffectation& a : affectations)
            if (!pretes.count(a.nom) && (a.pretee || pretes.count(a.alias))) encore = pretes.insert(a.nom).second;
    }
    // Each unlent window by its first name: its other names (the same window cast again) point to
    // it; a cast of a variable that holds no window the source got is a window found.
    std::set<std::string> noms;
    for (const TAffectation& a : affectations) noms.insert(a.nom);
    std::map<std::string, std::string> fenetres;
    auto nouvelles = [&](bool aliasCompris) {
        for (const TAffectation& a : affectations)
            if (!fenetres.count(a.nom) && (aliasCompris || !noms.count(a.alias)) && !pretes.count(a.alias) &&
                !a.pretee && a.fenetre)
                fenetres.emplace(a.nom, a.nom);
    };
    nouvelles(false);
    for (bool encore = true; encore;) {
        encore = false;
        for (const TAffectation& a : affectations) {
            if (fenetres.count(a.nom) || !fenetres.count(a.alias)) continue;
            fenetres.emplace(a.nom, fenetres[a.alias]);
            encore = true;
        }
    }
    nouvelles(true);
    static const std::regex pret("PreterThemeJusquAuRetrait\\s*\\(\\s*(\\w+)");
    std::set<std::string> racinesPretees;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), pret); it != std::sregex_iterator(); ++it)
        if (fenetres.count((*it)[1].str())) racinesPretees.insert(fenetres[(*it)[1].str()]);
    std::set<std::string> nonPretees;
    for (const auto& [nom, racine] : fenetres)
        if (!racinesPretees.count(racine)) nonPretees.insert(nom);
    return nonPretees;
}

// The helpers of a source, with those already known (`connus`, the shared headers'), which the
// source's own may call: a function whose returned value is a window the registry or such a helper
// gave it, and that lends nothing, hands out an unlent window; one that lends what it returns
// (`PreterThemeJusquAuRetrait`, `CreerFenetrePretee`, a helper that lends) a lent one.
TAssistantsEssai AssistantsEssai(const std::string& code, const std::set<std::string>& classes, TAssistantsEssai connus)
{
    static const std::regex retour("\\breturn\\b([^;]*\\S)\\s*;");
    const std::vector<TFonctionEssai> fonctions = FonctionsEssai(code);
    for (bool encore = true; encore;) {
        encore = false;
        for (const TFonctionEssai& f : fonctions) {
            if (f.nom.empty() || connus.nonPretes.count(f.nom) || connus.pretes.count(f.nom)) continue;
            std::vector<std::string> retours;
            for (auto it = std::sregex_iterator(f.corps.begin(), f.corps.end(), retour); it != std::sregex_iterator(); ++it)
                retours.push_back(" " + (*it)[1].str() + " ");
            if (retours.empty()) continue;
            std::set<std::string> pretantes = connus.pretes;
            pretantes.insert("CreerFenetrePretee");
            if (f.corps.find("PreterThemeJusquAuRetrait") != std::string::npos ||
                std::regex_search(f.corps, AppelDesNomsEssai(pretantes))) {
                encore = connus.pretes.insert(f.nom).second;
                continue;
            }
            const std::set<std::string> locales = FenetresNonPreteesEssai(f.corps, classes, connus);
            for (const std::string& valeur : retours) {
                bool fenetre = !FenetresNonPreteesEssai("x = " + valeur + ";", classes, connus).empty();
                for (const std::string& v : locales)
                    fenetre = fenetre || MotDansEssai(valeur, v);
                if (fenetre) {
                    encore = connus.nonPretes.insert(f.nom).second;
                    break;
                }
            }
        }
    }
    return connus;
}

// The handlers of the program's windows, read from its sources.
struct TGestionnairesEssai {
    std::map<std::string, std::set<std::string>> parClasse;
    // Names that are a handler wherever they stand, and those another class also has as a routine
    // no control reaches (told apart only on a window the test is known to hold).
    std::set<std::string> noms, equivoques;
    // The program's connecting routines: those it hands a handler's member pointer to.
    std::set<std::string> relieurs;
};

// Whether the '&' at `i` takes an address (`f(&TFormX::Nom)`), not a reference type's mark
// (`TCanvas& TFormX::Canvas()`).
bool AdresseEssai(const std::string& code, size_t i)
{
    const size_t a = AvantBlancsEssai(code, i);
    size_t d = 0;
    return a == std::string::npos || !(CaractereNomEssai(code[a]) || std::strchr(">*&", code[a])) ||
           MotAvantEssai(code, a, d) == "return";
}

// The routine whose call holds the argument at `i` (`Relier` in `Relier(a, &TFormX::Nom)`), empty
// when none.
std::string AppelTenantEssai(const std::string& code, size_t i)
{
    int profondeur = 0;
    for (size_t k = i; k-- > 0;) {
        if (std::strchr(")]}", code[k])) ++profondeur;
        else if (std::strchr("([{", code[k]) && profondeur-- == 0) {
            if (code[k] != '(') return {};
            size_t d = 0;
            const size_t a = AvantBlancsEssai(code, k);
            return a != std::string::npos && CaractereNomEssai(code[a]) ? MotAvantEssai(code, a, d) : std::string();
        } else if (profondeur == 0 && code[k] == ';') return {};
    }
    return {};
}

// The end of the bracket opened at `i` ('(', '[' or '{'), or of the statement that starts at `i`
// (its ';' outside brackets) when `i` is no bracket.
size_t FinEssai(const std::string& code, size_t i)
{
    int profondeur = 0;
    const bool crochet = std::strchr("([{", code[i]) != nullptr;
    for (size_t k = i; k < code.size(); ++k) {
        if (std::strchr("([{", code[k])) ++profondeur;
        else if (std::strchr(")]}", code[k]) && --profondeur <= 0 && (crochet || profondeur < 0)) return k;
        else if (!crochet && code[k] == ';' && profondeur == 0) return k;
    }
    return code.size();
}

// The first character after `i` that is not blank, code.size() when none.
size_t ApresBlancsEssai(const std::string& code, size_t i)
{
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
    return i;
}

// The routines a text calls as statements (`Nom(...);`, `this->Nom(...)`), not those whose value
// it passes on.
std::set<std::string> AppelsInstructionsEssai(const std::string& texte)
{
    std::set<std::string> noms;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (!CaractereNomEssai(texte[i]) || (i > 0 && CaractereNomEssai(texte[i - 1]))) continue;
        size_t d = i, fin = i;
        while (fin < texte.size() && CaractereNomEssai(texte[fin])) ++fin;
        const std::string nom = texte.substr(d, fin - d);
        i = fin - 1;
        const size_t p = ApresBlancsEssai(texte, fin);
        if (p >= texte.size() || texte[p] != '(' || std::isdigit(static_cast<unsigned char>(nom[0]))) continue;
        size_t a = AvantBlancsEssai(texte, d);
        if (a != std::string::npos && a >= 1 && texte.compare(a - 1, 2, "->") == 0) {
            size_t m = 0;
            const size_t t = AvantBlancsEssai(texte, a - 1);
            if (t == std::string::npos || !CaractereNomEssai(texte[t]) || MotAvantEssai(texte, t, m) != "this") continue;
            a = AvantBlancsEssai(texte, m);
        }
        size_t m = 0;
        if (a == std::string::npos || std::strchr("{;})", texte[a]) ||
            (CaractereNomEssai(texte[a]) && (MotAvantEssai(texte, a, m) == "else" || MotAvantEssai(texte, a, m) == "return")))
            noms.insert(nom);
    }
    return noms;
}

// Whether the routine `nom` connects what it is handed: false when the sources define it and no
// definition holds a `connect(` nor an `OnXxx =` assignment (a printing routine that only calls the
// drawing it is handed), true otherwise.
bool RoutineReliantEssai(const std::map<std::string, std::string>& sources, const std::string& nom)
{
    static const std::regex relie("\\bconnect\\s*\\(|\\bOn[A-Z]\\w*\\s*=[^=]");
    bool definie = false;
    for (const auto& [fichier, code] : sources)
        for (size_t k = code.find(nom); k != std::string::npos; k = code.find(nom, k + 1)) {
            const size_t p = ApresBlancsEssai(code, k + nom.size());
            if ((k > 0 && CaractereNomEssai(code[k - 1])) || p >= code.size() || code[p] != '(') continue;
            size_t a = ApresBlancsEssai(code, FinEssai(code, p) + 1), d = 0;
            while (a < code.size() && CaractereNomEssai(code[a])) {
                d = a;
                while (a < code.size() && CaractereNomEssai(code[a])) ++a;
                if (code.substr(d, a - d) != "const" && code.substr(d, a - d) != "noexcept") break;
                a = ApresBlancsEssai(code, a);
            }
            if (a >= code.size() || code[a] != '{') continue;
            definie = true;
            const std::string corps = code.substr(a, FinEssai(code, a) + 1 - a);
            if (std::regex_search(corps, relie)) return true;
        }
    return !definie;
}

// A handler is a member function a window's unit hands to a signal or a callback: one it calls as
// a statement inside `connect(...)` or an `OnXxx = ...` assignment (or the local function such an
// assignment names), or whose member pointer (`&TFormX::Nom`) it hands to `connect` or to a routine
// that connects it (see RoutineReliantEssai: a pointer handed to a routine that only calls it, as
// a page's drawing is handed to the printing routine, makes no handler). `sources`: the program's
// sources, comments taken out.
TGestionnairesEssai GestionnairesEssai(const std::map<std::string, std::string>& sources,
                                       const std::set<std::string>& classes)
{
    // Each class's routines defined out of its body (`TClasse::Nom(`), and who defines them.
    std::map<std::string, std::set<std::string>> routines, classesDe;
    std::map<std::string, std::set<std::string>> definiesDans;
    auto routinesDe = [](const std::string& code, auto&& ajouter) {
        for (size_t p = code.find("::"); p != std::string::npos; p = code.find("::", p + 2)) {
            if (p == 0 || !CaractereNomEssai(code[p - 1])) continue;
            size_t d = 0, fin = p + 2;
            const std::string classe = MotAvantEssai(code, p - 1, d);
            const size_t esperluette = AvantBlancsEssai(code, d);
            const bool pointeur = esperluette != std::string::npos && code[esperluette] == '&' &&
                                  AdresseEssai(code, esperluette);
            while (fin < code.size() && CaractereNomEssai(code[fin])) ++fin;
            const std::string nom = code.substr(p + 2, fin - p - 2);
            const size_t q = ApresBlancsEssai(code, fin);
            if (!nom.empty()) ajouter(classe, nom, pointeur, q < code.size() && code[q] == '(');
        }
    };
    for (const auto& [fichier, code] : sources)
        routinesDe(code, [&, &f = fichier](const std::string& classe, const std::string& nom, bool pointeur, bool appel) {
            if (pointeur || !appel) return;
            routines[classe].insert(nom);
            classesDe[nom].insert(classe);
            definiesDans[f].insert(classe);
        });
    TGestionnairesEssai g;
    std::map<std::string, bool> reliants;
    for (const auto& [fichier, code] : sources) {
        std::vector<std::string> textes;
        for (size_t i = 0; i < code.size(); ++i) {
            if (!CaractereNomEssai(code[i]) || (i > 0 && CaractereNomEssai(code[i - 1]))) continue;
            size_t fin = i;
            while (fin < code.size() && CaractereNomEssai(code[fin])) ++fin;
            const std::string mot = code.substr(i, fin - i);
            const size_t q = ApresBlancsEssai(code, fin);
            i = fin - 1;
            if (q >= code.size()) continue;
            if (mot == "connect" && code[q] == '(') {
                textes.push_back(code.substr(q, FinEssai(code, q) + 1 - q));
            } else if (mot.size() > 2 && mot.compare(0, 2, "On") == 0 && std::isupper(static_cast<unsigned char>(mot[2])) &&
                       code[q] == '=' && (q + 1 >= code.size() || code[q + 1] != '=')) {
                const std::string valeur = code.substr(q + 1, FinEssai(code, q + 1) - q - 1);
                textes.push_back(valeur);
                // A local function named by the assignment: its own text.
                static const std::regex nommee("^\\s*(?:std\\s*::\\s*move\\s*\\(\\s*)?(\\w+)\\s*\\)?\\s*$");
                std::smatch m;
                if (std::regex_match(valeur, m, nommee))
                    for (size_t k = code.find(m[1].str()); k != std::string::npos; k = code.find(m[1].str(), k + 1)) {
                        const size_t e = ApresBlancsEssai(code, k + m[1].length());
                        if ((k > 0 && CaractereNomEssai(code[k - 1])) || e >= code.size() || code[e] != '=' ||
                            (e + 1 < code.size() && code[e + 1] == '='))
                            continue;
                        textes.push_back(code.substr(e + 1, FinEssai(code, e + 1) - e - 1));
                    }
            }
        }
        for (const std::string& texte : textes)
            for (const std::string& nom : AppelsInstructionsEssai(texte))
                for (const std::string& classe : definiesDans[fichier])
                    if (classes.count(classe) && routines[classe].count(nom)) g.parClasse[classe].insert(nom);
        for (size_t p = code.find('&'); p != std::string::npos; p = code.find('&', p + 1)) {
            if (!AdresseEssai(code, p)) continue;
            size_t fin = ApresBlancsEssai(code, p + 1), d = fin;
            while (fin < code.size() && CaractereNomEssai(code[fin])) ++fin;
            const std::string classe = code.substr(d, fin - d);
            if (!classes.count(classe) || code.compare(ApresBlancsEssai(code, fin), 2, "::") != 0) continue;
            d = ApresBlancsEssai(code, ApresBlancsEssai(code, fin) + 2);
            for (fin = d; fin < code.size() && CaractereNomEssai(code[fin]);) ++fin;
            // A signal (`&TFormX::VilleRemise` in a `connect`) is no routine of the sources.
            if (fin == d || !routines[classe].count(code.substr(d, fin - d))) continue;
            const std::string relieur = AppelTenantEssai(code, p);
            if (!relieur.empty() && relieur != "connect") {
                const auto connu = reliants.find(relieur);
                const bool relie = connu != reliants.end() ? connu->second
                                                           : (reliants[relieur] = RoutineReliantEssai(sources, relieur));
                if (!relie) continue;
                g.relieurs.insert(relieur);
            }
            g.parClasse[classe].insert(code.substr(d, fin - d));
        }
    }
    for (const auto& [classe, noms] : g.parClasse)
        for (const std::string& nom : noms) {
            bool equivoque = false;
            for (const std::string& autre : classesDe[nom])
                equivoque = equivoque || !g.parClasse.count(autre) || !g.parClasse.at(autre).count(nom);
            (equivoque ? g.equivoques : g.noms).insert(nom);
        }
    for (const std::string& nom : g.equivoques) g.noms.erase(nom);
    return g;
}

// What breaks the rule in one test source, one line per fault. `assistantsCommuns`: the helpers
// the shared headers define.
std::vector<std::string> FautesEssai(const std::string& code, const std::vector<std::string>& classes,
                                     const TGestionnairesEssai& gestionnaires,
                                     const TAssistantsEssai& assistantsCommuns = {})
{
    std::vector<std::string> fautes;
    const std::set<std::string> enregistrees(classes.begin(), classes.end());
    static const std::regex construit("\\bnew\\s+(\\w+)\\b|make_unique\\s*<\\s*(\\w+)\\s*>|^[ \\t]*(\\w+)\\s+\\w+\\s*[({;]",
                                      std::regex::multiline);
    for (auto it = std::sregex_iterator(code.begin(), code.end(), construit); it != std::sregex_iterator(); ++it) {
        const std::string c = (*it)[1].matched ? (*it)[1].str() : (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        if (enregistrees.count(c)) fautes.push_back("builds " + c + " outside the registry: " + it->str());
    }
    const std::vector<TFonctionEssai> fonctions = FonctionsEssai(code);
    // A template that builds its class parameter, given a registered class.
    for (const TFonctionEssai& f : fonctions) {
        if (f.modele.empty() || !std::regex_search(f.corps, std::regex("\\bnew\\s+" + f.modele + "\\b|make_unique\\s*<\\s*" +
                                                                        f.modele + "\\s*>")))
            continue;
        const std::regex instance("\\b" + f.nom + "\\s*<\\s*(\\w+)\\s*>");
        for (auto it = std::sregex_iterator(code.begin(), code.end(), instance); it != std::sregex_iterator(); ++it)
            if (enregistrees.count((*it)[1].str()))
                fautes.push_back("builds " + (*it)[1].str() + " outside the registry through " + f.nom + "<" + f.modele + ">");
    }
    const TAssistantsEssai assistants = AssistantsEssai(code, enregistrees, assistantsCommuns);
    const std::set<std::string> fenetres = FenetresNonPreteesEssai(code, enregistrees, assistants);
    static const std::regex appel("(\\b\\w+|\\))\\s*(->|\\.)\\s*(\\w+)\\s*\\(");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), appel); it != std::sregex_iterator(); ++it) {
        const std::string nom = (*it)[3].str(), fenetre = (*it)[1].str();
        // A routine whose name several classes have, on a window whose class the source names
        // (`TFormX* f`, `f = ...<TFormX>`, `static_cast<TFormX*>(w)->`): a handler of that class or not.
        std::string classe;
        if (gestionnaires.equivoques.count(nom)) {
            const std::string avant = code.substr(0, static_cast<size_t>(it->position()) + 1);
            const std::vector<std::regex> declarations =
                fenetre == ")" ? std::vector<std::regex>{std::regex("<\\s*(\\w+)\\s*\\*\\s*>\\s*\\([^()]*\\)$")}
                               : std::vector<std::regex>{std::regex("\\b(\\w+)\\s*\\*\\s*" + fenetre + "\\b"),
                                                         std::regex("\\b" + fenetre + "\\s*=[^;=]*<\\s*(\\w+)\\s*\\*?\\s*>")};
            for (const std::regex& declaree : declarations)
                for (auto d = std::sregex_iterator(avant.begin(), avant.end(), declaree); d != std::sregex_iterator(); ++d)
                    if (enregistrees.count((*d)[1].str())) classe = (*d)[1].str();
        }
        const auto gestionnairesClasse = gestionnaires.parClasse.find(classe);
        if (gestionnaires.noms.count(nom) ||
            (gestionnairesClasse != gestionnaires.parClasse.end() && gestionnairesClasse->second.count(nom)))
            fautes.push_back("calls " + it->str() + " directly: a control of the program is connected to it, press it");
        else if (!classe.empty())
            continue;
        else if (gestionnaires.equivoques.count(nom) && fenetres.count(fenetre))
            fautes.push_back("calls " + it->str() + " on a registered window whose chart it does not lend");
        // The class-wide pointer a window records (`FormX` for `TFormX`): "the" window of a kind,
        // whose chart no test lends.
        else if (gestionnaires.equivoques.count(nom) && fenetre.compare(0, 4, "Form") == 0 && enregistrees.count("T" + fenetre))
            fautes.push_back("calls " + it->str() + " through the class-wide window pointer, whose chart it does not lend");
    }
    static const std::regex pointeur("&\\s*(\\w+)\\s*::\\s*(\\w+)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), pointeur); it != std::sregex_iterator(); ++it) {
        // Handed to the program's own connecting routine, it is connected again as the program
        // connects it, not called.
        const auto c = gestionnaires.parClasse.find((*it)[1].str());
        if (c != gestionnaires.parClasse.end() && c->second.count((*it)[2].str()) &&
            !gestionnaires.relieurs.count(AppelTenantEssai(code, static_cast<size_t>(it->position()))))
            fautes.push_back("hands the handler " + it->str() + " to be called directly: press the control connected to it");
    }
    return fautes;
}

// The functions the program's headers declare returning a registered window (`TFormX* Nom(`).
std::set<std::string> FonctionsProgrammeRendantUneFenetre(const fs::path& racine, const std::set<std::string>& classes)
{
    static const std::regex declaration("\\b(\\w+)\\s*\\*\\s*(\\w+)\\s*\\(");
    std::set<std::string> noms;
    for (const SourceProgramme& s : SourcesProgramme(racine)) {
        if (!s.Entete()) continue;
        const std::string code = CodeSansCommentaires(s.texte);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), declaration); it != std::sregex_iterator(); ++it)
            if (classes.count((*it)[1].str())) noms.insert((*it)[2].str());
    }
    return noms;
}

// The classes the program registers, read before any test runs: a test may stand in for a window
// or take its factory away for a while.
class TClassesAuDepart : public ::testing::Environment {
public:
    static std::vector<std::string>& Classes()
    {
        static std::vector<std::string> classes;
        return classes;
    }
    void SetUp() override { Classes() = FenetresEnregistrees(); }
};
[[maybe_unused]] ::testing::Environment* const EnvironnementClassesAuDepart =
    ::testing::AddGlobalTestEnvironment(new TClassesAuDepart);

TEST(EssaisPressentCommeLUtilisateur, NoTestCallsAHandlerDirectly)
{
    const std::vector<std::string>& classes = TClassesAuDepart::Classes();
    ASSERT_GT(classes.size(), 80u);

    const fs::path racine = fs::path(VESPRA_RESOURCES_DIR).parent_path();
    std::map<std::string, std::string> sources;
    for (const SourceProgramme& s : SourcesProgramme(racine, {"tests"})) sources[s.nom] = CodeSansCommentaires(s.texte);
    ASSERT_GT(sources.size(), 100u);
    // The helpers the shared headers (tests/support, the fixtures) define, which any test may call,
    // and the program's functions that hand out a registered window (the chart window's factory,
    // the active chart window): what they return is lent by nobody.
    const std::set<std::string> enregistrees(classes.begin(), classes.end());
    TAssistantsEssai assistants = {FonctionsProgrammeRendantUneFenetre(racine, enregistrees), {}};
    ASSERT_TRUE(assistants.nonPretes.count("FenetreThemeActive"));
    for (const auto& [nom, code] : sources)
        if (fs::path(nom).extension() == ".h") assistants = AssistantsEssai(code, enregistrees, assistants);
    std::map<std::string, std::string> programme;
    for (const SourceProgramme& s : SourcesProgramme(racine)) programme[s.nom] = CodeSansCommentaires(s.texte);
    const TGestionnairesEssai gestionnaires = GestionnairesEssai(programme, enregistrees);
    ASSERT_GT(gestionnaires.noms.size(), 300u);
    std::map<std::string, std::vector<std::string>> fautes;
    for (const auto& [nom, code] : sources) {
        const std::vector<std::string> f = FautesEssai(code, classes, gestionnaires, assistants);
        if (!f.empty()) fautes[nom] = f;
    }

    for (const auto& [fichier, liste] : fautes) {
        std::string texte;
        for (const std::string& f : liste) texte += "\n  " + f;
        ADD_FAILURE() << fichier << ":" << texte;
    }
}

// The reading itself, on small sources: each way of building a window or calling it unlent is
// seen, through a helper too (the file's own or a shared header's), and what is lent is not.
TEST(EssaisPressentCommeLUtilisateur, TheReadingSeesEachWayOfBreakingTheRule)
{
    const std::vector<std::string> classes = {"TFormDecennial", "TFormAutre"};
    const std::set<std::string> enregistrees(classes.begin(), classes.end());
    // A window's unit: its handlers are what it connects, whatever their names; a routine no control
    // reaches (an export) is none; `Calculer`, a routine of another window that does not connect it,
    // is told apart by the class of the window it is called on.
    const std::map<std::string, std::string> programme = {
        {"techniques/Decennial.cpp",
         CodeSansCommentaires(
             "TFormDecennial::TFormDecennial(QWidget* p) : QWidget(p)\n{\n"
             "    connect(BtnCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculClick(); }); });\n"
             "    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });\n"
             "    connect(SpinAnnee, &QSpinBox::valueChanged, this, [this] { if (pret) SpinAnneeChange(); });\n"
             "    connect(BtnRecalcul, &QPushButton::clicked, this, [this] { Calculer(Image1->Canvas()); });\n"
             "    UpDown1->OnChangingEx = [this](bool& permis, int) { permis = true; UpDown1ChangingEx(); };\n"
             "    Relier(BtnImprimer, &TFormDecennial::Imprimer);\n"
             "    connect(BtnFermer, &QPushButton::clicked, this, &QWidget::close);\n}\n"
             "void TFormDecennial::Relier(QPushButton* b, void (TFormDecennial::*g)())\n"
             "{\n    connect(b, &QPushButton::clicked, this, [this, g] { (this->*g)(); });\n}\n"
             "void TFormDecennial::Imprimer() { ImprimerPage(&TFormDecennial::Dessiner); }\n"
             "void TFormDecennial::ImprimerPage(void (TFormDecennial::*d)(TCanvas&)) { (this->*d)(c); }\n"
             "void TFormDecennial::Dessiner(TCanvas&) {}\n"
             "void TFormDecennial::BtnCalculClick() {}\n"
             "void TFormDecennial::Timer1Timer() {}\nvoid TFormDecennial::SpinAnneeChange() {}\n"
             "void TFormDecennial::UpDown1ChangingEx() {}\n"
             "void TFormDecennial::Calculer(TCanvas&) {}\nbool TFormDecennial::Exporter() { return true; }\n")},
        {"techniques/Autre.cpp", CodeSansCommentaires("TFormAutre::TFormAutre() { Calculer(); }\nvoid TFormAutre::Calculer() {}\n")},
    };
    const TGestionnairesEssai gestionnaires = GestionnairesEssai(programme, enregistrees);
    EXPECT_EQ(gestionnaires.parClasse.at("TFormDecennial"),
              (std::set<std::string>{"BtnCalculClick", "Calculer", "Imprimer", "SpinAnneeChange", "Timer1Timer", "UpDown1ChangingEx"}));
    EXPECT_EQ(gestionnaires.equivoques, std::set<std::string>{"Calculer"});
    EXPECT_EQ(gestionnaires.relieurs, std::set<std::string>{"Relier"});
    // A shared header's helpers: one hands out an unlent window, the other a lent one.
    const char* const entete =
        "inline TFormDecennial* DecennialCommun(QWidget* p)\n{\n"
        "    return static_cast<TFormDecennial*>(CreerFenetreEnregistree(\"TFormDecennial\", p));\n}\n"
        "inline QWidget* DecennialCommunPrete(QWidget* p)\n{\n"
        "    QWidget* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\n    PreterThemeJusquAuRetrait(w);\n"
        "    return w;\n}\n";
    const TAssistantsEssai communs = AssistantsEssai(CodeSansCommentaires(entete), enregistrees, {});
    EXPECT_EQ(communs.nonPretes, std::set<std::string>{"DecennialCommun"});
    EXPECT_EQ(communs.pretes, std::set<std::string>{"DecennialCommunPrete"});
    // With them, a function of the program that hands out the window (as the active chart window).
    TAssistantsEssai connus = communs;
    connus.nonPretes.insert("DecennialActive");
    const struct {
        const char* source;
        bool faute;
    } cas[] = {
        // Every handler the window connects, called on a window lent or not, under any name, or its
        // member pointer handed to a helper of the test; the control pressed instead; a routine no
        // control reaches.
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nf->BtnCalculClick();", true},
        {"auto* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nPreterThemeJusquAuRetrait(w);\n"
         "static_cast<TFormDecennial*>(w)->BtnCalculClick();",
         true},
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nf->UpDown1ChangingEx();", true},
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nf->Timer1Timer();", true},
        {"fenetre.SpinAnneeChange();", true},
        {"Appuyer(f, &TFormDecennial::Imprimer);", true},
        {"void Appuyer(TFormDecennial* f, void (TFormDecennial::*g)()) { (f->*g)(); }\n"
         "Appuyer(f, &TFormDecennial::BtnCalculClick);",
         true},
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nQTest::mouseClick(f->BtnCalcul, Qt::LeftButton);", false},
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nEXPECT_TRUE(f->Exporter());", false},
        {"Appuyer(f, &TFormDecennial::Exporter);", false},
        {"Relier(f->BtnImprimer, &TFormDecennial::Imprimer);", false},
        // A drawing the program hands only to its printing routine, no control connected to it.
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nf->Dessiner(c);", false},
        // A routine two classes have: a handler of the window's class, or not.
        {"TFormAutre* a = CreerFenetrePretee<TFormAutre>();\na->Calculer();", false},
        {"auto* a = CreerFenetrePretee<TFormAutre>();\na->Calculer();", false},
        {"TFormDecennial* d = DecennialActive();\nd->Calculer();", true},
        {"static_cast<TFormDecennial*>(w)->Calculer();", true},
        // A routine two classes have, on a window whose class the source does not name: refused on
        // a window built outside the registry, an unlent one, through the class-wide pointer.
        {"auto* f = new TFormDecennial;\nf->Calculer();", true},
        {"auto* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nw->Calculer();", true},
        {"FormDecennial->Calculer();", true},
        {"FormDecennialAutre->Calculer();", false},
        {"auto* f = new TFormDecennial(nullptr);", true},
        {"auto f = std::make_unique<TFormDecennial>();", true},
        {"  TFormDecennial fenetre;\n", true},
        {"auto* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nw->Calculer();", true},
        {"auto* w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nPreterThemeJusquAuRetrait(w);\nw->Calculer();", false},
        {"auto* f = CreerFenetrePretee<TFormDecennial>();\nf->Calculer();", true},
        {"auto* f = qobject_cast<TFormDecennial*>(w);\n// new TFormDecennial\n", false},
        {"AfficherMessage(\"new TFormDecennial\");", false},
        // The window under another name, cast from the registry's or found among the open ones.
        {"QPointer<QWidget> w = CreerFenetreEnregistree(\"TFormDecennial\", p);\n"
         "auto* f = qobject_cast<TFormDecennial*>(w.data());\nf->Calculer();",
         true},
        {"QPointer<QWidget> w = CreerFenetreEnregistree(\"TFormDecennial\", p);\nPreterThemeJusquAuRetrait(w);\n"
         "auto* f = qobject_cast<TFormDecennial*>(w.data());\nf->Calculer();",
         true},
        {"for (QWidget* w : QApplication::topLevelWidgets())\n"
         "    if (auto* d = dynamic_cast<TFormDecennial*>(w)) d->Calculer();",
         true},
        {"auto* f = static_cast<TFormDecennial*>(CreerFenetrePretee(\"TFormDecennial\", p));\nf->Calculer();", true},
        // A helper of the file that hands out the registry's window unlent, directly or through a
        // variable, a lambda or another helper; and helpers that lend it.
        {"std::unique_ptr<TFormDecennial> Ouvrir()\n{\n    return std::unique_ptr<TFormDecennial>(\n"
         "        static_cast<TFormDecennial*>(CreerFenetreEnregistree(\"TFormDecennial\", nullptr)));\n}\n"
         "TEST_F(Essai, Bouton)\n{\n    auto f = Ouvrir();\n    f->Calculer();\n}\n",
         true},
        {"QWidget* Ouvrir(int n) const\n{\n    QWidget* w = CreerFenetreEnregistree(\"TFormDecennial\", nullptr);\n"
         "    w->show();\n    return w;\n}\nTFormDecennial* Fenetre() { return static_cast<TFormDecennial*>(Ouvrir(1)); }\n"
         "TEST_F(Essai, Bouton)\n{\n    TFormDecennial* f = Fenetre();\n    f->Calculer();\n}\n",
         true},
        {"auto ouvrir = [&] { return qobject_cast<TFormDecennial*>(CreerFenetreEnregistree(\"\", nullptr)); };\n"
         "auto* f = ouvrir();\nf->Calculer();",
         true},
        {"TFormDecennial* Ouvrir()\n{\n    return CreerFenetrePretee<TFormDecennial>();\n}\n"
         "TEST_F(Essai, Bouton)\n{\n    auto* f = Ouvrir();\n    f->Calculer();\n}\n",
         false},
        {"static TFormDecennial* Ouvrir()\n{\n    QWidget* w = CreerFenetreEnregistree(\"TFormDecennial\", nullptr);\n"
         "    PreterThemeJusquAuRetrait(w);\n    return static_cast<TFormDecennial*>(w);\n}\n"
         "TEST_F(Essai, Bouton)\n{\n    auto* f = Ouvrir();\n    f->Calculer();\n}\n",
         false},
        {"std::unique_ptr<TFormDecennial> Ouvrir()\n{\n    return std::unique_ptr<TFormDecennial>(\n"
         "        static_cast<TFormDecennial*>(CreerFenetreEnregistree(\"TFormDecennial\", nullptr)));\n}\n"
         "TEST_F(Essai, Bouton)\n{\n    auto f = Ouvrir();\n    f->BtnCalcul->click();\n}\n",
         false},
        // The class-wide pointer read into a variable, the window found among a widget's children,
        // the window a function of the program hands out.
        {"TFormDecennial* f = FormDecennial;\nf->Calculer();", true},
        {"QPointer<TFormDecennial> f = FormDecennial;\nif (f) f->Calculer();", true},
        {"auto* f = zone->findChild<TFormDecennial*>();\nf->Calculer();", true},
        {"auto* f = DecennialActive();\nf->Calculer();", true},
        {"auto* f = DecennialActive();\nf->BtnCalcul->click();", false},
        // A shared header's helpers.
        {"auto* f = DecennialCommun(nullptr);\nf->Calculer();", true},
        {"auto* f = static_cast<TFormDecennial*>(DecennialCommunPrete(nullptr));\nf->Calculer();", true},
        {"auto* f = DecennialCommunPrete(nullptr);\nf->Calculer();", false},
        // A template that builds its class parameter, given a registered class.
        {"template <class T>\nQWidget* Construire(std::function<void(T*)> calculer)\n{\n    auto* f = new T;\n"
         "    calculer(f);\n    return f;\n}\nQWidget* w = Construire<TFormDecennial>([](auto* f) { f->Calculer(); });\n",
         true},
        {"template <class T>\nT* Trouver()\n{\n    return CreerFenetrePretee<T>();\n}\nauto* f = Trouver<TFormDecennial>();\n",
         false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(!FautesEssai(CodeSansCommentaires(c.source), classes, gestionnaires, connus).empty(), c.faute) << c.source;
}

}  // namespace
