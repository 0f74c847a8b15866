#include "Synastry.h"
#include "drawing/EnTetePage.h"
#include "SynastryDomitude.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <QFontMetrics>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <cmath>
#include <utility>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FichiersTravail.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/PlaceLibre.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "drawing/TexteCentre.h"


namespace {

constexpr TColor BleuSecond = 0xFF8C02;  // red 2, green 140, blue 255
constexpr uint8_t AscendantSynastry = 11, MilieuDuCielSynastry = 12;


// The first n characters of a text (titles hold accented letters).

double DistanceRepliee(double a, double b)
{
    double d = NormaliserAngle(a - b);
    return d > M_PI ? 2 * M_PI - d : d;
}

// The aspect of a pair in the natal set among the first nine aspects (0° to 180°), 0 for none.
int AspectNatalMajeur(double l1, double l2)
{
    for (int n = 1; n <= 9; ++n)
        if (AspectsActifs[n] == 'o' && AspectTient(l1, l2, n, OrbesAspects)) return n;
    return 0;
}

// The systems whose first and tenth cusps are the axes, drawn by the axes themselves.
bool AxesSurCuspidesSynastry() { return SystemeMaisons >= 1 && SystemeMaisons <= 8 && SystemeMaisons != 4; }

}  // namespace

bool TraitDe(int n, TraitAspect& t)
{
    switch (n) {
    case 3: case 5: case 7: t = {1, 3, 12}; return true;
    case 4: case 6: t = {0, 10, 10}; return true;
    case 8: t = {2, 14, 60}; return true;
    case 9: t = {1, 14, 60}; return true;
    default: return false;
    }
}

namespace {

// The cusp lines and axes of a chart, as angles on the picture or the page.
std::vector<double> LignesThemeSynastrie(const float* cuspides, int colonneAxes, float depart)
{
    std::vector<double> lignes;
    if (SystemeMaisons != 0) {
        for (int k = 1; k <= 12; ++k) lignes.push_back(cuspides[k] + depart);
        lignes.push_back(Positions[AscendantSynastry][colonneAxes] + depart);
        lignes.push_back(Positions[MilieuDuCielSynastry][colonneAxes] + depart);
    }
    return lignes;
}

// Whether a house numeral whose ink is `encre` about `P` may stand there: inside the surface, its
// ink `marge` off every stroke drawn and the `traits`, and `blanc` from every text written (a
// degree or a glyph nearer than the room between a phrase's words reads with it: « IX 09° »).
bool NumeralLibreEn(const TEncombrement& dessin, const QRect& surface, QPoint P, const QRect& encre, int blanc,
                    const QString& texte, QPoint versCoin, const std::vector<QLineF>& traits, double marge)
{
    const QRect b = encre.translated(P);
    if (!surface.contains(b)) return false;
    // Off the lines as drawn (a cusp of the other chart stops at its own ring), a ring's disc
    // counting by its circles.
    if (!dessin.LibreSurFonds(b.adjusted(-Arrondi(marge), -Arrondi(marge), Arrondi(marge), Arrondi(marge)))) return false;
    const QRectF large = QRectF(b).adjusted(-marge, -marge, 1 + marge, 1 + marge);
    double t0, t1;
    if (std::any_of(traits.begin(), traits.end(), [&](const QLineF& t) { return FractionsSegmentDansBoite(t, large, t0, t1); }))
        return false;
    return dessin.TextesLibres(b.adjusted(-blanc, -blanc, blanc, blanc), texte, P + versCoin);
}

// What the numerals that need a leader keep off besides what is drawn: the strokes their inks
// keep off (the circle's arcs about their houses, the ring's other strokes), those their leaders
// do not cross, and the text boxes and leaders of the numerals planned before them, not yet
// written.
struct TAmorcesPrevuesSynastrie {
    std::vector<QLineF> traits, traversees;
    std::vector<QRect> boites;
};

// A numeral whose house leaves it no room inside its ring (a far-north house a few degrees wide):
// its centre just across its ring's circle of radius `cercle` (beyond it for a numeral written
// `dedans`, inside it otherwise), the nearest free place to the end of its leader, which stands
// inside the house on its bisector `milieu`, where the house is widest, a few pixels within the
// circle. The leader, from that end to a pixel off the numeral's ink, runs through nothing drawn
// or `prevues` but the circle it crosses (and there off the `lignes` through the centre) and
// stays in the house's sector (the angles `debut` to `fin`) on its ring's side; it is no longer
// than three of the numeral's heights, so that the numeral reads as its house's. Nothing when no
// such place lies within that reach.
struct TNumeralAmorceSynastrie {
    QPoint centre, amorce, depart;
};
std::optional<TNumeralAmorceSynastrie> NumeralAvecAmorceSynastrie(const TCanvas& c, int X, int Y, double cercle, bool dedans,
                                                                  double milieu, double debut, double fin, const QRect& encre,
                                                                  int blanc, const QString& texte, QPoint versCoin,
                                                                  const TAmorcesPrevuesSynastrie& prevues,
                                                                  const std::vector<double>& lignes, double marge)
{
    const TEncombrement* dessin = c.Encombrement();
    if (!dessin) return std::nullopt;
    const TRect cadre = c.ClipRect();
    const QRect surface(cadre.Left, cadre.Top, cadre.Width(), cadre.Height());
    const double pixel = c.PixelsPerInch() / 96.0;
    const double horsCercle = 2 * pixel;
    const double sens = dedans ? 1 : -1;  // from the ring across its circle
    const double largeur = NormaliserAngle(fin - debut);
    // Within this of the circle, only the circle and the lines that end at it are drawn.
    const double pres = horsCercle + 1.5 * pixel;
    const QPoint amorce = PointRoue(X, Y, cercle - sens * (pres + pixel), milieu);
    const double portee = 3.0 * encre.height();
    const auto dansSecteur = [&](QPointF p) {
        const double a = NormaliserAngle(std::atan2(-(p.y() - Y), p.x() - X) - debut);
        const double r = std::hypot(p.x() - X, p.y() - Y);
        // A pixel and a half clear of either cusp.
        const double bord = 1.5 * pixel / std::max(1.0, r);
        return a >= bord && a <= largeur - bord;
    };
    const auto amorceLibre = [&](const QLineF& l) {
        const int n = std::max(1, int(std::ceil(l.length())));
        for (int k = 0; k <= n; ++k) {
            const QPointF p = l.pointAt(double(k) / n);
            const double r = std::hypot(p.x() - X, p.y() - Y);
            const bool chezElle = dedans ? r < cercle : r > cercle;
            if (chezElle && !dansSecteur(p)) return false;
            const QPoint q = p.toPoint();
            if (std::any_of(prevues.boites.begin(), prevues.boites.end(), [&](const QRect& b) { return b.contains(q); }))
                return false;
            // Where it crosses its circle (drawn a pixel or two astray), off every line through the
            // centre that ends at or starts from it.
            if (std::abs(r - cercle) <= pres) {
                const double phi = std::atan2(-(p.y() - Y), p.x() - X);
                if (std::any_of(lignes.begin(), lignes.end(), [&](double a) {
                        return std::abs(std::remainder(phi - a, 2 * M_PI)) * r < 1.5 * pixel;
                    }))
                    return false;
                continue;
            }
            if (!dessin->Libre(QRect(q, QSize(1, 1)))) return false;
        }
        return std::none_of(prevues.traversees.begin(), prevues.traversees.end(),
                            [&](const QLineF& t) { return t.intersects(l) == QLineF::BoundedIntersection; });
    };
    std::vector<std::pair<double, QPoint>> places;
    const int pas = std::max(1, encre.height() / 4);
    const double demiDiagonale = std::hypot(encre.width(), encre.height()) / 2;
    for (double r = cercle + sens * horsCercle; std::abs(r - cercle) <= portee + encre.width(); r += sens * pas)
        for (int ecart = -Arrondi(portee); ecart <= Arrondi(portee); ++ecart) {
            const QPoint P = PointRoue(X, Y, r + sens * demiDiagonale, milieu + ecart / r);
            places.emplace_back(QLineF(P, amorce).length(), P);
        }
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, P] : places) {
        const QRect b = encre.translated(P);
        // Wholly across its circle.
        const QRectF v = QRectF(b).adjusted(-X, -Y, 1 - X, 1 - Y);
        const double dx = std::max({0.0, v.left(), -v.right()}), dy = std::max({0.0, v.top(), -v.bottom()});
        const double loin = std::hypot(std::max(std::abs(v.left()), std::abs(v.right())), std::max(std::abs(v.top()), std::abs(v.bottom())));
        if (dedans ? std::hypot(dx, dy) < cercle + horsCercle : loin > cercle - horsCercle) continue;
        // The leader leaves the ink a pixel off its nearest point to the leader's end.
        const QPointF bord(std::clamp<double>(amorce.x(), b.left() - pixel, b.right() + 1 + pixel),
                           std::clamp<double>(amorce.y(), b.top() - pixel, b.bottom() + 1 + pixel));
        const QLineF amorcee(amorce, bord);
        if (amorcee.length() > portee || amorcee.length() < 2 * pixel) continue;
        const QRect large = b.adjusted(-blanc, -blanc, blanc, blanc);
        if (std::any_of(prevues.boites.begin(), prevues.boites.end(), [&](const QRect& k) { return k.intersects(large); }))
            continue;
        if (!NumeralLibreEn(*dessin, surface, P, encre, blanc, texte, versCoin, prevues.traits, marge)) continue;
        if (!amorceLibre(amorcee)) continue;
        return TNumeralAmorceSynastrie{P, amorce, bord.toPoint()};
    }
    return std::nullopt;
}

// A house numeral left for later: its house, its text, its house's bisector, the place the search
// gave it (past a cusp) and the strokes its ink keeps off.
struct TNumeralDiffereSynastrie {
    int k;
    QString numero;
    double milieu;
    QPoint place;
    std::vector<QLineF> traits;
};

// A house numeral written from `coin`, without a box of the background: standing a pixel from a
// narrow house's cusps, the box, taller than the ink, would blank them.
void EcrireNumeroSynastrie(TCanvas& c, QPoint coin, const QString& numero)
{
    const TBrushStyle pinceau = c.Brush.Style;
    c.Brush.Style = bsClear;
    c.TextOut(coin.x(), coin.y(), numero);
    c.Brush.Style = pinceau;
}

// The house numerals beside the circle of radius `cercle` (inside it or outside), each numeral at
// the nearest place to the middle of its house clear of the circle, of the `lignes` through the
// centre, of the `traits` and two blanks from the texts written, a point or two smaller where its
// house is crowded; failing one near its circle, the nearest such place across its band, out to
// the radius `bord` (the ring's pointers' ends inside it, its axes' arrowheads outside). Far
// north a house is a few degrees wide, or its few degrees full of bodies and their degrees, and
// leaves no such room: there the numeral goes down to the smallest size still read (five points),
// a pixel clear of the strokes and a blank from the texts, as far as `fond` (the ring's other
// circle, among its pointers), rather than into the next house, where it reads as that house's.
// Failing even that, the nearest place clear of them that only their boxes keep apart; where that
// place lies past a cusp, the numeral is written once the others are, across its circle with a
// leader into its house (NumeralAvecAmorceSynastrie), and only failing that at that place.
void NumerosMaisonsHorsTraits(TCanvas& c, int X, int Y, double cercle, bool dedans, double bord, double fond,
                              const float* cuspides, float depart, const std::vector<double>& lignes, std::vector<QLineF> traits)
{
    const double pixel = c.PixelsPerInch() / 96.0;
    const int premiere = SystemeMaisons == 4 ? 2 : 1;
    const size_t autres = traits.size();
    const int taille = c.Font.Size;
    // The room about a numeral, then the narrow house's: its sizes and its margin off the strokes.
    const struct {
        int plusPetite;
        double marge;
        int blancs;
        double limiteBande;
    } reglesNumeral[] = {{taille - 2, 2 * pixel, 2, bord}, {std::min(taille - 2, 5), pixel, 1, fond}};
    const int proche = 8;
    std::vector<TNumeralDiffereSynastrie> differes;
    for (int k = 1; k <= 12; ++k) {
        const double milieu = MiPointAngulaire(cuspides[k], cuspides[k % 12 + 1]) + depart;
        const QString numero = VersQ(NumerosMaisons[(k - 1 + premiere - 1) % 12 + 1]);
        // The circle about the house's middle, as the numeral may slide along it.
        traits.resize(autres);
        for (int d = -40; d < 40; ++d)
            traits.emplace_back(PointRoue(X, Y, cercle, milieu + d * DegVersRad), PointRoue(X, Y, cercle, milieu + (d + 1) * DegVersRad));
        // Near its circle in its size, or a point or two smaller; then across its band likewise.
        std::optional<QPoint> place;
        int hw = 0, hh = 0, rayon = 0, blanc = 0;
        for (const auto& [plusPetite, marge, blancs, limiteBande] : reglesNumeral) {
            for (const bool travers : {false, true}) {
                for (c.Font.Size = taille; c.Font.Size >= plusPetite; --c.Font.Size) {
                    hw = c.TextWidth(numero) / 2, hh = c.TextHeight(numero) / 2;
                    const double portee = std::abs(hw * std::cos(milieu)) + std::abs(hh * std::sin(milieu));
                    const double ecart = portee + 2 * marge;
                    // A blank on either side: a numeral against a degree reads as one with it ("III29°").
                    blanc = c.TextWidth(" ");
                    rayon = Arrondi(dedans ? cercle - ecart - blanc : cercle + ecart + blanc);
                    const QFontMetrics mesures(c.PoliceQt());
                    const QRect encre = mesures.tightBoundingRect(numero).translated(-hw, -hh + mesures.ascent());
                    // Near its circle, a few of the ink's quarter heights across the wanted radius;
                    // then across its band, out to the band's far edge.
                    const int pas = std::max(1, encre.height() / 4);
                    const double pres = dedans ? rayon - proche * pas - hh : rayon + proche * pas + hh;
                    const double loin = travers ? limiteBande : pres;
                    if (travers && (dedans ? loin >= pres : loin <= pres)) continue;
                    place = PlaceNumeralDansSecteur(c, X, Y, rayon, cuspides[k] + depart, cuspides[k % 12 + 1] + depart, encre,
                                                    numero, QPoint(-hw, -hh), {traits, marge, blancs * blanc + 1, true},
                                                    dedans ? loin : cercle, dedans ? cercle : loin);
                    if (place) break;
                }
                if (place) break;
            }
            if (place) break;
        }
        if (!place) {
            c.Font.Size = taille;
            hw = c.TextWidth(numero) / 2, hh = c.TextHeight(numero) / 2;
            place = PlaceLibreHorsLignes(c, X, Y, rayon, milieu, hw, hh, numero, lignes,
                                         QRect(-hw - blanc, -hh, 2 * (hw + blanc), 2 * hh), traits);
            // Past a cusp it reads as the neighbouring house's: across its circle instead, joined
            // to its house by a leader, once the others are written.
            const double debut = cuspides[k] + depart;
            if (NormaliserAngle(std::atan2(-(place->y() - Y), place->x() - X) - debut) >
                NormaliserAngle(cuspides[k % 12 + 1] + depart - debut)) {
                differes.push_back({k, numero, milieu, *place, traits});
                continue;
            }
        }
        EcrireNumeroSynastrie(c, *place - QPoint(hw, hh), numero);
    }
    // The numerals that need a leader, planned together: each in the smallest size still read
    // (the room across a circle is shared between narrow houses side by side), in their order,
    // else in another, the order that places the most of them kept; one left without such a place
    // stands where the search gave it.
    std::vector<size_t> ordre(differes.size());
    for (size_t n = 0; n < ordre.size(); ++n) ordre[n] = n;
    std::vector<std::optional<TNumeralAmorceSynastrie>> meilleurs(differes.size());
    size_t plus = 0;
    const auto& [plusPetite, marge, blancs, limiteBande] = reglesNumeral[1];
    c.Font.Size = plusPetite;
    const int lw = c.TextWidth(QStringLiteral(" "));
    // Every order of up to four of them, the first 24 orders beyond.
    for (int essai = 0; essai < 24 && plus < differes.size(); ++essai) {
        TAmorcesPrevuesSynastrie prevues;
        std::vector<std::optional<TNumeralAmorceSynastrie>> places(differes.size());
        size_t placees = 0;
        for (const size_t n : ordre) {
            const TNumeralDiffereSynastrie& d = differes[n];
            const int dw = c.TextWidth(d.numero) / 2, dh = c.TextHeight(d.numero) / 2;
            const QFontMetrics mesures(c.PoliceQt());
            const QRect encre = mesures.tightBoundingRect(d.numero).translated(-dw, -dh + mesures.ascent());
            prevues.traits = d.traits;
            prevues.traits.insert(prevues.traits.end(), prevues.traversees.begin(), prevues.traversees.end());
            places[n] = NumeralAvecAmorceSynastrie(c, X, Y, cercle, dedans, d.milieu, cuspides[d.k] + depart,
                                                   cuspides[d.k % 12 + 1] + depart, encre, blancs * lw + 1, d.numero,
                                                   QPoint(-dw, -dh), prevues, lignes, marge);
            if (!places[n]) continue;
            ++placees;
            prevues.boites.emplace_back(places[n]->centre - QPoint(dw, dh), QSize(c.TextWidth(d.numero), c.TextHeight(d.numero)));
            prevues.traversees.emplace_back(places[n]->amorce, places[n]->depart);
        }
        if (placees > plus) plus = placees, meilleurs = places;
        if (!std::next_permutation(ordre.begin(), ordre.end())) break;
    }
    for (size_t n = 0; n < differes.size(); ++n) {
        const TNumeralDiffereSynastrie& d = differes[n];
        if (!meilleurs[n]) {
            c.Font.Size = taille;
            EcrireNumeroSynastrie(c, d.place - QPoint(c.TextWidth(d.numero) / 2, c.TextHeight(d.numero) / 2), d.numero);
            continue;
        }
        c.Font.Size = plusPetite;
        EcrireNumeroSynastrie(c, meilleurs[n]->centre - QPoint(c.TextWidth(d.numero) / 2, c.TextHeight(d.numero) / 2), d.numero);
        // Drawn right after its numeral, in its colour.
        const TPen plume = c.Pen;
        c.Pen.Color = c.Font.Color;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        c.MoveTo(meilleurs[n]->amorce.x(), meilleurs[n]->amorce.y());
        c.LineTo(meilleurs[n]->depart.x(), meilleurs[n]->depart.y());
        c.Pen = plume;
    }
    c.Font.Size = taille;
}

// One ring of glyphs of the bi-wheel on screen: a pointer from the true longitude to the spread
// angle, the glyph, "@" for a retrograde point, and the degree within the sign.
struct AnneauGlyphesSynastry {
    int colonne, colonneVitesse;
    TColor couleurTrait;
    TPenStyle styleTrait;
    int rayonDepart, rayonTrait, rayonGlyphe;
    double rayonDegre, decalageArobase;
    bool degreSurBlanc;
    // The circle closing the ring outside, within which its degrees stand.
    int rayonDehors;
    // The degrees left to the caller, as their wanted centres: the outer ring's pointers, drawn
    // later, cross this ring, and the degrees find their places once they are drawn.
    bool degresDifferes = false;
};

// The box a point's glyph covers about its centre in the symbol font at 11, its retrograde mark
// at 13 (`decalage` half-widths from its left side) when it goes backwards; the canvas is left
// in the glyph's font.
QRect EncreGlypheSynastrie(TCanvas& c, int p, bool retrograde, double decalage)
{
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 11;
    const QString glyphe = CarAnsi(GlyphePoint[p]);
    const int hw = c.TextWidth(glyphe) / 2, hg = c.TextHeight(glyphe) / 2;
    QRect encre(QPoint(-hw, -hg), QSize(c.TextWidth(glyphe), c.TextHeight(glyphe)));
    if (retrograde) {
        c.Font.Size = 13;
        encre |= QRect(QPoint(-hw + Arrondi(decalage * hw), -c.TextHeight("@") / 2), QSize(c.TextWidth("@"), c.TextHeight("@")));
        c.Font.Size = 11;
    }
    return encre;
}

// The ink of a text written from `coin` in the surface's font.
QRect EncreTexteSynastrie(const TCanvas& c, QPoint coin, const QString& texte)
{
    const QFontMetrics m(c.PoliceQt());
    return m.tightBoundingRect(texte).translated(coin.x(), coin.y() + m.ascent());
}

// The place `P` a ring gave the degree `texte` (in the surface's font) of the glyph whose ink is
// `encres[sien]`, or where it stands nearer a neighbour's glyph or mark than its own, the free
// place nearest its own glyph between the ring's pointers' ends `dedans` and its outer circle
// `dehors`.
QPoint DegrePresDeSonGlypheSynastrie(const TCanvas& c, int X, int Y, QPoint P, const std::vector<QRect>& encres, size_t sien,
                                     double dedans, double dehors, const QString& texte)
{
    const int lw = c.TextWidth(texte), lh = c.TextHeight(texte);
    const QRect encre = EncreTexteSynastrie(c, QPoint(-lw / 2, -lh / 2), texte);
    if (sien >= encres.size() || PresDeSonGlyphe(encre.translated(P), encres, sien)) return P;
    return PlacePresDeSonGlyphe(c, X, Y, dedans, dehors, encres, sien, P, texte, QRect(-lw / 2, -lh / 2, lw, lh)).value_or(P);
}

// The ring's glyphs, pointers and marks, then its degrees; with `degresDifferes`, the degrees'
// wanted centres returned unwritten, and the glyphs' inks (each with its mark's) in `encresGardees`.
std::vector<std::pair<QPoint, QString>> DessinerGlyphesEcran(TCanvas& c, int X, int Y, float depart, const float* angles,
                                                             const uint8_t* points, int n, const AnneauGlyphesSynastry& r,
                                                             std::vector<QRect>* encresGardees = nullptr)
{
    std::vector<std::pair<QPoint, QString>> degres;
    std::vector<double> directions;
    // Each glyph's ink with its mark's: a degree is read with the glyph it stands nearest.
    std::vector<QRect> encres;
    for (int i = 1; i <= n; ++i) {
        const int p = points[i];
        // The axes and cusp lines cross the ring (the outer Sun beside its own Ascendant): the
        // glyph with its retrograde mark takes the nearest free place, its pointer turned to it.
        const QRect encre = EncreGlypheSynastrie(c, p, Positions[p][r.colonneVitesse] < 0, r.decalageArobase);
        const QString glyphe = CarAnsi(GlyphePoint[p]);
        const int hw = c.TextWidth(glyphe) / 2, hg = c.TextHeight(glyphe) / 2;
        const QPoint G = PlaceLibreSurAnneau(c, X, Y, r.rayonGlyphe, angles[i] + depart, hw, hg, glyphe, encre,
                                             r.rayonTrait + 1);
        const double a = std::atan2(-(G.y() - Y), G.x() - X);
        directions.push_back(a);
        c.Pen.Color = r.couleurTrait;
        c.Pen.Style = r.styleTrait;
        c.Pen.Width = 1;
        const QPoint A = PointRoue(X, Y, r.rayonDepart, Positions[p][r.colonne] + depart);
        const QPoint B = PointRoue(X, Y, r.rayonTrait, a);
        c.MoveTo(A.x(), A.y());
        c.LineTo(B.x(), B.y());
        c.Pen.Style = psSolid;
        c.Font.Color = CouleurPointEcran[p];
        c.Brush.Style = bsClear;
        TexteCentre(c, G, glyphe);
        encres.push_back(EncreTexteSynastrie(c, G - QPoint(c.TextWidth(glyphe) / 2, c.TextHeight(glyphe) / 2), glyphe));
        if (Positions[p][r.colonneVitesse] < 0) {
            c.Font.Size = 13;
            const QPoint coin(G.x() - hw + Arrondi(r.decalageArobase * hw), G.y() - c.TextHeight("@") / 2);
            c.TextOut(coin.x(), coin.y(), "@");
            encres.back() |= EncreTexteSynastrie(c, coin, QStringLiteral("@"));
        }
    }
    // The degrees once every pointer and glyph of the ring is drawn, each at the nearest free place
    // to its own: an axis or a cusp line through the ring moves it aside rather than strike it.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Color = clBlack;
    const int hw = c.TextWidth("29°") / 2, hh = c.TextHeight("9") / 2;
    for (int i = 1; i <= n; ++i) {
        const int p = points[i];
        if (r.degreSurBlanc) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clWhite;
        } else {
            c.Brush.Style = bsClear;
        }
        const QString texte = VersQ(FormaterDegreSeul(std::fmod(Positions[p][r.colonne] / DegVersRad, 30.0)));
        if (r.degresDifferes) {
            degres.emplace_back(PointRoue(X, Y, r.rayonDegre, directions[i - 1]), texte);
            continue;
        }
        const QPoint P = DegrePresDeSonGlypheSynastrie(
            c, X, Y, PlaceLibreSurAnneau(c, X, Y, Arrondi(r.rayonDegre), directions[i - 1], hw, hh, texte), encres,
            size_t(i - 1), r.rayonTrait, r.rayonDehors, texte);
        const QPoint coin(P.x() - c.TextWidth(texte) / 2, P.y() - c.TextHeight(texte) / 2);
        c.TextOut(coin.x(), coin.y(), texte);
        degres.emplace_back(coin, texte);
    }
    if (encresGardees) *encresGardees = std::move(encres);
    return degres;
}

// Sort by angle (shell sort, gap halved, each pass repeated until it swaps nothing; the point
// numbers move with their angles), then push apart every pair closer than its share of the
// separation: both move half the shortfall.
void TrierEtEtaler(float* a, uint8_t* points, uint8_t NbrePl, float Angle,
                   const std::function<double(uint8_t, double, int)>& largeur = {})
{
    for (int i = 1; i <= NbrePl; ++i) a[i] = static_cast<float>(NormaliserAngle(a[i]));
    for (int ecart = NbrePl / 2; ecart > 0; ecart /= 2) {
        bool echange = true;
        while (echange) {
            echange = false;
            for (int i = 1; i + ecart <= NbrePl; ++i)
                if (a[i] > a[i + ecart]) {
                    std::swap(a[i], a[i + ecart]);
                    std::swap(points[i], points[i + ecart]);
                    echange = true;
                }
        }
    }
    // Two neighbours at least the separation apart, or as far as their drawn boxes reach towards
    // each other where that is more (a glyph with its retrograde mark).
    std::vector<double> pas(NbrePl + 1, static_cast<double>(Angle));
    if (largeur)
        for (int k = 1; k < NbrePl; ++k)
            pas[k] = std::max(pas[k], largeur(points[k], a[k], 1) + largeur(points[k + 1], a[k + 1], -1));
    for (int n = NbrePl; n >= 2; --n)
        for (int i = 1; i <= n - 1; ++i) {
            double besoin = 0;
            for (int k = i; k < n; ++k) besoin += pas[k];
            if (besoin > static_cast<double>(a[n]) - a[i]) {
                // Each glyph moves half the shortfall, so the pair ends exactly the need apart.
                const double ai = a[i], an = a[n];
                a[i] = static_cast<float>((an + ai - besoin) / 2);
                a[n] = static_cast<float>((besoin + ai + an) / 2);
            }
        }
}

// The house ring of a single wheel in the current pen width: its outer circle, the cusps across
// it and the numerals "I" to "XII" in the middle of each house.
void AnneauMaisons(TCanvas& c, int X, int Y, int r2, int r3, const float* cuspides, float depart, TColor couleur,
                   int taille)
{
    DessinerRond(c, X, Y, r3, couleur);
    for (int k = 1; k <= 12; ++k) LigneRadiale(c, X, Y, r2, r3, cuspides[k] + depart);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = taille;
    c.Font.Color = couleur;
    for (int k = 1; k <= 12; ++k)
        TexteCentre(c, PointRoue(X, Y, (r2 + r3) / 2, MiPointAngulaire(cuspides[k], cuspides[k % 12 + 1]) + depart),
                    VersQ(NumerosMaisons[k]));
}

// A degree label wanted at `rayon` along `angle`: there, or the nearest place along its ring,
// a little in or out, where it meets no axis, cusp line or label already drawn.
void DegreLibreSynastrie(TCanvas& c, int X, int Y, double rayon, double angle, const QString& texte)
{
    const int hw = c.TextWidth(texte) / 2, hh = c.TextHeight(texte) / 2;
    const QPoint P = PlaceLibreSurAnneau(c, X, Y, Arrondi(rayon), angle, hw, hh, texte);
    c.TextOut(P.x() - hw, P.y() - hh, texte);
}

// Gathers the displayed points among 1-10 and 13-22 of a column, spreads them, and again 36°
// further on for glyphs crowded across 0° Aries. The count of displayed points also takes
// points that have no slot here: only the slots gathered are spread. Returns that count.
uint8_t EtalerColonne(int colonne, float* angles, uint8_t* points, uint8_t NbrePl,
                      const std::function<void(uint8_t)>& trier)
{
    uint8_t n = 0;
    for (int p = 1; p <= 22; ++p) {
        if (p == AscendantSynastry || p == MilieuDuCielSynastry || !PointsAffiches.test(p)) continue;
        ++n;
        angles[n] = static_cast<float>(Positions[p][colonne]);
        points[n] = static_cast<uint8_t>(p);
    }
    n = std::min(NbrePl, n);
    trier(n);
    const float decalage = static_cast<float>(36 * DegVersRad);
    for (int i = 1; i <= n; ++i) angles[i] = static_cast<float>(NormaliserAngle(angles[i] + decalage));
    trier(n);
    for (int i = 1; i <= n; ++i) angles[i] = static_cast<float>(NormaliserAngle(angles[i] - decalage));
    return n;
}

// The start angle of a single wheel: its Ascendant on the left with orientation "o" and houses,
// else 0° Aries on the left, on the right with "d".
float DepartRoue(double ascendant)
{
    if (Orientation == 'd') return 0;
    if (Orientation == 'o' && SystemeMaisons != 0) return static_cast<float>(M_PI - ascendant);
    return static_cast<float>(M_PI);
}

// Aspect lines within one chart of a column, natal set, on the circle of radius r; the points
// 1-15 with houses, else 1-10; then the South Node's lines when the North Node takes part.
// The aspect glyphs go to a grid when `cellule` is given.
void LignesAspectsInternes(TCanvas& c, int X, int Y, int r, int colonne, float depart, bool papier,
                           const std::function<void(int, int, int)>& cellule = nullptr)
{
    const int epaisseur = papier ? 5 : (HauteurEcran() < 800 ? 1 : 2);
    const int dernier = SystemeMaisons != 0 ? 15 : 10;
    auto couleur = [&](int n) {
        return papier ? (ImpressionCouleur ? CouleurAspectImpression[n] : clBlack) : CouleurAspectEcran[n];
    };
    auto ligne = [&](int n, double la, double lb) {
        TraitAspect trait;
        if (!TraitDe(n, trait)) return;
        const QPoint A = PointRoue(X, Y, r, la + depart), B = PointRoue(X, Y, r, lb + depart);
        TracerLigne(c, A.x(), A.y(), B.x(), B.y(), papier ? trait.papier : trait.ecran, epaisseur, couleur(n),
                    trait.style);
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
    };
    for (int i = 1; i <= dernier; ++i)
        for (int j = i + 1; j <= dernier; ++j) {
            int k = 0;
            for (int n = 1; n <= NbAspects && k == 0; ++n)
                if (AspectsActifs[n] == 'o' && AspectTient(Positions[i][colonne], Positions[j][colonne], n, OrbesAspects))
                    k = n;
            if (k == 0) continue;
            if (cellule) cellule(i, j, k);
            if (PointsParticuliers.test(i) && PointsParticuliers.test(j))
                ligne(k, Positions[i][colonne], Positions[j][colonne]);
        }
    if (!(PointsParticuliers.test(13) && PointsAffiches.test(13))) return;
    for (int m = 1; m <= 10; ++m) {
        if (!PointsAffiches.test(m)) continue;
        for (int n = 3; n <= 9; ++n)
            if (AspectTient(Positions[22][colonne], Positions[m][colonne], n, OrbesAspects))
                ligne(n, Positions[22][colonne], Positions[m][colonne]);
    }
}

}  // namespace

uint8_t MaisonParmiCuspides(double longitude, const float cuspides[13])
{
    const double p = NormaliserAngle(longitude - cuspides[1]);
    for (int k = 2; k <= 12; ++k)
        if (NormaliserAngle(static_cast<double>(cuspides[k]) - cuspides[1]) > p) return static_cast<uint8_t>(k - 1);
    return 12;
}

int AspectJuxtapose(double l1, double l2)
{
    for (int n = 1; n <= NbAspects; ++n)
        if (AspectsActifsJuxt[n] == 'o' && AspectTient(l1, l2, n, OrbesAspectsJuxt)) return n;
    return 0;
}

std::vector<TResonance> ResonancesAspects()
{
    std::vector<std::pair<uint8_t, uint8_t>> paires;
    for (uint8_t p = 1; p <= 10; ++p)
        for (uint8_t q = p + 1; q <= 12; ++q) paires.emplace_back(p, q);
    paires.emplace_back(13, 12);
    std::vector<TResonance> resultat;
    for (auto [p, q] : paires) {
        for (int k = 1; k <= 9; ++k) {
            if (AspectsActifs[k] != 'o' || !AspectTient(Positions[p][2], Positions[q][2], k, OrbesAspects)) continue;
            const int l = AspectNatalMajeur(Positions[p][6], Positions[q][6]);
            if (l == 0) continue;
            resultat.push_back({p, q, k, l});
            break;
        }
    }
    return resultat;
}

const char* const MsgSansPremierTheme =
    "La comparaison s'ouvre par la commande « Synastrie » ou « Juxtaposée au natal » d'un thème : aucun premier thème ne lui a été donné.";

TFicheClient FicheSpatioTemporelle(const TPremierTheme& premier)
{
    const double jd = (JourJulien + premier.jdUT) / 2;
    TFicheClient fiche = FicheCourante;
    fiche.Date = EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HMS);
    fiche.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    auto moyenne = [](const std::string& a, const std::string& b) {
        return DecimalVersSexa((SexaVersDecimal(TexteVersReel(a)) + SexaVersDecimal(TexteVersReel(b))) / 2);
    };
    fiche.Lat = FormaterReel(moyenne(FicheCourante.Lat, premier.fiche.Lat), 6, 2);
    fiche.Long = FormaterReel(moyenne(FicheCourante.Long, premier.fiche.Long), 7, 2);
    fiche.Fuseau = "0";
    fiche.Ville = " ";
    fiche.Nom = TitreTheme;
    fiche.Comment = Copy("Thème du mi-point spatio-temporel entre " + TitreTheme + " et " + premier.titre, 1, 80);
    return fiche;
}

namespace {
// A compared chart's cusps (radians) under `systeme` as a chart of the program computes them, the
// chart the tables hold (their cusp tables included) left as it was: `cuspides` is not one of them.
void CuspidesSynastrie(uint8_t systeme, const TMomentLieuSynastrie& theme, float cuspides[13])
{
    const TEtatThemeGarde garde;
    LongitudeLieu = theme.longitude;
    CalculerMaisons(systeme, theme.jdUT, theme.latitude * DegVersRad,
                    ObliquiteVraie(theme.jdUT));
    std::copy(Cuspides, Cuspides + 13, cuspides);
}
}  // namespace

TComposite CompositeDeuxThemes(const float cuspides1[13], const float cuspides2[13], const double points1[23],
                               const double points2[23], bool inversionMC)
{
    TComposite r{};
    auto milieu = [](double a, double b) { return MiPointAngulaire(NormaliserAngle(a), NormaliserAngle(b)); };
    double A = milieu(cuspides2[1], cuspides1[1]);
    double M = milieu(cuspides2[10], cuspides1[10]);
    double c[13] = {};
    for (int k : {2, 3, 5, 6}) c[k] = milieu(cuspides2[k], cuspides1[k]);
    r.mcSousHorizon = NormaliserAngle(M - A) < M_PI;
    if (r.mcSousHorizon) {
        if (inversionMC) M = NormaliserAngle(M + M_PI);
        else A = NormaliserAngle(A + M_PI);
    }
    c[1] = A;
    c[10] = M;
    c[4] = NormaliserAngle(M + M_PI);
    for (int k : {2, 3, 5, 6})
        if (NormaliserAngle(c[k] - A) > M_PI) c[k] = NormaliserAngle(c[k] + M_PI);
    for (int k = 7; k <= 12; ++k) c[k] = NormaliserAngle(c[k - 6] + M_PI);
    for (int k = 1; k <= 12; ++k) r.cuspides[k] = static_cast<float>(c[k]);
    for (int p = 1; p <= 22; ++p) {
        r.points[p] = milieu(points2[p], points1[p]);
        if (r.mcSousHorizon && inversionMC) r.points[p] = NormaliserAngle(r.points[p] + M_PI);
    }
    r.points[11] = A;
    r.points[12] = M;
    return r;
}

std::vector<TEntreeArbreMiPoints> TableMiPoints(const double arbre[14], const double miPoints[14], double echelle)
{
    std::vector<TEntreeArbreMiPoints> t;
    t.reserve(104);
    auto entree = [&](double angle, int id) {
        t.push_back({static_cast<float>(ModuloPositif(angle, echelle)), static_cast<int16_t>(id)});
    };
    for (int a = 1; a <= 13; ++a)
        for (int b = a + 1; b <= 13; ++b) entree(MiPointAngulaire(miPoints[a], miPoints[b]), 1000 * a + b);
    for (int k = 1; k <= 13; ++k) entree(miPoints[k], 1001 * k);
    for (int k = 1; k <= 13; ++k) entree(arbre[k], k);
    // Shell sort, first gap half the table, each pass repeated until it swaps nothing.
    const int n = static_cast<int>(t.size());
    for (int ecart = n / 2; ecart > 0; ecart /= 2) {
        bool echange = true;
        while (echange) {
            echange = false;
            for (int i = 0; i + ecart < n; ++i)
                if (t[i].position > t[i + ecart].position) {
                    std::swap(t[i], t[i + ecart]);
                    echange = true;
                }
        }
    }
    return t;
}

std::vector<TBrancheArbre> ArbreMiPoints(const std::vector<TEntreeArbreMiPoints>& table, int planete, double position,
                                         double echelle, double orbe)
{
    std::vector<TBrancheArbre> arbre;
    for (const TEntreeArbreMiPoints& e : table) {
        double d = static_cast<double>(e.position) - position;
        // Wrapped on the dial, keeping the sign: a midpoint just before the planet is negative.
        if (d > echelle / 2) d -= echelle;
        if (d < -echelle / 2) d += echelle;
        if (std::fabs(d) > orbe) continue;
        const int a = e.identifiant / 1000, b = e.identifiant % 1000;
        const bool miPoint = e.identifiant > 13 && a != b;
        const bool pointSeul = e.identifiant > 13 && a == b && a != planete;
        if (miPoint || pointSeul || e.identifiant == planete) arbre.push_back({e.identifiant, d});
    }
    return arbre;
}

bool ChoixMiPointsAdmis(double echelle, double orbe)
{
    return !(echelle < 46 * DegVersRad && orbe > 1.01 * DegVersRad);
}

QSize OccuperEcran(QWidget* fenetre, QWidget* menu)
{
    const QSize client = OccuperBureau(fenetre);
    return {client.width(), client.height() - menu->sizeHint().height()};
}

// --- Window -------------------------------------------------------------------------------------

TFormSynastry::TFormSynastry(QWidget* parent, const TPremierTheme& premier)
    : QWidget(parent, Qt::Window), premier_(premier)
{
    PreparerFenetreAuPremierPlan(*this);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    auto item = [this](const char* nom, const char* titre, void (TFormSynastry::*action)()) {
        QAction* a = MainMenu1->addAction(QString::fromUtf8(titre));
        a->setObjectName(QString::fromLatin1(nom));
        if (action) connect(a, &QAction::triggered, this, action);
        else a->setEnabled(false);
        return a;
    };
    // What shows or prints the comparison computes it first under the settings of the moment:
    // every picture and page from the same two charts.
    auto vue = [this](const char* nom, const char* titre, void (TFormSynastry::*action)()) {
        QAction* a = MainMenu1->addAction(QString::fromUtf8(titre));
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, [this, action] {
            ProtegerAction([&] {
                if (CalculerSelonReglages()) (this->*action)();
            });
        });
        return a;
    };
    Fermer1 = item("Fermer1", "Fermer", &TFormSynastry::SpeedButtonFermerClick);
    Imprimer1 = vue("Imprimer1", "Imprimer", &TFormSynastry::MenuImprimerClick);
    Themespatiotemporel1 = vue("Themespatiotemporel1", "Spatio-temp", &TFormSynastry::ThemeSpatioTemporelClick);
    Themesjuxtaposs1 = vue("Themesjuxtaposs1", "Th. juxtaposés", &TFormSynastry::ThemesJuxtaposesClick);
    ThemesSepares = vue("ThemesSepares", "Th. séparés", &TFormSynastry::ThemesSeparesClick);
    Composite1 = vue("Composite1", "Composite", &TFormSynastry::CompositeClick);
    ArbresdesMiPoints1 = vue("ArbresdesMiPoints1", "Mi-Points", &TFormSynastry::ArbresdesMiPoints1Click);
    RepetitionAspects = vue("RepetitionAspects", "Réson. aspects", &TFormSynastry::RepetitionAspectsClick);
    Positions1 = vue("Positions1", "Positions", &TFormSynastry::PositionsClick);
    Permuter = vue("Permuter", "Permuter", &TFormSynastry::PermuterClick);
    Options1 = item("Options1", "Options", &TFormSynastry::Options1Click);
    // Shown: the comparison in domitudes has no other way in.
    Domitude1 = item("Domitude1", "Domitudes", &TFormSynastry::Domitude1Click);
    Domitude1->setEnabled(FenetreEnregistree("TFormSynDom"));

    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    ImageSpatioTemp = new TImage(zone);
    ImageSepare = new TImage(zone);
    ImageCompo = new TImage(zone);
    GridPositions = new TKStringGrid(zone);
    GridRepete = new TKStringGrid(zone);
    Image1->OnClick = [this] {
        GridPositions->hide();
        GridRepete->hide();
    };

    auto panneau = [zone](const char* nom) {
        auto* p = new QFrame(zone);
        p->setObjectName(QString::fromLatin1(nom));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->setAutoFillBackground(true);
        QPalette gris = p->palette();
        gris.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        p->setPalette(gris);
        p->hide();
        return p;
    };
    PanelInversion = panneau("PanelInversion");
    {
        auto* v = new QVBoxLayout(PanelInversion);
        v->addWidget(new QLabel(QStringLiteral("Inversion des angles\nlorsque le MC composite\ndirect est sous l'horizon"),
                                PanelInversion));
        auto* groupe = new QGroupBox(PanelInversion);
        groupe->setObjectName(QStringLiteral("RadioGroup1"));
        auto* g = new QVBoxLayout(groupe);
        InversionDuMC = new QRadioButton(QStringLiteral("Inversion du MC"), groupe);
        PlanetesDirectes = new QRadioButton(QStringLiteral("MP des planètes tjrs directs"), groupe);
        InversionDuMC->setChecked(true);
        g->addWidget(InversionDuMC);
        g->addWidget(PlanetesDirectes);
        v->addWidget(groupe);
        Button1 = new QPushButton(QStringLiteral("Ok"), PanelInversion);
        Button1->setObjectName(QStringLiteral("Button1"));
        v->addWidget(Button1);
        connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button1Click(); }); });
        PanelInversion->adjustSize();
    }
    PanelChoix = panneau("PanelChoix");
    {
        auto* h = new QGridLayout(PanelChoix);
        auto groupe = [this](const char* nom, std::initializer_list<const char*> textes, QButtonGroup*& boutons) {
            auto* g = new QGroupBox(PanelChoix);
            g->setObjectName(QString::fromLatin1(nom));
            auto* v = new QVBoxLayout(g);
            boutons = new QButtonGroup(g);
            int i = 0;
            for (const char* t : textes) {
                auto* r = new QRadioButton(QString::fromUtf8(t), g);
                r->setChecked(i == 0);
                boutons->addButton(r, i++);
                v->addWidget(r);
            }
            return g;
        };
        h->addWidget(groupe("RadioGroupEchelle", {"45°", "90°", "180°", "360°"}, RadioGroupEchelle), 0, 0);
        h->addWidget(groupe("RadioGroupOrbe", {"45'", "1°", "1°30'"}, RadioGroupOrbe), 0, 1);
        ButtonImprimerMiPoints = new QPushButton(QStringLiteral("OK"), PanelChoix);
        ButtonAnnuler = new QPushButton(QStringLiteral("Annuler"), PanelChoix);
        h->addWidget(ButtonImprimerMiPoints, 1, 0);
        h->addWidget(ButtonAnnuler, 1, 1);
        connect(ButtonImprimerMiPoints, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerMiPointsClick(); }); });
        connect(ButtonAnnuler, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonAnnulerClick(); }); });
        PanelChoix->adjustSize();
    }
    FormCreate();
}

TFormSynastry::~TFormSynastry()
{
}

void TFormSynastry::FormCreate()
{
    reglages_ = TChoixTheme::Lire();
    typeTheme_ = TypeTheme;
    FicheSecondTheme = FicheCourante;
    ficheSpatioTemporelle = FicheSpatioTemporelle(premier_);
    momentSecond_ = {JourJulien, LatitudeLieu, LongitudeLieu};
    systemeCuspides_ = SystemeMaisons;
    momentPremier_ = {premier_.jdUT, SexaVersDecimal(TexteVersReel(premier_.fiche.Lat)),
                      SexaVersDecimal(TexteVersReel(premier_.fiche.Long))};

    const QSize surface = OccuperEcran(this, MainMenu1);
    const int W = surface.width(), H = surface.height();
    for (TImage* image : {Image1, ImageSpatioTemp, ImageSepare, ImageCompo}) image->SetSize(W, H);
    largeurCopie = W;
    hauteurCopie = H;
    GridRepete->hide();

    r1 = Arrondi(0.16 * H);
    r2 = Arrondi(1.2 * r1);
    xc = Arrondi(W - 2.3 * r2);
    yc = H / 2;
    coteCarre = Arrondi(0.95 * H);
    for (QWidget* p : {PanelInversion, PanelChoix}) p->move((W - p->width()) / 2, (H - p->height()) / 2);

    const int a = fontMetrics().horizontalAdvance(QLatin1Char('a'));
    GridRepete->Columns().Clear();
    for (int i = 0; i < 2; ++i) GridRepete->Columns().Add();
    // Chart 1 is "I" everywhere: in the caption, in the positions table and here.
    GridRepete->Columns()[0]->SetCaption(VersQ(TitreTheme + " (II)"));
    GridRepete->Columns()[1]->SetCaption(VersQ(premier_.titre + " (I)"));
    titreCourtSecond_ = Copy(TitreTheme, 1, 8);
    titreCourtPremier_ = Copy(premier_.titre, 1, 8);
    setWindowTitle(VersQ(premier_.titre + " (I) / " + TitreTheme + " (II)"));
    GridRepete->move(1, 1);
    GridRepete->SetDefaultColWidth(25);
    GridRepete->setFixedWidth(54 * a);

    DessinerComparaison();
    ImageSpatioTemp->hide();
    ImageSepare->hide();
    ImageCompo->hide();
    MontrerImage(Image1);
    construite = true;
}

void TFormSynastry::DessinerComparaison()
{
    // The bi-wheel's and the space-time chart's MC marks are drawn at the size the window opens
    // with: the composite, drawn last, sets its own.
    tailleMarqueMC_ = 10;
    EtalerInterieur(NbPointsAffiches, static_cast<float>(6.5 * DegVersRad));
    PositionsInterieur();
    PositionsExterieur();
    CalculRepetitionAspects();
    AspectsIntExt(Image1->Canvas(), xc, yc, r1, r2);
    RemplirPositions();
    PlacerTables();

    DessinerThSepares(ImageSepare->Canvas());
    CalculerComposite();
}

bool TFormSynastry::CalculerSelonReglages()
{
    const TChoixTheme maintenant = TChoixTheme::Lire();
    if ((maintenant.Differences(reglages_) & TChoixTheme::ReglagesDuProgramme()) == 0) return true;
    // Both charts computed aside from their records, as the command and the chart list compute
    // them, the window's chart put back meanwhile: a failure leaves the window as it was.
    double longitudesUn[28], vitessesUn[28];
    float cuspidesUn[13];
    TEtatTheme second;
    {
        const TEtatThemeGarde garde;
        TypeTheme = typeTheme_;
        FicheCourante = premier_.fiche;
        CalculerThemeCourant(SeparationGlyphes(8));
        if (!ThemeCourantCalculable()) return false;
        for (int p = 1; p <= 27; ++p) {
            longitudesUn[p] = Positions[p][1];
            vitessesUn[p] = Positions[p][3];
        }
        std::copy(Cuspides, Cuspides + 13, cuspidesUn);
        TypeTheme = typeTheme_;
        FicheCourante = FicheSecondTheme;
        CalculerThemeCourant(SeparationGlyphes(8));
        if (!ThemeCourantCalculable()) return false;
        second = TEtatTheme::Lire();
    }
    // Chart 2 as the current chart, chart 1 as its reference, in their first order: the window
    // then draws every picture again as it did when it opened.
    const bool permutes = themesPermutes_;
    if (permutes) std::swap(TitreTheme, premier_.titre);
    const std::string titreUn = premier_.titre;
    second.Remettre();
    premier_.titre = titreUn;
    for (int p = 1; p <= 27; ++p) {
        Positions[p][6] = longitudesUn[p];
        Positions[p][5] = vitessesUn[p];
    }
    std::copy(cuspidesUn, cuspidesUn + 13, CuspidesRadix);
    themesPermutes_ = false;
    systemeCuspides_ = SystemeMaisons;
    spatioTemporelAConstruire_ = true;
    reglages_ = maintenant;
    DessinerComparaison();
    if (permutes) PermuterThemes();
    return true;
}

void TFormSynastry::RemplirPositions()
{
    TKStringGrid& g = *GridPositions;
    g.Columns().Clear();
    const char* titres[5] = {"Planète", nullptr, nullptr, "de I en II", "de II en I"};
    for (int i = 0; i < 5; ++i) g.Columns().Add();
    for (int i : {0, 3, 4}) g.Columns()[i]->SetCaption(QString::fromUtf8(titres[i]));
    g.Columns()[1]->SetCaption(VersQ(premier_.titre));
    g.Columns()[2]->SetCaption(VersQ(TitreTheme));
    const int lignes = NbPointsAffiches + 2;
    g.SetRowCount(lignes);
    const bool maisons = SystemeMaisons != 0;
    for (int p = 1; p <= lignes; ++p) {
        g.SetCells(0, p - 1, CarAnsi(GlyphePoint[p]));
        g.SetCells(1, p - 1, VersQ(FormaterLongitudeGlyphe(Positions[p][6])));
        g.SetCells(2, p - 1, VersQ(FormaterLongitudeGlyphe(Positions[p][2])));
        // Charts computed without houses leave the house columns empty.
        g.SetCells(3, p - 1, maisons ? QString::number(MaisonParmiCuspides(Positions[p][6], CuspidesSecondTheme)) : QString());
        g.SetCells(4, p - 1, maisons ? QString::number(MaisonParmiCuspides(Positions[p][2], CuspidesRadix)) : QString());
    }
    const int a = g.fontMetrics().horizontalAdvance(QLatin1Char('a'));
    const int largeurs[5] = {6, 25, 25, 12, 12};
    for (int i = 0; i < 5; ++i) g.Columns()[i]->SetWidth(largeurs[i] * a);
    AjusterColonnesKStringGrid(g, 10 * a);
    // Glyph letters and sign letters are read in the symbol font.
    TFont symboles = g.Columns()[0]->Font();
    symboles.SetName(NomPoliceSymboles);
    symboles.Size = 8;
    for (int i = 0; i < 3; ++i) g.Columns()[i]->SetFont(symboles);
    g.move(1, 1);
    g.resize(60 * a, (lignes + 3) * (g.DefaultRowHeight() + 1));
    g.hide();
}

void TFormSynastry::PlacerTables()
{
    // The wheel's outermost marks (the axes' arrows) reach 1.1 times its outer ring.
    const int gaucheRoue = xc - Arrondi(1.1 * 2 * r2) - 12;
    const int gauche = droiteGrilleEcran + 8;
    const int H = Image1->Picture().height();
    for (TKStringGrid* g : {GridRepete, GridPositions}) {
        const int largeur = std::max(80, std::min(g->width(), gaucheRoue - gauche));
        g->setMinimumSize(0, 0);
        g->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        g->setFixedSize(largeur, std::min(g->height(), H - 2));
        g->move(gauche, 1);
    }
}

void TFormSynastry::MontrerImage(TImage* image)
{
    for (TImage* i : {Image1, ImageSpatioTemp, ImageSepare, ImageCompo}) i->setVisible(i == image);
    GridPositions->hide();
    GridRepete->hide();
    image->update();
}

// --- Spreading of chart 1's glyphs --------------------------------------------------------------

void TFormSynastry::EtalerInterieur(uint8_t NbrePl, float Angle)
{
    NbGlyphesInterieur = EtalerColonne(6, AnglesGlyphesExt, PointsGlyphesExt, NbrePl,
                                       [this, Angle](uint8_t n) { TrierInterieur(n, Angle); });
}

void TFormSynastry::TrierInterieur(uint8_t NbrePl, float Angle)
{
    // The angle each glyph of the ring reaches on the bi-wheel, its retrograde mark beside it,
    // from its place towards one neighbour (`sens` 1 anticlockwise): its box's reach along the
    // ring there, seen from the radius of its inner side.
    TCanvas& c = Image1->Canvas();
    const double g1 = (r2 + 1.5 * r2) / 2, depart = M_PI - Positions[AscendantSynastry][6];
    const auto largeur = [&](uint8_t p, double angle, int sens) {
        const QRect b = EncreGlypheSynastrie(c, p, Positions[p][5] < 0, 2.4);
        const double tx = -sens * std::sin(angle + depart), ty = -sens * std::cos(angle + depart);
        const double portee = (tx > 0 ? b.right() + 1 : -b.left()) * std::abs(tx) + (ty > 0 ? b.bottom() + 1 : -b.top()) * std::abs(ty);
        // A pixel's gap either side.
        return (portee + 1) / (g1 - std::max(b.width(), b.height()) / 2.0);
    };
    TrierEtEtaler(AnglesGlyphesExt, PointsGlyphesExt, NbrePl, Angle, largeur);
}

// --- Bi-wheel -----------------------------------------------------------------------------------

void TFormSynastry::PositionsInterieur()
{
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(c.ClipRect());
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    c.TextOut(xc - 2 * r2, 1, VersQ(TitreTheme + " / " + premier_.titre));

    AngleDepartBiRoue = static_cast<float>(M_PI - Positions[AscendantSynastry][6]);
    const float depart = AngleDepartBiRoue;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 8;
    DessinerCouronneSignes(c, xc, yc, r1, r2, depart, 12);

    const int R = 2 * r2, m = (r2 + R) / 2;
    if (SystemeMaisons != 0) {
        c.Pen.Color = clGreen;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        for (int k = 1; k <= 12; ++k) {
            if (AxesSurCuspidesSynastry() && (k == 1 || k == 10)) continue;
            const QPoint A = PointRoue(xc, yc, r2, CuspidesRadix[k] + depart), B = PointRoue(xc, yc, m, CuspidesRadix[k] + depart);
            c.MoveTo(A.x(), A.y());
            c.LineTo(B.x(), B.y());
        }
        // The axes' circles take the brush: they must not cover the ring drawn inside them.
        c.Brush.Style = bsClear;
        DessinerAxesBiRoue(c, xc, yc, Arrondi(1.1 * m), r2, m, 0, tailleMarqueMC_, depart, Positions[AscendantSynastry][6],
                           Positions[MilieuDuCielSynastry][6]);
    }

    const int g1 = (r2 + m) / 2;
    degresInterieurs_ = DessinerGlyphesEcran(c, xc, yc, depart, AnglesGlyphesExt, PointsGlyphesExt, NbGlyphesInterieur,
                                             {6, 5, clBlack, psSolid, r2, Arrondi(1.2 * r2), g1, 1.11 * g1, 2.4, true, m, true},
                                             &encresInterieures_);
    Image1->update();
}

void TFormSynastry::PositionsExterieur()
{
    if (spatioTemporelAConstruire_) {
        // Chart 2 moves to columns 2 and 4 before the space-time chart takes column 1.
        for (int p = 1; p <= 22; ++p) {
            Positions[p][2] = Positions[p][1];
            Positions[p][4] = Positions[p][3];
        }
        std::copy(Cuspides, Cuspides + 13, CuspidesSecondTheme);
        const int n = std::min<int>(NbPointsAffiches, 20);
        std::copy(AnglesGlyphes + 1, AnglesGlyphes + n + 1, anglesGlyphesSecond_ + 1);
        std::copy(PointsGlyphes + 1, PointsGlyphes + n + 1, pointsGlyphesSecond_ + 1);
        NbGlyphesSecond = static_cast<uint8_t>(n);
        FicheCourante = ficheSpatioTemporelle;
        // The space-time chart is named after chart 2, whose title the tables and pages keep.
        const std::string titreSecond = TitreTheme;
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        TitreTheme = titreSecond;
        DessinerSpatioTemporel();
        spatioTemporelAConstruire_ = false;
    }
    DessinerExterieur(Image1->Canvas());
    Image1->update();
}

void TFormSynastry::DessinerExterieur(TCanvas& c)
{
    const float depart = AngleDepartBiRoue;
    const int R = 2 * r2, m = (R + r2) / 2, e = (m + R) / 2, f = Arrondi(1.09 * e), g = (m + e) / 2;
    if (SystemeMaisons != 0) {
        c.Pen.Color = BleuSecond;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        for (int k = 1; k <= 12; ++k) {
            if (AxesSurCuspidesSynastry() && (k == 1 || k == 10)) continue;
            const QPoint A = PointRoue(xc, yc, R, CuspidesSecondTheme[k] + depart);
            const QPoint B = PointRoue(xc, yc, m, CuspidesSecondTheme[k] + depart);
            c.MoveTo(A.x(), A.y());
            c.LineTo(B.x(), B.y());
        }
        c.Brush.Style = bsClear;
        DessinerAxesBiRoue(c, xc, yc, Arrondi(1.1 * R), m, R, 0, tailleMarqueMC_, depart, Positions[AscendantSynastry][2],
                           Positions[MilieuDuCielSynastry][2]);
    }
    // The outer ring's pointers start at its inner circle: drawn from the signs, they ran through
    // the inner ring's glyphs and marks.
    DessinerGlyphesEcran(c, xc, yc, depart, anglesGlyphesSecond_, pointsGlyphesSecond_, NbGlyphesSecond,
                         {2, 4, CouleurTrait, psDot, m, g, e, static_cast<double>(f), 2.2, false, R});
    // The inner ring's degrees take their places once every line is drawn.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const int hw = c.TextWidth("29°") / 2, hh = c.TextHeight("9") / 2;
    for (size_t i = 0; i < degresInterieurs_.size(); ++i) {
        const auto& [voulu, texte] = degresInterieurs_[i];
        const int dx = voulu.x() - xc, dy = voulu.y() - yc;
        // Beside its own glyph, as the outer ring's: between the inner ring's pointers' ends and
        // its outer circle.
        const QPoint P = DegrePresDeSonGlypheSynastrie(
            c, xc, yc, PlaceLibreSurAnneau(c, xc, yc, Arrondi(std::hypot(dx, dy)), std::atan2(-dy, dx), hw, hh, texte),
            encresInterieures_, i, Arrondi(1.2 * r2), m, texte);
        c.TextOut(P.x() - c.TextWidth(texte) / 2, P.y() - c.TextHeight(texte) / 2, texte);
    }
    c.Brush.Style = bsClear;
    if (SystemeMaisons != 0) {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 8;
        c.Font.Style = fsBold;
        // Beside their rings' circles, not on them.
        const std::vector<double> exterieures = LignesThemeSynastrie(CuspidesSecondTheme, 2, depart);
        std::vector<double> lignes = LignesThemeSynastrie(CuspidesRadix, 6, depart);
        lignes.insert(lignes.end(), exterieures.begin(), exterieures.end());
        c.Font.Color = clGreen;
        NumerosMaisonsHorsTraits(c, xc, yc, m, true, Arrondi(1.2 * r2), r2, CuspidesRadix, depart, lignes, {});
        c.Font.Color = clRed;
        // Clear of its Ascendant's arrows and its MC's marks too, which stand just outside R.
        NumerosMaisonsHorsTraits(c, xc, yc, R, false, 1.1 * R, 1.1 * R, CuspidesSecondTheme, depart, exterieures,
                                 ContoursAxesBiRoue(xc, yc, Arrondi(1.1 * R), tailleMarqueMC_,
                                                    Positions[AscendantSynastry][2] + depart,
                                                    Positions[MilieuDuCielSynastry][2] + depart));
        c.Font.Style = 0;
    }
}

void TFormSynastry::AspectsIntExt(TCanvas& OutPut, int xc, int yc, int r1, int)
{
    TCanvas& c = OutPut;
    const bool papier = papier_;
    const TRect page = c.ClipRect();
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = papier ? 7 : 9;
    c.Font.Style = 0;
    c.Brush.Style = bsClear;
    const int q = Arrondi(2.3 * c.TextWidth("A"));
    const int h = papier ? Arrondi(1.17 * q) : Image1->Picture().height() / 18;
    int s = papier ? page.Width() - 18 * q : 5;
    const int t = papier ? 2 * h : Image1->Picture().height() - 17 * h;

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = papier ? 8 : 10;
    c.Font.Color = papier ? clBlack : CouleurTrait;
    TexteIncline(c, s + 5, t + 8 * h, 900, VersQ(TitreTheme + " (Extérieur)"));
    c.TextOut(s + 2 * q, t - Arrondi(1.5 * c.TextHeight("a")), VersQ(premier_.titre + " (Intérieur)"));

    s += q;
    if (!papier) droiteGrilleEcran = s + 16 * q;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Color = papier ? clBlack : CouleurSecondaire;
    c.Pen.Style = psSolid;
    for (int k = 0; k <= 16; ++k) {
        c.MoveTo(s, t + k * h);
        c.LineTo(s + 16 * q, t + k * h);
        c.MoveTo(s + k * q, t);
        c.LineTo(s + k * q, t + 16 * h);
    }
    auto couleurPoint = [&](int p) {
        return papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
    };
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = papier ? 7 : 9;
    for (int i = 1; i <= 15; ++i) {
        const QString l = CarAnsi(64 + i);
        c.Font.Color = couleurPoint(i);
        c.TextOut(s + i * q + (q - c.TextWidth(l)) / 2, t + (h - c.TextHeight(l)) / 2, l);
        c.TextOut(s + (q - c.TextWidth(l)) / 2, t + i * h + (h - c.TextHeight(l)) / 2, l);
    }

    // Each cell holds its aspect's glyph over its orb, both inside the cell's rules with a margin on
    // every side: an orb on a rule, or against the next cell's orb across one, reads as one number
    // with it. The orb's font is the largest that leaves the widest orb that margin (a tenth of the
    // cell, and at least a point and a half on screen).
    const int filet = c.Pen.Width;
    const int marge = std::max(static_cast<int>(std::ceil(1.5 * c.PixelsPerInch() / 96)), Arrondi(q / 10.0));
    const int hGlyphe = c.TextHeight(CarAnsi(186));
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = papier ? 6 : Arrondi(11 * 72.0 / c.PixelsPerInch());
    while (c.Font.Size > 4 && (c.TextWidth("00°00") > q - filet - 2 * marge ||
                               hGlyphe + c.TextHeight("0") > h - filet - 2 * marge))
        --c.Font.Size;
    const int tailleOrbe = c.Font.Size;
    const int blanc = std::max(0, (h - filet - hGlyphe - c.TextHeight("0")) / 3);
    const int hautGlyphe = (filet + 1) / 2 + blanc, hautOrbe = hautGlyphe + hGlyphe + blanc;
    const int epaisseur = papier ? 5 : (HauteurEcran() < 800 ? 1 : 2);
    auto participe = [](int p) { return PointsAffiches.test(p) || p == AscendantSynastry || p == MilieuDuCielSynastry; };
    for (int i = 1; i <= 15; ++i) {
        if (!participe(i)) continue;
        for (int j = 1; j <= 15; ++j) {
            if (!participe(j)) continue;
            const int n = AspectJuxtapose(Positions[i][6], Positions[j][2]);
            if (n == 0) continue;
            TraitAspect trait;
            if (PointsParticuliers.test(i) && PointsParticuliers.test(j) && TraitDe(n, trait)) {
                const QPoint A = PointRoue(xc, yc, r1, AngleDepartBiRoue + Positions[i][6]);
                const QPoint B = PointRoue(xc, yc, r1, AngleDepartBiRoue + Positions[j][2]);
                const TColor couleur = papier ? (ImpressionCouleur ? CouleurAspectImpression[n] : clBlack)
                                              : CouleurAspectEcran[n];
                TracerLigne(c, A.x(), A.y(), B.x(), B.y(), papier ? trait.papier : trait.ecran, epaisseur, couleur,
                            trait.style);
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            const int x = s + i * q, y = t + j * h;
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = papier ? 7 : 9;
            c.Font.Color = papier ? (ImpressionCouleur ? CouleurAspectImpression[n] : clBlack) : CouleurAspectEcran[n];
            c.Brush.Style = bsClear;
            const QString glyphe = CarAnsi(185 + n);
            c.TextOut(x + (q - c.TextWidth(glyphe)) / 2, y + hautGlyphe, glyphe);
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = tailleOrbe;
            c.Font.Color = papier ? clBlack : CouleurTrait;
            const double d = DistanceRepliee(Positions[i][6], Positions[j][2]);
            const QString orbe = VersQ(FormaterDegreDansSigne(std::fabs(d - AnglesAspects[n])));
            c.TextOut(x + (q - c.TextWidth(orbe)) / 2, y + hautOrbe, orbe);
        }
    }
    if (!papier) return;

    // The resonance and positions blocks under the grid.
    const int x0 = page.Width() - 18 * q;
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.Size = 9;
    const int d = Arrondi(1.1 * c.TextHeight("A"));
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 6;
    const int d6 = Arrondi(1.3 * c.TextHeight("A"));
    const int hSymboles = c.TextHeight("A");
    auto narrow = [&](int style) {
        c.Font.Name = QStringLiteral("Arial Narrow");
        c.Font.Size = 9;
        c.Font.Style = static_cast<TFontStyles>(style);
        c.Font.Color = clBlack;
    };
    narrow(fsBold);
    c.TextOut(x0 + q, t + 16 * h + d, "Résonances d'aspects");
    narrow(0);
    const QString titreII = VersQ(titreCourtSecond_ + " (II)");
    c.TextOut(x0 + q, t + 16 * h + 2 * d, titreII);
    c.TextOut(std::max(x0 + 4 * q, x0 + q + c.TextWidth(titreII) + c.TextWidth("  ")), t + 16 * h + 2 * d,
              VersQ(titreCourtPremier_ + " (I)"));
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 6;
    c.Font.Style = 0;
    // Two charts rich in aspects repeat more of them than the page holds above its frame's foot:
    // the list goes on in columns side by side, as many as the room left of the positions takes,
    // and its rows draw closer only when those do not hold it.
    const int nRepete = GridRepete->RowCount(), haut = t + 18 * h;
    const int pied = page.Height() - Arrondi(0.02 * page.Height()) - c.TextHeight("A");
    int large = 0;
    for (int r = 0; r < nRepete; ++r)
        large = std::max(large, c.TextWidth(GridRepete->Cells(0, r) + QStringLiteral("    ") + GridRepete->Cells(1, r)));
    const int colonneRepete = large + q / 2;
    const int colonnesPossibles = std::max(1, (7 * q) / std::max(1, colonneRepete));
    int parColonne = std::max(1, (pied - haut) / d6 + 1), pasRepete = d6;
    if (nRepete > parColonne * colonnesPossibles) {
        parColonne = (nRepete + colonnesPossibles - 1) / colonnesPossibles;
        pasRepete = parColonne > 1 ? std::max(hSymboles, (pied - haut) / (parColonne - 1)) : d6;
    }
    for (int r = 0; r < nRepete; ++r)
        c.TextOut(x0 + q + (r / parColonne) * colonneRepete, haut + (r % parColonne) * pasRepete,
                  GridRepete->Cells(0, r) + QStringLiteral("    ") + GridRepete->Cells(1, r));

    narrow(fsBold);
    c.TextOut(x0 + 8 * q, t + 16 * h + d, "Positions respectives des planètes");
    narrow(0);
    // Each heading gets the width it needs and a space: two grid cells are narrower than
    // "De I en II" in this font. The house numbers stand half a column in.
    const int colonne = std::max(2 * q, c.TextWidth("De II en I") + c.TextWidth("  "));
    const int xColonne1 = x0 + 10 * q, xColonne2 = xColonne1 + colonne;
    c.TextOut(xColonne1, t + 16 * h + 2 * d, "De I en II");
    c.TextOut(xColonne2, t + 16 * h + 2 * d, "De II en I");
    for (int r = 0; r < GridPositions->RowCount(); ++r) {
        const int y = t + 18 * h + r * d6;
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 6;
        c.Font.Style = 0;
        c.TextOut(x0 + 9 * q, y, GridPositions->Cells(0, r));
        narrow(fsBold);
        const int releve = (c.TextHeight("A") - hSymboles) / 2;
        // After an exchange the titles have changed places but the table has not.
        const QString premier = GridPositions->Cells(themesPermutes_ ? 4 : 3, r);
        const QString second = GridPositions->Cells(themesPermutes_ ? 3 : 4, r);
        c.TextOut(xColonne1 + colonne / 2, y - releve, premier);
        c.TextOut(xColonne2 + colonne / 2, y - releve, second);
    }
}

// --- Aspect resonances --------------------------------------------------------------------------

void TFormSynastry::CalculRepetitionAspects()
{
    GridRepete->ClearAll();
    auto texte = [](int p, int n, int q) {
        return CarAnsi(64 + p) + QLatin1Char(' ') + CarAnsi(185 + n) + QLatin1Char(' ') + CarAnsi(64 + q);
    };
    const std::vector<TResonance> resonances = ResonancesAspects();
    GridRepete->SetRowCount(static_cast<int>(resonances.size()));
    for (size_t r = 0; r < resonances.size(); ++r) {
        const TResonance& x = resonances[r];
        GridRepete->SetCells(0, static_cast<int>(r), texte(x.p, x.aspectSecond, x.q));
        GridRepete->SetCells(1, static_cast<int>(r), texte(x.p, x.aspectPremier, x.q));
    }
    TFont police = GridRepete->Columns()[0]->Font();
    police.SetName(NomPoliceSymboles);
    for (int i = 0; i < 2; ++i) GridRepete->Columns()[i]->SetFont(police);
    GridRepete->setFixedHeight((GridRepete->DefaultRowHeight() + 1) * (static_cast<int>(resonances.size()) + 2));
}

// --- Space-time chart ---------------------------------------------------------------------------

void TFormSynastry::DessinerSpatioTemporel()
{
    TCanvas& c = ImageSpatioTemp->Canvas();
    const int W = ImageSpatioTemp->Picture().width(), H = ImageSpatioTemp->Picture().height();
    const bool grandEcran = HauteurEcran() > 599;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(c.ClipRect());
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = CouleurTrait;
    c.Font.Size = grandEcran ? 10 : 8;
    EcrireEnTetePage(c, {VersQ(FicheCourante.Comment), VersQ(LigneDateHeure), {}, VersQ(CoordonneesTexte)}, 5, 0,
                     c.TextHeight("Ag"), {.titre = c.Font.Size, .lignes = c.Font.Size, .titreGras = false, .couleur = CouleurTrait});
    c.Font.Size = 8;
    const int h8 = c.TextHeight("Ag");
    for (auto [texte, lignes] : {std::pair{VersQ(BanniereProduit), 2}, std::pair{VersQ(NomAuteurPied), 1}})
        c.TextOut(W - c.TextWidth(texte) - 2, H - lignes * h8, texte);

    const bool maisons = SystemeMaisons != 0;
    if (maisons) {
        c.Font.Name = QStringLiteral("Courier New");
        const int n = grandEcran ? 6 : 0;
        const std::string lignes[6] = {
            std::string("Domif.    : ") + NomSystemeMaisonsUtilise(SystemeMaisons),
            "ARMC      : " + FormaterDegresEnTemps(TempsSideral),
            "Asc.      : " + FormaterLongitudeAbrege(Positions[AscendantSynastry][1]),
            "M.C.      : " + FormaterLongitudeAbrege(Positions[MilieuDuCielSynastry][1]),
            "Pt. Lever : " + FormaterLongitudeAbrege(PointLever),
            "Pt. Est   : " + FormaterLongitudeAbrege(PointEst)};
        for (int i = 0; i < 6; ++i) c.TextOut(5, h8 * (n + 4 + i), VersQ(lignes[i]));
    }

    int R1 = Arrondi(0.2 * H), R2 = Arrondi(1.2 * R1);
    const int X = Arrondi(W - 2.1 * R2), Y = H / 2;
    if (!maisons) {
        R1 = Arrondi(0.15 * width());
        R2 = Arrondi(1.33 * R1);
    }
    float depart = Orientation == 'o' && maisons ? static_cast<float>(M_PI - Positions[AscendantSynastry][1]) : static_cast<float>(M_PI);
    if (Orientation == 'd') depart = 0;
    DessinerCouronneSignes(c, X, Y, R1, R2, depart, 12);
    int R3 = R2;
    if (maisons) {
        R3 = Arrondi(1.15 * R2);
        c.Pen.Color = clRed;
        c.Pen.Width = 2;
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        c.Ellipse(X - R3, Y - R3, X + R3, Y + R3);
        for (int k = 1; k <= 12; ++k) {
            const QPoint A = PointRoue(X, Y, R2, Cuspides[k] + depart), B = PointRoue(X, Y, R3, Cuspides[k] + depart);
            c.MoveTo(A.x(), A.y());
            c.LineTo(B.x(), B.y());
        }
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 7;
        c.Font.Color = clRed;
        for (int k = 1; k <= 12; ++k)
            TexteCentre(c, PointRoue(X, Y, (R2 + R3) / 2, MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]) + depart),
                        QString::number(k));
    }
    const int Rg = Arrondi(1.4 * R3);
    DessinerPlanetesRoue(c, X, Y, 0, Arrondi(1.1 * R3), Arrondi(1.25 * R3), Arrondi(1.1 * R3), Rg, 15, CouleurTrait,
                         clWhite, depart);
    DessinerGrilleAspects(c, X, Y, R1, H, 5, 1, 1, 10, depart);
    if (maisons) {
        c.Pen.Color = clRed;
        c.Brush.Color = clRed;
        c.Brush.Style = bsSolid;
        const int a = Arrondi(0.95 * Rg);
        DessinerFlechesAscendant(c, X, Y, a, Positions[AscendantSynastry][1] + depart);
        c.Brush.Color = clRed;
        DessinerMarquesMilieuDuCiel(c, X, Y, a, tailleMarqueMC_, Positions[MilieuDuCielSynastry][1] + depart);
    }
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Style = 0;
    c.Font.Color = CouleurTrait;
    c.Brush.Style = bsClear;
    for (int i = 1; i <= NbPointsAffiches; ++i)
        DegreLibreSynastrie(c, X, Y, 1.14 * Rg, AnglesGlyphes[i] + depart,
                            VersQ(FormaterDegreDansSigne(Positions[PointsGlyphes[i]][1])));
    if (maisons) {
        c.Font.Color = clRed;
        for (int k = 1; k <= 12; ++k)
            DegreLibreSynastrie(c, X, Y, 1.1 * R3, Cuspides[k] + depart, VersQ(FormaterDegreDansSigne(Cuspides[k])));
    }
    ImageSpatioTemp->update();
}

// --- Composite chart ----------------------------------------------------------------------------


void TFormSynastry::CalculerComposite()
{
    double points1[23], points2[23];
    for (int p = 1; p <= 22; ++p) {
        points1[p] = Positions[p][6];
        points2[p] = Positions[p][2];
    }
    // The charts' cusps are cast again when the house system of the settings is no longer the one
    // they were cast under (chart 1's in `CuspidesRadix`, chart 2's in `CuspidesSecondTheme`, in
    // the order the exchange left them).
    if (SystemeMaisons != 0 && SystemeMaisons != systemeCuspides_) {
        float un[13], deux[13];
        CuspidesSynastrie(SystemeMaisons, themesPermutes_ ? momentSecond_ : momentPremier_, un);
        CuspidesSynastrie(SystemeMaisons, themesPermutes_ ? momentPremier_ : momentSecond_, deux);
        std::copy(un, un + 13, CuspidesRadix);
        std::copy(deux, deux + 13, CuspidesSecondTheme);
        systemeCuspides_ = SystemeMaisons;
    }
    const TComposite composite = CompositeDeuxThemes(CuspidesRadix, CuspidesSecondTheme, points1, points2, inversionMC_);
    std::copy(composite.cuspides, composite.cuspides + 13, cuspidesComposite_);
    for (int p = 1; p <= 22; ++p) Positions[p][7] = composite.points[p];
    EtalerPosv3(static_cast<float>(7 * DegVersRad));
    DessinerComposite(ImageCompo->Canvas());
    ImageCompo->update();
}

void TFormSynastry::EtalerPosv3(float Angle)
{
    nbGlyphesComposite_ = EtalerColonne(7, anglesGlyphesComposite_, pointsGlyphesComposite_, NbPointsAffiches,
                                       [this, Angle](uint8_t n) { TrierPosv3(n, Angle); });
}

void TFormSynastry::TrierPosv3(uint8_t NbrePl, float Angle)
{
    TrierEtEtaler(anglesGlyphesComposite_, pointsGlyphesComposite_, NbrePl, Angle);
}

void TFormSynastry::DessinerComposite(TCanvas& OutPut)
{
    TCanvas& c = OutPut;
    const bool papier = papier_;
    const bool couleur = !papier || ImpressionCouleur;
    const TRect page = c.ClipRect();
    const int W = papier ? page.Width() : ImageCompo->Picture().width();
    const int H = papier ? page.Height() : ImageCompo->Picture().height();
    int X, Y, r1c, r2c, basGrille, gauche;
    c.Font.Orientation = 0;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    if (papier) {
        const int haut = Arrondi(0.05 * H);
        c.Pen.Color = clBlack;
        c.Pen.Width = 6;
        c.Pen.Style = psSolid;
        c.Rectangle(W / 20, haut, W - W / 35, haut + Arrondi(0.9 * H));
        c.Font.Size = 12;
        c.TextOut(W / 20 + 5, haut + Arrondi(1.3 * c.TextHeight("A")),
                  VersQ(" Thème composite entre : " + TitreTheme + "  et  " + premier_.titre));
        X = Y = W / 2;
        r1c = Arrondi(0.135 * W);
        r2c = Arrondi(1.33 * r1c);
        basGrille = haut + Arrondi(0.9 * H);
        gauche = W / 20;
    } else {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, W, H));
        c.Brush.Style = bsClear;
        c.Font.Size = 10;
        c.TextOut(5, c.TextHeight("A"), VersQ("Thème composite : " + TitreTheme + "  et  " + premier_.titre));
        c.Font.Style = 0;
        c.Font.Size = 8;
        const int h8 = c.TextHeight("A");
        for (auto [texte, lignes] : {std::pair{VersQ(BanniereProduit), 2}, std::pair{VersQ(NomAuteurPied), 1}})
            c.TextOut(W - c.TextWidth(texte) - 2, H - lignes * h8, texte);
        r1c = Arrondi(0.2 * H);
        r2c = Arrondi(1.2 * r1c);
        X = Arrondi(W - 2.1 * r2c);
        Y = H / 2;
        basGrille = H;
        gauche = 0;
    }
    c.Font.Style = 0;
    const double A = Positions[AscendantSynastry][7], M = Positions[MilieuDuCielSynastry][7];
    const float depart = DepartRoue(A);
    if (papier) ImprimerCouronneSignes(X, Y, r1c, r2c, depart, 10);
    else DessinerCouronneSignes(c, X, Y, r1c, r2c, depart, 13);

    // Houses.
    const TColor rouge = couleur ? clRed : clBlack;
    const int r3 = Arrondi(1.15 * r2c);
    c.Pen.Color = rouge;
    c.Pen.Width = papier ? 3 : 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    AnneauMaisons(c, X, Y, r2c, r3, cuspidesComposite_, depart, rouge, 7);

    // Glyphs.
    const int r4 = Arrondi(1.4 * r3), r5 = Arrondi(1.1 * r3), r6 = Arrondi(1.25 * r3);
    const bool relief = papier ? PlanetesReliefImpression : PlanetesReliefEcran;
    for (int i = 1; i <= nbGlyphesComposite_; ++i) {
        const int p = pointsGlyphesComposite_[i];
        const double g = anglesGlyphesComposite_[i] + depart, l = Positions[p][7] + depart;
        c.Pen.Color = papier ? clBlack : CouleurTrait;
        c.Pen.Width = papier ? 2 : 1;
        c.Polyline({PointRoue(X, Y, r3, l), PointRoue(X, Y, r5, l), PointRoue(X, Y, r6, g)});
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 15;
        c.Brush.Style = bsClear;
        const QString glyphe = CarAnsi(GlyphePoint[p]);
        const QPoint G = PointRoue(X, Y, r4, g);
        if (relief) {
            c.Font.Color = clGray;
            TexteCentre(c, G + QPoint(1, 1), glyphe);
        }
        c.Font.Color = papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
        TexteCentre(c, G, glyphe);
    }

    // Aspect grid and lines.
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 10;
    const int cel = Arrondi(1.3 * c.TextHeight(CarAnsi(186)));
    const int x0 = gauche + cel + 4, y0 = basGrille - 17 * cel;
    c.Pen.Color = papier ? clBlack : CouleurSecondaire;
    c.Pen.Width = papier ? 2 : 1;
    for (int k = 0; k <= 16; ++k) {
        Ligne(c, x0, y0 + k * cel, x0 + 16 * cel, y0 + k * cel);
        Ligne(c, x0 + k * cel, y0, x0 + k * cel, y0 + 16 * cel);
    }
    Ligne(c, x0, y0, x0 + 16 * cel, y0 + 16 * cel);
    for (int i = 1; i <= 15; ++i) {
        c.Font.Color = papier ? (ImpressionCouleur ? CouleurPointImpression[i] : clBlack) : CouleurPointEcran[i];
        TexteCentre(c, QPoint(x0 + i * cel + cel / 2, y0 + cel / 2), CarAnsi(64 + i));
        TexteCentre(c, QPoint(x0 + cel / 2, y0 + i * cel + cel / 2), CarAnsi(64 + i));
    }
    LignesAspectsInternes(c, X, Y, r1c, 7, depart, papier, [&](int i, int j, int k) {
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 10;
        c.Font.Color = papier ? (ImpressionCouleur ? CouleurAspectImpression[k] : clBlack) : CouleurAspectEcran[k];
        c.Brush.Style = bsClear;
        TexteCentre(c, QPoint(x0 + i * cel + cel / 2, y0 + j * cel + cel / 2), CarAnsi(185 + k));
    });

    // Axes.
    c.Pen.Color = rouge;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Color = rouge;
    c.Brush.Style = bsSolid;
    const int a = Arrondi(0.95 * r4);
    DessinerFlechesAscendant(c, X, Y, a, A + depart);
    c.Pen.Width = papier ? 4 : 2;
    LigneRadiale(c, X, Y, 0.95 * a, r3, A + depart);
    LigneRadiale(c, X, Y, 0.92 * a, r3, A + M_PI + depart);
    tailleMarqueMC_ = Arrondi(0.074 * r3);
    c.Pen.Width = 1;
    c.Pen.Color = couleur ? clRed : clBlack;
    c.Brush.Color = couleur ? TColor(0xFF8000) : clBlack;  // red 0, green 128, blue 255
    DessinerMarquesMilieuDuCiel(c, X, Y, a, tailleMarqueMC_, M + depart);
    c.Pen.Width = 2;
    LigneRadiale(c, X, Y, a - tailleMarqueMC_, r3, M + depart);
    LigneRadiale(c, X, Y, a - tailleMarqueMC_ / 2, r3, M + M_PI + depart);

    // Degrees.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Style = 0;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Font.Color = papier ? clBlack : CouleurTrait;
    for (int i = 1; i <= nbGlyphesComposite_; ++i)
        DegreLibreSynastrie(c, X, Y, 1.14 * r4, anglesGlyphesComposite_[i] + depart,
                            VersQ(FormaterDegreDansSigne(Positions[pointsGlyphesComposite_[i]][7])));
    c.Font.Color = papier && ImpressionCouleur ? clRed : clBlack;
    for (int k = 1; k <= 12; ++k)
        DegreLibreSynastrie(c, X, Y, r5, cuspidesComposite_[k] + depart, VersQ(FormaterDegreDansSigne(cuspidesComposite_[k])));
    c.Brush.Style = bsClear;
}

void TFormSynastry::ImprimerImage(TPrinterOrientation orientation, void (TFormSynastry::*dessiner)(TCanvas&))
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), orientation,
                                {.entrer = [this] { papier_ = true; },
                                 .sortir = [this] { papier_ = false; }});
    if (!travail.Confirmee()) return;
    (this->*dessiner)(imprimante.Canvas());
    travail.Terminer();
}

void TFormSynastry::ImprimerThemeComposite()
{
    CalculerComposite();
    ImprimerImage(poPortrait, &TFormSynastry::DessinerComposite);
}

void TFormSynastry::Button1Click()
{
    inversionMC_ = !PlanetesDirectes->isChecked();
    PanelInversion->hide();
    CalculerComposite();
}

void TFormSynastry::Options1Click()
{
    PanelInversion->raise();
    PanelInversion->show();
}

// --- Separate wheels ----------------------------------------------------------------------------

void TFormSynastry::DessinerThSepares(TCanvas& OutPut)
{
    TCanvas& c = OutPut;
    const bool papier = papier_;
    int W, H, R1, yc1, x1, x2;
    if (papier) {
        const TRect page = c.ClipRect();
        W = page.Width();
        H = page.Height();
        R1 = Arrondi(0.1 * W);
        yc1 = H / 2;
        x1 = Arrondi(W / 4.0 + 0.012 * W);
        x2 = Arrondi(3 * W / 4.0 - 0.012 * W);
        const int e = Arrondi(0.02 * H);
        c.Pen.Color = clBlack;
        c.Pen.Style = psSolid;
        c.Pen.Width = 6;
        c.Brush.Style = bsClear;
        c.Rectangle(e, e, W - e, H - e);
    } else {
        W = ImageSepare->Picture().width();
        H = ImageSepare->Picture().height();
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, W, H));
        R1 = Arrondi(0.18 * H);
        yc1 = H / 2;
        x1 = Arrondi(W / 4.0);
        x2 = Arrondi(3 * W / 4.0);
    }
    const int R2 = Arrondi(1.2 * R1);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    c.Font.Style = fsBold;
    c.Font.Orientation = 0;
    c.Font.Color = papier ? clBlack : CouleurTrait;
    c.Brush.Style = bsClear;
    const int yTitre = Arrondi(1.3 * c.TextHeight("A"));
    c.TextOut(x1 - c.TextWidth(VersQ(premier_.titre)) / 2, yTitre, VersQ(premier_.titre));
    c.TextOut(x2 - c.TextWidth(VersQ(TitreTheme)) / 2, yTitre, VersQ(TitreTheme));
    c.Font.Style = 0;
    DessinerThemeIsole(c, x1, yc1, R1, R2, 6, 5, DepartRoue(Positions[AscendantSynastry][6]), 1);
    DessinerThemeIsole(c, x2, yc1, R1, R2, 2, 4, DepartRoue(Positions[AscendantSynastry][2]), 2);
}

void TFormSynastry::DessinerThemeIsole(TCanvas& Output, int xc, int yc, int r1, int r2, int PlIndex1, int PlIndex2,
                                       float DebutSynastry, int ThemeNbr)
{
    TCanvas& c = Output;
    const bool papier = papier_;
    const bool maisons = SystemeMaisons != 0;
    const float* cuspides = ThemeNbr == 1 ? CuspidesRadix : CuspidesSecondTheme;
    const float* angles = ThemeNbr == 1 ? AnglesGlyphesExt : anglesGlyphesSecond_;
    const uint8_t* points = ThemeNbr == 1 ? PointsGlyphesExt : pointsGlyphesSecond_;
    const int n = ThemeNbr == 1 ? NbGlyphesInterieur : NbGlyphesSecond;
    if (papier) ImprimerCouronneSignes(xc, yc, r1, r2, DebutSynastry, 10);
    else DessinerCouronneSignes(c, xc, yc, r1, r2, DebutSynastry, 12);

    const TColor teinte = papier && !ImpressionCouleur ? clBlack : clRed;
    int r3 = r2;
    if (maisons) {
        r3 = Arrondi(1.15 * r2);
        c.Pen.Width = papier ? 3 : (HauteurEcran() > 750 ? 2 : 1);
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        AnneauMaisons(c, xc, yc, r2, r3, cuspides, DebutSynastry, teinte, 8);
        c.Pen.Width = 1;
        c.Pen.Color = teinte;
        c.Brush.Color = teinte;
        c.Brush.Style = bsSolid;
        for (int k : {1, 10}) {
            const double a = cuspides[k] + DebutSynastry;
            c.Polygon({PointRoue(xc, yc, r3, a), PointRoue(xc, yc, 0.9 * r3, a - 2 * DegVersRad),
                       PointRoue(xc, yc, 0.9 * r3, a + 2 * DegVersRad)});
        }
    }

    const int g = Arrondi(1.2 * r3), gt = Arrondi(1.1 * g);
    for (int i = 1; i <= n; ++i) {
        const int p = points[i];
        // The glyph with its retrograde mark takes the nearest free place along its ring (a mark
        // came on the next body's glyph), its pointer turned to it.
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 14;
        const QString glyphe = CarAnsi(GlyphePoint[p]);
        const bool retrograde = Positions[p][PlIndex2] < 0;
        const int hw = c.TextWidth(glyphe) / 2, hg = c.TextHeight(glyphe) / 2;
        QRect encre(QPoint(-hw, -hg), QSize(c.TextWidth(glyphe), c.TextHeight(glyphe)));
        if (retrograde) {
            c.Font.Size = 13;
            encre |= QRect(QPoint(c.TextWidth(glyphe) - hw, -c.TextHeight("@") / 2), QSize(c.TextWidth("@"), c.TextHeight("@")));
            c.Font.Size = 14;
        }
        const QPoint G = PlaceLibreSurAnneau(c, xc, yc, gt, angles[i] + DebutSynastry, hw, hg, glyphe, encre);
        const double a = std::atan2(-(G.y() - yc), G.x() - xc);
        c.Pen.Color = clBlack;
        c.Pen.Width = papier ? 2 : 1;
        c.Pen.Style = psSolid;
        Ligne(c, PointRoue(xc, yc, r3, Positions[p][PlIndex1] + DebutSynastry), PointRoue(xc, yc, g, a));
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.Font.Color = papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
        TexteCentre(c, G, glyphe);
        if (retrograde) {
            c.Font.Size = 13;
            c.Brush.Style = bsClear;
            c.TextOut(G.x() + encre.right() + 1 - c.TextWidth("@"), G.y() - c.TextHeight("@") / 2, "@");
        }
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 7;
        c.Font.Color = clBlack;
        c.Brush.Style = bsClear;
        DegreLibreSynastrie(c, xc, yc, 1.16 * gt, a, VersQ(FormaterDegreDansSigne(Positions[p][PlIndex1])));
    }
    if (maisons) {
        c.Font.Color = teinte;
        for (int k = 1; k <= 12; ++k)
            DegreLibreSynastrie(c, xc, yc, 1.1 * r3, cuspides[k] + DebutSynastry, VersQ(FormaterDegreDansSigne(cuspides[k])));
    }
    LignesAspectsInternes(c, xc, yc, r1, PlIndex1, DebutSynastry, papier);
}

void TFormSynastry::ImprimerThemesSepares() { ImprimerImage(poLandscape, &TFormSynastry::DessinerThSepares); }

// --- Midpoint trees -----------------------------------------------------------------------------

void TFormSynastry::ArbresdesMiPoints1Click()
{
    GridRepete->hide();
    PanelChoix->raise();
    PanelChoix->show();
}

void TFormSynastry::ButtonAnnulerClick() { PanelChoix->hide(); }

void TFormSynastry::ButtonImprimerMiPointsClick()
{
    static const double echelles[4] = {45, 90, 180, 360}, orbes[3] = {0.75, 1, 1.5};
    const double echelle = echelles[std::max(0, RadioGroupEchelle->checkedId())] * DegVersRad;
    const double orbe = orbes[std::max(0, RadioGroupOrbe->checkedId())] * DegVersRad;
    if (!ChoixMiPointsAdmis(echelle, orbe)) {
        AfficherMessage(TypeMessage::Avertissement, "Ne prenez pas plus de 1° d'orbe  pour les Mi-Points à 45°");
        return;
    }
    PanelChoix->hide();
    if (!Printer().ExecuterDialogue(this)) return;
    ImprimerArbresMiPoints(echelle, orbe);
}

void TFormSynastry::ImprimerArbresMiPoints(double echelle, double orbe)
{
    TImprimante& imprimante = Printer();
    imprimante.SetOrientation(poPortrait);
    TTravailImpression travail(imprimante);
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    const int W = page.Width(), H = page.Height();
    const int s = Arrondi(0.95 * W) / 7, l = (W - 7 * s) / 2;
    auto axe = [&](int colonne) { return Arrondi(l + colonne * s + s / 2.0); };
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 8;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    const int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
    const int o = Arrondi(1.3 * c.TextHeight("A")), g = 3 * c.TextWidth("A");
    const int y0 = 8 * o;
    auto centre = [&](int y, const std::string& t) {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        c.TextOut((W - c.TextWidth(VersQ(t))) / 2, y, VersQ(t));
    };
    centre(y0 - 5 * o, "Synastrie entre " + premier_.titre + " et " + TitreTheme);
    centre(y0 - 4 * o, "Mi-Points à " + FormaterAngleSigneDM(0, echelle) + "       (Orbe = " + FormaterAngleSigneDM(0, orbe) + ")");
    centre(y0 - 2 * o, "Planètes de " + premier_.titre + " aspectant les Mi-Points de " + TitreTheme);
    centre(H / 2 + 2 * o, "Planètes de " + TitreTheme + " aspectant les Mi-Points de " + premier_.titre);

    // The distance of a branch is written above its row: the trunk stops short of the first one.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    const int hauteurEcart = c.TextHeight("0°");
    // The planet's own place on its trunk: a disc as wide as half a glyph, seen at a glance.
    const int rayonDisque = std::max(hw / 2, 3);
    auto tete = [&](int premier, int dernier, int y) {
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 10;
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        for (int p = premier; p <= dernier; ++p) {
            const int x = axe(p - premier);
            TexteCentre(c, QPoint(x, y + o), CarAnsi(64 + p));
            Ligne(c, x, y + o + o / 2, x, std::max(y + o + o / 2, y + 3 * o - hauteurEcart - o / 8));
        }
    };
    for (int bloc = 0; bloc < 2; ++bloc) {
        const int v = bloc == 0 ? 0 : H / 2 - 3 * o;
        const int colArbre = bloc == 0 ? 6 : 2, colMiPoints = bloc == 0 ? 2 : 6;
        double arbre[14], miPoints[14];
        for (int k = 1; k <= 13; ++k) {
            arbre[k] = Positions[k][colArbre];
            miPoints[k] = Positions[k][colMiPoints];
            Positions[k][7] = ModuloPositif(arbre[k], echelle);
        }
        const std::vector<TEntreeArbreMiPoints> table = TableMiPoints(arbre, miPoints, echelle);
        int yBande = y0 + v, rangMax = 0;
        tete(1, 7, yBande);
        for (int P = 1; P <= 13; ++P) {
            if (P == 8) {
                yBande += (rangMax + 2) * o;
                tete(8, 13, yBande);
            }
            const int x = axe((P - 1) % 7);
            int rang = 3;
            for (const TBrancheArbre& b : ArbreMiPoints(table, P, Positions[P][7], echelle, orbe)) {
                const int y = yBande + rang * o;
                const int a = b.identifiant / 1000, bb = b.identifiant % 1000;
                if (b.identifiant == P) {
                    c.Pen.Color = clBlack;
                    c.Brush.Color = clBlack;
                    c.Brush.Style = bsSolid;
                    c.Ellipse(x - rayonDisque, y - rayonDisque, x + rayonDisque, y + rayonDisque);
                    c.Brush.Style = bsClear;
                } else {
                    c.Font.SetName(NomPoliceSymboles);
                    c.Font.Size = 8;
                    c.Pen.Color = clBlack;
                    c.Pen.Width = 1;
                    c.TextOut(x - g - hw, y - hh, CarAnsi(64 + a));
                    Ligne(c, x - g + hw + 2, y, x - hw - 2, y);
                    if (a != bb) {
                        c.TextOut(x + g - hw, y - hh, CarAnsi(64 + bb));
                        Ligne(c, x + hw + 2, y, x + g - hw - 2, y);
                    }
                    c.Font.Name = QStringLiteral("Arial");
                    c.Font.Size = 7;
                    const QString ecart = VersQ(FormaterAngleSigneDM(1, b.ecart));
                    c.TextOut(x - c.TextWidth(ecart) / 2, y - c.TextHeight(ecart), ecart);
                }
                ++rang;
            }
            if (P <= 7) rangMax = std::max(rangMax, rang);
        }
    }
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

// --- Menus and keys -----------------------------------------------------------------------------

void TFormSynastry::ThemeSpatioTemporelClick() { MontrerImage(ImageSpatioTemp); }
void TFormSynastry::ThemesJuxtaposesClick() { MontrerImage(Image1); }
void TFormSynastry::ThemesSeparesClick() { MontrerImage(ImageSepare); }
void TFormSynastry::CompositeClick()
{
    CalculerComposite();
    MontrerImage(ImageCompo);
}

void TFormSynastry::Domitude1Click()
{
    close();
    // The domitude window compares this window's two charts, whatever comparison was asked for
    // since.
    CreerFenetreEnregistree("TFormSynDom", parentWidget(), std::any(premier_));
}

void TFormSynastry::BasculerTableSynastrie(TKStringGrid* basculee, TKStringGrid* autre)
{
    if (!Image1->isVisible()) return;
    autre->hide();
    PlacerTables();
    basculee->setVisible(!basculee->isVisible());
    if (basculee->isVisible()) basculee->raise();
}

void TFormSynastry::RepetitionAspectsClick() { BasculerTableSynastrie(GridRepete, GridPositions); }

void TFormSynastry::PositionsClick() { BasculerTableSynastrie(GridPositions, GridRepete); }

void TFormSynastry::PermuterClick()
{
    if (!Image1->isVisible()) return;
    PermuterThemes();
    MontrerImage(Image1);
}

void TFormSynastry::PermuterThemes()
{
    themesPermutes_ = !themesPermutes_;
    ImageSpatioTemp->hide();
    std::swap(TitreTheme, premier_.titre);
    for (int p = 1; p <= 22; ++p) {
        std::swap(Positions[p][6], Positions[p][2]);
        if (p != AscendantSynastry && p != MilieuDuCielSynastry) std::swap(Positions[p][5], Positions[p][4]);
    }
    for (int i = 1; i <= 20; ++i) {
        std::swap(AnglesGlyphesExt[i], anglesGlyphesSecond_[i]);
        std::swap(PointsGlyphesExt[i], pointsGlyphesSecond_[i]);
    }
    std::swap(NbGlyphesInterieur, NbGlyphesSecond);
    for (int k = 1; k <= 12; ++k) std::swap(CuspidesRadix[k], CuspidesSecondTheme[k]);
    // The outer ring keeps the spreading it was given; the inner one is spread again.
    EtalerInterieur(NbPointsAffiches, static_cast<float>(8 * DegVersRad));
    PositionsInterieur();
    PositionsExterieur();
    AspectsIntExt(Image1->Canvas(), xc, yc, r1, r2);
}

void TFormSynastry::SpeedButtonFermerClick()
{
    if (themesPermutes_) PermuterClick();
    close();
}

void TFormSynastry::MenuImprimerClick()
{
    if (ImageSepare->isVisible()) {
        ImprimerThemesSepares();
        return;
    }
    if (ImageCompo->isVisible()) {
        ImprimerThemeComposite();
        return;
    }
    if (ImageSpatioTemp->isVisible()) {
        if (!Printer().ExecuterDialogue(this)) return;
        ImprimerA4(false, true);
        return;
    }
    ImprimerComparaison();
}

void TFormSynastry::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_C) {
        for (TImage* i : {Image1, ImageCompo, ImageSepare, ImageSpatioTemp})
            if (i->isVisible()) {
                CopierRectangleEchelle(i->Canvas(), Rect(0, 0, largeurCopie, hauteurCopie), largeurCopie / 2,
                                       hauteurCopie / 2, 1);
                break;
            }
        return;
    }
    if (ctrl && event->key() == Qt::Key_A) {
        if (!Image1->isVisible()) return;
        const int demi = coteCarre / 2;
        CopierRectangle(Image1->Canvas(), Rect(xc - demi, yc - demi, xc + demi, yc + demi), demi, demi);
        return;
    }
    if (!ToucheAideOuFermeture(*this, event, "Synastrie.htm")) QWidget::keyPressEvent(event);
}

void TFormSynastry::closeEvent(QCloseEvent* event)
{
    if (construite) {
        TypeTheme = "Natal";
        FicheCourante = FicheSecondTheme;
        ReinitialiserCrayonImprimante();
    }
    QWidget::closeEvent(event);
}

// --- Printed comparison page --------------------------------------------------------------------

void TFormSynastry::ImprimerComparaison()
{
    TImprimante& imprimante = Printer();
    // The bi-wheel's starting angle is the page's own while it prints.
    const float sauveDepart = AngleDepartBiRoue;
    TCommandeImpression travail(this, windowTitle(), poLandscape,
                                {.entrer = [this] { papier_ = true; },
                                 .sortir =
                                     [&] {
                                         AngleDepartBiRoue = sauveDepart;
                                         papier_ = false;
                                     }});
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    const int W = page.Width(), H = page.Height();
    const int e = Arrondi(0.02 * H);
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 6;
    c.Brush.Style = bsClear;
    c.Rectangle(e, e, W - e, H - e);
    const int R1 = Arrondi(0.12 * (H - 2 * e)), R2 = Arrondi(1.33 * R1), R3 = Arrondi(2.32 * R2);
    const int R4 = Arrondi((R2 + R3) / 2.0);
    const int X = Arrondi(1.14 * R3 + e), Y = e + (H - 2 * e) / 2;
    AngleDepartBiRoue = static_cast<float>(M_PI - Positions[AscendantSynastry][6]);
    const float depart = AngleDepartBiRoue;
    const bool couleur = ImpressionCouleur;

    auto ligne = [&](double ra, double rb, double angle) {
        const QPoint A = PointRoue(X, Y, ra, angle + depart), B = PointRoue(X, Y, rb, angle + depart);
        c.MoveTo(A.x(), A.y());
        c.LineTo(B.x(), B.y());
    };
    if (SystemeMaisons != 0) {
        c.Pen.Width = 2;
        c.Pen.Color = clBlack;
        c.Brush.Style = couleur ? bsSolid : bsClear;
        c.Brush.Color = 0xF0F0F0;
        c.Ellipse(X - R3, Y - R3, X + R3, Y + R3);
        c.Brush.Style = bsSolid;
        c.Brush.Color = couleur ? 0xC8FFFF : clWhite;
        c.Ellipse(X - R4, Y - R4, X + R4, Y + R4);
        for (int k = 1; k <= 12; ++k) {
            ligne(R4, R3, CuspidesSecondTheme[k]);
            ligne(R4, R2, CuspidesRadix[k]);
        }
        struct Axes { double asc, mc; int exterieur, interieur; };
        for (const Axes& a : {Axes{Positions[AscendantSynastry][2], Positions[MilieuDuCielSynastry][2], R3, R4},
                              Axes{Positions[AscendantSynastry][6], Positions[MilieuDuCielSynastry][6], R4, R2}}) {
            const TColor teinte = couleur ? clRed : clBlack;
            c.Pen.Color = teinte;
            c.Brush.Color = teinte;
            c.Brush.Style = bsSolid;
            c.Pen.Width = 2;
            const double pointe = 1.035 * a.exterieur;
            c.Polygon({PointRoue(X, Y, pointe, a.asc + depart), PointRoue(X, Y, a.exterieur, a.asc + depart + 2 * DegVersRad),
                       PointRoue(X, Y, a.exterieur, a.asc + depart - 2 * DegVersRad)});
            c.Pen.Width = 3;
            ligne(a.interieur, a.exterieur, a.asc);
            ligne(a.interieur, a.exterieur, a.asc + M_PI);
            ligne(a.interieur, a.exterieur, a.mc);
            ligne(a.interieur, a.exterieur, a.mc + M_PI);
            const int rm = Arrondi(0.03 * pointe);
            const QPoint M = PointRoue(X, Y, a.exterieur, a.mc + depart);
            c.Brush.Color = couleur ? clAqua : clWhite;
            c.Pen.Width = 2;
            c.Ellipse(M.x() - rm, M.y() - rm, M.x() + rm, M.y() + rm);
        }
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 8;
        c.Font.Style = 0;
        c.Font.Color = clBlack;
        c.Brush.Style = bsClear;
        for (int k = 1; k <= 12; ++k)
            TexteCentre(c, PointRoue(X, Y, 1.08 * R3, CuspidesSecondTheme[k] + depart),
                        VersQ(FormaterDegreSeul(std::fmod(CuspidesSecondTheme[k] / DegVersRad, 30.0))));
    }
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    ImprimerCouronneSignes(X, Y, R1, R2, depart, 12);
    ReinitialiserCrayonImprimante();
    AspectsIntExt(c, X, Y, R1, R2);

    // The pointers drawn so far: every label written after them keeps off them (the outer ring's
    // run where the inner chart's cusp degrees are written).
    std::vector<QLineF> pointeurs;
    const int marge = Arrondi(2.0 * c.PixelsPerInch() / 96);
    // Each ring's pointers run from its inner circle, at their bodies' longitudes, to their glyphs:
    // the outer ones, drawn from the signs, ran through the inner ring's glyphs, marks and degrees.
    struct Anneau { const float* angles; const uint8_t* points; int n, colonne, colVitesse; double debutTrait, finTrait, glyphe, degre; int tailleDegre; const float* cuspides; int colonneAxes; };
    for (const Anneau& a : {Anneau{anglesGlyphesSecond_, pointsGlyphesSecond_, NbGlyphesSecond, 2, 4, double(R4), 1.15 * R4, 1.21 * R4, 1.35 * R4, 7, CuspidesSecondTheme, 2},
                            Anneau{AnglesGlyphesExt, PointsGlyphesExt, NbGlyphesInterieur, 6, 5, double(R2), 1.2 * R2, 1.31 * R2, 1.13 * 1.31 * R2, 8, CuspidesRadix, 6}}) {
        // The ring's own chart's cusp lines and axes cross it: its glyphs, their retrograde marks
        // and their degrees take the nearest place beside them, and off every text written so far
        // (a retrograde mark, drawn beside its glyph, covered the degree written along its angle).
        const std::vector<double> lignes = LignesThemeSynastrie(a.cuspides, a.colonneAxes, depart);
        for (int n = 1; n <= a.n; ++n) {
            const int p = a.points[n];
            const TColor teinte = couleur ? CouleurPointImpression[p] : clBlack;
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = 12;
            c.Font.Color = teinte;
            c.Brush.Style = bsClear;
            const QString glyphe = CarAnsi(GlyphePoint[p]);
            const bool retrograde = Positions[p][a.colVitesse] < 0;
            const int lg = c.TextWidth(glyphe), hg = c.TextHeight(glyphe);
            // The mark against its glyph's box: half a glyph's width out, a cusp line ran between
            // the two ("♂ | ℞") and the mark stood nearer the next body's glyph than its own.
            const QRect marque(QPoint(lg / 2, -c.TextHeight("@") / 2), QSize(c.TextWidth("@"), c.TextHeight("@")));
            QRect etendue(-lg / 2, -hg / 2, lg, hg);
            if (retrograde) etendue |= marque;
            const QPoint G = PlaceLibreHorsLignes(c, X, Y, Arrondi(a.glyphe), a.angles[n] + depart, lg / 2, hg / 2, glyphe,
                                                  lignes, etendue, pointeurs, a.finTrait);
            const double angle = std::atan2(-(G.y() - Y), G.x() - X);
            c.Pen.Color = teinte;
            c.Pen.Width = 2;
            c.Pen.Style = psSolid;
            const QPoint A = PointRoue(X, Y, a.debutTrait, Positions[p][a.colonne] + depart);
            // The pointer ends at its own label: short of its glyph's mark where a crowded ring
            // left the mark hanging towards the centre.
            const QRect encre = etendue.translated(G).adjusted(-marge, -marge, marge, marge);
            double fin = a.finTrait;
            while (fin > a.debutTrait + marge && encre.contains(PointRoue(X, Y, fin, angle))) fin -= marge;
            const QPoint B = PointRoue(X, Y, fin, angle);
            c.MoveTo(A.x(), A.y());
            c.LineTo(B.x(), B.y());
            pointeurs.emplace_back(A, B);
            c.TextOut(G.x() - lg / 2, G.y() - hg / 2, glyphe);
            if (retrograde) c.TextOut(G.x() + marque.left(), G.y() + marque.top(), "@");
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = a.tailleDegre;
            c.Font.Color = clBlack;
            const QString degre = VersQ(FormaterDegreSeul(std::fmod(Positions[p][a.colonne] / DegVersRad, 30.0)));
            const int ld = c.TextWidth(degre), hd = c.TextHeight(degre);
            const QPoint D = PlaceLibreHorsLignes(c, X, Y, Arrondi(a.degre), angle, ld / 2, hd / 2, degre, lignes, {}, pointeurs,
                                                  a.finTrait);
            c.TextOut(D.x() - ld / 2, D.y() - hd / 2, degre);
        }
    }
    c.Font.Name = QStringLiteral("Arial");
    if (SystemeMaisons != 0) {
        c.Font.Size = 8;
        c.Font.Color = couleur ? clRed : clBlack;
        // Written after the outer ring's glyphs and degrees: off them, off the outer chart's
        // lines that cross their ring and off the pointers.
        const std::vector<double> lignesExterieures = LignesThemeSynastrie(CuspidesSecondTheme, 2, depart);
        for (int k = 1; k <= 12; ++k) {
            const QString degre = VersQ(FormaterDegreSeul(std::fmod(CuspidesRadix[k] / DegVersRad, 30.0)));
            const int ld = c.TextWidth(degre), hd = c.TextHeight(degre);
            const QPoint D = PlaceLibreHorsLignes(c, X, Y, Arrondi(1.08 * R4), CuspidesRadix[k] + depart, ld / 2, hd / 2,
                                                  degre, lignesExterieures, {}, pointeurs);
            c.TextOut(D.x() - ld / 2, D.y() - hd / 2, degre);
        }
        c.Font.Size = 9;
        c.Font.Style = fsBold;
        // Each chart's numerals stand beside its ring's circle, not on it: the inner chart's on
        // the inner side of the circle between the rings, which both charts' cusp lines reach.
        std::vector<double> lignes = LignesThemeSynastrie(CuspidesRadix, 6, depart);
        lignes.insert(lignes.end(), lignesExterieures.begin(), lignesExterieures.end());
        NumerosMaisonsHorsTraits(c, X, Y, R3, false, 1.035 * R3, 1.035 * R3, CuspidesSecondTheme, depart, lignesExterieures, pointeurs);
        NumerosMaisonsHorsTraits(c, X, Y, R4, true, 1.2 * R2, R2, CuspidesRadix, depart, lignes, pointeurs);
        c.Font.Style = 0;
    }
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    const int xt = e + c.TextWidth("A"), ht = c.TextHeight("A");
    c.TextOut(xt, e + ht, VersQ(premier_.titre + " comparé à "));
    c.TextOut(xt, e + 2 * ht, VersQ(TitreTheme));
    c.Font.Size = 6;
    const int h6 = c.TextHeight("A");
    c.TextOut(e + 5, H - e - 2 * h6, VersQ(std::string(" ") + BanniereProduit));
    c.TextOut(e + 5, H - e - h6, VersQ(std::string(" ") + NomAuteurPied));
    travail.Terminer();
}

// The window a comparison's second chart opens, handed the first chart by the window that chose
// the second (or by the command itself); without one, or when it cannot be built (its error box
// shown), no window is kept.
namespace {
const bool enregistrementSynastry =
    EnregistrerFenetre("TFormSynastry", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        const auto* premier = std::any_cast<TPremierTheme>(&ouverture);
        if (!premier) {
            AfficherMessage(TypeMessage::Erreur, MsgSansPremierTheme);
            return nullptr;
        }
        auto* f = new TFormSynastry(proprietaire, *premier);
        if (!f->Construite()) {
            delete f;
            return nullptr;
        }
        f->show();
        f->raise();
        f->activateWindow();
        return f;
    });
}  // namespace
