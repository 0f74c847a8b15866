#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>

#include <clocale>
#include <cmath>
#include <ctime>

#include "app/About2.h"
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
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Polices.h"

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

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::vector<std::string> PartiesChemin(const std::string& chemin)
{
    std::vector<std::string> parties;
    size_t debut = 0;
    while (true) {
        size_t p = chemin.find(" > ", debut);
        parties.push_back(Trim(chemin.substr(debut, p == std::string::npos ? p : p - debut)));
        if (p == std::string::npos) break;
        debut = p + 3;
    }
    return parties;
}

void Informer(const std::string& texte) { AfficherMessage(TypeMessage::Information, texte); }

// The menus of the bar, in their order; the chart commands fill them.
const char* const MenusPrincipaux[] = {"&Fichier", "Prévisionnel", "Calculs divers",
                                       "Préférences", "Outils",       "Fenêtre"};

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
    CreerMenus();
    if (!MainForm) {
        MainForm = this;
        InstallerCocherMenuOptions([this](const std::string& item, bool coche) {
            if (QAction* a = Action(item)) a->setChecked(coche);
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

void TMainForm::CreerMenus()
{
    for (const char* nom : MenusPrincipaux) Menu(nom);

    QMenu* fichier = Menu("&Fichier");
    separateurQuitter_ = fichier->addSeparator();
    AjouterAction("&Fichier > &Quitter", "FileExit", [this] { FileExit(); });
    separateurFenetres_ = fichier->addSeparator();
    separateurFenetres_->setVisible(false);
    connect(fichier, &QMenu::aboutToShow, this, [this] { ListerFenetresTheme(); });

    // The preferences the settings loader keeps checked; their commands come with the toggles.
    const std::pair<const char*, const char*> preferences[] = {
        {"Grandes maisons", "Grandesmaisons1"},
        {"Lune noire moyenne", "Lunenoiremoyenne1"},
        {"Dessiner glyphes des aspects", "DessinerGlyphesAspects1"},
        {"Hachurage des conjonctions", "DessinHachurage"}};
    for (auto [texte, nom] : preferences) {
        QAction* a = Menu("Préférences")->addAction(QString::fromUtf8(texte));
        a->setObjectName(nom);
        a->setCheckable(true);
    }

    AjouterAction("Outils > Gestion des fichiers", "GestionFichiers",
                  [this] { GestionFichiersClick(); });
    AjouterAction("Fenêtre > Mosaïque", "Cascade1", [this] { Cascade1Click(); });
    AjouterAction("Fenêtre > Cascade", "Cascade2", [this] { Cascade2Click(); });
    AjouterAction("Fenêtre > Fermer fenêtres", "Fermertout1", [this] { Fermertout1Click(); });

    // "Aide" is a command of the bar itself.
    QAction* aide = menuBar()->addAction("Aide");
    aide->setObjectName("Aide1");
    connect(aide, &QAction::triggered, this, [this] { Aide1Click(); });
    QAction* f1 = new QAction(this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::ApplicationShortcut);
    connect(f1, &QAction::triggered, this, [this] { Aide1Click(); });
    addAction(f1);

    // "A propos" comes last, after "Aide".
    menus_["A propos"] = menuBar()->addMenu("A propos");
    AjouterAction("A propos > Version", "HelpAbout", [this] { HelpAbout(); });
}

QMenu* TMainForm::Menu(const std::string& chemin)
{
    auto it = menus_.find(chemin);
    if (it != menus_.end()) return it->second;
    std::vector<std::string> parties = PartiesChemin(chemin);
    QMenu* menu = nullptr;
    std::string courant;
    for (const std::string& partie : parties) {
        const std::string parent = courant;
        courant = courant.empty() ? partie : courant + " > " + partie;
        auto trouve = menus_.find(courant);
        if (trouve != menus_.end()) {
            menu = trouve->second;
            continue;
        }
        if (parent.empty()) {
            // A menu that is not among the usual ones goes before "Aide".
            QAction* avant = nullptr;
            for (QAction* a : menuBar()->actions())
                if (a->objectName() == "Aide1") avant = a;
            menu = new QMenu(Q(partie), this);
            menuBar()->insertMenu(avant, menu);
        } else {
            QMenu* parentMenu = menus_[parent];
            menu = new QMenu(Q(partie), parentMenu);
            if (parentMenu == menus_["&Fichier"] && separateurQuitter_)
                parentMenu->insertMenu(separateurQuitter_, menu);
            else
                parentMenu->addMenu(menu);
        }
        menus_[courant] = menu;
    }
    return menu;
}

QAction* TMainForm::AjouterAction(const std::string& chemin, const std::string& gestionnaire,
                                  std::function<void()> action)
{
    std::vector<std::string> parties = PartiesChemin(chemin);
    const std::string texte = parties.back();
    parties.pop_back();
    std::string cheminMenu;
    for (const std::string& p : parties) cheminMenu += (cheminMenu.empty() ? "" : " > ") + p;
    QMenu* menu = Menu(cheminMenu);
    QAction* a = new QAction(Q(texte), menu);
    a->setObjectName(Q(gestionnaire));
    // The commands of the file menu stay above "Quitter" and the list of chart windows.
    if (menu == menus_["&Fichier"] && separateurQuitter_ && gestionnaire != "FileExit")
        menu->insertAction(separateurQuitter_, a);
    else
        menu->addAction(a);
    connect(a, &QAction::triggered, this, [action] {
        if (action) action();
    });
    return a;
}

QAction* TMainForm::AjouterCommande(const TCommandeTheme& commande)
{
    commandes_[commande.gestionnaire] = commande;
    const std::string nom = commande.gestionnaire;
    QAction* a = AjouterAction(commande.chemin, nom, [this, nom] { ExecuterCommande(nom); });
    if (!commande.raccourci.empty()) a->setShortcut(QKeySequence(Q(commande.raccourci)));
    return a;
}

const TCommandeTheme* TMainForm::Commande(const std::string& gestionnaire) const
{
    auto it = commandes_.find(gestionnaire);
    return it == commandes_.end() ? nullptr : &it->second;
}

bool TMainForm::ExecuterCommande(const std::string& gestionnaire)
{
    const TCommandeTheme* c = Commande(gestionnaire);
    return c && ExecuterCommande(*c);
}

bool TMainForm::ExecuterCommande(const TCommandeTheme& c)
{
    auto typeAccepte = [&c] {
        for (const std::string& t : c.typesAcceptes)
            if (TypeTheme == t) return true;
        return false;
    };
    size_t debut = 0;
    while (debut < c.etapes.size()) {
        size_t fin = c.etapes.find(' ', debut);
        if (fin == std::string::npos) fin = c.etapes.size();
        const std::string etape = c.etapes.substr(debut, fin - debut);
        debut = fin + 1;
        if (etape.empty()) continue;
        if (etape == "w" || etape == "w'") {
            if (NombreFenetresTheme() == 0) return false;
        } else if (etape == "h") {
            if (SystemeMaisons == 0) {
                if (!c.messageDomification.empty()) Informer(c.messageDomification);
                return false;
            }
        } else if (etape == "A") {
            if (SystemeMaisons == 4) {
                Informer(c.messageAntique);
                return false;
            }
        } else if (etape == "R") {
            if (!RelireDonnees()) return false;
        } else if (etape == "T") {
            if (!TesterNbreFenetres()) return false;
        } else if (etape == "N") {
            if (!typeAccepte()) {
                Informer(c.messageType);
                return false;
            }
        } else if (etape == "N/w") {
            if (NombreFenetresTheme() == 0 || !typeAccepte()) {
                Informer(c.messageType);
                return false;
            }
        } else if (etape == "L") {
            EcrireFichierLunes();
        }
    }
    if (c.avantCalcul && !c.avantCalcul()) return false;
    CalculerThemeCourant(static_cast<float>(c.separation * M_PI / 180.0));
    if (c.apresCalcul) c.apresCalcul();
    if (c.copie == CopieRadix::Complete) {
        CopierRadix();
    } else if (c.copie == CopieRadix::Partielle) {
        for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
    }
    if (c.avantCreation) c.avantCreation();
    if (!c.fenetre.empty()) CreerFenetreEnregistree(c.fenetre, this);
    if (c.apresCreation) c.apresCreation();
    return true;
}

QAction* TMainForm::Action(const std::string& nom) const
{
    return findChild<QAction*>(Q(nom));
}

QAction* TMainForm::ActionParTexte(const QString& texte) const
{
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == texte) return a;
    return nullptr;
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
    {
        std::vector<std::string> lignes;
        std::string erreur;
        if (!LireFichierTexte(CheminFichier("ZoomFactor.def"), lignes, &erreur)) return echec(erreur);
        try {
            FacteurZoom = StrToInt(lignes.empty() ? std::string() : Trim(lignes[0]));
        } catch (const EConvertError& e) {
            return echec("Erreur de lecture du fichier ZoomFactor.def : " + std::string(e.what()));
        }
    }
    NomPoliceSymboles = "Vespra S";
    if (FichierProgrammeExiste("NomPolice.def")) {
        std::vector<std::string> lignes;
        std::string erreur;
        if (!LireFichierTexte(CheminFichier("NomPolice.def"), lignes, &erreur)) return echec(erreur);
        NomPoliceSymboles = Copy(lignes.empty() ? std::string() : lignes[0], 1, 25);
    }
    VerifierFichiers(9, 31);

    // Number texts of every file use '.', whatever the desktop's regional settings.
    std::setlocale(LC_NUMERIC, "C");
    InitialiserCheminEphemerides();

    if (QScreen* ecran = screen()) resize(ecran->geometry().size());
    show();
    move(0, 0);

    try {
        ChargerOptionsOuEchouer();
    } catch (const EErreurOptions& e) {
        return echec(e.what());
    }

    // The chart of the moment becomes the current chart, and what a command reads back until a
    // chart window is activated.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::string erreur;
    if (!PreparerThemeDuMoment(local, DecalageFuseauWindows(), &erreur)) return echec(erreur);
    CalculerThemeCourant(SeparationThemeDuMoment());
    StringGrid1 = LignesTransfertThemeCourant();
    return true;
}

// --- Hand-over --------------------------------------------------------------------------------

void TMainForm::RecevoirLignesTransfert(const TLignesTransfert& lignes)
{
    StringGrid1 = TLignesTransfert{};
    StringGrid1 = lignes;
}

bool TMainForm::RelireDonnees()
{
    HorlogeArretee = true;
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

QWidget* TMainForm::CreerFenetreTheme()
{
    QWidget* fenetre = CreerFenetreEnregistree("TFormAffSmpl", mdi_);
    // A factory may already have put its window into the frame.
    if (fenetre && !qobject_cast<QMdiSubWindow*>(fenetre) &&
        !qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()))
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

void TMainForm::ActiverMenusTheme()
{
    for (const char* texte : {"&Imprimer A4 - Aspects", "Imprimer A4 - Règles", "Imprimer A5"})
        if (QAction* a = ActionParTexte(QString::fromUtf8(texte))) a->setEnabled(true);
    for (const char* menu : {"Fenêtre", "Prévisionnel", "Calculs divers"})
        Menu(menu)->menuAction()->setEnabled(true);
}

void TMainForm::ListerFenetresTheme()
{
    for (QAction* a : actionsFenetres_) delete a;
    actionsFenetres_.clear();
    QMenu* fichier = Menu("&Fichier");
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
void TMainForm::Aide1Click() { OuvrirAide("VspHelp.chm::/index.htm"); }

// The companion file manager of the original program does not exist here: the program folder
// opens in the desktop's own file manager instead.
void TMainForm::GestionFichiersClick()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(RepertoireProgramme)));
}

void TMainForm::HelpAbout()
{
    TAboutBox2 boite(this);
    boite.exec();
}

void TMainForm::Cascade1Click() { mdi_->tileSubWindows(); }

void TMainForm::Cascade2Click() { mdi_->cascadeSubWindows(); }

void TMainForm::Fermertout1Click()
{
    const QList<QMdiSubWindow*> fenetres = mdi_->subWindowList();
    if (fenetres.isEmpty()) return;
    for (QMdiSubWindow* sous : fenetres) sous->close();
    for (const char* texte : {"&Imprimer A4 - Aspects", "Imprimer A5"})
        if (QAction* a = ActionParTexte(QString::fromUtf8(texte))) a->setEnabled(false);
    for (const char* menu : {"Fenêtre", "Prévisionnel", "Calculs divers"})
        Menu(menu)->menuAction()->setEnabled(false);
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
