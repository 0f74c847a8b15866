#include "app/OutilsThemeGrilles.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSet>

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
