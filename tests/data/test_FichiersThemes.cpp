#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "data/FichiersThemes.h"
#include "support/DossierEssai.h"

namespace fs = std::filesystem;

namespace {

std::string Lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TFicheClient Fiche(const std::string& nom)
{
    TFicheClient f;
    f.Nom = nom;
    f.Cle = CleDeNom(nom);
    f.Date = "01/02/1990";
    f.Heure = "12h00m00";
    f.Ville = "Paris";
    f.Lat = "48.51";
    f.Long = "2.21";
    f.Fuseau = "1.00.00";
    return f;
}

class FichierThemes : public ::testing::Test {
protected:
    fs::path dossier;
    std::string chemin;
    void SetUp() override
    {
        dossier = NouveauDossierEssai("themes");
        chemin = (dossier / "Clients.thz").string();
    }
    void TearDown() override { fs::remove_all(dossier); }

    std::vector<std::string> Noms()
    {
        std::vector<TFicheClient> fiches;
        EXPECT_TRUE(LireFichesThemes(chemin, fiches));
        std::vector<std::string> noms;
        for (const auto& f : fiches) noms.push_back(f.Nom);
        return noms;
    }
};

}  // namespace

TEST(CleDeNom, TrimsFoldsAndRaisesTheName)
{
    EXPECT_EQ(CleDeNom("  Nom , Prénom  "), "NOMPRENOM");
    EXPECT_EQ(CleDeNom("Nom,Prénom"), "NOMPRENOM");
    EXPECT_EQ(CleDeNom("d'Orval, Anne-Sophie"), "DORVALANNESOPHIE");
    EXPECT_EQ(CleDeNom(std::string(40, 'a')), std::string(30, 'A'));
}

TEST(AnsiCompareStr, FrenchCaseSensitiveOrder)
{
    EXPECT_LT(AnsiCompareStr("DUPONT", "DURAND"), 0);
    EXPECT_EQ(AnsiCompareStr("DUPONT", "DUPONT"), 0);
    EXPECT_LT(AnsiCompareStr("ZORRO", "ZZZZZZZZZZZZZ"), 0);
    EXPECT_LT(AnsiCompareStr("123", "ABC"), 0);
    EXPECT_NE(AnsiCompareStr("abc", "ABC"), 0);
    // Not the byte order: an accented letter sorts with its base letter.
    EXPECT_LT(AnsiCompareStr("ÉLODIE", "FABRICE"), 0);
}

// File lists show names in French dictionary order, accents and case folded at first: the
// expected sequence is that of the French short names of ISO 3166-1 (Bélarus between Barbade and
// Belgique, Égypte before Espagne and Éthiopie after États-Unis).
TEST(FichiersDuDossier, FrenchOrderOfTheMatchingFilesOnly)
{
    const fs::path dossier = NouveauDossierEssai("liste-fichiers");
    const std::vector<std::string> attendus = {
        "Bahreïn.cty", "Barbade.cty",   "Bélarus.cty", "Belgique.cty",  "Belize.cty",
        "Bénin.cty",   "Burundi.cty",   "Égypte.cty",  "Équateur.cty",  "Espagne.cty",
        "États-Unis.cty", "Éthiopie.cty", "île Norfolk.cty", "Inde.cty", "ZAMBIE.CTY"};
    for (auto it = attendus.rbegin(); it != attendus.rend(); ++it) std::ofstream(dossier / *it) << "x";
    std::ofstream(dossier / "Belgique.thz") << "x";
    std::ofstream(dossier / "Benin.cty.bak") << "x";
    fs::create_directory(dossier / "Brésil.cty");
    EXPECT_EQ(FichiersDuDossier(dossier.string(), ".cty"), attendus);
    EXPECT_EQ(FichiersDuDossier(dossier.string(), ".thz"), std::vector<std::string>{"Belgique.thz"});
    fs::remove_all(dossier);
}

TEST_F(FichierThemes, NewFileHoldsTheRecordThenTheClosingRecord)
{
    ASSERT_TRUE(CreerFichierThemes(chemin, Fiche("Martin,Claire")));
    const std::string octets = Lire(chemin);
    ASSERT_EQ(octets.size(), 530u);
    const TFicheClient fin = LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data()) + 265);
    EXPECT_EQ(fin, FicheFinDeFichier());
    EXPECT_EQ(fin.Cle, "ZZZZZZZZZZZZZ");
    EXPECT_EQ(fin.Nom, "ZZZ - fin de fichier ZZZ");
    EXPECT_EQ(fin.Date, "01/01/2100");
    EXPECT_EQ(LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data())).Nom, "Martin,Claire");
}

TEST_F(FichierThemes, InsertionLandsAtItsKeyAndKeepsABackupCopy)
{
    ASSERT_TRUE(CreerFichierThemes(chemin, Fiche("Martin,Claire")));
    ASSERT_EQ(InsererFicheThemes(chemin, Fiche("Dupont,Jean")), ResultatInsertion::Inseree);
    const std::string avant = Lire(chemin);
    ASSERT_EQ(InsererFicheThemes(chemin, Fiche("Petit,Luc")), ResultatInsertion::Inseree);
    EXPECT_EQ(Lire(chemin).size(), avant.size() + 265);
    EXPECT_EQ(Lire(dossier / "Clients.thz.bak"), avant);
    EXPECT_FALSE(fs::exists(dossier / "tempo.thz"));
    // After every key but the closing record's: written once, just before it.
    ASSERT_EQ(InsererFicheThemes(chemin, Fiche("Zola,Emile")), ResultatInsertion::Inseree);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Dupont,Jean", "Martin,Claire", "Petit,Luc",
                                                "Zola,Emile", "ZZZ - fin de fichier ZZZ"}));
}

TEST_F(FichierThemes, EqualKeysPutTheLatestFirst)
{
    ASSERT_TRUE(CreerFichierThemes(chemin, Fiche("Martin,Claire")));
    TFicheClient autre = Fiche("MARTIN, Claire");
    autre.Comment = "seconde";
    ASSERT_EQ(InsererFicheThemes(chemin, autre), ResultatInsertion::Inseree);
    std::vector<TFicheClient> fiches;
    ASSERT_TRUE(LireFichesThemes(chemin, fiches));
    ASSERT_EQ(fiches.size(), 3u);
    EXPECT_EQ(fiches[0].Comment, "seconde");
    EXPECT_EQ(fiches[1].Nom, "Martin,Claire");
}

TEST_F(FichierThemes, FilesWithoutClosingRecord)
{
    // An empty file gets the one record; a file of other writers, no closing record, gets a
    // higher key at its end.
    { std::ofstream(chemin, std::ios::binary); }
    ASSERT_EQ(InsererFicheThemes(chemin, Fiche("Martin,Claire")), ResultatInsertion::Inseree);
    EXPECT_EQ(Noms(), std::vector<std::string>{"Martin,Claire"});
    ASSERT_EQ(InsererFicheThemes(chemin, Fiche("Zola,Emile")), ResultatInsertion::Inseree);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"Martin,Claire", "Zola,Emile"}));
}

TEST_F(FichierThemes, FailuresLeaveTheChartFileWhole)
{
    EXPECT_EQ(InsererFicheThemes(chemin, Fiche("Martin,Claire")), ResultatInsertion::FichierAbsent);
    EXPECT_FALSE(fs::exists(chemin));

    // A file with a broken tail is not rewritten (its tail would be lost).
    { std::ofstream(chemin, std::ios::binary) << std::string(300, 'x'); }
    std::string erreur;
    EXPECT_EQ(InsererFicheThemes(chemin, Fiche("Martin,Claire"), &erreur), ResultatInsertion::Erreur);
    EXPECT_NE(erreur.find("265"), std::string::npos);
    EXPECT_EQ(Lire(chemin).size(), 300u);

    // The temporary file cannot be made: the chart file stays as it was.
    ASSERT_TRUE(CreerFichierThemes(chemin, Fiche("Martin,Claire")));
    const std::string avant = Lire(chemin);
    fs::create_directories(dossier / "tempo.thz" / "occupe");
    EXPECT_EQ(InsererFicheThemes(chemin, Fiche("Dupont,Jean"), &erreur), ResultatInsertion::Erreur);
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(Lire(chemin), avant);
}

TEST(NomCopieSauvegarde, ReplacesTheExtension)
{
    EXPECT_EQ(NomCopieSauvegarde("/a/Clients.thz"), "/a/Clients.thz.bak");
    EXPECT_EQ(NomCopieSauvegarde("/a/Source.ths"), "/a/Source.thz.bak");
}
