// The program's application object. Every event it delivers (a click, a key, a paint, a timer)
// starts a fresh handler: a stop that a user's action set on a failed ephemeris file
// (TArretEphemeride) never reaches a handler that an event loop run inside that action calls,
// since an exception must never cross Qt's own frames.
//
// Every event it delivers and every signal an object emits on the interface's thread also pass
// through what the program installs around its actions (TAutourDesActions): that is where each
// window lends its own chart to the shared tables for the time of its action, whoever started it
// (the user, a timer, a test that presses a button). Another thread (a file lister, a worker)
// passes through nothing: the chart tables are the interface thread's alone.
//
// No exception ends the program: what an action lets through (a click, a key, a timer, a queued
// call, a slot) is caught here; one French box says what failed (TexteEchecAction), the chart,
// the settings and the library's flags are put back as the action found them, and the program
// goes on. One failure alone ends it: an allocation that fails inside the toolkit's paint (see
// InscrireSauvegardeSecours).
#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <string>

class QObject;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    bool notify(QObject* destinataire, QEvent* e) override;
};

// True on the interface's thread of a running TApplication: the only place where windows are
// created and charts lent.
bool FilDesFenetres();

// What surrounds each action of an object: `Entrer` before an event reaches it or a signal it
// emits reaches its receivers, `Sortir` with what `Entrer` returned once that is done (never when
// it returned nullptr), `abandon` true when the action ended by an exception. The calls nest.
// `Retenir` sees each event first: true keeps it from its receiver (a window's close while one of
// its actions runs, delivered again once the action is done).
class TAutourDesActions {
public:
    virtual ~TAutourDesActions() = default;
    virtual void* Entrer(QObject* objet) = 0;
    virtual void Sortir(void* jeton, bool abandon) = 0;
    virtual bool Retenir(QObject*, QEvent*) { return false; }
    // True when `jeton` is an entry its `Entrer` began afresh and that, ended by an exception,
    // puts the tables back as it found them.
    virtual bool RemetCeQuIlATrouve(void* jeton) const { return false; }
};

// An allocation that fails inside the toolkit's paint is the one failure the program does not go
// on from: the toolkit's painting was left halfway. (One that fails before the toolkit began, in
// what the program does around the event, ends that event only, with one box.) Every window that
// holds what a user typed and has not saved registers how to save it here, as long as it lives;
// then the program saves it (each call returns the file it wrote, empty when there was nothing to
// save, and throws, its cause in French, when it could not), says in one French message (also
// written on the error output) where each entry was saved or that it is lost and why, and ends
// with the code below.
void InscrireSauvegardeSecours(QObject* fenetre, std::function<std::string()> sauver);
inline constexpr const char* TexteFinSurEchecPeinture =
    "Mémoire insuffisante pendant l'affichage d'une fenêtre : Vespra doit se fermer.";
inline constexpr int CodeFinSurEchecPeinture = 3;

// The window of the innermost action under way on the interface thread (a click, a key, a menu
// item, a timer or a queued call of one of its objects; a popup stands for the window it drops
// from), still shown; nullptr outside any. A box raised by the action opens over it.
QWidget* FenetreDeLAction();

// One at a time; nullptr removes it.
void InstallerAutourDesActions(TAutourDesActions* autour);

// An action that must be whole watches the events delivered inside it while it draws (a move, a
// palette, a show its drawing sends): one that fails (its chart's copy, for want of memory), which
// the program would otherwise tell in a box of its own and go on from, is kept instead, with no
// box, and handed back when the action asks (Relancer): the action then fails whole with it, in
// its own one box. The innermost scope keeps; a paint put off keeps its own road.
class TEchecsImbriques {
public:
    TEchecsImbriques();
    ~TEchecsImbriques();
    TEchecsImbriques(const TEchecsImbriques&) = delete;
    TEchecsImbriques& operator=(const TEchecsImbriques&) = delete;
    // Throws the first failure kept since the scope began, if any. One never asked for gets its
    // box as the scope ends.
    void Relancer();
    // The innermost scope open on the interface thread (nullptr: none).
    static TEchecsImbriques* Interieur();
    void Garder(std::exception_ptr echec);

private:
    TEchecsImbriques* dehors_;
    int exceptions_;
    std::exception_ptr echec_;
};

// Runs `appel` on `contexte`'s chart once `ms` milliseconds have passed, unless `contexte` is
// gone by then: every delayed call of the program goes through here. Qt's own delayed call on a
// context object runs from a timer object of its own, outside any window, hence on the program's
// chart whatever its context; this one runs from a timer that is the context's child.
void AppelerPlusTard(QObject* contexte, int ms, std::function<void()> appel);
