#include "app/OutilsThemeGrilles.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>
#include <QTableView>

#include <algorithm>

#include "app/kstrgrid.h"
#include "core/Varglob.h"

void AjusterColonnesKStringGrid(TKStringGrid& grille, int largeurMinimum)
{
    // Result grids hold glyph letters, hence the symbol font.
    TFont police = grille.Font();
    police.SetName(NomPoliceSymboles);
    police.Size = 8;
    grille.SetFont(police);
    TCanvas& canvas = grille.Canvas();
    canvas.Font = police;
    // One set of metrics measures every text (the grid's canvas would build one per text).
    const QFontMetrics metriques(canvas.PoliceQt());
    // Each column measures its own texts: reading them by visible position would give a hidden
    // column's widths to its neighbours.
    // A long list repeats its texts (dates, glyph codes, houses): each distinct text of a column
    // is measured once, measuring being the costly part of sizing.
    // Where the font gives every figure one width (as text fonts do), texts that differ only by
    // their figures (dates, hours, Julian days) have one width: they are measured as one.
    bool chiffresEgaux = true;
    const int largeurZero = metriques.horizontalAdvance(QStringLiteral("0"));
    for (char ch = '1'; ch <= '9' && chiffresEgaux; ++ch)
        chiffresEgaux = metriques.horizontalAdvance(QString(QLatin1Char(ch))) == largeurZero &&
                        metriques.horizontalAdvance(QString(QLatin1Char(ch)) + QLatin1Char('0')) == 2 * largeurZero;
    QSet<QString> mesures, stockes;
    // One buffer for every text's figure-free form, written in place: no allocation per cell
    // but for the forms met the first time.
    QString forme;
    auto sansChiffres = [&forme](const QString& t) -> const QString& {
        forme.resize(t.size());
        QChar* d = forme.data();
        for (QChar ch : t) *d++ = ch >= QLatin1Char('1') && ch <= QLatin1Char('9') ? QLatin1Char('0') : ch;
        return forme;
    };
    for (int i = 0; i < grille.Columns().Count(); ++i) {
        TKGridColumn* colonne = grille.Columns()[i];
        int m = largeurMinimum;
        mesures.clear();
        // The stored text decides the shown one, figures for figures: a stored form already
        // seen is not converted again.
        stockes.clear();
        for (int ligne = 0; ligne < grille.RowCount(); ++ligne) {
            if (chiffresEgaux) {
                const QString& f = sansChiffres(colonne->StoredValue(ligne));
                if (stockes.contains(f)) continue;
                stockes.insert(f);
            }
            const QString texte = colonne->Values(ligne);
            const QString& cle = chiffresEgaux ? sansChiffres(texte) : texte;
            if (mesures.contains(cle)) continue;
            mesures.insert(cle);
            m = std::max(m, metriques.horizontalAdvance(cle) + 20);
        }
        colonne->SetWidth(m + 10);
    }
    grille.viewport()->update();
}

void PoliceColonneKStringGrid(TKStringGrid& grille, int colonne, const QString& nom, int taille)
{
    TKGridColumn* c = grille.Columns()[colonne];
    TFont f = c->Font();
    f.Name = nom;
    f.Size = taille;
    c->SetFont(f);
}

void ElargirColonnesAuxTitres(TKStringGrid& grille)
{
    TCanvas& canvas = grille.Canvas();
    const TFont avant = canvas.Font;
    const QFontMetrics entete(grille.horizontalHeader()->font());
    for (int i = 0; i < grille.Columns().Count(); ++i) {
        TKGridColumn* colonne = grille.Columns()[i];
        if (colonne->Width() <= 0 || colonne->Caption().isEmpty()) continue;  // hidden by design
        // The heading is drawn in its column's heading font, or the active column's; the header
        // itself may be given another.
        int texte = 0;
        for (const QString& ligne : colonne->Caption().split(QLatin1Char('\n'))) {
            for (const TFont& f : {colonne->HeaderFont(), grille.ActiveHeaderFont()}) {
                canvas.Font = f;
                texte = std::max(texte, canvas.TextWidth(ligne));
            }
            texte = std::max(texte, entete.horizontalAdvance(ligne));
        }
        // With the 3-pixel margins the cells keep on each side.
        if (colonne->Width() < texte + 6) colonne->SetWidth(texte + 6);
    }
    canvas.Font = avant;
}

int ElargirColonnesAuTexte(QTableView& grille, int marge)
{
    // A cell of several lines is as wide as its longest line.
    auto plusLongue = [](const QString& texte, const auto& mesure) {
        int w = 0;
        for (const QString& ligne : texte.split(QLatin1Char('\n'))) w = std::max(w, mesure(ligne));
        return w;
    };
    if (auto* k = qobject_cast<TKStringGrid*>(&grille)) {
        // The program's grid draws each column in its own font.
        TCanvas& canvas = k->Canvas();
        const TFont avant = canvas.Font;
        const TKGridColumnList& visibles = k->VisibleColumns();
        for (int col = 0; col < visibles.Count(); ++col) {
            TKGridColumn* colonne = visibles[col];
            if (colonne->Width() <= 0) continue;
            canvas.Font = colonne->Font();
            int w = colonne->Width();
            for (int r = 0; r < k->RowCount(); ++r) {
                const QString t = k->Cells(col, r);
                if (!t.trimmed().isEmpty())
                    w = std::max(w, plusLongue(t, [&](const QString& l) { return canvas.TextWidth(l); }) + marge);
            }
            if (w != colonne->Width()) colonne->SetWidth(w);
        }
        canvas.Font = avant;
    } else if (const QAbstractItemModel* m = grille.model()) {
        const QFontMetrics fm(grille.font());
        for (int col = 0; col < m->columnCount(); ++col) {
            if (grille.isColumnHidden(col) || grille.columnWidth(col) <= 0) continue;
            int w = grille.columnWidth(col);
            for (int r = 0; r < m->rowCount(); ++r) {
                const QModelIndex i = m->index(r, col);
                const QString t = m->data(i, Qt::DisplayRole).toString();
                if (t.trimmed().isEmpty()) continue;
                const QVariant police = m->data(i, Qt::FontRole);
                const QFontMetrics mesure = police.isValid() ? QFontMetrics(police.value<QFont>()) : fm;
                w = std::max(w, plusLongue(t, [&](const QString& l) { return mesure.horizontalAdvance(l); }) + marge);
            }
            if (w != grille.columnWidth(col)) grille.setColumnWidth(col, w);
        }
    }
    const QHeaderView* lignes = grille.verticalHeader();
    return grille.horizontalHeader()->length() + (lignes->isHidden() ? 0 : lignes->sizeHint().width()) + 2 * grille.frameWidth();
}

void GrilleAffichageSeul(QAbstractItemView& grille)
{
    grille.setEnabled(true);
    grille.setSelectionMode(QAbstractItemView::NoSelection);
    grille.setFocusPolicy(Qt::NoFocus);
    grille.setAttribute(Qt::WA_TransparentForMouseEvents);
}
