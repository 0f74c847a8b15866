// Birth-time rectification by the Duzeve rule: the Midheaven can only stand at right ascensions
// a whole number of tenths of a "division" away from one of the rulers of the two signs the
// meridian crosses, the division following from the distance in right ascension between those
// rulers. Every such MC in the natal MC's sign and its two neighbours becomes a clock time; those
// within the chosen window around the recorded time are listed, written to
// "BasesDirections.txt", and open the entry window on a chosen one.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKStringGrid;

// One candidate birth time.
struct TCandidatDuzeve {
    uint8_t maitreMC = 0, maitreFC = 0;
    double division = 0;   // radians
    int pas = 0;           // k, signed by the direction of the steps
    double mc = 0, ascendant = 0;  // radians
    double jourLocal = 0;  // Julian day of the local clock time
    double ecartHeures = 0;  // from the recorded birth, hours
    double armc = 0;       // radians
    std::string cleJour;   // "0.000000" of jourLocal: the sort key and the file's first field
};

// The candidates of the current chart within `demiLargeur` days of the birth (JourJulien, the
// natal longitudes in column 6, TempsSideral, the record's latitude and zone), sorted by moment,
// the second of two candidates less than 0.00012 day apart dropped. Also fills `ascensions`
// [1..7] with the natal right ascensions of the seven planets. Computes in column 4 and into
// CuspidesRadix.
std::vector<TCandidatDuzeve> CalculerRectificationDuzeve(double demiLargeur, float* ascensions = nullptr);

class TFormKundig : public QWidget {
    Q_OBJECT
public:
    explicit TFormKundig(QWidget* parent = nullptr);

    void FormCreate();

    QFrame* Panel1 = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QPushButton* BtnCalculer = nullptr;
    QLineEdit* Edit2 = nullptr;
    TKStringGrid* GridAD = nullptr;
    QLineEdit* Edit5 = nullptr;
    TKStringGrid* NewGrid = nullptr;
    QFrame* Panel2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    int Ligne = 0;  // the row selected last

    void BitBtn1Click();
    void BtnCalculerClick();
    void NewGridSelectCell(int col, int row);
    void NewGridDblClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
