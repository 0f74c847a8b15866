// The main window: the frame of the chart windows, its menus, the start-up sequence, and the
// road every chart command follows from the active chart to the window it opens.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TransfertTheme.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// What a chart command keeps of the computed chart as the natal reference.
enum class CopieRadix {
    Aucune,
    Complete,   // CopierRadix: columns 6 and 5 of points 1-27 and the reference cusps
    Partielle,  // column 6 := column 1 for points 1-23, nothing else
};

// A chart command as data. Its steps run in the order written, among:
//   "w"   nothing happens when no chart window is open (tested before anything else);
//   "w'"  the same test, made where it stands (after the read-back);
//   "h"   nothing happens without a house system, or `messageDomification` when it is set;
//   "A"   the house system "Antique" (4) is refused with `messageAntique`;
//   "R"   read-back of the active chart (RelireDonnees);
//   "T"   window count (TesterNbreFenetres), whose refusal ends the command;
//   "N"   the kind must be one of `typesAcceptes`, else `messageType`;
//   "N/w" the same test, failing too when no chart window is open;
//   "L"   the lunation file is written (EcrireFichierLunes).
// Then, always: `avantCalcul` (false stops the command), the chart computed with the glyph
// separation, `apresCalcul`, the reference copy, `avantCreation`, the window created from its
// registered factory, `apresCreation`.
struct TCommandeTheme {
    std::string chemin;        // menu path, "Prévisionnel > Progressions > Thème Progressé"
    std::string gestionnaire;  // handler name, also the menu action's object name
    std::string etapes;        // "R T N", "w R T N", ...
    double separation = 7;     // degrees
    CopieRadix copie = CopieRadix::Complete;
    std::string fenetre;       // registered window class; empty: no window
    std::vector<std::string> typesAcceptes = {"Natal"};
    std::string messageType = "Vous devez demander cette fonction  à partir d'un thème natal";
    std::string messageDomification;  // empty: "h" refuses silently
    std::string messageAntique = "Fonction non accessible  en domification Antique ";
    std::function<bool()> avantCalcul;
    std::function<void()> apresCalcul;
    std::function<void()> avantCreation;
    std::function<void()> apresCreation;
    std::string raccourci;  // optional key sequence of the menu item
};

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The start-up sequence: fonts, program folder, the required files (each missing one warned
    // about, and the program asked to end), settings, ephemeris, the chart of the moment. False
    // when a read failed: its error box has been shown and the rest was skipped.
    bool FormCreate();

    // --- Hand-over of the active chart -------------------------------------------------------
    // The rows of the chart window activated last; before any was activated, those of the chart
    // of the moment, so that no command ever reads back an empty record.
    TLignesTransfert StringGrid1;
    // A chart window's activation: the grid emptied, then its rows copied in.
    void RecevoirLignesTransfert(const TLignesTransfert& lignes);
    // The rows back into the current-chart globals; stops the live clock. False, after a French
    // error box, when a row cannot be converted (the command is then abandoned).
    bool RelireDonnees();
    // True while at most 10 chart windows are open, else the "trop de fenêtres" message.
    bool TesterNbreFenetres();

    // --- Chart windows (the only MDI children) ----------------------------------------------
    QMdiArea* ZoneMdi() const { return mdi_; }
    int NombreFenetresTheme() const;
    // A new chart window from the factory registered as "TFormAffSmpl", shown as an MDI child;
    // nullptr when no chart window unit is linked.
    QWidget* CreerFenetreTheme();
    // Puts a chart window into the frame and shows it.
    QMdiSubWindow* AjouterFenetreTheme(QWidget* fenetre);
    // The chart window's creation enables the print items and the chart menus.
    void ActiverMenusTheme();

    // --- Menus and commands -------------------------------------------------------------------
    // The menu at a path ("Prévisionnel > Progressions"), made when missing.
    QMenu* Menu(const std::string& chemin);
    // The item of a path's last part, with the action named after the handler; runs `action`.
    QAction* AjouterAction(const std::string& chemin, const std::string& gestionnaire,
                           std::function<void()> action);
    // A chart command: its menu item, bound to ExecuterCommande.
    QAction* AjouterCommande(const TCommandeTheme& commande);
    // Runs a command's steps; false when a step stopped it.
    bool ExecuterCommande(const TCommandeTheme& commande);
    bool ExecuterCommande(const std::string& gestionnaire);
    const TCommandeTheme* Commande(const std::string& gestionnaire) const;
    // An action by its object name (handler name or the item names of the settings).
    QAction* Action(const std::string& nom) const;
    // The first action of the menus with this caption.
    QAction* ActionParTexte(const QString& texte) const;

    // --- Frame commands ----------------------------------------------------------------------
    void FileExit();
    void Aide1Click();
    void GestionFichiersClick();
    void HelpAbout();
    void Cascade1Click();  // "Mosaïque"
    void Cascade2Click();  // "Cascade"
    void Fermertout1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreerMenus();
    void ListerFenetresTheme();
    bool VerifierFichiers(int premier, int dernier);

    QMdiArea* mdi_ = nullptr;
    std::map<std::string, QMenu*> menus_;
    QAction* separateurQuitter_ = nullptr;
    QAction* separateurFenetres_ = nullptr;
    std::vector<QAction*> actionsFenetres_;
    std::map<std::string, TCommandeTheme> commandes_;
};

// The main window, created first and living for the whole run.
extern TMainForm* MainForm;

// The files required at start-up, in the order they are checked (1-based as listed).
extern const char* const FichiersRequis[32];
