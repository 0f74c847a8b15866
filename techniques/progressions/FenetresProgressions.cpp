#include "FenetresProgressions.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/Aide.h"

bool ToucheFenetreProgressions(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide)
{
    if (e->key() == Qt::Key_Escape) {
        fenetre.close();
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        OuvrirAide(pageAide);
        return true;
    }
    return false;
}
