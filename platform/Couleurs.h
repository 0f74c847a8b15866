// TColor values ($00BBGGRR) on Qt's side.
#pragma once

#include <QColor>

#include "core/Couleurs.h"

// A plain colour gives its red, green and blue; a desktop colour (clBtnFace, clHighlight...)
// the matching colour of the application's palette; clNone a transparent colour; clDefault the
// palette's window colour.
QColor CouleurVersQColor(TColor couleur);

// The red, green and blue of a Qt colour as a plain TColor (alpha ignored).
TColor QColorVersCouleur(const QColor& couleur);

// The plain colour to draw with: a desktop colour becomes the palette's colour of the moment,
// a plain colour stays as it is (clNone and clDefault as CouleurVersQColor gives them, opaque).
TColor CouleurEffective(TColor couleur);
