// The return data dialog: the one place where the user confirms or changes the place (typed, or
// picked in a country's atlas) and, in some modes, the year or the date of a chart cast from the
// natal one. Its OK computes the moment and the record, then opens the window that shows it: the
// solar return, the lunar return or a chart window (a daily solar or lunar chart, a relocated
// chart). It also serves the Hermes trutine as its conception-place picker.
//
// The mode is chosen by the flags of the chart state (ThemeLunaireQuotidien,
// ThemeSolaireQuotidien, LieuConceptionHermes, ModeRelocalisation, RevolutionLunaire), set by the
// opener before the dialog is created and tested in that order.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

#include "data/Atlas.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;

// Set by the Hermes trutine window while the dialog picks its conception place; cleared by OK.
bool ModeLieuConceptionHermes();
void DefinirModeLieuConceptionHermes(bool mode);
// Age in whole years of the solar return shown (the year of the return less the year of birth).
extern int32_t AgeRevolution;
// The natal Julian day (UT), kept by the dialog when it opens.
extern double JourJulienNatal;

// --- The daily chart's search, testable without a window ----------------------------------------

// The body's hour angle (radians, normalised) at a Julian day (UT) and its UT hour: one
// evaluation of the body and of the local sidereal time at the longitude (hours, east positive).
double AngleHoraire(uint8_t astre, double jd, double heure, double longitudeHeures);

struct TThemeQuotidien {
    double jd = 0;     // UT
    double heure = 0;  // UT hours of that day
    int evaluations = 0;
};
// The moment of the day starting at jd0 (0h UT) when the body stands at the hour angle h0 again:
// a first step forward by the angle still to go, then at most five corrections, each by k days a
// radian, stopping once a step is within the tolerance (days). `angle` evaluates the hour angle.
TThemeQuotidien ChercherThemeQuotidien(double jd0, double h0, double k, double tolerance,
                                       const std::function<double(double jd, double heure)>& angle);

// --- The dialog -----------------------------------------------------------------------------------

class TFormDataRS : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog for the mode the flags give, opens the first atlas file; not shown.
    explicit TFormDataRS(QWidget* parent = nullptr);
    ~TFormDataRS() override;

    // The registry's factory: builds the dialog, which the registry then runs modally on the
    // chart its command prepared (see DialogueModal, app/Fenetres.h) and frees; the registry's
    // creation returns the window the OK opened (the solar or lunar return, a chart window).
    static QWidget* Creer(QWidget* proprietaire);

    bool TesteLatitude();
    bool TesteLongitude();

    void BitBtnOKClick();
    void BitBtnQuitterClick();
    void BitBtnAideClick();
    void EditLatChange();
    void EditLongChange();
    void FileListBoxDBClick();
    void EditVilleChercheeChange();
    void ScrollBarAtlasChange();
    void GridAtlasSelectCell(int ligne, int colonne);

    QFrame* PanelTop = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QLabel* LabelDate = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* EditVille = nullptr;
    QLineEdit* EditPays = nullptr;
    QLineEdit* EditLat = nullptr;
    QLineEdit* EditLong = nullptr;
    QLineEdit* MaskEditLongH = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnQuitter = nullptr;
    QPushButton* BitBtnAide = nullptr;
    QLineEdit* EditVilleCherchee = nullptr;
    QListWidget* FileListBoxDB = nullptr;
    QTableWidget* GridAtlas = nullptr;
    QScrollBar* ScrollBarAtlas = nullptr;

    // The window the OK opened (nullptr until then).
    QWidget* FenetreOuverte() const { return ouverte_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Construire();
    void RemplirGrille(int32_t premiere);
    void ChercherEtRemplir(int32_t decalage);
    void EcrireLieu();
    bool ThemeQuotidien(bool lunaire);
    void RevolutionSolaireOuLunaire();
    void Relocalisation();
    void Terminer();

    TFichierAtlas atlas_;
    std::string pays_;
    QWidget* ouverte_ = nullptr;
    int controle_ = 0;
};

extern TFormDataRS* FormDataRS;

// The Hermes trutine's conception place: runs the dialog in that mode; true with the place's
// texts (town, "DD.MM" latitude, "DDD.MM" longitude) when the user confirmed with OK.
struct TLieuChoisi {
    std::string Ville, Lat, Long;
};
bool ChoisirLieuConception(QWidget* proprietaire, TLieuChoisi& lieu);
