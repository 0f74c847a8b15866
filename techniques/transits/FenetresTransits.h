// What the transit windows share beyond their computations: a button's action guarded as the
// program reports a failed action, the font settings of their drawings, and their keys (Escape
// closes, F1 opens the window's help page, Ctrl+C copies the wheel).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <exception>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ActionProtegee.h"
#include "core/Messages.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

class QWidget;
class TImage;

// A text button with its tooltip, reached by Tab rather than by a click, `largeur` pixels wide
// when given.
QPushButton* Bouton(const QString& texte, const QString& bulle, QWidget* parent, int largeur = 0);

// The machine's clock, in universal time, into a window's date and hour fields.
void HorlogeDansChamps(QLineEdit& date, QLineEdit& heure);

// Font name, size, colour and style, upright.
void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur = 0, TFontStyles style = 0);

// True when the key was one of the window's: Escape, F1 (the page) or Ctrl+C (the square of
// half-side `rayon` around the wheel's centre on `canvas`).
bool ToucheFenetreTransits(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide, TCanvas& canvas,
                           int x, int y, int rayon);

// A list of glyph letters with check boxes, the first `coches` ticked, every item in view.
QListWidget* ListeGlyphes(QWidget* parent, const QString& police, const QStringList& lettres, int coches);
// The rows ticked, as their indexes.
std::vector<int32_t> ItemsCoches(const QListWidget* liste);

// The frames of the year tables: the transits (n rows of r pixels under a header H high) and,
// under them, the positions (10 rows under their header); a label column, a separator each
// month, dotted lines between rows and at the columns given. Widths in cells of cl pixels.
struct TCadresAnnee {
    int X0 = 0, Y0 = 0, n = 0, r = 0, H = 0, cl = 0;
    int colonnes = 0;                          // total width, cells
    int libelle = 0;                           // the label column, cells
    int parMois = 0;                           // cells a month
    int pointilleDebut = 0, pointillePas = 1;  // the dotted columns of the transits' body
    int pointilleFin = 0;
    int epaisseur = 1;                         // the solid pen
};
void DessinerCadresAnnee(TCanvas& c, const TCadresAnnee& g);

// Where the transit windows stand: the client rectangle of a window whose frame and title bar lie
// on the work area's edges, so that a picture sized to it needs no scroll bar and loses no edge.
QRect ZoneSousLaMarge(const QWidget* fenetre);

// The window over that zone, the panel along its bottom and the image, with its picture,
// filling the rest.
void DisposerImageEtPanneau(QWidget& fenetre, TImage& image, QWidget& panneau);

// The window at the zone's left, as high as the zone: the panel down its left side at its
// preferred width, the grid beside it `largeurGrille` + 20 pixels wide, and `marge` pixels more,
// no wider than the zone.
void DisposerPanneauEtGrille(QWidget& fenetre, QWidget& panneau, QWidget& grille, int largeurGrille, int marge);
