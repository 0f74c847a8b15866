// The ninety-year spirals: the natal chart as a small wheel and, around it, one trace through the
// native's life: the yearly places of Jupiter, of Saturn (with Uranus on a circle), of the North
// Node or of the Black Moon; the progressed Moon with its lunar phases, a click on a phase showing
// its place, date, age and aspects; or the evolutive MC ("Fatum") or Ascendant to the age of 100.
// One printed page in either orientation.
#pragma once

#include <QWidget>

#include <QLineF>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/OutilsThemeRecherches.h"
#include "platform/Canvas.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TImage;
class TKStringGrid;

// The places one computation of the window found, drawn from at each size of its picture (a
// page computes its own).
struct TParcours90 {
    std::vector<double> Principal;  // the traced body's longitudes (radians), a year or a progressed day apart
    std::vector<double> Cercle;     // Uranus's beside Saturn's, drawn as a circle; empty otherwise
    TLunesProgressees Lunes;        // the progressed Moon's phases
};

class TFormMouv90ans : public QWidget {
    Q_OBJECT
public:
    explicit TFormMouv90ans(QWidget* parent = nullptr);

    void FormCreate();

    TImage* Image1 = nullptr;
    QFrame* PanelSelection = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* RadioGroupChoix = nullptr;
    QRadioButton* Choix[6] = {};
    QPushButton* BTnCalculer = nullptr;
    QPushButton* BtnPrint = nullptr;
    QFrame* PanelOptions = nullptr;
    QRadioButton* FatumAsc[2] = {};  // RadioGrFatumAsc
    QRadioButton* Formules[3] = {};  // RadioGroupFormule
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EditAngle = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    TKStringGrid* GridLunePr = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    float AngleDepart = 0;
    int cx = 0, cy = 0;
    int Rin = 0, Rring = 0, Rout = 0, Rcopy = 0, Rglyph = 0, R0 = 0;
    double TempsSideralNatal = 0;
    double JourNatal = 0;
    uint8_t CorpsTrace = 6;
    int RayonFinal = 0;
    bool LunePrAffichee = false;
    bool SpiraleAffichee = false;
    bool Fatum = true;
    uint8_t Formule = 0;
    bool EnImpression = false;
    int RayonPoint = 2;
    // While a page is printed: its cusp lines, which the tracks' labels keep off.
    std::vector<QLineF> CuspidesPage;
    // The cusp lines of a wheel about (xc, yc) from radius r1 to r2.
    std::vector<QLineF> LignesCuspides(int xc, int yc, int r1, int r2) const;

    void AfficherRadix();
    void DessinerAspects(TCanvas& Destination, int xc, int yc, int r1);
    void BTnCalculerClick();
    void TransitsLentes(TCanvas& Destination, int xc, int yc, int r0, const TParcours90& parcours);
    void LuneProgresse(TCanvas& Destination, int xc, int yc, int r0, const TParcours90& parcours);
    void SpiraleEvolutive(TCanvas& Destination, int xc, int yc, int r0);
    void DessinerAspectsLunePr(float PositLune);
    void Image1MouseDown(int X, int Y);
    void Image1DblClick();
    void RadioGroupChoixClick();
    void BtnPrintClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The natal chart the window opened on, computed again under the settings of each action: the
    // wheel's ring, houses, Ascendant and aspects are those a window opened now would draw.
    TRadixSelonReglages Natal;
    TCanvas& Dessin();
    // The wheel's radii and centre for the picture's size.
    void MesurerRoue();
    // The picture again at its size, from what the last action computed.
    void DessinerImage();
    // The places of the Moon (`lune`) or of the body `CorpsTrace` through the native's life.
    TParcours90 CalculerParcours(bool lune) const;
    // What the picture shows over the bare wheel of the opening.
    enum class TDessin90 { Radix, Aspects, Lune, Lentes, Spirale };
    TDessin90 dessin_ = TDessin90::Radix;
    uint8_t choixTrace_ = 0;  // the slow body's choice its track was computed for
    TParcours90 parcours_;
    // The place of the progressed lunation last clicked, whose aspects the wheel shows.
    std::optional<float> luneCliquee_;
    float CalculerAngleDepart() const;
    void PanneauEnHaut();
    // One aspect line inside the wheel in the styles of the screen or of the page.
    void LigneAspect(TCanvas& c, QPoint a, QPoint b, int i);
    QPoint Polaire(int xc, int yc, double r, double longitude) const;
};
