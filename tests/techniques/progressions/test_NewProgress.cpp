// The progression lists: moments of the listed events against swetest (stations, exact aspects,
// the progressed Moon's sign ingresses), the house lookup, the refused inputs, the order of the
// rows and the printed titles read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <map>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/AspectsExacts.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "support/DossierEssai.h"
#include "support/ThemeEssai.h"
#include "techniques/progressions/NewProgress.h"
#include "techniques/progressions/SwetestUT.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "tests/support/TextePdf.h"
// Last: the library header defines OK and ERR as macros.
#include "support/AnglesBibliotheque.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/InstantAttendu.h"
#include "support/BissectionBibliotheque.h"
#include "tests/support/ClicsListes.h"

namespace fs = std::filesystem;

namespace {
constexpr double MinuteNewProgress = 1.0 / 1440;

const TFicheClient EquinoxeNewProgress{"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""};
const TFicheClient An2024{"Station,Test", "", "01/01/2024", "00h00m00", "Greenwich", "51.29", "000.00", "0", ""};

// swetest's longitude (degrees) of a body at a Julian day in UT.
double LongitudeSwetest(int corps, double jdUt)
{
    char arguments[80];
    std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -p%d -fl", jdUt, corps);
    const auto l = swetest::Executer(arguments, false);
    return l.empty() || l[0].empty() ? NAN : l[0][0];
}

// The UT moment in [debut, fin] at which swetest's body reaches the longitude, by bisection on
// its signed distance (the body moves forward through the interval).
double MomentSwetest(int corps, double longitude, double debut, double fin)
{
    auto ecart = [&](double jd) { return std::remainder(LongitudeSwetest(corps, jd) - longitude, 360.0); };
    return BissectionBibliotheque(ecart, debut, fin, 40);
}

class NewProgress : public ::testing::Test {
protected:
    TFormNewProgress* f = nullptr;
    void Ouvrir(const TFicheClient& fiche)
    {
        PreparerCalculTheme(fiche);
        NomPoliceSymboles = "Vespra S";
        CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
        for (int p = 1; p <= 23; ++p) Positions[p][6] = Positions[p][1];
        EffacerMessagesEnregistres();
        f = qobject_cast<TFormNewProgress*>(CreerFenetrePretee("TFormNewProgress", nullptr));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override
    {
        delete f;
        EffacerMessagesEnregistres();
        unsetenv("VESPRA_PRINT_PDF");
    }
    void Ages(int debut, int fin)
    {
        f->SpinEditDebut->setValue(debut);
        f->SpinEditFin->setValue(fin);
    }
    // The chart opened anew, the Sun to Pluto progressed (and the Moon where the tertiary list
    // moves it), every natal point, the aspects given, the list's kind and span, "Calculer".
    enum TListe { Secondaire, Lune, Tertiaire, Nodales };
    void Lister(const TFicheClient& fiche, TListe liste, std::initializer_list<int> aspects, bool stations, int debut, int fin)
    {
        delete f;
        f = nullptr;
        Ouvrir(fiche);
        if (!f) return;
        CocherSeulement(f->CheckListProgr, {0, 1, 2, 3, 4, 5, 6, 7, 8, 14});
        CocherSeulement(f->CheckListNatal, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        CocherSeulement(f->CheckListAspect, aspects);
        f->RadioGroupTypeProgr->button(liste == Tertiaire ? 1 : 0)->setChecked(true);
        f->CheckStation->setChecked(stations);
        f->CheckPtoP->setChecked(liste != Lune);
        f->CheckBoxLune->setChecked(liste == Lune);
        f->CheckBoxPhasesNodales->setChecked(liste == Nodales);
        Ages(debut, fin);
        f->ButtonCalculer->click();
    }
    QString Cellule(int col, int row) const { return f->Newgrid->Cells(col, row); }
    double Cle(int row) const { return Cellule(9, row).toDouble(); }
};

TEST_F(NewProgress, TheOnlyStationOfTheDaysIsMercuryTurningRetrogradeOnTheFirstOfApril2024)
{
    Ouvrir(An2024);
    // The window and its frame lie on the desktop's work area: its bottom buttons are seen.
    EXPECT_LE(f->height() + std::max(24, f->style()->pixelMetric(QStyle::PM_TitleBarHeight)), ZoneBureau().height());
    EXPECT_TRUE(ZoneBureau().contains(f->geometry()));
    CocherSeulement(f->CheckListProgr, {0});
    CocherSeulement(f->CheckListNatal, {0});
    CocherSeulement(f->CheckListAspect, {0});
    f->CheckStation->setChecked(true);
    Ages(91, 92);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(MessagesEnregistres().empty());
    int stations = 0, ligne = -1;
    for (int r = 0; r < f->Newgrid->RowCount(); ++r)
        if (!Cellule(5, r).isEmpty()) ++stations, ligne = r;
    ASSERT_EQ(stations, 1);
    EXPECT_EQ(Cellule(0, ligne), QStringLiteral("C"));
    EXPECT_EQ(Cellule(5, ligne), QStringLiteral("R"));
    EXPECT_TRUE(Cellule(6, ligne).startsWith(QStringLiteral("01.04.2024 - ")));
    // swetest: Mercury stations retrograde on 1 April 2024 at 22h14 UT.
    const double station = DateVersJd(1, 4, 2024, (22 + 14 / 60.0) / 24);
    EXPECT_NEAR(Cle(ligne), station, 1.0 / 24);
    // Its place at the station, to the minute of arc.
    const double lieu = LongitudeSwetest(2, station);
    EXPECT_TRUE(Cellule(1, ligne).startsWith(VersQ(FormaterLongitudeGlyphe(lieu * DegVersRad).substr(0, 3))))
        << "degree and sign: " << Cellule(1, ligne).toStdString();
}

TEST_F(NewProgress, ProgressedToNatalAspectsFallWhereSwetestPutsTheProgressedPoint)
{
    // The progressed Sun semi-sextile, then sextile the natal Sun (at 0 Aries).
    Ouvrir(EquinoxeNewProgress);
    CocherSeulement(f->CheckListProgr, {0});
    CocherSeulement(f->CheckListNatal, {0});
    CocherSeulement(f->CheckListAspect, {1, 3});
    struct Cas {
        int debut, fin;
        double angle;  // degrees ahead of the natal Sun
        QString code;
        const char* age;
    };
    const double soleilNatal = Positions[1][6] / DegVersRad;
    const Cas cas[] = {
        {29, 31, 30, QStringLiteral("A ") + CarAnsi(187) + QStringLiteral(" A"), "30 ans "},
        {60, 62, 60, QStringLiteral("A ") + CarAnsi(189) + QStringLiteral(" A"), "6"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.angle);
        Ages(c.debut, c.fin);
        QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
        ASSERT_EQ(f->Newgrid->RowCount(), 1);
        EXPECT_EQ(Cellule(0, 0), c.code);
        const double attendu = MomentSwetest(0, soleilNatal + c.angle, JourJulien + c.debut, JourJulien + c.fin + 1);
        EXPECT_NEAR(Cle(0), attendu, 2 * MinuteNewProgress);
        EXPECT_EQ(Cellule(6, 0).left(10).toStdString(), InstantAttendu(attendu, "%d.%m.%Y"));
        EXPECT_TRUE(Cellule(8, 0).startsWith(QString::fromUtf8(c.age)));
        // The date in life: one day of ephemeris for a year of 365.25 days.
        EXPECT_EQ(Cellule(7, 0).toStdString(), InstantAttendu(JourJulien + (Cle(0) - JourJulien) * 365.25, "%d.%m.%Y"));
    }
}

TEST_F(NewProgress, TheProgressedMoonsSignIngressesAreTheMomentsSwetestGives)
{
    Ouvrir(EquinoxeNewProgress);
    CocherSeulement(f->CheckListNatal, {0});
    CocherSeulement(f->CheckListAspect, {0});
    f->CheckBoxLune->click();
    Ages(30, 31);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(MessagesEnregistres().empty());
    int ingres = 0;
    for (int r = 0; r < f->Newgrid->RowCount(); ++r) {
        if (Cellule(0, r) != QStringLiteral("B--- ") || Cellule(3, r).startsWith(QLatin1Char('>'))) continue;
        ++ingres;
        const int signe = Cellule(1, r).at(0).unicode() - 'a';
        ASSERT_GE(signe, 0);
        ASSERT_LT(signe, 12);
        const double t = Cle(r);
        const double attendu = MomentSwetest(1, signe * 30.0, t - 0.1, t + 0.1);
        EXPECT_NEAR(t, attendu, 2 * MinuteNewProgress) << Cellule(6, r).toStdString();
    }
    // Days 30 to 32 after birth: the Moon moves some 40 degrees, one or two sign ingresses.
    EXPECT_GE(ingres, 1);
    for (int r = 1; r < f->Newgrid->RowCount(); ++r) EXPECT_LE(Cle(r - 1), Cle(r)) << "rows in date order";
}

TEST_F(NewProgress, TheRefusedInputsGiveTheirTextsAndNoList)
{
    struct Cas {
        int debut, fin;
        std::vector<int> progr, natal, aspects;
        int type;
        const char* message;
    };
    const Cas cas[] = {
        {30, 30, {0}, {0}, {0}, 0, "L'âge final doit être supérieur à l'âge de départ"},
        {31, 30, {0}, {0}, {0}, 0, "L'âge final doit être supérieur à l'âge de départ"},
        {30, 31, {14}, {0}, {0}, 0, "Vous devez choisir au moins une planète progressée"},
        {30, 31, {0}, {}, {0}, 0, "Vous devez choisir au moins une planète du natal"},
        {30, 31, {0}, {0}, {}, 0, "Vous devez choisir au moins un aspect"},
        {30, 32, {0}, {0}, {0}, 1, "Limitez la période à 1 an pour les progressions tertiaires"},
    };
    Ouvrir(EquinoxeNewProgress);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        EffacerMessagesEnregistres();
        CocherSeulement(f->CheckListProgr, c.progr);
        CocherSeulement(f->CheckListNatal, c.natal);
        CocherSeulement(f->CheckListAspect, c.aspects);
        f->RadioGroupTypeProgr->button(c.type)->setChecked(true);
        Ages(c.debut, c.fin);
        QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_EQ(MessagesEnregistres()[0].texte, c.message);
        EXPECT_EQ(f->Newgrid->RowCount(), 0);
    }
}

// The window opens on this year of life, or on the last span its fields hold when the birth is
// more than 200 years ago (both ages were 200, and "Calculer" refused them at once) or still to
// come: "Calculer" then lists without a word.
TEST_F(NewProgress, ItOpensOnASpanThatCanBeComputed)
{
    const int cetteAnnee = QDate::currentDate().year();
    struct Cas {
        int naissance;
        int debut, fin;
    };
    const Cas cas[] = {
        {2000, cetteAnnee - 2000, cetteAnnee - 1999},
        {1750, 199, 200},
        {cetteAnnee - 200, 199, 200},
        {cetteAnnee - 199, 199, 200},
        {cetteAnnee, 0, 2},
        {cetteAnnee + 3, 0, 2},
    };
    for (const Cas& c : cas) {
        TFicheClient fiche = EquinoxeNewProgress;
        fiche.Date = "20/03/" + std::to_string(c.naissance);
        Ouvrir(fiche);
        SCOPED_TRACE(fiche.Date);
        EXPECT_EQ(f->SpinEditDebut->value(), c.debut);
        EXPECT_EQ(f->SpinEditFin->value(), c.fin);
        if (c.naissance == 1750) {
            CocherSeulement(f->CheckListProgr, {0});
            CocherSeulement(f->CheckListNatal, {0});
            CocherSeulement(f->CheckListAspect, {0});
            QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
            EXPECT_TRUE(MessagesEnregistres().empty()) << MessagesEnregistres()[0].texte;
        }
        delete f;
        f = nullptr;
    }
}

TEST_F(NewProgress, TertiaryYearsScanTheirOwnDays)
{
    // Round(age x 13.36823) - 3 days after birth.
    const std::pair<int, int> cas[] = {{30, 398}, {31, 411}, {0, -3}, {1, 10}, {90, 1200}};
    for (auto [age, jour] : cas) EXPECT_EQ(PremierJourTertiaire(age), jour) << age;

    // The tertiary Sun over days 398 to 412 of the fixture moves from about 32 to 46 degrees
    // beyond the natal Sun at 0 Aries: a single semi-square, on day 411.
    Ouvrir(EquinoxeNewProgress);
    CocherSeulement(f->CheckListProgr, {0});
    CocherSeulement(f->CheckListNatal, {0});
    CocherSeulement(f->CheckListAspect, {2});
    f->RadioGroupTypeProgr->button(1)->setChecked(true);
    Ages(30, 31);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(MessagesEnregistres().empty());
    ASSERT_EQ(f->Newgrid->RowCount(), 1);
    const double attendu = MomentSwetest(0, Positions[1][6] / DegVersRad + 45, JourJulien + 398, JourJulien + 412);
    EXPECT_NEAR(Cle(0), attendu, 2 * MinuteNewProgress);
    EXPECT_GE(Cle(0), JourJulien + 398);
    EXPECT_LE(Cle(0), JourJulien + 412);
}

TEST_F(NewProgress, AHouseIsTheOneItsOpeningCuspStartsAndNoneWithoutHouses)
{
    Ouvrir(EquinoxeNewProgress);
    for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>((10 + 30 * (i - 1)) * DegVersRad);
    struct Cas {
        double longitude;
        int maison;
    };
    const Cas cas[] = {{10.5, 1}, {39.9, 1}, {40.5, 2}, {5, 12}, {359, 12}, {340.5, 12}, {339.5, 11}, {190.5, 7}};
    for (const Cas& c : cas) EXPECT_EQ(ChercheNumMaison(c.longitude * DegVersRad), c.maison) << c.longitude;
    for (int i = 1; i <= 12; ++i) Cuspides[i] = 0;
    EXPECT_EQ(ChercheNumMaison(1.0), 0);
    // The list then leaves the house cells empty.
    CocherSeulement(f->CheckListProgr, {0});
    CocherSeulement(f->CheckListNatal, {0});
    CocherSeulement(f->CheckListAspect, {1});
    Ages(29, 31);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_EQ(f->Newgrid->RowCount(), 1);
    EXPECT_EQ(Cellule(3, 0), QString());
    EXPECT_EQ(Cellule(4, 0), QString());
}

TEST_F(NewProgress, PrintedTitlesAndSixtyFiveLinesAPage)
{
    Ouvrir(EquinoxeNewProgress);
    const fs::path dossier = NouveauDossierEssai("newprogress");
    struct Cas {
        bool lune;
        const char* titre;
    };
    const Cas cas[] = {{false, "Directions secondaires et Progressions pour "},
                       {true, "Directions secondaires de la Lune pour "}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        f->CheckBoxLune->setChecked(c.lune);
        CocherSeulement(f->CheckListProgr, {0, 1, 2, 3});
        CocherSeulement(f->CheckListNatal, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        CocherSeulement(f->CheckListAspect, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        Ages(0, c.lune ? 40 : 90);
        QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
        const int lignes = f->Newgrid->RowCount();
        ASSERT_GT(lignes, 65);
        const fs::path pdf = dossier / "liste.pdf";
        fs::remove(pdf);
        setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
        QTest::mouseClick(f->ButtonImprimer, Qt::LeftButton);
        const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
        EXPECT_NE(texte.find(std::string(c.titre) + "Test Equinoxe"), std::string::npos) << texte.substr(0, 300);
        // 62 rows on the first page (lines 4 to 65), 65 on each later one.
        const int pages = 1 + (lignes - 62 + 64) / 65;
        int sauts = 0;
        for (char ch : texte) sauts += ch == '\f';
        EXPECT_EQ(sauts, pages);
    }
    fs::remove_all(dossier);
}

TEST_F(NewProgress, AProfectionAdvancesThirtyDegreesAYearAndListsTheFirstAspectOnly)
{
    Ouvrir(EquinoxeNewProgress);
    // A natal Venus 45 degrees ahead of the natal Sun.
    Positions[4][6] = NormaliserAngle(Positions[1][6] + 45 * DegVersRad);
    CocherSeulement(f->CheckListProgr, {0});
    CocherSeulement(f->CheckListNatal, {3});
    CocherSeulement(f->CheckListAspect, {0, 1, 2});
    f->RadioGroupTypeProgr->button(2)->setChecked(true);
    Ages(0, 2);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(MessagesEnregistres().empty());
    std::vector<int> soleil;
    for (int r = 0; r < f->Newgrid->RowCount(); ++r)
        if (Cellule(0, r).startsWith(QLatin1Char('A'))) soleil.push_back(r);
    // Year 0: the semi-sextile 15 degrees in (the semi-square at its start comes later in the
    // order); year 1: the conjunction halfway through; year 2: the separating semi-sextile.
    ASSERT_EQ(soleil.size(), 3u);
    EXPECT_EQ(Cellule(0, soleil[0]), QStringLiteral("A ") + CarAnsi(187) + QStringLiteral(" D"));
    EXPECT_EQ(Cellule(8, soleil[0]), QStringLiteral("0 ans 06 mois"));
    EXPECT_NEAR(Cle(soleil[0]), JourJulien + 0.5 * 365.242, 1e-3);  // d is kept in single precision
    EXPECT_EQ(Cellule(0, soleil[1]), QStringLiteral("A ") + CarAnsi(186) + QStringLiteral(" D"));
    EXPECT_EQ(Cellule(8, soleil[1]), QStringLiteral("1 ans 06 mois"));
    EXPECT_NEAR(Cle(soleil[1]), JourJulien + 1.5 * 365.242, 1e-3);  // d is kept in single precision
    EXPECT_EQ(Cellule(7, soleil[1]).toStdString(), InstantAttendu(JourJulien + 1.5 * 365.242, "%d.%m.%Y"));
    EXPECT_EQ(Cellule(3, soleil[1]), Cellule(4, soleil[1])) << "a conjunction takes the natal point's house";
    EXPECT_EQ(Cellule(0, soleil[2]), QStringLiteral("A ") + CarAnsi(187) + QStringLiteral(" D"));
    EXPECT_NEAR(Cle(soleil[2]), JourJulien + 2.5 * 365.242, 1e-3);  // d is kept in single precision
}

TEST_F(NewProgress, PhaseListStartsFromTheFullMoonBeforeBirthAndOpensAPhaseChart)
{
    Ouvrir(EquinoxeNewProgress);
    // Another list first overwrites column 1 with progressed places.
    CocherSeulement(f->CheckListProgr, {0});
    CocherSeulement(f->CheckListNatal, {0});
    CocherSeulement(f->CheckListAspect, {0});
    Ages(150, 151);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    f->ColorButton->click();
    TKStringGrid* g = f->GridPhases;
    ASSERT_EQ(g->RowCount(), 64);
    EXPECT_FALSE(f->Newgrid->isVisible());
    int premier30 = -1, premier45 = -1;
    for (int r = 0; r < 64; ++r) {
        const bool quarante5 = g->Cells(0, r).startsWith(QStringLiteral("   "));
        if (quarante5 && premier45 < 0) premier45 = r;
        if (!quarante5 && premier30 < 0) premier30 = r;
        if (r > 0) { EXPECT_LE(g->Cells(7, r - 1).toDouble(), g->Cells(7, r).toDouble()); }
    }
    EXPECT_EQ(g->Cells(0, premier30), QStringLiteral("PL  "));
    EXPECT_EQ(g->Cells(0, premier45), QStringLiteral("   225"));
    // The Full Moon of 20 March 2000, 04h44 UT, three hours before birth.
    EXPECT_NEAR(g->Cells(7, premier30).toDouble(), DateVersJd(20, 3, 2000, (4 + 44 / 60.0) / 24), 3 * MinuteNewProgress);
    // Each 30-degree phase at the elongation swetest gives at its moment.
    for (int r = 0; r < 64; r += 7) {
        const QString nom = g->Cells(0, r);
        if (nom.startsWith(QStringLiteral("   "))) continue;
        int n = 0;
        while (n < 12 && QString::fromLatin1(NomsPhases[n]) != nom) ++n;
        ASSERT_LT(n, 12);
        const double t = g->Cells(7, r).toDouble();
        const double elongation = std::remainder(LongitudeSwetest(1, t) - LongitudeSwetest(0, t) - 30 * n, 360.0);
        EXPECT_LT(std::fabs(elongation), 0.05) << nom.toStdString() << " " << g->Cells(1, r).toStdString();
    }

    int fenetres = 0;
    TFicheClient fiche;
    InstallerFabriqueFenetre(FenetreTheme::Theme, [&] {
        ++fenetres;
        fiche = FicheCourante;
    });
    const QString age = g->Cells(2, 3);
    CliquerCellule(g, 3, 0, true);
    f = nullptr;  // the window closes itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });
    EXPECT_EQ(fenetres, 1);
    EXPECT_EQ(TypeTheme, "TP");
    EXPECT_EQ(fiche.Fuseau, "0");
    EXPECT_EQ(fiche.Comment.rfind(" Phase progressée de la Lune pour " + age.toStdString(), 0), 0u) << fiche.Comment;
}

TEST_F(NewProgress, NodalPhasesWarnThenListInDateOrderAtTheMomentsSwetestGives)
{
    Ouvrir(EquinoxeNewProgress);
    f->CheckStation->setChecked(true);
    f->CheckBoxPhasesNodales->click();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Le calcul des phases nodales se limite aux phases majeures et pour une période de 120 ans que vous "
              "pouvez changer");
    EXPECT_EQ(f->SpinEditDebut->value(), 0);
    EXPECT_EQ(f->SpinEditFin->value(), 120);
    EXPECT_FALSE(f->CheckStation->isChecked());
    EffacerMessagesEnregistres();
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    const int n = f->Newgrid->RowCount();
    // About 4.4 phases a month, each followed by five skipped days.
    EXPECT_GT(n, 12);
    for (int r = 0; r < n; ++r) {
        SCOPED_TRACE(Cellule(6, r).toStdString());
        if (r > 0) { EXPECT_LT(Cle(r - 1), Cle(r)); }
        EXPECT_GE(Cle(r), JourJulien);
        EXPECT_LT(Cle(r), JourJulien + 121);
        EXPECT_EQ(Cellule(5, r), QStringLiteral("PP"));
        const QString code = Cellule(0, r);
        const double angle = code.endsWith(QLatin1Char('W')) ? 180 : code.at(2).unicode() == 186 ? 0 : 90;
        const double t = Cle(r);
        // swetest's true node (-pt), the node of the fixture's settings.
        char arguments[80];
        std::snprintf(arguments, sizeof arguments, "-bj%.8f -ut -pt -fl", t);
        const auto noeud = swetest::Executer(arguments, false);
        ASSERT_FALSE(noeud.empty());
        const double ecart = std::fabs(std::remainder(LongitudeSwetest(1, t) - noeud[0][0], 360.0));
        EXPECT_NEAR(ecart, angle, 0.05);
    }
}

// --- Every dated row at the exact UT crossing ------------------------------------------------------

namespace ut = swetest_ut;

// What a dated row claims, read back from its cells: the instant (the sort key, UT) at which a
// body reaches a place or an angle, and where a cell shows a body's place at that instant.
struct TVerificationLigne {
    double erreurSecondes = NAN;  // how far the instant lies from swetest's exact crossing
    int corpsAffiche = 0;         // the body shown in column 1 at the instant (0: none)
    QString affiche;
};

int PointDeLettre(QChar c) { return c.unicode() - 64; }

// The instant's distance to the crossing: the arc left to run over the speed at which it closes.
double SecondesNewProgress(double arc, double vitesse) { return std::fabs(arc / vitesse) * 86400; }

// A natal point's longitude in degrees (the chart's own, as the list aims at it).
double NatalNewProgress(int q) { return Positions[q][6] / DegVersRad; }

// The arc by which the separation of a from b misses the aspect angle (degrees, folded).
double ArcAspect(double a, double b, double angle) { return std::fabs(std::fabs(ut::Arc(a, b)) - angle); }

TVerificationLigne VerifierLigne(const QString (&c)[10])
{
    TVerificationLigne v;
    const double t = c[9].toDouble();
    const QString code = c[0];
    if (code == QStringLiteral("B--- ")) {  // the progressed Moon's ingress into a house or a sign
        const double lune = ut::Longitude(2, t), vitesse = ut::Vitesse(2, t);
        if (c[3].startsWith(QLatin1Char('>'))) {
            int h = 1;
            while (h <= 12 && QString::fromLatin1(NumerosMaisons[h]) != c[3].mid(2)) ++h;
            v.erreurSecondes = SecondesNewProgress(ut::Arc(lune, Cuspides[h] / DegVersRad), vitesse);
            v.corpsAffiche = 2;
        } else {
            v.erreurSecondes = SecondesNewProgress(ut::Arc(lune, 30.0 * (c[1].at(0).unicode() - 'a')), vitesse);
        }
    } else if (code.size() == 1) {  // a station: the speed crosses zero
        const int p = PointDeLettre(code.at(0));
        const double acceleration = ut::Vitesse(p, t + 0.5) - ut::Vitesse(p, t - 0.5);
        // swetest gives speeds to 1e-7 degree a day.
        v.erreurSecondes = std::max(0.0, SecondesNewProgress(ut::Vitesse(p, t), acceleration) - SecondesNewProgress(1.5e-7, acceleration));
        v.corpsAffiche = p;
    } else {
        const int w = PointDeLettre(code.at(0)), k = code.at(2).unicode() - 186;
        const bool noeudSud = code.at(4) == QLatin1Char('W');
        const int q = noeudSud ? 13 : PointDeLettre(code.at(4));
        const double angle = noeudSud ? 180 : AnglesAspects[k + 1] / DegVersRad;
        const double lw = ut::Longitude(w, t), sw = ut::Vitesse(w, t);
        if (c[5] == QStringLiteral("PP")) {  // two progressed bodies
            v.erreurSecondes = SecondesNewProgress(ArcAspect(lw, ut::Longitude(q, t), angle), sw - ut::Vitesse(q, t));
            v.corpsAffiche = w;
        } else {  // a progressed body to a natal point
            v.erreurSecondes = SecondesNewProgress(ArcAspect(lw, NatalNewProgress(q), angle), sw);
        }
    }
    v.affiche = c[1];
    return v;
}

// The cell shows the body's place to the minute as swetest has it at the instant, within 1" (and
// the arc the difference of the two delta T moves the body).
::testing::AssertionResult MinuteDeSwetest(const QString& cellule, int corps, double t, double ecartDeltaT)
{
    const double l = ut::Longitude(corps, t), marge = 1.0 / 3600 + std::fabs(ut::Vitesse(corps, t)) * ecartDeltaT / 86400;
    for (double d : {0.0, -marge, marge})
        if (cellule == VersQ(FormaterLongitudeGlyphe((l + d) * DegVersRad))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cellule.toStdString() << " where swetest has "
                                         << FormaterLongitudeGlyphe(l * DegVersRad) << " (" << l << ")";
}

TEST_F(NewProgress, EveryDatedRowIsTheExactUTCrossingWithTheBodyWhereSwetestHasIt)
{
    struct Cas {
        const char* nom;
        const TFicheClient* fiche;
        TListe liste;
        int debut, fin;
    };
    const Cas cas[] = {
        {"Lyon, secondary", &ut::Lyon1971, Secondaire, 0, 40},
        {"Lyon, Moon", &ut::Lyon1971, Lune, 0, 3},
        {"Lyon, tertiary", &ut::Lyon1971, Tertiaire, 40, 41},
        {"Lyon, nodal phases", &ut::Lyon1971, Nodales, 0, 20},
        {"London, secondary", &ut::Londres2000, Secondaire, 0, 25},
        {"London, Moon", &ut::Londres2000, Lune, 10, 12},
        {"1500, secondary", &ut::Naissance1500, Secondaire, 0, 25},
        {"1500, Moon", &ut::Naissance1500, Lune, 0, 2},
        {"1500, tertiary", &ut::Naissance1500, Tertiaire, 20, 21},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The progressed bodies (not the angles, which no body carries, nor the true node, whose
        // wobble makes a crossing near its stations no sharper than its arc), every natal point,
        // the major aspects.
        Lister(*c.fiche, c.liste, {0, 1, 3, 4, 5, 8}, c.liste == Secondaire, c.debut, c.fin);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(MessagesEnregistres().empty());
        const int n = f->Newgrid->RowCount();
        EXPECT_GE(n, 3);
        // The program's delta T in the scanned days less the library's: nil once they agree.
        const double ecartDeltaT = ut::EcartDeltaT(JourJulien);
        for (int r = 0; r < n; ++r) {
            QString cellules[10];
            for (int col = 0; col < 10; ++col) cellules[col] = Cellule(col, r);
            SCOPED_TRACE(cellules[0].toStdString() + " " + cellules[6].toStdString());
            const TVerificationLigne v = VerifierLigne(cellules);
            // The key keeps five decimals: half a second.
            EXPECT_LE(v.erreurSecondes, 3 + ecartDeltaT);
            if (v.corpsAffiche) {
                EXPECT_TRUE(MinuteDeSwetest(v.affiche, v.corpsAffiche, Cle(r), ecartDeltaT));
            }
        }
    }
}

// Each progressed phase of the table, 30 and 45 degrees alike, at swetest's exact instant of its
// elongation, with the Sun and the Moon shown where swetest has them then.
TEST_F(NewProgress, EveryProgressedPhaseIsSwetestsElongationAtItsInstant)
{
    for (const TFicheClient* fiche : {&ut::Lyon1971, &ut::Londres2000, &ut::Naissance1500}) {
        SCOPED_TRACE(fiche->Date);
        delete f;
        Ouvrir(*fiche);
        const double ecartDeltaT = ut::EcartDeltaT(JourJulien);
        const std::vector<TLignePhase> phases = PhasesLunairesProgressees();
        ASSERT_EQ(phases.size(), 64u);
        for (const TLignePhase& l : phases) {
            SCOPED_TRACE(l[0].toStdString() + " " + l[1].toStdString());
            const QString nom = l[0].trimmed();
            const double angle = nom == "NL" ? 0 : nom == "PQ" ? 90 : nom == "PL" ? 180 : nom == "DQ" ? 270 : nom.toDouble();
            const double t = l[7].toDouble();
            const double lune = ut::Longitude(2, t), soleil = ut::Longitude(1, t);
            const double vitesse = ut::Vitesse(2, t) - ut::Vitesse(1, t);
            // The key keeps four decimals: 4.3 s.
            EXPECT_LE(SecondesNewProgress(ut::Arc(lune - soleil, angle), vitesse), 4.4 + ecartDeltaT);
            EXPECT_TRUE(MinuteDeSwetest(l[4], 1, t, ecartDeltaT + 4.4));
        }
    }
}

// The dates in life measured against swetest for the Lyon birth: the progressed Sun
// square the progressed Moon (their last quarter), and Saturn turning direct.
TEST_F(NewProgress, LyonDatesInLifeAreThoseOfTheUTCrossings)
{
    Ouvrir(ut::Lyon1971);
    CocherSeulement(f->CheckListProgr, {0, 5});
    CocherSeulement(f->CheckListNatal, {1});
    CocherSeulement(f->CheckListAspect, {4});
    f->CheckStation->setChecked(true);
    f->CheckPtoP->setChecked(true);
    Ages(4, 13);
    QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    ASSERT_TRUE(MessagesEnregistres().empty());
    struct Attendu {
        QString code, vie;
    };
    const Attendu attendus[] = {{QStringLiteral("A ") + CarAnsi(190) + QStringLiteral(" B"), QStringLiteral("10.04.1976")},
                                {QStringLiteral("G"), QStringLiteral("09.08.1983")}};
    for (const Attendu& a : attendus) {
        int ligne = -1;
        for (int r = 0; r < f->Newgrid->RowCount(); ++r)
            if (Cellule(0, r) == a.code) ligne = r;
        ASSERT_GE(ligne, 0) << a.code.toStdString();
        EXPECT_EQ(Cellule(7, ligne).toStdString(), a.vie.toStdString()) << a.code.toStdString() << " " << Cellule(6, ligne).toStdString();
    }
}


// The progressed Ascendant and MC reach a natal point where the library's houses put them: the
// meridian advancing evenly over the progressed day, the angle cast on it. Cases over five
// centuries and from 35 degrees south to 69 north; the natal point is the library's angle at the
// middle of the day, where reading between the two days' angles strays the most.
TEST(AnglesProgresses, AnAngleReachesANatalPointWhereTheLibrarysHousesPutIt)
{
    struct Cas {
        int annee, mois, jour;
        double heure;
        const char *lat, *lon;
        int age, point;  // 11 Ascendant, 12 MC
        double r;
    };
    const Cas cas[] = {
        {1500, 3, 10, 8.5, "-35.00", "018.30", 40, 11, 0.5},  {1620, 6, 2, 21.2, "60.00", "010.45", 30, 11, 0.5},
        {1620, 6, 2, 21.2, "60.00", "010.45", 55, 12, 0.4},   {1800, 11, 23, 3.7, "49.00", "002.20", 70, 11, 0.5},
        {1960, 1, 14, 10.0, "69.39", "018.57", 30, 11, 0.5},  {1960, 1, 14, 10.0, "69.39", "018.57", 45, 12, 0.5},
        {1985, 9, 30, 16.25, "60.00", "-005.00", 60, 11, 0.6}, {2000, 1, 1, 12.0, "49.00", "002.20", 20, 11, 0.5},
        {2050, 7, 18, 6.0, "-35.00", "-058.20", 25, 12, 0.5}, {2070, 4, 4, 23.0, "69.39", "018.57", 30, 11, 0.3},
    };
    ReinitialiserEtat();
    InitialiserCheminEphemerides();
    double pire = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.annee) + " " + c.lat + " age " + std::to_string(c.age) + " point " +
                     std::to_string(c.point));
        FicheCourante.Lat = c.lat;
        FicheCourante.Long = c.lon;
        JourJulien = swe_julday(c.annee, c.mois, c.jour, c.heure, SE_GREG_CAL);
        TChoixNewProgress choix;
        choix.AgeDebut = choix.AgeFin = c.age;
        choix.PointsProgresses[c.point] = true;
        choix.PointsNatals[1] = choix.AspectsChoisis[1] = true;
        // "DD.MM", degrees and minutes, '-' south or west.
        const auto degres = [](const char* t) {
            const double x = std::atof(t), d = std::trunc(std::fabs(x));
            return std::copysign(d + (std::fabs(x) - d) * 100 / 60, x);
        };
        const double latitude = degres(c.lat), longitude = degres(c.lon);
        const double m = JourJulien + c.age;
        double asc = 0, mc = 0;
        bibliotheque::AnglesProgresses(m, c.r, longitude, latitude, asc, mc);
        Positions[1][6] = (c.point == 11 ? asc : mc) * DegVersRad;
        std::vector<TLigneProgression> lignes;
        TJoursProgresses jours;
        TraiterAscEtMC(choix, jours, lignes);
        ASSERT_EQ(lignes.size(), 1u);
        // The key keeps five decimals: under half a second of the progressed day.
        const double secondes = std::fabs(lignes[0][9].toDouble() - (m + c.r)) * 86400;
        pire = std::max(pire, secondes);
        EXPECT_LE(secondes, 2.0) << "date in life " << secondes / 86400 * 365.25 << " days off";
    }
    std::printf("progressed angles: worst %.1f s of the progressed day (%.2f days of life)\n", pire,
                pire / 86400 * 365.25);
}

// --- Every event listed once, as an enumeration on the library finds it -------------------------

// A body's longitude and daily speed (degrees) at a UT instant, straight from the library.
struct TLieuBibliotheque {
    double longitude = 0, vitesse = 0;
};
TLieuBibliotheque LieuBibliotheque(int point, double jdUT)
{
    double x[6] = {};
    char erreur[AS_MAXCH] = "";
    swe_calc_ut(jdUT, point - 1, SEFLG_SPEED, x, erreur);
    return {x[0], x[3]};
}

// An event as a row names it: its code and its instant (UT).
struct TEvenementEnumere {
    QString code;
    double t = 0;
};

// Every instant in (debut, fin] at which f changes sign: f read at the hours `heures` (a folded
// angle jumps by a turn: that is no crossing), then bisected to a thousandth of a second.
template <typename Echantillon, typename F>
std::vector<double> ZerosHoraires(const std::vector<double>& heures, Echantillon echantillon, F f)
{
    std::vector<double> zeros;
    for (size_t i = 0; i + 1 < heures.size(); ++i) {
        const double fa = echantillon(i), fb = echantillon(i + 1);
        if (!((fa < 0 && fb >= 0) || (fa > 0 && fb <= 0)) || std::fabs(fb - fa) >= 180) continue;
        const int fois = static_cast<int>(std::ceil(std::log2((heures[i + 1] - heures[i]) / 1e-8)));
        zeros.push_back(BissectionBibliotheque(f, heures[i], heures[i + 1], std::max(1, fois)));
    }
    return zeros;
}

QString CodeEnumere(int w, int k, int q)
{
    return QChar(64 + w) + QStringLiteral(" ") + QChar(186 + k) + QStringLiteral(" ") + QChar(64 + q);
}

// The lists' events over the days (debut, fin] of ephemeris, enumerated on the library: the
// progressed points' aspects to the natal points (natals[q], degrees), the pairs of progressed
// points, the stations.
struct TEnumeration {
    std::vector<int> progresses, natals, aspects, pairesDe, pairesVers;
    int dernierNatal = 13;
    bool stations = false;
};
std::vector<TEvenementEnumere> EnumererEvenements(const TEnumeration& e, double debut, double fin)
{
    std::vector<double> heures;
    for (double t = debut; t < fin; t += 1.0 / 24) heures.push_back(t);
    heures.push_back(fin);
    // Each body read once an hour.
    std::map<int, std::vector<TLieuBibliotheque>> lieux;
    for (const std::vector<int>* corps : {&e.progresses, &e.pairesVers})
        for (int w : *corps)
            if (lieux.find(w) == lieux.end())
                for (double t : heures) lieux[w].push_back(LieuBibliotheque(w, t));
    std::vector<TEvenementEnumere> evenements;
    const auto angle = [](int k) { return AnglesAspectsExacts[k + 1] / DegVersRad; };
    const auto cotes = [&](int k) {
        return angle(k) == 0 || std::fabs(angle(k) - 180) < 1e-9 ? std::vector<double>{1.0} : std::vector<double>{1.0, -1.0};
    };
    for (int w : e.progresses)
        for (int q : e.natals) {
            if (q > e.dernierNatal) continue;
            for (int k : e.aspects)
                for (double cote : cotes(k)) {
                    const double cible = Positions[q][6] / DegVersRad + cote * angle(k);
                    const auto arc = [&](double l) { return std::remainder(l - cible, 360.0); };
                    for (double t : ZerosHoraires(heures, [&](size_t i) { return arc(lieux[w][i].longitude); },
                                                  [&](double x) { return arc(LieuBibliotheque(w, x).longitude); }))
                        evenements.push_back({CodeEnumere(w, k, q), t});
                }
        }
    for (int w : e.pairesDe)
        for (int q : e.pairesVers) {
            if (q <= w) continue;
            for (int k : e.aspects)
                for (double cote : cotes(k)) {
                    const auto arc = [&](double lw, double lq) { return std::remainder(lq - lw - cote * angle(k), 360.0); };
                    for (double t : ZerosHoraires(
                             heures, [&](size_t i) { return arc(lieux[w][i].longitude, lieux[q][i].longitude); },
                             [&](double x) { return arc(LieuBibliotheque(w, x).longitude, LieuBibliotheque(q, x).longitude); }))
                        evenements.push_back({CodeEnumere(w, k, q), t});
                }
        }
    if (e.stations)
        for (int w : e.progresses) {
            if (w < 3 || w > 10) continue;
            for (double t : ZerosHoraires(heures, [&](size_t i) { return lieux[w][i].vitesse; },
                                          [&](double x) { return LieuBibliotheque(w, x).vitesse; }))
                evenements.push_back({QString(QChar(64 + w)), t});
        }
    return evenements;
}

// The first instant in [a, b] where f changes sign, bisected to a thousandth of a second (NAN
// when none, f read each hour).
template <typename F>
double ZeroDansIntervalle(double a, double b, F f)
{
    std::vector<double> heures;
    for (double t = a; t < b; t += 1.0 / 24) heures.push_back(t);
    heures.push_back(b);
    const std::vector<double> z = ZerosHoraires(heures, [&](size_t i) { return f(heures[i]); }, f);
    return z.empty() ? NAN : z[0];
}

// A birth made so that, in its progressed days, Mercury's station of 1 April 2024 falls mid-day
// and passes the natal Moon and passes back over it within that day: the Moon placed, by the
// library, halfway between the station's place and the nearer of the day's ends. The birth
// (UT, to the second) and the station's age in years.
struct TNaissanceStation {
    TFicheClient fiche;
    double age = 0;
};
TNaissanceStation NaissanceAStationDuJour()
{
    const double station = ZeroDansIntervalle(2460401.0, 2460403.0, [](double t) { return LieuBibliotheque(3, t).vitesse; });
    const double lieu = LieuBibliotheque(3, station).longitude;
    const auto mercure = [](double t) { return LieuBibliotheque(3, t).longitude; };
    // The Moon's passes over the station's place, each lunar month back from some twenty days
    // before it: the first whose grid of days puts the station mid-day.
    for (double debut = station - 20 - 28; debut > station - 120; debut -= 28) {
        const double b0 = ZeroDansIntervalle(debut, debut + 28, [&](double t) { return std::remainder(LieuBibliotheque(2, t).longitude - lieu, 360.0); });
        if (std::isnan(b0)) continue;
        const double jour = std::floor(station - b0), fraction = station - b0 - jour;
        if (fraction < 0.3 || fraction > 0.7) continue;
        // Retrograde station: Mercury's longest place; the day's ends both behind it.
        const double retrait = std::min(std::remainder(lieu - mercure(b0 + jour), 360.0), std::remainder(lieu - mercure(b0 + jour + 1), 360.0));
        const double cible = lieu - retrait / 2;
        double naissance = ZeroDansIntervalle(b0 - 0.1, b0 + 0.1, [&](double t) { return std::remainder(LieuBibliotheque(2, t).longitude - cible, 360.0); });
        naissance = std::round(naissance * 86400) / 86400;
        int a = 0, m = 0, j = 0;
        double h = 0;
        swe_revjul(naissance, SE_GREG_CAL, &a, &m, &j, &h);
        const int secondes = static_cast<int>(std::lround(h * 3600));
        char date[32], heure[32];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", j, m, a);
        std::snprintf(heure, sizeof heure, "%02dh%02dm%02d", secondes / 3600, secondes / 60 % 60, secondes % 60);
        return {TFicheClient{"Station,Test", "", date, heure, "Lyon", "45.45", "4.50", "0", ""}, station - naissance};
    }
    return {};
}

// The secondary and tertiary lists, every body, natal point and aspect chosen, stations and
// pairs of progressed bodies, each event once where an hourly enumeration on the library, bisected,
// puts it: none lost where a body's motion changes within its day (before and after a station),
// none twice.
TEST_F(NewProgress, EveryEventIsListedOnceWhereTheLibrarysEnumerationFindsIt)
{
    struct Cas {
        const char* nom;
        const TFicheClient* fiche;
        bool tertiaire;
        int debut, fin;
    };
    // A station in the list's last year, and the same station met mid-span.
    const TNaissanceStation n = NaissanceAStationDuJour();
    ASSERT_GT(n.age, 20);
    const int ageStation = static_cast<int>(std::floor(n.age));
    const Cas cas[] = {
        {"station day, last year", &n.fiche, false, ageStation - 2, ageStation},
        {"station day, mid-span", &n.fiche, false, ageStation - 1, ageStation + 2},
        {"Lyon, secondary", &ut::Lyon1971, false, 0, 90},
        {"London, secondary", &ut::Londres2000, false, 0, 90},
        {"1500, secondary", &ut::Naissance1500, false, 0, 90},
        {"Lyon, tertiary", &ut::Lyon1971, true, 40, 41},
        {"London, tertiary", &ut::Londres2000, true, 7, 8},
        {"1500, tertiary", &ut::Naissance1500, true, 20, 21},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lister(*c.fiche, c.tertiaire ? Tertiaire : Secondaire, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, !c.tertiaire,
               c.debut, c.fin);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(MessagesEnregistres().empty());

        TEnumeration e;
        e.progresses = c.tertiaire ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} : std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10};
        e.natals = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        e.aspects = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        e.pairesDe = e.progresses;
        e.pairesVers = {2, 3, 4, 5, 6, 7, 8, 9, 10};
        e.dernierNatal = c.tertiaire ? 12 : 13;
        e.stations = !c.tertiaire;
        const double debut = JourJulien + (c.tertiaire ? PremierJourTertiaire(c.debut) : c.debut);
        const double fin = JourJulien + (c.tertiaire ? PremierJourTertiaire(c.fin) : c.fin) + 1;
        const std::vector<TEvenementEnumere> attendus = EnumererEvenements(e, debut, fin);
        EXPECT_GE(attendus.size(), 10u);

        // Each enumerated event matched by one row of its code within a second (the key keeps
        // five decimals; a station, where the speed hardly moves, within a minute), and no row left
        // over.
        const int n = f->Newgrid->RowCount();
        std::vector<bool> lue(static_cast<size_t>(n), false);
        for (const TEvenementEnumere& a : attendus) {
            int trouvees = 0;
            for (int r = 0; r < n; ++r)
                if (Cellule(0, r) == a.code && std::fabs(Cle(r) - a.t) * 86400 <= (a.code.size() == 1 ? 60.0 : 1.0)) {
                    ++trouvees;
                    lue[static_cast<size_t>(r)] = true;
                }
            EXPECT_EQ(trouvees, 1) << a.code.toStdString() << " at " << EcrireInstant(a.t, TDateInstant::Points, " ", THeureInstant::HMS)
                                   << " (" << std::setprecision(12) << a.t << ")";
        }
        for (int r = 0; r < n; ++r)
            EXPECT_TRUE(lue[static_cast<size_t>(r)]) << "row of no event: " << Cellule(0, r).toStdString() << " "
                                                    << Cellule(6, r).toStdString() << " (" << std::setprecision(12) << Cle(r) << ")";
    }
}

}  // namespace
