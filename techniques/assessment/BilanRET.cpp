/*
 * Shows, draws and prints an assessment of the current chart. EntreesBilanRET turns the shared
 * chart data into longitudes and domitudes, CalculerBilanRET makes a TBilanRET from them, and the
 * window fills its three grids and two pictures from that result. Screen and printer share the
 * matrix drawing, while the printed tables take their text back from the filled grids. The
 * constructor must therefore compute before it lays out, since Disposer measures the grids'
 * contents; Disposer runs again when the window is resized.
 */
#include "techniques/assessment/BilanRET.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"


void TImageLosange::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The picture is stretched to the widget; Disposer gives the widget the picture's proportions,
    // so the figure is not distorted.
    p.drawImage(rect(), picture);
}

void TImageLosange::mousePressEvent(QMouseEvent* e)
{
    // The callback is optional: calling an empty std::function would throw.
    if (e->button() == Qt::RightButton && OnClicDroit) OnClicDroit();
}

namespace {

// A TColor holds blue, green, red from its high byte down: 0x00A7F0 is red F0, green A7, blue 00,
// an orange.
constexpr TColor OrangeRET = 0x00A7F0, RoseRET = 0x8000FF, BleuRET = 0xFFB61E, MagentaRET = 0xFF00FF;
constexpr TColor BlancRET = 0xFFFFFF, NoirRET = 0;

const char* const MessageExplicationsRET = "ExplanationsRET.txt";
constexpr int LongueurLigneExplication = 200;

// Level colour (R, E, T) of a planet; the Moon's glyph is magenta, its cell white.
TColor CouleurNiveau(int p, bool cellule)
{
    // Tested first, because 2 would also pass the p <= 7 test below. The other groups follow the
    // rows of CasesRET: 1, 3, 4 in row 2, then 5 to 7 in row 1, then 8 to 10 in row 0.
    if (p == 2) return cellule ? BlancRET : MagentaRET;
    if (p == 1 || p == 3 || p == 4) return OrangeRET;
    if (p <= 7) return RoseRET;
    return BleuRET;
}

// The colour by column of CasesRET, as CouleurNiveau goes by row: 1, 6, 8 are in column 0, 4, 5, 9
// in column 1, and 3, 7, 10 in column 2. The Moon (2) takes the default white. A change to the
// matrix must be carried into both functions.
TColor CouleurFonction(int p)
{
    switch (p) {
    case 1: case 6: case 8: return OrangeRET;
    case 4: case 5: case 9: return RoseRET;
    case 3: case 7: case 10: return BleuRET;
    default: return BlancRET;
    }
}

// The cell of each planet in the matrix: row i (2 R, 1 E, 0 T) and column j (0 r, 1 e, 2 t).
struct TCaseRET {
    int i, j;
};
// Indexed by planet number. Entries 0 and 2 are fillers: there is no planet 0, and the Moon is
// placed outside the nine cells by DessinerLosangeRET.
constexpr TCaseRET CasesRET[11] = {{0, 0}, {2, 0}, {0, 0}, {2, 2}, {2, 1}, {1, 1},
                                   {1, 0}, {1, 2}, {0, 0}, {0, 1}, {0, 2}};

// The symbol font carries planets 1 to 10 on the letters "A" to "J".
QString Glyphe(int p) { return QString(QChar(64 + p)); }

// A square standing on its corner, listed from the top clockwise; h is half its diagonal, so two
// neighbours along a diagonal axis touch when their centres are 2h apart.
std::vector<QPoint> Losange(int cx, int cy, int h)
{
    return {QPoint(cx, cy - h), QPoint(cx + h, cy), QPoint(cx, cy + h), QPoint(cx - h, cy)};
}

// Centres vertically on the height of "A", so that glyphs and digits in one font share the same
// line.
void TexteCentreHauteurA(TCanvas& c, int cx, int cy, const QString& t)
{
    c.TextOut(cx - c.TextWidth(t) / 2, cy - c.TextHeight(QStringLiteral("A")) / 2, t);
}

void TexteCentreH(TCanvas& c, int cx, int y, const QString& t) { c.TextOut(cx - c.TextWidth(t) / 2, y, t); }

// The places shaded in the lozenge for n angular planets: black 1..noirs, hatched up to hachures.
void PlacesOmbreesRET(int n, int& noirs, int& hachures)
{
    // Ranks 1 to noirs are black and those from noirs + 1 to hachures are hatched. With 3 angular
    // planets, 1 to 3 are black and 4 to 7 hatched. From 6 on, the limit falls as 14 - n: 8 gives
    // 5 and 6, while 10 gives 4 and 4, so nothing is hatched.
    if (n == 0) noirs = 4, hachures = 7;
    else if (n <= 2) noirs = 2, hachures = 6;
    else if (n == 3) noirs = 3, hachures = 7;
    else if (n == 4) noirs = 4, hachures = 7;
    else if (n == 5) noirs = 5, hachures = 5;
    else noirs = std::min(5, 14 - n), hachures = std::max(noirs, 14 - n);
}

}  // namespace

// Fills entries 1 to 10 of both tables from the shared chart data; entry 0 is left as it was. The
// latitude comes in radians, as does the RAMC passed on with it.
void EntreesBilanRET(float latitude, TParPlanete& longitudes, TParPlanete& domitudes)
{
    // The RAMC of the chart's own cusps, so that a planet on the MC stands at 270 exactly.
    const double ramc = RamcApparent(JourJulien, LongitudeLieu) * DegVersRad;
    for (int p = 1; p <= 10; ++p) {
        // The stored positions are in radians; the assessment takes degrees.
        longitudes[p] = float(Positions[p][6] * RadVersDeg);
        domitudes[p] = DomitudeRET(ramc, latitude, AscDroites[p], Declinaisons[p]);
    }
}

// Draws the whole left picture: formula, column of ranks, lozenge and hemisphere disc. Main
// anchors follow W and H, but cells, letters and the disc have fixed pixel sizes, so a picture of
// another size would change their spacing, not their scale.
void DessinerLosangeRET(TCanvas& c, const TBilanRET& b, int W, int H)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = BlancRET;
    c.Pen.Color = BlancRET;
    c.Pen.Width = 1;
    c.FillRect(Rect(0, 0, W, H));

    // The formula.
    PolicePage(c, QStringLiteral("Arial"), 12, 0x0000FF, fsBold);
    c.Brush.Style = bsClear;
    TexteCentreH(c, W / 2, int(Round(0.48 * H)), QString::fromStdString(b.Formule));

    // The HP column: a diamond per place, the planet's disc in its function colour.
    for (int k = 0; k <= 9; ++k) {
        // OrdreHP counts from 1: its entry k + 1 is the planet ranked there. Centres 36 apart with
        // a half-height of 18 make the diamonds touch: the first ends at 68, where the second
        // begins.
        const int p = b.OrdreHP[k + 1], cy = 50 + 36 * k;
        c.Pen.Color = NoirRET;
        c.Pen.Width = 2;
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurNiveau(p, true);
        c.Polygon(Losange(68, cy, 18));
        c.Pen.Width = 1;
        c.Brush.Color = CouleurFonction(p);
        c.Ellipse(68 - 7, cy - 7, 68 + 8, cy + 8);
        c.Brush.Style = bsClear;
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 11, 0x808080);
        const int gy = cy - c.TextHeight(QStringLiteral("A")) / 2;
        // A grey glyph first, then the coloured one a pixel up and to the left, which leaves the
        // grey as a shadow. The lozenge below does the same with two pixels.
        c.TextOut(14, gy, Glyphe(p));
        c.Font.Color = CouleurNiveau(p, false);
        c.TextOut(13, gy - 1, Glyphe(p));
        PolicePage(c, QStringLiteral("Arial"), 12, NoirRET, fsBold);
        c.TextOut(109, cy - c.TextHeight(QStringLiteral("A")) / 2, QString::number(k + 1));
    }

    // The lozenge: the nine cells turned by 45°, the Moon's above the top corner.
    const int h = 36, x0 = int(Round(0.55 * W)), y0 = int(Round(0.148 * H)) + int(Round(3.1 * 36));
    int noirs, hachures;
    PlacesOmbreesRET(b.NbAngulaires, noirs, hachures);
    for (int p = 1; p <= 10; ++p) {
        // Turning the matrix puts cell (0, 0) at the left corner (x0, y0): a row up moves right
        // and up, a column on moves right and down. The Sun's cell (2, 0) lands at x0 + 72, y0 -
        // 72. The Moon's centre, at y0 - 144, is two half-diagonals higher, so the two cells
        // touch.
        const int cx = p == 2 ? x0 + 2 * h : x0 + h * (CasesRET[p].i + CasesRET[p].j);
        const int cy = p == 2 ? y0 - 4 * h : y0 + h * (CasesRET[p].j - CasesRET[p].i);
        // Here a cell's position belongs to the planet and its rank decides the shading;
        // DessinerMatriceRET does the reverse and places planets by rank.
        const int place = b.RangHP[p];
        c.Pen.Color = NoirRET;
        c.Pen.Width = 2;
        c.Brush.Style = bsSolid;
        c.Brush.Color = BlancRET;
        if (place >= 1 && place <= noirs) c.Brush.Color = NoirRET;
        c.Polygon(Losange(cx, cy, h));
        // A second polygon over the white one, so that the gaps of the hatching show white.
        if (place > noirs && place <= hachures) {
            c.Brush.Style = bsDiagCross;
            c.Brush.Color = 0x646464;
            c.Polygon(Losange(cx, cy, h));
        }
        c.Brush.Style = bsClear;
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 18, 0xC0C0C0);
        const int gx = cx - c.TextWidth(Glyphe(p)) / 2, gy = cy - c.TextHeight(QStringLiteral("A")) / 2;
        c.TextOut(gx + 2, gy + 2, Glyphe(p));
        c.Font.Color = CouleurNiveau(p, false);
        c.TextOut(gx, gy, Glyphe(p));
    }

    PolicePage(c, QStringLiteral("Arial"), 16, NoirRET, fsBold);
    const int a = c.TextWidth(QStringLiteral("R")) / 2;
    // Angles are in tenths of a degree: 450 runs along the rising edge of the lozenge, 3150 along
    // the falling one, and 900 further down sets a label upright.
    TexteIncline(c, x0 - 50, y0 - 40, 450, QStringLiteral("T"));
    TexteIncline(c, x0 - 18, y0 - 72, 450, QStringLiteral("E"));
    TexteIncline(c, x0 + 18, y0 - 108, 450, QStringLiteral("R"));
    TexteIncline(c, x0 + 112 + a, y0 - 130 + a, 3150, QStringLiteral("r"));
    TexteIncline(c, x0 + 152, y0 - 90, 3150, QStringLiteral("e"));
    TexteIncline(c, x0 + 188, y0 - 54, 3150, QStringLiteral("t"));
    c.TextOut(x0 + 72 - a, y0 - int(Round(3.1 * 72)), QStringLiteral("p"));
    c.TextOut(x0 + 72 - a, y0 + int(Round(3.2 * 36)), QStringLiteral("P"));

    // The hemisphere disc: the lower half (below the horizon) dark.
    const int xc = W / 2, yc = int(Round(0.75 * H)), r = 100;
    c.Pen.Color = 0xFF0000;
    c.Pen.Width = 2;
    c.Brush.Style = bsSolid;
    c.Brush.Color = BlancRET;
    DessinerRond(c, xc, yc, r, 0xFF0000);
    c.Brush.Color = 0x4B4B4B;
    c.Chord(xc - r, yc - r, xc + r + 1, yc + r + 1, xc + r, yc, xc - r, yc);
    c.Brush.Style = bsClear;
    c.Pen.Color = NoirRET;
    c.MoveTo(xc - 120, yc);
    c.LineTo(xc + 121, yc);
    c.MoveTo(xc, yc - 120);
    c.LineTo(xc, yc + 121);
    PolicePage(c, QStringLiteral("Arial"), 12, NoirRET);
    const int th = c.TextHeight(QStringLiteral("A"));
    // Entries 0 to 3 are the half-circle totals named in the labels; 4 to 7 are the quadrants,
    // drawn counter-clockwise from the lower left.
    const auto& s = b.Hemispheres;
    TexteCentreH(c, xc, yc - 120 - 2 * th, QStringLiteral("Diurne %1").arg(s[0]));
    TexteCentreH(c, xc, yc + 122 + th / 2, QStringLiteral("Nocturne %1").arg(s[1]));
    const QString orient = QStringLiteral("Oriental %1").arg(s[2]), occid = QStringLiteral("Occidental %1").arg(s[3]);
    TexteIncline(c, xc - 120 - th - 4, yc + c.TextWidth(orient) / 2, 900, orient);
    TexteIncline(c, xc + 122, yc + c.TextWidth(occid) / 2, 900, occid);
    // White for the two numbers on the dark half, black again for the upper two.
    c.Font.Color = BlancRET;
    TexteCentreHauteurA(c, xc - 50, yc + 50, QString::number(s[4]));
    TexteCentreHauteurA(c, xc + 50, yc + 50, QString::number(s[5]));
    c.Font.Color = NoirRET;
    TexteCentreHauteurA(c, xc + 50, yc - 50, QString::number(s[6]));
    TexteCentreHauteurA(c, xc - 50, yc - 50, QString::number(s[7]));
}

// Draws the ten planets in rank order as a turned matrix with a tenth cell below it, on the
// window's picture or on a page. Returns the y of the lowest corner, y + 5q, below which the
// printed page continues.
int DessinerMatriceRET(TCanvas& c, const TBilanRET& b, bool impression, int W, int H)
{
    int q, x, y;
    double echelle = 1;
    if (impression) {
        PolicePage(c, QStringLiteral("Arial"), 9);
        const int w = c.TextWidth(QStringLiteral("a"));
        q = 90;
        // Sets the middle column, at x + 2q, 18 letter widths right of the page's centre; the
        // title is centred on the same axis.
        x = W / 2 + 18 * w - 2 * q;
        y = 89 * w;
        c.Brush.Style = bsClear;
        TexteCentreH(c, x + 2 * q, y - 10 * w, QStringLiteral("Matrice individuelle"));
        c.Pen.Width = 3;
    } else {
        c.Brush.Style = bsSolid;
        c.Brush.Color = BlancRET;
        c.FillRect(Rect(0, 0, W, H));
        // Cells of 30 pixels and glyphs of 12 points fill a picture of the matrix's own size; a
        // smaller picture gets the same figure smaller, so that it stays whole on it.
        echelle = std::min({1.0, double(W) / TFormRET::LargeurMatrice, double(H) / TFormRET::HauteurMatrice});
        // At half the full height the scale is 0.5, so q is 15 and the glyphs fall to their floor
        // of 6 points. At least one pixel keeps the cells from collapsing.
        q = std::max(1, int(Round(30 * echelle)));
        x = int(Round(0.3 * W));
        y = int(Round(0.45 * H));
        c.Pen.Width = 2;
    }
    c.Pen.Color = NoirRET;
    c.Brush.Style = bsClear;
    // Reading order: row R from the top corner, row E, row T towards the bottom corner, then below.
    std::vector<QPoint> centres;
    // The first rank goes to the top corner (x + 2q, y - 2q), the third to the right corner (x +
    // 4q, y), and the ninth to the bottom corner (x + 2q, y + 2q).
    for (int i = 2; i >= 0; --i)
        for (int j = 0; j <= 2; ++j) centres.push_back(QPoint(x + q * (i + j), y + q * (j - i)));
    // Two half-diagonals under the ninth cell, so the tenth touches it.
    centres.push_back(QPoint(x + 2 * q, y + 4 * q));
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), impression ? 9 : std::max(6, int(Round(12 * echelle))));
    for (int k = 0; k < 10; ++k) {
        c.Polygon(Losange(centres[k].x(), centres[k].y(), q));
        TexteCentreHauteurA(c, centres[k].x(), centres[k].y(), Glyphe(b.OrdreHP[k + 1]));
    }
    c.Pen.Width = 1;
    return y + 5 * q;
}

// --- The window ---------------------------------------------------------------------------------

namespace {

// The latitude of the birth record, or a French box and nothing when it cannot be read.
bool LatitudeBilanRET(float& latitude)
{
    double degres = 0;
    if (!LireLatitudeFiche(FicheCourante.Lat, degres)) return false;
    latitude = float(degres * DegVersRad);
    return true;
}

// The initialiser runs at program start and registers the window under its name. The latitude is
// checked here because a factory can return null and open nothing, which a constructor cannot do;
// the value itself is read again by the constructor.
const bool enregistrementRET = EnregistrerFenetre("TFormRET", [](QWidget* proprietaire) -> QWidget* {
    float latitude = 0;
    if (!LatitudeBilanRET(latitude)) return nullptr;
    auto* f = new TFormRET(proprietaire);
    return f;
});

}  // namespace

TFormRET::TFormRET(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(QString::fromUtf8("Bilan R.E.T. : ") + QString::fromStdString(TitreTheme));
    Barre = new QMenuBar(this);
    connect(Barre->addAction("Imprimer"), &QAction::triggered, this,
            [this] { ProtegerAction([this] { Imprimer1Click(); }); });

    // Drawn once at a fixed size, whatever the window's: the clipboard and the printed page take
    // this picture, not the one scaled on screen.
    Losange = QImage(LargeurLosange, HauteurLosange, QImage::Format_RGB32);
    Losange.fill(Qt::white);
    Image1 = new TImageLosange(Losange, this);
    Image1->OnClicDroit = [this] { Image1MouseDown(); };
    Image2 = new TImage(this);

    // Builds a grid from its headings and starting widths. RemplirTables may widen the columns
    // afterwards.
    auto grille = [this](const std::vector<std::pair<const char*, int>>& colonnes) {
        auto* g = new TKStringGrid(this);
        for (const auto& [titre, largeur] : colonnes) {
            auto* col = g->Columns().Add();
            col->SetCaption(QString::fromUtf8(titre));
            col->SetWidth(largeur);
        }
        return g;
    };
    GridFinal = grille({{"HP", 30}, {"HS", 30}, {"Pts", 32}, {"", 30}, {"", 30},
                        {"Saisons", 72}, {"Pts", 32}, {"Maisons", 58}, {"Pts", 32}});
    GridDomitAmas = grille({{"Plan.", 40}, {"Domitude", 72}, {"Zone", 40}, {"Amas      ", 110}, {"Etendue", 64}, {"Poids", 44}});
    GridAspects = grille({{"Aspect", 56}, {"Angul.", 40}, {"Score", 44}, {"", 0}});
    // The hidden column holds the points as padded text; LargeurGrilleRET leaves it out of the
    // width.
    GridAspects->Columns()[3]->SetVisible(false);
    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    // These columns hold letters that mean planets or signs only in the symbol font.
    for (int col : {0, 1}) PoliceColonneGrille(GridFinal, col, symboles, 11);
    PoliceColonneGrille(GridDomitAmas, 0, symboles, 11);
    PoliceColonneGrille(GridDomitAmas, 3, symboles, 11);
    PoliceColonneGrille(GridAspects, 0, symboles, 11);

    // The opening command has checked the latitude (LatitudeBilanRET).
    Latitude = float(SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad);
    // Before Disposer, which needs the filled grids' row counts and widened columns to share out
    // the window.
    CalculerBilan();

    const QRect zone = ZoneBureau();
    PlacerDansBureau(this, QRect(zone.left(), zone.top(), int(Round(0.7 * zone.width())), zone.height()));
    // A laptop's 70 % leaves the aspect list no room beside the tables: the window takes what they need.
    if (const int voulu = Disposer(); voulu > width())
        PlacerDansBureau(this, QRect(zone.left(), zone.top(), voulu, zone.height()));
    // Held to the size just given: on a small desktop the full minimum would force the window past
    // the place it was fitted to.
    setMinimumSize(TailleMinimaleRET().boundedTo(size()));
    show();
}

TFormRET::~TFormRET()
{
}

// Computes the assessment, then refreshes the tables and both pictures; Latitude must be set
// first.
void TFormRET::CalculerBilan()
{
    TParPlanete longitudes{}, domitudes{};
    EntreesBilanRET(Latitude, longitudes, domitudes);
    Bilan = CalculerBilanRET(longitudes, domitudes);
    RemplirTables();
    DessinerLosange();
}

void TFormRET::RemplirTables()
{
    const TBilanRET& b = Bilan;
    // Domitudes and clusters.
    GridDomitAmas->SetRowCount(10);
    int ordre[11];
    for (int p = 1; p <= 10; ++p) ordre[p] = p;
    // Sorts entries 1 to 10 by domitude, entry 0 being unused. A stable sort keeps planets with
    // equal domitudes in number order.
    std::stable_sort(ordre + 1, ordre + 11, [&](int x, int y) { return b.Domitude[x] < b.Domitude[y]; });
    for (int r = 0; r < 10; ++r) {
        const int p = ordre[r + 1];
        GridDomitAmas->SetCells(0, r, Glyphe(p));
        GridDomitAmas->SetCells(1, r, QString::fromStdString(FormaterDegresMinutes(b.Domitude[p])));
        GridDomitAmas->SetCells(2, r, QString::number(b.Zone[p]));
    }
    auto ligneAmas = [&](int r, const TAmasRET& a) {
        // The table has ten rows, so a cluster that would fall below them is left out.
        if (r >= 10) return;
        QString glyphes;
        for (int p : a.Planetes) glyphes += Glyphe(p);
        GridDomitAmas->SetCells(3, r, glyphes);
        GridDomitAmas->SetCells(4, r, QString::fromStdString(FormaterDegresMinutes(a.Etendue)));
        GridDomitAmas->SetCells(5, r, QString::number(a.Poids));
    };
    // Every cluster is listed; the large cluster keeps row 6 unless more clusters fill it.
    for (size_t k = 0; k < b.Amas.size(); ++k) ligneAmas(int(k), b.Amas[k]);
    // Index 5 is the sixth row: 3 clusters leave the large one there, while 7 clusters push it to
    // index 7. With ten or more it is not listed.
    if (b.GrandAmasTrouve) ligneAmas(std::max(5, int(b.Amas.size())), b.GrandAmas);

    // HP, signs, families, seasons, houses.
    GridFinal->SetRowCount(11);
    for (int r = 0; r < 10; ++r) GridFinal->SetCells(0, r, Glyphe(b.OrdreHP[r + 1]));
    for (size_t k = 0; k < b.HierarchieSignes.size() && k < 11; ++k) {
        // Sign 1 is the letter "a" in the symbol font, hence the shift by one; the season and
        // house numbers below index their name tables directly.
        GridFinal->SetCells(1, int(k), QString(QChar('a' + b.HierarchieSignes[k].Numero - 1)));
        GridFinal->SetCells(2, int(k), QString::number(b.HierarchieSignes[k].Somme));
    }
    // Rows 2 and 7 are skipped, which leaves blank lines between groups of two, four and three
    // families.
    constexpr int LignesFamilles[9] = {0, 1, 3, 4, 5, 6, 8, 9, 10};
    for (int f = 0; f < 9; ++f) {
        GridFinal->SetCells(3, LignesFamilles[f], QString::fromUtf8(NomsFamillesRET[f]));
        GridFinal->SetCells(4, LignesFamilles[f], QString::number(b.Familles[f]));
    }
    for (size_t k = 0; k < b.Saisons.size(); ++k) {
        GridFinal->SetCells(5, int(k), QString::fromUtf8(NomsSaisonsRET[b.Saisons[k].Numero]));
        GridFinal->SetCells(6, int(k), QString::number(b.Saisons[k].Somme));
    }
    for (size_t k = 0; k < b.HierarchieMaisons.size() && k < 11; ++k) {
        GridFinal->SetCells(7, int(k), QString::fromUtf8(NumerosMaisons[b.HierarchieMaisons[k].Numero]));
        GridFinal->SetCells(8, int(k), QString::number(b.HierarchieMaisons[k].Somme));
    }

    // Aspects by points.
    static const char LettresAspects[5] = {'m', 'p', 'q', 'r', 'u'};
    GridAspects->SetRowCount(int(b.Aspects.size()));
    for (size_t k = 0; k < b.Aspects.size(); ++k) {
        const TAspectRET& a = b.Aspects[k];
        // Two planets around the aspect's letter, read as three symbols in the symbol font; a.Code
        // must stay between 0 and 4 to index the letters.
        GridAspects->SetCells(0, int(k), Glyphe(a.A) + QChar(LettresAspects[a.Code]) + Glyphe(a.B));
        GridAspects->SetCells(1, int(k), QString(QChar(a.Marque)));
        GridAspects->SetCells(2, int(k), QString::number(a.Points));
        // Padding to three digits makes text order agree with numeric order: "007" comes before
        // "012", and that before "105".
        GridAspects->Columns()[3]->SetValue(int(k), QStringLiteral("%1").arg(a.Points, 3, 10, QChar('0')));
    }
    // A cluster of many planets needs more than its column is given.
    for (TKStringGrid* g : {GridFinal, GridDomitAmas, GridAspects}) ElargirColonnesAuTexte(*g);
}

// Redraws both pictures from the current assessment. The lozenge goes into the stored image and
// Image1 is asked to repaint; the matrix is drawn at the size Image2 has now, and Disposer draws
// it anew when that changes.
void TFormRET::DessinerLosange()
{
    TCanvasImage canevas(&Losange);
    DessinerLosangeRET(canevas, Bilan, Losange.width(), Losange.height());
    Image1->update();
    DessinerMatriceRET(Image2->Canvas(), Bilan, false, Image2->width(), Image2->height());
    Image2->update();
}

void TFormRET::Image1MouseDown() { QGuiApplication::clipboard()->setImage(Losange); }

void TFormRET::Imprimer1Click()
{
    // Set inside the print callback and read after it, so the message comes up once printing has
    // returned.
    bool explicationsManquantes = false;
    ImprimerTravail(this, windowTitle(), poPortrait, [&](TImprimante& imprimante) {
        TCanvas& c = imprimante.Canvas();
        const int PW = imprimante.PageWidth();
        c.Brush.Style = bsClear;

        PolicePage(c, QStringLiteral("Arial"), 10, NoirRET, fsBold);
        // The line step, a tenth more than the height of "A". Vertical places on the page are
        // counted in this step and horizontal ones in w, the width of "a", so they follow the
        // printer's resolution; both are measured for 9 points just below.
        int p = int(Round(1.1 * c.TextHeight(QStringLiteral("A"))));
        TexteCentreH(c, PW / 2, 2 * p, QString::fromStdString(TitreTheme));
        PolicePage(c, QStringLiteral("Arial"), 10);
        TexteCentreH(c, PW / 2, 3 * p, QString::fromStdString(LigneDateHeure));
        TexteCentreH(c, PW / 2, 4 * p, QString::fromStdString(FicheCourante.Ville + "   " + CoordonneesTexte));
        PolicePage(c, QStringLiteral("Arial"), 10, NoirRET, fsBold);
        TexteCentreH(c, PW / 2, 6 * p, QStringLiteral("Bilan R.E.T."));

        PolicePage(c, QStringLiteral("Arial"), 9);
        p = int(Round(1.1 * c.TextHeight(QStringLiteral("A"))));
        const int w = c.TextWidth(QStringLiteral("a"));
        const int largeur = int(Round(0.4286 * PW));
        // The picture's height follows its printed width, and its bottom is kept for placing the
        // rule under the figures.
        const int basLosange = 10 * p + largeur * Losange.height() / Losange.width();
        c.StretchDraw(Rect(5 * w, 10 * p, 5 * w + largeur, basLosange), Losange);

        // The tables in the right half.
        const int x = PW / 2, haut = 11 * p;
        // Left edges of GridFinal's nine columns, in letter widths. A heading uses the same offset
        // as the column it starts over, so the two lists change together.
        const int colonnes[9] = {0, 3, 5, 9, 12, 16, 25, 29, 33};
        PolicePage(c, QStringLiteral("Arial"), 9, NoirRET, fsBold);
        const std::pair<const char*, int> titres[6] = {{"HP", 0}, {"HS", 3}, {"Signes", 9}, {"Saisons", 16},
                                                       {"Maisons", 29}, {"Aspects", 38}};
        for (const auto& [t, col] : titres) c.TextOut(x + col * w, haut, QString::fromUtf8(t));
        c.Pen.Color = NoirRET;
        c.Pen.Width = 3;
        const int droite = PW - 5 * w;
        c.Rectangle(x - w, haut - p / 4, droite, haut + 24 * p);
        c.MoveTo(x - w, haut + p);
        c.LineTo(x + 37 * w, haut + p);
        const QString symboles = QString::fromStdString(NomPoliceSymboles);
        for (int r = 0; r < 11; ++r)
            for (int col = 0; col < 9; ++col) {
                const QString t = GridFinal->Cells(col, r);
                if (t.isEmpty()) continue;
                // Planets and signs need the symbol font, the other columns plain text. The cell
                // order makes the font change within a row, hence the choice for each cell.
                if (col <= 1) PolicePage(c, symboles, 7);
                else PolicePage(c, QStringLiteral("Arial"), 9);
                c.TextOut(x + colonnes[col] * w, haut + (r + 1) * p + p / 4, t);
            }
        // The aspect list, closer rows when it would pass the frame; its box ends a step below the
        // last row whatever their number (held to 23 steps, it ran through a longer list's rows).
        const int n = GridAspects->RowCount();
        // Up to 22 rows keep the normal step. With 30 rows and p = 40, 22 * 40 / 30 gives 29, so
        // 30 rows take 870 of the 880 available; multiplying first keeps the division from losing
        // precision.
        const int pas = n > 22 ? 22 * p / n : p;
        c.Rectangle(x + 37 * w, haut - p / 4, droite, haut + p + (n + 1) * pas);
        for (int r = 0; r < n; ++r) {
            const int y = haut + p + p / 4 + r * pas;
            PolicePage(c, symboles, 7);
            c.TextOut(x + 38 * w, y, GridAspects->Cells(0, r));
            PolicePage(c, QStringLiteral("Arial"), 9);
            c.TextOut(x + 43 * w, y, GridAspects->Cells(1, r));
            c.TextOut(x + 45 * w, y, GridAspects->Cells(2, r));
        }

        // Domitudes and clusters, thirteen lines lower.
        const int yd = haut + 13 * p;
        c.MoveTo(x - w, yd);
        c.LineTo(x + 37 * w, yd);
        PolicePage(c, QStringLiteral("Arial"), 8);
        const int p8 = int(Round(1.1 * c.TextHeight(QStringLiteral("A"))));
        const int colonnesD[6] = {0, 3, 10, 14, 25, 31};
        const char* titresD[6] = {"", "Domitude", "Zone", "  Amas", "Etendue", "Poids"};
        // The font of a column, needed both to measure it and to print it: a width taken in
        // another font would not match the drawn text.
        const auto policeD = [&](int col) {
            if (col == 0 || col == 3) PolicePage(c, symboles, 6);
            else PolicePage(c, QStringLiteral("Arial"), 8);
        };
        // Each column at its place, or a blank past the widest text of the one before it: the
        // headings "Domitude" and "Etendue" ran into "Zone" and "Poids".
        int xD[6];
        for (int col = 0; col < 6; ++col) {
            xD[col] = x + colonnesD[col] * w;
            if (col == 0) continue;
            PolicePage(c, QStringLiteral("Arial"), 8);
            // The heading counts towards the width as well as the cells, and is measured in its
            // own font before policeD switches to the column's.
            int large = c.TextWidth(QString::fromUtf8(titresD[col - 1]));
            const int blanc = c.TextWidth(QStringLiteral(" "));
            policeD(col - 1);
            for (int r = 0; r < 10; ++r) large = std::max(large, c.TextWidth(GridDomitAmas->Cells(col - 1, r)));
            // Pushes a column right when the one before is too wide. Since xD[col - 1] is already
            // final, a shift carries on to the columns after it.
            xD[col] = std::max(xD[col], xD[col - 1] + large + blanc);
        }
        PolicePage(c, QStringLiteral("Arial"), 8);
        for (int col = 1; col < 6; ++col) c.TextOut(xD[col], yd + p8 / 4, QString::fromUtf8(titresD[col]));
        for (int r = 0; r < 10; ++r)
            for (int col = 0; col < 6; ++col) {
                policeD(col);
                c.TextOut(xD[col], yd + (r + 1) * p8 + p8 / 4, GridDomitAmas->Cells(col, r));
            }

        const int basMatrice = DessinerMatriceRET(c, Bilan, true, PW, imprimante.PageHeight());

        // The rule, then the explanations, below the lozenge's picture and the matrix, which our
        // page draws taller than the tables' frame.
        PolicePage(c, QStringLiteral("Arial"), 9);
        // The lowest of the tables' frame, the picture and the matrix decides, so the rule crosses
        // none of them.
        const int regle = std::max({haut + 24 * p, basLosange + p, basMatrice + p});
        c.Pen.Width = 3;
        c.MoveTo(5 * w, regle);
        c.LineTo(PW - 5 * w, regle);
        c.Pen.Width = 1;
        std::vector<std::string> lignes;
        if (!LireFichierTexte(CheminFichier(MessageExplicationsRET), lignes)) {
            explicationsManquantes = true;
            // Leaves the callback with the tables and figures already drawn on the page; just the
            // explanations are absent.
            return;
        }
        PolicePage(c, QStringLiteral("Arial"), 7);
        const int p7 = int(Round(1.1 * c.TextHeight(QStringLiteral("A"))));
        int y = regle + 2 * p;
        for (const std::string& l : lignes) {
            // Lines are cut at 200 characters, not wrapped, so one line of the file takes one
            // printed line.
            c.TextOut(5 * w, y, QString::fromStdString(l).left(LongueurLigneExplication));
            y += p7;
        }
    });
    if (explicationsManquantes)
        AfficherMessage(TypeMessage::Erreur, std::string("Le fichier ") + MessageExplicationsRET +
                                                 " est manquant ou illisible : la page a été imprimée sans les explications.");
}

void TFormRET::keyPressEvent(QKeyEvent* e)
{
    // True means the key was dealt with; the others go on to the base class.
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

void TFormRET::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Disposer();
}

// Places the widgets for the present size and returns the width at which the picture could have
// the full height beside the whole tables. The constructor widens the window to it; resizeEvent
// ignores it.
int TFormRET::Disposer()
{
    // The tables and the matrix keep their columns whole; the picture down the left side takes
    // the window's height, narrowed (its proportions kept) where the window leaves less room
    // beside the tables.
    const int mb = Barre->sizeHint().height();
    Barre->setGeometry(0, 0, width(), mb);
    const int h = std::max(1, height() - mb);
    const int rang = GridFinal->DefaultRowHeight() + 1;
    // Two row heights beyond the rows of data; the fixed 13 and 12 below allow the same for tables
    // of 11 and 10 rows.
    const int hauteurAspects = (GridAspects->RowCount() + 2) * rang;
    // The scroll bar's width is reserved just when the rows do not fit, so that it does not cover
    // a column.
    const int barre = hauteurAspects > h - 8 ? GridAspects->verticalScrollBar()->sizeHint().width() : 0;
    const int tables = LargeurTablesRET(barre);
    const int pleine = h * LargeurLosange / HauteurLosange;
    const int l = std::clamp(width() - tables, 1, pleine);
    // At full width the picture takes the height h exactly; otherwise its height is derived from
    // the width, which keeps the proportions.
    Image1->setGeometry(0, mb, l, l == pleine ? h : std::max(1, l * HauteurLosange / LargeurLosange));
    const int x = Image1->width() + 6;
    GridFinal->setGeometry(x, mb + 4, LargeurGrilleRET(GridFinal), 13 * rang);
    // The aspect list beside both tables, over none of their columns; its scroll bar, when its
    // rows outgrow the window, beside its columns.
    GridAspects->setGeometry(x + std::max(LargeurGrilleRET(GridFinal), LargeurGrilleRET(GridDomitAmas)) + 6, mb + 4,
                             std::max(148, LargeurGrilleRET(GridAspects) + barre), std::min(hauteurAspects, h - 8));
    // Placed from GridFinal's geometry, and the matrix from this grid's, so the three must be set
    // in this order.
    GridDomitAmas->setGeometry(x, GridFinal->geometry().bottom() + 6, LargeurGrilleRET(GridDomitAmas), 12 * rang);
    const int yMatrice = GridDomitAmas->geometry().bottom() + 6;
    const int hMatrice = std::max(0, std::min(HauteurMatrice, height() - yMatrice));
    // Redraws the matrix only when its place or size changes; a resize that leaves both alone
    // keeps the existing picture.
    if (Image2->geometry() != QRect(x, yMatrice, LargeurMatrice, hMatrice)) {
        Image2->move(x, yMatrice);
        // The picture takes its size now: a window not yet shown would only give it at its showing,
        // padding with white the matrix drawn on the former one.
        Image2->SetSize(LargeurMatrice, hMatrice);
        DessinerMatriceRET(Image2->Canvas(), Bilan, false, Image2->width(), Image2->height());
        Image2->update();
    }
    return pleine + tables;
}

// The width that shows the visible columns whole: 4 pixels for the border, plus one for a
// separator after each. The aspect list's starting columns of 56, 40 and 44 give 4 + 57 + 41 + 45
// = 147.
int TFormRET::LargeurGrilleRET(const TKStringGrid* g)
{
    int l = 4;
    for (int c = 0; c < g->Columns().Count(); ++c)
        if (g->Columns()[c]->Visible()) l += g->Columns()[c]->Width() + 1;
    return l;
}

int TFormRET::LargeurTablesRET(int barre) const
{
    // The gaps must match those in Disposer: 6 before the tables, 6 between them and the aspect
    // list, then 7 at the right edge. With the starting widths and no scroll bar this is 6 + 380 +
    // 6 + 148 + 7 = 547.
    return 6 + std::max(LargeurGrilleRET(GridFinal), LargeurGrilleRET(GridDomitAmas)) + 6 +
           std::max(148, LargeurGrilleRET(GridAspects) + barre) + 7;
}

QSize TFormRET::TailleMinimaleRET() const
{
    // The tables whole beside a picture a third of the lozenge's width, over the matrix at half
    // its height.
    const int mb = Barre->sizeHint().height();
    const int rang = GridFinal->DefaultRowHeight() + 1;
    // Counted without asking whether it shows: at the smallest height the aspect list is the
    // likeliest to need it.
    const int barre = GridAspects->verticalScrollBar()->sizeHint().width();
    // The height adds up the same rows and gaps as Disposer, so a change of layout there must be
    // repeated here.
    return {LargeurLosange / 3 + LargeurTablesRET(barre), mb + 4 + 13 * rang + 6 + 12 * rang + 6 + HauteurMatrice / 2};
}
