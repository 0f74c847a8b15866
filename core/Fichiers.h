// The program folder and the names of the files in it.
//
// Vespra works in a folder of the user's own (never in the folder of the executable nor in the
// process's current folder): $VESPRA_HOME, else $XDG_DATA_HOME/vespra, else
// ~/.local/share/vespra. The shipped resources are copied there on first start; a later start
// only adds the files that are missing, so the user's settings and charts are never overwritten.
//
// The program's files were written and read under names spelt with different letter case
// ("LocCities.dta" and "loccities.dta" are one file): every name is resolved through
// CheminFichier, which finds the existing file whatever its case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The user's program folder as the environment names it (not created here).
std::filesystem::path DossierProgrammeUtilisateur();

// The folder of shipped resources: "resources" beside the executable, else the source tree's
// (VESPRA_RESOURCES_DIR); empty when neither exists.
std::filesystem::path DossierRessources();

// Copies every file of `source` (sub-folders included) that `destination` lacks; existing files,
// whatever the letter case of their names, are left alone. Returns the number of files copied;
// -1 when the destination cannot be made or a copy fails (the cause in `erreur`).
int CopierFichiersManquants(const std::filesystem::path& source,
                            const std::filesystem::path& destination, std::string* erreur = nullptr);

// Makes `dossier` the program folder: creates it, adds the missing shipped resources from
// `ressources` (skipped when empty) and sets RepertoireProgramme (with its trailing separator).
// A failure shows a French error box and returns false; RepertoireProgramme is then unchanged.
bool PreparerRepertoireProgramme(const std::filesystem::path& dossier,
                                 const std::filesystem::path& ressources);

// Program start and test start: PreparerRepertoireProgramme with the user's folder and the
// shipped resources.
bool InitialiserRepertoireProgramme();

// The full path of a file of the program folder. `nom` is a bare name, or a relative path of
// the program's own sub-folders ("help/Aide.htm"); each part is matched without regard to
// letter case against what exists. A name that matches nothing is returned as written, inside
// the program folder, ready to be created. An absolute path is returned unchanged. Before the
// program folder is set (RepertoireProgramme empty) it is prepared first, so that no caller
// ever falls back on the process's current folder.
std::string CheminFichier(const std::string& nom);

// The same search inside any folder (CheminFichier is this with RepertoireProgramme).
std::filesystem::path ResoudreSansCasse(const std::filesystem::path& dossier,
                                        const std::string& nom);

// True when the file exists in the program folder under any letter case.
bool FichierProgrammeExiste(const std::string& nom);

// File names that come from the user or from a record must stay in their folder.
// NomFichierConfine removes folder separators ('/' and '\\'), control characters and every
// "..", and trims blanks; the result may be empty.
std::string NomFichierConfine(const std::string& nom);
// True when `nom` is a usable name as it stands (not empty, NomFichierConfine leaves it
// unchanged); otherwise shows a French warning naming it and returns false.
bool NomFichierAccepte(const std::string& nom);

// The cause of a file error in French, for the error boxes that name a file and its cause.
std::string TexteErreurFichier(const std::error_code& erreur);
// "Impossible <action> le fichier <chemin> : <cause>", the text of every file error box.
std::string MessageErreurFichier(const std::string& action, const std::string& chemin,
                                 const std::error_code& erreur);

// The cause that a file error box ends with when it is the folder's or the disk's rather than
// the file's ("support en lecture seule", "accès refusé", "plus de place sur le disque"): every
// other file written in that folder by the same action fails alike. Empty for any other text.
std::string CauseCommuneAuDossier(const std::string& message);

// The hidden file of a folder on which every writer of that folder takes its lock.
inline constexpr const char* NomFichierVerrou = ".vespra.verrou";

// The file a write to `chemin` really changes: a symbolic link (a chain of them) is followed
// to its target, even a target that does not exist yet.
std::string CheminCible(const std::string& chemin);

// One rewrite of a file of the user's. Two copies of the program (or two threads) may save into
// one file, or into two files of one folder, at the same moment: every writer holds an exclusive
// advisory lock (flock) on the hidden NomFichierVerrou of the target's folder from before it
// reads the file it rewrites until the new file has been renamed into place. A lock of the
// folder rather than of the file itself, because a rename gives the file a new inode that a
// waiting writer would not have locked, and because a file being created has nothing to lock.
// The lock file lasts as long as the write: the writer removes it as it ends (succeeded or not),
// still holding it, and a writer that waited on it takes the one under that name once it holds
// it, so that no lock file stays in the user's folder and the lock still lets one writer in.
// New contents go to a temporary file created exclusively in the same folder, under a hidden
// name of this write alone (".<name>.XXXXXX.tmp", never a chart file nor any file of the
// program), then replace the file by a rename, so that a failure leaves the file whole; only
// that temporary file is ever removed on failure.
class TEcritureFichier {
public:
    explicit TEcritureFichier(const std::string& chemin);
    ~TEcritureFichier();
    TEcritureFichier(const TEcritureFichier&) = delete;
    TEcritureFichier& operator=(const TEcritureFichier&) = delete;

    // Takes the lock (waiting for another writer to finish), then checks that the target can be
    // replaced: an existing target must be a plain file that is not read-only. False with the
    // cause in French otherwise; a target that is no plain file (a device, a pipe, a folder) is
    // refused before the lock is taken, and nothing is made beside it.
    bool Verrouiller(std::string* erreur);
    // The file written: the link's target when the given path is a link.
    const std::string& Cible() const { return cible_; }
    // Replaces `fichier` (the target, or another file of its folder such as its backup copy)
    // by `octets`. The new file has the permissions the target had; a new target gets the
    // ordinary ones of a new file.
    bool Remplacer(const std::string& fichier, std::string_view octets, std::string* erreur);
    // Erases the target.
    bool Effacer(std::string* erreur);

private:
    bool PrendreVerrou(std::string* erreur);

    std::string cible_;
    std::string cheminVerrou_;
    int verrou_ = -1;
    bool existait_ = false;
    unsigned modeCible_ = 0;
};

// The error of a line of a shipped data file that cannot be read, naming the file and the line
// (counted from 1): "Erreur de lecture du fichier <nom>, ligne <n> : <cause>". A cause that
// quotes the line shows its control characters as TexteVisible does.
std::string ErreurLigneFichier(const std::string& nom, size_t ligne, const std::string& cause);

// The error of a text file of the program whose content is damaged, naming the file and the line
// (counted from 1): "Le fichier <nom> est mal formé à la ligne <n> : <cause>", the cause's control
// characters shown as TexteVisible does.
std::string MessageFichierMalForme(const std::string& nom, size_t ligne, const std::string& cause);
// The first line (counted from 1) of a text file's lines, as read, that holds a control character
// (a C0 control other than the tab, DEL, or a C1 control): no editor writes one, so the file is
// damaged or is no text; 0 when there is none.
size_t LigneAvecCaractereControle(const std::vector<std::string>& lignes);
// The cause MessageFichierMalForme gives for such a line.
inline constexpr const char* CauseCaractereControle = "caractère de contrôle : le fichier est endommagé ou n'est pas un texte";

// Letter case folding used to compare file names (ASCII and the accented Latin letters).
std::string MinusculesNomFichier(const std::string& nom);
