// The main window's menu: its tree of captions, and its chart commands written as data.
//
// Most commands differ only in their guards, the chart kind they accept, the glyph separation of
// the chart they compute, the reference copy and the window they open. Each such command is one
// row of `TableCommandes()`, run by `ExecuterCommande`. The few commands that build a chart
// themselves (panels, lunations, synastry, "Chrono") are handlers registered under their name.
//
// A row names its window by class. A window unit registers its factory under that class name in
// the application's window registry: until it does, the menu item stays disabled, so that
// nothing pretends to work.
#pragma once

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QMenuBar;
class QAction;

// ---- What the commands need of the main window ---------------------------------------------------

// The main window as the commands see it. `TMainForm` implements it; tests use a small stand-in.
class THoteCommandes {
public:
    virtual ~THoteCommandes() = default;
    // The frame: owner of the technique windows and parent of the panels.
    virtual QWidget* Cadre() = 0;
    // Number of chart windows open (the MDI children).
    virtual int NombreFenetresTheme() = 0;
    // Reads the active chart back into the current-chart globals; a hand-over row that is not a
    // number throws (the command is then abandoned, as the application reports it).
    virtual void RelireDonnees() = 0;
    // True while at most 10 chart windows are open; otherwise its refusal box and false.
    virtual bool TesterNbreFenetres();
    // A new chart window on the current chart.
    virtual void CreerFenetreTheme() = 0;
    // The same, handed what its command gives it (a TOuvertureTheme: how its chart was made).
    virtual void CreerFenetreThemeAvec(const std::any& ouverture);
    // Closes every chart window as "Fermer fenêtres" does, menus included.
    virtual void FermerFenetresTheme() = 0;
    // Shows the pendulum of the chart window created last and starts its live clock.
    virtual void DemarrerHorloge() = 0;
    // Creates a technique window by class name from the application's window registry, owned
    // by the frame; nullptr when none is registered (or the window ran modally to its end).
    virtual QWidget* CreerFenetre(const std::string& classe);
    // The same, handing the window what its command gives it (app/Fenetres.h).
    virtual QWidget* CreerFenetreAvec(const std::string& classe, const std::any& ouverture);
    // True when a window of that class is registered.
    virtual bool FenetreDisponible(const std::string& classe);
    // True when a chart window can be created (the class "TFormAffSmpl" is registered).
    virtual bool FenetreThemeDisponible();
};

// The text of the window-count refusal.
extern const char* const MessageTropDeFenetres;

// The refusal of a command that needs houses, in the mode without them.
extern const char* const MessageThemeDomifie;
// True when the chart has houses; otherwise `refus` in an information box, and false: every
// command that cannot work without houses says so this way, whatever its own text.
bool ThemeDomifie(const char* refus = MessageThemeDomifie);

// ---- Command rows -------------------------------------------------------------------------------

// The reference copy made after the computation.
enum class CopieReference {
    Aucune,
    Complete,     // CopierRadix
    Partielle,    // column 6 := column 1 for points 1 to 23, nothing else
};

// The steps of a command's template, run in the order its row lists them:
//   w   nothing happens when no chart window is open;    wPrime  the same, after the read-back
//   h   no house system refused ("thème domifié");       H   the same with the fixed-stars message
//   R   read-back;                                       T   window count
//   N   the kind must be natal (or one of `typesAcceptes`), else `messageType`
//   Nw  the same, also refused when no chart window is open
//   n   the kind must be natal, silently                 M   no chart window: the natal message
//   L   the prenatal lunation's kind found (TypeLunaisonPrenatale), which the page heads write
//   D   no house system / Antique system refused;        DPrime  no house system refused
//   C   no house system refused ("thème domifié");       P   only Placidus houses
//   A   the Antique system refused (horary)
enum class Etape { w, wPrime, h, H, R, T, N, Nw, n, M, L, D, DPrime, C, P, A };

// One templated command.
struct TCommandeMenu {
    std::string gestionnaire;        // the handler's name, e.g. "RevolutionSolaireClick"
    std::vector<Etape> etapes;       // e.g. {w, R, T, N}
    double separation = 0;           // glyph separation in degrees; 0: no computation
    CopieReference copie = CopieReference::Complete;
    std::string classe;              // the window created
    std::string messageType;         // message of the kind test; empty: the natal message
    std::vector<std::string> typesAcceptes = {"Natal"};
    // What the command hands the window it opens (its opening mode): an argument of its creation,
    // so that a command stopped by a guard leaves nothing set. Empty: nothing.
    std::any ouverture;
    // What it hands computed on the chart it prepared, once the reference copy is made (the natal
    // tables a window keeps as its own: the profection tables, the soli-lunar phases), in place of
    // `ouverture`.
    std::function<std::any()> ouvertureCalculee;
    // The window opened acts on the chart window the command was started from: it is handed that
    // window (TOuvertureFenetreTheme, app/FenetreDeLaCommande.h), in place of `ouverture`.
    bool ouvertureFenetreTheme = false;
    // Special preparations, each at its place of the template.
    std::function<void()> debut;         // first of all, even when a guard then stops
    std::function<void()> avantCalcul;   // the guards passed, before the computation
    std::function<void()> apresCalcul;   // after the computation, before the copy
    std::function<void()> avantCreation; // just before the window is created
    std::function<void()> apresCreation; // as soon as the creation returns
    std::function<void()> fin;           // when the command ends, whatever happened
};

// Every templated command of the menu (the chart-window keys run the same rows).
const std::vector<TCommandeMenu>& TableCommandes();
// The row of a handler, nullptr when the handler is not a templated command.
const TCommandeMenu* TrouverCommande(const std::string& gestionnaire);

// Runs a row through the command template. True when the window was created.
bool ExecuterCommande(const TCommandeMenu& commande, THoteCommandes& hote);

// ---- The chart a command acts on ---------------------------------------------------------------

struct TEtatTheme;
// The chart of the window a command was started from, taken as the command starts (at the click or
// the key, once it has read the active chart back and prepared it), with that window's mode. A command that goes on later,
// from a panel it shows (its "Ok", a row double-clicked), keeps it as the panel's member and runs
// that step on it: a chart window that becomes the active one meanwhile (the panel's hiding moves
// the focus, a box closes, the user picks it) makes its chart the program's, never the command's.
class TThemeCommande {
public:
    // The chart the tables hold now.
    static TThemeCommande Prendre();
    // Runs the command's later step on that chart, as the command template runs a command: the
    // chart window it opens takes what it computed; then the tables hold the program's chart. A
    // failure shows its cause in one French box and leaves the program's chart as it was. False
    // when no chart was taken, the step failed or it was stopped on a damaged ephemeris file.
    bool Executer(const std::function<void()>& etape) const;

private:
    std::shared_ptr<const TEtatTheme> etat_;
    // Its window's mode without houses as the command started (app/AffSmpl.h).
    bool sansMaisons_ = false;
};

// ---- Handlers of their own ------------------------------------------------------------------

// A command that is not a template row (panels, derived charts, frame commands, toggles, prints).
// `disponible` says whether it can work now (its windows registered); empty: always.
// `fenetres` names by class the windows it opens, for the index of techniques (its test checks
// that each is registered).
struct TGestionnaire {
    std::function<void(THoteCommandes&)> executer;
    std::function<bool(THoteCommandes&)> disponible;
    std::vector<std::string> fenetres{};
};
// The windows a registered handler opens (empty when it opens none or is not registered).
std::vector<std::string> FenetresGestionnaire(const std::string& nom);
// Registers (or replaces) the handler of that name; a registered handler takes precedence over
// a template row of the same name. The unit that registers it is recorded (`fichier` defaults to
// the caller's file: the compilers' builtin, which the fuzzing build's clang has where it lacks
// std::source_location).
bool EnregistrerGestionnaire(const std::string& nom, TGestionnaire gestionnaire,
                             const char* fichier = __builtin_FILE());
// The source file of the unit that registered the handler, as its compiler named it (for the
// index of techniques, which names the test of that unit); empty when none registered it.
std::string FichierGestionnaire(const std::string& nom);
void RetirerGestionnaire(const std::string& nom);

// Runs a command by its handler's name (menu item or chart-window key). False when the command
// is unknown or not available.
bool ExecuterGestionnaire(const std::string& nom, THoteCommandes& hote);
// True when the command can run: its handler is registered and available, or its row's windows
// are.
bool CommandeDisponible(const std::string& nom, THoteCommandes& hote);

// ---- The menu tree ------------------------------------------------------------------------------

// One item of the menu: its path of captions (submenus first), its handler, and its state.
struct TElementMenu {
    std::vector<QString> chemin;
    std::string gestionnaire;   // empty: a submenu or a window list
    bool cache = false;         // hidden from the start, and disabled
    bool desactive = false;     // disabled from the start
    bool cochable = false;
    bool coche = false;
};
// The whole tree, menus and items in their order.
const std::vector<TElementMenu>& ArbreMenu();

// Builds the menu bar: one action per item, its object name the handler's; an item whose
// command cannot run is disabled, and so is a submenu none of whose items is enabled. The state
// is checked again each time a menu opens.
void ConstruireMenu(QMenuBar* barre, THoteCommandes& hote);
// The action of a handler (the first one when two items share it); nullptr when none.
QAction* ActionMenu(QMenuBar* barre, const std::string& gestionnaire);
// Enables or disables what a chart window's creation enables and "Fermer fenêtres" disables:
// "&Imprimer A4 - Aspects", "Imprimer A5", the menus "Fenêtre", "Prévisionnel" and
// "Calculs divers" (and, on enabling, "Imprimer A4 - Règles"). What it enables stays disabled
// while its command cannot run.
void ActiverMenusTheme(QMenuBar* barre, bool actif);
