// The annual ephemerides' searches without their window: the listed texts of known events, and
// every listed instant checked against swetest run in Universal Time (`-ut`) at that instant.
//
// Tolerance: a few seconds plus the gap between the program's delta T and the library's at the
// instant (both read at test time). The searches compute through the program's UT door, so until
// the program takes its delta T from the library an instant can stand that gap (about 17 s in
// 2024) away from swetest's; once it does, the tolerance is the few seconds alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "techniques/ephemerides/EphemCalculs.h"

namespace {

constexpr double Seconde = 1.0 / 86400;

std::string Jd(double jd)
{
    char t[40];
    std::snprintf(t, sizeof t, "%.8f", jd);
    return t;
}

// The library's delta T at a UT instant, in seconds, from swetest's header.
double DeltaTSwetest(double jd)
{
    const std::string commande = "swetest -bj" + Jd(jd) + " -ut -p0 '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    char tampon[512];
    double dt = NAN;
    while (f && fgets(tampon, sizeof tampon, f)) {
        const char* p = std::strstr(tampon, "delta t:");
        if (p) dt = std::atof(p + 8);
    }
    if (f) pclose(f);
    return dt;
}

// Seconds within which an instant of the searches must stand from the library's.
double Tolerance(double jd) { return (3 + std::fabs(DeltaT(jd) * 86400 - DeltaTSwetest(jd))) * Seconde; }

// A swetest body's longitude and speed (degrees, degrees a day) at a UT instant.
std::pair<double, double> Swe(int corpsSwe, double jd)
{
    const auto r = swetest::Executer("-bj" + Jd(jd) + " -ut -p" + std::to_string(corpsSwe) + " -fls", false);
    EXPECT_EQ(r.size(), 1u);
    if (r.empty() || r[0].size() < 2) return {NAN, NAN};
    return {r[0][0], r[0][1]};
}

double Plier(double x)  // into (-180, 180]
{
    x = std::fmod(x, 360);
    if (x <= -180) x += 360;
    if (x > 180) x -= 360;
    return x;
}

// The program's body of a glyph letter ('A' Sun .. 'J' Pluto) as swetest's body number.
int CorpsSwe(char glyphe) { return glyphe - 'A'; }

const TLigneEphem* Trouver(const TListeEphem& l, const std::string& debut, const std::string& dateHeure)
{
    for (const TLigneEphem& r : l.lignes)
        if (r.cellules[0] == debut && r.cellules[3] == dateHeure) return &r;
    return nullptr;
}

class EphemCalculsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
    }
};

// ---- Stations ----------------------------------------------------------------------------------

TEST_F(EphemCalculsTest, StationsDeMercureEn2024EtChaqueStationAnnuleLaVitesseDeSwetest)
{
    const TListeEphem l = ChercherStations(2024);
    EXPECT_EQ(l.titre, "Stations pour l'année 2024");
    const struct {
        const char* sens;
        const char* date;
    } mercure[] = {{"R", "01.04.2024 - 22h14"}, {"D", "25.04.2024 - 12h54"},
                   {"R", "05.08.2024 - 04h56"}, {"D", "28.08.2024 - 21h14"}};
    for (const auto& c : mercure) {
        const TLigneEphem* r = Trouver(l, "C", c.date);
        ASSERT_NE(r, nullptr) << c.date;
        EXPECT_EQ(r->cellules[2], c.sens) << c.date;
    }
    ASSERT_GE(l.lignes.size(), 12u);
    for (const TLigneEphem& r : l.lignes) {
        const int corps = CorpsSwe(r.cellules[0][0]);
        // swetest writes speeds to 1e-7 °/day: a slow planet's speed needs longer than the
        // tolerance to grow past that, as its daily change of speed tells.
        const double acceleration = std::fabs(Swe(corps, r.jd + 1).second - Swe(corps, r.jd - 1).second) / 2;
        const double tol = std::max(Tolerance(r.jd), 1e-6 / acceleration);
        const double avant = Swe(corps, r.jd - tol).second, apres = Swe(corps, r.jd + tol).second;
        EXPECT_LT(avant * apres, 0) << r.cellules[0] << " " << r.cellules[3];
        // R: direct before, retrograde after.
        EXPECT_EQ(avant > 0, r.cellules[2] == "R") << r.cellules[0] << " " << r.cellules[3];
        EXPECT_EQ(r.cellules[8], FormatFloat("0.00000", r.jd));
    }
}

// ---- Ingresses ---------------------------------------------------------------------------------

TEST_F(EphemCalculsTest, IngresDe2024FranchissentLaLimiteDeSwetestALInstantListe)
{
    const TListeEphem l = ChercherIngres(2024);
    EXPECT_EQ(l.titre, "Ingrès pour l'année 2024");
    const TLigneEphem* belier = Trouver(l, "A", "20.03.2024 - 03h06");
    ASSERT_NE(belier, nullptr);
    EXPECT_EQ(belier->cellules[1], "a");  // Pisces to Aries: the boundary at 360°
    EXPECT_EQ(belier->cellules[2], "");
    const TLigneEphem* cancer = Trouver(l, "A", "20.06.2024 - 20h51");
    ASSERT_NE(cancer, nullptr);
    EXPECT_EQ(cancer->cellules[1], "d");
    int retrogrades = 0;
    for (const TLigneEphem& r : l.lignes) {
        const std::string& g = r.cellules[0];
        const int corps = CorpsSwe(g.back());
        const int signe = r.cellules[1][0] - 'a' + 1;  // the sign entered
        const double tol = Tolerance(r.jd);
        const auto avant = Swe(corps, r.jd - tol), apres = Swe(corps, r.jd + tol);
        // The boundary crossed: the sign's start when direct, its end when retrograde.
        const bool retro = r.cellules[2] == "R";
        const double limite = retro ? signe * 30 : (signe - 1) * 30;
        EXPECT_LT(Plier(avant.first - limite) * Plier(apres.first - limite), 0) << g << " " << r.cellules[3];
        EXPECT_EQ(retro, apres.second < 0) << g << " " << r.cellules[3];
        if (retro) {
            ++retrogrades;
            EXPECT_GT(Plier(avant.first - limite), 0);  // re-entering the sign behind
        }
    }
    EXPECT_GE(retrogrades, 2);  // Mercury into Leo, Pluto into Capricorn
}

// ---- Aspects -----------------------------------------------------------------------------------

TEST_F(EphemCalculsTest, AspectsDeJupiterA2024SontExactsChezSwetest)
{
    const std::vector<int32_t> aspects = {0, 3, 4, 5, 8};
    const double angles[9] = {0, 30, 45, 60, 90, 120, 135, 150, 180};
    const TListeEphem l = ChercherAspects(2024, 4, aspects);
    EXPECT_EQ(l.titre, "Aspects pour l'année 2024");
    ASSERT_GE(l.lignes.size(), 5u);
    for (const TLigneEphem& r : l.lignes) {
        const std::string& g = r.cellules[0];
        // "F@ º G": body A, its retrograde mark, the aspect glyph (two UTF-8 bytes), body B.
        const int a = CorpsSwe(g[0]);
        const size_t espace = g.find(' ');
        const unsigned char code = static_cast<unsigned char>(((g[espace + 1] & 0x03) << 6) | (g[espace + 2] & 0x3F));
        const int k = code - 186;
        ASSERT_TRUE(k >= 0 && k <= 8) << g;
        const int b = CorpsSwe(g[espace + 4]);
        EXPECT_GE(a, 5);  // from Jupiter on
        const double tol = Tolerance(r.jd) + 30 * Seconde;  // slow pairs: the gap changes slowly
        // Signed so that it changes sign at the aspect: the conjunction and the opposition
        // measured on their own side.
        auto ecart = [&](double t) {
            const double d = Swe(b, t).first - Swe(a, t).first;
            if (angles[k] == 0) return Plier(d);
            if (angles[k] == 180) return Plier(d - 180);
            return std::fabs(Plier(d)) - angles[k];
        };
        EXPECT_LE(ecart(r.jd - tol) * ecart(r.jd + tol), 0) << g << " " << r.cellules[3];
        EXPECT_EQ(g[1] == '@', Swe(a, r.jd).second < 0) << g << " " << r.cellules[3];
    }
}

TEST_F(EphemCalculsTest, LongueRechercheDAspectsSArreteQuandOnLaDemande)
{
    int appels = 0;
    const TListeEphem l = ChercherAspects(2024, 6, {0}, [&](double fraction) {
        ++appels;
        return fraction < 0.01;
    });
    EXPECT_TRUE(l.interrompue);
    EXPECT_LT(appels, 60);  // ten years are 3654 days: it stopped within the first hundredth
}

// ---- Eclipses ----------------------------------------------------------------------------------

// swetest's eclipse list from a date: kind word and Julian day of each maximum.
std::vector<std::pair<std::string, double>> EclipsesSwetest(const char* option, const char* date, int n)
{
    const std::string commande = std::string("swetest ") + option + " -b" + date + " -n" + std::to_string(n) +
                                 " '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
    std::vector<std::pair<std::string, double>> r;
    FILE* f = popen(commande.c_str(), "r");
    char tampon[1024];
    while (f && fgets(tampon, sizeof tampon, f)) {
        const std::string s = tampon;
        if (s.find("eclipse") == std::string::npos && s.find("solar") == std::string::npos) continue;
        const size_t tab = s.find_last_of('\t');
        if (tab == std::string::npos || s.compare(0, 7, "swetest") == 0) continue;
        r.emplace_back(s.substr(0, s.find(' ')), std::atof(s.c_str() + tab + 1));
    }
    if (f) pclose(f);
    return r;
}

TEST_F(EphemCalculsTest, DixAnsDEclipsesSontCellesDeSwetestAvecLeurTypeEtLeursMaitres)
{
    const TListeEphem l = ChercherEclipses(2024);
    EXPECT_EQ(l.titre, "Eclipses pour les années 2024 à 2033");
    const TLigneEphem* lune = Trouver(l, "A % B", "25.03.2024 - 07h13");
    ASSERT_NE(lune, nullptr);
    EXPECT_EQ(lune->cellules[4], "Ec. lun. N. Mg: 0.956");
    const TLigneEphem* totale = Trouver(l, "A $ B", "08.04.2024 - 18h17");
    ASSERT_NE(totale, nullptr);
    EXPECT_EQ(totale->cellules[4], "Ec. sol. Saros: 139, Totale, Mg: 1.028");
    EXPECT_EQ(totale->cellules[5].substr(0, 2), "E ");  // Aries: Mars, no second, the Sun
    EXPECT_EQ(totale->cellules[6], "");
    EXPECT_EQ(totale->cellules[7].substr(0, 2), "A ");
    const TLigneEphem* annulaire = Trouver(l, "A $ B", "02.10.2024 - 18h45");
    ASSERT_NE(annulaire, nullptr);
    EXPECT_EQ(annulaire->cellules[4].substr(0, 31), "Ec. sol. Saros: 144, Annulaire,");

    // Every eclipse of swetest's lists up to 1 January 2034 at 0h, at its instant, of its kind.
    const double fin = DateVersJd(1, 1, 2034, 0);
    std::map<long, const TLigneEphem*> parMinute;
    for (const TLigneEphem& r : l.lignes) parMinute[std::lround(r.jd * 1440)] = &r;
    size_t attendues = 0;
    for (const char* option : {"-solecl", "-lunecl"}) {
        for (const auto& [genre, jd] : EclipsesSwetest(option, "1.1.2024", 30)) {
            if (jd > fin) continue;
            ++attendues;
            auto it = parMinute.lower_bound(std::lround(jd * 1440) - 1);
            ASSERT_TRUE(it != parMinute.end() && std::fabs(it->second->jd - jd) < 2 * Seconde) << genre << " " << jd;
            const std::string& texte = it->second->cellules[4];
            const bool lunaire = std::string(option) == "-lunecl";
            std::string attendu;
            if (lunaire) attendu = genre == "total" ? "Ec. lun. T." : genre == "partial" ? "Ec. lun. P." : "Ec. lun. N.";
            else attendu = genre == "total" ? ", Tot" : genre == "annular" ? ", Annul" : genre == "partial" ? ", Partielle" : ", Hybride";
            EXPECT_NE(texte.find(attendu), std::string::npos) << genre << " " << texte;
        }
    }
    EXPECT_EQ(l.lignes.size(), attendues);
}

TEST_F(EphemCalculsTest, UneEclipsePenombraleTotaleResteNotéePenombrale)
{
    // 14 March 2006: penumbral magnitude above 1, no umbra.
    const TListeEphem l = ChercherEclipses(2006);
    const TLigneEphem* r = Trouver(l, "A % B", "14.03.2006 - 23h48");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->cellules[4], "Ec. lun. N. Mg: 1.030");
}

// ---- Saros series ------------------------------------------------------------------------------

TEST_F(EphemCalculsTest, SerieDeSaros139TientSesTroisEclipsesSuccessives)
{
    const TListeEphem l = ChercherSerieSaros(139, std::string(VESPRA_RESOURCES_DIR) + "/SarosSer.txt");
    EXPECT_EQ(l.titre, "Série de Saros n° : 139");
    EXPECT_TRUE(l.avertissements.empty());
    size_t i = 0;
    while (i < l.lignes.size() && l.lignes[i].cellules[3].substr(0, 10) != "29.03.2006") ++i;
    ASSERT_LT(i + 2, l.lignes.size());
    EXPECT_EQ(l.lignes[i + 1].cellules[3].substr(0, 10), "08.04.2024");
    EXPECT_EQ(l.lignes[i + 2].cellules[3].substr(0, 10), "20.04.2042");
    // swetest names the series of each: the first and last members too.
    for (size_t j : {size_t(0), i + 1, l.lignes.size() - 1}) {
        const std::string date = l.lignes[j].cellules[3].substr(0, 10);
        const std::string commande = "swetest -solecl -bj" + Jd(l.lignes[j].jd - 1) + " -n1 '-edir" +
                                     swetest::DossierEphe() + "' 2>/dev/null";
        FILE* f = popen(commande.c_str(), "r");
        char tampon[1024];
        std::string sortie;
        while (f && fgets(tampon, sizeof tampon, f)) sortie += tampon;
        if (f) pclose(f);
        EXPECT_NE(sortie.find("saros 139/"), std::string::npos) << date;
    }
}

TEST_F(EphemCalculsTest, SerieDeSarosDontLaDateDuFichierEstFausseFinitSurUnMessage)
{
    const auto dossier = NouveauDossierProgrammeEssai("saros");
    const std::string fichier = (dossier / "SarosSer.txt").string();
    std::ofstream(fichier) << "139\t2816787.5\r\n";  // 3000: series 139 ended centuries before
    const TListeEphem l = ChercherSerieSaros(139, fichier);
    EXPECT_TRUE(l.lignes.empty());
    ASSERT_EQ(l.avertissements.size(), 1u);
    EXPECT_NE(l.avertissements[0].find("Saros n° 139"), std::string::npos);
    std::filesystem::remove_all(dossier);
}

// ---- Lunations ---------------------------------------------------------------------------------

TEST_F(EphemCalculsTest, LunaisonsDe2024DuDernierQuartierDeJanvierAuPremierApresLe31Decembre)
{
    const TListeEphem l = ChercherLunaisons(2024);
    EXPECT_EQ(l.titre, "Lunaisons pour l'année 2024");
    ASSERT_GE(l.lignes.size(), 3u);
    EXPECT_EQ(l.lignes[0].cellules[3], "04.01.2024 - 03h30");
    EXPECT_EQ(l.lignes[0].cellules[0], "A " + GlypheUtf8(190) + " B");  // a quarter: square
    EXPECT_EQ(l.lignes[1].cellules[3], "11.01.2024 - 11h57");
    EXPECT_EQ(l.lignes[1].cellules[0], "A " + GlypheUtf8(186) + " B");
    EXPECT_EQ(l.lignes.back().cellules[3], "06.01.2025 - 23h56");
    EXPECT_LT(l.lignes[l.lignes.size() - 2].jd, DateVersJd(31, 12, 2024, 0.5));
    for (const TLigneEphem& r : l.lignes) {
        const double tol = Tolerance(r.jd);
        auto elongation = [&](double t) { return Swe(1, t).first - Swe(0, t).first; };
        // Moon minus Sun crosses a multiple of 90° within the tolerance.
        const double a = elongation(r.jd - tol), b = elongation(r.jd + tol);
        const double phase = std::round(a / 90) * 90;
        EXPECT_LE(Plier(a - phase) * Plier(b - phase), 0) << r.cellules[3];
    }
}

// ---- Lunar ingresses ---------------------------------------------------------------------------

TEST_F(EphemCalculsTest, IngresLunairesDe2025JusquAu31DecembreAuSoir)
{
    const auto v = ChercherIngresLunaires(2025);
    ASSERT_EQ(v.size(), 161u);
    EXPECT_EQ(v.back().mois, 11);
    EXPECT_EQ(v.back().jour, "31");
    EXPECT_EQ(v.back().heure, "13:13");
    int mois = -1;
    for (const TIngresLunaire& i : v) {
        if (i.mois != mois) {
            EXPECT_EQ(i.rang, 0) << i.jour << "/" << i.mois + 1;
        }
        mois = i.mois;
        const double tol = Tolerance(i.jd);
        const double limite = (i.glyphe[0] - 'a') * 30;
        EXPECT_LT(Plier(Swe(1, i.jd - tol).first - limite) * Plier(Swe(1, i.jd + tol).first - limite), 0)
            << i.jour << "/" << i.mois + 1 << " " << i.heure;
    }
}

// ---- Lunar houses ------------------------------------------------------------------------------

TEST_F(EphemCalculsTest, MaisonsLunairesDUnJourDePleineLunePartentDeLaNouvelleLuneAvant)
{
    const auto v = ChercherMaisonsLunaires(DateVersJd(25, 3, 2024, 0.005));  // Full Moon day
    ASSERT_EQ(v.size(), 169u);
    EXPECT_EQ(v[0][0], "1   NL");
    EXPECT_EQ(v[0][1], "10.03.2024");  // swetest: New Moon 10.03.2024 at 09h00 UT
    EXPECT_EQ(v[0][2], "09h00");
    EXPECT_EQ(v[14][0], "15  PL");
    EXPECT_EQ(v[14][1], "25.03.2024");
    EXPECT_EQ(v.back()[0], "1   NL");
    EXPECT_EQ(v[28][0], "1   NL");
    // Each house begins where the Moon has gone the house widths from the New Moon: 8.5° for the
    // second, 8.5 + 9 for the third...; at the row's minute, within the Moon's half-minute path.
    auto instant = [](const std::array<std::string, 4>& r) {
        return DateHeureTexteVersJd(r[1].substr(0, 2) + "/" + r[1].substr(3, 2) + "/" + r[1].substr(6, 4), r[2], 0);
    };
    const double nl = Swe(1, instant(v[0])).first;
    double cumul = 0;
    for (int i = 1; i <= 13; ++i) {
        cumul += 8.5 + 0.5 * (i - 1);
        EXPECT_NEAR(Plier(Swe(1, instant(v[i])).first - nl - cumul), 0, 0.02) << v[i][0];
    }
}

}  // namespace
