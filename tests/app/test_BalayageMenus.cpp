// Every command of the main menu, given through its menu action with a natal chart window open,
// every modal window answered as a user answers it ("OK" on what it proposes, a town picked): each
// window it opens names the chart it computes, keeps the library's positions at the instant it
// names, keeps what a later, separate click of its own computed, and leaves the natal chart
// window's pages, printed without activating that window again, as they were.
#include <gtest/gtest.h>

#include "tests/support/BoutonsSansCalcul.h"
#include "tests/support/LignesPage.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Angles.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/CommandesMenuEssai.h"
#include "tests/support/RepondeurModales.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalBalayageMenus = FicheDurandParis1984("2");

// Commands that end the program or its session, or close the natal chart window itself: what
// they do is not a window to check.
bool CommandeHorsBalayage(const std::string& nom)
{
    return nom == "FileExit" || nom == "Fermertout1Click";
}

// The buttons that compute, a copy to the clipboard left out.
bool BoutonCalculBalayage(const QAbstractButton* b)
{
    return BoutonDeCalcul(b) && !TexteDuBouton(b).contains(QStringLiteral("copier"));
}

// The bodies Sun to Pluto of a chart whose longitude (column 1) is not the library's at the
// chart's own UT instant within 1″ (under the program's flags), each with both values in degrees;
// empty when all agree. With `seulZero`, for a chart derived from the one it names (progressed,
// directed, profected, harmonic: its instant stays the birth's), only a body at exactly 0° where
// the library gives another longitude is one: a ring never computed.
std::string EcartsBibliotheque(const TEtatTheme& t, bool seulZero = false)
{
    std::ostringstream ecarts;
    char erreur[AS_MAXCH] = "";
    for (int corps = SE_SUN; corps <= SE_PLUTO; ++corps) {
        const int point = corps + 1;
        if (t.pointsIndisponibles[point]) continue;
        double x[6] = {};
        if (swe_calc_ut(t.jourJulien, corps, DrapeauxSwe, x, erreur) < 0) continue;
        const double programme = t.positions[point][1] * RadVersDeg;
        double d = std::fmod(std::fabs(programme - x[0]), 360.0);
        d = std::min(d, 360.0 - d);
        if (seulZero ? programme == 0.0 && d * 3600.0 > 1.0 : d * 3600.0 > 1.0)
            ecarts << " point " << point << ": " << programme << "° where the library gives " << x[0]
                   << "° at jdUT " << std::setprecision(12) << t.jourJulien << std::setprecision(6);
    }
    return ecarts.str();
}

// The chart a window keeps: a chart window's own, else the one the registry keeps for it.
const TEtatTheme* ThemeGardeBalayage(const QWidget* w)
{
    if (auto* t = qobject_cast<const TFormAffSmpl*>(w)) return &t->Theme();
    return ThemeFenetre(w);
}

// A return's window keeps the return: the instant at which the library's Sun (or Moon) comes back
// to its birth longitude, within 1 s, under a header of its own. The fault, empty when none.
std::string DefautRetourBalayage(const std::string& commande, const TEtatTheme& t, const TEtatTheme& natalEtat)
{
    const bool solaire = commande == "RevolutionSolaireClick";
    if (!solaire && commande != "RevolutionlunaireClick") return "";
    char erreur[AS_MAXCH] = "";
    const double longitude = natalEtat.positions[solaire ? 1 : 2][1] * RadVersDeg;
    // The crossing just before the instant kept, searched from a little before it.
    const double depart = t.jourJulien - (solaire ? 2.0 : 0.2);
    const double retour = solaire ? swe_solcross_ut(longitude, depart, DrapeauxSwe, erreur)
                                  : swe_mooncross_ut(longitude, depart, DrapeauxSwe, erreur);
    std::ostringstream defaut;
    if (std::fabs(t.jourJulien - natalEtat.jourJulien) < 1.0)
        defaut << " keeps the birth's instant, jdUT " << std::setprecision(12) << t.jourJulien;
    else if (std::fabs(retour - t.jourJulien) * 86400.0 > 1.0)
        defaut << " keeps jdUT " << std::setprecision(12) << t.jourJulien << " where the library's return is "
               << retour;
    if (t.titreTheme == natalEtat.titreTheme && t.ligneDateHeure == natalEtat.ligneDateHeure)
        defaut << " under the natal chart's header \"" << t.ligneDateHeure << "\"";
    return defaut.str();
}

// Where two recordings of pages part: the first line that differs on each side, empty when equal.
std::string DifferencePagesBalayage(const std::vector<QString>& avant, const std::vector<QString>& apres)
{
    if (avant == apres) return "";
    size_t i = 0;
    while (i < avant.size() && i < apres.size() && avant[i] == apres[i]) ++i;
    QString page;
    for (size_t k = 0; k < i && k < avant.size(); ++k)
        if (avant[k].endsWith(QLatin1String("Click")) || avant[k].contains(QLatin1String("Click "))) page = avant[k];
    return "the natal chart window's pages changed (" + page.toStdString() + ", line " + std::to_string(i) + " of " +
           std::to_string(avant.size()) + " / " + std::to_string(apres.size()) + "): \"" +
           (i < avant.size() ? avant[i].toStdString() : "") + "\" became \"" + (i < apres.size() ? apres[i].toStdString() : "") + "\"";
}

class BalayageMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("balayage-menus", f, dossier, avant, depart));
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        f->show();
        repondeur = std::make_unique<TRepondeurModales>();
    }
    void TearDown() override
    {
        repondeur.reset();
        InstallerSaisieTexte(nullptr);
        FermerPrincipaleBureau(f, dossier, avant, depart);
        PreparerSaisies({});
    }

    // Everything the sweep opened closed, and a natal chart window opened afresh, the active one.
    void OuvrirNatal()
    {
        FermerFenetresAjoutees(depart);
        QWidget* w = OuvrirThemeEssai(*f, NatalBalayageMenus);
        ASSERT_NE(w, nullptr);
        theme = qobject_cast<TFormAffSmpl*>(w);
        natal = TFormAffSmpl::SousFenetre(w);
        ASSERT_NE(theme, nullptr);
        f->ZoneMdi()->setActiveSubWindow(natal);
        for (int i = 0; i < 2; ++i) TournerBoucleEssai();
        EffacerMessagesEnregistres();
        PreparerReponses({});
        PreparerSaisies({});
    }

    // The menu item triggered inside the application's event loop, as a click in the menu is.
    static void Declencher(QAction* action)
    {
        DebutActionUtilisateur();
        QTimer::singleShot(0, action, [action] {
            action->trigger();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        QCoreApplication::processEvents();
    }

    // The natal chart window's pages, printed from the menu (the chart window's own items) as
    // they are now, the natal chart window not activated again.
    std::vector<QString> Pages()
    {
        std::vector<QString> lignes;
        for (const char* commande : {"MenuImpressionreduiteClick", "ImprimerA5Click", "FilePrintItemClick"}) {
            QAction* a = ItemEssai(*f, commande);
            lignes.push_back(QString::fromUtf8(commande) + (a && a->isEnabled() ? "" : " disabled"));
            if (!a || !a->isEnabled()) continue;
            TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
            Printer().RemplacerCanvas(&page);
            Declencher(a);
            Printer().RemplacerCanvas(nullptr);
            const std::vector<QString> l = LignesPageEnregistree(page);
            lignes.insert(lignes.end(), l.begin(), l.end());
        }
        EffacerMessagesEnregistres();
        return lignes;
    }

    // The windows opened since `connues`: top-level windows and chart windows.
    std::vector<QPointer<QWidget>> Nouvelles(const std::set<QWidget*>& connues)
    {
        return FenetresOuvertesDepuis(connues, f->ZoneMdi());
    }

    std::set<QWidget*> Connues() { return FenetresConnues(f->ZoneMdi()); }

    // The faults of a window's chart: a header that is the natal chart's over another chart, and
    // positions that are not the library's at the instant it names.
    std::string DefautsChart(const QWidget* w, const TEtatTheme& natalEtat)
    {
        const TEtatTheme* t = ThemeGardeBalayage(w);
        if (!t) return "";
        const bool autreInstant = std::fabs(t->jourJulien - natalEtat.jourJulien) * 86400.0 > 2.0;
        // A technique window on the birth's instant keeps a chart derived from it.
        const bool derive = !qobject_cast<const TFormAffSmpl*>(w) && !autreInstant;
        std::string defauts = EcartsBibliotheque(*t, derive);
        if (autreInstant && t->titreTheme == natalEtat.titreTheme && t->ligneDateHeure == natalEtat.ligneDateHeure)
            defauts += " the natal chart's header \"" + t->titreTheme + " " + t->ligneDateHeure +
                       "\" over a chart at another instant";
        return defauts;
    }

    // The window's first computing button, clicked as a user clicks it: what the window keeps
    // once the click is over is what the tables held at its end (its next paint, print or button
    // works on it). Returns the fault, empty when none.
    std::string DeuxiemeClic(QWidget* w)
    {
        if (!ThemeFenetre(w)) return "";
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QPushButton*>(b) || !b->isVisibleTo(w) || !b->isEnabled() || !BoutonCalculBalayage(b))
                continue;
            QPointer<QWidget> garde(w);
            TEtatTheme fin = TEtatTheme::Lire();
            bool fini = false;
            DebutActionUtilisateur();
            QTimer::singleShot(0, b, [b, &fin, &fini] {
                b->click();
                fin = TEtatTheme::Lire();
                fini = true;
                QCoreApplication::exit(0);
            });
            QCoreApplication::exec();
            EffacerMessagesEnregistres();
            if (!garde || !fini || !ThemeFenetre(w)) return "";
            std::string ecarts;
            for (const std::string& e : ThemeFenetre(w)->Ecarts(fin)) ecarts += " " + e;
            return ecarts.empty() ? "" : "after \"" + b->text().toStdString() + "\" it keeps other tables than its click left:" + ecarts;
        }
        return "";
    }

    std::unique_ptr<TMainForm> f;
    fs::path dossier;
    std::string avant;
    std::unique_ptr<TRepondeurModales> repondeur;
    std::set<QWidget*> depart;
    QMdiSubWindow* natal = nullptr;
    TFormAffSmpl* theme = nullptr;
};

TEST_F(BalayageMenus, EveryMenuCommandOpensItsChartAndLeavesTheNatalPages)
{
    OuvrirNatal();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(EcartsBibliotheque(theme->Theme()), "");
    const std::vector<std::string> items = ItemsBarreEssai(f->menuBar(), false, false);
    ASSERT_GT(items.size(), 50u);
    std::set<std::string> vus;
    int fenetres = 0;
    // The pages of the natal chart window opened afresh before the previous command, and whether
    // that command opened windows: once they are closed, a fresh natal chart prints the same.
    std::vector<QString> pagesAvantPrecedent;
    std::string precedent;
    bool precedentOuvrait = false;
    for (const std::string& nom : items) {
        if (CommandeHorsBalayage(nom) || !vus.insert(nom).second) continue;
        SCOPED_TRACE(nom);
        OuvrirNatal();
        ASSERT_FALSE(HasFatalFailure());
        QAction* action = ItemEssai(*f, nom);
        if (!action || !action->isEnabled()) continue;
        // An earlier command may have changed a setting (the topocentric positions, say): the
        // natal chart's pages are those it prints now.
        const TEtatTheme natalEtat = theme->Theme();
        const std::vector<QString> pagesNatales = Pages();
        if (precedentOuvrait) {
            EXPECT_EQ(DifferencePagesBalayage(pagesAvantPrecedent, pagesNatales), "")
                << "a natal chart opened afresh once the windows of " << precedent << " are closed";
        }
        pagesAvantPrecedent = pagesNatales;
        precedent = nom;
        const std::set<QWidget*> connues = Connues();
        Declencher(action);
        const std::vector<QPointer<QWidget>> ouvertes = Nouvelles(connues);
        precedentOuvrait = !ouvertes.empty();
        bool themeOuvert = false;
        for (const QPointer<QWidget>& w : ouvertes) {
            if (!w) continue;
            ++fenetres;
            const std::string classe = w->metaObject()->className();
            const TEtatTheme* garde = ThemeGardeBalayage(w);
            std::printf("%s: %s \"%s\" keeps \"%s\" \"%s\" jdUT %.6f Sun %.4f\n", nom.c_str(), classe.c_str(),
                        w->windowTitle().toStdString().c_str(), garde ? garde->titreTheme.c_str() : "-",
                        garde ? garde->ligneDateHeure.c_str() : "-", garde ? garde->jourJulien : 0.0,
                        garde ? garde->positions[1][1] * RadVersDeg : 0.0);
            EXPECT_EQ(DefautsChart(w, natalEtat), "") << classe << " \"" << w->windowTitle().toStdString() << "\"";
            themeOuvert = themeOuvert || qobject_cast<TFormAffSmpl*>(w.data());
            if (qobject_cast<TFormAffSmpl*>(w.data())) continue;
            if (const TEtatTheme* garde = ThemeFenetre(w)) {
                EXPECT_EQ(DefautRetourBalayage(nom, *garde, natalEtat), "") << classe;
            }
            EXPECT_EQ(DeuxiemeClic(w), "") << classe;
            if (w) {
                EXPECT_EQ(DefautsChart(w, natalEtat), "") << classe << " after its button";
            }
        }
        // A chart window it opened is the active one: closed, the natal one is active again.
        if (themeOuvert)
            for (QMdiSubWindow* s : f->ZoneMdi()->subWindowList())
                if (s != natal) s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A command that opens no window (a setting, a toggle) changes the pages as the user asked.
        if (!ouvertes.empty() && f->ZoneMdi()->subWindowList().contains(natal) &&
            f->ZoneMdi()->activeSubWindow() == natal) {
            EXPECT_EQ(DifferencePagesBalayage(pagesNatales, Pages()), "");
        }
    }
    EXPECT_GT(fenetres, 50);
}

// A chart window opened from a window's button on the moment that window computed: whether the
// user answers "Oui" (another place, "OK" in the place's dialog) or "Non" to the question of a
// relocation, the chart is at that same moment; the answer changes the place, never the instant.
TEST_F(BalayageMenus, AChartOpenedFromAWindowIsAtItsMomentWhateverThePlace)
{
    struct Cas {
        const char* item;
        const char* classe;
        std::vector<const char*> avant;  // the buttons pressed first
        const char* bouton;              // the one that opens the chart window
    };
    const Cas cas[] = {{"Transitsmobiles1Click", "TFormTRMobile", {"Calcul"}, "Thème seul"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.item);
        std::map<ReponseMessage, double> instants;
        double jdNatal = 0;
        // The window opened afresh for each answer: it may go once its chart window is open.
        for (ReponseMessage reponse : {ReponseMessage::Non, ReponseMessage::Oui}) {
            SCOPED_TRACE(reponse == ReponseMessage::Oui ? "Oui" : "Non");
            OuvrirNatal();
            ASSERT_FALSE(HasFatalFailure());
            jdNatal = theme->Theme().jourJulien;
            QAction* action = ItemEssai(*f, c.item);
            ASSERT_NE(action, nullptr);
            const std::set<QWidget*> connues = Connues();
            Declencher(action);
            QPointer<QWidget> fenetre;
            for (QWidget* w : Nouvelles(connues))
                if (QString(w->metaObject()->className()) == QLatin1String(c.classe)) fenetre = w;
            ASSERT_TRUE(fenetre);
            auto bouton = [&fenetre](const char* texte) -> QAbstractButton* {
                if (!fenetre) return nullptr;
                for (QAbstractButton* b : fenetre->findChildren<QAbstractButton*>())
                    if (b->text() == QString::fromUtf8(texte) && b->isVisibleTo(fenetre) && b->isEnabled()) return b;
                return nullptr;
            };
            for (const char* texte : c.avant) {
                QAbstractButton* b = bouton(texte);
                ASSERT_NE(b, nullptr) << texte;
                QTest::mouseClick(b, Qt::LeftButton);
            }
            QAbstractButton* b = bouton(c.bouton);
            ASSERT_NE(b, nullptr) << c.bouton;
            PreparerReponses({reponse});
            const std::set<QWidget*> avantBouton = Connues();
            QTest::mouseClick(b, Qt::LeftButton);
            TournerBoucleEssai();
            QWidget* nouveau = nullptr;
            for (QWidget* w : Nouvelles(avantBouton))
                if (qobject_cast<TFormAffSmpl*>(w)) nouveau = w;
            ASSERT_NE(nouveau, nullptr);
            const TEtatTheme& chart = qobject_cast<TFormAffSmpl*>(nouveau)->Theme();
            instants[reponse] = chart.jourJulien;
            EXPECT_EQ(EcartsBibliotheque(chart), "");
        }
        EXPECT_GT(std::fabs(instants[ReponseMessage::Non] - jdNatal) * 86400.0, 2.0);
        // The two openings read the clock a moment apart: their moments may be a minute apart.
        EXPECT_NEAR(instants[ReponseMessage::Oui], instants[ReponseMessage::Non], 120.0 / 86400.0)
            << "\"Oui\" gives jdUT " << std::setprecision(12) << instants[ReponseMessage::Oui]
            << ", \"Non\" " << instants[ReponseMessage::Non] << " (the birth: " << jdNatal << ")";
    }
}

}  // namespace
