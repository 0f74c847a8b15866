// The searches of the ephemeris tools without their windows, checked against the library: the
// aspects chosen at will against a brute-force scan of the library's positions (every crossing
// of every pair, found by bisection, none of our code in it), the quick ephemeris against the
// published 2024 positions, and the heliocentric year against swetest's heliocentric Earth.
#include <gtest/gtest.h>

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "support/AnglesBibliotheque.h"
#include "support/DossierEssai.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "tests/support/BissectionBibliotheque.h"

namespace {

constexpr double Minute = 1.0 / 1440;

class AspectsAuChoixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
    }
};

// The program's point as the library's body number.
int Corps(int32_t point) { return point == 1 ? SE_SUN : point == 13 ? SE_MEAN_NODE : point - 1; }

struct TEvenement {
    int32_t r, s, aspect;
    double jd;
};

// Every instant from debut to fin at which the separation of two bodies reaches an aspect's
// angle, the crossings seen from one day to the next and bisected to a tenth of a second.
std::vector<TEvenement> Balayage(double debut, double fin, const std::vector<int32_t>& p1,
                                 const std::vector<int32_t>& p2, const std::vector<int32_t>& aspects)
{
    const double angles[9] = {0, 30, 45, 60, 90, 120, 135, 150, 180};
    std::vector<TEvenement> ev;
    // Each body's longitude at every day, read once from the library.
    const int jours = static_cast<int>(fin - debut) + 2;
    std::map<int32_t, std::vector<double>> quotidien;
    for (const auto* liste : {&p1, &p2})
        for (int32_t p : *liste)
            if (!quotidien.count(p)) {
                auto& v = quotidien[p];
                for (int d = 0; d < jours; ++d) v.push_back(bibliotheque::Longitude(Corps(p), debut + d));
            }
    for (int32_t r : p1)
        for (int32_t s : p2) {
            if (r >= s) continue;
            auto diff = [&](double t) { return bibliotheque::Longitude(Corps(s), t) - bibliotheque::Longitude(Corps(r), t); };
            for (int32_t k : aspects) {
                std::vector<double> cibles = {angles[k]};
                if (k != 0 && k != 8) cibles.push_back(360 - angles[k]);
                for (double cible : cibles) {
                    auto f = [&](double t) { return std::remainder(diff(t) - cible, 360); };
                    auto fJour = [&](int d) { return std::remainder(quotidien[s][d] - quotidien[r][d] - cible, 360); };
                    double f0 = fJour(0);
                    for (int d = 1; d < jours; ++d) {
                        const double f1 = fJour(d);
                        if (f0 * f1 <= 0 && std::fabs(f0 - f1) < 90) {
                            const double t = BissectionBibliotheque(f, debut + d - 1, debut + d, 20);
                            if (t >= debut && t < fin + 1) ev.push_back({r, s, k, t});
                        }
                        f0 = f1;
                    }
                }
            }
        }
    std::sort(ev.begin(), ev.end(), [](const TEvenement& a, const TEvenement& b) { return a.jd < b.jd; });
    return ev;
}

const std::vector<int32_t> P1Defaut = {5, 6, 7, 8, 9, 10}, P2Defaut = {6, 7, 8, 9, 10},
                           AspectsDefaut = {0, 3, 4, 5, 8};

TEST_F(AspectsAuChoixTest, QuaranteEtUnAnsDAspectsCommeLeBalayageDeLaBibliotheque)
{
    const double debut = DateVersJd(1, 1, 1990, 0), fin = DateVersJd(31, 12, 2030, 0);
    const TListeEphem l = ChercherAspectsAuChoix(debut, fin, P1Defaut, P2Defaut, AspectsDefaut);
    const std::vector<TEvenement> attendus = Balayage(debut, fin, P1Defaut, P2Defaut, AspectsDefaut);
    EXPECT_EQ(l.lignes.size(), 1194u);
    EXPECT_EQ(l.lignes.size(), attendus.size());
    // Every crossing of the library is listed within a minute, and every listed row is one.
    size_t manquants = 0;
    for (const TEvenement& e : attendus) {
        const bool trouve = std::any_of(l.lignes.begin(), l.lignes.end(), [&](const TLigneEphem& r) {
            return std::fabs(r.jd - e.jd) <= Minute && r.cellules[0].front() == char(64 + e.r);
        });
        if (!trouve) {
            ++manquants;
            ADD_FAILURE() << "manque " << e.r << "-" << e.s << " aspect " << e.aspect << " " << JdVersDate(e.jd);
        }
    }
    EXPECT_EQ(manquants, 0u);
    for (const TLigneEphem& r : l.lignes)
        EXPECT_TRUE(std::any_of(attendus.begin(), attendus.end(),
                                [&](const TEvenement& e) { return std::fabs(r.jd - e.jd) <= Minute; }))
            << r.cellules[0] << " " << r.cellules[4];
    // Sorted by instant, and the sort key is the instant.
    for (size_t i = 1; i < l.lignes.size(); ++i) EXPECT_LE(l.lignes[i - 1].jd, l.lignes[i].jd);
    // The conjunction of Mars and Jupiter of October 2015: swetest puts both at 164°11'27" at
    // 22h40 UT.
    const std::string conjonction = GlypheUtf8(186);
    const auto marsJupiter = std::find_if(l.lignes.begin(), l.lignes.end(), [&](const TLigneEphem& r) {
        return r.cellules[4] == "17.10.2015 - 22h40";
    });
    ASSERT_NE(marsJupiter, l.lignes.end());
    EXPECT_EQ(marsJupiter->cellules[0], "E  " + conjonction + " F ");
    EXPECT_EQ(marsJupiter->cellules[3], " ");
    EXPECT_EQ(marsJupiter->cellules[5], FormatFloat("0.0000", marsJupiter->jd));
}

TEST_F(AspectsAuChoixTest, MarquesEtPairesExaminees)
{
    const double debut = DateVersJd(1, 1, 2024, 0), fin = DateVersJd(31, 12, 2024, 0);
    // A P1 point not below the P2 point is never paired; no point or aspect: nothing.
    EXPECT_TRUE(ChercherAspectsAuChoix(debut, fin, {6}, {3}, {0, 4, 8}).lignes.empty());
    EXPECT_TRUE(ChercherAspectsAuChoix(debut, fin, {}, {6}, {0}).lignes.empty());
    EXPECT_TRUE(ChercherAspectsAuChoix(debut, fin, {1}, {6}, {}).lignes.empty());
    // The Sun with Saturn over 2024: each square and trine marked C (the folded side) or D, the
    // conjunction and opposition unmarked; the same crossings as the library's.
    const TListeEphem l = ChercherAspectsAuChoix(debut, fin, {1}, {7}, {0, 4, 5, 8});
    const auto attendus = Balayage(debut, fin, {1}, {7}, {0, 4, 5, 8});
    ASSERT_EQ(l.lignes.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_NEAR(l.lignes[i].jd, attendus[i].jd, Minute) << l.lignes[i].cellules[4];
        const int k = attendus[i].aspect;
        const double ecart = std::remainder(bibliotheque::Longitude(SE_SATURN, attendus[i].jd) - bibliotheque::Longitude(SE_SUN, attendus[i].jd), 360);
        const std::string marque = (k == 0 || k == 8) ? " " : ecart < 0 ? "C" : "D";
        EXPECT_EQ(l.lignes[i].cellules[3], marque) << l.lignes[i].cellules[4];
        EXPECT_NE(l.lignes[i].cellules[0].find(GlypheUtf8(static_cast<unsigned char>(186 + k))), std::string::npos);
    }
    // Against the North Node the mark stays blank.
    for (const TLigneEphem& r : ChercherAspectsAuChoix(debut, fin, {1}, {13}, {4}).lignes)
        EXPECT_EQ(r.cellules[3], " ");
}

TEST_F(AspectsAuChoixTest, ConjonctionsEnSigne)
{
    // 1990 to 2030, default ticks: Jupiter and Saturn meet in Taurus in May 2000.
    const double debut = DateVersJd(1, 1, 1990, 0), fin = DateVersJd(31, 12, 2030, 0);
    const TListeEphem taureau = ChercherConjonctionsEnSigne(debut, fin, P1Defaut, P2Defaut, 2);
    const auto js = std::find_if(taureau.lignes.begin(), taureau.lignes.end(),
                                 [](const TLigneEphem& r) { return r.cellules[4] == "28.05.2000 - 16h04"; });
    ASSERT_NE(js, taureau.lignes.end());
    EXPECT_EQ(js->cellules[0].front(), 'F');
    EXPECT_EQ(js->cellules[0].substr(js->cellules[0].size() - 2), "G ");
    // Every row is a conjunction of the library in Taurus at its instant.
    for (const TLigneEphem& r : taureau.lignes) {
        const int a = Corps(r.cellules[0].front() - 64);
        const int b = Corps(r.cellules[0][r.cellules[0].size() - 2] - 64);
        const double la = bibliotheque::Longitude(a, r.jd), lb = bibliotheque::Longitude(b, r.jd);
        EXPECT_NEAR(std::remainder(la - lb, 360) * 3600, 0, 60) << r.cellules[4];
        EXPECT_GE(la, 30);
        EXPECT_LT(la, 60);
    }
    // No conjunction in the sign: nothing listed.
    EXPECT_TRUE(ChercherConjonctionsEnSigne(DateVersJd(1, 1, 2024, 0), DateVersJd(31, 12, 2024, 0), {9}, {10}, 1)
                    .lignes.empty());
}

// A conjunction that a day's estimate placed just past the day's end was refined again from the
// next day and listed twice. The Moon's, whose motion a day's estimate follows worst: each once.
TEST_F(AspectsAuChoixTest, ConjonctionEnSigneListeeUneFois)
{
    const struct {
        int jour, mois, annee;
        int32_t autre, signe;
        const char* instant;
    } cas[] = {
        {9, 12, 1994, 7, 12, "09.12.1994 - 00h13"},   // Saturn, in Pisces
        {3, 9, 2020, 9, 12, "03.09.2020 - 00h09"},    // Neptune, in Pisces
        {23, 2, 2028, 3, 11, "23.02.2028 - 00h02"},   // Mercury, in Aquarius
    };
    for (const auto& c : cas) {
        const double jd = DateVersJd(c.jour, c.mois, c.annee, 0);
        const TListeEphem l = ChercherConjonctionsEnSigne(jd - 3, jd + 3, {2}, {c.autre}, c.signe);
        EXPECT_EQ(l.lignes.size(), 1u) << c.instant;
        if (!l.lignes.empty()) {
            EXPECT_EQ(l.lignes[0].cellules[4], c.instant);
        }
    }
}

TEST_F(AspectsAuChoixTest, EphemerideRapideDe2024)
{
    const auto t = EphemerideRapide(2024);
    const std::array<std::string, 7> janvier = {"Jan", "27i ", "05b ", "03l ", "19b@", "25l ", "29j "};
    const std::array<std::string, 7> juillet = {"Jul", "16b ", "08c ", "19l@", "25b ", "29l ", "01k@"};
    EXPECT_EQ(t[0], janvier);
    EXPECT_EQ(t[6], juillet);
    EXPECT_EQ(t[11][0], "Déc");
}

TEST_F(AspectsAuChoixTest, AnneeHeliocentriqueEtDrapeauxDuProgrammeIntacts)
{
    DrapeauxSwe = 256;
    const auto lignes = EphemerideHeliocentrique(2024);
    EXPECT_EQ(DrapeauxSwe, 256);
    // 366 day rows and eleven empty separators, the first before February.
    int jours = 0, vides = 0;
    for (const auto& l : lignes) (l[1].empty() ? vides : jours)++;
    EXPECT_EQ(jours, 366);
    EXPECT_EQ(vides, 11);
    EXPECT_EQ(lignes[0][0], "Jan");
    EXPECT_TRUE(lignes[31][1].empty());
    EXPECT_EQ(lignes[32][0], "Feb");
    EXPECT_EQ(lignes[32][1], "1");
    // Each day's Earth is the library's heliocentric Earth (half a world from the Sun), each
    // planet the library's heliocentric planet, to the minute the cells show.
    auto lire = [](const std::string& c) {  // "DD" sign letter "MM"
        return std::stoi(c.substr(0, 2)) + (c[2] - 'a') * 30 + std::stoi(c.substr(3, 2)) / 60.0;
    };
    auto helio = [](int corps, double jd) {
        double x[6];
        char erreur[256];
        swe_calc_ut(jd, corps, SEFLG_SWIEPH | SEFLG_HELCTR, x, erreur);
        return std::array<double, 2>{x[0], x[1]};
    };
    double jd = DateVersJd(1, 1, 2024, 0) - 1;
    for (const auto& l : lignes) {
        if (l[1].empty()) continue;
        jd += 1;
        const double terre = lire(l[6]);
        EXPECT_NEAR(std::remainder(terre - helio(SE_EARTH, jd)[0], 360) * 60, -0.5, 0.51) << l[1];
        EXPECT_NEAR(std::remainder(terre - bibliotheque::Longitude(SE_SUN, jd) - 180, 360) * 60, 0, 1.5) << l[1];
        EXPECT_NEAR(std::remainder(lire(l[9]) - helio(SE_JUPITER, jd)[0], 360) * 60, -0.5, 0.51) << l[1];
        const double latMars = helio(SE_MARS, jd)[1];
        // A latitude shown as 00°00 takes no minus.
        EXPECT_EQ(l[8].substr(0, 1), latMars < 0 && std::fabs(latMars) >= 1.0 / 60 ? "-" : "+") << l[1];
        EXPECT_EQ(std::stoi(l[8].substr(1)), int(std::fabs(latMars))) << l[1];
    }
}

}  // namespace
