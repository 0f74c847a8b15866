// The backup window's folder list as the user works it. Its folders are read in the background:
// a user waits until the folder shows in the list, then clicks it, and the tests do the same
// (a bounded wait on what the list shows, never a pause of a guessed length).
#pragma once

#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <string>

#include "data/Backup.h"

// The row of `dossier` among the rows the list shows under its parent folder, once the list has
// read that folder; invalid until then (looking it up never adds it to the list).
inline QModelIndex LigneDossierSauvegarde(TFormBackup& b, const std::filesystem::path& dossier)
{
    auto* modele = qobject_cast<QFileSystemModel*>(b.DirectoryListBox1->model());
    if (!modele) return {};
    const QModelIndex parent = modele->index(QString::fromStdString(dossier.parent_path().string()));
    const QString nom = QString::fromStdString(dossier.filename().string());
    for (int r = 0; r < modele->rowCount(parent); ++r)
        if (modele->fileName(modele->index(r, 0, parent)) == nom) return modele->index(r, 0, parent);
    return {};
}

// True once the list shows `dossier` (or, with `montre` false, no longer shows it), within a few
// seconds.
inline bool AttendreDossierSauvegarde(TFormBackup& b, const std::filesystem::path& dossier, bool montre = true)
{
    return QTest::qWaitFor([&] { return LigneDossierSauvegarde(b, dossier).isValid() == montre; }, 10000);
}

// `dossier` clicked in the folder list as soon as the list shows it.
inline testing::AssertionResult CliquerDossierSauvegarde(TFormBackup& b, const std::filesystem::path& dossier)
{
    if (!AttendreDossierSauvegarde(b, dossier))
        return testing::AssertionFailure() << dossier << " never showed in the backup's folder list";
    const QModelIndex ligne = LigneDossierSauvegarde(b, dossier);
    b.DirectoryListBox1->scrollTo(ligne);
    QTest::mouseClick(b.DirectoryListBox1->viewport(), Qt::LeftButton, {},
                      b.DirectoryListBox1->visualRect(ligne).center());
    if (b.DirectoryListBox1->currentIndex() != ligne)
        return testing::AssertionFailure() << "the click on " << dossier << " did not choose it";
    return testing::AssertionSuccess();
}
