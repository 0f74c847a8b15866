// A list's item or a grid's cell clicked (or double-clicked) with the mouse, as a user picks it:
// the click lands in the middle of what the view shows of it, scrolled into view first.
#pragma once

#include <QAbstractItemView>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

// False (a failed expectation) when the list holds no item of that text or holds several.
inline bool CliquerElementListe(QListWidget* liste, const QString& texte, bool doubleClic = false)
{
    const QList<QListWidgetItem*> items = liste->findItems(texte, Qt::MatchExactly);
    EXPECT_EQ(items.size(), 1) << texte.toStdString();
    if (items.size() != 1) return false;
    liste->scrollToItem(items[0]);
    const QPoint centre = liste->visualItemRect(items[0]).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    if (doubleClic) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
    return true;
}

inline void CliquerCellule(QAbstractItemView* grille, int ligne, int colonne, bool doubleClic = false)
{
    const QModelIndex i = grille->model()->index(ligne, colonne);
    grille->scrollTo(i);
    const QPoint centre = grille->visualRect(i).center();
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, centre);
    if (doubleClic) QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, centre);
}

// A check list left with exactly the items `cochees` ticked (counted from 0), the others cleared.
inline void CocherSeulement(QListWidget* liste, const std::vector<int>& cochees)
{
    for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
    for (int i : cochees) liste->item(i)->setCheckState(Qt::Checked);
}
