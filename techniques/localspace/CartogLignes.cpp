// The drawing routines of the astrocartography maps: map files, frames, the lines of each body,
// the local-space circles, the birth horizon and the ecliptic. They draw on any canvas; the
// printer gets thicker pens, and a black-and-white print draws every line black.
#include "Cartog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <QFontMetrics>

#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "platform/CanvasEncombrement.h"
#include "core/Angles.h"
#include "techniques/commun/Polices.h"

// Seventeen letters and the closing null, one glyph for each map point. Points are numbered from
// 1, so the glyph of point k stands at index k - 1: point 1 gives A, point 11 gives M, point 17
// gives V. An index from outside 1 to 17 must be refused before it gets here, as ParansRestreints
// does.
const char GlyphesCarte[18] = "ABCDEFGHIJMQRSTUV";

namespace {
// Colour values are written blue, green, red from the high byte down, so 0xFFFF00 is aqua (full
// blue and green, no red) and 0x0000FF is red.
constexpr TColor BlancCartogLignes = 0xFFFFFF, Noir = 0, Aqua = 0xFFFF00;
// The detailed map's ground on screen.
constexpr TColor FondDetail = 0xF0F0F0;

QString GlypheCartogLignes(int k) { return QString(QChar(GlyphesCarte[k - 1])); }

// A body's line colour: its own on screen and on colour prints, black on black-and-white ones.
TColor CouleurRegle(const TCanvas& c, const TEtatCarte& e, int k)
{
    return c.EstImprimante() && !ImpressionCouleur ? Noir : e.CouleursCarte[k];
}

void PoliceCartogLignes(TCanvas& c, const QString& nom, int taille, TColor couleur = Noir)
{
    // The colour defaults to black, so choosing a font also asks for black text. Code that writes
    // in a body's colour sets Font.Color after this call, not before it.
    PolicePage(c, nom, taille, couleur);
}
QString SymbolesCartogLignes() { return QString::fromStdString(NomPoliceSymboles); }

// A body's pen (solid, of the width given), font colour and solid brush; returns its colour.
TColor PreparerTraitCorps(TCanvas& c, const TEtatCarte& e, int k, int largeur, TColor brosse)
{
    const TColor couleur = CouleurRegle(c, e, k);
    c.Pen.Color = couleur;
    c.Pen.Width = largeur;
    c.Pen.Style = psSolid;
    c.Font.Color = couleur;
    c.Brush.Style = bsSolid;
    c.Brush.Color = brosse;
    return couleur;
}

void LigneCartogLignes(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// A segment of a curve traced eastwards: when the new point is left of the previous one the
// curve went off the east edge, so it is cut there and resumes at the west edge at the
// interpolated height (no chord across the map).
void SegmentBouclant(TCanvas& c, int xp, int yp, int x, int y, int x0, int Largeur)
{
    // Equal x values count as an ordinary segment, so a vertical step is drawn in one piece. Only
    // a strict step to the left is read as a passage over the east edge, which is why callers must
    // trace their points eastwards.
    if (xp <= x) {
        LigneCartogLignes(c, xp, yp, x, y);
        return;
    }
    // The new point is unrolled one map width to the right and the height is interpolated at the
    // edge. With x0 = 0, Largeur = 360, a step from (350, 100) to (10, 120) ends at x = 370 once
    // unrolled; the edge lies 10 of 20 pixels along, so yb = 100 + 20 * 10 / 20 = 110.
    const int yb = static_cast<int>(Round(double(y - yp) * (x0 + Largeur - xp) / double(x + Largeur - xp) + yp));
    LigneCartogLignes(c, xp, yp, x0 + Largeur, yb);
    LigneCartogLignes(c, x0, yb, x, y);
}

double Reduire360(double a)
{
    // fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become
    // 330; 750 becomes 30.
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360;
    return a;
}

}  // namespace

// Turns a map point's number into the number it has in the chart. 1 to 10 are kept, 11 becomes 13,
// and from 12 on 4 is added: 12 gives 16 and 17 gives 21. The values 11, 12, 14 and 15 do not come
// out of it.
int PointDuTheme(int k) { return k <= 10 ? k : k == 11 ? 13 : k + 4; }

int TEtatCarte::NbOrdre(const uint8_t* ordre) const
{
    // The order arrays are used from index 1, and a zero closes the list early. Slot 0 is not
    // read, and the array must have 18 entries, since a full list is read up to index 17. Whatever
    // follows the first zero is ignored.
    int n = 0;
    while (n < 17 && ordre[n + 1] != 0) ++n;
    return n;
}

std::vector<int> TEtatCarte::CorpsDessines(const uint8_t* ordre) const
{
    // The order of the array is kept, and so is the drawing order: a body later in the list is
    // painted over an earlier one. Callers use the result as a list of body numbers, not of
    // positions in the array.
    std::vector<int> r;
    for (int i = 1; i <= NbOrdre(ordre); ++i)
        if (Dessine(ordre[i])) r.push_back(ordre[i]);
    return r;
}

bool LireCartesMonde(TCartesMonde& cartes, std::string& erreur)
{
    // The order matters to the tests below: even indexes are line maps, odd ones are town lists,
    // the first pair for the global map and the second for the detailed one. Loading stops at the
    // first failure, and the members filled before it stay filled, so the maps are complete only
    // when the result is true.
    const char* noms[4] = {"vmap4.map", "LocCities.dta", "map1.car", "Cities.dta"};
    for (int i = 0; i < 4; ++i) {
        const std::string chemin = CheminFichier(noms[i]);
        try {
            // A missing file is thrown into the same handler as a failed read. The exception's
            // text can stay empty because the handler builds its own message from the name and the
            // full path.
            if (!std::filesystem::is_regular_file(chemin)) throw std::runtime_error("");
            switch (i) {
            case 0: cartes.Globale = LireFichierCarte(chemin); break;
            case 1: cartes.VillesGlobales = LireFichierVilles(chemin); break;
            case 2: cartes.Detaillee = LireFichierCarte(chemin); break;
            default: cartes.VillesDetaillees = LireFichierVilles(chemin); break;
            }
        } catch (const std::exception&) {
            erreur = std::string("Impossible de lire le fichier de carte ") + noms[i] + " (" + chemin +
                     ") : fichier absent ou illisible. La carte ne peut pas être affichée.";
            return false;
        }
        // A file that was read but holds no entry is refused too, with its own message. The index
        // chooses the list just loaded: i = 2 is even and not 0, so Detaillee is tested; i = 3
        // tests VillesDetaillees.
        const bool vide = i % 2 == 0 ? (i == 0 ? cartes.Globale : cartes.Detaillee).empty()
                                     : (i == 1 ? cartes.VillesGlobales : cartes.VillesDetaillees).empty();
        if (vide) {
            erreur = std::string("Le fichier de carte ") + noms[i] + " (" + chemin +
                     ") est vide ou illisible. La carte ne peut pas être affichée.";
            return false;
        }
    }
    return true;
}

double GetLatitudeOnGreatCircle(double lat1, double lat2, double long1, double long2, double longX)
{
    // All angles are in radians. With one point at latitude 45°, longitude 0°, and the other on
    // the equator at 90°, longitude 60° gives num = 0.707 * sin(-30°) = -0.354 and den = 0.707 *
    // sin(-90°) = -0.707; the quotient 0.5 gives a latitude of 26.6°. Swapping the two points
    // changes the sign of both num and den, so the latitude stays the same.
    const double num = std::sin(lat1) * std::cos(lat2) * std::sin(longX - long2) -
                       std::sin(lat2) * std::cos(lat1) * std::sin(longX - long1);
    double den = std::cos(lat1) * std::cos(lat2) * std::sin(long1 - long2);
    // The denominator vanishes when both points share a meridian or stand on opposite ones: such a
    // circle runs through the poles and has no single latitude at a longitude. The tiny value
    // avoids the division by zero, and the arctangent then gives nearly 90° north or south, or 0
    // where num is zero too.
    if (den == 0) den = 1e-10;
    return std::atan(num / den);
}

TGrandCercle OrdonnerCercle(double lat1, double long1, double lat2, double long2)
{
    // The pair is put in the order where the first point lies east of the second by less than half
    // a turn. For longitudes 10° and 100° the difference is -90°, so they are swapped and the
    // curve starts at 100°. For 350° and 10° it is 340°, more than half a turn: the first is
    // really 20° west, and they are swapped as well.
    const double d = long1 - long2;
    if ((d > -Pi && d < 0) || d > Pi) return {lat2, long2, lat1, long1};
    return {lat1, long1, lat2, long2};
}

TGrandCercle CercleHorizon(double alpha, double delta)
{
    // The horizon circle is the set of places 90° away from the point below the body. One such
    // place is on the body's own meridian, a quarter turn from its declination: 20° north gives
    // -70°, 20° south gives +70°. The sign test keeps the result between the poles.
    const double dp = delta <= 0 ? delta + Pi / 2 : delta - Pi / 2;
    // The second place is on the equator, a quarter turn east of the body's meridian. For a right
    // ascension within one turn, OrdonnerCercle puts this one first, with or without the wrap at
    // 360°, so a trace of the circle starts on the equator in the middle of the setting half.
    const double h = std::fmod(alpha + Pi / 2, 2 * Pi);
    return OrdonnerCercle(dp, alpha, 0, h);
}

void CalculerRepereAR(TEtatCarte& e)
{
    // Brings an angle in degrees above -180 and up to 180, so 200 becomes -160 while 180 stays as
    // it is.
    auto reduire = [](double a) {
        a = Reduire360(a);
        return a > 180 ? a - 360 : a;
    };
    // This is the geographic longitude where right ascension 0 culminates. A birth at 2° east with
    // a sidereal time of 50° gives -48°, and a body of right ascension 60° then culminates at 12°
    // east. It has to be set before the loop, which starts from it, and before xRef or a detailed
    // curve is worked out.
    e.LongitudeAR0 = reduire(e.LongitudeNatale - e.TempsSideral);
    // All seventeen points get their Midheaven longitude, drawn or not, so a body switched on
    // later needs no new call as long as the moment and place stay the same.
    for (int k = 1; k <= 17; ++k)
        e.LongitudesMC[k] = static_cast<float>(reduire(e.LongitudeAR0 + e.AscDroitesCarte[k] * RadVersDeg));
}

int32_t XGlobalAR(int32_t x0, int32_t xRef, int32_t Largeur, double PPDLong, double longitude)
{
    // xRef is the x of longitude 0 in the frame the caller works in: right ascension for the
    // bodies, geographic longitude for the birth horizon. Places one map width apart are the same
    // meridian, so with x0 = 10 and a width of 720, x = 910 and x = 190 are equivalent. The loops
    // bring the result into the frame with both edges allowed.
    int32_t x = Reduire(static_cast<int32_t>(xRef + Round(longitude * PPDLong)), x0, Largeur);
    while (x > x0 + Largeur) x -= Largeur;
    while (x < x0) x += Largeur;
    return x;
}

std::string TexteCoordonneesCarte(double latitude, double longitude)
{
    return FormaterLatitudeGeo(latitude) + "  .  " + FormaterLongitudeGeo(longitude);
}

// --- Map files ---------------------------------------------------------------------------------

void DessineAtlasGlobal(TCanvas& c, const TCartesMonde& cartes, int32_t xc, int32_t yc, double PPDLong,
                        double PPDLat, TPlaceurEtiquettes* placeur)
{
    // Without a placer from the caller, the names are placed by a local one and written at the end
    // of this routine. With one, they are only placed: the caller writes them with
    // EcrireNomsVilles after drawing its curves, so that the names come out on top.
    TPlaceurEtiquettes propre;
    TPlaceurEtiquettes& places = placeur ? *placeur : propre;
    const bool papier = c.EstImprimante();
    c.Pen.Color = Noir;
    c.Pen.Style = psSolid;
    if (!cartes.Globale.empty()) {
        const TPointCarte& p0 = cartes.Globale.front();
        // The first record only gives the starting position; its own code is not looked at. The
        // pen therefore stays black until the first later record that opens a new outline.
        QPoint courant(TransformeLong(p0.Longitude, xc, PPDLong), TransformeLat(p0.Latitude, yc, PPDLat));
        for (size_t i = 1; i < cartes.Globale.size(); ++i) {
            const TPointCarte& p = cartes.Globale[i];
            // A code of 1000 or more opens a new outline: its thousands choose the pen colour and
            // the pen moves there without drawing. Smaller codes draw a line from the previous
            // point. The current point advances in both cases, or the next line would start from
            // the wrong place.
            if (p.Code >= 1000) c.Pen.Color = CouleurTraitCarte(p.Code / 1000, false, papier, ImpressionCouleur);
            const QPoint point(TransformeLong(p.Longitude, xc, PPDLong), TransformeLat(p.Latitude, yc, PPDLat));
            if (p.Code < 1000) LigneCartogLignes(c, courant.x(), courant.y(), point.x(), point.y());
            courant = point;
        }
    }
    PoliceCartogLignes(c, "Arial", 6);
    const int h = c.TextHeight("A");
    for (const TVilleCarte& v : cartes.VillesGlobales) {
        const int x = TransformeLong(v.Longitude, xc, PPDLong), y = TransformeLat(v.Latitude, yc, PPDLat);
        c.Brush.Style = bsSolid;
        // The brush is solid only for the town's dot and is cleared again before its name is
        // placed. The dot is three times larger on the printer than on screen.
        c.Brush.Color = Noir;
        c.Pen.Width = 1;
        DessinerRond(c, x, y, papier ? 6 : 2, Noir);
        c.Brush.Style = bsClear;
        PlacerNomsVilles(c, places, x, y, h / 2, y - h / 2, QString::fromStdString(v.Nom),
                         v.Nom == "Auckland" || v.Nom == "Wellington");
    }
    if (!placeur) EcrireNomsVilles(c, propre, BlancCartogLignes);
    c.Brush.Style = bsSolid;
}

double LongitudeDansRegion(double longitude, double mini, double tour)
{
    // Gives the same meridian as the longitude passed, within one turn from `mini` on. With mini =
    // 170, tour = 360 and longitude = -175, the difference is -345; the added turn makes it 15,
    // and the result is 185. It works in any unit as long as the three arguments share it: callers
    // use minutes with 21600 and degrees with 360.
    double l = std::fmod(longitude - mini, tour);
    if (l < 0) l += tour;
    return mini + l;
}

void DessineAtlasDetail(TCanvas& c, const TCartesMonde& cartes, const TCadreDetail& r, TPlaceurEtiquettes* placeur)
{
    TPlaceurEtiquettes propre(QRect(r.x0 + 1, r.y0 + 1, r.Largeur - 1, r.Hauteur - 1));
    TPlaceurEtiquettes& places = placeur ? *placeur : propre;
    const bool papier = c.EstImprimante();
    // The region's bounds are in degrees and the map files' coordinates in minutes of arc, so the
    // bounds are multiplied by 60 once here and compared directly afterwards.
    const double latMini = r.LatMini * 60.0, latMaxi = r.LatMaxi * 60.0;
    const double longMini = r.LongMini * 60.0, longMaxi = r.LongMaxi * 60.0;
    // The region may run across the date line: longitudes are taken modulo the turn in it.
    auto dedans = [&](int16_t lat, int16_t lon, double& l) {
        // The longitude as the region sees it is written to `l` even when the point turns out to
        // lie outside. The drawing must use this value and not the raw one: in a region from 170°
        // to 200°, a point at -175° has to be placed at 185°. Points exactly on a bound count as
        // outside.
        l = LongitudeDansRegion(lon, longMini, 21600);
        return lat > latMini && lat < latMaxi && l > longMini && l < longMaxi;
    };
    c.Pen.Color = Noir;
    c.Pen.Style = psSolid;
    c.Pen.Width = papier ? 2 : 1;
    bool avecCourant = false;
    QPoint courant;
    for (size_t i = 0; i < cartes.Detaillee.size(); ++i) {
        const TPointCarte& p = cartes.Detaillee[i];
        // The colour is set before the test of the region, because an outline may open outside it
        // and run in later. Setting it after the test would leave the visible part in the previous
        // outline's colour.
        if (i > 0 && p.Code >= 1000) c.Pen.Color = CouleurTraitCarte(p.Code / 1000, true, papier, ImpressionCouleur);
        double l;
        if (!dedans(p.Latitude, p.Longitude, l)) continue;
        const QPoint point(TransformeLong(l, r.xG, r.PPDLong), TransformeLat(p.Latitude, r.yE, r.PPDLat));
        // `courant` is the last point found inside the region, and points outside do not clear it.
        // An outline that leaves and comes back somewhere else would therefore be closed by a
        // straight line; the limit of 50 pixels in x and in y drops such a jump, while
        // neighbouring points are still joined.
        if (i > 0 && p.Code < 1000 && avecCourant && std::abs(point.x() - courant.x()) < 50 &&
            std::abs(point.y() - courant.y()) < 50)
            LigneCartogLignes(c, courant.x(), courant.y(), point.x(), point.y());
        courant = point;
        avecCourant = true;
    }
    PoliceCartogLignes(c, "Arial", 7);
    const int dw = c.TextWidth("A") / 2, dh = c.TextHeight("A") / 2;
    for (const TVilleCarte& v : cartes.VillesDetaillees) {
        double l;
        if (!dedans(v.Latitude, v.Longitude, l)) continue;
        const int x = TransformeLong(l, r.xG, r.PPDLong), y = TransformeLat(v.Latitude, r.yE, r.PPDLat);
        c.Brush.Style = bsSolid;
        c.Brush.Color = Noir;
        c.Pen.Width = 1;
        DessinerRond(c, x, y, papier ? 6 : 2, Noir);
        c.Brush.Style = bsClear;
        PlacerNomsVilles(c, places, x, y, dw, y - dh, QString::fromStdString(v.Nom), false);
    }
    // The names are written here only when the caller gave no placer. The ground colour passed
    // with them is white on paper and the detailed map's grey on screen.
    if (!placeur) EcrireNomsVilles(c, propre, papier ? BlancCartogLignes : FondDetail);
    c.Brush.Style = bsSolid;
}

// --- Global lines ------------------------------------------------------------------------------

namespace {

// Positions sorted ascending, kept `ecart` apart and within [mini, maxi] (when there is room):
// pushed right where they crowd, then back left from the right end, then right from the left end.
void ContenirPositions(int32_t* P, int n, int ecart, int mini, int maxi)
{
    if (n <= 0) return;
    // With positions 0, 5, 98, 99, a spacing of 10 and bounds 5 and 95, the first pass gives 0,
    // 10, 98, 108. Pulling the end back to 95 gives 0, 10, 85, 95, and lifting the start to 5
    // gives 5, 15, 85, 95. The input must already be sorted, since each item is compared with its
    // neighbour only.
    for (int i = 1; i < n; ++i) P[i] = std::max(P[i], P[i - 1] + ecart);
    P[n - 1] = std::min(P[n - 1], maxi);
    for (int i = n - 2; i >= 0; --i) P[i] = std::min(P[i], P[i + 1] - ecart);
    P[0] = std::max(P[0], mini);
    // This last pass decides when there is too little room: the spacing and the left bound hold,
    // and the right end may then go past `maxi`.
    for (int i = 1; i < n; ++i) P[i] = std::max(P[i], P[i - 1] + ecart);
}

// The places around `p` on rings of boxes `pas` apart, nearest ring first: where a label goes, off
// its curve but beside it, when every place along the curve is taken.
std::vector<QPoint> Voisinage(QPoint p, QSize pas, int anneaux)
{
    std::vector<QPoint> r;
    for (int n = 1; n <= anneaux; ++n)
        for (int j = -n; j <= n; ++j)
            for (int i = -n; i <= n; ++i)
                if (std::max(std::abs(i), std::abs(j)) == n) r.emplace_back(p.x() + i * pas.width(), p.y() + j * pas.height());
    return r;
}

// The box of a curve label: its disc and its glyph.
QRect BoiteDisque(QPoint p, int rayon) { return QRect(p.x() - rayon - 1, p.y() - rayon - 1, 2 * rayon + 3, 2 * rayon + 3); }

// The label of a horizon curve on its setting half, with its pale twin at the antipode on the
// rising half: from the middle of the setting half (90° east of the Midheaven line) outwards, 2° at
// a time, the first place where both are whole on the map, clear of the polar caps and of every
// label already there; failing that, the nearest free place around the middle; failing that, the
// first of those places clear of the town names; failing that, the middle, as a crowded map must.
template <class FX, class FY>
QPoint PlacerEtiquetteCourbe(TPlaceurEtiquettes& places, const TGrandCercle& cercle, double alpha, int rayon,
                             int x0, int Largeur, int yc, FX X, FY Y, const TEncombrement* dessin = nullptr)
{
    // Middle of the setting half, as a right ascension. The X and Y passed in take degrees, while
    // the circle works in radians, hence the conversions in `point`.
    const double h = std::fmod(alpha + Pi / 2, 2 * Pi);
    auto point = [&](double L) { return QPoint(X(L * RadVersDeg), Y(cercle.Latitude(L) * RadVersDeg)); };
    // A great circle also passes through the opposite point of each of its points, so the twin
    // lies beside the same curve. Half a map width is added, with a wrap at the right edge, and
    // the height is mirrored about the equator: with x0 = 0 and a width of 720, x = 500 becomes
    // 860, then 140.
    auto antipode = [&](QPoint p) {
        int xa = p.x() + Largeur / 2;
        if (xa >= x0 + Largeur) xa -= Largeur;
        return QPoint(xa, 2 * yc - p.y());
    };
    // Each disc stands beside its curve, which runs on whole past it: a step off the curve
    // across its course, on either side. First where no line already drawn runs under either
    // disc, then where only the other labels leave them room.
    const double ecart = rayon + 2 + std::max(2, rayon / 3);
    // `nomsSeuls`: a crowded map's label may meet another curve's, never a town's name.
    bool nomsSeuls = false;
    // Both discs must pass together, and they must not overlap each other. The occupancy record of
    // the drawing is consulted only when it is passed in; in the `nomsSeuls` mode the other labels
    // are ignored and only the town names count.
    const auto libres = [&](const QRect& b, const QRect& a, const TEncombrement* lignes) {
        if (nomsSeuls) return places.HorsNoms(b) && places.HorsNoms(a) && !b.intersects(a);
        return places.Libre(b) && places.Libre(a) && !b.intersects(a) && (!lignes || (lignes->Libre(b) && lignes->Libre(a)));
    };
    const auto essayer = [&](const TEncombrement* lignes, QPoint& choisi) {
        // The offsets run 0, 2, -2, 4, -4 and so on to 88 and -88, so the search stays on the
        // setting half, which reaches 90° either way from its middle.
        for (int d = 0; d <= 88; d = d > 0 ? -d : -d + 2) {
            const QPoint sur = point(h + d * DegVersRad), suivant = point(h + (d + 1) * DegVersRad);
            const double dx = suivant.x() - sur.x(), dy = suivant.y() - sur.y(), l = std::hypot(dx, dy);
            // The unit vector across the curve, from the direction to the point one degree
            // further. Where the two points coincide, or lie half a map apart because the curve
            // has just wrapped at the edge, there is no usable direction, and the step is taken
            // straight up or down.
            const double nx = l > 0 && l < Largeur / 2.0 ? -dy / l : 0, ny = l > 0 && l < Largeur / 2.0 ? dx / l : 1;
            for (const int cote : {1, -1}) {
                const QPoint p(sur.x() + static_cast<int>(std::lround(cote * nx * ecart)),
                               sur.y() + static_cast<int>(std::lround(cote * ny * ecart)));
                if (libres(BoiteDisque(p, rayon), BoiteDisque(antipode(p), rayon), lignes)) {
                    choisi = p;
                    return true;
                }
            }
        }
        for (const QPoint& p : Voisinage(point(h), QSize(2 * rayon + 4, 2 * rayon + 4), 4))
            if (libres(BoiteDisque(p, rayon), BoiteDisque(antipode(p), rayon), lignes)) {
                choisi = p;
                return true;
            }
        return false;
    };
    QPoint choisi;
    // The strict search that avoids drawn lines runs first, and only on a surface that keeps a
    // record of its drawing. If it is missing or fails, the same places are tried again with the
    // lines ignored.
    bool trouve = (dessin && essayer(dessin, choisi)) || essayer(nullptr, choisi);
    if (!trouve) {
        // The lambdas hold this flag by reference, so setting it loosens the test of `libres` for
        // the next call of `essayer` without passing anything.
        nomsSeuls = true;
        trouve = essayer(nullptr, choisi);
    }
    if (trouve) {
        places.Reserver(BoiteDisque(choisi, rayon));
        places.Reserver(BoiteDisque(antipode(choisi), rayon));
        return choisi;
    }
    // The middle is reserved even though it is already occupied, so that the labels placed after
    // this one still keep away from it.
    const QPoint milieu = point(h);
    places.Reserver(BoiteDisque(milieu, rayon));
    places.Reserver(BoiteDisque(antipode(milieu), rayon));
    return milieu;
}

}  // namespace

// The curve labels at their places of the last TracerCourbesACGGlobal: a black disc on the
// setting half, a pale one at its twin on the rising half.
static void DessinerEtiquettesCourbesGlobales(TCanvas& c, const TEtatCarte& e, int32_t x0, int32_t Largeur, int32_t yc)
{
    // This must be the font and size TracerCourbesACGGlobal measured with: the radius is worked
    // out again from it, and another size would draw discs that no longer fit the boxes reserved
    // for them. The places themselves come from the state, so that routine has to run first.
    PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    for (int k : e.CorpsDessines(e.OrdreCarteGlobal)) {
        const QPoint p = e.EtiquettesCourbesGlobales[k];
        c.Brush.Style = bsSolid;
        c.Brush.Color = Noir;
        DessinerRond(c, p.x(), p.y(), static_cast<int>(Round(1.4 * hh)), Noir);
        c.Font.Color = BlancCartogLignes;
        c.TextOut(p.x() - hw, p.y() - hh, GlypheCartogLignes(k));
        // The twin's place is not stored; it is worked out again with the same half-width shift
        // and mirroring that PlacerEtiquetteCourbe used when it reserved the box.
        int xa = p.x() + Largeur / 2;
        if (xa >= x0 + Largeur) xa -= Largeur;
        const int ya = 2 * yc - p.y();
        c.Brush.Color = 0xFFFF80;
        DessinerRond(c, xa, ya, static_cast<int>(Round(1.4 * hh)), Noir);
        c.Font.Color = Noir;
        c.TextOut(xa - hw, ya - hh, GlypheCartogLignes(k));
    }
}

void TracerCourbesACGGlobal(TCanvas& c, TEtatCarte& e, int32_t x0, int32_t xRef, int32_t Largeur,
                            int32_t y0, int32_t yc, int32_t ybas, int32_t yhaut, double PPDLong, double PPDLat,
                            bool avecEtiquettes)
{
    (void)y0, (void)ybas, (void)yhaut;
    const bool papier = c.EstImprimante();
    // The font is set before the curves only to measure the label's radius. The text itself is
    // drawn later, by DessinerEtiquettesCourbesGlobales.
    PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
    const int hh = c.TextHeight("a") / 2;
    QPoint etiquettes[18];
    const int rayon = static_cast<int>(Round(1.4 * hh));
    auto X = [&](double lon) { return XGlobalAR(x0, xRef, Largeur, PPDLong, lon); };
    auto Y = [&](double lat) { return static_cast<int>(yc - Round(lat * PPDLat)); };
    for (int k : e.CorpsDessines(e.OrdreCarteGlobal)) {
        PreparerTraitCorps(c, e, k, 1, CouleurRegle(c, e, k));
        const double alpha = e.AscDroitesCarte[k], delta = e.DeclinaisonsCarte[k];
        const TGrandCercle cercle = CercleHorizon(alpha, delta);
        const int xMC = X(alpha * RadVersDeg);
        int xp = X(cercle.long1 * RadVersDeg), yp = Y(cercle.lat1 * RadVersDeg);
        // 360 steps of one degree bring the curve back to its first point, so the circle closes.
        // The longitude goes beyond a full turn on the way, and X folds it back into the frame.
        for (int j = 1; j <= 360; ++j) {
            const double longX = cercle.long1 + j * DegVersRad;
            const int x = X(longX * RadVersDeg), y = Y(cercle.Latitude(longX) * RadVersDeg);
            // Distance eastwards from the Midheaven line to the start of the segment. With a width
            // of 720, xMC = 600 and xp = 100, it is -500, then 220 after the wrap; at 2 pixels per
            // degree the limit is 360, so this segment belongs to the setting half.
            int ecart = xp - xMC;
            if (ecart < 0) ecart += Largeur;
            // East of the Midheaven line the body is setting: the thin half.
            c.Pen.Width = ecart < 180 * PPDLong ? 1 : (papier ? 10 : 3);
            SegmentBouclant(c, xp, yp, x, y, x0, Largeur);
            xp = x;
            yp = y;
        }
    }
    // The labels once every curve is drawn, each where no curve runs under its disc.
    for (int k : e.CorpsDessines(e.OrdreCarteGlobal)) {
        const double alpha = e.AscDroitesCarte[k], delta = e.DeclinaisonsCarte[k];
        etiquettes[k] = PlacerEtiquetteCourbe(e.Etiquettes, CercleHorizon(alpha, delta), alpha, rayon, x0, Largeur, yc,
                                              X, Y, EncombrementDe(c));
    }
    c.Pen.Width = 1;
    // The places are stored even when the labels are not drawn here, because the callers draw them
    // after the Midheaven lines. Bodies that are not drawn get the default point (0, 0), which
    // nobody reads since the drawing loop goes through CorpsDessines too.
    for (int k = 1; k <= 17; ++k) e.EtiquettesCourbesGlobales[k] = etiquettes[k];
    if (avecEtiquettes) DessinerEtiquettesCourbesGlobales(c, e, x0, Largeur, yc);
    // The curves climb beyond 70° and have just been drawn over the polar caps, so the caps are
    // painted white again. The Midheaven and Imum Coeli labels go into these caps, so
    // DessineVerticalesMCFC must come after this routine.
    c.Brush.Style = bsSolid;
    c.Brush.Color = BlancCartogLignes;
    c.Pen.Color = Noir;
    c.Pen.Width = 1;
    c.Rectangle(x0, Y(90), x0 + Largeur, Y(70));
    c.Rectangle(x0, Y(-70), x0 + Largeur, Y(-90));
    c.Brush.Style = bsClear;
}

void DessineVerticalesMCFC(TCanvas& c, const TEtatCarte& e, int32_t x0, int32_t xRef, int32_t Largeur,
                           int32_t y0, int32_t yc, int32_t ybas, int32_t yhaut, double PPDLong, double PPDLat)
{
    const bool papier = c.EstImprimante();
    PoliceCartogLignes(c, SymbolesCartogLignes(), 10);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    const int ecart = static_cast<int>(Round(1.5 * c.TextWidth("a")));
    const int demiTour = static_cast<int>(Round(180 * PPDLong));
    const int n = e.NbOrdre(e.OrdreCarteGlobal);
    // The labels stay inside the frame, each leader going from its label to its own line: an
    // Imum Coeli label is spread among the Imum Coeli lines, which lie in another order than the
    // Midheaven ones once the half turn has carried some across the map's edge.
    const int mini = x0 + hw + 2, maxi = x0 + Largeur - hw - 2;
    // Each Imum Coeli position is kept with its index in the drawing order, so that once the
    // positions are sorted and spread, each label can be handed back to its own body.
    // ContenirPositions needs them in ascending order.
    std::vector<std::pair<int32_t, int>> fonds;
    for (int i = 1; i <= n; ++i)
        if (e.Dessine(e.OrdreCarteGlobal[i])) {
            const int d = XGlobalAR(x0, xRef, Largeur, PPDLong, e.AscDroitesCarte[e.OrdreCarteGlobal[i]] * RadVersDeg);
            fonds.emplace_back(Reduire(d + demiTour, x0, Largeur), i);
        }
    std::sort(fonds.begin(), fonds.end());
    std::vector<int32_t> xFonds(fonds.size());
    for (size_t j = 0; j < fonds.size(); ++j) xFonds[j] = fonds[j].first;
    ContenirPositions(xFonds.data(), static_cast<int>(xFonds.size()), ecart, mini, maxi);
    int32_t etiquetteFond[18] = {};
    for (size_t j = 0; j < fonds.size(); ++j) etiquetteFond[fonds[j].second] = xFonds[j];
    for (int i = 1; i <= n; ++i) {
        const int k = e.OrdreCarteGlobal[i];
        if (!e.Dessine(k)) continue;
        const int d = XGlobalAR(x0, xRef, Largeur, PPDLong, e.AscDroitesCarte[k] * RadVersDeg);
        const TColor couleur = CouleurRegle(c, e, k);
        c.Pen.Color = couleur;
        c.Pen.Style = psSolid;
        c.Pen.Width = papier ? 3 : 1;
        // The line stops at 70° north and south; beyond it, in the white caps, the leader goes on
        // to the label.
        LigneCartogLignes(c, d, yhaut, d, ybas);
        c.Brush.Style = bsSolid;
        c.Brush.Color = couleur;
        // The dot on the Midheaven line, at the latitude equal to the body's declination, marks
        // the place where the body passes overhead.
        DessinerRond(c, d, static_cast<int>(yc - Round(e.DeclinaisonsCarte[k] * RadVersDeg * PPDLat)), papier ? 18 : 6, couleur);
        // PositionsEtiquettes runs parallel to OrdreCarteGlobal: entry i belongs to the body at
        // place i of the order. PlacerEtiquettesMC must therefore have filled and sorted both for
        // the same frame before this call.
        const int u = std::clamp(Reduire(e.PositionsEtiquettes[i], x0, Largeur), mini, maxi);
        c.Brush.Color = BlancCartogLignes;
        c.Font.Color = e.CouleursCarte[k];
        c.TextOut(u - hw, static_cast<int>(y0 + Round(12 * PPDLat) - hh), GlypheCartogLignes(k));
        // The leader runs from 75° north, just under the glyph, down to the top of the body's line
        // at 70°. It is slanted when spreading has moved the glyph away from its line.
        LigneCartogLignes(c, u, static_cast<int>(y0 + Round(15 * PPDLat)), d, yhaut);
        const int K = Reduire(d + demiTour, x0, Largeur);
        if (papier) {
            TracerTirets(c, K, ybas, K, yhaut, 60, 3, couleur, true);
        } else {
            c.Pen.Style = psDash;
            LigneCartogLignes(c, K, ybas, K, yhaut);
            c.Pen.Style = psSolid;
        }
        const int P = etiquetteFond[i];
        // The pen's colour and width are set again here, so the leader does not depend on the
        // state in which the dashed line was left.
        c.Pen.Color = couleur;
        c.Pen.Width = papier ? 3 : 1;
        c.TextOut(P - hw, static_cast<int>(y0 + Round(165 * PPDLat) + hh), GlypheCartogLignes(k));
        LigneCartogLignes(c, P, static_cast<int>(ybas + Round(5 * PPDLat)), K, ybas);
    }
    c.Pen.Width = 1;
}

void TrierPositions(TEtatCarte& e, int32_t Ecart, int32_t x0, int32_t Largeur)
{
    int32_t* P = e.PositionsEtiquettes;
    uint8_t* O = e.OrdreCarteGlobal;
    const int n = e.NbOrdre(O);
    // A Shell sort: the gap starts at half the count and is halved down to 1. Each swap moves the
    // position and the body's number together, because the two arrays are read with the same
    // index. OrdreCarteGlobal is thus left in the order of the labels from left to right.
    for (int ecart = n / 2; ecart >= 1; ecart /= 2) {
        int limite = n - ecart;
        for (;;) {
            int dernier = 0;
            for (int i = 1; i <= limite; ++i)
                if (P[i + ecart] < P[i]) {
                    std::swap(P[i], P[i + ecart]);
                    std::swap(O[i], O[i + ecart]);
                    dernier = i;
                }
            if (dernier == 0) break;
            // Beyond the last swap of a pass the pairs are already in order, so the next pass can
            // stop there. A pass without a swap ends the work for this gap.
            limite = dernier;
        }
    }
    for (int b = n; b >= 2; --b)
        for (int i = 1; i <= b - 1; ++i)
            if (P[b] - P[i] < Ecart * (b - i)) {
                if (x0 + Largeur - P[b] < P[i] - x0)
                    P[i] = P[b] - Ecart * (b - i);
                else
                    P[b] = P[i] + Ecart * (b - i);
            }
    // A label pushed beyond an edge would come back at the other one, its leader across the map.
    ContenirPositions(P + 1, n, Ecart, x0 + Ecart / 2, x0 + Largeur - Ecart / 2);
}

namespace {

// The point of the world map under the ecliptic longitude lambdaDeg.
QPoint PointEcliptique(const TEtatCarte& e, int32_t x0, int32_t xRef, int32_t Largeur, int32_t yc, double PPDLong,
                       double PPDLat, double lambdaDeg)
{
    const double l = lambdaDeg * DegVersRad;
    // Converts ecliptic longitude to right ascension. The arctangent covers only half a turn, so
    // where the cosine of the longitude is negative half a turn is added: longitude 180° gives an
    // arctangent of 0 and a right ascension of 180°.
    double a = std::atan(std::cos(e.Obliquite) * Tangente(l));
    if (std::cos(l) < 0) a += Pi;
    a = NormaliserAngle(a);
    const double d = ArcSinus(std::sin(e.Obliquite) * std::sin(l));
    return QPoint(XGlobalAR(x0, xRef, Largeur, PPDLong, a * RadVersDeg), static_cast<int>(yc - Round(d * RadVersDeg * PPDLat)));
}

// The sign glyphs of the ecliptic, each centred on its sign's middle, with the boxes they take:
// the map's city names leave these free. Sets the symbol font.
std::vector<std::pair<QString, QRect>> SignesEcliptique(TCanvas& c, const TEtatCarte& e, int32_t x0, int32_t xRef,
                                                        int32_t Largeur, int32_t yc, double PPDLong, double PPDLat)
{
    PoliceCartogLignes(c, SymbolesCartogLignes(), 10);
    std::vector<std::pair<QString, QRect>> r;
    for (int s = 0; s < 12; ++s) {
        // Each sign covers 30°, so its middle lies 15° after its start: s = 0 gives 15° and s = 11
        // gives 345°. The letters from a to l are the twelve signs in the symbol font.
        const QPoint p = PointEcliptique(e, x0, xRef, Largeur, yc, PPDLong, PPDLat, 15 + 30 * s);
        const QString g(QChar('a' + s));
        const int w = c.TextWidth(g), h = c.TextHeight(g);
        r.emplace_back(g, QRect(p.x() - w / 2, p.y() - h / 2, w, h));
    }
    return r;
}

}  // namespace

void TracerEcliptiqueGlobal(TCanvas& c, const TEtatCarte& e, int32_t x0, int32_t xRef, int32_t Largeur,
                            int32_t yc, double PPDLong, double PPDLat, bool signes, TColor couleur)
{
    auto point = [&](double lambdaDeg) { return PointEcliptique(e, x0, xRef, Largeur, yc, PPDLong, PPDLat, lambdaDeg); };
    // Each call does one of two things: the line alone, or the sign boundaries and glyphs alone.
    // The screen map calls it twice when it shows both, and `couleur` matters only to the line.
    if (!signes) {
        c.Pen.Color = couleur;
        c.Pen.Width = 2;
        c.Pen.Style = psSolid;
        QPoint p = point(0);
        for (int l = 5; l <= 360; l += 5) {
            const QPoint q = point(l);
            if (p.x() <= q.x()) {
                LigneCartogLignes(c, p.x(), p.y(), q.x(), q.y());
            } else {
                // As in SegmentBouclant, the line is cut at the east edge and resumed at the west
                // one, but each step is counted as 5° wide instead of being measured.
                const int yb = static_cast<int>(p.y() + Round((q.y() - p.y()) * (x0 + Largeur - p.x()) / (5 * PPDLong)));
                LigneCartogLignes(c, p.x(), p.y(), x0 + Largeur, yb);
                LigneCartogLignes(c, x0, yb, q.x(), q.y());
            }
            p = q;
        }
        c.Pen.Width = 1;
        return;
    }
    c.Pen.Color = Noir;
    c.Pen.Width = 1;
    // A short tick at each sign boundary. The thirteenth falls on the first, since 360° is the
    // same place as 0°.
    for (int l = 0; l <= 360; l += 30) {
        const QPoint p = point(l);
        LigneCartogLignes(c, p.x(), p.y() - 8, p.x(), p.y() + 8);
    }
    c.Brush.Style = bsClear;
    // SignesEcliptique is called once, before the first glyph is written, and leaves the symbol
    // font set; TextOut relies on that. The boxes are the ones the town names were asked to leave
    // free.
    for (const auto& [g, boite] : SignesEcliptique(c, e, x0, xRef, Largeur, yc, PPDLong, PPDLat)) c.TextOut(boite.x(), boite.y(), g);
    c.Brush.Style = bsSolid;
}

void TracerCourbesEspaceLocalGlobal(TCanvas& c, TEtatCarte& e, int32_t x0, int32_t xRef, int32_t yc,
                                    int32_t Largeur, double PPDLong, double PPDLat)
{
    const bool papier = c.EstImprimante();
    PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
    const int w = c.TextWidth("a"), h = c.TextHeight("a");
    auto X = [&](double lon) { return XGlobalAR(x0, xRef, Largeur, PPDLong, lon); };
    auto Y = [&](double lat) { return static_cast<int>(yc - Round(lat * PPDLat)); };
    for (int k : e.CorpsDessines(e.OrdreCarteGlobal)) {
        PreparerTraitCorps(c, e, k, papier ? 4 : 2, BlancCartogLignes);
        // The circle passes through the birth place and the point below the body. Both are given
        // in the right ascension frame: the place's own meridian is its sidereal time there.
        const TGrandCercle cercle = OrdonnerCercle(e.LatitudeNatale, e.TempsSideral * DegVersRad,
                                                   e.DeclinaisonsCarte[k], e.AscDroitesCarte[k]);
        int xp = X(cercle.long1 * RadVersDeg), yp = Y(cercle.lat1 * RadVersDeg);
        // `due` says that a glyph is waiting for a place, `attente` counts the steps at which it
        // found none, and `poses` counts the glyphs already written on this curve.
        bool due = false;
        int attente = 0, poses = 0;
        for (int j = 1; j <= 180; ++j) {
            // The step is 2°, so 180 of them make the whole circle.
            auto pointJ = [&](int jj, int& x, int& y) {
                const double longX = cercle.long1 + 2 * jj * DegVersRad;
                x = X(longX * RadVersDeg);
                y = Y(cercle.Latitude(longX) * RadVersDeg);
            };
            int x, y;
            pointJ(j, x, y);
            SegmentBouclant(c, xp, yp, x, y, x0, Largeur);
            // A glyph falls due every 65 steps, which is 130° of longitude, at a start shifted by
            // the body's number so that neighbouring curves do not carry theirs at the same place.
            // Body 1 gets steps 52 and 117, body 2 gets 39, 104 and 169.
            if ((j + 13 * k) % 65 == 0) due = true;
            // The glyph stands beside the curve, which runs on unbroken, on whichever side is
            // free; where another label holds both it goes further along, up to 80° on. A glyph
            // that finds no room there is left out, unless the curve has none yet.
            const int wk = std::max(w, c.TextWidth(GlypheCartogLignes(k)));
            QRect boite(x - wk / 2, y - h / 2, wk, h);
            {
                const double dx = x - xp, dy = y - yp, l = std::hypot(dx, dy);
                // Half the diagonal of the glyph's box plus a margin: at this distance the box
                // stays clear of the curve whatever the curve's slope.
                const double ecart = std::hypot(wk, h) / 2 + (papier ? 12 : 3);
                const double nx = l > 0 ? -dy / l : 0, ny = l > 0 ? dx / l : -1;
                const auto cote = [&](double f) {
                    // The box shifted across the curve: the sign of f chooses the side and its
                    // size counts the distance, so 2 is twice as far off as 1.
                    return boite.translated(static_cast<int>(std::lround(f * nx * ecart)), static_cast<int>(std::lround(f * ny * ecart)));
                };
                // A glyph the curve must have at last goes further off it rather than on another
                // label, and on another curve's label rather than on a town's name.
                QRect choisie = e.Etiquettes.HorsNoms(cote(1)) || !e.Etiquettes.HorsNoms(cote(-1)) ? cote(1) : cote(-1);
                for (const double f : {1.0, -1.0, 2.0, -2.0, 3.0, -3.0})
                    if (e.Etiquettes.Libre(cote(f))) {
                        choisie = cote(f);
                        break;
                    }
                    else if (std::abs(f) >= 1.5 && attente < 40) break;
                boite = choisie;
            }
            // The counter goes up only at steps where a glyph is due and its box is taken. Forty
            // steps of 2° are the 80° mentioned above; past them the glyph is given up if the
            // curve already carries one. Otherwise `due` stays set and the next test applies its
            // looser rule.
            if (due && !e.Etiquettes.Libre(boite) && ++attente > 40 && poses > 0) {
                due = false;
                attente = 0;
            }
            // The normal case needs a box that is entirely free. After more than 40 failed steps,
            // a curve still without a glyph accepts a box that merely keeps off the town names.
            // The box is reserved, so the curves drawn next avoid it.
            if (due && (e.Etiquettes.Libre(boite) || (attente > 40 && e.Etiquettes.HorsNoms(boite)))) {
                e.Etiquettes.Reserver(boite);
                c.TextOut(boite.x(), boite.y(), GlypheCartogLignes(k));
                ++poses;
                due = false;
                attente = 0;
            }
            xp = x;
            yp = y;
        }
    }
    c.Pen.Width = 1;
}

void TracerCourbeHorizonGlobal(TCanvas& c, const TEtatCarte& e, int32_t x0, int32_t yc, int32_t Largeur,
                               double PPDLong, double PPDLat)
{
    // The birth horizon is the circle 90° away from the birth place, built in the same way as
    // CercleHorizon: a birth at 48° north gives the point at -42° on its meridian, and the second
    // point is on the equator 90° further east.
    const double lat = e.LatitudeNatale < 0 ? e.LatitudeNatale + Pi / 2 : e.LatitudeNatale - Pi / 2;
    const TGrandCercle cercle = OrdonnerCercle(lat, e.LongitudeNatale * DegVersRad, 0, (e.LongitudeNatale + 90) * DegVersRad);
    c.Pen.Color = 0x00C800;
    c.Pen.Width = c.EstImprimante() ? 4 : 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = BlancCartogLignes;
    // This circle is in geographic longitudes, not in right ascension, so its reference is the x
    // of Greenwich in the middle of the frame. Using the bodies' xRef would shift it by the
    // sidereal time.
    const int xGreenwich = x0 + static_cast<int>(Round(180 * PPDLong));
    auto X = [&](double lon) { return XGlobalAR(x0, xGreenwich, Largeur, PPDLong, lon); };
    auto Y = [&](double l) { return static_cast<int>(yc - Round(l * PPDLat)); };
    int xp = X(cercle.long1 * RadVersDeg), yp = Y(cercle.lat1 * RadVersDeg);
    for (int j = 1; j <= 180; ++j) {
        const double longX = cercle.long1 + 2 * j * DegVersRad;
        const int x = X(longX * RadVersDeg), y = Y(cercle.Latitude(longX) * RadVersDeg);
        SegmentBouclant(c, xp, yp, x, y, x0, Largeur);
        xp = x;
        yp = y;
    }
    c.Pen.Width = 1;
}

void DessinePlanetAuZenith(TCanvas& c, const TEtatCarte& e, int32_t x0, int32_t xRef, int32_t Largeur,
                           int32_t yc, double PPDLong, double PPDLat)
{
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
    for (int k : e.CorpsDessines(e.OrdreCarteGlobal)) {
        const TColor couleur = PreparerTraitCorps(c, e, k, 2, CouleurRegle(c, e, k));
        // The right ascension gives the x and the declination the y: the place on Earth where the
        // body stands overhead at that moment.
        DessinerRond(c, XGlobalAR(x0, xRef, Largeur, PPDLong, e.AscDroitesCarte[k] * RadVersDeg),
                     static_cast<int>(yc - Round(e.DeclinaisonsCarte[k] * RadVersDeg * PPDLat)), 4, couleur);
    }
    c.Pen.Width = 1;
}

namespace {

// Longitude labels every 15° above the frame (`hTitre` above its top) and below it.
void EtiquettesLongitude(TCanvas& c, const TCadreGlobal& g, int hTitre)
{
    const int ha = c.TextHeight("a");
    c.Brush.Style = bsClear;
    for (int k = -12; k <= 12; ++k) {
        const QString t = QString::number(15 * k);
        // Centred on its meridian by half the text's width, so the labels of -180 and 180 stand
        // half outside the frame.
        const int x = g.xc + static_cast<int>(Round(15 * k * g.PPDLong)) - c.TextWidth(t) / 2;
        c.TextOut(x, g.y0 - hTitre, t);
        c.TextOut(x, g.y0 + g.Hauteur + ha / 2, t);
    }
}

// Latitude ticks and labels right of the frame, 70° to -70°; on paper each label stands half its
// width further right.
void EtiquettesLatitude(TCanvas& c, const TCadreGlobal& g, bool page)
{
    c.Brush.Style = bsClear;
    const int xd = g.x0 + g.Largeur, tick = static_cast<int>(Round(3 * g.PPDLong));
    // k counts tens of degrees down from the pole: k = 2 is 20° below the top and is labelled 70,
    // k = 9 is the equator, k = 16 is -70. The polar caps get no label.
    for (int k = 2; k <= 16; ++k) {
        const int y = static_cast<int>(g.y0 + Round(10 * k * g.PPDLat));
        LigneCartogLignes(c, xd, y, xd + tick, y);
        const QString t = QString::number(90 - 10 * k);
        c.TextOut(xd + tick + (page ? c.TextWidth(t) / 2 : 5), y - c.TextHeight(t) / 2, t);
    }
}

// Border ticks down from the top edge and up from the bottom one: every 15° of longitude, and
// every 5° too when `cinq`.
void GraduationsBord(TCanvas& c, const TCadreGlobal& g, bool cinq)
{
    const int yb = g.y0 + g.Hauteur;
    // k counts steps of 5° from the left edge, and every third one falls on a multiple of 15° and
    // gets the longer tick. The edges themselves, k = 0 and k = 72, are left out.
    for (int k = 1; k < 72; ++k) {
        if (!cinq && k % 3 != 0) continue;
        const int x = static_cast<int>(g.x0 + Round(5 * k * g.PPDLong));
        const int l = static_cast<int>(Round((k % 3 == 0 ? 5 : 2) * g.PPDLat));
        LigneCartogLignes(c, x, g.y0, x, g.y0 + l);
        LigneCartogLignes(c, x, yb, x, yb - l);
    }
}

// North is up, so y falls as the latitude grows: with yc = 200 and 2 pixels per degree, 30° north
// lies at y = 140.
int YLatitudeGlobale(const TCadreGlobal& g, double latitude) { return static_cast<int>(g.yc - Round(latitude * g.PPDLat)); }

// The frame of the global map in a black pen of the width given, and the title's prefix of the mode.
void CadreEtPrefixe(TCanvas& c, TEtatCarte& e, const TCadreGlobal& g, int largeur)
{
    c.Pen.Color = Noir;
    c.Pen.Width = largeur;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(g.x0, g.y0, g.x0 + g.Largeur, g.yc + g.Hauteur / 2);
    // The prefix is stored in the state, so this must run before the title is composed.
    // ImprimerCarteDetail also uses the stored prefix but does not set it.
    e.PrefixeTitre = e.ModeEspaceLocal ? "Espace local : " : "Astro-Cartographie : ";
}

// The map and its cities, then the white polar caps beyond 70° that blank it there.
// `reservees`: boxes of labels drawn later at places of their own, which the names leave free.
void CarteEtCalottes(TCanvas& c, TEtatCarte& e, const TCartesMonde& cartes, const TCadreGlobal& g, int largeur,
                     const std::vector<QRect>& reservees = {})
{
    // Labels stay between the polar caps, which would hide them, and inside the frame.
    const int yhaut = YLatitudeGlobale(g, 70), ybas = YLatitudeGlobale(g, -70);
    // A new placer drops every box reserved for the previous drawing; without it, a redraw would
    // find its places taken by its own old labels.
    e.Etiquettes = TPlaceurEtiquettes(QRect(g.x0 + 1, yhaut + 1, g.Largeur - 1, ybas - yhaut - 1));
    // These boxes are reserved before the map is drawn, because the town names are given their
    // places during DessineAtlasGlobal and cannot move afterwards.
    for (const QRect& r : reservees) e.Etiquettes.Reserver(r);
    DessineAtlasGlobal(c, cartes, g.xc, g.yc, g.PPDLong, g.PPDLat, &e.Etiquettes);
    c.Pen.Color = Noir;
    c.Pen.Width = largeur;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = BlancCartogLignes;
    // The caps come after the coasts and hide what the map files hold beyond 70°, since
    // DessineAtlasGlobal does not cut at any latitude.
    c.Rectangle(g.x0, g.y0, g.x0 + g.Largeur, YLatitudeGlobale(g, 70));
    c.Rectangle(g.x0, YLatitudeGlobale(g, -70), g.x0 + g.Largeur, g.yc + g.Hauteur / 2);
    c.Brush.Style = bsClear;
}

// Sorts and spreads the Midheaven labels from the x of right ascension 0.
void PlacerEtiquettesMC(TCanvas& c, TEtatCarte& e, const TCadreGlobal& g, int xRef)
{
    const int n = e.NbOrdre(e.OrdreCarteGlobal);
    // Each label starts at the x of its Midheaven line. The frame and xRef must be those passed
    // later to DessineVerticalesMCFC, which draws the leader from here to the line.
    for (int i = 1; i <= n; ++i)
        e.PositionsEtiquettes[i] = XGlobalAR(g.x0, xRef, g.Largeur, g.PPDLong, e.AscDroitesCarte[e.OrdreCarteGlobal[i]] * RadVersDeg);
    // A single label has nothing to avoid, so sorting is skipped; DessineVerticalesMCFC clamps its
    // position to the frame in any case.
    if (n > 1) {
        PoliceCartogLignes(c, "Vespra S", 10);
        TrierPositions(e, static_cast<int>(Round(1.5 * c.TextWidth("a"))), g.x0, g.Largeur);
    }
}

}  // namespace

TCadreGlobal AfficheCarteGlobale(TCanvas& c, TEtatCarte& e, const TCartesMonde& cartes, int32_t Wi, int32_t Hi)
{
    const TCadreGlobal g = CalculerCadreGlobal(Wi, Hi);
    c.Brush.Style = bsSolid;
    c.Brush.Color = BlancCartogLignes;
    c.FillRect(Rect(0, 0, Wi, Hi));
    // Must come before the title below, which reads the prefix this call stores.
    CadreEtPrefixe(c, e, g, 1);
    PoliceCartogLignes(c, "Arial", 9);
    const int h = c.TextHeight("Ag");
    const QString titre = QString::fromStdString(e.PrefixeTitre + e.Titre).left(58);
    const int xt = g.xc - c.TextWidth(titre) / 2;
    c.TextOut(xt, h, titre);
    c.TextOut(xt, 2 * h, QString::fromStdString(e.LigneDateHeure));
    c.TextOut(xt, 3 * h, QString::fromStdString(e.Lieu));

    PoliceCartogLignes(c, "Arial", 8);
    EtiquettesLongitude(c, g, h);

    // The latitude band is painted under everything else, so that the coasts and lines stay
    // visible over it. It belongs to the Midheaven and horizon lines and is left out in
    // local-space mode.
    if (e.ZoneVisible && !e.ModeEspaceLocal) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0x32FFFF;
        c.Pen.Color = 0xC0C0C0;
        c.Pen.Width = 1;
        c.Rectangle(g.x0, YLatitudeGlobale(g, e.LatZoneMaxi * RadVersDeg), g.x0 + g.Largeur,
                    YLatitudeGlobale(g, e.LatZoneMini * RadVersDeg));
    }
    c.Pen.Width = 1;
    const int yhaut = YLatitudeGlobale(g, 70), ybas = YLatitudeGlobale(g, -70);
    CalculerRepereAR(e);
    // The x of right ascension 0. Greenwich is at the centre, so LongitudeAR0 = -48 at 2 pixels
    // per degree puts it 96 pixels to the left. CalculerRepereAR must have run just before, or the
    // lines would be those of an earlier chart.
    const int xRef = Reduire(static_cast<int>(g.xc + Round(e.LongitudeAR0 * g.PPDLong)), g.x0, g.Largeur);
    // Boxes of things drawn after the map at fixed places: the sign glyphs of the ecliptic and the
    // area taken by a panel. The names must know them before they are placed, so the glyphs are
    // measured here and drawn later.
    std::vector<QRect> signes;
    if (e.AvecHorizon)
        for (const auto& s : SignesEcliptique(c, e, g.x0, xRef, g.Largeur, g.yc, g.PPDLong, g.PPDLat)) signes.push_back(s.second);
    if (!e.SousPanneau.isEmpty()) signes.push_back(e.SousPanneau);
    CarteEtCalottes(c, e, cartes, g, 1, signes);
    c.Brush.Style = bsSolid;

    TracerEcliptiqueGlobal(c, e, g.x0, xRef, g.Largeur, g.yc, g.PPDLong, g.PPDLat, false, 0x4080FF);
    if (e.AvecHorizon) {
        TracerCourbeHorizonGlobal(c, e, g.x0, g.yc, g.Largeur, g.PPDLong, g.PPDLat);
        TracerEcliptiqueGlobal(c, e, g.x0, xRef, g.Largeur, g.yc, g.PPDLong, g.PPDLat, true, Noir);
    }

    // Has to precede DessineVerticalesMCFC, which needs the spread positions. It also reorders
    // OrdreCarteGlobal, so the curves below are drawn in the new order.
    PlacerEtiquettesMC(c, e, g, xRef);

    c.Pen.Color = Noir;
    c.Pen.Width = 2;
    LigneCartogLignes(c, g.x0, g.yc, g.x0 + g.Largeur, g.yc);
    c.Pen.Width = 1;

    PoliceCartogLignes(c, "Arial", 7);
    EtiquettesLatitude(c, g, false);

    if (!e.ModeEspaceLocal) {
        // The last argument keeps the labels back: only their places are worked out and stored.
        // They are drawn after the vertical lines.
        TracerCourbesACGGlobal(c, e, g.x0, xRef, g.Largeur, g.y0, g.yc, ybas, yhaut, g.PPDLong, g.PPDLat, false);
        DessineVerticalesMCFC(c, e, g.x0, xRef, g.Largeur, g.y0, g.yc, ybas, yhaut, g.PPDLong, g.PPDLat);
        // The Midheaven lines run through the curves' labels: these go over them.
        DessinerEtiquettesCourbesGlobales(c, e, g.x0, g.Largeur, g.yc);
    }

    c.Pen.Color = Noir;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    GraduationsBord(c, g, true);

    if (e.ModeEspaceLocal) {
        DessinePlanetAuZenith(c, e, g.x0, xRef, g.Largeur, g.yc, g.PPDLong, g.PPDLat);
        TracerCourbesEspaceLocalGlobal(c, e, g.x0, xRef, g.yc, g.Largeur, g.PPDLong, g.PPDLat);
    }
    if (e.AvecEclipses) {
        // The screen version goes through the stored paths, so redrawing the map for the same
        // moment does not search for the eclipses again.
        PreparerCheminsEclipses(e);
        TracerCheminsEclipses(c, e.CheminsEclipsesEcran, g, e.xLegendesEclipses);
    }
    // Last of all, the names go over the lines, at the places they were given while the map was
    // drawn.
    EcrireNomsVilles(c, e.Etiquettes, BlancCartogLignes);
    c.Brush.Style = bsSolid;
    return g;
}

std::string TexteCadranSolaire(int i, double alphaSoleil, double G)
{
    // The longitude of dial i in degrees: the Sun's right ascension less the Greenwich sidereal
    // time, plus 15° an hour. With i = 2, a Sun at 100° and G = 200 it is -70, reduced to 290;
    // being above 180 it is written with a minus sign as 360 - 290 = 70°. The Sun's angle is in
    // radians and G in degrees.
    const double S = Reduire360(15.0 * i + alphaSoleil * RadVersDeg - G);
    const std::string t = S <= 180 ? FormaterDegresMinutes(S) : FormaterDegresMinutes(360 - S);
    return (S <= 180 ? "+" : "-") + QString::fromStdString(t).left(7).toStdString();
}

std::vector<TCheminEclipse> CheminsEclipsesAnnee(double jdUT, int divisions)
{
    // A moment beyond the ephemeris has no date, and no eclipse to draw.
    const std::string date = JdVersDate(jdUT);
    if (date.empty()) return {};
    // The year is read from the seventh character of the date on, so this depends on JdVersDate
    // writing a two-character day and month, each followed by a separator, before the year.
    const int annee = std::stoi(date.substr(6));
    const double jd1 = DateVersJd(1, 1, annee, 0), jd2 = DateVersJd(1, 1, annee + 1, 0);
    std::vector<TCheminEclipse> chemins;
    double jd = jd1;
    // A year holds five solar eclipses at most.
    for (int recherche = 0; recherche < 5 && jd <= jd2; ++recherche) {
        double instants[10] = {};
        int32_t type = 0;
        ChercherEclipseSolaire(false, instants, type, jd);
        // The search stops when nothing is found or when the next maximum falls after 1 January of
        // the following year.
        if (type <= 0 || instants[0] > jd2) break;
        // The next search starts one day after this maximum; starting at the maximum itself could
        // find the same eclipse again. It comes before the `continue` below, so that a skipped
        // eclipse also moves the search on.
        jd = instants[0] + 1;
        if (type == 18) continue;  // partial and non-central: no central line
        TCheminEclipse c;
        c.Maximum = instants[0];
        // The time between instants[6] and instants[7] is cut into equal steps, which are then
        // laid out on both sides of the maximum. An even number of divisions gives one point more
        // than that number: 50 gives 51 points, the middle one at the maximum.
        const double pas = (instants[7] - instants[6]) / divisions;
        for (int i = -divisions / 2; i <= divisions / 2; ++i) {
            double position[10] = {}, attributs[20] = {};
            LieuEclipseSolaire(position, attributs, instants[0] + i * pas);
            // The longitude comes first and the latitude second, both in degrees;
            // TracerCheminsEclipses multiplies them directly by the map's scale.
            c.Points.emplace_back(position[0], position[1]);
        }
        chemins.push_back(std::move(c));
    }
    return chemins;
}

void PreparerCheminsEclipses(TEtatCarte& e)
{
    // The stored paths are good as long as the chart's moment is exactly the same. Another moment
    // in the same year also computes them again. The day is recorded after the computation, so an
    // exception on the way does not mark old paths as current.
    if (e.JourCheminsEclipsesEcran == e.JourJulienUT) return;
    e.CheminsEclipsesEcran = CheminsEclipsesAnnee(e.JourJulienUT, 50);
    e.JourCheminsEclipsesEcran = e.JourJulienUT;
}

void TracerCheminsEclipses(TCanvas& c, const std::vector<TCheminEclipse>& chemins, const TCadreGlobal& g,
                           int32_t xLegende)
{
    static const TColor CouleursEclipses[] = {0xFF0000, 0xFF00FF, 0x00FF00, 0xFF0000, 0xFF00FF};
    // Page colours differ from the screen's only in the third, a darker green. Both tables hold
    // five entries, which is why the loop below stops at the fifth path.
    static const TColor CouleursPage[] = {0xFF0000, 0xFF00FF, 0x008000, 0xFF0000, 0xFF00FF};
    const bool page = c.EstImprimante();
    PoliceCartogLignes(c, "Arial", page ? 10 : 9);
    const int h = c.TextHeight("Ag");
    PoliceCartogLignes(c, "Arial", 8);
    c.Font.Style = fsBold;
    int n = 0;
    for (const TCheminEclipse& chemin : chemins) {
        if (n == 5) break;
        const TColor couleur = !page ? CouleursEclipses[n] : ImpressionCouleur ? CouleursPage[n] : Noir;
        ++n;
        c.Brush.Style = bsSolid;
        c.Brush.Color = BlancCartogLignes;
        c.Font.Color = couleur;
        // The legends are stacked one line apart, from the top of the canvas, each in the colour
        // of its path. The line height was measured in the larger font chosen first.
        c.TextOut(xLegende, n * h - 3, QString::fromStdString(" Eclipse le " + JdVersDate(chemin.Maximum)));
        c.Brush.Color = couleur;
        c.Pen.Color = couleur;
        c.Pen.Width = page ? 6 : 3;
        c.Pen.Style = psSolid;
        int xp = 0, yp = 0;
        for (size_t i = 0; i < chemin.Points.size(); ++i) {
            const int x = static_cast<int>(g.xc + Round(chemin.Points[i].first * g.PPDLong));
            const int y = static_cast<int>(g.yc - Round(chemin.Points[i].second * g.PPDLat));
            if (i > 0) {
                // Two successive points half a map apart or more mean that the path has crossed
                // the date line, since one step of a path is far shorter. The plain line would run
                // right across the map.
                if (std::abs(x - xp) < 180 * g.PPDLong) {
                    LigneCartogLignes(c, xp, yp, x, y);
                } else {
                    // Across the date line: cut at one edge, resumed at the other.
                    const int yb = static_cast<int>(
                        yp + Round(InterpolerPassageBord(x, xp, g.x0, g.x0 + g.Largeur, y - yp)));
                    // A smaller x means that the path has left by the right edge and come back at
                    // the left. Otherwise it went the other way, so the same two pieces are drawn
                    // with the new point on the right-hand side.
                    if (x < xp) {
                        LigneCartogLignes(c, xp, yp, g.x0 + g.Largeur, yb);
                        LigneCartogLignes(c, g.x0, yb, x, y);
                    } else {
                        LigneCartogLignes(c, x, y, g.x0 + g.Largeur, yb);
                        LigneCartogLignes(c, g.x0, yb, xp, yp);
                    }
                }
            }
            xp = x;
            yp = y;
        }
    }
    // Bold is switched off again, so that the text written after the paths does not inherit it.
    c.Font.Style = 0;
    c.Pen.Width = 1;
}

TCadreGlobal ImprimerCarteGlobale(TCanvas& c, TEtatCarte& e, const TCartesMonde& cartes, int32_t Pw, int32_t Ph)
{
    TCadreGlobal g{};
    g.Largeur = static_cast<int32_t>(Round(0.9 * Pw));
    // The page map is stretched in latitude: its height is 1.2 times half its width. A page 2000
    // wide gives a width of 1800 and a height of 1080, that is 5 units per degree of longitude and
    // 6 per degree of latitude.
    g.Hauteur = static_cast<int32_t>(Round(1.2 * (g.Largeur / 2)));
    g.xc = Pw / 2;
    g.x0 = Pw / 2 - g.Largeur / 2;
    g.yc = Ph / 2;
    g.y0 = g.yc - g.Hauteur / 2;
    g.PPDLong = g.Largeur / 360.0;
    g.PPDLat = g.Hauteur / 180.0;
    const bool couleur = ImpressionCouleur;
    CadreEtPrefixe(c, e, g, 2);
    PoliceCartogLignes(c, "Arial", 10);
    const int v = c.TextHeight("Ag");
    c.TextOut(g.x0, g.y0 - 4 * v, QString::fromStdString(e.PrefixeTitre + e.Titre).left(58) + "   " +
                                      QString::fromStdString(e.LigneDateHeure));
    c.TextOut(g.x0, g.y0 - 3 * v, QString::fromStdString(e.Lieu));
    PoliceCartogLignes(c, "Arial", 8);
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(g.Largeur - (c.TextWidth("xx") + c.TextWidth(banniere) + c.TextWidth("xxx")), g.y0 - 4 * v, banniere);

    PoliceCartogLignes(c, "Arial", 6);
    EtiquettesLongitude(c, g, v);
    c.Pen.Width = 2;
    EtiquettesLatitude(c, g, true);

    const int yhaut = YLatitudeGlobale(g, 70), ybas = YLatitudeGlobale(g, -70);
    if (e.ZoneVisible && !e.ModeEspaceLocal) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = 0x00FFFF;
        c.Pen.Color = 0x00FFFF;
        c.Pen.Width = 1;
        c.Rectangle(g.x0, YLatitudeGlobale(g, e.LatZoneMaxi * RadVersDeg), g.x0 + g.Largeur,
                    YLatitudeGlobale(g, e.LatZoneMini * RadVersDeg));
    }
    CarteEtCalottes(c, e, cartes, g, 2);

    const double G = e.TempsSideralGMT;
    CalculerRepereAR(e);
    // The same meridian as LongitudeAR0, reached through the Greenwich sidereal time: right
    // ascension 0 culminates at longitude -G, and the left edge stands at -180. With G = 50 and 5
    // units per degree, it lies 650 units right of the edge.
    const int xRef = Reduire(static_cast<int>(g.x0 + Round((180 - G) * g.PPDLong)), g.x0, g.Largeur);
    TracerEcliptiqueGlobal(c, e, g.x0, xRef, g.Largeur, g.yc, g.PPDLong, g.PPDLat, false, couleur ? 0x0050B4 : Noir);
    c.Pen.Color = Noir;
    c.Pen.Width = 2;
    LigneCartogLignes(c, g.x0, g.yc, g.x0 + g.Largeur, g.yc);

    PlacerEtiquettesMC(c, e, g, xRef);
    // Map point 1 serves as the Sun here: the dials start from the x of its Midheaven line, and
    // TexteCadranSolaire gets the same right ascension.
    const int xS = XGlobalAR(g.x0, xRef, g.Largeur, g.PPDLong, e.AscDroitesCarte[1] * RadVersDeg);
    if (!e.ModeEspaceLocal) {
        TracerCourbesACGGlobal(c, e, g.x0, xRef, g.Largeur, g.y0, g.yc, ybas, yhaut, g.PPDLong, g.PPDLat, false);
        DessineVerticalesMCFC(c, e, g.x0, xRef, g.Largeur, g.y0, g.yc, ybas, yhaut, g.PPDLong, g.PPDLat);
        // The Midheaven lines run through the curves' labels: these go over them.
        DessinerEtiquettesCourbesGlobales(c, e, g.x0, g.Largeur, g.yc);
        c.Pen.Color = Noir;
        c.Pen.Width = 2;
        c.Pen.Style = psSolid;
        GraduationsBord(c, g, false);
    } else {
        TracerCourbesEspaceLocalGlobal(c, e, g.x0, xRef, g.yc, g.Largeur, g.PPDLong, g.PPDLat);
        DessinePlanetAuZenith(c, e, g.x0, xRef, g.Largeur, g.yc, g.PPDLong, g.PPDLat);
    }
    // The print computes its own paths in 100 steps instead of taking the 50-step ones kept for
    // the screen, which stay untouched.
    if (e.AvecEclipses) TracerCheminsEclipses(c, CheminsEclipsesAnnee(e.JourJulienUT, 100), g, Pw / 2);

    // Solar-time dials: noon on the Sun's Midheaven line, one hour more every 15° east.
    c.Brush.Style = bsClear;
    c.Brush.Color = BlancCartogLignes;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    PoliceCartogLignes(c, "Arial", 6);
    const int hh = c.TextHeight("a") / 2;
    // The dials stand below the frame: the bottom edge is 90° under the equator and their centres
    // are 100° under it, with a radius of 5°.
    const int yD = static_cast<int>(g.yc + Round(100 * g.PPDLat)), rD = static_cast<int>(Round(5 * g.PPDLat));
    for (int i = 0; i <= 23; ++i) {
        const int x = Reduire(static_cast<int>(Round(15 * i * g.PPDLong) + xS), g.x0, g.Largeur);
        c.Pen.Color = Noir;
        c.Ellipse(x - rD, yD - rD, x + rD, yD + rD);
        c.Pen.Color = couleur ? 0x008000 : Noir;
        LigneCartogLignes(c, x, yD, x, static_cast<int>(yD - Round(4.5 * g.PPDLat)));
        // The hour hand on a twelve-hour dial, as an angle measured from the right: 30° back from
        // the top for each hour. At i = 3 the angle is 0 and the hand points right; i = 15 gives
        // the same hand. The sine is subtracted because y grows downwards.
        const double angle = Pi / 2 - i * Pi / 6;
        const double aiguille = Round(3 * g.PPDLat);
        c.Pen.Color = couleur ? 0x0000FF : Noir;
        LigneCartogLignes(c, x, yD, static_cast<int>(x + Round(aiguille * std::cos(angle))), static_cast<int>(yD - Round(aiguille * std::sin(angle))));
        const QString t = QString::fromStdString(TexteCadranSolaire(i, e.AscDroitesCarte[1], G));
        c.TextOut(x - c.TextWidth(t) / 2, yD + rD + 2 * hh, t);
    }
    EcrireNomsVilles(c, e.Etiquettes, BlancCartogLignes);
    return g;
}

// --- Parans ------------------------------------------------------------------------------------

namespace {

// Five minutes of arc in radians: 5 / 60 of a degree, or 0.08333°. Twelve of them make the
// one-degree step in which CalculerParans looks for crossings.
constexpr double CinqMinutes = 0.00145444;

double Reduire2Pi(double a)
{
    a = std::fmod(a, DeuxPi);
    return a < 0 ? a + DeuxPi : a;
}
double ReduirePi(double a)
{
    a = Reduire2Pi(a);
    // Gives an angle above minus half a turn and up to half a turn, so 270° becomes -90°.
    return a > Pi ? a - DeuxPi : a;
}

// A body's horizon circle in the geographic frame: through (0, M - 90°) and (δ', M), M its
// Midheaven longitude.
struct THorizonParan {
    double M, LatMC, LongAsc;
    double Latitude(double L) const { return GetLatitudeOnGreatCircle(LatMC, 0, M, LongAsc, L); }
};

THorizonParan HorizonParan(const TEtatCarte& e, int k)
{
    // The same circle as CercleHorizon, shifted from right ascension to geographic longitude by
    // LongitudeAR0. CalculerRepereAR must therefore have run for this chart, or the parans would
    // land on the wrong meridians.
    const double alpha = e.AscDroitesCarte[k], delta = e.DeclinaisonsCarte[k], r = e.LongitudeAR0 * DegVersRad;
    return {Reduire2Pi(alpha + r), delta <= 0 ? delta + Pi / 2 : delta - Pi / 2, Reduire2Pi(alpha + r - Pi / 2)};
}

}  // namespace

void GetZoneLimits(double latitude, double orbe, double& mini, double& maxi)
{
    const double limite = 60 * DegVersRad;
    // The latitude and the orb come in degrees, and the limits go out in radians, as
    // CalculerParans takes them.
    orbe *= DegVersRad;
    mini = latitude * DegVersRad - orbe;
    if (mini < -limite) mini = -limite;
    maxi = mini + 2 * orbe;
    // The band slides instead of shrinking when it meets 60° on either side. At latitude 58 with
    // an orb of 5, it would run from 53 to 63; the top is brought to 60 and the bottom to 50, so
    // it keeps its width of 10°.
    if (maxi > limite) {
        maxi = limite;
        mini = limite - 2 * orbe;
    }
}

uint8_t IncrementLong(double LongCentral, double EcartLatCentral, double LongMC1, double LatMC1, double LongAsc1,
                      double LongMC2, double LatMC2, double LongAsc2)
{
    // The gap already known at the start of the step is the one to beat. The result is a number of
    // 5' steps from 0 to 12, not an angle; CalculerParans multiplies it back.
    double meilleur = std::abs(EcartLatCentral);
    uint8_t K = 0;
    for (uint8_t i = 0; i <= 12; ++i) {
        const double L = LongCentral + i * CinqMinutes;
        const double d = std::abs(GetLatitudeOnGreatCircle(LatMC1, 0, LongMC1, LongAsc1, L) -
                                  GetLatitudeOnGreatCircle(LatMC2, 0, LongMC2, LongAsc2, L));
        // On a tie the later step wins, because the comparison accepts equal gaps.
        if (d <= meilleur) {
            meilleur = d;
            K = i;
        }
    }
    return K;
}

std::vector<TParan> CalculerParans(const TEtatCarte& e, double mini, double maxi)
{
    std::vector<TParan> parans;
    auto ajouter = [&](int a, const char* angleA, int b, const char* angleB, double lat, double lon, bool bornes) {
        // `bornes` decides whether a latitude lying exactly on a limit is kept: it is for true and
        // is not for false.
        if (bornes ? (lat < mini || lat > maxi) : (lat <= mini || lat >= maxi)) return;
        TParan p;
        // The lower map point leads the row; the equals sign follows the first body's angle.
        if (a < b) {
            p.Premier = a, p.Angle1 = std::string(angleA) + " =", p.Second = b, p.Angle2 = angleB;
        } else {
            p.Premier = b, p.Angle1 = std::string(angleB) + " =", p.Second = a, p.Angle2 = angleA;
        }
        p.Latitude = lat;
        p.Longitude = ReduirePi(lon);
        parans.push_back(std::move(p));
    };
    std::vector<int> choisis;
    for (int k = 1; k <= 17; ++k)
        if (e.Dessine(k)) choisis.push_back(k);

    // One on the horizon while the other culminates or anticulminates.
    const double limite = 61 * DegVersRad;
    for (int a : choisis) {
        const THorizonParan ha = HorizonParan(e, a);
        // Every ordered pair is taken, because the roles differ: here `a` is on the horizon and
        // `b` on the meridian, and the reverse case comes when the two change places.
        for (int b : choisis) {
            if (b == a) continue;
            const double Mb = HorizonParan(e, b).M;
            // The latitude where the horizon circle of `a` crosses the Midheaven line of `b`. At
            // the antipode of that point `a` is on the horizon again and `b` is at the Imum Coeli,
            // which gives the second paran at -C and half a turn further.
            const double C = ha.Latitude(Mb);
            if (C <= -limite || C >= limite) continue;
            // When the Midheaven of `a` lies east of the meridian of `b` by less than half a turn,
            // `a` has not culminated yet there and is rising, so it takes the Ascendant with the
            // Midheaven of `b` and the Descendant at the antipode. Otherwise the two angles change
            // places.
            if (Reduire2Pi(ha.M - Mb) < Pi) {
                ajouter(a, "As", b, "Mc", C, Mb, false);
                ajouter(a, "Ds", b, "Fc", -C, Mb + Pi, true);
            } else {
                ajouter(a, "As", b, "Fc", -C, Mb + Pi, true);
                ajouter(a, "Ds", b, "Mc", C, Mb, false);
            }
        }
    }

    // Both on the horizon: the crossings of the two circles, found degree by degree round the
    // whole circle (the step from 359° to 360° included), then refined to 5'.
    for (size_t i = 0; i < choisis.size(); ++i) {
        // Unordered pairs suffice here, since both bodies play the same part. Because `choisis` is
        // ascending, `a` is the lower number and leads the row as in `ajouter`.
        for (size_t j = i + 1; j < choisis.size(); ++j) {
            const int a = choisis[i], b = choisis[j];
            const THorizonParan ha = HorizonParan(e, a), hb = HorizonParan(e, b);
            auto ecart = [&](double L) { return ha.Latitude(L) - hb.Latitude(L); };
            double precedent = ecart(0);
            for (int s = 1; s <= 360; ++s) {
                const double L = s * DegVersRad;
                const double d = ecart(L);
                // A change of sign of the latitude difference over one degree means that the
                // circles crossed in it. Zero counts as positive, so a crossing that falls exactly
                // on a degree is counted once and not in both neighbouring steps.
                if ((d >= 0) != (precedent >= 0)) {
                    const double L0 = L - DegVersRad;
                    const uint8_t K = IncrementLong(L0, precedent, ha.M, ha.LatMC, ha.LongAsc, hb.M, hb.LatMC, hb.LongAsc);
                    const double Lx = Reduire2Pi(L0 + K * CinqMinutes);
                    // Both circles have nearly the same latitude at this longitude, and that of
                    // `a` is kept. The zone is tested on the refined point, not on the start of
                    // the step.
                    const double N = ha.Latitude(Lx);
                    if (N > mini && N < maxi) {
                        TParan p;
                        p.Premier = a;
                        p.Second = b;
                        // East of its Midheaven line by up to half a turn, a body is setting;
                        // further round it is rising. Each body is tested against its own line.
                        p.Angle1 = Reduire2Pi(Lx - ha.M) <= Pi ? "Ds =" : "As =";
                        p.Angle2 = Reduire2Pi(Lx - hb.M) <= Pi ? "Ds " : "As ";
                        p.Latitude = N;
                        p.Longitude = ReduirePi(Lx);
                        parans.push_back(std::move(p));
                    }
                }
                precedent = d;
            }
        }
    }
    return parans;
}

void MarquerParan(TCanvas& c, int x, int y, int taille)
{
    // The "×" of the symbol font at that size, drawn as its two strokes: a paran stands where two
    // lines cross, which run through its mark, and the names and labels written afterwards keep
    // off it as off any stroke.
    PoliceCartogLignes(c, "Vespra S", taille, 0xFF0000);
    c.Brush.Style = bsClear;
    const QRect encre = QFontMetrics(c.PoliceQt()).tightBoundingRect(QString::fromUtf8("×"));
    // Half the smaller side of the sign's ink, but at least 2 pixels, and the stroke is a quarter
    // of that: ink of 24 by 20 gives arms of 10 and a pen 2 wide.
    const int d = std::max(2, std::min(encre.width(), encre.height()) / 2);
    c.Pen.Color = 0xFF0000;
    c.Pen.Style = psSolid;
    c.Pen.Width = std::max(1, d / 4);
    LigneCartogLignes(c, x - d, y - d, x + d, y + d);
    LigneCartogLignes(c, x - d, y + d, x + d, y - d);
    c.Pen.Width = 1;
    c.Font.Style = 0;
}

TLigneParan LigneParan(const TParan& p)
{
    const double lat = p.Latitude * RadVersDeg, lon = p.Longitude * RadVersDeg;
    // Sort key for the pair, the lower number in the hundreds: points 3 and 12 give 312, stored as
    // "0312" whichever of them comes first.
    const int code = std::min(p.Premier, p.Second) * 100 + std::max(p.Premier, p.Second);
    // Eleven fields, read elsewhere by position: glyph, angle, glyph, angle, the two texts for
    // display, then three sort keys and the plain values. The keys are compared as text, so the
    // latitude is raised by 100 and the longitude by 200 to make them positive and equally long:
    // latitude -5.25 becomes "094.750" and sorts before "112.500" for 12.5.
    return {std::string(1, GlyphesCarte[p.Premier - 1]),
            p.Angle1,
            std::string(1, GlyphesCarte[p.Second - 1]),
            p.Angle2,
            FormaterLongitudeGeo(lon),
            FormaterLatitudeGeo(lat),
            FormatFloat("000.000", lat + 100),
            FormatFloat("000.000", lon + 200),
            FormatFloat("0000", code),
            FormatFloat("0.000", lat),
            FormatFloat("0.000", lon)};
}

std::string LigneTousParans(const TParan& p)
{
    const TLigneParan l = LigneParan(p);
    // Unlike LigneParan, fields 0 and 2 hold the points' numbers instead of their glyphs.
    // ParansRestreints relies on this to find a body and turns the numbers into glyphs afterwards.
    std::string s = std::to_string(p.Premier) + "\t" + l[1] + "\t" + std::to_string(p.Second) + "\t" + l[3];
    for (int i = 4; i <= 10; ++i) s += "\t" + l[i];
    return s;
}

std::vector<TLigneParan> ParansRestreints(const std::vector<std::string>& lignes, const std::string& planete)
{
    std::vector<TLigneParan> r;
    for (const std::string& ligne : lignes) {
        TLigneParan champs;
        size_t debut = 0;
        // At most ten fields are cut at tabs, and whatever remains becomes the next one, so any
        // further tab stays inside the eleventh.
        while (champs.size() < 10) {
            const size_t tab = ligne.find('\t', debut);
            if (tab == std::string::npos) break;
            champs.push_back(ligne.substr(debut, tab - debut));
            debut = tab + 1;
        }
        champs.push_back(ligne.substr(debut));
        // A short line is filled up with empty fields, so that the fixed positions used here, in
        // the sort and in the printing exist.
        champs.resize(11);
        // `planete` is compared as text with the numbers, and this has to happen before the loop
        // below replaces them by glyphs.
        if (champs[0] != planete && champs[2] != planete) continue;
        for (int i : {0, 2}) {
            int k = 0;
            // A field that is no number leaves k at 0 and gives an empty glyph instead of stopping
            // the whole list; the range test also protects the glyph table.
            try {
                k = std::stoi(champs[i]);
            } catch (const std::exception&) {
            }
            champs[i] = k >= 1 && k <= 17 ? std::string(1, GlyphesCarte[k - 1]) : std::string();
        }
        r.push_back(std::move(champs));
    }
    TrierParans(r, 2);
    return r;
}

void TrierParans(std::vector<TLigneParan>& lignes, int tri)
{
    // The columns are the text keys built by LigneParan: 6 for the latitude, 7 for the longitude,
    // 8 for the pair of points. Latitudes run from north to south, the two others upwards. Rows
    // with equal keys keep the order they had before.
    const int colonne = tri == 0 ? 6 : tri == 1 ? 7 : 8;
    std::stable_sort(lignes.begin(), lignes.end(), [&](const TLigneParan& a, const TLigneParan& b) {
        return tri == 0 ? a[colonne] > b[colonne] : a[colonne] < b[colonne];
    });
}

void ImprimerListeParans(TCanvas& c, const TEtatCarte& e, const std::vector<TLigneParan>& lignes, int tri, int32_t Pw,
                         int32_t Ph, const std::function<void()>& nouvellePage)
{
    PoliceCartogLignes(c, "Arial", 10);
    const int p = static_cast<int>(Round(1.1 * c.TextHeight("A")));
    const int hArial = c.TextHeight("A");
    PoliceCartogLignes(c, QStringLiteral("Vespra S"), 8);
    // The glyph rows are shifted by half the difference of the two fonts' heights, so that the
    // glyphs sit in the middle of the Arial line beside them.
    const int w = c.TextWidth("A"), decalage = (hArial - c.TextHeight("A")) / 2;
    // Lines 6 to the last one that fits above the page's foot.
    const int parBloc = std::max(1, Ph / p - 7);
    const bool deuxBlocs = lignes.size() > 30;
    const size_t parPage = deuxBlocs ? 2 * parBloc : parBloc;
    static const char* const tris[] = {" triés selon la latitude", " triés selon la longitude", " triés selon les planètes"};
    // The second condition makes the first page come out even for an empty list, with its headings
    // and no rows. The first page is taken as already open; nouvellePage is called only before the
    // following ones.
    for (size_t debut = 0; debut < lignes.size() || debut == 0; debut += parPage) {
        if (debut > 0) nouvellePage();
        PoliceCartogLignes(c, "Arial", 11);
        c.Font.Style = fsBold;
        c.TextOut(5 * w, p, QString::fromStdString(e.Titre));
        PoliceCartogLignes(c, "Arial", 10);
        c.TextOut(5 * w, 2 * p, QString::fromStdString(e.LigneDateHeure));
        c.TextOut(5 * w, 3 * p, QString::fromStdString(e.Lieu));
        c.Font.Style = fsBold;
        c.TextOut(5 * w, 4 * p, QString::fromUtf8("Liste des Parans") + QString::fromUtf8(tris[std::clamp(tri, 0, 2)]));
        c.Font.Style = 0;
        const size_t fin = std::min(lignes.size(), debut + parPage);
        // The rows of a page are shared evenly between the two columns instead of filling the left
        // one first: 41 rows give 20 on the left and 21 on the right.
        const size_t milieu = deuxBlocs ? debut + (fin - debut) / 2 : fin;
        for (size_t i = debut; i < fin; ++i) {
            const bool second = i >= milieu && deuxBlocs;
            const int dx = second ? Pw / 2 - 5 * w : 0;
            const int y = static_cast<int>(6 + (second ? i - milieu : i - debut)) * p;
            const TLigneParan& l = lignes[i];
            PoliceCartogLignes(c, QStringLiteral("Vespra S"), 8);
            c.TextOut(dx + 5 * w, y + decalage, QString::fromStdString(l[0]));
            c.TextOut(dx + 10 * w, y + decalage, QString::fromStdString(l[2]));
            PoliceCartogLignes(c, "Arial", 10);
            c.TextOut(dx + 7 * w, y, QString::fromStdString(l[1]));
            c.TextOut(dx + 12 * w, y, QString::fromStdString(l[3]));
            c.TextOut(dx + 15 * w, y, QString::fromStdString(l[4]));
            c.TextOut(dx + 21 * w, y, QString::fromStdString(l[5]));
        }
        if (lignes.empty()) break;
    }
}

// --- Detailed lines ----------------------------------------------------------------------------

namespace {

// The label of a detailed curve: the stretches where the curve lies inside the latitude band;
// a stretch closes where it leaves the band or at the east bound, and the label falls at
// `fraction`(start, length) in it. The last stretch wins; none when the curve never enters.
template <class Latitude, class Fraction>
bool PositionEtiquetteDetail(float LatMini, float LatMaxi, float LongMini, float LongMaxi, double marge,
                             Latitude latitude, Fraction fraction, double& L)
{
    bool trouve = false, dedans = false;
    double debut = 0, lambda = LongMini;
    for (int s = 0; LongMini + s < LongMaxi + 1; ++s) {
        lambda = LongMini + s;
        const double lat = latitude(lambda);
        // With a band from 40° to 50° and a curve that enters it at longitude 10 and is found
        // outside at 16, the stretch starts at 10 and is 6 long; a fraction of one half puts the
        // label at 13. The curve is looked at once per degree.
        if (!dedans && lat >= LatMini && lat <= LatMaxi) {
            dedans = true;
            debut = lambda;
        } else if (dedans && (lat <= LatMini || lat >= LatMaxi || lambda >= LongMaxi)) {
            dedans = false;
            L = fraction(debut, lambda - debut);
            trouve = true;
        }
    }
    // A stretch still open after the last degree is closed here, or a curve that enters the band
    // only at the end would get no label.
    if (dedans) {
        L = fraction(debut, lambda - debut);
        trouve = true;
    }
    if (trouve) {
        // A label that falls on a side bound or beyond it is brought `marge` degrees inside, where
        // its box can fit.
        if (L >= LongMaxi) L = LongMaxi - marge;
        if (L <= LongMini) L = LongMini + marge;
    }
    return trouve;
}

// A detailed curve's label: at longitude L when that place is free, else the nearest free place
// along the curve, a degree at a time either way, within the region's band and `marge` degrees
// of its sides, else the nearest free place around L's; L's itself when none is free. The place
// taken is reserved.
template <class Latitude, class Place, class Boite>
QPoint PlacerLeLongDeLaCourbe(TPlaceurEtiquettes& places, double L, float LatMini, float LatMaxi, float LongMini,
                              float LongMaxi, double marge, Latitude latitude, Place place, Boite boite)
{
    // The offsets run 0, 1, -1, 2, -2 and so on. The limit of twice the region's width covers the
    // whole region from any L in it; places outside are skipped by the tests below and do not end
    // the search.
    for (int d = 0; d <= 2 * static_cast<int>(LongMaxi - LongMini); d = d > 0 ? -d : -d + 1) {
        const double l = L + d;
        if (l < LongMini + marge || l > LongMaxi - marge) continue;
        const double lat = latitude(l);
        if (lat < LatMini || lat > LatMaxi) continue;
        const QPoint p = place(l);
        if (places.Libre(boite(p))) {
            places.Reserver(boite(p));
            return p;
        }
    }
    const QPoint p = place(L);
    const QRect b = boite(p);
    for (const QPoint& q : Voisinage(p, b.size() + QSize(2, 2), 4))
        if (places.Libre(boite(q))) {
            places.Reserver(boite(q));
            return q;
        }
    // Even without a free place the label is drawn at L, and its box is reserved so that later
    // labels see it.
    places.Reserver(b);
    return p;
}

// The part of the segment a-b inside `cadre` (Liang-Barsky); false when none is.
bool CouperAuCadre(QPointF& a, QPointF& b, const QRectF& cadre)
{
    double t0 = 0, t1 = 1;
    if (!FractionsSegmentDansBoite(QLineF(a, b), cadre, t0, t1)) return false;
    const QPointF d = b - a;
    // `b` is worked out first because it needs the original `a`. Moving `a` before it would
    // measure the end from the wrong point.
    b = a + t1 * d;
    a = a + t0 * d;
    return true;
}

// A curve of the detailed map, one point per degree from the west bound; `pinceau` sets the
// pen of each segment from its start x. Each segment is cut at the frame: a curve running far
// beyond it would otherwise reach past the margins painted afterwards, into the page's own.
template <class Latitude, class Pinceau>
void TracerCourbeDetail(TCanvas& c, float LatMini, float LatMaxi, float LongMini, float LongMaxi, int x0, int y0,
                        int yE, double PPDLong, double PPDLat, Latitude latitude, Pinceau pinceau)
{
    const QRectF cadre(x0, y0, Round(PPDLong * (LongMaxi - LongMini)), Round(PPDLat * (LatMaxi - LatMini)));
    int xp = x0, yp = static_cast<int>(yE - Round(latitude(LongMini) * PPDLat));
    // The last step may go up to a degree past the east bound, so that the curve reaches the frame
    // when the width is not a whole number of degrees. CouperAuCadre removes the excess.
    for (int s = 1; LongMini + s < LongMaxi + 1; ++s) {
        const int x = static_cast<int>(x0 + Round(PPDLong * s));
        const int y = static_cast<int>(yE - Round(latitude(LongMini + s) * PPDLat));
        // The pen is set from the start of the segment, so a change between the thin and thick
        // halves shows at the first whole degree after the vertical line.
        pinceau(xp);
        QPointF a(xp, yp), b(x, y);
        if (CouperAuCadre(a, b, cadre))
            LigneCartogLignes(c, static_cast<int>(std::lround(a.x())), static_cast<int>(std::lround(a.y())),
                  static_cast<int>(std::lround(b.x())), static_cast<int>(std::lround(b.y())));
        xp = x;
        yp = y;
    }
}

void PeindreMarges(TCanvas& c, int x0, int y0, int W, int H, int Wi, int Hi, TColor couleur)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = couleur;
    c.Pen.Color = couleur;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // Four bands around the frame cover everything that overhangs it, such as town dots or glyphs
    // near a side. Whatever belongs in the margins must be drawn after this call, as
    // DessineVerticalesMCFCDetail is. The frame itself is redrawn last because the bands touch it.
    c.FillRect(Rect(0, 0, Wi, y0));
    c.FillRect(Rect(0, y0 + H + 1, Wi, Hi));
    c.FillRect(Rect(0, y0, x0, y0 + H + 1));
    c.FillRect(Rect(x0 + W + 1, y0, Wi, y0 + H + 1));
    c.Pen.Color = Noir;
    c.Brush.Style = bsClear;
    c.Rectangle(x0, y0, x0 + W + 1, y0 + H + 1);
}

// The lines of the last full paran list marked inside the region.
void MarquesParansDetail(TCanvas& c, const TEtatCarte& e, const TCadreDetail& r)
{
    if (!e.ParansCalcules) return;
    for (const std::string& ligne : e.LignesParans) {
        const size_t tab = ligne.find('\t');
        if (tab == std::string::npos) continue;
        // Each line begins with the longitude, a tab and the latitude, in degrees; atof stops at
        // the tab by itself. Both are rounded to whole minutes: "12.5" and "-3.25" become 750 and
        // -195, the unit TransformeLong and TransformeLat are given for the map files.
        const double lon = Round(std::atof(ligne.c_str()) * 60), lat = Round(std::atof(ligne.c_str() + tab + 1) * 60);
        const double l = LongitudeDansRegion(lon, r.LongMini * 60.0, 21600);
        if (lat > r.LatMini * 60 && lat < r.LatMaxi * 60 && l > r.LongMini * 60 && l < r.LongMaxi * 60)
            MarquerParan(c, TransformeLong(l, r.xG, r.PPDLong), TransformeLat(lat, r.yE, r.PPDLat), 14);
    }
}

// The birth place on the region centred on it.
void GlypheNaissance(TCanvas& c, const TCadreDetail& r, int32_t latitudeNataleMin, int32_t longitudeNataleMin)
{
    PoliceCartogLignes(c, "Vespra S", 16, 0xFF00FF);
    c.Brush.Style = bsClear;
    const QString g = CarAnsi(0xBD);
    // The birth longitude is first brought into the region's turn, as the map points are, so that
    // a region across the date line still shows the glyph at its place.
    const int x = TransformeLong(LongitudeDansRegion(longitudeNataleMin, r.LongMini * 60.0, 21600), r.xG, r.PPDLong);
    const int y = TransformeLat(latitudeNataleMin, r.yE, r.PPDLat);
    c.TextOut(x - c.TextWidth(g) / 2, y - c.TextHeight(g) / 2, g);
}

}  // namespace

namespace {

// A body's curve of the detailed map: its horizon circle, and the x of its Midheaven and Imum
// Coeli lines, between which (eastwards from the Imum Coeli) it is the rising half, drawn thick.
struct TCourbeACGDetail {
    TGrandCercle cercle;
    int xMC, xIC;
    double LongitudeAR0;
    double Latitude(double lambda) const
    {
        // The circle is in right ascension, so LongitudeAR0 is taken off the geographic longitude
        // first. Input and result are both in degrees.
        return cercle.Latitude(NormaliserAngle((lambda - LongitudeAR0) * DegVersRad)) * RadVersDeg;
    }
    // Two cases, depending on which line comes first from the left. With the Imum Coeli at 100 and
    // the Midheaven at 500, the rising half lies between them, so 300 is thick; with the two
    // exchanged it lies outside them, so 50 and 600 are thick and 300 is not.
    bool Epaisse(int x) const { return (xIC < xMC && xIC < x && x < xMC) || (xMC < xIC && (x < xMC || x > xIC)); }
};

TCourbeACGDetail CourbeACGDetail(const TEtatCarte& e, int k, float LongMini, int32_t x0, double PPDLong)
{
    double m = e.LongitudesMC[k] - LongMini;
    if (m > 180) m -= 360;
    double m2 = m - 180;
    if (m2 < -180) m2 += 360;
    return {CercleHorizon(e.AscDroitesCarte[k], e.DeclinaisonsCarte[k]), static_cast<int>(x0 + Round(PPDLong * m)),
            static_cast<int>(x0 + Round(PPDLong * m2)), e.LongitudeAR0};
}

// A detailed curve's label beside its curve, which runs on whole past it: from longitude L along
// the curve, a degree at a time either way, a step off the curve across its course on either
// side, the first box that the other labels and names leave free and where nothing drawn on the
// surface runs (a coast, a line, a dot). False when there is none or the surface does not
// remember; the place taken is reserved.
template <class Latitude, class Boite>
bool PlacerACoteDeLaCourbe(TPlaceurEtiquettes& places, const TEncombrement* dessin, double L, float LatMini,
                           float LatMaxi, float LongMini, float LongMaxi, int x0, int yE, double PPDLong, double PPDLat,
                           QSize demi, int trait, Latitude latitude, Boite boite, QPoint& choisi, int& xCourbe)
{
    if (!dessin) return false;
    const auto point = [&](double l) { return QPointF(x0 + PPDLong * (l - LongMini), yE - latitude(l) * PPDLat); };
    for (int d = 0; d <= 2 * static_cast<int>(LongMaxi - LongMini); d = d > 0 ? -d : -d + 1) {
        const double l = L + d;
        if (l < LongMini + 2 || l > LongMaxi - 2) continue;
        const double lat = latitude(l);
        if (lat < LatMini || lat > LatMaxi) continue;
        const QPointF sur = point(l), suivant = point(l + 1);
        const double dx = suivant.x() - sur.x(), dy = suivant.y() - sur.y(), n = std::hypot(dx, dy);
        const double nx = n > 0 ? -dy / n : 0, ny = n > 0 ? dx / n : 1;
        // The box's half size as seen across the curve, plus the line's width and two pixels.
        // Beside a level curve only the half height counts: with a half size of 7 by 9 and `trait`
        // = 2, the distance is 9 + 2 + 2 = 13.
        const double ecart = demi.width() * std::abs(nx) + demi.height() * std::abs(ny) + trait + 2;
        for (const int cote : {1, -1}) {
            const QPoint q(static_cast<int>(std::lround(sur.x() + cote * nx * ecart)),
                           static_cast<int>(std::lround(sur.y() + cote * ny * ecart)));
            const QRect b = boite(q);
            // Both records are asked: `places` knows the boxes of the labels and names, including
            // names not yet written, and `dessin` knows what has actually been drawn.
            if (places.Libre(b) && dessin->Libre(b)) {
                places.Reserver(b);
                choisi = q;
                // The x of the point on the curve, not of the label: beside a vertical line the
                // label may stand on the other half, and the caller needs to know which half it
                // names.
                xCourbe = static_cast<int>(std::lround(sur.x()));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void TracerCourbesACGDetail(TCanvas& c, TEtatCarte& e, float LatMini, float LatMaxi, float LongMini,
                            float LongMaxi, int32_t x0, int32_t y0, int32_t Largeur, double PPDLong, double PPDLat,
                            bool etiquettes)
{
    (void)Largeur;
    const bool papier = c.EstImprimante();
    // The y of the equator, which may lie far outside the frame when the region does not contain
    // it. The curves' heights are all counted from it.
    const int yE = static_cast<int>(y0 + Round(LatMaxi * PPDLat));
    for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
        PreparerTraitCorps(c, e, k, 1, BlancCartogLignes);
        const TCourbeACGDetail courbe = CourbeACGDetail(e, k, LongMini, x0, PPDLong);
        TracerCourbeDetail(c, LatMini, LatMaxi, LongMini, LongMaxi, x0, y0, yE, PPDLong, PPDLat,
                           [&](double lambda) { return courbe.Latitude(lambda); },
                           [&](int xp) { c.Pen.Width = courbe.Epaisse(xp) ? (papier ? 10 : 3) : 1; });
    }
    c.Pen.Width = 1;
    if (etiquettes) EtiquettesCourbesACGDetail(c, e, LatMini, LatMaxi, LongMini, LongMaxi, x0, y0, PPDLong, PPDLat, false);
}

void EtiquettesCourbesACGDetail(TCanvas& c, TEtatCarte& e, float LatMini, float LatMaxi, float LongMini,
                                float LongMaxi, int32_t x0, int32_t y0, double PPDLong, double PPDLat, bool aCote)
{
    const bool papier = c.EstImprimante();
    const int yE = static_cast<int>(y0 + Round(LatMaxi * PPDLat));
    PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    // Without `aCote` there is no record to consult, PlacerACoteDeLaCourbe returns false at once,
    // and the labels go on the curves themselves.
    const TEncombrement* dessin = aCote ? EncombrementDe(c) : nullptr;
    for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
        const TCourbeACGDetail courbe = CourbeACGDetail(e, k, LongMini, x0, PPDLong);
        auto latitude = [&](double lambda) { return courbe.Latitude(lambda); };
        double L;
        // The middle of the stretch inside the region. A body whose curve does not enter the
        // latitude band gets no label.
        const bool etiquette = PositionEtiquetteDetail(
            LatMini, LatMaxi, LongMini, LongMaxi, 2, latitude,
            [&](double debut, double longueur) { return debut + 0.5 * longueur; }, L);
        if (!etiquette) continue;
        auto place = [&](double l) {
            int y = static_cast<int>(yE - Round(latitude(l) * PPDLat));
            if (hh > LatMaxi * PPDLat - y) y += hh;
            if (hh > y - LatMaxi * PPDLat) y -= hh;
            if (y < y0 + hh) y += hh;
            return QPoint(static_cast<int>(x0 + Round(PPDLong * (l - LongMini)) + hw), y);
        };
        const auto boite = [&](QPoint q) { return QRect(q.x() - 2 * hw, q.y() - 2 * hh, 4 * hw + 1, 4 * hh + 1); };
        QPoint p;
        int xCourbe = 0;
        // The first attempt puts the label beside the curve, where nothing is drawn. When that
        // fails, PlacerLeLongDeLaCourbe puts it on the curve, and the label's own x then serves to
        // tell the half.
        if (!PlacerACoteDeLaCourbe(e.Etiquettes, dessin, L, LatMini, LatMaxi, LongMini, LongMaxi, x0, yE, PPDLong,
                                   PPDLat, QSize(2 * hw + 1, 2 * hh + 1), papier ? 5 : 2, latitude, boite, p, xCourbe)) {
            p = PlacerLeLongDeLaCourbe(e.Etiquettes, L, LatMini, LatMaxi, LongMini, LongMaxi, 2, latitude, place, boite);
            xCourbe = p.x();
        }
        const int x = p.x(), y = p.y();
        c.Pen.Color = Noir;
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        c.Brush.Style = bsSolid;
        const bool ascendant = courbe.Epaisse(xCourbe);
        // The box tells the halves apart: aqua with a black glyph where the body rises, black with
        // a white glyph where it sets.
        c.Brush.Color = ascendant ? Aqua : Noir;
        c.Rectangle(x - 2 * hw, y - 2 * hh, x + 2 * hw, y + 2 * hh);
        c.Font.Color = ascendant ? Noir : BlancCartogLignes;
        c.TextOut(x - hw, y - hh, GlypheCartogLignes(k));
    }
    c.Pen.Width = 1;
}

void TracerCourbesEspaceLocalDetail(TCanvas& c, TEtatCarte& e, float LatMini, float LatMaxi, float LongMini,
                                    float LongMaxi, int32_t x0, int32_t y0, double PPDLong, double PPDLat)
{
    const bool papier = c.EstImprimante();
    PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    const int yE = static_cast<int>(y0 + Round(LatMaxi * PPDLat));
    const int rayon = static_cast<int>(Round(1.4 * hh));
    for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
        PreparerTraitCorps(c, e, k, papier ? 4 : 2, BlancCartogLignes);
        // The geographic longitude of the point below the body: its right ascension less the
        // Greenwich sidereal time. 60° with a sidereal time of 50° gives 10° east. It is brought
        // between minus and plus half a turn, like the birth longitude it is paired with.
        double sousPoint = NormaliserAngle(e.AscDroitesCarte[k] + (360 - e.TempsSideralGMT) * DegVersRad);
        if (sousPoint > Pi) sousPoint -= 2 * Pi;
        // Here the circle is in geographic longitudes, where TracerCourbesEspaceLocalGlobal uses
        // right ascension; the two describe the same curve. The pen keeps one width, so the
        // function given to set it does nothing.
        const TGrandCercle cercle =
            OrdonnerCercle(e.LatitudeNatale, e.LongitudeNatale * DegVersRad, e.DeclinaisonsCarte[k], sousPoint);
        auto latitude = [&](double lambda) { return cercle.Latitude(lambda * DegVersRad) * RadVersDeg; };
        TracerCourbeDetail(c, LatMini, LatMaxi, LongMini, LongMaxi, x0, y0, yE, PPDLong, PPDLat, latitude, [](int) {});
        double L;
        // The label sits where the curve enters the region, or along it where that place is taken.
        const bool etiquette = PositionEtiquetteDetail(LatMini, LatMaxi, LongMini, LongMaxi, 4, latitude,
                                                       [&](double debut, double) { return debut; }, L);
        if (!etiquette) continue;
        auto place = [&](double l) {
            int y = static_cast<int>(yE - Round(latitude(l) * PPDLat));
            if (y < y0 + 2 * hh) y += 2 * hh;
            return QPoint(static_cast<int>(x0 + Round(PPDLong * (l - LongMini))), y);
        };
        const QPoint p = PlacerLeLongDeLaCourbe(e.Etiquettes, L, LatMini, LatMaxi, LongMini, LongMaxi, 4, latitude, place,
                                                [&](QPoint q) { return BoiteDisque(q, rayon); });
        const int x = p.x(), y = p.y();
        c.Brush.Style = bsSolid;
        c.Brush.Color = Noir;
        c.Pen.Width = 1;
        DessinerRond(c, x, y, static_cast<int>(Round(1.4 * hh)), Noir);
        c.Font.Color = BlancCartogLignes;
        c.TextOut(x - hw, y - hh, GlypheCartogLignes(k));
    }
    c.Brush.Style = bsClear;
    c.Pen.Width = 1;
}

namespace {

// The x of the glyph of each body whose line stands inside the regional frame, at its line's x
// unless glyphs crowd there: then spread a glyph's width apart, within the frame's width.
// `ligne` gives a body's line x; the result is indexed by map point, 0 for a line outside.
template <class XLigne>
std::array<int32_t, 18> GlyphesEtales(TCanvas& c, const TEtatCarte& e, const TCadreDetail& r, XLigne ligne)
{
    std::vector<std::pair<int32_t, int>> lignes;
    int ecart = 0;
    for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
        const int x = ligne(k);
        if (r.x0 < x && x < r.x0 + r.Largeur) lignes.emplace_back(x, k);
        // The spacing comes from the widest glyph among all the drawn bodies, including those
        // whose line lies outside the frame. The glyphs are measured in the current font, so the
        // caller must have set it first.
        ecart = std::max(ecart, c.TextWidth(GlypheCartogLignes(k)) + 3);
    }
    std::sort(lignes.begin(), lignes.end());
    std::vector<int32_t> x(lignes.size());
    for (size_t i = 0; i < lignes.size(); ++i) x[i] = lignes[i].first;
    ContenirPositions(x.data(), static_cast<int>(x.size()), ecart, r.x0 + ecart / 2, r.x0 + r.Largeur - ecart / 2);
    // The sorted list is turned back into a table by body number, so the drawing loops can look up
    // each body. They ask only for bodies that pass the same test of the frame, and so do not read
    // the zeros.
    std::array<int32_t, 18> r2{};
    for (size_t i = 0; i < lignes.size(); ++i) r2[lignes[i].second] = x[i];
    return r2;
}

}  // namespace

void DessineVerticalesMCFCDetail(TCanvas& c, const TEtatCarte& e, const TCadreDetail& r)
{
    PoliceCartogLignes(c, SymbolesCartogLignes(), 9);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    const int W = r.Largeur, H = r.Hauteur;
    auto xDe = [&](double longitude) {
        // The longitude is brought into the turn that starts at the west bound, so a line at -175°
        // in a region from 170° on is drawn 15° right of the frame's left side. Lines outside the
        // region land right of the frame and fail the callers' test.
        const double l = LongitudeDansRegion(longitude, r.LongMini, 360);
        return static_cast<int>(r.x0 + Round(l * r.PPDLong) - Round(r.LongMini * r.PPDLong));
    };
    auto xFond = [&](int k) {
        double ic = e.LongitudesMC[k] + 180;
        if (ic > 180) ic -= 360;
        return xDe(ic);
    };
    const auto hauts = GlyphesEtales(c, e, r, [&](int k) { return xDe(e.LongitudesMC[k]); });
    const auto bas = GlyphesEtales(c, e, r, xFond);
    for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
        const TColor couleur = CouleurRegle(c, e, k);
        c.Font.Color = couleur;
        c.Pen.Color = couleur;
        c.Pen.Width = 2;
        c.Pen.Style = psSolid;
        const int x = xDe(e.LongitudesMC[k]);
        if (r.x0 < x && x < r.x0 + W) {
            // The line starts a little above the frame and runs to its bottom. The slanted stroke
            // that follows is needed only when the glyph was moved aside by GlyphesEtales.
            LigneCartogLignes(c, x, r.y0 - hh, x, r.y0 + H);
            const int u = hauts[k];
            if (u != x) LigneCartogLignes(c, u, r.y0 - 15 + hh, x, r.y0 - hh);
            c.TextOut(u - hw, r.y0 - hh - 15, GlypheCartogLignes(k));
        }
    }
    for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
        const TColor couleur = CouleurRegle(c, e, k);
        const int x = xFond(k);
        if (r.x0 < x && x < r.x0 + W) {
            c.Font.Color = couleur;
            // The Imum Coeli line is drawn by TracerLigne with its own pattern, to tell it from
            // the solid Midheaven one. The pen is set again afterwards for the short stroke and
            // the leader below the frame.
            TracerLigne(c, x, r.y0, x, r.y0 + H + hh, 14, 2, couleur, 1);
            c.Pen.Style = psSolid;
            c.Pen.Color = couleur;
            c.Pen.Width = 2;
            LigneCartogLignes(c, x, r.y0 + H, x, r.y0 + H + 10);
            const int u = bas[k];
            if (u != x) LigneCartogLignes(c, x, r.y0 + H + 10, u, r.y0 + H + 2 * hh);
            c.TextOut(u - hw, r.y0 + H + 2 * hh, GlypheCartogLignes(k));
        }
    }
    c.Pen.Width = 1;
}

void AfficheCarteDetail(TCanvas& c, TEtatCarte& e, const TCartesMonde& cartes, const TCadreDetail& r,
                        int32_t Wi, int32_t Hi, bool centre, int32_t latitudeNataleMin, int32_t longitudeNataleMin)
{
    // CalculerRepereAR is not called here, so LongitudeAR0 and LongitudesMC must already match the
    // chart; ImprimerCarteDetail does call it.
    c.Brush.Style = bsSolid;
    c.Brush.Color = FondDetail;
    c.FillRect(Rect(0, 0, Wi, Hi));
    c.Pen.Color = Noir;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(r.x0, r.y0, r.x0 + r.Largeur, r.y0 + r.Hauteur);
    // Longitude 0 (only where it lies strictly inside the region).
    if (r.LongMini < 0 && r.LongMaxi > 0) {
        PoliceCartogLignes(c, "Arial", 8);
        const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
        c.Pen.Color = 0x008000;
        LigneCartogLignes(c, r.xG, r.y0, r.xG, r.y0 + r.Hauteur);
        c.Font.Color = 0x008000;
        c.Brush.Style = bsSolid;
        c.Brush.Color = FondDetail;
        TexteIncline(c, r.xG - 2 * hw, r.y0 + 10 * hh, 900, QStringLiteral(" Greenwich "));
        c.Brush.Style = bsClear;
    }
    c.Pen.Color = Noir;
    if (r.LatMini < 0) LigneCartogLignes(c, r.x0, r.yE, r.x0 + r.Largeur, r.yE);
    // The tropics in minutes of arc: 23 * 60 + 27 = 1407, north and south.
    for (int tropique : {1407, -1407})
        if (r.LatMini * 60 < tropique && r.LatMaxi * 60 > tropique) {
            const int y = TransformeLat(tropique, r.yE, r.PPDLat);
            c.Pen.Style = psDot;
            LigneCartogLignes(c, r.x0, y, r.x0 + r.Largeur, y);
            c.Pen.Style = psSolid;
        }
    e.Etiquettes = TPlaceurEtiquettes(QRect(r.x0 + 1, r.y0 + 1, r.Largeur - 1, r.Hauteur - 1));
    DessineAtlasDetail(c, cartes, r, &e.Etiquettes);
    MarquesParansDetail(c, e, r);
    if (centre) GlypheNaissance(c, r, latitudeNataleMin, longitudeNataleMin);
    if (e.ModeEspaceLocal) {
        TracerCourbesEspaceLocalDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, r.PPDLong, r.PPDLat);
        // The margins are painted after the curves and the town dots, to cover what overhangs the
        // frame, and before anything that is written in them.
        PeindreMarges(c, r.x0, r.y0, r.Largeur, r.Hauteur, Wi, Hi, 0xC0DCC0);
    } else {
        TracerCourbesACGDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, r.Largeur, r.PPDLong,
                               r.PPDLat, false);
        PeindreMarges(c, r.x0, r.y0, r.Largeur, r.Hauteur, Wi, Hi, BlancCartogLignes);
        // This comes after the margins because its glyphs and leaders stand above and below the
        // frame, where PeindreMarges would erase them.
        DessineVerticalesMCFCDetail(c, e, r);
        // The curves' labels over every line, beside their curves where none runs.
        EtiquettesCourbesACGDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, r.PPDLong, r.PPDLat, true);
    }
    // The names were given their places in DessineAtlasDetail and are written only now, over the
    // lines. The curves' labels have kept off their boxes in the meantime.
    EcrireNomsVilles(c, e.Etiquettes, FondDetail);
    c.Brush.Style = bsSolid;
}

TCadreDetail ImprimerCarteDetail(TCanvas& c, TEtatCarte& e, const TCartesMonde& cartes, const TSecteur& s, bool centre,
                                 int32_t latitudeNataleMin, int32_t longitudeNataleMin, int32_t Pw, int32_t Ph)
{
    TCadreDetail r{};
    r.LatMini = s.LatMini, r.LatMaxi = s.LatMaxi, r.LongMini = s.LongMini, r.LongMaxi = s.LongMaxi;
    r.Hauteur = static_cast<int32_t>(Round(0.75 * Ph));
    r.Largeur = static_cast<int32_t>(Round(0.85 * Pw));
    r.x0 = Pw / 2 - r.Largeur / 2;
    r.y0 = Ph / 2 - r.Hauteur / 2;
    r.PPDLong = r.Largeur / double(s.LongMaxi - s.LongMini);
    r.PPDLat = r.Hauteur / double(s.LatMaxi - s.LatMini);
    // The x of Greenwich and the y of the equator, counted from the region's bounds. Either may
    // fall outside the page; they are the origins of the coordinates, not necessarily visible
    // lines.
    r.xG = static_cast<int32_t>(r.x0 - Round(s.LongMini * r.PPDLong));
    r.yE = static_cast<int32_t>(r.y0 + Round(s.LatMaxi * r.PPDLat));
    const int W = r.Largeur, H = r.Hauteur;
    const bool couleur = ImpressionCouleur;
    CalculerRepereAR(e);

    c.Pen.Color = Noir;
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    if (r.LongMini < 0 && r.LongMaxi > 0) {
        PoliceCartogLignes(c, "Arial", 8);
        const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
        c.Pen.Color = couleur ? 0x008000 : Noir;
        LigneCartogLignes(c, r.xG, r.y0, r.xG, r.y0 + H);
        c.Font.Color = c.Pen.Color;
        TexteIncline(c, r.xG - 2 * hw, r.y0 + 10 * hh, 900, QStringLiteral(" Greenwich "));
        c.Pen.Color = Noir;
    }
    if (r.LatMini < 0) LigneCartogLignes(c, r.x0, r.yE, r.x0 + W, r.yE);
    e.Etiquettes = TPlaceurEtiquettes(QRect(r.x0 + 1, r.y0 + 1, W - 1, H - 1));
    DessineAtlasDetail(c, cartes, r, &e.Etiquettes);
    MarquesParansDetail(c, e, r);
    if (e.ModeEspaceLocal) {
        TracerCourbesEspaceLocalDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, r.PPDLong, r.PPDLat);
        PeindreMarges(c, r.x0, r.y0, W, H, Pw, Ph, BlancCartogLignes);
    } else {
        TracerCourbesACGDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, W, r.PPDLong, r.PPDLat,
                               false);
    }
    // On paper the birth glyph goes over the curves, and in the astrocartography mode the margins
    // are painted after it, so a glyph close to a side is cut at the frame.
    if (centre) GlypheNaissance(c, r, latitudeNataleMin, longitudeNataleMin);
    if (!e.ModeEspaceLocal) {
        PeindreMarges(c, r.x0, r.y0, W, H, Pw, Ph, BlancCartogLignes);
        PoliceCartogLignes(c, SymbolesCartogLignes(), 8);
        const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
        auto xDe = [&](double longitude) {
            const double l = LongitudeDansRegion(longitude, r.LongMini, 360);
            return static_cast<int>(r.x0 + Round(l * r.PPDLong) - Round(r.LongMini * r.PPDLong));
        };
        // Both sets of glyph places are worked out before the lines are drawn, in the font chosen
        // just above. Here the Imum Coeli longitude may exceed 180°, which does no harm because
        // xDe brings it into the region's turn.
        const auto hauts = GlyphesEtales(c, e, r, [&](int k) { return xDe(e.LongitudesMC[k]); });
        const auto bas = GlyphesEtales(c, e, r, [&](int k) { return xDe(e.LongitudesMC[k] + 180); });
        for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
            const TColor trait = CouleurRegle(c, e, k);
            c.Pen.Color = trait;
            c.Pen.Width = 2;
            c.Pen.Style = psSolid;
            c.Font.Color = trait;
            const int x = xDe(e.LongitudesMC[k]);
            if (r.x0 < x && x < r.x0 + W) {
                LigneCartogLignes(c, x, r.y0, x, r.y0 + H);
                LigneCartogLignes(c, x, r.y0, x, r.y0 - 3 * hh);
                const int u = hauts[k];
                if (u != x) LigneCartogLignes(c, x, r.y0 - 3 * hh, u, r.y0 - 4 * hh);
                c.TextOut(u - hw, r.y0 - 6 * hh, GlypheCartogLignes(k));
            }
        }
        for (int k : e.CorpsDessines(e.OrdreCarteDetail)) {
            const TColor trait = CouleurRegle(c, e, k);
            const int x = xDe(e.LongitudesMC[k] + 180);
            if (r.x0 < x && x < r.x0 + W) {
                TracerTirets(c, x, r.y0, x, r.y0 + H + 3 * hh, 60, 2, trait, true);
                const int u = bas[k];
                if (u != x) {
                    c.Pen.Color = trait;
                    c.Pen.Width = 2;
                    c.Pen.Style = psSolid;
                    LigneCartogLignes(c, x, r.y0 + H + 3 * hh, u, r.y0 + H + 4 * hh);
                }
                c.Font.Color = trait;
                c.TextOut(u - hw, r.y0 + H + 4 * hh, GlypheCartogLignes(k));
            }
        }
    }
    // Latitude grid every 5° from the top bound, labelled on the right.
    PoliceCartogLignes(c, "Arial", 7);
    {
        const int w = c.TextWidth("a"), hh = c.TextHeight("a") / 2;
        const int E = static_cast<int>(Round(r.LatMaxi));
        // The loop has no bound of its own and ends when y passes the bottom of the frame. k
        // counts degrees down from the top bound, so a top of 40 gives the labels 40, 35, 30 and
        // so on.
        for (int k = 0;; k += 5) {
            const int y = static_cast<int>(r.y0 + Round(k * r.PPDLat));
            if (y > r.y0 + H) break;
            // At k = E the latitude is 0, where the equator has already been drawn as a solid
            // line; only its label is added.
            if (k != E) TracerLigne(c, r.x0, y, r.x0 + W + w, y, 40, 1, Noir, 1);
            c.Brush.Style = bsClear;
            c.TextOut(r.x0 + W + 3 * w, y - hh, QString::number(E - k) + QString::fromUtf8("°"));
        }
    }
    PoliceCartogLignes(c, SymbolesCartogLignes(), 6);
    {
        const int hh = c.TextHeight("d") / 2;
        auto tropique = [&](double latitude, const char* glyphe) {
            const int y = static_cast<int>(r.yE - Round(latitude * r.PPDLat));
            TracerLigne(c, r.x0, y, r.x0 + W, y, 12, 2, Noir, 1);
            c.Font.Color = Noir;
            c.TextOut(r.x0 + W + hh, y - hh, QString::fromLatin1(glyphe));
        };
        // The tropics lie at the chart's true obliquity, as the library gives it.
        if (r.LatMini < -24) tropique(-ObliquiteDegres, "j");
        if (r.LatMini < 24 && r.LatMaxi > 24) tropique(ObliquiteDegres, "d");
    }
    // The curves' labels over every line, beside their curves where none runs.
    if (!e.ModeEspaceLocal)
        EtiquettesCourbesACGDetail(c, e, r.LatMini, r.LatMaxi, r.LongMini, r.LongMaxi, r.x0, r.y0, r.PPDLong, r.PPDLat, true);
    EcrireNomsVilles(c, e.Etiquettes, BlancCartogLignes);
    c.Brush.Style = bsClear;
    c.Pen.Color = Noir;
    c.Pen.Width = 5;
    c.Pen.Style = psSolid;
    // The thick frame is drawn again at the end, over the lines that run out through the sides.
    c.Rectangle(r.x0, r.y0, r.x0 + W, r.y0 + H);
    PoliceCartogLignes(c, "Arial", 10);
    const int h = c.TextHeight("A");
    // The prefix ends with its own " : ".
    QString titre = QString::fromStdString(e.PrefixeTitre).left(25).left(61);
    titre = (titre + QString::fromStdString(e.Titre)).left(64);
    titre = (titre + "   " + QString::fromStdString(e.LigneDateHeure)).left(134);
    const int xm = r.x0 + W / 2;
    c.TextOut(xm - c.TextWidth(titre) / 2, h, titre);
    const QString lieu = QString::fromStdString(e.Lieu);
    c.TextOut(xm - c.TextWidth(lieu) / 2, 2 * h, lieu);
    c.Font.Size = 8;
    c.Pen.Width = 1;
    return r;
}

// --- Selection file ----------------------------------------------------------------------------

std::vector<int> LireSelectionCarte(std::string* erreurEcriture)
{
    const std::string chemin = CheminFichier("SetOfPlanetesCarto.def");
    std::vector<std::string> lignes;
    std::vector<int> points;
    // A missing or unreadable file gives the first eleven points, which are written back so that
    // the file exists next time. A failure to write does not spoil the result: the points are
    // returned all the same, and the message is passed on only if the caller gave a place for it.
    if (!std::filesystem::exists(chemin) || !LireFichierTexte(chemin, lignes)) {
        for (int k = 1; k <= 11; ++k) points.push_back(k);
        std::string erreur;
        if (!EcrireSelectionCarte(points, &erreur) && erreurEcriture) *erreurEcriture = erreur;
        return points;
    }
    for (std::string l : lignes) {
        // A line of blanks is emptied here: with nothing to find, the search returns the largest
        // position and the erase takes the whole line. The next erase then starts at 0 and is
        // harmless.
        l.erase(0, l.find_first_not_of(" \t\r"));
        l.erase(l.find_last_not_of(" \t\r") + 1);
        // Only one or two digits are let through, so std::stoi below can neither fail nor
        // overflow; a sign, a letter or a longer number drops the line without a message.
        if (l.empty() || l.size() > 2 || !std::all_of(l.begin(), l.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        const int k = std::stoi(l);
        // Numbers outside 1 to 17 and repeated ones are dropped, since the rest of the code
        // indexes tables with them. The file's order is kept. A file that was read but holds no
        // usable number gives an empty selection, not the default one.
        if (k < 1 || k > 17 || std::find(points.begin(), points.end(), k) != points.end()) continue;
        points.push_back(k);
    }
    return points;
}

bool EcrireSelectionCarte(const std::vector<int>& points, std::string* erreur)
{
    std::vector<std::string> lignes;
    // One number per line, in the order given, which is the form LireSelectionCarte reads back.
    // The numbers are not checked here; that is done on reading.
    for (int k : points) lignes.push_back(std::to_string(k));
    return EcrireFichierTexte(CheminFichier("SetOfPlanetesCarto.def"), lignes, erreur);
}
