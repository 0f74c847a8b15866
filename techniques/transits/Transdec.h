// Declinations of the transiting bodies against time, over the natal declinations: one calendar
// year (the Moon daily, the Sun and the planets every three days) or ninety years from a chosen
// age (the five slow planets once a year). Both graphs share their frame, the ±25° scale, the
// bands beyond the obliquity, the natal lines with their spread glyph labels, the Ascendant and
// MC lines, the read-out and the page; only the sampling, the time axis and the curves differ.
//
// The samples of the last calculation stay in the window: the page prints those, whatever other
// windows computed since.
#pragma once

#include <QWidget>

#include <QPoint>

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TImage;

// Sorts the ten label ordinates [1..10] with their body numbers and spreads them `Ecart` apart
// within the graph from y0 to y0 + H.
void TrierPositions(int OrdonneesEtiquettes[11], int OrdreEtiquettes[11], uint8_t Ecart, int y0, int H);

// A point of a transit's curve, where its letter may stand: `voulue` where the graph wants one.
struct TLettreCourbe {
    QPoint point;
    int corps;
    bool voulue;
};

class TFormDeclinaisons : public QWidget {
    Q_OBJECT
public:
    TImage* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit = nullptr;  // the year, or the start age
    QPushButton* ButtonCalculer = nullptr;
    QPushButton* ButtonImprimer = nullptr;
    QPushButton* BitBtnFermer = nullptr;

    // Tests draw on a recording surface: while set, the screen drawing goes there.
    TCanvas* CanvasRemplace = nullptr;

    float DeclinaisonsNatales[11] = {};
    float DeclinaisonAsc = 0, DeclinaisonMC = 0;
    int X0 = 0, Y0 = 0, W = 0, H = 0, Yc = 0;
    float kd = 0;
    int OrdonneesNatales[11] = {};
    int OrdonneesEtiquettes[11] = {};
    int OrdreEtiquettes[11] = {};
    bool DessinEcran = true;

    void Rafraichir();
    virtual void Calculer() = 0;
    void ButtonCalculerClick();
    void CalcPosNatalesDessin();
    void Image1MouseMove(int x, int y);
    void Image1MouseDown(int x, int y);
    void Imprimer1Click();

protected:
    TFormDeclinaisons(QWidget* parent, const char* nom, const QString& libelle);
    void FormCreate();
    void keyPressEvent(QKeyEvent* e) override;
    TCanvas& CanvasEcran();

    // What each graph does its own way.
    virtual void LireSpin() = 0;
    // False, after its warning, when the spin box holds no value to compute from.
    virtual bool SpinAccepte() const { return true; }
    virtual double DureeAxe() const = 0;                  // days (one year) or years (ninety)
    virtual void DessinerAxeTemps(TCanvas& c, bool page) = 0;
    // The curves, and in `lettres` each point of theirs in the order drawn, for their letters.
    virtual void DessinerCourbes(TCanvas& c, bool page, std::vector<TLettreCourbe>& lettres) = 0;
    virtual QString TexteTemps(int x) const = 0;          // the read-out of the abscissa
    virtual int EpaisseurAscMC(bool page) const = 0;

    // Common pieces of the screen and the page.
    void Geometrie(int largeur, int hauteur, bool page);
    void DessinerFond(TCanvas& c, bool page);
    void DessinerLignesNatales(TCanvas& c, bool page);
    void DessinerAscMC(TCanvas& c, bool page);
    void EcrireLettres(TCanvas& c, bool page, const std::vector<TLettreCourbe>& lettres);
    // The natal lines, the curves, the angles and the curves' letters over the ground.
    void DessinerGraphe(TCanvas& c, bool page);
    // The screen's graph at the picture's size: its ground, and the curves of the last
    // calculation once there is one.
    void DessinerEcran();
    TColor CouleurCorps(int corps, bool page) const;
    bool Calcule = false;
    int LargeurImage = 0, HauteurImage = 0;
    int DerniereAbscisse = 0;
    double ObliquiteDecl = 0;      // the opener's obliquity: the bands
    TColor CouleurGrille = 0xC0C0C0;
public:
    float kt = 0;                  // pixels per unit of the time axis
};

class TFormTransDecl : public TFormDeclinaisons {
    Q_OBJECT
public:
    explicit TFormTransDecl(QWidget* parent = nullptr);

    double JourDebutAnnee = 0;
    int32_t Annee = 0;
    float& kj = kt;  // pixels per day
    // Declinations in degrees: the Moon at day k (0..366), and the ten bodies at day 3s, s = 0..123.
    std::vector<float> Lune;
    std::vector<float> Planetes;  // 10 values a block, Sun to Pluto
    int OrdonneesPrecedentes[11] = {};

    void Calculer() override;

protected:
    void LireSpin() override;
    bool SpinAccepte() const override;
    double DureeAxe() const override { return 366; }
    void DessinerAxeTemps(TCanvas& c, bool page) override;
    void DessinerCourbes(TCanvas& c, bool page, std::vector<TLettreCourbe>& lettres) override;
    QString TexteTemps(int x) const override;
    int EpaisseurAscMC(bool page) const override { return page ? 3 : 1; }
};

class TFormTransDecl90 : public TFormDeclinaisons {
    Q_OBJECT
public:
    explicit TFormTransDecl90(QWidget* parent = nullptr);

    int32_t AgeDebut = 0;
    double JourDebut = 0;
    float& ka = kt;  // pixels per year
    std::vector<float> Lentes;  // 5 values a block (Jupiter to Pluto), blocks 0..90
    int32_t AgeCalcule = 0;     // the start age of the samples (the page's ages)
    double JourNatal = 0;
    int OrdonneesPrecedentes[6] = {};

    void Calculer() override;

protected:
    void LireSpin() override;
    double DureeAxe() const override { return 90; }
    void DessinerAxeTemps(TCanvas& c, bool page) override;
    void DessinerCourbes(TCanvas& c, bool page, std::vector<TLettreCourbe>& lettres) override;
    QString TexteTemps(int x) const override;
    int EpaisseurAscMC(bool page) const override { return page ? 3 : 2; }
};
