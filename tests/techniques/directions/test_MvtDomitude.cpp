// The directions-in-mundo chart of the spring-equinox chart: the step buttons against the
// sidereal day worked by hand and the Sun's right ascension from swetest, dates beyond 120
// degrees of solar arc and before birth giving the natal chart, the table around the date, the
// printed page read back with pdftotext, and the terms setting put back on close.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFont>
#include <QFontMetrics>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <tuple>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRegularExpression>
#include <QAction>
#include <QGroupBox>
#include <QPushButton>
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
#include "core/Couleurs.h"
#include "platform/Canvas.h"
#include "support/ThemeEssai.h"
#include "tests/techniques/directions/TermesFenetreEssai.h"
#include "techniques/directions/MvtDomitude.h"
#include "core/Angles.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/TextePdf.h"
#include "tests/support/EcartAngles.h"

namespace {
const TFicheClient EquinoxeMvtDomitude{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};

class MvtDomitude : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparerCalculTheme(EquinoxeMvtDomitude);
        TermesEgyptiens = false;
        RemplirTermesCourants();
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
        EffacerMessagesEnregistres();
    }
    static TFormMvtDomitude* Ouvrir()
    {
        return qobject_cast<TFormMvtDomitude*>(CreerFenetrePretee("TFormMvtDomitude", nullptr));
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
        EXPECT_NEAR((f->Arc - arc0) / DegVersRad, c.degres, 0.003 + std::fabs(c.degres) * 2e-4) << c.degres;
        // "ARC" shows the arc in degrees, minutes and seconds.
        const QRegularExpressionMatch dms =
            QRegularExpression(QString::fromUtf8("^ ?(\\d+)°(\\d\\d)'(\\d\\d)\"$")).match(f->Edit1->text());
        ASSERT_TRUE(dms.hasMatch()) << f->Edit1->text().toStdString();
        EXPECT_NEAR(dms.captured(1).toInt() + dms.captured(2).toInt() / 60.0 + dms.captured(3).toInt() / 3600.0,
                    f->Arc / DegVersRad, 1.5 / 3600);
        EXPECT_NEAR((JourChamp(f) - jour0) / 365.2422, c.ans, std::max(0.6, std::fabs(c.ans) * 0.06)) << c.degres;
        // The date shown is the day the Sun's right ascension has grown by the arc (swetest).
        const double age = (JourChamp(f) - f->Theme.JourJulien) / 365.2422;
        char args[128];
        std::snprintf(args, sizeof args, "-bj%.6f -p0 -fPa", f->Theme.JourJulien + age);
        const auto l = swetest::Executer(args);
        ASSERT_EQ(l.size(), 1u);
        // One day of the date field is 1/365 day of the Sun: under 1' of right ascension.
        EXPECT_LT(SeparationRadians(l[0][0] * DegVersRad, f->Theme.AscDroiteSoleil + f->Arc), 2.0 / 60 * DegVersRad) << c.degres;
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
            EXPECT_GT(f->Arc, 20 * DegVersRad) << c.date;
            EXPECT_GT(SeparationRadians(f->DomDirigees[1], f->DomNatales[1]), 10 * DegVersRad) << c.date;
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
    EXPECT_NEAR(f->DomNatales[1] / DegVersRad, 270 + 68.1082, 0.02);
    EXPECT_EQ(f->DomNatales[11], 0);
    EXPECT_DOUBLE_EQ(f->DomNatales[12], 3 * M_PI / 2);
    f->close();
}

TEST_F(MvtDomitude, TableListsTheZodiacalDirectionsWithinAYearOfTheDate)
{
    // The program's own symbol font, whose glyphs are wider than a fallback's.
    const std::string police = NomPoliceSymboles;
    NomPoliceSymboles = "Vespra S";
    TFormMvtDomitude* f = Ouvrir();
    NomPoliceSymboles = police;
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
            if (i) { EXPECT_LE(f->Directions[i - 1].Jour, d.Jour); }
            EXPECT_EQ(f->NewGrid->Cells(3, int(i)).toStdString(), InstantAttendu(d.Jour, "%d.%m.%Y"));
            // Each longitude is read whole, not cut off by its column.
            for (int c : {1, 2}) {
                const TKGridColumn* col = f->NewGrid->Columns().Items(c);
                QFont police(col->Font().Name);
                police.setPointSize(col->Font().Size);
                EXPECT_LT(QFontMetrics(police).horizontalAdvance(f->NewGrid->Cells(c, int(i))), col->Width())
                    << date << " " << f->NewGrid->Cells(c, int(i)).toStdString();
            }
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
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Date : .03.2040 : date incorrecte");
    EXPECT_EQ(f->Arc, arc);
    f->close();
}

TEST_F(MvtDomitude, OpeningAndClosingLeavesTheTermsSettingAsFound)
{
    // The wheel of the domitudes, too, is the window's while it is open.
    VerifierTermesDeLaFenetre<TFormMvtDomitude>(Ouvrir, [](bool ouverte) { EXPECT_EQ(RoueDomitudes, ouverte); });
}

// The textbook semi-arc place of a body (degrees): the share of its diurnal or nocturnal
// semi-arc run from the upper or lower meridian, a quarter of the wheel per semi-arc; 270 is the
// MC, 0 the Ascendant. A point on the horizon counts as below it.
double DomitudeManuelle(double ramc, double ra, double dec, double phi)
{
    const double ouest = std::fmod(ramc - ra + 720, 360);
    const double H = ouest > 180 ? 360 - ouest : ouest;
    const double dsa = std::acos(-std::tan(phi * DegVersRad) * std::tan(dec * DegVersRad)) / DegVersRad;
    const double alt = std::asin(std::sin(dec * DegVersRad) * std::sin(phi * DegVersRad) +
                                 std::cos(dec * DegVersRad) * std::cos(phi * DegVersRad) * std::cos(H * DegVersRad));
    if (alt > 0) return 270 + (ouest < 180 ? -1 : 1) * H / dsa * 90;
    return std::fmod(90 + (ouest < 180 ? 1 : -1) * (180 - H) / (180 - dsa) * 90 + 360, 360);
}

constexpr double ARMC = 291.8916;         // swetest, birth moment
constexpr double Latitude = 51 + 29 / 60.0;  // "51.29" is 51 deg 29 min

TEST_F(MvtDomitude, AsteroidsAndTheRealMovementOfTheSunAreSetOnTheRings)
{
    // Right ascension and declination from swetest (D Chiron, F Ceres, I Vesta at birth; the Sun
    // at the directed moment), placed by hand on the semi-arcs.
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Date(f, "01.01.2101");
    const double arc = f->Arc / DegVersRad;
    struct Cas { int point; const char* corps; } cas[] = {{16, "D"}, {18, "F"}, {21, "I"}};
    for (const auto& c : cas) {
        char args[128];
        std::snprintf(args, sizeof args, "-bj%.6f -p%s -fPad", f->Theme.JourJulien, c.corps);
        const auto l = swetest::Executer(args);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_NEAR(f->DomNatales[c.point] / DegVersRad, DomitudeManuelle(ARMC, l[0][0], l[0][1], Latitude), 0.02) << c.corps;
        EXPECT_NEAR(f->DomDirigees[c.point] / DegVersRad, DomitudeManuelle(ARMC + arc, l[0][0], l[0][1], Latitude), 0.02)
            << c.corps;
    }
    // Keeping the natal planets, the Sun is turned with the sky only; in real movement it is the
    // Sun of the directed moment, a third of a degree further on.
    const double dp = f->DomDirigees[1] / DegVersRad;
    f->RadioGroupType->button(0)->click();
    EXPECT_FALSE(f->GroupeType->isVisible());
    EXPECT_EQ(f->Arc, 0);
    Date(f, "01.01.2101");
    char args[128];
    std::snprintf(args, sizeof args, "-bj%.6f -p0 -fPad", f->JDd);
    const auto soleil = swetest::Executer(args);
    ASSERT_EQ(soleil.size(), 1u);
    const double reel = DomitudeManuelle(ARMC + f->Arc / DegVersRad, soleil[0][0], soleil[0][1], Latitude);
    EXPECT_NEAR(f->DomDirigees[1] / DegVersRad, reel, 0.02);
    EXPECT_GT(std::fabs(reel - dp), 0.2);
    // The natal Sun is back for the next dating.
    EXPECT_NEAR(AscDroites[1], f->Theme.AscDroiteSoleil, 1e-6);
    f->close();
}

TEST_F(MvtDomitude, AspectGridOfTheDirectedSunAgainstTheNatalAngles)
{
    // The natal Sun (declination 0, semi-arcs of 90 degrees) stands 68.108 degrees of hour
    // angle east of the MC: directed by an arc A it has the domitude 338.108 - A. Hence at
    // A = 38.1 a sextile to the Ascendant (domitude 0), at 68.1 a conjunction with the MC with
    // equal hour distances and a square to the Ascendant, at 98.3 a trine to the Ascendant. At
    // arc 0 (before birth) every point meets itself.
    const QString conj = CarAnsi(0xBA), sext = CarAnsi(0xBD), carre = CarAnsi(0xBE), trigone = CarAnsi(0xBF),
                  par = CarAnsi(0xD5);
    struct Cas { const char* date; double arc; int natal; QString cellule; } cas[] = {
        {"01.07.2041", 38.108, 11, sext},   {"01.07.2041", 38.108, 12, ""},
        {"01.10.2071", 68.108, 12, par + conj}, {"01.10.2071", 68.108, 11, carre},
        {"01.01.2101", 98.108, 11, trigone}, {"01.01.2101", 98.108, 12, ""},
    };
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (const auto& c : cas) {
        Date(f, c.date);
        ASSERT_NEAR(f->Arc / DegVersRad, c.arc, 0.3) << c.date;
        EXPECT_EQ(f->Grille[c.natal - 1][0], c.cellule) << c.date << " " << c.natal;
    }
    Date(f, "01.01.1990");
    for (int k = 0; k < 13; ++k) {
        const int p = k < 10 ? k + 1 : k + 3;
        EXPECT_EQ(f->Grille[p - 1][k], par + conj) << p;
    }
    // On the screen the glyph takes the aspect's colour, and its line joins the two points.
    Date(f, "01.10.2071");
    CouleurAspectEcran[5] = 0x123456;
    TCanvasEnregistreur c(1300, 700);
    f->DessinerSur(c, 1300, 700);
    const auto textes = c.Textes(carre);
    ASSERT_FALSE(textes.empty());
    EXPECT_EQ(textes.back()->Font.Color, 0x123456u);
    int lignes = 0;
    for (const TTrace& t : c.Traces) lignes += t.Type == TTypeTrace::Ligne && t.Pen.Color == 0x123456u;
    EXPECT_GT(lignes, 0);
    f->close();
}

TEST_F(MvtDomitude, HiddenGridHoldsTheHourDistancesSortedByGlyph)
{
    // The natal Sun 68.108 degrees of domitude past the MC: 68.108 x 0.0666 = 4.54 hours; the
    // directed one (68.108 - A) x 0.0666.
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->GridDomit->isVisible());
    for (const char* date : {"01.07.2041", "01.01.2061"}) {
        Date(f, date);
        const TKStringGrid& g = *f->GridDomit;
        ASSERT_GT(g.RowCount(), 10);
        int soleil = -1;
        for (int r = 0; r < g.RowCount(); ++r) {
            if (r) { EXPECT_LT(g.Cells(0, r - 1), g.Cells(0, r)) << r; }
            if (g.Cells(0, r) == "A") soleil = r;
        }
        ASSERT_GE(soleil, 0);
        EXPECT_NEAR(g.Cells(1, soleil).toDouble(), 4.536, 0.006);
        EXPECT_NEAR(g.Cells(2, soleil).toDouble(), (68.108 - f->Arc / DegVersRad) * 0.0666, 0.006) << date;
    }
    f->close();
}

TEST_F(MvtDomitude, DirectedAnglesAreLabelledWithTheRulerOfTheirTerm)
{
    // Arc 38.12: the RAMC turns to 330.01. MC = atan(tan RAMC / cos e) = 327.8 (27 Aquarius):
    // Mars's term for Ptolemy (25-30), Saturn's for the Egyptians. Ascendant = atan2(cos RAMC,
    // -(sin RAMC cos e + tan phi sin e)) = 2.5 Cancer, Mars's term in both tables.
    struct Cas { int terme; char mc, asc; } cas[] = {{1, 'E', 'E'}, {0, 'G', 'E'}};
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const double e = Obliquite;
    for (const auto& c : cas) {
        f->RadioGroupTypeTermes->button(c.terme)->click();
        Date(f, "01.07.2041");
        const double ramc = (ARMC + f->Arc / DegVersRad) * DegVersRad;
        const double mc = std::fmod(std::atan2(std::tan(ramc), std::cos(e)) / DegVersRad + 360, 360);  // ramc in (270, 360)
        const double asc = std::fmod(std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(e) +
                                                                   std::tan(Latitude * DegVersRad) * std::sin(e))) / DegVersRad + 360, 360);
        for (auto [libelle, l, maitre] : {std::tuple{f->LibelleMC, mc, c.mc}, std::tuple{f->LibelleAsc, asc, c.asc}}) {
            ASSERT_EQ(libelle.size(), 7) << libelle.toStdString();
            EXPECT_EQ(libelle.left(2).toInt(), int(std::fmod(l, 30))) << libelle.toStdString();
            EXPECT_EQ(libelle[2], QChar('a' + int(l / 30))) << libelle.toStdString();
            EXPECT_NEAR(libelle.mid(3, 2).toInt(), (std::fmod(l, 30) - int(std::fmod(l, 30))) * 60, 1.01);
            EXPECT_EQ(libelle[6], QChar(maitre)) << libelle.toStdString();
        }
        // Drawn above the wheel and left of it.
        TCanvasEnregistreur p(1300, 700);
        f->DessinerSur(p, 1300, 700);
        const int R2 = int(std::lround(1.33 * std::lround(0.133 * 700))), R3 = int(std::lround(2.475 * R2));
        const int CX = int(std::lround(1300 - 2.6 * R2)), CY = 350;
        ASSERT_EQ(p.Textes(f->LibelleMC).size(), 1u);
        ASSERT_EQ(p.Textes(f->LibelleAsc).size(), 1u);
        EXPECT_LT(p.Textes(f->LibelleMC)[0]->Points[0].y(), CY - R3);
        EXPECT_LT(std::abs(p.Textes(f->LibelleMC)[0]->Points[0].x() - CX), 60);
        EXPECT_LE(p.Textes(f->LibelleAsc)[0]->Points[0].x(), CX - R3 - 20);
    }
    f->close();
}

TEST_F(MvtDomitude, LabelModesFromTheMenu)
{
    // Hour distances show the natal Sun's 4.54; domitudes its 8 degrees past the MC's sector
    // boundary (338.1); the hidden ecliptic mode writes no ring labels.
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->LongitudesEcliptiques->isVisible());
    const QRegularExpression degres("^\\d\\d°\\d\\d$"), heures("^\\d\\.\\d\\d$");
    struct Cas { QAction* TFormMvtDomitude::*action; int degres, heures; const char* soleil; } cas[] = {
        {&TFormMvtDomitude::DistancesHoraires, 0, 2, "4.54"},
        {&TFormMvtDomitude::Domitudes, 2, 0, "08°06"},
        {&TFormMvtDomitude::LongitudesEcliptiques, 0, 0, nullptr},
    };
    for (const auto& c : cas) {
        (f->*c.action)->trigger();
        TCanvasEnregistreur p(1300, 700);
        f->DessinerSur(p, 1300, 700);
        int nd = 0, nh = 0;
        for (const TTrace& t : p.Traces) {
            if (t.Type != TTypeTrace::Texte) continue;
            nd += degres.match(t.Texte).hasMatch();
            nh += heures.match(t.Texte).hasMatch();
        }
        const int n = 2 * 20;  // points 1-10 and 13-22 on both rings
        EXPECT_EQ(nd, c.degres * n / 2) << c.degres;
        EXPECT_EQ(nh, c.heures * n / 2) << c.heures;
        if (c.soleil) { EXPECT_FALSE(p.Textes(QString::fromUtf8(c.soleil)).empty()) << c.soleil; }
    }
    f->close();
}

QString Imprimer(TFormMvtDomitude* f, int& pages)
{
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / ("mvtdomitude-essai-" + std::to_string(::getpid()) + ".pdf");
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->ButtonImprimer->click();
    unsetenv("VESPRA_PRINT_PDF");
    pages = std::max(PagesPdf(pdf), 0);
    const QString texte = TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    std::filesystem::remove(pdf);
    return texte;
}

// The page drawn on a recording surface.
void ImprimerSur(TFormMvtDomitude* f, TCanvasEnregistreur& papier)
{
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / ("mvtdomitude-enregistre-" + std::to_string(::getpid()) + ".pdf");
    Printer().RemplacerCanvas(&papier);
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->ButtonImprimer->click();
    unsetenv("VESPRA_PRINT_PDF");
    Printer().RemplacerCanvas(nullptr);
    std::filesystem::remove(pdf);
}

TEST_F(MvtDomitude, PrintedPageHoldsTheChartDataAndEveryRowOfTheTable)
{
    // 01.12.2011 lists 32 directions: more than the lower box holds, so they go on.
    struct Cas { const char* date; bool suite; } cas[] = {{"15.06.2030", false}, {"01.01.2125", false}, {"01.12.2011", true}};
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    for (const auto& c : cas) {
        f->MaskEditDate->setText(c.date);
        int pages = 0;
        const QString texte = Imprimer(f, pages);
        for (const char* attendu : {"Thème directionnel pour le", "Domitudes Placidus", "Orbe : 1°",
                                    "Termes : Ptolémée", "Equinoxe"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
        const QString titre = QString::fromUtf8("Directions dans le zodiaque circonscrites à la date du ") +
                              f->MaskEditDate->text();
        EXPECT_TRUE(texte.contains(titre)) << texte.toStdString();
        // Every row's date is printed once, on as many pages as it takes, each with the headings.
        const int n = int(f->Directions.size());
        for (int r = 0; r < n; ++r) {
            const QString d = f->NewGrid->Cells(3, r);
            int fois = 0;
            for (int k = 0; k < n; ++k) fois += f->NewGrid->Cells(3, k) == d;
            EXPECT_EQ(int(texte.count(d)) - int(titre.count(d)) * pages, fois) << c.date << " " << d.toStdString();
        }
        EXPECT_EQ(texte.count(titre), pages) << c.date;
        EXPECT_EQ(texte.count("Long P1"), 2 * pages) << c.date;
        EXPECT_EQ(pages > 1, c.suite) << c.date << " " << n;
        // No row crosses the lower frame of its box (Arial 9 is about 80 pixels high at 600 per inch).
        TCanvasEnregistreur papier(4800, 6800);
        f->MaskEditDate->setText(c.date);
        ImprimerSur(f, papier);
        const int bas = int(std::lround(0.95 * Printer().PageHeight()));
        int lignes = 0;
        for (int r = 0; r < n; ++r)
            for (const TTrace* t : papier.Textes(f->NewGrid->Cells(3, r))) {
                ++lignes;
                EXPECT_LT(t->Points[0].y() + 80, bas) << c.date << " " << r;
            }
        EXPECT_GE(lignes, n);
    }
    f->close();
}

TEST_F(MvtDomitude, PageIsBlackInBlackAndWhiteAndColouredOtherwise)
{
    // 01.10.2071: the directed Sun squares the natal Ascendant, a red dashed line and a red
    // glyph on a colour page, black ones otherwise.
    TFormMvtDomitude* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    f->MaskEditDate->setText("01.10.2071");
    for (bool couleur : {true, false}) {
        ImpressionCouleur = couleur;
        TCanvasEnregistreur papier(4800, 6800);
        ImprimerSur(f, papier);
        int couleurs = 0, traces = 0, rouges = 0;
        for (const TTrace& t : papier.Traces) {
            if (t.Type == TTypeTrace::Texte) ++traces, couleurs += t.Font.Color != 0;
            if (t.Type == TTypeTrace::Ligne || t.Type == TTypeTrace::Polyligne || t.Type == TTypeTrace::Polygone)
                ++traces, couleurs += t.Pen.Color != 0, rouges += t.Pen.Color == clRed;
        }
        const auto carre = papier.Textes(CarAnsi(0xBE));
        ASSERT_FALSE(carre.empty());
        EXPECT_GT(traces, 100);
        if (couleur) {
            EXPECT_GT(couleurs, 20);
            EXPECT_GT(rouges, 0);
            EXPECT_EQ(carre.back()->Font.Color, clRed);
        } else {
            EXPECT_EQ(couleurs, 0);
        }
    }
    ImpressionCouleur = false;
    f->close();
}

}  // namespace
