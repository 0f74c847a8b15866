// The Arabic parts window: the 62 parts of the current chart with the names of "parts2.dat",
// listed by longitude or by name, the chart's sect and prenatal lunation, and a page that prints
// both orders side by side.
#pragma once

#include <QWidget>

#include <array>
#include <vector>
#include <string>

#include "techniques/points/CalculPoints.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TCanvas;

class TFormArabes : public QWidget {
public:
    // `noms`: the lines of "parts2.dat", read by the window's factory.
    TFormArabes(QWidget* parent, const std::vector<std::string>& lignesNoms);
    ~TFormArabes() override;

    QTableWidget* NewGrid = nullptr;
    QLineEdit* Edit1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton *BtnTriZod = nullptr, *BtnTriAlpha = nullptr, *BitBtnImprimer = nullptr, *BitBtnFermer = nullptr;

    std::array<float, NbParts + 1> LongitudesParts{};
    std::array<std::string, NbParts + 1> NomsParts;
    bool ThemeDiurne = false;

    void Trizodiacal();
    void BtnTriAlphaClick();
    void BtnTriZodClick();
    void AfficherParts();
    void BitBtnImprimerClick();
    // The page on any surface of PW pixels wide.
    void DessinerPageParts(TCanvas& c, int PW);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Permute(int a, int b);
};

