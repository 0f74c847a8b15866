// The declination graphs offscreen: the label spreading on worked numbers, the samples against
// swetest, the background and the read-outs, the ninety-year curves starting on their natal lines,
// and the page read back from its PDF.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "FixtureCurie.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "techniques/transits/EtalementEtiquettes.h"
#include "techniques/transits/Transdec.h"
#include "techniques/transits/Trsdec90.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/CommandesFenetre.h"

namespace fs = std::filesystem;

namespace {

// Worked by hand: the labels start at their true places and end `Ecart` times their rank apart,
// moved towards the side with room; the body numbers follow their places through the sort.
TEST(EtalementEtiquettes, TenLabelsSortAndSpreadTowardsTheRoom)
{
    struct Cas {
        const char* nom;
        int entree[10];
        int sortie[10];
        int ordre[10];  // body numbers in label order
    };
    const Cas cas[] = {
        {"all at one place near the top: pushed down",
         {100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
         {100, 110, 120, 130, 140, 150, 160, 170, 180, 190},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"all at one place near the bottom: pushed up",
         {990, 990, 990, 990, 990, 990, 990, 990, 990, 990},
         {900, 910, 920, 930, 940, 950, 960, 970, 980, 990},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"all in the middle: a tie of room pushes down",
         {500, 500, 500, 500, 500, 500, 500, 500, 500, 500},
         {500, 510, 520, 530, 540, 550, 560, 570, 580, 590},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"apart already: only sorted",
         {500, 20, 300, 80, 700, 40, 900, 60, 100, 200},
         {20, 40, 60, 80, 100, 200, 300, 500, 700, 900},
         {2, 6, 8, 4, 9, 10, 3, 1, 5, 7}},
        {"one close pair in the middle: the lower one moves down",
         {400, 10, 30, 50, 70, 95, 404, 800, 850, 900},
         {10, 30, 50, 70, 95, 400, 410, 800, 850, 900},
         {2, 3, 4, 5, 6, 1, 7, 8, 9, 10}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int P[11], ordre[11];
        for (int i = 1; i <= 10; ++i) {
            P[i] = c.entree[i - 1];
            ordre[i] = i;
        }
        TrierPositions(P, ordre, 10, 0, 1000);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(P[i], c.sortie[i - 1]) << "label " << i;
            EXPECT_EQ(ordre[i], c.ordre[i - 1]) << "label " << i;
        }
    }
}

// Ties keep the order the exchanges leave them in: the harmonic graph's gaps (N - 1) div 2 and the
// declination graphs' N div 2 sort the same values, but equal ones may travel differently.
TEST(EtalementEtiquettes, ExchangeSortMovesCompanionsWithTheirValues)
{
    int P[] = {5, 3, 5, 1};
    int compagnon[] = {0, 1, 2, 3};
    TrierValeurs(P, 4, 1, [&](int i, int j) { std::swap(compagnon[i], compagnon[j]); });
    EXPECT_EQ(std::vector<int>(P, P + 4), (std::vector<int>{1, 3, 5, 5}));
    EXPECT_EQ(std::vector<int>(compagnon, compagnon + 4), (std::vector<int>{3, 1, 0, 2}));
    // Spreading three labels 12 apart between 0 and 100: the middle pair pushes the last.
    int Q[] = {40, 45, 50};
    EtalerValeurs(Q, 3, 12, 0, 100);
    EXPECT_EQ(std::vector<int>(Q, Q + 3), (std::vector<int>{40, 52, 64}));
}

class TransdecTest : public FixtureCurie {
protected:
    void TearDown() override
    {
        delete un;
        delete quatreVingtDix;
        FixtureCurie::TearDown();
    }
    // The one-year window on the year, drawing on the recording surface.
    void OuvrirAnnee(int annee)
    {
        un = CreerFenetrePretee<TFormTransDecl>();
        un->SpinEdit->setValue(annee);
        un->CanvasRemplace = &trace;
    }
    TFormTransDecl* un = nullptr;
    TFormTransDecl90* quatreVingtDix = nullptr;
    TCanvasEnregistreur trace{2000, 1000};
};

std::vector<QString> TextesEcrits(const TCanvasEnregistreur& t)
{
    std::vector<QString> textes;
    for (const TTrace* x : t.DuType(TTypeTrace::Texte)) textes.push_back(x->Texte);
    return textes;
}

TEST_F(TransdecTest, OneYearBackgroundBeforeAnyCalculation)
{
    OuvrirAnnee(2024);
    un->Rafraichir();
    EXPECT_FALSE(un->ButtonImprimer->isEnabled());
    const auto textes = TextesEcrits(trace);
    auto present = [&](const char* t) {
        return std::find(textes.begin(), textes.end(), QString::fromUtf8(t)) != textes.end();
    };
    for (const char* mois : {"01.01", "01.02", "01.03", "01.06", "01.12", "25°", "-25°", "0°"})
        EXPECT_TRUE(present(mois)) << mois;
    EXPECT_FALSE(present("01.13"));
    // The scale reads 25° at the top: the label "25°" stands above "-25°".
    EXPECT_LT(trace.Textes(QString::fromUtf8("25°"))[0]->Points[0].y(),
              trace.Textes(QString::fromUtf8("-25°"))[0]->Points[0].y());
    // No curve is drawn: no line in a body's colour of width 2.
    for (const TTrace* l : trace.DuType(TTypeTrace::Ligne)) EXPECT_NE(l->Pen.Width, 2);
    // The 1 January label has no month line, the eleven others have one, dotted.
    int pointilles = 0;
    for (const TTrace* l : trace.DuType(TTypeTrace::Ligne))
        if (l->Pen.Style == psDot && l->Points[0].x() == l->Points[1].x()) ++pointilles;
    EXPECT_EQ(pointilles, 11);
}

TEST_F(TransdecTest, OneYearSamplesMatchSwetestAndTheSunPeaksAtTheSolstice)
{
    OuvrirAnnee(2024);
    QTest::mouseClick(un->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(un->ButtonImprimer->isEnabled());
    ASSERT_EQ(un->Lune.size(), 367u);
    ASSERT_EQ(un->Planetes.size(), 1240u);
    // The samples are the bodies at 0 h UT of their day (to the minute here: the exact
    // comparison is the 1991 year's below).
    struct Cas {
        const char* date;
        int corps;  // swetest number
        float valeur;
    } cas[] = {
        {"10.4.2024", 1, un->Lune[100]},
        {"1.1.2025", 1, un->Lune[366]},
        {"4.1.2024", 0, un->Planetes[1 * 10 + 0]},
        {"10.8.2024", 4, un->Planetes[74 * 10 + 4]},
        {"4.1.2025", 9, un->Planetes[123 * 10 + 9]},
    };
    for (const Cas& c : cas) {
        const auto r = swetest::Executer(std::string("-b") + c.date + " -ut0 -p" + std::to_string(c.corps) + " -fPd");
        ASSERT_EQ(r.size(), 1u) << c.date;
        EXPECT_NEAR(c.valeur, r[0][0], 1.0 / 60) << c.date;
    }
    // The Sun's highest sample: +23.44° within one sample of the solstice of 20 June 2024.
    int sMax = 0;
    for (int s = 0; s <= 123; ++s)
        if (un->Planetes[s * 10] > un->Planetes[sMax * 10]) sMax = s;
    EXPECT_NEAR(un->Planetes[sMax * 10], 23.44, 0.01);
    EXPECT_LE(std::fabs(un->JourDebutAnnee + 3 * sMax - DateVersJd(20, 6, 2024, 20.85 / 24)), 3.0);
    EXPECT_EQ(un->windowTitle().toStdString(), TitreTheme + " - Transits en déclinaison pour l'année 2024");

    // The read-out inside the graph only.
    BougerSourisSur(un->Image1, QPoint(un->X0 + Round(171 * un->kj), un->Yc - Round(10 * un->kd)));
    EXPECT_EQ(un->Edit1->text().toStdString(), "20.06.2024");
    // 10° less the rounding of the ordinate, to the minute.
    const std::string dix = un->Edit2->text().toStdString();
    EXPECT_TRUE(dix == "10°00'" || dix == "09°59'" || dix == "10°01'") << dix;
    BougerSourisSur(un->Image1, QPoint(un->X0 - 2, un->Yc));
    EXPECT_TRUE(un->Edit1->text().isEmpty());
    EXPECT_TRUE(un->Edit2->text().isEmpty());
    BougerSourisSur(un->Image1, QPoint(un->X0 + 5, un->Y0 + un->H + 1));
    EXPECT_TRUE(un->Edit2->text().isEmpty());
}

// Every sample of a year is its body's declination at 0 h UT of the day, to the second of arc:
// the Moon's of each day, the Sun's of every third (1991, where the program's delta T is already
// the library's).
TEST_F(TransdecTest, OneYearSamplesAreTheDeclinationsAtZeroHoursUniversalTime)
{
    OuvrirAnnee(1991);
    QTest::mouseClick(un->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(un->Lune.size(), 367u);
    const auto lune = swetest::Executer("-b1.1.1991 -ut0 -p1 -fPd -n367");
    ASSERT_EQ(lune.size(), 367u);
    for (int k = 0; k <= 366; ++k) EXPECT_NEAR(un->Lune[k] * 3600, lune[k][0] * 3600, 1) << k;
    const auto soleil = swetest::Executer("-b1.1.1991 -ut0 -p0 -fPd -n124 -s3");
    ASSERT_EQ(soleil.size(), 124u);
    for (int s = 0; s <= 123; ++s) EXPECT_NEAR(un->Planetes[s * 10] * 3600, soleil[s][0] * 3600, 1) << s;
}

TEST_F(TransdecTest, NinetyYearsStartOnTheNatalLinesWithLabelsEveryTwentySamples)
{
    quatreVingtDix = CreerFenetrePretee<TFormTransDecl90>();
    TCanvasEnregistreur trace(2000, 1000);
    quatreVingtDix->CanvasRemplace = &trace;
    QTest::mouseClick(quatreVingtDix->ButtonCalculer, Qt::LeftButton);
    auto* f = quatreVingtDix;
    // Every curve's first segment starts at the left edge on its body's natal line.
    for (int j = 6; j <= 10; ++j) {
        bool trouve = false;
        for (const TTrace* l : trace.DuType(TTypeTrace::Ligne)) {
            if (l->Pen.Width == 2 && l->Pen.Color == CouleurPointEcran[j] && l->Points[0].x() == f->X0) {
                EXPECT_NEAR(l->Points[0].y(), f->OrdonneesNatales[j], 1) << j;
                trouve = true;
                break;
            }
        }
        EXPECT_TRUE(trouve) << j;
    }
    // Jupiter's labels at samples 15, 35, 55, 75.
    std::vector<int> echantillons;
    for (const TTrace* t : trace.Textes("F"))
        if (t->Font.Name == QString::fromStdString(NomPoliceSymboles) && t->Points[0].x() > f->X0)
            for (int i = 1; i <= 90; ++i)
                if (t->Points[0].x() == f->X0 + Round(i * f->ka)) echantillons.push_back(i);
    EXPECT_EQ(echantillons, (std::vector<int>{15, 35, 55, 75}));
    // Completed years: just left of the tick of age 34, the age 33.
    BougerSourisSur(f->Image1, QPoint(f->X0 + Round(34 * f->ka) - 1, f->Yc));
    EXPECT_EQ(f->Edit1->text().toStdString(), "33 ans");
    BougerSourisSur(f->Image1, QPoint(f->X0 + Round(34 * f->ka) + 1, f->Yc));
    EXPECT_EQ(f->Edit1->text().toStdString(), "34 ans");
    // Jupiter's sample 12 against swetest, twelve years of 365.2422 days after birth (as ephemeris time).
    const double jd = JourJulien + 12 * 365.2422;
    const auto r = swetest::Executer("-bj" + std::to_string(jd) + " -t0 -p5 -fPd");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(f->Lentes[12 * 5], r[0][0], 1.0 / 60);
}

// The ninety-year axis on screen, in years of ka pixels from X0: a short tick every two years
// along the top (ages 2 to 88) and the bottom (0 to 90), a full-height line every ten years from
// 10 to 80, and the ages every ten years from the start age.
TEST_F(TransdecTest, NinetyYearAxisTicksEveryTwoYearsAndLinesEveryTen)
{
    quatreVingtDix = CreerFenetrePretee<TFormTransDecl90>();
    quatreVingtDix->SpinEdit->setValue(20);
    TCanvasEnregistreur trace(2000, 1000);
    quatreVingtDix->CanvasRemplace = &trace;
    QTest::mouseClick(quatreVingtDix->ButtonCalculer, Qt::LeftButton);
    auto* f = quatreVingtDix;
    std::vector<int> haut, bas, pleins;
    for (const TTrace* l : trace.DuType(TTypeTrace::Ligne)) {
        if (l->Pen.Color != clGray || l->Points[0].x() != l->Points[1].x()) continue;
        int an = -1;
        for (int i = 0; i <= 90 && an < 0; ++i)
            if (l->Points[0].x() == f->X0 + Round(i * f->ka)) an = i;
        if (an < 0) continue;
        const int y1 = std::min(l->Points[0].y(), l->Points[1].y()), y2 = std::max(l->Points[0].y(), l->Points[1].y());
        if (y1 == f->Y0 && y2 == f->Y0 + f->H) pleins.push_back(an);
        else if (y1 == f->Y0 && y2 < f->Y0 + f->H / 4) haut.push_back(an);
        else if (y1 == f->Y0 + f->H) bas.push_back(an);
    }
    std::vector<int> attenduHaut, attenduBas;
    for (int an = 2; an <= 88; an += 2) attenduHaut.push_back(an);
    for (int an = 0; an <= 90; an += 2) attenduBas.push_back(an);
    EXPECT_EQ(haut, attenduHaut);
    EXPECT_EQ(bas, attenduBas);
    EXPECT_EQ(pleins, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    for (int age = 20; age <= 110; age += 10) EXPECT_EQ(trace.Textes(QString::number(age)).size(), 1u) << age;
    EXPECT_TRUE(trace.Textes(QStringLiteral("15")).empty());
}

TEST_F(TransdecTest, CloseNatalDeclinationsEndEcartTimesTheirRankApartJoinedToTheirLines)
{
    quatreVingtDix = CreerFenetrePretee<TFormTransDecl90>();
    auto* f = quatreVingtDix;
    for (int i = 1; i <= 10; ++i) f->DeclinaisonsNatales[i] = float(5 + 0.1 * i);
    TCanvasEnregistreur trace(2000, 1000);
    f->CanvasRemplace = &trace;
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    // The spacing of the label column, measured as the window measures it.
    TCanvasEnregistreur mesure;
    mesure.Font.Name = QString::fromStdString(NomPoliceSymboles);
    mesure.Font.Size = 10;
    const int ecart = Round(1.15 * mesure.TextHeight("A"));
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(f->OrdonneesEtiquettes[i] - f->OrdonneesEtiquettes[i - 1], ecart);
    // Each glyph's leader goes from its label to its own body's line.
    for (int i = 1; i <= 10; ++i) {
        const int b = f->OrdreEtiquettes[i];
        bool trouve = false;
        for (const TTrace* l : trace.DuType(TTypeTrace::Ligne))
            if (l->Points[0].y() == f->OrdonneesEtiquettes[i] && l->Points[1] == QPoint(f->X0, f->OrdonneesNatales[b]))
                trouve = true;
        EXPECT_TRUE(trouve) << i;
    }
}

TEST_F(TransdecTest, PagesPrintTheLastCalculation)
{
    const fs::path pdf = SortiePdf("decl.pdf");
    quatreVingtDix = CreerFenetrePretee<TFormTransDecl90>();
    quatreVingtDix->SpinEdit->setValue(30);
    QTest::mouseClick(quatreVingtDix->ButtonCalculer, Qt::LeftButton);
    // The spin edit alone changes neither the graph nor the page.
    quatreVingtDix->SpinEdit->setValue(100);
    QTest::mouseClick(quatreVingtDix->ButtonImprimer, Qt::LeftButton);
    const std::string texte = Outil("pdftotext", pdf, true);
    EXPECT_NE(texte.find("Transits en déclinaisons sur 90 ans"), std::string::npos);
    EXPECT_NE(texte.find("1897"), std::string::npos);  // 1867 + 30
    EXPECT_NE(texte.find("1987"), std::string::npos);
    EXPECT_NE(texte.find("120"), std::string::npos);   // the last age
    EXPECT_EQ(texte.find("180"), std::string::npos);
    // The read-out still follows the screen's graph.
    auto* f = quatreVingtDix;
    BougerSourisSur(f->Image1, QPoint(f->X0 + 1, f->Yc));
    EXPECT_EQ(f->Edit1->text().toStdString(), "30 ans");
}

}  // namespace
