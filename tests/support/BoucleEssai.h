// The events waiting run as between two actions of the user, through a loop of the test's own:
// it runs inside a modal window's loop too, where the application's loop is not the one running.
#pragma once

#include <QEventLoop>
#include <QTimer>

inline void BouclerEssai(int fois = 1)
{
    for (int i = 0; i < fois; ++i) {
        QEventLoop boucle;
        QTimer::singleShot(0, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
}
