// What the tests of the wheels' marks read off the surfaces a window drew on, shared by their
// files: the texts of a kind counted, a wheel's centre and the wheels seen, the house numerals crossed by a stroke or
// standing against a degree label or a glyph.
#pragma once

#include "tests/app/SurimpressionEssai.h"

#include <QLineF>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace surimpression {

// How many texts `compte` counts were seen on `seule` (on every surface, when none is given).
inline int NombreTextesVus(const Observation& vue, const TCanvas* seule, const std::function<bool(const Encre&)>& compte)
{
    int n = 0;
    for (const auto& [cle, s] : vue.surfaces)
        if (!seule || std::get<0>(cle) == seule)
            n += int(std::count_if(s.textes.begin(), s.textes.end(), compte));
    return n;
}

inline const auto DegreVu = [](const Encre& e) { return e.texte.contains(QStringLiteral("°")); };

// The centre most of a surface's circles share: a wheel's.
inline std::optional<QPointF> CentreRoue(const Surface& s)
{
    std::map<std::pair<long, long>, int> centres;
    for (const Trait& t : s.traits) {
        const std::string_view genre(t.genre);
        if ((genre == "circle" || genre == "disc") && std::abs(t.etendue.width() - t.etendue.height()) <= 2 &&
            t.etendue.width() > 40)
            ++centres[{std::lround(t.etendue.center().x()), std::lround(t.etendue.center().y())}];
    }
    const auto plus = std::max_element(centres.begin(), centres.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (plus == centres.end() || plus->second < 2) return std::nullopt;
    return QPointF(plus->first.first, plus->first.second);
}

// The wheels an observation saw: each surface drawn on `seule` (on any, when none is given) that
// holds one, with its centre and the page it was printed on (0 on the screen).
struct RoueVue {
    const Surface* surface;
    QPointF centre;
    int page;
};

inline std::vector<RoueVue> RouesVues(const Observation& vue, const TCanvas* seule)
{
    std::vector<RoueVue> roues;
    for (const auto& [cle, s] : vue.surfaces) {
        if (seule && std::get<0>(cle) != seule) continue;
        if (const std::optional<QPointF> centre = CentreRoue(s)) roues.push_back({&s, *centre, std::get<2>(cle)});
    }
    return roues;
}

// Where a finding stands: its page, when printed.
inline std::string SurLaPage(int page)
{
    return page ? "page " + std::to_string(page) + ": " : std::string();
}

// House numerals (« VII ») a line runs through or a small filled shape (an arrowhead, the half
// disc of a hand) covers: the centre line of a stroke, widened by its half width, running
// through the numeral's ink more than a pixel in from its edge, or a shape smaller than a ring
// overlapping that ink. Read across a cusp, the numeral names either house; under an arrow, none.
inline std::vector<std::string> NumerauxBarres(const Observation& vue, const TCanvas* seule)
{
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        if (seule && std::get<0>(cle) != seule) continue;
        const double pixel = std::max(1, s.resolution / 96);
        for (const Encre& e : s.textes) {
            if (!NumeralDeRoue(e.texte) || !PoliceDeTexte(e.police)) continue;
            const QRectF b = QRectF(e.boite).adjusted(pixel, pixel, -pixel, -pixel);
            if (b.isEmpty()) continue;
            for (const Trait& t : s.traits) {
                const char* comment = nullptr;
                if (std::any_of(t.segments.begin(), t.segments.end(),
                                [&](const QLineF& l) { return LongueurDans(l, b, t.demiLargeur) > 0; }))
                    comment = "crossed by a stroke";
                else if (!t.plein.isEmpty() && std::max(t.plein.boundingRect().width(), t.plein.boundingRect().height()) <= 6 * e.boite.height() &&
                         !t.plein.intersected(QPolygonF(b)).isEmpty())
                    comment = "covered by a filled shape";
                if (!comment) continue;
                std::ostringstream o;
                o << SurLaPage(std::get<2>(cle)) << "\"" << e.texte.toStdString() << "\" at " << e.boite.x() << ","
                  << e.boite.y() << " " << comment << " (" << t.genre << " over " << Arrondir(t.etendue) << ")";
                constats.push_back(o.str());
                break;
            }
        }
    }
    return constats;
}

// Degree labels (« 18°23 ») whose ink touches a body's glyph or a retrograde mark: no blank
// pixel of the surface between the two inks, across or along. Against it, the label reads as one
// with the glyph (« ♀18°23 ») or as cut by it.
inline std::vector<std::string> DegresContreUnGlyphe(const Observation& vue, const TCanvas* seule)
{
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        if (seule && std::get<0>(cle) != seule) continue;
        const int pixel = std::max(1, s.resolution / 96);
        for (const Encre& d : s.textes) {
            if (!DegreDeRoue(d.texte) || !PoliceDeTexte(d.police)) continue;
            for (const Encre& g : s.textes) {
                const bool marque = g.texte == QStringLiteral("@") && !PoliceDeTexte(g.police);
                if (!marque && !Observation::GlypheDeCorps(g)) continue;
                // The blank pixels between the inks.
                const int dx = std::max({0, g.boite.left() - d.boite.right() - 1, d.boite.left() - g.boite.right() - 1});
                const int dy = std::max({0, g.boite.top() - d.boite.bottom() - 1, d.boite.top() - g.boite.bottom() - 1});
                if (std::max(dx, dy) >= pixel) continue;
                std::ostringstream o;
                o << SurLaPage(std::get<2>(cle)) << "\"" << d.texte.toStdString() << "\" at " << d.boite.x() << ","
                  << d.boite.y() << " touches \"" << g.texte.toStdString() << "\" at " << g.boite.x() << "," << g.boite.y();
                constats.push_back(o.str());
            }
        }
    }
    return constats;
}

// House numerals (« IX ») standing nearer a degree label (« 09° ») or a body's glyph than two
// blanks of the wider of their fonts, ink to ink: a blank and the letters' own side room is how
// far the words of one phrase stand, and so near a degree the numeral reads with it (« IX 09° »,
// 5 pixels apart on the laptop), against a glyph as its mark.
inline std::vector<std::string> NumerauxContreLesLibelles(const Observation& vue, const TCanvas* seule)
{
    std::vector<std::string> constats;
    for (const auto& [cle, s] : vue.surfaces) {
        if (seule && std::get<0>(cle) != seule) continue;
        for (const Encre& n : s.textes) {
            if (!NumeralDeRoue(n.texte) || !PoliceDeTexte(n.police)) continue;
            for (const Encre& l : s.textes) {
                const bool degre = DegreDeRoue(l.texte) && PoliceDeTexte(l.police);
                if (!degre && !Observation::GlypheDeCorps(l)) continue;
                // The blank pixels between the inks, across and along.
                const int dx = std::max({0, l.boite.left() - n.boite.right() - 1, n.boite.left() - l.boite.right() - 1});
                const int dy = std::max({0, l.boite.top() - n.boite.bottom() - 1, n.boite.top() - l.boite.bottom() - 1});
                const int blanc = 2 * (degre ? std::max(n.blanc, l.blanc) : n.blanc);
                const double ecart = std::hypot(dx, dy);
                if (ecart >= blanc) continue;
                std::ostringstream o;
                o << SurLaPage(std::get<2>(cle)) << "\"" << n.texte.toStdString() << "\" at " << n.boite.x() << ","
                  << n.boite.y() << " " << std::lround(ecart) << " pixels from \"" << l.texte.toStdString() << "\" at "
                  << l.boite.x() << "," << l.boite.y() << " (two blanks are " << blanc << ")";
                constats.push_back(o.str());
            }
        }
    }
    return constats;
}

}  // namespace surimpression
