// The fixture of the tests that give a menu command on a chart window showing a record, as a user
// gives it, and work the window it opened: the transit tests' program folder with the settings
// loaded, the true node and Part of Fortune mode 'n', the windows the command asks for built by
// the registry as the program builds them (their classes recorded), and every window left shown
// closed at the end.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "app/Fenetres.h"
#include "app/MenuCommandes.h"
#include "core/Messages.h"
#include "support/FenetresOuvertes.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/app/HoteCommandesEssai.h"

class HoteFenetresCommandes : public HoteEssai {
public:
    QWidget* CreerFenetre(const std::string& classe) override
    {
        creees.push_back(classe);
        return THoteCommandes::CreerFenetre(classe);
    }
    bool FenetreDisponible(const std::string& classe) override { return THoteCommandes::FenetreDisponible(classe); }
};

class FixtureCommandesTheme : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        PreparerReponses({});
        ModePartFortune = 'n';
        NoeudsVrais = true;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // The window of class F shown after `commande` is given on a chart window of `fiche`, its chart
    // lent to it so that the test may call its handlers as a click on them runs them; nullptr
    // when none is shown.
    template <class F>
    F* OuvrirCommandeSurTheme(const char* commande, const TFicheClient& fiche, const std::string& type = "Natal")
    {
        hote.creees.clear();
        hote.Ouvrir(fiche, type);
        EffacerMessagesEnregistres();
        ExecuterCommande(*TrouverCommande(commande), hote);
        for (F* f : FenetresOuvertes<F>())
            if (f->isVisible()) {
                PreterThemeJusquAuRetrait(f);
                return f;
            }
        return nullptr;
    }
    HoteFenetresCommandes hote;
};
