#include "FonctionFormats.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Pascal.h"
#include "Varglob.h"
#include "core/Angles.h"

namespace {

double Reduire(double x, double m)
{
    double r = x - Int(x / m) * m;
    if (r < 0) r += m;
    return r;
}

// Splits |x| into whole units, minutes and seconds, all truncated; 60 seconds carry into the
// minutes and 60 minutes into the units: 10.999999 gives 10, 59, 59.
void DecomposerDMS(double x, int32_t& entier, int32_t& minutes, int32_t& secondes)
{
    const double a = std::fabs(x);
    entier = static_cast<int32_t>(Trunc(a));
    const double r = (a - entier) * 60;
    minutes = static_cast<int32_t>(Trunc(r));
    secondes = static_cast<int32_t>(Trunc((r - minutes) * 60));
    if (secondes >= 60) {
        secondes = 0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = 0;
        ++entier;
    }
}

std::string Z2(int64_t n) { return FormaterEntierZeros(n, 2); }
std::string Couper(const std::string& s, int32_t n) { return Copy(s, 1, n); }

char LettreSigne(int32_t signe) { return static_cast<char>(96 + signe); }

// Degrees within the sign, minutes and sign number of a longitude in degrees. A carry can
// bring the whole degrees to 360: that is Aries again.
struct DegreSigne {
    int32_t degre, minutes, signe;
};
DegreSigne DecomposerLongitude(double degres)
{
    int32_t d = 0, m = 0, s = 0;
    DecomposerDMS(degres, d, m, s);
    int32_t signe = d / 30 + 1;
    if (signe > 12) signe = (signe - 1) % 12 + 1;
    return {d % 30, m, signe};
}

}  // namespace

// ---- Angle arithmetic --------------------------------------------------------------------------

double NormaliserAngle(double x) { return Reduire(x, DeuxPi); }
double Normaliser360(double x) { return Reduire(x, 360.0); }
double Modulo30Rad(double x) { return Reduire(x, M_PI / 6); }
double Modulo45Rad(double x) { return Reduire(x, M_PI / 4); }
double Modulo90Rad(double x) { return Reduire(x, M_PI / 2); }
double Modulo180Rad(double x) { return Reduire(x, M_PI); }
double ModuloPositif(double x, double m) { return Reduire(x, m); }
double ModuloReel(double x, double m) { return x - m * Int(x / m); }

double EcartAngulaire(double x)
{
    const double a = NormaliserAngle(x);
    return a <= M_PI ? a : DeuxPi - a;
}

double AscensionDroiteEcliptique(double longitude, double cosObliquite)
{
    double a = std::atan(cosObliquite * Tangente(longitude));
    if (std::cos(longitude) < 0) a += M_PI;
    return NormaliserAngle(a);
}

double MiPointAngulaire(double a, double b)
{
    const double m = (a + b) / 2;
    if (std::fabs(b - a) <= M_PI) return m;
    return m < M_PI ? m + M_PI : m - M_PI;
}

double Tangente(double x)
{
    double c = std::cos(x);
    if (c == 0) c = 1e-15;
    return std::sin(x) / c;
}

double Cotangente(double x)
{
    double s = std::sin(x);
    if (s == 0) s = 1e-15;
    return std::cos(x) / s;
}

double ArcCosinus(double x)
{
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    return M_PI / 2 - std::atan(x / (std::sqrt(1 - x * x) + 1e-15));
}

double ArcSinus(double x)
{
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    return std::atan(x / (std::sqrt(1 - x * x) + 1e-15));
}

// ---- Number texts ------------------------------------------------------------------------------

std::string FormaterEntierZeros(int64_t n, int32_t largeur)
{
    // The magnitude unsigned: the most negative integer has no positive counterpart.
    const uint64_t grandeur = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    std::string chiffres = std::to_string(grandeur);
    const int32_t place = largeur - (n < 0 ? 1 : 0);
    if (static_cast<int32_t>(chiffres.size()) < place) chiffres.insert(0, place - chiffres.size(), '0');
    return n < 0 ? "-" + chiffres : chiffres;
}

std::string FormaterReel(double x, int32_t largeur, int32_t decimales)
{
    return StrReel(x, largeur, decimales);
}

// ---- Angle, hour and coordinate texts ----------------------------------------------------------

std::string FormaterLongitudeGlyphe(double longitude)
{
    const DegreSigne l = DecomposerLongitude(longitude * RadVersDeg);
    return Z2(l.degre) + LettreSigne(l.signe) + Z2(l.minutes);
}

std::string FormaterDegreGlyphe(double longitude)
{
    const DegreSigne l = DecomposerLongitude(longitude * RadVersDeg);
    return Z2(l.degre) + LettreSigne(l.signe);
}

std::string FormaterDegreSymboleGlyphe(double longitude)
{
    const DegreSigne l = DecomposerLongitude(longitude * RadVersDeg);
    return Z2(l.degre) + "°" + LettreSigne(l.signe);
}

std::string FormaterDegreDansSigne(double longitude)
{
    const DegreSigne l = DecomposerLongitude(longitude * RadVersDeg);
    return Z2(l.degre) + "°" + Z2(l.minutes);
}

std::string FormaterDegreSeul(double degres)
{
    return Z2(DecomposerLongitude(degres).degre) + "°";
}

std::string FormaterLongitudeAbrege(double longitude)
{
    const DegreSigne l = DecomposerLongitude(longitude * RadVersDeg);
    return Z2(l.degre) + AbrevSignes[l.signe] + Z2(l.minutes);
}

namespace {
// The sign written before a value: a value whose shown parts are all zero never takes the minus
// ("-0°00'" reads as a value below zero), but what a positive value takes in its place.
const char* Signe(double x, bool zero, const char* positif) { return x < 0 && !zero ? "-" : positif; }
}  // namespace

std::string FormaterDegresMinutes(double degres)
{
    int32_t d = 0, m = 0, s = 0;
    DecomposerDMS(degres, d, m, s);
    return Signe(degres, d == 0 && m == 0, "") + Couper(Z2(d), 3) + "°" + Couper(Z2(m), 3) + "'";
}

std::string FormaterAngleDMS(double angle)
{
    int32_t d = 0, m = 0, s = 0;
    DecomposerDMS(angle * RadVersDeg, d, m, s);
    return Signe(angle, d == 0 && m == 0 && s == 0, " ") + Couper(Z2(d), 3) + "°" + Z2(m) + "'" + Z2(s) + "\"";
}

std::string FormaterAngleDM(int32_t largeur, double angle)
{
    int32_t d = 0, m = 0, s = 0;
    DecomposerDMS(angle * RadVersDeg, d, m, s);
    return Signe(angle, d == 0 && m == 0, " ") + Couper(FormaterEntierZeros(d, largeur), 3) + "°" + Z2(m) + "'";
}

std::string FormaterAngleSigneDM(int32_t largeur, double angle)
{
    const double a = std::fabs(angle * RadVersDeg);
    const int64_t d = Trunc(a);
    const int64_t m = Trunc(Frac(a) * 60);
    return Signe(angle, d == 0 && m == 0, "+") + Couper(FormaterEntierZeros(d, largeur), 3) + "°" + Z2(m) + "'";
}

std::string FormaterAngleSigneDMCourt(int32_t largeur, double angle)
{
    int32_t d = 0, m = 0, s = 0;
    DecomposerDMS(angle * RadVersDeg, d, m, s);
    return Signe(angle, d == 0 && m == 0, "+") + Couper(FormaterEntierZeros(d, largeur), 3) + "°" + Z2(m);
}

std::string FormaterAngleCaractere(char caractere, double angle)
{
    int32_t d = 0, m = 0, s = 0;
    DecomposerDMS(angle * RadVersDeg, d, m, s);
    return Couper(IntToStr(d), 3) + caractere + Z2(m);
}

namespace {
// Whole degrees and rounded minutes of |x|, 60 minutes carried.
void DegresMinutesArrondies(double x, int64_t& d, int64_t& m)
{
    const double a = std::fabs(x);
    d = Trunc(a);
    m = Round(Frac(a) * 60);
    if (m >= 60) {
        m = 0;
        ++d;
    }
}
}  // namespace

std::string FormaterLatitudeGeo(double latitude)
{
    int64_t d = 0, m = 0;
    DegresMinutesArrondies(latitude, d, m);
    return Z2(d) + (latitude >= 0 ? "N" : "S") + Z2(m);
}

std::string FormaterLongitudeGeo(double longitude)
{
    int64_t d = 0, m = 0;
    DegresMinutesArrondies(longitude, d, m);
    return Couper(FormaterEntierZeros(d, 3), 3) + (longitude >= 0 ? "E" : "W") + Z2(m);
}

namespace {
std::string HeureHM(double heures, const char* separateur)
{
    int64_t h = 0, m = 0;
    DegresMinutesArrondies(heures, h, m);
    return Z2(h % 24) + separateur + Z2(m);
}

}  // namespace

std::string FormaterHeureHM(double heures) { return HeureHM(heures, "h"); }

std::string FormaterHeureDuJourHM(double heures)
{
    if (!std::isfinite(heures)) heures = 0;
    // Rounded to the minute first: 23h59m40 is 00h00 of the next day, not 23h60.
    int64_t minutes = std::llround(std::clamp(heures, -1e9, 1e9) * 60) % 1440;
    if (minutes < 0) minutes += 1440;
    return Z2(minutes / 60) + "h" + Z2(minutes % 60);
}

std::string FormaterHeureHMS(double heures)
{
    // Rounded once, to the nearest second, and split in whole seconds: an instant written into a
    // record as this text and read back gives the same text again, where truncating lost a second
    // each time the hours fell a hair short of it. An hour of the day that would round up to 24h
    // stays in its day, whose date is written beside it.
    const double a = std::isfinite(heures) ? std::fabs(heures) : 0;
    int64_t total = std::llround(std::min(a, 1e9) * 3600);
    if (a < 24 && total >= 24 * 3600) total = 24 * 3600 - 1;
    return Couper(Z2(total / 3600), 3) + "h" + Z2(total / 60 % 60) + "m" + Z2(total % 60);
}

std::string FormaterHeurePointMinutes(double heures)
{
    int32_t h = 0, m = 0, s = 0;
    DecomposerDMS(heures, h, m, s);
    return Signe(heures, h == 0 && m == 0, "") + Couper(IntToStr(h), 3) + "." + Z2(m);
}

std::string FormaterDegresEnTemps(double degres)
{
    // Rounded once to the nearest second, in whole seconds, so that the minutes and hours carry
    // (20h01m59.8s is 20h02m00s) and a longitude typed to the minute, which single precision
    // holds a hair short of its whole second, keeps that second.
    const auto total = static_cast<int64_t>(std::llround(std::fabs(degres / 15) * 3600));
    return Z2(static_cast<int32_t>(total / 3600 % 24)) + "h" + Z2(static_cast<int32_t>(total / 60 % 60)) + "m" +
           Z2(static_cast<int32_t>(total % 60)) + "s";
}

std::string FormaterSecondesEnFuseau(double secondes)
{
    int32_t h = 0, m = 0, s = 0;
    DecomposerDMS(secondes / 3600, h, m, s);
    return (secondes < 0 ? "-" : "") + Z2(h % 24) + "." + Z2(m) + "." + Z2(s);
}

std::string FormaterMinutesSecondes(double minutes)
{
    int32_t h = 0, m = 0, s = 0;
    DecomposerDMS(std::fabs(minutes) / 60, h, m, s);
    const auto deux = [](int32_t n) { return StrReel(n, 2, 0); };
    return Signe(minutes, h == 0 && m == 0 && s == 0, " ") + deux(m) + "m" + deux(s) + "s";
}

std::string FormaterJoursHeures(double jours)
{
    return Couper(IntToStr(Trunc(jours)) + " j ", 5) + Couper(FormaterHeureHM(Frac(jours) * 24), 5);
}

// ---- Name keys and file names ------------------------------------------------------------------

namespace {

// Codes are those of the characters (Unicode), so that œ (U+0153) or ’ (U+2019) are letters
// and marks kept, while the C1 controls U+0080-U+009F are punctuation removed.
bool EstPonctuationCle(char32_t c)
{
    return (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 163);
}

constexpr struct {
    char32_t remplace, par;
} TableAccents[17] = {
    {U'à', U'a'}, {U'è', U'e'}, {U'ù', U'u'}, {U'é', U'e'}, {U'ä', U'a'}, {U'ë', U'e'},
    {U'ï', U'i'}, {U'ö', U'o'}, {U'ü', U'u'}, {U'â', U'a'}, {U'ê', U'e'}, {U'î', U'i'},
    {U'ô', U'o'}, {U'û', U'u'}, {U'ç', U'c'}, {U'/', U' '}, {U'\\', U' '},
};

// à è ù é ä ë ï ö ü â ê î ô û ç to their plain letter, "/" and "\\" to a blank; lower case only.
std::string OterAccents(std::string_view texte)
{
    // Every replacement is a plain letter or a blank, never itself in the table: replacing each
    // character once gives what replacing every occurrence of each table character gives.
    std::u32string t = VersUtf32(texte);
    for (char32_t& c : t) {
        if (c >= 'a' && c <= 'z') continue;
        for (const auto& paire : TableAccents)
            if (paire.remplace == c) c = paire.par;
    }
    return VersUtf8(t);
}

}  // namespace

std::string CleDeRecherche(std::string_view texte)
{
    std::u32string t = VersUtf32(AnsiLowerCase(texte));
    std::erase_if(t, [](char32_t c) { return EstPonctuationCle(c); });
    return OterAccents(VersUtf8(t));
}

std::string NomFichierValide(std::string_view texte)
{
    std::u32string t = VersUtf32(texte);
    std::erase_if(t, [](char32_t c) { return c < 32 || (c >= 32 && c <= 47 && c != '.'); });
    for (char32_t& c : t) {
        if ((c >= 58 && c <= 64) || c == '[' || c == '\\' || c == ']' || c == '^' || c == '`' ||
            (c >= 123 && c <= 163))
            c = ' ';
    }
    return VersUtf8(t);
}

std::string InverserNomPrenom(std::string_view texte)
{
    // The name joins the titles built on it with one blank on each side: no blank of its own at
    // either end ("Station  - Natal"), none doubled where first name and surname meet.
    const int32_t p = Pos(",", texte);
    if (p == 0) return Trim(texte);
    const std::string prenom = Trim(Copy(texte, p + 1)), nom = Trim(Copy(texte, 1, p - 1));
    if (prenom.empty() || nom.empty()) return prenom + nom;
    return prenom + " " + nom;
}
