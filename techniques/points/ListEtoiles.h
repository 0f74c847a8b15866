// The star-list editor: the user loads a list of the program folder, ticks the stars to keep (by
// hand, by magnitude, Ptolemy's stars or all) and saves them as a personal list, which becomes
// the active list of the fixed-star computations ("EtFPerson.txt"). The full list is never
// overwritten, and lists are saved in the program folder only, where every computation looks
// for the name it reads in "EtFPerson.txt".
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The save dialog: proposes a name in the program folder and gives back the chosen path, false
// when cancelled. Tests answer it.
using TDialogueEnregistrementListe = std::function<bool(const QString& dossier, const QString& propose, QString& choisi)>;
void InstallerDialogueEnregistrementListe(TDialogueEnregistrementListe dialogue);

class TFormListEtoiles : public QWidget {
    Q_OBJECT
public:
    explicit TFormListEtoiles(QWidget* parent = nullptr);
    ~TFormListEtoiles() override;

    QTreeWidget* GridStars = nullptr;
    QGroupBox* RadioGroupMagnitude = nullptr;
    QRadioButton* RadioMagnitude[7] = {};
    QLabel* LabelNombre = nullptr;
    QLabel* LabelSelection = nullptr;
    QListWidget* FileListBox = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BtnFermer = nullptr;

    // The file name (no folder) of the list loaded last.
    QString ListeNom;

    void FileListBoxDblClick(const QString& nom);
    void GridStarsChange();
    void RadioGroupMagnitudeClick(int choix);
    void Button1Click();
    void RafraichirFichiers();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QButtonGroup* groupe = nullptr;
};

