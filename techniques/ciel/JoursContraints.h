// The days of constraint of a year: every conjunction, square and opposition of the Moon to the
// natal Saturn, in the civil time of a country on UT+1 in winter and UT+2 in summer, printed on a
// page; beside them the returns of the natal Venus-Mars phase over twenty years, the interpolated
// time of a station, and four research files written in the program folder.
#pragma once

#include <QWidget>

#include <functional>

#include <cstdint>
#include <string>

#include "CielCalculs.h"

class QPushButton;
class QSpinBox;
class TCanvas;
class TKStringGrid;

class TFormJoursContraints : public QWidget {
public:
    explicit TFormJoursContraints(QWidget* parent = nullptr);
    ~TFormJoursContraints() override;

    QWidget* Panel1 = nullptr;
    QSpinBox* SpinEditAnnee = nullptr;
    QPushButton *ButtonCalcul = nullptr, *BitBtnImprimer = nullptr, *BitBtnFermer = nullptr, *Button2 = nullptr;
    TKStringGrid *NewGrid = nullptr, *GridRetour = nullptr;

    void ButtonCalculClick();
    void BitBtnImprimerClick();
    void ImprimerListe(TCanvas& c, const std::function<void()>& NouvellePage);
    void Button2Click();
    void GridRetourSelectCell(int col, int row);
    void GridRetourDblClick();
    // Research files in the program folder; false, after a French error box, when one could not
    // be read or written. Kept though no control is bound to them: the window is described with
    // these four export routines and without a control that starts them.
    bool Button1Click();
    bool Button3Click();
    bool Button4Click();
    bool Button5Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool Ecrire(const char* nom, const std::vector<std::string>& lignes);
    double saturne, jourNatal, phaseNatale;
    int ligneRetour = -1;
};

