// What the direction windows share: their check lists of glyphs, their radio groups and the
// solar step of the birth day.
#pragma once

#include <QStringList>

#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QWidget;

// A list of unticked items in the symbol font `police`, one glyph letter each.
QListWidget* ListeGlyphesCochables(QWidget* parent, const QString& police, const QStringList& items);
// The n letters from `premiere` (points from "A", aspects from "m"), none ticked, in the symbol
// font at 16 pixels, as the logarithmic and solar-arc lists show them.
QListWidget* ListeLettresCochables(QWidget* parent, const QString& police, char premiere, int n);
// Sizes a check list to show every item, without scroll bars.
void MontrerTousLesItems(QListWidget* l);
// A titled group of radio buttons numbered from 0 in `g`, the first checked.
QGroupBox* GroupeRadio(QWidget* parent, const char* titre, std::initializer_list<const char*> items, QButtonGroup*& g);
// The Sun's daily motion at the Julian day (radians a day), computed in a scratch column so that
// the chart's positions stay as they are.
double MouvementSolaireDuJour(double jourJulien);
