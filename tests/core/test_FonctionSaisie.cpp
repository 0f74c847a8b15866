#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/FonctionCalendrier.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"

namespace {
const std::string MessageFuseau = "Erreur dans l'écriture du fuseau";

// Every check starts with no recorded message and reads back what the user would have seen.
class Saisie : public ::testing::Test {
protected:
    void SetUp() override { EffacerMessagesEnregistres(); }

    std::vector<std::string> Messages()
    {
        std::vector<std::string> textes;
        for (const auto& m : MessagesEnregistres()) {
            EXPECT_EQ(m.type, TypeMessage::Avertissement);
            EXPECT_EQ(m.boutons, BoutonsMessage::OK);
            textes.push_back(m.texte);
        }
        EffacerMessagesEnregistres();
        return textes;
    }
};

TEST_F(Saisie, LenientReaderKeepsTheLeadingNumber)
{
    struct Cas {
        const char* texte;
        double valeur;
    } cas[] = {
        {"12,5", 12},  {"45.30N", 45.3}, {"1.2.3", 1.2}, {"-45.30", -45.3}, {"  7.5", 7.5},
        {"1e2", 100},  {"+3", 3},        {"N45", 0},     {"", 0},           {"-", 0},
        {"   ", 0},    {"002.20", 2.2},
    };
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(TexteVersReel(c.texte), c.valeur) << c.texte;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Saisie, DegreesAndMinutesCoding)
{
    EXPECT_DOUBLE_EQ(SexaVersDecimal(45.30), 45.5);
    EXPECT_DOUBLE_EQ(SexaVersDecimal(-45.30), -45.5);
    EXPECT_DOUBLE_EQ(SexaVersDecimal(-0.30), -0.5);
    EXPECT_NEAR(DecimalVersSexa(-0.5), -0.3, 1e-12);
    EXPECT_NEAR(DecimalVersSexa(2.3333333), 2.2, 1e-6);
}

TEST_F(Saisie, ZoneTexts)
{
    struct Cas {
        const char* texte;
        double heures;
    } cas[] = {
        {"1.00.00", 1.0},  {"-5.30.00", -5.5}, {"5.30", 5.5},       {"5", 5.0},
        {"", 0.0},         {"-0.30.00", -0.5}, {"- 0.30.00", -0.5}, {"5.30.36", 5.51},
        {"12.45.00", 12.75}, {"-10.00.00", -10.0}, {"14.00.00", 14.0}, {"-14", -14.0},
    };
    for (const auto& c : cas) EXPECT_NEAR(FuseauVersHeures(c.texte), c.heures, 1e-12) << c.texte;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Saisie, UnreadableZoneWarnsAndGivesZero)
{
    // A comma, the local-mean-time mark, a blank field, a minus sign inside the text; a zone
    // further than 14 hours from Greenwich, where no place on Earth lies (1e300 in a damaged
    // record would carry the chart's date out of the calendar).
    for (const char* texte : {"5,30", "L", " ", "1.0x.00", "5.-30", "-5.-30.00", "1e300",
                              "-1e300", "14.00.01", "-14.01", "15", "99.00.00"}) {
        EXPECT_EQ(FuseauVersHeures(texte), 0.0) << texte;
        EXPECT_EQ(Messages(), std::vector<std::string>{MessageFuseau}) << texte;
    }
}

TEST_F(Saisie, LocalMeanTimeZoneOfALongitude)
{
    EXPECT_EQ(FormaterLongitudeEnFuseau("-122.25"), "-08.09.40");
    EXPECT_EQ(FormaterLongitudeEnFuseau("2.20"), "00.09.20");
    EXPECT_EQ(FormaterLongitudeEnFuseau("180.00"), "12.00.00");
    EXPECT_EQ(FormaterLongitudeEnFuseau("0"), "00.00.00");
    // West of the meridian by less than half a second of time: no minus before a zero.
    EXPECT_EQ(FormaterLongitudeEnFuseau("-0.00001"), "00.00.00");
    EXPECT_EQ(FormaterLongitudeEnFuseau("-0.00"), "00.00.00");
    // 0h09m59.96s: the seconds round to 60 and carry into the minutes.
    EXPECT_EQ(FormaterLongitudeEnFuseau("2.2999"), "00.10.00");
}

// A chart's zone beside its place: "L" is the local mean time of the record's longitude, in the
// chart window's reading and in the record checks of the statistics alike.
TEST_F(Saisie, LocalMeanTimeZoneOfARecordIsItsLongitudes)
{
    struct Cas {
        const char *zone, *longitude;
        bool lu;
        double heures;
    } cas[] = {
        {"L", "2.20", true, (2 + 20 / 60.0) / 15}, {" l ", "-122.25", true, -(122 + 25 / 60.0) / 15},
        {"1.00.00", "-122.25", true, 1.0},        {"-5.30", "2.20", true, -5.5},
        {"Lx", "2.20", false, 0},                 {"5,30", "2.20", false, 0},
    };
    for (const Cas& c : cas) {
        double h = -99;
        EXPECT_EQ(LireFuseauLieu(c.zone, c.longitude, h), c.lu) << c.zone;
        if (c.lu) {
            EXPECT_NEAR(h, c.heures, 1e-12) << c.zone;
        }
        // The windows that read a record's zone read it the same way, and warn on what it refuses.
        EffacerMessagesEnregistres();
        EXPECT_NEAR(FuseauLieuVersHeures(c.zone, c.longitude), c.heures, 1e-12) << c.zone;
        EXPECT_EQ(Messages(), c.lu ? std::vector<std::string>{} : std::vector<std::string>{MessageFuseau}) << c.zone;
    }
    // Born at 12h00 local mean time at 30°E: 10h00 UT.
    TFicheClient fiche{"Test", "", "14/07/1985", "12h00m00", "Lieu", "45.00", "30.00", "L", ""};
    TMomentFiche moment;
    EXPECT_EQ(DefautMomentFiche(fiche, moment), "");
    EXPECT_NEAR(moment.jdUT, 2446260.5 + 10.0 / 24, 1e-9);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Saisie, LatitudeCheck)
{
    EXPECT_FALSE(VerifierLatitude("90.00"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Erreur : latitude supérieure à 90° !"});
    EXPECT_FALSE(VerifierLatitude("-90.00"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Erreur : latitude supérieure à 90° !"});

    EXPECT_FALSE(VerifierLatitude("45.60"));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Latitude : 45.60 :  valeur incorrecte, nombre de minutes "
                                       "doit être inférieur à 60 !"});

    for (const char* texte : {"-45.59", "89.59", "0", "48.52", "-0.01"})
        EXPECT_TRUE(VerifierLatitude(texte)) << texte;
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Saisie, LongitudeCheck)
{
    EXPECT_TRUE(VerifierLongitude("180.00"));
    EXPECT_TRUE(VerifierLongitude("-002.20"));
    EXPECT_TRUE(Messages().empty());

    EXPECT_FALSE(VerifierLongitude("-180.30"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Longitude : -180.30 :  valeur incorrecte !"});
    EXPECT_FALSE(VerifierLongitude("180.01"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Longitude : 180.01 :  valeur incorrecte !"});
    EXPECT_FALSE(VerifierLongitude("002.60"));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Longitude : 002.60 :  valeur incorrecte, nombre de "
                                       "minutes doit être inférieur à 60 !"});
}

TEST_F(Saisie, DateCheckAcceptsRealDatesOnly)
{
    struct Cas {
        const char* texte;
        bool valide;
    } cas[] = {
        {"29/02/2000", true},  {"29/02/1900", false}, {"32/01/2001", false},
        {"15/03/-044", true},  {"15/03/ -44", true},  {"31/12/2001", true},
        {"28/02/2023", true},  {"15/13/2000", false},
        // Impossible dates that the Julian-day conversion would silently move elsewhere.
        {"31/04/2001", false}, {"31/06/2001", false}, {"30/04/2001", true},
        {"00/01/2000", false}, {"15/00/2000", false}, {"30/02/2000", false},
        {"01/01/0000", false},  // there is no year 0
        // Before the reform the Julian calendar holds: every fourth year is leap.
        {"29/02/1500", true},  {"29/02/1700", false}, {"29/02/-001", true},
        {"29/02/-004", false}, {"29/02/-005", true},  {"10/10/1582", true},
    };
    int32_t j = 0, m = 0, a = 0;
    for (const auto& c : cas) {
        EXPECT_EQ(ControlerDateSaisie("Date", c.texte, j, m, a), c.valide) << c.texte;
        const std::vector<std::string> avertis = Messages();
        if (c.valide)
            EXPECT_TRUE(avertis.empty()) << c.texte;
        else
            EXPECT_EQ(avertis, std::vector<std::string>{"Date : " + Trim(c.texte) + " : date incorrecte"}) << c.texte;
    }

    EXPECT_THROW(LireDateTexte("aa/01/2000", j, m, a), EConvertError);
    EXPECT_THROW(LireDateTexte("01/01/19x0", j, m, a), EConvertError);
}

TEST_F(Saisie, TimeCheck)
{
    EXPECT_TRUE(VerifierHeure("23:59"));
    EXPECT_TRUE(VerifierHeure("00:00"));
    EXPECT_FALSE(VerifierHeure("24:00"));
    EXPECT_FALSE(VerifierHeure("12:60"));
    EXPECT_FALSE(VerifierHeure("-1:00"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_THROW(VerifierHeure("ab:00"), EConvertError);
}

// The one check of a typed date: a day that does not exist, a text that is not a date and a day
// outside the ephemeris files each give one warning naming the field; the span's own ends pass.
TEST_F(Saisie, TypedDateIsAnExistingDayInsideTheEphemeris)
{
    struct Cas {
        const char* texte;
        const char* message;  // nullptr: accepted
        int32_t jour = 0, mois = 0, annee = 0;
    };
    const Cas cas[] = {
        {"07.09.1971", nullptr, 7, 9, 1971},
        {"01/01/-999", nullptr, 1, 1, -999},
        {"15/03/-044", nullptr, 15, 3, -44},
        {"31.12.5399", nullptr, 31, 12, 5399},
        {" 1.05.999 ", nullptr, 1, 5, 999},
        {"29.02.2000", nullptr, 29, 2, 2000},
        {"29.02.2001", "Date : 29.02.2001 : date incorrecte"},
        {"31.04.2000", "Date : 31.04.2000 : date incorrecte"},
        {"99.99.9999", "Date : 99.99.9999 : date incorrecte"},
        {"00.01.2000", "Date : 00.01.2000 : date incorrecte"},
        {"01.01.0000", "Date : 01.01.0000 : date incorrecte"},
        {"05.__.____", "Date : 05.__.____ : date incorrecte"},
        {"", "Date :  : date incorrecte"},
        {"01.01.5400", "Date : 01.01.5400 : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)"},
        {"01.01.9999", "Date : 01.01.9999 : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        int32_t j = -1, m = -1, a = -1;
        const bool accepte = ControlerDateSaisie("Date", c.texte, j, m, a);
        if (!c.message) {
            EXPECT_TRUE(accepte);
            EXPECT_EQ(Messages(), std::vector<std::string>{});
            EXPECT_EQ(j, c.jour);
            EXPECT_EQ(m, c.mois);
            EXPECT_EQ(a, c.annee);
        } else {
            EXPECT_FALSE(accepte);
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        }
    }
}

// A moment reached by a step button: the last day of the span passes, the next one is refused
// with the same words; a value that is not a number is refused too.
TEST_F(Saisie, SteppedMomentStaysInsideTheEphemeris)
{
    const std::string hors = "Date : date hors des éphémérides (du 01/01/-5400 au 31/12/5399)";
    EXPECT_TRUE(ControlerJourEphemeride("Date", JdMinimumEphemeride));
    EXPECT_TRUE(ControlerJourEphemeride("Date", JdMaximumEphemeride - 0.01));
    EXPECT_TRUE(Messages().empty());
    for (const double jd : {JdMaximumEphemeride, JdMinimumEphemeride - 0.01, std::nan("")}) {
        EXPECT_FALSE(ControlerJourEphemeride("Date", jd)) << jd;
        EXPECT_EQ(Messages(), std::vector<std::string>{hors});
    }
}

}  // namespace
