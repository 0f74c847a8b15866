// Every event list of the ephemerides against an enumeration made here on the library alone
// (swe_calc_ut sampled every hour, each change of sign bisected): the events that fall a few
// minutes before a day's sample, on a station day or on a sign's edge are listed, each once,
// at the library's instant; two different events a minute apart are two rows.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Varglob.h"
#include "support/AnglesBibliotheque.h"
#include "support/BissectionBibliotheque.h"
#include "support/EcartAngles.h"
#include "support/DossierEssai.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "techniques/ephemerides/EphemCalculs.h"

namespace {

constexpr double SecondeEv = 1.0 / 86400;

class EvenementsTrouvesUneFois : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
    }
};

// The program's body (1 Sun, 2 Moon .. 10 Pluto) as the library's number.
int CorpsBib(int32_t p) { return p == 1 ? SE_SUN : p == 2 ? SE_MOON : p - 1; }

double LonBib(int32_t p, double jdUT) { return bibliotheque::Longitude(CorpsBib(p), jdUT); }


// Each body's longitude every hour from `debut` to `fin`, from the library.
struct THoraires {
    double debut = 0;
    int n = 0;
    std::vector<double> lon[11];
    THoraires(double d, double fin) : debut(d), n(static_cast<int>(std::ceil((fin - d) * 24))) {}
    const std::vector<double>& Corps(int32_t p)
    {
        if (lon[p].empty())
            for (int i = 0; i <= n; ++i) lon[p].push_back(LonBib(p, debut + i / 24.0));
        return lon[p];
    }
};

// The instants at which f (degrees, continuous near its zeros) changes sign between two hourly
// samples (fh(i) the sample i), bisected on the library to a hundredth of a second; a jump (the
// fold, far from a zero) is no passage.
template <class FH, class F>
std::vector<double> ZerosHoraires(const THoraires& h, FH fh, F f)
{
    std::vector<double> zeros;
    // An hour halved down to a hundredth of a second.
    const int fois = static_cast<int>(std::ceil(std::log2(1 / (24 * 0.01 * SecondeEv))));
    for (int i = 0; i < h.n; ++i) {
        const double ya = fh(i), yb = fh(i + 1);
        if ((ya < 0) == (yb < 0) || std::fabs(ya - yb) > 90) continue;
        zeros.push_back(BissectionBibliotheque(f, h.debut + i / 24.0, h.debut + (i + 1) / 24.0, fois));
    }
    return zeros;
}

// Body B's angle from body A (A = 0: from 0° Aries) reaching `angle` (degrees) on either side, or
// on its own side alone.
std::vector<double> AspectsBib(THoraires& h, int32_t A, int32_t B, double angle, bool deuxCotes = true)
{
    std::vector<double> t;
    const std::vector<double>& lb = h.Corps(B);
    const std::vector<double> zero(lb.size(), 0.0);
    const std::vector<double>& la = A == 0 ? zero : h.Corps(A);
    for (double cible : {angle, -angle}) {
        const auto z = ZerosHoraires(h, [&](int i) { return DifferenceDegres(lb[i] - la[i] - cible); },
                                     [&](double x) { return DifferenceDegres(LonBib(B, x) - (A == 0 ? 0 : LonBib(A, x)) - cible); });
        t.insert(t.end(), z.begin(), z.end());
        if (angle == 0 || angle == 180 || !deuxCotes) break;
    }
    std::sort(t.begin(), t.end());
    return t;
}

// The rows of a list whose first cell is `texte`, their instants.
std::vector<double> Instants(const TListeEphem& l, const std::string& texte)
{
    std::vector<double> t;
    for (const TLigneEphem& r : l.lignes)
        if (r.cellules[0] == texte) t.push_back(r.jd);
    return t;
}

// The same events at the same instants, each once.
void MemesInstants(const std::vector<double>& liste, const std::vector<double>& bib, const std::string& quoi)
{
    ASSERT_EQ(liste.size(), bib.size()) << quoi;
    for (size_t i = 0; i < bib.size(); ++i)
        EXPECT_NEAR(liste[i], bib[i], 0.1 * SecondeEv) << quoi << " n° " << i << " " << JdVersDate(bib[i]);
}

std::string GlypheEv(int code) { return GlypheUtf8(static_cast<unsigned char>(code)); }

// The known losses, each at the library's instant: a sesquisquare of Venus to the Sun 35 s
// before a day's sample, a Moon-Venus conjunction 3 min before one, Mercury's direct re-entry
// into Scorpio on the day after its station 3.5' inside Libra.
TEST_F(EvenementsTrouvesUneFois, TheKnownLossesAreListedAtTheLibrarysInstant)
{
    {
        const TListeEphem l = ChercherAspects(2031, 0, {2});
        THoraires h(DateVersJd(12, 11, 2031, 0.5), DateVersJd(13, 11, 2031, 0.5));
        const double bib = AspectsBib(h, 1, 4, 45).at(0);
        EXPECT_NEAR(bib, DateVersJd(12, 11, 2031, (23 + 59.0 / 60 + 25.0 / 3600) / 24), 2 * SecondeEv);
        const auto t = Instants(l, GlypheEv('A') + " " + GlypheEv(186 + 2) + " " + GlypheEv('D'));
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [&](double x) { return std::fabs(x - bib) < 0.1 * SecondeEv; }), 1);
    }
    {
        const TListeEphem l = ChercherOccultations(2009);
        THoraires h(DateVersJd(27, 2, 2009, 0.5), DateVersJd(28, 2, 2009, 0.5));
        const double bib = AspectsBib(h, 2, 4, 0).at(0);
        const auto t = Instants(l, "$" + GlypheEv('B') + GlypheEv('D'));
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [&](double x) { return std::fabs(x - bib) < 0.1 * SecondeEv; }), 1);
    }
    {
        const TListeEphem l = ChercherIngres(2000);
        EXPECT_TRUE(l.avertissements.empty()) << l.avertissements.front();
        THoraires h(DateVersJd(6, 11, 2000, 0), DateVersJd(10, 11, 2000, 0));
        const auto bib = AspectsBib(h, 0, 3, 210, false);
        ASSERT_EQ(bib.size(), 2u);
        const auto t = Instants(l, " " + GlypheEv('C'));
        for (double b : bib) {
            const auto r = std::find_if(l.lignes.begin(), l.lignes.end(), [&](const TLigneEphem& x) {
                return x.cellules[0] == " " + GlypheEv('C') && std::fabs(x.jd - b) < 0.1 * SecondeEv;
            });
            ASSERT_NE(r, l.lignes.end()) << JdVersDate(b);
            // Back into Libra retrograde, then into Scorpio direct.
            EXPECT_EQ(r->cellules[1], GlypheEv(b < bib[1] ? 96 + 7 : 96 + 8));
            EXPECT_EQ(r->cellules[2], b < bib[1] ? "R" : "");
        }
    }
}

// Over two years, every sign edge every body passes, each once, at the library's instant; its
// sign and its direction as the library has them.
TEST_F(EvenementsTrouvesUneFois, IngressesOfTwoYearsAreTheLibrarysEachOnce)
{
    for (int32_t annee : {2000, 2023}) {
        const TListeEphem l = ChercherIngres(annee);
        const double debut = JourDebutAnnee(annee), fin = JourDebutAnnee(annee + 1);
        THoraires h(debut, fin);
        for (int32_t p : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
            std::vector<double> bib;
            for (int n = 0; n < 12; ++n) {
                const auto z = AspectsBib(h, 0, p, 30 * n, false);
                bib.insert(bib.end(), z.begin(), z.end());
            }
            std::sort(bib.begin(), bib.end());
            std::vector<double> liste;
            for (const TLigneEphem& r : l.lignes)
                if (r.cellules[0].back() == char(64 + p)) liste.push_back(r.jd);
            std::sort(liste.begin(), liste.end());
            MemesInstants(liste, bib, std::to_string(annee) + " corps " + std::to_string(p));
        }
    }
}

// Around New Year: an ingress early on 1 January (Venus into Sagittarius at 02h00 in 1984,
// Mercury and Mars into Capricorn in 1967 and 1977) is in the new year's table alone, and so is
// each Moon's ingress of the days around it; every row of a year's table, ingresses and stations,
// is written in that year.
TEST_F(EvenementsTrouvesUneFois, EachEventIsInTheTableOfTheYearItsRowWrites)
{
    struct TCas {
        int32_t annee, corps;
        double limite;
    } cas[] = {{1984, 4, 240}, {1967, 3, 270}, {1977, 5, 270}};
    for (const TCas& c : cas) {
        const double nouvelAn = DateVersJd(1, 1, c.annee, 0);
        THoraires h(nouvelAn - 3, nouvelAn + 3);
        const auto bib = AspectsBib(h, 0, c.corps, c.limite, false);
        ASSERT_EQ(bib.size(), 1u) << c.annee;
        const auto ecrite = [](int32_t annee, const std::string& texte) {
            EXPECT_EQ(texte.substr(6, 4), std::to_string(annee)) << texte;
        };
        int trouvees = 0;
        for (int32_t annee : {c.annee - 1, c.annee}) {
            for (const TListeEphem& l : {ChercherIngres(annee), ChercherStations(annee)}) {
                ASSERT_FALSE(l.lignes.empty()) << l.titre;
                for (const TLigneEphem& r : l.lignes) {
                    ecrite(annee, r.cellules[3]);
                    if (r.cellules[0].back() == char(64 + c.corps) && std::fabs(r.jd - bib[0]) < 0.1 * SecondeEv) {
                        ++trouvees;
                        EXPECT_EQ(annee, c.annee) << l.titre;
                    }
                }
            }
            // The Moon's: the year's search ends where the next one's starts.
            for (const TIngresLunaire& i : ChercherIngresLunaires(annee)) {
                EXPECT_GE(i.jd, JourDebutAnnee(annee));
                EXPECT_LT(i.jd, JourDebutAnnee(annee + 1));
            }
        }
        EXPECT_EQ(trouvees, 1) << c.annee;
        std::vector<double> lune;
        for (int n = 0; n < 12; ++n) {
            const auto z = AspectsBib(h, 0, 2, 30 * n, false);
            lune.insert(lune.end(), z.begin(), z.end());
        }
        std::sort(lune.begin(), lune.end());
        std::vector<double> liste;
        for (int32_t annee : {c.annee - 1, c.annee})
            for (const TIngresLunaire& i : ChercherIngresLunaires(annee))
                if (i.jd > nouvelAn - 3 && i.jd < nouvelAn + 3) liste.push_back(i.jd);
        std::sort(liste.begin(), liste.end());
        MemesInstants(liste, lune, "Lune autour du " + std::to_string(c.annee));
    }
}

// The year's aspects from the Sun: every aspect of every pair the Sun to Pluto make, complete,
// each once, at the library's instant.
TEST_F(EvenementsTrouvesUneFois, AspectsOfTheYearAreTheLibrarysEachOnce)
{
    const double angles[] = {0, 30, 45, 60, 90, 120, 135, 150, 180};
    const TListeEphem l = ChercherAspects(2031, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    const double debut = JourDebutAnnee(2031), fin = JourDebutAnnee(2032);
    THoraires h(debut, fin);
    for (int32_t A : {1, 3, 4, 5})
        for (int32_t B = std::max(A + 1, 3); B <= 10; ++B)
            for (int k = 0; k < 9; ++k) {
                std::vector<double> liste;
                for (const TLigneEphem& r : l.lignes) {
                    const std::string& c = r.cellules[0];
                    if (c.rfind(GlypheEv(64 + A), 0) == 0 && c.find(" " + GlypheEv(186 + k) + " " + GlypheEv(64 + B)) != std::string::npos)
                        liste.push_back(r.jd);
                }
                std::sort(liste.begin(), liste.end());
                MemesInstants(liste, AspectsBib(h, A, B, angles[k]),
                              "paire " + std::to_string(A) + "-" + std::to_string(B) + " aspect " + std::to_string(k));
            }
}

// The Moon's fortnights of a year with every aspect: complete, each once; and two different
// aspects less than a minute apart (the library has several that year) are two rows.
TEST_F(EvenementsTrouvesUneFois, MoonsFortnightsAreTheLibrarysEachOnce)
{
    const double angles[14] = {0, 30, 45, 60, 90, 120, 135, 150, 180, 40, 360.0 / 7, 72, 108, 144};
    std::vector<int32_t> aspects;
    for (int32_t k = 0; k < 14; ++k) aspects.push_back(k);
    std::vector<double> tous;
    for (int mois = 1; mois <= 12; ++mois)
        for (bool seconde : {false, true}) {
            const TListeEphem l = ChercherAspectsLune(2009, mois, seconde, aspects);
            // The 1st to the 15th at 00h00 UT, then to the next month's 1st.
            const double debut = DateVersJd(seconde ? 15 : 1, mois, 2009, 0);
            const double fin = seconde ? DateVersJd(1, mois % 12 + 1, mois == 12 ? 2010 : 2009, 0) : DateVersJd(15, mois, 2009, 0);
            THoraires h(debut, fin);
            for (int32_t j : {1, 3, 4, 5, 6, 7, 8, 9, 10})
                for (int32_t k : aspects) {
                    const auto bib = AspectsBib(h, 2, j, angles[k]);
                    if (!seconde) tous.insert(tous.end(), bib.begin(), bib.end());
                    MemesInstants(Instants(l, "B " + GlypheEv(186 + k) + " " + GlypheEv(64 + j)), bib,
                                  "mois " + std::to_string(mois) + (seconde ? " 2e" : " 1re") + " corps " +
                                      std::to_string(j) + " aspect " + std::to_string(k));
                }
        }
    std::sort(tous.begin(), tous.end());
    size_t voisins = 0;
    for (size_t i = 1; i < tous.size(); ++i)
        if (tous[i] - tous[i - 1] < 60 * SecondeEv) ++voisins;
    EXPECT_GT(voisins, 0u);
}

// "Aspects au choix" over four years, every pair of the Sun and the planets, complete.
TEST_F(EvenementsTrouvesUneFois, AspectsChosenAtWillAreTheLibrarysEachOnce)
{
    const double angles[] = {0, 30, 45, 60, 90, 120, 135, 150, 180};
    const double debut = DateVersJd(1, 1, 2020, 0), fin = DateVersJd(1, 1, 2024, 0);
    const std::vector<int32_t> p1{1, 3, 4, 5, 6, 7, 8, 9}, p2{3, 4, 5, 6, 7, 8, 9, 10};
    THoraires h(debut, fin);
    const TListeEphem l = ChercherAspectsAuChoix(debut, fin, p1, p2, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    for (int32_t A : p1)
        for (int32_t B : p2)
            for (int k = 0; k < 9 && A < B; ++k) {
                std::vector<double> liste;
                for (const TLigneEphem& r : l.lignes) {
                    const std::string& c = r.cellules[0];
                    if (c.rfind(GlypheEv(64 + A), 0) == 0 && c.find(" " + GlypheEv(186 + k) + " " + GlypheEv(64 + B)) != std::string::npos)
                        liste.push_back(r.jd);
                }
                MemesInstants(liste, AspectsBib(h, A, B, angles[k]),
                              "paire " + std::to_string(A) + "-" + std::to_string(B) + " aspect " + std::to_string(k));
            }
}

// The occultations and close conjunctions of 2009: every conjunction of the Moon with a planet
// that the list keeps (its declinations within its band at the library's instant) is listed once.
TEST_F(EvenementsTrouvesUneFois, EveryConjunctionOfTheMoonIsSeenByTheOccultations)
{
    const TListeEphem l = ChercherOccultations(2009);
    const double debut = JourDebutAnnee(2009), fin = debut + 365;
    THoraires h(debut, fin);
    for (int32_t p = 3; p <= 10; ++p) {
        const auto bib = AspectsBib(h, 2, p, 0);
        const auto liste = Instants(l, "$" + GlypheEv('B') + GlypheEv(64 + p));
        // Each listed one is one of the library's.
        for (double t : liste)
            EXPECT_TRUE(std::any_of(bib.begin(), bib.end(), [&](double b) { return std::fabs(b - t) < 0.1 * SecondeEv; }))
                << JdVersDate(t);
        EXPECT_TRUE(std::adjacent_find(liste.begin(), liste.end(), [](double a, double b) {
                        return b - a < 0.5;
                    }) == liste.end());
    }
}

// The one row per event: a passage found twice, or twice within a row's minute, is one row; the
// same event an hour later, or another event a few seconds away, is a row of its own.
TEST_F(EvenementsTrouvesUneFois, OneRowPerEventWithinAMinuteOfItsKey)
{
    struct TCas {
        double ecart;  // seconds between the two rows
        bool memeCle;
        size_t lignes;
    } cas[] = {{0.01, true, 1}, {20, true, 1}, {55, true, 1}, {3600, true, 2}, {5, false, 2}, {0, false, 2}};
    for (const TCas& c : cas) {
        struct TL {
            std::string cle;
            double jd;
        };
        std::vector<TL> l{{"A", 2460000.5}, {c.memeCle ? "A" : "B", 2460000.5 + c.ecart * SecondeEv}};
        GarderUneLigneParEvenement(l, [](const TL& x) { return x.cle; }, [](const TL& x) { return x.jd; });
        EXPECT_EQ(l.size(), c.lignes) << c.ecart << " s " << c.memeCle;
    }
}

}  // namespace
