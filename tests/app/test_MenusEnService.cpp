// Every enabled item of the menus, triggered in the real main window over real chart windows,
// must do something the user can see: open a window, show a message, or change what is shown
// (a check mark, the chart windows, the picture of the main window). A chart browser it opens
// must in turn show the chart chosen there.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "app/MenuCommandes.h"
#include "app/PanneauxTheme.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Terminaison.h"
#include "core/Varglob.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/FichiersReglages.h"
#include "tests/support/TextePdf.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/SourcesProgramme.h"
#include "tests/support/BoiteLue.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/ActiverTheme.h"
#include "platform/Dialogues.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <set>
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count of the bytes allocated (GCC ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fs = std::filesystem;

namespace {

// Born at 10° N on 2 January 2000 at 0h UT: between the tropics, at a sidereal time when the
// zodiac culminates beyond the zenith, so that the inversion test has something to show.
const TFicheClient NatalMenusEnService = {"Durand,Marie", "", "02/01/2000", "00h00m00", "Tropiques",
                            "10.00",        "0.00", "0", ""};

// What leaves the program without a window of its own: the desktop's viewer (help pages, the
// program folder) and the application's end. Modal windows are recorded and closed as they open.
class Observateur : public QObject {
    Q_OBJECT
public:
    int urls = 0;
    int fins = 0;
    std::vector<std::string> modales;

    Q_INVOKABLE void Ouvrir(const QUrl&) { ++urls; }

    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (objet == qApp && e->type() == QEvent::Quit) {
            ++fins;
            return true;  // the test run goes on
        }
        return QObject::eventFilter(objet, e);
    }

    void FermerModales()
    {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale) return;
        modales.push_back(modale->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(modale))
            d->reject();
        else
            modale->close();
    }
};

// What the user sees of the program between two commands.
struct Apparence {
    std::set<QWidget*> fenetres;  // visible windows
    int themes = 0;
    std::map<QString, bool> coches;
    std::map<QString, QString> libelles;  // an item's caption can say the state it is in
    QImage image;
    std::vector<QImage> themes_;  // each chart window as drawn, even one behind another
    size_t messages = 0;
    int urls = 0, fins = 0;
    size_t modales = 0;
    QImage presseImage;  // the clipboard
    QString presseTexte;
};

bool Change(const Apparence& avant, const Apparence& apres)
{
    bool nouvelleFenetre = false;
    for (QWidget* w : apres.fenetres) nouvelleFenetre = nouvelleFenetre || !avant.fenetres.count(w);
    return nouvelleFenetre || apres.modales != avant.modales || apres.messages != avant.messages ||
           apres.themes != avant.themes || apres.coches != avant.coches ||
           apres.urls != avant.urls || apres.fins != avant.fins || apres.image != avant.image ||
           apres.libelles != avant.libelles || apres.themes_ != avant.themes_ ||
           apres.presseImage != avant.presseImage || apres.presseTexte != avant.presseTexte;
}

// The main window's panels, each with the command that shows it: every panel the frame prepares
// (PanneauxDuCadre), which MainWindowPanelsGoOnEscReturnAndWithTheirChart checks.
struct TPanneauMenusEnService {
    const char* item;
    const char* panneau;
    bool themeSurEntree;  // Return computes a chart and opens it; else the Mars returns' table
};
const std::vector<TPanneauMenusEnService>& PanneauxMenusEnService()
{
    static const std::vector<TPanneauMenusEnService> cas = {
        {"RetoursolaireinMundo1Click", "PanelRetourInMundo", true},
        {"Rvolutionmarsienne1Click", "PanelRevMars", false},
        {"Directionssecondaires1Click", "PanelDirSec", true},
        {"SelectionDePlanetes1Click", "PanelSelectionPlanetes", true},
    };
    return cas;
}

// The calls of PreparerPanneauCadre in the program's units: each prepares a panel of the frame.
size_t PanneauxPreparesMenusEnService()
{
    size_t n = 0;
    for (const SourceProgramme& s : SourcesProgramme(fs::path(VESPRA_RESOURCES_DIR).parent_path())) {
        if (!s.nom.ends_with(".cpp")) continue;
        std::istringstream in(s.texte);
        for (std::string ligne; std::getline(in, ligne);) {
            ligne = ligne.substr(0, ligne.find("//"));
            if (ligne.find("PreparerPanneauCadre(") != std::string::npos &&
                ligne.find("void PreparerPanneauCadre(") == std::string::npos)
                ++n;
        }
    }
    return n;
}

class MenusEnService : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("menus-service", avant);
        fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help",
                 fs::copy_options::recursive);
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Essai.thz").string(), {NatalMenusEnService}));
        QDesktopServices::setUrlHandler("file", &observateur, "Ouvrir");
        qApp->installEventFilter(&observateur);
        QObject::connect(&modales, &QTimer::timeout, &observateur, &Observateur::FermerModales);
        modales.start(20);

        // The chart window unit's own factory, in case an earlier test of the run replaced it.
        ASSERT_TRUE(DemarrerPrincipaleEssai(f, depart));
        // The help pages the program opens counted.
        InstallerOuvreurAide([this](const QUrl&) {
            ++observateur.urls;
            return true;
        });
        // The user answers an input box with "OK" on the text it proposes.
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        OuvrirThemesNatals();
    }
    void TearDown() override
    {
        modales.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w)) w->close();
        f.reset();
        InstallerSaisieTexte(nullptr);
        qApp->removeEventFilter(&observateur);
        QDesktopServices::unsetUrlHandler("file");
        InstallerOuvreurAide(nullptr);
        TerminerPrincipaleEssai(dossier, avant);
    }

    // Two chart windows on a birth chart; the first is the active one.
    void OuvrirThemesNatals()
    {
        f->ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 2; ++i) {
            FicheCourante = NatalMenusEnService;
            TypeTheme = "Natal";
            CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
            QWidget* w = f->CreerFenetreTheme();
            ASSERT_NE(w, nullptr);
            natals[i] = TFormAffSmpl::SousFenetre(w);
            ASSERT_NE(natals[i], nullptr);
        }
    }

    // Back to the two birth-chart windows, the first one active, and nothing else open.
    // A panel's command run from the event loop, as its menu item runs it (some of these items,
    // the Mars returns' and the progressed directions' among them, are hidden in the menu): the
    // panel it shows or leaves hidden, nullptr when the main window has none of that name.
    QWidget* OuvrirPanneau(const TPanneauMenusEnService& c)
    {
        QTimer::singleShot(0, f.get(), [this, &c] {
            ExecuterGestionnaire(c.item, f->Hote());
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        QCoreApplication::processEvents();
        return f->findChild<QWidget*>(c.panneau);
    }
    void Revenir()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w) && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QMdiSubWindow*> ouvertes = f->ZoneMdi()->subWindowList();
        if (!ouvertes.contains(natals[0]) || !ouvertes.contains(natals[1])) {
            OuvrirThemesNatals();
        } else {
            for (QMdiSubWindow* s : ouvertes)
                if (s != natals[0] && s != natals[1]) s->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        RevenirSurFenetreTheme(natals[0]->findChild<TFormAffSmpl*>());
        // Layouts and scroll positions settle in the event loop: let them, so that what is seen
        // before an item is what the user sees, not a frame still being laid out.
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
    }

    Apparence Voir()
    {
        Apparence a;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
                a.fenetres.insert(w);
        a.themes = f->NombreFenetresTheme();
        a.presseImage = QGuiApplication::clipboard()->image();
        a.presseTexte = QGuiApplication::clipboard()->text();
        for (QAction* act : f->menuBar()->findChildren<QAction*>()) {
            if (act->isCheckable()) a.coches[act->objectName()] = act->isChecked();
            if (!act->objectName().isEmpty()) a.libelles[act->objectName()] = act->text();
        }
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
            if (TFormAffSmpl* t = s->findChild<TFormAffSmpl*>()) a.themes_.push_back(t->grab().toImage());
        if (TFormAffSmpl* active = FenetreActive())
            for (QAction* act : active->findChildren<QAction*>())
                if (act->isCheckable()) a.coches[act->objectName()] = act->isChecked();
        a.image = f->grab().toImage();
        for (const MessageAffiche& m : MessagesEnregistres())
// The library's header, pasted before this file in a group of the grouped build, defines OK.
#pragma push_macro("OK")
#undef OK
            if (m.boutons == BoutonsMessage::OK) ++a.messages;  // a question is no result
#pragma pop_macro("OK")
        a.urls = observateur.urls;
        a.fins = observateur.fins;
        a.modales = observateur.modales.size();
        return a;
    }

    TFormAffSmpl* FenetreActive()
    {
        QMdiSubWindow* s = f->ZoneMdi()->activeSubWindow();
        return s ? s->findChild<TFormAffSmpl*>() : nullptr;
    }

    // The item `nom` chosen from the first birth chart's window, everything else closed, as a user
    // chooses it: whether it opened a window (a chart window, or a top-level window the user sees),
    // the classes of the top-level ones added to `classes` when given. False, nothing chosen, for
    // an item disabled there or one that ticks.
    bool OuvrirParItem(const std::string& nom, std::set<std::string>* classes = nullptr)
    {
        Revenir();
        QAction* action = ItemEssai(*f, nom);
        if (!action || !action->isEnabled() || action->isCheckable()) return false;
        const int themes = f->NombreFenetresTheme();
        const std::set<QWidget*> avant = FenetresConnues();
        Declencher(action);
        bool fenetre = f->NombreFenetresTheme() > themes;
        for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(avant)) {
            fenetre = true;
            if (classes) classes->insert(ClasseFenetreEssai(w));
        }
        return fenetre;
    }

    // Chooses the saved birth chart in a chart browser and asks for it, as the user would; true
    // when something visible comes of it.
    bool Choisir(TFormLoadData* navigateur)
    {
        const Apparence avant = Voir();
        navigateur->ChoisirFichier("Essai.thz");
        CliquerCellule(navigateur->GridData, 0, 0);
        navigateur->BitBtnAfficheTheme->click();
        return Change(avant, Voir());
    }

    // Triggers an item inside the application's event loop, as a click in the menu would.
    void Declencher(QAction* action)
    {
        QTimer::singleShot(0, action, [action] {
            action->trigger();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
    }

    // The items that, triggered, changed nothing the user can see. They are triggered one after
    // the other as a user would, so that a command which leaves the program waiting for
    // something that never comes shows up too, on the next item it spoils.
    std::vector<std::string> ItemsSansEffet()
    {
        std::vector<std::string> sansEffet;
        std::set<std::string> vus;
        Revenir();
        for (const std::string& nom : ItemsBarreEssai(f->menuBar())) {
            if (!vus.insert(nom).second) continue;
            Revenir();
            QGuiApplication::clipboard()->clear();
            QAction* action = ItemEssai(*f, nom);
            if (!action || !action->isEnabled()) {
                ADD_FAILURE() << nom << " is no longer enabled in the same state";
                continue;
            }
            const Apparence avant = Voir();
            Declencher(action);
            const Apparence apres = Voir();
            bool visible = Change(avant, apres);
            // A chart browser the command opened must show the chart the user chooses there.
            for (QWidget* w : apres.fenetres) {
                auto* navigateur = qobject_cast<TFormLoadData*>(w);
                if (navigateur && !avant.fenetres.count(w)) visible = visible && Choisir(navigateur);
            }
            if (!visible) sansEffet.push_back(nom);
        }
        return sansEffet;
    }

    std::unique_ptr<TMainForm> f;
    fs::path dossier;
    std::string avant;
    Observateur observateur;
    QTimer modales;
    std::set<QWidget*> depart;
    QMdiSubWindow* natals[2] = {nullptr, nullptr};
};

TEST_F(MenusEnService, EveryEnabledItemOfBothMenusDoesSomethingVisible)
{
    const std::vector<std::string> items = ItemsBarreEssai(f->menuBar());
    // Both menus are walked: the main menu and the active chart window's own.
    ASSERT_NE(std::find(items.begin(), items.end(), "NL_AnnuelleClick"), items.end());
    ASSERT_NE(std::find(items.begin(), items.end(), "NonDomifierClick"), items.end());
    // An item that does nothing is seen as such: nothing else changes what is shown meanwhile.
    Revenir();
    QAction rien;
    const Apparence avant = Voir();
    Declencher(&rien);
    EXPECT_FALSE(Change(avant, Voir()));
    EXPECT_EQ(ItemsSansEffet(), std::vector<std::string>{});
}

// The chart window's items follow their handlers: an item is enabled exactly while its handler
// is registered, a submenu without any is disabled, and a handler registered later turns its
// item and submenu on at the window's next activation and runs on that window.
TEST_F(MenusEnService, ChartWindowItemsAreEnabledByTheirHandlersOnly)
{
    auto* premiere = natals[0]->findChild<TFormAffSmpl*>();
    const std::vector<std::string> subdivisions = {"Termes1Click", "DecanClick", "Maisonsnodales1Click",
                                                   "Annuler1Click"};
    for (const std::string& nom : subdivisions) RetirerGestionnaireTheme(nom);
    f->ZoneMdi()->setActiveSubWindow(natals[1]);
    Revenir();
    for (QAction* a : premiere->ActionsMenu()) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_TRUE(f->menuBar()->actions().contains(a));
        if (!a->menu()) {
            EXPECT_EQ(a->isEnabled(), GestionnaireThemeDisponible(a->objectName().toStdString()));
        }
    }
    EXPECT_TRUE(premiere->NonDomifier->isEnabled());
    EXPECT_FALSE(premiere->Subdivisions1->isEnabled());

    TFormAffSmpl* recue = nullptr;
    EnregistrerGestionnaireTheme("DecanClick", [&](TFormAffSmpl& fenetre) { recue = &fenetre; });
    f->ZoneMdi()->setActiveSubWindow(natals[1]);
    Revenir();
    EXPECT_TRUE(premiere->Subdivisions1->isEnabled());
    QAction* decans = ItemEssai(*f, "DecanClick");
    ASSERT_NE(decans, nullptr);
    EXPECT_TRUE(decans->isEnabled());
    EXPECT_FALSE(ItemEssai(*f, "Termes1Click")->isEnabled());
    decans->trigger();
    EXPECT_EQ(recue, premiere);

    RetirerGestionnaireTheme("DecanClick");
    f->ZoneMdi()->setActiveSubWindow(natals[1]);
    Revenir();
    EXPECT_FALSE(decans->isEnabled());
    EXPECT_FALSE(premiere->Subdivisions1->isEnabled());

    // The built handlers come back for the tests that follow.
    EnregistrerGestionnaireTheme("Termes1Click", &TFormAffSmpl::Termes1Click);
    EnregistrerGestionnaireTheme("DecanClick", &TFormAffSmpl::DecanClick);
    EnregistrerGestionnaireTheme("Maisonsnodales1Click", &TFormAffSmpl::Maisonsnodales1Click);
    EnregistrerGestionnaireTheme("Annuler1Click", &TFormAffSmpl::Annuler1Click);
}


// "Fermer fenêtres" with real chart windows: the chart menus stay off once the windows are gone,
// whatever the closing windows do on their way out, and a return asked for then computes nothing;
// the main window's panels that derive a chart from the active one go with them.
TEST_F(MenusEnService, ClosingAllChartWindowsLeavesTheChartMenusOff)
{
    Revenir();
    QAction* inMundo = ItemEssai(*f, "RetoursolaireinMundo1Click");
    ASSERT_NE(inMundo, nullptr);
    inMundo->trigger();
    QCoreApplication::sendPostedEvents();
    // Every panel of the frame, each made by its command.
    for (const TPanneauMenusEnService& c : PanneauxMenusEnService()) ExecuterGestionnaire(c.item, f->Hote());
    QCoreApplication::sendPostedEvents();
    const std::vector<QWidget*> panneaux = PanneauxDuCadre(f.get());
    ASSERT_EQ(panneaux.size(), PanneauxMenusEnService().size());
    for (QWidget* p : panneaux) p->show();
    QAction* fermer = ItemEssai(*f, "Fermertout1Click");
    ASSERT_NE(fermer, nullptr);
    fermer->trigger();
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(f->ZoneMdi()->subWindowList().isEmpty());
    for (QWidget* p : panneaux) EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
    for (const char* titre : {"Fenêtre", "Prévisionnel", "Calculs divers"}) {
        QMenu* m = f->menuBar()->findChild<QMenu*>(QString::fromUtf8(titre));
        ASSERT_NE(m, nullptr) << titre;
        EXPECT_FALSE(m->isEnabled()) << titre;
        // A menu opened anyway (by a key) still offers nothing.
        emit m->aboutToShow();
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu()) { EXPECT_FALSE(a->isEnabled()) << titre << " " << a->text().toStdString(); }
    }
    const std::set<QWidget*> avantRetour = FenetresConnues();
    QAction* retour = ItemEssai(*f, "RevolutionSolaireClick");
    ASSERT_NE(retour, nullptr);
    retour->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(f->ZoneMdi()->subWindowList().isEmpty());
    for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(avantRetour))
        ADD_FAILURE() << "opened: " << w->metaObject()->className();
}


// With a chart window in its mode without houses ("<Domif>" of its menu), a mode of its own that
// leaves the program's houses as the user set them, every command it starts, from the main menu
// while it is the active window or by its keys, either opens its window on the chart as that
// window shows it (no houses, no Part of Fortune) or says why it cannot: none stays silent, the
// house-bound ones refusing as the others do. A chart window such a command opens shows its chart
// in the same mode. After each, the program's settings are the user's and the other chart window
// holds the chart it held. The windows stand in (each opening counted, with the houses it was
// opened with) so that the whole menu runs in moments; what is proven is each command's own way
// up to its window.
TEST_F(MenusEnService, WithoutHousesEveryWindowCommandOpensItsWindowOrSaysWhy)
{
    // The mode is the chart window's own: the program's settings keep the user's houses.
    const uint8_t systeme = SystemeMaisons;
    ASSERT_GT(systeme, 0);
    ASSERT_TRUE(PointsAffiches[15]) << "the settings show the Part of Fortune";
    const std::string reglages = EtatReglagesEssai();
    // The first chart window in the mode without houses, the active one (its "<Domif>" picked
    // again when a command closed it), the other one's chart as it is.
    QPointer<TFormAffSmpl> seule, autre;
    TEtatTheme themeAutre{};
    const auto revenirSansMaisons = [&] {
        Revenir();
        seule = natals[0]->findChild<TFormAffSmpl*>();
        autre = natals[1]->findChild<TFormAffSmpl*>();
        if (!seule->ModeNonDomifie) {
            QAction* sansMaisons = ItemEssai(*f, "NonDomifierClick");
            ASSERT_NE(sansMaisons, nullptr);
            Declencher(sansMaisons);
            EffacerMessagesEnregistres();
        }
        ASSERT_TRUE(seule->ModeNonDomifie);
        ASSERT_EQ(FenetreActive(), seule.data());
        ASSERT_EQ(EtatReglagesEssai(), reglages) << "the program's settings with one window without houses";
        themeAutre = autre->Theme();
    };

    // Each window opened, with the settings in force as it was made.
    struct TOuverte {
        std::string classe;
        uint8_t systeme;
        bool part;
    };
    std::vector<TOuverte> ouvertes;
    struct TDoublures {
        std::map<std::string, TFabriqueFenetreOuverte> vraies;
        ~TDoublures()
        {
            for (auto& [classe, fabrique] : vraies) EnregistrerFenetre(classe, fabrique);
        }
    } doublures;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;
        doublures.vraies[classe] = FabriqueFenetreOuverte(classe);
        EnregistrerFenetre(classe, [&ouvertes, classe](QWidget*, const std::any&) -> QWidget* {
            ouvertes.push_back({classe, SystemeMaisons, PointsAffiches[15]});
            return nullptr;
        });
    }
    // Every command of the menu that opens a window, then every key of the chart window.
    struct TCommandeSansMaisons {
        std::string nom;
        std::function<bool()> lancer;
    };
    std::vector<TCommandeSansMaisons> commandes;
    std::set<std::string> ouvrantes;
    for (const TCommandeMenuEssai& c : CommandesMenuEssai()) {
        ouvrantes.insert(c.gestionnaire);
        commandes.push_back({c.chemin.toStdString(), [this, g = c.gestionnaire] {
                                 return CliquerCommandeMenuEssai(f->menuBar(), g);
                             }});
    }
    ASSERT_GT(commandes.size(), 100u);
    for (const auto& [c, gestionnaire] : CommandesCaracteres())
        if (ouvrantes.count(gestionnaire))
            commandes.push_back({std::string("key ") + QString(c).toStdString() + " " + gestionnaire,
                                 [this, caractere = c] {
                                     QTest::keyClick(FenetreActive(), caractere.toLatin1());
                                     return true;
                                 }});
    for (const auto& [t, gestionnaire] : CommandesFonctions())
        if (ouvrantes.count(gestionnaire))
            commandes.push_back({std::string("key F") + std::to_string(t - Qt::Key_F1 + 1) + " " + gestionnaire,
                                 [this, touche = t] {
                                     QTest::keyClick(FenetreActive(), static_cast<Qt::Key>(touche));
                                     return true;
                                 }});

    std::vector<std::string> muettes;
    for (const TCommandeSansMaisons& c : commandes) {
        SCOPED_TRACE(c.nom);
        revenirSansMaisons();
        if (HasFatalFailure()) return;
        ouvertes.clear();
        const int themes = f->NombreFenetresTheme();
        // A command whose first step is a panel of the frame (the planets' selection) answers by
        // showing it.
        const auto panneauxVus = [this] {
            std::set<QWidget*> vus;
            for (QWidget* w : f->findChildren<QWidget*>())
                if (w->objectName().startsWith(QStringLiteral("Panel")) && w->isVisible()) vus.insert(w);
            return vus;
        };
        const std::set<QWidget*> panneauxAvant = panneauxVus();
        EXPECT_TRUE(c.lancer());
        QCoreApplication::sendPostedEvents();
        const std::set<QWidget*> panneauxApres = panneauxVus();
        const bool panneau = !std::includes(panneauxAvant.begin(), panneauxAvant.end(), panneauxApres.begin(),
                                            panneauxApres.end());
        for (QWidget* w : panneauxApres)
            if (!panneauxAvant.count(w)) w->hide();
        if (ouvertes.empty() && !panneau && f->NombreFenetresTheme() == themes && MessagesEnregistres().empty())
            muettes.push_back(c.nom);
        for (const TOuverte& o : ouvertes) {
            // Without houses, or with those its command chose for its own chart (the life
            // clock's).
            EXPECT_TRUE(o.systeme == 0 || o.systeme != systeme) << o.classe << " opened on the program's houses";
            EXPECT_FALSE(o.part) << o.classe << " opened with the Part of Fortune";
        }
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
            if (s != natals[0] && s != natals[1])
                if (const TFormAffSmpl* nouvelle = s->findChild<TFormAffSmpl*>()) {
                    EXPECT_TRUE(nouvelle->ModeNonDomifie) << "a chart window it opened";
                    EXPECT_EQ(nouvelle->Memo1->toPlainText().split('\n').value(4),
                              QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(0)));
                }
        EXPECT_EQ(EtatReglagesEssai(), reglages) << "the program's settings";
        // Unless the command closed it (the stopwatch closes every chart window).
        if (autre) {
            EXPECT_EQ(autre->Theme().Ecarts(themeAutre), std::vector<std::string>{}) << "the other chart window";
        }
    }
    EXPECT_EQ(muettes, std::vector<std::string>{});
}

// A command that goes on later keeps the mode without houses of the chart window it was started
// from: a panel of the frame's "Ok" (Return in its field, every panel whose "Ok" opens a chart)
// opens a chart window in that mode, whichever window is the active one by then, or the command
// says why it cannot start; so does a chart chosen in the browser "Ouvrir..." opened. The program's
// settings stay the user's.
TEST_F(MenusEnService, AChartOpenedLaterFromAWindowWithoutHousesHasNone)
{
    const auto sansMaisons = [](const TFormAffSmpl* nouvelle) {
        ASSERT_NE(nouvelle, nullptr);
        EXPECT_TRUE(nouvelle->ModeNonDomifie);
        EXPECT_EQ(nouvelle->Memo1->toPlainText().split('\n').value(4),
                  QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(0)));
    };
    f->show();
    for (const TPanneauMenusEnService& c : PanneauxMenusEnService()) {
        if (!c.themeSurEntree) continue;
        SCOPED_TRACE(c.item);
        Revenir();
        TFormAffSmpl* seule = natals[0]->findChild<TFormAffSmpl*>();
        if (!seule->ModeNonDomifie) Declencher(ItemEssai(*f, "NonDomifierClick"));
        ASSERT_TRUE(seule->ModeNonDomifie);
        const std::string reglages = EtatReglagesEssai();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        seule->setFocus();
        EffacerMessagesEnregistres();
        QWidget* p = OuvrirPanneau(c);
        ASSERT_NE(p, nullptr);
        if (!p->isVisible()) {
            EXPECT_EQ(MessagesEnregistres().size(), 1u) << "no panel, and nothing said";
            continue;
        }
        // The other chart window made the active one meanwhile.
        f->ZoneMdi()->setActiveSubWindow(natals[1]);
        p->show();
        QWidget* champ = p->focusWidget() ? p->focusWidget() : p->findChild<QLineEdit*>();
        ASSERT_NE(champ, nullptr);
        QTest::keyClick(champ, Qt::Key_Return);
        // The planet selection opens its chart window at the event loop's next turn.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(f->NombreFenetresTheme(), 3);
        sansMaisons(FenetreActive());
        EXPECT_EQ(EtatReglagesEssai(), reglages) << "the program's settings";
    }

    SCOPED_TRACE("the browser");
    Revenir();
    TFormAffSmpl* seule = natals[0]->findChild<TFormAffSmpl*>();
    if (!seule->ModeNonDomifie) Declencher(ItemEssai(*f, "NonDomifierClick"));
    ASSERT_TRUE(seule->ModeNonDomifie);
    const std::string reglages = EtatReglagesEssai();
    const std::set<QWidget*> avant = FenetresConnues();
    Declencher(ItemEssai(*f, "FileOpen"));
    TFormLoadData* navigateur = nullptr;
    for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(avant))
        if (auto* n = qobject_cast<TFormLoadData*>(w.data())) navigateur = n;
    ASSERT_NE(navigateur, nullptr);
    ASSERT_TRUE(Choisir(navigateur));
    ASSERT_EQ(f->NombreFenetresTheme(), 3);
    sansMaisons(FenetreActive());
    EXPECT_EQ(EtatReglagesEssai(), reglages) << "the program's settings";
}

// The house marks a printed page shows, as pdftotext reads them: its house numerals (those of one
// letter left out: the symbol fonts' glyphs are letters too), and the degrees of the intermediate
// cusps `cuspides` (the angles' are those of the Ascendant and Midheaven points too).
int MaisonsImprimees(const fs::path& pdf, const float (&cuspides)[13])
{
    static const std::set<QString> numeraux = {"II", "III", "IV", "VI", "VII", "VIII", "IX", "XI", "XII"};
    const QString texte = TextePdfQt(pdf);
    int n = 0;
    for (const QString& mot : texte.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        n += numeraux.count(mot) ? 1 : 0;
    for (int k : {2, 3, 5, 6, 8, 9, 11, 12})
        n += static_cast<int>(texte.count(QString::fromStdString(FormaterDegreDansSigne(cuspides[k]))));
    return n;
}

// A page printed from a chart window in its mode without houses ("<Domif>") is its chart as the
// window shows it: no house numerals nor cusps, where the same page printed from a chart window
// with houses has them; a page that needs houses (the houses' almutens, a chart derived from a
// house chosen before the mode) says why instead, as "Dériver" does in the mode. Every item of the
// menu of printed pages, from each window in turn; the program's settings stay the user's.
TEST_F(MenusEnService, APageFromAWindowWithoutHousesHasNoneWhereItsSiblingsHas)
{
    Revenir();
    struct TFin {
        ~TFin() { qunsetenv("VESPRA_PRINT_PDF"); }
    } fin;
    const fs::path pdf = dossier / "page.pdf";
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString(pdf.string()));
    TFormAffSmpl* seule = natals[0]->findChild<TFormAffSmpl*>();
    // Houses derived from the second (the input box answered with the "2" it proposes), then the
    // mode.
    Declencher(ItemEssai(*f, "Deriver1Click"));
    ASSERT_EQ(seule->MaisonDerivee, 2);
    Declencher(ItemEssai(*f, "NonDomifierClick"));
    ASSERT_TRUE(seule->ModeNonDomifie);
    const std::string reglages = EtatReglagesEssai();
    EffacerMessagesEnregistres();
    Declencher(ItemEssai(*f, "Deriver1Click"));
    const auto dit = [](const char* texte) {
        for (const MessageAffiche& m : MessagesEnregistres())
            if (m.texte == texte) return true;
        return false;
    };
    EXPECT_TRUE(dit(MessageThemeDomifie)) << "\"Dériver\" without houses says why";
    EXPECT_EQ(EtatReglagesEssai(), reglages);
    // Both windows show the same birth: the cusps the page of the window with houses shows.
    const TEtatTheme avecMaisons = natals[1]->findChild<TFormAffSmpl*>()->Theme();
    ASSERT_GT(SystemeMaisons, 0);
    // What a page printed from the window `sous` shows: its house marks, -1 when it printed
    // nothing; whether a box said why.
    struct TPage {
        int maisons = -1;
        bool message = false;
    };
    const auto imprimer = [&](const std::string& gestionnaire, QMdiSubWindow* sous) {
        f->ZoneMdi()->setActiveSubWindow(sous);
        fs::remove(pdf);
        EffacerMessagesEnregistres();
        TPage page;
        EXPECT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), gestionnaire));
        QCoreApplication::sendPostedEvents();
        if (fs::exists(pdf)) page.maisons = MaisonsImprimees(pdf, avecMaisons.cuspides);
        page.message = !MessagesEnregistres().empty();
        return page;
    };
    int pagesAvecMaisons = 0;
    for (const TElementMenu& e : ArbreMenu()) {
        if (e.chemin.size() != 3 || e.chemin[1] != QStringLiteral("Impressions") || e.cache) continue;
        SCOPED_TRACE(e.gestionnaire);
        const TPage frere = imprimer(e.gestionnaire, natals[1]);
        const TPage sans = imprimer(e.gestionnaire, natals[0]);
        EXPECT_TRUE(sans.maisons >= 0 || sans.message) << "nothing printed, nothing said";
        EXPECT_LE(sans.maisons, 0) << "houses on the page of the window without houses";
        if (frere.maisons > 0) ++pagesAvecMaisons;
        EXPECT_EQ(EtatReglagesEssai(), reglages) << "the program's settings";
        EXPECT_TRUE(seule->ModeNonDomifie);
    }
    EXPECT_GE(pagesAvecMaisons, 3) << "pages that show houses from a window with them";
}

// The reduced page's question and the box of a print job that cannot start open over the main
// window whose menu item the user clicked, even while the window manager leaves another window
// the active one (as it does for a moment once the print dialog has closed).
TEST_F(MenusEnService, APrintedPagesBoxesOpenOverTheWindowWhoseMenuWasClicked)
{
    modales.stop();
    Revenir();
    InstallerDialogues();
    struct TFin {
        ~TFin()
        {
            InstallerAfficheurMessage(nullptr);
            InstallerSaisieTexte(nullptr);
            qunsetenv("VESPRA_PRINT_PDF");
        }
    } fin;
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
    QAction* item = ItemEssai(*f, "MenuImpressionreduiteClick");
    ASSERT_NE(item, nullptr);
    QMenu* menu = nullptr;
    for (QObject* o : item->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(o))) break;
    ASSERT_NE(menu, nullptr);
    const struct {
        const char* quoi;
        fs::path pdf;
        QString texte;
    } cas[] = {
        {"the page's question", dossier / "page.pdf", "Haut de page ?"},
        {"a job that cannot start", dossier / "absent" / "page.pdf", "L'impression n'a pas pu commencer"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString(c.pdf.string()));
        TBoiteLue lue;
        LireBoiteEtTaper(lue, Qt::Key_Return);
        emit menu->aboutToShow();
        menu->popup(f->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QTest::qWait(50);
        ASSERT_TRUE(lue.vue);
        EXPECT_TRUE(lue.texte.startsWith(c.texte)) << lue.texte.toStdString();
        EXPECT_EQ(lue.parent.data(), f.get());
        EXPECT_TRUE(lue.clavier);
    }
}

// The bytes the process holds on its heap, the large blocks the allocator maps of its own too:
// under AddressSanitizer its allocator keeps the count.
size_t OctetsAlloues()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// Every item of both menus that opens a window (a technique window, a chart window), triggered
// and its windows closed ten times over, as a user who works a whole day would: what is closed is
// freed. At most one window of a class stays alive, hidden for the next opening, and the heap and
// the count of live widgets after the tenth round are those of the first.
TEST_F(MenusEnService, WindowsOpenedTenTimesAreFreedOnClosing)
{
    // The windows alive, by class, but the program's own and the two birth charts' windows.
    auto vivantes = [this] {
        std::map<std::string, int> n;
        const QList<QMdiSubWindow*> ouvertes = f->ZoneMdi()->subWindowList();
        for (QWidget* w : QApplication::allWidgets()) {
            if (depart.count(w) || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
            auto* theme = qobject_cast<TFormAffSmpl*>(w);
            if (theme && std::any_of(ouvertes.begin(), ouvertes.end(), [w](QMdiSubWindow* s) { return s->isAncestorOf(w); }))
                continue;
            if (w->isWindow() || theme) ++n[ClasseFenetreEssai(w)];
        }
        return n;
    };
    std::vector<std::string> items;
    // The registered windows no item opened (those other windows open), opened as they do.
    std::vector<std::string> autres;
    std::set<std::string> ouvertes;
    size_t octets = 0, widgets = 0;
    for (int tour = 1; tour <= 10; ++tour) {
        std::set<std::string> vus;
        for (const std::string& nom : tour == 1 ? ItemsBarreEssai(f->menuBar()) : items) {
            if (!vus.insert(nom).second) continue;
            if (OuvrirParItem(nom, &ouvertes) && tour == 1) items.push_back(nom);
        }
        if (tour == 1)
            for (const std::string& classe : FenetresEnregistrees())
                if (classe != "TFormAffSmpl" && !ouvertes.count(classe)) autres.push_back(classe);
        for (const std::string& classe : autres) {
            Revenir();
            CreerFenetreEnregistree(classe, f.get());
        }
        Revenir();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The style's pictures of controls fill Qt's pixmap cache up to its bound (10 MB) over
        // the first rounds: a bounded cache, not what closed windows keep.
        QPixmapCache::clear();
        if (tour == 1) {
            octets = OctetsAlloues();
            widgets = static_cast<size_t>(QApplication::allWidgets().size());
        }
    }
    // Technique windows and chart windows were opened.
    for (const char* nom : {"Directions_Transits_KundigClick", "Directionssolairesliste1Click", "Theme_progresseClick"})
        EXPECT_NE(std::find(items.begin(), items.end(), nom), items.end()) << nom;
    std::map<std::string, int> enTrop;
    for (const auto& [classe, n] : vivantes())
        if (n > 1) enTrop[classe] = n;
    EXPECT_EQ(enTrop, (std::map<std::string, int>{}));
    EXPECT_LE(static_cast<size_t>(QApplication::allWidgets().size()), widgets);
    const double megaOctets = (static_cast<double>(OctetsAlloues()) - static_cast<double>(octets)) / (1 << 20);
    EXPECT_LT(megaOctets, 4.0) << items.size() << " items opened ten times";
    std::printf("%zu items and %zu other windows opened ten times: %.1f MB more after the tenth round "
                "than after the first\n", items.size(), autres.size(), megaOctets);
}

// Ten windows opened from the menus and closed, round after round, as a user working all day
// does: once the first rounds have filled what the program keeps by design (the memo of positions,
// Qt's caches of fonts and glyphs), a round keeps nothing more. 11 MB grew over thirty rounds
// (0.37 MB a round) while the caches of the charts' computations and drawings followed each
// instant and each surface; 0.05 MB a round is left to the allocator's own bookkeeping.
TEST_F(MenusEnService, RoundsOfTenWindowsKeepNoMoreMemoryOnceTheFirstAreDone)
{
    const char* env = std::getenv("VESPRA_TOURS_MEMOIRE");
    const int tours = env ? std::max(6, std::atoi(env)) : 14;
    constexpr int toursDeRemplissage = 4;
    // The forecasting windows a user opens most: the first ten of the "Prévisionnel" menu that
    // open one (the returns, the daily charts, the progressions' and the transits' windows).
    std::vector<std::string> items, prevision;
    Revenir();
    QMenu* menu = f->menuBar()->findChild<QMenu*>(QString::fromUtf8("Prévisionnel"));
    ASSERT_NE(menu, nullptr);
    ItemsMenuEssai(menu, prevision);
    for (const std::string& nom : prevision) {
        if (items.size() == 10) break;
        if (std::find(items.begin(), items.end(), nom) != items.end()) continue;
        if (OuvrirParItem(nom)) items.push_back(nom);
    }
    ASSERT_EQ(items.size(), 10u);
    std::vector<double> megaOctets;
    for (int tour = 1; tour <= tours; ++tour) {
        for (const std::string& nom : items) {
            Revenir();
            if (QAction* action = ItemEssai(*f, nom); action && action->isEnabled()) Declencher(action);
        }
        Revenir();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPixmapCache::clear();
        megaOctets.push_back(static_cast<double>(OctetsAlloues()) / (1 << 20));
    }
    f->ZoneMdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int comptes = tours - toursDeRemplissage;
    const double croissance = megaOctets.back() - megaOctets[toursDeRemplissage - 1];
    std::string suite;
    for (double m : megaOctets) suite += " " + std::to_string(m).substr(0, 6);
    EXPECT_LT(croissance, 0.05 * comptes) << "MB held after each round:" << suite;
    std::printf("%d rounds of ten windows: %.2f MB more over the last %d rounds (MB after each:%s)\n", tours,
                croissance, comptes, suite.c_str());
}


// The main window's panels, each opened from its menu over the active chart window: Esc closes it,
// with the focus in it as it opens or back in the chart window, and leaves the chart windows
// open; Return in its field presses its "Ok"; and it goes when its chart window is closed or
// another chart window is activated, so that none stays over a chart it was not opened for.
TEST_F(MenusEnService, MainWindowPanelsGoOnEscReturnAndWithTheirChart)
{
    using Cas = TPanneauMenusEnService;
    const std::vector<Cas>& cas = PanneauxMenusEnService();
    f->show();
    auto ouvrir = [this](const Cas& c) -> QWidget* {
        Revenir();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f.get())) return nullptr;
        FenetreActive()->setFocus();
        QWidget* p = OuvrirPanneau(c);
        return p && p->isVisible() ? p : nullptr;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.item);
        QWidget* p = ouvrir(c);
        ASSERT_NE(p, nullptr);
        // The focus is in the panel as it opens.
        QWidget* champ = QApplication::focusWidget();
        EXPECT_TRUE(p->isAncestorOf(champ));
        QTest::keyClick(champ ? champ : p, Qt::Key_Escape);
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(f->NombreFenetresTheme(), 2);
        EXPECT_TRUE(f->ZoneMdi()->activeSubWindow()->isAncestorOf(QApplication::focusWidget()));

        // Esc with the focus back in the chart window.
        ASSERT_EQ(ouvrir(c), p);
        FenetreActive()->setFocus();
        QTest::keyClick(FenetreActive(), Qt::Key_Escape);
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(f->NombreFenetresTheme(), 2);

        // Over a chart window that is no longer the active one, or closed.
        ASSERT_EQ(ouvrir(c), p);
        f->ZoneMdi()->setActiveSubWindow(natals[1]);
        EXPECT_FALSE(p->isVisible());

        ASSERT_EQ(ouvrir(c), p);
        natals[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(p->isVisible());

        // Return in its first field: its "Ok".
        ASSERT_EQ(ouvrir(c), p);
        champ = p->focusWidget() ? p->focusWidget() : p->findChild<QLineEdit*>();
        ASSERT_NE(champ, nullptr);
        QTest::keyClick(champ, Qt::Key_Return);
        // The planet selection hides its panel and opens its chart window at the loop's next turn.
        QCoreApplication::sendPostedEvents();
        if (c.themeSurEntree) {
            EXPECT_FALSE(p->isVisible());
            EXPECT_EQ(f->NombreFenetresTheme(), 3);
        } else {
            auto* grille = p->findChild<TKStringGrid*>();
            ASSERT_NE(grille, nullptr);
            EXPECT_FALSE(grille->Cells(0, 0).isEmpty());
        }
    }

    // The cases are every panel of the frame: the panels their commands made, and one for each
    // place of the program that prepares a panel (a panel made only by a command missing here
    // would leave a place over).
    std::set<std::string> listes, prepares;
    for (const Cas& c : cas) listes.insert(c.panneau);
    for (QWidget* p : PanneauxDuCadre(f.get())) prepares.insert(p->objectName().toStdString());
    EXPECT_EQ(prepares, listes);
    EXPECT_EQ(PanneauxPreparesMenusEnService(), listes.size())
        << "a place of the program prepares a panel (PreparerPanneauCadre) whose command is not in "
           "PanneauxMenusEnService()";
}

}  // namespace

#include "test_MenusEnService.moc"
