// The master of the nativity of the chart "Test" (01/01/2000 12h00 UT, 48N52 2E20, Placidus),
// rated by hand from the value tables with swetest's longitudes, speeds and cusps; the edge cases
// of each partial value on charts built for them; the page, the Pluto items and the command.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>

#include "app/MenuCommandes.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Canvas.h"
#include "techniques/traditional/Volguine.h"
#include "techniques/commun/Polices.h"
#include "techniques/traditional/FixtureStructures.h"
#include "tests/app/HoteCommandesEssai.h"
#include "tests/support/TextePdf.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {


// The row of a planet, wherever the sort put it.
const TLigneNativite& LigneDe(const TNativite& n, int planete)
{
    for (int r = 1; r <= 10; ++r)
        if (n.ForcesNativite[r].Planete == planete) return n.ForcesNativite[r];
    throw std::runtime_error("planète absente");
}
// A reference into a table that dies at the end of the full expression: refused.
const TLigneNativite& LigneDe(TNativite&&, int) = delete;

using Nativite = FixtureStructures;

// The chart "Test": Ascendant 26°44' Aries (one sign for Vas), Sun 280.37° in house 9, Moon
// 223.32° in 7, Mercury 271.89° in 9, Venus 241.57° in 7, Mars 327.96° in 11, Jupiter 25.25° in
// 12, Saturn 40.40° (retrograde, -0.020°/day) in 1, Uranus 314.81° in 11, Neptune 303.19° in 11,
// Pluto 251.45° in 8 (swetest -b1.1.2000 -ut12:00 -house2.3333,48.8667,P).
TEST_F(Nativite, ChartTestRatesEveryPlanetAsTheTablesGive)
{
    const TNativite n = CalculerNativite(EntreeNativiteCourante(TValorisationPluton::Volguine));
    struct Cas {
        int planete, maison;
        std::array<int32_t, 8> valeurs;  // Vas Vsg Dem Vms Afm Sex Vit Tot
    } cas[] = {
        {1, 9, {8, 1, 5, 8, 0, -3, 5, 24}},     {2, 7, {0, -1, 0, 10, 0, 3, 1, 13}},
        {3, 9, {2, 2, 0, 6, -1, 0, 3, 12}},     {4, 7, {-2, 2, 0, 8, 2, -3, 5, 12}},
        {5, 11, {11, 2, 0, 6, 0, 3, 5, 27}},    {6, 12, {5, 5, 0, 8, 2, 3, 1, 24}},
        {7, 1, {-2, 6, 0, 10, -1, 0, -1, 12}},  {8, 11, {3, 9, 0, 7, 2, 3, 5, 29}},
        {9, 11, {0, -2, 0, 8, -1, -3, 5, 7}},   {10, 8, {-1, 8, 0, 4, 0, 3, 5, 19}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.planete);
        EXPECT_EQ(n.MaisonsPlanetes[c.planete], c.maison);
        EXPECT_EQ(LigneDe(n, c.planete).Valeurs, c.valeurs);
    }
    // Shell-sorted with gaps 5, 2, 1: Jupiter passes the Sun and Saturn passes Venus and Mercury
    // at equal totals, as the gap-5 exchanges leave them.
    const int ordre[11] = {0, 8, 5, 6, 1, 10, 2, 7, 4, 3, 9};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(n.ForcesNativite[r].Planete, ordre[r]) << r;
    EXPECT_EQ(n.TotauxElements, (std::array<int32_t, 6>{0, 55, 48, 63, 13, 179}));
    // Houses 1-3: Saturn; 7-9: Sun, Moon, Mercury, Venus, Pluto; 10-12: Mars, Jupiter, Uranus, Neptune.
    EXPECT_EQ(n.Quadrants, (std::array<int16_t, 5>{0, 1, 0, 5, 4}));
    // Signs 1-6: Jupiter, Saturn; odd signs: Jupiter, Venus, Pluto, Mars, Uranus, Neptune.
    EXPECT_EQ(n.StructuresGenerales[1], 24 + 12);
    EXPECT_EQ(n.StructuresGenerales[3], 24 + 12 + 19 + 27 + 29 + 7);
    EXPECT_EQ(n.StructuresIndividuelles[5], 12 + 13 + 12);  // Saturn in 1, Moon and Venus in 7
    EXPECT_EQ(n.BilanStructures[1], n.StructuresGenerales[1] + n.StructuresIndividuelles[1]);
}

// Pluto's totals in Sagittarius with an Aries Ascendant under the three valuations.
TEST_F(Nativite, PlutoFollowsTheValuationChosen)
{
    const struct {
        TValorisationPluton v;
        int vas, vsg, tot;
    } cas[] = {{TValorisationPluton::Volguine, -1, 8, 19},
               {TValorisationPluton::Jauniaux, 2, 1, 15},
               {TValorisationPluton::Moderne, 8, 5, 25}};
    for (const auto& c : cas) {
        const TNativite n = CalculerNativite(EntreeNativiteCourante(c.v));
        const TLigneNativite& l = LigneDe(n, 10);
        EXPECT_EQ(l.Valeurs[Vas], c.vas);
        EXPECT_EQ(l.Valeurs[Vsg], c.vsg);
        EXPECT_EQ(l.Valeurs[Tot], c.tot);
    }
}

// A chart built for the edge cases: equal houses from the Ascendant, every planet moving fast.
TEntreeNativite EntreeConstruite(double ascendant)
{
    TEntreeNativite e;
    e.Longitudes[11] = ascendant;
    e.AscendantReference = ascendant;
    for (int k = 1; k <= 12; ++k) e.Cuspides[k] = std::fmod(ascendant + 30 * (k - 1), 360.0);
    for (int p = 1; p <= 10; ++p) {
        e.Longitudes[p] = e.Reference[p] = 15 + 3 * p;
        e.Vitesses[p] = 1;
    }
    return e;
}

TEST(NativiteLimites, EachPartialValueAtItsBounds)
{
    struct Cas {
        const char* quoi;
        int planete;
        double longitude, vitesse;
        int colonne, attendu;
    } cas[] = {
        {"Saturn at 300 exactly is in Capricorn's range", 7, 300.0, 1, Sex, 3},
        {"Saturn at 300.01 is past it", 7, 300.01, 1, Sex, 0},
        {"Saturn at 270 exactly", 7, 270.0, 1, Sex, 3},
        {"Saturn in an odd sign outside the range", 7, 15.0, 1, Sex, 0},
        {"Mercury in an odd sign", 3, 15.0, 1, Sex, 0},
        {"Mercury in an even sign", 3, 45.0, 1, Sex, 0},
        {"Mars, masculine, in an odd sign", 5, 15.0, 1, Sex, 3},
        {"Mars in an even sign", 5, 45.0, 1, Sex, -3},
        {"Sun at 90 exactly is in no seventh", 1, 90.0, 1, Dem, 0},
        {"Sun just past 90", 1, 90.001, 1, Dem, 5},
        {"Sun at 0 exactly", 1, 0.0, 1, Dem, 0},
        {"Saturn at 180 exactly", 7, 180.0, 1, Dem, 0},
        {"Saturn just before 270", 7, 269.99, 1, Dem, 5},
        {"Mars at the end of its seventh (3 x 90/7)", 5, 90.0 * 3 / 7 - 1e-9, 1, Dem, 5},
        {"Mars just past it", 5, 90.0 * 3 / 7 + 1e-9, 1, Dem, 0},
        {"Uranus never dwells", 8, 5.0, 1, Dem, 0},
        {"stationary Saturn", 7, 50.0, 0.0, Vit, -1},
        {"stationary Moon", 2, 50.0, 0.0, Vit, 1},
        {"Jupiter direct below a tenth of V1", 6, 50.0, 0.0001, Vit, 0},
        {"Jupiter direct at a tenth of V1", 6, 50.0, 0.000145544 + 1e-9, Vit, 1},
        {"Mars fast retrograde", 5, 50.0, -0.006, Vit, -5},
        {"Mars slow retrograde", 5, 50.0, -0.003, Vit, -3},
        {"Sun above V2", 1, 50.0, 0.0175, Vit, 5},
        {"Sun between V1 and V2", 1, 50.0, 0.015, Vit, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        TEntreeNativite e = EntreeConstruite(100);
        e.Longitudes[c.planete] = e.Reference[c.planete] = c.longitude;
        e.Vitesses[c.planete] = c.vitesse;
        const TNativite n = CalculerNativite(e);
        EXPECT_EQ(LigneDe(n, c.planete).Valeurs[c.colonne], c.attendu);
    }
}

// Vas reads the rising sign, and adds the next sign from 27° on: the Sun is worth 8 in Aries and
// 0 in Taurus, the Moon 0 and 9.
TEST(NativiteLimites, AscendantFromTwentySevenDegreesAddsTheNextSign)
{
    const struct {
        double ascendant;
        int soleil, lune;
    } cas[] = {{26 + 59.0 / 60, 8, 0}, {27.0, 8, 9}, {29.99, 8, 9}, {30.0, 0, 9}, {359.5, 0 + 8, 3 + 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ascendant);
        const TNativite n = CalculerNativite(EntreeConstruite(c.ascendant));
        EXPECT_EQ(LigneDe(n, 1).Valeurs[Vas], c.soleil);
        EXPECT_EQ(LigneDe(n, 2).Valeurs[Vas], c.lune);
    }
}

// The house a planet's longitude falls in: a cusp opens its house; past cusp 12 is house 12.
TEST(NativiteLimites, APlanetOnACuspBelongsToTheHouseItOpens)
{
    std::array<double, 13> cuspides{};
    for (int k = 1; k <= 12; ++k) cuspides[k] = std::fmod(350 + 30 * (k - 1), 360.0);
    const struct {
        double longitude;
        int maison;
    } cas[] = {{350, 1}, {19.999, 1}, {20, 2}, {319.99, 11}, {320, 12}, {349.99, 12}};
    for (const auto& c : cas) EXPECT_EQ(MaisonNativite(c.longitude, 350, cuspides), c.maison) << c.longitude;
}

// The page: the head of the table, a bar for each positive total only (its value printed either
// way), and the two footnote lines word for word.
TEST_F(Nativite, PageDrawsBarsOnlyForPositiveTotalsAndItsFootnotes)
{
    auto* f = CreerFenetrePretee<TFormNativite>();
    f->Resultats.ForcesNativite[10].Valeurs[Tot] = -4;  // the weakest row, made negative
    TCanvasEnregistreur c(1400, 2000);
    f->Afficher(c, 1366, 2000);
    EXPECT_EQ(c.Textes("Vas Vsg Dem Vms Afm Sex Vit Tot").size(), 1u);
    EXPECT_EQ(c.Textes(" -4").size(), 1u);
    PolicePage(c, QStringLiteral("Consolas"), 10);
    const int th = c.TextHeight("A");
    int barres = 0;
    for (const TTrace* t : c.DuType(TTypeTrace::RemplirRect)) {
        if (t->Boite.Top >= 8 * th && t->Boite.Top < 18 * th) ++barres;
        EXPECT_NE(t->Boite.Top, 17 * th + th / 5) << "no bar on the negative row";
    }
    EXPECT_EQ(barres, 9);
    EXPECT_EQ(c.Textes("* Calcul simplifié basé sur les quatre tempéraments : Bilieux (Feu), Nerveux (Terre),").size(), 1u);
    EXPECT_EQ(c.Textes("Sanguin (Air) et Lymphatique (Eau)  et les trois modes (Cardinal, Fixe, Double)").size(), 1u);
    f->close();
}

// Opened on Volguine's method; "G. Jauniaux" switches the note, the checks and the values.
TEST_F(Nativite, PlutoItemsSwitchTheCaptionTheCheckAndTheValues)
{
    auto* f = CreerFenetrePretee<TFormNativite>();
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + QString::fromUtf8(" (Pluton valorisé selon la méthode de A. Volguine)"));
    EXPECT_TRUE(f->ValorVolguine->isChecked());
    f->ValorJauniaux->trigger();
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + QString::fromUtf8(" (Pluton valorisé selon G. Jauniaux)"));
    EXPECT_TRUE(f->ValorJauniaux->isChecked());
    EXPECT_FALSE(f->ValorVolguine->isChecked());
    EXPECT_FALSE(f->ValorModerne->isChecked());
    EXPECT_EQ(LigneDe(f->Resultats, 10).Valeurs[Tot], 15);
    f->ValorModerne->trigger();
    EXPECT_EQ(f->windowTitle(), QString::fromStdString(TitreTheme) + QString::fromUtf8(" (Pluton valorisé selon méthode \"moderne\")"));
    EXPECT_EQ(LigneDe(f->Resultats, 10).Valeurs[Tot], 25);
    f->close();
}

TEST_F(Nativite, PrintedPageHoldsTitleTableAndFootnotes)
{
    const fs::path pdf = dossier / "nativite.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    auto* f = CreerFenetrePretee<TFormNativite>();
    f->Imprimer1->trigger();
    EXPECT_FALSE(f->ImpressionNativite);
    const QString texte = TextePdfQt(pdf);
    EXPECT_TRUE(texte.contains("MAITRE DE NATIVITE")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Vas Vsg Dem Vms Afm Sex Vit Tot"));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Structures individuelles")));
    EXPECT_TRUE(texte.contains(QString::fromUtf8("Lymphatique (Eau)")));
    f->close();
}

// The command opens the window only on a chart with houses, and otherwise says why.
TEST(NativiteCommande, AChartWithoutHousesOpensNothingAndSaysWhy)
{
    PreparerEtatCommandes();
    HoteEssai hote;
    hote.Ouvrir(FicheEssaiStructures);
    hote.disponibles = {"TFormNativite"};
    for (uint8_t maisons : {0, 1}) {
        SystemeMaisons = maisons;
        EffacerMessagesEnregistres();
        hote.creees.clear();
        EXPECT_EQ(ExecuterCommande(*TrouverCommande("MaitreDeNativiteClick"), hote), maisons != 0);
        EXPECT_EQ(hote.creees.size(), maisons != 0 ? 1u : 0u);
        EXPECT_EQ(TextesMessages().empty(), maisons != 0);
    }
}

}  // namespace
