// The table of the planetary cycles on the natal chart "Test" (01/01/2000 12h00 UT, 48N52 2E20,
// Placidus): the events checked against swetest and published conjunction dates, the longest
// gaps between conjunctions, the aspect texts, the sorts, the export, the typed moment and its
// refusals, the hand-over to the entry window and a missing event file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/SweTest.h"
#include "support/RelaisSaisie.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/periods/TCT.h"
#include "techniques/transits/FixtureTransits.h"
#include "support/ThemeEssai.h"
#include "support/ZoneMachineEssai.h"
#include "core/Angles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/InstantAttendu.h"
#include "tests/support/TextePdf.h"

namespace fs = std::filesystem;

namespace {


// Tests the table of planetary cycles through its calculating functions, then through the window
// TFormTCT, from calculation and sorts to export and printing. A row is a series of text cells:
// cycle, longitude, date, aspects, Julian Day and the key of the pair, and the tests read the last
// two back as numbers. SetUp computes the natal chart and replaces the factory of the entry window
// by one that records the request in fiches; TearDown puts the former one back. Positions and
// speeds from swetest serve as the outside reference.
class Cycles : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        CalculerNatalEssai(FicheTestParis2000(), SeparationGlyphes(7));
        for (int p = 1; p <= 13; ++p) natal[p] = Positions[p][6];
        // The present factory is saved before being replaced. The new one holds a pointer to this
        // test, so it must not outlive it, and its null return means that no entry window is
        // opened.
        saisie = FabriqueFenetreOuverte("TFormEnterData");
        EnregistrerFenetre("TFormEnterData", [this](QWidget*, const std::any& ouverture) -> QWidget* {
            fiches.push_back(fixture::FicheDuRelais(ouverture, FicheCourante));
            return nullptr;
        });
    }
    void TearDown() override
    {
        // An empty saisie means nothing was registered before SetUp, so the recording factory is
        // withdrawn instead of being replaced.
        if (saisie) EnregistrerFenetre("TFormEnterData", saisie);
        else RetirerFenetre("TFormEnterData");
        FixtureTransits::TearDown();
    }
    // The row whose cycle cell is `cycle`, or nullptr.
    static const TLigneCycle* Ligne(const TTableCycles& t, const std::string& cycle)
    {
        for (const TLigneCycle& l : t.lignes)
            if (l[0] == cycle) return &l;
        return nullptr;
    }
    static std::string Cellule(const TKStringGrid* g, int c, int r) { return g->Cells(c, r).toStdString(); }
    // Longitude and speed of the bodies at a UT instant, from swetest.
    static std::vector<std::vector<double>> Swetest(double jd, const std::string& corps)
    {
        char arguments[128];
        std::snprintf(arguments, sizeof arguments, "-bj%.6f -ut -p%s -fPls", jd, corps.c_str());
        return swetest::Executer(arguments);
    }
    double natal[14] = {};
    std::vector<TFicheClient> fiches;
    TFabriqueFenetreOuverte saisie;
};

// swetest body letter of a planet number.
char CorpsSwe(int p) { return "0123456789"[p - 1]; }

TEST_F(Cycles, BirthTableHoldsThePublishedEventsEachBeforeTheBirthAndTheSearchedOnesAgreeWithSwetest)
{
    const TTableCycles t = CalculerTableCycles(JourTestParis2000, 2 * DegVersRad, false, natal);
    ASSERT_TRUE(t.erreur.empty()) << t.erreur;
    // New Moon of 7 December 1999, 22h32 UT, at 15°22' Sagittarius; the third Jupiter–Saturn
    // conjunction of 1981 (24 July) at 4°56' Libra, from the event file.
    const struct {
        // A cycle cell has one letter per planet, 'A' being planet 1, with m for a conjunction:
        // BmA is the Moon with the Sun, FmG Jupiter with Saturn. In a longitude the letter is the
        // sign counted from a for Aries, so 15i22 is 15°22' of the ninth, Sagittarius.
        const char *cycle, *longitude, *date;
    } publies[] = {{"BmA", "15i22", "07.12.1999"}, {"FmG", "04g56", "24.07.1981"}};
    for (const auto& p : publies) {
        const TLigneCycle* l = Ligne(t, p.cycle);
        ASSERT_NE(l, nullptr) << p.cycle;
        EXPECT_EQ((*l)[1], p.longitude) << p.cycle;
        EXPECT_EQ((*l)[2], p.date) << p.cycle;
    }
    int separateurs = 0, conjonctions = 0, oppositions = 0;
    std::map<int, double> conjonctionDuCouple;
    for (const TLigneCycle& l : t.lignes) {
        if (l[0].empty()) {
            ++separateurs;
            continue;
        }
        const double jd = std::stod(l[4]);
        const int cle = std::stoi(l[5]);
        if (l[0].find('m') != std::string::npos) {
            ++conjonctions;
            EXPECT_LT(jd, JourTestParis2000) << l[0];
            conjonctionDuCouple[cle] = jd;
        }
    }
    // A second pass, so that the pair's conjunction is known whatever the order of the rows. An
    // opposition listed here must fall after that conjunction and before the birth.
    for (const TLigneCycle& l : t.lignes) {
        if (l[0].find('u') == std::string::npos) continue;
        ++oppositions;
        const double jd = std::stod(l[4]);
        EXPECT_GT(jd, conjonctionDuCouple[std::stoi(l[5])]) << l[0];
        EXPECT_LT(jd, JourTestParis2000) << l[0];
    }
    EXPECT_EQ(separateurs, 4);
    EXPECT_EQ(conjonctions, 28);
    EXPECT_GT(oppositions, 0);

    // Every searched conjunction: both bodies at one longitude in swetest, and "@" exactly where
    // swetest gives a negative speed.
    int retrogrades = 0;
    // Couples 11 to 28 are the searched ones, 18 of the 28. The row is found by the key of the
    // pair, because its cycle text varies with the @ marks.
    for (int i = 11; i <= 28; ++i) {
        const TCoupleCycle& c = CouplesCycles[i];
        const TLigneCycle* l = nullptr;
        for (const TLigneCycle& x : t.lignes)
            if (!x[5].empty() && std::stoi(x[5]) == c.cle && x[0].find('m') != std::string::npos) l = &x;
        ASSERT_NE(l, nullptr) << i;
        const double jd = std::stod((*l)[4]);
        // c.a is asked first, so swe[0] is its row and swe[1] that of c.b. CorpsSwe shifts the
        // numbering, which starts at 1 here and at 0 in swetest: Mars is 5 and becomes '4'. It
        // holds for planets 1 to 10.
        const auto swe = Swetest(jd, std::string(1, CorpsSwe(c.a)) + CorpsSwe(c.b));
        ASSERT_EQ(swe.size(), 2u) << i;
        double ecart = std::fabs(swe[0][0] - swe[1][0]);
        if (ecart > 180) ecart = 360 - ecart;
        // Column 4 keeps four decimals of a day, so it is at most 0.00005 day off. Even for the
        // Moon, at about 13° a day, that is 0.0007°, well inside the tolerance.
        EXPECT_LT(ecart, 0.01) << (*l)[0] << " " << (*l)[2];
        std::string attendu = std::string(1, char(64 + c.a)) + (swe[0][1] < 0 ? "@" : "") + "m" +
                              char(64 + c.b) + (swe[1][1] < 0 ? "@" : "");
        EXPECT_EQ((*l)[0], attendu) << i;
        retrogrades += (swe[0][1] < 0) + (swe[1][1] < 0);
    }
    EXPECT_GT(retrogrades, 0) << "the fixture must hold a retrograde planet at a conjunction";
}

TEST_F(Cycles, MarsJupiterConjunctionLongestGapIsFoundFromATypedMoment)
{
    // swetest -b16.11.2026 -ut6:23:39 -p45: Mars and Jupiter both at 145.889°, 25°53' Leo.
    const double reference = DateVersJd(1, 7, 2029, 0.5);
    // Planets 5 and 6 are Mars and Jupiter. The search goes backwards from 1 July 2029 at noon,
    // and a result of 0 counts as nothing found.
    const double p = ChercherConjonctionArriere(5, 6, reference);
    ASSERT_NE(p, 0);
    EXPECT_EQ(JdVersDate(p), "16.11.2026");
    EXPECT_NEAR(p, DateVersJd(16, 11, 2026, (6 + 23 / 60.0 + 39 / 3600.0) / 24), 0.01);
    // ColonneCalcul is shared state that chooses the column of Positions filled by CalculerAstre,
    // so it is set before the call and column 4 is read after it. 145.889° is 25.889° into Leo,
    // and 0.889 × 60 is 53', hence 25e53.
    ColonneCalcul = 4;
    CalculerAstre(6, p);
    EXPECT_EQ(FormaterLongitudeGlyphe(Positions[6][4]), "25e53");
    // Gaps of the fast pairs, each searched from just before the conjunction that ends one: the
    // search must reach back to the conjunction before, however far.
    const struct {
        int a, b;
        int jour, mois, annee;
    } fins[] = {{5, 6, 16, 11, 2026}, {5, 7, 1, 1, 2000}, {5, 1, 1, 1, 2000}, {5, 10, 1, 1, 2000}, {5, 9, 1, 1, 2000},
                {5, 8, 1, 1, 2000},   {7, 1, 1, 1, 2000}, {6, 4, 1, 1, 2000}};
    for (const auto& f : fins) {
        // The date is taken at 0 h. The Mars–Jupiter conjunction of 16 November 2026 falls after 6
        // h, so it lies just ahead of the start and the search must go back to the one before.
        // What is checked is that one is found, not its date.
        const double r = ChercherConjonctionArriere(f.a, f.b, DateVersJd(f.jour, f.mois, f.annee, 0));
        EXPECT_NE(r, 0) << f.a << "-" << f.b;
    }
}

TEST_F(Cycles, AspectTextsNameEachNatalPointInOrbWithTheOppositionsOtherEnd)
{
    double n[14] = {};
    for (int p = 1; p <= 13; ++p) n[p] = 200 * DegVersRad;  // out of every aspect of 10°
    n[1] = 10 * DegVersRad;      // Sun on the longitude
    n[2] = 71.5 * DegVersRad;    // Moon sextile, 1°30' off
    n[7] = 190 * DegVersRad;     // Saturn opposite
    n[9] = 100 * DegVersRad;     // Neptune square, a slow planet
    n[11] = 128.5 * DegVersRad;  // Ascendant trine, 1°30' off
    // m is the conjunction, p the sextile, q the square, r the trine and u the opposition, written
    // before the natal point. An orb of 1° drops B and K, both 1°30' off, and transsat lets in
    // Neptune, I. For an opposition the aspect to the other end, 190°, is added: the Moon at 71.5°
    // is 61.5° from one end and 118.5° from the other, hence prB.
    const struct {
        bool opposition;
        double orbe;
        bool transsat;
        const char* texte;
    } cas[] = {
        {false, 2 * DegVersRad, false, "mA pB uG rK "},
        {false, 2 * DegVersRad, true, "mA pB uG qI rK "},
        {false, 1 * DegVersRad, true, "mA uG qI "},
        {true, 2 * DegVersRad, false, "muA prB umG rpK "},
        {true, 2 * DegVersRad, true, "muA prB umG qqI rpK "},
    };
    for (const auto& c : cas)
        EXPECT_EQ(AspectsRadix(c.opposition, 10 * DegVersRad, c.orbe, c.transsat, n), c.texte) << c.texte;
}

TEST_F(Cycles, WindowComputesSortsExportsAndHandsAnEventToTheEntryWindow)
{
    auto* f = CreerFenetrePretee<TFormTCT>();
    EXPECT_EQ(f->windowTitle().toStdString(), TitreTheme + " - Table des cycles du temps");
    EXPECT_FALSE(f->BtnPeriod->isEnabled());
    f->Button2->click();
    ASSERT_TRUE(f->BtnExporter->isEnabled());
    const int n = f->NewGrid->RowCount();
    // The fresh table includes 4 separator rows, which both sorts remove, so n - 4 is the number
    // of events in the checks below.
    EXPECT_EQ(f->NbLignesGardees, n - 4);
    EXPECT_EQ(f->NewGrid->Columns()[4]->Width(), 0);

    QTest::mouseClick(f->BtnPeriod, Qt::LeftButton);
    ASSERT_EQ(f->NewGrid->RowCount(), n - 4);
    EXPECT_EQ(Cellule(f->NewGrid, 0, 0), "ImJ");
    EXPECT_EQ(Cellule(f->NewGrid, 0, n - 5), "BmA");
    EXPECT_EQ(f->TitreTri.toStdString(), "Tri périodique");
    for (int r = 0; r < f->NewGrid->RowCount(); ++r) {
        EXPECT_FALSE(Cellule(f->NewGrid, 0, r).empty()) << r;
        if (r > 0) {
            EXPECT_GE(Cellule(f->NewGrid, 5, r - 1), Cellule(f->NewGrid, 5, r)) << r;
        }
    }
    QTest::mouseClick(f->BtnChrono, Qt::LeftButton);
    ASSERT_EQ(f->NewGrid->RowCount(), n - 4);
    for (int r = 1; r < f->NewGrid->RowCount(); ++r)
        EXPECT_LT(std::stod(Cellule(f->NewGrid, 4, r - 1)), std::stod(Cellule(f->NewGrid, 4, r))) << r;

    EffacerMessagesEnregistres();
    f->BtnExporter->click();
    const QString texte = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(texte.startsWith("Cycle\tLongitude\tDate\tAspects\r\n"));
    const QStringList lignes = texte.split("\r\n");
    ASSERT_EQ(lignes.size(), n - 4 + 2);  // header, rows, and the empty text after the last CR LF
    // Four cells a line: the day and the key, columns 4 and 5, stay out of the export.
    EXPECT_EQ(lignes[1].split('\t').size(), 4);
    EXPECT_EQ(lignes[1].split('\t')[2].toStdString(), Cellule(f->NewGrid, 2, 0));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte,
              "Insérez dans Word un tableau à 4 colonnes et " + std::to_string(n - 4) + " lignes et coller");

    // The Moon–Sun row: the entry window at the New Moon's UT date and time.
    int derniere = -1;
    for (int r = 0; r < f->NewGrid->RowCount(); ++r)
        if (Cellule(f->NewGrid, 0, r) == "BmA") derniere = r;
    ASSERT_GE(derniere, 0);
    const double jd = std::stod(Cellule(f->NewGrid, 4, derniere));
    // The row's own instant, which the hidden four-decimal day rounds.
    const auto instant = InstantLigne(*f->NewGrid, derniere);
    ASSERT_TRUE(instant);
    EXPECT_NEAR(*instant, jd, 0.00005);
    // The click leads to the deletion of the window, so f is not used after it. Qt sets garde to
    // null when the object dies, which makes it the one to ask.
    QPointer<TFormTCT> garde(f);
    CliquerCellule(f->NewGrid, derniere, 0, true);
    ASSERT_EQ(fiches.size(), 1u);
    EXPECT_EQ(fiches[0].Nom, "Conjonction...");
    EXPECT_EQ(fiches[0].Date, "07/12/1999");
    EXPECT_EQ(fiches[0].Date + " " + fiches[0].Heure, InstantAttendu(*instant, "%d/%m/%Y %Hh%Mm%S"));
    // Published: 7 December 1999, 22h32 UT, to the minute.
    EXPECT_NEAR(jd, DateVersJd(7, 12, 1999, (22 + 32 / 60.0) / 24), 1.0 / 1440);
    EXPECT_TRUE(fiches[0].Ville.empty());  // the default town
    // A deferred deletion takes effect when its event is delivered. It is sent by hand here so
    // that the window is gone before garde is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
}

TEST_F(Cycles, SeparatorAndEmptyRowsOpenNothing)
{
    auto* f = CreerFenetrePretee<TFormTCT>();
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    int vus = 0;
    for (int r = 0; r < f->NewGrid->RowCount(); ++r) {
        if (!Cellule(f->NewGrid, 0, r).empty()) continue;
        ++vus;
        CliquerCellule(f->NewGrid, r, 0, true);
    }
    EXPECT_EQ(vus, 4);
    EXPECT_TRUE(fiches.empty());
    EXPECT_TRUE(f->isVisible());
    f->close();
}

TEST_F(Cycles, TypedMomentAndItsRefusals)
{
    auto* f = CreerFenetrePretee<TFormTCT>();
    f->RadioGroupSource->button(1)->setChecked(true);
    f->MaskEditDate->setText("01/07/2029");
    f->EditFuseau->setText("0");

    const struct {
        const char *heure, *fuseau, *message;
    } refus[] = {{"25h00", "0", "Heure incorrecte - veuillez corrigez"},
                 {"12h60", "0", "Heure incorrecte - veuillez corrigez"},
                 {"12h00", "1.x", "Erreur dans l'écriture du fuseau"},
                 {"12h00", "", "Erreur dans l'écriture du fuseau"}};
    for (const auto& r : refus) {
        EffacerMessagesEnregistres();
        f->MaskEditHeure->setText(r.heure);
        f->EditFuseau->setText(r.fuseau);
        QTest::mouseClick(f->Button2, Qt::LeftButton);
        ASSERT_EQ(MessagesEnregistres().size(), 1u) << r.heure << r.fuseau;
        EXPECT_EQ(MessagesEnregistres()[0].texte, r.message);
        EXPECT_EQ(f->NewGrid->RowCount(), 0) << r.heure << r.fuseau;
        EXPECT_FALSE(f->BtnExporter->isEnabled());
    }

    EffacerMessagesEnregistres();
    // Noon on 1 July 2029 in zone 0 is the same reference as in the Mars–Jupiter search above, so
    // the same conjunction is expected in the table.
    f->MaskEditHeure->setText("12h00");
    f->EditFuseau->setText("0");
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    EXPECT_TRUE(MessagesEnregistres().empty());
    bool vu = false;
    // The cell is tested in two parts because a retrograde Mars would put @ between E and m.
    for (int r = 0; r < f->NewGrid->RowCount(); ++r)
        if (Cellule(f->NewGrid, 0, r).substr(0, 1) == "E" && Cellule(f->NewGrid, 0, r).find("mF") != std::string::npos) {
            vu = true;
            EXPECT_EQ(Cellule(f->NewGrid, 1, r), "25e53");
            EXPECT_EQ(Cellule(f->NewGrid, 2, r), "16.11.2026");
        }
    EXPECT_TRUE(vu);

    // A refused key in the zone field: the warning, and the field unchanged.
    EffacerMessagesEnregistres();
    f->EditFuseau->setText("1.00");
    f->EditFuseau->setFocus();
    QTest::keyClick(f->EditFuseau, Qt::Key_X);
    EXPECT_EQ(f->EditFuseau->text().toStdString(), "1.00");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "N'entrez que des chiffres et le point");
    QTest::keyClick(f->EditFuseau, Qt::Key_5);
    EXPECT_EQ(f->EditFuseau->text().toStdString(), "1.005");
    f->close();
}

TEST_F(Cycles, MissingEventFileNamesItAndLeavesTheTableAsItWas)
{
    auto* f = CreerFenetrePretee<TFormTCT>();
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    const int n = f->NewGrid->RowCount();
    const std::string premiere = Cellule(f->NewGrid, 0, 0);
    // The first calculation has succeeded and gives the rows to compare with. The second runs on
    // another choice with the file gone, and must stop before it touches the grid.
    fs::remove(dossier / "Opp0607.dta");
    EffacerMessagesEnregistres();
    f->ComboBox1->setCurrentIndex(6);
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("Opp0607.dta"), std::string::npos) << MessagesEnregistres()[0].texte;
    EXPECT_EQ(f->NewGrid->RowCount(), n);
    EXPECT_EQ(Cellule(f->NewGrid, 0, 0), premiere);
    f->close();
}

TEST_F(Cycles, PrintedPageHoldsTheHeadingsAndTheRows)
{
    const fs::path pdf = SortiePdf("cycles.pdf");
    auto* f = CreerFenetrePretee<TFormTCT>();
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    QTest::mouseClick(f->BtnChrono, Qt::LeftButton);
    QTest::mouseClick(f->BtnImprimer, Qt::LeftButton);
    const std::string texte = TextePdf(pdf, TLecturePdf::MiseEnPage);
    // The two dates are those of the New Moon and of the Jupiter–Saturn conjunction checked in the
    // birth table, so the page is shown to hold rows as well as headings.
    for (const char* attendu : {"Table des cycles dans le temps", "Thème de référence :", "Origine du calcul des cycles :",
                                "Radix", "Tri chronologique", "02°00'", "07.12.1999", "24.07.1981"})
        EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
    f->close();
}

// The moment the window proposes is now, in the zone its fields propose ("01.00", east), whatever
// zone the machine's clock runs in: the date and time with that zone give the current instant, to
// the minute the time field keeps.
TEST_F(Cycles, ProposedMomentIsNowInTheProposedZone)
{
    // One zone at zero, one west of it and one east by a half-hour offset, so that a machine
    // offset reaching the fields would show in the result.
    for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata"}) {
        SCOPED_TRACE(zone);
        TZoneMachineEssai machine(zone);
        const double avant = std::floor(QDateTime::currentMSecsSinceEpoch() / 1000.0);
        auto* f = CreerFenetrePretee<TFormTCT>();
        const double apres = QDateTime::currentMSecsSinceEpoch() / 1000.0;
        EXPECT_EQ(f->EditFuseau->text().toStdString(), "01.00");
        const std::string date = f->MaskEditDate->text().toStdString(), heure = f->MaskEditHeure->text().toStdString();
        // The fields are cut by position, day, month and year, then hours and minutes. One hour
        // comes off for zone 01.00: 00h30 gives (0 + 0.5 - 1) / 24, a negative fraction of a day
        // that means 23h30 UT the day before.
        const double jd = DateVersJd(std::stoi(date.substr(0, 2)), std::stoi(date.substr(3, 2)), std::stoi(date.substr(6, 4)),
                                     (std::stoi(heure.substr(0, 2)) + std::stoi(heure.substr(3, 2)) / 60.0 - 1) / 24);
        // 2440587.5 is the Julian Day of 1 January 1970 at 0 h UT, from which the machine's clock
        // counts its seconds.
        const double propose = (jd - 2440587.5) * 86400;
        // The time field drops the seconds, so the proposed moment may be up to 60 seconds before
        // the first reading of the clock. The 0.01 absorbs the rounding of the day fraction.
        EXPECT_GE(propose, avant - 60 - 0.01);
        EXPECT_LE(propose, apres + 0.01);
        delete f;
    }
}

}  // namespace
