// Answers a modal window from a test: the action runs as soon as a modal window of the type asked
// is shown, however long the code before it takes (a cold start, a busy machine), since a timer
// of a fixed delay may fire before the window exists and leave it open for ever.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class T>
void QuandFenetreModale(std::function<void(T*)> action, int delaiMaximumMs = 60000)
{
    auto* minuterie = new QTimer;
    auto* depuis = new QElapsedTimer;
    depuis->start();
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        auto* fenetre = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool trouvee = fenetre && fenetre->isVisible();
        if (!trouvee && depuis->elapsed() < delaiMaximumMs) return;
        minuterie->stop();
        minuterie->deleteLater();
        delete depuis;
        if (trouvee) action(fenetre);
    });
    minuterie->start();
}
