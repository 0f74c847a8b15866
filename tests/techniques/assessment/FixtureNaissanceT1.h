// The birth the interpretation readings are tested on: 1 January 1980 at 13h00 (zone +1) at
// Paris, Placidus, with the shipped options, computed as the window's command computes it, in a
// program folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>

#include "core/Angles.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "support/ThemeEssai.h"

class FixtureNaissanceT1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        dossier = NouveauDossierProgrammeEssai("interpret");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
        ASSERT_TRUE(ChargerOptions());
        InitialiserCheminEphemerides();
        SystemeMaisons = 1;
        FicheCourante = FicheEssaiT1();
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
        CopierRadix();
        fiche = FicheCourante;
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RepertoireProgramme = avant;
        std::filesystem::remove_all(dossier);
        EffacerMessagesEnregistres();
    }
    std::filesystem::path dossier;
    std::string avant;
    TFicheClient fiche;
};
