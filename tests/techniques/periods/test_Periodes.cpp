// The period tables of the natal chart "Test" (01/01/2000 12h00 UT, 48N52 2E20, Placidus): the
// decennials, the releasing by sign with its expansion and its printed range, and the decades and
// septenaries ruled by the risings, against the periods' arithmetic on the birth's Julian day and
// against swetest for the Sun and the risings.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QAbstractButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "platform/Bureau.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "techniques/periods/Aphesis.h"
#include "techniques/periods/Decannales.h"
#include "techniques/periods/Decennial.h"
#include "techniques/periods/PeriodesCalcul.h"
#include "techniques/transits/FixtureTransits.h"
#include "support/ThemeEssai.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"
#include "tests/support/InstantAttendu.h"

namespace fs = std::filesystem;

namespace {


// Shared ground for the period tests: each one starts with the natal chart already computed, opens
// its window itself, and reads results as text from the grids, the message log or the printed PDF.
class PeriodesTest : public FixtureTransits {
protected:
    // The base fixture is set up first, then the chart of 1 January 2000 is computed. A test that
    // needs another chart calls Theme again before it creates its window.
    void SetUp() override
    {
        FixtureTransits::SetUp();
        Theme(FicheTestParis2000());
    }
    static void Theme(const TFicheClient& fiche) { CalculerNatalEssai(fiche, SeparationGlyphes(6)); }
    // Column comes before row here, whereas CliquerCellule takes the row first.
    static std::string Cellule(const TKStringGrid* g, int c, int r) { return g->Cells(c, r).toStdString(); }
    // Checks the button by its id in the group, without simulating a click. The id must exist,
    // because QButtonGroup::button returns null for an unknown one and the result is dereferenced.
    static void Choisir(QButtonGroup* g, int i) { g->button(i)->setChecked(true); }
    // The text of the printed pages, page by page.
    std::vector<std::string> Pages(const fs::path& pdf)
    {
        std::vector<std::string> pages;
        // The text extraction separates pages with a form feed. Pages holding only blanks are
        // dropped below, so indexes into the result count pages that carry text, not sheets.
        const QStringList p = TextePdfQt(pdf, TLecturePdf::MiseEnPage).split('\f', Qt::SkipEmptyParts);
        for (const QString& t : p)
            if (!t.trimmed().isEmpty()) pages.push_back(t.toStdString());
        return pages;
    }
};

// --- Decennials ---------------------------------------------------------------------------------

TEST_F(PeriodesTest, DecennialsFromTheSunFollowTheSequenceAndItsMajorPeriods)
{
    auto* f = CreerFenetrePretee<TFormDecennial>();
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    EXPECT_EQ(f->EditSequence->text().toStdString(), "AEFGBDC");
    const TKStringGrid* g = f->GridDates;
    // Each of the seven major periods takes eight rows, seven sub-periods and one blank, and a
    // last row gives the final end date: 7 × 8 + 1 = 57.
    ASSERT_EQ(g->RowCount(), 57);
    const char* debuts[7] = {"01.01.2000", "06.08.2010", "11.03.2021", "15.10.2031",
                             "20.05.2042", "23.12.2052", "29.07.2063"};
    const char* regents = "AEFGBDC";
    for (int m = 0; m < 7; ++m) {
        // Major periods are 3870 days apart, the sum of the seven sub-period lengths below. From
        // 01.01.2000, 3653 days lead to 01.01.2010 and the other 217 to 06.08.2010.
        EXPECT_EQ(Cellule(g, 4, 8 * m), debuts[m]) << m;
        EXPECT_EQ(Cellule(g, 0, 8 * m), std::string(1, regents[m])) << m;
        // The sub-periods start with the major period's ruler.
        EXPECT_EQ(Cellule(g, 1, 8 * m), std::string(1, regents[m])) << m;
        for (int c = 0; c < 8; ++c) EXPECT_EQ(Cellule(g, c, 8 * m + 7), "") << "row " << 8 * m + 7;
    }
    // The closing row carries the end of the seventh period, 7 × 3870 = 27090 days after birth.
    EXPECT_EQ(Cellule(g, 4, 56), "03.03.2074");
    // The sub-period lengths by planet, read off the first major period.
    const std::map<std::string, std::string> durees{{"A", "570 j"}, {"B", "750 j"}, {"C", "600 j"}, {"D", "240 j"},
                                                    {"E", "450 j"}, {"F", "360 j"}, {"G", "900 j"}};
    // Lengths are looked up by the ruler in column 1, not by row, so this ties each length to its
    // planet. An unexpected letter makes at() throw, which fails the test.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Cellule(g, 5, r), durees.at(Cellule(g, 1, r))) << r;
    f->close();
}

// Changing the start planet reorders the rulers but must leave the total length alone, so the
// sums, the rulers and the boundaries are checked for all seven starts.
TEST_F(PeriodesTest, TheSevenSubPeriodsFillEveryMajorPeriodForEveryStartPlanet)
{
    auto* f = CreerFenetrePretee<TFormDecennial>();
    for (int depart = 0; depart < 7; ++depart) {
        Choisir(f->RadioGroupPlanetDepart, depart);
        QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
        for (int m = 0; m < 7; ++m) {
            int total = 0;
            std::set<std::string> regents;
            for (int r = 8 * m; r < 8 * m + 7; ++r) {
                // std::stoi reads the leading digits of a cell such as "570 j" and stops at the
                // blank. It throws if the cell does not begin with a number, so a shifted row
                // cannot pass unnoticed.
                total += std::stoi(Cellule(f->GridDates, 5, r));
                regents.insert(Cellule(f->GridDates, 1, r));
            }
            EXPECT_EQ(total, 3870) << depart << " " << m;
            // A set drops duplicates, so a size of seven over seven rows proves that no ruler is
            // repeated within the major period.
            EXPECT_EQ(regents.size(), 7u) << depart << " " << m;
            // The seventh sub-period of period m ends where period m + 1 begins.
            EXPECT_EQ(Cellule(f->GridDates, 4, 8 * m + 8), InstantAttendu(JourTestParis2000 + 3870.0 * (m + 1), "%d.%m.%Y"));
        }
    }
    f->close();
}

TEST_F(PeriodesTest, OnePeriodNumbersItsSubPeriodsAndADoubleClickExpandsOne)
{
    auto* f = CreerFenetrePretee<TFormDecennial>();
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    const QString avant = f->GridDates->Cells(4, 8);
    // Row 8 opens the second major period in the full table. The same row is double-clicked again
    // below, once a single period is shown, and there it does expand.
    CliquerCellule(f->GridDates, 8, 0, true);  // "Toutes": nothing happens
    EXPECT_EQ(f->GridDates->Cells(4, 8), avant);
    EXPECT_EQ(f->SousPeriode, 0);

    Choisir(f->RadioGroupPeriod, 1);
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    // With one period shown, each sub-period takes eight rows and only its first row carries a
    // number, 11 to 17 here. That number is what a double click reads to know which sub-period to
    // open.
    for (int s = 0; s < 7; ++s) EXPECT_EQ(Cellule(f->GridDates, 7, 8 * s), std::to_string(11 + s));
    EXPECT_EQ(Cellule(f->GridDates, 5, 56), "Fin de la période");
    EXPECT_EQ(Cellule(f->GridDates, 4, 56), "06.08.2010");
    // Row 3 lies inside the block of sub-period 11, whose number stands on row 0, so the click
    // must leave SousPeriode at 0.
    CliquerCellule(f->GridDates, 3, 0, true);  // a row without a number
    EXPECT_EQ(f->SousPeriode, 0);
    // Row 8 is the first row of the second block, so it carries 11 + 1 = 12.
    CliquerCellule(f->GridDates, 8, 0, true);
    EXPECT_EQ(f->SousPeriode, 12);
    EXPECT_EQ(Cellule(f->GridDates, 7, 0), "12");
    EXPECT_EQ(Cellule(f->GridDates, 5, 56), "Fin de la sous-période");
    // Sub-period 12 belongs to the second ruler of the sequence, Mars, after the Sun's 570 days.
    EXPECT_EQ(Cellule(f->GridDates, 1, 0), "E");
    // Expanded rows show more than the date, so only the ten characters of "dd.mm.yyyy" are
    // compared.
    EXPECT_EQ(Cellule(f->GridDates, 4, 0).substr(0, 10), InstantAttendu(JourTestParis2000 + 570, "%d.%m.%Y"));
    // The closing row gives the end of the sub-period: the Sun's 570 days plus Mars's own 450, so
    // 1020 days after birth.
    EXPECT_EQ(Cellule(f->GridDates, 4, 56), InstantAttendu(JourTestParis2000 + 570 + 450, "%d.%m.%Y"));
    f->close();
}

// --- Releasing by sign ----------------------------------------------------------------------

TEST_F(PeriodesTest, SignOrdersJumpToTheOppositeSign)
{
    // The first twelve signs run in order from the parent. Where the order would come back to the
    // parent it jumps to the opposite sign instead: parent 11 runs to 10, then goes on at 5. The
    // plain order repeats that jump after every further six signs, while the N4 order returns to
    // the parent after the first six, hence 12 followed by 1 in the last case.
    struct Cas {
        int parent;
        bool n4;
        std::vector<int> signes;
    } cas[] = {
        {1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 8, 9, 10, 11, 12, 7, 8}},
        {11, false, {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 6, 7, 8, 9, 10, 5}},
        {1, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Cas& c : cas) {
        TOrdreSousPeriodes o(c.parent);
        TOrdreN4 o4(c.parent);
        std::vector<int> lus;
        // The first call to Suivant must give the parent sign itself, and each later call moves
        // one step on. Both counters are built anew for each case, so no position carries over
        // from one case to the next.
        for (size_t i = 0; i < c.signes.size(); ++i) lus.push_back(c.n4 ? o4.Suivant() : o.Suivant());
        EXPECT_EQ(lus, c.signes) << c.parent << (c.n4 ? " N4" : "");
    }
}

TEST_F(PeriodesTest, FortuneAndSpiritFollowTheDayAndNightFormulas)
{
    // By day Fortune is Ascendant + Moon − Sun and Spirit is Ascendant + Sun − Moon; by night the
    // two are exchanged. First case, at night: 0 + 100 − 200 = −100, so Fortune is 260 and Spirit
    // 100.
    struct Cas {
        double soleil, lune, asc;
        bool nuit;
        double fortune, esprit;
    } cas[] = {
        {100, 200, 0, true, 260, 100},  // the Sun below the horizon: night
        {250, 10, 0, false, 120, 240},  // above: day
        {10, 50, 300, true, 260, 340},  // night, across 0 Aries
    };
    const double r = DegVersRad;
    for (const Cas& c : cas) {
        double f = 0, e = 0;
        // The function takes and returns radians. The comparison below does not wrap round the
        // circle, so both parts must come back reduced to 0–360°.
        PartsFortuneEsprit(c.soleil * r, c.lune * r, c.asc * r, c.nuit, f, e);
        EXPECT_NEAR(f / r, c.fortune, 1e-9) << c.soleil;
        EXPECT_NEAR(e / r, c.esprit, 1e-9) << c.soleil;
    }
}

TEST_F(PeriodesTest, AriesPeriodsAndTheirSubPeriodsCutAtTheEnd)
{
    auto* f = CreerFenetrePretee<TFormAphesis>();
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    const TKStringGrid* g = f->GridDates;
    // Nothing is chosen in the window, so this also fixes its defaults: a start in Aries and years
    // of 360 days.
    EXPECT_EQ(Cellule(g, 7, 0), "15 ans");
    const char* durees[] = {"450 j", "240 j", "600 j", "750 j", "570 j", "600 j",
                            "240 j", "450 j", "360 j", "810 j", "330 j *"};
    // Aries lasts 15 × 360 = 5400 days. The first ten sub-periods take 5070 of them, so the
    // eleventh is cut to the 330 left and marked with a star.
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(Cellule(g, 5, r), durees[r]) << r;
        // The cell holds the ruler's letter and then the sign's; dropping the first leaves the
        // signs a to k in zodiac order.
        EXPECT_EQ(Cellule(g, 1, r).substr(1), std::string(1, char('a' + r))) << r;
        EXPECT_EQ(Cellule(g, 0, r), "Ea");  // Mars rules Aries
    }
    // The cut row also keeps its length as a bare number in column 12.
    EXPECT_EQ(Cellule(g, 12, 10), "330");
    // The next major period (Taurus, 8 years) starts two rows further, 5400 days after birth.
    EXPECT_EQ(Cellule(g, 4, 12), InstantAttendu(JourTestParis2000 + 5400, "%d.%m.%Y"));
    EXPECT_EQ(Cellule(g, 0, 12), "Db");
    EXPECT_EQ(Cellule(g, 7, 12), "8 ans");
    f->close();
}

TEST_F(PeriodesTest, AnAquariusPeriodRunsTheTwelveSignsThenLeoOnward)
{
    auto* f = CreerFenetrePretee<TFormAphesis>();
    // The buttons count signs from zero, so 10 is Aquarius, the eleventh sign, lettered k.
    Choisir(f->RadioGroupStartSign, 10);
    f->SpinEditNbrePeriodes->setValue(1);
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    std::string signes;
    // Rows are read up to the first one without a sub-period, or to the end of the grid if there
    // is none.
    for (int r = 0; r < f->GridDates->RowCount() && !Cellule(f->GridDates, 1, r).empty(); ++r)
        signes += Cellule(f->GridDates, 1, r).substr(1);
    // Twelve signs from k round to j, then the jump to e, opposite k, for six signs up to j, and e
    // again for the four that still fit: 22 sub-periods.
    EXPECT_EQ(signes, "klabcdefghijefghijefgh");
    f->close();
}

TEST_F(PeriodesTest, YearsOf36525DaysStillShowWholeYearsOf360)
{
    auto* f = CreerFenetrePretee<TFormAphesis>();
    Choisir(f->RadioGroupStartSign, 4);
    Choisir(f->RadioGroupYearLength, 1);
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    // Button 4 is Leo, whose 19 years match its 570-day sub-period above (19 × 30). The label must
    // stay a whole number when the other year length is chosen.
    EXPECT_EQ(Cellule(f->GridDates, 7, 0), "19 ans");
    f->close();
}

TEST_F(PeriodesTest, AfterCalculerThePrintoutComesAtOnceSixtyFiveLinesAPage)
{
    auto* f = CreerFenetrePretee<TFormAphesis>();
    // Twenty periods give enough rows to run past the first page.
    f->SpinEditNbrePeriodes->setValue(20);
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    const fs::path pdf = SortiePdf("aphesis.pdf");
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    EXPECT_FALSE(f->PanelPrint->isVisible());
    const auto pages = Pages(pdf);
    ASSERT_GE(pages.size(), 2u);
    // Rows from line 6 to 65 on the first page: grid rows 0..59; row 60 opens page 2.
    const std::string d59 = Cellule(f->GridDates, 4, 59), d60 = Cellule(f->GridDates, 4, 60);
    // Finding an empty string succeeds at position 0 in any text, so blank cells would make the
    // searches below meaningless. Both rows must therefore hold a date.
    ASSERT_FALSE(d59.empty());
    ASSERT_FALSE(d60.empty());
    EXPECT_NE(pages[0].find(d59), std::string::npos);
    // Row 60 is sought on both pages: its absence from the first and presence on the second
    // together fix the page break between rows 59 and 60.
    EXPECT_EQ(pages[0].find(d60), std::string::npos);
    EXPECT_NE(pages[1].find(d60), std::string::npos);
    f->close();
}

TEST_F(PeriodesTest, AnExpansionAsksForItsRangeAndRefusesABadOneBeforePrinting)
{
    auto* f = CreerFenetrePretee<TFormAphesis>();
    QTest::mouseClick(f->BtnCalcul, Qt::LeftButton);
    CliquerCellule(f->GridDates, 10, 0, true);  // the cut Aquarius sub-period of Aries
    EXPECT_FALSE(f->TablePeriodes);
    EXPECT_EQ(f->GridDates->Columns()[7]->Caption().toStdString(), "Durée N3");
    const TKStringGrid* g = f->GridDates;
    // The expansion ends with the major period, 330 days after the cut sub-period begins.
    int fin = -1;
    // The loop does not stop at a match, so the last row marked "Fin" is kept. If there is none,
    // fin stays at −1 and the assertion ends the test before it is used as a row.
    for (int r = 0; r < g->RowCount(); ++r)
        if (Cellule(g, 5, r) == "Fin") fin = r;
    ASSERT_GE(fin, 1);
    // The end is counted from birth, 15 × 360 = 5400 days, not from the start of the expanded
    // sub-period. Expanded rows also print the hour, hence the "12h00" of the birth.
    EXPECT_EQ(Cellule(g, 4, fin), InstantAttendu(JourTestParis2000 + 5400, "%d.%m.%Y") + " 12h00");
    // Column 8 numbers the lines, and the last number must equal Compteur, which is also the upper
    // limit offered for printing.
    EXPECT_EQ(Cellule(g, 8, fin), std::to_string(f->Compteur));
    // A Qt child widget counts as visible only when its ancestors are shown too, so the window
    // must be shown before the panel is tested.
    f->show();
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    EXPECT_TRUE(f->PanelPrint->isVisible());
    // The whole panel shows, none of its fields and buttons squeezed.
    EXPECT_GE(f->PanelPrint->width(), f->PanelPrint->sizeHint().width());
    EXPECT_GE(f->PanelPrint->height(), f->PanelPrint->sizeHint().height());
    EXPECT_EQ(f->EditFrom->text(), "1");
    EXPECT_EQ(f->EditTo->text(), QString::number(f->Compteur));

    // The first two cases are not whole numbers and the message must quote the text typed. The
    // last two are whole numbers just below and far above the lines that exist, and get the
    // message naming the range.
    struct Cas {
        const char *de, *a, *message;
    } cas[] = {
        {"x", "3", "'x' n'est pas une valeur entière correcte"},
        {"1", "2,5", "'2,5' n'est pas une valeur entière correcte"},
        {"0", "3", "entre 1 et "},
        {"1", "9999", "entre 1 et "},
    };
    Choisir(f->RadioGroupNbreLignes, 1);
    for (const Cas& c : cas) {
        // The log is emptied for every case so that the count of one below belongs to this refusal
        // alone.
        EffacerMessagesEnregistres();
        const fs::path pdf = SortiePdf("refus.pdf");
        f->EditFrom->setText(c.de);
        f->EditTo->setText(c.a);
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.de << " " << c.a;
        EXPECT_NE(MessagesEnregistres()[0].texte.find(c.message), std::string::npos) << MessagesEnregistres()[0].texte;
        // The refusal must come before printing starts, so no file may have been created.
        EXPECT_FALSE(fs::exists(pdf)) << c.de << " " << c.a;
    }
    EffacerMessagesEnregistres();
    const fs::path pdf = SortiePdf("lignes.pdf");
    f->EditFrom->setText("2");
    f->EditTo->setText("4");
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    const auto pages = Pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(Cellule(g, 4, 2)), std::string::npos);
    EXPECT_EQ(pages[0].find(Cellule(g, 4, 5)), std::string::npos);
    f->close();
}

TEST_F(PeriodesTest, TheLastN4RowNamesThePeriodInProgressWhenTheN2PeriodEnds)
{
    // An Aries N2 period cut to 5 days: Aries' N4 (3.125 days) and Taurus' (1.667) fit; Gemini's
    // is under way at the end, and its row shows the time left to the end.
    int compteur = 0;
    const TTableCellules t = AphesisDetail(JourTestParis2000, 1, 1, 5, false, JourTestParis2000, compteur);
    // Three N4 rows, one row between, and the closing "Fin" row.
    ASSERT_EQ(t.size(), 5u);
    const char* n4[] = {"Ea", "Db", "Cc"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t[r][0], "Ea") << r;
        EXPECT_EQ(t[r][2], "Ea") << r;
        EXPECT_EQ(t[r][3], n4[r]) << r;
        EXPECT_EQ(t[r][8], std::to_string(r + 1)) << r;
    }
    EXPECT_EQ(t[0][5], FormaterJoursHeures(3.125));
    // Aries and Taurus take 3.125 + 1.667 = 4.792 of the 5 days, so Gemini's row shows the
    // remaining 0.208 day, 5 hours, with the star of a cut period.
    EXPECT_EQ(t[2][5], FormaterJoursHeures(5 - 3.125 - 8 * 30.0 / 144) + "*");
    EXPECT_EQ(t[4][5], "Fin");
    EXPECT_EQ(t[4][4], InstantAttendu(JourTestParis2000 + 5, "%d.%m.%Y") + " 12h00");
    // The counter is passed by reference and ends on the number of rows, the closing one included.
    EXPECT_EQ(compteur, 5);
}

// --- Decades and septenaries -------------------------------------------------------------------

TEST_F(PeriodesTest, RulersOfTheAges)
{
    struct Cas {
        int age, n, periode, annee, ligne, colonne;
    } cas[] = {
        {0, 10, 0, 0, 0, 1},  {11, 10, 1, 0, 1, 1}, {23, 10, 2, 9, 2, 2}, {99, 10, 9, 0, 9, 1},
        {9, 10, 0, 1, 0, 10}, {49, 7, 0, 0, 7, 1},  {97, 7, 6, 0, 13, 1}, {15, 7, 2, 1, 2, 7},
    };
    for (const Cas& c : cas) {
        // Year rulers go backwards from the ruler of the period. Age 23 in tens is period 2, year
        // 3: 2 − 3 = −1, which wraps to ruler 9, in column 2. In sevens, age 49 is the eighth
        // period, so its ruler wraps to 0 while its row stays 7.
        const TRegentsAge r = RegentsAge(c.age, c.n);
        EXPECT_EQ(r.Periode, c.periode) << c.age;
        EXPECT_EQ(r.Annee, c.annee) << c.age;
        EXPECT_EQ(r.Ligne, c.ligne) << c.age;
        EXPECT_EQ(r.Colonne, c.colonne) << c.age;
        // The column's caption names the same year ruler.
        EXPECT_EQ(RegentColonne(r.Colonne, c.n), r.Annee) << c.age;
    }
}

TEST_F(PeriodesTest, AgesOutsideTheTablesAreRefusedAndTheYearCorrected)
{
    auto* f = CreerFenetrePretee<TFormDecan>();
    // The decades cover 10 × 10 = 100 years and the septenaries 14 × 7 = 98. For a birth in 2000,
    // the years 2100 and 2098 are thus the first ones refused, and each is set back to the last
    // year allowed. A year before birth is raised to the birth year.
    struct Cas {
        int type, annee;
        const char* message;
        int corrigee;
    } cas[] = {
        {0, 2100, "L'âge doit être inférieur à 100", 2099},
        {1, 2098, "L'âge doit être inférieur à 98", 2097},
        {0, 1999, "l'année de naissance", 2000},
    };
    for (const Cas& c : cas) {
        EffacerMessagesEnregistres();
        Choisir(f->RadioGroupTypeperiode, c.type);
        f->SpinEditYear->setValue(c.annee);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << c.annee;
        EXPECT_NE(MessagesEnregistres()[0].texte.find(c.message), std::string::npos) << MessagesEnregistres()[0].texte;
        EXPECT_EQ(f->SpinEditYear->value(), c.corrigee);
        // After a refusal there is no table for the year shown, so printing must stay disabled
        // until a calculation succeeds.
        EXPECT_FALSE(f->BtnImprimer->isEnabled());
    }
    EffacerMessagesEnregistres();
    Choisir(f->RadioGroupTypeperiode, 0);
    // Age 99 is the last one the decades accept; this checks the limit from the inside.
    f->SpinEditYear->setValue(2099);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_TRUE(f->BtnImprimer->isEnabled());
    f->close();
}

TEST_F(PeriodesTest, RisingOrdersAgainstSwetest)
{
    // Hand computation from swetest's right ascensions and declinations at 1 Jan 2000 12h UT, and
    // swetest -rise (disc centre, no refraction) at 2E20 48N52.
    auto* f = CreerFenetrePretee<TFormDecan>();
    struct Cas {
        int ordre;
        const char *decannales, *septenaire;
    } cas[] = {{0, "GBDJCAIHEF", "GBDCAEF"}, {1, "FGBDJCAIHE", "FGBDCAE"}, {2, "FGBDJCAIHE", "FGBDCAE"}};
    for (const Cas& c : cas) {
        Choisir(f->RadioGroupSequence, c.ordre);
        std::string d, s;
        for (const TLever& l : f->CalculerHeuresLevers(10)) d += char(65 + l.Indice);
        for (const TLever& l : f->CalculerHeuresLevers(7)) s += char(65 + l.Indice);
        EXPECT_EQ(d, c.decannales) << c.ordre;
        EXPECT_EQ(s, c.septenaire) << c.ordre;
    }
    // The Sun rises on 2 Jan 2000 at 07:50:27.4 UT, Jupiter on 1 Jan at 12:04:26.5.
    Choisir(f->RadioGroupSequence, 2);
    const auto levers = f->CalculerHeuresLevers(10);
    // In this order Cle is the Julian day of the first rising after birth. Jupiter rises four and
    // a half minutes after noon and comes first, while the Sun, already up at noon, waits until
    // the next morning and comes seventh. The tolerance is 30 seconds.
    EXPECT_NEAR(levers[6].Cle, 2451545.5 + (7 + 50 / 60.0 + 27.4 / 3600) / 24, 30.0 / 86400);
    EXPECT_NEAR(levers[0].Cle, 2451544.5 + (12 + 4 / 60.0 + 26.5 / 3600) / 24, 30.0 / 86400);
    f->close();
}

TEST_F(PeriodesTest, ABodyThatDoesNotRiseIsRuledLast)
{
    // At 70N in early January neither the Sun (declination -23) nor Mercury (-24) rises.
    Theme({"Nord", "", "01/01/2000", "12h00m00", "Nord", "70.00", "002.20", "0", ""});
    auto* f = CreerFenetrePretee<TFormDecan>();
    Choisir(f->RadioGroupSequence, 2);
    const auto levers = f->CalculerHeuresLevers(10);
    // Bodies without a rising stay in the list, so that each of the ten periods still has a ruler.
    ASSERT_EQ(levers.size(), 10u);
    EXPECT_EQ(levers[8].Indice, 0);
    EXPECT_EQ(levers[9].Indice, 2);
    for (size_t i = 0; i < levers.size(); ++i) {
        EXPECT_EQ(levers[i].Leve, i < 8) << i;
        // The flag and the dash must agree on every row: set and no dash for the first eight,
        // unset and a dash for the Sun and Mercury.
        EXPECT_EQ(levers[i].Texte == "-", i >= 8) << i;
    }
    f->close();
}

// swetest's Sun longitude (degrees) at a UT Julian day.
double SoleilSwetestPeriodes(double jd)
{
    char arguments[80];
    std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p0 -fl", jd);
    const auto r = swetest::Executer(arguments, false);
    // Comparisons with NAN are false, so a missing answer from swetest fails the tolerance checks
    // instead of passing as a longitude of 0.
    return r.empty() ? NAN : r[0][0];
}

TEST_F(PeriodesTest, TheYearStartsAtTheSolarReturnAndItsTenthPartAt324Degrees)
{
    auto* f = CreerFenetrePretee<TFormDecan>();
    f->SpinEditYear->setValue(2010);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    const double natal = SoleilSwetestPeriodes(JourTestParis2000);
    // Two minutes of the Sun's course is about 0.0014 degree.
    const double ecart = std::remainder(SoleilSwetestPeriodes(f->RetourSolaire) - natal, 360.0);
    EXPECT_LT(std::fabs(ecart), 0.0014) << ecart;
    EXPECT_EQ(Cellule(f->GridDates, 2, 0), JdVersJourMois(f->RetourSolaire, 1));
    // The tenth part begins after nine tenths of the circle, 0.9 × 360 = 324°. The Sun moves a
    // little under a degree a day, so 324 days after the return is a near enough first guess for
    // the search to refine.
    const double dixieme = AjusterHeureArriveeSoleil(Positions[1][6] + 324 * DegVersRad, f->RetourSolaire + 324);
    EXPECT_LT(std::fabs(std::remainder(SoleilSwetestPeriodes(dixieme) - natal - 324, 360.0)), 0.0014);
    // Each of the ten parts takes two rows, so the tenth starts on row 2 × 9 = 18.
    EXPECT_EQ(Cellule(f->GridDates, 2, 18), JdVersJourMois(dixieme, 1));
    // Age 10 (ecliptic order GBDJCAIHEF): decade ruler riser 1 (Moon), year ruler riser 1.
    EXPECT_EQ(f->GridDates->Columns()[1]->Caption().toStdString(), "BB");
    EXPECT_EQ(Cellule(f->GridDates, 1, 0), "BBB");
    // Unlike the year rulers, the sub-periods go forwards in the rising order: D follows B in
    // GBDJCAIHEF.
    EXPECT_EQ(Cellule(f->GridDates, 1, 2), "BBD");
    // The sub-sub-periods go backwards from their sub-period's ruler (letter and natal sign).
    EXPECT_EQ(Cellule(f->GridDates, 3, 1), "Gb");
    f->close();
}

TEST_F(PeriodesTest, SeptenaryAge49StandsInRow7Column1)
{
    auto* f = CreerFenetrePretee<TFormDecan>();
    Choisir(f->RadioGroupTypeperiode, 1);
    f->SpinEditYear->setValue(2049);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Cellule(f->GridAges, 1, 7), "49");
    // Age 49 opens the eighth septenary. Seven rulers serve fourteen rows, so row 7 must show the
    // same ruler as row 0.
    EXPECT_EQ(Cellule(f->GridAges, 0, 7), Cellule(f->GridAges, 0, 0));
    EXPECT_EQ(f->GridAges->RowCount(), 14);
    // Seven parts of two rows each, against ten parts in the decade table.
    EXPECT_EQ(f->GridDates->RowCount(), 14);
    f->close();
}

// The three windows open with their title bar on screen: a window moved to the screen's corner
// would put its client area there and push its title bar above the screen.
TEST_F(PeriodesTest, WindowsOpenWithTheirTitleBarInsideTheDesktop)
{
    // A fixed desktop is set before the windows are created, so the result does not depend on the
    // real screen.
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    const std::vector<std::pair<const char*, QWidget*>> fenetres = {
        {"décennales", CreerFenetrePretee<TFormDecennial>()}, {"aphesis", CreerFenetrePretee<TFormAphesis>()}, {"décannales", CreerFenetrePretee<TFormDecan>()}};
    for (const auto& [nom, f] : fenetres) {
        // geometry() leaves out the window frame, so the client area must start at least 20 pixels
        // down for the title bar to fit above it.
        EXPECT_GE(f->geometry().top(), 20) << nom;
        EXPECT_LE(f->geometry().bottom(), 768) << nom;
        delete f;
    }
    // The empty rectangle withdraws the forced desktop. The loop uses EXPECT, which does not stop
    // the test, so a misplaced window does not prevent this line from running.
    ForcerZoneBureau(QRect());
}

}  // namespace
