// The chart of the moment's record and the rows that hand the active chart to the commands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Cp1252.h"
#include "FonctionSaisie.h"
#include "Pascal.h"
#include "ThemeDuMoment.h"
#include "TransfertTheme.h"
#include "Varglob.h"
#include "support/DossierEssai.h"
#include "support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

// The zone text is read back as hours.minutes: a fractional zone must survive that reading.
TEST(ThemeDuMoment, ZoneOfTheMachineInHoursAndMinutes)
{
    // The bias is in minutes and counts the other way from the zone: -330 is 330 minutes ahead of
    // UT, so 5 h 30, written "5.30" and read back as 5.5 hours. Digits after the point are
    // minutes, not a decimal fraction.
    struct Cas {
        int32_t biais;
        const char* texte;
        double heures;
    };
    const Cas cas[] = {{-60, "1", 1},       {-120, "2", 2},       {0, "0", 0},
                       {300, "-5", -5},     {-330, "5.30", 5.5},  {-345, "5.45", 5.75},
                       {210, "-3.30", -3.5}, {-30, "0.30", 0.5},   {30, "-0.30", -0.5},
                       {-765, "12.45", 12.75}};
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteFuseauBiais(c.biais), c.texte) << c.biais;
        EXPECT_DOUBLE_EQ(FuseauVersHeures(TexteFuseauBiais(c.biais)), c.heures) << c.biais;
    }
}

// Each test gets a program folder of its own that starts without a Vildef.def. RepertoireProgramme
// is a global, so TearDown must put it back before later tests look for their files.
class ThemeDuMomentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        dossier = NouveauDossierEssai("moment");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
    }
    void TearDown() override
    {
        RepertoireProgramme = avant;
        fs::remove_all(dossier);
    }
    fs::path dossier;
    std::string avant;
};

TEST_F(ThemeDuMomentTest, RecordOfTheDefaultPlaceAndTheClock)
{
    // The blanks around the town and the latitude must be gone from the record below. The country
    // and the zone name do not appear there: the zone comes from the bias passed in.
    ASSERT_TRUE(EcrireFichierTexte((dossier / "Vildef.def").string(),
                                   {"  Besançon  ", "France", " 47.14 ", "6.01", "Europe/Paris"}));
    // Set beforehand because the call must fill the other fields around the key without erasing
    // it.
    FicheCourante.Cle = "CLE GARDEE";
    std::tm t{};
    t.tm_mday = 3;
    // Months count from 0 in std::tm, so 1 is February, and years count from 1900.
    t.tm_mon = 1;
    t.tm_year = 2026 - 1900;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 33;
    ASSERT_TRUE(PreparerThemeDuMoment(t, -60, nullptr));
    EXPECT_EQ(ChampsFiche(FicheCourante),
              ChampsFiche({"Thème de l'heure", "CLE GARDEE", "03/02/2026", "14h05m33", "Besançon", "47.14", "6.01", "1",
                           "Thème pour la ville par défaut et pour le fuseau paramétré dans Windows"}));
    EXPECT_EQ(TypeTheme, "Natal");

    // A second call replaces the zone of the first: 345 minutes are 5 h 45.
    ASSERT_TRUE(PreparerThemeDuMoment(t, -345, nullptr));
    EXPECT_EQ(FicheCourante.Fuseau, "5.45");
}

TEST_F(ThemeDuMomentTest, MissingDefaultPlaceLeavesTheRecord)
{
    FicheCourante.Nom = "Dupont,Jean";
    std::string erreur;
    EXPECT_FALSE(PreparerThemeDuMoment(std::tm{}, 0, &erreur));
    EXPECT_NE(erreur.find("Vildef.def"), std::string::npos);
    EXPECT_EQ(FicheCourante.Nom, "Dupont,Jean");
}

TEST(TransfertTheme, NatalChartRoundTrip)
{
    ReinitialiserEtat();
    TypeTheme = "Natal";
    FicheCourante = {"Dupont,Jean", "DUPONT", "12/04/1961", "09h15m00", "Lyon",
                     "45.45", "4.51", "1", "Né à la maternité"};
    JourJulien = 2437401.8854166665;  // 17 significant digits
    EqTemps = 0.0123f;
    Positions[1][1] = 0.38743216754321;
    // Given a value although the chart is natal, to check that rows 13 to 15 stay empty all the
    // same.
    AscendantProfecte = 1.5;
    const TLignesTransfert l = LignesTransfertThemeCourant();
    EXPECT_EQ(l[0], "Natal");
    EXPECT_EQ(l[2], "Dupont,Jean");
    // The row keeps 15 significant digits, so the day read back is compared with this rounded
    // value, not with the one assigned above.
    EXPECT_EQ(l[10], "2437401.88541667");
    EXPECT_TRUE(l[13].empty() && l[14].empty() && l[15].empty());
    for (int r = 16; r < NbLignesTransfert; ++r) EXPECT_TRUE(l[r].empty());

    // The state is global: without this reset the checks below would pass on values left over from
    // the writing.
    ReinitialiserEtat();
    FicheCourante.Cle = "AUTRE";
    AscendantProfecte = 2.25;
    RelireLignesTransfert(l);
    EXPECT_EQ(TypeTheme, "Natal");
    EXPECT_EQ(FicheCourante.Nom, "Dupont,Jean");
    EXPECT_EQ(FicheCourante.Comment, "Né à la maternité");
    EXPECT_EQ(FicheCourante.Cle, "AUTRE");  // the key does not travel
    EXPECT_DOUBLE_EQ(JourJulien, 2437401.88541667);
    EXPECT_FLOAT_EQ(EqTemps, 0.0123f);
    EXPECT_NEAR(Positions[1][1], 0.38743216754321, 1e-14);
    EXPECT_EQ(TitreTheme, "Jean Dupont");
    EXPECT_EQ(AscendantProfecte, 2.25);  // untouched for a natal chart
}

TEST(TransfertTheme, SolarReturnCarriesItsAscendantsAndRuler)
{
    ReinitialiserEtat();
    TypeTheme = "RS";
    FicheCourante.Nom = "Martin,Paul";
    JourJulien = 2460000.5;
    AscendantProfecte = 1.234567;
    AscendantDirige = 4.5;
    MaitreTermeAscDirige = 5;
    const TLignesTransfert l = LignesTransfertThemeCourant();
    EXPECT_EQ(l[15], "5");
    ReinitialiserEtat();
    RelireLignesTransfert(l);
    // Whole: the chart's page writes the Ascendants from what its window wrote them from.
    EXPECT_DOUBLE_EQ(AscendantProfecte, 1.234567);
    EXPECT_DOUBLE_EQ(AscendantDirige, 4.5);
    EXPECT_EQ(MaitreTermeAscDirige, 5);
}

TEST(TransfertTheme, LongTextsAreCutAndEmptyNumbersFail)
{
    ReinitialiserEtat();
    TLignesTransfert l;
    l[0] = std::string(30, 'K');
    l[5] = std::string(75, 'v');
    // Rows 10 to 12 need numbers, since an empty one stops the reading with EConvertError; the
    // text rows may stay empty.
    l[10] = "2451545";
    l[11] = "0";
    l[12] = "0";
    RelireLignesTransfert(l);
    EXPECT_EQ(Length(TypeTheme), 25);
    EXPECT_EQ(Length(FicheCourante.Ville), 70);

    TLignesTransfert vide;
    vide[2] = "";
    FicheCourante.Nom = "Avant";
    // Nothing is rolled back on failure, so a caller that catches the exception is left with a
    // partly replaced chart.
    EXPECT_THROW(RelireLignesTransfert(vide), EConvertError);
    EXPECT_EQ(FicheCourante.Nom, "");  // rows before the failing one were taken
}

}  // namespace
