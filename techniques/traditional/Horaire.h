// The question chart judged by the classical strengths, on one page: wheel and aspect lines,
// the 30° ruler, the essential dignities, the day and hour rulers, the fixed stars, the mutual
// receptions, the Moon's aspects and the eighteen strengths. The traditional page
// (TFormHoraire2) is the same design with its own differences: the nodes and the Part of Fortune
// on the wheel in place of the modern planets, the almuten panels, the dodecatemory of the
// Ascendant, the Moon's aspects within its sign, the sorted aspects and the nearest eclipses.
//
// Both windows are modal: the page is computed and drawn when the window is created, and the
// menu command runs the window to its end. The judgement itself is HoraireJugement's.
#pragma once

#include <QDialog>

#include <array>
#include <vector>

#include "drawing/ImpSmpl.h"
#include "techniques/traditional/HoraireJugement.h"

class QAction;
class QMenuBar;
class QScrollArea;
class TCanvas;
class TImage;
class TKStringGrid;

class TFormHoraire : public QDialog {
    Q_OBJECT
public:
    explicit TFormHoraire(QWidget* parent = nullptr);
    ~TFormHoraire() override;

    TImage* Image1 = nullptr;
    QScrollArea* Defilement = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Quitter1 = nullptr;
    QAction* Imprimer1 = nullptr;
    TKStringGrid* GridEclipses = nullptr;  // traditional page: hidden, sorted on its key column 3

    // What the last screen drawing computed, which printing draws again.
    TJugementHoraire Jugement;
    std::vector<TReceptionLue> Receptions;
    // The dignity scoring of the traditional page, as it stood after this window's computation.
    TFichiersDignites Dignites;
    std::vector<TLigneAspectHoraire> AspectsLune;
    std::vector<TLigneAspectHoraire> AspectsTries;
    std::array<uint8_t, 8> Etoiles{};  // star met by planet [1..7], 0 none
    int SigneDodecatemorieAsc = 0;
    // The rulers of the day and of the hour of this window's chart, which its page shows.
    uint8_t MaitreDuJourHoraire = 0, MaitreDeLHeureHoraire = 0;
    bool EnImpression = false;
    // False when a file of the judgement could not be written or read (a French box said why).
    bool Calcule = false;

    void Afficher();
    void Imprimer1Click();
    void Quitter1Click() { close(); }
    // The page on a surface of that size (the window's image, or the printer's page).
    void DessinerPage(TCanvas& c, int largeur, int hauteur, bool papier);

protected:
    // The traditional page (TFormHoraire2) is this window with `traditionnel` set.
    TFormHoraire(QWidget* parent, bool traditionnel);
    void keyPressEvent(QKeyEvent* e) override;
    const bool Traditionnel;

private:
    // The page's steps, in the order they draw.
    struct TPageHoraire;
    TPageHoraire MesurerPageHoraire(TCanvas& c, int largeur, int hauteur, bool papier);
    void DessinerCadreEtEnTete(TCanvas& c, TPageHoraire& g);
    void DessinerRoueHoraire(TCanvas& c, TPageHoraire& g);
    void EcrireGlyphesHoraires(TCanvas& c, TPageHoraire& g);
    void DessinerAspectsHoraires(TCanvas& c, TPageHoraire& g);
    void DessinerLignesNoeudSud(TCanvas& c, TPageHoraire& g);
    void EcrireNumerosMaisonsHoraires(TCanvas& c, TPageHoraire& g);
    void DessinerRegle30Horaire(TCanvas& c, TPageHoraire& g);
    void DessinerDignitesHoraires(TCanvas& c, TPageHoraire& g);
    void DessinerJourEtEtoiles(TCanvas& c, TPageHoraire& g);
    void DessinerReceptionsEtLune(TCanvas& c, TPageHoraire& g);
    void DessinerAspectsTriesEtEclipses(TCanvas& c, TPageHoraire& g);
    void DessinerForcesHoraires(TCanvas& c, TPageHoraire& g);
    void Construire();
    bool Calculer();
    void RemplirEclipses();
};

