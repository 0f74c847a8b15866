/*
 * Builds the read-only grids of the chart-point windows, reads and writes their cells, and draws
 * or prints their charts. A new grid has no cell items: the writer creates one where it is
 * missing, and the reader takes a missing one as empty text. The axes are drawn through the global
 * Positions table, which is lent the caller's angles.
 */
#include "techniques/points/FenetresPoints.h"

#include <QHeaderView>
#include <QTableWidget>

#include "core/Couleurs.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/ImprimerTravail.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

QTableWidget* GrillePoints(QWidget* parent, int colonnes, int lignes, const QString& police, int taille,
                           const QStringList& titres)
{
    auto* g = new QTableWidget(lignes, colonnes, parent);
    g->setFont(QFont(police, taille));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->verticalHeader()->hide();
    if (titres.isEmpty()) g->horizontalHeader()->hide();
    else g->setHorizontalHeaderLabels(titres);
    return g;
}

void EcrireCellulePoints(QTableWidget& g, int ligne, int colonne, const QString& texte, Qt::Alignment alignement)
{
    auto* item = g.item(ligne, colonne);
    // setItem hands the new item to the table, which deletes it later; writing the same cell again
    // reuses it.
    if (!item) g.setItem(ligne, colonne, item = new QTableWidgetItem);
    item->setText(texte);
    item->setTextAlignment(alignement);
}

QString LireCellulePoints(const QTableWidget& g, int ligne, int colonne)
{
    const auto* item = g.item(ligne, colonne);
    return item ? item->text() : QString();
}

void DessinerAxesPoints(TCanvas& c, int X, int Y, int R, int r, int marque, float depart, uint8_t drapeau,
                        double ascendant, double mc)
{
    // The old values are put back after the drawing, so nothing may return between the exchange
    // and the last line.
    const double asc1 = Positions[11][1], mc1 = Positions[12][1];
    Positions[11][1] = ascendant;
    Positions[12][1] = mc;
    DessinerAxes(c, X, Y, R, r, marque, depart, drapeau);
    Positions[11][1] = asc1;
    Positions[12][1] = mc1;
}

void ImprimerPagePoints(QWidget* parent, const std::function<void(TCanvas& c, int PW, int PH)>& dessiner)
{
    ImprimerTravail(parent, QString(), poPortrait, [&](TImprimante& imprimante) {
        TCanvas& c = imprimante.Canvas();
        // The size is known once the printer is chosen, so `dessiner` must scale to it.
        const TRect page = c.ClipRect();
        dessiner(c, page.Width(), page.Height());
    });
}
