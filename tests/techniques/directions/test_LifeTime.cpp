// The life wheel: the scale against hand-worked logarithms, the age table's rows (the point
// opposite the Ascendant, weeks before birth, days in the first year, the birth row's place in the
// order) and the window's caption, table and printed page.
#include <gtest/gtest.h>

#include <QColor>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QUrl>

#include <cmath>
#include <cstdlib>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "platform/Image.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Datatp.h"
#include "core/Varglob.h"
#include "platform/Aide.h"
#include "support/DossierEssai.h"
#include "support/ThemeEssai.h"
#include "techniques/directions/LifeTime.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/AideEssai.h"
#include "tests/support/CommandesFenetre.h"

namespace {
TEST(LifeTime, ScaleByHand)
{
    // 120 log10(13.04436429 A + 10) - 120: log10(101.3105) = 2.005654, log10(336.109) = 2.526481.
    struct Cas { double annees, angle; } cas[] = {{0, 0}, {1, 43.508}, {7, 120.679}, {25, 183.178}, {75, 239.388}};
    for (const auto& c : cas) EXPECT_NEAR(AngleAgeVie(c.annees), c.angle, 0.001) << c.annees;
    // Conception at 240°, birth (about 9.2 months on) back at the Ascendant.
    EXPECT_NEAR(AnglePrenatal(12 / 13.04436429), 240, 1e-9);
    EXPECT_NEAR(AnglePrenatal(9.2), 360, 0.01);
}

TEST(LifeTime, AgeTableRows)
{
    const double J = 2451624.0;
    double l[16] = {};
    for (int p = 1; p <= 15; ++p) l[p] = std::fmod(p * 53.0 + 7, 360) * DegVersRad;
    l[11] = 100 * DegVersRad;
    l[1] = 280 * DegVersRad;  // the Sun opposite the Ascendant
    l[2] = 340.001 * DegVersRad;  // the Moon just past the start of the prenatal span
    l[3] = 110 * DegVersRad;  // Mercury 10° past the Ascendant: months after birth
    const auto r = CalculerAgesVie(l, J);
    // 13 points x (8 + 6) aspect points, less the Ascendant on itself, and the birth row.
    ASSERT_EQ(r.size(), 13u * 14 - 1 + 1);
    auto ligne = [&](int aspect, int point) {
        for (const auto& x : r)
            if (x.Points == (CarAnsi(186 + aspect) + CarAnsi(64 + point)).toStdString()) return x;
        return TLigneAgeVie{};
    };
    // The Sun's conjunction point at 180°: 10^2.5 / 13.04436429 - 0.75 = 23.4925 years.
    const TLigneAgeVie soleil = ligne(0, 1);
    EXPECT_EQ(soleil.Cle, "08580.446");
    EXPECT_EQ(soleil.Age, "23a 05");
    // just past 240° is the first prenatal week count: 52 / 13.04436429 = 3.99 weeks, truncated to 3.
    const TLigneAgeVie lune = ligne(0, 2);
    EXPECT_EQ(lune.Age, "3 s");
    EXPECT_EQ(lune.Cle, "-00003.986");
    // 10°: 10^(130/120) / 13.04436429 - 0.75 = 0.17878 years = 65.3 days.
    EXPECT_EQ(ligne(0, 3).Age, "65 j");
    // Rows before birth first, then birth, then the ages.
    size_t naissance = 0;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].Date == "Naiss.") naissance = i;
    ASSERT_GT(naissance, 0u);
    EXPECT_EQ(r[naissance].Points, "K");
    for (size_t i = 0; i < r.size(); ++i) {
        if (i < naissance) {
            EXPECT_EQ(r[i].Cle[0], '-') << i;
        } else if (i > naissance) {
            EXPECT_NE(r[i].Cle[0], '-') << i;
        }
    }
}

TEST(LifeTime, WindowCaptionTableAndPage)
{
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "06h00m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    EffacerMessagesEnregistres();
    auto* f = qobject_cast<TFormLifeTime*>(CreerFenetrePretee("TFormLifeTime", nullptr));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowTitle().endsWith(" : Les temps d'une vie"));
    EXPECT_EQ(f->NewGrid->RowCount(), 13 * 14);
    int naissance = -1;
    for (int i = 0; i < f->NewGrid->RowCount(); ++i)
        if (f->NewGrid->Cells(3, i) == "Naiss.") naissance = i;
    ASSERT_GE(naissance, 0);
    EXPECT_TRUE(f->NewGrid->Cells(4, naissance - 1).startsWith('-'));
    EXPECT_FALSE(f->NewGrid->Cells(4, naissance + 1).startsWith('-'));
    // The page goes to a scratch folder of this test: the program folder may not exist yet.
    const std::filesystem::path dossier = NouveauDossierEssai("lifetime");
    const QString pdf = QString::fromStdString((dossier / "lifetime.pdf").string());
    qputenv("VESPRA_PRINT_PDF", pdf.toLocal8Bit());
    ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer"));
    qunsetenv("VESPRA_PRINT_PDF");
    EXPECT_GT(QFile(pdf).size(), 1000);
    f->close();
    std::filesystem::remove_all(dossier);
}


TEST(LifeTime, TheBandTurnsFromChildhoodToTheRestOfLifeAtTheSevenYearTick)
{
    // 120 log10(13.04436429 x 7 + 10) - 120 = 120.679°: from the birth on the left (screen angle
    // 180°, counter-clockwise, y upwards) the seventh year lies at 300.68°.
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "06h00m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    auto* f = qobject_cast<TFormLifeTime*>(CreerFenetrePretee("TFormLifeTime", nullptr));
    ASSERT_NE(f, nullptr);
    const QImage& img = f->Image1->Picture();
    const int H = img.height(), xc = img.width() / 2, yc = H / 2;
    const int r6 = std::lround(0.4 * H), r7 = std::lround(1.1 * r6);
    const double r = r6 + 0.75 * (r7 - r6);
    auto pixel = [&](double angleDeg) {
        const double a = angleDeg * DegVersRad;
        return img.pixelColor(int(std::lround(xc + r * std::cos(a))), int(std::lround(yc - r * std::sin(a))));
    };
    const QColor enfance(0xFF, 0xCB, 0xE4), suite(0xFF, 0xFF, 0x8E), avant(0xB9, 0xFF, 0xFF);
    struct Cas { double angle; QColor attendu; } cas[] = {
        {240, enfance}, {299.2, enfance}, {302.2, suite}, {17, suite}, {57, suite}, {61, avant}, {170, avant},
    };
    for (const auto& c : cas) EXPECT_EQ(pixel(c.angle).rgb(), c.attendu.rgb()) << c.angle;
    // The tick itself, dark across the band on the 300.68° line.
    bool trait = false;
    for (double d = -0.25; d <= 0.25; d += 0.05) trait |= pixel(300.679 + d).lightness() < 100;
    EXPECT_TRUE(trait);
    f->close();
}


TEST(LifeTime, F1OpensTheWindowsOwnHelpPageNotTheGeneralOne)
{
    // The life wheel and the Ptolemaic table open their own pages, from the grid with the focus.
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "06h00m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    RemplirTermesCourants();
    struct Cas { const char* classe; const char* page; } cas[] = {
        {"TFormLifeTime", "TempsdUneVie.htm"},
        {"TFormDirMundo", "DirectionsPtolemee.htm"},
    };
    for (const auto& c : cas) {
        QWidget* f = CreerFenetrePretee(c.classe, nullptr);
        ASSERT_NE(f, nullptr);
        TKStringGrid* grille = f->findChild<TKStringGrid*>();
        ASSERT_NE(grille, nullptr);
        EXPECT_EQ(PagesAideF1({grille}), std::vector<std::string>{c.page}) << c.classe;
        f->close();
    }
}

}  // namespace
