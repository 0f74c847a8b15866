// The fixed-star computations on numbers: the splitting of a list line, the apparent and ecliptic
// places and the visibility class, the rising, culmination and setting times of stars and
// planets, the paran pairing and the heliacal dates, checked against swetest (values quoted with
// the command that gave them) on chart T1 and against constructed cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "techniques/points/EtoilesCalculs.h"
#include "techniques/points/EtoilesEssai.h"
#include "support/InstantsSwetest.h"
#include "tests/support/InstantLisible.h"

namespace {

constexpr double SecondeEtoiles = 1.0 / 86400;
constexpr double SecondeArc = DegVersRad / 3600;
// 1 January 1980 at 0h UT, the birth date of chart T1: the instant of swetest's values below.
constexpr double Jd1980 = 2444239.5;

// The UT instant of a day of January 1980 at h:m:s.
double JourJanvier(int jour, int h, int m, double s) { return DateVersJd(jour, 1, 1980, 0) + (h + m / 60.0 + s / 3600) / 24; }

TEST(LigneEtoile, FieldsAreSplitOnTabsAndTheMagnitudeTakesTheRest)
{
    struct Cas {
        const char* ligne;
        int champ;
        const char* attendu;
    } cas[] = {
        {"E\tA\tB\tC\tD\tK\t1\t2\t3\t4\t5\t6\t7\t8\t1.40", 1, "E"},
        {"E\tA\tB\tC\tD\tK\t1\t2\t3\t4\t5\t6\t7\t8\t1.40", 14, "8"},
        {"E\tA\tB\tC\tD\tK\t1\t2\t3\t4\t5\t6\t7\t8\t1.40", 15, "1.40"},
        // Further TABs stay in the magnitude text.
        {"E\tA\tB\tC\tD\tK\t1\t2\t3\t4\t5\t6\t7\t8\t 2.5\t\tx", 15, " 2.5\t\tx"},
        // A short line: its last field reads empty and is left for the magnitude.
        {"N\tNeb\tCon\tLoc", 3, "Con"},
        {"N\tNeb\tCon\tLoc", 4, ""},
        {"N\tNeb\tCon\tLoc", 15, "Loc"},
        {"N\tNeb\tCon\tLoc", 9, ""},
    };
    for (const Cas& c : cas) EXPECT_EQ(DecouperLigneEtoile(c.ligne)[c.champ], c.attendu) << c.ligne << " / " << c.champ;
}

TEST(VisibiliteEtoile, ClassesAtNorthernAndSouthernLatitudesAndTheBoundary)
{
    struct Cas {
        double phi, delta;
        int classe;
    } cas[] = {
        {48.87, 12.06, 0},  {48.87, 45.99, 1}, {48.87, 41.0, 0},  {48.87, 42.0, 1},  {48.87, -41.0, 0},
        {48.87, -42.0, -1}, {48.87, -52.7, -1}, {-33.9, -52.7, 0}, {-33.9, -60, 1},   {-33.9, 60, -1},
        {0, 89, 0},
        // Exactly on the boundary (|δ| = 90° - |φ|): no class.
        {45, 45, 2},        {-45, -45, 2},     {45, -45, 2},
    };
    // ±45° as ±π/4 exactly, so that π/2 - |δ| equals |φ| to the last bit.
    auto rad = [](double d) { return std::fabs(d) == 45 ? std::copysign(Pi / 4, d) : d * DegVersRad; };
    for (const Cas& c : cas) EXPECT_EQ(ClasseVisibilite(rad(c.phi), rad(c.delta)), c.classe) << c.phi << " " << c.delta;
}

class EtoilesCalculs : public FixtureEtoiles {};

TEST_F(EtoilesCalculs, ApparentPlaceEclipticLongitudeAndClassOfTheListStars)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    EXPECT_NEAR(ep.AnneeDecimale, 1980.0, 1e-9);
    const TListeEtoiles liste = LireListeEtoiles(ep, Jd1980);
    ASSERT_EQ(liste.Erreur, "");
    ASSERT_EQ(liste.Etoiles.size(), LignesEtoilesEssai.size());
    EXPECT_EQ(liste.Chemin, (dossier / "Essai.etf").string());
    // swetest -b1.1.1980 -ut0 -pf -xfNAME -fPadl : apparent α, δ and λ of the date.
    struct Cas {
        int indice;
        double alpha, delta, lambda;  // degrees
        int classe;
    } cas[] = {
        {0, 151.8280246, 12.0637340, 149.5525975, 0},    // Regulus
        {1, 101.0712832, -16.6903398, 103.8113368, 0},   // Sirius
        {3, 78.8077380, 45.9776919, 81.5821257, 1},      // Capella
        {5, 95.8858587, -52.6871061, 104.7057012, -1},   // Canopus
    };
    for (const Cas& c : cas) {
        const TEtoile& e = liste.Etoiles[c.indice];
        EXPECT_NEAR(e.Alpha / DegVersRad, c.alpha, 0.1 / 3600) << e.Nom;
        EXPECT_NEAR(e.Delta / DegVersRad, c.delta, 0.1 / 3600) << e.Nom;
        EXPECT_NEAR(e.Lambda / DegVersRad, c.lambda, 0.1 / 3600) << e.Nom;
        EXPECT_EQ(e.Visibilite, c.classe) << e.Nom;
    }
    EXPECT_EQ(liste.Etoiles[0].Nom, "Regulus *");
    EXPECT_EQ(liste.Etoiles[0].Localisation, "cœur du Lion");
    EXPECT_EQ(liste.Etoiles[0].Magnitude, "1.40");
}

TEST_F(EtoilesCalculs, SouthernZeroDegreesAndNebulaeAndOtherKinds)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    // Minus zero degrees: a southern declination under one degree.
    const TEtoile s = LireEtoile("E\tSud\tC\t\t\t\t12\t0\t0\t-0\t30\t0\t0\t0\t3.0", ep, Jd1980);
    const TEtoile n = LireEtoile("E\tNord\tC\t\t\t\t12\t0\t0\t0\t30\t0\t0\t0\t3.0", ep, Jd1980);
    EXPECT_NEAR(s.Delta - n.Delta, -1.0 * DegVersRad, 60 * SecondeArc);
    // Kind "N": its place of 2000 and annual changes bring it to its apparent place as a star's,
    // swetest -b1.1.1980 -ut0:00 -pf "-xfVirgo Cluster" -fPadl: 187.4417187 12.4468957 181.7924678.
    const TEtoile neb = LireEtoile("N\tAmas\tVierge\t\t\t\t3.27593210\t3.03582\t0.21532030\t-19.86251\t0\t0\t0\t0\t999.99", ep, Jd1980);
    ASSERT_TRUE(neb.Placee);
    EXPECT_NEAR(neb.Alpha / DegVersRad, 187.4417187, 0.1 / 3600);
    EXPECT_NEAR(neb.Delta / DegVersRad, 12.4468957, 0.1 / 3600);
    EXPECT_NEAR(neb.Lambda / DegVersRad, 181.7924678, 0.1 / 3600);
    EXPECT_FALSE(LireEtoile("X\tAutre\tC", ep, Jd1980).Placee);
    // A malformed integer coordinate stops the reading with the file and the line named.
    EXPECT_THROW(LireEtoile("E\tFaux\tC\t\t\t\t1O\t0\t0\t0\t0\t0\t0\t0\t1", ep, Jd1980), EConvertError);
    std::vector<std::string> lignes = {LignesEtoilesEssai[0], "E\tFaux\tC\t\t\t\t1O\t0\t0\t0\t0\t0\t0\t0\t1",
                                       LignesEtoilesEssai[1]};
    EcrireListe("Faux.etf", lignes);
    const TListeEtoiles l = LireListeEtoiles(ep, Jd1980);
    EXPECT_EQ(l.Etoiles.size(), 1u);
    EXPECT_NE(l.Erreur.find("Faux.etf"), std::string::npos) << l.Erreur;
    EXPECT_NE(l.Erreur.find("ligne 2"), std::string::npos) << l.Erreur;
}

TEST_F(EtoilesCalculs, MissingListFilesAreNamed)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    EcrireListe("Absente.etf", {});
    std::filesystem::remove(dossier / "Absente.etf");
    EXPECT_NE(LireListeEtoiles(ep, Jd1980).Erreur.find("Absente.etf"), std::string::npos);
    std::filesystem::remove(dossier / "EtFPerson.txt");
    EXPECT_NE(LireListeEtoiles(ep, Jd1980).Erreur.find("EtFPerson.txt"), std::string::npos);
}

TEST_F(EtoilesCalculs, StarTimesOnTheParanDayAgreeWithTheEphemeris)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    const TListeEtoiles liste = LireListeEtoiles(ep, Jd1980);
    // swetest -b1.1.1980 -ut7:50:29 -p0 -rise -norefrac -disccenter -geopos2.35,48.866667,0: 07:50:29.3
    const double lever = DebutJourParans(0, ep, JourNaissance);
    EXPECT_NEAR(lever, JourJanvier(1, 7, 50, 29.3), 10 * SecondeEtoiles);
    const double depart = lever - 0.002777;
    // swetest -pf -xfNAME -rise -norefrac / -metr -geopos2.35,48.866667,0 from the start.
    struct Cas {
        int indice;
        double lever, culmin, coucher, nadir;
    } cas[] = {
        {0, JourJanvier(1, 20, 18, 40.3), JourJanvier(2, 3, 14, 11.4), JourJanvier(1, 10, 13, 38.5), JourJanvier(1, 15, 16, 9.4)},
        {1, JourJanvier(1, 19, 12, 47.6), JourJanvier(1, 23, 51, 43.1), JourJanvier(2, 4, 30, 38.5), JourJanvier(1, 11, 53, 41.0)},
        {3, 0, JourJanvier(1, 22, 22, 54.4), 0, JourJanvier(1, 10, 24, 52.4)},  // Capella, circumpolar
        {10, JourJanvier(1, 18, 22, 19.9), JourJanvier(2, 0, 45, 33.3), JourJanvier(2, 7, 8, 46.7), JourJanvier(1, 12, 47, 31.2)},
    };
    for (const Cas& c : cas) {
        const TEtoile& e = liste.Etoiles[c.indice];
        const TTempsEtoile t = CalculerTempsEtoile(e.Alpha, e.Delta, e.Visibilite, ep, depart);
        const double attendu[4] = {c.lever, c.culmin, c.coucher, c.nadir};
        for (int j = 1; j <= 4; ++j) {
            if (attendu[j - 1] == 0) EXPECT_EQ(t.Evenement(j), 0) << e.Nom << " " << j;
            else EXPECT_NEAR(t.Evenement(j), attendu[j - 1], 2 * SecondeEtoiles) << e.Nom << " " << j;
        }
    }
    // A star that never rises has no time at all.
    const TEtoile& canopus = liste.Etoiles[5];
    EXPECT_EQ(CalculerTempsEtoile(canopus.Alpha, canopus.Delta, canopus.Visibilite, ep, depart).Culmin, 0);
}

TEST_F(EtoilesCalculs, PlanetTimesAndTheStartsOfTheParanDay)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    const double depart = JourJanvier(1, 7, 46, 29.3);
    const TTempsPlanetes t = CalculerTempsPlanetes(ep, depart);
    // swetest -b1.1.1980 -ut7:46:29 -p0123456 -metr -geopos2.35,48.866667,0 (and -rise -norefrac
    // -disccenter for the Sun)
    EXPECT_NEAR(t[1][1], JourJanvier(1, 7, 50, 29.3), 10 * SecondeEtoiles);
    EXPECT_NEAR(t[1][2], JourJanvier(1, 11, 53, 52.1), 10 * SecondeEtoiles);
    EXPECT_NEAR(t[1][3], JourJanvier(1, 15, 57, 24.6), 10 * SecondeEtoiles);
    EXPECT_NEAR(t[1][4], JourJanvier(1, 23, 54, 6.2), 10 * SecondeEtoiles);
    for (int i = 1; i <= 7; ++i)
        for (int e = 1; e <= 4; ++e) {
            EXPECT_GE(t[i][e], depart) << i << " " << e;
            EXPECT_LT(t[i][e], depart + 1.1) << i << " " << e;
        }
    // Local midnight and noon before the birth; a birth before sunrise starts the day before.
    EXPECT_NEAR(DebutJourParans(3, ep, JourNaissance), JourJanvier(1, 11, 53, 52.1), 10 * SecondeEtoiles);
    EXPECT_LT(DebutJourParans(2, ep, JourNaissance), JourNaissance);
    EXPECT_NEAR(DebutJourParans(0, ep, JourJanvier(1, 6, 0, 0)), JourJanvier(1, 7, 50, 29.3) - 1, 0.01);
    // No sunrise beyond the polar circle in January.
    TEpoqueEtoiles polaire = ep;
    polaire.Phi = 78 * DegVersRad;
    const TTempsPlanetes p = CalculerTempsPlanetes(polaire, depart);
    EXPECT_EQ(p[1][1], 0);
    EXPECT_EQ(p[1][3], 0);
    EXPECT_GT(p[1][2], depart);
}

TEST(Parans, PairingWithinTheOrbOfTimeAndItsExceptions)
{
    TTempsPlanetes pl{};
    const double base = 2444240.0;
    for (int i = 1; i <= 7; ++i)
        for (int e = 1; e <= 4; ++e) pl[i][e] = base + i * 0.1 + e * 0.01;
    const double minute = 1.0 / 1440;
    std::vector<TEtoileTemps> et(3);
    // Star 0 rises 4 minutes after the Moon culminates (exactly the orb: a paran).
    et[0].Temps = {pl[2][2] + 4 * minute, base + 0.9, base + 0.95, base + 0.97};
    // Star 1, circumpolar: its lower culmination meets the Sun's culmination and rising.
    et[1].Temps = {0, base + 0.93, 0, pl[1][2] + minute};
    et[2].Temps = {0, 0, 0, 0};
    pl[1][1] = pl[1][2];  // the Sun "rises" at its culmination here, so both meet star 1
    const double quatre = std::fabs(et[0].Temps.Lever - pl[2][2]) * 1440;  // 4 minutes as the search sees them
    std::vector<TParanEtoile> p = CalculerParans(et, pl, quatre);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].EvenementEtoile, 1);
    EXPECT_EQ(p[0].Planete, 2);
    EXPECT_EQ(p[0].EvenementPlanete, 2);
    EXPECT_NEAR(p[0].Minutes, 4, 1e-6);
    // The circumpolar lower culmination pairs with the rising only.
    EXPECT_EQ(p[1].EvenementEtoile, 4);
    EXPECT_EQ(p[1].Etoile, 1);
    EXPECT_EQ(p[1].EvenementPlanete, 1);
    EXPECT_EQ(CalculerParans(et, pl, quatre - 1e-9).size(), 1u);
    // A planet without that event makes no paran.
    pl[2][2] = 0;
    EXPECT_EQ(CalculerParans(et, pl, quatre).size(), 1u);
    // At birth the orb is strict.
    const double naissance = et[0].Temps.Lever + 4 * minute;
    const double ecart = std::fabs(et[0].Temps.Lever - naissance) * 1440;
    EXPECT_TRUE(EtoilesALaNaissance(et, naissance, ecart).empty());
    const auto n2 = EtoilesALaNaissance(et, naissance, ecart + 1e-9);
    ASSERT_EQ(n2.size(), 1u);
    EXPECT_EQ(n2[0].Evenement, 1);
}

TEST_F(EtoilesCalculs, HeliacalLongitudesEquinoxAndSolarDates)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    const TListeEtoiles liste = LireListeEtoiles(ep, Jd1980);
    const TEtoile& regulus = liste.Etoiles[0];
    // The ecliptic degree rising with Regulus and rising as it sets: the Ascendant at those moments,
    // swetest -b1.1.1980 -ut20:18:40.3 (resp. 10:13:38.5) -house2.35,48.866667,P
    EXPECT_NEAR(LongitSoleilAtHeliacalRising(ep.Phi, regulus.Delta, regulus.Alpha, ep.SinEps, ep.CosEps) / DegVersRad,
                149.2864668, 3.0 / 60);
    EXPECT_NEAR(LongitSoleilAtHeliacalSetting(ep.Phi, regulus.Delta, regulus.Alpha, ep.SinEps, ep.CosEps) / DegVersRad,
                330.8925437, 3.0 / 60);
    // The mean March equinox of 1980 against the Sun at 0° (swetest -b20.3.1980 -p0): 11h09m42 UT.
    EXPECT_NEAR(CalculEquinoxesSoltices(1980, 0), 2444318.9651, 0.05);
    EXPECT_EQ(CalculEquinoxesSoltices(1980, 1), 0);
    // The Sun's own longitude at birth (swetest -b1.1.1980 -ut12 -p0: 280.2244310°) falls on the birth.
    const double E = CalculEquinoxesSoltices(1979, 0);
    EXPECT_NEAR(DateLongitudeSoleil(280.2244310 * DegVersRad, E, JourNaissance, LongitudeSoleilEphemeride), JourNaissance,
                30 * SecondeEtoiles);
    // A longitude reached after the birth is taken a year earlier.
    const double q = DateLongitudeSoleil(300 * DegVersRad, E, JourNaissance, LongitudeSoleilEphemeride);
    EXPECT_LT(q, JourNaissance);
    EXPECT_GT(q, JourNaissance - 366);
    EXPECT_NEAR(LongitudeSoleilEphemeride(q) / DegVersRad, 300, 1.0 / 3600);
}

TEST_F(EtoilesCalculs, HeliacalStarsOfTheBirth)
{
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    const TListeEtoiles liste = LireListeEtoiles(ep, ep.JD0 - 1);
    const TResultatHeliaque h = CalculerHeliaques(liste.Etoiles, ep, JourNaissance, LongitudeSoleilEphemeride);
    // Rows for the stars that rise and set only.
    for (const THeliaque& l : h.Lignes) EXPECT_EQ(liste.Etoiles[l.Etoile].Visibilite, 0) << liste.Etoiles[l.Etoile].Nom;
    ASSERT_FALSE(h.Lignes.empty());
    EXPECT_EQ(h.Lignes[0].Etoile, 0);
    EXPECT_EQ(JdVersDateInversee(h.Lignes[0].Coucher + ep.FuseauJours), "1979/02/20");
    for (const THeliaque& l : h.Lignes) {
        EXPECT_LT(l.Lever, JourNaissance);
        EXPECT_GT(l.Lever, JourNaissance - 367);
    }
    // Regulus lies within 1° of the ecliptic: never the heliacal rising star.
    ASSERT_GE(h.EtoileLever, 0);
    EXPECT_NE(h.EtoileLever, 0);
    EXPECT_GE(std::fabs(liste.Etoiles[h.EtoileLever].Beta), DegVersRad);
    ASSERT_GE(h.EtoileCoucher, 0);
    // The chosen stars are the latest before the birth among those that qualify.
    for (const THeliaque& l : h.Lignes) {
        const TEtoile& e = liste.Etoiles[l.Etoile];
        if ((e.Beta > 0) == (ep.Phi > 0)) {
            const THeliaque* choisi = nullptr;
            for (const THeliaque& m : h.Lignes)
                if (m.Etoile == h.EtoileCoucher) choisi = &m;
            ASSERT_NE(choisi, nullptr);
            EXPECT_LE(JourNaissance - choisi->Coucher, JourNaissance - l.Coucher + 1e-9) << e.Nom;
        }
    }
    // Two stars at one place on the sky, the second within 1° of the ecliptic: on a tie the later
    // one in the list would win, but a latitude under 1° never makes the heliacal rising star.
    TEtoile loin = liste.Etoiles[1], pres = liste.Etoiles[1];
    loin.Beta = -2 * DegVersRad;
    pres.Beta = -0.5 * DegVersRad;
    const TResultatHeliaque r = CalculerHeliaques({loin, pres}, ep, JourNaissance, LongitudeSoleilEphemeride);
    EXPECT_EQ(r.EtoileLever, 0);
    // The setting star needs the latitude's sign to be the birth latitude's.
    EXPECT_EQ(r.EtoileCoucher, -1);
    pres.Beta = 0.5 * DegVersRad;
    EXPECT_EQ(CalculerHeliaques({loin, pres}, ep, JourNaissance, LongitudeSoleilEphemeride).EtoileCoucher, 1);
    EXPECT_NEAR(TempsAvantLeverSoleil(10.5, 10.0), 10.5 - 0.997269, 1e-12);
    EXPECT_EQ(TempsAvantLeverSoleil(9.5, 10.0), 9.5);
}

// Every star place the fixed-star window shows is the library's: stars and clusters of the shipped
// full list, read as the window reads them, against swetest every 500 years from 3000 BC to AD 3000
// and at the birth in Rome on 10 August 1620 at 12h00 (zone 1). The nearest and fastest stars
// (Rigil Kentaurus, Sirius, Arcturus: parallax and radial velocity over millennia), the pole star
// (right ascension turning fast) and two objects of kind "N" are among them.
TEST_F(EtoilesCalculs, ShippedListPlacesAgreeWithSwetestFrom3000BCToAD3000)
{
    std::vector<std::string> lignes;
    ASSERT_TRUE(LireFichierTexte(std::string(VESPRA_RESOURCES_DIR) + "/ListeComplete.etf", lignes));
    const struct {
        const char* liste;
        const char* bibliotheque;
    } etoiles[] = {
        {"Capella *", "Capella"},   {"Aldebaran *", "Aldebaran"}, {"Vega *", "Vega"},
        {"Regulus *", "Regulus"},   {"Spica *", "Spica"},         {"Sirius *", "Sirius"},
        {"Polaris *", "Polaris"},   {"Arcturus *", "Arcturus"},   {"Rigil Kentaurus *", "Rigil Kentaurus"},
        {"Praesepe *", "Praesepe Cluster"}, {"Galaxie d'Andromède", "Andromeda Galaxy"},
    };
    // 1 January 3000 BC (-2999) at 07h12 UT, then every 500 Julian years; Rome, 11h00 UT.
    const double debut = 625673.8, pas = 182621.25, rome = DateVersJd(10, 8, 1620, 11);
    const int dates = 13;
    const TEpoqueEtoiles ep = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    double pire = 0;
    for (const auto& etoile : etoiles) {
        std::string ligne;
        for (const std::string& l : lignes)
            if (DecouperLigneEtoile(l)[2] == etoile.liste) ligne = l;
        ASSERT_FALSE(ligne.empty()) << etoile.liste;
        char jour[32];
        std::snprintf(jour, sizeof jour, "%.6f", debut);
        const std::string xf = std::string("'-xf") + etoile.bibliotheque + "' -fadl";
        auto attendu = swetest::Executer("-pf " + xf + " -bj" + jour + " -ut -n" + std::to_string(dates) + " -s182621.25", false);
        const auto aRome = swetest::Executer("-pf " + xf + " " + swetest::JourUT(rome), false);
        ASSERT_EQ(attendu.size(), static_cast<size_t>(dates)) << etoile.bibliotheque;
        ASSERT_EQ(aRome.size(), 1u) << etoile.bibliotheque;
        attendu.push_back(aRome[0]);
        for (int k = 0; k <= dates; ++k) {
            const double jd = k < dates ? debut + k * pas : rome;
            const TEtoile e = LireEtoile(ligne, ep, jd);
            ASSERT_TRUE(e.Placee) << etoile.liste;
            const std::vector<double>& s = attendu[k];
            ASSERT_EQ(s.size(), 3u);
            const double ecartAlpha = swetest::EcartSecondesArc(e.Alpha / DegVersRad, s[0]) * std::cos(s[1] * DegVersRad);
            const double ecartDelta = std::fabs(e.Delta / DegVersRad - s[1]) * 3600;
            const double ecartLambda = swetest::EcartSecondesArc(e.Lambda / DegVersRad, s[2]) * std::cos(e.Beta);
            EXPECT_LT(ecartAlpha, 1.0) << etoile.liste << " at " << InstantLisible(jd);
            EXPECT_LT(ecartDelta, 1.0) << etoile.liste << " at " << InstantLisible(jd);
            EXPECT_LT(ecartLambda, 1.0) << etoile.liste << " at " << InstantLisible(jd);
            pire = std::max({pire, ecartAlpha, ecartDelta, ecartLambda});
        }
    }
    std::printf("worst gap to swetest: %.4f\"\n", pire);
}

}  // namespace
