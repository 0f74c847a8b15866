// The one-click preferences of the main window's menus, its planet-selection panel and the test
// of the sign ring's inversion. Each preference is put in force in memory, every chart window's
// chart computed again and drawn under it, and only then written into its settings file, whole or
// not at all (AppliquerReglagesThemes). The handlers are registered under their menu items' names.
#pragma once

#include <QFrame>

#include "app/MenuCommandes.h"

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class THoteCommandes;

// Reads a settings file of the program folder as lines; on failure a French error box naming
// the file and its cause, and false.
bool LireFichierReglages(const std::string& nom, std::vector<std::string>& lignes);

// Rewrites a settings file of the program folder; on failure a French error box naming the file
// and its cause, and false.
bool EcrireFichierReglages(const std::string& nom, const std::vector<std::string>& lignes);
// Rewrites several settings files as one: when one cannot be written (its box shown), those
// written before it get back what they held (or go, when they did not exist), and false.
bool EcrireFichiersReglages(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers);


// The panel over the main window where the points drawn on the wheels are chosen.
class TPanelSelectionPlanetes : public QFrame {
    Q_OBJECT

public:
    explicit TPanelSelectionPlanetes(QWidget* parent);

    QListWidget* CheckListBoxPl = nullptr;       // 20 items, glyph letters
    QButtonGroup* RadioGroupJeuPL = nullptr;     // "7 planètes", "10 planètes"
    QButtonGroup* RadioChoixGlyphePluton = nullptr;
    QCheckBox* CheckBoxDessineAspects = nullptr;
    QPushButton* BitBtn2 = nullptr;              // OK

    // Fills the panel from its settings files and shows it; false (after an error box) when one
    // of them cannot be read, the panel staying hidden.
    bool Ouvrir();
    // The standard sets: 0 "7 planètes", 1 "10 planètes".
    void RadioGroupJeuPLClick(int item);
    // Puts the selection in force on every chart window and writes it, whole or not at all; then,
    // at the event loop's next turn, hides the panel and opens a chart window on the chart it was
    // opened on.
    void BitBtn2Click(THoteCommandes& hote);

    bool Coche(int item) const;
    void Cocher(int item, bool coche);

private:
    // The chart of the command that opened the panel, which its OK opens a chart window on.
    TThemeCommande themeCommande_;
};

// The panel of the main window (created on first use).
TPanelSelectionPlanetes* PanelSelectionPlanetes();
