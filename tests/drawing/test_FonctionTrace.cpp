// Dashed lines, gap marks, circles and arrowheads on the recording surface, against geometry
// worked out by hand.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <optional>

#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "platform/CanvasEncombrement.h"

namespace {

std::vector<std::pair<QPoint, QPoint>> Segments(const TCanvasEnregistreur& c)
{
    std::vector<std::pair<QPoint, QPoint>> r;
    for (const TTrace* t : c.DuType(TTypeTrace::Ligne)) r.emplace_back(t->Points[0], t->Points[1]);
    return r;
}

// The dashes of a black line one pixel wide from `de` to `a` with dashes of `tiret` pixels.
std::vector<std::pair<QPoint, QPoint>> Tirets(QPoint de, QPoint a, int tiret)
{
    TCanvasEnregistreur c;
    TracerLigne(c, de.x(), de.y(), a.x(), a.y(), tiret, 1, 0, 1);
    return Segments(c);
}

using TSegmentsTrace = std::vector<std::pair<QPoint, QPoint>>;

// A line, its dash length, and the dashes expected.
struct TCasTirets {
    const char* quoi;
    QPoint de, a;
    int tiret;
    TSegmentsTrace attendus;
};

}  // namespace

TEST(TracerLigne, DashesOfAHorizontalLine)
{
    // 100 pixels with dash 10: 11 steps of 9.09 pixels, 6 dashes.
    TCanvasEnregistreur c;
    TracerLigne(c, 0, 0, 100, 0, 10, 2, 0x0000FF, 1);
    auto s = Segments(c);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s.front(), std::make_pair(QPoint(0, 0), QPoint(9, 0)));
    EXPECT_EQ(s[1], std::make_pair(QPoint(18, 0), QPoint(27, 0)));
    EXPECT_EQ(s.back(), std::make_pair(QPoint(91, 0), QPoint(100, 0)));
    EXPECT_EQ(c.Traces[0].Pen.Width, 2);
    EXPECT_EQ(c.Traces[0].Pen.Color, 0x0000FFu);
    EXPECT_EQ(c.Pen.Width, 2);  // dashed styles leave the width as set

    const TCasTirets cas[] = {
        {"dash 50: two steps become three, two dashes around one gap", {0, 0}, {100, 0}, 50,
         {{{0, 0}, {33, 0}}, {{67, 0}, {100, 0}}}},
        // (No caller passes a zero dash length.)
        {"a zero dash length: one dash rather than endless ones", {0, 0}, {100, 0}, 0, {{{0, 0}, {100, 0}}}},
        {"shorter than one dash: one dash over the whole line", {5, 5}, {12, 5}, 10, {{{5, 5}, {12, 5}}}},
    };
    for (const auto& c : cas) EXPECT_EQ(Tirets(c.de, c.a, c.tiret), c.attendus) << c.quoi;
}

TEST(TracerLigne, VerticalAndSlantedLinesAreDashedAlongThemselves)
{
    TCanvasEnregistreur c;
    TracerLigne(c, 10, 100, 10, 0, 10, 1, 0, 1);  // upward
    auto s = Segments(c);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s.front(), std::make_pair(QPoint(10, 100), QPoint(10, 91)));
    EXPECT_EQ(s.back(), std::make_pair(QPoint(10, 9), QPoint(10, 0)));

    const TCasTirets cas[] = {
        {"downward: 3 steps of 10", {0, 0}, {0, 30}, 10, {{{0, 0}, {0, 10}}, {{0, 20}, {0, 30}}}},
        {"right to left", {100, 0}, {0, 0}, 50, {{{100, 0}, {67, 0}}, {{33, 0}, {0, 0}}}},
        // Longer than 46341 pixels, whose squared length no 32-bit integer holds: the 3-4-5
        // triangle scaled by 10000, five steps of 10000 pixels.
        {"a line longer than a 32-bit square", {0, 0}, {30000, 40000}, 10000,
         {{{0, 0}, {6000, 8000}}, {{12000, 16000}, {18000, 24000}}, {{24000, 32000}, {30000, 40000}}}},
    };
    for (const auto& c : cas) EXPECT_EQ(Tirets(c.de, c.a, c.tiret), c.attendus) << c.quoi;
}

TEST(TracerLigne, SolidLineAndUnknownStyle)
{
    TCanvasEnregistreur c;
    TracerLigne(c, 1, 2, 30, 40, 10, 3, 0x00FF00, 0);
    auto s = Segments(c);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], std::make_pair(QPoint(1, 2), QPoint(30, 40)));
    EXPECT_EQ(c.Traces[0].Pen.Width, 3);
    EXPECT_EQ(c.Pen.Width, 1);

    TCanvasEnregistreur d;
    TracerLigne(d, 1, 2, 30, 40, 10, 3, 0, 3);
    EXPECT_TRUE(d.Traces.empty());
}

TEST(TracerLigne, DottedStylePutsOneFilledDotInEachGap)
{
    // 3 steps: one gap between x = 33 and 67, its middle at 50.
    TCanvasEnregistreur c;
    TracerLigne(c, 0, 0, 100, 0, 50, 2, 0x123456, 2);
    auto ronds = c.DuType(TTypeTrace::Ellipse);
    ASSERT_EQ(ronds.size(), 1u);
    EXPECT_EQ(ronds[0]->Boite, Rect(48, -2, 52, 2));  // radius = pen width
    EXPECT_EQ(ronds[0]->Brush.Style, bsSolid);
    EXPECT_EQ(ronds[0]->Brush.Color, 0x123456u);
    EXPECT_EQ(c.Brush.Style, bsClear);
}

TEST(TracerTiretsMarques, ArrowsAndLettersSitInTheGaps)
{
    NomPoliceSymboles = "Vespra S";
    TCanvasEnregistreur c;
    TracerTiretsFleches(c, 0, 0, 100, 0, 10, 1, 0xFF0000, 0);
    auto marques = c.Textes(QStringLiteral(">"));
    ASSERT_EQ(marques.size(), 5u);  // 6 dashes, 5 gaps
    const int w = c.TextWidth("+"), h = c.TextHeight("+");
    // Gap after the first dash: from x 9 to 18, middle Round(4.5 + 9) = 14 (half to even).
    EXPECT_EQ(marques[0]->Points[0], QPoint(14 - w / 2, 0 - h / 2));
    EXPECT_EQ(marques[0]->Font.Size, 6);
    EXPECT_EQ(marques[0]->Font.Color, 0xFF0000u);
    EXPECT_EQ(marques[0]->Font.Name, QStringLiteral("Vespra S"));

    // One step only: no gap, no arrow.
    TCanvasEnregistreur d;
    TracerTiretsFleches(d, 0, 0, 5, 0, 10, 1, 0, 0);
    EXPECT_TRUE(d.Textes(QStringLiteral(">")).empty());

    TCanvasEnregistreur e;
    TracerTiretsS(e, 0, 0, 100, 0, 50, 1, 0, 0);
    auto s = e.Textes(QStringLiteral("s"));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]->Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(s[0]->Font.Size, 7);
    EXPECT_EQ(e.Font.Name, QStringLiteral("Vespra S"));  // back to the symbol font
}

// Two aspect lines a pixel or two apart across a wheel: every mark of the second finds a place
// clear of the first's, or is left out, and the first keeps all its marks.
TEST(TracerTiretsMarques, MarksOfLinesSideBySideNeverShareInk)
{
    NomPoliceSymboles = "Vespra S";
    auto encres = [](const TCanvasEnregistreur& c, const std::vector<const TTrace*>& marques) {
        const QFontMetrics m(c.PoliceQt());
        std::vector<QRect> r;
        for (const TTrace* t : marques)
            r.push_back(m.tightBoundingRect(t->Texte).translated(t->Points[0].x(), t->Points[0].y() + m.ascent()));
        return r;
    };
    struct Cas {
        int dy;            // the second line's offset
        bool distinctes;   // drawn under TMarquesDistinctes
    };
    for (const Cas& k : {Cas{0, false}, Cas{0, true}, Cas{2, true}, Cas{5, true}}) {
        SCOPED_TRACE(testing::Message() << "offset " << k.dy << (k.distinctes ? " kept apart" : ""));
        TCanvasEnregistreur c;
        std::optional<TMarquesDistinctes> garde;
        if (k.distinctes) garde.emplace(c);
        TracerTiretsFleches(c, 0, 100, 400, 100, 20, 1, 0, 0);
        const size_t premiers = c.Textes(QStringLiteral(">")).size();
        EXPECT_EQ(premiers, 10u);  // 21 steps, 10 gaps
        TracerTiretsFleches(c, 3, 100 + k.dy, 403, 100 + k.dy, 20, 1, 0, 0);
        const std::vector<const TTrace*> toutes = c.Textes(QStringLiteral(">"));
        const std::vector<QRect> boites = encres(c, toutes);
        size_t communes = 0;
        for (size_t i = 0; i < premiers; ++i)
            for (size_t j = premiers; j < boites.size(); ++j)
                if (boites[i].intersects(boites[j])) ++communes;
        if (!k.distinctes) {
            EXPECT_EQ(toutes.size(), 2 * premiers);  // every gap marked, whatever lies there
            EXPECT_GT(communes, 0u);
        } else {
            EXPECT_EQ(communes, 0u);
            EXPECT_LE(toutes.size(), 2 * premiers);
        }
        if (k.dy == 5) { EXPECT_EQ(toutes.size(), 2 * premiers); }  // room to slide: nothing left out
    }
    // Once the scope ends, marks go back in every gap.
    TCanvasEnregistreur d;
    TracerTiretsFleches(d, 0, 100, 400, 100, 20, 1, 0, 0);
    TracerTiretsFleches(d, 0, 100, 400, 100, 20, 1, 0, 0);
    EXPECT_EQ(d.Textes(QStringLiteral(">")).size(), 20u);
}

TEST(Primitives, CircleArrowheadSlantedTextAndMapEdges)
{
    TCanvasEnregistreur c;
    DessinerRond(c, 50, 60, 10, 0x00FF00);
    ASSERT_EQ(c.Traces.size(), 1u);
    EXPECT_EQ(c.Traces[0].Boite, Rect(40, 50, 60, 70));
    EXPECT_EQ(c.Traces[0].Pen.Color, 0x00FF00u);

    TCanvasEnregistreur f;
    DessinerFleche(f, 100, 100, 20, 10, static_cast<float>(M_PI / 2), static_cast<float>(M_PI / 6), 0xFF);
    auto poly = f.DuType(TTypeTrace::Polygone);
    ASSERT_EQ(poly.size(), 1u);
    // Tip straight up; base corners at 60° and 120° from the x axis.
    EXPECT_EQ(poly[0]->Points, (std::vector<QPoint>{{100, 80}, {105, 91}, {95, 91}}));
    EXPECT_EQ(poly[0]->Brush.Color, 0xFFu);

    TCanvasEnregistreur t;
    t.Font.Orientation = 0;
    TexteIncline(t, 10, 20, 900, QStringLiteral("Signe"));
    ASSERT_EQ(t.Textes(QStringLiteral("Signe")).size(), 1u);
    EXPECT_EQ(t.Textes(QStringLiteral("Signe"))[0]->Font.Orientation, 900);
    EXPECT_EQ(t.Font.Orientation, 0);

    // f = (x1 - left) / (right - x2) = 10 / 30; dy f / (1 + f) = 40 / 4 = 10.
    EXPECT_FLOAT_EQ(InterpolerPassageBord(970, 10, 0, 1000, 40), 10.0f);
    // Going left: f = (right - x1) / (x2 - left) = 10 / 30.
    EXPECT_FLOAT_EQ(InterpolerPassageBord(30, 990, 0, 1000, 40), 10.0f);
    // A zero denominator stands in as a tiny one.
    EXPECT_NEAR(InterpolerPassageBord(1000, 10, 0, 1000, 40), 40.0f, 1e-3);
}

// A label set after a dashed line keeps off its gaps as off its dashes, whichever routine drew
// them (aspect lines, a map's Imum Coeli lines, its latitude grid and tropics): a name put in a
// gap stands on the line all the same. On a picture that remembers what it shows, a box in each
// gap, away from the mark a gap may carry, is taken; one beside the line is free.
TEST(TracerTiretsMarques, ALabelPlacedAfterADashedLineFindsItsGapsTaken)
{
    NomPoliceSymboles = "Vespra S";
    struct Cas {
        const char* nom;
        QPoint a, b;
        int tiret;
        void (*tracer)(TCanvas&, QPoint, QPoint, int);
    };
    const Cas cas[] = {
        {"TracerTirets, level", {20, 200}, {580, 200}, 60,
         [](TCanvas& c, QPoint a, QPoint b, int t) { TracerTirets(c, a.x(), a.y(), b.x(), b.y(), t, 3, 0, true); }},
        {"TracerTirets, upright", {300, 20}, {300, 580}, 60,
         [](TCanvas& c, QPoint a, QPoint b, int t) { TracerTirets(c, a.x(), a.y(), b.x(), b.y(), t, 2, 0, true); }},
        {"TracerLigne dashed, slanting", {20, 40}, {560, 520}, 40,
         [](TCanvas& c, QPoint a, QPoint b, int t) { TracerLigne(c, a.x(), a.y(), b.x(), b.y(), t, 1, 0, 1); }},
        {"TracerLigne with dots", {20, 200}, {580, 200}, 60,
         [](TCanvas& c, QPoint a, QPoint b, int t) { TracerLigne(c, a.x(), a.y(), b.x(), b.y(), t, 2, 0, 2); }},
        {"TracerTiretsFleches", {20, 200}, {580, 200}, 60,
         [](TCanvas& c, QPoint a, QPoint b, int t) { TracerTiretsFleches(c, a.x(), a.y(), b.x(), b.y(), t, 1, 0, 0); }},
        {"TracerTiretsS", {20, 200}, {580, 200}, 60,
         [](TCanvas& c, QPoint a, QPoint b, int t) { TracerTiretsS(c, a.x(), a.y(), b.x(), b.y(), t, 1, 0, 0); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TCanvasImage c(600, 600);
        c.Brush.Style = bsClear;
        k.tracer(c, k.a, k.b, k.tiret);
        const TEncombrement* e = c.Encombrement();
        ASSERT_NE(e, nullptr);
        const std::vector<TTiret> tirets = CalculerTirets(k.a.x(), k.a.y(), k.b.x(), k.b.y(), k.tiret);
        const QLineF ligne(k.a, k.b);
        const QPointF normale = QPointF(-ligne.dy(), ligne.dx()) / ligne.length();
        int ecarts = 0;
        for (size_t i = 0; i + 1 < tirets.size(); ++i) {
            // A quarter into the gap, clear of the dashes either side and of a mark at its middle.
            const QPointF p = QPointF(tirets[i].Fin) + (QPointF(tirets[i + 1].Debut) - QPointF(tirets[i].Fin)) / 4;
            const QRect dans(p.toPoint() - QPoint(2, 2), QSize(4, 4));
            EXPECT_FALSE(e->Libre(dans)) << "gap " << i;
            EXPECT_TRUE(e->Libre(dans.translated((normale * 20).toPoint()))) << "beside gap " << i;
            ++ecarts;
        }
        EXPECT_GE(ecarts, 3);
    }
}
