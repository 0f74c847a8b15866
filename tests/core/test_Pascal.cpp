#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/Pascal.h"

// Every number rule in one table: the rounding mode is the commonest porting fault.
TEST(Pascal, NumberRules)
{
    struct Cas {
        double x;
        int64_t trunc, round;
        double frac;
    };
    const Cas cas[] = {
        {0.5, 0, 0, 0.5},     {1.5, 1, 2, 0.5},    {2.5, 2, 2, 0.5},      {3.5, 3, 4, 0.5},
        {-0.5, 0, 0, -0.5},   {-1.5, -1, -2, -0.5}, {-2.5, -2, -2, -0.5},  {2.7, 2, 3, 0.7},
        {-2.7, -2, -3, -0.7}, {0.49999999999999994, 0, 0, 0.49999999999999994},
        {1e15 + 0.5, 1000000000000000, 1000000000000000, 0.5},
        {-0.0, 0, 0, 0.0},    {59.5, 59, 60, 0.5}, {60.5, 60, 60, 0.5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Trunc(c.x), c.trunc);
        EXPECT_EQ(Round(c.x), c.round);
        EXPECT_NEAR(Frac(c.x), c.frac, 1e-12);
        EXPECT_EQ(Int(c.x), static_cast<double>(c.trunc));
    }
    // Nothing undefined out of range.
    EXPECT_EQ(Trunc(std::nan("")), 0);
    EXPECT_EQ(Round(1e300), int64_t(1) << 53);
}

// The whole part of an infinity, a NaN or a huge value is bounded far inside int64, so that what
// the callers do next with it (negate it, take one from it, multiply it by 30, add a year) never
// overflows: the sanitized build makes such an overflow fatal.
TEST(Pascal, WholePartsOfNonFiniteValuesLeaveTheirCallersRoom)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double cas[] = {inf, -inf, std::nan(""), 1e300, -1e300, 1e19, -1e19, 9.3e18, -9.3e18};
    for (double x : cas) {
        SCOPED_TRACE(x);
        for (int64_t n : {Trunc(x), Round(x)}) {
            EXPECT_LE(n, int64_t(1) << 53);
            EXPECT_GE(n, -(int64_t(1) << 53));
            volatile int64_t suite = -n;
            suite = n - 1;
            suite = 30 * n;
            suite = n + 5400;
            (void)suite;
        }
        EXPECT_EQ(Trunc(x) > 0, x > 0);
        EXPECT_EQ(Trunc(x) < 0, x < 0);
    }
}

TEST(Pascal, StringsCountCharactersFromOne)
{
    const std::string s = "Événement œuvre";  // 15 characters, more bytes
    EXPECT_EQ(Length(s), 15);
    struct CasCopy {
        int64_t index, count;
        const char* attendu;
    };
    const CasCopy copies[] = {
        {1, 9, "Événement"}, {11, 5, "œuvre"}, {11, 100, "œuvre"}, {0, 2, "Év"},
        {-3, 1, "É"},        {16, 1, ""},      {3, 0, ""},         {3, -1, ""},
    };
    for (const CasCopy& c : copies) EXPECT_EQ(Copy(s, c.index, c.count), c.attendu) << c.index;
    EXPECT_EQ(Copy(s, 11), "œuvre");

    EXPECT_EQ(Pos("œ", s), 11);
    EXPECT_EQ(Pos("e", s), 5);
    EXPECT_EQ(Pos("e", s, 6), 7);
    EXPECT_EQ(Pos("x", s), 0);
    EXPECT_EQ(Pos("", s), 0);

    std::string t = s;
    Delete(t, 2, 8);
    EXPECT_EQ(t, "É œuvre");
    Delete(t, 20, 1);
    EXPECT_EQ(t, "É œuvre");

    EXPECT_EQ(Trim(" \t Zoë \r\n"), "Zoë");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(UpperCase("élan d'Or"), "éLAN D'OR");
    EXPECT_EQ(AnsiLowerCase("ÉLODIE MÜLLER ŒIL Ÿ ΣΑ ДА"), "élodie müller œil ÿ σα да");

    // ASCII case folded, other characters by their Windows-1252 code (œ 0x9C before à 0xE0).
    EXPECT_EQ(CompareText("paris", "PARIS"), 0);
    EXPECT_LT(CompareText("PAR", "PARIS"), 0);
    EXPECT_LT(CompareText("œ", "à"), 0);
    EXPECT_GT(CompareText("Z", "a"), 0);
    EXPECT_TRUE(SameText("Liège", "LIèGE"));
    EXPECT_FALSE(SameText("Liège", "LIÈGE"));

    // A stray byte counts as one character and is kept.
    EXPECT_EQ(Length("a\xE9z"), 3);
    EXPECT_EQ(Copy("a\xE9z", 2, 1), "\xE9");
}

TEST(Pascal, NumberTexts)
{
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(StrToInt("  17"), 17);
    EXPECT_EQ(StrToInt("-05"), -5);
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    for (const char* faux : {"", "12 ", "1.5", "abc", "2147483648", "- 5", "0x"}) {
        EXPECT_THROW(StrToInt(faux), EConvertError) << faux;
    }
    try {
        StrToInt("1a");
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1a' n'est pas une valeur entière correcte");
    }
    // A field read from a damaged file is quoted without its control characters: an escape, a
    // NUL, a C1 control (two bytes in UTF-8) each become one '?'.
    struct CasControle {
        std::string texte, cite;
    };
    for (const CasControle& c : {CasControle{"1\x1b[2J", "'1?[2J'"}, {std::string("4\0" "2", 3), "'4?2'"},
                                 {"7\xC2\x81" "8", "'7?8'"}, {"\x7F\xC3\xA9", "'?\xC3\xA9'"}}) {
        try {
            StrToInt(c.texte);
            ADD_FAILURE() << c.cite;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.cite + " n'est pas une valeur entière correcte");
        }
        try {
            StrToFloat(c.texte + "x");
            ADD_FAILURE() << c.cite;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()).find_first_of("\x1b\x7f"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(StrToIntOrZero("  "), 0);
    EXPECT_THROW(StrToIntOrZero("x"), EConvertError);
    struct CasLeading {
        const char* texte;
        int32_t attendu;
    };
    for (const CasLeading& c : {CasLeading{"12abc", 12}, {"3.7", 3}, {"-5", -5}, {"-5x", 0},
                                {"abc", 0}, {" 8 ", 8}}) {
        EXPECT_EQ(StrToIntLeading(c.texte), c.attendu) << c.texte;
    }

    EXPECT_DOUBLE_EQ(StrToFloat(" 45.30 "), 45.3);
    EXPECT_DOUBLE_EQ(StrToFloat("-1.5e2"), -150.0);
    EXPECT_DOUBLE_EQ(StrToFloat("+.5"), 0.5);
    for (const char* faux : {"", "12,5", "1.2.3", "inf", "nan", "e5", "5 5"}) {
        EXPECT_THROW(StrToFloat(faux), EConvertError) << faux;
    }

    // Val: the position of the first character that is not part of the number; the characters
    // before it convert.
    struct CasVal {
        const char* texte;
        int32_t code;
        double valeur;
    };
    for (const CasVal& c : {CasVal{"12.5", 0, 12.5}, {"  -3", 0, -3}, {"12,5", 3, 0}, {"45.30N", 6, 0},
                            {"1.2.3", 4, 0}, {"", 1, 0}, {"x", 1, 0}, {"-x", 2, 0}, {"1e", 2, 0},
                            {"1e+3", 0, 1000}, {"é5", 1, 0}, {"5é", 2, 0}}) {
        double v = -1;
        int32_t code = -1;
        Val(c.texte, v, code);
        EXPECT_EQ(code, c.code) << c.texte;
        EXPECT_EQ(v, c.valeur) << c.texte;
        if (code > 1 && std::string(c.texte) != "-x") {
            Val(Copy(c.texte, 1, code - 1), v, code);
            EXPECT_EQ(code, 0) << c.texte;
        }
    }

    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(-2.5), "-2.5");
    EXPECT_EQ(FloatToStr(1e-5), "1E-5");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
    EXPECT_EQ(FloatToStr(1.5e20), "1.5E20");
    EXPECT_EQ(FloatToStr(3.14159265358979), "3.14159265358979");

    // The platform's number texts round an exact half away from zero (Round does not).
    struct CasFixe {
        double x;
        int32_t decimales;
        const char* attendu;
    };
    for (const CasFixe& c : {CasFixe{2.5, 0, "3"}, {0.5, 0, "1"}, {-2.5, 0, "-3"}, {0.125, 2, "0.13"},
                             {2.675, 2, "2.67"}, {-0.001, 2, "0.00"}, {1234.5678, 3, "1234.568"}}) {
        EXPECT_EQ(FormaterFixe(c.x, c.decimales), c.attendu) << c.x;
    }
    EXPECT_EQ(StrReel(3.14159, 8, 2), "    3.14");
    EXPECT_EQ(StrReel(-12345.6, 3, 1), "-12345.6");

    struct CasMasque {
        const char* masque;
        double x;
        const char* attendu;
    };
    for (const CasMasque& c : {
             CasMasque{"0.00000", 2451545.123456, "2451545.12346"},
             {"000.0000", 5.5, "005.5000"},
             {"00000.000", -12.34567, "-00012.346"},
             {"0", 2.5, "3"},
             {"0", -0.4, "0"},
             {"0 j", 12.2, "12 j"},
             {"0.0 j", 3.25, "3.3 j"},
             {"0 ans", 41.7, "42 ans"},
             {"000,000 km", 384400.4, "384 400 km"},
             {"#,##0", 1234567, "1 234 567"},
             {"0.##", 1.5, "1.5"},
             {"0.##", 2.0, "2"},
             {"#.##", 0.25, ".25"},
             {"\"x=\"0.0", 1.04, "x=1.0"},
             {"0.0;(0.0);zéro", -1.25, "(1.3)"},
             {"0.0;(0.0);zéro", 0.01, "zéro"},
         }) {
        EXPECT_EQ(FormatFloat(c.masque, c.x), c.attendu) << c.masque << " " << c.x;
    }
}

namespace {
// The exact decimal expansion of x (glibc writes every digit of a binary value it is given enough
// places for), rounded to `decimales` places half away from zero on the digits themselves.
std::string ArrondiDecimalExact(double x, int decimales)
{
    char tampon[1600];
    std::snprintf(tampon, sizeof tampon, "%.1100f", std::fabs(x));
    std::string t = tampon;
    const size_t point = t.find('.');
    bool enHaut = t[point + 1 + decimales] >= '5';
    t.erase(decimales == 0 ? point : point + 1 + decimales);
    for (size_t i = t.size(); enHaut && i-- > 0;) {
        if (t[i] == '.') continue;
        if (t[i] != '9') {
            ++t[i];
            enHaut = false;
        } else {
            t[i] = '0';
        }
    }
    if (enHaut) t.insert(0, "1");
    if (x < 0 && t.find_first_not_of("0.") != std::string::npos) t.insert(0, "-");
    return t;
}
}  // namespace

// Every value rounded at its last decimal as its exact binary value gives it, an exact half away
// from zero: ties at every scale (a Julian day's key at 5 decimals, small and large values), the
// values on either side of each tie, and values spread over many magnitudes.
TEST(Pascal, FixedTextsRoundTheExactValueHalfAwayFromZero)
{
    std::vector<std::pair<double, int>> cas;
    for (int d : {0, 1, 2, 3, 5, 8, 12}) {
        for (double base : {0.0, 1.0, 7.0, 2442608.0, 2451545.0, 123456789.0, 4503599627370495.0}) {
            // k / 2^n with 2^n dividing 2·10^d: ties at d places when k is odd.
            for (int n = 1; n <= d + 1; ++n)
                for (int64_t k : {1, 3, 5, 7, 99, 12345}) {
                    const double x = base + std::ldexp(static_cast<double>(k), -n);
                    for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY)})
                        for (double s : {1.0, -1.0}) cas.push_back({s * y, d});
                }
        }
    }
    uint64_t etat = 88172645463325252ull;
    for (int i = 0; i < 3000; ++i) {
        etat ^= etat << 13;
        etat ^= etat >> 7;
        etat ^= etat << 17;
        const double mantisse = static_cast<double>(etat >> 11) / 9007199254740992.0;
        cas.push_back({(i % 2 ? -1 : 1) * std::ldexp(mantisse, static_cast<int>(etat % 90) - 60), static_cast<int>(etat % 16)});
    }
    cas.push_back({std::numeric_limits<double>::denorm_min(), 30});
    cas.push_back({-std::numeric_limits<double>::denorm_min(), 0});
    cas.push_back({0.5e-30, 30});
    cas.push_back({1e300, 3});
    for (const auto& [x, d] : cas) EXPECT_EQ(FormaterFixe(x, d), ArrondiDecimalExact(x, d)) << x << " " << d;
}
