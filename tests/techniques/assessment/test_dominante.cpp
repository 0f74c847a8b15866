// The dominant planets: houses in shifted cusps, the score steps on small charts of round numbers,
// the row sort, and the window on the test birth (positions checked against swetest).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "FixtureNaissanceT1.h"
#include "techniques/assessment/dominante.h"
#include "techniques/points/FenetresPoints.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/TextePdf.h"
#include "tests/support/CommandesFenetre.h"

namespace {

// Equal houses from an Ascendant at 0° Aries (MC at 0° Capricorn, every angle zone 6° wide),
// tiny orbs, declinations 2° apart and all north: nothing scores but what a case puts in place. The planets
// stand in no angular house, in no sign of their own and form no aspect.
TDonneesDominante ThemeRondDominante()
{
    TDonneesDominante d;
    const double longitudes[11] = {0, 37, 53, 126, 140, 326, 55, 169, 253, 160, 329};
    for (int p = 1; p <= 10; ++p) {
        d.Longitudes[p] = longitudes[p] * DegVersRad;
        d.Declinaisons[p] = 2.0 * p * DegVersRad;
    }
    for (int k = 1; k <= 12; ++k) d.Cuspides[k] = (k - 1) * 30 * DegVersRad;
    d.Ascendant = 0;
    const double angles[10] = {0, 0, 30, 45, 60, 90, 120, 135, 150, 180};
    for (int k = 1; k <= 9; ++k) {
        d.AnglesAspects[k] = angles[k] * DegVersRad;
        d.Orbes[k] = 0.01 * DegVersRad;
    }
    return d;
}

// The row of a planet and its cell.
int LigneDe(const TResultatDominante& r, int planete)
{
    for (int l = 1; l <= 10; ++l)
        if (r.Ordre[l] == planete) return l;
    return 0;
}
std::string CelluleDe(const TResultatDominante& r, int planete, int colonne)
{
    return r.Cellules[LigneDe(r, planete)][colonne];
}

}  // namespace

TEST(Dominante, HousesCountFromCuspsMovedBackByAFifthOfTheHouseBefore)
{
    std::array<double, 13> cuspides{};
    for (int k = 1; k <= 12; ++k) cuspides[k] = (k - 1) * 30 * DegVersRad;
    cuspides[2] = 40 * DegVersRad;  // house 1 of 40°, house 2 of 20°
    const std::array<double, 13> d = CuspidesDecalees(cuspides);
    EXPECT_NEAR(d[1] * RadVersDeg, 354, 1e-9);  // across 0°: a fifth of house 12
    EXPECT_NEAR(d[2] * RadVersDeg, 32, 1e-9);
    EXPECT_NEAR(d[3] * RadVersDeg, 56, 1e-9);
    const struct {
        double planete;
        int maison;
    } cas[] = {{0, 1}, {31.9, 1}, {32.1, 2}, {55.9, 2}, {56.1, 3}, {263.9, 9}, {264.1, 10}, {353.9, 12},
               {354.5, 12}};  // the last fifth of house 12 stays in house 12, before the Ascendant
    for (const auto& c : cas) EXPECT_EQ(MaisonDominante(c.planete * DegVersRad, 0, d), c.maison) << c.planete;
}

TEST(Dominante, RulersOfTheSignsAreTheModernOnes)
{
    const int maitres[12] = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    for (int s = 0; s < 12; ++s) EXPECT_EQ(MaitreSigneDominante(s), maitres[s]) << s;
    EXPECT_EQ(SigneDominante(29.999 * DegVersRad), 0);
    EXPECT_EQ(SigneDominante(30.001 * DegVersRad), 1);
    EXPECT_EQ(SigneDominante(359.9 * DegVersRad), 11);
}

TEST(Dominante, BareChartScoresOnlyTheRulersOfTheAnglesSigns)
{
    const TResultatDominante r = CalculerDominantes(ThemeRondDominante());
    // MC in Capricorn: Saturn +6; Ascendant in Aries: Mars +5; IC in Cancer: the Moon +4;
    // Descendant in Libra: Venus +3.
    const int ordre[5] = {0, 7, 5, 2, 4};
    const char* totaux[5] = {"", "6", "5", "4", "3"};
    for (int l = 1; l <= 4; ++l) {
        EXPECT_EQ(r.Ordre[l], ordre[l]) << l;
        EXPECT_EQ(r.Cellules[l][6], totaux[l]) << l;
        EXPECT_EQ(r.Cellules[l][8], totaux[l]) << l;
    }
    for (int l = 1; l <= 10; ++l) EXPECT_EQ(r.Cellules[l][3], "") << "column 3 keeps no 0";
}

TEST(Dominante, RulerOfTheMcSignNearTheMcAndItsWeakAspectingPlanet)
{
    TDonneesDominante d = ThemeRondDominante();
    d.Longitudes[7] = 271 * DegVersRad;  // Saturn 1° after the MC, ruling its sign and in its own sign
    d.Longitudes[9] = 301 * DegVersRad;  // Neptune 30° from Saturn
    const TResultatDominante r = CalculerDominantes(d);
    ASSERT_EQ(r.Ordre[1], 7);
    EXPECT_EQ(r.Maisons[7], 10);
    EXPECT_EQ(r.Cellules[1][1], "10000");
    EXPECT_EQ(r.Cellules[1][2], "900");
    EXPECT_EQ(r.Cellules[1][4], "200");
    EXPECT_EQ(r.Cellules[1][5], "") << "no aspect bonus at 4000 or more";
    EXPECT_EQ(r.Cellules[1][8], "11106");
    EXPECT_EQ(r.NbAspects[7], 1);
    // Neptune: +10 for its aspect, then +2 for forming it with the leader.
    EXPECT_EQ(CelluleDe(r, 9, 5), "10");
    EXPECT_EQ(CelluleDe(r, 9, 7), "2");
    EXPECT_EQ(CelluleDe(r, 9, 8), "12");
    EXPECT_EQ(r.Scores[9], 12);
}

TEST(Dominante, PlanetsTiedOnTheAngleAreOrderedByCloseness)
{
    TDonneesDominante d = ThemeRondDominante();
    d.Longitudes[6] = 273 * DegVersRad;  // Jupiter 3° after the MC
    d.Longitudes[8] = 268 * DegVersRad;  // Uranus 2° before it
    const TResultatDominante deux = CalculerDominantes(d);
    EXPECT_EQ(deux.Ordre[1], 8);
    EXPECT_EQ(deux.Ordre[2], 6);
    EXPECT_EQ(deux.Cellules[1][8], "10009");
    EXPECT_EQ(deux.Cellules[2][8], "10008");
    EXPECT_EQ(deux.Cellules[1][1], "10000") << "the closeness bonus shows only in the total";

    d.Longitudes[8] = 253 * DegVersRad;
    const TResultatDominante seul = CalculerDominantes(d);
    EXPECT_EQ(seul.Ordre[1], 6);
    EXPECT_EQ(seul.Cellules[1][8], "10000");
}

TEST(Dominante, DispositorOfTheSunWeighsBySexAndNotOnceAngular)
{
    TDonneesDominante d = ThemeRondDominante();
    d.Longitudes[4] = 97 * DegVersRad;  // Venus, ruler of the Sun's Taurus, 60° from the Sun, off the IC zone
    const struct {
        bool feminin;
        const char* dispositeur;
        const char* total;
    } cas[] = {{false, "400", "413"}, {true, "300", "313"}};
    for (const auto& c : cas) {
        d.Feminin = c.feminin;
        const TResultatDominante r = CalculerDominantes(d);
        ASSERT_EQ(r.Ordre[1], 4) << c.feminin;
        EXPECT_EQ(r.Cellules[1][3], c.dispositeur);
        EXPECT_EQ(r.Cellules[1][5], "10");
        EXPECT_EQ(r.Cellules[1][6], "3");
        EXPECT_EQ(r.Cellules[1][8], c.total);
        // The Sun: its aspect, then twice it with the leader.
        EXPECT_EQ(r.Ordre[2], 1);
        EXPECT_EQ(r.Cellules[2][8], "12");
    }

    // Venus angular (within the Descendant's zone, 150° from the Sun): no dispositor bonus.
    d.Feminin = false;
    d.Longitudes[4] = 183 * DegVersRad;
    d.Longitudes[1] = 33 * DegVersRad;
    const TResultatDominante r = CalculerDominantes(d);
    EXPECT_EQ(CelluleDe(r, 4, 1), "4000");
    EXPECT_EQ(CelluleDe(r, 4, 3), "");
    EXPECT_EQ(r.NbAspects[1], 1);
}

TEST(Dominante, ExchangeSortLeavesTiesWhereItsGapsPutThem)
{
    const struct {
        std::array<int, 11> scores;
        std::array<int, 10> ordre;
    } cas[] = {
        {{0, 0, 5, 0, 7, 5, 0, 9, 5, 0, 7}, {7, 10, 4, 8, 2, 5, 1, 6, 9, 3}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{0, 3, 3, 3, 3, 3, 9, 9, 9, 9, 9}, {6, 7, 8, 9, 10, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cas) {
        TResultatDominante r;
        for (int p = 1; p <= 10; ++p) {
            r.Ordre[p] = p;
            r.Scores[p] = static_cast<uint16_t>(c.scores[p]);
            r.Cellules[p][8] = std::to_string(c.scores[p]);
        }
        TrierCellules(r);
        for (int l = 1; l <= 10; ++l) {
            EXPECT_EQ(r.Ordre[l], c.ordre[l - 1]) << "row " << l;
            EXPECT_EQ(r.Cellules[l][8], std::to_string(c.scores[r.Ordre[l]])) << "cells move with their row";
        }
    }
}

class FenetreDominante : public FixtureNaissanceT1 {
protected:
    void SetUp() override
    {
        FixtureNaissanceT1::SetUp();
        TitreTheme = "Essai T1";
    }
};

TEST_F(FenetreDominante, SunOnTheMcLeadsAndPlutoOnTheDescendantFollows)
{
    auto* f = CreerFenetrePretee<TFormDominante>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Essai T1 - Dominante"));
    EXPECT_EQ(LireCellulePoints(*f->StringGrid1, 0, 8), QStringLiteral("Total"));
    for (QRadioButton* sexe : {f->RadioMasculin, f->RadioFeminin}) {
        sexe->setChecked(true);
        QTest::mouseClick(f->BitBtnCalculer, Qt::LeftButton);
        const QTableWidget& g = *f->StringGrid1;
        EXPECT_EQ(LireCellulePoints(g, 1, 0), QStringLiteral("Soleil"));
        EXPECT_EQ(LireCellulePoints(g, 1, 1), QStringLiteral("10000"));
        EXPECT_EQ(LireCellulePoints(g, 1, 8), QStringLiteral("10000"));
        EXPECT_EQ(LireCellulePoints(g, 2, 0), QStringLiteral("Pluton"));
        EXPECT_EQ(LireCellulePoints(g, 2, 1), QStringLiteral("4000"));
    }

    // One page: the caption, the headings and the ten rows.
    QTemporaryDir dossierPdf;
    const QString pdf = dossierPdf.filePath(QStringLiteral("page.pdf"));
    qputenv("VESPRA_PRINT_PDF", pdf.toUtf8());
    ASSERT_TRUE(ChoisirCommandeFenetre(f, "Imprimer"));
    qunsetenv("VESPRA_PRINT_PDF");
    const std::string texte = TextePdf(pdf.toStdString(), TLecturePdf::MiseEnPage);
    EXPECT_NE(texte.find("Essai T1 - Dominante"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Total"), std::string::npos);
    EXPECT_NE(texte.find("Soleil"), std::string::npos);
    EXPECT_NE(texte.find("Pluton"), std::string::npos);
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\f'), 1);
    delete f;
}

TEST_F(FenetreDominante, MissingOrShortHeadingsFileGivesABoxAndNoWindow)
{
    for (bool existe : {false, true}) {
        if (existe) ASSERT_TRUE(EcrireFichierTexte(CheminFichier("titredom.txt"), {"a", "b", "c"}));
        else std::filesystem::remove(CheminFichier("titredom.txt"));
        EffacerMessagesEnregistres();
        const QPointer<TFormDominante> ouverte = CreerFenetrePretee<TFormDominante>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(ouverte.isNull());
        ASSERT_EQ(MessagesEnregistres().size(), 1u);
        EXPECT_NE(MessagesEnregistres()[0].texte.find("titredom.txt"), std::string::npos)
            << MessagesEnregistres()[0].texte;
    }
}
