// Column fitting of the result grids.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Varglob.h"

namespace {

TKGridColumn* Colonne(TKStringGrid& g, const char* nom)
{
    TKGridColumn* c = g.Columns().Add();
    c->SetCaption(nom);
    c->SetName(nom);
    return c;
}

}  // namespace

TEST(AjusterColonnesKStringGrid, WidestTextPlusMarginsOrTheMinimum)
{
    NomPoliceSymboles = "Vespra S";
    TKStringGrid g;
    Colonne(g, "Date");
    Colonne(g, "Aspect");
    Colonne(g, "Vide");
    g.AddRow();
    g.AddRow();
    g.SetCells(0, 0, QStringLiteral("12/03/2024"));
    g.SetCells(0, 1, QStringLiteral("1/1/2025"));
    g.SetCells(1, 0, QStringLiteral("A"));
    AjusterColonnesKStringGrid(g, 40);

    EXPECT_EQ(g.Font().Name, QStringLiteral("Vespra S"));
    EXPECT_EQ(g.Font().Size, 8);
    const int large = g.Canvas().TextWidth(QStringLiteral("12/03/2024"));
    ASSERT_GT(large + 20, 40);
    EXPECT_EQ(g.Columns()[0]->Width(), large + 20 + 10);
    EXPECT_EQ(g.Columns()[1]->Width(), std::max(40, g.Canvas().TextWidth(QStringLiteral("A")) + 20) + 10);
    EXPECT_EQ(g.Columns()[2]->Width(), 50);  // empty texts: the minimum
}

TEST(AjusterColonnesKStringGrid, EmptyGridAndHiddenColumns)
{
    TKStringGrid vide;
    Colonne(vide, "a");
    Colonne(vide, "b");
    AjusterColonnesKStringGrid(vide, 25);
    EXPECT_EQ(vide.Columns()[0]->Width(), 35);
    EXPECT_EQ(vide.Columns()[1]->Width(), 35);

    // A hidden first column keeps the width of its own texts; the visible one after it is fitted
    // to its own, and nothing is read beyond the visible columns.
    TKStringGrid g;
    TKGridColumn* cachee = Colonne(g, "cle");
    Colonne(g, "texte");
    g.AddRow();
    cachee->SetValue(0, QStringLiteral("une clé assez longue pour se voir"));
    g.Columns()[1]->SetValue(0, QStringLiteral("x"));
    cachee->SetVisible(false);
    AjusterColonnesKStringGrid(g, 10);
    EXPECT_GT(g.Columns()[0]->Width(), g.Columns()[1]->Width());
    EXPECT_EQ(g.Columns()[1]->Width(), g.Canvas().TextWidth(QStringLiteral("x")) + 30);
}

// A heading wider than its column widens the column to the heading and the cells' margins; a
// column already wide enough keeps its width, a hidden one (width 0) stays hidden.
TEST(ElargirColonnesAuxTitres, NoHeadingCutNoHiddenColumnShown)
{
    TKStringGrid g;
    Colonne(g, "As. prof. mensuel")->SetWidth(10);
    Colonne(g, "Commentaire")->SetWidth(0);
    Colonne(g, "N")->SetWidth(200);
    ElargirColonnesAuxTitres(g);

    const QFontMetrics entete(g.horizontalHeader()->font());
    g.Canvas().Font = g.Columns()[0]->HeaderFont();
    const int titre = std::max(entete.horizontalAdvance(QStringLiteral("As. prof. mensuel")),
                               g.Canvas().TextWidth(QStringLiteral("As. prof. mensuel")));
    EXPECT_EQ(g.Columns()[0]->Width(), titre + 6);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(0), titre + 6);
    EXPECT_EQ(g.Columns()[1]->Width(), 0);
    EXPECT_EQ(g.Columns()[2]->Width(), 200);
}
