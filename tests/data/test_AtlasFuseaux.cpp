#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Atlas.h"
#include "data/Fuseaux.h"
#include "support/DossierEssai.h"

namespace fs = std::filesystem;

namespace {

// An atlas file of the given keys, in the given order.
std::string AtlasDeCles(const fs::path& chemin, const std::vector<std::string>& cles)
{
    std::string octets;
    for (const std::string& cle : cles) {
        TFicheVille v;
        v.Ville = cle;
        v.Cle = cle;
        const TOctetsFicheVille o = FicheVilleVersOctets(v);
        octets.append(reinterpret_cast<const char*>(o.data()), o.size());
    }
    EXPECT_TRUE(EcrireFichierOctets(chemin.string(), octets));
    return chemin.string();
}

class Atlas : public ::testing::Test {
protected:
    fs::path dossier;
    void SetUp() override
    {
        dossier = NouveauDossierEssai("atlas");
    }
    void TearDown() override { fs::remove_all(dossier); }
};

}  // namespace

TEST_F(Atlas, SearchFindsTheTypedTextAroundTheMatch)
{
    TFichierAtlas atlas;
    ASSERT_TRUE(atlas.Ouvrir(CheminFichier("France.cty")));
    ASSERT_GT(atlas.NombreFiches(), 1000);
    // Lower case typed, upper-case keys: the match lies within the rows shown around it.
    for (const std::string texte : {"paris", "Lyon", "marseille", "strasb"}) {
        const int32_t m = ChercherDansAtlas(atlas, texte);
        const int32_t f = PremiereFicheAffichee(m, 10, 20, atlas.NombreFiches());
        const auto fiches = LireFichesAffichees(atlas, f, 20);
        ASSERT_EQ(fiches.size(), 20u);
        bool trouve = false;
        for (const auto& v : fiches)
            trouve = trouve || CompareText(Copy(v.Cle, 1, Length(texte)), texte) == 0;
        EXPECT_TRUE(trouve) << texte;
    }
    // Empty text shows the first rows; a text beyond every key the last ones.
    EXPECT_EQ(PremiereFicheAffichee(ChercherDansAtlas(atlas, ""), 10, 20, atlas.NombreFiches()), 0);
    EXPECT_EQ(PremiereFicheAffichee(ChercherDansAtlas(atlas, "zzzzzzzz"), 10, 20, atlas.NombreFiches()),
              atlas.NombreFiches() - 20);
}

TEST_F(Atlas, TownsFoundByTheirFrenchNamesInTheirOwnRegionAndZone)
{
    // Regions and zones as GeoNames gives them, the regions in French where a French name is
    // known (Alger, Vienne, named after their seats); capitals under their usual French names.
    struct Cas {
        const char* fichier;
        const char* tape;
        const char* ville;
        const char* region;
        const char* code;
        const char* fuseau;
    };
    const Cas cas[] = {
        {"Japon.cty", "tokyo", "Tokyo", "Tokyo", "JP", "Asia/Tokyo"},
        {"Algérie.cty", "alger", "Alger", "Alger", "DZ", "Africa/Algiers"},
        {"Autriche.cty", "vienne", "Vienne", "Vienne", "AT", "Europe/Vienna"},
        {"Algérie.cty", "adrar", "Adrar", "Adrar", "DZ", "Africa/Algiers"},
        {"Belgique.cty", "Bruxelles", "Bruxelles", "Brussels Capital", "BE", "Europe/Brussels"},
        {"Finlande.cty", "oulu", "Oulu", "North Ostrobothnia", "FI", "Europe/Helsinki"},
        {"Kosovo.cty", "prist", "Pristina", "Pristina", "XK", "Europe/Belgrade"},
        {"Portugal.cty", "moncao", "Monção", "Viana do Castelo", "PT", "Europe/Lisbon"},
        {"Royaume-Uni.cty", "londres", "Londres", "England", "GB", "Europe/London"},
        {"Égypte.cty", "lecaire", "Le Caire", "Cairo", "EG", "Africa/Cairo"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ville);
        TFichierAtlas atlas;
        if (!atlas.Ouvrir(CheminFichier(c.fichier))) {
            ADD_FAILURE() << c.fichier << " cannot be opened";
            continue;
        }
        const int32_t n = atlas.NombreFiches();
        const int32_t f = PremiereFicheAffichee(ChercherDansAtlas(atlas, c.tape), 10, 20, n);
        bool trouve = false;
        for (const TFicheVille& v : LireFichesAffichees(atlas, f, 20)) {
            if (v.Ville != c.ville) continue;
            trouve = true;
            EXPECT_EQ(v.Region, c.region);
            EXPECT_EQ(v.Code, c.code);
            EXPECT_EQ(v.Fuseau, c.fuseau);
        }
        EXPECT_TRUE(trouve);
    }
}

TEST_F(Atlas, SmallFilesAndOnlyFifteenCharactersCount)
{
    TFichierAtlas atlas;
    ASSERT_TRUE(atlas.Ouvrir(AtlasDeCles(dossier / "Petit.cty", {})));
    EXPECT_EQ(ChercherDansAtlas(atlas, "X"), 0);
    EXPECT_EQ(PremiereFicheAffichee(-3, 8, 16, 0), 0);
    EXPECT_TRUE(LireFichesAffichees(atlas, 0, 16).empty());

    ASSERT_TRUE(atlas.Ouvrir(AtlasDeCles(dossier / "Trois.cty", {"AAA", "BBB", "CCC"})));
    EXPECT_EQ(PremiereFicheAffichee(ChercherDansAtlas(atlas, "ccc"), 8, 16, 3), 0);
    EXPECT_EQ(LireFichesAffichees(atlas, 0, 16).size(), 3u);

    std::vector<std::string> cles;
    for (char c = 'A'; c <= 'Z'; ++c) cles.push_back(std::string(15, 'M') + c);
    ASSERT_TRUE(atlas.Ouvrir(AtlasDeCles(dossier / "Long.cty", cles)));
    // The sixteenth character is not compared: every key equals the target at the first probe.
    EXPECT_EQ(ChercherDansAtlas(atlas, std::string(15, 'm') + "Z"), 13);
    EXPECT_EQ(PaysDeFichierAtlas("/x/Bolivie, état plurinational de.cty"),
              "Bolivie, état plurinational de");
}

TEST(VilleDefaut, RoundTripThroughTheProgramFolder)
{
    TVilleDefaut avant;
    ASSERT_TRUE(LireVilleDefaut(avant));
    TVilleDefaut v{"Liège", "", "50.38", "5.34", ""};
    ASSERT_TRUE(EcrireVilleDefaut(v));
    std::string octets;
    ASSERT_TRUE(LireFichierOctets(CheminFichier("Vildef.def"), octets));
    EXPECT_EQ(octets, "Li\xe8ge\r\n\r\n50.38\r\n5.34\r\n\r\n");
    TVilleDefaut relu;
    ASSERT_TRUE(LireVilleDefaut(relu));
    EXPECT_EQ(relu.Ville, "Liège");
    EXPECT_EQ(relu.Zone, "");
    ASSERT_TRUE(EcrireVilleDefaut(avant));
}

TEST(Fuseaux, ParisThroughTheYears)
{
    std::string cle;
    ASSERT_TRUE(CleDeZone("Europe/Paris", cle));
    ASSERT_FALSE(cle.empty());
    auto regime = [&](const char* date, const char* heure) {
        return RegimeDesChamps(cle, date, heure, "00");
    };
    EXPECT_EQ(regime("15/01/1990", "12h00").fuseau, "01.00.00");
    EXPECT_EQ(regime("15/07/1990", "12h00").fuseau, "02.00.00");
    // Before legal time: local mean time, which the zone check turns into the longitude's.
    const TRegime ancien = regime("01/01/1880", "12h00");
    EXPECT_EQ(ancien.etat, EtatRegime::HeureLocale);
    EXPECT_EQ(ancien.fuseau, "L");
    EXPECT_EQ(VerifierTexteFuseau(ancien.fuseau, "2.21"), FormaterLongitudeEnFuseau("2.21"));
    EXPECT_EQ(FormaterLongitudeEnFuseau("2.21"), "00.09.24");
    // The database ends on 1 January 2050; the last period applies up to it.
    EXPECT_EQ(regime("31/12/2049", "23h59").etat, EtatRegime::Fuseau);
    EXPECT_EQ(regime("31/12/2049", "23h59").fuseau, "01.00.00");
    EXPECT_EQ(regime("01/01/2050", "00h00").etat, EtatRegime::AuDelaLimite);
    EXPECT_THROW(regime("xx/01/1990", "12h00"), EConvertError);
}

TEST(Fuseaux, ChangeInstantsBelongToThePeriodBefore)
{
    std::string cle;
    ASSERT_TRUE(CleDeZone("Europe/Paris", cle));
    // Summer time 1990 began on 25 March at 1h UT, 3h on the summer clock: up to 3h00 itself
    // the clock time is given winter time.
    EXPECT_EQ(RegimeDesChamps(cle, "25/03/1990", "03h00", "00").fuseau, "01.00.00");
    EXPECT_EQ(RegimeDesChamps(cle, "25/03/1990", "03h00", "01").fuseau, "02.00.00");
    // Unknown names and keys leave the field to the caller.
    ASSERT_TRUE(CleDeZone("Europe/Atlantis", cle));
    EXPECT_EQ(cle, "");
    EXPECT_EQ(RegimeALaDate("Z9999", 2451545.0).etat, EtatRegime::CleInconnue);
    ASSERT_TRUE(CleDeZone("America/New_York", cle));
    EXPECT_EQ(RegimeDesChamps(cle, "15/01/1990", "12h00", "00").fuseau, "-05.00.00");
    ASSERT_TRUE(CleDeZone("Asia/Kolkata", cle));
    EXPECT_EQ(RegimeDesChamps(cle, "15/01/1990", "12h00", "00").fuseau, "05.30.00");
}

TEST(Fuseaux, ZoneFieldCheck)
{
    EffacerMessagesEnregistres();
    EXPECT_EQ(VerifierTexteFuseau("  -5.30 ", "0.00"), "-5.30");
    EXPECT_EQ(VerifierTexteFuseau("l", "-122.25"), "-08.09.40");
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_EQ(VerifierTexteFuseau("1,5", "0.00"), "");
    EXPECT_EQ(VerifierTexteFuseau("+1", "0.00"), "");
    EXPECT_EQ(VerifierTexteFuseau(".5", "0.00"), "");
    ASSERT_EQ(MessagesEnregistres().size(), 3u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "N'entrez que des chiffres et des \".\"  ");
    EXPECT_EQ(MessagesEnregistres()[1].texte, "N'entrez que des chiffres et des \".\"  ");
    EXPECT_EQ(MessagesEnregistres()[2].texte,
              "N'entrez que la lettre L ou des chiffres, séparés par des points");
    EffacerMessagesEnregistres();
}

namespace {

// A program folder of the test's own holding only the two zone files given.
class FuseauxAbimes : public ::testing::Test {
protected:
    fs::path dossier;
    std::string avant = RepertoireProgramme;
    void SetUp() override
    {
        dossier = NouveauDossierEssai("fuseaux");
        RepertoireProgramme = dossier.string() + "/";
    }
    void TearDown() override
    {
        RepertoireProgramme = avant;
        fs::remove_all(dossier);
    }
    void Ecrire(const char* nom, const std::string& octets)
    {
        ASSERT_TRUE(EcrireFichierOctets(CheminFichier(nom), octets));
    }
};

}  // namespace

TEST_F(FuseauxAbimes, IndexErrorsNameTheFileAndTheLine)
{
    struct Cas {
        const char* index;
        const char* nom;
        bool lu;
        const char* cle;     // when read
        const char* erreur;  // when not
    };
    const Cas cas[] = {
        {"", "Europe/Paris", false, "", "Le fichier Zones_Numbers.tzn ne contient aucun fuseau"},
        {"\r\n  \r\n", "Europe/Paris", false, "", "Le fichier Zones_Numbers.tzn ne contient aucun fuseau"},
        {"Europe/Paris\tZ1\r\nEurope/Rome Z2\r\nEurope/Oslo\tZ3\r\n", "Europe/Oslo", false, "",
         "Erreur de lecture du fichier Zones_Numbers.tzn, ligne 2 : « Europe/Rome Z2 » n'a pas de "
         "tabulation avant la clé du fuseau"},
        {"Europe/Paris\tZ1\r\nEurope/Oslo\t\r\n", "Europe/Oslo", false, "",
         "Erreur de lecture du fichier Zones_Numbers.tzn, ligne 2 : le fuseau « Europe/Oslo » n'a "
         "pas de clé"},
        // The reading stops at the match; a name the index lacks stays silent.
        {"Europe/Paris\tZ1\r\nEurope/Rome Z2\r\n", "Europe/Paris", true, "Z1", ""},
        {"Europe/Paris\tZ1\r\n", "Europe/Atlantis", true, "", ""},
    };
    for (const Cas& c : cas) {
        Ecrire("Zones_Numbers.tzn", c.index);
        std::string cle = "avant", erreur;
        EXPECT_EQ(CleDeZone(c.nom, cle, &erreur), c.lu) << c.index;
        EXPECT_EQ(cle, c.cle) << c.index;
        EXPECT_EQ(erreur, c.erreur) << c.index;
    }
}

TEST_F(FuseauxAbimes, DatabaseErrorsNameTheFileAndTheLine)
{
    struct Cas {
        const char* base;
        EtatRegime etat;
        const char* texte;  // the zone text, or the error
    };
    const char* autre = "Z0\tAfrica/Abidjan\t-1830383032\t0\tGMT\t0\t\r\n";
    const Cas cas[] = {
        {"Z1\tEurope/Oslo\t-2366755200\t3600\tCET\t0\t\r\nZ1\tEurope/Oslo\t94668O000\t7200\tCEST\t1\t\r\n",
         EtatRegime::Erreur,
         "Erreur de lecture du fichier TZDBVsp.tzb, ligne 3 : '94668O000' n'est pas une valeur à "
         "virgule flottante correcte"},
        // The offset field has no TAB after it: it reads as empty.
        {"Z1\tEurope/Oslo\t-2366755200\t3600\r\n", EtatRegime::Erreur,
         "Erreur de lecture du fichier TZDBVsp.tzb, ligne 2 : '' n'est pas une valeur à virgule "
         "flottante correcte"},
        {"Z0\tAfrica/Abidjan\tx\t0\tGMT\t0\t\r\nZ1\tEurope/Oslo\t-2366755200\t3600\tCET\t0\t\r\n",
         EtatRegime::Fuseau, "01.00.00"},
    };
    for (const Cas& c : cas) {
        Ecrire("TZDBVsp.tzb", std::string(autre) + c.base);
        const TRegime r = RegimeALaDate("Z1", 2451545.0);
        EXPECT_EQ(r.etat, c.etat) << c.base;
        EXPECT_EQ(c.etat == EtatRegime::Erreur ? r.erreur : r.fuseau, c.texte) << c.base;
    }
}
