/*
 * Drives a TKStringGrid through its public interface and checks what can be observed from outside:
 * counts, cell texts, exception messages, event callbacks and painted pixels. Tests with plain
 * rows fill them through a small wrapper, then sort, click or grab the grid. Those that click or
 * read pixels first resize and show the grid and let pending events run, because section positions
 * and cell rectangles depend on the layout. Widgets need a live QApplication, which must exist
 * before any of these tests starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include "app/kstrgrid.h"
#include "platform/Couleurs.h"

namespace {

// A grid with captioned columns, filled row by row.
struct Grille {
    TKStringGrid g;
    explicit Grille(std::initializer_list<const char*> colonnes)
    {
        for (const char* nom : colonnes) {
            TKGridColumn* c = g.Columns().Add();
            c->SetCaption(nom);
        }
    }
    // Appends a row and writes the texts from column 0 onward into it. Columns beyond the given
    // texts are left as AddRow made them.
    void Ajouter(std::initializer_list<const char*> cellules)
    {
        g.AddRow();
        int col = 0;
        // SetCells takes the column first, then the row; RowCount() - 1 is the row just added. The
        // literals are decoded as UTF-8 so that texts such as "é" arrive as one character.
        for (const char* t : cellules) g.SetCells(col++, g.RowCount() - 1, QString::fromUtf8(t));
    }
    QStringList Colonne(int col) const
    {
        QStringList r;
        for (int i = 0; i < g.RowCount(); ++i) r << g.Cells(col, i);
        return r;
    }
};

// Runs f and returns the message of the E it throws. E is named by the caller and F deduced.
// "(rien)" stands for no exception and equals none of the expected messages, so a missing throw
// fails the comparison; an exception of another type passes through and fails the test.
template <class E, class F>
std::string MessageDe(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "(rien)";
}

// Sends a left press and release at p, given in w's own coordinates. sendEvent delivers
// synchronously, so the handlers have run when this returns. For item views and headers w has to
// be the viewport, which is where they receive mouse input.
void Cliquer(QWidget* w, QPoint p)
{
    QMouseEvent appui(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    // The buttons argument describes the state after the event, hence LeftButton for the press and
    // NoButton for the release.
    QMouseEvent relache(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
}

}  // namespace

// RowCount() counts real rows, while the model keeps one row even when there are none. Code that
// goes through the model must therefore not take its rowCount() for the number of data rows.
TEST(KStringGrid, EmptyGridKeepsAHeaderAndOneBlankRow)
{
    TKStringGrid g;
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.Row(), -1);
    EXPECT_EQ(g.Col(), -1);
    EXPECT_TRUE(g.EmptyRows());
    EXPECT_TRUE(g.Empty());
    EXPECT_EQ(g.model()->rowCount(), 1);

    // Adding the first column is enough to make it current; Row() becomes 0 only once a row is
    // added.
    TKGridColumn* c = g.Columns().Add();
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.ActiveCol(), c);
    g.AddRow();
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.model()->rowCount(), 1);  // the blank row became the first row
    EXPECT_EQ(g.Row(), 0);
    g.AddRows(4);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.model()->rowCount(), 5);

    g.ClearAll();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.Row(), -1);
    EXPECT_EQ(g.model()->rowCount(), 1);
    g.SetRowCount(3);
    EXPECT_EQ(g.RowCount(), 3);
    g.SetRowCount(0);
    EXPECT_EQ(g.RowCount(), 0);
    g.AddRows(2);
    // The second argument is the last row to delete, not a count: with two rows this is
    // DeleteRows(0, 1), and both go.
    g.DeleteRows(0, g.RowCount() - 1);
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.Row(), -1);
    EXPECT_TRUE(g.EmptyRows());
}

TEST(KStringGrid, IndexErrorsNameTheColumnBeforeTheRow)
{
    Grille t({"A", "B"});
    t.Ajouter({"1", "2"});
    TKStringGrid& g = t.g;
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.Cells(0, 1); }), "Wrong row index");
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.Cells(0, -1); }), "Wrong row index");
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.Cells(2, 0); }), "Wrong column index");
    // Both indexes are out of range here, and the column is the one reported.
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.Cells(2, 5); }), "Wrong column index");
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.SetCells(-1, 0, "x"); }), "Wrong column index");
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.RowData(1); }), "Wrong row index");
    // The column list raises std::out_of_range with its own text, unlike the cell accessors, which
    // raise EKGridError.
    EXPECT_EQ(MessageDe<std::out_of_range>([&] { g.Columns()[2]; }), "List index out of bounds (2)");

    TKStringGrid vide;
    EXPECT_EQ(MessageDe<EKGridError>([&] { vide.SetCol(0); }), "Column list is empty");
    // A hidden column is no longer addressed by the cells.
    g.Columns()[1]->SetVisible(false);
    EXPECT_EQ(MessageDe<EKGridError>([&] { g.Cells(1, 0); }), "Wrong column index");
    // Columns() still counts the hidden column, so its values stay reachable through the column
    // object.
    EXPECT_EQ(g.Columns()[1]->Values(0), "2");
}

// Numbers are compared as texts: "10" is a prefix of "100", and both precede "9" because '1' <
// '9'. "é" (U+00E9) follows "z" (U+007A) by code unit.
TEST(KStringGrid, SortComparesTextsByCodeUnitWithOnlyAsciiLettersFolded)
{
    struct Cas {
        std::vector<const char*> textes;
        TColumnSorting ordre;
        QStringList attendu;
    } cas[] = {
        {{"9", "10", "100"}, csAsc, {"10", "100", "9"}},
        {{"9", "10", "100"}, csDsc, {"9", "100", "10"}},
        {{"z", "é", "a"}, csAsc, {"a", "z", "é"}},
        {{"b", "A", "C", "a"}, csAsc, {"A", "a", "b", "C"}},
    };
    for (const auto& c : cas) {
        Grille t({"X"});
        // With AutoSort on, setting the sort order would sort at once; off, the explicit Sort()
        // call is what gets tested.
        t.g.SetAutoSort(false);
        for (const char* s : c.textes) t.Ajouter({s});
        t.g.Columns()[0]->SetSortOrder(c.ordre);
        t.g.Sort();
        QStringList obtenu = t.Colonne(0);
        // The tie case is recognised by its four texts, so another case of that size would be held
        // to this same expectation instead of its own attendu.
        if (c.textes.size() == 4) {  // "A" and "a" tie: only their place among the others counts
            for (QString& s : obtenu) s = s.toUpper();
            EXPECT_EQ(obtenu, QStringList({"A", "A", "B", "C"}));
        } else {
            EXPECT_EQ(obtenu, c.attendu);
        }
    }
    EXPECT_EQ(TKStringGrid::CompareTexts("abc", "ABC"), 0);
    EXPECT_LT(TKStringGrid::CompareTexts("ab", "abc"), 0);
    EXPECT_GT(TKStringGrid::CompareTexts(QString::fromUtf8("é"), "z"), 0);
    EXPECT_NE(TKStringGrid::CompareTexts(QString::fromUtf8("é"), QString::fromUtf8("É")), 0);
}

// With Nom ascending and Age descending, the two "a" rows come first as r2 (2), r4 (1), then the
// "b" rows as r3 (3), r1 (1).
TEST(KStringGrid, SortKeysAndTheOrderOfTies)
{
    // The second key decides only where the first ties; a descending key reverses only itself.
    Grille t({"Nom", "Age", "Ville"});
    t.g.SetAutoSort(false);
    t.Ajouter({"b", "1", "r1"});
    t.Ajouter({"a", "2", "r2"});
    t.Ajouter({"b", "3", "r3"});
    t.Ajouter({"a", "1", "r4"});
    t.g.Columns()[0]->SetSortOrder(csAsc);
    t.g.Columns()[1]->SetSortOrder(csDsc);
    int rapporte = 0;
    // The handler receives the active keys, here two, and leaves the result argument untouched, so
    // the grid's own comparison stands.
    t.g.OnCompareRows = [&](const TKGridColumnList& cles, int, int, int32_t&) {
        EXPECT_EQ(cles.Count(), 2);
        ++rapporte;
    };
    t.g.Sort();
    EXPECT_EQ(t.Colonne(2), QStringList({"r2", "r4", "r3", "r1"}));
    EXPECT_GT(rapporte, 0);

    // Without a key the rows are still moved, as the quicksort exchanges equal rows.
    Grille sansCle({"X"});
    for (const char* s : {"a", "b", "c"}) sansCle.Ajouter({s});
    sansCle.g.Sort();
    // This pins the exact permutation: a stable sort would leave a, b, c and fail here.
    EXPECT_EQ(sansCle.Colonne(0), QStringList({"b", "c", "a"}));

    // Row data travel with their rows.
    Grille d({"X"});
    // Only the addresses matter: they mark the rows so that each can be recognised after the sort.
    int un = 1, deux = 2;
    d.Ajouter({"z"});
    d.g.SetRowData(0, &un);
    d.Ajouter({"a"});
    d.g.SetRowData(1, &deux);
    d.g.Columns()[0]->SetSortOrder(csAsc);  // AutoSort: sorts at once
    EXPECT_EQ(d.Colonne(0), QStringList({"a", "z"}));
    EXPECT_EQ(d.g.RowData(0), &deux);
    EXPECT_EQ(d.g.RowData(1), &un);
}

TEST(KStringGrid, ALongSortLeavesTiesWhereTheInPlaceQuicksortDoes)
{
    // The same rows sorted with a comparison handler that changes nothing (which sorts the rows
    // in place, as the handler reads them) and without one: the same order, ties included, for
    // texts with blanks, quotes and case differences, two keys of which one descends.
    auto remplir = [](Grille& t) {
        t.g.SetAutoSort(false);
        const char* noms[] = {"b a", "B A", "\"x\"", "a", "A", "c, d", "", " "};
        // The name repeats every 8 rows and the rank every 5, so a pair recurs every 40 rows. Over
        // 300 rows each pair appears seven or eight times, and names differing only in case tie as
        // well, which gives plenty of ties to compare.
        for (int i = 0; i < 300; ++i) {
            const std::string id = std::to_string(i);
            t.Ajouter({noms[(i * 7) % 8], std::to_string((i * 13) % 5).c_str(), id.c_str()});
            // The row data is a number cast to a pointer and is not dereferenced. Adding 1 keeps
            // row 0 from having a null pointer.
            t.g.SetRowData(i, reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        }
        t.g.Columns()[0]->SetSortOrder(csAsc);
        t.g.Columns()[1]->SetSortOrder(csDsc);
    };
    Grille enPlace({"Nom", "Rang", "Id"}), parNumeros({"Nom", "Rang", "Id"});
    remplir(enPlace);
    remplir(parNumeros);
    enPlace.g.OnCompareRows = [](const TKGridColumnList&, int, int, int32_t&) {};
    enPlace.g.Sort();
    parNumeros.g.Sort();
    // Ids are unique, so equal Id columns mean the two grids ended in the same permutation, ties
    // included.
    EXPECT_EQ(parNumeros.Colonne(2), enPlace.Colonne(2));
    EXPECT_EQ(parNumeros.Colonne(0), enPlace.Colonne(0));
    for (int i = 0; i < 300; ++i) EXPECT_EQ(parNumeros.g.RowData(i), enPlace.g.RowData(i)) << i;
    EXPECT_NE(parNumeros.Colonne(2).first(), "0");  // the rows did move
}

TEST(KStringGrid, HeaderClickCyclesTheSortOrder)
{
    Grille t({"Nom", "Date"});
    for (const char* s : {"9", "100", "10"}) t.Ajouter({"x", s});
    // Gives the other column a sort order first, so that the clicks on Date have one to clear.
    t.g.Columns()[0]->SetSortOrder(csAsc);
    t.g.resize(400, 200);
    t.g.show();
    QApplication::processEvents();
    std::vector<int> cliques;
    t.g.OnHeaderClick = [&](TKStringGrid*, int col) { cliques.push_back(col); };

    QHeaderView* h = t.g.horizontalHeader();
    // The middle of the section keeps the click clear of the column edges.
    const QPoint surDate(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    const TColumnSorting attendus[] = {csAsc, csDsc, csAsc};
    for (TColumnSorting attendu : attendus) {
        Cliquer(h->viewport(), surDate);
        EXPECT_EQ(t.g.Columns()[1]->SortOrder(), attendu);
        EXPECT_EQ(t.g.Columns()[0]->SortOrder(), csNone);
    }
    EXPECT_EQ(cliques, std::vector<int>({1, 1, 1}));
    EXPECT_EQ(t.Colonne(1), QStringList({"10", "100", "9"}));

    // Without AutoSort a click only reports itself.
    t.g.SetAutoSort(false);
    Cliquer(h->viewport(), surDate);
    // The order stays at the csAsc left by the third click; a click that still cycled would have
    // made it csDsc.
    EXPECT_EQ(t.g.Columns()[1]->SortOrder(), csAsc);
    EXPECT_EQ(cliques.size(), 4u);
    // A press on a column's edge is not a click.
    Cliquer(h->viewport(), QPoint(h->sectionViewportPosition(1), h->height() / 2));
    EXPECT_EQ(cliques.size(), 4u);
}

// A text of several lines is stored as a comma-separated list, with quotes doubled inside quoted
// items, and carries voList. Reading it back joins the items with CR LF, so a lone "\n" comes back
// as "\r\n".
TEST(KStringGrid, CellTextsKeepTheirLinesAndTypes)
{
    Grille t({"X"});
    t.Ajouter({"a, b"});
    EXPECT_EQ(t.g.Cells(0, 0), "a, b");
    EXPECT_EQ(t.g.CellOptions(0, 0) & voList, 0u);

    t.g.SetCells(0, 0, "ligne 1\nligne \"2\"");
    EXPECT_EQ(t.g.Cells(0, 0), "ligne 1\r\nligne \"2\"");
    EXPECT_EQ(t.g.Columns()[0]->StoredValue(0), "\"ligne 1\",\"ligne \"\"2\"\"\"");
    EXPECT_NE(t.g.CellOptions(0, 0) & voList, 0u);
    // Options written without voList keep it while the text has several lines.
    t.g.SetCellOptions(0, 0, voReadOnly);
    EXPECT_EQ(t.g.CellOptions(0, 0), voList | voReadOnly);

    t.Ajouter({"fin\r\n"});
    // The final line break counts as a separator before an empty second line, hence the trailing
    // comma, and reading back restores the break.
    EXPECT_EQ(t.g.Columns()[0]->StoredValue(1), "fin,");
    EXPECT_EQ(t.g.Cells(0, 1), "fin\r\n");

    EXPECT_EQ(CommaTextToMultiLine(""), "");
    EXPECT_EQ(CommaTextToMultiLine("a,,b"), "a\r\n\r\nb");
    // One line is stored whole, quoted when it holds a blank, a quote or a comma, and read back.
    for (auto [texte, stocke] : {std::pair{"a", "a"}, {" ", "\" \""}, {"A@ b", "\"A@ b\""},
                                 {"\"", "\"\"\"\""}, {"x \"y\"", "\"x \"\"y\"\"\""}, {"a,b", "\"a,b\""},
                                 {"a\tb", "\"a\tb\""}, {"\"\"", "\"\"\"\"\"\""}}) {
        EXPECT_EQ(CommaTextToMultiLine(stocke), texte) << texte;
        t.g.SetCells(0, 0, texte);
        EXPECT_EQ(t.g.Columns()[0]->StoredValue(0), stocke);
        EXPECT_EQ(t.g.Cells(0, 0), texte);
    }
}

TEST(KStringGrid, EveryChosenCellIsReportedAndARefusedOneKeepsTheCurrentRow)
{
    Grille t({"A", "B"});
    for (const char* s : {"1", "2", "3"}) t.Ajouter({s, s});
    std::vector<int> demandes;
    // Setting ok to false refuses the cell. Row 2 is refused but still recorded, since the request
    // is made before the current row changes.
    t.g.OnSelectCell = [&](TKStringGrid*, int, int row, bool& ok) {
        demandes.push_back(row);
        ok = row != 2;
    };
    t.g.SetRow(1);
    EXPECT_EQ(t.g.Row(), 1);
    t.g.SetRow(2);
    EXPECT_EQ(t.g.Row(), 1);
    EXPECT_EQ(demandes, std::vector<int>({1, 2}));
    t.g.SetCol(1);
    EXPECT_EQ(t.g.Col(), 1);
    EXPECT_EQ(t.g.ActiveCol(), t.g.Columns()[1]);

    // A click reports its cell even when it is the current one: a window that forgot its chosen
    // row hears the click on the current row as on any other.
    t.g.resize(400, 200);
    t.g.show();
    QApplication::processEvents();
    // Drops the requests made by the calls above, leaving just those of the three clicks.
    demandes.clear();
    // visualRect gives viewport coordinates, which suits the widget the clicks are sent to.
    const auto surLigne = [&](int ligne) { return t.g.visualRect(t.g.model()->index(ligne, 1)).center(); };
    Cliquer(t.g.viewport(), surLigne(1));
    Cliquer(t.g.viewport(), surLigne(2));
    Cliquer(t.g.viewport(), surLigne(0));
    EXPECT_EQ(demandes, std::vector<int>({1, 2, 0}));
    EXPECT_EQ(t.g.Row(), 0);
}

// Checks which colour wins: the active row's over the column's, and the one set in OnGetCellProps
// over the column's.
TEST(KStringGrid, DrawingUsesTheColumnRowAndCellColours)
{
    Grille t({"A", "B"});
    for (const char* s : {"1", "2", "3"}) t.Ajouter({s, s});
    TKStringGrid& g = t.g;
    g.SetActiveRowColor(clYellow);
    g.Columns()[0]->SetColor(clAqua);
    g.Columns()[1]->SetColor(clAqua);
    // The rows already ascend, so even an immediate sort leaves their indexes as the checks below
    // expect.
    g.Columns()[1]->SetSortOrder(csAsc);
    std::vector<std::pair<int, int>> dessinees;
    g.OnGetCellProps = [](TKStringGrid*, int col, int row, TKCellProperties& p) {
        if (row == 2 && col == 1) p.Color = clLime;
    };
    g.OnDrawCell = [&](TKStringGrid*, int col, int row, const TRect&, TGridDrawState) {
        dessinees.emplace_back(col, row);
    };
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    const QImage image = g.grab().toImage();

    auto couleurAu = [&](int col, int row, int dx, int dy) {
        const TRect r = g.CellRect(col, row);
        // Cell coordinates index the image directly, which holds while the device pixel ratio is
        // 1. The offset of one pixel from the corner samples the background rather than the text.
        return QColorVersCouleur(image.pixelColor(r.Left + dx, r.Top + dy));
    };
    EXPECT_EQ(couleurAu(0, 0, 1, 1), clYellow);  // current row
    EXPECT_EQ(couleurAu(0, 1, 1, 1), clAqua);    // column colour
    EXPECT_EQ(couleurAu(1, 2, 1, 1), clLime);    // OnGetCellProps
    // The ascending sort mark: a silver triangle near the header's right edge.
    const TRect h = g.CellRect(1, -1);
    EXPECT_EQ(QColorVersCouleur(image.pixelColor(h.Right - 16, h.Top + 8)), clSilver);
    // Painting may happen more than once, so the list is searched for the cell rather than
    // compared whole. The loop after it checks that neither the header nor the rows past the data
    // reach OnDrawCell.
    EXPECT_NE(std::find(dessinees.begin(), dessinees.end(), std::pair(1, 2)), dessinees.end());
    for (auto [c, r] : dessinees) EXPECT_TRUE(r >= 0 && r < 3);
}

TEST(KStringGrid, CellHandlersDrawOnTheGridsCanvas)
{
    // As the atlas grids do: even rows on a colour, the text one pixel in from the corner.
    Grille t({"Ville"});
    for (const char* s : {"Lyon", "Nice", "Paris"}) t.Ajouter({s});
    TKStringGrid& g = t.g;
    g.OnDrawCell = [](TKStringGrid* s, int col, int row, const TRect& r, TGridDrawState) {
        TCanvas& c = s->Canvas();
        c.Brush.Color = row % 2 == 0 ? clMoneyGreen : clWhite;
        // The fill has to come before the text, which it would otherwise cover.
        c.FillRect(r);
        c.Font.Color = clBlack;
        c.TextOut(r.Left + 1, r.Top + 1, s->Cells(col, row));
    };
    g.resize(200, 150);
    g.show();
    QApplication::processEvents();
    const QImage image = g.grab().toImage();
    auto fond = [&](int row) {
        const TRect r = g.CellRect(0, row);
        // Samples the corner opposite the one where the text starts, to read the fill colour.
        return QColorVersCouleur(image.pixelColor(r.Right - 2, r.Bottom - 2));
    };
    EXPECT_EQ(fond(0), clMoneyGreen);
    EXPECT_EQ(fond(1), clWhite);
    EXPECT_EQ(fond(2), clMoneyGreen);
    // The canvas can also measure text outside a draw handler.
    EXPECT_GT(g.Canvas().TextWidth(QStringLiteral("A")), 0);
}
