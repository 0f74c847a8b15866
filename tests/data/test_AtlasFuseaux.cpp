#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unistd.h>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/Atlas.h"
#include "data/Fuseaux.h"
#include "support/AtlasEssai.h"
#include "support/DossierEssai.h"

namespace fs = std::filesystem;

namespace {

// An atlas file of the given keys, in the given order.
std::string AtlasDeCles(const fs::path& chemin, const std::vector<std::string>& cles)
{
    std::vector<TFicheVille> villes;
    for (const std::string& cle : cles) {
        TFicheVille v;
        v.Ville = cle;
        v.Cle = cle;
        villes.push_back(v);
    }
    EXPECT_TRUE(EcrireAtlasEssai(chemin, villes));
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

// Every town of every shipped atlas file: a latitude or longitude that rounds to the equator or
// the prime meridian reads "0.00", not "-0.00" (Luz-Saint-Sauveur, Hautes-Pyrénées, showed
// "-0.00"), and every one reads as a number of its format.
TEST(AtlasLivre, NoCoordinateReadsMinusZero)
{
    const std::string livres = std::string(VESPRA_RESOURCES_DIR) + "/";
    const std::vector<std::string> fichiers = FichiersAtlas(livres);
    ASSERT_GT(fichiers.size(), 100u);
    std::vector<std::string> fautes;
    size_t villes = 0;
    for (const std::string& fichier : fichiers) {
        TFichierAtlas atlas;
        ASSERT_TRUE(atlas.Ouvrir(livres + fichier)) << fichier;
        for (int32_t n = 0; n < atlas.NombreFiches(); ++n) {
            const TFicheVille v = atlas.Fiche(n);
            ++villes;
            for (const std::string& c : {v.Lat, v.Long}) {
                const bool negatif = !c.empty() && c[0] == '-';
                const bool zero = c.find_first_not_of("-0.") == std::string::npos;
                if ((negatif && zero) || !VerifierLatitude(v.Lat) || !VerifierLongitude(v.Long))
                    if (fautes.size() < 20) fautes.push_back(fichier + ": " + v.Ville + " " + v.Lat + " " + v.Long);
            }
        }
    }
    EXPECT_GT(villes, 10000u);
    std::string rapport;
    for (const std::string& f : fautes) rapport += f + "\n";
    EXPECT_TRUE(fautes.empty()) << rapport;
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

TEST(Fuseaux, ChangeInstantsBelongToThePeriodTheyOpen)
{
    std::string cle;
    ASSERT_TRUE(CleDeZone("Europe/Paris", cle));
    // Summer time 1990 began on 25 March at 1h UT, 2h on the winter clock, 3h on the summer one:
    // 3h00 itself is summer time, 2h59 was never shown by any clock, 1h59 is winter time.
    EXPECT_EQ(RegimeDesChamps(cle, "25/03/1990", "03h00", "00").fuseau, "02.00.00");
    EXPECT_EQ(RegimeDesChamps(cle, "25/03/1990", "02h59", "59").etat, EtatRegime::HeureInexistante);
    EXPECT_EQ(RegimeDesChamps(cle, "25/03/1990", "01h59", "59").fuseau, "01.00.00");
    // Unknown names and keys leave the field to the caller.
    ASSERT_TRUE(CleDeZone("Europe/Atlantis", cle));
    EXPECT_EQ(cle, "");
    EXPECT_EQ(RegimeDesChamps("Z9999", "01/01/2000", "12h00", "00").etat, EtatRegime::CleInconnue);
    ASSERT_TRUE(CleDeZone("America/New_York", cle));
    EXPECT_EQ(RegimeDesChamps(cle, "15/01/1990", "12h00", "00").fuseau, "-05.00.00");
    ASSERT_TRUE(CleDeZone("Asia/Kolkata", cle));
    EXPECT_EQ(RegimeDesChamps(cle, "15/01/1990", "12h00", "00").fuseau, "05.30.00");
}

// The changes of a zone in a year as this machine's tz database tells them (`zdump`, another
// program reading the system's compiled zones): UT instant in seconds since 1970, offsets before
// and after in seconds east.
struct TChangementZdump {
    int64_t instant;
    int32_t avant, apres;
};

std::vector<TChangementZdump> ChangementsZdump(const std::string& zone, int annee)
{
    const std::string commande = "zdump -v -c " + std::to_string(annee) + "," +
                                 std::to_string(annee + 1) + " " + zone + " 2>/dev/null";
    std::vector<std::pair<int64_t, int32_t>> lignes;  // (UT seconds, offset)
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return {};
    char tampon[512];
    while (fgets(tampon, sizeof tampon, f)) {
        const std::string l = tampon;
        const size_t ut = l.find(" UT = "), off = l.find("gmtoff=");
        if (ut == std::string::npos || off == std::string::npos) continue;
        std::tm t{};
        // "America/New_York  Sun Mar 10 07:00:00 2024 UT = ..."
        const std::string date = l.substr(zone.size() + 2, ut - zone.size() - 2);
        if (!strptime(date.c_str(), "%a %b %d %H:%M:%S %Y", &t)) continue;
        lignes.push_back({int64_t(timegm(&t)), std::atoi(l.c_str() + off + 7)});
    }
    pclose(f);
    std::vector<TChangementZdump> changements;
    // The last second before a change, then the first after; a change of name alone keeps the
    // clock.
    for (size_t i = 0; i + 1 < lignes.size(); ++i)
        if (lignes[i + 1].first == lignes[i].first + 1 && lignes[i + 1].second != lignes[i].second)
            changements.push_back({lignes[i + 1].first, lignes[i].second, lignes[i + 1].second});
    return changements;
}

// The Julian day of a local clock time given as seconds since 1970 on that clock.
// The period the entry window finds for a clock time (seconds since 1970 on the local clock),
// typed in its date, time and seconds fields.
TRegime RegimeHorlogeLocale(const std::string& cle, int64_t secondesLocales)
{
    const time_t t = static_cast<time_t>(secondesLocales);
    std::tm h{};
    gmtime_r(&t, &h);
    char date[40], heure[32], secondes[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", h.tm_mday, h.tm_mon + 1, h.tm_year + 1900);
    std::snprintf(heure, sizeof heure, "%02dh%02d", h.tm_hour, h.tm_min);
    std::snprintf(secondes, sizeof secondes, "%02d", h.tm_sec);
    return RegimeDesChamps(cle, date, heure, secondes);
}

// Every change of three zones in years from the first legal times to the database's end, both
// hemispheres: the first minute of the new offset on its own clock takes the new offset, the last
// minute before the change on the old clock the old one; a clock time the clocks jumped over
// belongs to no period, and one that came twice takes the later period.
TEST(Fuseaux, LegalTimeAtEachChangeAgreesWithTheSystemZones)
{
    struct Cas {
        const char* zone;
        std::vector<int> annees;
    };
    const Cas cas[] = {
        {"America/New_York", {1918, 1945, 1967, 1974, 1987, 2007, 2024, 2049}},
        {"Europe/Paris", {1911, 1916, 1940, 1945, 1976, 1996, 2024, 2049}},
        {"Australia/Sydney", {1917, 1942, 1971, 1987, 2008, 2024, 2049}},
    };
    int changements = 0, printemps = 0, automnes = 0;
    for (const Cas& c : cas) {
        std::string cle;
        ASSERT_TRUE(CleDeZone(c.zone, cle)) << c.zone;
        ASSERT_FALSE(cle.empty()) << c.zone;
        for (int annee : c.annees) {
            const std::vector<TChangementZdump> liste = ChangementsZdump(c.zone, annee);
            ASSERT_FALSE(liste.empty()) << c.zone << " " << annee << ": zdump gives no change";
            for (const TChangementZdump& z : liste) {
                ++changements;
                const std::string ou = std::string(c.zone) + " " + std::to_string(z.instant);
                const int64_t nouveau = z.instant + z.apres, ancien = z.instant + z.avant;
                auto fuseau = [&](int64_t local) { return RegimeHorlogeLocale(cle, local); };
                const TRegime premier = fuseau(nouveau);
                EXPECT_EQ(premier.etat, EtatRegime::Fuseau) << ou;
                EXPECT_EQ(premier.fuseau, FormaterSecondesEnFuseau(z.apres)) << ou;
                EXPECT_EQ(fuseau(nouveau + 60).fuseau, FormaterSecondesEnFuseau(z.apres)) << ou;
                const int64_t avant = std::min(nouveau, ancien) - 60;
                EXPECT_EQ(fuseau(avant).fuseau, FormaterSecondesEnFuseau(z.avant)) << ou;
                if (z.apres > z.avant) {
                    ++printemps;
                    // The hour skipped: from the old clock's change to the new clock's.
                    for (int64_t local : {ancien, (ancien + nouveau) / 2, nouveau - 60}) {
                        const TRegime r = fuseau(local);
                        EXPECT_EQ(r.etat, EtatRegime::HeureInexistante) << ou << " " << local;
                        EXPECT_EQ(r.debutSaut, double(ancien)) << ou;
                        EXPECT_EQ(r.finSaut, double(nouveau)) << ou;
                    }
                } else {
                    ++automnes;
                    // The hour seen twice keeps the later offset, up to the old clock's change.
                    EXPECT_EQ(fuseau(ancien - 60).fuseau, FormaterSecondesEnFuseau(z.apres)) << ou;
                    EXPECT_EQ(fuseau(ancien).fuseau, FormaterSecondesEnFuseau(z.apres)) << ou;
                }
            }
        }
    }
    EXPECT_GT(printemps, 20);
    EXPECT_GT(automnes, 20);
    std::printf("%d changes checked against zdump (%d forward, %d back)\n", changements, printemps,
                automnes);

    // The ends of the table of eras: before any legal time, local mean time; from 2050 on,
    // nothing.
    std::string cle;
    ASSERT_TRUE(CleDeZone("America/New_York", cle));
    EXPECT_EQ(RegimeDesChamps(cle, "10/03/1500", "03h00", "00").etat, EtatRegime::HeureLocale);
    EXPECT_EQ(RegimeDesChamps(cle, "10/03/2060", "03h00", "00").etat, EtatRegime::AuDelaLimite);
}

// The warning names the time field, the time and date typed and the span the clocks skipped.
TEST(Fuseaux, SkippedHourWarning)
{
    std::string cle;
    ASSERT_TRUE(CleDeZone("America/New_York", cle));
    const TRegime r = RegimeDesChamps(cle, "10/03/2024", "02h30", "00");
    ASSERT_EQ(r.etat, EtatRegime::HeureInexistante);
    EXPECT_EQ(MessageHeureInexistante(r, "10/03/2024", "02h30"),
              "Heure : 02h30 n'existe pas le 10/03/2024 à ce fuseau horaire : les horloges ont "
              "avancé de 02h00 à 03h00.\r\nCorrigez l'heure ; le thème n'est pas calculé.");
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
        const TRegime r = RegimeDesChamps("Z1", "01/01/2000", "12h00", "00");
        EXPECT_EQ(r.etat, c.etat) << c.base;
        EXPECT_EQ(c.etat == EtatRegime::Erreur ? r.erreur : r.fuseau, c.texte) << c.base;
    }
}

}  // namespace
