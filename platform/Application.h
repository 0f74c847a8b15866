// The program's application object. Every event it delivers (a click, a key, a paint, a timer)
// starts a fresh handler: a stop that a user's action set on a failed ephemeris file
// (TArretEphemeride) never reaches a handler that an event loop run inside that action calls,
// since an exception must never cross Qt's own frames.
//
// Every event it delivers and every signal an object emits also pass through what the program
// installs around its actions (TAutourDesActions): that is where each window lends its own chart
// to the shared tables for the time of its action, whoever started it (the user, a timer, a test
// that presses a button).
#pragma once

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* destinataire, QEvent* e) override;
};

// What surrounds each action of an object: `Entrer` before an event reaches it or a signal it
// emits reaches its receivers, `Sortir` with what `Entrer` returned once that is done (never when
// it returned nullptr). The calls nest.
class TAutourDesActions {
public:
    virtual ~TAutourDesActions() = default;
    virtual void* Entrer(QObject* objet) = 0;
    virtual void Sortir(void* jeton) = 0;
};

// One at a time; nullptr removes it.
void InstallerAutourDesActions(TAutourDesActions* autour);
