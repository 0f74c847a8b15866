#include "data/Backup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/Fenetres.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Avancement.h"
#include "platform/VersQ.h"

namespace fs = std::filesystem;

namespace {


const char* const TexteSucces = "Sauvegarde terminée avec succès";

// Without its trailing separator, so that "/a/b/" and "/a/b" name one folder.
std::string SansSeparateurFinal(std::string dossier)
{
    while (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    return dossier;
}

bool MemeDossier(const std::string& a, const std::string& b)
{
    std::error_code e1, e2;
    const fs::path ca = fs::weakly_canonical(a, e1);
    const fs::path cb = fs::weakly_canonical(b, e2);
    if (e1 || e2) return false;
    return SansSeparateurFinal(ca.string()) == SansSeparateurFinal(cb.string());
}

}  // namespace

bool FichierASauvegarder(const std::string& nom)
{
    static const char* const Extensions[] = {".thz", ".def", ".cht", ".opt",
                                             ".txt", ".thf", ".thd", ".dta"};
    const size_t point = nom.rfind('.');
    if (point == std::string::npos) return false;
    const std::string extension = MinusculesNomFichier(nom.substr(point)).substr(0, 4);
    return std::find(std::begin(Extensions), std::end(Extensions), extension) != std::end(Extensions);
}

std::vector<std::string> FichiersDuDossier(const std::string& dossier)
{
    std::vector<std::string> noms;
    std::error_code erreur;
    for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin; it.increment(erreur)) {
        const std::string nom = it->path().filename().string();
        std::error_code e;
        if (nom.empty() || nom[0] == '.' || !it->is_regular_file(e)) continue;
        noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

TFormBackup::TFormBackup(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Backup - Sauvegarde des données de naissances");

    Label1 = new QLabel("Sélectionnez le support de destination\n(Disque dur externe ou stick USB ou autre)");
    JamShellCombo1 = new QComboBox;
    JamShellCombo1->setEditable(false);
    DirectoryListBox1 = new QTreeView;
    Modele = new QFileSystemModel(this);
    Modele->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Modele->setReadOnly(true);
    // The folders are read in the background, and a listing begun before a folder was made comes
    // in without it: the folder leaves the list until the next listing brings it back, and the
    // list's current row moves to a neighbour on its own (the program folder, beside a folder
    // made next to it). The destination is the user's choice, never such a neighbour: the list
    // is watched for rows leaving before the view is (its current row moves as they leave).
    connect(Modele, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++RetraitsEnCours; });
    DirectoryListBox1->setModel(Modele);
    for (int c = 1; c < Modele->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setMinimumSize(300, 300);

    BitBtnSauver = new QPushButton("Enregistrer");
    Label2 = new QLabel(QString("Sélectionnez le répertoire\nde destination ou créez-en\nun nouveau en lui "
                                "donnant un\nnom de votre choix.\nCliquez ensuite sur le nom de\nce "
                                "répertoire puis sur le bouton\n\"%1\".")
                            .arg(BitBtnSauver->text()));
    LabelEdit1 = new QLabel("Nom du nouveau répertoire :");
    LabeledEdit1 = new QLineEdit("Nouveau");
    LabelEdit1->setBuddy(LabeledEdit1);
    BtnCreer = new QPushButton("Créer");
    BitBtnQuitter = new QPushButton("Quitter");
    Edit1 = new QLineEdit;
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit;
    Edit2->setReadOnly(true);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    auto* droite = new QVBoxLayout;
    droite->addWidget(Label2);
    droite->addSpacing(8);
    droite->addWidget(LabelEdit1);
    droite->addWidget(LabeledEdit1);
    droite->addWidget(BtnCreer);
    droite->addStretch();
    droite->addWidget(BitBtnSauver);
    droite->addWidget(BitBtnQuitter);

    auto* milieu = new QHBoxLayout;
    milieu->addWidget(DirectoryListBox1, 1);
    milieu->addLayout(droite);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(Label1);
    principal->addWidget(JamShellCombo1);
    principal->addLayout(milieu, 1);
    principal->addWidget(Edit1);
    principal->addWidget(Edit2);
    principal->addWidget(ProgressBar1);
    resize(640, 560);

    // The folders to start from: the home folder and every mounted volume, removable media
    // included; the full path is shown.
    JamShellCombo1->addItem(QDir::homePath(), QDir::homePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString racine = volume.rootPath();
        if (JamShellCombo1->findData(racine) < 0) JamShellCombo1->addItem(racine, racine);
    }

    connect(JamShellCombo1, &QComboBox::currentIndexChanged, this, [this] { JamShellCombo1Change(); });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& courant) {
                if (courant.isValid() && RetraitsEnCours == 0) Courant = Modele->filePath(courant).toStdString();
            });
    // Once the list has finished taking its rows away, or has brought some in, it shows the chosen
    // folder chosen again (MontrerChoix).
    connect(Modele, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (--RetraitsEnCours == 0) QMetaObject::invokeMethod(this, [this] { MontrerChoix(); }, Qt::QueuedConnection);
    });
    connect(Modele, &QAbstractItemModel::rowsInserted, this,
            [this] { QMetaObject::invokeMethod(this, [this] { MontrerChoix(); }, Qt::QueuedConnection); });
    // The folders are read in the background: the chosen one comes into view once its parents are.
    connect(Modele, &QFileSystemModel::directoryLoaded, this, [this](const QString& dossier) {
        if (Courant.rfind(dossier.toStdString(), 0) != 0) return;
        const QModelIndex index = Modele->index(VersQ(Courant));
        if (index.isValid()) DirectoryListBox1->scrollTo(index);
    });
    connect(BtnCreer, &QPushButton::clicked, this, [this] { BtnCreerClick(); });
    connect(BitBtnSauver, &QPushButton::clicked, this, [this] { BitBtnSauverClick(); });
    connect(BitBtnQuitter, &QPushButton::clicked, this, [this] { BitBtnQuitterClick(); });

    // The folder list opens on the program folder, under the starting folder that holds it.
    Source = SansSeparateurFinal(RepertoireProgramme.empty() ? DossierProgrammeUtilisateur().string()
                                                              : RepertoireProgramme);
    int depart = 0;
    for (int i = 0, longueur = -1; i < JamShellCombo1->count(); ++i) {
        const std::string racine = SansSeparateurFinal(JamShellCombo1->itemData(i).toString().toStdString());
        const bool contient = Source == racine || Source.rfind(racine == "/" ? racine : racine + "/", 0) == 0;
        if (contient && static_cast<int>(racine.size()) > longueur) {
            longueur = static_cast<int>(racine.size());
            depart = i;
        }
    }
    {
        const QSignalBlocker bloque(JamShellCombo1);
        JamShellCombo1->setCurrentIndex(depart);
    }
    const QString racine = JamShellCombo1->currentData().toString();
    Modele->setRootPath(racine);
    DirectoryListBox1->setRootIndex(Modele->index(racine));
    ChoisirRepertoire(Source);
    show();
}

std::string TFormBackup::Repertoire() const { return Courant; }

void TFormBackup::ChoisirRepertoire(const std::string& dossier)
{
    Courant = SansSeparateurFinal(dossier);
    const QModelIndex index = Modele->index(VersQ(Courant));
    if (!index.isValid()) return;
    const QSignalBlocker bloque(DirectoryListBox1->selectionModel());
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
}

void TFormBackup::MontrerChoix()
{
    if (Courant.empty() || RetraitsEnCours > 0) return;
    const QModelIndex montre = DirectoryListBox1->currentIndex();
    if (montre.isValid() && SansSeparateurFinal(Modele->filePath(montre).toStdString()) == Courant) return;
    // A folder gone from the disk is chosen no more in the list; "Enregistrer" says it is missing.
    std::error_code e;
    if (fs::is_directory(Courant, e)) {
        ChoisirRepertoire(Courant);
    } else {
        const QSignalBlocker bloque(DirectoryListBox1->selectionModel());
        DirectoryListBox1->selectionModel()->clearCurrentIndex();
    }
}

void TFormBackup::JamShellCombo1Change()
{
    const QString racine = JamShellCombo1->currentData().toString();
    if (racine.isEmpty()) return;
    Modele->setRootPath(racine);
    DirectoryListBox1->setRootIndex(Modele->index(racine));
    ChoisirRepertoire(racine.toStdString());
}

void TFormBackup::BtnCreerClick()
{
    const std::string nom = LabeledEdit1->text().toStdString();
    if (nom.empty()) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez entrer un nom pour le nouveau répertoire !");
        return;
    }
    // A name is one folder in the folder shown, never a path elsewhere.
    if (!NomFichierAccepte(nom)) return;
    const fs::path chemin = fs::path(Repertoire()) / nom;
    std::error_code erreur;
    if (fs::exists(fs::symlink_status(chemin, erreur))) {
        AfficherMessage(TypeMessage::Erreur, "Ce répertoire existe déjà !");
        return;
    }
    if (!fs::create_directory(chemin, erreur)) {
        AfficherMessage(TypeMessage::Erreur, "Impossible de créer le répertoire " + chemin.string() + " : " +
                                                 TexteErreurFichier(erreur));
    }
}

bool TFormBackup::Copier(const std::string& source, const std::string& destination, std::string* erreur)
{
    std::ifstream entree(source, std::ios::binary);
    std::string octets;
    if (entree) octets.assign(std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>());
    if (!entree && !entree.eof()) {
        *erreur = MessageErreurFichier("de lire", source, std::error_code(errno, std::generic_category()));
        return false;
    }
    TEcritureFichier ecriture(destination);
    return ecriture.Verrouiller(erreur) && ecriture.Remplacer(ecriture.Cible(), octets, erreur);
}

void TFormBackup::Activer(bool actif)
{
    BitBtnSauver->setEnabled(actif);
    BitBtnQuitter->setEnabled(actif);
    BtnCreer->setEnabled(actif);
    EnCours = !actif;
    if (actif) {
        ProgressBar1->setValue(0);
        ProgressBar1->hide();
    }
}

void TFormBackup::BitBtnSauverClick()
{
    const std::string destination = Repertoire();
    Edit2->setText(VersQ(destination));
    // The status speaks of this run only, never of an earlier one.
    Edit1->clear();
    // A press that copies nothing says why, in its status as in its box.
    const auto refuser = [this](const std::string& raison) {
        Edit1->setText(VersQ(raison));
        AfficherMessage(TypeMessage::Erreur, raison);
    };
    // Copying the program folder onto itself would only rewrite each file over itself.
    if (MemeDossier(destination, Source)) {
        refuser("Choisissez un autre répertoire que celui du programme !");
        return;
    }
    std::error_code absent;
    if (!fs::is_directory(destination, absent)) {
        refuser("Le répertoire de destination " + destination + " n'existe pas : choisissez-en un autre.");
        return;
    }
    const std::vector<std::string> fichiers = FichiersDuDossier(Source);
    const size_t n = fichiers.size();
    std::string erreur;
    size_t copies = 0;
    bool echec = false, interrompue = false;
    {
        // A slow stick takes its time: the copies go through the road of the long searches, so
        // that the window shows how far they are and stays painted, the user's input waiting
        // meanwhile is set aside rather than run in the middle of a copy, and Esc (or the
        // window's close, which then comes once they end) stops them between two files.
        TRechercheLongue suivi(*this);
        if (suivi.Refusee()) {
            refuser("Un calcul est en cours : la sauvegarde n'a pas commencé.");
            return;
        }
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        Activer(false);
        // Whatever ends the copies, a failure thrown among them too, gives the buttons back
        // before a close asked meanwhile comes.
        const auto finir = [&] { Activer(true); };
        try {
            for (size_t a = 0; a < n; ++a) {
                if (FichierASauvegarder(fichiers[a])) {
                    const std::string cible = (fs::path(destination) / fichiers[a]).string();
                    Edit1->setText(VersQ(cible));
                    if (!Copier((fs::path(Source) / fichiers[a]).string(), cible, &erreur)) {
                        echec = true;
                        break;
                    }
                    ++copies;
                }
                ProgressBar1->setValue(static_cast<int>(Round(a * 100.0 / n)));
                if (!suivi.Avancer(static_cast<double>(a + 1) / n) && a + 1 < n) {
                    interrompue = true;
                    break;
                }
            }
        } catch (...) {
            Edit1->clear();
            finir();
            throw;
        }
        finir();
    }
    if (echec) {
        Edit1->setText(VersQ(erreur));
        AfficherMessage(TypeMessage::Erreur,
                        erreur + "\r\nLa sauvegarde est arrêtée : ce fichier et les suivants n'ont pas été copiés.");
        return;
    }
    if (interrompue) {
        Edit1->setText(VersQ("Sauvegarde interrompue : " + std::to_string(copies) +
                             " fichier(s) copié(s), les suivants ne l'ont pas été."));
        return;
    }
    Edit1->setText(TexteSucces);
}

void TFormBackup::BitBtnQuitterClick() { close(); }

// The window stays while files are being copied: its close, asked meanwhile, stops the copies and
// comes once they end.
void TFormBackup::closeEvent(QCloseEvent* e)
{
    if (EnCours) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

VESPRA_FENETRE(TFormBackup);
