// The Almuten window on the chart "Test": its caption, the Almudebit grid, the page and its
// headings, the options panel, the chart kept when another is computed, the missing headings file,
// the printed page and the menu command.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "app/Fenetres.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "platform/Image.h"
#include "techniques/traditional/Almuten.h"
#include "techniques/traditional/FixtureAlmuten.h"
#include "techniques/traditional/OptionsMedieval.h"
#include "tests/app/HoteCommandesEssai.h"
#include "tests/support/TextePdf.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {

using Totaux = TotauxAlmuten;

// The window's headings come from "names.txt": words of our own, so that each can be found where
// it is drawn.
void EcrireNoms(const fs::path& dossier)
{
    std::ofstream f(dossier / "names.txt", std::ios::binary);
    for (int n = 1; n <= 29; ++n) f << (n == 17 ? std::string() : "N" + std::to_string(n)) << "\r\n";
}

class FenetreAlmuten : public FixtureAlmuten {
protected:
    void SetUp() override
    {
        FixtureAlmuten::SetUp();
        EcrireNoms(dossier);
    }
    // The text drawn at the centre of a cell, nullptr when none.
    static const TTrace* TexteCentre(const TCanvasEnregistreur& c, const QString& texte)
    {
        const auto t = c.Textes(texte);
        return t.empty() ? nullptr : t.front();
    }
};

// Opened on the chart "Test": the caption, the grid hidden until "Détail Almudebit", its heads,
// its 28 points, the empty row 28 and the totals in row 29.
TEST_F(FenetreAlmuten, CaptionAndAlmudebitGrid)
{
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    EXPECT_EQ(f->windowTitle(), QString("Test - Almuten"));  // one blank after a name without a comma
    EXPECT_TRUE(f->Imprimer1->isEnabled());
    EXPECT_FALSE(f->NewGrid->isVisible());
    f->DetailAlmudebit1->trigger();
    EXPECT_TRUE(f->NewGrid->isVisible());
    const char* tetes[10] = {"Réf", "Plan", "Long", "A", "B", "C", "D", "E", "F", "G"};
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(f->NewGrid->Columns()[col]->Caption(), QString::fromUtf8(tetes[col]));
    ASSERT_EQ(f->NewGrid->RowCount(), 30);
    EXPECT_EQ(f->NewGrid->Cells(0, 0), "Asc");
    EXPECT_EQ(f->NewGrid->Cells(1, 1), "E");
    EXPECT_EQ(f->NewGrid->Cells(3, 0), "4+3");  // the Sun at the Ascendant
    EXPECT_EQ(f->NewGrid->Cells(9, 0), "3+2");  // Saturn
    EXPECT_EQ(f->NewGrid->Cells(4, 0), "");
    EXPECT_EQ(f->NewGrid->Cells(0, 28), "");
    EXPECT_EQ(f->NewGrid->Cells(0, 29), "Total");
    const char* totaux[7] = {"35", "88", "44", "86", "109", "73", "101"};
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(f->NewGrid->Cells(p + 2, 29), totaux[p - 1]);
    f->DetailAlmudebit1->trigger();
    EXPECT_FALSE(f->NewGrid->isVisible());
    f->close();
}

// Another chart computed after the window opened changes nothing it shows; its redrawing leaves
// the reference cusps that the other windows read as the chart computation left them.
TEST_F(FenetreAlmuten, KeepsItsChartAndLeavesTheReferenceCusps)
{
    double reference[13];
    for (int h = 1; h <= 12; ++h) reference[h] = CuspidesRadix[h];
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    const Totaux figuris = VersTotaux(f->Page.Scores.TotalFigure);
    FicheCourante.Nom = "Autre";
    FicheCourante.Date = "15/07/1985";
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    for (int h = 1; h <= 12; ++h) reference[h] = CuspidesRadix[h];
    f->Calculer1->trigger();
    EXPECT_EQ(f->windowTitle(), QString("Test - Almuten"));  // one blank after a name without a comma
    EXPECT_EQ(VersTotaux(f->Page.Scores.TotalFigure), figuris);
    EXPECT_EQ(f->Page.TotauxAlmudebit, (Totaux{0, 35, 88, 44, 86, 109, 73, 101}));
    for (int h = 1; h <= 12; ++h) EXPECT_EQ(CuspidesRadix[h], reference[h]) << h;
    f->close();
}

// The page: the options line, the headings of "names.txt" in their cells, the totals in red under
// the headings of columns 39-40 and 41-42, and the two titles written upwards.
TEST_F(FenetreAlmuten, PageDrawsHeadingsTotalsAndTitles)
{
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    TCanvasEnregistreur c(f->Image1->width(), f->Image1->height());
    f->Afficher(c, false, f->Image1->width(), f->Image1->height());
    EXPECT_EQ(c.Textes(QString::fromUtf8("Termes : Egyptiens. Décalage en maisons (8°,5°,3°). Triplicités : "
                                         "Multiple (Ibn Ezra)")).size(), 1u);
    EXPECT_EQ(c.Textes("N17").size(), 0u);
    for (const char* n : {"N1", "N7", "N9", "N10", "N16", "N18", "N29"}) EXPECT_EQ(c.Textes(n).size(), 1u) << n;
    EXPECT_EQ(c.Textes("N11").size(), 2u);  // rows 10 and 20
    EXPECT_EQ(c.Textes("N15").size(), 1u);  // row 20 only
    const TTrace* haut = TexteCentre(c, "Almuten des Significateurs  ===>");
    const TTrace* almudebit = TexteCentre(c, "Almudebit  ===>");
    ASSERT_TRUE(haut && almudebit);
    EXPECT_EQ(haut->Font.Orientation, 900);
    EXPECT_EQ(almudebit->Font.Orientation, 900);
    EXPECT_GT(almudebit->Points[0].x(), haut->Points[0].x());
    EXPECT_LT(almudebit->Points[0].y(), haut->Points[0].y());
    // Mars: 34 over seven significators and 109 over the Almudebit, both red, the second right
    // of the first; its figuris total 34 stands above them.
    const TTrace* mars109 = TexteCentre(c, "109");
    ASSERT_TRUE(mars109);
    EXPECT_EQ(mars109->Font.Color, TColor(0x0000FF));
    const auto trente4 = c.Textes("34");
    ASSERT_EQ(trente4.size(), 2u);
    for (const TTrace* t : trente4) EXPECT_EQ(t->Font.Color, TColor(0x0000FF));
    EXPECT_LT(trente4[0]->Points[0].x(), mars109->Points[0].x());  // column 40
    EXPECT_NEAR(trente4[1]->Points[0].x(), mars109->Points[0].x(), 8);  // figuris, column 42
    EXPECT_LT(trente4[1]->Points[0].y(), mars109->Points[0].y());
    f->close();
}

// The two titles written upwards point at the totals of rows 13-19 and stop short of them, on the
// laptop's picture, whose rows are low for the titles' letters (their arrows reached into the last
// row's totals there), on the desktop's and on the page: no number of the page stands on a title.
TEST_F(FenetreAlmuten, TitlesWrittenUpwardsStopShortOfTheTotals)
{
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    for (const auto& [largeur, hauteur, papier] : {std::tuple{1342, 670, false}, std::tuple{1896, 1000, false},
                                                   std::tuple{4960, 7016, true}}) {
        TCanvasEnregistreur c(largeur, hauteur);
        c.Imprimante = papier;
        c.Resolution = papier ? 600 : 96;
        f->Afficher(c, papier, largeur, hauteur);
        // A text's box as it lies on the surface: written upwards, it rises from its point.
        const auto boite = [&c](const TTrace& t) {
            c.Font = t.Font;
            c.Font.Orientation = 0;
            const int l = c.TextWidth(t.Texte), h = c.TextHeight(t.Texte);
            return t.Font.Orientation == 900 ? QRect(t.Points[0].x(), t.Points[0].y() - l, h, l)
                                             : QRect(t.Points[0], QSize(l, h));
        };
        int titres = 0, nombres = 0;
        for (const TTrace* titre : c.DuType(TTypeTrace::Texte)) {
            if (titre->Font.Orientation != 900) continue;
            ++titres;
            const QRect b = boite(*titre);
            for (const TTrace* n : c.DuType(TTypeTrace::Texte)) {
                bool nombre = false;
                n->Texte.toInt(&nombre);
                if (!nombre || n->Font.Orientation != 0) continue;
                ++nombres;
                EXPECT_FALSE(boite(*n).intersects(b)) << largeur << "x" << hauteur << ": \"" << n->Texte.toStdString()
                                                      << "\" on \"" << titre->Texte.toStdString() << "\"";
            }
        }
        EXPECT_EQ(titres, 2) << largeur;
        EXPECT_GT(nombres, 0) << largeur;
    }
    f->close();
}

// "Simple" on the panel: one triplicity ruler at the significators, the same Almudebit totals,
// the options line quoting the choice, the file rewritten.
TEST_F(FenetreAlmuten, PanelChangesTheTriplicitiesButNotTheAlmudebit)
{
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    f->Options1->trigger();
    f->Options->RadioGroupTriplicity->button(1)->setChecked(true);
    f->Options->RadioGroupTripEau->button(1)->setChecked(true);
    QTest::mouseClick(f->Options->BitBtn1, Qt::LeftButton);
    ASSERT_FALSE(f->Options->isVisible());  // the panel closes only once the choices are applied
    EXPECT_EQ(VersTotaux(f->Page.Scores.TotalSept), (Totaux{0, 11, 7, 2, 16, 22, 13, 22}));
    EXPECT_EQ(f->Page.TotauxAlmudebit, (Totaux{0, 35, 88, 44, 86, 109, 73, 101}));
    // The Moon's place in Scorpio, by day: Venus once the option says so, Mars again after.
    EXPECT_EQ(f->Page.Scores.Lieux[2].Triplicite, std::vector<uint8_t>{4});
    f->Options1->trigger();  // the closed panel opens again, as the user reopens it
    ASSERT_TRUE(f->Options->isVisible());
    f->Options->RadioGroupTripEau->button(0)->setChecked(true);
    QTest::mouseClick(f->Options->BitBtn1, Qt::LeftButton);
    ASSERT_FALSE(f->Options->isVisible());
    EXPECT_EQ(f->Page.Scores.Lieux[2].Triplicite, std::vector<uint8_t>{5});
    f->close();
}

// Without "names.txt" a French box names the file, the page stops after its frame and "Imprimer"
// stays disabled.
TEST_F(FenetreAlmuten, MissingNamesFileIsReportedAndNothingPrints)
{
    fs::remove(dossier / "names.txt");
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    const auto messages = TextesMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("names.txt"), std::string::npos) << messages[0];
    EXPECT_FALSE(f->Imprimer1->isEnabled());
    f->close();
}

TEST_F(FenetreAlmuten, PrintedPageHoldsTheTitles)
{
    const fs::path pdf = dossier / "almuten.pdf";
    setenv("VESPRA_PRINT_PDF", pdf.c_str(), 1);
    auto* f = CreerFenetrePretee<TFormAlmuten>();
    f->Imprimer1->trigger();
    EXPECT_TRUE(TextesMessages().empty());
    const QString texte = TextePdfQt(pdf);
    // pdftotext writes the two blanks of the titles as one.
    EXPECT_TRUE(texte.contains(QRegularExpression("Almudebit +===>"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QRegularExpression("Almuten des Significateurs +===>")));
    EXPECT_TRUE(texte.contains("FIGURIS"));
    f->close();
}

// The menu row opens the window from a chart window only, silently otherwise.
TEST(AlmutenCommande, OpensOnlyFromAChartWindow)
{
    EXPECT_TRUE(FenetreEnregistree("TFormAlmuten"));
    PreparerEtatCommandes();
    HoteEssai hote;
    hote.disponibles = {"TFormAlmuten"};
    EXPECT_FALSE(ExecuterCommande(*TrouverCommande("Almuten1Click"), hote));
    EXPECT_TRUE(hote.creees.empty());
    EXPECT_TRUE(TextesMessages().empty());
    hote.Ouvrir(FicheEssaiStructures);
    EXPECT_TRUE(ExecuterCommande(*TrouverCommande("Almuten1Click"), hote));
    EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormAlmuten"});
}

}  // namespace
