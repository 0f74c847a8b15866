#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/CanvasEncombrement.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/Transforms.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

bool FondsSignesColores = false;

namespace {
constexpr TColor GrisAspect108 = 0x787878;
constexpr TColor BleuBiRoue = 0xFF8C02;


// Size options are signed increments stored in a byte.
int Increment(uint8_t v) { return static_cast<int8_t>(v); }




void PoliceSymbolesOutilsThemeDessin(TCanvas& c) { c.Font.SetName(NomPoliceSymboles); }

// The aspect grids always show the ascendant and the midheaven beside the points on display.
bool VisibleDansGrille(int p) { return PointAffiche(p) || p == 11 || p == 12; }

// Aspect lines drawn from a grid are thinner on a small screen.
int EpaisseurLignesGrille() { return HauteurEcran() < 800 ? 1 : 2; }

void Gras(TCanvas& c, bool gras)
{
    if (gras) c.Font.Style |= fsBold;
    else c.Font.Style &= static_cast<TFontStyles>(~fsBold);
}

// The four angles of the current chart in their fixed order: Ascendant, IC, Descendant, MC.
std::array<double, 4> QuatreAngles(double asc, double mc)
{
    return {asc, mc + Pi, asc + Pi, mc};
}

int DemiHauteurPolice(const TCanvas& c) { return Arrondi(std::abs(c.FontHeight()) / 2.0); }

// The one-degree, five-degree and ten-degree ticks of a sign ring, drawn from 'de' to 'vers'
// (outer edge first or last), each broken where it would run through one of the boxes `evitees`.
void DessinerGraduations(TCanvas& c, int X, int Y, int exterieur, int largeur, float depart,
                         bool depuisExterieur, const std::vector<QRect>& evitees = {})
{
    auto tick = [&](int d, int longueur) {
        const double a = depart + d * DegVersRad;
        if (!evitees.empty())
            LigneHorsBoites(c, PointRoue(X, Y, exterieur - longueur, a), PointRoue(X, Y, exterieur, a), evitees, 1);
        else if (depuisExterieur) LigneRadiale(c, X, Y, exterieur, exterieur - longueur, a);
        else LigneRadiale(c, X, Y, exterieur - longueur, exterieur, a);
    };
    const int t1 = Arrondi(0.1 * largeur);
    for (int d = 0; d <= 359; ++d) tick(d, t1);
    for (int d = 5; d <= 355; d += 5) tick(d, d % 10 != 0 ? Arrondi(0.2 * largeur) : Arrondi(0.3 * largeur));
}

// The filled band between two radii from angle a1 counter-clockwise to a2: what the flood fill of
// a sign sector covers.
std::vector<QPoint> SecteurAnneau(int X, int Y, int interieur, int exterieur, double a1, double a2)
{
    std::vector<QPoint> pts;
    const int n = std::max(4, static_cast<int>(std::ceil((a2 - a1) / DegVersRad)));
    for (int k = 0; k <= n; ++k) pts.push_back(PointRoue(X, Y, exterieur, a1 + (a2 - a1) * k / n));
    for (int k = n; k >= 0; --k) pts.push_back(PointRoue(X, Y, interieur, a1 + (a2 - a1) * k / n));
    return pts;
}

// --- Aspect lines ---

enum class Support { Ecran, Papier, Grille };

// Line between two points in the look of aspect n; false when the aspect has no line.
bool TracerLigneAspect(TCanvas& c, QPoint a, QPoint b, int n, TColor couleur, int epaisseur, Support support,
                       bool septile16)
{
    auto tirets = [&](int ecran, int papier, int grille) {
        return support == Support::Ecran ? ecran : support == Support::Papier ? papier : grille;
    };
    c.Pen.Color = couleur;
    c.Pen.Width = epaisseur;
    switch (n) {
    case 3: case 5: case 7:
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tirets(3, 12, 3), epaisseur, couleur, 1);
        return true;
    case 4: case 6:
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 0, epaisseur, couleur, 0);
        return true;
    case 8:
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tirets(14, 60, 14), epaisseur, couleur, 2);
        return true;
    case 9:
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tirets(14, 60, 14), epaisseur, couleur, 1);
        return true;
    case 16:
        if (!septile16) return false;
        [[fallthrough]];
    case 11: case 15:
        TracerTiretsS(c, a.x(), a.y(), b.x(), b.y(), tirets(20, 60, 20), epaisseur, couleur, 0);
        return true;
    case 12: case 14:
        TracerTiretsFleches(c, a.x(), a.y(), b.x(), b.y(), tirets(20, 60, 20), epaisseur, couleur, 0);
        return true;
    case 13:
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 3, epaisseur, GrisAspect108, 1);
        return true;
    default:
        return false;
    }
}

// First aspect in table order that is switched on and holds, else 0.
int PremierAspectOutilsThemeDessin(double l1, double l2)
{
    for (int n = 1; n <= NbAspects; ++n)
        if (AspectsActifs[n] == 'o' && AspectTient(l1, l2, n, OrbesAspects)) return n;
    return 0;
}

// The aspect glyph written on the middle of its line, on a box of the background colour.
void GlypheSurLigne(TCanvas& c, QPoint a, QPoint b, int n, TColor couleur, int hw, int hh)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Font.Size = 8;
    c.Font.Color = couleur;
    const int mx = Arrondi((a.x() + b.x()) / 2.0), my = Arrondi((a.y() + b.y()) / 2.0);
    c.TextOut(mx - hw, my - hh, CarAnsi(185 + n));
    c.Brush.Style = bsClear;
}

int SigneDeclinaison(float d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

void LignesAsteroides(TCanvas& c, int X, int Y, int R, uint8_t colP, uint8_t colA, float depart, bool papier)
{
    const int r = Arrondi(0.95 * R);
    std::vector<int> premiers;
    for (int p = 1; p <= 10; ++p)
        if (PointAffiche(p)) premiers.push_back(p);
    premiers.push_back(15);
    for (int p = 16; p <= 20; ++p)
        if (PointAffiche(p)) premiers.push_back(p);
    std::vector<int> seconds;
    for (int q = 16; q <= (papier ? 21 : 20); ++q)
        if (PointAffiche(q)) seconds.push_back(q);
    for (int p : premiers)
        for (int q : seconds)
            for (int n = 3; n <= 15; ++n) {
                if (AspectsActifs[n] != 'o' || !AspectTient(Positions[p][colP], Positions[q][colA], n, OrbesAspects))
                    continue;
                const QPoint a = PointRoue(X, Y, r, Positions[p][colP] + depart);
                const QPoint b = PointRoue(X, Y, r, Positions[q][colA] + depart);
                if (papier) {
                    const TColor couleur = ImpressionCouleur ? CouleurAspectImpression[n] : clBlack;
                    TracerLigneAspect(c, a, b, n, couleur, 5, Support::Papier, false);
                } else {
                    TracerLigneAspect(c, a, b, n, CouleurAspectEcran[n], 2, Support::Ecran, false);
                }
            }
    if (papier) c.Pen.Style = psSolid;
}

}  // namespace

bool PointAffiche(int p) { return p >= 1 && p < 256 && PointsAffiches[p] && !PointsIndisponibles[p]; }

// --- Conventions --------------------------------------------------------------------------------

QPoint PointRoue(int X, int Y, double rayon, double angle)
{
    return QPoint(X + Arrondi(rayon * std::cos(angle)), Y - Arrondi(rayon * std::sin(angle)));
}

QPoint CentreDansAnneau(int X, int Y, QPoint P, const QRect& boite, double interieur, double exterieur, bool* loge)
{
    const double angle = std::atan2(-(P.y() - Y), P.x() - X), r0 = std::hypot(P.x() - X, P.y() - Y);
    // How far the box, about the point at radius r, runs across the inner or the outer circle.
    const auto debord = [&](double r) {
        const QRect b = boite.translated(PointRoue(X, Y, r, angle));
        const double g = b.left() - X, d = b.left() + b.width() - X, h = b.top() - Y, bas = b.top() + b.height() - Y;
        const double pres = std::hypot(g > 0 ? g : d < 0 ? -d : 0, h > 0 ? h : bas < 0 ? -bas : 0);
        const double loin = std::hypot(std::max(std::fabs(g), std::fabs(d)), std::max(std::fabs(h), std::fabs(bas)));
        return std::max(interieur - pres, loin - exterieur);
    };
    double meilleur = r0, moindre = debord(r0);
    // The nearest place where it fits.
    for (int ecart = 1; moindre > 0 && ecart <= exterieur - interieur; ++ecart)
        for (const int sens : {1, -1}) {
            const double r = r0 + sens * ecart, e = debord(r);
            if (r > 0 && e <= 0 && e < moindre) {
                meilleur = r;
                moindre = e;
            }
        }
    if (loge) *loge = moindre <= 0;
    return moindre <= 0 ? PointRoue(X, Y, meilleur, angle) : P;
}

double RayonApresGlyphe(double rayonGlyphe, double angle, QSize glyphe, QSize etiquette)
{
    const double cx = std::fabs(std::cos(angle)), sy = std::fabs(std::sin(angle));
    const double dx = cx > 1e-6 ? (glyphe.width() + etiquette.width()) / 2.0 / cx : 1e12;
    const double dy = sy > 1e-6 ? (glyphe.height() + etiquette.height()) / 2.0 / sy : 1e12;
    return rayonGlyphe + std::min(dx, dy) + 2;
}

double RayonDansCercle(double rayon, double angle, QSize boite)
{
    // The farthest corner of the box centred at d along the unit ray u lies at
    // sqrt(d^2 + 2 d p + q) from the centre, p the box's half extent along u, q its half diagonal
    // squared.
    const double w = boite.width() / 2.0, h = boite.height() / 2.0;
    const double p = std::fabs(std::cos(angle)) * w + std::fabs(std::sin(angle)) * h, q = w * w + h * h;
    return std::sqrt(std::max(0.0, p * p - q + rayon * rayon)) - p;
}

void Ligne(TCanvas& c, QPoint a, QPoint b)
{
    c.MoveTo(a.x(), a.y());
    c.LineTo(b.x(), b.y());
}

void Ligne(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

std::vector<std::pair<QPoint, QPoint>> MorceauxHorsBoites(QPoint a, QPoint b, const std::vector<QRect>& boites,
                                                          int marge)
{
    // The parts of the segment (as parameters 0..1) inside each box grown by the margin, merged.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    std::vector<std::pair<double, double>> caches;
    for (const QRect& r : boites) {
        const double g = r.left() - marge, d = r.right() + 1 + marge, h = r.top() - marge, bas = r.bottom() + 1 + marge;
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x() - g, d - a.x(), a.y() - h, bas - a.y()};
        bool dehors = false;
        for (int i = 0; i < 4 && !dehors; ++i) {
            if (p[i] == 0) {
                dehors = q[i] < 0;
                continue;
            }
            const double u = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, u);
            else t1 = std::min(t1, u);
            dehors = t0 > t1;
        }
        if (!dehors) caches.emplace_back(t0, t1);
    }
    std::sort(caches.begin(), caches.end());
    const auto point = [&](double t) { return QPoint(Arrondi(a.x() + t * dx), Arrondi(a.y() + t * dy)); };
    std::vector<std::pair<QPoint, QPoint>> morceaux;
    double debut = 0;
    for (const auto& [t0, t1] : caches) {
        if (t0 > debut) morceaux.emplace_back(point(debut), point(t0));
        debut = std::max(debut, t1);
    }
    if (debut < 1) morceaux.emplace_back(point(debut), b);
    return morceaux;
}

void LigneHorsBoites(TCanvas& c, QPoint a, QPoint b, const std::vector<QRect>& boites, int marge)
{
    for (const auto& [debut, fin] : MorceauxHorsBoites(a, b, boites, marge)) Ligne(c, debut, fin);
}

void LigneAutourBoites(TCanvas& c, QPoint a, QPoint b, const std::vector<QRect>& boites, int marge)
{
    const double longueur = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (longueur < 1) return;
    const double ux = (b.x() - a.x()) / longueur, uy = (b.y() - a.y()) / longueur;
    // Along the line and across it, from a.
    const auto le = [&](QPointF p) { return (p.x() - a.x()) * ux + (p.y() - a.y()) * uy; };
    const auto en = [&](QPointF p) { return -(p.x() - a.x()) * uy + (p.y() - a.y()) * ux; };
    const auto point = [&](double t, double d) {
        return QPoint(Arrondi(a.x() + t * ux - d * uy), Arrondi(a.y() + t * uy + d * ux));
    };
    // The boxes the line meets, as the stretches of it they hide, merged where they overlap.
    struct Cache {
        double t0, t1;
        std::vector<QRect> boites;
    };
    std::vector<Cache> caches;
    for (const QRect& r : boites) {
        const auto morceaux = MorceauxHorsBoites(a, b, {r}, marge);
        if (morceaux.size() == 1 && morceaux[0].first == a && morceaux[0].second == b) continue;
        // The stretch hidden: between the pieces left, or at an end.
        double t0 = 0, t1 = longueur;
        if (morceaux.empty()) {
        } else if (morceaux.size() == 2) {
            t0 = le(morceaux[0].second);
            t1 = le(morceaux[1].first);
        } else if (morceaux[0].first == a) {
            t0 = le(morceaux[0].second);
        } else {
            t1 = le(morceaux[0].first);
        }
        caches.push_back({t0, t1, {r}});
    }
    std::sort(caches.begin(), caches.end(), [](const Cache& x, const Cache& y) { return x.t0 < y.t0; });
    std::vector<Cache> groupes;
    for (Cache& k : caches) {
        if (!groupes.empty() && k.t0 <= groupes.back().t1) {
            groupes.back().t1 = std::max(groupes.back().t1, k.t1);
            groupes.back().boites.push_back(k.boites.front());
        } else {
            groupes.push_back(std::move(k));
        }
    }
    // The line stops at a box it starts or ends in (a pointer short of its own glyph); it goes
    // round a box it would run through, bent beside it rather than cut around it, so that the
    // label stands clear of it and no piece of it runs on, in line, past the other side. Where
    // both ways round would cross another text the surface shows, it is cut around the box.
    const TEncombrement* dessin = c.Encombrement();
    const std::vector<QRect> textes = dessin ? dessin->BoitesTextes() : std::vector<QRect>();
    const auto clair = [&](QPoint p, QPoint q, const std::vector<QRect>& siennes) {
        for (const QRect& t : textes) {
            if (std::find(siennes.begin(), siennes.end(), t) != siennes.end()) continue;
            const auto m = MorceauxHorsBoites(p, q, {t}, 0);
            if (!(m.size() == 1 && m[0].first == p && m[0].second == q)) return false;
        }
        return true;
    };
    std::vector<std::vector<QPoint>> traces(1);
    double debut = 0;
    bool fin = false;
    for (size_t g = 0; g < groupes.size() && !fin; ++g) {
        const Cache& k = groupes[g];
        if (k.t0 <= 0.5) {
            debut = k.t1;
            continue;
        }
        if (traces.back().empty()) traces.back().push_back(point(debut, 0));
        if (k.t1 >= longueur - 0.5) {
            traces.back().push_back(point(k.t0, 0));
            fin = true;
            break;
        }
        double avant = k.t0, apres = k.t1, gauche = 0, droite = 0;
        for (const QRect& r : k.boites) {
            const QRectF gr = QRectF(r).adjusted(-marge - 1, -marge - 1, marge + 2, marge + 2);
            for (const QPointF q : {gr.topLeft(), gr.topRight(), gr.bottomLeft(), gr.bottomRight()}) {
                avant = std::min(avant, le(q));
                apres = std::max(apres, le(q));
                gauche = std::min(gauche, en(q));
                droite = std::max(droite, en(q));
            }
        }
        avant = std::max(avant, debut);
        const double suite = g + 1 < groupes.size() ? std::max(apres, groupes[g + 1].t0) : longueur;
        // Far enough aside that the pieces before and after the box are no longer one line.
        const double cotes[2] = {-gauche < droite ? std::min(gauche, -3.0) : std::max(droite, 3.0),
                                 -gauche < droite ? std::max(droite, 3.0) : std::min(gauche, -3.0)};
        bool contourne = false;
        for (const double ecart : cotes) {
            const QPoint w1 = point(avant, ecart), w2 = point(apres, ecart);
            if (clair(traces.back().back(), w1, k.boites) && clair(w1, w2, k.boites) &&
                clair(w2, point(suite, 0), k.boites)) {
                traces.back().push_back(w1);
                traces.back().push_back(w2);
                contourne = true;
                break;
            }
        }
        if (!contourne) {
            traces.back().push_back(point(k.t0, 0));
            traces.push_back({point(k.t1, 0)});
            debut = k.t1;
            continue;
        }
        debut = apres;
    }
    if (!fin) {
        if (traces.back().empty()) traces.back().push_back(point(debut, 0));
        if (debut < longueur) traces.back().push_back(b);
    }
    for (const std::vector<QPoint>& trace : traces)
        for (size_t i = 0; i + 1 < trace.size(); ++i)
            if (trace[i] != trace[i + 1]) Ligne(c, trace[i], trace[i + 1]);
}

void LigneRadiale(TCanvas& c, int X, int Y, double r1, double r2, double angle)
{
    Ligne(c, PointRoue(X, Y, r1, angle), PointRoue(X, Y, r2, angle));
}

float AngleDepartTheme(double ascendant)
{
    if (Orientation == 'd') return 0.0f;
    if (Orientation == 'o' && SystemeMaisons != 0) return static_cast<float>(Pi - ascendant);
    return static_cast<float>(Pi);
}

void ReinitialiserCrayonImprimante()
{
    TCanvas& c = Printer().Canvas();
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsClear;
}

void DessinerQuadrillage(TCanvas& c, int gauche, int haut, int taille, uint8_t nbColonnes, uint8_t nbLignes)
{
    c.Pen.Width = 1;
    c.Pen.Color = clSilver;
    for (int i = 0; i <= nbLignes; ++i) Ligne(c, gauche, haut + i * taille, gauche + nbColonnes * taille, haut + i * taille);
    for (int j = 0; j <= nbColonnes; ++j) Ligne(c, gauche + j * taille, haut, gauche + j * taille, haut + nbLignes * taille);
}

void DessinerTraitsPlanetes(TCanvas& c, int X, int Y, int rayon, int epaisseur, float depart)
{
    c.Pen.Width = epaisseur;
    c.Pen.Color = clBlack;
    const int r0 = Arrondi(0.95 * rayon);
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (PointAffiche(p)) LigneRadiale(c, X, Y, r0, rayon, Positions[p][1] + depart);
    }
    if (SystemeMaisons != 0) {
        LigneRadiale(c, X, Y, r0, rayon, Positions[11][1] + depart);
        LigneRadiale(c, X, Y, r0, rayon, Positions[12][1] + depart);
    }
}

// --- Sign ring ----------------------------------------------------------------------------------

namespace {
// Whether the radius from (X, Y) along `angle` passes within `marge` pixels of the box.
bool SigneTraverseParRayon(int X, int Y, const QRect& b, double angle, double marge)
{
    const double ux = std::cos(angle), uy = -std::sin(angle);
    double bas = 1e9, haut = -1e9;
    bool devant = false;
    for (const QPoint& q : {b.topLeft(), b.topRight() + QPoint(1, 0), b.bottomLeft() + QPoint(0, 1),
                            b.bottomRight() + QPoint(1, 1)}) {
        const double dx = q.x() - X, dy = q.y() - Y;
        devant = devant || dx * ux + dy * uy > 0;
        const double travers = -dx * uy + dy * ux;
        bas = std::min(bas, travers);
        haut = std::max(haut, travers);
    }
    return devant && bas <= marge && haut >= -marge;
}
}  // namespace

void DessinerCouronneSignes(TCanvas& c, int X, int Y, int interieur, int exterieur, float depart, uint8_t taille)
{
    DessinerCouronneSignes(c, X, Y, interieur, exterieur, depart, taille, CouleurTrait);
}

void DessinerCouronneSignes(TCanvas& c, int X, int Y, int interieur, int exterieur, float depart, uint8_t taille,
                            TColor trait)
{
    const int largeur = exterieur - interieur;
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Color = clWhite;
    c.Font.Size = taille + Increment(c.EstImprimante() ? TailleSignesImpression : TailleSignesEcran);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    DessinerRond(c, X, Y, exterieur, trait);
    DessinerRond(c, X, Y, interieur, trait);

    // The sectors take the element colour of the glyph they carry. The sectors are filled as
    // shapes rather than flooded from the glyph point: smoothing or a printer cannot leak them.
    const double g = RotationSignes + depart + Pi / 12;
    const TBrushStyle brosseAvant = c.Brush.Style;
    c.Pen.Style = psClear;
    c.Brush.Style = bsSolid;
    for (int i = 0; i < 12; ++i) {
        const double a = g + i * Pi / 6;
        const double debut = depart + std::floor((a - depart) / (Pi / 6)) * (Pi / 6);
        c.Brush.Color = CouleurFondSigneEcran[i % 4];
        c.Polygon(SecteurAnneau(X, Y, interieur, exterieur, debut, debut + Pi / 6));
    }
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    DessinerRond(c, X, Y, exterieur, trait);
    DessinerRond(c, X, Y, interieur, trait);
    c.Brush.Style = brosseAvant;

    const int h = Arrondi((interieur - exterieur) * 0.1 + (exterieur + interieur) * 0.5);
    for (int i = 0; i < 12; ++i) LigneRadiale(c, X, Y, interieur - 1, exterieur + 1, depart + i * Pi / 6);

    // Where the glyphs stand, worked out before the ticks: a ring that holds a glyph between its
    // circles but not between its inner circle and its longer ticks has those ticks stop at the
    // glyph's ink (a glyph taller than its ring stands over the ticks as over the circles).
    const int t = DemiHauteurPolice(c);
    std::vector<QPoint> coins;
    std::vector<QRect> encres;
    if (!RoueDomitudes) {
        // The bodies' ticks (inside the ring) and leaders (outside) lie on one radius at the body's
        // longitude: a glyph across that radius would stand in the gap between them. The glyph
        // takes the nearest place along the ring, within its sector, that no such radius crosses.
        std::vector<double> rayons;
        for (int i = 1; i <= NbPointsAffiches; ++i)
            if (PointAffiche(PointsGlyphes[i])) rayons.push_back(Positions[PointsGlyphes[i]][1] + depart);
        if (SystemeMaisons != 0) {
            rayons.push_back(Positions[11][1] + depart);
            rayons.push_back(Positions[12][1] + depart);
        }
        const QFontMetrics metriques(c.PoliceQt());
        const double marge = c.Pen.Width / 2.0;
        for (int i = 0; i < 12; ++i) {
            const QString lettre = CarAnsi(97 + i);
            const QSize taille(c.TextWidth(lettre), c.TextHeight(lettre));
            const double milieu = g + i * Pi / 6;
            const double debut = depart + std::floor((milieu - depart) / (Pi / 6)) * (Pi / 6);
            // The glyph's ink within the ring, off its two circles' strokes, where a narrow ring
            // would have its corners across them.
            const QRect encre = metriques.tightBoundingRect(lettre).translated(-t, -t + metriques.ascent());
            bool loge = false;
            QPoint P = CentreDansAnneau(X, Y, PointRoue(X, Y, h, milieu), encre, interieur + marge, exterieur - marge, &loge);
            for (int pas = 0; pas <= 28; ++pas) {
                const double a = milieu + (pas % 2 ? 1 : -1) * ((pas + 1) / 2) * 0.5 * DegVersRad;
                bool logeQ = false;
                const QPoint Q =
                    CentreDansAnneau(X, Y, PointRoue(X, Y, h, a), encre, interieur + marge, exterieur - marge, &logeQ);
                const QRect b(QPoint(Q.x() - t, Q.y() - t), taille);
                bool libre = !SigneTraverseParRayon(X, Y, b, debut, 1) && !SigneTraverseParRayon(X, Y, b, debut + Pi / 6, 1);
                for (const double r : rayons) libre = libre && !SigneTraverseParRayon(X, Y, b, r, 2);
                if (libre) {
                    P = Q;
                    loge = logeQ;
                    break;
                }
            }
            coins.push_back(P - QPoint(t, t));
            if (loge) encres.push_back(encre.translated(P));
        }
    }
    DessinerGraduations(c, X, Y, exterieur, largeur, depart, false, encres);

    if (!RoueDomitudes) {
        const TBrushStyle avant = c.Brush.Style;
        c.Brush.Style = bsClear;  // the glyphs sit on their sector's colour
        c.Font.Color = trait;
        std::vector<QRect> signes;
        for (int i = 0; i < 12; ++i) {
            const QString lettre = CarAnsi(97 + i);
            c.TextOut(coins[i].x(), coins[i].y(), lettre);
            signes.emplace_back(coins[i], QSize(c.TextWidth(lettre), c.TextHeight(lettre)));
        }
        c.RetenirSignesRoue(QPoint(X, Y), std::move(signes));
        c.Brush.Style = avant;
    } else {
        c.RetenirSignesRoue(QPoint(X, Y), {});
    }
    c.Brush.Color = CouleurFond;
}

void PolicePage(TCanvas& c, const QString& nom, int taille, TColor couleur, TFontStyles style)
{
    c.Font.Name = nom;
    c.Font.Size = taille;
    c.Font.Color = couleur;
    c.Font.Style = style;
    c.Font.Orientation = 0;
}

void EcrirePiedDePage(TCanvas& c, int droite, int haut, int retrait)
{
    const int fin = droite - retrait * c.TextWidth(QStringLiteral("x"));
    const QString banniere = QString::fromUtf8(BanniereProduit).trimmed(), auteur = QString::fromUtf8(NomAuteurPied);
    c.TextOut(fin - c.TextWidth(banniere), haut, banniere);
    c.TextOut(fin - c.TextWidth(auteur), haut + c.TextHeight(banniere), auteur);
}

std::vector<QRect> BoitesSignesRoue(const TCanvas& c, int X, int Y)
{
    const std::vector<QRect>* boites = c.SignesRoue(QPoint(X, Y));
    return boites ? *boites : std::vector<QRect>();
}

namespace {

// Every printed sign ring ends alike: degree ticks, the twelve sign boundaries, a white inner disc
// and the centre dot.
void FinirCouronneImprimee(TCanvas& c, int X, int Y, int interieur, int exterieur, float depart)
{
    c.Pen.Width = 2;
    DessinerGraduations(c, X, Y, exterieur, exterieur - interieur, depart, true);
    for (int i = 0; i < 12; ++i) LigneRadiale(c, X, Y, exterieur, interieur, depart + i * Pi / 6);
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    DessinerRond(c, X, Y, interieur, clBlack);
    DessinerRond(c, X, Y, 2, clBlack);
}

// The twelve sign glyphs of a printed ring, centred on radius `rayon`, remembered for the pointers
// that cross the ring. With `enCouleurs` each glyph takes its element's colour over a grey shadow
// two pixels down and right, and its box takes the shadow in; without, the font's colour is kept.
void EcrireSignesImprimes(TCanvas& c, int X, int Y, int rayon, float depart, bool enCouleurs)
{
    std::vector<QRect> signes;
    if (!RoueDomitudes) {
        c.Brush.Style = bsClear;
        const int t = DemiHauteurPolice(c);
        const double g = RotationSignes + depart + Pi / 12;
        const int ombre = enCouleurs && ImpressionCouleur ? 2 : 0;
        for (int i = 0; i < 12; ++i) {
            const QString signe = CarAnsi(97 + i);
            const QPoint P = PointRoue(X, Y, rayon, g + i * Pi / 6);
            if (ombre) {
                c.Font.Color = clGray;
                c.TextOut(P.x() - t + ombre, P.y() - t + ombre, signe);
            }
            if (enCouleurs) c.Font.Color = ImpressionCouleur ? CouleurGlypheSigneImpression[i % 4] : clBlack;
            c.TextOut(P.x() - t, P.y() - t, signe);
            signes.emplace_back(QPoint(P.x() - t, P.y() - t),
                                QSize(c.TextWidth(signe) + ombre, c.TextHeight(signe) + ombre));
        }
    }
    c.RetenirSignesRoue(QPoint(X, Y), std::move(signes));
}

}  // namespace

void ImprimerCouronneSignes(int X, int Y, int interieur, int exterieur, float depart, uint8_t taille)
{
    if (FondsSignesColores) {
        ImprimerCouronneSignesColoree(X, Y, interieur, exterieur, depart, taille);
        return;
    }
    TCanvas& c = Printer().Canvas();
    const int largeur = exterieur - interieur;
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Size = taille + Increment(TailleSignesImpression);
    const int hg = interieur + Arrondi(0.4 * largeur);
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    DessinerRond(c, X, Y, exterieur, clBlack);
    EcrireSignesImprimes(c, X, Y, hg, depart, true);
    if (!RoueDomitudes) c.Brush.Style = bsSolid;
    FinirCouronneImprimee(c, X, Y, interieur, exterieur, depart);
}

void ImprimerCouronneSignesColoree(int X, int Y, int interieur, int exterieur, float depart, uint8_t taille)
{
    TCanvas& c = Printer().Canvas();
    const int largeur = exterieur - interieur;
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Size = taille;
    const int hg = interieur + Arrondi(0.4 * largeur);
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Font.Color = clBlack;
    for (int i = 0; i < 12; ++i) {
        c.Brush.Color = ImpressionCouleur ? CouleurFondSigneImpression[i % 4] : clWhite;
        const QPoint a = PointRoue(X, Y, exterieur, depart + i * Pi / 6);
        const QPoint b = PointRoue(X, Y, exterieur, depart + (i + 1) * Pi / 6);
        c.Pie(X - exterieur, Y - exterieur, X + exterieur, Y + exterieur, a.x(), a.y(), b.x(), b.y());
    }
    EcrireSignesImprimes(c, X, Y, hg, depart, false);
    FinirCouronneImprimee(c, X, Y, interieur, exterieur, depart);
}

// --- Houses and axes ----------------------------------------------------------------------------

namespace {

// The radius of the house numerals written outside the house ring's circle `cercle`.
int RayonNumerosMaisons(bool papier, bool derivee, int cercle)
{
    return derivee ? Arrondi((papier ? 1.05 : 1.03) * cercle) : Arrondi((papier ? 1.05 : 1.035) * cercle);
}

// The width of the house ring's circle, on which its numerals stand outside.
int EpaisseurCercleMaisons(bool papier) { return papier ? 4 : 2; }

// The top left corner of house i's numeral, centred by a width w and a height h (its ink `largeur`
// wide from the corner) on the ring of radius n, or farther out along its radius as far as needed
// for the whole numeral to stand outside the circle of radius `cercle` drawn `epaisseur` wide: a
// wide numeral ("XII") across the middle of a house near the horizontal stood on the circle.
QPoint CoinNumeroMaison(int X, int Y, int n, int cercle, int epaisseur, int i, float depart, int w, int h, int largeur)
{
    const double milieu = MiPointAngulaire(Cuspides[i == 12 ? 1 : i + 1], Cuspides[i]) + depart;
    const QPoint P = CentreDansAnneau(X, Y, PointRoue(X, Y, n, milieu), QRect(-w / 2, -h / 2, largeur, h),
                                      cercle + epaisseur / 2.0 + 1, 1e6);
    return QPoint(P.x() - w / 2, P.y() - h / 2);
}

// The top left corner of an angle's name, of size w x h, along the surface angle `a`: on the ring
// `rayon`, or beyond the cusp's degrees of size `degres` on the ring `rayonDegres` when one is
// given, far enough out that the two level boxes part across or along the axis, whichever comes
// first.
QPoint CoinNomAngle(int X, int Y, int rayon, double a, int rayonDegres, QSize degres, int w, int h)
{
    double r = rayon;
    if (rayonDegres > 0) {
        const double dx = (degres.width() + w) / 2.0 + 2, dy = (degres.height() + h) / 2.0 + 2;
        const double ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
        const double ecart = std::min(ca > 1e-6 ? dx / ca : 1e9, sa > 1e-6 ? dy / sa : 1e9);
        r = std::max(r, rayonDegres + std::ceil(ecart));
    }
    return QPoint(Arrondi(X + r * std::cos(a) - w / 2), Arrondi(Y - r * std::sin(a) - h / 2));
}

const char* const NomsAnglesRoue[4] = {"AS", "FC", "DS", "MC"};

// What the full house ring and its derived variant share.
void RoueMaisons(TCanvas& c, int X, int Y, int interieur, int cercle, int taille, TColor couleur, float depart,
                 bool derivee, uint8_t premiere, int rayonDegres = 0, QSize degres = QSize())
{
    const bool papier = c.EstImprimante();
    c.Pen.Color = papier && !ImpressionCouleur ? clBlack : couleur;
    c.Pen.Width = EpaisseurCercleMaisons(papier);
    c.Brush.Style = bsClear;
    DessinerRond(c, X, Y, cercle, c.Pen.Color);

    auto numero = [&](int i) {
        if (!derivee || premiere == 0) return i;
        int o = i - premiere + 1;
        if (o <= 0) o += 12;
        return o;
    };
    c.Pen.Color = clBlack;
    for (int i = 1; i <= 12; ++i) {
        const int o = numero(i);
        const bool angulaire = (o == 1 || o == 4 || o == 7 || o == 10);
        if (angulaire) {
            c.Pen.Width = papier ? 8 : 3;
            c.Pen.Color = (!papier || ImpressionCouleur) ? clRed : clBlack;
        } else {
            c.Pen.Width = papier ? 3 : 2;
            if (!papier) c.Pen.Color = couleur;
            else if (!ImpressionCouleur) c.Pen.Color = clBlack;
            else c.Pen.Color = derivee ? CouleurMaisons : couleur;
        }
        LigneRadiale(c, X, Y, interieur, cercle, Cuspides[i] + depart);
    }

    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    const bool axes = derivee ? (SystemeMaisons == 4 || SystemeMaisons == 9)
                              : (SystemeMaisons == 4 || SystemeMaisons == 9 || SystemeMaisons == 10 ||
                                 SystemeMaisons == 11);
    if (axes)
        for (double a : QuatreAngles(Positions[11][1], Positions[12][1]))
            LigneRadiale(c, X, Y, interieur, cercle, a + depart);

    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = taille;
    Gras(c, derivee);
    if (derivee) c.Font.Color = couleur;
    else c.Font.Color = !papier ? couleur : (ImpressionCouleur ? clRed : clBlack);
    const int h = c.TextHeight("2");
    const int n = RayonNumerosMaisons(papier, derivee, cercle);
    const int w12 = c.TextWidth("12");
    for (int i = 1; i <= 12; ++i) {
        const QString texte = QString::fromLatin1(NumerosMaisons[numero(i)]);
        const int w = derivee ? w12 : c.TextWidth(texte);
        const QPoint coin = CoinNumeroMaison(X, Y, n, cercle, EpaisseurCercleMaisons(papier), i, depart, w, h,
                                             c.TextWidth(texte));
        c.TextOut(coin.x(), coin.y(), texte);
    }
    if (derivee) Gras(c, false);
    else EcrireNomsAngles(c, X, Y, Arrondi(1.07 * n), depart, rayonDegres, degres);
}

// The Ascendant's dart (pointing outward) and the Descendant's tail (pointing inward).
std::array<std::vector<QPoint>, 2> PointesAscendant(int X, int Y, int R, double asc)
{
    const double desc = asc + Pi, d3 = 3 * DegVersRad;
    return {{{PointRoue(X, Y, R, asc), PointRoue(X, Y, 0.92 * R, asc - d3), PointRoue(X, Y, 0.95 * R, asc),
              PointRoue(X, Y, 0.92 * R, asc + d3)},
             {PointRoue(X, Y, 0.92 * R, desc), PointRoue(X, Y, R, desc - d3), PointRoue(X, Y, 0.97 * R, desc),
              PointRoue(X, Y, R, desc + d3)}}};
}

// Arrowheads of the Ascendant (a dart pointing outward) and of the Descendant (pointing inward).
void FlechesAscendant(TCanvas& c, int X, int Y, int R, double asc)
{
    for (const std::vector<QPoint>& pointe : PointesAscendant(X, Y, R, asc)) c.Polygon(pointe);
}

// The MC half disc's centre (its round side outward) and the IC disc's, whose diameter is m.
std::pair<QPoint, QPoint> CentresMilieuDuCiel(int X, int Y, int R, int m, double mc)
{
    return {PointRoue(X, Y, R - m, mc), PointRoue(X, Y, R - m / 2, mc + Pi)};
}

// The MC half disc (round side outward) and the IC disc.
void MarquesMilieuDuCiel(TCanvas& c, int X, int Y, int R, int m, double mc)
{
    const auto [C, Q] = CentresMilieuDuCiel(X, Y, R, m, mc);
    const QPoint a = PointRoue(C.x(), C.y(), m, mc - Pi / 2), b = PointRoue(C.x(), C.y(), m, mc + Pi / 2);
    c.Chord(C.x() - m, C.y() - m, C.x() + m, C.y() + m, a.x(), a.y(), b.x(), b.y());
    const int x0 = Q.x() - m / 2, y0 = Q.y() - m / 2;
    c.Ellipse(x0, y0, x0 + m, y0 + m);
}

}  // namespace

void DessinerRoueMaisons(TCanvas& c, int X, int Y, int interieur, int cercle, int taille, TColor couleur, float depart,
                         int rayonDegres, QSize degres)
{
    RoueMaisons(c, X, Y, interieur, cercle, taille, couleur, depart, false, 0, rayonDegres, degres);
}

void DessinerRoueMaisonsDerivees(TCanvas& c, int X, int Y, int interieur, int cercle, int taille, TColor couleur,
                                 float depart, uint8_t premiereMaison)
{
    RoueMaisons(c, X, Y, interieur, cercle, taille, couleur, depart, true, premiereMaison);
}

void DessinerMaisonsChiffrees(TCanvas& c, int X, int Y, int second, int cercle, int taille, TColor couleur,
                              float depart)
{
    c.Pen.Color = couleur;
    c.Pen.Width = HauteurEcran() > 750 ? 2 : 1;
    c.Brush.Style = bsClear;
    DessinerRond(c, X, Y, cercle, couleur);
    for (int i = 1; i <= 12; ++i) LigneRadiale(c, X, Y, second, cercle, Cuspides[i] + depart);
    c.Font.Name = QStringLiteral("ARIAL");
    Gras(c, true);
    c.Font.Size = taille;
    c.Font.Color = couleur;
    const int w = c.TextWidth("12"), h = c.TextHeight("12");
    for (int i = 1; i <= 12; ++i) {
        const double milieu = MiPointAngulaire(Cuspides[i == 12 ? 1 : i + 1], Cuspides[i]);
        const QPoint P = PointRoue(X, Y, (cercle + second) / 2, milieu + depart);
        c.TextOut(P.x() - w / 2, P.y() - h / 2, QString::fromLatin1(NumerosMaisons[i]));
    }
    Gras(c, false);
}

void DessinerAxes(TCanvas& c, int X, int Y, int R, int r, int m, float depart, uint8_t drapeau)
{
    const double asc = Positions[11][1] + depart, mc = Positions[12][1] + depart;
    TColor couleur = drapeau == 1 ? clRed : clBlack;
    if (FondSignesBlanc) couleur = clBlack;
    c.Pen.Color = couleur;
    c.Pen.Style = psSolid;
    c.Brush.Color = couleur;
    c.Brush.Style = bsSolid;
    FlechesAscendant(c, X, Y, R, asc);
    c.Pen.Width = 2;
    LigneRadiale(c, X, Y, 0.95 * R, r, asc);
    LigneRadiale(c, X, Y, 0.92 * R, r, asc + Pi);
    c.Pen.Width = 1;
    c.Brush.Color = (drapeau != 0 && !FondSignesBlanc) ? clAqua : clBlack;
    MarquesMilieuDuCiel(c, X, Y, R, m, mc);
    c.Pen.Width = 2;
    LigneRadiale(c, X, Y, R - m, r, mc);
    LigneRadiale(c, X, Y, R - m, r, mc + Pi);
}

void DessinerAxesBiRoue(TCanvas& c, int X, int Y, int R, int G, int B, int, int m, float depart, double ascendant,
                        double mc)
{
    DessinerRond(c, X, Y, B, BleuBiRoue);
    DessinerRond(c, X, Y, G, clGreen);
    const double asc = ascendant + depart, milieu = mc + depart;
    c.Pen.Color = clRed;
    c.Pen.Style = psSolid;
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    FlechesAscendant(c, X, Y, R, asc);
    c.Pen.Width = 1;
    LigneRadiale(c, X, Y, R, G, asc);
    LigneRadiale(c, X, Y, B, G, asc + Pi);
    c.Brush.Color = clAqua;
    c.Pen.Color = clRed;
    MarquesMilieuDuCiel(c, X, Y, R, m, milieu);
    LigneRadiale(c, X, Y, R, G, milieu);
    LigneRadiale(c, X, Y, R, G, milieu + Pi);
}

void DessinerFlechesAscendant(TCanvas& c, int X, int Y, int R, double ascendant)
{
    FlechesAscendant(c, X, Y, R, ascendant);
}

std::vector<QLineF> ContoursAxesBiRoue(int X, int Y, int R, int m, double ascendant, double mc)
{
    std::vector<QLineF> traits;
    // Each shape's outline, and its points joined across it: a text wholly inside meets them too.
    const auto ajouter = [&traits](const std::vector<QPointF>& contour) {
        QPointF milieu;
        for (const QPointF& p : contour) milieu += p / double(contour.size());
        for (size_t k = 0; k < contour.size(); ++k) {
            traits.emplace_back(contour[k], contour[(k + 1) % contour.size()]);
            traits.emplace_back(contour[k], milieu);
        }
    };
    for (const std::vector<QPoint>& pointe : PointesAscendant(X, Y, R, ascendant))
        ajouter(std::vector<QPointF>(pointe.begin(), pointe.end()));
    const auto [C, Q] = CentresMilieuDuCiel(X, Y, R, m, mc);
    std::vector<QPointF> demiDisque, disque;
    for (int k = 0; k <= 12; ++k) demiDisque.emplace_back(PointRoue(C.x(), C.y(), m, mc - Pi / 2 + k * Pi / 12));
    for (int k = 0; k < 16; ++k) disque.emplace_back(PointRoue(Q.x(), Q.y(), m / 2.0, k * Pi / 8));
    ajouter(demiDisque);
    ajouter(disque);
    return traits;
}

void DessinerMarquesMilieuDuCiel(TCanvas& c, int X, int Y, int R, int m, double mc)
{
    MarquesMilieuDuCiel(c, X, Y, R, m, mc);
}

void EcrireNomsAngles(TCanvas& c, int X, int Y, int rayon, float depart, int rayonDegres, QSize degres)
{
    TColor couleur;
    if (c.EstImprimante()) couleur = ImpressionCouleur ? clRed : clBlack;
    else couleur = FondSignesBlanc ? clBlack : clRed;
    c.Pen.Style = psSolid;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    Gras(c, true);
    c.Font.Color = couleur;
    const int w = c.TextWidth("DS"), h = c.TextHeight("A");
    const std::array<double, 4> angles = QuatreAngles(Positions[11][1], Positions[12][1]);
    for (int k = 0; k < 4; ++k) {
        // Beyond the cusp's degrees at the same angle.
        const QPoint coin = CoinNomAngle(X, Y, rayon, angles[k] + depart, rayonDegres, degres, w, h);
        c.TextOut(coin.x(), coin.y(), NomsAnglesRoue[k]);
    }
    Gras(c, false);
}

std::vector<QRect> BoitesRoueMaisons(TCanvas& c, int X, int Y, int cercle, int taille, float depart)
{
    const TFont avant = c.Font;
    std::vector<QRect> boites;
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = taille;
    Gras(c, false);
    const int n = RayonNumerosMaisons(c.EstImprimante(), false, cercle);
    const int h = c.TextHeight("2");
    for (int i = 1; i <= 12; ++i) {
        const QString texte = QString::fromLatin1(NumerosMaisons[i]);
        const int w = c.TextWidth(texte);
        boites.emplace_back(CoinNumeroMaison(X, Y, n, cercle, EpaisseurCercleMaisons(c.EstImprimante()), i, depart, w, h, w),
                            QSize(w, h));
    }
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    Gras(c, true);
    const int w = c.TextWidth("DS"), hn = c.TextHeight("A");
    const std::array<double, 4> angles = QuatreAngles(Positions[11][1], Positions[12][1]);
    for (int k = 0; k < 4; ++k)
        boites.emplace_back(CoinNomAngle(X, Y, Arrondi(1.07 * n), angles[k] + depart, 0, QSize(), w, hn),
                            QSize(std::max(w, c.TextWidth(NomsAnglesRoue[k])), std::max(hn, c.TextHeight(NomsAnglesRoue[k]))));
    c.Font = avant;
    return boites;
}

// --- Planet glyphs and degree labels ------------------------------------------------------------

namespace {
// The box of one body on the glyph ring, from the corner (hw, hh) left of and above its point: the
// glyph, and its retrograde mark beside it when any body shown is retrograde.
struct BoiteGlyphe {
    int hw, hh, dxMarque, dyMarque, largeur, hauteur;
};

BoiteGlyphe MesurerBoiteGlyphe(TCanvas& c, int taille)
{
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Size = taille + Increment(c.EstImprimante() ? TaillePlanetesImpression : TaillePlanetesEcran);
    BoiteGlyphe b{};
    b.hw = c.TextWidth("a") / 2;
    b.hh = c.TextHeight("a") / 2;
    bool retrogrades = false;
    for (int i = 1; i <= NbPointsAffiches; ++i)
        retrogrades = retrogrades || (PointAffiche(PointsGlyphes[i]) && Positions[PointsGlyphes[i]][3] < 0);
    b.dxMarque = Arrondi(1.9 * b.hw);
    b.dyMarque = Arrondi(0.2 * b.hw);
    b.largeur = retrogrades ? b.dxMarque + c.TextWidth("@") : 2 * b.hw;
    b.hauteur = retrogrades ? std::max(2 * b.hh, b.dyMarque + c.TextHeight("@")) : 2 * b.hh;
    return b;
}

// How far from its point on the ring a body's box reaches, whichever way.
double PorteeBoiteGlyphe(const BoiteGlyphe& b)
{
    return std::hypot(std::max(b.hw, b.largeur - b.hw), std::max(b.hh, b.hauteur - b.hh));
}
}  // namespace

int RayonHorsGlyphes(TCanvas& c, int rayonGlyphes, int tailleGlyphes, double portee)
{
    const TFont avant = c.Font;
    const double glyphe = PorteeBoiteGlyphe(MesurerBoiteGlyphe(c, tailleGlyphes));
    c.Font = avant;
    return static_cast<int>(std::ceil(rayonGlyphes + glyphe + portee)) + 1;
}

int RayonDegresPlanetes(TCanvas& c, int rayonGlyphes, int tailleGlyphes, int tailleDegres, uint8_t avecMinutes,
                        int voulu)
{
    const TFont avant = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = tailleDegres;
    const double label = std::hypot(c.TextWidth(avecMinutes == 1 ? "29°51" : "29°") / 2, c.TextHeight("9") / 2);
    c.Font = avant;
    return std::max(voulu, RayonHorsGlyphes(c, rayonGlyphes, tailleGlyphes, label));
}

int RayonGlyphesSuffisant(TCanvas& c, int tailleGlyphes)
{
    const TFont avant = c.Font;
    const BoiteGlyphe b = MesurerBoiteGlyphe(c, tailleGlyphes);
    c.Font = avant;
    if (NbPointsAffiches < 2) return 0;
    const double corde = std::hypot(b.largeur, b.hauteur) + 2;
    return static_cast<int>(std::ceil(corde / (2 * std::sin(M_PI / NbPointsAffiches))));
}

void DessinerPlanetesRoue(TCanvas& c, int X, int Y, int, int E, int D, int C, int Rg, int taille,
                          TColor couleurTrait, TColor couleurFond, float depart)
{
    const bool papier = c.EstImprimante();
    c.Pen.Width = papier ? 2 : 1;
    const BoiteGlyphe boite = MesurerBoiteGlyphe(c, taille);
    const int hw = boite.hw, hh = boite.hh;
    c.Pen.Color = couleurTrait;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;

    // A retrograde body's mark goes with its glyph: the pair is one box, and the boxes are spread
    // apart on the ring (whatever separation the window chose for its size) so that no glyph or
    // mark of one body lands on another's.
    const int dxMarque = boite.dxMarque, dyMarque = boite.dyMarque;
    const int largeur = boite.largeur, hauteur = boite.hauteur;
    // On a ring too small for them all, the boxes are spread evenly: as far apart as it allows.
    if (Rg > 0 && NbPointsAffiches > 1) {
        const double corde = std::hypot(largeur, hauteur) + 2;
        float separation = static_cast<float>(2 * std::asin(std::min(1.0, corde / (2.0 * Rg))));
        separation = std::min(separation, static_cast<float>(0.99 * 2 * M_PI / NbPointsAffiches));
        EtalerAngles(AnglesGlyphes, PointsGlyphes, NbPointsAffiches, separation);
    }

    // The cusp lines cross the glyphs' ring (the wide house ring reaches it): a glyph with its
    // retrograde mark takes the nearest free place along the ring, found before its own leader
    // is drawn, and its leader and degree label turn to it.
    std::vector<QRect> boites;
    const QSize marque(c.TextWidth("@"), c.TextHeight("@"));
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (!PointAffiche(p)) continue;
        const QString glyphe = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const bool retrograde = Positions[p][3] < 0;
        QRect etendue(-hw, -hh, 2 * hw, 2 * hh);
        if (retrograde) etendue |= QRect(QPoint(-hw + dxMarque, -hh + dyMarque), marque);
        const QPoint P = Rg > 0 ? PlaceLibreSurAnneau(c, X, Y, Rg, AnglesGlyphes[i] + depart, hw, hh, glyphe, etendue)
                                : PointRoue(X, Y, Rg, AnglesGlyphes[i] + depart);
        if (Rg > 0 && P != PointRoue(X, Y, Rg, AnglesGlyphes[i] + depart))
            AnglesGlyphes[i] = static_cast<float>(NormaliserAngle(std::atan2(-(P.y() - Y), P.x() - X) - depart));
        const double l = Positions[p][1] + depart;
        c.Pen.Color = couleurTrait;
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        // The leader stops short of its glyph's box where it would end inside it (a glyph near its
        // leader's end, its retrograde mark turned inwards), rather than under the box of the ground.
        const QPoint fin = PointRoue(X, Y, D, AnglesGlyphes[i] + depart);
        const QRect boiteGlyphe = etendue.translated(P);
        if (!boiteGlyphe.adjusted(-1, -1, 1, 1).contains(fin)) {
            c.Polyline({PointRoue(X, Y, C, l), PointRoue(X, Y, E, l), fin});
        } else {
            c.Polyline({PointRoue(X, Y, C, l), PointRoue(X, Y, E, l)});
            LigneAutourBoites(c, PointRoue(X, Y, E, l), fin, {boiteGlyphe}, 1);
        }
        const QPoint Q(P.x() - hw, P.y() - hh);
        if (PlanetesReliefEcran) {
            c.Font.Color = clGray;
            c.TextOut(Q.x() + 1, Q.y() - 1, glyphe);
        }
        if (papier) c.Font.Color = ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
        else c.Font.Color = couleurTrait == 0 ? CouleurPointImpression[p] : CouleurPointEcran[p];
        c.TextOut(Q.x(), Q.y(), glyphe);
        boites.emplace_back(Q, QSize(2 * hw, 2 * hh));
        if (!retrograde) continue;
        // On a box of the ground as its glyph is.
        c.Font.Color = CouleurPointEcran[p];
        if (papier) {
            c.Pen.Color = ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
            c.Font.Color = c.Pen.Color;
        }
        c.TextOut(Q.x() + dxMarque, Q.y() + dyMarque, QStringLiteral("@"));
        boites.emplace_back(QPoint(Q.x() + dxMarque, Q.y() + dyMarque), marque);
    }

    // The glyphs and retrograde marks stay with the canvas, about this wheel's centre: the degree
    // labels written about that centre step out of them.
    c.RetenirGlyphesRoue(QPoint(X, Y), std::move(boites));

    c.Brush.Style = bsClear;
    c.Pen.Color = papier ? clBlack : couleurTrait;
    c.Pen.Width = papier ? 3 : 1;
    if (Hachurage) HachurerConjonctions(c, X, Y, C, papier ? 6 : 3, depart);
    c.Brush.Color = couleurFond;
}

void RetenirGlyphesRoue(TCanvas& c, int X, int Y, std::vector<QRect> boites)
{
    c.RetenirGlyphesRoue(QPoint(X, Y), std::move(boites));
}

QPoint CentreLibreSurRoue(const TCanvas& c, int X, int Y, int rayon, double angle, int hw, int hh,
                          const QString& texte)
{
    const std::vector<QRect>* glyphes = c.GlyphesRoue(QPoint(X, Y));
    const bool memesGlyphes = glyphes != nullptr;
    const std::vector<QRect> aucun;
    const std::vector<QRect>& boites = memesGlyphes ? *glyphes : aucun;
    auto surGlyphe = [&](const QRect& libelle) {
        return std::any_of(boites.begin(), boites.end(), [&](const QRect& b) { return b.intersects(libelle); });
    };
    // The nearest free place: steps out along the radius and aside along the ring, the shortest
    // moves first, so that a label on an axis or a cusp line slides just off it.
    const TEncombrement* encombrement = c.Encombrement();
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    const double pasRayon = std::max(1, hh / 2), pasCote = std::max(1, hw / 3);
    struct Essai {
        double cout;
        int k, j;
    };
    // The near places first; then, on a crowded wheel, farther in along the radius and farther
    // aside along the ring: a label moved a little away from its glyph reads better than one
    // written on a line.
    static thread_local std::vector<Essai> essais;
    if (essais.empty()) {
        for (int k = -2; k <= 24; ++k)
            for (int j = -6; j <= 6; ++j) essais.push_back({std::hypot(k, j / 1.5), k, j});
        std::stable_sort(essais.begin(), essais.end(), [](const Essai& a, const Essai& b) { return a.cout < b.cout; });
        std::vector<Essai> loin;
        for (int k = -10; k <= 24; ++k)
            for (int j = -15; j <= 15; ++j)
                if (k < -2 || std::abs(j) > 6) loin.push_back({std::hypot(k, j / 1.5), k, j});
        std::stable_sort(loin.begin(), loin.end(), [](const Essai& a, const Essai& b) { return a.cout < b.cout; });
        essais.insert(essais.end(), loin.begin(), loin.end());
    }
    const double ux = std::cos(angle), uy = -std::sin(angle);
    const QPoint P0 = PointRoue(X, Y, rayon, angle);
    // The label is written from the box's corner: a text wider or taller than the size it was
    // given (a rounded half of a model text) reaches past the box, and the place kept free must
    // hold all of it.
    const QSize taille = texte.isEmpty() ? QSize(2 * hw, 2 * hh)
                                         : QSize(std::max(2 * hw, c.TextWidth(texte)), std::max(2 * hh, c.TextHeight(texte)));
    if (encombrement)
        for (const Essai& e : essais) {
            // Inward no farther than a third of the way to the centre.
            if (e.k < -2 && -e.k * pasRayon > rayon / 3.0) continue;
            const QPoint P = P0 + QPoint(Arrondi(e.k * pasRayon * ux - e.j * pasCote * uy),
                                         Arrondi(e.k * pasRayon * uy + e.j * pasCote * ux));
            const QRect libelle(QPoint(P.x() - hw, P.y() - hh), taille);
            if (!surface.contains(libelle) || surGlyphe(libelle)) continue;
            if (encombrement->Libre(libelle, texte, libelle.topLeft())) return P;
        }
    QPoint P = PointRoue(X, Y, rayon, angle);
    for (int pas = 0; pas < 100 && memesGlyphes; ++pas) {
        const QRect libelle(QPoint(P.x() - hw, P.y() - hh), taille);
        if (!surGlyphe(libelle)) break;
        rayon += std::max(1, hh / 2);
        P = PointRoue(X, Y, rayon, angle);
    }
    return P;
}

namespace {

// Whether a box comes nearer than `rayon` to (X, Y).
bool DansDisque(const QRectF& boite, int X, int Y, double rayon)
{
    const double px = std::clamp<double>(X, boite.left(), boite.right()), py = std::clamp<double>(Y, boite.top(), boite.bottom());
    return std::hypot(px - X, py - Y) < rayon;
}

}  // namespace

QPoint PlaceLibreSurAnneau(const TCanvas& c, int xc, int yc, int rayon, double angle, int hw, int hh,
                           const QString& texte, QRect etendue, double dedans)
{
    const TEncombrement* dessin = c.Encombrement();
    if (dessin && rayon > 0) {
        const QSize taille(std::max(2 * hw, c.TextWidth(texte)), std::max(2 * hh, c.TextHeight(texte)));
        if (etendue.isEmpty()) etendue = QRect(QPoint(-hw, -hh), taille);
        const TRect bord = c.ClipRect();
        const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
        const int portee = 5 * std::max(etendue.width(), etendue.height());
        const int pas = std::max(1, hh / 2);
        const auto hors = [&](QPoint P) { return !DansDisque(QRectF(etendue.translated(P)), xc, yc, dedans); };
        const auto libre = [&](QPoint P) {
            const QRect boite = etendue.translated(P);
            return surface.contains(boite) && hors(P) && dessin->Libre(boite, texte, QPoint(P.x() - hw, P.y() - hh));
        };
        for (int ecart = 0; ecart <= portee; ++ecart)
            for (const int sens : {1, -1}) {
                if (ecart == 0 && sens < 0) continue;
                for (const int radial : {0, -1, 1, -2, 2}) {
                    const double r = rayon + radial * pas;
                    const QPoint P = PointRoue(xc, yc, r, angle + sens * ecart / r);
                    if (libre(P)) return P;
                }
                // A box wide across the radius (a glyph with its mark, on either side of the
                // wheel) clears the pointers' disc only farther out than the steps above reach,
                // in a ring that leaves it a few pixels: the place just clear of the disc.
                if (dedans <= 0) continue;
                for (int r = rayon - 2 * pas; r <= rayon + std::max(etendue.width(), etendue.height()); ++r) {
                    const QPoint P = PointRoue(xc, yc, r, angle + sens * ecart / double(rayon));
                    if (!hors(P)) continue;
                    if (libre(P)) return P;
                    break;
                }
            }
    }
    QPoint P = CentreLibreSurRoue(c, xc, yc, rayon, angle, hw, hh, texte);
    // Out of the pointers' reach all the same.
    if (etendue.isEmpty()) etendue = QRect(QPoint(-hw, -hh), QSize(2 * hw, 2 * hh));
    for (int pas = 0; pas < 40 && DansDisque(QRectF(etendue.translated(P)), xc, yc, dedans); ++pas)
        P = PointRoue(xc, yc, std::hypot(P.x() - xc, P.y() - yc) + std::max(1, hh / 2), angle);
    return P;
}

namespace {
// The square of the gap between two boxes' nearest points, exact: the searches below compare
// gaps by thousands, and a root taken only where a gap's length is wanted.
long CarreEcartEncres(const QRect& a, const QRect& b)
{
    const long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

}  // namespace

double EcartEncres(const QRect& a, const QRect& b) { return std::sqrt(double(CarreEcartEncres(a, b))); }

bool PresDeSonGlyphe(const QRect& encre, const std::vector<QRect>& glyphes, size_t sien)
{
    // Nearer by a clear step, not by the pixel the letters' smoothing shifts an ink's edge by: a
    // label as far from a neighbour as from its own, give or take that pixel, reads as either's.
    const double pas = std::max(2.0, encre.height() / 6.0);
    const double ecart = EcartEncres(encre, glyphes[sien]);
    const double seuil = ecart + pas;
    for (size_t j = 0; j < glyphes.size(); ++j) {
        if (j == sien) continue;
        // A glyph whose gap is a whole threshold off either way needs no root.
        const long carre = CarreEcartEncres(encre, glyphes[j]);
        if (double(carre) >= (seuil + 1) * (seuil + 1)) continue;
        if (std::sqrt(double(carre)) < seuil) return false;
    }
    return true;
}

void ParcourirPlacesPresDeSonGlyphe(const TCanvas& c, int X, int Y, double dedans, double dehors,
                                    const std::vector<QRect>& glyphes, size_t sien, QPoint voulu, const QString& texte,
                                    const QRect& etendue, const std::function<bool(QPoint)>& retenir)
{
    const TEncombrement* dessin = c.Encombrement();
    if (!dessin) return;
    const int hw = c.TextWidth(texte) / 2, hh = c.TextHeight(texte) / 2;
    const int pixel = std::max(1, c.PixelsPerInch() / 96);
    // The ink from the label's centre.
    const QFontMetrics mesures(c.PoliceQt());
    const QRect encre = mesures.tightBoundingRect(texte).translated(-hw, -hh + mesures.ascent());
    const QRect& glyphe = glyphes[sien];
    // As far as four of its heights, the farthest a label still reads with a glyph: a ring crowded
    // about it (five bodies within a few degrees) leaves its nearest free place that far.
    const int portee = 8 * hh;
    const TRect& cadre = dessin->Cadre();
    const QRect surface(cadre.Left, cadre.Top, cadre.Width(), cadre.Height());
    // The places by their ink's gap to the glyph's, in whole pixels: the nearest gaps first, each
    // gap's places sorted only when reached.
    std::vector<std::vector<QPoint>> parEcart(portee + 1);
    const QPoint g = glyphe.center();
    for (int dy = -glyphe.height() / 2 - portee; dy <= glyphe.height() / 2 + portee; ++dy)
        for (int dx = -glyphe.width() / 2 - portee; dx <= glyphe.width() / 2 + portee; ++dx) {
            const QPoint p = g + QPoint(dx, dy);
            // Two inks closer than two pixels read as touching.
            const long carre = CarreEcartEncres(encre.translated(p), glyphe);
            if (carre >= long(portee + 1) * long(portee + 1)) continue;
            const long e = std::lround(std::sqrt(double(carre)));
            if (e >= 2 * pixel && e <= portee) parEcart[e].push_back(p);
        }
    // The glyphs that may stand nearer a place tried than its own: its own gap is at most the
    // reach, and PresDeSonGlyphe's step is taken as it takes it; the rest lie farther from every
    // place tried than that.
    const double pasPres = std::max(2.0, encre.height() / 6.0);
    const QRect zone = encre.translated(g).adjusted(-glyphe.width() / 2 - portee, -glyphe.height() / 2 - portee,
                                                    glyphe.width() / 2 + portee, glyphe.height() / 2 + portee);
    std::vector<QRect> voisins;
    size_t sienParmi = 0;
    for (size_t j = 0; j < glyphes.size(); ++j) {
        if (j == sien) sienParmi = voisins.size();
        if (j == sien || EcartEncres(zone, glyphes[j]) < portee + pasPres + 1) voisins.push_back(glyphes[j]);
    }
    const auto carre = [&](QPoint p) { return double(long(p.x() - X) * (p.x() - X) + long(p.y() - Y) * (p.y() - Y)); };
    // Compared by their squares, exact, against the radii's.
    const double pres = dedans + pixel, loinMax = dehors - pixel;
    const double carrePres = pres > 0 ? pres * pres : -1, carreLoin = loinMax > 0 ? loinMax * loinMax : -1;
    // The squared distance to the wanted place orders them as the distance does, exactly.
    const auto carreVoulu = [&voulu](QPoint x) {
        const long dx = x.x() - voulu.x(), dy = x.y() - voulu.y();
        return dx * dx + dy * dy;
    };
    for (std::vector<QPoint>& places : parEcart) {
        std::sort(places.begin(), places.end(), [&carreVoulu](QPoint x, QPoint y) { return carreVoulu(x) < carreVoulu(y); });
        for (const QPoint p : places) {
            const QRect b = etendue.translated(p);
            if (!surface.contains(b)) continue;
            // The box's nearest point to the centre and its farthest corner.
            const QPoint proche(std::clamp(X, b.left(), b.right()), std::clamp(Y, b.top(), b.bottom()));
            const double loin = std::max({carre(b.topLeft()), carre(b.topRight()), carre(b.bottomLeft()), carre(b.bottomRight())});
            if (carre(proche) < carrePres || loin > carreLoin) continue;
            if (!PresDeSonGlyphe(encre.translated(p), voisins, sienParmi)) continue;
            if (dessin->Libre(b, texte, p - QPoint(hw, hh)) && retenir(p)) return;
        }
    }
}

std::optional<QPoint> PlacePresDeSonGlyphe(const TCanvas& c, int X, int Y, double dedans, double dehors,
                                           const std::vector<QRect>& glyphes, size_t sien, QPoint voulu,
                                           const QString& texte, const QRect& etendue)
{
    std::optional<QPoint> place;
    ParcourirPlacesPresDeSonGlyphe(c, X, Y, dedans, dehors, glyphes, sien, voulu, texte, etendue, [&place](QPoint p) {
        place = p;
        return true;
    });
    return place;
}

bool BoiteHorsLigne(int X, int Y, const QRect& boite, double phi, double marge)
{
    const QPointF coins[4] = {boite.topLeft(), boite.topRight() + QPointF(1, 0), boite.bottomLeft() + QPointF(0, 1),
                              boite.bottomRight() + QPointF(1, 1)};
    // Signed distances of the corners from the line through the centre along phi.
    const double nx = std::sin(phi), ny = std::cos(phi);
    double bas = 1e9, haut = -1e9;
    for (const QPointF& p : coins) {
        const double d = (p.x() - X) * nx + (p.y() - Y) * ny;
        bas = std::min(bas, d);
        haut = std::max(haut, d);
    }
    return bas >= marge || haut <= -marge;
}

QPoint PlaceLibreHorsLignes(const TCanvas& c, int X, int Y, int rayon, double angle, int hw, int hh,
                            const QString& texte, const std::vector<double>& lignes, QRect etendue,
                            const std::vector<QLineF>& traits, double dedans)
{
    const QSize taille(std::max(2 * hw, c.TextWidth(texte)), std::max(2 * hh, c.TextHeight(texte)));
    if (etendue.isEmpty()) etendue = QRect(QPoint(-hw, -hh), taille);
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    const TEncombrement* dessin = c.Encombrement();
    // A line's pen and its smoothing: a few pixels at the surface's scale.
    const double marge = 2.0 * c.PixelsPerInch() / 96;
    bool horsLignes = true, horsDisque = true;
    const auto libre = [&](const QRect& boite, QPoint coin) {
        if (!surface.contains(boite)) return false;
        // Off the texts, and not so close beside a degree that both read as one ("00°09°").
        if (dessin && !dessin->TextesLibres(boite, texte, coin)) return false;
        const QRectF large = QRectF(boite).adjusted(-marge, -marge, 1 + marge, 1 + marge);
        if (horsDisque && DansDisque(large, X, Y, dedans)) return false;
        if (!horsLignes) return true;
        if (!std::all_of(lignes.begin(), lignes.end(), [&](double phi) { return BoiteHorsLigne(X, Y, boite, phi, marge); }))
            return false;
        double t0, t1;
        return std::none_of(traits.begin(), traits.end(),
                            [&](const QLineF& t) { return FractionsSegmentDansBoite(t, large, t0, t1); });
    };
    const auto chercher = [&](int portee, std::initializer_list<int> radiaux, QPoint& P) {
        for (int ecart = 0; ecart <= portee; ++ecart)
            for (const int sens : {1, -1})
                for (const int radial : radiaux) {
                    if (ecart == 0 && sens < 0) continue;
                    const double r = rayon + radial * std::max(1, hh / 2);
                    P = PointRoue(X, Y, r, angle + sens * ecart / r);
                    if (libre(etendue.translated(P), QPoint(P.x() - hw, P.y() - hh))) return true;
                }
        return false;
    };
    QPoint P;
    if (rayon > 0) {
        const int cote = std::max(etendue.width(), etendue.height());
        if (chercher(3 * cote, {0, -1, 1}, P)) return P;
        // A crowded sector: farther across the ring; failing that, on a line (then where the
        // pointers end) rather than on another text.
        if (chercher(3 * cote, {-2, 2, -3, 3}, P)) return P;
        // A small label (a glyph with its mark held against it) in a house narrower than its
        // reach: farther along the ring before it stands on a line.
        if (chercher(6 * cote, {0, -1, 1, -2, 2, -3, 3}, P)) return P;
        horsLignes = false;
        if (chercher(3 * cote, {0, -1, 1, -2, 2, -3, 3}, P)) return P;
        horsDisque = false;
        if (chercher(3 * cote, {0, -1, 1, -2, 2, -3, 3}, P)) return P;
    }
    return PointRoue(X, Y, rayon, angle);
}

namespace {

// Whether the box keeps `marge` pixels from the ray out of (X, Y) along the surface angle `phi`:
// wholly on one side of its line, or wholly behind the centre, where the ray does not run.
bool BoiteHorsRayon(int X, int Y, const QRectF& boite, double phi, double marge)
{
    const QPointF coins[4] = {boite.topLeft(), boite.topRight(), boite.bottomLeft(), boite.bottomRight()};
    const double ux = std::cos(phi), uy = -std::sin(phi);
    double bas = 1e9, haut = -1e9, avant = -1e9;
    for (const QPointF& p : coins) {
        const double dx = p.x() - X, dy = p.y() - Y;
        const double travers = dx * uy - dy * ux;
        bas = std::min(bas, travers);
        haut = std::max(haut, travers);
        avant = std::max(avant, dx * ux + dy * uy);
    }
    return bas >= marge || haut <= -marge || avant <= -marge;
}

// Whether the box, clear of the centre, lies wholly inside the sector from the surface angle
// `debut` anticlockwise to `fin` about (X, Y), `marge` pixels from both its sides at least.
bool BoiteDansSecteur(int X, int Y, const QRectF& boite, double debut, double fin, double marge)
{
    // Off both cusps, and its centre between them: in one piece, the whole box is.
    if (!BoiteHorsRayon(X, Y, boite, debut, marge) || !BoiteHorsRayon(X, Y, boite, fin, marge)) return false;
    const QPointF m = boite.center();
    return NormaliserAngle(std::atan2(-(m.y() - Y), m.x() - X) - debut) < NormaliserAngle(fin - debut);
}

// The centre nearest the middle of the sector from `debut` to `fin` for a numeral whose ink is
// `encre` about it, wanted at `rayon`: along the ring from the middle, and at each step every
// radius of the band between `dedans` and `dehors` a quarter of the ink's height apart (a hand
// across the middle leaves the numeral beside it, nearer or farther from the centre, rather than
// past a cusp), the first where `libre` lets it stand with its ink inside the band and the
// surface, `blanc` pixels clear of the texts written.
std::optional<QPoint> ChercherDansSecteur(const TCanvas& c, int X, int Y, int rayon, double debut, double fin,
                                          const QRect& encre, const QString& texte, QPoint versCoin, double dedans,
                                          double dehors, int blanc, const std::function<bool(const QRectF&)>& libre)
{
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    const TEncombrement* dessin = c.Encombrement();
    // Off the band's circles by a line's pen and its smoothing, whatever the room kept off the
    // other strokes: a circle drawn strays a pixel from the true one, where a cusp runs true.
    const double marge = 2.0 * c.PixelsPerInch() / 96;
    const double demi = NormaliserAngle(fin - debut) / 2, milieu = debut + demi;
    const auto place = [&](QPoint P) {
        const QRect boite = encre.translated(P);
        if (!surface.contains(boite)) return false;
        const QRectF b = QRectF(boite).adjusted(0, 0, 1, 1);
        const QRectF d = b.translated(-X, -Y);
        const double dx = std::max({0.0, d.left(), -d.right()}), dy = std::max({0.0, d.top(), -d.bottom()});
        const double loin = std::hypot(std::max(std::abs(d.left()), std::abs(d.right())), std::max(std::abs(d.top()), std::abs(d.bottom())));
        if (std::hypot(dx, dy) < dedans + marge || loin > dehors - marge) return false;
        // The sector and the strokes first: most places lie past a cusp, or on a hand or a line,
        // and those cost no reading of the texts about them.
        if (!libre(b)) return false;
        return !dessin || dessin->TextesLibres(boite.adjusted(-blanc, -blanc, blanc, blanc), texte, P + versCoin);
    };
    const int pas = std::max(1, encre.height() / 4);
    const int dessous = int(std::floor((rayon - dedans) / pas)), dessus = int(std::floor((dehors - rayon) / pas));
    const int radiaux = std::max(dessous, dessus);
    for (int ecart = 0; ecart <= Arrondi(demi * dehors); ++ecart)
        for (const int sens : {1, -1})
            for (int k = 0; k <= 2 * radiaux; ++k) {
                const int radial = k % 2 ? -(k + 1) / 2 : k / 2;
                if ((ecart == 0 && sens < 0) || radial < -dessous || radial > dessus) continue;
                const double r = rayon + radial * pas;
                if (r <= 0 || ecart / r > demi) continue;
                const QPoint P = PointRoue(X, Y, r, milieu + sens * ecart / r);
                if (place(P)) return P;
            }
    return std::nullopt;
}

}  // namespace

std::optional<QPoint> PlaceNumeralDansSecteur(const TCanvas& c, int X, int Y, int rayon, double debut, double fin,
                                              const QRect& encre, const QString& texte, QPoint versCoin,
                                              const TRetraitNumeral& retrait, double dedans, double dehors)
{
    // A line's pen and its smoothing: a few pixels at the surface's scale.
    const double marge = retrait.marge > 0 ? retrait.marge : 2.0 * c.PixelsPerInch() / 96;
    const TEncombrement* dessin = retrait.horsDessin ? c.Encombrement() : nullptr;
    return ChercherDansSecteur(c, X, Y, rayon, debut, fin, encre, texte, versCoin, dedans, dehors, retrait.blanc, [&](const QRectF& b) {
        if (!BoiteDansSecteur(X, Y, b, debut, fin, marge)) return false;
        const QRectF large = b.adjusted(-marge, -marge, marge, marge);
        const int m = Arrondi(marge);
        if (dessin && !dessin->LibreSurFonds(b.adjusted(0, 0, -1, -1).toRect().adjusted(-m, -m, m, m))) return false;
        double t0, t1;
        return std::none_of(retrait.traits.begin(), retrait.traits.end(),
                            [&](const QLineF& t) { return FractionsSegmentDansBoite(t, large, t0, t1); });
    });
}

QPoint PlaceNumeralPresDuMilieu(const TCanvas& c, int X, int Y, int rayon, double debut, double fin, const QRect& encre,
                                const QString& texte, QPoint versCoin, double dedans, double dehors)
{
    const double largeur = NormaliserAngle(fin - debut);
    const std::optional<QPoint> P =
        ChercherDansSecteur(c, X, Y, rayon, debut, fin, encre, texte, versCoin, dedans, dehors, 0, [&](const QRectF& b) {
            const QPointF m = b.center();
            return NormaliserAngle(std::atan2(-(m.y() - Y), m.x() - X) - debut) <= largeur;
        });
    return P ? *P : PointRoue(X, Y, rayon, debut + largeur / 2);
}

void HachurerConjonctions(TCanvas& c, int X, int Y, int R, uint8_t pas, float depart)
{
    if (SystemeMaisons == 0) return;
    std::vector<double> angles;
    for (int i = 1; i <= NbPointsAffiches; ++i) angles.push_back(Positions[PointsGlyphes[i]][1]);
    const double asc = Positions[11][1], mc = Positions[12][1];
    angles.insert(angles.end(), {asc, mc, NormaliserAngle(asc + Pi), NormaliserAngle(mc + Pi)});
    std::sort(angles.begin(), angles.end());
    const size_t n = angles.size();
    const int r0 = Arrondi(1.01 * R);
    for (size_t k = 0; k < n; ++k) {
        const double premier = k + 1 < n ? angles[k] : angles[0];
        const double second = k + 1 < n ? angles[k + 1] : angles[n - 1];
        double ecart = NormaliserAngle(second - premier);
        if (ecart > Pi) ecart = 2 * Pi - ecart;
        if (ecart > OrbesAspects[1]) continue;
        for (int j = 0; j <= 5; ++j)
            Ligne(c, PointRoue(X, Y, r0 + j * pas, premier + depart), PointRoue(X, Y, r0 + j * pas, second + depart));
    }
}

void DessinerPlanetesStarLight(TCanvas& c, int X, int Y, int, int E, int D, int C, int Rg, int taille,
                               TColor couleurTrait, TColor, float depart)
{
    static const char lettres[11] = {0, 's', 'a', 'f', 'g', 'h', 'j', 'S', 'F', 'G', 'J'};
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("StarLight Sans");
    c.Font.Size = taille;
    const int wa = c.TextWidth("a"), ha = c.TextHeight("a");
    const int hw = wa / 2, hh = ha / 2;
    c.Pen.Color = couleurTrait;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (!PointAffiche(p)) continue;
        const double l = Positions[p][1] + depart;
        c.Polyline({PointRoue(X, Y, C, l), PointRoue(X, Y, E, l), PointRoue(X, Y, D, AnglesGlyphes[i] + depart)});
        if (p > 10) continue;  // the face has letters for the ten planets only
        const QPoint P = PointRoue(X, Y, Rg, AnglesGlyphes[i] + depart);
        const QPoint Q(P.x() - hw, P.y() - hh);
        c.Font.Color = CouleurPointEcran[p];
        c.TextOut(Q.x(), Q.y(), QString(QChar(lettres[p])));
        if (Positions[p][3] < 0) {
            c.Font.Size = taille - 6;
            c.TextOut(Q.x() + Arrondi(1.15 * wa), Q.y() + ha / 2, QStringLiteral("5"));
            c.Font.Size = taille;
        }
    }
}

void EcrireLabelsEtales(TCanvas& c, int X, int Y, int rayon, float depart, int hw, int hh,
                        std::vector<std::pair<float, QString>> labels, bool horsGlyphes)
{
    // Level boxes clear each other, whatever their place on the ring, once their centres lie a
    // diagonal (and a pixel) apart: the labels are spread to that chord as the glyphs are spread.
    const int n = static_cast<int>(std::min<size_t>(labels.size(), 40));
    if (n == 0 || rayon <= 0) return;
    const double corde = std::hypot(2.0 * hw, 2.0 * hh) + 2;
    const float separation = static_cast<float>(2 * std::asin(std::min(1.0, corde / (2.0 * rayon))));
    float angles[41];
    uint8_t rangs[41];
    for (int i = 1; i <= n; ++i) {
        angles[i] = labels[i - 1].first;
        rangs[i] = static_cast<uint8_t>(i - 1);
    }
    if (n * separation < 2 * M_PI) EtalerAngles(angles, rangs, static_cast<uint8_t>(n), separation);
    for (int i = 1; i <= n; ++i) {
        const QString& texte = labels[rangs[i]].second;
        const QPoint P = horsGlyphes ? CentreLibreSurRoue(c, X, Y, rayon, angles[i] + depart, hw, hh, texte)
                                     : PointRoue(X, Y, rayon, angles[i] + depart);
        c.TextOut(P.x() - hw, P.y() - hh, labels[rangs[i]].second);
    }
}

void EcrireDegresPlanetes(TCanvas& c, int X, int Y, int rayonCuspides, int rayonPlanetes, int taille,
                          TColor couleurPlanetes, TColor couleurCuspides, TColor couleurBrosse, float depart,
                          uint8_t avecMinutes)
{
    c.Brush.Color = couleurBrosse;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = taille;
    const bool noirEtBlanc = ImpressionEnCours && !ImpressionCouleur;
    const TColor cp = noirEtBlanc ? clBlack : couleurPlanetes;
    const TColor cc = noirEtBlanc ? clBlack : couleurCuspides;
    const int hw = c.TextWidth(avecMinutes == 1 ? "29°51" : "29°") / 2, hh = c.TextHeight("9") / 2;
    c.Font.Color = cp;
    std::vector<std::pair<float, QString>> planetes;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (!PointAffiche(p)) continue;
        planetes.emplace_back(AnglesGlyphes[i], VersQ(avecMinutes == 1 ? FormaterDegreDansSigne(Positions[p][1])
                                                                       : FormaterDegreSeul(Positions[p][1] / DegVersRad)));
    }
    EcrireLabelsEtales(c, X, Y, rayonPlanetes, depart, hw, hh, std::move(planetes), true);
    c.Font.Color = cc;
    std::vector<std::pair<float, QString>> cuspides;
    if (avecMinutes == 1) {
        if ((SystemeMaisons >= 1 && SystemeMaisons <= 8) || SystemeMaisons == 10 || SystemeMaisons == 11)
            for (int k = 1; k <= 12; ++k) cuspides.emplace_back(Cuspides[k], VersQ(FormaterDegreDansSigne(Cuspides[k])));
        if (SystemeMaisons == 4 || SystemeMaisons == 9)
            for (int p : {11, 12})
                cuspides.emplace_back(static_cast<float>(Positions[p][1]), VersQ(FormaterDegreDansSigne(Positions[p][1])));
    } else if (SystemeMaisons != 0) {
        // A cusp is known to single precision only: its degrees are taken at that precision, so
        // that a whole-sign cusp stored a hair under 120° still reads 00°, not 29°.
        for (int k = 1; k <= 12; ++k)
            cuspides.emplace_back(Cuspides[k], VersQ(FormaterDegreSeul(static_cast<float>(Cuspides[k] / DegVersRad))));
    }
    EcrireLabelsEtales(c, X, Y, rayonCuspides, depart, hw, hh, std::move(cuspides), true);
}

void EcrireDegresFigure(TCanvas& c, int X, int Y, int rayon, TColor couleurPolice, TColor couleurBrosse, float depart)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = couleurPolice;
    c.Brush.Color = couleurBrosse;
    const int hw = c.TextWidth("29°") / 2, hh = c.TextHeight("9") / 2;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (p < 1 || p > NbPlanetesJeu || !PointAffiche(p)) continue;
        const QPoint P = PointRoue(X, Y, rayon, AnglesGlyphes[i] + depart);
        c.TextOut(P.x() - hw, P.y() - hh, VersQ(FormaterDegreSeul(Positions[p][1] / DegVersRad)));
    }
}

void EcrireDegresAnglesBiRoue(TCanvas& c, int X, int Y, int rayon1, int rayon2, float depart, uint8_t colonne1,
                              uint8_t colonne2)
{
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Color = clRed;
    const int hw = c.TextWidth("21°20") / 2, hh = c.TextHeight("2") / 2;
    for (auto [colonne, rayon] : {std::pair<int, int>{colonne1, rayon1}, std::pair<int, int>{colonne2, rayon2}}) {
        for (int p : {11, 12}) {
            const double l = Positions[p][colonne];
            const QString texte = VersQ(FormaterDegreDansSigne(l));
            for (double a : {l, l + Pi}) {
                const QPoint P = CentreLibreSurRoue(c, X, Y, rayon, a + depart, hw, hh, texte);
                c.TextOut(P.x() - hw, P.y() - hh, texte);
            }
        }
    }
}

// --- Aspects ------------------------------------------------------------------------------------

bool AspectTient(double l1, double l2, int n, const float* orbes)
{
    double d = NormaliserAngle(l1 - l2);
    if (d > Pi) d = 2 * Pi - d;
    return static_cast<float>(std::fabs(d - AnglesAspects[n])) <= orbes[n];
}

bool TracerLigneAspectImprimee(TCanvas& c, QPoint a, QPoint b, int n, TColor couleur, int epaisseur)
{
    return TracerLigneAspect(c, a, b, n, couleur, epaisseur, Support::Papier, false);
}

bool TracerLigneAspectEcran(TCanvas& c, QPoint a, QPoint b, int n, TColor couleur, int epaisseur)
{
    return TracerLigneAspect(c, a, b, n, couleur, epaisseur, Support::Ecran, false);
}

namespace {

// Every aspect from 45 to 180 degrees between the South Node and a displayed planet, when the
// North Node takes part in the aspect lines.
void LignesNoeudSudOutilsThemeDessin(TCanvas& c, int X, int Y, int r, uint8_t colonne1, uint8_t colonne2, float depart,
                    int hw, int hh)
{
    if (!(PointsParticuliers[13] && PointAffiche(13))) return;
    for (int m = 1; m <= 10; ++m) {
        if (!PointAffiche(m)) continue;
        for (int n = 3; n <= 9; ++n) {
            if (!AspectTient(Positions[22][colonne1], Positions[m][colonne2], n, OrbesAspects)) continue;
            const QPoint a = PointRoue(X, Y, r, Positions[22][colonne1] + depart);
            const QPoint e = PointRoue(X, Y, r, Positions[m][colonne2] + depart);
            TracerLigneAspect(c, a, e, n, CouleurAspectEcran[n], 2, Support::Grille, true);
            if (DessinerGlyphesAspects && n <= 8) {
                PoliceSymbolesOutilsThemeDessin(c);
                GlypheSurLigne(c, a, e, n, CouleurAspectEcran[n], hw, hh);
            }
        }
    }
}

}  // namespace

void DessinerGrilleAspects(TCanvas& c, int X, int Y, int R, int basGrille, int gauche, uint8_t colonne1,
                           uint8_t colonne2, int taille, float depart)
{
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Size = taille;
    const int g = Arrondi(1.2 * c.TextHeight("A"));
    c.Pen.Width = 1;
    c.Pen.Color = clSilver;
    const int b = basGrille - 2, t = b - 16 * g, l = gauche;
    for (int i = 0; i <= 16; ++i) Ligne(c, l, t + i * g, l + 16 * g, t + i * g);
    for (int j = 0; j <= 16; ++j) Ligne(c, l + j * g, t, l + j * g, b);
    Ligne(c, l, t, l + 16 * g, b);

    const int lp = l + (g - c.TextWidth("A")) / 2;
    const int o = Arrondi((g - c.TextHeight("A")) / 2.0);
    for (int j = 1; j <= 15; ++j) {
        c.Font.Color = CouleurPointEcran[j];
        c.TextOut(lp + j * g, t + o, CarAnsi(64 + j));
    }
    for (int k = 1; k <= 15; ++k) {
        c.Font.Color = CouleurPointEcran[k];
        c.TextOut(lp, t + k * g + o, CarAnsi(64 + k));
    }

    const int r = Arrondi(0.95 * R);
    DessinerTraitsPlanetes(c, X, Y, R, 2, depart);
    c.Pen.Width = 1;
    c.Font.Size = 8;
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    const int epaisseur = EpaisseurLignesGrille();
    const bool maisons = SystemeMaisons != 0;

    for (int k = 1; k <= (maisons ? 18 : 9); ++k) {
        if (!VisibleDansGrille(k)) continue;
        for (int m = k + 1; m <= (maisons ? 20 : 10); ++m) {
            if (!VisibleDansGrille(m)) continue;
            if (PointsParticuliers[k] && PointsParticuliers[m]) {
                const int n = PremierAspectOutilsThemeDessin(Positions[k][colonne1], Positions[m][colonne2]);
                if (n != 0) {
                    const QPoint a = PointRoue(X, Y, r, Positions[k][colonne1] + depart);
                    const QPoint e = PointRoue(X, Y, r, Positions[m][colonne2] + depart);
                    TracerLigneAspect(c, a, e, n, CouleurAspectEcran[n], epaisseur, Support::Grille, true);
                    if (DessinerGlyphesAspects && n >= 3 && n <= 8)
                        GlypheSurLigne(c, a, e, n, CouleurAspectEcran[n], hw, hh);
                    c.Font.Size = taille;
                    c.Font.Color = CouleurAspectEcran[n];
                    PoliceSymbolesOutilsThemeDessin(c);
                    c.TextOut(lp + k * g, t + m * g + o, CarAnsi(185 + n));
                }
            }
            if (k <= 15 && m <= 15) {
                const float dk = Declinaisons[k], dm = Declinaisons[m];
                if (std::fabs(std::fabs(dk) - std::fabs(dm)) <= static_cast<float>(Pi / 120)) {
                    PoliceSymbolesOutilsThemeDessin(c);
                    c.Font.Style |= fsItalic;
                    c.Font.Size -= 2;
                    const bool parallele = SigneDeclinaison(dk) == SigneDeclinaison(dm);
                    c.Font.Color = parallele ? clAqua : clRed;
                    c.TextOut(lp + m * g, t + k * g + 2 * o, CarAnsi(parallele ? 0xD5 : 0xD6));
                    c.Font.Style &= static_cast<TFontStyles>(~fsItalic);
                    c.Font.Size += 2;
                }
            }
        }
    }

    LignesNoeudSudOutilsThemeDessin(c, X, Y, r, colonne1, colonne2, depart, hw, hh);
}

void DessinerLignesAspectsCentre(TCanvas& c, int X, int Y, int R, float depart, int seul)
{
    const int r = Arrondi(0.95 * R);
    const int epaisseur = EpaisseurLignesGrille();
    auto ligne = [&](int k, int m) {
        const int n = PremierAspectOutilsThemeDessin(Positions[k][1], Positions[m][1]);
        if (n == 0) return 0;
        const QPoint a = PointRoue(X, Y, r, Positions[k][1] + depart);
        const QPoint e = PointRoue(X, Y, r, Positions[m][1] + depart);
        TracerLigneAspect(c, a, e, n, CouleurAspectEcran[n], epaisseur, Support::Grille, true);
        return n;
    };
    if (seul != 0) {
        for (int i = 1; i <= 22; ++i)
            if (i != seul && (PointAffiche(i) || i == 11 || i == 12 || i == 22)) ligne(seul, i);
        return;
    }
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Size = 8;
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    const bool maisons = SystemeMaisons != 0;
    for (int k = 1; k <= (maisons ? 18 : 9); ++k) {
        if (!VisibleDansGrille(k) || !PointsParticuliers[k]) continue;
        for (int m = k + 1; m <= (maisons ? 20 : 10); ++m) {
            if (!VisibleDansGrille(m) || !PointsParticuliers[m]) continue;
            const int n = ligne(k, m);
            if (DessinerGlyphesAspects && n >= 3 && n <= 8) {
                const QPoint a = PointRoue(X, Y, r, Positions[k][1] + depart);
                const QPoint e = PointRoue(X, Y, r, Positions[m][1] + depart);
                GlypheSurLigne(c, a, e, n, CouleurAspectEcran[n], hw, hh);
            }
        }
    }
    LignesNoeudSudOutilsThemeDessin(c, X, Y, r, 1, 1, depart, hw, hh);
}

void DessinerPetiteGrilleAspects(TCanvas& c, int X, int Y, int L, int T, int rayonLignes, int f, int B,
                                 uint8_t colonneColonnes, uint8_t colonneLignes, int, float depart)
{
    PoliceSymbolesOutilsThemeDessin(c);
    c.Pen.Width = 1;
    c.Pen.Color = CouleurSecondaire;
    for (int i = 0; i <= 9; ++i) Ligne(c, L, T + i * f, L + (i + 1) * f, T + i * f);
    Ligne(c, L, T + 10 * f, L + 10 * f, T + 10 * f);
    Ligne(c, L, T + 11 * f, L + 10 * f, T + 11 * f);
    for (int k = 10; k >= 1; --k) Ligne(c, L + k * f, T + 11 * f, L + k * f, T + (k - 1) * f);
    Ligne(c, L, T + 11 * f, L, T);

    const int w = c.TextWidth("A"), h = c.TextHeight("A");
    for (int p = 1; p <= 10; ++p) {
        c.Font.Color = CouleurPointEcran[p];
        c.TextOut(L + (p - 1) * f + (f - w) / 2, T + Arrondi(11.5 * f), CarAnsi(64 + p));
    }
    for (int q = 2; q <= 12; ++q) {
        c.Font.Color = CouleurPointEcran[q];
        c.TextOut(L - f, B + q * f + Arrondi((f - h) / 2.0) - Arrondi(14.5 * f), CarAnsi(64 + q));
    }

    c.Font.Size = 10;
    const int w10 = c.TextWidth("A");
    const int epaisseur = EpaisseurLignesGrille();
    const bool maisons = SystemeMaisons != 0;
    for (int i = 1; i <= (maisons ? 10 : 9); ++i) {
        if (!VisibleDansGrille(i)) continue;
        for (int j = i + 1; j <= (maisons ? 12 : 10); ++j) {
            if (!VisibleDansGrille(j)) continue;
            const int n = PremierAspectOutilsThemeDessin(Positions[i][colonneColonnes], Positions[j][colonneLignes]);
            if (n == 0) continue;
            if (PointsParticuliers[i] && PointsParticuliers[j] && n >= 3 && n <= 9) {
                const QPoint a = PointRoue(X, Y, rayonLignes, Positions[i][colonneColonnes] + depart);
                const QPoint e = PointRoue(X, Y, rayonLignes, Positions[j][colonneLignes] + depart);
                TracerLigneAspect(c, a, e, n, CouleurAspectEcran[n], epaisseur, Support::Grille, false);
                PoliceSymbolesOutilsThemeDessin(c);
                c.Font.Size = 10;
            }
            c.Font.Color = CouleurAspectEcran[n];
            c.TextOut(L + (f - w10) / 2 + (i - 1) * f, B + j * f + Arrondi((f - h) / 2.0) - Arrondi(14.5 * f),
                      CarAnsi(185 + n));
        }
    }
}

void DessinerAspectsAsteroides(TCanvas& c, int X, int Y, int R, uint8_t colP, uint8_t colA, float depart)
{
    LignesAsteroides(c, X, Y, R, colP, colA, depart, false);
}

void ImprimerAspectsAsteroides(TCanvas& c, int X, int Y, int R, uint8_t colP, uint8_t colA, float depart)
{
    LignesAsteroides(c, X, Y, R, colP, colA, depart, true);
}

// --- Tables, columns and copies -----------------------------------------------------------------

void DessinerTableauElements(TCanvas& c, int x, int y, int cell, int taille, uint8_t,
                             const TRepartitionElements& RepartitionElements)
{
    const int d = Arrondi(4.0 * cell / 3.0);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    for (int i = 0; i <= 4; ++i) Ligne(c, x + cell * i, y, x + cell * i, y + 4 * cell);
    for (int i = 0; i <= 4; ++i) Ligne(c, x, y + cell * i, x + 2 * cell, y + cell * i);
    for (int i = 0; i <= 2; ++i) Ligne(c, x + 2 * cell, y + d * i, x + 4 * cell, y + d * i);
    Ligne(c, x, y + 4 * cell, x + 4 * cell, y + 4 * cell);

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Color = clBlack;
    c.Font.Size = taille;
    const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
    const char* const elements[4] = {"F", "T", "A", "E"};
    for (int k = 0; k < 4; ++k) c.TextOut(x - 2 * wA, y + cell * k + (cell - hA) / 2, elements[k]);
    const char* const qualites[3] = {"C", "F", "M"};
    for (int k = 0; k < 3; ++k) c.TextOut(x + 4 * cell + wA, y + d * k + (d - hA) / 2, qualites[k]);

    const int hs = c.TextHeight("S") / 2;
    const char* const tetes[4] = {"Signe", "Mais", "Signe", "Mais"};
    for (int col = 0; col < 4; ++col) TexteIncline(c, x + cell * col + hs, y - hs, 900, tetes[col]);

    for (int k = 0; k < 4; ++k)
        for (int col = 0; col < 2; ++col) {
            const QString n = QString::number(RepartitionElements[1 + k + 4 * col]);
            c.TextOut(x + cell * col + (cell - c.TextWidth(n)) / 2, y + cell * k + (cell - hA) / 2, n);
        }
    const int h1 = c.TextHeight("1");
    for (int k = 0; k < 3; ++k)
        for (int col = 0; col < 2; ++col) {
            const QString n = QString::number(RepartitionElements[9 + k + 3 * col]);
            c.TextOut(x + cell * (2 + col) + (cell - c.TextWidth(n)) / 2, y + d * k + (d - h1) / 2, n);
        }
}

void DessinerColonneSignes(TCanvas& c, int x, int y, int largeur, int hauteur, uint8_t taille, uint8_t epaisseur,
                           uint8_t couleurs)
{
    c.Pen.Color = clBlack;
    c.Pen.Width = epaisseur;
    c.Rectangle(x, y, x + largeur, y + hauteur);
    const int e = Arrondi(hauteur / 12.0);
    PoliceSymbolesOutilsThemeDessin(c);
    c.Font.Size = taille;
    const int dx = (largeur - c.TextWidth("A")) / 2, dy = (e - c.TextHeight("A")) / 2;
    for (int i = 1; i <= 11; ++i) Ligne(c, x, y + e * i, x + largeur, y + e * i);
    for (int j = 0; j < 12; ++j) {
        c.Font.Color = couleurs != 0 ? CouleurGlypheSigneEcran[j % 4] : CouleurTrait;
        c.TextOut(x + dx, y + dy + e * j, CarAnsi(97 + j));
    }
}

void AjusterColonnesStringGrid(QTableWidget& grille, int derniereColonne, int largeurMinimum)
{
    const QFontMetrics fm(grille.font());
    for (int col = 0; col <= derniereColonne && col < grille.columnCount(); ++col) {
        int m = largeurMinimum;
        if (const QTableWidgetItem* tete = grille.horizontalHeaderItem(col))
            m = std::max(m, fm.horizontalAdvance(tete->text()) + 10);
        for (int row = 0; row < grille.rowCount(); ++row)
            if (const QTableWidgetItem* item = grille.item(row, col))
                m = std::max(m, fm.horizontalAdvance(item->text()) + 10);
        grille.setColumnWidth(col, m + 10);
    }
}

QRect PlacerEtiquetteLibre(QRect voulue, std::vector<QRect>& prises, const QRect& cadre)
{
    auto libre = [&](const QRect& r) {
        return std::none_of(prises.begin(), prises.end(), [&](const QRect& p) { return p.intersects(r); });
    };
    const int pas = voulue.height() + 1;
    QRect choisie = voulue;
    for (int k = 0; k <= static_cast<int>(prises.size()); ++k) {
        const QRect haut = voulue.translated(0, -k * pas), bas = voulue.translated(0, k * pas);
        if (haut.top() >= cadre.top() && libre(haut)) { choisie = haut; break; }
        if (bas.bottom() <= cadre.bottom() && libre(bas)) { choisie = bas; break; }
    }
    prises.push_back(choisie);
    return choisie;
}

QRect PlacerEtiquetteDegagee(const TCanvas& c, QRect voulue, std::vector<QRect>& prises, const QRect& cadre,
                             int portee, bool surFonds)
{
    if (const TEncombrement* dessin = c.Encombrement()) {
        // Steps of a quarter of the label's height, the nearest first.
        const int pas = std::max(1, voulue.height() / 4), n = std::max(0, portee / pas);
        std::vector<QPoint> essais;
        for (int dy = -n; dy <= n; ++dy)
            for (int dx = -n; dx <= n; ++dx)
                if (dx * dx + dy * dy <= n * n) essais.emplace_back(dx * pas, dy * pas);
        std::stable_sort(essais.begin(), essais.end(), [](QPoint a, QPoint b) {
            return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
        });
        for (const QPoint& d : essais) {
            const QRect boite = voulue.translated(d);
            if (!cadre.contains(boite)) continue;
            if (std::any_of(prises.begin(), prises.end(), [&](const QRect& p) { return p.intersects(boite); }))
                continue;
            if (!(surFonds ? dessin->LibreSurFonds(boite) : dessin->Libre(boite))) continue;
            prises.push_back(boite);
            return boite;
        }
    }
    return PlacerEtiquetteLibre(voulue, prises, cadre);
}

void CopierCercle(TCanvas& c, int X, int Y, int R)
{
    CopierRectangleEchelle(c, Rect(X - R, Y - R, X + R, Y + R), R, R, 1.0f);
}

namespace {

// The source rectangle in a picture of 2W x 2H pixels, resized when the sizes differ. Resized by
// averaging, never by dropping rows or columns: a one-pixel stroke (a minus sign, the bar of a
// "+") must survive even a one-pixel shrink.
QImage CopieDimensionnee(TCanvas& c, const TRect& rect, int W, int H)
{
    c.CopyMode = 0;  // source copy
    QImage a = c.Copie(rect);
    if (a.width() != 2 * W || a.height() != 2 * H)
        a = a.scaled(std::max(1, 2 * W), std::max(1, 2 * H), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return a.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void CopierRectangleEchelle(TCanvas& c, const TRect& rect, int W, int H, float echelle)
{
    const QImage a = CopieDimensionnee(c, rect, W, H);
    QImage b(std::max(1, Arrondi(2 * W * static_cast<double>(echelle))),
             std::max(1, Arrondi(2 * H * static_cast<double>(echelle))), QImage::Format_RGB32);
    b.fill(Qt::white);
    StretchBitmap(a, b);
    QGuiApplication::clipboard()->setImage(b);
}

void CopierRectangle(TCanvas& c, const TRect& rect, int W, int H)
{
    QGuiApplication::clipboard()->setImage(CopieDimensionnee(c, rect, W, H));
}

std::optional<QPoint> CoinLibrePres(const TCanvas& c, QPoint voulu, QSize taille, const QString& texte,
                                    const QRect& zone, int portee)
{
    const TEncombrement* dessin = c.Encombrement();
    if (!dessin) return voulu;
    const int pas = std::max(1, c.PixelsPerInch() / 96);
    for (int d = 0; d <= portee; d += pas) {
        const int n = d == 0 ? 1 : std::max(8, int(std::ceil(2 * M_PI * d / pas)));
        for (int k = 0; k < n; ++k) {
            const double a = M_PI / 2 + ((k % 2) ? -1 : 1) * M_PI * ((k + 1) / 2) / (n / 2.0);
            const QPoint coin(voulu.x() + int(Round(d * std::cos(a))), voulu.y() - int(Round(d * std::sin(a))));
            const QRect boite(coin, taille);
            if (zone.contains(boite) && dessin->Libre(boite, texte, coin)) return coin;
        }
    }
    return std::nullopt;
}
