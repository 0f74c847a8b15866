// The statistics window driven offscreen over chart files written by the project's writer: the
// working set, the operators, the log, the refusals, saving; counts checked against the body
// positions and house cusps of `swetest` for the same moments and places.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QUrl>
#include <QTimer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>


#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "core/SweTest.h"
#include "platform/Aide.h"
#include "data/FichiersThemes.h"
#include "data/Statistiques.h"
#include "tests/support/ClicsListes.h"
#include "support/CopieProgramme.h"
#include "support/DossierProgrammeEssai.h"
#include "support/EphemeridesAbimees.h"
#include "core/Angles.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/AideEssai.h"
#include "support/EcartAngles.h"
#include "support/TextesGrilles.h"

namespace fs = std::filesystem;

namespace {
// Universal Time falls on the same day.
TFicheClient Fiche(const std::string& nom, const std::string& date, const std::string& heure,
                   const std::string& lat = "48.52", const std::string& lon = "2.20")
{
    // The positional order must follow TFicheClient: name, key, date, time, town, latitude,
    // longitude, zone, then the last text. Coordinates are written as degrees.minutes, so "48.52"
    // stands for 48°52', which Swe hands to swetest as 48.866666667. The zone is fixed at one
    // hour, hence the rule on the day: with an hour below 01 the subtraction made in Swe would
    // give a negative hour.
    return {nom, CleDeNom(nom), date, heure, "Paris", lat, lon, "1.00.00", "essai"};
}

// Twenty-four charts spread over seasons and decades.
std::vector<TFicheClient> Serie()
{
    // Names run from A to X in the order of the vector, so a grid sorted by name shows serie[r] on
    // row r. Tests that compare row by row rely on this.
    std::vector<TFicheClient> v;
    for (int i = 0; i < 24; ++i) {
        // The sizes leave room for the final zero and nothing more: 10 characters for dd/mm/yyyy
        // and 8 for 07h13m00.
        char date[11], heure[9];
        // Days take the values 1, 8, 15 and 22, valid in every month. The step of 5 over 12 months
        // reaches each month twice in 24 records, and the years go from 1931 to 2000. For i = 5
        // the date is 08/02/1946.
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + (i * 7) % 28, 1 + (i * 5) % 12, 1931 + i * 3);
        // Hours stay between 2 and 22, so taking off the one-hour zone keeps the record on its own
        // day. For i = 5 the time is 06h05m00.
        std::snprintf(heure, sizeof heure, "%02dh%02dm00", 2 + (i * 5) % 21, (i * 13) % 60);
        v.push_back(Fiche("Essai,Numero" + std::string(1, char('A' + i)), date, heure));
    }
    return v;
}

// What swetest gives for a record: one row per body asked (longitude, speed), then with houses
// the twelve cusps and the Ascendant and MC.
std::vector<std::vector<double>> Swe(const TFicheClient& f, const std::string& corps, bool maisons = false)
{
    // This holds for records in zone 1 with a local hour of at least 01: "13h30m00" gives 12 in
    // Universal Time. The zone field of the record is not read, so a record with another zone
    // would be compared with the wrong moment.
    const int h = std::stoi(f.Heure.substr(0, 2)) - 1;  // zone 1
    // Passing day and month through stoi drops the leading zeros, so "02/01/1990" becomes
    // "2.1.1990".
    const std::string date = std::to_string(std::stoi(f.Date.substr(0, 2))) + "." +
                             std::to_string(std::stoi(f.Date.substr(3, 2))) + "." + f.Date.substr(6, 4);
    // The -fls format fixes the columns the callers index: longitude in column 0, daily speed in
    // column 1. Seconds are sent as 00, so records given here should have none.
    std::string arguments = "-b" + date + " -ut" + std::to_string(h) + ":" + f.Heure.substr(3, 2) +
                            ":00 -p" + corps + " -fls";
    // swetest takes the longitude before the latitude. The place is the default one of Fiche, not
    // the one of the record, and P asks for Placidus, the system the fixture selects with
    // SystemeMaisons = 1. Records at another place need other figures here.
    if (maisons) arguments += " -house2.333333333,48.866666667,P";
    return swetest::Executer(arguments, false);
}

// Meant for a single body code: the first row and first column of the answer are that body's
// longitude in degrees.
double Longitude(const TFicheClient& f, const std::string& corps) { return Swe(f, corps)[0][0]; }

// Runs the window as a user would, in a program folder made for the test. Fichier writes the chart
// files, Valide opens a window, ticks files and validates them, and helpers such as Signe then
// choose options and press the button that starts a criterion. Results are read back from the two
// grids through Noms, Lignes, OrdreNoms and Log, and messages from the recorded list.
class Statistiques : public DossierProgrammeTest {
protected:
    Statistiques() : DossierProgrammeTest("stat") {}
    void SetUp() override
    {
        // The base set-up comes first, so the house system, node kind and orbs below are laid over
        // whatever state it leaves.
        DossierProgrammeTest::SetUp();
        InitialiserCheminEphemerides();
        SystemeMaisons = 1;
        // The true node has to be selected because the expected values come from swetest's body
        // "t". The mean node moves backwards at all times, which would make the retrograde test on
        // the node meaningless.
        NoeudsVrais = true;
        // One orb of 8° for the 14 aspects, stored in radians. The enAspect lambda of
        // CountsAgreeWithSwetestPositions repeats the figure 8 in degrees, so the two must change
        // together.
        for (int k = 1; k <= 14; ++k) OrbesAspects[k] = static_cast<float>(8 * DegVersRad);
    }
    void TearDown() override
    {
        // The windows go before the base class clears up the folder and state they were opened on.
        for (TFormStat* f : fenetres) delete f;
        DossierProgrammeTest::TearDown();
    }
    void Fichier(const std::string& nom, const std::vector<TFicheClient>& fiches, bool finDeFichier = true)
    {
        // The parameter is const and shared by callers that reuse their vector, so the closing
        // record is added to a copy. An empty list still gives a file holding that one record.
        std::vector<TFicheClient> v = fiches;
        if (finDeFichier) v.push_back(FicheFinDeFichier());
        // A fatal assertion leaves this helper but not the test that called it: the test is marked
        // as failed and goes on without the file.
        ASSERT_TRUE(EcrireFichesThemes((dossier / nom).string(), v));
    }
    TFormStat* Ouvrir()
    {
        auto* f = CreerFenetrePretee<TFormStat>();
        // Ownership stays with the fixture. Were the window to delete itself when closed, as
        // Escape closes it in one test, TearDown would delete it a second time and the test could
        // not ask whether it is still visible.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        fenetres.push_back(f);
        return f;
    }
    static void Cocher(TFormStat* f, const std::string& majuscules)
    {
        // Items are matched on their displayed text, which is in capitals. A name that is not in
        // the list ticks nothing and reports nothing, and two files whose names differ only in
        // case would both be ticked.
        for (int i = 0; i < f->ListView1->topLevelItemCount(); ++i)
            if (f->ListView1->topLevelItem(i)->text(0).toStdString() == majuscules)
                f->ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // Opens a window on the files and validates them.
    TFormStat* Valide(const std::vector<std::string>& noms)
    {
        TFormStat* f = Ouvrir();
        // Tests give the real file names; the conversion goes through QString so that the capitals
        // follow Unicode rules like the text shown in the list.
        for (const std::string& n : noms) Cocher(f, QString::fromStdString(n).toUpper().toStdString());
        QTest::mouseClick(f->BtnValider, Qt::LeftButton);
        return f;
    }
    // The group's `index`-th button clicked with the mouse, as a user picks it.
    static void CliquerBouton(QGroupBox* g, int index)
    {
        // The buttons are reached by their id in the QButtonGroup found under the box, counted
        // from 0. An unknown id gives a null pointer, caught before the click, and the last check
        // catches a click that had no effect, as on a disabled button.
        auto* groupe = g->findChild<QButtonGroup*>();
        ASSERT_NE(groupe, nullptr);
        QAbstractButton* b = groupe->button(index);
        ASSERT_NE(b, nullptr) << index;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(b->isChecked()) << g->title().toStdString() << " " << index;
    }
    static void Choisir(QGroupBox* g, int point)
    {
        // The "points" property lists, in button order, the point number each button stands for,
        // because numbers and positions need not agree. A point missing from the list clicks
        // nothing, so the former choice would stay in force.
        const QVariantList points = g->property("points").toList();
        for (int i = 0; i < points.size(); ++i)
            if (points[i].toInt() == point) CliquerBouton(g, i);
    }
    // A header of the result grid clicked with the mouse: the rows sorted on that column.
    static void CliquerEntete(TKStringGrid* g, int col)
    {
        QHeaderView* h = g->horizontalHeader();
        // The middle of the section is aimed at because a press near its edge would start a column
        // resize instead of a sort. The position is relative to the viewport, which is also the
        // widget that receives the click.
        const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }
    // The items numbered from 1, as the window numbers its bodies.
    static void Cocher(QListWidget* l, const std::vector<int>& items)
    {
        // Tests speak of sign 1 or house 1 while list rows start at 0. An empty list of items is
        // valid and leaves nothing ticked, which tests use to get a criterion that no record
        // passes.
        std::vector<int> rangs;
        for (int k : items) rangs.push_back(k - 1);
        CocherSeulement(l, rangs);
    }
    static void Signe(TFormStat* f, int point, const std::vector<int>& signes, int decan = 0)
    {
        // The button BtnSigne must come before BtnMaisonOuSigne, since that last button serves
        // both signs and houses and acts on the panel opened last. The decan is clicked on each
        // call, 0 meaning no limit, so the choice of an earlier call does not linger.
        Choisir(f->RadioGroupPl1, point);
        QTest::mouseClick(f->BtnSigne, Qt::LeftButton);
        Cocher(f->CheckListBoxSigne, signes);
        CliquerBouton(f->RadioGroupDecan, decan);
        QTest::mouseClick(f->BtnMaisonOuSigne, Qt::LeftButton);
    }
    static std::string Log(TFormStat* f, int col, int row)
    {
        // Columns of the log are 0 the operator, 1 the point, 2 the criterion, 3 the ticked
        // values, 4 the number of records found and 5 their share. Row 0 is the first criterion
        // since the validation. Note the order of the arguments: column, then row.
        return f->GridTreatment->Cells(col, row).toStdString();
    }
    // The message boxes shown, the input boxes left out.
    static std::vector<std::string> Avertissements()
    {
        std::vector<std::string> t;
        // Both kinds of box land in one recorded list, and the OK/Cancel pair is what marks an
        // input box. A message box given that same pair would be dropped here too.
        for (const MessageAffiche& m : MessagesEnregistres())
            if (m.boutons != BoutonsMessage::OKAnnuler) t.push_back(m.texte);
        return t;
    }
    static std::set<std::string> Noms(TFormStat* f)
    {
        // A set forgets order and duplicates, so tests that care about either also look at
        // RowCount, OrdreNoms or Lignes. Names are in column 1, as column 0 holds the row number.
        std::set<std::string> s;
        for (int r = 0; r < f->Gridclient->RowCount(); ++r) s.insert(f->Gridclient->Cells(1, r).toStdString());
        return s;
    }
    // Every row of the result grid, whole, in its order.
    static std::vector<QString> Lignes(TFormStat* f)
    {
        // Taken before and after an action, two such lists prove that neither content nor order
        // has moved, which the set given by Noms cannot show.
        std::vector<QString> v;
        for (int r = 0; r < f->Gridclient->RowCount(); ++r) v.push_back(LigneGrilleEssai(*f->Gridclient, r));
        return v;
    }
    // The names in the grid's order.
    static std::vector<std::string> OrdreNoms(TFormStat* f)
    {
        std::vector<std::string> v;
        for (int r = 0; r < f->Gridclient->RowCount(); ++r) v.push_back(f->Gridclient->Cells(1, r).toStdString());
        return v;
    }
    std::vector<TFicheClient> Records(const std::string& nom)
    {
        // The check below is an EXPECT because gtest's fatal assertions need a function returning
        // void. A failed read therefore returns what was read so far, and callers assert the size
        // before they index.
        std::vector<TFicheClient> v;
        EXPECT_TRUE(LireFichesThemes((dossier / nom).string(), v)) << nom;
        return v;
    }

    // Windows opened through Ouvrir, owned here and deleted in TearDown.
    std::vector<TFormStat*> fenetres;
};

// ---- The tests on longitudes, by hand -----------------------------------------------------------

TEST(StatistiquesTests, SignAndDecanEdges)
{
    // The cases fix which side owns each edge. A sign owns its start, so 90° is sign 4, while a
    // decan owns its end: 10° is still decan 1 and 10.001° is decan 2. At 280°, ten degrees into
    // sign 10, the result is decan 1. A sign's first degree also counts as decan 1.
    const struct {
        double degres;
        int signe, decan;
    } cas[] = {{0, 1, 1},      {10, 1, 1},    {10.001, 1, 2}, {20, 1, 2},       {20.5, 1, 3},
               {29.999, 1, 3}, {60, 3, 1},    {89.999, 3, 3}, {90, 4, 1},       {100, 4, 1},
               {280, 10, 1},   {359.9, 12, 3}};
    for (const auto& c : cas) {
        EXPECT_EQ(SigneStat(c.degres), c.signe) << c.degres;
        EXPECT_EQ(DecanStat(c.degres), c.decan) << c.degres;
    }
}

TEST(StatistiquesTests, HouseOfALongitudeAmongCusps)
{
    // Cusps every 30° from an Ascendant at 350°: house 1 spans 350°..20°.
    for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>((350 + 30 * (i - 1)) % 360 * DegVersRad);
    // With these cusps house 2 starts at 20°, house 5 at 110° and house 12 at 320°. A cusp belongs
    // to the house it opens, so 110° is in house 5 and 109.99° in house 4. House 1 crosses 0°,
    // which 350°, 0° and 19.9° test from both sides.
    const struct {
        double degres;
        int maison;
    } cas[] = {{350, 1}, {0, 1},      {19.9, 1},  {20, 2},    {110, 5},    {109.99, 4},
               {140, 6}, {139.99, 5}, {200, 8},   {349.99, 12}};
    // The angle is built from the stored cusp, not converted afresh, because the table holds
    // floats: for 350° the offset is zero and the value equals the first cusp exactly, so rounding
    // cannot drop it into house 12.
    for (const auto& c : cas) EXPECT_EQ(PosEnMaison(Cuspides[1] + (c.degres - 350) * DegVersRad), c.maison) << c.degres;
    // A planet exactly on the cusp of house 5 (as the table holds it).
    EXPECT_EQ(PosEnMaison(Cuspides[5]), 5);
    // Twelve equal cusps leave no house with any width. The answer must then be 0, meaning no
    // house, both on the common value and away from it.
    for (int i = 1; i <= 12; ++i) Cuspides[i] = 1.0f;
    EXPECT_EQ(PosEnMaison(1.0), 0);
    EXPECT_EQ(PosEnMaison(2.5), 0);
}

TEST(StatistiquesTests, AspectsFoldTheSeparationAndHonourTheOrb)
{
    // This test has no fixture, so it resets the global state itself before choosing its orbs.
    ReinitialiserEtat();
    for (int k = 1; k <= 14; ++k) OrbesAspects[k] = static_cast<float>(6 * DegVersRad);
    // Aspects 3 and 10 get a narrower orb than the rest. The 42.5° case passes with these two
    // ticked, which shows that the orb is looked up per aspect.
    OrbesAspects[10] = OrbesAspects[3] = static_cast<float>(3 * DegVersRad);
    // The flag unDegre replaces the stored orbs by 1°. Separations are folded to at most 180°
    // before the comparison: 355° and 5° differ by 350°, hence 10°, outside 6°, while 358° and 2°
    // give 4° and pass.
    const struct {
        double x, y;
        std::vector<int> aspects;
        bool unDegre, attendu;
    } cas[] = {
        {0, 175, {9}, false, true},     // 5° from the opposition, natal orb 6°
        {0, 175, {9}, true, false},     // not with 1°
        {0, 179, {9}, true, true},
        {0, 180.99, {9}, true, true},   // folded: 179.01°
        {0, 216, {14}, true, true},     // 216° of difference counts as 144°
        {216, 0, {14}, true, true},
        {10, 200, {9}, false, false},   // 170°: 10° from the opposition
        {0, 121, {6}, true, true},      // trine within 1°
        {0, 118.9, {6}, true, false},
        {0, 42.5, {10, 3}, false, true},
        {0, 42.5, {}, false, false},    // nothing ticked: never
        {100, 100, {1}, true, true},
        {355, 5, {1}, false, false},    // 10° apart across 0°
        {358, 2, {1}, false, true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(EnAspectStat(c.x * DegVersRad, c.y * DegVersRad, c.aspects, c.unDegre), c.attendu) << c.x << " " << c.y;
}

TEST(StatistiquesTests, MidpointAxis)
{
    // The axis has two ends and an orb of 2° at both. For 350° and 10° the ends are 0° and 180°,
    // so 1.9° and 178.5° pass while 2.1° and 183° do not. A plain average would give 180° as the
    // near midpoint here; swapping the two points must change nothing.
    const struct {
        double a, b, c;
        bool attendu;
    } cas[] = {{350, 10, 0, true},   {350, 10, 181, true}, {350, 10, 178.5, true}, {350, 10, 183, false},
               {350, 10, 1.9, true}, {350, 10, 2.1, false}, {10, 350, 359, true},  {20, 100, 60, true},
               {20, 100, 240, true}, {20, 100, 150, false}};
    for (const auto& c : cas)
        EXPECT_EQ(SurAxeMiPoint(c.a * DegVersRad, c.b * DegVersRad, c.c * DegVersRad), c.attendu) << c.a << " " << c.b << " " << c.c;
}

TEST(StatistiquesTests, ShareOfTheWorkingSet)
{
    // One decimal, rounded, with a point as separator: 2 out of 3 gives 66.7%. A base of 0 is a
    // real input, from a file without records, and must give 0.0% instead of a division by zero.
    const struct {
        int n, base;
        const char* texte;
    } cas[] = {{1, 3, "33.3%"}, {2, 3, "66.7%"}, {0, 5, "0.0%"}, {0, 0, "0.0%"}, {7, 7, "100.0%"}, {1, 8, "12.5%"}};
    for (const auto& c : cas) EXPECT_EQ(PartStat(c.n, c.base), c.texte) << c.n << "/" << c.base;
}

// ---- The window ---------------------------------------------------------------------------------

TEST_F(Statistiques, NoTickedFileIsRefused)
{
    Fichier("a.thz", {Fiche("Un,Un", "02/01/1990", "13h30m00")});
    TFormStat* f = Ouvrir();
    EXPECT_FALSE(f->PanelBoutons->isEnabled());
    QTest::mouseClick(f->BtnValider, Qt::LeftButton);
    // The whole list is compared, so a second message would fail the test as surely as a wrong
    // text.
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Vous n'avez séléctionné aucun fichier"});
    EXPECT_FALSE(f->PanelBoutons->isEnabled());
    EXPECT_EQ(f->Gridclient->RowCount(), 0);
    EXPECT_EQ(f->EditNbreFiches->text().toStdString(), "");
}

TEST_F(Statistiques, SelectAllTicksThenUnticks)
{
    Fichier("a.thz", {Fiche("Un,Un", "02/01/1990", "13h30m00")});
    Fichier("b.thz", {Fiche("Deux,Deux", "02/01/1990", "13h30m00")});
    TFormStat* f = Ouvrir();
    QTest::mouseClick(f->BtnSelectAll, Qt::LeftButton);
    // The caption tells what the next click will do, so it changes to the opposite action once the
    // files are ticked, and the colour goes with it.
    EXPECT_EQ(f->BtnSelectAll->text().toStdString(), "Désélectionner");
    EXPECT_EQ(f->BtnSelectAll->Color(), 12433407);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(f->ListView1->topLevelItem(i)->checkState(0), Qt::Checked);
    QTest::mouseClick(f->BtnSelectAll, Qt::LeftButton);
    EXPECT_EQ(f->BtnSelectAll->text().toStdString(), "Tout sélectionner");
    EXPECT_EQ(f->BtnSelectAll->Color(), 7143276);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(f->ListView1->topLevelItem(i)->checkState(0), Qt::Unchecked);
}

TEST_F(Statistiques, TwoIdenticalFilesGiveTheWorkingSetOfOneWithoutEndOfFileRecords)
{
    const std::vector<TFicheClient> serie = Serie();
    Fichier("a.thz", serie);
    Fichier("b.thz", serie);
    TFormStat* f = Valide({"a.thz", "b.thz"});
    EXPECT_TRUE(TextesMessages().empty());
    // Of the 50 records written, 24 duplicates and two closing records must disappear, leaving 24.
    // EditNbreFiches gives this working set, while EditCompteur shows 2, the number of files
    // ticked.
    EXPECT_EQ(f->Gridclient->RowCount(), 24);
    EXPECT_EQ(f->EditNbreFiches->text().toStdString(), "24");
    EXPECT_TRUE(f->EditNbreFiches->isReadOnly());
    EXPECT_EQ(f->EditCompteur->text().toStdString(), "2");
    EXPECT_TRUE(f->PanelBoutons->isEnabled());
    EXPECT_EQ(f->GridTreatment->RowCount(), 5);
    // Sorted by name, numbered from 1, each record whole.
    for (int r = 0; r < 24; ++r) {
        // Column 0 carries the row number, so field c of a record is in column c + 1. Comparing
        // row r with serie[r] depends on Serie naming its records in alphabetical order.
        EXPECT_EQ(f->Gridclient->Cells(0, r).toStdString(), std::to_string(r + 1));
        for (size_t c = 0; c < ColonnesFicheClient.size(); ++c)
            EXPECT_EQ(f->Gridclient->Cells(static_cast<int>(c) + 1, r).toStdString(), serie[r].*ColonnesFicheClient[c])
                << r << "," << c;
    }
}

TEST_F(Statistiques, SameKeyDifferentDataKeepsTheFirstInGridOrder)
{
    // Both records have the same name and so the same key, but different dates and times. They
    // count as duplicates, so the three records written give two rows: the key decides, not the
    // full content.
    TFicheClient a = Fiche("Martin,Jean", "02/01/1990", "13h30m00");
    TFicheClient b = Fiche("Martin,Jean", "03/03/1991", "10h00m00");
    Fichier("a.thz", {a, Fiche("Autre,Anne", "02/01/1990", "13h30m00")});
    Fichier("b.thz", {b});
    TFormStat* f = Valide({"a.thz", "b.thz"});
    EXPECT_EQ(f->Gridclient->RowCount(), 2);
    EXPECT_EQ(f->EditNbreFiches->text().toStdString(), "2");
}

TEST_F(Statistiques, TickedFilesAreReadByTheirOwnNames)
{
    // Two files whose names differ only in case: the item ticked is the one read.
    Fichier("clients.thz", {Fiche("Petit,Paul", "02/01/1990", "13h30m00")});
    // The second write must create a second file and not replace the first, so this test needs a
    // file system that distinguishes case. The assertion on two list items stops it early
    // elsewhere.
    Fichier("CLIENTS.thz", {Fiche("Grand,Guy", "02/01/1990", "13h30m00"),
                            Fiche("Moyen,Marc", "02/01/1990", "13h30m00")});
    // Both items read alike, so each is ticked alone in turn: the two validations read one whole
    // file each, never the same one twice.
    TFormStat* f = Ouvrir();
    ASSERT_EQ(f->ListView1->topLevelItemCount(), 2);
    // A set of sets avoids assuming which of the two like-named items comes first: what matters is
    // that both contents turn up, each whole.
    std::set<std::set<std::string>> lus;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f->ListView1->topLevelItem(i)->text(0).toStdString(), "CLIENTS.THZ");
        // Ticks survive a validation, so both items are set on each turn. Otherwise the second
        // turn would read the two files together.
        for (int j = 0; j < 2; ++j)
            f->ListView1->topLevelItem(j)->setCheckState(0, i == j ? Qt::Checked : Qt::Unchecked);
        QTest::mouseClick(f->BtnValider, Qt::LeftButton);
        lus.insert(Noms(f));
    }
    EXPECT_EQ(lus, (std::set<std::set<std::string>>{{"Petit,Paul"}, {"Grand,Guy", "Moyen,Marc"}}));
}

TEST_F(Statistiques, SunInCapricornAmongThreeLogsItsCountAndShare)
{
    const std::vector<TFicheClient> trois = {Fiche("Hiver,Anne", "02/01/1990", "13h30m00"),
                                             Fiche("Printemps,Paul", "15/05/1985", "08h00m00"),
                                             Fiche("Ete,Eve", "20/08/1972", "22h10m00")};
    // swetest confirms that exactly one of the three records has the Sun in sign 10 before the
    // window is asked, which justifies the expected count of 1 and the share of 33.3%.
    int capricorne = 0;
    for (const TFicheClient& r : trois) capricorne += SigneStat(Longitude(r, "0")) == 10;
    ASSERT_EQ(capricorne, 1);
    Fichier("trois.thz", trois);
    TFormStat* f = Valide({"trois.thz"});
    Signe(f, 1, {10});
    EXPECT_TRUE(TextesMessages().empty());
    // The first criterion has nothing to combine with, so its operator cell stays empty although
    // the window's operator is "Ou".
    EXPECT_EQ(Log(f, 0, 0), "");
    EXPECT_EQ(Log(f, 1, 0), "A");
    EXPECT_EQ(Log(f, 2, 0), "En signe");
    EXPECT_EQ(Log(f, 3, 0), "j");
    EXPECT_EQ(Log(f, 4, 0), "1");
    EXPECT_EQ(Log(f, 5, 0), "33.3%");
    EXPECT_EQ(Noms(f), std::set<std::string>{"Hiver,Anne"});
    EXPECT_EQ(f->Gridclient->RowCount(), 1);
    // Rows are numbered again in each result: the remaining record gets number 1 whatever its
    // place in the working set.
    EXPECT_EQ(f->Gridclient->Cells(0, 0).toStdString(), "1");
}

TEST_F(Statistiques, CountsAgreeWithSwetestPositions)
{
    const std::vector<TFicheClient> serie = Serie();
    Fichier("serie.thz", serie);
    // name -> swetest rows: the Sun to Pluto (rows 0..9, longitude and speed), the true node
    // (row 10), the Placidus cusps 1..12 (rows 11..22).
    std::map<std::string, std::vector<std::vector<double>>> swe;
    // The expected results are worked out from these rows with separate formulas, not with
    // SigneStat, PosEnMaison or the other functions of the window, so an error there cannot hide
    // by appearing on both sides.
    for (const TFicheClient& r : serie) swe[r.Nom] = Swe(r, "0123456789t", true);
    // Points are numbered from 1 as in the window, bodies from row 0, hence p - 1. For cusps,
    // house 1 is row 11, hence 10 + h.
    auto planete = [&](const std::string& n, int p) { return swe[n][p - 1][0]; };
    auto vitesse = [&](const std::string& n, int p) { return swe[n][p - 1][1]; };
    auto cuspide = [&](const std::string& n, int h) { return swe[n][10 + h][0]; };
    // The modern rulers, Aries to Pisces: Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Pluto,
    // Jupiter, Saturn, Uranus, Neptune.
    const int maitre[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    // Holds for longitudes from 0 up to but not including 360: 359.9 gives 12, whereas 360 would
    // give 13.
    auto signe = [](double degres) { return static_cast<int>(degres / 30) + 1; };
    const auto maison = [&](const std::string& n, double x) {
        // A cusp belongs to the house it opens.
        for (int h = 1; h <= 12; ++h) {
            // House 12 ends where house 1 starts, so the next cusp wraps to 1.
            const double debut = cuspide(n, h), fin = cuspide(n, h == 12 ? 1 : h + 1);
            // Both distances are measured forward from the opening cusp, and adding 720 keeps fmod
            // away from negative values. With a house from 350° to 20° and x at 5°, the distance
            // is 15 against a width of 30, so x is inside; at the end cusp itself the two are
            // equal and x goes to the next house.
            if (std::fmod(x - debut + 720, 360) < std::fmod(fin - debut + 720, 360)) return h;
        }
        return 0;
    };
    const auto enAspect = [&](double a, double b, std::vector<double> angles) {
        // The 8° limit is the orb set in SetUp for all the aspects, and it is inclusive.
        for (double angle : angles)
            if (std::fabs(SeparationDegres(a, b) - angle) <= 8) return true;
        return false;
    };

    // Each case pairs two roads to one answer: lancer drives the window, and attendu decides from
    // the swetest rows whether the named record should be found.
    struct Cas {
        const char* quoi;
        std::function<void(TFormStat*)> lancer;
        std::function<bool(const std::string&)> attendu;
    };
    // The predicates capture the lambdas above by reference, so this table has to stay in the same
    // scope as they do.
    const std::vector<Cas> cas = {
        {"Soleil en signes de feu", [](TFormStat* f) { Signe(f, 1, {1, 5, 9}); },
         [&](const std::string& n) { int s = signe(planete(n, 1)); return s == 1 || s == 5 || s == 9; }},
        {"Lune en signe d'eau, décan 2", [](TFormStat* f) { Signe(f, 2, {4, 8, 12}, 2); },
         [&](const std::string& n) {
             // The bounds repeat the rule of DecanStat: the second decan runs from just over 10°
             // to 20° included, counted from the start of the sign.
             const double l = planete(n, 2);
             const int s = signe(l);
             return (s == 4 || s == 8 || s == 12) && l - 30 * (s - 1) > 10 && l - 30 * (s - 1) <= 20;
         }},
        {"Ascendant de la première moitié", [](TFormStat* f) { Signe(f, 11, {1, 2, 3, 4, 5, 6}); },
         [&](const std::string& n) { return signe(cuspide(n, 1)) <= 6; }},
        {"Mercure rétrograde",
         [](TFormStat* f) {
             // Retrogradation needs no panel: the button runs the criterion directly on the point
             // chosen first. The expected answer is a negative speed.
             Choisir(f->RadioGroupPl1, 3);
             QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton);
         },
         [&](const std::string& n) { return vitesse(n, 3) < 0; }},
        {"Mars rétrograde",
         [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 5);
             QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton);
         },
         [&](const std::string& n) { return vitesse(n, 5) < 0; }},
        {"Noeud nord rétrograde",
         [](TFormStat* f) {
             // Point 13 is the north node in the window but row 10 in the swetest answer, so the
             // predicate reads the row directly instead of going through vitesse.
             Choisir(f->RadioGroupPl1, 13);
             QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton);
         },
         [&](const std::string& n) { return swe[n][10][1] < 0; }},
        {"Soleil en maisons 1 à 6",
         [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 1);
             // Opening the house panel makes the shared button BtnMaisonOuSigne run the house
             // criterion instead of the sign one.
             QTest::mouseClick(f->BtnMaison, Qt::LeftButton);
             Cocher(f->CheckListBoxMaison, {1, 2, 3, 4, 5, 6});
             QTest::mouseClick(f->BtnMaisonOuSigne, Qt::LeftButton);
         },
         [&](const std::string& n) { return maison(n, planete(n, 1)) <= 6; }},
        {"Soleil carré ou trigone à Mars",
         [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 1);
             Choisir(f->RadioGroupPL2, 5);
             // Items 5 and 6 of the list are the square and the trine, matching the 90 and 120 of
             // the predicate.
             Cocher(f->CheckListBoxAspect, {5, 6});
             QTest::mouseClick(f->BtnAspects, Qt::LeftButton);
         },
         [&](const std::string& n) { return enAspect(planete(n, 1), planete(n, 5), {90, 120}); }},
        {"Lune sur l'axe Soleil/Jupiter",
         [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 1);
             Choisir(f->RadioGroupPL2, 6);
             QTest::mouseClick(f->BtnClr4, Qt::LeftButton);
             Choisir(f->RadioGroupPlaneteMP, 2);
             QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
         },
         [&](const std::string& n) {
             // The arc runs forward from the Sun to Jupiter, from 0 to 360. Past 180 the half-arc
             // point lies on the far side, so half a turn is added. With the Sun at 350° and
             // Jupiter at 10°, the arc is 20 and m is 360°, that is 0°. Both ends of the axis are
             // then tested with the 2° orb.
             const double a = planete(n, 1), arc = std::fmod(planete(n, 6) - a + 360, 360);
             const double m = arc > 180 ? a + arc / 2 + 180 : a + arc / 2;
             return SeparationDegres(m, planete(n, 2)) <= 2 || SeparationDegres(m + 180, planete(n, 2)) <= 2;
         }},
        {"Maître de la maison 1 en maison 10",
         [](TFormStat* f) {
             QTest::mouseClick(f->BtnClrMsEnMs, Qt::LeftButton);
             // These two groups count from 0, so button 0 is house 1 and, on the next line, button
             // 9 is house 10.
             CliquerBouton(f->RadioGroup1, 0);
             CliquerBouton(f->RadioGroupMs, 9);
             QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
         },
         [&](const std::string& n) { return maison(n, planete(n, maitre[signe(cuspide(n, 1))])) == 10; }},
        {"Maître de la maison 10 dans les six premiers signes",
         [](TFormStat* f) {
             // BitBtn1 serves both ruler criteria, in house and in sign. The button pressed here
             // decides which one it runs.
             QTest::mouseClick(f->BtnClrMaitreMaisEnSigne, Qt::LeftButton);
             CliquerBouton(f->RadioGroup1, 9);
             Cocher(f->CheckListBoxSigneBis, {1, 2, 3, 4, 5, 6});
             QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
         },
         [&](const std::string& n) { return signe(planete(n, maitre[signe(cuspide(n, 10))])) <= 6; }},
        {"Maître de la maison 1 en aspect majeur au Soleil",
         [](TFormStat* f) {
             QTest::mouseClick(f->BtnClr2, Qt::LeftButton);
             CliquerBouton(f->RadioGroupPLMaitre, 0);
             Choisir(f->RadioGroupAspectVers, 1);
             // Items 1, 4, 5, 6 and 9 are the angles 0, 60, 90, 120 and 180 of the predicate.
             Cocher(f->CheckListBoxAspDuMaitre, {1, 4, 5, 6, 9});
             QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
         },
         [&](const std::string& n) {
             // An Ascendant in Leo makes the Sun its own ruler: such a record never passes.
             const int r = maitre[signe(cuspide(n, 1))];
             return r != 1 && enAspect(planete(n, r), planete(n, 1), {0, 60, 90, 120, 180});
         }},
    };
    for (const Cas& c : cas) {
        EffacerMessagesEnregistres();
        // A fresh window per case makes the criterion the first one, so it applies to the 24
        // records and is logged on row 0, untouched by the case before.
        TFormStat* f = Valide({"serie.thz"});
        c.lancer(f);
        EXPECT_TRUE(TextesMessages().empty()) << c.quoi;
        std::set<std::string> attendus;
        for (const TFicheClient& r : serie)
            if (c.attendu(r.Nom)) attendus.insert(r.Nom);
        EXPECT_EQ(Noms(f), attendus) << c.quoi;
        EXPECT_EQ(Log(f, 4, 0), std::to_string(attendus.size())) << c.quoi;
    }
    // The fixture reaches the cases it is meant for: an Ascendant in Leo, a ruler of Scorpio,
    // Aquarius or Pisces on the MC.
    bool lion = false, moderne = false;
    // Without this check a change to the dates in Serie could remove the special cases while the
    // comparisons above still passed.
    for (const TFicheClient& r : serie) {
        lion |= signe(cuspide(r.Nom, 1)) == 5;
        moderne |= signe(cuspide(r.Nom, 10)) >= 11 || signe(cuspide(r.Nom, 10)) == 8;
    }
    EXPECT_TRUE(lion);
    EXPECT_TRUE(moderne);
}

TEST_F(Statistiques, OperatorsCombineAsUnionIntersectionAndDifference)
{
    const std::vector<TFicheClient> serie = Serie();
    Fichier("serie.thz", serie);
    std::map<std::string, int> soleil, lune;
    for (const TFicheClient& r : serie) {
        // One call returns both bodies: row 0 is the Sun and row 1 the Moon.
        const auto s = Swe(r, "01");
        soleil[r.Nom] = SigneStat(s[0][0]);
        lune[r.Nom] = SigneStat(s[1][0]);
    }
    // Gives the expected set for a combined condition, written as plain logic over the two sign
    // tables.
    auto quels = [&](auto test) {
        std::set<std::string> e;
        for (const TFicheClient& r : serie)
            if (test(r.Nom)) e.insert(r.Nom);
        return e;
    };
    auto premiere = [&](const std::string& n) { return soleil[n] <= 6; };
    auto seconde = [&](const std::string& n) { return lune[n] % 2 == 1; };

    TFormStat* f = Valide({"serie.thz"});
    QTest::mouseClick(f->BtnSauf, Qt::LeftButton);  // the first criterion adds, whatever the operator
    Signe(f, 1, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Noms(f), quels(premiere));
    EXPECT_EQ(Log(f, 0, 0), "");

    // An operator is chosen before its criterion and then stays in force until another is pressed.
    QTest::mouseClick(f->BtnAnd, Qt::LeftButton);
    Signe(f, 2, {1, 3, 5, 7, 9, 11});
    EXPECT_EQ(Noms(f), quels([&](auto n) { return premiere(n) && seconde(n); }));
    EXPECT_EQ(Log(f, 0, 1), "Et");

    QTest::mouseClick(f->BtnOr, Qt::LeftButton);
    Signe(f, 1, {7, 8});
    // A union looks beyond the last result: records that "Et" had dropped come back if their Sun
    // is in sign 7 or 8, so the criterion must run over the full working set.
    auto union_ = [&](const std::string& n) { return (premiere(n) && seconde(n)) || soleil[n] == 7 || soleil[n] == 8; };
    EXPECT_EQ(Noms(f), quels(union_));
    EXPECT_EQ(Log(f, 0, 2), "Ou");

    // "Sauf" after the rows were re-sorted by two other columns.
    const int n = f->Gridclient->RowCount();
    // Enough rows are needed for a sort to be able to change their order, which the assertion
    // after the two clicks then confirms.
    ASSERT_GE(n, 3);
    const std::vector<std::string> avantTri = OrdreNoms(f);
    CliquerEntete(f->Gridclient, 4);
    CliquerEntete(f->Gridclient, 2);
    ASSERT_NE(OrdreNoms(f), avantTri);
    // With the rows moved, the exclusion gives the right set only if records are matched by what
    // they are and not by their former row numbers.
    QTest::mouseClick(f->BtnSauf, Qt::LeftButton);
    Signe(f, 2, {1, 3, 5});
    auto final_ = [&](const std::string& nom) { return union_(nom) && !(lune[nom] == 1 || lune[nom] == 3 || lune[nom] == 5); };
    EXPECT_EQ(Noms(f), quels(final_));
    EXPECT_EQ(Log(f, 0, 3), "Sauf");
    EXPECT_EQ(Log(f, 4, 3), std::to_string(quels(final_).size()));
    EXPECT_EQ(static_cast<size_t>(f->Gridclient->RowCount()), quels(final_).size());

    // The sixth criterion appends a sixth log row; the fifth fills the last prepared one.
    Signe(f, 1, {});
    // Four criteria are logged so far. The fifth takes row 4, the last of the five blank rows
    // prepared by the validation, so the grid keeps its size; the next one must add a row.
    EXPECT_EQ(f->GridTreatment->RowCount(), 5);
    Signe(f, 1, {});
    EXPECT_EQ(f->GridTreatment->RowCount(), 6);
    EXPECT_EQ(Log(f, 2, 5), "En signe");

    // A new validation starts afresh and keeps the operator.
    QTest::mouseClick(f->BtnValider, Qt::LeftButton);
    EXPECT_EQ(f->GridTreatment->RowCount(), 5);
    EXPECT_EQ(Log(f, 2, 0), "");
    EXPECT_EQ(f->LabelOperateur->text().toStdString(), "Sauf");
    EXPECT_EQ(f->Gridclient->RowCount(), 24);
}

TEST_F(Statistiques, AndAfterAnEmptyResultLogsZero)
{
    Fichier("serie.thz", Serie());
    TFormStat* f = Valide({"serie.thz"});
    Signe(f, 1, {});  // no sign ticked: nothing passes
    EXPECT_EQ(Log(f, 4, 0), "0");
    EXPECT_EQ(Log(f, 5, 0), "0.0%");
    // Intersecting an empty result with twelve ticked signs must stay empty. An empty last result
    // must not be mistaken for a first criterion, which would bring back the 24 records.
    QTest::mouseClick(f->BtnAnd, Qt::LeftButton);
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(f->Gridclient->RowCount(), 0);
    EXPECT_EQ(Log(f, 4, 1), "0");
    EXPECT_EQ(Log(f, 5, 1), "0.0%");
}

TEST_F(Statistiques, AnEmptyWorkingSetSharesAsZero)
{
    Fichier("vide.thz", {});  // only the end-of-file record
    TFormStat* f = Valide({"vide.thz"});
    EXPECT_EQ(f->EditNbreFiches->text().toStdString(), "0");
    EXPECT_EQ(f->Gridclient->RowCount(), 0);
    // Twelve ticked signs would accept any readable record, so the zero comes from the empty
    // working set, and the share has to be formed with a base of 0.
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(Log(f, 4, 0), "0");
    EXPECT_EQ(Log(f, 5, 0), "0.0%");
}

TEST_F(Statistiques, RefusalsChangeNothing)
{
    Fichier("serie.thz", Serie());
    // Points 1 and 2 are the Sun and Moon, 11 and 12 the Ascendant and MC. The cases cover the
    // checks of each search, and the texts are compared exactly, down to the double space in one
    // of them.
    const struct {
        const char* message;
        std::function<void(TFormStat*)> lancer;
    } cas[] = {
        {"Cette planète ou point ne peut pas être rétrograde !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 1); QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton); }},
        {"Cette planète ou point ne peut pas être rétrograde !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 2); QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton); }},
        {"Cette planète ou point ne peut pas être rétrograde !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 12); QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton); }},
        {"On ne calcule pas la position de l'Asc ou du MC en maison !",
         [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 11);
             QTest::mouseClick(f->BtnMaison, Qt::LeftButton);
             QTest::mouseClick(f->BtnMaisonOuSigne, Qt::LeftButton);
         }},
        {"Les deux planètes doivent être différentes !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 5); Choisir(f->RadioGroupPL2, 5); QTest::mouseClick(f->BtnAspects, Qt::LeftButton); }},
        {"Limitez la première planète  à Pluton !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 11); QTest::mouseClick(f->BtnClr4, Qt::LeftButton); QTest::mouseClick(f->BitBtn7, Qt::LeftButton); }},
        {"Limitez la deuxième planète à Pluton !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 1); Choisir(f->RadioGroupPL2, 16); f->RechercherMiPoints(); }},
        {"Les deux planètes doivent être différentes !",
         [](TFormStat* f) { Choisir(f->RadioGroupPl1, 4); Choisir(f->RadioGroupPL2, 4); f->RechercherMiPoints(); }},
        {"Le point central doit être différent des deux points de départ !",
         [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 1);
             Choisir(f->RadioGroupPL2, 2);
             // The central point is chosen on its panel, which its button opens.
             QTest::mouseClick(f->BtnClr4, Qt::LeftButton);
             Choisir(f->RadioGroupPlaneteMP, 2);
             QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
         }},
    };
    for (const auto& c : cas) {
        TFormStat* f = Valide({"serie.thz"});
        // One criterion is run first so that there is a result and a log row to damage: a refusal
        // on a blank window could clear things without being noticed.
        Signe(f, 1, {1, 2, 3});
        const std::vector<QString> avant = Lignes(f);
        const int lignes = f->Gridclient->RowCount();
        // Clearing comes after the preparatory criterion, so the list then holds the refusal
        // alone.
        EffacerMessagesEnregistres();
        c.lancer(f);
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{c.message});
        // The count of criteria stays at 1 and log row 1 stays blank, so a refused run leaves no
        // half-written entry for the next criterion to follow.
        EXPECT_EQ(f->NbCriteres, 1) << c.message;
        EXPECT_EQ(Log(f, 2, 1), "") << c.message;
        EXPECT_EQ(f->Gridclient->RowCount(), lignes) << c.message;
        EXPECT_EQ(Lignes(f), avant) << c.message;
    }
    // Both first-planet and second-planet warnings show before the run ends.
    TFormStat* f = Valide({"serie.thz"});
    // Points 12 and 13 both lie past Pluto, point 10. The two checks do not stop at the first
    // failure, so the list must hold both messages, in this order.
    EffacerMessagesEnregistres();
    Choisir(f->RadioGroupPl1, 12);
    Choisir(f->RadioGroupPL2, 13);
    f->RechercherMiPoints();
    EXPECT_EQ(TextesMessages(), (std::vector<std::string>{"Limitez la première planète  à Pluton !",
                                                  "Limitez la deuxième planète à Pluton !"}));
    EXPECT_EQ(f->NbCriteres, 0);
}

TEST_F(Statistiques, LogTextsOfEachCriterion)
{
    Fichier("serie.thz", Serie());
    TFormStat* f = Valide({"serie.thz"});
    // The criteria follow one another in a single window, so each block leaves its choices behind
    // and must set every option its own log text depends on.
    Signe(f, 16, {1, 12}, 3);
    QTest::mouseClick(f->BtnMaison, Qt::LeftButton);
    Choisir(f->RadioGroupPl1, 4);
    Cocher(f->CheckListBoxMaison, {1, 5, 10});
    QTest::mouseClick(f->BtnMaisonOuSigne, Qt::LeftButton);
    QTest::mouseClick(f->BtnClrMaitreMaisEnSigne, Qt::LeftButton);
    CliquerBouton(f->RadioGroup1, 6);
    Cocher(f->CheckListBoxSigneBis, {2, 3});
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    Choisir(f->RadioGroupPl1, 1);
    Choisir(f->RadioGroupPL2, 18);
    Cocher(f->CheckListBoxAspect, {1, 9});
    // The narrow orb changes the logged text to "Aspect serré à".
    f->CheckBoxSmallOrb2->setChecked(true);
    QTest::mouseClick(f->BtnAspects, Qt::LeftButton);
    QTest::mouseClick(f->BtnClr2, Qt::LeftButton);
    CliquerBouton(f->RadioGroupPLMaitre, 9);
    Choisir(f->RadioGroupAspectVers, 16);
    Cocher(f->CheckListBoxAspDuMaitre, {4});
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(f->BtnClrMsEnMs, Qt::LeftButton);
    CliquerBouton(f->RadioGroup1, 3);
    CliquerBouton(f->RadioGroupMs, 11);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    Choisir(f->RadioGroupPl1, 3);
    Choisir(f->RadioGroupPL2, 10);
    QTest::mouseClick(f->BtnClr4, Qt::LeftButton);
    Choisir(f->RadioGroupPlaneteMP, 12);
    QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
    QTest::mouseClick(f->BtnClr3, Qt::LeftButton);
    Choisir(f->RadioGroupPl1, 16);
    Choisir(f->RadioGroupTerme, 6);
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(TextesMessages().empty());
    // The log writes points, signs and aspects as single letters. Signs run from a, so {1, 12}
    // gives "al"; aspects run from m, so 4 gives "p" and {1, 9} gives "mu"; points are capitals, 3
    // giving "C". "L=C/J" reads as centre 12 on the axis of 3 and 10. House numbers stay figures.
    const std::vector<std::vector<std::string>> attendu = {
        {"", "Q", "En signe,  décan : 3", "al"},
        {"Ou", "D", "En maison", "1 5 10 "},
        {"Ou", "", "Maître de Ms 7 en signe", "bc"},
        {"Ou", "A", "Aspect serré à", "S mu"},
        {"Ou", "", "Maître de Ms10 en aspect à", "Q p"},
        {"Ou", "", "Maître Ms 4", " 12"},
        {"Ou", "L=C/J", "Mi-point à 360°, Orbe : 2°", ""},
        {"Ou", "Q", "En terme de ", "F"},
    };
    // Eight criteria exceed the five prepared rows, so three were added. The size is asserted
    // before the cells are read.
    ASSERT_EQ(f->GridTreatment->RowCount(), 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Log(f, c, r), attendu[r][c]) << r << "," << c;
}

TEST_F(Statistiques, TermsAreFilledWhenNoneAreInForce)
{
    const std::vector<TFicheClient> serie = Serie();
    Fichier("serie.thz", serie);
    // The Egyptian ruler of the Sun's whole degree, from the published table, by hand.
    // Ptolemy's Tetrabiblos I.20, the Egyptian terms: end degree and ruler, Aries first.
    const int fins[] = {6,   12,  20,  25,  30,  38,  44,  52,  57,  60,  66,  72,  77,  84,  90,
                        97,  103, 109, 116, 120, 126, 131, 138, 144, 150, 157, 167, 171, 178, 180,
                        186, 194, 201, 208, 210, 217, 221, 229, 234, 240, 252, 257, 261, 266, 270,
                        277, 284, 292, 296, 300, 307, 313, 320, 325, 330, 342, 346, 349, 358, 360};
    // Ruler of the term ending at the same index of fins, in the window's point numbers: 3
    // Mercury, 4 Venus, 5 Mars, 6 Jupiter, 7 Saturn. Five entries per sign make 60, and both
    // arrays must keep the same order.
    const int maitres[] = {6, 4, 3, 5, 7, 4, 3, 6, 7, 5, 3, 6, 4, 5, 7, 5, 4, 3, 6, 7,
                           6, 4, 7, 3, 5, 3, 4, 6, 5, 7, 7, 3, 6, 4, 5, 5, 4, 3, 6, 7,
                           6, 4, 3, 7, 5, 3, 6, 4, 7, 5, 3, 4, 6, 5, 7, 4, 6, 3, 5, 7};
    std::set<std::string> attendus;
    for (const TFicheClient& r : serie) {
        // Terms are looked up on the whole degree and their ends are exclusive. A Sun at 281.9°
        // gives 281; the first end above it is 284, at index 46, whose ruler is 6, so the record
        // is expected. Degree 6 already belongs to the second term.
        const int degre = static_cast<int>(Longitude(r, "0"));
        int i = 0;
        while (fins[i] <= degre) ++i;
        if (maitres[i] == 6) attendus.insert(r.Nom);
    }
    // An empty expected set would let a search that finds nothing pass.
    ASSERT_FALSE(attendus.empty());
    // Entries 1 to 60 are blanked to represent terms not yet loaded. The search can match the
    // table above only if the program fills them in from the Egyptian set.
    for (int i = 1; i <= 60; ++i) TermesCourants[i] = {0, 0};
    TermesEgyptiens = true;
    TFormStat* f = Valide({"serie.thz"});
    QTest::mouseClick(f->BtnClr3, Qt::LeftButton);
    Choisir(f->RadioGroupPl1, 1);
    Choisir(f->RadioGroupTerme, 6);
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(Noms(f), attendus);
}

TEST_F(Statistiques, SavingWritesTheRowsInGridOrder)
{
    Fichier("serie.thz", Serie());
    TFormStat* f = Valide({"serie.thz"});
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    const int n = f->Gridclient->RowCount();
    ASSERT_GE(n, 3);
    // Sorted by name, the grid no longer shows the rows in the order they were found.
    const std::vector<std::string> trouves = OrdreNoms(f);
    CliquerEntete(f->Gridclient, 1);
    const std::vector<std::string> ordre = OrdreNoms(f);
    // If the click left the order as it was, the later comparison could not tell grid order from
    // the order of discovery.
    ASSERT_NE(ordre, trouves);

    // The spaces around the name must be trimmed and the extension added, as the file is looked
    // for under "Res.thz".
    PreparerSaisies({"  Res "});
    f->Enregistrer1->trigger();
    EXPECT_TRUE(Avertissements().empty());
    ASSERT_TRUE(fs::exists(dossier / "Res.thz"));
    // Each record takes 265 bytes, so the size shows that n records and no closing record were
    // written.
    EXPECT_EQ(fs::file_size(dossier / "Res.thz"), static_cast<uintmax_t>(n) * 265);
    const std::vector<TFicheClient> lues = Records("Res.thz");
    ASSERT_EQ(lues.size(), static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        EXPECT_EQ(lues[r].Nom, ordre[r]);
        EXPECT_FALSE(EstFicheFinDeFichier(lues[r]));
    }
    const std::vector<TFicheClient> serie = Serie();
    // Whole records are compared here, so a field lost or changed on the way through the grid
    // would show even with the right name.
    for (const TFicheClient& r : lues) EXPECT_NE(std::find(serie.begin(), serie.end(), r), serie.end()) << r.Nom;

    // Over an existing file: "Non" keeps it, "Oui" replaces it.
    QTest::mouseClick(f->BtnAnd, Qt::LeftButton);
    // Intersecting with a criterion nobody passes empties the grid, so the following saves try to
    // put an empty list over a full file.
    Signe(f, 1, {});
    ASSERT_EQ(f->Gridclient->RowCount(), 0);
    EffacerMessagesEnregistres();
    PreparerSaisies({"Res"});
    PreparerReponses({ReponseMessage::Non});
    f->Enregistrer1->trigger();
    // The name box counts as the first recorded message, and the question about replacing the file
    // is the second, at index 1.
    ASSERT_EQ(MessagesEnregistres().size(), 2u);
    EXPECT_EQ(MessagesEnregistres()[1].boutons, BoutonsMessage::OuiNon);
    EXPECT_EQ(fs::file_size(dossier / "Res.thz"), static_cast<uintmax_t>(n) * 265);
    EffacerMessagesEnregistres();
    PreparerSaisies({"Res"});
    PreparerReponses({ReponseMessage::Oui});
    // The bytes are taken before the rewrite, since afterwards the backup is the one place they
    // remain.
    const std::string remplace = Octets("Res.thz");
    f->Enregistrer1->trigger();
    EXPECT_EQ(fs::file_size(dossier / "Res.thz"), 0u);
    // The replaced file stays whole in its backup copy, as every rewrite of a chart file keeps it.
    ASSERT_TRUE(fs::exists(dossier / "Res.thz.bak"));
    EXPECT_EQ(Octets("Res.thz.bak"), remplace);
    EXPECT_EQ(remplace.size(), static_cast<size_t>(n) * 265);

    // A file that cannot be rewritten (read-only here; a full disk takes the same road): the box
    // names it and says the list was not saved, and the file keeps what it held.
    fs::permissions(dossier / "Res.thz", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EffacerMessagesEnregistres();
    PreparerSaisies({"Res"});
    PreparerReponses({ReponseMessage::Oui});
    f->Enregistrer1->trigger();
    // The rights are given back before the assertions, so a fatal failure cannot leave a read-only
    // file behind in the test folder.
    fs::permissions(dossier / "Res.thz", fs::perms::owner_all);
    // Three boxes in order: the file name, the question about replacing, then the error at index
    // 2.
    ASSERT_EQ(MessagesEnregistres().size(), 3u);
    EXPECT_EQ(MessagesEnregistres()[2].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[2].texte.find("Res.thz : "), std::string::npos) << MessagesEnregistres()[2].texte;
    EXPECT_NE(MessagesEnregistres()[2].texte.find("\r\nLes fiches de la liste n'ont pas été enregistrées dans Res.thz."),
              std::string::npos)
        << MessagesEnregistres()[2].texte;
    EXPECT_EQ(fs::file_size(dossier / "Res.thz"), 0u);
}

// Records of an old file that the entry window would refuse (a zone no reader takes) are not
// copied into the new file without a word: "Enregistrer" writes the others and names each one
// left out, with the field at fault; a list of refused records only writes nothing.
TEST_F(Statistiques, SavingLeavesOutTheRecordsNoReaderAcceptsAndSaysWhich)
{
    auto zone = [](const std::string& nom, const std::string& fuseau) {
        TFicheClient f = Fiche(nom, "02/01/1990", "13h30m00");
        f.Fuseau = fuseau;
        return f;
    };
    const std::vector<TFicheClient> bonnes = {Fiche("Bon,Un", "02/01/1990", "13h30m00"),
                                              Fiche("Bon,Deux", "03/04/1975", "08h15m00")};
    std::vector<TFicheClient> toutes = bonnes;
    // Four zones and, below, one latitude past 90° make five refused records against two good
    // ones. The zone is put into the name too, so each message can be matched with its record.
    for (const char* fuseau : {"25", "+5:30", "abc", "14.30"}) toutes.push_back(zone(std::string("Zone,") + fuseau, fuseau));
    TFicheClient lat = Fiche("Lieu,Faux", "02/01/1990", "13h30m00", "95.00");
    toutes.push_back(lat);
    Fichier("melange.thz", toutes);
    TFormStat* f = Valide({"melange.thz"});
    // Validation keeps the seven records: the bad ones are sorted out at saving, not when the
    // files are read.
    ASSERT_EQ(f->Gridclient->RowCount(), static_cast<int>(toutes.size()));

    EffacerMessagesEnregistres();
    PreparerSaisies({"Res"});
    f->Enregistrer1->trigger();
    ASSERT_EQ(Avertissements().size(), 1u);
    const std::string texte = Avertissements()[0];
    // Searching backwards from position 0 and finding the text at 0 means that the message starts
    // with it.
    EXPECT_EQ(texte.rfind("5 fiches incorrectes n'ont pas été enregistrées dans Res.thz :", 0), 0u) << texte;
    for (const char* fuseau : {"25", "+5:30", "abc", "14.30"})
        EXPECT_NE(texte.find(std::string("« Zone,") + fuseau + " » : Fuseau : " + fuseau + " : fuseau incorrect"),
                  std::string::npos)
            << texte;
    EXPECT_NE(texte.find("« Lieu,Faux » : Latitude : 95.00 : valeur incorrecte"), std::string::npos) << texte;
    const std::vector<TFicheClient> lues = Records("Res.thz");
    ASSERT_EQ(lues.size(), bonnes.size());
    for (const TFicheClient& r : lues) EXPECT_NE(std::find(bonnes.begin(), bonnes.end(), r), bonnes.end()) << r.Nom;

    // Only refused records: no file.
    Fichier("faux.thz", {zone("Zone,Seule", "25")});
    TFormStat* g = Valide({"faux.thz"});
    ASSERT_EQ(g->Gridclient->RowCount(), 1);
    EffacerMessagesEnregistres();
    PreparerSaisies({"Rien"});
    g->Enregistrer1->trigger();
    ASSERT_EQ(Avertissements().size(), 1u);
    // With nothing left to write, the box still names the record and its fault, then says that no
    // file was made. This differs from saving an empty grid, which does write a file of zero
    // bytes.
    EXPECT_NE(Avertissements()[0].find("« Zone,Seule » : Fuseau : 25 : fuseau incorrect"), std::string::npos)
        << Avertissements()[0];
    EXPECT_NE(Avertissements()[0].find("Le fichier Rien.thz n'a pas été enregistré."), std::string::npos);
    EXPECT_FALSE(fs::exists(dossier / "Rien.thz"));
}

TEST_F(Statistiques, EmptyNamesAreRefused)
{
    Fichier("serie.thz", Serie());
    TFormStat* f = Valide({"serie.thz"});
    const std::set<std::string> avant = [&] {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dossier)) s.insert(e.path().filename().string());
        return s;
    }();
    // Reads the folder again on each call, for comparison with the list taken before the first
    // attempt.
    auto fichiers = [&] {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dossier)) s.insert(e.path().filename().string());
        return s;
    };
    // answers, messages
    const struct {
        // An empty first answer opens a second box, and a list that runs out of answers counts as
        // a cancelled box. A name made of blanks is refused at once, with the same sentence but
        // without the two line ends.
        std::vector<std::string> saisies;
        std::vector<std::string> messages;
    } cas[] = {
        {{"", ""}, {"Le nom du fichier ne peut être vide !\n\n"}},
        {{""}, {"Le nom du fichier ne peut être vide !\n\n"}},  // second box cancelled
        {{}, {}},                                                 // first box cancelled
        {{"   "}, {"Le nom du fichier ne peut être vide !"}},
        {{"\t "}, {"Le nom du fichier ne peut être vide !"}},
    };
    for (const auto& c : cas) {
        EffacerMessagesEnregistres();
        PreparerSaisies(c.saisies);
        f->Enregistrer1->trigger();
        EXPECT_EQ(Avertissements(), c.messages);
        // A refused or cancelled save must leave no trace in the folder, not even an empty file or
        // a backup.
        EXPECT_EQ(fichiers(), avant);
    }
    // A name given in the second box is saved.
    EffacerMessagesEnregistres();
    PreparerSaisies({"", "Second"});
    f->Enregistrer1->trigger();
    EXPECT_TRUE(fs::exists(dossier / "Second.thz"));
}

TEST_F(Statistiques, EachWindowKeepsItsOwnWorkingSetAndWritesNoWorkingFile)
{
    Fichier("a.thz", {Fiche("Un,Un", "02/01/1990", "13h30m00"), Fiche("Deux,Deux", "02/05/1990", "13h30m00")});
    Fichier("b.thz", {Fiche("Trois,Trois", "02/01/1990", "13h30m00")});
    auto dossierActuel = [&] {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dossier)) s.insert(e.path().filename().string());
        return s;
    };
    const std::set<std::string> avant = dossierActuel();
    TFormStat* premiere = Valide({"a.thz"});
    Signe(premiere, 1, {10});
    // The state of the first window is noted before the second is opened, since a working set
    // shared between the two would be overwritten by the next validation.
    const QString source = premiere->EditNbreFiches->text();
    const std::vector<QString> provisoire = Lignes(premiere);

    TFormStat* seconde = Valide({"b.thz"});
    Signe(seconde, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(Noms(seconde), std::set<std::string>{"Trois,Trois"});
    EXPECT_EQ(premiere->EditNbreFiches->text(), source);
    EXPECT_EQ(Lignes(premiere), provisoire);

    // The first window goes on from its own result, "Et" from its own last result.
    QTest::mouseClick(premiere->BtnOr, Qt::LeftButton);
    Signe(premiere, 1, {2});
    // Sign 2 adds the record of 2 May. It comes from the first window's own two records, although
    // the second window validated another file in between.
    EXPECT_EQ(Noms(premiere), (std::set<std::string>{"Un,Un", "Deux,Deux"}));
    QTest::mouseClick(premiere->BtnAnd, Qt::LeftButton);
    Signe(premiere, 1, {10});
    EXPECT_EQ(Noms(premiere), std::set<std::string>{"Un,Un"});
    // Nothing was written into the program folder.
    EXPECT_EQ(dossierActuel(), avant);
}

namespace {

// The first list goes into a.thz and the second into b.thz. Their sizes differ, 2 and 3, so the
// count in each answer shows whose working set was used.
const std::vector<std::vector<TFicheClient>> FichesDeuxCopies = {
    {Fiche("Un,Un", "02/01/1990", "13h30m00"), Fiche("Deux,Deux", "02/05/1990", "13h30m00")},
    {Fiche("Trois,Trois", "02/01/1990", "13h30m00"), Fiche("Quatre,Quatre", "20/08/1972", "22h10m00"),
     Fiche("Cinq,Cinq", "15/05/1985", "08h00m00")}};

// One copy of the program with its statistics window: "valider <file>", then "signes <n,...>"
// for a criterion on the Sun's sign, "et" for the operator; each answer lists the names found.
class StatistiquesCopie : public Statistiques {
public:
    // Runs one text command and returns a text answer, so the test can steer a copy it cannot
    // reach through pointers. A "valider" step has to come first, as it creates the window the
    // other steps use. The class derives from the fixture to borrow its static helpers; no fixture
    // object is built on this road.
    static std::string Etape(const std::string& etape)
    {
        // Kept from one step to the next, so the window and its last result last as long as the
        // copy does.
        static TFormStat* f = nullptr;
        auto noms = [] {
            std::string t;
            for (const std::string& n : Noms(f)) t += n + ";";
            // Names come in sorted order because Noms returns a set, followed by the size of the
            // working set: "Deux,Deux;Un,Un; sur 2".
            return t + " sur " + f->EditNbreFiches->text().toStdString();
        };
        if (etape.rfind("valider ", 0) == 0) {
            // The settings of SetUp are repeated because a copy starts without it.
            SystemeMaisons = 1;
            NoeudsVrais = true;
            for (int k = 1; k <= 14; ++k) OrbesAspects[k] = static_cast<float>(8 * DegVersRad);
            f = CreerFenetrePretee<TFormStat>();
            Cocher(f, QString::fromStdString(etape.substr(8)).toUpper().toStdString());
            QTest::mouseClick(f->BtnValider, Qt::LeftButton);
            return noms();
        }
        if (etape == "et") {
            QTest::mouseClick(f->BtnAnd, Qt::LeftButton);
            return "Et";
        }
        if (etape.rfind("signes ", 0) == 0) {
            std::vector<int> signes;
            std::stringstream liste(etape.substr(7));
            // The list is split on commas: "signes 10" gives one sign, "signes 1,2" gives two.
            // stoi throws on a piece that is not a number.
            for (std::string s; std::getline(liste, s, ',');) signes.push_back(std::stoi(s));
            Signe(f, 1, signes);
            return noms();
        }
        // An unknown step answers with a text that fails the caller's comparison, so a misspelt
        // command does not pass unnoticed.
        return "étape inconnue : " + etape;
    }
};

}  // namespace

// The name given to the macro must match the first argument of TCopieProgramme in the test below.
VESPRA_SCENARIO_COPIE(statistiques) { return StatistiquesCopie::Etape(etape); }

TEST_F(Statistiques, TwoProgramsOnOneFolderEachRunTheirOwnCriteriaOverTheirOwnRecords)
{
    // Two copies of the program, each with its window over its own file of the same folder,
    // validating and running criteria in turn: each criterion reads its own working set.
    Fichier("a.thz", FichesDeuxCopies[0]);
    Fichier("b.thz", FichesDeuxCopies[1]);
    TCopieProgramme a("statistiques", dossier), b("statistiques", dossier);
    EXPECT_EQ(a.Etape("valider a.thz"), "Deux,Deux;Un,Un; sur 2");
    // The steps alternate between the copies on purpose: anything they shared in the folder would
    // let this validation disturb the next answer of the first copy.
    EXPECT_EQ(b.Etape("valider b.thz"), "Cinq,Cinq;Quatre,Quatre;Trois,Trois; sur 3");
    EXPECT_EQ(a.Etape("signes 1,2,3,4,5,6,7,8,9,10,11,12"), "Deux,Deux;Un,Un; sur 2");
    EXPECT_EQ(b.Etape("signes 1,2,3,4,5,6,7,8,9,10,11,12"), "Cinq,Cinq;Quatre,Quatre;Trois,Trois; sur 3");
    // Then each narrows its own last result to the Sun in Capricorn.
    EXPECT_EQ(a.Etape("et"), "Et");
    EXPECT_EQ(b.Etape("et"), "Et");
    // The result narrows to one name while the figure after "sur" stays at 2, because a criterion
    // does not change the validated working set.
    EXPECT_EQ(a.Etape("signes 10"), "Un,Un; sur 2");
    EXPECT_EQ(b.Etape("signes 10"), "Trois,Trois; sur 3");
    EXPECT_EQ(a.Terminer(), 0);
    EXPECT_EQ(b.Terminer(), 0);
}

TEST_F(Statistiques, AnUnreadableRecordMatchesNothingAndIsNamedWithItsFile)
{
    Fichier("a.thz", {Fiche("Un,Un", "02/01/1990", "13h30m00"), Fiche("Bad,Bad", "ab/01/1990", "13h30m00")});
    Fichier("b.thz", {Fiche("Autre,Anne", "03/01/1990", "13h30m00"), Fiche("Pire,Paul", "02/01/19x0", "13h30m00")});
    TFormStat* f = Valide({"a.thz", "b.thz"});
    // Messages are cleared after the validation, so the single box counted below is the one shown
    // by the criterion.
    EffacerMessagesEnregistres();
    Signe(f, 1, {10});
    // Both good records have the Sun in Capricorn; the unreadable ones are in no result.
    EXPECT_EQ(Noms(f), (std::set<std::string>{"Un,Un", "Autre,Anne"}));
    EXPECT_EQ(Log(f, 2, 0), "En signe");
    EXPECT_EQ(Log(f, 4, 0), "2");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    const std::string& texte = MessagesEnregistres()[0].texte;
    EXPECT_NE(texte.find("2 fiches illisibles"), std::string::npos) << texte;
    EXPECT_NE(texte.find("« Bad,Bad » du fichier a.thz : ab/01/1990 : date incorrecte"), std::string::npos) << texte;
    EXPECT_NE(texte.find("« Pire,Paul » du fichier b.thz : 02/01/19x0 : date incorrecte"), std::string::npos) << texte;
    EXPECT_EQ(f->Gridclient->RowCount(), 2);

    // Under "Sauf" an unreadable record is not removed either; "Ou" adds it nowhere.
    QTest::mouseClick(f->BtnSauf, Qt::LeftButton);
    EffacerMessagesEnregistres();
    // Capricorn is the sign left out, so neither good record is removed and the result stays as it
    // was.
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12});
    EXPECT_EQ(Noms(f), (std::set<std::string>{"Un,Un", "Autre,Anne"}));
    EXPECT_TRUE(MessagesEnregistres().empty());  // the result holds no unreadable record
    QTest::mouseClick(f->BtnOr, Qt::LeftButton);
    EffacerMessagesEnregistres();
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(Noms(f), (std::set<std::string>{"Un,Un", "Autre,Anne"}));
    // "Ou" goes back to the full working set, which still holds the two unreadable records, so
    // they are reported again.
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
}

TEST_F(Statistiques, ARecordOutsideTheEphemerisOrOnADayThatDoesNotExistMatchesNothing)
{
    // Each of these days would once be computed as another day, or with its bodies at 0° Aries.
    const std::vector<std::pair<std::string, std::string>> mauvaises = {
        {"Loin,Futur", "01/01/9999"},  {"Bord,Futur", "01/01/5400"}, {"Avril,Trente", "31/04/2000"},
        {"Fevrier,Bissextil", "29/02/2001"}, {"Jour,Zero", "00/05/2000"}, {"Mois,Treize", "01/13/2000"},
        {"Annee,Zero", "01/01/0000"}};
    // The record of 31/12/5399 is the last accepted day, paired with 01/01/5400 among the bad ones
    // to fix the edge of the span.
    std::vector<TFicheClient> fiches = {Fiche("Bon,Hiver", "02/01/1990", "13h30m00"),
                                        Fiche("Bon,Ete", "20/08/1972", "22h10m00"),
                                        Fiche("Bon,Bordure", "31/12/5399", "12h00m00")};
    for (const auto& [nom, date] : mauvaises) fiches.push_back(Fiche(nom, date, "13h30m00"));
    Fichier("dates.thz", fiches);
    TFormStat* f = Valide({"dates.thz"});
    EffacerMessagesEnregistres();
    // Every sign ticked: a readable record cannot fail it, so only the bad dates stay out.
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(Noms(f), (std::set<std::string>{"Bon,Hiver", "Bon,Ete", "Bon,Bordure"}));
    EXPECT_EQ(Log(f, 4, 0), "3");
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    const std::string& texte = MessagesEnregistres()[0].texte;
    EXPECT_NE(texte.find("7 fiches illisibles"), std::string::npos) << texte;
    // The text searched stops at " : date " because two causes are possible, an impossible date or
    // one outside the ephemeris. One example of each is checked further down.
    for (const auto& [nom, date] : mauvaises)
        EXPECT_NE(texte.find("« " + nom + " » du fichier dates.thz : " + date + " : date "), std::string::npos)
            << nom << "\n" << texte;
    EXPECT_NE(texte.find("01/01/9999 : date hors des éphémérides"), std::string::npos) << texte;
    EXPECT_NE(texte.find("31/04/2000 : date incorrecte"), std::string::npos) << texte;

    // Aries alone, the sign such a record used to land in, holds none of them.
    TFormStat* belier = Valide({"dates.thz"});
    // The three good records have the Sun elsewhere, so an empty result shows that no bad date was
    // computed as 0°.
    Signe(belier, 1, {1});
    EXPECT_TRUE(Noms(belier).empty());
}

TEST_F(Statistiques, ARecordWithAnImpossibleTimeOrZoneIsSetApartWithoutABoxOfItsOwn)
{
    // 99h99m99 was once read as the next days, and a bad zone showed its own box per record,
    // naming neither the record nor the file, then counted as Greenwich.
    struct Cas {
        const char *nom, *heure, *fuseau, *cause;
    };
    // Each case breaks one field and leaves the others readable, so the cause in the message can
    // be tied to that field.
    const Cas cas[] = {{"Heure,Folle", "99h99m99", "1.00.00", "99h99m99 : heure incorrecte"},
                       {"Minute,Folle", "12h60m00", "1.00.00", "12h60m00 : heure incorrecte"},
                       {"Heure,Lettres", "ab h30m00", "1.00.00", "heure incorrecte"},
                       {"Fuseau,Lettres", "13h30m00", "1x.00", "1x.00 : fuseau incorrect"},
                       {"Fuseau,Loin", "13h30m00", "99.00.00", "99.00.00 : fuseau incorrect"}};
    std::vector<TFicheClient> fiches = {Fiche("Bon,Hiver", "02/01/1990", "13h30m00")};
    for (const Cas& c : cas) {
        TFicheClient f = Fiche(c.nom, "02/01/1990", c.heure);
        f.Fuseau = c.fuseau;
        fiches.push_back(f);
    }
    // The zone carries the last day of the span past its end.
    TFicheClient bord = Fiche("Bord,Fuseau", "31/12/5399", "23h00m00");
    // Local time minus the zone gives Universal Time: 23h plus 12 hours is 11h on 01/01/5400, one
    // day past the end. The date is valid as written, so the check has to be made on the converted
    // moment.
    bord.Fuseau = "-12.00.00";
    fiches.push_back(bord);
    Fichier("heures.thz", fiches);
    TFormStat* f = Valide({"heures.thz"});
    EffacerMessagesEnregistres();
    Signe(f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(Noms(f), (std::set<std::string>{"Bon,Hiver"}));
    ASSERT_EQ(MessagesEnregistres().size(), 1u) << MessagesEnregistres()[0].texte;
    const std::string& texte = MessagesEnregistres()[0].texte;
    // The extra one is the record carried past the span by its zone, which is not in the table.
    EXPECT_NE(texte.find(std::to_string(std::size(cas) + 1) + " fiches illisibles"), std::string::npos) << texte;
    for (const Cas& c : cas)
        EXPECT_NE(texte.find("« " + std::string(c.nom) + " » du fichier heures.thz : "), std::string::npos)
            << c.nom << "\n" << texte;
    for (const Cas& c : cas) EXPECT_NE(texte.find(c.cause), std::string::npos) << c.nom << "\n" << texte;
    EXPECT_NE(texte.find("« Bord,Fuseau » du fichier heures.thz : 31/12/5399 : date hors des éphémérides"),
              std::string::npos)
        << texte;
}

TEST_F(Statistiques, RegisteredAndKeysWork)
{
    EXPECT_TRUE(FenetreEnregistree("TFormStat"));
    TFormStat* f = Ouvrir();
    EXPECT_EQ(f->windowTitle().toStdString(), "Statistiques");
    EXPECT_EQ(f->LabelOperateur->text().toStdString(), "Ou");
    EXPECT_EQ(f->CheckListBoxAspect->item(0)->checkState(), Qt::Checked);
    // Fourteen aspects can be searched between two points, as many as there are orbs, against nine
    // for the ruler of a house.
    EXPECT_EQ(f->CheckListBoxAspect->count(), 14);
    EXPECT_EQ(f->CheckListBoxAspDuMaitre->count(), 9);
}

TEST_F(Statistiques, HelpKeyAndEscapeFromAnyControl)
{
    // The help pages are looked for in the program folder, which here is the test's own, so they
    // have to be copied into it.
    fs::copy(fs::path(VESPRA_RESOURCES_DIR) / "help", dossier / "help", fs::copy_options::recursive);
    TFormStat* f = Ouvrir();
    const std::vector<std::string> pages = PagesAideF1({f, f->ListView1, f->Gridclient});
    EXPECT_EQ(pages, std::vector<std::string>(3, "Statistiques.htm"));
    EXPECT_TRUE(TextesMessages().empty());
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to a list inside the window, not to the window itself, to show that Escape
    // closes it wherever the focus is.
    QCoreApplication::sendEvent(f->CheckListBoxAspect, &echap);
    EXPECT_FALSE(f->isVisible());
}

// A criterion over a long chart file shows its progress in the caption; Esc stops it with the
// records examined so far, every one of which matches here.
TEST_F(Statistiques, EscapeStopsALongCriterionKeepingTheRecordsExamined)
{
    constexpr int n = 40000;
    std::vector<TFicheClient> fiches;
    // Every record a moment of its own, so that no computed position serves twice: the Sun in
    // Capricorn on 2 to 17 January of a hundred years, at minutes of their own.
    auto deux = [](int x) { return std::string(x < 10 ? "0" : "") + std::to_string(x); };
    // The year changes with each record, the day every 100 and the minute every 1600, so no moment
    // repeats: i = 1234 gives 14/01/1934 at 13h00 and i = 1650 gives 02/01/1950 at 13h01. The
    // 40000 records use 25 minutes.
    for (int i = 0; i < n; ++i)
        fiches.push_back(Fiche("Hiver," + std::to_string(i), deux(2 + (i / 100) % 16) + "/01/" + std::to_string(1900 + i % 100),
                               "13h" + deux((i / 1600) % 60) + "m00"));
    Fichier("longue.thz", fiches);
    TFormStat* f = Valide({"longue.thz"});
    QString titre;
    // The timer fires while Signe is still running, which works only if the criterion lets events
    // through. The caption is read first, then the key is posted to be handled in its turn. The
    // criterion must last longer than these 100 ms.
    QTimer::singleShot(100, f, [&] {
        titre = f->windowTitle();
        QCoreApplication::postEvent(f->Gridclient, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    Signe(f, 1, {10});
    EXPECT_NE(titre.indexOf(" %"), -1) << titre.toStdString();
    // During a run Escape stops the criterion and leaves the window open, whereas on an idle
    // window it closes it.
    EXPECT_TRUE(f->isVisible());
    const int lignes = f->Gridclient->RowCount();
    EXPECT_GT(lignes, 0);
    EXPECT_LT(lignes, n);
    // The log must give the number of rows kept and not the size of the working set, since the run
    // ended early.
    EXPECT_EQ(Log(f, 4, 0), std::to_string(lignes));
}

// Over an ephemeris folder whose planet file of 1800-2399 is cut short, a criterion stops at the
// first record the library cannot compute: one box names the damaged file, and neither the working
// set nor the log show a count made of the records before it (nor of that record's places, never
// computed). Once the files are whole again, the same criterion counts every record.
TEST_F(Statistiques, ADamagedEphemerisFileStopsTheCriterionWithOneBoxAndNoCount)
{
    auto deux = [](int x) { return std::string(x < 10 ? "0" : "") + std::to_string(x); };
    // Records of 1700-1849 and of 1900-2049, in key order as the grid sorts them: the first of
    // one file lie in whole files, every one of the other in the damaged years.
    std::vector<TFicheClient> anciennes, recentes;
    // Years go up by five, so the first 20 old records lie before 1800 and the last ten, 1800 to
    // 1845, in the damaged span. The failure then comes after some records were already counted.
    // The recent ones, 1900 to 2045, fail from the first.
    for (int i = 0; i < 30; ++i) {
        anciennes.push_back(Fiche("Ancien," + deux(i), deux(1 + i % 28) + "/" + deux(1 + i % 12) + "/" + std::to_string(1700 + 5 * i),
                                  "12h00m00"));
        recentes.push_back(Fiche("Recent," + deux(i), deux(1 + i % 28) + "/" + deux(1 + i % 12) + "/" + std::to_string(1900 + 5 * i),
                                 "12h00m00"));
    }
    Fichier("anciennes.thz", anciennes);
    Fichier("recentes.thz", recentes);
    // Every record passes this criterion, so a partial count would not be zero and would be seen.
    const std::vector<int> tousLesSignes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The three searches need different data, the Sun's place, the Moon with the houses, and a
    // speed, so each road through the computation meets the damaged file.
    const struct {
        const char* nom;
        std::function<void(TFormStat*)> critere;
    } criteres[] = {
        {"soleil en signe", [&](TFormStat* f) { Signe(f, 1, tousLesSignes); }},
        {"lune en maison", [](TFormStat* f) {
             Choisir(f->RadioGroupPl1, 2);
             QTest::mouseClick(f->BtnMaison, Qt::LeftButton);
             Cocher(f->CheckListBoxMaison, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
             QTest::mouseClick(f->BtnMaisonOuSigne, Qt::LeftButton);
         }},
        {"mars retrograde", [](TFormStat* f) { Choisir(f->RadioGroupPl1, 5); QTest::mouseClick(f->BtnClrRetro, Qt::LeftButton); }},
    };
    // Either file damaged alone: the box names that one, never the whole one beside it (the
    // library blames the planet file for a damaged Moon file).
    for (const auto& [abime, entier] : {std::pair<const char*, const char*>{"sepl_18.se1", "semo"}, {"semo_18.se1", "sepl"}})
    for (const char* fichier : {"anciennes.thz", "recentes.thz"}) {
        for (const auto& c : criteres) {
            SCOPED_TRACE(std::string(abime) + " / " + fichier + " / " + c.nom);
            TFormStat* f = Valide({fichier});
            const std::set<std::string> avant = Noms(f);
            ASSERT_EQ(avant.size(), 30u);
            const std::vector<QString> lignes = Lignes(f);
            {
                // The damage lasts as long as this object, so the inner block is what brings the
                // whole files back before the second run of the criterion.
                const TEphemeridesAbimees abimees("stat-ephe", {abime});
                EffacerMessagesEnregistres();
                c.critere(f);
                // A single box is expected although up to 30 records are concerned, as the run
                // stops at the first failure.
                ASSERT_EQ(MessagesEnregistres().size(), 1u);
                const MessageAffiche& boite = MessagesEnregistres()[0];
                EXPECT_EQ(boite.type, TypeMessage::Erreur);
                EXPECT_NE(boite.texte.find(abimees.Endommage(abime)), std::string::npos) << boite.texte;
                EXPECT_EQ(boite.texte.find(entier), std::string::npos) << boite.texte;
                EXPECT_EQ(Noms(f), avant);
                // The failed run leaves no criterion behind, so the repeat below counts as the
                // first one and is logged on row 0.
                EXPECT_EQ(f->NbCriteres, 0);
                for (int col = 0; col <= 5; ++col) EXPECT_EQ(Log(f, col, 0), "") << col;
                EXPECT_EQ(Lignes(f), lignes);
            }
            // Whole files again: the criterion counts.
            EffacerMessagesEnregistres();
            // The same window is used again without a new validation, which shows that neither its
            // working set nor a failed computation kept in memory spoils the next run.
            c.critere(f);
            EXPECT_TRUE(MessagesEnregistres().empty()) << (MessagesEnregistres().empty() ? "" : MessagesEnregistres()[0].texte);
            EXPECT_EQ(f->NbCriteres, 1);
            EXPECT_FALSE(Log(f, 4, 0).empty());
        }
    }
}

}  // namespace
