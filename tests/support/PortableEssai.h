// Lyon's chart window on a laptop's screen (1366 x 768, its work area above a task bar) at a fixed
// clock: where the tests of windows a user resizes start from, so that a window opened on the
// present moment meets a fresh one on the same moment.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <QTime>
#include <QTimeZone>

#include <cstdint>
#include <string>
#include <utility>

#include "app/AffSmpl.h"
#include "core/Ephemeride.h"
#include "platform/Bureau.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/ThemeEssai.h"

class TPortableEssai : public TFenetresEssai {
protected:
    using TFenetresEssai::TFenetresEssai;
    void SetUp() override
    {
        TFenetresEssai::SetUp();
        if (HasFatalFailure()) return;
        FixerHorloge(QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone(3600)));
        ForcerEcranBureau(QRect(0, 0, 1366, 768));
        ForcerZoneBureau(QRect(0, 0, 1366, 728));
        theme = TFormAffSmpl::SousFenetre(ActiverThemeEssai(*f, FicheLyon1985(), true, depart));
        ASSERT_TRUE(theme);
    }
    void TearDown() override
    {
        InstallerHorloge(nullptr);
        TFenetresEssai::TearDown();
    }

    // The chart window made the active one, as a click on it makes it.
    void RendreThemeActif()
    {
        f->ZoneMdi()->setActiveSubWindow(theme);
        TournerBoucleEssai();
    }
    // The window of class T its menu command opens over the chart window.
    template <class T>
    T* OuvrirSurTheme(const char* commande)
    {
        RendreThemeActif();
        return FenetreDeLaCommandeMenu<T>(f->menuBar(), commande);
    }

    // The chart window the test's windows are opened over.
    QPointer<QMdiSubWindow> theme;
};

// A window resized as a window manager resizes it: the new size comes through the event loop.
inline void RedimensionnerCommeLeGestionnaire(QWidget& w, QSize taille)
{
    w.resize(taille);
    TournerBoucleEssai();
}

// The same, the library's requests counted meanwhile: how many the new size asked of it.
inline int64_t RedimensionnerEnComptantLesDemandes(QWidget& w, QSize taille)
{
    static int64_t demandes = 0;
    demandes = 0;
    EssaiDemandeBibliotheque = [] { ++demandes; };
    RedimensionnerCommeLeGestionnaire(w, taille);
    EssaiDemandeBibliotheque = nullptr;
    return demandes;
}
