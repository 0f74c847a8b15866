// The temperament: the tables read, houses occupied with and without shifted cusps, the RAMC
// interpolation, the sums on the test birth (positions checked against swetest) with small
// fixture tables, and the window with its page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "FixtureNaissanceT1.h"
#include "platform/Canvas.h"
#include "techniques/assessment/temperam.h"
#include "techniques/points/FenetresPoints.h"
#include "tests/support/FenetrePretee.h"

namespace {

// A house-and-planet table whose values tell the line apart: a house line holds (house, sign,
// 1, 0); a planet line (planet, sign, 0, 1), except the Sun in Capricorn, 200 (more than a byte
// holds once doubled).
std::vector<std::string> TableMaisonsEssai()
{
    std::vector<std::string> l;
    for (int s = 1; s <= 12; ++s)
        for (int h = 1; h <= 12; ++h) l.push_back(std::to_string(s) + " " + std::to_string(h) + " " + std::to_string(s) + " 1 0");
    for (int p = 1; p <= 7; ++p)
        for (int s = 1; s <= 12; ++s)
            l.push_back(std::to_string(s) + " " + (p == 1 && s == 10 ? "200" : std::to_string(p)) + " " +
                        std::to_string(s) + " 0 1");
    return l;
}
// The RAMC of the test birth, 282.65°, falls between the lines at 270 and 300, whose values differ
// enough to show the interpolation. The zero lines at 0 and 360 close the circle.
const std::vector<std::string> TableArmcEssai = {"0 0 0 0 0", "270 10 20 30 40", "300 40 20 0 100", "360 0 0 0 0"};

// The test birth: 1 January 1980, 12h00 UT, Paris, Placidus (swetest -b1.1.1980 -ut12:00
// -house2.35,48.8667,P): Sun to Saturn, cusps 1 to 12, RAMC.
TDonneesTemperament NaissanceT1Temperament()
{
    TDonneesTemperament d;
    // Index 0 is a filler in both arrays, so that planets run from 1 to 7 and cusps from 1 to 12
    // as in the loops below.
    const double planetes[8] = {0, 280.2244310, 89.7362078, 268.7205028, 312.0137818, 164.0564325, 160.1889884, 176.9922216};
    const double cuspides[13] = {0,           26.4817620,  61.6547140,  83.0960056,  101.6401251, 122.3474253, 152.4220748,
                                 206.4817620, 241.6547140, 263.0960056, 281.6401251, 302.3474253, 332.4220748};
    for (int p = 1; p <= 7; ++p) d.Longitudes[p] = planetes[p] * DegVersRad;
    for (int k = 1; k <= 12; ++k) d.Cuspides[k] = cuspides[k] * DegVersRad;
    // Left in degrees, unlike the longitudes and cusps, which are converted to radians; it is
    // compared with the degrees of the RAMC table.
    d.Ramc = 282.6546564;
    return d;
}

// Passes the fixture tables through the real readers before computing. The checks are EXPECT and
// not ASSERT because a fatal assertion cannot be used in a function that returns a value.
TTableTemperament TableEssai(const TDonneesTemperament& d)
{
    std::vector<TLigneTemperament> maisons;
    std::vector<TLigneArmc> armc;
    std::string erreur;
    EXPECT_TRUE(LireLignesTemperament(TableMaisonsEssai(), "maistemp.txt", maisons, &erreur)) << erreur;
    EXPECT_TRUE(LireLignesArmc(TableArmcEssai, "armctemp.txt", armc, &erreur)) << erreur;
    return CalculerTemperament(d, maisons, armc);
}

// Collects the first column, so that a test can check which lines are present and in what order.
std::vector<std::string> Entrees(const TTableTemperament& t)
{
    std::vector<std::string> e;
    for (const auto& l : t.Lignes) e.push_back(l[0]);
    return e;
}

// Returns the first line with exactly this name, or null if there is none. The names are compared
// whole, including the final blank of "Soleil " and "Lune ". The pointer refers into the table,
// which must outlive it.
const std::array<std::string, 10>* LigneNommee(const TTableTemperament& t, const std::string& entree)
{
    for (const auto& l : t.Lignes)
        if (l[0] == entree) return &l;
    return nullptr;
}

}  // namespace

TEST(Temperament, TablesNameTheFileAndTheLineOfABadLine)
{
    const struct {
        std::vector<std::string> lignes;
        bool armc;
        const char* attendu;
    } cas[] = {
        {{"1 2 3 4 5", "", "1 2 3 4"}, false, "Le fichier maistemp.txt est mal formé à la ligne 3"},
        {{"1 2 x 4 5"}, false, "Le fichier maistemp.txt est mal formé à la ligne 1"},
        {{"1 2 3 4 5", "2.5 2 3 4 5"}, false, "Le fichier maistemp.txt est mal formé à la ligne 2"},
        {{"0 1 2 3 4", "15,5 1 2 3 4"}, true, "Le fichier armctemp.txt est mal formé à la ligne 2"},
        // Values whose weighted sums would overflow, RAMCs out of order or beyond the circle.
        {{"1 2 3 4 5", "1 99999 0 0 0"}, false, "Le fichier maistemp.txt est mal formé à la ligne 2"},
        {{"10 1 2 3 4", "9.99 1 2 3 4"}, true, "Le fichier armctemp.txt est mal formé à la ligne 2"},
        {{"361 1 2 3 4"}, true, "Le fichier armctemp.txt est mal formé à la ligne 1"},
        {{"-1 1 2 3 4"}, true, "Le fichier armctemp.txt est mal formé à la ligne 1"},
    };
    for (const auto& c : cas) {
        std::string erreur;
        std::vector<TLigneTemperament> m;
        std::vector<TLigneArmc> a;
        // The flag picks the reader, and the file name passed to it must come back in the message.
        const bool lu = c.armc ? LireLignesArmc(c.lignes, "armctemp.txt", a, &erreur)
                               : LireLignesTemperament(c.lignes, "maistemp.txt", m, &erreur);
        EXPECT_FALSE(lu);
        EXPECT_EQ(erreur.rfind(c.attendu, 0), 0u) << erreur;
    }
    std::vector<TLigneArmc> a;
    // A fractional RAMC is valid with a point, and the error text may be omitted by passing null.
    ASSERT_TRUE(LireLignesArmc({"15.5 1 2 3 4"}, "armctemp.txt", a, nullptr));
    EXPECT_DOUBLE_EQ(a[0].X, 15.5);
    EXPECT_EQ(a[0].Valeurs, (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(Temperament, PlanetsFallInTheHouseBetweenTwoCuspsShiftedOrNot)
{
    std::array<double, 13> cuspides{};
    // Equal houses of 30° from 0°, so the expected house can be worked out by hand: 57° is in
    // house 2, 100° in house 4, 299° in house 10, 350° in house 12, and the three planets at 5°
    // are in house 1.
    for (int k = 1; k <= 12; ++k) cuspides[k] = (k - 1) * 30 * DegVersRad;
    std::array<double, 8> planetes{};
    const double l[8] = {0, 57, 350, 5, 5, 5, 100, 299};
    for (int p = 1; p <= 7; ++p) planetes[p] = l[p] * DegVersRad;
    const std::array<int, 13> sans = OccupationMaisons(planetes, cuspides);
    EXPECT_EQ(sans, (std::array<int, 13>{0, 3, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1}));
    // Shifted back by 6°: 57° passes into house 3, 299° into house 11, 100° stays in house 4.
    std::array<double, 13> decalees{};
    // The first cusp becomes -6° and must be brought back to 354°. House 1 then runs from 354° to
    // 24° across 0° and must still hold the three planets at 5°.
    for (int k = 1; k <= 12; ++k) decalees[k] = NormaliserAngle(((k - 1) * 30 - 6) * DegVersRad);
    const std::array<int, 13> avec = OccupationMaisons(planetes, decalees);
    EXPECT_EQ(avec, (std::array<int, 13>{0, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST(Temperament, RamcValuesInterpolateBetweenTheLinesThatBracketIt)
{
    const std::vector<TLigneArmc> t = {{0, {0, 10, 20, 30}}, {30, {30, 11, 23, 0}}, {60, {60, 0, 0, 0}}};
    const struct {
        double ramc;
        std::optional<std::array<int, 4>> attendu;
    } cas[] = {
        {0, std::array<int, 4>{0, 10, 20, 30}},
        {30, std::array<int, 4>{30, 11, 23, 0}},   // a line's own RAMC gives its values
        {15, std::array<int, 4>{15, 10, 22, 15}},  // 0.5 and 1.5 rounded to even
        {40, std::array<int, 4>{40, 7, 15, 0}},
        {60.5, std::nullopt},
    };
    for (const auto& c : cas) EXPECT_EQ(InterpolerArmc(t, c.ramc), c.attendu) << c.ramc;
    // Before a table's first line nothing brackets the RAMC (the fraction would be unbounded).
    const std::vector<TLigneArmc> serree = {{359.9999, {0, 0, 0, 0}}, {360, {9999, 0, 0, 0}}};
    EXPECT_EQ(InterpolerArmc(serree, 0), std::nullopt);
}

TEST(Temperament, SumsOfTheTestBirthWithoutShift)
{
    const TTableTemperament t = TableEssai(NaissanceT1Temperament());
    // Only occupied houses get a line: the Moon is in house 3 and Venus in house 11. The seven
    // planets, the RAMC and the total follow.
    EXPECT_EQ(Entrees(t), (std::vector<std::string>{"Maison 3", "Maison 6", "Maison 9", "Maison 11", "Soleil ", "Lune ",
                                                    "Mercure", "Vénus", "Mars", "Jupiter", "Saturne", "ARMC", "Total"}));
    // Mars, Jupiter and Saturn in house 6 (Virgo on the cusp), the Sun and Mercury in house 9.
    EXPECT_EQ(*LigneNommee(t, "Maison 6"),
              (std::array<std::string, 10>{"Maison 6", "Vierge", "18", "18", "3", "0", "36", "21", "3", "18"}));
    EXPECT_EQ((*LigneNommee(t, "Maison 9"))[2], "18");
    EXPECT_EQ((*LigneNommee(t, "Maison 9"))[1], "Sagittaire");
    // A value of 200 doubled by the Sun's weight is 400, not 400 modulo 256.
    EXPECT_EQ(*LigneNommee(t, "Soleil "),
              (std::array<std::string, 10>{"Soleil ", "Capricorne", "400", "20", "0", "2", "420", "20", "2", "402"}));
    // The Moon counts once here, against twice for the Sun.
    EXPECT_EQ((*LigneNommee(t, "Lune "))[2], "2");
    EXPECT_EQ((*LigneNommee(t, "Vénus"))[1], "Verseau");
    // RAMC 282.65°: 12.65 / 30 of the way from the line at 270° to the one at 300°.
    EXPECT_EQ(*LigneNommee(t, "ARMC"),
              (std::array<std::string, 10>{"ARMC", "18h50m37s", "23", "20", "17", "65", "43", "37", "82", "88"}));
    int q1 = 0;
    // The loop stops before the last line, which is the total itself and would otherwise be
    // counted twice.
    for (size_t i = 0; i + 1 < t.Lignes.size(); ++i) q1 += std::stoi(t.Lignes[i][2]);
    EXPECT_EQ(t.Lignes.back()[2], std::to_string(q1));
    EXPECT_EQ(t.Totaux[0], q1);
    // The combined columns of the total follow the same ring as the other lines, here first with
    // second and, below, first with fourth.
    EXPECT_EQ(t.Lignes.back()[6], std::to_string(t.Totaux[0] + t.Totaux[1]));
    EXPECT_EQ(t.Lignes.back()[9], std::to_string(t.Totaux[0] + t.Totaux[3]));
}

TEST(Temperament, FemininWeighsTheMoonAndShiftMovesTheSunToHouseTen)
{
    TDonneesTemperament d = NaissanceT1Temperament();
    // The double weight passes from the Sun to the Moon: the Sun's 200 is no longer doubled and
    // the Moon's 2 becomes 4.
    d.Feminin = true;
    // The Sun at 280.22° is only 1.42° before the tenth cusp at 281.64°, so moving the cusps back
    // puts it in house 10. Mercury, at 268.72°, stays in house 9.
    d.AvecDecalage = true;
    const TTableTemperament t = TableEssai(d);
    EXPECT_EQ((*LigneNommee(t, "Soleil "))[2], "200");
    EXPECT_EQ((*LigneNommee(t, "Lune "))[2], "4");
    EXPECT_EQ((*LigneNommee(t, "Maison 9"))[2], "9") << "Mercury alone";
    ASSERT_NE(LigneNommee(t, "Maison 10"), nullptr);
    EXPECT_EQ((*LigneNommee(t, "Maison 10"))[1], "Capricorne");
}

TEST(Temperament, HouseCountedOnceAcrossBlocksAndEmptyRowWithoutRamc)
{
    TDonneesTemperament d = NaissanceT1Temperament();
    // Beyond the last line of the short RAMC table read below, which ends at 300, so no
    // interpolation is possible.
    d.Ramc = 359.5;
    std::vector<std::string> deux = TableMaisonsEssai();
    // A separate copy is needed because a vector cannot be given iterators into itself as the
    // range to insert.
    const std::vector<std::string> bloc = deux;
    deux.insert(deux.end(), bloc.begin(), bloc.end());
    std::vector<TLigneTemperament> maisons;
    std::vector<TLigneArmc> armc;
    ASSERT_TRUE(LireLignesTemperament(deux, "maistemp.txt", maisons, nullptr));
    ASSERT_TRUE(LireLignesArmc({"0 0 0 0 0", "300 1 1 1 1"}, "armctemp.txt", armc, nullptr));
    const TTableTemperament t = CalculerTemperament(d, maisons, armc);
    const std::vector<std::string> e = Entrees(t);
    // Mars, Jupiter and Saturn occupy house 6, and the second block must not add their house
    // values again.
    EXPECT_EQ(std::count(e.begin(), e.end(), "Maison 6"), 1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "Mars"), 2) << "planet lines apply in every block";
    ASSERT_GE(e.size(), 2u);
    // The RAMC line keeps its place before the total even without values, with an empty name.
    EXPECT_EQ(e[e.size() - 2], "");
    EXPECT_EQ(e.back(), "Total");
}

class FenetreTemperament : public FixtureNaissanceT1 {
protected:
    void SetUp() override
    {
        FixtureNaissanceT1::SetUp();
        TitreTheme = "Essai T1";
        // The window reads its tables from files, so the fixture tables are written under the
        // names it opens; this has to be done before a window computes.
        ASSERT_TRUE(EcrireFichierTexte(CheminFichier("maistemp.txt"), TableMaisonsEssai()));
        ASSERT_TRUE(EcrireFichierTexte(CheminFichier("armctemp.txt"), TableArmcEssai));
    }
};

TEST_F(FenetreTemperament, TableFromTheChartAndItsPageWithSlantedHeadings)
{
    auto* f = CreerFenetrePretee<TFormTemperament>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Essai T1 - Tempérament"));
    EXPECT_TRUE(f->RadioMasculin->isChecked());
    EXPECT_TRUE(f->RadioSans->isChecked());
    QTest::mouseClick(f->BitBtnCalculer, Qt::LeftButton);
    const QTableWidget& g = *f->StringGrid1;
    EXPECT_EQ(LireCellulePoints(g, 0, 2), QStringLiteral("Chaud"));
    // Row 0 of the grid holds the headings, so line l of the table is in row l: houses in rows 1
    // to 4, planets in 5 to 11, the RAMC in 12 and the total in 13.
    const QString entrees[] = {"Maison 3", "Maison 6", "Maison 9", "Maison 11"};
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(LireCellulePoints(g, l, 0), entrees[l - 1]);
    EXPECT_EQ(LireCellulePoints(g, 2, 2), QStringLiteral("18"));
    EXPECT_EQ(LireCellulePoints(g, 5, 2), QStringLiteral("400"));
    EXPECT_EQ(LireCellulePoints(g, 12, 0), QStringLiteral("ARMC"));
    EXPECT_EQ(LireCellulePoints(g, 12, 1), QStringLiteral("18h50m37s"));
    EXPECT_EQ(LireCellulePoints(g, 13, 0), QStringLiteral("Total"));
    EXPECT_EQ(LireCellulePoints(g, 14, 0), QString());

    f->RadioFeminin->setChecked(true);
    f->RadioAvec->setChecked(true);
    QTest::mouseClick(f->BitBtnCalculer, Qt::LeftButton);
    // The Sun's move to house 10 adds a house line, which takes row 4 and pushes the total from
    // row 13 to row 14.
    EXPECT_EQ(LireCellulePoints(g, 4, 0), QStringLiteral("Maison 10"));
    EXPECT_EQ(LireCellulePoints(g, 14, 0), QStringLiteral("Total"));

    TCanvasEnregistreur c(5000, 7000);
    // Drawn on a recording canvas, so the position and font of each text can be examined without a
    // printer.
    f->DessinerPage(c);
    const auto facteur = c.Textes(QStringLiteral("Facteur"));
    const auto chaud = c.Textes(QStringLiteral("Chaud"));
    const auto total = c.Textes(QStringLiteral("Total"));
    ASSERT_EQ(facteur.size(), 1u);
    ASSERT_EQ(chaud.size(), 1u);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(facteur[0]->Font.Orientation, 0);
    // Only the column heading is slanted; "Facteur" and "Total" stay level. All the same, both
    // headings start from the same height.
    EXPECT_EQ(chaud[0]->Font.Orientation, 450);
    EXPECT_EQ(total[0]->Font.Orientation, 0);
    EXPECT_EQ(chaud[0]->Points[0].y(), facteur[0]->Points[0].y());
    EXPECT_GT(total[0]->Points[0].y(), chaud[0]->Points[0].y());
    delete f;
}

TEST_F(FenetreTemperament, MissingOrBadTableGivesABoxNamingIt)
{
    std::filesystem::remove(CheminFichier("TitrTemp.txt"));
    const QPointer<TFormTemperament> ouverte = CreerFenetrePretee<TFormTemperament>();
    // Delivers the pending deletion, without which the pointer could still refer to a window about
    // to disappear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ouverte.isNull());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("TitrTemp.txt"), std::string::npos) << MessagesEnregistres()[0].texte;

    // Ten placeholder lines are enough for the window to open, which lets the next failure come
    // from the RAMC table alone.
    ASSERT_TRUE(EcrireFichierTexte(CheminFichier("TitrTemp.txt"), std::vector<std::string>(10, "x")));
    ASSERT_TRUE(EcrireFichierTexte(CheminFichier("armctemp.txt"), {"0 1 2 3 4", "oups"}));
    // Drops the box about the headings file, so that the single message expected below is the one
    // about the RAMC table.
    EffacerMessagesEnregistres();
    auto* f = CreerFenetrePretee<TFormTemperament>();
    // The bad RAMC table does not prevent the window from opening; it is reported when the
    // calculation is asked for, and the grid then stays empty.
    QTest::mouseClick(f->BitBtnCalculer, Qt::LeftButton);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("armctemp.txt est mal formé à la ligne 2"), std::string::npos);
    EXPECT_EQ(LireCellulePoints(*f->StringGrid1, 1, 0), QString()) << "nothing computed";
    delete f;
}
