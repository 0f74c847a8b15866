// The cardinal/fixed/mutable sort: the 13 points and their 78 midpoints on the 90° dial (each
// midpoint also 45° further on), split into the three 30° series of that dial and listed in
// ascending order with their place in the sign; the table can be printed. It reads the natal
// longitudes of column 6 of the positions, whether the main window's command or the cosmogram
// opened it.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "techniques/points/CosmoCalcul.h"

class QPushButton;
class QTableWidget;
class TCanvas;

// What the cosmogram hands the sort it opens: the natal chart's heading, where the chart the
// tables hold is a transit chart.
struct TOuvertureTriCFM {
    std::string ligneDate, lieu, coordonnees;
};

class TFormTRiCFM : public QWidget {
public:
    explicit TFormTRiCFM(QWidget* parent = nullptr, const TOuvertureTriCFM* entete = nullptr);
    ~TFormTRiCFM() override;

    QTableWidget* GridCFM = nullptr;
    QPushButton* BtnPrint = nullptr;
    std::vector<TEntreeCFM> Entrees;
    std::vector<TRangCFM> Rangs;
    // The heading of the page: the chart's date line, place and coordinates (those of the current
    // chart, unless its opener hands the natal ones).
    std::string LigneDate, Lieu, Coordonnees;

    void BtnPrintClick();
    // The printed table on a page of the given width (printer pixels).
    void DessinerPageCFM(TCanvas& c, int largeurPage);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

