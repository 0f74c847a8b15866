// The Zoé rule of birth-time rectification. The provisional conception is the moment before
// birth when the Sun stood on the natal IC; around it, six moments when the Sun-Moon elongation
// takes six consecutive values of a division of the circle into 28 parts. For each, the Moon and
// the Sun at conception, a corrected MC opposite the conception Sun, and the birth date and time
// at which that MC culminates. A row marks its conception Moon and its aspects on the wheel of the
// chart window it was opened from, which draws its own chart again when the rule's window closes;
// a double click opens the entry window on the rectified record, whose "Thème" shows the
// rectified chart in a chart window of its own.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <string>

class QPushButton;
class TFormAffSmpl;
class TKStringGrid;

// One row of the rule.
struct TLigneZoe {
    double cible = 0;          // target elongation, radians (may be below 0 for the first rows)
    double jourConception = 0; // UT
    double lune = 0, soleil = 0;  // at conception, radians
    double mc = 0;             // corrected MC: the conception Sun's opposite point
    double jourRectifie = 0;   // Julian day of the local clock time of the rectified birth
    bool trouve = false;       // the library confirmed the conception instant; else no row
};

// The six rows from the current chart (JourJulien, TempsSideral, Obliquite, Cuspides[4], the
// natal Sun in column 6, the record's zone). Computes in column 1.
std::array<TLigneZoe, 7> CalculerZoe();  // [1..6]

class TFormZoe : public QWidget {
    Q_OBJECT
public:
    // `roue`: the chart window its command was started from, whose wheel gets the rows' marks.
    explicit TFormZoe(QWidget* parent = nullptr, TFormAffSmpl* roue = nullptr);

    void FormCreate();

    TKStringGrid* Grid2 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    float LuneZoe = 0;
    double JourRectifie = 0;

    void Grid2SelectCell(int col, int row);
    void Grid2Click();
    void Grid2DblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The chart window the rule was opened from, as its command handed it (none when it has gone).
    QPointer<TFormAffSmpl> roue_;
    // Whether a row's marks stand on that window's wheel.
    bool marque_ = false;
};
