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
// Returns true so that it can initialise a static.
bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreQt fabrique);
void RetirerFenetre(const std::string& classe);
bool FenetreEnregistree(const std::string& classe);
// The classes registered, in name order.
std::vector<std::string> FenetresEnregistrees();
// The factory of a class, empty when none (tests that stand in for a window put it back).
TFabriqueFenetreQt FabriqueFenetre(const std::string& classe);
// nullptr when the class is not registered or its factory returned nothing.
QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire);

// A technique window's own keys: F1 opens its help page (none when `pageAide` is empty), Esc
// closes the window. True when the key was one of them.
bool ToucheAideOuFermeture(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide);
// A stay-on-top technique window on a white background, freed when it is closed.
void PreparerFenetreAuPremierPlan(QWidget& fenetre);

// In a window unit: VESPRA_FENETRE(TFormTransDecl) registers `new TFormTransDecl(proprietaire)`.
#define VESPRA_FENETRE(Classe)                                                                    \
    static const bool enregistrement_##Classe = EnregistrerFenetre(                              \
        #Classe, [](QWidget* proprietaire) -> QWidget* { return new Classe(proprietaire); })
