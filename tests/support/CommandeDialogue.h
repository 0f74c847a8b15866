// A window opened as a user opens it from the main window's menu: the command's menu item clicked,
// the modal dialog it runs answered from inside the dialog's own event loop, once it shows, by
// `repondre` (which types into its fields as the user types), then its "OK" clicked. A dialog
// that refuses what was typed (its French box, the dialog still open) is left with Esc, as the
// user gives up. The registry runs the dialog on the chart the command prepared, whatever mode the
// command hands it: the test goes through the same door and sets nothing itself.
#pragma once

#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "core/GardeTheme.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What the command did: whether its dialog showed, whether the dialog refused its "OK", and the
// windows open after it that were not before (top-level windows, and chart windows in the frame).
struct TOuvertureParCommande {
    bool dialogue = false;
    bool refuse = false;
    bool accepte = false;  // the dialog ended accepted
    std::vector<QWidget*> fenetres;
    std::vector<QWidget*> themes;

    // The first new window of class T, nullptr when none.
    template <class T>
    T* Fenetre() const
    {
        for (QWidget* w : fenetres)
            if (auto* t = dynamic_cast<T*>(w)) return t;
        return nullptr;
    }
};

// The chart a window shows: a chart window's own, else the one the registry keeps for the window
// between its actions (nullptr for any other widget).
inline const TEtatTheme* ThemeMontre(const QWidget* w)
{
    if (auto* t = qobject_cast<const TFormAffSmpl*>(w)) return &t->Theme();
    return ThemeFenetre(w);
}

// The chart window opened last in the frame.
inline TFormAffSmpl* DerniereFenetreTheme(QMdiArea* cadre)
{
    const QList<QMdiSubWindow*> l = cadre->subWindowList();
    return l.isEmpty() ? nullptr : FenetreThemeDe(l.back());
}

// The dialog's "OK" button (its caption, '&' left out), nullptr when it has none shown.
inline QPushButton* BoutonOKDialogue(QWidget* dialogue)
{
    for (QPushButton* b : dialogue->findChildren<QPushButton*>()) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (b->isVisible() && t.trimmed().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) return b;
    }
    return nullptr;
}

// `geste` done (a click, a menu item) while the dialog of class D it shows is answered by
// `repondre`, then "OK" clicked (with `ok` false, `repondre` alone decides how the dialog ends);
// `cadre`, when given, is the frame whose new chart windows are reported.
template <class D>
TOuvertureParCommande RepondreDialoguePendant(const std::function<void()>& geste, std::function<void(D*)> repondre = {},
                                              bool ok = true, QMdiArea* cadre = nullptr)
{
    TOuvertureParCommande r;
    const std::set<QWidget*> avant = FenetresConnues(cadre);

    class Filtre : public QObject {
    public:
        Filtre(TOuvertureParCommande& r, std::function<void(D*)> repondre, bool ok)
            : r_(r), repondre_(std::move(repondre)), ok_(ok)
        {
        }
        bool eventFilter(QObject* objet, QEvent* e) override
        {
            auto* d = dynamic_cast<D*>(objet);
            if (!d || e->type() != QEvent::Show || r_.dialogue) return false;
            r_.dialogue = true;
            QPointer<D> p(d);
            QMetaObject::invokeMethod(
                d,
                [this, p] {
                    if (p && repondre_) repondre_(p.data());
                    if (p && p->isVisible() && ok_) {
                        QPushButton* b = BoutonOKDialogue(p.data());
                        EXPECT_NE(b, nullptr) << "no \"OK\" in " << p->metaObject()->className();
                        if (b) QTest::mouseClick(b, Qt::LeftButton);
                        if (p && p->isVisible()) {
                            r_.refuse = true;
                            QTest::keyClick(p.data(), Qt::Key_Escape);
                        }
                    }
                    // A dialog the answer left open (`ok` false) is closed as the user closes it.
                    if (p && p->isVisible()) QTest::keyClick(p.data(), Qt::Key_Escape);
                    if (p && p->isVisible()) p->reject();
                    if (p) r_.accepte = p->result() == QDialog::Accepted;
                },
                Qt::QueuedConnection);
            return false;
        }

    private:
        TOuvertureParCommande& r_;
        std::function<void(D*)> repondre_;
        bool ok_;
    };
    auto filtre = std::make_unique<Filtre>(r, std::move(repondre), ok);
    qApp->installEventFilter(filtre.get());
    geste();
    qApp->removeEventFilter(filtre.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (QWidget* w : QApplication::topLevelWidgets())
        if (!avant.count(w) && w->isVisible() && !dynamic_cast<D*>(w)) r.fenetres.push_back(w);
    if (cadre)
        for (QMdiSubWindow* s : cadre->subWindowList())
            if (!avant.count(FenetreThemeDe(s))) r.themes.push_back(FenetreThemeDe(s));
    return r;
}

// The menu item of `gestionnaire` clicked in `principale`, the dialog of class D it shows
// answered as above.
template <class D>
TOuvertureParCommande OuvrirParCommande(TMainForm& principale, const std::string& gestionnaire,
                                        std::function<void(D*)> repondre = {}, bool ok = true)
{
    return RepondreDialoguePendant<D>(
        [&] {
            QAction* a = principale.Action(gestionnaire);
            EXPECT_TRUE(a && a->isEnabled()) << gestionnaire;
            if (a && a->isEnabled()) a->trigger();
        },
        std::move(repondre), ok, principale.ZoneMdi());
}

// The main window of a test whose fixture has prepared the program folder and the options: made as
// the program makes it and sized 1366 x 768, the chart windows it opens made in its frame, help
// pages swallowed. `Natal` opens a client's chart alone in it, active, as the user opens it before
// choosing a command; `Commande` clicks a menu item and answers its dialog.
class TPrincipaleEssai {
public:
    bool Ouvrir() { return DemarrerPrincipaleEssai(principale, depart); }
    // Every window it opened closed, the main window gone, the hooks taken off.
    void Fermer()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w) && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
        InstallerOuvreurAide(nullptr);
    }
    // The chart of `fiche`, computed as the program computes a natal chart, alone in the frame (the
    // windows the earlier commands opened closed) and active.
    QWidget* Natal(const TFicheClient& fiche) { return ActiverThemeEssai(*principale, fiche, true, depart); }

    template <class D>
    TOuvertureParCommande Commande(const std::string& gestionnaire, std::function<void(D*)> repondre = {},
                                   bool ok = true)
    {
        return OuvrirParCommande<D>(*principale, gestionnaire, std::move(repondre), ok);
    }

    std::unique_ptr<TMainForm> principale;
    std::set<QWidget*> depart;
};

// `action` run as one of the window's own actions (a call queued to the window, which the registry
// lends its chart, as it lends it for a click), for a step no control of the window reaches;
// returns once it ran.
inline void DansActionDe(QWidget* fenetre, const std::function<void()>& action)
{
    bool faite = false;
    QMetaObject::invokeMethod(
        fenetre,
        [&] {
            action();
            faite = true;
        },
        Qt::QueuedConnection);
    for (int i = 0; i < 1000 && !faite; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(faite);
}
