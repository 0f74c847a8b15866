#include "Trmobile.h"

#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/BtnClr.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "app/Fenetres.h"
#include "core/Ouvertures.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionGlyphes.h"
#include "core/OutilsThemeRecherches.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/commun/BiRoue.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "core/Angles.h"
#include "drawing/PlaceLibre.h"
#include "drawing/LettresPoints.h"

namespace {
// The blank pixels between two inks, across and along.
long CarreEcartEncresTrMobile(const QRect& a, const QRect& b)
{
    const long dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const long dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx * dx + dy * dy;
}

double EcartEncresTrMobile(const QRect& a, const QRect& b) { return std::sqrt(double(CarreEcartEncresTrMobile(a, b))); }

// The ink of a text written from `coin` in the surface's font.
QRect EncreTexteTrMobile(const TCanvas& c, QPoint coin, const QString& texte)
{
    const QFontMetrics m(c.PoliceQt());
    return m.tightBoundingRect(texte).translated(coin.x(), coin.y() + m.ascent());
}

// The squares of the nearest and farthest reach of a box from (xc, yc), exact (the labels' search
// asks them of thousands of places).
std::pair<double, double> PorteeBoiteTrMobile(const QRect& b, int xc, int yc)
{
    // Measured to a pixel past the box's far pixels, as its places always were.
    const long gauche = b.left() - xc, droite = b.right() + 2 - xc, haut = b.top() - yc, bas = b.bottom() + 2 - yc;
    const long px = std::clamp(0L, gauche, droite), py = std::clamp(0L, haut, bas);
    const long lx = std::max(gauche * gauche, droite * droite), ly = std::max(haut * haut, bas * bas);
    return {double(px * px + py * py), double(lx + ly)};
}

// Whether a label of ink `encre` stands nearer `glyphes[sien]` than any other glyph by a clear
// step (PresDeSonGlyphe's) and two pixels more: the inks measured here and those a painting shows
// differ by a pixel at each edge.
// The square of the gap a label of ink `encre` keeps clear of every glyph but its own `sienne`.
double CarreSeuilNettementTrMobile(const QRect& encre, const QRect& sienne)
{
    const double seuil = EcartEncresTrMobile(encre, sienne) + std::max(2.0, encre.height() / 6.0) + 2;
    return seuil * seuil;
}

bool NettementPresTrMobile(const QRect& encre, const std::vector<QRect>& glyphes, size_t sien)
{
    const double seuil = CarreSeuilNettementTrMobile(encre, glyphes[sien]);
    for (size_t j = 0; j < glyphes.size(); ++j)
        if (j != sien && double(CarreEcartEncresTrMobile(encre, glyphes[j])) < seuil) return false;
    return true;
}

// What the wheel's degree labels keep clear of beyond what the surface shows: the inks of the
// glyphs they are read with, those of the house numerals, the numerals' blank, and the half
// width of the circles' pen.
struct TAlentourDegresTrMobile {
    const std::vector<QRect>& glyphes;
    const std::vector<QRect>& numeraux;
    int blancNumeraux;
    double demiTrait;
};

// Degree labels wanted at their centres about the wheel's centre, written once everything else of
// the wheel is drawn. Each stands at the nearest place to its own where it meets nothing drawn,
// keeps two blanks from the circles it stands between and from the house numerals (so near,
// « 01°37 » and « VIII » read as one), and stands nearer its own glyph than any other; failing
// one about the wanted place, the free place nearest its glyph between its circles. The labels
// are placed together before any is written: placed one at a time, a crowded ring's first labels
// took the places the later ones needed beside their own glyphs, and a label then read as its
// neighbour's degree. A label left with no place moves the labels in its way to their own next
// places beside their glyphs. Failing all, the nearest place clear of the circles and numerals
// alone; failing that, the nearest free place.
void EcrireDegresLibresTrMobile(TCanvas& c, int xc, int yc, int hw, int hh, const std::vector<TDegreEnAttenteTrMobile>& degres,
                                const TAlentourDegresTrMobile& alentour)
{
    // Where the wheel is too crowded for a clear place, a line still runs under the label: it
    // stands on a box of the page's white.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const TEncombrement* dessin = EncombrementDe(c);
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    const int pixel = std::max(1, c.PixelsPerInch() / 96);
    const QFontMetrics mesures(c.PoliceQt());
    const int blanc = mesures.horizontalAdvance(QLatin1Char(' '));
    // Two blanks from a circle's edge, two of the wider blank from a numeral's ink.
    const double marge = 2 * blanc + alentour.demiTrait + pixel;
    const double margeNumeraux = 2 * std::max(blanc, alentour.blancNumeraux);
    // The moves a label may make, in steps of half its half height, as far as three of its
    // heights across its ring and three of its widths along it.
    const int pasEssai = std::max(pixel, hh / 2), radiaux = 6 * hh / pasEssai, lateraux = 6 * hw / pasEssai;
    std::vector<std::pair<int, int>> essais;
    essais.reserve(size_t(2 * radiaux + 1) * size_t(2 * lateraux + 1));
    for (int k = -radiaux; k <= radiaux; ++k)
        for (int j = -lateraux; j <= lateraux; ++j) essais.emplace_back(k, j);
    std::stable_sort(essais.begin(), essais.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });

    // Each label about its centre: the box it keeps free, its ink, the box the surface keeps of
    // it once written; the glyphs that may stand nearer a place tried than its own; its places
    // beside its own glyph found so far (nearest the wanted one first) and the next move to try.
    struct TEtiquetteTrMobile {
        QRect etendue, ink, ecrite;
        std::vector<QRect> voisins;
        size_t sienParmi = 0;
        bool sien = false;
        double rayon = 1, angle = 0;
        std::vector<QPoint> places;
        size_t essai = 0;
        // Its free places nearest its glyph between the circles, once a search along its ring
        // finds none: those seen so far, and whether that is all of them.
        std::vector<QPoint> proches;
        bool procheDemandee = false, procheToutes = false;
        std::optional<QPoint> place;
    };
    const size_t nombre = degres.size();
    std::vector<TEtiquetteTrMobile> e(nombre);
    for (size_t i = 0; i < nombre; ++i) {
        const TDegreEnAttenteTrMobile& degre = degres[i];
        TEtiquetteTrMobile& t = e[i];
        const int largeur = c.TextWidth(degre.texte), hauteur = c.TextHeight(degre.texte);
        // A pixel of room about it: a label whose box only meets a glyph's or a mark's reads as
        // one with it ("℞17°43").
        t.etendue = QRect(QPoint(-hw, -hh), QSize(std::max(2 * hw, largeur), std::max(2 * hh, hauteur))).adjusted(-pixel, -pixel, pixel, pixel);
        t.ink = mesures.tightBoundingRect(degre.texte).translated(-hw, -hh + mesures.ascent());
        t.ecrite = QRect(QPoint(-hw, -hh), QSize(largeur, hauteur));
        t.sien = degre.glyphe >= 0 && size_t(degre.glyphe) < alentour.glyphes.size();
        if (t.sien) {
            // Those within reach of the places tried, as far again as its own glyph lies.
            const int loin = (lateraux + radiaux) * pasEssai;
            const QRect zone = t.ink.translated(degre.centre).adjusted(-loin, -loin, loin, loin);
            const double portee = EcartEncresTrMobile(zone, alentour.glyphes[size_t(degre.glyphe)]) + std::hypot(zone.width(), zone.height());
            for (size_t g = 0; g < alentour.glyphes.size(); ++g) {
                if (g == size_t(degre.glyphe)) t.sienParmi = t.voisins.size();
                if (g == size_t(degre.glyphe) || EcartEncresTrMobile(zone, alentour.glyphes[g]) <= portee) t.voisins.push_back(alentour.glyphes[g]);
            }
        }
        const int dx = degre.centre.x() - xc, dy = degre.centre.y() - yc;
        t.rayon = std::max(1.0, std::hypot(dx, dy));
        t.angle = std::atan2(-dy, dx);
    }
    const auto entreCercles = [&](size_t i, QPoint P) {
        const auto [pres, loin] = PorteeBoiteTrMobile(e[i].ink.translated(P), xc, yc);
        const double dedans = degres[i].dedans + marge, dehors = degres[i].dehors - marge;
        return (dedans <= 0 || pres >= dedans * dedans) && (degres[i].dehors <= 0 || (dehors >= 0 && loin <= dehors * dehors));
    };
    // Inside the surface, between its circles, clear of the numerals.
    const auto admise = [&](size_t i, QPoint P) {
        if (!surface.contains(e[i].etendue.translated(P)) || !entreCercles(i, P)) return false;
        const QRect encre = e[i].ink.translated(P);
        return std::none_of(alentour.numeraux.begin(), alentour.numeraux.end(),
                            [&](const QRect& n) { return double(CarreEcartEncresTrMobile(encre, n)) < margeNumeraux * margeNumeraux; });
    };
    const auto presDuSien = [&](size_t i, QPoint P) {
        return !e[i].sien || PresDeSonGlyphe(e[i].ink.translated(P), e[i].voisins, e[i].sienParmi);
    };
    // On nothing drawn (the surface asked last, and only where the place would serve).
    const auto libre = [&](size_t i, QPoint P) {
        return !dessin || dessin->Libre(e[i].etendue.translated(P), degres[i].texte, P - QPoint(hw, hh));
    };
    // Whether label i at P and label j where it stands meet or read as one, as the surface would
    // tell once j is written.
    const auto gene = [&](size_t i, QPoint P, size_t j) {
        if (j == i || !e[j].place) return false;
        const QRect a = e[i].etendue.translated(P), ta = e[i].ecrite.translated(P);
        const QRect b = e[j].etendue.translated(*e[j].place), tb = e[j].ecrite.translated(*e[j].place);
        return a.intersects(tb) || b.intersects(ta) || TextesSeLisentEnUn(tb, degres[j].texte, a, degres[i].texte) ||
               TextesSeLisentEnUn(ta, degres[i].texte, b, degres[j].texte);
    };
    const auto horsDesAutres = [&](size_t i, QPoint P) {
        for (size_t j = 0; j < nombre; ++j)
            if (gene(i, P, j)) return false;
        return true;
    };
    // The k-th place beside its own glyph on nothing drawn, the other labels aside.
    const auto placeSienne = [&](size_t i, size_t k) -> std::optional<QPoint> {
        TEtiquetteTrMobile& t = e[i];
        while (t.places.size() <= k && t.essai < essais.size()) {
            const auto [a, b] = essais[t.essai++];
            const double r = t.rayon + a * pasEssai;
            const QPoint P = PointRoue(xc, yc, r, t.angle + b * pasEssai / r);
            if (admise(i, P) && presDuSien(i, P) && libre(i, P)) t.places.push_back(P);
        }
        return k < t.places.size() ? std::optional<QPoint>(t.places[k]) : std::nullopt;
    };
    // Its places beside its own glyph in order, the shortest moves first (out or in across its
    // ring, along it, or both: a label wanted against a circle moves off it, one beside a crowded
    // glyph moves aside), then, for a ring crowded about that glyph, the free places nearest it
    // between the circles; each handed to `garder` until it returns true.
    const auto parcourir = [&](size_t i, const std::function<bool(QPoint)>& garder) {
        for (size_t k = 0;; ++k) {
            const std::optional<QPoint> P = placeSienne(i, k);
            if (!P) break;
            if (garder(*P)) return;
        }
        TEtiquetteTrMobile& t = e[i];
        if (!t.sien) return;
        if (t.procheToutes) {
            for (const QPoint P : t.proches)
                if (garder(P)) return;
            return;
        }
        // The first time, up to the place kept; asked again (a label moved aside), all of them
        // once, kept for the next time.
        const TDegreEnAttenteTrMobile& d = degres[i];
        const bool toutes = t.procheDemandee;
        t.procheDemandee = true;
        t.proches.clear();
        bool garde = false;
        ParcourirPlacesPresDeSonGlyphe(c, xc, yc, d.dedans + marge, d.dehors > 0 ? d.dehors - marge : 1e9, alentour.glyphes,
                                       size_t(d.glyphe), d.centre, d.texte, t.etendue, [&](QPoint P) {
                                           if (!admise(i, P)) return false;
                                           t.proches.push_back(P);
                                           if (!garde) garde = garder(P);
                                           return garde && !toutes;
                                       });
        t.procheToutes = toutes || !garde;
    };
    // Its first such place the other labels leave free.
    const auto poser = [&](size_t i) {
        parcourir(i, [&](QPoint P) {
            if (!horsDesAutres(i, P)) return false;
            e[i].place = P;
            return true;
        });
        return e[i].place.has_value();
    };
    // Failing any: its places clear of the circles and numerals all the same, the nearest its own.
    const auto ailleurs = [&](size_t i, const std::function<bool(QPoint)>& garder) {
        for (const auto& [a, b] : essais) {
            const double r = e[i].rayon + a * pasEssai;
            const QPoint P = PointRoue(xc, yc, r, e[i].angle + b * pasEssai / r);
            if (admise(i, P) && libre(i, P) && garder(P)) return;
        }
    };
    // A label with no place left takes one of those `parcours` gives that a label or two hold,
    // when these find other places beside their own glyphs; a few places tried, the nearest first.
    const auto deplacer = [&](size_t i, const auto& parcours) {
        int tentatives = 0;
        parcours(i, [&](QPoint P) {
            std::vector<size_t> genants;
            for (size_t j = 0; j < nombre; ++j)
                if (gene(i, P, j)) genants.push_back(j);
            if (genants.size() > 2) return false;
            if (++tentatives > 48) return true;
            std::vector<std::optional<QPoint>> avant;
            for (size_t j : genants) avant.push_back(std::exchange(e[j].place, std::nullopt));
            e[i].place = P;
            if (std::all_of(genants.begin(), genants.end(), poser)) return true;
            e[i].place.reset();
            for (size_t k = 0; k < genants.size(); ++k) e[genants[k]].place = avant[k];
            return false;
        });
    };
    if (dessin) {
        // A label found beside its glyph as the glyph was placed stands there first, where the
        // circles, the numerals, what the surface shows and the labels so placed leave it: its
        // glyph's unit kept everything drawn after it off that place.
        for (size_t i = 0; i < nombre; ++i) {
            const QPoint P = degres[i].centre;
            if (degres[i].pose && admise(i, P) && presDuSien(i, P) && libre(i, P) && horsDesAutres(i, P)) e[i].place = P;
        }
        // The others with the fewest places beside their glyphs first: placed in the wheel's
        // order, a label with room to spare took the only place of a crowded neighbour.
        std::vector<size_t> ordre;
        std::vector<size_t> places(nombre);
        for (size_t i = 0; i < nombre; ++i) {
            if (e[i].place) continue;
            ordre.push_back(i);
            size_t k = 0;
            while (k < 8 && placeSienne(i, k)) ++k;
            places[i] = k;
        }
        std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
        for (size_t i : ordre) poser(i);
        for (size_t i = 0; i < nombre; ++i)
            if (!e[i].place) deplacer(i, parcourir);
        for (size_t i = 0; i < nombre; ++i) {
            if (e[i].place) continue;
            ailleurs(i, [&](QPoint P) {
                if (!horsDesAutres(i, P)) return false;
                e[i].place = P;
                return true;
            });
            if (!e[i].place) deplacer(i, ailleurs);
        }
    }
    for (size_t i = 0; i < nombre; ++i)
        if (e[i].place) {
            c.Font.Color = degres[i].encre;
            c.TextOut(e[i].place->x() - hw, e[i].place->y() - hh, degres[i].texte);
        }
    for (size_t i = 0; i < nombre; ++i)
        if (!e[i].place) {
            c.Font.Color = degres[i].encre;
            const QPoint P = PlaceLibreSurAnneau(c, xc, yc, static_cast<int>(std::lround(e[i].rayon)), e[i].angle, hw, hh,
                                                 degres[i].texte, e[i].etendue);
            c.TextOut(P.x() - hw, P.y() - hh, degres[i].texte);
        }
    c.Brush.Style = bsClear;
}

// A ring's body as the spread places it: its glyph (with its retrograde mark) and its degree
// label, about their centres. The glyph's box (what it keeps free) and ink, its half box (it is
// written from the corner); the label's text, its box kept free (a pixel of room about it: a
// label whose box only meets a glyph's reads as one with it, "℞17°43"), its ink and half box.
struct TUniteRoueTrMobile {
    QString lettre;
    QRect etendue, encre;
    int dw = 0, dh = 0;
    QString degre;
    QRect etendueDegre, encreDegre;
    int hw = 0, hh = 0;
    // The glyph's text box and, for a body going backwards, its retrograde mark's: a mark is read
    // as the body's whose box stands nearest it.
    QRect boite;
    std::optional<QRect> marque;
};

// The label of a unit measured in the surface's font, as the wheel writes it from the corner of
// a box of half size (hw, hh).
void MesurerDegreTrMobile(const TCanvas& c, TUniteRoueTrMobile& u, const QString& texte, int hw, int hh)
{
    const QFontMetrics mesures(c.PoliceQt());
    const int pixel = std::max(1, c.PixelsPerInch() / 96);
    u.degre = texte;
    u.hw = hw;
    u.hh = hh;
    u.etendueDegre = QRect(QPoint(-hw, -hh), QSize(std::max(2 * hw, c.TextWidth(texte)), std::max(2 * hh, c.TextHeight(texte))))
                         .adjusted(-pixel, -pixel, pixel, pixel);
    u.encreDegre = mesures.tightBoundingRect(texte).translated(-hw, -hh + mesures.ascent());
}

// What a ring's units keep to about the wheel's centre: the circles their labels' inks stand
// between, their margins included (`dehors` 0: none beyond), the radius where the ring's
// pointers end (a pointer drawn later crosses none of the labels: they keep beyond it); the inks
// of the glyphs placed so far (both rings), those of the labels placed beside them with their
// glyph's index, and the boxes those labels keep free until they are written.
struct TCadreUnitesTrMobile {
    int xc = 0, yc = 0;
    double dedans = 0, dehors = 0, finPointeurs = 0;
    const std::vector<QRect>& glyphes;
    const std::vector<std::pair<QRect, size_t>>& degres;
    const std::vector<QRect>& cases;
    // The text boxes of the glyphs placed so far, and their retrograde marks with their own
    // glyph's box.
    const std::vector<QRect>& boitesGlyphes;
    const std::vector<std::pair<QRect, QRect>>& marques;
};

// Whether a glyph of box `boite` (its mark `marque`, if any) keeps every mark placed before
// nearer its own glyph than it, and its own mark nearer it than any glyph placed before: a mark
// between two glyphs is read as either's.
bool MarquesAupresDeLeurGlypheTrMobile(const TCadreUnitesTrMobile& a, const QRect& boite,
                                       const std::optional<QRect>& marque)
{
    for (const auto& [m, sienne] : a.marques)
        if (EcartEncresTrMobile(boite, m) <= EcartEncresTrMobile(sienne, m) + 1) return false;
    if (marque) {
        const double aSienne = EcartEncresTrMobile(boite, *marque);
        for (const QRect& b : a.boitesGlyphes)
            if (EcartEncresTrMobile(b, *marque) <= aSienne + 1) return false;
    }
    return true;
}

// The centres of a unit's glyph and of its label, the glyph wanted at `rayon` along `angle`: the
// glyph at the nearest free place along its ring (a little in or out) where its label finds, close about it and outward first, a free place
// between the ring's circles clearly nearer it than any other glyph; the glyph keeps every label
// placed before as near its own. The two move as one: a glyph set in the first gap wide enough
// for itself alone, among the cusp lines and the other ring's pointers, left its label no place
// beside it, and the label stood nearer a neighbour, read as the neighbour's degree. Where the
// ring has no such place within seven of the glyph's widths (lines closer than a glyph's width
// all about it), the glyph at its nearest free place (PlaceLibreSurAnneau) and its label at the
// first such place about it, if any. No label on a surface that does not remember what it shows.
std::pair<QPoint, std::optional<QPoint>> PlacerUniteTrMobile(const TCanvas& c, const TCadreUnitesTrMobile& a, int rayon,
                                                             double angle, const TUniteRoueTrMobile& u)
{
    const TEncombrement* dessin = EncombrementDe(c);
    const auto seul = [&] {
        return PlaceLibreSurAnneau(c, a.xc, a.yc, rayon, angle, u.dw, u.dh, u.lettre, u.etendue);
    };
    if (!dessin || rayon <= 0) return {seul(), std::nullopt};
    const TRect bord = c.ClipRect();
    const QRect surface(bord.Left, bord.Top, bord.Width(), bord.Height());
    const int pixel = std::max(1, c.PixelsPerInch() / 96);
    // The label's places about its glyph, each the nearest along a direction where its box clears
    // the glyph's, a few pixels farther again: outward along the glyph's radius first, then
    // turned towards its ring (at the wheel's sides a label beyond its glyph reaches past the
    // ring's circle by its half width), weighed by their inks' gap, half a pixel a step turned.
    struct TDecalageTrMobile {
        QPoint ou;
        double cout;
    };
    std::vector<TDecalageTrMobile> decalages;
    for (int j = -12; j <= 12; ++j) {
        const double phi = angle + j * M_PI / 24, ux = std::cos(phi), uy = -std::sin(phi);
        const auto vers = [&](int s) { return QPoint(int(std::lround(s * ux)), int(std::lround(s * uy))); };
        int s = 0;
        while (s < 400 && u.etendueDegre.translated(vers(s)).intersects(u.etendue)) ++s;
        for (const int plus : {0, 2, 4, 7, 10, 14}) {
            const QPoint ou = vers(s + plus);
            decalages.push_back({ou, EcartEncresTrMobile(u.encreDegre.translated(ou), u.encre) + 0.5 * std::abs(j)});
        }
    }
    std::stable_sort(decalages.begin(), decalages.end(),
                     [](const TDecalageTrMobile& x, const TDecalageTrMobile& y) { return x.cout < y.cout; });
    const double carreDedans = a.dedans > 0 ? a.dedans * a.dedans : -1, carreDehors = a.dehors * a.dehors;
    const double finPointeurs = a.finPointeurs + pixel, carreFin = finPointeurs * finPointeurs;
    std::vector<QRect> glyphes = a.glyphes;
    glyphes.emplace_back();
    const size_t sien = glyphes.size() - 1;
    const auto rencontre = [&a](const QRect& b) {
        return std::any_of(a.cases.begin(), a.cases.end(), [&b](const QRect& k) { return k.intersects(b); });
    };
    // The first place of the label about the glyph centred on H.
    const auto degreAupres = [&](QPoint H) -> std::optional<QPoint> {
        const QRect boite = u.etendue.translated(H);
        glyphes.back() = u.encre.translated(H);
        for (const TDecalageTrMobile& d : decalages) {
            const QPoint P = H + d.ou;
            const QRect encre = u.encreDegre.translated(P), b = u.etendueDegre.translated(P);
            if (!surface.contains(b) || b.intersects(boite) || rencontre(b)) continue;
            const auto [pres, loin] = PorteeBoiteTrMobile(encre, a.xc, a.yc);
            if (pres < carreDedans || (a.dehors > 0 && loin > carreDehors)) continue;
            if (PorteeBoiteTrMobile(b, a.xc, a.yc).first < carreFin) continue;
            if (CarreEcartEncresTrMobile(encre, glyphes.back()) < 4L * pixel * pixel || !NettementPresTrMobile(encre, glyphes, sien))
                continue;
            if (dessin->Libre(b, u.degre, P - QPoint(u.hw, u.hh))) return P;
        }
        return std::nullopt;
    };
    // The labels placed before stand clearly nearer their own glyphs than any glyph placed so far
    // (each unit keeps them so), but where a glyph was set at its nearest free place with no room
    // for its label: a place tried keeps them so when the glyph stands beyond each one's clear
    // gap, and no place does where one has lost it already.
    std::vector<double> seuils;
    bool tenus = true;
    for (const auto& [encre, sienne] : a.degres) {
        tenus = tenus && NettementPresTrMobile(encre, a.glyphes, sienne);
        seuils.push_back(CarreSeuilNettementTrMobile(encre, a.glyphes[sienne]));
    }
    const auto laisseLesDegres = [&](const QRect& encre) {
        for (size_t k = 0; k < seuils.size(); ++k)
            if (double(CarreEcartEncresTrMobile(a.degres[k].first, encre)) < seuils[k]) return false;
        return true;
    };
    const int pas = std::max(1, u.dh / 2), pasArc = std::max(1, u.dh / 4);
    const int portee = 7 * std::max(u.etendue.width(), u.etendue.height());
    for (int ecart = 0; tenus && ecart <= portee; ecart += pasArc)
        for (const int sens : {1, -1}) {
            if (ecart == 0 && sens < 0) continue;
            for (const int radial : {0, -1, 1, -2, 2, 3, -3, 4}) {
                const double r = rayon + radial * pas;
                const QPoint H = PointRoue(a.xc, a.yc, r, angle + sens * ecart / r);
                const QRect boite = u.etendue.translated(H);
                if (!surface.contains(boite) || rencontre(boite) || !dessin->Libre(boite, u.lettre, H - QPoint(u.dw, u.dh)) ||
                    !MarquesAupresDeLeurGlypheTrMobile(a, u.boite.translated(H),
                                                       u.marque ? std::optional<QRect>(u.marque->translated(H)) : std::nullopt) ||
                    !laisseLesDegres(u.encre.translated(H)))
                    continue;
                if (const std::optional<QPoint> P = degreAupres(H)) return {H, P};
            }
        }
    const QPoint G = seul();
    return {G, degreAupres(G)};
}

}  // namespace

// The units placed so far on a wheel's two rings, both surfaces alike: the inks of the glyphs
// with their marks, the labels placed beside them with their glyph's index and the boxes those
// keep free, the glyphs' text boxes, the retrograde marks with their own glyph's box.
struct TUnitesPoseesTrMobile {
    std::vector<QRect> encres;
    std::vector<std::pair<QRect, size_t>> degres;
    std::vector<QRect> cases;
    std::vector<QRect> boites;
    std::vector<std::pair<QRect, QRect>> marques;
};

namespace {

// A ring's unit placed (PlacerUniteTrMobile) among those placed before, its label's ink between
// the circles `dedans` and `dehors` (0: none beyond), beyond the ring's pointers' end; then kept
// among them, so that the units placed after keep off it.
std::pair<QPoint, std::optional<QPoint>> PoserUniteTrMobile(const TCanvas& c, TUnitesPoseesTrMobile& posees, int xc, int yc,
                                                            double dedans, double dehors, double finPointeurs, int rayon,
                                                            double angle, const TUniteRoueTrMobile& u)
{
    const TCadreUnitesTrMobile cadre{xc,           yc,           dedans,        dehors,        finPointeurs,
                                     posees.encres, posees.degres, posees.cases, posees.boites, posees.marques};
    const std::pair<QPoint, std::optional<QPoint>> unite = PlacerUniteTrMobile(c, cadre, rayon, angle, u);
    const QPoint g = unite.first;
    if (unite.second) {
        posees.degres.emplace_back(u.encreDegre.translated(*unite.second), posees.encres.size());
        posees.cases.push_back(u.etendueDegre.translated(*unite.second));
    }
    posees.encres.push_back(u.encre.translated(g));
    posees.boites.push_back(u.boite.translated(g));
    if (u.marque) posees.marques.emplace_back(u.marque->translated(g), u.boite.translated(g));
    return unite;
}

}  // namespace

namespace {
// The tight orb, 10'.
constexpr double OrbeSerreTrMobile = 0.0029088820866572;
}  // namespace

const uint8_t OrdrePointsTransit[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 11, 12};
const char GlyphesGrilleTransit[15] = {' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'M', 'Q', 'K', 'L'};

// Opened by an exact-transit list, the window takes the row's moment as its opening value.
const bool enregistrementTransitsMobiles =
    EnregistrerFenetre("TFormTRMobile", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        const auto* moment = std::any_cast<TMomentListeTransits>(&ouverture);
        return new TFormTRMobile(proprietaire, moment ? std::optional<TMomentListeTransits>(*moment) : std::nullopt);
    });

namespace {
const QString PoliceS = QStringLiteral("Vespra S");
QString GlypheAspect(int a) { return CarAnsi(static_cast<unsigned char>(186 + a)); }

QPushButton* BoutonGlyphe(const QString& lettre, const QString& famille, TColor couleur,
                          const QString& bulle, QWidget* parent)
{
    auto* b = Bouton(lettre, bulle, parent, 30);
    b->setFont(QFont(famille, 12));
    const QRgb rgb = RgbDeTColor(couleur);
    b->setStyleSheet(QStringLiteral("color: #%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    return b;
}
}  // namespace

TFormTRMobile::TFormTRMobile(QWidget* parent, std::optional<TMomentListeTransits> moment)
    : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(8.5)), MomentListe(std::move(moment))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormTRMobile");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new TImage(this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->setSpacing(3);

    auto champ = [&](const QString& masque, const QString& texte, int largeur) {
        auto* e = new QLineEdit(Panel1);
        e->setInputMask(masque);
        e->setText(texte);
        e->setFixedWidth(largeur);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        e->setStyleSheet("color: red");
        ligne->addWidget(e);
        return e;
    };
    ligne->addWidget(new QLabel("Date :", Panel1));
    MaskEditDate = champ("99.99.0000;_", "", 90);
    ligne->addWidget(new QLabel("Heure (TU) :", Panel1));
    MaskEditHeure = champ("90\\h00;_", "00h00", 52);
    BitBtnNow = Bouton("Now", "Date et heure actuelles", Panel1, 44);
    ligne->addWidget(BitBtnNow);
    ButtonCalcul = Bouton("Calcul", "Calculer pour la date et l'heure", Panel1, 56);
    ButtonCalcul->setDefault(true);
    ligne->addWidget(ButtonCalcul);
    ligne->addWidget(new QLabel("Orbe", Panel1));
    MaskEditOrbe = new QLineEdit(Panel1);
    MaskEditOrbe->setInputMask("9.9;_");
    MaskEditOrbe->setText("1.0");
    MaskEditOrbe->setFixedWidth(34);
    ligne->addWidget(MaskEditOrbe);

    struct Pas { QPushButton** moins; QPushButton** plus; const char* texte; int tagPlus; };
    const Pas pas[5] = {{&BtnMoins1H, &BtnPlus1H, "1h", 7}, {&BtnMoins1, &BtnPlus1, "1j", 1},
                        {&BtnMoins10, &BtnPlus10, "10j", 3}, {&BtnMoins30, &BtnPlus30, "30 j ", 5},
                        {&BtnMoins365, &BtnPlus365, "1 an ", 9}};
    for (const Pas& p : pas) {
        *p.moins = Bouton("-", QString("- ") + p.texte, Panel1, 20);
        *p.plus = Bouton("+", QString("+ ") + p.texte, Panel1, 20);
        ligne->addWidget(*p.moins);
        ligne->addWidget(new QLabel(QString(p.texte).trimmed(), Panel1));
        ligne->addWidget(*p.plus);
        MarquerPasDeTemps(*p.moins);
        MarquerPasDeTemps(*p.plus);
        const int tag = p.tagPlus;
        connect(*p.plus, &QPushButton::clicked, this, [this, tag] { ProtegerAction([&] { BtnPlus1Click(tag); }); });
        connect(*p.moins, &QPushButton::clicked, this,
                [this, tag] { ProtegerAction([&] { BtnPlus1Click(tag + 1); }); });
    }
    BtnTransitsConverses = new TBtnClr("TC", Panel1);
    BtnTransitsConverses->SetColor(clAqua);
    BtnTransitsConverses->setToolTip("Transits converses");
    BtnTransitsConverses->hide();
    ligne->addWidget(BtnTransitsConverses);
    Label8 = new QLabel("Orbe serré : 10'", Panel1);
    ligne->addWidget(Label8);
    BtnAspectsSerres = Bouton("Aspects serrés", "", Panel1, 100);
    ligne->addWidget(BtnAspectsSerres);
    ligne->addStretch(1);
    BtnJour = Bouton("Jour", "Aspects du jour", Panel1, 50);
    BtnTransit = Bouton("Transit", "Aspects transit/natal", Panel1, 50);
    BtnRepete = Bouton("R", "Résonances d'aspects", Panel1, 50);
    BtnImprimer = Bouton("Imprimer", "Imprimer", Panel1, 64);
    BtnFermer = Bouton("Fermer", "Fermer", Panel1, 50);
    for (QPushButton* b : {BtnJour, BtnTransit, BtnRepete, BtnImprimer, BtnFermer}) ligne->addWidget(b);

    PanelEclipses = new QFrame(this);
    PanelEclipses->setFrameShape(QFrame::Panel);
    PanelEclipses->setAutoFillBackground(true);
    auto* rangee = new QHBoxLayout(PanelEclipses);
    rangee->setContentsMargins(2, 2, 2, 2);
    rangee->setSpacing(2);
    const QString policeF = QStringLiteral("Vespra F");
    SpeedButton4 = Bouton("<", "RS précédente", PanelEclipses, 22);
    BtnRS = BoutonGlyphe("A", PoliceS, clRed, "RS ou RS suivante", PanelEclipses);
    BtnRL = BoutonGlyphe("B", PoliceS, clBlack, "Retour lunaire", PanelEclipses);
    Btn_RL_Suivante = Bouton(">", "RL suivante", PanelEclipses, 22);
    SpeedButton1 = BoutonGlyphe("$", policeF, clBlack, "Eclipse solaire", PanelEclipses);
    SpeedButton3 = BoutonGlyphe("%", policeF, clBlack, "Eclipse lunaire", PanelEclipses);
    SpeedButton2 = Bouton(">", "Eclipse solaire ou lunaire suivante", PanelEclipses, 22);
    BoutonLune = BoutonGlyphe("B", PoliceS, clBlue, "Lunaisons de l'année", PanelEclipses);
    BtnMarsReturn = BoutonGlyphe("E", PoliceS, clRed, "Retour de Mars", PanelEclipses);
    BtnMarsSuivant = Bouton(">", "Retour de Mars suivant", PanelEclipses, 22);
    BtnRevMars = Bouton("Thème seul", "Thème seul", PanelEclipses, 80);
    for (QPushButton* b : {SpeedButton4, BtnRS, BtnRL, Btn_RL_Suivante, SpeedButton1, SpeedButton3,
                           SpeedButton2, BoutonLune, BtnMarsReturn, BtnMarsSuivant, BtnRevMars})
        rangee->addWidget(b);

    GridLunaisons = new TKStringGrid(this);
    GridLunaisons->SetAutoSort(false);
    {
        // Fonts first: each column takes the grid's fonts as it is added.
        TFont entete = GridLunaisons->HeaderFont();
        entete.Color = clRed;
        GridLunaisons->SetHeaderFont(entete);
        TFont police = GridLunaisons->Font();
        police.SetName(NomPoliceSymboles);
        police.Size = 10;
        GridLunaisons->SetFont(police);
        const char* titres[4] = {"Aspect", "Position", "Date (TU)", ""};
        const int largeurs[4] = {50, 120, 150, 0};
        for (int i = 0; i < 4; ++i) {
            TKGridColumn* c = GridLunaisons->Columns().Add();
            c->SetCaption(titres[i]);
            c->SetWidth(largeurs[i]);
        }
        // The date is plain text: the symbol font draws its full stops as sign glyphs.
        TFont texte = police;
        texte.Name = QStringLiteral("Arial");
        texte.Size = 9;
        GridLunaisons->Columns()[2]->SetFont(texte);
    }
    GridLunaisons->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { LigneLunaison = row; };
    GridLunaisons->OnClick = [this](TKStringGrid*) { ProtegerAction([this] { GridLunaisonsClick(); }); };
    GridLunaisons->hide();

    GridRepete = new TKStringGrid(this);
    GridRepete->SetAutoSort(false);
    {
        TFont police = GridRepete->Font();
        police.Name = PoliceS;
        police.Size = 8;
        GridRepete->SetFont(police);
    }
    for (const char* titre : {"Natal/Natal", "Transit/Natal", "Ciel du Jour"}) {
        TKGridColumn* c = GridRepete->Columns().Add();
        c->SetCaption(titre);
        c->SetWidth(100);
        c->SetAlignment(taCenter);
    }
    GridRepete->move(2, 2);
    GridRepete->hide();

    // Each button whole: a press that fails leaves the mode, the heading and what the window
    // shows as they were.
    auto relier = [this](QPushButton* b, void (TFormTRMobile::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] {
            ProtegerAction([&] {
                ActionEntiere(this, [&] { (this->*m)(); }, TexteEntete, TexteBasPage, ModeRetourMars, ModeAspectsSerres,
                              ModeAspectsJour, SuiteRetourMars, ModeRevolutionSolaire, ModeRevolutionLunaire,
                              ModeEclipseSolaire, ModeEclipseLunaire, JourRetourMars, OrbeTransit);
            });
        });
    };
    relier(BitBtnNow, &TFormTRMobile::BitBtnNowClick);
    relier(ButtonCalcul, &TFormTRMobile::ButtonCalculClick);
    relier(BtnTransitsConverses, &TFormTRMobile::BtnTransitsConversesClick);
    relier(BtnAspectsSerres, &TFormTRMobile::BtnAspectsSerresClick);
    relier(BtnJour, &TFormTRMobile::BtnJourClick);
    relier(BtnTransit, &TFormTRMobile::BtnTransitClick);
    relier(BtnRepete, &TFormTRMobile::BtnRepeteClick);
    relier(BtnImprimer, &TFormTRMobile::BtnImprimerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QWidget::close);
    relier(SpeedButton4, &TFormTRMobile::SpeedButton4Click);
    relier(BtnRS, &TFormTRMobile::BtnRSClick);
    relier(BtnRL, &TFormTRMobile::BtnRLClick);
    relier(Btn_RL_Suivante, &TFormTRMobile::Btn_RL_SuivanteClick);
    relier(SpeedButton1, &TFormTRMobile::SpeedButton1Click);
    relier(SpeedButton3, &TFormTRMobile::SpeedButton3Click);
    relier(SpeedButton2, &TFormTRMobile::SpeedButton2Click);
    relier(BoutonLune, &TFormTRMobile::BoutonLuneClick);
    relier(BtnMarsReturn, &TFormTRMobile::BtnMarsReturnClick);
    relier(BtnMarsSuivant, &TFormTRMobile::BtnMarsSuivantClick);
    relier(BtnRevMars, &TFormTRMobile::BtnRevMarsClick);
    MaskEditDate->installEventFilter(this);

    FormCreate();
}

bool TFormTRMobile::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == MaskEditDate) {
        if (e->type() == QEvent::FocusOut) MaskEditDateExit();
        if (e->type() == QEvent::KeyPress) MaskEditDateKeyPress();
    }
    return QWidget::eventFilter(objet, e);
}

TCanvas& TFormTRMobile::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormTRMobile::FormCreate()
{
    ModeAspectsSerres = ModeAspectsJour = SuiteRetourMars = ModeRevolutionLunaire = false;
    ModeRetourMars = ModeRevolutionSolaire = ModeEclipseSolaire = ModeEclipseLunaire = false;
    ReprendreNatal();
    JourNatal = JourJulien;

    // The whole screen less the window frame's title bar, so that the panel stays on screen.
    DisposerImageEtPanneau(*this, *Image1, *Panel1);
    PanelEclipses->adjustSize();
    PanelEclipses->move(0, Panel1->y() - PanelEclipses->height());
    // At each size the user gives the window, the chain's bar stays just above the bottom panel.
    PlacerALaTaille(*this, [this] { PanelEclipses->move(0, std::max(0, height() - Panel1->height() - PanelEclipses->height())); });

    TCanvas& c = Image1->Canvas();
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    const int U = Round(2.4 * c.TextHeight(CarAnsi(186)));
    GridLunaisons->move(Round(15.3 * U), 0);
    GridLunaisons->resize(50 + 120 + 150 + 20 + 8, Round(0.82 * Image1->height()));

    const std::optional<TMomentListeTransits> moment = MomentListe;
    MomentListe.reset();
    if (moment) {
        MaskEditDate->setText(moment->Date.left(10));
        MaskEditHeure->setText(moment->Heure.left(5));
    } else {
        MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
        MaskEditHeure->setText("00h00");
    }

    PlacerRoue();
    setWindowTitle(QString::fromStdString(TitreTheme) + " - Transits mobiles");

    if (moment) {
        const QString date = MaskEditDate->text(), heure = MaskEditHeure->text();
        const double instant = moment->JourUT;
        BitBtnNowClick();
        MaskEditDate->setText(date);
        MaskEditHeure->setText(heure);
        // The row's own instant, when its minute is the one the fields show.
        if (instant != 0 && VersQ(EcrireDateInstant(instant, TDateInstant::Points, THeureInstant::HM)) == date &&
            VersQ(EcrireHeureInstant(instant, THeureInstant::HM)) == heure)
            AfficherMoment(instant);
        ButtonCalculClick();
    } else {
        BitBtnNowClick();
    }
    BtnAspectsSerres->setText("Aspects serrés");
    // Each new size the user gives the window draws its picture again for that room, from what
    // its last step computed.
    Image1->OnResize = [this] {
        if (Image1->size() == TailleRoue) return;
        PlacerRoue();
        RedessinerChaine();
    };
    show();
    MaskEditDate->setFocus();
}

void TFormTRMobile::PlacerRoue()
{
    // The wheel at the picture's right, as high as the picture allows (the panel's row keeps the
    // window wide enough for it beside the aspects' grid).
    const int h = Image1->height(), w = Image1->width();
    TailleRoue = Image1->size();
    R1 = Round(0.13 * h);
    R2 = Round(1.25 * R1);
    R3 = Round(1.1 * R2); R4 = Round(1.25 * R2); R5 = Round(1.4 * R2); R6 = Round(1.65 * R2);
    R7 = Round(1.9 * R2); R8 = Round(2.0 * R2); R9 = Round(2.25 * R2); R10 = Round(2.4 * R2);
    XCentre = Round(w - 1.18 * R10);
    YCentre = h / 2;
    RayonCopieTransits = Round(1.15 * R10);
}

// --- Moment ------------------------------------------------------------------------------------

bool TFormTRMobile::LireDate(int32_t& jour, int32_t& mois, int32_t& annee)
{
    return LireDateChamp(MaskEditDate->displayText().toStdString(), jour, mois, annee);
}

bool TFormTRMobile::DateTextToJd(double& jour)
{
    jour = JourTransit;
    if (ModeEclipseSolaire || ModeEclipseLunaire) return true;
    if (ModeRetourMars) {
        jour = JourRetourMars;
        return true;
    }
    return MomentTape(jour);
}

bool TFormTRMobile::MomentTape(double& jour)
{
    int32_t j, mois, annee;
    if (!LireDate(j, mois, annee)) return false;
    const std::string heure = MaskEditHeure->text().toStdString();
    const double heures = TexteVersReel(Copy(heure, 1, 2));
    const double minutes = TexteVersReel(Copy(heure, 4, 2));
    if (heures > 23 || minutes > 59) {
        AfficherMessage(TypeMessage::Avertissement, "Heure incorrecte - veuillez corrigez");
        return true;
    }
    if (InstantChampsTransits != 0 && MaskEditDate->text() == DateChampsTransits &&
        MaskEditHeure->text() == HeureChampsTransits) {
        jour = InstantChampsTransits;
        return true;
    }
    jour = DateVersJd(j, mois, annee, (heures + 0.0001 + minutes / 60) / 24);
    return true;
}

bool TFormTRMobile::VerifierOrbe()
{
    const double orbe = TexteVersReel(MaskEditOrbe->text().toStdString());
    if (orbe > 5) {
        AfficherMessage(TypeMessage::Information, "Orbe maximale de 5° !!!");
        return false;
    }
    OrbeTransit = static_cast<float>(orbe * DegVersRad);
    return true;
}

void TFormTRMobile::AfficherMoment(double jd)
{
    MaskEditDate->setText(VersQ(EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HM)));
    MaskEditHeure->setText(VersQ(EcrireHeureInstant(jd, THeureInstant::HM)));
    DateChampsTransits = MaskEditDate->text();
    HeureChampsTransits = MaskEditHeure->text();
    InstantChampsTransits = jd;
}

void TFormTRMobile::ReprendreNatal()
{
    LuneNatale = Positions[2][6];
    MarsNatal = Positions[5][6];
    AngleDepart = AngleDepartTheme(Positions[11][6]);
}

void TFormTRMobile::CalculerInstant(double jour)
{
    // The window's own values change only once the sky is computed too.
    TRadixSelonReglages natal = Natal;
    const bool nouveau = natal.Actualiser();
    // The one door from the moment, universal time like every instant of the window, to the
    // ephemeris time of the planet routines.
    ColonneCalcul = 1;
    const double jdTT = JdUTVersJdTT(jour);
    CalculerPlanetes(1, jdTT);
    CalculerAsteroides(1, jdTT);
    NbGlyphesTransit = EtalerAstresTheme2(1, SeparationGlyphes(7));
    if (!nouveau) return;
    Natal = natal;
    ReprendreNatal();
}

void TFormTRMobile::DessinerChaine()
{
    PositionsNatales();
    DessinerTransit();
    if (AspectsTransitNatal()) CalculerRepetitions();
    Image1->update();
}

void TFormTRMobile::RedessinerChaine()
{
    PositionsNatales();
    DessinerTransit();
    if (ModeAspectsJour)
        DessinerAspectsJour();
    else
        DessinerAspectsTransitNatal();
    Image1->update();
}

void TFormTRMobile::RoueSelonReglages()
{
    if (Natal.AJour()) return;
    CalculerInstant(JourTransit);
    PositionsNatales();
    DessinerTransit();
}

// --- Drawing -----------------------------------------------------------------------------------

void TFormTRMobile::AfficherTitres()
{
    TCanvas& c = Dessin();
    PolicePage(c, "Arial", 10);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const int w = Image1->width(), h = Image1->height();
    const int le = c.TextWidth(VersQ(TexteEntete)), lb = c.TextWidth(VersQ(TexteBasPage));
    // The former captions are wiped out, not framed: a box drawn round them would leave its sides
    // under the new ones.
    c.FillRect(Rect(XCentre - 50 - le / 2, 1, w, 21));
    c.FillRect(Rect(XCentre - 50 - lb / 2, h - 21, w, h));
    c.TextOut(XCentre - lb / 2, h - 20, VersQ(TexteBasPage));
    c.TextOut(XCentre - le / 2, 1, VersQ(TexteEntete));
    Image1->update();
}

void TFormTRMobile::PositionsNatales()
{
    TCanvas& c = Dessin();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    DegresEnAttente.clear();
    EncresNumerauxRoue.clear();
    PolicePage(c, "Arial", 10, CouleurTrait);
    AfficherTitres();
    DessinerCouronneSignes(c, XCentre, YCentre, R1, R2, AngleDepart, 10);
    if (SystemeMaisons != 0) {
        c.Pen.Color = CouleurTrait;
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;
        c.Ellipse(XCentre - R10, YCentre - R10, XCentre + R10, YCentre + R10);
        const bool toutes = SystemeMaisons == 4 || SystemeMaisons >= 9;
        c.Pen.Color = clRed;
        for (int i = 1; i <= 12; ++i) {
            if (!toutes && (i == 1 || i == 4 || i == 7 || i == 10)) continue;
            const QPoint a = PointRoue(XCentre, YCentre, R2, CuspidesRadix[i] + AngleDepart);
            const QPoint b = PointRoue(XCentre, YCentre, R10, CuspidesRadix[i] + AngleDepart);
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
        }
        DessinerAxes(c, XCentre, YCentre, Round(1.08 * R10), R2, 20, AngleDepart, 1);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        for (int i = 1; i <= 12; ++i) {
            PolicePage(c, "Arial", 9, clRed, fsBold);
            const double milieu = MiPointAngulaire(CuspidesRadix[i], CuspidesRadix[i == 12 ? 1 : i + 1]);
            // Outside the houses' circle, clear of it and of the axes' ends.
            const QString n = NumerosMaisons[i];
            const int nw = c.TextWidth(n) / 2, nh = c.TextHeight(n) / 2;
            const QPoint p = PlaceLibreSurAnneau(c, XCentre, YCentre,
                                                      Round(1.01 * R10 + std::hypot(nw, nh)) + 1,
                                                      milieu + AngleDepart, nw, nh, n);
            c.TextOut(p.x() - nw, p.y() - nh, n);
            EncresNumerauxRoue.push_back(EncreTexteTrMobile(c, QPoint(p.x() - nw, p.y() - nh), n));
            BlancNumerauxRoue = QFontMetrics(c.PoliceQt()).horizontalAdvance(QLatin1Char(' '));
            // The cusp's degree ends at its point: centred half its size short of it, outside
            // the houses' circle.
            PolicePage(c, "Arial", 7, clBlack);
            const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
            const QPoint q = PointRoue(XCentre, YCentre, (angle ? 1.12 : 1.07) * R10, CuspidesRadix[i] + AngleDepart);
            DegreRoue(q - QPoint(c.TextWidth("29°51") / 2, c.TextHeight("29°") / 2), CuspidesRadix[i], clBlack, R10, 0);
        }
    }
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    TailleCase = Round(2.4 * c.TextHeight(CarAnsi(186)));
    X0 = TailleCase + 4;
    Y0 = Image1->height() - 15 * TailleCase;
}

void TFormTRMobile::PositionsTransit()
{
    CalculerInstant(JourTransit);
    DessinerTransit();
}

void TFormTRMobile::DessinerTransit()
{
    TCanvas& c = Dessin();
    // The glyphs placed with their degrees, both rings: each ring's degrees read with their own.
    TUnitesPoseesTrMobile posees;
    // The ring between the charts first: the glyphs on their boxes stand over it.
    c.Brush.Style = bsClear;
    DessinerRond(c, XCentre, YCentre, Round(1.1 * R6), clBlack);
    DessinerPlanetesExterieur(c, posees, XCentre, YCentre, R2, R7, R8, R9, 13, AngleDepart);
    // The natal glyphs spread about the chart's own longitudes, as far apart as the transits'.
    float natales[NbPoints + 1];
    uint8_t points[NbPoints + 1];
    PolicePage(c, VersQ(NomPoliceSymboles), 13);
    const double largeur = Round(2.2 * (c.TextWidth("A") / 2)) + c.TextWidth(CarAnsi(64)) + 2;
    const int n = EtalerAstresColonne(6, static_cast<float>(std::max(7 * DegVersRad, largeur / std::max(R5, 1))), natales, points);
    DessinerPlanetesInterieur(c, posees, XCentre, YCentre, R2, R3, R4, R5, R6, 13, natales, points, n, AngleDepart);
    c.Brush.Style = bsClear;
    EcrireDegresRoue(c, posees.encres);
}

// A glyph's retrograde mark about the glyph's centre, in the symbol font set: its ink a fifth of
// a half "A" after the glyph's ink, whatever the glyph's width. Set at 2.2 half widths of "A"
// from the corner whatever the glyph, it stood after a narrow glyph (Pluto's, Mercury's) as far
// from it as from the next body's glyph.
static QRect MarqueRetrogradeTrMobile(const TCanvas& c, const QString& lettre)
{
    const int dw = c.TextWidth("A") / 2, dh = c.TextHeight("A") / 2;
    const QFontMetrics m(c.PoliceQt());
    const int finGlyphe = m.tightBoundingRect(lettre).right(), debutMarque = m.tightBoundingRect(CarAnsi(64)).left();
    return QRect(QPoint(-dw + finGlyphe + 1 + std::max<int>(1, static_cast<int>(Round(0.2 * dw))) - debutMarque, -dh + Round(0.2 * dw)),
                 QSize(c.TextWidth(CarAnsi(64)), c.TextHeight(CarAnsi(64))));
}

// Point p's unit on screen (its glyph in the symbol font at `taille`, with its retrograde mark,
// and its degree in the wheel's degree font), about their centres, as GlypheRoue and
// EcrireDegresRoue write them.
static TUniteRoueTrMobile UniteEcranTrMobile(TCanvas& c, uint8_t p, bool retrograde, int taille, double longitude)
{
    TUniteRoueTrMobile u;
    PolicePage(c, "Arial", 7, CouleurTrait);
    MesurerDegreTrMobile(c, u, VersQ(FormaterDegreDansSigne(longitude)), c.TextWidth("21°11") / 2, c.TextHeight("9") / 2);
    PolicePage(c, VersQ(NomPoliceSymboles), taille);
    u.dw = c.TextWidth("A") / 2;
    u.dh = c.TextHeight("A") / 2;
    u.lettre = LettreDePointQ(GlyphePoint[p] - 64);
    u.boite = QRect(QPoint(-u.dw, -u.dh), QSize(c.TextWidth(u.lettre), c.TextHeight(u.lettre)));
    u.etendue = u.boite;
    u.encre = EncreTexteTrMobile(c, QPoint(-u.dw, -u.dh), u.lettre);
    if (retrograde) {
        u.marque = MarqueRetrogradeTrMobile(c, u.lettre);
        u.etendue |= *u.marque;
        u.encre |= EncreTexteTrMobile(c, u.marque->topLeft(), CarAnsi(64));
    }
    return u;
}

// The boxes of the glyphs placed so far on both rings and of their retrograde marks: what a
// pointer drawn now keeps off.
static std::vector<QRect> BoitesPoseesTrMobile(const TUnitesPoseesTrMobile& posees)
{
    std::vector<QRect> boites = posees.boites;
    for (const auto& m : posees.marques) boites.push_back(m.first);
    return boites;
}

// What a degree keeps from the circles it stands between on screen: two blanks of its font, the
// circles' half pen and a pixel.
static double MargeDegresEcranTrMobile(TCanvas& c)
{
    PolicePage(c, "Arial", 7, CouleurTrait);
    return 2 * QFontMetrics(c.PoliceQt()).horizontalAdvance(QLatin1Char(' ')) + 0.5 + std::max(1, c.PixelsPerInch() / 96);
}

void TFormTRMobile::DessinerPlanetesInterieur(TCanvas& c, TUnitesPoseesTrMobile& posees, int xc, int yc, int r2, int r3,
                                              int r4, int r5, int r6, int Fontsize, const float* PosVnat,
                                              const uint8_t* points, int n, float Start)
{
    // Each glyph with its degree where its ring leaves them room clear of the cusp lines, the
    // axes and the transits' pointers that cross the ring, the degree between the sign ring and
    // the ring that parts the charts, beyond the pointers' ends: its pointer turns to it.
    const double marge = MargeDegresEcranTrMobile(c);
    for (int k = 1; k <= n; ++k) {
        const uint8_t p = points[k];
        const double lambda = Positions[p][6];
        const bool retrograde = Positions[p][5] < 0;
        const TUniteRoueTrMobile u = UniteEcranTrMobile(c, p, retrograde, Fontsize, lambda);
        const int glyphe = static_cast<int>(posees.encres.size());
        const auto [G, place] =
            PoserUniteTrMobile(c, posees, xc, yc, r2 + marge, 1.1 * r6 - marge, r4, r5, PosVnat[k] + Start, u);
        // The pointer stops short of its glyph and mark, which are written on boxes of their own,
        // and bends round those placed before it (a glyph moved in along its ring with its degree
        // stands against its neighbours' pointers).
        const double vers = std::atan2(-(G.y() - yc), G.x() - xc);
        c.Pen.Color = CouleurTrait;
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        c.Polyline({PointRoue(xc, yc, r2, lambda + Start), PointRoue(xc, yc, r3, lambda + Start)});
        LigneAutourBoites(c, PointRoue(xc, yc, r3, lambda + Start), PointRoue(xc, yc, r4, vers), BoitesPoseesTrMobile(posees), 1);
        GlypheRoue(c, G, p, retrograde, Fontsize);
        DegreRoue(place.value_or(PointRoue(xc, yc, r6, vers)), lambda, CouleurTrait, r2, Round(1.1 * r6), glyphe,
                  place.has_value());
    }
}

void TFormTRMobile::GlypheRoue(TCanvas& c, QPoint g, uint8_t p, bool retrograde, int taille)
{
    PolicePage(c, VersQ(NomPoliceSymboles), taille, CouleurPointEcran[p]);
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    const int dw = c.TextWidth("A") / 2, dh = c.TextHeight("A") / 2;
    const QString lettre = LettreDePointQ(GlyphePoint[p] - 64);
    c.TextOut(g.x() - dw, g.y() - dh, lettre);
    if (retrograde) {
        const QRect marque = MarqueRetrogradeTrMobile(c, lettre).translated(g);
        c.TextOut(marque.left(), marque.top(), CarAnsi(64));
    }
}

void TFormTRMobile::DegreRoue(QPoint d, double longitude, TColor encre, double dedans, double dehors, int glyphe,
                              bool pose)
{
    DegresEnAttente.push_back({d, VersQ(FormaterDegreDansSigne(longitude)), encre, dedans, dehors, glyphe, pose});
}

void TFormTRMobile::EcrireDegresRoue(TCanvas& c, const std::vector<QRect>& glyphes)
{
    PolicePage(c, "Arial", 7, CouleurTrait);
    c.Brush.Style = bsClear;
    EcrireDegresLibresTrMobile(c, XCentre, YCentre, c.TextWidth("21°11") / 2, c.TextHeight("9") / 2, DegresEnAttente,
                               {glyphes, EncresNumerauxRoue, BlancNumerauxRoue, 0.5});
    DegresEnAttente.clear();
}

void TFormTRMobile::DessinerPlanetesExterieur(TCanvas& c, TUnitesPoseesTrMobile& posees, int xc, int yc, int r2, int r7,
                                              int r8, int r9, int FontSize, float Start)
{
    // Each glyph with its degree where the natal cusp lines and axes that cross the ring leave
    // them room, the degree between the ring that parts the charts and the houses' circle, beyond
    // the pointers' ends: its pointer turns to it, broken about the glyphs it would cross.
    const double marge = MargeDegresEcranTrMobile(c);
    for (int k = 1; k <= std::min<int>(NbGlyphesTransit, 29); ++k) {
        const uint8_t p = PointsGlyphesExt[k];
        if (p == 15) continue;
        const double lambda = Positions[p][1];
        const bool retrograde = Positions[p][3] < 0;
        const TUniteRoueTrMobile u = UniteEcranTrMobile(c, p, retrograde, FontSize, lambda);
        const int glyphe = static_cast<int>(posees.encres.size());
        const auto [G, place] = PoserUniteTrMobile(c, posees, xc, yc, 1.1 * R6 + marge, SystemeMaisons != 0 ? R10 - marge : 0.0,
                                                   r7, r8, AnglesGlyphesExt[k] + Start, u);
        const double vers = std::atan2(-(G.y() - yc), G.x() - xc);
        c.Pen.Color = CouleurTrait;
        c.Pen.Width = 1;
        c.Pen.Style = psDot;
        LigneHorsBoites(c, PointRoue(xc, yc, r2, lambda + Start), PointRoue(xc, yc, r7, vers), BoitesPoseesTrMobile(posees), 1);
        c.Pen.Style = psSolid;
        GlypheRoue(c, G, p, retrograde, FontSize);
        DegreRoue(place.value_or(PointRoue(xc, yc, r9, vers)), lambda, CouleurTrait, Round(1.1 * R6),
                  SystemeMaisons != 0 ? R10 : 0, glyphe, place.has_value());
    }
}

void TFormTRMobile::Nettoyer()
{
    TCanvas& c = Dessin();
    const int U = TailleCase;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Pen.Width = 1;
    // The grid and the glyphs under it, which end within its fourteenth row: sixteen rows from a
    // grid set fifteen above the picture's foot ran past it.
    c.FillRect(Rect(X0, Y0, X0 + 14 * U, Y0 + 14 * U));
    c.Pen.Color = clBlack;
    c.Ellipse(XCentre - R1, YCentre - R1, XCentre + R1, YCentre + R1);
    c.Pen.Color = clSilver;
    for (int i = 0; i <= 12; ++i) { c.MoveTo(X0, Y0 + i * U); c.LineTo(X0 + 14 * U, Y0 + i * U); }
    for (int j = 0; j <= 14; ++j) { c.MoveTo(X0 + j * U, Y0); c.LineTo(X0 + j * U, Y0 + 12 * U); }
    PolicePage(c, PoliceS, 10);
    const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
    c.Brush.Style = bsClear;
    for (int i = 1; i <= 14; ++i) {
        const QString g = QString(QChar(GlyphesGrilleTransit[i]));
        c.Font.Color = CouleurPointEcran[OrdrePointsTransit[i]];
        if (i <= 12) c.TextOut(X0 - 2 * wA, Y0 + (i - 1) * U + hA, g);
        c.TextOut(X0 - 2 * wA + i * U, Round(Y0 + 12.5 * U), g);
        c.TextOut(X0 - 2 * wA + i * U, Y0 + hA - U, g);
    }
    PolicePage(c, "Arial", 10);
    TexteIncline(c, X0 - U + Round(wA / 1.5), Y0 - U + 3 * hA, 900, "<= Transits");
    const QString natales = ModeAspectsJour ? " Jour     " : "Natales";
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.TextOut(X0 + 14 * U, Round(Y0 + 12.5 * U), natales);
    c.TextOut(X0 + 14 * U, Y0 + hA - U, natales);
    c.Brush.Style = bsSolid;
}

void TFormTRMobile::DessinerCaseAspect(TCanvas& c, int p, int q, int a, double orbe, double l1, double l2)
{
    uint8_t style;
    int tiret;
    const TColor couleur = CouleurAspectEcran[a + 1];
    if (TraitAspectBiRoue(a + 1, false, style, tiret)) {
        const QPoint A = PointRoue(XCentre, YCentre, R1, l1 + AngleDepart);
        const QPoint B = PointRoue(XCentre, YCentre, R1, l2 + AngleDepart);
        TracerLigne(c, A.x(), A.y(), B.x(), B.y(), tiret, HauteurEcran() < 800 ? 1 : 2, couleur, style);
    }
    // The glyph at the cell's top left, the orb under it ending above the cell's lower rule.
    PolicePage(c, PoliceS, 9, couleur);
    c.Brush.Style = bsClear;
    const int x = X0 + (q - 1) * TailleCase + 2, y = Y0 + (p - 1) * TailleCase + 1;
    c.TextOut(x, y, GlypheAspect(a));
    PolicePage(c, "Arial", 8, clBlack);
    const QString texteOrbe = VersQ(TexteOrbe(orbe));
    c.TextOut(x, y + TailleCase - 2 - c.TextHeight(texteOrbe), texteOrbe);
}

bool TFormTRMobile::AspectsTransitNatal()
{
    if (!VerifierOrbe()) return false;
    ModeAspectsJour = false;
    DessinerAspectsTransitNatal();
    return true;
}

void TFormTRMobile::DessinerAspectsTransitNatal()
{
    Nettoyer();
    TCanvas& c = Dessin();
    const double limite = ModeAspectsSerres ? OrbeSerreTrMobile : OrbeTransit;
    for (int p = 1; p <= 12; ++p) {
        for (int q = 1; q <= 14; ++q) {
            const uint8_t t = OrdrePointsTransit[p], n = OrdrePointsTransit[q];
            if (PointsIndisponibles.test(t) || PointsIndisponibles.test(n)) continue;
            double orbe = 0;
            const int a = PremierAspect(Positions[t][1], Positions[n][6], AspectsActifsJuxt, limite, orbe);
            if (a >= 0 && a <= 13) DessinerCaseAspect(c, p, q, a, orbe, Positions[t][1], Positions[n][6]);
        }
    }
    if (!ModeAspectsSerres) {
        PolicePage(c, PoliceS, 8, clBlue, fsItalic);
        c.Brush.Style = bsClear;
        for (int p = 1; p <= 12; ++p) {
            for (int q = 1; q <= 14; ++q) {
                const float dt = Declinaisons[OrdrePointsTransit[p]];
                const float dn = Natal.DeclinaisonsNatales()[OrdrePointsTransit[q]];
                if (std::fabs(std::fabs(dt) - std::fabs(dn)) > DegVersRad) continue;
                const bool meme = (dt >= 0) == (dn >= 0);
                c.Font.Color = meme ? clBlue : clRed;
                // The parallel's mark at the cell's top right, inside its rules.
                const QString marque = CarAnsi(meme ? 0xD5 : 0xD6);
                c.TextOut(X0 + q * TailleCase - 2 - c.TextWidth(marque), Y0 + (p - 1) * TailleCase + 1, marque);
            }
        }
    }
    TexteBasPage = "Aspects Transit/Natal - " + EcrireInstant(JourTransit, TDateInstant::Points, " à ", THeureInstant::HM) + " (TU)";
    AfficherTitres();
}

// --- Day aspects, resonances, converse transits --------------------------------------------------

void TFormTRMobile::BtnJourClick()
{
    if (!VerifierOrbe()) return;
    RoueSelonReglages();
    ModeAspectsJour = true;
    DessinerAspectsJour();
}

void TFormTRMobile::DessinerAspectsJour()
{
    Nettoyer();
    TCanvas& c = Dessin();
    const double limite = ModeAspectsSerres ? OrbeSerreTrMobile : OrbeTransit;
    for (int p = 1; p <= 11; ++p) {
        for (int q = p + 1; q <= 12; ++q) {
            const uint8_t a1 = OrdrePointsTransit[p], a2 = OrdrePointsTransit[q];
            if (a1 == a2 || PointsIndisponibles.test(a1) || PointsIndisponibles.test(a2)) continue;
            double orbe = 0;
            const int a = PremierAspect(Positions[a1][1], Positions[a2][1], AspectsActifsJuxt, limite, orbe);
            if (a >= 0 && a <= 13) DessinerCaseAspect(c, p, q, a, orbe, Positions[a1][1], Positions[a2][1]);
        }
    }
    TexteBasPage = "Aspects du jour : " + EcrireInstant(JourTransit, TDateInstant::Points, " à ", THeureInstant::HM);
    AfficherTitres();
}

void TFormTRMobile::CalculerRepetitions()
{
    GridRepete->ClearAll();
    auto ajouter = [this](const QString& natal, const QString& transit, const QString& jour) {
        const int r = GridRepete->RowCount();
        GridRepete->AddRow();
        GridRepete->SetCells(0, r, natal);
        GridRepete->SetCells(1, r, transit);
        GridRepete->SetCells(2, r, jour);
    };
    auto texte = [](uint8_t x, int a, uint8_t y) { return LettreDePointQ(x) + " " + GlypheAspect(a) + " " + LettreDePointQ(y); };
    for (int q = 1; q <= 11; ++q) {
        const uint8_t A = q > 10 ? 13 : q;
        for (int B = q + 1; B <= 12; ++B) {
            if (B == A) continue;
            for (int s = 0; s <= 8; ++s) {
                if (AspectsActifs[s + 1] != 'o') continue;
                if (!AspectTient(Positions[A][6], Positions[B][6], s + 1, OrbesAspects)) continue;
                bool trouve = false;
                for (int t = 0; t <= 8 && !trouve; ++t) {
                    if (AspectsActifsJuxt[t + 1] != 'o') continue;
                    auto dans = [&](double l1, double l2) {
                        double x = NormaliserAngle(l1 - l2);
                        if (x > M_PI) x = 2 * M_PI - x;
                        return std::fabs(float(x) - float(AnglesAspects[t + 1])) <= OrbeTransit;
                    };
                    if (dans(Positions[A][1], Positions[B][6])) {
                        ajouter(texte(A, s, B), texte(A, t, B), "");
                        trouve = true;
                    } else if (B <= 10 && dans(Positions[B][1], Positions[A][6])) {
                        ajouter(texte(A, s, B), texte(B, t, A), "");
                        trouve = true;
                    }
                }
                ChercheAspectJour(trouve, s, B, A);
            }
        }
    }
    GridRepete->setFixedHeight((GridRepete->DefaultRowHeight() + 1) * (GridRepete->RowCount() + 2));
    AjusterColonnesKStringGrid(*GridRepete, 100);
    int largeur = 4 + GridRepete->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < GridRepete->Columns().Count(); ++i) largeur += GridRepete->Columns()[i]->Width();
    GridRepete->setFixedWidth(largeur);
}

void TFormTRMobile::ChercheAspectJour(bool TransitTrouve, uint8_t a, uint8_t e, uint8_t f)
{
    if (TransitTrouve) return;
    double x = NormaliserAngle(Positions[f][1] - Positions[e][1]);
    if (x > M_PI) x = 2 * M_PI - x;
    for (int u = 0; u <= 8; ++u) {
        if (AspectsActifs[u + 1] != 'o') continue;
        if (std::fabs(float(x) - float(AnglesAspects[u + 1])) <= OrbeTransit) {
            const int r = GridRepete->RowCount();
            GridRepete->AddRow();
            GridRepete->SetCells(0, r, LettreDePointQ(f) + " " + GlypheAspect(a) + " " + LettreDePointQ(e));
            GridRepete->SetCells(2, r, LettreDePointQ(f) + " " + GlypheAspect(u) + " " + LettreDePointQ(e));
            return;
        }
    }
}

void TFormTRMobile::BtnRepeteClick() { GridRepete->setVisible(!GridRepete->isVisible()); }

void TFormTRMobile::BtnTransitsConversesClick()
{
    double jour = 0;
    if (!DateTextToJd(jour)) return;
    AllerA(JourNatal - (jour - JourNatal), [this] { TexteEntete = TitreTheme + " - Transits converses"; });
}

// --- Handlers of the moment ----------------------------------------------------------------------

void TFormTRMobile::BitBtnNowClick()
{
    // The clock is read into the fields as if typed; they read what they read before when the sky
    // of that moment cannot be computed.
    const QString date = MaskEditDate->text(), heure = MaskEditHeure->text();
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
    double jour = 0;
    try {
        if (!MomentTape(jour)) {
            MaskEditDate->setText(date);
            MaskEditHeure->setText(heure);
            return;
        }
        AllerA(jour, [this] {
            ModeAspectsSerres = ModeRetourMars = SuiteRetourMars = ModeRevolutionSolaire = false;
            ModeEclipseSolaire = ModeEclipseLunaire = ModeAspectsJour = false;
            GridLunaisons->hide();
        });
    } catch (...) {
        MaskEditDate->setText(date);
        MaskEditHeure->setText(heure);
        throw;
    }
    TexteEntete = TitreTheme + " - Transits du jour";
    AfficherTitres();
}

void TFormTRMobile::ButtonCalculClick()
{
    double jour = 0;
    if (!DateTextToJd(jour)) return;
    if (!VerifierOrbe()) return;
    AllerA(jour, [this] {
        GridLunaisons->hide();
        ModeAspectsJour = ModeAspectsSerres = false;
        if (ModeEclipseLunaire) TexteEntete = TitreTheme + " - Eclipse lunaire";
    });
}

void TFormTRMobile::BtnPlus1Click(int Tag)
{
    static const double pas[11] = {0, 1, -1, 10, -10, 30, -30, 1.0 / 24, -1.0 / 24, 365.242191, -365.242191};
    const double jour = JourTransit + pas[Tag];
    if (!ControlerJourEphemeride("Date", jour)) return;
    AllerA(jour, [this, jour] {
        ModeRetourMars = ModeEclipseSolaire = ModeEclipseLunaire = ModeRevolutionSolaire = false;
        AfficherMoment(jour);
        TexteEntete = TitreTheme + " - Transits du jour";
    });
}

void TFormTRMobile::BtnTransitClick()
{
    RoueSelonReglages();
    ModeAspectsJour = false;
    Nettoyer();
    AspectsTransitNatal();
}

void TFormTRMobile::BtnAspectsSerresClick()
{
    if (ModeAspectsJour) return;
    RoueSelonReglages();
    ModeAspectsSerres = !ModeAspectsSerres;
    BtnAspectsSerres->setText(ModeAspectsSerres ? "Asp. normaux" : "Aspects serrés");
    AspectsTransitNatal();
}

void TFormTRMobile::MaskEditDateExit()
{
    ModeRetourMars = SuiteRetourMars = ModeRevolutionSolaire = ModeEclipseSolaire = ModeEclipseLunaire = false;
}

void TFormTRMobile::MaskEditDateKeyPress() { GridLunaisons->hide(); }

void TFormTRMobile::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreRoue(*this, e, "TransitsMobiles.htm", Image1->Canvas(), XCentre, YCentre, RayonCopieTransits)) return;
    QWidget::keyPressEvent(e);
}

void TFormTRMobile::BtnRevMarsClick()
{
    std::string type = "TR";
    if (ModeRevolutionSolaire) type = "TRRs";
    if (ModeRevolutionLunaire) type = "TRRL";
    if (ModeRetourMars) type = "TRRM";
    if (ModeEclipseSolaire) type = "TRES";
    if (ModeEclipseLunaire) type = "TREL";
    TypeTheme = type;
    const double t = JourTransit;
    FicheCourante.Nom = Copy(TitreTheme, 1, 36);
    FicheCourante.Date = EcrireDateInstant(t, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(t, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = Copy(TexteEntete, 1, 80);
    CalculerThemeCourant(SeparationGlyphes(7));
    // The relocation dialog is asked for only where the program has it.
    if (FenetreEnregistree("TFormDataRS") &&
        AfficherMessage(TypeMessage::Confirmation, " Voulez-vous monter le thème pour un autre lieu  ?",
                        BoutonsMessage::OuiNon) == ReponseMessage::Oui) {
        FicheCourante.Comment = Copy(TexteEntete, 1, 80);
        CreerFenetreEnregistree("TFormDataRS", parentWidget(), TModeRetour::Relocalisation);
    } else {
        CreerFenetre(FenetreTheme::Theme);
    }
    close();
}

// --- Returns, eclipses, lunations ----------------------------------------------------------------

void TFormTRMobile::MontrerEvenement(double jour, const std::string& suffixe, const std::function<void()>& modes)
{
    AllerA(jour, [&] {
        modes();
        AfficherMoment(jour);
        TexteEntete = TitreTheme + suffixe;
    });
    TexteBasPage = "Aspects Transit/Natal - " + EcrireInstant(JourTransit, TDateInstant::Points, " à ", THeureInstant::HM) + " (TU)";
    AfficherTitres();
}

void TFormTRMobile::BtnRSClick()
{
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    const bool suite = ModeRevolutionSolaire;
    if (suite) ++annee;
    int32_t age = 0;
    OublierErreursEphemeride();
    const double retour = EstimerRevolutionSolaire(annee, age, JourNatal);
    if (!RechercheCalculable()) return;
    MontrerEvenement(retour, " - Révolution solaire", [this, suite] {
        if (suite) return;
        GridLunaisons->hide();
        ModeRevolutionSolaire = true;
        ModeRetourMars = ModeRevolutionLunaire = ModeEclipseSolaire = ModeEclipseLunaire = false;
    });
}

void TFormTRMobile::SpeedButton4Click()
{
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    int32_t age = 0;
    OublierErreursEphemeride();
    const double retour = EstimerRevolutionSolaire(annee - 1, age, JourNatal);
    if (!RechercheCalculable()) return;
    MontrerEvenement(retour, " - Révolution solaire", [] {});
}

void TFormTRMobile::RechercheRL(double j0, const std::function<void()>& modes)
{
    ColonneCalcul = 1;
    CalculerAstre(2, j0);
    const double e = NormaliserAngle(Positions[2][1] - LuneNatale);
    // The return's search runs in ephemeris time: its result turns to universal time once here.
    const double j0TT = JdUTVersJdTT(j0);
    OublierErreursEphemeride();
    const auto retourTT = RechercheJourRL(j0TT + (2 * M_PI - e) * 3.6965, LuneNatale);
    if (!RechercheCalculable()) return;
    // A return the library does not confirm, though no call failed, is said too.
    if (!retourTT) {
        AfficherMessage(TypeMessage::Erreur, TexteInstantNonTrouve("du retour de la Lune"));
        return;
    }
    MontrerEvenement(JdTTVersJdUT(*retourTT), " - Révolution lunaire", modes);
}

void TFormTRMobile::BtnRLClick()
{
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    RechercheRL(DateVersJd(jour, mois, annee, 0), [this] {
        GridLunaisons->hide();
        ModeRevolutionLunaire = true;
        ModeRevolutionSolaire = ModeRetourMars = ModeEclipseSolaire = ModeEclipseLunaire = false;
    });
}

void TFormTRMobile::Btn_RL_SuivanteClick()
{
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    RechercheRL(DateVersJd(jour, mois, annee, 0) + 1, [] {});
}

double TFormTRMobile::InstantChampsEvenement(int32_t jour, int32_t mois, int32_t annee) const
{
    const std::string heure = MaskEditHeure->text().toStdString();
    return DateVersJd(jour, mois, annee,
                      (TexteVersReel(Copy(heure, 1, 2)) + 0.0001 + TexteVersReel(Copy(heure, 4, 2)) / 60) / 24);
}

void TFormTRMobile::BtnMarsReturnClick()
{
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    const bool suite = SuiteRetourMars;
    // From the day after the return shown: a later crossing of a retrograde loop, or the next
    // return, whichever comes first.
    const std::string heure = MaskEditHeure->text().toStdString();
    const double debut = suite ? DateVersJd(jour, mois, annee,
                                            (TexteVersReel(Copy(heure, 1, 2)) + TexteVersReel(Copy(heure, 4, 2)) / 60) / 24) + 1
                               : DateVersJd(1, 1, annee, 0);
    double retour = 0;
    if (!ChercherRetourMars(debut, MarsNatal, retour)) {
        SuiteRetourMars = false;
        AfficherMessage(TypeMessage::Information,
                        "Aucun retour de Mars n'a été trouvé dans les 721 jours suivants");
        return;
    }
    AllerA(retour, [this, retour] {
        GridLunaisons->hide();
        ModeRetourMars = true;
        ModeEclipseSolaire = ModeEclipseLunaire = false;
        ModeAspectsJour = ModeAspectsSerres = false;
        JourRetourMars = retour;
        AfficherMoment(retour);
        SuiteRetourMars = true;
        TexteEntete = TitreTheme + " - Retour de Mars";
    });
}

void TFormTRMobile::BtnMarsSuivantClick()
{
    // Every following return is searched from the day after the one shown.
    SuiteRetourMars = true;
    BtnMarsReturnClick();
}

void TFormTRMobile::EclipseSuivante(bool solaire, double depuis)
{
    ColonneCalcul = 1;
    if (solaire) {
        int32_t type = 0;
        ChercherEclipseSolaire(false, InstantsEclipse, type, depuis);
    } else {
        ChercherEclipseLunaire(false, InstantsEclipse, depuis);
    }
    // The searches give universal time: the moment of the maximum, shown and drawn.
    const double jour = InstantsEclipse[0];
    AllerA(jour, [this, solaire, jour] {
        GridLunaisons->hide();
        ModeEclipseSolaire = solaire;
        ModeEclipseLunaire = !solaire;
        ModeRetourMars = ModeRevolutionSolaire = false;
        ModeAspectsJour = ModeAspectsSerres = false;
        AfficherMoment(jour);
        TexteEntete = TitreTheme + (solaire ? " - Eclipse solaire" : " - Eclipse lunaire");
    });
}

void TFormTRMobile::SpeedButton1Click()
{
    int32_t jour, mois, annee;
    if (LireDate(jour, mois, annee)) EclipseSuivante(true, InstantChampsEvenement(jour, mois, annee));
}

void TFormTRMobile::SpeedButton3Click()
{
    int32_t jour, mois, annee;
    if (LireDate(jour, mois, annee)) EclipseSuivante(false, InstantChampsEvenement(jour, mois, annee));
}

void TFormTRMobile::SpeedButton2Click()
{
    GridLunaisons->hide();
    ModeRetourMars = false;
    if (ModeRevolutionSolaire || !(ModeEclipseSolaire || ModeEclipseLunaire)) return;
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    // From the day after the one the fields show, at the hour they show.
    EclipseSuivante(ModeEclipseSolaire, InstantChampsEvenement(jour, mois, annee) + 1);
}

void TFormTRMobile::BoutonLuneClick()
{
    if (GridLunaisons->isVisible()) {
        GridLunaisons->hide();
        GridLunaisons->ClearAll();
        return;
    }
    int32_t jour, mois, annee;
    if (!LireDate(jour, mois, annee)) return;
    ModeAspectsJour = ModeRetourMars = ModeRevolutionSolaire = ModeEclipseSolaire = ModeEclipseLunaire = false;
    setWindowTitle(VersQ(TitreTheme + " -  Lunaisons pour l'année " + std::to_string(annee)));
    GridLunaisons->ClearAll();
    for (const TLunaison& l : LunaisonsAnnee(annee)) {
        const int r = GridLunaisons->RowCount();
        GridLunaisons->AddRow();
        GridLunaisons->SetCells(0, r, "A" + GlypheAspect(l.Aspect) + "B");
        GridLunaisons->SetCells(1, r, VersQ(l.Position));
        GridLunaisons->SetCells(2, r, VersQ(JdVersDate(l.Jour)));
        GridLunaisons->SetCells(3, r, QString::number(l.Jour, 'f', 5));
    }
    GridLunaisons->show();
    GridLunaisons->raise();
    // Scrolled back to the first cell without selecting it: a selection is a click on a row.
    GridLunaisons->scrollToTop();
    GridLunaisons->horizontalScrollBar()->setValue(0);
    GridLunaisons->setFocus();
}

void TFormTRMobile::GridLunaisonsClick()
{
    if (LigneLunaison < 0 || LigneLunaison >= GridLunaisons->RowCount()) return;
    GridLunaisons->horizontalScrollBar()->setValue(0);
    const double jour = StrToFloat(GridLunaisons->Cells(3, LigneLunaison).toStdString());
    AllerA(jour, [this, jour] {
        ModeRetourMars = ModeRevolutionSolaire = ModeEclipseSolaire = ModeEclipseLunaire = false;
        TexteEntete = TitreTheme + " -  Lunaison";
        AfficherMoment(jour);
    });
}

// --- Printed page ---------------------------------------------------------------------------------

void TFormTRMobile::BtnImprimerClick()
{
    if (!VerifierOrbe()) return;
    RoueSelonReglages();
    ModeAspectsJour = false;
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    ImprimerPage();
    travail.Terminer();
}

void TFormTRMobile::ImprimerPage()
{
    TCanvas& c = Printer().Canvas();
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    const bool couleur = ImpressionCouleur;
    const int m = Round(0.02 * PW);
    const int Ra = Round(0.14 * (PW - 2 * m)), Rb = Round(1.33 * Ra), Rj = 2 * Rb;
    const int xc = m + (PW - 2 * m) / 2, yc = (PH / 2) / 5 + (PH / 2) / 2 + m;
    const int Rx = Round(1.1 * Rj);
    PolicePage(c, PoliceS, 8);
    const int cc = Round(1.8 * c.TextHeight(CarAnsi(186)));
    const int gx = m + 2 * cc, gy = (PH - m) - 14 * cc;
    const float depart = AngleDepart;
    auto point = [&](double r, double angle) { return PointRoue(xc, yc, r, angle + depart); };
    auto ligne = [&](QPoint a, QPoint b) { c.MoveTo(a.x(), a.y()); c.LineTo(b.x(), b.y()); };

    // Frame.
    ReinitialiserCrayonImprimante();
    c.Pen.Width = 6;
    c.Brush.Style = bsClear;
    c.Rectangle(m, m, PW - m, PH - m);

    if (SystemeMaisons != 0) {
        c.Pen.Width = 3;
        c.Ellipse(xc - Rj, yc - Rj, xc + Rj, yc + Rj);
        c.Pen.Width = 2;
        for (int i = 1; i <= 12; ++i) ligne(point(Rb, CuspidesRadix[i]), point(Rj, CuspidesRadix[i]));
        // Axes: arrowheads at the Ascendant and Descendant, a half disc at the MC, a ring at the IC.
        const TColor axe = couleur ? clRed : clBlack;
        c.Pen.Color = axe;
        c.Brush.Color = axe;
        c.Brush.Style = bsSolid;
        const double asc = Positions[11][6], mc = Positions[12][6], d3 = 3 * DegVersRad;
        c.Pen.Width = 1;
        c.Polygon({point(Rx, asc), point(0.92 * Rx, asc + d3), point(0.95 * Rx, asc), point(0.92 * Rx, asc - d3)});
        c.Polygon({point(0.92 * Rx, asc + M_PI), point(Rx, asc + M_PI + d3), point(0.97 * Rx, asc + M_PI),
                   point(Rx, asc + M_PI - d3)});
        c.Pen.Width = 3;
        ligne(point(Rb, asc), point(0.95 * Rx, asc));
        ligne(point(Rb, asc + M_PI), point(0.92 * Rx, asc + M_PI));
        ligne(point(Rb, mc), point(0.95 * Rx, mc));
        ligne(point(Rb, mc + M_PI), point(0.95 * Rx, mc + M_PI));
        const int t = Round(0.06 * Rx);
        const QPoint haut = point(Rx, mc), bas = point(Rx, mc + M_PI);
        c.Brush.Color = couleur ? clBlue : clBlack;
        c.Pie(haut.x() - t, haut.y() - t, haut.x() + t, haut.y() + t, haut.x() + t, haut.y(), haut.x() - t, haut.y());
        c.Brush.Style = bsClear;
        c.Ellipse(bas.x() - t, bas.y() - t, bas.x() + t, bas.y() + t);
    }
    // The degrees of the cusps and of both rings, written last at their nearest free places: a
    // ring's degree wanted where it was placed with its glyph.
    std::vector<TDegreEnAttenteTrMobile> degres;
    std::vector<QRect> boites;
    // The glyphs placed with their degrees, both rings: each ring's degrees read with their own.
    TUnitesPoseesTrMobile posees;
    const int pixel = std::max(1, c.PixelsPerInch() / 96);
    if (SystemeMaisons != 0)
        for (int i = 1; i <= 12; ++i) {
            const bool angle = i == 1 || i == 4 || i == 7 || i == 10;
            degres.push_back({point((angle ? 1.15 : 1.07) * Rj, CuspidesRadix[i]), VersQ(FormaterDegreDansSigne(CuspidesRadix[i])),
                              couleur ? clRed : clBlack, double(Rj), 0});
        }

    // Sign ring.
    ReinitialiserCrayonImprimante();
    c.Pen.Width = 2;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    ImprimerCouronneSignes(xc, yc, Ra, Rb, depart, 12);

    // Grid frame and its glyphs.
    ReinitialiserCrayonImprimante();
    PolicePage(c, PoliceS, 8);
    c.Pen.Color = clSilver;
    for (int i = 0; i <= 12; ++i) ligne(QPoint(gx, gy + i * cc), QPoint(gx + 14 * cc, gy + i * cc));
    for (int j = 0; j <= 14; ++j) ligne(QPoint(gx + j * cc, gy), QPoint(gx + j * cc, gy + 12 * cc));
    PolicePage(c, PoliceS, 10);
    {
        const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
        c.Brush.Style = bsClear;
        for (int i = 1; i <= 14; ++i) {
            const QString g = QString(QChar(GlyphesGrilleTransit[i]));
            c.Font.Color = couleur ? CouleurPointEcran[OrdrePointsTransit[i]] : clBlack;
            if (i <= 12) c.TextOut(gx - 2 * wA, gy + (i - 1) * cc + hA / 3, g);
            c.TextOut(Round(gx - 2 * wA + i * cc + wA / 1.5), Round(gy + 12.5 * cc), g);
            c.TextOut(Round(gx - 2 * wA + i * cc + wA / 1.5), gy - cc, g);
        }
    }

    // Transit ring, then the natal ring.
    auto anneau = [&](bool transit) {
        const int n = transit ? std::min<int>(NbGlyphesTransit, 29) : 0;
        const double rg = transit ? 1.7 * Rb : 1.32 * Rb;
        // The ring's points spread as far apart as a glyph with its retrograde mark beside it
        // needs on paper, where the mark is wide against the ring's spacing.
        float angles[31];
        uint8_t points[31];
        uint8_t m = 0;
        // The natal ring starts from the chart's own longitudes, not the spread last made.
        if (!transit) m = EtalerAstresColonne(6, SeparationGlyphes(7), angles, points);
        for (int k = 1; transit && k <= n; ++k) {
            const uint8_t p = PointsGlyphesExt[k];
            if (p == 0) break;
            if (p == 15) continue;
            ++m;
            angles[m] = AnglesGlyphesExt[k];
            points[m] = p;
        }
        PolicePage(c, VersQ(NomPoliceSymboles), 12);
        const int dw0 = c.TextWidth("a") / 2, dh0 = c.TextHeight("a") / 2;
        const double corde = std::hypot(2.1 * dw0 + c.TextWidth(CarAnsi(64)), 2.0 * dh0) + dw0 / 2.0;
        if (m > 1)
            EtalerAngles(angles, points, m,
                         static_cast<float>(std::min(2 * std::asin(std::min(1.0, corde / (2 * rg))), 0.99 * 2 * M_PI / m)));
        for (int k = 1; k <= m; ++k) {
            const uint8_t p = points[k];
            const double lambda = Positions[p][transit ? 1 : 6];
            const double vitesse = Positions[p][transit ? 3 : 5];
            const double angle = angles[k];
            // Its degree between the sign ring and the houses' circle, two blanks from each (a
            // pen's half width and a pixel more), beyond the ring's pointers.
            TUniteRoueTrMobile u;
            PolicePage(c, "ARIAL", 6);
            const double marge = 2 * QFontMetrics(c.PoliceQt()).horizontalAdvance(QLatin1Char(' ')) + 1.5 + pixel;
            MesurerDegreTrMobile(c, u, VersQ(FormaterDegreDansSigne(lambda)), c.TextWidth("29°51") / 2, c.TextHeight("9") / 2);
            PolicePage(c, VersQ(NomPoliceSymboles), 12, couleur ? CouleurPointImpression[p] : clBlack);
            const int dw = c.TextWidth("a") / 2, dh = c.TextHeight("a") / 2;
            const QString lettre = LettreDePointQ(GlyphePoint[p] - 64);
            // The house axes and cusp lines cross the rings, the transits' pointers the natal
            // one: the glyph with its retrograde mark and its degree stand beside them, its
            // pointer turned to it. The mark stands right of and below the glyph, from the
            // glyph's corner as on screen: from its centre it stood half a glyph farther, nearer
            // the next body than its own.
            const QRect marque(QPoint(-dw + Round(2.1 * dw), -dh + dh / 3),
                               QSize(c.TextWidth(CarAnsi(64)), c.TextHeight(CarAnsi(64))));
            QRect encre(QPoint(-dw, -dh), QSize(c.TextWidth(lettre), c.TextHeight(lettre)));
            if (vitesse < 0) encre |= marque;
            u.lettre = lettre;
            u.etendue = encre;
            u.dw = dw;
            u.dh = dh;
            u.encre = EncreTexteTrMobile(c, QPoint(-dw, -dh), lettre);
            if (vitesse < 0) u.encre |= EncreTexteTrMobile(c, marque.topLeft(), CarAnsi(64));
            u.boite = QRect(QPoint(-dw, -dh), QSize(c.TextWidth(lettre), c.TextHeight(lettre)));
            if (vitesse < 0) u.marque = marque;
            const double finPointeurs = transit ? 1.55 * Rb : 1.2 * Rb;
            const size_t glyphe = posees.encres.size();
            const auto [g, place] = PoserUniteTrMobile(c, posees, xc, yc, Rb + marge, SystemeMaisons != 0 ? Rj - marge : 0.0,
                                                       finPointeurs, Round(rg), angle + depart, u);
            const double vers = std::atan2(-(g.y() - yc), g.x() - xc);
            // The pointer stops short of its glyph and skirts its mark (the glyph moved in or out
            // along its ring with its degree, its own pointer ran under its mark).
            std::vector<QRect> evitees = boites;
            evitees.emplace_back(QPoint(g.x() - dw, g.y() - dh), QSize(c.TextWidth(lettre), c.TextHeight(lettre)));
            if (vitesse < 0) evitees.push_back(marque.translated(g));
            ReinitialiserCrayonImprimante();
            c.Pen.Style = transit ? psDot : psSolid;
            LigneHorsBoites(c, point(Rb, lambda), PointRoue(xc, yc, finPointeurs, vers), evitees, 4);
            c.Pen.Style = psSolid;
            c.Brush.Style = bsSolid;
            c.Brush.Color = clWhite;
            c.TextOut(g.x() - dw, g.y() - dh, lettre);
            boites.emplace_back(g.x() - dw, g.y() - dh, 2 * dw, 2 * dh);
            if (vitesse < 0) {
                c.TextOut(g.x() + marque.left(), g.y() + marque.top(), CarAnsi(64));
                boites.push_back(marque.translated(g));
            }
            c.Brush.Style = bsClear;
            degres.push_back({place.value_or(PointRoue(xc, yc, (transit ? 1.12 : 1.15) * rg, vers)), u.degre, clBlack,
                              double(Rb), SystemeMaisons != 0 ? double(Rj) : 0.0, static_cast<int>(glyphe), place.has_value()});
        }
    };
    // The transits first: their pointers cross the natal ring, whose glyphs then stand beside them.
    anneau(true);
    anneau(false);

    // Aspects with the print orb, no orb values, no parallels.
    PolicePage(c, PoliceS, 9);
    const int wA9 = c.TextWidth("A"), hA9 = c.TextHeight("A");
    for (int p = 1; p <= 12; ++p) {
        for (int q = 1; q <= 14; ++q) {
            const uint8_t t = OrdrePointsTransit[p], n = OrdrePointsTransit[q];
            if (PointsIndisponibles.test(t) || PointsIndisponibles.test(n)) continue;
            double orbe = 0;
            const int a = PremierAspect(Positions[t][1], Positions[n][6], AspectsActifsJuxt, OrbeTransit, orbe);
            if (a < 0) continue;
            const TColor teinte = couleur ? CouleurAspectImpression[a + 1] : clBlack;
            uint8_t style;
            int tiret;
            if (a < 9 && TraitAspectBiRoue(a + 1, true, style, tiret)) {
                const QPoint A = point(Ra, Positions[t][1]), B = point(Ra, Positions[n][6]);
                TracerLigne(c, A.x(), A.y(), B.x(), B.y(), tiret, 5, teinte, style);
            }
            PolicePage(c, PoliceS, 9, teinte);
            c.Brush.Style = bsClear;
            c.TextOut(gx + (q - 1) * cc + wA9 / 2, gy + (p - 1) * cc + hA9 / 2, GlypheAspect(a));
        }
    }

    // House numbers, outside the houses' circle two of their blanks from it (centred on it, a
    // wide numeral at the wheel's sides ran over it), clear of the axes.
    std::vector<QRect> numeraux;
    int blancNumeraux = 0;
    if (SystemeMaisons != 0) {
        PolicePage(c, "Arial", 8, couleur ? clRed : clBlack, fsBold);
        blancNumeraux = QFontMetrics(c.PoliceQt()).horizontalAdvance(QLatin1Char(' '));
        for (int i = 1; i <= 12; ++i) {
            if (i == 1 && SystemeMaisons == 4) continue;
            const double milieu = MiPointAngulaire(CuspidesRadix[i], CuspidesRadix[i == 12 ? 1 : i + 1]) + depart;
            const QString n = NumerosMaisons[i];
            const int nw = c.TextWidth(n) / 2, nh = c.TextHeight("2") / 2;
            const double ecart = std::abs(nw * std::cos(milieu)) + std::abs(nh * std::sin(milieu));
            const QPoint p = PlaceLibreSurAnneau(c, xc, yc, Round(Rj + 1.5 + 2 * blancNumeraux + ecart), milieu, nw, nh, n);
            c.TextOut(p.x() - nw, p.y() - nh, n);
            numeraux.push_back(EncreTexteTrMobile(c, QPoint(p.x() - nw, p.y() - nh), n));
        }
    }
    // On a page that does not remember what it shows, the degrees still keep off the glyphs.
    RetenirGlyphesRoue(c, xc, yc, boites);
    PolicePage(c, "ARIAL", 6);
    c.Brush.Style = bsClear;
    EcrireDegresLibresTrMobile(c, xc, yc, c.TextWidth("29°51") / 2, c.TextHeight("9") / 2, degres,
                               {posees.encres, numeraux, blancNumeraux, 1.5});

    // Text block.
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    int hA = c.TextHeight("A"), wA = c.TextWidth("A");
    const std::string moment = MaskEditDate->text().toStdString() + " à " + MaskEditHeure->text().toStdString() + " TU";
    const std::string titre = TitreTheme + "   -   " +
                              (ModeRetourMars ? "Retour de Mars à la date du " : "Transits au ") + moment;
    c.TextOut(m + wA, m + hA, VersQ(titre));
    c.Font.Style = 0;
    c.TextOut(m + wA, m + 2 * hA, VersQ("Naissance le " + LigneDateHeure));
    c.TextOut(m + wA, m + 3 * hA, VersQ(FicheCourante.Ville + "  " + CoordonneesTexte));
    PolicePage(c, "Arial", 6);
    EcrirePiedDePage(c, PW - m, (PH - m) - 2 * hA);

    PolicePage(c, "Arial", 8);
    wA = c.TextWidth("A");
    hA = c.TextHeight("A");
    c.TextOut(m + 8 * wA, gy - 2 * cc, "Orbe des aspects : " + MaskEditOrbe->text() + "°");
    TexteIncline(c, gx - 2 * cc, gy + 8 * cc, 900, "<= Transits");
    c.TextOut(m + 17 * cc, gy + 12 * cc + 2 * wA, "Natales");

    // Resonances.
    const int X = xc + 3 * cc, Y = gy + hA;
    c.TextOut(X, Y - cc, "    Natal");
    c.TextOut(X + 10 * wA, Y - cc, "   Transit");
    c.TextOut(X + 20 * wA, Y - cc, "     Jour");
    PolicePage(c, PoliceS, 8);
    for (int r = 0; r < GridRepete->RowCount(); ++r)
        for (int k = 0; k < 3; ++k) c.TextOut(X + 10 * k * wA, Y + r * hA, GridRepete->Cells(k, r));
}
