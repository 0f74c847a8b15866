// The program's application object. Every event it delivers (a click, a key, a paint, a timer)
// starts a fresh handler: a stop that a user's action set on a failed ephemeris file
// (TArretEphemeride) never reaches a handler that an event loop run inside that action calls,
// since an exception must never cross Qt's own frames.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* destinataire, QEvent* e) override;
};
