/*
 * Hands help pages and folders to the desktop as local file URLs through one replaceable opener,
 * and turns a refusal into a message box and a false return.
 */
#include "platform/Aide.h"

#include <QDesktopServices>

#include <filesystem>

#include "core/Fichiers.h"
#include "core/Messages.h"

namespace {

// Empty means the desktop's own call, so installing an empty function restores it.
std::function<bool(const QUrl&)> ouvreur;

bool OuvrirSurLeBureau(const QUrl& url) { return ouvreur ? ouvreur(url) : QDesktopServices::openUrl(url); }

}  // namespace

void InstallerOuvreurAide(std::function<bool(const QUrl&)> o) { ouvreur = std::move(o); }

bool OuvrirAide(const std::string& page)
{
    const std::string nom = NomFichierConfine(page);

    const std::string chemin = CheminFichier("help/" + nom);
    std::error_code ec;
    // An empty name would leave the "help/" folder itself as the path. With `ec`, a file system
    // error counts as a missing page instead of throwing.
    if (nom.empty() || !std::filesystem::is_regular_file(chemin, ec)) {
        AfficherMessage(TypeMessage::Avertissement,
                        "La page d'aide \xC2\xAB " + nom + " \xC2\xBB est introuvable.");
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(chemin));
    if (OuvrirSurLeBureau(url)) return true;
    AfficherMessage(TypeMessage::Avertissement,
                    "Impossible d'afficher la page d'aide \xC2\xAB " + nom + " \xC2\xBB.");
    return false;
}

bool OuvrirDossier(const std::string& dossier)
{
    // Nothing is looked up on disk first, unlike for a page: the opener's answer alone decides.
    if (OuvrirSurLeBureau(QUrl::fromLocalFile(QString::fromStdString(dossier)))) return true;
    AfficherMessage(TypeMessage::Erreur, "Impossible d'ouvrir le dossier \xC2\xAB " + dossier +
                                             " \xC2\xBB : aucun gestionnaire de fichiers ne répond.");
    return false;
}
