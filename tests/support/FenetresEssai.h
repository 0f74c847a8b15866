// The fixture of the tests that work the program's windows as a user does, over the main window:
// the program folder prepared under the test's name, the main window made as the program makes it
// (`PreparerBalayageFenetres`), the boxes left to the test (the timer that would close them
// stopped) and, unless told otherwise, every dialog answered as a user answers it, "OK" on what it
// proposes. `depart` holds the windows there before the test; at its end every window it opened
// is closed, the answers taken back and the folder removed.
#pragma once

#include <gtest/gtest.h>

#include "app/Main.h"
#include "core/Messages.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/RepondeurModales.h"

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

class TFenetresEssai : public ::testing::Test {
protected:
    explicit TFenetresEssai(std::string nom, bool repondre = true) : nom_(std::move(nom)), repondre_(repondre) {}

    // What the program folder holds before the main window is made (chart files, the print file).
    virtual void PreparerDossier() {}

    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai(nom_, avant);
        PreparerDossier();
        PreparerBalayageFenetres(f, modales, depart);
        modales.stop();
        if (repondre_) repondeur = std::make_unique<TRepondeurModales>();
    }
    void TearDown() override
    {
        repondeur.reset();
        TerminerBalayageFenetres(f, modales, depart);
        TerminerPrincipaleEssai(dossier, avant);
        PreparerSaisies({});
    }

    std::unique_ptr<TMainForm> f;
    std::unique_ptr<TRepondeurModales> repondeur;
    std::filesystem::path dossier;
    std::string avant;
    QTimer modales;
    std::set<QWidget*> depart;

private:
    std::string nom_;
    bool repondre_;
};
