#include "FenetresTransits.h"

#include <QKeyEvent>
#include <QWidget>

#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"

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
