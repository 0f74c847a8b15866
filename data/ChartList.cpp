/*
 * Lists the program folder's ".cht" files and turns the one double-clicked into the current chart.
 * Opening follows a fixed order: the name is checked, the file is read into a local record, the
 * chart is computed on the shared globals, and only then does the list close and the chart window
 * appear. Both ways of deleting pass through the same name check. FormCreate must follow the
 * constructor, since it fills the list, sizes the window and shows it.
 */
#include "data/ChartList.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "app/Fenetres.h"
#include "data/FichiersThemes.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"


namespace {

// The names come from records ("<name> - Natal.cht"): a name that would leave the program folder
// is refused rather than followed.
bool CheminFichierTheme(const QString& nom, std::string& chemin)
{
    const std::string texte = nom.toStdString();
    if (!NomFichierAccepte(texte))
        return false;
    chemin = CheminFichier(texte);
    return true;
}

}  // namespace

bool LireFichierTheme(const std::string& chemin, TFicheClient& fiche, std::string* erreur)
{
    std::vector<std::string> lignes;
    if (!LireFichierTexte(chemin, lignes, erreur))
        return false;
    // The order of these pointers is the order of the lines in the file; changing one without the
    // other would put texts in the wrong fields.
    std::string* champs[8] = {&fiche.Nom, &fiche.Date, &fiche.Heure, &fiche.Ville,
                              &fiche.Lat, &fiche.Long, &fiche.Fuseau, &fiche.Comment};
    // Every field is assigned, even past the end of the file: with five lines, Long, Fuseau and
    // Comment are emptied, so nothing of the record passed in survives in them.
    for (size_t i = 0; i < 8; ++i)
        *champs[i] = i < lignes.size() ? lignes[i] : std::string();
    // The whole record is replaced by its cut version, so the key is set aside first and put back
    // afterwards.
    const std::string cle = fiche.Cle;
    fiche = CouperFicheClient(fiche);
    fiche.Cle = cle;
    return true;
}

TFormChartList::TFormChartList(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Thèmes sauvegardés"));

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    Viderlaliste1 = MainMenu1->addAction(QStringLiteral("Vider la liste"));
    Fermer1 = MainMenu1->addAction(QStringLiteral("Fermer"));
    racine->setMenuBar(MainMenu1);
    FileListBox1 = new QListWidget(this);
    racine->addWidget(FileListBox1);
    // The filter sees the list's key presses before the list does, which is how Del is caught.
    FileListBox1->installEventFilter(this);

    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { FileListBox1DblClick(); });
    connect(Viderlaliste1, &QAction::triggered, this, [this] { Viderlaliste1Click(); });
    connect(Fermer1, &QAction::triggered, this, [this] { Fermer1Click(); });
}

TFormChartList::~TFormChartList()
{
}

void TFormChartList::FormCreate()
{
    // The folder must be known before Rafraichir lists it.
    if (RepertoireProgramme.empty())
        InitialiserRepertoireProgramme();
    Rafraichir();
    int hauteur = 600;
    hauteur = static_cast<int>(Round(0.8 * EcranBureau().height()));
    resize(360, hauteur);
    // rect() is in the window's own coordinates, so subtracting its centre gives the top-left
    // corner that centres the window. The resize has to come first.
    move(ZoneBureau().center() - rect().center());
    show();
}

void TFormChartList::Rafraichir()
{
    FileListBox1->clear();
    for (const std::string& nom : FichiersDuDossier(RepertoireProgramme, ".cht"))
        FileListBox1->addItem(QString::fromStdString(nom));
    // A current row lets Del work at once, without a click.
    if (FileListBox1->count() > 0)
        FileListBox1->setCurrentRow(0);
}

void TFormChartList::FileListBox1DblClick()
{
    QListWidgetItem* item = FileListBox1->currentItem();
    if (!item)
        return;  // an empty list: nothing to open
    std::string chemin;
    if (!CheminFichierTheme(item->text(), chemin))
        return;
    std::string erreur;
    // Reading into a copy leaves the global record alone if the file fails. The copy also brings
    // the current record's Cle, which the reader does not change.
    TFicheClient fiche = FicheCourante;
    if (!LireFichierTheme(chemin, fiche, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    // The chart is computed before the list goes: one that cannot be (a damaged ephemeris file, a
    // date past the ephemeris) leaves the tables, the chart on screen and the list as they were,
    // with one box naming the cause.
    const TEtatTheme avant = TEtatTheme::Lire();
    const bool calcule = ExecuterArreteSurEphemerideAbimee([&] {
        TypeTheme = "Natal";
        FicheCourante = fiche;
        CalculerThemeCourant(SystemeMaisons != 0 ? SeparationGlyphes(7.5) : SeparationGlyphes(7));
    });
    if (!calcule) return;
    if (!ThemeCourantCalculable()) {
        // `avant` was read before the lambda overwrote TypeTheme and FicheCourante, which is why
        // it can bring the former chart back.
        avant.Remettre();
        return;
    }
    RotationSignes = 0;
    // Deletion on close is deferred to the event loop, so the method can still finish after this
    // call.
    close();
    CreerFenetre(FenetreTheme::Theme);
}

void TFormChartList::FileListBox1KeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return;
    QListWidgetItem* item = FileListBox1->currentItem();
    if (!item)
        return;
    std::string chemin;
    if (!CheminFichierTheme(item->text(), chemin))
        return;
    std::error_code ec;
    // remove() returns false without setting an error when the file is already gone, so both
    // results are tested and that case is reported too.
    if (!std::filesystem::remove(std::filesystem::u8path(chemin), ec) || ec) {
        AfficherMessage(TypeMessage::Erreur, "Le fichier " + item->text().toStdString() +
                                                 " n'a pas pu être effacé : " + TexteErreurFichier(ec));
    }
    // The row is noted before Rafraichir, which selects the first one. Deleting row 4 of five
    // files leaves four, and min(4, 3) selects the new last row. After a failure, the same row is
    // selected again if the list has not changed.
    const int ligne = FileListBox1->currentRow();
    Rafraichir();
    if (FileListBox1->count() > 0)
        FileListBox1->setCurrentRow(std::min(ligne, FileListBox1->count() - 1));
}

void TFormChartList::Viderlaliste1Click()
{
    for (int i = 0; i < FileListBox1->count(); ++i) {
        std::string chemin;
        if (!CheminFichierTheme(FileListBox1->item(i)->text(), chemin))
            continue;
        std::error_code ec;
        std::filesystem::remove(std::filesystem::u8path(chemin), ec);
        // Only a real error stops the loop; a file that has already disappeared counts as deleted,
        // unlike with Del.
        if (ec) {
            AfficherMessage(TypeMessage::Erreur, "Le fichier " + FileListBox1->item(i)->text().toStdString() +
                                                     " n'a pas pu être effacé : " + TexteErreurFichier(ec));
            // Some files may be gone by now, so the list is read again to show those that remain.
            Rafraichir();
            return;
        }
    }
    FileListBox1->clear();
}

void TFormChartList::Fermer1Click() { close(); }

bool TFormChartList::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == FileListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            FileListBox1KeyDown(key);
            // Del is consumed here so that the list does not handle it as well; other keys go on
            // their normal way.
            return true;
        }
    }
    return QWidget::eventFilter(objet, event);
}

// Esc closes the list as it closes the other windows (the list passes on the keys it ignores).
void TFormChartList::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheAideOuFermeture(*this, event, "")) QWidget::keyPressEvent(event);
}

static const bool enregistrementChartList = EnregistrerFenetre("TFormChartList", [](QWidget* proprietaire) -> QWidget* {
    auto* fenetre = new TFormChartList(proprietaire);
    fenetre->FormCreate();
    return fenetre;
});
