// The dates at which chosen directed points reach chosen aspects of chosen natal points over an
// age period: symbolic directions, Gouchon and Reverchon primary directions, directions in right
// ascension, the Duzeve directions of the angles, and the prenatal syzygy with its Metonic
// returns. Each kind is a routine from the chart taken at opening and the choices to rows; the
// window only writes, sorts and prints them.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TKStringGrid;

// The natal chart the tables start from, read once. Angles in radians; indexes are point numbers
// (1 Sun .. 10 Pluto, 11 Ascendant, 12 MC, 13 node, 14 osculating apogee, 15 Part of Fortune).
struct TThemeDirections {
    double Lon[16] = {};    // column 1 of the positions
    double Ref[16] = {};    // the reference copy (column 6), the same natal values
    double Alpha[16] = {};  // right ascensions; 11 is the Ascendant's, 12 the RAMC
    double Delta[16] = {};  // declinations
    double Cusp4 = 0, Cusp7 = 0, Cusp10 = 0;
    double Ramc = 0, Phi = 0, SinE = 0, CosE = 1;
    double JourJulien = 0;
    // The true node's and the osculating apogee's declinations from the ephemeris (the apogee
    // with its latitude): the mundane kind places those two points by them.
    double DeltaLunaires[2] = {};
    uint8_t Systeme = 1;  // the house system, whose frame the mundane kind works in
};

// Fills the snapshot from the chart state (positions, houses, sidereal time, the record's
// latitude); recomputes the lunar points for the right ascensions of the node and the apogee.
TThemeDirections LireThemeDirections();

struct TChoixDirections {
    bool Dirigees[16] = {};
    bool Natales[16] = {};
    bool Aspects[9] = {};  // 0°, 30°, 45°, 60°, 90°, 120°, 135°, 150°, 180°
    int AgeDebut = 0;
    int AgeFin = 91;       // the "Fin" box plus one
    float PasSolaire = 0.017202837f;  // radians of arc per year of life
    bool Placidus = false;            // poles of the Gouchon kind
};

// One row of a direction table: directed point, aspect index (0..8), natal point, the two
// longitudes shown, the Julian day, the age in whole years and months, the arc text.
struct TLigneDirection {
    int Dirigee = 0, Aspect = 0, Natale = 0;
    double P1 = 0, P2 = 0;
    double Jour = 0;
    int Annees = 0, Mois = 0;
    std::string Arc;
};

std::vector<TLigneDirection> DirectionsSymboliques(const TThemeDirections& t, const TChoixDirections& c);
// Direct then converse rows, unsorted.
std::vector<TLigneDirection> DirectionsGouchon(const TThemeDirections& t, const TChoixDirections& c);
std::vector<TLigneDirection> DirectionsReverchon(const TThemeDirections& t, const TChoixDirections& c);
std::vector<TLigneDirection> DirectionsAscensionDroite(const TThemeDirections& t, const TChoixDirections& c);
// In the house frame of `t.Systeme`, one degree of mundane arc a year (the key is not used):
// direct then converse rows, unsorted.
std::vector<TLigneDirection> DirectionsMondiales(const TThemeDirections& t, const TChoixDirections& c);
// The key of the Duzeve directions: the right-ascension width of the natal Sun's whole degree.
double CleDuzeve(double longitudeSoleil, double sinE, double cosE);
// Ascendant and MC to every natal point 1..10 and 13, all aspects, whatever is ticked.
std::vector<TLigneDirection> DirectionsKundig(const TThemeDirections& t, const TChoixDirections& c);

// The syzygy before birth and its five returns 235 lunations apart.
struct TLigneMeton {
    int Phase = 0;           // 0 New Moon, 8 Full Moon (aspect index)
    double Lune = 0;         // the Moon's longitude at the syzygy
    double JourTU = 0;       // universal time
};
std::vector<TLigneMeton> CycleMeton(const TThemeDirections& t);

class TFormNewDirect : public QWidget {
    Q_OBJECT
public:
    explicit TFormNewDirect(QWidget* parent = nullptr);

    QListWidget *CheckListProgr = nullptr, *CheckListNatal = nullptr, *CheckListAspect = nullptr;
    QPushButton *BitBtnSelectDirected = nullptr, *BitBtnSelectRadix = nullptr, *BitBtnSelectAspects = nullptr;
    QSpinBox *SpinEditDebut = nullptr, *SpinEditFin = nullptr;
    QGroupBox *RadioGroupDirection = nullptr, *RadioGroupPasSolaire = nullptr, *RadioGroupPoles = nullptr;
    QButtonGroup *GroupeDirection = nullptr, *GroupePasSolaire = nullptr, *GroupePoles = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton *ButtonCalculer = nullptr, *ButtonImprimer = nullptr;
    TKStringGrid* NewGrid = nullptr;

    TThemeDirections Theme;
    TChoixDirections Choix;
    int NbDirections = 0;
    std::string TextePoles;
    bool TableMeton = false;  // the Meton table is not printed

    void ButtonCalculerClick();
    void ButtonImprimerClick();
    void RadioGroupDirectionClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string TitreThemeND, LigneDateHeureND, LieuND;
    bool tout[3] = {true, true, true};
    void BasculerTout(int liste);
    void PreparerColonnes();
    void EcrireLignes(const std::vector<TLigneDirection>& lignes);
    void TrierGrille();
    void EcrireMeton();
};
