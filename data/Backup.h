// The backup of the data files: the program folder's chart files, settings, tables and text
// files copied to a folder the user picks, typically on an external disk or a USB stick.
//
// Each copy is written through the project's file writer (a unique temporary file in the
// destination, then a rename), so that a failure never leaves a half-written copy in place of
// an earlier one. The backup never visits sub-folders and reads no file's contents.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;

// True when a file of that name is one the backup copies: its extension, lower-cased and cut to
// its first four characters (the dot included), is one of the data files' own.
bool FichierASauvegarder(const std::string& nom);

// The names of the files of `dossier` the backup goes through, sorted: plain files only (no
// sub-folder), hidden files left out (the writers' lock file and their temporary files among
// them, which are no data of the user's). FichierASauvegarder then picks the ones copied.
std::vector<std::string> FichiersDuDossier(const std::string& dossier);

class TFormBackup : public QWidget {
    Q_OBJECT
public:
    explicit TFormBackup(QWidget* parent = nullptr);

    // Handlers, public so that tests can drive them as the events would.
    void JamShellCombo1Change();
    void BtnCreerClick();
    void BitBtnSauverClick();
    void BitBtnQuitterClick();

    // The folder list's current directory, and moving it (the folder becomes the current one).
    std::string Repertoire() const;
    void ChoisirRepertoire(const std::string& dossier);

    QLabel* Label1 = nullptr;
    QComboBox* JamShellCombo1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelEdit1 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QPushButton* BtnCreer = nullptr;
    QPushButton* BitBtnSauver = nullptr;
    QPushButton* BitBtnQuitter = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Activer(bool actif);
    // The list's current row put back on the chosen folder, after the list moved it on its own.
    void MontrerChoix();
    bool Copier(const std::string& source, const std::string& destination, std::string* erreur);

    QFileSystemModel* Modele = nullptr;
    std::string Source;
    std::string Courant;
    bool EnCours = false;
    // Rows of the folder list being taken away by the list itself, not by the user.
    int RetraitsEnCours = 0;
};
