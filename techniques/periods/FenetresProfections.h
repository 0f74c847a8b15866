// What the three profection windows share: their masked fields, their bars of step buttons,
// their tables with symbol-font columns, and the texts of glyph letters.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TImage;
class TKStringGrid;
class TBiRoue;
class TCanvas;
struct TGrillePage;

// The picture of a dated profection window and the first controls of its panel: "Date :", the
// date field, the hour field with its mask, "Calculer" and "Now".
struct TBarreProfection {
    TImage* image;
    QFrame* panneau;
    QHBoxLayout* ligne;
    QLineEdit* date;
    QLineEdit* heure;
    QPushButton* calcul;
    QPushButton* now;
};
TBarreProfection BarreProfection(QWidget* fenetre, const QString& masqueHeure, int largeurHeure);
// The orb (1 to 3 degrees, changed by its arrows only) after its label.
QSpinBox* SpinOrbe(QHBoxLayout* ligne, QWidget* parent, const QString& libelle);

// A field with the input mask given, `largeur` pixels wide.
QLineEdit* ChampMasque(QWidget* parent, const QString& masque, int largeur);
// The text of a masked field as typed, blanks in place of the empty places.
std::string TexteChamp(const QLineEdit* champ);

// Pairs of step buttons on a bar, one pair a caption: the pair k (from 0) holds the buttons of
// tags 2k + 1 ("+") and 2k + 2 ("-"), stored at those places of `boutons`; a click calls `pas`
// with the tag.
template <size_t N>
void AjouterBoutonsPas(QHBoxLayout* ligne, QWidget* parent, std::initializer_list<const char*> libelles,
                       std::array<QPushButton*, N>& boutons, const std::function<void(int)>& pas);
void AjouterBoutonsPas(QHBoxLayout* ligne, QWidget* parent, std::initializer_list<const char*> libelles,
                       QPushButton** boutons, const std::function<void(int)>& pas);
template <size_t N>
void AjouterBoutonsPas(QHBoxLayout* ligne, QWidget* parent, std::initializer_list<const char*> libelles,
                       std::array<QPushButton*, N>& boutons, const std::function<void(int)>& pas)
{
    AjouterBoutonsPas(ligne, parent, libelles, boutons.data(), pas);
}

// A table of `lignes` rows with these captions, each column `largeurs` widths of "A" wide and
// centred, in the symbol font where `symboles` says so.
TKStringGrid* GrilleProfection(QWidget* parent, const std::vector<QString>& titres, const std::vector<int>& largeurs,
                               const std::vector<bool>& symboles, int lignes);

// The orb of the spin (radians), which becomes the bi-wheel's one orb.
float OrbeChoisi(TBiRoue& roue, const QSpinBox* spin);
// The page of a profected bi-wheel: its grid labelled "Prof. (Extér.)" and "NATAL (Int.)" with the
// orb in whole degrees, its first header line, and what the window adds beside the grid.
void ImprimerPageProfection(const TBiRoue& roue, int orbeDegres, const QString& premiereLigne,
                            const std::function<void(TCanvas&, const TGrillePage&)>& complement = {});
