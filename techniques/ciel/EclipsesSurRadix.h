// Ninety years of solar and lunar eclipses on the sensitive points of the natal chart: each
// eclipse conjunct or opposed to a natal point, with the native's age and whether it comes with
// a solar or lunar return; printed as a list, and handed to the entry window by a double-click.
#pragma once

#include <QWidget>

#include <functional>

#include "CielCalculs.h"
#include "core/FicheClient.h"

class QButtonGroup;
class QPushButton;
class TCanvas;
class TKStringGrid;

class TFormEclipsesSurRadix : public QWidget {
public:
    explicit TFormEclipsesSurRadix(QWidget* parent = nullptr);
    ~TFormEclipsesSurRadix() override;

    TKStringGrid* NewGrid = nullptr;
    QWidget* Panel1 = nullptr;
    QButtonGroup *RadioGroupOrbe = nullptr, *RadioGroupPeriode = nullptr;
    QPushButton *ButtonCalcul = nullptr, *BitBtnImprimer = nullptr, *BitBtnFermer = nullptr;

    void ButtonCalculClick();
    void NewGridSelectCell(int col, int row);
    void NewGridDblClick();
    void BitBtnImprimerClick();
    // The printed list on a page surface; pages after the first begin with `NouvellePage`.
    void ImprimerListe(TCanvas& c, const std::function<void()>& NouvellePage);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AjouterLigne(const TEclipseRadix& e);
    TFicheClient fiche;
    TRadix radix;
    double jourNatal;
    int ligne = -1;
};

