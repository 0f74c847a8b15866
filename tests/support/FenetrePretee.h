// A window opened through the registry whose chart the test lends to the shared tables until the
// window is hidden: its handlers, called directly, run on the window's own chart as they do when
// the user's click reaches them, and its closing gives the tables back.
//
// This is the one way a test builds a registered window: a window built by `new` outside the
// registry has no chart of its own, and its handlers called directly would read whatever the
// tables hold (tests/app/test_EssaisPressentCommeLUtilisateur.cpp fails on such a construction).
#pragma once

#include <QWidget>

#include <cxxabi.h>
#include <any>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/Fenetres.h"

inline QWidget* CreerFenetrePretee(const std::string& classe, QWidget* proprietaire, const std::any& ouverture = {})
{
    QWidget* fenetre = ouverture.has_value() ? CreerFenetreEnregistree(classe, proprietaire, ouverture)
                                             : CreerFenetreEnregistree(classe, proprietaire);
    if (fenetre) PreterThemeJusquAuRetrait(fenetre);
    return fenetre;
}

// The class's registered name: its C++ name.
template <class T>
std::string NomFenetrePretee()
{
    int etat = 0;
    char* nom = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &etat);
    const std::string n = etat == 0 && nom ? nom : typeid(T).name();
    std::free(nom);
    return n;
}

// `new T(proprietaire)` as a test writes it, through the registry and lent: nullptr (a failed
// expectation) when T is not registered or its factory gave no window of that class.
template <class T>
T* CreerFenetrePretee(QWidget* proprietaire = nullptr, const std::any& ouverture = {})
{
    QWidget* w = CreerFenetrePretee(NomFenetrePretee<T>(), proprietaire, ouverture);
    return dynamic_cast<T*>(w);
}
