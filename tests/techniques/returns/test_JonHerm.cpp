// The Jonas and Hermes window offscreen: the Jonas lunations against the published New Moons of
// 2024, the trutine's text lines, its rising moments against swetest's Ascendant north and south
// of the equator, the points that never rise, bad input and the print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/JonHerm.h"
#include "techniques/returns/SolLune.h"
#include "support/EphemeridesAbimees.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "tests/support/TextePdf.h"
// Last: the library header defines OK and ERR as macros.
#include "support/AnglesBibliotheque.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {
class JonHermTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        // Born at the New Moon of 11 January 2024, 11h57 UT, at Greenwich.
        Natal("11/01/2024", "11h57m00", "51.29", "000.00", "0");
    }
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        Printer().RemplacerCanvas(nullptr);
        FixtureTransits::TearDown();
    }
    void Natal(const char* date, const char* heure, const char* lat, const char* lon, const char* zone)
    {
        FicheCourante = TFicheClient{"Essai,Jonas", "", date, heure, "Lieu", lat, lon, zone, ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(float(8.5 * DegVersRad));
        CopierRadix();
    }
    void Trutine(const char* lat, const char* lon, const char* gestation = "9")
    {
        QTest::mouseClick(fenetre->ButtonHermes, Qt::LeftButton);
        fenetre->EditLat->setText(lat);
        fenetre->EditLong->setText(lon);
        fenetre->SpinEditGestation->setText(gestation);
        fenetre->BitBtnOKHermes->click();
    }
    TFormJonHerm* fenetre = nullptr;
};

// "DD.MM.YYYY HHhMM" as a Julian day (UT).
double LireMoment(const std::string& date, const std::string& heure)
{
    return DateVersJd(std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)), std::stoi(date.substr(6, 4)),
                      (std::stoi(heure.substr(0, 2)) + std::stoi(heure.substr(3, 2)) / 60.0) / 24);
}

double MomentCellule(const QString& cellule)
{
    const std::string t = cellule.toStdString();
    return LireMoment(t.substr(0, 10), t.substr(11, 5));
}

TEST_F(JonHermTest, JonasListsTheNewMoonsOf2024WithTheSexOfTheMoonsSign)
{
    // Published New Moons of 2024 (UT), and the sign the Moon stands in at each.
    struct Lunaison {
        int jour, mois, heure, minute;
        const char* sexe;
    };
    const Lunaison publiees[13] = {
        {11, 1, 11, 57, "F"}, {9, 2, 22, 59, "M"}, {10, 3, 9, 0, "F"},   {8, 4, 18, 21, "M"},
        {8, 5, 3, 22, "F"},   {6, 6, 12, 38, "M"}, {5, 7, 22, 57, "F"},  {4, 8, 11, 13, "M"},
        {3, 9, 1, 55, "F"},   {2, 10, 18, 49, "M"}, {1, 11, 12, 47, "F"}, {1, 12, 6, 21, "M"},
        {30, 12, 22, 27, "F"}};
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    fenetre->SpinEditAnnee->setValue(2024);
    fenetre->BitBtnCalcJonas->click();
    TKStringGrid& g = *fenetre->NewGrid;
    EXPECT_TRUE(g.isVisibleTo(fenetre));
    EXPECT_EQ(g.Cells(0, 0), QString::fromUtf8("Dist. = 359°59'"));
    EXPECT_EQ(g.Cells(4, 0), QString::fromUtf8("Dist. = 00°00'"));
    for (int i = 1; i <= 13; ++i) {
        const Lunaison& p = publiees[i - 1];
        const double attendu = DateVersJd(p.jour, p.mois, 2024, (p.heure + p.minute / 60.0) / 24);
        SCOPED_TRACE(g.Cells(0, i).toStdString());
        ASSERT_FALSE(g.Cells(0, i).isEmpty());
        EXPECT_LE(std::fabs(MomentCellule(g.Cells(0, i)) - attendu) * 1440, 3);
        EXPECT_EQ(g.Cells(3, i), p.sexe);
        EXPECT_LE(std::fabs(MomentCellule(g.Cells(4, i)) - MomentCellule(g.Cells(0, i))) * 1440, 1);
        EXPECT_EQ(g.Cells(7, i), p.sexe);
    }
    EXPECT_EQ(fenetre->Ligne(0), "REGLE DU DR. JONAS");
    EXPECT_EQ(fenetre->Ligne(4), QString::fromUtf8("Distance Soleil-Lune : 359°59'"));
}

// The natal Moon's opposite angle is the second series: a Full-Moon birth lists the Full Moons.
TEST_F(JonHermTest, JonasSecondSeriesFollowsTheMirroredAngle)
{
    // Full Moon of 25 January 2024, 17h54 UT.
    Natal("25/01/2024", "17h54m00", "51.29", "000.00", "0");
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    fenetre->SpinEditAnnee->setValue(2024);
    fenetre->BitBtnCalcJonas->click();
    TKStringGrid& g = *fenetre->NewGrid;
    // Published Full Moons of 2024: 25 Jan 17:54, 24 Feb 12:30, 25 Mar 07:00.
    const double pleines[3] = {DateVersJd(25, 1, 2024, (17 + 54 / 60.0) / 24),
                               DateVersJd(24, 2, 2024, (12 + 30 / 60.0) / 24),
                               DateVersJd(25, 3, 2024, 7.0 / 24)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(std::fabs(MomentCellule(g.Cells(0, i + 1)) - pleines[i]) * 1440, 3) << i;
        EXPECT_LE(std::fabs(MomentCellule(g.Cells(4, i + 1)) - pleines[i]) * 1440, 3) << i;
    }
}

// Whatever the natal angle and the year, a series lists thirteen lunations about one synodic
// month apart (its published extremes, 29.27 to 29.83 days for the New Moons, widen a little for
// the other phases), the first within a month of 1 January: none skipped.
TEST_F(JonHermTest, JonasSeriesSkipsNoLunation)
{
    for (int annee : {1950, 1987, 2024}) {
        for (int angle : {0, 45, 90, 180, 200, 322, 357}) {
            const auto l = SerieJonas(angle * DegVersRad, annee);
            const double debut = DateVersJd(1, 1, annee, 0);
            ASSERT_GT(l[1].jd, debut) << annee << " " << angle;
            EXPECT_LT(l[1].jd - debut, 29.9) << annee << " " << angle;
            for (int i = 2; i <= 13; ++i) {
                const double ecart = l[i].jd - l[i - 1].jd;
                EXPECT_GT(ecart, 29.1) << annee << " " << angle << " " << i;
                EXPECT_LT(ecart, 30.0) << annee << " " << angle << " " << i;
            }
        }
    }
}

// The trutine's lines, and its "As = Lune nat" moments: at each, swetest's Ascendant at the
// conception place is the natal Moon.
TEST_F(JonHermTest, HermesRisingMomentsPutTheNatalMoonOnTheAscendantNorthAndSouth)
{
    struct Cas {
        const char* nom;
        const char* lat;
        const char* lon;
        double latitude, longitude;  // decimal degrees
    };
    const Cas cas[] = {{"Paris", "48.52", "002.20", 48 + 52 / 60.0, 2 + 20 / 60.0},
                       {"Buenos Aires", "-34.36", "-058.22", -(34 + 36 / 60.0), -(58 + 22 / 60.0)},
                       {"Reykjavik", "64.09", "-021.56", 64 + 9 / 60.0, -(21 + 56 / 60.0)}};
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    const double lune = Positions[2][1] / DegVersRad;
    const std::regex ligneAs(R"((\d+)j\.    As = Lune nat   (\d\d\.\d\d\.\d{4})  (\d\dh\d\d) .*)");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Trutine(c.lat, c.lon);
        EXPECT_TRUE(fenetre->Ligne(3).endsWith(QString::fromUtf8("Gestation moyenne présumée : 273 jours")));
        EXPECT_EQ(fenetre->Ligne(6).toStdString(),
                  "GESTATION               DATE DE CONC.(GMT)    ASC. RECTIFIE  HEURE LEGALE RECTIFIEE");
        EXPECT_EQ(fenetre->Ligne(7).toStdString(), "1. ASCENDANT NATAL = LUNE DE CONCEPTION");
        EXPECT_EQ(fenetre->Ligne(16).toStdString(), "2. DESCENDANT NATAL = LUNE DE CONCEPTION");
        int lignesAs = 0;
        for (int r : {8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24}) {
            const std::string l = fenetre->Ligne(r).toStdString();
            ASSERT_FALSE(l.empty()) << r;
            std::smatch m;
            if (!std::regex_match(l, m, ligneAs)) continue;
            ++lignesAs;
            const std::string date = m[2], heure = m[3];
            const auto asc = swetest::Executer("-b" + date + " -ut" + heure.substr(0, 2) + ":" + heure.substr(3, 2) +
                                               " -p -house" + std::to_string(c.longitude) + "," +
                                               std::to_string(c.latitude) + ",P -fPl");
            ASSERT_GE(asc.size(), 13u);
            double ecart = std::fmod(std::fabs(asc[12][0] - lune), 360.0);
            ecart = std::min(ecart, 360 - ecart);
            EXPECT_LT(ecart, 1.0) << l;
        }
        EXPECT_EQ(lignesAs, 4);
        EXPECT_FALSE(fenetre->Panel7->isVisibleTo(fenetre));
        EXPECT_TRUE(fenetre->StringGrid1->isVisibleTo(fenetre));
    }
}

// At 70° N the natal Moon (near 20° Capricorn, 22° south) never rises, and its opposite point
// never sets: both rising variants say so; the culminations are still listed.
TEST_F(JonHermTest, HermesSaysWhenThePointNeverRises)
{
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    Trutine("70.00", "020.00");
    for (int r : {8, 12, 17, 21}) {
        EXPECT_TRUE(fenetre->Ligne(r).contains("FC = Lune nat   ")) << r;
        EXPECT_FALSE(fenetre->Ligne(r).contains(QString::fromUtf8("ne se lève pas"))) << r;
        EXPECT_TRUE(fenetre->Ligne(r + 1).endsWith(QString::fromUtf8("As = Lune nat   ne se lève pas"))) << r;
        EXPECT_TRUE(fenetre->Ligne(r + 3).endsWith(QString::fromUtf8("Ds = Lune nat   ne se lève pas"))) << r;
    }
}

// The rising hour against swetest for a table of places and points: the Ascendant at the hour
// found is the point, whichever hemisphere.
TEST_F(JonHermTest, RisingHourPutsThePointOnTheAscendant)
{
    struct Cas {
        double latitude, longitude, point;  // degrees
    };
    const Cas cas[] = {{48.87, 2.33, 10},   {48.87, 2.33, 200}, {-33.9, 151.2, 100},
                       {-33.9, 151.2, 280}, {-54.8, -68.3, 45}, {0.1, -78.5, 170}};
    const double jd = DateVersJd(15, 6, 1985, 0.5);
    for (const Cas& c : cas) {
        const double h = HeureLeverOuCulmination(0, jd, c.latitude * DegVersRad, c.longitude * DegVersRad, c.point * DegVersRad);
        ASSERT_FALSE(std::isnan(h));
        const int hh = int(h), mm = int((h - hh) * 60), ss = int(((h - hh) * 60 - mm) * 60);
        const auto asc = swetest::Executer("-b15.6.1985 -ut" + std::to_string(hh) + ":" + std::to_string(mm) + ":" +
                                           std::to_string(ss) + " -p -house" + std::to_string(c.longitude) + "," +
                                           std::to_string(c.latitude) + ",P -fPl");
        ASSERT_GE(asc.size(), 13u);
        double ecart = std::fmod(std::fabs(asc[12][0] - c.point), 360.0);
        EXPECT_LT(std::min(ecart, 360 - ecart), 0.25) << c.latitude << " " << c.point;
        const double hmc = HeureLeverOuCulmination(1, jd, c.latitude * DegVersRad, c.longitude * DegVersRad, c.point * DegVersRad);
        const int h2 = int(hmc), m2 = int((hmc - h2) * 60), s2 = int(((hmc - h2) * 60 - m2) * 60);
        const auto mc = swetest::Executer("-b15.6.1985 -ut" + std::to_string(h2) + ":" + std::to_string(m2) + ":" +
                                          std::to_string(s2) + " -p -house" + std::to_string(c.longitude) + "," +
                                          std::to_string(c.latitude) + ",P -fPl");
        ASSERT_GE(mc.size(), 14u);
        ecart = std::fmod(std::fabs(mc[13][0] - c.point), 360.0);
        EXPECT_LT(std::min(ecart, 360 - ecart), 0.25) << c.latitude << " " << c.point;
    }
}

TEST_F(JonHermTest, GestationThatIsNoNumberComputesNothing)
{
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    EffacerMessagesEnregistres();
    Trutine("48.52", "002.20", "neuf");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("n'est pas une valeur"), std::string::npos);
    for (int r = 0; r < 25; ++r) EXPECT_TRUE(fenetre->Ligne(r).isEmpty()) << r;
}

// The conception panel opens on the natal place; its "Atlas" button runs the return data dialog
// in its conception-place mode, and only while that dialog is open is the mode set, so that a
// return asked for from the menu meanwhile computes its own chart.
TEST_F(JonHermTest, ConceptionPlaceComesFromTheReturnDialogsAtlas)
{
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    fenetre->ButtonHermes->click();
    EXPECT_TRUE(fenetre->Panel7->isVisibleTo(fenetre));
    EXPECT_TRUE(fenetre->OuvrirAtlas->isEnabled());
    EXPECT_EQ(fenetre->EditLat->text(), "51.29");
    EXPECT_EQ(fenetre->EditLong->text(), "000.00");
    EXPECT_FALSE(fenetre->BitBtnCalcJonas->isVisibleTo(fenetre));

    QString titre;
    bool modePendant = false;
    // The timer dies with this scope: a modal that never opens must not leave it
    // to fire into a later test's stack.
    QObject gardeMinuterie;
    QTimer::singleShot(0, &gardeMinuterie, [&] {
        auto* d = qobject_cast<TFormDataRS*>(QApplication::activeModalWidget());
        if (!d) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* q = qobject_cast<QDialog*>(w); q && q->isVisible()) q->reject();
            return;
        }
        titre = d->windowTitle();
        modePendant = !d->MaskEdit1->isVisible();  // the place alone is asked, no return's year
        d->EditVille->setText("Lyon");
        d->EditLat->setText("45.45");
        d->EditLong->setText("004.51");
        d->BitBtnOK->click();
    });
    fenetre->OuvrirAtlas->click();
    EXPECT_EQ(titre, QString::fromUtf8("Trutine d'Hermès : Lieu de conception"));
    EXPECT_TRUE(modePendant);
    EXPECT_EQ(fenetre->EditVille->text(), "Lyon");
    EXPECT_EQ(fenetre->EditLat->text(), "45.45");
    EXPECT_EQ(fenetre->EditLong->text(), "004.51");
    EXPECT_TRUE(fenetre->Panel7->isEnabled());

    fenetre->BitBtn1->click();
    EXPECT_FALSE(fenetre->Panel7->isVisibleTo(fenetre));
    EXPECT_TRUE(fenetre->BitBtnCalcJonas->isVisibleTo(fenetre));
}

TEST_F(JonHermTest, PrintFollowsTheLastRuleAndACancelledPrintPrintsNothing)
{
    fenetre = CreerFenetrePretee<TFormJonHerm>();
    fenetre->SpinEditAnnee->setValue(2024);
    fenetre->BitBtnCalcJonas->click();
    const fs::path pdf = dossier / "jonas.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    fenetre->BitBtnImprimer->click();
    std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    EXPECT_NE(texte.find("REGLE DU DR. JONAS"), std::string::npos);
    EXPECT_NE(texte.find("11.01.2024 11h5"), std::string::npos);
    EXPECT_NE(texte.find("Sexe"), std::string::npos);

    Trutine("48.52", "002.20");
    fs::remove(pdf);
    fenetre->BitBtnImprimer->click();
    texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    EXPECT_NE(texte.find("TRUTINE D'HERMES POUR"), std::string::npos);
    EXPECT_NE(texte.find("As = Lune nat"), std::string::npos);
    EXPECT_EQ(texte.find("REGLE DU DR. JONAS"), std::string::npos);

    // Without a PDF file the print dialog opens; cancelled, nothing is drawn.
    unsetenv("VESPRA_PRINT_PDF");
    TCanvasEnregistreur trace(1000, 1000);
    Printer().RemplacerCanvas(&trace);
    // The timer dies with this scope: a modal that never opens must not leave it
    // to fire into a later test's stack.
    QObject gardeMinuterie;
    QTimer::singleShot(100, &gardeMinuterie, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    fenetre->BitBtnImprimer->click();
    EXPECT_TRUE(trace.Traces.empty());
}


// The rising and culmination hours of the trutine are the instants the library sees the point on
// the horizon (true altitude nil, rising) or on the upper meridian, to two seconds: the library's
// apparent sidereal time, not a mean series read in mean solar hours. Dates over six centuries,
// places from 35 degrees south to 69 north.
TEST(TrutineHeures, RisingAndCulminationAreTheLibrarysToTwoSeconds)
{
    struct Cas {
        int annee, mois, jour;
        double latitude, longitude, point;  // degrees
    };
    const Cas cas[] = {{1500, 3, 10, -35, 18.5, 100},  {1620, 6, 2, 60, 10.75, 200},   {1800, 11, 23, 49, 2.33, 10},
                       {1960, 1, 14, 69.65, 18.95, 5}, {1985, 9, 30, 60, -5, 280},     {2000, 1, 1, 49, 2.33, 170},
                       {2050, 7, 18, -35, -58.33, 45}, {2100, 4, 4, 69.65, 18.95, 190}};
    InitialiserCheminEphemerides();
    double pire = 0;
    for (const Cas& c : cas) {
        for (uint8_t mode : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.annee) + " latitude " + std::to_string(c.latitude) + " mode " +
                         std::to_string(mode));
            const double J0 = swe_julday(c.annee, c.mois, c.jour, 0, SE_GREG_CAL);
            Obliquite = bibliotheque::Obliquite(J0) * DegVersRad;
            const double h = HeureLeverOuCulmination(mode, J0 + 0.3, c.latitude * DegVersRad, c.longitude * DegVersRad, c.point * DegVersRad);
            ASSERT_TRUE(h >= 0 && h < 24) << h;
            const double t = J0 + h / 24;
            // Azimuth from the south, true altitude.
            const auto horizon = [&](double jd, int i) {
                double lieu[3] = {c.longitude, c.latitude, 0}, ecliptique[3] = {c.point, 0, 1}, az[3] = {};
                swe_azalt(jd, SE_ECL2HOR, lieu, 0, 0, ecliptique, az);
                return az[i];
            };
            // On the meridian the azimuth is 0 or 180; on the horizon the altitude is nil.
            const auto f = [&](double jd) {
                return mode == 1 ? std::remainder(horizon(jd, 0), 180.0) : horizon(jd, 1);
            };
            const double seconde = 1.0 / 86400;
            const double pente = (f(t + seconde) - f(t - seconde)) / 2;
            const double secondes = std::fabs(f(t) / pente);
            pire = std::max(pire, secondes);
            EXPECT_LE(secondes, 2.0);
            if (mode == 0) {
                EXPECT_GT(pente, 0) << "rising, not setting";
            } else {
                EXPECT_GT(horizon(t, 1), horizon(t + 0.5, 1)) << "the upper culmination";
            }
        }
    }
    std::printf("trutine hours: worst %.1f s\n", pire);
}

// A lunation the library does not confirm is no row: with the Moon's file broken off, every
// refinement of the Jonas series and of the soli-lunar phases finds nothing, and neither shows a
// row at its estimate (the New Moon of a mean month). With the file whole, the same searches give
// their thirteen lunations and their phases.
TEST_F(JonHermTest, LunationsTheLibraryDoesNotConfirmGiveNoRow)
{
    const double debutMars = DateVersJd(1, 3, 2024, 0);
    {
        const TEphemeridesAbimees abimees("jonas-lune-abimee", {"semo_18.se1"});
        const auto l = SerieJonas(90 * DegVersRad, 2024);
        for (int i = 1; i <= 13; ++i) {
            EXPECT_EQ(l[i].jd, 0) << i << " " << l[i].date;
            EXPECT_TRUE(l[i].date.empty()) << i;
        }
        EXPECT_FALSE(InstantPhaseSoliLunaire(debutMars, 135 * DegVersRad, 1).has_value());
        EXPECT_FALSE(InstantPhaseSoliLunaire(debutMars, 135 * DegVersRad, 4).has_value());
    }
    const auto l = SerieJonas(90 * DegVersRad, 2024);
    for (int i = 1; i <= 13; ++i) EXPECT_GT(l[i].jd, DateVersJd(1, 1, 2024, 0)) << i;
    const auto phase = InstantPhaseSoliLunaire(debutMars, 135 * DegVersRad, 1);
    ASSERT_TRUE(phase.has_value());
    // swetest's Moon - Sun at that instant is the phase's.
    const auto ls = swetest::Executer("-bj" + std::to_string(*phase) + " -ut -p01 -fl", false);
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_LT(std::fabs(std::remainder(ls[1][0] - ls[0][0] - 135, 360)) * 3600, 2);
}

}  // namespace
