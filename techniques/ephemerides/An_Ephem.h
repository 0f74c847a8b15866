// The annual ephemerides window: a year, one kind of dated sky event and "Calculer" list the
// year's stations, ingresses, exact aspects, ten years of eclipses, a Saros series, the
// lunations, the month table of lunar ingresses or the lunar houses of six lunations. A
// double-click hands the listed instant to the entry window, which casts its chart.
//
// The searches are the functions of EphemCalculs.h; this window only fills its grids from them.
// Kinds whose search is not built yet stay disabled, as does printing.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "techniques/ephemerides/FenetresEphemerides.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TCanvas;
class TImage;
class TKStringGrid;
struct TLigneEphem;
struct TListeEphem;
struct TTrio;

class TFormEphemerides : public QWidget {
    Q_OBJECT
public:
    // The kinds of event, in the order of the radio items.
    enum Genre {
        Stations, Aspects, Ingres, Eclipses, SerieSaros, Lunaisons, Occultations, IngresLunaires,
        MaisonsLunaires, PhasesMercure, PhasesVenus, Elongations, LuneNoire, EquationTemps
    };

    explicit TFormEphemerides(QWidget* parent = nullptr);
    ~TFormEphemerides() override;

    QFrame* Panel1 = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QGroupBox* RadioGroupEvent = nullptr;
    QButtonGroup* GroupeEvenements = nullptr;
    QFrame* PanelSaros = nullptr;
    QLineEdit* MaskEditSaros = nullptr;
    QFrame* PanelAspects = nullptr;
    QButtonGroup* RadioGroupPlanets = nullptr;
    QListWidget* CheckListAspect = nullptr;
    QCheckBox* CheckBoxMoonOnly = nullptr;
    QFrame* PanelMoonAspects = nullptr;
    QSpinBox* SpinEditMois = nullptr;
    QButtonGroup* RadioGroupQuinzaine = nullptr;
    QPushButton* Button3 = nullptr;
    // Tools present but not offered: created hidden and never shown.
    QPushButton* Button5 = nullptr;
    QPushButton* BtnRetroSaturne = nullptr;
    QPushButton* ButtonExporter = nullptr;
    QPushButton* Button4 = nullptr;
    // The triple-conjunction tool.
    QFrame* PanelTrio = nullptr;
    QButtonGroup* RadioGroupTypeCalcul = nullptr;
    QListWidget* CheckListPlanetesTrio = nullptr;
    QLineEdit* MaskEditDateDebutTrio = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QComboBox* ComboBoxDuree = nullptr;
    QSpinBox* SpinEditOrbe = nullptr;
    QLineEdit* Editminimum = nullptr;
    QLineEdit* EditLastConj = nullptr;
    QPushButton* BtnCalculTrio = nullptr;
    QPushButton* BitBtnAnnulerTrio = nullptr;
    QFrame* PanelMaisons = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    TKStringGrid* GridLune = nullptr;
    TKStringGrid* GridMaisons = nullptr;
    TImage* Image1 = nullptr;
    // The yearly pages (Black Moon, equation of time), taller than a laptop's screen, scroll.
    QScrollArea* DefilPage = nullptr;
    TImage* ImagePage = nullptr;

    int Genre() const;

    void RadioGroupEventClick();
    void ButtonCalculerClick();
    void AjusterColonnes();
    void TrierListe();
    void NewGridSelectCell(int col, int row);
    void NewGridDblClick();
    // In triple-conjunction mode, the wheel of the selected row's instant on the image.
    void NewGridClick();
    void GridLuneSelectCell(int col, int row);
    void GridLuneDblClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void BtnRetroSaturneClick();
    void ButtonExporterClick();
    void Button4Click();
    void BitBtnAnnulerTrioClick();
    void RadioGroupTypeCalculClick();
    void BtnCalculTrioClick();
    void ButtonImprimerClick();
    // The yearly pages, drawn on any canvas (the window's image, the printer, a recording one);
    // `fondBlanc` fills the given size white first.
    void LongitudesLuneNoire(TCanvas& c, bool fondBlanc = false, int largeur = 0, int hauteur = 0);
    void EquationDuTemps(TCanvas& c, bool fondBlanc = false, int largeur = 0, int hauteur = 0);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    // The listing to the right of the left panel; with the triple-conjunction tool shown, kept
    // to the left of its panel and wheel, so that they hide none of its columns.
    void PlacerGrille(bool outilTrio);
    // The size a yearly page takes on that canvas.
    QSize TaillePageAnnuelle(TCanvas& c);
    void PreparerColonnes();
    bool LireAspects(std::vector<int32_t>& aspects);
    void NouvelleListe();
    void AjouterLignes(const std::vector<TLigneEphem>& lignes);
    // False, the list emptied after the one error box, when the search's positions failed.
    bool Remplir(const TListeEphem& liste);
    void ColonnesDeuxCorps();
    void IngresLunairesDansGrille(int32_t annee);
    void Transmettre(const std::string& nom, double jd);
    void ImprimerListe();
    void ImprimerIngresLunaires();
    void ImprimerMaisonsLunaires();
    void Boucles(int32_t corps, double jdDebut, int32_t jours, const char* fichier);
    int largeurA = 7;
    QString titreListe;      // the listing's title, printed as its heading
    int32_t anneeListe = 0;  // the year of the last "Calculer"
    bool maitresAffiches = false;
    bool pageLuneNoire = false, pageEquation = false;
    bool modeTrio = false;
    // The display set, house system and point count of the current chart while the
    // triple-conjunction tool holds its own (points 1 to 10 and both nodes, no houses).
    TReglagesRoueInstant reglagesTrio;
    void CreerPanelTrio();
    void ColonnesTrio();
    void AfficherTrio(const TTrio& r);
    // The frame of both yearly pages, then each day's place on it.
    void PageAnnuelle(TCanvas& c, const QString& titre, double premier, bool fondBlanc, int largeur, int hauteur,
                      const std::function<void(double jd, int x, int y, bool premierDuMois)>& jour);
    int colonne = 0, ligne = -1;
    int colonneLune = 0, ligneLune = -1;
};

