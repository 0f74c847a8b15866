// The tertiary progressions window offscreen: the zone of the machine, the progressed moment by
// true lunar returns (the previous return against swetest's Moon) or by solar arc (the MC against
// swetest's Sun), the chart alone in a chart window, the stations against swetest's zero of speed,
// the page and its black-and-white drawing, and a bad field.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "platform/Image.h"
#include "techniques/progressions/PrTert.h"
#include "techniques/progressions/SwetestUT.h"
#include "techniques/transits/FixtureTransits.h"
#include "app/AffSmpl.h"
#include "core/GardeTheme.h"
#include "support/CommandeDialogue.h"
#include "support/FenetreModale.h"
#include "tests/support/InstantLisible.h"
#include "tests/support/TextePdf.h"
#include "support/ThemeEssai.h"

namespace fs = std::filesystem;

namespace {

// swetest's values for one body (swetest number) at a UT moment: longitude ('l') or speed ('s').
// With `tt` the moment is first carried to terrestrial time by the program's delta T (the
// library's, as -ut would).
double Swe(int corps, double jd, char champ, bool tt = false)
{
    char args[128];
    std::snprintf(args, sizeof args, "-bj%.8f %s -p%d -f%c", tt ? jd + DeltaT(jd) : jd, tt ? "" : "-ut", corps, champ);
    const auto l = swetest::Executer(args, false);
    return l.empty() || l[0].empty() ? NAN : l[0][0];
}

const TFicheClient EquinoxePrTert = FicheEquinoxeParis2000();

class PrTertTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        ASSERT_TRUE(programme.Ouvrir());
        SystemeMaisons = 1;
    }
    void TearDown() override
    {
        programme.Fermer();
        Printer().RemplacerCanvas(nullptr);
        unsetenv("VESPRA_PRINT_PDF");
        ImpressionCouleur = true;
        FixtureTransits::TearDown();
    }
    // The window as "Progressions tertiaires" opens it over the natal chart of `fiche`, worked by
    // `travail` inside its own loop (it runs modally), then closed as the user closes it.
    void Travailler(const std::function<void(TFormPrTert*)>& travail, const TFicheClient& fiche = EquinoxePrTert)
    {
        natal = programme.Natal(fiche);
        ASSERT_NE(natal, nullptr);
        const TOuvertureParCommande r = programme.Commande<TFormPrTert>(
            "Progressionstertiaires1Click", [&](TFormPrTert* f) {
                fenetre = f;
                travail(f);
                fenetre = nullptr;
            },
            false);
        EXPECT_TRUE(r.dialogue);
    }
    const TEtatTheme& Natal() const { return *ThemeMontre(natal); }
    void Moment(const char* date, const char* heure, const char* zone = "0")
    {
        fenetre->MaskEditDate->setText(date);
        fenetre->MaskEditHeure->setText(heure);
        TaperChamp(fenetre->EditZone, zone);
    }
    void Progresser() { QTest::mouseClick(fenetre->BtnProgress, Qt::LeftButton); }
    // "dd.mm.yyyy , hhhmmmss" as a Julian day (UT).
    static double Jour(const QString& t)
    {
        const std::string s = t.toStdString();
        return DateVersJd(std::stoi(s.substr(0, 2)), std::stoi(s.substr(3, 2)), std::stoi(s.substr(6, 4)),
                          (std::stoi(s.substr(13, 2)) + std::stoi(s.substr(16, 2)) / 60.0 + std::stoi(s.substr(19, 2)) / 3600.0) / 24);
    }
    TPrincipaleEssai programme;
    QWidget* natal = nullptr;
    TFormPrTert* fenetre = nullptr;
};

TEST_F(PrTertTest, OpensWithTheMachineZoneAndTheInfoText)
{
    const std::string avant = getenv("TZ") ? getenv("TZ") : "";
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    Travailler([&](TFormPrTert* f) {
        // The C library's zoneinfo says what Paris is at this moment.
        std::time_t maintenant = std::time(nullptr);
        std::tm local{};
        localtime_r(&maintenant, &local);
        EXPECT_EQ(f->EditZone->text(), local.tm_isdst ? "2" : "1");
        if (avant.empty()) unsetenv("TZ");
        else setenv("TZ", avant.c_str(), 1);
        tzset();
        const QStringList lignes = f->LabelInfo->text().split('\n');
        ASSERT_EQ(lignes.size(), 4);
        EXPECT_EQ(lignes[0], QString::fromUtf8("Le TP seul est calculé et dessiné dans une nouvelle"));
        EXPECT_TRUE(f->Panel2->isHidden());
        f->Info1->trigger();
        EXPECT_FALSE(f->Panel2->isHidden());
        EXPECT_TRUE(f->RLVraie1->isChecked());
        EXPECT_FALSE(f->MCarcSol1->isChecked());
    });
}

TEST_F(PrTertTest, TrueReturnsGiveTheMoonsReturnAndOneDayAMonth)
{
    Travailler([&](TFormPrTert* f) {
        const double luneNatale = Swe(1, DateVersJd(20, 3, 2000, (7 + 35 / 60.0) / 24), 'l');
        // The window's previous return: swetest's Moon stands on the natal Moon.
        for (const char* date : {"15.01.2024", "03.07.2031", "20.03.2000"}) {
            Moment(date, "12h00");
            Progresser();
            const double t = Jour(f->Edit1->text());
            if (std::string(date) == "20.03.2000") continue;  // before the first return: nothing to check
            EXPECT_NEAR(std::remainder(Swe(1, t, 'l', true) - luneNatale, 360) * 3600, 0, 3 + 0.6) << date;  // + half a second of the display
        }
    });
    // Three true returns from swetest-checked searches; the same point of the next month moves
    // the progressed moment by one tertiary day.
    const double luneNatale = Swe(1, DateVersJd(20, 3, 2000, (7 + 35 / 60.0) / 24), 'l');
    const double jj = Natal().jourJulien, ln = Natal().positions[2][1];
    double f1 = 0, f2 = 0, f3 = 0;
    const double T1 = DateVersJd(15, 1, 2024, 0.5);
    MomentTertiaire(T1, jj, ln, true, &f1);
    MomentTertiaire(f1 + 27.3 + 10, jj, ln, true, &f2);
    MomentTertiaire(f2 + 27.3 + 10, jj, ln, true, &f3);
    for (double f : {f1, f2, f3}) EXPECT_NEAR(std::remainder(Swe(1, f, 'l', true) - luneNatale, 360) * 3600, 0, 3);
    const double T2 = f2 + (T1 - f1) * (f3 - f2) / (f2 - f1);
    EXPECT_NEAR((MomentTertiaire(T2, jj, ln, true) - MomentTertiaire(T1, jj, ln, true)) * 86400, 0.9972696 * 86400, 1);
}

TEST_F(PrTertTest, SolarArcMovesTheMCAsTheSunAndLeavesTheChartAloneShut)
{
    Travailler([&](TFormPrTert* f) {
        f->MCarcSol1->trigger();
        EXPECT_FALSE(f->RLVraie1->isChecked());
        double mc[2], soleil[2];
        const char* dates[2] = {"01.01.2024", "01.01.2030"};
        for (int i = 0; i < 2; ++i) {
            Moment(dates[i], "00h00");
            Progresser();
            EXPECT_TRUE(f->Edit1->text().isEmpty());
            const double T = DateVersJd(1, 1, i ? 2030 : 2024, 0);
            const double jp = Natal().jourJulien + (T - Natal().jourJulien) / 27.321598648;
            EXPECT_NEAR(f->Jp, jp, 1e-9);
            // The progressed MC the window draws.
            mc[i] = f->PosProgressees[13] * RadVersDeg;
            soleil[i] = Swe(0, jp, 'l');
        }
        EXPECT_NEAR(std::remainder((mc[1] - mc[0]) - (soleil[1] - soleil[0]), 360) * 3600, 0, 1.5);
        // "TP seul" opens nothing by the solar arc, and the window's chart stays its own: the same
        // moment progresses as before.
        const QString e2 = f->Edit2->text();
        const int themes = programme.principale->ZoneMdi()->subWindowList().size();
        f->Pseul1->trigger();
        EXPECT_EQ(programme.principale->ZoneMdi()->subWindowList().size(), themes);
        Progresser();
        EXPECT_EQ(f->Edit2->text(), e2);
        EXPECT_NEAR(f->PosProgressees[13] * RadVersDeg, mc[1], 1e-4);
    });
}

TEST_F(PrTertTest, ChartAloneOpensTheProgressedMomentInUTAndPutsTheChartBack)
{
    Travailler([&](TFormPrTert* f) {
        float natales[14];
        std::copy(std::begin(f->PosNatales), std::end(f->PosNatales), natales);
        Moment("15.01.2024", "12h00", "1");
        Progresser();
        const QString e2 = f->Edit2->text();
        const int themes = programme.principale->ZoneMdi()->subWindowList().size();
        f->Pseul1->trigger();
        ASSERT_EQ(programme.principale->ZoneMdi()->subWindowList().size(), themes + 1);
        auto* t = DerniereFenetreTheme(programme.principale->ZoneMdi());
        ASSERT_NE(t, nullptr);
        const TFicheClient& ouverte = t->Theme().ficheCourante;
        const std::string date = e2.mid(0, 2).toStdString() + "/" + e2.mid(3, 2).toStdString() + "/" + e2.mid(6, 4).toStdString();
        EXPECT_EQ(ouverte.Nom, "TP3 pour le " + date + " à " + e2.mid(13, 8).toStdString());
        EXPECT_EQ(ouverte.Fuseau, "0");
        EXPECT_EQ(ouverte.Date, date);
        EXPECT_EQ(ouverte.Lat, EquinoxePrTert.Lat);
        // The window's own chart is the natal one again: the same moment progresses as before,
        // around the same natal points; the natal chart window's chart is untouched.
        Progresser();
        EXPECT_EQ(f->Edit2->text(), e2);
        for (int p = 1; p <= 13; ++p) EXPECT_EQ(f->PosNatales[p], natales[p]) << p;
        EXPECT_EQ(Natal().ficheCourante, EquinoxePrTert);
    });
}

TEST_F(PrTertTest, StationRowsLieAtSwetestsZeroOfSpeed)
{
    Travailler([&](TFormPrTert* f) {
    TKStringGrid& g = *f->NewGrid;
    ASSERT_GT(g.RowCount(), 3);
    std::set<QString> vues;
    for (int r = 0; r < g.RowCount(); ++r) {
        const QString astre = g.Cells(0, r), date = g.Cells(1, r);
        ASSERT_FALSE(astre.isEmpty());
        EXPECT_NE(astre, "A");
        EXPECT_NE(astre, "B");
        if (!vues.insert(astre + date).second) continue;
        const int corps = astre.at(0).unicode() - 64;
        const std::string s = date.toStdString();  // "dd.mm.yyyy - hh:mm"
        const double t = DateVersJd(std::stoi(s.substr(0, 2)), std::stoi(s.substr(3, 2)), std::stoi(s.substr(6, 4)),
                                    (std::stoi(s.substr(13, 2)) + std::stoi(s.substr(16, 2)) / 60.0) / 24);
        const double marge = (corps <= 5 ? 3.0 : 15.0) / 1440;
        const double v1 = Swe(corps - 1, t - marge, 's'), v2 = Swe(corps - 1, t + marge + 1.0 / 1440, 's');
        EXPECT_LT(v1 * v2, 0) << astre.toStdString() << " " << s;
        EXPECT_EQ(g.Cells(2, r), v1 < 0 ? "D" : "R") << s;
    }
    });
}

TEST_F(PrTertTest, PagePrintsItsHeadingsAndIsBlackInBlackAndWhite)
{
    Travailler([&](TFormPrTert* f) {
    Moment("15.01.2024", "12h00");
    Progresser();
    const fs::path pdf = dossier / "tert.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    QTest::mouseClick(f->BtnPrint, Qt::LeftButton);
    const QString texte = TextePdfQt(pdf, TLecturePdf::MiseEnPage);
    for (const char* attendu : {"Progressions tertiaires pour le", "(intérieur)", "(extérieur)", "15.01.2024 à 12h00 (TU)"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;

    for (bool couleur : {true, false}) {
        TCanvasEnregistreur papier(4800, 6800);
        Printer().RemplacerCanvas(&papier);
        ImpressionCouleur = couleur;
        QTest::mouseClick(f->BtnPrint, Qt::LeftButton);
        Printer().RemplacerCanvas(nullptr);
        int couleurs = 0, traces = 0;
        for (const TTrace& t : papier.Traces) {
            if (t.Type == TTypeTrace::Texte) ++traces, couleurs += t.Font.Color != 0;
            if (t.Type == TTypeTrace::Ligne || t.Type == TTypeTrace::Polyligne || t.Type == TTypeTrace::Polygone)
                ++traces, couleurs += t.Pen.Color != 0;
        }
        EXPECT_GT(traces, 100);
        if (couleur) EXPECT_GT(couleurs, 20);
        else EXPECT_EQ(couleurs, 0);
    }
    });
}

TEST_F(PrTertTest, AnIncompleteFieldGivesTheConversionBoxAndRedrawsNothing)
{
    Travailler([&](TFormPrTert* f) {
    const QString e2 = f->Edit2->text();
    const QImage image = f->Image1->Picture().copy();
    for (auto champs : std::vector<std::array<const char*, 3>>{{"15.01.2024", "12h", "0"}, {"15.  .2024", "12h00", "0"},
                                                               {"15.01.2024", "12h00", "1,5"}}) {
        EffacerMessagesEnregistres();
        Moment(champs[0], champs[1], champs[2]);
        Progresser();
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << champs[0] << champs[1] << champs[2];
        // A date goes through the date check (a warning naming the field); the other fields
        // give the conversion box.
        if (std::string(champs[0]) == "15.  .2024")
            EXPECT_EQ(MessagesEnregistres()[0].texte, "Date : 15..2024 : date incorrecte");
        else
            EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
        EXPECT_EQ(f->Edit2->text(), e2);
        EXPECT_TRUE(f->Image1->Picture() == image);
    }
    });
}

// Over a month of target dates the previous true return is the last one swetest has before the
// date, the next one lies after it, and the progressed moment only moves forward.
TEST_F(PrTertTest, OverAMonthThePreviousReturnPrecedesTheDateAndTheMomentNeverGoesBack)
{
    FicheCourante = swetest_ut::Lyon1971;
    TypeTheme = "Natal";
    CalculerThemeCourant(0.10471976f);
    const double jj = JourJulien, luneNatale = Positions[2][1], natale = luneNatale * RadVersDeg;
    const double debut = DateVersJd(1, 3, 2026, 0.5);
    const double marge = 2 + swetest_ut::EcartDeltaT(debut);  // seconds
    // swetest's returns of the Moon to the chart's natal Moon around the month, by bisection.
    const std::vector<double> retours = swetest_ut::PassagesLune(
        [&](double jd) { return swetest_ut::Arc(swetest_ut::Longitude(2, jd), natale); }, debut - 30, debut + 60, 1);
    ASSERT_GE(retours.size(), 3u);
    double precedent = -1e9;
    for (int d = 0; d < 30; ++d) {
        const double T = debut + d;
        SCOPED_TRACE(JdVersDate(T));
        double f = 0;
        const double jp = MomentTertiaire(T, jj, luneNatale, true, &f);
        // The last return before T, and the one after it.
        size_t i = 0;
        while (i + 1 < retours.size() && retours[i + 1] <= T) ++i;
        ASSERT_LE(retours[i], T);
        ASSERT_GT(retours[i + 1], T);
        EXPECT_NEAR((f - retours[i]) * 86400, 0, marge);
        EXPECT_LE(f, T);
        EXPECT_GT(jp, precedent);
        precedent = jp;
    }
}

// The instant (UT) nearest jdUT when swetest's Moon stands on `longitude` (degrees): Newton steps
// on swetest's own longitude and speed.
double RetourSwetest(double longitude, double jdUT)
{
    for (int i = 0; i < 6; ++i) {
        char args[96];
        std::snprintf(args, sizeof args, "-bj%.9f -ut -p1 -fls", jdUT);
        const auto l = swetest::Executer(args, false);
        if (l.empty() || l[0].size() < 2) return NAN;
        const double pas = -std::remainder(l[0][0] - longitude, 360) / l[0][1];
        jdUT += pas;
        if (std::fabs(pas) < 1e-7) break;
    }
    return jdUT;
}

// Around a true lunar return, every half hour for three days, for births of four eras: the
// progressed moment is the birth plus one tertiary day for each true return since birth (the
// birth is the first, the Moon standing on its natal place) plus the fraction of the month between
// swetest's returns before and after the target; and it never goes back as the target moves on.
// Counting mean months put it a whole progressed day late for hours on one side of the return.
TEST_F(PrTertTest, TheProgressedMomentCountsTrueReturnsAndNeverGoesBack)
{
    struct Cas {
        TFicheClient naissance;
        double cible;  // UT, near a return
    };
    const Cas cas[] = {
        {swetest_ut::Naissance1500, DateVersJd(1, 3, 1530, 0.5)},
        {swetest_ut::Lyon1971, DateVersJd(20, 2, 2026, 0.5)},
        {TFicheClient{"Printemps,Test", "", "21/03/2026", "06h30m00", "Paris", "48.52", "002.20", "1", ""},
         DateVersJd(5, 11, 2051, 0.5)},
        {TFicheClient{"Siecle,Test", "", "01/01/2100", "00h10m00", "Greenwich", "51.29", "000.00", "0", ""},
         DateVersJd(14, 7, 2100, 0.5)},
    };
    double pire = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.naissance.Date);
        FicheCourante = c.naissance;
        CalculerThemeCourant(0.10471976f);
        const double jj = JourJulien, luneNatale = Positions[2][1], natale = luneNatale * RadVersDeg;
        const double r1 = RetourSwetest(natale, c.cible);
        const double r0 = RetourSwetest(natale, r1 - 27.32), r2 = RetourSwetest(natale, r1 + 27.32);
        ASSERT_TRUE(r0 < r1 && r1 < r2);
        double precedent = -1e300;
        for (double T = r1 - 1.5; T <= r1 + 1.5; T += 1.0 / 48) {
            const double f = T < r1 ? r0 : r1, g = T < r1 ? r1 : r2;
            const double mois = std::round((f - jj) / 27.3216605);
            const double attendu = jj + (mois + (T - f) / (g - f)) * 0.9972696;
            double retour = 0;
            const double jp = MomentTertiaire(T, jj, luneNatale, true, &retour);
            pire = std::max(pire, std::fabs(jp - attendu) * 86400);
            EXPECT_NEAR((jp - attendu) * 86400, 0, 2) << InstantLisible(T);
            EXPECT_NEAR((retour - f) * 86400, 0, 2);
            EXPECT_GT(jp, precedent);
            precedent = jp;
        }
        // The same chart's tables after the searches.
        EXPECT_EQ(Positions[2][1], luneNatale);
    }
    RecordProperty("pire_ecart_s", std::to_string(pire));
    std::printf("worst gap to the true-return moment: %.3f s\n", pire);
}

// The birth of 1971 whose natal Moon stands at 12°16' Aries: on 20.02.2026 the target at 12h UT,
// before the true return, gives the progressed day 02.09.1973 as the target at 18h does.
TEST_F(PrTertTest, TheMomentBeforeAReturnIsNotADayLate)
{
    Travailler(
        [&](TFormPrTert* f) {
            Moment("20.02.2026", "12h00");
            Progresser();
            const QString midi = f->Edit2->text();
            Moment("20.02.2026", "18h00");
            Progresser();
            const QString soir = f->Edit2->text();
            EXPECT_TRUE(midi.startsWith("02.09.1973")) << midi.toStdString();
            EXPECT_TRUE(soir.startsWith("02.09.1973")) << soir.toStdString();
            EXPECT_NEAR((Jour(soir) - Jour(midi)) * 86400, 6.0 / 24 / 27.32 * 0.9972696 * 86400, 120);
        },
        swetest_ut::Lyon1971);
}

}  // namespace
