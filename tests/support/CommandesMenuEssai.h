// The main menu's commands that open windows, as the sweeps over the registry go through them: each
// command a user reaches (each mode of a class a command of its own, read from the program's menu
// and command tables) with the classes it opens, its item clicked as a user clicks it, and the
// registered class of a window.
#pragma once

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cxxabi.h>
#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"

#include <gtest/gtest.h>

struct TCommandeMenuEssai {
    std::string gestionnaire;
    std::vector<std::string> classes;
    QString chemin;  // its menus and its item, "Prévisionnel > Révolution Solaire"
};

// Every command of the menu that opens a window, in the menu's order, each once; a handler of its
// own takes precedence over a row of the same name.
inline std::vector<TCommandeMenuEssai> CommandesMenuEssai()
{
    std::vector<TCommandeMenuEssai> l;
    std::set<std::string> vus;
    for (const TElementMenu& e : ArbreMenu()) {
        if (e.gestionnaire.empty() || e.cochable || e.cache || !vus.insert(e.gestionnaire).second) continue;
        std::vector<std::string> classes = FenetresGestionnaire(e.gestionnaire);
        if (FichierGestionnaire(e.gestionnaire).empty())
            if (const TCommandeMenu* c = TrouverCommande(e.gestionnaire); c && !c->classe.empty()) classes = {c->classe};
        if (classes.empty()) continue;
        QString chemin;
        for (const QString& t : e.chemin) chemin += (chemin.isEmpty() ? QString() : QStringLiteral(" > ")) + t;
        chemin.remove(QLatin1Char('&'));
        l.push_back({e.gestionnaire, classes, chemin});
    }
    return l;
}

// The command's menu item clicked as a user clicks it, its menus opened first as they open (what
// they enable is decided then); false when it has no item or the item is disabled.
inline bool CliquerCommandeMenuEssai(QMenuBar* barre, const std::string& gestionnaire)
{
    QAction* a = ActionMenu(barre, gestionnaire);
    if (!a) return false;
    std::vector<QMenu*> chemin;
    for (QAction* p = a; p && chemin.size() < 8;) {
        QMenu* menu = nullptr;
        for (QObject* o : p->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(o))) break;
        if (!menu) break;
        chemin.insert(chemin.begin(), menu);
        p = menu->menuAction();
    }
    for (QMenu* menu : chemin) emit menu->aboutToShow();
    if (!a->isEnabled()) return false;
    a->trigger();
    return true;
}

// The registered class of a window, by its C++ class, which the registry names: a window class
// need not declare its own meta-object.
inline std::string ClasseFenetreEssai(const QWidget* w)
{
    int etat = 0;
    char* nom = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &etat);
    const std::string r = etat == 0 && nom ? nom : typeid(*w).name();
    std::free(nom);
    return r;
}

// The items a user reaches in `menu`, walked as a user walks it: each menu opened as it opens (what
// it enables is decided then), the names of its items shown and enabled appended to `noms` in
// their order, a submenu's in its place; the checkable ones too, unless `cochables` is false.
inline void ItemsMenuEssai(QMenu* menu, std::vector<std::string>& noms, bool cochables = true)
{
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
        if (a->menu())
            ItemsMenuEssai(a->menu(), noms, cochables);
        else if (!a->objectName().isEmpty() && (cochables || !a->isCheckable()))
            noms.push_back(a->objectName().toStdString());
    }
}

// The items a user reaches from a menu bar, in the bar's order: those of each of its menus shown
// and enabled and, with `dansLaBarre`, the items that stand in the bar itself (a chart window's
// "Asc.", "<Domif>").
inline std::vector<std::string> ItemsBarreEssai(QMenuBar* barre, bool cochables = true, bool dansLaBarre = true)
{
    std::vector<std::string> noms;
    for (QAction* a : barre->actions()) {
        if (!a->isVisible() || !a->isEnabled()) continue;
        if (a->menu())
            ItemsMenuEssai(a->menu(), noms, cochables);
        else if (dansLaBarre && !a->objectName().isEmpty() && (cochables || !a->isCheckable()))
            noms.push_back(a->objectName().toStdString());
    }
    return noms;
}

// The item named `nom` where the user finds it now: in the main menu, else in the menus of the
// active chart window.
inline QAction* ItemEssai(TMainForm& principale, const std::string& nom)
{
    const QString n = QString::fromStdString(nom);
    if (QAction* a = principale.menuBar()->findChild<QAction*>(n)) return a;
    QMdiSubWindow* s = principale.ZoneMdi()->activeSubWindow();
    TFormAffSmpl* active = s ? s->findChild<TFormAffSmpl*>() : nullptr;
    return active ? active->findChild<QAction*>(n) : nullptr;
}

// The window that the command's menu item opens, clicked as a user clicks it and its events run:
// of class T, or shown and of the class named `classe` (or one derived from it). nullptr when the
// item is missing or disabled, or the click opened no such window, or more than one.
template <class T>
T* FenetreDeLaCommandeMenu(QMenuBar* barre, const std::string& gestionnaire)
{
    return FenetreOuvertePar<T>([&] {
        EXPECT_TRUE(CliquerCommandeMenuEssai(barre, gestionnaire)) << gestionnaire;
        TournerBoucleEssai();
    });
}

inline QWidget* FenetreDeLaCommandeMenu(QMenuBar* barre, const std::string& gestionnaire, const std::string& classe)
{
    return FenetreOuverteParClasse(classe, [&] {
        EXPECT_TRUE(CliquerCommandeMenuEssai(barre, gestionnaire)) << gestionnaire;
        TournerBoucleEssai();
    });
}
