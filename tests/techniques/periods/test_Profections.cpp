// The profections: the chart turned 30° a year with its anniversary (solar and lunar returns
// against swetest, monthly signs and term ingresses against the Egyptian terms), the chart
// profected after Ibn Ezra against the identities of its year tables and the library's own
// houses, and the annual profections of the houses with their ruler table and page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Fenetres.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/SweTest.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/periods/FenetresProfections.h"
#include "techniques/periods/Profections.h"
#include "techniques/periods/ProfectionsCalcul.h"
#include "techniques/periods/ThProfEzra.h"
#include "techniques/periods/ThProfecte.h"
#include "techniques/returns/RevSolCalculs.h"
#include "techniques/FixtureCommandesTheme.h"
#include "tests/support/TextePdf.h"
#include "core/Angles.h"
#include "tests/support/MessagesEssai.h"
#include "support/EcartAngles.h"

namespace fs = std::filesystem;

namespace {

constexpr double YProfections = 365.242198;

const TFicheClient Juin1980{"Profection, Essai", "", "15/06/1980", "08h30m00", "Greenwich", "51.29", "000.00", "0", ""};
const TFicheClient EssaiProfections{"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""};


// A main window whose commands create the registered windows themselves.
class ProfectionsTest : public FixtureCommandesTheme {
protected:
    template <class F>
    F* Ouvrir(const char* commande, const TFicheClient& fiche, const std::string& type = "Natal")
    {
        return OuvrirCommandeSurTheme<F>(commande, fiche, type);
    }
    static bool TexteEcrit(const TCanvasEnregistreur& c, const QString& t, bool partie = false)
    {
        for (const TTrace& x : c.Traces)
            if (x.Type == TTypeTrace::Texte && (partie ? x.Texte.contains(t) : x.Texte == t)) return true;
        return false;
    }
    // A "dd.mm.yyyy à hhhmm" text as a Julian day.
    static double Instant(const std::string& t)
    {
        const std::string h = t.size() >= 5 ? t.substr(t.size() - 5) : "";
        return DateVersJd(StrToInt(Copy(t, 1, 2)), StrToInt(Copy(t, 4, 2)), StrToInt(Copy(t, 7, 4)),
                          (StrToInt(Copy(h, 1, 2)) + StrToInt(Copy(h, 4, 2)) / 60.0) / 24);
    }
    static double Corps(int corps, double jdUT)
    {
        char a[96];
        std::snprintf(a, sizeof a, "-bj%.8f -ut -p%d -fPl", jdUT, corps);
        const auto r = swetest::Executer(a);
        return r.size() == 1 ? r[0][0] : -1000;
    }
    std::vector<std::string> Pdf(const fs::path& pdf) { return {TextePdf(pdf, TLecturePdf::MiseEnPage)}; }
};

// --- The rule of 30° a year ----------------------------------------------------------------------

TEST(ProfectionCalcul, TheArcIsThirtyDegreesAYearFromTheBirthMoment)
{
    struct Cas {
        double jours, annee;
        bool entier;
        double age, arcDegres;
    } cas[] = {
        {0, YProfections, false, 0, 0},
        {YProfections, YProfections, false, 1, 30},
        {YProfections / 2, YProfections, false, 0.5, 15},
        {-YProfections / 2, YProfections, false, -0.5, 345},   // before the birth: measured backwards
        {12 * YProfections + YProfections / 4, YProfections, false, 12.25, 7.5},
        {365.2422, 365.2422, false, 1, 30},
        {1.4 * YProfections, YProfections, true, 1, 30 + 0.00001 / DegVersRad},
        {20.49 * YProfections, YProfections, true, 20, 240 + 0.00001 / DegVersRad},
        {20.51 * YProfections, YProfections, true, 21, 270 + 0.00001 / DegVersRad},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.jours);
        const TArcProfection p = CalculerArcProfection(2444405.854 + c.jours, 2444405.854, c.annee, c.entier);
        EXPECT_NEAR(p.age, c.age, 1e-9);
        EXPECT_NEAR(p.arc / DegVersRad, c.arcDegres, 1e-7);
    }
}

TEST(ProfectionCalcul, EveryPointAndCuspTurnsByTheArc)
{
    ReinitialiserEtat();
    for (int p = 1; p <= 23; ++p) Positions[p][6] = NormaliserAngle(p * 0.7);
    for (int c = 1; c <= 12; ++c) CuspidesRadix[c] = static_cast<float>(NormaliserAngle(c * 0.5 + 0.1));
    ProfeterTheme(240 * DegVersRad);
    for (int p = 1; p <= 23; ++p) EXPECT_NEAR(SeparationDegres(Positions[p][1] / DegVersRad, Positions[p][6] / DegVersRad + 240), 0, 1e-9) << p;
    for (int c = 1; c <= 12; ++c) EXPECT_NEAR(SeparationDegres(Cuspides[c] / DegVersRad, CuspidesRadix[c] / DegVersRad + 240), 0, 1e-4) << c;
}

// --- The anniversary -----------------------------------------------------------------------------

TEST(ProfectionCalcul, TheSunsCorrectionNeverGoesRoundTheCircle)
{
    struct Cas {
        double natal, soleil, vitesse, jours;
    } cas[] = {
        {359, 1, 1, -2},       // the Sun 2° past a natal Sun of 359°: back two days
        {359, 358, 1, 1},
        {1, 359, 1, 2},
        {5, 355, 0.5, 20},
        {100, 99, 1, 1},
        {100, 101.5, 1, -1.5},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(CorrectionRetourSoleil(c.natal * DegVersRad, c.soleil * DegVersRad, c.vitesse * DegVersRad), c.jours, 1e-9)
            << c.natal << " " << c.soleil;
}

TEST(ProfectionCalcul, TheMonthlySignsFollowTheProfectedAscendantRoundTheZodiac)
{
    struct Cas {
        double ascendant;
        uint8_t premier, dernier;
    } cas[] = {
        {345, 1, 1},   // Pisces: Aries first, and Aries again after twelve months
        {10, 2, 2},
        {330, 1, 1},   // 0° Pisces
        {315, 12, 12}, // Aquarius: Pisces then Aries
        {29.999, 2, 2},
    };
    for (const Cas& c : cas) {
        const auto s = SignesMensuels(c.ascendant * DegVersRad);
        EXPECT_EQ(s[0], c.premier) << c.ascendant;
        EXPECT_EQ(s[12], c.dernier);
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(s[k], s[k - 1] % 12 + 1);
    }
}

// The Egyptian terms of Aries run Jupiter to 6°, Venus to 12°, Mercury to 20°, Mars to 25°,
// Saturn to 30°; those of Pisces end with Saturn from 28° to 30°.
TEST(ProfectionCalcul, TheTermIngressesFollowTheBoundsAt30DegreesAYear)
{
    std::copy(TermesEgyptiensTable, TermesEgyptiensTable + 61, TermesCourants);
    const double jd = 2451711.0;
    struct Ligne {
        double fin;
        uint8_t maitre;
        double arc;
    };
    struct Cas {
        double ascendant;
        uint8_t maitre;
        Ligne lignes[3];
    } cas[] = {
        {5, 6, {{6, 4, 1}, {12, 3, 7}, {20, 5, 15}}},
        // Entry 60 ends at 360°, where Jupiter's term of Aries begins; then entry 1.
        {359, 7, {{360, 6, 1}, {6, 4, 7}, {12, 3, 13}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ascendant);
        const auto t = IngresEnTermes(c.ascendant * DegVersRad, jd);
        EXPECT_EQ(t[0].maitre, c.maitre);
        EXPECT_DOUBLE_EQ(t[0].jdUT, jd);
        for (int k = 1; k <= 3; ++k) {
            const Ligne& l = c.lignes[k - 1];
            EXPECT_NEAR(SeparationDegres(t[k].longitude / DegVersRad, l.fin + 0.001), 0, 1e-9) << k;
            EXPECT_EQ(t[k].maitre, l.maitre) << k;
            EXPECT_NEAR(t[k].jdUT, jd + l.arc * YProfections / 30, 1e-6) << k;
        }
    }
}

// --- After Ibn Ezra ------------------------------------------------------------------------------

TEST(ProfectionCalcul, TheYearOfTheCycleAndItsFraction)
{
    struct Cas {
        double age;
        int n, m;
        double f;
        bool avant;
    } cas[] = {
        {0, 0, 1, 0, false},       {0.5, 0, 1, 0.5, false},  {11.5, 11, 0, 0.5, false},
        {12, 0, 1, 0, false},      {25.25, 1, 2, 0.25, false},
        {0.998, 1, 2, 0.0001, false},   // the last 1.02 days: the next year has begun
        {11.9975, 0, 1, 0.0001, false}, {-0.5, 0, 0, 0, true},
    };
    for (const Cas& c : cas) {
        const TAnneeEzra a = AnneeEzra(c.age);
        EXPECT_EQ(a.n, c.n) << c.age;
        EXPECT_EQ(a.m, c.m) << c.age;
        EXPECT_NEAR(a.f, c.f, 1e-9) << c.age;
        EXPECT_EQ(a.avantNaissance, c.avant) << c.age;
    }
}

// A point on the upper meridian stands at the MC of the sidereal angle, one on the Ascendant
// (with the latitude as its pole) at its Ascendant: the library's own angles, in the profected
// chart of a year whose sidereal angle does not move.
TEST(ProfectionCalcul, AMundanePlaceOnTheAnglesGivesTheLibrarysAngles)
{
    InitialiserCheminEphemerides();
    const double eps = 23.44 * DegVersRad;
    for (double latitude : {48.87, -33.9, 5.0})
        for (double armc : {10.0, 95.0, 200.0, 300.0}) {
            CalculerMaisonsArmc('P', 0, armc, latitude, eps / DegVersRad);
            const double mc = Cuspides[10] / DegVersRad, asc = Cuspides[1] / DegVersRad;
            TTablesEzra t;
            std::fill(std::begin(t.armc), std::end(t.armc), armc * DegVersRad);
            t.domitude[1] = 3 * M_PI / 2, t.pole[1] = 0;                 // the Sun on the MC
            t.domitude[2] = 0, t.pole[2] = latitude * DegVersRad;        // the Moon on the Ascendant
            TAnneeEzra annee;
            annee.n = 1, annee.m = 2, annee.f = 0.5;
            CalculerPositionsProfectees(t, annee, latitude, eps);
            EXPECT_NEAR(SeparationDegres(Positions[1][1] / DegVersRad, mc), 0, 1e-4) << latitude << " " << armc;
            EXPECT_NEAR(SeparationDegres(Positions[2][1] / DegVersRad, asc), 0, 1e-4) << latitude << " " << armc;
        }
}

// --- Annual profections --------------------------------------------------------------------------

TEST(ProfectionCalcul, TheProfectedHouseNumbersAndTheirRulers)
{
    struct Cas {
        int maison, age, numero;
    } cas[] = {{2, 25, 1}, {1, 25, 12}, {1, 0, 1}, {12, 0, 12}, {5, 12, 5}, {3, 14, 1}, {12, 95, 1}};
    for (const Cas& c : cas) EXPECT_EQ(NumeroProfecte(c.maison, c.age), c.numero) << c.maison << " " << c.age;

    // Cusp h in sign h (Aries on the first): row r, column j holds the ruler of sign r + j.
    float cuspides[13] = {};
    for (int h = 1; h <= 12; ++h) cuspides[h] = static_cast<float>(((h - 1) * 30 + 12) * DegVersRad);
    const auto t = TableMaitres(cuspides);
    EXPECT_EQ(t[0][1], 5);   // Mars rules Aries
    EXPECT_EQ(t[1][1], 4);   // age 1: the second house, Taurus, Venus
    EXPECT_EQ(t[1][12], 5);  // ... and its twelfth is the natal first
    EXPECT_EQ(t[11][2], 5);
    for (int r = 0; r <= 11; ++r)
        for (int j = 1; j <= 12; ++j) EXPECT_EQ(t[r][j], MaitreSigne[(r + j - 1) % 12 + 1]);
}

// --- The window of 30° a year ---------------------------------------------------------------------

TEST_F(ProfectionsTest, OnlyANatalChartIsProfectedAndIbnEzraOnlyInPlacidus)
{
    const std::string natal = "Vous devez demander cette fonction  à partir d'un thème natal";
    struct Cas {
        const char* commande;
        const char* type;
        uint8_t maisons;
        std::string message;
    } cas[] = {
        {"ThemeProfecteClick", "RS", 1, natal},
        {"Profections1Click", "RS", 1, natal},
        {"ThemeprofectIbnEzraClick", "Natal", 6, "Ce type de Profections ne se  caclule qu'en Domification Placidus"},
    };
    for (const Cas& c : cas) {
        SystemeMaisons = c.maisons;
        hote.creees.clear();
        hote.Ouvrir(Juin1980, c.type);
        EffacerMessagesEnregistres();
        EXPECT_FALSE(ExecuterCommande(*TrouverCommande(c.commande), hote)) << c.commande;
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message}) << c.commande;
    }
}

TEST_F(ProfectionsTest, AtItsOwnMomentTheChartIsNotTurnedAndAYearTurnsItThirtyDegrees)
{
    auto* f = Ouvrir<TFormThProfecte>("ThemeProfecteClick", Juin1980);
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    f->CanvasRemplace = &c;
    f->MaskEditDate->setText("15.06.1980");
    f->MaskEditHeure->setText("08h30");
    f->ButtonCalcul->click();
    EXPECT_TRUE(TexteEcrit(c, QString::fromUtf8("Arc :  000°00'")));
    for (int p = 1; p <= 13; ++p) EXPECT_NEAR(SeparationDegres(Positions[p][1] / DegVersRad, Positions[p][6] / DegVersRad), 0, 1e-5) << p;
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(SeparationDegres(Cuspides[k] / DegVersRad, CuspidesRadix[k] / DegVersRad), 0, 1e-4) << k;
    // The glyph column of the table: the profected and natal longitudes of each point.
    EXPECT_EQ(f->NewGrid->Cells(1, 0), TexteAnsi(FormaterLongitudeGlyphe(Positions[1][6])));

    c.Effacer();
    QTest::mouseClick(f->BoutonsPas[7], Qt::LeftButton);  // "1 an"
    EXPECT_EQ(f->MaskEditDate->text(), "15.06.1981");
    EXPECT_TRUE(TexteEcrit(c, QString::fromUtf8("Arc :  030°00'")));
    EXPECT_NEAR(SeparationDegres(Positions[11][1] / DegVersRad, Positions[11][6] / DegVersRad + 30), 0, 1e-3);

    // Another chart computed meanwhile does not become this window's natal chart.
    hote.Ouvrir(EssaiProfections);
    CopierRadix();
    f->ButtonCalcul->click();
    EXPECT_NEAR(SeparationDegres(Positions[1][6] / DegVersRad, Corps(0, f->JdNatal)), 0, 1.0 / 3600);
    EXPECT_NEAR(SeparationDegres(Positions[1][1] / DegVersRad, Corps(0, f->JdNatal) + 30), 0, 0.01);

    // Before the birth the header gives the span to it, never a signed zero behind its dash.
    const struct {
        const char* date;
        const char* age;
    } avantNaissance[] = {{"15.06.1980", "(TU)   - 0.0 ans"}, {"15.06.1978", "(TU)   - 2.0 ans avant la naissance"}};
    f->MaskEditHeure->setText("08h00");
    for (const auto& a : avantNaissance) {
        c.Effacer();
        f->MaskEditDate->setText(a.date);
        f->ButtonCalcul->click();
        EXPECT_LT(f->AgeProfection, 0) << a.date;
        EXPECT_TRUE(TexteEcrit(c, QString::fromUtf8(a.age), true)) << a.date;
        EXPECT_FALSE(TexteEcrit(c, QStringLiteral("- -"), true)) << a.date;
    }

    // A malformed date changes nothing and names its field.
    const double avant = f->JdCible;
    EffacerMessagesEnregistres();
    f->MaskEditDate->setText("3x.06.2000");
    f->ButtonCalcul->click();
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_DOUBLE_EQ(f->JdCible, avant);
    f->CanvasRemplace = nullptr;
}

// The anniversary of 2000 of a birth on 15 June 1980 at 8h30 UT: the Sun back on its natal
// longitude, then thirteen returns of the Moon to its own, all checked against swetest.
TEST_F(ProfectionsTest, TheAnniversaryDatesTheSolarAndLunarReturnsOfTheYear)
{
    auto* f = Ouvrir<TFormThProfecte>("ThemeProfecteClick", Juin1980);
    ASSERT_NE(f, nullptr);
    const double ascNatal = Positions[11][6];
    f->MaskEditDate->setText("15.06.2000");
    f->BitBtnAnniversaire->click();
    EXPECT_EQ(f->MaskEditDate->text(), "15.06.2000");
    EXPECT_EQ(f->MaskEditHeure->text(), "04h28");
    EXPECT_NEAR(SeparationDegres(Corps(0, f->JdAnniversaire), Corps(0, f->JdNatal)), 0, 2.0 / 3600);
    EXPECT_NEAR(SeparationDegres(Positions[11][1] / DegVersRad, ascNatal / DegVersRad + 240), 0, 1e-3);

    struct Cas {
        int ligne;
        const char* texte;
    } cas[] = {{0, "02.07.2000 à 19h51"}, {1, "30.07.2000 à 06h37"}, {2, "26.08.2000 à 16h21"}, {12, "26.05.2001 à 22h03"}};
    for (const Cas& c : cas) {
        const std::string t = f->NewGrid->Cells(2, c.ligne).toStdString();
        EXPECT_LE(std::fabs(Instant(t) - Instant(c.texte)) * 1440, 1.01) << t;
    }
    const double luneNatale = Corps(1, f->JdNatal);
    double precedent = f->JdAnniversaire;
    for (int k = 0; k <= 12; ++k) {
        const double r = Instant(f->NewGrid->Cells(2, k).toStdString());
        // Within the minute shown: the Moon moves about 0.55' a minute.
        EXPECT_LT(SeparationDegres(Corps(1, r), luneNatale) * 60, 0.6) << k;
        EXPECT_GT(r, precedent) << k;
        EXPECT_LT(r - precedent, 29.6) << k;
        precedent = r;
    }
    // The monthly signs start at the sign after the profected Ascendant's.
    const int signe = static_cast<int>(Positions[11][1] / DegVersRad) / 30 + 1;
    EXPECT_EQ(f->NewGrid->Cells(3, 0), QString(QChar(96 + signe % 12 + 1)));
    EXPECT_FALSE(f->NewGrid->Cells(4, 6).isEmpty());
    // The page carries the returns and the term ingresses beside the grid (the text tool folds
    // runs of blanks into one).
    const fs::path pdf = dossier / "trente.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->BitBtnImprimer->click();
    const std::string page = Pdf(pdf)[0];
    for (const char* s : {"Prof. (Extér.)", "NATAL (Int.) Orbe : 1°", "Révolutions lunaires", "02.07.2000 à 19h51",
                          "Profections pour le : 15.06.2000 à 04h28 (TU) - 20.0 ans"})
        EXPECT_NE(page.find(s), std::string::npos) << s;
    // "Calculer" leaves the anniversary: the return columns are blanked.
    f->ButtonCalcul->click();
    EXPECT_FALSE(f->ModeAnniversaire);
    EXPECT_TRUE(f->NewGrid->Cells(2, 0).isEmpty());
}

// A return 15 s before midnight: the Sun of a birth on 17.06.1990 at 07h07m35 UT is back on
// 16.06.2026 at 23:59:45 UT (the library's Sun, bisected outside the program), which the heading,
// the date and time fields and the page all write as the next day at 00h00.
TEST_F(ProfectionsTest, AnAnniversaryInADaysLastSecondsIsTheNextDayAtMidnightEverywhere)
{
    auto* f = Ouvrir<TFormThProfecte>("ThemeProfecteClick",
                                      {"Profection, Minuit", "", "17/06/1990", "07h07m35", "Greenwich", "51.29", "000.00", "0", ""});
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    f->CanvasRemplace = &c;
    f->MaskEditDate->setText("16.06.2026");
    f->BitBtnAnniversaire->click();
    const double secondes = std::fmod(f->JdAnniversaire + 0.5, 1.0) * 86400;
    ASSERT_GT(secondes, 86370);  // the fixture: a return in the day's last 30 s
    EXPECT_EQ(f->MaskEditDate->text(), "17.06.2026");
    EXPECT_EQ(f->MaskEditHeure->text(), "00h00");
    EXPECT_TRUE(TexteEcrit(c, QStringLiteral("17.06.2026 à 00h00 (TU)"), true));
    EXPECT_FALSE(TexteEcrit(c, QStringLiteral("16.06.2026"), true));
    const fs::path pdf = dossier / "minuit.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->BitBtnImprimer->click();
    const std::string page = Pdf(pdf)[0];
    EXPECT_NE(page.find("Profections pour le : 17.06.2026 à 00h00 (TU)"), std::string::npos) << page.substr(0, 300);
}

// The page after « Anniversaire » of a chart whose profected IC stands at the top: the wheel's
// outer house numbers and cusp degrees went up to the frame, above a heading whose first line
// ("… Profections pour le : … - 54.0 ans") reached across the top of the wheel, so that the
// heading ran between the wheel and its own labels. The heading stands clear of the ring the
// wheel's labels take, whichever year the page is printed for.
TEST_F(ProfectionsTest, ThePrintedPageKeepsItsHeadingOutsideTheRingOfTheWheelsLabels)
{
    SystemeMaisons = 2;
    auto* f = Ouvrir<TFormThProfecte>("ThemeProfecteClick", {"Martin Aline", "", "03/03/1972", "07h45m00", "Lyon",
                                                             "45.45", "004.51", "1.00.00", ""});
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur papier(4960, 7016);
    papier.Imprimante = true;
    papier.Resolution = 600;
    const fs::path pdf = dossier / "cadre.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    const auto boite = [&papier](const TTrace& t) {
        papier.Font = t.Font;
        const QPoint p = t.Points.empty() ? QPoint() : t.Points[0];
        return QRect(p.x(), p.y(), papier.TextWidth(t.Texte), papier.TextHeight(t.Texte));
    };
    std::ostringstream rapport;
    for (const char* annee : {"03.03.2026", "03.03.2029", "03.03.2032"}) {
        f->MaskEditDate->setText(QString::fromLatin1(annee));
        f->BitBtnAnniversaire->click();
        papier.Effacer();
        Printer().RemplacerCanvas(&papier);
        f->BitBtnImprimer->click();
        Printer().RemplacerCanvas(nullptr);
        // The wheel: its widest circle.
        QRect roue;
        for (const TTrace* e : papier.DuType(TTypeTrace::Ellipse)) {
            const QRect b(QPoint(e->Boite.Left, e->Boite.Top), QPoint(e->Boite.Right, e->Boite.Bottom));
            if (b.width() > roue.width()) roue = b;
        }
        ASSERT_GT(roue.width(), 1000) << annee;
        const QPointF centre = QRectF(roue).center();
        const double rayon = roue.width() / 2.0;
        const auto distanceLoin = [&](const QRect& b) {
            return std::hypot(std::max(std::abs(b.left() - centre.x()), std::abs(b.right() - centre.x())),
                              std::max(std::abs(b.top() - centre.y()), std::abs(b.bottom() - centre.y())));
        };
        const auto distanceProche = [&](const QRect& b) {
            const double dx = std::max({0.0, b.left() - centre.x(), centre.x() - b.right()});
            const double dy = std::max({0.0, b.top() - centre.y(), centre.y() - b.bottom()});
            return std::hypot(dx, dy);
        };
        // The ring of its labels: its degrees and house numbers (Arial 6 and 7, smaller than the
        // tables' 8), out to the farthest.
        double anneau = rayon;
        std::vector<std::pair<QString, QRect>> entete;
        for (const TTrace* t : papier.DuType(TTypeTrace::Texte)) {
            const QRect b = boite(*t);
            if (t->Font.Size >= 10 && t->Font.Name.compare("Arial", Qt::CaseInsensitive) == 0)
                entete.emplace_back(t->Texte, b);
            else if (t->Font.Size <= 7 && t->Font.Name.compare("Arial", Qt::CaseInsensitive) == 0 &&
                     distanceLoin(b) < 1.3 * rayon)
                anneau = std::max(anneau, distanceLoin(b));
        }
        ASSERT_FALSE(entete.empty()) << annee;
        for (const auto& [texte, b] : entete)
            if (distanceProche(b) < anneau)
                rapport << annee << ": \"" << texte.toStdString() << "\" at " << b.x() << "," << b.y()
                        << " stands " << Arrondi(distanceProche(b)) << " from the centre, inside the labels' ring ("
                        << Arrondi(anneau) << ", wheel " << Arrondi(rayon) << ")\n";
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// --- The Ibn Ezra window --------------------------------------------------------------------------

class EzraTest : public ProfectionsTest {
protected:
    TFormThProf_Ezra* f = nullptr;
    double natal[23] = {};
    float cuspides[13] = {};
    void SetUp() override
    {
        ProfectionsTest::SetUp();
        f = Ouvrir<TFormThProf_Ezra>("ThemeprofectIbnEzraClick", EssaiProfections);
        ASSERT_NE(f, nullptr);
        for (int p = 1; p <= 22; ++p) natal[p] = Positions[p][6];
        std::copy(CuspidesRadix, CuspidesRadix + 13, cuspides);
    }
    void A(double jd)
    {
        f->MaskEditDate->setText(QString::fromStdString(JdVersDate(jd)));
        f->ButtonCalcul->click();
    }
    void Profecter(double jd)
    {
        f->JdCible = jd;
        f->CalculerProfectionEzra();
    }
};

TEST_F(EzraTest, TheChartComesBackToTheNatalOneEveryTwelveYears)
{
    for (double age : {0.0, 12.0, -0.5, -3.5, 24.0}) {
        Profecter(f->JdNatal + age * YProfections + 1e-6);
        for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 22})
            EXPECT_NEAR(SeparationDegres(Positions[p][1] / DegVersRad, natal[p] / DegVersRad), 0, 1e-4) << age << " " << p;
        // The table's sidereal angle against the library's own: within a few thousandths of a degree.
        for (int k = 1; k <= 12; ++k) EXPECT_NEAR(SeparationDegres(Cuspides[k] / DegVersRad, cuspides[k] / DegVersRad), 0, 0.01) << age << " " << k;
    }
}

TEST_F(EzraTest, TheYearTablesHoldTheIdentitiesOfTheAscendantDegree)
{
    // Three thirds of the diurnal semi-arc bring the Ascendant degree to the MC, six to the
    // Descendant.
    Profecter(f->JdNatal + 3 * YProfections);
    EXPECT_NEAR(SeparationDegres(Cuspides[10] / DegVersRad, natal[11] / DegVersRad), 0, 0.01);
    EXPECT_NEAR(SeparationDegres(Positions[12][1] / DegVersRad, natal[11] / DegVersRad), 0, 0.01);
    Profecter(f->JdNatal + 6 * YProfections);
    EXPECT_NEAR(SeparationDegres(Cuspides[1] / DegVersRad, natal[11] / DegVersRad + 180), 0, 0.01);
    // The South Node is always opposite the North Node.
    for (double age : {1.3, 5.7, 10.99}) {
        Profecter(f->JdNatal + age * YProfections);
        EXPECT_NEAR(SeparationDegres(Positions[22][1] / DegVersRad, Positions[13][1] / DegVersRad + 180), 0, 1e-6) << age;
    }
    // The last 1.02 days of a year belong to the next one.
    Profecter(f->JdNatal + 5 * YProfections - 0.5);
    double fin[23];
    for (int p = 1; p <= 22; ++p) fin[p] = Positions[p][1];
    Profecter(f->JdNatal + 5.0001 * YProfections);
    for (int p : {1, 2, 10, 13, 15}) EXPECT_NEAR(SeparationDegres(fin[p] / DegVersRad, Positions[p][1] / DegVersRad), 0, 1e-6) << p;
    // The table of the angles.
    EXPECT_EQ(f->GridProf->Cells(1, 1), TexteAnsi(FormaterLongitudeGlyphe(Positions[11][1])));
}

TEST_F(EzraTest, TheTimeFieldShowsTheHourUsedAndTheGridComesBackToNatal)
{
    // The field shows the hour the profections are taken at (the birth's, UT), never the clock's.
    EXPECT_EQ(f->MaskEditHeure->text(), "12:00:00");
    f->MaskEditHeure->setText("07:31:00");
    f->BitBtnNow->click();
    EXPECT_EQ(f->MaskEditHeure->text(), "12:00:00");
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    f->CanvasRemplace = &c;
    A(f->JdNatal + 7.4 * YProfections);
    const double soleil = Positions[1][1];
    f->MaskEditHeure->setText("23:59:00");
    c.Effacer();
    f->ButtonCalcul->click();
    EXPECT_DOUBLE_EQ(Positions[1][1], soleil);
    EXPECT_EQ(f->MaskEditHeure->text(), "12:00:00");
    // The header names the moment computed, at the birth's hour.
    EXPECT_TRUE(TexteEcrit(c, QString::fromStdString(" à 12:00:00 (TU).  Age :  "), true));

    // Profected to profected: the South Node gets its lines (its opposition to the North Node
    // at least) but no grid cell.
    auto lignesVers = [&c, this](int p) {
        const QPoint b = PointRoue(f->Roue.cx, f->Roue.cy, f->Roue.R0, Positions[p][1] + f->Roue.AngleDepart);
        int n = 0;
        for (const TTrace& t : c.Traces)
            if (t.Type == TTypeTrace::Ligne || t.Type == TTypeTrace::Polyligne)
                for (const QPoint& q : t.Points)
                    if ((q - b).manhattanLength() <= 3) ++n;
        return n;
    };
    auto profecteAProfecte = [&] {
        c.Effacer();
        f->Button2->click();
        return lignesVers(22);
    };
    auto textes = [&c] { return c.DuType(TTypeTrace::Texte).size(); };
    const int garde = f->Roue.Variante.pointLignesSeules;
    f->Roue.Variante.pointLignesSeules = 0;
    const int sansNoeudSud = profecteAProfecte();
    const size_t textesSans = textes();
    f->Roue.Variante.pointLignesSeules = garde;
    EXPECT_GT(profecteAProfecte(), sansNoeudSud);
    EXPECT_EQ(textes(), textesSans);
    EXPECT_EQ(f->ModeAspects, 0);
    c.Effacer();
    QTest::mouseClick(f->BoutonsPas[1], Qt::LeftButton);  // "1 jour"
    EXPECT_EQ(f->ModeAspects, 1);
    EXPECT_TRUE(TexteEcrit(c, "Natal"));
    f->CanvasRemplace = nullptr;
}

TEST_F(EzraTest, TheSolarReturnIsShownAndTheNatalRecordComesBackAtClosing)
{
    f->MaskEditDate->setText("01.05.2010");
    f->BitBtnRetourSolaire->click();
    EXPECT_TRUE(f->ImageRS->isVisible());
    const std::string date = f->MaskEditDate->text().toStdString();
    EXPECT_TRUE(date == "31.12.2009" || date == "01.01.2010") << date;
    EXPECT_EQ(FicheCourante.Comment, "RS");
    EXPECT_EQ(FicheCourante.Nom, "RS : 2010");
    // The Sun at the moment shown stands on its natal longitude.
    const std::string heure = f->MaskEditHeure->text().toStdString();
    const double jd = DateVersJd(StrToInt(Copy(date, 1, 2)), StrToInt(Copy(date, 4, 2)), StrToInt(Copy(date, 7, 4)),
                                 (StrToInt(Copy(heure, 1, 2)) + StrToInt(Copy(heure, 4, 2)) / 60.0 +
                                  StrToInt(Copy(heure, 7, 2)) / 3600.0) / 24);
    EXPECT_LT(SeparationDegres(Corps(0, jd), natal[1] / DegVersRad) * 3600, 5);
    const fs::path pdf = dossier / "ezra.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->BitBtnImprimer->click();
    const std::string page = Pdf(pdf)[0];
    for (const char* s : {"Prof. (Extér.)", "NATAL (Int.) Orbe : 1°", "Test - Profections pour le : "})
        EXPECT_NE(page.find(s), std::string::npos) << s;
    // The heading names the moment profected, not the birth.
    EXPECT_NE(page.find("Profections pour le : " + JdVersDate(f->JdCible)), std::string::npos) << page;
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FicheCourante.Nom, "Test");
    EXPECT_EQ(FicheCourante.Date, "01/01/2000");
}

// --- Annual profections ---------------------------------------------------------------------------

TEST_F(ProfectionsTest, AtTwentyFiveTheSecondHouseIsTheFirstAndItsRulerIsTabled)
{
    auto* f = Ouvrir<TFormProfections>("Profections1Click", EssaiProfections);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TypeTheme, "TProf");
    f->SpinEditAnnee->setValue(24);
    f->ButtonCalculer->click();
    QTest::mouseClick(f->BoutonsAge[1], Qt::LeftButton);  // + 1 year
    EXPECT_EQ(f->Age, 25);
    EXPECT_TRUE(f->windowTitle().endsWith("- Profections pour 25 ans"));
    EXPECT_EQ(FicheCourante.Comment, "Profections pour 25 ans");
    // Inside each house, near the sign ring: only the second is filled.
    for (int i = 1; i <= 12; ++i) {
        const double m = MiPointAngulaire(CuspidesRadix[i % 12 + 1], CuspidesRadix[i]);
        const QPoint p = PointRoue(f->xc, f->yc, f->R2 + 3, m + f->Depart);
        EXPECT_EQ((f->Image1->Picture().pixel(p) & 0xFFFFFF) == 0xFF00FFu, i == 2) << i;
    }
    EXPECT_EQ(f->GridMaitres->Col(), 2);
    EXPECT_EQ(f->GridMaitres->Row(), 1);
    const int signe = static_cast<int>(CuspidesRadix[2] / DegVersRad) / 30 + 1;
    EXPECT_EQ(f->GridMaitres->Cells(8, 1), QString(QChar(64 + MaitreSigne[signe])));

    // The ages stop at 0; beyond 95 no cell is selected.
    f->SpinEditAnnee->setValue(3);
    f->ButtonCalculer->click();
    QTest::mouseClick(f->BoutonsAge[5], Qt::LeftButton);  // - 5 years
    EXPECT_EQ(f->Age, 0);
    f->SpinEditAnnee->setValue(95);
    f->ButtonCalculer->click();
    QTest::mouseClick(f->BoutonsAge[3], Qt::LeftButton);  // + 10 years
    EXPECT_EQ(f->Age, 105);
    EXPECT_TRUE(f->GridMaitres->selectionModel()->selectedIndexes().isEmpty());

    const fs::path pdf = dossier / "maitrises.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    f->ButtonImprimer->click();
    const std::string t = Pdf(pdf)[0];
    for (const char* s : {"Profections : table des maîtrises successives", "Ages", " I ", "XII"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    f->BitBtnFermer->click();
    EXPECT_EQ(TypeTheme, "Natal");
}

TEST_F(ProfectionsTest, WithoutHousesTheAgeButtonsAndTheTableStayDisabled)
{
    SystemeMaisons = 0;
    auto* f = Ouvrir<TFormProfections>("Profections1Click", EssaiProfections);
    ASSERT_NE(f, nullptr);
    for (int t = 1; t <= 6; ++t) EXPECT_FALSE(f->BoutonsAge[t]->isEnabled()) << t;
    EXPECT_FALSE(f->BtnTableau->isEnabled());
}

}  // namespace
