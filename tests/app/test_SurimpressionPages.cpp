// The overlap rule on printed pages: the main menu's print commands, every window printed after
// each of its buttons, every page's footer, the solar return printed on Paris 1984's chart.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

class SurimpressionPages : public Surimpression {};

// Pages the sweep after each button still finds at fault, left to mend: the window, and what its
// page shows. Each must still show it (a window mended leaves the list).
const std::vector<Exception> PagesAReprendre = {};

// The pages the main menu's "Impressions" commands print, from the chart window the fixture
// opened: each one watched as the windows' pages are.
TEST_F(SurimpressionPages, NoPrintCommandOfTheMainMenuDrawsATextOverAnotherOrOutOfItsPage)
{
    std::ostringstream rapport;
    int commandes = 0;
    SurChaqueEcran({std::begin(CasThemes), std::end(CasThemes)}, {QSize(1366, 768)}, [&](const CasTheme& cas, QSize) {
        // The derived chart needs a house to number I: the chart window's, set for each chart.
        ASSERT_NE(FenetreThemeActive(), nullptr);
        FenetreThemeActive()->MaisonDerivee = 4;
        for (const TElementMenu& e : ArbreMenu()) {
            if (e.chemin.size() != 3 || e.chemin[1] != "Impressions" || e.gestionnaire.empty()) continue;
            QAction* a = f->Action(e.gestionnaire);
            ASSERT_NE(a, nullptr) << e.gestionnaire;
            ++commandes;
            Observation vue;
            int pages = 0;
            InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                if (!c.EstImprimante()) return;
                vue.Voir(c, t);
                pages = std::max(pages, Printer().PageNumber());
            });
            a->trigger();
            BouclerEssai();
            InstallerEspionCanvas(nullptr);
            EXPECT_GT(pages, 0) << e.chemin.back().toStdString() << " printed nothing";
            Rapporter(std::string(cas.nom) + " chart, ", e.chemin.back().toStdString(),
                      Retenus("Impressions", vue.Constats()), rapport);
        }
    });
    EXPECT_EQ(commandes, 8 * static_cast<int>(std::size(CasThemes)));
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The solar return of Paris 1984's chart, opened as a user opens it ("Révolution Solaire", the year and
// the place typed, "OK") at 1366 x 768 and printed from its menu ("Imprimer"): on its page no
// degree runs into another, none is written over another text or crossed by a line. On a screen
// without a task bar: the window's picture is taller there, its glyphs spread
// otherwise, and the page's "15°22" stood against "06°32" (on a work area less a task bar, as the
// sweep watches it, no degree of that page met another).
TEST_F(SurimpressionPages, PrintedSolarReturnOfParis1984RunsNoDegreeIntoAnother)
{
    ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 768);
    // The fixture's timer closes every dialog: this one is answered as a user answers it.
    modales.stop();
    bool repondu = false;
    RepondreFenetreModale<TFormDataRS>([&](TFormDataRS* d) {
        repondu = true;
        TaperChamp(d->MaskEdit1, QStringLiteral("2026"));
        TaperChamp(d->EditVille, QStringLiteral("Paris"));
        TaperChamp(d->EditLat, QStringLiteral("48.51"));
        TaperChamp(d->EditLong, QStringLiteral("2.21"));
        QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    QAction* commande = f->Action("RevolutionSolaireClick");
    ASSERT_NE(commande, nullptr);
    TFormRS* rs = FenetreOuvertePar<TFormRS>([&] { commande->trigger(); });
    modales.start(20);
    ASSERT_TRUE(repondu);
    ASSERT_NE(rs, nullptr);
    BouclerEssai();
    Observation vue;
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (c.EstImprimante()) vue.Voir(c, t);
    });
    rs->Imprimer1->trigger();
    InstallerEspionCanvas(nullptr);
    rs->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::ostringstream rapport;
    Rapporter("", "RS page", vue.Constats(), rapport);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// Every window's pages on the reference chart, printed as a user prints them: the product's banner
// and the author's line are texts of their own. The printed "Transits mobiles" wrote them as one
// ("Vespra 8.6Vespra, AGPL-3.0"), which no overlap of inks shows.
TEST_F(SurimpressionPages, EveryPageWritesItsFooterLinesApart)
{
    const QString banniere = QString::fromUtf8(BanniereProduit).trimmed(), auteur = QString::fromUtf8(NomAuteurPied);
    std::ostringstream rapport;
    int pieds = 0;
    ChargerSurLePortable(CasThemes[0], 728);
    Regarder(FenetresEnregistrees(), [&](const std::string& classe, const Observation& vue) {
        for (const auto& [cle, s] : vue.surfaces) {
            if (!std::get<2>(cle)) continue;
            for (const Encre& e : s.textes) {
                const QString t = e.texte.trimmed();
                if (t == banniere || t == auteur) {
                    ++pieds;
                    continue;
                }
                if (t.contains(banniere) || t.contains(auteur))
                    rapport << classe << ", page " << std::get<2>(cle) << ": \"" << t.toStdString()
                            << "\" holds a footer line and another text\n";
            }
        }
    });
    EXPECT_GT(pieds, 0) << "no page's footer seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// Every window of the registry, on Paris 1984's chart on the laptop, printed after each of its
// buttons, pressed in turn as a user presses them: the sweeps printed a window as it opened or
// after "Calculer" only, and the profected chart's page after "Anniversaire" laid its table of
// lunar returns over the aspect grid and under the wheel ("27°15" on "17.11.2042"), the
// progressed lunar phases ran past the foot of their sheet, the fixed stars' conjunctions wrote
// a long name over its constellation and the comparison page's aspect resonances ran past its
// frame. No page writes a text over another, across a line or out of
// its frame, whatever was pressed before it.
TEST_F(SurimpressionPages, EveryWindowPrintsNoTextOverAnotherAfterEachOfItsButtons)
{
    std::ostringstream rapport;
    for (const std::string& classe : FenetresEnregistrees()) {
        // Each on the chart as loaded: a window may leave the shared chart moved (to its return,
        // its moment), as it is left to the user. The comparisons take Marseille 1980's chart
        // first.
        FicheCourante = Marseille1980;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        premierSurimpression = PremierThemeCourant();
        ChargerSurLePortable({"Paris 1984", &Paris1984, false}, 728);
        // The pages: a window's picture is drawn again over itself at each button, as the
        // sweeps on screen see it once opened and once computed.
        std::vector<Constat> pages = Retenus(classe, Constats(classe, {}, true));
        std::erase_if(pages, [](const Constat& c) { return !c.texte.starts_with("page "); });
        bool aReprendre = false;
        for (const Exception& e : PagesAReprendre) aReprendre = aReprendre || classe == e.texte;
        if (aReprendre)
            EXPECT_FALSE(pages.empty()) << classe << " prints clean now: take it off the pages left to mend";
        else
            Rapporter("", classe, pages, rapport);
    }
    EXPECT_GT(boutonsPresses, 100) << "the windows' buttons were not found";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
