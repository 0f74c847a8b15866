#include "FenetresTransits.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Image.h"

void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur, TFontStyles style)
{
    c.Font.Name = nom;
    c.Font.Size = taille;
    c.Font.Color = couleur;
    c.Font.Style = style;
    c.Font.Orientation = 0;
}

bool ToucheFenetreTransits(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide, TCanvas& canvas,
                           int x, int y, int rayon)
{
    if (e->key() == Qt::Key_Escape) {
        fenetre.close();
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        OuvrirAide(pageAide);
        return true;
    }
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierCercle(canvas, x, y, rayon);
        return true;
    }
    return false;
}

void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau)
{
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    const int largeur = ecran.width(), hauteur = ecran.height() - 30;
    fenetre.setGeometry(ecran.left(), ecran.top() + 30, largeur, hauteur);
    const int hp = panneau.sizeHint().height();
    panneau.setGeometry(0, hauteur - hp, largeur, hp);
    image.setGeometry(0, 0, largeur, hauteur - hp);
    image.SetSize(largeur, hauteur - hp);
}
