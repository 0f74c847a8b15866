// A chart window test: a program folder of its own with the shipped settings, options loaded,
// the ephemeris ready, a screen of 1600 x 1000; the windows opened are closed at the end.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <string>

#include "app/AffSmpl.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"

class FenetreThemeEssai : public ::testing::Test {
protected:
    explicit FenetreThemeEssai(std::string prefixe) : prefixe_(std::move(prefixe)) {}
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        dossier = NouveauDossierProgrammeEssai(prefixe_);
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
        ForcerHauteurEcran(1000);
        ForcerLargeurEcran(1600);
        ASSERT_TRUE(ChargerOptions());
        InitialiserCheminEphemerides();
    }
    void TearDown() override
    {
        while (FormAffSmpl) delete FormAffSmpl;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForcerHauteurEcran(0);
        ForcerLargeurEcran(0);
        RepertoireProgramme = avant;
        std::filesystem::remove_all(dossier);
        EffacerMessagesEnregistres();
    }

    TFormAffSmpl* Ouvrir()
    {
        auto* f = new TFormAffSmpl();
        f->resize(1600, 1000);
        FormAffSmpl = f;
        f->FormCreate();
        return f;
    }

    std::filesystem::path dossier;
    std::string avant;

private:
    std::string prefixe_;
};
