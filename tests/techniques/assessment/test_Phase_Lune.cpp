// The Moon at the chart's moment: the phase from the two longitudes, its text, the dark part of
// the disc, and the window on the test birth.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "core/Angles.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "FixtureNaissanceT1.h"
#include "platform/Image.h"
#include "techniques/assessment/Phase_Lune.h"
#include "tests/support/FenetrePretee.h"

TEST(PhaseLune, ElongationGivesFractionSenseAndText)
{
    const struct {
        double elongation;
        bool croissante;
        const char* texte;
    } cas[] = {{0, true, "Phase : 0.0 %"},    {90, true, "Phase : 50.0 %"}, {179, true, "Phase : 100.0 %"},
               {180, false, "Phase : 100.0 %"}, {270, false, "Phase : 50.0 %"}, {300, false, "Phase : 25.0 %"}};
    for (const auto& c : cas) {
        // The Sun anywhere: only the elongation counts.
        const double soleil = 250 * DegVersRad;
        const TEclairementLune p = PhaseDeLune(soleil, soleil + c.elongation * DegVersRad);
        EXPECT_EQ(p.Croissante, c.croissante) << c.elongation;
        EXPECT_EQ(TextePhase(p.Fraction).toStdString(), c.texte) << c.elongation;
    }
}

// Points of a 300 x 300 disc on its middle row, dark or not.
TEST(PhaseLune, DarkPartFollowsTheTerminator)
{
    const struct {
        double fraction;
        bool croissante;
        std::vector<std::pair<int, bool>> points;  // x, dark
    } cas[] = {
        {0.0, true, {{20, true}, {150, true}, {280, true}}},              // New Moon: all black
        {0.5, true, {{75, true}, {148, true}, {152, false}, {225, false}}},  // first quarter: left half
        {0.5, false, {{75, false}, {148, false}, {152, true}, {225, true}}}, // last quarter: right half
        {1.0, false, {{20, false}, {150, false}, {280, false}}},          // Full Moon: nothing
        {0.995, true, {{20, false}}},                                      // nearly full: not filled
        {0.25, true, {{40, true}, {200, true}, {230, false}, {280, false}}},  // crescent: bulges right
        {0.75, true, {{40, true}, {80, false}, {200, false}}},           // gibbous: bulges left
        {0.25, false, {{260, true}, {100, true}, {70, false}}},          // waning crescent, mirrored
    };
    for (const auto& c : cas) {
        const QPainterPath ombre = OmbreLune(300, 300, c.fraction, c.croissante);
        for (const auto& [x, sombre] : c.points)
            EXPECT_EQ(ombre.contains(QPointF(x, 150)), sombre)
                << "fraction " << c.fraction << (c.croissante ? " croissante" : " décroissante") << " x " << x;
        // Nothing dark outside the disc.
        EXPECT_FALSE(ombre.contains(QPointF(2, 2)));
    }
}

class FenetrePhaseLune : public FixtureNaissanceT1 {};

TEST_F(FenetrePhaseLune, ShowsTheChartMomentAndPhase)
{
    auto* f = CreerFenetrePretee<TFormPhaseLune>();
    ASSERT_NE(f, nullptr);
    const QPointer<TFormPhaseLune> ouverte(f);
    EXPECT_EQ(f->LabelDate->text(), QStringLiteral("01/01/1980"));
    EXPECT_EQ(f->LabelHeure->text(), QStringLiteral("12h00"));
    EXPECT_EQ(f->LabelCroissance->text(), QStringLiteral("Lune croissante"));
    EXPECT_EQ(f->LabelPhase->text(), QStringLiteral("Phase : 99.2 %"));
    EXPECT_EQ(f->size(), QSize(360, 484));
    // Nearly full: the photograph is left unpainted at the middle of both halves.
    const QImage& image = f->Image1->Picture();
    EXPECT_NE(image.pixelColor(75, 150), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(225, 150), QColor(Qt::black));
    // Closing frees it.
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ouverte.isNull());
}

TEST_F(FenetrePhaseLune, MissingPictureGivesABoxAndNoWindow)
{
    std::filesystem::remove(CheminFichier("Lune.jpg"));
    const QPointer<TFormPhaseLune> ouverte = CreerFenetrePretee<TFormPhaseLune>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ouverte.isNull());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Lune.jpg"), std::string::npos);
}
