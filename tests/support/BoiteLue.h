// The next message box as the user finds it while it waits for an answer: its text, its parent,
// whether it stays on top, whether the keyboard reaches it; then a key typed where the keyboard
// is (the focused widget), once the window system has had a few ticks to activate it. The box is
// waited for (a test may have its own steps to run, a menu to show, before the click that opens
// it), for ten seconds at most. A box that does not take the keys keeps waiting, and is given up
// after half a second, rejected, so that a fault never hangs the run.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

struct TBoiteLue {
    bool vue = false;
    QString texte;
    QPointer<QWidget> parent;
    bool auDessus = false;
    bool clavier = false;
};

inline void LireBoiteEtTaper(TBoiteLue& lue, Qt::Key touche)
{
    auto* essais = new int(0);
    auto* attente = new int(0);
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [=, &lue] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite && !lue.vue && ++*attente < 1000) return;
        if (boite && !lue.vue) {
            // The window system hands the activation over in its own time: a few ticks.
            QWidget* actif = QApplication::focusWidget();
            if ((QApplication::activeWindow() != boite || !actif || !boite->isAncestorOf(actif)) && ++*essais < 20)
                return;
            *essais = 0;
            lue.vue = true;
            lue.texte = boite->text();
            lue.parent = boite->parentWidget();
            lue.auDessus = boite->windowFlags() & Qt::WindowStaysOnTopHint;
            QWidget* focus = QApplication::focusWidget();
            lue.clavier = QApplication::activeWindow() == boite && focus && boite->isAncestorOf(focus);
            if (focus) QTest::keyClick(focus, touche);
            return;
        }
        if (boite && ++*essais < 50) return;
        if (boite) boite->reject();
        minuterie->stop();
        minuterie->deleteLater();
        delete essais;
        delete attente;
    });
    minuterie->start(10);
}
