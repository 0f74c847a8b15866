// The prenatal syzygies on the natal chart: the wheel with the Moon of the last New Moon and of
// the last Full Moon before birth (points 28 and 29), the aspects they make to the natal points
// 1 to 13 in a small grid and as lines, and a half-page print.
#pragma once

#include <QWidget>

#include <cstdint>

#include "core/FonctionGlyphes.h"
#include "core/Varglob.h"

class QAction;
class QMenuBar;
class QPlainTextEdit;
class TCanvas;
class TImage;

// The aspect (1-based index into AnglesAspects, among the first nine) between a syzygy point and
// a natal point, the first within its orb; 0 for none.
int AspectSyzygie(double syzygie, double point);

class TFormLunesPrenatal : public QWidget {
    Q_OBJECT
public:
    explicit TFormLunesPrenatal(QWidget* parent = nullptr);
    ~TFormLunesPrenatal() override;

    TImage* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *Imprimer1 = nullptr;

    // The window's chart on its picture, at the picture's size.
    void DessinerImage();
    void DessinerTheme(TCanvas& Destination, int xc, int yc, int x0, int y0, int r1, int r2);
    void Imprimer1Click();

    // Outer radius of the house ring of the window's last drawing.
    int RayonMaisons = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool pointsAjoutes[2] = {false, false};
    uint8_t nbPointsAffichesAvant = 0;
    bool referme = false;
    // The glyph places of its chart's computation: each drawing starts from them.
    TGlyphesCalcules glyphesCalcules_;
};

