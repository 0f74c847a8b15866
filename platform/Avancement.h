// A long search on the interface's own thread: its window shows how far it has gone in the
// caption and stays painted, a second search cannot start while it runs, and Esc stops it with
// what it has found so far. The program computes into shared chart globals, so the search keeps
// the thread: user input reaching any window while it runs is set aside (Esc and a window's close
// button excepted, both of which stop it) rather than handled halfway through a computation.
//
// A search, free of any window, takes a `TAvancement` and calls it once per step with the part
// done (0 .. 1); it stops and returns what it has found when the call returns false, which it
// also does once a position of the search could not be computed (see RechercheCalculable).
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

using TAvancement = std::function<bool(double fait)>;

// What a caption adds once Esc stopped its search: the rows shown are only those found so far.
inline constexpr const char* MentionCalculInterrompu = " (calcul interrompu)";

class TRechercheLongue {
public:
    // Starts a search in `fenetre`; refused (Refusee() true, nothing changed) while another one
    // runs anywhere in the program.
    explicit TRechercheLongue(QWidget& fenetre);
    // Gives the caption back; a window whose close was asked for during the search closes now.
    ~TRechercheLongue();
    TRechercheLongue(const TRechercheLongue&) = delete;
    TRechercheLongue& operator=(const TRechercheLongue&) = delete;

    bool Refusee() const { return refusee; }
    // True once Esc (or the window's close button) stopped the search.
    bool Interrompue() const;
    // The step of a search: shows the part done and lets the window paint, at most every few
    // hundredths of a second; false once the search must stop.
    bool Avancer(double fait);
    // The same, as the function a search takes.
    TAvancement Suivi();

    // True while a search runs in the program.
    static bool EnCours();
    // Stops the search that runs, as Esc does (the registry asks it when a window is closed
    // during one of its actions).
    static void Arreter();

private:
    QPointer<QWidget> fenetre;
    QString titre;
    bool refusee = false;
    int pourcent = -1;
    qint64 dernier = 0;
};
