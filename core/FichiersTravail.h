// The working files that the program's windows pass to one another ("lunes.prv",
// "LunesAndrieu.prv", "persona.prv", the profection and domitude tables, the five
// files of the dignity scoring, whose bytes are one line): lines kept in this program's memory
// under their names, never in the program folder. Under a fixed name of that folder, two copies
// of the program working on it at once read each other's files (a comparison started in one drew
// the first chart of the other), and a read-only or full folder stopped windows that write
// nothing of the user's. Every writer and reader of these names is inside one program, so
// nothing is lost by keeping them here; a window that reads its file again later (a redraw) keeps
// its own copy of the lines, since another window may write the name in between.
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
