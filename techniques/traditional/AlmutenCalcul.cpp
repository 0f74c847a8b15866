/*
 * Builds the list of Almudebit points from a chart, then scores the dignities each planet holds
 * over them. CalculerAlmuten runs the medieval scores first, passes the chart to PointsAlmudebit
 * and adds up the points of each entry's rulers. DetailDignites turns one planet's points at one
 * place into text.
 */
#include "techniques/traditional/AlmutenCalcul.h"

#include "core/Angles.h"
#include "core/Dignites.h"
#include "core/FonctionFormats.h"

std::array<TPointAlmudebit, 28> PointsAlmudebit(const TThemeMedieval& t)
{
    std::array<TPointAlmudebit, 28> points;
    int n = 0;
    auto point = [&](std::string libelle, char lettre, double longitude) {
        // Entries are filled in call order, so the order of the calls below is the order of the
        // list.
        TPointAlmudebit& a = points[n++];
        a.Libelle = std::move(libelle);
        a.Lettre = lettre;
        a.Longitude = longitude;
        a.Regents = RegentsMedievaux(longitude, false, true, TTripliciteMedievale::Signe, true);
    };
    // Sign number from 1, for a longitude in radians from 0 to below a full turn: 95.7° gives 95 /
    // 30 + 1 = 4.
    auto signe = [](double longitude) { return static_cast<int>(longitude / DegVersRad) / 30 + 1; };
    auto lettre = [](int planete) { return static_cast<char>(64 + planete); };
    auto planete = [&](int p) { return t.Positions[p][6]; };
    // An angle, its domicile ruler and its three triplicity rulers.
    auto angle = [&](const char* nom, double longitude) {
        const int s = signe(longitude);
        point(nom, ' ', longitude);
        point(std::string("M ") + nom, lettre(DomicileSigne[s]), planete(DomicileSigne[s]));
        for (uint8_t r : TriplicitesSigne[s]) point(std::string("MTri ") + nom, lettre(r), planete(r));
    };
    // A point and its domicile ruler.
    auto avecMaitre = [&](const char* nom, const char* nomMaitre, char lettrePoint, double longitude) {
        const int s = signe(longitude);
        point(nom, lettrePoint, longitude);
        point(nomMaitre, lettre(DomicileSigne[s]), planete(DomicileSigne[s]));
    };
    const double ascendant = t.Positions[11][6], mc = t.Positions[12][6];
    // Four angles of five entries and four pairs make 4 × 5 + 4 × 2 = 28, the array's exact size;
    // another call would write past its end.
    angle("Asc", ascendant);
    angle("Dsc", NormaliserAngle(ascendant + Pi));
    angle("MC", mc);
    angle("FC", NormaliserAngle(mc + Pi));
    avecMaitre("Sol", "M Sol", 'A', planete(1));
    avecMaitre("Lune ", "M Lune", 'B', planete(2));
    avecMaitre("PF", "M PF", 'O', t.Positions[15][6]);
    avecMaitre("SAN", "M SAN", ' ', t.Positions[2][7]);
    return points;
}

TPageAlmuten CalculerAlmuten(const TThemeMedieval& t, const TOptionsMedieval& o)
{
    TPageAlmuten page;
    // Must come before PointsAlmudebit, whose term rulers depend on the terms this call puts in
    // place.
    page.Scores = CalculerMedieval(t, o);
    page.Almudebit = PointsAlmudebit(t);
    for (const TPointAlmudebit& a : page.Almudebit) {
        const TPointsDignites points = PointsDesRegents(a.Regents);
        for (int p = 1; p <= 7; ++p)
            for (uint8_t v : points[p]) page.TotauxAlmudebit[p] += v;
    }
    return page;
}

std::string DetailDignites(const std::array<uint8_t, 5>& points)
{
    std::string texte;
    for (uint8_t v : points)
        if (v != 0) {
            if (!texte.empty()) texte += '+';
            // Promoted to int, so the value prints as a number: 0, 4, 0, 2, 0 gives "4+2".
            texte += std::to_string(v);
        }
    return texte;
}
