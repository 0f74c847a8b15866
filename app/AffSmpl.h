// The chart window: the only MDI child of the main window, where a computed chart is shown as a
// wheel with its header, its side tables and its rulers. It takes the chart that the
// current-chart globals hold when it is created or redrawn, keeps it as its own and reads it back
// before each later drawing (a click on the wheel, a side view, a ring), so that what another
// window computed into the shared tables meanwhile never shows on its wheel. It keeps that chart in
// its own hand-over rows too, which it gives to the main window when it is activated: the next
// command of the main window then works on this window's chart.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/GardeTheme.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"

class QLabel;
class QMenu;
class QAction;
class QMdiSubWindow;
class QPlainTextEdit;
class QPushButton;
class QLineEdit;
class QFrame;
class QTimer;
class TImage;
class TKStringGrid;

// The live clock's time: the program's clock (core/MomentPresent) at the machine's offset.
QDateTime HeureHorloge();

// The chart window's keys that run a main-window command, by the handler's name: the characters
// (case counted) and the function keys (Qt's key codes). F1, F5, Esc and the copy keys are
// handled beside them.
const std::map<QChar, const char*>& CommandesCaracteres();
const std::map<int, const char*>& CommandesFonctions();

class TFormAffSmpl;
// The chart windows open, in the order of their creation: what an action that reaches every chart
// window goes through (AppliquerReglagesThemes). A command works on the chart window it was started
// from (read once as it starts, TOuvertureFenetreTheme), a window on its own chart: none picks a
// chart window by its place in this list.
const std::vector<TFormAffSmpl*>& FenetresTheme();
// The chart window of the main window's current frame (the active chart, the one the main
// window's commands work on); nullptr when the current frame holds none. Without the main
// window's frame, the one chart window open (nullptr when there are several).
TFormAffSmpl* FenetreThemeActive();
// Settings that change how a chart is computed or drawn reach every chart window, whole or not at
// all. `regler` puts the new settings in force in memory (false: it refused them, after its box);
// then every chart window's chart is computed again under them, each as the window was made (its
// own computation, else `calcul`, a plain chart of its record), on its chart lent to the tables,
// with all its redraw shows (the redraw asks the library nothing); then the windows take their
// new charts at once and those a user sees are redrawn, the active one last, the others when
// they are shown or made active (what the drawings cause, a panel moved, fails with them:
// TEchecsImbriques); only then does `enregistrer` write what is saved (false after its box). The tables then hold the active window's chart. A failure anywhere (a library call,
// an allocation, a drawing, a file) leaves every window (its chart, its pictures), the settings
// (put back in memory, no file read) and the tables as they were: an ephemeris file the library
// cannot read gives its box and false, any other failure goes on to the caller's action, whose
// one box says what failed. With no chart window open, `calcul` runs on the tables as they are.
bool AppliquerReglagesThemes(const std::function<bool()>& regler, const std::function<void()>& calcul,
                             const std::function<bool()>& enregistrer);

// The screen width the window lays itself out for (tests may fix it; 0 goes back to the real
// screen). The height is the canvas layer's HauteurEcran().
int LargeurEcran();
void ForcerLargeurEcran(int largeur);

// The fields of the prenatal table "DPDS.dta" (written by the program, read strictly).
double ReelStrict(const std::string& texte);
std::string TexteDegre(const std::string& champ);

constexpr int NbLignesDonnees = 20;

// The chart window's own handlers, by name ("Asc1Click", "CopierthemeClick", "Timer1Timer"...).
// An item of the window's menus is enabled only while its handler is registered, so that the
// unit that builds a command turns its item on by registering it, and nothing shows that does
// nothing. A second registration of a name replaces the first.
// The fonts of the window's drawings: a font by name, size, colour and style; the symbol font.
TFont Police(const QString& nom, int taille, TColor couleur = 0, TFontStyles style = 0);
QString PoliceSymboles();

using TGestionnaireTheme = std::function<void(TFormAffSmpl&)>;
bool EnregistrerGestionnaireTheme(const std::string& nom, TGestionnaireTheme gestionnaire);
void RetirerGestionnaireTheme(const std::string& nom);
bool GestionnaireThemeDisponible(const std::string& nom);
// Runs a handler of the list on a chart window; false when none of that name is registered.
bool ExecuterGestionnaireTheme(const std::string& nom, TFormAffSmpl& fenetre);

// The settings a chart window's mode without houses ("<Domif>") gives whatever runs from that
// window, for the time of one scope: no houses, the wheel as in the first sign's place, no Part of
// Fortune. Its drawings, its computations (F5, settings applied), its own handlers (menus, clock,
// clicks), and the main window's commands started from it, by its keys or while it is the active
// one (their guards, their pages, the windows they open and what those compute as they open), all
// run inside one, so that each of them sees the chart the window shows;
// the program's settings stay the user's, and go back to what they were when the scope ends. A
// scope inside another sets the outer one's mode aside for its own (another window computed again
// inside a command, the mode's own toggle), and gives it back when it ends. A setting the scope's
// action changed itself (the options reloaded, a new selection of points) is the action's, kept.
class TModeSansMaisons {
public:
    // `sansMaisons` false: the program's settings as they are.
    explicit TModeSansMaisons(bool sansMaisons);
    // A chart window's mode (nullptr: the program's settings).
    explicit TModeSansMaisons(const TFormAffSmpl* fenetre);
    ~TModeSansMaisons();
    TModeSansMaisons(const TModeSansMaisons&) = delete;
    TModeSansMaisons& operator=(const TModeSansMaisons&) = delete;
    // True while the innermost scope gives the settings without houses.
    static bool EnVigueur();

private:
    void Poser();
    void Lever();
    bool sansMaisons_;
    bool pose_ = false;
    TModeSansMaisons* dehors_;
    TModeSansMaisons* leve_ = nullptr;  // the outer scope whose mode this one set aside
    // What the settings were, and what the scope made of them.
    uint8_t systeme_ = 0;
    char orientation_ = 0;
    TEnsembleOctets points_, pointsPoses_;
    uint8_t nombre_ = 0, nombrePose_ = 0;
};

class TFormAffSmpl : public QWidget {
    Q_OBJECT

public:
    // Builds the controls only; FormCreate shows the chart. CreerFenetreTheme does both.
    explicit TFormAffSmpl(QWidget* parent = nullptr);
    ~TFormAffSmpl() override;

    // A new chart window on the current chart: put into the main window's frame when `zone` is
    // one (a QMdiArea), then created as the chart window's creation says.
    // `titre`: the title its opener gives it (empty: its own, the chart's name and kind).
    // `calcul`: how its chart was computed, when otherwise than as a plain chart of its record
    // (TOuvertureTheme).
    static TFormAffSmpl* CreerFenetreTheme(QWidget* zone, const std::string& titre = {},
                                           std::function<void()> calcul = {});
    // The frame's window that holds a chart window (nullptr outside a frame).
    static QMdiSubWindow* SousFenetre(const QWidget* fenetre);
    // The live clock stopped, by whatever stops it: every chart window's pendulum panel goes with
    // it (left shown, it kept a time standing still above its "Arrêter").
    static void ArreterHorlogeThemes();
    // The centre of this window's wheel as last drawn, in the window's pixels.
    QPoint CentreRoue() const { return centreRoue_; }
    // --- The wheel's geometry as this window last drew it: read by its clicks, its rings and
    // the windows that draw on its wheel -----------------------------------------------------
    int RayonRoue = 0;     // inner circle of the sign ring; aspect lines are drawn inside it
    int RayonSignes = 0;   // outer circle of the sign ring
    int RayonMaisons = 0;  // outer circle of the house ring
    int RayonGlyphes = 0;  // circle of the planet glyphs
    int CentreX = 0;
    int CentreY = 0;
    float AngleRoue = 0;   // screen angle of longitude 0, radians
    // The house this window's wheel numbers I ("Dériver"); 0: radical numbering.
    uint8_t MaisonDerivee = 0;
    int RayonCopie = 0;    // half side of the square copied from the wheel
    int PasRegle = 0;      // text unit of the rulers and of the element table
    int TailleGlyphesRoue = 19;  // the glyphs' size, smaller in a picture too small for them
    // The copy taken at each redraw, from which the centre of the wheel is redrawn after a click.
    int RayonRoueCopie = 0, RayonSignesCopie = 0, CentreXCopie = 0, CentreYCopie = 0;
    // --- Its modes and the mouse over its wheel ----------------------------------------------
    bool ModeNonDomifie = false;
    uint8_t PointSelectionne = 0;
    int DistanceSouris = 0;
    float LongitudeSouris = 0;
    // Taken at creation: the obliquity's sine and cosine, the screen size. Taken at each redraw:
    // the birth latitude (radians).
    float SinusObliquite = 0, CosinusObliquite = 0;
    float LatitudeNaissance = 0;
    int LargeurEcranCreation = 0, HauteurEcranCreation = 0;
    // The longitudes (radians) of the New Moons before and after the birth's, computed with the
    // chart (CalculerPourDessin) and read by each redraw.
    double LongitudeNLA = 0, LongitudeNLP = 0;

    // The creation sequence (everything after the controls exist).
    void FormCreate();
    // Takes the chart the current-chart globals hold as this window's own, redraws the whole
    // window from it and rewrites its hand-over rows.
    void Rafraichir();
    // Draws the whole window again from its own chart, the tables left as they were: what another
    // window marked on its wheel meanwhile (the Zoé rule's conception Moon) goes, and nothing of
    // the chart that window or the tables hold reaches this one.
    void RedessinerSonTheme();
    // The chart this window shows, as it took it at its last redraw.
    const TEtatTheme& Theme() const { return theme_; }
    // Gives this window's chart to the main window (the window's activation).
    void FormActivate();
    // This window's chart computed again into the tables as it was made: its own computation when
    // its opener gave one, else `calculSimple` (a plain chart of the record the tables hold).
    void CalculerCommeFait(const std::function<void()>& calculSimple);
    // True when a user sees the window: shown, and not wholly covered by another window of the
    // frame (a maximised one, or one in front of it that holds its whole frame).
    bool Vue() const;

    // --- Controls ---------------------------------------------------------------------------
    TImage* Image1 = nullptr;
    TImage* ImageDeclin = nullptr;
    TImage* ImageLongit = nullptr;
    TImage* ImageDeclLong = nullptr;
    TImage* ImageVitesses = nullptr;
    TImage* ImageAll = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelTevl = nullptr;
    std::array<std::string, NbLignesDonnees> StringGridData;  // the hand-over rows
    TKStringGrid* GridLilith = nullptr;
    TKStringGrid* GridPassion = nullptr;
    TKStringGrid* GridAscensions = nullptr;
    TKStringGrid* GridDwad = nullptr;
    TKStringGrid* NewGrid = nullptr;
    TKStringGrid* GridLongit = nullptr;
    QPushButton* BtnProgrAsc = nullptr;
    QFrame* PanelPendule = nullptr;
    TImage* ImagePendule = nullptr;
    QLineEdit* EditHorloge = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The window's menus, shown in the main window's menu bar while the window is active. Each
    // action's object name is its handler's.
    QMenu* Copies = nullptr;
    QMenu* Subdivisions1 = nullptr;
    QAction* Asc1 = nullptr;
    QAction* Directions1 = nullptr;
    QAction* Equivdcllongit1 = nullptr;
    QAction* Vitesses1 = nullptr;
    QAction* Deriver1 = nullptr;
    QAction* NonDomifier = nullptr;
    std::vector<QAction*> ActionsMenu() const;

    // Tests draw the wheel on a recording surface: while set, the wheel goes there.
    TCanvas* CanvasRemplace = nullptr;

    // --- Handlers ---------------------------------------------------------------------------
    void NonDomifierClick();
    void Asc1Click();
    void Directions1Click();
    void Label1Click();
    void BtnProgrAscClick();
    void GridPassionDblClick();

    // --- Drawing steps of the redraw (the side views and the subdivisions have their own
    // units of work; these are the window's entry points for them) --------------------------
    void DessinerMaisonsDerivees(TCanvas& canvas, int X, int Y, uint8_t n, float depart,
                                 TColor couleur, int taillePolice, int rayonExterieur,
                                 int rayonInterieur);
    void Dessinedeclinaisons();
    void RegleLongitudes();
    void Ascensions();
    void DessinerEquivalences(TCanvas& canvas);
    void DessinerVitesses();
    void CalculerDwads();
    void IngresEnTermes();
    void RemplirGridLongit();
    // --- The wheel under the mouse, the copies, the keys and the live clock ------------------
    void Image1MouseMove(int X, int Y);
    void Image1Click();
    void NettoyerCentre();
    void RedessineTousLesAspects(TCanvas& canvas, int X, int Y);
    void CopierthemeClick();
    void CopierDeclinaisonsClick();
    void Copierlongitudes1Click();
    void CopierdonneesClick();
    void Copiergrilleaspects1Click();
    void Copierquivdcllong1Click();
    void FormKeyDown(int touche, Qt::KeyboardModifiers modificateurs);
    void FormKeyPress(QChar caractere);
    void Timer1Timer();
    void Timer2Timer();
    void AfficheHorloge();
    void AffichePendule();
    void BitBtn1Click();

    // --- Side views, subdivisions and term tables ------------------------------------------
    void Vitesses1Click();
    void ImageDeclinClick();
    void Equivdcllongit1Click();
    void BasculerVue(QWidget* vue);
    void ImageLongitClick();
    void Image1DblClick();
    void DessinerVitesses(TCanvas& canvas);
    void Termes1Click();
    void DecanClick();
    void Maisonsnodales1Click();
    void Annuler1Click();
    void Deriver1Click();
    void Dessinertermes(TCanvas& canvas);
    void DessinerDecans(TCanvas& canvas);
    void DessinerMaisonsNodales(TCanvas& canvas);
    // The chart recomputed with the glyph separation given (9° without houses), redrawn, and a
    // ring drawn over the wheel.
    void DessinerAnneau(double separation, void (TFormAffSmpl::*dessin)(TCanvas&), double exterieur);
    // The outer radius (in house radii) of the ring of terms, decans or nodal houses about to be
    // drawn over the wheel, 0 without one: the cusps' degrees stand beyond it.
    double AnneauExterieur = 0;

    // The one-chart file of a natal chart; false after an error box when it cannot be written.
    // A chart without a name writes none.
    bool EcrireFichierTheme();

    // The file name of the one-chart file of a record: its name and kind, kept inside the program
    // folder (no separators, "..", nor control characters); empty when the record has no name.
    static std::string NomFichierTheme(const std::string& nom, const std::string& type);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ConnecterInteraction();
    void CopierCompose(int largeur, int hauteur);
    TCanvas& CanvasRoue();
    void EcrireLignesDonnees();
    void EcrireEntete();
    void RemplirGridLilith();
    void LireDegresPrenatals();
public:
    // The square the wheel covers with its glyphs and degree labels (as the last redraw drew it).
    QRect EmpriseRoue();
    // Every panel shown (the rising times, the directions, the dwads, the equivalence and speeds
    // diagrams, the prenatal degrees) goes, in the order it was opened, inside the window's visible
    // area where it hides the least of what the window draws: never the header or the wheel while
    // any place avoids them, and neither the scales, the aspect grid nor a panel placed before it
    // where the room allows. Called after anything that shows, hides or redraws them.
    void DisposerPanneaux();
    // Those panels, shown or not.
    std::vector<QWidget*> Panneaux() const;
    // The part of the window its frame shows (all of it outside a frame).
    QRect ZoneVisible() const;
    // What a panel laid over this window should leave in view, in the window's pixels and with
    // what hiding it costs: the header and the wheel at any price, the scales, tables, aspect grid
    // and the panels shown as much as a panel (see DisposerPanneaux).
    std::vector<TZoneCouverte> ZonesAGarder();
    TRect EmpriseGrilleAspects();
    int CaseGrilleAspects();
    // The solar return's line of Ascendants as the last redraw wrote it (empty for other charts).
    QRect LigneRetour() const { return ligneRetour_; }
private:
    QRect ligneRetour_;
    // The displayed points as the program had them before "Dériver" cut them to the ten planets:
    // a key pressed in the window (F5 too) gives them back, as reading the settings again did.
    std::optional<std::pair<TEnsembleOctets, uint8_t>> pointsAvantDerivee_;
    void RendrePointsAvantDerivee();
    void EcrireLigneRetour(TCanvas& canvas, int W, int H);
    // The equivalence diagram's side at creation: the largest it is ever drawn.
    int CoteEquivalences = 630;
    // The panels shown, in the order they were opened.
    std::vector<QWidget*> ordrePanneaux_;
    // One arrangement of the panels in the order given; the cost of what they cover.
    long long DisposerDansLOrdre(const std::vector<QWidget*>& ordre);
    void ConnecterSousFenetre();
    // The keys typed while the MDI frame or its scroll area has the focus reach this window too.
    void ApercevoirTouchesDuCadre();
    void MontrerMenus(bool montrer);
    QAction* NouvelleAction(QObject* parent, const char* titre, const char* gestionnaire);
    void MettreAJourMenus();

    // The window's own chart in the shared tables while it draws from them; the tables get back
    // what they held when the drawing is done.
    class TLectureTheme {
    public:
        explicit TLectureTheme(const TFormAffSmpl& fenetre)
        {
            fenetre.theme_.Remettre();
        }

    private:
        TEtatThemeGarde garde_;  // built first: the tables as they were before the reading
    };

    // Draws the whole window from the chart the tables hold, which is its own (theme_).
    void Redessiner();
    // The chart taken while the window was not seen, drawn now on its own chart lent.
    void RedessinerSiPerime();
    struct TDessinCalcule;
    struct TAvantDessin;
    // Takes `nouveau` as its chart, with what its redraw shows, and draws it, whole: a failure in
    // the drawing gives the window back all it had (RendreAvantDessin) and goes on to the caller's
    // box. The tables then hold the chart it shows.
    void PrendreTheme(TEtatTheme& nouveau, TDessinCalcule& dessin);
    friend bool AppliquerReglagesThemes(const std::function<bool()>&, const std::function<void()>&,
                                        const std::function<bool()>&);

    TEtatTheme theme_ = TEtatTheme::Lire();
    // What a redraw shows besides the chart, computed on the library with it, so that the redraw
    // itself asks the library nothing and cannot fail as the library fails.
    struct TDessinCalcule {
        double nouvelleLuneAvant = 0, nouvelleLuneApres = 0;
    };
    // Completes the chart the tables hold with what its redraw reads (its lunar points, in
    // ephemeris time) and computes the rest of it.
    static TDessinCalcule CalculerPourDessin();
    TDessinCalcule dessin_;
    // The members a redraw sets from the chart it draws: the wheel's geometry and what the clicks,
    // the rings and the copies read of it.
    using TMesuresDessin = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int, int, float, float,
                                      double, double, QPoint, QRect>;
    auto MesuresDessin()
    {
        return std::tie(RayonRoue, RayonSignes, RayonMaisons, RayonGlyphes, CentreX, CentreY, RayonCopie, PasRegle,
                        TailleGlyphesRoue, RayonRoueCopie, RayonSignesCopie, CentreXCopie, CentreYCopie, AngleRoue,
                        LatitudeNaissance, LongitudeNLA, LongitudeNLP, centreRoue_, ligneRetour_);
    }
    // What taking a new chart and drawing it changes in the window, kept before anything changes:
    // the one road by which every action that redraws a window with a new chart (the settings
    // applied to every window, the clock's minute) gives it back when it fails.
    struct TAvantDessin {
        // The chart it showed and what its redraw showed with it, moved out as the new one came in.
        TEtatTheme theme{};
        TDessinCalcule dessin;
        std::optional<TEtatTheme> calcule, dessine;
        bool perime = false;
        // Its pictures as they were shown (hidden or not), its hand-over rows and its geometry.
        struct TImageGardee {
            QPointer<TImage> image;
            QImage avant;
            bool cachee = false;
        };
        std::vector<TImageGardee> images;
        std::array<std::string, NbLignesDonnees> lignes;
        TMesuresDessin mesures;
        // True once its redraw has begun: its pictures, rows and widgets may have moved since.
        bool dessinee = false;
    };
    // Copies what the redraw may change (the copies allocate: a failure here changes nothing).
    TAvantDessin GarderAvantDessin();
    // The window takes `nouveau` and `dessin` by moves that cannot fail, its old ones going to
    // `avant`; it is to be redrawn. `nouveau` and `dessin` are left empty.
    void PrendreSansDessiner(TAvantDessin& avant, TEtatTheme& nouveau, TDessinCalcule& dessin) noexcept;
    // Draws the window on its new chart (the tables lent to it), `avant` noting that it was drawn.
    void DessinerPris(TAvantDessin& avant);
    // Puts back everything `avant` kept. A window whose redraw began is drawn again on its old chart
    // (its tables, headings and panels), then gets back the pictures, rows and glyph places it
    // showed; when that redraw cannot be made (no memory left), it gets back its pictures all the
    // same and asks for a paint, which draws it whole. Cannot fail.
    void RendreAvantDessin(TAvantDessin& avant) noexcept;
    // How its chart was made, when otherwise than as a plain chart of its record (its opening
    // value's).
    std::function<void()> calculPropre_;
    bool aRedessiner_ = false;
    bool redessinAttendu_ = false;
    // The chart as its computation made it, and as the last drawing left it (the glyphs moved
    // clear of the axes and marks, the Black Moon's speed taken from the osculating apogee): a
    // drawing again of the same chart starts from the first, as the window's first drawing did.
    std::optional<TEtatTheme> themeCalcule_, themeDessine_;
    QMdiSubWindow* sousFenetre_ = nullptr;
    QPoint centreRoue_;
    bool menusMontres_ = false;
};
