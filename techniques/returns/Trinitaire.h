// The trinitarian chart: the active chart on one wheel with three rings of equal houses, counted
// from the Sun, from the Moon and from the Ascendant, each first house centred on its point; and,
// on a second picture, the separate solar and lunar charts. While the window is open the chart is
// computed in equal houses from the Ascendant - 15 degrees; closing it puts the house system back.
#pragma once

#include <QWidget>

#include <cstdint>

class QPushButton;
class QLineEdit;
class TCanvas;
class TImage;

// The wheel, its header and its aspect table on a window's picture of W x H pixels. Gives the
// wheel's centre, start angle and the radius its copy takes.
struct TRoueTrinitaire {
    int cx = 0, cy = 0, rayonCopie = 0;
    float depart = 0;
};
TRoueTrinitaire DessinerRoueTrinitaire(TCanvas& c, int W, int H);

// The solar chart (left) and the lunar chart (right) on a picture of W x H pixels.
void DessinerThemesSolEtLune(TCanvas& OutPut, int W, int H);
// One of them: houses of 30 degrees counted from point ThemeNbr (1 the Sun, 2 the Moon), whose
// first house is centred on it.
void DessinerThemeIsoleTrinitaire(TCanvas& Output, int xc, int yc, int r1, int r2, float Debut,
                                  uint8_t ThemeNbr);

// The printed page (portrait or landscape, as the printer is set) on a page surface.
void ImprimerPageTrinitaire(TCanvas& c);

class TFormTrinitaire : public QWidget {
    Q_OBJECT
public:
    explicit TFormTrinitaire(QWidget* parent = nullptr);
    ~TFormTrinitaire() override;

    TImage* Image1 = nullptr;
    TImage* ImageSolLune = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton *BitBtnSolLune = nullptr, *BitBtnTrinit = nullptr, *BtnImprimer = nullptr,
                *BtnFermer = nullptr;
    QLineEdit* Edit1 = nullptr;

    void BitBtnSolLuneClick();
    void BitBtnTrinitClick();
    void BtnImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void PlacerBoutons();
    uint8_t systemeRemplace = 0;
    TRoueTrinitaire roue;
    bool referme = false;
};

