// The statistics over chart files: the user ticks chart files of the program folder, their
// records merge into one working set, and criteria on positions, rulers, aspects and midpoints
// select records one after another, each combined with the result so far by "Ou" (union),
// "Et" (intersection) or "Sauf" (difference). The result can be saved as a chart file.
//
// A criterion computes, for each record, only the bodies its test reads (houses only when it
// needs cusps or angles), never the whole chart; the tests themselves are pure functions of
// longitudes so that they can be checked without a window. The run leaves the chart state
// holding the last record read.
//
// The working set and the result of the last criterion, which the first program kept in the
// working files "SourceStat.ths" and "Provisoire.ths", are kept in the window's memory: only the
// window reads them, so neither another window nor another copy of the program running on the
// same folder can change what a criterion reads.
#pragma once

#include <QWidget>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/FicheClient.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class TBtnClr;
class TKStringGrid;

class TFormStat;

// The glyph letters of the points the window offers: 'A'..'O' for points 1..15, 'Q' for 16
// (Chiron), 'S' for 18 (Ceres); 0 elsewhere.
extern const char LettresPointsStat[19];
// The ruler of each sign, Aries to Pisces, with the modern rulers of Scorpio, Aquarius, Pisces.
extern const uint8_t MaitresModernes[13];

// ---- The tests, on longitudes ----------------------------------------------------------------

// The house (1..12) of a longitude in radians among the current cusps; a longitude on a cusp
// belongs to the house the cusp opens; 0 when the cusps give none (all equal, out of order).
uint8_t PosEnMaison(double longitude);
// Sign 1..12 of a longitude in degrees, and its decan 1..3 (10° and 20° close decans 1 and 2).
uint8_t SigneStat(double degres);
uint8_t DecanStat(double degres);
// True when the separation of x and y (radians), folded into [0, pi], lies within the orb of one
// of the aspects (numbers 1..14): the natal orb, or 1° when `orbeUnDegre`.
bool EnAspectStat(double x, double y, const std::vector<int>& aspects, bool orbeUnDegre);
// True when c stands within 2° of the midpoint of a and b on the shorter arc, or of the point
// opposite it (radians).
bool SurAxeMiPoint(double a, double b, double c);

// ---- Criteria ----------------------------------------------------------------------------------

enum class TypeCritere { Signe, Maison, MaitreEnMaison, MaitreEnSigne, Terme, Retrograde, Aspect,
                         MaitreEnAspect, MiPoint };

struct TCritereStat {
    TypeCritere type = TypeCritere::Signe;
    int point = 1;                 // the point tested; the first planet of aspects and midpoints
    int point2 = 2;                // second point of an aspect; second planet of a midpoint
    int central = 1;               // central point of a midpoint
    int maison = 1;                // house whose ruler is tested
    int decan = 0;                 // 0: none
    int maitreTerme = 3;           // ruler of the term asked (3..7)
    std::vector<int> ensemble;     // signs (1..12) or houses (1..12) asked
    std::vector<int> aspects;      // aspects asked (1..14)
    bool orbeUnDegre = false;
};

// The moment of a record (its texts read by position), the obliquity, column 1 as the target of
// the ephemeris calls, and the houses when asked; the Julian day (UT). A record that names no
// moment (DefautMomentFiche) throws EConvertError with its cause.
double CalculerMomentFicheStat(const TFicheClient& fiche, bool maisons);
// Computes what the criterion reads for the record, then tests it.
bool FicheRepondCritere(const TCritereStat& critere, const TFicheClient& fiche);
// The share "12.5%" of n records among `base`; "0.0%" for an empty working set.
std::string PartStat(int n, int base);

class TFormStat : public QWidget {
    Q_OBJECT
public:
    explicit TFormStat(QWidget* parent = nullptr);
    ~TFormStat() override;

    // --- Handlers, public so that tests drive them as the events would ---------------------------
    void FormCreate();
    void BtnSelectAllClick();
    void BtnValiderClick();
    void BtnOrClick();
    void BtnAndClick();
    void BtnSaufClick();
    void BtnAspectsClick();
    void BtnSigneClick();
    void BtnMaisonClick();
    void BtnMaisonOuSigneClick();
    void BtnAnnulerClick();
    void BtnClrMsEnMsClick();
    void BtnClrMaitreMaisEnSigneClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BtnClr3Click();
    void BitBtn6Click();
    void BitBtn5Click();
    void BtnClrRetroClick();
    void BtnClr2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BtnClr4Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void Fermer1Click();
    void Enregistrer1Click();
    // F1 and Escape, wherever the focus is; true when the key was used.
    bool FormKeyDown(int key);

    // The criteria, run from their panels' OK buttons.
    void CalculerPlaneteEnSigne();
    void CalculerPlaneteEnMaison();
    void RechercherMaitreEnMaison();
    void RechercherMaitreDeMaisonEnSigne();
    void RechercherTermes();
    void CalculAspectsAuMaitreDeMaison();
    void RechercherMiPoints();

    // --- Controls ------------------------------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QAction* Enregistrer1 = nullptr;
    QAction* Fermer1 = nullptr;
    QFrame* Panel1 = nullptr;
    QGroupBox* RadioGroupPl1 = nullptr;
    QGroupBox* RadioGroupPL2 = nullptr;
    QListWidget* CheckListBoxAspect = nullptr;
    QCheckBox* CheckBoxSmallOrb2 = nullptr;
    QFrame* PanelBoolean = nullptr;
    QPushButton* BtnOr = nullptr;
    QPushButton* BtnAnd = nullptr;
    QPushButton* BtnSauf = nullptr;
    QLabel* LabelOperateur = nullptr;
    QFrame* PanelBoutons = nullptr;
    TBtnClr* BtnAspects = nullptr;
    TBtnClr* BtnSigne = nullptr;
    TBtnClr* BtnClr3 = nullptr;
    TBtnClr* BtnMaison = nullptr;
    TBtnClr* BtnClrMsEnMs = nullptr;
    TBtnClr* BtnClrMaitreMaisEnSigne = nullptr;
    TBtnClr* BtnClrRetro = nullptr;
    TBtnClr* BtnClr2 = nullptr;
    TBtnClr* BtnClr4 = nullptr;
    TKStringGrid* Gridclient = nullptr;
    TKStringGrid* GridTreatment = nullptr;
    QFrame* PanelFileSelection = nullptr;
    QTreeWidget* ListView1 = nullptr;
    TBtnClr* BtnSelectAll = nullptr;
    TBtnClr* BtnValider = nullptr;
    QLabel* LabelCompteur = nullptr;
    QLineEdit* EditCompteur = nullptr;
    QLabel* LabelNbreFiches = nullptr;
    QLineEdit* EditNbreFiches = nullptr;

    // Sign or house panel.
    QFrame* PanelSigneOuMaison = nullptr;
    QGroupBox* RadioGroupDecan = nullptr;
    QListWidget* CheckListBoxSigne = nullptr;
    QListWidget* CheckListBoxMaison = nullptr;
    QPushButton* BtnMaisonOuSigne = nullptr;
    QPushButton* BtnAnnuler = nullptr;
    // Ruler of a house in a house or a sign.
    QFrame* PanelMaitreMsEnSigneOuMs = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* RadioGroupMs = nullptr;
    QListWidget* CheckListBoxSigneBis = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    // Term.
    QFrame* PanelTerme = nullptr;
    QLabel* Label7 = nullptr;
    QGroupBox* RadioGroupTerme = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    // Ruler of a house in aspect.
    QFrame* PanelMaitreDeMsEnAspect = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* RadioGroupPLMaitre = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* RadioGroupAspectVers = nullptr;
    QListWidget* CheckListBoxAspDuMaitre = nullptr;
    QCheckBox* CheckBoxSmallOrb = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // Midpoint.
    QFrame* PanelPlanete = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* RadioGroupPlaneteMP = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn8 = nullptr;

    // --- State -----------------------------------------------------------------------------------
    std::string Operateur = "Ou";
    bool ModeSauf = false;
    bool PremierCritere = true;
    int NbCriteres = 0;
    int NbFichesResultat = 0;
    bool ToutSelectionne = false;
    bool AvecDecan = false;
    int DecanChoisi = 0;
    bool MaitreEnMaison = false;

    // The selected item of a radio group.
    static int ItemIndex(QGroupBox* groupe);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void ConstruireControles();
    void PlacerPanneau(QFrame* panneau);
    // The frame every criterion runs in, once its parameters are read and checked.
    void LancerCritere(const TCritereStat& critere, const QString& texte1, const QString& texte2,
                       const QString& texte3);
    void AjouterFiche(std::vector<TFicheClient>& resultat, const TFicheClient& fiche);
    void EnleverFiche(std::vector<TFicheClient>& resultat, const std::vector<TFicheClient>& retirees);
    void EliminerDoublons();
    void EnregistreSourceStat();
    // The grid's rows as records (texts trimmed and cut as stored), in grid order, and back.
    std::vector<TFicheClient> FichesDeGrille() const;
    void RemplirGrille(const std::vector<TFicheClient>& fiches);
    void Renumeroter();
    void TrierGrille();
    int PointDe(QGroupBox* groupe) const;

    std::vector<std::string> fichiers;  // the real file name of each item of ListView1
    std::vector<TFicheClient> source_, provisoire_;
    // The chart file each record of the working set was read from, by IdentiteFiche.
    std::map<std::string, std::string> origine_;
    int nbFichesSource = 0;
};
