#include "VespraChemins.h"
#include "Fichiers.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Messages.h"
#include "Varglob.h"

namespace fs = std::filesystem;

namespace {

std::string Environnement(const char* nom)
{
    const char* v = std::getenv(nom);
    return v ? std::string(v) : std::string();
}

fs::path DossierPersonnel()
{
    std::string home = Environnement("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

bool ExisteSansErreur(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

// The entry of `dossier` whose name equals `nom` without regard to letter case: the exact
// spelling first, else the first such name in sorted order (so that the choice never depends on
// the order in which the folder is listed).
fs::path EntreeSansCasse(const fs::path& dossier, const std::string& nom)
{
    if (ExisteSansErreur(dossier / nom)) return dossier / nom;
    const std::string cle = MinusculesNomFichier(nom);
    std::string trouve;
    std::error_code ec;
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (MinusculesNomFichier(n) == cle && (trouve.empty() || n < trouve)) trouve = n;
    }
    return trouve.empty() ? fs::path() : dossier / trouve;
}

bool EstSeparateur(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string MinusculesNomFichier(const std::string& nom)
{
    std::string r;
    r.reserve(nom.size());
    for (size_t i = 0; i < nom.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(nom[i]);
        if (c >= 'A' && c <= 'Z') {
            r += static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < nom.size()) {
            // À..Þ (U+00C0..U+00DE, but not ×) fold to à..þ.
            unsigned char d = static_cast<unsigned char>(nom[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d += 0x20;
            r += static_cast<char>(c);
            r += static_cast<char>(d);
            ++i;
        } else if (c == 0xC5 && i + 1 < nom.size()) {
            // Œ, Š, Ž and Ÿ, the capitals of Windows-1252 outside Latin-1.
            unsigned char d = static_cast<unsigned char>(nom[i + 1]);
            if (d == 0x92 || d == 0xA0 || d == 0xBD) ++d;
            if (d == 0xB8) {
                r += "\xC3\xBF";  // ÿ
            } else {
                r += static_cast<char>(c);
                r += static_cast<char>(d);
            }
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

std::string ErreurLigneFichier(const std::string& nom, size_t ligne, const std::string& cause)
{
    return "Erreur de lecture du fichier " + nom + ", ligne " + std::to_string(ligne) + " : " + cause;
}

std::string TexteErreurFichier(const std::error_code& erreur)
{
    if (!erreur) return "erreur inconnue";
    if (erreur == std::errc::permission_denied || erreur == std::errc::operation_not_permitted)
        return "accès refusé";
    if (erreur == std::errc::no_such_file_or_directory) return "fichier ou dossier introuvable";
    if (erreur == std::errc::no_space_on_device) return "plus de place sur le disque";
    if (erreur == std::errc::read_only_file_system) return "support en lecture seule";
    if (erreur == std::errc::not_a_directory) return "un élément du chemin n'est pas un dossier";
    if (erreur == std::errc::is_a_directory) return "c'est un dossier";
    if (erreur == std::errc::file_exists) return "le fichier existe déjà";
    if (erreur == std::errc::filename_too_long) return "nom trop long";
    if (erreur == std::errc::too_many_files_open) return "trop de fichiers ouverts";
    return "erreur d'entrée-sortie (" + erreur.message() + ")";
}

fs::path DossierProgrammeUtilisateur()
{
    std::string vespra = Environnement("VESPRA_HOME");
    if (!vespra.empty()) return fs::path(vespra);
    std::string xdg = Environnement("XDG_DATA_HOME");
    // The XDG rules ignore a relative path.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return fs::path(xdg) / "vespra";
    return DossierPersonnel() / ".local" / "share" / "vespra";
}

fs::path DossierRessources()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path voisin = exe.parent_path() / "resources";
        if (fs::is_directory(voisin, ec)) return voisin;
    }
#ifdef VESPRA_RESOURCES_DIR
    fs::path source(VESPRA_RESOURCES_DIR);
    if (fs::is_directory(source, ec)) return source;
#endif
    return {};
}

int CopierFichiersManquants(const fs::path& source, const fs::path& destination,
                            std::string* erreur)
{
    auto echec = [&](const fs::path& chemin, const std::error_code& ec) {
        if (erreur) *erreur = chemin.string() + " : " + TexteErreurFichier(ec);
        return -1;
    };
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) return echec(destination, ec);

    // Sorted so that the copy is the same from one machine to the next.
    std::vector<fs::directory_entry> entrees;
    for (fs::directory_iterator it(source, ec), fin; !ec && it != fin; it.increment(ec))
        entrees.push_back(*it);
    if (ec) return echec(source, ec);
    std::sort(entrees.begin(), entrees.end());

    int copies = 0;
    for (const auto& e : entrees) {
        const std::string nom = e.path().filename().string();
        fs::path existant = EntreeSansCasse(destination, nom);
        if (e.is_directory(ec)) {
            int n = CopierFichiersManquants(e.path(), existant.empty() ? destination / nom : existant,
                                            erreur);
            if (n < 0) return -1;
            copies += n;
        } else if (existant.empty() && e.is_regular_file(ec)) {
            // Through a temporary name of this process, so that an interrupted copy never
            // leaves a cut file that a later start would take for the user's own, and two
            // programs starting together never write into one file.
            fs::path cible = destination / nom;
            fs::path provisoire =
                destination / ("." + nom + ".copie-" + std::to_string(::getpid()));
            fs::copy_file(e.path(), provisoire, fs::copy_options::overwrite_existing, ec);
            if (!ec && ExisteSansErreur(cible)) {  // another start was quicker
                fs::remove(provisoire, ec);
                continue;
            }
            if (!ec) fs::rename(provisoire, cible, ec);
            if (ec) {
                std::error_code ignore;
                fs::remove(provisoire, ignore);
                return echec(cible, ec);
            }
            ++copies;
        }
    }
    return copies;
}

bool PreparerRepertoireProgramme(const fs::path& dossier, const fs::path& ressources)
{
    std::error_code ec;
    fs::path absolu = fs::absolute(dossier, ec);
    if (ec) absolu = dossier;
    fs::create_directories(absolu, ec);
    if (ec || !fs::is_directory(absolu)) {
        AfficherMessage(TypeMessage::Erreur, "Impossible de créer le dossier du programme " +
                                                 absolu.string() + " : " +
                                                 TexteErreurFichier(ec));
        return false;
    }
    if (!ressources.empty()) {
        std::string cause;
        if (CopierFichiersManquants(ressources, absolu, &cause) < 0) {
            AfficherMessage(TypeMessage::Erreur,
                            "Impossible d'installer les fichiers du programme dans " +
                                absolu.string() + " : " + cause);
            return false;
        }
    }
    std::string texte = absolu.lexically_normal().string();
    while (texte.size() > 1 && texte.back() == '/') texte.pop_back();
    RepertoireProgramme = texte + "/";
    return true;
}

bool InitialiserRepertoireProgramme()
{
    return PreparerRepertoireProgramme(DossierProgrammeUtilisateur(), DossierRessources());
}

fs::path ResoudreSansCasse(const fs::path& dossier, const std::string& nom)
{
    if (fs::path(nom).is_absolute()) return fs::path(nom);
    fs::path chemin = dossier;
    bool cherche = true;  // no point in listing a folder that does not exist
    size_t debut = 0;
    while (debut <= nom.size()) {
        size_t fin = debut;
        while (fin < nom.size() && !EstSeparateur(nom[fin])) ++fin;
        std::string partie = nom.substr(debut, fin - debut);
        debut = fin + 1;
        if (partie.empty() || partie == ".") continue;
        fs::path trouve = cherche ? EntreeSansCasse(chemin, partie) : fs::path();
        if (trouve.empty()) {
            cherche = false;
            chemin /= partie;
        } else {
            chemin = trouve;
        }
    }
    return chemin;
}

std::string CheminFichier(const std::string& nom)
{
    if (RepertoireProgramme.empty()) InitialiserRepertoireProgramme();
    return ResoudreSansCasse(fs::path(RepertoireProgramme), nom).string();
}

bool FichierProgrammeExiste(const std::string& nom)
{
    return ExisteSansErreur(CheminFichier(nom));
}

std::string NomFichierConfine(const std::string& nom)
{
    std::string r;
    r.reserve(nom.size());
    for (size_t i = 0; i < nom.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(nom[i]);
        if (c < 0x20 || c == 0x7F || EstSeparateur(static_cast<char>(c))) continue;
        // The C1 controls U+0080..U+009F.
        if (c == 0xC2 && i + 1 < nom.size() && static_cast<unsigned char>(nom[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(nom[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        r += static_cast<char>(c);
    }
    for (size_t p; (p = r.find("..")) != std::string::npos;) r.erase(p, 2);
    if (r == ".") r.clear();
    return r;
}

bool NomFichierAccepte(const std::string& nom)
{
    if (!nom.empty() && NomFichierConfine(nom) == nom) return true;
    std::string montre;
    for (char c : nom) montre += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    AfficherMessage(TypeMessage::Avertissement,
                    "Nom de fichier incorrect : \xC2\xAB " + montre +
                        " \xC2\xBB\nUn nom de fichier ne peut être vide ni contenir de "
                        "séparateur de dossier (/ ou \\), de « .. » ou de caractère de contrôle.");
    return false;
}
