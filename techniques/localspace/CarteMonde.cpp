#include "CarteMonde.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <iterator>
#include <stdexcept>

#include "core/Cp1252.h"
#include "core/Pascal.h"
#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"

namespace {
std::vector<unsigned char> LireOctets(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f) throw std::runtime_error("Impossible de lire le fichier " + chemin);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int16_t Entier16(const unsigned char* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::vector<TPointCarte> LireFichierCarte(const std::string& chemin)
{
    const auto octets = LireOctets(chemin);
    std::vector<TPointCarte> points;
    points.reserve(octets.size() / 6);
    for (size_t i = 0; i + 6 <= octets.size(); i += 6)
        points.push_back({Entier16(&octets[i]), Entier16(&octets[i + 2]), Entier16(&octets[i + 4])});
    return points;
}

std::vector<TVilleCarte> LireFichierVilles(const std::string& chemin)
{
    const auto octets = LireOctets(chemin);
    std::vector<TVilleCarte> villes;
    for (size_t i = 0; i + 26 <= octets.size(); i += 26) {
        const size_t longueur = std::min<size_t>(octets[i], 21);
        std::string nom(reinterpret_cast<const char*>(&octets[i + 1]), longueur);
        villes.push_back({Cp1252VersUtf8(nom), Entier16(&octets[i + 22]), Entier16(&octets[i + 24])});
    }
    return villes;
}

std::vector<QRect> TerresCarte(const std::vector<TPointCarte>& carte,
                               const std::function<QPoint(int latitude, int longitude)>& projeter, QRect cadre,
                               int maille)
{
    constexpr int Cote = 6;
    // The coast arcs, and which one starts at each vertex.
    std::vector<std::vector<QPoint>> arcs;  // (longitude, latitude) in arc minutes
    bool cote = false;
    for (const TPointCarte& p : carte) {
        if (p.Code >= 1000) {
            cote = p.Code / 1000 == Cote;
            if (cote) arcs.emplace_back();
        }
        if (cote) arcs.back().emplace_back(p.Longitude, p.Latitude);
    }
    auto cle = [](QPoint p) { return (static_cast<int64_t>(p.x()) << 32) | static_cast<uint32_t>(p.y()); };
    std::multimap<int64_t, size_t> debuts;
    for (size_t i = 0; i < arcs.size(); ++i)
        if (!arcs[i].empty()) debuts.emplace(cle(arcs[i].front()), i);
    std::vector<bool> pris(arcs.size(), false);
    std::vector<std::vector<QPoint>> anneaux, ouverts;
    for (size_t i = 0; i < arcs.size(); ++i) {
        if (pris[i] || arcs[i].empty()) continue;
        pris[i] = true;
        std::vector<QPoint> anneau = arcs[i];
        while (anneau.back() != anneau.front()) {
            size_t suivant = arcs.size();
            const auto [de, a] = debuts.equal_range(cle(anneau.back()));
            for (auto it = de; it != a; ++it)
                if (!pris[it->second]) {
                    suivant = it->second;
                    break;
                }
            if (suivant == arcs.size()) break;
            pris[suivant] = true;
            anneau.insert(anneau.end(), arcs[suivant].begin() + 1, arcs[suivant].end());
        }
        (anneau.back() == anneau.front() ? anneaux : ouverts).push_back(std::move(anneau));
    }
    // A chain cut where the coast crosses the date line, or where a vertex begins two arcs, goes
    // on with the open chain that starts nearest its end, within 10°, unless its own start is
    // nearer.
    auto distance2 = [](QPoint a, QPoint b) {
        return static_cast<int64_t>(a.x() - b.x()) * (a.x() - b.x()) + static_cast<int64_t>(a.y() - b.y()) * (a.y() - b.y());
    };
    while (!ouverts.empty()) {
        std::vector<QPoint> anneau = std::move(ouverts.back());
        ouverts.pop_back();
        for (;;) {
            int64_t moindre = std::min<int64_t>(600 * 600, distance2(anneau.back(), anneau.front()));
            size_t suivant = ouverts.size();
            for (size_t j = 0; j < ouverts.size(); ++j)
                if (const int64_t d = distance2(anneau.back(), ouverts[j].front()); d < moindre) {
                    moindre = d;
                    suivant = j;
                }
            if (suivant == ouverts.size()) break;
            anneau.insert(anneau.end(), ouverts[suivant].begin(), ouverts[suivant].end());
            ouverts.erase(ouverts.begin() + static_cast<std::ptrdiff_t>(suivant));
        }
        anneaux.push_back(std::move(anneau));
    }
    QPainterPath terres;
    terres.setFillRule(Qt::OddEvenFill);
    for (const std::vector<QPoint>& anneau : anneaux) {
        if (anneau.size() < 3) continue;
        QPolygonF polygone;
        for (const QPoint& p : anneau) polygone << QPointF(projeter(p.y(), p.x()));
        terres.addPolygon(polygone);
        terres.closeSubpath();
    }
    std::vector<QRect> blocs;
    if (cadre.isEmpty() || maille < 1) return blocs;
    QImage masque(cadre.size(), QImage::Format_Grayscale8);
    masque.fill(0);
    {
        QPainter peintre(&masque);
        peintre.translate(-cadre.topLeft());
        peintre.fillPath(terres, Qt::white);
    }
    for (int y = 0; y < cadre.height(); y += maille) {
        const int h = std::min(maille, cadre.height() - y);
        int debut = -1;
        auto fermer = [&](int x) {
            if (debut >= 0) blocs.push_back(QRect(cadre.left() + debut, cadre.top() + y, x - debut, h));
            debut = -1;
        };
        for (int x = 0; x < cadre.width(); x += maille) {
            const int w = std::min(maille, cadre.width() - x);
            bool terre = false;
            for (int v = y; v < y + h && !terre; ++v)
                terre = std::any_of(masque.constScanLine(v) + x, masque.constScanLine(v) + x + w,
                                    [](uchar o) { return o != 0; });
            if (terre && debut < 0) debut = x;
            if (!terre) fermer(x);
        }
        fermer(cadre.width());
    }
    return blocs;
}

TColor CouleurTraitCarte(int indice, bool carteDetaillee, bool surImprimante, bool impressionCouleur)
{
    if (surImprimante && !impressionCouleur) return 0x000000;
    switch (indice) {
    case 1: case 5: return 0x008000;
    case 2: case 3: case 4: case 8: return 0x0000FF;
    case 6: return carteDetaillee ? 0xFF0000 : 0xFFFF00;
    case 7: return surImprimante ? 0xFFFFFF : 0xFFAA00;
    default: return 0x000000;
    }
}

int32_t TransformeLong(double x, int32_t Milieu, double y) { return Milieu + Round(x * y / 60); }
int32_t TransformeLat(double x, int32_t Milieu, double y) { return Milieu - Round(x * y / 60); }

TCadreGlobal CalculerCadreGlobal(int32_t Wi, int32_t Hi)
{
    TCadreGlobal c{};
    c.Largeur = Round(0.9 * Wi);
    c.Hauteur = Round(0.84 * Hi);
    c.xc = Round(Wi / 2.0);
    c.y0 = Round(0.12 * Hi);
    c.x0 = c.xc - Round(c.Largeur / 2.0);
    c.yc = c.Hauteur / 2 + c.y0;
    c.PPDLong = c.Largeur / 360.0;
    c.PPDLat = c.Hauteur / 180.0;
    return c;
}

int32_t Reduire(int32_t p, int32_t p0, int32_t Largeur)
{
    if (p < p0) p += Largeur;
    if (p > p0 + Largeur) p -= Largeur;
    return p;
}

void InverseGlobal(const TCadreGlobal& c, double X, double Y, double& longitude, double& latitude)
{
    latitude = (c.y0 - Y) / c.PPDLat + 90;
    longitude = (X - c.x0) / c.PPDLong - 180;
}

const TSecteur Secteurs[13] = {
    {"Amérique Nord", 24, 60, -140, -50, 1.7},
    {"Amérique Centre", 1, 30, -100, -60, 1.3},
    {"Amérique Sud", -60, 15, -100, -20, 1.3},
    {"Atlantique Nord", 6, 66, -70, -10, 0.92},
    {"Europe ", 30, 66, -12, 40, 1.5},
    {"Afrique (Nord)", 10, 38, -25, 52, 1.8},
    {"Afrique (Sud)", -40, 10, -15, 65, 1.8},
    {"Moyen Orient", -4, 66, 30, 110, 1.2},
    {"Australasie", -50, 10, 100, 180, 1.2},
    {"Extrème Orient", 0, 60, 100, 160, 1.2},
    {"Polynésie - Hawaï", -26, 24, -180, -100, 1.2},
    {"Zone \"Océan Indien\"", -23, 46, 35, 126, 1.2},
    {"Centrer sur le lieu de naissance", 0, 0, 0, 0, 1.6},
};

TSecteur SecteurCentre(int32_t phi, int32_t lambda)
{
    TSecteur s = Secteurs[12];
    s.LatMini = phi - 10;
    s.LatMaxi = phi + 10;
    if (s.LatMini < -70) { s.LatMini = -70; s.LatMaxi = -50; }
    if (s.LatMaxi > 70) { s.LatMini = 50; s.LatMaxi = 70; }
    // Near the date line the window runs past ±180°: the map files and cities are read with
    // their longitudes taken modulo 360° inside it, so the birth place stays in the middle.
    s.LongMini = lambda - 25;
    s.LongMaxi = lambda + 25;
    return s;
}

TCadreDetail CalculerCadreDetail(const TSecteur& s, int32_t Wi, int32_t Hi)
{
    TCadreDetail c{};
    c.LatMini = s.LatMini; c.LatMaxi = s.LatMaxi; c.LongMini = s.LongMini; c.LongMaxi = s.LongMaxi;
    c.Hauteur = Round(0.87 * Hi);
    c.Largeur = Round(s.FacteurLargeur * Hi);
    c.x0 = Wi / 2 - c.Largeur / 2;
    c.y0 = (Hi - c.Hauteur) / 2;
    c.PPDLong = c.Largeur / double(s.LongMaxi - s.LongMini);
    c.PPDLat = c.Hauteur / double(s.LatMaxi - s.LatMini);
    c.xG = c.x0 - Round(s.LongMini * c.PPDLong);
    c.yE = c.y0 + Round(s.LatMaxi * c.PPDLat);
    return c;
}

void InverseDetail(const TCadreDetail& c, double X, double Y, double& longitude, double& latitude)
{
    latitude = c.LatMaxi - (Y - c.y0) / c.PPDLat;
    longitude = c.LongMini + (X - c.x0) / c.PPDLong;
}

bool TPlaceurEtiquettes::Libre(const QRect& boite) const
{
    if (!Zone.isEmpty() && !Zone.contains(boite)) return false;
    for (const QRect& o : Occupees)
        if (o.intersects(boite)) return false;
    return true;
}

bool TPlaceurEtiquettes::HorsNoms(const QRect& boite) const
{
    return std::none_of(NomsEnAttente.begin(), NomsEnAttente.end(), [&](const TNom& n) { return n.Boite.intersects(boite); });
}

namespace {
// The white kept between two towns' names, two screen pixels at the surface's resolution (as a
// halo's): names whose boxes merely touch read as one name ("Kyiv Kharkiv").
int EcartNomsVilles(const TCanvas& c) { return std::max(1, static_cast<int>(std::lround(2.0 * c.PixelsPerInch() / 96))); }
}  // namespace

void PlacerNomsVilles(TCanvas& c, TPlaceurEtiquettes& placeur, int x, int y, int decalage, int yTexte,
                      const QString& nom, bool aGaucheDAbord)
{
    const int w = c.TextWidth(nom), h = c.TextHeight(nom);
    const QRect droite(x + decalage, yTexte, w, h), gauche(x - decalage - w, yTexte, w, h);
    const QRect dessus(x - w / 2, y - decalage / 2 - 2 - h, w, h), dessous(x - w / 2, y + decalage / 2 + 2, w, h);
    std::vector<QRect> ordre = aGaucheDAbord ? std::vector<QRect>{gauche, droite, dessus, dessous}
                                             : std::vector<QRect>{droite, gauche, dessus, dessous};
    // Should lines run under all four, the corners.
    for (const QRect& coin : {droite.translated(0, -h / 2 - 1), droite.translated(0, h / 2 + 1),
                              gauche.translated(0, -h / 2 - 1), gauche.translated(0, h / 2 + 1)})
        ordre.push_back(coin);
    const int e = EcartNomsVilles(c);
    QRect r;
    for (const QRect& o : {ordre[0], ordre[1], dessus, dessous})
        if (placeur.Libre(o) && placeur.HorsNoms(o.adjusted(-e, -e, e, e))) {
            r = o;
            break;
        }
    if (r.isEmpty()) return;
    placeur.Reserver(r);
    std::vector<QRect> autres;
    for (const QRect& o : ordre)
        if (o != r) autres.push_back(o);
    placeur.NomsEnAttente.push_back({r, nom, c.Font.Name, c.Font.Size, std::move(autres)});
}

void EcrireNomsVilles(TCanvas& c, TPlaceurEtiquettes& placeur, TColor fond)
{
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = 0;
    c.Brush.Color = fond;
    const TEncombrement* dessin = EncombrementDe(c);
    // Each name's place and whether it needs a halo, then the names written.
    std::vector<std::pair<QRect, bool>> places;
    std::vector<QRect> halos;  // the names on halos so far, with their halos
    const int m = EcartNomsVilles(c);
    for (size_t k = 0; k < placeur.NomsEnAttente.size(); ++k) {
        const TPlaceurEtiquettes::TNom& n = placeur.NomsEnAttente[k];
        c.Font.Name = n.Police;
        c.Font.Size = n.Taille;
        QRect boite = n.Boite;
        bool surHalo = false;
        if (dessin && !dessin->Libre(boite)) {
            // Another place must still leave every other name and dot its own, and the other
            // names their white about them (those placed before at where they are written). Every
            // place tried lies within `autour` of the dot: what lies beyond cannot meet one, and
            // the boxes of the whole map are gone through once for the name, not once for each
            // place tried.
            QRect autour = boite;
            for (const QRect& o : n.Autres) autour |= o;
            autour.adjust(-2 * m, -2 * m, 2 * m, 2 * m);
            std::vector<QRect> pres, blancs;  // boxes to keep off; names to keep the white about
            for (const QRect& q : placeur.Occupees)
                if (q != n.Boite && q.intersects(autour)) pres.push_back(q);
            for (const QRect& q : halos)
                if (q.intersects(autour)) pres.push_back(q);
            for (const auto& q : places)
                if (q.first.intersects(autour)) blancs.push_back(q.first);
            for (size_t j = k + 1; j < placeur.NomsEnAttente.size(); ++j)
                if (placeur.NomsEnAttente[j].Boite.intersects(autour)) blancs.push_back(placeur.NomsEnAttente[j].Boite);
            const auto permise = [&](const QRect& o) {
                const QRect large = o.adjusted(-m, -m, m, m);
                return (placeur.Zone.isEmpty() || placeur.Zone.contains(o)) &&
                       std::none_of(pres.begin(), pres.end(), [&](const QRect& q) { return q.intersects(o); }) &&
                       std::none_of(blancs.begin(), blancs.end(), [&](const QRect& q) { return q.intersects(large); });
            };
            // The first clear place around the dot; with none, its own place, the name written on
            // a halo of the map's ground that hugs its letters: a map without its towns' names is
            // no map, and a halo blanks only a few pixels of a coast. (Its own place, not the
            // clearest of the others: the panels laid over the map keep off the names, and a name
            // moved out to sea takes from them the open sea they stand on.)
            QRect libre;
            for (const QRect& o : n.Autres)
                if (permise(o) && dessin->Libre(o)) {
                    libre = o;
                    break;
                }
            surHalo = libre.isEmpty();
            // A halo blanks two screen pixels round the letters: where it would reach another
            // name or label, the first of the other places whose halo reaches none. (With none it
            // keeps its own: the names written clear come after the halos and stay whole.)
            if (surHalo && !permise(boite.adjusted(-m, -m, m, m)))
                for (const QRect& o : n.Autres)
                    if (permise(o) && permise(o.adjusted(-m, -m, m, m))) {
                        libre = o;
                        break;
                    }
            if (!libre.isEmpty()) {
                boite = libre;
                std::replace(placeur.Occupees.begin(), placeur.Occupees.end(), n.Boite, boite);
            }
        }
        if (surHalo) halos.push_back(boite.adjusted(-m, -m, m, m));
        places.emplace_back(boite, surHalo);
    }
    for (const bool halos : {true, false})
        for (size_t k = 0; k < places.size(); ++k) {
            if (places[k].second != halos) continue;
            const TPlaceurEtiquettes::TNom& n = placeur.NomsEnAttente[k];
            c.Font.Name = n.Police;
            c.Font.Size = n.Taille;
            c.Brush.Style = halos ? bsHalo : bsClear;
            c.TextOut(places[k].first.x(), places[k].first.y(), n.Texte);
        }
    c.Brush.Style = bsSolid;
    placeur.NomsEnAttente.clear();
}
