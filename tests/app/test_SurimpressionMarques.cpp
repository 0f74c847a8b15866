// The retrograde marks: each against its own glyph, on its right, and over no other text, on the
// charts with many retrograde bodies and on the crowded marks' charts.
#include "tests/app/PrincipaleEssai.h"
#include "tests/app/SurimpressionEssai.h"

namespace surimpression {
namespace {

class SurimpressionMarques : public Surimpression {};

// The pages and windows that write a retrograde mark beside a body's glyph, opened and printed on a
// chart with seven bodies retrograde (Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, the node): no
// mark is written over another text or run into one. The sweep's charts have few retrograde bodies
// and showed none of these; the printed synastry wrote its marks over the degrees beside them, and
// the ninety-year page a track's "0" over Jupiter's mark. Each window is worked as a user works it
// to where it writes its marks, and the marks are seen there: the persona window prints from the
// items of its menu "Imprimer", the life clock writes its transits' marks once a moment is chosen,
// the reduced chart only on the picture it puts on the clipboard, and the modern horary wheel
// (modal, a dot for the mark on screen) only on the page its "Imprimer" prints.
TEST_F(SurimpressionMarques, RetrogradeMarksStayOffTheTextsOnAChartWithManyRetrogradeBodies)
{
    // The synastry in domitude compares it with itself: both its rings carry the marks.
    ChargerDurandEnPremierTheme();
    std::ostringstream rapport;
    // What a window drew: its marks' findings, and how many of its printed pages and of its
    // pictures (on screen, or for the clipboard) carry a mark.
    const auto releve = [&rapport](const std::string& classe, const Observation& vue, int pages, int images) {
        int pagesMarquees = 0, imagesMarquees = 0;
        for (const auto& [cle, surface] : vue.surfaces)
            if (std::any_of(surface.textes.begin(), surface.textes.end(), [](const Encre& e) { return e.texte == "@"; }))
                ++(std::get<2>(cle) ? pagesMarquees : imagesMarquees);
        if (pagesMarquees < pages || imagesMarquees < images)
            rapport << classe << ": marks on " << pagesMarquees << " printed pages and " << imagesMarquees
                    << " pictures, where they belong on " << pages << " and " << images << "\n";
        std::vector<Constat> marques;
        for (const Constat& c : vue.Constats())
            if (c.texte.find("\"@\"") != std::string::npos &&
                (c.texte.find(" over ") != std::string::npos || c.texte.find(" runs into ") != std::string::npos))
                marques.push_back(c);
        Rapporter("", classe, marques, rapport);
    };

    // The modern horary page, opened from the chart window's menu and printed from its own
    // ("Imprimer") while it runs.
    {
        Observation vue;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { vue.Voir(c, t); });
        modales.stop();
        bool imprimee = false;
        RepondreFenetreModale<QDialog>([&](QDialog* d) {
            for (QAction* a : d->findChildren<QAction*>())
                if (!imprimee && a->text() == QStringLiteral("Imprimer")) {
                    ++vue.document;
                    a->trigger();
                    imprimee = true;
                }
            d->reject();
        });
        QAction* moderne = f->Action("Moderne1Click");
        ASSERT_NE(moderne, nullptr);
        moderne->trigger();
        BouclerEssai();
        modales.start(20);
        InstallerEspionCanvas(nullptr);
        EXPECT_TRUE(imprimee);
        EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres().front().texte;
        EffacerMessagesEnregistres();
        releve("TFormHoraire", vue, 1, 0);
    }

    for (const FenetreTravaillee& cas : FenetresMarquees()) {
        const std::string classe = cas.classe;
        vueRendue = [&](const Observation& vue) { releve(classe, vue, cas.pages, cas.images); };
        Constats(classe, cas.avant);
        vueRendue = nullptr;
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The tertiary progressions, opened as a user opens them (the chart window's "Progressions
// tertiaires", a window that runs modally) on the crowded marks' charts at 1366 x 768, and
// printed from their "Imprimer": the natal retrograde marks stood left of Saturn, Pluto, Mars,
// Jupiter and Uranus, at whichever corner of the glyph the ring left free, where a mark stands
// right of and below its letter; Tromsø's node, written after its ♀ at the nearest free place,
// stood under the ♀'s mark, a pixel nearer it (by their painted ink) than the ♀ itself. On the
// window's wheel and on its page each mark stands right of its own glyph, against it, and nearer
// it than any other (but the ones left to mend below).
// Marks of the tertiary wheel left to mend. Each must still show (a mark mended leaves the
// list): the chart, the finding.
const std::vector<std::pair<const char*, const char*>> MarquesTertiairesAReprendre = {};

TEST_F(SurimpressionMarques, TertiaryProgressionsSetEachMarkRightOfItsOwnGlyphOnTheCrowdedMarksCharts)
{
    std::ostringstream rapport;
    for (const CasTheme& cas : ChartsDesMarques) {
        ChargerSurLePortable(cas, 728);
        Observation vue;
        ASSERT_NE(ObserverProgressionsTertiaires(vue), nullptr) << cas.nom;
        // (Above the polar circle the program says which house system it used instead.)
        for (const auto& m : MessagesEnregistres())
            EXPECT_NE(m.texte.find("cercle polaire"), std::string::npos) << cas.nom << ": " << m.texte;
        EffacerMessagesEnregistres();
        int marques = 0;
        for (const auto& [cle, s] : vue.surfaces)
            marques += int(std::count_if(s.textes.begin(), s.textes.end(), [](const Encre& e) { return e.texte == "@"; }));
        EXPECT_GT(marques, 0) << cas.nom << ": no retrograde mark seen";
        std::vector<Constat> cotes = vue.MarquesHorsDeLeurCote();
        for (const auto& [theme, trouve] : MarquesTertiairesAReprendre) {
            if (cas.nom != std::string(theme)) continue;
            const std::string constat = trouve;
            const auto reste = [&constat](const Constat& k) { return k.texte.find(constat) != std::string::npos; };
            EXPECT_TRUE(std::any_of(cotes.begin(), cotes.end(), reste)) << theme << ": " << constat << " is mended: take it off the list";
            std::erase_if(cotes, reste);
        }
        Rapporter(std::string(cas.nom) + " chart, ", "TFormPrTert", cotes, rapport);
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The printed "Transits mobiles" on the crowded marks' charts, printed as a user prints it
// ("Imprimer"): it glued a retrograde mark to a degree ("17°43") and set a body's mark beside the
// next body (it stood from the glyph's middle where the screen sets it from its corner, half a
// glyph farther out). On the page each mark stands right of its own glyph, against it and nearer
// it than any other, and no label touches another.
TEST_F(SurimpressionMarques, PrintedMovingTransitsSetEachMarkBesideItsOwnGlyph)
{
    std::ostringstream rapport;
    int marques = 0;
    for (const CasTheme& cas : ChartsDesMarques) {
        ChargerSurLePortable(cas, 728);
        Regarder({"TFormTRMobile"}, [&](const std::string& classe, const Observation& vue) {
            Observation page;
            for (const auto& [cle, s] : vue.surfaces)
                if (std::get<2>(cle)) {
                    page.surfaces[cle] = s;
                    marques += int(std::count_if(s.textes.begin(), s.textes.end(), [](const Encre& e) { return e.texte == "@"; }));
                }
            std::vector<Constat> constats = page.LabelsQuiSeTouchent();
            const std::vector<Constat> cotes = page.MarquesHorsDeLeurCote();
            constats.insert(constats.end(), cotes.begin(), cotes.end());
            Rapporter(std::string(cas.nom) + " chart, ", classe, constats, rapport);
        });
    }
    EXPECT_GT(marques, 0) << "no retrograde mark printed";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

}  // namespace
}  // namespace surimpression
