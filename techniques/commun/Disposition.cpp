#include "techniques/commun/Disposition.h"

#include <QWidget>

#include "platform/Bureau.h"
#include "platform/Image.h"

QRect ZoneSousLaMarge(const QWidget* fenetre) { return ClientBureau(fenetre); }

void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau)
{
    const QRect zone = ZoneSousLaMarge(&fenetre);
    const int largeur = zone.width(), hauteur = zone.height();
    fenetre.setGeometry(zone);
    const int hp = panneau.sizeHint().height();
    panneau.setGeometry(0, hauteur - hp, largeur, hp);
    image.setGeometry(0, 0, largeur, hauteur - hp);
    image.SetSize(largeur, hauteur - hp);
}
