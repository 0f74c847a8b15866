// Astrocartography: the birth chart laid on the Earth. For each chosen body, the meridians where
// it culminated and anticulminated at the birth moment, the great circle of the places that had
// it on their horizon (thick where it rose, thin where it set), or, in the local-space mode, the
// great circles leaving the birth place towards each body; on the world map and on thirteen
// regional maps.
//
// The drawing routines take the canvas and the map's geometry as arguments and read the chart
// only from a TEtatCarte, so the window, the printed pages and the tests draw with the same code.
#pragma once

#include <QWidget>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/localspace/CarteMonde.h"

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class TImage;

// Map point n (1..17) stands for this chart point: the Sun to Pluto, the North Node, Chiron to
// Vesta. Its glyph is the letter of GlyphesCarte at n - 1.
extern const char GlyphesCarte[18];
int PointDuTheme(int pointCarte);

// The four map files, read once when the window opens.
struct TCartesMonde {
    std::vector<TPointCarte> Globale, Detaillee;
    std::vector<TVilleCarte> VillesGlobales, VillesDetaillees;
};
// Reads "vmap4.map", "LocCities.dta", "map1.car" and "Cities.dta" from the program folder. False
// with the French message naming the file that is missing or unreadable.
bool LireCartesMonde(TCartesMonde& cartes, std::string& erreur);

// What the maps draw: the chart as the window took it, the selection and the modes.
struct TEtatCarte {
    // Per map point, radians: the coordinates drawn (true or ecliptic) and their colours.
    float AscDroitesCarte[18] = {}, DeclinaisonsCarte[18] = {};
    TColor CouleursCarte[18] = {};
    // Map points the ephemeris could not compute (no file): never drawn.
    TEnsembleOctets Indisponibles;
    TEnsembleOctets EnsemblePlanetesCarte;
    uint8_t NbPlanetesCarte = 0;
    uint8_t OrdreCarteGlobal[18] = {}, OrdreCarteDetail[18] = {};

    double LatitudeNatale = 0;   // radians
    double LongitudeNatale = 0;  // degrees, east positive
    double TempsSideral = 0;     // degrees: the right ascension of the birth zenith
    double TempsSideralGMT = 0;  // degrees: Greenwich's at the birth moment
    double Obliquite = 0;        // radians

    // The right-ascension frame, set by the global map: the longitude (degrees, (-180, 180])
    // where right ascension 0 culminates, and each map point's Midheaven longitude.
    double LongitudeAR0 = 0;
    float LongitudesMC[18] = {};
    int32_t PositionsEtiquettes[18] = {};

    bool ModeEspaceLocal = false, AvecHorizon = false;
    std::string PrefixeTitre = "Astro-Cartographie : ";
    // Titles of the global map.
    std::string Titre, LigneDateHeure, Lieu;

    // Curve labels fall at random places; the window seeds from the clock, tests seed it.
    std::mt19937 Hasard{0};

    bool Dessine(int k) const { return k >= 1 && k <= 17 && EnsemblePlanetesCarte[k] && !Indisponibles[k]; }
    // Slots 1..n of an order list that hold a drawn map point.
    int NbOrdre(const uint8_t* ordre) const;
    // The drawn map points of an order list, in its order.
    std::vector<int> CorpsDessines(const uint8_t* ordre) const;
};

// The latitude (radians) at longitude longX of the great circle through (lat1, long1) and
// (lat2, long2).
double GetLatitudeOnGreatCircle(double lat1, double lat2, double long1, double long2, double longX);

// A great circle given by two of its points, ordered so that it is traced from long1 eastwards.
struct TGrandCercle {
    double lat1, long1, lat2, long2;
    double Latitude(double longX) const { return GetLatitudeOnGreatCircle(lat1, lat2, long1, long2, longX); }
};
TGrandCercle OrdonnerCercle(double lat1, double long1, double lat2, double long2);
// The places that have the body (right ascension, declination, radians) on their horizon, in the
// right-ascension frame (longitude counted from where right ascension 0 culminates).
TGrandCercle CercleHorizon(double alpha, double delta);

// Sets LongitudeAR0 and LongitudesMC from the birth longitude and sidereal time.
void CalculerRepereAR(TEtatCarte& e);
// The x of a longitude of the right-ascension frame (degrees) on the global map.
int32_t XGlobalAR(int32_t x0, int32_t xRef, int32_t Largeur, double PPDLong, double longitude);

// The mouse text of a position (degrees north and east): "00N00  .  000E00".
std::string TexteCoordonneesCarte(double latitude, double longitude);

// --- Global map --------------------------------------------------------------------------------
void DessineAtlasGlobal(TCanvas& Destination, const TCartesMonde& cartes, int32_t xc, int32_t yc,
                        double PPDLong, double PPDLat);
void TracerCourbesACGGlobal(TCanvas& Destination, TEtatCarte& e, int32_t x0, int32_t xRef,
                            int32_t Largeur, int32_t y0, int32_t yc, int32_t ybas, int32_t yhaut,
                            double PPDLong, double PPDLat);
void DessineVerticalesMCFC(TCanvas& Destination, const TEtatCarte& e, int32_t x0, int32_t xRef,
                           int32_t Largeur, int32_t y0, int32_t yc, int32_t ybas, int32_t yhaut,
                           double PPDLong, double PPDLat);
// Sorts the Midheaven labels by x (the order list follows) and pushes apart those closer than
// Ecart, towards the side with more room.
void TrierPositions(TEtatCarte& e, int32_t Ecart, int32_t x0, int32_t Largeur);
void TracerEcliptiqueGlobal(TCanvas& Destination, const TEtatCarte& e, int32_t x0, int32_t xRef,
                            int32_t Largeur, int32_t yc, double PPDLong, double PPDLat, bool signes,
                            TColor couleur);
void TracerCourbesEspaceLocalGlobal(TCanvas& Destination, const TEtatCarte& e, int32_t x0,
                                    int32_t xRef, int32_t yc, int32_t Largeur, double PPDLong,
                                    double PPDLat);
void TracerCourbeHorizonGlobal(TCanvas& Destination, const TEtatCarte& e, int32_t x0, int32_t yc,
                               int32_t Largeur, double PPDLong, double PPDLat);
void DessinePlanetAuZenith(TCanvas& Destination, const TEtatCarte& e, int32_t x0, int32_t xRef,
                           int32_t Largeur, int32_t yc, double PPDLong, double PPDLat);
// The whole global map on a picture of Wi x Hi pixels, in drawing order; returns its frame.
TCadreGlobal AfficheCarteGlobale(TCanvas& Destination, TEtatCarte& e, const TCartesMonde& cartes,
                                 int32_t Wi, int32_t Hi);

// The global map on a printed page of Pw x Ph printer pixels (landscape), with its headings and
// the 24 solar-time dials under it; the caller owns the print job. Returns the page's frame.
TCadreGlobal ImprimerCarteGlobale(TCanvas& Destination, TEtatCarte& e, const TCartesMonde& cartes, int32_t Pw,
                                  int32_t Ph);
// The text under the solar-time dial i (0..23): the longitude where the Sun culminates i hours
// after it culminates on the first dial's meridian, "+" east or "-" west.
std::string TexteCadranSolaire(int i, double alphaSoleil, double tempsSideralGMT);

// --- Detailed map ------------------------------------------------------------------------------
// A longitude (any unit, `tour` to the turn) brought into [mini, mini + tour): regions that run
// across the date line read and draw the files' longitudes this way.
double LongitudeDansRegion(double longitude, double mini, double tour);
// Bounds in degrees in the frame; the files are read in arc minutes.
void DessineAtlasDetail(TCanvas& Destination, const TCartesMonde& cartes, const TCadreDetail& c);
void TracerCourbesACGDetail(TCanvas& Destination, TEtatCarte& e, float LatMini, float LatMaxi,
                            float LongMini, float LongMaxi, int32_t x0, int32_t y0, int32_t Largeur,
                            double PPDLong, double PPDLat);
void TracerCourbesEspaceLocalDetail(TCanvas& Destination, TEtatCarte& e, float LatMini,
                                    float LatMaxi, float LongMini, float LongMaxi, int32_t x0,
                                    int32_t y0, double PPDLong, double PPDLat);
void DessineVerticalesMCFCDetail(TCanvas& Destination, const TEtatCarte& e, const TCadreDetail& c);
// The whole regional map on a picture of Wi x Hi pixels; `centre` marks the birth place
// (whole arc minutes).
void AfficheCarteDetail(TCanvas& Destination, TEtatCarte& e, const TCartesMonde& cartes,
                        const TCadreDetail& c, int32_t Wi, int32_t Hi, bool centre,
                        int32_t latitudeNataleMin, int32_t longitudeNataleMin);

// --- Selection file ----------------------------------------------------------------------------
// The map points of "SetOfPlanetesCarto.def" in file order; lines that are not a number from 1
// to 17 (or repeat one) are skipped. A missing file gives 1 to 11 and is written so.
std::vector<int> LireSelectionCarte(std::string* erreurEcriture = nullptr);
bool EcrireSelectionCarte(const std::vector<int>& points, std::string* erreur = nullptr);

class TFormCartog : public QWidget {
    Q_OBJECT
public:
    TFormCartog(QWidget* parent, TCartesMonde cartes);
    ~TFormCartog() override;

    TEtatCarte Etat;
    TCartesMonde Cartes;
    TCadreGlobal CadreGlobal{};
    TCadreDetail CadreDetail{};
    float AscDroitesReelles[18] = {}, DeclinaisonsReelles[18] = {};
    int32_t LatitudeNataleDeg = 0, LongitudeNataleDeg = 0;
    int32_t LatitudeNataleMin = 0, LongitudeNataleMin = 0;
    double JourJulienNatal = 0;
    TFicheClient FicheSauveeCarte;
    TEnsembleOctets PointsAffichesSauves;
    uint8_t NbPointsAffichesSauve = 0;
    bool MethodeReelle = true;

    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Asteroides1 = nullptr, *MethodeReelle1 = nullptr,
            *MethodeEcliptique1 = nullptr, *CarteDetaillee1 = nullptr, *Eclipses1 = nullptr,
            *EspaceLocal1 = nullptr, *ACG1 = nullptr, *Horizon1 = nullptr, *Copier1 = nullptr,
            *ImpressionGlobale1 = nullptr, *ImpressionDetail1 = nullptr, *Parans1 = nullptr,
            *MontrerZone1 = nullptr, *AfficherListe1 = nullptr, *Consignes1 = nullptr;
    TImage *Image1 = nullptr, *Image2 = nullptr;
    QLineEdit* EditCoord = nullptr;
    QLabel* EditMethode = nullptr;
    QFrame* PanelCarte = nullptr;
    QButtonGroup* RadioGroupSecteur = nullptr;
    QPushButton *BtnOKRegion = nullptr, *BitBtn1 = nullptr;
    QFrame* PanelAster = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton *BtnToutSelectionner = nullptr, *BtnAnnuler = nullptr, *BitBtnAster = nullptr;

    void RafraichirCarte();
    void RestaurerDonneesInitiales();
    void AfficheCarteGlobale();
    void BtnOKRegionClick();
    void BitBtnAsterClick();
    void MethodeClick(bool reelle);
    void EspaceLocal1Click();
    void ACG1Click();
    void Horizon1Click();
    void Copier1Click();
    void ImprimerFine();
    void Image1MouseMove(int X, int Y);
    void Image2MouseMove(int X, int Y);
    // A region of the chooser (0..12), selected and drawn.
    void ChoisirRegion(int index);
    void MettreAJourTitre();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void ConstruireMenu();
    void ConstruirePanneaux();
    void AppliquerSelection(const std::vector<int>& points);
    void CoordonneesMethode();
    void PlacerControles();
};

extern TFormCartog* FormCartog;
