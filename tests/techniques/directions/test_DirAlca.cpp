// The Alcabitius directions on the spring equinox of 2000: the Moons of the prenatal syzygies
// against swetest, the MC directed onto the Sun in right ascension from swetest's ARMC, the
// three systems, the rows that accumulate and the checks of the period.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QScrollBar>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>

#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "techniques/directions/DirAlca.h"
#include "techniques/directions/FixtureDirections.h"
#include "support/InstantsSwetest.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

namespace {
class DirAlcaTest : public FixtureDirections {
protected:
    void SetUp() override
    {
        FixtureDirections::SetUp();
        OuvrirTheme(7.5);
        // The natal Moon is noted before the window exists, so that a later comparison shows
        // whether working out the prenatal Moons disturbed the chart.
        luneNatale = Positions[2][1];
        fenetre = CreerFenetrePretee<TFormDirAlca>();
        PreparerReponses({});
    }
    void TearDown() override
    {
        delete fenetre;
        FixtureDirections::TearDown();
    }
    // Ticks the given zero-based rows and leaves the others as they are, so successive calls on
    // one list add up.
    void Cocher(QListWidget* l, std::initializer_list<int> items)
    {
        for (int i : items) l->item(i)->setCheckState(Qt::Checked);
    }
    double luneNatale = 0;
    TFormDirAlca* fenetre = nullptr;
};

TEST_F(DirAlcaTest, PrenatalMoonsAreSwetestsAtTheSyzygies)
{
    // Point 11 is the Moon at the new Moon before birth, point 12 at the full Moon, which falls
    // less than three hours before the birth at 7h35.
    struct Cas { const char* instant; int point; } cas[] = {{"-b6.3.2000 -ut5:17", 11}, {"-b20.3.2000 -ut4:44", 12}};
    for (const Cas& c : cas) {
        const auto lune = swetest::Executer(std::string(c.instant) + " -p1 -fPl");
        ASSERT_EQ(lune.size(), 1u);
        // The remainder brings the difference within 180° either way, so 359.99 against 0.01
        // counts as 0.02. One minute of arc is allowed because the instants are given to the
        // minute, in which the Moon moves about half of that.
        EXPECT_NEAR(std::remainder(fenetre->Theme.P[c.point].Lon / DegVersRad - lune[0][0], 360) * 60, 0, 1.0) << c.instant;
    }
    EXPECT_TRUE(fenetre->EditPL->text().startsWith("_  "));
    EXPECT_TRUE(fenetre->EditNL->text().startsWith("]  "));
    // The chart's own Moon is left as it was.
    EXPECT_EQ(Positions[2][1], luneNatale);
}

TEST_F(DirAlcaTest, MCToSunInRightAscensionByNaibod)
{
    const auto armc = swetest::Executer("-b20.3.2000 -ut7:35 -p -house0,51.4833333,P -fPl");
    const auto ad = swetest::Executer("-b20.3.2000 -ut7:35 -p0 -fPa");
    // The rows are the twelve cusps, then the Ascendant, the MC and the ARMC, hence index 14
    // below.
    ASSERT_GE(armc.size(), 15u);
    ASSERT_EQ(ad.size(), 1u);
    const double arc = std::fmod(ad[0][0] - armc[14][0] + 720, 360);
    // The arc from the ARMC to the Sun's right ascension is turned into years at 0.98565° a year:
    // 68° would give 68.99 years, shown as 68 ans 11 mois because months are truncated.
    const double age = arc / 0.98565;
    // One moving point (the MC), one natal point (the Sun) and one aspect (the conjunction) are
    // ticked, so exactly one row can come out.
    Cocher(fenetre->CheckListProgr, {8});
    Cocher(fenetre->CheckListNatal, {0});
    Cocher(fenetre->CheckListAspect, {0});
    fenetre->GroupePasSolaire->button(1)->click();
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(fenetre->NewGrid->RowCount(), 1);
    EXPECT_EQ(fenetre->NewGrid->Cells(0, 0), "L " + CarAnsi(186) + " A");
    EXPECT_EQ(fenetre->NewGrid->Cells(5, 0), "ADr  ");
    EXPECT_EQ(fenetre->NewGrid->Cells(3, 0), QString("%1 ans %2 mois").arg(int(age)).arg(int((age - int(age)) * 12), 2, 10, QChar('0')));
    const QString d = fenetre->NewGrid->Cells(2, 0);
    // The age is counted in days from the birth's Julian day, and the date shown may differ by up
    // to four days.
    EXPECT_NEAR(DateVersJd(d.left(2).toInt(), d.mid(3, 2).toInt(), d.mid(6, 4).toInt(), 0.5), JourJulien + age * 365.242, 4)
        << d.toStdString();
}

TEST_F(DirAlcaTest, ThreeSystemsLabelTheirRowsAndRowsAccumulate)
{
    Cocher(fenetre->CheckListProgr, {0, 1, 7, 8});
    Cocher(fenetre->CheckListNatal, {0, 1, 2, 3, 4});
    Cocher(fenetre->CheckListAspect, {0, 1, 2, 3, 4});
    // This choice runs the three systems together, and the label in column 5 tells their rows
    // apart.
    fenetre->GroupeDirection->button(3)->click();
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    const int n = fenetre->NewGrid->RowCount();
    int types[3] = {};
    for (int r = 0; r < n; ++r) {
        const QString t = fenetre->NewGrid->Cells(5, r);
        types[0] += t.startsWith("ADr ");
        types[1] += t.startsWith("AObl ");
        types[2] += t.startsWith("Mix ");
        if (r) {
            // Column 6 is compared as text, so its cells must sort correctly as strings. The order
            // is checked before the second calculation, which appends its rows after these.
            EXPECT_LE(fenetre->NewGrid->Cells(6, r - 1), fenetre->NewGrid->Cells(6, r));
        }
    }
    EXPECT_GT(types[0], 5);
    EXPECT_GT(types[1], 5);
    EXPECT_GT(types[2], 5);
    // Together with the counts above, this proves that no row carries a label outside the three.
    EXPECT_EQ(types[0] + types[1] + types[2], n);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 2 * n);
    fenetre->BtnClr1->click();
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);
    EXPECT_TRUE(fenetre->ButtonImprimer->isEnabled());
}

TEST_F(DirAlcaTest, IngressesNameTheRulerOfTheTermEntered)
{
    // The Sun at 359°59'59" enters the Egyptian terms of Aries: Jupiter's at once, Venus's at
    // 6°, Mercury's at 12°.
    Cocher(fenetre->CheckListProgr, {0});
    // This choice lists the entries into terms instead of aspects. No natal point is ticked here,
    // yet the last check of the test expects the window to have ticked the first one itself.
    fenetre->GroupeDirection->button(5)->click();
    fenetre->SpinEditFin->setValue(20);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_GE(fenetre->NewGrid->RowCount(), 3);  // Aries rises fast in oblique ascension: Taurus follows
    // Planets are named by letter in their usual order from A for the Sun, so F is the sixth and D
    // the fourth.
    const char* maitres[3] = {"A / °F", "A / °D", "A / °C"};  // Jupiter, Venus, Mercury
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(fenetre->NewGrid->Cells(0, r).toStdString(), maitres[r]);
        EXPECT_EQ(fenetre->NewGrid->Cells(5, r), "AObl  ");
    }
    EXPECT_EQ(fenetre->CheckListNatal->item(0)->checkState(), Qt::Checked);
}

TEST_F(DirAlcaTest, AnIngressBeyondTheEphemerisHasNoDateRatherThanItsLastDay)
{
    // A birth in 5399: the ingresses after 31/12/5399 once all read "01/01/5400".
    delete fenetre;
    // The first window was built on the chart of 2000, so it is replaced after the new chart is
    // computed. TearDown deletes the replacement.
    OuvrirFiche(TFicheClient{"Tard,Test", "", "20/03/5399", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""}, 7.5);
    fenetre = CreerFenetrePretee<TFormDirAlca>();
    Cocher(fenetre->CheckListProgr, {0});
    fenetre->GroupeDirection->button(5)->click();
    fenetre->SpinEditFin->setValue(20);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_GE(fenetre->NewGrid->RowCount(), 3);
    int sansDate = 0;
    for (int r = 0; r < fenetre->NewGrid->RowCount(); ++r) {
        const std::string date = fenetre->NewGrid->Cells(2, r).toStdString();
        // The empty case must come first, since taking the year from position 6 of an empty string
        // would throw.
        if (date.empty()) ++sansDate;
        else EXPECT_EQ(date.substr(6), "5399") << r << " " << date;
    }
    // Up to twenty years are searched but only the rest of 5399 can be dated, so some rows must
    // lack a date.
    EXPECT_GT(sansDate, 0);
}

TEST_F(DirAlcaTest, PeriodChecks)
{
    Cocher(fenetre->CheckListProgr, {0});
    Cocher(fenetre->CheckListNatal, {1});
    Cocher(fenetre->CheckListAspect, {0});
    // The pairs sit around the limits: 30 to 29 passes while 31 to 29 does not, and 40 to 130
    // reaches both the 90 years and the age of 130. Moving it on by one year keeps the length and
    // breaks only the age limit.
    struct Cas { int debut, fin; const char* message; } cas[] = {
        {30, 29, nullptr},
        {31, 29, "L'âge final doit être supérieur à l'âge de départ"},
        {40, 130, nullptr},
        {41, 131, "Limitez l'âge maximum à 130 ans"},
        {0, 92, "Limitez la période à 90 années"},
    };
    for (const Cas& c : cas) {
        EffacerMessagesEnregistres();
        // QSpinBox clamps what it is given, so the boxes' range must reach 131 for that message to
        // appear at all.
        fenetre->SpinEditDebut->setValue(c.debut);
        fenetre->SpinEditFin->setValue(c.fin);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        if (c.message)
            EXPECT_TRUE(MessageVu(c.message)) << c.message;
        else
            EXPECT_TRUE(MessagesEnregistres().empty()) << c.debut << " " << c.fin;
    }
}

TEST_F(DirAlcaTest, TheCheckListsShowEveryItemWithoutScrolling)
{
    // On a 1366 x 768 screen the window once scrolled its lists and showed a few points only.
    fenetre->show();
    // Item rectangles and scroll bar visibility mean something only once the window is shown and
    // its layout events have been handled.
    QCoreApplication::processEvents();
    for (QListWidget* l : {fenetre->CheckListProgr, fenetre->CheckListNatal, fenetre->CheckListAspect}) {
        SCOPED_TRACE(l->count());
        const QRect dernier = l->visualItemRect(l->item(l->count() - 1));
        // The rectangle is in viewport coordinates, so a bottom beyond the viewport's height would
        // mean that the last item is cut off.
        EXPECT_LE(dernier.bottom(), l->viewport()->height());
        EXPECT_FALSE(l->verticalScrollBar()->isVisible());
        EXPECT_FALSE(l->horizontalScrollBar()->isVisible());
    }
}

// The exact universal-time instant near jdUT at which the Moon stands `angle` degrees from the
// Sun, from swetest's places and speeds.
double SyzygieSwetest(double angle, double jdUT)
{
    // Each pass adds the seconds left to the passage, turned into days: 43200 s moves the instant
    // by 0.5. Since the estimate relies on speeds that change, repeating it from a start within a
    // day closes in on the exact instant.
    for (int i = 0; i < 4; ++i) jdUT += swetest::SecondesAuPassage('1', '0', angle, jdUT) / 86400;
    return jdUT;
}

// Both prenatal syzygy Moons are swetest's at the exact universal-time syzygy, in longitude and
// declination, to the second of arc.
TEST_F(DirAlcaTest, PrenatalMoonsAtTheUniversalTimeSyzygies)
{
    struct Cas {
        TFicheClient fiche;
        double nouvelle, pleine;  // the syzygies, within a day (UT)
    } cas[] = {
        {FicheLyon1971(), DateVersJd(20, 8, 1971, 0.9), DateVersJd(5, 9, 1971, 0.2)},
        {FicheLondres2000(), DateVersJd(7, 12, 1999, 0.95), DateVersJd(22, 12, 1999, 0.85)},
    };
    for (const Cas& c : cas) {
        OuvrirFiche(c.fiche, 7.5);
        const double lune = Positions[2][1];
        const float declinaison = Declinaisons[2];
        // The chart is read directly, without a window, after its Moon's longitude and declination
        // have been noted for the final comparison.
        const TThemeAlca t = LireThemeAlca();
        for (int point : {11, 12}) {
            const double jd = SyzygieSwetest(point == 11 ? 0 : 180, point == 11 ? c.nouvelle : c.pleine);
            // The fields after the name are longitude, right ascension and declination, so the
            // declination is at index 2.
            const auto attendu = swetest::Executer(swetest::JourUT(jd) + " -p1 -fPlad");
            ASSERT_EQ(attendu.size(), 1u);
            const std::string nom = c.fiche.Date + " " + std::to_string(point);
            // A second of arc is about two seconds of the Moon's motion, which is why the syzygy
            // is solved for rather than taken to the minute.
            EXPECT_LT(swetest::EcartSecondesArc(t.P[point].Lon / DegVersRad, attendu[0][0]), 1) << nom;
            EXPECT_NEAR(t.P[point].Delta / DegVersRad * 3600, attendu[0][2] * 3600, 1) << nom;
        }
        // The chart's own Moon is left as it was.
        EXPECT_EQ(Positions[2][1], lune);
        EXPECT_EQ(Declinaisons[2], declinaison);
    }
}

}  // namespace
