// One drawing surface for the whole program: the painting routines draw through this interface
// whether the pixels end up in a window's picture, on the printer's page or in a test's record.
//
// The surface keeps the pen, brush and font of the class library the chart code was written
// for, with the same meanings, so that every drawing routine reads as it was designed:
//  - a pen of width 0 or 1 draws one-pixel lines; a line stops one pixel short of its end point
//    (MoveTo/LineTo and Polyline); wider pens draw solid lines with round ends;
//  - rectangles, ellipses, chords and pies are given by a bounding box whose right and bottom
//    edges lie just outside the shape; they are filled with the brush (unless its style is
//    clear) and outlined with the pen;
//  - arcs, chords and pies run counter-clockwise from the ray through the first radial point
//    to the ray through the second;
//  - TextOut places the text's top-left corner at the point; while the brush is solid the text
//    sits on a box of the brush colour; a font orientation (tenths of a degree, counter-clockwise)
//    turns the text around that corner;
//  - font sizes are points; the surface's PixelsPerInch turns them into pixels.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Varglob.h"  // TColor ($00BBGGRR)

class QPainter;
class QPrinter;
class QWidget;
class TEncombrement;

// A rectangle as the class library gives it: right and bottom are just outside.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
constexpr TRect Rect(int gauche, int haut, int droite, int bas) { return {gauche, haut, droite, bas}; }

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t { pmCopy, pmNot, pmXor, pmNotXor, pmMerge, pmMask, pmBlack, pmWhite, pmNop };
// bsHalo is for texts only: the letters written on a narrow halo of the brush colour that hugs
// their strokes, where a box would blank a whole rectangle (a map's names over its coasts); a
// shape filled so is filled solid.
enum TBrushStyle : uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross, bsHalo
};
enum TFillStyle : uint8_t { fsSurface, fsBorder };

// Font styles form a set: combine with |.
using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

struct TPen {
    TColor Color = 0;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = 0xFFFFFF;
    TBrushStyle Style = bsSolid;
};

struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8;              // points
    TFontStyles Style = 0;
    TColor Color = 0;
    int Orientation = 0;       // tenths of a degree, counter-clockwise
    void SetName(const std::string& nom) { Name = QString::fromStdString(nom); }
};

// One primitive as the recording surface keeps it (see TCanvasEnregistreur).
enum class TTypeTrace {
    Ligne,       // Points: the two ends (the second one is not drawn)
    Polyligne,   // Points
    Polygone,    // Points
    Rectangle,   // Boite
    RemplirRect, // Boite, brush only
    Ellipse,     // Boite
    Arc,         // Boite; Points: the two radial points
    Corde,       // Boite; Points: the two radial points
    Secteur,     // Boite; Points: the two radial points
    Texte,       // Points[0]: top-left corner; Texte; Font (with its orientation)
    Remplissage, // Points[0]: seed; Couleur: the border or surface colour; Style
    CopieRect,   // Boite: destination; Source: source rectangle
    Image,       // Boite: destination (Draw, StretchDraw)
    Pixel,       // Points[0]; Couleur
};

struct TTrace {
    TTypeTrace Type;
    std::vector<QPoint> Points;
    TRect Boite;
    TRect Source;
    QString Texte;
    TColor Couleur = 0;
    TFillStyle Style = fsBorder;
    TPen Pen;
    TBrush Brush;
    TFont Font;
};

class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas();

    TPen Pen;
    TBrush Brush;
    TFont Font;
    int CopyMode = 0;  // kept for the routines that set it; copies are always source copies

    // Lines.
    void MoveTo(int x, int y) { PenPos = QPoint(x, y); }
    void LineTo(int x, int y);
    // A line drawn in pieces (a dashed line) takes its whole length from the texts placed after
    // it, gaps included: a label in a gap stands on the line all the same. Draws nothing.
    void RetenirLigneEntiere(QPoint a, QPoint b);
    QPoint PenPos;
    void Polyline(const std::vector<QPoint>& points);

    // Shapes.
    void Polygon(const std::vector<QPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void FillRect(const TRect& r);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Fills, with the brush colour, the area around (x, y) bounded by pixels of the colour
    // (fsBorder) or made of pixels of the colour (fsSurface). Only a surface with pixels can
    // do it: the printer ignores it, so routines meant for paper draw filled shapes instead.
    void FloodFill(int x, int y, TColor couleur, TFillStyle style);

    // Text.
    void TextOut(int x, int y, const QString& texte);
    void TextOut(int x, int y, const std::string& texteUtf8) { TextOut(x, y, QString::fromStdString(texteUtf8)); }
    int TextWidth(const QString& texte) const;
    int TextHeight(const QString& texte) const;
    int TextWidth(const std::string& texteUtf8) const { return TextWidth(QString::fromStdString(texteUtf8)); }
    int TextHeight(const std::string& texteUtf8) const { return TextHeight(QString::fromStdString(texteUtf8)); }
    void TextOut(int x, int y, const char* texteUtf8) { TextOut(x, y, QString::fromUtf8(texteUtf8)); }
    int TextWidth(const char* texteUtf8) const { return TextWidth(QString::fromUtf8(texteUtf8)); }
    int TextHeight(const char* texteUtf8) const { return TextHeight(QString::fromUtf8(texteUtf8)); }
    // The font's height as the class library reports it: negative, the character height in
    // pixels of this surface.
    int FontHeight() const;

    // Pixels and pictures.
    virtual TColor Pixel(int x, int y) const { return 0xFFFFFF; }
    // Copies the source rectangle of another surface into the destination rectangle of this one,
    // stretched when the sizes differ.
    void CopyRect(const TRect& destination, const TCanvas& source, const TRect& rectSource);
    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const TRect& destination, const QImage& image);
    // The pixels of a rectangle of this surface (white where it has none).
    virtual QImage Copie(const TRect& r) const;

    // The surface.
    virtual int PixelsPerInch() const { return 96; }
    virtual TRect ClipRect() const = 0;
    virtual bool EstImprimante() const { return false; }

    // The font this surface would draw with (symbol and substitute faces resolved).
    QFont PoliceQt() const;

    // What the surface shows so far, for the labels that must keep off it
    // (platform/CanvasEncombrement.h); nullptr for a surface that does not remember (a test's
    // recording).
    const TEncombrement* Encombrement() const { return Memoire.get(); }
    // A new page or a new size: what the surface showed is gone, and the wheels drawn on it too.
    void OublierDessin();
    // The boxes of the glyphs and retrograde marks of the wheel drawn about `centre`, kept for the
    // degree labels written about that centre afterwards; a wheel drawn again about the same
    // centre replaces them. Kept until the surface is wiped (OublierDessin) or ends.
    void RetenirGlyphesRoue(QPoint centre, std::vector<QRect> boites);
    // Those boxes, or nullptr when no wheel's glyphs were drawn about `centre`.
    const std::vector<QRect>* GlyphesRoue(QPoint centre) const;
    // The same for the twelve sign glyphs of the ring drawn about `centre`, for the pointers drawn
    // across the ring afterwards, which pass behind them.
    void RetenirSignesRoue(QPoint centre, std::vector<QRect> boites);
    const std::vector<QRect>* SignesRoue(QPoint centre) const;
    // The boxes of the marks dashed lines wrote in their gaps on this surface, page by page, while
    // a TMarquesDistinctes (drawing/FonctionTrace.h) on it lives; none otherwise.
    std::optional<std::map<int, std::vector<QRect>>> MarquesEcarts;

protected:
    // A surface whose pictures last (a window's image, the printer's pages) remembers what it
    // shows; its constructor asks for it.
    void Memoriser();

    // What each surface does with a primitive; the state (pen, brush, font) is read from the members.
    virtual void Tracer(const TTrace& trace) = 0;
    virtual QFontMetrics Metriques() const;

private:
    // Notes what a primitive covers, where the surface remembers.
    void Retenir(const TTrace& t);
    std::unique_ptr<TEncombrement> Memoire;
    std::vector<std::pair<QPoint, std::vector<QRect>>> GlyphesRoues, SignesRoues;
    TTrace Nouveau(TTypeTrace type) const;
    // Primitives that differ only by their kind: a list of points, a box, or a box with the
    // two points that bound an arc (arc, chord, pie).
    void TracerPoints(TTypeTrace type, const std::vector<QPoint>& points);
    void TracerBoite(TTypeTrace type, const TRect& boite);
    void TracerArc(TTypeTrace type, const TRect& boite, QPoint debut, QPoint fin);
};

// The primitives drawn on every surface so far (lines, texts, pictures...): what the bench counts
// of a window's drawing.
uint64_t NbTracesDessines();

// A surface on a picture in memory: windows' images and clipboard copies. Lines are drawn pixel
// for pixel as the class library does (no smoothing), so fills bounded by lines stay closed.
class TCanvasImage : public TCanvas {
public:
    explicit TCanvasImage(int largeur, int hauteur, TColor fond = 0xFFFFFF);
    explicit TCanvasImage(QImage* image);  // draws on an image owned by the caller
    ~TCanvasImage() override;

    QImage& ImageQt() { return *Cible; }
    const QImage& ImageQt() const { return *Cible; }
    // Changes the size of the picture (contents lost, filled with the colour).
    void Redimensionner(int largeur, int hauteur, TColor fond = 0xFFFFFF);

    TColor Pixel(int x, int y) const override;
    QImage Copie(const TRect& r) const override;
    TRect ClipRect() const override;

protected:
    void Tracer(const TTrace& trace) override;

private:
    std::unique_ptr<QImage> Propre;
    QImage* Cible;
};

// A surface that keeps every primitive with the pen, brush and font of the moment, for tests that
// check geometry. Texts are measured in the real fonts at 96 pixels per inch.
class TCanvasEnregistreur : public TCanvas {
public:
    explicit TCanvasEnregistreur(int largeur = 1000, int hauteur = 1000) : Largeur(largeur), Hauteur(hauteur) {}

    std::vector<TTrace> Traces;
    bool Imprimante = false;  // poses as the printer's surface (paper colours and pens)
    int Resolution = 96;

    void Effacer() { Traces.clear(); }
    // The traces of one kind, in drawing order.
    std::vector<const TTrace*> DuType(TTypeTrace type) const;
    // The texts written, in drawing order.
    std::vector<const TTrace*> Textes(const QString& texte) const;

    int PixelsPerInch() const override { return Resolution; }
    TRect ClipRect() const override { return Rect(0, 0, Largeur, Hauteur); }
    bool EstImprimante() const override { return Imprimante; }

protected:
    void Tracer(const TTrace& trace) override { Traces.push_back(trace); }

private:
    int Largeur, Hauteur;
};

// The printer: pages in printer pixels (600 per inch), drawn with the same routines as the screen.
// When VESPRA_PRINT_PDF names a file, the print dialog is skipped and the pages go to that file.
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

class TCanvasImprimante;

class TImprimante {
public:
    TImprimante();
    ~TImprimante();

    // The print dialog: true when the user confirms (always, without a dialog, when
    // VESPRA_PRINT_PDF names a file). A stay-on-top window passes itself as the parent so that
    // the dialog opens above it.
    bool ExecuterDialogue(QWidget* parent = nullptr);
    void NewPage();
    bool Printing() const;
    int PageWidth() const;
    int PageHeight() const;
    int PageNumber() const { return NumeroPage; }
    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation orientation);
    QString Title;
    // The printer's surface. A test can put a recording surface in its place; nullptr restores it.
    TCanvas& Canvas();
    void RemplacerCanvas(TCanvas* canvas);
    QPrinter& PrinterQt();
    // Who refused the job: the file the pages were to go to, or the printer, as a French phrase.
    QString RefusTravail() const;

private:
    // A job opens and closes only through TTravailImpression, so that none is left open.
    friend class TTravailImpression;
    void BeginDoc();
    // False when the file or the printer did not take the pages.
    bool EndDoc();
    void Abort();
    void PreparerSortiePdf();
    // A job into a PDF file draws its pages in memory: the file is written, through the program's
    // one write path (aside, then renamed), only once the whole document is there, so that a full
    // disk or a failed page leaves the file the user had, never an empty or a cut one.
    void OuvrirPdfEnMemoire();
    void FermerPdfEnMemoire();
    std::unique_ptr<QPrinter> ImprimanteQt;
    // The job's document gathered in memory (none outside a job into a file) and the file it goes to.
    struct TRecueilPdf;
    std::unique_ptr<TRecueilPdf> PdfEnMemoire;
    QString FichierPdf;
    // Why the file refused the last job, when it is known more precisely than by looking at it.
    QString CauseRefus;
    std::unique_ptr<TCanvasImprimante> CanvasPropre;
    TCanvas* CanvasRemplace = nullptr;
    int NumeroPage = 0;
};

TImprimante& Printer();

// The one way to print: built, it opens a job on the printer; Terminer() sends its pages. Left
// without Terminer (a page threw, or the caller returned midway) it withdraws the job, so nothing
// of a failed page reaches the paper or the file, and the next job starts clean. A job that cannot
// start, or whose pages the file or the printer did not take, is told here, once, in a French box
// naming the file or the printer: Ouvert() is then false and the pages draw on nothing, and
// Terminer() returns false.
class TTravailImpression {
public:
    explicit TTravailImpression(TImprimante& imprimante = Printer());
    ~TTravailImpression();
    TTravailImpression(const TTravailImpression&) = delete;
    TTravailImpression& operator=(const TTravailImpression&) = delete;
    bool Ouvert() const { return Imprimante.Printing(); }
    bool Terminer();
    // Withdraws the job at once, for a caller that tells the user why before leaving.
    void Abandonner();

private:
    TImprimante& Imprimante;
};

// The height of the screen in pixels, which some pen widths depend on. Tests may fix it
// (0 goes back to the real screen).
int HauteurEcran();
void ForcerHauteurEcran(int hauteur);

// Conversions between the class library's colours ($00BBGGRR) and Qt's.
QRgb RgbDeTColor(TColor couleur);
TColor TColorDeRgb(QRgb rgb);

// A Windows-1252 character as a one-letter text: glyph letters of the symbol fonts are given by
// their code in that code page (chr(185 + n) for the aspects, "Õ" and "Ö" for the parallels).
QString CarAnsi(unsigned char code);
// That letter alone, for a text built in place.
QChar LettreAnsi(unsigned char code);
// A text of such letters, one a byte.
QString TexteAnsi(const std::string& octets);

// The part of the segment inside the box, as the fractions of the segment where it enters and
// leaves (Liang-Barsky clipping); false when it misses the box.
bool FractionsSegmentDansBoite(const QLineF& l, const QRectF& b, double& t0, double& t1);
