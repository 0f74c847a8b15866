// The Ascendant and MC progressions of a solar return offscreen: each listed day against the
// textbook angles turned by the Sun's mean motion, the chart taken at opening, the list that
// grows at high latitude and its second printed page.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <cmath>
#include <filesystem>

#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "techniques/progressions/Pr_Asc.h"
#include "techniques/transits/FixtureTransits.h"
#include "tests/support/FenetrePretee.h"
#include "support/BissectionBibliotheque.h"
#include "tests/support/AnglesParLaFormule.h"
#include "tests/support/TextePdf.h"

namespace fs = std::filesystem;

namespace {

class Pr_AscTest : public FixtureTransits {
protected:
    void Ouvrir(const char* latitude)
    {
        // The solar return of 2024 of the spring equinox of 2000, in Paris or further north.
        FicheCourante = TFicheClient{"Equinoxe,Test", "", "19/03/2024", "21h20m00", "Paris", latitude, "002.20", "0", "RS 2024"};
        TypeTheme = "RS";
        CalculerThemeCourant(SeparationGlyphes(7));
        fenetre = CreerFenetrePretee<TFormPr_Asc>();
    }
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    TFormPr_Asc* fenetre = nullptr;
};

// The moment (days after the chart) at which the angle, turned forward by 360°/365.25 a day,
// first reaches the target: sampled by the hour, then halved.
double Atteinte(bool mc, double cible, double ts, double e, double f)
{
    auto angle = [&](double t) {
        const double r = ts + t * 2 * M_PI / 365.25;
        return mc ? MCParLaFormule(r, e) : AscendantParLaFormule(r, e, f);
    };
    auto ecart = [&](double t) { return std::remainder(angle(t) - cible, 2 * M_PI); };
    // A fold of the angle at ±180° goes down: the target is reached going up.
    for (const TZeroBibliotheque& z : ZerosBibliotheque(ecart, 0, 366, 1.0 / 24, INFINITY))
        if (!z.descendant) return z.instant;
    return -1;
}

TEST_F(Pr_AscTest, EachListedDayIsWhenTheTurnedAngleReachesItsTarget)
{
    Ouvrir("48.52");
    const double e = Obliquite, f = (48 + 52 / 60.0) * DegVersRad, ts = TempsSideral * DegVersRad, jd = JourJulien;
    double cibles[14];
    for (int p = 1; p <= 13; ++p) cibles[p] = Positions[p][1];
    fenetre->Calculer1->trigger();
    EXPECT_EQ(fenetre->windowTitle(), "Progressions directes");
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 44);
    EXPECT_TRUE(fenetre->Imprimer1->isEnabled());
    for (int colonne : {0, 2}) {
        int verifies = 0;
        for (int r = 0; r < 44; ++r) {
            const QString date = fenetre->NewGrid->Cells(colonne, r), cible = fenetre->NewGrid->Cells(colonne + 1, r);
            if (date.isEmpty()) continue;
            const double decalage = cible[0] == 'm' ? 0 : cible[0] == 'u' ? M_PI : M_PI / 2;
            const int point = cible[2].unicode() - 64;
            // A square is either side: the day must be that of one of the two.
            std::vector<double> t{Atteinte(colonne == 2, cibles[point] + decalage, ts, e, f)};
            if (cible[0] == 'q') t.push_back(Atteinte(colonne == 2, cibles[point] - decalage, ts, e, f));
            SCOPED_TRACE(cible.toStdString());
            bool trouve = false;
            for (double x : t) trouve = trouve || (x >= 0 && date.toStdString() == JdVersDate(jd + x));
            EXPECT_TRUE(trouve) << date.toStdString();
            ++verifies;
        }
        EXPECT_GE(verifies, 40);
    }
    fenetre->Converses1->trigger();
    fenetre->Calculer1->trigger();
    EXPECT_EQ(fenetre->windowTitle(), "Progressions converses");
}

TEST_F(Pr_AscTest, ListsComeFromTheChartAsItWasWhenTheWindowOpened)
{
    Ouvrir("48.52");
    fenetre->Calculer1->trigger();
    std::vector<QString> avant;
    for (int r = 0; r < 44; ++r) avant.push_back(fenetre->NewGrid->Cells(0, r) + fenetre->NewGrid->Cells(1, r));
    // Another window computes a different chart meanwhile.
    FicheCourante.Date = "01/01/1990";
    CalculerThemeCourant(0.12f);
    fenetre->Calculer1->trigger();
    for (int r = 0; r < 44; ++r) EXPECT_EQ(fenetre->NewGrid->Cells(0, r) + fenetre->NewGrid->Cells(1, r), avant[r]) << r;
}

TEST_F(Pr_AscTest, AFastAscendantGrowsTheListAndPrintsOnFurtherPages)
{
    Ouvrir("70.00");  // beyond the polar circle the Ascendant turns back some days
    fenetre->Calculer1->trigger();
    const int lignes = fenetre->NewGrid->RowCount();
    ASSERT_GT(lignes, 44);
    EXPECT_FALSE(fenetre->NewGrid->Cells(0, lignes - 1).isEmpty() && fenetre->NewGrid->Cells(2, lignes - 1).isEmpty());
    const fs::path pdf = dossier / "asc.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->Imprimer1->trigger();
    const QString texte = TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    // One page for every 44 rows.
    EXPECT_EQ(texte.count("Progressions de l'Ascendant"), (lignes + 43) / 44);
    EXPECT_EQ(texte.count("Progressions du M.C."), (lignes + 43) / 44);
    // The last listed day is on the page.
    const QString derniere = fenetre->NewGrid->Cells(0, lignes - 1);
    if (!derniere.isEmpty()) {
        EXPECT_NE(texte.indexOf(derniere), -1);
    }
}

}  // namespace
