// What the transit windows share beyond their computations: a button's action guarded as the
// program reports a failed action, the font settings of their drawings, and their keys (Escape
// closes, F1 opens the window's help page, Ctrl+C copies the wheel).
#pragma once

#include <QString>

#include <exception>
#include <string>

#include "core/Messages.h"
#include "platform/Canvas.h"

class QKeyEvent;
class QWidget;
class TImage;

template <typename F>
void ProtegerAction(F&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
    }
}

inline QString VersQ(const std::string& s) { return QString::fromStdString(s); }

// Font name, size, colour and style, upright.
void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur = 0, TFontStyles style = 0);

// True when the key was one of the window's: Escape, F1 (the page) or Ctrl+C (the square of
// half-side `rayon` around the wheel's centre on `canvas`).
bool ToucheFenetreTransits(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide, TCanvas& canvas,
                           int x, int y, int rayon);

// The window over the screen (below a 30-pixel margin at the top), the panel along its bottom
// and the image, with its picture, filling the rest.
void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau);
