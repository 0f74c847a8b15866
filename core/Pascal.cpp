/*
 * Gives UTF-8 byte strings the 1-based, character-counted string operations of Pascal, and
 * converts numbers to and from text. LireCaractereUtf8 is the base of the first half: length,
 * copy, search, deletion, Unicode lower case and comparison step through the text with it, so a
 * malformed byte counts as one character. Trimming and the ASCII case changes work on bytes
 * instead. On the number side, the Val functions report a fault by its character position, and the
 * StrTo functions turn a fault into an EConvertError. FormaterFixe does the decimal rounding on
 * which StrReel and the mask formatting of FormatFloat rest. The functions share no state beyond
 * their arguments.
 */
#include "Pascal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <vector>

#include "Cp1252.h"
#include "Messages.h"

// ---- UTF-8 -------------------------------------------------------------------------------------

char32_t LireCaractereUtf8(std::string_view s, size_t& i)
{
    // The caller must pass i < s.size(): the first byte is read unchecked. The cast keeps bytes
    // from 0x80 up positive where char is signed.
    const auto octet = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = octet(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int suite = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // C0 and C1 are left out because they could only start an overlong form of an ASCII character.
    // The minimum recorded for each length lets the final test refuse the longer overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        suite = 1, c = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        suite = 2, c = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        suite = 3, c = b0 & 0x07, minimum = 0x10000;
    } else {
        // A fault consumes a single byte, whatever length the lead byte announced, so reading
        // resumes at the very next byte and a loop over the text moves forward at each call.
        ++i;
        return 0xFFFD;
    }
    if (i + suite >= s.size()) {  // cut short by the end of the text
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= suite; ++k) {
        const uint8_t b = octet(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each following byte brings six bits: for C3 A9, c starts at 3 and becomes (3 << 6) |
        // 0x29 = 0xE9, é.
        c = (c << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0, under the minimum of 0x800, and F4 90 80 80 to 0x110000, past the
    // last code point; the range D800 to DFFF is reserved for UTF-16 surrogates.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += suite + 1;
    return c;
}

// Writes the shortest form: the lead byte carries the length and the top bits, then six bits go in
// each byte after it. U+20AC gives E2 82 AC.
void AjouterCaractereUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool EstUtf8Valide(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const size_t debut = i;
        const char32_t c = LireCaractereUtf8(s, i);
        // U+FFFD read from a one-byte step is a fault; the character itself is three bytes.
        if (c == 0xFFFD && i - debut != 3) return false;
    }
    return true;
}

// A malformed byte becomes one U+FFFD, so the result has as many elements as Length counts, but
// converting it back with VersUtf8 does not restore that byte.
std::u32string VersUtf32(std::string_view s)
{
    std::u32string r;
    for (size_t i = 0; i < s.size();) r += LireCaractereUtf8(s, i);
    return r;
}

std::string VersUtf8(std::u32string_view s)
{
    std::string r;
    for (char32_t c : s) AjouterCaractereUtf8(r, c);
    return r;
}

// ---- Strings -----------------------------------------------------------------------------------

namespace {

// Byte offset of the start of each character, plus the end: limites[k] starts character k + 1.
std::vector<size_t> Limites(std::string_view s)
{
    // One entry more than there are characters: "été" gives 0, 2, 3, 5, and an empty text gives
    // the single entry 0. The callers take the character count as the size less one.
    std::vector<size_t> limites;
    limites.reserve(s.size() + 1);
    for (size_t i = 0; i < s.size();) {
        limites.push_back(i);
        LireCaractereUtf8(s, i);
    }
    limites.push_back(s.size());
    return limites;
}

}  // namespace

int32_t Length(std::string_view s)
{
    int32_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) LireCaractereUtf8(s, i);
    return n;
}

// An index below 1 is moved to 1 without shortening count: Copy("abc", -1, 2) is "ab". A start
// past the end or a count below 1 gives an empty text.
std::string Copy(std::string_view s, int64_t index, int64_t count)
{
    const std::vector<size_t> limites = Limites(s);
    const int64_t longueur = static_cast<int64_t>(limites.size()) - 1;
    if (index < 1) index = 1;
    if (count < 1 || index > longueur) return {};
    // count is capped at the length before the addition, so that a huge count cannot overflow it.
    // For Copy("été", 2, 1), fin is 2 and the bytes from 2 up to 3 are taken: "t".
    const int64_t fin = std::min(longueur, index - 1 + std::min(count, longueur));
    return std::string(s.substr(limites[index - 1], limites[fin] - limites[index - 1]));
}

std::string Copy(std::string_view s, int64_t index)
{
    return Copy(s, index, std::numeric_limits<int32_t>::max());
}

// Both offset and result are 1-based character positions, and 0 means not found. An empty sub is
// never found.
int32_t Pos(std::string_view sub, std::string_view s, int32_t offset)
{
    if (sub.empty() || offset < 1) return 0;
    const std::vector<size_t> limites = Limites(s);
    const int32_t longueur = static_cast<int32_t>(limites.size()) - 1;
    // Trying only the starts of characters keeps a match from beginning in the middle of a
    // multi-byte one. Pos("t", "été", 1) matches at k = 1, byte 2, and returns 2.
    for (int32_t k = offset - 1; k < longueur; ++k) {
        if (s.substr(limites[k]).starts_with(sub)) return k + 1;
    }
    return 0;
}

// Unlike Copy, an index below 1 is not moved to 1: nothing is deleted. A count running past the
// end deletes to the end.
void Delete(std::string& s, int64_t index, int64_t count)
{
    const std::vector<size_t> limites = Limites(s);
    const int64_t longueur = static_cast<int64_t>(limites.size()) - 1;
    if (index < 1 || index > longueur || count < 1) return;
    const int64_t fin = std::min(longueur, index - 1 + std::min(count, longueur));
    s.erase(limites[index - 1], limites[fin] - limites[index - 1]);
}

namespace {
// The unsigned cast matters: with a signed char, the bytes of accented letters would be negative
// and pass for blanks. As the bytes of multi-byte characters are all 0x80 or above, trimming
// cannot cut one, and a no-break space stays.
bool EstBlancOuControle(char c) { return static_cast<uint8_t>(c) <= ' '; }
}  // namespace

std::string TrimLeft(std::string_view s)
{
    size_t debut = 0;
    while (debut < s.size() && EstBlancOuControle(s[debut])) ++debut;
    return std::string(s.substr(debut));
}

std::string TrimRight(std::string_view s)
{
    size_t fin = s.size();
    while (fin > 0 && EstBlancOuControle(s[fin - 1])) --fin;
    return std::string(s.substr(0, fin));
}

std::string Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// Changes ASCII letters only; é and the other multi-byte characters pass through, since none of
// their bytes falls in a to z.
std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Maps one code point to one code point by ranges of Latin, Greek and Cyrillic; a character
// outside them comes back unchanged. The order of the tests counts, as later ones rely on earlier
// returns.
char32_t MinusculeUnicode(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals without being a letter.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x178) return 0xFF;  // Ÿ
    // Here capitals are even and their small letter is the next number, so setting the low bit
    // converts a capital and leaves a small letter alone. From 0x139 to 0x148 the parity is
    // reversed, hence the other formula: 0x139 gives 0x13A.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c == 0x179 || c == 0x17B || c == 0x17D) return c + 1;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // The excluded numbers include a sign and combining marks, which have no case. In 0x4C1 to
    // 0x4CE the capitals are odd; in the rest of the range they are even.
    if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489) && c != 0x4C0 &&
        c != 0x4CF) {
        if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
        if (c < 0x4C1 || c > 0x4CE) return c | 1;
    }
    return c;
}

namespace {

// Applies convertir to each decoded character and encodes the result again, which may change the
// byte length of the text.
std::string ChangerCasse(std::string_view s, char32_t (*convertir)(char32_t))
{
    std::string r;
    for (size_t i = 0; i < s.size();) {
        const size_t debut = i;
        const char32_t c = LireCaractereUtf8(s, i);
        if (c == 0xFFFD && i - debut == 1) r += s[debut];  // keep a stray byte as it is
        else AjouterCaractereUtf8(r, convertir(c));
    }
    return r;
}

}  // namespace

// Goes beyond ASCII, unlike LowerCase: "ÉTÉ" becomes "été" here, while LowerCase leaves its É as
// they are.
std::string AnsiLowerCase(std::string_view s) { return ChangerCasse(s, MinusculeUnicode); }

int32_t CompareText(std::string_view a, std::string_view b)
{
    // The order of the stored keys is that of their Windows-1252 bytes; a character outside the
    // code page sorts after all of them, by its number.
    const auto code = [](char32_t c) -> int64_t {
        // Only ASCII letters are folded, so "é" and "É" stay different. Folding towards capitals
        // also sets the order: "_" (0x5F) sorts after the letters, since "a" counts as 0x41.
        if (c >= 'a' && c <= 'z') c -= 32;
        const int32_t o = OctetCp1252(c);
        return o >= 0 ? o : 256 + static_cast<int64_t>(c);
    };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int64_t ca = code(LireCaractereUtf8(a, i));
        const int64_t cb = code(LireCaractereUtf8(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With no difference in the common part, at most one text has characters left, and the shorter
    // one sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// ---- Number texts ------------------------------------------------------------------------------

std::string IntToStr(int64_t n) { return std::to_string(n); }

namespace {

[[noreturn]] void ErreurEntier(std::string_view s)
{
    throw EConvertError("'" + TexteVisible(std::string(s)) + "' n'est pas une valeur entière correcte");
}

// Longest prefix of a real number at byte k (after blanks): returns the byte after it, or k when
// there are no digits.
size_t FinNombreReel(std::string_view s, size_t k)
{
    // Cursor i moves only over what is certain to belong to the number. The point and the exponent
    // are tried with a second cursor j, adopted only if digits justify it.
    size_t i = k;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t chiffres = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++chiffres;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        size_t decimales = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++decimales;
        // Digits on one side of the point are enough: ".5" and "5." are numbers, "." is not.
        if (chiffres + decimales > 0) {
            i = j;
            chiffres += decimales;
        }
    }
    if (chiffres == 0) return k;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t exposant = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++exposant;
        // An exponent without digits is left out: "12.5e+" ends after "12.5", and the callers then
        // see the leftover "e+" as a fault.
        if (exposant > 0) i = j;
    }
    return i;
}

bool LireReel(std::string_view nombre, double& x)
{
    std::string t(nombre);
    // std::from_chars accepts a leading minus but not a leading plus.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    // A value beyond the range of a double is an error, as it is for the platform.
    return ec == std::errc() && fin == t.data() + t.size();
}

}  // namespace

// code is 0 on success, otherwise the 1-based character position of the fault, and valeur is then
// 0. Leading blanks are skipped but trailing ones are faults: "12 " and "12,5" both give code 3,
// and an empty text gives 1.
void Val(std::string_view s, double& valeur, int32_t& code)
{
    valeur = 0;
    size_t k = 0;
    while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
    const size_t fin = FinNombreReel(s, k);
    if (fin == k) {
        // No digits: the fault is at the first character after an optional sign.
        const size_t p = k < s.size() && (s[k] == '+' || s[k] == '-') ? k + 1 : k;
        code = Length(s.substr(0, p)) + 1;
        return;
    }
    double x = 0;
    if (!LireReel(s.substr(k, fin - k), x)) {  // beyond the range of a double
        code = Length(s.substr(0, k)) + 1;
        return;
    }
    if (fin < s.size()) {
        code = Length(s.substr(0, fin)) + 1;
        return;
    }
    valeur = x;
    code = 0;
}

// Same contract as the real version, for a decimal integer or a hexadecimal one introduced by "$"
// or "0x", with an optional sign before the prefix.
void Val(std::string_view s, int32_t& valeur, int32_t& code)
{
    valeur = 0;
    size_t k = 0;
    while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
    size_t i = k;
    bool negatif = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negatif = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') base = 16, ++i;
    else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) base = 16, i += 2;
    const size_t debutChiffres = i;
    int64_t n = 0;
    while (i < s.size()) {
        const char c = s[i];
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) break;
        n = n * base + v;
        // Stopping here also keeps n far from overflowing its 64 bits, however many digits follow.
        // The digit is not consumed, so the test on i after the loop sees a fault.
        if (n > 0x100000000LL) break;  // out of range: the error points at this digit
        ++i;
    }
    const int64_t signe = negatif ? -n : n;
    // Decimal values must fit a signed 32-bit integer, so -2147483648 passes and 2147483648 does
    // not; hexadecimal ones may use all 32 bits. A value such as 3000000000 gets through the loop
    // and is refused here, with code 11, one past its last digit.
    const bool horsLimites = base == 10 ? (signe > std::numeric_limits<int32_t>::max() ||
                                           signe < std::numeric_limits<int32_t>::min())
                                        : n > 0xFFFFFFFFLL;
    if (i == debutChiffres || i < s.size() || horsLimites) {
        code = Length(s.substr(0, i)) + 1;
        return;
    }
    // Hexadecimal is taken as a bit pattern: "$FFFFFFFF" gives -1.
    valeur = base == 10 ? static_cast<int32_t>(signe)
                        : static_cast<int32_t>(static_cast<uint32_t>(negatif ? -n : n));
    code = 0;
}

int32_t StrToInt(std::string_view s)
{
    int32_t valeur = 0, code = 0;
    Val(s, valeur, code);
    if (code != 0) ErreurEntier(s);
    return valeur;
}

// Only a blank text gives 0; "12a" still throws. Trimming first also accepts trailing blanks,
// which StrToInt refuses.
int32_t StrToIntOrZero(std::string_view s)
{
    const std::string t = Trim(s);
    return t.empty() ? 0 : StrToInt(t);
}

// The whole text is tried first, so a sign or a hexadecimal prefix counts only when nothing
// follows the number. Otherwise the leading digits alone are read: "12abc" gives 12 and "-5x"
// gives 0. Leading digits too large for 32 bits still throw, from StrToInt.
int32_t StrToIntLeading(std::string_view s)
{
    const std::string t = Trim(s);
    int32_t valeur = 0, code = 0;
    Val(t, valeur, code);
    if (code == 0) return valeur;
    size_t n = 0;
    while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
    if (n == 0) return 0;
    return StrToInt(t.substr(0, n));
}

// Blanks around the number are accepted, but the rest must be a number to its last character, with
// a point for decimals: "1,5" throws.
double StrToFloat(std::string_view s)
{
    const std::string t = Trim(s);
    size_t fin = FinNombreReel(t, 0);
    double x = 0;
    if (t.empty() || fin != t.size() || !LireReel(t, x))
        throw EConvertError("'" + TexteVisible(std::string(s)) + "' n'est pas une valeur à virgule flottante correcte");
    return x;
}

std::string FloatToStr(double x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    char tampon[64];
    // Fifteen significant digits hide the binary residue: 0.1 + 0.2 is written 0.3. %G turns to an
    // exponent below 0.0001 and from 1E15 up.
    std::snprintf(tampon, sizeof tampon, "%.15G", x);
    std::string r = tampon;
    const size_t e = r.find('E');
    if (e == std::string::npos) return r;
    // Mantissa as %G writes it, exponent without "+" nor leading zeros: 1E20, 1.5E-5.
    std::string mantisse = r.substr(0, e);
    const bool negatif = r[e + 1] == '-';
    std::string exposant = r.substr(e + 2);
    // 0.00001 comes as "1E-05", whose digits "05" become "5". The bound keeps at least one digit.
    exposant.erase(0, std::min(exposant.find_first_not_of('0'), exposant.size() - 1));
    return mantisse + "E" + (negatif ? "-" : "") + exposant;
}

namespace {
// True when the binary value of x lies exactly halfway between two numbers of `decimales`
// decimals, that is when 2·10^decimales·x is an odd integer. With |x| = m·2^k (m the 53-bit
// integer of its significand), that number is m·5^decimales·2^(k + 1 + decimales), and 5^decimales
// is odd: it is an odd integer exactly when m's lowest set bit is bit -(k + 1 + decimales).
bool MoitieExacteFixe(double x, int32_t decimales)
{
    if (x == 0) return false;
    int exposant = 0;
    const double fraction = std::frexp(std::fabs(x), &exposant);
    const auto m = static_cast<uint64_t>(std::ldexp(fraction, 53));
    // Worked on 0.125 with 2 decimals: frexp gives 0.5 and -2, so m is 2^52 and bit is 53 + 2 - 1
    // - 2 = 52, the lowest set bit of m: a tie between 0.12 and 0.13. A negative bit means that x
    // is already a whole number of the last decimal.
    const int bit = 53 - exposant - 1 - decimales;
    return bit >= 0 && bit < 64 && std::countr_zero(m) == bit;
}
}  // namespace

// Decimals are held within 0 to 30, which with the 309 integer digits of the largest double stays
// well inside the buffer. Infinities and NaN take their FloatToStr text.
std::string FormaterFixe(double x, int32_t decimales)
{
    if (decimales < 0) decimales = 0;
    if (decimales > 30) decimales = 30;
    if (!std::isfinite(x)) return FloatToStr(x);
    // The standard conversion writes the exact binary value rounded as printf's "%.*f" does; an
    // exact tie at the last decimal is the only case where its rounding (to even) and the
    // platform's (away from zero) differ. A tie is written whole, one decimal more ending in its
    // 5, and rounded away from zero on its digits.
    char tampon[512];
    const bool moitie = MoitieExacteFixe(x, decimales);
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed, decimales + moitie).ptr;
    std::string r(tampon, fin);
    // 0.125 at 2 decimals is written "0.125", loses its 5 and becomes "0.13". With no decimals the
    // point must go too: "2.5" becomes "2", then "3".
    if (moitie) {
        r.pop_back();
        if (decimales == 0) r.pop_back();
        size_t i = r.size();
        // Carries through the nines: 199.5 leaves "199", whose nines become 0 before the 1 goes
        // up, giving "200". If nothing but nines stood there, a 1 is inserted after the sign, if
        // there is one: -9.5 gives "-10".
        while (i > 0 && (r[i - 1] == '9' || r[i - 1] == '.')) {
            if (r[i - 1] == '9') r[i - 1] = '0';
            --i;
        }
        if (i > 0 && r[i - 1] != '-')
            ++r[i - 1];
        else
            r.insert(i, 1, '1');
    }
    // A value that rounds to zero is written without its sign.
    if (r[0] == '-' && r.find_first_not_of("0.", 1) == std::string::npos) r.erase(0, 1);
    return r;
}

// Pads on the left with spaces up to largeur; a longer number is kept whole, never cut.
std::string StrReel(double x, int32_t largeur, int32_t decimales)
{
    std::string r = FormaterFixe(x, decimales);
    if (static_cast<int32_t>(r.size()) < largeur) r.insert(0, largeur - r.size(), ' ');
    return r;
}

namespace {

// One section of a mask, as AnalyserMasque reads it and FormaterAvecMasque applies it.
struct MasqueNombre {
    std::string avant, apres;  // texts around the number
    // Integer digits written at least, filled with zeros on the left; 0 lets the integer part
    // vanish.
    int chiffresEntiersMin = 0;
    // The value is rounded to decimalesMax decimals, then its trailing zeros are dropped down to
    // decimalesMin.
    int decimalesMin = 0, decimalesMax = 0;
    bool milliers = false;
    bool point = false;
};

MasqueNombre AnalyserMasque(std::string_view section)
{
    MasqueNombre m;
    // The number is one run of the mask. Once a literal has ended it, later 0 and # are plain
    // text: "0h00" is a number followed by "h00".
    bool dansNombre = false, apresNombre = false, apresPoint = false, zeroVu = false;
    int zerosEntiers = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string* litteral = (dansNombre || apresNombre) ? &m.apres : &m.avant;
        if (c == '"' || c == '\'') {
            const size_t fin = section.find(c, i + 1);
            // A quote left open takes the rest of the section as text.
            const size_t finTexte = fin == std::string_view::npos ? section.size() : fin;
            *litteral += section.substr(i + 1, finTexte - i - 1);
            if (dansNombre) apresNombre = true, dansNombre = false;
            i = finTexte;
        } else if ((c == '0' || c == '#') && !apresNombre) {
            dansNombre = true;
            if (apresPoint) {
                ++m.decimalesMax;
                // The last 0 after the point sets the minimum, even with a # before it: "0.0#"
                // gives 1 to 2 decimals, "0.#0" exactly 2.
                if (c == '0') m.decimalesMin = m.decimalesMax;
            } else if (c == '0' || zeroVu) {
                zeroVu = true;
                ++zerosEntiers;
            }
        } else if (c == '.' && !apresNombre && !apresPoint) {
            dansNombre = true;
            apresPoint = true;
            m.point = true;
        } else if (c == ',' && !apresNombre && !apresPoint) {
            m.milliers = true;
        } else {
            if (dansNombre) apresNombre = true, dansNombre = false;
            litteral = (dansNombre || apresNombre) ? &m.apres : &m.avant;
            *litteral += c;
        }
    }
    m.chiffresEntiersMin = zerosEntiers;
    return m;
}

// Works on the absolute value; signe tells whether a minus may be added, which FormatFloat refuses
// when a section of its own handles the negative value.
std::string FormaterAvecMasque(const MasqueNombre& m, double x, bool signe)
{
    std::string fixe = FormaterFixe(std::fabs(x), m.decimalesMax);
    std::string entier = fixe.substr(0, fixe.find('.'));
    std::string decimales = fixe.find('.') == std::string::npos ? "" : fixe.substr(fixe.find('.') + 1);
    while (static_cast<int>(decimales.size()) > m.decimalesMin && decimales.back() == '0')
        decimales.pop_back();
    // The integer part is emptied of its leading zeros, then filled up to the minimum: 0.5 gives
    // ".5" with "#.##" and "0.5" with "0.##".
    entier.erase(0, entier.find_first_not_of('0'));
    if (static_cast<int>(entier.size()) < m.chiffresEntiersMin)
        entier.insert(0, m.chiffresEntiersMin - entier.size(), '0');
    if (m.milliers) {
        // Going from right to left keeps the positions still to come valid: 1234567 becomes "1234
        // 567", then "1 234 567".
        for (int k = static_cast<int>(entier.size()) - 3; k > 0; k -= 3) entier.insert(k, " ");
    }
    std::string r = m.avant;
    const bool nul = entier.find_first_not_of('0') == std::string::npos &&
                     decimales.find_first_not_of('0') == std::string::npos;
    if (signe && x < 0 && !nul) r += '-';
    r += entier;
    if (!decimales.empty()) r += "." + decimales;
    return r + m.apres;
}

}  // namespace

// The mask holds up to three sections separated by semicolons: the main one, one for negative
// values and one for zero. An empty or absent second or third section falls back on the first.
// From 1e18 up, and for infinities and NaN, the mask is ignored.
std::string FormatFloat(std::string_view masque, double x)
{
    if (!std::isfinite(x) || std::fabs(x) >= 1e18) return FloatToStr(x);
    std::vector<std::string_view> sections;
    size_t debut = 0;
    // The loop runs one step past the end to push the last section, so sections[0] exists even for
    // an empty mask.
    for (size_t i = 0; i <= masque.size(); ++i) {
        if (i < masque.size() && (masque[i] == '"' || masque[i] == '\'')) {
            const size_t fin = masque.find(masque[i], i + 1);
            // A semicolon between quotes does not separate sections. With a quote left open, i
            // stops on the last character, so that the next step is still the one that closes the
            // section.
            i = fin == std::string_view::npos ? masque.size() - 1 : fin;
            continue;
        }
        if (i == masque.size() || masque[i] == ';') {
            sections.push_back(masque.substr(debut, i - debut));
            debut = i + 1;
        }
    }
    if (sections.size() > 3) sections.resize(3);
    const MasqueNombre principal = AnalyserMasque(sections[0]);
    if (x < 0 && sections.size() >= 2 && !sections[1].empty())
        return FormaterAvecMasque(AnalyserMasque(sections[1]), x, false);
    const std::string r = FormaterAvecMasque(principal, x, true);
    if (sections.size() == 3 && !sections[2].empty()) {
        // Zero is judged after rounding to the decimals of the first section: with "0.0;;zero",
        // 0.04 rounds to "0.0" and gives "zero", while 0.06 gives "0.1".
        const double arrondi = std::stod(FormaterFixe(std::fabs(x), principal.decimalesMax));
        if (arrondi == 0) return FormaterAvecMasque(AnalyserMasque(sections[2]), 0, false);
    }
    return r;
}
