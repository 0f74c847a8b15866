// The chart file browser: lists the chart files (*.thz) of the program folder, shows the records
// of the chosen one in a grid, finds a record by the beginning of its name, and from the selected
// record opens its chart (or, opened for a synastry's second chart, the synastry window), opens it
// in the entry window for modification, or deletes it from the file; it also prints the whole file
// as a list.
#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/FicheClient.h"
#include "core/Ouvertures.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QFrame;

// What an opener hands the window (`TOuvertureListeThemes`) is the registry's opening value,
// declared in core/Ouvertures.h.

class TFormLoadData;

class TFormLoadData : public QWidget {
    Q_OBJECT
public:
    explicit TFormLoadData(QWidget* parent = nullptr, const TOuvertureListeThemes& ouverture = {});
    ~TFormLoadData() override;

    // --- Controls ---------------------------------------------------------------------------
    QListWidget* FileListBox1 = nullptr;
    QLineEdit* EditDebutNom = nullptr;
    QPushButton* BitBtnEffacer = nullptr;
    QTableWidget* GridData = nullptr;
    QFrame* PanelSeeFiche = nullptr;
    QLineEdit* EditNom = nullptr;
    QLineEdit* MaskEditDate = nullptr;
    QLineEdit* MaskEditHeure = nullptr;
    QLineEdit* EditVille = nullptr;
    QLineEdit* EditLat = nullptr;
    QLineEdit* EditLong = nullptr;
    QLineEdit* EditFuseau = nullptr;
    QLineEdit* EditComment = nullptr;
    QPushButton* BitBtnAfficheTheme = nullptr;
    QPushButton* BitBtnSupprimer = nullptr;
    QPushButton* BitBtnModifie = nullptr;
    QPushButton* BitBtnImprimer = nullptr;
    QPushButton* BitBtnFermer = nullptr;
    QLabel* LabelChercher = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* LabelNbreFiches = nullptr;
    QLabel* LabelFichierOuvert = nullptr;
    QLabel* LabelFichierName = nullptr;

    // --- Handlers ---------------------------------------------------------------------------
    void FormCreate();
    // Loads the file of the list's current item.
    void FileListBox1Click();
    // Loads the named file of the program folder, under that exact name as the folder listing
    // gives it (the list's click does this with its item).
    void ChoisirFichier(const QString& nomFichier);
    void EditDebutNomKeyUp();
    void BitBtnEffacerClick();
    void GridDataSelectCell(int col, int row);
    void BitBtnAfficheThemeClick();
    void BitBtnSupprimerClick();
    void BitBtnModifieClick();
    void BitBtnImprimerClick();
    void BitBtnFermerClick();

    // Selects a row as a click on its first cell would.
    void SelectionnerLigne(int row);
    // Lists the chart files of the program folder again.
    void RafraichirListeFichiers();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TFicheClient FicheDeLigne(int row) const;
    void EcrireLigne(int row, const TFicheClient& fiche);
    void ViderGrille();
    void RemplirGrille(const std::vector<TFicheClient>& fiches);
    void FermerFenetre();
    int nbFiches = 0;
    // The records of the open file as read, and whether it was read whole: a file with a
    // broken part is shown but never rewritten from the grid.
    std::vector<TFicheClient> fiches_;
    bool fichierEntier_ = false;
    std::string fichierOuvert_;
    int ligneSelectionnee_ = 0;
    // Opened for a comparison's second chart: its first chart, handed on.
    const std::optional<TPremierTheme> premier_;
};
