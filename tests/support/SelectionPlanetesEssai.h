// "Sélection des planètes" in the main menu, one body's box clicked where the list draws it, then
// "OK": the planet selection changed as a user changes it (its "OK" opens a chart window on the
// chart the command started from).
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include "app/Main.h"
#include "app/Preferences.h"

// `item`: the row of the panel's list (Chiron is 13: the Sun to Pluto, then the nodes, the Black
// Moon, the Part of Fortune, Chiron...). The box ends the other way round from how it was.
inline void BasculerPlaneteSelection(TMainForm& principale, int item)
{
    principale.Action("SelectionDePlanetes1Click")->trigger();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
    ASSERT_TRUE(p && p->isVisible());
    QListWidget* liste = p->CheckListBoxPl;
    QListWidgetItem* ligne = liste->item(item);
    ASSERT_NE(ligne, nullptr);
    const bool coche = ligne->checkState() == Qt::Checked;
    liste->scrollToItem(ligne);
    QStyleOptionViewItem option;
    option.initFrom(liste->viewport());
    option.rect = liste->visualItemRect(ligne);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = ligne->text();
    option.font = liste->font();
    const QRect boite = liste->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, liste);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, boite.center());
    ASSERT_NE(ligne->checkState() == Qt::Checked, coche) << "the box of row " << item << " was not ticked by the click";
    QTest::mouseClick(p->BitBtn2, Qt::LeftButton);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
