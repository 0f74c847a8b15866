// The horary pages, on screen at every screen size and printed: texts clear of their lines and
// boxes.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

class SurimpressionHoraire : public Surimpression {};

// The horary pages, opened as a user opens them (a chart window, then "Prévisionnel › Thème
// horaire › Traditionnel" or "Moderne"), on each chart of a case at each of its screen sizes, the
// work area less a task bar. No text of either page on screen is crossed by a line or a box's side,
// nor written over another.
TEST_F(SurimpressionHoraire, HoraryPagesKeepTheirTextsClearOfTheirLinesAndBoxes)
{
    const struct {
        std::vector<CasTheme> charts;
        std::vector<QSize> ecrans;
        const char* ce;
    } cas[] = {
        {{std::begin(CasThemes), std::end(CasThemes)},
         {QSize(1366, 768), QSize(1920, 1080)},
         "the frame's right side ran through the 30° ruler's degrees (\"20°\") and the box of the mutual "
         "receptions through the rows it holds (\" Dom  Dom\")"},
        // Narrow, the modern page's glyphs were spread by a fixed angle on a small wheel.
        {{CasThemes[0], CasThemes[1]},
         {QSize(800, 800), QSize(800, 600), QSize(1280, 720)},
         "800 wide, the modern page's \"Aspects de la Lune\" ran across the frame's right side and the South "
         "Node's retrograde mark lay on the Part of Fortune; 600 high, the traditional wheel's house circle ran "
         "through the heading's date and its \"MC\" and \"IX\" over it, and once the wheel made smaller its "
         "circle through the numeral \"XII\"; at 1280 x 720 the middle line ran through its \"FC\""},
    };
    for (const auto& c : cas) {
        std::ostringstream rapport;
        SurChaqueEcran(c.charts, c.ecrans, [&](const CasTheme& theme, QSize ecran) {
            for (const char* commande : {"Traditionnel1Click", "Moderne1Click"}) {
                Observation vue;
                InstallerEspionCanvas([&](const TCanvas& k, const TTrace& t) { vue.Voir(k, t); });
                QAction* a = f->Action(commande);
                ASSERT_NE(a, nullptr) << commande;
                a->trigger();
                BouclerEssai();
                InstallerEspionCanvas(nullptr);
                EXPECT_TRUE(MessagesEnregistres().empty()) << commande << ": " << MessagesEnregistres().front().texte;
                EffacerMessagesEnregistres();
                EXPECT_FALSE(vue.surfaces.empty()) << commande << " drew nothing";
                Rapporter(ChartEtEcran(theme, ecran), commande, vue.Constats(), rapport);
            }
        });
        EXPECT_TRUE(rapport.str().empty()) << "(where " << c.ce << ")\n" << rapport.str();
    }
}

// The horary pages printed as a user prints them: the window opened from the chart window's menu
// ("Thème horaire › Traditionnel" or "Moderne"), then its own "Imprimer". On the traditional page
// the heading's date line ran over the wheel's "X", "IX" and "MC", the MC axis through a glyph's
// retrograde mark and a degree over another mark. On the three charts, on the chart with seven
// bodies retrograde and on the horary tests' questions, no text of the page is crossed by a line
// or a box's side, written over another or out of its page.
TEST_F(SurimpressionHoraire, PrintedHoraryPagesKeepTheirTextsClearOfTheirLinesAndBoxes)
{
    std::vector<CasTheme> charts(std::begin(CasThemes), std::end(CasThemes));
    charts.push_back({"Paris 1984", &Paris1984, false});
    // The questions the horary window's own tests ask (noon at Paris): on the last, the Moon's
    // glyph stood on the Descendant's axis and Mars's on a cusp line, the glyphs spread apart
    // again after they had been moved off the lines.
    const TFicheClient questions[] = {
        {"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""},
        {"Question", "", "10/04/1995", "12h00m00", "Paris", "48.52", "2.20", "0", ""},
        {"Question", "", "12/05/2026", "12h00m00", "Paris", "48.52", "2.20", "0", ""},
    };
    for (const TFicheClient& q : questions) charts.push_back({q.Date.c_str(), &q, false});
    std::ostringstream rapport;
    for (const CasTheme& cas : charts) {
        ChargerSurLePortable(cas, 728);
        for (const char* commande : {"Traditionnel1Click", "Moderne1Click"}) {
            QAction* a = f->Action(commande);
            ASSERT_NE(a, nullptr) << commande;
            Observation vue;
            int pages = 0;
            // The fixture's timer closes every dialog: this window is worked as a user works it.
            modales.stop();
            bool ouverte = false;
            RepondreFenetreModale<TFormHoraire>([&](TFormHoraire* h) {
                ouverte = true;
                QAction* imprimer = nullptr;
                QAction* fermer = nullptr;
                for (QAction* m : h->findChildren<QAction*>()) {
                    if (m->text() == QStringLiteral("Imprimer")) imprimer = m;
                    if (m->text() == QStringLiteral("Fermer")) fermer = m;
                }
                EXPECT_NE(imprimer, nullptr) << commande;
                InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                    if (!c.EstImprimante()) return;
                    vue.Voir(c, t);
                    pages = std::max(pages, Printer().PageNumber());
                });
                if (imprimer) imprimer->trigger();
                InstallerEspionCanvas(nullptr);
                if (fermer) fermer->trigger();
                else h->reject();
            });
            a->trigger();
            modales.start(20);
            BouclerEssai();
            ASSERT_TRUE(ouverte) << commande;
            EXPECT_TRUE(MessagesEnregistres().empty()) << commande << ": " << MessagesEnregistres().front().texte;
            EffacerMessagesEnregistres();
            EXPECT_GT(pages, 0) << cas.nom << ", " << commande << " printed nothing";
            Rapporter(std::string(cas.nom) + " chart, page of ", commande, vue.Constats(), rapport);
        }
    }
    GrandesMaisons = false;
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
