// The fixed-star window of the active chart: the star positions at the birth epoch, the
// conjunctions with the chart in right ascension and longitude, the risings and settings, the
// parans of the stars with the planets on the day of a Sun event before the birth, the stars on
// the angles at birth and the heliacal stars of the birth, with the way to the star-list editor.
// Every computation reads the active list afresh ("EtFPerson.txt"); the window keeps the epoch
// of its creation.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/kstrgrid.h"
#include "techniques/points/EtoilesCalculs.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TKStringGrid;

class TFormEtoiles : public QWidget {
    Q_OBJECT
public:
    explicit TFormEtoiles(QWidget* parent = nullptr);
    ~TFormEtoiles() override;

    // Bottom panel.
    QFrame* PanelBas = nullptr;
    QPushButton* BtnPositions = nullptr;
    QLabel* LabelOrbe = nullptr;
    QLineEdit* EditOrbe = nullptr;
    QPushButton* BtnConjonctions = nullptr;
    QPushButton* BtnLevers = nullptr;
    QPushButton* BtnParans = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QPushButton* BtnFermer = nullptr;
    // Options panel.
    QFrame* PanelOptions = nullptr;
    QGroupBox* RadioGroupDepart = nullptr;
    QRadioButton* RadioDepart[4] = {};
    QLabel* LabelOrbeParans = nullptr;
    QSpinBox* SpinOrbeParans = nullptr;
    QPushButton* BtnActualiser = nullptr;
    QToolButton* SpeedHeliaque = nullptr;
    QToolButton* SpeedPlanetes = nullptr;
    TKStringGrid* GridNaissance = nullptr;
    QPushButton* BtnListe = nullptr;
    QPushButton* BtnRecalculer = nullptr;
    // Tables.
    TKStringGrid* GridPositions = nullptr;
    TKStringGrid* GridConjonctions = nullptr;
    TKStringGrid* GridParans = nullptr;
    TKStringGrid* GridPlanetes = nullptr;
    TKStringGrid* GridHeliaque = nullptr;

    void BtnPositionsClick();
    void BtnConjonctionsClick();
    void BtnLeversClick();
    void BtnParansClick();
    void CalculLeversHeliaques();
    void BtnImprimerClick();
    void BtnListeClick();
    void BtnRecalculerClick();
    void ImprimerParans();
    void ImprimerConjonctions();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void FormCreate();
    void Disposer();
    // The grids, panels and controls placed for the window's size, at each of its sizes.
    void PlacerALaTailleEtoiles();
    // Reads the active list; false (after a French box naming the file) when it cannot be read
    // at all. A line that stops the reading is reported and what was read is kept.
    // The active list at an instant; its error is shown unless `signaler` is false (a pass that
    // follows another one reading the same list within one action: one box, not two).
    bool LireListe(double jdUT, TListeEtoiles& liste, bool signaler = true);
    void CalCulerParametresEtoiles();
    void CalculeParametresPlanetes();
    void LignePositions(const TEtoile& e, int ligne);
    void Conjonctions(double orbe);
    void TrierSurCle(TKStringGrid* grille, int colonne, TColumnSorting ordre);

    TEpoqueEtoiles EpoqueEtoiles;
    double JourNaissance = 0;
    std::string cheminListe;
    std::string LibelleDepart;
    double DepartParans = 0;
    double LeverSoleilNaissance = 0;
    std::vector<TEtoileTemps> GridJdStars;
    TTempsPlanetes TempsPlanetes{};
    bool paransCalcules = false;
    // The parans of this action have read the active list (and shown its error): the heliacal
    // pass that follows them reads it without a second box.
    bool listeLueParParans = false;
};

