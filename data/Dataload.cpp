/*
 * Builds a window where a chart file is chosen from a list, shown as grid rows and acted on row by
 * row. ChoisirFichier reads the file and RemplirGrille fills the grid, fiches_ and nbFiches
 * together, so that grid row i and fiches_[i] are the same record. Selecting a row, by mouse,
 * keyboard or search, ends in GridDataSelectCell, which fills the detail panel and enables the
 * buttons. The chosen record goes to other windows through the global FicheCourante, set before
 * they are created. FormCreate must run after the constructor, and the window deletes itself once
 * closed.
 */
#include "data/Dataload.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <any>
#include <filesystem>
#include <system_error>

#include "app/Fenetres.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "data/EnterData.h"


namespace {

// The column count ties together the width table, ColonnesFicheClient and the literal indexes used
// below: 0 to 7 for the detail panel, 8 for the search key. Moving a column means changing all of
// them.
constexpr int NbColonnes = 9;
// Column widths in widths of "A": name, date, time, place, latitude, longitude, zone, comment, key.
constexpr int LargeursColonnes[NbColonnes] = {36, 11, 9, 20, 6, 7, 8, 81, 30};

// The grid's rows alternate white and a pale blue, the text one pixel inside its cell.
class DelegueBandes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole cell itself without calling the base class, so alignment, elision and the
    // focus frame of the standard delegate do not appear. Text too long for the cell is cut at its
    // edge by the clip rectangle.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        QColor fond = index.row() % 2 == 0 ? QColor(227, 227, 255) : QColor(Qt::white);
        if (option.state & QStyle::State_Selected)
            fond = option.palette.color(QPalette::Highlight);
        // The clip, pen and font set here belong to a painter shared with the other cells; save
        // and restore keep them from leaking into the next one.
        p->save();
        p->fillRect(r, fond);
        p->setClipRect(r);
        p->setPen(option.state & QStyle::State_Selected
                      ? option.palette.color(QPalette::HighlightedText)
                      : QColor(Qt::black));
        p->setFont(option.font);
        const QFontMetrics fm(option.font);
        // drawText takes the baseline at a point, not the top of the text, hence the ascent: a
        // cell whose top is 100 with an ascent of 12 gets its baseline at 113.
        p->drawText(r.left() + 1, r.top() + 1 + fm.ascent(), index.data().toString());
        p->restore();
    }
};


std::string Utf8(const QString& s) { return s.toStdString(); }

// Touches only the bytes a to z. The bytes of accented letters in UTF-8 lie outside that range, so
// they pass unchanged and the string stays valid: "zoé" gives "ZOé".
std::string MajusculesAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Strings here are UTF-8; building a path directly from a std::string would read it in the
// system's narrow encoding, which on Windows can garble accented file names.
std::filesystem::path CheminPath(const std::string& s) { return std::filesystem::u8path(s); }

}  // namespace

// Only builds the controls and connects them; sizes, file list and display are left to FormCreate.
// premier_, when it holds a value, makes the chart button open the synastry window instead of the
// natal chart.
TFormLoadData::TFormLoadData(QWidget* parent, const TOuvertureListeThemes& ouverture)
    : QWidget(parent, Qt::Window), premier_(ouverture.premier)
{
    // close() schedules the deletion of this object, so nobody needs to delete the window, and a
    // pointer to it must not be kept past its closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns off the default title bar hints, so the bar gets just those
    // listed: title, system menu and close button.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Sélection d'une fiche "));

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(1, 1, 1, 1);
    racine->setSpacing(2);

    // Top panel: search, count and open file.
    auto* haut = new QHBoxLayout;
    haut->setSpacing(2);
    LabelChercher = new QLabel(QStringLiteral("Rechercher : "), this);
    EditDebutNom = new QLineEdit(this);
    EditDebutNom->setMaxLength(13);
    EditDebutNom->setFont(QFont(QStringLiteral("Arial"), 9));
    EditDebutNom->setStyleSheet(QStringLiteral("color: red;"));
    EditDebutNom->setFixedWidth(130);
    BitBtnEffacer = new QPushButton(QStringLiteral("Effacer"), this);
    BitBtnEffacer->setDefault(true);
    Label11 = new QLabel(QStringLiteral("Nombre de fiches :"), this);
    LabelNbreFiches = new QLabel(QStringLiteral(" ----"), this);
    LabelFichierOuvert = new QLabel(QStringLiteral("Fichier ouvert : "), this);
    LabelFichierName = new QLabel(QStringLiteral("---"), this);
    for (QWidget* w : {static_cast<QWidget*>(LabelChercher), static_cast<QWidget*>(EditDebutNom),
                       static_cast<QWidget*>(BitBtnEffacer), static_cast<QWidget*>(Label11),
                       static_cast<QWidget*>(LabelNbreFiches)})
        haut->addWidget(w);
    haut->addStretch(1);
    haut->addWidget(LabelFichierOuvert);
    haut->addWidget(LabelFichierName, 1);
    racine->addLayout(haut);

    // The sixteen starting rows are blank. They hold no record, since nbFiches is still 0, and
    // GridDataSelectCell relies on that count to tell them from real ones.
    GridData = new QTableWidget(16, NbColonnes, this);
    GridData->horizontalHeader()->hide();
    GridData->verticalHeader()->hide();
    GridData->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // FicheDeLigne turns the cell texts back into a record, so a cell edited in place would alter
    // the chart that is computed.
    GridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridData->setSelectionMode(QAbstractItemView::SingleSelection);
    GridData->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GridData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A view does not take ownership of its delegate; the grid is passed as parent so that the
    // delegate is freed with it.
    GridData->setItemDelegate(new DelegueBandes(GridData));
    GridData->setFont(QFont(QStringLiteral("Arial"), 9));
    racine->addWidget(GridData, 1);

    // Bottom panel: the detail of the selected record, the buttons and the file list.
    auto* bas = new QHBoxLayout;
    PanelSeeFiche = new QFrame(this);
    PanelSeeFiche->setFrameShape(QFrame::StyledPanel);
    auto* detail = new QGridLayout(PanelSeeFiche);
    // Adds a label and its read-only field, storing the field in the member passed by reference. A
    // mask takes precedence over max because it already fixes the length; with no mask and max at
    // 0, Qt's default limit stays.
    auto ajouter = [&](int ligne, int col, const QString& libelle, const QString& aide,
                       QLineEdit*& edit, int max, const QString& masque) {
        auto* l = new QLabel(libelle, PanelSeeFiche);
        l->setToolTip(aide);
        edit = new QLineEdit(PanelSeeFiche);
        edit->setReadOnly(true);
        if (!masque.isEmpty())
            edit->setInputMask(masque);
        else if (max > 0)
            edit->setMaxLength(max);
        detail->addWidget(l, ligne, col);
        detail->addWidget(edit, ligne, col + 1);
    };
    ajouter(0, 0, QStringLiteral("Nom,Prénom :"),
            QStringLiteral("Entrez le nom puis - éventuellement -  une virgule suivie immédiatement du prénom"),
            EditNom, 36, {});
    // In the mask, 9 is a required digit and 0 an optional one, so a year of fewer than four
    // digits still fits; the slashes are fixed and blanks show as underscores.
    ajouter(1, 0, QStringLiteral("Date naissance :"), QStringLiteral("Format : JJ/MM/AAA"), MaskEditDate,
            0, QStringLiteral("99/99/0000;_"));
    // The h must be escaped because an input mask reads a bare h as an optional hexadecimal digit;
    // m has no such meaning and stands as it is.
    ajouter(2, 0, QStringLiteral("Heure :"), QStringLiteral("Format : HH suivi de MM"), MaskEditHeure, 0,
            QStringLiteral("90\\h00m00;_"));
    ajouter(3, 0, QStringLiteral("Commentaire :"),
            QStringLiteral("Facultatif : vous pouvez entrez jusqu'à 80 caractères"), EditComment, 80, {});
    ajouter(0, 2, QStringLiteral("Ville :"), {}, EditVille, 0, {});
    ajouter(1, 2, QStringLiteral("Latitude (DD.MM) :"),
            QStringLiteral("Placer un - devant pour les latitudes SUD (ex: -35.52)"), EditLat, 6, {});
    ajouter(2, 2, QStringLiteral("Longitude (DDD.MM) :"),
            QStringLiteral("Placer un - devant pour les longitudes OUEST (ex: -102.23)"), EditLong, 7, {});
    ajouter(3, 2, QStringLiteral("Fuseau (HH.MM.SS)"),
            QStringLiteral("Le cas échéant, entrez la valeur en heures.minutes.sec ou un L s'il s'agit de "
                           "l'heure locale"),
            EditFuseau, 9, {});
    bas->addWidget(PanelSeeFiche, 3);

    auto* boutons = new QVBoxLayout;
    BitBtnAfficheTheme = new QPushButton(QStringLiteral("Thème"), this);
    BitBtnSupprimer = new QPushButton(QStringLiteral("Supprimer fiche"), this);
    BitBtnModifie = new QPushButton(QStringLiteral("Modifier/Recopier"), this);
    BitBtnImprimer = new QPushButton(QStringLiteral("Imprimer fichier"), this);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    for (QPushButton* b : {BitBtnAfficheTheme, BitBtnSupprimer, BitBtnModifie, BitBtnImprimer, BitBtnFermer}) {
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    bas->addLayout(boutons);

    FileListBox1 = new QListWidget(this);
    FileListBox1->setMinimumWidth(200);
    bas->addWidget(FileListBox1, 1);
    racine->addLayout(bas);

    connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
    // textEdited fires for the user's typing but not for clear() or setText(), so emptying the
    // field from BitBtnEffacerClick does not start a search.
    connect(EditDebutNom, &QLineEdit::textEdited, this, [this] { EditDebutNomKeyUp(); });
    connect(EditDebutNom, &QLineEdit::returnPressed, this, [this] { BitBtnEffacerClick(); });
    connect(BitBtnEffacer, &QPushButton::clicked, this, [this] { BitBtnEffacerClick(); });
    // The row is -1 when the grid loses its current cell, which can happen when rows are removed;
    // there is then nothing to show.
    connect(GridData, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) {
                if (row >= 0)
                    GridDataSelectCell(col, row);
            });
    // Clicking the cell that is already current changes nothing for currentCellChanged, so the
    // click is handled too. A click on another cell runs the handler twice, which merely copies
    // the same texts again.
    connect(GridData, &QTableWidget::cellClicked, this, [this](int row, int col) { GridDataSelectCell(col, row); });
    connect(GridData, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BitBtnAfficheThemeClick(); });
    connect(BitBtnAfficheTheme, &QPushButton::clicked, this, [this] { BitBtnAfficheThemeClick(); });
    connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { BitBtnSupprimerClick(); });
    connect(BitBtnModifie, &QPushButton::clicked, this, [this] { BitBtnModifieClick(); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { BitBtnImprimerClick(); });
    connect(BitBtnFermer, &QPushButton::clicked, this, [this] { BitBtnFermerClick(); });
}

TFormLoadData::~TFormLoadData()
{
}

// Second stage of the opening, called once on a newly built window: lists the files, sizes the
// grid and window, shows them and sets the starting state of the buttons.
void TFormLoadData::FormCreate()
{
    // The program folder is the user's data folder, prepared at start; make sure it is set.
    if (RepertoireProgramme.empty())
        InitialiserRepertoireProgramme();
    RafraichirListeFichiers();

    const QFontMetrics fm(GridData->font());
    // Widths follow the grid's font: with an "A" 8 pixels wide, the name column gets 36 * 8 = 288
    // pixels.
    const int a = fm.horizontalAdvance(QLatin1Char('A'));
    for (int c = 0; c < NbColonnes; ++c)
        GridData->setColumnWidth(c, LargeursColonnes[c] * a);
    GridData->verticalHeader()->setDefaultSectionSize(
        static_cast<int>(Round(1.2 * QFontMetrics(font()).height())));

    {
        const QRect g = ZoneBureau();
        // Keeps 40 pixels free on a small desktop: 1024 x 768 gives 984 x 720, the width being
        // limited by the screen and the height by the 720 maximum.
        resize(std::min(1100, g.width() - 40), std::min(720, g.height() - 40));
        move(g.center() - rect().center());
    }
    show();
    // These three act on a row, and none has been chosen yet; GridDataSelectCell enables them.
    BitBtnAfficheTheme->setEnabled(false);
    BitBtnSupprimer->setEnabled(false);
    BitBtnModifie->setEnabled(false);
    BitBtnImprimer->setEnabled(!fichierOuvert_.empty());  // it prints the open file
    EditDebutNom->setFocus();
}

void TFormLoadData::RafraichirListeFichiers()
{
    FileListBox1->clear();
    for (const std::string& nom : ListerFichiersThemes(RepertoireProgramme))
        FileListBox1->addItem(VersQ(nom));
}

void TFormLoadData::FileListBox1Click()
{
    if (QListWidgetItem* item = FileListBox1->currentItem())
        ChoisirFichier(item->text());
}

// Leaves one blank row, and sets nbFiches to 0 so that it does not count as a record. fiches_ is
// left alone: the caller must replace or clear it to keep it in step with the grid.
void TFormLoadData::ViderGrille()
{
    GridData->clearContents();
    GridData->setRowCount(1);
    nbFiches = 0;
}

// ColonnesFicheClient gives the record field for each column. FicheDeLigne reads through the same
// table, so writing and reading back cannot disagree on the order. Cells that already have an item
// reuse it, as setItem would replace it.
void TFormLoadData::EcrireLigne(int row, const TFicheClient& f)
{
    for (int c = 0; c < NbColonnes; ++c) {
        auto* item = GridData->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            GridData->setItem(row, c, item);
        }
        item->setText(VersQ(f.*ColonnesFicheClient[c]));
    }
}

// Rebuilds a record from the displayed texts, a cell without an item giving an empty field, then
// passes it through CouperFicheClient.
TFicheClient TFormLoadData::FicheDeLigne(int row) const
{
    auto cellule = [&](int c) {
        const QTableWidgetItem* item = GridData->item(row, c);
        return item ? Utf8(item->text()) : std::string();
    };
    TFicheClient f;
    for (int c = 0; c < NbColonnes; ++c) f.*ColonnesFicheClient[c] = cellule(c);
    return CouperFicheClient(f);
}

void TFormLoadData::ChoisirFichier(const QString& nomFichier)
{
    // A name of the folder's listing, taken as it is: a name such as "Clients..thz" must not
    // be turned into another file's.
    const std::string nom = Utf8(nomFichier);
    // Keeps the name inside the program folder: an empty name, a dot entry or anything with a path
    // separator is dropped silently.
    if (nom.empty() || nom == "." || nom == ".." || nom.find_first_of("/\\") != std::string::npos)
        return;
    const std::string chemin = ResoudreSansCasse(RepertoireProgramme, nom).string();
    std::vector<TFicheClient> fiches;
    std::string erreur;
    const bool lu = LireFichesThemes(chemin, fiches, &erreur);
    // A file that is missing and gave no record leaves the previous one open and displayed. In the
    // other failures the file does become the open one, with whatever records could be read, and
    // the error is shown at the end.
    if (!lu && fiches.empty() && !std::filesystem::exists(CheminPath(chemin))) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    fichierOuvert_ = chemin;
    BitBtnImprimer->setEnabled(true);
    const QString court = QFileInfo(QString::fromStdString(chemin)).fileName();
    setWindowTitle(court);
    LabelFichierName->setText(court);

    RemplirGrille(fiches);
    // Remembers a partial read, which makes BitBtnSupprimerClick refuse to delete from this file.
    fichierEntier_ = lu;
    // Means that no row is chosen: with 3 records in rows 0 to 2 the value is 3, which
    // BitBtnAfficheThemeClick rejects as past the grid. With no record it is 0, the blank row,
    // rejected for its missing name.
    ligneSelectionnee_ = nbFiches;
    if (!fiches_.empty())
        FicheCourante = fiches_.back();
    if (!lu)
        AfficherMessage(TypeMessage::Erreur, erreur);
}

void TFormLoadData::RemplirGrille(const std::vector<TFicheClient>& lues)
{
    // The record that closes the file is no chart: it is neither listed nor counted (a deletion
    // finds the records it names by their contents and writes the file back whole).
    const std::vector<TFicheClient> fiches = ThemesDesFiches(lues);
    // Rows of the previous file never stay behind the records of this one.
    ViderGrille();
    const int n = static_cast<int>(fiches.size());
    // With no record, the blank row left by ViderGrille stays.
    if (n > 0)
        GridData->setRowCount(n);
    // Suspends repainting while up to nine cells per record are written; it must be turned on
    // again before leaving.
    GridData->setUpdatesEnabled(false);
    for (int i = 0; i < n; ++i)
        EcrireLigne(i, fiches[i]);
    GridData->setUpdatesEnabled(true);
    // The grid, fiches_ and nbFiches now describe the same list. Deletion indexes fiches_ by grid
    // row, so they must change together.
    fiches_ = fiches;
    nbFiches = n;
    AjusterColonnesStringGrid(*GridData, 5, 60);
    LabelNbreFiches->setText(QString::number(n));
}

// Makes the row the chosen one, sets the buttons and copies its first eight columns into the
// detail panel. The ninth, the search key, is not shown there. Rows outside the grid are ignored.
void TFormLoadData::GridDataSelectCell(int col, int row)
{
    (void)col;
    if (row < 0 || row >= GridData->rowCount())
        return;
    ligneSelectionnee_ = row;
    BitBtnModifie->setEnabled(true);
    // A blank row of the grid holds no record: there is no chart to show nor record to delete.
    const bool fiche = !fichierOuvert_.empty() && row < nbFiches;
    BitBtnSupprimer->setEnabled(fiche);
    BitBtnAfficheTheme->setEnabled(fiche);
    auto cellule = [&](int c) {
        const QTableWidgetItem* item = GridData->item(row, c);
        return item ? item->text() : QString();
    };
    EditNom->setText(cellule(0));
    MaskEditDate->setText(cellule(1));
    MaskEditHeure->setText(cellule(2));
    EditVille->setText(cellule(3));
    EditLat->setText(cellule(4));
    EditLong->setText(cellule(5));
    EditFuseau->setText(cellule(6));
    EditComment->setText(cellule(7));
}

void TFormLoadData::SelectionnerLigne(int row)
{
    if (row < 0 || row >= GridData->rowCount())
        return;
    // Setting the cell that is already current emits no signal, so the handler is called directly.
    // After a deletion the same row number can hold another record, and the panel would otherwise
    // keep the old one. For a different row, currentCellChanged makes the call.
    if (GridData->currentRow() == row)
        GridDataSelectCell(0, row);
    else
        GridData->setCurrentCell(row, 0);
}

// Selects the first row whose key column begins with the key of the typed text, leading spaces
// dropped. An empty key goes to the first row, and a key without a match to the last.
void TFormLoadData::EditDebutNomKeyUp()
{
    std::string texte = Utf8(EditDebutNom->text());
    const size_t debut = texte.find_first_not_of(' ');
    texte = debut == std::string::npos ? std::string() : texte.substr(debut);
    const std::string cle = MajusculesAscii(CleDeRecherche(texte));
    if (cle.empty()) {
        SelectionnerLigne(0);
        return;
    }
    const QString cleQ = VersQ(cle);
    // Counted on the QString, not on the UTF-8 bytes, because left(n) below counts the same way:
    // an "é" is two bytes but one character.
    const int n = cleQ.size();
    for (int row = 0; row < GridData->rowCount(); ++row) {
        const QTableWidgetItem* item = GridData->item(row, 8);
        const QString stockee = item ? item->text() : QString();
        // With the key "DUP", n is 3 and a stored key "DUPONT" is compared by its first three
        // letters. A stored key shorter than n is compared whole and cannot match.
        if (stockee.left(n).compare(cleQ, Qt::CaseInsensitive) == 0) {
            SelectionnerLigne(row);
            return;
        }
    }
    SelectionnerLigne(GridData->rowCount() - 1);
}

void TFormLoadData::BitBtnEffacerClick()
{
    EditDebutNom->clear();
    EditDebutNom->setFocus();
    SelectionnerLigne(0);
}

void TFormLoadData::FermerFenetre()
{
    // Hiding first takes the window off the screen at once; the close that follows still reaches a
    // hidden window and triggers its deletion.
    hide();
    close();
}

// Checks the chosen row, makes its record the current one, computes the chart and opens the window
// for it. Each refusal returns before this window is hidden, so the list stays usable.
void TFormLoadData::BitBtnAfficheThemeClick()
{
    const int row = ligneSelectionnee_;
    if (row >= GridData->rowCount())
        return;
    const QTableWidgetItem* nom = GridData->item(row, 0);
    if (!nom || nom->text().isEmpty())
        return;
    const TFicheClient f = FicheDeLigne(row);
    // A stored record that names no moment (31/04, 99h99m99, a zone that is none) would be
    // computed as another one without a word.
    TMomentFiche moment;
    // An empty text means that the record names a valid moment; otherwise it is the reason, worked
    // into the message. The check comes before FicheCourante is touched, so a refused record
    // leaves the current one as it was.
    if (const std::string defaut = DefautMomentFiche(f, moment); !defaut.empty()) {
        AfficherMessage(TypeMessage::Erreur,
                        "La fiche « " + TexteVisible(Trim(f.Nom)) + " » n'est pas un thème : " + defaut + ".\r\nLe thème n'est pas calculé.");
        return;
    }
    const std::string cle = FicheCourante.Cle;  // the key stays the previous record's
    FicheCourante = f;
    FicheCourante.Cle = cle;
    RotationSignes = 0;
    // The condition groups as (premier_ or SystemeMaisons != 0): 8 is used for a synastry or any
    // non-zero house system, 9 for a natal chart with system 0.
    CalculerThemeCourant(premier_ || SystemeMaisons != 0 ? SeparationGlyphes(8) : SeparationGlyphes(9));
    // A record whose chart has no bodies leaves the list open on it.
    if (!ThemeCourantCalculable()) return;
    hide();
    if (premier_) {
        // The new window is given this window's parent, not this window, which would destroy its
        // children when it is deleted. The first chart is copied into the std::any for the same
        // reason.
        CreerFenetreEnregistree("TFormSynastry", parentWidget(), std::any(*premier_));
    } else {
        TypeTheme = "Natal";
        CreerFenetre(FenetreTheme::Theme);
    }
    close();
}

// Deletes the current row's record from the file after a confirmation, then reloads the grid from
// what the file still holds. It works on the grid's current row, not on ligneSelectionnee_, which
// it brings into line.
void TFormLoadData::BitBtnSupprimerClick()
{
    const int row = GridData->currentRow();
    if (row < 0)
        return;
    ligneSelectionnee_ = row;
    // Only rows that hold a record of the open file can be deleted from it: no question for
    // the others.
    if (fichierOuvert_.empty() || row >= nbFiches)
        return;
    const std::string chemin = fichierOuvert_;
    const QString court = QFileInfo(QString::fromStdString(chemin)).fileName();
    if (!fichierEntier_) {
        AfficherMessage(TypeMessage::Erreur, "Le fichier " + Utf8(court) +
                                                 " n'a pas pu être lu en entier : aucune fiche "
                                                 "n'y sera effacée.");
        return;
    }
    const QTableWidgetItem* nomItem = GridData->item(row, 0);
    const std::string nom = nomItem ? Utf8(nomItem->text()) : std::string();
    if (AfficherMessage(TypeMessage::Confirmation,
                        "Voulez-vous effacer cette fiche :\r\n\r\n" + InverserNomPrenom(nom) + "\r\n\r\n",
                        BoutonsMessage::OuiNon) != ReponseMessage::Oui)
        return;

    std::vector<TFicheClient> restantes;
    std::string erreur;
    // Passes both the row and the record as it was read, so that the record is identified by its
    // contents and not by its position alone. The check on nbFiches above keeps fiches_[row]
    // within bounds.
    switch (SupprimerFicheThemes(chemin, static_cast<size_t>(row), fiches_[row], restantes, &erreur)) {
    case ResultatSuppression::Erreur:
        AfficherMessage(TypeMessage::Erreur, erreur + "\r\nLa fiche n'a pas été effacée : le fichier est resté tel qu'il était.");
        return;
    case ResultatSuppression::FichierEfface:
        if (!restantes.empty())
            FicheCourante = restantes.back();
        ViderGrille();
        fiches_.clear();
        LabelNbreFiches->setText(QStringLiteral("0"));
        RafraichirListeFichiers();
        // The file is gone: nothing is left to print, show or delete.
        fichierOuvert_.clear();
        for (QPushButton* b : {BitBtnImprimer, BitBtnAfficheTheme, BitBtnSupprimer}) b->setEnabled(false);
        AfficherMessage(TypeMessage::Information, "Le fichier : " + Utf8(court) + "\r\n a été supprimé");
        return;
    case ResultatSuppression::Supprimee:
        break;
    }
    // The grid shows the file as it now is, records other writers added included.
    RemplirGrille(restantes);
    if (!fiches_.empty()) FicheCourante = fiches_.back();
    // Stays at the same place, now held by the next record, or moves up when the last was deleted:
    // row 4 of 5 records gives min(4, 3) = 3. With none left the value is -1, which
    // SelectionnerLigne ignores.
    SelectionnerLigne(std::min(row, nbFiches - 1));
}

// Puts the row's record, key included, in FicheCourante and opens the entry window in modification
// mode. On a blank row FicheCourante keeps its earlier value and the entry window opens all the
// same.
void TFormLoadData::BitBtnModifieClick()
{
    const int row = GridData->currentRow();
    if (row >= 0) {
        ligneSelectionnee_ = row;
        const QTableWidgetItem* nom = GridData->item(row, 0);
        if (nom && !nom->text().isEmpty())
            FicheCourante = FicheDeLigne(row);
    }
    // Read before closing, since the entry window is to belong to this window's parent and outlive
    // it.
    QWidget* proprietaire = parentWidget();
    FermerFenetre();
    OuvrirSaisie({TModeSaisie::Modification, {}}, proprietaire);
}

// Prints the file as it is on disk now, read again, not the rows of the grid. A file that cannot
// be read whole is not printed, even if some of its records are readable.
void TFormLoadData::BitBtnImprimerClick()
{
    if (fichierOuvert_.empty())
        return;
    std::vector<TFicheClient> fiches;
    std::string erreur;
    if (!LireFichesThemes(fichierOuvert_, fiches, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    fiches = ThemesDesFiches(std::move(fiches));
    TImprimante& imprimante = Printer();
    if (!imprimante.ExecuterDialogue(this))
        return;
    TTravailImpression travail(imprimante);
    TCanvas& c = imprimante.Canvas();
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.Size = 8;
    c.Font.Style = 0;
    c.Font.Color = 0;
    c.Brush.Style = bsClear;
    // Measured after the font is set, since the widths depend on it. Courier New being
    // fixed-pitch, a and A are equal and the columns start at characters 0, 30, 42, 52, 74, 83 and
    // 92 from the margin.
    const int x0 = c.TextWidth("ABC");
    const int a = c.TextWidth("a");
    const int A = c.TextWidth("A");
    const int L = c.TextHeight("A") + 10;
    c.TextOut(x0, 2 * L, "Fichier : " + fichierOuvert_);
    int i = 4;
    for (const TFicheClient& f : fiches) {
        if (i > 80) {
            imprimante.NewPage();
            i = 4;
        }
        const int y = i * L;
        c.TextOut(x0, y, f.Nom);
        c.TextOut(x0 + 30 * a, y, f.Date);
        c.TextOut(x0 + 42 * a, y, f.Heure);
        c.TextOut(x0 + 52 * a, y, f.Ville);
        c.TextOut(x0 + 52 * a + 22 * A, y, f.Lat);
        c.TextOut(x0 + 61 * a + 22 * A, y, f.Long);
        c.TextOut(x0 + 70 * a + 22 * A, y, f.Fuseau);
        ++i;
    }
    travail.Terminer();
}

void TFormLoadData::BitBtnFermerClick() { FermerFenetre(); }

// Receives the keys that the focused control leaves unhandled, which Qt passes on to the parent
// widget.
void TFormLoadData::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        OuvrirAide("DataLoad.htm");
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BitBtnEffacerClick();
        return;
    // Esc leaves the browser, as it leaves every other window: on the record-deleting button it
    // did nothing while no record was chosen, and asked to delete one when it was.
    case Qt::Key_Escape:
        FermerFenetre();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFormLoadData::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

// Runs during static initialisation, registering under this name a function that builds and shows
// the window.
static const bool enregistrementLoadData = EnregistrerFenetre("TFormLoadData", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type; the window then opens with default settings, without a first chart.
    const auto* o = std::any_cast<TOuvertureListeThemes>(&ouverture);
    auto* fenetre = new TFormLoadData(proprietaire, o ? *o : TOuvertureListeThemes{});
    fenetre->FormCreate();
    return fenetre;
});
