/*
 * Draws a natal chart with its antiscia or contra-antiscia, each point reflected across an axis,
 * and finds the aspects from the mirrors to the natal points. The constructor copies the chart out
 * of the shared tables, then a TGeometrie, built for the screen or for a page, carries radii,
 * sizes and colours through common drawing steps. Those steps are ordered: background, signs and
 * houses first, then mirror positions, glyphs placed around what is already drawn, a clean grid
 * and inner disc, and lastly the aspects. The buttons change the axis and redraw everything, while
 * the orb list redraws just the grid and chords.
 */
#include "techniques/points/Antisce.h"

#include <algorithm>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Pascal.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Aide.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"
#include "drawing/TexteCentre.h"

VESPRA_FENETRE(TFormAntisce);

// Point number of each grid column, used from index 1; slot 0 is padding. Columns 1 to 10 are
// points 1 to 10 and column 11 is point 13, so 11 and 12 have a natal row but no mirror column.
const int ColonnesAntisces[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};

// A reflection is the axis minus the longitude, brought back into one turn. With the axis at 180°,
// 40° gives 140°; with the axis at 0°, 40° gives -40°, which becomes 320°. Reflecting twice on one
// axis returns the starting longitude.
double MiroirAntisce(double axe, double longitude) { return NormaliserAngle(axe - longitude); }

// Points 11, 12 and 22 are mirrored when the chart displays them, the others from 1 to 21 without
// condition. Since the grid's columns avoid those three, each column has a real mirror whatever
// the display choice.
bool PointMiroite(int point, const TEnsembleOctets& affiches)
{
    if (point < 1 || point > 22) return false;
    if (point == 11 || point == 12 || point == 22) return affiches.test(point);
    return true;
}

// Returns the aspect's rank k and its distance from exactness in radians. A mirror at 140° and a
// natal point at 49.5° are 90.5° apart, so with a 1° orb the square matches: k is 4 and the orb
// 0.5°.
TAspectAntisce AspectAntisce(double miroir, double natale, float orbe)
{
    // The added turn keeps the argument positive for longitudes within one turn, and the next step
    // folds the result to at most 180°. A mirror at 350° and a natal point at 5° give 345°, then
    // 15°.
    double d = NormaliserAngle(DeuxPi + miroir - natale);
    if (d > Pi) d = DeuxPi - d;
    for (int k = 0; k <= 8; ++k) {
        // Rank k reads entry k + 1 of the angle table, the same shift DessinAspects uses for its
        // colours. The distance is narrowed to float before the test because the orb is one, and a
        // distance equal to the orb is accepted.
        const double u = std::fabs(d - AnglesAspects[k + 1]);
        if (static_cast<float>(u) > orbe) continue;
        // The semi-sextile, semi-square, sesquiquadrate and quincunx are never shown, but the
        // first aspect within the orb ends the pair all the same.
        if (k == 0 || k == 3 || k == 4 || k == 5 || k == 8) return {k, u};
        return {};
    }
    // No angle lies within the orb. The caller recognises the empty result by its negative k.
    return {};
}

namespace {

const char* const PageAideAntisces = "AntiscesEtContreAntisces.htm";
// Orbs in radians, in the same order as the entries of ComboBox1, whose index is used directly
// here. A change to one list must be made in the other.
const float OrbesAntisces[4] = {static_cast<float>(0.5 * DegVersRad), static_cast<float>(1 * DegVersRad),
                                static_cast<float>(1.5 * DegVersRad), static_cast<float>(2 * DegVersRad)};
// Least angle between neighbouring glyphs of a ring; PositionsAntisces widens it when the wheel is
// too small for the text.
constexpr float EcartMiroirs = static_cast<float>(7.5 * DegVersRad);

QPoint PointAntisce(int X, int Y, double r, double angle) { return PointRoue(X, Y, r, angle); }

// Pen and dash of an aspect's line: TracerLigne style and dash step, screen then paper.
struct TTraitAntisce {
    uint8_t style;
    int ecran, papier;
};
// Squares and oppositions take style 1, each with its own step, larger on paper where there are
// more pixels to the same length. The other ranks share style 0. Conjunctions never get here,
// since DessinAspects draws no chord for them.
TTraitAntisce TraitAntisce(int k)
{
    if (k == 4) return {1, 3, 12};
    if (k == 8) return {1, 14, 60};
    return {0, 10, 10};
}

// Pascal's mod of a truncated day count, never negative for the dates of the ephemeris.
int JourSemaineAntisce(double jdUT, double fuseau)
{
    // Julian days begin at noon, so the added 1.5 moves the change to midnight and makes Sunday 0.
    // The tiny term, under one second, stops a rounded midnight from falling into the day before.
    // For 2451545.0 in zone 0 the count is 2451546, whose remainder by 7 is 6: Saturday.
    const int64_t n = Trunc(jdUT + 1.5 + 0.00001 + fuseau / 24);
    return static_cast<int>(((n % 7) + 7) % 7);
}

}  // namespace

// The radii and places of one drawing, screen or paper.
struct TFormAntisce::TGeometrie {
    // Chooses paper colours, font sizes and retrograde marks in the drawing methods shared by
    // screen and page.
    bool papier = false;
    int xc = 0, yc = 0;
    int rSignes = 0, rSignesExt = 0, tailleSignes = 7;
    // Natal ring: line from n1 at the longitude to n2, on to n3 at the glyph angle.
    double n1 = 0, n2 = 0, n3 = 0, nGlyphe = 0, nDegre = 0;
    // Mirror ring: dotted line from m1 at the longitude to m2 at the glyph angle.
    double m1 = 0, m2 = 0, mGlyphe = 0, mDegre = 0;
    int tailleGlyphes = 10, tailleDegres = 7;
    double rMaisons = 0, rNumeros = 0, rCuspides = 0, rAxes = 0;
    // The size given to the axis marks also enters the test that moves cusp labels away from an
    // axis, so the two stay in step.
    int marqueMc = 10, epaisseurMaisons = 1;
    int cellule = 0, grilleX = 0, grilleY = 0, tailleLegende = 9;
    int epaisseurAspects = 1;
    // Turn in radians added to a longitude before it is placed on the wheel.
    float depart = 0;
    TColor trait = 0, fond = 0xFFFFFF, secondaire = 0;
};

TFormAntisce::TFormAntisce(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    // The starting orb, 1°, must agree with the index 1 selected in ComboBox1 below, because
    // setting that index does not call ComboBox1Change.
    OrbeAntisces = OrbesAntisces[1];
    ModeAntisces = QStringLiteral("Antisces");
    AxeMiroir = static_cast<float>(Pi);
    setWindowTitle(VersQ(TitreTheme) + QStringLiteral(" \\ Antisces et Contre-antisces"));

    // The chart this window shows, whatever the next command computes.
    for (int p = 1; p <= 22; ++p) {
        Natal[p] = Positions[p][6];
        VitesseRadix[p] = Positions[p][5];
        Vitesse[p] = Positions[p][3];
    }
    for (int i = 1; i <= 12; ++i) Cusp[i] = Cuspides[i];
    AvecMaisons = SystemeMaisons != 0;
    // House system 4 shifts the printed house numbers by one; see DessinerMaisons.
    Antique = SystemeMaisons == 4;
    NbNatals = NbPointsAffiches;
    // The count and the list of points are what later drawing relies on. PositionsAntisces resets
    // these angles from the true longitudes before they are used.
    for (int i = 1; i <= NbNatals; ++i) {
        AnglesNatals[i] = AnglesGlyphes[i];
        PointsNatals[i] = PointsGlyphes[i];
    }
    Affiches = PointsAffiches;
    Titre = VersQ(TitreTheme);
    DateHeure = VersQ(LigneDateHeure);
    Lieu = VersQ(FicheCourante.Ville);
    Coordonnees = VersQ(CoordonneesTexte);
    Jour = QString::fromUtf8(NomsJours[JourSemaineAntisce(JourJulien, FuseauHoraire)]);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    Panel1 = new QWidget(this);
    racine->addWidget(Panel1);
    auto* ligne = new QHBoxLayout(Panel1);
    BtnAntisces = new QPushButton(QStringLiteral("Antisces"), Panel1);
    BtnContreAntisces = new QPushButton(QStringLiteral("Contre-Antisces"), Panel1);
    ComboBox1 = new QComboBox(Panel1);
    for (const char* t : {"30'", "1°", "1°30'", "2°"}) ComboBox1->addItem(QString::fromUtf8(t));
    ComboBox1->setCurrentIndex(1);
    BtnImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    BtnImprimer->setToolTip(QStringLiteral("Imprimer"));
    BtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    BtnFermer->setToolTip(QStringLiteral("Fermer"));
    SpeedButton1 = new QPushButton(QStringLiteral("?"), Panel1);
    SpeedButton1->setToolTip(QStringLiteral("Aide"));
    ligne->addStretch(1);
    ligne->addWidget(BtnAntisces);
    ligne->addWidget(BtnContreAntisces);
    ligne->addWidget(new QLabel(QStringLiteral("Orbe :"), Panel1));
    ligne->addWidget(ComboBox1);
    ligne->addWidget(BtnImprimer);
    ligne->addWidget(BtnFermer);
    ligne->addWidget(SpeedButton1);
    ligne->addStretch(1);
    connect(BtnAntisces, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnAntiscesClick(); }); });
    connect(BtnContreAntisces, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { BtnContreAntiscesClick(); }); });
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
    // filling and presetting the list causes no drawing.
    connect(ComboBox1, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { ProtegerAction([this, i] { ComboBox1Change(i); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(SpeedButton1, &QPushButton::clicked, this, [] { OuvrirAideAntisces(); });

    // The picture takes the height left above the button row. Its size must be set before
    // Redessiner, which derives the whole geometry from the image's width and height, and it is
    // then fixed so that the drawing and its stored centre keep matching.
    const QSize client = OccuperBureau(this);
    const int hauteur = client.height() - Panel1->sizeHint().height();
    Image1->SetSize(client.width(), hauteur);
    Image1->setFixedSize(client.width(), hauteur);
    Redessiner();
    show();
}

TFormAntisce::~TFormAntisce()
{
}

void TFormAntisce::OuvrirAideAntisces() { OuvrirAide(PageAideAntisces); }

// --- Geometry -----------------------------------------------------------------------------------

TFormAntisce::TGeometrie TFormAntisce::GeometrieEcran(TCanvas& c, int W, int H) const
{
    TGeometrie g;
    PolicePage(c, VersQ(NomPoliceSymboles), 9);
    g.cellule = Arrondi(2.1 * c.TextHeight(CarAnsi(0xBA)));
    g.grilleX = g.cellule + 4;
    // Thirteen rows plus two cells' height beneath them, where the column glyphs and the mode's
    // name are written.
    g.grilleY = H - 15 * g.cellule;
    g.tailleLegende = 9;
    // The wheel stands right of the grid and its legend.
    PolicePage(c, QStringLiteral("Arial"), 8);
    const int droiteGrille = g.grilleX + 11 * g.cellule + 4 + c.TextWidth(QStringLiteral("Contre-antisces")) + 4;
    g.tailleDegres = 7;
    g.tailleGlyphes = 10;
    // The cusp degrees ring the houses, the Ascendant's and the Descendant's beyond their
    // arrows: the one at the picture's right edge keeps its whole label inside.
    PolicePage(c, QStringLiteral("Arial"), g.tailleDegres);
    int demiEtiquette = 0;
    for (int i = 1; i <= 12; ++i)
        demiEtiquette = std::max(demiEtiquette, c.TextWidth(VersQ(FormaterDegreDansSigne(Cusp[i]))) / 2);
    int R0 = Arrondi(0.133 * H), rc = 0;
    // Each pass rebuilds all the radii from R0, so they keep their proportions. For H = 900, R0
    // starts at 120, giving R1 = 150 and a house circle of 360. The loop ends at the first size
    // that fits, or at 20 even if the width is still short.
    for (;; --R0) {
        const int R1 = Arrondi(1.25 * R0);
        auto r = [R1](double f) { return static_cast<double>(Arrondi(f * R1)); };
        const double R9 = r(2.4);
        g.rSignes = R0;
        g.rSignesExt = R1;
        g.n1 = R1, g.n2 = r(1.1), g.n3 = r(1.25), g.nGlyphe = r(1.4), g.nDegre = r(1.65);
        g.m1 = R1, g.m2 = r(1.82), g.mGlyphe = r(1.92), g.mDegre = r(2.17);
        g.rMaisons = R9;
        g.rNumeros = 1.03 * R9;
        g.rCuspides = 1.09 * R9;
        g.rAxes = Arrondi(1.08 * R9);
        // Half the width the wheel needs is the largest of three reaches: the house circle with
        // its margin, a cusp label centred on its ring, and a whole label beyond an axis arrow.
        // With a house circle of 360 and half labels of 15 pixels these are 414, 410 and 424, so
        // 424 is kept.
        rc = std::max({Arrondi(1.15 * R9), Arrondi(g.rCuspides) + demiEtiquette + 3,
                       Arrondi(g.rAxes) + 2 * demiEtiquette + 5});
        if (R0 <= 20 || 2 * rc <= W - droiteGrille) break;
    }
    g.marqueMc = 10;
    // The wheel is set against the right edge, leaving the spare width between it and the grid.
    g.xc = W - rc;
    g.yc = H / 2;
    g.epaisseurAspects = HauteurEcran() < 800 ? 1 : 2;
    g.depart = DepartAntisces();
    g.trait = CouleurTrait;
    g.fond = CouleurFond;
    g.secondaire = CouleurSecondaire;
    return g;
}

// Orientation 'o' puts the Ascendant on the left: at 40° the turn is 140°, and 40° + 140° = 180°.
// Without houses it falls back to 0° Aries on the left, and 'd' puts 0° Aries on the right.
// Orientation is read again at each drawing, not copied with the chart.
float TFormAntisce::DepartAntisces() const
{
    if (Orientation == 'd') return 0.0f;
    if (Orientation == 'o' && AvecMaisons) return static_cast<float>(Pi - Natal[11]);
    return static_cast<float>(Pi);
}

// --- Screen -------------------------------------------------------------------------------------

void TFormAntisce::Redessiner()
{
    DessinerTout(Image1->Canvas(), Image1->width(), Image1->height());
    Image1->update();
}

void TFormAntisce::DessinerTout(TCanvas& c, int W, int H)
{
    const TGeometrie g = GeometrieEcran(c, W, H);
    // Kept for Ctrl+C, which copies this circle from the screen image. DessinerPage leaves these
    // fields alone, so printing does not disturb the copy.
    xc = g.xc;
    yc = g.yc;
    RC = Arrondi(1.15 * g.rMaisons);
    PositionsNatales(c, g, W, H);
    PositionsAntisces(c, g);
    DessinerAntisces(c, g);
    Nettoyer(c, g);
    DessinAspects(c, g);
}

// Computes the mirrors and spreads the glyphs of both rings for the given geometry, without
// drawing. It must run before DessinerAntisces and DessinAspects, and again when the axis or the
// geometry changes.
void TFormAntisce::PositionsAntisces(TCanvas& c, const TGeometrie& g)
{
    for (int p = 1; p <= 22; ++p) {
        // A point that is not mirrored keeps its natal longitude here, and its entry in the shared
        // Positions table is left as it was.
        Miroir[p] = PointMiroite(p, Affiches) ? MiroirAntisce(AxeMiroir, Natal[p]) : Natal[p];
        if (PointMiroite(p, Affiches)) Positions[p][1] = Miroir[p];
    }
    // On a small wheel the mirror glyphs and their degrees need more than the usual angle apart.
    PolicePage(c, VersQ(NomPoliceSymboles), g.tailleGlyphes);
    const double glyphe = c.TextWidth(QStringLiteral("W@")) + 2;
    PolicePage(c, QStringLiteral("Arial"), g.tailleDegres);
    const double degres = std::hypot(c.TextWidth(QStringLiteral("00°00")), c.TextHeight(QStringLiteral("0"))) + 2;
    // A width divided by its radius is the angle it covers. A 30-pixel glyph at radius 288 needs
    // about 6°, so the usual 7.5° holds; at radius 144 it needs about 12°, which takes over.
    // Degrees count by their diagonal, since neighbours may meet at a slant.
    NbMiroirs = EtalerAstresTheme2(1, static_cast<float>(std::max({static_cast<double>(EcartMiroirs),
                                                                    glyphe / g.mGlyphe, degres / g.mDegre})));
    // The natal ring too is spread for this wheel's sizes, from the true longitudes: the chart
    // window's spread suits its own radius, not this one.
    for (int i = 1; i <= NbNatals; ++i) AnglesNatals[i] = static_cast<float>(Natal[PointsNatals[i]]);
    EtalerAngles(AnglesNatals, PointsNatals, NbNatals,
                 static_cast<float>(std::max({static_cast<double>(EcartMiroirs), glyphe / g.nGlyphe, degres / g.nDegre})));
    // The spread is left in shared arrays, so it is copied into the window's own before other code
    // can fill them again.
    for (int i = 1; i <= NbMiroirs; ++i) {
        AnglesMiroirs[i] = AnglesGlyphesExt[i];
        PointsMiroirs[i] = PointsGlyphesExt[i];
    }
}

// Paints the fixed part of the screen picture: background, heading, signs, houses and legend. It
// must come first, because it fills the whole surface and would erase anything drawn earlier.
void TFormAntisce::PositionsNatales(TCanvas& c, const TGeometrie& g, int W, int H)
{
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = g.fond;
    c.FillRect(Rect(0, 0, W, H));
    PolicePage(c, QStringLiteral("Arial"), HauteurEcran() < 600 ? 8 : 10, g.trait, fsBold);
    const int h = c.TextHeight("A");
    c.Brush.Style = bsClear;
    const int taille = HauteurEcran() < 600 ? 8 : 10;
    EcrireEnTetePage(c, {Titre + QString::fromUtf8(" : Thème des  ") + ModeAntisces, Jour + QStringLiteral("  ") + DateHeure, Lieu,
                         Coordonnees},
                     5, 1, h, {.titre = taille, .lignes = taille, .couleur = g.trait});
    c.Brush.Style = bsSolid;
    c.Pen.Color = g.trait;
    DessinerCouronneSignes(c, g.xc, g.yc, g.rSignes, g.rSignesExt, g.depart, static_cast<uint8_t>(g.tailleSignes));
    if (AvecMaisons) DessinerMaisons(c, g);
    DessinerLegende(c, g);
}

void TFormAntisce::DessinerMaisons(TCanvas& c, const TGeometrie& g)
{
    const TColor rouge = g.papier && !ImpressionCouleur ? clBlack : clRed;
    c.Brush.Style = bsClear;
    c.Pen.Color = g.papier ? clBlack : g.trait;
    c.Pen.Width = g.epaisseurMaisons;
    const int R = Arrondi(g.rMaisons);
    c.Ellipse(g.xc - R, g.yc - R, g.xc + R + 1, g.yc + R + 1);
    c.Pen.Width = g.papier ? 2 : 1;
    c.Pen.Color = rouge;
    // Cusps 1, 4, 7 and 10 are left out because the axes are drawn separately, from points 11 and
    // 12.
    for (int i : {2, 3, 5, 6, 8, 9, 11, 12}) LigneRadiale(c, g.xc, g.yc, g.rSignesExt, g.rMaisons, g.depart + Cusp[i]);
    c.Pen.Width = 1;
    DessinerAxesPoints(c, g.xc, g.yc, Arrondi(g.rAxes), g.rSignesExt, g.marqueMc, g.depart,
                       g.papier && !ImpressionCouleur ? 0 : 1, Natal[11], Natal[12]);
    c.Brush.Style = bsClear;
    PolicePage(c, QStringLiteral("Arial"), g.papier ? 6 : 7, rouge);
    const int premier = Antique ? 2 : 1;
    for (int i = 1; i <= 12; ++i) {
        // The number stands halfway between a cusp and the next, the twelfth house closing on cusp
        // 1.
        const double milieu = MiPointAngulaire(Cusp[i], Cusp[i == 12 ? 1 : i + 1]);
        // Numbers wrap within 1 to 12. Normally the sector after cusp 1 is 1; when Antique is set
        // it is 2, and the sector after cusp 12 becomes 1.
        const int numero = (i - 1 + premier - 1) % 12 + 1;
        TexteCentre(c, PointAntisce(g.xc, g.yc, g.rNumeros, g.depart + milieu), QString::number(numero));
    }
    PolicePage(c, QStringLiteral("Arial"), g.papier ? 6 : 7, g.papier ? rouge : g.trait);
    const double axes[4] = {Natal[11], Natal[11] + Pi, Natal[12], Natal[12] + Pi};
    for (int i = 1; i <= 12; ++i) {
        const QString texte = VersQ(FormaterDegreDansSigne(Cusp[i]));
        // A degree on or beside an axis stands beyond the tip of its arrow, its half disc (MC) or
        // its disc (IC).
        const QSize taille(c.TextWidth(texte), c.TextHeight(texte));
        // Angle within which a label could touch an axis mark: half its diagonal plus the mark,
        // over the ring's radius. A 30 by 12 label with a mark of 10 at radius 392 gives about
        // 0.067 radian, or 3.8°.
        const double portee = (std::hypot(taille.width(), taille.height()) / 2 + g.marqueMc) / g.rCuspides;
        const bool surAxe = std::any_of(std::begin(axes), std::end(axes), [&](double a) {
            // The remainder gives the shorter way round, so a cusp at 359° and an axis at 1° are
            // 2° apart, not 358°.
            const double ecart = std::fabs(std::remainder(Cusp[i] - a, 2 * Pi));
            return ecart < portee;
        });
        double rayon = g.rCuspides;
        // The larger radius is kept, so a label can move outward from its ring but not inward.
        if (surAxe) rayon = std::max(rayon, RayonApresGlyphe(g.rAxes, g.depart + Cusp[i], QSize(0, 0), taille));
        TexteCentre(c, PointAntisce(g.xc, g.yc, rayon, g.depart + Cusp[i]), texte);
    }
    c.Brush.Style = bsSolid;
}

// Labels the grid: mirrored points beneath the columns, natal points to the left of the rows.
// Glyphs follow point numbers, 'A' for 1 up to 'M' for 13, so the last column shows 'M'.
void TFormAntisce::DessinerLegende(TCanvas& c, const TGeometrie& g)
{
    const int C = g.cellule;
    c.Brush.Style = bsClear;
    PolicePage(c, VersQ(NomPoliceSymboles), g.tailleLegende);
    auto couleur = [&](int p) -> TColor {
        if (!g.papier) return CouleurPointEcran[p];
        return ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
    };
    const int basGrille = g.grilleY + 13 * C;
    for (int col = 1; col <= 11; ++col) {
        const int p = ColonnesAntisces[col];
        c.Font.Color = couleur(p);
        const QString l = CarAnsi(static_cast<unsigned char>('A' + p - 1));
        c.TextOut(g.grilleX + (col - 1) * C + (C - c.TextWidth(l)) / 2, basGrille + 2, l);
    }
    for (int p = 1; p <= 13; ++p) {
        c.Font.Color = couleur(p);
        const QString l = CarAnsi(static_cast<unsigned char>('A' + p - 1));
        c.TextOut(g.grilleX - c.TextWidth(l) - 3, g.grilleY + (p - 1) * C + (C - c.TextHeight(l)) / 2, l);
    }
    // Measured while the symbol font is still selected, to centre the Arial text on the row of
    // glyphs.
    const int hLettre = c.TextHeight("A");
    PolicePage(c, QStringLiteral("Arial"), 8, g.papier ? clBlack : g.trait);
    c.TextOut(g.grilleX + 11 * C + 4, basGrille + 2 + (hLettre - c.TextHeight("A")) / 2, ModeAntisces);
    if (g.papier) c.TextOut(g.grilleX - C, g.grilleY - c.TextHeight("A") - 2, QStringLiteral("Natal"));
    c.Brush.Style = bsSolid;
}

void TFormAntisce::DessinerAntisces(TCanvas& c, const TGeometrie& g)
{
    PolicePage(c, VersQ(NomPoliceSymboles), g.tailleGlyphes);
    const int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
    auto couleur = [&](int p) -> TColor {
        if (!g.papier) return CouleurPointEcran[p];
        return ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
    };
    // The boxes of the glyphs and degrees written so far: the pointers drawn after pass behind them.
    std::vector<QRect> ecrits;
    // Measures with the font selected at the time of the call, so a box must be taken before the
    // font changes from glyph to degree.
    const auto boiteTexte = [&](QPoint coin, const QString& t) { return QRect(coin, QSize(c.TextWidth(t), c.TextHeight(t))); };
    // Each glyph and its degree are written first, at the nearest place of their ring the lines and
    // texts already drawn leave free; the pointer then ends at its glyph and goes round the texts
    // on its way: no text stands on a line nor blanks one.
    auto anneau = [&](const float* angles, const uint8_t* points, int n, const double* longitudes,
                      const double* vitesses, bool exterieur) {
        for (int i = 1; i <= n; ++i) {
            const int p = points[i];
            const double l = g.depart + longitudes[p];
            PolicePage(c, VersQ(NomPoliceSymboles), g.tailleGlyphes, couleur(p));
            c.Brush.Style = bsClear;
            const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
            // A retrograde glyph keeps room for its mark on its right.
            const QRect etendue(-hw, -hh, 2 * hw + (vitesses[p] < 0 ? (g.papier ? c.TextWidth("@") : 5) : 0),
                                std::max(2 * hh, c.TextHeight(lettre)));
            const QPoint G = PlaceLibreSurAnneau(c, g.xc, g.yc, exterieur ? g.mGlyphe : g.nGlyphe,
                                                 g.depart + angles[i], hw, hh, lettre, etendue);
            // The angle is taken again from where the glyph really landed, which may differ from
            // its spread angle. The degree and the pointer's end use it, so all three stay
            // aligned. The vertical sign is reversed because pixel rows grow downward.
            const double a = std::atan2(-(G.y() - g.yc), G.x() - g.xc);
            c.TextOut(G.x() - hw, G.y() - hh, lettre);
            std::vector<QRect> propres = {boiteTexte(QPoint(G.x() - hw, G.y() - hh), lettre)};
            // A negative speed marks the point as retrograde: a symbol on paper, a four-pixel dot
            // on screen. Either one is added to the boxes the pointer must go round.
            if (vitesses[p] < 0) {
                if (g.papier) {
                    c.TextOut(G.x() + hw, G.y() - hh, QStringLiteral("@"));
                    propres.push_back(boiteTexte(QPoint(G.x() + hw, G.y() - hh), QStringLiteral("@")));
                } else {
                    c.Pen.Color = couleur(p);
                    c.Brush.Color = couleur(p);
                    c.Brush.Style = bsSolid;
                    c.Ellipse(G.x() + hw, G.y() + hh - 4, G.x() + hw + 4, G.y() + hh);
                    c.Brush.Style = bsClear;
                    propres.push_back(QRect(G.x() + hw, G.y() + hh - 4, 4, 4));
                }
            }
            PolicePage(c, QStringLiteral("Arial"), g.tailleDegres, g.papier ? clBlack : g.trait);
            const QString degre = VersQ(FormaterDegreDansSigne(longitudes[p]));
            const int dw = c.TextWidth(degre) / 2, dh = c.TextHeight(degre) / 2;
            const QPoint D = PlaceLibreSurAnneau(c, g.xc, g.yc, exterieur ? g.mDegre : g.nDegre, a, dw, dh, degre);
            c.TextOut(D.x() - dw, D.y() - dh, degre);
            propres.push_back(boiteTexte(QPoint(D.x() - dw, D.y() - dh), degre));
            // The pointer avoids the texts written earlier as well as its own glyph, mark and
            // degree, which join the common list once the pointer is drawn.
            std::vector<QRect> evites = ecrits;
            evites.insert(evites.end(), propres.begin(), propres.end());
            c.Pen.Color = g.papier ? clBlack : g.trait;
            c.Pen.Width = 1;
            if (exterieur) {
                c.Pen.Style = psDot;
                LigneAutourBoites(c, PointAntisce(g.xc, g.yc, g.m1, l), PointAntisce(g.xc, g.yc, g.m2, a), evites, 1);
                c.Pen.Style = psSolid;
            } else {
                // The natal pointer first runs straight out at the true longitude, then bends
                // toward the glyph; the mirror pointer goes there in one dotted line.
                LigneAutourBoites(c, PointAntisce(g.xc, g.yc, g.n1, l), PointAntisce(g.xc, g.yc, g.n2, l), evites, 1);
                LigneAutourBoites(c, PointAntisce(g.xc, g.yc, g.n2, l), PointAntisce(g.xc, g.yc, g.n3, a), evites, 1);
            }
            ecrits.insert(ecrits.end(), propres.begin(), propres.end());
        }
    };
    // The mirror ring first: its pointers cross the natal ring, whose glyphs and degrees then take
    // places clear of them (a pointer drawn after them had to be cut around a glyph where a crowded
    // ring left it no way round).
    anneau(AnglesMiroirs, PointsMiroirs, NbMiroirs, Miroir, Vitesse, true);
    anneau(AnglesNatals, PointsNatals, NbNatals, Natal, VitesseRadix, false);
    c.Brush.Style = bsSolid;
}

// Blanks the grid and the inner disc, then rules the empty cells. This is what removes the
// previous chords and orbs when the orb alone changes, so it must come before DessinAspects.
void TFormAntisce::Nettoyer(TCanvas& c, const TGeometrie& g)
{
    const int C = g.cellule;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = g.papier ? clBlack : g.trait;
    c.Brush.Style = bsSolid;
    c.Brush.Color = g.fond;
    c.Rectangle(g.grilleX, g.grilleY, g.grilleX + 11 * C + 1, g.grilleY + 13 * C + 1);
    c.Ellipse(g.xc - g.rSignes, g.yc - g.rSignes, g.xc + g.rSignes + 1, g.yc + g.rSignes + 1);
    c.Pen.Color = g.papier ? clBlack : g.secondaire;
    for (int i = 0; i <= 11; ++i) Ligne(c, g.grilleX + i * C, g.grilleY, g.grilleX + i * C, g.grilleY + 13 * C);
    for (int j = 0; j <= 13; ++j) Ligne(c, g.grilleX, g.grilleY + j * C, g.grilleX + 11 * C, g.grilleY + j * C);
}

// Compares the eleven mirrored columns with the thirteen natal rows, storing each result and
// drawing its chord and cell. It needs Miroir from PositionsAntisces and a grid freshly blanked by
// Nettoyer, since its texts are written without a background.
void TFormAntisce::DessinAspects(TCanvas& c, const TGeometrie& g)
{
    const int C = g.cellule;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = g.papier ? clBlack : g.trait;
    c.Brush.Style = bsClear;
    c.Ellipse(g.xc - g.rSignes, g.yc - g.rSignes, g.xc + g.rSignes + 1, g.yc + g.rSignes + 1);
    for (auto& ligne : Grille)
        for (auto& cellule : ligne) cellule = {};
    for (int col = 1; col <= 11; ++col) {
        const int i = ColonnesAntisces[col];
        for (int j = 1; j <= 13; ++j) {
            const TAspectAntisce a = AspectAntisce(Miroir[i], Natal[j], OrbeAntisces);
            // Indexed by point number, not by column: the last column is stored under 13.
            Grille[i][j] = a;
            if (a.k < 0) continue;
            TColor couleur = g.papier ? (ImpressionCouleur ? CouleurAspectImpression[a.k + 1] : clBlack)
                                      : CouleurAspectEcran[a.k + 1];
            // A conjunction would join two nearly identical places on the circle, so it appears in
            // the grid alone.
            if (a.k != 0) {
                const TTraitAntisce t = TraitAntisce(a.k);
                const QPoint P1 = PointAntisce(g.xc, g.yc, g.rSignes, g.depart + Miroir[i]);
                const QPoint P2 = PointAntisce(g.xc, g.yc, g.rSignes, g.depart + Natal[j]);
                TracerLigne(c, P1.x(), P1.y(), P2.x(), P2.y(), g.papier ? t.papier : t.ecran, g.epaisseurAspects,
                            couleur, t.style);
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            const int x = g.grilleX + (col - 1) * C, y = g.grilleY + (j - 1) * C;
            c.Brush.Style = bsClear;
            PolicePage(c, VersQ(NomPoliceSymboles), 8, couleur);
            // Aspect glyphs follow one another in the font from 186: the conjunction is 186, the
            // square 190 and the opposition 194.
            const QString glyphe = CarAnsi(static_cast<unsigned char>(186 + a.k));
            c.TextOut(x + (C - c.TextWidth(glyphe)) / 2, y + 1, glyphe);
            // The orb keeps to its own cell, where its neighbours hold orbs too.
            const QString orbe = VersQ(FormaterAngleDM(1, a.orbe));
            // The text starts at size 7 and loses one size at a time until it fits the cell with
            // three pixels to spare, stopping at 4 whatever the width.
            int taille = 7;
            PolicePage(c, QStringLiteral("Arial"), taille, clBlack);
            while (taille > 4 && c.TextWidth(orbe) > C - 3) PolicePage(c, QStringLiteral("Arial"), --taille, clBlack);
            c.TextOut(x + (C - c.TextWidth(orbe)) / 2, y + C / 2, orbe);
        }
    }
    c.Brush.Style = bsSolid;
}

// --- Controls -----------------------------------------------------------------------------------

void TFormAntisce::BtnAntiscesClick()
{
    ModeAntisces = QStringLiteral("Antisces");
    AxeMiroir = static_cast<float>(Pi);
    Redessiner();
}

// The axis at 0° exchanges longitudes symmetric about 0° and 180°, so these mirrors stand opposite
// those of the other mode.
void TFormAntisce::BtnContreAntiscesClick()
{
    ModeAntisces = QStringLiteral("Contre-antisces");
    AxeMiroir = 0;
    Redessiner();
}

void TFormAntisce::ComboBox1Change(int index)
{
    if (index < 0 || index > 3) return;
    OrbeAntisces = OrbesAntisces[index];
    TCanvas& c = Image1->Canvas();
    // The rings do not depend on the orb, so they stay on the canvas. The geometry is rebuilt from
    // the same image size to find the grid and disc again, and Miroir still holds the current
    // axis's values, even after a print.
    const TGeometrie g = GeometrieEcran(c, Image1->width(), Image1->height());
    Nettoyer(c, g);
    DessinAspects(c, g);
    Image1->update();
}

void TFormAntisce::keyPressEvent(QKeyEvent* e)
{
    // Tested before the shared help and closing keys; the event ends here once the circle is
    // copied.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_C) {
        CopierCercle(Image1->Canvas(), xc, yc, RC);
        return;
    }
    if (ToucheAideOuFermeture(*this, e, PageAideAntisces)) return;
    QWidget::keyPressEvent(e);
}

// --- Paper --------------------------------------------------------------------------------------

void TFormAntisce::BtnImprimerClick()
{
    ImprimerPagePoints(this, [this](TCanvas& c, int PW, int PH) { DessinerPage(c, PW, PH); });
}

// Sets paper proportions from the page size, then runs the same steps as the screen from the
// houses onward. The frame, heading and sign ring are drawn here instead of by PositionsNatales.
void TFormAntisce::DessinerPage(TCanvas& c, int PW, int PH)
{
    const int m = Arrondi(0.02 * PW);
    const int W = PW - 2 * m;
    TGeometrie g;
    g.papier = true;
    // The wheel follows the width inside the margins. On a page 4960 pixels wide the margin is 99,
    // ra 667 and rb 887, so the house circle has a radius of 1774 and the cusp degrees about 2040,
    // within the 2381 from centre to frame.
    const int ra = Arrondi(0.14 * W), rb = Arrondi(1.33 * ra);
    g.xc = PW / 2;
    g.yc = Arrondi(0.35 * PH) + m;
    g.rSignes = ra;
    g.rSignesExt = rb;
    g.tailleSignes = 12;
    // With n1 equal to n2 the straight part of the natal pointer has no length, and the line goes
    // directly from the sign ring toward the glyph.
    g.n1 = rb, g.n2 = rb, g.n3 = 1.2 * rb, g.nGlyphe = 1.32 * rb, g.nDegre = 1.15 * 1.32 * rb;
    g.m1 = rb, g.m2 = 1.55 * rb, g.mGlyphe = 1.7 * rb, g.mDegre = 1.12 * 1.7 * rb;
    g.tailleGlyphes = 12;
    g.tailleDegres = 6;
    g.rMaisons = 2 * rb;
    g.rNumeros = 1.025 * 2 * rb;
    g.rCuspides = 1.15 * 2 * rb;
    g.rAxes = 1.08 * 2 * rb;
    g.marqueMc = 60;
    g.epaisseurMaisons = 3;
    g.epaisseurAspects = 5;
    g.depart = DepartAntisces();
    g.trait = clBlack;
    g.fond = clWhite;
    g.secondaire = clBlack;
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    g.cellule = Arrondi(1.8 * c.TextHeight(CarAnsi(0xBA)));
    g.grilleX = 2 * g.cellule + m;
    g.grilleY = PH - m - 15 * g.cellule;
    g.tailleLegende = 8;

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 6;
    c.Brush.Style = bsClear;
    c.Rectangle(m, m, PW - m, PH - m);
    c.Pen.Width = 1;
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    const int h = c.TextHeight("A");
    const QString lignes[4] = {Titre + QString::fromUtf8("   -    Thème des antisces"), DateHeure, Lieu, Coordonnees};
    for (int i = 0; i < 4; ++i) c.TextOut(m + h, m + h / 2 + i * h, lignes[i]);
    PolicePage(c, QStringLiteral("Arial"), 6, clBlack);
    c.TextOut(PW - m - c.TextWidth(BanniereProduit) - h, PH - m - c.TextHeight("A") - h / 2, BanniereProduit);

    // The ring, houses and legend must be on the page before DessinerAntisces looks for free
    // places, or glyphs could be put where those lines fall.
    ImprimerCouronneSignes(g.xc, g.yc, g.rSignes, g.rSignesExt, g.depart, static_cast<uint8_t>(g.tailleSignes));
    if (AvecMaisons) DessinerMaisons(c, g);
    DessinerLegende(c, g);
    PositionsAntisces(c, g);
    DessinerAntisces(c, g);
    Nettoyer(c, g);
    DessinAspects(c, g);
}
