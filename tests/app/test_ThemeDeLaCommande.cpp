// A command acts on the chart of the window it was started from. Two clients' charts are open, the
// second one active, and every command of the main menu is given on it: while its panel or its
// dialog is up, the first chart window becomes the active one (a panel's or a dialog's hiding moves
// the focus there; a box answered gives it back there), and the chart windows the command opens must
// be those it opens with the second chart alone. The commands come from the program's menu and
// command tables; those that open no chart window are left after their first run.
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
#include <QPointer>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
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
        // A panel of the frame waits for its "Ok": Return in it, as the user confirms what it proposes.
        for (QWidget* p : PanneauxDuCadre(f.get()))
            if (p->isVisible()) {
                QWidget* champ = QApplication::focusWidget();
                if (!champ || !p->isAncestorOf(champ)) champ = p;
                QTest::keyClick(champ, Qt::Key_Return);
                BouclerEssai(2);
                break;
            }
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

}  // namespace
