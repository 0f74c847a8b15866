#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "core/Fonction.h"
#include "core/Angles.h"

namespace {
}

TEST(FonctionFormats, AngleArithmetic)
{
    EXPECT_DOUBLE_EQ(NormaliserAngle(-0.1), 2 * M_PI - 0.1);
    EXPECT_DOUBLE_EQ(NormaliserAngle(2 * M_PI), 0.0);
    EXPECT_DOUBLE_EQ(NormaliserAngle(7 * M_PI), M_PI);
    EXPECT_DOUBLE_EQ(Normaliser360(-30), 330);
    EXPECT_DOUBLE_EQ(Normaliser360(725), 5);
    EXPECT_NEAR(Modulo30Rad(47 * DegVersRad), 17 * DegVersRad, 1e-12);
    EXPECT_NEAR(Modulo45Rad(-10 * DegVersRad), 35 * DegVersRad, 1e-12);
    EXPECT_NEAR(Modulo90Rad(100 * DegVersRad), 10 * DegVersRad, 1e-12);
    EXPECT_NEAR(Modulo180Rad(190 * DegVersRad), 10 * DegVersRad, 1e-12);
    EXPECT_DOUBLE_EQ(ModuloPositif(-1, 3), 2);
    EXPECT_DOUBLE_EQ(ModuloReel(-7, 3), -1);  // the sign of x is kept
    EXPECT_DOUBLE_EQ(ModuloReel(7, 3), 1);

    EXPECT_NEAR(EcartAngulaire((350 - 10) * DegVersRad), 20 * DegVersRad, 1e-12);
    EXPECT_NEAR(EcartAngulaire(-90 * DegVersRad), 90 * DegVersRad, 1e-12);
    struct CasMiPoint {
        double a, b, milieu;
    };
    for (const CasMiPoint& c : {CasMiPoint{350, 10, 0}, {10, 200, 285}, {300, 100, 20}, {100, 120, 110},
                                {10, 350, 0}, {0, 180, 90}}) {
        const double m = MiPointAngulaire(c.a * DegVersRad, c.b * DegVersRad);
        EXPECT_NEAR(EcartAngulaire(m - c.milieu * DegVersRad), 0, 1e-12) << c.a << " " << c.b;
    }

    EXPECT_NEAR(Tangente(M_PI / 4), 1, 1e-15);
    EXPECT_NEAR(Cotangente(0), 1e15, 1);  // no division by zero
    EXPECT_NEAR(ArcCosinus(1.5), 0, 1e-7);
    EXPECT_NEAR(ArcCosinus(0.5), M_PI / 3, 1e-12);
    EXPECT_NEAR(ArcSinus(-0.5), -M_PI / 6, 1e-12);
    // Just beyond 1 by rounding: a right angle, not NaN.
    EXPECT_NEAR(ArcSinus(1.0000000000000002), M_PI / 2, 1e-7);

    // Degrees, minutes and seconds cut, never rounded up to the next unit.
    struct CasDMS {
        double x;
        const char* texte;
    };
    for (const CasDMS& c : {CasDMS{10.999999, " 10°59'59\""}, {-0.5, "-00°30'00\""}, {12.5165, " 12°30'59\""},
                            {1.0 / 3, " 00°20'00\""}, {359.9999999, " 359°59'59\""}})
        EXPECT_EQ(FormaterAngleDMS(c.x * DegVersRad), c.texte) << c.x;
}

TEST(FonctionFormats, NumberTexts)
{
    EXPECT_EQ(FormaterEntierZeros(7, 3), "007");
    EXPECT_EQ(FormaterEntierZeros(1234, 3), "1234");
    EXPECT_EQ(FormaterEntierZeros(-5, 3), "-05");
    EXPECT_EQ(FormaterEntierZeros(INT64_MIN, 2), "-9223372036854775808");
    EXPECT_EQ(FormaterReel(3.14159, 7, 3), "  3.142");
}

// Every member of the family on a table of (routine, input, text).
TEST(FonctionFormats, AngleAndHourTexts)
{
    using F = std::function<std::string(double)>;
    struct Cas {
        const char* nom;
        F f;
        double x;
        const char* attendu;
    };
    const F glyphe = FormaterLongitudeGlyphe;
    const Cas cas[] = {
        {"LongitudeGlyphe", glyphe, 0, "00a00"},
        {"LongitudeGlyphe", glyphe, 45.5 * DegVersRad, "15b30"},
        {"LongitudeGlyphe", glyphe, 359.999 * DegVersRad, "29l59"},
        {"LongitudeGlyphe", glyphe, 29.99999 * DegVersRad, "29a59"},  // seconds dropped, not rounded
        {"LongitudeGlyphe", glyphe, 2 * M_PI, "00a00"},        // sign 13 is Aries
        {"DegreGlyphe", FormaterDegreGlyphe, 100.9 * DegVersRad, "10d"},
        {"DegreSymboleGlyphe", FormaterDegreSymboleGlyphe, 200.2 * DegVersRad, "20°g"},
        {"DegreDansSigne", FormaterDegreDansSigne, 275.75 * DegVersRad, "05°45"},
        {"DegreSeul", FormaterDegreSeul, 275.75, "05°"},
        {"LongitudeAbrege", FormaterLongitudeAbrege, 45.5 * DegVersRad, "15Tau30"},
        {"LongitudeAbrege", FormaterLongitudeAbrege, 61 * DegVersRad, "01Gém00"},
        {"DegresMinutes", FormaterDegresMinutes, -23.4501, "-23°27'"},
        {"DegresMinutes", FormaterDegresMinutes, -23.45, "-23°26'"},  // 26'59.99": truncated
        {"DegresMinutes", FormaterDegresMinutes, 5.0, "05°00'"},
        {"DegresMinutes", FormaterDegresMinutes, 1234.5, "123°30'"},  // cut to 3
        {"AngleDMS", FormaterAngleDMS, -0.5 * DegVersRad, "-00°30'00\""},
        {"AngleDMS", FormaterAngleDMS, 123.2525 * DegVersRad, " 123°15'09\""},
        {"AngleDM", [](double x) { return FormaterAngleDM(3, x); }, 7.5001 * DegVersRad, " 007°30'"},
        {"AngleDM", [](double x) { return FormaterAngleDM(2, x); }, -7.5001 * DegVersRad, "-07°30'"},
        {"AngleSigneDM", [](double x) { return FormaterAngleSigneDM(2, x); }, 3.25 * DegVersRad, "+03°15'"},
        {"AngleSigneDM", [](double x) { return FormaterAngleSigneDM(2, x); }, -0.999999 * DegVersRad, "-00°59'"},
        {"AngleSigneDMCourt", [](double x) { return FormaterAngleSigneDMCourt(2, x); }, -12.5 * DegVersRad,
         "-12°30"},
        // A value shown as zero takes no minus: an Ascendant 8" under the horizon is at "+0°00'".
        {"AngleSigneDM", [](double x) { return FormaterAngleSigneDM(1, x); }, -8.0 / 3600 * DegVersRad, "+0°00'"},
        {"AngleSigneDM", [](double x) { return FormaterAngleSigneDM(1, x); }, 0.0, "+0°00'"},
        {"AngleSigneDMCourt", [](double x) { return FormaterAngleSigneDMCourt(2, x); }, -1e-9, "+00°00"},
        {"AngleDM", [](double x) { return FormaterAngleDM(2, x); }, -1e-9, " 00°00'"},
        {"AngleDMS", FormaterAngleDMS, -1e-9, " 00°00'00\""},
        {"DegresMinutes", FormaterDegresMinutes, -0.001, "00°00'"},
        {"HeurePointMinutes", FormaterHeurePointMinutes, -0.001, "0.00"},
        {"MinutesSecondes", FormaterMinutesSecondes, -0.001, "  0m 0s"},
        {"AngleCaractere", [](double x) { return FormaterAngleCaractere('m', x); }, 2.25 * DegVersRad, "2m15"},
        {"LatitudeGeo", FormaterLatitudeGeo, -33.9999, "34S00"},
        {"LatitudeGeo", FormaterLatitudeGeo, 48.8667, "48N52"},
        {"LongitudeGeo", FormaterLongitudeGeo, 2.3333, "002E20"},
        {"LongitudeGeo", FormaterLongitudeGeo, -122.42, "122W25"},
        {"HeureHM", FormaterHeureHM, 23.999, "00h00"},
        {"HeureHM", FormaterHeureHM, -1.5, "01h30"},
        {"HeureHM", FormaterHeureHM, 25.25, "01h15"},
        // A clock time of the day before or after, read on its own day.
        {"HeureDuJourHM", FormaterHeureDuJourHM, -(1 + 14 / 60.0), "22h46"},
        {"HeureDuJourHM", FormaterHeureDuJourHM, -0.001, "00h00"},
        {"HeureDuJourHM", FormaterHeureDuJourHM, -24.5, "23h30"},
        {"HeureDuJourHM", FormaterHeureDuJourHM, 23.999, "00h00"},
        {"HeureDuJourHM", FormaterHeureDuJourHM, 25.25, "01h15"},
        {"HeureDuJourHM", FormaterHeureDuJourHM, 13.5, "13h30"},
        {"HeureHMS", FormaterHeureHMS, 25.5, "25h30m00"},
        {"HeureHMS", FormaterHeureHMS, -1.25251, "01h15m09"},
        // To the nearest second, carried: an hour distance of 5h59m59.8 is 6 hours.
        {"HeureHMS", FormaterHeureHMS, 6 - 0.2 / 3600, "06h00m00"},
        {"HeureHMS", FormaterHeureHMS, 5 + 59 / 60.0 + 59.5 / 3600, "06h00m00"},
        {"HeureHMS", FormaterHeureHMS, 11 + 23 / 60.0 + 33.8 / 3600, "11h23m34"},
        {"HeureHMS", FormaterHeureHMS, 11 + 23 / 60.0 + 33.0 / 3600, "11h23m33"},  // read back from its text
        {"HeureHMS", FormaterHeureHMS, 5 + 59 / 60.0 + 59.25 / 3600, "05h59m59"},
        {"HeurePointMinutes", FormaterHeurePointMinutes, 5.5, "5.30"},
        {"HeurePointMinutes", FormaterHeurePointMinutes, -10.25, "-10.15"},
        {"DegresEnTemps", FormaterDegresEnTemps, 280.46061837, "18h41m51s"},
        {"DegresEnTemps", FormaterDegresEnTemps, 375, "01h00m00s"},
        {"SecondesEnFuseau", FormaterSecondesEnFuseau, -19800, "-05.30.00"},
        {"SecondesEnFuseau", FormaterSecondesEnFuseau, 3600, "01.00.00"},
        {"MinutesSecondes", FormaterMinutesSecondes, -3.25, "- 3m15s"},
        {"MinutesSecondes", FormaterMinutesSecondes, 14.1001, " 14m 6s"},
        {"JoursHeures", FormaterJoursHeures, 12 + 5.5 / 24, "12 j 05h30"},
        {"JoursHeures", FormaterJoursHeures, 3.25, "3 j 06h00"},
        {"JoursHeures", FormaterJoursHeures, 1234.5, "1234 12h00"},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.f(c.x), c.attendu) << c.nom << "(" << c.x << ")";
}

// A longitude typed to the minute and held in single precision, as the entry window holds it,
// is shown in time to its exact second (1° of longitude is 4 minutes of time); a sidereal time
// is rounded to its nearest second, the minutes and hours carrying.
TEST(FonctionFormats, LongitudeInTimeKeepsTheWholeSecondOfAMinuteOfArc)
{
    struct Cas {
        float degres;
        const char* attendu;
    };
    const Cas cas[] = {
        {2.35f, "00h09m24s"},          // 2°21' = 564 s
        {4.85f, "00h19m24s"},          // 4°51' = 1164 s
        {122.416667f, "08h09m40s"},    // 122°25'
        {179.983333f, "11h59m56s"},    // 179°59'
        {0.0166667f, "00h00m04s"},     // 0°01'
        {2.35f - 0.00004f, "00h09m24s"},  // 9.6 ms short of 9m24s
        {280.46061837f, "18h41m51s"},  // 18h41m50.55s
    };
    for (const Cas& c : cas) EXPECT_EQ(FormaterDegresEnTemps(c.degres), c.attendu) << c.degres;
    // 20h01m20.8s, 20h01m59.6s, 23h59m59.7s and 20h01m20.4s of time.
    const std::pair<double, const char*> temps[] = {{(20 + 1 / 60.0 + 20.8 / 3600) * 15, "20h01m21s"},
                                                    {(20 + 1 / 60.0 + 59.6 / 3600) * 15, "20h02m00s"},
                                                    {(23 + 59 / 60.0 + 59.7 / 3600) * 15, "00h00m00s"},
                                                    {(20 + 1 / 60.0 + 20.4 / 3600) * 15, "20h01m20s"}};
    for (const auto& [degres, attendu] : temps) EXPECT_EQ(FormaterDegresEnTemps(degres), attendu) << degres;
}

// Where the formatters round, a half goes to the even neighbour (inputs chosen so that the
// minutes or seconds are exact halves in binary).
TEST(FonctionFormats, RoundedPartsGoToEvenOnHalves)
{
    ASSERT_EQ(Frac(0.125) * 60, 7.5);
    ASSERT_EQ(Frac(2.375) * 60, 22.5);
    EXPECT_EQ(FormaterHeureHM(0.125), "00h08");
    EXPECT_EQ(FormaterHeureHM(2.375), "02h22");
    EXPECT_EQ(FormaterLatitudeGeo(10.125), "10N08");
    EXPECT_EQ(FormaterLatitudeGeo(-10.375), "10S22");
    EXPECT_EQ(FormaterLongitudeGeo(45.375), "045E22");
}

TEST(FonctionFormats, SearchKeys)
{
    struct Cas {
        const char* texte;
        const char* cle;
    };
    for (const Cas& c : {
             Cas{"Anne-Sophie d'Orval", "annesophiedorval"},
             {"Élodie Müller", "elodiemuller"},
             {"Zoë/Ana", "zoeana"},  // "/" removed before the table could make it a blank
             {"  Saint-Étienne ", "saintetienne"},
             {"Cœur, Hélène", "cœurhelene"},          // œ is a letter of its own
             {"Muñoz (Ångström)", "muñozångstrom"},
             {"François_Ier [1494]", "francoisier1494"},
             {"l’Hôte", "l’hote"},                   // the typographic apostrophe is not punctuation
             {"Prix: 5£ ¤", "prix5¤"},               // up to £ (163) removed, ¤ (164) kept
             {"ÀÈÙÂÊÎÔÛÇ", "aeuaeiouc"},
             {"a\u0085b", "ab"},
         }) {
        EXPECT_EQ(CleDeRecherche(c.texte), c.cle) << c.texte;
    }
}

TEST(FonctionFormats, FileNamesAndNames)
{
    struct Cas {
        const char* texte;
        const char* attendu;
    };
    for (const Cas& c : {
             Cas{"Martin, Claire (1950)", "MartinClaire1950"},
             {"a:b", "a b"},
             {"x_y.txt", "x_y.txt"},
             {"../../etc/passwd", "....etcpasswd"},
             {"C:\\Temp\\thème", "C  Temp thème"},
             {"a[b]^c`d{e}~f", "a b  c d e  f"},
             {"ligne\nsuite\t\x01", "lignesuite"},
         }) {
        EXPECT_EQ(NomFichierValide(c.texte), c.attendu) << c.texte;
    }

    EXPECT_EQ(InverserNomPrenom("Martin,Claire"), "Claire Martin");
    // Titles are built on the name with one blank on each side ("Station - Natal"): the name
    // brings no blank of its own.
    EXPECT_EQ(InverserNomPrenom("Martin, Claire"), "Claire Martin");
    EXPECT_EQ(InverserNomPrenom("Martin"), "Martin");
    EXPECT_EQ(InverserNomPrenom("Station "), "Station");
    EXPECT_EQ(InverserNomPrenom("Nouvelle Lune - 17h46 "), "Nouvelle Lune - 17h46");
    EXPECT_EQ(InverserNomPrenom("Martin,"), "Martin");
    EXPECT_EQ(InverserNomPrenom(",Claire"), "Claire");
    EXPECT_EQ(InverserNomPrenom("de Sède,Marie,Anne"), "Marie,Anne de Sède");
}

// A time is rounded once, to the nearest second: 33.8 s show as 34, and every second of a day
// written as a record's text, read back into a Julian day (as a chart is computed from its record)
// and written again gives the same text, in any era. An hour of the day that would round up to
// 24h stays in its day.
TEST(FonctionFormats, TimesRoundOnceToTheNearestSecondAndComeBackUnchanged)
{
    EXPECT_EQ(FormaterHeureHMS(11 + 23 / 60.0 + 33.8 / 3600), "11h23m34");
    EXPECT_EQ(FormaterHeureHMS(11 + 23 / 60.0 + 33.4 / 3600), "11h23m33");
    EXPECT_EQ(FormaterHeureHMS(10 + 59 / 60.0 + 59.6 / 3600), "11h00m00");
    EXPECT_EQ(FormaterHeureHMS(23 + 59 / 60.0 + 59.7 / 3600), "23h59m59");
    EXPECT_EQ(FormaterHeureHMS(25.5), "25h30m00");
    int fausses = 0;
    for (const int annee : {1500, 1971, 2026, 2100}) {
        for (int s = 0; s < 86400; s += 7) {
            const int h = s / 3600, m = s / 60 % 60, sec = s % 60;
            char texte[16];
            std::snprintf(texte, sizeof texte, "%02dh%02dm%02d", h, m, sec);
            const double jd = DateVersJd(14, 2, annee, (h + m / 60.0 + sec / 3600.0) / 24);
            const std::string ecrite = EcrireHeureInstant(jd, THeureInstant::HMS);
            if (ecrite != texte && ++fausses <= 3) ADD_FAILURE() << annee << " " << texte << " gives " << ecrite;
        }
    }
    EXPECT_EQ(fausses, 0);
}
