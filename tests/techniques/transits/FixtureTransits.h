// The state every transit window test starts from: a program folder of its own with the shipped
// settings, the options loaded, the ephemeris ready, Placidus houses and a 768-pixel screen.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <string>

#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"

class FixtureTransits : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        dossier = NouveauDossierProgrammeEssai("transits");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
        ForcerHauteurEcran(768);
        ASSERT_TRUE(ChargerOptions());
        InitialiserCheminEphemerides();
        SystemeMaisons = 1;
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForcerHauteurEcran(0);
        RepertoireProgramme = avant;
        std::filesystem::remove_all(dossier);
        EffacerMessagesEnregistres();
    }
    std::filesystem::path dossier;
    std::string avant;
};
