// The instants the returns, the prenatal lunations and the eclipses around a chart are shown at,
// over charts from 1500 to 2100, against the exact Universal Time found with swetest: the moment
// when swetest's body (or the Moon's elongation) reaches the target, sampled every 8.64 s around
// the instant shown and interpolated; the eclipse maxima as swetest's own eclipse search gives
// them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Angles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/SweTest.h"
#include "techniques/returns/RetoursParMenu.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/Revlun.h"
#include "techniques/transits/CalculsTransits.h"

namespace {

constexpr double Seconde = 1.0 / 86400;

// The UT near `jdUT` (within 1000 s) when swetest's quantity reaches `cible` degrees: body `corps`,
// or its distance from `reference` when one is given (-d). NaN when it does not cross there.
double InstantSwetest(double jdUT, const std::string& corps, double cible, const std::string& reference = "")
{
    char arguments[128];
    const double pas = 0.0001, debut = jdUT - 116 * pas;
    std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p%s%s -fl -n233 -s%.4f", debut, corps.c_str(),
                  reference.empty() ? "" : (" -d" + reference).c_str(), pas);
    const auto l = swetest::Executer(arguments, false);
    for (size_t i = 1; i < l.size(); ++i) {
        const double a = std::remainder(l[i - 1][0] - cible, 360), b = std::remainder(l[i][0] - cible, 360);
        if ((a <= 0) != (b <= 0) && std::fabs(a - b) < 10)
            return debut + (i - 1 + a / (a - b)) * pas;
    }
    return NAN;
}

// The maximum (UT) of swetest's first solar or lunar eclipse after `jdUT`.
double EclipseSwetest(bool solaire, double jdUT)
{
    char commande[256];
    std::snprintf(commande, sizeof commande, "swetest %s -bj%.6f -n1 -head '-edir%s' 2>/dev/null",
                  solaire ? "-solecl" : "-lunecl", jdUT, swetest::DossierEphe().c_str());
    FILE* f = popen(commande, "r");
    if (!f) return NAN;
    char ligne[512];
    double jd = NAN;
    while (std::isnan(jd) && fgets(ligne, sizeof ligne, f)) {
        const std::string l = ligne;
        const auto fin = l.find_last_not_of(" \t\r\n");
        const auto debut = l.find_last_of(" \t", fin);
        if (fin != std::string::npos && l.find(solaire ? "solar" : "lunar") != std::string::npos)
            jd = std::atof(l.substr(debut + 1, fin - debut).c_str());
    }
    pclose(f);
    return jd;
}

class InstantsExacts : public FixtureRetoursMenu {};

TEST_F(InstantsExacts, ReturnsLunationsAndEclipsesFallWithinTwoSecondsOfTheExactInstant)
{
    const TFicheClient themes[] = {
        {"Essai, 1500", "", "15/06/1500", "10h00m00", "Greenwich", "51.29", "000.00", "0", ""},
        {"Essai, 1700", "", "01/02/1700", "08h30m00", "Greenwich", "51.29", "000.00", "0", ""},
        {"Essai, 1900", "", "10/10/1900", "22h15m00", "Greenwich", "51.29", "000.00", "0", ""},
        {"Essai, Lyon", "", "07/09/1971", "05h12m00", "Lyon", "45.45", "004.51", "1", ""},
        {"Essai, 2026", "", "01/07/2026", "12h00m00", "Greenwich", "51.29", "000.00", "0", ""},
        {"Essai, 2100", "", "15/01/2100", "03h20m00", "Greenwich", "51.29", "000.00", "0", ""},
    };
    for (const TFicheClient& theme : themes) {
        SCOPED_TRACE(theme.Date);
        const int32_t annee = StrToInt(Copy(theme.Date, 7, 4));
        FicheCourante = theme;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
        const double natalUT = JourJulien;
        char natal[64];
        std::snprintf(natal, sizeof natal, "-bj%.8f -ut -p014 -fl", natalUT);
        const auto corps = swetest::Executer(natal, false);
        ASSERT_EQ(corps.size(), 3u);
        const double soleil = corps[0][0], lune = corps[1][0], mars = corps[2][0];

        // Prenatal New and Full Moons; eclipses before and after the birth.
        double nouvelleLune = 0, pleineLune = 0;
        CalculerLunaisonsPrenatales(nouvelleLune, pleineLune, natalUT);
        EXPECT_NEAR(nouvelleLune, InstantSwetest(nouvelleLune, "1", 0, "0"), 2 * Seconde) << "NL";
        EXPECT_NEAR(pleineLune, InstantSwetest(pleineLune, "1", 180, "0"), 2 * Seconde) << "PL";
        const TEclipsesProches eclipses = ChercherEclipsesProches();
        const auto& [GlyphesEclipses, JoursEclipses, LongitudesEclipses, NbEclipses] = eclipses;
        ASSERT_EQ(JoursEclipses.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const double maximum = JoursEclipses[i] - FuseauHoraire / 24;
            EXPECT_NEAR(maximum, EclipseSwetest(GlyphesEclipses[i] == "$", maximum - 1), 2 * Seconde) << i;
        }

        // Mars' first return after the thirtieth birthday.
        double retourMars = 0;
        ASSERT_TRUE(ChercherRetourMars(natalUT + 30 * 365.25, Positions[5][6], retourMars));
        EXPECT_NEAR(retourMars, InstantSwetest(retourMars, "4", mars), 2 * Seconde) << "Mars";

        // The solar return at 25 and the lunar return of June that year, each asked through its
        // menu command over the natal chart window, their dialogs answered as a user answers
        // them: the instant each window's header shows.
        OuvrirNatal(theme);
        {
            TFormRS* rs = RetourSolaire(QString::number(annee + 25)).Fenetre<TFormRS>();
            ASSERT_NE(rs, nullptr);
            const std::vector<std::string> entete = EnteteRetourDessine(rs, 2);
            ASSERT_EQ(entete.size(), 2u);
            const double jd = LireLigneInstantRetour(entete[1]).jdUT;
            EXPECT_NEAR(jd, InstantSwetest(jd, "0", soleil), 2 * Seconde) << "RS " << entete[1];
            rs->close();
        }
        {
            TFormRL* rl = Commande("RevolutionlunaireClick").Fenetre<TFormRL>();
            ASSERT_NE(rl, nullptr);
            TaperChamp(rl->MaskEditDate, QString("06%1").arg(annee + 25));
            QTest::mouseClick(rl->ButtonCalcul, Qt::LeftButton);
            const std::vector<std::string> entete = EnteteRetourDessine(rl, 5);
            ASSERT_EQ(entete.size(), 5u);
            EXPECT_EQ(entete[4].substr(3, 7), "06." + std::to_string(annee + 25)) << entete[4];
            const double jd = LireLigneInstantRetour(entete[4]).jdUT;
            EXPECT_NEAR(jd, InstantSwetest(jd, "1", lune), 2 * Seconde) << "RL " << entete[4];
            rl->close();
        }
    }
}

}  // namespace
