// Tertiary progressions: one day after birth for each lunar month of life, counted either by the
// true lunar returns (the houses of the progressed moment at the birthplace) or by mean sidereal
// months (the MC moved by the solar arc). The window draws the natal chart inside and the
// progressed chart outside, their aspects, and the stations of the planets in the first 1201
// progressed days; it runs modally.
#pragma once

#include <QDialog>
#include <QRect>

#include <cstdint>
#include <string>
#include <vector>

#include "core/FicheClient.h"
#include "platform/Canvas.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QWidget;
class TImage;
class TKStringGrid;

constexpr double MoisSideralMoyen = 27.3216605;      // counts the whole lunar months of life
constexpr double MoisSideralArcSolaire = 27.321598648;
constexpr double JourTertiaire = 0.9972696;          // progressed days per lunar month

// The progressed moment (UT) of the target T (UT) for a birth at jourJulien. With true returns
// `retourPrecedent` receives the previous lunar return (UT).
double MomentTertiaire(double T, double jourJulien, double luneNatale, bool retoursVrais,
                       double* retourPrecedent = nullptr);

// One row of the station list: the body (3 Mercury .. 10 Pluto), its instant (UT), 'R' or 'D',
// its longitude, the natal point (1..12: Sun .. Pluto, Ascendant, MC), the aspect (0..4: 0°, 45°,
// 90°, 135°, 180°) and the progressed day counted from birth.
struct TStationTertiaire {
    int Astre;
    double Instant;
    char Sens;
    double Longitude;
    int Point;
    int Aspect;
    int Jour;
};
// natal[1..12]: the natal longitudes (radians) of the points the stations are compared with.
std::vector<TStationTertiaire> StationsTertiaires(double jourJulien, const double natal[13]);

class TFormPrTert : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrTert(QWidget* parent = nullptr);

    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr, *Stations1 = nullptr, *MCarcSol1 = nullptr,
            *RLVraie1 = nullptr, *Pseul1 = nullptr, *Info1 = nullptr;
    TImage* Image1 = nullptr;
    QWidget *Panel1 = nullptr, *Panel2 = nullptr;
    QLabel* LabelInfo = nullptr;
    QLineEdit *MaskEditDate = nullptr, *MaskEditHeure = nullptr, *EditZone = nullptr, *Edit1 = nullptr,
              *Edit2 = nullptr;
    QSpinBox* SpinEditOrbe = nullptr;
    QCheckBox* CheckBoxAspects = nullptr;
    QPushButton *BtnNow = nullptr, *BtnProgress = nullptr, *BtnProgrToNatal = nullptr,
                *BtnProgtToProgr = nullptr, *BtnPrint = nullptr;
    QPushButton* BoutonsPas[9] = {};  // by tag 1..8
    TKStringGrid* NewGrid = nullptr;

    // Computed state.
    double T = 0, Jp = 0;
    bool Methode_Reed = true;
    bool AspectsActifs[10] = {};
    float PosNatales[14] = {}, PosProgressees[14] = {};
    bool Retrograde[12] = {};
    TColor CouleursPoints[14] = {};

    void BtnProgressClick();
    void BtnNowClick();
    void BtnPasClick(int tag);
    void Pseul1Click();
    void BtnPrintClick();
    void BtnProgrToNatalClick();
    void BtnProgtToProgrClick();

    // Recomputes and redraws from the fields; false (with the conversion box) when a field is bad.
    bool Recalculer();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PositionsProgressees();
    void ThemeNatal();
    void PlanetesNatales();
    void PlanetesProgressees();
    void Aspects(bool progresseesEntreElles);
    void NettoyerGrille();
    void Geometrie();
    void CalculerStations();
    void CouleursInitiales();
    void ListeNatale();
    void EtalerPosV(int colonne, float separation);
    int RayonDegres(int rayonGlyphe, double facteur) const;
    int RayonMaisons(int r2) const;
    int RayonProgresses(int r2) const;
    // The degree labels' half size and their margin (margeDegres), the canvas left on the glyph
    // font; and how far from the centre a wheel of glyph radius r2 reaches, its labels included.
    int EtiquetteDegresPrTert(TCanvas& c);
    int PorteeRouePrTert(int r2, int etiquette) const;
    // The aspect grid as Aspects draws it: its cell, its top left corner, and the position list's
    // line height.
    struct TGrilleAspects {
        int b, x0, y0, g;
    };
    TGrilleAspects GrilleAspects(TCanvas& c) const;
    int margeDegres = 0;
    // From a glyph's point to its degree label's centre, clear of the glyph and its retrograde mark.
    int ecartDegres = 0;

    TFicheClient ficheSauvee;
    double natal[13] = {};
    double cosE = 1, sinE = 0, phi = 1e-10;
    float theta0 = 0;
    bool methodeDernierCalcul = true;
    // Drawing state.
    TCanvas* cv = nullptr;
    bool impression = false;
    int H = 0, W = 0, CX = 0, CY = 0, R = 0, R2 = 0, Ra = 0, Rb = 0, rayonCopie = 0;
    int hautPage = 0, basCadre = 0, droiteCadre = 0, bordGrille = 0;
    float angles[12] = {};
    uint8_t points[12] = {};
    // The texts already on the wheel, house numbers and natal ring: the pointers drawn after them
    // pass behind them.
    std::vector<QRect> textesAnneau;
};
