// The working files: lines kept in this program's memory under a file name, never in the program
// folder. Under a fixed name of that folder, two copies of the program working on it at once read
// each other's files, and a read-only or full folder stopped windows that write nothing of the
// user's. They hold a result written and read back within one action: the five tables of the
// dignity scoring, which the page or the horary judgement the same action draws reads, and the
// persona moments of one printed page. What a command computes for the window it opens, or one
// window for another, is never a working file: it is the window's opening value (app/Fenetres.h),
// which the window keeps as its own.
#pragma once

#include <string>
#include <vector>

// Replaces the lines kept under `nom` (letter case ignored, as the file names were).
void EcrireFichierTravail(const std::string& nom, const std::vector<std::string>& lignes);

// The lines kept under `nom`; false, with a French cause naming it, when nothing has been
// written under that name since the program started.
bool LireFichierTravail(const std::string& nom, std::vector<std::string>& lignes,
                        std::string* erreur = nullptr);

// Forgets every working file (tests).
void EffacerFichiersTravail();
