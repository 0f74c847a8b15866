// The node over 90 days offscreen: its eclipse and stations against swetest, its degree
// crossings against swetest's node at both ends, the caption, a refused date, and the page read
// back with pdftotext.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <swephexp.h>

#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "platform/Image.h"
#include "techniques/progressions/NLPeriod.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"
#include "tests/support/CommandesFenetre.h"
#include "support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

class NLPeriodTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        // The spring equinox of 2000 in Paris.
        CalculerNatalEssai(FicheEquinoxeParis2000(), SeparationGlyphes(7));
    }
    void TearDown() override
    {
        delete nl;
        NoeudsVrais = false;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // The window in transit mode from a date, computed on a recording surface.
    void Transit(const char* date)
    {
        nl = CreerFenetrePretee<TFormNLPeriod>();
        nl->CanvasRemplace = &trace;
        nl->RadioTransits->setChecked(true);
        nl->MaskEditDate->setText(date);
        QTest::mouseClick(nl->Button2, Qt::LeftButton);
    }
    std::vector<const TTrace*> TextesTournes(int angle) const
    {
        std::vector<const TTrace*> r;
        for (const TTrace* t : trace.DuType(TTypeTrace::Texte))
            if (t->Font.Orientation == angle) r.push_back(t);
        return r;
    }
    // The turns of the series shown: each at swetest's, drawn with its letter.
    void StationsDuNoeudVerifiees();
    TFormNLPeriod* nl = nullptr;
    TCanvasEnregistreur trace{1300, 700};
};

// The library's speed of the true node (degrees per day) at a UT Julian day: swetest prints it
// to 1e-7 degree a day, the whole speed a few seconds from a turn.
double VitesseNoeudVrai(double jd)
{
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    return swe_calc_ut(jd, SE_TRUE_NODE, SEFLG_SPEED, x, erreur) < 0 ? NAN : x[3];
}

double NoeudMoyen(double jd)
{
    char arguments[80];
    std::snprintf(arguments, sizeof arguments, "-bj%.6f -ut -pm -fPl", jd);
    const auto r = swetest::Executer(arguments);
    return r.empty() ? NAN : r[0][0];
}

TEST_F(NLPeriodTest, EclipseOfTheSpringOf2024IsMarkedWithTheSunsPlaceAndTheNextOneIsTooFar)
{
    Transit("01/03/2024");
    EXPECT_NE(nl->windowTitle().indexOf(" - Transits du NN "), -1);
    EXPECT_TRUE(nl->windowTitle().endsWith(" du 01.03.2024 au 30.05.2024")) << nl->windowTitle().toStdString();
    ASSERT_TRUE(nl->Courbe.Eclipse);
    // Greatest eclipse 8 April 2024 18:17:20 UT (swetest -solecl); the Sun at 19°23'53" Aries.
    EXPECT_NEAR(nl->Courbe.JourEclipse, DateVersJd(8, 4, 2024, (18 + 17 / 60.0 + 20 / 3600.0) / 24), 30 / 86400.0);
    EXPECT_NEAR(nl->Courbe.SoleilEclipse * RadVersDeg, 19 + 23 / 60.0 + 53 / 3600.0, 2 / 3600.0);
    const auto libelles = trace.Textes("  Eclipse solaire  ");
    ASSERT_EQ(libelles.size(), 1u);
    EXPECT_EQ(libelles[0]->Font.Color, 0xFF0000u);  // blue
    EXPECT_EQ(trace.Textes(" 19a23 ").size(), 1u);
    // The blue line stands at 38.76 days of 90 from the left edge.
    const int x = nl->GaucheNL + int(std::lround((nl->Courbe.JourEclipse - nl->JourDebutNL) * 2 * nl->PixelsParDemiJour));
    bool ligne = false;
    for (const TTrace* l : trace.DuType(TTypeTrace::Ligne))
        ligne = ligne || (l->Pen.Color == 0xFF0000u && l->Pen.Width == 2 && l->Points[0].x() == x && l->Points[1].x() == x &&
                          l->Points[0].y() == nl->HautNL);
    EXPECT_TRUE(ligne);

    delete nl;
    nl = nullptr;
    trace.Effacer();
    Transit("01/05/2024");  // the next eclipse, 2 October 2024, lies past 90 days
    EXPECT_FALSE(nl->Courbe.Eclipse);
    EXPECT_TRUE(trace.Textes("  Eclipse solaire  ").empty());
}

// Each turn of the true node at swetest's within 2 s, the node drawn there at swetest's
// longitude of that instant. Several series, so that turns the refinement's first steps leave
// a minute off are among them.
TEST_F(NLPeriodTest, TrueNodeStationsFallWithinTwoSecondsOfTheTurn)
{
    NoeudsVrais = true;
    size_t tours = 0;
    for (const char* date : {"01/03/2024", "01/06/2024", "01/09/2024", "01/12/2024"}) {
        SCOPED_TRACE(date);
        delete nl;
        trace.Effacer();
        Transit(date);
        tours += nl->Courbe.Stations.size();
        StationsDuNoeudVerifiees();
    }
    EXPECT_GE(tours, 20u);
}

void NLPeriodTest::StationsDuNoeudVerifiees()
{
    ASSERT_GE(nl->Courbe.Stations.size(), 2u);
    int lettres = 0;
    for (const TStationNoeud& s : nl->Courbe.Stations) {
        const double avant = VitesseNoeudVrai(s.Jour - 2.0 / 86400), apres = VitesseNoeudVrai(s.Jour + 2.0 / 86400);
        SCOPED_TRACE(s.Jour);
        EXPECT_EQ(avant >= 0, s.DevientRetrograde);
        EXPECT_EQ(apres >= 0, !s.DevientRetrograde);
        char arguments[80];
        std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -pt -fPl", s.Jour);
        const auto r = swetest::Executer(arguments);
        ASSERT_FALSE(r.empty());
        EXPECT_NEAR(std::remainder(s.Longitude * RadVersDeg - r[0][0], 360.0), 0, 1.0 / 3600);
        lettres += 1;
    }
    EXPECT_EQ(trace.Textes("R").size() + trace.Textes("D").size(), size_t(lettres));
    // Directions alternate.
    for (size_t i = 1; i < nl->Courbe.Stations.size(); ++i)
        EXPECT_NE(nl->Courbe.Stations[i].DevientRetrograde, nl->Courbe.Stations[i - 1].DevientRetrograde);
}

TEST_F(NLPeriodTest, BackwardDegreeCrossingsAreSplitAtTheBottomAndLabelled)
{
    Transit("01/03/2024");  // the mean node, always retrograde
    const double debut = NoeudMoyen(nl->JourDebutNL), fin = NoeudMoyen(nl->JourDebutNL + 90);
    const int degres = int(std::floor(debut)) - int(std::floor(fin));
    ASSERT_GE(degres, 4);
    EXPECT_EQ(TextesTournes(450).size(), size_t(degres));
    // Each crossing: a red line down to the bottom edge, then one from the top edge.
    const int bas = nl->HautNL + nl->HauteurNL;
    int bas_ = 0, haut_ = 0;
    for (const TTrace* l : trace.DuType(TTypeTrace::Ligne)) {
        if (l->Pen.Color != 0x0000FFu) continue;
        if (l->Points[1].y() == bas) ++bas_;
        if (l->Points[0].y() == nl->HautNL) ++haut_;
    }
    EXPECT_EQ(bas_, degres);
    EXPECT_EQ(haut_, degres);
}

TEST_F(NLPeriodTest, ProgressionStartsAtTheBirthsClockAndAnUnreadableDateDrawsNothing)
{
    nl = CreerFenetrePretee<TFormNLPeriod>();
    nl->CanvasRemplace = &trace;
    QTest::mouseClick(nl->Button2, Qt::LeftButton);
    // Born 08h35 at zone 1: 07h35 UT, so the start is JD 2451623.8160 + 1/24.
    EXPECT_NEAR(nl->JourDebutNL, 2451623.815972 + 1.0 / 24, 1e-5);
    EXPECT_NE(nl->windowTitle().indexOf(" - Progression du NN "), -1);
    EXPECT_TRUE(nl->windowTitle().endsWith(" du 20.03.2000 au 18.06.2000")) << nl->windowTitle().toStdString();
    BougerSourisSur(nl->Image1, QPoint(nl->GaucheNL + int(std::ceil(45 * 2 * nl->PixelsParDemiJour)), 100));
    EXPECT_EQ(nl->Edit1->text().left(13), "04.05.2000  4");
    EXPECT_TRUE(nl->Edit1->text().endsWith(" ans en 2045"));

    const QString titre = nl->windowTitle();
    const size_t traces = trace.Traces.size();
    nl->Autrecalcul1->trigger();
    nl->RadioTransits->setChecked(true);
    nl->MaskEditDate->setText("12/0");
    EffacerMessagesEnregistres();
    nl->Button2->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Date de début : 12/0_/____ : date incorrecte");
    EXPECT_EQ(nl->windowTitle(), titre);
    EXPECT_EQ(trace.Traces.size(), traces);
}

TEST_F(NLPeriodTest, PageCarriesTitleHeaderAndEclipseAndLeavesTheScreenAsItWas)
{
    Transit("01/03/2024");
    const fs::path pdf = dossier / "nl.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    const int gauche = nl->GaucheNL, haut = nl->HautNL;
    const float pas = nl->PixelsParDemiJour;
    nl->Imprimer1->trigger();
    EXPECT_EQ(nl->GaucheNL, gauche);
    EXPECT_EQ(nl->HautNL, haut);
    EXPECT_EQ(nl->PixelsParDemiJour, pas);
    const QString texte = TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    EXPECT_NE(texte.indexOf("Transits du NN"), -1) << texte.toStdString();
    EXPECT_NE(texte.indexOf("NN natal :"), -1);
    EXPECT_NE(texte.indexOf("Paris"), -1);
}

}  // namespace
