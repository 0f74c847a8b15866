// Synastry in domitudes: the three domitude methods against the Swiss Ephemeris' own house
// position routine, and the window reached from the comparison window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/CommandesDerivees.h"
#include "app/Fenetres.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Image.h"
#include "support/DossierEssai.h"
#include "support/FenetresOuvertes.h"
#include "techniques/synastry/Synastry.h"
#include "techniques/synastry/SynastryDomitude.h"
#include "tests/techniques/synastry/EssaiSynastrie.h"

#include "support/DomitudeBibliotheque.h"
#include "core/Angles.h"

namespace fs = std::filesystem;

namespace {
// Checks DomitudeSynastrie against the library on 400 drawn charts with three methods each.
// Latitude stops at 60° and ecliptic latitude at 5°, so a declination reaches about 28.4° at most.
// A point becomes circumpolar at 60° only past 30°, so every drawn point rises and sets; the
// circumpolar case is tested apart, through DemiArcDiurne.
TEST(DomitudeSynastrie, ThreeMethodsAgreeWithTheLibraryOnRandomPoints)
{
    // The seed is fixed, so each run on the same library draws the same points and a failure can
    // be replayed.
    std::mt19937 aleas(20260613);
    std::uniform_real_distribution<double> tour(0, 360), latitude(-60, 60), beta(-5, 5);
    const double eps = 23.4393;
    // Pairs the program's method number with the library's house letter: Placidus, Regiomontanus,
    // Campanus. A changed numbering would make this test compare two different divisions.
    const struct { uint8_t methode; char systeme; } methodes[] = {{1, 'P'}, {2, 'R'}, {3, 'C'}};
    for (int essai = 0; essai < 400; ++essai) {
        const double armc = tour(aleas), phi = latitude(aleas), lambda = tour(aleas), b = beta(aleas);
        double alpha, delta;
        Equatoriales(lambda, b, eps, alpha, delta);
        for (const auto& m : methodes) {
            // DomitudeSynastrie works in radians on equatorial coordinates, while DomitudeSwe
            // takes degrees and the ecliptic position. Both start from the same lambda, b and eps,
            // so the conversion in Equatoriales is tested along with the method.
            const double D = DomitudeSynastrie(m.methode, armc * DegVersRad, phi * DegVersRad, alpha * DegVersRad, delta * DegVersRad) / DegVersRad;
            EXPECT_NEAR(Ecart(D, DomitudeSwe(armc, phi, eps, m.systeme, lambda, b)), 0, 1e-6)
                << m.systeme << " armc " << armc << " phi " << phi << " lambda " << lambda << " beta " << b;
        }
    }
}

TEST(DomitudeSynastrie, MeridianHorizonEquatorAndCircumpolarPoints)
{
    // All angles are in degrees. A right ascension equal to the ARMC is on the upper meridian and
    // must give 270; one 180° away, such as 280 for an ARMC of 100, must give 90.
    struct Cas { double armc, phi, alpha, delta, attendu; };
    const Cas cas[] = {
        {100, 45, 100, 10, 270},   // upper meridian: the MC
        {100, 45, 100, -30, 270},
        {100, 45, 280, 10, 90},    // lower meridian: the IC
        {100, -35, 280, -20, 90},
    };
    // The meridian bounds houses in all three methods, so one expected value serves them all,
    // whatever the declination or hemisphere.
    for (uint8_t m = 1; m <= 3; ++m)
        for (const Cas& x : cas)
            EXPECT_NEAR(Ecart(DomitudeSynastrie(m, x.armc * DegVersRad, x.phi * DegVersRad, x.alpha * DegVersRad, x.delta * DegVersRad) / DegVersRad, x.attendu),
                        0, 1e-9)
                << int(m) << " " << x.alpha << " " << x.delta;
    // On the equator Regiomontanus and Campanus are the same division.
    for (double alpha = 0; alpha < 360; alpha += 13.7)
        for (double delta : {-23.0, -5.0, 0.0, 12.0, 23.0})
            EXPECT_NEAR(DomitudeSynastrie(2, 40 * DegVersRad, 0, alpha * DegVersRad, delta * DegVersRad),
                        DomitudeSynastrie(3, 40 * DegVersRad, 0, alpha * DegVersRad, delta * DegVersRad), 1e-12)
                << alpha << " " << delta;
    // Circumpolar: never sets (semi-arc 180°) or never rises (0°).
    struct Arc { double phi, delta, arc; };
    // A point is circumpolar once its declination exceeds 90° minus the latitude: at 70° the limit
    // is 20°, so 30° never sets and -30° never rises. The southern rows swap the two, and
    // declination 0 gives the plain 90°.
    for (const Arc& a : {Arc{70, 30, 180}, Arc{70, -30, 0}, Arc{-70, -30, 180}, Arc{-70, 30, 0}, Arc{45, 0, 90}})
        EXPECT_NEAR(DemiArcDiurne(a.phi * DegVersRad, a.delta * DegVersRad) / DegVersRad, a.arc, 1e-9) << a.phi << " " << a.delta;
}

// --- The window ---------------------------------------------------------------------------------

const TFicheClient PremierSynastryDomitude{"Alpha,Anne", "", "01/01/2000", "12h00m00", "Paris", "48.50", "2.20", "0", ""};
// Coordinates are written as degrees and minutes, not decimals: 40.43 stands for 40°43', which the
// expected values below spell as 40 + 43 / 60. West is negative.
const TFicheClient SecondSynastryDomitude{"Beta,Bruno", "", "15/06/1985", "06h30m00", "New York", "40.43", "-74.00", "0", ""};

class SynastrieDomitude : public EssaiSynastrie {
protected:
    // Returns null when the charts could not be prepared, so a test must assert on the result
    // before using it.
    TFormSynastry* OuvrirSynastrie() { return PreparerThemes(PremierSynastryDomitude, SecondSynastryDomitude) ? OuvrirFenetre() : nullptr; }
};

// The library's domitude of a body at a birth in universal time.
double DomitudeNaissance(const std::string& date, double heure, double lat, double lon, int corps, char systeme)
{
    // The date is cut at fixed columns, so it needs two-digit days and months: "15/06/1985" gives
    // 15, 6 and 1985.
    const int j = std::stoi(date.substr(0, 2)), m = std::stoi(date.substr(3, 2)), a = std::stoi(date.substr(6, 4));
    const double jd = swe_julday(a, m, j, heure, SE_GREG_CAL);
    double x[6], nut[6];
    char erreur[256];
    swe_calc_ut(jd, corps, SEFLG_SWIEPH, x, erreur);
    swe_calc_ut(jd, SE_ECL_NUT, 0, nut, erreur);
    // Sidereal time comes in hours at Greenwich; times 15 it is in degrees, and adding the east
    // longitude gives the local ARMC, brought back to 0-360.
    const double armc = swe_degnorm(swe_sidtime(jd) * 15 + lon);
    return DomitudeSwe(armc, lat, nut[0], systeme, x[0], x[1]);
}

TEST_F(SynastrieDomitude, ReachedFromTheComparisonWindowComputesBothChartsAndPrintsOneLandscapePage)
{
    TFormSynastry* s = OuvrirSynastrie();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->Domitude1->isVisible());
    ASSERT_TRUE(s->Domitude1->isEnabled());
    TFormSynDom* w = FenetreOuvertePar<TFormSynDom>([s] { s->Domitude1->trigger(); });
    // Deferred deletions wait for the event loop, which a test does not run by itself. They are
    // delivered here so that the closed comparison window is really gone before the check; s must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FenetresOuvertes<TFormSynastry>().empty());
    ASSERT_NE(w, nullptr);
    PreterThemeJusquAuRetrait(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Synastrie en domitude"));
    EXPECT_TRUE(w->PanelChoixDomitude->isVisible());
    // Nothing to copy or print before the method is chosen.
    EXPECT_FALSE(w->Copierthme1->isEnabled());
    EXPECT_FALSE(w->Imprimer1->isEnabled());

    // Button ids start at 0 and ChoixDomitude at 1, so button 1 must give method 2.
    w->RadioGroupDomitude->button(1)->setChecked(true);  // Regiomontanus
    w->BtnChoixDomitude->click();
    EXPECT_FALSE(w->PanelChoixDomitude->isVisible());
    EXPECT_EQ(w->ChoixDomitude, 2);
    EXPECT_TRUE(w->Copierthme1->isEnabled());
    // Outer ring: chart 2 (column 6 keeps it); inner ring: chart 1 (column 1).
    for (int p = 1; p <= 10; ++p) {
        // The program's points count from 1 and the library's bodies from 0, hence p - 1: point 1
        // is the Sun, body 0, and point 10 is Pluto, body 9.
        const double d2 = DomitudeNaissance(SecondSynastryDomitude.Date, 6.5, 40 + 43 / 60.0, -74, p - 1, 'R');
        const double d1 = DomitudeNaissance(PremierSynastryDomitude.Date, 12, 48 + 50 / 60.0, 2 + 20 / 60.0, p - 1, 'R');
        EXPECT_NEAR(Ecart(Positions[p][6] / DegVersRad, d2), 0, 0.01) << "chart 2, point " << p;
        EXPECT_NEAR(Ecart(Positions[p][1] / DegVersRad, d1), 0, 0.01) << "chart 1, point " << p;
    }

    // Emptied first, so that an image left by an earlier copy cannot satisfy the size check.
    QApplication::clipboard()->clear();
    w->Copierthme1->trigger();
    // Each side is rounded before it is doubled, so the expected size is always even: with S at
    // 500 it would be 1030 by 1020.
    EXPECT_EQ(QApplication::clipboard()->image().size(),
              QSize(2 * static_cast<int>(std::lround(1.03 * w->S)), 2 * static_cast<int>(std::lround(1.02 * w->S))));

    const fs::path pdf = dossier / "domitude.pdf";
    const TPagesImpressionSynastrie page = ImprimerEnPdf(pdf, [w] { w->Imprimer1->trigger(); });
    EXPECT_EQ(page.pages, 1);
    EXPECT_TRUE(page.paysage);
    const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    // The names are stored as "Beta,Bruno" but must be printed first name first.
    for (const char* t : {"Synastrie en domitude", "Domitudes Regiomontanus", "Bruno Beta", "Anne Alpha", "New York", "Paris"})
        EXPECT_NE(texte.find(t), std::string::npos) << t << "\n" << texte;
    w->Fermer1->trigger();
    // RoueDomitudes outlives the window, so closing must reset it or the state would carry over to
    // whatever reads it next.
    EXPECT_FALSE(RoueDomitudes);
}

}  // namespace
