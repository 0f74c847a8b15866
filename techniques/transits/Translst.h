// The exact transit dates of a natal chart: for chosen transiting bodies, natal points and
// aspects, the day-by-day scan of whole years with the instant of each aspect refined to the
// minute, sorted by date; and the dates Saturn enters each natal house over 90 years. A
// double-click on a row opens the moving transits at that moment; the list prints on one or two
// portrait pages.
#pragma once

#include <QWidget>

#include "platform/Avancement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TBtnClr;
class TKStringGrid;

// Body numbers of the position routine behind the 13 transiting items, [0..12].
extern const int32_t CorpsTransitListe[13];

struct TTransitExact {
    int32_t Corps = 0;      // body number of the position routine
    int32_t Point = 0;      // natal point 1..17
    int32_t Aspect = 0;     // aspect index, 0 the conjunction
    bool Retrograde = false;
    double Jour = 0;        // the exact instant, UT
    double Longitude = 0;   // the transiting body's longitude there
    uint8_t MaisonCorps = 0, MaisonPoint = 0;
};

// The aspects of the bodies to the natal points (column 6 of the position table) exact in the
// days after jd0 + 1 .. jd0 + nbJours + 1, in the order found (day, body, point); for each pair
// and day only the first aspect in index order, at its first instant in the day. Each body's
// position is computed once a day (from two days before the span to three after it), the
// positions of five days giving its speed at each day's end, and both ends of a day telling which
// places it reaches that day and about when; each instant listed is then the library's own (a row the
// library does not confirm near the day is left out), inside jd0 + 1 .. jd0 + nbJours + 1.
// `avancer` hears the part done each day; when it answers false the search stops with the rows
// found so far.
std::vector<TTransitExact> ChercherTransitsExacts(double jd0, int32_t nbJours,
                                                  const std::vector<int32_t>& corps,
                                                  const std::vector<int32_t>& points,
                                                  const std::vector<int32_t>& aspects,
                                                  const TAvancement& avancer = {});

struct TIngresSaturne {
    double Jour = 0;
    double Longitude = 0;
    uint8_t Maison = 0;  // the house entered
    bool Retrograde = false;
};
// Saturn's entries into the natal houses from `naissance` to 33 005 days after it, in time order.
std::vector<TIngresSaturne> ChercherIngresSaturne(double naissance);

class TFormTransitList : public QWidget {
    Q_OBJECT
public:
    explicit TFormTransitList(QWidget* parent = nullptr);
    ~TFormTransitList() override;

    void FormCreate();

    QWidget* PanelChoix = nullptr;
    QListWidget* CheckListTransit = nullptr;
    QListWidget* CheckListRadix = nullptr;
    QListWidget* CheckListAspects = nullptr;
    QPushButton* BtnSelect1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QSpinBox* SpinEditAnneeDebut = nullptr;
    QSpinBox* SpinEditAnneeFin = nullptr;
    QPushButton* ButtonCalcul = nullptr;
    QPushButton* BtnImprimer = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TBtnClr* BtnIngresSaturne = nullptr;
    TKStringGrid* Newgrid = nullptr;

    void ButtonCalculClick();
    // The slow transits of the years and choices given searched and listed; a search refused or
    // failed (its box shown) leaves the list as it was.
    void TransitLentes(int32_t debut, int32_t fin, const std::vector<int32_t>& corps,
                       const std::vector<int32_t>& points, const std::vector<int32_t>& aspects);
    void BtnIngresSaturneClick();
    void BtnImprimerClick();
    void NewgridDblClick();
    void BtnSelect1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Basculer(QListWidget* liste, QPushButton* bouton, bool& drapeau);
    void ImprimerLignes();
    bool ToutCocher[3] = {true, true, true};
    int32_t AnneeDebut = 0, AnneeFin = 0;
    int LigneChoisie = -1;
    std::string TitreImpression;
    bool ImpressionSaturne = false;
};
