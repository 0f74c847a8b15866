// The cosmogram: a dial of 360°/H on which the natal chart, the natal chart directed by the solar
// arc of a chosen moment and the transits of that moment at a chosen place stand as three rings
// of fifteen points. A pointer set on a glyph or on the dial shows the pairs of one ring whose
// midpoint falls on its axis, as lines and as a midpoint tree; the moment moves by its fields,
// "Now", eight step buttons and an age slider.
//
// While the window is open the current chart is the transit chart of its moment (the natal chart
// lives in column 6 of the positions and in the saved record); closing it gives the natal record
// back and computes it again, so the next command of the main window finds the natal chart.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "core/Couleurs.h"
#include "core/FicheClient.h"
#include "techniques/points/CosmoCalcul.h"
#include "techniques/commun/RadixReglages.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QVBoxLayout;
class QFont;
class TBtnClr;
class TCanvas;
class TFormQuickEphem;
class TImage;

// The colours of the three rings (natal, solar arc, transits), also those of the position fields
// and of the tree.
constexpr TColor CouleurAnneauNatal = 0x9BFFFF, CouleurAnneauArcSol = 0xFFFFCC, CouleurAnneauTransits = 0xCCCCFF;

class TFormCosmo : public QWidget {
public:
    explicit TFormCosmo(QWidget* parent = nullptr);
    ~TFormCosmo() override;

    // Controls.
    TImage* Image1 = nullptr;
    QWidget *PanelFigure = nullptr, *Panel1 = nullptr, *PanelAge = nullptr;
    QComboBox *ComboBoxHarmonic = nullptr, *ComboBoxOrbe = nullptr, *ComboBoxOrbeSerre = nullptr;
    QLineEdit *MaskEditDate = nullptr, *MaskEditHeure = nullptr, *EditFuseau = nullptr, *EditVille = nullptr,
              *EditPays = nullptr, *EditLong = nullptr, *EditLat = nullptr, *Edit2 = nullptr,
              *EditPosEcl = nullptr, *EditPosHarm = nullptr;
    QPushButton *BtnActualiser = nullptr, *BtnLuneProgressee = nullptr, *BtnIsoTrap = nullptr,
                *BtnClrDivisionsCFM = nullptr, *BtnTriCFM = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *BtnPlus1An = nullptr, *BtnMois1An = nullptr;
    QPushButton *BtnEclipses = nullptr, *BtnLunaisons = nullptr, *BtnClr1 = nullptr, *BtnOuvrirAtlasLocal = nullptr,
                *BtnImprimer = nullptr;
    TBtnClr *BtnClrNow = nullptr, *BtnSuivreMP = nullptr, *BtnArbre = nullptr;
    QSlider* TrackBarAge = nullptr;
    QLabel *Label22 = nullptr, *LabelFromTo = nullptr, *LabelSommet = nullptr, *LabelA = nullptr, *LabelB = nullptr;
    QButtonGroup *RadioGroupFrom = nullptr, *RadioGroupVers = nullptr, *RadioGroupA = nullptr, *RadioGroupB = nullptr,
                 *RadioGroupCouleurs = nullptr;
    QTableWidget *GridArbre = nullptr, *GridIsoTrap = nullptr, *GridEclipses = nullptr;
    // The return panel: the start date and the kind of return.
    QWidget* PanelRSRL = nullptr;
    QLineEdit* MaskEditDateStart = nullptr;
    QButtonGroup* RadioGroupRSouRL = nullptr;
    QPushButton *Button1 = nullptr, *BtnExit = nullptr;
    // The texts of a midpoint of the tree, over the dial.
    QWidget* PanelTexte = nullptr;
    QPushButton* BtnFermerTexte = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // The dial and its geometry in Image1.
    TCadranCosmo Cadran;
    int RayonsCadran[10] = {};
    int RayonCopieCosmo = 0, CentreCadranX = 0, CentreCadranY = 0, RayonLuneProgressee = 0;

    // The moment and the natal references.
    double JourCosmo = 0, JourNatalCosmo = 0, SoleilNatalCosmo = 0, LuneNataleCosmo = 0;
    float FractionJourTU = 0, LuneProgressee = 0;
    // The fields show the minute: an instant written into them (an event, a return, a step) is kept
    // with its seconds as long as the fields still read what was written. `HeureLueCosmo` is the
    // hour of the fields as last read, seconds included.
    double InstantChampsCosmo = 0, HeureLueCosmo = 0;
    QString DateChampsCosmo, HeureChampsCosmo;
    // Writes a UT instant into the date and time fields, zone "0", and keeps it.
    void PlacerMomentCosmo(double jdUT);
    int AgeAnnees = 0, AnneeNaissance = 0;
    bool Initialisation = false;
    TFicheClient FicheCosmoSauvee;
    // The natal ring under the program's settings of the window's last computation.
    TRadixSelonReglages RadixCosmo;
    std::string LigneDateNatale, CoordonneesNatales;

    // The pointer and the midpoints.
    int PointChoisi = 1, AnneauChoisi = AnneauArcSolaire, PointA = 1, PointB = 2;
    float AngleLibre = 0, SourisRayon = 0, SourisAngle = 0;
    bool SuiviMP = false;
    // The points' letters, point 14 the midpoint followed (';' for another pair than Sun/Moon).
    TLettresCosmo GlyphesCosmo = LettresCosmoBase;
    std::vector<TLigneArbreCosmo> LignesArbre;
    std::vector<TIsoTrapezeCosmo> IsoTrapezes;

    // Colours.
    TColor CouleursCouronnes[10] = {};
    bool ColorerCouronnes = true, DivisionsCFM = true;

    // The ring (1..3) of a radio group's item: "Natal", "Arc sol", "Transit".
    int AnneauDe() const;
    int AnneauVers() const;

    // Reads the moment from the fields into JourCosmo; false, after a French box naming the field,
    // when the date or the time cannot be read (nothing is changed then).
    bool LireMoment();
    // The three rings for the moment and place of the fields; false when the moment is refused.
    // `radix`: the natal ring, brought to the settings of the moment, which the caller keeps once
    // everything is drawn.
    bool CalculerPositions(TRadixSelonReglages& radix);
    // Checks the date, computes, draws, and sets the age slider from the moment.
    void Actualiser();
    void DessinerLignesMP();
    void RemplirArbre();
    // The dial's two layers without the pointer, on any surface (the window's picture, the page):
    // the crowns, the scale and the divisions; the glyph rings and the progressed Moon.
    void DessinerFondCadran(TCanvas& c);
    void EcrireEchelleCadran(TCanvas& c);
    void EcrireNumerosMaisonsCadran(TCanvas& c);
    void DessinerAnneauxCadran(TCanvas& c);
    void DessinerZodiaque(TCanvas& c, int X, int Y, int r1, int r2, int taillePolice);
    void DessinerMaisons(TCanvas& c);
    void DessinerPointeurEtLignes(TCanvas& c);

    // How the dial routines draw: on the window, or on the printed page (thicker pens, black
    // letters, the colours of a colour or a black print).
    struct TRenduCadran {
        bool Page = false, Couleurs = true;
    } Rendu;

    // Mouse on the dial, in the picture's pixels.
    void Image1MouseMove(int x, int y);
    void Image1Click();

    void BtnActualiserClick();
    void BtnClrNowClick();
    void BtnPlus1Click(int tag);
    void TrackBarAgeChange(int position);
    void ComboBoxHarmonicChange(int index);
    void BtnSuivreMPClick();
    void BtnLuneProgresseeClick();
    void DessinerIsoTrap();
    void RadioGroupCouleursClick(int index);
    void BtnClrDivisionsCFMClick();
    void BtnTriCFMClick();
    // The texts of the selected tree row's midpoint and of the pointer's point on it; a missing
    // text file is named in an error box and opens nothing.
    void GridArbreDblClick();
    // The solar and lunar eclipses of the year before and the year after the date field's day; the
    // six New and Full Moons from 30 days before it. A double click moves the dial to the event with
    // the pointer on the transiting Sun against the natal ring.
    void BtnEclipsesClick();
    void BtnLunaisonsClick();
    void GridEclipsesDblClick();
    void BtnFermerTexteClick();
    // The return panel: "RS RL" shows it, "Annuler" hides it; "Ok" moves the dial to the solar
    // return of the start date's year or to the first lunar return after its day, with the
    // pointer on the transiting Sun (Moon) against the natal ring. A start date that is no date
    // is named in a warning, the focus back on it, and nothing is computed.
    void BtnClr1Click();
    void BtnExitClick();
    bool MaskEditDateStartExit();
    void Button1Click();
    // The atlas browser, filled with the place of the fields; the town chosen there comes back
    // into the place fields and the dial is computed again; the zone field is left as it is.
    void BtnOuvrirAtlasLocalClick();
    void RemettreLieu(const QString& ville, const QString& longitude, const QString& latitude, const QString& pays);
    // The colour question, the print dialog and the page.
    void BtnImprimerClick();
    // The page on a surface of `largeur` x `hauteur` pixels: heading, dial, table and tree; a
    // tree that runs past the sheet's foot goes on through `pageSuivante` (a new sheet, drawn
    // from its top).
    void DessinerPage(TCanvas& c, int largeur, int hauteur, bool couleurs, const std::function<void()>& pageSuivante);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The quick ephemeris its key 'q' opened, while that window is open.
    QPointer<TFormQuickEphem> ephemerideRapide;
    void Disposer();
    // The window's parts, built in this order by Disposer.
    void PlacerCadran(int cote, int largeurPanneau);
    // The dial's picture, its centre and its rings' radii for a side of `cote` pixels.
    void MesurerCadran(int cote, int largeurPanneau);
    // The dial and the panels placed again, and the dial drawn again, at the window's new size.
    void PlacerALaTailleCosmo();
    // What the last action drew over the dial after drawing it (the progressed Moon's mark, an
    // eclipse's glyph, the isotrapezes), drawn again over the dial at a new size; a dial drawn
    // anew forgets it.
    std::function<void(TCanvas&)> SurimpressionCadran;
    // The width kept for each panel beside the dial, and the dial's least side.
    int MargePanneauxCosmo = 250;
    static constexpr int CoteMinimalCosmo = 300;
    void ConstruirePanneauAge(int cote, int largeurPanneau);
    void ConstruirePanneauFigure(int largeurPanneau, int hauteurClient, const QFont& symboles);
    void ConstruireHarmoniqueEtOrbes(QVBoxLayout* g);
    void ConstruireAnneauxEtMiPoint(QVBoxLayout* g, int largeurPanneau, const QFont& symboles);
    void ConstruireOutilsFigure(QVBoxLayout* g);
    void ConstruireEvenements(QVBoxLayout* g);
    void ConstruirePanneauMoment(int cote, int largeurPanneau, int hauteurClient, const QFont& symboles);
    void ConstruireChampsMoment(QVBoxLayout* d);
    void ConstruireBoutonsPas(QVBoxLayout* d);
    void ConstruireArcEtArbre(QVBoxLayout* d, const QFont& symboles);
    void ConstruirePanneauTexte(int largeurPanneau, int hauteurClient);
    // What the natal ring was last spread from: its longitudes, the followed pair, the harmonic.
    std::array<double, 16> EntreesAnneauNatal = {};
    void FixerCurseurAge(int age);
    // What the dial and its table were last computed from, and the controls that show it.
    struct TAffichageCosmo {
        double Jour = 0, InstantChamps = 0, HeureLue = 0;
        float FractionJour = 0, LuneProgressee = 0;
        int Age = 0;
        QString DateChamps, HeureChamps;
        TCadranCosmo Cadran;
        std::array<double, 16> EntreesNatal = {};
        std::array<QString, 8> Champs;
        std::array<int, 3> Listes = {};
    };
    // Each member the display shows with the field of TAffichageCosmo that keeps it, handed in
    // pairs to `f`: the one list that reading the display and putting it back both walk.
    template <class Fenetre, class Affichage, class F>
    static void AppairerAffichageCosmo(Fenetre& w, Affichage& a, F&& f)
    {
        f(w.JourCosmo, a.Jour);
        f(w.InstantChampsCosmo, a.InstantChamps);
        f(w.HeureLueCosmo, a.HeureLue);
        f(w.FractionJourTU, a.FractionJour);
        f(w.LuneProgressee, a.LuneProgressee);
        f(w.AgeAnnees, a.Age);
        f(w.DateChampsCosmo, a.DateChamps);
        f(w.HeureChampsCosmo, a.HeureChamps);
        f(w.Cadran, a.Cadran);
        f(w.EntreesAnneauNatal, a.EntreesNatal);
    }
    TAffichageCosmo LireAffichage() const;
    TAffichageCosmo AffichageMontre;
    void RemettreAffichage(const TAffichageCosmo& a);
    std::array<QLineEdit*, 8> ChampsAffichage() const;
    std::array<QComboBox*, 3> ListesAffichage() const;
    // Every action of the window: guarded, and put back where it found the display if it fails.
    void ActionCosmo(const std::function<void()>& action);
    void PositionsCouleurZone(TColor c);
    // One row of the event list: glyph, the Sun, the Moon (or a blank), date and time, the
    // event's longitude in degrees and its Julian day (UT).
    void AjouterEvenement(char glyphe, double soleil, const std::string& lune, double longitude, double jdUT,
                          const char* formatJour);
    // The rings from `premier` to `dernier` (1..3), the progressed Moon with the transit ring.
    void DessinerAnneaux(TCanvas& c, int premier, int dernier);
    // The angle on the dial of the pointer's axis, and whether it crosses a ring's glyphs.
    double AngleAxeCadran() const;
    bool AxeTraverseAnneau(int anneau) const;
    // The part of the dial that the moment does not move, at the image's size: the crowns, the
    // scale, the divisions, and the natal ring unless the pointer's axis crosses it (its glyphs
    // then step aside from the axis, on the layer the slider draws); drawn again when what it
    // shows changes.
    const QImage& FondCadran();
    QImage FondCache;
    QByteArray CleFond;
    // The areas the last refresh drew over that picture, and the window's picture as it left it:
    // the next refresh puts back only those areas, unless something else drew on the picture.
    std::vector<QRect> ZonesDessinees;
    qint64 CleImageDessinee = 0, CleFondDessine = 0;
    // The window's glyphs, each drawn once (letter on its background) and then copied where the
    // slider puts it; the page and the test surfaces get the texts themselves.
    struct TGlypheCache {
        QImage Image;
        QPoint Decalage;  // from the glyph's centre to the picture's corner
        // Laid on the window without a painter: the opaque runs (row, first column, length),
        // the partly clear pixels (row, column, premultiplied value) and the box of both.
        std::vector<std::array<int, 3>> Traits, DemiTeintes;
        QRect Encre;
    };
    std::map<std::tuple<QString, int, TColor, TColor, QString>, TGlypheCache> GlyphesCache;
    void GlypheCentre(TCanvas& c, QPoint centre, const QString& texte);
    bool restitue = false;
};


// The machine's zone as the zone field writes it: hours east, with ".MM" when it is not whole.
std::string FuseauMachineCosmo();
// The zone of the moment in hours east: a text "L" (local mean time) gives the place's longitude
// (text DDD.MM, east positive) over 15; other texts are read as chart records write them.
double FuseauMomentCosmo(const std::string& fuseau, const std::string& longitude);
