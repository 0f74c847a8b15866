// The direction tables: the symbolic kind hand-worked on a made-up chart, the primary kinds and
// the Metonic returns on the spring equinox of 2000 against swetest's sidereal time and
// right ascension and the published lunations, and the window's checks, captions and print.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <map>

#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "techniques/directions/NewDirect.h"
#include "techniques/directions/FixtureDirections.h"
#include "support/InstantsSwetest.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"

namespace fs = std::filesystem;

namespace {
TThemeDirections ThemeInvente()
{
    TThemeDirections t;
    t.SinE = std::sin(23.44 * DegVersRad);
    t.CosE = std::cos(23.44 * DegVersRad);
    t.JourJulien = 2451000.5;
    for (int p = 1; p <= 15; ++p) t.Lon[p] = t.Ref[p] = (100 + 13 * p) * DegVersRad;
    return t;
}

TEST(DirectionsSymboliques, OneDegreeAYearReachesTheShorterSideAspectOnce)
{
    struct Attendu { int aspect; double age; };
    struct Cas {
        double soleil, natale;          // degrees
        std::vector<int> aspects;       // ticked
        std::vector<Attendu> lignes;    // in order of age
    } cas[] = {
        {10, 40.45, {0}, {{0, 30.45}}},                    // conjunction ahead
        {10, 100.2, {0, 4}, {{4, 0.2}, {0, 90.2}}},   // square first, conjunction 90 years later
        {10, 290.45, {4}, {{4, 10.45}}},                 // behind: the square on the shorter side, 290.45 + 90
        {10, 290.45, {0, 5, 4}, {{4, 10.45}, {5, 40.45}}},  // then the trine 290.45 + 120
        {10, 40.45, {8}, {}},                             // the opposition lies beyond the period
        {10, 200.45, {8}, {{8, 10.45}}},                   // ... or not
        // A direction that falls on a birthday is listed once, in the year it opens.
        {10, 10, {4}, {{4, 90}}},
        {10, 10, {0, 1, 2}, {{0, 0}, {1, 30}, {2, 45}}},
        {10, 21, {0}, {{0, 11}}},
    };
    for (const Cas& c : cas) {
        TThemeDirections t = ThemeInvente();
        t.Lon[1] = c.soleil * DegVersRad;
        t.Lon[2] = c.natale * DegVersRad;
        TChoixDirections ch;
        ch.Dirigees[1] = ch.Natales[2] = true;
        for (int k : c.aspects) ch.Aspects[k] = true;
        ch.AgeDebut = 0;
        ch.AgeFin = 91;
        const auto r = DirectionsSymboliques(t, ch);
        ASSERT_EQ(r.size(), c.lignes.size()) << c.natale << " " << c.aspects.size();
        for (size_t i = 0; i < r.size(); ++i) {
            const double age = c.lignes[i].age;
            EXPECT_EQ(r[i].Aspect, c.lignes[i].aspect) << c.natale;
            EXPECT_EQ(r[i].Dirigee, 1);
            EXPECT_EQ(r[i].Natale, 2);
            EXPECT_NEAR(r[i].Jour, t.JourJulien + age * 365.242, 1e-6);
            EXPECT_EQ(r[i].Annees, int(age));
            EXPECT_EQ(r[i].Mois, int((age - int(age)) * 12));
            EXPECT_NEAR(r[i].P1, std::fmod((c.soleil + age) * DegVersRad, 2 * M_PI), 1e-9);
            EXPECT_NEAR(r[i].P2, c.natale * DegVersRad, 1e-12);
        }
    }
}

TEST(DirectionsKundig, KeyIsTheRightAscensionWidthOfTheSunsDegree)
{
    const double e = 23.4393 * DegVersRad;  // 2000
    // The width of one ecliptic degree in right ascension, worked by hand: atan(tan λ cos ε),
    // in seconds of arc.
    struct Cas { double soleil, secondes; } cas[] = {
        {359.9999, 55 * 60 + 2.98827}, {90.3, 3600 + 5 * 60 + 23.70782}, {0.5, 55 * 60 + 2.98827},
        {269.0, 3600 + 5 * 60 + 23.70782}, {45.2, 59 * 60 + 52.07860}};
    for (const Cas& c : cas)
        EXPECT_NEAR(CleDuzeve(c.soleil * DegVersRad, std::sin(e), std::cos(e)) / DegVersRad * 3600, c.secondes, 0.01) << c.soleil;
}

TEST(DirectionsKundig, AnAgeEqualToTheStartIsListed)
{
    // Sun in its first degree, MC at 0° of right ascension, Moon at 1°: the MC reaches the Moon
    // after exactly one key, at age 1.
    TThemeDirections t = ThemeInvente();
    t.Ref[1] = 0.5 * DegVersRad;
    t.Ref[2] = 1 * DegVersRad;
    t.Ramc = 0;
    TChoixDirections ch;  // nothing ticked: the kind ignores the lists
    ch.AgeDebut = 1;
    ch.AgeFin = 2;
    bool trouve = false;
    for (const auto& l : DirectionsKundig(t, ch))
        if (l.Dirigee == 12 && l.Natale == 2 && l.Aspect == 0) {
            trouve = true;
            EXPECT_EQ(l.Annees, 1);
            EXPECT_EQ(l.Arc, " 00°55'02\"");  // 55'02.99", truncated
        }
    EXPECT_TRUE(trouve);
}

class NewDirectTest : public FixtureDirections {
protected:
    void SetUp() override
    {
        FixtureDirections::SetUp();
        OuvrirTheme(8.5);
        fenetre = CreerFenetrePretee<TFormNewDirect>();
        PreparerReponses({});
    }
    void TearDown() override
    {
        delete fenetre;
        unsetenv("VESPRA_PRINT_PDF");
        FixtureDirections::TearDown();
    }
    QStringList Ligne(int r)
    {
        QStringList l;
        for (int c = 0; c < 7; ++c) l << fenetre->NewGrid->Cells(c, r);
        return l;
    }
    // The table printed to a PDF file, as text.
    QString TexteImprime(const char* nom)
    {
        const fs::path pdf = dossier / nom;
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
        EXPECT_TRUE(fs::exists(pdf));
        return TextePdfQt(pdf);
    }
    QList<QStringList> Table()
    {
        QList<QStringList> t;
        for (int r = 0; r < fenetre->NewGrid->RowCount(); ++r) t << Ligne(r);
        return t;
    }
    TFormNewDirect* fenetre = nullptr;
};

// The MC directed onto the natal Sun: in every primary kind its arc is the Sun's distance from
// the meridian in right ascension (the MC's pole is 0), here from swetest's ARMC and the Sun's
// right ascension.
TEST_F(NewDirectTest, PrimaryKindsDirectTheMCOntoTheSunBySwetestsMeridianDistance)
{
    const auto armc = swetest::Executer("-b20.3.2000 -ut7:35 -p -house0,51.4833333,P -fPl");
    const auto ad = swetest::Executer("-b20.3.2000 -ut7:35 -p0 -fPa");
    ASSERT_GE(armc.size(), 15u);  // 12 cusps, Ascendant, MC, ARMC
    ASSERT_EQ(ad.size(), 1u);
    const double arc = std::fmod(ad[0][0] - armc[14][0] + 720, 360);  // degrees
    ASSERT_NEAR(arc, 68.108, 0.01);
    const double age = arc * DegVersRad / 0.017453467;
    const double jour = JourJulien + age * 365.242;
    for (int kind : {1, 2, 3}) {
        fenetre->GroupeDirection->button(kind)->click();
        fenetre->GroupePasSolaire->button(1)->click();  // 1° a year
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        int vus = 0;
        for (const QStringList& l : Table()) {
            if (l[0] != "L " + CarAnsi(186) + " A" || l[5].endsWith("c")) continue;
            ++vus;
            // Within 0.01° of arc (4 days): the chart's sidereal time and the Sun's right
            // ascension are single precision, Reverchon's ignores the Sun's latitude.
            const double j = DateVersJd(l[3].left(2).toInt(), l[3].mid(3, 2).toInt(), l[3].mid(6, 4).toInt(), 0.5);
            EXPECT_NEAR(j, jour, 4) << kind << " " << l[3].toStdString();
            EXPECT_EQ(l[4], QString("%1a %2m").arg(int(age)).arg(int((age - int(age)) * 12), 2, 10, QChar('0'))) << kind;
            EXPECT_TRUE(l[5].startsWith(QString::fromStdString(FormaterHeureHM(arc / 15)).left(4))) << kind << l[5].toStdString();
        }
        EXPECT_EQ(vus, 1) << kind;
        EXPECT_TRUE(fenetre->ButtonImprimer->isEnabled());
    }
}

TEST_F(NewDirectTest, GouchonListsNoConverseConjunctionOrOppositionAndRepeatsItself)
{
    for (QPushButton* b : {fenetre->BitBtnSelectDirected, fenetre->BitBtnSelectRadix, fenetre->BitBtnSelectAspects}) b->click();
    EXPECT_EQ(fenetre->BitBtnSelectAspects->text(), "Clear");
    fenetre->GroupeDirection->button(1)->click();
    EXPECT_TRUE(fenetre->RadioGroupPoles->isVisibleTo(fenetre));
    for (int poles : {0, 1}) {
        fenetre->GroupePoles->button(poles)->click();
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        const auto premiere = Table();
        int converses = 0;
        for (const QStringList& l : premiere) {
            EXPECT_TRUE(l[6].isEmpty());
            for (const QString& x : l) EXPECT_FALSE(x.contains("nan", Qt::CaseInsensitive));
            if (!l[5].endsWith(" c")) continue;
            ++converses;
            EXPECT_NE(l[0].mid(2, 1), CarAnsi(186)) << l[0].toStdString();
            EXPECT_NE(l[0].mid(2, 1), CarAnsi(194)) << l[0].toStdString();
        }
        EXPECT_GT(converses, 20);
        EXPECT_GT(premiere.size(), 200);
        // Sorted by date.
        for (int r = 1; r < premiere.size(); ++r)
            EXPECT_LE(DateVersJd(premiere[r - 1][3].left(2).toInt(), premiere[r - 1][3].mid(3, 2).toInt(), premiere[r - 1][3].mid(6, 4).toInt(), 0),
                      DateVersJd(premiere[r][3].left(2).toInt(), premiere[r][3].mid(3, 2).toInt(), premiere[r][3].mid(6, 4).toInt(), 0));
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        EXPECT_EQ(Table(), premiere);
        EXPECT_TRUE(fenetre->windowTitle().contains(poles ? "/ Pôles Placidus" : "/ Pôles Regio")) << fenetre->windowTitle().toStdString();
        EXPECT_TRUE(fenetre->windowTitle().contains(" -  Pas Soleil : "));
    }
}

TEST_F(NewDirectTest, SymbolicCaptionAndChecksOfThePeriod)
{
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(fenetre->windowTitle().endsWith("Directions symboliques de 0 à 91 ans")) << fenetre->windowTitle().toStdString();
    const int lignes = fenetre->NewGrid->RowCount();
    EXPECT_GT(lignes, 20);
    struct Cas { int debut, fin; const char* message; } cas[] = {
        {0, 92, "Limitez la période à 90 années"},
        {50, 130, "Limitez l'âge maximum à 130 ans"},
        {50, 48, "L'âge final doit être supérieur à l'âge de départ"},
    };
    for (const Cas& c : cas) {
        EffacerMessagesEnregistres();
        fenetre->SpinEditDebut->setValue(c.debut);
        fenetre->SpinEditFin->setValue(c.fin);
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        EXPECT_TRUE(MessageVu(c.message)) << c.message;
        EXPECT_EQ(fenetre->NewGrid->RowCount(), lignes) << c.message;
    }
    fenetre->SpinEditDebut->setValue(39);
    fenetre->SpinEditFin->setValue(129);
    EffacerMessagesEnregistres();
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    // No directed point.
    fenetre->BitBtnSelectDirected->click();
    fenetre->BitBtnSelectDirected->click();
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(MessageVu("Vous devez choisir au moins une planète à diriger"));
}

// The Full Moon of 20 March 2000 04:44 UT before the birth, then every 235 lunations.
TEST_F(NewDirectTest, MetonTableStartsWithThePrenatalFullMoon)
{
    fenetre->GroupeDirection->button(6)->click();
    const uint8_t colonne = ColonneCalcul;
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(fenetre->NewGrid->RowCount(), 6);
    EXPECT_EQ(fenetre->NewGrid->Cells(0, 0), "A " + CarAnsi(194) + " B");
    EXPECT_EQ(fenetre->NewGrid->Cells(3, 0), "20.03.2000*");
    EXPECT_EQ(fenetre->NewGrid->Cells(5, 0), "SAN");
    EXPECT_EQ(fenetre->NewGrid->Cells(3, 1), "21.03.2019");
    auto minutes = [](const QString& hm) { return hm.left(2).toInt() * 60 + hm.mid(3, 2).toInt(); };
    EXPECT_NEAR(minutes(fenetre->NewGrid->Cells(4, 0)), 4 * 60 + 44, 2) << fenetre->NewGrid->Cells(4, 0).toStdString();
    EXPECT_NEAR(minutes(fenetre->NewGrid->Cells(4, 1)), 1 * 60 + 43, 2) << fenetre->NewGrid->Cells(4, 1).toStdString();
    EXPECT_EQ(fenetre->NewGrid->Cells(5, 1), "19a 00m");  // 6940.25 days
    // Unsorted, about 19 years apart.
    for (int r = 1; r < 6; ++r) EXPECT_EQ(fenetre->NewGrid->Cells(3, r).mid(6, 4).toInt(), 2000 + 19 * r) << r;
    // Each row shows the Moon of its own syzygy: swetest's at the date and minute shown (the
    // Moon runs half a minute of arc a minute of time), the signs lettered from "a" (Aries).
    for (int r = 0; r < 6; ++r) {
        const QString date = fenetre->NewGrid->Cells(3, r), heure = fenetre->NewGrid->Cells(4, r);
        const QString lune = fenetre->NewGrid->Cells(1, r);
        const auto attendu = swetest::Executer("-b" + date.left(10).toStdString() + " -ut" + heure.left(2).toStdString() +
                                               ":" + heure.mid(3, 2).toStdString() + " -p1 -fPl");
        ASSERT_EQ(attendu.size(), 1u) << r;
        const double vu = (lune.at(2).unicode() - 'a') * 30 + lune.left(2).toInt() + lune.right(2).toInt() / 60.0;
        EXPECT_NEAR(std::remainder(vu - attendu[0][0], 360), 0, 1.5 / 60) << r << " " << lune.toStdString();
    }
    EXPECT_EQ(ColonneCalcul, colonne);  // the column the ephemeris writes is put back as found
    // The print does nothing for this table.
    const fs::path pdf = dossier / "meton.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    QTest::mouseClick(fenetre->ButtonImprimer, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(NewDirectTest, DuzeveKindShowsItsKeyAndIgnoresTheTicks)
{
    fenetre->GroupeDirection->button(5)->click();
    EXPECT_TRUE(MessageVu("Pour les directions selon Duzeve, seules  les directions de l'Asc et du MC sont prises en compte."));
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_EQ(fenetre->Edit1->text(), " 00°55'03\"");  // the Sun at 359°59'59"
    EXPECT_GT(fenetre->NewGrid->RowCount(), 20);
    for (const QStringList& l : Table()) EXPECT_TRUE(l[0].startsWith("K ") || l[0].startsWith("L ")) << l[0].toStdString();
    EXPECT_EQ(fenetre->CheckListProgr->item(10)->checkState(), Qt::Checked);
    EXPECT_EQ(fenetre->CheckListProgr->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(NewDirectTest, TablePrintsWithItsHeader)
{
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    const QString texte = TexteImprime("table.pdf");
    EXPECT_TRUE(texte.contains("Directions symboliques de 0")) << texte.left(300).toStdString();
    EXPECT_TRUE(texte.contains("Greenwich"));
    EXPECT_TRUE(texte.contains(fenetre->NewGrid->Cells(3, 0)));
}

// On a 1366 x 768 screen (the window 740 high under its title bar) every item of the three lists
// is in view and every control within the window; the controls stay put when the kind shows or
// hides the key and the poles.
TEST_F(NewDirectTest, EveryControlInViewAtTheSmallestScreenAndStillWhenTheKindChanges)
{
    fenetre->resize(1366, 740);
    QApplication::processEvents();
    auto positions = [&] {
        std::vector<QRect> r;
        for (QWidget* w : fenetre->findChildren<QWidget*>())
            if (w->isVisible()) r.push_back(QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()));
        return r;
    };
    const auto avant = positions();
    auto place = [&](QWidget* w) { return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()); };
    const QRect calculer = place(fenetre->ButtonCalculer), mondiales = place(fenetre->GroupeDirection->button(4));
    for (int kind : {1, 4, 2, 0}) {
        fenetre->GroupeDirection->button(kind)->click();
        QApplication::processEvents();
        EXPECT_EQ(place(fenetre->ButtonCalculer), calculer) << kind;
        EXPECT_EQ(place(fenetre->GroupeDirection->button(4)), mondiales) << kind;
        for (QListWidget* l : {fenetre->CheckListProgr, fenetre->CheckListNatal, fenetre->CheckListAspect})
            for (int i = 0; i < l->count(); ++i)
                EXPECT_TRUE(l->viewport()->rect().contains(l->visualItemRect(l->item(i)))) << kind << " " << i;
        for (QWidget* w : std::initializer_list<QWidget*>{fenetre->ButtonCalculer, fenetre->ButtonImprimer, fenetre->Edit1,
                                                          fenetre->RadioGroupDirection, fenetre->RadioGroupPoles,
                                                          fenetre->BitBtnSelectAspects, fenetre->SpinEditFin})
            EXPECT_TRUE(fenetre->rect().contains(place(w))) << kind;
    }
    // Back to the first kind: the same controls at the same places.
    EXPECT_EQ(positions(), avant);
}

// Degrees of arc from the arc column ("hh:mm", then " c" for a converse direction), 15° an hour.
double ArcEnDegres(const QString& arc) { return arc.left(2).toInt() * 15 + arc.mid(3, 2).toInt() / 4.0; }

double JourDeLaDate(const QString& date)
{
    return DateVersJd(date.left(2).toInt(), date.mid(3, 2).toInt(), date.mid(6, 4).toInt(), 0);
}

// Mundane directions of the default choices (Sun, Moon, Ascendant, MC; 0°, 60°, 90°, 120°,
// 180°; the node and the apogee as natal points too) against swetest's house positions of the
// Sun, the Moon, the true node and the osculating apogee (house position h puts a body
// at (h - 1) x 30° of mundane position): the Sun directed to the Ascendant travels
// (13 - h) x 30°, the MC to the Sun (h - 10) x 30°, the Moon to the Descendant (7 - h) x 30°,
// the MC to the point opposite the node (h - 4) x 30°;
// the MC stands 90° past the Ascendant, so the MC reaches the Ascendant and the Ascendant,
// conversely, the MC, after 90 years. Koch and meridian houses have no frame of their own and
// work in the Placidus one; the Moon's declination tells the frames apart.
TEST_F(NewDirectTest, MundaneKindAgainstSwetestHousePositions)
{
    struct Cas { uint8_t systeme; char lettre; const char* titre; } cas[] = {
        {1, 'P', "Placidus"}, {6, 'P', "Placidus"}, {10, 'P', "Placidus"}, {2, 'R', "Regio"}, {3, 'C', "Campanus"},
    };
    const QString conj = CarAnsi(186), opp = CarAnsi(194);
    for (const Cas& c : cas) {
        const auto hp = swetest::Executer(std::string("-b20.3.2000 -ut7:35 -p01tB -house0,51.4833333,") + c.lettre + " -fPadj");
        ASSERT_GE(hp.size(), 4u);
        const double soleil = hp[0][2], lune = hp[1][2], noeud = hp[2][2], apogee = hp[3][2];
        struct Attendu { QString direction; double arc; bool converse; } attendus[] = {
            {"A " + conj + " K", (13 - soleil) * 30, false},
            {"L " + conj + " A", (soleil - 10) * 30, false},
            {"B " + opp + " K", (7 - lune) * 30, false},
            {"L " + conj + " K", 90, false},
            {"K " + conj + " L", 90, true},
            {"L " + opp + " M", (noeud - 4) * 30, false},   // the true node
            {"L " + conj + " N", (apogee - 10) * 30, false},  // the osculating apogee
        };
        delete fenetre;
        SystemeMaisons = c.systeme;
        OuvrirTheme(8.5);
        fenetre = CreerFenetrePretee<TFormNewDirect>();
        fenetre->CheckListNatal->item(12)->setCheckState(Qt::Checked);
        fenetre->CheckListNatal->item(13)->setCheckState(Qt::Checked);
        fenetre->GroupeDirection->button(4)->click();
        EXPECT_FALSE(fenetre->RadioGroupPasSolaire->isVisibleTo(fenetre));
        EXPECT_FALSE(fenetre->RadioGroupPoles->isVisibleTo(fenetre));
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        EXPECT_EQ(fenetre->windowTitle(), QString::fromStdString(TitreTheme) + " : Directions mondiales  de 0 à 91 ans / " + c.titre);
        const auto table = Table();
        for (const Attendu& a : attendus) {
            int vus = 0;
            for (const QStringList& l : table) {
                if (l[0] != a.direction || l[5].endsWith(" c") != a.converse) continue;
                ++vus;
                // Within 0.02° of arc: the chart's sidereal time and right ascensions are single
                // precision; the arc column shows whole minutes of time (0.25°).
                const std::string quoi = std::to_string(c.systeme) + " " + a.direction.toStdString() + " " + l[4].toStdString();
                EXPECT_NEAR(JourDeLaDate(l[3]), JourJulien + a.arc * 365.242, 8) << quoi;
                EXPECT_NEAR(ArcEnDegres(l[5]), a.arc, 0.25) << quoi << " " << l[5].toStdString();
                const double mois = l[4].left(l[4].indexOf('a')).toInt() * 12 + l[4].mid(l[4].indexOf(' ') + 1, 2).toInt();
                EXPECT_NEAR(mois, a.arc * 12, 1) << quoi;
            }
            EXPECT_EQ(vus, 1) << int(c.systeme) << " " << a.direction.toStdString() << " " << a.arc;
        }
    }
}

// The Sun put exactly on the upper meridian: the Regiomontanus and Campanus frames give it no
// mundane position (their angle divides by sin H), so no row names it; the Placidus frame places
// it on the MC, 90° of mundane arc before the Ascendant.
TEST_F(NewDirectTest, MundaneKindLeavesOutAPointWithoutAPositionInItsFrame)
{
    struct Cas { uint8_t systeme; bool soleil; } cas[] = {{2, false}, {3, false}, {1, true}};
    for (const Cas& c : cas) {
        fenetre->Theme.Alpha[1] = fenetre->Theme.Ramc;
        fenetre->Theme.Systeme = c.systeme;
        fenetre->GroupeDirection->button(4)->click();
        QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
        int avecSoleil = 0;
        bool versAscendant = false;
        for (const QStringList& l : Table()) {
            for (const QString& x : l) EXPECT_FALSE(x.contains("nan", Qt::CaseInsensitive));
            avecSoleil += l[0].startsWith("A ") || l[0].endsWith(" A");
            if (l[0] == "A " + CarAnsi(186) + " K" && !l[5].endsWith(" c")) {
                versAscendant = true;
                EXPECT_EQ(l[5], "06h00");
                EXPECT_EQ(l[4], "90a 00m");
            }
        }
        EXPECT_EQ(avecSoleil > 0, c.soleil) << int(c.systeme);
        EXPECT_EQ(versAscendant, c.soleil) << int(c.systeme);
        EXPECT_GT(fenetre->NewGrid->RowCount(), 5) << int(c.systeme);  // the other points are listed
    }
}

// Every point and aspect from 30 to 40: arcs above 30° and up to 41°, sorted by date, nothing
// undefined; a direct direction lists one aspect a pass for a pair (two at most), a converse one
// every aspect it meets. The print carries the caption and the rows.
TEST_F(NewDirectTest, MundaneTableOfEveryPointOverAPeriodAndItsPrint)
{
    for (QPushButton* b : {fenetre->BitBtnSelectDirected, fenetre->BitBtnSelectRadix, fenetre->BitBtnSelectAspects}) b->click();
    fenetre->GroupeDirection->button(4)->click();
    fenetre->SpinEditDebut->setValue(30);
    fenetre->SpinEditFin->setValue(40);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(fenetre->windowTitle().endsWith(" : Directions mondiales  de 30 à 41 ans / Placidus"));
    const auto table = Table();
    ASSERT_GT(table.size(), 20);
    int converses = 0;
    for (int r = 0; r < table.size(); ++r) {
        const QStringList& l = table[r];
        for (const QString& x : l) EXPECT_FALSE(x.contains("nan", Qt::CaseInsensitive));
        EXPECT_TRUE(l[6].isEmpty());
        const double arc = ArcEnDegres(l[5]);
        EXPECT_GE(arc, 30 - 0.25) << l[5].toStdString();
        EXPECT_LE(arc, 41 + 0.25) << l[5].toStdString();
        const double age = (JourDeLaDate(l[3]) - JourJulien) / 365.242;
        EXPECT_GT(age, 30 - 0.01) << l[3].toStdString();
        EXPECT_LE(age, 41 + 0.01) << l[3].toStdString();
        EXPECT_NEAR(age, arc, 0.26) << l[3].toStdString() << " " << l[5].toStdString();
        if (r > 0) { EXPECT_LE(JourDeLaDate(table[r - 1][3]), JourDeLaDate(l[3])); }
        converses += l[5].endsWith(" c");
    }
    EXPECT_GT(converses, 5);
    EXPECT_LT(converses, table.size());

    fenetre->SpinEditDebut->setValue(0);
    fenetre->SpinEditFin->setValue(90);
    QTest::mouseClick(fenetre->ButtonCalculer, Qt::LeftButton);
    std::map<std::pair<QString, bool>, int> parPaire;
    for (const QStringList& l : Table()) ++parPaire[{l[0].left(1) + l[0].right(1), l[5].endsWith(" c")}];
    int plusDeDeux = 0;
    for (const auto& [paire, n] : parPaire) {
        if (!paire.second) { EXPECT_LE(n, 2) << paire.first.toStdString(); }
        if (paire.second && n > 2) ++plusDeDeux;
    }
    EXPECT_GT(plusDeDeux, 0);

    const QString texte = TexteImprime("mondiales.pdf");
    // pdftotext shows the double space of the caption as one.
    EXPECT_TRUE(texte.contains("Directions mondiales de 0 à 91 ans / Placidus")) << texte.left(300).toStdString();
    EXPECT_TRUE(texte.contains(fenetre->NewGrid->Cells(3, 0)));
    EXPECT_TRUE(texte.contains(fenetre->NewGrid->Cells(5, fenetre->NewGrid->RowCount() - 1)));
}

// Each Metonic syzygy is the exact universal-time crossing, its Moon swetest's at that instant:
// the Lyon birth of 1971 follows a Full Moon, returned to every 235 lunations up to 2066.
TEST_F(NewDirectTest, MetonRowsAreTheUniversalTimeSyzygiesAndTheirMoons)
{
    OuvrirFiche(FicheLyon1971(), 8.5);
    const std::vector<TLigneMeton> lignes = CycleMeton(LireThemeDirections());
    ASSERT_EQ(lignes.size(), 6u);
    EXPECT_EQ(JdVersDate(lignes[0].JourTU), "05.09.1971");
    EXPECT_EQ(JdVersDate(lignes[5].JourTU).substr(6), "2066");
    int verifiees = 0;
    for (const TLigneMeton& l : lignes) {
        EXPECT_EQ(l.Phase, 8);
        // Where the program's delta T is not yet the library's, its UT cannot match swetest's.
        if (!swetest::DeltaTCommeBibliotheque(l.JourTU)) continue;
        ++verifiees;
        EXPECT_NEAR(swetest::SecondesAuPassage('1', '0', 180, l.JourTU), 0, 3) << JdVersDate(l.JourTU);
        EXPECT_LT(swetest::EcartSecondesArc(l.Lune / DegVersRad, swetest::LongitudeUT('1', l.JourTU)), 1)
            << JdVersDate(l.JourTU);
    }
    EXPECT_GE(verifiees, 2);
}

}  // namespace
