// Lyon's chart window on a laptop's screen (1366 x 768, its work area above a task bar) at a fixed
// clock: where the tests of windows a user resizes start from, so that a window opened on the
// present moment meets a fresh one on the same moment.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QTime>
#include <QTimeZone>

#include <string>
#include <utility>

#include "app/AffSmpl.h"
#include "platform/Bureau.h"
#include "tests/app/PrincipaleEssai.h"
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

    // The chart window the test's windows are opened over.
    QPointer<QMdiSubWindow> theme;
};
