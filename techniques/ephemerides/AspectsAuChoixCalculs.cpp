#include "AspectsAuChoixCalculs.h"

#include <algorithm>
#include <cmath>

#include "core/Dignites.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {
constexpr int32_t NoeudNord = 13;

struct TEtat {
    double lon = 0;  // radians
    double vit = 0;  // radians a day
};

TEtat Astre(int32_t point, double jdUT)
{
    ColonneCalcul = 1;
    CalculerAstre(point, jdUT);
    return {Positions[point][1], Positions[point][3]};
}


// The row of an aspect exact at t (UT).
TLigneEphem LigneAspect(int32_t r, int32_t s, int32_t aspect, double t, const std::string& marque)
{
    const TEtat a = Astre(r, t);
    const TEtat b = Astre(s, t);
    TLigneEphem l;
    l.jd = t;
    l.cellules[0] = GlypheDeCode(64 + r) + (a.vit < 0 ? "@" : " ") + " " + GlypheDeCode(186 + aspect) + " " + GlypheDeCode(64 + s) +
                    (b.vit < 0 ? "@" : " ");
    l.cellules[1] = FormaterLongitudeGlyphe(a.lon);
    l.cellules[2] = FormaterLongitudeGlyphe(b.lon);
    l.cellules[3] = s == NoeudNord ? " " : marque;
    l.cellules[4] = EcrireInstant(t, TDateInstant::Points, " - ", THeureInstant::HM);
    l.cellules[5] = FormatFloat("0.0000", t);
    return l;
}

// What a pass over the days needs to know of one pair and one aspect at day J: the fraction of a
// day until the aspect is exact (linear in the day's speeds), and the applying/separating mark.
struct TApproche {
    double g = -1;
    std::string marque;
};

TApproche Approche(const TEtat& a, const TEtat& b, int32_t aspect)
{
    double R = NormaliserAngle(b.lon - a.lon);
    const bool plie = R > Pi;
    if (plie) R = 2 * Pi - R;
    const double angle = AnglesAspectsExacts[aspect + 1];
    TApproche x;
    const double d = plie ? angle - R : R - angle;
    x.marque = plie ? "C" : "D";
    if (aspect == 0 || aspect == 8) x.marque = " ";
    x.g = d / (a.vit - b.vit);
    return x;
}

// Every day from jdDebut while before jdFin, with the day's positions of every point of the two
// sets, each computed once; `paire` is called for each pair r < s.
template <class Paire>
bool ParcourirJours(double jdDebut, double jdFin, const std::vector<int32_t>& p1, const std::vector<int32_t>& p2,
                    const TProgressionEphem& progression, Paire paire)
{
    std::vector<int32_t> points = p1;
    points.insert(points.end(), p2.begin(), p2.end());
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    TEtat jour[NbPoints + 1];
    const double duree = std::max(1.0, jdFin - jdDebut);
    double J = jdDebut;
    do {
        if (progression && !progression((J - jdDebut) / duree)) return false;
        for (int32_t p : points) jour[p] = Astre(p, J);
        for (int32_t r : p1)
            for (int32_t s : p2)
                if (r < s) paire(J, r, s, jour[r], jour[s]);
        J += 1;
    } while (J < jdFin);
    if (progression) progression(1);
    return true;
}

void TrierParInstant(std::vector<TLigneEphem>& lignes)
{
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TLigneEphem& a, const TLigneEphem& b) { return a.jd < b.jd; });
}

// The rows, sorted by instant, less their near duplicates: a row within a minute of the last row
// kept (of the same pair only, when `memePaire`) is the same instant found from two days, the
// first day's estimate falling just past its end. The rows kept close up in one pass, so that a
// search over decades costs the same per year as one over a year.
void RetirerDoublonsEphem(std::vector<TLigneEphem>& lignes, bool memePaire)
{
    size_t gardees = 0;
    double derniere = 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        const double instant = StrToFloat(lignes[i].cellules[5]);
        if (gardees > 0 && std::fabs(instant - derniere) <= 0.0007 &&
            (!memePaire || lignes[i].cellules[0] == lignes[gardees - 1].cellules[0]))
            continue;
        if (gardees != i) lignes[gardees] = std::move(lignes[i]);
        ++gardees;
        derniere = instant;
    }
    lignes.erase(lignes.begin() + static_cast<long>(gardees), lignes.end());
}

std::vector<int32_t> Trie(std::vector<int32_t> v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

}  // namespace

TListeEphem ChercherAspectsAuChoix(double jdDebut, double jdFin, const std::vector<int32_t>& p1,
                                   const std::vector<int32_t>& p2, const std::vector<int32_t>& aspects,
                                   const TProgressionEphem& progression)
{
    // The bodies are sampled through the chart's tables, which hold the window's chart.
    const TEtatThemeGarde garde;
    TListeEphem r;
    const std::vector<int32_t> a1 = Trie(p1), a2 = Trie(p2), as = Trie(aspects);
    if (a1.empty() || a2.empty() || as.empty()) return r;
    r.interrompue = !ParcourirJours(jdDebut, jdFin, a1, a2, progression,
                                    [&](double J, int32_t pr, int32_t ps, const TEtat& a, const TEtat& b) {
        for (int32_t k : as) {
            const TApproche x = Approche(a, b, k);
            if (!(x.g >= 0 && x.g <= 1.0001)) continue;
            const auto t = AffinerAspect(pr, ps, k, J + x.g, std::max(J - 0.25, jdDebut), std::min(J + 1.25, jdFin + 1));
            // The pair came near the aspect and turned back: none that day.
            if (!t) continue;
            r.lignes.push_back(LigneAspect(pr, ps, k, *t, x.marque));
            break;  // one aspect a pair a day
        }
    });
    TrierParInstant(r.lignes);
    // Two aspects within a minute are one row too.
    RetirerDoublonsEphem(r.lignes, false);
    return r;
}

TListeEphem ChercherConjonctionsEnSigne(double jdDebut, double jdFin, const std::vector<int32_t>& p1,
                                        const std::vector<int32_t>& p2, int32_t signe,
                                        const TProgressionEphem& progression)
{
    const TEtatThemeGarde garde;
    TListeEphem r;
    const std::vector<int32_t> a1 = Trie(p1), a2 = Trie(p2);
    if (a1.empty() || a2.empty()) return r;
    r.interrompue = !ParcourirJours(jdDebut, jdFin, a1, a2, progression,
                                    [&](double J, int32_t pr, int32_t ps, const TEtat& a, const TEtat& b) {
        const TApproche x = Approche(a, b, 0);
        if (!(x.g >= 0 && x.g <= 1.0001)) return;
        // The sign is the conjunction's, at its instant: at the day's start the faster body may
        // still stand in the sign before (a conjunction in the first degrees of a sign), or the two
        // on either side of a cusp. The day's estimate, a degree either way, only spares the
        // refinement of conjunctions far from the sign.
        const double estimee = a.lon + a.vit * x.g;
        if (SigneDeLongitude(estimee - DegVersRad) != signe && SigneDeLongitude(estimee + DegVersRad) != signe) return;
        const auto t = AffinerAspect(pr, ps, 0, J + x.g, std::max(J - 0.25, jdDebut), std::min(J + 1.25, jdFin + 1));
        if (!t || SigneDeLongitude(Astre(pr, *t).lon) != signe) return;
        r.lignes.push_back(LigneAspect(pr, ps, 0, *t, " "));
    });
    TrierParInstant(r.lignes);
    RetirerDoublonsEphem(r.lignes, true);
    return r;
}

std::array<std::array<std::string, 7>, 12> EphemerideRapide(int32_t annee)
{
    const TEtatThemeGarde garde;
    static const char* const Mois[12] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Jui",
                                         "Jul", "Aoû", "Sep", "Oct", "Nov", "Déc"};
    std::array<std::array<std::string, 7>, 12> t;
    for (int m = 1; m <= 12; ++m) {
        const double jd = DateVersJd(1, m, annee, 0.5);
        t[m - 1][0] = Mois[m - 1];
        for (int p = 5; p <= 10; ++p) {
            const TEtat e = Astre(p, jd);
            t[m - 1][p - 4] = FormaterDegreGlyphe(e.lon) + (e.vit < 0 ? "@" : " ");
        }
    }
    return t;
}

std::vector<std::array<std::string, 19>> EphemerideHeliocentrique(int32_t annee)
{
    const TEtatThemeGarde garde;
    static const char* const Mois[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Longitude columns of Mercury, Venus, Mars .. Pluto; each latitude sits just after.
    static const int Colonne[11] = {0, 0, 0, 2, 4, 7, 9, 11, 13, 15, 17};
    const int32_t drapeaux = DrapeauxSwe;
    DrapeauxSwe = 8;  // heliocentric, for these computations only
    std::vector<std::array<std::string, 19>> lignes;
    const double jd0 = DateVersJd(1, 1, annee, 0);
    const int jours = EstBissextile(annee) ? 366 : 365;
    int dernierMois = 0;
    for (int n = 0; n < jours; ++n) {
        const double jd = jd0 + n;
        const TDateCivile date = DateInstant(jd, THeureInstant::HM);
        const int mois = date.mois;
        if (mois > dernierMois && mois > 1) lignes.emplace_back();
        std::array<std::string, 19> l;
        if (mois > dernierMois) {
            l[0] = Mois[mois - 1];
            dernierMois = mois;
        }
        l[1] = std::to_string(date.jour);
        for (int p = 3; p <= 10; ++p) {
            ColonneCalcul = 1;
            CalculerAstre(p, jd);
            Latitudes[p] = static_cast<float>(ResultatSwe[1] * DegVersRad);
            l[Colonne[p]] = FormaterLongitudeGlyphe(Positions[p][1]);
            l[Colonne[p] + 1] = FormaterAngleSigneDMCourt(1, Latitudes[p]);
        }
        CalculerTerreHeliocentrique(jd);
        l[6] = FormaterLongitudeGlyphe(Positions[1][1]);
        lignes.push_back(l);
    }
    DrapeauxSwe = drapeaux;
    return lignes;
}
