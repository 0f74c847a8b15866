// The chart of a group: birth records picked from chart files are averaged (moments as Julian
// days in universal time, latitudes and longitudes) into one record, "Lieu moyen", opened as an
// ordinary natal chart.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "core/FicheClient.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TKStringGrid;

// One selected row: the texts the selection table keeps of a record.
struct TLigneGroupe {
    std::string nom, date, heure, fuseau, lat, lon;
};

// The group's record named `nom`: the mean UT moment (date and time, zone "0") at the mean
// latitude and longitude, place "Lieu moyen". False, with a French message naming the record
// and the cause, when a record names no moment (DefautMomentFiche); `fiche` is then untouched.
bool FicheDuGroupe(const std::vector<TLigneGroupe>& lignes, const std::string& nom, TFicheClient& fiche,
                   std::string* erreur);

// The row that a typed name selects among search keys: the first whose key begins with the
// typed key (case ignored) among all but the last; the first row for an empty text, the last
// when nothing matches.
int LigneRecherchee(const std::vector<std::string>& cles, const std::string& texte);

class TFormCollectif : public QWidget {
    Q_OBJECT
public:
    explicit TFormCollectif(QWidget* parent = nullptr);
    ~TFormCollectif() override;

    QPushButton *BtnToutSelectionner = nullptr, *BitBtn1 = nullptr, *BtnVider = nullptr, *BtnCalcul = nullptr;
    QLabel* LabelChercher = nullptr;
    QLineEdit* EditDebutNom = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QTableWidget* GridData = nullptr;
    TKStringGrid* Gridclient = nullptr;

    // Loads a chart file (a name of the program folder) into the source list; false after a
    // French error box naming the file, the list then unchanged.
    bool ChargerFichier(const std::string& nom);
    void FileListBox1Click();
    void BitBtn1Click();
    void GridDataDblClick();
    void BtnToutSelectionnerClick();
    void EditDebutNomKeyUp();
    void SupprimerLigne();
    void BtnViderClick();
    void BtnCalculClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void AjouterLigne(int ligneSource);
    void Renumeroter();
    int ligneSource = 0;
    int indexSelection = -1;
    bool fichierCharge = false;
};

