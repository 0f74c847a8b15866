// The options changed as a user changes them: "Aspects, domification, orientation" from the main
// menu, a house system clicked, then "Appliquer".
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "app/Main.h"
#include "app/Options.h"
#include "core/Varglob.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"

inline void AppliquerSystemeMaisonsOptions(TMainForm& principale, int systeme)
{
    TFormOptions* options = FenetreOuvertePar<TFormOptions>([&] {
        principale.Action("AspectsDomificationOrientationClick")->trigger();
        TournerBoucleEssai();
    });
    ASSERT_NE(options, nullptr);
    options->RadiogroupDomif->button(systeme)->click();
    QTest::mouseClick(options->BitBtn3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(SystemeMaisons, systeme);
}
