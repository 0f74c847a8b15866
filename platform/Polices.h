// The program's fonts: the symbol fonts whose letters carry the astrological glyphs, and the
// monospace font, all shipped as .ttf files in the program folder; plus the Windows font
// names that the program asks for, mapped to the free faces installed with it.
#pragma once

#include <QString>
#include <QStringList>

// The font files registered at start-up, in the program folder, by bare name.
extern const QStringList FichiersPolices;

// Registers every file of FichiersPolices found in the folder with the application's font
// database (a font registered once is not registered again). Returns the files that could
// not be registered (missing or unreadable); the program then draws with Qt's fallbacks.
QStringList EnregistrerPolices(const QString& dossierProgramme);
// Start-up: the same with the shipped resources folder, then the program folder for any file
// not found there.
QStringList EnregistrerPolices();

// Maps the Windows families the program names ("Arial", "Courier New", "Consolas", ...) to
// the free faces that stand in for them. Safe to call more than once.
void InstallerSubstitutionsPolices();
