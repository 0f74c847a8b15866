// A chart window test: a program folder of its own with the shipped settings, options loaded,
// the ephemeris ready, a screen of 1600 x 1000; the windows opened are closed at the end.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QMdiArea>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AffSmpl.h"
#include "tests/support/FenetresTheme.h"
#include "app/Fenetres.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"

// A chart window opened as the program opens it, through the registry into a frame of chart
// windows (the main window's), here one whose client area is `largeur` x `hauteur`: the window
// lays itself out for that size. The frame is sized once shown, since the desktop keeps a window
// as it appears inside the screen, smaller than the screens these tests stand for.
inline TFormAffSmpl* OuvrirFenetreThemeDans(QMdiArea& zone, int largeur, int hauteur)
{
    zone.setFrameShape(QFrame::NoFrame);
    zone.show();
    zone.resize(largeur, hauteur);
    return qobject_cast<TFormAffSmpl*>(CreerFenetreEnregistree("TFormAffSmpl", &zone));
}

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
        DetruireFenetresTheme();
        zone.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForcerHauteurEcran(0);
        ForcerLargeurEcran(0);
        RepertoireProgramme = avant;
        std::filesystem::remove_all(dossier);
        EffacerMessagesEnregistres();
    }

    // The chart window on the program's chart, in a frame of 1600 x 1000 unless told otherwise.
    TFormAffSmpl* OuvrirFenetreTheme(int largeur = 1600, int hauteur = 1000)
    {
        if (!zone) zone = std::make_unique<QMdiArea>();
        return OuvrirFenetreThemeDans(*zone, largeur, hauteur);
    }

    std::filesystem::path dossier;
    std::string avant;
    std::unique_ptr<QMdiArea> zone;

private:
    std::string prefixe_;
};
