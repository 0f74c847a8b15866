// A step of a window (a date moved, a return or a profection computed again), and any action of a
// window's button, is whole: what it changes is saved as it starts and put back when it ends by an
// exception (a failed library call, an allocation), so that the window keeps showing the moment it
// showed, its fields, heading and picture together, and the box that says what failed is the only
// trace of it.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

#include "platform/Image.h"

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

// Runs `action`; when it ends by an exception, puts back `valeurs` (the window's members the step
// moves), the texts of `champs` (without their signals: putting a text back computes nothing) and
// whether each of `panneaux` is shown, then lets the exception go on.
template <class F, class... T>
void PasEntier(F&& action, std::initializer_list<QLineEdit*> champs, std::initializer_list<QWidget*> panneaux,
               T&... valeurs)
{
    const std::tuple<T...> avant(valeurs...);
    std::vector<QString> textes;
    for (const QLineEdit* c : champs) textes.push_back(c->text());
    std::vector<bool> montres;
    for (const QWidget* p : panneaux) montres.push_back(p->isVisible());
    try {
        std::forward<F>(action)();
    } catch (...) {
        std::tie(valeurs...) = avant;
        size_t i = 0;
        for (QLineEdit* c : champs) {
            const QSignalBlocker muet(c);
            c->setText(textes[i++]);
        }
        i = 0;
        for (QWidget* p : panneaux) p->setVisible(montres[i++]);
        throw;
    }
}

// What a window shows of itself, as an action finds it: its title, its fields, lists and ticks,
// which of its parts are hidden, and its pictures. Put back as it was (without signals: putting
// back computes nothing) when the action ends by an exception.
class TFenetreMontree {
public:
    explicit TFenetreMontree(QWidget* fenetre) : fenetre_(fenetre), titre_(fenetre->windowTitle())
    {
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            parties_.push_back({w, w->isHidden()});
            if (auto* l = qobject_cast<QLineEdit*>(w)) champs_.push_back({l, l->text()});
            else if (auto* c = qobject_cast<QComboBox*>(w)) listes_.push_back({c, c->currentIndex()});
            else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) cases_.push_back({b, b->isChecked()});
            else if (auto* i = qobject_cast<TImage*>(w)) images_.push_back({i, i->Picture()});
        }
    }
    void MontrerDeNouveau() const
    {
        if (!fenetre_) return;
        fenetre_->setWindowTitle(titre_);
        for (const auto& [l, texte] : champs_)
            if (l) {
                const QSignalBlocker muet(l.data());
                l->setText(texte);
            }
        for (const auto& [c, rang] : listes_)
            if (c) {
                const QSignalBlocker muet(c.data());
                c->setCurrentIndex(rang);
            }
        for (const auto& [b, coche] : cases_)
            if (b) {
                const QSignalBlocker muet(b.data());
                b->setChecked(coche);
            }
        for (const auto& [i, image] : images_)
            if (i && i->Picture().size() == image.size()) {
                i->Picture() = image;
                i->update();
            }
        for (const auto& [w, cachee] : parties_)
            if (w && w->isHidden() != cachee) w->setHidden(cachee);
    }

private:
    QPointer<QWidget> fenetre_;
    QString titre_;
    std::vector<std::pair<QPointer<QWidget>, bool>> parties_;
    std::vector<std::pair<QPointer<QLineEdit>, QString>> champs_;
    std::vector<std::pair<QPointer<QComboBox>, int>> listes_;
    std::vector<std::pair<QPointer<QAbstractButton>, bool>> cases_;
    std::vector<std::pair<QPointer<TImage>, QImage>> images_;
};

// A button's action on its window, whole: when it ends by an exception (a failed library call, an
// allocation), the window shows again what it showed (TFenetreMontree) and `valeurs`, the members
// the action sets before it computes (a mode, a chosen set, a moment), get back their values, so
// that the next action computes from what the window shows; then the exception goes on to the
// action's one box.
template <class F, class... T>
void ActionEntiere(QWidget* fenetre, F&& action, T&... valeurs)
{
    const std::tuple<T...> avant(valeurs...);
    const TFenetreMontree montree(fenetre);
    try {
        std::forward<F>(action)();
    } catch (...) {
        std::tie(valeurs...) = avant;
        montree.MontrerDeNouveau();
        throw;
    }
}
