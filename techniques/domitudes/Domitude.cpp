/*
 * Computes where the points of a chart fall in the houses, as angles counted from the Ascendant,
 * and shows them on a wheel in a window and on a printed page. CalculerDomitudes fills column 7 of
 * the shared Positions table, which the wheel, the aspect grid, the star search and the page then
 * read. The constructor shows the order needed: sphere, domitudes, parts, hour distances, drawing,
 * stars. The first part feeds back into the wheel as the place of point 15. Positions and the
 * spread glyph angles are globals, so a change of method must recompute before it redraws.
 */
#include "Domitude.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/PasEntier.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/Fenetres.h"
#include "app/MenuCommandes.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Cp1252.h"
#include "core/Domitudes.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/Messages.h"
#include "core/OutilsThemeMundo.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/synastry/Synastry.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"


// Angles are in radians. The sine and cosine of the obliquity are stored beside it, so a new
// obliquity needs a new sphere, while Methode can be changed on its own, as the window does when
// another division is chosen.
TSphereDomitude SphereDomitude(double latitude, double obliquite, uint8_t methode)
{
    TSphereDomitude s;
    s.Latitude = latitude;
    s.Obliquite = obliquite;
    s.SinObliquite = std::sin(obliquite);
    s.CosObliquite = std::cos(obliquite);
    s.Methode = methode;
    return s;
}

TSphereDomitude SphereDomitudeCourante(uint8_t methode)
{
    // The latitude is read as sexagesimal text and turned into decimal degrees, then radians. The
    // obliquity goes in without conversion, since SphereDomitude takes its sine directly.
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    return SphereDomitude(phi * DegVersRad, ObliquiteVraie(JourJulien), methode);
}

namespace {
// Radians, very nearly one degree: 0.0175 x 180 / pi = 1.003°.
constexpr double OrbeEtoile = 0.0175;
// Only so many bright-star markers are drawn; every conjunction is listed all the same.
constexpr int MarqueursMax = 20;

double Replie(double x)  // |x| folded to [0, pi]
{
    // Makes differences taken across 0° comparable: 5° minus 355° is -350°, which comes out as
    // 10°, and 200° comes out as 160°.
    const double d = std::fabs(NormaliserAngle(x));
    return d > Pi ? 2 * Pi - d : d;
}

// Index 0 is empty so that a part's number is its index. The order must follow the numbers
// CalculerPartsInMundo gives the parts.
const char* const NomsParts[21] = {"",          "Tychê",       "Daïmon",      "Basis",        "Anankê",
                                   "Nécessité", "Eros",        "Tolma",       "Nikê",         "Némésis",
                                   "Père",      "Mère",        "Frères",      "Mariage (H)",  "Mariage (F)",
                                   "Enfants,Vie", "Activité,Vol", "Maladie",  "Dettes",       "Profession",
                                   "Pièges"};

// Aspects in mundo: conjunction, sextile, square, trine, opposition.
const double AnglesInMundo[5] = {0, Pi / 3, Pi / 2, 2 * Pi / 3, Pi};
// Runs parallel to AnglesInMundo: the index that AspectEntreDomitudes returns picks the angle, the
// glyph here and the line colour in AspectsInMundo. A new aspect needs an entry in each table, and
// the loop bound changed too.
const unsigned char GlyphesInMundo[5] = {186, 189, 190, 191, 194};

double OrbeInMundo(int i, int j)
{
    // The pair 1 and 2 gets 7° in either order, but the 6° looks at the first index alone: (1, 5)
    // gives 6°, (5, 1) gives 5°. Callers therefore pass the lower number first, as the loops of
    // AspectsInMundo do.
    if ((i == 1 && j == 2) || (i == 2 && j == 1)) return 7 * DegVersRad;
    if (i == 1 || i == 2) return 6 * DegVersRad;
    return 5 * DegVersRad;
}

// The spread glyphs of the points: a leader from the point's domitude on the rim, out and over
// to the glyph, and the retrograde mark beside it (placed as the screen and the page each do).
void GlyphesDomitudes(TCanvas& c, int X, int Y, int R, int R11, int Rcoude, int Rg, int nbGlyphes, float depart)
{
    const bool papier = c.EstImprimante();
    const int hwa = c.TextWidth("a") / 2, hha = c.TextHeight("a") / 2;
    for (int i = 1; i <= nbGlyphes; ++i) {
        const int p = PointsGlyphesExt[i];
        // D is the point's true place and a the place its glyph was spread to. The leader runs
        // radially at D from R to R11, then bends to reach a at Rcoude, so a displaced glyph still
        // points to the right degree.
        const double a = AnglesGlyphesExt[i] + depart, D = Positions[p][7] + depart;
        c.Pen.Color = clBlack;
        c.Brush.Style = bsClear;
        c.Polyline({PointRoue(X, Y, R, D), PointRoue(X, Y, R11, D), PointRoue(X, Y, Rcoude, a)});
        const QString l = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const QPoint g = PointRoue(X, Y, Rg, a);
        c.Font.Color = !papier ? CouleurPointEcran[p] : (ImpressionCouleur ? CouleurPointImpression[p] : clBlack);
        const int gx = g.x() - c.TextWidth(l) / 2, gy = g.y() - c.TextHeight(l) / 2;
        c.TextOut(gx, gy, l);
        // Column 3 is the speed: a negative one marks the point retrograde. The two offsets below
        // are not interchangeable, since the page counts from the left edge of the glyph's text
        // and the screen from its centre.
        if (Positions[p][3] >= 0) continue;
        if (papier) c.TextOut(gx + Arrondi(2.1 * hwa), gy + hha / 3, "@");
        else c.TextOut(g.x() + Arrondi(1.2 * hwa), g.y() - Arrondi(hha / 1.5), "@");
    }
}

// A place already marked by one of the first `avant` star markers (another star on the same
// point, or on a point beside it) keeps that one marker: a second would be drawn over it.
bool PlaceDejaMarquee(const std::vector<float>& marquees, float domitude, int rayon, int largeurMarqueur,
                      size_t avant = SIZE_MAX)
{
    // The default covers the whole list. The drawing loops pass the marker's own index instead, so
    // that a marker is compared with those before it and not with itself. The angle times the
    // radius is the distance along the ring in pixels: 0.02 rad at radius 300 is 6, less than a
    // marker 8 wide plus 1, so the place counts as taken.
    avant = std::min(avant, marquees.size());
    for (size_t k = 0; k < avant; ++k)
        if (Replie(marquees[k] - domitude) * rayon < largeurMarqueur + 1) return true;
    return false;
}

// The twenty parts as dots on the rim, the first four (Fortune, Spirit, Basis, Necessity) in red.
void PointsDesParts(TCanvas& c, const std::array<float, 21>& partsInMundo, int X, int Y, int rayon, int taille,
                    TColor autres, float depart)
{
    c.Brush.Style = bsSolid;
    for (int k = 1; k <= 20; ++k) {
        const TColor couleur = k <= 4 ? clRed : autres;
        c.Brush.Color = couleur;
        c.Pen.Color = couleur;
        const QPoint p = PointRoue(X, Y, rayon, depart + partsInMundo[k]);
        DessinerRond(c, p.x(), p.y(), taille, couleur);
    }
}

// The mundane ascension of a point: its right ascension moved by its ascensional difference in
// the share of its semi-arc it has run. A point on the horizon counts as above it.
double AscensionMondaine(double ramc, double phi, double alpha, double delta)
{
    // brut is the hour angle westward from the upper meridian, H the same folded to 0..180°, and
    // Hp the distance from the lower meridian. The altitude h then decides whether the diurnal
    // semi-arc SA or the nocturnal SN measures the body.
    const double brut = NormaliserAngle(ramc - alpha);
    const double H = brut > Pi ? 2 * Pi - brut : brut, Hp = Pi - H;
    const double SA = DemiArcDiurne(phi, delta), SN = Pi - SA;
    const double h = ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(H));
    const double AD = ArcSinus(Tangente(phi) * Tangente(delta));
    double D, d, sixieme;
    if (h >= 0) {
        D = H;
        // d places the body on the circle of the houses, with the Ascendant at 0°, the lower
        // meridian at 90°, the Descendant at 180° and the MC at 270°. Above the horizon it is 270°
        // less the share of 90° run when the body is west of the meridian, plus that share when it
        // is east.
        d = (brut < Pi ? -1 : 1) * H / SA * Pi / 2 + 3 * Pi / 2;
        sixieme = SA / 6;
    } else {
        D = Hp;
        d = (NormaliserAngle(ramc + Pi - alpha) < Pi ? -1 : 1) * Hp / SN * Pi / 2 + Pi / 2;
        sixieme = SN / 6;
    }
    // n runs from 0 on the meridian to 6 on the horizon, so n / 6 is the share of the ascensional
    // difference to apply. With SA = 105° and H = 35°, a sixth is 17.5°, n is 2 and a third of AD
    // counts. The substitute divisor avoids a division by zero when the semi-arc vanishes.
    const double n = D / (sixieme == 0 ? 1e-10 : sixieme) + 0.00005;
    // The eastern half of the circle subtracts the share and the western half adds it. A body on
    // the eastern horizon thus gets its oblique ascension, one on the western horizon its oblique
    // descension, and one on the meridian keeps its right ascension.
    const double X = (d <= Pi / 2 || d >= 3 * Pi / 2) ? alpha - AD * n / 6 : alpha + AD * n / 6;
    return NormaliserAngle(X);
}

// The parts table stands at the left under the header; with the star list shown there, it opens
// beside the list instead of over it, as far as the picture's width allows.
void PlacerTablePartsDomitude(QWidget& parts, const QWidget& etoiles)
{
    const QWidget* image = etoiles.parentWidget();
    // isVisibleTo, unlike isVisible, answers for the list's own shown or hidden state inside the
    // picture. It therefore holds during the first drawing too, which the constructor does before
    // the window is shown.
    if (!image || !etoiles.isVisibleTo(image)) {
        parts.move(1, parts.y());
        return;
    }
    // The table starts just past the list's right edge but is pulled back to stay within the
    // picture, and never goes left of 1. With the list ending at 299, a table 400 wide and a
    // picture 600 wide, it goes to 199 and covers part of the list.
    parts.move(std::max(1, std::min(etoiles.geometry().right() + 3, image->width() - parts.width() - 1)), parts.y());
}

}  // namespace

void DessinerAnneauDomitudes(TCanvas& c, int xc, int yc, int r, int R, float depart, bool chiffresRomains)
{
    DessinerCouronneSignes(c, xc, yc, r, R, depart, 10);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // One tick for each degree, a tenth of the ring's width. The next loop draws over those at
    // multiples of 5° with ticks of two tenths, and at multiples of 10° with three tenths.
    for (int d = 0; d < 360; ++d) LigneRadiale(c, xc, yc, Arrondi(R - 0.1 * (R - r)), R, depart + d * DegVersRad);
    // At 0° the tick would lie on the ring's sector line.
    for (int d = 5; d <= 355; d += 5) {
        const int l = Arrondi((d % 10 == 0 ? 0.3 : 0.2) * (R - r));
        LigneRadiale(c, xc, yc, R - l, R, depart + d * DegVersRad);
    }
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 10;
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    // The numerals sit a tenth of the ring's width inside its middle, away from the ticks on the
    // outer edge: with r = 100 and R = 115 they are centred at 106 instead of 107.5.
    const int rn = Arrondi((r + R) / 2.0 - (R - r) / 10.0);
    for (int m = 0; m <= 11; ++m) {
        const QString t = chiffresRomains ? QString::fromLatin1(NumerosMaisons[m + 1]) : QString::number(m + 1);
        const QPoint p = PointRoue(xc, yc, rn, depart + (m * 30 + 15) * DegVersRad);
        c.TextOut(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(t) / 2, t);
    }
    c.Font.Style = 0;
}

// --- Catalogue lines ----------------------------------------------------------------------------

std::optional<TEtoileCatalogue> LireLigneCatalogue(const std::string& ligne)
{
    // Reads one catalogue row by the letter in field 1. Rows that are neither N nor E give
    // nullopt, which the caller skips without a message. A number that does not convert raises
    // EConvertError, and ConjonctionsEtoiles reports it with its line number.
    TChampsEtoile champs = DecouperLigneEtoile(ligne);
    for (auto& c : champs) c = Copy(c, 1, 30);
    auto champ = [&](int n) -> const std::string& { return champs[n]; };

    TEtoileCatalogue e;
    e.Genre = champ(1).empty() ? ' ' : champ(1)[0];
    if (e.Genre != 'N' && e.Genre != 'E') return std::nullopt;
    e.Nom = champ(2);
    const std::string magnitude = Trim(champ(15));
    // A missing magnitude becomes NaN rather than 0, which would rank the star among the
    // brightest. Comparisons with NaN are false, so such a star gets no marker, and its magnitude
    // cell stays empty.
    e.Magnitude = magnitude.empty() ? std::nan("") : TexteVersReel(magnitude);
    // N rows hold right ascension and declination as single numbers and are passed on without
    // conversion. E rows, further down, hold hours, minutes and seconds, then degrees, minutes and
    // seconds, and are turned into radians here. Alpha and Delta thus mean different units
    // according to Genre, which must travel with them.
    if (e.Genre == 'N') {
        e.Alpha = TexteVersReel(champ(7));
        e.VarAlpha = TexteVersReel(champ(8));
        e.Delta = TexteVersReel(champ(9));
        e.VarDelta = TexteVersReel(champ(10));
        return e;
    }
    const int h = StrToInt(champ(7)), m = StrToInt(champ(8));
    const double s = TexteVersReel(champ(9));
    const int d = StrToInt(champ(10)), md = StrToInt(champ(11));
    const double sd = TexteVersReel(champ(12));
    // An hour is 15°, a minute of time a quarter of a degree, a second 1/240 of a degree: 6 h 45 m
    // 9 s gives 90 + 11.25 + 0.0375 = 101.2875°.
    e.Alpha = NormaliserAngle((15.0 * h + m / 4.0 + s / 240) * DegVersRad);
    const double delta = (std::abs(d) + md / 60.0 + sd / 3600) * DegVersRad;
    // The sign is taken from the text because the integer loses it when the degrees are zero:
    // "-00" with 30 minutes parses as 0, yet must give -0.5°. The size is therefore built from the
    // absolute value first and the sign put on last.
    e.Delta = TrimLeft(champ(10)).rfind('-', 0) == 0 ? -delta : delta;
    e.VarAlpha = TexteVersReel(champ(13)) / 100;
    e.VarDelta = TexteVersReel(champ(14)) / 100;
    return e;
}

bool PositionEtoileALaDate(const TEtoileCatalogue& e, double jdUT, double& alpha, double& delta)
{
    // The two builders take their arguments in different orders: value and variation alternate for
    // N rows, while E rows give both coordinates and then both variations. When the place cannot
    // be computed, alpha and delta are left untouched, so the result must be tested before they
    // are read.
    const TDonneesEtoile donnees = e.Genre == 'N' ? DonneesObjetListe(e.Alpha, e.VarAlpha, e.Delta, e.VarDelta)
                                                  : DonneesEtoileListe(e.Alpha, e.Delta, e.VarAlpha, e.VarDelta);
    TPlaceEtoile place;
    if (!PositionApparenteEtoile(donnees, jdUT, place)) return false;
    alpha = place.Alpha;
    delta = place.Delta;
    return true;
}

// --- The computation ----------------------------------------------------------------------------

void TFormDomitude::CalculerDomitudes(const TSphereDomitude& s)
{
    // Fills column 7 by semi-arcs whatever s.Methode says; BtnChoixDomitudeClick replaces the
    // values afterwards for the other divisions. It also refreshes the right ascensions and
    // declinations that the star, zodiac and parts computations read, so it must run before them.
    CalculerPointsLunaires(JdUTVersJdTT(JourJulien));
    // Entry 12 is the right ascension of the MC, the local sidereal time turned from degrees into
    // radians. The domitude computations here and in the methods below start from it.
    AscDroites[12] = static_cast<float>(TempsSideral * DegVersRad);
    AscDroites[13] = AscDroitesNoeuds[1];
    Declinaisons[13] = DeclinaisonsNoeuds[1];
    AscDroites[14] = AscDroitesNoeuds[3];
    Declinaisons[14] = DeclinaisonsNoeuds[3];
    const bool mondaine = ModePartFortune == 'm';
    // The two variants of the Part of Fortune are shared out by the mode: the flag that gives
    // point 15 its longitude is the opposite of the one that gives PartFortuneMundo.
    Positions[15][1] = PartDeFortuneMondaineCourante(mondaine ? 1 : 0);
    const double lambda = Positions[15][1];
    double alpha = std::atan(Tangente(lambda) * s.CosObliquite);
    // The arctangent covers half a circle, so the sign of the cosine restores the other half. For
    // a longitude of 120° and an obliquity near 23.44° it gives about -57.8°, and adding 180°
    // gives the right ascension of 122.2°.
    if (std::cos(lambda) < 0) alpha += Pi;
    AscDroites[15] = static_cast<float>(NormaliserAngle(alpha));
    Declinaisons[15] = static_cast<float>(ArcSinus(std::sin(lambda) * s.SinObliquite));
    PartFortuneMundo = static_cast<float>(PartDeFortuneMondaineCourante(mondaine ? 0 : 1));
    // By definition the Ascendant is the zero of domitudes and the MC stands at 270°, so the loop
    // leaves 11 and 12 out. Point 22 is derived after the loop as the opposite of 13, and needs
    // 13's new value.
    Positions[11][7] = 0;
    Positions[12][7] = 3 * Pi / 2;
    for (int i = 1; i <= 16; ++i) {
        if (i == 11 || i == 12) continue;
        Positions[i][7] = DomitudeDemiArc(AscDroites[12], s.Latitude, AscDroites[i], Declinaisons[i]);
    }
    Positions[22][7] = NormaliserAngle(Positions[13][7] + Pi);
}

int TFormDomitude::AspectEntreDomitudes(int i, int j, double ecart)
{
    // ecart is in radians and may have either sign or exceed a half circle. The aspects are at
    // least 30° apart and the widest orb is 7°, so at most one can match. For points 1 and 4 at
    // 295°, the fold gives 65°, 5° from the sextile and within the 6° orb: the result is 1.
    const double d = Replie(ecart);
    for (int n = 0; n < 5; ++n)
        if (std::fabs(d - AnglesInMundo[n]) <= OrbeInMundo(i, j)) return n;
    return -1;
}

double TFormDomitude::GetDomitudeFictive(const TSphereDomitude& s, double longit)
{
    // Treats the longitude as a point on the ecliptic itself, without latitude, and places it by
    // the method of the sphere. AscDroites[12] must already hold the right ascension of the MC.
    const double delta = ArcSinus(std::sin(longit) * s.SinObliquite);
    double alpha = std::atan(Tangente(longit) * s.CosObliquite);
    if (std::cos(longit) < 0) alpha += Pi;
    return DomitudeParMethode(s.Methode, AscDroites[12], s.Latitude, NormaliserAngle(alpha), delta);
}

double TFormDomitude::GetDomitudeEtoile(const TSphereDomitude& s, double dcl, double AD)
{
    // Declination comes before right ascension in the arguments. The result is by semi-arcs
    // whatever the sphere's method, so it compares only with points placed by semi-arcs.
    return DomitudeDemiArc(AscDroites[12], s.Latitude, AD, dcl);
}

double TFormDomitude::TransformeDomit_en_DH(double d) { return DistanceHoraireDomitude(d); }

std::array<float, 23> TFormDomitude::CalculerDistancesHoraires()
{
    std::array<float, 23> dh{};
    // Column 7 is in radians and the conversion takes degrees. The Ascendant and MC are then set
    // to their exact values, 6 on the horizon and 0 on the meridian. Point 22, opposite 13, is
    // equally far from the meridian and shares its value. Indexes 0 and 16 to 21 stay at zero.
    for (int p = 1; p <= 15; ++p) dh[p] = static_cast<float>(TransformeDomit_en_DH(Positions[p][7] / DegVersRad));
    dh[11] = 6;
    dh[12] = 0;
    dh[22] = dh[13];
    return dh;
}

double TFormDomitude::GetDegrePassagePartsDeBase(const TSphereDomitude& s, double M)
{
    const double ramc = AscDroites[12], phi = s.Latitude;
    double H = NormaliserAngle(ramc - M);
    if (H > Pi) H = 2 * Pi - H;
    // Distance to the nearer half of the meridian in hours, from 0 to 6. With H = 150°, the lower
    // meridian is 30° away and t is 2.
    const double t = std::min(H, Pi - H) / DegVersRad / 15;
    const double P = ArcSinus(Tangente(phi) * Tangente(s.Obliquite));
    double tanE = Tangente(s.Obliquite);
    if (tanE == 0) tanE = 0.0000001;
    // The pole grows from the meridian to the horizon: at t = 0 it is zero, and at t = 6 the sine
    // of P over the tangent of the obliquity gives back the tangent of the latitude, so the pole
    // is the latitude itself.
    const double pole = std::atan(std::sin(P * t / 6) / tanE);
    const double base = std::cos(M) * s.CosObliquite;
    // Finds the ecliptic degree whose oblique ascension under this pole is M. The term in the pole
    // changes sign between the western half, where ramc - M is at most 180°, and the eastern one.
    // The sign of m then chooses the half circle of the arctangent, which is why it is kept from
    // being zero.
    double m = NormaliserAngle(ramc - M) <= Pi ? base + Tangente(pole) * s.SinObliquite
                                 : base - Tangente(pole) * s.SinObliquite;
    if (m == 0) m = 0.0000001;
    double l = std::atan(std::sin(M) / m);
    if (m < 0) l += Pi;
    return NormaliserAngle(l);
}

std::vector<TPartInMundo> TFormDomitude::CalculerPartsInMundo(const TSphereDomitude& s,
                                                               std::array<float, 12>* ascensions)
{
    const double ramc = AscDroites[12], phi = s.Latitude;
    const bool nocturne = ThemeNocturneCourant(6);
    // A factor of -1 turns a - b into b - a for a night chart. Parts that are counted alike by day
    // and night pass 1 instead.
    const double sigma = nocturne ? -1 : 1;
    PartFortuneMundo = static_cast<float>(PartDeFortuneMondaineCourante(0));
    const double passageTyche = PartDeFortuneMondaineCourante(1);

    std::array<float, 12> mondaines{};  // [1..11], radians
    for (int q = 1; q <= 11; ++q) {
        double alpha = AscDroites[q];
        // The Ascendant's right ascension is worked out here from its longitude in column 6, as a
        // point on the ecliptic, while the other points take theirs from AscDroites.
        if (q == 11) {
            const double l = Positions[11][6];
            alpha = std::atan(Tangente(l) * s.CosObliquite);
            if (std::cos(l) < 0) alpha += Pi;
            alpha = NormaliserAngle(alpha);
        }
        mondaines[q] = static_cast<float>(AscensionMondaine(ramc, phi, alpha, Declinaisons[q]));
    }
    if (ascensions) *ascensions = mondaines;
    auto X = [&mondaines](int p) -> double { return mondaines[p]; };
    const double XA = X(11);
    // The night reversal of the first two parts applies in mode 'p' alone. By day, with XA = 10°,
    // X(1) = 100° and X(2) = 40°, F is 310° and S is 70°; reversed, the two change places.
    const bool inverse = ModePartFortune == 'p' && nocturne;
    const double F = inverse ? NormaliserAngle(XA + X(1) - X(2)) : NormaliserAngle(XA + X(2) - X(1));
    const double S = inverse ? NormaliserAngle(XA + X(2) - X(1)) : NormaliserAngle(XA + X(1) - X(2));

    std::vector<TPartInMundo> parts(21);
    // The domitude is the same difference without XA, since domitudes count from the Ascendant: in
    // the example above it is 300°, which is F less XA.
    parts[1].Domitude = inverse ? NormaliserAngle(X(1) - X(2)) : NormaliserAngle(X(2) - X(1));
    parts[1].Passage = passageTyche;
    parts[2].Domitude = inverse ? NormaliserAngle(X(2) - X(1)) : NormaliserAngle(X(1) - X(2));
    parts[2].Passage = PartFortuneMundo;
    // Sets both results of a part from two mundane ascensions a and b: their difference is the
    // domitude, and the same difference carried from XA gives the point whose degree of passage is
    // sought. F and S already contain XA, so parts built on them must be given after these two are
    // known.
    auto part = [&](int k, double a, double b, double sg) {
        parts[k].Domitude = NormaliserAngle(sg * a - sg * b);
        parts[k].Passage = GetDegrePassagePartsDeBase(s, NormaliserAngle(sg * a + XA - sg * b));
    };
    part(3, S, F, sigma);
    part(4, F, S, sigma);
    part(5, F, X(3), sigma);
    part(6, X(4), S, sigma);
    part(7, F, X(5), sigma);
    part(8, X(6), S, sigma);
    part(9, F, X(7), sigma);
    const double ecartSaturne = std::fabs(Positions[1][6] - Positions[7][6]);
    if (ecartSaturne >= 17.0 / 60 * DegVersRad && ecartSaturne <= 8.5 * DegVersRad) part(10, X(6), X(5), 1);
    else part(10, X(7), X(1), sigma);
    part(11, X(2), X(4), sigma);
    part(12, X(6), X(7), 1);
    part(13, X(4), X(7), 1);
    part(14, X(7), X(4), 1);
    part(15, X(7), X(6), 1);
    part(16, X(5), X(3), sigma);
    part(17, X(5), X(7), sigma);
    part(18, X(3), X(7), sigma);
    part(19, X(2), X(7), 1);
    part(20, X(5), X(1), sigma);
    for (int k = 1; k <= 20; ++k) {
        parts[k].Nom = NomsParts[k];
        parts[k].DH = TransformeDomit_en_DH(parts[k].Domitude / DegVersRad);
    }
    // Point 15 takes the place of part 1 on the wheel. Dropping the unused entry 0 then shifts the
    // list, so the caller receives part k at index k - 1; CalculDesParts adds the 1 back when it
    // fills etat_.PartsInMundo.
    Positions[15][7] = static_cast<float>(parts[1].Domitude);
    parts.erase(parts.begin());
    return parts;
}

// The button ids are 0 to 2, and BtnChoixDomitudeClick adds 1 to get methods 1 to 3, so the order
// of the names is part of the contract. The group and the OK button are handed back by reference
// but belong to the panel, which deletes them with itself.
QFrame* PanneauChoixDomitude(QWidget* parent, const QString& titre, QButtonGroup*& methodes, QPushButton*& ok)
{
    auto* panneau = new QFrame(parent);
    auto* v = new QVBoxLayout(panneau);
    auto* groupe = new QGroupBox(titre, panneau);
    auto* g = new QVBoxLayout(groupe);
    methodes = new QButtonGroup(groupe);
    const char* const noms[3] = {"Placidus", "Regiomontanus", "Campanus"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(noms[i]), groupe);
        b->setChecked(i == 0);
        methodes->addButton(b, i);
        g->addWidget(b);
    }
    v->addWidget(groupe);
    ok = new QPushButton(QStringLiteral("OK"), panneau);
    v->addWidget(ok);
    panneau->setAutoFillBackground(true);
    panneau->adjustSize();
    return panneau;
}

// --- The window ---------------------------------------------------------------------------------

TFormDomitude::TFormDomitude(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt deletes the window once it is closed, so it must be created with new, and a pointer kept
    // elsewhere is no longer valid after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(VersQ(TitreTheme + " - Thème de domitude"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    auto item = [this](const char* nom, const char* titre, void (TFormDomitude::*action)()) {
        QAction* a = MainMenu1->addAction(QString::fromUtf8(titre));
        a->setObjectName(QString::fromLatin1(nom));
        // A failure halfway (the library, an allocation) leaves the wheel, its lists and modes
        // as the item found them, and says so in one box.
        connect(a, &QAction::triggered, this, [this, action] {
            ProtegerAction([&] {
                ActionEntiere(this, [&] { (this->*action)(); }, ModeDistancesHoraires, EcliptiqueVisible,
                              marqueursAffiches_, etat_);
            });
        });
        return a;
    };
    Fermer1 = item("Fermer1", "Fermer", &TFormDomitude::Fermer1Click);
    Imprimer1 = item("Imprimer1", "Imprimer", &TFormDomitude::Imprimer1Click);
    Etoilesfixes1 = item("Etoilesfixes1", "Etoiles fixes", &TFormDomitude::Etoilesfixes1Click);
    MontrerZodiaque1 = item("MontrerZodiaque1", "Montrer Zodiaque", &TFormDomitude::MontrerZodiaque1Click);
    Partsinmundo1 = item("Partsinmundo1", "Parts in mundo", &TFormDomitude::Partsinmundo1Click);
    Distanceshoraires1 = item("Distanceshoraires1", "Distances horaires", &TFormDomitude::Distanceshoraires1Click);
    Domitudes1 = item("Domitudes1", "Domitudes", &TFormDomitude::Domitudes1Click);
    Domitude1 = item("Domitude1", "Choix Domitude", &TFormDomitude::Domitude1Click);

    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);

    PanelChoixDomitude =
        PanneauChoixDomitude(zone, QStringLiteral("    Choix  domitudes  "), RadioGroupDomitude, BtnChoixDomitude);
    connect(BtnChoixDomitude, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { BtnChoixDomitudeClick(); }, marqueursAffiches_, etat_); });
    });
    PanelChoixDomitude->hide();

    NewGrid = new TKStringGrid(zone);
    // Rows stay in the order they are written. ConjonctionsEtoiles sorts this list itself once it
    // is full. In the parts table below, one row holds two unrelated parts, k and k + 10, which a
    // sort on one half would also move.
    NewGrid->SetAutoSort(false);
    const char* const titresEtoiles[5] = {"P", "Etoile", "Dom P  ", "Dom Etoile", "Magn."};
    for (int i = 0; i < 5; ++i) NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(titresEtoiles[i]));
    PoliceColonneKStringGrid(*NewGrid, 0, QStringLiteral("Vespra"), 9);
    NewGrid->Columns()[0]->SetAlignment(taCenter);
    for (int i = 2; i <= 4; ++i) NewGrid->Columns()[i]->SetAlignment(taRightJustify);
    NewGrid->hide();

    GridParts = new TKStringGrid(zone);
    GridParts->SetAutoSort(false);
    for (const char* t : {"Part", "Domit", "DH", "° Pass", "Part", "Domit", "DH", "° Pass"})
        GridParts->Columns().Add()->SetCaption(QString::fromUtf8(t));
    PoliceColonneKStringGrid(*GridParts, 3, QStringLiteral("Vespra S"), 9);
    PoliceColonneKStringGrid(*GridParts, 7, QStringLiteral("Vespra S"), 9);
    GridParts->hide();

    // A: the display set of the domitude wheel, the window's own.
    ModeDistancesHoraires = false;
    // Points 1 to 15 and 22 make the sixteen of NbPointsAffiches: the two must be changed
    // together. AspectsInMundo tests this set for each pair.
    PointsAffiches.reset();
    for (int p = 1; p <= 15; ++p) PointsAffiches.set(p);
    PointsAffiches.set(22);
    NbPointsAffiches = 16;
    etat_.EtoilesMarquees.reserve(MarqueursMax);
    RoueDomitudes = true;
    EcliptiqueVisible = false;
    ImpressionDomitude = false;

    const QSize surface = OccuperEcran(this, MainMenu1);
    Image1->SetSize(surface.width(), surface.height());
    PanelChoixDomitude->move((surface.width() - PanelChoixDomitude->width()) / 2, 1);

    const QFontMetrics fm(NewGrid->font());
    const int wA = fm.horizontalAdvance(QLatin1Char('A'));
    const int largeurs[5] = {6, 15, 8, 8, 6};
    int total = 4;
    for (int i = 0; i < 5; ++i) {
        NewGrid->Columns()[i]->SetWidth(largeurs[i] * wA);
        total += largeurs[i] * wA + 1;
    }
    NewGrid->setGeometry(0, 1, total, surface.height() / 2);

    // The first drawing uses the house system of the settings. ConjonctionsEtoiles, a few lines
    // down, sets the method to 1 and draws again, because stars are placed by semi-arcs.
    etat_.Sphere = SphereDomitudeCourante(static_cast<uint8_t>(SystemeMaisons));
    CalculerDomitudes(etat_.Sphere);
    // Must follow CalculerDomitudes, whose right ascensions it reads, and come before the hour
    // distances and the drawing, both of which need the part's place for point 15.
    CalculDesParts();
    Positions[15][7] = etat_.PartsInMundo[1];
    etat_.DistancesHoraires = CalculerDistancesHoraires();
    AfficherGraphe();
    ConjonctionsEtoiles();
    show();
    ImageALaTailleDuParent(*Image1, [this] { DessinerImage(); });
    // Beyond the polar circles the wheel's semi-arcs are not the chart's houses: said once.
    const std::string raison = RaisonDomitudesDemiArcPolaires();
    if (!raison.empty()) AfficherMessage(TypeMessage::Information, raison);
}

TFormDomitude::~TFormDomitude()
{
}

void TFormDomitude::CalculDesParts()
{
    parts = CalculerPartsInMundo(etat_.Sphere);
    // The float copy, numbered from 1, is what the wheel and the page draw from, while parts,
    // numbered from 0, feeds the tables. The grid shows parts 1 to 10 in its first four columns
    // and 11 to 20 in the next four.
    for (size_t k = 0; k < parts.size(); ++k) etat_.PartsInMundo[k + 1] = static_cast<float>(parts[k].Domitude);
    GridParts->ClearAll();
    GridParts->SetRowCount(10);
    for (int k = 0; k < 10; ++k)
        for (int moitie = 0; moitie < 2; ++moitie) {
            const TPartInMundo& p = parts[k + 10 * moitie];
            const int c = 4 * moitie;
            const double d = p.Domitude / DegVersRad;
            GridParts->SetCells(c, k, VersQ(p.Nom));
            GridParts->SetCells(c + 1, k, VersQ(FormaterDegresMinutes(d)));
            GridParts->SetCells(c + 2, k, VersQ(FormatFloat("0.00", TransformeDomit_en_DH(d))));
            GridParts->SetCells(c + 3, k, VersQ(FormaterLongitudeGlyphe(p.Passage)));
        }
    AjusterColonnesKStringGrid(*GridParts, 40);
    // The whole table in view, without scroll bars.
    int largeur = 4;
    for (int i = 0; i < 8; ++i) largeur += GridParts->Columns()[i]->Width() + 1;
    GridParts->resize(largeur, (GridParts->DefaultRowHeight() + 1) * 12);
}

void TFormDomitude::AfficherGraphe()
{
    // Draws the wheel and forgets the star markers, as an action that changes what the wheel shows
    // requires. DessinerImage, used when the picture changes size, keeps the flag and puts the
    // markers back.
    marqueursAffiches_ = false;
    DessinerGraphe();
}

void TFormDomitude::DessinerImage()
{
    DessinerGraphe();
    if (marqueursAffiches_) DessinerMarqueursEtoiles();
    Image1->update();
}

void TFormDomitude::DessinerMarqueursEtoiles()
{
    // Relies on xc, yc, R and DepartRoue as DessinerGraphe left them, and on its drawing being
    // already there, since the free place for a marker is looked for among what the canvas holds.
    TCanvas& c = Image1->Canvas();
    const std::vector<float>& marquees = etat_.EtoilesMarquees;
    for (size_t k = 0; k < marquees.size(); ++k) {
        const float dt = marquees[k];
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 6;
        if (PlaceDejaMarquee(marquees, dt, Arrondi(1.1 * R), c.TextWidth("A"), k)) continue;
        c.Font.Color = CouleurPointEcran[1];
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFond;
        // Beside the body's pointer, not on it: the nearest place along the ring clear of the
        // lines and texts already drawn.
        const QString etoile = CarAnsi(0xBD);
        const int hw = c.TextWidth(etoile) / 2, hh = c.TextHeight(etoile) / 2;
        const QPoint p = PlaceLibreSurAnneau(c, xc, yc, Arrondi(1.1 * R), DepartRoue + dt, hw, hh, etoile);
        c.TextOut(p.x() - hw, p.y() - hh, etoile);
        c.Brush.Style = bsClear;
    }
}

void TFormDomitude::DessinerGraphe()
{
    TCanvas& c = Image1->Canvas();
    const int W = Image1->Picture().width(), H = Image1->Picture().height();
    DepartRoue = static_cast<float>(Pi);
    // CalculerDomitudes writes the domitude of point 15 from its longitude; the wheel shows the
    // part in mundo instead, so it is put back before the glyphs are spread.
    Positions[15][7] = etat_.PartsInMundo[1];
    // The glyphs, their retrograde marks and their labels clear their neighbours at the radius
    // they are drawn at: on a narrow picture that is more than the usual six degrees apart.
    c.Font.Name = QStringLiteral("Vespra S");
    c.Font.Size = 17;
    const int glypheEtMarque = c.TextWidth("W") / 2 + Arrondi(1.2 * c.TextWidth("a") / 2) + c.TextWidth("@") + 2;
    // A glyph with its retrograde mark on its right, as a box centred on the glyph.
    const QSize boiteRetrograde(2 * (Arrondi(1.2 * c.TextWidth("a") / 2) + c.TextWidth("@")), c.TextHeight("a"));
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 8;
    const int hw = c.TextWidth("1°11") / 2, hh = c.TextHeight("9") / 2;
    const int largeurEtiquette = std::max(c.TextWidth("000°00'"), c.TextWidth("00.00"));
    // The wheel takes its share of the width, but its labels (those moved out beyond a
    // retrograde mark the farthest) stay within the picture's height.
    r = Arrondi(0.14 * W);
    // Farthest reach from the centre, in pixels, for an inner radius rr, following the same chain
    // of factors as the lines after the loop: rr = 100 gives a rim of 115 and glyphs at 161. A
    // factor changed in one place must be changed in the other. The loop takes one pixel off r at
    // a time until the reach fits half the height, but stops at 20 even when it does not.
    auto portee = [&](int rr) {
        const int rg = Arrondi(1.4 * Arrondi(1.15 * rr));
        const double apresMarque = rg + std::hypot(boiteRetrograde.width(), boiteRetrograde.height()) / 2 +
                                   std::hypot(largeurEtiquette, 2 * hh) / 2;
        return std::max<double>(Arrondi(1.08 * rg + hw), apresMarque) + hh + 1;
    };
    while (r > 20 && portee(r) > H / 2) --r;
    R = Arrondi(1.15 * r);
    const int Rg = Arrondi(1.4 * R);
    const int rEtiquettes = Arrondi(1.08 * Rg + hw);
    // The largest of three angles: 6°, the width of a glyph with its mark over the glyph radius,
    // and the diagonal of a label over the label radius. With 30 pixels at radius 161, the second
    // is 0.186 rad, about 10.7°, and prevails over the 6°.
    const float separation = std::max({static_cast<float>(6 * DegVersRad), static_cast<float>(glypheEtMarque) / Rg,
                                       static_cast<float>(std::hypot(largeurEtiquette, 2 * hh) + 2) / rEtiquettes});
    // Fills PointsGlyphesExt and AnglesGlyphesExt from column 7, which the glyphs and labels below
    // read. It must come after the radii are settled, since the separation depends on them.
    const uint8_t nbGlyphes = EtalerAstresTheme2(7, separation);

    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Pen.Style = psSolid;
    c.FillRect(Rect(0, 0, W, H));
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    const int h = c.TextHeight("Ag");
    EcrireEnTetePage(c, EnTeteDuTheme(), 5, 0, h, {.titreGras = false});
    c.Font.Size = 8;
    const int h8 = c.TextHeight("A");
    const int k = HauteurEcran() >= 600 ? 4 : 0;
    c.Font.Name = QStringLiteral("Courier New");
    c.TextOut(5, h8 * (k + 3), "Thème de domitude");
    c.TextOut(5, h8 * (k + 4), VersQ(std::string("Domification : ") + NomsSystemesMaisons[etat_.Sphere.Methode % 12]));
    c.TextOut(5, h8 * (k + 6), "Tyche in mundo: ");
    // The longitude follows the caption, which is wider in our fonts than ten glyphs.
    const int apresLibelle = 5 + c.TextWidth("Tyche in mundo: ");
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 7;
    c.Font.Color = CouleurTrait;
    c.TextOut(std::max(10 * c.TextWidth("A") + 5, apresLibelle), h8 * (k + 6),
              VersQ(FormaterLongitudeGlyphe(Positions[15][1])));
    GridParts->move(1, 7 * h8 + h8 * (k + 1));
    PlacerTablePartsDomitude(*GridParts, *NewGrid);

    xc = W - 2 * R;
    yc = H / 2;
    DessinerAnneauDomitudes(c, xc, yc, r, R, DepartRoue, true);

    if (ModeDistancesHoraires) Dessiner_Equidistances(c, xc, yc, r, R, DepartRoue);
    else AspectsInMundo(c, xc, yc, r, H - 2, 2, 7, 7, 9, DepartRoue);

    c.Font.Name = QStringLiteral("Vespra S");
    c.Font.Size = 17;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Pen.Width = 1;
    GlyphesDomitudes(c, xc, yc, R, Arrondi(1.1 * R), Arrondi(1.25 * R), Rg, nbGlyphes, DepartRoue);
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 8;
    c.Font.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    for (int i = 1; i <= nbGlyphes; ++i) {
        const int p = PointsGlyphesExt[i];
        const QString t = ModeDistancesHoraires ? VersQ(FormatFloat("0.00", etat_.DistancesHoraires[p]))
                                                : VersQ(FormaterDegresMinutes(Positions[p][7] / DegVersRad));
        // Beyond the glyph's retrograde mark, which stands on its right.
        const double a = AnglesGlyphesExt[i] + DepartRoue;
        const double rayon = Positions[p][3] < 0 ? std::max<double>(rEtiquettes, RayonApresGlyphe(Rg, a, boiteRetrograde,
                                                                                                  QSize(c.TextWidth(t), 2 * hh)))
                                                 : rEtiquettes;
        const QPoint q = PointRoue(xc, yc, rayon, a);
        c.TextOut(q.x() - c.TextWidth(t) / 2, q.y() - hh, t);
    }
    // Column 1 of the two angles receives their places on this wheel, 0° and 270°, just before the
    // axes are drawn. The values stay there after the drawing.
    Positions[11][1] = 0;
    Positions[12][1] = 3 * Pi / 2;
    DessinerAxes(c, xc, yc, Arrondi(0.95 * Rg), R, 10, DepartRoue, 1);
    if (EcliptiqueVisible) ZodiaqueProportionnel(c, xc, yc, R, DepartRoue);
    PointsDesParts(c, etat_.PartsInMundo, xc, yc, R + 4, 5, clBlack, DepartRoue);
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    Image1->update();
}

void TFormDomitude::Dessiner_Equidistances(TCanvas& c, int X, int Y, int r0, int R0, float Start)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    DessinerRond(c, X, Y, r0, clBlack);
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 13; ++j) {
            if (j == 11 || j == 12) continue;
            const bool luminaires = i == 1 && j == 2;
            // The tolerances in hours match 7°, 6° and 5° at 15° an hour: 7 / 15 = 0.467, 6 / 15 =
            // 0.4, 5 / 15 = 0.333. Distances of 2.10 and 2.45 differ by 0.35, so they join point 1
            // to point 4, but not point 3 to point 5.
            const double e = luminaires ? 0.467 : (i == 1 ? 0.4 : 0.334);
            const double di = Positions[i][7] + Start, dj = Positions[j][7] + Start;
            if (std::fabs(etat_.DistancesHoraires[i] - etat_.DistancesHoraires[j]) <= e) {
                const QPoint a = PointRoue(X, Y, r0, di), b = PointRoue(X, Y, r0, dj);
                TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 0, 2, clGreen, 0);
            }
            const double o = (luminaires ? 7 : (i == 1 ? 6 : 5)) * DegVersRad;
            // A second, independent test on the places themselves: conjunct points get a red
            // stroke each across the ring. A pair can pass both tests, while two points on
            // opposite sides of the meridian can pass the first alone.
            if (Replie(Positions[i][7] - Positions[j][7]) <= o) {
                c.Pen.Color = clRed;
                c.Pen.Width = 2;
                LigneRadiale(c, X, Y, r0 - 20, R0, di);
                LigneRadiale(c, X, Y, r0 - 20, R0, dj);
                c.Pen.Width = 1;
            }
        }
}

void TFormDomitude::AspectsInMundo(TCanvas& c, int X, int Y, int r1, int Ybas, int BordGauche, uint8_t p1,
                                   uint8_t p2, uint8_t TaillePolice, float start)
{
    const bool papier = c.EstImprimante();
    const TColor couleursAspects[5] = {papier ? clBlack : CouleurTrait, clBlue, clRed, clBlue, clRed};
    auto couleurPoint = [&](int p) {
        if (!papier) return CouleurPointEcran[p];
        return ImpressionCouleur ? CouleurPointImpression[p] : clBlack;
    };
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = TaillePolice;
    c.Font.Style = 0;
    const int cell = Arrondi(1.3 * c.TextHeight("A"));
    // The grid is built upwards from its bottom edge: sixteen cells a side, one for the headings
    // and fifteen for the points. Cells follow the height of the symbol font, so the size of the
    // whole grid depends on TaillePolice.
    const int gauche = BordGauche, haut = Ybas - 16 * cell - 2;
    c.Pen.Color = papier ? clBlack : CouleurSecondaire;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    for (int k = 0; k <= 16; ++k) {
        Ligne(c, gauche, haut + k * cell, gauche + 16 * cell, haut + k * cell);
        Ligne(c, gauche + k * cell, haut, gauche + k * cell, haut + 16 * cell);
    }
    Ligne(c, gauche, haut, gauche + 16 * cell, haut + 16 * cell);
    c.Brush.Style = bsClear;
    auto centrer = [&](int col, int lig, const QString& t) {
        c.TextOut(gauche + col * cell + (cell - c.TextWidth(t)) / 2, haut + lig * cell + (cell - c.TextHeight(t)) / 2, t);
    };
    for (int m = 1; m <= 15; ++m) {
        c.Font.Color = couleurPoint(m);
        const QString l = CarAnsi(static_cast<unsigned char>(64 + m));
        centrer(m, 0, l);
        centrer(0, m, l);
    }
    const int epaisseur = papier ? 5 : (HauteurEcran() < 800 ? 1 : 2);
    for (int i = 1; i <= 10; ++i) {
        if (!PointsAffiches.test(i)) continue;
        for (int j = i + 1; j <= 15; ++j) {
            if (!PointsAffiches.test(j)) continue;
            // Column p1 is read for the first point and p2 for the second, so that two sets of
            // positions could be compared; both callers pass 7 twice. The glyph goes in column i
            // and row j, and as j is greater than i it falls below the diagonal.
            const int k = AspectEntreDomitudes(i, j, Positions[i][p1] - Positions[j][p2]);
            if (k < 0) continue;
            const TColor couleur = papier && !ImpressionCouleur ? clBlack : couleursAspects[k];
            // A conjunction gets its glyph but no line, its two ends being nearly the same point.
            // Squares and oppositions are dashed, with longer dashes on paper to suit its finer
            // resolution; sextiles and trines are solid.
            if (k >= 1) {
                const QPoint a = PointRoue(X, Y, r1, start + Positions[i][p1]);
                const QPoint b = PointRoue(X, Y, r1, start + Positions[j][p2]);
                const int tiret = k == 2 ? (papier ? 12 : 3) : (k == 4 ? (papier ? 60 : 14) : 0);
                TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, couleur, tiret == 0 ? 0 : 1);
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = TaillePolice;
            c.Font.Color = couleur;
            c.Brush.Style = bsClear;
            centrer(i, j, CarAnsi(GlyphesInMundo[k]));
        }
    }
}

void TFormDomitude::ZodiaqueProportionnel(TCanvas& c, int X, int Y, int R0, float Start)
{
    const bool papier = c.EstImprimante();
    const int cz = Arrondi(1.2 * R0), cg = Arrondi((R0 + cz) / 2.0);
    c.Brush.Color = papier ? clWhite : CouleurFond;
    c.Brush.Style = bsClear;
    c.Pen.Width = papier ? 3 : 1;
    c.Pen.Style = psSolid;
    const TColor couleur = papier && !ImpressionCouleur ? clBlack : clBlue;
    c.Pen.Color = couleur;
    c.Ellipse(X - cz, Y - cz, X + cz, Y + cz);
    // Sign positions by the method on show, so that the signs stand where the points do.
    for (int s = 0; s < 12; ++s) LigneRadiale(c, X, Y, R0, cz, Start + GetDomitudeFictive(etat_.Sphere, s * 30 * DegVersRad));
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 10;
    c.Font.Color = couleur;
    for (int s = 0; s < 12; ++s) {
        const QString l = QString(QLatin1Char(static_cast<char>('a' + s)));
        const QPoint p = PointRoue(X, Y, cg, Start + GetDomitudeFictive(etat_.Sphere, (s * 30 + 15) * DegVersRad));
        c.TextOut(p.x() - c.TextWidth(l) / 2, p.y() - c.TextHeight(l) / 2, l);
    }
    // The marks are 5° apart in longitude but not on the wheel, because each goes through
    // GetDomitudeFictive: equal arcs of the ecliptic cross the houses at unequal rates.
    for (int l = 0; l < 360; l += 5) LigneRadiale(c, X, Y, cz, 0.95 * cz, Start + GetDomitudeFictive(etat_.Sphere, l * DegVersRad));
}

void TFormDomitude::ConjonctionsEtoiles()
{
    // Called while the list is showing, it does no more than hide it: nothing is recomputed and no
    // star is marked.
    if (NewGrid->isVisible()) {
        NewGrid->hide();
        return;
    }
    // GetDomitudeEtoile places stars by semi-arcs, so the points must be brought back to the same
    // division before they are compared. The redraw that follows shows them there and wipes the
    // earlier markers.
    etat_.Sphere.Methode = 1;
    CalculerDomitudes(etat_.Sphere);
    AfficherGraphe();
    // The list is filled once every star is placed: a star the library fails on leaves the list
    // the window showed (the list is no part of what a failed action puts back by itself).
    std::vector<std::array<QString, 5>> lignes;
    std::vector<float> marquees;
    marquees.reserve(MarqueursMax);
    const auto remplir = [&] {
        NewGrid->ClearAll();
        for (const std::array<QString, 5>& l : lignes) {
            NewGrid->AddRow();
            const int row = NewGrid->RowCount() - 1;
            for (int c = 0; c < 5; ++c) NewGrid->SetCells(c, row, l[static_cast<size_t>(c)]);
        }
        etat_.NbLignesEtoiles = static_cast<int>(lignes.size());
        etat_.EtoilesMarquees = marquees;
    };

    auto marquer = [&](double dt) {
        // The limit applies to the markers alone; the row is added by the caller whether or not
        // the marker was kept.
        if (static_cast<int>(marquees.size()) >= MarqueursMax) return;
        marquees.push_back(static_cast<float>(dt));
    };
    // Mind the units: dP arrives in degrees, dE in radians, and only the latter is converted here.
    auto ligne = [&](const QString& P, const TEtoileCatalogue& e, double dP, double dE) {
        lignes.push_back({P, VersQ(e.Nom), VersQ(FormaterDegresMinutes(dP)), VersQ(FormaterDegresMinutes(dE / DegVersRad)),
                          std::isnan(e.Magnitude) ? QString() : VersQ(FormatFloat("0.00", e.Magnitude))});
    };

    const std::string chemin = CheminFichier("EtFixFull.cat");
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        AfficherMessage(TypeMessage::Erreur,
                        MessageErreurFichier("de lire", "EtFixFull.cat",
                                             std::error_code(errno ? errno : ENOENT, std::generic_category())));
        remplir();
        Image1->update();
        return;
    }
    std::string brute;
    size_t numero = 0;
    while (std::getline(f, brute)) {
        ++numero;
        // The file is opened in binary mode, so the carriage return of a Windows line ending
        // reaches the string and would stay attached to the last field.
        if (!brute.empty() && brute.back() == '\r') brute.pop_back();
        std::optional<TEtoileCatalogue> e;
        try {
            e = LireLigneCatalogue(Cp1252VersUtf8(brute));
        } catch (const EConvertError& erreur) {
            AfficherMessage(TypeMessage::Erreur, ErreurLigneFichier("EtFixFull.cat", numero, erreur.what()));
            // Reading stops at the first row that cannot be converted, but the conjunctions found
            // before it are still listed and marked below.
            break;
        }
        if (!e) continue;
        double alpha, delta;
        if (!PositionEtoileALaDate(*e, JourJulien, alpha, delta)) continue;
        // Keeps the stars that rise and set at this latitude; the others have no finite semi-arcs
        // to measure them by. At 48.85°, a star of declination 45° is left out, because 90 - 45 =
        // 45 is smaller than 48.85.
        if (!(std::fabs(etat_.Sphere.Latitude) < Pi / 2 - std::fabs(delta))) continue;
        const double dE = GetDomitudeEtoile(etat_.Sphere, delta, alpha);
        const bool brillante = e->Magnitude <= 2.0;
        for (int t = 1; t <= 15; ++t) {
            if (t == 14) continue;
            const double dt = Positions[t][7];
            if (Replie(dE - dt) <= OrbeEtoile) {
                if (brillante) marquer(dt);
                ligne(CarAnsi(static_cast<unsigned char>(64 + t)) + QStringLiteral(" m"), *e, dt / DegVersRad, dE);
            }
            // The two angles are tested at their opposite ends as well, the Descendant and the
            // lower meridian. These rows bear the same letter with "u" instead of "m", so the list
            // tells the two ends apart.
            if (t == 11 || t == 12) {
                const double dO = NormaliserAngle(dt + Pi);
                if (Replie(dE - dO) <= OrbeEtoile) {
                    if (brillante) marquer(dO);
                    // About one second of arc is added to the displayed value, so a place that
                    // rounding left at 179.9999° reads as 180° and not as a minute less. The test
                    // and the marker use the exact dO.
                    ligne(CarAnsi(static_cast<unsigned char>(64 + t)) + QStringLiteral(" u"), *e,
                          dO / DegVersRad + 0.00027, dE);
                }
            }
        }
    }
    remplir();
    // The markers are drawn before the flag is raised, so a failure while drawing them does not
    // leave the window believing they are shown.
    DessinerMarqueursEtoiles();
    marqueursAffiches_ = true;
    if (NewGrid->RowCount() > 1) {
        NewGrid->Columns()[0]->SetSortOrder(csAsc);
        NewGrid->Sort();
    }
    AjusterColonnesKStringGrid(*NewGrid, 60);
    int largeur = 10;
    for (int i = 0; i < 5; ++i) largeur += NewGrid->Columns()[i]->Width() + 1;
    // Room for the rows and three more, capped by the picture: with rows of 18 pixels, ten
    // conjunctions ask for 19 x 13 = 247. Beyond the cap the list scrolls.
    const int hauteur = std::min((NewGrid->DefaultRowHeight() + 1) * (NewGrid->RowCount() + 3),
                                 Image1->height() - 2);
    NewGrid->setGeometry(0, 1, largeur, hauteur);
    PlacerTablePartsDomitude(*GridParts, *NewGrid);
    Image1->update();
}

// --- Menu ---------------------------------------------------------------------------------------

void TFormDomitude::Fermer1Click() { close(); }

void TFormDomitude::Etoilesfixes1Click()
{
    NewGrid->setVisible(!NewGrid->isVisible());
    PlacerTablePartsDomitude(*GridParts, *NewGrid);
}

void TFormDomitude::MontrerZodiaque1Click()
{
    // Showing the zodiac redraws the wheel by the current method without star markers. Hiding it
    // goes on to ConjonctionsEtoiles, which returns the wheel to semi-arcs and marks the stars
    // again, or just closes the list if it is open.
    EcliptiqueVisible = !EcliptiqueVisible;
    AfficherGraphe();
    if (!EcliptiqueVisible) ConjonctionsEtoiles();
    // Named again once the wheel is drawn: a failure before keeps the item's name with the wheel.
    MontrerZodiaque1->setText(EcliptiqueVisible ? QStringLiteral("Cacher Zodiaque") : QStringLiteral("Montrer Zodiaque"));
}

void TFormDomitude::Partsinmundo1Click()
{
    GridParts->setVisible(!GridParts->isVisible());
    PlacerTablePartsDomitude(*GridParts, *NewGrid);
}

void TFormDomitude::Distanceshoraires1Click()
{
    // No computation is needed: the hour distances were stored in etat_ by the constructor, and
    // the flag makes the drawing use them for the labels and for the lines inside the wheel.
    ModeDistancesHoraires = true;
    AfficherGraphe();
}

void TFormDomitude::Domitudes1Click()
{
    ModeDistancesHoraires = false;
    AfficherGraphe();
}

void TFormDomitude::Domitude1Click()
{
    PanelChoixDomitude->show();
    PanelChoixDomitude->raise();
}

void TFormDomitude::BtnChoixDomitudeClick()
{
    const uint8_t methode = static_cast<uint8_t>(RadioGroupDomitude->checkedId() + 1);
    etat_.Sphere.Methode = methode;
    PanelChoixDomitude->hide();
    // Run for each choice, since it refreshes the right ascensions and declinations that the loop
    // below feeds to DomitudeParMethode. For method 1 its semi-arc places are already the answer.
    CalculerDomitudes(etat_.Sphere);
    if (methode != 1) {
        // The points of the chart by the chosen division; the Ascendant, the MC and the South
        // Node keep their places by definition.
        for (int i = 1; i <= 16; ++i) {
            if (i == 11 || i == 12) continue;
            Positions[i][7] = DomitudeParMethode(methode, AscDroites[12], etat_.Sphere.Latitude, AscDroites[i],
                                                 Declinaisons[i]);
        }
        // Point 22 was set opposite the semi-arc place of 13, which the loop has just replaced, so
        // it has to be derived again.
        Positions[22][7] = NormaliserAngle(Positions[13][7] + Pi);
    }
    AfficherGraphe();
    // The stars are looked up for method 1 alone, the division they are placed by. With the others
    // the wheel stays without markers.
    if (methode == 1) ConjonctionsEtoiles();
}

void TFormDomitude::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == QStringLiteral("U")) {
        // The local measures of this window's chart, lent to this action, computed as the menu's
        // command computes them: not through that command, whose start reads the main window's
        // rows, another client's chart once another chart window is the active one.
        if (FenetreEnregistree("TFormLocal"))
            ProtegerAction([this] {
                const TCommandeFenetres commande;
                // The order matters: the chart is computed first, then copied, and the window that
                // reads it is opened last. It receives this window's parent, not this window, so
                // it outlives the closing of the wheel.
                CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
                CopierRadix();
                CreerFenetreEnregistree("TFormLocal", parentWidget());
            });
        return;
    }
    if (!ToucheAideOuFermeture(*this, event, "Theme de domitude.htm")) QWidget::keyPressEvent(event);
}

void TFormDomitude::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event; the flag lets the printer's pen be reset
    // once.
    if (!restaure) {
        restaure = true;
        ReinitialiserCrayonImprimante();
    }
    QWidget::closeEvent(event);
}

// --- The page -----------------------------------------------------------------------------------

void TFormDomitude::ImprimerTableauParts(TCanvas& c, int X, int Ybas, int)
{
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 6;
    const int b = Arrondi(1.3 * c.TextHeight("A")), cw = Arrondi(1.2 * c.TextWidth("a"));
    const int hSymb = c.TextHeight("A");
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    // Centres the small symbol text on the taller Arial line: with heights of 30 and 22 it is
    // lowered by 4.
    const int decalage = (c.TextHeight("A") - hSymb) / 2;
    // The frame is eleven rows high: ten of parts, plus half a row of margin above and below. It
    // starts 21.5 rows above Ybas and so ends 10.5 rows above it. The second half begins 21
    // character widths after the first, 2 past the dividing line.
    const int top = Ybas - Arrondi(21.5 * b);
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(X - 3 * cw - 10, top, X + 36 * cw, top + 11 * b);
    Ligne(c, X + 16 * cw, top, X + 16 * cw, top + 11 * b);
    c.Font.Color = clBlack;
    c.TextOut(X - 3 * cw, top + b / 2 - 2 * b, "Domitudes et degrés de passage des parts in mundo");
    const int x0 = X - 3 * cw;
    for (int k = 0; k < 10; ++k) {
        const int y = top + b / 2 + k * b;
        for (int moitie = 0; moitie < 2; ++moitie) {
            const TPartInMundo& p = parts[k + 10 * moitie];
            const int x = x0 + 21 * cw * moitie;
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = 8;
            c.TextOut(x, y, VersQ(p.Nom));
            c.TextOut(x + 7 * cw, y, VersQ(FormaterDegresMinutes(p.Domitude / DegVersRad)));
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = 6;
            c.TextOut(x + 14 * cw, y + decalage, VersQ(FormaterLongitudeGlyphe(p.Passage)));
        }
    }
}

void TFormDomitude::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait,
                                {.enCours = true,
                                 .entrer = [this] { ImpressionDomitude = true; },
                                 .sortir = [this] { ImpressionDomitude = false; }});
    // A refused print still resets the printer's pen, and leaves before anything touches the
    // page's canvas.
    if (!travail.Confirmee()) {
        ReinitialiserCrayonImprimante();
        return;
    }
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    const int m = Arrondi(0.02 * PW);
    // Sizes follow the page width: at 2400 dots the margin m is 48, the centre stands at 1200
    // across and 1368 down, r0 is 432 and R0 is 562.
    const int X = PW / 2, Y = Arrondi(1.1 * X) + m;
    const int r0 = Arrondi(0.18 * PW), R0 = Arrondi(1.3 * r0);
    const float depart = static_cast<float>(Pi);
    c.Pen.Color = clBlack;
    c.Pen.Width = 6;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(m, m, PW - m, PH - m);
    c.Pen.Width = 2;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    const int h = c.TextHeight("A"), x = m + c.TextWidth("A");
    EcrireEnTetePage(c, EnTeteDuTheme(), x, m + h, h);
    c.TextOut(x, m + 6 * h, "Thème de Domitude");
    c.TextOut(x, m + 7 * h, VersQ(std::string("Domification : ") + NomsSystemesMaisons[etat_.Sphere.Methode % 12]));
    c.Font.Size = 8;
    const int h8 = c.TextHeight("A");
    c.TextOut(PW - m - c.TextWidth(VersQ(std::string("xx") + BanniereProduit + "xxx")), PH - m - 2 * h8,
              VersQ(BanniereProduit));

    ImprimerCouronneSignes(X, Y, r0, R0, depart, 17);
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 10;
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    for (int k = 0; k <= 11; ++k) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = ImpressionCouleur && FondsSignesColores ? CouleurFondSigneImpression[k % 4] : clWhite;
        const QString t = QString::fromLatin1(NumerosMaisons[k + 1]);
        const QPoint p = PointRoue(X, Y, (r0 + R0) / 2, depart + (k * 30 + 15) * DegVersRad);
        c.TextOut(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(t) / 2, t);
    }
    c.Font.Style = 0;
    c.Brush.Style = bsClear;

    const int Rg = Arrondi(1.4 * R0), R11 = Arrondi(1.1 * R0), R13 = Arrondi(1.3 * R0);
    // The axes first: the fixed stars' marks and the glyphs' pointers are drawn over them.
    const int Q = Arrondi(0.95 * Rg), P6 = Arrondi(0.06 * R13);
    const TColor axe = ImpressionCouleur ? clRed : clBlack;
    c.Pen.Color = axe;
    c.Pen.Width = 1;
    c.Brush.Color = axe;
    c.Brush.Style = bsSolid;
    auto pt = [&](double rayon, double angle) { return PointRoue(X, Y, rayon, depart + angle); };
    // The head of an arrow at the Ascendant, and at the Descendant the notched tail of the same
    // arrow. The points are given as domitudes, with pt adding the wheel's starting angle.
    c.Polygon({pt(Q, 0), pt(0.92 * Q, -3 * DegVersRad), pt(0.95 * Q, 0), pt(0.92 * Q, 3 * DegVersRad)});
    c.Polygon({pt(0.92 * Q, Pi), pt(Q, Pi - 3 * DegVersRad), pt(0.97 * Q, Pi), pt(Q, Pi + 3 * DegVersRad)});
    c.Pen.Width = 6;
    LigneRadiale(c, X, Y, 0.95 * Q, R0, depart);
    LigneRadiale(c, X, Y, 0.92 * Q, R0, depart + Pi);
    c.Pen.Width = 1;
    if (ImpressionCouleur) {
        c.Pen.Color = clRed;
        c.Brush.Color = static_cast<TColor>(0xFF8000);
    }
    DessinerMarquesMilieuDuCiel(c, X, Y, Q, P6, depart + 3 * Pi / 2);
    c.Pen.Width = 6;
    c.Pen.Color = axe;
    LigneRadiale(c, X, Y, Q - P6, R0, depart + 3 * Pi / 2);
    LigneRadiale(c, X, Y, Q - P6, R0, depart + Pi / 2);
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 14;
    c.Pen.Color = clBlack;
    // A retrograde mark stands on its glyph's right: the glyph and its mark are one box, spread
    // apart from the next body's at least by its diagonal.
    const int hwa = c.TextWidth("a") / 2;
    const double corde = std::hypot(std::max(c.TextWidth("W"), Arrondi(2.1 * hwa) + c.TextWidth("@")),
                                    c.TextHeight("a")) + 2;
    // Turns the diagonal into the angle it spans as a chord at the glyph radius: 120 dots at
    // radius 787 give 2 x asin(0.0762) = 0.153 rad, about 8.7°. The limit of 1 keeps the arcsine
    // defined when the box is wider than the circle.
    const float separation =
        std::max(static_cast<float>(6 * DegVersRad), static_cast<float>(2 * std::asin(std::min(1.0, corde / (2.0 * Rg)))));
    // Overwrites the shared spread angles with those of the page. The window does not need them
    // back, since DessinerGraphe spreads the glyphs again for each drawing.
    const uint8_t nbGlyphes = EtalerAstresTheme2(7, separation);
    GlyphesDomitudes(c, X, Y, R0, R11, R13, Rg, nbGlyphes, depart);

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 8;
    const int w = Arrondi(1.3 * c.TextHeight("9"));
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 8;
    c.Font.Color = clBlack;
    c.TextOut(m + w, PH - m - 18 * w, "Aspects in mundo");
    AspectsInMundo(c, X, Y, r0, PH - m - w, m + w, 7, 7, 8, depart);
    ImprimerTableauParts(c, X, PH - m - w, w);

    if (NewGrid->RowCount() > 0) {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 7;
        c.Font.Color = clBlack;
        c.Brush.Style = bsClear;
        c.TextOut(X + R0, m + 2 * h8 - w, "Conjonctions aux étoiles fixes (Magn. <= 2)");
        const int dy = Arrondi(0.2 * c.TextHeight("9"));
        int n = 0;
        for (int row = 0; row < NewGrid->RowCount(); ++row) {
            // Fainter stars stay in the window's list and are left off the page. n counts the
            // printed rows, not the grid's, so skipped stars leave no gaps.
            if (TexteVersReel(NewGrid->Cells(4, row).toStdString()) > 2.0) continue;
            ++n;
            const int y = m + 2 * h8 + dy + n * w;
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = 6;
            c.TextOut(X + R0 + w, y, NewGrid->Cells(0, row));
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = 7;
            c.TextOut(X + R0 + 4 * w, y, NewGrid->Cells(1, row));
        }
    }
    if (const std::vector<float>& marquees = etat_.EtoilesMarquees; !marquees.empty()) {
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 7;
        c.Font.Color = ImpressionCouleur ? clRed : clBlack;
        // A star marks the place of the body it meets, beside that body's pointer: the nearest
        // place along the ring clear of the lines and texts already drawn.
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        for (size_t k = 0; k < marquees.size(); ++k) {
            if (PlaceDejaMarquee(marquees, marquees[k], R11, c.TextWidth(CarAnsi(0xBD)), k)) continue;
            const QString t = CarAnsi(0xBD);
            const int hw = c.TextWidth(t) / 2, hh = c.TextHeight(t) / 2;
            const QPoint p = PlaceLibreSurAnneau(c, X, Y, R11, depart + marquees[k], hw, hh, t);
            c.TextOut(p.x() - hw, p.y() - hh, t);
        }
        c.Brush.Style = bsClear;
    }
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 7;
    c.Font.Color = clBlack;
    const int hw = c.TextWidth("111°11") / 2, hh = c.TextHeight("29°") / 2;
    // The glyphs are spread for their own width; a degree wider than its glyph that would touch
    // the one written before, or stand so close beside it that both read as one number, steps
    // outwards until it stands free.
    std::vector<std::pair<QRect, QString>> degres;
    for (int i = 1; i <= nbGlyphes; ++i) {
        const int p = PointsGlyphesExt[i];
        const QString t = VersQ(FormaterDegresMinutes(Positions[p][7] / DegVersRad));
        int r = Arrondi(1.1 * Rg + hw);
        QPoint q;
        QRect boite;
        // Tries up to twenty places, each half a text height farther out, and stops at the first
        // that is clear of the labels already written. If none is, the last one tried is used, so
        // the label is written in any case. This r is local and hides the wheel's own radius.
        for (int pas = 0; pas < 20; ++pas, r += hh) {
            q = PointRoue(X, Y, r, AnglesGlyphesExt[i] + depart);
            boite = QRect(q.x() - c.TextWidth(t) / 2, q.y() - hh, c.TextWidth(t), 2 * hh);
            if (std::none_of(degres.begin(), degres.end(), [&](const std::pair<QRect, QString>& d) {
                    return d.first.intersects(boite) || TextesSeLisentEnUn(d.first, d.second, boite, t);
                }))
                break;
        }
        degres.emplace_back(boite, t);
        c.TextOut(boite.x(), boite.y(), t);
    }

    PointsDesParts(c, etat_.PartsInMundo, X, Y, R0 + 14, 14, CouleurTrait, depart);
    travail.Terminer();
}

VESPRA_FENETRE(TFormDomitude);
