// The directed bi-wheel on the spring equinox of 2000: the arc of each kind against swetest and
// hand-worked values, the birth where every kind doubles the chart, the divisor box and the
// birth line of the printed page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionGlyphes.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "data/EnterData.h"
#include "platform/Canvas.h"
#include "techniques/directions/Dirrythm.h"
#include "techniques/directions/FixtureDirections.h"
#include "core/ActionProtegee.h"
#include "core/Angles.h"
#include "platform/Image.h"
#include "tests/support/CommandesFenetre.h"
#include "tests/support/EchecAuRangEssai.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/MessagesEssai.h"
#include "tests/support/TextePdf.h"

namespace {
class DirRythmTest : public FixtureDirections {
protected:
    void SetUp() override
    {
        FixtureDirections::SetUp();
        OuvrirTheme(8.5);
        fenetre = CreerFenetrePretee<TFormDirRythm>();
    }
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureDirections::TearDown();
    }
    // From the birth, the kind chosen, then whole years reached with the 10, 5 and 1 year steps,
    // or, given a day, that day typed: an age no step reaches.
    void Diriger(int genre, int annees, const char* date = nullptr)
    {
        QTest::mouseClick(fenetre->BtnReset, Qt::LeftButton);
        ASSERT_TRUE(ChoisirAuClavier(fenetre->ComboBox1, genre));
        if (date) {
            TaperDate(date);
            return;
        }
        for (; annees >= 10; annees -= 10) QTest::mouseClick(fenetre->SpeedButton5, Qt::LeftButton);
        for (; annees >= 5; annees -= 5) QTest::mouseClick(fenetre->BtnPlus1H, Qt::LeftButton);
        for (; annees > 0; --annees) QTest::mouseClick(fenetre->SpeedButton1, Qt::LeftButton);
    }
    void Touche(int touche, const char* texte)
    {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(fenetre->EditAtacir, &e);
    }
    // The date's digits typed over the field (the mask writes the dots), then "Calculer" clicked.
    void TaperDate(const char* date)
    {
        QTest::mouseClick(fenetre->MaskEditDate, Qt::LeftButton);
        QTest::keyClick(fenetre->MaskEditDate, Qt::Key_Home);
        QTest::keyClicks(fenetre->MaskEditDate, QString(date).remove('.'));
        ASSERT_EQ(fenetre->MaskEditDate->text(), QString(date));
        QTest::mouseClick(fenetre->ButtonCalcul, Qt::LeftButton);
    }
    // The page printed to a PDF file, read back as text.
    QString Page()
    {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath("dir.pdf");
        qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
        fenetre->BitBtnImprimer->click();
        qunsetenv("VESPRA_PRINT_PDF");
        return TextePdfQt(pdf.toStdString(), TLecturePdf::MiseEnPage);
    }
    // The picture redrawn on a recording surface of 1300 x 640 pixels.
    void Dessiner(TCanvasEnregistreur& c)
    {
        c.Effacer();
        fenetre->CanvasRemplace = &c;
        fenetre->PositionsDirigees();
        fenetre->CanvasRemplace = nullptr;
    }
    static bool Proche(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; }
    TFormDirRythm* fenetre = nullptr;
};

// Hand-worked geometry of a 1300 x 640 picture: R0 = nint(0.14 x 640) = 90, R1 = nint(1.28 x 90)
// = 115, A = nint(2.2 x 115) = 253, Rm = (115 + 253) div 2 = 184, cx = nint(1300 - 3.5 x 115) =
// 898 (half to even), cy = 320 + 10.
constexpr int Cx = 898, Cy = 330, R1 = 115;
QPoint Centre(const TRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
QPoint SurRoue(int r, double angle)
{
    return QPoint(Cx + static_cast<int>(std::lround(r * std::cos(angle))),
                  Cy - static_cast<int>(std::lround(r * std::sin(angle))));
}

TEST_F(DirRythmTest, ArcOfEachKindAtAnAge)
{
    // 12.02.2007 is 2520 days after the birth: age 2520 / 365.242198 = 6.8995314, near the 6.8994
    // where the logarithmic arc is 120 exactly; 120 log10(6.8995314 / 0.07666 + 10) - 120 =
    // 120.0008930 = 120°00'03.21", the divisor 360 / (120.0008930 / 6.8995314) = 20.69844.
    struct Cas { int genre; int annees; const char* date; const char* arc; const char* diviseur; } cas[] = {
        {0, 24, nullptr, "24°00'00\"", nullptr},
        {5, 1, nullptr, "43°30'29\"", nullptr},
        {5, 0, "12.02.2007", "120°00'03\"", "20.69844"},
        {5, 10, nullptr, "137°42'04\"", nullptr},
        {4, 24, nullptr, "24°00'00\"", "360"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.genre) + " " + (c.date ? c.date : std::to_string(c.annees)));
        Diriger(c.genre, c.annees, c.date);
        EXPECT_EQ(fenetre->LabeledEdit1->text().trimmed().toStdString(), c.arc);
        if (c.date) { EXPECT_NEAR(fenetre->Arc / DegVersRad * 3600, 432003.2149, 0.01); }
        if (c.diviseur) { EXPECT_EQ(fenetre->EditAtacir->text().toStdString(), c.diviseur); }
        EXPECT_TRUE(fenetre->windowTitle().endsWith(QString::fromUtf8(c.genre == 5 ? "Logarithmiques" : c.genre == 4 ? "Al Tazir" : "Symboliques")));
    }
    EXPECT_EQ(fenetre->LabelAvance->text(), QString::fromUtf8(" => 1.00000 °/an"));
}

TEST_F(DirRythmTest, SolarArcIsTheSunsWayOverAsManyDays)
{
    const auto natal = swetest::Executer("-b20.3.2000 -ut7:35 -p0 -fPl");
    const auto progresse = swetest::Executer("-b13.4.2000 -ut7:35 -p0 -fPl");
    ASSERT_EQ(natal.size(), 1u);
    ASSERT_EQ(progresse.size(), 1u);
    Diriger(1, 24);
    EXPECT_NEAR(std::remainder(fenetre->Arc / DegVersRad - (progresse[0][0] - natal[0][0]), 360) * 3600, 0, 1.0);
}

TEST_F(DirRythmTest, DuzeveDirectsByTheSolarKeyTimesTheAge)
{
    // The right ascension over the Sun's degree 359°-360°, tan a = cos e tan l: 0°55'03".
    Diriger(6, 24);
    EXPECT_NEAR(fenetre->Arc / DegVersRad * 3600, 24 * (55 * 60 + 3), 24.0);
    EXPECT_FLOAT_EQ(fenetre->Orbe, 0.017462019f);
}

TEST_F(DirRythmTest, AtTheBirthEveryKindDoublesTheChart)
{
    for (int genre = 0; genre <= 6; ++genre) {
        QTest::mouseClick(fenetre->BtnReset, Qt::LeftButton);
        ASSERT_TRUE(ChoisirAuClavier(fenetre->ComboBox1, genre));
        fenetre->Recalcul();
        EXPECT_EQ(fenetre->LabeledEdit1->text().trimmed().toStdString(), "00°00'00\"") << genre;
        for (int p = 1; p <= 16; ++p) EXPECT_EQ(fenetre->Roue.AspectDuCouple(p, p), 1) << genre << " " << p;
    }
}

TEST_F(DirRythmTest, DivisorBoxDropsLettersAndAZeroDivisorLeavesThePicture)
{
    fenetre->EditAtacir->setFocus();
    fenetre->EditAtacir->setCursorPosition(3);
    Touche(Qt::Key_A, "a");
    EXPECT_EQ(fenetre->EditAtacir->text(), "360");
    EXPECT_TRUE(MessageVu("N'entrez que des chiffres et/ou le point !"));
    Touche(Qt::Key_0, "0");
    EXPECT_EQ(fenetre->EditAtacir->text(), "3600");

    Diriger(4, 10);
    const QString arc = fenetre->LabeledEdit1->text();
    fenetre->EditAtacir->setText("0");
    EXPECT_TRUE(fenetre->LabelAvance->text().isEmpty());
    QTest::mouseClick(fenetre->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(fenetre->LabeledEdit1->text(), arc);
    EXPECT_TRUE(fenetre->LabelAvance->text().isEmpty());
    // The logarithmic kind at the birth, its day typed, writes a divisor of 0: no label either.
    Diriger(5, 0, "20.03.2000");
    EXPECT_EQ(fenetre->EditAtacir->text(), "0.00000");
    EXPECT_TRUE(fenetre->LabelAvance->text().isEmpty());
}

TEST_F(DirRythmTest, RhythmicAndLunarArcsBeyondTheBirth)
{
    // swetest: natal Ascendant 46.6821256 (20.3.2000 7:35 UT, 51N29, 0E00); natal Moon
    // 181.4891721. Rhythmic, 19.09.2010, 3835 days after the birth: age 3835 /
    // 365.242198 = 10.4998821. The Ascendants of the 10th and 11th days after the birth at the
    // birth's moment of the day, 61.9424925 and 63.2937645: 61.9424925 - 46.6821256 + 0.4998821 x
    // 1.3512720 = 15.9358435, the orb a day's motion 1.3512720.
    // Lunar, ages 24 and 36: the Moon 24 and 36 days after the birth, 7:35 UT: 136.4026898 and
    // 289.0953398, less the natal Moon.
    struct Cas { int genre; int annees; const char* date; double arc; float orbe; double tolerance; } cas[] = {
        {3, 0, "19.09.2010", 15.9358435, static_cast<float>(1.3512720 * DegVersRad), 0.2},
        {2, 24, nullptr, 314.9135177, 0.017462019f, 1},
        {2, 36, nullptr, 107.6061677, 0.017462019f, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.genre) + " " + (c.date ? c.date : std::to_string(c.annees)));
        Diriger(c.genre, c.annees, c.date);
        EXPECT_NEAR(std::remainder(fenetre->Arc / DegVersRad - c.arc, 360) * 3600, 0, c.tolerance);
        EXPECT_NEAR(fenetre->Orbe / DegVersRad * 3600, c.orbe / DegVersRad * 3600, c.tolerance) << c.genre;
        // Every point and cusp moves by the one arc.
        EXPECT_NEAR(std::remainder((Positions[2][1] - Positions[2][6]) / DegVersRad - c.arc, 360) * 3600, 0, c.tolerance);
        EXPECT_NEAR(std::remainder((Cuspides[5] - CuspidesRadix[5]) / DegVersRad - c.arc, 360) * 3600, 0, c.tolerance + 1);
    }
}

TEST_F(DirRythmTest, DateNowResetAndStepButtons)
{
    // 20.09.2010 is 3836 days after 20.03.2000: age 10.5026200, one degree a year 10°30'09".
    Diriger(0, 1);
    TaperDate("20.09.2010");
    EXPECT_NEAR(fenetre->Age, 3836 / 365.242198, 1e-9);
    EXPECT_EQ(fenetre->LabeledEdit1->text().trimmed().toStdString(), "10°30'09\"");
    EXPECT_TRUE(fenetre->windowTitle().endsWith(" Symboliques"));

    // Today at the birth's UT time of day.
    const QDate aujourdhui = QDate::currentDate();
    fenetre->BitBtnNow->click();
    EXPECT_EQ(TFormEnterData::TexteMasque(fenetre->MaskEditDate), aujourdhui.toString("dd.MM.yyyy"));
    EXPECT_NEAR(fenetre->Age, (aujourdhui.toJulianDay() - QDate(2000, 3, 20).toJulianDay()) / 365.242198, 1e-9);

    // The steps move the age; the date shown is the day the native reaches it, age x 365.242198
    // days after 20.03.2000 7:35 UT: 0.08333 year is 19.04.2000 at 18:02, 10.08333 years
    // 20.04.2010 at 04:10, 15.08333 years 20.04.2015 at 09:14, 16.08333 years 19.04.2016 at 15:03.
    fenetre->BtnReset->click();
    struct Pas { QToolButton* bouton; double age; const char* date; } pas[] = {
        {fenetre->SpeedButton3, 0.08333, "19.04.2000"}, {fenetre->SpeedButton5, 10.08333, "20.04.2010"},
        {fenetre->BtnPlus1H, 15.08333, "20.04.2015"},   {fenetre->SpeedButton1, 16.08333, "19.04.2016"},
        {fenetre->SpeedButton2, 15.08333, "20.04.2015"}, {fenetre->BtnMoins1H, 10.08333, "20.04.2010"},
        {fenetre->SpeedButton6, 0.08333, "19.04.2000"},  {fenetre->SpeedButton4, 0, "20.03.2000"},
    };
    for (const Pas& p : pas) {
        p.bouton->click();
        EXPECT_NEAR(fenetre->Age, p.age, 1e-7) << p.date;
        EXPECT_EQ(TFormEnterData::TexteMasque(fenetre->MaskEditDate).toStdString(), p.date);
        EXPECT_NEAR(fenetre->Arc / DegVersRad, p.age, 1e-7) << p.date;
    }

    // Reset: the birth, the symbolic kind and a divisor of 360 again.
    Diriger(4, 12);
    fenetre->EditAtacir->setText("180");
    QTest::mouseClick(fenetre->SpeedButton1, Qt::LeftButton);
    fenetre->BtnReset->click();
    EXPECT_EQ(fenetre->Age, 0);
    EXPECT_EQ(fenetre->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(fenetre->EditAtacir->text(), "360");
    EXPECT_EQ(TFormEnterData::TexteMasque(fenetre->MaskEditDate), "20.03.2000");
    EXPECT_EQ(fenetre->LabeledEdit1->text().trimmed().toStdString(), "00°00'00\"");
    EXPECT_TRUE(fenetre->windowTitle().endsWith(" Symboliques"));
}

TEST_F(DirRythmTest, TheWheelTurnsAsTheOrientationSays)
{
    // The natal Sun at 359.9998316 and the natal Ascendant at 46.6821256 (swetest).
    const double soleil = 359.9998316 * DegVersRad, asc = 46.6821256 * DegVersRad;
    struct Cas { char orientation; int systeme; double depart; } cas[] = {
        {'o', 1, M_PI - asc}, {'d', 1, 0}, {'n', 1, M_PI}, {'o', 0, M_PI},
    };
    TCanvasEnregistreur c(1300, 640);
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(1, k.orientation) + std::to_string(k.systeme));
        Orientation = k.orientation;
        SystemeMaisons = k.systeme;
        fenetre->CanvasRemplace = &c;
        c.Effacer();
        QTest::mouseClick(fenetre->BtnReset, Qt::LeftButton);
        fenetre->CanvasRemplace = nullptr;
        // The natal Sun's pointer leaves the sign ring at its longitude.
        bool pointeur = false;
        for (const TTrace* t : c.DuType(TTypeTrace::Ligne))
            pointeur |= Proche(t->Points[0], SurRoue(R1, soleil + k.depart));
        EXPECT_TRUE(pointeur);
        if (k.systeme == 0) continue;
        // Ascendant darts: the natal one at nint(1.1 Rm) = 202, the directed one at
        // nint(1.1 A) = 278; MC marks of size 10 (half discs 20 wide, centred 10 inside).
        int darts = 0, marques = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Polygone)) {
            darts += Proche(t->Points[0], SurRoue(202, asc + k.depart));
            darts += Proche(t->Points[0], SurRoue(278, asc + k.depart));
        }
        const double mc = 290.2375622 * DegVersRad;
        for (const TTrace* t : c.DuType(TTypeTrace::Corde)) {
            EXPECT_EQ(t->Boite.Width(), 20);
            const QPoint centre = Centre(t->Boite);
            marques += Proche(centre, SurRoue(192, mc + k.depart)) || Proche(centre, SurRoue(268, mc + k.depart));
        }
        EXPECT_EQ(darts, 2);
        EXPECT_EQ(marques, 2);
    }
}

TEST_F(DirRythmTest, ARetrogradeNatalPointCarriesAFilledDot)
{
    Diriger(0, 1);
    CouleurPointEcran[3] = 0x300;
    Positions[3][5] = -0.01;  // natal Mercury retrograde
    TCanvasEnregistreur c(1300, 640);
    Dessiner(c);
    EXPECT_TRUE(c.Textes("@").empty());
    // The dot: from the letter's corner, 2.2 half widths of "a" right and twice its half height down.
    TCanvasEnregistreur mesure;
    mesure.Font.SetName(NomPoliceSymboles);
    mesure.Font.Size = 11;
    const int dx = static_cast<int>(Round(2.2 * (mesure.TextWidth("a") / 2))), dy = 2 * (mesure.TextHeight("a") / 2);
    const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[3]));
    QPoint coin;
    for (const TTrace* t : c.Textes(lettre))
        if (t->Font.Color == 0x300 && t->Font.Size == 11) coin = t->Points[0];
    int points = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::Ellipse))
        if (t->Brush.Style == bsSolid && t->Brush.Color == 0x300 && t->Boite.Width() <= 6) {
            ++points;
            EXPECT_TRUE(Proche(Centre(t->Boite), coin + QPoint(dx, dy)));
        }
    EXPECT_EQ(points, 1);
}

TEST_F(DirRythmTest, SmallScreensShrinkTheGridAndTallOnesListThePositions)
{
    // 24 years on: the natal Moon 181.4891721 (1°29' Libra), directed 205.4891721 (25°29' Libra).
    struct Cas { int hauteur; int taille; bool liste; } cas[] = {{599, 8, false}, {600, 9, false}, {801, 9, true}};
    TCanvasEnregistreur c(1300, 640);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.hauteur);
        ForcerHauteurEcran(k.hauteur);
        Diriger(0, 24);
        Dessiner(c);
        TCanvasEnregistreur mesure;
        mesure.Font.SetName(NomPoliceSymboles);
        mesure.Font.Size = k.taille;
        EXPECT_EQ(fenetre->Roue.Case, Round(1.3 * mesure.TextHeight("m")));
        // The column letter of the Sun under the grid and the diagonal's conjunctions.
        for (const TTrace* t : c.Textes(CarAnsi(186))) EXPECT_EQ(t->Font.Size, k.taille);
        EXPECT_FALSE(c.Textes(CarAnsi(186)).empty());
        const auto lune = c.Textes("  25g29 01g29");
        ASSERT_EQ(lune.size(), k.liste ? 1u : 0u);
        if (!k.liste) continue;
        mesure.Font.Size = 7;
        const int pas = static_cast<int>(Round(1.4 * mesure.TextHeight("A")));
        EXPECT_EQ(lune[0]->Points[0].y(), 2 + pas);
        // The letters in the points' colours at x = 6, one step apart: the Moon second, 'Q' last.
        auto aGauche = [&](const char* lettre, int ligne) {
            for (const TTrace* t : c.Textes(lettre))
                if (t->Points[0] == QPoint(6, 2 + ligne * pas)) return true;
            return false;
        };
        EXPECT_TRUE(aGauche("A", 0));
        EXPECT_TRUE(aGauche("B", 1));
        EXPECT_TRUE(aGauche("Q", 15));
    }
}

TEST_F(DirRythmTest, ThePageHeaderNamesTheKindTheDateTheAgeAndTheZone)
{
    Diriger(4, 1);
    TaperDate("20.09.2010");
    QString page = Page();
    // The text tool folds runs of blanks into one.
    EXPECT_TRUE(page.contains(QString::fromUtf8(
        "Test Equinoxe - Directions Al Tazir pour le 20.09.2010 (10a 06m) Diviseur : 360 ( => 1.00000 °/an)")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Né(e) le : 20/03/2000 à 07h35m00 (GMT)\n")));
    // The place starts its own line; the wheel's labels may share that line of the text.
    EXPECT_TRUE(page.contains(QRegularExpression(QString::fromUtf8("\\nGreenwich\\b")))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(
        QString::fromUtf8("Orbe des aspects :\\s+01°00'\\s+Arc de direction :\\s+10°30'09\""))));

    // Three hours west of Greenwich; the logarithmic kind names no divisor.
    FicheCourante.Fuseau = "-3.00.00";
    CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
    CopierRadix();
    Diriger(5, 2);
    page = Page();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Né(e) le : 20/03/2000 à 07h35m00 (GMT -3.00.00)"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Directions Logarithmiques pour le ")));
    EXPECT_FALSE(page.contains("Diviseur"));
}

// The next kind chosen from the keyboard while the library's next call fails (as an allocation
// fails at its door): one box, told at once; the window keeps the kind, the date, the arc and the
// picture it showed. The same key pressed again then directs as in a window that never failed.
TEST_F(DirRythmTest, AKindChosenWhileTheLibraryFailsLeavesTheWindowAsItWas)
{
    Diriger(1, 24);
    const int genre = fenetre->ComboBox1->currentIndex();
    const QString date = fenetre->MaskEditDate->text(), arc = fenetre->LabeledEdit1->text();
    const QImage image = fenetre->Image1->Picture().copy();
    EffacerMessagesEnregistres();
    PoserEchecEssai(GenreEchecEssai::AllocationPorte, 1);
    QTest::keyClick(fenetre->ComboBox1, Qt::Key_Down);
    const bool echoue = EssaiPorteEphemeride == nullptr;
    RetirerEchecsEssai();
    ASSERT_TRUE(echoue) << "the choice asks the library";
    EXPECT_EQ(TextesErreurs(), std::vector<std::string>{MemoireInsuffisante});
    EXPECT_EQ(fenetre->ComboBox1->currentIndex(), genre);
    EXPECT_EQ(fenetre->MaskEditDate->text(), date);
    EXPECT_EQ(fenetre->LabeledEdit1->text(), arc);
    EXPECT_EQ(fenetre->Image1->Picture(), image);

    EffacerMessagesEnregistres();
    QTest::keyClick(fenetre->ComboBox1, Qt::Key_Down);
    EXPECT_TRUE(TextesErreurs().empty());
    const QString apres = fenetre->LabeledEdit1->text();
    const QImage imageApres = fenetre->Image1->Picture().copy();
    Diriger(1, 24);
    QTest::keyClick(fenetre->ComboBox1, Qt::Key_Down);
    EXPECT_EQ(fenetre->ComboBox1->currentIndex(), genre + 1);
    EXPECT_EQ(fenetre->LabeledEdit1->text(), apres);
    EXPECT_EQ(fenetre->Image1->Picture(), imageApres);
}

TEST_F(DirRythmTest, EveryControlFitsA1366PixelScreen)
{
    fenetre->resize(1366, 728);
    QCoreApplication::processEvents();
    EXPECT_LE(fenetre->width(), 1366);
    for (QWidget* w : std::initializer_list<QWidget*>{
             fenetre->SpeedButton4, fenetre->SpeedButton5, fenetre->MaskEditDate, fenetre->BtnReset, fenetre->ComboBox1,
             fenetre->EditAtacir, fenetre->LabelAvance, fenetre->LabeledEdit1, fenetre->BitBtnImprimer,
             fenetre->SpeedButtonFermer}) {
        const QRect r(w->mapTo(fenetre, QPoint(0, 0)), w->size());
        EXPECT_TRUE(fenetre->rect().contains(r)) << w->metaObject()->className();
    }
}

TEST(DirRythmPage, BirthLineZone)
{
    struct Cas { double heures; const char* texte; const char* attendu; } cas[] = {
        {0, "0", " (GMT)"}, {-3, "-3.00.00", " (GMT -3.00.00)"}, {1, "1.00.00", " (GMT+1.00.00)"}};
    for (const Cas& c : cas) EXPECT_EQ(ZoneEntetePage(c.heures, c.texte), c.attendu) << c.texte;
}

}  // namespace
