// "Aspects à la carte": the exact aspects ticked between two sets of planets over whole years
// (or, a sign chosen, the conjunctions of those planets in that sign), listed by instant,
// exported to the clipboard, printed; a row's instant drawn as a wheel without houses beside the
// list, or opened as a chart window. It needs no chart; while it is open the displayed points
// are the planets, the North and South Nodes and no houses, as the wheel of an instant wants.
//
// The searches are those of AspectsAuChoixCalculs.h; a long one keeps the window painted, shows
// its progress in the caption and stops on Esc with the rows it has found.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Varglob.h"
#include "techniques/ephemerides/FenetresEphemerides.h"

class QButtonGroup;
class QFrame;
class QListWidget;
class QPushButton;
class QSpinBox;
class TImage;
class TKStringGrid;
struct TListeEphem;

class TFormAspectsAuChoix : public QWidget {
    Q_OBJECT
public:
    explicit TFormAspectsAuChoix(QWidget* parent = nullptr);
    ~TFormAspectsAuChoix() override;

    QFrame* Panel1 = nullptr;
    QListWidget* CheckListPLA = nullptr;
    QListWidget* CheckListPLB = nullptr;
    QListWidget* CheckListAspects = nullptr;
    QPushButton* BtnViderP1 = nullptr;
    QPushButton* BtnViderP2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QSpinBox* SpinEditDebut = nullptr;
    QSpinBox* SpinEditFin = nullptr;
    QButtonGroup* RadioGroupConjonctions = nullptr;
    TKStringGrid* Newgrid = nullptr;
    TImage* Image1 = nullptr;

    void ButtonCalculClick();
    void CalculerConjonctionsEnSigne(double j0, double j1);
    void BtnViderP1Click();
    void BtnViderP2Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BtnImprimerClick();
    void NewgridClick();
    void NewgridDblClick();
    void BitBtn4Click();
    void NewgridSelectCell(int row) { ligne = row; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void Disposer();
    void Remplir(const TListeEphem& l);
    void NouvelleListe(double j0, double j1);
    bool LigneChoisie(double& jd) const;
    void FicheDeLaLigne(double jd);
    void DessinerRoue();
    std::vector<int32_t> Points(const QListWidget* liste, int decalage) const;
    TReglagesRoueInstant reglages;
    double J0 = 0, J1 = 0;
    int ligne = -1;
    // The "Maj." toggle: the major aspects checked, or none; each window's own.
    bool basculeMaj = false;
    int cx = 0, cy = 0, R0 = 0;
};

