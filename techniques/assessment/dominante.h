// The dominant planets: the ten planets of the natal chart ordered by a score that adds weighted
// criteria (closeness to the angles, rulership of the angles' signs, dispositorship of the Sun
// and the Moon, own sign, aspects, aspects of the weak planets to the leaders), shown as a table
// of ten rows, the dominant planet first, and printed on one page. The score is computed by pure
// functions on the chart's numbers; the window only fills its table from them.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenuBar;
class QVBoxLayout;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TCanvas;

// Modern ruler of a sign (0 Aries to 11 Pisces), as a planet number (1 Sun to 10 Pluto).
int MaitreSigneDominante(int signe);
// Sign of a longitude in radians, 0 Aries to 11 Pisces.
int SigneDominante(double longitude);

// Each cusp k moved back by a fifth of the house before it (cusp 0 meaning cusp 12); radians,
// indexes 1 to 12. Both score windows count planets in these shifted houses.
std::array<double, 13> CuspidesDecalees(const std::array<double, 13>& cuspides);

// The house (1 to 12) of a planet, every longitude measured from the unshifted Ascendant: the
// first k of 2 to 12 whose shifted cusp lies beyond the planet gives house k - 1, else 12.
int MaisonDominante(double planete, double ascendant, const std::array<double, 13>& decalees);

// What the score reads of the chart: radians, indexes 1 to 10 for the planets, 1 to 12 for the
// cusps, 1 to 9 for the aspect angles and the natal orbs.
struct TDonneesDominante {
    std::array<double, 11> Longitudes{};
    std::array<double, 11> Declinaisons{};
    std::array<double, 13> Cuspides{};
    double Ascendant = 0;
    std::array<double, 10> AnglesAspects{};
    std::array<double, 10> Orbes{};
    bool Feminin = false;
};

// The table after "Calculer": rows 1 to 10, each the planet it shows (`Ordre`), the texts of its
// columns 1 to 8 and its score; `Maisons`, `Scores` and `NbAspects` by planet number.
struct TResultatDominante {
    std::array<int, 11> Ordre{};
    std::array<std::array<std::string, 9>, 11> Cellules;  // no braces: the clang check crashes on them, and strings start empty
    std::array<int, 11> Maisons{};
    std::array<uint16_t, 11> Scores{};
    std::array<int, 11> NbAspects{};
};

// Folded distance of a planet to an angle at most the zone's width, on either side.
bool DansZoneAngle(double planete, double angle, double largeur);
// Number of the first nine aspect angles whose orb holds the folded separation of a and b.
int AspectsEntre(double a, double b, const TDonneesDominante& d);
// Declinations (radians) whose absolute values differ by at most 1.5°.
bool ParalleleDominante(double declinaisonA, double declinaisonB);

// Orders rows 1 to 10 by score, largest first: a diminishing-gap exchange sort (gaps 5, 2, 1),
// passes up to the last exchange, equal scores never exchanged, so ties keep the order this
// sort leaves them in.
void TrierCellules(TResultatDominante& r);

// The whole table from the chart's numbers.
TResultatDominante CalculerDominantes(const TDonneesDominante& d);

// The chart's numbers from the current chart (the angle zones read at this moment).
TDonneesDominante DonneesDominanteTheme(bool feminin);

// The first `nombre` lines of a headings file of the program folder. False after a French error
// box naming the file (and the cause) when it is missing or shorter.
bool LireTitresScores(const std::string& nomFichier, size_t nombre, std::vector<std::string>& titres);
// The 19 lines of "titredom.txt", each cut to 10 characters.
bool LireTitresDominante(std::vector<std::string>& titres);

// What both score windows share: a menu "Fermer" and "Imprimer" (running `imprimer`), then a
// panel with the sex choice ("Masculin" by default, "Féminin"), the window's own choices
// (`choix`, may be null) and "Calculer" (running `calculer`), any failure shown in a box.
struct TCadreScores {
    QVBoxLayout* Racine = nullptr;
    QMenuBar* Menu = nullptr;
    QRadioButton* Masculin = nullptr;
    QRadioButton* Feminin = nullptr;
    QPushButton* Calculer = nullptr;
};
TCadreScores CadreFenetreScores(QWidget& fenetre, QWidget* choix, std::function<void()> imprimer,
                                std::function<void()> calculer);
// One portrait page, drawn by `dessiner`, after the print dialog.
void ImprimerPageScores(QWidget& fenetre, const std::function<void(TCanvas&)>& dessiner);

class TFormDominante : public QWidget {
public:
    explicit TFormDominante(QWidget* parent = nullptr);
    ~TFormDominante() override;

    QMenuBar* Menu = nullptr;
    QRadioButton* RadioMasculin = nullptr;
    QRadioButton* RadioFeminin = nullptr;
    QPushButton* BitBtnCalculer = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    TResultatDominante Resultat;

    void BitBtnCalculerClick();
    void Imprimer1Click();
    // The page on any surface (the printer's, or a test's).
    void DessinerPage(TCanvas& c);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The chart's numbers, angle zones included, as they were when the window opened.
    TDonneesDominante Donnees;
};

