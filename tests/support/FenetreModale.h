// Answers a modal dialog from a test: `lire` runs when a dialog of the type asked is shown, then
// the dialog is rejected. Reading at the moment it shows, rather than from a timer of a fixed
// delay, means that neither a slow start nor a timer left pending by an earlier test of the same
// process (one that closes any dialog it finds) can take the dialog away first.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>

#include <functional>

template <class T>
void QuandFenetreModale(std::function<void(T*)> lire)
{
    class Filtre : public QObject {
    public:
        explicit Filtre(std::function<void(T*)> f) : lire_(std::move(f)) {}
        bool eventFilter(QObject* objet, QEvent* e) override
        {
            auto* d = qobject_cast<T*>(objet);
            if (d && e->type() == QEvent::Show && lire_) {
                auto lire = std::move(lire_);
                lire_ = nullptr;
                lire(d);
                QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void(T*)> lire_;
    };
    qApp->installEventFilter(new Filtre(std::move(lire)));
}
