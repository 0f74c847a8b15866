// The return data dialog: the one place where the user confirms or changes the place (typed, or
// picked in a country's atlas) and, in some modes, the year or the date of a chart cast from the
// natal one. Its OK computes the moment and the record, then opens the window that shows it: the
// solar return, the lunar return or a chart window (a daily solar or lunar chart, a relocated
// chart). It also serves the Hermes trutine as its conception-place picker.
//
// The mode is the one its opener hands it (TModeRetour, core/Ouvertures.h: the registry's opening
// value), or the Hermes trutine's conception place; it is the dialog's own from its creation.
#pragma once

#include <QDialog>

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Ouvertures.h"
#include "data/Atlas.h"
#include "core/FicheClient.h"
#include "techniques/returns/RevSolCalculs.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;


// What the dialog hands to the return window its OK opens, as that window's own values: the
// return's natal values and age, and the natal record its header names. The dialog opens the
// window through the registry with these as its opening value, owned by the dialog's own owner;
// the window keeps them as its members.
struct TOuvertureRetour {
    TEtatRS rs;
    TFicheClient natal;
    // The natal profection and domitude tables (a solar return's): those its command handed the
    // dialog, or computed on the chart the dialog opened on.
    TTablesProfection profections;
};
// The values an opening hands a return window, nullptr when it hands none (the window then reads
// the chart it opens on).
const TOuvertureRetour* OuvertureRetour(const std::any& ouverture);

// --- The daily chart's search, testable without a window ----------------------------------------

// The body's hour angle (radians, normalised) at a Julian day (UT): one evaluation of the body and
// of the local sidereal time at the longitude (hours, east positive).
double AngleHoraire(uint8_t astre, double jd, double longitudeHeures);

struct TThemeQuotidien {
    double jd = 0;  // UT
    int evaluations = 0;
};
// The moment of the day starting at jd0 (0h UT) when the body stands at the hour angle h0 again:
// a first step forward by the angle still to go, then at most five corrections, each by k days a
// radian, stopping once a step is within the tolerance (days). `angle` evaluates the hour angle.
TThemeQuotidien ChercherThemeQuotidien(double jd0, double h0, double k, double tolerance,
                                       const std::function<double(double jd)>& angle);

// --- The dialog -----------------------------------------------------------------------------------

// The Hermes trutine's conception place: runs the dialog in that mode; true with the place's
// texts (town, "DD.MM" latitude, "DDD.MM" longitude) when the user confirmed with OK.
struct TLieuChoisi {
    std::string Ville, Lat, Long;
};
bool ChoisirLieuConception(QWidget* proprietaire, TLieuChoisi& lieu);

class TFormDataRS : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog in its mode, opens the first atlas file; not shown. With `lieuHermes`,
    // the dialog picks the Hermes trutine's conception place into it (whatever the mode).
    // The solar return's profection tables are `profections` when its command handed them.
    explicit TFormDataRS(QWidget* parent = nullptr, TModeRetour mode = TModeRetour::RevolutionSolaire,
                         TLieuChoisi* lieuHermes = nullptr, const TTablesProfection* profections = nullptr);
    ~TFormDataRS() override;

    // The registry's factory: builds the dialog in the mode its opener hands (a TModeRetour, or a
    // TOuvertureRevolutionSolaire with the tables; nothing: the solar return), which the registry
    // then runs modally on the chart its command prepared (see DialogueModal, app/Fenetres.h) and
    // frees; the registry's creation returns the window the OK opened (the solar or lunar return,
    // a chart window).
    static QWidget* Creer(QWidget* proprietaire, const std::any& ouverture);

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
    int controle_ = 0;
    const TModeRetour mode_;
    // The natal values and record of the chart the dialog opened on.
    TOuvertureRetour ouverture_;
    // Where the Hermes trutine's place goes when the dialog picks it (nullptr in the other modes).
    TLieuChoisi* lieuHermes_ = nullptr;
};


