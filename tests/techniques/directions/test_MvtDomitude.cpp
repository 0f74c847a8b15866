// The directions-in-mundo chart of the spring-equinox chart: the step buttons against the
// sidereal day worked by hand and the Sun's right ascension from swetest, dates beyond 120
// degrees of solar arc and before birth giving the natal chart, the table around the date, the
// printed page read back with pdftotext, and the terms setting put back on close.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "support/ThemeEssai.h"
#include "techniques/directions/MvtDomitude.h"

namespace {

constexpr double Rad = M_PI / 180;
const TFicheClient Equinoxe{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};

double Ecart(double a, double b) { return std::fabs(std::remainder(a - b, 2 * M_PI)); }

class MvtDomitude : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparerCalculTheme(Equinoxe);
        TermesEgyptiens = false;
        RemplirTermesCourants();
        CalculerThemeCourant(static_cast<float>(7 * Rad));
        CopierRadix();
        EffacerMessagesEnregistres();
    }
    static TFormMvtDomitude* Ouvrir()
    {
        return qobject_cast<TFormMvtDomitude*>(CreerFenetreEnregistree("TFormMvtDomitude", nullptr));
    }
    static void Date(TFormMvtDomitude* f, const char* date)
    {
        f->MaskEditDate->setText(date);
        f->ButtonCalcul->click();
    }
    // The date field's Julian day at noon.
    static double JourChamp(TFormMvtDomitude* f)
    {
        const std::string t = f->MaskEditDate->text().toStdString();
        return DateVersJd(std::stoi(t.substr(0, 2)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(6, 4)), 0.5);
    }
};

TEST_F(MvtDomitude, StepButtonsTurnTheSkyBySiderealTimeAndTheDateBySolarArc)
{
    // One sidereal hour turns the sky by 360 x 24 / 23.934432 / 24 = 15.0411 degrees; the Sun
    // needs about fifteen days (years of life) to gain that much right ascension.
    struct Cas { QPushButton* TFormMvtDomitude::*bouton; double degres, ans; } cas[] = {
        {&TFormMvtDomitude::BtnPlus1H, 15.0411, 15.3},
        {&TFormMvtDomitude::BtnMoins1H, -15.0411, -15.3},
        {&TFormMvtDomitude::SpeedButton7, 2.50685, 2.55},
        {&TFormMvtDomitude::SpeedButton6, -0.250685, -0.255},
        {&TFormMvtDomitude::SpeedButton13, 0.0041781, 0.00425},
    };
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (const auto& c : cas) {
        Date(f, "20.03.2040");
        const double arc0 = f->Arc, jour0 = JourChamp(f);
        (f->*c.bouton)->click();
        EXPECT_NEAR((f->Arc - arc0) / Rad, c.degres, 0.003 + std::fabs(c.degres) * 2e-4) << c.degres;
        EXPECT_NEAR((JourChamp(f) - jour0) / 365.2422, c.ans, std::max(0.6, std::fabs(c.ans) * 0.06)) << c.degres;
        // The date shown is the day the Sun's right ascension has grown by the arc (swetest).
        const double age = (JourChamp(f) - f->Theme.JourJulien) / 365.2422;
        char args[128];
        std::snprintf(args, sizeof args, "-bj%.6f -p0 -fPa", f->Theme.JourJulien + age);
        const auto l = swetest::Executer(args);
        ASSERT_EQ(l.size(), 1u);
        // One day of the date field is 1/365 day of the Sun: under 1' of right ascension.
        EXPECT_LT(Ecart(l[0][0] * Rad, f->Theme.AscDroiteSoleil + f->Arc), 2.0 / 60 * Rad) << c.degres;
    }
    f->close();
}

TEST_F(MvtDomitude, BeyondOneHundredTwentyDegreesOrBeforeBirthTheDirectedChartIsTheNatalOne)
{
    struct Cas { const char* date; bool natal; } cas[] = {
        {"01.01.2125", true},   // about 124 degrees of solar arc
        {"01.01.1990", true},   // before birth: nearly a whole turn
        {"01.01.2110", false},  // about 108 degrees
        {"01.01.2030", false},
    };
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (const auto& c : cas) {
        Date(f, c.date);
        if (c.natal) {
            EXPECT_EQ(f->Arc, 0) << c.date;
            EXPECT_EQ(f->JDd, f->Theme.JourJulien) << c.date;
            for (int p = 1; p <= 15; ++p) EXPECT_NEAR(f->DomDirigees[p], f->DomNatales[p], 1e-9) << c.date << p;
        } else {
            EXPECT_GT(f->Arc, 20 * Rad) << c.date;
            EXPECT_GT(Ecart(f->DomDirigees[1], f->DomNatales[1]), 10 * Rad) << c.date;
        }
    }
    f->close();
}

TEST_F(MvtDomitude, NatalDomitudesOfTheSunAndTheAngles)
{
    // The Sun at the equinox (declination 0) has semi-arcs of 90 degrees everywhere: east of
    // the MC its domitude is 270 degrees plus its hour angle. swetest gives the Sun's right
    // ascension 359.9998 and the ARMC 291.8916, so the hour angle is 68.1082 east.
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->DomNatales[1] / Rad, 270 + 68.1082, 0.02);
    EXPECT_EQ(f->DomNatales[11], 0);
    EXPECT_DOUBLE_EQ(f->DomNatales[12], 3 * M_PI / 2);
    f->close();
}

TEST_F(MvtDomitude, TableListsTheZodiacalDirectionsWithinAYearOfTheDate)
{
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (const char* date : {"15.06.2030", "01.01.2061"}) {
        Date(f, date);
        const double j = JourChamp(f);
        ASSERT_FALSE(f->Directions.empty()) << date;
        for (size_t i = 0; i < f->Directions.size(); ++i) {
            const TDirectionMundo& d = f->Directions[i];
            EXPECT_FALSE(d.Monde);
            EXPECT_GE(d.Jour, j - 366) << date;
            EXPECT_LE(d.Jour, j + 366) << date;
            if (i) EXPECT_LE(f->Directions[i - 1].Jour, d.Jour);
            EXPECT_EQ(f->NewGrid->Cells(3, int(i)).toStdString(), JdVersDate(d.Jour));
        }
    }
    f->close();
}

TEST_F(MvtDomitude, ABadDateGivesTheConversionBoxAndChangesNothing)
{
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Date(f, "20.03.2040");
    const double arc = f->Arc;
    EffacerMessagesEnregistres();
    Date(f, "  .03.2040");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("n'est pas une valeur enti"), std::string::npos);
    EXPECT_EQ(f->Arc, arc);
    f->close();
}

TEST_F(MvtDomitude, OpeningAndClosingLeavesTheTermsSettingAsFound)
{
    for (bool avant : {false, true})
        for (bool egyptiens : {false, true}) {
            TermesEgyptiens = avant;
            RemplirTermesCourants();
            TFormMvtDomitude* f = Ouvrir();
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(TermesEgyptiens);
            EXPECT_TRUE(RoueDomitudes);
            EXPECT_TRUE(f->RadioGroupTypeTermes->button(1)->isChecked());
            if (egyptiens) {
                f->RadioGroupTypeTermes->button(0)->click();
                EXPECT_TRUE(TermesEgyptiens);
            }
            f->close();
            EXPECT_FALSE(RoueDomitudes);
            EXPECT_EQ(TermesEgyptiens, avant) << avant << egyptiens;
            const TTerme* attendu = avant ? TermesEgyptiensTable : TermesPtolemeeTable;
            EXPECT_EQ(std::memcmp(TermesCourants, attendu, sizeof TermesCourants), 0);
        }
    TermesEgyptiens = false;
    RemplirTermesCourants();
}

QString Imprimer(TFormMvtDomitude* f)
{
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "mvtdomitude-essai.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->ButtonImprimer->click();
    unsetenv("VESPRA_PRINT_PDF");
    QProcess outil;
    outil.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    outil.waitForFinished(20000);
    std::filesystem::remove(pdf);
    return QString::fromUtf8(outil.readAllStandardOutput());
}

TEST_F(MvtDomitude, PrintedPageHoldsTheChartDataAndEveryRowOfTheTable)
{
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (const char* date : {"15.06.2030", "01.01.2125"}) {
        f->MaskEditDate->setText(date);
        const QString texte = Imprimer(f);
        for (const char* attendu : {"Thème directionnel pour le", "Domitudes Placidus", "Orbe : 1°",
                                    "Termes : Ptolémée", "Equinoxe"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
        const QString titre = QString::fromUtf8("Directions dans le zodiaque circonscrites à la date du ") +
                              f->MaskEditDate->text();
        EXPECT_TRUE(texte.contains(titre)) << texte.toStdString();
        // Every row's date is printed, on as many pages as it takes, each with the headings.
        const int n = int(f->Directions.size());
        int trouves = 0, depuis = 0;
        for (int r = 0; r < n; ++r) {
            const int i = texte.indexOf(f->NewGrid->Cells(3, r), depuis);
            if (i >= 0) ++trouves;
        }
        EXPECT_EQ(trouves, n) << date;
        const int pages = int(texte.count('\f'));
        EXPECT_EQ(texte.count(titre), pages) << date;
        EXPECT_EQ(texte.count("Long P1"), 2 * pages) << date;
        if (n > 40) {
            EXPECT_GT(pages, 1) << date << " " << n;
        }
    }
    f->close();
}

}  // namespace
