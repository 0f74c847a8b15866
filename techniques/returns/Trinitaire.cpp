/*
 * Draws a chart whose sign ring is surrounded by three rings of twelve houses, counted from the
 * Sun, the Moon and the Ascendant, with a second picture for the solar and lunar charts and a
 * printed page. The window saves the global house system, sets its own, computes the chart, then
 * draws; closing restores the system and computes again. The drawing functions read the chart from
 * globals such as Positions, Cuspides and AnglesGlyphes, so the computation must come first. Pen,
 * brush and font are shared state too: many helpers draw with what their caller left selected on
 * the canvas.
 */
#include "Trinitaire.h"
#include "drawing/EnTetePage.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <algorithm>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <string>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"


namespace {

// The bytes run blue, green, red from the high end: 0xFF is the blue, 0x8C the green (140) and
// 0x02 the red.
constexpr TColor BleuAnneaux = 0xFF8C02;  // red 2, green 140, blue 255
constexpr TColor BleuMilieuDuCiel = 0xFF8000;  // red 0, green 128, blue 255
// Row numbers in Positions; the aspect grid uses the same numbers for its last two rows.
constexpr uint8_t AscendantTrinitaire = 11, MilieuDuCielTrinitaire = 12;
constexpr float SeparationTrinitaire = SeparationGlyphes(7);  // 7 degrees
constexpr float SeparationCourante = SeparationGlyphes(8.5);    // 8.5 degrees


// Sets the four font attributes together, so a call without a style also ends the bold left by an
// earlier one.
void PoliceTrinitaire(TCanvas& c, const char* nom, int taille, TColor couleur, TFontStyles style = 0)
{
    c.Font.Name = QString::fromLatin1(nom);
    c.Font.Size = taille;
    c.Font.Color = couleur;
    c.Font.Style = style;
}

// The colour is left alone: symbols are written in the colour of the last font set, unless the
// caller changes it.
void PoliceSymbolesTrinitaire(TCanvas& c, int taille)
{
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = taille;
    c.Font.Style = 0;
}

void SegmentTrinitaire(TCanvas& c, int X, int Y, double r1, double r2, double angle)
{
    LigneRadiale(c, X, Y, r1, r2, angle);
}

// The first aspect of the table that is switched on and holds for the pair, 0 for none.
int AspectDeLaPaire(double l1, double l2, float orbeFixe)
{
    // The difference is brought into one turn, then folded to the shorter arc, so the order of the
    // pair does not matter. For 350 and 10 degrees: 350 + 360 - 10 = 700, which is 340 in one
    // turn, and folds to 20.
    double d = NormaliserAngle(l1 + 2 * M_PI - l2);
    if (d > M_PI) d = 2 * M_PI - d;
    // The order of the table decides when two orbs overlap: the first match wins, even if a later
    // aspect is closer to exact.
    for (int k = 1; k <= NbAspects; ++k) {
        if (AspectsActifs[k] != 'o') continue;
        // A positive fixed orb replaces the orb of each aspect; zero keeps the table's own.
        const double orbe = orbeFixe > 0 ? orbeFixe : OrbesAspects[k];
        if (std::fabs(d - AnglesAspects[k]) <= orbe) return k;
    }
    return 0;
}

// The Ascendant dart, the Descendant mark and their lines out to `jusque`.
void DessinerAxeHorizon(TCanvas& c, int X, int Y, int A, int jusque, float depart, int epaisseur)
{
    // Filled with the brush and outlined with the pen the caller chose. `depart` is the turn of
    // the wheel, added to a longitude to get its angle on the picture.
    const double asc = Positions[AscendantTrinitaire][1] + depart, desc = asc + M_PI;
    // The dart points outwards: tip at A, wings at 0.92 A three degrees to each side, notch at
    // 0.95 A, which is where the Ascendant line begins.
    c.Polygon({PointRoue(X, Y, A, asc), PointRoue(X, Y, 0.92 * A, asc - 3 * DegVersRad),
               PointRoue(X, Y, 0.95 * A, asc), PointRoue(X, Y, 0.92 * A, asc + 3 * DegVersRad)});
    // The same idea turned round: the point is at 0.92 A towards the centre and the wings are at
    // A, so the two ends of the horizon can be told apart.
    c.Polygon({PointRoue(X, Y, 0.92 * A, desc), PointRoue(X, Y, A, desc - 3 * DegVersRad),
               PointRoue(X, Y, 0.97 * A, desc), PointRoue(X, Y, A, desc + 3 * DegVersRad)});
    // The width stays changed on return; callers set it back before drawing thin outlines.
    c.Pen.Width = epaisseur;
    SegmentTrinitaire(c, X, Y, 0.95 * A, jusque, asc);
    SegmentTrinitaire(c, X, Y, 0.92 * A, jusque, desc);
}

// The MC half disc (box of side 2m at radius A - m) and the IC disc (side m at radius A - m/2).
void DessinerMarquesMC(TCanvas& c, int X, int Y, int A, int m, float depart)
{
    const double mc = Positions[MilieuDuCielTrinitaire][1] + depart;
    // The box is centred at radius A - m. Picture rows grow downwards, hence the sine times (m -
    // A) below, where the cosine takes (A - m).
    const int gauche = Arrondi(std::cos(mc) * (A - m)) + X - m;
    const int haut = Arrondi(std::sin(mc) * (m - A)) + Y - m;
    // The two ends of the chord lie at plus and minus (sin, cos) times m from the box's centre, at
    // right angles to the radius. With the MC at 90 degrees they are m to the right and m to the
    // left of the centre. Their order decides which half is filled.
    c.Chord(gauche, haut, gauche + 2 * m, haut + 2 * m, Arrondi(std::sin(mc) * m + gauche + m),
            Arrondi(std::cos(mc) * m + haut + m), Arrondi(gauche + m - std::sin(mc) * m),
            Arrondi(haut + m - std::cos(mc) * m));
    // The IC disc has half the width of the MC's box and also touches radius A on the inside,
    // reaching in to A - m. The lines drawn by the callers start at that same radius.
    const int demi = m / 2;
    const int gi = Arrondi(std::cos(mc + M_PI) * (A - demi)) + X - demi;
    const int hi = Arrondi(std::sin(mc + M_PI) * (demi - A)) + Y - demi;
    c.Ellipse(gi, hi, gi + m, hi + m);
}

// Text centred on a point of the wheel.
void TexteCentreDemiBoite(TCanvas& c, QPoint p, const QString& texte, int demiLargeur, int demiHauteur)
{
    c.TextOut(p.x() - demiLargeur, p.y() - demiHauteur, texte);
}

// A label of the wheel about (X, Y) wanted at `rayon` along `angle`, there or at the nearest free
// place along its ring: the axes, the rings' cuts and the pointers cross the rings it stands on.
void TexteLibreTrinitaire(TCanvas& c, int X, int Y, int rayon, double angle, const QString& texte, int demiLargeur,
                          int demiHauteur)
{
    // The half sizes given to the search must be those used for writing just after, or the place
    // found would not be the place covered.
    const QPoint p = PlaceLibreSurAnneau(c, X, Y, rayon, angle, demiLargeur, demiHauteur, texte);
    c.TextOut(p.x() - demiLargeur, p.y() - demiHauteur, texte);
}

// The aspect table of points 1-10 against 2-12, lower left, and the lines of the aspects from
// 45 to 180 degrees at radius `rayon`. `unite` is the cell, (x0, y0) the grid's top left.
struct TGrilleTrinitaire {
    // Y0 is not y0: it is the text origin of the rows. Row s is written at Y0 + s * unite, and
    // since the first row is point 2, Y0 lies two cells above y0, plus the margin that centres a
    // letter in its cell.
    int x0, y0, unite, Y0;
    bool papier;
    // Zero leaves each aspect its own orb.
    float orbeFixe;
};

void DessinerGrilleTrinitaire(TCanvas& c, const TGrilleTrinitaire& g, int X, int Y, int rayon, float depart)
{
    // Draws in the pen and the symbol font already selected; the caller must have measured `unite`
    // with that font.
    const int P = g.unite, x0 = g.x0, y0 = g.y0;
    // The grid is a staircase: line j is j + 1 cells long down to the tenth, then the last two are
    // the full 10 cells. Column `col` starts at x0 + (col - 1) * P and row s at y0 + (s - 2) * P,
    // so the pair 1-2 takes the top left cell.
    for (int j = 0; j <= 9; ++j) Ligne(c, x0, y0 + j * P, x0 + (j + 1) * P, y0 + j * P);
    for (int j = 10; j <= 11; ++j) Ligne(c, x0, y0 + j * P, x0 + 10 * P, y0 + j * P);
    for (int j = 10; j >= 1; --j) Ligne(c, x0 + j * P, y0 + 11 * P, x0 + j * P, y0 + (j - 1) * P);
    Ligne(c, x0, y0 + 11 * P, x0, y0);

    // The page centres on the aspect glyph itself, the screen on a capital letter.
    const int wA = c.TextWidth(g.papier ? CarAnsi(186) : QStringLiteral("A"));
    // Three cases: the screen's own colours, the printing colours, or black when colour printing
    // is off.
    auto couleurPoint = [&](int p) {
        if (!g.papier) return CouleurPointEcran[p];
        return ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
    };
    c.Brush.Style = bsClear;
    for (int col = 1; col <= 10; ++col) {
        c.Font.Color = couleurPoint(col);
        // Points are named by consecutive characters from 65: column 1 is "A", row 12 is "L",
        // which the symbol font shows as glyphs. The names of the columns stand half a cell under
        // the grid's lower edge at 11 cells.
        c.TextOut(x0 + (P - wA) / 2 - P + col * P, y0 + Arrondi(11.5 * P), CarAnsi(64 + col));
    }
    for (int s = 2; s <= 12; ++s) {
        c.Font.Color = couleurPoint(s);
        c.TextOut(x0 - P, g.Y0 + s * P, CarAnsi(64 + s));
    }
    for (int col = 1; col <= 10; ++col)
        for (int s = col + 1; s <= 12; ++s) {
            // True longitudes are compared, not the spread angles of the glyphs, which may stand
            // some degrees away from them.
            const int k = AspectDeLaPaire(Positions[col][1], Positions[s][1], g.orbeFixe);
            if (k == 0) continue;
            TColor couleur = CouleurAspectEcran[k];
            if (g.papier) couleur = ImpressionCouleur ? CouleurAspectImpression[k] : clBlack;
            c.Font.Color = couleur;
            c.Brush.Style = bsClear;
            // Aspect glyphs follow each other from character 186, the one used elsewhere to
            // measure the cells.
            c.TextOut(x0 + (col - 1) * P + (P - wA) / 2, g.Y0 + s * P, CarAnsi(185 + k));
            // Aspects outside 3 to 9 keep their glyph in the grid but get no line in the wheel.
            if (k < 3 || k > 9) continue;
            const QPoint a = PointRoue(X, Y, rayon, Positions[col][1] + depart);
            const QPoint b = PointRoue(X, Y, rayon, Positions[s][1] + depart);
            if (g.papier) TracerLigneAspectImprimee(c, a, b, k, couleur, 5);
            else TracerLigneAspectEcran(c, a, b, k, couleur, HauteurEcran() < 800 ? 1 : 2);
        }
    // The aspect lines may leave another style and width, so the pen is put back for what the
    // caller draws next.
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
}

// The glyphs of the displayed points with their pointers: from `bout` on the spread angle to
// `anneau` and `interieur` on the true longitude, the letter centred at `rayonGlyphe`.
void DessinerGlyphesPointes(TCanvas& c, int X, int Y, float depart, int bout, int anneau, int interieur,
                            int rayonGlyphe, bool papier)
{
    // One half box, measured on "a" in the current font, centres the glyphs; the symbol font must
    // be selected before the call.
    const int hw = c.TextWidth(QStringLiteral("a")) / 2, hh = c.TextHeight(QStringLiteral("a")) / 2;
    for (int J = 1; J <= NbPointsAffiches; ++J) {
        // J is a rank in the spread order, not a point number: PointsGlyphes gives the point of
        // that rank and AnglesGlyphes its angle after spreading. Both must come from a spread made
        // for the current chart.
        const int p = PointsGlyphes[J];
        const double l = Positions[p][1], g = AnglesGlyphes[J];
        c.Pen.Style = psDot;
        c.Pen.Color = papier ? clBlack : CouleurTrait;
        c.Brush.Style = bsClear;
        // The pointer goes round the sign glyphs of the ring it crosses.
        const std::vector<QRect> signes = BoitesSignesRoue(c, X, Y);
        // The slanted part goes from the glyph's spread angle to the true longitude on the outer
        // ring; the second part is then radial and crosses the rings at the exact degree.
        LigneAutourBoites(c, PointRoue(X, Y, bout, depart + g), PointRoue(X, Y, anneau, depart + l), signes, 1);
        LigneAutourBoites(c, PointRoue(X, Y, anneau, depart + l), PointRoue(X, Y, interieur, depart + l), signes, 1);
        // Top left corner of the glyph; the retrograde mark is placed from it as well.
        const QPoint o = PointRoue(X, Y, rayonGlyphe, depart + g) - QPoint(hw, hh);
        TColor couleur = CouleurPointEcran[p];
        if (papier) couleur = ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
        c.Font.Color = couleur;
        // On the screen the glyph is written on an opaque background that covers what passes under
        // it; on paper it is transparent.
        c.Brush.Style = papier ? bsClear : bsSolid;
        c.Brush.Color = papier ? clWhite : CouleurFond;
        c.TextOut(o.x(), o.y(), CarAnsi(static_cast<unsigned char>(GlyphePoint[p])));
        // A negative value in column 3 means retrograde; a direct point has nothing more to draw.
        if (Positions[p][3] >= 0) continue;
        if (papier) {
            c.TextOut(o.x() + Arrondi(2.1 * hw), o.y() + hh / 3, QStringLiteral("@"));
        } else {
            // The dot is 4 pixels wide, 2.2 half widths right of and below the corner. With hw =
            // 8, d is 18 and the dot covers 16 to 20.
            const int d = Arrondi(2.2 * hw);
            c.Pen.Style = psSolid;
            c.Pen.Color = couleur;
            c.Brush.Style = bsSolid;
            c.Brush.Color = couleur;
            c.Ellipse(o.x() + d - 2, o.y() + d - 2, o.x() + d + 2, o.y() + d + 2);
        }
    }
    c.Pen.Style = psSolid;
}

// Degree labels of the displayed points, centred at radius r on their spread angles.
void EcrireDegresGlyphes(TCanvas& c, int X, int Y, int r, float depart)
{
    // The half box is taken from a sample label with two-digit degrees and minutes, in the font
    // selected by the caller, and serves for each label whatever its text.
    const int hw = c.TextWidth(QStringLiteral("29°51")) / 2;
    const int hh = c.TextHeight(QStringLiteral("9")) / 2;
    for (int J = 1; J <= NbPointsAffiches; ++J) {
        const int p = PointsGlyphes[J];
        TexteLibreTrinitaire(c, X, Y, r, depart + AnglesGlyphes[J], VersQ(FormaterDegreDansSigne(Positions[p][1])), hw, hh);
    }
}

// House numbers 1..12 at the middle radius of a ring, from `base`.
void NumerosAnneau(TCanvas& c, int X, int Y, int rayon, double base, TColor couleur)
{
    c.Font.Color = couleur;
    // The box of "12" is used for the twelve numbers, so a single digit starts at the same left
    // edge as a double one instead of being centred on its own width.
    const int hw = c.TextWidth(QStringLiteral("12")) / 2, hh = c.TextHeight(QStringLiteral("12")) / 2;
    for (int n = 1; n <= 12; ++n)
        TexteLibreTrinitaire(c, X, Y, rayon, base + (n - 1) * 30 * DegVersRad, QString::number(n), hw, hh);
}

// The three rings outside the sign ring of radius r0: their circles at r1, r2 and r3 in `trait`,
// the East and rising points as dots of radius `rayonPoint` on the first circle, then each ring
// cut every 30 degrees: from the middle of the Sun's sign, of the Moon's, and from the Ascendant.
void DessinerTroisAnneaux(TCanvas& c, int X, int Y, int r0, int r1, int r2, int r3, float depart, TColor trait,
                          TColor est, TColor lever, int rayonPoint)
{
    for (int r : {r1, r2, r3}) DessinerRond(c, X, Y, r, trait);
    // Changes the pen colour and the brush; the pen is put back below before the cuts, while the
    // brush stays solid in the last dot's colour, so callers set theirs again.
    auto point = [&](double longitude, TColor couleur) {
        const QPoint p = PointRoue(X, Y, r1, depart + longitude);
        c.Pen.Color = couleur;
        c.Brush.Color = couleur;
        c.Brush.Style = bsSolid;
        c.Ellipse(p.x() - rayonPoint, p.y() - rayonPoint, p.x() + rayonPoint, p.y() + rayonPoint);
    };
    point(PointEst, est);
    point(PointLever, lever);

    c.Pen.Color = trait;
    c.Pen.Width = 1;
    const double soleil = Positions[1][1], lune = Positions[2][1];
    for (int k = 0; k < 12; ++k) {
        // The 15 degrees put the Sun in the middle of its first house. With the Sun at 100 degrees
        // the cuts fall at 115, 145 and so on round to 85: house 1 runs from 85 to 115 and its
        // number stands at 100. The Moon's ring works alike.
        SegmentTrinitaire(c, X, Y, r0, r1, depart + soleil + 15 * DegVersRad + k * 30 * DegVersRad);
        SegmentTrinitaire(c, X, Y, r1, r2, depart + lune + 15 * DegVersRad + k * 30 * DegVersRad);
        // This ring is cut at the cusp itself, so its numbers need 15 degrees more than
        // `Cuspides[1]` to stand in mid-house.
        SegmentTrinitaire(c, X, Y, r2, r3, depart + Cuspides[1] + k * 30 * DegVersRad);
    }
}

// The first cusp is 15 degrees before the point, yet adding 15 gives the same result, since the
// two lie 30 degrees apart and only the degree in the sign is shown. For a point at 100 degrees,
// 85 and 115 both read 25.
std::string Cuspide1DansSigne(double point) { return FormaterDegreDansSigne(Modulo30Rad(point + 15 * DegVersRad)); }

float DepartTrinitaire()
{
    // The turn that the screen wheel adds to each longitude; the page works out its own from
    // Orientation.
    return AngleDepartTheme(Positions[AscendantTrinitaire][1]);
}

}  // namespace

// --- The wheel ------------------------------------------------------------------------------------

TRoueTrinitaire DessinerRoueTrinitaire(TCanvas& c, int W, int H)
{
    TRoueTrinitaire roue;
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));

    PoliceTrinitaire(c, "Arial", 10, CouleurTrait);
    c.Brush.Style = bsClear;
    // Row height of the Arial 10 header. The smaller Courier lines below are spaced by it too, so
    // that they follow on from the header's rows.
    const int h = c.TextHeight(QStringLiteral("A"));
    EcrireEnTetePage(c, EnTeteDuTheme(), 5, 0, h, {.titreGras = false, .couleur = CouleurTrait});
    PoliceTrinitaire(c, "Courier New", 8, CouleurTrait);
    const std::string domif = NomSystemeMaisonsUtilise(SystemeMaisons);
    // Each pair is a row number and its text. The rows start at 5 to stay below the header.
    const std::pair<int, std::string> lignes[] = {
        {5, "Domif.    : " + domif.substr(0, 25)},
        {6, "ARMC      : " + FormaterDegresEnTemps(TempsSideral)},
        {7, "Asc.      : " + FormaterLongitudeAbrege(Positions[AscendantTrinitaire][1])},
        {8, "M.C.      : " + FormaterLongitudeAbrege(Positions[MilieuDuCielTrinitaire][1])},
        {9, "Pt. Lever : " + FormaterLongitudeAbrege(PointLever)},
        {10, "Pt. Est   : " + FormaterLongitudeAbrege(PointEst)},
        {11, "Mais. Asc. : " + FormaterDegreDansSigne(Cuspides[1])},
        {12, "Mais. Lun. : " + Cuspide1DansSigne(Positions[2][1])},
        {13, "Mais. Sol. : " + Cuspide1DansSigne(Positions[1][1])},
    };
    for (const auto& [k, texte] : lignes) c.TextOut(5, k * h, VersQ(texte));
    PoliceTrinitaire(c, "Arial", 8, CouleurTrait);
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - c.TextWidth(QStringLiteral(" ") + banniere + QStringLiteral("  ")), H - 2 * h, banniere);

    PoliceSymbolesTrinitaire(c, 10);
    // A layout unit: the 15 units at the left are kept for the header and the grid, and the wheel
    // is fitted into the rest.
    const int P = Arrondi(1.3 * c.TextHeight(CarAnsi(186)));
    // The wheel, its degree labels included (2.43 times the sign ring's radius), keeps to the
    // picture right of the header and the grid, however narrow the screen.
    PoliceTrinitaire(c, "ARIAL", 8, clBlack);
    const int marge = c.TextWidth(QStringLiteral("29°51")) / 2 + 4;
    PoliceSymbolesTrinitaire(c, 10);
    // 2.431 is the chain of radii below: 1.2 for the sign ring, 1.15 three times for the house
    // rings, 1.2 for the glyphs and 1.11 for the labels. The smallest of the three limits wins,
    // and 10 is the floor. With W = 1600, H = 1000, P = 20 and a margin of 20 they are 180, 259
    // and 197, so Q is 180. Changing a ring factor means changing this one.
    const int Q = std::max(10, std::min({Arrondi(0.18 * H), Arrondi(((W - 15.0 * P) / 2 - marge) / 2.431),
                                         Arrondi((H / 2.0 - marge) / 2.431)})),
              R = Arrondi(1.2 * Q);
    // The middle of the room right of the 15 units: with W = 1600 and P = 20, 1600 - 650 = 950.
    const int X = W - Arrondi(W - 15.0 * P) / 2, Y = H / 2;
    const float depart = DepartTrinitaire();
    // Kept for the caller, which copies the wheel as a circle around this centre.
    roue.cx = X;
    roue.cy = Y;
    roue.depart = depart;
    DessinerCouronneSignes(c, X, Y, Q, R, depart, 12);

    c.Pen.Color = BleuAnneaux;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    const int S = Arrondi(1.15 * R), S2 = Arrondi(1.15 * S), U = Arrondi(1.15 * S2);
    // 1.4 U is about 2.56 Q, beyond the centres of the degree labels at 2.43 Q.
    roue.rayonCopie = Arrondi(1.4 * U);
    DessinerTroisAnneaux(c, X, Y, R, S, S2, U, depart, BleuAnneaux, clBlue, clRed, 4);
    c.Brush.Color = clWhite;
    const double soleil = Positions[1][1], lune = Positions[2][1];

    PoliceSymbolesTrinitaire(c, 14);
    // Glyph centres are at G; the pointers start nearer the rings, at T, to stay clear of the
    // glyph.
    const int G = Arrondi(1.2 * U), T = Arrondi(1.1 * U);
    // On a small wheel the glyphs and their degree labels need more than the usual angle apart.
    {
        const int glyphe = c.TextWidth(QStringLiteral("W")) + 2;
        PoliceTrinitaire(c, "ARIAL", 8, clBlack);
        // Two labels side by side at any slant clear each other when their centres lie a box's
        // diagonal apart.
        const int etiquette = Arrondi(std::hypot(c.TextWidth(QStringLiteral("29°51")), c.TextHeight(QStringLiteral("9")))) + 2;
        // A width divided by its radius is an angle in radians: 30 pixels at radius 200 make 0.15,
        // about 8.6 degrees, more than the usual 7. The largest need wins. The spread fills the
        // shared glyph tables, so it has to come before the glyphs and labels are drawn.
        EtalerAstresTheme1(std::max({SeparationTrinitaire, static_cast<float>(glyphe) / G,
                                     static_cast<float>(etiquette) / Arrondi(1.11 * G)}));
        // Measuring the labels changed the font; the glyphs need the symbols again.
        PoliceSymbolesTrinitaire(c, 14);
    }
    DessinerGlyphesPointes(c, X, Y, depart, T, U, Q, G, false);
    c.Pen.Color = CouleurTrait;
    c.Brush.Color = CouleurFond;

    PoliceSymbolesTrinitaire(c, 10);
    // Grid cells are tighter than the layout unit P, 1.1 against 1.3 glyph heights, so the grid
    // stays within the 15 units left of the wheel.
    const int Pg = Arrondi(1.1 * c.TextHeight(CarAnsi(186)));
    c.Pen.Color = CouleurSecondaire;
    c.Pen.Width = 1;
    const int hA = c.TextHeight(QStringLiteral("A"));
    // The grid starts 13 cells above the bottom and is 11 high, which leaves two cells for the row
    // of names under it.
    TGrilleTrinitaire grille{Pg + 4, H - 13 * Pg, Pg, Arrondi((Pg - hA) / 2.0) + H - 15 * Pg, false, 0};
    DessinerGrilleTrinitaire(c, grille, X, Y, Q, depart);

    c.Pen.Color = clRed;
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    const int A = Arrondi(0.95 * G);
    DessinerAxeHorizon(c, X, Y, A, R, depart, 2);
    // The horizon lines left a width of 2; the outlines of the MC and IC marks are thin.
    c.Pen.Width = 1;
    c.Brush.Color = BleuMilieuDuCiel;
    DessinerMarquesMC(c, X, Y, A, 10, depart);
    c.Pen.Width = 2;
    const double mc = Positions[MilieuDuCielTrinitaire][1] + depart;
    // Both lines start at A - 10, the flat side of the half disc and the inner edge of the IC
    // disc, whose size is the 10 passed above.
    SegmentTrinitaire(c, X, Y, A - 10, R, mc);
    SegmentTrinitaire(c, X, Y, A - 10, R, mc + M_PI);
    c.Pen.Width = 1;

    // The opaque white brush gives the numbers and the degree labels that follow a background
    // hiding the lines under them.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    PoliceTrinitaire(c, "ARIAL", 10, clRed, fsBold);
    // The bases match the cuts: the Sun and the Moon are already in the middle of their first
    // house, whereas the Ascendant's ring needs the added 15 degrees.
    NumerosAnneau(c, X, Y, (R + S) / 2, depart + soleil, clRed);
    NumerosAnneau(c, X, Y, (S + S2) / 2, depart + lune, CouleurTrait);
    NumerosAnneau(c, X, Y, (S2 + U) / 2, depart + Cuspides[1] + 15 * DegVersRad, clBlue);

    PoliceTrinitaire(c, "ARIAL", 8, clBlack);
    EcrireDegresGlyphes(c, X, Y, Arrondi(1.11 * G), depart);
    return roue;
}

// --- The solar and lunar charts ---------------------------------------------------------------------

// The degree labels of a solar or lunar chart lie beyond its glyphs and their retrograde marks,
// which stand right of the glyph: at 3 o'clock a label nearer the centre would cover the mark.
static int RayonDegresIsole(TCanvas& c, int rayonGlyphes)
{
    // Measures glyph, mark and label in the fonts and sizes used for drawing them, and leaves
    // Arial 9 selected.
    PoliceSymbolesTrinitaire(c, 15);
    const int hw = c.TextWidth(QStringLiteral("A")) / 2;
    c.Font.Size = 13;
    const int marque = c.TextWidth(QStringLiteral("@"));
    PoliceTrinitaire(c, "ARIAL", 9, clBlack);
    const int etiquette = c.TextWidth(QStringLiteral("29°51")) / 2;
    // The second term adds up what stands right of the glyph's centre: 1.1 half widths to the
    // start of the mark, the mark, half a label and 2 pixels. With a radius of 200, hw = 8, a mark
    // of 12 and a half label of 16 it gives 239 against 224, so it wins.
    return std::max(Arrondi(1.12 * rayonGlyphes), rayonGlyphes + Arrondi(1.1 * hw) + marque + etiquette + 2);
}

// How far from its centre a solar or lunar chart of sign ring `r1` draws.
static int EtendueIsole(TCanvas& c, int r1)
{
    // Repeats the roundings of the drawing, from r1 to the sign, house, pointer and glyph radii:
    // 100 gives 120, 138, 166 and 183. It must change together with the factors in
    // DessinerThemeIsoleTrinitaire and the caller's r2.
    const int g2 = Arrondi(1.1 * Arrondi(1.2 * Arrondi(1.15 * Arrondi(1.2 * r1))));
    // The sum below may evaluate its terms in either order. RayonDegresIsole ends in this same
    // font, so the label is measured in it both ways.
    PoliceTrinitaire(c, "ARIAL", 9, clBlack);
    return RayonDegresIsole(c, g2) + c.TextWidth(QStringLiteral("29°51")) / 2 + 2;
}

void DessinerThemeIsoleTrinitaire(TCanvas& Output, int xc, int yc, int r1, int r2, float Debut, uint8_t ThemeNbr)
{
    TCanvas& c = Output;
    DessinerCouronneSignes(c, xc, yc, r1, r2, Debut, 12);
    const int hr = Arrondi(1.15 * r2);
    c.Pen.Color = clRed;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    DessinerRond(c, xc, yc, hr, clRed);
    // The first house starts 15 degrees before the body numbered `ThemeNbr`, a row of Positions.
    // Callers pass a `Debut` that puts this body at 180 degrees, so house 1 covers 165 to 195 and
    // its numeral stands at 180.
    const double base = Debut + Positions[ThemeNbr][1] - 15 * DegVersRad;
    c.Pen.Color = clRed;
    c.Brush.Style = bsClear;
    for (int k = 0; k < 12; ++k) SegmentTrinitaire(c, xc, yc, r2, hr, base + k * 30 * DegVersRad);

    PoliceTrinitaire(c, "ARIAL", 10, clRed, fsBold);
    const int hv = c.TextHeight(QStringLiteral("V")) / 2;
    // The pointers cross the house ring round its numerals, as they cross the sign ring.
    std::vector<QRect> ecrits = BoitesSignesRoue(c, xc, yc);
    for (int k = 0; k < 12; ++k) {
        const QString numero = QString::fromLatin1(NumerosMaisons[k + 1]);
        const QPoint p = PointRoue(xc, yc, (r2 + hr) / 2, base + 15 * DegVersRad + k * 30 * DegVersRad);
        TexteCentreDemiBoite(c, p, numero, c.TextWidth(numero) / 2, hv);
        // The box of the numeral just written joins those of the signs, for the pointers drawn
        // later to go round.
        ecrits.emplace_back(p.x() - c.TextWidth(numero) / 2, p.y() - hv, c.TextWidth(numero), c.TextHeight(numero));
    }
    c.Font.Style = 0;

    const int g1 = Arrondi(1.2 * hr), g2 = Arrondi(1.1 * g1);
    const int rayonDegres = RayonDegresIsole(c, g2);
    PoliceTrinitaire(c, "ARIAL", 9, clBlack);
    // The diagonal of a label, so that neighbours clear each other at any slant.
    const int etiquette = Arrondi(std::hypot(c.TextWidth(QStringLiteral("29°51")), c.TextHeight(QStringLiteral("9")))) + 2;
    PoliceSymbolesTrinitaire(c, 13);
    const int marque = c.TextWidth(QStringLiteral("@"));
    PoliceSymbolesTrinitaire(c, 15);
    // Glyph and mark together take 2.1 hw + mark + 2: with hw = 8 and a mark of 12 that is 31
    // pixels, or 9.7 degrees at radius 183. The spread below replaces the one left by the previous
    // drawing.
    const int hw = c.TextWidth(QStringLiteral("A")) / 2, hh = c.TextHeight(QStringLiteral("A")) / 2;
    // A glyph with its retrograde mark, and its degree label, clear their neighbours'.
    EtalerAstresTheme1(std::max({SeparationTrinitaire, static_cast<float>(Arrondi(2.1 * hw) + marque + 2) / g2,
                                 static_cast<float>(etiquette) / rayonDegres}));
    // A pointer bent towards its glyph passes beside its neighbours' glyphs and retrograde marks,
    // not through them.
    std::vector<QRect> obstacles = ecrits;
    // The boxes are gathered in a pass of their own because a pointer must avoid glyphs that are
    // written after it too.
    for (int J = 1; J <= NbPointsAffiches; ++J) {
        const int p = PointsGlyphes[J];
        const QPoint o = PointRoue(xc, yc, g2, Debut + AnglesGlyphes[J]) - QPoint(hw, hh);
        obstacles.emplace_back(o, QSize(2 * hw, 2 * hh));
        if (Positions[p][3] < 0)
            obstacles.emplace_back(o + QPoint(Arrondi(2.1 * hw), Arrondi(0.2 * hw)), QSize(marque, 2 * hh));
    }
    for (int J = 1; J <= NbPointsAffiches; ++J) {
        const int p = PointsGlyphes[J];
        const double l = Positions[p][1], g = AnglesGlyphes[J];
        c.Pen.Color = clBlack;
        c.Pen.Style = psDot;
        c.Brush.Style = bsClear;
        // The pointers start on the sign ring at the true longitude: the ring's own angle is
        // Debut + longitude, as everywhere on this wheel.
        LigneAutourBoites(c, PointRoue(xc, yc, r1, Debut + l), PointRoue(xc, yc, hr, Debut + l), ecrits, 1);
        // From the true longitude on the house ring to the spread angle just under the glyph.
        LigneAutourBoites(c, PointRoue(xc, yc, hr, Debut + l), PointRoue(xc, yc, g1, Debut + g), obstacles, 1);
        const QPoint o = PointRoue(xc, yc, g2, Debut + g) - QPoint(hw, hh);
        c.Font.Size = 15;
        c.Font.Color = CouleurPointEcran[p];
        c.TextOut(o.x(), o.y(), CarAnsi(static_cast<unsigned char>(GlyphePoint[p])));
        if (Positions[p][3] < 0) {
            c.Font.Size = 13;
            c.TextOut(o.x() + Arrondi(2.1 * hw), o.y() + Arrondi(0.2 * hw), QStringLiteral("@"));
            c.Font.Size = 15;
        }
    }
    c.Pen.Style = psSolid;
    PoliceTrinitaire(c, "ARIAL", 9, clBlack);
    EcrireDegresGlyphes(c, xc, yc, rayonDegres, Debut);

    c.Pen.Width = 1;
    // Aspects run between the points on the sign ring, at true longitudes and with the table's own
    // orbs. A pair within 1 to 9 comes up in both orders and its line is drawn again on itself.
    for (int a = 1; a <= 9; ++a)
        for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 22}) {
            if (d == a) continue;
            const int k = AspectDeLaPaire(Positions[a][1], Positions[d][1], 0);
            if (k < 3 || k > 9) continue;
            TracerLigneAspectEcran(c, PointRoue(xc, yc, r1, Debut + Positions[a][1]),
                                   PointRoue(xc, yc, r1, Debut + Positions[d][1]), k, CouleurAspectEcran[k],
                                   HauteurEcran() < 800 ? 1 : 2);
        }
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
}

void DessinerThemesSolEtLune(TCanvas& OutPut, int W, int H)
{
    TCanvas& c = OutPut;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, W, H));
    // The centres lie at a quarter and three quarters of the width, so `xs` is also the half width
    // each chart may use. They sit a little below mid-height because of the titles.
    const int yc = Arrondi(0.52 * H), xs = W / 4, xl = Arrondi(3.0 * W / 4);
    PoliceTrinitaire(c, "Arial", 12, CouleurTrait, fsBold);
    const int t = Arrondi(1.3 * c.TextHeight(QStringLiteral("A")));
    // Each chart keeps to its half of the picture, below its two title lines.
    const int sousTitres = 3 * t;
    // The size wanted is a fifth of the height. Fonts keep their size as the chart shrinks, so the
    // radius is found by trying one pixel less at a time until the chart fits sideways, below and
    // above; 10 is the limit even if it still does not fit.
    int r1 = Arrondi(0.2 * H);
    while (r1 > 10 && (EtendueIsole(c, r1) > xs || EtendueIsole(c, r1) > H - yc || EtendueIsole(c, r1) > yc - sousTitres))
        --r1;
    const int r2 = Arrondi(1.2 * r1);
    // The trials left a small font selected; the titles need theirs back.
    PoliceTrinitaire(c, "Arial", 12, CouleurTrait, fsBold);
    c.Brush.Style = bsClear;
    auto centre = [&](int x, int y, const QString& texte) { c.TextOut(x - c.TextWidth(texte) / 2, y, texte); };
    centre(xs, t, VersQ(TitreTheme));
    centre(xs, 2 * t, QString::fromUtf8("Thème solaire"));
    centre(xl, t, VersQ(TitreTheme));
    centre(xl, 2 * t, QString::fromUtf8("Thème lunaire"));
    c.Font.Style = 0;
    // pi minus the body's longitude turns the chart so that this body stands at the left.
    DessinerThemeIsoleTrinitaire(c, xs, yc, r1, r2, static_cast<float>(M_PI - Positions[1][1]), 1);
    DessinerThemeIsoleTrinitaire(c, xl, yc, r1, r2, static_cast<float>(M_PI - Positions[2][1]), 2);
}

// --- The printed page ---------------------------------------------------------------------------------

void ImprimerPageTrinitaire(TCanvas& c)
{
    // The page is taken from the canvas's clip area, and the lengths below derive from its size.
    const TRect page = c.ClipRect();
    const int Wp = page.Width(), Hp = page.Height();
    const bool paysage = Wp > Hp;
    const double e = paysage ? 1.2 : 1.0;
    // K / 2 is the distance from the right edge to the wheel's centre. Landscape uses the height
    // below a top margin of a twentieth; portrait ends the frame at 65% of the height. For a
    // portrait page of 4700 by 6800 the frame goes from 94 to 4420 and the centre is at (2906,
    // 2257).
    int gauche, haut, bas, K;
    if (paysage) {
        gauche = 0;
        haut = Hp / 20;
        bas = Hp;
        K = Hp - Hp / 20;
    } else {
        gauche = haut = Arrondi(0.02 * Wp);
        bas = Arrondi(1.3 * (Hp / 2));
        K = Hp / 2;
    }
    const int droite = Wp - gauche;
    const int X = droite - K / 2, Y = haut + (bas - haut) / 2;
    const int v = Arrondi(0.13 * Wp), w = Arrondi(1.2 * v);
    const bool couleur = ImpressionCouleur;

    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = 6;
    c.Brush.Style = bsClear;
    c.Rectangle(gauche + 2, haut + 2, droite - 2, bas - 2);
    c.Pen.Width = 2;

    PoliceTrinitaire(c, "Arial", 10, clBlack, fsBold);
    int A = c.TextHeight(QStringLiteral("Ag"));
    const int x = c.TextWidth(QStringLiteral("A")) + gauche;
    EcrireEnTetePage(c, EnTeteDuTheme(), x, haut + A, A);
    c.Font.Size = 8;
    // Placed with the row height of the size 10 header; A is measured again for the smaller font
    // just after, and the rows of data use that.
    if (TypeTheme != "Natal") c.TextOut(x, haut + 6 * A, VersQ(FicheCourante.Comment));
    A = c.TextHeight(QStringLiteral("Ag"));
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(droite - c.TextWidth(QStringLiteral("xx") + banniere + QStringLiteral("xxx")), bas - 2 * A, banniere);

    PoliceTrinitaire(c, "Courier New", 8, clBlack);
    const double asc = Positions[AscendantTrinitaire][1], mc = Positions[MilieuDuCielTrinitaire][1];
    // Row numbers start at 10 because these rows are shorter than the header's, being measured in
    // size 8.
    const std::pair<int, std::string> lignes[] = {
        {10, std::string("Domif.    : ") + NomSystemeMaisonsUtilise(SystemeMaisons)},
        {11, "ARMC      : " + FormaterDegresEnTemps(TempsSideral)},
        {12, "Pt. Lever : " + FormaterLongitudeAbrege(PointLever)},
        {13, "Pt. Est   : " + FormaterLongitudeAbrege(PointEst)},
        {14, "Asc.      : " + FormaterLongitudeAbrege(asc)},
        {15, "M.C.      : " + FormaterLongitudeAbrege(mc)},
        {16, "Asc/M.C.  : " + FormaterLongitudeAbrege(MiPointAngulaire(asc, mc))},
        {17, "Sol/Lun   : " + FormaterLongitudeAbrege(MiPointAngulaire(Positions[1][1], Positions[2][1]))},
        {18, "Mais Asc. : " + FormaterDegreDansSigne(Cuspides[1])},
        {19, "Mais Lun. : " + Cuspide1DansSigne(Positions[2][1])},
        {20, "Mais Sol. : " + Cuspide1DansSigne(Positions[1][1])},
    };
    for (const auto& [k, texte] : lignes) c.TextOut(x, haut + k * A, VersQ(texte));

    PoliceSymbolesTrinitaire(c, 8);
    c.Font.Size = Arrondi(10 * e);
    // The page turns the wheel by the Ascendant whenever the orientation asks for it.
    float depart = static_cast<float>(M_PI);
    // With 'o' the Ascendant falls at pi, the left side; with 'd' longitude 0 stands at the right;
    // otherwise it stands at the left.
    if (Orientation == 'o') depart = static_cast<float>(M_PI - asc);
    else if (Orientation == 'd') depart = 0;
    // This call is given no canvas, so `c` must be the surface it prints on; BtnImprimerClick
    // passes the printer's own.
    ImprimerCouronneSignes(X, Y, v, w, depart, 9);
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    DessinerRond(c, X, Y, 3, clBlack);
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    const int F1 = Arrondi(1.15 * w), F2 = Arrondi(1.15 * F1), F3 = Arrondi(1.15 * F2);
    DessinerTroisAnneaux(c, X, Y, w, F1, F2, F3, depart, clBlack, couleur ? clBlue : clBlack,
                         couleur ? clRed : clBlack, 6);
    const double soleil = Positions[1][1], lune = Positions[2][1];

    PoliceSymbolesTrinitaire(c, 13);
    // O is the size of the MC mark in proportion to the wheel, where the screen uses a fixed 10
    // pixels.
    const int N = Arrondi(1.2 * F3), T = Arrondi(1.1 * F3), O = Arrondi(0.06 * T);
    DessinerGlyphesPointes(c, X, Y, depart, T, F3, v, N, true);

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    PoliceSymbolesTrinitaire(c, Arrondi(10 * e));
    const int U = Arrondi(1.3 * c.TextHeight(CarAnsi(186)));
    const int hA = c.TextHeight(CarAnsi(186));
    // The fixed orb applies to charts of type "T.P." when it is set; otherwise 0 keeps the orb of
    // each aspect.
    const float orbe = (TypeTheme == "T.P." && OrbeFixeTP > 0) ? OrbeFixeTP : 0;
    TGrilleTrinitaire grille{x + U, bas - 13 * U, U, bas - 13 * U + Arrondi((U - hA) / 2.0) - 2 * U, true, orbe};
    DessinerGrilleTrinitaire(c, grille, X, Y, v, depart);

    const TColor axes = couleur ? clRed : clBlack;
    c.Pen.Color = axes;
    c.Brush.Color = axes;
    c.Brush.Style = bsSolid;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    const int Ya = Arrondi(0.95 * N);
    DessinerAxeHorizon(c, X, Y, Ya, w, depart, 6);
    const TColor mcCouleur = couleur ? clAqua : clBlack;
    c.Pen.Color = mcCouleur;
    c.Brush.Color = mcCouleur;
    // Back to a thin outline after the axis lines, which are 6 wide.
    c.Pen.Width = 1;
    DessinerMarquesMC(c, X, Y, Ya, O, depart);
    c.Pen.Width = 6;
    SegmentTrinitaire(c, X, Y, Ya - O, w, mc + depart);
    SegmentTrinitaire(c, X, Y, Ya - O, w, mc + depart + M_PI);
    c.Pen.Width = 1;

    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    PoliceTrinitaire(c, "ARIAL", 7, clBlack);
    NumerosAnneau(c, X, Y, (w + F1) / 2, depart + soleil, couleur ? clGreen : clBlack);
    NumerosAnneau(c, X, Y, (F1 + F2) / 2, depart + lune, clBlack);
    NumerosAnneau(c, X, Y, (F2 + F3) / 2, depart + Cuspides[1] + 15 * DegVersRad, couleur ? clRed : clBlack);

    PoliceTrinitaire(c, "ARIAL", 6, clBlack);
    const int hw = c.TextWidth(QStringLiteral("29°51")) / 2, hh = c.TextHeight(QStringLiteral("29°51")) / 2;
    // The page makes no spread of its own: it reads the glyph tables as the last spread left them.
    for (int J = 1; J <= NbPointsAffiches; ++J)
        TexteLibreTrinitaire(c, X, Y, Arrondi(1.15 * N), depart + AnglesGlyphes[J],
                             VersQ(FormaterDegreDansSigne(Positions[PointsGlyphes[J]][1])), hw, hh);
}

// --- The window ---------------------------------------------------------------------------------------

TFormTrinitaire::TFormTrinitaire(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    // The two pictures share this area without a layout and lie on top of each other; one is shown
    // at a time.
    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    ImageSolLune = new TImage(zone);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(47);
    racine->addWidget(Panel1);
    auto bouton = [this](const char* nom, const QString& texte, const char* bulle) {
        auto* b = new QPushButton(texte, Panel1);
        b->setObjectName(QString::fromLatin1(nom));
        b->setToolTip(QString::fromUtf8(bulle));
        b->setFixedSize(78, 30);
        // Without focus on the buttons, key presses stay with the window and its shortcuts.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BitBtnSolLune = bouton("BitBtnSolLune", QStringLiteral("AB"), "Thèmes solaire et lunaire");
    QFont symboles(QStringLiteral("Vespra S"));
    BitBtnSolLune->setFont(symboles);
    BitBtnSolLune->setStyleSheet(QStringLiteral("color: red"));
    BitBtnTrinit = bouton("BitBtnTrinit", QStringLiteral("Tri"), "Thème trinitaire");
    // The two picture buttons share the 80 pixels left of the bar's middle.
    BitBtnSolLune->setFixedWidth(38);
    BitBtnTrinit->setFixedWidth(38);
    BtnImprimer = bouton("BtnImprimer", QStringLiteral("Imprimer"), "Imprimer");
    BtnFermer = bouton("BtnFermer", QStringLiteral("Fermer"), "Fermer");
    Edit1 = new QLineEdit(Panel1);
    Edit1->hide();
    connect(BitBtnSolLune, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnSolLuneClick(); }); });
    connect(BitBtnTrinit, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnTrinitClick(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QWidget::close);
    // The chart is computed and both pictures are drawn before the window appears.
    FormCreate();
    show();
}

TFormTrinitaire::~TFormTrinitaire()
{
}

void TFormTrinitaire::FormCreate()
{
    // The house system is a program-wide setting, saved before it is replaced. While the window is
    // open other readers see the replacement; closeEvent puts the old value back.
    systemeRemplace = SystemeMaisons;
    SystemeMaisons = 4;
    // Must follow the change of system, since the cusps drawn below depend on it.
    CalculerThemeCourant(SeparationTrinitaire);

    const QSize client = OccuperBureau(this);
    const int W = client.width(), H = client.height() - Panel1->height();
    Image1->SetSize(W, H);
    ImageSolLune->SetSize(W, H);
    PlacerBoutons();

    QString titreFenetre = VersQ(TitreTheme) + QString::fromUtf8(" \\ Thème Trinitaire");
    setWindowTitle(titreFenetre.left(55));

    // Both pictures are drawn at once, so the two buttons have only to show one and hide the
    // other.
    roue = DessinerRoueTrinitaire(Image1->Canvas(), W, H);
    DessinerThemesSolEtLune(ImageSolLune->Canvas(), W, H);
    ImageSolLune->hide();
    Image1->show();
    Image1->update();
    // Both pictures take the room above the panel at each size, drawn again for it from the
    // chart the window computed.
    ImageALaTailleDuParent(*Image1, [this] {
        // The geometry is stored again at each size, or Ctrl+C would copy a circle at the old
        // place.
        roue = DessinerRoueTrinitaire(Image1->Canvas(), Image1->width(), Image1->height());
        Image1->update();
    });
    ImageALaTailleDuParent(*ImageSolLune, [this] {
        DessinerThemesSolEtLune(ImageSolLune->Canvas(), ImageSolLune->width(), ImageSolLune->height());
        ImageSolLune->update();
    });
}

void TFormTrinitaire::PlacerBoutons()
{
    // Panel1 has no layout, so the places are computed: the narrow pair covers 80 to 42 and 40 to
    // 2 pixels left of the middle, and the wide pair starts 2 pixels right of it.
    const int moitie = Panel1->width() / 2, y = (Panel1->height() - BtnFermer->height()) / 2;
    BitBtnSolLune->move(moitie - 80, y);
    BitBtnTrinit->move(BitBtnSolLune->x() + BitBtnSolLune->width() + 2, y);
    BtnImprimer->move(moitie + 2, y);
    BtnFermer->move(BtnImprimer->x() + BtnImprimer->width() + 2, y);
}

void TFormTrinitaire::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlacerBoutons();
}

void TFormTrinitaire::BitBtnSolLuneClick()
{
    ImageSolLune->show();
    Image1->hide();
}

void TFormTrinitaire::BitBtnTrinitClick()
{
    Image1->show();
    ImageSolLune->hide();
}

void TFormTrinitaire::BtnImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    // Nothing is drawn when the command is not confirmed; Terminer is reached only after the whole
    // page.
    if (!travail.Confirmee()) return;
    ImprimerPageTrinitaire(imprimante.Canvas());
    travail.Terminer();
}

void TFormTrinitaire::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl) {
        // `w` is half the picture, the width of one chart. An odd width loses its last column in
        // the copies: 1601 gives 2 * 800.
        const int w = ImageSolLune->width() / 2, h = ImageSolLune->height();
        switch (event->key()) {
        case Qt::Key_C:
            // Copies the wheel even while the other picture is showing.
            CopierCercle(Image1->Canvas(), roue.cx, roue.cy, roue.rayonCopie);
            return;
        case Qt::Key_T:
            // The last two arguments are half the size of the rectangle copied. T takes both
            // charts, S the left half and L the right half. With that picture hidden the key does
            // nothing, but it is still consumed.
            if (!ImageSolLune->isHidden()) CopierRectangle(ImageSolLune->Canvas(), Rect(0, 0, 2 * w, h), w, h / 2);
            return;
        case Qt::Key_S:
            if (!ImageSolLune->isHidden()) CopierRectangle(ImageSolLune->Canvas(), Rect(0, 0, w, h), w / 2, h / 2);
            return;
        case Qt::Key_L:
            if (!ImageSolLune->isHidden())
                CopierRectangle(ImageSolLune->Canvas(), Rect(w, 0, 2 * w, h), w / 2, h / 2);
            return;
        default:
            break;
        }
    }
    // Reached without Ctrl, and with Ctrl plus a key not handled above.
    if (!ToucheAideOuFermeture(*this, event, "Trinitaire.htm")) QWidget::keyPressEvent(event);
}

void TFormTrinitaire::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event. The guard restores the setting once, so a
    // later event cannot overwrite a house system chosen since.
    if (!referme) {
        referme = true;
        // The system goes back first, then the chart is computed again with it and with the wider
        // separation of 8.5 degrees, replacing the globals this window had filled.
        SystemeMaisons = systemeRemplace;
        CalculerThemeCourant(SeparationCourante);
    }
    QWidget::closeEvent(event);
}

VESPRA_FENETRE(TFormTrinitaire);
