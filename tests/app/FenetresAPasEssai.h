// The windows with step buttons that the menu's commands open over a natal chart, found through
// the mark every step button carries: for the sweeps that press each step of each such window.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <set>
#include <vector>

#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "techniques/commun/Controles.h"
#include "techniques/returns/DataRS.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/FenetresOuvertes.h"

// The step buttons a window shows (its "+"/"-" pairs, a return's arrows), in their order.
inline std::vector<QAbstractButton*> BoutonsPasEssai(QWidget* w)
{
    std::vector<QAbstractButton*> pas;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (EstPasDeTemps(b) && b->isVisibleTo(w) && b->isEnabled()) pas.push_back(b);
    return pas;
}

// The window with step buttons a menu command opens over the natal chart (or, given `voulue`, the
// first window it opens that `voulue` accepts), nullptr when it opens none: the returns' dialog answered "OK" with what it proposes, any other modal window closed as
// a user closes it (`modales`, the fixture's timer), every other window the command opened closed,
// a chart window among them (a daily chart), so that the next command starts from the natal chart
// again.
inline QWidget* OuvrirFenetreAPasEssai(TMainForm& f, QTimer& modales, const TCommandeMenu& commande,
                                       const std::function<bool(QWidget*)>& voulue = {})
{
    std::set<QWidget*> avant = FenetresConnues();
    const QList<QMdiSubWindow*> themes = f.ZoneMdi()->subWindowList();
    QMdiSubWindow* active = f.ZoneMdi()->activeSubWindow();
    if (commande.classe == "TFormDataRS") {
        modales.stop();
        OuvrirParCommande<TFormDataRS>(f, commande.gestionnaire);
    } else {
        modales.start(20);
        ExecuterGestionnaire(commande.gestionnaire, f.Hote());
    }
    modales.stop();
    QCoreApplication::sendPostedEvents();
    const std::vector<QPointer<QWidget>> nouvelles = FenetresOuvertesDepuis(avant, nullptr, GenreFenetres::SansDialogues);
    QWidget* trouvee = nullptr;
    for (const QPointer<QWidget>& w : nouvelles)
        if (w && !trouvee && (voulue ? voulue(w) : !BoutonsPasEssai(w).empty())) trouvee = w;
    for (const QPointer<QWidget>& w : nouvelles)
        if (w && w != trouvee) w->close();
    for (QMdiSubWindow* s : f.ZoneMdi()->subWindowList())
        if (!themes.contains(s)) s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (active && f.ZoneMdi()->activeSubWindow() != active) {
        f.ZoneMdi()->setActiveSubWindow(active);
        QCoreApplication::sendPostedEvents();
    }
    return trouvee;
}
