/*
 * Checks the conversions between colour values and their written forms, in both directions. Table
 * rows go through TexteVersCouleur and back through CouleurVersTexte, so reading may accept
 * several spellings while writing must settle on one. The last test checks how the three
 * components are packed, mostly at compile time.
 */
#include <gtest/gtest.h>

#include "core/Couleurs.h"

TEST(Couleurs, NamesAndValuesOfTheSettingsFiles)
{
    struct Cas {
        const char* nom;
        TColor valeur;
    } cas[] = {
        {"clBlack", 0x000000},     {"clMaroon", 0x000080}, {"clGreen", 0x008000},
        {"clOlive", 0x008080},     {"clNavy", 0x800000},   {"clPurple", 0x800080},
        {"clTeal", 0x808000},      {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},       {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},      {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},     {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},     {"clMedGray", 0xA4A0A0}, {"clBtnFace", 0xFF00000F},
        {"clInfoBk", 0xFF000018},  {"clNone", 0x1FFFFFFF},
    };
    for (const auto& c : cas) {
        // 12345 is the value of no row, so a call that returned true without storing a result
        // would still fail.
        TColor lu = 12345;
        EXPECT_TRUE(TexteVersCouleur(c.nom, lu)) << c.nom;
        EXPECT_EQ(lu, c.valeur) << c.nom;
        EXPECT_EQ(CouleurVersTexte(c.valeur), c.nom);
    }
}

TEST(Couleurs, TextFormsAreReadTolerantlyAndWrittenInOneForm)
{
    struct Cas {
        const char* texte;
        TColor valeur;
        const char* ecrit;
    } cas[] = {
        {"$00E8FFD0", 0xE8FFD0, "$00E8FFD0"},
        {"$00e8ffd0", 0xE8FFD0, "$00E8FFD0"},
        {"$0000FF", clRed, "clRed"},          // a value with a name is written by name
        {"$00FFFFFF", clWhite, "clWhite"},
        {"clwhite", clWhite, "clWhite"},      // names are read without regard to case
        {"  clRed \r", clRed, "clRed"},       // the rest of a CR LF line
        {"16777215", clWhite, "clWhite"},
        {"0x00000101", 0x000101, "$00000101"},
        {"-16777201", 0xFF00000F, "clBtnFace"},  // a negative integer of the 32-bit form
        {"$FF000018", clInfoBk, "clInfoBk"},
    };
    // The decimal row wraps to 32 bits: 4294967296 - 16777201 = 4278190095, which is 0xFF00000F.
    for (const auto& c : cas) {
        TColor lu = 0;
        EXPECT_TRUE(TexteVersCouleur(c.texte, lu)) << c.texte;
        EXPECT_EQ(lu, c.valeur) << c.texte;
        EXPECT_EQ(CouleurVersTexte(lu), c.ecrit) << c.texte;
    }
    for (const char* mauvais : {"", "  ", "clRouge", "$", "$1G", "12a", "$100000000", "4294967296",
                                "clWhite x"}) {
        // A refused text must leave the caller's value alone, hence the 42 checked afterwards.
        // $100000000 and 4294967296 are both 2^32, one past the largest 32-bit value.
        TColor lu = 42;
        EXPECT_FALSE(TexteVersCouleur(mauvais, lu)) << mauvais;
        EXPECT_EQ(lu, 42u) << mauvais;
    }
}

TEST(Couleurs, ComponentsFollowTheBgrOrder)
{
    // Red sits in the low byte: 0x12 + (0x34 << 8) + (0x56 << 16) = 0x563412.
    constexpr TColor c = CouleurRVB(0x12, 0x34, 0x56);
    static_assert(c == 0x563412);
    static_assert(RougeCouleur(c) == 0x12 && VertCouleur(c) == 0x34 && BleuCouleur(c) == 0x56);
    // clNone (0x1FFFFFFF) also has bits above the 24 of a plain colour, yet must not count as a
    // system colour.
    static_assert(EstCouleurSysteme(clBtnFace) && !EstCouleurSysteme(clWhite) &&
                  !EstCouleurSysteme(clNone));
    SUCCEED();
}
