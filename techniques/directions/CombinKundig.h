// A chart, typically a rectified one, tested against dated events of the native's life: for each
// event date, the aspects within 20' that progressed points make to natal ones, that the
// Ascendant and MC directed by the Duzeve solar key make to natal and progressed points, that
// progressed points make among themselves, and that the outer planets' transits make to natal
// points. The results of several dates accumulate in one table.
#pragma once

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TKStringGrid;

class TFormCombinKundig : public QWidget {
    Q_OBJECT
public:
    explicit TFormCombinKundig(QWidget* parent = nullptr);

    void FormCreate();

    QFrame* Panel1 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QCheckBox* CheckBoxAspMineurs = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QLineEdit* EditClef = nullptr;
    TKStringGrid* NewGrid = nullptr;

    double Clef = 0;       // radians of right ascension a year of age
    double ArmcNatal = 0;  // radians

    void ButtonCalculerClick();
    void SpeedButton1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Every aspect index up to `dernier` that the pair makes within the orb, as rows.
    void TesterPaire(double mobile, double autre, uint8_t pMobile, uint8_t pAutre, bool retrograde,
                     const char* type, int dernier);
    int ligne_ = 0;         // the next result row
    bool premier_ = true;   // no calculation since the list was emptied
};
