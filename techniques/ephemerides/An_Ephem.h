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
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TKStringGrid;
struct TLigneEphem;
struct TListeEphem;

class TFormEphemerides : public QWidget {
    Q_OBJECT
public:
    // The kinds of event, in the order of the radio items.
    enum Genre {
        Stations, Aspects, Ingres, Eclipses, SerieSaros, Lunaisons, Occultations, IngresLunaires,
        MaisonsLunaires, PhasesMercure, PhasesVenus, Elongations, LuneNoire, EquationTemps
    };

    explicit TFormEphemerides(QWidget* parent = nullptr);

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
    QFrame* PanelMaisons = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    TKStringGrid* GridLune = nullptr;
    TKStringGrid* GridMaisons = nullptr;

    int Genre() const;

    void RadioGroupEventClick();
    void ButtonCalculerClick();
    void AjusterColonnes();
    void TrierListe();
    void NewGridSelectCell(int col, int row);
    void NewGridDblClick();
    void GridLuneSelectCell(int col, int row);
    void GridLuneDblClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void BtnRetroSaturneClick();
    void ButtonExporterClick();
    void ButtonImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void PreparerColonnes();
    bool LireAspects(std::vector<int32_t>& aspects);
    void NouvelleListe();
    void AjouterLignes(const std::vector<TLigneEphem>& lignes);
    void Remplir(const TListeEphem& liste);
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
    int colonne = 0, ligne = -1;
    int colonneLune = 0, ligneLune = -1;
};

extern TFormEphemerides* FormEphemerides;
