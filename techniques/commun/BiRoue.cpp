#include "techniques/commun/BiRoue.h"
#include "drawing/PlaceLibre.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "drawing/TexteCentre.h"

namespace {
constexpr int Ascendant = 11, MilieuDuCiel = 12;
// The columns of Positions that an exchange of the charts touches.
constexpr int ColonnesEchangees[4] = {2, 4, 5, 6};


// The letter of a point in the grid: 'A' to 'O' for points 1 to 15, 'Q' for point 16.
QString LettreGrille(int p) { return CarAnsi(p == 16 ? 'Q' : 64 + p); }

// Quadrant systems put the Ascendant and the MC on cusps 1 and 10: the axes stand in their place.
bool AxesSurCuspides(bool toujours)
{
    if (toujours) return true;
    switch (SystemeMaisons) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: return true;
    default: return false;
    }
}

void LignesMaisons(TCanvas& c, int X, int Y, int r1, int r2, const float* cuspides, float depart, TColor couleur,
                   bool sansAxes)
{
    c.Pen.Color = couleur;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    for (int k = 1; k <= 12; ++k) {
        if (AxesSurCuspides(sansAxes) && (k == 1 || k == 10)) continue;
        LigneRadiale(c, X, Y, r1, r2, cuspides[k] + depart);
    }
}

// The numerals beside the circle of radius `rayon` (inside it when `dedans`), not on it, each at
// the nearest place along its ring clear of the lines and texts already drawn.
void NumerosMaisonsRoue(TCanvas& c, int X, int Y, int rayon, const float* cuspides, float depart, bool dedans)
{
    const int premiere = SystemeMaisons == 4 ? 2 : 1;
    for (int k = 1; k <= 12; ++k) {
        const double milieu = MiPointAngulaire(cuspides[k], cuspides[k % 12 + 1]);
        const QString n = VersQ(NumerosMaisons[(k + premiere - 2) % 12 + 1]);
        const int hw = c.TextWidth(n) / 2, hh = c.TextHeight(n) / 2;
        const int ecart = static_cast<int>(std::ceil(std::hypot(hw, hh))) + 2;
        const QPoint P = PlaceLibreSurAnneau(c, X, Y, dedans ? rayon - ecart : rayon + ecart, milieu + depart, hw, hh, n);
        c.TextOut(P.x() - hw, P.y() - hh, n);
    }
}

// One ring of glyphs: a pointer from the true longitude on R1 to the spread angle, the letter, "@"
// for a retrograde point, and the degree within the sign.
struct AnneauGlyphes {
    const float* angles;
    const uint8_t* points;
    int n;
    std::function<double(int)> longitude, vitesse;
    TPenStyle stylePointeur;
    int rPointeur, rGlyphe, rDegre;
    uint8_t taille;
    double arobaseBas, arobaseDroite;
    bool point;
    bool pointMesureA;
};

// A pointer from its true longitude to its glyph: straight when it meets none of the boxes
// `obstacles` (the ring inside's glyphs and degrees), else bent to cross their ring along the
// nearest radius where it passes beside them (a pointer cut around a label would stand the label
// on it).
std::vector<QPoint> CheminPointeurBiRoue(int X, int Y, QPoint a, QPoint b, const std::vector<QRect>& obstacles)
{
    const auto libre = [&](QPoint u, QPoint v) {
        const auto m = MorceauxHorsBoites(u, v, obstacles, 2);
        return m.size() == 1 && m.front().first == u && m.front().second == v;
    };
    if (obstacles.empty() || libre(a, b)) return {a, b};
    const double ra = std::hypot(a.x() - X, a.y() - Y), rb = std::hypot(b.x() - X, b.y() - Y);
    double dedans = rb, dehors = ra;
    for (const QRect& r : obstacles) {
        const double dx = std::max({r.left() - X, 0, X - r.right()}), dy = std::max({r.top() - Y, 0, Y - r.bottom()});
        dedans = std::min(dedans, std::hypot(dx, dy));
        for (const QPoint& k : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            dehors = std::max(dehors, std::hypot(double(k.x() - X), double(k.y() - Y)));
    }
    dedans = std::max(dedans - 3, ra + 1);
    dehors = std::min(dehors + 3, rb - 1);
    if (dehors <= dedans) return {a, b};
    // Across that ring near the glyph's own angle first: the bend inside the ring is a chord that
    // meets nothing, the one outside it stays short.
    const double aa = std::atan2(-(a.y() - Y), a.x() - X), ab = std::atan2(-(b.y() - Y), b.x() - X);
    const double milieu = aa + std::remainder(ab - aa, 2 * Pi) / 2;
    for (const double centre : {ab, milieu})
        for (int n = 0; n <= 90; ++n)
            for (int sens : {1, -1}) {
                const double t = centre + sens * n * (Pi / 360);
                const QPoint u = PointRoue(X, Y, dedans, t), v = PointRoue(X, Y, dehors, t);
                if (libre(a, u) && libre(u, v) && libre(v, b)) return {a, u, v, b};
            }
    return {a, b};
}

void EcrireDegresAnneauBiRoue(TCanvas& c, DegresAnneauBiRoue& d)
{
    if (d.canvas == &c) {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 7;
        c.Font.Style = 0;
        c.Font.Color = d.encre;
        // Where the rings are too crowded for a clear place, a pointer or a cusp line still runs
        // under the label: it stands on a box of the background.
        c.Brush.Style = bsSolid;
        c.Brush.Color = d.fond;
        RetenirGlyphesRoue(c, d.X, d.Y, d.boites);
        for (const auto& [angle, texte] : d.libelles) {
            const QPoint P = CentreLibreSurRoue(c, d.X, d.Y, d.rayon, angle, d.lw, d.lh, texte);
            c.TextOut(P.x() - d.lw, P.y() - d.lh, texte);
        }
        c.Brush.Style = bsClear;
    }
    d = {};
}

void DessinerAnneau(TCanvas& c, int X, int Y, int R1, float depart, TColor encre, TColor fond, const AnneauGlyphes& a,
                    DegresAnneauBiRoue& degresEnAttente, const std::vector<QRect>& obstacles = {})
{
    const int n = std::clamp(a.n, 0, 29);
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Style = 0;
    c.Font.Size = a.taille;
    const int dl = c.TextWidth("a") / 2, hl = c.TextHeight("a") / 2;
    // The box of a glyph with its retrograde mark, from the glyph's corner.
    auto boiteGlyphe = [&](int p, const QPoint& coin, const QString& lettre) {
        QRect b(coin, QSize(c.TextWidth(lettre), c.TextHeight(lettre)));
        if (a.vitesse(p) < 0 && a.point) {
            const int x0 = coin.x() + Arrondi(a.arobaseDroite * (a.pointMesureA ? dl : b.width() / 2));
            const int y0 = coin.y() + (a.pointMesureA ? 2 * hl : Arrondi(a.arobaseDroite * (b.width() / 2)));
            b |= QRect(x0 - 2, y0 - 2, 5, 5);
        } else if (a.vitesse(p) < 0) {
            c.Font.Size = 13;
            b |= QRect(coin + QPoint(Arrondi(a.arobaseDroite * (b.width() / 2)), Arrondi(a.arobaseBas * (b.width() / 2))),
                       QSize(c.TextWidth("@"), c.TextHeight("@")));
            c.Font.Size = a.taille;
        }
        return b;
    };
    // The glyphs, each with its retrograde mark, spread on their ring as far apart as their boxes
    // need (evenly, on a ring too small for them all).
    float angles[31];
    uint8_t points[31];
    double corde = 0;
    for (int i = 1; i <= n; ++i) {
        angles[i] = a.angles[i];
        points[i] = a.points[i];
        const int p = a.points[i];
        if (p < 1 || p > NbPoints || !PointsAffiches.test(p)) continue;
        const QRect b = boiteGlyphe(p, QPoint(0, 0), CarAnsi(static_cast<unsigned char>(GlyphePoint[p])));
        corde = std::max(corde, std::hypot(b.width(), b.height()) + 2);
    }
    if (n > 1 && a.rGlyphe > 0) {
        const float separation = static_cast<float>(std::min(2 * std::asin(std::min(1.0, corde / (2.0 * a.rGlyphe))),
                                                             0.99 * 2 * Pi / n));
        EtalerAngles(angles, points, static_cast<uint8_t>(n), separation);
    }
    std::vector<QRect> boites;
    std::vector<std::pair<float, int>> degres;
    for (int i = 1; i <= n; ++i) {
        const int p = points[i];
        if (p < 1 || p > NbPoints || !PointsAffiches.test(p)) continue;
        const double angle = angles[i] + depart;
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Style = 0;
        c.Font.Size = a.taille;
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const int dlp = c.TextWidth(lettre) / 2;
        // The cusp lines and axes cross the ring: the glyph with its retrograde mark takes the
        // nearest free place along it, its pointer and degree turned to it.
        const QPoint coin0(-dlp, -c.TextHeight(lettre) / 2);
        const QRect etendueGlyphe = boiteGlyphe(p, coin0, lettre);
        c.Font.Size = a.taille;
        const QPoint g =
            PlaceLibreSurAnneau(c, X, Y, a.rGlyphe, angle, dlp, c.TextHeight(lettre) / 2, lettre, etendueGlyphe);
        const double vers = std::atan2(-(g.y() - Y), g.x() - X);
        const int x = g.x() - dlp, y = g.y() - c.TextHeight(lettre) / 2;
        boites.push_back(boiteGlyphe(p, QPoint(x, y), lettre));
        // The pointer stops short of its glyph, and passes behind the glyphs of the ring inside.
        std::vector<QRect> evitees = obstacles;
        evitees.push_back(boites.back());
        c.Pen.Color = encre;
        c.Pen.Width = 1;
        c.Pen.Style = a.stylePointeur;
        const std::vector<QPoint> chemin = CheminPointeurBiRoue(
            X, Y, PointRoue(X, Y, R1, a.longitude(p) + depart), PointRoue(X, Y, a.rPointeur, vers), obstacles);
        // Where no bend clears the ring inside, the pointer goes round the glyph it meets rather
        // than being cut around it (a glyph in a gap of a line reads as written on it).
        for (size_t k = 0; k + 1 < chemin.size(); ++k) LigneAutourBoites(c, chemin[k], chemin[k + 1], evitees, 1);
        c.Pen.Style = psSolid;

        // The cusp lines and axes run under the ring: the glyph stands on a box of the background.
        c.Brush.Style = bsSolid;
        c.Brush.Color = fond;
        c.Font.Color = CouleurPointEcran[p];
        c.TextOut(x, y, lettre);
        if (a.vitesse(p) < 0 && a.point) {
            const int x0 = x + Arrondi(a.arobaseDroite * (a.pointMesureA ? dl : dlp));
            const int y0 = y + (a.pointMesureA ? 2 * hl : Arrondi(a.arobaseDroite * dlp));
            c.Pen.Color = CouleurPointEcran[p];
            c.Brush.Style = bsSolid;
            c.Brush.Color = CouleurPointEcran[p];
            c.Ellipse(x0 - 2, y0 - 2, x0 + 3, y0 + 3);
        } else if (a.vitesse(p) < 0) {
            c.Font.Size = 13;
            c.TextOut(x + Arrondi(a.arobaseDroite * dlp), y + Arrondi(a.arobaseBas * dlp), QStringLiteral("@"));
        }
        c.Brush.Style = bsClear;
        degres.emplace_back(static_cast<float>(NormaliserAngle(vers - depart)), p);
    }

    // The degrees within the sign, spread on their own ring, written once the wheel is drawn.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Color = encre;
    const int lw = c.TextWidth("29°51") / 2, lh = c.TextHeight("2") / 2;
    const int m = static_cast<int>(degres.size());
    float anglesDegres[31];
    uint8_t rangs[31];
    for (int k = 1; k <= m; ++k) {
        anglesDegres[k] = degres[k - 1].first;
        rangs[k] = static_cast<uint8_t>(k - 1);
    }
    if (m > 1 && a.rDegre > 0) {
        const double cordeDegre = std::hypot(2.0 * lw, 2.0 * lh) + 2;
        const float separation = static_cast<float>(
            std::min(2 * std::asin(std::min(1.0, cordeDegre / (2.0 * a.rDegre))), 0.99 * 2 * Pi / m));
        EtalerAngles(anglesDegres, rangs, static_cast<uint8_t>(m), separation);
    }
    degresEnAttente = {&c, X, Y, a.rDegre, lw, lh, encre, fond, std::move(boites), {}};
    for (int k = 1; k <= m; ++k)
        degresEnAttente.libelles.emplace_back(anglesDegres[k] + depart,
                                              VersQ(FormaterDegreDansSigne(a.longitude(degres[rangs[k]].second))));
}

// Shell sort of the inner set, then the pairs closer than their share of the separation moved
// apart, each half the shortfall.
void TrierInterieur(uint8_t n, float separation)
{
    for (int i = 1; i <= n; ++i) AnglesGlyphesExt[i] = static_cast<float>(NormaliserAngle(AnglesGlyphesExt[i]));
    TrierAnglesTheme2(n);
    float* a = AnglesGlyphesExt;
    for (int m = n; m >= 2; --m)
        for (int i = 1; i <= m - 1; ++i) {
            const double besoin = static_cast<double>(separation) * (m - i);
            if (besoin > static_cast<double>(a[m]) - a[i]) {
                a[i] = static_cast<float>((a[m] + a[i] - besoin) / 2);
                a[m] = static_cast<float>((besoin + a[i] + a[m]) / 2);
            }
        }
}

}  // namespace

bool TraitAspectBiRoue(int n, bool papier, uint8_t& style, int& tiret)
{
    switch (n) {
    case 3: case 5: case 7: style = 1; tiret = papier ? 12 : 3; return true;
    case 4: case 6: style = 0; tiret = 10; return true;
    case 8: style = 2; tiret = papier ? 60 : 14; return true;
    case 9: style = 1; tiret = papier ? 60 : 14; return true;
    default: return false;
    }
}

TVarianteBiRoue VarianteRevolutionSolaire() { return {}; }

TVarianteBiRoue VarianteRevolutionLunaire()
{
    TVarianteBiRoue v;
    v.facteurR0 = 0.125;
    v.facteurA = 2.35;
    v.facteurRg = 1.28;
    v.facteurCe = 0;
    v.facteurEe = 1.11;
    v.pointeurExterieurMilieuEtiquette = true;
    v.arobaseExterieurBas = 0.01;
    v.tailleGlyphesExterieur = 11;
    v.couleurMaisonsExterieur = 0xFF8B02;
    v.copieExterieur = false;
    v.etiquetteExterieur = QStringLiteral("RL  (Ext.)");
    v.etiquetteInterieur = QStringLiteral("Natal  (Int.)");
    v.facteurCopie = 0;
    return v;
}

TBiRoue::TBiRoue(const TVarianteBiRoue& variante) : Variante(variante) {}

TColor TBiRoue::Fond() const { return Variante.fondCouleurTheme ? CouleurFond : clWhite; }
TColor TBiRoue::Encre() const { return Variante.fondCouleurTheme ? CouleurTrait : clBlack; }
int TBiRoue::TailleGrille() const { return Variante.grillePetitEcran && HauteurEcran() <= 599 ? 8 : 9; }

double TBiRoue::LongitudeExterieure(int p) const
{
    return Positions[p][Variante.copieExterieur ? 2 : 1];
}

double TBiRoue::VitesseExterieure(int p) const
{
    return Positions[p][Variante.copieExterieur ? 4 : 3];
}

const float* TBiRoue::CuspidesExterieures() const { return Variante.copieExterieur ? cuspidesCopie : Cuspides; }

void TBiRoue::Geometrie(TCanvas& c)
{
    const TVarianteBiRoue& v = Variante;
    const TRect r = c.ClipRect();
    W = r.Width();
    H = r.Height();
    R0 = Arrondi(v.facteurR0 * H);
    // The outer house numbers, the farthest texts, stand at 1.03 A: a picture too narrow for the
    // wheel gets a smaller one, and the wheel never leaves it on either side.
    const double porteeParR0 = 1.03 * v.facteurA * v.facteurR1;
    const int marge = 12;
    if (porteeParR0 * R0 + marge > W / 2.0) R0 = std::max(10, static_cast<int>((W / 2.0 - marge) / porteeParR0));
    R1 = Arrondi(v.facteurR1 * R0);
    cx = Arrondi(W - v.facteurCentre * R1);
    const int portee = static_cast<int>(std::ceil(porteeParR0 * R0)) + marge;
    cx = std::max(std::min(cx, W - portee), std::min(portee, W / 2));
    cy = H / 2 + 10;
    Rc = Arrondi(v.facteurCopie * R1);
    xEntete = cx - Arrondi(2.4 * R1);
    A = Arrondi(v.facteurA * R1);
    Rm = (R1 + A) / 2;
    Rg = Arrondi(v.facteurRg * R1);
    Rp = Arrondi(v.facteurRp * R1);
    Rd = Arrondi(v.facteurRd * Rg);
    Ce = v.facteurCe > 0 ? Arrondi(v.facteurCe * Rm) : (Rm + A) / 2;
    Ee = Arrondi(v.facteurEe * Ce);
    De = v.pointeurExterieurMilieuEtiquette ? (Ce + Ee) / 2 : (Rm + Ce) / 2;
    Rn = Arrondi(1.03 * A);
    Ai = Arrondi(1.2 * Arrondi(1.16 * Rg));
    Ae = Arrondi(1.25 * Arrondi(1.09 * Ce));
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Style = 0;
    c.Font.Size = TailleGrille();
    Case = Arrondi(1.3 * c.TextHeight("º"));
    gx = Case + 4;
    gy = H - 18 * Case;
    AngleDepart = static_cast<float>(Pi - Positions[Ascendant][6]);
    if (v.departOrientation && Orientation == 'd')
        AngleDepart = 0;
    else if (v.departOrientation && (Orientation != 'o' || SystemeMaisons == 0))
        AngleDepart = static_cast<float>(Pi);
}

int TBiRoue::XEntete(TCanvas& c, int voulu, int gauche, const std::vector<std::pair<int, int>>& lignes) const
{
    const int h = c.TextHeight("Ag");
    // The farthest ring of labels (the outer house numerals, the angles' degrees), and past it a
    // label's own extent and the steps its free place may move it outwards.
    const TFont avant = c.Font;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Style = 0;
    const double etiquette = std::hypot(c.TextWidth("29°51"), c.TextHeight("Ag"));
    c.Font = avant;
    const double portee = std::max({A, Rn, Ae}) + etiquette + 4;
    int x = voulu;
    for (const auto& [haut, largeur] : lignes) {
        const double dy = std::max({0, haut - cy, cy - (haut + h)});
        if (dy >= portee) continue;
        x = std::min(x, cx - static_cast<int>(std::ceil(std::sqrt(portee * portee - dy * dy))) - largeur);
    }
    return std::max(x, gauche);
}

void TBiRoue::CopierExterieur()
{
    for (int p = 1; p <= 27; ++p) {
        Positions[p][2] = Positions[p][1];
        Positions[p][4] = Positions[p][3];
    }
    std::copy(Cuspides, Cuspides + 13, cuspidesCopie);
    nbCopie = std::min<int>(NbPointsAffiches, 29);
    std::copy(AnglesGlyphes + 1, AnglesGlyphes + nbCopie + 1, anglesCopie + 1);
    std::copy(PointsGlyphes + 1, PointsGlyphes + nbCopie + 1, pointsCopie + 1);
    CopieExterieurAFaire = false;
}

void TBiRoue::EtalerInterieurInitial(float separation) { NbGlyphesInterieur = EtalerAstresTheme2(6, separation); }

void TBiRoue::EtalerExterieurInitial(float separation)
{
    nbCopie = EtalerAstresColonne(1, separation, anglesCopie, pointsCopie);
    exterieurEtale = true;
}

void TBiRoue::PositionsInterieur(TCanvas& c)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = Fond();
    c.Pen.Color = Fond();
    c.FillRect(c.ClipRect());
    Geometrie(c);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = Encre();
    c.Brush.Style = bsClear;
    if (Entete) Entete(c, *this);

    const float depart = AngleDepart;
    DessinerCouronneSignes(c, cx, cy, R0, R1, depart, Variante.tailleSignes);
    c.Brush.Style = bsClear;
    if (Variante.cercleMilieu) DessinerRond(c, cx, cy, Rm, clGreen);
    if (SystemeMaisons != 0) {
        LignesMaisons(c, cx, cy, R1, Rm, CuspidesRadix, depart, clGreen, Variante.axesSansCuspides);
        c.Brush.Style = bsClear;
        DessinerAxesBiRoue(c, cx, cy, Arrondi(1.1 * Rm), Rm, R1, 0, Variante.tailleMarqueAxes, depart,
                           Positions[Ascendant][6],
                           Positions[MilieuDuCiel][6]);
        // The outer chart's cusps, axes and discs reach across the inner ring: drawn before its
        // degrees, which then find their places clear of them.
        if (Variante.copieExterieur && CopieExterieurAFaire) CopierExterieur();
        LignesMaisons(c, cx, cy, A, Rm, CuspidesExterieures(), depart, Variante.couleurMaisonsExterieur,
                      Variante.axesSansCuspides);
        c.Brush.Style = bsClear;
        const int marque =
            Variante.facteurMarqueAxesExterieur > 0 ? Arrondi(Variante.facteurMarqueAxesExterieur * A) : A;
        DessinerAxesBiRoue(c, cx, cy, marque, Rm, A, 0, Variante.tailleMarqueAxes, depart,
                           LongitudeExterieure(Ascendant), LongitudeExterieure(MilieuDuCiel));
    }
    DessinerAnneau(c, cx, cy, R1, depart, Encre(), Fond(),
                   {AnglesGlyphesExt, PointsGlyphesExt, NbGlyphesInterieur, [](int p) { return Positions[p][6]; },
                    [](int p) { return Positions[p][5]; }, psSolid, Rp, Rg, Rd, Variante.tailleGlyphesInterieur,
                    Variante.arobaseInterieurBas, Variante.arobaseDroite, Variante.pointRetrograde,
                    Variante.pointMesureA},
                   degresInterieurs_);
    if (Variante.grilleBiRoue) DessinerGrille(c);
}

void TBiRoue::DessinerGrille(TCanvas& c)
{
    c.Pen.Color = CouleurSecondaire;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    for (int i = 0; i <= 16; ++i) {
        Ligne(c, gx, gy + i * Case, gx + 16 * Case, gy + i * Case);
        Ligne(c, gx + i * Case, gy, gx + i * Case, gy + 16 * Case);
    }
    c.Brush.Style = bsClear;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Style = 0;
    c.Font.Size = TailleGrille();
    const int basGrille = gy + Arrondi(16.5 * Case);
    for (int p = 1; p <= 16; ++p) {
        const QString l = LettreGrille(p);
        c.Font.Color = CouleurPointEcran[p];
        const int w = c.TextWidth(l), h = c.TextHeight(l);
        c.TextOut(gx + (p - 1) * Case + (Case - w) / 2, basGrille, l);
        c.TextOut(gx - Case, gy + (p - 1) * Case + (Case - h) / 2, l);
    }
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    c.Font.Color = Encre();
    if (Variante.etiquetteVerticale) {
        c.Font.Style = fsBold;
        c.Font.Color = clRed;
        TexteIncline(c, 4, gy + Case / 2 + c.TextHeight("A") / 2, 900, Variante.etiquetteExterieur);
    } else {
        c.TextOut(4, gy - Case, Permute ? Variante.etiquetteExterieurPermute : Variante.etiquetteExterieur);
    }
    c.TextOut(gx + 17 * Case, basGrille, Permute ? Variante.etiquetteInterieurPermute : Variante.etiquetteInterieur);
    c.Font.Style = 0;
}

void TBiRoue::PositionsExterieur(TCanvas& c)
{
    if (Variante.copieExterieur && CopieExterieurAFaire) CopierExterieur();
    const float depart = AngleDepart;
    const float* cuspides = CuspidesExterieures();
    const bool copie = Variante.copieExterieur || exterieurEtale;
    DegresAnneauBiRoue degresExterieurs;
    DessinerAnneau(c, cx, cy, R1, depart, Encre(), Fond(),
                   {copie ? anglesCopie : AnglesGlyphes, copie ? pointsCopie : PointsGlyphes,
                    copie ? nbCopie : std::min<int>(NbPointsAffiches, 29),
                    [this](int p) { return LongitudeExterieure(p); }, [this](int p) { return VitesseExterieure(p); },
                    psDot, De, Ce, Ee, Variante.tailleGlyphesExterieur, Variante.arobaseExterieurBas,
                    Variante.arobaseDroite, Variante.pointRetrograde, Variante.pointMesureA},
                   degresExterieurs,
                   degresInterieurs_.canvas == &c ? degresInterieurs_.boites : std::vector<QRect>());
    if (SystemeMaisons != 0) {
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = Variante.tailleNumerosMaisons;
        c.Font.Style = fsBold;
        c.Brush.Style = bsClear;
        c.Brush.Style = bsSolid;
        c.Brush.Color = Fond();
        c.Font.Color = clGreen;
        NumerosMaisonsRoue(c, cx, cy, Rm, CuspidesRadix, depart, true);
        c.Font.Color = clRed;
        NumerosMaisonsRoue(c, cx, cy, A, cuspides, depart, false);
        c.Brush.Style = bsClear;
        c.Font.Style = 0;
        // The angles' degrees once the outer glyphs and the numerals are drawn: each finds its
        // place clear of them, and the rings' degrees, written last, keep clear of it.
        c.Brush.Style = bsSolid;
        c.Brush.Color = Fond();
        EcrireDegresAnglesBiRoue(c, cx, cy, Ai, Ae, depart, 6, 1);
        c.Brush.Style = bsClear;
    }
    EcrireDegresAnneauBiRoue(c, degresInterieurs_);
    EcrireDegresAnneauBiRoue(c, degresExterieurs);
}

int TBiRoue::AspectDuCouple(int i, int j) const
{
    return AspectEntre(Positions[i][6], LongitudeExterieure(j), Variante.aspectsJuxtaposes);
}

int TBiRoue::AspectEntre(double a, double b, bool jeuJuxtapose) const
{
    const TVarianteBiRoue& v = Variante;
    const char* actifs = jeuJuxtapose ? AspectsActifsJuxt : AspectsActifs;
    const float* orbes = jeuJuxtapose ? OrbesAspectsJuxt : OrbesAspects;
    double d = NormaliserAngle(a + 2 * Pi - b);
    if (d > Pi) d = 2 * Pi - d;
    auto dansOrbe = [&](int n) {
        const float orbe = v.orbeUnique > 0 ? v.orbeUnique : orbes[n];
        return static_cast<float>(std::fabs(d - AnglesAspects[n])) <= orbe;
    };
    for (int n : v.aspectsImposes)
        if (dansOrbe(n)) return n;
    if (!v.aspectsImposes.empty()) return 0;
    for (int n = 1; n <= std::min(v.dernierAspect, NbAspects); ++n)
        if (actifs[n] == 'o' && dansOrbe(n)) return n;
    return 0;
}

void TBiRoue::AspectsIntExt(TCanvas& c) { TracerAspects(c, false); }
void TBiRoue::AspectsExtExt(TCanvas& c) { TracerAspects(c, true); }

void TBiRoue::TracerAspects(TCanvas& c, bool entreExterieurs)
{
    const TVarianteBiRoue& v = Variante;
    auto participe = [&](int p) {
        return !v.seulementAffiches || PointsAffiches.test(p) || p == Ascendant || p == MilieuDuCiel;
    };
    auto longitudeI = [&](int i) { return entreExterieurs ? LongitudeExterieure(i) : Positions[i][6]; };
    const int epaisseur = HauteurEcran() < 800 ? 1 : 2;
    for (int i = 1; i <= 16; ++i) {
        if (!participe(i)) continue;
        const bool horsGrille = entreExterieurs && v.pointLignesSeules > 16;
        for (int k = entreExterieurs ? i + 1 : 1; k <= (horsGrille ? 17 : 16); ++k) {
            const int j = k > 16 ? v.pointLignesSeules : k;
            if (!participe(j) || (!entreExterieurs && v.sauterPairesAngles && i > 10 && j > 10)) continue;
            if (!entreExterieurs && v.sansDiagonale && i == j) continue;
            const int n = entreExterieurs ? AspectEntre(longitudeI(i), LongitudeExterieure(j), false)
                                          : AspectDuCouple(i, j);
            if (n == 0) continue;
            uint8_t style;
            int tiret;
            const bool majeur = n == 4 || n == 5 || n == 6 || n == 9;
            if ((majeur || !v.lignesMajeuresSeules) && TraitAspectBiRoue(n, false, style, tiret)) {
                const QPoint a = PointRoue(cx, cy, R0, longitudeI(i) + AngleDepart);
                const QPoint b = PointRoue(cx, cy, R0, LongitudeExterieure(j) + AngleDepart);
                TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, CouleurAspectEcran[n], style);
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            if (j > 16) continue;
            c.Brush.Style = bsClear;
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Style = 0;
            c.Font.Size = TailleGrille();
            c.Font.Color = CouleurAspectEcran[n];
            const QString l = CarAnsi(185 + n);
            c.TextOut(gx + (i - 1) * Case + (Case - c.TextWidth(l)) / 2,
                      gy + (j - 1) * Case + (Case - c.TextHeight(l)) / 2, l);
        }
    }
}

void TBiRoue::Nettoyer(TCanvas& c)
{
    c.Pen.Color = Fond();
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = Fond();
    c.Ellipse(cx - R0, cy - R0, cx + R0 + 1, cy + R0 + 1);
    c.FillRect(Rect(gx, gy, gx + 16 * Case + 1, gy + 16 * Case + 1));
}

void TBiRoue::EtalerInterieur(uint8_t nbPoints, float separation)
{
    uint8_t n = 0;
    for (int p = 1; p <= 27; ++p) {
        if ((p > 10 && p < 13) || !PointsAffiches.test(p)) continue;
        ++n;
        AnglesGlyphesExt[n] = static_cast<float>(Positions[p][6]);
        PointsGlyphesExt[n] = static_cast<uint8_t>(p);
    }
    n = std::min(n, std::max<uint8_t>(nbPoints, 0));
    NbGlyphesInterieur = n;
    TrierInterieur(n, separation);
    const float decalage = static_cast<float>(36 * DegVersRad);
    for (int i = 1; i <= n; ++i) AnglesGlyphesExt[i] = static_cast<float>(NormaliserAngle(AnglesGlyphesExt[i] + decalage));
    TrierInterieur(n, separation);
    for (int i = 1; i <= n; ++i) AnglesGlyphesExt[i] = static_cast<float>(NormaliserAngle(AnglesGlyphesExt[i] - decalage));
}

void TBiRoue::Permuter()
{
    if (!Variante.copieExterieur) return;
    if (CopieExterieurAFaire) CopierExterieur();
    if (!Permute) {
        // The spread glyph sets of the normal arrangement come back as they were, not re-spread.
        std::copy(AnglesGlyphesExt, AnglesGlyphesExt + 30, sauveAnglesInterieur);
        std::copy(PointsGlyphesExt, PointsGlyphesExt + 30, sauvePointsInterieur);
        std::copy(anglesCopie, anglesCopie + 30, sauveAnglesExterieur);
        std::copy(pointsCopie, pointsCopie + 30, sauvePointsExterieur);
        sauveNbInterieur = NbGlyphesInterieur;
        sauveNbExterieur = nbCopie;
        for (int p = 1; p <= 27; ++p)
            for (int k = 0; k < 4; ++k) sauveColonnes[p][k] = Positions[p][ColonnesEchangees[k]];
        std::copy(CuspidesRadix, CuspidesRadix + 13, sauveCuspides[0]);
        std::copy(cuspidesCopie, cuspidesCopie + 13, sauveCuspides[1]);
    }
    // Through single precision, as the charts were exchanged from the start.
    for (int p = 1; p <= 27; ++p) {
        const float interieur = static_cast<float>(Positions[p][6]), exterieur = static_cast<float>(Positions[p][2]);
        Positions[p][6] = exterieur;
        Positions[p][2] = interieur;
        if (p == Ascendant || p == MilieuDuCiel) continue;
        const float vi = static_cast<float>(Positions[p][5]), ve = static_cast<float>(Positions[p][4]);
        Positions[p][5] = ve;
        Positions[p][4] = vi;
    }
    for (int k = 1; k <= 12; ++k) std::swap(CuspidesRadix[k], cuspidesCopie[k]);
    Permute = !Permute;
    if (Permute) {
        std::copy(sauveAnglesExterieur, sauveAnglesExterieur + 30, AnglesGlyphesExt);
        std::copy(sauvePointsExterieur, sauvePointsExterieur + 30, PointsGlyphesExt);
        std::copy(sauveAnglesInterieur, sauveAnglesInterieur + 30, anglesCopie);
        std::copy(sauvePointsInterieur, sauvePointsInterieur + 30, pointsCopie);
        nbCopie = sauveNbInterieur;
        EtalerInterieur(NbPointsAffiches, static_cast<float>(6 * DegVersRad));
    } else {
        std::copy(sauveAnglesInterieur, sauveAnglesInterieur + 30, AnglesGlyphesExt);
        std::copy(sauvePointsInterieur, sauvePointsInterieur + 30, PointsGlyphesExt);
        std::copy(sauveAnglesExterieur, sauveAnglesExterieur + 30, anglesCopie);
        std::copy(sauvePointsExterieur, sauvePointsExterieur + 30, pointsCopie);
        NbGlyphesInterieur = sauveNbInterieur;
        nbCopie = sauveNbExterieur;
        // Back to the values of the normal arrangement, not to their single-precision copies.
        for (int p = 1; p <= 27; ++p)
            for (int k = 0; k < 4; ++k) Positions[p][ColonnesEchangees[k]] = sauveColonnes[p][k];
        std::copy(sauveCuspides[0], sauveCuspides[0] + 13, CuspidesRadix);
        std::copy(sauveCuspides[1], sauveCuspides[1] + 13, cuspidesCopie);
    }
}

void RedessinerALaTaille(TImage& image, const TBiRoue& roue, std::function<void()> dessiner)
{
    image.OnResize = [&roue, dessiner = std::move(dessiner)] {
        if (roue.H > 0) dessiner();
    };
}

std::optional<QPoint> CoinLibrePresDuCentreBiRoue(const QImage& image, int cx, int cy, int rayon, QSize taille)
{
    // A box is clear when every pixel of it still shows the disc's white.
    const auto blanche = [&](const QRect& b) {
        if (!image.rect().contains(b)) return false;
        for (int y = b.top(); y <= b.bottom(); ++y)
            for (int x = b.left(); x <= b.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
        return true;
    };
    const auto dansLeCercle = [&](const QRect& b) {
        for (const QPoint& k : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
            if (std::hypot(k.x() - cx, k.y() - cy) > rayon - 3) return false;
        return true;
    };
    // Outwards from the centre, a couple of pixels at a time, all round each circle, the whole box
    // (and a pixel about it) inside the circle.
    for (double d = 0; d < rayon; d += 2) {
        const int n = d == 0 ? 1 : std::max(8, int(std::ceil(2 * Pi * d / 2)));
        for (int k = 0; k < n; ++k) {
            const double a = 2 * Pi * k / n;
            const QPoint coin(cx + int(Arrondi(d * std::cos(a))) - taille.width() / 2,
                              cy - int(Arrondi(d * std::sin(a))) - taille.height() / 2);
            const QRect b = QRect(coin, taille).adjusted(-1, -1, 1, 1);
            if (dansLeCercle(b) && blanche(b)) return coin;
        }
    }
    return std::nullopt;
}
