// The chart in the houses of the world: every point at its domitude (its mundane place as one
// angle, 0 the Ascendant, 90° the IC, 180° the Descendant, 270° the MC, 30° a house) on a wheel
// whose twelve sectors are the houses, with the aspects between domitudes, the hour distances
// and their equal-distance links, the twenty Arabic parts formed from mundane ascensions, and
// the fixed stars that stand on a point in domitude.
//
// The computing routines are static: the horizon windows call them without a domitude window.
// They read the current chart and write column 7 of Positions and the unit state below.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Angles.h"

class QAction;
class QButtonGroup;
class QMenuBar;
class QPushButton;
class QWidget;
class TCanvas;
class TImage;
class TKStringGrid;

// Unit state shared by every user of the computation; the last setter wins.
extern uint8_t MethodeDomitude;  // 1 semi-arc, 2 Regiomontanus, 3 Campanus (other: semi-arc)
extern float DistancesHoraires[23];  // [1..22], hours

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
    // Latitude and obliquity of the current chart into the unit state (and LatitudeLieu).
    static void PreparerDomitudes();
    static void CalculerDomitudes();
    static double GetDomitudeFictive(double longit);
    // The aspect in mundo of points i and j whose domitudes are `ecart` apart: 0 conjunction,
    // 1 sextile, 2 square, 3 trine, 4 opposition (the first within its orb), -1 none.
    static int AspectEntreDomitudes(int i, int j, double ecart);
    static double GetDomitudeEtoile(double dcl, double AD);
    static double TransformeDomit_en_DH(double d);
    // Hour distances of the displayed points (after CalculerDomitudes).
    static void CalculerDistancesHoraires();
    // The twenty parts, in table order; fills PartsInMundo, AscensionsMondaines, Positions[15][7]
    // and PartFortuneMundo.
    static std::vector<TPartInMundo> CalculerPartsInMundo();
    static double GetDegrePassagePartsDeBase(double M);

    // The rest of the unit state, for the tests: the latitude (radians) and the obliquity
    // (radians) the domitudes are computed for, the mundane ascension of point p and the part k
    // (radians) of the last parts computed, the domitudes of the points that carry a bright-star
    // marker and the index of the last marker (-1 when none).
    static void FixerSphereDomitude(double latitude, double obliquite);
    static double LatitudeDomitudeCourante();
    static float AscensionMondaineDe(int p);
    static float PartInMundo(int k);
    static const std::vector<float>& MarqueursEtoiles();
    static int DernierMarqueurEtoile();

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
    std::vector<TPartInMundo> parts;
    bool restaure = false;
};

extern TFormDomitude* FormDomitude;
