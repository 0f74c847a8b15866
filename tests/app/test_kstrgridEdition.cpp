#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "app/kstrgrid.h"

namespace {

TKGridColumn* ColonneKstrgridEdition(TKStringGrid& g, const char* nom, int largeur)
{
    TKGridColumn* c = g.Columns().Add();
    c->SetName(nom);
    c->SetCaption(QStringLiteral("Titre %1").arg(nom));
    c->SetWidth(largeur);
    return c;
}

void ToucheKstrgridEdition(QWidget* w, int cle, const QString& texte = {},
            Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent appui(QEvent::KeyPress, cle, mod, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, mod, texte);
    QApplication::sendEvent(w, &relache);
}

struct GrilleEditable {
    TKStringGrid g;
    GrilleEditable()
    {
        ColonneKstrgridEdition(g, "A", 60);
        ColonneKstrgridEdition(g, "B", 60);
        g.AddRows(2);
        g.SetCells(0, 0, QStringLiteral("texte"));
        g.SetCells(1, 0, QStringLiteral("42"));
        g.SetCellType(1, 0, vtInteger);
        g.SetOptions(g.Options() | goEditing);
        g.resize(300, 200);
        g.show();
    }
};

}  // namespace

TEST(KStringGridEdition, IntegerCellEditorTakesDigitsOnlyAndBeepsOtherwise)
{
    int bips = 0;
    TKStringGrid::Beep = [&] { ++bips; };
    GrilleEditable e;
    e.g.SetCol(1);
    ToucheKstrgridEdition(&e.g, Qt::Key_F2);
    ASSERT_TRUE(e.g.EditorMode());
    TKSGInplaceEdit* ed = e.g.InplaceEditor();
    struct Cas {
        int cle;
        const char* texte;
        bool refuse;
    } cas[] = {{Qt::Key_A, "a", true},  {Qt::Key_Minus, "-", true}, {Qt::Key_Space, " ", true},
               {Qt::Key_Plus, "+", true}, {Qt::Key_5, "5", false},   {Qt::Key_0, "0", false},
               {Qt::Key_Backspace, "\b", false}};
    for (const Cas& c : cas) {
        const int avant = bips;
        const QString texteAvant = ed->Text();
        ToucheKstrgridEdition(ed, c.cle, QString::fromLatin1(c.texte));
        EXPECT_EQ(bips - avant, c.refuse ? 1 : 0) << c.texte;
        if (c.refuse) { EXPECT_EQ(ed->Text(), texteAvant) << c.texte; }
    }
    EXPECT_EQ(ed->Text(), "5");  // the first digit replaced the selected text, backspace took 0
    // The string cell beside it takes anything.
    ToucheKstrgridEdition(ed, Qt::Key_Return);
    EXPECT_EQ(e.g.Cells(1, 0), "5");
    e.g.SetCol(0);
    const int avant = bips;
    ToucheKstrgridEdition(&e.g, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(bips, avant);
    EXPECT_EQ(e.g.InplaceEditor()->Text(), "-");
    TKStringGrid::Beep = nullptr;
}

TEST(KStringGridEdition, EscRestoresTheStoredTextAndFiresOnCancelEdit)
{
    GrilleEditable e;
    QStringList annulations, ecritures;
    e.g.OnCancelEdit = [&](TKStringGrid*, int c, int r, const QString& v) {
        annulations << QStringLiteral("%1,%2,%3").arg(c).arg(r).arg(v);
    };
    e.g.OnSetEditText = [&](TKStringGrid*, int, int, const QString& v) { ecritures << v; };
    ToucheKstrgridEdition(&e.g, Qt::Key_F2);
    ASSERT_TRUE(e.g.EditorMode());
    ToucheKstrgridEdition(e.g.InplaceEditor(), Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(e.g.InplaceEditor()->Text(), "x");
    ToucheKstrgridEdition(e.g.InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(e.g.EditorMode());
    EXPECT_EQ(e.g.InplaceEditor()->Text(), "texte");
    EXPECT_EQ(e.g.Cells(0, 0), "texte");
    EXPECT_EQ(annulations, QStringList{"0,0,texte"});
    // Moving away later writes nothing back.
    e.g.SetRow(1);
    EXPECT_TRUE(ecritures.isEmpty());
    EXPECT_EQ(e.g.Cells(0, 0), "texte");
}

TEST(KStringGridEdition, CellButtonNeedsItsWidthPlusThreePixels)
{
    // The button is as high as the cell less 2 pixels, square, and needs the cell to be 3 pixels
    // wider than itself. Cells here are 17 x (column width - 1) inside their grid lines.
    struct Cas {
        int largeur;
        bool visible;
    } cas[] = {{18, false}, {19, true}, {60, true}};
    for (const Cas& c : cas) {
        GrilleEditable e;
        int clics = 0;
        e.g.OnButtonClick = [&](TKStringGrid*) { ++clics; };
        e.g.Columns()[0]->SetWidth(c.largeur);
        e.g.SetCellOptions(0, 0, voButton);
        e.g.grab();
        const QRect cellule = e.g.visualRect(e.g.model()->index(0, 0));
        const int h = cellule.height() - 2;
        ASSERT_EQ(cellule.height(), 17);
        EXPECT_EQ(cellule.width() >= h + 3, c.visible) << c.largeur;
        QToolButton* b = e.g.viewport()->findChild<QToolButton*>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isVisible(), c.visible) << c.largeur;
        if (!c.visible) continue;
        EXPECT_EQ(b->text(), QStringLiteral("\u00B7\u00B7\u00B7"));
        EXPECT_EQ(b->geometry(), QRect(cellule.right() + 1 - h, cellule.top() + 1, h, h));
        ToucheKstrgridEdition(&e.g, Qt::Key_Return);
        EXPECT_EQ(clics, 1);
        EXPECT_FALSE(e.g.EditorMode());  // a button cell is not edited
        e.g.SetRow(1);
        EXPECT_FALSE(b->isVisible());
    }
}

TEST(KStringGridEdition, CtrlEnterMarksAListCellEvenWithoutEditing)
{
    GrilleEditable e;
    e.g.SetOptions(e.g.Options() & ~goEditing);
    EXPECT_FALSE(e.g.CellOptions(0, 0) & voList);
    ToucheKstrgridEdition(&e.g, Qt::Key_Return, QStringLiteral("\n"), Qt::ControlModifier);
    EXPECT_TRUE(e.g.CellOptions(0, 0) & voList);
    // A read-only cell opens no editor.
    e.g.SetOptions(e.g.Options() | goEditing);
    e.g.SetCellOptions(0, 1, voReadOnly);
    e.g.SetRow(1);
    ToucheKstrgridEdition(&e.g, Qt::Key_F2);
    ToucheKstrgridEdition(&e.g, Qt::Key_Return);
    EXPECT_FALSE(e.g.EditorMode());
}
