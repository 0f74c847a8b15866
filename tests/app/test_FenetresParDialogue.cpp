// Windows opened through a dialog, as a user opens them from the main window's menu: the dialog
// answered as the user answers it ("OK" with a year and a place typed), the window it opens shows
// what the dialog computed (its header, its place, the library's bodies at the instant it names),
// and the natal chart window's pages stay the natal chart's, printed without activating it again.
// Windows that draw a wheel of their own (the domitude chart, the visual horizon) leave the chart
// window's pages their sign glyphs while they stay open.
#include <gtest/gtest.h>

#include "VespraChemins.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "core/Angles.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/SweTest.h"
#include "support/LignesPage.h"
#include "support/InstantsSwetest.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "data/Dataload.h"
#include "data/EnterData.h"
#include "data/FichiersThemes.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "techniques/synastry/Synastry.h"
#include "techniques/transits/Trmobile.h"
#include "tests/app/PrincipaleEssai.h"
#include "support/FenetreModale.h"
#include "support/ListeThemesEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"
#include "tests/support/ActiverTheme.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

// Born 15/06/1984 14h08 in Paris, zone +2: 12h08 UT.
const TFicheClient NatalParDialogue = FicheDurandParis1984("2");

bool ContientTexteParDialogue(const std::vector<QString>& lignes, const QString& texte)
{
    for (const QString& l : lignes)
        if (l.contains(texte)) return true;
    return false;
}

// The library's solar return after `jdDepart` (UT): the instant the Sun comes back to the natal
// Sun's longitude, swetest's.
double RetourSolaireBibliotheque(double soleilNatal, double jdDepart)
{
    double jd = jdDepart;
    for (int i = 0; i < 4; ++i) jd += swetest::SecondesALongitude('0', soleilNatal, jd) / 86400;
    return jd;
}

class FenetresParDialogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("par-dialogue", f, dossier, avant, depart));
        QWidget* w = OuvrirThemeEssai(*f, NatalParDialogue);
        ASSERT_NE(w, nullptr);
        natal = qobject_cast<TFormAffSmpl*>(w);
        ASSERT_NE(natal, nullptr);
        RevenirSurFenetreTheme(natal);
        jdNatal = swe_julday(1984, 6, 15, 12 + 8 / 60.0, SE_GREG_CAL);
        soleilNatal = swetest::LongitudeUT('0', jdNatal);
        pagesNatal = Pages();
    }
    void TearDown() override
    {
        FermerPrincipaleBureau(f, dossier, avant, depart);
    }

    // The menu item, clicked.
    void Menu(const char* gestionnaire)
    {
        QAction* a = f->Action(gestionnaire);
        ASSERT_NE(a, nullptr) << gestionnaire;
        ASSERT_TRUE(a->isEnabled()) << gestionnaire;
        a->trigger();
    }

    // The chart window's pages as its menu items print them ("Impression réduite", "Imprimer A5",
    // "Imprimer - Almuten + Directions"), the chart window left as it is.
    std::vector<QString> Pages()
    {
        std::vector<QString> lignes;
        for (const char* commande : {"MenuImpressionreduiteClick", "FilePrintItemClick", "ImprimerA4Dignits1Click"}) {
            TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
            Printer().RemplacerCanvas(&page);
            QAction* a = f->Action(commande);
            if (a && a->isEnabled()) a->trigger();
            Printer().RemplacerCanvas(nullptr);
            lignes.push_back(QString::fromUtf8(commande));
            const std::vector<QString> l = LignesPageEnregistree(page);
            lignes.insert(lignes.end(), l.begin(), l.end());
        }
        EffacerMessagesEnregistres();
        return lignes;
    }

    // The first line in which the pages differ from the natal chart's, empty when none does.
    std::string EcartPages(const std::vector<QString>& pages) const
    {
        for (size_t i = 0; i < std::max(pages.size(), pagesNatal.size()); ++i)
            if (i >= pages.size() || i >= pagesNatal.size() || pages[i] != pagesNatal[i])
                return "line " + std::to_string(i) + ": " + (i < pages.size() ? pages[i].toStdString() : "(nothing)") +
                       "\nwhere it printed\n" + (i < pagesNatal.size() ? pagesNatal[i].toStdString() : "(nothing)");
        return {};
    }


    // "Révolution Solaire" from the menu, the year and the place typed, "OK": the window it opened.
    TFormRS* RevolutionSolaire(const QString& annee, const QString& ville, const QString& lat, const QString& lon)
    {
        std::set<QWidget*> connues = FenetresConnues();
        bool repondu = false;
        RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
            repondu = true;
            TaperChamp(d->MaskEdit1, annee);
            TaperChamp(d->EditVille, ville);
            TaperChamp(d->EditLat, lat);
            TaperChamp(d->EditLong, lon);
            QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
        });
        Menu("RevolutionSolaireClick");
        EXPECT_TRUE(repondu) << "\"Révolution Solaire\" ran no TFormDataRS dialog";
        return NouvelleFenetre<TFormRS>(connues);
    }

    // What the return window keeps and shows: its header, its place, its bodies and natal copy at
    // the library's, its instant the library's return.
    void VerifierRetour(TFormRS* rs, int age, const char* ville, int annee)
    {
        SCOPED_TRACE(std::string(ville) + " " + std::to_string(annee));
        ASSERT_NE(rs, nullptr);
        const TEtatTheme* e = ThemeFenetre(rs);
        ASSERT_NE(e, nullptr);
        const std::string entete = "Révolution solaire à " + std::to_string(age) + " ans";
        EXPECT_EQ(e->ficheCourante.Comment, entete);
        EXPECT_EQ(e->ficheCourante.Ville, ville);
        const double attendu = RetourSolaireBibliotheque(soleilNatal, swe_julday(annee, 6, 14, 0, SE_GREG_CAL));
        EXPECT_NEAR(e->jourJulien, attendu, 1.0 / 86400) << "off by " << (e->jourJulien - attendu) * 86400 << " s";
        for (int point = 1; point <= 10; ++point) {
            const char corps = static_cast<char>('0' + point - 1);
            EXPECT_LT(swetest::EcartSecondesArc(e->positions[point][1] * RadVersDeg,
                                                swetest::LongitudeUT(corps, e->jourJulien)),
                      1.0)
                << "return body " << point;
            EXPECT_LT(swetest::EcartSecondesArc(e->positions[point][6] * RadVersDeg,
                                                swetest::LongitudeUT(corps, jdNatal)),
                      1.0)
                << "natal body " << point;
        }
        // Its page says so.
        TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
        Printer().RemplacerCanvas(&page);
        rs->Imprimer1->trigger();
        Printer().RemplacerCanvas(nullptr);
        EXPECT_TRUE(ContientTexteParDialogue(LignesPageEnregistree(page), QString::fromStdString(entete)));
        EffacerMessagesEnregistres();
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    TFormAffSmpl* natal = nullptr;
    double jdNatal = 0, soleilNatal = 0;
    std::vector<QString> pagesNatal;
};

// The solar return of 2026 at Paris, then at Montréal, then the Montréal window's ▲ and ▼: each
// window on its return, and the natal chart window's pages the natal chart's throughout.
TEST_F(FenetresParDialogue, SolarReturnOpensOnWhatItsDialogComputed)
{
    TFormRS* paris = RevolutionSolaire("2026", "Paris", "48.52", "2.20");
    VerifierRetour(paris, 42, "Paris", 2026);
    EXPECT_EQ(EcartPages(Pages()), "");
    TFormRS* montreal = RevolutionSolaire("2026", "Montréal", "45.31", "-73.34");
    ASSERT_NE(montreal, paris);
    VerifierRetour(montreal, 42, "Montréal", 2026);
    EXPECT_EQ(EcartPages(Pages()), "");
    QTest::mouseClick(montreal->SpinButton2Haut, Qt::LeftButton);
    VerifierRetour(montreal, 43, "Montréal", 2027);
    QTest::mouseClick(montreal->SpinButton2Bas, Qt::LeftButton);
    VerifierRetour(montreal, 42, "Montréal", 2026);
    // The first window still shows its own.
    VerifierRetour(paris, 42, "Paris", 2026);
    EXPECT_EQ(EcartPages(Pages()), "");
    EXPECT_EQ(TEtatTheme::Lire().Ecarts(natal->Theme()), std::vector<std::string>{});
}

// "Transits mobiles", a moment typed and "Calcul", "Thème seul", "Oui" to another place, a town
// typed and "OK": the relocated chart is at the transit moment.
TEST_F(FenetresParDialogue, RelocationFromTheMovingTransitsIsAtTheTransitMoment)
{
    std::set<QWidget*> connues = FenetresConnues();
    Menu("Transitsmobiles1Click");
    TFormTRMobile* tr = NouvelleFenetre<TFormTRMobile>(connues);
    ASSERT_NE(tr, nullptr);
    TaperChamp(tr->MaskEditDate, "15.12.2026");
    TaperChamp(tr->MaskEditHeure, "15h46");
    QTest::mouseClick(tr->ButtonCalcul, Qt::LeftButton);
    bool repondu = false;
    RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
        repondu = true;
        TaperChamp(d->EditVille, "Lyon");
        TaperChamp(d->EditLat, "45.45");
        TaperChamp(d->EditLong, "4.50");
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    PreparerReponses({ReponseMessage::Oui});
    tr->BtnRevMars->click();
    EXPECT_TRUE(repondu) << "the mobile transits' relocation ran no TFormDataRS dialog for its place";
    TFormAffSmpl* reloc = nullptr;
    for (TFormAffSmpl* t : f->ZoneMdi()->findChildren<TFormAffSmpl*>())
        if (t != natal) reloc = t;
    ASSERT_NE(reloc, nullptr);
    const double moment = swe_julday(2026, 12, 15, 15 + 46 / 60.0, SE_GREG_CAL);
    EXPECT_NEAR(reloc->Theme().jourJulien, moment, 1.0 / 86400)
        << reloc->Theme().ficheCourante.Date << " " << reloc->Theme().ficheCourante.Heure;
    EXPECT_EQ(reloc->Theme().ficheCourante.Ville, "Lyon");
    EXPECT_EQ(reloc->Theme().ficheCourante.Lat, "45.45");
    EXPECT_LT(swetest::EcartSecondesArc(reloc->Theme().positions[2][1] * RadVersDeg, swetest::LongitudeUT('1', moment)),
              1.0);
}

// "Enregistrer thème en cours" stopped by its guard (no chart window open) opens nothing and
// leaves nothing behind: the blank entry window "Synastrie" opens next ("Non" to saved data) is
// blank, not on the chart the stopped command would have recorded.
TEST_F(FenetresParDialogue, ARecordingStoppedBeforeItsWindowLeavesTheNextEntryWindowBlank)
{
    Menu("Fermertout1Click");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f->NombreFenetresTheme(), 0);
    std::set<QWidget*> connues = FenetresConnues();
    Menu("Enregistrerthmeencours1Click");
    EXPECT_EQ(NouvelleFenetre<TFormEnterData>(connues), nullptr);

    natal = qobject_cast<TFormAffSmpl*>(OuvrirThemeEssai(*f, NatalParDialogue));
    ASSERT_NE(natal, nullptr);
    RevenirSurFenetreTheme(natal);
    bool ouverte = false;
    QString nom, date;
    QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
        ouverte = true;
        nom = d->EditNom->text();
        date = TFormEnterData::TexteMasque(d->MaskEditDate);
    });
    PreparerReponses({ReponseMessage::Non});  // " A partir de données sauvegardées  ?"
    Menu("SynastrieClick");
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(nom.toStdString(), "");
    EXPECT_NE(date.toStdString(), "15/06/1984");
}

// The return dialog's atlas left on Canada, "Enregistrer thème en cours" on the Paris chart opens
// the entry window on the chart's place with the atlas of France, not with « Atlas ouvert :
// Canada » beside Paris.
TEST_F(FenetresParDialogue, TheEntryWindowsAtlasIsThatOfItsPlace)
{
    for (const char* pays : {"France.cty", "Canada.cty"})
        std::filesystem::copy_file(std::filesystem::path(VESPRA_RESOURCES_DIR) / pays, dossier / pays);
    bool canada = false;
    RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
        const QList<QListWidgetItem*> items = d->FileListBoxDB->findItems("Canada.cty", Qt::MatchExactly);
        if (!items.isEmpty()) {
            d->FileListBoxDB->scrollToItem(items[0]);
            QTest::mouseClick(d->FileListBoxDB->viewport(), Qt::LeftButton, {},
                              d->FileListBoxDB->visualItemRect(items[0]).center());
            canada = d->EditPays->text() == "Canada";
        }
        TaperChamp(d->MaskEdit1, "2026");
        TaperChamp(d->EditVille, "Montréal");
        TaperChamp(d->EditLat, "45.31");
        TaperChamp(d->EditLong, "-73.34");
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    Menu("RevolutionSolaireClick");
    ASSERT_TRUE(canada);

    RevenirSurFenetreTheme(natal);
    bool ouverte = false;
    QString ville, pays;
    QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
        ouverte = true;
        ville = d->EditVille->text();
        pays = d->EditPays->text();
    });
    Menu("Enregistrerthmeencours1Click");
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(ville.toStdString(), "Paris");
    EXPECT_EQ(pays.toStdString(), "France");
}

// The return dialog's atlas is the one of the town it shows: on the Paris chart after Argentina was
// chosen in an atlas list, France (it showed « Ville : Paris » beside « Atlas ouvert : Argentine »
// and Argentina's towns); on a Buenos Aires chart after France was chosen, Argentina.
TEST_F(FenetresParDialogue, TheReturnDialogsAtlasIsThatOfItsTown)
{
    for (const char* pays : {"France.cty", "Argentine.cty"})
        std::filesystem::copy_file(std::filesystem::path(VESPRA_RESOURCES_DIR) / pays, dossier / pays);
    bool argentine = false;
    QuandFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
        const QList<QListWidgetItem*> items = d->FileListBoxDB->findItems("Argentine.cty", Qt::MatchExactly);
        if (items.isEmpty()) return;
        d->FileListBoxDB->scrollToItem(items[0]);
        QTest::mouseClick(d->FileListBoxDB->viewport(), Qt::LeftButton, {},
                          d->FileListBoxDB->visualItemRect(items[0]).center());
        argentine = d->EditPays->text() == "Argentine";
    });
    Menu("RevolutionSolaireClick");
    ASSERT_TRUE(argentine);

    const TFicheClient buenosAires = {"Garcia,Ana", "", "10/03/1990", "10h00m00", "Buenos Aires", "-34.37", "-58.23", "-3", ""};
    const struct {
        TFicheClient fiche;
        const char* pays;
    } cas[] = {{NatalParDialogue, "France"}, {buenosAires, "Argentine"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fiche.Ville);
        ASSERT_NE(OuvrirThemeActifEssai(*f, c.fiche), nullptr);
        QString ville, pays, liste;
        QuandFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
            ville = d->EditVille->text();
            pays = d->EditPays->text();
            if (d->FileListBoxDB->currentItem()) liste = d->FileListBoxDB->currentItem()->text();
        });
        Menu("RevolutionSolaireClick");
        EXPECT_EQ(ville.toStdString(), c.fiche.Ville);
        EXPECT_EQ(pays.toStdString(), c.pays);
        EXPECT_EQ(liste.toStdString(), std::string(c.pays) + ".cty");
    }
}

// A window that draws a domitude wheel, left open and even minimised, leaves the chart window's
// pages their sign glyphs: they are printed without activating the chart window again.
TEST_F(FenetresParDialogue, DomitudeWheelsLeaveTheChartWindowsPagesTheirSigns)
{
    for (const char* commande : {"ThemeDomitudeClick", "PerspectiveHorizonClick"}) {
        SCOPED_TRACE(commande);
        std::set<QWidget*> connues = FenetresConnues();
        Menu(commande);
        std::vector<QWidget*> ouvertes;
        for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues)) ouvertes.push_back(w);
        ASSERT_FALSE(ouvertes.empty());
        for (QWidget* w : ouvertes) w->showMinimized();
        QCoreApplication::processEvents();
        EXPECT_EQ(EcartPages(Pages()), "");
        for (QWidget* w : ouvertes) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What a click did: the return window it opened, else the comment of the chart window it opened.
std::string OuvertParDialogue(QMdiArea* zone, const std::function<void()>& clic)
{
    const std::set<QWidget*> connues = FenetresConnues(zone);
    clic();
    std::string vu;
    for (const QPointer<QWidget>& w : FenetresOuvertesDepuis(connues, zone))
        if (auto* t = qobject_cast<TFormAffSmpl*>(w.data())) vu += t->Theme().ficheCourante.Comment;
        else if (w->inherits("TFormRS") || w->inherits("TFormRL")) vu += w->metaObject()->className();
    return vu;
}

// Two return dialogs open at once, the second one's command run while the first waits (as the
// sweep two by two opens them): each computes what its own command asked, whatever the other
// command's mode; its title and the window its "OK" opens say so.
TEST_F(FenetresParDialogue, TwoReturnDialogsOpenAtOnceEachKeepTheModeItsCommandHandedIt)
{
    struct Cas {
        const char* commandes[2];  // the first waits while the second's dialog runs
        const char* titres[2];
        const char* ouverts[2];  // what each one's "OK" opens
    };
    const Cas cas[] = {
        {{"RevolutionlunaireClick", "RelocateClick"},
         {"Révolution lunaire", "Relocalisation"},
         {"TFormRL", "Relocalisation - Lyon"}},
        {{"RelocateClick", "RevolutionSolaireClick"},
         {"Relocalisation", "Révolution Solaire"},
         {"Relocalisation - Lyon", "TFormRS"}},
        {{"ThemeQuotidienSolaire1Click", "ThemequotidienlunaireClick"},
         {"Thème quotidien solaire", "Thème quotidien lunaire"},
         {"Thème quotidien solaire", "Thème quotidien lunaire"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.commandes[0]) + " then " + c.commandes[1]);
        RevenirSurFenetreTheme(natal);
        QString titres[2];
        std::string ouverts[2];
        const auto repondre = [&](TFormDataRS* d, int i) {
            titres[i] = d->windowTitle();
            TaperChamp(d->EditVille, "Lyon");
            TaperChamp(d->EditLat, "45.45");
            TaperChamp(d->EditLong, "4.50");
            ouverts[i] = OuvertParDialogue(f->ZoneMdi(), [d] { QTest::mouseClick(d->BitBtnOK, Qt::LeftButton); });
        };
        RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* premier) {
            RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* second) { repondre(second, 1); });
            Menu(c.commandes[1]);
            repondre(premier, 0);
        });
        Menu(c.commandes[0]);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(titres[i].toStdString(), c.titres[i]) << c.commandes[i];
            EXPECT_EQ(ouverts[i], c.ouverts[i]) << c.commandes[i];
        }
        EffacerMessagesEnregistres();
    }
}

// "Ouvrir" and "Synastrie" ("Oui" to saved data) each leave a chart list open; Martin's record
// chosen in each opens what its own command asked: a chart window from the first, the synastry
// from the second, whichever command ran last.
TEST_F(FenetresParDialogue, TwoChartListsOpenAtOnceEachOpenWhatTheirCommandAsked)
{
    const TFicheClient martin = FicheMartinMarseille1980();
    ASSERT_TRUE(EcrireFichesThemes((dossier / "Clients.thz").string(), {NatalParDialogue, martin}));
    std::set<QWidget*> connues = FenetresConnues();
    Menu("FileOpen");
    TFormLoadData* ouvrir = NouvelleFenetre<TFormLoadData>(connues);
    ASSERT_NE(ouvrir, nullptr);
    RevenirSurFenetreTheme(natal);
    PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
    Menu("SynastrieClick");
    TFormLoadData* synastrie = NouvelleFenetre<TFormLoadData>(connues);
    ASSERT_NE(synastrie, nullptr);
    ASSERT_NE(synastrie, ouvrir);

    const auto synastries = [] {
        int n = 0;
        for (TFormSynastry* w : FenetresOuvertes<TFormSynastry>()) n += w->isVisible();
        return n;
    };
    // Martin's record chosen in each list as a user chooses it.
    const int themes = f->NombreFenetresTheme();
    ASSERT_TRUE(ChoisirFicheListe(*ouvrir, "Clients.thz", "Martin,Paul"));
    EXPECT_EQ(synastries(), 0);
    EXPECT_EQ(f->NombreFenetresTheme(), themes + 1);
    ASSERT_TRUE(ChoisirFicheListe(*synastrie, "Clients.thz", "Martin,Paul"));
    EXPECT_EQ(synastries(), 1);
    EXPECT_EQ(f->NombreFenetresTheme(), themes + 1);
}

}  // namespace
