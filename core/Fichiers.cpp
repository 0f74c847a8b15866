#include "VespraChemins.h"
#include "Fichiers.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <random>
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
    return "Erreur de lecture du fichier " + nom + ", ligne " + std::to_string(ligne) + " : " + TexteVisible(cause);
}

std::string MessageFichierMalForme(const std::string& nom, size_t ligne, const std::string& cause)
{
    return "Le fichier " + nom + " est mal formé à la ligne " + std::to_string(ligne) + " : " + TexteVisible(cause);
}

size_t LigneAvecCaractereControle(const std::vector<std::string>& lignes)
{
    for (size_t k = 0; k < lignes.size(); ++k) {
        const std::string& l = lignes[k];
        for (size_t i = 0; i < l.size(); ++i) {
            const auto c = static_cast<unsigned char>(l[i]);
            const bool c1 = c == 0xC2 && i + 1 < l.size() && static_cast<unsigned char>(l[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(l[i + 1]) <= 0x9F;
            if ((c < 0x20 && c != '\t') || c == 0x7F || c1) return k + 1;
        }
    }
    return 0;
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
    if (erreur == std::errc::io_error) return "erreur d'entrée-sortie";
    if (erreur == std::errc::file_too_large) return "fichier trop gros";
    if (erreur == std::errc::device_or_resource_busy || erreur == std::errc::text_file_busy)
        return "fichier ou périphérique occupé";
    if (erreur == std::errc::directory_not_empty) return "le dossier n'est pas vide";
    if (erreur == std::errc::cross_device_link) return "déplacement impossible d'un disque à l'autre";
    if (erreur == std::errc::too_many_symbolic_link_levels) return "trop de liens symboliques";
    if (erreur == std::errc::no_such_device || erreur == std::errc::no_such_device_or_address)
        return "périphérique introuvable";
    if (erreur == std::errc::invalid_argument) return "nom ou opération invalide";
    // The system's own words are English: only the number is shown beside the French.
    return "erreur d'entrée-sortie (code " + std::to_string(erreur.value()) + ")";
}

std::string CauseCommuneAuDossier(const std::string& message)
{
    for (const std::errc e : {std::errc::read_only_file_system, std::errc::permission_denied,
                              std::errc::no_space_on_device}) {
        const std::string cause = " : " + TexteErreurFichier(std::make_error_code(e));
        if (message.size() >= cause.size() &&
            message.compare(message.size() - cause.size(), cause.size(), cause) == 0)
            return cause.substr(3);
    }
    return {};
}

std::string MessageErreurFichier(const std::string& action, const std::string& chemin,
                                 const std::error_code& erreur)
{
    return "Impossible " + action + " le fichier " + chemin + " : " + TexteErreurFichier(erreur);
}

namespace {

std::error_code ErreurSysteme(int numero) { return {numero ? numero : EIO, std::generic_category()}; }

void SignalerEcriture(std::string* erreur, const std::string& chemin, int numero)
{
    if (erreur) *erreur = MessageErreurFichier("d'écrire", chemin, ErreurSysteme(numero));
}

// A hidden name of the folder that no other write uses: ".<name>.XXXXXX.tmp", the name cut so
// that the whole fits wherever the name itself fits.
std::string NomProvisoire(const std::string& nom)
{
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 hasard(std::random_device{}() ^
                                        (uint64_t(::getpid()) << 32) ^
                                        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    constexpr size_t Ajout = 1 + 1 + 6 + 4;
    constexpr size_t Maximum = 255;
    size_t garde = std::min(nom.size(), Maximum - Ajout);
    // Never cut a UTF-8 character in two.
    while (garde > 0 && garde < nom.size() && (static_cast<unsigned char>(nom[garde]) & 0xC0) == 0x80)
        --garde;
    std::string r = "." + nom.substr(0, garde) + ".";
    for (int i = 0; i < 6; ++i) r += lettres[hasard() % (sizeof lettres - 1)];
    return r + ".tmp";
}

bool ToutEcrire(int fd, std::string_view octets)
{
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        octets.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Copies the bytes of `source` into a new `cible`, keeping the system's cause of a failure: the
// standard library's copy reports a short copy (a full disk) as a mere input/output error.
bool CopierOctets(const fs::path& source, const fs::path& cible, std::error_code& ec)
{
    const int entree = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (entree < 0) {
        ec = ErreurSysteme(errno);
        return false;
    }
    const int sortie = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (sortie < 0) {
        ec = ErreurSysteme(errno);
        ::close(entree);
        return false;
    }
    int numero = 0;
    char tampon[1 << 16];
    for (;;) {
        const ssize_t n = ::read(entree, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) numero = errno;
        if (n <= 0) break;
        if (!ToutEcrire(sortie, std::string_view(tampon, static_cast<size_t>(n)))) {
            numero = errno;
            break;
        }
    }
    if (::close(sortie) != 0 && numero == 0) numero = errno;
    ::close(entree);
    if (numero != 0) ec = ErreurSysteme(numero);
    return numero == 0;
}

}  // namespace

std::string CheminCible(const std::string& chemin)
{
    fs::path p(chemin);
    std::error_code ec;
    for (int n = 0; n < 40 && fs::is_symlink(p, ec); ++n) {
        const fs::path lien = fs::read_symlink(p, ec);
        if (ec) break;
        p = lien.is_absolute() ? lien : p.parent_path() / lien;
    }
    return p.string();
}

TEcritureFichier::TEcritureFichier(const std::string& chemin) : cible_(CheminCible(chemin)) {}

TEcritureFichier::~TEcritureFichier()
{
    if (verrou_ < 0) return;
    // The lock file goes with the write that made it, removed while still held: the user's folder
    // keeps nothing of the program's once a write ends, however it ends. A writer that waited on
    // it finds it gone once it holds it, and starts again on the one there now (PrendreVerrou).
    ::unlink(cheminVerrou_.c_str());
    ::close(verrou_);  // closing releases the lock
}

bool TEcritureFichier::PrendreVerrou(std::string* erreur)
{
    fs::path dossier = fs::path(cible_).parent_path();
    if (dossier.empty()) dossier = ".";
    cheminVerrou_ = (dossier / NomFichierVerrou).string();
    for (;;) {
        int fd = ::open(cheminVerrou_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            // A folder the user cannot write may still hold the lock file of an earlier writer.
            // When it does not, the folder's own refusal is the cause, not the missing lock file.
            const int cause = errno;
            fd = ::open(cheminVerrou_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                SignalerEcriture(erreur, cible_, cause);
                return false;
            }
        }
        int r;
        while ((r = ::flock(fd, LOCK_EX)) < 0 && errno == EINTR) {
        }
        if (r < 0) {
            SignalerEcriture(erreur, cible_, errno);
            ::close(fd);
            return false;
        }
        // The lock held is the folder's only while its file is still the one under that name: the
        // writer before may have removed it as it ended, and a later one made a new one meanwhile.
        struct stat tenu {}, nomme {};
        if (::fstat(fd, &tenu) == 0 && ::stat(cheminVerrou_.c_str(), &nomme) == 0 && tenu.st_dev == nomme.st_dev &&
            tenu.st_ino == nomme.st_ino) {
            verrou_ = fd;
            return true;
        }
        ::close(fd);
    }
}

bool TEcritureFichier::Verrouiller(std::string* erreur)
{
    // The target is looked at first, and again once the lock is held: a target that is no plain
    // file (a device such as /dev/null, a pipe, a folder) is refused before any lock is taken, so
    // that nothing is made beside it.
    struct stat etat {};
    for (;;) {
        existait_ = ::stat(cible_.c_str(), &etat) == 0;
        if (!existait_ && errno != ENOENT) {
            SignalerEcriture(erreur, cible_, errno);
            return false;
        }
        if (existait_ && S_ISDIR(etat.st_mode)) {
            SignalerEcriture(erreur, cible_, EISDIR);
            return false;
        }
        if (existait_ && !S_ISREG(etat.st_mode)) {
            if (erreur) *erreur = "Impossible d'écrire le fichier " + cible_ + " : ce n'est pas un fichier ordinaire";
            return false;
        }
        if (verrou_ >= 0) break;
        if (!PrendreVerrou(erreur)) return false;
    }
    if (!existait_) return true;
    // A file without any write permission stays as it is, whoever runs the program (the
    // superuser could otherwise replace it).
    if ((etat.st_mode & 0222) == 0) {
        if (erreur) *erreur = "Impossible d'écrire le fichier " + cible_ + " : le fichier est en lecture seule";
        return false;
    }
    if (::access(cible_.c_str(), W_OK) != 0) {
        SignalerEcriture(erreur, cible_, errno);
        return false;
    }
    modeCible_ = etat.st_mode & 07777;
    return true;
}

bool TEcritureFichier::Remplacer(const std::string& fichier, std::string_view octets, std::string* erreur)
{
    const fs::path chemin(fichier);
    const fs::path dossier = chemin.parent_path().empty() ? fs::path(".") : chemin.parent_path();
    std::string provisoire;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; ++essai) {
        provisoire = (dossier / NomProvisoire(chemin.filename().string())).string();
        fd = ::open(provisoire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SignalerEcriture(erreur, fichier, errno);
        return false;
    }
    bool ok = (!existait_ || ::fchmod(fd, modeCible_) == 0) && ToutEcrire(fd, octets) && ::fsync(fd) == 0;
    int numero = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        numero = errno;
    }
    if (ok && ::rename(provisoire.c_str(), fichier.c_str()) != 0) {
        ok = false;
        numero = errno;
    }
    if (!ok) {
        ::unlink(provisoire.c_str());  // ours alone: created exclusively above
        SignalerEcriture(erreur, fichier, numero);
    }
    return ok;
}

bool TEcritureFichier::Effacer(std::string* erreur)
{
    if (::unlink(cible_.c_str()) == 0) return true;
    if (erreur) *erreur = MessageErreurFichier("d'effacer", cible_, ErreurSysteme(errno));
    return false;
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
            CopierOctets(e.path(), provisoire, ec);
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
    AfficherMessage(TypeMessage::Avertissement,
                    "Nom de fichier incorrect : \xC2\xAB " + TexteVisible(nom) +
                        " \xC2\xBB\nUn nom de fichier ne peut être vide ni contenir de "
                        "séparateur de dossier (/ ou \\), de « .. » ou de caractère de contrôle.");
    return false;
}
