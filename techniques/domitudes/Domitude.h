// The chart in the houses of the world: every point at its domitude (its mundane place as one
// angle, 0 the Ascendant, 90° the IC, 180° the Descendant, 270° the MC, 30° a house) on a wheel
// whose twelve sectors are the houses, with the aspects between domitudes, the hour distances
// and their equal-distance links, the twenty Arabic parts formed from mundane ascensions, and
// the fixed stars that stand on a point in domitude.
//
// The computing routines are static: the horizon windows call them without a domitude window.
// They read the current chart and the sphere they are given, and write column 7 of Positions;
// what a window computed and reads again (its sphere, hour distances, parts and star markers) is
// its own `TEtatDomitude`.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Angles.h"

class QAction;
class QButtonGroup;
class QFrame;
class QMenuBar;
class QPushButton;
class QWidget;
class TCanvas;
class TImage;
class TKStringGrid;

// The sphere domitudes are computed on: the place's latitude and the instant's obliquity, kept in
// double precision so that a domitude agrees with the library's house position to a millionth of
// a degree, and the division of the houses.
struct TSphereDomitude {
    double Latitude = 0;   // radians
    double Obliquite = 0;  // radians
    double SinObliquite = 0, CosObliquite = 1;
    uint8_t Methode = 1;  // 1 semi-arc, 2 Regiomontanus, 3 Campanus (other: semi-arc)
};
TSphereDomitude SphereDomitude(double latitude, double obliquite, uint8_t methode = 1);
// The sphere of the chart in the tables: the latitude of its record and the library's true
// obliquity at its instant.
TSphereDomitude SphereDomitudeCourante(uint8_t methode = 1);

// What one domitude window computed and reads again when it redraws and prints.
struct TEtatDomitude {
    TSphereDomitude Sphere;
    std::array<float, 23> DistancesHoraires{};  // [1..22], hours
    std::array<float, 21> PartsInMundo{};       // [1..20], radians
    std::vector<float> EtoilesMarquees;         // domitudes of the points that carry a bright-star marker
    int NbLignesEtoiles = 0;
};

// The domitude wheel's ring: the sign ring without its letters, the degree ticks and the house
// numbers (Roman or Arabic), about (xc, yc) between r and R, domitude d at `depart` + d.
void DessinerAnneauDomitudes(TCanvas& c, int xc, int yc, int r, int R, float depart, bool chiffresRomains);

// The panel that asks which domitudes a wheel shows: Placidus, Regiomontanus or Campanus (ids 0
// to 2 in `methodes`, the first checked) in a group titled `titre`, over its "OK" button.
QFrame* PanneauChoixDomitude(QWidget* parent, const QString& titre, QButtonGroup*& methodes, QPushButton*& ok);

// One part in mundo as its table shows it.
struct TPartInMundo {
    std::string Nom;
    double Domitude = 0;  // radians
    double DH = 0;        // hours
    double Passage = 0;   // ecliptic longitude, radians
};

// One line of the star catalogue as the star pass reads it; nothing for a kind other than 'N' or
// 'E'. Throws std::invalid_argument when an integer field of an 'E' line is not an integer.
struct TEtoileCatalogue {
    char Genre = 'E';
    std::string Nom;
    double Alpha = 0, Delta = 0;      // at epoch 2000, radians
    double VarAlpha = 0, VarDelta = 0;  // 'N': annual changes; 'E': proper motions (fields 13, 14 / 100)
    double Magnitude = 0;  // NaN for an object the catalogue gives no magnitude
};
std::optional<TEtoileCatalogue> LireLigneCatalogue(const std::string& ligne);
// The star's apparent right ascension and declination at the instant (UT), through the core's one
// star routine; false when the ephemeris cannot place it then.
bool PositionEtoileALaDate(const TEtoileCatalogue& e, double jdUT, double& alpha, double& delta);

class TFormDomitude : public QWidget {
    Q_OBJECT
public:
    explicit TFormDomitude(QWidget* parent = nullptr);
    ~TFormDomitude() override;

    // --- The computation, without a window ---
    // Semi-arc domitudes of the chart in the tables into column 7, whatever the sphere's method.
    static void CalculerDomitudes(const TSphereDomitude& s);
    // The domitude of an ecliptic point (latitude 0) by the sphere's method.
    static double GetDomitudeFictive(const TSphereDomitude& s, double longit);
    // The aspect in mundo of points i and j whose domitudes are `ecart` apart: 0 conjunction,
    // 1 sextile, 2 square, 3 trine, 4 opposition (the first within its orb), -1 none.
    static int AspectEntreDomitudes(int i, int j, double ecart);
    static double GetDomitudeEtoile(const TSphereDomitude& s, double dcl, double AD);
    static double TransformeDomit_en_DH(double d);
    // Hour distances of the displayed points (after CalculerDomitudes).
    static std::array<float, 23> CalculerDistancesHoraires();
    // The twenty parts, in table order; fills Positions[15][7] and PartFortuneMundo, and the
    // mundane ascensions of points 1 to 11 (radians) into `ascensions` when given.
    static std::vector<TPartInMundo> CalculerPartsInMundo(const TSphereDomitude& s,
                                                          std::array<float, 12>* ascensions = nullptr);
    static double GetDegrePassagePartsDeBase(const TSphereDomitude& s, double M);

    // --- The window ---
    TImage* Image1 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    TKStringGrid* GridParts = nullptr;
    QWidget* PanelChoixDomitude = nullptr;
    QButtonGroup* RadioGroupDomitude = nullptr;
    QPushButton* BtnChoixDomitude = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr, *Etoilesfixes1 = nullptr, *MontrerZodiaque1 = nullptr,
            *Partsinmundo1 = nullptr, *Distanceshoraires1 = nullptr, *Domitudes1 = nullptr, *Domitude1 = nullptr;

    bool ModeDistancesHoraires = false;
    bool EcliptiqueVisible = false;
    bool ImpressionDomitude = false;
    float DepartRoue = static_cast<float>(Pi);
    int R = 0, r = 0, xc = 0, yc = 0;

    void AfficherGraphe();
    void Dessiner_Equidistances(TCanvas& Destination, int xc, int yc, int r, int R, float Start);
    void AspectsInMundo(TCanvas& Output, int xc, int yc, int r1, int Ybas, int BordGauche, uint8_t p1, uint8_t p2,
                        uint8_t TaillePolice, float start);
    void ZodiaqueProportionnel(TCanvas& Destination, int xc, int yc, int R, float Start);
    void CalculDesParts();
    void ConjonctionsEtoiles();
    void Imprimer1Click();
    void Fermer1Click();
    void Etoilesfixes1Click();
    void MontrerZodiaque1Click();
    void Partsinmundo1Click();
    void Distanceshoraires1Click();
    void Domitudes1Click();
    void Domitude1Click();
    void BtnChoixDomitudeClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ImprimerTableauParts(TCanvas& c, int xc, int Ybas, int w);
    // The wheel alone, at the picture's size, from the domitudes in the tables.
    void DessinerGraphe();
    // The bright stars' markers of the last star pass around the wheel drawn.
    void DessinerMarqueursEtoiles();
    // The picture again at its size: the wheel and, when the last action drew them, the markers.
    void DessinerImage();
    bool marqueursAffiches_ = false;
    TEtatDomitude etat_;
    std::vector<TPartInMundo> parts;
    bool restaure = false;
};

