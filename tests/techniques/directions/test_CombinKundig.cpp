// The tests on dated events offscreen: each date's block, its kinds, the orbs of the planets'
// rows against swetest's positions, the minor aspects only on request, the emptied list and a
// date that is not one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <map>
#include <regex>

#include "app/kstrgrid.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/directions/CombinKundig.h"
#include "FixtureDuzeve.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"

namespace {
// A Julian day begins at noon, so half an hour after noon is the fraction 0.0208333. It must match
// the birth set by FixtureDuzeve, since progressed ages below are counted from it.
const double Naissance = 2446232.0208333;  // 15/06/1985 12h30 UT

class CombinKundigTest : public FixtureDuzeve {
protected:
    void SetUp() override
    {
        FixtureDuzeve::SetUp();
        // The window is created once the base fixture has computed the natal chart, and deleted
        // before that fixture is torn down.
        fenetre = CreerFenetrePretee<TFormCombinKundig>();
    }
    void TearDown() override
    {
        delete fenetre;
        FixtureDuzeve::TearDown();
    }
    void Calculer(const char* date, bool mineurs = false)
    {
        fenetre->MaskEditDate->setText(date);
        fenetre->CheckBoxAspMineurs->setChecked(mineurs);
        fenetre->ButtonCalculer->click();
    }
    TFormCombinKundig* fenetre = nullptr;
};

// Sun to Pluto from swetest at a Julian day (UT), degrees.
std::vector<double> Positions10(double jd)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.7f", jd);
    // Entry 0 stays unused: swetest's rows 0 to 9 land in 1 to 10, the numbering the grid's
    // letters decode to.
    std::vector<double> p(11, 0);
    const auto l = swetest::Executer(std::string("-bj") + t + " -ut -p0123456789 -fPl");
    for (size_t i = 0; i < l.size() && i < 10; ++i) p[i + 1] = l[i][0];
    return p;
}

// " DD°MM'SS\"" or "-DD°MM'SS\"" in degrees.
double LireDMS(const std::string& t)
{
    const std::regex forme(R"(([ -])(\d+)°(\d+)'(\d+)\")");
    std::smatch m;
    // An unreadable text gives 1e9, far outside the tolerances, so a malformed orb fails the
    // comparison.
    if (!std::regex_match(t, m, forme)) return 1e9;
    const double v = std::stoi(m[2]) + std::stoi(m[3]) / 60.0 + std::stoi(m[4]) / 3600.0;
    // The sign is read as a character because a number would lose it at zero degrees: "-00°12'30""
    // gives -0.2083.
    return m[1] == "-" ? -v : v;
}

TEST_F(CombinKundigTest, EachDateAppendsABlockWhoseOrbsAgreeWithSwetest)
{
    const char* dates[3] = {"15.06.2015", "03.02.2001", "21.09.1995"};
    TKStringGrid& g = *fenetre->NewGrid;
    int debut = 0;
    int verifiees = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(dates[i]);
        const int avant = g.RowCount();
        Calculer(dates[i]);
        if (i > 0) {
            // From the second date on, a blank row separates the blocks. If the grid held 5 rows,
            // row 5 is blank and the new block starts at row 6.
            debut = avant + 1;
            for (int c = 0; c < 7; ++c) EXPECT_TRUE(g.Cells(c, avant).isEmpty()) << c;
        }
        ASSERT_GT(g.RowCount(), debut);
        EXPECT_EQ(g.Cells(1, debut), dates[i]);
        EXPECT_TRUE(g.Cells(0, 0).startsWith("15.06.1985 - 14h30m0"));
        const std::string d = dates[i];
        const int jour = std::stoi(d.substr(0, 2)), mois = std::stoi(d.substr(3, 2)), annee = std::stoi(d.substr(6, 4));
        // The event at noon UT: the Julian day number of its date (the calendar's published formula).
        const int a = (14 - mois) / 12, y = annee + 4800 - a, m = mois + 12 * a - 3;
        // The divisions must stay integer ones. For 15.06.2015, a = 0, y = 6815 and m = 3, which
        // gives 2457189.
        const double evenement = jour + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
        // One day after birth stands for one year of life: the event of 2015, 10957 days after
        // birth, reads the sky about 30 days after it.
        const double P = Naissance + (evenement - Naissance) / 365.242198;
        const auto natal = Positions10(Naissance), progresse = Positions10(P), transit = Positions10(evenement);
        for (int r = debut; r < g.RowCount(); ++r) {
            const QString type = g.Cells(3, r);
            EXPECT_TRUE(type == "P - N" || type == "P - P" || type == "T - N") << type.toStdString();
            const QString aspect = g.Cells(2, r);
            // The aspect cell reads moving point, glyph, fixed point, with A for 1 up to J for 10.
            const int pm = aspect[0].unicode() - 64;
            const int pa = aspect[aspect.size() - 1].unicode() - 64;
            const QString glyphe = aspect.section(' ', 1, 1);
            int indice = -1;
            for (int k = 0; k < 14; ++k)
                if (CarAnsi(static_cast<unsigned char>(186 + k)) == glyphe) indice = k;
            ASSERT_GE(indice, 0);
            // With the minor aspects unticked, only the first nine glyphs of the table may appear.
            EXPECT_LE(indice, 8);
            if (pm > 10 || pa > 10) continue;  // the angles and the node: not in this table
            const double mobile = type == "T - N" ? transit[pm] : progresse[pm];
            const double autre = type == "P - P" ? progresse[pa] : natal[pa];
            const double s = std::fmod(mobile - autre + 720, 360.0);
            double A = AnglesAspects[indice + 1] / DegVersRad;
            // Past 180° the aspect is measured from the other side: at s = 270.2 a square becomes
            // 270, leaving an orb of +0.2. A conjunction at 359.9 likewise gives -0.1.
            if (s > 180) A = 360 - A;
            EXPECT_LT(std::fabs((s - A) - LireDMS(g.Cells(6, r).toStdString())) * 60, 1.0)
                << aspect.toStdString() << " " << type.toStdString();
            // The orb limit is 20', with 1' added for rounding.
            EXPECT_LE(std::fabs(s - A), 20.0 / 60 + 1.0 / 60);
            ++verifiees;
        }
    }
    // Rows with angles or the node are skipped, so this makes sure enough planet rows were really
    // compared.
    EXPECT_GT(verifiees, 5);

    fenetre->SpeedButton1->click();
    EXPECT_EQ(g.RowCount(), 0);
    Calculer("15.06.2015");
    EXPECT_EQ(g.Cells(1, 0), "15.06.2015");
}

// A 72° aspect is listed only with the minor aspects.
TEST_F(CombinKundigTest, MinorAspectsOnlyWhenAsked)
{
    TKStringGrid& g = *fenetre->NewGrid;
    const QString quintile = CarAnsi(186 + 11);
    auto quintiles = [&] {
        int n = 0;
        for (int r = 0; r < g.RowCount(); ++r)
            if (g.Cells(2, r).section(' ', 1, 1) == quintile) ++n;
        return n;
    };
    std::string trouvee;
    for (int annee = 1990; annee <= 2030 && trouvee.empty(); ++annee) {
        for (const char* jm : {"01.03.", "01.09."}) {
            const std::string date = jm + std::to_string(annee);
            // The list is emptied before each date, so that the quintiles counted belong to that
            // date alone. The inner break leaves only the inner loop; the outer one stops because
            // trouvee is no longer empty.
            fenetre->SpeedButton1->click();
            Calculer(date.c_str(), true);
            if (quintiles() > 0) {
                trouvee = date;
                break;
            }
        }
    }
    ASSERT_FALSE(trouvee.empty());
    const int avecMineurs = g.RowCount();
    fenetre->SpeedButton1->click();
    Calculer(trouvee.c_str(), false);
    EXPECT_EQ(quintiles(), 0);
    EXPECT_LT(g.RowCount(), avecMineurs);
}

TEST_F(CombinKundigTest, DateThatIsNoDateAddsNothing)
{
    fenetre->MaskEditDate->setText("12.  .2015");
    // Older messages are dropped first, so the single one expected can only come from this click.
    EffacerMessagesEnregistres();
    fenetre->ButtonCalculer->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Date : 12.  .  20 : date incorrecte");
    EXPECT_EQ(fenetre->NewGrid->RowCount(), 0);
}

}  // namespace
