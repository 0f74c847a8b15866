// The life clock: an age point that stands on the Ascendant at birth and crosses each house of
// the natal chart in six years. The wheel is marked with the ages at the cusps; the table lists
// the dates at which the age point reaches signs, golden sections, aspect points and cusps; for a
// chosen row or a typed date the window shows the age point, the transits of that moment in an
// outer ring, and the transits and progressions against the natal points in two grids.
#pragma once

#include <QWidget>

#include "core/FicheClient.h"
#include "techniques/periods/CyclesCalcul.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TImage;
class TKStringGrid;

class TFormLifeClock : public QWidget {
public:
    explicit TFormLifeClock(QWidget* parent = nullptr);
    ~TFormLifeClock() override;

    QButtonGroup* RadioGroupNNVrai = nullptr;      // 0 "Vrais", 1 "Moyens"
    QPushButton* ButtonDessiner = nullptr;         // "Redessiner thème"
    QButtonGroup* RadioGroupTrancheAge = nullptr;  // "0-45 ans", "45-72 ans", "72-108 ans"
    QPushButton* BtnTableau = nullptr;             // "Calculer"
    QPushButton* BitBtn1 = nullptr;                // "Copier thème"
    QPushButton* BitBtnImprimer = nullptr;         // "Imprimer table"
    QSpinBox* SpinEditOrbProgress = nullptr;
    QSpinBox* SpinEditOrbTransit = nullptr;
    TImage* Image1 = nullptr;
    TImage* ImageTransit = nullptr;
    TImage* ImageProgress = nullptr;
    TKStringGrid* NewGrid = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QPushButton* Button1 = nullptr;                // "Calcul"

    void ButtonDessinerClick();
    void BtnTableauClick();
    void NewGridSelectCell(int row) { LigneChoisie = row; }
    void NewGridDblClick();
    void Button1Click();
    void BitBtn1Click();
    void BitBtnImprimerClick();

    // The age point of the selected moment.
    double JourJulienLocal = 0;
    double JourJulienChoisi = 0;
    double AgeDansCycle = 0;
    double LongitudePointAge = 0;
    // The moment (local JD) whose progressions the grid shows, and the age it stands for.
    double JourProgresse = 0;
    TMaisonsAge Maisons;
    int xc = 0, yc = 0, R = 0, R2 = 0, A = 0;
    float AngleDepart = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PlacerGrilleProgressions();
    void DessinerRoue();
    void DessinerAspects(int r1);
    void DessinerPointeAge(double longitudePointAge, double longitudePointTouche, int numeroAspect, bool contact);
    void ViderDisque();
    void MomentChoisi();  // transits ring and grids of JourJulienChoisi
    void DessinerCouronneBlanche(int r1, int r2);
    void DessinerTransits(int r1);
    void DessinerGrille(TImage& image, bool transits);
    TTrancheAge Tranche() const;

    int LigneChoisie = -1;
    double OrbeProgression = 0;
    TFicheClient Fiche;
    double Natal[14] = {};
};

