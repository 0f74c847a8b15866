// The windows of a class that exist now (shown or hidden), found among the top-level windows. A test
// holds the window a gesture opened (the one that was not there before it) rather than "the"
// window of a kind: a user may have two of one kind open on two charts.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

template <class T>
std::vector<T*> FenetresOuvertes()
{
    std::vector<T*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<T*>(w)) r.push_back(f);
    return r;
}

// The one window of class T that `geste` opened (nullptr when it opened none, or more than one).
template <class T>
T* FenetreOuvertePar(const std::function<void()>& geste)
{
    const std::vector<T*> avant = FenetresOuvertes<T>();
    geste();
    T* nouvelle = nullptr;
    for (T* f : FenetresOuvertes<T>()) {
        if (std::find(avant.begin(), avant.end(), f) != avant.end()) continue;
        if (nouvelle) return nullptr;
        nouvelle = f;
    }
    return nouvelle;
}

// Every window of class T the test left open, deleted (one that goes with another is not deleted
// twice).
template <class T>
void DetruireFenetresOuvertes()
{
    std::vector<QPointer<QWidget>> ouvertes;
    for (T* f : FenetresOuvertes<T>()) ouvertes.emplace_back(f);
    for (const QPointer<QWidget>& f : ouvertes) delete f.data();
}

// Every window of class T the test left open, closed as the user closes it.
template <class T>
void FermerFenetresOuvertes()
{
    std::vector<QPointer<QWidget>> ouvertes;
    for (T* f : FenetresOuvertes<T>()) ouvertes.emplace_back(f);
    for (const QPointer<QWidget>& f : ouvertes)
        if (f) f->close();
}
