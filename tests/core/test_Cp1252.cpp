#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "support/DossierEssai.h"

TEST(Cp1252, EveryByteOf0x80To0x9F)
{
    const char* attendus[32] = {"€", "\u0081", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š",
                                "‹", "Œ", "\u008D", "Ž", "\u008F", "\u0090", "‘", "’", "“",
                                "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\u009D", "ž", "Ÿ"};
    for (int k = 0; k < 32; ++k) {
        const std::string octet(1, static_cast<char>(0x80 + k));
        EXPECT_EQ(Cp1252VersUtf8(octet), attendus[k]) << std::hex << 0x80 + k;
        EXPECT_EQ(Utf8VersCp1252(attendus[k]), octet) << std::hex << 0x80 + k;
    }
    // Every byte string survives the round trip.
    std::string tous;
    for (int o = 0; o < 256; ++o) tous += static_cast<char>(o);
    EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(tous)), tous);

    EXPECT_EQ(Cp1252VersUtf8("\xE9\x9C\xE0"), "éœà");
    // Characters the code page lacks, and the C1 controls it uses for letters, become '?'.
    EXPECT_EQ(Utf8VersCp1252("Łódź ✓ \u0080"), "?\xF3""d? ? ?");
    // A byte that is not UTF-8 is taken as already encoded.
    EXPECT_EQ(Utf8VersCp1252("caf\xE9"), "caf\xE9");
}

TEST(Cp1252, ShortStrings)
{
    uint8_t champ[1 + 6];
    std::fill(std::begin(champ), std::end(champ), 0xAA);
    EcrireChaineCourte(champ, 6, "Chloé");
    const uint8_t attendu[] = {5, 'C', 'h', 'l', 'o', 0xE9, 0};
    EXPECT_TRUE(std::equal(std::begin(champ), std::end(champ), std::begin(attendu)));
    EXPECT_EQ(LireChaineCourte(champ, 6), "Chloé");

    // Cut to the capacity in characters: six accented letters, six bytes.
    EcrireChaineCourte(champ, 6, "éèêëœàù");
    EXPECT_EQ(champ[0], 6);
    EXPECT_EQ(LireChaineCourte(champ, 6), "éèêëœà");

    // Bytes after the length are ignored; a damaged length stays inside the field.
    const uint8_t sale[] = {2, 'o', 'k', 'x', 'y', 'z', 'w'};
    EXPECT_EQ(LireChaineCourte(sale, 6), "ok");
    const uint8_t abime[] = {200, 'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(LireChaineCourte(abime, 6), "abcdef");
}

TEST(Cp1252, TextFiles)
{
    // UTF-8 when the whole content is valid UTF-8, otherwise Windows-1252.
    EXPECT_EQ(DecoderTexte("\xEF\xBB\xBFLi\xC3\xA8ge"), "Liège");
    EXPECT_EQ(DecoderTexte("Li\xE8ge \x80"), "Liège €");
    EXPECT_EQ(DecoderTexte("plain"), "plain");

    using V = std::vector<std::string>;
    EXPECT_EQ(DecouperLignes("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(DecouperLignes("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(DecouperLignes(""), V{});
    EXPECT_EQ(DecouperLignes("\n"), V{""});

    EXPECT_EQ(EncoderLignes({"Bruxelles", "Liège €"}), "Bruxelles\r\nLi\xE8ge \x80\r\n");

    const std::filesystem::path dossier = NouveauDossierEssai("cp1252");
    const std::string chemin = (dossier / "Vildef.def").string();
    ASSERT_TRUE(EcrireFichierTexte(chemin, {"Liège", "Belgique", "50.38", "5.34", ""}));
    std::string octets;
    ASSERT_TRUE(LireFichierOctets(chemin, octets));
    EXPECT_EQ(octets, "Li\xE8ge\r\nBelgique\r\n50.38\r\n5.34\r\n\r\n");
    V lignes;
    ASSERT_TRUE(LireFichierTexte(chemin, lignes));
    EXPECT_EQ(lignes, (V{"Liège", "Belgique", "50.38", "5.34", ""}));

    std::string erreur;
    EXPECT_FALSE(LireFichierTexte((dossier / "absent.def").string(), lignes, &erreur));
    EXPECT_NE(erreur.find("absent.def"), std::string::npos);
    EXPECT_NE(erreur.find("introuvable"), std::string::npos);
    // A failed write leaves the old file as it was.
    EXPECT_FALSE(EcrireFichierTexte((dossier / "nul/part.txt").string(), {"x"}, &erreur));
    EXPECT_NE(erreur.find("part.txt"), std::string::npos);
    std::filesystem::remove_all(dossier);
}
