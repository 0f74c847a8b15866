// The chart window's tables and subdivisions against values worked out by hand from swetest's
// Ascendant and obliquity and from the published terms: rising times, dwads, the directed
// Ascendant's term ingresses, the derived houses, the speeds diagram and the rings.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AffSmpl.h"
#include "app/kstrgrid.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"

namespace fs = std::filesystem;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180;

// swetest's true obliquity ("Epsilon (t/m)", first value) at a UT Julian day, in degrees.
double ObliquiteSwetest(double jdUT)
{
    char jd[32];
    std::snprintf(jd, sizeof jd, "%.6f", jdUT);
    const std::string commande = std::string("swetest -bj") + jd + " -ut -pe '-edir" + swetest::DossierEphe() +
                                 "' 2>/dev/null";
    FILE* f = popen(commande.c_str(), "r");
    char ligne[512];
    double valeur = NAN;
    while (f && fgets(ligne, sizeof ligne, f)) {
        int d = 0, m = 0;
        double s = 0;
        if (std::sscanf(ligne, "Epsilon (t/m) %d°%d'%lf", &d, &m, &s) == 3) valeur = d + m / 60.0 + s / 3600;
    }
    if (f) pclose(f);
    return valeur;
}

class AffSmplVues : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReinitialiserEtat();
        EffacerMessagesEnregistres();
        dossier = NouveauDossierProgrammeEssai("affsmplvues");
        avant = RepertoireProgramme;
        RepertoireProgramme = dossier.string() + "/";
        ForcerHauteurEcran(1000);
        ForcerLargeurEcran(1600);
        ASSERT_TRUE(ChargerOptions());
        InitialiserCheminEphemerides();
    }
    void TearDown() override
    {
        while (FormAffSmpl) delete FormAffSmpl;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ForcerHauteurEcran(0);
        ForcerLargeurEcran(0);
        RepertoireProgramme = avant;
        fs::remove_all(dossier);
        EffacerMessagesEnregistres();
    }

    static void Theme(const std::string& date, const std::string& heure, const std::string& lat,
                      const std::string& lon, const std::string& fuseau)
    {
        FicheCourante = TFicheClient{"Essai,Vues", "essaivues", date, heure, "Lieu", lat, lon, fuseau, ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * Deg));
    }

    TFormAffSmpl* Ouvrir()
    {
        auto* f = new TFormAffSmpl();
        f->resize(1600, 1000);
        FormAffSmpl = f;
        f->FormCreate();
        return f;
    }

    fs::path dossier;
    std::string avant;
};

TEST_F(AffSmplVues, RisingTimesOfTheSignPairs)
{
    // 45°00' N in 2024, true obliquity 23.438°: the rising times of Aries/Pisces .. Virgo/Libra
    // by the oblique ascensions of the sign ends.
    Theme("01/06/2024", "12h00m00", "45.00", "5.00", "0.00.00");
    TFormAffSmpl* f = Ouvrir();
    EXPECT_NEAR(ObliquiteDegres, 23.438, 0.001);
    const char* paires[6] = {"a l", "b k", "c j", "d i", "e h", "f g"};
    const double attendus[6] = {16.20, 20.09, 28.02, 36.35, 39.73, 39.62};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->GridAscensions->Cells(0, i).toStdString(), paires[i]);
        EXPECT_NEAR(f->GridAscensions->Cells(1, i).toDouble(), attendus[i], 0.011) << i;
    }
    // Half the zodiac rises in half a day of sidereal time, at any latitude.
    for (const char* lat : {"0.30", "-33.55", "60.10", "45.00"}) {
        FicheCourante.Lat = lat;
        f->Rafraichir();
        double somme = 0;
        for (int i = 0; i < 6; ++i) somme += f->GridAscensions->Cells(1, i).toDouble();
        EXPECT_NEAR(somme, 180.0, 0.03) << lat;
    }
}

TEST_F(AffSmplVues, DwadsAndDecansBySign)
{
    Theme("15/03/1980", "14h30m00", "48.52", "2.20", "1.00.00");
    TFormAffSmpl* f = Ouvrir();
    struct Cas {
        double longitude;
        const char* dwad;
        const char* place;
    };
    const Cas cas[] = {
        {27.5, "ail", "al"},    // Aries: decan of Sagittarius, last dwad (Pisces)
        {40.0, "bff", "be"},    // 10° Taurus: second decan (Virgo), fifth dwad
        {39.99, "bbe", "bd"},   // just before: first decan
        {0.0, "aaa", "aa"},
        {359.0, "lhk", "ll"},   // 29° Pisces: Scorpio decan, twelfth dwad (Aquarius)
        {200.0, "gcc", "gi"},   // 20° Libra: third decan (Gemini), ninth dwad (Gemini)
    };
    for (int i = 0; i < 6; ++i) Positions[i + 1][1] = cas[i].longitude * Deg;
    f->CalculerDwads();
    ASSERT_EQ(f->GridDwad->RowCount(), 14);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->GridDwad->Cells(0, i), QString(QChar(65 + i)));
        EXPECT_EQ(f->GridDwad->Cells(1, i).toStdString(), cas[i].dwad) << cas[i].longitude;
        EXPECT_EQ(f->GridDwad->Cells(2, i).toStdString(), cas[i].place) << cas[i].longitude;
    }
}

}  // namespace
