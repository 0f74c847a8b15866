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

// The files of a folder whose extension (".cty", with its point) matches whatever its case:
// plain files (or links to them), hidden names (a leading ".") left out, in the order of
// AnsiCompareStr: every file list of the program shows its names in that French order.
std::vector<std::string> FichiersDuDossier(const std::string& dossier, const std::string& extension);

// The search key of a typed name: trimmed, ASCII letters lowered, CleDeRecherche, ASCII letters
// raised, 30 characters at most. "Nom,Prénom" gives "NOMPRENOM".
std::string CleDeNom(const std::string& nom);

// Every whole record of a chart file, in file order, the end-of-file record included. A file
// whose size is not a whole number of records gives its whole records and false (the cause in
// `erreur`), as does a file that cannot be read.
bool LireFichesThemes(const std::string& chemin, std::vector<TFicheClient>& fiches,
                      std::string* erreur = nullptr);

// Writes a whole chart file (records in the given order) as EcrireFichierOctets does: under the
// folder's lock, through a temporary file of its own and a rename, so that a failure leaves the
// previous file whole.
bool EcrireFichesThemes(const std::string& chemin, const std::vector<TFicheClient>& fiches,
                        std::string* erreur = nullptr);

// A whole chart file of the user's rewritten with the records (in the given order): an existing
// file of that name is replaced (the caller asks first), its bytes kept in its ".thz.bak" copy,
// both under the folder's lock and through temporary files as EcrireFichierOctets writes.
bool RemplacerFichierThemes(const std::string& chemin, const std::vector<TFicheClient>& fiches,
                            std::string* erreur = nullptr);

// A new chart file holding the record then the end-of-file record (530 bytes), as
// RemplacerFichierThemes writes it.
bool CreerFichierThemes(const std::string& chemin, const TFicheClient& fiche,
                        std::string* erreur = nullptr);

// The ".thz.bak" name of a chart file: its extension replaced ("Clients.thz" gives
// "Clients.thz.bak").
std::string NomCopieSauvegarde(const std::string& chemin);

// True for the end-of-file record (its name and key).
bool EstFicheFinDeFichier(const TFicheClient& fiche);
// The charts among records read from a chart file: every record but the end-of-file ones, in file
// order. What lists, counts or computes a file's charts starts from these; what writes the file
// back keeps the records as read.
std::vector<TFicheClient> ThemesDesFiches(std::vector<TFicheClient> fiches);

// A record a search over chart files set apart because it names no chart, as the box lists it:
// "« Nom » du fichier Amis.thz : 31/04/2000 : date incorrecte" (no file part when `fichier` is
// empty).
std::string DecrireFicheEcartee(const TFicheClient& fiche, const std::string& fichier, const std::string& cause);
// The box that tells the records set apart: `une` for one, or the count followed by `plusieurs`,
// then the first ten lines and "…" for the rest.
std::string TexteFichesEcartees(const std::vector<std::string>& lignes, const std::string& une,
                                const std::string& plusieurs);

// The one check of a record before any window writes it into a chart file, silent: the entry
// window's checks of date, time, zone, latitude and longitude (DefautMomentFiche and the place's
// ranges). Empty for a record every reader accepts (the end-of-file record included); otherwise
// the field and what is wrong with it, in French ("Fuseau : 25 : fuseau incorrect"), for a box
// that names the record with DecrireFicheEcartee.
std::string DefautFicheAEcrire(const TFicheClient& fiche);

// The chart files of a folder, as every list of them shows them: FichiersDuDossier for ".thz".
std::vector<std::string> ListerFichiersThemes(const std::string& dossier);

enum class ResultatInsertion { Inseree, FichierAbsent, Erreur };

// Inserts the record at its key's place: before the first record whose key is not lower
// (AnsiCompareStr), so before the records of an equal key, else at the end. Under the lock of
// the file's folder (TEcritureFichier) the file is read, copied byte for byte to its ".thz.bak"
// name, then replaced through a temporary file of this write alone, so that neither a failure
// nor another copy of the program saving at the same time loses a record. A file that is not
// whole records is left alone (Erreur); a missing file writes nothing (FichierAbsent).
ResultatInsertion InsererFicheThemes(const std::string& chemin, const TFicheClient& fiche,
                                     std::string* erreur = nullptr);

enum class ResultatSuppression { Supprimee, FichierEfface, Erreur };

// Deletes one record, the one a reader saw at `position`: under the folder's lock the file is
// read again and the record looked for at that place, else where it now stands (another writer
// may have changed the file since); a record no longer there, or a file that is not whole
// records, is an error and nothing is written. The file is copied to its ".thz.bak" name first.
// When only end-of-file records would remain the file is erased (FichierEfface), else rewritten
// (Supprimee); `restantes` gets the records that remain, in file order.
ResultatSuppression SupprimerFicheThemes(const std::string& chemin, size_t position,
                                         const TFicheClient& fiche,
                                         std::vector<TFicheClient>& restantes,
                                         std::string* erreur = nullptr);
