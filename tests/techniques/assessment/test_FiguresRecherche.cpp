// The figure search over chart files without its window: the planets of a record against
// swetest, the closing record left out, repeats kept once only when equal in every field, the
// order of the rows, and the two result files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "support/DossierEssai.h"
#include "support/EphemeridesAbimees.h"
#include "techniques/assessment/FiguresRecherche.h"

namespace {

// Each test runs in its own folder, where Fichier writes small chart files that
// RechercherFigureDansFichiers then reads for one figure number and one planet count. What comes
// back is checked as a number of hits, a list of rows and an error text. LongitudesFiche and
// LanceRecherche are also called directly, to show that a given record holds a figure before the
// search's answer about it is judged. The program's state is global, so SetUp resets it and sets
// the ephemeris path before any position is computed, and TearDown removes the folder.
class RechercheFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        dossier = NouveauDossierEssai("figures");
    }
    void TearDown() override { std::filesystem::remove_all(dossier); }
    static TFicheClient Personne(const std::string& nom, const std::string& date, const std::string& ville = "Paris")
    {
        // The hour, coordinates and zone are the same whatever the town, so two persons born on
        // one date have the same planets: "Lyon" changes a field of the record but not its chart.
        return TFicheClient{nom, CleDeNom(nom), date, "13h00m00", ville, "48.52", "002.21", "1.00.00", ""};
    }
    std::string Fichier(const std::string& nom, std::vector<TFicheClient> fiches, bool fin = true)
    {
        // With fin false the file ends on its last person, without the closing record. The list is
        // a copy, so the caller's own is not lengthened.
        if (fin) fiches.push_back(FicheFinDeFichier());
        const std::string chemin = (dossier / nom).string();
        // EXPECT rather than ASSERT, because a googletest ASSERT returns without a value and
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(EcrireFichesThemes(chemin, fiches));
        return chemin;
    }
    // The town goes into the label so that namesakes can be told apart in the rows.
    static std::vector<std::string> Noms(const std::vector<TFicheClient>& fiches)
    {
        std::vector<std::string> n;
        for (const TFicheClient& f : fiches) n.push_back(f.Nom + "/" + f.Ville);
        return n;
    }
    std::filesystem::path dossier;
};

// 1 January 1980, 13h00 at zone +1: `swetest -b1.1.1980 -ut12:00 -p0123456789 -fPl`.
TEST_F(RechercheFigures, PlanetsOfARecordAtItsUniversalTime)
{
    // Planets are numbered from 1, so slot 0 is only filler that keeps attendu[k] in step with
    // l[k].
    const double attendu[11] = {0,           280.2244310, 89.7362078,  268.7205028, 312.0137818, 164.0564325,
                                160.1889884, 176.9922216, 234.0715469, 260.9408787, 201.6143411};
    // Marks left in the global tables before the call; they are read again afterwards to show that
    // computing a record does not disturb the open chart.
    Positions[1][1] = 1.5;
    ColonneCalcul = 1;
    TLongitudesFigures l{};
    ASSERT_TRUE(LongitudesFiche(Personne("Essai, T1", "01/01/1980"), l, nullptr));
    // The longitudes are in radians and the reference in degrees, hence the conversion.
    for (int k = 1; k <= 10; ++k) EXPECT_NEAR(l[k] * RadVersDeg, attendu[k], 1e-6) << k;
    // The chart's own tables are left as they were.
    EXPECT_EQ(Positions[1][1], 1.5);
    EXPECT_EQ(ColonneCalcul, 1);

    std::string erreur;
    // A month that is not a number makes the call fail, and the message must quote the faulty
    // date.
    EXPECT_FALSE(LongitudesFiche(Personne("Mauvais", "01/0a/1980"), l, &erreur));
    EXPECT_NE(erreur.find("01/0a/1980"), std::string::npos);
}

TEST_F(RechercheFigures, ClosingRecordIsNoBirth)
{
    // The closing record's chart (1 January 2100) holds a cardinal T-square of its own.
    TLongitudesFigures l{};
    // These two asserts establish the premise: the closing record can be computed like a birth and
    // holds figure 9. Without them, a count of zero below would not show that the search skips it.
    ASSERT_TRUE(LongitudesFiche(FicheFinDeFichier(), l, nullptr));
    ASSERT_TRUE(LanceRecherche(9, l, 10));
    const TResultatFigures r =
        RechercherFigureDansFichiers({Fichier("Seul.thz", {Personne("Autre, Personne", "15/06/1975")})}, 9, 10);
    EXPECT_EQ(r.NbTrouves, 0);
    EXPECT_TRUE(r.Fiches.empty());
}

TEST_F(RechercheFigures, NamesakesStayAndExactRepeatsGo)
{
    const std::string a = Fichier("A.thz", {Personne("Essai, T1", "01/01/1980")});
    const std::string b =
        Fichier("B.thz", {Personne("Essai, T1", "01/01/1980"), Personne("Essai, T1", "01/01/1980", "Lyon")});
    const TResultatFigures r = RechercherFigureDansFichiers({a, b}, 11, 10);
    // NbTrouves counts hits before repeats are removed: one in A.thz and two in B.thz make 3. The
    // rows then drop the second Paris record, equal in every field, and keep the Lyon one.
    EXPECT_EQ(r.NbTrouves, 3);
    EXPECT_EQ(Noms(r.Fiches), (std::vector<std::string>{"Essai, T1/Paris", "Essai, T1/Lyon"}));
}

TEST_F(RechercheFigures, RowsInFileOrderUpToTwoThenByKey)
{
    // One birth moment for all three, so each holds figure 11 and only the order of the rows is at
    // stake.
    const TFicheClient z = Personne("Zola, T1", "01/01/1980"), m = Personne("Martin, T1", "01/01/1980"),
                       b = Personne("Bernard, T1", "01/01/1980");
    EXPECT_EQ(Noms(RechercherFigureDansFichiers({Fichier("Deux.thz", {z, m}, false)}, 11, 10).Fiches),
              (std::vector<std::string>{"Zola, T1/Paris", "Martin, T1/Paris"}));
    // The third row brings in the sort: Zola, Martin, Bernard in the file come out as Bernard,
    // Martin, Zola.
    EXPECT_EQ(Noms(RechercherFigureDansFichiers({Fichier("Trois.thz", {z, m, b}, false)}, 11, 10).Fiches),
              (std::vector<std::string>{"Bernard, T1/Paris", "Martin, T1/Paris", "Zola, T1/Paris"}));
}

TEST_F(RechercheFigures, UnreadableFileStopsTheSearch)
{
    const std::string chemin = (dossier / "Court.thz").string();
    ASSERT_TRUE(EcrireFichierOctets(chemin, std::string(100, 'x')));
    // The readable file comes first and its person holds figure 11, so the empty list shows that
    // hits already made are dropped when a later file fails.
    const TResultatFigures r =
        RechercherFigureDansFichiers({Fichier("A.thz", {Personne("Essai, T1", "01/01/1980")}), chemin}, 11, 10);
    EXPECT_FALSE(r.Erreur.empty());
    EXPECT_NE(r.Erreur.find("Court.thz"), std::string::npos) << r.Erreur;
    EXPECT_TRUE(r.Fiches.empty());
}

namespace {

// A record whose places the library cannot compute (a damaged ephemeris file) stops the search:
// it names the damaged file and finds nothing, neither among the records before it nor from
// places never computed (every body at 0° Aries would hold many a figure).
TEST_F(RechercheFigures, ADamagedEphemerisFileStopsTheSearchAndFindsNothing)
{
    std::vector<TFicheClient> fiches;
    // Births from 15/01/1750 to 15/06/1750; the single digit after the "0" limits this pattern to
    // nine months.
    for (int i = 0; i < 6; ++i) fiches.push_back(Personne("Ancien, N" + std::to_string(i), "15/0" + std::to_string(i + 1) + "/1750"));
    fiches.push_back(Personne("Recent, Paul", "15/06/1901"));
    fiches.push_back(Personne("Recent, Anne", "15/06/1950"));
    const std::string chemin = Fichier("Siecles.thz", fiches);
    // sepl_18.se1 serves the years from 1800, so the 1750 records can still be computed and the
    // failure comes at the 1901 one. The damaged copy must live as long as the searches below.
    const TEphemeridesAbimees abimees("figures-ephe", {"sepl_18.se1"});
    for (uint8_t item : {uint8_t(1), uint8_t(9), uint8_t(11)}) {
        SCOPED_TRACE(int(item));
        const TResultatFigures r = RechercherFigureDansFichiers({chemin}, item, 10);
        EXPECT_NE(r.Erreur.find(abimees.Endommage("sepl_18.se1")), std::string::npos) << r.Erreur;
        EXPECT_TRUE(r.Fiches.empty());
        EXPECT_EQ(r.NbTrouves, 0);
        // A failure is told through Erreur alone; it does not count as an interrupted search.
        EXPECT_FALSE(r.Interrompue);
    }
}

}  // namespace

TEST_F(RechercheFigures, ResultFilesNamedAfterTheFigure)
{
    // The root is the item on two digits, "a" for seven planets or "b" for ten, the figure's name,
    // then " sur " and the planet count.
    EXPECT_EQ(RacineFichiersFigure(11, 10), "11b T Carré Mutable sur 10");
    EXPECT_EQ(RacineFichiersFigure(0, 7), "00a Doigt de Dieu sur 7");
    EXPECT_EQ(RacineFichiersFigure(9, 7), "09a T  Carré Cardinal sur 7");

    const TFicheClient z = Personne("Zola, T1", "01/01/1980"), b = Personne("Bernard, T1", "01/01/1980");
    std::string erreur;
    const std::string racine = (dossier / "13b Cerf-volant harmonieux sur 10").string();
    ASSERT_TRUE(EcrireFichiersFigure(racine, {z, b}, &erreur)) << erreur;
    std::vector<TFicheClient> thz, thf;
    ASSERT_TRUE(LireFichesThemes(racine + ".thz", thz));
    ASSERT_TRUE(LireFichesThemes(racine + ".thf", thf));
    // The .thz is sorted by key and closed by the end record, while the .thf keeps the order given
    // and has no end record. Passing Zola before Bernard makes the two orders differ.
    EXPECT_EQ(thz, (std::vector<TFicheClient>{b, z, FicheFinDeFichier()}));
    EXPECT_EQ(thf, (std::vector<TFicheClient>{z, b}));
    // Nothing else is left in the folder (but the writers' lock): no temporary file outlives the writing.
    std::vector<std::string> restes;
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        if (e.path().filename() != NomFichierVerrou) restes.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before comparison.
    std::sort(restes.begin(), restes.end());
    EXPECT_EQ(restes, (std::vector<std::string>{"13b Cerf-volant harmonieux sur 10.thf",
                                                "13b Cerf-volant harmonieux sur 10.thz"}));

    // The folder and the extension play no part in the reading, and the caption keeps the space
    // that follows the letter. A name without the prefix, or with a one-digit item, is refused.
    struct Cas {
        const char* nom;
        bool lu;
        int item, N;
        const char* legende;
    } cas[] = {{"13b Cerf-volant harmonieux sur 10.thf", true, 13, 10, " Cerf-volant harmonieux sur 10"},
               {"/x/y/05a Grand Carré Cardinal sur 7.thd", true, 5, 7, " Grand Carré Cardinal sur 7"},
               {"Liste.thf", false, 0, 0, ""},
               {"1b Yod.thf", false, 0, 0, ""}};
    for (const Cas& c : cas) {
        TNomFichierFigure n;
        ASSERT_EQ(LireNomFichierFigure(c.nom, n), c.lu) << c.nom;
        if (!c.lu) continue;
        EXPECT_EQ(n.Item, c.item) << c.nom;
        EXPECT_EQ(n.N, c.N) << c.nom;
        EXPECT_EQ(n.Legende, c.legende) << c.nom;
    }
}

// Every example file shipped holds three fictitious births at Paris, each of which holds the
// figure the file is named after, among the planets its name gives.
TEST_F(RechercheFigures, ShippedExamplesHoldTheirFigure)
{
    int fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(VESPRA_RESOURCES_DIR)) {
        if (e.path().extension() != ".thd") continue;
        ++fichiers;
        const std::string nom = e.path().filename().string();
        TNomFichierFigure n;
        ASSERT_TRUE(LireNomFichierFigure(nom, n)) << nom;
        // Rebuilding the name from the item and planet count read out of it also checks the
        // figure's spelling, which the reading alone would not.
        EXPECT_EQ(nom, RacineFichiersFigure(n.Item, n.N) + ".thd");
        std::vector<TFicheClient> fiches;
        ASSERT_TRUE(LireFichesThemes(e.path().string(), fiches)) << nom;
        // Exactly three records: these files carry no closing record.
        ASSERT_EQ(fiches.size(), 3u) << nom;
        for (size_t k = 0; k < fiches.size(); ++k) {
            EXPECT_EQ(fiches[k].Nom, "Exemple " + std::to_string(k + 1) + ", " + ItemsFigures[n.Item]) << nom;
            EXPECT_EQ(fiches[k].Ville, "Paris") << nom;
            TLongitudesFigures l{};
            ASSERT_TRUE(LongitudesFiche(fiches[k], l, nullptr)) << nom;
            EXPECT_TRUE(LanceRecherche(n.Item, l, n.N)) << nom << " " << fiches[k].Date;
        }
    }
    // One entry of the figure list is a separator that no chart can match, hence one file fewer
    // than entries. The count also keeps the test from passing on a folder without examples.
    EXPECT_EQ(fichiers, NbItemsFigures - 1);
}

}  // namespace
