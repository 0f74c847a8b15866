#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Varglob.h"

// Last: the ephemeris header defines OK and ERR as macros.
#include <swephexp.h>
#include "core/Angles.h"

namespace {
}  // namespace

// Reference Julian days from swetest (its year -43 is our -44, its year 0 our -1).
TEST(Calendrier, DateVersJdMatchesReferenceDays)
{
    struct Cas {
        int32_t jour, mois, annee;
        double fraction, jd;
    } cas[] = {
        {15, 10, 1582, 0, 2299160.5},   // first Gregorian day
        {4, 10, 1582, 0, 2299159.5},    // last Julian day
        {1, 1, 2000, 0.5, 2451545.0},
        {27, 1, 333, 0.5, 1842713.0},
        {29, 2, 1500, 0.25, 2268991.75},  // Julian leap day
        {1, 3, -44, 0, 1705411.5},
        {1, 1, -1, 0, 1721057.5},       // 1 BC, astronomical year 0
        {1, 1, 1, 0, 1721423.5},
        {1, 1, 2000, -0.25, 2451544.25},  // a negative fraction of the day
        {10, 10, 1582, 0, 2299165.5},   // in the gap: read as a Julian date
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(DateVersJd(c.jour, c.mois, c.annee, c.fraction), c.jd)
            << c.jour << "/" << c.mois << "/" << c.annee;
    // There is no year 0: it is taken as year 1.
    EXPECT_DOUBLE_EQ(DateVersJd(1, 1, 0, 0), DateVersJd(1, 1, 1, 0));
}

TEST(Calendrier, DateTextsOfJulianDays)
{
    struct Cas {
        double jd;
        const char* date;
    } cas[] = {
        {2299160.5, "15.10.1582"}, {2299159.5, "04.10.1582"}, {2451545.75, "02.01.2000"},
        {2451545.25, "01.01.2000"}, {1721057.5, "01.01.-001"}, {1705411.5, "01.03.-044"},
        {1842713.0, "27.01.0333"}, {2268991.75, "29.02.1500"},
        // The ends of the ephemeris files' span (5400 BC to AD 5400, Debian's seasm54 to
        // seas_48): a Julian day beyond them, or no number at all, has no date, never the
        // nearer end, which would show a day nothing was found on.
        {1e300, ""}, {HUGE_VAL, ""}, {3693369.5 + 1e6, ""}, {3693369.5, ""},
        {-1e300, ""}, {-HUGE_VAL, ""}, {std::nan(""), ""}, {-250926.75, ""},
        {-250926.5, "01.01.-5400"}, {3693369.25, "31.12.5399"},
        {-1.0, "31.12.-4714"},  // noon of the day before Julian day 0
    };
    for (const auto& c : cas) EXPECT_EQ(JdVersDate(c.jd), c.date) << c.jd;

    const double jd = 2446895.5;  // 10 April 1987, 0h
    EXPECT_EQ(JdVersDateBarres(jd), "10/04/1987");
    EXPECT_EQ(JdVersDateCourte(jd), "10 04 87");
    EXPECT_EQ(JdVersDateInversee(jd), "1987/04/10");
    EXPECT_EQ(JdVersJourMois(jd, 1), "10/04");
    EXPECT_EQ(JdVersJourMois(jd, 0), "10-04");
    EXPECT_EQ(JdVersMoisAnnee(jd), "AVRIL 1987");
    EXPECT_EQ(JdVersMoisAnneeCourt(jd), "04/87");
    EXPECT_EQ(JdVersMoisAnnee(1705411.5), "MARS -44");
    EXPECT_EQ(JdVersDateInversee(1705411.5), "-44/03/01");
    EXPECT_EQ(JdVersDateInversee(1842713.0), "333/01/27");

    // Every date text is empty beyond the span.
    for (const double hors : {3693369.5, 3693370.0, -250927.0, std::nan("")}) {
        EXPECT_EQ(JdVersDateBarres(hors), "") << hors;
        EXPECT_EQ(JdVersDateCourte(hors), "") << hors;
        EXPECT_EQ(JdVersDateInversee(hors), "") << hors;
        EXPECT_EQ(JdVersJourMois(hors, 1), "") << hors;
        EXPECT_EQ(JdVersMoisAnnee(hors), "") << hors;
        EXPECT_EQ(JdVersMoisAnneeCourt(hors), "") << hors;
    }
}

// An instant written as date and time is rounded once, to the unit its time shows, and both
// halves come from that rounding: the last seconds of a day, of February, of a year, before our
// era and across the calendar switch are the next day's 00h00 to the minute and stay on their
// own day to the second. The instants are built by the library (swe_julday, astronomical years:
// 0 is 1 BC), the texts written from the calendar.
TEST(Calendrier, AnInstantIsWrittenFromOneRounding)
{
    struct Cas {
        int annee, mois, jour;
        double heures;
        int calendrier;
        const char* minute;   // EcrireInstant(Points, " - ", HM)
        const char* seconde;  // EcrireInstant(Barres, " ", HMS)
    } cas[] = {
        {2031, 2, 25, 23 + 59 / 60.0 + 50 / 3600.0, SE_GREG_CAL, "26.02.2031 - 00h00", "25/02/2031 23h59m50"},
        {2035, 5, 5, 23 + 59 / 60.0 + 58 / 3600.0, SE_GREG_CAL, "06.05.2035 - 00h00", "05/05/2035 23h59m58"},
        {2031, 2, 28, 23 + 59 / 60.0 + 45 / 3600.0, SE_GREG_CAL, "01.03.2031 - 00h00", "28/02/2031 23h59m45"},
        {2032, 2, 28, 23 + 59 / 60.0 + 31 / 3600.0, SE_GREG_CAL, "29.02.2032 - 00h00", "28/02/2032 23h59m31"},
        {2032, 2, 29, 23 + 59 / 60.0 + 59.6 / 3600.0, SE_GREG_CAL, "01.03.2032 - 00h00", "01/03/2032 00h00m00"},
        {1900, 2, 28, 23 + 59 / 60.0 + 50 / 3600.0, SE_GREG_CAL, "01.03.1900 - 00h00", "28/02/1900 23h59m50"},
        {1500, 2, 28, 23 + 59 / 60.0 + 50 / 3600.0, SE_JUL_CAL, "29.02.1500 - 00h00", "28/02/1500 23h59m50"},
        {2030, 12, 31, 23 + 59 / 60.0 + 59.6 / 3600.0, SE_GREG_CAL, "01.01.2031 - 00h00", "01/01/2031 00h00m00"},
        {-43, 12, 31, 23 + 59 / 60.0 + 40 / 3600.0, SE_JUL_CAL, "01.01.-043 - 00h00", "31/12/-044 23h59m40"},
        {0, 12, 31, 23 + 59 / 60.0 + 40 / 3600.0, SE_JUL_CAL, "01.01.0001 - 00h00", "31/12/-001 23h59m40"},
        {-4800, 2, 28, 23 + 59 / 60.0 + 50 / 3600.0, SE_JUL_CAL, "29.02.-4801 - 00h00", "28/02/-4801 23h59m50"},
        {1582, 10, 4, 23 + 59 / 60.0 + 50 / 3600.0, SE_JUL_CAL, "15.10.1582 - 00h00", "04/10/1582 23h59m50"},
        // Inside the day the minute is rounded, the second too, and the date stays.
        {2000, 6, 12, 12 + 29 / 60.0 + 29.6 / 3600.0, SE_GREG_CAL, "12.06.2000 - 12h29", "12/06/2000 12h29m30"},
        {2000, 6, 12, 0 + 0.4 / 3600.0, SE_GREG_CAL, "12.06.2000 - 00h00", "12/06/2000 00h00m00"},
        {2000, 6, 11, 23 + 59 / 60.0 + 29 / 3600.0, SE_GREG_CAL, "11.06.2000 - 23h59", "11/06/2000 23h59m29"},
    };
    for (const auto& c : cas) {
        const double jd = swe_julday(c.annee, c.mois, c.jour, c.heures, c.calendrier);
        EXPECT_EQ(EcrireInstant(jd, TDateInstant::Points, " - ", THeureInstant::HM), c.minute) << c.minute;
        EXPECT_EQ(EcrireInstant(jd, TDateInstant::Barres, " ", THeureInstant::HMS), c.seconde) << c.seconde;
        // The two halves written apart are those of the one rounding.
        const std::string minute = c.minute;
        EXPECT_EQ(EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HM), minute.substr(0, minute.size() - 8));
        EXPECT_EQ(EcrireHeureInstant(jd, THeureInstant::HM), minute.substr(minute.size() - 5));
        // The date named to the minute is the library's date of the instant half a minute later.
        int a = 0, m = 0, j = 0;
        double h = 0;
        swe_revjul(jd + 30 / 86400.0, jd + 30 / 86400.0 >= 2299160.5 ? SE_GREG_CAL : SE_JUL_CAL, &a, &m, &j, &h);
        EXPECT_EQ(EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HM).substr(0, 5),
                  FormaterEntierZeros(j, 2) + "/" + FormaterEntierZeros(m, 2)) << c.minute;
        // A table that places the row by its day and month places it on that date too.
        const TDateCivile parties = DateInstant(jd, THeureInstant::HM);
        EXPECT_TRUE(parties.jour == j && parties.mois == m && parties.annee == (a <= 0 ? a - 1 : a)) << c.minute;
        // A date shown alone is the library's date of the instant itself: the day that holds it,
        // written by the writer at the day's unit, and so by the calendar's date routines.
        swe_revjul(jd, jd >= 2299160.5 ? SE_GREG_CAL : SE_JUL_CAL, &a, &m, &j, &h);
        const std::string jour = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::Jour);
        EXPECT_EQ(jour.substr(0, 5), FormaterEntierZeros(j, 2) + "/" + FormaterEntierZeros(m, 2)) << c.seconde;
        EXPECT_EQ(EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::Jour), JdVersDate(jd)) << c.seconde;
        EXPECT_EQ(jour, JdVersDateBarres(jd)) << c.seconde;
        EXPECT_EQ(EcrireHeureInstant(jd, THeureInstant::Jour), "") << c.seconde;
        const TDateCivile civile = DateInstant(jd, THeureInstant::Jour);
        EXPECT_TRUE(civile.jour == j && civile.mois == m && civile.annee == (a <= 0 ? a - 1 : a)) << c.seconde;
    }
    const double jd = swe_julday(2031, 2, 25, 23 + 59 / 60.0 + 50 / 3600.0, SE_GREG_CAL);
    EXPECT_EQ(EcrireInstant(jd, TDateInstant::JourMoisBarre, " ", THeureInstant::HMDeuxPoints), "26/02 00:00");
    EXPECT_EQ(EcrireInstant(jd, TDateInstant::JourMoisTiret, "  ", THeureInstant::HMSDeuxPoints), "25-02  23:59:50");
    EXPECT_EQ(EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HMS), "25.02.2031");
    EXPECT_EQ(EcrireHeureInstant(jd, THeureInstant::HMS), "23h59m50");
    EXPECT_EQ(DateInstant(jd, THeureInstant::HMS).jour, 25);
    EXPECT_EQ(DateInstant(jd, THeureInstant::HMDeuxPoints).jour, 26);
    // Beyond the ephemeris' span, or no number at all: no text.
    for (const double hors : {3693369.5, -250927.0, std::nan("")}) {
        EXPECT_EQ(EcrireInstant(hors, TDateInstant::Points, " - ", THeureInstant::HM), "") << hors;
        EXPECT_EQ(EcrireDateInstant(hors, TDateInstant::Points, THeureInstant::HM), "") << hors;
        EXPECT_EQ(EcrireHeureInstant(hors, THeureInstant::HM), "") << hors;
        EXPECT_EQ(DateInstant(hors, THeureInstant::HM).mois, 0) << hors;
    }
}

TEST(Calendrier, DatesRoundTripAcrossTheReformAndYearZero)
{
    for (int32_t annee : {-999, -101, -2, -1, 1, 2, 999, 1581, 1582, 1583, 1900, 2000, 2100})
        for (int32_t mois = 1; mois <= 12; ++mois)
            for (int32_t jour : {1, 28}) {
                char attendu[32];
                if (annee < 0)
                    std::snprintf(attendu, sizeof attendu, "%02d/%02d/-%03d", jour, mois, -annee);
                else
                    std::snprintf(attendu, sizeof attendu, "%02d/%02d/%04d", jour, mois, annee);
                EXPECT_EQ(JdVersDateBarres(DateVersJd(jour, mois, annee, 0.5)), attendu);
                EXPECT_EQ(JdVersDateBarres(DateVersJd(jour, mois, annee, 0.0)), attendu);
            }
}

// A birth's UT time of day carried to another date: the library's Julian day of that date at the
// hour the library reads in the birth's Julian day, on either side of noon, at the day's edges,
// and in the Julian calendar.
TEST(Calendrier, ADateAtTheTimeOfDayOfAnotherInstant)
{
    struct Cas {
        double modele;
        int jour, mois, annee;
    };
    const Cas cas[] = {
        {2451545.75, 17, 6, 2026},          {2451545.25, 29, 2, 2024},
        {2451545.0, 1, 1, 1900},            {2451544.5, 31, 12, 2099},
        {2451544.5 - 0.3 / 86400, 5, 3, 1971}, {2460000.123456, 10, 10, 1000},
        {2299160.7, 4, 10, 1582},           {1000000.9, 15, 10, 1582},
    };
    for (const Cas& c : cas) {
        int a = 0, m = 0, j = 0;
        double heure = 0;
        swe_revjul(c.modele, c.modele >= 2299160.5 ? SE_GREG_CAL : SE_JUL_CAL, &a, &m, &j, &heure);
        const bool gregorien = c.annee > 1582 || (c.annee == 1582 && (c.mois > 10 || (c.mois == 10 && c.jour >= 15)));
        const double attendu = swe_julday(c.annee, c.mois, c.jour, heure, gregorien ? SE_GREG_CAL : SE_JUL_CAL);
        EXPECT_NEAR((JdMemeHeureTU(c.jour, c.mois, c.annee, c.modele) - attendu) * 86400, 0, 1e-4)
            << c.modele << " " << c.jour << "." << c.mois << "." << c.annee;
    }
    EXPECT_NEAR(JdVersAnneeDecimale(2451544.5), 2000.0, 0.001);
}

TEST(Calendrier, DateAndTimeTexts)
{
    EXPECT_DOUBLE_EQ(DateHeureTexteVersJd("01/01/2000", "13h00m00", 1.0), 2451545.0);
    EXPECT_DOUBLE_EQ(DateHeureTexteVersJd("01/01/2000", "", -12.0), 2451545.0);
    // Minutes are read leniently, hours strictly.
    EXPECT_DOUBLE_EQ(DateHeureTexteVersJd("01/01/2000", "12h3x", 0),
                     2451545.0 + 3.0 / 60 / 24);
    EXPECT_DOUBLE_EQ(DateHeureTexteVersJd("15/03/-044", "00h00", 0), DateVersJd(15, 3, -44, 0));
    EXPECT_THROW(DateHeureTexteVersJd("aa/01/2000", "12h00", 0), EConvertError);
    EXPECT_THROW(DateHeureTexteVersJd("01/01/2000", "xxh00", 0), EConvertError);
}

TEST(Calendrier, AscendantAgreesWithTheEphemeris)
{
    EXPECT_NEAR(CalculerAscendant(90 * DegVersRad, 23.44 * DegVersRad, 0) / DegVersRad, 180.0, 1e-9);
    const double eps = 23.4392911;
    for (double armc : {0.0, 45.0, 90.0, 135.0, 200.0, 270.0, 315.5})
        for (double lat : {-50.0, -10.0, 0.0, 30.0, 48.85, 66.0}) {
            double cusps[13], ascmc[10];
            swe_houses_armc(armc, lat, eps, 'P', cusps, ascmc);
            const double asc = CalculerAscendant(armc * DegVersRad, eps * DegVersRad, lat * DegVersRad) / DegVersRad;
            double ecart = std::fabs(asc - ascmc[0]);
            if (ecart > 180) ecart = 360 - ecart;
            EXPECT_LT(ecart, 1e-7) << "armc " << armc << " lat " << lat;
            EXPECT_GE(asc, 0.0);
            EXPECT_LE(asc, 360.0);  // a hair below 0 rounds up to the full turn
        }
}

TEST(Calendrier, LeapYearsAndFloor)
{
    EXPECT_FALSE(EstBissextile(1900));
    EXPECT_TRUE(EstBissextile(2000));
    EXPECT_TRUE(EstBissextile(2024));
    EXPECT_FALSE(EstBissextile(2023));
    EXPECT_TRUE(EstBissextile(-4));
    EXPECT_FALSE(EstBissextile(-100));

    struct Cas {
        double x;
        int32_t attendu;
    } cas[] = {{0.0, 0}, {2.7, 2}, {2.0, 2}, {-0.3, -1}, {-2.5, -3}, {-2.0, -3}};
    for (const auto& c : cas) EXPECT_EQ(PartieEntiereInf(c.x), c.attendu) << c.x;
}

// Saros series of solar eclipses (NASA eclipse catalogue), from the instant of greatest eclipse.
TEST(Calendrier, SarosNumberOfSolarEclipses)
{
    EXPECT_EQ(NumeroSaros(2451401.959), 145.0f);  // 11 August 1999
    EXPECT_EQ(NumeroSaros(2457987.268), 145.0f);  // 21 August 2017
    EXPECT_EQ(NumeroSaros(2460409.263), 139.0f);  // 8 April 2024
    EXPECT_EQ(NumeroSaros(2459375.946), 147.0f);  // 10 June 2021 (annular)
}

namespace {
// Runs a check under another zone of the machine, then puts the previous one back.
class ZoneTemporaire {
public:
    explicit ZoneTemporaire(const char* tz)
    {
        if (const char* p = std::getenv("TZ")) ancienne_ = p;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZoneTemporaire()
    {
        if (ancienne_)
            setenv("TZ", ancienne_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> ancienne_;
};
}  // namespace

TEST(Calendrier, MachineZoneBiasInMinutes)
{
    {
        ZoneTemporaire z("UTC");
        EXPECT_EQ(DecalageFuseauWindows(), 0);
    }
    {
        ZoneTemporaire z("Asia/Kolkata");  // no daylight saving
        EXPECT_EQ(DecalageFuseauWindows(), -330);
    }
    {
        ZoneTemporaire z("America/Argentina/Buenos_Aires");
        EXPECT_EQ(DecalageFuseauWindows(), 180);
    }
    {
        // Daylight saving counts when in force.
        ZoneTemporaire z("Europe/Paris");
        const std::time_t t = std::time(nullptr);
        std::tm l{};
        localtime_r(&t, &l);
        EXPECT_EQ(DecalageFuseauWindows(), l.tm_isdst > 0 ? -120 : -60);
    }
}

TEST(Calendrier, DateAndZoneHeadingOfARecord)
{
    EffacerMessagesEnregistres();
    TFicheClient f;
    f.Date = "15/03/1990";
    f.Heure = "14h30m00";
    f.Fuseau = "1.00.00";
    EXPECT_EQ(FormaterDateHeureGMT(f), "15/03/1990 à 14h30m00 (GMT+1.00.00)");
    EXPECT_DOUBLE_EQ(FuseauHoraire, 1.0);
    f.Fuseau = "-5.30.00";
    EXPECT_EQ(FormaterDateHeureGMT(f), "15/03/1990 à 14h30m00 (GMT -5.30.00)");
    EXPECT_DOUBLE_EQ(FuseauHoraire, -5.5);
    f.Fuseau = "0.00.00";
    EXPECT_EQ(FormaterDateHeureGMT(f), "15/03/1990 à 14h30m00 (GMT)");
    EXPECT_DOUBLE_EQ(FuseauHoraire, 0.0);
    EXPECT_TRUE(MessagesEnregistres().empty());
}

TEST(Calendrier, PlaceAndUniversalTimeHeadings)
{
    TFicheClient f;
    f.Lat = "48.52";
    f.Long = "002.20";
    EXPECT_EQ(FormaterCoordonnees(f), "48N52 - 002E20");
    f.Lat = "-33.55";
    f.Long = "-070.40";
    EXPECT_EQ(FormaterCoordonnees(f), "33S55 - 070W40");

    EXPECT_EQ(FormaterSuffixeTU(2451545.25, 0), " TU");
    EXPECT_EQ(FormaterSuffixeTU(2451545.25, 1), " (01/01 18h00m00 TU)");
    EXPECT_EQ(FormaterSuffixeTU(2446895.5 + 13.5 / 24, -5), " (10/04 13h30m00 TU)");
    // Seconds are rounded, and carried up to the hour.
    EXPECT_EQ(FormaterSuffixeTU(2451545.0 + 3599.6 / 86400, 2), " (01/01 13h00m00 TU)");
}
