// A window opened through the registry whose chart the test lends to the shared tables until the
// window is hidden: its handlers, called directly, run on the window's own chart as they do when
// the user's click reaches them, and its closing gives the tables back.
#pragma once

#include <QWidget>

#include <string>

#include "app/Fenetres.h"

inline QWidget* CreerFenetrePretee(const std::string& classe, QWidget* proprietaire)
{
    QWidget* fenetre = CreerFenetreEnregistree(classe, proprietaire);
    if (fenetre) PreterThemeJusquAuRetrait(fenetre);
    return fenetre;
}
