// Ptolemaic directions of the spring-equinox chart: the ages asked for and the date order, the
// arcs against the Sun's right ascension from swetest, the Ascendant directed in the zodiac to a
// planet below it against its oblique ascension, the directed angles against the textbook
// angles of the turned sky, and no mundane parallel of the angles.
#include <gtest/gtest.h>

#include <cmath>

#include <QListWidget>
#include <QPushButton>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QSpinBox>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/ThemeEssai.h"
#include "tests/techniques/directions/TermesFenetreEssai.h"
#include "techniques/directions/DirMundo.h"
#include "core/Angles.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/AnglesParLaFormule.h"
#include "tests/support/TextePdf.h"
#include "tests/support/EcartAngles.h"

namespace {
const TFicheClient Equinoxe{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};

// GoogleTest builds a new fixture for each test, so a test may change `tout` or copy `theme`
// without touching its neighbours. The chart behind them is global state, which is why SetUp
// recomputes it each time.
class DirMundo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: ThemeDirMundoCourant takes no argument and works from the global
        // state that the calls before it leave, so it has to come last.
        PreparerCalculTheme(Equinoxe);
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
        RemplirTermesCourants();
        theme = ThemeDirMundoCourant();
        // Points 8, 9, 10 and 14 keep their default on both sides.
        for (int p : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15}) tout.Dirigees[p] = tout.Natales[p] = true;
        for (bool& a : tout.Aspects) a = true;
        // DansLeMonde is not set here. The mundane parallel test needs world directions and so
        // relies on that default being on.
        tout.DansLeZodiaque = true;
    }
    TThemeDirMundo theme;
    TSelectionDirMundo tout;
};

TEST_F(DirMundo, AgesOfOneYearSortedByDateAndDatedByTheSun)
{
    // "Début" 31 and "Fin" 31: the ages above 31 up to 32.
    tout.Debut = 31;
    // The bound is exclusive below and inclusive above, so neighbouring periods share no
    // direction: an age of exactly 32 belongs here and not to a period starting at 32.
    tout.FinPlus1 = 32;
    const auto lignes = CalculerDirections(theme, tout);
    // An empty list would let the loop pass unchecked, and lignes.size() - 1 further down would
    // wrap round.
    ASSERT_FALSE(lignes.empty());
    for (size_t i = 0; i < lignes.size(); ++i) {
        EXPECT_GT(lignes[i].Age, 31);
        EXPECT_LE(lignes[i].Age, 32);
        // A year of life counts 365.242 days here: an age of 31.5 falls 11505.123 days after the
        // birth.
        EXPECT_NEAR(lignes[i].Jour, theme.JourJulien + lignes[i].Age * 365.242, 1e-6);
        if (i) {
            EXPECT_LE(lignes[i - 1].Jour, lignes[i].Jour);
        }
    }
    // The Sun's right ascension, age days after birth, has grown by the arc.
    for (size_t i : {size_t(0), lignes.size() - 1}) {
        char args[128];
        std::snprintf(args, sizeof args, "-bj%.6f -p0 -fPa", theme.JourJulien + lignes[i].Age);
        const auto l = swetest::Executer(args);
        ASSERT_EQ(l.size(), 1u);
        // The natal Sun stands just short of 360°, so adding the arc passes a full turn while
        // swetest starts again from 0. The gap is therefore measured on the circle, within 10
        // seconds of arc.
        EXPECT_LT(SeparationRadians(l[0][0] * DegVersRad, theme.AscDroiteSoleil + lignes[i].Arc), 10.0 / 3600 * DegVersRad);
    }
}

TEST_F(DirMundo, StartAndEndOfThirtyListTheAgesAboveThirtyUpToThirtyOne)
{
    // The same equinox born at 06h00, whose directions run close to both ends of the 31st year
    // (29.97 and 31.41 years): the whole life once, then "Début" 30 and "Fin" 30 give the same
    // rows as those the whole life dates in (30, 31].
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "06h00m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    const TThemeDirMundo six = ThemeDirMundoCourant();
    tout.Debut = 0;
    tout.FinPlus1 = 91;
    std::vector<double> attendus;
    for (const auto& d : CalculerDirections(six, tout))
        if (d.Age > 30 && d.Age <= 31) attendus.push_back(d.Age);
    // Guards against two nearly empty lists agreeing by chance.
    ASSERT_GE(attendus.size(), 5u);
    tout.Debut = 30;
    tout.FinPlus1 = 31;
    const auto lignes = CalculerDirections(six, tout);
    ASSERT_EQ(lignes.size(), attendus.size());
    // The filter above kept the order of the whole-life list, so row i must match row i: narrowing
    // the period may drop rows but neither reorder nor re-date them.
    for (size_t i = 0; i < lignes.size(); ++i) EXPECT_DOUBLE_EQ(lignes[i].Age, attendus[i]);
}

TEST_F(DirMundo, NoMundaneParallelOfTheAnglesNorWorldConjunctionOfAPointWithItself)
{
    tout.FinPlus1 = 91;
    const auto lignes = CalculerDirections(theme, tout);
    int paralleles = 0;
    for (const auto& d : lignes) {
        if (d.Monde && d.Aspect == "\xC3\x95") {
            ++paralleles;
            EXPECT_NE(d.P2, 11);
            EXPECT_NE(d.P2, 12);
        }
        if (d.Monde && d.Aspect == "\xC2\xBA") {
            EXPECT_NE(d.P1, d.P2);
        }
    }
    // Without at least one parallel the checks on P2 would prove nothing.
    EXPECT_GT(paralleles, 0);
}

TEST_F(DirMundo, AscendantDirectedInTheZodiacToAPlanetBelowIt)
{
    const double e = theme.Obliquite, phi = theme.Cadre.Latitude;
    for (double ecartDeg : {4.0, 11.0, 23.0}) {
        // Mercury moved just below the Ascendant, on the ecliptic.
        const double lambda = std::fmod(Positions[11][6] + ecartDeg * DegVersRad, 2 * M_PI);
        // A copy, so that each distance starts from the untouched chart.
        TThemeDirMundo t = theme;
        t.Points[3].Longitude = lambda;
        t.Points[3].AscDroite = std::fmod(std::atan2(std::sin(lambda) * std::cos(e), std::cos(lambda)) + 2 * M_PI, 2 * M_PI);
        // With zero ecliptic latitude the declination depends on the longitude alone: sin d = sin
        // e sin l.
        t.Points[3].Declinaison = std::asin(std::sin(e) * std::sin(lambda));
        // Must follow the three coordinates just written; otherwise the derived values would still
        // be those of Mercury's real place.
        CalculerDomitudesEtHeuresTemporelles(t);
        TSelectionDirMundo s;
        // One directed point, one natal point and one aspect, so that exactly one row can come
        // out.
        s.Dirigees[11] = s.Natales[3] = s.Aspects[0] = true;
        s.DansLeMonde = false;
        s.DansLeZodiaque = true;
        const auto lignes = CalculerDirections(t, s);
        ASSERT_EQ(lignes.size(), 1u) << ecartDeg;
        const double ao = t.Points[3].AscDroite - std::asin(std::tan(phi) * std::tan(t.Points[3].Declinaison));
        // The Ascendant's oblique ascension is RAMC + 90°. For the 4° gap, the planet's is about
        // 24.3° and RAMC about 291.9°: 24.3 - 291.9 - 90 = -357.6°, which the remainder brings to
        // an arc of 2.4°.
        const double attendu = std::remainder(ao - theme.Cadre.RAMC - M_PI / 2, 2 * M_PI);
        EXPECT_NEAR(lignes[0].Arc, attendu, 1.0 / 60 * DegVersRad) << ecartDeg;
        EXPECT_EQ(lignes[0].P1, 11);
        EXPECT_EQ(lignes[0].P2, 3);
        // The Ascendant directed by that arc stands on the planet.
        EXPECT_LT(SeparationRadians(lignes[0].Ascendant, lambda), 1.0 / 60 * DegVersRad);
    }
}

TEST_F(DirMundo, DirectedAnglesAreTheAnglesOfTheTurnedSky)
{
    const double e = theme.Obliquite, phi = theme.Cadre.Latitude;
    for (double arcDeg : {0.5, 17.0, 44.0, 89.0}) {
        TDirectionMundo d;
        CalculDesTermes(theme, arcDeg * DegVersRad, d);
        // Turning the sky adds the arc to RAMC and leaves latitude and obliquity alone. The sum is
        // not reduced: 291.9° + 89° gives 380.9°.
        const double ramc = theme.Cadre.RAMC + arcDeg * DegVersRad;
        EXPECT_LT(SeparationRadians(d.Ascendant, AscendantParLaFormule(ramc, e, phi)), 1.0 / 60 * DegVersRad) << arcDeg;
        EXPECT_LT(SeparationRadians(d.MC, MCParLaFormule(ramc, e)), 1.0 / 60 * DegVersRad) << arcDeg;
    }
}

TFormDirMundo* Ouvrir()
{
    // The cast gives null if the window created is of another class, hence the callers' null
    // checks.
    return qobject_cast<TFormDirMundo*>(CreerFenetrePretee("TFormDirMundo", nullptr));
}

TEST_F(DirMundo, OpeningAndClosingLeavesTheTermsSettingAsFound)
{
    VerifierTermesDeLaFenetre<TFormDirMundo>(Ouvrir);
}

TEST_F(DirMundo, RefusedInputsGiveTheirMessagesAndLeaveTheTable)
{
    // A null message marks an accepted input. The period limit is tested on both sides: 39 to 130
    // spans 91 years and is refused, 40 to 130 spans 90 and passes. Equal ages pass too, as one
    // single year.
    struct Cas { int debut, fin; bool sansDirigee, sansType; const char* message; } cas[] = {
        {0, 90, true, false, "Vous devez choisir au moins une planète à diriger"},
        {50, 40, false, false, "L'âge final doit être supérieur à l'âge de départ"},
        {39, 130, false, false, "Limitez la période à 90 années"},
        {0, 90, false, true, "Vous devez choisir au moins un type de directions"},
        {31, 31, false, false, nullptr},
        {40, 130, false, false, nullptr},
    };
    for (const auto& c : cas) {
        // The message record outlives a window, so it is emptied for the count of one to hold per
        // case.
        EffacerMessagesEnregistres();
        TFormDirMundo* f = Ouvrir();
        ASSERT_NE(f, nullptr);
        f->SpinEditDebut->setValue(c.debut);
        f->SpinEditFin->setValue(c.fin);
        // Unchecking this one item is enough for the refusal only if the window opens with no
        // other planet to direct checked.
        if (c.sansDirigee) f->CheckListProgr->item(0)->setCheckState(Qt::Unchecked);
        if (c.sansType) f->CheckListTypeDir->item(0)->setCheckState(Qt::Unchecked);
        if (!c.message) f->BitBtnSelectAll->click();
        f->ButtonCalculer->click();
        if (c.message) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.message;
            EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
            EXPECT_TRUE(f->NewGrid->Cells(0, 0).isEmpty());
        } else {
            EXPECT_TRUE(MessagesEnregistres().empty()) << c.debut;
            for (const auto& d : f->Directions) {
                EXPECT_GT(d.Age, c.debut);
                // The end age typed is included whole: 31 lets ages run up to 32.
                EXPECT_LE(d.Age, c.fin + 1);
            }
            if (c.debut == 40) {
                ASSERT_FALSE(f->Directions.empty());
                EXPECT_EQ(f->NewGrid->Cells(5, 0).toStdString(), InstantAttendu(f->Directions[0].Jour, "%d.%m.%Y"));
                EXPECT_TRUE(f->NewGrid->Cells(7, 0).endsWith(" c"));
            }
        }
        f->close();
    }
}

TEST_F(DirMundo, PrintedTableRunsOnFurtherPages)
{
    TFormDirMundo* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    f->BitBtnSelectAll->click();
    f->CheckListTypeDir->item(1)->setCheckState(Qt::Checked);
    f->ButtonCalculer->click();
    const int n = int(f->Directions.size());
    // The first three pages hold 61 + 65 + 65 = 191 rows, so more than 200 reach a fourth. With
    // 201 rows the count below gives 1 + (201 - 61 + 64) / 65 = 4, the division rounding a part
    // page up.
    ASSERT_GT(n, 200);
    // The process number keeps test runs side by side from writing the same file.
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / ("dirmundo-essai-" + std::to_string(::getpid()) + ".pdf");
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    // A list page stands upright whatever the page before it.
    Printer().SetOrientation(poLandscape);
    f->ButtonImprimer->click();
    // Cleared at once, so that later printing in this process is not sent to the file.
    unsetenv("VESPRA_PRINT_PDF");
    EXPECT_EQ(Printer().Orientation(), poPortrait);
    const QString taille = QString::fromStdString(InfoPdf(pdf)).section("Page size:", 1).section('\n', 0, 0);
    // The size reads "width x height", so words 0 and 2 are the two numbers.
    const QStringList mots = taille.simplified().split(' ');
    ASSERT_GE(mots.size(), 3) << taille.toStdString();
    EXPECT_LT(mots[0].toDouble(), mots[2].toDouble()) << taille.toStdString();
    const QString texte = TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    std::filesystem::remove(pdf);
    // 61 rows under the caption and headings, then 65 a page without them.
    EXPECT_EQ(texte.count('\f'), 1 + (n - 61 + 64) / 65);
    EXPECT_EQ(texte.count("Directions primaires (Termes : Ptol"), 1);
    EXPECT_EQ(texte.count("Dom P1"), 1);
    EXPECT_NE(texte.indexOf(f->NewGrid->Cells(5, n - 1)), -1);
    // Row 62 opens the second page, row 127 the third.
    const QStringList pages = texte.split('\f');
    ASSERT_GE(pages.size(), 3);
    // Pages and grid rows count from 0: page 1 opens with row index 61, page 2 with 126.
    for (int p = 1; p <= 2; ++p) {
        const QString premiere = pages[p].trimmed().section('\n', 0, 0);
        EXPECT_TRUE(premiere.contains(f->NewGrid->Cells(5, 61 + 65 * (p - 1)))) << premiere.toStdString();
        EXPECT_TRUE(premiere.contains(f->NewGrid->Cells(7, 61 + 65 * (p - 1)))) << premiere.toStdString();
    }
    f->close();
}

}  // namespace
