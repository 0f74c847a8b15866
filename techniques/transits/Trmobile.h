// The moving-transits window: the natal chart as an inner wheel, the sky of a chosen moment as an
// outer ring, their aspects as lines and in a 12 x 14 grid, the day's aspects, the resonances of
// the natal aspects, the returns of the Sun, the Moon and Mars, the eclipses and the lunations of
// a year; the moment opens as a chart of its own and prints on one page.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "techniques/commun/RadixReglages.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TBtnClr;
class TImage;
class TKStringGrid;
struct TUnitesPoseesTrMobile;

// The moment an exact-transit list row hands to the moving transits it opens: the date and hour
// as the row shows them ("dd.mm.yyyy", "hhhmm") and the row's own instant (UT, 0 when none). The
// list opens them through the registry with it as their opening value, owned by the list's own
// owner (the list closes once it has opened them): they keep it as they are created and stand at
// the row's instant, seconds included, when its minute is the one the fields show.
struct TMomentListeTransits {
    QString Date, Heure;
    double JourUT = 0;
};

// Grid positions 1..14: transiting rows 1..12, natal columns 1..14.
extern const uint8_t OrdrePointsTransit[15];
extern const char GlyphesGrilleTransit[15];

// A degree label of the wheel held back until the rest is drawn: its wanted centre, its text, its
// ink; the circles about the wheel's centre it stands between, two blanks from each (`dehors` 0:
// none beyond it), and the glyph it is read with (its index among the wheel's glyphs' inks, none
// when negative); whether its centre is the place found beside that glyph as the glyph was placed.
struct TDegreEnAttenteTrMobile {
    QPoint centre;
    QString texte;
    TColor encre;
    double dedans = 0, dehors = 0;
    int glyphe = -1;
    bool pose = false;
};

class TFormTRMobile : public QWidget {
    Q_OBJECT
public:
    // `moment`: an exact-transit list row's moment, handed by the list as the opening value.
    explicit TFormTRMobile(QWidget* parent = nullptr, std::optional<TMomentListeTransits> moment = std::nullopt);

    void FormCreate();

    // --- Controls --------------------------------------------------------------------------
    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* PanelEclipses = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QLineEdit* MaskEditOrbe = nullptr;
    QPushButton* BitBtnNow = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BtnPlus1H = nullptr, *BtnMoins1H = nullptr, *BtnPlus1 = nullptr, *BtnMoins1 = nullptr,
                *BtnPlus10 = nullptr, *BtnMoins10 = nullptr, *BtnPlus30 = nullptr, *BtnMoins30 = nullptr,
                *BtnPlus365 = nullptr, *BtnMoins365 = nullptr;
    TBtnClr* BtnTransitsConverses = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* BtnAspectsSerres = nullptr;
    QPushButton* BtnJour = nullptr;
    QPushButton* BtnTransit = nullptr;
    QPushButton* BtnRepete = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QPushButton* BtnFermer = nullptr;
    QPushButton* SpeedButton4 = nullptr, *BtnRS = nullptr, *BtnRL = nullptr, *Btn_RL_Suivante = nullptr,
                *SpeedButton1 = nullptr, *SpeedButton3 = nullptr, *SpeedButton2 = nullptr,
                *BoutonLune = nullptr, *BtnMarsReturn = nullptr, *BtnMarsSuivant = nullptr,
                *BtnRevMars = nullptr;
    TKStringGrid* GridLunaisons = nullptr;
    TKStringGrid* GridRepete = nullptr;

    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    // UT: the moment of the transits, shown and drawn.
    double JourTransit = 0;

    // --- Geometry ----------------------------------------------------------------------------
    int R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0, R7 = 0, R8 = 0, R9 = 0, R10 = 0;
    int XCentre = 0, YCentre = 0, RayonCopieTransits = 0;
    int TailleCase = 0, X0 = 0, Y0 = 0;
    float AngleDepart = 0;

    // --- Steps of the computation and the drawing ------------------------------------------------
    // The moment the fields and the mode name, into `jour`; false after the message when the
    // fields are refused. Nothing of the window changes.
    bool DateTextToJd(double& jour);
    // The same for the moment typed, whatever the mode: `jour` kept when the hour is refused.
    bool MomentTape(double& jour);
    void PositionsNatales();
    void PositionsTransit();
    void DessinerTransit();
    bool AspectsTransitNatal();
    void Nettoyer();
    void CalculerRepetitions();
    void ChercheAspectJour(bool TransitTrouve, uint8_t a, uint8_t e, uint8_t f);
    // Each ring's glyphs placed with their degrees among those `posees` holds (both rings).
    void DessinerPlanetesInterieur(TCanvas& OutPut, TUnitesPoseesTrMobile& posees, int xc, int yc, int r2, int r3,
                                   int r4, int r5, int r6, int Fontsize, const float* PosVnat, const uint8_t* points,
                                   int n, float Start);
    void DessinerPlanetesExterieur(TCanvas& OutPut, TUnitesPoseesTrMobile& posees, int xc, int yc, int r2, int r7,
                                   int r8, int r9, int FontSize, float Start);

    // --- Handlers ------------------------------------------------------------------------------
    void BitBtnNowClick();
    void ButtonCalculClick();
    void BtnPlus1Click(int Tag);
    void BtnTransitClick();
    void BtnAspectsSerresClick();
    void BtnJourClick();
    void BtnRepeteClick();
    void BtnTransitsConversesClick();
    void MaskEditDateExit();
    void MaskEditDateKeyPress();
    void BtnRevMarsClick();
    void BtnImprimerClick();
    void BtnRSClick();
    void SpeedButton4Click();
    void BtnRLClick();
    void Btn_RL_SuivanteClick();
    void BtnMarsReturnClick();
    void BtnMarsSuivantClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BoutonLuneClick();
    void GridLunaisonsClick();

    // Every change of the moment: the natal chart under the settings and the sky at `jour`
    // computed first (a failure stops there, the window as it was), then the moment kept, `poser`
    // putting in place what the action shows beside it (its fields, modes and heading), and the
    // wheel, grid and resonances drawn.
    template <class F>
    void AllerA(double jour, F&& poser)
    {
        CalculerInstant(jour);
        poser();
        JourTransit = jour;
        DessinerChaine();
    }
    // The wheel, the grid and the resonances drawn from what the tables hold.
    void DessinerChaine();
    // The wheel and the grid drawn again as the last step drew them, from what it computed (a new
    // size of the picture): the library asked nothing.
    void RedessinerChaine();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // The window's own chart and moments: each window on its chart, whatever another one computed.
    double JourNatal = 0;
    double LuneNatale = 0;
    double MarsNatal = 0;
    // The natal reference, computed again under the settings at each action that draws it.
    TRadixSelonReglages Natal;
    // The transits' glyphs as the last computation spread them: the bodies the settings selected
    // then, past which the outer set still holds those of an earlier, larger selection.
    uint8_t NbGlyphesTransit = 0;
    float OrbeTransit = 0;              // radians after the check
    double JourRetourMars = 0;
    std::string TexteEntete, TexteBasPage;
    bool ModeRetourMars = false, ModeAspectsSerres = false, ModeAspectsJour = false, SuiteRetourMars = false,
         ModeRevolutionSolaire = false, ModeRevolutionLunaire = false, ModeEclipseSolaire = false,
         ModeEclipseLunaire = false;

    TCanvas& Dessin();
    // The natal chart under the settings of the moment and the sky at `jour`, into the tables.
    void CalculerInstant(double jour);
    // The natal values the window reads from its reference, after it was computed again.
    void ReprendreNatal();
    // Before an action that redraws only the grid: a natal chart the settings changed brings the
    // whole wheel again at the moment shown.
    void RoueSelonReglages();
    void AfficherTitres();
    // The wheel's radii and centre for the picture's size, and that size.
    void PlacerRoue();
    QSize TailleRoue;
    // The grid of the transits' aspects to the natal chart (under the orb last accepted), or of
    // the day's aspects among the transits, drawn from the tables.
    void DessinerAspectsTransitNatal();
    void DessinerAspectsJour();
    bool VerifierOrbe();
    // Day, month and year of the date field; false after the message when it is incomplete.
    bool LireDate(int32_t& jour, int32_t& mois, int32_t& annee);
    // Writes a UT instant into the date and hour fields and keeps it: while the fields still read
    // what was written, the moment is that instant, seconds included, not their minute.
    void AfficherMoment(double jd);
    double InstantChampsTransits = 0;
    QString DateChampsTransits, HeureChampsTransits;
    // An event found at `jour`: `modes` set once its sky is computed, the fields and heading then.
    void MontrerEvenement(double jour, const std::string& suffixe, const std::function<void()>& modes);
    void RechercheRL(double depart, const std::function<void()>& modes);
    // The date given at the hour the field shows (UT), as the event searches start from it.
    double InstantChampsEvenement(int32_t jour, int32_t mois, int32_t annee) const;
    void DessinerCaseAspect(TCanvas& c, int p, int q, int a, double orbe, double l1, double l2);
    void EclipseSuivante(bool solaire, double depuis);
    void ImprimerPage();
    // A point's glyph centred on g, with its retrograde mark.
    void GlypheRoue(TCanvas& c, QPoint g, uint8_t p, bool retrograde, int taille);
    // A degree label wanted centred at `d`, between the circles of radii `dedans` and `dehors`
    // (none beyond when 0), read with the glyph `glyphe` of the wheel, in the order placed (none
    // when negative), `pose` when `d` was found beside that glyph with it: held back until the
    // wheel's glyphs and strokes are drawn, then written at the nearest free place to it.
    void DegreRoue(QPoint d, double longitude, TColor encre, double dedans, double dehors, int glyphe = -1,
                   bool pose = false);
    // The labels held back, each read with its glyph among `glyphes` (their inks with their marks').
    void EcrireDegresRoue(TCanvas& c, const std::vector<QRect>& glyphes);
    std::vector<TDegreEnAttenteTrMobile> DegresEnAttente;
    // The inks of the wheel's house numerals, as drawn: the degree labels stand two blanks from them.
    std::vector<QRect> EncresNumerauxRoue;
    int BlancNumerauxRoue = 0;
    int LigneLunaison = 0;
    // The list row's moment the window opens on, handed by its opener; none once it is shown.
    std::optional<TMomentListeTransits> MomentListe;
};
