// The midpoint trees: for each of 14 chart points, the points and midpoints within an orb of it
// on a harmonic dial (H1 to H16) hung on a trunk by their signed distance, with the indirect
// contacts at half the dial's span on request; the closest midpoint of all, and the page.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TCanvas;
class TImage;

class TFormMPArbre : public QWidget {
public:
    explicit TFormMPArbre(QWidget* parent = nullptr);
    ~TFormMPArbre() override;

    TImage* Image1 = nullptr;
    QWidget* PanelduBas = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton *BitBtnCalculer = nullptr, *BitBtnImprimer = nullptr, *BitBtnFermer = nullptr;
    QComboBox *ComboBoxHarmonic = nullptr, *ComboBoxOrbe = nullptr;
    QCheckBox* CheckBoxMPIndirect = nullptr;

    int HarmoniqueArbre = 4;
    double OrbeArbre = 0;
    bool InclureIndirects = false;
    bool ImpressionArbre = false;

    // The whole computation and drawing on a surface of W x H pixels.
    void AfficherMiPoints(TCanvas& c, int W, int H);
    void BitBtnCalculerClick();
    void ComboBoxHarmonicChange();
    void BitBtnImprimerClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

