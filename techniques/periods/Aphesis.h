// The releasing of periods by sign: from a start sign, major periods as long as the signs' years,
// each divided into sub-periods of the signs from its own onward (with the jump to the opposite
// sign), and on a double-click the two levels below one sub-period. Fortune and Spirit are shown
// to help choose the start sign.
#pragma once

#include <QWidget>

#include <string>

class QButtonGroup;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TKStringGrid;

class TFormAphesis : public QWidget {
public:
    explicit TFormAphesis(QWidget* parent = nullptr);
    ~TFormAphesis() override;

    QButtonGroup* RadioGroupStartSign = nullptr;
    QSpinBox* SpinEditNbrePeriodes = nullptr;
    QButtonGroup* RadioGroupYearLength = nullptr;
    QButtonGroup* RadioGroupCapricorne = nullptr;
    QLineEdit* EditPFortune = nullptr;
    QLineEdit* EditPEsprit = nullptr;
    QPushButton* BtnCalcul = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QFrame* PanelPrint = nullptr;
    QButtonGroup* RadioGroupNbreLignes = nullptr;
    QLineEdit* EditFrom = nullptr;
    QLineEdit* EditTo = nullptr;
    QPushButton* BitBtn2 = nullptr;  // OK
    QPushButton* BitBtn1 = nullptr;  // Cancel
    TKStringGrid* GridDates = nullptr;

    void BtnCalculClick();
    void BtnImprimerClick();
    void BitBtn2Click();
    void BitBtn1Click();
    void GridDatesDblClick();
    // The rows asked for, checked before the job: false (after a French warning) when a bound is
    // no whole number or lies outside 1 to the row counter.
    bool LignesAImprimer(int& premiere, int& derniere);
    void Imprimer();

    bool TablePeriodes = false;   // N1 and N2 are shown: a row expands, "Imprimer" prints at once
    int LigneChoisie = -1;
    int Compteur = 0;             // the row counter of the last expansion
    bool Capricorne30 = false;    // the option of the last computation

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double JourNaissance = 0;
    std::string TitreThemeAph;
};

