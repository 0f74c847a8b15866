// The figures window: the current chart drawn in the StarLight glyphs with all its aspects, the
// planetary figures it holds among 7 or 10 planets named on the drawing with their texts from
// "DessinsPlan.int"; and the search of one figure over ticked chart files, whose results (or a
// result or example file reopened) are drawn one by one with the figure's aspects. The figure
// detectors are FiguresCalcul.h, the search FiguresRecherche.h.
#pragma once

#include <QWidget>

#include <bitset>
#include <string>
#include <vector>

#include "core/FicheClient.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;
class TImage;
class TKStringGrid;

class TFormFigures : public QWidget {
public:
    explicit TFormFigures(QWidget* parent = nullptr);
    ~TFormFigures() override;

    uint8_t NbPlanetesRecherche = 10;
    std::bitset<14> EnsembleAspects;
    int LigneCourante = 0;  // the result row the arrows and "Montrer figure" show
    // The figure names written on the drawing by the last listing, in their order.
    std::vector<std::string> FiguresNommees;

    QListWidget* RadioGroupFigure = nullptr;
    QButtonGroup* RadioGroupJeu = nullptr;
    QPushButton* BtnSearch = nullptr;
    QListWidget* ListView1 = nullptr;  // the chart files, with check boxes
    QPushButton* BtnSelectAll = nullptr;
    QPushButton* BtnValider = nullptr;
    std::vector<std::string> GridFichiers;  // the validated selection
    TKStringGrid* Gridclient = nullptr;
    QFrame* PanelOutils = nullptr;  // the result tools
    QPushButton* BtnShowFigure = nullptr;
    QPushButton* BtnExemples = nullptr;
    QPushButton* BtnClr2 = nullptr;  // "i"
    QPushButton* BtnStats = nullptr;
    QListWidget* FileListBox2 = nullptr;  // the example files, without their extension
    QListWidget* FileListBox3 = nullptr;  // the result files (".thf")
    QLabel* LabelTitre = nullptr;
    TImage* Image1 = nullptr;
    QToolButton* BoutonHaut = nullptr;
    QToolButton* BoutonBas = nullptr;
    QPushButton* BtnCopier = nullptr;
    QPushButton* BtnAspects = nullptr;
    QFrame* PanelInterpretation = nullptr;
    QTextEdit* RichEdit1 = nullptr;

    void DessinerThemeActuel();
    bool RechercherLesFigures();
    void BtnShowFigureClick();
    void UpDown1ChangingEx(bool haut);
    void GridclientSelectCell(int ligne);
    void RadioGroupFigureClick();
    void RadioGroupJeuClick();
    void BtnAspectsClick();
    void BtnClr2Click();
    void BtnCloseClick();
    void BtnCopierClick();
    void ViderImage();
    void BtnSelectAllClick();
    void BtnValiderClick();
    void BtnSearchClick();
    void FileListBox2Click(const QString& nom);
    void FileListBox3Click(const QString& nom);
    void VoirExemplesClick();
    void MesStatsClick();

    int ItemChoisi() const;
    uint8_t JeuChoisi() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct TGeometrie {
        int xc = 0, yc = 0, h = 0, R0 = 0, R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, demiCopie = 0;
        float depart = 0;
    };
    TGeometrie g_;
    bool toutSelectionne_ = false;
    bool miseEnPlace_ = true;
    int dessin_ = -2;  // what the picture shows: -2 nothing, -1 the chart, else a result row

    void Placer();
    void DessinerTheme(int ligne);
    void DessinerAspects(bool tous);
    void InsertText(const std::string& texte, bool gras);
    void RemplirListes();
    void AfficherResultats(const std::vector<TFicheClient>& fiches);
    void OuvrirFichierListe(const std::string& nomFichier, QListWidget* liste);
    void ActiverOutils(bool actif);
};

