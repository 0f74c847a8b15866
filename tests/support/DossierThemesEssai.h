// The fixture of the tests of the windows that list chart files: the program's tables reset with
// ten bodies shown, a scratch folder as the program's own, and each chart window the program opens
// counted; at the end every chart window is deleted, the folder removed and the program's folder
// given back.
#pragma once

#include <gtest/gtest.h>

#include "app/Fenetres.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "tests/support/DossierEssai.h"
#include "tests/support/FenetresTheme.h"

#include <QCoreApplication>
#include <QEvent>

#include <filesystem>
#include <string>

class TDossierThemesEssai : public ::testing::Test {
protected:
    explicit TDossierThemesEssai(std::string prefixe) : prefixe_(std::move(prefixe)) {}

    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        SystemeMaisons = 1;
        for (int p = 1; p <= 10; ++p) PointsAffiches.set(p);
        repertoireAvant = RepertoireProgramme;
        dossier = NouveauDossierEssai(prefixe_);
        RepertoireProgramme = dossier.string() + "/";
        EffacerMessagesEnregistres();
        // The chart window as the program opens it, counted.
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            ++fenetresTheme;
            CreerFenetreEnregistree("TFormAffSmpl", nullptr);
        });
    }
    void TearDown() override
    {
        DetruireFenetresTheme();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        RepertoireProgramme = repertoireAvant;
        EffacerMessagesEnregistres();
        std::filesystem::remove_all(dossier);
    }

    std::filesystem::path dossier;
    std::string repertoireAvant;
    int fenetresTheme = 0;

private:
    std::string prefixe_;
};
