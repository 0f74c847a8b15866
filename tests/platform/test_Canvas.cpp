// The drawing surfaces: end-point rules of lines, shapes in their boxes, text anchored at its
// top-left corner, flood fill, copies, and the printer's PDF output.
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <memory>

#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "tests/support/TextePdf.h"

namespace {

constexpr TColor Blanc = 0xFFFFFF, Noir = 0, Rouge = 0x0000FF, Bleu = 0xFF0000;

int CompterPixels(const TCanvasImage& c, TColor couleur)
{
    int n = 0;
    const QImage& img = c.ImageQt();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (c.Pixel(x, y) == couleur) ++n;
    return n;
}

struct TPixelCanvasAttendu {
    int x, y;
    TColor couleur;
};

// Each named pixel of `c` against the colour it should have, the pixel named where one differs.
void VerifierPixelsCanvas(const TCanvasImage& c, std::initializer_list<TPixelCanvasAttendu> attendus)
{
    for (const TPixelCanvasAttendu& p : attendus)
        EXPECT_EQ(c.Pixel(p.x, p.y), p.couleur) << "pixel (" << p.x << ", " << p.y << ")";
}

// The box of every pixel of `c` that is not the white background.
QRect EncreCanvas(const TCanvasImage& c)
{
    QRect encre;
    const QImage& img = c.ImageQt();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (c.Pixel(x, y) != Blanc) encre |= QRect(x, y, 1, 1);
    return encre;
}

// Forty degree labels in the bottom right of a 400 x 300 picture, away from what a test looks at:
// a picture that shows as many as a wheel does.
void EcrireLibellesEncombrement(TCanvasImage& c)
{
    for (int i = 0; i < 40; ++i) c.TextOut(250 + 35 * (i % 4), 150 + 14 * (i / 4), QStringLiteral("00°00"));
}

}  // namespace

TEST(CanvasImage, LineStopsOnePixelShortOfItsEnd)
{
    TCanvasImage c(20, 20);
    c.Pen.Color = Noir;
    c.MoveTo(2, 5);
    c.LineTo(12, 5);
    VerifierPixelsCanvas(c, {{2, 5, Noir}, {11, 5, Noir}, {12, 5, Blanc}});
    EXPECT_EQ(CompterPixels(c, Noir), 10);
    EXPECT_EQ(c.PenPos, QPoint(12, 5));

    // A polyline draws its corners once and leaves out only its last point.
    TCanvasImage d(20, 20);
    d.Polyline({{0, 0}, {5, 0}, {5, 5}});
    VerifierPixelsCanvas(d, {{5, 0, Noir}, {5, 4, Noir}, {5, 5, Blanc}});
    EXPECT_EQ(CompterPixels(d, Noir), 10);
}

// A thin line whose ends lie far outside the picture: only the pixels on the picture are
// visited, and they are the pixels nearest to the true line (the cases are chosen so that no
// pixel centre lies half-way between two, where the rounding rule would decide).
TEST(CanvasImage, LineFromFarOutsideDrawsOnlyItsPixelsOnThePicture)
{
    constexpr int W = 50, H = 20;
    struct Cas {
        const char* quoi;
        QPoint a, b;
        std::function<bool(int x, int y)> surLaLigne;
    };
    const Cas cas[] = {
        {"horizontal", {-2000000000, 5}, {2000000000, 5}, [](int, int y) { return y == 5; }},
        {"vertical", {7, 2000000000}, {7, -2000000000}, [](int x, int) { return x == 7; }},
        {"diagonal", {-1000000000, -1000000000}, {1000000000, 1000000000},
         [](int x, int y) { return x == y; }},
        // y = x / 3: the nearest row is round(x / 3), never a tie.
        {"shallow", {-300000000, -100000000}, {300000000, 100000000},
         [](int x, int y) { return y == static_cast<int>(std::lround(x / 3.0)); }},
        // x = 10 - y / 3, walked upwards.
        {"steep", {10 - 100000000, 300000000}, {10 + 100000000, -300000000},
         [](int x, int y) { return x == static_cast<int>(std::lround(10 - y / 3.0)); }},
        {"passing by", {-2000000000, -5}, {2000000000, -7}, [](int, int) { return false; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        TCanvasImage img(W, H);
        img.Pen.Color = Noir;
        img.MoveTo(c.a.x(), c.a.y());
        img.LineTo(c.b.x(), c.b.y());
        int faux = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((img.Pixel(x, y) == Noir) != c.surLaLigne(x, y) && ++faux <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
        EXPECT_EQ(faux, 0);
    }
}

TEST(CanvasImage, PenModesAndStyles)
{
    TCanvasImage c(30, 5);
    c.Pen.Mode = pmNotXor;
    c.Pen.Color = Noir;
    c.MoveTo(0, 1);
    c.LineTo(10, 1);
    EXPECT_EQ(c.Pixel(3, 1), Noir);  // not-xor: black over white shows black...
    c.MoveTo(0, 1);
    c.LineTo(10, 1);
    EXPECT_EQ(c.Pixel(3, 1), Blanc);  // ...and the same line again erases it
    c.Pen.Mode = pmXor;
    c.Pen.Color = Blanc;
    c.MoveTo(0, 2);
    c.LineTo(10, 2);
    EXPECT_EQ(c.Pixel(3, 2), Noir);  // xor of white over white gives black
    c.MoveTo(0, 2);
    c.LineTo(10, 2);
    EXPECT_EQ(c.Pixel(3, 2), Blanc);  // drawn twice, erased

    TCanvasImage d(30, 5);
    d.Pen.Style = psDash;
    d.MoveTo(0, 1);
    d.LineTo(30, 1);
    VerifierPixelsCanvas(d, {{0, 1, Noir}, {17, 1, Noir}, {18, 1, Blanc}, {24, 1, Noir}});
}

TEST(CanvasImage, ShapesFillTheirBoxWithoutRightAndBottomEdges)
{
    TCanvasImage c(30, 30);
    c.Pen.Color = Noir;
    c.Brush.Color = Rouge;
    c.Rectangle(5, 5, 15, 10);
    VerifierPixelsCanvas(c, {{5, 5, Noir}, {14, 9, Noir}, {15, 9, Blanc}, {14, 10, Blanc}, {8, 7, Rouge}});

    TCanvasImage e(40, 40);
    e.Brush.Color = Bleu;
    e.Ellipse(10, 10, 31, 31);
    VerifierPixelsCanvas(e, {{20, 20, Bleu}, {10, 20, Noir}, {30, 20, Noir}, {31, 20, Blanc}, {11, 11, Blanc}});

    // A pie from 3 o'clock to 12 o'clock fills the upper-right quarter only.
    TCanvasImage p(40, 40);
    p.Brush.Color = Rouge;
    p.Pen.Style = psClear;
    p.Pie(0, 0, 41, 41, 40, 20, 20, 0);
    VerifierPixelsCanvas(p, {{30, 10, Rouge}, {10, 10, Blanc}, {30, 30, Blanc}});
}

TEST(CanvasImage, FloodFillStopsAtABorderAndFillsASurface)
{
    TCanvasImage c(40, 40);
    c.Brush.Style = bsClear;
    c.Pen.Color = Rouge;
    c.Ellipse(5, 5, 35, 35);
    c.Brush.Style = bsSolid;
    c.Brush.Color = Bleu;
    c.FloodFill(20, 20, Rouge, fsBorder);
    VerifierPixelsCanvas(c, {{20, 20, Bleu}, {1, 1, Blanc}, {5, 20, Rouge}});

    c.Brush.Color = Noir;
    c.FloodFill(1, 1, Blanc, fsSurface);
    EXPECT_EQ(c.Pixel(39, 39), Noir);
    EXPECT_EQ(c.Pixel(20, 20), Bleu);
}

TEST(CanvasImage, TextSitsBelowAndRightOfItsAnchor)
{
    TCanvasImage c(200, 100);
    c.Font.Name = "Arial";
    c.Font.Size = 20;
    c.Font.Color = Noir;
    c.Brush.Style = bsClear;
    c.TextOut(50, 40, QStringLiteral("M"));
    const QRect m = EncreCanvas(c);
    EXPECT_GE(m.left(), 50);
    EXPECT_LT(m.left(), 56);
    EXPECT_GE(m.top(), 40);
    EXPECT_LT(m.top(), 40 + c.TextHeight("M"));
    EXPECT_EQ(c.FontHeight(), -27);  // 20 points at 96 pixels per inch

    // Turned by 90°, the text runs upward from its anchor, its top towards the left.
    TCanvasImage r(200, 200);
    r.Font.Name = "Arial";
    r.Font.Size = 20;
    r.Brush.Style = bsClear;
    r.Font.Orientation = 900;
    r.TextOut(100, 150, QStringLiteral("MMM"));
    const QRect encre = EncreCanvas(r);
    EXPECT_GE(encre.left(), 100);
    EXPECT_LE(encre.right(), 100 + r.TextHeight("M"));
    EXPECT_LE(encre.bottom(), 150);
    EXPECT_GE(encre.top(), 150 - r.TextWidth("MMM") - 1);
    EXPECT_GT(encre.height(), encre.width());

    // An opaque brush puts the text on a box of its colour.
    TCanvasImage d(100, 50);
    d.Brush.Color = Rouge;
    d.TextOut(10, 10, QStringLiteral("x"));
    EXPECT_EQ(d.Pixel(10, 10), Rouge);
}

TEST(CanvasImage, CopyRectMovesPixels)
{
    TCanvasImage source(50, 50);
    source.Pen.Color = Rouge;
    source.Brush.Color = Rouge;
    source.Rectangle(10, 10, 20, 20);
    TCanvasImage cible(30, 30);
    cible.CopyRect(Rect(0, 0, 10, 10), source, Rect(10, 10, 20, 20));
    VerifierPixelsCanvas(cible, {{0, 0, Rouge}, {9, 9, Rouge}, {10, 10, Blanc}});
}

TEST(CanvasEnregistreur, KeepsPrimitivesWithTheirPen)
{
    TCanvasEnregistreur c;
    c.Pen.Width = 3;
    c.Pen.Color = Rouge;
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
    c.Font.Orientation = 900;
    c.TextOut(7, 8, QStringLiteral("Signe"));
    ASSERT_EQ(c.Traces.size(), 2u);
    EXPECT_EQ(c.Traces[0].Type, TTypeTrace::Ligne);
    EXPECT_EQ(c.Traces[0].Points, (std::vector<QPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(c.Traces[0].Pen.Width, 3);
    EXPECT_EQ(c.Traces[0].Pen.Color, Rouge);
    ASSERT_EQ(c.Textes(QStringLiteral("Signe")).size(), 1u);
    EXPECT_EQ(c.Textes(QStringLiteral("Signe"))[0]->Font.Orientation, 900);
    EXPECT_GT(c.TextWidth("Signe"), 0);
}

TEST(Imprimante, WritesPagesToThePdfFileNamedByTheEnvironment)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("page.pdf"));
    qputenv("VESPRA_PRINT_PDF", fichier.toUtf8());
    TImprimante& imp = Printer();
    EXPECT_TRUE(imp.ExecuterDialogue());
    EXPECT_GT(imp.PageWidth(), 4000);  // A4 at 600 pixels per inch
    EXPECT_GT(imp.PageHeight(), imp.PageWidth());
    TTravailImpression travail(imp);
    ASSERT_TRUE(travail.Ouvert());
    TCanvas& c = imp.Canvas();
    EXPECT_TRUE(c.EstImprimante());
    EXPECT_EQ(c.PixelsPerInch(), 600);
    c.Font.Name = "Arial";
    c.Font.Size = 12;
    c.TextOut(500, 500, QStringLiteral("Thème natal"));
    c.MoveTo(0, 0);
    c.LineTo(1000, 1000);
    imp.NewPage();
    EXPECT_EQ(imp.PageNumber(), 2);
    travail.Terminer();
    qunsetenv("VESPRA_PRINT_PDF");
    QFile pdf(fichier);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // The text is real text on the page, near where it was placed (500 pixels at 600 per inch
    // is 60 points from the printable area's corner).
    const QString sortie = TextePdfQt(fichier.toStdString(), TLecturePdf::Boites);
    EXPECT_TRUE(sortie.contains(QStringLiteral(">Thème</word>"))) << sortie.toStdString();
    const QRegularExpression boite(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Thème<"));
    const QRegularExpressionMatch m = boite.match(sortie);
    ASSERT_TRUE(m.hasMatch());
    const double marge = imp.PrinterQt().pageLayout().paintRect(QPageLayout::Point).left();
    EXPECT_NEAR(m.captured(1).toDouble(), marge + 60, 2.0);
}

namespace {

// What pdftotext reads in a PDF file, pages separated by form feeds.
QString TextePdfImprimante(const QString& fichier)
{
    return TextePdfQt(fichier.toStdString());
}

// No unit can open, end or abort a job except through TTravailImpression: the printer's job
// calls are out of reach, so a job cannot be left open by hand.
template <class T>
concept JobOuvrableSansGarde = requires(T& p) { p.BeginDoc(); } || requires(T& p) { p.EndDoc(); } ||
                               requires(T& p) { p.Abort(); };
static_assert(!JobOuvrableSansGarde<TImprimante>);

}  // namespace

// A page that throws midway: the job is withdrawn, its file never written, and the next job
// prints its own page alone.
TEST(Imprimante, PageThatThrowsLeavesNoJobOpenAndNothingPrinted)
{
    QTemporaryDir dossier;
    const QString echec = dossier.filePath(QStringLiteral("echec.pdf"));
    const QString suivant = dossier.filePath(QStringLiteral("suivant.pdf"));
    TImprimante& imp = Printer();
    const auto Page = [&imp](const QString& texte, bool echoue) {
        TTravailImpression travail(imp);
        ASSERT_TRUE(travail.Ouvert());
        imp.Canvas().Font.Name = "Arial";
        imp.Canvas().Font.Size = 12;
        imp.Canvas().TextOut(500, 500, texte);
        if (echoue) throw std::runtime_error("page");
        travail.Terminer();
    };
    qputenv("VESPRA_PRINT_PDF", echec.toUtf8());
    ASSERT_TRUE(imp.ExecuterDialogue());
    EXPECT_THROW(Page(QStringLiteral("Rate"), true), std::runtime_error);
    EXPECT_FALSE(imp.Printing());
    EXPECT_TRUE(!QFile::exists(echec) || QFile(echec).size() == 0);

    qputenv("VESPRA_PRINT_PDF", suivant.toUtf8());
    ASSERT_TRUE(imp.ExecuterDialogue());
    Page(QStringLiteral("Suivante"), false);
    qunsetenv("VESPRA_PRINT_PDF");
    EXPECT_FALSE(imp.Printing());
    EXPECT_TRUE(!QFile::exists(echec) || QFile(echec).size() == 0);
    const QString texte = TextePdfImprimante(suivant);
    EXPECT_TRUE(texte.contains(QStringLiteral("Suivante"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("Rate"))) << texte.toStdString();
    EXPECT_EQ(texte.count(QChar('\f')), 1);
}

TEST(Canvas, WindowsCodePageLetters)
{
    EXPECT_EQ(CarAnsi(0xD5), QString(QChar(0xD5)));  // "Õ"
    EXPECT_EQ(CarAnsi(0x80), QString(QChar(0x20AC)));
    EXPECT_EQ(CarAnsi('A'), QStringLiteral("A"));
    EXPECT_EQ(RgbDeTColor(0x0000FF), qRgb(255, 0, 0));
    EXPECT_EQ(TColorDeRgb(qRgb(1, 2, 3)), 0x030201u);
}

// A chart redrawn at every instant: the fill over the whole picture wipes what the picture
// remembers of the drawing before, the lines and texts that reach past its edges too (the axes,
// the outer labels). Kept, they piled up redraw after redraw, a window's memory growing with every
// instant it showed until the surface's bound of 50,000 strokes. Once drawn, the picture remembers
// one drawing's worth whatever the number of redraws.
TEST(CanvasEncombrement, ARedrawOverTheWholePictureLeavesNothingOfTheOneBefore)
{
    TCanvasImage c(400, 300);
    ASSERT_NE(c.Encombrement(), nullptr);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    size_t traits = 0, textes = 0;
    for (int redessin = 1; redessin <= 50; ++redessin) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFFFFFF;
        c.FillRect(Rect(0, 0, 400, 300));
        c.Pen.Width = 1;
        c.MoveTo(-40, 150 + redessin % 3);  // an axis through the picture, past both its edges
        c.LineTo(440, 150 + redessin % 3);
        c.MoveTo(200, -30);
        c.LineTo(200, 150);  // one past the top edge
        c.MoveTo(10, 10);
        c.LineTo(60, 40);  // one inside
        c.Brush.Style = bsClear;
        c.TextOut(370, 280, QStringLiteral("12°34"));  // a label past the bottom right corner
        c.TextOut(20, 20, QStringLiteral("Soleil"));
        if (redessin == 1) {
            traits = c.Encombrement()->NombreTraits();
            textes = c.Encombrement()->BoitesTextes().size();
        }
    }
    EXPECT_EQ(traits, 3u);
    EXPECT_EQ(c.Encombrement()->NombreTraits(), traits);
    EXPECT_EQ(c.Encombrement()->BoitesTextes().size(), textes);
    // What the last drawing shows is still remembered.
    EXPECT_FALSE(c.Encombrement()->Libre(QRect(100, 148, 10, 6)));
}

// Labels that a wheel's placement keeps apart as one would read them together: two numbers closer
// than a blank ("09°0712°07"), and a house numeral beside a number, either side ("X15°", "23°IX"),
// closer than a blank of its capitals; two numerals, or a word, read apart.
TEST(CanvasEncombrement, ANumeralBesideANumberReadsAsOneWithIt)
{
    const struct {
        const char *gauche, *droite;
        int ecart;
        bool un;
    } cas[] = {{"X", "15°", 1, true},      {"IX", "23°", 3, true},        {"23°", "IX", 2, true},
               {"11°49", "II", 3, true},  {"X", "15°", 6, false},        {"09°07", "12°07", 1, true},
               {"09°07", "12°07", 4, false}, {"III", "IV", 1, false},     {"IX", "Soleil", 1, false},
               {"Soleil", "15°", 1, false}};
    for (const auto& k : cas) {
        // Boxes 12 pixels high, `ecart` blank pixels between them.
        const QRect g(100, 50, 20, 12), d(120 + k.ecart, 52, 24, 12);
        const QString tg = QString::fromUtf8(k.gauche), td = QString::fromUtf8(k.droite);
        EXPECT_EQ(TextesSeLisentEnUn(g, tg, d, td), k.un) << k.gauche << " | " << k.droite << ", " << k.ecart;
        EXPECT_EQ(TextesSeLisentEnUn(d, td, g, tg), k.un) << k.droite << " | " << k.gauche << ", " << k.ecart;
    }
}

// A label meets a text written on the surface from the text's first pixel to its last, whichever
// of the three questions asks (free of everything, of strokes and texts on a background, of texts
// alone): a box sharing its last column or row, or its first, is not free, one beside it is; a box
// given from its far corner (of negative size) reaches from its near side as Qt reads it, and a box
// of no size meets nothing. A house numeral beside the number on its line reads with it while they
// share half their height, and apart a row lower.
TEST(CanvasEncombrement, ALabelMeetsATextFromItsFirstPixelToItsLast)
{
    // Alone on the picture, and among forty labels.
    for (const bool encombree : {false, true}) {
        TCanvasImage c(400, 300);
        c.Brush.Style = bsClear;
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        c.TextOut(100, 100, QStringLiteral("12°34"));
        if (encombree) EcrireLibellesEncombrement(c);
        const TEncombrement& e = *c.Encombrement();
        ASSERT_EQ(e.BoitesTextes().size(), encombree ? 41u : 1u);
        const QRect t = e.BoitesTextes().front();
        ASSERT_GT(t.height(), 6);
        const struct {
            const char* ou;
            QRect boite;
            bool libre;
        } cas[] = {
            {"its last column", QRect(t.right(), t.top() + 2, 6, 3), false},
            {"right of it", QRect(t.right() + 1, t.top() + 2, 6, 3), true},
            {"its first column", QRect(t.left() - 5, t.top() + 2, 6, 3), false},
            {"left of it", QRect(t.left() - 6, t.top() + 2, 6, 3), true},
            {"its last row", QRect(t.left() + 2, t.bottom(), 4, 6), false},
            {"below it", QRect(t.left() + 2, t.bottom() + 1, 4, 6), true},
            {"its first row", QRect(t.left() + 2, t.top() - 5, 4, 6), false},
            {"above it", QRect(t.left() + 2, t.top() - 6, 4, 6), true},
            {"from the far corner, to its last column",
             QRect(QPoint(t.right() + 6, t.top() + 5), QPoint(t.right() - 1, t.top() + 1)), false},
            {"from the far corner, right of it", QRect(QPoint(t.right() + 6, t.top() + 5), QPoint(t.right(), t.top() + 1)),
             true},
            {"from its first column, left of it", QRect(QPoint(t.left(), t.top() + 5), QPoint(t.left() - 7, t.top() + 1)), true},
            {"of no size, inside it", QRect(t.center(), QSize(0, 0)), true},
        };
        for (const auto& k : cas) {
            EXPECT_EQ(e.Libre(k.boite), k.libre) << k.ou << (encombree ? ", among forty labels" : "");
            EXPECT_EQ(e.LibreSurFonds(k.boite), k.libre) << k.ou << (encombree ? ", among forty labels" : "");
            EXPECT_EQ(e.TextesLibres(k.boite), k.libre) << k.ou << (encombree ? ", among forty labels" : "");
        }
        // "IX" a pixel right of the number, as high or a row lower, sharing with it half their height,
        // then a row less.
        const int hauteur = t.height() - t.height() % 2, communes = hauteur / 2;
        for (const int plusBas : {0, 1}) {
            const QRect numeral(t.right() + 2, t.bottom() + 1 - communes + plusBas, 12, hauteur);
            const bool libre = plusBas == 1;
            EXPECT_EQ(e.TextesLibres(numeral, QStringLiteral("IX"), numeral.topLeft()), libre) << plusBas << " row lower";
            EXPECT_EQ(e.Libre(numeral, QStringLiteral("IX"), numeral.topLeft()), libre) << plusBas << " row lower";
        }
    }
}

// Wherever the number stands on a picture crowded with labels, a numeral a pixel or two beside it,
// either side, on its line, reads with it, and one more than a blank apart does not: the number
// written at each of forty neighbouring places.
TEST(CanvasEncombrement, ANumeralReadsWithTheNumberBesideItWhereverItStands)
{
    for (int x = 100; x < 140; ++x) {
        TCanvasImage c(400, 300);
        c.Brush.Style = bsClear;
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        c.TextOut(x, 100, QStringLiteral("12°34"));
        EcrireLibellesEncombrement(c);
        const TEncombrement& e = *c.Encombrement();
        ASSERT_EQ(e.BoitesTextes().size(), 41u);
        const QRect t = e.BoitesTextes().front();
        const struct {
            const char* ou;
            QRect boite;
            bool libre;
        } cas[] = {
            {"a pixel right", QRect(t.right() + 2, t.top(), 12, t.height()), false},
            {"two pixels right", QRect(t.right() + 3, t.top(), 12, t.height()), false},
            {"a pixel left", QRect(t.left() - 13, t.top(), 12, t.height()), false},
            {"far right", QRect(t.right() + 40, t.top(), 12, t.height()), true},
        };
        for (const auto& k : cas)
            EXPECT_EQ(e.TextesLibres(k.boite, QStringLiteral("IX"), k.boite.topLeft()), k.libre) << k.ou << ", at " << x;
    }
}

// A picture crowded with labels wiped, then written again elsewhere (a chart redrawn at another
// instant, a flood fill over its labels): each new text is met where it stands, none where the
// wiped ones stood.
TEST(CanvasEncombrement, TextsWrittenAfterAWipeAreMetWhereTheyStand)
{
    for (const bool remplissage : {false, true}) {
        TCanvasImage c(400, 300);
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        c.Pen.Color = 0xC0C0C0;
        c.Brush.Style = bsClear;
        c.Rectangle(0, 0, 400, 300);
        c.TextOut(40, 40, QStringLiteral("Soleil"));
        c.TextOut(300, 40, QStringLiteral("Lune"));
        EcrireLibellesEncombrement(c);
        const QRect avant(45, 43, 8, 5);
        ASSERT_FALSE(c.Encombrement()->Libre(avant));
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFFFFFF;
        if (remplissage)
            c.FloodFill(200, 150, 0xC0C0C0, fsBorder);
        else
            c.FillRect(Rect(0, 0, 400, 300));
        c.Brush.Style = bsClear;
        c.TextOut(200, 220, QStringLiteral("Mars"));
        EcrireLibellesEncombrement(c);
        const QRect apres(205, 223, 8, 5);
        EXPECT_TRUE(c.Encombrement()->Libre(avant)) << (remplissage ? "flood fill" : "fill");
        EXPECT_FALSE(c.Encombrement()->Libre(apres)) << (remplissage ? "flood fill" : "fill");
        EXPECT_FALSE(c.Encombrement()->LibreSurFonds(apres)) << (remplissage ? "flood fill" : "fill");
    }
}

// What a picture shows is its own, from its making to its end: another picture, made beside it or
// later, starts from nothing; a new size wipes it; the wheels' glyphs go with it.
TEST(CanvasEncombrement, EachPictureRemembersItsOwnDrawing)
{
    auto a = std::make_unique<TCanvasImage>(400, 300);
    TCanvasImage b(400, 300);
    a->Font.Name = QStringLiteral("Arial");
    a->Font.Size = 12;
    a->TextOut(20, 20, QStringLiteral("Soleil"));
    a->Pen.Width = 3;
    a->MoveTo(0, 200);
    a->LineTo(400, 200);
    const QRect surTexte(25, 22, 10, 5), surLigne(100, 195, 10, 10), ailleurs(300, 80, 20, 10);
    ASSERT_NE(a->Encombrement(), nullptr);
    ASSERT_NE(b.Encombrement(), nullptr);
    EXPECT_FALSE(a->Encombrement()->Libre(surTexte));
    EXPECT_FALSE(a->Encombrement()->Libre(surLigne));
    EXPECT_TRUE(a->Encombrement()->Libre(ailleurs));
    EXPECT_TRUE(b.Encombrement()->Libre(surTexte));
    EXPECT_TRUE(b.Encombrement()->Libre(surLigne));

    a->RetenirGlyphesRoue(QPoint(200, 150), {QRect(190, 140, 20, 20)});
    a->RetenirGlyphesRoue(QPoint(50, 50), {QRect(40, 40, 20, 20)});
    ASSERT_NE(a->GlyphesRoue(QPoint(200, 150)), nullptr) << "a second wheel leaves the first one's glyphs";
    EXPECT_EQ(a->GlyphesRoue(QPoint(200, 150))->front(), QRect(190, 140, 20, 20));
    EXPECT_EQ(b.GlyphesRoue(QPoint(200, 150)), nullptr);
    a->RetenirGlyphesRoue(QPoint(200, 150), {QRect(0, 0, 5, 5)});
    EXPECT_EQ(a->GlyphesRoue(QPoint(200, 150))->front(), QRect(0, 0, 5, 5)) << "the wheel drawn again replaces its own";

    // A fill over a wheel's glyphs wipes them with what lies under it.
    a->Brush.Style = bsSolid;
    a->FillRect(Rect(30, 30, 70, 70));
    EXPECT_EQ(a->GlyphesRoue(QPoint(50, 50)), nullptr);
    EXPECT_NE(a->GlyphesRoue(QPoint(200, 150)), nullptr);

    a->Redimensionner(400, 300);
    EXPECT_TRUE(a->Encombrement()->Libre(surTexte));
    EXPECT_TRUE(a->Encombrement()->Libre(surLigne));
    EXPECT_EQ(a->GlyphesRoue(QPoint(200, 150)), nullptr);

    // A picture made where another one ended starts from nothing.
    a->TextOut(20, 20, QStringLiteral("Soleil"));
    a.reset();
    auto c = std::make_unique<TCanvasImage>(400, 300);
    EXPECT_TRUE(c->Encombrement()->Libre(surTexte));

    TCanvasEnregistreur enregistreur;
    EXPECT_EQ(enregistreur.Encombrement(), nullptr) << "a test's recording does not remember";
    enregistreur.RetenirGlyphesRoue(QPoint(1, 1), {QRect(0, 0, 2, 2)});
    EXPECT_NE(enregistreur.GlyphesRoue(QPoint(1, 1)), nullptr) << "but keeps the wheels' glyphs";
}

// A box meets a stroke wherever it lies along the stroke, however far from where the stroke starts:
// a ring round a whole wheel, a long slanting line and a disc, against boxes all over the picture,
// each answered as the geometry answers it (boxes within a few pixels of a stroke's edge, where
// the pen's rounding decides, are left out).
TEST(CanvasEncombrement, ABoxMeetsAStrokeAnywhereAlongIt)
{
    TCanvasImage c(900, 900);
    c.Brush.Style = bsClear;
    c.Pen.Width = 1;
    const QPointF centre(449.5, 449.5);
    const double rayon = 399.5;
    c.Ellipse(50, 50, 850, 850);
    c.Pen.Width = 3;
    const QLineF ligne(20, 880, 880, 30);
    c.MoveTo(20, 880);
    c.LineTo(880, 30);
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    const QPointF centreDisque(699.5, 699.5);
    const double rayonDisque = 59.5;
    c.Ellipse(640, 640, 760, 760);
    const TEncombrement* e = c.Encombrement();
    ASSERT_NE(e, nullptr);
    // Nearest and farthest distances from a point to a box.
    const auto pres = [](const QRectF& b, QPointF p) {
        return std::hypot(std::max({b.left() - p.x(), 0.0, p.x() - b.right()}),
                          std::max({b.top() - p.y(), 0.0, p.y() - b.bottom()}));
    };
    const auto loin = [](const QRectF& b, QPointF p) {
        return std::hypot(std::max(p.x() - b.left(), b.right() - p.x()), std::max(p.y() - b.top(), b.bottom() - p.y()));
    };
    int essais = 0, occupees = 0;
    for (int y = 0; y + 8 <= 900; y += 7)
        for (int x = 0; x + 12 <= 900; x += 7) {
            const QRect boite(x, y, 12, 8);
            const QRectF b(boite);
            const double p = pres(b, centre), l = loin(b, centre);
            if (std::abs(p - rayon) < 3 || std::abs(l - rayon) < 3) continue;
            const bool surCercle = p < rayon && l > rayon;
            // Only boxes near the line need its points, a pixel apart.
            const QPointF u = (ligne.p2() - ligne.p1()) / ligne.length(), m = b.center() - ligne.p1();
            double d = 1e9;
            if (std::abs(m.x() * u.y() - m.y() * u.x()) < 20)
                for (int k = 0; k <= 1200; ++k) d = std::min(d, pres(b, ligne.pointAt(k / 1200.0)));
            if (d > 0.5 && d < 4) continue;
            const bool surLigne = d <= 0.5;
            const double q = pres(b, centreDisque);
            if (std::abs(q - rayonDisque) < 3) continue;
            const bool surDisque = q < rayonDisque;
            const bool libre = !surCercle && !surLigne && !surDisque;
            ++essais;
            occupees += !libre;
            EXPECT_EQ(e->Libre(boite), libre) << x << "," << y << (surCercle ? " ring" : "") << (surLigne ? " line" : "")
                                              << (surDisque ? " disc" : "");
        }
    EXPECT_GT(essais, 10000);
    EXPECT_GT(occupees, 500);
}

// A thick line keeps labels off its whole width, not only off its middle: boxes beside it, inside
// its half width, anywhere along it (wherever the squares of the surface's index part it), are
// taken; boxes a little beyond its margin are free.
TEST(CanvasEncombrement, AThickLineTakesItsWholeWidthAlongItsLength)
{
    const struct {
        const char* nom;
        QLineF ligne;
        int largeur;
    } cas[] = {
        {"level", QLineF(40, 451, 860, 451), 15},
        {"upright", QLineF(449, 30, 449, 870), 15},
        {"slanting", QLineF(30, 860, 870, 45), 21},
        {"gently slanting", QLineF(30, 300, 870, 420), 11},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TCanvasImage toile(900, 900);
        toile.Pen.Width = c.largeur;
        toile.MoveTo(int(c.ligne.x1()), int(c.ligne.y1()));
        toile.LineTo(int(c.ligne.x2()), int(c.ligne.y2()));
        const TEncombrement* e = toile.Encombrement();
        ASSERT_NE(e, nullptr);
        const double demi = c.largeur / 2.0;
        const QPointF u = (c.ligne.p2() - c.ligne.p1()) / c.ligne.length();
        const QPointF n(-u.y(), u.x());
        int prises = 0, libres = 0;
        for (double t = 0.05; t <= 0.95; t += 0.004)
            for (const double cote : {-1.0, 1.0})
                // The free ones beyond the pen's square corner, as a slanting stroke's margin is
                // kept on either axis.
                for (const double d : {demi - 4, demi - 2, demi * std::sqrt(2.0) + 3, demi * std::sqrt(2.0) + 6}) {
                    // A 3 x 3 box whose nearest corner lies `d` from the line's middle.
                    const QPointF p = c.ligne.pointAt(t) + n * (cote * (d + 2.2));
                    const QRect boite(int(std::lround(p.x() - 1.5)), int(std::lround(p.y() - 1.5)), 3, 3);
                    const bool prise = d < demi;
                    (prise ? prises : libres) += 1;
                    EXPECT_EQ(e->Libre(boite), !prise) << "t " << t << " side " << cote << " distance " << d;
                }
        EXPECT_GT(prises, 400);
        EXPECT_GT(libres, 400);
    }
}

// The printer's pages remember, each page from nothing.
TEST(CanvasEncombrement, EachPrinterPageStartsFromNothing)
{
    QTemporaryDir dossier;
    qputenv("VESPRA_PRINT_PDF", dossier.filePath(QStringLiteral("pages.pdf")).toUtf8());
    TImprimante& imp = Printer();
    ASSERT_TRUE(imp.ExecuterDialogue());
    {
        TTravailImpression travail(imp);
        TCanvas& c = imp.Canvas();
        ASSERT_NE(c.Encombrement(), nullptr);
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 12;
        c.TextOut(500, 500, QStringLiteral("Page"));
        c.RetenirGlyphesRoue(QPoint(1000, 1000), {QRect(990, 990, 20, 20)});
        EXPECT_FALSE(c.Encombrement()->Libre(QRect(510, 510, 10, 10)));
        imp.NewPage();
        EXPECT_TRUE(c.Encombrement()->Libre(QRect(510, 510, 10, 10)));
        EXPECT_EQ(c.GlyphesRoue(QPoint(1000, 1000)), nullptr);
        travail.Terminer();
    }
    qunsetenv("VESPRA_PRINT_PDF");
}

// A flood fill wipes what it paints over: the life clock fills its transit ring white for each
// new instant, and the labels of the instant before, kept in the picture's memory, pushed the new
// ones out of the ring. The texts the fill covered are forgotten; those it did not reach (outside
// the border, or across it) and the border itself stay.
TEST(CanvasEncombrement, AFloodFillForgetsTheTextsItPaintsOver)
{
    TCanvasImage c(300, 200);
    c.Pen.Color = 0xC0C0C0;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    c.Rectangle(20, 20, 180, 180);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = 0x0000FF;
    c.TextOut(60, 60, QStringLiteral("21°45"));   // inside the border
    c.TextOut(220, 60, QStringLiteral("03°39"));  // outside it
    c.TextOut(165, 120, QStringLiteral("13°48"));  // across it
    const TEncombrement& e = *c.Encombrement();
    const QRect dedans(62, 62, 8, 6), dehors(222, 62, 8, 6), aCheval(167, 122, 8, 6), bord(15, 100, 10, 4);
    ASSERT_FALSE(e.Libre(dedans));
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    c.FloodFill(100, 100, 0xC0C0C0, fsBorder);
    EXPECT_TRUE(e.Libre(dedans));
    EXPECT_FALSE(e.Libre(dehors));
    EXPECT_FALSE(e.Libre(aCheval));
    EXPECT_FALSE(e.Libre(bord));
}
