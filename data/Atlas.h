// The atlas: one file per country ("<pays>.cty") of 182-byte town records sorted by the first 15
// characters of their key (ASCII case ignored), and the default place "Vildef.def".
//
// The browsing windows (entry window, atlas window, return-data dialog) show a few consecutive
// records around the best match of a typed text; the file stays open from the choice of a
// country until another is chosen or the window leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FicheClient.h"

// An open atlas file. The records are read from memory: country files are small, and a
// search reads a record per step.
class TFichierAtlas {
public:
    // Opens a country file (a full path); false and a French cause when it cannot be read.
    // A trailing part of a record is ignored.
    bool Ouvrir(const std::string& chemin, std::string* erreur = nullptr);
    void Fermer();
    bool EstOuvert() const { return ouvert_; }
    int32_t NombreFiches() const { return static_cast<int32_t>(octets_.size() / TailleFicheVille); }
    // Record n (0-based); n must lie in [0, NombreFiches()).
    TFicheVille Fiche(int32_t n) const;

private:
    std::string octets_;
    bool ouvert_ = false;
};

// The country of an atlas file name: the name up to its first "." ("France.cty" gives "France").
std::string PaysDeFichierAtlas(const std::string& nomFichier);
// The country files of a folder, in the French order of every file list (FichiersDuDossier).
std::vector<std::string> FichiersAtlas(const std::string& dossier);

// The search of the browsing windows: a binary search on the first 15 characters of the keys
// (CompareText) for the first 15 characters of the text as typed. The result is a position near
// the first match, not an exact one; the window of rows shown around it makes up for that.
int32_t ChercherDansAtlas(const TFichierAtlas& atlas, const std::string& texte);

// The first record shown: the match minus the offset, kept within [0, N - rows] (0 when the file
// has fewer records than rows).
int32_t PremiereFicheAffichee(int32_t position, int32_t decalage, int32_t lignes, int32_t n);

// The records shown from `premiere` on: at most `lignes`, fewer at the end of the file. They go
// to the window that shows them, and nowhere else: a list browsed, then left, changes nothing
// another window reads.
std::vector<TFicheVille> LireFichesAffichees(const TFichierAtlas& atlas, int32_t premiere,
                                             int32_t lignes);

// The country an atlas list opens on: the last one chosen in any atlas list since the program
// started, else the default place's ("Vildef.def"), else none (the list's first).
std::string PaysAtlasInitial();
void RetenirPaysAtlas(const std::string& pays);
// The country of a place a window shows (a town, its latitude and longitude as the fields write
// them): the default place's when it is the default place, else the country of the first atlas
// that holds a town of that name within half a degree, the one last chosen and the default
// place's tried first; empty when none does (the place's country is then not known).
std::string PaysAtlasDuLieu(const std::string& ville, const std::string& lat, const std::string& lon);
// The row of the atlas file of `pays` among `fichiers` (ASCII case ignored), or 0.
int LigneAtlasDuPays(const std::vector<std::string>& fichiers, const std::string& pays);

// ---- Default place ----------------------------------------------------------------------------

struct TVilleDefaut {
    std::string Ville;
    std::string Pays;
    std::string Lat;
    std::string Long;
    std::string Zone;  // as written; "" when the line is empty
};

// The zone name the entry window uses when the fifth line is empty.
inline constexpr const char* ZoneParDefaut = "Europe/Brussels";

// Reads "Vildef.def" of the program folder (missing lines read as empty); false and a French
// cause when it cannot be read.
bool LireVilleDefaut(TVilleDefaut& ville, std::string* erreur = nullptr);
// Writes the five lines (CR LF, Windows-1252).
bool EcrireVilleDefaut(const TVilleDefaut& ville, std::string* erreur = nullptr);
