// A whole chart wheel drawn into a picture with the chart window's geometry (an image 1000 pixels
// high at zoom 100: ring 170-209, houses to 240, glyphs at 336): the main features are checked on
// the pixels, and the same drawing on the recording surface gives the texts.
#include <QDir>
#include <gtest/gtest.h>

#include "FixtureTheme.h"
#include "core/Couleurs.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"

namespace {

constexpr int XRendu = 573, YRendu = 500;
constexpr int RayonRoueRendu = 170, RayonSignesRendu = 209, RayonMaisonsRendu = 240, RayonGlyphesRendu = 336;

void DessinerRoue(TCanvas& c)
{
    const float s = AngleDepartTheme(Positions[11][1]);
    c.Font.Name = "Arial";
    c.Font.Size = 10;
    DessinerCouronneSignes(c, XRendu, YRendu, RayonRoueRendu, RayonSignesRendu, s, 13);
    DessinerRoueMaisons(c, XRendu, YRendu, RayonSignesRendu, RayonMaisonsRendu, 8, CouleurMaisons, s);
    DessinerPlanetesRoue(c, XRendu, YRendu, RayonSignesRendu, 264, 300, RayonMaisonsRendu, RayonGlyphesRendu, 19, CouleurTrait, CouleurFond, s);
    c.Font.Size = 10;
    DessinerGrilleAspects(c, XRendu, YRendu, RayonRoueRendu, 1000, 0, 1, 1, 10, s);
    DessinerAxes(c, XRendu, YRendu, 319, RayonMaisonsRendu, 20, s, 1);
    EcrireDegresPlanetes(c, XRendu, YRendu, 290, 383, 9, CouleurTrait, CouleurMaisons, CouleurFond, s, 1);
}

TColor PixelRoue(const TCanvasImage& c, double rayon, double longitude)
{
    const float s = AngleDepartTheme(Positions[11][1]);
    const QPoint p = PointRoue(XRendu, YRendu, rayon, longitude * DegVersRad + s);
    return c.Pixel(p.x(), p.y());
}

// A colour within one pixel of a point.
bool CouleurPres(const TCanvasImage& c, QPoint p, TColor couleur)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (c.Pixel(p.x() + dx, p.y() + dy) == couleur) return true;
    return false;
}

}  // namespace

TEST(RenduRoue, ChartWheelInAPicture)
{
    fixture::PreparerTheme();
    ForcerHauteurEcran(1024);
    TCanvasImage image(1200, 1000);
    DessinerRoue(image);
    const QString fichier = QDir::temp().filePath(QStringLiteral("vespra-roue.png"));
    ASSERT_TRUE(image.ImageQt().save(fichier));

    // The sign sectors in their element colours, following the degrees of the wheel.
    const double milieu = (RayonRoueRendu + RayonSignesRendu) / 2.0 - 8;
    EXPECT_EQ(PixelRoue(image, milieu, 3), fixture::Feu);     // Aries
    EXPECT_EQ(PixelRoue(image, milieu, 33), fixture::Terre);  // Taurus
    EXPECT_EQ(PixelRoue(image, milieu, 63), fixture::Air);    // Gemini
    EXPECT_EQ(PixelRoue(image, milieu, 93), fixture::Eau);    // Cancer
    EXPECT_EQ(PixelRoue(image, milieu, 123), fixture::Feu);   // Leo
    // The sign boundaries and the circles are in the ink colour.
    const float s = AngleDepartTheme(Positions[11][1]);
    EXPECT_TRUE(CouleurPres(image, PointRoue(XRendu, YRendu, milieu, s), CouleurTrait));
    EXPECT_TRUE(CouleurPres(image, PointRoue(XRendu, YRendu, milieu, 270 * DegVersRad + s), CouleurTrait));
    EXPECT_TRUE(CouleurPres(image, PointRoue(XRendu, YRendu, RayonSignesRendu, 200 * DegVersRad + s), CouleurTrait));

    // The Ascendant axis in red at 9 o'clock, from the house circle out; its arrowhead at 0.92 to
    // 1 of the axis radius (319), 3° wide.
    EXPECT_EQ(image.Pixel(XRendu - 245, YRendu), clRed);
    EXPECT_EQ(image.Pixel(XRendu - 245, YRendu + 4), 0xFFFFFFu);
    EXPECT_EQ(image.Pixel(XRendu - 310, YRendu + 3), clRed);
    EXPECT_EQ(image.Pixel(XRendu - 310, YRendu + 9), 0xFFFFFFu);
    // The cusp of house 2 in the house colour between the rings, an angular cusp (4) in red.
    EXPECT_TRUE(CouleurPres(image, PointRoue(XRendu, YRendu, 225, Cuspides[2] + s), CouleurMaisons));
    EXPECT_TRUE(CouleurPres(image, PointRoue(XRendu, YRendu, 225, Cuspides[4] + s), clRed));

    // Aspect lines inside the inner circle, at 0.95 R: the Sun-Saturn trine (124°39', within 7°)
    // is solid, in the harmonious colour.
    const QPoint a = PointRoue(XRendu, YRendu, 162, Positions[1][1] + s), b = PointRoue(XRendu, YRendu, 162, Positions[7][1] + s);
    EXPECT_TRUE(CouleurPres(image, QPoint((a.x() + 3 * b.x()) / 4, (a.y() + 3 * b.y()) / 4), fixture::AspectHarmonique));
    EXPECT_TRUE(CouleurPres(image, QPoint((3 * a.x() + b.x()) / 4, (3 * a.y() + b.y()) / 4), fixture::AspectHarmonique));

    // The glyph ring carries ink around each glyph point.
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const QPoint g = PointRoue(XRendu, YRendu, RayonGlyphesRendu, AnglesGlyphes[i] + s);
        int encre = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx)
                if (image.Pixel(g.x() + dx, g.y() + dy) != 0xFFFFFFu) ++encre;
        EXPECT_GT(encre, 15) << "glyph " << i;
    }

    // The same drawing recorded: degree labels, house numerals, angle names, aspect glyphs.
    TCanvasEnregistreur rec(1200, 1000);
    DessinerRoue(rec);
    EXPECT_EQ(rec.Textes(QStringLiteral("15°15")).size(), 1u);  // the Sun
    EXPECT_EQ(rec.Textes(QStringLiteral("12°33")).size(), 1u);  // the Moon at 42°33'
    EXPECT_EQ(rec.Textes(QStringLiteral("10°19")).size(), 2u);  // cusps 1 and 7
    EXPECT_EQ(rec.Textes(QStringLiteral("10°10")).size(), 2u);  // cusps 4 and 10
    EXPECT_EQ(rec.Textes(QStringLiteral("@")).size(), 3u);      // Mercury, Uranus, the node
    for (const char* n : {"IV", "VII", "X", "XII"}) EXPECT_EQ(rec.Textes(QString::fromLatin1(n)).size(), 1u) << n;
    for (const char* n : {"AS", "FC", "DS", "MC"}) EXPECT_EQ(rec.Textes(QString::fromLatin1(n)).size(), 1u) << n;
    EXPECT_GE(rec.Textes(CarAnsi(185 + 6)).size(), 2u);  // the trine glyph: on its line and in the grid
    ForcerHauteurEcran(0);
}
