// The state every return test starts from: a program folder of its own with the shipped settings,
// the options loaded, the ephemeris ready, Placidus houses, and the natal chart "Equinoxe, Test"
// (born a few minutes before the March equinox of 2000, at Greenwich: its Sun stands at
// 359°59'59", where the return search turns its angles by 30°) as the solar-return command leaves it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <string>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/FichiersTravail.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeMundo.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"
#include "tests/support/DossierProgrammeEssai.h"

inline const TFicheClient FicheEquinoxe{"Equinoxe, Test", "", "20/03/2000", "07h35m00", "Greenwich",
                                        "51.29",          "000.00", "0", ""};

class FixtureRetours : public TOptionsChargeesEssai {
protected:
    FixtureRetours() : TOptionsChargeesEssai("retours") {}
    void SetUp() override
    {
        PreparerReponses({});
        TOptionsChargeesEssai::SetUp();
        if (HasFatalFailure()) return;
        ModePartFortune = 'n';
        fenetres = 0;
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] { ++fenetres; });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        TOptionsChargeesEssai::TearDown();
        PreparerReponses({});
    }

    // The natal chart computed and kept as the reference, as a command does before the dialog
    // (the solar return's names its chart "RS"; the dialog it opens, handed no tables, computes
    // the natal profection tables on that chart itself).
    void PreparerNatal(float separationDegres = 7, bool revolutionSolaire = false,
                       const TFicheClient& fiche = FicheEquinoxe)
    {
        FicheCourante = fiche;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(separationDegres * DegVersRad));
        if (revolutionSolaire) TypeTheme = "RS";
        CopierRadix();
        natalJJ = JourJulien;
    }

    int fenetres = 0;
    double natalJJ = 0;
};
