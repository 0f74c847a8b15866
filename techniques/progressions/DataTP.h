// The secondary progressed chart of the active natal chart, one day of life for one year, asked
// for by age, calendar year or date. OK replaces the current chart (record, moment, positions,
// cusps, header texts, kind "T.P.") with the progressed one and opens the chart window, or the
// progressed chart around the natal one when that window is linked in.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The progressed chart for age A (years) of the natal chart in the current state (JourJulien,
// FicheCourante): A's fraction moves the clock time (the "Date" key), the
// correction keeps the natal apparent solar time, from `eqTempsNatal`, the equation of time
// (hours) at the natal moment. Writes the record's date (the local date of
// the progressed moment), time and the header texts, then the positions, cusps, Part of Fortune,
// rising and East points into column 1; the comment is the caller's.
void CalculerThemeProgresse(double A, bool correctionEqTemps, float eqTempsNatal);

class TFormDataTP : public QDialog {
    Q_OBJECT
public:
    explicit TFormDataTP(QWidget* parent = nullptr);
    ~TFormDataTP() override;

    QLabel* Label1 = nullptr;
    QButtonGroup* RadioGroupProgressions = nullptr;  // 0 "Age", 1 "Année", 2 "Date"
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QButtonGroup* RadioGroupPresentation = nullptr;  // 0 "TP seul", 1 juxtaposed
    QButtonGroup* RadioGroupOrbe = nullptr;          // 0 radix orbs, 1 fixed orbs
    QSpinBox* SpinEditOrbe = nullptr;
    QCheckBox* CheckBoxEqTps = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void RadioGroupProgressionsClick();
    // Stops on a message with the dialog open, or closes it and opens the window.
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The equation of time (hours) at the natal moment, kept when the dialog opens.
    float eqTempsNatal_ = 0;
};

