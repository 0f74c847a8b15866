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
#include <regex>
#include <string>
#include <vector>

#include <swephexp.h>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "support/DossierEssai.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "core/Angles.h"
#include "tests/support/InstantLisible.h"
#include "tests/support/BissectionBibliotheque.h"
#include "tests/support/InstantsSwetest.h"

namespace {

constexpr double SecondeEphem = 1.0 / 86400;

// The library's delta T at a UT instant, in seconds, from swetest's header.
double DeltaTSwetest(double jd)
{
    const std::string commande = "swetest -bj" + swetest::JourSwetest(jd) + " -ut -p0 '-edir" + swetest::DossierEphe() + "' 2>/dev/null";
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
double Tolerance(double jd) { return (3 + std::fabs(DeltaT(jd) * 86400 - DeltaTSwetest(jd))) * SecondeEphem; }

// A swetest body's longitude and speed (degrees, degrees a day) at a UT instant.
std::pair<double, double> Swe(int corpsSwe, double jd)
{
    const auto r = swetest::Executer("-bj" + swetest::JourSwetest(jd) + " -ut -p" + std::to_string(corpsSwe) + " -fls", false);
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
        const double tol = Tolerance(r.jd) + 30 * SecondeEphem;  // slow pairs: the gap changes slowly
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

// An aspect or a conjunction that a day's estimate placed just past the day's end was refined
// again from the next day and listed twice: 39 rows of the year's aspects between 2000 and 2030
// (the Sun's and every planet's), 4 of the occultations and close conjunctions between 1990 and
// 2030. Each of these once.
TEST_F(EphemCalculsTest, AspectTrouveDeDeuxJoursListeUneFois)
{
    using TListe = TListeEphem (*)(int32_t);
    const TListe aspects = [](int32_t annee) { return ChercherAspects(annee, 0, {0, 2, 3, 4, 5, 6, 8}); };
    const TListe occultations = [](int32_t annee) { return ChercherOccultations(annee); };
    const struct {
        TListe liste;
        int32_t annee;
        const char* texte;  // as its row writes it: bodies, retrograde marks, aspect
        double jd;
    } cas[] = {
        {aspects, 2018, "A \xC2\xBC D", 2458330.52012},       // the Sun semi-square Venus
        {aspects, 2025, "H \xC2\xBD I@", 2460916.51015},      // Uranus sextile Neptune
        {aspects, 2026, "C \xC2\xBE I", 2461195.51278},       // Mercury square Neptune
        {occultations, 1991, "$BH", 2448353.51180},             // the Moon occulting Uranus
        {occultations, 2008, "\xC2\xBA" "CI", 2454488.55210},  // Mercury close to Neptune
        {occultations, 2020, "$BJ", 2458872.51262},             // the Moon occulting Pluto
        {occultations, 2021, "\xC2\xBA" "AI", 2459284.50066},  // Neptune combust
    };
    for (const auto& c : cas) {
        const TListeEphem l = c.liste(c.annee);
        const auto n = std::count_if(l.lignes.begin(), l.lignes.end(), [&](const TLigneEphem& r) {
            return r.cellules[0] == c.texte && std::fabs(r.jd - c.jd) < 0.01;
        });
        EXPECT_EQ(n, 1) << c.annee << " " << c.texte;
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
            ASSERT_TRUE(it != parMinute.end() && std::fabs(it->second->jd - jd) < 2 * SecondeEphem) << genre << " " << InstantLisible(jd);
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
        const std::string commande = "swetest -solecl -bj" + swetest::JourSwetest(l.lignes[j].jd - 1) + " -n1 '-edir" +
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

// A search the library could not make names what stopped it, and the next search, on a file that
// lists its series, is not refused for that earlier failure: each search tells of its own.
TEST_F(EphemCalculsTest, SerieDeSarosApresUneRechercheEchoueeDonneSesLignes)
{
    const auto dossier = NouveauDossierProgrammeEssai("saros-echec");
    const std::string vrai = std::string(VESPRA_RESOURCES_DIR) + "/SarosSer.txt";
    const struct {
        const char* contenu;  // a first search that finds nothing, or fails in the library
        const char* cause;
        bool echec;
    } cas[] = {
        {"139\t1e300\r\n", "aucune éclipse de la série", false},              // no instant at all
        {"139\t-3000000\r\n", "La date est hors des éphémérides", true},      // before the ephemeris
        {"139\t9000000\r\n", "La date est hors des éphémérides", true},  // past it
    };
    for (const auto& c : cas) {
        const std::string fichier = (dossier / "SarosSer.txt").string();
        std::ofstream(fichier, std::ios::binary | std::ios::trunc) << c.contenu;
        const TListeEphem echec = ChercherSerieSaros(139, fichier);
        EXPECT_TRUE(echec.lignes.empty()) << c.contenu;
        ASSERT_EQ(echec.avertissements.size(), 1u) << c.contenu;
        EXPECT_NE(echec.avertissements[0].find("SarosSer.txt"), std::string::npos) << echec.avertissements[0];
        EXPECT_NE(echec.avertissements[0].find(c.cause), std::string::npos) << echec.avertissements[0];
        // Neither this search nor the others of the window are refused for it.
        const TListeEphem l = ChercherSerieSaros(139, vrai);
        EXPECT_GT(l.lignes.size(), 60u) << c.contenu;
        EXPECT_TRUE(l.avertissements.empty()) << c.contenu << " " << (l.avertissements.empty() ? "" : l.avertissements[0]);
        EXPECT_FALSE(ChercherStations(2024).lignes.empty()) << c.contenu;
        EXPECT_FALSE(ChercherLunaisons(2024).lignes.empty()) << c.contenu;
        // The failure is still there for whoever reads it after the searches.
        EXPECT_EQ(EphemerideEnEchec(), c.echec) << c.contenu;
        OublierErreursEphemeride();
    }
    std::filesystem::remove_all(dossier);
}

// ---- The Moon's fortnight ---------------------------------------------------------------------

// swetest's longitudes of a body every six hours from `debut` over `jours` days.
std::vector<double> SerieSwe(int corpsSwe, double debut, int jours)
{
    std::vector<double> v;
    for (const auto& r : swetest::Executer("-bj" + swetest::JourSwetest(debut) + " -ut -n" + std::to_string(4 * jours + 1) +
                                               " -s0.25 -p" + std::to_string(corpsSwe) + " -fl",
                                           false))
        v.push_back(r[0]);
    EXPECT_EQ(v.size(), size_t(4 * jours + 1));
    return v;
}

// Every conjunction, square and opposition of the Moon that swetest's six-hourly positions show in
// the fortnight is listed once, in time order, at an instant where swetest has it exact; the
// first fortnight runs from the 1st at 00h00 UT to the 15th, the second from there to the month's
// end.
TEST_F(EphemCalculsTest, AspectsDeLaLuneDUneQuinzaineSontCeuxDeSwetest)
{
    const std::vector<int32_t> aspects = {0, 4, 8};
    const double angles[3] = {0, 90, 180};
    struct Cas {
        int mois;
        bool seconde;
        int jour, duree;  // first day, days of the fortnight
        const char* titre;
    };
    for (const Cas& c : {Cas{3, false, 1, 14, "Aspects de la Lune pour la quinzaine démarrant le 01.03.2024"},
                         Cas{12, true, 15, 17, "Aspects de la Lune pour la quinzaine démarrant le 15.12.2024"}}) {
        const TListeEphem l = ChercherAspectsLune(2024, c.mois, c.seconde, aspects);
        EXPECT_EQ(l.titre, c.titre);
        const double debut = DateVersJd(c.jour, c.mois, 2024, 0);
        const std::vector<double> lune = SerieSwe(1, debut, c.duree);
        for (int j = 0; j <= 9; ++j) {
            if (j == 1) continue;
            const std::vector<double> autre = SerieSwe(j, debut, c.duree);
            for (int a = 0; a < 3; ++a) {
                // The aspects swetest shows: the gap changes sign between two samples.
                auto ecart = [&](size_t i) {
                    const double d = Plier(autre[i] - lune[i]);
                    return angles[a] == 0 ? d : angles[a] == 180 ? Plier(d - 180) : std::fabs(d) - 90;
                };
                int attendus = 0;
                for (size_t i = 0; i + 1 < lune.size(); ++i)
                    if (std::fabs(ecart(i)) < 20 && std::fabs(ecart(i + 1)) < 20 && ecart(i) * ecart(i + 1) <= 0)
                        ++attendus;
                const std::string debutLigne = "B " + GlypheUtf8(186 + aspects[a]) + " " + GlypheUtf8(65 + j);
                int listes = 0;
                for (const TLigneEphem& r : l.lignes) {
                    if (r.cellules[0] != debutLigne) continue;
                    ++listes;
                    const double tol = Tolerance(r.jd) + 30 * SecondeEphem;  // listed to the minute
                    auto exact = [&](double t) {
                        const double d = Plier(Swe(j, t).first - Swe(1, t).first);
                        return angles[a] == 0 ? d : angles[a] == 180 ? Plier(d - 180) : std::fabs(d) - 90;
                    };
                    EXPECT_LE(exact(r.jd - tol) * exact(r.jd + tol), 0) << debutLigne << " " << r.cellules[3];
                }
                EXPECT_EQ(listes, attendus) << c.titre << " body " << j << " aspect " << angles[a];
            }
        }
        for (size_t i = 1; i < l.lignes.size(); ++i) EXPECT_LE(l.lignes[i - 1].jd, l.lignes[i].jd);
    }
}

// ---- Occultations, cazimi and close conjunctions -----------------------------------------------

// swetest's declination (degrees) of a body at a UT instant.
double DeclinaisonSwe(int corpsSwe, double jd)
{
    const auto r = swetest::Executer("-bj" + swetest::JourSwetest(jd) + " -ut -p" + std::to_string(corpsSwe) + " -fd", false);
    return r.empty() || r[0].empty() ? NAN : r[0][0];
}

// Every listed pair is in conjunction at its instant for swetest, its declinations lie within the
// band of its text, and the Moon is never paired with the Sun.
TEST_F(EphemCalculsTest, OccultationsDe2023SontDesConjonctionsDeSwetestDansLeurBandeDeDeclinaison)
{
    const TListeEphem l = ChercherOccultations(2023);
    EXPECT_EQ(l.titre, "Occultations, Cazimi, etc. pour l'année 2023");
    const TLigneEphem* venusNeptune = Trouver(l, "$DI", "15.02.2023 - 12h25");
    ASSERT_NE(venusNeptune, nullptr);
    EXPECT_EQ(venusNeptune->cellules[4].rfind("Occultation", 0), 0u) << venusNeptune->cellules[4];
    const TLigneEphem* venusJupiter = Trouver(l, GlypheUtf8(186) + "DF", "02.03.2023 - 05h36");
    ASSERT_NE(venusJupiter, nullptr);
    EXPECT_EQ(venusJupiter->cellules[4].rfind("Conj. serrée", 0), 0u) << venusJupiter->cellules[4];
    EXPECT_EQ(venusJupiter->cellules[2], "DD");
    // Limits of declination (degrees) by text: inside the first, outside the second.
    const std::map<std::string, std::pair<double, double>> bandes = {
        {"Occultation", {1.21, 0}},  // the Moon; between planets 10'
        {"Cazimi", {16.0 / 60, 0}},
        {"Combuste", {1, 16.0 / 60}},
        {"Conj. inf.", {1, 16.0 / 60}},
        {"Conj. sup.", {1, 16.0 / 60}},
        {"Conj. serrée", {1, 10.0 / 60}},
    };
    std::map<std::string, int> vus;
    ASSERT_GE(l.lignes.size(), 15u);
    for (size_t i = 0; i < l.lignes.size(); ++i) {
        const TLigneEphem& r = l.lignes[i];
        if (i > 0) { EXPECT_LE(l.lignes[i - 1].jd, r.jd); }
        const std::string& g = r.cellules[0];
        const char q = g[g.size() - 2], p = g.back();
        EXPECT_FALSE(q == 'A' && p == 'B') << r.cellules[3];
        const std::string texte = r.cellules[4].substr(0, r.cellules[4].find("  "));
        ASSERT_TRUE(bandes.count(texte)) << texte;
        ++vus[texte];
        EXPECT_EQ(g[0] == '$', texte == "Occultation" || texte == "Cazimi") << g;
        const double tol = Tolerance(r.jd) + 30 * SecondeEphem;
        const double avant = Plier(Swe(CorpsSwe(p), r.jd - tol).first - Swe(CorpsSwe(q), r.jd - tol).first);
        const double apres = Plier(Swe(CorpsSwe(p), r.jd + tol).first - Swe(CorpsSwe(q), r.jd + tol).first);
        EXPECT_LE(avant * apres, 0) << g << " " << r.cellules[3];
        const double ecart = std::fabs(DeclinaisonSwe(CorpsSwe(q), r.jd) - DeclinaisonSwe(CorpsSwe(p), r.jd));
        double haut = bandes.at(texte).first, bas = bandes.at(texte).second;
        if (texte == "Occultation" && q != 'B') haut = 10.0 / 60;
        EXPECT_LE(ecart, haut + 0.01) << g << " " << r.cellules[3];
        EXPECT_GE(ecart, bas - 0.01) << g << " " << r.cellules[3];
    }
    EXPECT_GE(vus["Occultation"], 10);  // the Moon's, month after month
    EXPECT_GE(vus["Conj. sup."] + vus["Conj. inf."] + vus["Cazimi"], 2);
}

// ---- Mercury and Venus -------------------------------------------------------------------------

// Mercury's conjunctions of 2024 with the Sun at swetest's instants, the passages over the Sun's
// longitude of the inferior one at that longitude, its stations as in the station listing.
TEST_F(EphemCalculsTest, PhasesDeMercure2024ConjonctionsPassagesEtStations)
{
    const TListeEphem l = ChercherPhasesMercure(2024);
    EXPECT_EQ(l.titre, "Phases de Mercure pour les années 2024 et 2025");
    const std::string conj = "C " + GlypheUtf8(186) + " A", passage = "C " + GlypheUtf8(186) + " ;";
    const TLigneEphem* sup = Trouver(l, conj, "28.02.2024 - 08h43");
    ASSERT_NE(sup, nullptr);
    EXPECT_EQ(sup->cellules[4], "Conj. sup.");
    const TLigneEphem* inf = Trouver(l, conj, "11.04.2024 - 23h03");
    ASSERT_NE(inf, nullptr);
    EXPECT_EQ(inf->cellules[4], "Conj. inf.");
    EXPECT_EQ(inf->cellules[2], "R");
    ASSERT_NE(Trouver(l, "C", "01.04.2024 - 22h14"), nullptr);
    ASSERT_NE(Trouver(l, "C", "25.04.2024 - 12h54"), nullptr);
    EXPECT_EQ(Trouver(l, "C", "01.04.2024 - 22h14")->cellules[4], "Mercure rétrograde");
    // The two passages of that loop: one before the first station, one after the second, both
    // at the Sun's longitude of the conjunction.
    const double soleil = Swe(0, inf->jd).first;
    int passages = 0;
    for (size_t i = 0; i < l.lignes.size(); ++i) {
        const TLigneEphem& r = l.lignes[i];
        if (i > 0) { EXPECT_LE(l.lignes[i - 1].jd, r.jd); }
        if (r.cellules[0] != passage || std::fabs(r.jd - inf->jd) > 40) continue;
        ++passages;
        EXPECT_EQ(r.cellules[4], r.jd < inf->jd ? "Premier pass. sur la conj. inf." : "Dernier pass. sur la conj. inf.");
        EXPECT_TRUE(r.jd < DateVersJd(1, 4, 2024, 0) || r.jd > DateVersJd(26, 4, 2024, 0)) << r.cellules[3];
        EXPECT_NEAR(Plier(Swe(2, r.jd).first - soleil), 0, 1.0 / 60) << r.cellules[3];
    }
    EXPECT_EQ(passages, 2);
    for (const TLigneEphem& r : l.lignes) {
        if (r.cellules[0] != conj) continue;
        const double tol = Tolerance(r.jd) + 30 * SecondeEphem;
        EXPECT_LE(Plier(Swe(2, r.jd - tol).first - Swe(0, r.jd - tol).first) *
                      Plier(Swe(2, r.jd + tol).first - Swe(0, r.jd + tol).first),
                  0)
            << r.cellules[3];
    }
}

TEST_F(EphemCalculsTest, PhasesDeVenusCouvrent1501JoursAuxInstantsDeSwetest)
{
    const TListeEphem l = ChercherPhasesVenus(2024);
    EXPECT_EQ(l.titre, "Phases de Vénus pour les années 2024 et 2025");
    const double debut = JourDebutAnnee(2024);
    int conjonctions = 0, stations = 0;
    for (const TLigneEphem& r : l.lignes) {
        EXPECT_LT(r.jd, debut + 1502) << r.cellules[3];
        const double tol = Tolerance(r.jd) + 30 * SecondeEphem;
        if (r.cellules[4].rfind("Conj.", 0) == 0) {
            ++conjonctions;
            EXPECT_EQ(r.cellules[0], (r.cellules[4] == "Conj. inf." ? "D@ " : "D ") + GlypheUtf8(186) + " A");
            EXPECT_LE(Plier(Swe(3, r.jd - tol).first - Swe(0, r.jd - tol).first) *
                          Plier(Swe(3, r.jd + tol).first - Swe(0, r.jd + tol).first),
                      0)
                << r.cellules[3];
        } else {
            ++stations;
            EXPECT_EQ(r.cellules[0], r.cellules[2] == "R" ? "D@" : "D");
            EXPECT_LT(Swe(3, r.jd - 0.02).second * Swe(3, r.jd + 0.02).second, 0) << r.cellules[3];
        }
    }
    // 2024-06-04 superior, 2025-03-22 inferior, 2026-01-06 superior, 2026-10-24 inferior and the
    // superior one of August 2027: the span reaches into 2027.
    EXPECT_EQ(conjonctions, 5);
    EXPECT_EQ(stations, 4);
    EXPECT_GT(l.lignes.back().jd, DateVersJd(1, 1, 2027, 0));
}

// ---- Greatest elongations ----------------------------------------------------------------------

// swetest's angular distance (degrees) of a body from the Sun at a UT instant.
double ElongationSwe(int corpsSwe, double jd)
{
    // Right ascensions and declinations in degrees.
    const auto s = swetest::Executer("-bj" + swetest::JourSwetest(jd) + " -ut -p0 -fad", false);
    const auto p = swetest::Executer("-bj" + swetest::JourSwetest(jd) + " -ut -p" + std::to_string(corpsSwe) + " -fad", false);
    const double r = DegVersRad;
    const double a1 = s[0][0] * r, d1 = s[0][1] * r, a2 = p[0][0] * r, d2 = p[0][1] * r;
    return std::acos(std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2)) / r;
}

// Each listed instant lies within 1 h (Mercury) or 3 h (Venus) of the greatest elongation that
// swetest's positions show: the distance still grows that long before and shrinks that long after.
TEST_F(EphemCalculsTest, ElongationsMaximalesDeDixAnsAuxMaximaDeSwetest)
{
    const TListeEphem l = ChercherElongations(2024);
    EXPECT_EQ(l.titre, "Elongations maximales de Mercure et de Vénus de 2024 à 2034");
    // The library's greatest eastern elongation: 10.01.2025 at 05h02 UT.
    const TLigneEphem* venusEst = nullptr;
    for (const TLigneEphem& r : l.lignes)
        if (r.cellules[0] == "D  A" && r.cellules[3].rfind("10.01.2025", 0) == 0) venusEst = &r;
    ASSERT_NE(venusEst, nullptr);
    EXPECT_NEAR(venusEst->jd, DateVersJd(10, 1, 2025, (5 + 2.0 / 60) / 24), 3.0 / 24);
    EXPECT_NE(venusEst->cellules[4].find(" Elong. max. Vénus EST "), std::string::npos) << venusEst->cellules[4];
    EXPECT_NE(venusEst->cellules[4].find(" Magn. : -4.5"), std::string::npos) << venusEst->cellules[4];
    EXPECT_NEAR(ElongationSwe(3, venusEst->jd), 47 + 10.0 / 60, 6.0 / 60);
    double dernierMercure = 0;
    int mercure = 0, venus = 0;
    const double heure = 1.0 / 24, pas = 5.0 / 1440;
    for (const TLigneEphem& r : l.lignes) {
        const bool estMercure = r.cellules[0] == "C A";
        const int corps = estMercure ? 2 : 3;
        const double marge = (estMercure ? 1 : 3) * heure;
        (estMercure ? mercure : venus)++;
        if (estMercure) dernierMercure = std::max(dernierMercure, r.jd);
        EXPECT_LT(ElongationSwe(corps, r.jd - marge), ElongationSwe(corps, r.jd - marge + pas)) << r.cellules[3];
        EXPECT_LT(ElongationSwe(corps, r.jd + marge), ElongationSwe(corps, r.jd + marge - pas)) << r.cellules[3];
        // The elongation the row writes is swetest's at the row's instant, to the minute it shows.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.cellules[4], m, std::regex("(EST|OUEST) +([0-9]+)°([0-9][0-9])'")))
            << r.cellules[4];
        const double ecrite = std::stoi(m[2]) + std::stoi(m[3]) / 60.0;
        EXPECT_NEAR(ecrite, ElongationSwe(corps, r.jd), 1.0 / 60) << r.cellules[3] << ": " << r.cellules[4];
    }
    // Mercury over the whole ten years (before the mend its rows stopped on 15.09.2030).
    EXPECT_GT(dernierMercure, DateVersJd(1, 9, 2033, 0));
    EXPECT_GE(mercure, 55);
    EXPECT_GE(venus, 11);
}

// The library's greatest elongations of a body from the Sun: the distance on the sky between their
// apparent equatorial positions, sampled hourly; each maximum pinned by bisection on its rate.
std::vector<double> ElongationsMaximalesBibliotheque(int corpsSwe, double debut, double fin)
{
    auto elong = [corpsSwe](double t) {
        double s[6], p[6];
        char err[AS_MAXCH];
        swe_calc_ut(t, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, s, err);
        swe_calc_ut(t, corpsSwe, SEFLG_SWIEPH | SEFLG_EQUATORIAL, p, err);
        const double r = DegVersRad;
        return std::acos(std::sin(s[1] * r) * std::sin(p[1] * r) +
                         std::cos(s[1] * r) * std::cos(p[1] * r) * std::cos((s[0] - p[0]) * r));
    };
    const double h = 1.0 / 1440, pas = 1.0 / 24;
    auto taux = [&](double t) { return elong(t + h) - elong(t - h); };
    std::vector<double> r;
    for (double t = debut; t < fin; t += pas) {
        if (!(taux(t) > 0 && taux(t + pas) <= 0)) continue;
        r.push_back(BissectionBibliotheque(taux, t, t + pas, 17));
    }
    return r;
}

// Every greatest elongation of Mercury and Venus over ten years is listed once, at the library's
// instant within 2 s, written at that instant's minute; nothing else is listed.
TEST_F(EphemCalculsTest, ElongationsMaximalesAuxInstantsDeLaBibliotheque)
{
    struct Cas {
        const char* glyphes;
        int corpsSwe;
    };
    const TListeEphem l = ChercherElongations(2016);
    const double debut = DateVersJd(1, 1, 2016, 0), fin = DateVersJd(1, 1, 2026, 0);
    for (const Cas& c : {Cas{"C A", SE_MERCURY}, Cas{"D  A", SE_VENUS}}) {
        std::vector<const TLigneEphem*> lignes;
        for (const TLigneEphem& r : l.lignes)
            if (r.cellules[0] == c.glyphes) lignes.push_back(&r);
        const std::vector<double> attendus = ElongationsMaximalesBibliotheque(c.corpsSwe, debut + 0.5, fin - 0.5);
        ASSERT_EQ(lignes.size(), attendus.size()) << c.glyphes;
        for (size_t i = 0; i < attendus.size(); ++i) {
            EXPECT_NEAR(lignes[i]->jd, attendus[i], 2.0 / 86400) << lignes[i]->cellules[3];
            // The library's minute (either one when its instant lies on a half minute).
            const double minutes = attendus[i] * 1440 - 720;
            std::vector<std::string> ecrits;
            for (double m : {std::round(minutes), std::round(minutes - 0.1), std::round(minutes + 0.1)}) {
                int a = 0, mois = 0, j = 0;
                double heure = 0;
                swe_revjul(std::floor(m / 1440) + 0.5, SE_GREG_CAL, &a, &mois, &j, &heure);
                const long mn = static_cast<long>(m - std::floor(m / 1440) * 1440);
                char texte[40];
                std::snprintf(texte, sizeof texte, "%02d.%02d.%d - %02ldh%02ld", j, mois, a, mn / 60, mn % 60);
                ecrits.push_back(texte);
            }
            EXPECT_TRUE(std::count(ecrits.begin(), ecrits.end(), lignes[i]->cellules[3]))
                << lignes[i]->cellules[3] << " / " << ecrits[0] << " " << InstantLisible(attendus[i]);
        }
    }
}

// ---- Retrograde loops --------------------------------------------------------------------------

TEST_F(EphemCalculsTest, BouclesDeJupiterListentSesStationsEtEcriventUneLigneParBoucle)
{
    const TBouclesEphem b = ChercherBoucles(6, DateVersJd(4, 12, 1919, 0.005), 38917);
    const auto& lignes = b.liste.lignes;
    ASSERT_GT(lignes.size(), 180u);  // about one loop a year for a century
    EXPECT_EQ(lignes[0].cellules[4], "");
    EXPECT_EQ(lignes[0].cellules[0], "0");
    EXPECT_EQ(lignes[1].cellules[0], "");
    EXPECT_EQ(lignes[2].cellules[0], "1");
    // swetest: Jupiter's speed changes sign at 07h04m37s UT, listed rounded to the minute.
    const TLigneEphem* r2024 = Trouver(b.liste, "96", "09.10.2024 - 07h05");
    ASSERT_NE(r2024, nullptr);
    EXPECT_EQ(r2024->cellules[2], "R");
    EXPECT_EQ(lignes[1].cellules[4], FormatFloat("0.00", lignes[1].jd - lignes[0].jd));
    // One line per loop: a retrograde station, the direct one after it, two longitudes.
    size_t boucles = 0;
    for (size_t i = 0; i + 1 < lignes.size(); ++i)
        if (lignes[i].cellules[2] == "R" && lignes[i + 1].cellules[2] == "D") {
            ASSERT_LT(boucles, b.fichier.size());
            const std::string& f = b.fichier[boucles++];
            EXPECT_EQ(f.substr(0, 24), FormatFloat("0000000.000", lignes[i].jd) + "\t" +
                                           FormatFloat("0000000.000", lignes[i + 1].jd) + "\t")
                << f;
            double l1 = -1, l2 = -1;
            ASSERT_EQ(std::sscanf(f.c_str() + 24, "%lf\t%lf", &l1, &l2), 2) << f;
            EXPECT_NEAR(l1, Swe(5, lignes[i].jd + 1).first * DegVersRad, 0.01);
        }
    EXPECT_EQ(boucles, b.fichier.size());
    for (const TLigneEphem& r : lignes) {
        const double tol = Tolerance(r.jd) + 60 * SecondeEphem;  // a slow planet's speed
        EXPECT_EQ(Swe(5, r.jd - tol).second > 0, r.cellules[2] == "R") << r.cellules[3];
    }
}

// ---- Triple conjunctions -----------------------------------------------------------------------

// Separations are folded into 0..180°: three bodies at 355°, 2° and 8° lie within 13° of each
// other (plain differences would put 355° and 2° 353° apart).
TEST_F(EphemCalculsTest, SeparationsPlieesAutourDuPointVernal)
{
    const double r = DegVersRad;
    const struct {
        double a, b, ecart;
    } cas[] = {{355, 2, 7}, {2, 355, 7}, {355, 8, 13}, {2, 8, 6}, {10, 190, 180}, {0, 359.5, 0.5}};
    for (const auto& c : cas) EXPECT_NEAR(SeparationPliee(c.a * r, c.b * r) / r, c.ecart, 1e-9) << c.a << " " << c.b;
}

// Every day listed has the three bodies within the orb by swetest's longitudes; the Sun, Saturn
// and Neptune of March 2025 straddle 0° Aries and are found.
TEST_F(EphemCalculsTest, TriplesConjonctionsDeSwetest)
{
    const double r = DegVersRad;
    const TTrio t = ChercherTriplesConjonctions({1, 7, 9}, DateVersJd(1, 3, 2025, 0.005), 60, 10 * r);
    ASSERT_FALSE(t.liste.lignes.empty());
    bool autourDuPointVernal = false;
    for (const TLigneEphem& l : t.liste.lignes) {
        double lon[3];
        for (int i = 0; i < 3; ++i) lon[i] = Swe(CorpsSwe(l.cellules[i][0]), l.jd).first;
        double etendue = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) etendue = std::max(etendue, std::fabs(Plier(lon[i] - lon[j])));
        EXPECT_LE(etendue, 10.001) << l.cellules[7];
        if (std::max({lon[0], lon[1], lon[2]}) > 340 && std::min({lon[0], lon[1], lon[2]}) < 20)
            autourDuPointVernal = true;
    }
    EXPECT_TRUE(autourDuPointVernal);
    EXPECT_TRUE(t.trouve);
    EXPECT_LE(t.etendueMin, 10 * r);
}

// The last conjunction of a table (latest first) strictly earlier than the day.
TEST_F(EphemCalculsTest, DerniereConjonctionDUneTable)
{
    const std::vector<std::string> lignes = {"2460000.5", "2459204.5", "2451700.0"};
    EXPECT_EQ(ConjonctionTableAvant(lignes, 2460100), 2460000.5);
    EXPECT_EQ(ConjonctionTableAvant(lignes, 2460000.5), 2459204.5);
    EXPECT_EQ(ConjonctionTableAvant(lignes, 2451000), 0);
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
    // After the Full Moon, counted back from the next New Moon: the 16th house 149.5° short of it,
    // days past the Full Moon, then 14.5°, 14°... for the next ones.
    double cible = Swe(1, instant(v[28])).first - 149.5;
    EXPECT_EQ(v[15][0], "16");
    EXPECT_NEAR(Plier(Swe(1, instant(v[15])).first - cible), 0, 0.02) << v[15][0];
    for (int i = 0; i < 12; ++i) {
        cible += 14.5 - 0.5 * i;
        EXPECT_NEAR(Plier(Swe(1, instant(v[16 + i])).first - cible), 0, 0.02) << v[16 + i][0];
    }
}

}  // namespace
