/*
 * Builds the tick lists where the user picks directed points, natal points and aspects, and turns
 * their ticks into flag arrays, refusing a choice that leaves one list empty. Both kinds of letter
 * list rest on the same base list, so a change to its items reaches the three-list grid too.
 * Separately, it measures the Sun's step for one day through the shared ephemeris globals, which
 * it borrows and puts back.
 */
#include "techniques/directions/FenetresDirections.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/Varglob.h"

QListWidget* ListeGlyphesCochables(QWidget* parent, const QString& police, const QStringList& items)
{
    auto* l = new QListWidget(parent);
    l->setFont(QFont(police, 11));
    for (const QString& s : items) {
        auto* item = new QListWidgetItem(s, l);
        // Without the selectable flag a click never highlights a row; the tick is the item's only
        // state.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    l->setFixedWidth(52);
    return l;
}

QListWidget* ListeLettresCochables(QWidget* parent, const QString& police, char premiere, int n)
{
    QStringList lettres;
    for (int i = 0; i < n; ++i) lettres << QString(QChar(premiere + i));
    QListWidget* l = ListeGlyphesCochables(parent, police, lettres);
    QFont f(police);
    // Replaces the 11-point font set by the base list.
    f.setPixelSize(16);
    l->setFont(f);
    l->setFixedWidth(60);
    return l;
}

TListesDirections CreerListesDirections(QWidget* parent, const QString& police, int nbPoints)
{
    TListesDirections l;
    l.grille = new QGridLayout;
    l.grille->addWidget(new QLabel(QString::fromUtf8("Dirigées"), parent), 0, 0);
    l.grille->addWidget(new QLabel("Natales", parent), 0, 1);
    l.grille->addWidget(new QLabel("Aspects", parent), 0, 2);
    l.dirigees = ListeLettresCochables(parent, police, 'A', nbPoints);
    l.natales = ListeLettresCochables(parent, police, 'A', nbPoints);
    l.aspects = ListeLettresCochables(parent, police, 'm', 9);
    l.grille->addWidget(l.dirigees, 1, 0);
    l.grille->addWidget(l.natales, 1, 1);
    l.grille->addWidget(l.aspects, 1, 2);
    return l;
}

bool LireListesDirections(const TListesDirections& l, bool dirigees[], bool natales[], bool aspects[])
{
    bool unDir = false, unNat = false, unAsp = false;
    for (int i = 0; i < l.dirigees->count(); ++i) {
        // One index serves both lists, so they must be equally long, and each array needs count +
        // 1 entries since slot 0 is left untouched. The assignment runs first, then its value is
        // or-ed in.
        unDir |= dirigees[i + 1] = l.dirigees->item(i)->checkState() == Qt::Checked;
        unNat |= natales[i + 1] = l.natales->item(i)->checkState() == Qt::Checked;
    }
    for (int i = 0; i < l.aspects->count(); ++i) unAsp |= aspects[i] = l.aspects->item(i)->checkState() == Qt::Checked;
    const char* manque = !unDir   ? "Vous devez choisir au moins une planète à diriger"
                         : !unNat ? "Vous devez choisir au moins une planète natale"
                         : !unAsp ? "Vous devez choisir au moins un aspect"
                                  : nullptr;
    if (manque) AfficherMessage(TypeMessage::Erreur, manque);
    return !manque;
}

void MontrerTousLesItems(QListWidget* l)
{
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int cadre = 2 * l->frameWidth();
    l->setFixedSize(l->sizeHintForColumn(0) + cadre + 4, l->sizeHintForRow(0) * l->count() + cadre);
}

double MouvementSolaireDuJour(double jourJulien)
{
    const TEtatThemeGarde garde;
    const uint8_t colonne = ColonneCalcul;
    const double sauve[2] = {Positions[1][7], Positions[1][3]};
    ColonneCalcul = 7;
    CalculerSoleil(JdUTVersJdTT(jourJulien));
    // Must be read before the restore below, which overwrites this same cell.
    const double pas = Positions[1][3];
    ColonneCalcul = colonne;
    Positions[1][7] = sauve[0];
    Positions[1][3] = sauve[1];
    return pas;
}
