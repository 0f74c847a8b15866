// The measures window offscreen on real charts: its cells read against swetest (positions,
// declinations, Ascendant and MC, rise and transit times in the chart's zone), the cells the
// Boehrer diagram copies from a hidden instance, the planetary-hours dial of a Sunday and of a
// chart at apparent noon, the refusal of a record without digits, and both printed pages.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <swephexp.h>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "techniques/ephemerides/SortieSwetest.h"
#include "core/Varglob.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "support/FenetresOuvertes.h"
#include "techniques/ephemerides/Position.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"
#include "tests/support/TextePdf.h"

namespace {
double LireDms(const QString& cellule)
{
    int d = 0, m = 0, s = 0;
    const std::string t = cellule.toStdString();
    const bool negatif = t.find('-') != std::string::npos;
    std::sscanf(t.c_str() + (t[0] == '-' || t[0] == ' ' ? 1 : 0), "%d°%d'%d", &d, &m, &s);
    const double v = d + m / 60.0 + s / 3600.0;
    return negatif ? -v : v;
}

// What the planetary-hours dial shows, read from what the window drew on it: the day named, the
// glyphs of the first day hour and of the first night hour, the Sun's hand (its angle counted
// as on a wheel, from the right, counterclockwise) and the half pixel its tip may be off by.
struct TCadranPositions {
    QString jour;
    QString premiereHeureJour, premiereHeureNuit;
    double aiguille = NAN, precision = NAN;
};

TCadranPositions LireCadranPositions(const std::vector<std::pair<const TCanvas*, TTrace>>& traces, const TCanvas* cadran)
{
    TCadranPositions lu;
    std::vector<const TTrace*> glyphes;
    double cx = NAN, cy = NAN;
    for (const auto& [surface, t] : traces) {
        if (surface != cadran) continue;
        if (t.Type == TTypeTrace::Texte && t.Texte.startsWith(QStringLiteral("Jour astrologique : ")))
            lu.jour = t.Texte.mid(20);
        if (t.Type == TTypeTrace::Texte && t.Font.Name == QString::fromStdString(NomPoliceSymboles)) glyphes.push_back(&t);
        if (t.Type == TTypeTrace::Polygone && t.Points.size() == 4 && t.Brush.Color == clRed) {
            cx = (t.Points[0].x() + t.Points[2].x()) / 2.0;
            cy = (t.Points[0].y() + t.Points[2].y()) / 2.0;
            const double dx = t.Points[3].x() - cx, dy = cy - t.Points[3].y();
            lu.aiguille = std::atan2(dy, dx);
            lu.precision = 0.75 / std::hypot(dx, dy);
        }
    }
    // The hours go round from sunrise on the left: the first day hour just above it, the first
    // night hour just below sunset on the right.
    auto plusPres = [&](double angle) {
        QString texte;
        double meilleur = 10;
        for (const TTrace* g : glyphes) {
            // Its top-left corner: a few pixels from its centre, hours a hand's breadth apart.
            const double a = std::atan2(cy - g->Points[0].y(), g->Points[0].x() - cx);
            const double ecart = std::fabs(std::remainder(a - angle, 2 * Pi));
            if (ecart < meilleur) meilleur = ecart, texte = g->Texte;
        }
        return texte;
    };
    lu.premiereHeureJour = plusPres(Pi - Pi / 24);
    lu.premiereHeureNuit = plusPres(-Pi / 24);
    return lu;
}


class PositionTest : public FixtureTransits {
protected:
    void TearDown() override
    {
        DetruireFenetresOuvertes<TFormPositions>();
        qunsetenv("VESPRA_PRINT_PDF");
        FixtureTransits::TearDown();
    }
    // Paris, the given local date and hour in zone +1 (or the zone given).
    TFormPositions* Ouvrir(const std::string& date, const std::string& heure, const std::string& fuseau = "1.00.00",
                           const std::string& lat = "48.51", const std::string& lon = "002.21")
    {
        FicheCourante = TFicheClient{"Essai,Mesures", "", date, heure, "Paris", lat, lon, fuseau, ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(8.5 * DegVersRad));
        CopierRadix();
        return qobject_cast<TFormPositions*>(CreerFenetreEnregistree("TFormPositions", nullptr));
    }
    // The same, the dial it draws as it opens read into `cadran`.
    TFormPositions* OuvrirCadran(TCadranPositions& cadran, const std::string& date, const std::string& heure,
                                 const std::string& fuseau = "1.00.00", const std::string& lat = "48.51",
                                 const std::string& lon = "002.21")
    {
        std::vector<std::pair<const TCanvas*, TTrace>> traces;
        InstallerEspionCanvas([&](const TCanvas& c, const TTrace& t) { traces.emplace_back(&c, t); });
        TFormPositions* f = Ouvrir(date, heure, fuseau, lat, lon);
        InstallerEspionCanvas(nullptr);
        if (f) cadran = LireCadranPositions(traces, &f->ImageHorloge->Canvas());
        return f;
    }
};

TEST_F(PositionTest, CellulesCommeSwetestEtCellulesDuDiagrammeDeBoehrer)
{
    // Sunday 7 January 2024, 15h00 in Paris (14h00 UT): the hidden instance the Boehrer diagram
    // reads.
    TCadranPositions cadran;
    TFormPositions* f = OuvrirCadran(cadran, "07/01/2024", "15h00m00");
    ASSERT_NE(f, nullptr);
    f->hide();
    const TKStringGrid& g = *f->NewGrid;
    const std::string instant = "-b7.1.2024 -ut14:00";
    const auto geo = swetest::Executer(instant + " -p0123456789 -fPlbads", true);
    ASSERT_EQ(geo.size(), 10u);
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(g.Cells(0, p), QString(QChar('A' + p)));
        const double lon = geo[p][0], lat = geo[p][1], dec = geo[p][3], vit = geo[p][4];
        EXPECT_EQ(g.Cells(3, p).toStdString(), FormaterLongitudeGlyphe(lon * DegVersRad)) << p;
        EXPECT_NEAR(LireDms(g.Cells(7, p)), dec, 1.5 / 3600) << p;
        EXPECT_NEAR(LireDms(g.Cells(8, p)), lat, 1.5 / 3600) << p;
        EXPECT_EQ(g.Cells(2, p), vit < 0 ? "R" : " ") << p;
    }
    // The lunar points' letters and sub-labels, the Ascendant and the MC.
    const char* lettres[4] = {"M", "M", "N", "N"};
    const char* sous[4] = {"m", "v", "m", "v"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.Cells(0, 10 + i), lettres[i]);
        EXPECT_EQ(g.Cells(1, 10 + i), sous[i]);
        EXPECT_FALSE(g.Cells(3, 10 + i).isEmpty());
    }
    const std::string maisons = SortieSwetest(instant + " -p0 -house2.35,48.85,P -fPl");
    auto valeur = [&](const char* nom) {
        const size_t p = maisons.find(nom);
        return p == std::string::npos ? NAN : std::atof(maisons.c_str() + p + std::strlen(nom));
    };
    EXPECT_EQ(g.Cells(0, 22), "K");
    EXPECT_EQ(g.Cells(0, 23), "L");
    EXPECT_NEAR(LireDms(g.Cells(4, 22)), valeur("Ascendant"), 2.0 / 60);
    EXPECT_NEAR(LireDms(g.Cells(4, 23)), valeur("MC"), 2.0 / 60);
    // The MC's right ascension is the library's ARMC, to which its cusps turn, to the second.
    EXPECT_NEAR(LireDms(g.Cells(5, 23)), valeur("ARMC"), 1.5 / 3600);

    // The Sun's passages, in the chart's zone time: swetest's instants plus one hour.
    const std::string rise = SortieSwetest("-b6.1.2024 -rise -p0 -geopos2.35,48.85,0 -norefrac -disccenter -n2");
    const std::string metr = SortieSwetest("-b6.1.2024 -metr -p0 -geopos2.35,48.85,0 -n2");
    for (const auto& [col, texte, mot] : {std::tuple{11, rise, "rise"}, std::tuple{13, rise, "set"},
                                          std::tuple{12, metr, "mtransit"}, std::tuple{14, metr, "itransit"}}) {
        const QString cellule = g.Cells(col, 0);
        ASSERT_FALSE(cellule.isEmpty()) << mot;
        int jour = 0, mois = 0, h = 0, m = 0, s = 0;
        ASSERT_EQ(std::sscanf(cellule.toStdString().c_str(), "%d-%d %dh%dm%d", &jour, &mois, &h, &m, &s), 5);
        const double local = DateVersJd(jour, mois, 2024, (h + m / 60.0 + s / 3600.0) / 24);
        // The swetest event on the same day.
        bool trouve = false;
        for (size_t p = texte.find(mot); p != std::string::npos; p = texte.find(mot, p + 1)) {
            int j = 0, mo = 0, a = 0, hh = 0, mi = 0;
            double ss = 0;
            if (std::sscanf(texte.c_str() + p + std::strlen(mot), " %d.%d.%d %d:%d:%lf", &j, &mo, &a, &hh, &mi, &ss) != 6)
                continue;
            const double ut = DateVersJd(j, mo, a, (hh + mi / 60.0 + ss / 3600) / 24);
            if (std::fabs(ut + 1.0 / 24 - local) < 1.0 / 1440) trouve = true;
        }
        EXPECT_TRUE(trouve) << mot << " " << cellule.toStdString();
    }
    // The extra bodies Debian ships no file for: their letter, nothing else.
    for (int r = 28; r <= 32; ++r) {
        EXPECT_FALSE(g.Cells(0, r).isEmpty()) << r;
        EXPECT_TRUE(g.Cells(3, r).isEmpty()) << r;
        EXPECT_TRUE(g.Cells(4, r).isEmpty()) << r;
    }
    // Rising durations at Paris: Aries in 57 min 55 s of sidereal time.
    EXPECT_EQ(g.Cells(0, 36), "a");
    EXPECT_TRUE(g.Cells(4, 36).startsWith("00h57m5")) << g.Cells(4, 36).toStdString();
    EXPECT_EQ(g.Cells(6, 42), "Jour Julien");
    // The topocentric Moon is given in kilometres, the others in astronomical units.
    EXPECT_TRUE(f->GridTopo->Cells(9, 1).endsWith(" km"));
    EXPECT_TRUE(f->GridTopo->Cells(9, 0).endsWith(" UA"));

    // Sunday daytime: the first day hour is the Sun's, the first night hour Jupiter's.
    EXPECT_EQ(cadran.jour, "Dimanche");
    EXPECT_EQ(cadran.premiereHeureJour, QString::fromStdString(GlypheDeCode(64 + 1)));
    EXPECT_EQ(cadran.premiereHeureNuit, QString::fromStdString(GlypheDeCode(64 + 6)));
}

TEST_F(PositionTest, MidiVraiMetLAiguilleEnHautEtSoleilDeMinuitSansLever)
{
    // The Sun's upper transit at Paris on 7 January 2024, from swetest, as a chart in UT.
    const std::string metr = SortieSwetest("-b7.1.2024 -metr -p0 -geopos2.35,48.85,0 -n1");
    const size_t p = metr.find("mtransit");
    ASSERT_NE(p, std::string::npos);
    int j = 0, mo = 0, a = 0, h = 0, m = 0;
    double s = 0;
    ASSERT_EQ(std::sscanf(metr.c_str() + p + 8, " %d.%d.%d %d:%d:%lf", &j, &mo, &a, &h, &m, &s), 6);
    char heure[40];
    std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", h, m, static_cast<int>(std::lround(s)));
    TCadranPositions cadran;
    TFormPositions* f = OuvrirCadran(cadran, "07/01/2024", heure, "0");
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(cadran.aiguille, Pi / 2, 0.002 + cadran.precision);
    // An hour later it has turned right, towards sunset.
    delete f;
    std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", h + 1, m, static_cast<int>(std::lround(s)));
    f = OuvrirCadran(cadran, "07/01/2024", heure, "0");
    ASSERT_NE(f, nullptr);
    EXPECT_LT(cadran.aiguille, Pi / 2 - 0.1);
    delete f;

    // At 70° N at midsummer the Sun neither rises nor sets: both cells empty, the transit shown.
    f = Ouvrir("21/06/2024", "12h00m00", "0", "70.00", "020.00");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->NewGrid->Cells(11, 0).isEmpty());
    EXPECT_TRUE(f->NewGrid->Cells(13, 0).isEmpty());
    EXPECT_FALSE(f->NewGrid->Cells(12, 0).isEmpty());
}

TEST_F(PositionTest, FicheSansChiffresRefuseeEtPagesImprimees)
{
    Ouvrir("07/01/2024", "15h00m00");
    DetruireFenetresOuvertes<TFormPositions>();
    EffacerMessagesEnregistres();
    FicheCourante.Heure = "hhhmmmss";
    EXPECT_EQ(CreerFenetreEnregistree("TFormPositions", nullptr), nullptr);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Heure"), std::string::npos);
    EXPECT_TRUE(FenetresOuvertes<TFormPositions>().empty());

    TFormPositions* f = Ouvrir("07/01/2024", "15h00m00");
    ASSERT_NE(f, nullptr);
    QTemporaryDir dossier;
    for (const bool horloge : {false, true}) {
        const QString pdf = dossier.filePath(horloge ? "horloge.pdf" : "tableau.pdf");
        qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
        if (horloge) {
            f->ButtonHorloge->click();
            EXPECT_EQ(f->ButtonHorloge->text(), "Tableau");
            EXPECT_TRUE(f->ImageHorloge->isVisibleTo(f));
            EXPECT_FALSE(f->NewGrid->isVisibleTo(f));
        }
        f->BitBtnImprimer->click();
        const QString texte = TextePdfQt(pdf.toStdString());
        if (horloge)
            EXPECT_TRUE(texte.contains("Jour astrologique : Dimanche")) << texte.toStdString();
        else
            EXPECT_TRUE(texte.contains("Jour Julien") && texte.contains("Vitesse")) << texte.toStdString();
    }
}

// A chart of the measures window over eras and latitudes: local date, UT time, the place.
struct TCasMesures {
    const char* date;
    const char* heure;
    const char* lat;  // DD.MM
    const char* lon;  // DDD.MM
};
const TCasMesures CasEresLatitudes[] = {
    {"15/03/1500", "06h30m00", "-35.00", "018.30"}, {"02/08/1620", "21h10m00", "49.00", "002.20"},
    {"20/11/1750", "03h45m00", "60.00", "025.00"},  {"11/05/1860", "14h05m00", "69.00", "019.00"},
    {"28/01/1950", "09h20m00", "-35.00", "149.00"}, {"07/07/2000", "18h55m00", "49.00", "-123.00"},
    {"30/09/2050", "00h40m00", "60.00", "-045.00"}, {"16/12/2100", "12h00m00", "69.00", "033.00"},
};

// "DD.MM" (degrees, then minutes of arc), "-" for south or west.
double DegresTexte(const char* t)
{
    const double v = std::fabs(std::atof(t));
    const double degres = std::trunc(v);
    return (t[0] == '-' ? -1 : 1) * (degres + std::round((v - degres) * 100) / 60);
}

// The record's moment in UT as the library counts it (Julian calendar before 15 October 1582).
double JourUTCas(const TCasMesures& c)
{
    int j = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
    std::sscanf(c.date, "%d/%d/%d", &j, &m, &a);
    std::sscanf(c.heure, "%dh%dm%d", &h, &mi, &s);
    const int calendrier = a < 1582 || (a == 1582 && (m < 10 || (m == 10 && j < 15))) ? SE_JUL_CAL : SE_GREG_CAL;
    return swe_julday(a, m, j, h + mi / 60.0 + s / 3600.0, calendrier);
}

// The Moon's speed in the table and its topocentric place are the library's, to the second of arc
// they are shown to, from 1500 to 2100 and from 35° S to 69° N.
TEST_F(PositionTest, VitesseEtPlaceTopocentriqueDeLaLuneCommeLaBibliotheque)
{
    for (const TCasMesures& c : CasEresLatitudes) {
        SCOPED_TRACE(std::string(c.date) + " " + c.lat);
        DetruireFenetresOuvertes<TFormPositions>();
        TFormPositions* f = Ouvrir(c.date, c.heure, "0", c.lat, c.lon);
        ASSERT_NE(f, nullptr);
        const double jdUT = JourUTCas(c);
        char erreur[256] = "";
        const double jdTT = jdUT + swe_deltat_ex(jdUT, SEFLG_SWIEPH, erreur);
        double geo[6] = {}, topo[6] = {};
        ASSERT_GE(swe_calc(jdTT, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, geo, erreur), 0) << erreur;
        swe_set_topo(DegresTexte(c.lon), DegresTexte(c.lat), 0);
        ASSERT_GE(swe_calc(jdTT, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_TOPOCTR | SEFLG_EQUATORIAL, topo, erreur), 0)
            << erreur;
        EXPECT_NEAR(LireDms(f->NewGrid->Cells(9, 1)) * 3600, geo[3] * 3600, 1.0) << f->NewGrid->Cells(9, 1).toStdString();
        EXPECT_NEAR(std::remainder(LireDms(f->GridTopo->Cells(6, 1)) - topo[0], 360) * 3600, 0, 1.0)
            << f->GridTopo->Cells(6, 1).toStdString();
        EXPECT_NEAR(LireDms(f->GridTopo->Cells(7, 1)) * 3600, topo[1] * 3600, 1.0) << f->GridTopo->Cells(7, 1).toStdString();
    }
}

// The dial's hour labels are clock times of their own day, 00h00 to 23h59: the first day hour at
// swetest's sunrise (the Sun's centre, no refraction, as the semi-arc counts it), or, where the
// Sun does not set, at its lower transit the evening before; the first night hour at sunset.
TEST_F(PositionTest, HeuresDuCadranDansLeurJourAuLeverEtAuCoucherDeSwetest)
{
    const struct {
        TCasMesures cas;
        bool soleilDeMinuit;
    } cas[] = {
        {{"21/06/1500", "12h00m00", "69.00", "019.00"}, true},  {{"15/06/2024", "12h00m00", "69.00", "019.00"}, true},
        {{"10/06/1700", "12h00m00", "60.00", "060.00"}, false}, {{"20/06/2100", "12h00m00", "49.00", "002.20"}, false},
        {{"12/06/1900", "12h00m00", "-35.00", "-070.00"}, false},
    };
    QTemporaryDir dossier;
    for (const auto& [c, minuit] : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + c.lat);
        DetruireFenetresOuvertes<TFormPositions>();
        TFormPositions* f = Ouvrir(c.date, c.heure, "0", c.lat, c.lon);
        ASSERT_NE(f, nullptr);
        const QString pdf = dossier.filePath(QString("horloge%1.pdf").arg(c.date).replace('/', '-'));
        qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
        f->ButtonHorloge->click();
        f->BitBtnImprimer->click();
        const QString html = TextePdfQt(pdf.toStdString(), TLecturePdf::Boites);
        // Every word shaped like an hour label, with its left edge.
        struct Etiquette { double x; int minutes; QString texte; };
        std::vector<Etiquette> etiquettes;
        const QRegularExpression mot(R"RX(<word xMin="([\d.]+)"[^>]*>([^<]*)</word>)RX");
        for (auto m = mot.globalMatch(html); m.hasNext();) {
            const auto w = m.next();
            const auto h = QRegularExpression(R"(^(\d\d)h(\d\d)$)").match(w.captured(2));
            if (!h.hasMatch()) continue;
            etiquettes.push_back({w.captured(1).toDouble(), h.captured(1).toInt() * 60 + h.captured(2).toInt(), w.captured(2)});
            EXPECT_LT(h.captured(1).toInt(), 24) << w.captured(2).toStdString();
            EXPECT_LT(h.captured(2).toInt(), 60) << w.captured(2).toStdString();
        }
        ASSERT_EQ(etiquettes.size(), 24u) << html.toStdString();
        std::sort(etiquettes.begin(), etiquettes.end(), [](const Etiquette& a, const Etiquette& b) { return a.x < b.x; });
        const Etiquette& lever = etiquettes.front();  // sunrise, on the left
        const Etiquette& coucher = etiquettes.back();  // sunset, on the right

        // swetest's events around the chart's day, as minutes of their UT day.
        int j = 0, mo = 0, a = 0;
        std::sscanf(c.date, "%d/%d/%d", &j, &mo, &a);
        const std::string geo = std::string(" -geopos") + std::to_string(DegresTexte(c.lon)) + "," +
                                std::to_string(DegresTexte(c.lat)) + ",0";
        char veille[32];
        std::snprintf(veille, sizeof veille, "-b%d.%d.%d", j - 1, mo, a);
        auto minutes = [](const std::string& sortie, const char* etiquette) {
            std::vector<int> l;
            for (size_t q = sortie.find(etiquette); q != std::string::npos; q = sortie.find(etiquette, q + 1)) {
                int jj = 0, mm = 0, aa = 0, hh = 0, mi = 0;
                double ss = 0;
                if (std::sscanf(sortie.c_str() + q + std::strlen(etiquette), " %d.%d.%d %d:%d:%lf", &jj, &mm, &aa, &hh, &mi,
                                &ss) == 6)
                    l.push_back(static_cast<int>(std::lround(hh * 60 + mi + ss / 60)) % 1440);
            }
            return l;
        };
        // Minutes from m to the nearest event of the list, the short way round the clock.
        auto proche = [](const std::vector<int>& l, int m) {
            int meilleur = 1440;
            for (int x : l) {
                const int d = ((x - m) % 1440 + 1440) % 1440;
                meilleur = std::min({meilleur, d, 1440 - d});
            }
            return meilleur;
        };
        if (minuit) {
            const auto itransit = minutes(SortieSwetest(std::string(veille) + " -metr -p0" + geo + " -n2"), "itransit");
            ASSERT_FALSE(itransit.empty());
            EXPECT_LE(proche(itransit, lever.minutes), 5) << lever.texte.toStdString();
        } else {
            const std::string lc = SortieSwetest(std::string(veille) + " -rise -p0" + geo + " -norefrac -disccenter -n3");
            EXPECT_LE(proche(minutes(lc, "rise"), lever.minutes), 10) << lever.texte.toStdString();
            EXPECT_LE(proche(minutes(lc, "set"), coucher.minutes), 10) << coucher.texte.toStdString();
        }
        qunsetenv("VESPRA_PRINT_PDF");
    }
}

}  // namespace
