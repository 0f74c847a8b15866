/*
 * Turns chart files, runs of 265-byte records, into lists of records and back, and inserts or
 * deletes single records in them. Insertion, deletion and replacement share one path: lock through
 * TEcritureFichier, read the bytes under that lock, write them to the ".thz.bak" name, then
 * replace the target. The order matters: bytes read before the lock could be out of date, and a
 * copy taken after the replacement would hold the new content. Insertion and deletion move raw
 * bytes, so records they keep are not encoded again. The other functions build search keys, sort
 * names, check records and word French texts.
 */
#include "data/FichiersThemes.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"

namespace fs = std::filesystem;

namespace {

// The records' bytes end to end, with no header or separator: three records give 795 bytes, an
// empty list gives an empty string.
std::string EnOctets(const std::vector<TFicheClient>& fiches)
{
    std::string octets;
    octets.reserve(fiches.size() * TailleFicheClient);
    for (const TFicheClient& f : fiches) {
        const TOctetsFicheClient o = FicheClientVersOctets(f);
        octets.append(reinterpret_cast<const char*>(o.data()), o.size());
    }
    return octets;
}

// The 265 is written out in the text, so it has to follow TailleFicheClient if the record size
// changes.
std::string MessageFichierIncomplet(const std::string& chemin)
{
    return "Le fichier " + chemin +
           " n'est pas un fichier de thèmes : sa taille n'est pas un multiple de 265 octets";
}

// Under the lock of `ecriture`: the file's bytes as they are now, refused unless they are whole
// records (a rewrite would drop the broken part).
bool LireEntier(const TEcritureFichier& ecriture, std::string& octets, std::string* erreur)
{
    if (!LireFichierOctets(ecriture.Cible(), octets, erreur)) return false;
    // An empty file passes, 0 being a multiple of the record size: an insertion then gives a file
    // of one record, a deletion finds nothing to delete.
    if (octets.size() % TailleFicheClient == 0) return true;
    if (erreur) *erreur = MessageFichierIncomplet(ecriture.Cible());
    return false;
}

// Record `i`, counted from 0, starts at byte i * 265 (record 2 at byte 530). Nothing is checked
// here: the caller keeps `i` below the number of whole records.
TFicheClient FicheA(const std::string& octets, size_t i)
{
    return LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data()) + i * TailleFicheClient);
}

}  // namespace

TFicheClient FicheFinDeFichier()
{
    TFicheClient f;
    // Name and key are what EstFicheFinDeFichier compares. With other values here, the closing
    // records of existing files would be taken for charts.
    f.Nom = "ZZZ - fin de fichier ZZZ";
    f.Cle = "ZZZZZZZZZZZZZ";
    f.Date = "01/01/2100";
    f.Heure = "23h55m00";
    f.Ville = "Vide";
    f.Lat = "00.00";
    f.Long = "00.00";
    f.Fuseau = "0";
    f.Comment = "Fin de fichier";
    return f;
}

int32_t AnsiCompareStr(const std::string& a, const std::string& b)
{
    // Built at the first call, then shared by later ones. Numeric mode is off, so digits compare
    // as characters: "Amis10" comes before "Amis2".
    static const QCollator collation = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    const int r = collation.compare(QString::fromStdString(a), QString::fromStdString(b));
    if (r != 0) return r < 0 ? -1 : 1;
    // Texts the collation holds equal but that differ still get a fixed order.
    return a == b ? 0 : (a < b ? -1 : 1);
}

std::vector<std::string> FichiersDuDossier(const std::string& dossier, const std::string& extension)
{
    std::vector<std::string> noms;
    const std::string fin = MinusculesNomFichier(extension);
    std::error_code ec;
    // An error on opening the folder or on moving to the next entry ends the loop through `ec`,
    // without an exception. The list then holds the names found so far, none if the folder did not
    // open.
    for (fs::directory_iterator it(fs::u8path(dossier), ec), stop; !ec && it != stop; it.increment(ec)) {
        const std::string nom = it->path().filename().string();
        // Kept apart from `ec`, so that an entry whose type cannot be read is skipped instead of
        // ending the whole loop.
        std::error_code ignore;
        // The length test comes first because it keeps nom[0] and the start of substr in range.
        // With ".thz", the last four characters of "Amis.THZ" are lowered and compared.
        if (nom.size() > fin.size() && nom[0] != '.' && it->is_regular_file(ignore) &&
            MinusculesNomFichier(nom.substr(nom.size() - fin.size())) == fin)
            noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end(),
              [](const std::string& a, const std::string& b) { return AnsiCompareStr(a, b) < 0; });
    return noms;
}

// The cut comes last, so the 30 characters are counted on the finished key and not on the typed
// name.
std::string CleDeNom(const std::string& nom)
{
    return Copy(UpperCase(CleDeRecherche(LowerCase(Trim(nom)))), 1, 30);
}

bool LireFichesThemes(const std::string& chemin, std::vector<TFicheClient>& fiches,
                      std::string* erreur)
{
    // Emptied before the read, so that an unreadable file does not leave the caller's earlier
    // records in the list.
    fiches.clear();
    std::string octets;
    if (!LireFichierOctets(chemin, octets, erreur)) return false;
    // The integer division leaves a broken tail out: 600 bytes give 2 records, and the 70 bytes
    // left over lead to the error below.
    const size_t n = octets.size() / TailleFicheClient;
    fiches.reserve(n);
    for (size_t i = 0; i < n; ++i)
        fiches.push_back(
            LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data()) + i * TailleFicheClient));
    if (octets.size() % TailleFicheClient != 0) {
        if (erreur) *erreur = MessageFichierIncomplet(chemin);
        return false;
    }
    return true;
}

// Makes no ".thz.bak" copy, unlike RemplacerFichierThemes.
bool EcrireFichesThemes(const std::string& chemin, const std::vector<TFicheClient>& fiches,
                        std::string* erreur)
{
    return EcrireFichierOctets(chemin, EnOctets(fiches), erreur);
}

bool RemplacerFichierThemes(const std::string& chemin, const std::vector<TFicheClient>& fiches,
                            std::string* erreur)
{
    TEcritureFichier ecriture(chemin);
    if (!ecriture.Verrouiller(erreur)) return false;
    // A file replaced keeps its copy, as every rewrite of a chart file does.
    std::error_code ec;
    if (fs::exists(ecriture.Cible(), ec)) {
        // The old bytes are copied without the whole-record check of LireEntier: the target is
        // replaced outright, so a broken tail is kept in the copy and does not block the write. If
        // the read or the copy fails, the target has not been touched.
        std::string octets;
        if (!LireFichierOctets(ecriture.Cible(), octets, erreur) ||
            !ecriture.Remplacer(NomCopieSauvegarde(ecriture.Cible()), octets, erreur))
            return false;
    }
    return ecriture.Remplacer(ecriture.Cible(), EnOctets(fiches), erreur);
}

bool CreerFichierThemes(const std::string& chemin, const TFicheClient& fiche, std::string* erreur)
{
    return RemplacerFichierThemes(chemin, {fiche, FicheFinDeFichier()}, erreur);
}

// The name depends on the path alone, so a new rewrite takes the place of the previous copy: one
// step back is kept. "Amis.2.thz" gives "Amis.2.thz.bak", as just the last extension is replaced.
std::string NomCopieSauvegarde(const std::string& chemin)
{
    fs::path p(chemin);
    p.replace_extension(".thz.bak");
    return p.string();
}

// Both fields must match: a chart that shares just the name or just the key stays a chart.
bool EstFicheFinDeFichier(const TFicheClient& f)
{
    static const TFicheClient fin = FicheFinDeFichier();
    return f.Nom == fin.Nom && f.Cle == fin.Cle;
}

std::vector<TFicheClient> ThemesDesFiches(std::vector<TFicheClient> fiches)
{
    std::erase_if(fiches, [](const TFicheClient& f) { return EstFicheFinDeFichier(f); });
    return fiches;
}

std::string DecrireFicheEcartee(const TFicheClient& fiche, const std::string& fichier, const std::string& cause)
{
    return "« " + TexteVisible(Trim(fiche.Nom)) + " »" + (fichier.empty() ? std::string() : " du fichier " + fichier) + " : " + cause;
}

std::string TexteFichesEcartees(const std::vector<std::string>& lignes, const std::string& une,
                                const std::string& plusieurs)
{
    constexpr size_t Montrees = 10;
    // A single line is introduced by `une` without a number. Twelve lines give "12 " and
    // `plusieurs`, ten lines, then "…"; exactly ten lines get no "…".
    std::string texte = lignes.size() == 1 ? une : std::to_string(lignes.size()) + " " + plusieurs;
    for (size_t i = 0; i < lignes.size() && i < Montrees; ++i) texte += "\n" + lignes[i];
    if (lignes.size() > Montrees) texte += "\n…";
    return texte;
}

namespace {

// A place coordinate as the entry window accepts it: a number, degrees and minutes (DD.MM), within
// `limite` degrees, fewer than 60 minutes.
bool CoordonneeFicheLisible(const std::string& texte, double limite)
{
    double v = 0;
    try {
        v = StrToFloat(Trim(texte));
    } catch (const EConvertError&) {
        return false;
    }
    const float a = std::fabs(float(v));
    // The two decimals are minutes: 48.51 passes with 51, 48.75 is refused with 75. Round absorbs
    // the small error left by the passage through float. In whole minutes the highest latitude
    // accepted is therefore 89.59, although the limit given is 89.9.
    return std::isfinite(v) && a <= limite && Round(Frac(double(a)) * 100) < 60;
}

}  // namespace

std::string DefautFicheAEcrire(const TFicheClient& fiche)
{
    // The closing record is no chart and is let through before the checks, so that a file can be
    // written back with it.
    if (EstFicheFinDeFichier(fiche)) return {};
    TMomentFiche moment;
    const std::string defaut = DefautMomentFiche(fiche, moment);
    if (!defaut.empty()) {
        // The field first, as the entry window's warnings name it.
        const char* champ = defaut.find("heure incorrecte") != std::string::npos   ? "Heure"
                            : defaut.find("fuseau incorrect") != std::string::npos ? "Fuseau"
                                                                                   : "Date";
        return std::string(champ) + " : " + defaut;
    }
    if (!CoordonneeFicheLisible(fiche.Lat, 89.9)) return "Latitude : " + Trim(fiche.Lat) + " : valeur incorrecte";
    if (!CoordonneeFicheLisible(fiche.Long, 180)) return "Longitude : " + Trim(fiche.Long) + " : valeur incorrecte";
    return {};
}

std::vector<std::string> ListerFichiersThemes(const std::string& dossier)
{
    return FichiersDuDossier(dossier, ".thz");
}

ResultatInsertion InsererFicheThemes(const std::string& chemin, const TFicheClient& fiche,
                                     std::string* erreur)
{
    TEcritureFichier ecriture(chemin);
    if (!ecriture.Verrouiller(erreur)) return ResultatInsertion::Erreur;
    // Read under the lock: a record another writer saved a moment ago is in these bytes.
    std::error_code ec;
    // A missing file has its own result and puts no text in `erreur`, so the caller can tell it
    // from a failure.
    if (!fs::is_regular_file(ecriture.Cible(), ec)) return ResultatInsertion::FichierAbsent;
    std::string octets;
    if (!LireEntier(ecriture, octets, erreur)) return ResultatInsertion::Erreur;

    // The copy is taken from the bytes just read, so it is exactly the file being rewritten.
    if (!ecriture.Remplacer(NomCopieSauvegarde(ecriture.Cible()), octets, erreur))
        return ResultatInsertion::Erreur;

    const TOctetsFicheClient nouvelle = FicheClientVersOctets(fiche);
    // The key is read back from the encoded record, so that it has been through the same encoding
    // as the file's keys it is compared with.
    const std::string cle = LireFicheClient(nouvelle.data()).Cle;
    std::string resultat;
    resultat.reserve(octets.size() + TailleFicheClient);
    bool inseree = false;
    for (size_t pos = 0; pos < octets.size(); pos += TailleFicheClient) {
        // With the keys ANNE, MARC and the closing Zs, a new LUC goes in when `pos` is 265, just
        // ahead of MARC. `inseree` then keeps the later, higher keys from adding it again.
        if (!inseree && AnsiCompareStr(cle, FicheA(octets, pos / TailleFicheClient).Cle) <= 0) {
            resultat.append(reinterpret_cast<const char*>(nouvelle.data()), nouvelle.size());
            inseree = true;
        }
        resultat.append(octets, pos, TailleFicheClient);
    }
    // Reached when no key is equal or higher, as in an empty file or one without a closing record.
    if (!inseree) resultat.append(reinterpret_cast<const char*>(nouvelle.data()), nouvelle.size());

    if (!ecriture.Remplacer(ecriture.Cible(), resultat, erreur)) return ResultatInsertion::Erreur;
    return ResultatInsertion::Inseree;
}

ResultatSuppression SupprimerFicheThemes(const std::string& chemin, size_t position,
                                         const TFicheClient& fiche,
                                         std::vector<TFicheClient>& restantes, std::string* erreur)
{
    // `restantes` is to be used only after a success: it is filled before the final write, and
    // with FichierEfface it may still hold end-of-file records.
    restantes.clear();
    TEcritureFichier ecriture(chemin);
    if (!ecriture.Verrouiller(erreur)) return ResultatSuppression::Erreur;
    std::string octets;
    if (!LireEntier(ecriture, octets, erreur)) return ResultatSuppression::Erreur;

    // The record shown at that row, or, when another writer has changed the file since it was
    // read, the same record where it now stands.
    const size_t n = octets.size() / TailleFicheClient;
    // `n`, one past the last record, stands for "not found".
    size_t trouvee = n;
    if (position < n && CouperFicheClient(FicheA(octets, position)) == CouperFicheClient(fiche))
        trouvee = position;
    for (size_t i = 0; i < n && trouvee == n; ++i)
        if (CouperFicheClient(FicheA(octets, i)) == CouperFicheClient(fiche)) trouvee = i;
    if (trouvee == n) {
        if (erreur)
            *erreur = "La fiche de " + fiche.Nom + " n'est plus dans le fichier " + ecriture.Cible() +
                      " : il a changé depuis sa lecture. Rien n'a été effacé.";
        return ResultatSuppression::Erreur;
    }

    if (!ecriture.Remplacer(NomCopieSauvegarde(ecriture.Cible()), octets, erreur))
        return ResultatSuppression::Erreur;
    std::string reste = octets;
    // Deleting record 2 of 4 takes out bytes 530 to 794 and leaves 795.
    reste.erase(trouvee * TailleFicheClient, TailleFicheClient);
    bool reelles = false;
    // `reste` holds n - 1 records. When the deleted record was the sole one the loop does not run,
    // `reelles` stays false and the file is erased.
    for (size_t i = 0; i + 1 < n; ++i) {
        restantes.push_back(FicheA(reste, i));
        reelles = reelles || !EstFicheFinDeFichier(restantes.back());
    }
    if (!reelles) {
        // Nothing but end-of-file records would remain: the file goes (its copy stays).
        if (!ecriture.Effacer(erreur)) return ResultatSuppression::Erreur;
        return ResultatSuppression::FichierEfface;
    }
    if (!ecriture.Remplacer(ecriture.Cible(), reste, erreur)) return ResultatSuppression::Erreur;
    return ResultatSuppression::Supprimee;
}
