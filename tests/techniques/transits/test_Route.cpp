// The year road sheet offscreen: the natal chart computed through the core, the window built on
// it, a start date typed and "Calculer" pressed; station instants checked against swetest's
// (within a quarter of an hour), the refusals against the user's texts, the pages against the
// PDF read back with pdftotext.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QUrl>
#include <QLineEdit>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "app/kstrgrid.h"
#include "core/Messages.h"
#include "platform/Aide.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "support/InstantsSwetest.h"
#include "core/Varglob.h"
#include "core/Angles.h"
#include "FixtureTransits.h"
#include "techniques/transits/Route.h"
#include "tests/support/FenetrePretee.h"
#include "support/BissectionBibliotheque.h"
#include "tests/support/AideEssai.h"
#include "tests/support/TextePdf.h"

// Last: the library header defines OK and ERR as macros.
#include <swephexp.h>

namespace fs = std::filesystem;

namespace {

const TFicheClient T2{"Essai,Route", "", "20/03/2000", "07h35m15", "Greenwich", "51.29", "000.00", "0", ""};

class RouteTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(T2, 0.10471976f);
        fenetre = CreerFenetrePretee<TFormRoute>();
    }
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    void Calculer(const char* date, int planete)
    {
        fenetre->MaskEditDate->setText(date);
        fenetre->RadioGroupPlanet->button(planete)->setChecked(true);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    }
    std::string Cellule(int c, int r) const { return fenetre->GridEvents->Cells(c, r).toStdString(); }
    TFormRoute* fenetre = nullptr;
};

// The instant of a station near jd from swetest's speeds a day apart (linear zero).
double StationSwetest(int corpsSwe, double jd)
{
    double t = jd;
    for (int i = 0; i < 3; ++i) {
        const auto a = swetest::Executer("-bj" + std::to_string(t - 0.25) + " -ut -p" + std::to_string(corpsSwe) + " -fs", false);
        const auto b = swetest::Executer("-bj" + std::to_string(t + 0.25) + " -ut -p" + std::to_string(corpsSwe) + " -fs", false);
        if (a.empty() || b.empty()) return 0;
        t = t - 0.25 + 0.5 * a[0][0] / (a[0][0] - b[0][0]);
    }
    return t;
}

TEST_F(RouteTest, StationsOfTheSlowPlanetsAtTheirHourInDateOrder)
{
    Calculer("01.01.2024", 2);
    struct Station {
        const char* lettre;
        int corpsSwe;
        const char* date;
        const char* heure;
        const char* sens;
    };
    const Station attendues[] = {
        {"G", 6, "29.06.2024", "19h06", "SR"}, {"G", 6, "15.11.2024", "14h21", "SD"},
        {"H", 7, "27.01.2024", "07h35", "SD"}, {"H", 7, "01.09.2024", "15h18", "SR"},
        {"I", 8, "02.07.2024", "10h41", "SR"}, {"I", 8, "07.12.2024", "23h43", "SD"},
        {"J", 9, "02.05.2024", "17h47", "SR"}, {"J", 9, "12.10.2024", "00h32", "SD"},
    };
    const int n = fenetre->GridEvents->RowCount();
    int stations = 0;
    for (int r = 0; r < n; ++r) {
        if (r > 0) { EXPECT_GE(std::stod(Cellule(9, r)), std::stod(Cellule(9, r - 1))); }
        if (Cellule(8, r).empty()) continue;
        ++stations;
        bool trouvee = false;
        for (const Station& s : attendues) {
            if (Cellule(2, r) != s.lettre || Cellule(0, r) != s.date) continue;
            trouvee = true;
            EXPECT_EQ(Cellule(8, r), s.sens) << s.lettre << " " << s.date;
            const double jd = std::stod(Cellule(9, r));
            EXPECT_NEAR(StationSwetest(s.corpsSwe, jd), jd, 15.0 / 1440) << s.lettre << " " << s.date;
            const int minutes = std::stoi(Cellule(1, r).substr(0, 2)) * 60 + std::stoi(Cellule(1, r).substr(3, 2));
            const int attendu = std::stoi(std::string(s.heure).substr(0, 2)) * 60 + std::stoi(std::string(s.heure).substr(3, 2));
            EXPECT_NEAR(minutes, attendu, 1) << s.lettre << " " << s.date;
        }
        EXPECT_TRUE(trouvee) << Cellule(2, r) << " " << Cellule(0, r);
    }
    EXPECT_EQ(stations, 8);
}

TEST_F(RouteTest, TheChosenPlanetAndTheSlowerOnesWithTheNode)
{
    struct Cas {
        int bouton;
        std::set<std::string> transits, stations;
    };
    const Cas cas[] = {
        {0, {"E", "F", "G", "H", "I", "J", "M"}, {"E", "F", "G", "H", "I", "J"}},
        {4, {"I", "J", "M"}, {"I", "J"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        Calculer("01.01.2024", c.bouton);
        std::set<std::string> transits, stations;
        for (int r = 0; r < fenetre->GridEvents->RowCount(); ++r) {
            if (!Cellule(5, r).empty()) {
                transits.insert(Cellule(2, r).substr(0, 1));
                EXPECT_EQ(Cellule(5, r).substr(0, 5), "T-N  ");
            }
            if (!Cellule(8, r).empty()) stations.insert(Cellule(2, r));
        }
        // Pluto may make no aspect in a year; nothing faster than the chosen planet comes.
        for (const std::string& t : transits) EXPECT_TRUE(c.transits.count(t)) << t;
        EXPECT_TRUE(transits.count(*c.transits.begin()) && transits.count("M"));
        // Neptune and Pluto station twice in any year; Mars may not.
        for (const std::string& s : stations) EXPECT_TRUE(c.stations.count(s)) << s;
        EXPECT_TRUE(stations.count("I") && stations.count("J"));
    }
}

TEST_F(RouteTest, AnImpossibleDateIsRefusedAndNothingComputed)
{
    for (const char* date : {"30.02.2025", "29.02.2025", "32.01.2024", "01.13.2024"}) {
        SCOPED_TRACE(date);
        EffacerMessagesEnregistres();
        Calculer(date, 2);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, "Date de départ des calculs : " + std::string(date) + " : date incorrecte");
        EXPECT_EQ(fenetre->GridEvents->RowCount(), 0);
    }
    EffacerMessagesEnregistres();
    Calculer("29.02.2024", 2);
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_GT(fenetre->GridEvents->RowCount(), 0);
}

TEST_F(RouteTest, ARetrogradeCrossingOfAriesPointIsMarkedAndDated)
{
    // Neptune turns back over 0° Aries, the natal Sun, on 22.10.2025 (swetest: 09h51 UT).
    Calculer("01.01.2025", 3);
    bool vue = false;
    for (int r = 0; r < fenetre->GridEvents->RowCount(); ++r)
        if (Cellule(2, r) == "I\xC2\xBA" "A" && Cellule(0, r) == "22.10.2025") {
            vue = true;
            EXPECT_EQ(Cellule(5, r), "T-N  r");
            const int minutes = std::stoi(Cellule(1, r).substr(0, 2)) * 60 + std::stoi(Cellule(1, r).substr(3, 2));
            EXPECT_NEAR(minutes, 9 * 60 + 51, 1);
        }
    EXPECT_TRUE(vue);
}

// A slow planet behind the Sun: the light the Sun bends moves its place within hours, and the
// day's even course put its crossing minutes from swetest's. The natal Sun is put where swetest's
// planet stands at the conjunction and one day either side; the transit listed is within 2 s.
TEST_F(RouteTest, TransitsNearASolarConjunctionAreAtSwetestsInstant)
{
    struct Cas {
        char planete;  // swetest's letter
        int corps;
        int jour, mois, annee;  // day of the conjunction
    };
    const Cas cas[] = {{'5', 6, 24, 6, 2025}, {'6', 7, 13, 1, 2020}, {'7', 8, 17, 5, 2025}, {'7', 8, 4, 6, 2029}};
    for (const Cas& c : cas) {
        const double conjonction = swetest::ConjonctionSoleil(c.planete, DateVersJd(c.jour, c.mois, c.annee, 0.5));
        for (double decalage : {-1.0, 0.0, 1.0}) {
            SCOPED_TRACE(std::string(1, c.planete) + " " + std::to_string(c.annee) + " " + std::to_string(decalage));
            const double instant = conjonction + decalage;
            const double natal = swetest::LongitudeUT(c.planete, instant);
            Positions[1][6] = natal * DegVersRad;
            const TDepartRoute depart = DepartRoute(std::floor(instant) - 10.5, static_cast<uint8_t>(c.corps));
            std::vector<TLigneRoute> lignes;
            Transits(depart, lignes);
            const QString conjonctionSoleil = QString(QChar(64 + c.corps)) + QChar(0xBA) + "A";
            int vues = 0;
            for (const TLigneRoute& l : lignes) {
                if (l.Colonnes[3] != conjonctionSoleil) continue;
                ++vues;
                EXPECT_LE(std::fabs(swetest::SecondesALongitude(c.planete, natal, l.Jour)), 2);
            }
            EXPECT_EQ(vues, 1);
        }
    }
}

TEST_F(RouteTest, PrintsSixtySevenRowsAPageTitlesOnTheFirstOnly)
{
    Calculer("01.01.2024", 0);
    const int n = fenetre->GridEvents->RowCount();
    ASSERT_GT(n, 67);
    const fs::path pdf = dossier / "route.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    const std::string p1 = TextePdf(pdf, TLecturePdf::MiseEnPage, 1), p2 = TextePdf(pdf, TLecturePdf::MiseEnPage, 2);
    const std::string titre = "Directions solaires, Transits, Lune progressée et Stations pour la période démarrant le";
    EXPECT_NE(p1.find(titre), std::string::npos) << p1;
    EXPECT_EQ(p2.find(titre), std::string::npos);
    // Rows are the lines that begin with a date; the first page holds 67 of them.
    auto Lignes = [](const std::string& page) {
        std::vector<std::string> v;
        std::istringstream flux(page);
        for (std::string l; std::getline(flux, l);) {
            const size_t d = l.find_first_not_of(' ');
            if (d != std::string::npos && l.size() >= d + 10 && l[d + 2] == '.' && l[d + 5] == '.' &&
                std::isdigit(static_cast<unsigned char>(l[d])))
                v.push_back(l.substr(d, 10));
        }
        return v;
    };
    const auto l1 = Lignes(p1), l2 = Lignes(p2);
    EXPECT_EQ(l1.size(), 67u);
    EXPECT_EQ(l2.size(), static_cast<size_t>(std::min(n - 67, 67)));
    ASSERT_FALSE(l2.empty());
    EXPECT_EQ(l1.back(), Cellule(0, 66));
    EXPECT_EQ(l2.front(), Cellule(0, 67));
}

TEST_F(RouteTest, PanelAndGridSideBySideBelowTheMargin)
{
    const int w = fenetre->GridEvents->fontMetrics().horizontalAdvance(QLatin1Char('a'));
    // Four letters of row header and nine columns of 12, 7, 12, 10, 10, 7, 7, 7, 7 letters, one
    // pixel of line after each.
    VerifierPanneauEtGrille(*fenetre, *fenetre->Panel1, *fenetre->GridEvents, 83 * w + 9, w);
}

TEST_F(RouteTest, F1OpensTheRoadSheetPage)
{
    fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
    EXPECT_EQ(PagesAideF1({fenetre}), std::vector<std::string>{"FeuilleRoute.htm"});
    EXPECT_TRUE(MessagesEnregistres().empty());
}

// The progressed Moon's aspects are refined in universal time: on the day of life the row gives
// (birth + 365.2422 days a day of progression), swetest's Moon makes the aspect exactly (within
// 1"), and the row shows that Moon to the minute.
TEST_F(RouteTest, ProgressedMoonAspectsAtTheUniversalTimeCrossing)
{
    FicheCourante = FicheLyon1971();
    CalculerThemeCourant(0.10471976f);
    CopierRadix();
    const TDepartRoute depart = DepartRoute(DateHeureTexteVersJd("01/01/2026", "", 0), 7);
    std::vector<TLigneRoute> lignes;
    LuneProgressee(depart, lignes);
    ASSERT_GE(lignes.size(), 3u);
    for (const TLigneRoute& l : lignes) {
        const std::string nom = l.Colonnes[3].toStdString();
        const double m = JourJulien + (l.Jour - JourJulien) / 365.2422;
        const double lune = swetest::LongitudeUT('1', m);
        const int natal = l.Colonnes[3].at(2).unicode() - 64;
        const double angle = (l.Colonnes[3].at(1).unicode() - 186) / 2 * 45.0;
        double separation = std::fabs(std::remainder(lune - Positions[natal][6] * RadVersDeg, 360));
        EXPECT_NEAR(separation * 3600, angle * 3600, 1) << nom;
        EXPECT_EQ(l.Colonnes[4].toStdString(), FormaterLongitudeGlyphe(lune * DegVersRad)) << nom;
    }
}

// A solar-arc direction of the sheet falls where the progressed Sun, from the library called here,
// stands the arc that brings the directed point onto the aspect point: to two seconds of the
// progressed day. Births in spring and autumn, where the Sun's speed changes the most within a
// day, over three centuries.
TEST_F(RouteTest, SolarArcDirectionsAreDatedOnTheProgressedSun)
{
    const auto soleil = [](double jdUT) {
        double x[6] = {};
        char erreur[AS_MAXCH] = "";
        swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, x, erreur);
        return x[0];
    };
    struct Cas {
        TFicheClient fiche;
        const char* depart;
    };
    const Cas cas[] = {{T2, "01/06/2031"},
                       {{"Essai,Route", "", "05/10/1780", "14h00m00", "Lieu", "60.00", "010.45", "0", ""}, "01/01/1820"},
                       {{"Essai,Route", "", "12/04/2062", "03h30m00", "Lieu", "-35.00", "018.30", "0", ""}, "01/01/2100"}};
    double pire = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fiche.Date);
        FicheCourante = c.fiche;
        CalculerThemeCourant(0.10471976f);
        CopierRadix();
        const TDepartRoute depart = DepartRoute(DateHeureTexteVersJd(c.depart, "", 0), 7);
        std::vector<TLigneRoute> lignes;
        DirectionsSolaires(depart, lignes);
        const double soleilNatal = soleil(JourJulien);
        int verifiees = 0;
        for (const TLigneRoute& l : lignes) {
            const QString code = l.Colonnes[3];
            // "b, aspect, a" to a natal point, "b, aspect, i/o" to a midpoint (either of the two).
            std::vector<double> cibles;
            if (code.size() == 3) {
                cibles.push_back(Positions[code.at(2).unicode() - 64][6] / DegVersRad);
            } else if (code.size() == 5 && code.at(3) == '/') {
                const double i = Positions[code.at(2).unicode() - 64][6] / DegVersRad, o = Positions[code.at(4).unicode() - 64][6] / DegVersRad;
                cibles = {(i + o) / 2, (i + o) / 2 + 180};
            } else {
                continue;
            }
            const int b = code.at(0).unicode() - 64, indice = code.at(1).unicode() - 186;
            // The glyph is the aspect's: 45 degrees and 315 share one; the candidate that the
            // progressed Sun reaches within the year is the row's.
            bool trouve = false;
            double meilleur = 1e9;
            for (double cible : cibles) {
                for (int k : {indice / 2, 8 - indice / 2}) {
                    const double arc = std::remainder(cible + 45 * k - Positions[b][6] / DegVersRad, 360.0);
                    double debut = JourJulien + depart.Age, fin = debut + 1;
                    const auto ecart = [&](double t) { return std::remainder(soleil(t) - soleilNatal - arc, 360.0); };
                    if (ecart(debut) > 0 || ecart(fin) < 0) continue;
                    const double vie = JourJulien + (BissectionBibliotheque(ecart, debut, fin) - JourJulien) * 365.2421;
                    meilleur = std::min(meilleur, std::fabs(l.Jour - vie) / 365.2421 * 86400);
                    trouve = true;
                }
            }
            if (!trouve) continue;
            ++verifiees;
            pire = std::max(pire, meilleur);
            EXPECT_LE(meilleur, 2.0) << code.toStdString() << " " << l.Colonnes[1].toStdString();
        }
        EXPECT_GE(verifiees, 3) << lignes.size() << " rows";
    }
    std::printf("road sheet directions: worst %.1f s of the progressed day\n", pire);
}

}  // namespace
