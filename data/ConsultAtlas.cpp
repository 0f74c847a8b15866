/*
 * Lets the user pick a place from the atlas files of the program folder and hands it back through
 * the VilleRemise signal. Choosing a country opens its file in `atlas`; searching and scrolling
 * then read LignesAtlas records at a time into the grid, which never holds the whole file.
 * Selecting a cell of the first column copies its row into the edits, and Ok sends the contents of
 * those edits. Two flags steer this: atlasOuvert lets search and scrolling act, and remplissage
 * keeps the scroll bar's own updates from causing another read.
 */
#include "data/ConsultAtlas.h"
#include "platform/Bureau.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/ListeClavier.h"
#include "platform/VersQ.h"


namespace {

// Rows alternate the money green and white, the text one pixel inside its cell.
class DelegueAtlas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class is not called, so the style draws no selection or focus mark: the selected
    // row shows only through the edits.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        // The painter is shared with the other cells; without save and restore, this cell's clip,
        // pen and font would carry over to them.
        p->save();
        p->fillRect(r, index.row() % 2 == 0 ? QColor(192, 220, 192) : QColor(Qt::white));
        p->setClipRect(r);
        p->setPen(Qt::black);
        p->setFont(option.font);
        // drawText takes the baseline, so the font's ascent is added to put the top of the text
        // one pixel below the cell's edge.
        p->drawText(r.left() + 1, r.top() + 1 + QFontMetrics(option.font).ascent(),
                    index.data().toString());
        p->restore();
    }
};

}  // namespace

TFormConsultAtlas::TFormConsultAtlas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed border without any border icon, above the other windows.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Atlas"));

    auto* racine = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(new QLabel(QStringLiteral("Pays"), this));
    FileListBoxDB = new QListWidget(this);
    FileListBoxDB->setFixedWidth(190);
    gauche->addWidget(FileListBoxDB, 1);
    racine->addLayout(gauche);

    auto* droite = new QVBoxLayout;
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Rechercher :"), this));
    EditVilleCherchee = new QLineEdit(this);
    recherche->addWidget(EditVilleCherchee, 1);
    droite->addLayout(recherche);

    auto* grille = new QHBoxLayout;
    grille->setSpacing(1);
    GridAtlas = new QTableWidget(LignesAtlas, 4, this);
    GridAtlas->horizontalHeader()->hide();
    GridAtlas->verticalHeader()->hide();
    GridAtlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAtlas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid's own bar would cover only the rows loaded; the separate bar beside it stands for
    // the whole file.
    GridAtlas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridAtlas->setItemDelegate(new DelegueAtlas(GridAtlas));
    GridAtlas->setToolTip(QStringLiteral("Cliquez pour sélectionner la ville"));
    GridAtlas->setFont(QFont(QStringLiteral("Arial"), 8));
    ScrollBarAtlas = new QScrollBar(Qt::Vertical, this);
    ScrollBarAtlas->setPageStep(16);
    grille->addWidget(GridAtlas);
    grille->addWidget(ScrollBarAtlas);
    grille->addStretch(1);
    droite->addLayout(grille);

    auto* champs = new QGridLayout;
    // The edit is taken as a reference to the pointer, so that each call sets the member it is
    // given.
    auto ajouter = [&](int ligne, const QString& libelle, QLineEdit*& edit) {
        champs->addWidget(new QLabel(libelle, this), ligne, 0);
        edit = new QLineEdit(this);
        champs->addWidget(edit, ligne, 1);
    };
    ajouter(0, QStringLiteral("Ville"), EditVille);
    ajouter(1, QStringLiteral("Longitude"), EditLongitude);
    ajouter(2, QStringLiteral("Latitude"), EditLatitude);
    ajouter(3, QStringLiteral("Pays"), EditPays);
    droite->addLayout(champs);
    auto* boutons = new QHBoxLayout;
    BtnCloseAtlas = new QPushButton(QStringLiteral("Ok"), this);
    Button2 = new QPushButton(QStringLiteral("Exit"), this);
    boutons->addStretch(1);
    boutons->addWidget(BtnCloseAtlas);
    boutons->addWidget(Button2);
    droite->addLayout(boutons);
    racine->addLayout(droite, 1);

    OuvrirAuClicEtAuClavier(*FileListBoxDB, [this] { FileListBoxDBClick(); });
    connect(EditVilleCherchee, &QLineEdit::textChanged, this, [this] { EditVilleChercheeChange(); });
    connect(ScrollBarAtlas, &QScrollBar::valueChanged, this, [this] { ScrollBarAtlasChange(); });
    // This follows the keyboard as well as the mouse. The row is -1 when no cell is current any
    // more. The signal gives row then column, the handler takes column then row.
    connect(GridAtlas, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (row >= 0)
            GridAtlasSelectCell(col, row);
    });
    // Clicking the cell that is already current changes no current cell, so this second connection
    // is what fills the edits again, for instance after they were altered by hand.
    connect(GridAtlas, &QTableWidget::cellClicked, this, [this](int row, int col) {
        GridAtlasSelectCell(col, row);
        GridAtlasClick();
    });
    // The row is copied before Ok acts. Outside the first column nothing is copied, and Ok works
    // with what the edits already hold.
    connect(GridAtlas, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        GridAtlasSelectCell(col, row);
        BtnCloseAtlasClick();
    });
    connect(BtnCloseAtlas, &QPushButton::clicked, this, [this] { BtnCloseAtlasClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TFormConsultAtlas::~TFormConsultAtlas()
{
}

void TFormConsultAtlas::FormCreate()
{
    if (RepertoireProgramme.empty())
        InitialiserRepertoireProgramme();
    // The grid: Arial 8, columns of 30, 30, 6 and 7 widths of "A", 16 rows in its height.
    const int w = QFontMetrics(GridAtlas->font()).horizontalAdvance(QLatin1Char('A'));
    const int largeurs[4] = {30 * w, 30 * w, 6 * w, 7 * w};
    // Five spare pixels, plus one per column: with an "A" 7 pixels wide, the columns take 210,
    // 210, 42 and 49, and the total is 520.
    int largeur = 5;
    for (int c = 0; c < 4; ++c) {
        GridAtlas->setColumnWidth(c, largeurs[c]);
        largeur += largeurs[c] + 1;
    }
    const int hauteurGrille = 16 + LignesAtlas * 18;
    GridAtlas->setFixedSize(largeur + 2 * GridAtlas->frameWidth(), hauteurGrille);
    // The 16 pixels added to the height are taken off again before it is shared out: with 16 rows,
    // the height is 304 and each row gets 18.
    GridAtlas->verticalHeader()->setDefaultSectionSize((hauteurGrille - 16) / 16);
    ScrollBarAtlas->setFixedHeight(hauteurGrille);
    // Grid and bar stay hidden until a country's file has been opened.
    GridAtlas->hide();
    ScrollBarAtlas->hide();
    atlasOuvert = false;

    FileListBoxDB->clear();
    const std::vector<std::string> paysAtlas = FichiersAtlas(RepertoireProgramme);
    for (const std::string& nom : paysAtlas)
        FileListBoxDB->addItem(VersQ(nom));
    // The list opens on the country last chosen, or the default place's: not on its first.
    if (FileListBoxDB->count() > 0) {
        // The row is set first because FileListBoxDBClick works on the list's current item.
        FileListBoxDB->setCurrentRow(LigneAtlasDuPays(paysAtlas, PaysAtlasInitial()));
        FileListBoxDBClick();
    }
    // The final size must be settled before the move, which centres the window from its own
    // rectangle.
    adjustSize();
    move(ZoneBureau().center() - rect().center());
    show();
}

// Rows left over keep their texts.
void TFormConsultAtlas::EcrireLignes(const std::vector<TFicheVille>& fiches)
{
    for (int r = 0; r < static_cast<int>(fiches.size()); ++r) {
        const std::string* textes[4] = {&fiches[r].Ville, &fiches[r].Region, &fiches[r].Lat, &fiches[r].Long};
        for (int c = 0; c < 4; ++c) {
            auto* item = GridAtlas->item(r, c);
            // Cells are created the first time they are written and reused afterwards, so a later
            // fill only changes texts.
            if (!item) {
                item = new QTableWidgetItem;
                GridAtlas->setItem(r, c, item);
            }
            item->setText(VersQ(*textes[c]));
        }
    }
}

// Shows the records from `premiere` on and moves the scroll bar to match. Used after a search or a
// change of country, when the position comes from the atlas and not from the bar.
void TFormConsultAtlas::Remplir(int32_t premiere)
{
    const std::vector<TFicheVille> fiches = LireFichesAffichees(atlas, premiere, LignesAtlas);
    EcrireLignes(fiches);
    // The position after filling, less the rows: the scroll bar follows the grid.
    const int32_t position = std::max(premiere, 0) + static_cast<int32_t>(fiches.size()) - LignesAtlas;
    // Changing the maximum can itself move the value, so the flag covers both calls. Without it,
    // ScrollBarAtlasChange would answer each move by reading and writing the rows again.
    remplissage = true;
    // The last position still fills the grid: with 16 rows, 50 records give a maximum of 34.
    // Starting at record 40, ten are read, and 40 + 10 - 16 is also 34. An atlas shorter than the
    // grid gives 0.
    ScrollBarAtlas->setMaximum(std::max(0, atlas.NombreFiches() - LignesAtlas));
    ScrollBarAtlas->setValue(std::max(0, position));
    remplissage = false;
}

void TFormConsultAtlas::FileListBoxDBClick()
{
    QListWidgetItem* item = FileListBoxDB->currentItem();
    if (!item)
        return;
    // The former atlas is closed before the new one is tried, so after a failure the window does
    // not go on searching the previous country.
    atlas.Fermer();
    const std::string nomFichier = NomFichierConfine(item->text().toStdString());
    EditPays->setText(VersQ(PaysDeFichierAtlas(nomFichier)));
    // The country is remembered before the file is opened, hence even when the opening fails.
    RetenirPaysAtlas(PaysDeFichierAtlas(nomFichier));
    std::string erreur;
    if (!atlas.Ouvrir(CheminFichier(nomFichier), &erreur)) {
        atlasOuvert = false;
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    atlasOuvert = true;
    GridAtlas->show();
    ScrollBarAtlas->show();
    // The search text outlives a change of country and is looked up at once in the new atlas.
    const int32_t m = ChercherDansAtlas(atlas, EditVilleCherchee->text().toStdString());
    Remplir(PremiereFicheAffichee(m, 8, LignesAtlas, atlas.NombreFiches()));
}

void TFormConsultAtlas::EditVilleChercheeChange()
{
    // Typing has no effect until a country's file is open. The field may also be set by the
    // opener, which comes through here too.
    if (!atlasOuvert || !atlas.EstOuvert())
        return;
    const int32_t m = ChercherDansAtlas(atlas, EditVilleCherchee->text().toStdString());
    Remplir(PremiereFicheAffichee(m, 8, LignesAtlas, atlas.NombreFiches()));
}

void TFormConsultAtlas::ScrollBarAtlasChange()
{
    if (remplissage || !atlasOuvert || !atlas.EstOuvert())
        return;
    const int32_t position = std::max(0, ScrollBarAtlas->value());
    // Only the rows are written, without going through Remplir, so the bar is not moved while the
    // user is dragging it.
    EcrireLignes(LireFichesAffichees(atlas, position, LignesAtlas));
}

void TFormConsultAtlas::GridAtlasSelectCell(int col, int row)
{
    // Moving along a row with the arrow keys changes the current cell too; keeping to column 0
    // means that only a place name fills the edits.
    if (col != 0 || row < 0 || row >= GridAtlas->rowCount())
        return;
    auto cellule = [&](int c) {
        const QTableWidgetItem* item = GridAtlas->item(row, c);
        // A cell never written has no item, as in the rows below a short atlas; it reads as an
        // empty text.
        return item ? item->text() : QString();
    };
    EditVille->setText(cellule(0).trimmed());
    // The grid's second column, the record's Region, replaces the country name that choosing the
    // file had put here.
    EditPays->setText(cellule(1) + QLatin1Char(' '));
    EditLatitude->setText(cellule(2));
    EditLongitude->setText(cellule(3));
}

// Making a cell current can scroll the grid sideways; this brings the first column back into view.
void TFormConsultAtlas::GridAtlasClick() { GridAtlas->horizontalScrollBar()->setValue(0); }

void TFormConsultAtlas::BtnCloseAtlasClick()
{
    // The file is closed before the edits are checked, so a refusal also leaves the window without
    // an open atlas.
    if (atlas.EstOuvert())
        atlas.Fermer();
    // Only emptiness is tested: values typed by hand are accepted like those of the grid, and the
    // country may stay blank.
    if (EditLongitude->text().isEmpty() || EditLatitude->text().isEmpty() || EditVille->text().isEmpty()) {
        AfficherMessage(TypeMessage::Avertissement, "Veuillez sélmectionner une ville ");
        // A country must be chosen again before searching or scrolling acts.
        atlasOuvert = false;
        return;
    }
    emit VilleRemise(EditVille->text(), EditLongitude->text(), EditLatitude->text(), EditPays->text());
    close();
}

// Leaves without emitting VilleRemise, so the opener receives nothing.
void TFormConsultAtlas::Button2Click() { close(); }

static const bool enregistrementConsultAtlas =
    EnregistrerFenetre("TFormConsultAtlas", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        auto* fenetre = new TFormConsultAtlas(proprietaire);
        fenetre->FormCreate();
        // This comes after FormCreate because setting the search text triggers a search, which
        // needs the country's file already open. Without a TOuvertureAtlas, the pointer is null
        // and the window keeps the state FormCreate gave it.
        if (const auto* o = std::any_cast<TOuvertureAtlas>(&ouverture)) {
            fenetre->EditVille->setText(o->ville);
            fenetre->EditVilleCherchee->setText(o->ville);
            fenetre->EditLongitude->setText(o->longitude);
            fenetre->EditLatitude->setText(o->latitude);
        }
        return fenetre;
    });
