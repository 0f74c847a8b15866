#include "app/AffSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Application.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/Pascal.h"
#include "core/TransfertTheme.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Ouvertures.h"
#include "platform/VersQ.h"

namespace {
int largeurEcranForcee = 0;

// --- The main window, as far as the chart window needs it ----------------------------------------
QMainWindow* FenetrePrincipale() { return MainForm; }
void DonnerLignesTransfert(const std::array<std::string, NbLignesDonnees>& rows)
{
    if (!MainForm) return;
    TLignesTransfert lignes;
    for (int i = 0; i < NbLignesDonnees; ++i) lignes[i] = rows[i];
    MainForm->RecevoirLignesTransfert(lignes);
}
void ActiverMenusPrincipaux()
{
    if (MainForm) MainForm->ActiverMenusTheme();
}
QWidget* ZoneFenetresTheme() { return MainForm ? MainForm->ZoneMdi() : nullptr; }

std::map<std::string, TGestionnaireTheme>& GestionnairesTheme()
{
    static std::map<std::string, TGestionnaireTheme> gestionnaires;
    return gestionnaires;
}

// The chart windows still open, in the order of their creation.
std::vector<TFormAffSmpl*>& FenetresOuvertes()
{
    static std::vector<TFormAffSmpl*> fenetres;
    return fenetres;
}

const char* const NomsPlanetesMiroir[11] = {"",        "Soleil",  "Lune",   "Mercure", "Vénus", "Mars",
                                      "Jupiter", "Saturne", "Uranus", "Neptune", "Pluton"};


bool EcranPetit() { return HauteurEcran() < 600; }

void AjouterColonne(TKStringGrid* grille, const QString& titre, int largeur, const TFont* police = nullptr)
{
    TKGridColumn* c = grille->Columns().Add();
    c->SetCaption(titre);
    c->SetWidth(largeur);
    if (police) c->SetFont(*police);
}

}  // namespace

const std::vector<TFormAffSmpl*>& FenetresTheme() { return FenetresOuvertes(); }

TFont Police(const QString& nom, int taille, TColor couleur, TFontStyles style)
{
    TFont f;
    f.Name = nom;
    f.Size = taille;
    f.Color = couleur;
    f.Style = style;
    return f;
}

QString PoliceSymboles() { return VersQ(NomPoliceSymboles.empty() ? std::string("Vespra S") : NomPoliceSymboles); }

// A real written by the program itself into one of its tables: '.' as the decimal point,
// nothing else on the field. Throws EConvertError otherwise.
double ReelStrict(const std::string& texte)
{
    const std::string t = Trim(texte);
    char* fin = nullptr;
    const double v = t.empty() ? 0 : std::strtod(t.c_str(), &fin);
    if (t.empty() || fin != t.c_str() + t.size())
        throw EConvertError("'" + texte + "' n'est pas une valeur numérique correcte");
    return v;
}

// Longitude of a prenatal degree field, or nothing where the table marks "no value" ("-").
std::string TexteDegre(const std::string& champ)
{
    const std::string t = Trim(champ);
    if (t == "-" || t.empty()) return std::string();
    return FormaterLongitudeGlyphe(ReelStrict(t));
}

bool EnregistrerGestionnaireTheme(const std::string& nom, TGestionnaireTheme gestionnaire)
{
    GestionnairesTheme()[nom] = std::move(gestionnaire);
    return true;
}

void RetirerGestionnaireTheme(const std::string& nom) { GestionnairesTheme().erase(nom); }

bool GestionnaireThemeDisponible(const std::string& nom)
{
    return GestionnairesTheme().count(nom) > 0;
}

bool ExecuterGestionnaireTheme(const std::string& nom, TFormAffSmpl& fenetre)
{
    auto& gestionnaires = GestionnairesTheme();
    auto it = gestionnaires.find(nom);
    if (it == gestionnaires.end()) return false;
    const TModeSansMaisons mode(&fenetre);
    it->second(fenetre);
    return true;
}

namespace {
// The scopes open on the interface thread, the innermost one: the action under way's.
TModeSansMaisons*& ModeSansMaisonsInterieur()
{
    static TModeSansMaisons* interieur = nullptr;
    return interieur;
}
}  // namespace

TModeSansMaisons::TModeSansMaisons(const TFormAffSmpl* fenetre) : TModeSansMaisons(fenetre && fenetre->ModeNonDomifie) {}

TModeSansMaisons::TModeSansMaisons(bool sansMaisons) : sansMaisons_(sansMaisons), dehors_(ModeSansMaisonsInterieur())
{
    ModeSansMaisonsInterieur() = this;
    // Inside a scope of the same mode there is nothing to change.
    const bool enVigueur = dehors_ && dehors_->sansMaisons_;
    if (enVigueur == sansMaisons_) return;
    if (enVigueur) {
        // The scope that set the settings without houses (those between, of the same mode, changed
        // nothing).
        for (TModeSansMaisons* d = dehors_; d && !leve_; d = d->dehors_)
            if (d->pose_) leve_ = d;
        if (leve_) leve_->Lever();
    } else {
        Poser();
    }
}

TModeSansMaisons::~TModeSansMaisons()
{
    if (pose_) Lever();
    if (leve_) leve_->Poser();
    ModeSansMaisonsInterieur() = dehors_;
}

bool TModeSansMaisons::EnVigueur()
{
    const TModeSansMaisons* interieur = ModeSansMaisonsInterieur();
    return interieur && interieur->sansMaisons_;
}

void TModeSansMaisons::Poser()
{
    systeme_ = SystemeMaisons;
    orientation_ = Orientation;
    points_ = PointsAffiches;
    nombre_ = NbPointsAffiches;
    SystemeMaisons = 0;
    Orientation = 'g';
    if (PointsAffiches[15]) {
        PointsAffiches[15] = false;
        --NbPointsAffiches;
    }
    pointsPoses_ = PointsAffiches;
    nombrePose_ = NbPointsAffiches;
    pose_ = true;
}

void TModeSansMaisons::Lever()
{
    if (SystemeMaisons == 0) SystemeMaisons = systeme_;
    if (Orientation == 'g') Orientation = orientation_;
    if (PointsAffiches == pointsPoses_ && NbPointsAffiches == nombrePose_) {
        PointsAffiches = points_;
        NbPointsAffiches = nombre_;
    }
    pose_ = false;
}

TFormAffSmpl* FenetreThemeActive()
{
    auto* zone = qobject_cast<QMdiArea*>(ZoneFenetresTheme());
    if (!zone) {
        // No main window's frame (a chart window on its own): the chart window, when only one is open.
        const auto& ouvertes = FenetresOuvertes();
        return ouvertes.size() == 1 ? ouvertes.front() : nullptr;
    }
    QMdiSubWindow* sous = zone->currentSubWindow();
    return sous ? sous->findChild<TFormAffSmpl*>() : nullptr;
}

bool AppliquerReglagesThemes(const std::function<bool()>& regler, const std::function<void()>& calcul,
                             const std::function<bool()>& enregistrer)
{
    const std::vector<TFormAffSmpl*> ouvertes = FenetresOuvertes();
    TFormAffSmpl* active = FenetreThemeActive();
    // The settings as they are in memory, saved or not, with the menu items that show them: what a
    // failure puts back, with no file read (a file would bring back what the user changed since).
    const TChoixTheme choix = TChoixTheme::Lire();
    const TReglagesCharges reglages = TReglagesCharges::Lire();
    const auto revenir = [&choix, &reglages] {
        reglages.Remettre();
        choix.Remettre();
    };
    // The window whose chart the tables hold, which holds them again when no window is active.
    TFormAffSmpl* tenue = nullptr;
    for (TFormAffSmpl* f : ouvertes)
        if (!tenue && f->theme_.EnPlace()) tenue = f;
    std::vector<TEtatTheme> nouveaux;
    std::vector<TFormAffSmpl::TDessinCalcule> dessins;
    try {
        if (!regler()) {
            revenir();
            return false;
        }
        if (ouvertes.empty()) {
            if (!ExecuterArreteSurEphemerideAbimee(calcul) || !enregistrer()) {
                revenir();
                return false;
            }
            return true;
        }
        nouveaux.reserve(ouvertes.size());
        dessins.reserve(ouvertes.size());
        // A chart the library could not compute (a body that failed inside a search, which goes
        // on without it) is refused as a failure too, after its box. What each window's redraw
        // shows is computed with its chart: the redraw asks the library nothing.
        bool calculable = true;
        const bool calcule = ExecuterArreteSurEphemerideAbimee([&] {
            const TEtatThemeGarde tables;
            for (TFormAffSmpl* f : ouvertes) {
                f->theme_.Remettre();
                f->CalculerCommeFait(calcul);
                dessins.push_back(TFormAffSmpl::CalculerPourDessin());
                calculable = ThemeCourantCalculable();
                if (!calculable) return;
                nouveaux.push_back(TEtatTheme::Lire());
            }
        });
        if (!calcule || !calculable) {
            revenir();
            return false;
        }
    } catch (...) {
        revenir();
        throw;
    }
    // Every chart computed: what each window's redraw changes is kept (copies, which may fail while
    // nothing has changed), then the windows take their new charts together (moves, which cannot
    // fail); those seen are drawn, the active one last, and the tables handed to the program hold
    // its chart; only then are the settings written, the last step. A failure in the drawing (an
    // allocation) or in the writing gives every window back all it had (RendreAvantDessin), the
    // settings as they were.
    std::optional<TEtatTheme> tablesAvant;
    std::vector<TFormAffSmpl::TAvantDessin> avants;
    try {
        tablesAvant = TEtatTheme::Lire();
        avants.reserve(ouvertes.size());
        for (TFormAffSmpl* f : ouvertes) avants.push_back(f->GarderAvantDessin());
    } catch (...) {
        revenir();
        throw;
    }
    TFormAffSmpl* programme = active ? active : tenue ? tenue : ouvertes.back();
    size_t iProgramme = 0;
    for (size_t i = 0; i < ouvertes.size(); ++i) {
        ouvertes[i]->PrendreSansDessiner(avants[i], nouveaux[i], dessins[i]);
        if (ouvertes[i] == programme) iProgramme = i;
    }
    const auto defaire = [&] {
        // The old settings in force before any window is drawn again on its old chart.
        revenir();
        bool dessinee = false;
        for (size_t i = 0; i < ouvertes.size(); ++i) {
            dessinee = dessinee || avants[i].dessinee;
            ouvertes[i]->RendreAvantDessin(avants[i]);
        }
        try {
            tablesAvant->Remettre();
            if (dessinee) ThemeAdopte();
        } catch (...) {
        }
    };
    try {
        {
            // What the drawings cause (a panel moved, a palette set) fails with them.
            TEchecsImbriques imbriques;
            for (size_t i = 0; i < ouvertes.size(); ++i)
                if (i != iProgramme && ouvertes[i]->Vue()) ouvertes[i]->DessinerPris(avants[i]);
            if (programme->Vue()) programme->DessinerPris(avants[iProgramme]);
            imbriques.Relancer();
        }
        // The program's chart the active window's, drawn or not (a window minimised).
        programme->theme_.Remettre();
        ThemeAdopte();
        if (!enregistrer()) {
            defaire();
            return false;
        }
    } catch (...) {
        defaire();
        throw;
    }
    return true;
}

int LargeurEcran()
{
    if (largeurEcranForcee > 0) return largeurEcranForcee;
    return EcranBureau().width();
}

void ForcerLargeurEcran(int largeur) { largeurEcranForcee = largeur; }

// ============================================================================================
// Controls
// ============================================================================================

TFormAffSmpl::TFormAffSmpl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    Image1 = new TImage(this);

    ImageDeclin = new TImage(this);
    ImageLongit = new TImage(this);
    ImageLongit->hide();
    ImageDeclLong = new TImage(this);
    ImageDeclLong->SetSize(630, 630);
    ImageDeclLong->hide();
    ImageVitesses = new TImage(this);
    ImageVitesses->SetSize(560, 600);
    ImageVitesses->hide();
    ImageAll = new TImage(this);
    ImageAll->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    {
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        Memo1->setPalette(p);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(10);
        Memo1->setFont(f);
    }

    Label1 = new QLabel(this);
    Label1->setFont(QFont(QStringLiteral("Arial"), 10));
    Label1->installEventFilter(this);
    Image1->installEventFilter(this);
    ImageDeclin->installEventFilter(this);
    ImageLongit->installEventFilter(this);
    LabelTevl = new QLabel(this);
    LabelTevl->setFont(QFont(QStringLiteral("Arial"), 8));

    const TFont arial8 = Police(QStringLiteral("Arial"), 8);
    const TFont symboles = Police(PoliceSymboles(), 8);
    const TFont vespra = Police(QStringLiteral("Vespra"), 8);

    GridLilith = new TKStringGrid(this);
    AjouterColonne(GridLilith, QString(), 64, &arial8);
    AjouterColonne(GridLilith, QString(), 64, &symboles);
    AjouterColonne(GridLilith, QString(), 100, &arial8);
    GridLilith->horizontalHeader()->hide();
    GridLilith->hide();

    GridPassion = new TKStringGrid(this);
    AjouterColonne(GridPassion, QStringLiteral("NLA, NLP, Vénus-Mars"), 120, &arial8);
    AjouterColonne(GridPassion, QStringLiteral("Longitude"), 80, &symboles);
    GridPassion->hide();
    GridPassion->OnDblClick = [this](TKStringGrid*) { GridPassionDblClick(); };

    GridAscensions = new TKStringGrid(this);
    {
        TFont rouge = Police(QStringLiteral("Vespra"), 10, 0x0000FF);
        AjouterColonne(GridAscensions, QString(), 64, &rouge);
        AjouterColonne(GridAscensions, QStringLiteral("Age"), 64, &arial8);
    }
    GridAscensions->hide();

    GridDwad = new TKStringGrid(this);
    AjouterColonne(GridDwad, QString(), 30, &vespra);
    AjouterColonne(GridDwad, QStringLiteral("Dwad"), 60, &vespra);
    AjouterColonne(GridDwad, QStringLiteral("S-ph."), 50, &vespra);
    GridDwad->hide();

    NewGrid = new TKStringGrid(this);
    AjouterColonne(NewGrid, QStringLiteral("Terme de"), 60, &symboles);
    AjouterColonne(NewGrid, QStringLiteral("Longit."), 60, &symboles);
    AjouterColonne(NewGrid, QStringLiteral("Date"), 80, &arial8);
    AjouterColonne(NewGrid, QStringLiteral("Age"), 50, &arial8);
    AjouterColonne(NewGrid, QString(), 0, &arial8);
    NewGrid->hide();

    GridLongit = new TKStringGrid(this);
    AjouterColonne(GridLongit, QString(), 64);
    AjouterColonne(GridLongit, QString(), 64);
    AjouterColonne(GridLongit, QString(), 64);
    GridLongit->hide();
    GridLongit->setEnabled(false);

    BtnProgrAsc = new QPushButton(QStringLiteral("Progressions Asc et MC"), this);
    BtnProgrAsc->hide();
    connect(BtnProgrAsc, &QPushButton::clicked, this, [this] { BtnProgrAscClick(); });

    PanelPendule = new QFrame(this);
    PanelPendule->setFrameShape(QFrame::Panel);
    ImagePendule = new TImage(PanelPendule);
    ImagePendule->SetSize(177, 176);
    EditHorloge = new QLineEdit(QStringLiteral("44:44:44"), PanelPendule);
    EditHorloge->setReadOnly(true);
    EditHorloge->setFont(QFont(QStringLiteral("Arial"), 10));
    EditHorloge->setStyleSheet(QStringLiteral("background: yellow;"));
    BitBtn1 = new QPushButton(QStringLiteral("Arrêter"), PanelPendule);
    ImagePendule->move(2, 2);
    EditHorloge->move(2, 182);
    BitBtn1->move(2, 210);
    PanelPendule->resize(181, 240);
    PanelPendule->hide();

    // The live clock acts only while it is started.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(60000);

    // The window's menus (merged into the main window's menu bar while it is active).
    Copies = new QMenu(QStringLiteral("Copies"), this);
    for (auto [titre, gestionnaire] : {std::pair{"Copier thème", "CopierthemeClick"},
                                       {"Copier déclinaisons", "CopierDeclinaisonsClick"},
                                       {"Copier longitudes", "Copierlongitudes1Click"},
                                       {"Copier données", "CopierdonneesClick"},
                                       {"Copier grille aspects", "Copiergrilleaspects1Click"},
                                       {"Copier équiv. décl-long.", "Copierquivdcllong1Click"}})
        Copies->addAction(NouvelleAction(Copies, titre, gestionnaire));
    Asc1 = NouvelleAction(this, "Asc.", "Asc1Click");
    Subdivisions1 = new QMenu(QStringLiteral("Subdivisions"), this);
    for (auto [titre, gestionnaire] : {std::pair{"Termes", "Termes1Click"}, {"Décans", "DecanClick"},
                                       {"Maisons nodales", "Maisonsnodales1Click"},
                                       {"Annuler", "Annuler1Click"}})
        Subdivisions1->addAction(NouvelleAction(Subdivisions1, titre, gestionnaire));
    Directions1 = NouvelleAction(this, "Directions", "Directions1Click");
    Equivdcllongit1 = NouvelleAction(this, "Eq. décl/longit", "Equivdcllongit1Click");
    Vitesses1 = NouvelleAction(this, "Vitesses", "Vitesses1Click");
    Deriver1 = NouvelleAction(this, "Dériver", "Deriver1Click");
    NonDomifier = NouvelleAction(this, "<Domif>", "NonDomifierClick");
    MettreAJourMenus();
    ConnecterInteraction();
    for (QWidget* panneau : Panneaux()) panneau->installEventFilter(this);

    FenetresOuvertes().push_back(this);
}

TFormAffSmpl::~TFormAffSmpl()
{
    MontrerMenus(false);
    auto& ouvertes = FenetresOuvertes();
    ouvertes.erase(std::remove(ouvertes.begin(), ouvertes.end(), this), ouvertes.end());
}

void TFormAffSmpl::ArreterHorlogeThemes()
{
    HorlogeArretee = true;
    for (TFormAffSmpl* f : FenetresOuvertes())
        if (f->PanelPendule) f->PanelPendule->hide();
}

std::vector<QAction*> TFormAffSmpl::ActionsMenu() const
{
    return {Copies->menuAction(), Asc1,      Subdivisions1->menuAction(), Directions1,
            Equivdcllongit1,      Vitesses1, Deriver1,                    NonDomifier};
}

QAction* TFormAffSmpl::NouvelleAction(QObject* parent, const char* titre, const char* gestionnaire)
{
    auto* action = new QAction(QString::fromUtf8(titre), parent);
    action->setObjectName(QString::fromUtf8(gestionnaire));
    connect(action, &QAction::triggered, this,
            [this, nom = std::string(gestionnaire)] { ExecuterGestionnaireTheme(nom, *this); });
    return action;
}

void TFormAffSmpl::MettreAJourMenus()
{
    for (QMenu* menu : {Copies, Subdivisions1}) {
        bool actif = false;
        for (QAction* a : menu->actions()) {
            a->setEnabled(GestionnaireThemeDisponible(a->objectName().toStdString()));
            actif = actif || a->isEnabled();
        }
        menu->setEnabled(actif);
    }
    for (QAction* a : {Asc1, Directions1, Equivdcllongit1, Vitesses1, Deriver1, NonDomifier})
        a->setEnabled(GestionnaireThemeDisponible(a->objectName().toStdString()));
}

TCanvas& TFormAffSmpl::CanvasRoue() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// ============================================================================================
// Creation, activation, closing
// ============================================================================================

namespace {

// The chart window in its frame scrolls when the frame is made smaller than the chart (tiled,
// cascaded, or restored by the user), as a form with scroll bars does: the picture keeps the
// size it was drawn at and stays whole, reachable with the scroll bars.
class TDefilementTheme : public QScrollArea {
public:
    explicit TDefilementTheme(TFormAffSmpl* theme)
    {
        setWidget(theme);
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
        setBackgroundRole(QPalette::Base);
        // The frame's title bar and the window list show the chart window's caption.
        setWindowTitle(theme->windowTitle());
        theme->installEventFilter(this);
    }
    // What cascading gives each window: two thirds of the frame, enough to see the wheel and
    // scroll to the rest (a chart window has no size of its own to ask for).
    QSize sizeHint() const override
    {
        QWidget* cadre = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        const QSize zone = cadre ? cadre->size() : QSize(900, 600);
        return QSize(std::max(400, zone.width() * 2 / 3), std::max(300, zone.height() * 2 / 3));
    }

protected:
    // Closing the frame closes the chart window itself, which stops its clock and takes its
    // menus away.
    void closeEvent(QCloseEvent* e) override
    {
        if (widget() && !widget()->close()) {
            e->ignore();
            return;
        }
        e->accept();
    }
    // A frame window smaller than the chart opens on the wheel rather than on the top-left
    // corner, where the header and the aspect grid are. The tables and diagrams shown were placed
    // in the part of the chart then in view: a frame maximised, restored or tiled shows another
    // part, where they are placed again.
    void resizeEvent(QResizeEvent* e) override
    {
        QScrollArea::resizeEvent(e);
        if (auto* theme = qobject_cast<TFormAffSmpl*>(widget())) {
            ensureVisible(theme->CentreRoue().x(), theme->CentreRoue().y(), viewport()->width() / 2,
                          viewport()->height() / 2);
            theme->DisposerPanneaux();
        }
    }
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet == widget() && e->type() == QEvent::WindowTitleChange)
            setWindowTitle(widget()->windowTitle());
        return QScrollArea::eventFilter(objet, e);
    }
};

}  // namespace

QMdiSubWindow* TFormAffSmpl::SousFenetre(const QWidget* fenetre)
{
    for (QWidget* w = fenetre ? fenetre->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sous = qobject_cast<QMdiSubWindow*>(w)) return sous;
    return nullptr;
}

TFormAffSmpl* TFormAffSmpl::CreerFenetreTheme(QWidget* zone, const std::string& titre,
                                              std::function<void()> calcul)
{
    auto* fenetre = new TFormAffSmpl();
    fenetre->calculPropre_ = std::move(calcul);
    if (auto* mdi = qobject_cast<QMdiArea*>(zone)) {
        QMdiSubWindow* sous = mdi->addSubWindow(new TDefilementTheme(fenetre));
        sous->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->sousFenetre_ = sous;
        fenetre->ConnecterSousFenetre();
    } else if (zone) {
        fenetre->setParent(zone, Qt::Window);
    }
    try {
        fenetre->FormCreate();
    } catch (...) {
        // A window whose making failed half-way (an allocation, the library) never stays in the
        // frame beside the box that says the action was given up: it goes with its frame.
        if (fenetre->sousFenetre_)
            delete fenetre->sousFenetre_;
        else
            delete fenetre;
        throw;
    }
    if (!titre.empty()) fenetre->setWindowTitle(VersQ(titre));
    return fenetre;
}

void TFormAffSmpl::FormCreate()
{
    theme_ = TEtatTheme::Lire();
    // 1. A window opened by a command started from a window without houses (a relocated chart, a
    // derived one), or later by a window such a command opened (a chart chosen in its browser),
    // was computed without them: it shows them in the same mode, which its own "<Domif>" leaves.
    ModeNonDomifie = TModeSansMaisons::EnVigueur() || (SystemeMaisons == 0 && ChoixThemeDuProgramme().systemeMaisons != 0);

    // 2. The size of the main window's client area (the frame of the chart windows).
    QWidget* client = sousFenetre_ && sousFenetre_->mdiArea() ? sousFenetre_->mdiArea()->viewport()
                                                              : nullptr;
    int hauteurClient = client ? client->height() : 0;
    int largeurClient = client ? client->width() : 0;
    if (hauteurClient < 200 || largeurClient < 200) {
        // Not yet laid out (or no frame at all): the size the window is given, else the desktop's
        // (a window never given one has the toolkit's small default, not a size of its own).
        const QSize voulue = testAttribute(Qt::WA_Resized) ? size() : ClientBureau(this).size();
        hauteurClient = voulue.height() >= 200 ? voulue.height() : 900;
        largeurClient = voulue.width() >= 200 ? voulue.width() : 1400;
    }
    resize(largeurClient, hauteurClient);
    LabelTevl->setText(VersQ(Copy(BanniereProduit, 1, 36)));
    LabelTevl->adjustSize();
    LabelTevl->move(largeurClient - LabelTevl->width() - 1, hauteurClient - LabelTevl->height() - 1);

    // 3.
    GridPassion->hide();
    BtnProgrAsc->adjustSize();
    BtnProgrAsc->move(largeurClient - BtnProgrAsc->width() - 2, 0);
    // A relocated return is of a kind of its own ("RS - <town>"): the kind alone says it.
    BtnProgrAsc->setVisible(TypeTheme == "RS");

    // 4.
    Label1->setText(VersQ(FicheCourante.Comment));
    Label1->adjustSize();
    Label1->move((largeurClient - Label1->width()) / 2, 0);

    // 5.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(RgbDeTColor(CouleurFond)));
    setPalette(p);

    // 6.
    const int hauteurLigne = GridAscensions->DefaultRowHeight();
    GridAscensions->SetRowCount(6);
    GridAscensions->resize(2 * (GridAscensions->DefaultColWidth() + 2), (6 + 2) * (hauteurLigne + 1));
    CoteEquivalences = HauteurEcran() <= 650 ? hauteurClient : 630;
    ImageDeclLong->move(0, 0);
    ImageDeclLong->SetSize(CoteEquivalences, CoteEquivalences);
    PanelPendule->move(0, 50);
    GridDwad->resize(GridDwad->Columns()[0]->Width() + GridDwad->Columns()[1]->Width() +
                         GridDwad->Columns()[2]->Width() + 3,
                     16 * hauteurLigne);
    Image1->move(0, 0);
    Image1->SetSize(largeurClient, hauteurClient);
    const int hauteurRegle = static_cast<int>(Round(0.9 * hauteurClient));
    ImageDeclin->SetHeight(hauteurRegle);
    ImageDeclin->move(ImageDeclin->x(), hauteurClient - hauteurRegle - 5);
    ImageLongit->SetHeight(hauteurRegle);
    ImageLongit->move(ImageLongit->x(), hauteurClient - hauteurRegle - 5);
    Memo1->move(0, 0);

    // 7.
    SinusObliquite = static_cast<float>(std::sin(Obliquite));
    CosinusObliquite = static_cast<float>(std::cos(Obliquite));
    LargeurEcranCreation = LargeurEcran();
    HauteurEcranCreation = HauteurEcran();

    // 8.
    if (TypeTheme == "Syz" || TypeTheme == "Sunset")
        setWindowTitle(VersQ(TitreTheme + " - " + FicheCourante.Comment));
    else
        setWindowTitle(VersQ(TitreTheme + " - " + TypeTheme));

    // 9.
    GridPassion->SetRowCount(6);
    const char* libelles[5] = {"NLA", "NLP", "Vénus-Mars Prénatal", "Deg. Passion", "Deg. Séparation"};
    for (int i = 0; i < 5; ++i) GridPassion->SetCells(0, i, QString::fromUtf8(libelles[i]));
    GridPassion->SetCells(0, 5, DecansEgyptiens ? QStringLiteral("Décans éyptiens")
                                                : QStringLiteral("Décans selon Alan Leo"));
    GridPassion->resize(GridPassion->width(), 8 * (hauteurLigne + 1));
    NewGrid->move(NewGrid->x(), 0);

    // 10.
    RemplirGridLongit();
    CalculerDwads();
    if (TypeTheme == "Natal") IngresEnTermes();

    // 11.
    if (sousFenetre_) {
        sousFenetre_->showMaximized();
    } else {
        show();
    }
    Rafraichir();
    // The memo's place is known once it has been filled.
    GridLilith->move(0, Memo1->y() + Memo1->height() + 1);
    GridLilith->resize(GridLilith->width(), 6 * hauteurLigne + 6);
    DisposerPanneaux();
    if (sousFenetre_ && sousFenetre_->mdiArea()) sousFenetre_->mdiArea()->setActiveSubWindow(sousFenetre_);
    FormActivate();

    // 12.
    ActiverMenusPrincipaux();

    // 13.
    if (TypeTheme == "Natal") EcrireFichierTheme();

    // 14.
    ImageDeclLong->hide();
    DessinerEquivalences(ImageDeclLong->Canvas());

    // 15.
    ArreterHorlogeThemes();
    ImagePendule->Picture().fill(Qt::blue);
    ImagePendule->Canvas().Font = Police(QStringLiteral("Arial"), 10, 0, fsBold);
    EditHorloge->setFixedWidth(EditHorloge->fontMetrics().horizontalAdvance(QStringLiteral("AA:AA:AA")) + 8);
    raise();
    Timer1->start();
    Timer2->start();

    // Every header and page names the houses the chart really has; why they are not the ones
    // asked is said once, when the chart is shown.
    const std::string raison = RaisonSystemeMaisonsRemplace();
    if (!raison.empty()) AfficherMessage(TypeMessage::Information, raison);
}

void TFormAffSmpl::ConnecterSousFenetre()
{
    if (!sousFenetre_) return;
    ApercevoirTouchesDuCadre();
    connect(sousFenetre_, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates ancien, Qt::WindowStates nouveau) {
                const bool actif = nouveau.testFlag(Qt::WindowActive);
                if (actif && !ancien.testFlag(Qt::WindowActive)) FormActivate();
                if (!actif && ancien.testFlag(Qt::WindowActive)) MontrerMenus(false);
            });
}

void TFormAffSmpl::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!sousFenetre_) {
        if (QMdiSubWindow* sous = SousFenetre(this)) {
            sousFenetre_ = sous;
            ConnecterSousFenetre();
        }
    }
}

void TFormAffSmpl::CalculerCommeFait(const std::function<void()>& calculSimple)
{
    const TModeSansMaisons mode(this);
    if (calculPropre_)
        calculPropre_();
    else
        calculSimple();
}

bool TFormAffSmpl::Vue() const
{
    if (!isVisible()) return false;
    QMdiSubWindow* sous = sousFenetre_;
    QMdiArea* zone = sous ? sous->mdiArea() : nullptr;
    if (!zone) return true;
    if (sous->isMinimized()) return false;
    const QList<QMdiSubWindow*> pile = zone->subWindowList(QMdiArea::StackingOrder);
    const QRect cadre = sous->geometry().intersected(zone->viewport()->rect());
    if (cadre.isEmpty()) return false;
    // In the stacking order, bottom to top: the windows in front of this one.
    for (qsizetype i = pile.indexOf(sous) + 1; i > 0 && i < pile.size(); ++i) {
        const QMdiSubWindow* devant = pile[i];
        if (devant->isVisible() && !devant->isMinimized() && devant->geometry().contains(cadre)) return false;
    }
    return true;
}

void TFormAffSmpl::RedessinerSiPerime()
{
    redessinAttendu_ = false;
    if (!aRedessiner_) return;
    const TEtatThemeGarde tables;
    theme_.Remettre();
    Redessiner();
}

void TFormAffSmpl::RedessinerSonTheme()
{
    // Drawn as an action of this window's own (a call queued to it), on its chart and the
    // program's settings: inside the asking window's action, the settings would be that window's
    // loan's. Made active or shown before the call comes, it is drawn then.
    aRedessiner_ = true;
    if (redessinAttendu_) return;
    redessinAttendu_ = true;
    QMetaObject::invokeMethod(this, [this] { RedessinerSiPerime(); }, Qt::QueuedConnection);
}

void TFormAffSmpl::FormActivate()
{
    // The active chart window's chart is the one the shared tables hold between two actions: its
    // commands, its redraws and its pages read it, whichever chart window drew last. A chart it took
    // while not seen is drawn now, and its hand-over rows with it.
    theme_.Remettre();
    if (aRedessiner_) Redessiner();
    ThemeAdopte();
    Label1->show();
    RoueDomitudes = false;
    DonnerLignesTransfert(StringGridData);
    MontrerMenus(true);
    // The active chart window takes the keys.
    setFocus(Qt::ActiveWindowFocusReason);
}

void TFormAffSmpl::MontrerMenus(bool montrer)
{
    QMainWindow* principale = FenetrePrincipale();
    if (!principale || montrer == menusMontres_) return;
    QMenuBar* barre = principale->menuBar();
    if (!barre) return;
    if (montrer) MettreAJourMenus();
    for (QAction* a : ActionsMenu()) {
        if (montrer)
            barre->addAction(a);
        else
            barre->removeAction(a);
    }
    menusMontres_ = montrer;
}

void TFormAffSmpl::closeEvent(QCloseEvent* e)
{
    ArreterHorlogeThemes();
    MontrerMenus(false);
    e->accept();
}

void TFormAffSmpl::mousePressEvent(QMouseEvent* e)
{
    Label1Click();
    QWidget::mousePressEvent(e);
}

bool TFormAffSmpl::eventFilter(QObject* objet, QEvent* e)
{
    // The panels' order of opening: a panel shown goes last, a panel hidden leaves.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
        const std::vector<QWidget*> panneaux = Panneaux();
        auto* w = static_cast<QWidget*>(objet);
        if (std::find(panneaux.begin(), panneaux.end(), w) != panneaux.end()) {
            ordrePanneaux_.erase(std::remove(ordrePanneaux_.begin(), ordrePanneaux_.end(), w), ordrePanneaux_.end());
            if (e->type() == QEvent::ShowToParent) {
                ordrePanneaux_.push_back(w);
                // A frame showing a part of the chart may have had no room there clear of the wheel:
                // once laid out, a panel just shown is brought into view rather than left out of it.
                QMetaObject::invokeMethod(this, [this, panneau = QPointer<QWidget>(w)] {
                    auto* defilement = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
                    if (panneau && panneau->isVisible() && defilement && !ZoneVisible().contains(panneau->geometry()))
                        defilement->ensureVisible(panneau->geometry().center().x(), panneau->geometry().center().y(),
                                                  panneau->width() / 2 + 1, panneau->height() / 2 + 1);
                }, Qt::QueuedConnection);
            }
        }
    }
    // A window uncovered shows the chart it took while covered: drawn once this paint is done.
    if (objet == Image1 && e->type() == QEvent::Paint && aRedessiner_ && !redessinAttendu_) {
        redessinAttendu_ = true;
        QMetaObject::invokeMethod(this, [this] { RedessinerSiPerime(); }, Qt::QueuedConnection);
    }
    if (objet == Label1 && e->type() == QEvent::MouseButtonPress) {
        Label1Click();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && (objet == ImageDeclin || objet == ImageLongit)) {
        objet == ImageDeclin ? ImageDeclinClick() : ImageLongitClick();
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

void TFormAffSmpl::Label1Click()
{
    Label1->setVisible(!Label1->isVisible());
    DisposerPanneaux();
}

void TFormAffSmpl::GridPassionDblClick() { GridPassion->hide(); }

void TFormAffSmpl::BtnProgrAscClick()
{
    // A command of this window: the list is computed on its chart as it shows it.
    const TCommandeFenetres commande;
    const TModeSansMaisons mode(this);
    CreerFenetreEnregistree("TFormPr_Asc", FenetrePrincipale(), std::any(TOuvertureProgressionAsc{height()}));
}

// The mode is the window's own: its chart is computed and drawn without houses while the program's
// settings, and every other window, keep the user's. A computation that fails leaves the mode as
// the window shows it. It starts from the chart the window shows (the main window's rows hold the
// chart as it was when the window was made active: the live clock has moved it since); the clock
// stops, as at any computation of the chart.
void TFormAffSmpl::NonDomifierClick()
{
    ArreterHorlogeThemes();
    theme_.Remettre();
    const bool avant = ModeNonDomifie;
    ModeNonDomifie = !ModeNonDomifie;
    try {
        const TModeSansMaisons mode(this);
        CalculerCommeFait(
            [] { CalculerThemeCourant(static_cast<float>((SystemeMaisons > 0 ? 7.0 : 8.0) * DegVersRad)); });
        Rafraichir();
    } catch (...) {
        ModeNonDomifie = avant;
        throw;
    }
}

// ============================================================================================
// One-chart file and the glyph table
// ============================================================================================

std::string TFormAffSmpl::NomFichierTheme(const std::string& nom, const std::string& type)
{
    // The saved-charts list knows a chart by the name in front of its file name: a record
    // without a name (or whose name is nothing but separators) has no file.
    if (Trim(NomFichierConfine(nom)).empty()) return "";
    return NomFichierConfine(nom + " - " + type + ".cht");
}

bool TFormAffSmpl::EcrireFichierTheme()
{
    const TFicheClient& f = FicheCourante;
    const std::string nomFichier = NomFichierTheme(f.Nom, TypeTheme);
    if (nomFichier.empty()) return true;
    const std::string chemin = CheminFichier(nomFichier);
    // One field a line: a line break inside a field would shift every field after it.
    std::vector<std::string> lignes = {f.Nom, f.Date, f.Heure, f.Ville, f.Lat, f.Long, f.Fuseau, f.Comment};
    for (std::string& ligne : lignes) std::erase_if(ligne, [](char c) { return c == '\r' || c == '\n'; });
    std::string erreur;
    if (!EcrireFichierTexte(chemin, lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    return true;
}

void TFormAffSmpl::RemplirGridLongit()
{
    const TLectureTheme lecture(*this);
    GridLongit->ClearAll();
    int ligne = 0;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (!PointsAffiches[p] || PointsIndisponibles[p]) continue;
        GridLongit->AddRow();
        GridLongit->SetCells(0, ligne, QString::number(p));
        GridLongit->SetCells(1, ligne, QString::number(Positions[p][1] * RadVersDeg, 'f', 4));
        GridLongit->SetCells(2, ligne, QString::number(AnglesGlyphes[i] * RadVersDeg, 'f', 4));
        ++ligne;
    }
    GridLongit->Columns()[2]->SetSortOrder(csAsc);
    GridLongit->Sort();
}

// ============================================================================================
// The redraw
// ============================================================================================

void TFormAffSmpl::EcrireLignesDonnees()
{
    const TLignesTransfert lignes = LignesTransfertThemeCourant();
    const bool rs = TypeTheme == "RS";
    for (int i = 0; i < NbLignesDonnees; ++i) {
        if (!rs && i >= 13 && i <= 15) continue;  // a return's rows stay until it is redrawn
        StringGridData[i] = lignes[i];
    }
}

void TFormAffSmpl::EcrireEntete()
{
    const int64_t jour = Trunc(JourJulien + 1.5 + 0.00001 + FuseauHoraire / 24);
    const int indexJour = static_cast<int>(((jour % 7) + 7) % 7);
    const char* systeme = NomSystemeMaisonsUtilise(SystemeMaisons);
    const QStringList lignes = {
        VersQ(TitreTheme),
        VersQ(std::string(NomsJours[indexJour]) + "  " + LigneDateHeure),
        VersQ(FicheCourante.Ville),
        VersQ(CoordonneesTexte),
        QStringLiteral("Domification : ") + QString::fromUtf8(systeme),
    };
    Memo1->setPlainText(lignes.join(QLatin1Char('\n')));
    const QFontMetrics m(Memo1->font());
    int largeur = 0;
    for (const QString& l : lignes) largeur = std::max(largeur, m.horizontalAdvance(l));
    Memo1->resize(largeur + 16, 5 * m.lineSpacing() + 2 * static_cast<int>(Memo1->document()->documentMargin()) + 2);
}

void TFormAffSmpl::RemplirGridLilith()
{
    TFont arial8 = Police(QStringLiteral("Arial"), 8);
    GridLilith->SetFont(arial8);
    TCanvas& mesure = GridLilith->Canvas();
    mesure.Font = arial8;
    const int a = mesure.TextWidth("A");
    GridLilith->SetRowCount(5);
    const char* libelles[5] = {"LN moy. : ", "LN corr : ", "LN vraie: ", "Pt. Atav. : ", "Candidat  : "};
    for (int i = 0; i < 5; ++i) {
        GridLilith->SetCells(0, i, QString::fromUtf8(libelles[i]));
        GridLilith->SetCells(1, i, QString());
        GridLilith->SetCells(2, i, QString());
    }
    // The lunar points of the chart's instant, computed with it in ephemeris time.
    GridLilith->SetCells(1, 0, VersQ(FormaterLongitudeGlyphe(LongitudesNoeuds[2])));
    GridLilith->SetCells(1, 1, VersQ(FormaterLongitudeGlyphe(LuneNoireCorrigee(JourJulienTT))));
    GridLilith->SetCells(1, 2, VersQ(FormaterLongitudeGlyphe(LongitudesNoeuds[3]) +
                                 (VitessesNoeuds[3] < 0 ? "@" : "")));

    // The point nearest to the MC among the ten bodies, and its mirror about the MC.
    const double mc = Positions[12][1];
    int proche = 1;
    double meilleure = 1e9;
    for (int p = 1; p <= 10; ++p) {
        double d = NormaliserAngle(Positions[p][1] - mc);
        if (d > Pi) d = 2 * Pi - d;
        if (d < meilleure) {
            meilleure = d;
            proche = p;
        }
    }
    const double d = NormaliserAngle(Positions[proche][1] - mc);
    const double miroir = d <= Pi ? NormaliserAngle(mc - d) : NormaliserAngle(mc + 2 * Pi - d);
    GridLilith->SetCells(1, 3, VersQ(FormaterLongitudeGlyphe(miroir)));
    GridLilith->SetCells(2, 3, QStringLiteral("Miroir de ") + QString::fromUtf8(NomsPlanetesMiroir[proche]));

    const int64_t degreMiroir = Trunc(miroir * RadVersDeg) % 30;
    QString candidats;
    for (int p = 1; p <= 10; ++p) {
        if (p == proche || PointsIndisponibles[p]) continue;
        if (Trunc(Positions[p][1] * RadVersDeg) % 30 == degreMiroir) candidats += QChar(64 + p);
    }
    GridLilith->SetCells(1, 4, candidats);

    // Columns of 6, 6 and 10 "A", widened where the fonts of this system need it to show
    // their texts whole.
    TCanvas& symboles = GridLilith->Canvas();
    const int largeurs[3] = {6 * a, 6 * a, 10 * a};
    int total = 0;
    for (int c = 0; c < 3; ++c) {
        symboles.Font = GridLilith->Columns()[c]->Font();
        int l = largeurs[c];
        for (int r = 0; r < 5; ++r) l = std::max(l, symboles.TextWidth(GridLilith->Cells(c, r)) + 8);
        GridLilith->Columns()[c]->SetWidth(l);
        total += l + 1;
    }
    GridLilith->resize(std::max(36 * a, total + 4), GridLilith->height());
    GridLilith->show();
}

void TFormAffSmpl::LireDegresPrenatals()
{
    LongitudeNLA = dessin_.nouvelleLuneAvant;
    LongitudeNLP = dessin_.nouvelleLuneApres;

    const std::string chemin = CheminFichier("DPDS.dta");
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(chemin, lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    for (const std::string& ligne : lignes) {
        if (Trim(ligne).empty()) continue;
        std::vector<std::string> champs;
        size_t debut = 0;
        for (;;) {
            const size_t tab = ligne.find('\t', debut);
            champs.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
            if (tab == std::string::npos) break;
            debut = tab + 1;
        }
        try {
            if (champs.size() < 4) throw EConvertError("'" + ligne + "' n'est pas une ligne correcte");
            if (ReelStrict(champs[0]) > JourJulien) continue;
            const std::string venusMars = TexteDegre(champs[1]);
            const std::string passion = TexteDegre(champs[2]);
            const std::string separation = TexteDegre(champs[3]);
            GridPassion->SetCells(1, 0, VersQ(FormaterLongitudeGlyphe(LongitudeNLA)));
            GridPassion->SetCells(1, 1, VersQ(FormaterLongitudeGlyphe(LongitudeNLP)));
            GridPassion->SetCells(1, 2, VersQ(venusMars));
            GridPassion->SetCells(1, 3, VersQ(passion));
            GridPassion->SetCells(1, 4, VersQ(separation));
        } catch (const EConvertError& e) {
            AfficherMessage(TypeMessage::Erreur, "Erreur de lecture du fichier " + chemin + " : " + e.what());
            return;
        }
        break;
    }

    AjusterColonnesKStringGrid(*GridPassion, 60);
    int largeur = 10;
    for (int c = 0; c < GridPassion->Columns().Count(); ++c) largeur += GridPassion->Columns()[c]->Width() + 1;
    GridPassion->resize(largeur, GridPassion->height());
    GridPassion->show();
}

// The glyphs' and their degree labels' sizes on the wheel; the glyphs are drawn smaller in a
// picture too small for them beside the aspect grid.
constexpr int TailleGlyphesPleine = 19, TailleDegresRoue = 9;

// The degree labels' ring: clear of the glyphs and of their retrograde marks.
static int RayonDegresRoue(TCanvas& canvas, int rayonGlyphes, int tailleGlyphes)
{
    return RayonDegresPlanetes(canvas, rayonGlyphes, tailleGlyphes, TailleDegresRoue, 1,
                               static_cast<int>(Round(1.14 * rayonGlyphes)));
}

// Half the diagonal of a degree label.
static double PorteeDegre(TCanvas& canvas)
{
    const TFont avant = canvas.Font;
    canvas.Font = Police(QStringLiteral("Arial"), TailleDegresRoue, CouleurTrait);
    const double portee = std::hypot(canvas.TextWidth("29°51"), canvas.TextHeight("9")) / 2;
    canvas.Font = avant;
    return portee;
}

// The glyph ring: outside the cusps' degree labels (inside the glyphs but for the large houses),
// so that no glyph or retrograde mark lands on one.
static int RayonGlyphesRoue(TCanvas& canvas, int rayonMaisons, bool cuspidesDedans, int tailleGlyphes)
{
    const int rayon = static_cast<int>(Round(1.4 * rayonMaisons));
    if (!cuspidesDedans) return rayon;
    return std::max(rayon, RayonHorsGlyphes(canvas, static_cast<int>(Round(1.1 * rayonMaisons)), tailleGlyphes,
                                            PorteeDegre(canvas)));
}

// How far from the centre the wheel reaches, its degree labels (and the angles' names of the
// large houses) included.
static int PorteeRoue(TCanvas& canvas, int rayonGlyphes, int rayonMaisons, int tailleGlyphes)
{
    // Measured with the labels' font, then the wheel's canvas gets its own font back: a later
    // partial redraw (the aspects of a clicked glyph) writes with the font the redraw left.
    const TFont avant = canvas.Font;
    canvas.Font = Police(QStringLiteral("Arial"), TailleDegresRoue, CouleurTrait);
    const int demiLabel = static_cast<int>(std::ceil(std::hypot(canvas.TextWidth("29°51"), canvas.TextHeight("9")) / 2));
    canvas.Font = avant;
    int rayon = RayonDegresRoue(canvas, rayonGlyphes, tailleGlyphes) + demiLabel;
    if (GrandesMaisons) rayon = std::max(rayon, static_cast<int>(Round(1.85 * rayonMaisons)) + demiLabel);
    if (GrandesMaisons && SystemeMaisons > 0) {
        // The angles' names stand beyond the wide house ring, on the radius the redraw gives them
        // (1.75 times the houses' radius of the small ring), in their bold 12-point letters.
        canvas.Font = Police(QStringLiteral("Arial"), 12, CouleurTrait, fsBold);
        const int demiNom = static_cast<int>(std::ceil(std::hypot(canvas.TextWidth("DS"), canvas.TextHeight("A")) / 2));
        canvas.Font = avant;
        const int maisons = static_cast<int>(Round(1.15 * rayonMaisons));
        rayon = std::max(rayon, static_cast<int>(Round(1.75 * maisons)) + demiNom);
    }
    return rayon;
}

QRect TFormAffSmpl::EmpriseRoue()
{
    const int rayon = PorteeRoue(CanvasRoue(), RayonGlyphes, RayonMaisons, TailleGlyphesRoue);
    return QRect(CentreX - rayon, CentreY - rayon, 2 * rayon + 1, 2 * rayon + 1);
}

void TFormAffSmpl::Rafraichir()
{
    TDessinCalcule dessin = CalculerPourDessin();
    theme_ = TEtatTheme::Lire();
    dessin_ = dessin;
    Redessiner();
}

TFormAffSmpl::TDessinCalcule TFormAffSmpl::CalculerPourDessin()
{
    TDessinCalcule d;
    // The equation of time, which a chart computes only once it is read, is read now: the data
    // lines the redraw writes show it. The New Moons' positions defer it to their own instants:
    // the chart keeps its own.
    static_cast<void>(static_cast<float>(EqTemps));
    const TEquationDuTemps equation = EqTemps;
    JourJulienTT = JdUTVersJdTT(JourJulien);
    CalculerPointsLunaires(JourJulienTT);
    Positions[14][3] = VitessesNoeuds[3];
    if (TypeTheme == "Natal" && JourJulien >= 2104012 && JourJulien <= 2469807.5) {
        double jourAvant = 0;
        d.nouvelleLuneAvant = ChercherNouvelleLunePrenatale(jourAvant, JourJulien);
        double jourApres = 0;
        d.nouvelleLuneApres = ChercherNouvelleLunePrenatale(jourApres, jourAvant + 30);
    }
    EqTemps = equation;
    return d;
}

void TFormAffSmpl::Redessiner()
{
    const TModeSansMaisons mode(this);
    aRedessiner_ = false;
    // The drawing writes into the chart it draws (where it placed the glyphs, the Black Moon's
    // speed): drawn again unchanged, it starts from the chart its computation made.
    if (themeCalcule_ && themeDessine_ && themeDessine_->EnPlace())
        themeCalcule_->Remettre();
    else
        themeCalcule_ = TEtatTheme::Lire();
    const bool petitEcran = EcranPetit();
    const int tailleTexte = petitEcran ? 8 : 10;

    // 1. Colour and geometry.
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    TCanvas& canvas = CanvasRoue();
    const TRect zone = canvas.ClipRect();
    const int H = zone.Height();
    const int W = zone.Width();
    RayonRoue = static_cast<int>(Round(H * 0.17 * FacteurZoom / 100));
    CentreY = H / 2;
    {
        // The aspect grid holds the bottom left corner: a wheel that would reach it stands right
        // of it, and where the picture is too narrow for that, it is drawn smaller.
        const TRect grille = EmpriseGrilleAspects();
        const bool maisons = SystemeMaisons > 0;
        TailleGlyphesRoue = TailleGlyphesPleine;
        for (int essai = 0;; ++essai) {
            RayonSignes = static_cast<int>(Round(1.23 * RayonRoue));
            CentreX = W - 3 * RayonSignes;
            if (static_cast<double>(LargeurEcran()) / std::max(1, HauteurEcran()) < 1)
                CentreX = static_cast<int>(Round(W - 2.05 * RayonSignes));
            const int maisonsRayon =
                maisons && !GrandesMaisons ? static_cast<int>(Round(1.15 * RayonSignes)) : RayonSignes;
            const int portee =
                PorteeRoue(canvas, RayonGlyphesRoue(canvas, maisonsRayon, maisons && !GrandesMaisons, TailleGlyphesRoue),
                           RayonSignes, TailleGlyphesRoue);
            if (CentreX - portee > grille.Right + 2 || CentreY + portee < grille.Top) break;
            const int gauche = grille.Right + 3 + portee;
            if (gauche + portee <= W - 1 || essai == 12) {
                CentreX = std::max(CentreX, gauche);
                break;
            }
            // Never so small that the glyphs no longer find room on their ring.
            const double glyphesParRoue = 1.4 * 1.23 * (maisons && !GrandesMaisons ? 1.15 : 1);
            const int moindre = std::max(
                20, static_cast<int>(std::ceil(RayonGlyphesSuffisant(canvas, TailleGlyphesRoue) / glyphesParRoue)));
            const double place = (W - 1 - grille.Right - 3) / 2.0;
            const int rayon = std::max(moindre, static_cast<int>(RayonRoue * place / portee) - 1);
            if (rayon < RayonRoue) {
                RayonRoue = rayon;
            } else if (TailleGlyphesRoue > 13) {
                TailleGlyphesRoue -= 2;
            } else {
                CentreX = std::max(CentreX, std::min(gauche, W - 1 - portee));
                break;
            }
        }
    }
    RayonRoueCopie = RayonRoue;
    RayonSignesCopie = RayonSignes;
    CentreXCopie = CentreX;
    CentreYCopie = CentreY;
    centreRoue_ = QPoint(CentreX, CentreY);

    // 2.
    Label1->setText(VersQ(FicheCourante.Comment));
    Label1->adjustSize();
    Label1->move((width() - Label1->width()) / 2, 0);

    // 3.
    EcrireLignesDonnees();

    // 4.
    Image1->hide();
    canvas.Brush.Color = 0xFFFFFF;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, std::max(W, width()), std::max(H, height())));
    canvas.Font = Police(QStringLiteral("Arial"), tailleTexte, CouleurTrait);

    // 5.
    EcrireEntete();

    // 6.
    if (TypeTheme == "Natal" && HauteurEcran() >= 1000) RemplirGridLilith();

    // 7. The solar return's line of Ascendants is written once the rulers have their place (21).
    ligneRetour_ = QRect();

    // 8.
    canvas.Font = Police(PoliceSymboles(), 10, CouleurTrait);
    const int h = static_cast<int>(Round(1.2 * canvas.TextHeight("A")));
    if (SystemeMaisons == 4 || SystemeMaisons == 9 || SystemeMaisons == 10 || SystemeMaisons == 11) {
        canvas.Font = Police(QStringLiteral("Arial"), 8, CouleurTrait);
        canvas.TextOut(5, 10 * h, "Asc. : " + FormaterLongitudeAbrege(Positions[11][1]));
        canvas.TextOut(5, 11 * h, "M.C. : " + FormaterLongitudeAbrege(Positions[12][1]));
    }

    // 9. The rising times' table would hide the aspects on the wheel's centre: it takes a place
    // with the other panels at the end of the redraw.

    // 10.
    const bool avecMaisons = SystemeMaisons > 0;
    AngleRoue = static_cast<float>(Pi);
    if (Orientation == 'o' && avecMaisons) AngleRoue = static_cast<float>(Pi - Positions[11][1]);
    if (Orientation == 'd') AngleRoue = 0;

    // 11. Sign ring.
    DessinerCouronneSignes(canvas, CentreX, CentreY, RayonRoue, RayonSignes, AngleRoue, avecMaisons ? 13 : 12);

    // 12. Houses.
    const TColor couleurMaisons = FondSignesBlanc ? 0 : CouleurMaisons;
    if (avecMaisons) {
        RayonMaisons = static_cast<int>(Round(1.15 * RayonSignes));
        if (GrandesMaisons) {
            DessinerRoueMaisonsDerivees(canvas, CentreX, CentreY, RayonSignes,
                                        static_cast<int>(Round(1.6 * RayonMaisons)), 9, couleurMaisons,
                                        AngleRoue, MaisonDerivee);
            EcrireNomsAngles(canvas, CentreX, CentreY, static_cast<int>(Round(1.75 * RayonMaisons)), AngleRoue);
        } else {
            DessinerMaisonsDerivees(canvas, CentreX, CentreY, MaisonDerivee, AngleRoue, couleurMaisons, 8,
                                    RayonMaisons, RayonSignes);
        }
    }

    // 13.
    if (!avecMaisons || GrandesMaisons) RayonMaisons = RayonSignes;
    RayonGlyphes = RayonGlyphesRoue(canvas, RayonMaisons, avecMaisons && !GrandesMaisons, TailleGlyphesRoue);
    RayonCopie = std::max(static_cast<int>(Round((GrandesMaisons ? 1.5 : 1.2) * RayonGlyphes)),
                          PorteeRoue(canvas, RayonGlyphes, RayonMaisons, TailleGlyphesRoue) + 1);

    // 14. Planets.
    DessinerPlanetesRoue(canvas, CentreX, CentreY, RayonSignes, static_cast<int>(Round(1.1 * RayonMaisons)),
                         static_cast<int>(Round(1.25 * RayonMaisons)), RayonMaisons, RayonGlyphes, TailleGlyphesRoue,
                         CouleurTrait, CouleurFond, AngleRoue);

    // 15. Ruler unit.
    canvas.Font.Size = tailleTexte;
    PasRegle = static_cast<int>(Round(1.3 * canvas.TextHeight("º")));
    const double rapportEcran = static_cast<double>(LargeurEcranCreation) / std::max(1, HauteurEcranCreation);
    ImageDeclin->move(rapportEcran > 1.35 ? 16 * PasRegle : 1, ImageDeclin->y());
    ImageLongit->move(ImageDeclin->x(), ImageLongit->y());

    // 16. Aspects. Where two lines cross, their marks are kept apart.
    const TMarquesDistinctes marquesAspects(canvas);
    DessinerGrilleAspects(canvas, CentreX, CentreY, RayonRoue, H, 0, 1, 1, canvas.Font.Size, AngleRoue);
    if (AspectsAsteroides) DessinerAspectsAsteroides(canvas, CentreX, CentreY, RayonRoue, 1, 1, AngleRoue);

    // 17. Axes.
    // The arrows stop short of the glyph ring: a body on an axis keeps its retrograde mark in view.
    if (avecMaisons && !GrandesMaisons)
        DessinerAxes(canvas, CentreX, CentreY,
                     std::min(static_cast<int>(Round(0.95 * RayonGlyphes)),
                              2 * RayonGlyphes - RayonHorsGlyphes(canvas, RayonGlyphes, TailleGlyphesRoue, 0)),
                     RayonMaisons, 20, AngleRoue, 1);

    // 18. Degree labels.
    const int rayonCuspides = static_cast<int>(
        Round((GrandesMaisons ? 1.85 : AnneauExterieur > 0 ? AnneauExterieur + 0.09 : 1.1) * RayonMaisons));
    EcrireDegresPlanetes(canvas, CentreX, CentreY, rayonCuspides, RayonDegresRoue(canvas, RayonGlyphes, TailleGlyphesRoue),
                         TailleDegresRoue, CouleurTrait, couleurMaisons, CouleurFond, AngleRoue, 1);

    // 19. Elements and qualities.
    if (TypeTheme == "Natal") {
        const int c = static_cast<int>(Round(1.5 * PasRegle));
        const TRepartitionElements repartition = CompterElementsQualites();
        if (HauteurEcran() >= 900)
            DessinerTableauElements(canvas, PasRegle + 4, H - static_cast<int>(Round(12.5 * PasRegle)) - 6 * c, c,
                                    8, 0, repartition);
    }

    // The wheel's click finds the glyphs where this redraw put them.
    theme_ = TEtatTheme::Lire();
    RemplirGridLongit();

    // 20.
    Image1->show();
    Image1->lower();
    Image1->update();

    // 21. Side views.
    LatitudeNaissance = static_cast<float>(SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad);
    Dessinedeclinaisons();
    RegleLongitudes();
    // The rulers stand against the wheel's left side where it leaves them room there: the room left
    // of them is then one block for the header, the tables and the panels.
    const int contreRoue = EmpriseRoue().left() - ImageDeclin->width() - 2;
    if (contreRoue > ImageDeclin->x()) {
        ImageDeclin->move(contreRoue, ImageDeclin->y());
        ImageLongit->move(contreRoue, ImageLongit->y());
    }
    if (TypeTheme == "Natal") Ascensions();
    if (TypeTheme == "RS") {
        EcrireLigneRetour(canvas, W, H);
        Image1->update();
    }

    // 22. Prenatal degrees.
    if (TypeTheme == "Natal" && JourJulien >= 2104012 && JourJulien <= 2469807.5) LireDegresPrenatals();

    // 23.
    theme_ = TEtatTheme::Lire();
    themeDessine_ = theme_;
    ThemeAdopte();
    DessinerVitesses();
    DisposerPanneaux();
}

// The solar return's profected and directed Ascendants and the directed one's term ruler, each
// value in the symbol font after its caption, under the wheel from CentreX - 20a. The rulers, the
// banner and the buttons stand over the picture: the line starts right of whatever of them it
// would run under, and a piece that would run under one or out of the picture goes to a line of
// its own above, so that every piece is read whole. The panels laid out afterwards keep off it.
void TFormAffSmpl::EcrireLigneRetour(TCanvas& canvas, int W, int H)
{
    const TFont arial = Police(QStringLiteral("Arial"), 10, CouleurTrait);
    const TFont symboles = Police(PoliceSymboles(), 8, CouleurTrait);
    canvas.Font = arial;
    const int a = canvas.TextWidth("a");
    const int hauteur = canvas.TextHeight("A");
    const int blancs = canvas.TextWidth("    ");
    canvas.Font = symboles;
    const int decalage = std::abs(hauteur / 2 - canvas.TextHeight("A") / 2);
    struct Morceau {
        QString legende, valeur;
        int largeurLegende = 0, largeur = 0;
        QPoint coin;
    };
    Morceau morceaux[] = {
        {QStringLiteral("Asc. profecté : "), QString::fromStdString(FormaterLongitudeGlyphe(AscendantProfecte)), 0, 0, {}},
        {QStringLiteral("Asc. dirigé : "), QString::fromStdString(FormaterLongitudeGlyphe(AscendantDirige)), 0, 0, {}},
        {QStringLiteral("Diviseur : "), QString(QChar(64 + MaitreTermeAscDirige)), 0, 0, {}},
    };
    for (Morceau& m : morceaux) {
        canvas.Font = arial;
        m.largeurLegende = canvas.TextWidth(m.legende);
        canvas.Font = symboles;
        m.largeur = m.largeurLegende + canvas.TextWidth(m.valeur);
    }
    // What stands over the picture, in its pixels, half a letter wider on each side.
    std::vector<QRect> dessus;
    for (const QWidget* w : std::initializer_list<const QWidget*>{ImageDeclin, ImageLongit, LabelTevl, BtnProgrAsc,
                                                                   GridLilith, PanelPendule})
        if (w->isVisibleTo(this))
            dessus.push_back(w->geometry().translated(-Image1->pos()).adjusted(-a / 2, 0, a / 2, 0));
    const int droite = W - a / 2;
    // The first place from x on, in the band [y, y + hauteur), where a piece `largeur` wide runs
    // under nothing; none when it would leave the picture.
    const auto place = [&](int x, int y, int largeur) -> std::optional<int> {
        for (;;) {
            if (x + largeur > droite) return std::nullopt;
            const QRect boite(x, y, largeur, hauteur);
            const auto sous = std::find_if(dessus.begin(), dessus.end(), [&](const QRect& r) { return r.intersects(boite); });
            if (sous == dessus.end()) return x;
            x = sous->right() + 1;
        }
    };
    const int debut = std::max(a / 2, CentreX - 20 * a);
    int y = H - hauteur - static_cast<int>(Round(a / 2.0));
    int x = debut;
    bool ligneVide = true;
    for (Morceau& m : morceaux) {
        std::optional<int> ici = place(x, y, m.largeur);
        // A piece that does not fit after the others starts a new line above; one that fits
        // nowhere on its own line stays at the line's start, cut rather than lost.
        for (int lignes = 0; !ici && !ligneVide && lignes < 4; ++lignes) {
            y -= hauteur + 2;
            ici = place(debut, y, m.largeur);
            ligneVide = true;
        }
        m.coin = QPoint(ici.value_or(debut), y);
        x = m.coin.x() + m.largeur + blancs;
        ligneVide = false;
    }
    for (const Morceau& m : morceaux) {
        canvas.Font = arial;
        canvas.TextOut(m.coin.x(), m.coin.y(), m.legende);
        canvas.Font = symboles;
        canvas.TextOut(m.coin.x() + m.largeurLegende, m.coin.y() + decalage, m.valeur);
        ligneRetour_ |= QRect(m.coin, QSize(m.largeur, hauteur)).translated(Image1->pos());
    }
    canvas.Font = arial;
}

// ============================================================================================
// Houses of the wheel, numbered from the derivation house
// ============================================================================================

namespace {
// The centre for a house numeral whose ink, `encre` about the centre, stands wholly inside the band
// between the circles of radii `interieur` and `exterieur` (drawn `epaisseur` wide) and meets
// nothing the surface shows (the cusps crossing the band): the nearest such place along the
// band's middle to the angle `milieu`, within a few of the ink's widths (the text written from
// the centre plus `versCoin`). Nothing on a surface
// that does not remember what it shows, or when no such place lies within reach.
std::optional<QPoint> PlaceNumeralBande(const TCanvas& c, int X, int Y, int interieur, int exterieur, int epaisseur,
                                        double milieu, const QRect& encre, const QString& texte, QPoint versCoin)
{
    const TEncombrement* dessin = c.Encombrement();
    if (!dessin) return std::nullopt;
    const double marge = epaisseur / 2.0 + 1;
    const auto distance = [&](QPointF p) { return std::hypot(p.x() - X, p.y() - Y); };
    const auto dansBande = [&](const QRect& b) {
        const QPointF proche(std::clamp(X, b.left(), b.right()), std::clamp(Y, b.top(), b.bottom()));
        const double loin = std::max({distance(b.topLeft()), distance(b.topRight() + QPoint(1, 0)),
                                      distance(b.bottomLeft() + QPoint(0, 1)), distance(b.bottomRight() + QPoint(1, 1))});
        return distance(proche) >= interieur + marge && loin <= exterieur - marge;
    };
    const double rayon = (interieur + exterieur) / 2.0;
    const int portee = 3 * std::max(encre.width(), encre.height());
    // Two blanks on either side from the texts beside it (their boxes, which their ink does not
    // fill): two numerals side by side ("IXVIII") read as one.
    const int blanc = c.TextWidth(QStringLiteral(" "));
    for (int ecart = 0; ecart <= portee; ++ecart)
        for (const int sens : {1, -1}) {
            if (ecart == 0 && sens < 0) continue;
            for (const int radial : {0, -1, 1, -2, 2}) {
                const QPoint P = PointRoue(X, Y, rayon + radial, milieu + sens * ecart / rayon);
                const QRect b = encre.translated(P);
                if (dansBande(b) && dessin->Libre(b, texte, P + versCoin) &&
                    dessin->TextesLibres(b.adjusted(-2 * blanc, 0, 2 * blanc, 0), texte, P + versCoin))
                    return P;
            }
        }
    return std::nullopt;
}
}  // namespace

void TFormAffSmpl::DessinerMaisonsDerivees(TCanvas& canvas, int X, int Y, uint8_t n, float depart,
                                           TColor couleur, int taillePolice, int rayonExterieur,
                                           int rayonInterieur)
{
    canvas.Pen.Color = couleur;
    canvas.Pen.Width = HauteurEcran() > 750 ? 2 : 1;
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(X - rayonExterieur, Y - rayonExterieur, X + rayonExterieur + 1, Y + rayonExterieur + 1);
    for (int i = 1; i <= 12; ++i) {
        const double a = depart + Cuspides[i];
        canvas.MoveTo(static_cast<int>(Round(X + rayonInterieur * std::cos(a))),
                      static_cast<int>(Round(Y - rayonInterieur * std::sin(a))));
        canvas.LineTo(static_cast<int>(Round(X + rayonExterieur * std::cos(a))),
                      static_cast<int>(Round(Y - rayonExterieur * std::sin(a))));
    }
    canvas.Font = Police(QStringLiteral("ARIAL"), taillePolice, couleur, fsBold);
    const int rayonMilieu = (rayonExterieur + rayonInterieur) / 2;
    for (int i = 1; i <= 12; ++i) {
        const int suivante = i == 12 ? 1 : i + 1;
        const double milieu = depart + MiPointAngulaire(Cuspides[suivante], Cuspides[i]);
        int numero = i;
        if (n != 0) {
            numero = i - n + 1;
            if (numero <= 0) numero += 12;
        }
        const QString texte = QString::fromUtf8(NumerosMaisons[numero]);
        // Centred on the band's middle, a wide numeral across the band at the wheel's sides ran
        // over its circles, and one in a narrow house of a far-north chart over its cusps: each
        // stands where its ink keeps inside the band clear of the cusps, the nearest such place
        // to its house's middle, in its size or up to three points smaller; failing one, centred.
        std::optional<QPoint> place;
        for (int taille = taillePolice; taille >= taillePolice - 3 && !place; --taille) {
            canvas.Font.Size = taille;
            const int hw = canvas.TextWidth(texte) / 2, hh = canvas.TextHeight(texte) / 2;
            const QFontMetrics mesures(canvas.PoliceQt());
            const QRect encre = mesures.tightBoundingRect(texte).translated(-hw, -hh + mesures.ascent());
            if (const auto P = PlaceNumeralBande(canvas, X, Y, rayonInterieur, rayonExterieur, canvas.Pen.Width, milieu,
                                                 encre, texte, QPoint(-hw, -hh)))
                place = *P - QPoint(hw, hh);
        }
        if (!place) {
            canvas.Font.Size = taillePolice;
            place = QPoint(static_cast<int>(Round(X + rayonMilieu * std::cos(milieu))) - canvas.TextWidth(texte) / 2,
                           static_cast<int>(Round(Y - rayonMilieu * std::sin(milieu))) - canvas.TextHeight(texte) / 2);
        }
        canvas.TextOut(place->x(), place->y(), texte);
    }
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
}

// ============================================================================================
// Side views, subdivisions and tables: entry points of the redraw and of the creation. They
// draw nothing until their views are made; the wheel does not depend on them.
// ============================================================================================


// The main window's commands and the core's computations open chart windows by name.
namespace {
// The window's commands built so far. The side views ("Asc.", "Eq. décl/longit", "Vitesses"),
// the subdivisions, "Directions", "Dériver", the copies and the live clock register theirs where
// their work is done: until then their items stay disabled ("Asc." and "Directions" would show
// empty tables).
const bool gestionnairesTheme =
    EnregistrerGestionnaireTheme("NonDomifierClick", &TFormAffSmpl::NonDomifierClick);
const bool enregistrementFenetre =
    EnregistrerFenetre("TFormAffSmpl", TFabriqueFenetreOuverte([](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        const auto* theme = std::any_cast<TOuvertureTheme>(&ouverture);
        return theme ? TFormAffSmpl::CreerFenetreTheme(proprietaire, theme->titre, theme->calcul)
                     : TFormAffSmpl::CreerFenetreTheme(proprietaire);
    }));
const bool enregistrementCoeur = [] {
    InstallerFabriqueFenetreAvecOuverture(FenetreTheme::Theme, [](const std::any& ouverture) {
        CreerFenetreEnregistree("TFormAffSmpl", ZoneFenetresTheme(), ouverture);
    });
    return true;
}();
}  // namespace
