/*
 * Checks the fixed-size binary records of a client and of a town against fixture files. The client
 * record is written from a struct and compared byte for byte, then read back; the town record is
 * only read. Each field is a length byte followed by room for its capacity, so the offset tables,
 * the sizes and the fixtures have to change together.
 */
#include "VespraChemins.h"
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/FicheClient.h"

namespace {

std::string LireFixture(const char* nom)
{
    // Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty
    // string, which the size assertions stop before a record is read from it.
    std::ifstream f(std::string(VESPRA_TEST_FIXTURES) + "/" + nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The pointer borrows the string's buffer, so the string must outlive its use and stay unmodified.
const uint8_t* Octets(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

}  // namespace

TEST(FicheClient, RecordMatchesItsFixtureByteForByte)
{
    const std::string fixture = LireFixture("fiche_client.bin");
    ASSERT_EQ(fixture.size(), TailleFicheClient);

    TFicheClient f;
    f.Nom = "Cœur,Hélène";
    f.Cle = "CœURHELENE";
    f.Date = "15/03/-044";
    f.Heure = "12h00m00";
    f.Ville = "Rome";
    f.Lat = "41.54";
    f.Long = "12.29";
    f.Fuseau = "0.49.56";
    f.Comment = "Année -44 : l’œuvre d’été";

    const TOctetsFicheClient octets = FicheClientVersOctets(f);
    EXPECT_EQ(std::string(octets.begin(), octets.end()), fixture);
    EXPECT_EQ(LireFicheClient(Octets(fixture)), f);

    // The layout: offsets, capacities, and the record's end.
    const size_t decalages[] = {0, 37, 68, 79, 88, 159, 166, 174, 184};
    // Each offset is the previous one plus the length byte and the capacity: 0 + 1 + 36 = 37, then
    // 37 + 1 + 30 = 68.
    const size_t capacites[] = {36, 30, 10, 8, 70, 6, 7, 9, 80};
    for (size_t k = 0; k < ChampsFicheClient.size(); ++k) {
        EXPECT_EQ(ChampsFicheClient[k].decalage, decalages[k]) << ChampsFicheClient[k].nom;
        EXPECT_EQ(ChampsFicheClient[k].capacite, capacites[k]) << ChampsFicheClient[k].nom;
    }
    EXPECT_EQ(ChampsFicheClient[8].decalage + 1 + ChampsFicheClient[8].capacite, TailleFicheClient);
    // Ten characters, though œ takes two bytes in the UTF-8 source: the length counts the
    // converted bytes.
    EXPECT_EQ(octets[37], 10);                      // length of Cle
    EXPECT_EQ(octets[38 + 1], 0x9C);                // œ in Windows-1252
    EXPECT_EQ(octets[68], 10);                      // the date with its negative year
    // The date's text starts at 69, after its length byte; "15/03/" fills six bytes, so the year
    // starts at 75.
    EXPECT_EQ(std::string(&fixture[75], 4), "-044");
}

TEST(FicheClient, TextsAreCutToTheirCapacityInCharacters)
{
    TFicheClient f;
    f.Nom = std::string(30, 'x') + "éèœàçù-Ω";  // 39 characters, Ω has no byte
    f.Lat = "-45.300";
    f.Comment = "";
    const TOctetsFicheClient octets = FicheClientVersOctets(f);
    const TFicheClient relu = LireFicheClient(octets.data());
    // The capacity of 36 holds the 30 x and six accented letters, which would be 42 bytes in
    // UTF-8.
    EXPECT_EQ(relu.Nom, std::string(30, 'x') + "éèœàçù");
    EXPECT_EQ(relu.Lat, "-45.30");
    EXPECT_EQ(relu.Comment, "");
    // Cutting in memory must give the same result as writing and rereading.
    EXPECT_EQ(CouperFicheClient(f), relu);

    // Bytes after a field's length are not significant to the reader.
    std::string sale = LireFixture("fiche_client.bin");
    sale[68 + 1 + 10 - 1] = 'Z';  // inside Date, but the length 10 covers it: significant
    sale[79 + 1 + 8] = 0;         // Ville's length byte: the town becomes empty
    sale[88 + 1 + 5] = 'Q';       // after Ville's old text: ignored
    const TFicheClient lu = LireFicheClient(Octets(sale));
    EXPECT_EQ(lu.Date, "15/03/-04Z");
    EXPECT_EQ(lu.Ville, "");
    EXPECT_EQ(lu.Lat, "41.54");
}

TEST(FicheVille, RecordMatchesItsFixtureByteForByte)
{
    const std::string fixture = LireFixture("fiche_ville.bin");
    ASSERT_EQ(fixture.size(), TailleFicheVille);

    const TFicheVille v{"Liège", "Wallonie", "50.38", "5.34", "BE", "Europe/Brussels", "LIEGE"};
    EXPECT_EQ(LireFicheVille(Octets(fixture)), v);

    const size_t decalages[] = {0, 71, 102, 109, 117, 120, 151};
    const size_t capacites[] = {70, 30, 6, 7, 2, 30, 30};
    for (size_t k = 0; k < ChampsFicheVille.size(); ++k) {
        EXPECT_EQ(ChampsFicheVille[k].decalage, decalages[k]) << ChampsFicheVille[k].nom;
        EXPECT_EQ(ChampsFicheVille[k].capacite, capacites[k]) << ChampsFicheVille[k].nom;
    }
    EXPECT_EQ(ChampsFicheVille[6].decalage + 1 + ChampsFicheVille[6].capacite, TailleFicheVille);

    TFicheVille longue = v;
    // Three letters against a capacity of two.
    longue.Code = "BEL";
    EXPECT_EQ(CouperFicheVille(longue).Code, "BE");
}
