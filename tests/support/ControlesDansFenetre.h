// Whether a window shows each of its controls whole: a control that runs past its parent's edge,
// at any level up to the window, is cut (a user sees part of it, or cannot reach it), unless a
// scroll area on the way shows it, where scrolling reaches what it holds. Shared by the tests that
// look at windows as they open and as a user resizes them.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>

#include <sstream>
#include <string>
#include <vector>

// A control's name as a finding names it: its class, its object name, and a label's or a
// button's caption.
inline std::string NomControleFenetre(const QWidget* w)
{
    std::string n = w->metaObject()->className();
    if (!w->objectName().isEmpty()) n += " " + w->objectName().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(w)) n += " \"" + l->text().left(30).toStdString() + "\"";
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += " \"" + b->text().left(30).toStdString() + "\"";
    return n;
}

// True when `c` runs past the edge of one of its parents up to `fenetre`, with the rectangle and
// the parent it leaves in `ou`; false when it lies whole inside, or when a scroll area on the way
// reaches it.
inline bool ControleCoupe(const QWidget* c, const QWidget* fenetre, std::string& ou)
{
    QRect r = c->rect();
    const QWidget* w = c;
    while (w != fenetre) {
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        r.translate(w->pos());
        if (auto* defil = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            defil && defil->viewport() == parent)
            return false;  // reached by scrolling
        if (!parent->rect().contains(r)) {
            std::ostringstream s;
            s << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " out of "
              << parent->metaObject()->className() << " " << parent->width() << "x" << parent->height();
            ou = s.str();
            return true;
        }
        w = parent;
    }
    return false;
}

// The controls `fenetre` shows that are cut, each named with where it lies. The inner parts of
// the toolkit's composite controls (scroll bars, headers) place themselves and are left out.
inline std::vector<std::string> ControlesCoupes(const QWidget* fenetre)
{
    std::vector<std::string> d;
    for (const QWidget* c : fenetre->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(fenetre) || c->isWindow() || c->width() <= 0 || c->height() <= 0) continue;
        if (qobject_cast<const QScrollBar*>(c) || qobject_cast<const QHeaderView*>(c)) continue;
        std::string ou;
        if (ControleCoupe(c, fenetre, ou)) d.push_back(NomControleFenetre(c) + " cut: " + ou);
    }
    return d;
}
