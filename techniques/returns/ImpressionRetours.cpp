/*
 * Draws the printed pages of the returns on the printer's canvas, reading the shared chart
 * globals: column 6 of Positions holds the inner, natal chart and column 1 the outer one that the
 * position list shows. A page function opens a DocumentPortrait first, whose destructor ends or
 * abandons the job, then measures and draws. On a bi-wheel page the heading's box is measured
 * before anything else, PageBiRoue shrinks the wheel to clear that box and draws it, and
 * GrilleAspectsPage adds the aspects using the centre, radius and start angle PageBiRoue kept. The
 * heading's text goes in last, at the offsets used for its box, so the two must stay in step.
 */
#include "techniques/returns/ImpressionRetours.h"
#include "drawing/EnTetePage.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/BiRoue.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

namespace {

void PoliceSymbolesRetours(TCanvas& c, int taille, TColor couleur = clBlack)
{
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), taille, couleur);
}

// Both colour tables are indexed directly by point or aspect number; without colour printing the
// answer is black whatever the index.
TColor CouleurPoint(int p) { return ImpressionCouleur ? CouleurPointImpression[p] : clBlack; }
TColor CouleurAspect(int n) { return ImpressionCouleur ? CouleurAspectImpression[n] : clBlack; }

// Gives the angle added to a longitude before it is placed on the wheel. With orientation 'o' and
// a house system, the inner chart's Ascendant (point 11) always lands on Pi: an Ascendant at 100
// degrees gives a start of 80, and 100 + 80 = 180. Orientation 'd' adds nothing; in the remaining
// cases it is 0 degrees of longitude that lands on Pi.
float AngleDepartPage()
{
    if (Orientation == 'o' && SystemeMaisons != 0) return static_cast<float>(Pi - Positions[11][6]);
    if (Orientation == 'd') return 0;
    return static_cast<float>(Pi);
}

// The aspect grid of the page (n x n cells from (gx, gy)) with its letters, its aspects as letters
// in the cells and as lines on the circle r0.
void GrilleAspectsPage(TCanvas& c, const TBiRoue& roue, int n, int gx, int gy, int cell, int X, int Y, int r0,
                       float depart, int basLettres)
{
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    for (int i = 0; i <= n; ++i) {
        Ligne(c, gx, gy + i * cell, gx + n * cell, gy + i * cell);
        Ligne(c, gx + i * cell, gy, gx + i * cell, gy + n * cell);
    }
    c.Brush.Style = bsClear;
    PoliceSymbolesRetours(c, 10);
    for (int p = 1; p <= n; ++p) {
        // Points 1 to 15 take the letters 'A' to 'O'; point 16 takes 'Q', not the 'P' that 64 + 16
        // would give.
        const QString l = CarAnsi(static_cast<unsigned char>(p == 16 ? 'Q' : 64 + p));
        c.Font.Color = CouleurPoint(p);
        c.TextOut(gx + (p - 1) * cell + (cell - c.TextWidth(l)) / 2, basLettres, l);
        c.TextOut(gx - cell, gy + (p - 1) * cell + (cell - c.TextHeight(l)) / 2, l);
    }
    const TVarianteBiRoue& v = roue.Variante;
    // Points 11 and 12 take part even when the variant keeps only the displayed points and they
    // are not among them.
    auto participe = [&v](int p) { return !v.seulementAffiches || PointsAffiches.test(p) || p == 11 || p == 12; };
    for (int i = 1; i <= n; ++i) {
        if (!participe(i)) continue;
        // Column i is a point of the inner chart and row j one of the outer chart, so (i, j) and
        // (j, i) are different pairs and the whole square is scanned, not half of it.
        for (int j = 1; j <= n; ++j) {
            if (!participe(j) || (v.sauterPairesAngles && i > 10 && j > 10) || (v.sansDiagonale && i == j)) continue;
            const int a = roue.AspectDuCouple(i, j);
            if (a == 0) continue;
            uint8_t style;
            int tiret;
            // A false answer only leaves out the line on the wheel; the aspect's letter is still
            // written in its cell below.
            if (TraitAspectBiRoue(a, true, style, tiret)) {
                const QPoint A = PointRoue(X, Y, r0, Positions[i][6] + depart);
                const QPoint B = PointRoue(X, Y, r0, roue.LongitudeExterieure(j) + depart);
                TracerLigne(c, A.x(), A.y(), B.x(), B.y(), tiret, 5, CouleurAspect(a), style);
                // The traced line has its own width and style, so the pen goes back to thin and
                // solid before the next drawing.
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            PoliceSymbolesRetours(c, 9, CouleurAspect(a));
            c.Brush.Style = bsClear;
            // Aspect letters follow code 185 in the symbol font: aspect 1 is character 186, and 0,
            // meaning no aspect, was skipped above.
            const QString l = CarAnsi(static_cast<unsigned char>(185 + a));
            c.TextOut(gx + (i - 1) * cell + (cell - c.TextWidth(l)) / 2, gy + (j - 1) * cell + (cell - c.TextHeight(l)) / 2,
                      l);
        }
    }
}

void Banniere(TCanvas& c, int PW, int PH, int marge)
{
    PolicePage(c, "Arial", 6);
    const QString b = QString::fromUtf8(BanniereProduit);
    c.TextOut(PW - marge - c.TextWidth(b) - 10, PH - marge - c.TextHeight(b) - 10, b);
}

}  // namespace

namespace {
// The one source of the heading's text, shared by the drawing and the measuring functions so that
// the box matches what is printed. Only the first line can be replaced by the caller.
std::array<QString, 4> LignesEntete(const QString& premiere)
{
    return {premiere.isEmpty() ? VersQ(TitreTheme + " : " + FicheCourante.Comment) : premiere, VersQ(LigneDateHeure),
            VersQ(FicheCourante.Ville), VersQ(CoordonneesTexte)};
}
}  // namespace

void EnteteQuatreLignes(TCanvas& c, int x, int y0, const QString& premiere)
{
    PolicePage(c, "Arial", 10);
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("A");
    const std::array<QString, 4> lignes = LignesEntete(premiere);
    EcrireEnTetePage(c, {lignes[0], lignes[1], lignes[2], lignes[3]}, x, y0 + h, h, {.titreGras = false});
}

// Measures in the font EnteteQuatreLignes writes with, then gives the canvas its former font back.
// Call it with the same x, y0 and first line as the later drawing, or the wheel will clear the
// wrong area.
QRect BoiteEnteteQuatreLignes(TCanvas& c, int x, int y0, const QString& premiere)
{
    const TFont avant = c.Font;
    PolicePage(c, "Arial", 10);
    const int h = c.TextHeight("A");
    int largeur = 0;
    for (const QString& l : LignesEntete(premiere)) largeur = std::max(largeur, c.TextWidth(l));
    c.Font = avant;
    return QRect(x, y0 + h, largeur, 4 * h);
}

// Sizes the wheel from the usable width, shrinks it if the heading is in the way, then draws it.
// For a usable width of 1000, r0 is 140, the next circle 1.33 times that (186) and the outer one
// 2.32 times the rounded result (432). The members hold the final geometry, which the caller needs
// to lay its grid and aspect lines over the same wheel.
PageBiRoue::PageBiRoue(TCanvas& c, int mx, int my, int PW, int PH, int cadreX, int cadreY, double facteurCase,
                       const char* lettre, int lignes, int epaisseurCadre, const QRect& entete)
{
    c.Pen.Width = epaisseurCadre;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    c.Rectangle(cadreX, cadreY, PW - cadreX, PH - cadreY);
    c.Pen.Width = 1;
    const int u = PW - 2 * mx;
    const auto rayonExterieur = [](int r) { return Arrondi(2.32 * Arrondi(1.33 * r)); };
    r0 = Arrondi(0.14 * u);
    X = mx + (PW - 2 * mx) / 2;
    Y = my + (PH / 2) / 5 + (PH / 2) / 2;
    // The outer house numbers (1.025 of the outer radius) and cusp degrees (1.08) take a ring about
    // the wheel. A heading wide enough to reach over the top of the wheel ran between the wheel and
    // those labels, which went up to the frame: the wheel then gives up what the heading needs,
    // its foot kept where it was.
    if (!entete.isEmpty()) {
        const double anneau = 1.12;
        // The foot is the lowest point of the labelled ring at full size. The heading box is four
        // text lines high, so an eighth of it keeps half a line of clearance.
        const int pied = Y + Arrondi(anneau * rayonExterieur(r0)), ecart = entete.height() / 8;
        // Measures from the wheel's centre to the nearest point of the heading box: an axis counts
        // as 0 when the centre lies within the box's extent on it, so the corner distance matters
        // only when the centre is outside on both.
        const auto libre = [&](int r, int y) {
            const double dx = std::max({0, entete.left() - X, X - entete.right()});
            const double dy = std::max({0, entete.top() - y, y - entete.bottom()});
            return std::hypot(dx, dy) >= anneau * rayonExterieur(r) + ecart;
        };
        const int r0Plein = r0;
        // Takes the first size that clears the heading, one percent at a time, and stays at 60
        // percent if none does. The centre moves down as the radius shrinks: with r0 = 140 and Y =
        // 1050 the foot is 1050 + 484 = 1534; at 80 percent r0 is 112, the ring 388 and Y becomes
        // 1146.
        for (int pourcent = 100; pourcent >= 60; --pourcent) {
            r0 = Arrondi(r0Plein * pourcent / 100.0);
            Y = pied - Arrondi(anneau * rayonExterieur(r0));
            if (libre(r0, Y)) break;
        }
    }
    // The other radii are derived only now, from the r0 the loop settled on; ra and rb lie midway
    // between their neighbouring circles.
    const int r1 = Arrondi(1.33 * r0), ra = Arrondi((r0 + r1) / 2.0), r2 = rayonExterieur(r0),
              rb = Arrondi((r1 + r2) / 2.0);
    // The cell is measured on a letter of this font, so the font has to be set before the next
    // line.
    PoliceSymbolesRetours(c, 10);
    cell = Arrondi(facteurCase * c.TextHeight(lettre));
    gx = mx + 2 * cell;
    gy = PH - my - Arrondi(lignes * cell);
    depart = AngleDepartPage();
    // The page draws its own aspect grid, of its own size, with its letters.
    ImprimerBiRoue(gx, gy, r0, r1, ra, r2, rb, X, Y, cell, depart, false, entete);
}

namespace {
// The printer turned portrait before the document's job opens on it.
TImprimante& ImprimanteDocumentPortrait()
{
    Printer().SetOrientation(poPortrait);
    return Printer();
}
}  // namespace

DocumentPortrait::DocumentPortrait() : Travail(ImprimanteDocumentPortrait())
{
    ImpressionEnCours = true;
    ReinitialiserCrayonImprimante();
}

// Clears the printing flag on both ways out. The exception count is compared with the one taken at
// construction rather than with zero, so a document created while another exception is already
// unwinding can still end normally.
DocumentPortrait::~DocumentPortrait()
{
    ImpressionEnCours = false;
    // Left by an exception, the page is unfinished: the job's guard withdraws it.
    if (std::uncaught_exceptions() == ExceptionsEnCours) Travail.Terminer();
}

void ImprimerPageRS(const TBiRoue& roue, const std::vector<std::array<std::string, 3>>& repetitions,
                    const std::vector<TAspectFutur>& futurs)
{
    // Comes before the page sizes are read, since it turns the printer to portrait and they depend
    // on the orientation.
    DocumentPortrait doc;
    TCanvas& c = Printer().Canvas();
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    const int mx = PW / 30, my = Arrondi(PH / 31.0);
    PolicePage(c, "Arial", 10);
    // The grid starts 14 cells above the bottom margin: 12 rows, then the letters at 12.5 cells,
    // within the space left under it.
    const PageBiRoue g(c, mx, my, PW, PH, mx + 2, my + 2, 1.3, "º", 14, 3,
                       BoiteEnteteQuatreLignes(c, mx + c.TextWidth("A"), my - c.TextHeight("A")));
    const int X = g.X, Y = g.Y, r0 = g.r0, cell = g.cell, gx = g.gx, gy = g.gy;
    const float depart = g.depart;

    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    c.TextOut(gx - cell, gy - cell, QString::fromUtf8("R.S. (Extér.)"));
    c.TextOut(gx - cell + 13 * cell + c.TextWidth("a"), gy + Arrondi(12.5 * cell), QStringLiteral("Natal (Int.)"));
    GrilleAspectsPage(c, roue, 12, gx, gy, cell, X, Y, r0, depart, gy + Arrondi(12.5 * cell));

    // The heading's offsets are measured in the current font, so Arial 10 must be back before the
    // next line for the text to fall in the box reserved earlier.
    PolicePage(c, "Arial", 10);
    EnteteQuatreLignes(c, mx + c.TextWidth("A"), my - c.TextHeight("A"));

    PoliceSymbolesRetours(c, 10);
    const int p = Arrondi(1.2 * c.TextHeight("º"));
    PolicePage(c, "Arial", 8);
    const int h = Arrondi(1.1 * c.TextHeight("A"));
    const int wa = c.TextWidth("a");
    c.TextOut(mx + 16 * p, gy, QStringLiteral("Aspects futurs :"));
    int y = gy + h;
    for (const TAspectFutur& a : futurs) {
        PoliceSymbolesRetours(c, 6);
        c.TextOut(mx + 16 * p, y, TexteAnsi(a.lettres));
        PolicePage(c, "Arial", 8);
        c.TextOut(mx + 16 * p + 6 * wa, y, VersQ(" " + a.heure + "  =  " + a.dateAnnee));
        y += h;
    }
    // Leaves the symbol font at size 6 current: the row height below and the rows themselves rely
    // on it, on the first page and after a page break.
    const auto titresResonances = [&](int haut) {
        PolicePage(c, "Arial", 8);
        c.TextOut(X + 9 * p, haut - 2 * p, QString::fromUtf8("Résonances d'aspects :"));
        c.TextOut(X + 9 * p, haut - p, QStringLiteral("Natal"));
        c.TextOut(X + 12 * p, haut - p, QStringLiteral("   RS"));
        c.TextOut(X + 15 * p, haut - p, QStringLiteral("RS/Natal "));
        PoliceSymbolesRetours(c, 6);
    };
    titresResonances(gy);
    const int h6 = c.TextHeight("A");
    y = gy;
    // A chart rich in aspects repeats more of them than the frame holds under the grid's top:
    // the rest goes on to the next page, under the chart's heading and the list's, rather than
    // over the frame and off the paper.
    for (const auto& r : repetitions) {
        // A row is printed only if it ends at least half a row above the bottom margin. The page
        // being left gets its banner before NewPage, and the last page gets its own after the
        // loop.
        if (y + h6 > PH - my - h6 / 2) {
            Banniere(c, PW, PH, my);
            Printer().NewPage();
            PolicePage(c, "Arial", 10);
            EnteteQuatreLignes(c, mx + c.TextWidth("A"), my - c.TextHeight("A"));
            y = my + 8 * p;
            titresResonances(y);
        }
        for (int k = 0; k < 3; ++k) c.TextOut(X + (9 + 3 * k) * p, y, TexteAnsi(r[k]));
        y += h6;
    }
    Banniere(c, PW, PH, my);
}

void ImprimerPageHebdomades(const std::vector<THebdomade>& hebdomades, const std::array<TPeriodeAnnuelle, 7>& periodes,
                            uint8_t signeAscendant)
{
    DocumentPortrait doc;
    TCanvas& c = Printer().Canvas();
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    PoliceSymbolesRetours(c, 9);
    const int w = c.TextWidth("A");
    const int x0 = 5 * w, x1 = 9 * w, x2 = 15 * w;
    PolicePage(c, "Arial", 10);
    const int h = c.TextHeight("A");
    c.Brush.Style = bsClear;
    EcrireEnTetePage(c, EnTeteDuTheme(" - Révolution solaire"), x0, h, h, {.titreGras = false});
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const QString titre = QString::fromUtf8("Hebdomades de l'année.  Ascendant de la RS : ");
    c.TextOut(x0, 6 * h, titre);
    const int xSigne = x0 + c.TextWidth(titre);
    PoliceSymbolesRetours(c, 8);
    c.TextOut(xSigne, 6 * h + (h - c.TextHeight("a")) / 2, CarAnsi(static_cast<unsigned char>(96 + signeAscendant)));

    int ligne = 8, decalage = 0;
    for (size_t i = 0; i < hebdomades.size(); ++i) {
        if (i == 28) {
            ligne = 8;
            decalage = PW / 2 - x0;
        } else if (i > 0 && i % 7 == 0) {
            ++ligne;
        }
        PoliceSymbolesRetours(c, 7);
        c.TextOut(x0 + decalage, ligne * h,
                  CarAnsi(static_cast<unsigned char>(64 + hebdomades[i].majeur)) +
                      CarAnsi(static_cast<unsigned char>(64 + hebdomades[i].mineur)));
        PolicePage(c, "Arial", 8);
        c.TextOut(x1 + decalage, ligne * h, VersQ(JdVersDate(hebdomades[i].debut)));
        ++ligne;
    }
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    c.TextOut(x0, 40 * h, QString::fromUtf8("Périodes planétaires annuelles (dates de début et durées) "));
    for (int i = 0; i < 7; ++i) {
        PoliceSymbolesRetours(c, 7);
        c.TextOut(x0, (42 + i) * h, CarAnsi(static_cast<unsigned char>(64 + periodes[i].planete)));
        PolicePage(c, "Arial", 8);
        c.TextOut(x1, (42 + i) * h, VersQ(JdVersDate(periodes[i].debut)));
        c.TextOut(x2, (42 + i) * h, VersQ(FormaterReel(periodes[i].duree, 0, 2) + " j"));
    }
    Banniere(c, PW, PH, 0);
}

void ImprimerPageRL(const TBiRoue& roue)
{
    ImprimerPageBiRoue(roue, QString::fromUtf8("R.L. (Extér.)"), QStringLiteral("Natales (Int.)"),
                       QStringLiteral(" R.L.      Natales"));
}

void ImprimerPageBiRoue(const TBiRoue& roue, const QString& etiquetteExterieur, const QString& etiquetteInterieur,
                        const QString& titreListe, const QString& premiereLigne,
                        const std::function<void(TCanvas&, const TGrillePage&)>& complement)
{
    DocumentPortrait doc;
    TCanvas& c = Printer().Canvas();
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    const int m = Arrondi(0.02 * PW);
    PolicePage(c, "Arial", 10);
    // The grid starts 18 cells above the bottom margin, for 16 rows and the letters at 16.5 cells.
    // The first line given goes to the box here and to the heading below, since its width can
    // change the wheel's size.
    const PageBiRoue g(c, m, m, PW, PH, m, m, 1.2, "m", 18, 3,
                       BoiteEnteteQuatreLignes(c, m + c.TextWidth("A"), m - c.TextHeight("A") + m, premiereLigne));
    const int X = g.X, Y = g.Y, r0 = g.r0, cell = g.cell, gx = g.gx, gy = g.gy;
    const float depart = g.depart;
    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    c.TextOut(gx - cell, gy - cell, etiquetteExterieur);
    c.TextOut(gx + 17 * cell, gy + Arrondi(16.5 * cell), etiquetteInterieur);
    GrilleAspectsPage(c, roue, 16, gx, gy, cell, X, Y, r0, depart, gy + Arrondi(16.5 * cell));

    // The positions of the sixteen points, outer and natal.
    const int xl = gx + 19 * cell;
    PolicePage(c, "Courier New", 9);
    if (!titreListe.isEmpty()) c.TextOut(xl, gy, titreListe);
    const int hl = c.TextHeight("A");
    // An empty heading makes the bound 0, so neither title nor positions are drawn and the space
    // beside the grid is left to the callback.
    for (int p = 1; p <= (titreListe.isEmpty() ? 0 : 16); ++p) {
        PoliceSymbolesRetours(c, 8, CouleurPoint(p));
        const int y = gy + p * hl;
        c.TextOut(xl - cell, y, CarAnsi(static_cast<unsigned char>(p == 16 ? 'Q' : 64 + p)));
        PoliceSymbolesRetours(c, 8);
        c.TextOut(xl, y, TexteAnsi(FormaterLongitudeGlyphe(Positions[p][1]) + "    " + FormaterLongitudeGlyphe(Positions[p][6])));
    }
    // The current font depends on whether the list was drawn, so the callback must choose its own.
    // It may leave another one set, as the font is chosen again before the heading.
    if (complement) complement(c, {gx, gy, cell, PW});
    PolicePage(c, "Arial", 10);
    EnteteQuatreLignes(c, m + c.TextWidth("A"), m - c.TextHeight("A") + m, premiereLigne);
    Banniere(c, PW, PH, m);
}
