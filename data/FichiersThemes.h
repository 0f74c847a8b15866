// Chart files: plain sequences of 265-byte birth records (no header), kept sorted by their
// search key and, when the entry window created them, closed by an end-of-file record.
//
// Every routine here works on a path; the windows resolve bare names in the program folder
// (CheminFichier) first. Errors come back as a French text naming the file and its cause, for
// the caller's error box; nothing is shown from here.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <vector>

#include "core/FicheClient.h"

// The record that closes every chart file the entry window creates ("ZZZ - fin de fichier ZZZ",
// key of 13 letters Z); its key sorts after any ordinary key.
TFicheClient FicheFinDeFichier();

// The case-sensitive string order of chart files, fixed to the French collation whatever the
// machine's locale: < 0, 0, > 0.
int32_t AnsiCompareStr(const std::string& a, const std::string& b);

// The files of a folder whose extension (".cty", with its point) matches whatever its case, in the
// order of AnsiCompareStr: every file list of the program shows its names in that French order.
std::vector<std::string> FichiersDuDossier(const std::string& dossier, const std::string& extension);

// The search key of a typed name: trimmed, ASCII letters lowered, CleDeRecherche, ASCII letters
// raised, 30 characters at most. "Nom,Prénom" gives "NOMPRENOM".
std::string CleDeNom(const std::string& nom);

// Every whole record of a chart file, in file order, the end-of-file record included. A file
// whose size is not a whole number of records gives its whole records and false (the cause in
// `erreur`), as does a file that cannot be read.
bool LireFichesThemes(const std::string& chemin, std::vector<TFicheClient>& fiches,
                      std::string* erreur = nullptr);

// Writes a whole chart file (records in the given order) through a temporary file beside it and
// a rename, so that a failure leaves the previous file whole.
bool EcrireFichesThemes(const std::string& chemin, const std::vector<TFicheClient>& fiches,
                        std::string* erreur = nullptr);

// A new chart file holding the record then the end-of-file record (530 bytes). An existing file
// of that name is replaced: the caller asks first.
bool CreerFichierThemes(const std::string& chemin, const TFicheClient& fiche,
                        std::string* erreur = nullptr);

// The ".thz.bak" name of a chart file: its extension replaced ("Clients.thz" gives
// "Clients.thz.bak").
std::string NomCopieSauvegarde(const std::string& chemin);

enum class ResultatInsertion { Inseree, FichierAbsent, Erreur };

// Inserts the record at its key's place: before the first record whose key is not lower
// (AnsiCompareStr), so before the records of an equal key, else at the end. The file is first
// copied byte for byte to its ".thz.bak" name, then rewritten through "tempo.thz" in its own
// folder, which replaces it by a rename only once it is whole: a failure at any step leaves the
// chart file as it was. A missing file writes nothing (FichierAbsent).
ResultatInsertion InsererFicheThemes(const std::string& chemin, const TFicheClient& fiche,
                                     std::string* erreur = nullptr);
