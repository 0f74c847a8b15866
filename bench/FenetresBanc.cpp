/*
 * Builds a main window ready for timing: a fixed desktop size, a program folder filled from the
 * resources, then the chart windows. Each pass of the loop sets up and computes a chart before
 * creating its window, which takes no argument and so relies on that order.
 */
#include "bench/FenetresBanc.h"

#include <QCoreApplication>
#include <QRect>

#include <filesystem>

#include "app/Main.h"
#include "bench/Rejeu.h"
#include "core/ChargerOptions.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "tests/support/ThemeEssai.h"

namespace banc {

namespace {

const TFicheClient FichesFenetresBanc[3] = {
    {"Durand, Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "002.20", "2.00.00", ""},
    {"Martin, Paul", "", "01/01/1980", "13h00m00", "Marseille", "43.18", "005.24", "1.00.00", ""},
    {"Petit, Anne", "", "23/09/1975", "06h30m00", "Lille", "50.38", "003.04", "1.00.00", ""},
};

}  // namespace

std::unique_ptr<TMainForm> OuvrirFenetresTheme(const std::string& nom, int fenetres)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = DossierProgramme(nom);
    // Subfolders and files of 100000 bytes or more are left out; overwriting lets a folder name be
    // used again without copy_file throwing. The folder's text must end with a separator, as the
    // file name is appended directly.
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(DossierRessources()))
        if (e.is_regular_file() && e.file_size() < 100000)
            std::filesystem::copy_file(e.path(), dossier + e.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    ChargerOptions();
    auto principale = std::make_unique<TMainForm>();
    principale->FormCreate();
    principale->resize(1366, 768);
    principale->show();
    for (int i = 0; i < fenetres; ++i) {
        // The records repeat: five windows take records 0, 1, 2, 0, 1.
        PreparerCalculTheme(FichesFenetresBanc[i % 3]);
        TypeTheme = "Natal";
        CalculerThemeCourant(SeparationGlyphes(7));
        principale->CreerFenetreTheme();
    }
    // Delivers the events already queued, so they do not run inside the caller's first measured
    // gesture.
    QCoreApplication::sendPostedEvents();
    return principale;
}

}  // namespace banc
