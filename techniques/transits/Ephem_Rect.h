// The harmonic transit graph: time from left to right over three months to ninety years, the
// ecliptic longitude folded into one range of 360°/n from top to bottom. Natal points (or cusps)
// are dashed lines, transiting bodies curves; a curve meets a line where the body stands at a
// multiple of 360°/n from the natal point. Instead of the curves, the graph can show the solar and
// lunar eclipses of the span, listed in time order beside it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TImage;
class TKStringGrid;

// --- The arithmetic of the graph --------------------------------------------------------------

enum TEtendue : uint8_t { Trois_Mois, Un_An, Cinq_Ans, Dix_Ans, Quatre_Vingt_Dix_Ans };
struct TPasEtendue {
    int32_t NbJours;
    uint8_t PasJours;
    uint16_t NbPas;
};
// Days covered, days between samples and samples after the first; "1 an" samples every 2 days
// when Mercury is among the transiting bodies.
TPasEtendue PasEtendue(TEtendue etendue, bool avecMercure);
// The harmonic of an item of the scale list (0 to 12): 1 to 12, then 16.
int32_t HarmoniqueItem(int item);
// 2π/n in single precision, and the whole degrees of that range (39 for n = 9).
float PasHarmoniqueDe(int32_t n);
int32_t DegresPlageDe(float pasHarmonique);
// The last day searched for eclipses: the graph's right edge, the whole span the graph covers.
double FinEclipses(double jourDepart, TEtendue etendue);
// The start date one step forwards or backwards: three months, one, five or ten years; the day of
// the month stays.
void PeriodeSuivante(TEtendue etendue, bool avant, int32_t& jour, int32_t& mois, int32_t& annee);
// The first lunation number (whole: New Moon, half: Full Moon) of the graph starting at jd.
double PremiereLunaison(double jourDepart);

struct TEclipse {
    bool Solaire;
    double Jour;       // UT of the greatest eclipse
    double Longitude;  // the Sun's (solar) or the Moon's (lunar), radians
    double Soleil;     // the Sun's, radians
};
// The solar and lunar eclipses from debut to fin (UT), in time order; their bodies are computed
// in the ephemeris column `colonne` of Positions. A search the library cannot answer ends the list.
std::vector<TEclipse> EclipsesPeriode(double debut, double fin, uint8_t colonne = 1);

class TFormEphemRect : public QWidget {
    Q_OBJECT
public:
    explicit TFormEphemRect(QWidget* parent = nullptr);
    ~TFormEphemRect() override;

    QMenuBar* MainMenu1 = nullptr;
    QAction* Quitter1 = nullptr;
    QAction* Imprimer1 = nullptr;
    QAction* Listeclipses1 = nullptr;
    QAction* Paramtres1 = nullptr;
    TImage* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QFrame* UpDown1 = nullptr;
    QToolButton* UpDownPrecedent = nullptr;
    QToolButton* UpDownSuivant = nullptr;
    QFrame* PanelParam = nullptr;
    QListWidget* CheckListRadix = nullptr;
    QListWidget* CheckListTransit = nullptr;
    QListWidget* CheckListOptions = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QSpinBox* SpinEditPenWidth = nullptr;
    QCheckBox* CheckBoxCouleur = nullptr;
    QCheckBox* CheckBoxLunaisons = nullptr;
    QRadioButton* RadioTransits = nullptr;
    QRadioButton* RadioEclipses = nullptr;
    std::vector<QRadioButton*> RadioGroupEtendue;
    QComboBox* ComboEchelle = nullptr;
    QPushButton* BitBtnSelectAll = nullptr;
    QPushButton* BtnCalculer = nullptr;
    QPushButton* BtnAnnuler = nullptr;
    TKStringGrid* GridEclipses = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    int32_t JourD = 0, MoisD = 0, AnneeD = 0;
    double JourDepart = 0;
    int32_t Harmonique = 1;
    float PasHarmonique = 0;
    int32_t NbJours = 0;
    uint8_t PasJours = 1;
    uint16_t NbPas = 0;
    int x0 = 0, y0 = 0, BordDroit = 0, BordInf = 0, Larg = 0, Hauteur = 0;
    float PixelsParDegre = 0, PixelsParJour = 0;
    int32_t DegresPlage = 0;
    std::vector<uint8_t> ListeRadix, ListeTransit;
    bool ModeMaisons = false;
    std::vector<TEclipse> Eclipses;
    uint8_t EpaisseurTrait = 1;
    bool EnImpression = false;
    bool GrapheCalcule = false;
    // Whether the page being printed is in colours: the window's tick, never the program's
    // printing setting, which other windows print with.
    bool PageEnCouleurs = false;
    int DerniereAbscisse = 0;

    TEtendue Etendue() const;
    bool ModeEclipses() const;
    int OrdonneeRepliee(double longitude) const;
    int Abscisse(double jour) const;

    void BtnCalculerClick();
    void BtnAnnulerClick();
    void Paramtres1Click();
    bool DateTextToJd();
    void Afficher();
    void UpDown1ChangingEx(bool avant);
    void Image1MouseMove(int x, int y);
    void Image1Click();
    void Imprimer1Click();
    void Listeclipses1Click();
    void BitBtnSelectAllClick();
    void CheckListRadixClickCheck();
    void RadioChoixEventClick();
    void RadioGroupEtendueClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TCanvas& Canevas();
    void DessinerBornes(TCanvas& c, int G);
    void DessinerPlanetesRadix(TCanvas& c, int L);
    void DessinerMaisonsRadix(TCanvas& c);
    void DessinerPlanetesTransit(TCanvas& c, int L);
    void DessinerEclipses(TCanvas& c);
    void DessinerEchelle(TCanvas& c, int F);
    TColor CouleurPoint(int p) const;
    QString GlyphePointRect(int p) const;
    double LongitudeTransit(int p, double jour, uint8_t colonne);
    bool PremierClicTout = true;
    int LargeurImage = 0, HauteurImage = 0;
};
