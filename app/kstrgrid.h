// The grid control of every result table: a table view with a column model. Each column carries
// its own header text, width, fonts, colours, alignment, sort order and cell texts; the grid
// sorts its rows by the columns that have a sort order, by program call or by a click on a
// header, with its own comparison (texts compared code unit by code unit, only 'a'..'z' folded)
// and its own quicksort, whose order of tied rows the result tables were laid out with.
//
// Rows are data rows numbered from 0 under the header; an empty grid still shows one blank row
// and reads RowCount 0 and Row -1. Column indexes in cell operations are positions among the
// visible columns; Columns()[i] is a position in the collection, hidden columns included.
#pragma once

#include <QAbstractTableModel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Couleurs.h"
#include "platform/Canvas.h"

class TKStringGrid;
class TKGridColumns;

// Errors of cells ("Wrong column index", "Wrong row index", "Column list is empty").
class EKGridError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TColumnSorting { csNone, csAsc, csDsc };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Cell options (a set: combine with |) in bits 0 to 2 of a cell's option word.
using TValueOptions = uint32_t;
constexpr TValueOptions voList = 1, voButton = 2, voReadOnly = 4;


// Drawing state of a cell (a set).
using TGridDrawState = uint32_t;
constexpr TGridDrawState gdSelected = 1, gdFocused = 2, gdFixed = 4;

// Grid options (a set); the defaults are lines everywhere and range selection.
using TGridOptions = uint32_t;
constexpr TGridOptions goFixedVertLine = 1 << 0, goFixedHorzLine = 1 << 1, goVertLine = 1 << 2,
                       goHorzLine = 1 << 3, goRangeSelect = 1 << 4, goDrawFocusSelected = 1 << 5,
                       goRowSizing = 1 << 6, goColSizing = 1 << 7, goRowMoving = 1 << 8,
                       goColMoving = 1 << 9, goEditing = 1 << 10, goTabs = 1 << 11,
                       goRowSelect = 1 << 12, goAlwaysShowEditor = 1 << 13,
                       goThumbTracking = 1 << 14;

struct TKCellProperties {
    TFont Font;
    TColor Color;
    TAlignment Alignment;
};

class TKGridColumn {
public:
    QString Caption() const { return caption; }
    void SetCaption(const QString& valeur);
    int Width() const { return largeur; }
    void SetWidth(int valeur);
    const TFont& Font() const { return police; }
    void SetFont(const TFont& valeur);
    void SetColor(TColor valeur);  // clNone: the grid's colour
    const TFont& HeaderFont() const { return policeEntete; }
    void SetHeaderFont(const TFont& valeur);
    bool ReadOnly() const { return lectureSeule; }
    void SetReadOnly(bool valeur) { lectureSeule = valeur; }
    bool Visible() const { return visible; }
    void SetVisible(bool valeur);
    TColumnSorting SortOrder() const { return tri; }
    void SetSortOrder(TColumnSorting valeur);
    void SetAlignment(TAlignment valeur);

    // Cells of this column by data row (hidden columns too).
    QString Values(int index) const;
    void SetValue(int index, const QString& valeur);
    TValueOptions ValueOptions(int index) const;
    void SetValueOptions(int index, TValueOptions valeur);
    // The text as stored (its comma form).
    const QString& StoredValue(int index) const { return valeurs.at(index).texte; }

private:
    friend class TKGridColumns;
    friend class TKGridColumnList;
    friend class TKStringGrid;
    explicit TKGridColumn(TKStringGrid* grille);
    void Repeindre() const;

    struct Valeur {
        QString texte;        // comma form
        uint32_t options = 0; // options in bits 0..2
    };

    TKStringGrid* grille;
    QString caption;
    int largeur;
    TFont police;
    TColor couleur = clNone;
    TColor couleurEntete = clNone;
    TFont policeEntete;
    int indexGrille = -1;
    bool lectureSeule = false;
    std::vector<Valeur> valeurs;
    bool visible = true;
    TColumnSorting tri = csNone;
    TAlignment alignement = taLeftJustify;
    bool parentFont = true;
    bool parentHeaderFont = true;
};

// A list of columns: the grid's visible columns, and the sort keys.
class TKGridColumnList {
public:
    int Count() const { return static_cast<int>(elements.size()); }
    TKGridColumn* operator[](int index) const { return elements.at(index); }
    int IndexOf(const TKGridColumn* colonne) const;
    void Move(int ancien, int nouveau);  // and renumbers the GridIndex of every column
    std::vector<TKGridColumn*> elements;
};

class TKGridColumns {
public:
    explicit TKGridColumns(TKStringGrid* grille) : grille(grille) {}

    TKGridColumn* Add();
    int Count() const { return static_cast<int>(colonnes.size()); }
    // A collection position outside 0..Count-1 throws std::out_of_range
    // "List index out of bounds (n)".
    TKGridColumn* Items(int index) const;
    TKGridColumn* operator[](int index) const { return Items(index); }
    void Delete(int index);
    void Clear();

private:
    friend class TKGridColumn;
    friend class TKStringGrid;
    TKStringGrid* grille;
    std::vector<std::unique_ptr<TKGridColumn>> colonnes;
};

class TKGridModele;
class TKGridEntete;

// The grid's in-place editor: one line, or several with a border and a scroll bar in a list cell;
// digits only in an integer cell. Keys it does not keep go back to the grid.
class TKSGInplaceEdit : public QPlainTextEdit {
public:
    explicit TKSGInplaceEdit(TKStringGrid* grille);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& texte) { setPlainText(texte); }
    virtual void CheckSelection();
    virtual void UpdateCellStyle(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TKStringGrid* grille;
    int longueurSelection = 0;
    bool liste = false;
};

class TKStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TKStringGrid(QWidget* parent = nullptr);
    ~TKStringGrid() override;

    // --- Columns
    TKGridColumns& Columns() { return *colonnes; }
    const TKGridColumns& Columns() const { return *colonnes; }
    const TKGridColumnList& VisibleColumns() const { return visibles; }
    TKGridColumn* ActiveCol() const { return colonneActive; }

    // --- Cells and rows (data rows)
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& valeur);
    int RowCount() const;
    void SetRowCount(int valeur);
    void AddRow() { AddRows(1); }
    void AddRows(int nombre);
    void InsertRow(int index);
    void DeleteRow(int index) { DeleteRows(index, index); }
    void DeleteRows(int index1, int index2);
    void ClearAll();
    void ExchangeRows(int index1, int index2);
    bool EmptyRows() const { return lignesVides; }
    bool EmptyCols() const { return visibles.Count() == 0; }
    bool Empty() const { return lignesVides || EmptyCols(); }

    void* RowData(int index) const;
    void SetRowData(int index, void* donnee);

    TValueOptions CellOptions(int col, int row) const;
    void SetCellOptions(int col, int row, TValueOptions valeur);
    bool EditorMode() const { return editeur && editeur->isVisible(); }
    void ShowEditor();
    void HideEditor();  // writes the editor's text back

    // --- Current cell, selection, scrolling
    int Row() const;
    void SetRow(int valeur);
    int Col() const;
    void SetCol(int valeur);
    // Cell rectangle in the grid's coordinates; row -1 is the header.
    TRect CellRect(int col, int row) const;

    // --- Filling many cells
    // Between BeginUpdate and EndUpdate (nested), changing cells does not repaint the grid: a
    // list of N rows costs N cells' texts, and EndUpdate repaints once.
    void BeginUpdate() { ++miseAJourGroupee; }
    void EndUpdate();
    bool Updating() const { return miseAJourGroupee > 0; }

    // --- Sorting and searching
    void Sort();
    // The sort's text comparison: UTF-16 code units, only 'a'..'z' folded to 'A'..'Z'; the
    // difference of the first differing units, else of the lengths.
    static int CompareTexts(const QString& a, const QString& b);

    // --- Settings
    bool AutoSort() const { return triAuto; }
    void SetAutoSort(bool valeur);
    int FixedCols() const { return fixesAppliquees; }
    void SetFixedCols(int valeur);
    TGridOptions Options() const { return options; }
    void SetOptions(TGridOptions valeur);
    int DefaultRowHeight() const { return hauteurLigne; }
    void SetDefaultRowHeight(int valeur);
    int DefaultColWidth() const { return largeurColonne; }
    void SetDefaultColWidth(int valeur) { largeurColonne = valeur; }

    void SetColor(TColor valeur);
    const TFont& Font() const { return police; }
    void SetFont(const TFont& valeur);
    void SetActiveRowColor(TColor c) { ChangerCouleur(2, c); }
    const TFont& ActiveHeaderFont() const { return polices[0]; }
    const TFont& HeaderFont() const { return polices[1]; }
    void SetHeaderFont(const TFont& f) { ChangerPolice(1, f); }
    const TFont& ActiveFixedFont() const { return polices[2]; }
    void SetActiveFixedFont(const TFont& f) { ChangerPolice(2, f); }
    const TFont& FixedFont() const { return polices[3]; }
    void SetFixedFont(const TFont& f) { ChangerPolice(3, f); }

    // The drawing surface: during OnDrawCell and OnDrawHeader the cell's, otherwise one with the
    // grid's font for measuring texts.
    TCanvas& Canvas() { return *canevas; }

    // --- Events (rows are data rows)
    std::function<void(TKStringGrid*, int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(TKStringGrid*, TKGridColumn* ancienne, TKGridColumn* nouvelle)>
        OnActiveColChanged;
    std::function<void(TKStringGrid*, int col, int row, TKCellProperties&)> OnGetCellProps;
    std::function<void(TKStringGrid*, int col, const TRect&, TGridDrawState)> OnDrawHeader;
    std::function<void(TKStringGrid*, int col, int row, const TRect&, TGridDrawState)> OnDrawCell;
    std::function<void(TKStringGrid*, int col)> OnHeaderClick;
    std::function<void(const TKGridColumnList& cles, int index1, int index2, int32_t& resultat)>
        OnCompareRows;
    std::function<void(TKStringGrid*, int x, int y)> OnContextPopup;
    std::function<void(TKStringGrid*, int depuis, int vers)> OnColumnMoved;
    std::function<void(TKStringGrid*, int depuis, int vers)> OnRowMoved;
    std::function<void(TKStringGrid*)> OnClick;
    std::function<void(TKStringGrid*)> OnDblClick;
    // A handler that sets the key (or the character) to 0 consumes it.
    std::function<void(TKStringGrid*, int& key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(TKStringGrid*, QChar& key)> OnKeyPress;
    std::function<void(TKStringGrid*)> OnButtonClick;
    std::function<void(TKStringGrid*, int col, int row, QString& value)> OnGetEditText;
    std::function<void(TKStringGrid*, int col, int row, const QString& value)> OnSetEditText;
    std::function<void(TKStringGrid*, int col, int row, const QString& value)> OnCancelEdit;
    std::function<void(TKStringGrid*)> OnSelChange;

    // A click on a header cell as the mouse gives it (sorting with AutoSort, then OnHeaderClick).
    void HeaderClick(int col);

protected:
    // Platform coordinates: row 0 is the header, row r + 1 data row r.
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState etat);
    virtual bool SelectCell(int col, int row);
    virtual void ActiveColChanged(TKGridColumn* ancienne, TKGridColumn* nouvelle);
    virtual TKSGInplaceEdit* CreateEditor();
    void currentChanged(const QModelIndex& courant, const QModelIndex& precedent) override;
    void scrollContentsBy(int dx, int dy) override;

    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    friend class TKGridColumn;
    friend class TKGridColumns;
    friend class TKGridModele;
    friend class TKGridEntete;
    friend class TKGridDelegue;
    friend class TKSGInplaceEdit;
    bool PeutEditer() const;
    bool BoutonAffiche() const;
    void PlacerBouton(const TRect& r);
    void CliquerBouton();
    void CacherEditionEtBouton();
    void AnnulerEdition();

    void ReconstruireVisibles();
    void RafraichirColonnes();
    void AppliquerFixes();
    void AssurerCelluleCourante();
    void Peindre(QPainter& peintre, int col, int ligne, const QRect& rect, TGridDrawState etat);
    void ChangerCouleur(int i, TColor c);
    void ChangerPolice(int i, const TFont& f);
    void VerifierColonne(int col) const;
    void VerifierLigne(int row) const;
    int Comparer(const TKGridColumnList& cles, int a, int b) const;
    void TriRapide(const TKGridColumnList& cles, int l, int r);
    void ColonneRetiree(TKGridColumn* colonne);
    void DeplacerCourant(const QModelIndex& index);
    void LargeurChangee(int logique, int ancienne, int nouvelle);
    void SectionDeplacee(int logique, int ancienne, int nouvelle);

    std::unique_ptr<TKGridColumns> colonnes;
    TKGridColumnList visibles;
    TKGridColumn* colonneActive = nullptr;
    std::vector<void*> donneesLignes;
    bool lignesVides = true;
    bool triAuto = true;
    bool lookParDefaut = false;
    int fixesDemandees = 0;
    int fixesAppliquees = 0;
    TGridOptions options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                           goRangeSelect;
    int hauteurLigne = 18;
    int largeurColonne = 64;
    TColor couleur = clWindow;
    TFont police;
    TColor couleurs[9];
    TFont polices[4];
    int miseAJourGroupee = 0;    // cells being filled: no repaint until the last EndUpdate
    bool rafraichissement = false;
    bool deplacementInterne = false;

    TKGridModele* modele;
    TKGridEntete* entete;
    QImage tampon;
    std::unique_ptr<TCanvasImage> canevas;
    TKSGInplaceEdit* editeur = nullptr;
    QToolButton* bouton = nullptr;
};

// Support routines of the control (StrToIntLeading is the core's, core/Pascal.h).
// A text of several lines in one line: lines joined with ',', a line holding a blank, a control
// character, '"' or ',' quoted (inner '"' doubled); and back, with CR LF between lines.
QString CommaTextToMultiLine(const QString& texte);
