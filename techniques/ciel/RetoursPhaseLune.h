// The returns of the natal Sun-Moon angle in a chosen year: thirteen instants, about a month
// apart, at which the Moon stands from the Sun as it stood at birth. A modal box on top of the
// chart windows; a double-click draws the chart of a return in a new chart window.
#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TKStringGrid;
class TFormAffSmpl;

class TFormRetoursPhaseLune : public QDialog {
public:
    // Builds and places the box under the memo of the chart window its command was started from
    // (none: near the top of the screen); the menu's factory then runs it modally.
    explicit TFormRetoursPhaseLune(QWidget* parent = nullptr, TFormAffSmpl* fenetreTheme = nullptr);
    ~TFormRetoursPhaseLune() override;

    QSpinBox* SpinEditAnneePhase = nullptr;
    QPushButton *BtnCalculPhaseLuneMensuelles = nullptr, *BtnClose = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    TKStringGrid* NewGrid = nullptr;

    void BtnCalculPhaseLuneMensuellesClick();
    void NewGridSelectCell(int col, int row);
    void NewGridDblClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    double phase;
    // The chart window the box was opened from, as its command handed it: it stands under its memo,
    // and gives it the focus back.
    QPointer<TFormAffSmpl> fenetreTheme_;
    bool calcule = false;
    int ligne = -1;
};

