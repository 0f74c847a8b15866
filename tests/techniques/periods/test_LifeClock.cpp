// The life clock: the age-point rule both ways on houses of known sizes, the event table of each
// age range on the natal chart "Test" (Koch houses), and the window: the age point drawn for a
// row, the progressions of a second-cycle row, and the settings given back when it closes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "app/HoteCommandesEssai.h"
#include "app/PrincipaleEssai.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/periods/Life_Clock.h"
#include "support/InstantsSwetest.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"
#include "tests/support/FenetresOuvertes.h"
#include "tests/support/TextePdf.h"

namespace {

const TFicheClient EssaiLifeClock{"Test", "", "01/01/2000", "12h00m00", "Paris", "48.52", "002.20", "0", ""};

// Houses of 40, 20, 30, 30, 30, 30 degrees from an Ascendant at 100°, the opposite ones equal.
TMaisonsAge MaisonsConnues()
{
    const double tailles[7] = {0, 40, 20, 30, 30, 30, 30};
    double cuspides[13] = {};
    cuspides[1] = 100 * DegVersRad;
    for (int h = 2; h <= 12; ++h) cuspides[h] = NormaliserAngle(cuspides[h - 1] + tailles[(h - 2) % 6 + 1] * DegVersRad);
    return CalculerMaisonsAge(cuspides, cuspides[1]);
}

TEST(AgePoint, RuleBothWaysOnHousesOfKnownSizes)
{
    const TMaisonsAge m = MaisonsConnues();
    EXPECT_NEAR(m.TaillesMaisons[1], 40 * DegVersRad, 1e-12);
    EXPECT_NEAR(m.TaillesMaisons[7], 40 * DegVersRad, 1e-12);
    EXPECT_NEAR(m.PointsPe[1], (100 + 40 * 0.381966) * DegVersRad, 1e-9);
    EXPECT_NEAR(m.PointsPb[2], (140 + 20 * 0.618034) * DegVersRad, 1e-9);
    // A longitude on cusp j is in house j and reached 6 (j - 1) years after birth.
    for (int j = 1; j <= 12; ++j) {
        EXPECT_EQ(SituationEnMaison(m.Cuspides[j], m), j) << j;
        EXPECT_NEAR(JourPointAge(m.Cuspides[j], JoursMaison, 0, 0, m), 6 * (j - 1) * AnneeLifeClock, 1e-6) << j;
    }
    const struct {
        double longitude, age;
    } cas[] = {{110, 1.5}, {130, 4.5}, {150, 9}, {99.5, 72 - 0.1}, {285, 36 + 6 * 5 / 40.0}};
    for (const auto& c : cas) {
        EXPECT_NEAR(JourPointAge(c.longitude * DegVersRad, JoursMaison, 1000, 0, m) - 1000, c.age * AnneeLifeClock, 1e-6)
            << c.longitude;
        double cycle = 0;
        EXPECT_NEAR(NormaliserAngle(LongitudePointAge(c.age, m, cycle)), c.longitude * DegVersRad, 1e-9) << c.age;
        // The second cycle draws the same place at 72 years more.
        EXPECT_NEAR(NormaliserAngle(LongitudePointAge(c.age + 72, m, cycle)), c.longitude * DegVersRad, 1e-9) << c.age;
        EXPECT_NEAR(cycle, c.age, 1e-9);
    }
}

TEST(AgePoint, RangesFilterTheRowsAndListTheirCusps)
{
    const TMaisonsAge m = MaisonsConnues();
    double natal[14] = {};
    for (int p = 1; p <= 13; ++p) natal[p] = (101.3 + 7 * p) * DegVersRad;
    natal[1] = 100 * DegVersRad;  // the Sun on the Ascendant: its conjunction falls at age 0
    const double origine = 2451545.0;
    std::map<std::string, int> lignesDuSoleil;
    for (TTrancheAge tranche : {TTrancheAge::De0a45, TTrancheAge::De45a72, TTrancheAge::De72a108}) {
        const auto t = TableLifeClock(tranche, origine, origine, m, natal);
        std::vector<std::string> cuspides;
        for (size_t r = 0; r < t.size(); ++r) {
            if (r > 0) {
                EXPECT_LE(std::stod(t[r - 1][5]), std::stod(t[r][5]));
            }
            if (t[r][4][0] == 'M') cuspides.push_back(t[r][1] + "/" + t[r][4]);
            if (tranche != TTrancheAge::De72a108 && t[r][3].size() > 1 && t[r][3].back() == 'A')
                ++lignesDuSoleil[t[r][3]];
            const double age = (std::stod(t[r][5]) - origine) / AnneeLifeClock;
            if (tranche == TTrancheAge::De0a45) {
                EXPECT_TRUE(age > 0 && age < 45) << age;
            }
            if (tranche == TTrancheAge::De45a72) {
                EXPECT_TRUE(age > 45 && age < 72) << age;
            }
        }
        const std::vector<std::string> attendues[3] = {
            {"6 ans/M2", "12 ans/M3", "18 ans/M4", "24 ans/M5", "30 ans/M6", "36 ans/M7", "42 ans/M8"},
            {"48 ans/M9", "54 ans/M10", "60 ans/M11", "66 ans/M12"},
            {"72 ans/M1", "78 ans/M2", "84 ans/M3", "90 ans/M4", "96 ans/M5", "102 ans/M6"}};
        EXPECT_EQ(cuspides, attendues[static_cast<int>(tranche)]);
    }
    // The Sun's twelve aspect points: the conjunction at age 0 is in no range, the other five
    // aspects twice, the opposition once.
    int total = 0;
    for (const auto& [aspect, n] : lignesDuSoleil) total += n;
    EXPECT_EQ(total, 11);
    EXPECT_EQ(lignesDuSoleil.count(GlypheUtf8(186) + "A"), 0u);
}

// The program as a user has it, the natal chart "Test" open in its chart window; the life clock
// opened by its menu item, which computes the window's chart (Koch houses, points 1-13 and 22)
// and leaves the program's settings alone.
class LifeClock : public ::testing::Test {
protected:
    std::unique_ptr<TMainForm> principale;
    std::filesystem::path dossier;
    std::string avant;
    std::set<QWidget*> depart;
    void SetUp() override
    {
        ForcerZoneBureau(QRect(0, 0, 1366, 738));
        ASSERT_TRUE(OuvrirPrincipaleBureau("lifeclock", principale, dossier, avant, depart));
        ASSERT_NE(ActiverThemeEssai(*principale, EssaiLifeClock, true, depart), nullptr);
    }
    void TearDown() override
    {
        FermerPrincipaleBureau(principale, dossier, avant, depart);
        ForcerZoneBureau(QRect());
    }
    // "Life Clock - Points d'âge" clicked: the window it opened.
    TFormLifeClock* Ouvrir()
    {
        QAction* a = principale->Action("LifeClockPointsdge1Click");
        EXPECT_TRUE(a && a->isEnabled());
        if (!a || !a->isEnabled()) return nullptr;
        std::set<QWidget*> connues = FenetresConnues();
        a->trigger();
        TFormLifeClock* trouvee = FenetreOuverteDepuis<TFormLifeClock>(connues);
        EXPECT_NE(trouvee, nullptr);
        return trouvee;
    }
    // The chart the window keeps and draws.
    static const TEtatTheme& Theme(const TFormLifeClock* f) { return *ThemeFenetre(f); }
    // A row of the table clicked.
    static void Cliquer(TKStringGrid* g, int ligne)
    {
        const QModelIndex i = g->model()->index(ligne, g->FixedCols());
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    static void Presser(QAbstractButton* b) { b->click(); }
    static QRgb Pixel(TFormLifeClock* f, double rayon, double longitude)
    {
        const double a = longitude + f->AngleDepart;
        return f->Image1->Picture().pixel(f->xc + static_cast<int>(std::lround(rayon * std::cos(a))),
                                          f->yc - static_cast<int>(std::lround(rayon * std::sin(a))));
    }
    static bool Rouge(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
};

TEST_F(LifeClock, RowsDrawTheAgePointAndSecondCycleRowsProgressByTheFullAge)
{
    const uint8_t systeme = SystemeMaisons;
    const auto points = PointsAffiches;
    const int nbPoints = NbPointsAffiches;
    ASSERT_NE(systeme, 6);
    TFormLifeClock* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->NewGrid->RowCount(), 40);
    // The window's chart in Koch houses (the library's), the program's in its own system.
    const auto koch = swetest::Executer(swetest::JourUT(Theme(f).jourJulien) + " -p -house2.333333,48.866667,K -fPl");
    ASSERT_GE(koch.size(), 12u);
    for (int h = 1; h <= 12; ++h)
        EXPECT_LT(swetest::EcartSecondesArc(Theme(f).cuspides[h] * RadVersDeg, koch[h - 1][0]), 1.0) << h;
    EXPECT_EQ(SystemeMaisons, systeme);
    // The first ingress row, conjunction row and trine row.
    int ingres = -1, conjonction = -1, trigone = -1;
    for (int r = 0; r < f->NewGrid->RowCount(); ++r) {
        const std::string maison = f->NewGrid->Cells(4, r).toStdString();
        const QString code = f->NewGrid->Cells(7, r);
        if (ingres < 0 && f->NewGrid->Cells(3, r).isEmpty() && maison.rfind("en M", 0) == 0) ingres = r;
        if (conjonction < 0 && code == "186") conjonction = r;
        if (trigone < 0 && code == "191" && f->NewGrid->Cells(6, r) != "0.000") trigone = r;
    }
    ASSERT_GE(ingres, 0);
    ASSERT_GE(conjonction, 0);
    ASSERT_GE(trigone, 0);
    // An ingress row: the red arrowhead toward the age point, no dot.
    Cliquer(f->NewGrid, ingres);
    EXPECT_TRUE(Rouge(Pixel(f, 0.93 * f->R, f->LongitudePointAge)));
    const double cote = 4.0 / (0.97 * f->R);  // 4 pixels aside: inside a dot, outside the narrow tip
    EXPECT_FALSE(Rouge(Pixel(f, 0.97 * f->R, f->LongitudePointAge + cote)));
    EXPECT_EQ(f->MaskEditDate->text(), f->NewGrid->Cells(0, ingres));
    // A conjunction row: the red dot at the age point, no arrowhead.
    Cliquer(f->NewGrid, conjonction);
    EXPECT_TRUE(Rouge(Pixel(f, 0.97 * f->R, f->LongitudePointAge)));
    EXPECT_TRUE(Rouge(Pixel(f, 0.97 * f->R, f->LongitudePointAge + cote)));
    EXPECT_FALSE(Rouge(Pixel(f, 0.88 * f->R, f->LongitudePointAge)));
    // A trine row: the dot and a blue line from it to the natal planet.
    Cliquer(f->NewGrid, trigone);
    const double touche = std::stod(f->NewGrid->Cells(6, trigone).toStdString());
    const double a = f->LongitudePointAge + f->AngleDepart, b = touche + f->AngleDepart;
    const double r1 = std::lround(0.97 * f->R), r2 = f->R - 2;
    const int mx = f->xc + static_cast<int>(std::lround((r1 * std::cos(a) + r2 * std::cos(b)) / 2));
    const int my = f->yc - static_cast<int>(std::lround((r1 * std::sin(a) + r2 * std::sin(b)) / 2));
    const QRgb milieu = f->Image1->Picture().pixel(mx, my);
    EXPECT_TRUE(qBlue(milieu) > 200 && qRed(milieu) < 60) << std::hex << milieu;

    // A row of the second cycle: the age point at age - 72, the progressions by the full age.
    Presser(f->RadioGroupTrancheAge->button(2));
    Presser(f->BtnTableau);
    int ligne78 = -1;
    for (int r = 0; r < f->NewGrid->RowCount(); ++r)
        if (f->NewGrid->Cells(1, r) == "78 ans") ligne78 = r;
    ASSERT_GE(ligne78, 0);
    Cliquer(f->NewGrid, ligne78);
    EXPECT_NEAR(f->AgeDansCycle, 6, 1e-5);
    EXPECT_NEAR(NormaliserAngle(f->LongitudePointAge), Theme(f).cuspides[2], 1e-5);
    EXPECT_NEAR(f->JourProgresse - f->JourJulienLocal, 78, 1e-5);

    // A typed date: transits and progressions, no age point.
    f->MaskEditDate->setText("01.01.2030");
    Presser(f->Button1);
    EXPECT_NEAR(f->JourProgresse - f->JourJulienLocal, 30, 0.01);
    EXPECT_FALSE(Rouge(Pixel(f, 0.97 * f->R, f->LongitudePointAge)));
    EXPECT_FALSE(Rouge(Pixel(f, 0.93 * f->R, f->LongitudePointAge)));

    // The program's house system and displayed points, left alone while the window is open,
    // stay so once it is closed.
    EXPECT_EQ(SystemeMaisons, systeme);
    EXPECT_EQ(PointsAffiches, points);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SystemeMaisons, systeme);
    EXPECT_EQ(PointsAffiches, points);
    EXPECT_EQ(NbPointsAffiches, nbPoints);
}

// "Moyens", the window's default, puts the mean node in the chart, the table, the transits and
// the progressions; "Vrais" the true one (swetest's -pm and -pt).
TEST_F(LifeClock, NodeChoiceTakesEffect)
{
    auto noeud = [](char corps, double jdUT) {
        const auto l = swetest::Executer(swetest::JourUT(jdUT) + " -p" + std::string(1, corps) + " -fl", false);
        return l.size() == 1 ? l[0][0] : NAN;
    };
    // The table's rows of the node's aspects carry its longitude in radians to 0.001.
    auto touchesDuNoeud = [](TFormLifeClock* f) {
        std::set<QString> touches;
        for (int r = 0; r < f->NewGrid->RowCount(); ++r)
            if (f->NewGrid->Cells(3, r).endsWith(QLatin1Char('M'))) touches.insert(f->NewGrid->Cells(6, r));
        return touches;
    };
    TFormLifeClock* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->RadioGroupNNVrai->button(1)->isChecked());
    double pire = 0;
    for (int choix : {1, 0}) {
        SCOPED_TRACE(choix == 0 ? "Vrais" : "Moyens");
        const char corps = choix == 0 ? 't' : 'm';
        Presser(f->RadioGroupNNVrai->button(choix));
        Presser(f->ButtonDessiner);
        const double attendu = noeud(corps, Theme(f).jourJulien);
        const double ecart = swetest::EcartSecondesArc(Theme(f).positions[13][1] / DegVersRad, attendu);
        EXPECT_LT(ecart, 1.0);
        EXPECT_NEAR(NormaliserAngle(Theme(f).positions[22][1] - Theme(f).positions[13][1]), Pi, 1e-12);
        pire = std::max(pire, ecart);
        EXPECT_EQ(touchesDuNoeud(f), std::set<QString>{QString::fromStdString(FormatFloat("0.000", attendu * DegVersRad))});
        // A typed date: the progressed node is the chosen one at the progressed moment.
        f->MaskEditDate->setText("01.01.2030");
        Presser(f->Button1);
        const double progresse = swetest::EcartSecondesArc(Theme(f).positions[13][4] / DegVersRad, noeud(corps, f->JourProgresse));
        EXPECT_LT(progresse, 1.0);
        pire = std::max(pire, progresse);
    }
    std::printf("Worst node gap %.2f\"\n", pire);
    f->close();
}

TEST_F(LifeClock, TransitRingStaysWholeLeftOfTheProgressionsGrid)
{
    // Desktops lower than wide (1366 x 738) and nearly square: the ring of the transits, 1.5 A
    // from the centre, is inside the picture and clear of the progressions grid.
    for (const QRect bureau : {QRect(0, 0, 1366, 738), QRect(0, 0, 1024, 738), QRect(0, 0, 1920, 1050)}) {
        ForcerZoneBureau(bureau);
        TFormLifeClock* f = Ouvrir();
        ASSERT_NE(f, nullptr);
        Cliquer(f->NewGrid, 5);
        const int r = static_cast<int>(std::lround(1.5 * f->A));
        const int droite = std::min(f->Image1->width(), f->ImageProgress->x() - f->Image1->x());
        EXPECT_GE(f->xc - r, 0) << bureau.width();
        EXPECT_LE(f->xc + r, droite) << bureau.width();
        EXPECT_LE(f->yc + r, f->Image1->height()) << bureau.width();
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LifeClock, CommandRefusesAReturnChartAndLeavesTheSettingsAlone)
{
    const uint8_t maisons = SystemeMaisons;
    const auto points = PointsAffiches;
    HoteEssai hote;
    hote.disponibles = {"TFormLifeClock"};
    hote.Ouvrir(EssaiLifeClock, "RS");
    EffacerMessagesEnregistres();
    EXPECT_FALSE(ExecuterCommande(*TrouverCommande("LifeClockPointsdge1Click"), hote));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Vous devez appeler ce module  à partir d'un thème natal ou rectifié");
    EXPECT_EQ(SystemeMaisons, maisons);
    EXPECT_EQ(PointsAffiches, points);
    EXPECT_TRUE(hote.creees.empty());
}

TEST_F(LifeClock, PrintedTableNamesItsRangeAndGoesOnInTheRightHalf)
{
    const std::filesystem::path pdf = dossier / "lifeclock.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    TFormLifeClock* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Presser(f->RadioGroupTrancheAge->button(2));
    Presser(f->BtnTableau);
    const int n = f->NewGrid->RowCount();
    ASSERT_GT(n, 59);
    Presser(f->BitBtnImprimer);
    unsetenv("VESPRA_PRINT_PDF");
    const QStringList lignes = TextePdfQt(pdf, TLecturePdf::MiseEnPage).split('\n');
    ASSERT_GT(lignes.size(), 6);
    EXPECT_TRUE(lignes.join('\n').contains(QString::fromUtf8("Test - Points d'âge pour la période : 72 - 108 ans")));
    // Row 60 stands beside row 1, on the same line.
    bool cote = false;
    for (const QString& l : lignes)
        if (l.contains(f->NewGrid->Cells(0, 0)) && l.contains(f->NewGrid->Cells(0, 59))) cote = true;
    EXPECT_TRUE(cote);
    f->close();
}

TEST_F(LifeClock, TransitRingIsWipedInsideItsCirclesOnly)
{
    TFormLifeClock* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // The first row, the grid's current cell once filled: the click chooses it as any other row.
    Cliquer(f->NewGrid, 0);
    EXPECT_EQ(f->MaskEditDate->text(), f->NewGrid->Cells(0, 0));
    const int r1 = static_cast<int>(std::lround(1.21 * f->A)), r2 = static_cast<int>(std::lround(1.5 * f->A));
    // Outside the outer circle the picture keeps its white; the ring holds the transit glyphs; the
    // sign ring inside stays drawn (the fill did not leak through the inner circle).
    const QImage& img = f->Image1->Picture();
    int sombresAnneau = 0, sombresSignes = 0;
    for (int a = 0; a < 360; ++a) {
        const double t = a * DegVersRad;
        auto sombre = [&](double r) {
            const int x = f->xc + std::lround(r * std::cos(t)), y = f->yc - std::lround(r * std::sin(t));
            return img.valid(x, y) && qGray(img.pixel(x, y)) < 128;
        };
        sombresAnneau += sombre((r1 + r2) / 2.0 * 0.98);
        sombresSignes += sombre((f->R + f->R2) / 2.0);
    }
    EXPECT_GT(sombresSignes, 10);
    EXPECT_GT(sombresAnneau, 0);
    f->close();
}

}  // namespace
