/*
 * Places a window, its picture and its panel, and keeps the placement true as the window changes
 * size. An event filter attached to the window runs a stored function at each resize, and both
 * placement functions register theirs through it. Those functions hold their widgets by QPointer,
 * since a child may be destroyed before the window that still sends resizes.
 */
#include "techniques/commun/Disposition.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/Bureau.h"
#include "platform/Image.h"

QRect ZoneSousLaMarge(const QWidget* fenetre) { return ClientBureau(fenetre); }

namespace {

// Calls its placement each time its window receives a new size.
class TPlacementALaTaille : public QObject {
public:
    TPlacementALaTaille(QWidget& fenetre, std::function<void()> placer)
        : QObject(&fenetre), fenetre_(&fenetre), placer_(std::move(placer))
    {
        // The filter is a child of the window it watches, so it is freed with it and needs no
        // other owner.
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet == fenetre_ && e->type() == QEvent::Resize) placer_();
        // False lets the event go on to the window's own handling.
        return false;
    }

private:
    QObject* fenetre_;
    std::function<void()> placer_;
};

}  // namespace

void PlacerALaTaille(QWidget& fenetre, std::function<void()> placer) { new TPlacementALaTaille(fenetre, std::move(placer)); }

void ImageALaTailleDuParent(TImage& image, std::function<void()> dessiner)
{
    image.OnResize = std::move(dessiner);
    PlacerALaTaille(*image.parentWidget(), [i = QPointer<TImage>(&image)] {
        if (i) i->setGeometry(i->parentWidget()->rect());
    });
}

void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau)
{
    const QRect zone = ZoneSousLaMarge(&fenetre);
    const int largeur = zone.width(), hauteur = zone.height();
    fenetre.setGeometry(zone);
    const int hp = panneau.sizeHint().height();
    // Child coordinates start at the window's corner, not the screen's. For a zone 1000 by 700 and
    // hp = 60, the panel starts at y = 640 and the image takes the 640 pixels above.
    panneau.setGeometry(0, hauteur - hp, largeur, hp);
    image.setGeometry(0, 0, largeur, hauteur - hp);
    image.SetSize(largeur, hauteur - hp);
    // The row of the panel never narrower than its controls need, nor the window lower than the
    // panel with a strip of its picture.
    fenetre.setMinimumSize(std::min(largeur, panneau.minimumSizeHint().width()), std::min(hauteur, 2 * hp));
    PlacerALaTaille(fenetre, [f = QPointer<QWidget>(&fenetre), i = QPointer<TImage>(&image), p = QPointer<QWidget>(&panneau)] {
        if (!f || !i || !p) return;
        const int hauteurPanneau = p->height();
        p->setGeometry(0, f->height() - hauteurPanneau, f->width(), hauteurPanneau);
        // At least one pixel high, even when the window is no taller than its panel.
        if (i->OnResize) i->setGeometry(0, 0, f->width(), std::max(1, f->height() - hauteurPanneau));
    });
}
