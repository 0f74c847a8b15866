// The fixture of the tests that work the program's windows as a user does, over the main window:
// the program folder prepared under the test's name (with its chart file "Essai.thz" and the pages
// printed to "page.pdf" there, `TBalayageFenetresEssai`), the main window made as the program makes
// it (`PreparerBalayageFenetres`), the boxes left to the test (the timer that would close them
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
#include <utility>
#include <vector>

class TFenetresEssai : public TBalayageFenetresEssai {
protected:
    explicit TFenetresEssai(std::string nom, bool repondre = true, std::vector<TFicheClient> fiches = {})
        : TBalayageFenetresEssai(std::move(nom), std::move(fiches)), repondre_(repondre)
    {
    }

    // What the program folder holds before the main window is made (chart files, the print file).
    virtual void PreparerDossier() {}
    void AvantPrincipale() override { PreparerDossier(); }

    void SetUp() override
    {
        TBalayageFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        modales.stop();
        if (repondre_) repondeur = std::make_unique<TRepondeurModales>();
    }
    void TearDown() override
    {
        repondeur.reset();
        TBalayageFenetresEssai::TearDown();
    }

    std::unique_ptr<TRepondeurModales> repondeur;

private:
    bool repondre_;
};
