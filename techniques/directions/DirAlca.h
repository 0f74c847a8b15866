// Primary directions measured along the equator in the manner of Alcabitius: in right ascension,
// in oblique ascension under the birth latitude, a mixed arc between the two, the three at once,
// and the ingresses of the directed points into the Egyptian terms. The points include the
// Moon at the two prenatal syzygies. Rows accumulate from one computation to the next.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TKStringGrid;

// Points 0..12: Sun to Saturn, Ascendant, MC, North Node, Part of Fortune, the Moon at the
// prenatal New Moon and at the prenatal Full Moon. Radians.
struct TPointAlca {
    double Lon = 0, Alpha = 0, Delta = 0;
};
struct TThemeAlca {
    TPointAlca P[13];
    double Phi = 1e-10, SinE = 0, CosE = 1, Ramc = 0, JourJulien = 0;
};
// Reads the chart state (reference column of the positions) and finds the prenatal syzygies;
// the chart's positions, obliquity and calculation column are left as they were.
TThemeAlca LireThemeAlca();

struct TChoixAlca {
    bool Dirigees[13] = {};
    bool Natales[13] = {};
    bool Aspects[5] = {};  // 0°, 60°, 90°, 120°, 180°
    int AgeDebut = 0;
    int AgeFin = 91;       // the "Fin" box plus one
    double Pas = 0.017453467052868495;  // radians of arc per year
};

struct TLigneAlca {
    int Dirigee = 0, Aspect = 0, Natale = 0;  // point indexes, aspect index 0..4
    int Maitre = 0;          // ingresses: ruler of the term entered (point number), else 0
    double Position = 0;     // the aspect point or the term boundary
    double Jour = 0, Age = 0, Arc = 0;
    std::string Type;        // "ADr ", "AObl ", "Mix " and the blank or "c"
};

std::vector<TLigneAlca> DirectionsEnAscDroite(const TThemeAlca& t, const TChoixAlca& c);
std::vector<TLigneAlca> DirectionsEnAscOblique(const TThemeAlca& t, const TChoixAlca& c);
std::vector<TLigneAlca> DirectionsMixte(const TThemeAlca& t, const TChoixAlca& c);
std::vector<TLigneAlca> IngresEnTermes(const TThemeAlca& t, const TChoixAlca& c, bool converse);

class TFormDirAlca : public QWidget {
    Q_OBJECT
public:
    explicit TFormDirAlca(QWidget* parent = nullptr);

    QListWidget *CheckListProgr = nullptr, *CheckListNatal = nullptr, *CheckListAspect = nullptr;
    QSpinBox *SpinEditDebut = nullptr, *SpinEditFin = nullptr;
    QGroupBox *RadioGroupDirection = nullptr, *RadioGroupPasSolaire = nullptr;
    QButtonGroup *GroupeDirection = nullptr, *GroupePasSolaire = nullptr;
    QLineEdit *EditNL = nullptr, *EditPL = nullptr;
    QPushButton *ButtonCalculer = nullptr, *ButtonImprimer = nullptr, *BtnClr1 = nullptr;
    TKStringGrid* NewGrid = nullptr;

    TThemeAlca Theme;
    int NbLignes = 0;

    void ButtonCalculerClick();
    void BtnClr1Click();
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Ecrire(const std::vector<TLigneAlca>& lignes);
};
