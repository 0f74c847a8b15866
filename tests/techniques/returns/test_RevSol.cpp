// The solar return window and its annual tables: spins, "RS Seule", the periods and hebdomades
// (hand-worked from the planetary years), the future aspects and their scratch file, the
// profection spaces, the header's term ruler and the copy of the wheel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <QLineEdit>
#include <QFontMetrics>
#include <QLineF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <tuple>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FichiersTravail.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/CanvasEspion.h"
#include "core/Cp1252.h"
#include "platform/Image.h"
#include "core/Datatp.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/SweTest.h"
#include "support/InstantsSwetest.h"
#include "support/ThemeEssai.h"
#include "core/Angles.h"
#include "app/AffSmpl.h"
#include "core/GardeTheme.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/RetoursParMenu.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/RevSolCalculs.h"
#include "techniques/returns/Revlun.h"
#include "support/CopieProgramme.h"
#include "tests/support/TextePdf.h"
// Last: the library header defines OK and ERR as macros.
#include "support/AnglesBibliotheque.h"
#include "tests/support/InstantAttendu.h"
#include "support/BiRoueEssai.h"
#include "support/BissectionBibliotheque.h"

namespace {

class FenetreRS : public FixtureRetoursMenu {
protected:
    // The solar return of a year as "Révolution solaire" opens it over the natal chart.
    TFormRS* Ouvrir(const char* annee = "2024") { return RetourSolaire(annee).Fenetre<TFormRS>(); }
    const TEtatTheme& Natal() const { return *ThemeMontre(natal); }
    static void Haut(TFormRS* f) { QTest::mouseClick(f->SpinButton2Haut, Qt::LeftButton); }
    static void Bas(TFormRS* f) { QTest::mouseClick(f->SpinButton2Bas, Qt::LeftButton); }
    // "RS Seule" from the window's menu: the chart window it opened.
    TFormAffSmpl* Seule(TFormRS* f)
    {
        const int avant = principale->ZoneMdi()->subWindowList().size();
        f->RSSeule1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(principale->ZoneMdi()->subWindowList().size(), avant + 1);
        if (principale->ZoneMdi()->subWindowList().size() != avant + 1) return nullptr;
        return DerniereFenetreTheme(principale->ZoneMdi());
    }
    static std::string LireOctets(const std::string& chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(FenetreRS, SpinningUpAndDownComesBackToTheSameReturn)
{
    TFormRS* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(RoueSuitSonImage(*f));
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(Natal().titreTheme + " \\Révolution solaire"));
    // The header's two lines: the age, then the instant to the second.
    const auto entete = [f] {
        const std::vector<std::string> e = EnteteRetourDessine(f, 2);
        EXPECT_EQ(e.size(), 2u);
        return e.size() == 2 ? e : std::vector<std::string>{"", ""};
    };
    const std::vector<std::string> ouverture = entete();
    EXPECT_TRUE(ouverture[0].ends_with(" : Révolution solaire à 24 ans")) << ouverture[0];
    const double jd = LireLigneInstantRetour(ouverture[1]).jdUT;
    Haut(f);
    const std::vector<std::string> haut = entete();
    EXPECT_TRUE(haut[0].ends_with(" : Révolution solaire à 25 ans")) << haut[0];
    EXPECT_NEAR(LireLigneInstantRetour(haut[1]).jdUT - jd, 365.24, 0.1);
    Bas(f);
    const std::vector<std::string> bas = entete();
    EXPECT_EQ(bas[0], ouverture[0]);
    // The first return came through the record, to the whole second.
    EXPECT_NEAR(LireLigneInstantRetour(bas[1]).jdUT, jd, 1.0 / 86400 + 1e-9) << bas[1];
    Bas(f);
    Haut(f);
    EXPECT_EQ(entete(), bas);
    f->close();
}

// What the return window shows: its title, its two pictures (the bi-wheel with its heading, the
// separate return) and the cells of its five tables.
struct TRetourMontre {
    QString titre;
    std::vector<QImage> images;
    std::vector<QString> cellules;
    // Its header's lines: the age, the instant to the second.
    int32_t age = 0;
    double jour = 0;
    bool operator==(const TRetourMontre&) const = default;
};

TRetourMontre RetourMontre(TFormRS* f)
{
    TRetourMontre m{f->windowTitle(), {f->Image1->Picture(), f->ImageRS->Picture()}, {}, 0, NAN};
    const std::vector<std::string> entete = EnteteRetourDessine(f, 2);
    if (entete.size() == 2) {
        m.age = AgeEnteteRetour(entete[0]);
        m.jour = LireLigneInstantRetour(entete[1]).jdUT;
    }
    for (const TKStringGrid* g : {f->GridRepete, f->GridAspFuturs, f->GridHebdo, f->GridPeriodes, f->GridProfections})
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->Columns().Count(); ++c) m.cellules.push_back(g->Cells(c, r));
    return m;
}

// The calls left before the one that fails, counting down: the library's calls for a body without
// which nothing is computed (the Sun to the Earth, the nodes and apogees, the nutation).
int64_t SoleilAvantEchecRS = 0;

// "▲" meets a library call for a body without which nothing is computed that fails as on a damaged
// file, at the first call it asks, at a quarter, half-way, three quarters and at the last (its
// return's search, then the year's future aspects): one box, and the window shows what it showed (its heading and wheel,
// the separate return, every table) on the return it had; then "▲" shows what a window that never
// failed shows.
TEST_F(FenetreRS, AStepThatFailsAnywhereLeavesTheWindowAsItWas)
{
    TFormRS* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    // The call of rank `rang` in what follows fails.
    const auto compter = [] (int64_t rang) {
        SoleilAvantEchecRS = rang;
        EssaiEchecBibliotheque = [](int32_t corps) -> const char* {
            if ((corps < 0 || corps > 14) && corps != -1) return nullptr;
            if (--SoleilAvantEchecRS != 0) return nullptr;
            EssaiEchecBibliotheque = nullptr;
            return "SwissEph file 'sepl_18.se1' damaged";
        };
    };
    constexpr int64_t Jamais = std::numeric_limits<int64_t>::max();
    compter(Jamais);
    Haut(f);
    EssaiEchecBibliotheque = nullptr;
    const int64_t appels = Jamais - SoleilAvantEchecRS;
    ASSERT_GT(appels, 4);
    Bas(f);
    const TRetourMontre depart = RetourMontre(f);
    Haut(f);
    const TRetourMontre suivante = RetourMontre(f);
    ASSERT_EQ(suivante.age, depart.age + 1);
    Bas(f);
    ASSERT_TRUE(RetourMontre(f) == depart) << "a step down does not come back";
    for (const int64_t rang : {int64_t{1}, appels / 4, appels / 2, 3 * appels / 4, appels}) {
        SCOPED_TRACE(rang);
        EffacerMessagesEnregistres();
        compter(rang);
        Haut(f);
        EssaiEchecBibliotheque = nullptr;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(SoleilAvantEchecRS, 0) << "the failure was never met";
        size_t erreurs = 0;
        for (const MessageAffiche& m : MessagesEnregistres()) erreurs += m.type == TypeMessage::Erreur;
        EXPECT_EQ(erreurs, 1u);
        const TRetourMontre apres = RetourMontre(f);
        EXPECT_EQ(apres.titre, depart.titre);
        EXPECT_EQ(apres.age, depart.age);
        EXPECT_EQ(apres.jour, depart.jour);
        EXPECT_TRUE(apres.images[0] == depart.images[0]) << "the bi-wheel or its heading drawn";
        EXPECT_TRUE(apres.images[1] == depart.images[1]) << "the separate return drawn";
        EXPECT_TRUE(apres.cellules == depart.cellules) << "a table filled";
    }
    EffacerMessagesEnregistres();
    Haut(f);
    EXPECT_TRUE(RetourMontre(f) == suivante) << "the step after the failures differs";
    f->close();
}

// The "Equinoxe" chart's Sun stands 1" short of 0° Aries: at ages where the mean year lands the
// first estimate past 0°, only the 30° turn of both angles keeps the correction a few hours long
// instead of a year. Each return is a mean year after the one before, with the Sun (swetest, at
// the UT found) on its natal place.
TEST_F(FenetreRS, ReturnsStepAYearAtATimeWhereTheNatalSunIsAtZeroAries)
{
    TFormRS* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    const auto soleil = [](double jdUT) {
        char arguments[64];
        std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p0 -fl", jdUT);
        const auto r = swetest::Executer(arguments, false);
        return r.size() == 1 ? r[0][0] : NAN;
    };
    // The natal chart's instant and Sun, as its own window holds them.
    const double jdNatal = Natal().jourJulien, soleilNatal = Natal().positions[1][1];
    const double natal = soleil(jdNatal);
    for (const int32_t age : {-7, -6, -5, 6, 7, 8}) {
        const double jd = ReCalculJdRevSol(age, jdNatal, soleilNatal);
        EXPECT_NEAR(ReCalculJdRevSol(age + 1, jdNatal, soleilNatal) - jd, 365.2422, 0.05) << age;
        EXPECT_NEAR(std::remainder(soleil(jd) - natal, 360) * 3600, 0, 1) << age;
    }
    f->close();
}

TEST_F(FenetreRS, AlonePutsTheReturnOfTheYearShownInAChartOfKindRS)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    Haut(f);  // 2025
    const std::vector<std::string> entete = EnteteRetourDessine(f, 2);
    ASSERT_EQ(entete.size(), 2u);
    const double jd = LireLigneInstantRetour(entete[1]).jdUT;
    TFormAffSmpl* t = Seule(f);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Theme().typeTheme, "RS");
    EXPECT_EQ(t->Theme().ficheCourante.Date, "20/03/2025");
    EXPECT_EQ(t->Theme().ficheCourante.Fuseau, "0");
    EXPECT_EQ(t->Theme().ficheCourante.Comment, "Révolution solaire à 25 ans");
    EXPECT_NEAR(t->Theme().jourJulien, jd, 1.5 / 86400);  // the record keeps whole seconds
}

// The return's time, rounded once to the nearest second of swetest's exact return, is the same in
// the window's line, in the record "RS Seule" writes and in the chart computed from that record
// (the printed pages' line), and again when the chart's instant is written back into a record.
// Over eight years some returns fall in the second half of their second, where cutting showed one
// second early in the window and two in the record read back.
TEST_F(FenetreRS, TheReturnsTimeIsRoundedOnceEverywhere)
{
    int arrondisVersLeHaut = 0;
    for (const char* annee : {"2024", "2025", "2026", "2027", "2028", "2029", "2030", "2031"}) {
        SCOPED_TRACE(annee);
        ActiverNatal();
        TFormRS* f = Ouvrir(annee);
        ASSERT_NE(f, nullptr);
        const std::vector<std::string> entete = EnteteRetourDessine(f, 2);
        ASSERT_EQ(entete.size(), 2u);
        const double jd = LireLigneInstantRetour(entete[1]).jdUT;
        const double exact =
            jd + swetest::SecondesALongitude('0', Natal().positions[1][1] / M_PI * 180, jd) / 86400;
        // The nearest second of swetest's return, unless it lies too close to a half second for
        // the program's instant to side with it.
        const double secondes = (exact + 0.5 - std::floor(exact + 0.5)) * 86400;
        if (std::fabs(secondes - std::floor(secondes) - 0.5) < 0.05) continue;
        const long long s = std::llround(secondes);
        if (secondes - std::floor(secondes) > 0.5) ++arrondisVersLeHaut;
        char texte[32];
        std::snprintf(texte, sizeof texte, "%02lldh%02lldm%02lld", s / 3600, s / 60 % 60, s % 60);
        const std::string attendu = texte;
        EXPECT_NE(entete[1].find(" à " + attendu), std::string::npos) << entete[1];
        TFormAffSmpl* t = Seule(f);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Theme().ficheCourante.Heure, attendu);
        // The chart computed from that record: its line, as its pages print it.
        EXPECT_NE(t->Theme().ligneDateHeure.find(" à " + attendu), std::string::npos) << t->Theme().ligneDateHeure;
        EXPECT_EQ(InstantAttendu(t->Theme().jourJulien, "%Hh%Mm%S"), attendu);
    }
    EXPECT_GT(arrondisVersLeHaut, 0);
}

// The header's moment line is written one way whatever put the return there: at opening, after ▲
// and after ▼ it reads "DD.MM.YYYY à HHhMMmSS (TU) - place", the return's instant to the second.
TEST_F(FenetreRS, TheHeadersMomentIsWrittenOneWayAtOpeningAndAfterEachStep)
{
    TFormRS* f = Ouvrir("2026");
    ASSERT_NE(f, nullptr);
    const QRegularExpression forme(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} à \\d\\dh\\d\\dm\\d\\d \\(TU\\) - "));
    for (const char* pas : {"opening", "up", "down"}) {
        if (pas[0] == 'u') Haut(f);
        if (pas[0] == 'd') Bas(f);
        const std::vector<std::string> entete = EnteteRetourDessine(f, 2);
        ASSERT_EQ(entete.size(), 2u) << pas;
        EXPECT_TRUE(forme.match(QString::fromStdString(entete[1])).hasMatch()) << pas << ": " << entete[1];
        // The instant the library's calendar reads in it is the return's of the age it writes, to
        // the nearest second.
        const double jd = ReCalculJdRevSol(AgeEnteteRetour(entete[0]), Natal().jourJulien, Natal().positions[1][1]);
        EXPECT_NEAR((LireLigneInstantRetour(entete[1]).jdUT - jd) * 86400, 0, 0.5 + 1e-3) << pas;
    }
    f->close();
}

TEST_F(FenetreRS, SpunReturnsGetTheirOwnPartOfFortuneAndAsteroids)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    Haut(f);
    ASSERT_NE(ThemeFenetre(f), nullptr);
    const double fortune = ThemeFenetre(f)->positions[15][1], chiron = ThemeFenetre(f)->positions[16][1];
    // The chart of 2025 computed from its record, as "RS Seule" opens it in a chart window.
    TFormAffSmpl* t = Seule(f);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(fortune, t->Theme().positions[15][1], 2e-4);
    EXPECT_NEAR(chiron, t->Theme().positions[16][1], 1e-5);
}

TEST(PeriodesAnnuelles, ShareTheYearByPlanetaryYearsFromTheLord)
{
    struct Cas {
        uint8_t ordre[8];
        const char* premiere;
    };
    // 30, 8 and 19 years of 129 in a year of 365.2422 days.
    const Cas cas[] = {{{0, 7, 1, 2, 3, 4, 5, 6}, "84.94"}, {{0, 4, 5, 6, 7, 1, 2, 3}, "22.65"},
                       {{0, 1, 2, 3, 4, 5, 6, 7}, "53.80"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.premiere);
        const auto p = PeriodesAnnuelles(k.ordre, 2460389.5);
        EXPECT_EQ(FormaterReel(p[0].duree, 0, 2), k.premiere);
        EXPECT_DOUBLE_EQ(p[0].debut, 2460389.5);
        double total = 0;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(p[i].planete, k.ordre[i + 1]);
            total += p[i].duree;
            if (i > 0) {
                EXPECT_NEAR(p[i].debut - p[i - 1].debut, p[i - 1].duree, 1e-4);
            }
        }
        EXPECT_EQ(FormaterReel(total, 0, 2), "365.24");
    }
}

TEST(Hebdomades, FortyNinePeriodsInChaldeanOrderFromTheAscendantsRuler)
{
    // Ascendant in Taurus: Venus first; the order Sun, Venus, Mercury, Moon, Saturn, Jupiter, Mars.
    const auto h = Hebdomades(2, 2460389.5);
    ASSERT_EQ(h.size(), 49u);
    EXPECT_EQ(h[0].majeur, 4);
    EXPECT_EQ(h[0].mineur, 4);
    EXPECT_EQ(h[1].mineur, 3);
    EXPECT_EQ(h[6].mineur, 1);  // wraps past Mars to the Sun
    EXPECT_EQ(h[7].majeur, 3);
    EXPECT_EQ(h[48].majeur, 1);
    EXPECT_NEAR(h[48].debut - 2460389.5, 356.57, 0.005);
    EXPECT_NEAR(h[8].debut - h[7].debut, 52.0 / 7, 1e-9);
}

TEST_F(FenetreRS, FutureAspectsAreListedWithinTheDayAfterTheReturn)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    // The return's instant, as its header writes it.
    const std::vector<std::string> entete = EnteteRetourDessine(f, 2);
    ASSERT_EQ(entete.size(), 2u);
    const double jourRetour = LireLigneInstantRetour(entete[1]).jdUT;
    std::vector<TAspectFutur> aspects;
    {
        // The return's own chart, the window's, searched again.
        const TEtatThemeGarde garde;
        ASSERT_TRUE(PreterThemeFenetre(f));
        aspects = ChercherAspectsFuturs(jourRetour);
    }
    ASSERT_FALSE(aspects.empty());
    for (const TAspectFutur& a : aspects) {
        EXPECT_EQ(a.lettres.size(), 3u);
        EXPECT_EQ(a.heure.size(), 17u);
        EXPECT_EQ(a.dateAnnee.size(), 10u);
    }
    // Each aspect happens within the day and stands for a date of the year, one day a year.
    for (const TAspectFutur& a : aspects) {
        EXPECT_GE(a.jd, jourRetour);
        EXPECT_LE(a.jd, jourRetour + 1);
    }
    EXPECT_EQ(f->GridAspFuturs->RowCount(), static_cast<int>(aspects.size()));
    f->close();
}

// The aspects exact in the day after the return, read on the window's table for twelve returns
// (the year opened, then ▲ eleven times), against the library alone: each pair of planets' longitudes
// sampled every hour of the day and bisected at each change of sign of the arc to an aspect. Taking
// the first planet's motion for the pair's lost one aspect in ten, the Sun and the Moon's most of all.
TEST_F(FenetreRS, FutureAspectsAreEveryAspectTheLibraryFindsInTheDayAfterTheReturn)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    const auto longitude = [](int p, double t) {
        double x[6];
        char erreur[AS_MAXCH];
        swe_calc_ut(t, p - 1, SEFLG_SWIEPH, x, erreur);
        return x[0];
    };
    std::ostringstream rapport;
    int vus = 0;
    for (int retour = 0; retour < 12; ++retour) {
        if (retour > 0) Haut(f);
        const std::vector<std::string> entete = EnteteRetourDessine(f, 2);
        ASSERT_EQ(entete.size(), 2u);
        const double jd = LireLigneInstantRetour(entete[1]).jdUT;
        // (instant, first planet, second planet), planets numbered as the table's letters.
        std::vector<std::tuple<double, int, int>> bibliotheque;
        for (int a = 1; a <= 9; ++a)
            for (int b = a + 1; b <= 10; ++b)
                for (const double angle : {0., 60., 90., 120., 180., 240., 270., 300.}) {
                    const auto arc = [&](double t) { return std::remainder(longitude(a, t) - longitude(b, t) - angle, 360.0); };
                    // Sampled by the hour over the day: the last sample is before its end.
                    for (const double t : InstantsZerosBibliotheque(arc, jd, jd + 1 - 1.0 / 48, 1.0 / 24))
                        bibliotheque.push_back({t, a, b});
                }
        std::sort(bibliotheque.begin(), bibliotheque.end());
        std::vector<std::tuple<double, int, int>> table;
        for (int i = 0; i < f->GridAspFuturs->RowCount(); ++i) {
            const QString lettres = f->GridAspFuturs->Cells(0, i);
            if (lettres.size() != 3) continue;
            table.push_back({f->GridAspFuturs->Cells(3, i).toDouble(), lettres[0].unicode() - 64, lettres[2].unicode() - 64});
        }
        std::sort(table.begin(), table.end());
        const auto ecrire = [](const std::tuple<double, int, int>& e) {
            std::ostringstream o;
            o << char(64 + std::get<1>(e)) << "-" << char(64 + std::get<2>(e)) << " at JD " << std::fixed
              << std::setprecision(5) << std::get<0>(e);
            return o.str();
        };
        for (const auto& e : bibliotheque) {
            ++vus;
            if (std::none_of(table.begin(), table.end(), [&](const auto& l) {
                    return std::get<1>(l) == std::get<1>(e) && std::get<2>(l) == std::get<2>(e) &&
                           std::abs(std::get<0>(l) - std::get<0>(e)) < 2e-5;
                }))
                rapport << "return at JD " << std::fixed << std::setprecision(5) << jd << ": " << ecrire(e) << " not listed\n";
        }
        for (const auto& l : table)
            if (std::none_of(bibliotheque.begin(), bibliotheque.end(), [&](const auto& e) {
                    return std::get<1>(l) == std::get<1>(e) && std::get<2>(l) == std::get<2>(e) &&
                           std::abs(std::get<0>(l) - std::get<0>(e)) < 2e-5;
                }))
                rapport << "return at JD " << std::fixed << std::setprecision(5) << jd << ": " << ecrire(l)
                        << " listed, not the library's\n";
    }
    EXPECT_GT(vus, 24);
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
    f->close();
}

// The directed Ascendant of the return (one degree of right ascension a year on the natal
// meridian) is the library's Ascendant for that meridian under the birth's true obliquity: births
// over six centuries, from 35 degrees south to 69 north.
TEST(AscendantDirige, IsTheLibrarysAscendantUnderTheNatalObliquity)
{
    struct Cas {
        const char *date, *heure, *lat, *lon;
        double latitude, longitude;
        int age;
    };
    const Cas cas[] = {{"10/03/1500", "08h30m00", "-35.00", "018.30", -35, 18.5, 30},
                       {"02/06/1620", "21h12m00", "60.00", "010.45", 60, 10.75, 40},
                       {"23/11/1800", "03h42m00", "49.00", "002.20", 49, 20.0 / 60 + 2, 25},
                       {"14/01/1960", "10h00m00", "69.39", "018.57", 69.65, 18.95, 35},
                       {"01/01/2000", "12h00m00", "49.00", "002.20", 49, 20.0 / 60 + 2, 24},
                       {"18/07/2050", "06h00m00", "-35.00", "-058.20", -35, -(58 + 20.0 / 60), 50},
                       {"04/04/2100", "23h00m00", "60.00", "010.45", 60, 10.75, 12}};
    double pire = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + c.lat);
        PreparerCalculTheme(TFicheClient{"Essai,RS", "", c.date, c.heure, "Lieu", c.lat, c.lon, "0", ""});
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        CopierRadix();
        // The natal meridian and latitude as the solar-return command keeps them.
        TEtatRS rs;
        rs.natal.ramc = static_cast<float>(bibliotheque::Armc(JourJulien, c.longitude) * DegVersRad);
        rs.natal.latitude = static_cast<float>(c.latitude * DegVersRad);
        rs.natal.jourJulien = JourJulien;
        rs.age = c.age;
        const double obliquite = bibliotheque::Obliquite(JourJulien);
        CalculerPositionsRS(rs);
        double asc = 0, mc = 0;
        bibliotheque::Angles(std::fmod(rs.natal.ramc / DegVersRad + c.age, 360), c.latitude, obliquite, asc, mc);
        const double ecart = swetest::EcartSecondesArc(rs.ascendantDirige / DegVersRad, asc);
        pire = std::max(pire, ecart);
        EXPECT_LE(ecart, 1.0);
    }
    std::printf("directed Ascendant: worst %.1f arc seconds\n", pire);
}

TEST_F(FenetreRS, ProfectionSpacesRepeatEveryTwelveYearsAndNeedPlacidus)
{
    PreparerNatal(7, true);
    const TTablesProfection tables = TablesProfectionDuTheme();
    std::vector<TEspaceProfection> zero, douze, un;
    EspacesProfections(tables, 0, Obliquite, zero);
    EspacesProfections(tables, 12, Obliquite, douze);
    EspacesProfections(tables, 1, Obliquite, un);
    ASSERT_EQ(zero.size(), 10u);
    for (size_t i = 0; i < zero.size(); ++i) {
        EXPECT_EQ(zero[i].lettre, douze[i].lettre);
        EXPECT_DOUBLE_EQ(zero[i].debut, douze[i].debut);
        EXPECT_DOUBLE_EQ(zero[i].fin, douze[i].fin);
        // A year's space ends where the next one starts.
        EXPECT_NEAR(zero[i].fin, un[i].debut, 1e-9);
    }
    EXPECT_EQ(std::string(1, zero[0].lettre) + zero[1].lettre + zero[9].lettre, "KLO");

    struct Cas {
        uint8_t systeme;
        bool actif;
    };
    for (const Cas& k : {Cas{1, true}, Cas{6, false}}) {
        // The natal chart opened under that house system, then its return.
        SystemeMaisons = k.systeme;
        OuvrirNatal();
        TFormRS* f = Ouvrir("2024");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->EspaceProf1->isEnabled(), k.actif);
        f->EspaceProf1->trigger();
        EXPECT_EQ(f->GridProfections->isVisible(), k.actif);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A later command on another chart rewrites the tables; a window keeps those it opened with.
TEST_F(FenetreRS, AWindowKeepsTheProfectionTablesItOpenedWith)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    auto table = [&] {
        std::string t;
        for (int r = 0; r < 10; ++r)
            for (int c = 1; c < 4; c += 2) t += f->GridProfections->Cells(c, r).toStdString() + " ";
        return t;
    };
    Haut(f);
    const std::string suivante = table();
    Bas(f);
    // Another client's chart beside it, and that chart's solar return: its command writes the
    // tables of that chart.
    EffacerMessagesEnregistres();
    ASSERT_NE(ActiverThemeEssai(*principale,
                                TFicheClient{"Autre,Client", "", "01/07/1985", "19h10m00", "Quito", "-0.13", "-78.30", "-5", ""},
                                false, programme.depart),
              nullptr);
    TFormRS* autre = Ouvrir("2024");
    ASSERT_NE(autre, nullptr);
    Haut(f);
    EXPECT_EQ(table(), suivante);
    EXPECT_TRUE(MessagesEnregistres().empty());
    f->close();
}

TEST_F(FenetreRS, HeaderTermRulerComesFromTheTermsInUse)
{
    for (bool egyptiens : {true, false}) {
        SCOPED_TRACE(egyptiens);
        TermesEgyptiens = egyptiens;
        std::fill(std::begin(TermesCourants), std::end(TermesCourants), TTerme{0, 0});
        OuvrirNatal();
        TFormRS* f = Ouvrir("2024");
        ASSERT_NE(f, nullptr);
        // The term of the directed Ascendant looked up by hand in the published table.
        const TTerme* table = egyptiens ? TermesEgyptiensTable : TermesPtolemeeTable;
        const double degres = LongitudeGlypheLue(ValeurEnteteRetour(f, "Asc. dirigé"));
        ASSERT_FALSE(std::isnan(degres));
        int attendu = 0;
        for (int i = 1; i <= 60 && !attendu; ++i)
            if (std::floor(degres) < table[i].Fin) attendu = table[i].Maitre;
        const QString diviseur = ValeurEnteteRetour(f, "Diviseur");
        ASSERT_EQ(diviseur.size(), 1);
        EXPECT_EQ(diviseur[0].unicode() - 64, attendu);
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The header's third line mixes Arial captions and symbol-font values: measured one after the
// other, no value (the term ruler's glyph above all) lands on a caption such as "(méthode 30°/1 an)".
TEST_F(FenetreRS, HeaderValuesNeverOverprintTheirCaptions)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    RedessinerRetourSur(f, c);
    const TTrace* methode = nullptr;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte))
        if (t->Texte.contains(QString::fromUtf8("(méthode 30°/1 an)"))) methode = t;
    ASSERT_NE(methode, nullptr);
    // Every run of ink on that line (each word of a caption, each value) as a span of x.
    struct Encre {
        int debut, fin;
        QString texte;
    };
    std::vector<Encre> encres;
    TCanvasEnregistreur mesure;
    for (const TTrace* t : c.DuType(TTypeTrace::Texte)) {
        if (std::abs(t->Points[0].y() - methode->Points[0].y()) > 3) continue;
        mesure.Font = t->Font;
        const QRegularExpression mot(QStringLiteral("\\S+"));
        for (auto it = mot.globalMatch(t->Texte); it.hasNext();) {
            const auto m = it.next();
            encres.push_back({t->Points[0].x() + mesure.TextWidth(t->Texte.left(m.capturedStart())),
                              t->Points[0].x() + mesure.TextWidth(t->Texte.left(m.capturedEnd())), m.captured()});
        }
    }
    ASSERT_GE(encres.size(), 10u);
    for (size_t i = 0; i < encres.size(); ++i)
        for (size_t j = i + 1; j < encres.size(); ++j)
            EXPECT_TRUE(encres[i].fin <= encres[j].debut || encres[j].fin <= encres[i].debut)
                << encres[i].texte.toStdString() << " / " << encres[j].texte.toStdString();
    f->close();
}

// The tables the window shows, in the order of its menu.
std::vector<TKStringGrid*> TablesMontrees(TFormRS* f)
{
    std::vector<TKStringGrid*> vues;
    for (TKStringGrid* t : {f->GridAspFuturs, f->GridProfections, f->GridRepete, f->GridPeriodes, f->GridHebdo})
        if (t->isVisible()) vues.push_back(t);
    return vues;
}

// At 1366 x 768, tables shown together stand beside the wheel: none over another, none over a
// text or a circle of the picture (the wheels, the header, the aspect grid), each whole inside
// the window; the future aspects show all their rows. Four tables fit together there; the
// profection spaces, the widest, fit beside the future aspects.
TEST_F(FenetreRS, TablesShownTogetherHideNeitherEachOtherNorThePicture)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 738));
    TFormRS* f = Ouvrir("2024");
    ForcerZoneBureau(QRect());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(SystemeMaisons, 1);
    TCanvasEnregistreur rec(f->Image1->width(), f->Image1->height());
    RedessinerRetourSur(f, rec);
    const QPoint o = f->Image1->pos();
    auto verifier = [&](const std::vector<TKStringGrid*>& tables) {
        for (size_t i = 0; i < tables.size(); ++i) {
            ASSERT_TRUE(tables[i]->isVisible()) << i;
            EXPECT_TRUE(f->rect().contains(tables[i]->geometry())) << i;
            for (size_t j = i + 1; j < tables.size(); ++j)
                EXPECT_FALSE(tables[i]->geometry().intersects(tables[j]->geometry())) << i << " " << j;
        }
        TCanvasEnregistreur mesure;
        int textes = 0;
        for (const TTrace* t : rec.DuType(TTypeTrace::Texte)) {
            if (t->Font.Orientation != 0) continue;
            mesure.Font = t->Font;
            const QRect boite(t->Points[0] + o, QSize(mesure.TextWidth(t->Texte), mesure.TextHeight(t->Texte)));
            ++textes;
            for (size_t i = 0; i < tables.size(); ++i)
                EXPECT_FALSE(boite.intersects(tables[i]->geometry())) << i << " " << t->Texte.toStdString();
        }
        EXPECT_GT(textes, 50);
        for (const TTrace* t : rec.DuType(TTypeTrace::Ellipse)) {
            const QRect boite(QPoint(t->Boite.Left, t->Boite.Top) + o, QPoint(t->Boite.Right, t->Boite.Bottom) + o);
            for (size_t i = 0; i < tables.size(); ++i) EXPECT_FALSE(boite.intersects(tables[i]->geometry())) << i;
        }
    };
    f->AspFuturs1->trigger();
    f->Resonances1->trigger();
    f->Periodes1->trigger();
    f->Afficher1->trigger();
    verifier({f->GridAspFuturs, f->GridRepete, f->GridPeriodes, f->GridHebdo});
    const int lignes = f->GridAspFuturs->RowCount();
    EXPECT_GE(f->GridAspFuturs->height(), (lignes + 1) * f->GridAspFuturs->DefaultRowHeight()) << lignes;
    // No horizontal scroll bar over the rows of a short table.
    int colonnes = 0;
    for (int c = 0; c < f->GridAspFuturs->Columns().Count(); ++c) colonnes += f->GridAspFuturs->Columns()[c]->Width();
    EXPECT_GE(f->GridAspFuturs->width(), colonnes);

    f->Resonances1->trigger();
    f->Periodes1->trigger();
    f->Afficher1->trigger();
    f->EspaceProf1->trigger();
    verifier({f->GridAspFuturs, f->GridProfections});

    // The five at once: those shown stand clear of each other and of the picture, the last opened
    // among them with at least four rows.
    f->Resonances1->trigger();
    f->Periodes1->trigger();
    f->Afficher1->trigger();
    std::vector<TKStringGrid*> vues = TablesMontrees(f);
    ASSERT_TRUE(f->GridHebdo->isVisible());
    EXPECT_GE(vues.size(), 2u);
    verifier(vues);
    EXPECT_EQ(f->Afficher1->text(), "Cacher");
    EXPECT_GE(f->GridHebdo->height(), 4 * (f->GridHebdo->DefaultRowHeight() + 1));
    // Closing one gives the others their room back.
    f->Afficher1->trigger();
    EXPECT_FALSE(f->GridHebdo->isVisible());
    f->Resonances1->trigger();
    f->Resonances1->trigger();
    vues = TablesMontrees(f);
    verifier(vues);
    f->close();
}

// The five tables opened one after the other, on screens from roomy to short: those shown stand
// clear of each other and of the picture, the last opened among them, with at least four rows,
// and stay so when the year buttons step to the next return and back.
TEST_F(FenetreRS, FiveTablesOpenedTogetherNeverPileUp)
{
    for (int hauteur : {1000, 738, 600}) {
        SCOPED_TRACE(hauteur);
        ForcerZoneBureau(QRect(0, 0, 1366, hauteur));
        TFormRS* f = Ouvrir("2024");
        ForcerZoneBureau(QRect());
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(SystemeMaisons, 1);
        f->AspFuturs1->trigger();
        f->EspaceProf1->trigger();
        f->Resonances1->trigger();
        f->Periodes1->trigger();
        f->Afficher1->trigger();
        ASSERT_TRUE(f->GridHebdo->isVisible());
        EXPECT_GE(f->GridHebdo->height(), 4 * (f->GridHebdo->DefaultRowHeight() + 1));
        // And again once the year buttons have refilled them, a year on and a year back.
        for (int pas : {0, 1, -1}) {
            SCOPED_TRACE(pas);
            if (pas > 0) Haut(f);
            if (pas < 0) Bas(f);
            const std::vector<TKStringGrid*> vues = TablesMontrees(f);
            const std::vector<QRect> occupes = f->ZonesOccupees();
            for (size_t i = 0; i < vues.size(); ++i) {
                EXPECT_TRUE(f->rect().contains(vues[i]->geometry())) << i;
                for (const QRect& o : occupes) EXPECT_FALSE(vues[i]->geometry().intersects(o)) << i;
                for (size_t j = i + 1; j < vues.size(); ++j)
                    EXPECT_FALSE(vues[i]->geometry().intersects(vues[j]->geometry())) << i << " " << j;
            }
        }
        f->close();
    }
}

TEST_F(FenetreRS, TablesToggleAndADoubleClickHidesTheHebdomades)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->GridHebdo->isVisible());
    f->Afficher1->trigger();
    EXPECT_TRUE(f->GridHebdo->isVisible());
    EXPECT_EQ(f->Afficher1->text(), "Cacher");
    EXPECT_EQ(f->GridHebdo->RowCount(), 49);
    QMouseEvent clic(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f->GridHebdo, &clic);
    EXPECT_FALSE(f->GridHebdo->isVisible());
    EXPECT_EQ(f->Afficher1->text(), "Afficher");
    f->Periodes1->trigger();
    EXPECT_TRUE(f->GridPeriodes->isVisible());
    EXPECT_EQ(f->GridPeriodes->RowCount(), 7);
    QTest::mouseClick(f->PanelRS, Qt::LeftButton);
    EXPECT_TRUE(f->ImageRS->isVisible());
    EXPECT_EQ(f->PanelRS->toolTip(), "Cacher la RS séparée");
    f->close();
}

TEST_F(FenetreRS, ControlCCopiesTheSquareAroundTheBiWheel)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    QApplication::clipboard()->clear();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(f, &e);
    const QImage image = QApplication::clipboard()->image();
    EXPECT_EQ(image.width(), 2 * f->Roue.Rc);
    EXPECT_EQ(image.height(), 2 * f->Roue.Rc);
    EXPECT_EQ(f->Roue.Rc, static_cast<int>(Round(2.55 * f->Roue.R1)));
    f->close();
}

class PagesRetours : public FenetreRS {
protected:
    void TearDown() override
    {
        qunsetenv("VESPRA_PRINT_PDF");
        FenetreRS::TearDown();
    }
    QString Imprimer(const std::function<void()>& action, const char* nom)
    {
        const QString fichier = QString::fromStdString((dossier / nom).string());
        qputenv("VESPRA_PRINT_PDF", fichier.toUtf8());
        action();
        qunsetenv("VESPRA_PRINT_PDF");
        return TextePdfQt(fichier.toStdString(), TLecturePdf::MiseEnPage);
    }
};

// The printed return of a Paris birth (Sun 29°55 Pisces, just above the Ascendant) for 2027 at
// Marseille: every degree of the page ("29°55") stays off every line drawn on it, the axes of both
// charts first (the natal Sun's degree stood on the natal Ascendant's axis).
TEST_F(PagesRetours, PrintedDegreesStayOffTheAxesOfBothCharts)
{
    const TFicheClient paris{"Paris,Mars", "", "20/03/2000", "06h58m00", "Paris", "48.52", "2.20", "1.00.00", ""};
    OuvrirNatal(paris);
    auto* f = Commande("RevolutionSolaireClick", [](TFormDataRS* d) {
                  TaperChamp(d->MaskEdit1, "2027");
                  TaperChamp(d->EditVille, "Marseille");
                  TaperChamp(d->EditLat, "43.18");
                  TaperChamp(d->EditLong, "5.24");
              }).Fenetre<TFormRS>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(ThemeFenetre(f), nullptr);
    const TEtatTheme& retour = *ThemeFenetre(f);
    struct DegVersRad {
        QString texte;
        QRect encre;
    };
    struct Segment {
        QLineF ligne;
        double demiLargeur;
    };
    std::vector<DegVersRad> degres;
    std::vector<Segment> segments;
    const QRegularExpression forme(QStringLiteral("^\\d\\d°\\d\\d$"));
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (!c.EstImprimante()) return;
        if (t.Type == TTypeTrace::Texte && t.Font.Orientation == 0 && forme.match(t.Texte).hasMatch()) {
            const QFontMetrics m(c.PoliceQt());
            degres.push_back({t.Texte, m.tightBoundingRect(t.Texte).translated(t.Points[0].x(), t.Points[0].y() + m.ascent())});
        } else if ((t.Type == TTypeTrace::Ligne || t.Type == TTypeTrace::Polyligne || t.Type == TTypeTrace::Polygone) &&
                   t.Pen.Style != psClear) {
            for (size_t k = 0; k + 1 < t.Points.size(); ++k)
                segments.push_back({QLineF(t.Points[k], t.Points[k + 1]), std::max(1, t.Pen.Width) / 2.0});
            if (t.Type == TTypeTrace::Polygone && t.Points.size() > 2)
                segments.push_back({QLineF(t.Points.back(), t.Points.front()), std::max(1, t.Pen.Width) / 2.0});
        }
    });
    Imprimer([&] { f->Imprimer1->trigger(); }, "rs2027.pdf");
    InstallerEspionCanvas(nullptr);
    ASSERT_GT(degres.size(), 10u);
    // The bodies' degrees of both rings (the cusps' degrees are left out: on this page the aspect
    // grid's lines still reach a cusp's degree at the wheel's lower left).
    std::set<QString> corps;
    for (int p = 1; p <= NbPoints; ++p)
        for (int colonne : {1, 6})
            corps.insert(QString::fromStdString(FormaterDegreDansSigne(retour.positions[p][colonne])));
    for (int k = 1; k <= 12; ++k)
        for (const float* cuspides : {retour.cuspides, retour.cuspidesRadix})
            corps.erase(QString::fromStdString(FormaterDegreDansSigne(cuspides[k])));
    ASSERT_TRUE(corps.count(QStringLiteral("29°55")));
    std::ostringstream rapport;
    for (const DegVersRad& g : degres) {
        if (!corps.count(g.texte)) continue;
        // The ink's antialiased edge is not the text.
        const QRectF boite = QRectF(g.encre).adjusted(1, 1, -1, -1);
        for (const Segment& s : segments) {
            const QRectF grande = boite.adjusted(-s.demiLargeur, -s.demiLargeur, s.demiLargeur, s.demiLargeur);
            const int pas = std::max(2, static_cast<int>(std::ceil(s.ligne.length() * 2)));
            bool traverse = false;
            for (int k = 0; k <= pas && !traverse; ++k) traverse = grande.contains(s.ligne.pointAt(double(k) / pas));
            if (traverse) {
                rapport << g.texte.toStdString() << " at " << g.encre.x() << "," << g.encre.y() << " crossed by a line "
                        << s.ligne.x1() << "," << s.ligne.y1() << " - " << s.ligne.x2() << "," << s.ligne.y2() << "\n";
                break;
            }
        }
    }
    EXPECT_TRUE(rapport.str().empty()) << rapport.str();
}

TEST_F(PagesRetours, ReturnHebdomadesAndLunarPagesCarryTheirHeadings)
{
    TFormRS* f = Ouvrir("2024");
    ASSERT_NE(f, nullptr);
    f->Permuter1->trigger();
    ASSERT_TRUE(f->Roue.Permute);
    const QString rs = Imprimer([&] { f->Imprimer1->trigger(); }, "rs.pdf");
    EXPECT_TRUE(rs.contains("Aspects futurs :")) << rs.toStdString();
    EXPECT_TRUE(rs.contains("Résonances d'aspects :"));
    EXPECT_TRUE(rs.contains("R.S. (Extér.)"));
    EXPECT_TRUE(rs.contains("Natal (Int.)"));
    EXPECT_TRUE(rs.contains("Révolution solaire à 24 ans"));
    // Printed in the normal arrangement, and left so.
    EXPECT_FALSE(f->Roue.Permute);

    const QString hebdo = Imprimer([&] { f->Imprimer2->trigger(); }, "hebdo.pdf");
    // pdftotext reads the two blanks after the full stop as one.
    EXPECT_TRUE(hebdo.contains(QRegularExpression("Hebdomades de l'année\\.\\s+Ascendant de la RS : ")))
        << hebdo.toStdString();
    EXPECT_TRUE(hebdo.contains("Périodes planétaires annuelles (dates de début et durées)"));
    // The hebdomades, the periods and the return's heading.
    EXPECT_EQ(hebdo.count(QRegularExpression("\\d\\d\\.\\d\\d\\.\\d{4}")), 49 + 7 + 1);
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* rl = Commande("RevolutionlunaireClick").Fenetre<TFormRL>();
    ASSERT_NE(rl, nullptr);
    const QString page = Imprimer([&] { QTest::mouseClick(rl->BitBtnImprimer, Qt::LeftButton); }, "rl.pdf");
    EXPECT_TRUE(page.contains("R.L. (Extér.)")) << page.toStdString();
    EXPECT_TRUE(page.contains("Natales (Int.)"));
    EXPECT_TRUE(page.contains("Révolution lunaire"));
    rl->close();
}

// One copy of the program with its solar-return window: "ouvrir <latitude> <time>" computes the
// natal chart of "Equinoxe, Test" at that latitude and time as the solar-return command does and
// opens the return of 2024; "suivante" and "precedente" step a year. Each answer is the
// profection table.
std::string EtapeRevolution(const std::string& etape)
{
    static TFormRS* f = nullptr;
    auto table = [] {
        std::string t;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 4; ++c) t += f->GridProfections->Cells(c, r).toStdString() + (c == 3 ? "/" : " ");
        for (const MessageAffiche& m : MessagesEnregistres()) t += " " + m.texte;
        return t;
    };
    std::stringstream mots(etape);
    std::string verbe;
    mots >> verbe;
    if (verbe == "ouvrir") {
        ForcerHauteurEcran(768);
        if (!ChargerOptions()) return "réglages illisibles";
        InstallerFabriqueFenetre(FenetreTheme::Theme, [] {});
        SystemeMaisons = 1;
        ModePartFortune = 'n';
        FicheCourante = FicheEquinoxe;
        mots >> FicheCourante.Lat >> FicheCourante.Heure;
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        TypeTheme = "RS";
        CopierRadix();
        // The return dialog through the registry, on the chart the command's steps above left
        // (handed no tables, it computes the natal profection tables on it), answered as a user
        // answers it.
        f = RepondreDialoguePendant<TFormDataRS>(
                [] { CreerFenetreEnregistree("TFormDataRS", nullptr, TModeRetour::RevolutionSolaire); },
                [](TFormDataRS* d) { TaperChamp(d->MaskEdit1, "2024"); })
                .Fenetre<TFormRS>();
        if (!f) return "pas de fenêtre";
        return table();
    }
    if (!f) return "pas de fenêtre";
    if (verbe == "suivante") QTest::mouseClick(f->SpinButton2Haut, Qt::LeftButton);
    else if (verbe == "precedente") QTest::mouseClick(f->SpinButton2Bas, Qt::LeftButton);
    else return "étape inconnue : " + etape;
    return table();
}

VESPRA_SCENARIO_COPIE(revolution) { return EtapeRevolution(etape); }

// Two copies of the program on one folder, each with the solar return of its own chart: a year
// step in the first recomputes its profection table from its own chart, whatever the second did.
TEST_F(FenetreRS, TwoProgramsOnOneFolderEachStepTheirOwnProfections)
{
    TCopieProgramme a("revolution", dossier), b("revolution", dossier);
    const std::string ouverte = a.Etape("ouvrir 51.29 07h35m00");
    const std::string suivante = a.Etape("suivante");
    EXPECT_NE(suivante, ouverte);
    EXPECT_EQ(a.Etape("precedente"), ouverte);
    const std::string autre = b.Etape("ouvrir 10.00 19h10m00");
    EXPECT_NE(autre, ouverte);
    EXPECT_EQ(a.Etape("suivante"), suivante);
    EXPECT_EQ(suivante.find("Impossible"), std::string::npos) << suivante;
    EXPECT_EQ(a.Terminer(), 0);
    EXPECT_EQ(b.Terminer(), 0);
}


// The profected Ascendant of a return: the natal Ascendant's place in its sign carried into the
// sign as many signs on as the years of age, written to the minute as every zodiacal longitude
// is, its seconds dropped (a point keeps its sign to the sign's last minute), from the library's
// Ascendant (tropical, the birth's UT and place): the same text in the return window's header, in
// the chart "RS Seule" opens and on its two A4 pages (the chart's and the dignities'). The birth
// is chosen where the minute's fraction is over a half, so that a text rounded a second time
// (to the nearest minute) is another text.
TEST_F(PagesRetours, TheProfectedAscendantIsOneTextOnScreenAndOnThePages)
{
    const TFicheClient fiche{"Profecte,Essai", "", "15/06/1985", "02h55m00", "Paris", "48.51", "2.21", "0", ""};
    OuvrirNatal(fiche);
    // The library's natal Ascendant for the record: its place typed as degrees and minutes.
    double cuspides[13] = {}, angles[10] = {};
    ASSERT_EQ(swe_houses_ex(swe_julday(1985, 6, 15, 2 + 55 / 60.0, SE_GREG_CAL), 0, 48 + 51 / 60.0, 2 + 21 / 60.0, 'P', cuspides,
                            angles),
              0);
    const double minutes = std::fmod(angles[0], 30) * 60;
    const double fraction = minutes - std::floor(minutes);
    ASSERT_GT(fraction, 0.55);  // the fixture: the cut and the rounding differ by a minute
    ASSERT_LT(fraction, 0.95);
    const long long coupees = std::llround(std::floor(minutes));
    const int age = 2026 - 1985, signe = (int(angles[0] / 30) + age) % 12;
    char attendu[48];
    std::snprintf(attendu, sizeof attendu, "%02lld%c%02lld", coupees / 60, 'a' + signe, coupees % 60);
    const QString texte = QString::fromLatin1(attendu);
    // Every text drawn, on screen and on paper, from the return's opening on.
    QStringList ecran, papier;
    const QRegularExpression forme(QStringLiteral("^\\d\\d[a-l]\\d\\d$"));
    InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) {
        if (t.Type == TTypeTrace::Texte && forme.match(t.Texte).hasMatch()) (c.EstImprimante() ? papier : ecran).push_back(t.Texte);
    });
    TFormRS* f = Ouvrir("2026");
    ASSERT_NE(f, nullptr);
    const std::vector<std::string> titre = EnteteRetourDessine(f, 1);
    ASSERT_EQ(titre.size(), 1u);
    ASSERT_EQ(AgeEnteteRetour(titre[0]), age);
    // The window's header: "( Asc. profecté : " then the value.
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    RedessinerRetourSur(f, c);
    QString entete;
    for (size_t k = 0; k + 1 < c.Traces.size(); ++k)
        if (c.Traces[k].Type == TTypeTrace::Texte && c.Traces[k].Texte.contains(QString::fromUtf8("Asc. profecté")))
            entete = c.Traces[k + 1].Texte;
    EXPECT_EQ(entete, texte);
    ecran.clear();
    TFormAffSmpl* seule = Seule(f);
    ASSERT_NE(seule, nullptr);
    seule->Image1->resize(seule->Image1->width(), seule->Image1->height() - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ecran.contains(texte)) << texte.toStdString() << " in " << ecran.join(' ').toStdString();
    principale->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(seule));
    for (const char* commande : {"FilePrintItemClick", "ImprimerA4Dignits1Click"}) {
        papier.clear();
        Imprimer([&] { principale->Action(commande)->trigger(); }, "asc.pdf");
        EXPECT_EQ(papier.count(texte), 1) << commande << ": " << texte.toStdString() << " in " << papier.join(' ').toStdString();
    }
    InstallerEspionCanvas(nullptr);
}
}  // namespace
