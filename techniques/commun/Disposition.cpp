#include "techniques/commun/Disposition.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "platform/Bureau.h"
#include "platform/Image.h"

QRect ZoneSousLaMarge(const QWidget* fenetre) { return ClientBureau(fenetre); }

namespace {

// Keeps a bottom panel along its window's bottom edge at each of the window's sizes, as a panel
// aligned to the bottom is, and the picture above it where its owner redraws it.
class TPanneauEnBas : public QObject {
public:
    TPanneauEnBas(QWidget& fenetre, TImage& image, QWidget& panneau)
        : QObject(&fenetre), fenetre_(&fenetre), image_(&image), panneau_(&panneau)
    {
        fenetre.installEventFilter(this);
    }

    void Placer()
    {
        if (!fenetre_ || !panneau_) return;
        const int largeur = fenetre_->width(), hauteur = fenetre_->height();
        const int hp = panneau_->height();
        panneau_->setGeometry(0, hauteur - hp, largeur, hp);
        if (image_ && image_->OnResize) image_->setGeometry(0, 0, largeur, std::max(1, hauteur - hp));
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet == fenetre_ && e->type() == QEvent::Resize) Placer();
        return false;
    }

private:
    QPointer<QWidget> fenetre_;
    QPointer<TImage> image_;
    QPointer<QWidget> panneau_;
};

}  // namespace

void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau)
{
    const QRect zone = ZoneSousLaMarge(&fenetre);
    const int largeur = zone.width(), hauteur = zone.height();
    fenetre.setGeometry(zone);
    const int hp = panneau.sizeHint().height();
    panneau.setGeometry(0, hauteur - hp, largeur, hp);
    image.setGeometry(0, 0, largeur, hauteur - hp);
    image.SetSize(largeur, hauteur - hp);
    // The row of the panel never narrower than its controls need, nor the window lower than the
    // panel with a strip of its picture.
    fenetre.setMinimumSize(std::min(largeur, panneau.minimumSizeHint().width()), std::min(hauteur, 2 * hp));
    new TPanneauEnBas(fenetre, image, panneau);
}
