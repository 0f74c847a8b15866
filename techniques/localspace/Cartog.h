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
#include <functional>
#include <string>
#include <vector>

#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/localspace/CarteMonde.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class TKStringGrid;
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

// --- Eclipse paths -----------------------------------------------------------------------------
struct TCheminEclipse {
    double Maximum = 0;  // jdUT
    // The places of greatest eclipse (longitude east, latitude; degrees) at evenly spaced
    // instants across the central line, the maximum in the middle.
    std::vector<std::pair<double, double>> Points;
};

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
    // Where the last world map put each body's curve label (its twin stands half a turn away).
    QPoint EtiquettesCourbesGlobales[18] = {};

    bool ModeEspaceLocal = false, AvecHorizon = false, AvecEclipses = false;
    double JourJulienUT = 0;
    // Parans: the band shaded on the global map (radians), and the lines of the last full list
    // (longitude TAB latitude, degrees) marked on the regional map.
    bool ZoneVisible = false, ParansCalcules = false;
    double LatZoneMini = 0, LatZoneMaxi = 0;
    std::vector<std::string> LignesParans;     // the birth instant: the eclipse paths are those of its year
    int32_t xLegendesEclipses = 0;  // screen: where the eclipse legends begin
    // The screen's eclipse paths, found on the library by the map that first showed them for
    // this instant: the same map drawn again at another size asks the library nothing.
    std::vector<TCheminEclipse> CheminsEclipsesEcran;
    double JourCheminsEclipsesEcran = -1;
    std::string PrefixeTitre = "Astro-Cartographie : ";
    // Titles of the global map.
    std::string Titre, LigneDateHeure, Lieu;

    // The boxes of the labels already on the map being drawn (city names, curve labels), so
    // that a later label goes where it covers none.
    TPlaceurEtiquettes Etiquettes;
    // The part of the world map on screen a panel laid over it hides (the parans' list): the
    // curves' labels and the names drawn there keep off it. Empty with no panel shown.
    QRect SousPanneau;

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
// City names go where `placeur` (a map of their own when none) has room.
void DessineAtlasGlobal(TCanvas& Destination, const TCartesMonde& cartes, int32_t xc, int32_t yc,
                        double PPDLong, double PPDLat, TPlaceurEtiquettes* placeur = nullptr);
// The curves' labels are placed (kept in `EtiquettesCourbesGlobales`) and, with `avecEtiquettes`,
// drawn; a map that draws lines over the curves afterwards leaves them to be drawn last.
void TracerCourbesACGGlobal(TCanvas& Destination, TEtatCarte& e, int32_t x0, int32_t xRef,
                            int32_t Largeur, int32_t y0, int32_t yc, int32_t ybas, int32_t yhaut,
                            double PPDLong, double PPDLat, bool avecEtiquettes = true);
void DessineVerticalesMCFC(TCanvas& Destination, const TEtatCarte& e, int32_t x0, int32_t xRef,
                           int32_t Largeur, int32_t y0, int32_t yc, int32_t ybas, int32_t yhaut,
                           double PPDLong, double PPDLat);
// Sorts the Midheaven labels by x (the order list follows) and pushes apart those closer than
// Ecart, towards the side with more room.
void TrierPositions(TEtatCarte& e, int32_t Ecart, int32_t x0, int32_t Largeur);
void TracerEcliptiqueGlobal(TCanvas& Destination, const TEtatCarte& e, int32_t x0, int32_t xRef,
                            int32_t Largeur, int32_t yc, double PPDLong, double PPDLat, bool signes,
                            TColor couleur);
void TracerCourbesEspaceLocalGlobal(TCanvas& Destination, TEtatCarte& e, int32_t x0,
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

// --- Eclipse paths -----------------------------------------------------------------------------
// The central solar eclipses (total, annular, hybrid) whose maximum falls in the civil year
// holding jdUT, in time order, each sampled at divisions + 1 instants (divisions even). Each
// search starts just after the eclipse found before, so none is listed twice.
std::vector<TCheminEclipse> CheminsEclipsesAnnee(double jdUT, int divisions);
// The screen's paths for the map's instant (CheminsEclipsesEcran), searched on the library unless
// they are there already; a failed search leaves them as they were.
void PreparerCheminsEclipses(TEtatCarte& e);
// The paths on the global map, each in its colour and with its dated legend line, split at the
// map's edges; on a page (printer canvas) thicker, with the print colours or black.
void TracerCheminsEclipses(TCanvas& Destination, const std::vector<TCheminEclipse>& chemins,
                           const TCadreGlobal& g, int32_t xLegende);

// --- Parans ------------------------------------------------------------------------------------
// A place where two map points are angular at the birth moment: one on the horizon while the
// other is on the meridian, or both on the horizon.
struct TParan {
    int Premier = 0, Second = 0;  // map points, in the list's column order
    std::string Angle1, Angle2;   // "As =", "Mc =", ... and "Mc", "As", "Fc", "Ds", "As ", "Ds "
    double Latitude = 0, Longitude = 0;  // radians, north and east positive, longitude in (-pi, pi]
};
// The latitude band (radians) of a place's latitude (degrees) and a half-width (degrees), kept
// within -60° to 60°.
void GetZoneLimits(double latitude, double orbe, double& LatZoneMini, double& LatZoneMaxi);
// Among the bodies drawn, the parans inside the band: horizon against meridian, then the
// crossings of two horizon circles (to 5' of longitude). LongitudeAR0 must be set.
std::vector<TParan> CalculerParans(const TEtatCarte& e, double LatZoneMini, double LatZoneMaxi);
// The step (0 to 12, of 5' from LongCentral) where two horizon circles come closest, starting
// from |EcartLatCentral| as the best so far; a later equal value wins.
uint8_t IncrementLong(double LongCentral, double EcartLatCentral, double LongMC1, double LatMC1,
                      double LongAsc1, double LongMC2, double LatMC2, double LongAsc2);

// The eleven texts of a paran's row: the two glyphs with their angles, longitude and latitude as
// shown, then the sort keys (latitude + 100, longitude + 200, pair code) and the degrees.
using TLigneParan = std::vector<std::string>;
TLigneParan LigneParan(const TParan& p);
// The line of "AllParans.txt": the map point numbers in place of the glyphs, TAB separated.
std::string LigneTousParans(const TParan& p);
// The rows of "AllParans.txt" lines that involve the map point `planete` ("1" to "10"), sorted by
// pair code. A line with fewer than eleven fields has empty texts for the missing ones.
std::vector<TLigneParan> ParansRestreints(const std::vector<std::string>& lignes, const std::string& planete);
// A "×" in blue on a paran's place, drawn as its two strokes (the symbol font's at `taille`).
void MarquerParan(TCanvas& Destination, int x, int y, int taille);
// Sorts the rows: 0 by latitude, north first; 1 by longitude, west first; 2 by pair code.
void TrierParans(std::vector<TLigneParan>& lignes, int tri);
// The list on printed pages of Pw x Ph: the heading (the map's chart: its title, date line and
// place), then the rows in two blocks when there are more than 30, continued on further pages
// (nouvellePage starts one) when they do not fit.
void ImprimerListeParans(TCanvas& Destination, const TEtatCarte& e, const std::vector<TLigneParan>& lignes, int tri,
                         int32_t Pw, int32_t Ph, const std::function<void()>& nouvellePage);

// Where a panel of `taille` hides the least of a picture's drawing (its pixels not of the
// background colour), tried every `pas` pixels with the panel whole inside `zone`; among equal
// places the one nearest `prefere`.
QPoint PlaceLaMoinsCouvrante(const QImage& image, QSize taille, QRect zone, QPoint prefere, int pas = 8);

// --- Clicked place -----------------------------------------------------------------------------
// The current record and chart become those of the instant jdUT seen from (latitude, longitude;
// degrees, north and east positive), in Universal Time and with no place name.
void RelocaliserThemeCourant(double jdUT, double latitude, double longitude);
// The box of the relocated wheel on a W x H picture: the place, the wheel of the current chart and
// only the aspects (orb 2°) that the drawn map points make to the Ascendant and the Midheaven.
// Texts wider than the box are cut at its edge.
void DessinerRoueRelocalisee(TCanvas& Destination, const TEtatCarte& e, int W, int H, double latitude,
                             double longitude);

// --- Detailed map ------------------------------------------------------------------------------
// A longitude (any unit, `tour` to the turn) brought into [mini, mini + tour): regions that run
// across the date line read and draw the files' longitudes this way.
double LongitudeDansRegion(double longitude, double mini, double tour);
// Bounds in degrees in the frame; the files are read in arc minutes.
void DessineAtlasDetail(TCanvas& Destination, const TCartesMonde& cartes, const TCadreDetail& c,
                        TPlaceurEtiquettes* placeur = nullptr);
// The curves of the detailed map, then their labels unless `etiquettes` is false (a map that
// draws lines over the curves writes the labels after them: EtiquettesCourbesACGDetail).
void TracerCourbesACGDetail(TCanvas& Destination, TEtatCarte& e, float LatMini, float LatMaxi,
                            float LongMini, float LongMaxi, int32_t x0, int32_t y0, int32_t Largeur,
                            double PPDLong, double PPDLat, bool etiquettes = true);
// Each curve's label, a glyph on a box, placed with the names (e.Etiquettes): on its curve; with
// `aCote`, first beside it where nothing drawn so far runs (on a surface that remembers).
void EtiquettesCourbesACGDetail(TCanvas& Destination, TEtatCarte& e, float LatMini, float LatMaxi,
                                float LongMini, float LongMaxi, int32_t x0, int32_t y0, double PPDLong,
                                double PPDLat, bool aCote);
void TracerCourbesEspaceLocalDetail(TCanvas& Destination, TEtatCarte& e, float LatMini,
                                    float LatMaxi, float LongMini, float LongMaxi, int32_t x0,
                                    int32_t y0, double PPDLong, double PPDLat);
void DessineVerticalesMCFCDetail(TCanvas& Destination, const TEtatCarte& e, const TCadreDetail& c);
// The whole regional map on a picture of Wi x Hi pixels; `centre` marks the birth place
// (whole arc minutes).
void AfficheCarteDetail(TCanvas& Destination, TEtatCarte& e, const TCartesMonde& cartes,
                        const TCadreDetail& c, int32_t Wi, int32_t Hi, bool centre,
                        int32_t latitudeNataleMin, int32_t longitudeNataleMin);

// The regional map on a printed page of Pw x Ph printer pixels (landscape), framed, with its
// latitude grid, tropics and title; the caller owns the print job. Returns the page's frame.
TCadreDetail ImprimerCarteDetail(TCanvas& Destination, TEtatCarte& e, const TCartesMonde& cartes,
                                 const TSecteur& secteur, bool centre, int32_t latitudeNataleMin,
                                 int32_t longitudeNataleMin, int32_t Pw, int32_t Ph);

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
    // The paran place: the birth place, then the town last handed over by an atlas this window
    // opened (its name, latitude and longitude cut to 70, 6 and 7 characters). The window's own:
    // what another window or an atlas browsed elsewhere shows never reaches it.
    TFicheVille LieuParans;
    bool MethodeReelle = true;

    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Asteroides1 = nullptr, *MethodeReelle1 = nullptr,
            *MethodeEcliptique1 = nullptr, *CarteDetaillee1 = nullptr, *Eclipses1 = nullptr,
            *EspaceLocal1 = nullptr, *ACG1 = nullptr, *Horizon1 = nullptr, *Copier1 = nullptr,
            *ImpressionGlobale1 = nullptr, *ImpressionDetail1 = nullptr, *Parans1 = nullptr,
            *MontrerZone1 = nullptr, *AfficherListe1 = nullptr, *Consignes1 = nullptr;
    TImage *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
    float LatitudeSouris = 0, LongitudeSouris = 0;
    int32_t XSouris = 0, YSouris = 0;
    QLineEdit* EditCoord = nullptr;
    QLabel* EditMethode = nullptr;
    QFrame* PanelCarte = nullptr;
    QButtonGroup* RadioGroupSecteur = nullptr;
    QPushButton *BtnOKRegion = nullptr, *BitBtn1 = nullptr;
    QFrame* PanelAster = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton *BtnToutSelectionner = nullptr, *BtnAnnuler = nullptr, *BitBtnAster = nullptr;

    // Parans.
    QFrame* PanelParans = nullptr;
    QLineEdit *EditLatGeo = nullptr, *EditVille = nullptr, *EditLong = nullptr, *EditLat = nullptr;
    QComboBox *ComboBoxOrbe = nullptr, *ComboBoxChoixRestriction = nullptr;
    QPushButton *SpeedBtnCalculParans = nullptr, *SpeedButtonAtlas = nullptr, *SpeedPrint = nullptr,
                *BtnClosePanelParan = nullptr;
    QLabel* Label5 = nullptr;
    QButtonGroup* RadioGroupTri = nullptr;
    QCheckBox* CheckBoxRestreindre = nullptr;
    TKStringGrid* GridParans = nullptr;
    std::vector<TLigneParan> LignesGrille;  // the rows of the grid, in its order
    // The full list of the band ("AllParans.txt": LigneTousParans), which the restricted list
    // reads: the window's own, as another map's list is of another chart and place.
    std::vector<std::string> TousLesParans;
    int LigneChoisie = -1;
    std::string PlaneteRestriction;

    // The band from EditLat and ComboBoxOrbe; false, after a French message naming the field, when
    // the latitude is no number.
    bool GetZoneLimits();
    bool CalculeParans();
    void CalculeTousLesParans();
    void CalculerParansRestreints();
    void SpeedBtnCalculParansClick();
    void Parans1Click();
    void SpeedButtonAtlasClick();
    void MontrerZoneClick();
    void RadioGroupTriClick();
    void GridParansClick(int ligne);
    void SpeedPrintClick();

    void RafraichirCarte();
    void RestaurerDonneesInitiales();
    void AfficheCarteGlobale();
    void BtnOKRegionClick();
    void BitBtnAsterClick();
    void MethodeClick(bool reelle);
    void Eclipses1Click();
    void EspaceLocal1Click();
    void ACG1Click();
    void Horizon1Click();
    void Copier1Click();
    void ImprimerFine();
    void ImprimeDetailClick();
    void Image1MouseMove(int X, int Y);
    void Image2MouseMove(int X, int Y);
    void Image1Click();
    void Image2Click();
    void Image3Click();
    // A region of the chooser (0..12), selected and drawn.
    void ChoisirRegion(int index);
    // The regional map drawn as one guarded action, for a region of the chooser (0..12) or, with
    // -1, the one it has checked: its "OK", F5, a region's key, a right click on the map.
    void RegionEntiere(int index);
    void MettreAJourTitre();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // A gesture of the maps, whole: when it ends by an exception, its own or one of the events its
    // drawing sends, the window shows again what it showed (ActionEntiere) and gets back what its
    // maps are drawn from (the maps' state and frames, the method, the paran place and lists) and
    // what follows them (the menus' words and ticks, the method's caption, the parans' list, the
    // orb's list taking input, the parans' panel's place); then the one box.
    void ActionCarte(const std::function<void()>& action);
    // The menus' words and ticks and the method's caption, as the maps' state holds them.
    void MenusSelonEtat();
    void ConstruireMenu();
    void ConstruirePanneaux();
    void ConstruirePanneauParans(QWidget* zone);
    void RemplirGrille();
    // The parans panel shown where it hides the least of the map on view.
    void MontrerPanneauParans();
    // The paran place's town, longitude and latitude into the panel's fields.
    void LieuDeLAtlas();
    void AppliquerSelection(const std::vector<int>& points);
    void CoordonneesMethode();
    void PlacerControles();
    // At each new size of the window: its controls placed again and the map on view drawn again
    // for its new room from what the last action drew it from.
    void PlacerALaTailleCartog();
    // The least size that keeps the panels whole.
    QSize TailleMinimaleCartog() const;
    void EclipsesEteintes();
};

