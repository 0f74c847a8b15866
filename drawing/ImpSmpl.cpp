/*
 * Lays out and draws the printed chart pages: the full A4 chart, the half-page and reduced charts,
 * the derived chart, the bi-wheel, the blank wheel, and the dignities and almuten pages. An entry
 * function typically puts the shared chart tables in order, then hands a page routine to Travail,
 * which opens, ends or aborts the print job; ImprimerBiRoue opens none and draws straight on the
 * printer's canvas. Drawing order matters because AnglesGlyphes changes hands: ImprimerGlyphes
 * moves the glyph angles, DegresPlanetes reads them back, then the rulers reuse the array for
 * pixel positions. Font and brush also carry over between steps, so sizes are measured just after
 * a font is chosen.
 */
#include "drawing/EnTetePage.h"
#include "drawing/ImpSmpl.h"
#include "drawing/PlaceLibre.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QLineF>

#include "core/AspectsFuturs.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Dignites.h"

#include <optional>
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

// Hands out a reference to one static function object, so the owner of the grids assigns its
// reader through the same call the pages use to fetch it. It starts empty: the pages test it
// before calling, and otherwise print from a default-built TGrillesFenetreTheme. They ignore the
// bool it returns, so a reader that fails must leave the structure printable.
std::function<bool(TGrillesFenetreTheme&)>& LireGrillesFenetreTheme()
{
    static std::function<bool(TGrillesFenetreTheme&)> lire;
    return lire;
}

namespace {
constexpr TColor GrisOmbre = 0x808080;

// The frame of the page being printed, in printer pixels, and the left edge of its texts: each
// page measures its own and hands it to what draws inside it.
struct TCadrePage {
    // Bas is Haut plus Hauteur and has to be kept in step by whoever fills the frame. XTexte
    // depends on a font's letter width, so it stays 0 until the page has chosen its heading font
    // and set it.
    int Hauteur = 0, Largeur = 0, Gauche = 0, Haut = 0, Bas = 0, XTexte = 0;
};

// The cast through unsigned char keeps a glyph code above 127 from turning negative where plain
// char is signed.
QString GlyphePt(int p) { return CarAnsi(static_cast<unsigned char>(GlyphePoint[p])); }

TCanvas& Papier() { return Printer().Canvas(); }

// A frame given as shares of the printer's page: left edge, top, width and height.
TCadrePage CadreEnPartsDePage(double gauche, double haut, double largeur, double hauteur)
{
    // The edges are rounded one by one, and Bas is then summed from the rounded values, so the
    // frame's bottom and the texts hung from it agree to the pixel. On a page 1000 pixels high, a
    // top of 0.03 and a height of 0.95 give Haut 30, Hauteur 950 and Bas 980.
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    TCadrePage cadre;
    cadre.Hauteur = Arrondi(hauteur * PH);
    cadre.Gauche = Arrondi(gauche * PW);
    cadre.Haut = Arrondi(haut * PH);
    cadre.Largeur = Arrondi(largeur * PW);
    cadre.Bas = cadre.Haut + cadre.Hauteur;
    return cadre;
}

// The aspect grids always take the Ascendant and the MC beside the points on display.
bool Eligible(int p) { return PointAffiche(p) || p == 11 || p == 12; }
// Chooses the points whose aspect lines are drawn inside the wheel. It is a second filter beside
// Eligible, which decides which points get a cell in the grids: a pair can have its glyph in the
// grid and no line in the wheel.
bool Particulier(int p) { return PointsParticuliers[p]; }
// House system 0 means a chart without houses: the pages then leave out the axes and stop their
// aspect loops at point 10, since points 11 and above are taken only with houses.
bool AvecMaisons() { return SystemeMaisons != 0; }
// Black and white printing turns each coloured pen, brush or font black here, so a colour that
// reaches the paper without passing through this function needs its own test of ImpressionCouleur.
TColor EnCouleur(TColor couleur) { return ImpressionCouleur ? couleur : clBlack; }

void Symboles(TCanvas& c, int taille)
{
    // The style is put back to 0 so that bold or italic left by a heading does not thicken the
    // symbols or change their measures. The colour is left as it was: callers set it after this
    // call, and must measure the glyphs after it too, since the text sizes follow the current
    // font.
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = taille;
    c.Font.Style = 0;
}

// The box of a cusp's degrees and minutes on the printed wheels (EcrireDegresPlanetes at 7 points).
QSize TailleDegresCuspides(TCanvas& c)
{
    // The font is saved and restored because this is called in the middle of a drawing call's
    // argument list, where the caller does not expect its font to change. "29°51" stands for a
    // full-width label.
    const TFont avant = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Style = 0;
    const QSize taille(c.TextWidth("29°51"), c.TextHeight("9"));
    c.Font = avant;
    return taille;
}

// A wheel's label (a cusp's or an angle's degrees, a house numeral) centred, by the given half
// sizes, on the point at a radius, or at the nearest free place along its ring: the axes, the
// cusp marks and the glyphs' leaders cross the rings these labels stand on.
void TexteCentre(TCanvas& c, int X, int Y, double rayon, double angle, int hw, int hh, const QString& texte)
{
    // The half sizes come from a model text rather than from the label itself, so labels of
    // different lengths start at the same offset from their point. The place found is a centre,
    // hence the subtraction before TextOut, which takes the top left corner.
    const QPoint P = PlaceLibreSurAnneau(c, X, Y, Arrondi(rayon), angle, hw, hh, texte);
    c.TextOut(P.x() - hw, P.y() - hh, texte);
}

// Separation of two longitudes folded to [0, pi], in single precision as the orbs.
float Ecart(double l1, double l2)
{
    // The difference is brought into one turn, then folded when it passes half a turn: 350° and
    // 10° differ by 340°, which becomes 360 - 340 = 20°. The order of the two longitudes therefore
    // does not matter.
    double d = NormaliserAngle(l1 - l2);
    if (d > Pi) d = 2 * Pi - d;
    return static_cast<float>(d);
}

bool Tient(double l1, double l2, int n)
{
    // An aspect counts only while its flag is the letter 'o', and the flag is read first, so the
    // orb is not tested for an aspect switched off.
    return AspectsActifs[n] == 'o' && AspectTient(l1, l2, n, OrbesAspects);
}

// First aspect of 1..dernier in table order that is in use and within its orb, else 0.
int PremierAspectImprime(double l1, double l2, int dernier = NbAspects)
{
    // Where two orbs overlap, the lower aspect number wins and the others are not reported. A
    // result of 0 means no aspect, which callers must test before indexing the colour and angle
    // tables. The reduced page passes 14 as `dernier`; the other calls go through the whole table.
    for (int n = 1; n <= dernier; ++n)
        if (Tient(l1, l2, n)) return n;
    return 0;
}

// The printed aspect line between two wheel points, with its glyph on the middle when the
// options ask for one.
void LigneAspect(TCanvas& c, QPoint a, QPoint b, int n, int tailleGlyphe)
{
    // The line is drawn for whatever aspect number comes in, while the glyph needs both the user's
    // option and a number in the list below. Callers on the wheels keep n between 3 and 15.
    const TColor couleur = EnCouleur(CouleurAspectImpression[n]);
    TracerLigneAspectImprimee(c, a, b, n, couleur, 5);
    static constexpr int avecGlyphe[] = {3, 4, 5, 6, 7, 8, 12, 14};
    if (!DessinerGlyphesAspects || std::find(std::begin(avecGlyphe), std::end(avecGlyphe), n) == std::end(avecGlyphe))
        return;
    // The solid white brush makes TextOut blank the line behind the glyph, so the symbol reads
    // clear in a gap of the line. The brush goes back to clear at the end, because the grids
    // written between two lines rely on texts without a background.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    Symboles(c, tailleGlyphe);
    c.Font.Color = couleur;
    // The glyph is centred on the middle of the two points by the size of "a", a model letter, not
    // by its own size. Its code is 108 plus the aspect number, so aspect 3 is written with code
    // 111; the grids use another series, 185 plus the number.
    c.TextOut(Arrondi((a.x() + b.x()) / 2.0) - c.TextWidth("a") / 2, Arrondi((a.y() + b.y()) / 2.0) - c.TextHeight("a") / 2,
              CarAnsi(108 + n));
    c.Brush.Style = bsClear;
}

// South Node lines: every aspect 3..15 that holds between point 22 and a displayed planet.
void LignesNoeudSud(TCanvas& c, int X, int Y, int rayon, uint8_t colonne, float depart, bool filtreParticuliers)
{
    // Point 22 has no flags of its own here: the display and selection flags of point 13 decide
    // for it. With either one off, the function draws nothing.
    if (!(Particulier(13) && PointAffiche(13))) return;
    for (int m = 1; m <= 10; ++m) {
        // The A4 aspect block passes true and joins the South Node to selected planets alone; the
        // other callers pass false and take each displayed planet from 1 to 10.
        if (!PointAffiche(m) || (filtreParticuliers && !Particulier(m))) continue;
        for (int n = 3; n <= 15; ++n) {
            // The loop goes on after a match, unlike PremierAspectImprime, so a pair lying within
            // two overlapping orbs gets a line for both aspects.
            if (!Tient(Positions[22][colonne], Positions[m][colonne], n)) continue;
            LigneAspect(c, PointRoue(X, Y, rayon, Positions[22][colonne] + depart),
                        PointRoue(X, Y, rayon, Positions[m][colonne] + depart), n, 6);
        }
    }
}

// The 10 x 11 staircase of the compact grids and its point letters.
void GrilleEscalier(TCanvas& c, int gx, int gy, int cell)
{
    // Columns are points 1 to 10 and rows are points 2 to 12, so the pair (i, j) with i below j
    // has its cell at gx + (i - 1) * cell, gy + (j - 2) * cell. The pair 3 and 5 stands in the
    // third column and the fourth row. Callers that fill the grid must use the same `cell` and
    // this same rule.
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    // The line at the top of row k is k + 1 cells long, which makes the steps: row 0, for point 2,
    // has one cell and row 9, for point 11, has ten. The last two horizontal lines keep the full
    // ten cells because the grid has no eleventh column.
    for (int k = 0; k <= 9; ++k) Ligne(c, gx, gy + k * cell, gx + (k + 1) * cell, gy + k * cell);
    for (int k = 10; k <= 11; ++k) Ligne(c, gx, gy + k * cell, gx + 10 * cell, gy + k * cell);
    // Column lines rise from the foot of the grid to the step they belong to: the line at k cells
    // from the left stops at row k - 1.
    for (int k = 10; k >= 1; --k) Ligne(c, gx + k * cell, gy + 11 * cell, gx + k * cell, gy + (k - 1) * cell);
    Ligne(c, gx, gy + 11 * cell, gx, gy);
    // One aspect glyph serves as the measure for centring the point letters, so letters and aspect
    // signs share the same placement. The symbol font must already be chosen by the caller.
    const int w = c.TextWidth(CarAnsi(0xBA)), h = c.TextHeight(CarAnsi(0xBA));
    for (int i = 1; i <= 10; ++i) {
        c.Font.Color = EnCouleur(CouleurPointImpression[i]);
        // The column letters stand below the grid, half a cell under its last line at 11 cells,
        // and take the room callers reserve by starting the grid at least 12 cells above the
        // frame's foot or by leaving a margin there.
        c.TextOut(gx + (i - 1) * cell + (cell - w) / 2, gy + Arrondi(11.5 * cell), CarAnsi(64 + i));
    }
    for (int j = 2; j <= 12; ++j) {
        c.Font.Color = EnCouleur(CouleurPointImpression[j]);
        c.TextOut(gx - cell, gy + (j - 2) * cell + Arrondi((cell - h) / 2.0), CarAnsi(64 + j));
    }
}

// The planet glyphs of a printed wheel with their leaders and retrograde marks.
struct TGlyphesRoue {
    // The pages fill this structure by position in a braced list, so changing the order of the
    // fields would silently move numbers from one meaning to another.
    int X, Y;
    // The leader's three radii and the glyph's own: it runs from `depuis` to `coude` along the
    // body's true longitude, then bends to `fin` at the angle where the glyph is shown. Keeping
    // the first part straight lets the foot of the leader mark the exact degree.
    int depuis, coude, fin, rayonGlyphe;
    int taille;
    double retroX, retroY;  // the "@" offset, in half widths and half heights of "a"
    bool ombre;             // grey shadow in colour printing
    // The model letter whose half width and half height become the glyph's half box; the reduced
    // page measures with "A" instead.
    const char* mesure = "a";
    int epaisseur = 2;      // of the leaders
    bool opaque = false;    // the coloured glyph keeps the white box over its shadow
};

// Spreads the glyphs, finds each a free place, then draws leader, shadow, glyph and retrograde
// mark. The angle of a glyph that had to move is written back into AnglesGlyphes, where
// DegresPlanetes and the reduced page read it to put the degrees beside the glyph, so this must
// run before them.
void ImprimerGlyphes(TCanvas& c, const TGlyphesRoue& g, float depart)
{
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    Symboles(c, g.taille);
    c.Pen.Color = clBlack;
    c.Pen.Width = g.epaisseur;
    c.Pen.Style = psSolid;
    const int hw = c.TextWidth(g.mesure) / 2, hh = c.TextHeight(g.mesure) / 2;
    // A retrograde body's mark goes with its glyph: the pair is one box, and the boxes are spread
    // apart on the ring so that no mark lands on the next body's glyph.
    bool retrogrades = false;
    // Column 3 of Positions holds the speeds on this wheel, and a negative one marks a retrograde
    // body. Without such a body the spread given by the earlier computation is kept, since a glyph
    // alone needs no wider box.
    for (int i = 1; i <= NbPointsAffiches; ++i) retrogrades = retrogrades || Positions[PointsGlyphes[i]][3] < 0;
    if (retrogrades && g.rayonGlyphe > 0 && NbPointsAffiches > 1) {
        const int largeur = std::max(2 * hw, Arrondi(g.retroX * hw) + c.TextWidth("@"));
        const int hauteur = std::max(2 * hh, Arrondi(g.retroY * hh) + c.TextHeight("@"));
        // The diagonal of the box is taken as the least distance between two centres: boxes that
        // far apart do not overlap whichever way the ring runs there. The few added pixels allow
        // for the shadow.
        const double corde = std::hypot(largeur, hauteur) + (ImpressionCouleur && g.ombre ? 5 : 2);
        // Turns that distance, seen as a chord of the ring, into an angle. A chord of 100 pixels
        // on a radius of 500 gives 2 * asin(0.1), about 0.200 radian or 11.5°. The min keeps asin
        // within its domain when the box is wider than the ring.
        float separation = static_cast<float>(2 * std::asin(std::min(1.0, corde / (2.0 * g.rayonGlyphe))));
        // Caps the gap just under an equal share of the circle, otherwise the bodies could not all
        // be that far apart. With ten points the cap is 0.99 * 36°, about 35.6°.
        separation = std::min(separation, static_cast<float>(0.99 * 2 * M_PI / NbPointsAffiches));
        EtalerAngles(AnglesGlyphes, PointsGlyphes, NbPointsAffiches, separation);
    }
    // The axes and the cusp marks cross the glyphs' ring: a glyph with its retrograde mark (and
    // its shadow) takes the nearest free place along it, found before its own leader is drawn,
    // and its leader and degree label turn to it.
    const QSize marque(c.TextWidth("@"), c.TextHeight("@"));
    std::vector<QRect> boites;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        // Two angles from here on: `l` is where the body truly is, `A` is where its glyph is
        // shown. Both include the wheel's starting angle.
        const double l = Positions[p][1] + depart;
        double A = AnglesGlyphes[i] + depart;
        int x = Arrondi(g.X + g.rayonGlyphe * std::cos(A) - hw);
        int y = Arrondi(g.Y - g.rayonGlyphe * std::sin(A) - hh);
        if (g.rayonGlyphe > 0) {
            const QString lettre = GlyphePt(p);
            // The extent is relative to the glyph's centre and takes the larger of the model box
            // and the letter's real size, as some symbols are wider than the model. The mark and
            // the shadow are then joined to it, so the free place found holds the whole group.
            QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre)));
            if (Positions[p][3] < 0)
                etendue |= QRect(QPoint(-hw + Arrondi(g.retroX * hw), -hh + Arrondi(g.retroY * hh)), marque);
            if (ImpressionCouleur && g.ombre) etendue |= etendue.translated(3, 3);
            const QPoint P = PlaceLibreSurAnneau(c, g.X, g.Y, g.rayonGlyphe, A, hw, hh, lettre, etendue);
            if (P != QPoint(x + hw, y + hh)) {
                // The new angle is read back from the centre found. The vertical difference is
                // negated because pixels grow downwards while angles turn counter-clockwise with y
                // up.
                A = std::atan2(-(P.y() - g.Y), P.x() - g.X);
                // Stored without the starting angle, as the rest of the array is: the degree
                // labels add `depart` again when they read it.
                AnglesGlyphes[i] = static_cast<float>(NormaliserAngle(A - depart));
                x = P.x() - hw;
                y = P.y() - hh;
            }
        }
        c.Polyline({PointRoue(g.X, g.Y, g.depuis, l), PointRoue(g.X, g.Y, g.coude, l), PointRoue(g.X, g.Y, g.fin, A)});
        // The grey copy is written first, three pixels right and down, on a white box that clears
        // what lies below. The coloured glyph then goes over it with a clear brush, so its own box
        // does not erase the shadow, unless `opaque` asks for that box.
        if (ImpressionCouleur && g.ombre) {
            c.Brush.Style = bsSolid;
            c.Font.Color = GrisOmbre;
            c.TextOut(x + 3, y + 3, GlyphePt(p));
            if (!g.opaque) c.Brush.Style = bsClear;
            c.Font.Color = CouleurPointImpression[p];
            c.TextOut(x, y, GlyphePt(p));
            c.Brush.Style = bsSolid;
        } else {
            c.Font.Color = EnCouleur(CouleurPointImpression[p]);
            c.TextOut(x, y, GlyphePt(p));
        }
        // These boxes hold the glyph and its mark as two separate rectangles, without the shadow.
        // They are handed over together after the loop, once the last glyph has its place.
        boites.emplace_back(x, y, 2 * hw, 2 * hh);
        if (Positions[p][3] < 0) {
            const QPoint m(x + Arrondi(g.retroX * hw), y + Arrondi(g.retroY * hh));
            c.TextOut(m.x(), m.y(), QStringLiteral("@"));
            boites.emplace_back(m, QSize(c.TextWidth("@"), c.TextHeight("@")));
        }
    }
    RetenirGlyphesRoue(c, g.X, g.Y, std::move(boites));
}

// The planets' degree labels on their display angles.
void DegresPlanetes(TCanvas& c, int X, int Y, int rayon, float depart)
{
    // Slot i of PointsGlyphes and slot i of AnglesGlyphes describe the same body, so the text
    // comes from its true longitude and the place from its display angle. The font and the white
    // brush are left set: the A4, A5 and derived pages measure and write their cusp degrees with
    // them.
    PolicePage(c, "ARIAL", 6);
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    const int hw = c.TextWidth("29°51") / 2, hh = c.TextHeight("9") / 2;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const QString texte = VersQ(FormaterDegreDansSigne(Positions[PointsGlyphes[i]][1]));
        const QPoint P = CentreLibreSurRoue(c, X, Y, rayon, AnglesGlyphes[i] + depart, hw, hh, texte);
        c.TextOut(P.x() - hw, P.y() - hh, texte);
    }
}

// A filled triangle per cusp: corners at r on the cusp and at f x r two degrees either side.
// The angular cusps are left to the axes unless the system draws them all.
void MarquesCuspides(TCanvas& c, int X, int Y, int r, double f, float depart)
{
    // The systems fall into three groups: 4, 9, 10 and 11 get a mark on each of the twelve cusps,
    // 1 to 8 except 4 skip cusps 1, 4, 7 and 10, and the rest, 0 included, get none. Pen and brush
    // colours are the caller's.
    const bool toutes = SystemeMaisons == 4 || SystemeMaisons == 9 || SystemeMaisons == 10 || SystemeMaisons == 11;
    const bool partielles = SystemeMaisons >= 1 && SystemeMaisons <= 8 && !toutes;
    if (!toutes && !partielles) return;
    if (partielles) c.Pen.Width = 1;
    for (int k = 1; k <= 12; ++k) {
        if (partielles && (k == 1 || k == 4 || k == 7 || k == 10)) continue;
        const double C = Cuspides[k] + depart;
        // With f above 1 the triangle points inwards: its tip touches the circle of radius r at
        // the exact cusp and its base lies further out, four degrees wide.
        c.Polygon({PointRoue(X, Y, r, C), PointRoue(X, Y, f * r, C + 2 * DegVersRad), PointRoue(X, Y, f * r, C - 2 * DegVersRad)});
    }
}

// The Ascendant and Descendant darts with their lines, then the MC and IC marks with theirs.
// Between the two halves the colour may change (aqua for the meridian on colour pages).
void AxesImprimes(TCanvas& c, int X, int Y, int RA, int r, int s, float depart, TColor couleurMeridien)
{
    // Pen and brush must already hold the colour of the horizon when this is called;
    // `couleurMeridien` replaces it halfway, and the pen is left at width 6 in that second colour.
    const double asc = Positions[11][1] + depart, mc = Positions[12][1] + depart;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    DessinerFlechesAscendant(c, X, Y, RA, asc);
    c.Pen.Width = 6;
    // The two lines start a little inside RA, at 0.95 for the Ascendant and 0.92 for the
    // Descendant, so that they join the darts without blunting their outer ends.
    LigneRadiale(c, X, Y, 0.95 * RA, r, asc);
    LigneRadiale(c, X, Y, 0.92 * RA, r, asc + Pi);
    c.Pen.Color = c.Brush.Color = couleurMeridien;
    // Width 1 for the outline of the marks, whose size `s` is small; the wide pen comes back for
    // the lines, which start at the inner side of the marks, at RA - s.
    c.Pen.Width = 1;
    DessinerMarquesMilieuDuCiel(c, X, Y, RA, s, mc);
    c.Pen.Width = 6;
    LigneRadiale(c, X, Y, RA - s, r, mc);
    LigneRadiale(c, X, Y, RA - s, r, mc + Pi);
}

// The header lines of the A4 and A5 pages; h is the line step. `spatioTemporel`: the synastry's
// space-time chart, whose record's comment is the title.
void EnTete(TCanvas& c, int x, int y0, int h, int ligneCommentaire, bool spatioTemporel = false)
{
    // The title line is replaced after the shared heading is built, so the date, place and
    // coordinates stay those of the current chart.
    TEnTetePage enTete = EnTeteDuTheme();
    if (spatioTemporel) enTete.titre = VersQ(FicheCourante.Comment);
    // The title goes on the first line step under y0 and the three other lines under it, down to
    // step 4; the comment line must therefore be given as 5 or more. The A4 page passes 6 and the
    // half page 5.
    EcrireEnTetePage(c, enTete, x, y0 + h, h);
    PolicePage(c, "Arial", 8);
    // A chart other than natal shows its record's comment. A natal one shows the word NATAL,
    // except on the space-time page, whose title is that comment already.
    if (TypeTheme != "Natal") c.TextOut(x, y0 + ligneCommentaire * h, VersQ(FicheCourante.Comment));
    else if (!spatioTemporel) c.TextOut(x, y0 + ligneCommentaire * h, QStringLiteral("NATAL"));
}

// The frame of a page, solid black over a transparent brush; the pen is then left at width 2.
void Cadre(TCanvas& c, int x1, int y1, int x2, int y2, int epaisseur)
{
    // The clear brush keeps Rectangle from filling the page, which matters where something is
    // already drawn inside. Pages call it first all the same, and the pen is left black and solid
    // for what follows.
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    c.Pen.Width = epaisseur;
    c.Rectangle(x1, y1, x2, y2);
    c.Pen.Width = 2;
}

void Banniere(TCanvas& c, int droite, int bas, int taille = 8)
{
    // The width of "xxx" is added to the text before measuring, which leaves a margin of three
    // letters at the right edge. The font stays at the banner's size, and the A4 and almuten pages
    // take their next line step from it.
    PolicePage(c, "Arial", taille);
    const QString b = QString::fromUtf8(BanniereProduit);
    c.TextOut(droite - c.TextWidth(b + "xxx"), bas - 2 * c.TextHeight("A"), b);
}

// The house system at the top right of the half-page pages.
void LigneDomification(TCanvas& c, int droite, int y, int taille)
{
    // The column is 24 letters wide, counted back from the right edge. A fixed-width font is what
    // makes the width of a single "a" a valid measure for the whole line.
    PolicePage(c, "Courier New", taille);
    c.TextOut(droite - 24 * c.TextWidth("a"), y,
              QStringLiteral("Domif. : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons)));
}

// Runs a page inside its print job: a failure aborts the job, then the error box.
template <class F>
void Travail(F page)
{
    // Aspect lines running side by side across a wheel write their gaps' marks apart.
    const TMarquesDistinctes marques(Printer().Canvas());
    // When the job does not open, the page routine is not run and nothing is reported here.
    // Questions such as top or bottom of the page are asked inside the page routine, hence after
    // the job has opened.
    TTravailImpression travail;
    if (!travail.Ouvert()) return;
    try {
        page();
        // Reached only when the page has run to its end. An exception jumps over it, so a page
        // drawn in part is not completed as if it were whole.
        travail.Terminer();
    } catch (const std::exception& e) {
        // The job is abandoned before the message box opens, so it does not stay pending while the
        // user reads. The exception stops here, which lets the entry functions go on to reset the
        // printer's pen.
        travail.Abandonner();
        AfficherMessage(TypeMessage::Erreur, std::string("L'impression a été interrompue : ") + e.what());
    }
}

// The A4 aspect grid's applying or separating mark for aspect n between i and j.
QString MarqueAspect(int i, int j, int n, float diff)
{
    // Pairs whose second point is between 11 and 15 carry a plain degree sign: the applying test
    // is not made for them. Only j is looked at, which is enough because the grid loops keep i
    // below j, and a pair with i at 11 or above then has j above 11 too.
    if (j >= 11 && j <= 15) return QStringLiteral("°");
    return AspectAppliquant(i, j, n, diff, false) ? QStringLiteral("A") : QStringLiteral("S");
}

// Orb text: degrees, the mark, two-digit minutes.
QString TexteOrbe(double orbe, const QString& marque)
{
    // The formatter accepts one character as separator, so a bar is asked for as a placeholder and
    // then replaced by the mark. An orb written 2|15 becomes 2A15 for an applying aspect.
    QString t = VersQ(FormaterAngleCaractere('|', orbe));
    return t.replace(QLatin1Char('|'), marque);
}

// --- The A4 aspect block ---------------------------------------------------------------------------

void BlocAspectsA4(TCanvas& c, const TCadrePage& cadre, int cx, int cy, int r, float a, const bool* nord)
{
    // Draws the A4 page's own aspect grid with orbs, the lines of those aspects in the wheel, the
    // declination signs in the same cells and the declination table at the right. `nord` is
    // indexed by point from 1 to 15 and says which side of the equator each one stands.
    Symboles(c, 10);
    const int ha = c.TextHeight("a"), wa = c.TextWidth("a");
    const int Dh = Arrondi(2.25 * ha);
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    const int r95 = Arrondi(0.95 * r);
    // The grid is placed from the foot of the frame upwards: 13 rows and half a glyph of margin.
    // The left offset of one cell leaves room for the row letters.
    const int gx = cadre.Gauche + Dh, gy = cadre.Bas - 13 * Dh - Arrondi(0.5 * ha);

    for (int j = 0; j <= 12; ++j) Ligne(c, gx, gy + j * Dh, gx + (j + 1) * Dh, gy + j * Dh);
    Ligne(c, gx, gy + 13 * Dh, gx + 13 * Dh, gy + 13 * Dh);
    for (int j = 1; j <= 13; ++j) Ligne(c, gx + j * Dh, gy + (j - 1) * Dh, gx + j * Dh, gy + 13 * Dh);
    Ligne(c, gx, gy, gx, gy + 13 * Dh);

    const int ox = (Dh - wa) / 2, oy = (Dh - ha) / 2;
    c.Font.Color = EnCouleur(CouleurPointImpression[1]);
    c.TextOut(gx + ox, gy - Dh + oy, CarAnsi(64 + 1));
    for (int k = 2; k <= 14; ++k) {
        // Thirteen rows for points 2 to 13 and 15: the last row skips point 14, which has no place
        // in this grid, and goes to the Part of Fortune. The letters written at the end of each
        // row label the steps of the staircase as well.
        const int p = k == 14 ? 15 : k;
        c.Font.Color = EnCouleur(CouleurPointImpression[p]);
        c.TextOut(gx - Dh + ox, gy + (k - 2) * Dh + oy, CarAnsi(64 + p));
        c.TextOut(gx + (k - 1) * Dh + ox, gy + (k - 2) * Dh + oy, CarAnsi(64 + p));
    }
    // Top of the row of a point under the rule above: point 5 is in row 3, three cells below the
    // top, and point 15 in row 12 instead of 13.
    auto hautLigne = [&](int p) { return gy + (p == 15 ? 12 : p - 2) * Dh; };

    const int sx = Arrondi(0.2 * wa), sy = Arrondi(0.2 * ha), tx = wa / 2;
    c.Brush.Style = bsClear;
    // Without houses the angles, the nodes and the Part of Fortune are left aside, so pairs are
    // formed among the ten planets alone.
    const int N = AvecMaisons() ? 15 : 10;
    const int dernierI = AvecMaisons() ? 13 : 9;
    for (int i = 1; i <= dernierI; ++i) {
        if (!Eligible(i)) continue;
        for (int j = i + 1; j <= N; ++j) {
            if (!Eligible(j)) continue;
            const float diff = Ecart(Positions[i][1], Positions[j][1]);
            // A cell holds one aspect, hence the first in table order. `diff` is kept apart
            // because the orb and the applying mark are both computed from it.
            const int n = PremierAspectImprime(Positions[i][1], Positions[j][1]);
            if (n == 0) continue;
            // The line asks more than the cell: both points must be selected and the aspect
            // numbered from 3 to 15, since the first two numbers have no line here.
            if (Particulier(i) && Particulier(j) && n >= 3 && n <= 15)
                LigneAspect(c, PointRoue(cx, cy, r95, Positions[i][1] + a), PointRoue(cx, cy, r95, Positions[j][1] + a),
                            n, 7);
            // Placed after the line on purpose: point 14 keeps its aspect lines in the wheel, but
            // it has no column or row to write in.
            if (i == 14 || j == 14) continue;
            Symboles(c, 10);
            c.Font.Color = EnCouleur(CouleurAspectImpression[n]);
            c.TextOut(gx + (i - 1) * Dh + sx, hautLigne(j) + sy, CarAnsi(185 + n));
            PolicePage(c, "Arial", 7);
            // The orb is the distance between the actual separation and the exact angle, written
            // at the foot of the cell while the aspect sign stands at its top left. A separation
            // of 122° for an exact 120° shows an orb of 2°.
            c.TextOut(gx + (i - 1) * Dh + tx, hautLigne(j) + Dh - c.TextHeight("A"),
                      TexteOrbe(std::fabs(diff - AnglesAspects[n]), MarqueAspect(i, j, n, diff)));
        }
    }
    LignesNoeudSud(c, cx, cy, r95, 1, a, true);

    // A profected chart stops here: it gets the aspect grid, but neither the declination signs nor
    // the table of declinations.
    if (TypeTheme == "TProf") return;
    Symboles(c, 7);
    c.Font.Color = clBlack;
    const int px = c.TextWidth("Y") / 2 + Dh / 2, py = c.TextHeight("A") / 8;
    for (int i = 1; i <= 10; ++i) {
        if (!Eligible(i)) continue;
        for (int j = i + 1; j <= N - 1; ++j) {
            // The loop runs over rows, not points: 14 stands for the last row, which belongs to
            // point 15.
            const int q = j == 14 ? 15 : j;
            if (!Eligible(q)) continue;
            // Compares the distances from the equator without their signs, so the test covers both
            // bodies on the same side and bodies on opposite sides. Declinations of +10° and -11°
            // differ by 1° here and pass the limit of 1.5°; +10° and +12° do not.
            if (std::fabs(std::fabs(Declinaisons[i]) - std::fabs(Declinaisons[q])) > 1.5 * DegVersRad) continue;
            // Two different signs tell the cases apart: one code when both points are on the same
            // side of the equator, the other when they face each other across it. The sign goes
            // beside the aspect already in the cell, not over it.
            c.TextOut(gx + (i - 1) * Dh + px, hautLigne(q) + py, CarAnsi(nord[i] == nord[q] ? 0xD5 : 0xD6));
        }
    }

    Symboles(c, 8);
    c.Font.Color = clBlack;
    const int h13 = Arrondi(1.3 * c.TextHeight("A"));
    const int demi = Arrondi(Dh / 2.0);
    // The table hangs from the right side of the frame, five half cells in, and starts level with
    // the seventh row of the grid, so its height follows the grid's.
    const int xs = cadre.Gauche + cadre.Largeur - Arrondi(5.0 * demi), ys = gy + 6 * Dh;
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Rectangle(xs - c.TextWidth("12") / 2, ys + c.TextHeight("2") / 2, xs + 4 * demi, ys + 13 * h13);
    for (int i = 1; i <= 12; ++i) {
        Symboles(c, 8);
        c.TextOut(xs, ys + i * h13, CarAnsi(64 + i));
        PolicePage(c, "Courier New", 8);
        c.TextOut(xs + demi, ys + i * h13, VersQ(FormaterAngleSigneDM(2, Declinaisons[i])));
    }
    PolicePage(c, "Courier New", 7);
    c.TextOut(xs - c.TextWidth("2") / 2, ys - h13, QString::fromUtf8("Déclinaisons"));
}

// The degree ruler at the foot of a page: points 1 to 15 at their degree within the sign, spread
// above the scale with their leaders; `facteur` sizes the scale from the symbol font's "a",
// `niveau` the leaders' steps from its "A"; the dignities page adds each point's degrees at 45°.
void RegleDegres(TCanvas& c, const TCadrePage& cadre, double facteur, double niveau, bool degres)
{
    // Draws the scale, then spreads the fifteen glyphs above it. The shared arrays AnglesGlyphes
    // and PointsGlyphesExt are overwritten with pixel positions, so a page must have written its
    // wheel's degrees before calling this.
    Symboles(c, 10);
    const int Dr = Arrondi(facteur * c.TextHeight("a"));
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    const int xr = cadre.Gauche + Dr;
    // Pixels for one degree: thirty degrees always cover 14 times Dr, whatever the resolution,
    // because Dr itself is measured from the font.
    const float sL = 14.0f * Dr / 30.0f;
    const int yr = cadre.Bas - Dr;
    c.Pen.Width = 2;
    Ligne(c, xr - Dr / 2, yr, xr + Arrondi(30 * sL) + Dr / 2, yr);
    PolicePage(c, "Arial", 7);
    const int tA = c.TextHeight("A"), ye = yr + tA / 2;
    for (int d = 0; d <= 30; ++d) {
        const int x = xr + Arrondi(d * sL);
        Ligne(c, x, yr, x, ye);
        if (d % 5 != 0) continue;
        const QString t = QString::number(d) + (degres ? QString::fromUtf8("°") : QString());
        // The label is centred by the number alone, so adding the degree sign on the dignities
        // page does not shift the figures off their tick.
        c.TextOut(x - c.TextWidth(QString::number(d)) / 2, ye + tA, t);
        Ligne(c, x, yr, x, ye + Arrondi(2.0 * tA / 3));
    }
    // The returned table keeps the true place of each point on the scale, while AnglesGlyphes
    // receives a copy that the next step is free to push apart.
    const TPositionsRegle PositionsRegle = CalculerPositionsRegle(xr, 1, sL);
    Symboles(c, 10);
    EtalerPositionsRegle(static_cast<uint8_t>(Arrondi(1.1 * c.TextWidth("a"))), xr, 14 * Dr);
    const int hw = c.TextWidth("a") / 2, tS = Arrondi(niveau * c.TextHeight("A"));
    // Heights above the scale, from the bottom up: end of the tick at y2, bend at y3, top of the
    // leader at y4, and the glyph at y1 above it. The factor `niveau` moves them together.
    const int y1 = yr - Arrondi(9.0 * tS / 2), y2 = yr - tS, y3 = yr - 2 * tS, y4 = yr - 3 * tS;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    for (int i = 1; i <= 15; ++i) {
        // After the sort, slot i no longer means point i: PointsGlyphesExt gives the point whose
        // glyph stands in that slot.
        const int p = PointsGlyphesExt[i];
        const int xg = Arrondi(AnglesGlyphes[i]);
        Symboles(c, 10);
        c.Font.Color = EnCouleur(CouleurPointImpression[p]);
        c.TextOut(xg - hw, y1, CarAnsi(64 + p));
        // This tick is read with i as a point number and the leader below with p. Over the whole
        // loop both go through the fifteen points once, so each leader still finds a tick under
        // its foot.
        Ligne(c, Arrondi(PositionsRegle[i]), yr, Arrondi(PositionsRegle[i]), y2);
        c.Polyline({QPoint(Arrondi(PositionsRegle[p]), y2), QPoint(xg, y3), QPoint(xg, y4)});
        if (!degres) continue;
        PolicePage(c, "Arial", 7);
        // The angle is in tenths of a degree, so 450 slants the text by 45°, which lets
        // neighbouring labels stand side by side above close glyphs.
        TexteIncline(c, xg - hw, yr - Arrondi(11.0 * tS / 2), 450, VersQ(FormaterDegreDansSigne(Positions[p][1])));
    }
    c.Font.Color = clBlack;
}

// --- The A4 rulers ---------------------------------------------------------------------------------

void ReglesA4(TCanvas& c, const TCadrePage& cadre)
{
    // The degree ruler comes first, as the declination scale below reuses the same shared arrays
    // for vertical positions.
    RegleDegres(c, cadre, 2.05, 1.0, false);
    Symboles(c, 10);
    const int Dr = Arrondi(2.05 * c.TextHeight("a"));

    const int yD = cadre.Bas - 11 * Dr;
    PolicePage(c, "Arial", 7);
    const int hA = c.TextHeight("A") / 2, wA = c.TextWidth("A");
    // The scale is walked from top to bottom, so the loop value is the opposite of the
    // declination: -30 is written +30° at the top and 30 is written -30° at the foot, with a space
    // in place of the plus sign.
    const auto graduation = [](int d) {
        return QString(d < 0 ? "+" : " ") + QString::number(-d) + QString::fromUtf8("°");
    };
    // The scale's line stands far enough from the frame's right side that its widest degrees,
    // written on boxes of their own, end a letter's width inside the frame.
    const int largeurGraduation = std::max(c.TextWidth(graduation(-30)), c.TextWidth(graduation(30)));
    const int xl = std::min(cadre.Gauche + cadre.Largeur - Arrondi(6.0 * Dr / 4),
                            cadre.Gauche + cadre.Largeur - 5 * wA - largeurGraduation);
    const int xD = xl - 3 * Dr;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    Ligne(c, xl, yD, xl, yD + 10 * Dr);
    // Sixty degrees of declination share the height of ten Dr; this is the number of pixels for
    // one degree.
    const float sD = 10.0f * Dr / 60.0f;
    // The height of zero declination, thirty degrees below the top of the scale. Everything on the
    // scale is measured from it.
    const int yc = yD + Arrondi(30 * sD);
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Pen.Style = psSolid;
    for (int d = -30; d <= 30; ++d) {
        const int y = yc + Arrondi(d * sD);
        if (d % 5 == 0) {
            Ligne(c, xl, y, xl + 3 * wA, y);
            c.TextOut(xl + 4 * wA, y - hA, graduation(d));
        } else {
            Ligne(c, xl, y, xl + 2 * wA, y);
        }
    }
    // Column 4 of Positions serves as scratch space for the height in pixels. North goes up, hence
    // the minus sign: with 10 pixels a degree, +20° stands 200 pixels above the middle.
    for (int p = 1; p <= 15; ++p) Positions[p][4] = yc - Declinaisons[p] / DegVersRad * sD;
    // Mode 4 copies that column as it is; the left margin and the scale are not used in this mode,
    // so zeros are passed.
    const TPositionsRegle PositionsRegle = CalculerPositionsRegle(0, 4, 0);
    Symboles(c, 10);
    EtalerPositionsRegle(static_cast<uint8_t>(Arrondi(1.1 * c.TextHeight("a"))), yD, 10 * Dr);
    const int hA2 = c.TextHeight("A") / 2, wa = c.TextWidth("a");
    // The leader's three columns to the left of the scale: tick end, bend, and end next to the
    // glyph. The declination in figures goes further left, so the scale must keep this room inside
    // the frame.
    const int x1 = xl - wa, x2 = xl - 2 * wa, x3 = xl - 3 * wa, xg = x3 - Arrondi(3.0 * wa / 2);
    for (int i = 1; i <= 15; ++i) {
        const int p = PointsGlyphesExt[i];
        const int yg = Arrondi(AnglesGlyphes[i]);
        Symboles(c, 10);
        c.Font.Color = EnCouleur(CouleurPointImpression[p]);
        c.TextOut(xg, yg - hA2, CarAnsi(64 + p));
        PolicePage(c, "Arial", 7);
        c.TextOut(xg - c.TextWidth("+++12.24"), yg - c.TextHeight("2") / 2, VersQ(FormaterAngleSigneDM(2, Declinaisons[p])));
        c.Pen.Color = clBlack;
        Ligne(c, x1, Arrondi(PositionsRegle[i]), xl, Arrondi(PositionsRegle[i]));
        // Joins the spread glyph to the true height of its own point; the table is indexed by
        // point, the glyph heights by slot.
        c.Polyline({QPoint(x3, yg), QPoint(x2, yg), QPoint(x1, Arrondi(PositionsRegle[p]))});
    }
    PolicePage(c, "Arial", 8);
    c.TextOut(xD, yD - 3 * (c.TextHeight("D") / 2), QString::fromUtf8("Déclinaisons"));
}

// --- The A4 page -----------------------------------------------------------------------------------

void PageA4(const bool* nord, bool regles, bool spatioTemporel)
{
    // Draws the page from the tables as they stand and computes no chart, so ImprimerA4 must have
    // prepared them. `regles` chooses between two layouts: the compact grid with both rulers, or
    // the large grid with orbs and declinations.
    TCanvas& c = Papier();
    const int PW = Printer().PageWidth();
    TCadrePage cadre = CadreEnPartsDePage(0.05, 0.03, 0.93, 0.95);
    PolicePage(c, "Arial", 10);
    cadre.XTexte = cadre.Gauche + c.TextWidth("A");
    const int X0 = cadre.Gauche, Y0 = cadre.Haut, W = cadre.Largeur, H = cadre.Hauteur, Yb = cadre.Bas;
    const int cx = X0 + W / 2, cy = Y0 + Arrondi(0.35 * H);
    const int r = Arrondi(0.16 * PW), Rout = Arrondi(1.32 * r);
    // The angle added to each longitude to turn the wheel. The same value has to go to each
    // routine that draws on this wheel, or its rings would not line up.
    const float a = AngleDepartTheme(Positions[11][1]);

    Cadre(c, X0, Y0, X0 + W, Yb, 3);

    PolicePage(c, "Arial", 10);
    const int h = c.TextHeight("A");
    EnTete(c, cadre.XTexte, Y0, h, 6, spatioTemporel);
    if (TypeTheme == "RS") {
        PolicePage(c, "Arial", 9);
        const int w9 = c.TextWidth("A");
        c.TextOut(cadre.XTexte, Y0 + 8 * h, QString::fromUtf8("Asc. profecté"));
        c.TextOut(cadre.XTexte, Y0 + 9 * h, QString::fromUtf8("Asc. dirigé"));
        c.TextOut(cadre.XTexte, Y0 + 10 * h, QStringLiteral("Diviseur"));
        Symboles(c, 6);
        const int d = Arrondi(0.3 * c.TextHeight("A"));
        c.TextOut(cadre.XTexte + 10 * w9, Y0 + 8 * h + d, VersQ(FormaterLongitudeGlyphe(AscendantProfecte)));
        c.TextOut(cadre.XTexte + 10 * w9, Y0 + 9 * h + d, VersQ(FormaterLongitudeGlyphe(AscendantDirige)));
        c.TextOut(cadre.XTexte + 10 * w9, Y0 + 10 * h + d, CarAnsi(64 + MaitreTermeAscDirige));
    }
    Banniere(c, X0 + W, Yb);
    // Measured in the font Banniere has just left, Arial 8. The lines of the right column use this
    // step although they are written in another face.
    const int h8 = c.TextHeight("A");

    if (TypeTheme != "TProf" && AvecMaisons()) {
        PolicePage(c, "Courier New", 8);
        const int xd = X0 + W - 24 * c.TextWidth("a");
        const int xv = xd + c.TextWidth("xxxxxxxxxxxx");
        // Sets both fonts on each call, as the value is written in symbols and would otherwise
        // leave the next label unreadable. The values line up at xv, twelve letters after the
        // start of the labels.
        auto ligne = [&](int k, const char* libelle, const QString& valeur) {
            PolicePage(c, "Courier New", 8);
            c.TextOut(xd, Y0 + k * h8, QString::fromUtf8(libelle));
            Symboles(c, 6);
            c.TextOut(xv, Y0 + k * h8, valeur);
        };
        c.TextOut(xd, Y0 + h8, QStringLiteral("Domif.    : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons)));
        c.TextOut(xd, Y0 + 2 * h8, QStringLiteral("ARMC      : ") + VersQ(FormaterDegresEnTemps(TempsSideral)));
        ligne(3, "Pt. Lever : ", VersQ(FormaterLongitudeGlyphe(PointLever)));
        ligne(4, "Pt. Est   : ", VersQ(FormaterLongitudeGlyphe(PointEst)));
        ligne(5, "Asc/M.C.  : ", VersQ(FormaterLongitudeGlyphe(MiPointAngulaire(Positions[11][1], Positions[12][1]))));
        ligne(6, "Sol/Lun   : ", VersQ(FormaterLongitudeGlyphe(MiPointAngulaire(Positions[1][1], Positions[2][1]))));
        if (TypeTheme == "Natal") {
            TGrillesFenetreTheme grilles;
            // The values come from the grids a window has filled. With no reader installed the
            // texts stay as the structure was built, and the labels are printed beside them all
            // the same.
            if (LireGrillesFenetreTheme()) LireGrillesFenetreTheme()(grilles);
            static const char* const libelles[5] = {"NLA : ", "NLP : ", "Vén-Mar Pr: ", "° Passion : ", "° Sépar.  :"};
            for (int k = 0; k < 5; ++k) ligne(7 + k, libelles[k], grilles.Passion[k]);
            Symboles(c, 6);
            const int w6 = c.TextWidth("a");
            PolicePage(c, "Courier New", 8, clBlack, fsBold);
            const int abaisse = c.TextHeight("A") / 4;
            for (int k = 0; k < 3; ++k) {
                PolicePage(c, "Courier New", 8, clBlack, fsBold);
                c.TextOut(X0 + w6, Y0 + (10 + k) * h8, grilles.LilithTitres[k]);
                PolicePage(c, "Vespra S", 6);
                c.TextOut(X0 + 9 * w6, Y0 + (10 + k) * h8 + abaisse, grilles.LilithValeurs[k]);
            }
            PolicePage(c, "Arial", 8);
            const int e = Arrondi(1.3 * c.TextHeight("A"));
            // The table of elements and qualities starts a little below the middle of the frame,
            // on the right, at a row height taken from the 8-point text just set.
            DessinerTableauElements(c, X0 + W - 21 * c.TextWidth("a"), Y0 + H / 2 + 4 * c.TextHeight("a"), Arrondi(1.5 * e),
                                    8, 0, CompterElementsQualites());
        }
    }

    Symboles(c, 12);
    ImprimerCouronneSignes(cx, cy, r, Rout, a, 12);

    const int R122 = Arrondi(1.22 * Rout);
    // The large houses replace the small cusp marks and the axes together, since
    // DessinerRoueMaisons draws its own ring; the radii of the glyphs, the degrees and the cusp
    // labels change with the same option further down.
    if (GrandesMaisons) {
        DessinerRoueMaisons(c, cx, cy, Rout, Arrondi(1.6 * Rout), 10, EnCouleur(CouleurMaisons), a);
    } else {
        const int R14 = Arrondi(1.4 * Rout);
        const int s = Arrondi(0.06 * R122);
        const TColor couleur = EnCouleur(CouleurMaisons);
        c.Pen.Color = c.Brush.Color = couleur;
        c.Brush.Style = bsSolid;
        MarquesCuspides(c, cx, cy, Rout, 1.07, a);
        // The houses' colour is passed for the meridian too, so on this page the two axes look
        // alike, unlike on the half page.
        if (AvecMaisons()) AxesImprimes(c, cx, cy, Arrondi(1.26 * R14), Rout, s, a, couleur);
    }

    const int Rg = Arrondi((GrandesMaisons ? 1.3 : 1.35) * Rout);
    const int Rt = Arrondi(1.15 * Rout);
    // In field order: leaders from the sign ring to Rt, bent to R122, glyphs at Rg in 14 points,
    // the retrograde mark two half widths to the right and two thirds of a half height down, with
    // a shadow in colour.
    ImprimerGlyphes(c, {cx, cy, Rout, Rt, R122, Rg, 14, 2.0, 2.0 / 3.0, true}, a);

    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = 3;
    if (Hachurage) HachurerConjonctions(c, cx, cy, Rout, 6, a);

    Symboles(c, 10);
    DessinerTraitsPlanetes(c, cx, cy, r, 2, a);

    if (regles) {
        const int Dh = Arrondi(2.25 * c.TextHeight("a"));
        ImprimerGrilleAspects(c, X0 + Dh, Yb - 11 * Dh - Arrondi(0.5 * c.TextHeight("a")), cx, cy, r, 1, 1, a);
    }
    if (AspectsAsteroides) ImprimerAspectsAsteroides(c, cx, cy, r, 1, 1, a);
    // The large block and the compact grid take the same corner of the page, so exactly one of
    // them is drawn; both also draw the aspect lines of the wheel.
    if (!regles) BlocAspectsA4(c, cadre, cx, cy, r, a, nord);

    const int Rl = Arrondi((GrandesMaisons ? 1.15 : 1.16) * Rg);
    // Must come after ImprimerGlyphes, which settles the glyph angles, and before ReglesA4, which
    // replaces them with pixel positions.
    DegresPlanetes(c, cx, cy, Rl, a);
    // Measured in the 6-point font left by DegresPlanetes. The later red cusp degrees set that
    // same font again, so these half sizes still fit them.
    const int hw = c.TextWidth("29°51") / 2, hh = c.TextHeight("9") / 2;
    const int Rc = GrandesMaisons ? Arrondi(1.6 * Rout) : Rt;
    auto cuspides = [&](TColor couleur) {
        c.Font.Color = couleur;
        for (int k = 1; k <= 12; ++k)
            TexteCentre(c, cx, cy, Rc, Cuspides[k] + a, hw, hh, VersQ(FormaterDegreDansSigne(Cuspides[k])));
    };
    // House systems 1 to 8 write their twelve cusps in the houses' colour. Systems 4 and 9 also
    // write the Ascendant and the Midheaven themselves, slightly further out and in red, because
    // these come from Positions and not from the cusp table.
    if (SystemeMaisons >= 1 && SystemeMaisons <= 8) cuspides(EnCouleur(CouleurMaisons));
    if (SystemeMaisons == 4 || SystemeMaisons == 9) {
        c.Font.Color = EnCouleur(clRed);
        for (int p : {11, 12})
            TexteCentre(c, cx, cy, Arrondi(1.05 * Rc), Positions[p][1] + a, hw, hh,
                        VersQ(FormaterDegreDansSigne(Positions[p][1])));
    }

    if (regles) ReglesA4(c, cadre);

    if (SystemeMaisons == 4 || SystemeMaisons == 10 || SystemeMaisons == 11) {
        // Font and brush are set again because the rulers, drawn just before when asked for, leave
        // others behind.
        PolicePage(c, "ARIAL", 6);
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        cuspides(EnCouleur(clRed));
    }

    if (AvecMaisons() && !GrandesMaisons) {
        PolicePage(c, "ARIAL", 7, clBlack, fsBold);
        c.Pen.Width = 1;
        const int w = c.TextWidth("12") / 2, hn = c.TextHeight("2") / 2;
        // The numeral stands halfway between a cusp and the next; k % 12 + 1 gives cusp 1 after
        // cusp 12, so the last house closes the circle.
        for (int k = 1; k <= 12; ++k)
            TexteCentre(c, cx, cy, Arrondi(1.1 * Rout), MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]) + a, w, hn,
                        QString::fromLatin1(NumerosMaisons[k]));
    }
    c.Font.Style = 0;
}

// --- The A5 page -----------------------------------------------------------------------------------

// The frame of the half-page pages (A5, derived chart): half the page high, at the top of the
// sheet or at its bottom. Returns the right edge.
int CadreDemiPage(TCanvas& c, TCadrePage& cadre, bool haut)
{
    // The frame takes 48.5% of the sheet. At the bottom it is placed from the sheet's foot: for a
    // height of 1000 pixels Hauteur is 485 and Haut 1000 - 509 = 491, so Bas falls at 976, inside
    // the paper.
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    cadre.Hauteur = Arrondi(0.485 * PH);
    cadre.Gauche = PW / 20;
    cadre.Haut = haut ? Arrondi(0.017 * PH) : PH - Arrondi(1.05 * cadre.Hauteur);
    cadre.Bas = cadre.Haut + cadre.Hauteur;
    const int droite = PW - PW / 35;
    cadre.Largeur = droite - cadre.Gauche;
    PolicePage(c, "Arial", 10);
    cadre.XTexte = cadre.Gauche + c.TextWidth("A");
    return droite;
}

// `futurs`: the future aspects listed under a solar return's chart.
void PageA5(bool haut, const std::vector<TAspectFutur>& futurs)
{
    // Draws the half page from the chart tables as they are, then, for a solar return in portrait,
    // the list of future aspects under the frame.
    TCanvas& c = Papier();
    const int PH = Printer().PageHeight();
    TCadrePage cadre;
    const int xR = CadreDemiPage(c, cadre, haut);
    const int A = cadre.Hauteur;
    const int X0 = cadre.Gauche, Y0 = cadre.Haut, Yb = cadre.Bas;
    // The wheel sits in the square at the right end of the frame, half the frame's height from its
    // right, top and bottom edges, which leaves the left part for the heading and the grid.
    const int cx = xR - A / 2, cy = Y0 + A / 2;
    const int r1 = Arrondi(0.2 * A), r2 = Arrondi(1.33 * r1);
    const int R115 = Arrondi(1.15 * r2), R122 = Arrondi(1.22 * r2), R135 = Arrondi(1.35 * r2);
    const int q = Arrondi(0.06 * R122), RA = Arrondi(1.25 * R135);
    const float a = AngleDepartTheme(Positions[11][1]);

    Cadre(c, X0 + 2, Y0 + 2, xR, Yb - 2, 3);

    PolicePage(c, "Arial", 10);
    EnTete(c, cadre.XTexte, Y0, c.TextHeight("Ag"), 5);
    Banniere(c, xR, Yb);
    if (AvecMaisons()) LigneDomification(c, xR, Y0 + c.TextHeight("A"), 8);

    Symboles(c, 10);
    ImprimerCouronneSignes(cx, cy, r1, r2, a, 10);

    const TColor rouge = EnCouleur(clRed);
    c.Pen.Color = c.Brush.Color = rouge;
    c.Brush.Style = bsSolid;
    MarquesCuspides(c, cx, cy, r2, 1.06, a);
    if (AvecMaisons()) {
        c.Pen.Color = c.Brush.Color = rouge;
        // The horizon keeps the red just set, while the meridian turns aqua in colour printing; in
        // black and white both are black.
        AxesImprimes(c, cx, cy, RA, r2, q, a, ImpressionCouleur ? clAqua : clBlack);
    }

    ImprimerGlyphes(c, {cx, cy, r2, R115, R122, R135, 13, 2.3, 0.5, true}, a);

    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    Symboles(c, 10);
    const int cell = Arrondi(1.3 * c.TextHeight("s"));
    // Twelve and a half cells above the foot of the frame: eleven rows, then the letters under the
    // columns. XTexte plus one cell leaves the row letters inside the margin.
    const int gx = cadre.XTexte + cell, gy = Yb - 12 * cell - cell / 2;
    GrilleEscalier(c, gx, gy, cell);

    Symboles(c, 10);
    DessinerTraitsPlanetes(c, cx, cy, r1, 2, a);

    c.Brush.Style = bsClear;
    const int rr = Arrondi(0.95 * r1);
    LignesNoeudSud(c, cx, cy, rr, 1, a, false);
    const int N = AvecMaisons() ? 12 : 10;
    for (int i = 1; i < N; ++i) {
        if (!Eligible(i)) continue;
        for (int j = i + 1; j <= N; ++j) {
            if (!Eligible(j)) continue;
            Symboles(c, 10);
            const int n = PremierAspectImprime(Positions[i][1], Positions[j][1]);
            if (n == 0) continue;
            if (Particulier(i) && Particulier(j) && n >= 3 && n <= 15)
                LigneAspect(c, PointRoue(cx, cy, rr, Positions[i][1] + a), PointRoue(cx, cy, rr, Positions[j][1] + a), n, 6);
            // The Ascendant and the Midheaven may have a line in the wheel, but the grid stops at
            // column 10, so their pair has no cell to be written in.
            if (i == 11 && j == 12) continue;
            Symboles(c, 10);
            const int w = c.TextWidth(CarAnsi(0xBA));
            c.Font.Color = EnCouleur(CouleurAspectImpression[n]);
            // The glyph's width centres it both across and down, where the other grids use its
            // height for the second.
            c.TextOut(gx + (i - 1) * cell + (cell - w) / 2, gy + (j - 2) * cell + (cell - w) / 2, CarAnsi(185 + n));
        }
    }
    if (AspectsAsteroides) ImprimerAspectsAsteroides(c, cx, cy, r1, 1, 1, a);

    DegresPlanetes(c, cx, cy, Arrondi(1.16 * R135), a);
    const int hw = c.TextWidth("29°51") / 2, hh = c.TextHeight("9") / 2;
    c.Font.Color = rouge;
    auto cuspide = [&](int k, double rayon) {
        TexteCentre(c, cx, cy, rayon, Cuspides[k] + a, hw, hh, VersQ(FormaterDegreDansSigne(Cuspides[k])));
    };
    if (SystemeMaisons >= 1 && SystemeMaisons <= 8 && SystemeMaisons != 4) {
        // Cusps 1 and 7 are written closer to the sign ring than the others, at 1.1 times its
        // radius instead of 1.15, on the line of the horizon's axis.
        for (int k = 1; k <= 12; ++k) cuspide(k, (k == 1 || k == 7) ? 1.1 * r2 : R115);
    } else if (SystemeMaisons == 4 || SystemeMaisons == 10 || SystemeMaisons == 11) {
        for (int k = 1; k <= 12; ++k) cuspide(k, R115);
    } else if (SystemeMaisons == 9) {
        // System 9 writes the two angles from Positions and no cusp degrees.
        for (int p : {11, 12})
            TexteCentre(c, cx, cy, Arrondi(1.05 * R115), Positions[p][1] + a, hw, hh,
                        VersQ(FormaterDegreDansSigne(Positions[p][1])));
    }

    if (AvecMaisons()) {
        PolicePage(c, "ARIAL", 7);
        const int w = c.TextWidth("12") / 2, hn = c.TextHeight("12") / 2;
        // The middle radius of the narrow band between the sign ring and 1.12 times its size,
        // where the house numerals go.
        const int Rn = (Arrondi(1.12 * r2) + r2) / 2;
        c.Pen.Width = 1;
        for (int k = 1; k <= 12; ++k)
            TexteCentre(c, cx, cy, Rn, MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]) + a, w, hn,
                        QString::fromLatin1(NumerosMaisons[k]));
    }

    // A relocated return is of a kind of its own ("RS - <town>"), which prints no future aspects.
    if (TypeTheme != "RS" || Printer().Orientation() != poPortrait) return;
    // The list's first column is as wide as a sample string in Arial 10, and the lines step by 1.2
    // letter heights. Both are measured before the symbol font is chosen.
    PolicePage(c, "Arial", 10);
    const int wc = c.TextWidth("abcdefffffgg"), lh = Arrondi(1.2 * c.TextHeight("A"));
    c.Brush.Style = bsClear;
    // The list goes on to a new page rather than past the bottom of the sheet.
    int y = Yb + 2 * lh;
    // Called before a line is written, it starts a new sheet when the line would pass the foot and
    // sets y near the top again. It is also called before the heading, because a half page at the
    // bottom of the sheet leaves little or no room under it.
    auto assurer = [&] {
        if (y + lh <= PH) return;
        Printer().NewPage();
        y = Arrondi(0.017 * PH);
    };
    assurer();
    PolicePage(c, "Arial", 10);
    c.TextOut(X0, y, QStringLiteral("Aspects futurs :"));
    y += 2 * lh;
    for (const TAspectFutur& l : futurs) {
        assurer();
        // The fonts are chosen again for each line, since the row mixes symbols and text; this
        // also holds after a change of page.
        Symboles(c, 10);
        c.Font.Color = clBlack;
        c.TextOut(X0, y, VersQ(l.lettres));
        PolicePage(c, "Arial", 10);
        c.TextOut(X0 + wc, y, QStringLiteral(" :  ") + VersQ(l.heure) + QStringLiteral("   ==>  ") + VersQ(l.dateAnnee));
        y += lh;
    }
}

// --- The derived chart page ------------------------------------------------------------------------

void PageDerivee(uint8_t N)
{
    // Draws the chart counted from house N. The caller has already put that house's cusp in place
    // of the Ascendant, so the wheel, the grid and the aspects need no special case; only the
    // house numerals are renumbered here.
    TCanvas& c = Papier();
    TCadrePage cadre;
    const int D = CadreDemiPage(c, cadre, true);
    const int Hf = cadre.Hauteur;
    const int cx = D - Hf / 2, cy = cadre.Haut + Hf / 2;
    const int R = Arrondi(0.2 * Hf), R2 = Arrondi(1.33 * R);
    // With 'o' the Ascendant's longitude lands at the angle pi, the left end of the horizontal.
    // With 'd' the wheel is not turned, and otherwise 0° of the zodiac is put at the left.
    float A0 = Orientation == 'o' ? static_cast<float>(Pi - Positions[11][1]) : static_cast<float>(Pi);
    if (Orientation == 'd') A0 = 0;

    // The glyphs, leaders and degrees use two sets of radii, because the large houses take the
    // room just outside the sign ring and push the rest against their own circle.
    const int Rg = GrandesMaisons ? Arrondi(1.13 * R2) : Arrondi(1.22 * R2);
    const int Rs = Arrondi(1.08 * Rg);
    const int Ra = GrandesMaisons ? Arrondi(1.07 * Rs) : Arrondi(1.45 * R2);
    const int Rl = GrandesMaisons ? Arrondi(1.12 * Ra) : Arrondi(1.15 * Ra);

    Cadre(c, cadre.Gauche + 2, cadre.Haut + 2, D, cadre.Bas - 2, 3);

    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const int h = c.TextHeight("Ag");
    EcrireEnTetePage(c, EnTeteDuTheme(), cadre.XTexte, cadre.Haut + h, h);
    PolicePage(c, "Arial", 9);
    c.TextOut(cadre.XTexte, cadre.Haut + 5 * h, QString::fromUtf8("Thème dérivé sur"));
    c.TextOut(cadre.XTexte, cadre.Haut + 6 * h,
              QStringLiteral("la maison ") + QString::fromLatin1(NumerosMaisons[N]) + QStringLiteral(" radicale"));
    const int h9 = c.TextHeight("A");
    Banniere(c, D, cadre.Bas, 9);
    LigneDomification(c, D, cadre.Haut + h9, 9);

    Symboles(c, 12);
    ImprimerCouronneSignes(cx, cy, R, R2, A0, 12);

    const TColor couleurMaisons = EnCouleur(CouleurMaisons);
    if (!GrandesMaisons) {
        const int R113 = Arrondi(1.13 * R2);
        c.Pen.Color = couleurMaisons;
        c.Brush.Style = bsClear;
        c.Pen.Width = 6;
        DessinerRond(c, cx, cy, R113, couleurMaisons);
        for (int k = 1; k <= 12; ++k) LigneRadiale(c, cx, cy, R2, R113, Cuspides[k] + A0);
        const int t = Arrondi(1.25 * Ra);
        const int m = Arrondi(0.06 * Arrondi(1.22 * R2));
        const double asc = Positions[11][1] + A0, mc = Positions[12][1] + A0;
        c.Pen.Color = c.Brush.Color = EnCouleur(clRed);
        c.Brush.Style = bsSolid;
        c.Pen.Width = 1;
        for (double angle : {asc, asc + Pi}) {
            // The dart has four corners: tip at t, two barbs at 0.92 t three degrees either side,
            // and a notch at 0.95 t between them. The same shape serves both ends of the horizon
            // and points outwards at each.
            c.Polygon({PointRoue(cx, cy, t, angle), PointRoue(cx, cy, 0.92 * t, angle - 3 * DegVersRad),
                       PointRoue(cx, cy, 0.95 * t, angle), PointRoue(cx, cy, 0.92 * t, angle + 3 * DegVersRad)});
            c.Pen.Width = 6;
            LigneRadiale(c, cx, cy, 0.92 * t, R2, angle);
            // Back to width 1 so that the second dart is outlined like the first; the wide pen is
            // for the line alone.
            c.Pen.Width = 1;
        }
        c.Pen.Color = c.Brush.Color = ImpressionCouleur ? clAqua : clBlack;
        DessinerMarquesMilieuDuCiel(c, cx, cy, t, m, mc);
        c.Pen.Width = 6;
        LigneRadiale(c, cx, cy, t - m, R2, mc);
        // The lower meridian line starts at half the mark's size from the edge, the upper one at
        // its full size, as the two marks are not equally deep.
        LigneRadiale(c, cx, cy, t - m / 2, R2, mc + Pi);
    } else {
        DessinerRoueMaisonsDerivees(c, cx, cy, R2, Arrondi(1.6 * R2), 9, couleurMaisons, A0, N);
    }

    // This page passes the three optional fields: the model letter, leaders 4 pixels wide and the
    // white box kept behind the coloured glyph, which therefore covers part of its shadow.
    ImprimerGlyphes(c, {cx, cy, R2, Rg, Rs, Ra, 13, 2.1, 1.0 / 6, true, "a", 4, true}, A0);

    DessinerTraitsPlanetes(c, cx, cy, R, 2, A0);

    Symboles(c, 10);
    const int cell = Arrondi(1.3 * c.TextHeight("s"));
    const int x0 = cadre.XTexte + cell, y0 = cadre.Bas - 12 * cell - cell / 2;
    GrilleEscalier(c, x0, y0, cell);

    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    const int u = AvecMaisons() ? 12 : 10;
    const int r95 = Arrondi(0.95 * R);
    for (int i = 1; i <= 10; ++i) {
        if (!Eligible(i)) continue;
        for (int j = i + 1; j <= u; ++j) {
            // The angles get their row in the grid here like anywhere else; the restriction to the
            // planets further down concerns the lines alone.
            if (!Eligible(j)) continue;
            const int n = PremierAspectImprime(Positions[i][1], Positions[j][1]);
            if (n == 0) continue;
            // The derived chart's lines join its planets only, never the angles it borrows from
            // a house, whatever points the user's settings mark.
            if (j <= 10 && n >= 3 && n <= 15) {
                TracerLigneAspectImprimee(c, PointRoue(cx, cy, r95, Positions[i][1] + A0),
                                          PointRoue(cx, cy, r95, Positions[j][1] + A0), n,
                                          EnCouleur(CouleurAspectImpression[n]), 5);
                // The aspect line may leave a wider pen, so the width is put back before the next
                // drawing.
                c.Pen.Width = 1;
            }
            Symboles(c, 10);
            const int w = c.TextWidth(CarAnsi(0xBA)), hc = c.TextHeight(CarAnsi(0xBA));
            c.Font.Color = EnCouleur(CouleurAspectImpression[n]);
            c.TextOut(x0 + (i - 1) * cell + (cell - w) / 2, y0 + (j - 2) * cell + Arrondi((cell - hc) / 2.0),
                      CarAnsi(185 + n));
        }
    }
    if (AspectsAsteroides) ImprimerAspectsAsteroides(c, cx, cy, R, 1, 1, A0);

    DegresPlanetes(c, cx, cy, Rl, A0);
    const int hwl = c.TextWidth("29°51") / 2, hhl = c.TextHeight("9") / 2;
    c.Font.Color = couleurMaisons;
    if (SystemeMaisons != 9 && AvecMaisons()) {
        // With "Grandes maisons" the degrees stand just outside the houses' circle and its
        // numerals, inside the half page's frame.
        const int rc = GrandesMaisons ? Arrondi(1.1 * Arrondi(1.6 * R2)) : Rg;
        for (int k = 1; k <= 12; ++k)
            TexteCentre(c, cx, cy, rc, Cuspides[k] + A0, hwl, hhl, VersQ(FormaterDegreDansSigne(Cuspides[k])));
    }
    if (!GrandesMaisons) {
        PolicePage(c, "ARIAL", 6, couleurMaisons, fsBold);
        const int w = c.TextWidth("12") / 2, hn = c.TextHeight("2") / 2;
        const int rn = (R2 + Arrondi(1.12 * R2)) / 2;
        for (int k = 1; k <= 12; ++k) {
            // Numbers the houses from the chosen one. With N = 4, house 4 gives 4 - 4 + 1 = 1 and
            // house 12 gives 9, while house 3 gives 0, which becomes 12.
            int n = k - N + 1;
            if (n <= 0) n += 12;
            TexteCentre(c, cx, cy, rn, MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]) + A0, w, hn,
                        QString::fromLatin1(NumerosMaisons[n]));
        }
    }
    c.Font.Style = 0;
}

}  // namespace

// --- Pages -------------------------------------------------------------------------------------------

void ImprimerA4(bool regles, bool spatioTemporel)
{
    // A profected chart is left as it stands, because computing it again would replace the
    // profected positions by those of the plain chart.
    if (TypeTheme != "TProf") CalculerThemeCourant(SeparationGlyphes(8));
    // Point 15 has no latitude of its own, so its declination follows from its longitude by sin(d)
    // = sin(obliquity) * sin(longitude): zero at 0°, equal to the obliquity at 90°. It must be set
    // before the page, which tests and prints it.
    Declinaisons[15] = static_cast<float>(ArcSinus(std::sin(Obliquite) * std::sin(Positions[15][1])));
    bool nord[16] = {};
    // A declination of exactly zero counts as north. Index 0 is unused, as in the other tables by
    // point.
    for (int p = 1; p <= 15; ++p) nord[p] = Declinaisons[p] >= 0;
    // The orientation is chosen before Travail opens the job, and the page size read inside the
    // page then matches it.
    Printer().SetOrientation(poPortrait);
    Travail([&] { PageA4(nord, regles, spatioTemporel); });
    // Also reached after an interrupted job, as Travail keeps the exception to itself; the next
    // use of the printer does not inherit the last pen.
    ReinitialiserCrayonImprimante();
}

void ImprimerReduit()
{
    // Computes the chart, then prints a square wheel about a third of the sheet high, in its top
    // or bottom half as the user answers.
    CalculerThemeCourant(SeparationGlyphes(8));
    Printer().SetOrientation(poPortrait);
    Travail([] {
        TCanvas& c = Papier();
        const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
        const int S = Arrondi((PH / 2) * 0.64);
        const bool haut = AfficherMessage(TypeMessage::Confirmation, "Haut de page ?", BoutonsMessage::OuiNon) ==
                          ReponseMessage::Oui;
        // The side S is 64% of half the sheet. For a height of 1000 pixels it is 320, and the
        // square runs from 50 to 370 at the top or from 550 to 870 at the bottom.
        const int top = haut ? PH / 20 : PH / 2 + PH / 20;
        const int bottom = top + S;
        const int cx = PW / 2, cy = (top + bottom) / 2;
        const int left = cx - S / 2, right = left + S;
        const int r = Arrondi(0.23 * S), Rout = Arrondi(1.28 * r);
        // Without houses there is no Ascendant to turn the wheel by, so 0° of the zodiac goes to
        // the left.
        const float a = AvecMaisons() ? static_cast<float>(Pi - Positions[11][1]) : static_cast<float>(Pi);

        Cadre(c, left, top, right, bottom, 5);

        PolicePage(c, "Arial", 7);
        const int th = c.TextHeight("Ag");
        const int xL = left + c.TextWidth("A") / 2, q = th / 4;
        c.TextOut(xL, top + q, VersQ(TitreTheme));
        c.TextOut(right - c.TextWidth(VersQ(LigneDateHeure) + "x"), top + q, VersQ(LigneDateHeure));
        c.TextOut(xL, bottom - th, TypeTheme != "Natal" ? VersQ(FicheCourante.Comment) : QStringLiteral("Natal"));
        const QString lieu = VersQ(FicheCourante.Ville) + "  " + VersQ(CoordonneesTexte);
        // Right-aligned by measuring a string with a few letters more than the one written, which
        // leaves a small margin at the frame.
        c.TextOut(right - c.TextWidth(VersQ(FicheCourante.Ville) + "xx" + VersQ(CoordonneesTexte) + "x"), bottom - th, lieu);

        Symboles(c, 7);
        ImprimerCouronneSignes(cx, cy, r, Rout, a, 7);

        c.Pen.Color = c.Brush.Color = EnCouleur(clRed);
        c.Brush.Style = bsSolid;
        c.Pen.Width = 1;
        MarquesCuspides(c, cx, cy, Rout, 1.06, a);

        const int Rg = Arrondi(1.38 * Rout);
        const int R16 = Arrondi(1.6226 * r), s = Arrondi(0.06 * R16);
        // No shadow on this small wheel, and the half box is measured with "A"; the remaining
        // fields keep their defaults.
        ImprimerGlyphes(c, {cx, cy, Rout, Arrondi(1.53 * r), R16, Rg, 11, 2.0, 2.0 / 3.0, false, "A"}, a);

        c.Pen.Color = clBlack;
        c.Brush.Style = bsClear;
        const int N = AvecMaisons() ? 12 : 10;
        for (int i = 1; i <= 10; ++i)
            for (int j = i + 1; j <= N; ++j) {
                // The first aspect is sought among 1 to 14 and is then kept only if its number is
                // between 3 and 9. A pair whose first match is 1 or 2 therefore gets no line, even
                // if a later aspect also holds.
                const int n = PremierAspectImprime(Positions[i][1], Positions[j][1], 14);
                if (n < 3 || n > 9 || !Particulier(i) || !Particulier(j)) continue;
                TracerLigneAspectImprimee(c, PointRoue(cx, cy, r, Positions[i][1] + a),
                                          PointRoue(cx, cy, r, Positions[j][1] + a), n,
                                          EnCouleur(CouleurAspectImpression[n]), 5);
            }

        if (AvecMaisons()) {
            const int RA = Arrondi(0.95 * Rg);
            const double asc = Positions[11][1] + a, mc = Positions[12][1] + a;
            c.Pen.Color = c.Brush.Color = EnCouleur(clRed);
            c.Pen.Style = psSolid;
            c.Brush.Style = bsSolid;
            DessinerFlechesAscendant(c, cx, cy, RA, asc);
            c.Pen.Width = 6;
            LigneRadiale(c, cx, cy, 0.95 * RA, Rout, asc);
            LigneRadiale(c, cx, cy, 0.92 * RA, Rout, asc + Pi);
            if (ImpressionCouleur) c.Pen.Color = c.Brush.Color = clAqua;
            // The centre of the Midheaven's mark lies one radius s inside RA, so the mark's outer
            // edge touches RA. The arc's two ends are taken at right angles to the meridian, which
            // leaves a half circle.
            const QPoint C = PointRoue(cx, cy, RA - s, mc);
            const QPoint d1 = PointRoue(C.x(), C.y(), s, mc - Pi / 2), d2 = PointRoue(C.x(), C.y(), s, mc + Pi / 2);
            c.Arc(C.x() - s, C.y() - s, C.x() + s, C.y() + s, d1.x(), d1.y(), d2.x(), d2.y());
            c.Pen.Width = 1;
            // The opposite mark is a small full circle of diameter s, also touching RA from
            // inside.
            const QPoint I = PointRoue(cx, cy, RA - s / 2, mc + Pi);
            c.Ellipse(I.x() - s / 2, I.y() - s / 2, I.x() - s / 2 + s, I.y() - s / 2 + s);
            c.Pen.Width = 6;
            LigneRadiale(c, cx, cy, RA - s, Rout, mc);
            LigneRadiale(c, cx, cy, RA - s, Rout, mc + Pi);
        }

        PolicePage(c, "ARIAL", 5);
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        {
            const int hw = c.TextWidth("29°") / 2, hh = c.TextHeight("9") / 2;
            for (int i = 1; i <= NbPointsAffiches; ++i) {
                // FormaterDegreSeul is given degrees, hence the division; the other formatters
                // used on the wheels take radians. Minutes are left out because the wheel is too
                // small for them.
                const QString texte = VersQ(FormaterDegreSeul(Positions[PointsGlyphes[i]][1] / DegVersRad));
                const QPoint P = CentreLibreSurRoue(c, cx, cy, Arrondi(1.12 * Rg), AnglesGlyphes[i] + a, hw, hh, texte);
                c.TextOut(P.x() - hw, P.y() - hh, texte);
            }
            // Systems 1 to 3 label cusps 10 and 1 alone, at two radii, each clear of its axis as
            // far as the ring allows.
            if (SystemeMaisons >= 1 && SystemeMaisons <= 3) {
                c.Font.Color = EnCouleur(clRed);
                const int hw2 = c.TextWidth("29°48") / 2;
                TexteCentre(c, cx, cy, Arrondi(1.5 * r), Cuspides[10] + a, hw2, hh, VersQ(FormaterDegreDansSigne(Cuspides[10])));
                TexteCentre(c, cx, cy, 1.1 * Rout, Cuspides[1] + a, hw2, hh, VersQ(FormaterDegreDansSigne(Cuspides[1])));
            }
        }
    });
    ReinitialiserCrayonImprimante();
}

void ImprimerA5()
{
    CalculerThemeCourant(SeparationGlyphes(7));
    // A solar return's chart lists its own future aspects, found from the chart printed.
    ImprimerA5(TypeTheme == "RS" ? ChercherAspectsFuturs(JourJulien) : std::vector<TAspectFutur>{});
}

void ImprimerA5(const std::vector<TAspectFutur>& futurs)
{
    // Prints the chart already in the tables, without computing it: the caller must have spread
    // the glyphs for this size. The list may be empty, in which case a solar return still prints
    // the heading of the list.
    Printer().SetOrientation(poPortrait);
    Travail([&] {
        // The answer is asked once per job and places the half page; the same sheet can then go
        // through the printer again for the other half.
        const bool haut = AfficherMessage(TypeMessage::Confirmation, "Haut de page ? ", BoutonsMessage::OuiNon) ==
                          ReponseMessage::Oui;
        PageA5(haut, futurs);
    });
}

namespace {
// Whether a stroke of half width `demi` runs into a box.
bool TraitDansBoiteBiRoue(const QLineF& l, const QRectF& b, double demi)
{
    // The box is enlarged by the stroke's half width, and the stroke can then be treated as a line
    // without thickness. An end inside the enlarged box settles it at once; otherwise a stroke
    // that runs through must cross one of the four sides.
    const QRectF g = b.adjusted(-demi, -demi, demi, demi);
    if (g.contains(l.p1()) || g.contains(l.p2())) return true;
    const QLineF bords[4] = {{g.topLeft(), g.topRight()}, {g.topRight(), g.bottomRight()},
                             {g.bottomRight(), g.bottomLeft()}, {g.bottomLeft(), g.topLeft()}};
    for (const QLineF& bord : bords)
        if (l.intersects(bord, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// The lines of the printed bi-wheel a degree must stay off (axes, cusps, pointers), with their
// half widths, and the boxes already taken (glyphs, retrograde marks, degrees). The page's rings
// are filled discs, which leave no place free to the surface's own memory: the wheel keeps its own.
struct TOccupationBiRoue {
    // Each line is kept with half its width, which is what the collision test needs to enlarge a
    // box.
    std::vector<std::pair<QLineF, double>> traits;
    std::vector<QRect> boites;
    // The degrees and house numerals written so far, with their boxes: a degree beside another on
    // its line, its box touching the other's, read as one number ("15°2206°32"), beside a numeral
    // as one label ("03°51VII").
    std::vector<std::pair<QRect, QString>> degres;

    void Radiale(int X, int Y, double r1, double r2, double angle, int largeur)
    {
        // A pen of width 0 still marks one pixel, so the width counts as at least 1: a pen of 3
        // gives a half width of 1.5 and a pen of 0 gives 0.5.
        traits.push_back({QLineF(PointRoue(X, Y, r1, angle), PointRoue(X, Y, r2, angle)), std::max(1, largeur) / 2.0});
    }
    bool Libre(const QRect& b, const QString& texte = {}) const
    {
        // Three tests in turn: overlap with a taken box, reading as one text with a neighbour, and
        // contact with a line. The second needs `degres`, since two boxes can be clear of each
        // other and still look like one number.
        for (const QRect& o : boites)
            if (o.intersects(b)) return false;
        for (const auto& [boite, degre] : degres)
            if (TextesSeLisentEnUn(boite, degre, b, texte)) return false;
        for (const auto& [l, demi] : traits)
            if (TraitDansBoiteBiRoue(l, QRectF(b), demi)) return false;
        return true;
    }
    // A degree written at its box: no later label comes on it, nor beside it so close that both
    // read as one.
    void Degre(const QRect& b, const QString& texte)
    {
        // The box goes into both lists: the first keeps anything off it, the second lets the next
        // text be compared with this one.
        boites.push_back(b);
        degres.emplace_back(b, texte);
    }
    // The centre of a label of half size (hw, hh), `texte` of `largeur` wide, wanted at `rayon`
    // along `angle`: there or the nearest free place out along its radius and aside along its
    // ring (the label as wanted where none is free).
    QPoint Centre(int X, int Y, int rayon, double angle, int hw, int hh, int largeur, const QString& texte = {}) const
    {
        // Candidates form a grid around the wanted place, half a label high along the radius and a
        // third of its half width along the ring, with a step of at least one pixel so that a tiny
        // font still moves.
        const double pasRayon = std::max(1, hh / 2), pasCote = std::max(1, hw / 3);
        // The unit vector pointing outwards along the angle, in pixels with y down. Turned a
        // quarter, as (-uy, ux), it gives the direction along the ring.
        const double ux = std::cos(angle), uy = -std::sin(angle);
        const QPoint P0 = PointRoue(X, Y, rayon, angle);
        QPoint meilleur = P0;
        double moindre = -1;
        for (int k = -2; k <= 24; ++k)
            for (int j = -12; j <= 12; ++j) {
                // The cost of a move. A step aside counts two thirds of a step outwards, so at
                // equal counts the label slides along its ring before it leaves it: j = 1 costs
                // 0.67 and k = 1 costs 1.
                const double c = std::hypot(k, j / 1.5);
                // Candidates no cheaper than the best so far are skipped before the slower test of
                // the place. The value -1 means that nothing has been found yet, and the first
                // free place is then taken whatever its cost.
                if (moindre >= 0 && c >= moindre) continue;
                const QPoint P = P0 + QPoint(Arrondi(k * pasRayon * ux - j * pasCote * uy),
                                             Arrondi(k * pasRayon * uy + j * pasCote * ux));
                // The box starts hw to the left of the centre and is as wide as the text really
                // is, so a text longer than the model reaches further to the right and is tested
                // there too.
                if (!Libre(QRect(P.x() - hw, P.y() - hh, std::max(2 * hw, largeur), 2 * hh), texte)) continue;
                moindre = c;
                meilleur = P;
            }
        return meilleur;
    }
};
}  // namespace

// Draws two charts round one ring of signs: the reference chart (column 6, CuspidesRadix) between
// R2 and Rm, the other (column 1, Cuspides) between Rm and R3. Lines and cusp degrees are recorded
// first, then places are held for the house numerals, then both rings of glyphs and the last
// labels are fitted around them. Two int parameters are unnamed and unused. The caller opens the
// print job.
void ImprimerBiRoue(int gauche, int haut, int R1, int R2, int, int R3, int Rm, int X, int Y, int b, float s,
                    bool avecGrille, const QRect& entete)
{
    TOccupationBiRoue occupation;
    // The page's aspect grid, drawn here or by the page after the wheel, takes its corner; its
    // header lines, written after it, their band.
    if (b > 0) occupation.boites.emplace_back(gauche, haut, 16 * b + 1, 16 * b + 1);
    if (!entete.isEmpty()) occupation.boites.push_back(entete);
    TCanvas& c = Papier();
    const bool maisons = AvecMaisons();
    const TColor rouge = EnCouleur(clRed), bleu = EnCouleur(clBlue);
    // Draws the four axes of one chart and records them. `q` is the radius of the arrow's tip and
    // `base` the circle the marks rest on, while the lines run between `interieur` and
    // `exterieur`.
    auto axes = [&](int q, int base, int interieur, int exterieur, double asc, double mc) {
        const int P = Arrondi(0.04 * q);
        const double d2 = 2 * DegVersRad;
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        c.Pen.Color = c.Brush.Color = rouge;
        c.Brush.Style = bsSolid;
        c.Polygon({PointRoue(X, Y, q, asc), PointRoue(X, Y, base, asc + d2), PointRoue(X, Y, base, asc - d2)});
        c.Pen.Width = 3;
        LigneRadiale(c, X, Y, interieur, exterieur, asc);
        c.Pen.Width = 1;
        // The triangle opposite the Ascendant is the reverse of the first: its tip is on the base
        // circle and its wide side further out, so both arrows point the same way across the
        // wheel.
        c.Polygon({PointRoue(X, Y, base, asc + Pi), PointRoue(X, Y, q, asc + Pi + d2), PointRoue(X, Y, q, asc + Pi - d2)});
        c.Pen.Width = 3;
        LigneRadiale(c, X, Y, interieur, exterieur, asc + Pi);
        c.Pen.Width = 1;
        c.Pen.Color = c.Brush.Color = bleu;
        const QPoint C = PointRoue(X, Y, q - P, mc);
        const QPoint a1 = PointRoue(C.x(), C.y(), P, mc - Pi / 2), a2 = PointRoue(C.x(), C.y(), P, mc + Pi / 2);
        // A half disc, cut at right angles to the meridian and filled by the current brush, marks
        // the Midheaven; the opposite end gets a small disc resting on the base circle.
        c.Chord(C.x() - P, C.y() - P, C.x() + P, C.y() + P, a1.x(), a1.y(), a2.x(), a2.y());
        c.Pen.Width = 3;
        LigneRadiale(c, X, Y, interieur, exterieur, mc);
        LigneRadiale(c, X, Y, interieur, exterieur, mc + Pi);
        c.Pen.Width = 1;
        const int p2 = P / 2;
        const QPoint I = PointRoue(X, Y, base + p2, mc + Pi);
        c.Ellipse(I.x() - p2, I.y() - p2, I.x() + p2, I.y() + p2);
        // The axes, and their arrowheads and marks where they stand: wide only there, so that a
        // degree next to an axis finds its place beside the line along the rest of it.
        for (const double a : {asc, asc + Pi, mc, mc + Pi}) {
            occupation.Radiale(X, Y, interieur, exterieur, a, 3);
            occupation.Radiale(X, Y, std::min(base, q) - P, std::max({q, base + P}) + 1, a, 3 + 2 * P);
        }
    };
    // Writes a chart's twelve cusp degrees one by one, each recorded as soon as it is written, so
    // a later cusp close to it looks for another place.
    auto degresCuspides = [&](const float* cuspides, double rayon, int taille, TColor fond) {
        PolicePage(c, "ARIAL", taille, rouge);
        c.Brush.Color = fond;
        c.Brush.Style = bsSolid;
        const int hw = c.TextWidth("29°51") / 2, hh = c.TextHeight("9") / 2;
        for (int k = 1; k <= 12; ++k) {
            // Off the other chart's cusp lines and axes that cross this ring.
            const QString texte = VersQ(FormaterDegreDansSigne(cuspides[k]));
            const int largeur = c.TextWidth(texte);
            // The width of the real text is passed beside the half sizes of the model, because the
            // free place has to hold the text as it will be printed.
            const QPoint L = occupation.Centre(X, Y, Arrondi(rayon), cuspides[k] + s, hw, hh, largeur, texte);
            c.TextOut(L.x() - hw, L.y() - hh, texte);
            occupation.Degre(QRect(L.x() - hw, L.y() - hh, std::max(2 * hw, largeur), 2 * hh), texte);
        }
    };

    if (maisons) {
        c.Pen.Color = clBlack;
        c.Pen.Width = 2;
        c.Pen.Style = psSolid;
        c.Brush.Style = bsSolid;
        c.Brush.Color = ImpressionCouleur ? 0xF0F0F0 : clWhite;
        // The larger disc is painted before the smaller, because each one covers what lies under
        // it; the lines and glyphs come after both for the same reason.
        c.Ellipse(X - R3, Y - R3, X + R3, Y + R3);
        c.Brush.Color = ImpressionCouleur ? 0xC8FFFF : clWhite;
        c.Ellipse(X - Rm, Y - Rm, X + Rm, Y + Rm);
        c.Brush.Color = clWhite;
        c.Brush.Style = bsClear;
        // Cusp lines of the outer chart stop at Rm, those of the reference chart at R2 below, so
        // each set stays in its own ring. They are recorded with the pen's width for the searches
        // to come.
        for (int k = 1; k <= 12; ++k) {
            LigneRadiale(c, X, Y, Rm, R3, Cuspides[k] + s);
            occupation.Radiale(X, Y, Rm, R3, Cuspides[k] + s, c.Pen.Width);
        }
        for (int k = 1; k <= 12; ++k) {
            LigneRadiale(c, X, Y, Rm, R2, CuspidesRadix[k] + s);
            occupation.Radiale(X, Y, Rm, R2, CuspidesRadix[k] + s, c.Pen.Width);
        }
        axes(Arrondi(1.04 * R3), R3, Rm, R3, Positions[11][1] + s, Positions[12][1] + s);
        // The outer cusp degrees are written now, outside R3 where no glyph will come. The inner
        // chart's own wait until the glyphs are placed, since they stand in the ring those glyphs
        // use.
        degresCuspides(Cuspides, Arrondi(1.08 * R3), 7, clWhite);
        axes(Arrondi(1.035 * Rm), Rm, R2, Rm, Positions[11][6] + s, Positions[12][6] + s);
    }

    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Font.Color = clBlack;
    c.Brush.Color = clWhite;
    ImprimerCouronneSignes(X, Y, R1, R2, s, 12);

    // The grid is drawn empty here, sixteen cells a side with its letters; its signs are not
    // written in this function. A solar return gets no grid from this call.
    if (avecGrille && TypeTheme != "RS") {
        Symboles(c, 10);
        c.Pen.Width = 1;
        c.Pen.Color = clBlack;
        for (int i = 0; i <= 16; ++i) Ligne(c, gauche, haut + i * b, gauche + 16 * b, haut + i * b);
        for (int i = 0; i <= 16; ++i) Ligne(c, gauche + i * b, haut + 16 * b, gauche + i * b, haut);
        const int h = c.TextHeight("A");
        const int PH = Printer().PageHeight();
        c.Brush.Style = bsClear;
        for (int i = 1; i <= 16; ++i) {
            // The sixteenth point is written "Q", as its letter does not follow the series of 64
            // plus the number used for the first fifteen.
            const QString l = i == 16 ? QStringLiteral("Q") : CarAnsi(64 + i);
            c.Font.Color = EnCouleur(CouleurPointImpression[i]);
            c.TextOut(gauche + (i - 1) * b, haut + 17 * b - Arrondi(h / 2.0), l);
            // The row letters are counted up from the foot of the page and not from `haut`, so
            // `haut` and `b` have to be chosen with the page's height in mind.
            c.TextOut(gauche - b, PH - 2 - 20 * b + Arrondi(3.0 * (b - h) / 2) + i * b, l);
        }
    }

    // Each ring's glyphs stay between its circles (rayonBas, rayonHaut).
    auto glyphes = [&](const uint8_t* pointsEcran, const float* anglesEcran, int colonne, int colonneVitesse,
                       int rayonGlyphe, int debutPointeur, int finPointeur, int rayonLibelle, bool pointille, TColor fond,
                       int rayonBas, int rayonHaut) {
        // Places one chart's glyphs with pointers and marks, then its degrees. `colonne` gives the
        // longitudes and `colonneVitesse` the speeds, so the same code serves both charts.
        c.Pen.Color = clBlack;
        c.Brush.Color = fond;
        c.Brush.Style = bsSolid;
        // The angles come spread for the screen's glyphs: on paper a glyph and its retrograde mark
        // are one box of the page's size, spread apart again on this ring.
        const uint8_t n = NbPointsAffiches;
        // Local copies, from slot 1 as in the shared arrays: the spreading and the shifts below
        // change these, and the angles prepared for the screen stay as they were.
        float angles[NbPoints + 1];
        uint8_t points[NbPoints + 1];
        std::copy(anglesEcran + 1, anglesEcran + n + 1, angles + 1);
        std::copy(pointsEcran + 1, pointsEcran + n + 1, points + 1);
        if (n > 1 && rayonGlyphe > 0) {
            Symboles(c, 12);
            const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
            bool retrograde = false;
            for (int i = 1; i <= n; ++i) retrograde = retrograde || Positions[points[i]][colonneVitesse] < 0;
            // The same offsets as `decalageMarque` further down, 2.1 half widths across and a
            // third of a half height down; a change to one must be made to the other, or the
            // spread no longer fits the pair.
            const int largeur = retrograde ? Arrondi(2.1 * hw) + c.TextWidth("@") : 2 * hw;
            const int hauteur = retrograde ? std::max(2 * hh, hh / 3 + c.TextHeight("@")) : 2 * hh;
            const double corde = std::hypot(largeur, hauteur) + 2;
            // The box's diagonal taken as a chord of the ring and turned into an angle, then
            // capped just under an equal share of the circle so that n bodies can fit.
            const double separation = std::min(2 * std::asin(std::min(1.0, corde / (2.0 * rayonGlyphe))), 0.99 * 2 * Pi / n);
            EtalerAngles(angles, points, n, static_cast<float>(separation));
        }
        // A glyph (with its retrograde mark) takes the nearest place along its ring that no line
        // drawn so far runs through (the other chart's pointers, the cusp lines and axes crossing
        // the ring) and no glyph, mark or label holds, and whose pointer, turned to it, crosses no
        // glyph already written. Where the other chart's slow bodies stand by this one's, their
        // pointers cross this ring about its glyphs: failing a place near the ring, the glyph goes
        // out towards the next circle, inside its own ring, its pointer drawn out to it. `fin` is
        // the radius where its pointer ends.
        const auto placeGlyphe = [&](double A, double longitude, int hw, int hh, const QRect& etendue, int& fin) {
            const double pasRayon = std::max(1, hh / 2), pasCote = std::max(1, hw / 3);
            const double ux = std::cos(A), uy = -std::sin(A);
            const QPoint P0 = PointRoue(X, Y, rayonGlyphe, A);
            const QPoint d = PointRoue(X, Y, debutPointeur, longitude);
            // Where the pointer ends. Near the ring it stops at its usual radius; for a glyph sent
            // outwards it is lengthened by the same distance. With the ring at 500, the pointer
            // ending at 450 and the glyph found at 560, it ends at 510.
            const auto finPour = [&](QPoint P, bool loin) {
                return loin ? finPointeur + std::max(0, Arrondi(std::hypot(P.x() - X, P.y() - Y)) - rayonGlyphe)
                            : finPointeur;
            };
            const auto dansAnneau = [&](const QRect& b) {
                // The shortest distance from the wheel's centre to the box: the difference is 0 on
                // an axis where the centre lies within the box's span. Together with the farthest
                // corner below, it tells whether the whole box fits between the two circles, with
                // two pixels to spare.
                const double dx = std::max({0.0, double(b.left() - X), double(X - b.right())});
                const double dy = std::max({0.0, double(b.top() - Y), double(Y - b.bottom())});
                const double loin = std::hypot(std::max(std::abs(b.left() - X), std::abs(b.right() - X)),
                                               std::max(std::abs(b.top() - Y), std::abs(b.bottom() - Y)));
                return std::hypot(dx, dy) > rayonBas + 2 && loin < rayonHaut - 2;
            };
            const auto pointeurLibre = [&](QPoint P, bool loin) {
                // Tests the pointer the glyph would get, from the body's true longitude to the
                // glyph's new angle, against the boxes already taken. The 1.5 is half the width of
                // 3 with which the pointer is later drawn.
                const QLineF trait(d, PointRoue(X, Y, finPour(P, loin), std::atan2(-(P.y() - Y), P.x() - X)));
                return std::none_of(occupation.boites.begin(), occupation.boites.end(),
                                    [&](const QRect& o) { return TraitDansBoiteBiRoue(trait, QRectF(o), 1.5); });
            };
            // Near the ring clear of every line, then out to the next circle clear of every line,
            // then clear of the other glyphs and marks at least.
            for (const int palier : {0, 1, 2}) {
                // The three passes loosen the demands in turn: 0 wants a place near the ring clear
                // of lines and with a free pointer, 1 wants the same further out inside the ring,
                // 2 goes back near the ring and asks only that no box is touched.
                const bool traits = palier < 2, loin = palier == 1;
                QPoint meilleur = P0;
                double moindre = -1;
                for (int k = -1; k <= (loin ? 24 : 3); ++k)
                    for (int j = -24; j <= 24; ++j) {
                        // A step outwards costs 1.5 and a step aside two thirds, so a glyph
                        // prefers to slide along its ring; its pointer then only bends a little
                        // more.
                        const double cout = std::hypot(1.5 * k, j / 1.5);
                        if (moindre >= 0 && cout >= moindre) continue;
                        const QPoint P = P0 + QPoint(Arrondi(k * pasRayon * ux - j * pasCote * uy),
                                                     Arrondi(k * pasRayon * uy + j * pasCote * ux));
                        const QRect b = etendue.translated(P);
                        if (traits ? !occupation.Libre(b) || !pointeurLibre(P, loin) || (loin && !dansAnneau(b))
                                   : std::any_of(occupation.boites.begin(), occupation.boites.end(),
                                                 [&](const QRect& o) { return o.intersects(b); }))
                            continue;
                        moindre = cout;
                        meilleur = P;
                    }
                // The first pass that finds a place ends the search, so a costlier place in an
                // early pass is preferred to a cheaper one in a later pass.
                if (moindre >= 0) {
                    fin = finPour(meilleur, loin);
                    return meilleur;
                }
            }
            // No pass found a place: the glyph goes where it was wanted, with its usual pointer,
            // rather than be left out.
            fin = finPointeur;
            return P0;
        };
        for (int i = 1; i <= n; ++i) {
            const int p = points[i];
            Symboles(c, 12);
            const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
            const bool retrograde = Positions[p][colonneVitesse] < 0;
            const QPoint decalageMarque(-hw + Arrondi(2.1 * hw), -hh + hh / 3);
            const QSize marque(c.TextWidth("@"), c.TextHeight("@"));
            // The glyph's own ink, which may reach past the model letter's box.
            QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(GlyphePt(p))), std::max(2 * hh, c.TextHeight(GlyphePt(p))));
            if (retrograde) etendue |= QRect(decalageMarque, marque);
            const double l = Positions[p][colonne] + s;
            int fin = finPointeur;
            const QPoint G = placeGlyphe(angles[i] + s, l, hw, hh, etendue, fin);
            // The angle of the place actually taken, stored without the wheel's start so that the
            // degree label below goes to the moved glyph.
            angles[i] = static_cast<float>(NormaliserAngle(std::atan2(-(G.y() - Y), G.x() - X) - s));
            const double A = angles[i] + s;
            const QPoint d = PointRoue(X, Y, debutPointeur, l), f = PointRoue(X, Y, fin, A);
            // Dashed for the outer chart and solid for the inner one. The dashes are 12 pixels
            // long and the pen 3 wide, the width the free place was tested with.
            TracerLigne(c, d.x(), d.y(), f.x(), f.y(), 12, 3, clBlack, pointille ? 1 : 0);
            // Recorded as one whole line, gaps included, so that later glyphs and degrees stay off
            // a dashed pointer along its full length.
            occupation.traits.push_back({QLineF(d, f), 1.5});
            Symboles(c, 12);
            c.Brush.Color = fond;
            c.Brush.Style = bsSolid;
            c.Font.Color = EnCouleur(CouleurPointImpression[p]);
            c.TextOut(G.x() - hw, G.y() - hh, GlyphePt(p));
            // The mark lies to the right and slightly lower, so the corner of the joint extent is
            // still the glyph's own corner. Glyph and mark are stored as two boxes, which leaves
            // the empty corner between them free for others.
            occupation.boites.emplace_back(etendue.translated(G).topLeft(),
                                           QSize(std::max(2 * hw, c.TextWidth(GlyphePt(p))), std::max(2 * hh, c.TextHeight(GlyphePt(p)))));
            if (retrograde) {
                const QPoint m = G + decalageMarque;
                c.TextOut(m.x(), m.y(), QStringLiteral("@"));
                occupation.boites.emplace_back(m, marque);
            }
        }
        // The degrees once the ring's pointers and glyphs are all drawn, each at the nearest free
        // place to its own: off the glyphs and retrograde marks, and off the axes, cusp lines and
        // pointers that run through the ring (a body beside an angle kept its degree on the axis).
        PolicePage(c, "ARIAL", 6);
        c.Brush.Color = fond;
        c.Brush.Style = bsSolid;
        const int lw = c.TextWidth("29°51") / 2, lh = c.TextHeight(pointille ? "2" : "9") / 2;
        for (int i = 1; i <= n; ++i) {
            const QString texte = VersQ(FormaterDegreDansSigne(Positions[points[i]][colonne]));
            const int largeur = c.TextWidth(texte);
            const QPoint L = occupation.Centre(X, Y, rayonLibelle, angles[i] + s, lw, lh, largeur, texte);
            c.TextOut(L.x() - lw, L.y() - lh, texte);
            occupation.Degre(QRect(L.x() - lw, L.y() - lh, std::max(2 * lw, largeur), 2 * lh), texte);
        }
    };
    // The house numbers, written last, keep their places: the degrees are placed off them, and
    // not so near beside them on their line that the two read as one ("03°51VII").
    std::vector<std::pair<size_t, size_t>> boitesNumeros;
    if (maisons) {
        PolicePage(c, "ARIAL", 7, bleu, fsBold);
        // House system 4 leaves out the first numeral. The writing loop further down uses the same
        // starting number, which keeps its count in step with the places held here.
        const int premier = SystemeMaisons == 4 ? 2 : 1;
        for (const auto& [cuspides, rayon] : {std::pair<const float*, int>{Cuspides, Arrondi(1.025 * R3)},
                                              std::pair<const float*, int>{CuspidesRadix, Arrondi(0.97 * Rm)}})
            for (int k = premier; k <= 12; ++k) {
                const QString t = QString::fromLatin1(NumerosMaisons[k]);
                const QPoint P = PointRoue(X, Y, rayon, MiPointAngulaire(cuspides[k % 12 + 1], cuspides[k]) + s);
                // Remembers where the two entries are going to be by index rather than by pointer,
                // because both vectors keep growing while the glyphs and degrees are placed.
                boitesNumeros.emplace_back(occupation.boites.size(), occupation.degres.size());
                occupation.boites.emplace_back(P.x() - c.TextWidth(t) / 2, P.y() - c.TextHeight("2") / 2, c.TextWidth(t),
                                               c.TextHeight(t));
                occupation.degres.emplace_back(occupation.boites.back(), t);
            }
    }
    c.Pen.Style = psDot;
    // The outer chart's pointers start from the circle round the natal houses: drawn from the
    // signs' ring they crossed the natal ring, and where the two charts' slow bodies stand
    // together they left its glyphs no place off them.
    glyphes(PointsGlyphes, AnglesGlyphes, 1, 3, Arrondi(1.23 * Rm), maisons ? Rm : R2, Arrondi(1.15 * Rm), Arrondi(1.34 * Rm), true,
            ImpressionCouleur ? 0xF0F0F0 : clWhite, Rm, R3);
    c.Pen.Style = psSolid;
    // The inner ring reads longitudes from column 6 and speeds from column 5, with the second pair
    // of display arrays; the outer ring above reads columns 1 and 3 with the first pair.
    const int rgInterieur = Arrondi(1.31 * R2);
    glyphes(PointsGlyphesExt, AnglesGlyphesExt, 6, 5, rgInterieur, R2, Arrondi(1.2 * R2), Arrondi(1.13 * rgInterieur), false,
            ImpressionCouleur ? 0xC8FFFF : clWhite, R2, Rm);

    if (maisons) {
        // These degrees stand just outside Rm, in the ring of the outer glyphs, so they are
        // written once those glyphs, their pointers and their labels are recorded.
        degresCuspides(CuspidesRadix, Arrondi(1.088 * Rm), 6, ImpressionCouleur ? 0xF0F0F0 : clWhite);
        PolicePage(c, "ARIAL", 7, bleu, fsBold);
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        const int hh = c.TextHeight("2") / 2;
        const int premier = SystemeMaisons == 4 ? 2 : 1;
        // A numeral keeps the place it held while the glyphs and degrees were placed, unless a
        // pointer drawn since runs through it (the inner ring's are dashed: the numeral stood in
        // one of their gaps): then it takes the nearest free place along its ring.
        size_t reserve = 0;
        // Goes through the numerals in the very order in which their places were held: the outer
        // chart's, then the inner chart's. The counter `reserve` is shared by the two calls, so
        // swapping them would give numerals each other's entries.
        auto numeros = [&](const float* cuspides, int rayon) {
            for (int k = premier; k <= 12; ++k) {
                const QString t = QString::fromLatin1(NumerosMaisons[k]);
                const int hw = c.TextWidth(t) / 2;
                const auto [indiceBoite, indiceTexte] = boitesNumeros[reserve++];
                QRect& sienne = occupation.boites[indiceBoite];
                auto& lue = occupation.degres[indiceTexte];
                // The numeral's own reservation is emptied before the search, otherwise it would
                // find its place taken by itself. An empty rectangle intersects nothing; the real
                // box is put back once the place is known.
                sienne = QRect();
                lue = {};
                const QPoint P =
                    occupation.Centre(X, Y, rayon, MiPointAngulaire(cuspides[k % 12 + 1], cuspides[k]) + s, hw, hh, 2 * hw, t);
                sienne = QRect(P.x() - hw, P.y() - hh, 2 * hw, 2 * hh);
                lue = {sienne, t};
                c.TextOut(P.x() - hw, P.y() - hh, t);
            }
        };
        numeros(Cuspides, Arrondi(1.025 * R3));
        c.Brush.Color = ImpressionCouleur ? 0xC8FFFF : clWhite;
        numeros(CuspidesRadix, Arrondi(0.97 * Rm));
        c.Font.Style = 0;
    }
}

// Prints an empty zodiac wheel turned so that sign N begins at the left end of the horizontal. A
// number outside 1 to 12 prints nothing. The orientation of the page is left as the printer has
// it.
void ImprimerRoueVierge(uint16_t N)
{
    if (N < 1 || N > 12) return;
    Travail([N] {
        TCanvas& c = Papier();
        const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
        Symboles(c, 18);
        c.Font.Color = clBlack;
        const int cx = PW / 2, cy = PH / 2;
        const int rin = Arrondi(0.45 * (PW / 2)), rout = Arrondi(0.6 * (PW / 2));
        const int gr = (rin + rout) / 2 - Arrondi(0.1 * c.TextWidth("a"));
        const int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
        // Places the middle of each sign. For N = 1, b is 15 and p is 195°, so the first sign
        // covers 180° to 210° and begins at the left; each further N turns the wheel back by 30°.
        const int b = 45 - 30 * N;
        const float p = static_cast<float>(NormaliserAngle(b * DegVersRad + Pi));
        // A small turn that makes up for half the letter's height, because a slanted text is
        // placed by the corner of its box and not by its centre.
        const double off = std::atan(static_cast<double>(hh) / (gr - hw));
        auto point = [&](double r, double t) {
            return QPoint(cx + Arrondi(r * std::cos(t)), cy - Arrondi(r * std::sin(t)));
        };
        c.Pen.Color = clBlack;
        c.Pen.Width = 2;
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        c.Ellipse(cx - rout, cy - rout, cx + rout, cy + rout);
        c.Ellipse(cx - rin, cy - rin, cx + rin, cy + rin);
        for (int i = 0; i <= 11; ++i) {
            // The boundaries lie 15° off the middles, halfway between two neighbouring signs.
            const double t = p + (15 + 30 * i) * DegVersRad;
            Ligne(c, point(rin, t), point(rout, t));
            const double g = p + off + 30 * i * DegVersRad;
            // The slant in tenths of a degree, which sets each glyph with its head outwards. The
            // lowest value, for N = 12 and i = 0, is -3150 + 900 = -2250, so adding one full turn
            // is enough to make it positive for the unsigned parameter.
            int e = 300 * i + 10 * b + 900;
            if (e < 0) e += 3600;
            TexteIncline(c, Arrondi(cx + (gr + hw) * std::cos(g)), Arrondi(cy - (gr + hw) * std::sin(g)),
                         static_cast<uint16_t>(e), CarAnsi(97 + i));
        }
        // Five-degree ticks grow outwards from the inner circle; the next loop draws one-degree
        // ticks inwards from the outer circle, and the third lengthens those at multiples of five.
        for (int k = 0; k <= 71; ++k) Ligne(c, point(rin, p + 5 * k * DegVersRad), point(Arrondi(1.04 * rin), p + 5 * k * DegVersRad));
        for (int k = 0; k <= 359; ++k) Ligne(c, point(rout, p + k * DegVersRad), point(Arrondi(0.97 * rout), p + k * DegVersRad));
        for (int o = 0; o <= 360; o += 5) {
            // The ticks at multiples of ten and those halfway between them get two different
            // lengths, both shares of the ring's width.
            const int L = o % 10 == 0 ? Arrondi(0.22 * (rout - rin)) : Arrondi(0.3 * (rout - rin));
            Ligne(c, point(rout - L, p + o * DegVersRad), point(rout, p + o * DegVersRad));
        }
        c.Ellipse(cx - 10, cy - 10, cx + 10, cy + 10);
    });
}

// Returns false for a house number outside 1 to 12, before anything is changed. True means the
// page was sent to Travail; a job refused or interrupted is not told apart.
bool ImprimerThemeDerive(uint8_t N)
{
    if (N < 1 || N > 12) return false;
    // The cusp of house N takes the Ascendant's place and the cusp nine houses further the
    // Midheaven's, wrapped past 12: N = 4 gives 13, hence cusp 1. The change is made in the shared
    // chart and is not undone here, so the chart has to be computed again before another use of
    // its angles.
    Positions[11][1] = Cuspides[N];
    Positions[12][1] = Cuspides[N + 9 > 12 ? N + 9 - 12 : N + 9];
    // The glyphs are spread after the two angles have been replaced, as these can be among the
    // points shown on the wheel.
    EtalerAstresTheme1(SeparationGlyphes(9.5));
    Printer().SetOrientation(poPortrait);
    Travail([N] { PageDerivee(N); });
    return true;
}

// --- Shared printed aspects and rulers ---------------------------------------------------------------

void ImprimerGrilleAspects(TCanvas& c, int gx, int gy, int X, int Y, int R, int, int, float depart)
{
    // Draws the compact grid and the aspect lines of a wheel in one go. The lines stop at 95% of
    // the given radius, a little inside the circle where the sign ring begins; the two unnamed
    // parameters are not used.
    const int rr = Arrondi(0.95 * R);
    const int taille = 10;
    Symboles(c, taille);
    const int cell = Arrondi(1.3 * c.TextHeight("A"));
    GrilleEscalier(c, gx, gy, cell);
    const int w = c.TextWidth(CarAnsi(0xBA)), h = c.TextHeight(CarAnsi(0xBA));
    const int ox = (cell - w) / 2, oy = Arrondi((cell - h) / 2.0);
    const int N = AvecMaisons() ? 15 : 10;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    LignesNoeudSud(c, X, Y, rr, 1, depart, false);
    for (int i = 1; i <= 10; ++i) {
        if (!Eligible(i)) continue;
        for (int j = i + 1; j <= N; ++j) {
            if (!Eligible(j)) continue;
            // The whole aspect table is tried without stopping at the first match, so a pair
            // within two overlapping orbs has both signs and both lines drawn.
            for (int n = 1; n <= NbAspects; ++n) {
                if (!Tient(Positions[i][1], Positions[j][1], n)) continue;
                if (Particulier(i) && Particulier(j) && n >= 3 && n <= 15)
                    LigneAspect(c, PointRoue(X, Y, rr, Positions[i][1] + depart),
                                PointRoue(X, Y, rr, Positions[j][1] + depart), n, 7);
                // Points 13 to 15 have their lines in the wheel, but the grid's last row belongs
                // to point 12.
                if (j > 12) continue;
                Symboles(c, taille);
                c.Font.Color = EnCouleur(CouleurAspectImpression[n]);
                c.TextOut(gx + (i - 1) * cell + ox, gy + (j - 2) * cell + oy, CarAnsi(185 + n));
            }
        }
    }
}

// The lines alone, for a grid drawn elsewhere or not at all. `colonne` chooses which set of
// longitudes in Positions is joined, so the same wheel routine can show another chart held in the
// table. The three unnamed parameters are ignored.
void ImprimerLignesAspects(TCanvas& c, int, int, int X, int Y, int R, uint8_t colonne, uint8_t, float depart)
{
    const int N = AvecMaisons() ? 15 : 10;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    LignesNoeudSud(c, X, Y, R, colonne, depart, false);
    for (int i = 1; i <= N - 1; ++i) {
        if (!Eligible(i)) continue;
        for (int j = i + 1; j <= N; ++j) {
            // The Ascendant and the Midheaven are not joined to each other, whatever angle
            // separates them.
            if (!Eligible(j) || (i == 11 && j == 12)) continue;
            if (!(Particulier(i) && Particulier(j))) continue;
            for (int n = 3; n <= 15; ++n)
                if (Tient(Positions[i][colonne], Positions[j][colonne], n))
                    LigneAspect(c, PointRoue(X, Y, R, Positions[i][colonne] + depart),
                                PointRoue(X, Y, R, Positions[j][colonne] + depart), n, 6);
        }
    }
}

// Returns the true positions on a ruler, by point, and also loads the shared arrays that
// EtalerPositionsRegle then sorts and spreads. A mode other than 1 or 4 returns zeros and leaves
// those arrays alone.
TPositionsRegle CalculerPositionsRegle(int gauche, uint8_t mode, float echelle)
{
    TPositionsRegle PositionsRegle{};
    if (mode != 1 && mode != 4) return PositionsRegle;
    for (int p = 1; p <= 15; ++p) {
        // Mode 1 places the degree within the sign: 65° is 5° into its sign, so with 14 pixels a
        // degree and a left end at 100 it stands at 170. Mode 4 takes from column 4 a position its
        // caller has already worked out in pixels.
        PositionsRegle[p] = mode == 1 ? static_cast<float>(Modulo30Rad(Positions[p][1]) / DegVersRad * echelle + gauche)
                                      : static_cast<float>(Positions[p][4]);
        AnglesGlyphes[p] = PositionsRegle[p];
        PointsGlyphesExt[p] = static_cast<uint8_t>(p);
    }
    return PositionsRegle;
}

// Sorts the fifteen positions with their point numbers, then pushes neighbours apart by at least
// `ecart` pixels. It works in place on AnglesGlyphes and PointsGlyphesExt, so
// CalculerPositionsRegle must have just filled them.
void EtalerPositionsRegle(uint8_t ecart, int debut, int longueur)
{
    float* A = AnglesGlyphes;
    uint8_t* P = PointsGlyphesExt;
    // An exchange sort in three passes, with steps of 7, 3 and 1. The wide steps bring far-off
    // values near their place quickly; the last pass, with step 1, guarantees the order.
    for (int g : {7, 3, 1}) {
        int L = 15 - g;
        while (true) {
            int dernier = 0;
            for (int f = 1; f <= L; ++f)
                if (A[f] > A[f + g]) {
                    // The point number moves along with its position, which is how the caller
                    // later knows whose glyph stands in slot i.
                    std::swap(A[f], A[f + g]);
                    std::swap(P[f], P[f + g]);
                    dernier = f;
                }
            if (dernier == 0) break;
            // Nothing beyond the last exchange needs another look in this pass, so the next round
            // stops there; a round without exchange ends the pass.
            L = dernier;
        }
    }
    for (int j = 15; j >= 2; --j)
        for (int i = 1; i <= j - 1; ++i) {
            // Two glyphs j - i slots apart need that many gaps between them, which also leaves
            // room for those in between. This holds because the slots are already in ascending
            // order.
            const float besoin = static_cast<float>(ecart) * (j - i);
            if (A[j] - A[i] >= besoin) continue;
            // The glyph with more free room on its outer side is the one that moves. On a ruler
            // from 0 to 400 with a gap of 20, neighbours at 100 and 105 have 100 free on the left
            // and 295 on the right, so the second goes to 120.
            if (A[i] - debut > debut + longueur - A[j]) A[i] = A[j] - besoin;
            else A[j] = A[i] + besoin;
        }
}

bool AspectAppliquant(int i, int j, int n, float diff, bool luneDevant)
{
    // The separation is a Single: the aspect's angle is compared in the same precision, so that a
    // pair exactly at the angle is exact, not a hair past it.
    const float E = static_cast<float>(AnglesAspects[n]);
    // Column 3 gives the speeds. Besides the separation itself, the answer depends on which body
    // is ahead in the zodiac and on the direction it moves.
    const double vi = Positions[i][3], vj = Positions[j][3];
    bool applique;
    if (i == 1 && j == 2) {
        const double G = luneDevant ? NormaliserAngle(Positions[2][6] - Positions[1][6])
                                    : NormaliserAngle(Positions[1][6] - Positions[2][6]);
        applique = G < Pi ? !(diff > E) : diff > E;
    } else if (i == 1 && (j == 3 || j == 4)) {
        const double F = NormaliserAngle(Positions[j][1] - Positions[1][1]);
        if (F < Pi) {
            applique = !(diff >= E);
            if (vj <= 0) applique = !applique;
        } else {
            applique = diff >= E;
            if (vj <= 0) applique = !applique;
            if (vj > 0 && vj < Positions[1][3]) applique = !applique;
        }
    } else {
        // F is how far j is ahead of i. Below half a turn, a forward motion of i closes the gap,
        // so the aspect applies while the separation is still wider than the exact angle: 125° for
        // an aspect of 120° is applying. Beyond half a turn the comparison is reversed.
        const double F = NormaliserAngle(Positions[j][1] - Positions[i][1]);
        applique = F < Pi ? diff > E : diff < E;
        // A retrograde or stationary first body turns the answer round, as it lets the gap open
        // instead of closing it. The speed of j is not looked at in this branch.
        if (vi <= 0) applique = !applique;
    }
    return applique;
}

// --- The traditional pages: dignities, almutens and directions ----------------------------------------

TFichiersDignites FichiersDignites(const TDignitesAlmutens& scoring)
{
    // Flattens the scoring into the byte tables and lists that the drawing routines read, so that
    // printed pages and DessinerPanneauxAlmutens share the same code. In `figuris`, entry 0 is the
    // best score and entries 1 to 7 the planets' own; the almuten lists start at 0 for planet 1
    // and house 1.
    TFichiersDignites f;
    f.dignites = OctetsDignites(scoring);
    f.maisons = OctetsAlmutHouse(scoring);
    for (int p = 1; p <= 7; ++p) f.almutensPlanetes.push_back(scoring.almutensPlanetes[p]);
    for (int h = 1; h <= 12; ++h) f.almutensMaisons.push_back(scoring.almutensMaisons[h]);
    f.figuris.push_back(scoring.meilleur);
    for (int p = 1; p <= 7; ++p) f.figuris.push_back(scoring.scores[p]);
    return f;
}

namespace {

// The decimal form of 0x808080, the same grey as the glyphs' shadow.
constexpr TColor GrisDignite = 8421504;

// The letters of a list of planets, at most ten.
QString LettresPlanetes(const std::vector<uint8_t>& planetes)
{
    QString t;
    for (uint8_t p : planetes)
        if (t.size() < 10) t += CarAnsi(64 + p);
    return t;
}

// Centres by the width in the current font, so the font must be chosen before the call. The height
// is the caller's business.
void Centre(TCanvas& c, int x, int largeur, int y, const QString& t) { c.TextOut(x + (largeur - c.TextWidth(t)) / 2, y, t); }

// A heading centred in its column, in a smaller size where the column is narrower than the
// heading (a screen's narrow table): it never reaches the column's sides. The size comes back.
void CentreDansColonne(TCanvas& c, int x, int largeur, int y, const QString& t)
{
    // The shrinking stops at 3 points, even if the heading is still too wide, which also ends the
    // loop in a column that has almost no width.
    const int taille = c.Font.Size;
    while (c.Font.Size > 3 && c.TextWidth(t) > largeur - 3) --c.Font.Size;
    Centre(c, x, largeur, y, t);
    c.Font.Size = taille;
}

// The table of dignities and debilities of the seven planets: head row, rows 1 to 7, the frame
// of `lignes` rows (the almuten page adds the Ascendant and the Part of Fortune). A planet's own
// letter is black, or red where `rougePropre` (the almuten page in colour); the others grey.
void TableDignites(TCanvas& c, const TFichiersDignites& f, int x, int t, int cw, int rh, int lignes, int epaisseurCadre,
                   int epaisseurLignes, bool rougePropre)
{
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = epaisseurCadre;
    // Twelve column widths in all: the planet, seven dignities and debilities, the peregrine mark,
    // two joined columns for the almuten and one for the score. The vertical at 10 is missing
    // below because it would cut the almuten in two.
    c.Rectangle(x, t, x + 12 * cw, t + lignes * rh + 1);
    c.Pen.Width = epaisseurLignes;
    for (int j = 1; j < lignes; ++j) Ligne(c, x, t + j * rh, x + 12 * cw, t + j * rh);
    for (int j = 1; j <= 9; ++j) Ligne(c, x + j * cw, t, x + j * cw, t + lignes * rh);
    Ligne(c, x + 11 * cw, t, x + 11 * cw, t + lignes * rh);

    static const char* const tetes[9] = {"Plan", "Maît", "Exal", "Trip", "Terme", "Décan", "Chute", "Exil", "Pérég"};
    PolicePage(c, "Arial", 7);
    const int hA = c.TextHeight("A");
    // Centres a text of height h in a given row, where row 0 is the heading and rows 1 to 7 are
    // the planets.
    auto yTexte = [&](int ligne, int h) { return t + ligne * rh + (rh - h) / 2; };
    for (int k = 0; k < 9; ++k) CentreDansColonne(c, x + k * cw, cw, yTexte(0, hA), QString::fromUtf8(tetes[k]));
    CentreDansColonne(c, x + 9 * cw, 2 * cw, yTexte(0, hA), QStringLiteral("Almuten"));
    CentreDansColonne(c, x + 11 * cw, cw, yTexte(0, hA), QStringLiteral("Score"));

    Symboles(c, 7);
    const int hS = c.TextHeight("A");
    for (int p = 1; p <= 7; ++p) {
        c.Font.Color = EnCouleur(CouleurPointImpression[p]);
        Centre(c, x, cw, yTexte(p, hS), CarAnsi(64 + p));
        for (int k = 1; k <= 7; ++k) {
            // Seven bytes for each planet, in the order of the headings: five dignities, then fall
            // and detriment. Planet 2's first byte is at index 7. A zero means that no planet
            // holds that place and the cell stays empty.
            const int q = static_cast<uint8_t>(f.dignites[(p - 1) * 7 + k - 1]);
            if (q == 0) continue;
            c.Font.Color = q != p ? GrisDignite : (rougePropre && ImpressionCouleur ? clRed : clBlack);
            Centre(c, x + k * cw, cw, yTexte(p, hS), CarAnsi(64 + q));
        }
        c.Font.Color = clBlack;
        if (p <= static_cast<int>(f.almutensPlanetes.size()))
            Centre(c, x + 9 * cw, 2 * cw, yTexte(p, hS), LettresPlanetes(f.almutensPlanetes[p - 1]));
    }
    PolicePage(c, "Arial", 7);
    for (int p = 1; p <= 7; ++p) {
        // A planet is marked peregrine when it is not found among its own five dignities; the last
        // two bytes, fall and detriment, are left out of the test on purpose.
        bool peregrin = true;
        for (int k = 0; k < 5; ++k) peregrin = peregrin && static_cast<uint8_t>(f.dignites[(p - 1) * 7 + k]) != p;
        if (peregrin) Centre(c, x + 8 * cw, cw, yTexte(p, hA), QStringLiteral("P"));
    }
    for (int p = 1; p <= 7; ++p) {
        // Compared with the best score and not with a single winner, so planets that tie for first
        // place are all shown larger, in bold italic.
        const bool meilleur = f.figuris[p] == f.figuris[0];
        PolicePage(c, "Arial", meilleur ? 8 : 7, clBlack, meilleur ? fsBold | fsItalic : 0);
        Centre(c, x + 11 * cw, cw, yTexte(p, c.TextHeight("A")), QString::number(f.figuris[p]));
    }
    // Leaves a plain 7-point font, as the last score may have been written in bold.
    PolicePage(c, "Arial", 7);
}

// The almutens of the twelve cusps in three groups of four: numeral, then the letters over two
// columns.
void TableAlmutensMaisons(TCanvas& c, const TFichiersDignites& f, int x, int t, int cw, int rh, int epaisseurCadre,
                          int epaisseurLignes)
{
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = epaisseurCadre;
    c.Rectangle(x, t, x + 9 * cw, t + 4 * rh + 1);
    c.Pen.Width = epaisseurLignes;
    for (int k = 1; k <= 3; ++k) Ligne(c, x, t + k * rh, x + 9 * cw, t + k * rh);
    // Each group is three columns wide, one for the numeral and two for the letters, so no line is
    // drawn through the letters' pair.
    for (int v : {1, 3, 4, 6, 7}) Ligne(c, x + v * cw, t, x + v * cw, t + 4 * rh);
    for (int h = 1; h <= 12; ++h) {
        // Group and row of a house: house 7 gives 6 / 4 = 1 and 6 % 4 = 2, the second group's
        // third row.
        const int g = (h - 1) / 4, ligne = (h - 1) % 4;
        PolicePage(c, "Arial", 7, EnCouleur(clRed));
        Centre(c, x + 3 * g * cw, cw, t + ligne * rh + (rh - c.TextHeight("A")) / 2, QString::fromLatin1(NumerosMaisons[h]));
        // A shorter list leaves the numerals without letters instead of reading past its end.
        if (h > static_cast<int>(f.almutensMaisons.size())) continue;
        Symboles(c, 7);
        c.Font.Color = clBlack;
        Centre(c, x + (3 * g + 1) * cw, 2 * cw, t + ligne * rh + (rh - c.TextHeight("A")) / 2,
               LettresPlanetes(f.almutensMaisons[h - 1]));
    }
}

}  // namespace

// The aspect list of the dignities page, and the lines of the aspects it finds inside the wheel
// (canvas given), or the list alone.
std::vector<TAspectTrie> AspectsDignites(TCanvas* c, int cx, int cy, int r, float E)
{
    // Collects the list and, when a canvas is given, draws the lines on the way; with a null
    // canvas the centre and radius have no effect on the result.
    std::vector<TAspectTrie> liste;
    auto point = [&](int p) { return PointRoue(cx, cy, r, Positions[p][1] + E); };
    if (c && Particulier(13) && PointAffiche(13))
        for (int p = 1; p <= 10; ++p) {
            if (!PointAffiche(p)) continue;
            for (int k = 3; k <= 15; ++k)
                if (Tient(Positions[13][1], Positions[p][1], k)) LigneAspect(*c, point(13), point(p), k, 6);
        }
    for (int B = 1; B <= 13; ++B) {
        if (!Eligible(B)) continue;
        for (int N = B + 1; N <= 15; ++N) {
            if (!Eligible(N) || (B == 11 && N == 12)) continue;
            const int k = PremierAspectImprime(Positions[B][1], Positions[N][1]);
            // Both points must be among the selected ones for the list as well as for the line,
            // unlike in the grids of the other pages.
            if (k == 0 || !Particulier(B) || !Particulier(N)) continue;
            if (c && k >= 3 && k <= 15) LigneAspect(*c, point(B), point(N), k, 6);
            // The list keeps pairs of planets 1 to 10 in aspects 1 to 9; the angles, nodes and
            // Part of Fortune have had their line just above and go no further.
            if (B > 10 || N > 10 || k > 9) continue;
            const float diff = Ecart(Positions[B][1], Positions[N][1]);
            const double orbe = std::fabs(diff - AnglesAspects[k]);
            const bool applique = AspectAppliquant(B, N, k, diff, true);
            // The last member is the sort key: the orb in degrees with leading zeros, plus 20 for
            // an applying aspect. A separating orb of 1.5° gives 01.5000 and an applying one
            // 21.5000, so one sort puts separating aspects first and orders both groups by orb.
            // This relies on orbs smaller than 20°.
            liste.push_back({CarAnsi(64 + B) + " " + CarAnsi(185 + k) + " " + CarAnsi(64 + N),
                             VersQ(FormaterAngleDM(1, orbe)),
                             VersQ(FormatFloat("00.0000", orbe / DegVersRad + (applique ? 20 : 0)))});
        }
    }
    // Byte order of the keys, equal keys kept in their order.
    std::stable_sort(liste.begin(), liste.end(), [](const TAspectTrie& a, const TAspectTrie& b) {
        // The fixed number of digits makes the order of the bytes the same as the order of the
        // numbers.
        return a.cle.toLatin1() < b.cle.toLatin1();
    });
    return liste;
}

QString LettreMaitreAnnee()
{
    if (TypeTheme == "Natal") {
        // The natal Ascendant's sign, from the chart's reference copy (column 6).
        const int signeRadix = static_cast<int>(Positions[11][6] / DegVersRad) / 30 + 1;
        return CarAnsi(64 + MaitreSigne[signeRadix]);
    }
    // Kinds of chart other than natal and solar return have no year ruler here; the dash returned
    // is a signal that the table writes in a text font.
    if (TypeTheme != "RS") return QStringLiteral("-");
    // A return's year ruler rules the sign of the profected natal Ascendant the page writes, read
    // from the text it writes: the return chart's own columns hold the return, not the natal chart.
    for (char ch : FormaterLongitudeGlyphe(AscendantProfecte))
        if (ch >= 'a' && ch <= 'l') return CarAnsi(64 + MaitreSigne[ch - 'a' + 1]);
    // Reached if the formatted text holds no letter from a to l, so no ruler can be read from it.
    return QStringLiteral("-");
}

namespace {

// The A4 dignities page's frame and the measures its parts share.
struct TPageDignitesA4 {
    // The references point at the canvas and at tables owned by ImprimerA4Dignites, which outlive
    // this structure for the length of the page. Their order matters, as they are filled from a
    // braced list.
    TCanvas& c;
    const TFichiersDignites& f;
    const TDignitesAlmutens& scoring;  // the days' rulers of the chart printed
    // The frame and the wheel are set once by ImprimerA4Dignites before any part is drawn; `th`
    // comes from the heading and the tables' measures from TableDignitesPageA4.
    int Lm = 0, Tm = 0, Wf = 0, Hf = 0, Rt = 0, Bt = 0;  // the frame
    int m = 0, o = 0, cx = 0, cy = 0;                    // the wheel
    float E = 0;
    // Kept apart from `m`, the full inner radius, because the lines stop at 95% of it; the
    // declination scale takes its height from this value.
    int mAspects = 0;                                    // the aspect lines' radius
    int th = 0;                                          // the heading's line
    // Zero until TableDignitesPageA4 has run. The almutens, the sorted aspects, the lunations and
    // the secondary points read them, so that part has to come first.
    int Q = 0, U = 0, u = 0, R = 0, S0 = 0, S1 = 0;      // the tables' column, row and top
};

// The frame, the chart's heading, the house system and the days' rulers, the footer.
void EnTeteDignitesA4(TPageDignitesA4& g)
{
    TCanvas& c = g.c;
    const int Lm = g.Lm, Tm = g.Tm, Rt = g.Rt, Bt = g.Bt;
    // 3.
    Cadre(c, Lm, Tm, Rt, Bt, 4);

    // 4. Header.
    PolicePage(c, "Arial", 9, clBlack, fsBold);
    const int th = g.th = c.TextHeight("A"), x0 = Lm + c.TextWidth("A");
    // Heading lines are numbered from 0, half a line under the frame's top, and the right-hand
    // texts use the same numbering so both sides stay level.
    auto ligneY = [&](int k) { return Tm + th / 2 + k * th; };
    EcrireEnTetePage(c, EnTeteDuTheme(), x0, ligneY(0), th, {.titre = 9, .lignes = 9});
    PolicePage(c, "Arial", 8);
    // Right-aligned with a margin two asterisks wide, measured together with the text.
    auto droite = [&](int k, const QString& t) { c.TextOut(Rt - c.TextWidth(t + "**"), ligneY(k), t); };
    droite(0, QStringLiteral("Domification ") + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons)));
    droite(1, TypeTheme == "Natal" ? QStringLiteral("NATAL") : VersQ(FicheCourante.Comment));
    if (TypeTheme != "RS") {
        // Turns a Julian day into a weekday counted from Sunday as 0. Day 2451545.0, a Saturday,
        // with no time zone gives 2451546 after the shift and truncation, and its remainder by 7
        // is 6. The zone moves the change of day to local midnight, and the small constant keeps a
        // midnight reduced by rounding from falling on the day before.
        const int jour = static_cast<int>(Trunc(JourJulien + 1.5 + 0.00001 + FuseauHoraire / 24) % 7);
        // Adding 7 before the second remainder keeps the index positive if the first one came out
        // negative.
        droite(2, QString::fromUtf8("Jour légal : ") + QString::fromUtf8(NomsJours[(jour + 7) % 7]));
    }
    // The astrological day comes from the scoring and can differ from the civil one above it, so
    // both are printed on this page.
    droite(3, QStringLiteral("Jour astrologique : ") + QString::fromUtf8(NomsJours[g.scoring.jourSemaine % 7]));
    if (TypeTheme == "RS") {
        PolicePage(c, "Arial", 9);
        const int w9 = c.TextWidth("A");
        c.TextOut(x0, ligneY(4), QString::fromUtf8("Asc. profecté"));
        c.TextOut(x0, ligneY(5), QString::fromUtf8("Asc. dirigé"));
        c.TextOut(x0, ligneY(6), QStringLiteral("Diviseur"));
        Symboles(c, 6);
        const int d = Arrondi(0.3 * c.TextHeight("A"));
        c.TextOut(x0 + 10 * w9, ligneY(4) + d, VersQ(FormaterLongitudeGlyphe(AscendantProfecte)));
        c.TextOut(x0 + 10 * w9, ligneY(5) + d, VersQ(FormaterLongitudeGlyphe(AscendantDirige)));
        c.TextOut(x0 + 10 * w9, ligneY(6) + d, CarAnsi(64 + MaitreTermeAscDirige));
    }
    PolicePage(c, "Arial", 8, clBlack, fsItalic);
    const QString decl = QString::fromUtf8("Déclinaisons");
    c.TextOut(Rt - Arrondi(1.5 * c.TextWidth(decl)), Tm + 2 * (th / 2) + 4 * th, decl);
    PolicePage(c, "Arial", 8);
    EcrirePiedDePage(c, Rt, Bt - 2 * c.TextHeight("A"));
}

// The wheel: signs, houses, bodies, their degrees and the asteroids' aspects.
void RoueDignitesA4(TPageDignitesA4& g)
{
    // Draws the wheel from the sign ring outwards, then the asteroids' aspects; the aspect lines
    // between the planets come later, from AspectsDignites. The glyph angles this wheel uses must
    // still be angles, hence its place before the ruler.
    TCanvas& c = g.c;
    const int m = g.m, o = g.o, cx = g.cx, cy = g.cy;
    const float E = g.E;
    // 5. Wheel.
    c.Pen.Color = clBlack;
    c.Brush.Color = clWhite;
    ImprimerCouronneSignes(cx, cy, m, o, E, 10);
    // Passes the size of a cusp's degree label, measured in the font that will write it, so the
    // house ring knows the room those labels take.
    DessinerRoueMaisons(c, cx, cy, o, Arrondi(1.83 * o), 10, ImpressionCouleur ? 255 : 0, E, Arrondi(1.9 * o),
                        TailleDegresCuspides(c));
    DessinerPlanetesRoue(c, cx, cy, o, Arrondi(1.15 * o), Arrondi(1.35 * o), o, Arrondi(1.47 * o), 12, clBlack,
                         clWhite, E);
    EcrireDegresPlanetes(c, cx, cy, Arrondi(1.9 * o), Arrondi(1.16 * Arrondi(1.47 * o)), 7, clBlack, clBlack,
                         clWhite, E, 1);
    DessinerTraitsPlanetes(c, cx, cy, m, 2, E);
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    if (AspectsAsteroides) ImprimerAspectsAsteroides(c, cx, cy, m, 1, 1, E);
}

// The dignities and debilities of the planets under the wheel.
void TableDignitesPageA4(TPageDignitesA4& g)
{
    TCanvas& c = g.c;
    const TFichiersDignites& f = g.f;
    const int Lm = g.Lm, Tm = g.Tm, Hf = g.Hf;
    // 8. Dignities.
    Symboles(c, 7);
    // Measured while the symbol font is current and stored in the shared structure: the column,
    // the row and the title line of the tables under the wheel. The heading font chosen next must
    // not come before this line.
    const int Q = g.Q = Arrondi(3.0 * c.TextWidth("a")), U = g.U = Arrondi(2.0 * c.TextHeight("a")),
              u = g.u = Arrondi(1.3 * c.TextHeight("a"));
    const int R = g.R = Lm + Q, S0 = g.S0 = Tm + Arrondi(0.62 * Hf), S1 = g.S1 = S0 + u;
    PolicePage(c, "Arial", 7);
    c.TextOut(R, S0, QString::fromUtf8("Almuten Figuris, Almuten des planètes, Dignités et Débilités"));
    // Eight rows, the heading and the seven planets; the almuten page asks for ten with the same
    // routine. A planet's own letter stays black here.
    TableDignites(c, f, R, S1, Q, U, 8, 3, 2, false);
}

// The almutens of the houses, and the box of the almuten figuris and the rulers of the year, the day and the hour.
void AlmutensMaisonsEtMaitresA4(TPageDignitesA4& g, const QString& maitreAnnee)
{
    TCanvas& c = g.c;
    const TFichiersDignites& f = g.f;
    const int Q = g.Q, U = g.U, u = g.u, R = g.R, S1 = g.S1;
    // 9. House almutens and rulers.
    const int S2 = S1 + 9 * U;
    // S2 lies nine rows below the top of the dignities table, which has eight, so one row remains
    // free for this table's title.
    TableAlmutensMaisons(c, f, R, S2, Q, U, 3, 2);
    PolicePage(c, "Arial", 7);
    c.TextOut(R, S2 - u, QStringLiteral("Almuten des Maisons"));
    const int xb = R + Arrondi(9.5 * Q), xv = R + Arrondi(12.5 * Q);
    c.Pen.Width = 3;
    c.Brush.Style = bsClear;
    c.Rectangle(xb, S2, R + Arrondi(14.5 * Q), S2 + 4 * U + 1);
    c.Pen.Width = 2;
    for (int k = 1; k <= 3; ++k) Ligne(c, xb, S2 + k * U, R + Arrondi(14.5 * Q), S2 + k * U);
    Ligne(c, xv, S2, xv, S2 + 4 * U);
    static const char* const maitres[4] = {"Almuten Figuris", "Maître de l'année", "Maître du jour",
                                           "Maître de l'heure"};
    const int hA7 = c.TextHeight("A");
    for (int k = 0; k < 4; ++k)
        c.TextOut(xb + c.TextWidth("A") / 2, S2 + k * U + (U - hA7) / 2, QString::fromUtf8(maitres[k]));
    std::vector<uint8_t> figuris;
    // Planets sharing the best score are all listed as almuten figuris.
    for (int p = 1; p <= 7; ++p)
        if (f.figuris[p] == f.figuris[0]) figuris.push_back(static_cast<uint8_t>(p));
    Symboles(c, 7);
    c.Font.Color = clBlack;
    const int hS7 = c.TextHeight("A");
    const QString valeurs[4] = {LettresPlanetes(figuris), maitreAnnee, CarAnsi(64 + g.scoring.maitreDuJour),
                                CarAnsi(64 + g.scoring.maitreDeLHeure)};
    for (int k = 0; k < 4; ++k) {
        // A dash is not a planet: in the symbol font its code would print as a sign, so it is
        // written in Arial.
        if (valeurs[k] == "-") PolicePage(c, "Arial", 7);
        else Symboles(c, 7);
        Centre(c, xv, 2 * Q, S2 + k * U + (U - hS7) / 2, valeurs[k]);
    }
}

// The sorted aspects: separating and applying, with their orbs.
void AspectsTriesDignitesA4(TPageDignitesA4& g, const std::vector<TAspectTrie>& aspects)
{
    TCanvas& c = g.c;
    const int Rt = g.Rt, Q = g.Q, U = g.U, u = g.u, S0 = g.S0;
    // 10. Sorted aspects.
    const int R3 = Rt - 7 * Q, S3 = S0;
    PolicePage(c, "Arial", 7);
    c.TextOut(R3, S3, QString::fromUtf8("Aspects triés"));
    c.Pen.Width = 3;
    // The heading row gets its box at once, while the body's waits for the number of lines.
    c.Rectangle(R3, S3 + u, R3 + 6 * Q, S3 + u + U);
    c.Pen.Width = 2;
    for (int k : {2, 3, 5}) Ligne(c, R3 + k * Q, S3 + u, R3 + k * Q, S3 + u + U);
    const int yTete = S3 + u + (U - c.TextHeight("A")) / 2;
    Centre(c, R3, 2 * Q, yTete, QString::fromUtf8("Séparant"));
    Centre(c, R3 + 2 * Q, Q, yTete, QStringLiteral("Orbe"));
    Centre(c, R3 + 3 * Q, 2 * Q, yTete, QStringLiteral("Applicant"));
    Centre(c, R3 + 5 * Q, Q, yTete, QStringLiteral("Orbe"));
    const int u3 = Arrondi(1.1 * c.TextHeight("2"));
    int separants = 0, appliquants = 0;
    for (const TAspectTrie& a : aspects) {
        // The sort key tells the two groups apart: applying aspects had 20 added, so an exact
        // applying one has the key 20.0000 and still goes to the right-hand side.
        const bool separant = a.cle < QStringLiteral("20.0000");
        // A reference to the counter of the side concerned, so that each side fills downwards on
        // its own and the increment below reaches the right one.
        int& n = separant ? separants : appliquants;
        const int y = S3 + u + (n + 2) * u3;
        const int col = separant ? 0 : 3;
        PolicePage(c, "Arial", 7);
        c.TextOut(R3 + (col + 2) * Q, y, a.orbe);
        Symboles(c, 6);
        c.Font.Color = clBlack;
        Centre(c, R3 + col * Q, 2 * Q, y, a.glyphes);
        ++n;
    }
    // The frame is drawn last and follows the longer side, with the shorter one ending in empty
    // lines. With no aspect at all it still closes under the heading.
    const int n = std::max(separants, appliquants);
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(R3, S3 + u + U, R3 + 6 * Q, S3 + u + (n + 2) * u3);
    for (int k : {2, 3, 5}) Ligne(c, R3 + k * Q, S3 + u + U, R3 + k * Q, S3 + u + (n + 2) * u3);
}

// The prenatal lunations.
void LunaisonsDignitesA4(TPageDignitesA4& g, const QString (&lunaisons)[2])
{
    TCanvas& c = g.c;
    const int Lm = g.Lm, Rt = g.Rt, Q = g.Q, U = g.U, u = g.u, S0 = g.S0;
    // The lunations' box stands level with the sorted aspects.
    const int S3 = S0;
    // 11. Lunations.
    const int R4 = (Rt - (Lm + 23 * Q)) / 2 + 13 * Q + Lm;
    PolicePage(c, "Arial", 7);
    c.TextOut(R4, S3, QStringLiteral("Lunaisons"));
    c.Pen.Width = 3;
    c.Rectangle(R4, S3 + u, R4 + 3 * Q, S3 + u + 2 * U);
    Ligne(c, R4 + Q, S3 + u, R4 + Q, S3 + u + 2 * U);
    Ligne(c, R4, S3 + u + U, R4 + 3 * Q, S3 + u + U);
    // The two longitudes go with the two labels by position, the label being chosen by the caller;
    // changing the order here must be matched there.
    const double lunes[2] = {Positions[2][7], Positions[2][2]};
    for (int k = 0; k < 2; ++k) {
        PolicePage(c, "Arial", 7);
        const int y = S3 + u + k * U;
        c.TextOut(R4 + (Q - c.TextWidth(lunaisons[k])) / 2, y + (U - c.TextHeight("A")) / 2, lunaisons[k]);
        Symboles(c, 6);
        Centre(c, R4 + Q, 2 * Q, y + (U - c.TextHeight("A")) / 2, VersQ(FormaterLongitudeGlyphe(lunes[k])));
    }
}

// The declination scale and the bodies along it.
void DeclinaisonsDignitesA4(TPageDignitesA4& g)
{
    TCanvas& c = g.c;
    const int Rt = g.Rt, cy = g.cy;
    // 12. Declination scale.
    {
        Symboles(c, 9);
        // The height depends on the aspect radius, so `mAspects` must be set before this part,
        // which happens just after the wheel is drawn.
        const int H = Arrondi(4.5 * g.mAspects);
        const int x5 = Rt - Arrondi(3.2 * 2 * c.TextWidth("A")), y5 = cy - H / 2 + c.TextHeight("A");
        PolicePage(c, "Arial", 7);
        const int d = Arrondi(0.7 * c.TextWidth("A"));
        const int xa = x5 + 10 * d;
        c.Pen.Width = 2;
        c.Pen.Color = clBlack;
        Ligne(c, xa, y5, xa, y5 + H);
        // Inside this block `g` is the number of pixels for one degree and hides the page
        // structure of the same name; anything needed from the structure has to be read before.
        const double g = H / 60.0;
        const int y0 = y5 + Arrondi(30 * g);
        const int hA = c.TextHeight("A");
        for (int i = -30; i <= 30; ++i) {
            // The loop value grows downwards, so -30 stands at the top and is written with a plus
            // sign, as on the A4 declination scale.
            const int y = y0 + Arrondi(g * i);
            const bool cinq = i % 5 == 0;
            Ligne(c, xa, y, xa + (cinq ? 2 : 1) * d, y);
            if (cinq)
                c.TextOut(xa + 3 * d, y - hA / 2,
                          QString(i < 0 ? "+" : " ") + QString::number(-i) + QString::fromUtf8("°"));
        }
        // Column 4 of Positions is used as scratch space for the heights in pixels, then copied by
        // mode 4 into the arrays that get sorted and spread.
        for (int p = 1; p <= 15; ++p) Positions[p][4] = y0 - g * Declinaisons[p] / DegVersRad;
        const TPositionsRegle PositionsRegle = CalculerPositionsRegle(0, 4, 0);
        Symboles(c, 8);
        EtalerPositionsRegle(static_cast<uint8_t>(Arrondi(1.1 * c.TextHeight("A"))), y5, H);
        for (int i = 1; i <= 15; ++i) {
            const int p = PointsGlyphesExt[i];
            // `ys` is the height after spreading, by slot, and `yv` the true height on the scale,
            // by point; the leader joins the two.
            const int ys = Arrondi(AnglesGlyphes[i]), yv = Arrondi(PositionsRegle[p]);
            const TColor couleur = EnCouleur(CouleurPointImpression[p]);
            Symboles(c, 8);
            c.Font.Color = couleur;
            c.TextOut(x5 + 4 * d, ys - c.TextHeight("A") / 2, CarAnsi(64 + p));
            PolicePage(c, "Arial", 7, couleur);
            c.TextOut(x5 + 4 * d - c.TextWidth("+++12.24"), ys - hA / 2,
                      VersQ(FormaterAngleSigneDM(2, Declinaisons[p])));
            c.Pen.Color = couleur;
            c.Polyline({QPoint(x5 + 7 * d, ys), QPoint(x5 + 8 * d, ys), QPoint(xa - d, yv)});
            Ligne(c, xa, yv, xa - d, yv);
        }
        c.Pen.Color = clBlack;
    }
}

// The secondary points: the nodes, the Black Moon and the asteroids.
void PointsSecondairesDignitesA4(TPageDignitesA4& g)
{
    TCanvas& c = g.c;
    const int Rt = g.Rt, Bt = g.Bt, Q = g.Q, U = g.U;
    // 13. Secondary points.
    {
        const int R6 = Rt - 4 * Q, S6 = Bt - 9 * U;
        c.Pen.Width = 2;
        c.Brush.Style = bsClear;
        c.Rectangle(R6, S6, R6 + 3 * Q, S6 + Arrondi(7.5 * U));
        Ligne(c, R6 + Q, S6, R6 + Q, S6 + Arrondi(7.5 * U));
        Symboles(c, 6);
        const int pas = Arrondi(1.65 * c.TextHeight("2"));
        struct Secondaire {
            // The glyph's code in the symbol font, given outright because these points do not
            // follow the series of 64 plus the number.
            int code;
            double longitude;
            bool retrograde;
        };
        const Secondaire lignes[10] = {
            {123, LongitudesNoeuds[2], false},
            {124, LongitudesNoeuds[3], VitessesNoeuds[3] < 0},
            {125, Positions[23][1], Positions[23][3] < 0},
            {81, Positions[16][1], Positions[16][3] < 0},
            {82, Positions[17][1], Positions[17][3] < 0},
            {83, Positions[18][1], Positions[18][3] < 0},
            {84, Positions[19][1], Positions[19][3] < 0},
            {85, Positions[20][1], Positions[20][3] < 0},
            {86, Positions[21][1], Positions[21][3] < 0},
            {126, Positions[24][1], Positions[24][3] < 0},
        };
        // In step with the table above: the point whose ephemeris decides whether the row is
        // shown. A zero marks the first two rows, which are not tested.
        static constexpr int points[10] = {0, 0, 23, 16, 17, 18, 19, 20, 21, 24};
        for (int r = 0; r < 10; ++r) {
            const Secondaire& s = lignes[r];
            if (points[r] && PointsIndisponibles[points[r]]) continue;  // no ephemeris: left off
            // The height comes from the row's index, so a point left out leaves its row blank and
            // the others keep their places.
            const int y = S6 + (r + 1) * pas - pas / 2;
            Symboles(c, 8);
            c.Font.Color = clBlack;
            // Code 64 is the "@" that the wheels use as retrograde mark.
            c.TextOut(R6 + c.TextWidth("a") / 4, y, CarAnsi(s.code) + (s.retrograde ? CarAnsi(64) : QString()));
            Symboles(c, 6);
            Centre(c, R6 + Q, 2 * Q, y, VersQ(FormaterLongitudeGlyphe(s.longitude)));
        }
    }
}

}  // namespace

void ImprimerA4Dignites()
{
    std::string erreur;
    TDignitesAlmutens scoring;
    // The scoring comes before the job is opened, so a failure shows its message without a sheet
    // being used. On success `scoring` holds the rulers that the heading and the tables print.
    if (!CalculerDignitesAlmutens(&erreur, &scoring)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    const QString maitreAnnee = LettreMaitreAnnee();
    Printer().SetOrientation(poPortrait);
    const TFichiersDignites f = FichiersDignites(scoring);
    Travail([&] {
        TPageDignitesA4 g{Papier(), f, scoring};
        TCanvas& c = g.c;
        const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
        const int Lm = Arrondi(0.03 * PW), Tm = Arrondi(0.03 * PH), Wf = Arrondi(0.94 * PW), Hf = Arrondi(0.95 * PH);
        const int Rt = Lm + Wf, Bt = Tm + Hf;
        // The same frame in the form RegleDegres expects; its text margin is left at 0, as that
        // routine does not read it.
        TCadrePage cadre;
        cadre.Gauche = Lm;
        cadre.Haut = Tm;
        cadre.Largeur = Wf;
        cadre.Hauteur = Hf;
        cadre.Bas = Bt;
        // Not constant, because it shrinks to the aspect lines' radius once the wheel is drawn;
        // the structure keeps the full value in `m`.
        int m = Arrondi(0.135 * PW);
        const int o = Arrondi(1.32 * m);
        const int cx = Arrondi(2.19 * o) + Lm, cy = Arrondi(0.32 * Hf) + Tm;
        const float E = AngleDepartTheme(Positions[11][1]);
        g.Lm = Lm;
        g.Tm = Tm;
        g.Wf = Wf;
        g.Hf = Hf;
        g.Rt = Rt;
        g.Bt = Bt;
        g.m = m;
        g.o = o;
        g.cx = cx;
        g.cy = cy;
        g.E = E;

        // 2. The prenatal syzygy was a Full Moon when the Moon wanes.
        const bool decroissante = NormaliserAngle(Positions[2][6] - Positions[1][6]) > Pi;
        const QString lunaisons[2] = {decroissante ? "PLA" : "NLA", decroissante ? "NLA" : "PLA"};

        EnTeteDignitesA4(g);
        RoueDignitesA4(g);

        // 6. Aspect lines and the sorted list.
        m = Arrondi(0.95 * m);
        c.Brush.Style = bsClear;
        const std::vector<TAspectTrie> aspects = AspectsDignites(&c, cx, cy, m, E);
        g.mAspects = m;

        // 7.
        RegleDegres(c, cadre, 2.25, 0.5, true);

        // The first of the table parts, as it works out the column and row sizes the following
        // ones read.
        TableDignitesPageA4(g);
        AlmutensMaisonsEtMaitresA4(g, maitreAnnee);
        AspectsTriesDignitesA4(g, aspects);
        LunaisonsDignitesA4(g, lunaisons);
        DeclinaisonsDignitesA4(g);
        PointsSecondairesDignitesA4(g);
        c.Font.Style = 0;
    });
    ReinitialiserCrayonImprimante();
}

namespace {

// The Ascendant and the Part of Fortune under the planets of the dignity table (rows 8 and 9).
void DignitesAscendantFortune(TCanvas& c, const TFichiersDignites& f, int x, int t, int cw, int rh)
{
    Symboles(c, 7);
    const int hS = c.TextHeight("A");
    auto yTexte = [&](int ligne) { return t + ligne * rh + (rh - hS) / 2; };
    auto lettre = [&](int ligne, int colonne, int p, TColor couleur) {
        // Zero stands for no ruler, and the cell is left empty.
        if (p == 0) return;
        c.Font.Color = couleur;
        Centre(c, x + colonne * cw, cw, yTexte(ligne), CarAnsi(64 + p));
    };
    lettre(8, 0, 11, clBlack);
    lettre(9, 0, 15, clBlack);

    // The Ascendant: the rulers of the first cusp, its fall and detriment, its almutens.
    for (int k = 1; k <= 5; ++k) lettre(8, k, static_cast<uint8_t>(f.maisons[k - 1]), GrisDignite);
    // Fall and detriment are looked up from the Ascendant's sign: whole degrees divided by 30,
    // plus one, read from the reference column 6.
    const int sa = static_cast<int>(Positions[11][6] / DegVersRad) / 30 + 1;
    lettre(8, 6, ChuteSigne[sa], GrisDignite);
    lettre(8, 7, ExilSigne[sa], GrisDignite);
    c.Font.Color = clBlack;
    if (!f.almutensMaisons.empty()) Centre(c, x + 9 * cw, 2 * cw, yTexte(8), LettresPlanetes(f.almutensMaisons[0]));

    // The Part of Fortune, scored here.
    const bool nuit = ThemeNocturneCourant();
    const TRegentsLieu r = RegentsDuLieu(Positions[15][1], nuit);
    int score[8] = {};
    const uint8_t regents[5] = {r.domicile, r.exaltation, r.triplicite, r.terme, r.face};
    for (int k = 0; k < 5; ++k) {
        if (regents[k] < 1 || regents[k] > 7) continue;
        // Weights run 5, 4, 3, 2, 1 from rulership to face and add up for a planet holding
        // several. One that rules both the sign and the term gets 5 + 2 = 7.
        score[regents[k]] += 5 - k;
        lettre(9, k + 1, regents[k], GrisDignite);
    }
    lettre(9, 6, r.chute, GrisDignite);
    lettre(9, 7, r.exil, GrisDignite);
    int meilleur = 0;
    for (int p = 1; p <= 7; ++p) meilleur = std::max(meilleur, score[p]);
    std::vector<uint8_t> almutens;
    // Planets that tie for the best total are all kept, in their order from 1 to 7.
    for (int p = 1; p <= 7; ++p)
        if (score[p] == meilleur) almutens.push_back(static_cast<uint8_t>(p));
    c.Font.Color = clBlack;
    Centre(c, x + 9 * cw, 2 * cw, yTexte(9), LettresPlanetes(almutens));
}

void EclipsesProches(TCanvas& c, int x, int y, int cw, int rh, const TEclipsesProches& eclipses)
{
    // The names bind to the members of the structure by position, so they depend on the order in
    // which it declares them.
    const auto& [GlyphesEclipses, JoursEclipses, LongitudesEclipses, NbEclipses] = eclipses;
    Symboles(c, 7);
    const int d = Arrondi(1.1 * cw), e = Arrondi(1.4 * c.TextHeight("a"));
    PolicePage(c, "Arial", 7);
    c.TextOut(x, y, QStringLiteral("Eclipses proches (heure locale)"));
    const int t = y + e;
    c.Pen.Width = 3;
    c.Brush.Style = bsClear;
    c.Rectangle(x, t, x + Arrondi(5.2 * d), t + 4 * rh);
    PolicePage(c, "Vespra", 6);
    const int wA = c.TextWidth("A"), gA = c.TextHeight("A");
    Symboles(c, 6);
    const int hSym = c.TextHeight("A");
    PolicePage(c, "Arial", 7);
    // Half the difference between the two fonts' heights, used to bring the Arial date level with
    // the symbols of the same line.
    const int dh = std::abs(hSym - c.TextHeight("A")) / 2;
    // Limited both by the count and by the length of the list of days; the glyphs and the
    // longitudes are tested one by one, so a shorter list leaves its column empty on that line.
    for (int k = 0; k < NbEclipses && k < static_cast<int>(JoursEclipses.size()); ++k) {
        const int yk = t + (k + 1) * e - gA;
        PolicePage(c, "Vespra", 6);
        if (k < static_cast<int>(GlyphesEclipses.size())) c.TextOut(x + wA, yk, VersQ(GlyphesEclipses[k]));
        PolicePage(c, "Arial", 7);
        c.TextOut(x + d, yk - dh,
                  VersQ(EcrireInstant(JoursEclipses[k], TDateInstant::Points, " - ", THeureInstant::HM)));
        PolicePage(c, "Vespra", 6);
        if (k < static_cast<int>(LongitudesEclipses.size()))
            c.TextOut(x + 5 * d - 4 * wA, yk + dh, VersQ(FormaterLongitudeGlyphe(LongitudesEclipses[k])));
    }
}

void AntiscesPartsArabes(TCanvas& c, int x, int y, int rh, int cw)
{
    Symboles(c, 7);
    const int lh = Arrondi(1.3 * c.TextHeight("a"));
    PolicePage(c, "Arial", 7);
    c.TextOut(x, y, QStringLiteral("Longitudes et antisces"));
    const int t = y + lh;
    c.Pen.Width = 3;
    c.Brush.Style = bsClear;
    c.Rectangle(x, t, x + 5 * cw, t + 8 * rh);
    Ligne(c, x, t + rh, x + 5 * cw, t + rh);
    Ligne(c, x + cw, t, x + cw, t + 8 * rh);
    Ligne(c, x + 3 * cw, t, x + 3 * cw, t + 8 * rh);
    const int wL = c.TextWidth("Longit.");
    c.TextOut(x + cw + (2 * cw - wL) / 2, t + (rh - c.TextHeight("A")) / 2, QStringLiteral("Longit."));
    c.TextOut(x + 3 * cw + (2 * cw - wL) / 2, t + (rh - c.TextHeight("A")) / 2, QStringLiteral("Antisce"));
    Symboles(c, 7);
    const int lx = (2 * cw - c.TextWidth("23a12")) / 2, hS = c.TextHeight("A");
    for (int p = 1; p <= 7; ++p) {
        c.Font.Color = EnCouleur(CouleurPointImpression[p]);
        const int yp = t + p * rh + (rh - hS) / 2;
        Centre(c, x, cw, yp, CarAnsi(64 + p));
        c.TextOut(x + cw + lx, yp, VersQ(FormaterLongitudeGlyphe(Positions[p][1])));
        // The antiscion mirrors a longitude about the axis of the solstices: 10° gives 170°, and
        // 200° gives -20°, brought back to 340°.
        c.TextOut(x + 3 * cw + lx, yp, VersQ(FormaterLongitudeGlyphe(NormaliserAngle(Pi - Positions[p][1]))));
    }
    c.Font.Color = clBlack;

    PolicePage(c, "Arial", 7);
    c.TextOut(x + 7 * cw, y, QStringLiteral("Parts arabes"));
    c.Pen.Width = 3;
    c.Rectangle(x + 7 * cw, t, x + 7 * cw + Arrondi(4.5 * cw), t + Arrondi(8.2 * rh));
    // By night the sign turns the difference round, which swaps the two planets of a formula:
    // Saturn minus Jupiter becomes Jupiter minus Saturn.
    const double s = ThemeNocturneCourant() ? -1 : 1;
    const double asc = static_cast<float>(Positions[11][1]);
    const double So = Positions[1][1], Lu = Positions[2][1], Ve = Positions[4][1], Ma = Positions[5][1],
                 Ju = Positions[6][1], Sa = Positions[7][1];
    struct Part {
        const char* nom;
        double longitude;
    };
    // The formulas written without `s` are the same by day and by night. The sums may leave the
    // range of one turn and are normalised when they are written: 350° plus 30° gives 380°,
    // printed as 20°.
    const Part parts[10] = {
        {"Vie", asc + s * (Sa - Ju)},        {"Maladie", asc + s * (Ma - Sa)},
        {"Mère", asc + s * (Lu - Ve)},       {"Père", asc + s * (Sa - So)},
        {"Enfants", asc + s * (Sa - Ju)},    {"Avenir enfants", asc + Ve - Lu},
        {"Mort", Sa + Cuspides[8] - Lu},     {"Actes", asc + s * (Lu - Sa)},
        {"Mariage (h)", asc + Ve - Sa},      {"Mariage(f)", asc + Sa - Ve},
    };
    // Ten rows of 0.8 of a table row make 8 rows, which fits the frame of 8.2 drawn above.
    const int v = Arrondi(0.8 * rh);
    for (int k = 0; k < 10; ++k) {
        const int haut = t + k * v;
        PolicePage(c, "Arial", 7);
        c.TextOut(x + 7 * cw + cw / 2, haut + (v - c.TextHeight("A")) / 2, QString::fromUtf8(parts[k].nom));
        Symboles(c, 7);
        c.TextOut(x + 7 * cw + cw / 2 + Arrondi(2.3 * cw), haut + (v - c.TextHeight("A")) / 2,
                  VersQ(FormaterLongitudeGlyphe(NormaliserAngle(parts[k].longitude))));
    }
}

void DirectionsTermes(TCanvas& c, int x, int y, const std::vector<std::array<QString, 4>>& lignes)
{
    PolicePage(c, "Vespra", 5);
    const int hv = c.TextHeight("A") / 2, wA = c.TextWidth("A");
    PolicePage(c, "Arial", 7);
    const int ha = c.TextHeight("A") / 2, lh = Arrondi(1.1 * c.TextHeight("A"));
    // Two half heights are compared, so this is the shift that brings the Arial texts level with
    // the smaller symbols on their line.
    const int dv = std::abs(hv - ha);
    c.TextOut(x, y - 2 * lh,
              TermesEgyptiens ? QStringLiteral("Directions (Termes Egypt.)") : QString::fromUtf8("Directions (Termes Ptolémée)"));
    const int R = static_cast<int>(lignes.size());
    c.Pen.Width = 3;
    c.Brush.Style = bsClear;
    // One line more than the list is long, because the frame starts a line above the first row. An
    // empty list gives a frame one line high.
    c.Rectangle(x - wA, y - lh, x + 18 * wA, y - lh + (R + 1) * lh);
    for (int k = 0; k < R; ++k) {
        const int yk = y + k * lh;
        PolicePage(c, "Vespra", 5);
        c.TextOut(x, yk, lignes[k][0]);
        c.TextOut(x + 2 * wA, yk, lignes[k][1]);
        PolicePage(c, "Arial", 7);
        c.TextOut(x + 6 * wA, yk - dv, lignes[k][2]);
        c.TextOut(x + 14 * wA, yk - dv, lignes[k][3]);
    }
}

}  // namespace

// Prints the almuten page: the wheel over the upper part, the tables under a dividing line. The
// chart is computed, scored and searched for eclipses before the job opens, so an error ends the
// function without using paper.
void ImprimerAlmutenDirections()
{
    TEclipsesProches eclipses;
    // A profected chart is printed as it stands (a new computation would lose its profection): it
    // is scored as it stands too, never through the tables another chart's scoring left.
    TDignitesAlmutens scoring;
    std::string erreur;
    if (TypeTheme != "TProf") {
        CalculerThemeCourant(SeparationGlyphes(9));
        // Done in this branch alone: a profected chart leaves the structure as it was built, and
        // the eclipse frame is printed from that.
        eclipses = ChercherEclipsesProches();
        if (!CalculerDignitesAlmutens(&erreur, &scoring)) {
            AfficherMessage(TypeMessage::Erreur, erreur);
            return;
        }
    } else {
        TOptionsDignites options;
        // The scoring options are read separately here because EvaluerDignites scores the chart in
        // memory, while the other branch does both in one call.
        if (!LireOptionsDignites(options, &erreur)) {
            AfficherMessage(TypeMessage::Erreur, erreur);
            return;
        }
        scoring = EvaluerDignites(options);
    }
    // Set after any new computation of the chart and before the page: the declination of the Part
    // of Fortune is derived from its longitude with no latitude.
    Declinaisons[15] = static_cast<float>(ArcSinus(std::sin(Obliquite) * std::sin(Positions[15][1])));
    TGrillesFenetreTheme grilles;
    if (LireGrillesFenetreTheme()) LireGrillesFenetreTheme()(grilles);
    Printer().SetOrientation(poPortrait);
    Travail([&] {
        const TFichiersDignites f = FichiersDignites(scoring);
        TCanvas& c = Papier();
        const int PW = Printer().PageWidth();
        TCadrePage cadre = CadreEnPartsDePage(0.01, 0.02, 0.98, 0.96);
        const int X0 = cadre.Gauche, Y0 = cadre.Haut, W = cadre.Largeur, H = cadre.Hauteur, Yb = cadre.Bas;
        // The dividing line, at 56% of the frame's height. The wheel is centred at 28%, halfway
        // down the upper part.
        const int yD = Y0 + Arrondi(0.56 * H);
        PolicePage(c, "Arial", 10);
        cadre.XTexte = X0 + c.TextWidth("A");
        const int cx = X0 + Arrondi(0.61 * W), cy = Y0 + Arrondi(0.28 * H);
        const int r1 = Arrondi(0.13 * PW), r2 = Arrondi(1.32 * r1);
        const float a = AngleDepartTheme(Positions[11][1]);

        // 4.
        Cadre(c, X0, Y0, X0 + W, Yb, 3);
        c.Pen.Width = 3;
        Ligne(c, X0, yD, X0 + W, yD);
        c.Pen.Width = 2;

        // 5-7.
        PolicePage(c, "Arial", 10);
        const int h = c.TextHeight("A");
        EcrireEnTetePage(c, EnTeteDuTheme(), cadre.XTexte, Y0 + h, h);
        PolicePage(c, "Arial", 8);
        c.TextOut(cadre.XTexte, Y0 + 6 * h, QStringLiteral("NATAL"));
        Banniere(c, X0 + W, Yb);
        const int h8 = c.TextHeight("A");
        if (TypeTheme != "TProf" && AvecMaisons()) {
            PolicePage(c, "Courier New", 8);
            const int xd = X0 + W - 24 * c.TextWidth("a");
            c.TextOut(xd, Y0 + h8, QStringLiteral("Domif.    : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons)));
            c.TextOut(xd, Y0 + 2 * h8, QStringLiteral("ARMC      : ") + VersQ(FormaterDegresEnTemps(TempsSideral)));
        }

        // 8-12. Wheel.
        c.Pen.Color = clBlack;
        c.Brush.Color = clWhite;
        PolicePage(c, "Vespra S", 10);
        ImprimerCouronneSignes(cx, cy, r1, r2, a, 10);
        DessinerRoueMaisons(c, cx, cy, r2, Arrondi(1.9 * r2), 10, EnCouleur(CouleurMaisons), a, Arrondi(1.9 * r2),
                            TailleDegresCuspides(c));
        DessinerPlanetesRoue(c, cx, cy, r2, Arrondi(1.15 * r2), Arrondi(1.35 * r2), r2, Arrondi(1.47 * r2), 12, 0,
                             clWhite, a);
        c.Font.Color = clBlack;
        EcrireDegresPlanetes(c, cx, cy, Arrondi(1.9 * r2), Arrondi(1.16 * Arrondi(1.47 * r2)), 7, clBlack, clBlack,
                             clWhite, a, 1);
        c.Pen.Width = 1;
        c.Pen.Color = clBlack;
        // Draws the lines between the longitudes of column 1 at the full inner radius; this page
        // has no aspect grid.
        ImprimerLignesAspects(c, 0, 0, cx, cy, r1, 1, 0, a);

        // 13. Longitude ruler.
        RegleDegres(c, cadre, 2.05, 0.6, false);

        // 14. Sections.
        Symboles(c, 7);
        // Row and column sizes come from the symbol font, since most cells hold a planet's sign;
        // each table of the lower part is placed in multiples of them.
        const int rh = Arrondi(1.8 * c.TextHeight("a")), cw = Arrondi(3.0 * c.TextWidth("a"));
        const int x = X0 + cw / 2, y = yD + rh;
        const int lh = Arrondi(1.3 * c.TextHeight("a"));
        PolicePage(c, "Arial", 7);
        c.TextOut(x, y, QStringLiteral("Almuten Figuris et des planètes. Dignités essentielles ") +
                            (TermesEgyptiens ? QStringLiteral("(Termes Egyptiens)") : QString::fromUtf8("(Termes Ptolémée)")));
        TableDignites(c, f, x, y + lh, cw, rh, 10, 3, 2, true);
        // Must be given the same place and sizes as the table before it: it fills the last two of
        // the ten rows, which TableDignites frames and leaves empty.
        DignitesAscendantFortune(c, f, x, y + lh, cw, rh);
        PolicePage(c, "Arial", 7);
        c.TextOut(x, y + 12 * rh, QStringLiteral("Almuten des maisons"));
        TableAlmutensMaisons(c, f, x, y + 12 * rh + lh, cw, rh, 3, 2);
        EclipsesProches(c, x + 13 * cw, y + 12 * rh, cw, rh, eclipses);
        AntiscesPartsArabes(c, x + 13 * cw, y, rh, cw);
        // The list comes from the window's grids and is printed for a natal chart alone; without a
        // reader installed the list is as the structure was built.
        if (TypeTheme == "Natal") DirectionsTermes(c, x, Y0 + 10 * rh, grilles.Directions);
        c.Font.Style = 0;
    });
    ReinitialiserCrayonImprimante();
}

// Draws the dignities and house almutens on a canvas given by the caller, with the table routines
// of the printed page. The sizes checked are what those routines read by index: 49 bytes for seven
// planets by seven columns, 60 for the houses, and 8 scores with the best one first.
void DessinerPanneauxAlmutens(TCanvas& c, const TFichiersDignites& f, int x, int tPlanetes, int tMaisons, int cw, int rh,
                              int cadre, int lignes)
{
    // Tables that no scoring filled are not drawn.
    if (f.dignites.size() < 49 || f.maisons.size() < 60 || f.figuris.size() < 8) return;
    TableDignites(c, f, x, tPlanetes, cw, rh, 10, cadre, lignes, true);
    DignitesAscendantFortune(c, f, x, tPlanetes, cw, rh);
    TableAlmutensMaisons(c, f, x, tMaisons, cw, rh, cadre, lignes);
}
