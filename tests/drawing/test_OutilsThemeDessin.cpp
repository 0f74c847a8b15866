// Wheel parts on the recording surface: where each mark lands, in which colour and pen, against
// numbers worked out by hand from the wheel formula.
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <memory>

#include "FixtureTheme.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionGlyphes.h"
#include "core/Pascal.h"
#include "drawing/OutilsThemeDessin.h"

namespace {

std::vector<std::pair<QPoint, QPoint>> SegmentsOutilsThemeDessin(const TCanvasEnregistreur& c)
{
    std::vector<std::pair<QPoint, QPoint>> r;
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) r.emplace_back(t->Points[0], t->Points[1]);
    return r;
}

struct GardeEcran {
    explicit GardeEcran(int h) { ForcerHauteurEcran(h); }
    ~GardeEcran() { ForcerHauteurEcran(0); }
};

}  // namespace

TEST(Roue, LongitudeLandsWhereTheOrientationPutsIt)
{
    // The Sun at 30°, the Ascendant at 100°, a radius of 200 around (500, 500); the tick runs from
    // Round(0.95 x 200) = 190 to 200.
    struct Cas {
        char orientation;
        uint8_t maisons;
        QPoint soleil;
        size_t traits;  // with houses, ticks at the Ascendant and MC too
    };
    const Cas cas[] = {
        {'o', 1, {432, 312}, 3},  // s = 180° - 100°: the Sun at 110° on the canvas
        {'o', 0, {327, 600}, 1},  // without houses as "n": s = 180°, the Sun at 210°
        {'n', 1, {327, 600}, 3},
        {'d', 1, {673, 400}, 3},  // s = 0
    };
    for (const Cas& k : cas) {
        fixture::PreparerTheme();
        Orientation = k.orientation;
        SystemeMaisons = k.maisons;
        Positions[1][1] = 30 * DegVersRad;
        Positions[11][1] = 100 * DegVersRad;
        Positions[12][1] = 10 * DegVersRad;
        NbPointsAffiches = 1;
        PointsGlyphes[1] = 1;
        TCanvasEnregistreur c;
        DessinerTraitsPlanetes(c, 500, 500, 200, 2, AngleDepartTheme(Positions[11][1]));
        auto s = SegmentsOutilsThemeDessin(c);
        ASSERT_EQ(s.size(), k.traits) << k.orientation;
        EXPECT_EQ(s[0].second, k.soleil) << k.orientation << int(k.maisons);
        EXPECT_EQ(c.Traces[0].Pen.Width, 2);
        EXPECT_EQ(c.Traces[0].Pen.Color, clBlack);
        if (k.orientation == 'o' && k.maisons) {
            EXPECT_EQ(s[1].second, QPoint(300, 500));  // Ascendant at 9 o'clock
        }
    }
    EXPECT_EQ(PointRoue(100, 100, 50, M_PI), QPoint(50, 100));
    EXPECT_EQ(PointRoue(100, 100, 50, 0), QPoint(150, 100));
    EXPECT_EQ(PointRoue(100, 100, 50, M_PI / 2), QPoint(100, 50));
    EXPECT_EQ(PointRoue(0, 0, 5, std::atan2(0.5, 1.0) /* 2.236 x 5: (4.47, -2.236) */), QPoint(4, -2));
}

TEST(Roue, GridOfSilverLinesIncludesTheClosingLines)
{
    TCanvasEnregistreur c;
    DessinerQuadrillage(c, 10, 20, 15, 3, 0);
    auto s = SegmentsOutilsThemeDessin(c);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], std::make_pair(QPoint(10, 20), QPoint(55, 20)));
    EXPECT_EQ(s[4], std::make_pair(QPoint(55, 20), QPoint(55, 20)));
    EXPECT_EQ(c.Traces[0].Pen.Color, clSilver);
}

// A body's tick inside the ring and its leader outside lie on one radius: the sign glyph that
// radius would cross slides along the ring, within its sector, off it.
TEST(CouronneSignes, GlyphStepsOffTheRadiusOfABody)
{
    fixture::PreparerTheme();
    const uint8_t affiches = NbPointsAffiches;
    const auto systeme = SystemeMaisons;
    const uint8_t premier = PointsGlyphes[1];
    const float longitude = Positions[1][1];
    NbPointsAffiches = 1;
    SystemeMaisons = 0;
    PointsGlyphes[1] = 1;
    ASSERT_TRUE(PointAffiche(1));
    for (const double degres : {15.0, 13.0, 17.5}) {
        SCOPED_TRACE(degres);
        Positions[1][1] = static_cast<float>(degres * DegVersRad);
        TCanvasEnregistreur c;
        DessinerCouronneSignes(c, 200, 200, 90, 100, 0.0f, 10);
        auto g = c.Textes(QStringLiteral("a"));
        ASSERT_EQ(g.size(), 1u);
        const QRectF boite(g[0]->Points[0], QSizeF(c.TextWidth("a"), c.TextHeight("a")));
        for (double r = 90; r <= 100; r += 0.25) {
            const QPointF q(200 + r * std::cos(degres * DegVersRad), 200 - r * std::sin(degres * DegVersRad));
            EXPECT_FALSE(boite.contains(q)) << r;
        }
        const double angle = RadVersDeg * std::atan2(-(boite.center().y() - 200), boite.center().x() - 200);
        EXPECT_GT(angle, 0);
        EXPECT_LT(angle, 30);
    }
    NbPointsAffiches = affiches;
    SystemeMaisons = systeme;
    PointsGlyphes[1] = premier;
    Positions[1][1] = longitude;
}

TEST(CouronneSignes, BoundariesTicksGlyphsAndSectors)
{
    fixture::PreparerTheme();
    // No body's radius crosses the ring here: each glyph keeps its sector's middle.
    const uint8_t affiches = NbPointsAffiches;
    const auto systeme = SystemeMaisons;
    NbPointsAffiches = 0;
    SystemeMaisons = 0;
    TCanvasEnregistreur c;
    // A ring 10 pixels wide from 90 to 100, start angle 0: ticks of 1, 2 and 3 pixels.
    DessinerCouronneSignes(c, 200, 200, 90, 100, 0.0f, 10);
    auto s = SegmentsOutilsThemeDessin(c);
    ASSERT_EQ(s.size(), 12u + 360u + 71u);
    EXPECT_EQ(s[0], std::make_pair(QPoint(289, 200), QPoint(301, 200)));  // boundary, one pixel over
    EXPECT_EQ(s[12], std::make_pair(QPoint(299, 200), QPoint(300, 200)));  // 0°: 1 pixel
    EXPECT_EQ(s[12 + 360], std::make_pair(PointRoue(200, 200, 98, 5 * DegVersRad), PointRoue(200, 200, 100, 5 * DegVersRad)));
    EXPECT_EQ(s[12 + 361], std::make_pair(PointRoue(200, 200, 97, 10 * DegVersRad), PointRoue(200, 200, 100, 10 * DegVersRad)));
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) EXPECT_EQ(t->Pen.Color, CouleurTrait);

    // Sign glyphs "a".."l" at 0.4 of the ring from the inner circle, their corner half the font
    // height up and left; the sectors are filled with the element colours.
    // Half the font height, rounded half to even: 13 pixels give 6.
    const int t = static_cast<int>(Round(std::abs(c.FontHeight()) / 2.0));
    EXPECT_EQ(c.FontHeight(), -13);
    EXPECT_EQ(t, 6);
    for (int i = 0; i < 12; ++i) {
        auto g = c.Textes(QString(QChar('a' + i)));
        ASSERT_EQ(g.size(), 1u);
        const QPoint P = PointRoue(200, 200, 94, (15 + 30 * i) * DegVersRad);
        EXPECT_EQ(g[0]->Points[0], QPoint(P.x() - t, P.y() - t)) << i;
        EXPECT_EQ(g[0]->Font.Color, CouleurTrait);
        EXPECT_EQ(g[0]->Font.Name, QStringLiteral("Vespra S"));
    }
    auto secteurs = c.DuType(TTypeTrace::Polygone);
    ASSERT_EQ(secteurs.size(), 12u);
    EXPECT_EQ(secteurs[0]->Brush.Color, fixture::Feu);
    EXPECT_EQ(secteurs[1]->Brush.Color, fixture::Terre);
    EXPECT_EQ(secteurs[3]->Brush.Color, fixture::Eau);
    EXPECT_EQ(c.Brush.Color, CouleurFond);

    // Inverted signs: Aries is written six signs further, its sector keeps Aries' colour;
    // the boundaries do not move.
    RotationSignes = static_cast<float>(M_PI);
    TCanvasEnregistreur r;
    DessinerCouronneSignes(r, 200, 200, 90, 100, 0.0f, 10);
    NbPointsAffiches = affiches;
    SystemeMaisons = systeme;
    const QPoint P = PointRoue(200, 200, 94, 195 * DegVersRad);
    EXPECT_EQ(r.Textes(QStringLiteral("a"))[0]->Points[0], QPoint(P.x() - t, P.y() - t));
    EXPECT_EQ(SegmentsOutilsThemeDessin(r)[0], s[0]);
    auto sr = r.DuType(TTypeTrace::Polygone);
    EXPECT_EQ(sr[0]->Brush.Color, fixture::Feu);
    EXPECT_TRUE(sr[0]->Points[0].x() < 200);  // the fire sector now lies at 180°-210°

    // A domitude wheel: the same ring without letters.
    RotationSignes = 0;
    RoueDomitudes = true;
    TCanvasEnregistreur d;
    DessinerCouronneSignes(d, 200, 200, 90, 100, 0.0f, 10);
    EXPECT_TRUE(d.DuType(TTypeTrace::Texte).empty());
    EXPECT_EQ(SegmentsOutilsThemeDessin(d).size(), s.size());
}

// The sign glyphs' boxes, which the pointers drawn next across the ring pass behind, belong to
// the picture the ring was drawn on and to its centre: a picture made where another one ended,
// or another ring's centre, has none; a domitude ring, without letters, has none either.
TEST(CouronneSignes, GlyphBoxesBelongToTheirPicture)
{
    fixture::PreparerTheme();
    auto a = std::make_unique<TCanvasImage>(400, 400);
    DessinerCouronneSignes(*a, 200, 200, 90, 100, 0.0f, 10);
    EXPECT_EQ(BoitesSignesRoue(*a, 200, 200).size(), 12u);
    EXPECT_TRUE(BoitesSignesRoue(*a, 150, 150).empty());
    DessinerCouronneSignes(*a, 100, 100, 40, 50, 0.0f, 10);
    EXPECT_EQ(BoitesSignesRoue(*a, 200, 200).size(), 12u) << "a second ring leaves the first one's glyphs";
    a.reset();
    for (int k = 0; k < 4; ++k) {  // the next pictures are likely made at the freed address
        auto b = std::make_unique<TCanvasImage>(400, 400);
        EXPECT_TRUE(BoitesSignesRoue(*b, 200, 200).empty()) << k;
    }
    RoueDomitudes = true;
    TCanvasImage d(400, 400);
    DessinerCouronneSignes(d, 200, 200, 90, 100, 0.0f, 10);
    EXPECT_TRUE(BoitesSignesRoue(d, 200, 200).empty());
    RoueDomitudes = false;
}

TEST(CouronneSignes, PaperRingsOnThePrinterSurface)
{
    fixture::PreparerTheme();
    TCanvasEnregistreur papier;
    papier.Imprimante = true;
    Printer().RemplacerCanvas(&papier);
    TailleSignesImpression = static_cast<uint8_t>(-2);
    ImpressionCouleur = true;
    RoueDomitudes = false;  // the domitude wheel draws its ring otherwise
    ImprimerCouronneSignes(500, 500, 300, 400, 0.0f, 20);
    ASSERT_EQ(papier.Textes(QStringLiteral("a")).size(), 2u);  // shadow and glyph
    EXPECT_EQ(papier.Textes(QStringLiteral("a"))[0]->Font.Color, clGray);
    EXPECT_EQ(papier.Textes(QStringLiteral("a"))[1]->Font.Color, CouleurGlypheSigneImpression[0]);
    EXPECT_EQ(papier.Textes(QStringLiteral("a"))[1]->Font.Size, 18);
    EXPECT_EQ(papier.Traces.back().Boite, Rect(498, 498, 502, 502));  // the centre dot

    // Coloured sectors: pies in the print colours, the glyph size without the increment; without
    // colour printing the pies are white.
    papier.Effacer();
    FondsSignesColores = true;
    ImprimerCouronneSignes(500, 500, 300, 400, 0.0f, 20);
    auto pies = papier.DuType(TTypeTrace::Secteur);
    ASSERT_EQ(pies.size(), 12u);
    EXPECT_EQ(pies[1]->Brush.Color, CouleurFondSigneImpression[1]);
    EXPECT_EQ(pies[0]->Points[0], QPoint(900, 500));
    EXPECT_EQ(pies[0]->Points[1], PointRoue(500, 500, 400, 30 * DegVersRad));
    EXPECT_EQ(papier.Textes(QStringLiteral("b"))[0]->Font.Size, 20);
    papier.Effacer();
    ImpressionCouleur = false;
    ImprimerCouronneSignes(500, 500, 300, 400, 0.0f, 20);
    for (const TTrace* p : papier.DuType(TTypeTrace::Secteur)) EXPECT_EQ(p->Brush.Color, clWhite);
    FondsSignesColores = false;
    Printer().RemplacerCanvas(nullptr);
}

TEST(Maisons, AxesOnlyForTheSystemsWithoutCuspsOnThem)
{
    for (uint8_t systeme : {1, 9}) {
        fixture::PreparerTheme();
        SystemeMaisons = systeme;
        TCanvasEnregistreur c;
        DessinerRoueMaisons(c, 500, 500, 200, 300, 8, CouleurMaisons, 0.0f);
        auto lignes = c.DuType(TTypeTrace::Ligne);
        ASSERT_EQ(lignes.size(), systeme == 9 ? 16u : 12u);
        EXPECT_EQ(lignes[0]->Pen.Width, 3);  // cusp 1, angular
        EXPECT_EQ(lignes[0]->Pen.Color, clRed);
        EXPECT_EQ(lignes[1]->Pen.Width, 2);
        EXPECT_EQ(lignes[1]->Pen.Color, CouleurMaisons);
        EXPECT_EQ(lignes[1]->Points[0], PointRoue(500, 500, 200, Cuspides[2]));
        EXPECT_EQ(lignes[1]->Points[1], PointRoue(500, 500, 300, Cuspides[2]));
        if (systeme == 9) {
            EXPECT_EQ(lignes[12]->Pen.Width, 1);
            EXPECT_EQ(lignes[12]->Points[1], PointRoue(500, 500, 300, Positions[11][1]));
            EXPECT_EQ(lignes[13]->Points[1], PointRoue(500, 500, 300, Positions[12][1] + M_PI));  // IC
        }
        EXPECT_EQ(c.Textes(QStringLiteral("AS")).size(), 1u);
    }
}

TEST(Maisons, NumeralOfHouseTwelveAcrossAries)
{
    fixture::PreparerTheme();
    Cuspides[1] = static_cast<float>(350 * DegVersRad);
    Cuspides[12] = static_cast<float>(320 * DegVersRad);
    TCanvasEnregistreur c;
    DessinerRoueMaisons(c, 500, 500, 200, 300, 8, CouleurMaisons, 0.0f);
    const QString xii = QStringLiteral("XII");
    c.Font.Name = "ARIAL";
    c.Font.Size = 8;
    const int h = c.TextHeight("2");
    const QPoint P = PointRoue(500, 500, 310 /* Round(1.035 x 300) */, 335 * DegVersRad);
    EXPECT_EQ(c.Textes(xii)[0]->Points[0], QPoint(P.x() - c.TextWidth(xii) / 2, P.y() - h / 2));
}

TEST(Maisons, DerivedNumberingFromTheFourthHouse)
{
    fixture::PreparerTheme();
    TCanvasEnregistreur c;
    DessinerRoueMaisonsDerivees(c, 500, 500, 200, 300, 8, CouleurMaisons, 0.0f, 4);
    auto lignes = c.DuType(TTypeTrace::Ligne);
    ASSERT_EQ(lignes.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        const bool rouge = (i == 4 || i == 7 || i == 10 || i == 1);  // derived houses I, IV, VII, X
        EXPECT_EQ(lignes[i - 1]->Pen.Width, rouge ? 3 : 2) << i;
    }
    // The numeral centred on the middle of its house at Round(1.03 x 300), or a few pixels out
    // along that ray where a wide numeral would stand on the circle.
    auto numero = [&](int i) {
        const double m = MiPointAngulaire(Cuspides[i == 12 ? 1 : i + 1], Cuspides[i]);
        for (int r = 309; r <= 309 + 12; ++r) {
            const QPoint P = PointRoue(500, 500, r, m);
            for (const TTrace* t : c.DuType(TTypeTrace::Texte))
                if (std::abs(t->Points[0].x() + c.TextWidth("12") / 2 - P.x()) <= 1 &&
                    std::abs(t->Points[0].y() + c.TextHeight("2") / 2 - P.y()) <= 1)
                    return t->Texte;
        }
        return QString();
    };
    EXPECT_EQ(numero(4), QStringLiteral("I"));
    EXPECT_EQ(numero(1), QStringLiteral("X"));
    EXPECT_EQ(numero(3), QStringLiteral("XII"));
    EXPECT_TRUE(c.Textes(QStringLiteral("AS")).empty());
    EXPECT_FALSE(c.Font.Style & fsBold);
}

TEST(Axes, ArrowheadsMarkersAndColours)
{
    fixture::PreparerTheme();
    Positions[11][1] = 0;
    Positions[12][1] = M_PI / 2;
    TCanvasEnregistreur c;
    DessinerAxes(c, 500, 500, 200, 100, 20, 0.0f, 1);
    auto poly = c.DuType(TTypeTrace::Polygone);
    ASSERT_EQ(poly.size(), 2u);
    // Ascendant at 3 o'clock: tip at R, notch at 0.95 R, corners at 0.92 R and ±3°.
    EXPECT_EQ(poly[0]->Points[0], QPoint(700, 500));
    EXPECT_EQ(poly[0]->Points[1], PointRoue(500, 500, 184, -3 * DegVersRad));
    EXPECT_EQ(poly[0]->Points[2], QPoint(690, 500));
    EXPECT_EQ(poly[0]->Brush.Color, clRed);
    EXPECT_EQ(poly[1]->Points[0], QPoint(316, 500));  // Descendant dart points inward
    auto corde = c.DuType(TTypeTrace::Corde);
    ASSERT_EQ(corde.size(), 1u);
    EXPECT_EQ(corde[0]->Boite, Rect(480, 300, 520, 340));  // centred at R - m above the centre
    EXPECT_EQ(corde[0]->Points[0], QPoint(520, 320));      // from the right, round side up
    EXPECT_EQ(corde[0]->Brush.Color, clAqua);
    auto ic = c.DuType(TTypeTrace::Ellipse);
    ASSERT_EQ(ic.size(), 1u);
    EXPECT_EQ(ic[0]->Boite, Rect(490, 680, 510, 700));
    auto s = SegmentsOutilsThemeDessin(c);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], std::make_pair(QPoint(690, 500), QPoint(600, 500)));
    EXPECT_EQ(s[2], std::make_pair(QPoint(500, 320), QPoint(500, 400)));
    EXPECT_EQ(c.Traces.back().Pen.Width, 2);

    FondSignesBlanc = true;
    TCanvasEnregistreur n;
    DessinerAxes(n, 500, 500, 200, 100, 20, 0.0f, 1);
    for (const TTrace& t : n.Traces) {
        EXPECT_EQ(t.Pen.Color, clBlack);
        if (t.Type != TTypeTrace::Ligne) {
            EXPECT_EQ(t.Brush.Color, clBlack);
        }
    }
}

TEST(Glyphes, RetrogradeMarkBesideTheGlyphOnlyForNegativeSpeeds)
{
    fixture::PreparerTheme();  // Mercury, Uranus and the node retrograde, Jupiter stationary (speed 0)
    TCanvasEnregistreur c;
    DessinerPlanetesRoue(c, 500, 500, 0, 260, 280, 240, 320, 19, CouleurTrait, CouleurFond, 0.0f);
    auto marques = c.Textes(QStringLiteral("@"));
    ASSERT_EQ(marques.size(), 3u);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    std::vector<QPoint> attendues;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (Positions[p][3] >= 0) continue;
        const QPoint P = PointRoue(500, 500, 320, AnglesGlyphes[i]);
        attendues.emplace_back(P.x() - hw + static_cast<int>(std::lround(1.9 * hw)),
                               P.y() - hh + static_cast<int>(std::nearbyint(0.2 * hw)));
    }
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(marques[k]->Points[0], attendues[k]);
    // On a white box as its glyph is: a body on a cusp keeps its mark over the line.
    EXPECT_EQ(marques[0]->Brush.Style, bsSolid);
    EXPECT_EQ(marques[0]->Brush.Color, clWhite);

    // Each glyph: its letter on a white box, in the screen colour; the pointer from C to E on the
    // true longitude, then to D on the display angle.
    auto soleil = c.Textes(QStringLiteral("A"));
    ASSERT_EQ(soleil.size(), 1u);
    EXPECT_EQ(soleil[0]->Font.Color, CouleurPointEcran[1]);
    EXPECT_EQ(soleil[0]->Brush.Style, bsSolid);
    EXPECT_EQ(soleil[0]->Brush.Color, clWhite);
    auto pointeurs = c.DuType(TTypeTrace::Polyligne);
    ASSERT_EQ(pointeurs.size(), static_cast<size_t>(NbPointsAffiches));
    // The routine spreads the glyphs in ring order: the first pointer is the first of that order.
    EXPECT_EQ(pointeurs[0]->Points, (std::vector<QPoint>{PointRoue(500, 500, 240, Positions[PointsGlyphes[1]][1]),
                                                        PointRoue(500, 500, 260, Positions[PointsGlyphes[1]][1]),
                                                        PointRoue(500, 500, 280, AnglesGlyphes[1])}));
    EXPECT_EQ(c.Brush.Color, CouleurFond);

    // A line colour of exactly 0 takes the print colours, on the screen too.
    TCanvasEnregistreur n;
    DessinerPlanetesRoue(n, 500, 500, 0, 260, 280, 240, 320, 19, 0, CouleurFond, 0.0f);
    EXPECT_EQ(n.Textes(QStringLiteral("A"))[0]->Font.Color, CouleurPointImpression[1]);
}

// Five bodies within 4°, four of them retrograde, on a ring too small for the separation the
// window chose: no glyph or retrograde mark shares ink with another. (The degree labels' ring
// is the window's to place; on so small a wheel they still meet the glyphs.)
TEST(Glyphes, AStelliumOfRetrogradeBodiesKeepsGlyphsAndMarksApart)
{
    fixture::PreparerTheme();
    const double stellium[][2] = {{1, 120}, {2, 121}, {3, 121.5}, {4, 123}, {5, 124}};
    for (const auto& [p, l] : stellium) {
        Positions[static_cast<int>(p)][1] = l * DegVersRad;
        Positions[static_cast<int>(p)][3] = p == 2 ? 1 * DegVersRad : -0.2 * DegVersRad;
    }
    EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
    TCanvasEnregistreur c;
    DessinerPlanetesRoue(c, 300, 300, 0, 130, 140, 120, 150, 19, CouleurTrait, CouleurFond, 0.0f);
    std::vector<std::pair<QString, QRect>> encres;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
        if (t->Font.Name == QStringLiteral("Arial")) continue;  // the degree labels: see below
        c.Font = t->Font;
        const QFontMetrics m(c.PoliceQt());
        encres.emplace_back(t->Texte, m.tightBoundingRect(t->Texte).translated(t->Points[0].x(),
                                                                               t->Points[0].y() + m.ascent()));
    }
    ASSERT_GE(std::count_if(encres.begin(), encres.end(), [](const auto& e) { return e.first == "@"; }), 4);
    for (size_t i = 0; i < encres.size(); ++i)
        for (size_t j = i + 1; j < encres.size(); ++j) {
            const QRect commun = encres[i].second & encres[j].second;
            EXPECT_FALSE(commun.width() >= 2 && commun.height() >= 2)
                << encres[i].first.toStdString() << " over " << encres[j].first.toStdString();
        }
}

TEST(Glyphes, ConjunctionHatchingBridgesNeighboursWithinTheOrb)
{
    fixture::PreparerTheme();
    NbPointsAffiches = 1;
    PointsGlyphes[1] = 1;
    Positions[1][1] = 103.33 * DegVersRad;  // 3° from the Ascendant
    OrbesAspects[1] = static_cast<float>(8 * DegVersRad);
    TCanvasEnregistreur c;
    HachurerConjonctions(c, 500, 500, 100, 3, 0.0f);
    auto s = SegmentsOutilsThemeDessin(c);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].first, PointRoue(500, 500, 101, Positions[11][1]));
    EXPECT_EQ(s[0].second, PointRoue(500, 500, 101, Positions[1][1]));
    EXPECT_EQ(s[5].first, PointRoue(500, 500, 116, Positions[11][1]));

    // The last and the first angle across 0° Aries form a pair too.
    Positions[1][1] = 2 * DegVersRad;
    Positions[11][1] = 100 * DegVersRad;
    Positions[12][1] = 357 * DegVersRad;
    TCanvasEnregistreur a;
    HachurerConjonctions(a, 500, 500, 100, 3, 0.0f);
    EXPECT_EQ(SegmentsOutilsThemeDessin(a).size(), 6u);

    SystemeMaisons = 0;
    TCanvasEnregistreur sans;
    HachurerConjonctions(sans, 500, 500, 100, 3, 0.0f);
    EXPECT_TRUE(sans.Traces.empty());
}

TEST(Degres, LabelsOfPlanetsCuspsAndAngles)
{
    fixture::PreparerTheme();
    struct Cas {
        uint8_t systeme, minutes;
        size_t cuspides;     // cusp labels
        size_t asc;          // labels at the Ascendant
    };
    for (const Cas& k : {Cas{9, 1, 0, 1}, Cas{4, 1, 12, 2}, Cas{1, 1, 12, 1}, Cas{9, 0, 12, 1}, Cas{0, 1, 0, 0}}) {
        fixture::PreparerTheme();
        SystemeMaisons = k.systeme;
        if (k.systeme == 9)
            for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>((i - 1) * 30 * DegVersRad + 90 * DegVersRad);
        TCanvasEnregistreur c;
        EcrireDegresPlanetes(c, 500, 500, 250, 350, 9, 0x111111, 0x222222, CouleurFond, 0.0f, k.minutes);
        size_t cuspides = 0, asc = 0;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
            if (t->Font.Color == 0x222222) ++cuspides;
            const QPoint P = PointRoue(500, 500, 250, Positions[11][1]);
            if (std::abs(t->Points[0].y() - P.y()) < 10 && std::abs(t->Points[0].x() - P.x()) < 30) ++asc;
        }
        const size_t extra = (k.systeme == 4 || k.systeme == 9) && k.minutes == 1 ? 2 : 0;
        EXPECT_EQ(cuspides, k.cuspides + extra) << int(k.systeme) << int(k.minutes);
        if (k.systeme == 9 && k.minutes == 0) {
            size_t zero = 0;  // whole signs: every cusp at 00°
            for (const TTrace* t : c.Textes(QStringLiteral("00°"))) zero += t->Font.Color == 0x222222;
            EXPECT_EQ(zero, 12u);
        }
        EXPECT_EQ(c.Textes(QStringLiteral("15°15")).size() + c.Textes(QStringLiteral("15°")).size(), 1u);
    }

    // Printing in black and white writes every label in black.
    fixture::PreparerTheme();
    ImpressionEnCours = true;
    ImpressionCouleur = false;
    TCanvasEnregistreur p;
    EcrireDegresPlanetes(p, 500, 500, 250, 350, 9, 0x111111, 0x222222, CouleurFond, 0.0f, 1);
    for (const TTrace* t : p.DuType(TTypeTrace::Texte)) EXPECT_EQ(t->Font.Color, clBlack);
    ImpressionEnCours = false;
}

// Degree labels are level boxes around the ring: close points (a stellium, cusps a degree apart)
// must not run their texts together ("27°117°11") wherever on the ring they stand.
TEST(Degres, LabelsOfClosePointsNeverOverlap)
{
    auto boites = [](const TCanvasEnregistreur& c, TColor couleur) {
        TCanvasEnregistreur mesure;
        mesure.Font.Name = QStringLiteral("Arial");
        mesure.Font.Size = 9;
        std::vector<QRect> r;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte))
            if (t->Font.Color == couleur)
                r.emplace_back(t->Points[0], QSize(mesure.TextWidth(t->Texte), mesure.TextHeight(t->Texte)));
        return r;
    };
    for (double centre : {0.0, 40.0, 90.0, 135.0, 180.0, 250.0, 300.0}) {
        for (uint8_t minutes : {uint8_t(1), uint8_t(0)}) {
            fixture::PreparerTheme();
            // Four bodies within three degrees, and two cusps a degree apart.
            for (int k = 0; k < 4; ++k) Positions[k + 1][1] = (centre + k) * DegVersRad;
            Cuspides[4] = static_cast<float>((centre + 95) * DegVersRad);
            Cuspides[5] = static_cast<float>((centre + 96) * DegVersRad);
            EtalerAstresTheme1(static_cast<float>(8 * DegVersRad));
            TCanvasEnregistreur c;
            EcrireDegresPlanetes(c, 500, 500, 180, 250, 9, 0x111111, 0x222222, CouleurFond, 0.0f, minutes);
            for (TColor couleur : {TColor(0x111111), TColor(0x222222)}) {
                const std::vector<QRect> r = boites(c, couleur);
                ASSERT_GE(r.size(), 12u);
                for (size_t i = 0; i < r.size(); ++i)
                    for (size_t j = i + 1; j < r.size(); ++j)
                        EXPECT_FALSE(r[i].intersects(r[j]))
                            << centre << "° minutes " << int(minutes) << " colour " << couleur << ": " << i << ' '
                            << j;
            }
        }
    }
}

// The degree labels written at 1.14 x the glyph ring, as most wheels ask, beside a wheel whose
// retrograde marks reach further out than that: a label wanted on a mark steps out along its
// radius; the others keep their ring.
TEST(Degres, LabelsStepOutOfTheRetrogradeMarksOfTheirWheel)
{
    for (double depart : {0.0, 1.0, 2.5, 4.0, 5.5}) {
        fixture::PreparerTheme();  // Mercury, Uranus and the node retrograde
        TCanvasEnregistreur c;
        DessinerPlanetesRoue(c, 500, 500, 0, 260, 280, 240, 320, 19, CouleurTrait, CouleurFond, float(depart));
        EcrireDegresPlanetes(c, 500, 500, 250, 365, 9, 0x111111, 0x222222, CouleurFond, float(depart), 1);
        std::vector<QRect> glyphes, degres;
        for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
            c.Font = t->Font;
            const QRect b(t->Points[0], QSize(c.TextWidth(t->Texte), c.TextHeight(t->Texte)));
            if (t->Font.Color == 0x111111) degres.push_back(b);
            else if (t->Font.Name != QStringLiteral("Arial")) glyphes.push_back(b);
        }
        ASSERT_EQ(degres.size(), static_cast<size_t>(NbPointsAffiches));
        size_t surLAnneau = 0;
        for (const QRect& d : degres) {
            for (const QRect& g : glyphes) EXPECT_FALSE(d.intersects(g)) << depart;
            surLAnneau += std::abs(std::hypot(d.center().x() - 500, d.center().y() - 500) - 365) < 2;
        }
        EXPECT_GE(surLAnneau, degres.size() / 2) << depart;
    }
}

// Two wheels on one surface (a bi-page, a printed sheet): each wheel's labels keep off its own
// glyphs and marks, whichever wheel was drawn last.
TEST(Degres, LabelsOfAWheelKeepOffItsGlyphsAfterAnotherWheelIsDrawn)
{
    for (double depart : {0.0, 1.0, 2.5, 4.0, 5.5}) {
        fixture::PreparerTheme();  // Mercury, Uranus and the node retrograde
        TCanvasEnregistreur c(2000, 1000);
        DessinerPlanetesRoue(c, 500, 500, 0, 260, 280, 240, 320, 19, CouleurTrait, CouleurFond, float(depart));
        const size_t premiere = c.Traces.size();
        DessinerPlanetesRoue(c, 1500, 500, 0, 260, 280, 240, 320, 19, CouleurTrait, CouleurFond, float(depart));
        const size_t seconde = c.Traces.size();
        EcrireDegresPlanetes(c, 500, 500, 250, 365, 9, 0x111111, 0x222222, CouleurFond, float(depart), 1);
        std::vector<QRect> glyphes, degres;
        for (size_t k = 0; k < c.Traces.size(); ++k) {
            const TTrace& t = c.Traces[k];
            if (t.Type != TTypeTrace::Texte || (k >= premiere && k < seconde)) continue;
            c.Font = t.Font;
            const QRect b(t.Points[0], QSize(c.TextWidth(t.Texte), c.TextHeight(t.Texte)));
            if (t.Font.Color == 0x111111) degres.push_back(b);
            else if (t.Font.Name != QStringLiteral("Arial")) glyphes.push_back(b);
        }
        ASSERT_EQ(degres.size(), static_cast<size_t>(NbPointsAffiches));
        for (const QRect& d : degres)
            for (const QRect& g : glyphes) EXPECT_FALSE(d.intersects(g)) << depart;
    }
}

TEST(GrilleAspects, FirstAspectInTableOrderAndDeclinationMarks)
{
    fixture::PreparerTheme();
    GardeEcran ecran(1024);
    // Only the Sun and the Moon, 42°30' apart: within 3° of both 45° and 40°.
    PointsAffiches.reset();
    PointsAffiches.set(1);
    PointsAffiches.set(2);
    NbPointsAffiches = 2;
    SystemeMaisons = 0;
    Positions[1][1] = 10 * DegVersRad;
    Positions[2][1] = 52.5 * DegVersRad;
    AspectsActifs[10] = 'o';
    OrbesAspects[3] = OrbesAspects[10] = static_cast<float>(3 * DegVersRad);
    Declinaisons[1] = static_cast<float>(12 * DegVersRad);
    Declinaisons[2] = static_cast<float>(-12.5 * DegVersRad);

    TCanvasEnregistreur c;
    DessinerGrilleAspects(c, 600, 400, 200, 900, 0, 1, 1, 10, 0.0f);
    EXPECT_EQ(c.Textes(CarAnsi(185 + 10)).size(), 0u);
    auto glyphes = c.Textes(CarAnsi(185 + 3));
    ASSERT_EQ(glyphes.size(), 2u);  // on the line and in the cell

    TCanvasEnregistreur m;  // the grid's measures in its font
    m.Font.SetName(NomPoliceSymboles);
    m.Font.Size = 10;
    const int g = static_cast<int>(std::lround(1.2 * m.TextHeight("A")));
    const int t = 898 - 16 * g, lp = (g - m.TextWidth("A")) / 2;
    const int o = static_cast<int>(std::nearbyint((g - m.TextHeight("A")) / 2.0));
    EXPECT_EQ(glyphes[1]->Points[0], QPoint(lp + 1 * g, t + 2 * g + o));  // column 1, row 2
    EXPECT_EQ(glyphes[1]->Font.Color, CouleurAspectEcran[3]);
    // The 45° line is dashed with dashes of 3, 2 pixels wide, at 0.95 R.
    auto s = SegmentsOutilsThemeDessin(c);
    bool tiret = false;
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne))
        if (l->Points[0] == PointRoue(600, 400, 190, Positions[1][1]) && l->Pen.Color == CouleurAspectEcran[3]) {
            tiret = true;
            EXPECT_EQ(l->Pen.Width, 2);
            EXPECT_LE((l->Points[1] - l->Points[0]).manhattanLength(), 5);
        }
    EXPECT_TRUE(tiret);

    // +12° and -12.5°: the contraparallel in red in the mirror cell, italic and smaller.
    auto contra = c.Textes(CarAnsi(0xD6));
    ASSERT_EQ(contra.size(), 1u);
    EXPECT_EQ(contra[0]->Font.Color, clRed);
    EXPECT_TRUE(contra[0]->Font.Style & fsItalic);
    EXPECT_EQ(contra[0]->Points[0], QPoint(lp + 2 * g, t + 1 * g + 2 * o));
    EXPECT_TRUE(c.Textes(CarAnsi(0xD5)).empty());

    // Same side: the parallel in aqua; 2° apart: nothing.
    for (auto [d2, marque, couleur] : {std::tuple{12.5, 0xD5, clAqua}, std::tuple{14.0, 0, clNone}}) {
        Declinaisons[2] = static_cast<float>(d2 * DegVersRad);
        TCanvasEnregistreur p;
        DessinerGrilleAspects(p, 600, 400, 200, 900, 0, 1, 1, 10, 0.0f);
        EXPECT_TRUE(p.Textes(CarAnsi(0xD6)).empty());
        if (marque) {
            ASSERT_EQ(p.Textes(CarAnsi(marque)).size(), 1u);
            EXPECT_EQ(p.Textes(CarAnsi(marque))[0]->Font.Color, couleur);
        } else {
            EXPECT_TRUE(p.Textes(CarAnsi(0xD5)).empty());
        }
    }
}

TEST(GrilleAspects, SwitchedOffAspectsAndTheSouthNode)
{
    fixture::PreparerTheme();
    GardeEcran ecran(700);  // a short screen draws 1-pixel aspect lines
    PointsAffiches.reset();
    for (int p : {1, 2, 13}) PointsAffiches.set(p);
    SystemeMaisons = 0;
    Positions[1][1] = 10 * DegVersRad;
    Positions[2][1] = 130 * DegVersRad;   // trine to the Sun
    Positions[22][1] = 190 * DegVersRad;  // the South Node opposite the Sun
    AspectsActifs[6] = 'n';
    AspectsActifs[9] = 'n';
    for (int p = 1; p <= 15; ++p) Declinaisons[p] = static_cast<float>(p * 5 * DegVersRad);

    TCanvasEnregistreur c;
    DessinerGrilleAspects(c, 600, 400, 200, 900, 0, 1, 1, 10, 0.0f);
    EXPECT_TRUE(c.Textes(CarAnsi(185 + 6)).empty());  // the trine is off: no cell, no line
    // The South Node's opposition is drawn whatever its switch: 2 pixels wide, dashed by 14.
    const QPoint noeud = PointRoue(600, 400, 190, Positions[22][1]);
    size_t tirets = 0;
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne))
        if (l->Pen.Color == CouleurAspectEcran[9]) {
            ++tirets;
            EXPECT_EQ(l->Pen.Width, 2);
        }
    EXPECT_GT(tirets, 1u);
    const TTrace* derniere = nullptr;
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne))
        if (l->Pen.Color == CouleurAspectEcran[9]) derniere = l;
    ASSERT_NE(derniere, nullptr);
    EXPECT_EQ(c.DuType(TTypeTrace::Ligne)[0]->Points[0].x(), 0);  // (the grid comes first)
    EXPECT_EQ(derniere->Points[1], PointRoue(600, 400, 190, Positions[1][1]));
    (void)noeud;
    EXPECT_EQ(c.Textes(CarAnsi(185 + 9)).size(), 0u);  // an opposition has no glyph on its line
}

TEST(AspectsAsteroides, PlanetsAgainstTheDisplayedAsteroids)
{
    fixture::PreparerTheme();
    PointsAffiches.reset();
    for (int p : {1, 16, 21}) PointsAffiches.set(p);
    Positions[1][1] = 10 * DegVersRad;
    Positions[15][1] = 200 * DegVersRad;
    Positions[16][1] = 52.5 * DegVersRad;   // 42°30' from the Sun: 45° and 40° both within 3°
    Positions[21][1] = 100 * DegVersRad;    // Vesta: square to the Sun, drawn on paper only
    AspectsActifs[10] = 'o';
    OrbesAspects[3] = OrbesAspects[10] = static_cast<float>(3 * DegVersRad);
    TCanvasEnregistreur e;
    DessinerAspectsAsteroides(e, 500, 500, 200, 1, 1, 0.0f);
    for (const TTrace* l : e.DuType(TTypeTrace::Ligne)) {
        EXPECT_EQ(l->Pen.Color, CouleurAspectEcran[3]);
        EXPECT_EQ(l->Pen.Width, 2);
    }
    EXPECT_FALSE(e.DuType(TTypeTrace::Ligne).empty());

    ImpressionCouleur = false;
    TCanvasEnregistreur p;
    ImprimerAspectsAsteroides(p, 500, 500, 200, 1, 1, 0.0f);
    size_t vesta = 0;
    for (const TTrace* l : p.DuType(TTypeTrace::Ligne)) {
        EXPECT_EQ(l->Pen.Color, clBlack);
        EXPECT_EQ(l->Pen.Width, 5);
        if (l->Points[0] == PointRoue(500, 500, 190, Positions[1][1]) &&
            std::abs(l->Points[1].y() - l->Points[0].y()) > 2)
            ++vesta;
    }
    EXPECT_GT(vesta, 0u);
    EXPECT_EQ(p.Pen.Style, psSolid);
}

TEST(Tableaux, ElementTableAndSignColumn)
{
    fixture::PreparerTheme();
    const TRepartitionElements comptes = {0, 3, 0, 2, 5, 1, 2, 3, 4, 6, 0, 1, 2, 3, 4};
    TCanvasEnregistreur c;
    DessinerTableauElements(c, 100, 100, 30, 8, 0, comptes);
    EXPECT_EQ(SegmentsOutilsThemeDessin(c).size(), 5u + 5u + 3u + 1u);
    EXPECT_EQ(c.Textes(QStringLiteral("0")).size(), 2u);
    auto tetes = c.Textes(QStringLiteral("Signe"));
    ASSERT_EQ(tetes.size(), 2u);
    EXPECT_EQ(tetes[0]->Font.Orientation, 900);
    EXPECT_EQ(c.Font.Orientation, 0);
    const int wA = c.TextWidth("A");
    EXPECT_EQ(c.Textes(QStringLiteral("T"))[0]->Points[0].x(), 100 - 2 * wA);
    // The count of mutable signs (entry 11) in column 2, third row of height Round(40).
    auto six = c.Textes(QStringLiteral("6"));
    ASSERT_EQ(six.size(), 1u);
    EXPECT_EQ(six[0]->Points[0].x(), 160 + (30 - c.TextWidth("6")) / 2);

    TCanvasEnregistreur s;
    DessinerColonneSignes(s, 10, 10, 30, 240, 12, 2, 1);
    EXPECT_EQ(SegmentsOutilsThemeDessin(s).size(), 11u);
    EXPECT_EQ(s.DuType(TTypeTrace::Rectangle)[0]->Pen.Width, 2);
    EXPECT_EQ(s.Textes(QStringLiteral("e"))[0]->Font.Color, CouleurGlypheSigneEcran[0]);  // Leo: fire
    EXPECT_EQ(s.Textes(QStringLiteral("e"))[0]->Points[0].y() - s.Textes(QStringLiteral("a"))[0]->Points[0].y(), 80);
}

TEST(Copies, CircleAndScaledRectangleOnTheClipboard)
{
    TCanvasImage c(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) c.ImageQt().setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    CopierCercle(c, 200, 150, 100);
    const QImage copie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copie.size(), QSize(200, 200));
    EXPECT_EQ(copie, c.ImageQt().copy(100, 50, 200, 200));

    CopierRectangleEchelle(c, Rect(100, 50, 300, 250), 100, 100, 0.5f);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(100, 100));

    // At its own size but stretched into 2W x 2H.
    CopierRectangle(c, Rect(0, 0, 50, 40), 50, 40);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(100, 80));
}

// A copy one pixel smaller than its source (the chart window's declinations have an odd height)
// keeps every one-pixel horizontal stroke: a minus sign on any row is still ink in the copy.
TEST(Copies, AShrunkCopyLosesNoOnePixelStroke)
{
    // A dash two pixels wide on every row, each in columns of its own.
    constexpr int hauteur = 301, largeur = 4 * hauteur;
    TCanvasImage c(largeur, hauteur);
    c.ImageQt().fill(Qt::white);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 4 * y; x < 4 * y + 2; ++x) c.ImageQt().setPixel(x, y, qRgb(0, 0, 0));
    CopierRectangle(c, Rect(0, 0, largeur, hauteur), largeur / 2, hauteur / 2);
    const QImage copie = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copie.size(), QSize(largeur, hauteur - 1));
    int perdus = 0;
    for (int y = 0; y < hauteur; ++y) {
        const int v0 = y * (hauteur - 1) / hauteur;
        int encre = 255;
        for (int v = std::max(0, v0 - 1); v <= std::min(copie.height() - 1, v0 + 1); ++v)
            for (int x = 4 * y; x < 4 * y + 2; ++x) encre = std::min(encre, qGray(copie.pixel(x, v)));
        if (encre > 160) ++perdus;
    }
    EXPECT_EQ(perdus, 0);
}

TEST(Imprimante, PenResetOnThePrintersSurface)
{
    TCanvasEnregistreur papier;
    papier.Imprimante = true;
    Printer().RemplacerCanvas(&papier);
    papier.Pen.Width = 7;
    papier.Pen.Color = clRed;
    papier.Pen.Style = psDash;
    papier.Brush.Style = bsSolid;
    ReinitialiserCrayonImprimante();
    EXPECT_EQ(papier.Pen.Width, 1);
    EXPECT_EQ(papier.Pen.Color, clBlack);
    EXPECT_EQ(papier.Pen.Style, psSolid);
    EXPECT_EQ(papier.Brush.Color, clWhite);
    EXPECT_EQ(papier.Brush.Style, bsClear);
    Printer().RemplacerCanvas(nullptr);
}

TEST(BiRoue, AxesOfOneChartAndTheirDegreeLabels)
{
    fixture::PreparerTheme();
    TCanvasEnregistreur c;
    c.Pen.Width = 3;
    DessinerAxesBiRoue(c, 500, 500, 300, 250, 200, 250, 20, 0.0f, 0.0, M_PI / 2);
    auto ronds = c.DuType(TTypeTrace::Ellipse);
    ASSERT_EQ(ronds.size(), 3u);  // blue and green circles, then the IC disc
    EXPECT_EQ(ronds[0]->Boite, Rect(300, 300, 700, 700));
    EXPECT_EQ(ronds[0]->Pen.Color, 0xFF8C02u);
    EXPECT_EQ(ronds[1]->Pen.Color, clGreen);
    auto poly = c.DuType(TTypeTrace::Polygone);
    ASSERT_EQ(poly.size(), 2u);
    EXPECT_EQ(poly[0]->Pen.Width, 3);  // the arrowheads keep the width the canvas had
    EXPECT_EQ(poly[0]->Brush.Color, clRed);
    auto s = SegmentsOutilsThemeDessin(c);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], std::make_pair(QPoint(800, 500), QPoint(750, 500)));  // Ascendant: R to G
    EXPECT_EQ(s[1], std::make_pair(QPoint(300, 500), QPoint(250, 500)));  // Descendant: B to G
    EXPECT_EQ(s[2], std::make_pair(QPoint(500, 200), QPoint(500, 250)));  // MC: R to G
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne)) {
        EXPECT_EQ(l->Pen.Width, 1);
        EXPECT_EQ(l->Pen.Color, clRed);
    }
    EXPECT_EQ(c.DuType(TTypeTrace::Corde)[0]->Brush.Color, clAqua);

    Positions[11][6] = 100.5 * DegVersRad;  // 10°30 Cancer
    Positions[12][6] = 10.25 * DegVersRad;  // 10°15 Aries
    TCanvasEnregistreur d;
    EcrireDegresAnglesBiRoue(d, 500, 500, 200, 300, 0.0f, 1, 6);
    EXPECT_EQ(d.DuType(TTypeTrace::Texte).size(), 8u);
    auto asc = d.Textes(QStringLiteral("10°30"));
    ASSERT_EQ(asc.size(), 2u);  // the Ascendant and the Descendant
    EXPECT_EQ(asc[0]->Font.Color, clRed);
    EXPECT_EQ(asc[0]->Font.Size, 7);
    const int hw = d.TextWidth("21°20") / 2, hh = d.TextHeight("2") / 2;
    const QPoint P = PointRoue(500, 500, 300, Positions[11][6] + M_PI);
    EXPECT_EQ(asc[1]->Points[0], QPoint(P.x() - hw, P.y() - hh));
}

TEST(MaisonsChiffrees, PlainRingWithBoldNumerals)
{
    fixture::PreparerTheme();
    for (int hauteur : {700, 1024}) {
        GardeEcran ecran(hauteur);
        TCanvasEnregistreur c;
        DessinerMaisonsChiffrees(c, 500, 500, 100, 200, 9, 0x336699, 0.0f);
        auto lignes = c.DuType(TTypeTrace::Ligne);
        ASSERT_EQ(lignes.size(), 12u);
        EXPECT_EQ(lignes[0]->Pen.Width, hauteur > 750 ? 2 : 1);
        EXPECT_EQ(lignes[0]->Pen.Color, 0x336699u);
        auto un = c.Textes(QStringLiteral("I"));
        ASSERT_EQ(un.size(), 1u);
        EXPECT_TRUE(un[0]->Font.Style & fsBold);
        EXPECT_FALSE(c.Font.Style & fsBold);  // weight back to normal
        // Centred with the size of "12" at mid-ring, in the middle of the house.
        c.Font.Style = fsBold;
        const QPoint P = PointRoue(500, 500, 150, MiPointAngulaire(Cuspides[2], Cuspides[1]));
        EXPECT_EQ(un[0]->Points[0], QPoint(P.x() - c.TextWidth("12") / 2, P.y() - c.TextHeight("12") / 2));
    }
}

TEST(GlyphesFigure, StarLightLettersAndDegreesOfTheFigurePlanets)
{
    fixture::PreparerTheme();
    TCanvasEnregistreur c;
    DessinerPlanetesStarLight(c, 500, 500, 0, 260, 280, 240, 320, 14, CouleurTrait, CouleurFond, 0.0f);
    EXPECT_EQ(c.Textes(QStringLiteral("s")).size(), 1u);  // the Sun
    EXPECT_EQ(c.Textes(QStringLiteral("J")).size(), 1u);  // Pluto
    auto retro = c.Textes(QStringLiteral("5"));
    ASSERT_EQ(retro.size(), 2u);  // Mercury and Uranus; the node has no letter in this face
    EXPECT_EQ(retro[0]->Font.Size, 8);
    EXPECT_EQ(c.Font.Size, 14);
    EXPECT_EQ(c.DuType(TTypeTrace::Polyligne).size(), static_cast<size_t>(NbPointsAffiches));
    EXPECT_EQ(c.Textes(QStringLiteral("f"))[0]->Font.Name, QStringLiteral("StarLight Sans"));

    NbPlanetesJeu = 7;
    TCanvasEnregistreur d;
    EcrireDegresFigure(d, 500, 500, 300, 0x111111, CouleurFond, 0.0f);
    EXPECT_EQ(d.DuType(TTypeTrace::Texte).size(), 7u);
    EXPECT_EQ(d.Textes(QStringLiteral("15°")).size(), 1u);  // the Sun at 15°15'
    EXPECT_EQ(d.Traces[0].Font.Size, 8);
}

TEST(PetiteGrille, StaircaseLettersAndMajorAspectLines)
{
    fixture::PreparerTheme();
    GardeEcran ecran(1024);
    TCanvasEnregistreur c;
    c.Font.Size = 9;
    const int L = 50, T = 600, f = 20, B = T + 250;
    DessinerPetiteGrilleAspects(c, 500, 300, L, T, 190, f, B, 1, 1, 9, 0.0f);
    // 10 stair steps, 2 full rows, 10 verticals and the left edge.
    size_t grille = 0;
    for (const TTrace* l : c.DuType(TTypeTrace::Ligne)) grille += l->Pen.Color == CouleurSecondaire;
    EXPECT_EQ(grille, 23u);
    // Letters: "A".."J" under the grid, "B".."L" on its left, one row per point.
    auto b = c.Textes(QStringLiteral("B"));
    ASSERT_EQ(b.size(), 2u);
    c.Font.Size = 9;  // the letters are measured at the canvas's size of the call
    const int w = c.TextWidth("A"), h = c.TextHeight("A");
    EXPECT_EQ(b[0]->Points[0], QPoint(L + f + (f - w) / 2, T + 230));
    EXPECT_EQ(b[1]->Points[0], QPoint(L - f, B + 2 * f + static_cast<int>(Round((f - h) / 2.0)) - 290));
    // The Sun-Venus semi-square (45°09'): its glyph in column 1, row of Venus (row 2 from 0).
    c.Font.Size = 10;
    const int w10 = c.TextWidth("A");
    auto semi = c.Textes(CarAnsi(185 + 3));
    ASSERT_FALSE(semi.empty());
    EXPECT_EQ(semi[0]->Points[0],
              QPoint(L + (f - w10) / 2, B + 4 * f + static_cast<int>(Round((f - h) / 2.0)) - 290));
    EXPECT_EQ(semi[0]->Font.Size, 10);
}

// Only the Sun and the Moon shown, without houses: the one pair of the grid. Every aspect listed
// gets its glyph in the cell; only 45° to 180° (aspects 3 to 9) get a line inside the wheel, and
// only between two points both chosen for lines.
TEST(PetiteGrille, LinesOnlyForTheAspectsFrom45To180Degrees)
{
    struct Cas {
        int n;           // the aspect the Moon makes to the Sun at 0°
        bool lune;       // the Moon among the points with lines
        bool ligne;
    };
    const Cas cas[] = {{1, true, false},  {2, true, false},  {3, true, true},   {4, true, true},
                       {5, true, true},   {6, true, true},   {7, true, true},   {8, true, true},
                       {9, true, true},   {10, true, false}, {11, true, false}, {12, true, false},
                       {13, true, false}, {14, true, false}, {17, true, false}, {21, true, false},
                       {5, false, false}, {9, false, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE("aspect " + std::to_string(c.n) + (c.lune ? "" : ", Moon without lines"));
        fixture::PreparerTheme();
        GardeEcran ecran(1024);
        SystemeMaisons = 0;
        PointsAffiches.reset();
        PointsAffiches.set(1);
        PointsAffiches.set(2);
        PointsParticuliers.reset();
        PointsParticuliers.set(1);
        if (c.lune) PointsParticuliers.set(2);
        for (int n = 1; n <= NbAspects; ++n) {
            AspectsActifs[n] = 'o';
            OrbesAspects[n] = static_cast<float>(0.5 * DegVersRad);
            CouleurAspectEcran[n] = 0x200000 + n;
        }
        Positions[1][1] = 0;
        Positions[2][1] = AnglesAspects[c.n];
        TCanvasEnregistreur canvas;
        canvas.Font.Size = 9;
        DessinerPetiteGrilleAspects(canvas, 500, 300, 50, 600, 190, 20, 850, 1, 1, 9, 0.0f);
        int traits = 0, glyphes = 0;
        for (const TTrace& t : canvas.Traces) {
            if (t.Type == TTypeTrace::Texte) {
                glyphes += t.Texte == CarAnsi(185 + c.n) && t.Font.Color == CouleurAspectEcran[c.n];
            } else if (t.Pen.Color == CouleurAspectEcran[c.n]) {
                ++traits;
            }
        }
        EXPECT_EQ(glyphes, 1);
        EXPECT_EQ(traits > 0, c.ligne) << traits;
    }
}

TEST(Grilles, PlainTableColumnsFitTheirTexts)
{
    QTableWidget t(3, 3);
    t.horizontalHeader()->setMinimumSectionSize(1);
    t.setHorizontalHeaderLabels({QStringLiteral("Une longue tête de colonne"), QStringLiteral("B"), QStringLiteral("C")});
    t.setItem(0, 0, new QTableWidgetItem(QStringLiteral("x")));
    t.setItem(1, 1, new QTableWidgetItem(QStringLiteral("un texte assez long")));
    t.setColumnWidth(1, 33);
    AjusterColonnesStringGrid(t, 0, 20);
    const QFontMetrics fm(t.font());
    EXPECT_EQ(t.columnWidth(0), fm.horizontalAdvance(QStringLiteral("Une longue tête de colonne")) + 20);
    EXPECT_EQ(t.columnWidth(1), 33);  // beyond the last index: untouched
    AjusterColonnesStringGrid(t, 2, 20);
    EXPECT_EQ(t.columnWidth(1), fm.horizontalAdvance(QStringLiteral("un texte assez long")) + 20);
    EXPECT_EQ(t.columnWidth(2), std::max(20, fm.horizontalAdvance(QStringLiteral("C")) + 10) + 10);
}
