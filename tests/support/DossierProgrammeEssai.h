// A fixture for window tests that read and write settings files: a program folder of its own
// holding the shipped files, the chart state reset, the recorded messages cleared; what the test
// wrote is read back as lines or bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FichiersTravail.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"
#include "tests/support/MessagesEssai.h"

class DossierProgrammeTest : public ::testing::Test {
protected:
    explicit DossierProgrammeTest(std::string prefixe) : prefixe_(std::move(prefixe)) {}
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        EffacerFichiersTravail();
        dossier = NouveauDossierProgrammeEssai(prefixe_);
        avant_ = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
    }
    void TearDown() override
    {
        Purger();
        RepertoireProgramme = avant_;
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(dossier);
        EffacerMessagesEnregistres();
    }
    static void Purger() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::vector<std::string> Lire(const std::string& nom)
    {
        std::vector<std::string> l;
        EXPECT_TRUE(LireFichierTexte((dossier / nom).string(), l)) << nom;
        return l;
    }
    void Ecrire(const std::string& nom, const std::vector<std::string>& l)
    {
        ASSERT_TRUE(EcrireFichierTexte((dossier / nom).string(), l)) << nom;
    }
    std::string Octets(const std::string& nom)
    {
        std::ifstream f(dossier / nom, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dossier;

private:
    std::string prefixe_;
    std::string avant_;
};

// The same folder with the shipped settings loaded as the program loads them, the ephemeris ready,
// Placidus houses and a 768-pixel screen: the state the windows computing from a chart start from.
class TOptionsChargeesEssai : public DossierProgrammeTest {
protected:
    using DossierProgrammeTest::DossierProgrammeTest;
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        ForcerHauteurEcran(768);
        ASSERT_TRUE(ChargerOptions());
        InitialiserCheminEphemerides();
        SystemeMaisons = 1;
    }
    void TearDown() override
    {
        ForcerHauteurEcran(0);
        DossierProgrammeTest::TearDown();
    }
};
