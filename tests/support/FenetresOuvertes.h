// The windows of a class that exist now (shown or hidden), found among the top-level windows. A test
// holds the window a gesture opened (the one that was not there before it) rather than "the"
// window of a kind: a user may have two of one kind open on two charts.
#pragma once

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/AffSmpl.h"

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

// The one window shown, of the class named `classe` or one derived from it, that `geste` opened
// (nullptr when it opened none, or more than one): for a test that walks the registry's classes by
// their names.
inline QWidget* FenetreOuverteParClasse(const std::string& classe, const std::function<void()>& geste)
{
    const std::vector<QWidget*> avant = FenetresOuvertes<QWidget>();
    geste();
    QWidget* nouvelle = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->inherits(classe.c_str())) continue;
        if (std::find(avant.begin(), avant.end(), w) != avant.end()) continue;
        if (nouvelle) return nullptr;
        nouvelle = w;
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

// The chart window a sub-window of the frame holds (nullptr when none).
inline TFormAffSmpl* FenetreThemeDe(QMdiSubWindow* s)
{
    if (auto* t = qobject_cast<TFormAffSmpl*>(s->widget())) return t;
    return s->findChild<TFormAffSmpl*>();
}

// The windows there are now, shown or hidden: the top-level windows and, given the main window's
// frame, its chart windows (none of which is a top-level window).
inline std::set<QWidget*> FenetresConnues(QMdiArea* cadre = nullptr)
{
    std::set<QWidget*> c;
    for (QWidget* w : QApplication::topLevelWidgets()) c.insert(w);
    if (cadre)
        for (QMdiSubWindow* s : cadre->subWindowList()) c.insert(FenetreThemeDe(s));
    return c;
}

// Which top-level windows count as a window the user sees open: every one shown but a menu's popup
// and a tool tip, or only the plain windows (no dialog, tool window or popup).
enum class GenreFenetres { AvecDialogues, SansDialogues };

// The windows opened since `connues` that a user sees: the top-level windows shown of the kinds
// `genre` takes, then, given the frame, its chart windows that were not there.
inline std::vector<QPointer<QWidget>> FenetresOuvertesDepuis(const std::set<QWidget*>& connues, QMdiArea* cadre = nullptr,
                                                             GenreFenetres genre = GenreFenetres::AvecDialogues)
{
    std::vector<QPointer<QWidget>> n;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        const bool genreVu = genre == GenreFenetres::SansDialogues ? type == Qt::Window
                                                                   : type != Qt::Popup && type != Qt::ToolTip;
        if (!connues.count(w) && w->isVisible() && genreVu && !qobject_cast<QMdiSubWindow*>(w)) n.emplace_back(w);
    }
    if (cadre)
        for (QMdiSubWindow* s : cadre->subWindowList())
            if (QWidget* t = FenetreThemeDe(s); t && !connues.count(t)) n.emplace_back(t);
    return n;
}

// The window of class T shown among the top-level windows `connues` did not hold, `connues` taking
// them all in, so that the next call finds only what opens after; nullptr when none is shown.
template <class T>
T* NouvelleFenetre(std::set<QWidget*>& connues)
{
    T* trouvee = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (connues.insert(w).second)
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) trouvee = t;
    return trouvee;
}

// The window of class T shown that `connues` did not hold (the last one found; nullptr when none).
template <class T>
T* FenetreOuverteDepuis(const std::set<QWidget*>& connues)
{
    T* trouvee = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!connues.count(w))
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) trouvee = t;
    return trouvee;
}

// The first plain window (no dialog, tool window or popup) shown that `connues` did not hold;
// nullptr when none.
inline QWidget* PremiereFenetreOuverteDepuis(const std::set<QWidget*>& connues)
{
    const std::vector<QPointer<QWidget>> n = FenetresOuvertesDepuis(connues, nullptr, GenreFenetres::SansDialogues);
    return n.empty() ? nullptr : n.front().data();
}
