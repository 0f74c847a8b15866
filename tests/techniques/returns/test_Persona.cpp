// The persona charts: moments checked against swetest's Sun, the window's record, the nine
// moments' scratch file, and the chart state given back after them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/FenetrePretee.h"
#include "app/Fenetres.h"
#include "core/FichiersTravail.h"
#include "core/Cp1252.h"
#include "core/FonctionCalendrier.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"  // tests/core
#include "core/Varglob.h"
#include "FixtureEquinoxeNatal.h"
#include "support/ThemeEssai.h"
#include "techniques/returns/Persona.h"
#include "core/Angles.h"

namespace fs = std::filesystem;

namespace {
// Gives the Sun's longitude in degrees at a UT Julian day, as swetest prints it. A run that yields
// no number returns NaN, and since NaN is below no limit, the EXPECT_LT checks then fail instead
// of passing on nothing.
double SoleilSwetestPersona(double jdUt)
{
    char arguments[80];
    // Eight decimals of a day are about a millisecond, during which the Sun hardly moves.
    std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p0 -fl", jdUt);
    const auto lignes = swetest::Executer(arguments, false);
    return lignes.empty() || lignes[0].empty() ? NAN : lignes[0][0];
}

double EcartSecondesPersona(double a, double b)
{
    double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return std::fabs(d) * 3600;
}

// Rejects the print dialog as soon as it shows.
void RefuserDialogueBientot()
{
    // Both objects live on the heap because the ticks come after this function has returned;
    // whichever branch ends the wait frees them.
    auto* minuterie = new QTimer;
    auto* essais = new int(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                d->reject();
                minuterie->stop();
                minuterie->deleteLater();
                delete essais;
                return;
            }
        // With no dialog after about five seconds (500 ticks of 10 ms) the timer gives up, so it
        // does not run on through later tests.
        if (++*essais > 500) {
            minuterie->stop();
            minuterie->deleteLater();
            delete essais;
        }
    });
    minuterie->start(10);
}

class Persona : public FixtureEquinoxeNatal {
protected:
    Persona() : FixtureEquinoxeNatal("persona") {}
};

TEST_F(Persona, MoonPersonaIsTheMomentTheSunReachesTheNatalMoon)
{
    auto* f = qobject_cast<TFormPersona*>(CreerFenetrePretee("TFormPersona", nullptr));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TypeTheme, "Persona");
    // Taken before the calculation, so that the expected longitude cannot depend on what the click
    // leaves in Positions.
    const double luneNatale = Positions[2][6] / DegVersRad;
    f->RadioGroupPlanet->button(0)->click();
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    EXPECT_EQ(FicheCourante.Comment, "Persona de Lune");
    EXPECT_EQ(FicheCourante.Fuseau, "0");
    EXPECT_EQ(FicheCourante.Ville, "Greenwich");
    EXPECT_EQ(FicheCourante.Lat, "51.29");
    // The record's UT moment, read back from its date and time.
    const double jd = JourJulien;
    // The Sun covers about 0.04 second of arc per second of time, so this allows some 24 seconds
    // of error in the moment.
    EXPECT_LT(EcartSecondesPersona(SoleilSwetestPersona(jd), luneNatale), 1.0);
    f->Fermer->trigger();
    EXPECT_EQ(TypeTheme, "Natal");
}

TEST_F(Persona, OneDegreeAheadIsADayLaterOneDegreeBehindNearlyAYear)
{
    struct Cas {
        double ecart;  // natal planet minus natal Sun, degrees
        double jours;  // expected days after birth
        double tolerance;
    };
    // At its mean 0.9856 degree a day the Sun needs 364.2 days for the 359 degrees that a planet
    // one degree behind leaves it. The 90 degree case excludes the mean 91.3 days, as the Sun is
    // slower than average over that stretch.
    const Cas cas[] = {{1, 1.0, 0.05}, {-1, 364.2, 0.6}, {90, 93.0, 1.5}};
    const double jdNatal = JourJulien;
    for (const Cas& c : cas) {
        // The target is planted in the shared table and MomentPersona gets only its index. Each
        // case starts again from the natal Sun, so the offsets do not add up.
        Positions[4][6] = NormaliserAngle(Positions[1][6] + c.ecart * DegVersRad);
        const double jd = MomentPersona(jdNatal, 4);
        EXPECT_NEAR(jd - jdNatal, c.jours, c.tolerance) << c.ecart;
        EXPECT_LT(EcartSecondesPersona(SoleilSwetestPersona(jd), Positions[4][6] / DegVersRad), 1.0) << c.ecart;
    }
}

TEST_F(Persona, NineMomentsFileIsRewrittenEvenWhenThePrintIsCancelled)
{
    auto* f = qobject_cast<TFormPersona*>(CreerFenetrePretee("TFormPersona", nullptr));
    ASSERT_NE(f, nullptr);
    f->RadioGroupPlanet->button(4)->click();  // Jupiter
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    const TFicheClient affichee = FicheCourante;
    // Two computed values besides the record, to show that the chart itself is back and not just
    // its date and time.
    const double soleilAffiche = Positions[1][1], lever = PointLever;
    {
        // A stale one-line file, so that the nine lines read later can come only from a rewrite.
        std::vector<std::string> vieux{"ancien"};
        EcrireFichierTravail("persona.prv", vieux);
    }
    // Must come before the trigger, which does not return while a modal print dialog waits for an
    // answer.
    RefuserDialogueBientot();
    f->Les9themes->trigger();
    std::vector<std::string> lignes;
    ASSERT_TRUE(LireFichierTravail("persona.prv", lignes));
    EXPECT_FALSE(FichierProgrammeExiste("persona.prv"));
    ASSERT_EQ(lignes.size(), 9u);
    // A Julian day in scientific notation: a space, "2.", fourteen decimals, then a four-digit
    // exponent, 3 + 14 + 6 = 23 characters.
    for (const std::string& l : lignes) {
        EXPECT_EQ(l.size(), 23u) << l;
        EXPECT_EQ(l.substr(0, 3), " 2.") << l;
        EXPECT_EQ(l.substr(17, 6), "E+0006") << l;
    }
    // The Moon's line: the Sun on the natal Moon at that moment.
    EXPECT_LT(EcartSecondesPersona(SoleilSwetestPersona(std::stod(lignes[0])), Positions[2][6] / DegVersRad), 1.0);
    // The chart on screen is the current one again.
    EXPECT_EQ(FicheCourante.Date, affichee.Date);
    EXPECT_EQ(FicheCourante.Heure, affichee.Heure);
    EXPECT_EQ(FicheCourante.Comment, "Persona de Jupiter");
    EXPECT_DOUBLE_EQ(Positions[1][1], soleilAffiche);
    EXPECT_FLOAT_EQ(PointLever, lever);
    f->close();
}

TEST_F(Persona, NinePersonaPageGoesToPdfAndLeavesTheScreenChartCurrent)
{
    auto* f = qobject_cast<TFormPersona*>(CreerFenetrePretee("TFormPersona", nullptr));
    ASSERT_NE(f, nullptr);
    const TFicheClient natale = FicheCourante;
    const fs::path pdf = dossier / "persona.pdf";
    // With a PDF path set, the page goes to the file and no dialog has to be rejected.
    qputenv("VESPRA_PRINT_PDF", QByteArray::fromStdString(pdf.string()));
    f->Les9themes->trigger();
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_GT(fs::file_size(pdf), 1000u);
    // Before any "Calculer" the window shows the natal chart: it is current again.
    EXPECT_EQ(FicheCourante.Date, natale.Date);
    EXPECT_EQ(FicheCourante.Heure, natale.Heure);
    f->close();
}

}  // namespace
