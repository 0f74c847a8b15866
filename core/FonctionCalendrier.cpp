#include "FonctionCalendrier.h"

#include <cmath>
#include <ctime>

#include "FonctionFormats.h"
#include "FonctionSaisie.h"
#include "Pascal.h"
#include "Varglob.h"

const int32_t TableDeltaT[187] = {
    1240, 1150, 1060, 980,  910,  850,  790,  740,  700,  650,   // 1620
    620,  580,  550,  530,  500,  480,  460,  440,  420,  400,   // 1640
    370,  350,  330,  310,  280,  260,  240,  220,  200,  180,   // 1660
    160,  140,  130,  120,  110,  100,  90,   90,   90,   90,    // 1680
    90,   90,   90,   90,   100,  100,  100,  100,  100,  110,   // 1700
    110,  110,  110,  110,  110,  110,  110,  120,  120,  120,   // 1720
    120,  120,  130,  130,  130,  130,  140,  140,  140,  150,   // 1740
    150,  150,  150,  160,  160,  160,  160,  160,  170,  170,   // 1760
    170,  170,  170,  170,  170,  170,  160,  160,  150,  140,   // 1780
    137,  131,  127,  125,  125,  125,  125,  125,  125,  123,   // 1800
    120,  114,  106,  96,   86,   75,   66,   60,   57,   56,    // 1820
    57,   59,   62,   65,   68,   71,   73,   75,   77,   78,    // 1840
    79,   75,   64,   54,   29,   16,   -10,  -27,  -36,  -47,   // 1860
    -54,  -52,  -55,  -56,  -58,  -59,  -62,  -64,  -61,  -47,   // 1880
    -27,  0,    26,   54,   77,   105,  134,  160,  182,  202,   // 1900
    212,  224,  235,  239,  243,  240,  239,  239,  237,  240,   // 1920
    243,  253,  262,  273,  282,  291,  300,  307,  314,  322,   // 1940
    331,  340,  350,  365,  383,  402,  422,  445,  465,  485,   // 1960
    505,  522,  538,  549,  558,  569,  580};                    // 1980

namespace {

struct TDate {
    int32_t jour, mois, annee;
};

// The civil day that holds the instant, in the calendar in force then, year counted
// historically.
TDate DecomposerJd(double jd)
{
    // Far outside the span the day, month and year below no longer fit their integers.
    if (!(jd >= JdMinimumEphemeride)) jd = JdMinimumEphemeride;
    if (jd > JdMaximumEphemeride) jd = JdMaximumEphemeride;
    // Whole parts taken downwards, so that the days before Julian day 0 (4713 BC) come out
    // right too; for the others it is the same as cutting the fraction off.
    const double z = std::floor(jd + 0.5);
    double a = z;
    if (z >= 2299161) {
        const double alpha = double(Trunc((z - 1867216.25) / 36524.25));
        a = z + 1 + alpha - double(Trunc(alpha / 4));
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    TDate r;
    r.jour = int32_t(b - d - std::floor(30.6001 * e));
    r.mois = int32_t(e < 13.5 ? e - 1 : e - 13);
    r.annee = int32_t(r.mois > 2.5 ? c - 4716 : c - 4715);
    if (r.annee <= 0) --r.annee;
    return r;
}

std::string TexteDate(double jd, const char* separateur)
{
    const TDate t = DecomposerJd(jd);
    // A negative year keeps the ten characters: -1 is written -001.
    return FormaterEntierZeros(t.jour, 2) + separateur + FormaterEntierZeros(t.mois, 2) +
           separateur + FormaterEntierZeros(t.annee, 4);
}

}  // namespace

double DateVersJd(int32_t jour, int32_t mois, int32_t annee, double fraction)
{
    double y = annee <= 0 ? annee + 1 : annee;
    double m = mois;
    if (mois == 1 || mois == 2) {
        m = mois + 12;
        y = y - 1;
    }
    const bool gregorien =
        annee > 1582 || (annee == 1582 && (mois > 10 || (mois == 10 && jour >= 15)));
    double b = 0;
    if (gregorien) {
        const double a = double(Trunc(y / 100));
        b = 2 - a + double(Trunc(a / 4));
    }
    return double(Trunc(365.25 * (y + 4716))) + double(Trunc(30.6001 * (m + 1))) + jour +
           fraction + b - 1524.5;
}

double DateHeureTexteVersJd(const std::string& date, const std::string& heure, double fuseau)
{
    const int32_t jour = StrToInt(Copy(date, 1, 2));
    const int32_t mois = StrToInt(Copy(date, 4, 2));
    const int32_t annee = StrToInt(Copy(date, 7, 4));
    double heures = 0;
    if (!heure.empty())
        heures = StrToFloat(Copy(heure, 1, 2)) + TexteVersReel(Copy(heure, 4, 2)) / 60;
    return DateVersJd(jour, mois, annee, (heures - fuseau) / 24);
}

std::string JdVersDate(double jd) { return TexteDate(jd, "."); }

std::string JdVersDateBarres(double jd) { return TexteDate(jd, "/"); }

std::string JdVersDateCourte(double jd)
{
    const TDate t = DecomposerJd(jd);
    return FormaterEntierZeros(t.jour, 2) + " " + FormaterEntierZeros(t.mois, 2) + " " +
           Copy(IntToStr(t.annee), 3, 2);
}

std::string JdVersDateInversee(double jd)
{
    const TDate t = DecomposerJd(jd);
    return Copy(FormaterEntierZeros(t.annee, 3), 1, 4) + "/" + FormaterEntierZeros(t.mois, 2) +
           "/" + FormaterEntierZeros(t.jour, 2);
}

std::string JdVersJourMois(double jd, uint8_t separateur)
{
    const TDate t = DecomposerJd(jd);
    return FormaterEntierZeros(t.jour, 2) + (separateur == 1 ? "/" : "-") +
           FormaterEntierZeros(t.mois, 2);
}

std::string JdVersJour(double jd) { return IntToStr(DecomposerJd(jd).jour); }

double JdVersMois(double jd) { return DecomposerJd(jd).mois; }

std::string JdVersMoisAnnee(double jd)
{
    const TDate t = DecomposerJd(jd);
    return std::string(MoisMajuscules[t.mois]) + " " + IntToStr(t.annee);
}

std::string JdVersMoisAnneeCourt(double jd)
{
    const TDate t = DecomposerJd(jd);
    return FormaterEntierZeros(t.mois, 2) + "/" + Copy(IntToStr(t.annee), 3, 2);
}

double JdVersHeureTU(double jd)
{
    const double f = Frac(jd);
    return f >= 0.5 ? (f - 0.5) * 24 : (f + 0.5) * 24;
}

double JdVersAnneeDecimale(double jd) { return (jd - 2415020.5) / 365.2421988 + 1900; }

double DeltaT(double jd)
{
    const double t = (jd - 2451545) / 36525;
    const double y = 2000 + 100 * t;
    double secondes;
    if (y > 2000) {
        secondes = (y - 2000) + 62.3;
    } else if (y >= 1620) {
        // Past the table's last entry (1992) the slope of 1990-1992 goes on up to 2000.
        int64_t i = Trunc((y - 1620) / 2);
        if (i > 185) i = 185;
        const double f = (y - 1620) / 2 - double(i);
        secondes = (TableDeltaT[i] + (TableDeltaT[i + 1] - TableDeltaT[i]) * f) / 10;
    } else if (y >= 948) {
        secondes = 50.6 + 67.5 * t + 22.5 * t * t;
    } else {
        secondes = 2715.6 + 573.36 * t + 46.5 * t * t;
    }
    return secondes / 86400;
}

double TempsSideralGreenwich(double jd)
{
    const double t = (jd - 2451545) / 36525;
    return Normaliser360(280.46061837 + 360.98564736629 * (jd - 2451545) + 0.000387933 * t * t -
                      t * t * t / 38710000);
}

double CalculerAscendant(double ramc, double obliquite, double latitude)
{
    const double d =
        std::cos(obliquite) * std::sin(ramc) + std::sin(obliquite) * Tangente(latitude);
    // arctan(-cos RAMC / d), plus pi when d > 0: the two-argument form, which also settles d = 0.
    return NormaliserAngle(std::atan2(std::cos(ramc), -d));
}

bool EstBissextile(int32_t annee)
{
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

int32_t DecalageFuseauWindows()
{
    // The machine's zone as the C library knows it (TZ, else /etc/localtime), at this moment:
    // its offset east of Greenwich, daylight saving included, turned into a bias.
    tzset();
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&maintenant, &local) == nullptr) return 0;
    return int32_t(-local.tm_gmtoff / 60);
}

float NumeroSaros(double jd)
{
    const int32_t n = PartieEntiereInf(jd / 29.530588 - 82064) - 848;
    return float(223 * PartieEntiereInf(-61.0 * n / 358 + 0.5 - n / 1537968.0) + 38 * n + 136);
}

int32_t PartieEntiereInf(double x)
{
    if (x == 0) return 0;
    if (x > 0) return int32_t(Trunc(x));
    return int32_t(Trunc(x) - 1);
}

std::string FormaterDateHeureGMT(TFicheClient fiche)
{
    FuseauHoraire = FuseauVersHeures(fiche.Fuseau);
    const std::string debut = fiche.Date + " à " + fiche.Heure;
    if (FuseauHoraire == 0) return debut + " (GMT)";
    return debut + " (GMT" + (FuseauHoraire >= 0 ? "+" : " ") + fiche.Fuseau + ")";
}

std::string FormaterCoordonnees(TFicheClient fiche)
{
    return FormaterLatitudeGeo(SexaVersDecimal(TexteVersReel(fiche.Lat))) + " - " +
           FormaterLongitudeGeo(SexaVersDecimal(TexteVersReel(fiche.Long)));
}

std::string FormaterSuffixeTU(double jd, double fuseau)
{
    if (fuseau == 0) return " TU";
    // The microday keeps an instant stored a hair before a whole second on the right side.
    return " (" + JdVersJourMois(jd, 1) + " " +
           FormaterHeureHMSArrondie(JdVersHeureTU(jd + 0.000001)) + " TU)";
}
