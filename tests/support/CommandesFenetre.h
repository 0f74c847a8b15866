// A window's controls as a user finds them: a menu item or a button by the text it shows, the mouse
// moved over a picture. What a test presses through them reaches the window's handlers through its
// events and signals, on the window's own chart, as the user's presses do. A window's timer ticks
// as Qt makes it tick.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTimerEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

// A control's text as the user reads it: without its '&' marks.
inline QString TexteLuCommande(QString texte) { return texte.remove(QLatin1Char('&')).trimmed(); }

// The menu item of the window (its menu bar, its menus, its context menus) whose text is `texte`;
// nullptr when none.
inline QAction* ActionFenetre(QWidget* fenetre, const QString& texte)
{
    QList<QAction*> actions = fenetre->findChildren<QAction*>();
    for (QWidget* w : fenetre->findChildren<QWidget*>()) actions += w->actions();
    actions += fenetre->actions();
    for (QAction* a : actions)
        if (TexteLuCommande(a->text()) == texte) return a;
    return nullptr;
}

// The button inside `parent` whose caption is `texte`; nullptr when none.
inline QAbstractButton* BoutonFenetre(QWidget* parent, const QString& texte)
{
    for (QAbstractButton* b : parent->findChildren<QAbstractButton*>())
        if (TexteLuCommande(b->text()) == texte) return b;
    return nullptr;
}

// The menu item `texte` picked, the button `texte` inside `parent` clicked, as the user does:
// false when the window has none.
inline bool ChoisirCommandeFenetre(QWidget* fenetre, const QString& texte)
{
    QAction* a = ActionFenetre(fenetre, texte);
    if (a) a->trigger();
    return a != nullptr;
}
inline bool CliquerBoutonFenetre(QWidget* parent, const QString& texte)
{
    QAbstractButton* b = BoutonFenetre(parent, texte);
    if (b) b->click();
    return b != nullptr;
}

// A radio button or a check box clicked where the user clicks it, on its round or its box (the
// middle of a wide one may lie beyond its caption, outside what takes a click).
inline void CliquerCase(QAbstractButton* bouton)
{
    QStyleOptionButton option;
    option.initFrom(bouton);
    const QStyle::SubElement rond =
        qobject_cast<QRadioButton*>(bouton) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
    QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->style()->subElementRect(rond, &option, bouton).center());
}

// The item `index` of a drop-down list chosen from the keyboard, one line at a time, as a user
// moves through it (each line chosen on its way); false when the list cannot reach it.
inline bool ChoisirAuClavier(QComboBox* liste, int index)
{
    for (int n = liste->count(); n > 0 && liste->currentIndex() != index; --n)
        QTest::keyClick(liste, liste->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    return liste->currentIndex() == index;
}

// The mouse moved, no button held, to `p` on `image`.
inline void BougerSourisSur(QWidget* image, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), image->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(image, &e);
}

// One tick of a running timer, as the event loop delivers it (its own timer event): false when
// the timer is stopped, which never ticks.
inline bool FaireSonnerMinuterie(QTimer* minuterie)
{
    if (!minuterie->isActive()) return false;
    QTimerEvent e(minuterie->timerId());
    QApplication::sendEvent(minuterie, &e);
    return true;
}
