// A comparison window computes its composite under the program's settings of the moment: with a
// synastry open, another house system chosen and applied in the options, its "Composite" and its
// "Imprimer" take it. Oracle: the library's cusps of each chart, their midpoints. And every
// picture and page of a comparison open while the settings change is, at its next view, that of a
// comparison opened afresh under them.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "platform/Image.h"
#include "tests/support/LignesPage.h"
#include "core/Angles.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Dataload.h"
#include "data/FichiersThemes.h"
#include "platform/Canvas.h"
#include "support/ListeThemesEssai.h"
#include "support/OptionsEssai.h"
#include "support/SelectionPlanetesEssai.h"
#include "techniques/synastry/Synastry.h"
#include "tests/app/PrincipaleEssai.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/ThemeEssai.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace {

// Durand 15/06/1984 14h08 Paris (+2: 12h08 UT), Martin 01/01/1980 13h00 Marseille (UT).
const TFicheClient DurandReglages = FicheDurandParis1984("2");
const TFicheClient MartinReglages = FicheMartinMarseille1980();

// The composite's cusps (degrees): for each cusp, the midpoint of the two charts' on the shorter
// arc, the library's cusps of `systeme` at each chart's moment and place.
std::array<double, 13> CompositeBibliotheque(char systeme)
{
    struct Theme {
        double jdUT, lat, lon;
    };
    const Theme themes[2] = {{swe_julday(1984, 6, 15, 12 + 8 / 60.0, SE_GREG_CAL), 48 + 52 / 60.0, 2 + 20 / 60.0},
                             {swe_julday(1980, 1, 1, 13, SE_GREG_CAL), 43 + 18 / 60.0, 5 + 24 / 60.0}};
    double c[2][13] = {}, ascmc[10] = {};
    for (int i = 0; i < 2; ++i) swe_houses_ex(themes[i].jdUT, 0, themes[i].lat, themes[i].lon, systeme, c[i], ascmc);
    std::array<double, 13> r{};
    for (int k = 1; k <= 12; ++k) r[k] = swe_degnorm(c[0][k] + swe_difdeg2n(c[1][k], c[0][k]) / 2);
    return r;
}

// The composite's cusps as the page draws them (degrees, counted from cusp 1): the twelve radial
// lines after the houses' circle, each from the circle's centre outwards.
std::vector<double> CuspidesPageComposite(const TCanvasEnregistreur& page)
{
    std::vector<double> angles;
    for (size_t i = 0; i < page.Traces.size(); ++i) {
        const TTrace& rond = page.Traces[i];
        if (rond.Type != TTypeTrace::Ellipse || rond.Pen.Width != 3) continue;
        const QPointF centre((rond.Boite.Left + rond.Boite.Right) / 2.0, (rond.Boite.Top + rond.Boite.Bottom) / 2.0);
        for (size_t j = i + 1; j < page.Traces.size() && angles.size() < 12; ++j)
            if (page.Traces[j].Type == TTypeTrace::Ligne) {
                const QPoint p = page.Traces[j].Points[0];
                angles.push_back(std::atan2(centre.y() - p.y(), p.x() - centre.x()) * RadVersDeg);
            }
        break;
    }
    if (angles.size() == 12)
        for (size_t k = angles.size(); k-- > 0;) angles[k] = swe_degnorm(angles[k] - angles[0]);
    return angles;
}

class SynastrieReglages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvrirPrincipaleBureau("synastrie-reglages", f, dossier, avant, depart));
        ASSERT_TRUE(EcrireFichesThemes((dossier / "Clients.thz").string(), {DurandReglages, MartinReglages}));
        SystemeMaisons = 1;
        durand = OuvrirThemeEssai(*f, DurandReglages);
        ASSERT_NE(durand, nullptr);
        TournerBoucleEssai();
    }
    void TearDown() override { FermerPrincipaleBureau(f, dossier, avant, depart); }

    // "Synastrie" from Durand's chart window, the saved charts chosen, Martin picked in the list.
    TFormSynastry* Synastrie()
    {
        std::set<QWidget*> connues = FenetresConnues();
        PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
        f->Action("SynastrieClick")->trigger();
        TFormLoadData* liste = FenetreOuverteDepuis<TFormLoadData>(connues);
        if (!liste) return nullptr;
        connues = FenetresConnues();
        EXPECT_TRUE(ChoisirFicheListe(*liste, "Clients.thz", "Martin,Paul"));
        return FenetreOuverteDepuis<TFormSynastry>(connues);
    }

    std::unique_ptr<TMainForm> f;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    QWidget* durand = nullptr;
};

// Opened under Placidus; Regiomontanus chosen and applied in the options; then "Composite" and
// "Imprimer" in the comparison window: the page's composite cusps are the midpoints of the two
// charts' Regiomontanus cusps, not of their Placidus cusps.
TEST_F(SynastrieReglages, TheCompositePrintedAfterTheOptionsChangeIsInTheHouseSystemApplied)
{
    TFormSynastry* w = Synastrie();
    ASSERT_NE(w, nullptr);
    AppliquerSystemeMaisonsOptions(*f, 2);

    const std::array<double, 13> regio = CompositeBibliotheque('R'), placidus = CompositeBibliotheque('P');
    // The two systems' composites tell each other apart, and the composite MC is above the
    // horizon (no angle turned over).
    double ecartMax = 0;
    for (int k = 2; k <= 12; ++k)
        ecartMax = std::max(ecartMax, std::fabs(swe_difdeg2n(swe_difdeg2n(regio[k], regio[1]), swe_difdeg2n(placidus[k], placidus[1]))));
    ASSERT_GT(ecartMax, 1.0);
    ASSERT_GE(swe_degnorm(regio[10] - regio[1]), 180.0);

    w->Composite1->trigger();
    TournerBoucleEssai();
    TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
    Printer().RemplacerCanvas(&page);
    w->Imprimer1->trigger();
    Printer().RemplacerCanvas(nullptr);
    const std::vector<double> cuspides = CuspidesPageComposite(page);
    ASSERT_EQ(cuspides.size(), 12u);
    for (int k = 2; k <= 12; ++k)
        EXPECT_NEAR(swe_difdeg2n(cuspides[k - 1], swe_degnorm(regio[k] - regio[1])), 0, 0.2) << "cuspide " << k;
    for (const auto& m : MessagesEnregistres()) EXPECT_NE(m.type, TypeMessage::Erreur) << m.texte;
}

// What a comparison shows on each of its views, each picked in its menu, and its comparison page
// printed from the bi-wheel.
struct TVuesSynastrie {
    std::vector<QImage> images;
    std::vector<QString> page;
};

TVuesSynastrie VuesSynastrie(TFormSynastry& w)
{
    TVuesSynastrie v;
    for (QAction* a : {w.ThemesSepares, w.Themespatiotemporel1, w.Composite1, w.Themesjuxtaposs1}) {
        a->trigger();
        TournerBoucleEssai();
        for (TImage* i : {w.Image1, w.ImageSpatioTemp, w.ImageSepare, w.ImageCompo})
            if (i->isVisible()) v.images.push_back(i->Picture());
    }
    TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
    Printer().RemplacerCanvas(&page);
    w.Imprimer1->trigger();
    Printer().RemplacerCanvas(nullptr);
    v.page = LignesPageEnregistree(page);
    return v;
}

// Opened under Placidus; then Koch applied in the options, "Lune noire moyenne" turned in the menu,
// Chiron unticked in the planet selection and Martin's chart window made the active one: each view
// of the comparison and its page are those of a comparison opened afresh under these settings from
// Durand's chart, both wheels of its bi-wheel in Koch's houses among them.
TEST_F(SynastrieReglages, AComparisonOpenWhileTheSettingsChangeShowsAndPrintsWhatAFreshOneDoes)
{
    TFormSynastry* ouverte = Synastrie();
    ASSERT_NE(ouverte, nullptr);
    QPointer<TFormSynastry> w(ouverte);
    AppliquerSystemeMaisonsOptions(*f, 6);
    f->Action("Lunenoiremoyenne1Click")->trigger();
    TournerBoucleEssai();
    BasculerPlaneteSelection(*f, 13);
    ASSERT_NE(ActiverThemeEssai(*f, MartinReglages, false, depart), nullptr);
    ASSERT_TRUE(w);
    const TVuesSynastrie recalculees = VuesSynastrie(*w);
    w->Fermer1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(durand));
    TournerBoucleEssai();
    TFormSynastry* fraiche = Synastrie();
    ASSERT_NE(fraiche, nullptr);
    const TVuesSynastrie neuves = VuesSynastrie(*fraiche);
    ASSERT_EQ(recalculees.images.size(), 4u);
    const char* vues[4] = {"Th. séparés", "Spatio-temp", "Composite", "Th. juxtaposés"};
    for (size_t i = 0; i < neuves.images.size() && i < recalculees.images.size(); ++i)
        EXPECT_TRUE(recalculees.images[i] == neuves.images[i]) << vues[i] << " differs from a fresh comparison's";
    ASSERT_FALSE(neuves.page.empty());
    for (size_t i = 0; i < std::max(recalculees.page.size(), neuves.page.size()); ++i)
        if (i >= recalculees.page.size() || i >= neuves.page.size() || recalculees.page[i] != neuves.page[i]) {
            ADD_FAILURE() << "the page differs at mark " << i << ":\n  "
                          << (i < recalculees.page.size() ? recalculees.page[i].toStdString() : "(nothing)")
                          << "\nwhere a fresh comparison prints\n  "
                          << (i < neuves.page.size() ? neuves.page[i].toStdString() : "(nothing)");
            break;
        }
    for (const auto& m : MessagesEnregistres()) EXPECT_NE(m.type, TypeMessage::Erreur) << m.texte;
}

}  // namespace
