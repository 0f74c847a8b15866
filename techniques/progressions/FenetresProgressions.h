// What the progression windows share: their keys (Escape closes, F1 opens the help page) and the
// step buttons of their bars of moves in time.
#pragma once

#include <string>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QWidget;

// True when the key was one of these two and has been handled.
bool ToucheFenetreProgressions(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide);

// A pair of step buttons on a bar of moves in time, in the order "-", the caption, "+", or the
// caption, "+", "-" when `libelleDevant`; a width above 0 narrows both buttons to it.
void AjouterPaireDePas(QHBoxLayout* ligne, QWidget* parent, const char* libelle, QAbstractButton* plus,
                       QAbstractButton* moins, int largeur, bool libelleDevant);
template <class Bouton>
void CreerPaireDePas(QHBoxLayout* ligne, QWidget* parent, const char* libelle, Bouton*& plus, Bouton*& moins,
                     int largeur = 0, bool libelleDevant = false)
{
    plus = new Bouton(parent);
    moins = new Bouton(parent);
    AjouterPaireDePas(ligne, parent, libelle, plus, moins, largeur, libelleDevant);
}
