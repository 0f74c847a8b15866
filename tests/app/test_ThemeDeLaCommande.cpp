// A command acts on the chart of the window it was started from. Two clients' charts are open, the
// second one active, and every command of the main menu is given on it: while its panel or its
// dialog is up, the first chart window becomes the active one (a panel's or a dialog's hiding moves
// the focus there; a box answered gives it back there), and the chart windows the command opens must
// be those it opens with the second chart alone. The commands come from the program's menu and
// command tables; those that open no chart window are left after their first run.
//
// A chart window computes its chart again as it was made, whatever asks for it: every kind of
// chart window the program makes (those the menu's commands open, their panels confirmed, and
// those the buttons and menu items of the windows the commands open make) keeps its record, its
// instant, its heading and the places of its points and cusps to the bit through F5, "<Domif>"
// pressed twice and a setting of the main menu turned over and back.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/PanneauxTheme.h"
#include "core/Angles.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/BoucleEssai.h"
#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/FenetresEssai.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/RepondeurModales.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

// The library's header defines OK as a macro, which a unit grouped before this one may bring in.
#undef OK

namespace {

const TFicheClient PremierCommande = {"Lyon,Aline", "", "03/03/1972", "07h45m00", "Lyon", "45.45", "4.50", "0", ""};
const TFicheClient SecondCommande = {"Tremblay,Luc", "", "21/11/1995", "22h10m00", "Marseille", "43.18", "5.24", "0", ""};

// The chart a chart window shows: its heading, record, instant and the places of its points and
// cusps.
QString LireThemeCommande(const TEtatTheme& t)
{
    QString l = QStringLiteral("%1 | %2 | %3 %4 %5 %6 %7 | jdUT %8 |")
                    .arg(QString::fromStdString(t.typeTheme), QString::fromStdString(t.titreTheme),
                         QString::fromStdString(t.ficheCourante.Nom), QString::fromStdString(t.ficheCourante.Date),
                         QString::fromStdString(t.ficheCourante.Heure), QString::fromStdString(t.ficheCourante.Lat),
                         QString::fromStdString(t.ficheCourante.Long))
                    .arg(t.jourJulien, 0, 'f', 8);
    for (int i = 1; i <= 23; ++i) l += QStringLiteral(" %1").arg(t.positions[i][1] * RadVersDeg, 0, 'f', 5);
    l += QStringLiteral(" | maisons");
    for (int i = 1; i <= 12; ++i) l += QStringLiteral(" %1").arg(t.cuspides[i] * RadVersDeg, 0, 'f', 4);
    return l;
}

// The first chart window made the active one whenever a panel of the frame or a dialog hides while
// the command runs, as the focus goes back to it.
// A panel of the frame that waits for its "Ok" (the one shown, if any) confirmed by Return in it, as
// the user confirms what it proposes.
void ConfirmerPanneauCommande(TMainForm& f)
{
    for (QWidget* p : PanneauxDuCadre(&f))
        if (p->isVisible()) {
            QWidget* champ = QApplication::focusWidget();
            if (!champ || !p->isAncestorOf(champ)) champ = p;
            QTest::keyClick(champ, Qt::Key_Return);
            BouclerEssai(2);
            return;
        }
}

class TActivationAuRetrait : public QObject {
public:
    TActivationAuRetrait(QMdiArea& zone, QWidget& cadre) : zone_(zone), cadre_(cadre) {}
    QPointer<QMdiSubWindow> premiere;
    std::set<QWidget*> avant;
    int activations = 0;

    void Activer()
    {
        if (!premiere || zone_.activeSubWindow() == premiere) return;
        ++activations;
        zone_.setActiveSubWindow(premiere);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !objet->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objet);
        bool panneau = false;
        for (QWidget* p : PanneauxDuCadre(&cadre_)) panneau = panneau || p == w;
        const bool dialogue = w->isWindow() && !avant.count(w) && (qobject_cast<QDialog*>(w) || w->isModal());
        if (panneau || dialogue) Activer();
        return false;
    }

private:
    QMdiArea& zone_;
    QWidget& cadre_;
};

class ThemeDeLaCommande : public TFenetresEssai {
protected:
    ThemeDeLaCommande() : TFenetresEssai("theme-commande") {}

    void SetUp() override
    {
        FixerHorloge(QDateTime(QDate(2027, 1, 1), QTime(10, 0), QTimeZone(3600)));
        TFenetresEssai::SetUp();
        activation = std::make_unique<TActivationAuRetrait>(*f->ZoneMdi(), *f);
        qApp->installEventFilter(activation.get());
        // A box answered as the user answers it; the first chart window the active one meanwhile.
        InstallerAfficheurMessage([this](const MessageAffiche& m) {
            activation->Activer();
            return m.boutons == BoutonsMessage::OuiNon || m.boutons == BoutonsMessage::OuiNonAnnuler ? ReponseMessage::Oui
                                                                                                   : ReponseMessage::OK;
        });
        InstallerSaisieTexte([this](const std::string&, const std::string&, std::string&) {
            activation->Activer();
            return true;
        });
    }
    void TearDown() override
    {
        InstallerAfficheurMessage(nullptr);
        qApp->removeEventFilter(activation.get());
        activation.reset();
        TFenetresEssai::TearDown();
        FixerHorloge({});
    }

    void FermerTout()
    {
        FermerFenetresAjoutees(depart);
        f->ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* p : PanneauxDuCadre(f.get())) p->hide();
    }

    // The charts of the chart windows the command opens, given on the second chart: beside the
    // first, which becomes the active one while its panel or dialog is up (`premiere`), or alone.
    std::vector<std::string> Donner(const TCommandeMenuEssai& c, bool premiere)
    {
        FermerTout();
        QPointer<QWidget> a;
        if (premiere) a = ActiverThemeEssai(*f, PremierCommande, true, depart);
        QPointer<QWidget> b = ActiverThemeEssai(*f, SecondCommande, !premiere, depart);
        std::set<QWidget*> themes;
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList()) themes.insert(FenetreThemeDe(s));
        activation->premiere = a ? TFormAffSmpl::SousFenetre(a) : nullptr;
        activation->avant = FenetresConnues();
        CliquerCommandeMenuEssai(f->menuBar(), c.gestionnaire);
        BouclerEssai(2);
        ConfirmerPanneauCommande(*f);
        activation->premiere = nullptr;
        std::vector<std::string> l;
        for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
            if (TFormAffSmpl* t = FenetreThemeDe(s); t && !themes.count(t))
                l.push_back(LireThemeCommande(t->Theme()).toStdString());
        EffacerMessagesEnregistres();
        return l;
    }

    std::unique_ptr<TActivationAuRetrait> activation;
};

// A window opened from the second chart keeps working on it once the first chart window is the
// active one: the domitude wheel's "U" opens the local measures of the second chart, not of the
// chart the main window's rows hold for the active window.
TEST_F(ThemeDeLaCommande, AWindowsKeyWorksOnItsChartAfterAnotherChartWindowIsActivated)
{
    FermerTout();
    QPointer<QWidget> a = ActiverThemeEssai(*f, PremierCommande, true, depart);
    QPointer<TFormAffSmpl> b = qobject_cast<TFormAffSmpl*>(ActiverThemeEssai(*f, SecondCommande, false, depart));
    ASSERT_TRUE(a && b);
    const QString titreB = QString::fromStdString(b->Theme().titreTheme);
    std::set<QWidget*> connues = FenetresConnues();
    ASSERT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), "ThemeDomitudeClick"));
    BouclerEssai(2);
    QPointer<QWidget> domitude;
    for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues))
        if (w && w->inherits("TFormDomitude")) domitude = w;
    ASSERT_TRUE(domitude);
    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(a));
    BouclerEssai(2);
    ASSERT_EQ(FenetreThemeActive(), a.data());
    connues = FenetresConnues();
    QTest::keyClick(domitude, 'U');
    BouclerEssai(2);
    std::vector<QString> titres;
    for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues))
        if (w && w->windowTitle().endsWith(QString::fromUtf8(" - Données de la sphère locale")))
            titres.push_back(w->windowTitle());
    ASSERT_EQ(titres.size(), 1u);
    EXPECT_TRUE(titres[0].startsWith(titreB)) << titres[0].toStdString() << " / " << titreB.toStdString();
    EXPECT_TRUE(MessagesEnregistres().empty());
    FermerTout();
}

TEST_F(ThemeDeLaCommande, EveryCommandOpensItsChartWindowOnTheChartItWasStartedFrom)
{
    const std::clock_t debut = std::clock();
    const char* seule = std::getenv("VESPRA_THEME_COMMANDE");  // one command, when looking into it
    std::vector<std::string> verifiees;
    int activations = 0;
    for (const TCommandeMenuEssai& c : CommandesMenuEssai()) {
        if (seule && c.gestionnaire != seule) continue;
        SCOPED_TRACE(c.gestionnaire + " \"" + c.chemin.toStdString() + "\"");
        const int avantCommande = activation->activations;
        const std::vector<std::string> avecPremiere = Donner(c, true);
        if (avecPremiere.empty()) continue;
        activations += activation->activations - avantCommande;
        const std::vector<std::string> seul = Donner(c, false);
        EXPECT_EQ(avecPremiere, seul) << "the chart windows it opens, given on the second chart, the first one "
                                         "made active while its panel or dialog was up, then on the second alone";
        verifiees.push_back(c.gestionnaire);
    }
    FermerTout();
    std::string noms;
    for (const std::string& v : verifiees) noms += " " + v;
    std::printf("[ thème de la commande ] %zu commands opening chart windows:%s; %.1f s CPU\n", verifiees.size(),
                noms.c_str(), static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC);
    if (seule) return;
    // The sweep reached the commands that open a chart from a panel, a dialog or a box.
    for (const char* c : {"RetoursolaireinMundo1Click", "SelectionDePlanetes1Click", "NL_AnnuelleClick",
                          "RelocateClick", "Seule1Click"})
        EXPECT_NE(std::find(verifiees.begin(), verifiees.end(), c), verifiees.end()) << c;
    EXPECT_GT(activations, 0);
}

// What a chart window's computation gives it and a user reads on its wheel and heading: where its
// first difference from `avant` lies, with both values; empty when it is the same to the bit.
std::string EcartCalculFenetreTheme(const TEtatTheme& avant, const TEtatTheme& apres)
{
    const auto texte = [](const char* nom, const std::string& a, const std::string& b) {
        return a == b ? std::string() : std::string(nom) + " \"" + a + "\" became \"" + b + "\"";
    };
    const auto pareil = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
    char l[160];
    if (!pareil(avant.jourJulien, apres.jourJulien)) {
        std::snprintf(l, sizeof l, "the instant jdUT %.9f became %.9f (%.3f s)", avant.jourJulien, apres.jourJulien,
                      (apres.jourJulien - avant.jourJulien) * 86400.0);
        return l;
    }
    for (int i = 1; i <= 12; ++i)
        if (!pareil(avant.cuspides[i], apres.cuspides[i])) {
            std::snprintf(l, sizeof l, "cusp %d at %.6f° became %.6f°", i, avant.cuspides[i] * RadVersDeg,
                          apres.cuspides[i] * RadVersDeg);
            return l;
        }
    for (int i = 1; i <= NbPoints; ++i)
        if (!pareil(avant.positions[i][1], apres.positions[i][1])) {
            std::snprintf(l, sizeof l, "point %d at %.6f° became %.6f°", i, avant.positions[i][1] * RadVersDeg,
                          apres.positions[i][1] * RadVersDeg);
            return l;
        }
    for (const std::string& e : {texte("the kind", avant.typeTheme, apres.typeTheme),
                                 texte("the title", avant.titreTheme, apres.titreTheme),
                                 texte("the heading", avant.ligneDateHeure, apres.ligneDateHeure),
                                 texte("the record's date", avant.ficheCourante.Date, apres.ficheCourante.Date),
                                 texte("the record's time", avant.ficheCourante.Heure, apres.ficheCourante.Heure)})
        if (!e.empty()) return e;
    return "";
}

class CalculDeLaFenetreTheme : public TFenetresEssai {
protected:
    CalculDeLaFenetreTheme() : TFenetresEssai("calcul-fenetre-theme") {}

    void SetUp() override
    {
        FixerHorloge(QDateTime(QDate(2027, 1, 1), QTime(10, 0), QTimeZone(3600)));
        TFenetresEssai::SetUp();
        // Chart windows made as the program makes them, with what their opener hands them (how
        // their chart is computed), which the fixture's own maker leaves aside.
        InstallerFabriqueFenetreAvecOuverture(FenetreTheme::Theme, [this](const std::any& ouverture) {
            CreerFenetreEnregistree("TFormAffSmpl", f->ZoneMdi(), ouverture);
        });
        // A box answered as the user answers it, taking what it proposes.
        InstallerAfficheurMessage([](const MessageAffiche& m) {
            return m.boutons == BoutonsMessage::OuiNon || m.boutons == BoutonsMessage::OuiNonAnnuler ? ReponseMessage::Oui
                                                                                                   : ReponseMessage::OK;
        });
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
    }
    void TearDown() override
    {
        InstallerAfficheurMessage(nullptr);
        InstallerSaisieTexte(nullptr);
        TFenetresEssai::TearDown();
        FixerHorloge({});
    }

    // Each chart window the program made, pressed as a user presses it, then closed; its kind and
    // title noted.
    void Verifier(TFormAffSmpl* t, const std::string& origine)
    {
        QMdiSubWindow* sous = TFormAffSmpl::SousFenetre(t);
        ASSERT_NE(sous, nullptr);
        QPointer<TFormAffSmpl> fenetre(t);
        f->ZoneMdi()->setActiveSubWindow(sous);
        BouclerEssai(2);
        const TEtatTheme fait = t->Theme();
        const std::string genre = fait.typeTheme + " \"" + t->windowTitle().toStdString() + "\"";
        SCOPED_TRACE(genre + " from " + origine);
        genres[genre] = origine;
        QTest::keyClick(t, Qt::Key_F5);
        BouclerEssai(2);
        ASSERT_TRUE(fenetre);
        EXPECT_EQ(EcartCalculFenetreTheme(fait, t->Theme()), "") << "F5";
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(ChoisirCommandeFenetre(t, QStringLiteral("<Domif>")));
            BouclerEssai(2);
            ASSERT_TRUE(fenetre);
        }
        EXPECT_EQ(EcartCalculFenetreTheme(fait, t->Theme()), "") << "\"<Domif>\" pressed twice";
        // A setting of the main menu turned over and back computes every chart window again.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(CliquerCommandeMenuEssai(f->menuBar(), "Grandesmaisons1Click"));
            BouclerEssai(2);
            ASSERT_TRUE(fenetre);
        }
        EXPECT_EQ(EcartCalculFenetreTheme(fait, t->Theme()), "") << "a setting turned over and back";
        sous->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
    }

    // The chart windows opened since `connues`, each checked.
    void VerifierNouvelles(std::set<QWidget*>& connues, const std::string& origine)
    {
        for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues, f->ZoneMdi())) {
            if (w) connues.insert(w);
            if (auto* t = qobject_cast<TFormAffSmpl*>(w.data())) Verifier(t, origine);
        }
    }

    // The controls of a window that make it compute: its buttons and menu items, but those that
    // close, print or write a file.
    static std::vector<QPointer<QObject>> Commandes(QWidget* w)
    {
        std::vector<QPointer<QObject>> l;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisibleTo(w) && !TexteSansCalcul(TexteLuCommande(b->text()).toLower())) l.emplace_back(b);
        for (QMenuBar* barre : w->findChildren<QMenuBar*>()) {
            const QList<QAction*> racines = barre->actions();
            std::vector<QAction*> pile(racines.begin(), racines.end());
            while (!pile.empty()) {
                QAction* a = pile.back();
                pile.pop_back();
                if (QMenu* menu = a->menu()) {
                    for (QAction* s : menu->actions()) pile.push_back(s);
                    continue;
                }
                if (!a->isSeparator() && a->isVisible() && !a->isCheckable() &&
                    !TexteSansCalcul(TexteLuCommande(a->text()).toLower()))
                    l.emplace_back(a);
            }
        }
        return l;
    }

    // Every control of a window the command opened, pressed in turn while the window stays open,
    // and the chart windows each press makes checked.
    void Presser(QWidget* w, std::set<QWidget*>& connues, const std::string& commande)
    {
        QPointer<QWidget> fenetre(w);
        const std::string classe = ClasseFenetreEssai(w);  // a press may close the window
        for (const QPointer<QObject>& o : Commandes(w)) {
            if (!fenetre || !fenetre->isVisible() || !o) break;
            std::string texte;
            if (auto* b = qobject_cast<QPushButton*>(o.data())) {
                if (!b->isEnabled() || !b->isVisible()) continue;
                texte = TexteLuCommande(b->text()).toStdString();
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (auto* a = qobject_cast<QAction*>(o.data())) {
                if (!a->isEnabled()) continue;
                texte = TexteLuCommande(a->text()).toStdString();
                a->trigger();
            }
            BouclerEssai(2);
            VerifierNouvelles(connues, commande + " > " + classe + " > " + texte);
            if (HasFatalFailure()) return;
        }
    }

    std::map<std::string, std::string> genres;  // each kind checked, and what made it
};

TEST_F(CalculDeLaFenetreTheme, EveryKindOfChartWindowKeepsItsChartThroughF5DomifAndSettings)
{
    const char* seule = std::getenv("VESPRA_CALCUL_FENETRE");  // one command, when looking into it
    // The commands a user reaches, then those whose item the menu keeps hidden, run as the menu
    // runs them: the chart windows they open are made all the same.
    std::vector<TCommandeMenuEssai> commandes = CommandesMenuEssai();
    std::set<std::string> cachees;
    for (const TElementMenu& e : ArbreMenu())
        if (e.cache && !e.cochable && !e.gestionnaire.empty() && cachees.insert(e.gestionnaire).second)
            commandes.push_back({e.gestionnaire, FenetresGestionnaire(e.gestionnaire), QStringLiteral("(hidden)")});
    for (const TCommandeMenuEssai& c : commandes) {
        if (seule && c.gestionnaire != seule) continue;
        SCOPED_TRACE(c.gestionnaire + " \"" + c.chemin.toStdString() + "\"");
        FermerFenetresAjoutees(depart);
        f->ZoneMdi()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* p : PanneauxDuCadre(f.get())) p->hide();
        ASSERT_NE(ActiverThemeEssai(*f, PremierCommande, true, depart), nullptr);
        std::set<QWidget*> connues = FenetresConnues(f->ZoneMdi());
        const std::set<QWidget*> avantCommande = connues;
        if (cachees.count(c.gestionnaire) ? !ExecuterGestionnaire(c.gestionnaire, f->Hote())
                                          : !CliquerCommandeMenuEssai(f->menuBar(), c.gestionnaire))
            continue;
        BouclerEssai(2);
        ConfirmerPanneauCommande(*f);
        std::vector<QPointer<QWidget>> autres;
        for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(avantCommande, f->ZoneMdi()))
            if (w && !qobject_cast<TFormAffSmpl*>(w.data())) autres.push_back(w);
        VerifierNouvelles(connues, c.gestionnaire);
        ASSERT_FALSE(HasFatalFailure());
        for (const QPointer<QWidget>& w : autres)
            if (w) Presser(w, connues, c.gestionnaire);
        ASSERT_FALSE(HasFatalFailure());
        EffacerMessagesEnregistres();
    }
    FermerFenetresAjoutees(depart);
    f->ZoneMdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::string noms;
    for (const auto& [genre, origine] : genres) noms += "\n  " + genre + " <- " + origine;
    std::printf("[ calcul de la fenêtre ] %zu kinds of chart window:%s\n", genres.size(), noms.c_str());
    if (seule) return;
    // The sweep reached the kinds made by a dialog's "OK", a window's button and a hidden command.
    std::set<std::string> types;
    for (const auto& [genre, origine] : genres) types.insert(genre.substr(0, genre.find(" \"")));
    for (const char* type : {"T.P.", "RL", "RS", "Dir Progr", "NLP"}) EXPECT_TRUE(types.count(type)) << type;
}

}  // namespace
