// Each mark beside its own glyph, as a user sees the wheels on a laptop (1366 x 768): a value
// written after its caption, not run into the next caption; a degree label clear of the axes
// and arrowheads it is written beside; a retrograde mark nearer its own glyph than the next one.
// The windows are reached as a user reaches them (the chart window's menus, a dialog answered),
// and what they draw is read off the surfaces they draw on. Set VESPRA_MARQUES_PNG to a folder to
// keep the pictures looked at.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/MomentPresent.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RevSol.h"
#include "techniques/traditional/Horaire.h"
#include "techniques/transits/TripleRoue.h"
#include "techniques/transits/Trmobile.h"
#include "tests/support/BureauGarde.h"
#include "tests/app/SurimpressionEssai.h"
#include "tests/app/MarquesRouesEssai.h"
#include "tests/support/CommandeDialogue.h"
#include "tests/support/FenetreModale.h"
#include "tests/support/FenetresOuvertes.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLineF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace surimpression {
namespace {

const auto MarqueVue = [](const Encre& e) { return e.texte == QStringLiteral("@"); };

// The distance from a segment to a box (none when it runs into it).
double DistanceSegmentBoite(const QLineF& l, const QRectF& b)
{
    if (b.contains(l.p1()) || b.contains(l.p2())) return 0;
    const QLineF cotes[] = {{b.topLeft(), b.topRight()}, {b.topRight(), b.bottomRight()},
                            {b.bottomRight(), b.bottomLeft()}, {b.bottomLeft(), b.topLeft()}};
    for (const QLineF& c : cotes)
        if (l.intersects(c) == QLineF::BoundedIntersection) return 0;
    const auto auSegment = [](const QLineF& s, QPointF p) {
        const QPointF d = s.p2() - s.p1();
        const double n = QPointF::dotProduct(d, d);
        const double t = n > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / n, 0.0, 1.0) : 0;
        return QLineF(p, s.p1() + t * d).length();
    };
    double d = 1e9;
    for (const QLineF& c : cotes) {
        d = std::min({d, auSegment(c, l.p1()), auSegment(c, l.p2())});
        d = std::min(d, auSegment(l, c.p1()));
    }
    return d;
}

// Degree labels (« 29° », « 08°03 ») an axis or an arrowhead touches: a straight line through
// the wheel's centre (an axis, a hand, a cusp drawn across the wheel) as long as a third of
// the label's distance from the centre at least (not a glyph's short pointer), or a filled
// shape smaller than a ring (an arrowhead, the half disc of a hand), passing within a pixel
// of the label's ink. Read beside the stroke it touches, the label reads as the axis's own
// or as cut.
std::vector<std::string> DegresTouchesParUnAxe(const Observation& vue, const TCanvas* seule)
{
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const QPointF centre = roue.centre;
        const double pixel = std::max(1, s.resolution / 96);
        for (const Encre& e : s.textes) {
            if (!DegreDeRoue(e.texte) || !PoliceDeTexte(e.police)) continue;
            const QRectF b(e.boite);
            const double loin = QLineF(centre, b.center()).length();
            const auto touche = [&](const Trait& t) -> std::pair<const char*, double> {
                const std::string_view genre(t.genre);
                double d = 1e9;
                if (genre == "line") {
                    for (const QLineF& l : t.segments) {
                        if (l.length() < loin / 3) continue;
                        const QPointF u = (l.p2() - l.p1()) / l.length(), v = centre - l.p1();
                        if (std::abs(u.x() * v.y() - u.y() * v.x()) > 2 * pixel) continue;
                        d = std::min(d, DistanceSegmentBoite(l, b) - t.demiLargeur);
                    }
                    return {"an axis", d};
                }
                if ((genre != "filled shape" && genre != "half disc") || t.plein.isEmpty()) return {nullptr, d};
                const QRectF r = t.plein.boundingRect();
                if (std::max(r.width(), r.height()) > 6 * b.height()) return {nullptr, d};
                for (int k = 0; k < t.plein.size(); ++k)
                    d = std::min(d, DistanceSegmentBoite(QLineF(t.plein[k], t.plein[(k + 1) % t.plein.size()]), b));
                if (t.plein.containsPoint(b.center(), Qt::OddEvenFill)) d = 0;
                return {"an arrowhead", d};
            };
            for (const Trait& t : s.traits) {
                const auto [genre, d] = touche(t);
                if (!genre || d > pixel) continue;
                std::ostringstream o;
                o << SurLaPage(roue.page) << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << ","
                  << e.boite.y() << " touched by " << genre << " (" << std::lround(d) << " pixels)";
                constats.push_back(o.str());
                break;
            }
        }
    }
    return constats;
}

// Degree labels (« 23° ») standing nearer another body's glyph, or its retrograde mark, than
// any glyph of their own: read beside that glyph, they give it the wrong degree. `siens`
// gives each glyph its degrees (in every ring it stands in); a mark goes with the glyph it
// stands right of.
std::vector<std::string> DegresPresDUnAutreGlyphe(const Observation& vue, const TCanvas* seule,
                                                  const std::map<QString, std::set<QString>>& siens)
{
    static const QRegularExpression degre(QStringLiteral("^\\d\\d°$"));
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        if (seule && std::get<0>(cle) != seule) continue;
        // Each glyph's ink with its mark's.
        std::map<const Encre*, QRect> glyphes;
        for (const Encre& g : s.textes)
            if (Observation::GlypheDeCorps(g) && siens.count(g.texte)) glyphes[&g] = g.boite;
        for (const Encre& m : s.textes) {
            if (m.texte != QStringLiteral("@") || PoliceDeTexte(m.police)) continue;
            const Encre* sien = Observation::MarqueDe(s, m);
            const auto g = glyphes.find(sien);
            if (g != glyphes.end() && Observation::EcartBoites(sien->boite, m.boite) <= m.boite.width())
                g->second |= m.boite;
        }
        for (const Encre& d : s.textes) {
            if (!degre.match(d.texte).hasMatch() || !PoliceDeTexte(d.police)) continue;
            const std::pair<const Encre* const, QRect>*sien = nullptr, *autre = nullptr;
            double auSien = 1e9, auPlusProche = 1e9;
            for (const auto& g : glyphes) {
                const double e = Observation::EcartBoites(g.second, d.boite);
                if (siens.at(g.first->texte).count(d.texte)) {
                    if (e < auSien) auSien = e, sien = &g;
                } else if (e < auPlusProche) {
                    auPlusProche = e, autre = &g;
                }
            }
            // (A label with no glyph of its own within a few of its heights is a cusp's.)
            if (!sien || !autre || auSien <= auPlusProche || auSien > 4 * d.boite.height()) continue;
            std::ostringstream o;
            o << SurLaPage(std::get<2>(cle)) << "\"" << d.texte.toStdString() << "\" at " << d.boite.x() << ","
              << d.boite.y() << " " << std::lround(auPlusProche) << " pixels from \"" << autre->first->texte.toStdString()
              << "\" at " << autre->first->boite.x() << "," << autre->first->boite.y() << ", " << std::lround(auSien)
              << " from its own \"" << sien->first->texte.toStdString() << "\"";
            constats.push_back(o.str());
        }
    }
    return constats;
}

// The far end of a house numeral's leader, if it has one: one straight line drawn right after it,
// from a pixel or two off its ink. A house too narrow for its numeral gets it written outside
// with a leader into it, as a chart is read: the numeral stands for the house where its leader
// ends.
std::optional<QPointF> BoutAmorceNumeral(const Surface& s, const Encre& n)
{
    const double pixel = std::max(1, s.resolution / 96);
    const QRectF pres = QRectF(n.boite).adjusted(-2 * pixel, -2 * pixel, 1 + 2 * pixel, 1 + 2 * pixel);
    for (const Trait& t : s.traits) {
        if (t.ordre != n.ordre + 1 || std::string_view(t.genre) != "line" || t.segments.size() != 1) continue;
        const QLineF& l = t.segments.front();
        if (pres.contains(l.p1()) != pres.contains(l.p2())) return pres.contains(l.p1()) ? l.p2() : l.p1();
    }
    return std::nullopt;
}

// House numerals sharing a house with another: the cusp lines about a numeral (the strokes
// through the wheel's centre that cross its radius, with, when they are fewer than a ring's
// twelve, those that end where the ring it stands outside ends) cut its ring in sectors, and each
// sector holds one numeral. A numeral pushed past a cusp by a crowded house reads as the
// neighbouring house's, beside that house's own. A numeral with a leader is read where the
// leader ends (BoutAmorceNumeral): that end, not the ink, must stand in the house and alone there.
std::vector<std::string> NumerauxHorsDeLeurMaison(const Observation& vue, const TCanvas* seule)
{
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const QPointF centre = roue.centre;
        // A pixel's rounding at either end of a line.
        const double pixel = std::max(1, s.resolution / 96);
        const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()); };
        // Each numeral's sector, as the angles of the cusps on either side of it.
        std::map<std::pair<long, long>, const Encre*> secteurs;
        for (const Encre& n : s.textes) {
            if (!NumeralDeRoue(n.texte) || !PoliceDeTexte(n.police)) continue;
            const QPointF p = BoutAmorceNumeral(s, n).value_or(QRectF(n.boite).center());
            const double r = QLineF(centre, p).length();
            // The strokes through the centre, as their outer ends' angles and their reaches.
            std::vector<std::pair<double, double>> travers, enDeca;
            for (const Trait& t : s.traits)
                for (const QLineF& l : t.segments) {
                    if (l.length() < 3 * n.boite.height()) continue;
                    // Both ends along one direction from the centre, within their rounding.
                    const double r1 = QLineF(centre, l.p1()).length(), r2 = QLineF(centre, l.p2()).length();
                    const double pres = std::min(r1, r2), loin = std::max(r1, r2);
                    if (pres < pixel || std::abs(std::remainder(angle(l.p1()) - angle(l.p2()), 2 * M_PI)) > 1.5 * pixel / pres + 1.5 * pixel / loin)
                        continue;
                    if (pres > r) continue;
                    (loin >= r ? travers : enDeca).emplace_back(angle(r1 > r2 ? l.p1() : l.p2()), loin);
                }
            std::vector<double> cuspides;
            for (const auto& [a, loin] : travers) cuspides.push_back(a);
            // Fewer than a ring's twelve across the numeral's radius: it stands outside its ring's
            // circle, where that ring's cusps end.
            double bord = 0;
            for (const auto& [a, loin] : enDeca) bord = std::max(bord, loin);
            if (cuspides.size() < 12)
                for (const auto& [a, loin] : enDeca)
                    if (loin >= bord - 2 * pixel) cuspides.push_back(a);
            std::sort(cuspides.begin(), cuspides.end());
            if (cuspides.size() < 12) {
                std::ostringstream o;
                o << SurLaPage(roue.page) << "\"" << n.texte.toStdString() << "\" at " << n.boite.x() << ","
                  << n.boite.y() << " has " << cuspides.size() << " cusps about it, not a ring's twelve";
                constats.push_back(o.str());
                continue;
            }
            const double a = angle(p);
            const auto apres = std::upper_bound(cuspides.begin(), cuspides.end(), a);
            const double debut = apres == cuspides.begin() ? cuspides.back() : *std::prev(apres);
            const double fin = apres == cuspides.end() ? cuspides.front() : *apres;
            const std::pair<long, long> secteur(std::lround(debut * 1000), std::lround(fin * 1000));
            const auto [deja, nouveau] = secteurs.emplace(secteur, &n);
            if (nouveau) continue;
            std::ostringstream o;
            o << SurLaPage(roue.page) << "\"" << n.texte.toStdString() << "\" at " << n.boite.x() << "," << n.boite.y()
              << " stands in the house of \"" << deja->second->texte.toStdString() << "\" at " << deja->second->boite.x() << ","
              << deja->second->boite.y();
            constats.push_back(o.str());
        }
    }
    return constats;
}

// The triple wheel's natal house numerals (« 1 » to « 12 ») whose ink leaves their own house.
// The wheel's natal axes, strokes drawn across it through its centre, give its twelve cusps as
// rays, turned as the chart's cusps `cuspides` (longitudes, houses 1 to 12) turn: house k runs
// anticlockwise from the ray of cusp k to that of cusp k + 1, and every corner of its numeral's
// ink lies there, no stroke running through it. Past a cusp, the numeral reads as the
// neighbouring house's; under a hand, as cut. `vus` counts the numerals looked at.
std::vector<std::string> NumerauxTripleRoueHorsDeLeurMaison(const Observation& vue, const TCanvas* seule,
                                                            const std::array<double, 13>& cuspides, int& vus)
{
    static const QRegularExpression nombre(QStringLiteral("^([1-9]|1[0-2])$"));
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const QPointF centre = roue.centre;
        const double pixel = std::max(1, s.resolution / 96);
        const auto angle = [&](QPointF p) { return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()); };
        const auto dire = [&](const std::string& quoi) { constats.push_back(SurLaPage(roue.page) + quoi); };
        // The axes: both ends well out on either side of the centre, the stroke passing by it.
        std::vector<double> rayons;
        double bout = 0;
        for (const Trait& t : s.traits)
            for (const QLineF& l : t.segments) {
                const double r1 = QLineF(centre, l.p1()).length(), r2 = QLineF(centre, l.p2()).length();
                if (l.length() < 100 * pixel || std::min(r1, r2) < 0.3 * l.length()) continue;
                const QPointF u = (l.p2() - l.p1()) / l.length(), v = centre - l.p1();
                if (std::abs(u.x() * v.y() - u.y() * v.x()) > 2 * pixel) continue;
                for (const QPointF& p : {l.p1(), l.p2()})
                    if (std::none_of(rayons.begin(), rayons.end(),
                                     [&](double a) { return std::abs(std::remainder(a - angle(p), 2 * M_PI)) < 0.2 * DegVersRad; }))
                        rayons.push_back(angle(p));
                bout = std::max({bout, r1, r2});
            }
        // Each cusp's ray: the chart's cusps turned onto the drawn rays, cusp 1 on one of them.
        std::array<double, 13> rayon{};
        bool tournees = false;
        for (size_t depart = 0; depart < rayons.size() && !tournees; ++depart) {
            tournees = rayons.size() == 12;
            for (int k = 1; k <= 12 && tournees; ++k) {
                const double voulu = cuspides[k] - cuspides[1] + rayons[depart];
                const auto ecart = [&voulu](double a) { return std::abs(std::remainder(a - voulu, 2 * M_PI)); };
                const auto pres = std::min_element(rayons.begin(), rayons.end(), [&](double a, double b) { return ecart(a) < ecart(b); });
                rayon[k] = *pres;
                tournees = ecart(*pres) < 0.5 * DegVersRad;
            }
        }
        if (!tournees) {
            dire(std::to_string(rayons.size()) + " axis rays drawn, not the chart's twelve cusps");
            continue;
        }
        std::map<int, int> fois;
        for (const Encre& e : s.textes) {
            if (!nombre.match(e.texte).hasMatch() || !PoliceDeTexte(e.police)) continue;
            const QRectF b(e.boite.left(), e.boite.top(), e.boite.width(), e.boite.height());
            if (QLineF(centre, b.center()).length() > 0.45 * bout) continue;
            const int k = e.texte.toInt();
            ++fois[k];
            ++vus;
            const double debut = rayon[k], fin = rayon[k % 12 + 1], largeur = NormaliserAngle(fin - debut);
            // The farthest a corner strays past either cusp.
            double dehors = 0;
            for (const QPointF& c : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()}) {
                const double d = NormaliserAngle(angle(c) - debut);
                if (d > largeur) dehors = std::max(dehors, std::min(d - largeur, 2 * M_PI - d));
            }
            // A hand or a cusp through the ink, more than a pixel in from its edge.
            const QRectF dedans = b.adjusted(pixel, pixel, -pixel, -pixel);
            const auto barre = std::find_if(s.traits.begin(), s.traits.end(), [&](const Trait& t) {
                return std::any_of(t.segments.begin(), t.segments.end(),
                                   [&](const QLineF& l) { return LongueurDans(l, dedans, t.demiLargeur) > 0; });
            });
            if (barre != s.traits.end())
                dire("\"" + e.texte.toStdString() + "\" at " + std::to_string(e.boite.x()) + "," + std::to_string(e.boite.y()) +
                     " crossed by a " + barre->genre);
            if (dehors == 0) continue;
            std::ostringstream o;
            o << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << "," << e.boite.y() << " stands "
              << std::fixed << std::setprecision(1) << dehors / DegVersRad << "° outside house " << k << " ("
              << NormaliserAngle(debut) / DegVersRad << "° to " << NormaliserAngle(fin) / DegVersRad
              << "° on the wheel)";
            dire(o.str());
        }
        for (int k = 1; k <= 12; ++k)
            if (fois[k] != 1) dire("the numeral \"" + std::to_string(k) + "\" written " + std::to_string(fois[k]) + " times");
    }
    return constats;
}

// A ring's twelve house numerals (written one after the other, each of « I » to « XII » once)
// standing on both sides of one of the wheel's circles: across its ring's circle a numeral stands
// in the other chart's ring, and reads as that chart's (one with a leader, where its leader ends:
// BoutAmorceNumeral).
std::vector<std::string> NumerauxDePartEtDAutreDUnCercle(const Observation& vue, const TCanvas* seule)
{
    static const QString romains[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const QPointF centre = roue.centre;
        const double pixel = std::max(1, s.resolution / 96);
        std::vector<double> cercles;
        for (const Trait& t : s.traits) {
            const std::string_view genre(t.genre);
            if ((genre == "circle" || genre == "disc") && std::abs(t.etendue.width() - t.etendue.height()) <= 2 * pixel &&
                QLineF(t.etendue.center(), centre).length() <= 2 * pixel)
                cercles.push_back((t.etendue.width() + t.etendue.height()) / 4);
        }
        // A circle drawn twice (each chart's axes draw the one between the rings) is one.
        std::sort(cercles.begin(), cercles.end());
        cercles.erase(std::unique(cercles.begin(), cercles.end(), [&](double a, double b) { return b - a <= 2 * pixel; }), cercles.end());
        std::vector<const Encre*> numeraux;
        for (const Encre& e : s.textes)
            if (NumeralDeRoue(e.texte) && PoliceDeTexte(e.police)) numeraux.push_back(&e);
        std::sort(numeraux.begin(), numeraux.end(), [](const Encre* a, const Encre* b) { return a->ordre < b->ordre; });
        for (size_t i = 0; i + 12 <= numeraux.size(); ++i) {
            // The twelve, each once (those written with a leader come after the others).
            std::set<QString> douze;
            for (size_t k = i; k < i + 12; ++k) douze.insert(numeraux[k]->texte);
            if (douze != std::set<QString>(std::begin(romains), std::end(romains))) continue;
            for (const double rho : cercles) {
                std::vector<const Encre*> dedans, dehors;
                for (size_t k = i; k < i + 12; ++k) {
                    const std::optional<QPointF> bout = BoutAmorceNumeral(s, *numeraux[k]);
                    const QRectF b = (bout ? QRectF(*bout, QSizeF(0, 0)) : QRectF(numeraux[k]->boite)).translated(-centre);
                    const double dx = std::max({0.0, b.left(), -b.right()}), dy = std::max({0.0, b.top(), -b.bottom()});
                    const double loin = std::hypot(std::max(std::abs(b.left()), std::abs(b.right())),
                                                   std::max(std::abs(b.top()), std::abs(b.bottom())));
                    if (loin < rho) dedans.push_back(numeraux[k]);
                    else if (std::hypot(dx, dy) > rho) dehors.push_back(numeraux[k]);
                }
                if (dedans.empty() || dehors.empty()) continue;
                for (const Encre* n : dedans.size() < dehors.size() ? dedans : dehors) {
                    std::ostringstream o;
                    o << SurLaPage(roue.page) << "\"" << n->texte.toStdString() << "\" at " << n->boite.x() << ","
                      << n->boite.y() << " stands " << (dedans.size() < dehors.size() ? "inside" : "outside")
                      << " the circle of radius " << std::lround(rho) << " its ring's other numerals stand "
                      << (dedans.size() < dehors.size() ? "outside" : "inside");
                    constats.push_back(o.str());
                }
            }
            i += 11;
        }
    }
    return constats;
}

// The bodies' glyphs and retrograde marks about a wheel (within twice its widest circle's radius,
// where the tables beside it stand farther) written in another font than the symbol font, or in
// another style than the wheel's first glyph, or than `style` when one is given; `vus` counts the
// glyphs looked at. A wheel that sets its glyphs' font by name and size alone takes the style of
// whatever was written before, and a label's plain style, slipped in between two glyphs, wrote
// the glyphs after it thinner and narrower than the first, read as another set.
std::vector<std::string> GlyphesHorsDeLeurStyle(const Observation& vue, const TCanvas* seule, int& vus,
                                                std::optional<TFontStyles> style = std::nullopt)
{
    std::set<QString> corps{QStringLiteral("@")};
    for (int p = 1; p < int(std::size(GlyphePoint)); ++p)
        if (GlyphePoint[p] > ' ') corps.insert(CarAnsi(uint8_t(GlyphePoint[p])));
    // Bold and italic make a style; an underline is no letter's ink.
    const auto forme = [](TFontStyles st) { return TFontStyles(st & (fsBold | fsItalic)); };
    std::vector<std::string> constats;
    for (const RoueVue& roue : RouesVues(vue, seule)) {
        const Surface& s = *roue.surface;
        const double pixel = std::max(1, s.resolution / 96);
        double rayon = 0;
        for (const Trait& t : s.traits) {
            const std::string_view genre(t.genre);
            if ((genre == "circle" || genre == "disc") && QLineF(t.etendue.center(), roue.centre).length() <= 2 * pixel)
                rayon = std::max(rayon, (t.etendue.width() + t.etendue.height()) / 4);
        }
        std::vector<const Encre*> tous, glyphes;
        for (const Encre& e : s.textes)
            if (corps.count(e.texte) && !PoliceDeTexte(e.police)) tous.push_back(&e);
        // A table's headings (an aspect grid's row and column of bodies, five glyphs or more at one
        // top or one left) are no wheel's.
        const auto enTable = [&](const Encre* e) {
            int ligne = 0, colonne = 0;
            for (const Encre* a : tous) {
                ligne += std::abs(a->boite.top() - e->boite.top()) <= pixel;
                colonne += std::abs(a->boite.left() - e->boite.left()) <= pixel;
            }
            return ligne >= 5 || colonne >= 5;
        };
        for (const Encre* e : tous)
            if (QLineF(QRectF(e->boite).center(), roue.centre).length() <= 2 * rayon && !enTable(e)) glyphes.push_back(e);
        vus += int(glyphes.size());
        std::sort(glyphes.begin(), glyphes.end(), [](const Encre* a, const Encre* b) { return a->ordre < b->ordre; });
        if (glyphes.empty()) continue;
        const TFontStyles voulu = style ? forme(*style) : forme(glyphes.front()->style);
        for (const Encre* e : glyphes) {
            if (e->police == QString::fromStdString(NomPoliceSymboles) && forme(e->style) == voulu) continue;
            std::ostringstream o;
            o << SurLaPage(roue.page) << "\"" << e->texte.toStdString() << "\" at " << e->boite.x() << "," << e->boite.y()
              << " written in \"" << e->police.toStdString() << "\" of style " << int(forme(e->style)) << " where the glyphs' is \""
              << NomPoliceSymboles << "\" of style " << int(voulu);
            constats.push_back(o.str());
        }
    }
    return constats;
}

// Captions and values on one line (a caption of two letters or more, in a text font, and the
// text before it) whose inks stand less than one and a half of the caption's blanks apart: no farther
// than the caption's own words from each other, « 19♎33 Diviseur : » reads as one phrase.
std::vector<std::string> TextesAccoles(const Observation& vue, const TCanvas* seule)
{
    static const QRegularExpression lettres(QStringLiteral("[A-Za-z]{2}"));
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        if (seule && std::get<0>(cle) != seule) continue;
        for (const Encre& a : s.textes)
            for (const Encre& b : s.textes) {
                if (&a == &b || a.boite.left() > b.boite.left()) continue;
                if (b.texte.trimmed().size() < 2 || !PoliceDeTexte(b.police) || !b.texte.contains(lettres)) continue;
                const int hauteur = std::min(a.boite.height(), b.boite.height());
                const int commune = std::min(a.boite.bottom(), b.boite.bottom()) - std::max(a.boite.top(), b.boite.top()) + 1;
                if (commune * 2 < hauteur) continue;
                const int ecart = b.boite.left() - a.boite.right() - 1;
                if (2 * ecart >= 3 * b.blanc || a.boite.right() > b.boite.right()) continue;
                std::ostringstream o;
                o << "\"" << a.texte.toStdString() << "\" at " << a.boite.x() << "," << a.boite.y() << " runs into \""
                  << b.texte.toStdString() << "\" at " << b.boite.x() << "," << b.boite.y() << " (" << ecart
                  << " pixels apart)";
                constats.push_back(o.str());
            }
    }
    return constats;
}

class MarquesPres : public BureauPortableEssai {
protected:
    MarquesPres() : BureauPortableEssai("marques-pres", "VESPRA_MARQUES_PNG") {}

    // The window of class T the chart window's command opens, as a user gives it from its menu.
    template <class T>
    T* OuvrirDuTheme(const char* commande)
    {
        QAction* a = f->Action(commande);
        if (!a || !a->isEnabled()) {
            ADD_FAILURE() << commande << " is not offered";
            return nullptr;
        }
        return FenetreOuvertePar<T>([a] {
            a->trigger();
            TournerBoucleEssai();
        });
    }

    // The tertiary progressions of the active chart window, opened by its menu command as a user
    // gives it: `pendant` runs inside the wheel's modal loop, then the wheel closes; what the opening
    // drew, and the wheel's picture in `roue`.
    Observation RegarderRoueTertiaire(const std::function<void(TFormPrTert*)>& pendant, const TCanvas*& roue)
    {
        roue = nullptr;
        RepondreFenetreModale<TFormPrTert>([&](TFormPrTert* w) {
            roue = &w->Image1->Canvas();
            pendant(w);
            w->Fermer1->trigger();
        });
        QAction* commande = f->Action("Progressionstertiaires1Click");
        if (!commande || !commande->isEnabled()) {
            ADD_FAILURE() << "Progressionstertiaires1Click is not offered";
            return {};
        }
        const Observation vue = RegarderGeste([&] {
            commande->trigger();
            TournerBoucleEssai();
        });
        if (!roue) ADD_FAILURE() << "no tertiary wheel";
        return vue;
    }

    // Each of the charts (the crowded marks' ones unless told) alone in the frame, active, then
    // `regard` looking there and writing its findings: every chart's findings under its name.
    std::string SurChaqueTheme(const std::function<void(const CasTheme&, std::vector<std::string>&)>& regard,
                               std::span<const CasTheme> themes = ChartsDesMarques)
    {
        std::ostringstream rapport;
        for (const CasTheme& theme : themes) {
            SCOPED_TRACE(theme.nom);
            std::vector<std::string> constats;
            if (!Natal(*theme.fiche)) {
                ADD_FAILURE() << "no chart window";
                continue;
            }
            regard(theme, constats);
            if (constats.empty()) continue;
            rapport << theme.nom << ":\n";
            for (const std::string& c : constats) rapport << "  " << c << "\n";
        }
        return rapport.str();
    }

    // The synastry of `interieur` (its chart window alone, active) with the record `exterieur`, as a
    // user opens it: the chart window's "Synastrie", "Oui" to saved data, the record's row picked in
    // the chart list; what the window draws as it opens in `vue`.
    TFormSynastry* Synastrie(const TFicheClient& interieur, const TFicheClient& exterieur, Observation& vue)
    {
        if (!EcrireFichesThemes((dossier / "Marques.thz").string(), {exterieur})) {
            ADD_FAILURE() << "the records not written";
            return nullptr;
        }
        if (!Natal(interieur)) {
            ADD_FAILURE() << "no chart window";
            return nullptr;
        }
        QAction* synastrie = f->Action("SynastrieClick");
        if (!synastrie || !synastrie->isEnabled()) {
            ADD_FAILURE() << "SynastrieClick is not offered";
            return nullptr;
        }
        PreparerReponses({ReponseMessage::Oui});  // " A partir de données sauvegardées  ?"
        TFormLoadData* liste = FenetreOuvertePar<TFormLoadData>([&] { synastrie->trigger(); });
        if (!liste) {
            ADD_FAILURE() << "no chart list";
            return nullptr;
        }
        TFormSynastry* w = nullptr;
        vue = RegarderGeste([&] {
            w = FenetreOuvertePar<TFormSynastry>([&] {
                EXPECT_TRUE(ChoisirFicheListe(*liste, QStringLiteral("Marques.thz"), QString::fromStdString(exterieur.Nom)));
                TournerBoucleEssai();
            });
        });
        EXPECT_NE(w, nullptr) << "no synastry";
        return w;
    }

    // Each ring's degrees by glyph, as the synastry's table of positions pairs them (a glyph, its
    // longitude in the inner chart, in the outer), either ring's: the South Node, which the table
    // leaves out, at its North Node's degree.
    static std::map<QString, std::set<QString>> DegresSynastrie(const TFormSynastry& w)
    {
        std::map<QString, std::set<QString>> siens;
        for (int r = 0; r < w.GridPositions->RowCount(); ++r)
            for (const int anneau : {1, 2})
                siens[w.GridPositions->Cells(0, r)].insert(w.GridPositions->Cells(anneau, r).left(2) + QStringLiteral("°"));
        siens[CarAnsi(uint8_t(GlyphePoint[22]))] = siens[CarAnsi(uint8_t(GlyphePoint[13]))];
        return siens;
    }

    // `constats` written after `ou` into `dans`.
    static void Ajouter(std::vector<std::string>& dans, const std::string& ou, const std::vector<std::string>& constats)
    {
        for (const std::string& c : constats) dans.push_back(ou + c);
    }

    // The findings, one to a line.
    static std::string Lignes(const std::vector<std::string>& constats)
    {
        std::string lignes;
        for (const std::string& c : constats) lignes += c + "\n";
        return lignes;
    }

    // A window closed as a user closes it, and gone before the next one opens.
    static void FermerFenetre(QWidget* w)
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

};

// The solar return alone ("Révolution Solaire", the year typed, "OK", then "RS Seule") writes
// under its wheel the profected and directed Ascendants and the directed one's term ruler, each
// value after its caption: placed by counted blanks, the directed Ascendant « 19♎33 » ran into
// « Diviseur : » on the laptop.
TEST_F(MarquesPres, SolarReturnAloneWritesEachValueApartFromTheNextCaption)
{
    const std::string rapport = SurChaqueTheme([&](const CasTheme& theme, std::vector<std::string>& constats) {
        Observation vue;
        TFormAffSmpl* seule = OuvrirRetourSeul(vue, theme.nom);
        ASSERT_NE(seule, nullptr);
        const TCanvas* roue = &seule->Image1->Canvas();
        Ajouter(constats, "", TextesAccoles(vue, roue));
        EXPECT_EQ(NombreTextesVus(vue, roue, [](const Encre& e) { return e.texte.contains(QStringLiteral("Diviseur")); }), 1)
            << "the line under the wheel not seen";
    });
    EXPECT_TRUE(rapport.empty()) << rapport;
}

// The triple wheel (the chart window's "Triple roue") and the horary pages ("Thème horaire ›
// Traditionnel", "Moderne"), on the crowded marks' charts at 1366 x 768, the wheel printed too from its
// "Imprimer": the progressed Ascendant's arrowhead touched its « 29° », the horary page's
// « 08°03 » touched the MC's axis. No degree label is touched by an axis or an arrowhead.
TEST_F(MarquesPres, DegreeLabelsStandClearOfTheAxesAndArrowheads)
{
    int degres = 0;
    const std::string rapport = SurChaqueTheme([&](const CasTheme& theme, std::vector<std::string>& constats) {
        TFormTripleRoue* w = nullptr;
        Observation vue = RegarderGeste([&] {
            w = OuvrirDuTheme<TFormTripleRoue>("TripleRoue1Click");
            if (!w) return;
            Garder(*w, std::string("triple-") + theme.nom);
            QTest::mouseClick(w->Imprimer_, Qt::LeftButton);
            TournerBoucleEssai();
        });
        ASSERT_NE(w, nullptr);
        const TCanvas* roue = &w->Image1->Canvas();
        std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        degres += NombreTextesVus(vue, nullptr, DegreVu);
        Ajouter(constats, "triple wheel: ", DegresTouchesParUnAxe(vue, nullptr));
        FermerFenetre(w);
        for (const char* page : {"Traditionnel1Click", "Moderne1Click"}) {
            const TCanvas* horaire = nullptr;
            // The page runs modally: looked at from inside its loop, then closed as a user closes it.
            const Observation vueHoraire = RegarderGeste([&] {
                RepondreDialoguePendant<TFormHoraire>(
                    [&] {
                        QAction* a = f->Action(page);
                        ASSERT_TRUE(a && a->isEnabled()) << page;
                        a->trigger();
                    },
                    [&](TFormHoraire* h) {
                        horaire = &h->Image1->Canvas();
                        Garder(*h, std::string(page) + "-" + theme.nom);
                    },
                    false);
            });
            ASSERT_NE(horaire, nullptr) << page;
            EffacerMessagesEnregistres();
            degres += NombreTextesVus(vueHoraire, horaire, DegreVu);
            Ajouter(constats, std::string(page) + ": ", DegresTouchesParUnAxe(vueHoraire, horaire));
        }
    });
    EXPECT_GT(degres, 50) << "the degree labels were not seen";
    EXPECT_TRUE(rapport.empty()) << rapport;
}

// "Prévisionnel › Triple roue" on the laptop at 18.12.2026 09h58 UT, over charts and house
// systems the progressed angles' hands cross in turn, the wheel printed too from its "Imprimer":
// Moreau's chart (Brest 1968) under Koch wrote its « 11 » in house 12, just above « 12 »: the
// progressed Ascendant's hand ran through the middle of house 11 and its numeral slid along the
// ring past the cusp. Each natal house numeral stands inside its own house, clear of the hands,
// on screen and on the page.
TEST_F(MarquesPres, TripleWheelHouseNumeralsStandInTheirOwnHouses)
{
    FixerHorloge(QDateTime(QDate(2026, 12, 18), QTime(9, 58), QTimeZone(0)));
    const TFicheClient moreau = {"Moreau,Paul", "", "22/11/1968", "23h50m00", "Brest", "48.23", "-4.29", "1.00.00", ""};
    // Koch 6, Placidus 1, Regiomontanus 2, Campanus 3, equal 11.
    const std::pair<const TFicheClient*, uint8_t> cas[] = {{&moreau, 6},       {&moreau, 1},        {&Lyon1972, 6},
                                                           {&Quebec1995, 2},   {&Santiago1988, 3},  {&Reunion1990, 11},
                                                           {&Tromso1990, 1}};
    const TGlobaleLeTempsDe<uint8_t> maisons(SystemeMaisons, SystemeMaisons);
    int numeraux = 0;
    std::vector<std::string> constats;
    for (const auto& [fiche, systeme] : cas) {
        SystemeMaisons = systeme;
        const std::string ou = fiche->Nom + " (" + NomsSystemesMaisons[systeme] + "): ";
        SCOPED_TRACE(ou);
        ASSERT_NE(Natal(*fiche), nullptr);
        std::array<double, 13> cuspides{};
        for (int k = 1; k <= 12; ++k) cuspides[k] = Cuspides[k];
        TFormTripleRoue* w = nullptr;
        Observation vue = RegarderGeste([&] {
            w = OuvrirDuTheme<TFormTripleRoue>("TripleRoue1Click");
            if (!w) return;
            QTest::mouseClick(w->Imprimer_, Qt::LeftButton);
            TournerBoucleEssai();
        });
        ASSERT_NE(w, nullptr);
        Garder(*w, "triple-numeraux-" + fiche->Nom + "-" + std::to_string(systeme));
        const TCanvas* roue = &w->Image1->Canvas();
        std::erase_if(vue.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && std::get<0>(k.first) != roue; });
        EXPECT_EQ(RouesVues(vue, nullptr).size(), 2u) << "the wheel on screen and on its page";
        for (const std::string& c : NumerauxTripleRoueHorsDeLeurMaison(vue, nullptr, cuspides, numeraux)) constats.push_back(ou + c);
        FermerFenetre(w);
        EffacerMessagesEnregistres();
    }
    EXPECT_EQ(numeraux, 2 * 12 * int(std::size(cas))) << "the house numerals were not all seen";
    EXPECT_TRUE(constats.empty()) << Lignes(constats);
}

// "Transits mobiles" (the chart window's command) on the crowded marks' charts at 1366 x 768: on its
// wheel a retrograde mark stood as near the next body's glyph as its own (La Réunion's « J »
// beside « { », Tromsø's « C » beside « E »). Each mark stands right of its own glyph, against
// it, and nearer it than any other glyph.
TEST_F(MarquesPres, MovingTransitsSetEachMarkNearerItsOwnGlyphThanAnyOther)
{
    int marques = 0;
    const std::string rapport = SurChaqueTheme([&](const CasTheme& theme, std::vector<std::string>& constats) {
        TFormTRMobile* w = nullptr;
        const Observation vue = RegarderGeste([&] { w = OuvrirDuTheme<TFormTRMobile>("Transitsmobiles1Click"); });
        ASSERT_NE(w, nullptr);
        Garder(*w, std::string("trmobile-") + theme.nom);
        const TCanvas* roue = &w->Image1->Canvas();
        marques += NombreTextesVus(vue, roue, MarqueVue);
        for (const Constat& c : vue.MarquesHorsDeLeurCote(roue)) constats.push_back(c.texte);
        FermerFenetre(w);
    });
    EXPECT_GT(marques, 5) << "the retrograde marks were not seen";
    EXPECT_TRUE(rapport.empty()) << rapport;
}

// Degree labels of the tertiary wheel left to mend, each still nearer another glyph than its own.
// Each must still show (a label mended leaves the list): the chart, the label.
const std::vector<std::pair<const char*, const char*>> DegresTertiairesAReprendre = {};

// The tertiary progressions (the chart window's "Progressions tertiaires", a window that runs
// modally) on the crowded marks' charts at 1366 x 768, the wheel printed too from its "Imprimer": a
// degree label of the wheel stood nearer another body's glyph than its own (Québec's « 23° »;
// Tromsø's natal « 11° » beside ♅, written after ☿ above its mark, where the MC's arrow left of ☿
// and a progressed pointer over it left no room nearer ☿), or, measured by its painted ink, as
// near another as its own (Lyon's « 28° », Québec's « 19° », 25 and 22 pixels from both). Each
// degree label beside a glyph stands nearer a glyph of its own (natal or progressed) than any other
// glyph or mark (but the ones left to mend above), and none touches a glyph or a mark, on screen
// and on the page. Also Berg's chart (Tromsø 03/02/1990 14h20, Porphyry there) opened at
// 18.12.2026 14h37 UT: in the natal Capricorn group (♄ 19°30, ☿ 19°26, ♀℞ 21°24, ☉ 14°27 Aquarius)
// ♄'s « 19° » stood right of ♀'s mark, nearer ♀ than ♄.
TEST_F(MarquesPres, TertiaryProgressionsSetEachDegreeNearerItsOwnGlyph)
{
    int degres = 0;
    const auto regard = [&](const CasTheme& theme, std::vector<std::string>& constats) {
        // The letters of the wheel's bodies (Sun to Pluto, then the node), each with its natal
        // and progressed degrees as the window computed them.
        std::map<QString, std::set<QString>> siens;
        // The wheel as it opens, then its page alone (printed, the window draws its wheel again at
        // the size it was given meanwhile).
        Observation vue;
        for (const bool page : {false, true}) {
            const TCanvas* roue = nullptr;
            Observation vu = RegarderRoueTertiaire(
                [&](TFormPrTert* w) {
                    for (int p = 1; p <= 11; ++p)
                        for (const float l : {w->PosNatales[p], w->PosProgressees[p]}) {
                            siens[QString(QChar("ABCDEFGHIJM"[p - 1]))].insert(
                                QString::fromStdString(FormaterDegreSeul(std::fmod(NormaliserAngle(l) * RadVersDeg, 30.0))));
                        }
                    if (!page) GarderImage(w->Image1->Picture(), std::string("prtert-") + theme.nom);
                    if (page) QTest::mouseClick(w->BtnPrint, Qt::LeftButton);
                },
                roue);
            ASSERT_NE(roue, nullptr);
            EffacerMessagesEnregistres();
            std::erase_if(vu.surfaces, [&](const auto& k) { return std::get<2>(k.first) == 0 && (page || std::get<0>(k.first) != roue); });
            EXPECT_EQ(RouesVues(vu, nullptr).size(), 1u) << (page ? "the wheel's page" : "the wheel on screen");
            vue.surfaces.merge(vu.surfaces);
        }
        degres += NombreTextesVus(vue, nullptr, DegreVu);
        std::vector<std::string> pres = DegresPresDUnAutreGlyphe(vue, nullptr, siens);
        for (const auto& [nom, libelle] : DegresTertiairesAReprendre) {
            if (theme.nom != std::string(nom)) continue;
            const std::string degre = libelle;
            const auto reste = [&degre](const std::string& k) { return k.starts_with(degre); };
            EXPECT_TRUE(std::any_of(pres.begin(), pres.end(), reste)) << degre << " stands nearer its own glyph now: take it off the list";
            std::erase_if(pres, reste);
        }
        Ajouter(constats, "", pres);
        Ajouter(constats, "", DegresContreUnGlyphe(vue, nullptr));
    };
    std::string rapport = SurChaqueTheme(regard);
    FixerHorloge(QDateTime(QDate(2026, 12, 18), QTime(14, 37), QTimeZone(0)));
    const TFicheClient berg = {"Berg,Ingrid", "", "03/02/1990", "14h20m00", "Tromso", "69.39", "18.57", "1.00.00", ""};
    const CasTheme bergTromso[] = {{"Tromso 1990, Berg", &berg, false}};
    rapport += SurChaqueTheme(regard, bergTromso);
    EXPECT_GT(degres, 240) << "the degree labels were not seen";
    EXPECT_TRUE(rapport.empty()) << rapport;
}

// House numerals of the far-north charts inside the synastry left to mend, each still sharing a
// house with a numeral pushed into it. Hammerfest's narrow houses (under 3° wide, about 8 pixels
// between their cusps at the ring's outer circle) have their numerals written across that circle
// with a leader into them, but houses VIII and IX lie side by side between the Descendant's and
// the MC's lines, and the room across the circle between the MC's half disc and the Descendant's
// arrowhead holds one numeral, VIII's: « IX » stays past the MC's cusp, in house X. In its own
// house, at five points (an ink of 7 by 5 pixels), it keeps at best 0.96 pixel from its cusp's
// pen where a pixel is kept; across the circle, 6 pixels part the circle from the half disc, and
// no two places below the half disc, each leader under three heights, keep VIII and IX a blank
// apart. Each must still show (a numeral mended leaves the list): the chart, the numeral.
const std::pair<const char*, const char*> NumerauxPolairesAReprendre[] = {{"Hammerfest,Juin", "IX"}};

// The chart window at 1366 x 768 on the crowded marks' charts and on far-north ones, where the
// houses crowd about the axes: Tromsø (69°39′ N) at three hours, Hammerfest and Honningsvåg past
// 70° N. Centred in their narrow band, the wide numerals at the wheel's sides (« VII », « VIII »,
// « XII ») ran over its circles on every chart, and on the far-north ones the numerals of narrow
// houses over their cusps. The far-north charts also printed ("Imprimer A4 - Aspects"), and in
// the synastry with Lyon's chart, each of the two inside in turn: there the outer chart's
// Ascendant arrows covered its « II », « VII », « XI » and its MC's half disc touched its « X »,
// and, the inner chart's houses a few degrees wide, its numerals stood in a neighbouring house
// (Murmansk's, 68°58′ N, « VII » in house VI beside « VI »). No house numeral is crossed by a stroke or covered by an arrowhead; in the synastry each
// of the far-north chart inside stands in its own house (but the ones left to mend above).
TEST_F(MarquesPres, HouseNumeralsStandClearOfTheCuspsAndArrows)
{
    const TFicheClient polaires[] = {
        Tromso1990,
        {"Tromso,Apres-midi", "", "15/01/1990", "14h00m00", "Tromso", "69.39", "18.57", "1.00.00", ""},
        {"Tromso,Soir", "", "15/01/1990", "22h00m00", "Tromso", "69.39", "18.57", "1.00.00", ""},
        {"Hammerfest,Juin", "", "21/06/1985", "03h30m00", "Hammerfest", "70.40", "23.41", "2.00.00", ""},
        {"Honningsvag,Octobre", "", "02/10/1978", "18h15m00", "Honningsvag", "70.59", "25.58", "1.00.00", ""},
        {"Murmansk,Mars", "", "10/03/1975", "08h30m00", "Murmansk", "68.58", "33.05", "3.00.00", ""},
    };
    int numeraux = 0;
    std::vector<std::string> constats;
    const auto noter = [&](const std::string& ou, const std::vector<std::string>& trouves) {
        for (const std::string& c : trouves) constats.push_back(ou + ": " + c);
    };
    const auto compter = [](const Encre& e) { return NumeralDeRoue(e.texte) && PoliceDeTexte(e.police); };
    // The chart window as it opens.
    const auto fenetre = [&](const TFicheClient& fiche) {
        TFormAffSmpl* theme = nullptr;
        const Observation vue = RegarderGeste([&] { theme = Natal(fiche); });
        if (!theme) return ADD_FAILURE() << "no chart window";
        Garder(*theme, "maisons-" + fiche.Nom);
        const TCanvas* roue = &theme->Image1->Canvas();
        numeraux += NombreTextesVus(vue, roue, compter);
        noter(fiche.Nom + " chart window", NumerauxBarres(vue, roue));
    };
    for (const CasTheme& theme : ChartsDesMarques)
        if (theme.fiche != &Tromso1990) fenetre(*theme.fiche);
    for (const TFicheClient& polaire : polaires) {
        SCOPED_TRACE(polaire.Nom);
        fenetre(polaire);
        QAction* imprimer = f->Action("FilePrintItemClick");
        ASSERT_TRUE(imprimer && imprimer->isEnabled());
        Observation page = RegarderGeste([&] {
            imprimer->trigger();
            TournerBoucleEssai();
        });
        std::erase_if(page.surfaces, [](const auto& k) { return std::get<2>(k.first) == 0; });
        EXPECT_FALSE(page.surfaces.empty()) << "nothing printed";
        numeraux += NombreTextesVus(page, nullptr, compter);
        noter(polaire.Nom + " chart's page", NumerauxBarres(page, nullptr));
        for (const bool dedans : {true, false}) {
            Observation synastrie;
            TFormSynastry* w = Synastrie(dedans ? polaire : Lyon1972, dedans ? Lyon1972 : polaire, synastrie);
            ASSERT_NE(w, nullptr);
            Garder(*w, "maisons-synastrie-" + polaire.Nom + (dedans ? "-dedans" : "-dehors"));
            numeraux += NombreTextesVus(synastrie, &w->Image1->Canvas(), compter);
            const std::string ou = polaire.Nom + (dedans ? " inside" : " outside") + " the synastry";
            noter(ou, NumerauxBarres(synastrie, &w->Image1->Canvas()));
            noter(ou, NumerauxDePartEtDAutreDUnCercle(synastrie, &w->Image1->Canvas()));
            if (dedans) {
                std::vector<std::string> maisons = NumerauxHorsDeLeurMaison(synastrie, &w->Image1->Canvas());
                for (const auto& [nom, numeral] : NumerauxPolairesAReprendre) {
                    if (polaire.Nom != nom) continue;
                    const std::string debut = std::string("\"") + numeral + "\" at ";
                    const auto reste = [&debut](const std::string& k) { return k.starts_with(debut); };
                    EXPECT_TRUE(std::any_of(maisons.begin(), maisons.end(), reste))
                        << nom << " " << numeral << " stands in its own house now: take it off the list";
                    std::erase_if(maisons, reste);
                }
                noter(ou, maisons);
            }
            FermerFenetre(w);
        }
        EffacerMessagesEnregistres();
    }
    EXPECT_GT(numeraux, 150) << "the house numerals were not seen";
    EXPECT_TRUE(constats.empty()) << Lignes(constats);
}

// The synastry of Marseille 1980 (inside) with Durand at 1366 x 768, its work area 768 and 728
// pixels high: Durand as the synastry page's test has her (Paris 1984), born at two hours, and a Durand
// born at Marseille on 15/06/1980, at two hours: a « 10° » stood 6 pixels from another body's
// retrograde mark. Each degree label beside a glyph stands nearer a glyph of its own (in either
// chart) than any other glyph or mark.
TEST_F(MarquesPres, SynastrySetsEachDegreeNearerItsOwnGlyph)
{
    const TFicheClient durandMarseille = {"Durand,Jeanne", "", "15/06/1980", "12h00m00", "Marseille", "43.18", "5.23", "2.00.00", ""};
    const std::pair<const TFicheClient*, const char*> durands[] = {
        {&Paris1984, "14h08m00"}, {&Paris1984, "02h00m00"}, {&durandMarseille, "12h00m00"}, {&durandMarseille, "18h00m00"}};
    int degres = 0;
    std::ostringstream rapport;
    for (const int hauteur : {768, 728}) {
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        for (const auto& [fiche, heure] : durands) {
            TFicheClient durand = *fiche;
            durand.Heure = heure;
            const std::string ou = std::to_string(hauteur) + " high, " + durand.Nom + " " + heure;
            SCOPED_TRACE(ou);
            Observation vue;
            TFormSynastry* w = Synastrie(Marseille1980, durand, vue);
            ASSERT_NE(w, nullptr);
            Garder(*w, "synastrie-" + std::to_string(hauteur) + "-" + durand.Nom + "-" + heure);
            const TCanvas* roue = &w->Image1->Canvas();
            degres += NombreTextesVus(vue, roue, DegreVu);
            for (const std::string& c : DegresPresDUnAutreGlyphe(vue, roue, DegresSynastrie(*w))) rapport << ou << ": " << c << "\n";
            FermerFenetre(w);
            EffacerMessagesEnregistres();
        }
    }
    EXPECT_GT(degres, 100) << "the degree labels were not seen";
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

// The synastry at 1366 x 768 on the crowded marks' charts two by two, each inside with two others
// outside, each pair both ways, the bi-wheel shown and printed ("Imprimer"): Santiago's chart with Lyon's
// outside wrote the inner chart's « XII » 2 pixels under the outer ring's « 01° », its « IX » just
// left of « 09° », read « IX 09° »; Québec's narrow fourth house, inside, full of its Pluto, Sun,
// Mercury and Moon with their degrees, left its « IV » 4 pixels from « 22° », then across the
// cusp in the third house. Each house numeral stands in its own house, two blanks at least from
// every degree label and glyph, on screen and on the page.
TEST_F(MarquesPres, SynastryHouseNumeralsStandInTheirHousesClearOfTheDegreesAndGlyphs)
{
    int numeraux = 0;
    std::vector<std::string> constats;
    const size_t n = std::size(ChartsDesMarques);
    for (size_t i = 0; i < n; ++i)
        for (const size_t j : {(i + 2) % n, (i + n - 2) % n}) {
            const CasTheme &dedans = ChartsDesMarques[i], &dehors = ChartsDesMarques[j];
            const std::string ou = std::string(dedans.nom) + " / " + dehors.nom + ": ";
            SCOPED_TRACE(ou);
            Observation vue;
            TFormSynastry* w = Synastrie(*dedans.fiche, *dehors.fiche, vue);
            ASSERT_NE(w, nullptr);
            Garder(*w, std::string("numeraux-synastrie-") + dedans.nom + "-" + dehors.nom);
            const TCanvas* roue = &w->Image1->Canvas();
            numeraux += NombreTextesVus(vue, roue, [](const Encre& e) { return NumeralDeRoue(e.texte) && PoliceDeTexte(e.police); });
            for (const std::string& c : NumerauxContreLesLibelles(vue, roue)) constats.push_back(ou + c);
            for (const std::string& c : NumerauxHorsDeLeurMaison(vue, roue)) constats.push_back(ou + c);
            for (const std::string& c : NumerauxDePartEtDAutreDUnCercle(vue, roue)) constats.push_back(ou + c);
            Observation page;
            InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
                if (c.EstImprimante()) page.Voir(c, t);
            });
            w->Imprimer1->trigger();
            InstallerEspionCanvas(nullptr);
            EXPECT_FALSE(page.surfaces.empty()) << "nothing printed";
            numeraux += NombreTextesVus(page, nullptr, [](const Encre& e) { return NumeralDeRoue(e.texte) && PoliceDeTexte(e.police); });
            for (const std::string& c : NumerauxContreLesLibelles(page, nullptr)) constats.push_back(ou + c);
            for (const std::string& c : NumerauxHorsDeLeurMaison(page, nullptr)) constats.push_back(ou + c);
            for (const std::string& c : NumerauxDePartEtDAutreDUnCercle(page, nullptr)) constats.push_back(ou + c);
            FermerFenetre(w);
            EffacerMessagesEnregistres();
        }
    EXPECT_GT(numeraux, 400) << "the house numerals were not seen";
    EXPECT_TRUE(constats.empty()) << Lignes(constats);
}

// The chart window, the tertiary progressions and the synastry on the crowded marks' charts at
// 1366 x 768: a wheel's glyphs and marks each in the symbol font and in one style, the bold the
// chart window writes them in on its wheel and on the tertiary one (a tertiary wheel that lost
// their style between two glyphs passed every other marks check, its thinner glyphs only moving
// the labels about them).
TEST_F(MarquesPres, WheelGlyphsKeepTheSymbolFontsBoldStyle)
{
    int glyphes = 0;
    const std::string rapport = SurChaqueTheme([&](const CasTheme& theme, std::vector<std::string>& constats) {
        TFormAffSmpl* natal = nullptr;
        const Observation vueTheme = RegarderGeste([&] { natal = Natal(*theme.fiche); });
        ASSERT_NE(natal, nullptr);
        Ajouter(constats, "chart window: ", GlyphesHorsDeLeurStyle(vueTheme, &natal->Image1->Canvas(), glyphes, fsBold));
        const TCanvas* roue = nullptr;
        const Observation vue = RegarderRoueTertiaire([](TFormPrTert*) {}, roue);
        ASSERT_NE(roue, nullptr);
        EffacerMessagesEnregistres();
        Ajouter(constats, "tertiary wheel: ", GlyphesHorsDeLeurStyle(vue, roue, glyphes, fsBold));
        Observation synastrie;
        TFormSynastry* w = Synastrie(*theme.fiche, Lyon1972, synastrie);
        ASSERT_NE(w, nullptr);
        Ajouter(constats, "synastry: ", GlyphesHorsDeLeurStyle(synastrie, &w->Image1->Canvas(), glyphes));
        FermerFenetre(w);
        EffacerMessagesEnregistres();
    });
    EXPECT_GT(glyphes, 300) << "the wheels' glyphs were not seen";
    EXPECT_TRUE(rapport.empty()) << rapport;
}

}  // namespace
}  // namespace surimpression
