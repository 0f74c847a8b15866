// A step of a window (a date moved, a return or a profection computed again) is whole: what it
// changes is saved as it starts and put back when it ends by an exception (a failed library call,
// an allocation), so that the window keeps showing the moment it showed, its fields, heading and
// picture together, and the box that says what failed is the only trace of it.
#pragma once

#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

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
