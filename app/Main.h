// The main window: the frame of the chart windows, its menus, the start-up sequence, and the
// road every chart command follows from the active chart to the window it opens.
#pragma once

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "app/MenuCommandes.h"
#include "core/TransfertTheme.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The start-up sequence: fonts, program folder, the required files (each missing one warned
    // about, and the program asked to end), settings, ephemeris (a missing asteroid file warned
    // about), the chart of the moment. False when a read failed: its error box has been shown
    // and the rest was skipped.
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
    QWidget* CreerFenetreTheme(const std::any& ouverture = std::any());
    // Puts a chart window into the frame and shows it.
    QMdiSubWindow* AjouterFenetreTheme(QWidget* fenetre);
    // The chart window's creation enables the print items and the chart menus.
    void ActiverMenusTheme();

    // --- Menus and commands -------------------------------------------------------------------
    // The main window as the menu's commands see it (their runner reads the chart back, counts
    // the chart windows and creates the windows through it).
    THoteCommandes& Hote() { return *hote_; }
    // An action by its object name (the handler's name).
    QAction* Action(const std::string& nom) const;

    // --- Frame commands ----------------------------------------------------------------------
    // Shows the pendulum of the chart window created last and starts the live clock.
    void DemarrerHorloge();
    // Stops the chart window's live clock and takes its pendulum panel away with it, as "Arrêter"
    // does: a stopped clock never shows a time that no longer runs.
    void ArreterHorloge();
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
    void ListerFenetresTheme(QMenu* fichier);
    bool VerifierFichiers(int premier, int dernier);
    bool LirePoliceSymbolesDemarrage();

    QMdiArea* mdi_ = nullptr;
    std::unique_ptr<THoteCommandes> hote_;
    QAction* separateurFenetres_ = nullptr;
    std::vector<QAction*> actionsFenetres_;
};

// What a request to end the program means in the running program: leaving the main event loop,
// once no message box is open, so that every box still to come is seen in full. main() ends a
// start-up that asked for it by itself.
void InstallerTerminaisonProgramme();

// The main window, created first and living for the whole run.
extern TMainForm* MainForm;

// The files required at start-up, in the order they are checked (1-based as listed).
extern const char* const FichiersRequis[32];
