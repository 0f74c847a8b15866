/*
 * Turns a captured chart into the figures that the medieval page shows. CapturerThemeMedieval
 * copies the shared chart state into a TThemeMedieval, and CalculerMedieval then works from that
 * copy and the options. It settles the sect first, fills the shared table of terms, and passes
 * place after place through RegentsMedievaux, whose rulers PointsDesRegents scores and
 * AlmutensDesRegents ranks. CalculerGrilleMort is a separate entry that scores nine points by its
 * own rules. It reads the same table of terms, so that table must have been filled before it runs.
 */
#include "techniques/traditional/MedievalCalcul.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/Datatp.h"
#include "core/Dignites.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"

namespace {

// Orders and years of the nine periods of a cycle.
constexpr uint8_t OrdreFirdariaJour[9] = {1, 4, 3, 2, 7, 6, 5, 13, 23};
constexpr uint8_t OrdreFirdariaSchoener[9] = {2, 7, 6, 5, 1, 4, 3, 13, 23};
constexpr uint8_t OrdreFirdariaBonatti[9] = {2, 7, 6, 5, 13, 23, 1, 4, 3};
// Each table of years is read with the same index as its order table, so the two must be changed
// together: planet 1 has 10 years at index 0 here and at index 4 in Schöner's table. Each table
// adds up to 75.
constexpr int AnneesFirdariaJour[9] = {10, 8, 13, 9, 11, 12, 7, 3, 2};
constexpr int AnneesFirdariaSchoener[9] = {9, 11, 12, 7, 10, 8, 13, 3, 2};
constexpr int AnneesFirdariaBonatti[9] = {9, 11, 12, 7, 3, 2, 10, 8, 13};
constexpr uint8_t OrdreSousPeriodesJour[7] = {1, 4, 3, 2, 7, 6, 5};
constexpr uint8_t OrdreSousPeriodesNuit[7] = {2, 7, 6, 5, 1, 4, 3};

// Truncates to the whole degree, so 29.9 gives 29, and folds 360 back to 0. The longitude must not
// be negative, since callers derive table indexes from the result.
int DegreMedieval(double longitude) { return static_cast<int>(Trunc(longitude * RadVersDeg)) % 360; }
// Signs four apart share an element: 1, 5 and 9 give 1 (fire), while 4, 8 and 12 give 4 (water).
int ElementMedieval(int signe) { return (signe - 1) % 4 + 1; }

// Applying or separating, as the page marks an aspect (see the header).
char MarqueAspectMedieval(const TThemeMedieval& t, int i, int j, double delta, double d, double angle)
{
    if (j == 11 || j == 12 || j == 15) return ' ';
    // delta runs from i forward to j, so below half a circle j stands ahead of i in the zodiac.
    const bool avant = delta < Pi;
    // The Moon outruns the Sun, so no direction is tested. With the Moon ahead the distance grows:
    // at 85 degrees a 90 degree aspect is still to come ('A'), at 95 it is past ('S'). Behind the
    // Sun the distance shrinks and the marks swap.
    if (i == 1 && j == 2) {
        if (avant) return d <= angle ? 'A' : 'S';
        return d <= angle ? 'S' : 'A';
    }
    // For these two the direction of j decides. Direct and ahead of the Sun, the planet widens the
    // distance, so it applies while d is below the angle; retrograde motion or a place behind the
    // Sun each reverses that.
    if (i == 1 && (j == 3 || j == 4)) {
        const bool direct = t.Positions[j][5] > 0;
        const bool a = (d < angle && direct) || (d >= angle && !direct);
        return (avant ? a : !a) ? 'A' : 'S';
    }
    // In the remaining pairs the motion of i alone decides. A direct i closes on a j ahead of it:
    // 65 degrees apart, a 60 degree aspect is applying, and at 55 it is separating.
    const bool direct = t.Positions[i][5] > 0;
    if (avant) return ((d > angle && direct) || (d <= angle && !direct)) ? 'A' : 'S';
    return ((d < angle && direct) || (d >= angle && !direct)) ? 'A' : 'S';
}

}  // namespace

TThemeMedieval CapturerThemeMedieval()
{
    const TEtatThemeGarde garde;
    TThemeMedieval t;
    // Both arrays are copied as one flat run of doubles whose length comes from the shared array,
    // so the chart's own array must be at least as large.
    std::copy(&Positions[0][0], &Positions[0][0] + sizeof Positions / sizeof(double), &t.Positions[0][0]);
    for (int h = 1; h <= 12; ++h) t.Cuspides[h] = Cuspides[h];
    t.JourJulien = JourJulien;
    t.SystemeMaisons = SystemeMaisons;
    t.SystemeMaisonsRefuse = SystemeMaisonsRefuse;
    // The sidereal time is held in degrees here, and the record's latitude as sexagesimal text;
    // both become radians for the horizon test.
    t.Ramc = TempsSideral * DegVersRad;
    t.Latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    t.Obliquite = Obliquite;
    uint8_t jour = 0;
    CalculerMaitresJourHeure(t.MaitreDuJour, t.MaitreDeLHeure, jour);
    t.TitreTheme = TitreTheme;
    t.LigneDateHeure = LigneDateHeure;
    t.CoordonneesTexte = CoordonneesTexte;
    t.TypeLunaisonPrenatale = TypeLunaisonPrenatale;
    t.Fiche = FicheCourante;
    return t;
}

bool NaissanceNocturneTheme(const TThemeMedieval& t)
{
    return SoleilSousHorizon(t.Positions[1][6], t.Ramc, t.Latitude, t.Obliquite);
}

// The choice between Bonatti and Schöner matters for night births only; by day the flag is
// ignored. The sub-period order depends on the sect alone.
std::vector<TPeriodeFirdaria> CalculerFirdaria(double jdUTNaissance, bool nocturne, bool bonatti)
{
    const uint8_t* ordre = !nocturne ? OrdreFirdariaJour : bonatti ? OrdreFirdariaBonatti : OrdreFirdariaSchoener;
    const int* annees = !nocturne ? AnneesFirdariaJour : bonatti ? AnneesFirdariaBonatti : AnneesFirdariaSchoener;
    const uint8_t* sous = nocturne ? OrdreSousPeriodesNuit : OrdreSousPeriodesJour;
    std::vector<TPeriodeFirdaria> periodes(12);
    double debut = jdUTNaissance;
    for (int i = 1; i <= 12; ++i) {
        TPeriodeFirdaria& p = periodes[i - 1];
        // For example 9 gives index 8, 10 gives 0 + 1 - 1 = 0, and 12 gives 2.
        const int k = (i % 10) + (i / 10) - 1;  // periods 10 to 12 start the next cycle
        p.Maitre = ordre[k];
        p.Annees = annees[k];
        p.Debut = debut;
        if (p.Maitre <= 7) {
            // The sub-periods begin with the period's own ruler and go round the seven planets
            // from there: by day, the period of planet 4 runs 4, 3, 2, 7, 6, 5, 1.
            const int premier = static_cast<int>(std::find(sous, sous + 7, p.Maitre) - sous);
            p.NbSousPeriodes = 7;
            for (int s = 0; s < 7; ++s) {
                p.SousMaitres[s] = sous[(premier + s) % 7];
                // Each sub-period is a seventh of the whole, so a 10 year period has sub-periods
                // of 521.775 days.
                p.SousDebuts[s] = debut + s * p.Annees * (AnneeFirdaria / 7);
            }
        }
        debut += p.Annees * AnneeFirdaria;
    }
    return periodes;
}

TRegentsMedievaux RegentsMedievaux(double longitude, bool nocturne, bool multiples, TTripliciteMedievale bloc,
                                   bool eauMarsToujours)
{
    // A longitude of 95.7 degrees gives d = 95 and s = 95 / 30 + 1 = 4.
    const int d = DegreMedieval(longitude), s = d / 30 + 1;
    TRegentsMedievaux r;
    r.Domicile = DomicileSigne[s];
    r.Exaltation = ExaltationSigne[s];
    if (multiples) {
        // All three rulers are taken whatever the sect, so bloc and the water option have no
        // effect in this case.
        r.Triplicite.assign(TriplicitesSigne[s], TriplicitesSigne[s] + 3);
    } else if (bloc == TTripliciteMedievale::Signe) {
        r.Triplicite = {TriplicitesSigne[s][nocturne ? 1 : 0]};
    } else {
        const int e = ElementMedieval(s);
        uint8_t jour = TriplicitesJour[e];
        // Water's day ruler comes from the option instead of the table; the night ruler is still
        // read from TriplicitesNuit.
        if (e == 4) jour = eauMarsToujours ? 5 : 4;
        r.Triplicite = {nocturne ? TriplicitesNuit[e] : jour};
    }
    r.Terme = MaitreDuTerme(d);
    // Faces are 10 degrees wide and their rulers repeat after seven, hence the remainder by 70:
    // degree 95 leaves 25, which is index 2.
    r.Face = OrdreChaldeen[(d % 70) / 10];
    return r;
}

TPointsDignites PointsDesRegents(const TRegentsMedievaux& r)
{
    TPointsDignites pts{};
    auto donner = [&](uint8_t p, int genre) {
        // Points are assigned, not added, so a planet named twice among the triplicity rulers
        // still gets 3. A ruler outside 1 to 7, such as 0 for none, scores nothing.
        if (p >= 1 && p <= 7) pts[p][genre] = static_cast<uint8_t>(5 - genre);
    };
    donner(r.Domicile, 0);
    donner(r.Exaltation, 1);
    for (uint8_t p : r.Triplicite) donner(p, 2);  // a planet scores the triplicity once
    donner(r.Terme, 3);
    donner(r.Face, 4);
    return pts;
}

// Sums each planet's five kinds and keeps those equal to the maximum, so ties return several
// planets. A planet with domicile and triplicity totals 5 + 3 = 8.
std::vector<uint8_t> AlmutensDesRegents(const TRegentsMedievaux& r)
{
    const TPointsDignites pts = PointsDesRegents(r);
    int total[8] = {}, meilleur = 0;
    for (int p = 1; p <= 7; ++p) {
        for (uint8_t v : pts[p]) total[p] += v;
        meilleur = std::max(meilleur, total[p]);
    }
    std::vector<uint8_t> almutens;
    for (int p = 1; p <= 7; ++p)
        if (total[p] == meilleur) almutens.push_back(static_cast<uint8_t>(p));
    return almutens;
}

std::vector<TAspectMedieval> AspectsMedievaux(const TThemeMedieval& t)
{
    static constexpr int aspects[5] = {1, 4, 5, 6, 9};
    static constexpr int seconds[10] = {2, 3, 4, 5, 6, 7, 11, 12, 13, 15};
    std::vector<TAspectMedieval> liste;
    for (int i = 1; i <= 7; ++i)
        for (int j : seconds) {
            // Keeps each pair once, with the lower number first, which MarqueAspectMedieval counts
            // on.
            if (j <= i) continue;
            const double delta = NormaliserAngle(t.Positions[j][6] - t.Positions[i][6]);
            // Folds the arc to the shorter way round: 350 degrees becomes 10. The unfolded delta
            // is still passed on for the mark, because d no longer tells which point is ahead.
            const double d = delta > Pi ? DeuxPi - delta : delta;
            for (int a : aspects) {
                const double ecart = std::fabs(d - AnglesAspects[a]);
                if (ecart > OrbesAspects[a]) continue;
                TAspectMedieval x;
                x.Point1 = static_cast<uint8_t>(i);
                x.Point2 = static_cast<uint8_t>(j);
                x.Aspect = a;
                x.Orbe = ecart * RadVersDeg;
                x.Marque = MarqueAspectMedieval(t, i, j, delta, d, AnglesAspects[a]);
                liste.push_back(x);
            }
        }
    return liste;
}

TCalculMedieval CalculerMedieval(const TThemeMedieval& t, const TOptionsMedieval& o)
{
    TCalculMedieval c;
    c.Nocturne = NaissanceNocturneTheme(t);
    // Must come before the calls to RegentsMedievaux, which take the term ruler from this table.
    RemplirTermesCourants();
    c.Firdaria = CalculerFirdaria(t.JourJulien, c.Nocturne, o.FridairesBonatti);

    c.Significateurs[1] = t.Positions[1][6];
    c.Significateurs[2] = t.Positions[2][6];
    c.Significateurs[3] = t.Positions[2][7];
    c.Significateurs[4] = t.Positions[11][6];
    c.Significateurs[5] = t.Positions[15][6];
    c.Significateurs[6] = t.Positions[2][2];
    c.Significateurs[7] = t.Positions[12][6];
    for (int s = 1; s <= 7; ++s) {
        // Captured as single precision, as the page shows them.
        c.Significateurs[s] = static_cast<float>(c.Significateurs[s]);
        // The degree is cut from the rounded value, so sign, term and face agree with the
        // longitude stored in Significateurs.
        const TRegentsMedievaux r =
            RegentsMedievaux(c.Significateurs[s], c.Nocturne, o.TriplicitesMultiples, TTripliciteMedievale::Signe,
                             o.EauMarsToujours);
        c.Dignites[s] = PointsDesRegents(r);
        for (int p = 1; p <= 7; ++p)
            for (uint8_t v : c.Dignites[s][p]) {
                // The syzygy's companion and the MC (6 and 7) count in the total of seven only,
                // not in the figure.
                if (s <= 5) c.TotalFigure[p] += v;
                c.TotalSept[p] += v;
            }
    }

    // The shifted cusps are this computation's own.
    double cuspides[13] = {};
    for (int h = 1; h <= 12; ++h) cuspides[h] = t.Cuspides[h];
    if (o.DecalageMaisons) DecalerCuspides(cuspides);
    for (int p = 1; p <= 7; ++p)
        if (const int h = MaisonDuPoint(t.Positions[p][6], cuspides)) {
            c.PointsMaison[p] = PointsMaisons[h];
            c.TotalFigure[p] += PointsMaisons[h];
        }
    // A planet that rules both the day and the hour collects 7 + 6 = 13 points.
    if (t.MaitreDuJour >= 1 && t.MaitreDuJour <= 7) c.TotalFigure[t.MaitreDuJour] += 7;
    if (t.MaitreDeLHeure >= 1 && t.MaitreDeLHeure <= 7) c.TotalFigure[t.MaitreDeLHeure] += 6;

    for (int p = 1; p <= 7; ++p) {
        c.Lieux[p] = RegentsMedievaux(t.Positions[p][6], c.Nocturne, o.TriplicitesMultiples,
                                      TTripliciteMedievale::Element, o.EauMarsToujours);
        c.AlmutensLieux[p] = AlmutensDesRegents(c.Lieux[p]);
    }
    for (int h = 1; h <= 12; ++h) {
        // The chart's own cusps are used here, not the shifted copy, which serves only to place
        // the planets in houses.
        c.Maisons[h] = RegentsMedievaux(t.Cuspides[h], c.Nocturne, o.TriplicitesMultiples,
                                        TTripliciteMedievale::Element, o.EauMarsToujours);
        c.AlmutensMaisons[h] = AlmutensDesRegents(c.Maisons[h]);
    }
    c.Aspects = AspectsMedievaux(t);
    return c;
}

uint8_t MaitreTermeFinIncluse(double degres)
{
    // A longitude that stands on a whole degree comes back from radians a hair above or below it:
    // it still counts as on the end degree.
    for (int i = 1; i <= 60; ++i)
        if (TermesCourants[i].Fin >= degres - 1e-9) return static_cast<uint8_t>(TermesCourants[i].Maitre);
    // Past the last end no term matches; 0 equals no planet number, so the grid gives no term
    // points.
    return 0;
}

// The points are filled in sequence because a ruler's row needs the longitude of the row before
// it. Each planet is then scored against all nine points, and its sum goes in the last row.
TGrilleMort CalculerGrilleMort(const TThemeMedieval& t)
{
    // The ruler of the fourth cusp's triplicity for the sect: Mars rules water by day and by night.
    static constexpr uint8_t TripliciteMortJour[5] = {0, 1, 4, 7, 5};
    static constexpr uint8_t TripliciteMortNuit[5] = {0, 6, 2, 3, 5};
    static constexpr const char* libelles[10] = {
        "Ascendant", "Maître Asc.", "Part de mort", "Maître Part de mort", "Mais IV", "Maître Mais IV",
        "Maître Tripl. Mais IV", "8ème signe du Soleil", "Maître 8ème signe", "Total"};

    TGrilleMort g;
    const bool nocturne = NaissanceNocturneTheme(t);
    auto position = [&](uint8_t p) { return t.Positions[p][6]; };
    auto maitre = [&](double l) { return DomicileSigne[SigneDeLongitude(l)]; };

    g.Longitudes[0] = position(11);
    g.Maitres[1] = maitre(g.Longitudes[0]);
    g.Longitudes[1] = position(g.Maitres[1]);
    // Part of death: Saturn plus the eighth cusp minus the Moon. With 300, 200 and 50 degrees the
    // sum is 450, brought back to 90.
    g.Longitudes[2] = NormaliserAngle(position(7) + t.Cuspides[8] - position(2));
    g.Maitres[3] = maitre(g.Longitudes[2]);
    g.Longitudes[3] = position(g.Maitres[3]);
    g.Longitudes[4] = t.Cuspides[4];
    g.Maitres[5] = maitre(g.Longitudes[4]);
    g.Longitudes[5] = position(g.Maitres[5]);
    const int e = ElementMedieval(SigneDeLongitude(g.Longitudes[4]));
    g.Maitres[6] = nocturne ? TripliciteMortNuit[e] : TripliciteMortJour[e];
    g.Longitudes[6] = position(g.Maitres[6]);
    // Seven signs further on, the Sun's own sign counting as the first: 15 degrees in sign 1
    // becomes 225, in sign 8.
    g.Longitudes[7] = NormaliserAngle(position(1) + 210 * DegVersRad);
    g.Maitres[8] = maitre(g.Longitudes[7]);
    g.Longitudes[8] = position(g.Maitres[8]);

    for (int r = 0; r < 10; ++r) g.Cellules[r][0] = libelles[r];
    auto ecrire = [&](int colonne, int rang, int points) {
        std::string& cellule = g.Cellules[rang][colonne];
        // Several dignities at one point are joined by commas, so domicile and triplicity read
        // "5,3".
        cellule += (cellule.empty() ? "" : ",") + std::to_string(points);
    };
    for (int p = 1; p <= 7; ++p) {
        for (int r = 0; r <= 8; ++r) {
            const double l = g.Longitudes[r];
            const int d = DegreMedieval(l), s = d / 30 + 1;
            auto marquer = [&](int points) {
                g.Totaux[p] += points;
                ecrire(p + 2, r, points);
            };
            if (DomicileSigne[s] == p) marquer(5);
            if (ExaltationSigne[s] == p) marquer(4);
            if (std::find(TriplicitesSigne[s], TriplicitesSigne[s] + 3, p) != TriplicitesSigne[s] + 3) marquer(3);
            // The term is tested on the exact longitude, while the other dignities use the sign
            // and whole degree.
            if (MaitreTermeFinIncluse(l * RadVersDeg) == p) marquer(2);
            if (OrdreChaldeen[(d % 70) / 10] == p) marquer(1);
        }
        // The total is written even when it is 0, whereas a cell without points stays empty.
        g.Cellules[9][p + 2] = std::to_string(g.Totaux[p]);
    }
    return g;
}
