#include "platform/Polices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

const QStringList FichiersPolices = {
    QStringLiteral("Vespra S.ttf"), QStringLiteral("Vespra F.ttf"), QStringLiteral("Vespra.ttf"),
    QStringLiteral("Strltsan.ttf"), QStringLiteral("Consola.ttf"),
};

namespace {

// The folder may be read case-insensitively elsewhere; a font file copied by hand may carry
// another case than ours, so look it up the same way.
QString TrouverFichier(const QDir& dossier, const QString& nom)
{
    if (dossier.exists(nom))
        return dossier.filePath(nom);
    const QStringList tous = dossier.entryList(QDir::Files);
    for (const QString& f : tous)
        if (f.compare(nom, Qt::CaseInsensitive) == 0)
            return dossier.filePath(f);
    return {};
}

QHash<QString, int>& PolicesEnregistrees()
{
    static QHash<QString, int> ids;
    return ids;
}

} // namespace

QStringList EnregistrerPolices(const QString& dossierProgramme)
{
    QStringList echecs;
    const QDir dossier(dossierProgramme);
    for (const QString& nom : FichiersPolices) {
        const QString chemin = TrouverFichier(dossier, nom);
        if (chemin.isEmpty()) {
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

void InstallerSubstitutionsPolices()
{
    // Liberation keeps the metrics of Arial, Times New Roman and Courier New, so labels fit
    // where the layouts measured them; "Consolas" is the family of our own Consola.ttf.
    struct Substitution {
        const char* windows;
        const char* libre;
    };
    static const Substitution substitutions[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Consolas", "Vespra Mono"},
    };
    for (const Substitution& s : substitutions) {
        const QString windows = QString::fromLatin1(s.windows);
        if (!QFont::substitutes(windows).contains(QString::fromLatin1(s.libre)))
            QFont::insertSubstitution(windows, QString::fromLatin1(s.libre));
    }
}
