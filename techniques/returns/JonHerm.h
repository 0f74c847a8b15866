// Two conception rules on the natal chart. The Jonas rule lists, for a chosen year, the lunations
// at which the Moon stands at its natal distance from the Sun (the fertile days of the rule) and
// the sex the Moon's sign assigns to each. The Hermes trutine rectifies the birth time from the
// conception: the conception Moon on the natal Ascendant or Descendant, the conception at a
// moment when the natal Moon (or its opposite point) rises or culminates at the conception place.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TKStringGrid;

// ---- The computations, free of the window ------------------------------------------------------

// One lunation of a Jonas series: its UT date and time, the Sun and the Moon with their sign
// letters, the sex; all empty for a lunation that fell before the year, or that the library did
// not confirm (its refinement found no instant).
struct TLunaisonJonas {
    std::string date, soleil, lune, sexe;
    double jd = 0;  // UT, 0 when empty
    double longitudeLune = 0;
};

// The 13 lunations from 1 January of `annee` (0h UT) at which the Moon - Sun angle is `cible`
// (radians). Sun and Moon are computed in column 5.
std::array<TLunaisonJonas, 14> SerieJonas(double cible, int32_t annee);  // [1..13]

// The UT hour (0 to 24) on the UT date holding `Jd` at which the ecliptic
// longitude `Point` (latitude 0) culminates (Mode 1) or rises (any other Mode) at the place
// (radians, east positive), with the obliquity `Obliquite`. North and south alike: the point
// rises when the sidereal time (the library's apparent one) is its oblique ascension under the
// place's latitude less 90°.
// NaN when the point never rises or never sets there.
double HeureLeverOuCulmination(uint8_t Mode, double Jd, double Latitude, double Longitude,
                               double Point);
// 0h UT of the date holding Jd, a day earlier or later when `Heure` (UT hours) on that date lies
// more than 23 hours from the instant Jd itself: across midnight from the natal hour.
double MinuitDuJourNatal(double Jd, double Heure);

// What the trutine reads of the natal chart and of the conception panel.
struct TDonneesTrutine {
    double soleil = 0, lune = 0, ascendant = 0;  // natal longitudes, radians
    double jourJulien = 0;                       // natal moment, UT
    double latitudeNatale = 0, longitudeNatale = 0;  // radians
    double fuseau = 0;                               // hours east
    int32_t gestationMois = 9;
    std::string lieu;                                // conception place name
    double latitudeConception = 0, longitudeConception = 0;  // radians
    std::string titre, date, heure;                  // the chart's title, date and time texts
};

// The 25 text lines of the trutine (0..24): title, birth, natal positions, place and gestation,
// the column heading, and under each rule title its 8 result rows.
std::vector<std::string> CalculerTrutine(const TDonneesTrutine& d);

// ---- The window ------------------------------------------------------------------------------------

class TFormJonHerm : public QWidget {
    Q_OBJECT
public:
    explicit TFormJonHerm(QWidget* parent = nullptr);

    void FormCreate();

    // --- Controls ---------------------------------------------------------------------------
    QFrame* Panel1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton* BitBtnCalcJonas = nullptr;
    QPushButton* ButtonHermes = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* BitBtnFermer = nullptr;
    TKStringGrid* NewGrid = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QFrame* Panel7 = nullptr;
    QLineEdit* EditVille = nullptr;
    QLineEdit* EditLat = nullptr;
    QLineEdit* EditLong = nullptr;
    QPushButton* OuvrirAtlas = nullptr;
    QLineEdit* SpinEditGestation = nullptr;
    QPushButton* BitBtnOKHermes = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // --- Handlers -----------------------------------------------------------------------------
    void BitBtnCalcJonasClick();
    void BitBtn2Click();
    void ButtonHermesClick();
    void OuvrirAtlasClick();
    void BitBtnOKHermesClick();
    void BitBtn1Click();
    void NettoyerGrille();
    void BitBtnImprimerClick();

    // The text of a line of StringGrid1.
    QString Ligne(int r) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void EcrireLigne(int r, const std::string& texte);
    void AjusterLignes();
    // The page prints the Jonas table while it is the one shown.
    bool jonasAffiche_ = false;
};

// 1 after the Jonas rule, 0 after the trutine: what the print shows.

// The conception place chosen in the atlas of the return data dialog, in its conception-place
// mode, into the window's fields; false when the dialog was cancelled (the fields unchanged).
bool ChoisirLieuConception(TFormJonHerm& fenetre);
