// The solar return window: the return of the current record as a bi-wheel around the natal chart,
// stepped from year to year, with the year's future aspects, the repetitions of the natal
// aspects, the hebdomades, the annual periods and the profection spaces, a separate wheel of the
// return, and two printed pages.
#pragma once

#include "core/AspectsFuturs.h"

#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

#include "techniques/commun/BiRoue.h"
#include "techniques/commun/RadixReglages.h"
#include "techniques/returns/RevSolCalculs.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class TImage;
struct TOuvertureRetour;
class TKStringGrid;

class TFormRS : public QWidget {
    Q_OBJECT
public:
    // Opened by the return dialog (`parent`), the window takes the return it computed as its own
    // and is owned by the dialog's owner; opened otherwise, it takes the natal values of the chart
    // it opens on, at age 0.
    // `ouverture`: what the return dialog computed (none: the chart the window opens on).
    explicit TFormRS(QWidget* parent = nullptr, const TOuvertureRetour* ouverture = nullptr);
    ~TFormRS() override;

    TImage* Image1 = nullptr;
    TImage* ImageRS = nullptr;
    TKStringGrid* GridRepete = nullptr;
    TKStringGrid* GridAspFuturs = nullptr;
    TKStringGrid* GridHebdo = nullptr;
    TKStringGrid* GridPeriodes = nullptr;
    TKStringGrid* GridProfections = nullptr;
    QToolButton* SpinButton2Haut = nullptr;
    QToolButton* SpinButton2Bas = nullptr;
    QPushButton* PanelRS = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction *Fermer1 = nullptr, *RSSeule1 = nullptr, *AspFuturs1 = nullptr, *Resonances1 = nullptr,
            *Afficher1 = nullptr, *Imprimer2 = nullptr, *Periodes1 = nullptr, *Imprimer1 = nullptr,
            *Permuter1 = nullptr, *EspaceProf1 = nullptr;

    TBiRoue Roue;
    // Tests draw on a recording surface: while set, the bi-wheel goes there.
    TCanvas* CanvasRemplace = nullptr;

    void CalculerNouvelleRS();
    void SpinButton2UpClick();
    void SpinButton2DownClick();
    void RSSeule1Click();
    void PanelRSClick();
    void AspFuturs1Click();
    void Resonances1Click();
    void Periodes1Click();
    void AfficherClick();
    void PermuterClick();
    void EspaceProf1Click();
    void Imprimer1Click();
    void Imprimer2Click();
    void DessinerImageRS();
    void DessinerBiRoue();
    // What the bi-wheel's picture shows that no table may hide, in window coordinates.
    std::vector<QRect> ZonesOccupees();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TCanvas& Dessin();
    void Entete(TCanvas& c, const TBiRoue& r);
    // Where the header's lines start, as the last drawing wrote them.
    int xEntete_ = 0;
    // The tables of the return the tables hold, its year's future aspects searched already.
    void RemplirTables(const std::vector<TAspectFutur>& aspects);
    void MontrerAspects(const std::vector<TAspectFutur>& aspects);
    void CalculerRepetitions();
    void CalculHebdomades();
    void CalculPeriodesAnnuelles();
    void CalculerEspacesProfections();
    void DessinerArcs_Profections(TCanvas& c);
    void Spin(int pas);
    // The return shown, and the profection rows of its age (the first two drawn as arcs).
    TEtatRS rs_;
    // The natal ring under the program's settings of the window's last computation.
    TRadixSelonReglages natalRS_;
    std::vector<TEspaceProfection> profections_;
    void PlacerTable(TKStringGrid* table);
    void PlacerTables();
    void FermerTable(TKStringGrid* table);
    // The tables shown, the last opened last.
    std::vector<TKStringGrid*> ordreTables_;
    // The natal chart's profection and domitude tables, as its opening handed them.
    TTablesProfection tablesProfection_;
    // The return shown was computed under Placidus: its profection spaces are shown.
    bool profectionsPlacidus_ = false;
};
