// The controls that technique windows of every family build alike, so that a button, a list of
// glyphs or a group of choices looks and answers the same whichever window shows it.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// A text button with its tooltip, reached by Tab rather than by a click, `largeur` pixels wide
// when given.
QPushButton* Bouton(const QString& texte, const QString& bulle, QWidget* parent, int largeur = 0);

// A button that moves a window's moment by a step (a "+"/"-" pair, a return's arrow): marked so
// that the rules every step obeys (a failed step changes nothing; the natal ring follows the
// settings) can be held over every such button the program builds.
void MarquerPasDeTemps(QAbstractButton* bouton);
bool EstPasDeTemps(const QAbstractButton* bouton);

// The machine's clock, in universal time, into a window's date and hour fields.
void HorlogeDansChamps(QLineEdit& date, QLineEdit& heure);

// A list of glyph letters with check boxes, the first `coches` ticked, every item in view.
QListWidget* ListeGlyphes(QWidget* parent, const QString& police, const QStringList& lettres, int coches);
// The rows ticked, as their indexes; whether row i is ticked.
std::vector<int32_t> ItemsCoches(const QListWidget* liste);
bool ItemCoche(const QListWidget* liste, int i);

// A titled group of radio buttons numbered from 0 in `g`, the first checked.
QGroupBox* GroupeRadio(QWidget* parent, const char* titre, std::initializer_list<const char*> items, QButtonGroup*& g);
