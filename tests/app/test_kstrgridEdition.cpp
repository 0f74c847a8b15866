#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "app/kstrgrid.h"

namespace {

TKGridColumn* ColonneKstrgridEdition(TKStringGrid& g, const char* nom, int largeur)
{
    TKGridColumn* c = g.Columns().Add();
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

// The editor the keys reach once F2 or a typed key opened it: the grid's own child.
TKSGInplaceEdit* EditeurKstrgrid(const TKStringGrid& g)
{
    TKSGInplaceEdit* ed = g.findChild<TKSGInplaceEdit*>();
    EXPECT_NE(ed, nullptr);
    return ed;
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
        g.SetOptions(g.Options() | goEditing);
        g.resize(300, 200);
        g.show();
    }
};

}  // namespace

// A cell's editor takes the keys typed, a minus sign like a digit, and Return writes them back.
TEST(KStringGridEdition, EditorTakesAnyKeyAndReturnWritesItBack)
{
    GrilleEditable e;
    e.g.SetCol(1);
    ToucheKstrgridEdition(&e.g, Qt::Key_F2);
    ASSERT_TRUE(e.g.EditorMode());
    TKSGInplaceEdit* ed = EditeurKstrgrid(e.g);
    for (auto [cle, texte] : {std::pair{Qt::Key_Minus, "-"}, {Qt::Key_5, "5"}, {Qt::Key_A, "a"}})
        ToucheKstrgridEdition(ed, cle, QString::fromLatin1(texte));
    EXPECT_EQ(ed->Text(), "-5a");  // the first key replaced the selected text
    ToucheKstrgridEdition(ed, Qt::Key_Return);
    EXPECT_EQ(e.g.Cells(1, 0), "-5a");
    // A key typed on the grid opens the editor on the cell with that key.
    e.g.SetCol(0);
    ToucheKstrgridEdition(&e.g, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(EditeurKstrgrid(e.g)->Text(), "-");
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
    ToucheKstrgridEdition(EditeurKstrgrid(e.g), Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(EditeurKstrgrid(e.g)->Text(), "x");
    ToucheKstrgridEdition(EditeurKstrgrid(e.g), Qt::Key_Escape);
    EXPECT_FALSE(e.g.EditorMode());
    EXPECT_EQ(EditeurKstrgrid(e.g)->Text(), "texte");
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
