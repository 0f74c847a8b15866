// Windows are created by class name: each window unit registers its factory from a static
// initialiser, so that the main window's commands, written as data, can name the window they
// open without including every unit of the program.
#pragma once

#include <QWidget>

class QKeyEvent;

#include <any>
#include <functional>
#include <string>
#include <vector>

// Creates the window, owned by `proprietaire` (the main window, or the MDI area for the chart
// window), and shows it as its creation requires (a modal dialog is only built, and returned
// through `DialogueModal`: the registry runs it). The window reads the current-chart globals as
// it is created.
using TFabriqueFenetreQt = std::function<QWidget*(QWidget* proprietaire)>;
// A factory that also takes what the window's opener hands it (`ouverture`: the return dialog's
// mode, what that dialog computed for the return window its OK opens, an exact-transit row's
// moment for the moving transits, the entry window's and the chart list's openings), empty when the
// opener hands nothing. What a window is opened with is thus an argument of its creation, which
// the window keeps as its member: the one road in. Never a variable its opener sets beforehand
// (a command stopped halfway would leave it behind, another command run meanwhile would change
// it), nor its opener found again by casting its parent. The type of an opening value lives under
// both the opener and the window: core/Ouvertures.h for those the main window's commands or the
// chart window hand, or that a technique hands the chart window (TModeRetour,
// TOuvertureRevolutionSolaire, TOuvertureProfectionEzra, TOuvertureSoliLunaire, TOuvertureSaisie,
// TOuvertureListeThemes, TOuvertureProgressionAsc, TOuvertureTheme, and the comparisons' first chart
// TPremierTheme of core/PremierTheme.h that these carry), the opened window's own header for one
// handed within a family or to another family's window (TOuvertureRetour,
// techniques/returns/DataRS.h; TMomentListeTransits, techniques/transits/Trmobile.h;
// TOuvertureCarte, data/Carte.h; TOuvertureAtlas, data/ConsultAtlas.h; TOuvertureTriCFM,
// techniques/points/TriCFM.h; TOuvertureEphemerideRapide, techniques/ephemerides/QuickEphem.h), and
// the chart window a command was started from, for the windows that act on it (TOuvertureFenetreTheme,
// app/FenetreDeLaCommande.h).
using TFabriqueFenetreOuverte = std::function<QWidget*(QWidget* proprietaire, const std::any& ouverture)>;

// Registers a factory; a second registration of the same class replaces the first (tests).
// The first registration of a class also records where it was made, its unit's source file
// (`fichier` defaults to the caller's file: the compilers' builtin, which the fuzzing build's clang
// has where it lacks std::source_location), which the index of techniques shows. Returns true so
// that it can initialise a static.
bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreQt fabrique,
                        const char* fichier = __builtin_FILE());
bool EnregistrerFenetre(const std::string& classe, TFabriqueFenetreOuverte fabrique,
                        const char* fichier = __builtin_FILE());
void RetirerFenetre(const std::string& classe);
bool FenetreEnregistree(const std::string& classe);
// The classes registered, in name order.
std::vector<std::string> FenetresEnregistrees();
// The source file of the unit that first registered the class, as its compiler named it
// (absolute, or relative to the build folder); empty when the class was never registered.
std::string FichierFenetre(const std::string& classe);
// The factory of a class, empty when none (tests that stand in for a window put it back).
TFabriqueFenetreQt FabriqueFenetre(const std::string& classe);
// The same with what an opener hands the window, for a stand-in of a window opened with values.
TFabriqueFenetreOuverte FabriqueFenetreOuverte(const std::string& classe);
// nullptr when the class is not registered or its factory returned nothing.
// Each window owns its chart: what the shared tables hold when its creation is done (what it
// computed as it opened, or the chart it found) is kept as its own, with the settings it chose for
// it (those its command or its creation set otherwise than the program's: see TChoixTheme,
// core/GardeTheme.h), and the tables get back the chart they held before. From then on the
// window's chart is lent to the tables for the time of each of its actions (every event it
// receives and every signal its objects emit: see platform/Application.h), with the program's
// settings as they are at that moment for those it did not choose (an action that changes one
// makes it the window's own choice), and taken back after, so that between two actions the tables
// hold the chart windows' chart and the program's settings, whatever the windows open computed. A chart window's own actions, met inside a window's, act on the chart windows' chart.
// A window never goes while one of its actions runs: its close and its deletion wait until the
// outermost one has returned (a search it runs stops as on Esc). Refused (std::logic_error) outside
// the program's application object (TApplication) or its interface thread, where nothing would
// lend the window its chart.
QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire);
// The same, handing the window what its opener gives it (read by its factory as it builds it).
QWidget* CreerFenetreEnregistree(const std::string& classe, QWidget* proprietaire, const std::any& ouverture);
// A chart window took the chart the shared tables hold as its own: it is the chart the tables
// hold between two actions from now on.
void ThemeAdopte();
// Runs `action` on the program's chart and settings, as an action of a chart window met inside a
// window's action runs: what it leaves stays the program's, and the tables then hold again what
// they held. For the one window whose work is the program's settings (the options dialog's
// save); any other window's choices stay its own.
void SurLeThemeDuProgramme(const std::function<void()>& action);
// The program's settings, the user's, as the tables hold them between two actions, whatever the
// action under way lends (a window's own choice, a chart window's mode without houses).
struct TChoixTheme;
TChoixTheme ChoixThemeDuProgramme();
// The chart a window created through the registry keeps between its actions (nullptr for any
// other widget).
struct TEtatTheme;
const TEtatTheme* ThemeFenetre(const QWidget* fenetre);
// Puts the chart a window keeps, with its settings, into the tables: for a command that opens a
// window on the tables another window computed. False when the window keeps none.
bool PreterThemeFenetre(const QWidget* fenetre);

// Lends the window's chart to the tables until the window is hidden or destroyed, for a caller
// that runs its handlers directly rather than through its events (tests); then the tables get
// back what they held.
void PreterThemeJusquAuRetrait(QWidget* fenetre);

// True while one of the window's actions runs (an event it receives, a signal its objects emit,
// however deep): its close waits until then.
bool ActionEnCours(const QWidget* fenetre);
// The charts lent to the tables now (0 between two actions): for tests.
size_t PretsOuverts();

// A command of the main window or of a chart window (a menu item, a key): the chart it computes
// for the window it opens goes to that window, and when the command is done the tables get back
// the chart they held, unless a chart window took a chart of its own meanwhile (ThemeAdopte),
// which then stays. A command ended by an exception keeps nothing of what it changed.
class TCommandeFenetres {
public:
    TCommandeFenetres();
    ~TCommandeFenetres();
    TCommandeFenetres(const TCommandeFenetres&) = delete;
    TCommandeFenetres& operator=(const TCommandeFenetres&) = delete;

private:
    void* pret_;
    int exceptions_;
};

// A technique window's own keys: F1 opens its help page (none when `pageAide` is empty), Esc
// closes the window. True when the key was one of them.
bool ToucheAideOuFermeture(QWidget& fenetre, QKeyEvent* e, const std::string& pageAide);
// A stay-on-top technique window on a white background, freed when it is closed.
void PreparerFenetreAuPremierPlan(QWidget& fenetre);

// A window that is a modal dialog (it asks what to compute, computes it, and may open the window
// that shows it): its factory only builds it, unshown, and returns it through `DialogueModal`.
// The registry then records it with the chart its command prepared, as it records every window,
// and only then runs it modally, above every stay-on-top window open: each of its actions (its
// "OK" too) works on that chart, lent to the tables, never on the program's, and the window its
// "OK" opens is created inside that loan, on what the dialog computed. CreerFenetreEnregistree
// returns the last window the registry created while the dialog ran (still open), nullptr when it
// opened none; the dialog is freed once it has returned.
class QDialog;
QWidget* DialogueModal(QDialog* dialogue);

// In a window unit: VESPRA_FENETRE(TFormTransDecl) registers `new TFormTransDecl(proprietaire)`.
#define VESPRA_FENETRE(Classe)                                                                    \
    static const bool enregistrement_##Classe = EnregistrerFenetre(                              \
        #Classe, [](QWidget* proprietaire) -> QWidget* { return new Classe(proprietaire); })
