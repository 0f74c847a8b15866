// Controls worked as a user works them: a button the user sees clicked, a picture clicked where the
// mouse was moved, a radio button clicked on its round mark (a click at the
// middle of the widget may fall outside what the style counts as the button once a layout
// stretches it), a list's item chosen in its popup, a field left for another control.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/CommandesFenetre.h"

// A hidden or disabled button takes no click from a user (Qt's test events would reach it all the
// same): false, a failed expectation and no click then.
inline bool CliquerBoutonVisible(QAbstractButton* bouton)
{
    const bool accessible = bouton->isVisible() && bouton->isEnabled();
    EXPECT_TRUE(accessible) << "'" << bouton->text().toStdString() << "' hidden or disabled";
    if (accessible) QTest::mouseClick(bouton, Qt::LeftButton);
    return accessible;
}

// A click at `p` on a picture, the mouse moved there first as the user's hand moves it.
inline void CliquerSurImage(QWidget* image, QPoint p)
{
    BougerSourisSur(image, p);
    QTest::mouseClick(image, Qt::LeftButton, {}, p);
}

inline QPoint RondBoutonRadio(QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    return radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio).center();
}

inline void CliquerBoutonRadio(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, RondBoutonRadio(radio)); }

// The button `id` of a group, a radio clicked on its round.
inline void CliquerDansGroupe(QButtonGroup* groupe, int id)
{
    QAbstractButton* bouton = groupe->button(id);
    ASSERT_NE(bouton, nullptr) << id;
    if (auto* radio = qobject_cast<QRadioButton*>(bouton))
        CliquerBoutonRadio(radio);
    else
        QTest::mouseClick(bouton, Qt::LeftButton);
}

// The popup opened by F4, the arrow keys moved to the item, Enter pressed: the list sends its
// choice once, as the user's pick does, even for the item already shown.
inline void ChoisirElementCombo(QComboBox* liste, int index)
{
    QTest::keyClick(liste, Qt::Key_F4);
    QAbstractItemView* vue = liste->view();
    for (int i = vue->currentIndex().row(); i < index; ++i) QTest::keyClick(vue, Qt::Key_Down);
    for (int i = vue->currentIndex().row(); i > index; --i) QTest::keyClick(vue, Qt::Key_Up);
    QTest::keyClick(vue, Qt::Key_Return);
}

// The field left for another control of the window, as the Tab key leaves it.
inline void QuitterChampPourUnAutre(QWidget* champ)
{
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(champ, &sortie);
}
