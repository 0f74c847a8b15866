// The soli-lunar window (New Moon table against published lunations, steps, the small-screen
// message, the page's texts) and the prenatal syzygies on the natal wheel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/SweTest.h"  // tests/core
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "FixtureEquinoxeNatal.h"
#include "support/ThemeEssai.h"
#include "techniques/returns/LunesPrenatal.h"
#include "techniques/progressions/NewProgress.h"
#include "techniques/progressions/SwetestUT.h"
#include "techniques/returns/SolLune.h"
#include "core/Angles.h"
#include "tests/support/InstantAttendu.h"

namespace fs = std::filesystem;

namespace {
// The line starting with `debut` that "Calculer" writes above the disc, `debut` left out; empty
// when none.
QString LigneCalculeeSoliLune(TFormSoliLune* f, const QString& debut)
{
    // When several texts match, the last one drawn wins, since each match overwrites the one
    // before.
    QString ligne;
    InstallerEspionCanvas([&](const TCanvas&, const TTrace& t) {
        if (t.Type == TTypeTrace::Texte && t.Texte.startsWith(debut)) ligne = t.Texte.mid(debut.size());
    });
    QTest::mouseClick(f->BtnCalculer, Qt::LeftButton);
    // The spy holds a reference to the local `ligne`, so it has to be removed before the function
    // returns; a later drawing would otherwise write through a dead reference.
    InstallerEspionCanvas(nullptr);
    return ligne;
}
class ThemeNatal : public FixtureEquinoxeNatal {
protected:
    ThemeNatal() : FixtureEquinoxeNatal("solilune") {}
    void AvantCalcul() override
    {
        // Only aspects 1 to 9 are active, each with a 5° orb stored in radians; the Syzygies tests
        // change single entries on top of this.
        for (int n = 1; n <= NbAspects; ++n) {
            AspectsActifs[n] = n <= 9 ? 'o' : 'n';
            OrbesAspects[n] = static_cast<float>(5 * DegVersRad);
        }
    }
    void SetUp() override
    {
        FixtureEquinoxeNatal::SetUp();
        // MessageVu searches the whole recorded list, so a message left by an earlier test would
        // count as seen here.
        EffacerMessagesEnregistres();
        PreparerReponses({});
    }
    void TearDown() override
    {
        // The forced width is a static member and outlives the window: without this reset a later
        // test would open on the 799 or 800 pixels set here.
        TFormSoliLune::LargeurEcranForcee = 0;
        // The printer is given the address of a canvas local to the test body, which no longer
        // exists at this point, so it is detached before the base class tears down.
        Printer().RemplacerCanvas(nullptr);
        FixtureEquinoxeNatal::TearDown();
    }
    bool MessageVu(const std::string& texte)
    {
        // The whole text must be equal, including punctuation and trailing spaces, as in "Haut de
        // page ? ".
        for (const auto& m : MessagesEnregistres())
            if (m.texte == texte) return true;
        return false;
    }
};

class SoliLunaire : public ThemeNatal {
protected:
    TFormSoliLune* Ouvrir()
    {
        LunesDuTheme();
        // The cast gives null when the window is of another type, which is why the tests assert on
        // the result before using it.
        return qobject_cast<TFormSoliLune*>(CreerFenetrePretee("TFormSoliLune", nullptr));
    }
};

TEST_F(SoliLunaire, NewMoonTableMatchesPublishedLunations)
{
    TFormSoliLune* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // Cells takes the column first, then the row. Column 0 is the label, 2 the moment of the New
    // Moon, 3 its date in life, 4 the age, and 5 the date in life as a Julian day.
    TKStringGrid* g = f->GridPhases;
    // New Moons of 6 March 2000, 05:17 UT, and 4 April 2000, 18:12 UT (published tables).
    EXPECT_EQ(g->Cells(0, 0), "NLA");
    EXPECT_EQ(g->Cells(2, 0), "06.03.2000 - 05h17");
    EXPECT_EQ(g->Cells(0, 1), "NL1");
    EXPECT_EQ(g->Cells(2, 1), "04.04.2000 - 18h12");
    // Its date in life: fifteen days after birth read as fifteen years.
    const double vie = g->Cells(5, 1).toDouble();
    const double nl1 = DateVersJd(4, 4, 2000, (18 + 12 / 60.0) / 24);
    // One day after birth stands for one year of life. The published times are given to the
    // minute, and a minute of lunation is 365.242198 / 1440, about 0.25 day of life; the extra
    // 0.001 covers the rounding of the column.
    EXPECT_NEAR(vie, JourJulien + (nl1 - JourJulien) * 365.242198, 365.242198 / 1440 + 0.001);
    EXPECT_EQ(g->Cells(3, 1), QString::fromStdString(InstantAttendu(vie, "%d.%m.%Y")));
    EXPECT_EQ(g->Cells(4, 1), "15a 05m");
    EXPECT_EQ(g->Cells(0, 4), "NL4");
    f->close();
}

// One refined instant for a New Moon, whichever window shows it: the soli-lunar table and the
// progressions' phase table give swetest's conjunction, and the same date in life.
TEST_F(SoliLunaire, NewMoonsAreSwetestsConjunctionsAndThePhaseTableShowsTheSameInstants)
{
    PreparerCalculTheme(swetest_ut::Lyon1971);
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    CopierRadix();
    for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
    const double jj = JourJulien, ecartDeltaT = swetest_ut::EcartDeltaT(jj);
    TFormSoliLune* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    TKStringGrid* g = f->GridPhases;
    // swetest: the New Moon of 19 September 1971 at 14:42:12 UT, 13 February 1984 in life.
    EXPECT_EQ(g->Cells(2, 1), "19.09.1971 - 14h42");
    EXPECT_EQ(g->Cells(3, 1), "13.02.1984");
    std::vector<double> instants;
    std::vector<QString> moments, vies;
    for (int r = 1; r <= 4; ++r) {
        // This table separates date and hour with " - " and the phase table with a space, so the
        // separator is made the same before the texts are compared further down.
        moments.push_back(g->Cells(2, r).replace(QStringLiteral(" - "), QStringLiteral(" ")));
        vies.push_back(g->Cells(3, r));
        SCOPED_TRACE(g->Cells(2, r).toStdString());
        // Inverts the date in life: its distance from birth divided by 365.242198 gives back the
        // real instant of the New Moon. A step of 0.001 day in the column is then only about 0.24
        // s.
        const double t = jj + (g->Cells(5, r).toDouble() - jj) / 365.242198;
        const double arc = swetest_ut::Arc(swetest_ut::Longitude(2, t), swetest_ut::Longitude(1, t));
        const double vitesse = swetest_ut::Vitesse(2, t) - swetest_ut::Vitesse(1, t);
        // The Moon-Sun arc is zero at the exact conjunction, so what is left of it, divided by the
        // Moon's speed relative to the Sun, is the time error in days; 86400 turns it into
        // seconds.
        EXPECT_LE(std::fabs(arc / vitesse) * 86400, 0.5 + ecartDeltaT);  // the column keeps 0.001 day of life
        instants.push_back(t);
    }
    f->close();

    const std::vector<TLignePhase> phases = PhasesLunairesProgressees();
    int trouvees = 0;
    for (const TLignePhase& l : phases) {
        // The label is compared with its two padding spaces; rows of other phases are skipped.
        if (l[0] != QStringLiteral("NL  ")) continue;
        const double t = l[7].toDouble();
        for (size_t i = 0; i < instants.size(); ++i) {
            // New Moons are about 29.5 days apart, so half a day is enough to pair the rows and
            // cannot match one phase to two instants.
            if (std::fabs(t - instants[i]) > 0.5) continue;
            ++trouvees;
            SCOPED_TRACE(l[1].toStdString());
            // Rounding to 0.0001 day shifts the key by at most 0.00005 day, or 4.32 s.
            EXPECT_NEAR((t - instants[i]) * 86400, 0, 4.4);  // the key keeps 0.0001 day
            EXPECT_EQ(l[1], moments[i]);
            EXPECT_EQ(l[3], vies[i]);
        }
    }
    // The checks above run only on matched rows, so without this count the test would pass even if
    // the phase table held none of the four New Moons.
    EXPECT_EQ(trouvees, 4);
}

TEST_F(SoliLunaire, StepsRowsAndAgesMoveTheDateField)
{
    TFormSoliLune* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->BtnImprimer->isEnabled());
    f->MaskEditDate->setText("01/03/2004");
    f->BtnPlus1an->click();
    EXPECT_EQ(f->MaskEditDate->text(), "01/03/2005");  // 365 days: 2004 is a leap year
    // Thirty days back from 1 March 2005: 28 reach 1 February, and two more reach 30 January.
    f->BtnMoins30J->click();
    EXPECT_EQ(f->MaskEditDate->text(), "30/01/2005");

    // Before birth the age is negative.
    f->MaskEditDate->setText("01/01/1990");
    const QString age = LigneCalculeeSoliLune(f, QStringLiteral("Age : "));
    EXPECT_TRUE(age.startsWith(QLatin1Char('-'))) << age.toStdString();

    // "NLA" does nothing; "NL2" puts its date in life into the field.
    f->MaskEditDate->setText("01/01/2020");
    f->GridPhases->SetRow(0);
    EXPECT_EQ(f->MaskEditDate->text(), "01/01/2020");
    f->GridPhases->SetRow(2);
    EXPECT_EQ(f->MaskEditDate->text().toStdString(),
              JdVersDateBarres(f->GridPhases->Cells(5, 2).toDouble()));
    f->close();
}

TEST_F(SoliLunaire, ProgressedElongationIsTheMoonSunAngleOfTheProgressedDay)
{
    TFormSoliLune* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    f->MaskEditDate->setText("20/03/2030");
    // "+DDD°MM'", the minutes cut.
    const QString ecrite = LigneCalculeeSoliLune(f, QStringLiteral("Lune-Soleil progressé pour le 20/03/2030 : "));
    int degres = 0, minutes = 0;
    // The sign is part of the pattern, so a negative elongation reads no field and stops the test
    // here.
    ASSERT_EQ(std::sscanf(ecrite.toStdString().c_str(), "+%d°%d'", &degres, &minutes), 2) << ecrite.toStdString();
    // The date in the field is taken at noon, hence the day fraction 0.5.
    const double q = MomentProgresseSoliLunaire(JourJulien, DateVersJd(20, 3, 2030, 0.5));
    char arguments[80];
    std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p01 -fl", q);
    const auto lignes = swetest::Executer(arguments, false);
    ASSERT_EQ(lignes.size(), 2u);
    const double attendu = std::fmod(lignes[1][0] - lignes[0][0] + 720, 360);
    // As the minutes are cut, the true value lies between the written minute and the next; half a
    // minute is added to compare from the middle of that interval.
    EXPECT_NEAR(degres + (minutes + 0.5) / 60, attendu, 1.0 / 60) << ecrite.toStdString();
    f->close();
}

TEST_F(SoliLunaire, SmallScreenOnlyShowsTheMessageAndLeavesPrintingOpen)
{
    // Set before the window opens, because the message is expected from the opening itself; 799 is
    // the widest screen still refused, as 800 draws the disc below.
    TFormSoliLune::LargeurEcranForcee = 799;
    TFormSoliLune* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(MessageVu("La résolution est trop petite pour un affichage à l'écran. Cliquez directement sur le "
                          "bouton \"Imprimer\""));
    EXPECT_TRUE(f->BtnImprimer->isEnabled());
    // A white pixel at the centre of the picture shows that no disc was drawn.
    EXPECT_EQ(f->Image1->Picture().pixel(f->Image1->width() / 2, f->Image1->height() / 2), qRgb(255, 255, 255));
    // Forgets the opening message, so that the empty list checked below speaks only for the
    // recalculation at 800 pixels.
    EffacerMessagesEnregistres();
    TFormSoliLune::LargeurEcranForcee = 800;
    QTest::mouseClick(f->BtnCalculer, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    // The disc's circles cross the horizontal diameter.
    bool trace = false;
    const QImage& image = f->Image1->Picture();
    for (int x = 0; x < image.width() && !trace; ++x)
        if (image.pixel(x, f->Image1->height() / 2) != qRgb(255, 255, 255)) trace = true;
    EXPECT_TRUE(trace);

    // An A4 portrait sheet at 600 dots per inch.
    TCanvasEnregistreur papier(4961, 7016);
    papier.Imprimante = true;
    papier.Resolution = 600;
    Printer().RemplacerCanvas(&papier);
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString((dossier / "solilune.pdf").string()));
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    qunsetenv("VESPRA_PRINT_PDF");
    bool naissance = false, progresse = false;
    for (const TTrace* t : papier.DuType(TTypeTrace::Texte)) {
        naissance = naissance || t->Texte.startsWith(QString::fromUtf8("Distance Lune-Soleil à la naissance : "));
        progresse = progresse || t->Texte.startsWith(
                                     QString::fromUtf8("Distance progressée Lune-Soleil pour la date du "));
    }
    EXPECT_TRUE(naissance);
    EXPECT_TRUE(progresse);
    f->close();
}

// --- Prenatal syzygies --------------------------------------------------------------------------------

class Syzygies : public ThemeNatal {};

TEST_F(Syzygies, SyzygyMoonsAreTheSwetestMoonsAndTheSettingsComeBackAsFound)
{
    GrandesMaisons = true;
    // The two points start in opposite states, so a window that simply cleared both, or left both
    // on, would fail the checks made after closing.
    PointsAffiches.reset(28);
    PointsAffiches.set(29);  // the user shows the Full Moon point already
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    const uint8_t avant = NbPointsAffiches;
    auto* f = qobject_cast<TFormLunesPrenatal*>(CreerFenetrePretee("TFormLunesPrenatal", nullptr));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowTitle().endsWith(QString::fromUtf8("Zysygies prénatales sur Radix")));
    // The house size is the user's: nothing the window draws reads it, and it never writes it.
    EXPECT_TRUE(GrandesMaisons);
    EXPECT_TRUE(PointsAffiches.test(28));
    // The New Moon of 6 March 2000 05:17 UT and the Full Moon of 20 March 2000 04:44 UT.
    struct Cas {
        int point;
        double jd;
    };
    const Cas cas[] = {{28, DateVersJd(6, 3, 2000, (5 + 17 / 60.0) / 24)}, {29, DateVersJd(20, 3, 2000, (4 + 44 / 60.0) / 24)}};
    for (const Cas& c : cas) {
        char arguments[80];
        std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p1 -fl", c.jd);
        const auto l = swetest::Executer(arguments, false);
        ASSERT_FALSE(l.empty());
        // Signed difference brought into -180..180, so that longitudes on either side of 0° Aries
        // compare properly: 359.9° against 0.1° gives 899.8 modulo 360 = 179.8, minus 180 = -0.2°.
        double d = std::fmod(Positions[c.point][1] / DegVersRad - l[0][0] + 540, 360) - 180;
        EXPECT_LT(std::fabs(d), 0.5) << c.point;  // within a minute of time of the Moon's motion
    }
    f->close();
    EXPECT_TRUE(GrandesMaisons);
    EXPECT_FALSE(PointsAffiches.test(28));
    EXPECT_TRUE(PointsAffiches.test(29));
    EXPECT_EQ(NbPointsAffiches, avant);
    GrandesMaisons = false;
}

TEST_F(Syzygies, FirstOfTheNineAspectsWithinOrbAndConjunctionWithoutLine)
{
    OrbesAspects[1] = static_cast<float>(8 * DegVersRad);
    OrbesAspects[2] = static_cast<float>(8 * DegVersRad);
    // 4° apart: conjunction (orb 8°) before the semi-sextile; 27°: semi-sextile only.
    EXPECT_EQ(AspectSyzygie(10 * DegVersRad, 6 * DegVersRad), 1);
    // The separation is taken across 0° Aries: from 343° to 10° is 27°, 3° short of the
    // semi-sextile and well outside the conjunction's 8°.
    EXPECT_EQ(AspectSyzygie(10 * DegVersRad, 343 * DegVersRad), 2);
    EXPECT_EQ(AspectSyzygie(0, 181 * DegVersRad), 9);
    // The square is 10° away and the trine 20°, both beyond their 5° orbs, so the result is 0 for
    // no aspect.
    EXPECT_EQ(AspectSyzygie(0, 100 * DegVersRad), 0);
    // An aspect beyond the first nine is never taken.
    AspectsActifs[10] = 'o';
    OrbesAspects[10] = static_cast<float>(3 * DegVersRad);
    // The separation is exactly that of aspect 10, which is active with a 3° orb, so only the
    // limit to the first nine can give 0.
    EXPECT_EQ(AspectSyzygie(0, AnglesAspects[10]), 0);
}

TEST_F(Syzygies, NoToTopOfPagePrintsTheBoxInTheLowerHalf)
{
    auto* f = qobject_cast<TFormLunesPrenatal*>(CreerFenetrePretee("TFormLunesPrenatal", nullptr));
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur papier(4961, 7016);
    papier.Imprimante = true;
    papier.Resolution = 600;
    Printer().RemplacerCanvas(&papier);
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString((dossier / "syzygies.pdf").string()));
    for (ReponseMessage r : {ReponseMessage::Non, ReponseMessage::Oui}) {
        // Both passes print on the same canvas; clearing it makes the first rectangle found below
        // belong to the current answer.
        papier.Effacer();
        PreparerReponses({r});
        f->Imprimer1->trigger();
        EXPECT_TRUE(MessageVu("Haut de page ? "));
        const auto cadres = papier.DuType(TTypeTrace::Rectangle);
        ASSERT_FALSE(cadres.empty());
        const int haut = cadres.front()->Boite.Top;
        // The box is 48.5 % of the page high: at the foot of the page, or at its head.
        if (r == ReponseMessage::Non) {
            // A box of 48.5 % is about 3403 pixels high, so one standing at the very foot would
            // start near 3613, above the 3157 required here.
            EXPECT_GT(haut, 7016 * 0.45);
            EXPECT_GT(cadres.front()->Boite.Bottom, 7016 * 0.95);
        } else {
            EXPECT_LT(haut, 7016 / 10);
        }
    }
    qunsetenv("VESPRA_PRINT_PDF");
    f->close();
}

}  // namespace
