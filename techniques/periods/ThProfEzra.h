// The chart profected after Ibn Ezra: the sky turned one mundane house a year, every point kept
// at its natal domitude and pole, drawn outside the natal chart with the aspects profected to
// natal or profected to profected, the two charts' angles in a small table, the solar return of
// the year beside them on demand, and one printed page. Placidus houses only.
#pragma once

#include <QWidget>

#include <array>

#include "core/FicheClient.h"
#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/commun/BiRoue.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TImage;
class TKStringGrid;
struct TOuvertureProfectionEzra;

// The bi-wheel's numbers for the chart profected after Ibn Ezra.
TVarianteBiRoue VarianteProfectionEzra();

class TFormThProf_Ezra : public QWidget {
    Q_OBJECT
public:
    // `ouverture`: the natal profection tables its command computed (nullptr: none handed).
    explicit TFormThProf_Ezra(QWidget* parent = nullptr, const TOuvertureProfectionEzra* ouverture = nullptr);
    ~TFormThProf_Ezra() override;

    TImage* Image1 = nullptr;
    TImage* ImageRS = nullptr;
    QFrame* Panel1 = nullptr;
    TKStringGrid* GridProf = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BitBtnNow = nullptr;
    // The step buttons in the order of their tags 1 to 6: +1, −1, +10, −10, +30, −30 days.
    std::array<QPushButton*, 7> BoutonsPas{};
    QSpinBox* SpinEditOrbe = nullptr;
    QPushButton* Button1 = nullptr;  // "P/N"
    QPushButton* Button2 = nullptr;  // "P/P"
    QPushButton* BitBtnRetourSolaire = nullptr;
    QPushButton* BtnCacherRS = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* SpeedButtonFermer = nullptr;

    double JdNatal = 0, JdCible = 0, AgeProfection = 0, LatitudeNatale = 0;
    // The house system asked whose cusps the library could not give the natal wheel (Placidus
    // beyond the polar circles: Porphyry's are drawn), 0 when they are of it.
    uint8_t SystemeRefuseNatal = 0;
    float OrbeProfection = 0;
    uint8_t ModeAspects = 1;
    TAnneeEzra Annee;
    TTablesEzra Tables;
    bool TablesLues = false;
    TFicheClient FicheSauveeEzra;
    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    void ButtonCalculClick();
    void BitBtnNowClick();
    void SpeedButton1Click(int tag);
    void SpinEditOrbeChange();
    void Button1Click();
    void Button2Click();
    void BitBtnRetourSolaireClick();
    void BitBtnImprimerClick();
    void CalculerProfectionEzra();
    void Dessiner();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TThemeOuverture natal;
    bool ficheRetour = false;
    TFicheClient ficheRS;
    TCanvas& Dessin();
    void RemettreNatal();
    void Entete(TCanvas& c, const TBiRoue& r);
    void DessinerRevolutionSolaire(int age);
};

