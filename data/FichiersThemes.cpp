#include "data/FichiersThemes.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"

namespace fs = std::filesystem;

namespace {

std::string Cause(const std::error_code& ec)
{
    if (ec == std::errc::no_such_file_or_directory) return "fichier ou dossier introuvable";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "accès refusé";
    if (ec == std::errc::no_space_on_device) return "disque plein";
    if (ec == std::errc::read_only_file_system) return "support en lecture seule";
    return "erreur d'entrée-sortie (" + ec.message() + ")";
}

void Signaler(std::string* erreur, const std::string& action, const std::string& chemin,
              const std::error_code& ec)
{
    if (erreur) *erreur = "Impossible " + action + " le fichier " + chemin + " : " + Cause(ec);
}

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

// Writes the bytes to `provisoire` and checks that all of them reached the disk's buffers.
bool EcrireProvisoire(const std::string& provisoire, const std::string& chemin,
                      const std::string& octets, std::string* erreur)
{
    errno = 0;
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    if (!f) {
        Signaler(erreur, "de créer", provisoire, std::error_code(errno ? errno : EIO,
                                                                 std::generic_category()));
        return false;
    }
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    f.flush();
    f.close();
    if (!f) {
        const int numero = errno ? errno : EIO;
        std::error_code ignore;
        fs::remove(provisoire, ignore);
        Signaler(erreur, "d'écrire", chemin, std::error_code(numero, std::generic_category()));
        return false;
    }
    return true;
}

bool Remplacer(const std::string& provisoire, const std::string& chemin, std::string* erreur)
{
    std::error_code ec;
    fs::rename(provisoire, chemin, ec);  // replaces the old file in one step
    if (ec) {
        Signaler(erreur, "d'écrire", chemin, ec);
        return false;
    }
    return true;
}

}  // namespace

TFicheClient FicheFinDeFichier()
{
    TFicheClient f;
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
    for (fs::directory_iterator it(dossier, ec), stop; !ec && it != stop; it.increment(ec)) {
        const std::string nom = it->path().filename().string();
        if (it->is_regular_file(ec) && nom.size() > fin.size() &&
            MinusculesNomFichier(nom.substr(nom.size() - fin.size())) == fin)
            noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end(),
              [](const std::string& a, const std::string& b) { return AnsiCompareStr(a, b) < 0; });
    return noms;
}

std::string CleDeNom(const std::string& nom)
{
    return Copy(UpperCase(CleDeRecherche(LowerCase(Trim(nom)))), 1, 30);
}

bool LireFichesThemes(const std::string& chemin, std::vector<TFicheClient>& fiches,
                      std::string* erreur)
{
    fiches.clear();
    std::string octets;
    if (!LireFichierOctets(chemin, octets, erreur)) return false;
    const size_t n = octets.size() / TailleFicheClient;
    fiches.reserve(n);
    for (size_t i = 0; i < n; ++i)
        fiches.push_back(
            LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data()) + i * TailleFicheClient));
    if (octets.size() % TailleFicheClient != 0) {
        if (erreur)
            *erreur = "Le fichier " + chemin +
                      " n'est pas un fichier de thèmes : sa taille n'est pas un multiple de 265 octets";
        return false;
    }
    return true;
}

bool EcrireFichesThemes(const std::string& chemin, const std::vector<TFicheClient>& fiches,
                        std::string* erreur)
{
    return EcrireFichierOctets(chemin, EnOctets(fiches), erreur);
}

bool CreerFichierThemes(const std::string& chemin, const TFicheClient& fiche, std::string* erreur)
{
    return EcrireFichesThemes(chemin, {fiche, FicheFinDeFichier()}, erreur);
}

std::string NomCopieSauvegarde(const std::string& chemin)
{
    fs::path p(chemin);
    p.replace_extension(".thz.bak");
    return p.string();
}

ResultatInsertion InsererFicheThemes(const std::string& chemin, const TFicheClient& fiche,
                                     std::string* erreur)
{
    std::error_code ec;
    if (!fs::is_regular_file(chemin, ec)) return ResultatInsertion::FichierAbsent;

    std::string octets;
    if (!LireFichierOctets(chemin, octets, erreur)) return ResultatInsertion::Erreur;
    if (octets.size() % TailleFicheClient != 0) {
        // The rewrite would drop the broken tail: leave such a file alone.
        if (erreur)
            *erreur = "Le fichier " + chemin +
                      " n'est pas un fichier de thèmes : sa taille n'est pas un multiple de 265 octets";
        return ResultatInsertion::Erreur;
    }

    // The copy is taken from the bytes just read, so it is exactly the file being rewritten.
    if (!EcrireFichierOctets(NomCopieSauvegarde(chemin), octets, erreur))
        return ResultatInsertion::Erreur;

    const TOctetsFicheClient nouvelle = FicheClientVersOctets(fiche);
    const std::string cle = LireFicheClient(nouvelle.data()).Cle;
    std::string resultat;
    resultat.reserve(octets.size() + TailleFicheClient);
    bool inseree = false;
    for (size_t pos = 0; pos < octets.size(); pos += TailleFicheClient) {
        if (!inseree) {
            const TFicheClient r =
                LireFicheClient(reinterpret_cast<const uint8_t*>(octets.data()) + pos);
            if (AnsiCompareStr(cle, r.Cle) <= 0) {
                resultat.append(reinterpret_cast<const char*>(nouvelle.data()), nouvelle.size());
                inseree = true;
            }
        }
        resultat.append(octets, pos, TailleFicheClient);
    }
    if (!inseree) resultat.append(reinterpret_cast<const char*>(nouvelle.data()), nouvelle.size());

    const std::string provisoire = (fs::path(chemin).parent_path() / "tempo.thz").string();
    fs::remove(provisoire, ec);
    if (!EcrireProvisoire(provisoire, chemin, resultat, erreur)) return ResultatInsertion::Erreur;
    if (!Remplacer(provisoire, chemin, erreur)) return ResultatInsertion::Erreur;
    return ResultatInsertion::Inseree;
}
