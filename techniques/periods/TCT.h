// The table of the planetary cycles current at a moment (the birth or a typed date): the last
// conjunction of 28 planet pairs and, for the ten slowest, the opposition since, with the natal
// points each event aspects. Sorted by cycle length or by date, copied as text, printed; a
// double-click opens the entry window at an event's moment.
#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TKStringGrid;

// The first `nbColonnes` cells of every row of a grid, tab-separated, each row ended by CR LF,
// after the header line given (empty: none).
QString TexteGrilleTabule(const TKStringGrid& grille, int nbColonnes, const QString& entete);

class TCanvas;
// The measures of a printed table in Arial 9 with symbol-font cells at size 7: w the width of "A",
// L the line step (1.2 × its height), and the lowering that lines the symbol texts up with the
// Arial ones (half the difference of their heights). Leaves the brush clear and Arial 9 selected.
void MesurerPageCycles(TCanvas& c, int& w, int& L, int& decalage);

class TFormTCT : public QWidget {
public:
    explicit TFormTCT(QWidget* parent = nullptr);
    ~TFormTCT() override;

    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QLineEdit* EditFuseau = nullptr;
    QButtonGroup* RadioGroupFuseau = nullptr;   // 0 "Est", 1 "Ouest"
    QButtonGroup* RadioGroupSource = nullptr;   // 0 "du Radix", 1 "date (à entrer)"
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBoxTransSat = nullptr;
    QPushButton* Button2 = nullptr;             // "Calculer"
    QPushButton* BtnPeriod = nullptr;
    QPushButton* BtnChrono = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QPushButton* BtnExporter = nullptr;
    QPushButton* BtnFermer = nullptr;
    TKStringGrid* NewGrid = nullptr;

    void Button2Click();
    void BtnPeriodClick();
    void BtnChronoClick();
    void BtnExporterClick();
    void BtnImprimerClick();
    void ComboBox1Change();
    void NewGridSelectCell(int row) { Ligne = row; }
    void NewGridDblClick();

    // The typed moment in the clock time of the fields (JD), 0 after a warning.
    double LireDateSaisie();

    double Orbe = 0;
    QString TitreTri;
    int NbLignesGardees = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Trier(int colonne, bool croissant);
    int Ligne = -1;
    double JourNatal = 0;
    double Natal[14] = {};
    std::string TitreThemeTCT, LigneDateHeureTCT, LieuTCT, CoordonneesTCT;
};

