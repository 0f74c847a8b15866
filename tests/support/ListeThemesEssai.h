// A record chosen in the chart list (TFormLoadData) as a user chooses it: the file clicked in the
// list of files, the record's row clicked in the grid, then the button that shows its chart (a
// chart window, or the synastry when the list was opened for a synastry's second chart).
#pragma once

#include "data/Dataload.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// False, with nothing pressed past what was found, when the list has no such file or record.
inline bool ChoisirFicheListe(TFormLoadData& liste, const QString& fichier, const QString& nom)
{
    const QList<QListWidgetItem*> fichiers = liste.FileListBox1->findItems(fichier, Qt::MatchExactly);
    if (fichiers.size() != 1) return false;
    QTest::mouseClick(liste.FileListBox1->viewport(), Qt::LeftButton, {},
                      liste.FileListBox1->visualItemRect(fichiers[0]).center());
    const QList<QTableWidgetItem*> lignes = liste.GridData->findItems(nom, Qt::MatchExactly);
    if (lignes.size() != 1 || lignes[0]->column() != 0) return false;
    QTest::mouseClick(liste.GridData->viewport(), Qt::LeftButton, {},
                      liste.GridData->visualItemRect(lignes[0]).center());
    QTest::mouseClick(liste.BitBtnAfficheTheme, Qt::LeftButton);
    return true;
}
