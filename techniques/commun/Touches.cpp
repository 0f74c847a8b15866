/*
 * Answers the keys of a wheel window: the shared help and closing keys first, then Ctrl+C; false
 * leaves the key to the caller.
 */
#include "techniques/commun/Touches.h"

#include <QKeyEvent>
#include <QWidget>

#include "app/Fenetres.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"

bool ToucheFenetreRoue(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide, TCanvas& canvas,
                           int x, int y, int rayon)
{
    if (ToucheAideOuFermeture(fenetre, e, pageAide)) return true;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierCercle(canvas, x, y, rayon);
        return true;
    }
    return false;
}
