// The list of saved one-chart files: every chart window opened on a birth chart leaves a small
// text file ("<name> - Natal.cht") in the program folder; this window lists them so that a chart
// opened lately can be opened again with a double click, and deletes them one by one (Del) or
// all at once ("Vider la liste").
#pragma once

#include <QWidget>

#include <string>

#include "core/FicheClient.h"

class QListWidget;
class QMenuBar;
class QAction;

class TFormChartList;

// Reads a one-chart file (eight lines: name, date, time, place, latitude, longitude, zone,
// comment) into `fiche`, each line cut to its field; missing lines leave their field empty and
// the search key is not touched. False, with the cause in French, when it cannot be read.
bool LireFichierTheme(const std::string& chemin, TFicheClient& fiche, std::string* erreur = nullptr);

class TFormChartList : public QWidget {
    Q_OBJECT
public:
    explicit TFormChartList(QWidget* parent = nullptr);
    ~TFormChartList() override;

    QListWidget* FileListBox1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* Viderlaliste1 = nullptr;
    QAction* Fermer1 = nullptr;

    void FormCreate();
    // Lists the "*.cht" files of the program folder again.
    void Rafraichir();
    void FileListBox1DblClick();
    void FileListBox1KeyDown(int key);
    void Viderlaliste1Click();
    void Fermer1Click();

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
