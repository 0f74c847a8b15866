// The birth-data entry window: birth data typed, completed from the atlas and the time-zone
// database, saved into chart files, and turned into a chart.
//
// An opener puts a record into FicheCourante and sets TypeTheme, then opens it through the registry
// with its opening (OuvrirSaisie), which runs it modally on the chart its opener prepared and
// frees it when it closes (an opener that must know whether it computed a chart reads the chart
// window it opened, which `CreerFenetreEnregistree` returns). Its "Thème" computes the chart and
// hands it to the chart window (or, opened for a synastry's second chart, to the synastry window
// with the first chart its opener handed it).
#pragma once

#include <QDialog>

#include <any>
#include <optional>
#include <string>

#include "core/FicheClient.h"
#include "core/Ouvertures.h"
#include "core/Varglob.h"
#include "data/Atlas.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTableWidget;

// What an opener hands the window (`TOuvertureSaisie`, with a list row's `TRelaisInstant`) is the
// registry's opening value, declared in core/Ouvertures.h.

// Opens the entry window through the window registry with what its opener hands it.
void OuvrirSaisie(const TOuvertureSaisie& ouverture, QWidget* proprietaire);
// Opens the entry window on a list row's instant (blank, then the row's instant).
void OuvrirSaisieSurInstant(const TRelaisInstant& relais, QWidget* proprietaire);
// What an opener handed the window being built (from the registry's `ouverture`): blank when it
// handed nothing.
TOuvertureSaisie OuvertureSaisie(const std::any& ouverture);

class TFormEnterData;
// The window created last (null once it has closed).

class TFormEnterData : public QDialog {
    Q_OBJECT
public:
    // Builds the window and fills it after what its opener handed it; does not show it.
    explicit TFormEnterData(QWidget* parent = nullptr, const TOuvertureSaisie& ouverture = {});
    ~TFormEnterData() override;

    // Published methods used by the buttons and by the other units.
    bool TesteLatitude();
    bool TesteLongitude();
    // The checks of "Thème" and of the saves, each refusal with its French warning: the date
    // (one that exists, inside the ephemeris), and the place (neither field empty nor wrong).
    bool DateLisible(int32_t& jour, int32_t& mois, int32_t& annee);
    bool LieuLisible();
    bool ChampsLisibles();
    // The name, the town and the comment without a control or an invisible format character; else
    // its French warning naming the field.
    bool TextesLisibles();
    // The record of the fields written into the chosen file, which `nouveau` creates with it.
    void SauverFicheClient(bool nouveau);
    void ChercherRegimeFromDate();
    double GetHeurePhenoSoleil(int Pheno);

    // Handlers, public so that tests can drive them as the events would.
    void BitBtnOKClick();  // "    Thème"
    void BitBtnQuitterClick();
    void BitBtnEnregistrerClick();
    void BitBtnSauverClick();
    void BtnNouveauClick();
    void EditNomExit();
    // Every edit of the name field, and of the comment field: warns of characters the chart files
    // cannot hold.
    void EditNomChange();
    void EditCommentChange();
    void MaskEditDateChange();
    void MaskEditDateExit();
    void MaskEditHeureExit();
    void MaskEditHeureDblClick();
    void EditLatChange();
    void EditLongChange();
    void BitBtn1Click();
    void EditFuseauExit();
    void EditFuseauDblClick();
    void BitBtnTUClick();
    void BitBtnEquatTpsClick();
    void BitBtnMidiClick();
    void ButtonEffacerClick();
    void BitBtnVilleDefaulClick();
    void FileListBoxDBClick();
    void EditVilleChercheeChange();
    void ScrollBarAtlasChange();
    void GridAtlasSelectCell(int ligne);
    void GridAtlasClick();
    void BtnShowListBoxClick();

    // Masked texts as the record reads them: an unfilled position reads as a blank.
    static QString TexteMasque(const QLineEdit* champ);
    static void DefinirTexteMasque(QLineEdit* champ, const QString& texte);

    // Controls (names of the window's design).
    QLineEdit* EditNom;
    QLineEdit* MaskEditDate;
    QLabel* LabelJour;
    QLineEdit* MaskEditHeure;
    QLineEdit* MaskEditSecondes;
    QLineEdit* EditComment;
    QLineEdit* EditVille;
    QLineEdit* EditPays;
    QLineEdit* EditLat;
    QLineEdit* EditLong;
    QLineEdit* MaskEditLongH;
    QPushButton* BitBtn1;
    QLineEdit* EditFuseau;
    QPushButton* BitBtnTU;
    QLineEdit* EditZoneName;
    QLineEdit* Edit1;
    QPushButton* BitBtnEquatTps;
    QPushButton* BitBtnMidi;
    QPushButton* ButtonEffacer;
    QPushButton* BitBtnVilleDefaul;
    QListWidget* FileListBoxDB;
    QLineEdit* EditVilleCherchee;
    QTableWidget* GridAtlas;
    QScrollBar* ScrollBarAtlas;
    QPushButton* SpeedButton1;
    QComboBox* ComboBoxCartes;
    QPushButton* SpeedButton3;
    QPushButton* BtnShowListBox;
    QListWidget* ListBoxCodesPays;
    QPushButton* BitBtnEnregistrer;
    QFrame* PanelSauver;
    QLabel* Label14;
    QLabel* Label15;
    QPushButton* BitBtnSauver;
    QPushButton* Button1;
    QListWidget* FichiersTHRBox;
    QPushButton* BitBtn2;
    QPushButton* BitBtnQuitter;
    QPushButton* BitBtnAide;
    QPushButton* BitBtnAnneeMoins;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void ConstruireControles();
    void DisposerGrilleAtlas();
    void RemplirSelonMode(TModeSaisie mode);
    void OuvrirAtlas(const std::string& pays, int32_t decalage);
    // The atlas of the list's current row opened and named, without retaining its country.
    void OuvrirAtlasChoisi();
    void RemplirGrille(int32_t premiere);
    void FermerAtlas();
    void LongitudeEnHeures();
    void AppliquerPhenomene(double jd);
    TFicheClient FicheDesChamps() const;
    // The fields written to a new recovery file of the program folder, when the program must end
    // at once (UTF-8, LF); the file's path. Throws, its cause in French naming the file, when it
    // could not be written.
    std::string SauverSaisieSecours() const;
    std::string HeureComplete() const;
    void MontrerAide(const std::string& page);
    void ErreurConversion(const std::exception& e);
    bool FuseauLisible();
    // True while `champ` holds a text the user typed there: its range is checked on leaving.
    bool FrappeEnCours(const QLineEdit* champ) const;
    // Every check "Thème" makes before it computes (date, place, time, zone, the moment inside
    // the ephemeris), the one run by every save too, so that no record is written that "Thème"
    // or a reader of the chart file would refuse. False after the warning of the first refusal.
    bool FicheLisible();
    // What both ways of saving end with: the record checked, written into the chosen file (a new
    // one when `nouveau`), and the file list and its panel put away.
    void SauverDansFichierChoisi(bool nouveau);
    // Date, time and zone fields := the current instant in the legal time of a zone key
    // (Universal Time and zone "0" when the key gives no offset now).
    void MaintenantDansLaZone(const std::string& cle);

    // The zone name in force in this window (the default place's, then the atlas town's) and the
    // key found for it: this window's own, never another entry's.
    std::string NomZoneHoraire, CleZoneHoraire;
    TFichierAtlas atlas_;
    bool sauvees_ = false;
    std::string fichierChoisi_;
    int ligneAtlas_ = -1;
    // Opened for a comparison's second chart: its first chart, which "Thème" hands on to the
    // comparison window it opens.
    const std::optional<TPremierTheme> premier_;
    int controleEnCours_ = 0;  // guards the checks that set the texts they check
    QString fuseauAccepte_;    // the zone field's last text that its check let through
    // A record opened for modification keeps its own zone: the default place's zone name is
    // shown, but its regime replaces the zone only once another zone name is chosen.
    bool fuseauDeLaFiche_ = false;
    // The date, time and seconds of the last lookup that found a clock time the clocks skipped,
    // with its warning: while the fields still read so, no chart is computed or saved from them.
    std::string heureRefusee_, messageHeureRefusee_;
    std::string MomentDesChamps();
    bool nomHorsPageSignale_ = false;  // the name holds characters outside the code page, warned of
    bool commentHorsPageSignale_ = false;  // the same for the comment
    void SignalerHorsPage(const QLineEdit& champ, const char* sujet, bool& signale);
    // The instant a list row handed over (UT), while the date and time fields show it: a town
    // picked then keeps it. The chart's type the row asks for, set when the chart is computed.
    std::optional<double> instantRelais_;
    std::optional<std::string> typeRelais_;
    void RecevoirInstant(const TRelaisInstant& relais);
    // Date, time and seconds fields := the instant written `heures` east of Greenwich.
    void EcrireInstantRelais(double jdUT, double heures);
    // A town picked while the fields show a handed-over instant: the zone of the town's key in
    // force at the instant, and the fields rewritten in it. False when the key gives no zone
    // (unknown, beyond the database): the fields then keep the instant in Universal Time.
    bool GarderInstantRelais(const std::string& cle);
};
