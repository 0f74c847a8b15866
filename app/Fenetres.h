// Windows are created by class name: each window unit registers its factory from a static
// initialiser, so that the main window's commands, written as data, can name the window they
// open without including every unit of the program.
#pragma once

#include <QWidget>

class QKeyEvent;

#include <functional>
#include <string>
#include <vector>

// Creates the window, owned by `proprietaire` (the main window, or the MDI area for the chart
// window), and shows it as its creation requires (a modal dialog runs to its end inside the
// factory and may return nullptr). The window reads the current-chart globals as it is created.
using TFabriqueFenetreQt = std::function<QWidget*(QWidget* proprietaire)>;

// Registers a factory; a second registration of the same class replaces the first (tests).
// The first registration of a class also records where it was made, its unit's source file
// (`fichier` defaults to the caller's file: the compilers' builtin, which the fuzzing build's clang
// has where it lacks std::source_location), which the index of techniques shows. Returns true so
// that it can initialise a static.
bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreQt fabrique,
                        const char* fichier = __builtin_FILE());
void RetirerFenetre(const std::string& classe);
bool FenetreEnregistree(const std::string& classe);
// The classes registered, in name order.
std::vector<std::string> FenetresEnregistrees();
// The source file of the unit that first registered the class, as its compiler named it
// (absolute, or relative to the build folder); empty when the class was never registered.
std::string FichierFenetre(const std::string& classe);
// The factory of a class, empty when none (tests that stand in for a window put it back).
TFabriqueFenetreQt FabriqueFenetre(const std::string& classe);
// nullptr when the class is not registered or its factory returned nothing.
// A window leaves the chart as it found it: the chart the shared tables hold when it is created
// is put back when it is destroyed (at once for a dialog that ran to its end in its factory),
// unless a chart window took another chart meanwhile (ThemeAdopte), which is then the one put
// back. Windows closed out of order put back the chart the first of them found.
QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire);
// A chart window took the chart the shared tables hold as its own: it is the current chart now,
// the one the windows open put back when they close.
void ThemeAdopte();

// A technique window's own keys: F1 opens its help page (none when `pageAide` is empty), Esc
// closes the window. True when the key was one of them.
bool ToucheAideOuFermeture(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide);
// A stay-on-top technique window on a white background, freed when it is closed.
void PreparerFenetreAuPremierPlan(QWidget& fenetre);

// In a window unit: VESPRA_FENETRE(TFormTransDecl) registers `new TFormTransDecl(proprietaire)`.
#define VESPRA_FENETRE(Classe)                                                                    \
    static const bool enregistrement_##Classe = EnregistrerFenetre(                              \
        #Classe, [](QWidget* proprietaire) -> QWidget* { return new Classe(proprietaire); })
