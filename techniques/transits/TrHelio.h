// The heliocentric chart of birth on a fixed sign wheel (0° Aries on the right, no houses), with
// its aspects, and the heliocentric transits of a chosen moment on an outer ring with their
// aspects to the natal bodies; it prints on one page.
#pragma once

#include <QWidget>

#include <cstdint>

#include "platform/Canvas.h"
#include "techniques/transits/CalculsTransits.h"

class QFrame;
class QLineEdit;
class QPushButton;
class TImage;

class TFormTrHelio : public QWidget {
    Q_OBJECT
public:
    explicit TFormTrHelio(QWidget* parent = nullptr);

    void FormCreate();

    TImage* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QPushButton* BtnNow = nullptr;
    QPushButton* BtnTransits = nullptr;
    QPushButton* BtnPlus1 = nullptr;
    QPushButton* BtnMoins1 = nullptr;
    QPushButton* BtnRadix = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnClose = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    bool ModeRadixHelio = true;
    bool ImpressionHelio = false;
    double JourNatalHelio = 0;
    double JourTransitHelio = 0;
    float PosNatalesHelio[NbPointsHelio + 1] = {};
    float PosTransitsHelio[NbPointsHelio + 1] = {};
    float AnglesHelio[NbPointsHelio + 1] = {};  // spread glyph angles of the ring being drawn
    uint8_t PointsGlyphesHelio[NbPointsHelio + 1] = {};
    int cx = 0, cy = 0, R1 = 0, Ri = 0, Ro = 0, Rg = 0, Rcopy = 0;

    void ThemeNatal();
    bool Transits();
    // The transits of the last moment computed, over the natal wheel just drawn.
    void DessinerTransits();
    void PlanetesNatales(TCanvas& Destination, int xc, int yc, int r3, int r4, int rmais, int rplan,
                         int VespraFontSize);
    void PlanetesTransit(TCanvas& Destination, int xc, int yc, int r4, int rmais, int rplan,
                         int VespraFontSize);
    void AspectsNatal(int xc, int r1);
    void AspectsTransit(int xc, int r1);

    void BtnTransitsClick();
    void BtnRadixClick();
    void BtnNowClick();
    void BtnPlus1Click(int Tag);
    void BtnPrintClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TCanvas& CanvasHelio();
    void CalculNatal();
    void MomentPresent();
    // The picture of the last action (the natal wheel, and its transits when it drew them) drawn
    // again at the picture's size.
    void RedessinerHelio();
    // Whether the last action drew the transits over the natal wheel.
    bool TransitsDessines = false;
    void TracerAspects(const float* a, const float* b, bool croise, int r1);
    void Etiquette(TCanvas& c, int xc, int yc, int rl, double alpha, double lambda);
    void Glyphe(TCanvas& c, int xc, int yc, int rplan, double alpha, uint8_t p, const QString& centrage, int taille);
};
