// The figure search over chart files: every birth of a set of chart files computed (the ten
// planets only) and asked whether it holds one figure among its first N planets; the births that
// hold it become two new chart files named after the figure, which the figures window reopens
// and draws one by one. The search and the file writer take and give plain values; the window
// only fills its grid and boxes from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/FicheClient.h"
#include "platform/Avancement.h"
#include "techniques/assessment/FiguresCalcul.h"

// "11b T Carré Mutable sur 10": the item on two digits, "a " for 7 planets or "b " for 10, the
// item's text, " sur 7" or " sur 10".
std::string RacineFichiersFigure(uint8_t item, uint8_t N);

// The item (two leading digits) and the planet set ('a': 7, else 10) of a result or example
// file name, its folder dropped; the caption is the text from the fourth character up to the
// first "." after it. False when the name does not begin with two digits.
struct TNomFichierFigure {
    uint8_t Item = 0;
    uint8_t N = 10;
    std::string Legende;
};
bool LireNomFichierFigure(const std::string& nom, TNomFichierFigure& resultat);

// The ten planets of a birth record, radians, index 0 unused, at the moment the record names
// (DefautMomentFiche). False with its French cause when the record names no chart. The chart's
// tables are left as they were.
bool LongitudesFiche(const TFicheClient& fiche, TLongitudesFigures& longitudes, std::string* erreur);

struct TResultatFigures {
    // The rows of the results: in file order, sorted by key (the grid's case-blind order) when
    // there are more than two, records equal in all nine fields kept once when several files
    // were searched.
    std::vector<TFicheClient> Fiches;
    int NbTrouves = 0;        // every match, repeats included
    bool Interrompue = false;  // stopped by the user: what was found so far
    std::string Erreur;       // French, naming the file; nothing to write
    // The records that name no chart, set apart unsearched, each named with its file, its
    // place in it and the cause (DecrireFicheEcartee).
    std::vector<std::string> Ecartees;
};

// Searches every record of the files (full paths) in order, the end-of-file record left out.
// A file that cannot be read stops the search with the cause in `Erreur` and no rows; a record
// that names no chart is set apart in `Ecartees` and the search goes on.
TResultatFigures RechercherFigureDansFichiers(const std::vector<std::string>& chemins, uint8_t item, uint8_t N,
                                              const TAvancement& suivi = {});

// Writes the two result files of the rows: `racine`.thf holds them in their order, `racine`.thz
// sorted by key and closed by the end-of-file record as every chart file is; each through a
// temporary file and a rename. False with the French cause naming the file.
bool EcrireFichiersFigure(const std::string& racine, const std::vector<TFicheClient>& fiches,
                          std::string* erreur);
