// Pascal meanings of numbers and strings, in one place. The chart formulas were written against
// them, and a C++ default silently differs in several places: rounding of halves, 1-based
// positions, lengths counted in characters. Strings are UTF-8; every position and count below
// is in characters, never in bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

// The error of a failed text-to-number conversion (StrToInt, StrToFloat); its message is the
// French text the user sees.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Numbers -----------------------------------------------------------------------------------

// Whole part as a real, toward zero.
inline double Int(double x) { return std::trunc(x); }

// Fractional part with the sign of x: Frac(-1.25) = -0.25.
inline double Frac(double x) { return x - std::trunc(x); }

namespace pascal_detail {
// Past 2^53 a double has no fraction left to drop, and no whole part worth more.
inline constexpr int64_t BorneEntiere = int64_t(1) << 53;

inline int64_t VersEntier(double r)
{
    // A plain cast of an infinity, a NaN or a value beyond int64 is undefined behaviour, and a
    // result at int64's own ends would overflow in the callers' next step (a negation, "- 1",
    // "30 *", "+ the birth year"): the whole part saturates at ±2^53, far from both. NaN has
    // none and gives 0; callers that can meet one (an age or a moment from a failed search)
    // test for it first and show nothing.
    if (std::isnan(r)) return 0;
    if (r >= double(BorneEntiere)) return BorneEntiere;
    if (r <= -double(BorneEntiere)) return -BorneEntiere;
    return static_cast<int64_t>(r);
}
}  // namespace pascal_detail

// Toward zero: Trunc(-2.7) = -2.
inline int64_t Trunc(double x) { return pascal_detail::VersEntier(std::trunc(x)); }

// To the nearest integer, a half going to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2,
// -1.5 -> -2. Written out rather than left to the floating-point environment's mode.
inline int64_t Round(double x)
{
    double r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return pascal_detail::VersEntier(r);
}

// A pixel or any whole number from a computed value, rounded as `Round` does.
inline int Arrondi(double x) { return static_cast<int>(Round(x)); }
// Nearest whole number, halves away from zero (C's rounding, not Pascal's): the screen places of
// the windows that were laid out with it.
inline int ArrondiLoin(double x) { return static_cast<int>(std::lround(x)); }

// Pascal div and mod on integers are C++'s / and % (toward zero, sign of the dividend).

// ---- UTF-8 characters --------------------------------------------------------------------------

// Reads the character that starts at byte i and moves i past it. A byte that does not start a
// well-formed sequence counts as one character and reads as U+FFFD.
char32_t LireCaractereUtf8(std::string_view s, size_t& i);
void AjouterCaractereUtf8(std::string& s, char32_t c);
bool EstUtf8Valide(std::string_view s);
std::u32string VersUtf32(std::string_view s);
std::string VersUtf8(std::u32string_view s);

// ---- Strings, 1-based, in characters -----------------------------------------------------------

// Number of characters.
int32_t Length(std::string_view s);

// Up to count characters from the index-th on. An index below 1 reads as 1, an index beyond the
// end or a count below 1 gives an empty text.
std::string Copy(std::string_view s, int64_t index, int64_t count);
// From the index-th character to the end.
std::string Copy(std::string_view s, int64_t index);

// Position (from 1) of the first occurrence of sub at or after character offset, 0 when none
// or when sub is empty.
int32_t Pos(std::string_view sub, std::string_view s, int32_t offset = 1);

// Removes count characters from the index-th on (nothing when index is out of 1..Length).
void Delete(std::string& s, int64_t index, int64_t count);

// Trim removes every character at or below the blank (controls included) at both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// ASCII letters only, like the platform's UpperCase and LowerCase.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Every letter with a case (Latin, Greek, Cyrillic), like AnsiUpperCase / AnsiLowerCase.
std::string AnsiLowerCase(std::string_view s);
char32_t MinusculeUnicode(char32_t c);

// ASCII letters compared without regard to case, every other character by its Windows-1252
// code: < 0, 0 or > 0.
int32_t CompareText(std::string_view a, std::string_view b);
inline bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

// ---- Number texts ------------------------------------------------------------------------------

std::string IntToStr(int64_t n);

// Strict integer: leading blanks allowed, an optional sign, decimal digits (or "$" / "0x" and hex
// digits), nothing after; 32-bit range. Throws EConvertError
// "'<text>' n'est pas une valeur entière correcte".
int32_t StrToInt(std::string_view s);
// 0 for a text that is empty once trimmed, otherwise StrToInt of it.
int32_t StrToIntOrZero(std::string_view s);
// The trimmed text as an integer; when that fails the leading run of digits, 0 when it does not
// begin with a digit ("12abc" 12, "3.7" 3, "-5" -5, "-5x" 0). A digit run beyond 32 bits throws.
int32_t StrToIntLeading(std::string_view s);

// Strict real with "." as the decimal point: leading and trailing blanks, an optional sign, an
// optional exponent. Throws EConvertError
// "'<text>' n'est pas une valeur à virgule flottante correcte".
double StrToFloat(std::string_view s);

// The procedure Val: converts the whole text (leading blanks skipped); code is 0 on success,
// otherwise the 1-based position of the first character that does not belong to the number
// (the length + 1 for a text that ends too early), and the value is 0. The characters before
// that position always convert (when there are any digits among them).
void Val(std::string_view s, double& valeur, int32_t& code);
void Val(std::string_view s, int32_t& valeur, int32_t& code);

// General format with 15 significant digits: 0.1 "0.1", 1e-5 "1E-5", 1e20 "1E20".
std::string FloatToStr(double x);

// Fixed notation with that many decimals. As in the platform's number texts (FormatFloat,
// Str(x:w:d)), an exact half goes away from zero: FormaterFixe(2.5, 0) = "3", unlike Round.
std::string FormaterFixe(double x, int32_t decimales);

// Str(x:largeur:decimales): FormaterFixe right-aligned in at least largeur characters.
std::string StrReel(double x, int32_t largeur, int32_t decimales);

// The platform's FormatFloat masks: "0" a digit always written, "#" a digit written when
// significant, "." the decimal point, "," thousands grouping anywhere in the whole part (the
// groups are separated by a blank), text in quotes or any other character copied as it stands,
// up to three sections "positive;negative;zero". Rounded to the mask's decimals, halves away
// from zero.
std::string FormatFloat(std::string_view masque, double x);
