// What only the direction windows share: their check lists of glyphs and the solar step of the
// birth day. Their radio groups are in techniques/commun/Controles.h.
#pragma once

#include <QStringList>

class QGridLayout;
class QListWidget;
class QWidget;

// A list of unticked items in the symbol font `police`, one glyph letter each.
QListWidget* ListeGlyphesCochables(QWidget* parent, const QString& police, const QStringList& items);
// The n letters from `premiere` (points from "A", aspects from "m"), none ticked, in the symbol
// font at 16 pixels, as the logarithmic and solar-arc lists show them.
QListWidget* ListeLettresCochables(QWidget* parent, const QString& police, char premiere, int n);
// The three lists of the logarithmic and solar-arc windows under their titles "Dirigées",
// "Natales" and "Aspects" on a new grid: nbPoints points from "A" twice, then the nine aspects.
struct TListesDirections {
    QGridLayout* grille = nullptr;
    QListWidget *dirigees = nullptr, *natales = nullptr, *aspects = nullptr;
};
TListesDirections CreerListesDirections(QWidget* parent, const QString& police, int nbPoints);
// The ticks of the lists into dirigees and natales from 1 and aspects from 0; false, with the
// message that names it, when a list has none.
bool LireListesDirections(const TListesDirections& l, bool dirigees[], bool natales[], bool aspects[]);
// Sizes a check list to show every item, without scroll bars.
void MontrerTousLesItems(QListWidget* l);
// The Sun's daily motion at the Julian day (radians a day), computed in a scratch column so that
// the chart's positions stay as they are.
double MouvementSolaireDuJour(double jourJulien);
