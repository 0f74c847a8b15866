// The six options of the traditional techniques (firdaria order, triplicities, terms, house
// shift, chart form, ruler of water by day), kept in "OptionsMedieval.def" of the program folder
// as six lines of one item index each (0 the default, 1 the other choice), and the panel on which
// the medieval and the Almuten windows set them. Each window reads the file when it opens and
// keeps its own copy of the options; the panel rewrites the file when the user confirms it.
#pragma once

#include <QFrame>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QPushButton;

struct TOptionsMedieval {
    bool FridairesBonatti = false;     // line 1 is 1: Bonatti's order of the night firdaria
    bool TriplicitesMultiples = true;  // line 2 is not 1: the three triplicity rulers score
    bool TermesPtolemee = false;       // line 3 is 1: Ptolemy's terms (TermesEgyptiens false)
    bool DecalageMaisons = true;       // line 4 is not 1: cusps moved back before house placement
    bool ThemeCarre = true;            // line 5 is not 1: the square chart
    bool EauMarsToujours = true;       // line 6 is not 1: Mars rules water by day too
    bool operator==(const TOptionsMedieval&) const = default;
};

// The options of the file's lines: a line counts when its leading integer is 1; a missing line or
// any other value leaves the default.
TOptionsMedieval OptionsDesLignes(const std::vector<std::string>& lignes);
// The six lines ("0" or "1") that the file holds for the options.
std::vector<std::string> LignesDesOptions(const TOptionsMedieval& o);

// Reads "OptionsMedieval.def". False, the defaults in `o` and the cause in French naming the
// file in `erreur`, when it cannot be read.
bool LireOptionsMedieval(TOptionsMedieval& o, std::string* erreur = nullptr);
// Rewrites "OptionsMedieval.def" through a temporary file renamed over it, so that a failure
// leaves the file as it was. False, with the cause in French naming the file, on failure.
bool EcrireOptionsMedieval(const TOptionsMedieval& o, std::string* erreur = nullptr);

// The names of the selected choices, as the headings of the medieval page quote them.
const char* NomFridaires(const TOptionsMedieval& o);
const char* NomTriplicites(const TOptionsMedieval& o);

// The panel, hidden until "Options" calls it. The groups stand in this order from the top (which
// is not the order of the file's lines); there is no cancel: the panel closes only through "Ok".
class PanelOptions : public QFrame {
public:
    explicit PanelOptions(QWidget* fenetre);

    QButtonGroup* RadioGroupFridaires = nullptr;   // "Schöner", "Bonatti"
    QButtonGroup* RadioGroupTriplicity = nullptr;  // "Multiple (Ibn Ezra)", "Simple"
    QButtonGroup* RadioGroupTripEau = nullptr;     // "Mars toujours", "Vénus jour, Mars nuit"
    QButtonGroup* RadioGroupTermes = nullptr;      // "Egyptiens", "Ptolémée (Lilly)"
    QButtonGroup* RadioGroupShift = nullptr;       // "Oui", "Non"
    QButtonGroup* RadioGroupTypeTheme = nullptr;   // "Carré", "Circulaire"
    QPushButton* BitBtn1 = nullptr;                // "Ok"

    // The window's copy of the options, which its computations read.
    TOptionsMedieval Options;
    // Run after a confirmed change: the window recomputes and redraws.
    std::function<void()> Recalcul;

    // At the window's creation: the options from the file (the defaults and a French error box
    // naming the file when it cannot be read), shown on the groups; Ptolemy's terms clear the
    // shared TermesEgyptiens, which is otherwise left as the settings loader set it. The panel
    // stands centred in the window.
    void LireFichier();
    // "Options": the panel 200 pixels from the window's top (higher when its "Ok" would fall below
    // the window's bottom), shown.
    void Montrer();
    // "Ok", whole: the choices shown are written to the file, become the window's options (with
    // the terms in use) and the window recomputes; only then does the panel hide. The program's
    // other settings are left as they stand, not read again from their files. When the file
    // cannot be written a French error box names it; when the computation fails (its exception
    // goes on to the action's one box) the file gets back its bytes; either way the options, the
    // terms, the file and the open panel stay as they were. True when it went through.
    bool BitBtn1Click();

    // The choices the groups show.
    TOptionsMedieval OptionsAffichees() const;
    void AfficherOptions(const TOptionsMedieval& o);
};
