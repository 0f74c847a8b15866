#include "FonctionCalendrier.h"

#include <cmath>
#include <ctime>

#include "FonctionFormats.h"
#include "FonctionSaisie.h"
#include "Pascal.h"
#include "Varglob.h"

namespace {

struct TDate {
    int32_t jour, mois, annee;
};

// The civil day that holds the instant, in the calendar in force then, year counted
// historically.
TDate DecomposerJd(double jdUT)
{
    // Far outside the span the day, month and year below no longer fit their integers.
    if (!(jdUT >= JdMinimumEphemeride)) jdUT = JdMinimumEphemeride;
    if (jdUT > JdMaximumEphemeride) jdUT = JdMaximumEphemeride;
    // Whole parts taken downwards, so that the days before Julian day 0 (4713 BC) come out
    // right too; for the others it is the same as cutting the fraction off.
    const double z = std::floor(jdUT + 0.5);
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

// The part of its UT day an instant has run, [0, 1): kept here, beside the writer, so that no
// other unit can make a time of day of a Julian day and write it apart from its date.
double FractionJourTUCalendrier(double jdUT)
{
    const double f = Frac(jdUT);
    return f >= 0.5 ? f - 0.5 : f + 0.5;
}

// `n` written at `p` on at least `largeur` characters, its sign among them, zeros in front:
// FormaterEntierZeros's text, written in place; returns the end. An instant's pieces go into one
// buffer, none made apart: a list writes thousands of rows. The widths are a day's, a month's,
// an hour's (2) and a year's (4).
char* EcrireEntierZeros(char* p, int64_t n, int32_t largeur)
{
    // The magnitude unsigned: the most negative integer has no positive counterpart.
    uint64_t x = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    char chiffres[20];
    int32_t k = 0;
    do {
        chiffres[k++] = static_cast<char>('0' + x % 10);
        x /= 10;
    } while (x != 0);
    if (n < 0) *p++ = '-';
    for (int32_t z = k + (n < 0 ? 1 : 0); z < largeur; ++z) *p++ = '0';
    while (k > 0) *p++ = chiffres[--k];
    return p;
}

// Room for a date (two numbers of 2, a year of up to 20 characters, two separators) or a time.
constexpr size_t TailleTexteInstant = 32;

// The instant rounded once to the unit its time shows, as a whole day count and the seconds of
// that day: whole numbers, so that the day and the time cannot fall on two sides of midnight.
struct TInstantArrondi {
    TDate date;
    int64_t secondes;
};

TInstantArrondi ArrondirInstant(double jdUT, THeureInstant unite)
{
    // Seconds since the midnight that began Julian day 0 (4713 BC, noon): under 4e11 over the
    // ephemeris' span, exact in a double to a ten-thousandth of a second.
    const double depuisMinuit = (jdUT + 0.5) * 86400;
    int64_t total = 0;
    if (unite == THeureInstant::Jour) {
        total = int64_t(std::floor(jdUT + 0.5)) * 86400;
    } else {
        const int64_t pas = unite == THeureInstant::HMS || unite == THeureInstant::HMSDeuxPoints ? 1 : 60;
        total = std::llround(depuisMinuit / double(pas)) * pas;
    }
    int64_t jour = total / 86400, secondes = total % 86400;
    if (secondes < 0) {
        secondes += 86400;
        --jour;
    }
    return {DecomposerJd(double(jour) - 0.5), secondes};
}

// The date's text at `p`, its end returned.
char* TexteDateInstant(char* p, const TDate& t, TDateInstant forme)
{
    const char separateur = forme == TDateInstant::Points ? '.' : forme == TDateInstant::JourMoisTiret ? '-' : '/';
    p = EcrireEntierZeros(p, t.jour, 2);
    *p++ = separateur;
    p = EcrireEntierZeros(p, t.mois, 2);
    // A negative year keeps the ten characters: -1 is written -001.
    if (forme == TDateInstant::Points || forme == TDateInstant::Barres) {
        *p++ = separateur;
        p = EcrireEntierZeros(p, t.annee, 4);
    }
    return p;
}

// The time's text at `p` (nothing for a day), its end returned.
char* TexteHeureInstant(char* p, int64_t secondes, THeureInstant forme)
{
    if (forme == THeureInstant::Jour) return p;
    const bool points = forme == THeureInstant::HMDeuxPoints || forme == THeureInstant::HMSDeuxPoints;
    p = EcrireEntierZeros(p, secondes / 3600, 2);
    *p++ = points ? ':' : 'h';
    p = EcrireEntierZeros(p, secondes / 60 % 60, 2);
    if (forme == THeureInstant::HMS || forme == THeureInstant::HMSDeuxPoints) {
        *p++ = points ? ':' : 'm';
        p = EcrireEntierZeros(p, secondes % 60, 2);
    }
    return p;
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

// A date alone is the writer's, in its day unit.
std::string JdVersDate(double jdUT) { return EcrireDateInstant(jdUT, TDateInstant::Points, THeureInstant::Jour); }

std::string JdVersDateBarres(double jdUT) { return EcrireDateInstant(jdUT, TDateInstant::Barres, THeureInstant::Jour); }

std::string JdVersDateCourte(double jdUT)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TDate t = DecomposerJd(jdUT);
    return FormaterEntierZeros(t.jour, 2) + " " + FormaterEntierZeros(t.mois, 2) + " " +
           Copy(IntToStr(t.annee), 3, 2);
}

std::string JdVersDateInversee(double jdUT)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TDate t = DecomposerJd(jdUT);
    return Copy(FormaterEntierZeros(t.annee, 3), 1, 4) + "/" + FormaterEntierZeros(t.mois, 2) +
           "/" + FormaterEntierZeros(t.jour, 2);
}

std::string JdVersJourMois(double jdUT, uint8_t separateur)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TDate t = DecomposerJd(jdUT);
    return FormaterEntierZeros(t.jour, 2) + (separateur == 1 ? "/" : "-") +
           FormaterEntierZeros(t.mois, 2);
}

std::string JdVersMoisAnnee(double jdUT)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TDate t = DecomposerJd(jdUT);
    return std::string(MoisMajuscules[t.mois]) + " " + IntToStr(t.annee);
}

std::string JdVersMoisAnneeCourt(double jdUT)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TDate t = DecomposerJd(jdUT);
    return FormaterEntierZeros(t.mois, 2) + "/" + Copy(IntToStr(t.annee), 3, 2);
}

double JdMemeHeureTU(int32_t jour, int32_t mois, int32_t annee, double jdModele)
{
    return DateVersJd(jour, mois, annee, FractionJourTUCalendrier(jdModele));
}

std::string EcrireInstant(double jdUT, TDateInstant date, const std::string& entre, THeureInstant heure)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TInstantArrondi a = ArrondirInstant(jdUT, heure);
    char jour[TailleTexteInstant], temps[TailleTexteInstant];
    const size_t nJour = static_cast<size_t>(TexteDateInstant(jour, a.date, date) - jour);
    const size_t nTemps = static_cast<size_t>(TexteHeureInstant(temps, a.secondes, heure) - temps);
    std::string texte;
    texte.reserve(nJour + entre.size() + nTemps);
    texte.append(jour, nJour);
    texte += entre;
    texte.append(temps, nTemps);
    return texte;
}

std::string EcrireDateInstant(double jdUT, TDateInstant date, THeureInstant unite)
{
    if (!JourDansEphemeride(jdUT)) return {};
    char texte[TailleTexteInstant];
    return std::string(texte, TexteDateInstant(texte, ArrondirInstant(jdUT, unite).date, date));
}

std::string EcrireHeureInstant(double jdUT, THeureInstant heure)
{
    if (!JourDansEphemeride(jdUT)) return {};
    char texte[TailleTexteInstant];
    return std::string(texte, TexteHeureInstant(texte, ArrondirInstant(jdUT, heure).secondes, heure));
}

TDateCivile DateInstant(double jdUT, THeureInstant unite)
{
    if (!JourDansEphemeride(jdUT)) return {};
    const TDate t = ArrondirInstant(jdUT, unite).date;
    return {t.jour, t.mois, t.annee};
}

double JdVersAnneeDecimale(double jdUT) { return (jdUT - 2415020.5) / 365.2421988 + 1900; }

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

float NumeroSaros(double jdUT)
{
    const int32_t n = PartieEntiereInf(jdUT / 29.530588 - 82064) - 848;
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

std::string FormaterSuffixeTU(double jdUT, double fuseau)
{
    if (fuseau == 0) return " TU";
    return " (" + EcrireInstant(jdUT, TDateInstant::JourMoisBarre, " ", THeureInstant::HMS) + " TU)";
}
