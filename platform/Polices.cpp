#include "platform/Polices.h"

#include "core/Fichiers.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

const QStringList FichiersPolices = {
    QStringLiteral("Vespra S.ttf"), QStringLiteral("Vespra F.ttf"), QStringLiteral("Vespra.ttf"),
    QStringLiteral("Strltsan.ttf"), QStringLiteral("Consola.ttf"), QStringLiteral("Vespra Lunes.ttf"),
};

namespace {

QHash<QString, int>& PolicesEnregistrees()
{
    static QHash<QString, int> ids;
    return ids;
}

} // namespace

QStringList EnregistrerPolices(const QString& dossierProgramme)
{
    QStringList echecs;
    const std::filesystem::path dossier(dossierProgramme.toStdString());
    for (const QString& nom : FichiersPolices) {
        // A font file copied by hand may carry another letter case than ours.
        const QString chemin =
            QString::fromStdString(ResoudreSansCasse(dossier, nom.toStdString()).string());
        if (!QFileInfo(chemin).isFile()) {
            echecs << nom;
            continue;
        }
        const QString cle = QFileInfo(chemin).canonicalFilePath();
        if (PolicesEnregistrees().contains(cle))
            continue;
        const int id = QFontDatabase::addApplicationFont(chemin);
        if (id < 0) {
            echecs << nom;
            continue;
        }
        PolicesEnregistrees().insert(cle, id);
    }
    return echecs;
}

QStringList EnregistrerPolices()
{
    // The fonts are program files, not user settings: take them from the shipped resources
    // when they are there, so that a program folder made by an older version (whose files are
    // never overwritten) does not keep older glyphs; else from the program folder.
    const std::filesystem::path ressources = DossierRessources();
    QStringList echecs = FichiersPolices;
    if (!ressources.empty())
        echecs = EnregistrerPolices(QString::fromStdString(ressources.string()));
    if (echecs.isEmpty())
        return echecs;
    const QString programme = QString::fromStdString(
        std::filesystem::path(CheminFichier(FichiersPolices.front().toStdString()))
            .parent_path()
            .string());
    const QStringList restants = EnregistrerPolices(programme);
    QStringList manquants;
    for (const QString& f : echecs)
        if (restants.contains(f))
            manquants << f;
    return manquants;
}

void InstallerSubstitutionsPolices()
{
    // Liberation keeps the metrics of Arial, Arial Narrow, Times New Roman and Courier New, so
    // labels fit where the layouts measured them; "Consolas" is the family of our own Consola.ttf.
    struct Substitution {
        const char* windows;
        const char* libre;
    };
    static const Substitution substitutions[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        // The interpretation documents' face: DejaVu Sans covers their accents and dashes.
        {"Tahoma", "DejaVu Sans"},
        {"Consolas", "Vespra Mono"},
        // The Moon font of the moon-phases page: "D" a New Moon, "A" a Full Moon.
        {"Almanac MT", "Vespra Lunes"},
    };
    for (const Substitution& s : substitutions) {
        const QString windows = QString::fromLatin1(s.windows);
        if (!QFont::substitutes(windows).contains(QString::fromLatin1(s.libre)))
            QFont::insertSubstitution(windows, QString::fromLatin1(s.libre));
    }
}
