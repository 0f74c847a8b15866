/*
 * Gives the progression windows one key handler, which passes each key to the shared help-or-close
 * routine, and one layout routine that captions, marks and places a pair of step buttons its
 * caller has already created.
 */
#include "FenetresProgressions.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "app/Fenetres.h"
#include "techniques/commun/Controles.h"

bool ToucheFenetreProgressions(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide)
{
    return ToucheAideOuFermeture(fenetre, e, pageAide);
}

void AjouterPaireDePas(QHBoxLayout* ligne, QWidget* parent, const char* libelle, QAbstractButton* plus,
                       QAbstractButton* moins, int largeur, bool libelleDevant)
{
    plus->setText("+");
    moins->setText("-");
    MarquerPasDeTemps(plus);
    MarquerPasDeTemps(moins);
    // Zero or a negative width leaves both buttons at the size the layout gives them.
    if (largeur > 0) {
        plus->setFixedWidth(largeur);
        moins->setFixedWidth(largeur);
    }
    auto* etiquette = new QLabel(QString::fromUtf8(libelle), parent);
    if (libelleDevant) {
        ligne->addWidget(etiquette);
        ligne->addWidget(plus);
        ligne->addWidget(moins);
    } else {
        ligne->addWidget(moins);
        ligne->addWidget(etiquette);
        ligne->addWidget(plus);
    }
}
