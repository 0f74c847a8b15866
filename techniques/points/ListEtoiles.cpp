/*
 * Lets the user make a star list out of an existing one. A double-click on an .etf file loads it
 * into a tree with a check box on each star, the magnitude buttons or the user's own clicks choose
 * the stars, and saving writes the checked ones to the program folder. Saving also puts the new
 * file's name in "EtFPerson.txt", which makes it the active list. The tree is the sole store
 * between loading and saving: its hidden columns carry the fields that are not displayed, so that
 * a full line can be rebuilt from a row.
 */
#include "techniques/points/ListEtoiles.h"

#include <QButtonGroup>
#include <QCollator>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/Fenetres.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Dialogues.h"
#include "platform/Bureau.h"
#include "techniques/points/EtoilesCalculs.h"
#include "core/ActionProtegee.h"

VESPRA_FENETRE(TFormListEtoiles);


namespace {

// Sub-items of a star: fields 3 to 14, the magnitude text, the kind letter.
constexpr int ColMagnitudeListe = 13, ColGenreListe = 14;

// The dialog is held in a function-local static, built at the first call, and returned by
// reference so that it can be replaced. It returns false when the user cancels, and then leaves
// `choisi` as it was.
TDialogueEnregistrementListe& DialogueListe()
{
    static TDialogueEnregistrementListe d = [](const QString& dossier, const QString& propose, QString& choisi) {
        // Over the window whose button asked for it, above it when it stays on top.
        QFileDialog f(ParentDeDialogue(), "Enregistrer la liste", dossier, "*.etf");
        f.setAcceptMode(QFileDialog::AcceptSave);
        f.setOption(QFileDialog::DontUseNativeDialog);
        f.selectFile(propose);
        if (ExecuterAuPremierPlan(f) != QDialog::Accepted || f.selectedFiles().isEmpty()) return false;
        choisi = f.selectedFiles().first();
        return true;
    };
    return d;
}

QString DossierProgrammeListe() { return QDir(QString::fromStdString(RepertoireProgramme)).absolutePath(); }

}  // namespace

// The replacement holds for the whole program and is used from the next save on, since
// Button1Click asks for the dialog at that moment.
void InstallerDialogueEnregistrementListe(TDialogueEnregistrementListe dialogue) { DialogueListe() = std::move(dialogue); }

TFormListEtoiles::TFormListEtoiles(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window destroys it, so no pointer to it may be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormListEtoiles");
    setWindowTitle(QString(62, ' ') + QString::fromUtf8("Constitution liste étoiles"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    GridStars = new QTreeWidget(this);
    GridStars->setRootIsDecorated(false);
    GridStars->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridStars->setAlternatingRowColors(false);
    QStringList titres = {QString::fromUtf8("Etoile"), "Constellation", "Localisation", QString::fromUtf8("Nat planét."),
                          QString::fromUtf8("Mot-clé")};
    // Eight blank titles stand for columns 5 to 12, which brings Magnitude to column 13 and the
    // kind letter to column 14, in step with ColMagnitudeListe and ColGenreListe.
    for (int k = 0; k < 8; ++k) titres << QString();
    titres << "Magnitude" << QString::fromUtf8("N = nébuleuse  E = étoile");
    GridStars->setHeaderLabels(titres);
    const int a = fontMetrics().horizontalAdvance('A');
    // Widths are counted in letters "A" of the window's font. A width of 0 hides the column, so 3
    // to 12 stay out of sight but still hold their text for the saving.
    const int largeurs[15] = {15, 15, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 20};
    for (int c = 0; c < 15; ++c) {
        GridStars->setColumnWidth(c, largeurs[c] * a);
        GridStars->setColumnHidden(c, largeurs[c] == 0);
    }
    // Ticking a box by hand emits itemChanged, which brings the count of selected stars up to
    // date.
    connect(GridStars, &QTreeWidget::itemChanged, this, [this] { GridStarsChange(); });

    auto* bas = new QWidget(this);
    auto* grille = new QGridLayout(bas);
    auto* texte = new QLabel(QString::fromUtf8("Sélectionner toutes les étoiles\nde magnitude inférieure à : "), bas);
    RadioGroupMagnitude = new QGroupBox("Magnitude", bas);
    auto* radios = new QHBoxLayout(RadioGroupMagnitude);
    groupe = new QButtonGroup(this);
    const char* const choix[7] = {"1", "2", "2,5", "3", "4", "Liste Ptolémée", "Toutes"};
    for (int k = 0; k < 7; ++k) {
        RadioMagnitude[k] = new QRadioButton(QString::fromUtf8(choix[k]), RadioGroupMagnitude);
        radios->addWidget(RadioMagnitude[k]);
        // The button's id is its rank, and RadioGroupMagnitudeClick uses it as an index into its
        // limits: the order of `choix` and that of the limits must change together.
        groupe->addButton(RadioMagnitude[k], k);
    }
    RadioMagnitude[6]->setChecked(true);
    // The choice by magnitude stays disabled until a list has been loaded.
    RadioGroupMagnitude->setEnabled(false);
    // idClicked answers to the user's clicks and not to setChecked, so the initial choice above
    // starts no selection.
    connect(groupe, &QButtonGroup::idClicked, this, [this](int k) { ProtegerAction([&] { RadioGroupMagnitudeClick(k); }); });
    LabelNombre = new QLabel("0", bas);
    LabelSelection = new QLabel("0", bas);
    auto* aide = new QLabel(QString::fromUtf8("Double-cliquez sur une liste pour afficher son contenu"), bas);
    FileListBox = new QListWidget(bas);
    FileListBox->setToolTip(aide->text());
    connect(FileListBox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { ProtegerAction([&] { FileListBoxDblClick(it->text()); }); });
    Button1 = new QPushButton("Enregistrer", bas);
    connect(Button1, &QPushButton::clicked, this, [this] {
        DebutActionUtilisateur();
        ProtegerAction([this] { Button1Click(); });
    });
    BtnFermer = new QPushButton("Fermer", bas);
    connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
    grille->addWidget(texte, 0, 0);
    grille->addWidget(RadioGroupMagnitude, 1, 0, 2, 1);
    grille->addWidget(new QLabel(QString::fromUtf8("Nombre d'étoiles dans le fichier  complet :"), bas), 0, 1);
    grille->addWidget(LabelNombre, 0, 2);
    grille->addWidget(new QLabel(QString::fromUtf8("Nombre d'étoiles sélectionnées :"), bas), 1, 1);
    grille->addWidget(LabelSelection, 1, 2);
    grille->addWidget(aide, 0, 3);
    grille->addWidget(FileListBox, 1, 3, 2, 1);
    grille->addWidget(Button1, 0, 4);
    grille->addWidget(BtnFermer, 1, 4);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(GridStars, 1);
    colonne->addWidget(bas);
    RafraichirFichiers();
    PlacerDansBureau(this, ZoneBureau());
    show();
}

TFormListEtoiles::~TFormListEtoiles()
{
}

// The list is emptied and read again from the folder, so it can be called after each save. The
// extension is compared without regard to case: "A.ETF" is listed like "a.etf".
void TFormListEtoiles::RafraichirFichiers()
{
    FileListBox->clear();
    QDir d(DossierProgrammeListe());
    QStringList noms;
    for (const QFileInfo& f : d.entryInfoList(QDir::Files))
        if (f.suffix().compare("etf", Qt::CaseInsensitive) == 0) noms << f.fileName();
    noms.sort(Qt::CaseInsensitive);
    FileListBox->addItems(noms);
}

// The tree is emptied and the magnitude buttons disabled before the file is read; a file that
// cannot be read therefore leaves an empty tree with no selection to make. The name kept in
// ListeNom is the one proposed at the next save.
void TFormListEtoiles::FileListBoxDblClick(const QString& nom)
{
    RadioGroupMagnitude->setEnabled(false);
    GridStars->clear();
    ListeNom = nom;
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier(nom.toStdString()), lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    const QSignalBlocker bloque(GridStars);
    QList<QTreeWidgetItem*> items;
    for (const std::string& l : lignes) {
        // Blank lines give no row, so the total displayed counts stars and not lines.
        if (l.empty()) continue;
        const TChampsEtoile c = DecouperLigneEtoile(l);
        auto* it = new QTreeWidgetItem;
        it->setText(0, QString::fromStdString(Copy(c[2], 1, 50)));
        // Fields count from 1 and columns from 0, with the kind letter moved to the end: field 3
        // goes to column 1 and field 14 to column 12. Text beyond the first 50 characters is
        // dropped, and is thus absent from a list saved from this tree.
        for (int k = 3; k <= 14; ++k) it->setText(k - 2, QString::fromStdString(Copy(c[k], 1, 50)));
        it->setText(ColMagnitudeListe, QString::fromStdString(c[15]));
        // A kind other than "N" becomes "E", and that letter is the one written back by the
        // saving.
        it->setText(ColGenreListe, c[1] == "N" ? "N" : "E");
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Checked);
        items << it;
    }
    // French collation places "É" among the "E", where a comparison of character codes would put
    // it after "Z". The stable sort leaves stars of equal name in file order, and the saved list
    // follows the order of the tree.
    QCollator ordre{QLocale(QLocale::French, QLocale::France)};
    std::stable_sort(items.begin(), items.end(),
                     [&](QTreeWidgetItem* x, QTreeWidgetItem* y) { return ordre.compare(x->text(0), y->text(0)) < 0; });
    // The tree takes ownership of the items here.
    GridStars->addTopLevelItems(items);
    LabelNombre->setText(QString::number(items.size()));
    RadioGroupMagnitude->setEnabled(true);
    // Called directly because the tree's signals stay blocked until the method returns.
    GridStarsChange();
}

// Counts all the rows again, so it gives the right number whichever cell changed and however many.
void TFormListEtoiles::GridStarsChange()
{
    int n = 0;
    for (int i = 0; i < GridStars->topLevelItemCount(); ++i)
        if (GridStars->topLevelItem(i)->checkState(0) == Qt::Checked) ++n;
    LabelSelection->setText(QString::number(n));
}

// Sets the box of every row afresh, so ticks made by hand are lost. Choices 0 to 4 are magnitude
// limits, 5 keeps the names that contain an asterisk, and 6 checks everything.
void TFormListEtoiles::RadioGroupMagnitudeClick(int choix)
{
    const double limites[5] = {1, 2, 2.5, 3, 4};
    // Without this, each box changed below would emit itemChanged and recount the whole tree.
    const QSignalBlocker bloque(GridStars);
    for (int i = 0; i < GridStars->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = GridStars->topLevelItem(i);
        bool coche = true;
        // An object without a magnitude is within no limit.
        const std::string magnitude = Trim(it->text(ColMagnitudeListe).toStdString());
        // The limit itself is included: with choice 2, a star of magnitude 2.5 is checked and one
        // of 2.6 is not.
        if (choix < 5) coche = !magnitude.empty() && TexteVersReel(magnitude) <= limites[choix];
        else if (choix == 5) coche = it->text(0).contains('*');
        it->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
    }
    GridStarsChange();
}

// All the checks on the name come before the first write, so a refusal leaves the files and the
// tree untouched and the user can press the button again.
void TFormListEtoiles::Button1Click()
{
    const QString dossier = DossierProgrammeListe();
    // The complete list is refused as a target further down, so another name is proposed in its
    // place.
    const QString propose = ListeNom.compare("ListeComplete.etf", Qt::CaseInsensitive) == 0 ? QString("Nouveau.etf") : ListeNom;
    QString choisi;
    if (!DialogueListe()(dossier, propose, choisi)) return;
    QFileInfo info(choisi);
    // Every computation looks for the active list in the program folder by its bare name: a list
    // saved elsewhere would never be found.
    if (choisi.contains('/') || choisi.contains('\\')) {
        // Canonical paths are compared so that links or ".." do not make the same folder look
        // different. A folder that does not exist has an empty canonical path and is refused, as
        // is a relative path with a separator.
        if (info.isRelative() || QDir(info.absolutePath()).canonicalPath() != QDir(dossier).canonicalPath()) {
            AfficherMessage(TypeMessage::Avertissement,
                            "La liste doit être enregistrée dans le dossier du programme : " + dossier.toStdString());
            return;
        }
    }
    QString nom = info.fileName();
    // The extension is added before the tests that follow: "ListeComplete" typed alone becomes
    // "ListeComplete.etf" and is caught by the next one.
    if (info.suffix().isEmpty()) nom += ".etf";
    if (nom.compare("ListeComplete.etf", Qt::CaseInsensitive) == 0) {
        AfficherMessage(TypeMessage::Avertissement,
                        "Le fichier \"ListeComplete.etf\" ne peut pas être modifié! Veuillez donner un autre nom");
        return;
    }
    // The extension is taken from `nom`, not from `info`, which does not know the one just added.
    if (QFileInfo(nom).suffix().compare("etf", Qt::CaseInsensitive) != 0) {
        AfficherMessage(TypeMessage::Avertissement, "L'extension du fichier doit être .etf ; veuillez corriger!");
        return;
    }
    if (!NomFichierAccepte(nom.toStdString())) return;
    // "EtFPerson.txt" holds the name in Windows-1252: a character it lacks would come back as
    // "?" and no computation would find the list again.
    if (!TexteTenuEnCp1252(nom.toStdString())) {
        AfficherMessage(TypeMessage::Avertissement,
                        "Nom de fichier incorrect : « " + nom.toStdString() +
                            " »\nLe nom de la liste ne peut contenir que des lettres de l'alphabet latin (accents "
                            "compris), des chiffres et des signes courants ; veuillez en donner un autre.");
        return;
    }
    std::vector<std::string> lignes;
    for (int i = 0; i < GridStars->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = GridStars->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        // The line takes back the field order of the reading: kind, name, columns 1 to 12, then
        // the magnitude, which makes 15 fields separated by tabs with none after the last.
        QString l = it->text(ColGenreListe) + "\t" + it->text(0) + "\t";
        for (int k = 1; k <= 12; ++k) l += it->text(k) + "\t";
        l += it->text(ColMagnitudeListe);
        lignes.push_back(l.toStdString());
    }
    std::string erreur;
    const std::string chemin = CheminFichier(nom.toStdString());
    // The list is written first, and a failure there skips the second write: "EtFPerson.txt" then
    // goes on naming the previous list instead of one that was not saved.
    if (!EcrireFichierTexte(chemin, lignes, &erreur) ||
        !EcrireFichierTexte(CheminFichier("EtFPerson.txt"), {QFileInfo(QString::fromStdString(chemin)).fileName().toStdString()},
                            &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    AfficherMessage(TypeMessage::Information, "Fichier enregistré");
    // Brings a newly named file into the box, ready to be loaded.
    RafraichirFichiers();
}

void TFormListEtoiles::keyPressEvent(QKeyEvent* e)
{
    // A key taken by the shared handler goes no further; the others get the normal handling of a
    // widget.
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
