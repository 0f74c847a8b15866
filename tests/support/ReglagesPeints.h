// The program's settings as a chart window draws with them, read in its own paint (where the
// registry lends it the program's chart and settings, whatever window is open over it): those a
// load fills, the ink, the printing colours, the positions' flags, the sign ring's turn and the
// symbol font; and its picture, grabbed in the same paint.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <string>

#include "core/Varglob.h"
#include "tests/support/FichiersReglages.h"

struct TReglagesPeints {
    std::string reglages;
    QImage image;
};

inline TReglagesPeints ReglagesPeints(QWidget* theme)
{
    class Lecteur : public QObject {
    public:
        std::string lu;
        QWidget* fenetre = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Paint && lu.empty() && w && (w == fenetre || fenetre->isAncestorOf(w)))
                lu = EtatReglagesEssai() + "|" + std::to_string(CouleurTrait) + "," + std::to_string(CouleurSecondaire) +
                     "|" + std::to_string(ImpressionCouleur) + std::to_string(Topocentrique) + std::to_string(NoeudsVrais) +
                     "|" + std::to_string(RotationSignes) + "|" + NomPoliceSymboles;
            return false;
        }
    } lecteur;
    lecteur.fenetre = theme;
    qApp->installEventFilter(&lecteur);
    TReglagesPeints v;
    v.image = theme->grab().toImage();
    qApp->removeEventFilter(&lecteur);
    v.reglages = lecteur.lu;
    EXPECT_FALSE(v.reglages.empty()) << "the chart window was not painted";
    return v;
}
