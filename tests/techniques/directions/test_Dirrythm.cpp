// The directed bi-wheel on the spring equinox of 2000: the arc of each kind against swetest and
// hand-worked values, the birth where every kind doubles the chart, the divisor box and the
// birth line of the printed page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/SweTest.h"
#include "techniques/directions/Dirrythm.h"
#include "techniques/directions/FixtureDirections.h"

namespace {

constexpr double Deg = M_PI / 180;

class DirRythmTest : public FixtureDirections {
protected:
    void SetUp() override
    {
        FixtureDirections::SetUp();
        OuvrirTheme(8.5);
        fenetre = new TFormDirRythm;
    }
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureDirections::TearDown();
    }
    // From the birth, the kind chosen, then the age reached by stepping.
    void Diriger(int genre, double age)
    {
        fenetre->BtnResetClick();
        fenetre->ComboBox1->setCurrentIndex(genre);
        fenetre->ComboBox1Change(genre);
        fenetre->Pas(age);
    }
    void Touche(int touche, const char* texte)
    {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(fenetre->EditAtacir, &e);
    }
    TFormDirRythm* fenetre = nullptr;
};

TEST_F(DirRythmTest, ArcOfEachKindAtAnAge)
{
    struct Cas { int genre; double age; const char* arc; const char* diviseur; } cas[] = {
        {0, 24, "24°00'00\"", nullptr},
        {5, 1, "43°30'29\"", nullptr},
        // 120 log10(6.8994 / 0.07666 + 10) - 120 = 120 exactly; 360 / (120 / 6.8994) = 20.6982.
        {5, 6.8994, "120°00'00\"", "20.69820"},
        {5, 10, "137°42'04\"", nullptr},
        {4, 24, "24°00'00\"", "360"},
    };
    for (const Cas& c : cas) {
        Diriger(c.genre, c.age);
        if (c.age == 6.8994)
            EXPECT_NEAR(fenetre->Arc / Deg * 3600, 120 * 3600, 0.01);
        else
            EXPECT_EQ(fenetre->LabeledEdit1->text().trimmed().toStdString(), c.arc) << c.genre << " " << c.age;
        if (c.diviseur) EXPECT_EQ(fenetre->EditAtacir->text().toStdString(), c.diviseur) << c.age;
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
    EXPECT_NEAR(std::remainder(fenetre->Arc / Deg - (progresse[0][0] - natal[0][0]), 360) * 3600, 0, 1.0);
}

TEST_F(DirRythmTest, DuzeveDirectsByTheSolarKeyTimesTheAge)
{
    // The right ascension over the Sun's degree 359°-360°, tan a = cos e tan l: 0°55'03".
    Diriger(6, 24);
    EXPECT_NEAR(fenetre->Arc / Deg * 3600, 24 * (55 * 60 + 3), 24.0);
    EXPECT_FLOAT_EQ(fenetre->Orbe, 0.017462019f);
}

TEST_F(DirRythmTest, AtTheBirthEveryKindDoublesTheChart)
{
    for (int genre = 0; genre <= 6; ++genre) {
        fenetre->BtnResetClick();
        fenetre->ComboBox1Change(genre);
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
    fenetre->Pas(1);
    EXPECT_EQ(fenetre->LabeledEdit1->text(), arc);
    EXPECT_TRUE(fenetre->LabelAvance->text().isEmpty());
    // The logarithmic kind at the birth writes a divisor of 0: no label either.
    Diriger(5, 0.00000001);
    EXPECT_EQ(fenetre->EditAtacir->text(), "0.00000");
    EXPECT_TRUE(fenetre->LabelAvance->text().isEmpty());
}

TEST(DirRythmPage, BirthLineZone)
{
    struct Cas { double heures; const char* texte; const char* attendu; } cas[] = {
        {0, "0", " (GMT)"}, {-3, "-3.00.00", "(GMT -3.00.00)"}, {1, "1.00.00", "(GMT+1.00.00)"}};
    for (const Cas& c : cas) EXPECT_EQ(ZoneEntetePage(c.heures, c.texte), c.attendu) << c.texte;
}

}  // namespace
