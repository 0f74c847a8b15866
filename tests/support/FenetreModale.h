// Answers a modal dialog from a test: `lire` runs when a dialog of the type asked is shown, then
// the dialog is rejected. Reading at the moment it shows, rather than from a timer of a fixed
// delay, means that neither a slow start nor a timer left pending by an earlier test of the same
// process (one that closes any dialog it finds) can take the dialog away first.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QMetaObject>
#include <QPointer>

#include <any>
#include <functional>
#include <string>

#include "app/Fenetres.h"

// A window a test is done with goes as a user sends it away: a dialog rejected (its caller
// sees "Annuler"), any other window closed.
inline void RenvoyerFenetre(QWidget* w)
{
    if (!w || !w->isVisible()) return;
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
}

// `agir` run once, on the first dialog of type T that shows from now on, as it shows; the watch
// then ends.
template <class T>
void AuPremierAffichage(std::function<void(T*)> agir)
{
    class Filtre : public QObject {
    public:
        explicit Filtre(std::function<void(T*)> f) : agir_(std::move(f)) {}
        bool eventFilter(QObject* objet, QEvent* e) override
        {
            auto* d = qobject_cast<T*>(objet);
            if (d && e->type() == QEvent::Show && agir_) {
                auto agir = std::move(agir_);
                agir_ = nullptr;
                agir(d);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void(T*)> agir_;
    };
    qApp->installEventFilter(new Filtre(std::move(agir)));
}

template <class T>
void QuandFenetreModale(std::function<void(T*)> lire)
{
    AuPremierAffichage<T>([lire = std::move(lire)](T* d) {
        lire(d);
        QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
    });
}

// Answers a modal dialog from a test as a user does: `repondre` types into the dialog of the type
// asked and clicks its buttons, from inside the dialog's own event loop once it is shown; the
// dialog is left to what those clicks do.
template <class T>
void RepondreFenetreModale(std::function<void(T*)> repondre)
{
    AuPremierAffichage<T>([repondre = std::move(repondre)](T* d) {
        QMetaObject::invokeMethod(d, [d, repondre] { repondre(d); }, Qt::QueuedConnection);
    });
}

// A field typed over as the user types: its text selected and deleted, then one key a character
// (accented letters too), then Tab to leave it.
inline void TaperChamp(QLineEdit* champ, const QString& texte)
{
    champ->setFocus();
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Delete);
    for (const QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(champ, &appui);
        QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(champ, &relache);
    }
    QTest::keyClick(champ, Qt::Key_Tab);
}

// A modal window opened as its command opens it, through the registry (with what its opener
// hands it), and worked by `travail` from inside its own event loop once it shows, as a user works
// it: what `travail` calls runs inside the window's actions, on the window's own chart. The window
// is then closed if `travail` left it open. False when no window of that class showed (its factory
// refused to open it); the watch ends with the call, so that it never catches a later window.
template <class T>
bool TravaillerFenetreModale(const std::string& classe, const std::any& ouverture, std::function<void(T&)> travail,
                             QWidget* proprietaire = nullptr)
{
    class Filtre : public QObject {
    public:
        explicit Filtre(std::function<void(T&)> t) : travail_(std::move(t)) {}
        bool vu = false;
        bool eventFilter(QObject* objet, QEvent* e) override
        {
            auto* d = qobject_cast<T*>(objet);
            if (d && e->type() == QEvent::Show && !vu) {
                vu = true;
                const QPointer<T> fenetre(d);
                QMetaObject::invokeMethod(
                    d,
                    [fenetre, travail = travail_] {
                        if (fenetre) travail(*fenetre);
                        if (fenetre && fenetre->isVisible()) fenetre->reject();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }

    private:
        std::function<void(T&)> travail_;
    };
    Filtre filtre(std::move(travail));
    qApp->installEventFilter(&filtre);
    if (ouverture.has_value())
        CreerFenetreEnregistree(classe, proprietaire, ouverture);
    else
        CreerFenetreEnregistree(classe, proprietaire);
    qApp->removeEventFilter(&filtre);
    return filtre.vu;
}
