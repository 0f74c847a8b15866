#include "Main.h"
#include "app/PanneauxTheme.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <clocale>
#include <cmath>
#include <ctime>
#include <functional>

#include "app/About2.h"
#include "app/AffSmpl.h"
#include "app/CommandesImpression.h"
#include "app/Fenetres.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Terminaison.h"
#include "core/ThemeDuMoment.h"
#include "core/MomentPresent.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Application.h"
#include "platform/Dialogues.h"
#include "platform/Polices.h"
#include "platform/VersQ.h"

TMainForm* MainForm = nullptr;

const char* const FichiersRequis[32] = {
    "",
    "ZoomFactor.def", "FPrintSize.def", "FscreenSize.def", "FSize.def", "Hachurage.def",
    "NombrePlanetes.def", "ParticAsp.def", "SetOfPlanetesCarto.def", "OptionsMedieval.def",
    "SetOfPlanetes.def", "AspAster.def", "HouseSize.def", "DessinGlyphesAspects.def", "Lune.bmp",
    "OptName.def", "ColorsScreen.txt", "ColorsPrint.txt", "Aster.def", "MnBMoon.def",
    "VilDef.def", "TousAspects.opt", "ColoredCrownsFile.def", "Intensite.def", "Janduz.txt",
    "SarosSer.txt", "Map1.car", "Vmap4.map", "Cities.dta", "LocCities.dta", "DPDS.dta",
    "Conj0405.dta"};

namespace {


void Informer(const std::string& texte) { AfficherMessage(TypeMessage::Information, texte); }

// The main window as the menu's commands see it.
class THotePrincipal : public THoteCommandes {
public:
    explicit THotePrincipal(TMainForm& f) : f_(f) {}
    QWidget* Cadre() override { return &f_; }
    int NombreFenetresTheme() override { return f_.NombreFenetresTheme(); }
    // The runner reports a failed read-back itself: the rows are read without a box here.
    void RelireDonnees() override
    {
        f_.ArreterHorloge();
        RelireLignesTransfert(f_.StringGrid1);
    }
    bool TesterNbreFenetres() override { return f_.TesterNbreFenetres(); }
    void CreerFenetreTheme() override { f_.CreerFenetreTheme(); }
    void CreerFenetreThemeAvec(const std::any& ouverture) override { f_.CreerFenetreTheme(ouverture); }
    void FermerFenetresTheme() override { f_.Fermertout1Click(); }
    void DemarrerHorloge() override { f_.DemarrerHorloge(); }
    QWidget* CreerFenetre(const std::string& classe) override
    {
        return CreerFenetreEnregistree(classe, &f_);
    }
    bool FenetreDisponible(const std::string& classe) override
    {
        return FenetreEnregistree(classe);
    }
    bool FenetreThemeDisponible() override { return FenetreEnregistree("TFormAffSmpl"); }

private:
    TMainForm& f_;
};

// The frame commands are the main window's own; they act on the main window of the run.
const bool gestionnairesCadre = [] {
    auto cadre = [](void (TMainForm::*methode)()) {
        return TGestionnaire{[methode](THoteCommandes&) {
                                 if (MainForm) (MainForm->*methode)();
                             },
                             {}};
    };
    EnregistrerGestionnaire("FileExit", cadre(&TMainForm::FileExit));
    EnregistrerGestionnaire("Aide1Click", cadre(&TMainForm::Aide1Click));
    EnregistrerGestionnaire("GestionFichiersClick", cadre(&TMainForm::GestionFichiersClick));
    EnregistrerGestionnaire("HelpAbout", cadre(&TMainForm::HelpAbout));
    EnregistrerGestionnaire("Cascade1Click", cadre(&TMainForm::Cascade1Click));
    EnregistrerGestionnaire("Cascade2Click", cadre(&TMainForm::Cascade2Click));
    EnregistrerGestionnaire("Fermertout1Click", cadre(&TMainForm::Fermertout1Click));
    return true;
}();

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle("  VESPRA VERSION 8.6");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("ZoneMdi");
    // The frame is painted white behind the chart windows.
    mdi_->setBackground(QBrush(Qt::white));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);

    hote_ = std::make_unique<THotePrincipal>(*this);
    ConstruireMenu(menuBar(), *hote_);
    // The file menu also lists the open chart windows.
    if (QMenu* fichier = menuBar()->findChild<QMenu*>("&Fichier")) {
        separateurFenetres_ = fichier->addSeparator();
        separateurFenetres_->setVisible(false);
        connect(fichier, &QMenu::aboutToShow, this, [this, fichier] { ListerFenetresTheme(fichier); });
    }
    QAction* f1 = new QAction(this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    // Only within the main window and its chart windows: a technique window in a frame of its own
    // keeps F1 for its own page.
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, [this] { Aide1Click(); });
    addAction(f1);
    // A hidden button that writes the table of ascension times.
    auto* bouton = new QPushButton(QStringLiteral("Button1"), this);
    bouton->setObjectName("Button1");
    bouton->hide();
    connect(bouton, &QPushButton::clicked, this, [] { Button1Click(); });

    if (!MainForm) {
        MainForm = this;
        // The settings loader checks four preference items; their actions carry the handlers'
        // names ("Grandesmaisons1Click" for the item "Grandesmaisons1").
        InstallerCocherMenuOptions([this](const std::string& item, bool coche) {
            if (item == "Geocentrique1") {
                if (QAction* g = Action("Geocentrique1Click"))
                    g->setText(coche ? "Topocentrique" : "Géocentrique");
                return;
            }
            QAction* a = Action(item);
            if (!a) a = Action(item + "Click");
            if (a) a->setChecked(coche);
        });
    }
}

TMainForm::~TMainForm()
{
    if (MainForm == this) {
        InstallerCocherMenuOptions(nullptr);
        MainForm = nullptr;
    }
}

QAction* TMainForm::Action(const std::string& nom) const
{
    return findChild<QAction*>(VersQ(nom));
}

// --- Start-up ---------------------------------------------------------------------------------

bool TMainForm::VerifierFichiers(int premier, int dernier)
{
    bool complets = true;
    for (int i = premier; i <= dernier; ++i) {
        if (!FichierProgrammeExiste(FichiersRequis[i])) {
            AfficherMessage(TypeMessage::Avertissement,
                            std::string("Le fichier ") + FichiersRequis[i] + " est manquant");
            DemanderTerminaison();
            complets = false;
        }
    }
    return complets;
}

namespace {

// A settings text file that the start reads itself ("NomPolice.def", "Vildef.def"): a damaged one
// (unreadable, holding a control character no window writes, or shorter than the `lignesFormat`
// lines its writer writes: an emptied default place would cast the chart of the moment at 0° 0°
// without a word) is set aside like every settings file, and the shipped one read instead. False,
// after the error box, when that cannot be done.
bool LireTexteReglagesDemarrage(const std::string& nom, std::vector<std::string>& lignes, size_t lignesFormat)
{
    for (int essai = 0; essai < 2; ++essai) {
        lignes.clear();
        std::string erreur;
        if (LireFichierTexte(CheminFichier(nom), lignes, &erreur)) {
            const size_t ligne = LigneAvecCaractereControle(lignes);
            size_t utiles = lignes.size();
            while (utiles > 0 && Trim(lignes[utiles - 1]).empty()) --utiles;
            if (ligne == 0 && utiles >= lignesFormat) return true;
            erreur = ligne != 0 ? MessageFichierMalForme(nom, ligne, CauseCaractereControle)
                                : "Erreur de lecture du fichier " + nom + DossierFichierReglages(nom) + " : " +
                                      (utiles == 0 ? std::string("le fichier est vide")
                                                   : "le fichier s'arrête à la ligne " + std::to_string(utiles)) +
                                      " : il doit tenir " +
                                      (lignesFormat == 1 ? std::string("au moins une ligne.")
                                                         : std::to_string(lignesFormat) + " lignes.");
        }
        if (essai == 1 || !MettreDeCoteReglages(nom, erreur)) {
            AfficherMessage(TypeMessage::Erreur, erreur);
            return false;
        }
    }
    return false;
}

}  // namespace

// "NomPolice.def", the symbol font, read before the window shows.
bool TMainForm::LirePoliceSymbolesDemarrage()
{
    NomPoliceSymboles = "Vespra S";
    if (!FichierProgrammeExiste("NomPolice.def")) return true;
    std::vector<std::string> lignes;
    if (!LireTexteReglagesDemarrage("NomPolice.def", lignes, 1)) return false;
    NomPoliceSymboles = Copy(lignes.empty() ? std::string() : lignes[0], 1, 25);
    return true;
}

bool TMainForm::FormCreate()
{
    auto echec = [](const std::string& texte) {
        AfficherMessage(TypeMessage::Erreur, texte);
        return false;
    };

    // The program folder comes first here: the fonts are looked up beside it.
    if (RepertoireProgramme.empty() && !InitialiserRepertoireProgramme()) return false;
    EnregistrerPolices();
    InstallerSubstitutionsPolices();

    VerifierFichiers(1, 8);
    // A missing zoom file ends the program (its warning above has asked for it); a damaged one is
    // the settings loader's below, which sets it aside: until then the shipped size stands.
    if (!FichierProgrammeExiste("ZoomFactor.def"))
        return echec("Erreur de lecture du fichier ZoomFactor.def" + DossierFichierReglages("ZoomFactor.def") +
                     " : fichier introuvable.");
    {
        std::vector<std::string> lignes;
        FacteurZoom = ZoomLivre;
        if (LireFichierTexte(CheminFichier("ZoomFactor.def"), lignes) && !lignes.empty()) {
            try {
                FacteurZoom = StrToInt(TexteVisible(Trim(lignes[0])));
            } catch (const EConvertError&) {
            }
        }
        // The settings loader reads the file again below and warns about such a value.
        if (FacteurZoom < ZoomMinimum || FacteurZoom > ZoomMaximum) FacteurZoom = ZoomLivre;
    }
    if (!LirePoliceSymbolesDemarrage()) return false;
    VerifierFichiers(9, 31);

    // Number texts of every file use '.', whatever the desktop's regional settings.
    std::setlocale(LC_NUMERIC, "C");
    InitialiserCheminEphemerides();
    VerifierFichiersPlanetes(JdUTHorloge());
    VerifierFichierAsteroides(JdUTHorloge());

    // The frame takes the whole screen: maximised rather than sized to the screen, so that its
    // title bar and the desktop's panels do not push the bottom of the chart windows off screen.
    move(0, 0);
    showMaximized();

    // A settings file that cannot be read is set aside and the shipped one used, with one warning.
    if (!ChargerOptionsDemarrage()) return false;

    // The chart of the moment becomes the current chart, and what a command reads back until a
    // chart window is activated.
    const TMomentLocal maintenant = LireHorloge();
    std::string erreur;
    // The default place, which the chart of the moment is cast for.
    std::vector<std::string> villeDefaut;
    // Town, country, latitude, longitude, zone: as the atlas writes it.
    if (!LireTexteReglagesDemarrage("Vildef.def", villeDefaut, 5)) return false;
    if (!PreparerThemeDuMoment(maintenant.Local, maintenant.Biais, &erreur)) return echec(erreur);
    CalculerThemeCourant(SeparationThemeDuMoment());
    StringGrid1 = LignesTransfertThemeCourant();
    return true;
}

void InstallerTerminaisonProgramme()
{
    // Leaving the event loop from inside a message box would close that box and every later one
    // at once; the request waits until the main loop runs with no box open. Before the main
    // loop, the start-up sequence itself ends the program once it has reported everything.
    static const std::function<void()> essayer = [] {
        if (!TerminaisonDemandee()) return;  // withdrawn (tests, a fresh start-up)
        if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() != 1) {
            AppelerPlusTard(qApp, 100, essayer);
            return;
        }
        QCoreApplication::exit(1);
    };
    InstallerTerminaison([] { QTimer::singleShot(0, qApp, essayer); });
}

// --- Hand-over --------------------------------------------------------------------------------

void TMainForm::RecevoirLignesTransfert(const TLignesTransfert& lignes)
{
    StringGrid1 = TLignesTransfert{};
    StringGrid1 = lignes;
}

bool TMainForm::RelireDonnees()
{
    ArreterHorloge();
    try {
        RelireLignesTransfert(StringGrid1);
        return true;
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return false;
    }
}

bool TMainForm::TesterNbreFenetres()
{
    if (NombreFenetresTheme() <= 10) return true;
    Informer("Il y a trop de fenêtres ouvertes en même temps... Fermez quelques fenêtres pour "
             "pouvoir poursuivre");
    return false;
}

// --- Chart windows ----------------------------------------------------------------------------

int TMainForm::NombreFenetresTheme() const
{
    return static_cast<int>(mdi_->subWindowList().size());
}

QWidget* TMainForm::CreerFenetreTheme(const std::any& ouverture)
{
    QWidget* fenetre = CreerFenetreEnregistree("TFormAffSmpl", mdi_, ouverture);
    // A factory may already have put its window into the frame.
    if (fenetre && !qobject_cast<QMdiSubWindow*>(fenetre) && !TFormAffSmpl::SousFenetre(fenetre))
        AjouterFenetreTheme(fenetre);
    return fenetre;
}

QMdiSubWindow* TMainForm::AjouterFenetreTheme(QWidget* fenetre)
{
    QMdiSubWindow* sous = mdi_->addSubWindow(fenetre);
    sous->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
    return sous;
}

void TMainForm::ActiverMenusTheme() { ::ActiverMenusTheme(menuBar(), true); }

void TMainForm::DemarrerHorloge()
{
    TFormAffSmpl* theme = FenetreThemeActive();
    if (theme && theme->PanelPendule) {
        theme->PanelPendule->show();
        theme->PanelPendule->raise();
        // The clock takes its corner: the tables shown there give way to it.
        theme->DisposerPanneaux();
    }
    HorlogeArretee = false;
}

void TMainForm::ArreterHorloge() { TFormAffSmpl::ArreterHorlogeThemes(); }

void TMainForm::ListerFenetresTheme(QMenu* fichier)
{
    for (QAction* a : actionsFenetres_) delete a;
    actionsFenetres_.clear();
    const QList<QMdiSubWindow*> fenetres = mdi_->subWindowList();
    separateurFenetres_->setVisible(!fenetres.isEmpty());
    int n = 0;
    for (QMdiSubWindow* sous : fenetres) {
        QAction* a = fichier->addAction(QString("&%1 %2").arg(++n).arg(sous->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sous == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sous] { mdi_->setActiveSubWindow(sous); });
        actionsFenetres_.push_back(a);
    }
}

// --- Frame commands ---------------------------------------------------------------------------

void TMainForm::FileExit() { QCoreApplication::quit(); }

// The help file's first page.
void TMainForm::Aide1Click() { OuvrirAide("index.htm"); }

// There is no companion file manager here: the program folder opens in the desktop's own file
// manager instead, and a desktop without one says so.
void TMainForm::GestionFichiersClick() { OuvrirDossier(RepertoireProgramme); }

void TMainForm::HelpAbout()
{
    TAboutBox2 boite(this);
    ExecuterAuPremierPlan(boite);
}

void TMainForm::Cascade1Click() { mdi_->tileSubWindows(); }

void TMainForm::Cascade2Click() { mdi_->cascadeSubWindows(); }

void TMainForm::Fermertout1Click()
{
    const QList<QMdiSubWindow*> fenetres = mdi_->subWindowList();
    if (fenetres.isEmpty()) return;
    for (QMdiSubWindow* sous : fenetres) sous->close();
    ::ActiverMenusTheme(menuBar(), false);
    // The panels that derive a chart from the active one have no chart left to work on.
    if (auto* panneaux = findChild<TPanneauxTheme*>("PanneauxTheme", Qt::FindDirectChildrenOnly))
        panneaux->CacherPanneaux();
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == "o" || event->text() == "O") {
        CreerFenetreEnregistree("TFormChartList", this);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    FermerEphemerides();
    event->accept();
    QCoreApplication::quit();
}
