// A window's own values are its members: a variable of the program or of a source file that an
// action writes is shared by every window of the class and by every later page, so two windows of
// one kind on two charts compute, show and print each other's. Read from the program's sources
// (core, data, drawing, app, platform, techniques, found by walking the folders), a mutable variable
// at namespace or file scope (named or anonymous namespace, `static` or not), a function's `static`
// variable and a class's static data member is one of the few a program has once: each allowed
// below by name with its reason, and the list may only shrink (an entry that names nothing fails).
// A constant counts as a variable when it reaches mutable data: a constant pointer to data that is
// not constant (`T* const p = new T`, a `const std::unique_ptr<T>`, a `const std::span<T>`) or an object of a class with a
// `mutable` member. A table allowed as lent with the chart is one the loan carries.
//
// The window pointer a class keeps (`TFormX* FormX`, its last instance) records; no code reads it
// to reach "the" window of a kind: a second rule fails on any use of it besides its assignments.
#include <gtest/gtest.h>

#include "VespraChemins.h"
#include "core/GardeTheme.h"
#include "tests/support/SourcesProgramme.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// The reading

bool LettreIdentVariables(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The source with its comments, string and character literals' contents and preprocessor lines
// blanked (line breaks kept, so that a position still gives its line).
std::string CodeSeulVariables(const std::string& s)
{
    std::string r = s;
    const size_t n = s.size();
    auto blanc = [&](size_t a, size_t b) {
        for (size_t k = a; k < b && k < n; ++k)
            if (r[k] != '\n') r[k] = ' ';
    };
    bool debutLigne = true;
    for (size_t i = 0; i < n;) {
        const char c = s[i];
        if (c == '\n') {
            debutLigne = true;
            ++i;
            continue;
        }
        if (debutLigne && c == '#') {
            size_t j = i;
            while (j < n && !(s[j] == '\n' && (j == 0 || s[j - 1] != '\\'))) ++j;
            blanc(i, j);
            i = j;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) debutLigne = false;
        if (s.compare(i, 2, "//") == 0) {
            size_t j = s.find('\n', i);
            if (j == std::string::npos) j = n;
            blanc(i, j);
            i = j;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t j = s.find("*/", i + 2);
            j = j == std::string::npos ? n : j + 2;
            blanc(i, j);
            i = j;
        } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' &&
                   (i == 0 || !LettreIdentVariables(s[i - 1]) || s[i - 1] == '8' || s[i - 1] == 'u' ||
                    s[i - 1] == 'L' || s[i - 1] == 'U')) {
            const size_t ouvre = s.find('(', i + 2);
            if (ouvre == std::string::npos) return r;
            const std::string fin = ")" + s.substr(i + 2, ouvre - i - 2) + "\"";
            size_t j = s.find(fin, ouvre);
            j = j == std::string::npos ? n : j + fin.size();
            blanc(i + 2, j - 1);
            i = j;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) &&
                                                i + 1 < n && std::isxdigit(static_cast<unsigned char>(s[i + 1]))))) {
            size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            blanc(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return r;
}

// The words and marks of a piece of code, `::`, `->` and the comparisons kept whole.
std::vector<std::string> JetonsVariables(const std::string& t)
{
    std::vector<std::string> j;
    for (size_t i = 0; i < t.size();) {
        if (std::isspace(static_cast<unsigned char>(t[i]))) {
            ++i;
        } else if (LettreIdentVariables(t[i])) {
            size_t k = i;
            while (k < t.size() && LettreIdentVariables(t[k])) ++k;
            j.push_back(t.substr(i, k - i));
            i = k;
        } else if (t.compare(i, 2, "::") == 0 || t.compare(i, 2, "->") == 0 || t.compare(i, 2, "==") == 0 ||
                   t.compare(i, 2, "!=") == 0 || t.compare(i, 2, "<=") == 0 || t.compare(i, 2, ">=") == 0) {
            j.push_back(t.substr(i, 2));
            i += 2;
        } else {
            j.push_back(std::string(1, t[i]));
            ++i;
        }
    }
    return j;
}

bool IdentVariables(const std::string& j)
{
    return !j.empty() && (std::isalpha(static_cast<unsigned char>(j[0])) || j[0] == '_');
}

bool MotAccesVariables(const std::string& m)
{
    return m == "public" || m == "private" || m == "protected" || m == "signals" || m == "Q_SIGNALS";
}

// The words before a declaration proper (attributes, access, templates, macros without their
// semicolon), taken off.
void SansPrefixesVariables(std::vector<std::string>& j, bool macros)
{
    for (bool encore = true; encore && !j.empty();) {
        encore = false;
        if (j.size() >= 2 && j[0] == "[" && j[1] == "[") {
            size_t k = 2;
            while (k + 1 < j.size() && !(j[k] == "]" && j[k + 1] == "]")) ++k;
            j.erase(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(std::min(k + 2, j.size())));
            encore = true;
        } else if (j.size() >= 2 && j[1] == ":" && MotAccesVariables(j[0])) {
            j.erase(j.begin(), j.begin() + 2);
            encore = true;
        } else if (j.size() >= 3 && (j[1] == "slots" || j[1] == "Q_SLOTS") && j[2] == ":") {
            j.erase(j.begin(), j.begin() + 3);
            encore = true;
        } else if (j[0] == "template" && j.size() > 1 && j[1] == "<") {
            size_t k = 1;
            for (int a = 0; k < j.size(); ++k) {
                if (j[k] == "<") ++a;
                if (j[k] == ">" && --a == 0) break;
            }
            j.erase(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(std::min(k + 1, j.size())));
            encore = true;
        } else if (macros && j.size() >= 2 && IdentVariables(j[0]) && j[0].size() > 2 && j[1] != "::" &&
                   std::all_of(j[0].begin(), j[0].end(), [](char c) {
                       return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                              c == '_';
                   })) {
            // A macro at the head (Q_OBJECT, a registration without its semicolon): its arguments
            // go with it, unless it is the whole statement.
            size_t k = 1;
            if (j[1] == "(") {
                for (int p = 0; k < j.size(); ++k) {
                    if (j[k] == "(") ++p;
                    if (j[k] == ")" && --p == 0) break;
                }
                ++k;
            }
            if (k < j.size()) {
                j.erase(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(k));
                encore = true;
            }
        }
    }
}

// What one declaration defines: the mutable variables it names, and the constant objects whose
// type alone may still hold mutable data (a class with a `mutable` member), to be judged once
// every class is known.
struct TDeclarationLue {
    std::vector<std::string> noms;
    std::vector<std::string> constantes;
    std::vector<std::string> type;  // the constants' type, word by word
    bool membreMutable = false;     // in a class: a `mutable` member
    std::vector<std::string> typeMembre;  // in a class: a member's type, word by word
};

// A constant's type words that reach data it does not make constant: a pointer to data that is
// not `const` (at the top or inside template brackets, a function type's parameters aside), or a
// shared or unique pointer, a span or a reference wrapper over such data.
bool AtteintDonneesMutables(const std::vector<std::string>& tete)
{
    std::vector<size_t> debuts = {0};  // where the type being read at each bracket depth starts
    for (size_t k = 0; k < tete.size(); ++k) {
        const std::string& m = tete[k];
        if (m == "(") {
            for (int p = 0; k < tete.size(); ++k) {
                if (tete[k] == "(") ++p;
                if (tete[k] == ")" && --p == 0) break;
            }
        } else if (m == "<") {
            debuts.push_back(k + 1);
        } else if (m == ">" && debuts.size() > 1) {
            debuts.pop_back();
        } else if (m == "," && debuts.size() > 1) {
            debuts.back() = k + 1;
        } else if (m == "*" || ((m == "unique_ptr" || m == "shared_ptr" || m == "span" || m == "reference_wrapper") &&
                                k + 2 < tete.size() && tete[k + 1] == "<" && tete[k + 2] != "const")) {
            if (m != "*") return true;
            if (std::find(tete.begin() + static_cast<std::ptrdiff_t>(debuts.back()), tete.begin() + static_cast<std::ptrdiff_t>(k),
                          "const") == tete.begin() + static_cast<std::ptrdiff_t>(k))
                return true;
            debuts.back() = k + 1;
        }
    }
    return false;
}

// One declaration (its words up to its `;`, initialisers included) read as the names of the
// mutable variables it defines: none for a type, a function, an alias, a constant that reaches
// no mutable data, a declaration of what another unit defines or, in a class, a member that is
// not static.
TDeclarationLue VariablesDeclaration(std::vector<std::string> j, bool membre)
{
    TDeclarationLue lue;
    SansPrefixesVariables(j, true);
    if (j.empty()) return {};
    static const std::set<std::string> horsVariables = {"using", "typedef", "static_assert", "friend", "namespace",
                                                        "template", "asm", "operator", "return"};
    if (horsVariables.count(j[0])) return {};
    const bool statique = std::count(j.begin(), j.end(), "static") > 0;
    const bool parFil = std::count(j.begin(), j.end(), "thread_local") > 0;
    if (membre && !statique && !parFil) {
        // A member: what its class holds, for the constants of that class.
        lue.membreMutable = j[0] == "mutable";
        for (const std::string& m : j) {
            if (m == "=" || m == "{" || m == "(" || m == ";") break;
            lue.typeMembre.push_back(m);
        }
        return lue;
    }
    // The head: the words before the first `=`, `{`, `(`, `[` outside template brackets.
    int angles = 0;
    size_t fin = 0;
    for (; fin < j.size(); ++fin) {
        const std::string& m = j[fin];
        if (m == "<") {
            ++angles;
        } else if (m == ">" && angles > 0) {
            --angles;
        } else if (angles > 0 && m == "(") {
            // a function type inside template brackets: std::function<void(int)>
            for (int p = 0; fin < j.size(); ++fin) {
                if (j[fin] == "(") ++p;
                if (j[fin] == ")" && --p == 0) break;
            }
        } else if (angles == 0 && (m == "=" || m == "{" || m == "(" || m == "[" || m == ":" || m == ",")) {
            break;
        }
    }
    std::vector<std::string> tete(j.begin(), j.begin() + static_cast<std::ptrdiff_t>(std::min(fin, j.size())));
    const bool initialise = fin < j.size() && (j[fin] == "=" || j[fin] == "{");
    // Initialised to point nowhere (`= nullptr`, `{}`): a constant pointer reaches no data.
    const bool versRien = initialise && fin + 1 < j.size() &&
                          (j[fin + 1] == "nullptr" || j[fin + 1] == "}" ||
                           (j[fin + 1] == "{" && fin + 2 < j.size() && (j[fin + 2] == "nullptr" || j[fin + 2] == "}")));
    bool fonction = false;
    if (fin < j.size() && j[fin] == "(") {
        if (fin + 1 < j.size() && (j[fin + 1] == "*" || j[fin + 1] == "&")) {
            // `(*name)(...)`: a pointer to a function is a variable
            fonction = true;
            for (size_t k = fin + 1; k < j.size() && j[k] != ")"; ++k) tete.push_back(j[k]);
        } else {
            // A variable built from a value (`QString t("a")`, `T x(1)`) rather than a function's
            // parameters.
            const std::string a = fin + 1 < j.size() ? j[fin + 1] : std::string(")");
            const bool valeur = a == "\"" || a == "{" || a == "-" || a == "'" ||
                                std::isdigit(static_cast<unsigned char>(a[0]));
            if (!valeur) return {};
        }
    }
    if (tete.empty()) return {};
    if (std::count(tete.begin(), tete.end(), "extern") && !initialise) return {};
    if ((tete[0] == "class" || tete[0] == "struct" || tete[0] == "union" || tete[0] == "enum") && tete.size() <= 3 &&
        fin == j.size())
        return {};  // a type declared ahead
    if (tete.size() < 2) return {};  // a bare call or a macro: no type, no name
    if (std::count(tete.begin(), tete.end(), "constexpr")) return {};
    // const on the variable itself: after its last `*` at the top level, or anywhere when there is
    // none; a reference to const.
    int a2 = 0;
    bool constDehors = false, pointeur = false, reference = false, constAvantReference = false;
    for (const std::string& m : tete) {
        if (m == "<") {
            ++a2;
        } else if (m == ">" && a2 > 0) {
            --a2;
        } else if (a2 == 0 && m == "*") {
            pointeur = true;
            constDehors = false;
        } else if (a2 == 0 && m == "&") {
            reference = true;
            constAvantReference = constDehors;
        } else if (a2 == 0 && m == "const") {
            constDehors = true;
        }
    }
    // A constant stays a variable when what it reaches is not constant: a constant pointer to
    // mutable data (`T* const p = new T`, a `const std::unique_ptr<T>`), or, judged once every
    // class is known, an object of a class with a `mutable` member.
    const bool constant = reference && !pointeur ? constAvantReference : constDehors;
    const bool atteintMutable = !fonction && !versRien && AtteintDonneesMutables(tete);
    // The name: the last word of the head, with its qualification.
    size_t k = tete.size();
    while (k > 0 && !IdentVariables(tete[k - 1])) --k;
    if (k == 0) return {};
    static const std::set<std::string> motsCles = {"const", "static", "inline", "volatile", "mutable", "auto",
                                                   "int", "double", "float", "bool", "char", "long", "unsigned",
                                                   "void", "thread_local", "constinit", "override", "final",
                                                   "noexcept", "short", "signed", "default", "delete"};
    if (motsCles.count(tete[k - 1])) return {};
    std::string nom = tete[k - 1];
    while (k >= 3 && tete[k - 2] == "::" && IdentVariables(tete[k - 3])) {
        nom = tete[k - 3] + "::" + nom;
        k -= 2;
    }
    if (constant && !atteintMutable) {
        lue.constantes = {nom};
        lue.type.assign(tete.begin(), tete.begin() + static_cast<std::ptrdiff_t>(k - 1));
        return lue;
    }
    std::vector<std::string> noms = {nom};
    // Other declarators after top-level commas: `int a = 0, b = 1;`
    int p = 0;
    for (size_t m = fin; m < j.size(); ++m) {
        const std::string& t = j[m];
        if (t == "(" || t == "[" || t == "{") {
            ++p;
        } else if (t == ")" || t == "]" || t == "}") {
            --p;
        } else if (p == 0 && t == ",") {
            size_t q = m + 1;
            while (q < j.size() && (j[q] == "*" || j[q] == "&" || j[q] == "const")) ++q;
            if (q < j.size() && IdentVariables(j[q])) noms.push_back(j[q]);
        }
    }
    lue.noms = noms;
    return lue;
}

// Where a variable lives.
enum class TPorteeVariable { Fichier, MembreStatique, StatiqueLocale };

struct TVariableTrouvee {
    std::string nom;  // qualified as read: `Nom`, `TClasse::Nom`, `Fonction()::Nom`
    TPorteeVariable portee;
    int ligne;
};

class TLecteurVariables {
public:
    explicit TLecteurVariables(const std::string& source) : code(CodeSeulVariables(source)) {}

    // The variables of the source alone (its constants judged by its own classes).
    std::vector<TVariableTrouvee> Lire()
    {
        Parcourir();
        return Resoudre({this}).at(0);
    }

    // The classes of several sources read together: which hold mutable data (a `mutable` member,
    // or a member of such a class), and each source's variables, its constants of those classes
    // among them.
    static std::vector<std::vector<TVariableTrouvee>> Resoudre(const std::vector<TLecteurVariables*>& lecteurs)
    {
        std::set<std::string> mutables;
        for (const TLecteurVariables* l : lecteurs)
            for (const auto& [classe, m] : l->classesMutables) mutables.insert(classe);
        for (bool encore = true; encore;) {
            encore = false;
            for (const TLecteurVariables* l : lecteurs)
                for (const auto& [classe, types] : l->typesMembres) {
                    if (mutables.count(classe)) continue;
                    for (const std::string& m : types)
                        if (mutables.count(m)) {
                            mutables.insert(classe);
                            encore = true;
                            break;
                        }
                }
        }
        std::vector<std::vector<TVariableTrouvee>> r;
        for (const TLecteurVariables* l : lecteurs) {
            std::vector<TVariableTrouvee> v = l->trouvees;
            for (const auto& [variable, type] : l->constantes)
                if (std::any_of(type.begin(), type.end(), [&](const std::string& m) { return mutables.count(m) > 0; }))
                    v.push_back(variable);
            r.push_back(v);
        }
        return r;
    }

    void Parcourir() { Portee(0, code.size(), "", false); }

private:
    int Ligne(size_t pos) const
    {
        return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    }

    void Noter(const TDeclarationLue& lue, const std::string& prefixe, TPorteeVariable portee, size_t pos)
    {
        size_t debut = pos;
        while (debut < code.size() && std::isspace(static_cast<unsigned char>(code[debut]))) ++debut;
        for (const std::string& n : lue.noms) trouvees.push_back({prefixe + n, portee, Ligne(debut)});
        for (const std::string& n : lue.constantes) constantes.push_back({{prefixe + n, portee, Ligne(debut)}, lue.type});
        // A class's own member: the class is the prefix's last name.
        if (portee == TPorteeVariable::MembreStatique && !prefixe.empty()) {
            std::string classe = prefixe.substr(0, prefixe.size() - 2);
            if (const size_t q = classe.rfind("::"); q != std::string::npos) classe = classe.substr(q + 2);
            if (lue.membreMutable) classesMutables[classe] = true;
            auto& types = typesMembres[classe];
            types.insert(types.end(), lue.typeMembre.begin(), lue.typeMembre.end());
        }
    }

    size_t FinInstruction(size_t k, size_t fin) const
    {
        for (int p = 0; k < fin; ++k) {
            if (code[k] == '(' || code[k] == '{' || code[k] == '[') ++p;
            if (code[k] == ')' || code[k] == '}' || code[k] == ']') --p;
            if (p == 0 && code[k] == ';') break;
        }
        return k;
    }

    size_t FinAccolades(size_t i, size_t fin) const
    {
        for (int p = 0; i < fin; ++i) {
            if (code[i] == '{') ++p;
            if (code[i] == '}' && --p == 0) return i + 1;
        }
        return fin;
    }

    // The `static` and `thread_local` declarations of a function's body.
    void Corps(size_t debut, size_t fin, const std::string& fonction)
    {
        for (size_t i = debut; i < fin; ++i) {
            size_t mot = 0;
            if (code.compare(i, 6, "static") == 0) mot = 6;
            if (code.compare(i, 12, "thread_local") == 0) mot = 12;
            if (mot == 0 || (i > 0 && LettreIdentVariables(code[i - 1])) ||
                (i + mot < fin && LettreIdentVariables(code[i + mot])))
                continue;
            size_t avant = i;
            while (avant > debut && std::isspace(static_cast<unsigned char>(code[avant - 1]))) --avant;
            if (avant > debut && !std::strchr(";{}:)", code[avant - 1])) continue;
            const size_t k = FinInstruction(i, fin);
            Noter(VariablesDeclaration(JetonsVariables(code.substr(i, k - i)), false), fonction + "()::",
                  TPorteeVariable::StatiqueLocale, i);
            i = k;
        }
    }

    // A namespace's or a class's declarations, between `debut` and `fin`.
    void Portee(size_t debut, size_t fin, const std::string& classe, bool membre)
    {
        size_t s = debut;
        int p = 0;
        const std::string prefixe = classe.empty() ? "" : classe + "::";
        const TPorteeVariable portee = membre ? TPorteeVariable::MembreStatique : TPorteeVariable::Fichier;
        for (size_t i = debut; i < fin; ++i) {
            const char c = code[i];
            if (c == '(' || c == '[') {
                ++p;
            } else if (c == ')' || c == ']') {
                --p;
            } else if (c == ';' && p == 0) {
                Noter(VariablesDeclaration(JetonsVariables(code.substr(s, i - s)), membre), prefixe, portee, s);
                s = i + 1;
            } else if (c == '}' && p == 0) {
                s = i + 1;
            } else if (c == '{' && p == 0) {
                i = Accolade(s, i, fin, classe, membre) - 1;
            }
        }
    }

    // A brace met at a scope's top level after the words from `s`: a namespace, a class, an
    // initialiser, a function's body. Returns where the reading goes on; `s` becomes the next
    // statement's start when the brace ends one.
    size_t Accolade(size_t& s, size_t i, size_t fin, const std::string& classe, bool membre)
    {
        std::vector<std::string> j = JetonsVariables(code.substr(s, i - s));
        SansPrefixesVariables(j, false);
        const size_t ferme = FinAccolades(i, fin);
        const std::string premier = j.empty() ? "" : j[0];
        const bool aEgal = std::find(j.begin(), j.end(), "=") != j.end() &&
                           std::find(j.begin(), j.end(), "operator") == j.end();
        const bool aParenthese = std::find(j.begin(), j.end(), "(") != j.end();
        if (premier == "namespace" || (premier == "extern" && j.size() > 1 && j[1] == "\"") ||
            (premier == "inline" && j.size() > 1 && j[1] == "namespace")) {
            Portee(i + 1, ferme - 1, classe, false);
            s = ferme;
            return ferme;
        }
        if ((premier == "class" || premier == "struct" || premier == "union" || premier == "enum") && !aEgal &&
            !aParenthese) {
            std::string nom;
            for (size_t k = 1; k < j.size() && j[k] != ":"; ++k)
                if (IdentVariables(j[k]) && j[k] != "final" && j[k] != "class" && j[k] != "struct") nom = j[k];
            if (premier != "enum") Portee(i + 1, ferme - 1, (classe.empty() ? "" : classe + "::") + nom, true);
            // `struct { ... } Nom;` defines a variable of that type
            const size_t k = FinInstruction(ferme, fin);
            if (code.substr(ferme, k - ferme).find_first_not_of(" \t\r\n") != std::string::npos)
                Noter(VariablesDeclaration(JetonsVariables((membre && code.substr(s, i - s).find("static") !=
                                                                         std::string::npos
                                                                 ? "static " + (nom.empty() ? std::string("TypeDeclare") : nom) + " "
                                                                 : (nom.empty() ? std::string("TypeDeclare") : nom) + " ") +
                                                            code.substr(ferme, k - ferme)),
                                           membre),
                      classe.empty() ? "" : classe + "::",
                      membre ? TPorteeVariable::MembreStatique : TPorteeVariable::Fichier, s);
            s = std::min(k + 1, fin);
            return s;
        }
        if (aEgal) {
            // an initialiser: the statement goes on to its `;`; a lambda's statics are the variable's
            const auto egal = std::find(j.begin(), j.end(), "=");
            Corps(i + 1, ferme - 1, egal != j.begin() ? *(egal - 1) : std::string());
            return ferme;
        }
        if (!aParenthese) return ferme;  // `T x{...}`
        // A constructor's initialiser `b{2}` after `) :` is no body.
        const std::string dernier = j.back();
        for (size_t k = 0; k + 1 < j.size(); ++k)
            if (j[k] == ")" && j[k + 1] == ":" && (IdentVariables(dernier) || dernier == ">")) return ferme;
        std::string fonction;
        int a = 0;
        for (size_t k = 0; k < j.size(); ++k) {
            if (j[k] == "<") {
                ++a;
            } else if (j[k] == ">" && a > 0) {
                --a;
            } else if (j[k] == "(" && a == 0) {
                size_t q = k;
                while (q >= 1 && q + 3 > k && j[q - 1] != "operator" && !IdentVariables(j[q - 1])) --q;
                if (q >= 1 && IdentVariables(j[q - 1])) --q;
                if (q >= 1 && j[q - 1] == "~") --q;
                while (q >= 2 && j[q - 1] == "::" && IdentVariables(j[q - 2])) q -= 2;
                for (size_t r = q; r < k; ++r) fonction += j[r];
                break;
            }
        }
        Corps(i + 1, ferme - 1, (classe.empty() || fonction.find("::") != std::string::npos ? "" : classe + "::") +
                                    fonction);
        s = ferme;
        return ferme;
    }

    std::string code;
    std::vector<TVariableTrouvee> trouvees;
    std::vector<std::pair<TVariableTrouvee, std::vector<std::string>>> constantes;  // with their type
    std::map<std::string, bool> classesMutables;
    std::map<std::string, std::vector<std::string>> typesMembres;
};

// ---------------------------------------------------------------------------------------------
// The program's sources

fs::path RacineVariables()
{
    return fs::path(VESPRA_RESOURCES_DIR).parent_path();
}

// Every source of the program's units, relative to the tree's root, with its text.
const std::map<std::string, std::string>& SourcesLuesVariables()
{
    static const std::map<std::string, std::string> sources = [] {
        std::map<std::string, std::string> s;
        for (SourceProgramme& source : SourcesProgramme(RacineVariables())) s[source.nom] = std::move(source.texte);
        return s;
    }();
    return sources;
}

// `fichier: nom` of every mutable variable the program's sources hold, a constant of a class any
// of them declares with mutable data included.
std::map<std::string, TVariableTrouvee> VariablesProgramme()
{
    std::vector<std::string> fichiers;
    std::vector<std::unique_ptr<TLecteurVariables>> lecteurs;
    std::vector<TLecteurVariables*> tous;
    for (const auto& [fichier, texte] : SourcesLuesVariables()) {
        fichiers.push_back(fichier);
        lecteurs.push_back(std::make_unique<TLecteurVariables>(texte));
        lecteurs.back()->Parcourir();
        tous.push_back(lecteurs.back().get());
    }
    const std::vector<std::vector<TVariableTrouvee>> lues = TLecteurVariables::Resoudre(tous);
    std::map<std::string, TVariableTrouvee> v;
    for (size_t k = 0; k < fichiers.size(); ++k)
        for (const TVariableTrouvee& t : lues[k]) v.emplace(fichiers[k] + ": " + t.nom, t);
    return v;
}

// ---------------------------------------------------------------------------------------------
// What the program has once

const char* const RaisonRegistre = "a registry: filled once as the program starts, by name, read by every window alike";
const char* const RaisonPret = "the registry's record of each window and of the chart it lends: the loan itself, keyed by window";
const char* const RaisonCompteur = "a counter the program and its tests read, no window's value";
const char* const RaisonCache = "a cache keyed by all its inputs (body, instant, flags, files): what it gives back depends on nothing else";
const char* const RaisonReglage = "a settings value: the user's choice for every window, set by the settings loader or the options";
const char* const RaisonCrochet = "a test hook: a stand-in a test installs for a platform call (screen, message, dialog, clock, printer)";
const char* const RaisonProgramme = "one per program: the application, its main window, its printer, the action under way";
const char* const RaisonBibliotheque = "mirrors the library's own state (its paths, topocentric place, failures), one library per program";
const char* const RaisonTableTermes =
    "the table of terms in force, derived from the terms chosen (TermesEgyptiens): filled again when a loan or a load "
    "changes that choice, and by the horary judgement, which empties it and fills it with the terms it judges by, "
    "inside its own action";

const char* const RaisonPretee = "a table of the chart the loan lends (TEtatTheme): each window's own, borrowed into it";
const char* const RaisonChoixFenetre = "a window's own choice for its chart, lent with it (TChoixTheme)";
const char* const RaisonTampon = "the library door's output buffers, written and read within one computation";

// The shared tables of core/Varglob.h, each named with its reason. A table lent with the chart
// (RaisonPretee, RaisonChoixFenetre) must be one the loan carries: the rule reads the loan's own
// list of what it keeps.
const std::map<std::string, std::vector<std::string>> VarglobPermises = {
    {RaisonPretee,
     {"Positions", "ColonneCalcul", "AscDroites", "Declinaisons", "Latitudes", "LongitudesNoeuds", "LatitudesNoeuds",
      "AscDroitesNoeuds", "DeclinaisonsNoeuds", "VitessesNoeuds", "PointsIndisponibles", "Cuspides", "CuspidesRadix",
      "CuspidesSecondTheme", "CuspidesSwe", "AscMcSwe", "SystemeMaisonsRefuse", "PointLever", "PointEst",
      "AnglesDerives", "PartFortuneMundo", "DomitudesPoints", "PolesPoints", "JourJulien", "JourJulienTT",
      "TempsSideral", "ObliquiteDegres", "Obliquite", "NutationLongitude", "EqTemps", "LatitudeLieu", "LongitudeLieu",
      "FuseauHoraire", "FicheCourante", "FicheSecondTheme", "TypeTheme", "TitreTheme", "LigneDateHeure",
      "CoordonneesTexte", "TypeLunaisonPrenatale", "AscendantProfecte", "AscendantDirige", "MaitreTermeAscDirige", "OrbeFixeTP",
      "AnglesGlyphes", "PointsGlyphes", "AnglesGlyphesExt", "PointsGlyphesExt"}},
    {RaisonChoixFenetre, {"RoueDomitudes", "NbPlanetesJeu"}},
    {RaisonReglage,
     {"SystemeMaisons", "Orientation", "ModePartFortune", "LuneNoireMoyenne", "NoeudsVrais",
      "Topocentrique", "PointsAffiches", "NbPointsAffiches",
      "PointsParticuliers", "AspectsActifs", "OrbesAspects", "AspectsActifsJuxt", "OrbesAspectsJuxt",
      "NomPoliceSymboles", "FacteurZoom", "RotationSignes", "CouleurFond", "CouleurTrait", "CouleurSecondaire",
      "CouleurMaisons", "CouleurPointEcran", "CouleurPointImpression", "CouleurAspectEcran",
      "CouleurAspectImpression", "CouleurFondSigneEcran", "CouleurFondSigneImpression", "CouleurGlypheSigneEcran",
      "CouleurGlypheSigneImpression", "ImpressionCouleur", "TaillePlanetesEcran", "TailleSignesEcran",
      "TaillePlanetesImpression", "TailleSignesImpression", "PlanetesReliefEcran", "PlanetesReliefImpression",
      "GrandesMaisons", "Hachurage", "DessinerGlyphesAspects", "AspectsAsteroides", "FondSignesBlanc",
      "DecansEgyptiens", "TermesEgyptiens", "HorlogeArretee",
      "GlyphePoint" /* its entry 14 set by the settings loader */}},
    {RaisonBibliotheque, {"DrapeauxSwe" /* the flags of every library call, from the settings */}},
    {RaisonTampon,
     {"ResultatSwe", "EquatorialesSwe", "PositionAstreSupp", "InstantsEclipse", "PositionGeographique",
      "AttributsEclipse", "TypeEclipse", "RechercheArriere", "NoeudAscendantSwe", "NoeudDescendantSwe", "PerihelieSwe",
      "AphelieSwe", "RetourSwe", "ErreurSwe"}},
    {"the program folder, one per program", {"RepertoireProgramme"}},
    {"a page is being printed: one print job at a time", {"ImpressionEnCours"}},
    {"no state: it runs the tables' first initialisation as the program starts", {"initialiseur"}},
};

// Variables allowed one by one, `file: name` (a function's static: `Function()::name`).
const std::map<std::string, std::string> VariablesPermises = {
    {"app/AffSmpl.cpp: GestionnairesTheme()::gestionnaires", RaisonRegistre},
    {"app/AffSmpl.cpp: FenetresOuvertes()::fenetres", "the open chart windows, one list per program"},
    {"app/AffSmpl.cpp: ModeSansMaisonsInterieur()::interieur",
     "the innermost scope of a chart window's mode without houses, on the interface thread's stack: the action under way's"},
    {"app/Fenetres.cpp: Fabriques()::fabriques", RaisonRegistre},
    {"app/Fenetres.cpp: FichiersFenetres()::fichiers", RaisonRegistre},
    {"app/Fenetres.cpp: ThemesFenetres()::themes", RaisonPret},
    {"app/Fenetres.cpp: Prets()::prets", RaisonPret},
    {"app/Fenetres.cpp: pretsInstalles()::prets", RaisonPret},
    {"app/Fenetres.cpp: DerniereFenetreCreee()::derniere", "the window a modal dialog opened, handed back to the command that ran it"},
    {"app/Fenetres.cpp: FenetresCreees", RaisonCompteur},
    {"app/Fenetres.cpp: InstallerTenueBureau()::tenue", RaisonCrochet},
    {"app/MenuCommandes.cpp: Gestionnaires()::g", RaisonRegistre},
    {"app/MenuCommandes.cpp: FichiersGestionnaires()::f", RaisonRegistre},
    {"app/MenuCommandes.cpp: hoteMenu", "the main window's command host, one per program"},
    {"app/Main.cpp: MainForm", RaisonProgramme},
    {"app/Couleurs.cpp: ChoixCouleur()::choix", RaisonCrochet},
    {"app/AffSmpl.cpp: largeurEcranForcee", RaisonCrochet},
    {"core/ChargerOptions.cpp: CocherMenu()::cocher", "the settings loader's hook to the menu's check marks, one menu per program"},
    {"core/ChargerOptions.cpp: FichiersLusChargement()::fichiers", RaisonReglage},
    {"core/ChargerOptions.cpp: LignesLuesChargement()::lignes", RaisonReglage},
    {"core/Datatp.cpp: TermesCourants", RaisonTableTermes},
    {"core/Dignites.cpp: TriplicitesJour", RaisonReglage},
    {"drawing/OutilsThemeDessin.cpp: FondsSignesColores", RaisonReglage},
    {"drawing/OutilsThemeDessin.cpp: CentreLibreSurRoue()::essais", "scratch space of one call, per thread, emptied before use"},
    {"core/Ephemeride.cpp: AppelsEphemeride", RaisonCompteur},
    {"core/Ephemeride.cpp: CalculsSwe", RaisonCompteur},
    {"platform/Canvas.cpp: TracesDessines", RaisonCompteur},
    {"core/Ephemeride.cpp: NbEchecsEphemeride", RaisonCompteur},
    {"core/Ephemeride.cpp: EssaiPorteEphemeride", RaisonCrochet},
    {"core/Ephemeride.cpp: EssaiEchecBibliotheque", RaisonCrochet},
    {"core/Ephemeride.cpp: EssaiCalculBibliotheque", RaisonCrochet},
    {"core/Ephemeride.cpp: EssaiDemandeBibliotheque", RaisonCrochet},
    {"core/GardeTheme.cpp: EssaiLectureTheme", RaisonCrochet},
    {"core/Ephemeride.cpp: memoPositions", RaisonCache},
    {"core/Ephemeride.cpp: generationMemo", RaisonCache},
    {"core/Ephemeride.cpp: corpsSansFichier", RaisonCache},
    {"core/Ephemeride.cpp: cheminEphemerides", RaisonBibliotheque},
    {"core/Ephemeride.cpp: topoLatitude", RaisonBibliotheque},
    {"core/Ephemeride.cpp: topoLongitude", RaisonBibliotheque},
    {"core/Ephemeride.cpp: topoPose", RaisonBibliotheque},
    {"core/Ephemeride.cpp: dernierEchec", RaisonBibliotheque},
    {"core/Ephemeride.cpp: erreursTheme", RaisonBibliotheque},
    {"core/Ephemeride.cpp: arretSurEchec", "the action under way stops on the library's failure (TArretEphemeride): one action at a time"},
    {"core/Ephemeride.cpp: constructionFenetre", "a window under construction (TConstructionFenetre): one at a time"},
    {"core/OutilsThemeEtoiles.cpp: fichierEtoiles", RaisonCache},
    {"core/OutilsThemeEtoiles.cpp: repereEtoiles", RaisonCache},
    {"core/FichiersTravail.cpp: Fichiers()::f", "the working files, kept per window (FichiersTravail)"},
    {"core/FichiersTravail.cpp: verrou", "the working files' lock"},
    {"core/GardeTheme.cpp: Adoption()::adopter", RaisonCrochet},
    {"core/Messages.cpp: afficheur", RaisonCrochet},
    {"core/Messages.cpp: saisie", RaisonCrochet},
    {"core/Messages.cpp: enregistres", RaisonCrochet},
    {"core/Messages.cpp: reponses", RaisonCrochet},
    {"core/Messages.cpp: saisies", RaisonCrochet},
    {"core/Messages.cpp: actionEnCours", RaisonProgramme},
    {"core/Messages.cpp: causesMontrees", RaisonProgramme},
    {"core/Messages.cpp: erreursAffichees", RaisonProgramme},
    {"core/MomentPresent.cpp: HorlogeInstallee()::horloge", RaisonCrochet},
    {"core/OutilsThemeCalcul.cpp: Fabriques()::fabriques", RaisonRegistre},
    {"core/Terminaison.cpp: Terminer()::terminer", RaisonProgramme},
    {"core/Terminaison.cpp: demandee", RaisonProgramme},
    {"data/Atlas.cpp: PaysAtlasChoisi()::choisi", RaisonCrochet},
    {"drawing/ImpSmpl.cpp: LireGrillesFenetreTheme()::lire", "the chart window's grid reader the app installs: a hook between layers"},
    {"platform/Aide.cpp: ouvreur", RaisonCrochet},
    {"platform/Application.cpp: ApplicationProgramme", RaisonProgramme},
    {"platform/Application.cpp: AutourInstalle", RaisonProgramme},
    {"platform/Application.cpp: EvenementsEnCours", "how deep the interface thread's one event loop delivers now"},
    {"platform/Application.cpp: BoitesEchecEnAttente",
     "the boxes of the failures actions let through, waiting in the program's one event loop or on screen"},
    {"platform/Application.cpp: EchecsImbriquesInterieur",
     "the innermost scope of the action under way on the interface thread that watches the events it causes"},
    {"platform/Application.cpp: FilInterface", RaisonProgramme},
    {"platform/Application.cpp: PeinturesEnCours", "how many paints the interface thread's one event loop delivers now"},
    {"platform/Application.cpp: SauvegardesSecours()::liste",
     "what the program saves of the windows that hold typed data when it must end at once: each window's own entry, gone with it"},
    {"platform/Application.cpp: SignauxEnCours()::pile", RaisonProgramme},
    {"platform/Application.cpp: FenetresDesActions()::pile",
     "the windows of the actions the interface thread's one event loop delivers now, which a box opens over"},
    {"platform/Application.cpp: InstallerAutourDesActions()::rappels", RaisonProgramme},
    {"platform/Avancement.cpp: filtre", "the progress box of the search under way: one at a time"},
    {"platform/Avancement.cpp: horloge", "the progress box of the search under way: one at a time"},
    {"platform/Bureau.cpp: ecranForce", RaisonCrochet},
    {"platform/Bureau.cpp: zoneForcee", RaisonCrochet},
    {"platform/Canvas.cpp: HauteurEcranForcee", RaisonCrochet},
    {"platform/Canvas.cpp: Espion()::espion", RaisonCrochet},
    {"platform/Canvas.cpp: ImageEnCours", "the picture being painted, inside one paint"},
    {"platform/Canvas.cpp: Printer()::imprimante", RaisonProgramme},
    {"platform/Dialogues.cpp: parentParDefaut", RaisonProgramme},
    {"platform/Dialogues.cpp: InstallerDialogues()::filtre", RaisonProgramme},
    {"platform/Polices.cpp: PolicesEnregistrees()::ids", RaisonRegistre},
    {"techniques/points/ListEtoiles.cpp: DialogueListe()::d", RaisonCrochet},
    {"techniques/returns/SolLune.cpp: TFormSoliLune::LargeurEcranForcee", RaisonCrochet},
    {"techniques/returns/SolLune.h: TFormSoliLune::LargeurEcranForcee", RaisonCrochet},
};

// Not yet moved: each entry is a window's or a page's own value still held by the program or its
// file, to become a member of its window or an argument of its page. The list may only shrink.
const char* const AEncoreDeplacer = "a window's own value, still to move into its window";
const std::map<std::string, std::string> EnCoursDeRetrait = {
};

// The class-wide window pointers (`TFormX* FormX = nullptr;`), written by their windows and read
// by none, still to go.
bool PointeurFenetre(const std::string& fichier, const std::string& nom)
{
    if (nom.rfind("Form", 0) != 0) return false;
    return SourcesLuesVariables().at(fichier).find("* " + nom + " = nullptr;") != std::string::npos;
}

TEST(VariablesDuProgramme, NoMutableVariableOutsideThoseThatAreOnePerProgram)
{
    const std::map<std::string, TVariableTrouvee> variables = VariablesProgramme();
    ASSERT_GT(SourcesLuesVariables().size(), 300u);
    ASSERT_GT(variables.size(), 150u);
    std::map<std::string, std::string> varglob;  // name -> reason
    for (const auto& [raison, noms] : VarglobPermises)
        for (const std::string& n : noms) varglob["core/Varglob.cpp: " + n] = raison;
    std::vector<std::string> fautes;
    for (const auto& [cle, v] : variables) {
        if (varglob.count(cle) || VariablesPermises.count(cle) || EnCoursDeRetrait.count(cle)) continue;
        if (v.portee == TPorteeVariable::Fichier && PointeurFenetre(cle.substr(0, cle.find(": ")), v.nom)) continue;
        fautes.push_back(cle.substr(0, cle.find(": ")) + ":" + std::to_string(v.ligne) + ": " + v.nom);
    }
    std::string liste;
    for (const std::string& f : fautes) liste += "\n  " + f;
    EXPECT_TRUE(fautes.empty()) << liste << "\n"
        << "a mutable variable of the program or of a file: a window's value goes into the window (or the object "
           "it owns, or the chart it lends) and reaches its computations and pages as an argument; a value the "
           "program has once goes into VariablesPermises with its reason";
    for (const std::map<std::string, std::string>* liste :
         std::initializer_list<const std::map<std::string, std::string>*>{&varglob, &VariablesPermises, &EnCoursDeRetrait})
        for (const auto& [cle, raison] : *liste)
            EXPECT_TRUE(variables.count(cle)) << cle << " is no longer a variable: take it off the list";
    // What is allowed as lent is lent: the loan's own lists name it.
    const std::vector<std::string> etat = TEtatTheme::Noms(), choix = TChoixTheme::Noms();
    for (const auto& [raison, pret] :
         {std::pair{RaisonPretee, &etat}, std::pair{RaisonChoixFenetre, &choix}})
        for (const std::string& n : VarglobPermises.at(raison))
            EXPECT_NE(std::find(pret->begin(), pret->end(), n), pret->end())
                << n << " is allowed as \"" << raison << "\" but the loan does not carry it";
}

// The window pointers (`TFormX* FormX`): the last instance, recorded by the window itself.
// Reading one reaches "the" window of a kind: allowed only here, with its reason.
const std::map<std::string, std::string> PointeursLusPermis = {};

// Not yet mended: a window pointer read in `file`. The list may only shrink (it is empty: every
// window acts on the window it holds).
const std::map<std::string, std::string> LecturesEnCoursDeRetrait = {};

// Every use of a window pointer in the program's sources besides its declaration and its
// window's own assignments (`FormX = this`, `FormX = nullptr`, `if (FormX == this)`).
std::map<std::string, std::set<std::string>> LecturesPointeursFenetres()
{
    std::set<std::string> noms;
    for (const auto& [cle, v] : VariablesProgramme()) {
        const std::string fichier = cle.substr(0, cle.find(": "));
        if (v.portee == TPorteeVariable::Fichier && PointeurFenetre(fichier, v.nom)) noms.insert(v.nom);
    }
    std::map<std::string, std::set<std::string>> lectures;  // name -> files
    for (const auto& [fichier, texte] : SourcesLuesVariables()) {
        const std::string code = CodeSeulVariables(texte);
        const std::vector<std::string> j = JetonsVariables(code);
        for (size_t k = 0; k < j.size(); ++k) {
            if (!noms.count(j[k])) continue;
            if (k > 0 && (j[k - 1] == "*" || j[k - 1] == "." || j[k - 1] == "->" || j[k - 1] == "::")) continue;
            if (k + 3 < j.size() && j[k + 1] == "=" && (j[k + 2] == "this" || j[k + 2] == "nullptr") && j[k + 3] == ";")
                continue;
            if (k + 2 < j.size() && j[k + 1] == "==" && j[k + 2] == "this") continue;
            lectures[j[k]].insert(fichier);
        }
    }
    return lectures;
}

TEST(VariablesDuProgramme, AWindowPointerRecordsItsLastInstanceAndNothingReadsIt)
{
    std::vector<std::string> fautes;
    std::set<std::string> vues;
    for (const auto& [nom, fichiers] : LecturesPointeursFenetres())
        for (const std::string& f : fichiers) {
            if (PointeursLusPermis.count(nom)) continue;
            vues.insert(f + ": " + nom);
            if (!LecturesEnCoursDeRetrait.count(f + ": " + nom)) fautes.push_back(f + ": " + nom);
        }
    std::string liste;
    for (const std::string& f : fautes) liste += "\n  " + f;
    EXPECT_TRUE(fautes.empty()) << liste << "\n"
        << "reads a window pointer to reach \"the\" window of a kind: keep the window the registry returned instead";
    for (const auto& [cle, raison] : LecturesEnCoursDeRetrait)
        EXPECT_TRUE(vues.count(cle)) << cle << " no longer reads the pointer: take it off the list";
}

// The reading itself, on small sources: each kind of mutable variable is seen, under its name;
// constants, types, functions, aliases and declarations are not.
TEST(VariablesDuProgramme, TheReadingSeesEachKindOfVariableAndNothingElse)
{
    const struct {
        const char* source;
        std::vector<std::string> noms;
    } cas[] = {
        {"int a = 0;\nstatic double b;\nnamespace {\nstd::string c;\n}\nnamespace n { bool d{true}; }", {"a", "b", "c", "d"}},
        {"const int a = 1;\nconstexpr double b = 2;\nstatic const char* const c = \"x\";\ninline constexpr int d = 3;",
         {}},
        {"const char* a = \"x\";\nchar* const b = nullptr;\nstd::vector<const char*> c;", {"a", "c"}},
        {"int f(int x, double y);\nstatic void g();\nusing T = int;\ntypedef int U;\nstruct S;\nclass C;\nenum class E { A, B };",
         {}},
        {"extern int a;\nextern const double b;\nextern int c = 3;", {"c"}},
        {"const auto f = [](int x) { static int n = 0; return x + n; };\nauto g = [] { return 1; };", {"f()::n", "g"}},
        {"thread_local std::function<void()> crochet;\nstd::function<void(int, int)> rappel = nullptr;",
         {"crochet", "rappel"}},
        {"std::map<int,\n         std::string>\n    table = {\n    {1, \"a\"},\n    {2, \"b\"},\n};", {"table"}},
        {"struct S {\n  static int a;\n  static inline double b = 0;\n  static const int c = 1;\n  static constexpr int d = 2;\n"
         "  int e = 0;\n  static int f();\n  void g() { static int h; }\n};\nint S::a = 0;",
         {"S::a", "S::b", "S::g()::h", "S::a"}},
        {"int T::f() const\n{\n    static std::vector<int> cache;\n    static const int k = 2;\n    int local = 0;\n    "
         "return k;\n}",
         {"T::f()::cache"}},
        {"TFormX::TFormX(QWidget* p) : QWidget(p), a{1}, b(2)\n{\n    static int n;\n}\nint z;", {"TFormX::TFormX()::n", "z"}},
        {"void (*hook)(int) = nullptr;\nint (*const fixe)(int) = &f;", {"hook"}},
        {"struct { int x; } paire;\nstruct P { int y; } const fixe{};", {"paire"}},
        {"VESPRA_FENETRE(TFormX);\nQ_DECLARE_METATYPE(T)\nint apres = 1;", {"apres"}},
        {"// int commentaire;\n/* int bloc; */\nconst char* const t = \"int chaine;\";\n#define M int macro;\n", {}},
        {"int a = 0, b = 1;\nQString titre(\"x\");\nQString f(QString t);", {"a", "b", "titre"}},
        {"bool operator==(const A& a, const B& b) { static int n; return true; }\ntemplate <typename T> T h(T x) { return x; }",
         {"operator==()::n"}},
        {"class C : public QWidget {\n  Q_OBJECT\npublic:\n  static C* derniere;\nprivate slots:\n  void clic();\n};", {"C::derniere"}},
        // Constants that reach mutable data: through a pointer, a smart pointer or a container of
        // pointers to what is not constant, or a class with a `mutable` member (its own or a member's).
        {"T* const p = new T;\nconst std::unique_ptr<T> u = std::make_unique<T>();\nstatic const std::shared_ptr<T> s = std::make_shared<T>();\n"
         "const std::vector<T*> liste = {&a};\nconst T* const q = &t;\nconst std::unique_ptr<const T> v;\n"
         "const std::vector<const T*> l2;\nconst std::function<void(T*)> rappel = f;",
         {"p", "u", "s", "liste"}},
        // A view or a wrapper over data it leaves writable: its own `const` guards only itself.
        {"const std::span<double> vue{table};\nstatic const std::reference_wrapper<TReglages> r = reglages;\n"
         "const std::span<const double> lue(table);\nconst std::reference_wrapper<const T> fixe = t;",
         {"vue", "r"}},
        {"class C {\n  mutable int cache = 0;\n  int x;\n};\nstruct E { C c; };\nstruct F { int y; };\nconst C c{};\n"
         "static const E e{};\nconst F f{};\nconst auto g = [n = 0]() mutable { return ++n; };",
         {"c", "e"}},
    };
    for (const auto& c : cas) {
        std::vector<std::string> noms;
        for (const TVariableTrouvee& v : TLecteurVariables(c.source).Lire()) noms.push_back(v.nom);
        EXPECT_EQ(noms, c.noms) << c.source;
    }
}

}  // namespace
