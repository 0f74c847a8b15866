// The program's prepared prose lives in ".int" text files: an entry is a key line, its body
// lines, then the line "*end". A window that writes an interpretation spells a fact as a key and
// copies the bodies found under it; the readings, the cosmogram's midpoint texts and the figures
// window all find their texts through this one lookup, so that a key means the same everywhere.
#pragma once

#include <string>
#include <vector>

// First-entry mode shows the first entry under a key; every-entry mode shows all, in file order.
enum class TModeEntrees { Premiere, Toutes };

using TCorpsEntree = std::vector<std::string>;

// The bodies of the entries whose key line equals `cle` as a whole line: exact, case-sensitive,
// nothing trimmed. While a key is sought every line is compared, the body lines of other entries
// included; inside the entry being shown nothing is compared but "*end", so a body line that
// spells a key is shown as text. An entry that runs to the end of the file without "*end" keeps
// its lines up to the end.
std::vector<TCorpsEntree> EntreesDeCle(const std::vector<std::string>& lignes,
                                       const std::string& cle, TModeEntrees mode);

// One text file of the program folder, read whole (Windows-1252 or UTF-8, any line end).
class TFichierTextes {
public:
    // False, with a French cause naming the file in `erreur`, when it is missing or unreadable,
    // or damaged (MessageFichierMalForme naming the line): a character no text holds, a line
    // outside an entry that is no key, an entry the file's end cuts before its "*end" or that
    // runs past a blank line into the next key, no entry.
    bool Ouvrir(const std::string& nom, std::string* erreur);
    std::vector<TCorpsEntree> Entrees(const std::string& cle, TModeEntrees mode) const
    {
        return EntreesDeCle(lignes_, cle, mode);
    }
    const std::string& Nom() const { return nom_; }
    const std::vector<std::string>& Lignes() const { return lignes_; }

private:
    std::string nom_;
    std::vector<std::string> lignes_;
};
