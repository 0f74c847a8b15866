// Column fitting of the result grids.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Varglob.h"

#include <QTableWidget>

namespace {

TKGridColumn* Colonne(TKStringGrid& g, const char* nom)
{
    TKGridColumn* c = g.Columns().Add();
    c->SetCaption(nom);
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

// Columns of fixed widths widen to their longest cell, measured in the column's own font; none
// narrows, a column hidden by a width of 0 stays hidden, and the grid's needed width follows.
TEST(ElargirColonnesAuTexte, ProgramGridWidensEachColumnToItsLongestCellInItsFont)
{
    TKStringGrid g;
    TKGridColumn* nom = Colonne(g, "Nom");
    TKGridColumn* glyphes = Colonne(g, "Amas");
    TKGridColumn* court = Colonne(g, "Pts");
    TKGridColumn* cache = Colonne(g, "Cle");
    for (TKGridColumn* c : {nom, glyphes, court}) c->SetWidth(30);
    cache->SetWidth(0);
    TFont grande = glyphes->Font();
    grande.Size = 20;
    glyphes->SetFont(grande);
    g.AddRow();
    g.AddRow();
    g.SetCells(0, 0, QStringLiteral("Superamas de Shapley"));
    g.SetCells(0, 1, QStringLiteral("Court\nune ligne bien plus longue"));
    g.SetCells(1, 0, QStringLiteral("ABCDEFGHIJ"));
    g.SetCells(2, 0, QStringLiteral("1"));
    g.SetCells(3, 0, QStringLiteral("une clé longue qui reste cachée"));

    const int besoin = ElargirColonnesAuTexte(g, 8);
    TCanvas& c = g.Canvas();
    c.Font = nom->Font();
    EXPECT_EQ(nom->Width(), c.TextWidth(QStringLiteral("une ligne bien plus longue")) + 8);
    c.Font = grande;
    EXPECT_EQ(glyphes->Width(), c.TextWidth(QStringLiteral("ABCDEFGHIJ")) + 8);
    EXPECT_EQ(court->Width(), 30);
    EXPECT_EQ(cache->Width(), 0);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(1), glyphes->Width());
    EXPECT_EQ(besoin, nom->Width() + glyphes->Width() + 30 + 2 * g.frameWidth());

    // Once wide enough, a second call changes nothing.
    EXPECT_EQ(ElargirColonnesAuTexte(g, 8), besoin);
}

TEST(ElargirColonnesAuTexte, ToolkitGridMeasuresEachItemInItsFont)
{
    QTableWidget g(2, 3);
    for (int col = 0; col < 3; ++col) g.setColumnWidth(col, 40);
    g.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Arc Saturne-maître syzygie depuis l'Asc")));
    auto* glyphe = new QTableWidgetItem(QStringLiteral("12°34'"));
    QFont grande = g.font();
    grande.setPointSize(24);
    glyphe->setFont(grande);
    g.setItem(1, 1, glyphe);
    g.setItem(0, 2, new QTableWidgetItem(QStringLiteral("longue mais cachée")));
    g.setColumnHidden(2, true);

    const int besoin = ElargirColonnesAuTexte(g, 6);
    EXPECT_EQ(g.columnWidth(0),
              QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("Arc Saturne-maître syzygie depuis l'Asc")) + 6);
    EXPECT_EQ(g.columnWidth(1), QFontMetrics(grande).horizontalAdvance(QStringLiteral("12°34'")) + 6);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(besoin, g.columnWidth(0) + g.columnWidth(1) + g.verticalHeader()->sizeHint().width() + 2 * g.frameWidth());
}

// A table that only shows values reads as text, not pale grey, and takes no click nor focus.
TEST(GrilleAffichageSeul, DrawnEnabledYetTakesNoSelectionFocusNorMouse)
{
    TKStringGrid g;
    g.setEnabled(false);
    GrilleAffichageSeul(g);
    EXPECT_TRUE(g.isEnabled());
    EXPECT_EQ(g.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(g.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(g.testAttribute(Qt::WA_TransparentForMouseEvents));
}
