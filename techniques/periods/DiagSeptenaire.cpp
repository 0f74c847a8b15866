/*
 * Sets the seven natal planets on seven growing circles, joins them in a life line, and turns the
 * places where that line meets a circle, itself or a sign boundary into ages and dates.
 * GeometrieSeptenaire computes the points; CroisementsCercles and CroisementsPropres find the
 * crossings for both the event list and the printed marks. The list is calculated on a fixed
 * working size, so neither window nor page size changes it. DessinerDiagramme serves screen and
 * printer, each with its own geometry. The window calculates the events once when it opens, and
 * printing reuses them.
 */
#include "techniques/periods/DiagSeptenaire.h"
#include "drawing/EnTetePage.h"
#include "platform/Bureau.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormDiagSeptenaire);


namespace {

// Planet numbers in the order of their periods. The same index k from 0 to 6 selects the name, the
// starting age, the circle and the vertex, so these tables must stay in step.
constexpr int PlanetesPeriodes[7] = {2, 3, 4, 1, 5, 6, 7};
const char* const NomsPlanetesPeriodes[7] = {"Lune", "Mercure", "Vénus", "Soleil", "Mars", "Jupiter", "Saturne"};
constexpr int AgesDebutPeriodes[7] = {0, 4, 14, 21, 28, 45, 65};
// Each length is the gap between two starting ages, such as 45 - 28 = 17. There are six because
// seven vertices make six segments; the last age, 65, ends the line.
constexpr int DureesPeriodes[6] = {4, 10, 7, 7, 17, 20};
const char* const TextesAgesCercles[7] = {"0", "4", "14", "21", "28", "45", "65"};
const char* const NomsSignesSeptenaire[12] = {"Bélier", "Taureau",    "Gémeaux",   "Cancer",
                                              "Lion",   "Vierge",     "Balance",   "Scorpion",
                                              "Sagittaire", "Capricorne", "Verseau", "Poissons"};
// The working geometry: the list never depends on the size of the screen.
constexpr int UniteTravail = 200;
// A circle crossing nearer than this to either end of its segment is the planet itself.
constexpr double MargeExtremites = 5;

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// The age at a point of segment m: the period's start plus its length times the way covered.
double AgeSurSegment(const TGeometrieSeptenaire& g, int m, QPointF n)
{
    // Halfway along segment 4, which starts at 28 and lasts 17 years, the age is 28 + 8.5 = 36.5.
    // m must be 0 to 5. The two ends lie on circles one unit apart, so the length divided by is
    // not zero at the working size.
    const QPointF a = g.Sommets[m], b = g.Sommets[m + 1];
    return AgesDebutPeriodes[m] + DureesPeriodes[m] * Distance(a, n) / Distance(a, b);
}

QPoint Polaire(const TGeometrieSeptenaire& g, double angle, double rayon)
{
    // y is subtracted because it grows downwards on a canvas; angles therefore turn
    // counter-clockwise. Both offsets are rounded, so points fall on whole units.
    return QPoint(g.xc + int(Round(std::cos(angle) * rayon)), g.yc - int(Round(std::sin(angle) * rayon)));
}

// What the diagram's labels keep clear of: the circles, the sign boundaries, the life line with
// its dots, and the labels already placed; each stroke widened by its half pen and a margin.
struct TObstaclesSeptenaire {
    QPointF centre;
    std::vector<std::pair<double, double>> cercles;  // radius, half width
    // demi is the half width with the margin already added. A dot is stored as a segment whose two
    // ends coincide.
    struct Segment {
        QPointF a, b;
        double demi;
    };
    std::vector<Segment> segments;
    std::vector<QRectF> boites;

    // Widens the box instead of the stroke, then tests points along the segment at steps of one
    // unit at most.
    static bool SegmentTouche(const Segment& s, const QRectF& r)
    {
        const QRectF large = r.adjusted(-s.demi, -s.demi, s.demi, s.demi);
        const double longueur = Distance(s.a, s.b);
        // At least one step, so that a dot, whose length is 0, is still tested and nothing is
        // divided by zero.
        const int n = std::max(1, int(std::ceil(longueur)));
        for (int i = 0; i <= n; ++i)
            if (large.contains(s.a + (s.b - s.a) * (double(i) / n))) return true;
        return false;
    }

    // True when the box meets no label, no stroke and no circle recorded so far. What has not been
    // recorded cannot be avoided, so callers must add obstacles before they place labels.
    bool Libre(const QRectF& r) const
    {
        for (const QRectF& b : boites)
            if (b.intersects(r)) return false;
        for (const Segment& s : segments)
            if (SegmentTouche(s, r)) return false;
        // A circle meets the box when the box holds points both nearer and farther than it.
        const double dx = std::max({r.left() - centre.x(), 0.0, centre.x() - r.right()});
        const double dy = std::max({r.top() - centre.y(), 0.0, centre.y() - r.bottom()});
        // For a centre at 0 and a box from 30 to 50 across and 40 to 60 down, the nearest point is
        // at 50 and the farthest corner at 78.1. A circle of radius 60 passes through it; one of
        // radius 40 with a half width of 2 does not.
        const double pres = std::hypot(dx, dy);
        double loin = 0;
        for (const QPointF& coin : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            loin = std::max(loin, Distance(coin, centre));
        for (const auto& [rayon, demi] : cercles)
            if (pres <= rayon + demi && loin >= rayon - demi) return false;
        return true;
    }
};

// The first of the places offered (the boxes' top-left corners) whose box is clear; the first
// place when none is.
QPoint PremierePlaceLibreSeptenaire(const TObstaclesSeptenaire& o, const std::vector<QPoint>& places, QSize taille)
{
    // The order of the places is the order of preference. The list must not be empty, since its
    // first entry is the fallback.
    for (const QPoint& p : places)
        if (o.Libre(QRectF(p, taille))) return p;
    return places.front();
}

// Walks the circle crossings of every segment with the listing's rules: `pres` receives the
// crossings kept, with the segment and the circle.
template <typename F>
void CroisementsCercles(const TGeometrieSeptenaire& g, bool entreLesX, F&& garder)
{
    for (int m = 0; m <= 5; ++m) {
        const QPoint a = g.Sommets[m], b = g.Sommets[m + 1];
        const double longueur = Distance(a, b);
        for (int w = 0; w <= 6; ++w) {
            double x1, y1, x2, y2, det;
            // The intersection is solved for the whole straight line, so points beyond the segment
            // come back too and are filtered out below.
            if (!InterSectionSegment_Cercle(a.x(), a.y(), b.x(), b.y(), g.xc, g.yc, g.Rayons[w], x1, y1, x2, y2, det))
                continue;
            // Drops points close to either planet: on a segment 300 long, a crossing 297 from the
            // start is refused and one at 290 is kept.
            auto loin = [&](QPointF n) {
                const double d = Distance(a, n);
                return d >= MargeExtremites && std::fabs(d - longueur) >= MargeExtremites;
            };
            // Restricts the crossing to the segment itself. The printed marks compare x alone,
            // with the ends excluded; the event list compares both axes, with the ends included.
            auto dedans = [&](QPointF n) {
                if (entreLesX) return n.x() > std::min(a.x(), b.x()) && n.x() < std::max(a.x(), b.x());
                return n.x() >= std::min(a.x(), b.x()) && n.x() <= std::max(a.x(), b.x()) &&
                       n.y() >= std::min(a.y(), b.y()) && n.y() <= std::max(a.y(), b.y());
            };
            const QPointF n1(x1, y1), n2(x2, y2);
            // A tangent line has a single contact, n1; n2 is then only zeros and must not be used.
            if (det == 0) {
                if (Distance(a, n1) >= MargeExtremites) garder(m, w, n1);
                continue;
            }
            // n1 is the crossing farther along the segment. On the circle of the segment's end
            // planet it is that planet itself, and n2 lies behind the start, so the whole circle
            // can be skipped. On the start planet's circle it is n2 that may fall on the planet,
            // hence its separate test.
            if (!loin(n1)) continue;
            if (dedans(n1)) garder(m, w, n1);
            if (loin(n2) && dedans(n2)) garder(m, w, n2);
        }
    }
}

// Finds where the life line cuts itself. Neighbouring segments share a vertex and would always
// meet there, so w starts at m + 2, which leaves ten pairs. m is the earlier segment of the pair.
template <typename F>
void CroisementsPropres(const TGeometrieSeptenaire& g, F&& garder)
{
    const auto& P = g.Sommets;
    for (int m = 0; m <= 3; ++m)
        for (int w = m + 2; w <= 5; ++w) {
            double x, y;
            if (InterSectionSegments(P[m].x(), P[m].y(), P[m + 1].x(), P[m + 1].y(), P[w].x(), P[w].y(),
                                     P[w + 1].x(), P[w + 1].y(), x, y))
                garder(m, w, QPointF(x, y));
        }
}

}  // namespace

// Circle k has a radius of k + 2 units, from 2 u to 8 u: at u = 200 the first is 400 and the last
// 1600. The remaining drawing radii are derived from the outermost circle.
TGeometrieSeptenaire GeometrieSeptenaire(const std::array<double, 7>& longitudes, int xc, int yc, int u)
{
    TGeometrieSeptenaire g;
    g.xc = xc;
    g.yc = yc;
    g.u = u;
    for (int k = 0; k <= 6; ++k) {
        g.Rayons[k] = (k + 2) * u;
        // Adding half a turn puts longitude 0 at the left end of the horizontal diameter, and
        // longitudes then increase counter-clockwise.
        g.Angles[k] = longitudes[k] + Pi;
        g.Sommets[k] = Polaire(g, g.Angles[k], g.Rayons[k]);
    }
    return g;
}

// Reads the global Positions in the order of the periods, not of the planet numbers.
// GeometrieSeptenaire expects this order.
std::array<double, 7> LongitudesSeptenaire()
{
    std::array<double, 7> l{};
    for (int k = 0; k <= 6; ++k) l[k] = Positions[PlanetesPeriodes[k]][6];
    return l;
}

// Solves for t, the fraction of the way along the first segment, and s, the fraction along the
// second. For (0,0)-(10,10) and (0,10)-(10,0), d is -200 and both are 0.5, which gives the point
// (5,5). Nx and Ny may be set even when the result is false, so read them only on true.
bool InterSectionSegments(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& Nx, double& Ny)
{
    const double d = double(x2 - x1) * (y4 - y3) - double(x4 - x3) * (y2 - y1);
    // The coordinates are whole numbers, so this amounts to testing d for 0: the segments are
    // parallel or one has no length. Nx and Ny are then left untouched.
    if (std::fabs(d) < 0.0001) return false;
    const double t = (double(x4 - x3) * (y1 - y3) - double(y4 - y3) * (x1 - x3)) / d;
    const double s = (double(y1 - y3) * (x2 - x1) - double(y2 - y1) * (x1 - x3)) / d;
    Nx = x1 + t * (x2 - x1);
    Ny = y1 + t * (y2 - y1);
    // Segments that only touch at an end count as meeting.
    return t >= 0 && t <= 1 && s >= 0 && s <= 1;
}

// Puts the line's equation into the circle's and solves the quadratic in t. Nothing limits t to
// the segment, so the caller has to filter the points. det tells the caller whether there is one
// contact (0) or two (positive).
bool InterSectionSegment_Cercle(int x1, int y1, int x2, int y2, int xc, int yc, int Rayon, double& Nx1, double& Ny1,
                                double& Nx2, double& Ny2, double& det)
{
    // Cleared first, so the outputs hold defined values after a false result and for the second
    // point of a tangent.
    Nx1 = Ny1 = Nx2 = Ny2 = 0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double a = dx * dx + dy * dy;
    const double b = 2 * (double(x1 - xc) * dx + double(y1 - yc) * dy);
    const double c = double(x1 - xc) * (x1 - xc) + double(y1 - yc) * (y1 - yc) - double(Rayon) * Rayon;
    det = b * b - 4 * a * c;
    // A segment with no length would divide by zero below. At the working size all terms are whole
    // numbers small enough to be exact in a double, so the comparison of det with 0 is reliable
    // there.
    if (a <= 0.0000001 || det < 0) return false;
    if (det == 0) {
        const double t = -b / (2 * a);
        Nx1 = x1 + t * dx;
        Ny1 = y1 + t * dy;
        return true;
    }
    // t1 takes the positive root, so the first point is always the one farther along. From (-10,0)
    // to (10,0) with radius 5 at the origin, t1 = 0.75 gives x = 5 and t2 = 0.25 gives x = -5.
    const double t1 = (-b + std::sqrt(det)) / (2 * a), t2 = (-b - std::sqrt(det)) / (2 * a);
    Nx1 = x1 + t1 * dx;
    Ny1 = y1 + t1 * dy;
    Nx2 = x1 + t2 * dx;
    Ny2 = y1 + t2 * dy;
    return true;
}

// Months are cut, not rounded, so they stay between 0 and 11: 36.5 gives 36 years and 6 months.
std::string TexteAgeSeptenaire(double age)
{
    return FormaterEntierZeros(Trunc(age), 2) + "a" + FormaterEntierZeros(Trunc(Frac(age) * 12), 2) + "m";
}

// Gathers the events in four passes: the start of each period, the circle crossings, the
// self-crossings and the sign changes. The passes do not run in order of time, so the list is
// sorted at the end.
std::vector<TEvenementSeptenaire> CalculerIntersections(const std::array<double, 7>& longitudes, double jdNaissance)
{
    const TGeometrieSeptenaire g = GeometrieSeptenaire(longitudes, 0, 0, UniteTravail);
    std::vector<TEvenementSeptenaire> liste;
    auto ajouter = [&](const std::string& texte, double age) {
        // An age becomes a date by adding years of 365.2421 days to the birth: age 10 falls
        // 3652.421 days after it.
        const double jd = age * 365.2421 + jdNaissance;
        liste.push_back({texte, TexteAgeSeptenaire(age), JdVersDate(jd), FormatFloat("0.000", jd)});
    };
    for (int k = 0; k <= 6; ++k) ajouter(NomsPlanetesPeriodes[k], AgesDebutPeriodes[k]);
    CroisementsCercles(g, false, [&](int m, int w, QPointF n) {
        ajouter(std::string(NomsPlanetesPeriodes[m]) + " () " + NomsPlanetesPeriodes[w], AgeSurSegment(g, m, n));
    });
    // Life passes such a point twice, once on each segment, so it gives two events with the names
    // exchanged and the age measured on the segment being travelled.
    CroisementsPropres(g, [&](int m, int w, QPointF n) {
        ajouter(std::string(NomsPlanetesPeriodes[m]) + " - " + NomsPlanetesPeriodes[w], AgeSurSegment(g, m, n));
        ajouter(std::string(NomsPlanetesPeriodes[w]) + " - " + NomsPlanetesPeriodes[m], AgeSurSegment(g, w, n));
    });
    for (int m = 0; m <= 5; ++m) {
        const double a = longitudes[m], b = longitudes[m + 1];
        // The shorter way round sets the direction: from 350° to 20° the difference is 30°, so
        // forwards; from 20° to 350° it is 330°, so backwards.
        const int sens = NormaliserAngle(b - a) > Pi ? -1 : 1;
        const int sa = int(Trunc(a * RadVersDeg) / 30), sb = int(Trunc(b * RadVersDeg) / 30);
        // Both planets lie in the same sign, so there is no boundary to cross between them.
        if (sa == sb) continue;
        const QPoint p = g.Sommets[m], q = g.Sommets[m + 1];
        int D = sa;
        // The shorter way covers at most half the zodiac, so six boundaries are enough. Adding 12
        // before the remainder keeps D positive: stepping back from 0 gives 11.
        for (int essai = 0; essai < 6; ++essai, D = (D + sens + 12) % 12) {
            // The boundary runs from the centre to one side only, so a crossing with the opposite
            // half of the diameter is not mistaken for this sign. Its length of 8 u reaches the
            // outermost planet's circle.
            const QPoint bord = Polaire(g, D * Pi / 6 + Pi, 8 * g.u);
            double x, y;
            // Boundary D is where sign D begins, so one number serves both directions: going
            // forwards over 0° enters Bélier ("E"), going backwards over it leaves Bélier ("S").
            if (InterSectionSegments(p.x(), p.y(), q.x(), q.y(), g.xc, g.yc, bord.x(), bord.y(), x, y))
                ajouter(std::string(NomsPlanetesPeriodes[m]) + (sens > 0 ? " E " : " S ") + NomsSignesSeptenaire[D],
                        AgeSurSegment(g, m, QPointF(x, y)));
        }
    }
    // Jd is text, so this order matches time only while the whole parts have equally many digits.
    // Being stable, the sort keeps events with the same Jd in the order of the passes above.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const TEvenementSeptenaire& x, const TEvenementSeptenaire& y) { return x.Jd < y.Jd; });
    return liste;
}

// Returns bare points for the printout, in the units of the geometry passed in; that must be the
// geometry just drawn, or the marks miss the line.
TMarquesSeptenaire MarquesSeptenaire(const TGeometrieSeptenaire& g)
{
    TMarquesSeptenaire marques;
    CroisementsCercles(g, true, [&](int, int, QPointF n) { marques.Cercles.push_back(n); });
    CroisementsPropres(g, [&](int, int, QPointF n) { marques.Propres.push_back(n); });
    return marques;
}

// Draws in layers: heading, ring and circles, then boundaries, life line and labels. Labels come
// last because their places depend on all the strokes recorded before them. Angles are in radians.
void DessinerDiagramme(TCanvas& c, TCibleSeptenaire cible, const TGeometrieSeptenaire& g, double vx, double tr,
                       int largeurPage)
{
    const bool ecran = cible == TCibleSeptenaire::Ecran;
    const int u8 = 8 * g.u;
    // The sign ring lies between 1.02 and 1.12 times the outermost radius: for u = 50 that radius
    // is 400, and the ring runs from 408 to 448.
    const int R5 = int(Round(1.12 * u8));
    const int interieur = int(Round(1.02 * u8));
    const double anglesVxTr[2] = {vx + Pi, tr + Pi};
    const char* const etiquettes[2] = {"Vx", "Tr"};
    c.Brush.Style = bsClear;
    c.Pen.Style = psSolid;
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    // Each of the two points: a dot just outside the sign ring, and its name beyond the dot along
    // its ray, `facteur` R5 out, or farther where the dot would reach into it.
    const auto pointNomme = [&](int i, int rayonPoint, double facteur) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0;
        const int distancePoint = int(Round(1.02 * R5));
        const QPoint p = Polaire(g, anglesVxTr[i], distancePoint);
        DessinerRond(c, p.x(), p.y(), rayonPoint, 0);
        c.Brush.Style = bsClear;
        const QString nom = QString::fromUtf8(etiquettes[i]);
        const QSize taille(c.TextWidth(nom), c.TextHeight(nom));
        const int point = 2 * rayonPoint + 2 * c.Pen.Width;
        const double rayon = std::max(facteur * R5, RayonApresGlyphe(distancePoint, anglesVxTr[i], QSize(point, point), taille));
        const QPoint e = Polaire(g, anglesVxTr[i], rayon);
        c.TextOut(e.x() - taille.width() / 2, e.y() - taille.height() / 2, nom);
    };
    if (ecran) {
        const int taille = HauteurEcran() < 600 ? 8 : 10;
        PolicePage(c, QStringLiteral("Arial"), taille);
        EcrireEnTetePage(c, EnTeteDuTheme(), 5, 0, c.TextHeight("A"), {.titre = taille, .lignes = taille, .titreGras = false});
        for (int k = 0; k <= 6; ++k)
            c.Ellipse(g.xc - g.Rayons[k], g.yc - g.Rayons[k], g.xc + g.Rayons[k], g.yc + g.Rayons[k]);
        for (int i = 0; i < 2; ++i) pointNomme(i, 3, 1.05);
        DessinerCouronneSignes(c, g.xc, g.yc, interieur, R5, float(Pi), 8);
    } else {
        PolicePage(c, QStringLiteral("Arial"), 10);
        const int x0 = 5 * c.TextWidth("a"), h = c.TextHeight("A");
        EcrireEnTetePage(c, EnTeteDuTheme(), x0, h, h, {.titreGras = false});
        const QString titre = QString::fromUtf8("Diagramme du septénaire");
        // The title is set against the right margin, and its left edge then aligns the "Vx" and
        // "Tr" lines below it.
        const int xt = largeurPage - c.TextWidth(titre) - x0;
        c.TextOut(xt, h, titre);
        for (int i = 0; i < 2; ++i) {
            PolicePage(c, QStringLiteral("Arial"), 11);
            const int yl = (3 + 2 * i) * h;
            const QString etiquette = QString::fromUtf8(etiquettes[i]) + " : ";
            c.TextOut(xt, yl, etiquette);
            // The longitude follows its label on its line, centred on it, as one reads "Vx : 29f55".
            const int decalage = c.TextWidth(etiquette), hauteurEtiquette = c.TextHeight(etiquette);
            PolicePage(c, QString::fromStdString(NomPoliceSymboles), 8);
            const QString longitude = QString::fromStdString(FormaterLongitudeGlyphe(i == 0 ? vx : tr));
            c.TextOut(xt + decalage, yl + (hauteurEtiquette - c.TextHeight(longitude)) / 2, longitude);
            // Back to Arial before the call: pointNomme measures and writes with whatever font is
            // current, which would otherwise be the symbol font.
            PolicePage(c, QStringLiteral("Arial"), 10);
            pointNomme(i, 10, 1.06);
        }
        ImprimerCouronneSignes(g.xc, g.yc, interieur, R5, float(Pi), 10);
        // Pen and brush are set again so that the circles do not depend on what the ring's drawing
        // leaves behind.
        c.Brush.Style = bsClear;
        c.Pen.Color = 0;
        c.Pen.Width = 3;
        for (int k = 0; k <= 6; ++k)
            c.Ellipse(g.xc - g.Rayons[k], g.yc - g.Rayons[k], g.xc + g.Rayons[k], g.yc + g.Rayons[k]);
        c.Pen.Width = 1;
    }

    // The twelve sign boundaries and the centre.
    c.Pen.Color = 0;
    c.Brush.Style = bsClear;
    // Six full diameters, 30° apart, make the twelve boundaries.
    for (int i = 0; i < 6; ++i) Ligne(c, Polaire(g, i * Pi / 6, u8), Polaire(g, i * Pi / 6 + Pi, u8));
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0;
    DessinerRond(c, g.xc, g.yc, ecran ? 3 : 10, 0);

    // The life line, then the circles' ages and planets and the planets' letters, each in the
    // nearest clear place to the one it labels: no label stands on a line.
    const double marge = std::max(2.0, g.u / 12.0);
    // The margin around strokes grows with the drawing: 2 up to u = 24, and 10 at u = 120. All
    // strokes have to be in this list before the first label looks for a place.
    TObstaclesSeptenaire obstacles;
    obstacles.centre = QPointF(g.xc, g.yc);
    for (int k = 0; k <= 6; ++k) obstacles.cercles.push_back({double(g.Rayons[k]), (ecran ? 0.5 : 1.5) + marge});
    // The sign ring beyond the last circle.
    obstacles.cercles.push_back({double(interieur), 0.5 + marge});
    obstacles.cercles.push_back({double(R5), 0.5 + marge});
    for (int i = 0; i < 6; ++i)
        obstacles.segments.push_back({Polaire(g, i * Pi / 6, u8), Polaire(g, i * Pi / 6 + Pi, u8), 0.5 + marge});
    for (int k = 0; k <= 6; ++k) {
        c.Pen.Width = 1;
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFF0000;
        DessinerRond(c, g.Sommets[k].x(), g.Sommets[k].y(), ecran ? 4 : 15, 0xFF0000);
        // The dot goes in as a segment without length, its radius serving as the half width.
        obstacles.segments.push_back({g.Sommets[k], g.Sommets[k], (ecran ? 4 : 15) + marge});
        if (k > 0) {
            c.Pen.Color = 0x0000FF;
            c.Pen.Width = ecran ? 2 : 10;
            Ligne(c, g.Sommets[k - 1], g.Sommets[k]);
            obstacles.segments.push_back({g.Sommets[k - 1], g.Sommets[k], (ecran ? 1 : 5) + marge});
        }
    }
    c.Pen.Width = 1;
    // The ages and the planets at the ends of the horizontal diameter: each just inside its
    // circle, under the diameter (or over it when the life line passes there), the age at the
    // right end and the planet at the left, stepped towards the centre until clear.
    const auto auBord = [&](const QString& t, int k, bool droite) {
        // The size is measured in the current font, so the caller must choose the font first. The
        // label is to fit between this circle and the next smaller one, or the centre for the
        // first.
        const QSize taille(c.TextWidth(t), c.TextHeight(t));
        const int interieur = k > 0 ? g.Rayons[k - 1] : 0;
        const int ecart = int(std::ceil(marge)) + 1;
        std::vector<QPoint> places;
        // Tries the row under the diameter from the circle inwards, then the row above it. The
        // left end mirrors the right.
        for (int y : {g.yc + ecart, g.yc - ecart - taille.height()})
            for (int d = g.Rayons[k] - ecart - taille.width(); d >= interieur + ecart; d -= std::max(1, ecart / 2))
                places.emplace_back(droite ? g.xc + d : g.xc - d - taille.width(), y);
        // When the gap between the circles is too narrow for the text, no place was offered; the
        // label is then centred on the circle, so that the list is never empty.
        if (places.empty()) places.emplace_back(droite ? g.xc + g.Rayons[k] - taille.width() / 2 : g.xc - g.Rayons[k] - taille.width() / 2,
                                                g.yc - taille.height() / 2);
        const QPoint p = PremierePlaceLibreSeptenaire(obstacles, places, taille);
        // Recorded at once, so the labels that follow keep clear of this one.
        obstacles.boites.push_back(QRectF(p, taille));
        c.TextOut(p.x(), p.y(), t);
    };
    for (int k = 0; k <= 6; ++k) {
        PolicePage(c, QStringLiteral("Arial"), 8);
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0xFFFFFF;
        auBord(QString::fromUtf8(TextesAgesCercles[k]), k, true);
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 8);
        // The symbol font takes letters from "A" for planet 1, so the first circle, planet 2,
        // shows "B".
        auBord(QString(QChar(64 + PlanetesPeriodes[k])), k, false);
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = 0xFFFFFF;
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), ecran ? 10 : 12, 0xFF0000);
    for (int k = 0; k <= 6; ++k) {
        const QString lettre(QChar(64 + PlanetesPeriodes[k]));
        const QSize taille(c.TextWidth(lettre), c.TextHeight(lettre));
        // Inside its circle by the planet's place, else beside it along the circle, else outside.
        std::vector<QPoint> places;
        // An angle in radians that moves the letter by its own width along the circle: a width of
        // 10 on a radius of 100 gives 0.1.
        const double pas = taille.width() / std::max(1.0, double(g.Rayons[k]));
        // Up to 39 places for each letter: three distances from the circle, two inside and one
        // outside, each with the planet's own angle and six steps to either side, nearest first.
        for (double r : {0.4, 0.65, -0.4})
            for (int n = 0; n <= 6; ++n)
                for (int sens : {1, -1}) {
                    // Without a sideways step both directions give the same place, so it is
                    // offered once.
                    if (n == 0 && sens < 0) continue;
                    const QPoint p = Polaire(g, g.Angles[k] + sens * n * pas, Round(g.Rayons[k] - r * g.u));
                    places.emplace_back(p.x() - taille.width() / 2, p.y() - taille.height() / 2);
                }
        const QPoint p = PremierePlaceLibreSeptenaire(obstacles, places, taille);
        obstacles.boites.push_back(QRectF(p, taille));
        c.TextOut(p.x(), p.y(), lettre);
    }
    c.Brush.Style = bsClear;
}

// --- The window ---------------------------------------------------------------------------------

TFormDiagSeptenaire::TFormDiagSeptenaire(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(TitreTheme) + QString::fromUtf8(" - Diagramme septénaire"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto* barre = new QMenuBar(this);
    racine->setMenuBar(barre);
    connect(barre->addAction("Imprimer"), &QAction::triggered, this,
            [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(barre->addAction("Fermer"), &QAction::triggered, this, &QWidget::close);

    // The window takes the desktop's client area, and the picture the whole of it under the menu:
    // the diagram is sized from the picture's own height, so it lies whole in view. (A picture
    // half as tall again as the screen put the lower half of the circle out of view and the left
    // of the ring under the event list.)
    Defilement = new QScrollArea(this);
    Image2 = new TImage;
    // A token size: the real one is known only after the window has been laid out, further down.
    Image2->SetSize(1, 1);
    Defilement->setWidget(Image2);
    racine->addWidget(Defilement);
    GridTest = new TKStringGrid(Image2);
    const char* const titres[4] = {"", "Age", "Date", "Jd"};
    // The Jd column has width 0: its values are in the grid but out of sight.
    const int largeurs[4] = {135, 80, 80, 0};
    for (int c = 0; c < 4; ++c) {
        auto* col = GridTest->Columns().Add();
        col->SetCaption(QString::fromUtf8(titres[c]));
        col->SetWidth(largeurs[c]);
    }
    GridTest->hide();

    Longitudes = LongitudesSeptenaire();
    PointsVxTr[0] = AnglesDerives[1];
    // The second point is the mean of three longitudes, brought back into one turn: 30°, 60° and
    // 90° give 60°.
    PointsVxTr[1] = float(NormaliserAngle((Positions[8][6] + Positions[9][6] + Positions[10][6]) / 3));
    // The instants shown are universal time, as everywhere in the program.
    JourNaissance = JourJulien;
    // Needs only the longitudes and the birth instant, so it can run before the window has a size;
    // Imprimer1Click prints this same list.
    Evenements = CalculerIntersections(Longitudes, JourNaissance);
    GridTest->SetRowCount(int(Evenements.size()));
    for (int r = 0; r < int(Evenements.size()); ++r) {
        const TEvenementSeptenaire& e = Evenements[r];
        GridTest->Columns()[0]->SetValue(r, QString::fromStdString(e.Texte));
        GridTest->Columns()[1]->SetValue(r, QString::fromStdString(e.Age));
        GridTest->Columns()[2]->SetValue(r, QString::fromStdString(e.Date));
        GridTest->Columns()[3]->SetValue(r, QString::fromStdString(e.Jd));
    }
    OccuperBureau(this);
    // Forces the layout now, so that the viewport size read next is that of the enlarged window.
    // The picture takes exactly this size.
    racine->activate();
    const QSize vue = Defilement->maximumViewportSize();
    Image2->SetSize(vue.width(), vue.height());
    // The grid is a child of the picture and lies over its left side, starting at 84 and ending 20
    // above the bottom.
    GridTest->setGeometry(3, 84, 319, vue.height() - 104);
    GridTest->show();
    show();
    DessinerEcran();
}

TFormDiagSeptenaire::~TFormDiagSeptenaire()
{
}

// Repaints the whole picture, so the picture must have its final size before the call.
void TFormDiagSeptenaire::DessinerEcran()
{
    Image2->Picture().fill(Qt::white);
    const int W = Image2->width(), yc = Image2->height() / 2;
    // The diagram keeps to the right of the picture; a picture narrower than it is tall gets a
    // smaller diagram, its sign ring and "Vx"/"Tr" labels (9.6 units out) still within it.
    const int u = std::max(1, std::min(int(Round(Image2->height() / 20.0)), int(W / 19.5)));
    const int rayon = int(std::ceil(9.6 * u));
    // Prefers a centre half the height away from the right edge, then keeps the full radius inside
    // the picture. At 1600 by 900, u is 45, the radius 432 and the centre 1150; at 780 by 900, u
    // is 40, the radius 384 and the centre 384.
    const int xc = std::min(W - rayon, std::max(W - yc, rayon));
    const TGeometrieSeptenaire g = GeometrieSeptenaire(Longitudes, xc, yc, u);
    DessinerDiagramme(Image2->Canvas(), TCibleSeptenaire::Ecran, g, PointsVxTr[0], PointsVxTr[1], Image2->width());
    Image2->update();
}

// Builds a new geometry for the page and takes the event texts from the list made at opening.
void TFormDiagSeptenaire::Imprimer1Click()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& imprimante) {
        ReinitialiserCrayonImprimante();
        TCanvas& c = imprimante.Canvas();
        const int largeur = imprimante.PageWidth();
        // The diagram fills a square at the top of the page: labels reach about 9.6 units from the
        // centre, so some 19.2 of the 21 units in the width are used.
        const TGeometrieSeptenaire g = GeometrieSeptenaire(Longitudes, largeur / 2, largeur / 2, largeur / 21);
        DessinerDiagramme(c, TCibleSeptenaire::Imprimante, g, PointsVxTr[0], PointsVxTr[1], largeur);

        // Calculated from the page geometry, so the crosses and dots fall on the line just drawn.
        const TMarquesSeptenaire marques = MarquesSeptenaire(g);
        PolicePage(c, QStringLiteral("Arial"), 12, 0x008000);
        c.Brush.Style = bsClear;
        for (const QPointF& n : marques.Cercles)
            c.TextOut(int(Round(n.x())) - c.TextWidth("+") / 2, int(Round(n.y())) - c.TextHeight("+") / 2, "+");
        c.Pen.Width = 6;
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0;
        for (const QPointF& n : marques.Propres) DessinerRond(c, int(Round(n.x())), int(Round(n.y())), 26, 0);
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;

        PolicePage(c, QStringLiteral("Arial"), 10);
        // The line height comes from the size 10 font and the column widths from size 8, so the
        // order of the font changes matters.
        const int h = c.TextHeight("A"), wa = c.TextWidth("a");
        PolicePage(c, QStringLiteral("Arial"), 8);
        const int wx = c.TextWidth("x");
        // The list starts one line below the diagram's lowest labels, 9.6 units under the centre.
        const int haut = int(Round(1.2 * 8 * g.u)) + g.yc + h;
        for (int i = 0; i < int(Evenements.size()); ++i) {
            const TEvenementSeptenaire& e = Evenements[i];
            // Columns hold 21 events each: event 25, counted from 0, goes to the second column,
            // fifth line.
            const int x = 5 * wa + 46 * wx * (i / 21), y = haut + (i % 21) * h;
            c.TextOut(x, y, e.Texte);
            c.TextOut(x + 21 * wx, y, e.Age);
            c.TextOut(x + 31 * wx, y, e.Date);
        }
    });
}

void TFormDiagSeptenaire::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
