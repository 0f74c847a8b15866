/*
 * Implements a string grid on top of QTableView. The texts live in the columns, one entry per row
 * in comma-text form, while the Qt model holds only the row and column counts; visibles lists the
 * shown columns in display order. Delegate and header both paint through Peindre, which has
 * DrawCell draw on a shared picture and copies the cell back. SelectCell asks permission and sets
 * the active column before the current cell moves. Whoever changes the rows must keep the column
 * entries, donneesLignes and the model in step.
 */
#include "app/kstrgrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "core/Pascal.h"
#include "platform/Couleurs.h"

// ---- Support routines --------------------------------------------------------------------------

namespace {

// The blank itself and the control characters below it count too, line breaks and tabs included. A
// text with none of these characters is stored as it is.
bool ACiter(QChar c) { return c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(','); }

// What the comma text of a text needs, read in one pass.
struct Lecture {
    bool coupures = false;  // line breaks: several lines
    bool citer = false;     // a character that a line must be quoted for
    qsizetype guillemets = 0;
};

Lecture Lire(const QString& texte)
{
    Lecture l;
    for (QChar c : texte) {
        if (!ACiter(c)) continue;
        l.citer = true;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) l.coupures = true;
        else if (c == QLatin1Char('"')) ++l.guillemets;
    }
    return l;
}

// The comma text of a text read by Lire.
QString EnTexteVirgules(const QString& texte, const Lecture& lecture)
{
    // A single line, the text of nearly every cell, is its own comma text or is quoted in one
    // pass: long lists store thousands of texts with blanks.
    if (!lecture.citer) return texte;
    if (!lecture.coupures) {
        // The length must be exact, since the buffer is not initialised: the text, two outer
        // quotes and one more for each inner quote. The five characters a "b" hold two quotes and
        // so give nine, "a ""b""".
        QString r(texte.size() + 2 + lecture.guillemets, Qt::Uninitialized);
        QChar* d = r.data();
        *d++ = QLatin1Char('"');
        for (QChar c : texte) {
            *d++ = c;
            if (c == QLatin1Char('"')) *d++ = c;
        }
        *d = QLatin1Char('"');
        return r;
    }
    QStringList lignes;
    QString ligne;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A carriage return followed by a line feed is one break, not two; either of them
            // alone is a break as well.
            if (c == QLatin1Char('\r') && i + 1 < texte.size() && texte[i + 1] == QLatin1Char('\n'))
                ++i;
            lignes << ligne;
            ligne.clear();
        } else {
            ligne += c;
        }
    }
    lignes << ligne;  // after a final line break: an empty last line, hence a trailing ','

    QString r;
    for (qsizetype n = 0; n < lignes.size(); ++n) {
        const QString& l = lignes[n];
        bool citer = false;
        for (QChar c : l)
            if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(',')) citer = true;
        // Lines are joined by commas and quoted one by one, so the lines "a" and "b c" become a,"b
        // c". An empty line stays an empty item: "a", "" and "b" give a,,b, which reads back as
        // three lines.
        if (n > 0) r += QLatin1Char(',');
        if (citer) {
            QString t = l;
            t.replace(QLatin1String("\""), QLatin1String("\"\""));
            r += QLatin1Char('"') + t + QLatin1Char('"');
        } else {
            r += l;
        }
    }
    return r;
}

}  // namespace

// The reverse of EnTexteVirgules. Items end at a comma or, outside quotes, at a blank, so an
// unquoted a b reads as two lines. The lines come back joined by CR LF, whatever break the text
// was given with.
QString CommaTextToMultiLine(const QString& texte)
{
    const qsizetype n = texte.size();
    // One quoted item without inner quotes (a single line with blanks, as stored): its inside.
    if (n >= 2 && texte[0] == QLatin1Char('"') && texte.indexOf(QLatin1Char('"'), 1) == n - 1)
        return texte.mid(1, n - 2);
    QStringList lignes;
    auto blanc = [&](qsizetype i) { return i < n && texte[i].unicode() <= ' '; };
    qsizetype i = 0;
    while (blanc(i)) ++i;
    while (i < n) {
        QString item;
        if (texte[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (texte[i] == QLatin1Char('"')) {
                    // Inside quotes a doubled quote stands for one and a single one ends the item.
                    // An item whose closing quote is missing runs to the end of the text.
                    if (i + 1 < n && texte[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texte[i++];
            }
        } else {
            while (i < n && texte[i].unicode() > ' ' && texte[i] != QLatin1Char(',')) item += texte[i++];
        }
        lignes << item;
        while (blanc(i)) ++i;
        if (i < n && texte[i] == QLatin1Char(',')) {
            // A comma at the very end announces one more, empty line: a, reads as "a" followed by
            // an empty line. Without this, a text ending in a line break would lose it on its way
            // through storage.
            if (i + 1 == n) lignes << QString();
            ++i;
            while (blanc(i)) ++i;
        }
    }
    return lignes.join(QLatin1String("\r\n"));
}

namespace {

// A stored comma form that reads back as itself.
bool FormeSimple(const QString& t) { return std::none_of(t.begin(), t.end(), ACiter); }

// The right and bottom edges are computed from the size because QRect::right() is one less than
// left + width, while TRect counts its far edges as outside. A QRect at 10 and 20 wide gives Left
// 10 and Right 30.
TRect RectDe(const QRect& r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

TFont PoliceParDefaut(TFontStyles style, TColor couleur)
{
    TFont f;
    f.Name = QStringLiteral("MS Sans Serif");
    f.Size = 8;
    f.Style = style;
    f.Color = couleur;
    return f;
}

}  // namespace

// ---- Model, delegate and header ----------------------------------------------------------------

// The view's model only carries the shape of the table (the texts live in the columns); its
// counts change inside the begin/end brackets so that the current cell and the selection
// follow row insertions and removals.
class TKGridModele : public QAbstractTableModel {
public:
    explicit TKGridModele(TKStringGrid* grille) : QAbstractTableModel(grille), grille(grille) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : lignes;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : colonnes;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row count is 1 even when the grid is empty, so a view may ask for the blank row. It
        // is answered with nothing, as the columns then have no entry to read.
        if (role != Qt::DisplayRole || !index.isValid() || grille->EmptyRows()) return {};
        if (index.column() >= grille->VisibleColumns().Count()) return {};
        return grille->VisibleColumns()[index.column()]->Values(index.row());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        if (section < 0 || section >= grille->VisibleColumns().Count()) return {};
        return grille->VisibleColumns()[section]->Caption();
    }
    // Both bounds are included. The columns and donneesLignes must already hold the new rows at
    // the time of the call, for views may read them as soon as endInsertRows() announces them.
    void InsererLignes(int premiere, int derniere)
    {
        beginInsertRows(QModelIndex(), premiere, derniere);
        lignes += derniere - premiere + 1;
        endInsertRows();
    }
    void RetirerLignes(int premiere, int derniere)
    {
        beginRemoveRows(QModelIndex(), premiere, derniere);
        lignes -= derniere - premiere + 1;
        endRemoveRows();
    }
    // Columns are added or taken away at the right end whichever one really changed, since model
    // column i simply means visibles[i]. ToutChange then tells the views that the contents have
    // shifted.
    void FixerColonnes(int n)
    {
        if (n > colonnes) {
            beginInsertColumns(QModelIndex(), colonnes, n - 1);
            colonnes = n;
            endInsertColumns();
        } else if (n < colonnes) {
            beginRemoveColumns(QModelIndex(), n, colonnes - 1);
            colonnes = n;
            endRemoveColumns();
        }
    }
    void ToutChange()
    {
        // Without rows or columns there would be no valid corner index to announce.
        if (lignes > 0 && colonnes > 0)
            emit dataChanged(index(0, 0), index(lignes - 1, colonnes - 1));
        if (colonnes > 0) emit headerDataChanged(Qt::Horizontal, 0, colonnes - 1);
    }

private:
    TKStringGrid* grille;
    // Stays equal to the larger of 1 and RowCount(): the first row added to an empty grid takes
    // over the blank row, and removing the last row leaves it behind.
    int lignes = 1;  // the header's blank row while the grid is empty
    int colonnes = 0;
};

class TKGridDelegue : public QStyledItemDelegate {
public:
    explicit TKGridDelegue(TKStringGrid* grille) : QStyledItemDelegate(grille), grille(grille) {}
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        TGridDrawState etat = 0;
        if (option.state & QStyle::State_Selected) etat |= gdSelected;
        if (index == grille->currentIndex() && grille->hasFocus()) etat |= gdFocused;
        if (index.column() < grille->FixedCols()) etat |= gdFixed;
        // Peindre and DrawCell count the header as row 0, so data row 0 goes in as 1.
        grille->Peindre(*peintre, index.column(), index.row() + 1, option.rect, etat);
    }

private:
    TKStringGrid* grille;
};

// Tells a click on a caption from a drag. A left press inside a column is kept in appui and not
// passed to the base class; released over the same column it is a click, while the first move
// hands the press on so that the base class can drag the section. Presses near a resizable edge go
// straight to the base class.
class TKGridEntete : public QHeaderView {
public:
    explicit TKGridEntete(TKStringGrid* grille) : QHeaderView(Qt::Horizontal, grille), grille(grille)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setStretchLastSection(false);
    }
    QSize sizeHint() const override
    {
        // The header is as tall as a data row; SetDefaultRowHeight has to call updateGeometry()
        // for a change to be noticed.
        return QSize(QHeaderView::sizeHint().width(), grille->DefaultRowHeight());
    }

protected:
    void paintSection(QPainter* peintre, const QRect& rect, int logique) const override
    {
        grille->Peindre(*peintre, logique, 0, rect, gdFixed);
    }

    // The column whose inside (its edges excepted) lies under x; -1 when none.
    int ColonneSous(int x) const
    {
        const int logique = logicalIndexAt(x);
        if (logique < 0) return -1;
        const int debut = sectionViewportPosition(logique);
        const int fin = debut + sectionSize(logique);
        // Two pixels at each end do not count: for a column from 100 to 150, x must lie between
        // 102 and 148.
        return (x > debut + 1 && x < fin - 1) ? logique : -1;
    }
    // Looks at the right edge of each section and takes the style's grip margin on both sides of
    // it, so that resizing keeps its presses. When the columns cannot be resized no x is on an
    // edge.
    bool SurBordDeTaille(int x) const
    {
        if (!(grille->Options() & goColSizing)) return false;
        const int marge = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        for (int v = 0; v < count(); ++v) {
            const int fin = sectionViewportPosition(logicalIndex(v)) + sectionSize(logicalIndex(v));
            if (std::abs(x - fin) <= marge) return true;
        }
        return false;
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        const int x = e->position().toPoint().x();
        if (e->button() == Qt::LeftButton && !SurBordDeTaille(x)) {
            const int col = ColonneSous(x);
            if (col >= 0) {
                appui = col;
                e->accept();
                return;
            }
        }
        QHeaderView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (appui >= 0) {
            // A drag, not a click: the view takes the press as it would have.
            appui = -1;
            // The delayed press carries the position of this first move, not that of the original
            // press, so a drag is measured from here.
            QMouseEvent appuiDiffere(QEvent::MouseButtonPress, e->position(), e->globalPosition(),
                                     Qt::LeftButton, Qt::LeftButton, e->modifiers());
            QHeaderView::mousePressEvent(&appuiDiffere);
        }
        QHeaderView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // appui is cleared before HeaderClick runs, as that may sort and call handlers; a second
        // release then finds no press to act on.
        const int presse = appui;
        appui = -1;
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton && presse >= 0 && p.y() >= 0 && p.y() < height() &&
            ColonneSous(p.x()) == presse) {
            grille->HeaderClick(presse);
        }
        QHeaderView::mouseReleaseEvent(e);
    }

private:
    TKStringGrid* grille;
    int appui = -1;
};

// ---- Column ------------------------------------------------------------------------------------

TKGridColumn::TKGridColumn(TKStringGrid* g)
    : grille(g), largeur(g->DefaultColWidth()), police(g->Font()), policeEntete(g->HeaderFont())
{
}

void TKGridColumn::Repeindre() const
{
    // While updates are grouped nothing is repainted here; the closing EndUpdate repaints both the
    // cells and the header.
    if (grille->Updating()) return;
    grille->viewport()->update();
    grille->horizontalHeader()->viewport()->update();
}

void TKGridColumn::SetCaption(const QString& valeur)
{
    caption = valeur;
    Repeindre();
}

void TKGridColumn::SetWidth(int valeur)
{
    largeur = valeur;
    // A hidden column only remembers its width, which RafraichirColonnes applies once it is shown.
    // The column checks that it really stands at indexGrille, because that number is kept when it
    // leaves the visible list.
    if (visible && indexGrille >= 0 && indexGrille < grille->visibles.Count() &&
        grille->visibles[indexGrille] == this) {
        // The flag keeps LargeurChangee from taking the header's answer for a resize by the user
        // and writing it back.
        grille->rafraichissement = true;
        grille->horizontalHeader()->resizeSection(indexGrille, std::max(0, valeur));
        grille->rafraichissement = false;
    }
}

void TKGridColumn::SetFont(const TFont& valeur)
{
    police = valeur;
    parentFont = false;
    Repeindre();
}

void TKGridColumn::SetHeaderFont(const TFont& valeur)
{
    policeEntete = valeur;
    parentHeaderFont = false;
    Repeindre();
}

void TKGridColumn::SetColor(TColor valeur)
{
    couleur = valeur;
    Repeindre();
}

void TKGridColumn::SetAlignment(TAlignment valeur)
{
    alignement = valeur;
    Repeindre();
}

void TKGridColumn::SetVisible(bool valeur)
{
    if (valeur == visible) return;
    visible = valeur;
    grille->ReconstruireVisibles();
    // Forgetting the active column makes SelectCell see a change and report it, even when the cell
    // stays at the same place. The row is passed with the header counted, hence the + 1, and as 0
    // when there are no rows.
    grille->colonneActive = nullptr;
    grille->SelectCell(std::max(grille->Col(), 0), grille->EmptyRows() ? 0 : grille->Row() + 1);
}

void TKGridColumn::SetSortOrder(TColumnSorting valeur)
{
    if (valeur == tri) return;
    tri = valeur;
    // Only a real order sorts at once; going back to csNone just repaints and leaves the rows as
    // they stand. Sablier restores the cursor in its destructor, so also when a handler throws
    // during the sort.
    if (grille->AutoSort() && valeur != csNone) {
        struct Sablier {
            Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Sablier() { QApplication::restoreOverrideCursor(); }
        } sablier;
        grille->Sort();
    } else {
        Repeindre();
    }
}

QString TKGridColumn::Values(int index) const
{
    // at() throws std::out_of_range on a bad index. A text with nothing to quote is handed out
    // directly; the others are decoded on each call, which is why Sort reads its keys only once.
    const QString& t = valeurs.at(index).texte;
    return FormeSimple(t) ? t : CommaTextToMultiLine(t);
}

void TKGridColumn::SetValue(int index, const QString& valeur)
{
    Valeur& v = valeurs.at(index);
    // One line with nothing to quote is its own comma text.
    const Lecture l = Lire(valeur);
    v.texte = EnTexteVirgules(valeur, l);
    // A text with line breaks makes the cell a list cell. The option is only ever added here: a
    // later single-line text leaves it set, and it takes SetValueOptions to remove it.
    if (l.coupures) v.options |= voList;
    Repeindre();
}

TValueOptions TKGridColumn::ValueOptions(int index) const { return valeurs.at(index).options & 7u; }

void TKGridColumn::SetValueOptions(int index, TValueOptions valeur)
{
    Valeur& v = valeurs.at(index);
    valeur &= 7u;
    // Only the three low bits are options that callers see and set; the higher bits are kept as
    // they were. The list option cannot be taken from a cell whose text has several lines, as the
    // test for a line feed puts it back.
    if (valeur == (v.options & 7u)) return;
    if (Values(index).contains(QLatin1Char('\n'))) valeur |= voList;
    v.options = (v.options & ~7u) | valeur;
    Repeindre();
}

// ---- Column lists and collection -------------------------------------------------------------

int TKGridColumnList::IndexOf(const TKGridColumn* colonne) const
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i] == colonne) return static_cast<int>(i);
    return -1;
}

// The new position is counted after the removal: moving 0 to 2 in A B C D gives B C A D. The
// numbering at the end runs even when nothing moves, and ReconstruireVisibles calls Move(0, 0) for
// that alone.
void TKGridColumnList::Move(int ancien, int nouveau)
{
    if (ancien != nouveau && ancien >= 0 && nouveau >= 0 && ancien < Count() && nouveau < Count()) {
        TKGridColumn* c = elements[ancien];
        elements.erase(elements.begin() + ancien);
        elements.insert(elements.begin() + nouveau, c);
    }
    for (size_t i = 0; i < elements.size(); ++i) elements[i]->indexGrille = static_cast<int>(i);
}

TKGridColumn* TKGridColumns::Add()
{
    auto c = std::unique_ptr<TKGridColumn>(new TKGridColumn(grille));
    // Each column, shown or hidden, holds one entry per row, and the row methods index them all
    // alike. A new column therefore starts with as many empty entries as there are rows. The
    // collection owns it; the pointer returned is good until the column is deleted.
    c->valeurs.resize(grille->EmptyRows() ? 0 : grille->donneesLignes.size());
    TKGridColumn* r = c.get();
    colonnes.push_back(std::move(c));
    grille->ReconstruireVisibles();
    return r;
}

TKGridColumn* TKGridColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return colonnes[index].get();
}

void TKGridColumns::Delete(int index)
{
    TKGridColumn* c = Items(index);
    // The visible list and colonneActive hold plain pointers, so the column has to leave them
    // before the erase below destroys it.
    grille->ColonneRetiree(c);
    colonnes.erase(colonnes.begin() + index);
    grille->ReconstruireVisibles();
    grille->SelectCell(std::max(grille->Col(), 0), grille->EmptyRows() ? 0 : grille->Row() + 1);
}

void TKGridColumns::Clear()
{
    while (Count() > 0) Delete(Count() - 1);
}

// ---- Grid --------------------------------------------------------------------------------------

TKStringGrid::TKStringGrid(QWidget* parent)
    : QTableView(parent), colonnes(std::make_unique<TKGridColumns>(this))
{
    police = PoliceParDefaut(0, clWindowText);
    polices[0] = PoliceParDefaut(fsBold, clWhite);        // ActiveHeaderFont
    polices[1] = PoliceParDefaut(fsBold, clWindowText);   // HeaderFont
    polices[2] = PoliceParDefaut(0, clWhite);             // ActiveFixedFont
    polices[3] = PoliceParDefaut(0, clWindowText);        // FixedFont
    // The indices of the two tables are fixed: DrawCell and the setters address these entries by
    // number. clNone means that the entry gives way, for these two to the column's own colour and
    // text colour.
    couleurs[0] = clGray;           // ActiveHeaderColor
    couleurs[1] = clNone;           // ActiveColColor
    couleurs[2] = clInfoBk;         // ActiveRowColor
    couleurs[3] = clNone;           // ActiveRowFontColor
    couleurs[4] = clBtnFace;        // HeaderColor
    couleurs[5] = clHighlight;      // SelectedColor
    couleurs[6] = clHighlightText;  // SelectedFontColor
    couleurs[7] = clGray;           // ActiveFixedColor
    couleurs[8] = clBtnFace;        // FixedColor

    // A small start: Peindre enlarges the picture as cells further right or down are drawn. The
    // canvas is built on the address of tampon, so both must live together.
    tampon = QImage(64, 18, QImage::Format_RGB32);
    canevas = std::make_unique<TCanvasImage>(&tampon);
    canevas->Font = police;

    modele = new TKGridModele(this);
    setModel(modele);
    entete = new TKGridEntete(this);
    setHorizontalHeader(entete);
    entete->setDefaultSectionSize(largeurColonne);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(hauteurLigne);
    setItemDelegate(new TKGridDelegue(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    connect(entete, &QHeaderView::sectionResized, this,
            [this](int l, int a, int n) { LargeurChangee(l, a, n); });
    connect(entete, &QHeaderView::sectionMoved, this,
            [this](int l, int a, int n) { SectionDeplacee(l, a, n); });
    // These two come last because they act on the header and the view built above, not just on
    // their own fields.
    SetOptions(options);
    SetColor(couleur);
}

TKStringGrid::~TKStringGrid() = default;

void TKStringGrid::VerifierColonne(int col) const
{
    if (col < 0 || col >= visibles.Count()) throw EKGridError("Wrong column index");
}

void TKStringGrid::VerifierLigne(int row) const
{
    // An empty grid has RowCount() 0, so each row number is refused there, even that of the blank
    // row on the screen.
    if (row < 0 || row >= RowCount()) throw EKGridError("Wrong row index");
}

QString TKStringGrid::Cells(int col, int row) const
{
    VerifierColonne(col);
    VerifierLigne(row);
    return visibles[col]->Values(row);
}

void TKStringGrid::SetCells(int col, int row, const QString& valeur)
{
    VerifierColonne(col);
    VerifierLigne(row);
    visibles[col]->SetValue(row, valeur);
}

int TKStringGrid::RowCount() const
{
    return lignesVides ? 0 : static_cast<int>(donneesLignes.size());
}

void TKStringGrid::SetRowCount(int valeur)
{
    const int n = RowCount();
    if (valeur == n) return;
    const bool etaitVide = lignesVides;
    // The new rows go at the end, and surplus rows are taken from the end. A negative count
    // empties the grid. When an empty grid gets its first rows, SelectCell is called so that the
    // handlers hear of the cell that has become current.
    if (valeur > n) AddRows(valeur - n);
    else DeleteRows(std::max(valeur, 0), n - 1);
    if (etaitVide && !lignesVides) SelectCell(std::max(Col(), 0), Row() + 1);
}

void TKStringGrid::AddRows(int nombre)
{
    if (nombre <= 0) return;
    // On an empty grid the first row takes over the blank one, which only InsertRow does. Adding 5
    // rows there makes row 0 this way and then inserts rows 1 to 4 together.
    if (lignesVides) {
        InsertRow(0);
        --nombre;
    }
    // The rest in one insertion: the view hears of them once, not row by row.
    if (nombre <= 0) return;
    const int n = RowCount();
    for (const auto& c : colonnes->colonnes) c->valeurs.resize(c->valeurs.size() + nombre);
    donneesLignes.resize(donneesLignes.size() + nombre, nullptr);
    modele->InsererLignes(n, n + nombre - 1);
    if (!Updating()) viewport()->update();
}

void TKStringGrid::EndUpdate()
{
    // Groups may be nested: only the call that brings the counter back to zero repaints. A call
    // without a matching BeginUpdate is ignored and does not push the counter below zero.
    if (miseAJourGroupee == 0 || --miseAJourGroupee > 0) return;
    viewport()->update();
    entete->viewport()->update();
}

void TKStringGrid::InsertRow(int index)
{
    // A position outside the rows is drawn to the nearest end. The entries and donneesLignes grow
    // before the model speaks, so that the view finds the row it is told about.
    index = std::clamp(index, 0, RowCount());
    for (const auto& c : colonnes->colonnes)
        c->valeurs.insert(c->valeurs.begin() + index, TKGridColumn::Valeur{});
    donneesLignes.insert(donneesLignes.begin() + index, nullptr);
    if (lignesVides) {
        lignesVides = false;  // the blank row becomes the first row
        AssurerCelluleCourante();
    } else {
        modele->InsererLignes(index, index);
    }
    viewport()->update();
}

void TKStringGrid::DeleteRows(int index1, int index2)
{
    const int n = RowCount();
    // Both ends are included and cut to the rows there are: with 5 rows, DeleteRows(3, 9) removes
    // rows 3 and 4. A range left empty by this changes nothing.
    index1 = std::max(index1, 0);
    index2 = std::min(index2, n - 1);
    if (index1 > index2) return;
    // Must come before the model changes: removing rows can move the current cell, and
    // currentChanged would then store the open editor's text in a row it was not typed for.
    CacherEditionEtBouton();
    for (const auto& c : colonnes->colonnes)
        c->valeurs.erase(c->valeurs.begin() + index1, c->valeurs.begin() + index2 + 1);
    donneesLignes.erase(donneesLignes.begin() + index1, donneesLignes.begin() + index2 + 1);
    if (!donneesLignes.empty()) {
        modele->RetirerLignes(index1, index2);
    } else {
        lignesVides = true;  // back to the header and one blank row
        // The model keeps one row for the blank line, so only rows 1 to n - 1 are withdrawn; with
        // a single row there is nothing to announce.
        if (n > 1) modele->RetirerLignes(1, n - 1);
    }
    AssurerCelluleCourante();
    viewport()->update();
}

void TKStringGrid::ClearAll()
{
    // The count is taken before the rows go, since the model needs it below. The columns stay,
    // with their captions and widths.
    const int n = RowCount();
    CacherEditionEtBouton();
    for (const auto& c : colonnes->colonnes) c->valeurs.clear();
    donneesLignes.clear();
    lignesVides = true;
    if (n > 1) modele->RetirerLignes(1, n - 1);
    AssurerCelluleCourante();
    viewport()->update();
}

void TKStringGrid::ExchangeRows(int index1, int index2)
{
    if (index1 == index2) return;
    // The exchange covers the hidden columns and the row's data pointer, so that a row stays
    // whole. at() throws on a bad index.
    for (const auto& c : colonnes->colonnes) std::swap(c->valeurs.at(index1), c->valeurs.at(index2));
    std::swap(donneesLignes.at(index1), donneesLignes.at(index2));
    if (!Updating()) viewport()->update();
}

void* TKStringGrid::RowData(int index) const
{
    VerifierLigne(index);
    return donneesLignes[index];
}

void TKStringGrid::SetRowData(int index, void* donnee)
{
    VerifierLigne(index);
    // The grid only carries the pointer along when rows move. Deleting or clearing rows drops it
    // without freeing what it points to, which stays the caller's business.
    donneesLignes[index] = donnee;
}

TValueOptions TKStringGrid::CellOptions(int col, int row) const
{
    // An empty grid answers 0 rather than throwing, so painting and key handling may ask about the
    // current cell without testing first. SetCellOptions does throw in that case.
    if (Empty()) return 0;
    VerifierColonne(col);
    VerifierLigne(row);
    return visibles[col]->ValueOptions(row);
}

void TKStringGrid::SetCellOptions(int col, int row, TValueOptions valeur)
{
    VerifierColonne(col);
    VerifierLigne(row);
    visibles[col]->SetValueOptions(row, valeur);
}

// ---- Current cell and selection ----------------------------------------------------------------

int TKStringGrid::Row() const
{
    // -1 tells that there are no rows, although the view has its blank row. With rows the answer
    // is at least 0, even while the view has no current cell.
    if (lignesVides) return -1;
    return std::max(currentIndex().row(), 0);
}

int TKStringGrid::Col() const
{
    if (EmptyCols()) return -1;
    return std::max(currentIndex().column(), 0);
}

// Moves Qt's current cell and selection without asking anybody; SetRow and SetCol put the question
// to SelectCell first. With goRowSelect the selection takes in the whole row.
void TKStringGrid::DeplacerCourant(const QModelIndex& index)
{
    if (!index.isValid()) return;
    QItemSelectionModel::SelectionFlags drapeaux = QItemSelectionModel::ClearAndSelect;
    if (options & goRowSelect) drapeaux |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, drapeaux);
}

void TKStringGrid::AssurerCelluleCourante()
{
    if (currentIndex().isValid() || modele->rowCount() == 0 || modele->columnCount() == 0) return;
    // The first row and the first column that is not fixed; the min keeps the column within the
    // model.
    DeplacerCourant(modele->index(0, std::min(fixesAppliquees, modele->columnCount() - 1)));
}

void TKStringGrid::SetRow(int valeur)
{
    if (lignesVides || valeur < 0 || valeur >= RowCount()) return;
    const int col = std::max(Col(), 0);
    // SelectCell can refuse, and then the cell stays where it was. OnClick is called in both
    // cases, but not for a row out of range, which is ignored above.
    if (!EmptyCols() && SelectCell(col, valeur + 1)) {
        DeplacerCourant(modele->index(valeur, col));
        scrollTo(currentIndex());
    }
    if (OnClick) OnClick(this);
}

void TKStringGrid::SetCol(int valeur)
{
    if (EmptyCols()) throw EKGridError("Column list is empty");
    if (valeur < 0 || valeur >= visibles.Count()) return;
    const int ligne = std::max(currentIndex().row(), 0);
    // The blank row of an empty grid will do here, so a column can be made active before there are
    // rows. Unlike SetRow, the method throws when there are no columns.
    if (SelectCell(valeur, ligne + 1)) {
        DeplacerCourant(modele->index(ligne, valeur));
        scrollTo(currentIndex());
    }
    if (OnClick) OnClick(this);
}

TRect TKStringGrid::CellRect(int col, int row) const
{
    if (col < 0 || col >= modele->columnCount()) return {};
    // A negative row means the header. The result is in the grid's own coordinates, not the
    // viewport's: the header's or the viewport's position is added. A cell outside the table gives
    // an empty rectangle.
    if (row < 0) {
        const int x = entete->sectionViewportPosition(col) + entete->x();
        return Rect(x, entete->y(), x + entete->sectionSize(col), entete->y() + entete->height());
    }
    if (row >= modele->rowCount()) return {};
    return RectDe(visualRect(modele->index(row, col)).translated(viewport()->pos()));
}

// Asks OnSelectCell whether the cell may be chosen and makes its column the active one. It does
// not move the current cell, which is left to the caller after a true result. The row counts the
// header as 0, so the handler receives row - 1. An empty grid asks no one but still changes the
// active column; without visible columns the answer is false.
bool TKStringGrid::SelectCell(int col, int row)
{
    if (visibles.Count() == 0) {
        colonneActive = nullptr;
        return false;
    }
    col = std::clamp(col, 0, visibles.Count() - 1);
    if (!lignesVides) {
        bool accepte = true;
        if (OnSelectCell) OnSelectCell(this, col, row - 1, accepte);
        if (!accepte) return false;
        viewport()->update();
    }
    if (colonneActive == visibles[col]) return true;
    TKGridColumn* ancienne = colonneActive;
    colonneActive = visibles[col];
    ActiveColChanged(ancienne, colonneActive);
    return true;
}

void TKStringGrid::ActiveColChanged(TKGridColumn* ancienne, TKGridColumn* nouvelle)
{
    viewport()->update();
    entete->viewport()->update();
    if (OnActiveColChanged) OnActiveColChanged(this, ancienne, nouvelle);
}

// Qt asks here where a key would lead before going there. Returning the current index cancels the
// move, which is how fixed columns and refused cells are kept out of reach: with one fixed column,
// Home aims at column 0 and stays put.
QModelIndex TKStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex n = QTableView::moveCursor(action, modifiers);
    if (!n.isValid() || n == currentIndex()) return n;
    if (n.column() < fixesAppliquees || !SelectCell(n.column(), n.row() + 1)) return currentIndex();
    return n;
}

void TKStringGrid::keyPressEvent(QKeyEvent* e)
{
    int touche = e->key();
    // The window's handlers see the key first and swallow it by setting the key to 0, or the
    // character to null. Another value put there has no effect, since everything below reads the
    // event itself.
    if (OnKeyDown) {
        OnKeyDown(this, touche, e->modifiers());
        if (touche == 0) {
            e->accept();
            return;
        }
    }
    if (OnKeyPress && !e->text().isEmpty()) {
        QChar c = e->text().at(0);
        OnKeyPress(this, c);
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (entree && !Empty() && Col() >= 0 && Row() >= 0) {
        // Ctrl+Enter makes the current cell a list cell, then acts as Enter.
        if ((e->modifiers() & Qt::ControlModifier) && !BoutonAffiche())
            SetCellOptions(Col(), Row(), CellOptions(Col(), Row()) | voList);
        if (BoutonAffiche()) {
            CliquerBouton();
            e->accept();
            return;
        }
        if (CellOptions(Col(), Row()) & voReadOnly) {
            e->accept();
            return;
        }
        if (e->modifiers() & Qt::ControlModifier) {
            e->accept();
            return;
        }
    }
    if ((options & goEditing) && PeutEditer() &&
        (entree || e->key() == Qt::Key_F2 ||
         (!e->text().isEmpty() && e->text().at(0).isPrint()))) {
        ShowEditor();
        // The typed character is passed on to the editor. ShowEditor has selected the whole text,
        // so the character replaces it; Enter and F2 open the editor with the text left as it is.
        if (!entree && e->key() != Qt::Key_F2) QApplication::sendEvent(editeur, e);
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const QModelIndex avant = currentIndex();
        QTableView::keyPressEvent(e);
        // Moving by key counts as a click only when the cell really changed, so a key pressed at
        // the edge or refused by moveCursor stays silent.
        if (currentIndex() != avant && OnClick) OnClick(this);
        return;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (options & goTabs) {
            QTableView::keyPressEvent(e);
            return;
        }
        break;
    default: break;
    }
    // Other keys belong to the window (Esc closes it, F1 opens its help page).
    e->ignore();
}

void TKStringGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i.isValid()) {
        // Fixed columns take the press and do nothing with it, as they can hold neither the
        // current cell nor the selection.
        if (i.column() < fixesAppliquees) {
            e->accept();
            return;
        }
        // The current cell too: a window that forgets its chosen row when it fills the grid
        // (current cell on the first row) hears the click on that row as on any other.
        if (!SelectCell(i.column(), i.row() + 1)) {
            e->accept();
            return;
        }
        if (i == currentIndex() && !Empty() && (CellOptions(Col(), Row()) & voReadOnly)) {
            e->accept();
            return;
        }
        QTableView::mousePressEvent(e);
        if (OnClick) OnClick(this);
        return;
    }
    QTableView::mousePressEvent(e);
}

void TKStringGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    // The cell under the pointer must have become the current one; a double click on a fixed or
    // refused cell opens no editor for another cell.
    if ((options & goEditing) && indexAt(e->position().toPoint()) == currentIndex()) ShowEditor();
    if (OnDblClick) OnDblClick(this);
}

void TKStringGrid::contextMenuEvent(QContextMenuEvent* e)
{
    if (OnContextPopup) {
        QPoint p = e->globalPos();
        if (e->reason() == QContextMenuEvent::Keyboard) {
            const TRect r = CellRect(std::max(Col(), 0), std::max(Row(), 0));
            // From the keyboard the menu opens at the current cell's top left corner, as the
            // pointer may be elsewhere.
            p = mapToGlobal(QPoint(r.Left, r.Top));
        }
        OnContextPopup(this, p.x(), p.y());
    }
    QTableView::contextMenuEvent(e);
}

void TKStringGrid::HeaderClick(int col)
{
    if (col < 0 || col >= visibles.Count()) return;
    TKGridColumn* c = visibles[col];
    if (triAuto) {
        // The order is read before all the columns are reset. Repeated clicks on one column give
        // ascending, descending, ascending; another column starts at ascending. The resets to
        // csNone do not sort, so the rows are sorted once, by the last SetSortOrder.
        const TColumnSorting avant = c->SortOrder();
        for (const auto& autre : colonnes->colonnes) autre->SetSortOrder(csNone);
        c->SetSortOrder(avant == csAsc ? csDsc : csAsc);
    }
    if (OnHeaderClick) OnHeaderClick(this, col);
    entete->viewport()->update();
    viewport()->update();
    // A column that sticks out on the right is brought in by one scroll step, which is one column
    // since the grid scrolls by item.
    if (columnViewportPosition(col) + columnWidth(col) > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
}

// ---- Columns of the view -----------------------------------------------------------------------

void TKStringGrid::ReconstruireVisibles()
{
    // Rebuilds the list of shown columns from the collection. A column goes behind those with a
    // number not above its own, and a new one (-1) to the end. A hidden column keeps its number
    // and so finds its way back: with A 0, B 1, C 2, hiding B makes C 1; shown again, B ties with
    // C and comes first, as in the collection.
    const int avant = Col();
    visibles.elements.clear();
    for (const auto& c : colonnes->colonnes) {
        if (!c->visible) continue;
        if (c->indexGrille == -1) c->indexGrille = visibles.Count();
        auto pos = std::find_if(visibles.elements.begin(), visibles.elements.end(),
                                [&](TKGridColumn* v) { return v->indexGrille > c->indexGrille; });
        visibles.elements.insert(pos, c.get());
    }
    visibles.Move(0, 0);  // renumbers
    AppliquerFixes();
    RafraichirColonnes();
    AssurerCelluleCourante();
    const int apres = Col();
    // The active column follows only when the current column's number has changed; SetVisible and
    // Delete call SelectCell themselves for the other cases.
    if (apres != avant) SelectCell(std::max(apres, 0), lignesVides ? 0 : Row() + 1);
}

void TKStringGrid::AppliquerFixes()
{
    // At least one column remains free for the current cell: 3 fixed columns asked for with 2
    // visible give 1. The number asked for is kept, so that it takes effect when more columns are
    // shown.
    fixesAppliquees = std::min(fixesDemandees, std::max(0, visibles.Count() - 1));
}

void TKStringGrid::RafraichirColonnes()
{
    // The header reports each resize made here; the flag stops LargeurChangee from storing widths
    // that come from the grid itself, among them those of columns still at their old places.
    rafraichissement = true;
    modele->FixerColonnes(visibles.Count());
    for (int i = 0; i < visibles.Count(); ++i)
        entete->resizeSection(i, std::max(0, visibles[i]->largeur));
    rafraichissement = false;
    modele->ToutChange();
    viewport()->update();
    entete->viewport()->update();
}

void TKStringGrid::ColonneRetiree(TKGridColumn* colonne)
{
    // Called while the column still exists. No handler is told here; the SelectCell that follows
    // in Delete does that.
    const int i = visibles.IndexOf(colonne);
    if (i >= 0) visibles.elements.erase(visibles.elements.begin() + i);
    if (colonneActive == colonne) colonneActive = nullptr;
}

void TKStringGrid::LargeurChangee(int logique, int, int nouvelle)
{
    // Only a width dragged by the user gets this far; changes made under rafraichissement are not
    // stored again.
    if (rafraichissement || logique < 0 || logique >= visibles.Count()) return;
    visibles[logique]->largeur = nouvelle;
}

void TKStringGrid::SectionDeplacee(int, int ancienne, int nouvelle)
{
    if (deplacementInterne) return;
    // The header keeps its sections in place: the columns move, and the view follows them.
    deplacementInterne = true;
    // Everywhere else section i of the header is taken to be visibles[i]. The header's own move is
    // therefore undone and the list reordered instead. Undoing it raises sectionMoved again, which
    // deplacementInterne silences.
    entete->moveSection(nouvelle, ancienne);
    deplacementInterne = false;
    visibles.Move(ancienne, nouvelle);
    RafraichirColonnes();
    if (OnColumnMoved) OnColumnMoved(this, ancienne, nouvelle);
}

// ---- Sorting and searching ---------------------------------------------------------------------

int TKStringGrid::CompareTexts(const QString& a, const QString& b)
{
    // Only 'a' to 'z' are folded to capitals; accented letters keep their code, so an accented
    // small letter and its capital differ. Codes are compared one by one, "Ab" before "aC" because
    // B precedes C, and when one text begins the other the shorter comes first.
    auto plier = [](char16_t c) -> int { return (c >= u'a' && c <= u'z') ? c - 32 : c; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = plier(a[i].unicode()) - plier(b[i].unicode());
        if (d != 0) return d;
    }
    return static_cast<int>(a.size() - b.size());
}

int TKStringGrid::Comparer(const TKGridColumnList& cles, int a, int b) const
{
    int32_t resultat = 0;
    // The keys are tried in their order from left to right, and the first that differs decides,
    // its sign turned for a descending column. OnCompareRows is called last and is given that
    // result, so it can replace it.
    for (TKGridColumn* c : cles.elements) {
        // Simple texts are compared in place (Values would copy them and scan them again).
        const QString& ta = c->valeurs[a].texte;
        const QString& tb = c->valeurs[b].texte;
        int d = FormeSimple(ta) && FormeSimple(tb) ? CompareTexts(ta, tb) : CompareTexts(c->Values(a), c->Values(b));
        if (c->SortOrder() == csDsc) d = -d;
        if (d != 0) {
            resultat = d;
            break;
        }
    }
    if (OnCompareRows && cles.Count() > 0) OnCompareRows(cles, a, b, resultat);
    return resultat;
}

namespace {

// The grid's quicksort over rows l..r, by a comparison and an exchange of rows: on the grid's
// rows in place, or on a list of row numbers standing for them.
template <class Comparaison, class Echange>
void TriRapideSur(int l, int r, const Comparaison& comparer, const Echange& echanger)
{
    if (l >= r) return;
    // p is the pivot's position, not its value, so it must follow the pivot when an exchange moves
    // it. With 3 1 2 the pivot is the 1 at position 1; i stops at 0 and j at 1, the exchange gives
    // 1 3 2 and p becomes 0. Rows that compare equal are exchanged too, so their former order is
    // not kept.
    int p = (l + r) / 2, i = l, j = r;
    while (i <= j) {
        // The bounds only matter for a comparison handler that is not a consistent order.
        while (i < r && comparer(i, p) < 0) ++i;
        while (j > l && comparer(j, p) > 0) --j;
        if (i < j) {
            echanger(i, j);
            if (p == i) p = j;
            else if (p == j) p = i;
            ++i;
            --j;
        } else if (i == j) {
            // When both meet, one of them steps on so that the loop ends. Each part left to sort
            // is then shorter than l..r, so the recursion ends too.
            if (i < r) ++i;
            else --j;
        }
    }
    TriRapideSur(l, j, comparer, echanger);
    TriRapideSur(i, r, comparer, echanger);
}

}  // namespace

void TKStringGrid::TriRapide(const TKGridColumnList& cles, int l, int r)
{
    TriRapideSur(
        l, r, [&](int a, int b) { return Comparer(cles, a, b); }, [&](int a, int b) { ExchangeRows(a, b); });
}

void TKStringGrid::Sort()
{
    TKGridColumnList cles;
    // Keys are the visible columns with a sort order, the leftmost weighing most. A hidden column
    // does not take part, even if it has an order, but its entries move with the rows.
    for (TKGridColumn* c : visibles.elements)
        if (c->SortOrder() != csNone) cles.elements.push_back(c);
    // One repaint after the whole sort, not one per exchange.
    BeginUpdate();
    if (OnCompareRows) {
        TriRapide(cles, 0, RowCount() - 1);  // the handler reads the rows where they stand
    } else {
        // Each key text is read once, the same quicksort runs on row numbers, and the rows then
        // move once to where its exchanges would have taken them: a long list is sorted without
        // reconverting its texts at every comparison nor moving every column at every exchange.
        // The keys are kept folded ('a'..'z' as 'A'..'Z'): CompareTexts then orders them as a
        // plain comparison of code units does.
        const int n = RowCount();
        std::vector<std::vector<QString>> textes(cles.elements.size());
        std::vector<bool> descendant(cles.elements.size());
        for (size_t k = 0; k < cles.elements.size(); ++k) {
            textes[k].reserve(n);
            for (int ligne = 0; ligne < n; ++ligne) {
                QString t = cles.elements[k]->Values(ligne);
                if (std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
                    for (QChar& c : t)
                        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
                textes[k].push_back(std::move(t));
            }
            descendant[k] = cles.elements[k]->SortOrder() == csDsc;
        }
        // ordre[i] is the row that will end up at place i. The comparison looks texts up through
        // it, and an exchange swaps only two numbers.
        std::vector<int> ordre(n);
        for (int i = 0; i < n; ++i) ordre[i] = i;
        TriRapideSur(
            0, n - 1,
            [&](int a, int b) {
                for (size_t k = 0; k < textes.size(); ++k) {
                    const int d = QStringView(textes[k][ordre[a]]).compare(QStringView(textes[k][ordre[b]]));
                    if (d != 0) return descendant[k] ? -d : d;
                }
                return 0;
            },
            [&](int a, int b) { std::swap(ordre[a], ordre[b]); });
        for (const auto& c : colonnes->colonnes) {
            // The entries go through a second list, because writing them straight to their new
            // places would overwrite rows still to be moved. Hidden columns and the data pointers
            // are put in the same order.
            std::vector<TKGridColumn::Valeur> triees;
            triees.reserve(n);
            for (int i = 0; i < n; ++i) triees.push_back(std::move(c->valeurs[ordre[i]]));
            std::move(triees.begin(), triees.end(), c->valeurs.begin());
        }
        std::vector<void*> donnees(n);
        for (int i = 0; i < n; ++i) donnees[i] = donneesLignes[ordre[i]];
        std::copy(donnees.begin(), donnees.end(), donneesLignes.begin());
    }
    EndUpdate();
    viewport()->update();
    entete->viewport()->update();
}

// ---- Settings ----------------------------------------------------------------------------------

void TKStringGrid::SetAutoSort(bool valeur)
{
    triAuto = valeur;
    if (valeur) Sort();
}

void TKStringGrid::SetFixedCols(int valeur)
{
    fixesDemandees = std::max(0, valeur);
    ReconstruireVisibles();
}

void TKStringGrid::SetOptions(TGridOptions valeur)
{
    // Carries the option bits over to Qt's own settings. Qt has a single switch for the grid
    // lines, so either of the two line options turns on both directions.
    options = valeur;
    setSelectionBehavior((options & goRowSelect) ? SelectRows : SelectItems);
    setSelectionMode((options & goRangeSelect) ? ContiguousSelection : SingleSelection);
    entete->setSectionResizeMode((options & goColSizing) ? QHeaderView::Interactive
                                                         : QHeaderView::Fixed);
    entete->setSectionsMovable(options & goColMoving);
    setShowGrid(options & (goVertLine | goHorzLine));
    setTabKeyNavigation(options & goTabs);
    viewport()->update();
}

void TKStringGrid::SetDefaultRowHeight(int valeur)
{
    hauteurLigne = std::max(0, valeur);
    verticalHeader()->setDefaultSectionSize(hauteurLigne);
    // The header's height comes from hauteurLigne through sizeHint(), so it has to be told to ask
    // again before updateGeometries() lays out the view.
    entete->updateGeometry();
    updateGeometries();
    viewport()->update();
}

void TKStringGrid::SetColor(TColor valeur)
{
    couleur = valeur;
    QPalette p = palette();
    p.setColor(QPalette::Base, CouleurVersQColor(valeur));
    setPalette(p);
    viewport()->update();
}

void TKStringGrid::SetFont(const TFont& valeur)
{
    police = valeur;
    canevas->Font = valeur;
    viewport()->update();
}

void TKStringGrid::ChangerCouleur(int i, TColor c)
{
    couleurs[i] = c;
    viewport()->update();
    entete->viewport()->update();
}

void TKStringGrid::ChangerPolice(int i, const TFont& f)
{
    polices[i] = f;
    viewport()->update();
    entete->viewport()->update();
}

// ---- Drawing -----------------------------------------------------------------------------------

void TKStringGrid::Peindre(QPainter& peintre, int col, int ligne, const QRect& rect,
                           TGridDrawState etat)
{
    if (rect.isEmpty()) return;
    // Cells are drawn on a picture of the view's size through the program's drawing surface, so
    // that OnDrawCell handlers draw as every other drawing routine does; copying back only the
    // cell's rectangle clips what spills over.
    const int largeur = std::max(tampon.width(), rect.right() + 1);
    const int hauteur = std::max(tampon.height(), rect.bottom() + 1);
    if (largeur > tampon.width() || hauteur > tampon.height())
        canevas->Redimensionner(largeur, hauteur);
    DrawCell(col, ligne, RectDe(rect), etat);
    peintre.drawImage(rect.topLeft(), tampon, rect);
    // The focus frame is drawn on the view after the copy, hence over whatever an OnDrawCell
    // handler has painted. The header has none, nor does a grid that selects whole rows.
    if ((etat & gdFocused) && ligne > 0 && !(options & goRowSelect)) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &peintre, this);
    }
}

// Draws one cell on the shared canvas: colours and font are settled first, then come background,
// text, sort arrow and button, and last the window's drawing handler, which can paint over all of
// it. Row 0 is the header, and r is in the coordinates of the picture.
void TKStringGrid::DrawCell(int col, int row, const TRect& r, TGridDrawState etat)
{
    if (col < 0 || col >= visibles.Count()) return;
    TKGridColumn* C = visibles[col];
    TCanvas& cv = *canevas;
    // In this method entete is a flag for the header row and hides the member of that name, the
    // header widget.
    const bool entete = row == 0;
    const bool fixe = entete || col < fixesAppliquees;

    // What a plain grid would have put on the canvas for this cell.
    TColor brosseCanevas = couleur, encreCanevas = police.Color;
    if (fixe) {
        brosseCanevas = clBtnFace;
    } else if ((etat & gdSelected) &&
               (!(etat & gdFocused) || (options & (goDrawFocusSelected | goRowSelect)))) {
        // The cell with the focus is highlighted here only with goDrawFocusSelected or
        // goRowSelect; other selected cells are in either case.
        brosseCanevas = clHighlight;
        encreCanevas = clHighlightText;
    }

    // With the default look the canvas colours just worked out replace most of the grid's own
    // colour settings; the column's colour and text colour still count.
    const bool dl = lookParDefaut;
    auto sauf = [](TColor c, TColor sinon) { return c == clNone ? sinon : c; };
    const TColor cCol = sauf(C->couleur, couleur);
    const TColor cPoliceCol = C->police.Color;
    const TColor cPoliceFixe = (polices[3].Color == clNone || dl) ? encreCanevas : polices[3].Color;
    const TColor cPoliceEntete =
        (C->policeEntete.Color == clNone || dl) ? encreCanevas : C->policeEntete.Color;
    const TColor cPoliceFixeActive =
        (polices[2].Color == clNone || dl) ? cPoliceFixe : polices[2].Color;
    const TColor cPoliceEnteteActive =
        (polices[0].Color == clNone || dl) ? cPoliceEntete : polices[0].Color;
    const TColor cPoliceLigneActive = dl ? encreCanevas : sauf(couleurs[3], cPoliceCol);
    const TColor cPoliceSelection = dl ? encreCanevas : sauf(couleurs[6], cPoliceCol);
    const TColor cFixe = dl ? brosseCanevas : sauf(couleurs[8], cCol);
    // Three levels: the column's header colour, then the grid's HeaderColor, then the column's
    // colour, each used when the one before is clNone.
    const TColor cEntete = dl ? brosseCanevas : sauf(sauf(C->couleurEntete, couleurs[4]), cCol);
    const TColor cFixeActive = (couleurs[7] == clNone || dl) ? cFixe : couleurs[7];
    const TColor cEnteteActive = (couleurs[0] == clNone || dl) ? cEntete : couleurs[0];
    const TColor cColActive = (couleurs[1] == clNone || dl) ? cCol : couleurs[1];
    const TColor cLigneActive =
        dl ? ((options & goRowSelect) ? brosseCanevas : cCol) : sauf(couleurs[2], cCol);
    const TColor cSelection = dl ? brosseCanevas : sauf(couleurs[5], cCol);

    const int ligneDonnee = row - 1;
    const bool ligneCourante = !entete && !lignesVides && ligneDonnee == Row();
    // Starts from the column's own look. For an ordinary cell each test below overrides the one
    // before: active column, then current row, then row selection; selection colours reach cells
    // outside the current row by the last branch.
    TKCellProperties p{C->police, cCol, C->alignement};
    if (entete) {
        if (C == colonneActive) {
            p.Color = cEnteteActive;
            p.Font = polices[0];
            p.Font.Color = cPoliceEnteteActive;
        } else {
            p.Color = cEntete;
            p.Font = C->policeEntete;
            p.Font.Color = cPoliceEntete;
        }
    } else if (col < fixesAppliquees) {
        p.Color = ligneCourante ? cFixeActive : cFixe;
        p.Font = ligneCourante ? polices[2] : polices[3];
        p.Font.Color = ligneCourante ? cPoliceFixeActive : cPoliceFixe;
    } else {
        p.Font.Color = cPoliceCol;
        if (C == colonneActive) p.Color = cColActive;
        if (ligneCourante) {
            p.Color = cLigneActive;
            p.Font.Color = cPoliceLigneActive;
            if (options & goRowSelect) {
                p.Color = cSelection;
                p.Font.Color = cPoliceSelection;
            }
        } else if (((etat & gdSelected) && !(etat & gdFocused)) ||
                   ((etat & (gdSelected | gdFocused)) && (options & goDrawFocusSelected))) {
            p.Color = cSelection;
            p.Font.Color = cPoliceSelection;
        }
    }
    // The handler comes after the grid's choices and before anything is drawn, so its font, colour
    // and alignment are the ones used. The header is not offered.
    if (!entete && OnGetCellProps) OnGetCellProps(this, col, ligneDonnee, p);

    cv.Brush.Style = bsSolid;
    cv.Brush.Color = CouleurEffective(p.Color);
    cv.FillRect(r);
    cv.Font = p.Font;
    cv.Font.Color = CouleurEffective(p.Font.Color);

    QString texte;
    if (entete) {
        texte = C->caption;
    } else if (!lignesVides && ligneDonnee >= 0 && ligneDonnee < static_cast<int>(C->valeurs.size())) {
        // A list cell shows its stored comma text, which holds its lines side by side in one row
        // of text; other cells show the decoded text.
        texte = (C->ValueOptions(ligneDonnee) & voList) ? C->valeurs[ligneDonnee].texte
                                                        : C->Values(ligneDonnee);
    }
    if (!texte.isEmpty()) {
        const int y = r.Top + (r.Height() - cv.TextHeight(texte)) / 2;
        int x = r.Left + 3;
        // Only a text placed by its end or its middle is measured.
        if (p.Alignment == taRightJustify) x = r.Right - 3 - cv.TextWidth(texte);
        else if (p.Alignment == taCenter) x = r.Left + (r.Width() - cv.TextWidth(texte)) / 2;
        cv.TextOut(x, y, texte);
    }

    if (entete && C->tri != csNone) {
        const TColor brosse = cv.Brush.Color, plume = cv.Pen.Color;
        const int X = r.Right - 20, Y = r.Top + 10;
        // The brush still has the header's colour, so this wipes the part of the caption that
        // would lie under the arrow. The arrow is 8 pixels across and points up for ascending,
        // down for descending.
        cv.FillRect(Rect(r.Right - 23, r.Top + 2, r.Right - 1, r.Bottom - 2));
        cv.Brush.Color = clSilver;
        cv.Pen.Color = clBlack;
        if (C->tri == csAsc) {
            cv.Polygon({{X, Y}, {X, Y - 1}, {X + 4, Y - 5}, {X + 8, Y - 1}, {X + 8, Y}});
            cv.Pen.Color = clWhite;
            cv.MoveTo(X, Y - 1);
            cv.LineTo(X + 4, Y - 5);
        } else {
            cv.Polygon({{X, Y - 5}, {X + 8, Y - 5}, {X + 8, Y - 4}, {X + 4, Y}, {X, Y - 4}});
            cv.Pen.Color = clWhite;
            cv.MoveTo(X, Y - 4);
            cv.LineTo(X + 4, Y);
        }
        // The canvas is shared by all cells and handed to the handlers, so the colours borrowed
        // for the arrow are put back.
        cv.Brush.Color = brosse;
        cv.Pen.Color = plume;
    }

    // The button is placed while the current cell is painted, as its rectangle is known here. A
    // button hidden by a scroll or a move comes back this way.
    if (!entete && ligneCourante && col == Col()) PlacerBouton(r);

    if (entete) {
        if (OnDrawHeader) OnDrawHeader(this, col, r, etat);
    } else if (OnDrawCell) {
        OnDrawCell(this, col, ligneDonnee, r, etat);
    }
}

// ---- In-place editing and the cell button ------------------------------------------------------

TKSGInplaceEdit::TKSGInplaceEdit(TKStringGrid* grille)
    : QPlainTextEdit(grille->viewport()), grille(grille)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    hide();
}

void TKSGInplaceEdit::UpdateCellStyle(int col, int row)
{
    // Sets up the editor for one cell before it is shown. A list cell gets a frame and a vertical
    // scroll bar, and keyPressEvent later reads liste to decide what Enter and the arrow keys do.
    liste = (grille->CellOptions(col, row) & voList) != 0;
    setFrameShape(liste ? QFrame::Box : QFrame::NoFrame);
    setVerticalScrollBarPolicy(liste ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int droite = 2 + (liste ? verticalScrollBar()->sizeHint().width() + 2 : 0);
    setViewportMargins(2, 1, liste ? 2 : droite, 0);
    if (TKGridColumn* c = grille->ActiveCol()) {
        TCanvas& cv = grille->Canvas();
        // The grid's canvas is borrowed to turn the column's TFont into a Qt font, and gets its
        // own font back.
        const TFont avant = cv.Font;
        cv.Font = c->Font();
        setFont(cv.PoliceQt());
        cv.Font = avant;
    }
    QRect r = grille->visualRect(grille->currentIndex());
    if (liste) {
        // A list editor is 100 pixels tall. Where that would pass the bottom it grows upwards from
        // the cell's lower edge: in a view of 300, a cell at 250 and 18 high gives a top of 168
        // and a bottom of 268. It never starts above the view.
        const int haut = 100;
        if (r.top() + haut > grille->viewport()->height())
            r.moveTop(std::max(0, r.top() - (haut - r.height())));
        r.setHeight(haut);
    }
    setGeometry(r);
}

void TKSGInplaceEdit::CheckSelection()
{
    const QTextCursor c = textCursor();
    const int longueur = static_cast<int>(c.selectionEnd() - c.selectionStart());
    // Only the length is compared, so a selection that moves without changing its length is not
    // reported.
    if (longueur == longueurSelection) return;
    longueurSelection = longueur;
    if (grille->OnSelChange) grille->OnSelChange(grille);
}

void TKSGInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // With goAlwaysShowEditor, Esc does not cancel the editing and goes on to the text field.
    if (k == Qt::Key_Escape && !ctrl && !(grille->Options() & goAlwaysShowEditor)) {
        grille->AnnulerEdition();
        e->accept();
        return;
    }
    const bool entree = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (liste) {
        if (entree && !ctrl) {
            e->accept();
            return;
        }
        // Ctrl+Enter breaks the line; the paging and line keys move inside the text.
        if (entree || k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Up ||
            k == Qt::Key_Down) {
            if (entree) insertPlainText(QStringLiteral("\n"));
            else QPlainTextEdit::keyPressEvent(e);
            return;
        }
    }
    if (entree || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Tab ||
        k == Qt::Key_Backtab || k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
        // The text is stored first, while the edited cell is still the current one; the key then
        // goes to the grid, which moves on. Enter is not passed on, because the grid would answer
        // it by opening the editor again.
        grille->HideEditor();
        if (!entree) QApplication::sendEvent(grille, e);
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TKSGInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    CheckSelection();
}

void TKSGInplaceEdit::mouseMoveEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseMoveEvent(e);
    CheckSelection();
}

void TKSGInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (grille->window()->isActiveWindow()) grille->viewport()->update();
}

TKSGInplaceEdit* TKStringGrid::CreateEditor() { return new TKSGInplaceEdit(this); }

// isVisibleTo asks whether the button itself was hidden, so the answer holds even while the window
// is not on the screen.
bool TKStringGrid::BoutonAffiche() const { return bouton && bouton->isVisibleTo(this); }

bool TKStringGrid::PeutEditer() const
{
    if (!colonneActive || colonneActive->ReadOnly() || Empty() || Col() < 0 || Row() < 0)
        return false;
    // The column, the row and the cell must all allow it: a cell with a button is changed through
    // its handler, not by typing.
    const TValueOptions o = CellOptions(Col(), Row());
    return !(o & voReadOnly) && !(o & voButton);
}

void TKStringGrid::ShowEditor()
{
    if (!(options & goEditing) || !PeutEditer()) return;
    // The editor is made on first use and then reused for all cells. OnGetEditText may put another
    // text in place of the cell's before it is shown.
    if (!editeur) editeur = CreateEditor();
    QString texte = Cells(Col(), Row());
    if (OnGetEditText) OnGetEditText(this, Col(), Row(), texte);
    editeur->UpdateCellStyle(Col(), Row());
    editeur->SetText(texte);
    editeur->show();
    editeur->setFocus();
    editeur->selectAll();
}

void TKStringGrid::HideEditor()
{
    if (!EditorMode()) return;
    // Hidden before the text is stored, so that a call coming back here from a handler stops at
    // the EditorMode test instead of storing twice.
    editeur->hide();
    if (!Empty()) {
        const QString valeur = editeur->Text();
        if (OnSetEditText) OnSetEditText(this, Col(), Row(), valeur);
        SetCells(Col(), Row(), valeur);
    }
    setFocus();
}

void TKStringGrid::AnnulerEdition()
{
    const QString stocke = Cells(Col(), Row());
    // Gives the edit up: the stored text is put back in the editor, which is hidden directly, not
    // through HideEditor, so nothing is written. An editor must exist; the call comes from its own
    // Esc key.
    editeur->SetText(stocke);
    editeur->hide();
    setFocus();
    if (OnCancelEdit) OnCancelEdit(this, Col(), Row(), stocke);
}

void TKStringGrid::PlacerBouton(const TRect& r)
{
    const TValueOptions o = CellOptions(Col(), Row());
    if (!(o & voButton) || (o & voReadOnly)) {
        if (bouton) bouton->hide();
        return;
    }
    if (!bouton) {
        bouton = new QToolButton(viewport());
        bouton->setText(QStringLiteral("\u00B7\u00B7\u00B7"));
        bouton->setFont(QFont(QStringLiteral("Arial"), 10));
        // A click on the button leaves the keyboard focus with the grid.
        bouton->setFocusPolicy(Qt::NoFocus);
        connect(bouton, &QToolButton::clicked, this, [this] { CliquerBouton(); });
    }
    // A square inside the cell, at its right end: a row 18 high gives a button of 16 and needs a
    // cell at least 19 wide. In a narrower one the button is hidden.
    const int hauteur = r.Height() - 2;
    if (r.Width() < hauteur + 3) {
        bouton->hide();
        return;
    }
    const QRect place(r.Right - hauteur, r.Top + 1, hauteur, hauteur);
    // This runs during painting, so the button is touched only when something differs; moving or
    // showing it each time would call for yet another paint.
    if (bouton->geometry() != place) bouton->setGeometry(place);
    if (!bouton->isVisibleTo(this)) bouton->show();
}

// The rows under them go: the editor's text is dropped, not written back.
void TKStringGrid::CacherEditionEtBouton()
{
    if (editeur) editeur->hide();
    if (bouton) bouton->hide();
}

void TKStringGrid::CliquerBouton()
{
    if (OnButtonClick) OnButtonClick(this);
    // The state is read again after the handler, which may have removed the rows or taken the
    // button option from the cell.
    if (bouton && (Empty() || !(CellOptions(Col(), Row()) & voButton))) bouton->hide();
    if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
}

void TKStringGrid::currentChanged(const QModelIndex& courant, const QModelIndex& precedent)
{
    HideEditor();
    // The button belongs to the cell just left. If the new one has the button option, painting it
    // brings the button back.
    if (bouton) bouton->hide();
    QTableView::currentChanged(courant, precedent);
}

void TKStringGrid::scrollContentsBy(int dx, int dy)
{
    // The text is stored and the editor closed before the cells slide away beneath it; scrolling
    // does not change the current cell.
    HideEditor();
    if (bouton) bouton->hide();
    QTableView::scrollContentsBy(dx, dy);
}
