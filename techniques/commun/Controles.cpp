/*
 * Builds the small controls the technique windows share and reads their state back. Each builder
 * creates its widget under the parent it is given, so Qt frees it with that parent and the caller
 * keeps only a plain pointer. The marking of step buttons lives in a dynamic property of the
 * button itself, so no list of buttons has to be kept in order.
 */
#include "techniques/commun/Controles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include "platform/VersQ.h"
#include "core/MomentPresent.h"

QPushButton* Bouton(const QString& texte, const QString& bulle, QWidget* parent, int largeur)
{
    auto* b = new QPushButton(texte, parent);
    b->setToolTip(bulle);
    b->setFocusPolicy(Qt::TabFocus);
    // Zero leaves the width to the layout or the size hint.
    if (largeur) b->setFixedWidth(largeur);
    return b;
}

namespace {
constexpr const char* ProprietePasDeTemps = "vespraPasDeTemps";
}  // namespace

void MarquerPasDeTemps(QAbstractButton* bouton) { bouton->setProperty(ProprietePasDeTemps, true); }

// A button never marked has no such property: the invalid QVariant reads as false.
bool EstPasDeTemps(const QAbstractButton* bouton) { return bouton->property(ProprietePasDeTemps).toBool(); }

void HorlogeDansChamps(QLineEdit& date, QLineEdit& heure)
{
    std::string d, h;
    MomentEnTU(LireHorloge(), d, h);
    date.setText(VersQ(d));
    heure.setText(VersQ(h));
}

QListWidget* ListeGlyphes(QWidget* parent, const QString& police, const QStringList& lettres, int coches)
{
    auto* l = new QListWidget(parent);
    l->setFont(QFont(police, 12));
    for (int i = 0; i < lettres.size(); ++i) {
        // Giving the list as parent also appends the item, so row i shows lettres[i].
        auto* item = new QListWidgetItem(lettres[i], l);
        // Without ItemIsSelectable, a row can be ticked but not selected.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // With coches = 3, rows 0, 1 and 2 start ticked.
        item->setCheckState(i < coches ? Qt::Checked : Qt::Unchecked);
    }
    l->setFixedWidth(56);
    // Every item in view: no list scrolls.
    l->setMinimumHeight(l->sizeHintForRow(0) * l->count() + 2 * l->frameWidth() + 2);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

bool ItemCoche(const QListWidget* liste, int i) { return liste->item(i)->checkState() == Qt::Checked; }

std::vector<int32_t> ItemsCoches(const QListWidget* liste)
{
    std::vector<int32_t> v;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) v.push_back(i);
    return v;
}

QGroupBox* GroupeRadio(QWidget* parent, const char* titre, std::initializer_list<const char*> items, QButtonGroup*& g)
{
    auto* box = new QGroupBox(QString::fromUtf8(titre), parent);
    auto* l = new QVBoxLayout(box);
    l->setSpacing(0);
    // The group belongs to the box: the pointer handed back through g is valid only while the box
    // lives.
    g = new QButtonGroup(box);
    int i = 0;
    for (const char* t : items) {
        auto* b = new QRadioButton(QString::fromUtf8(t), box);
        g->addButton(b, i++);
        l->addWidget(b);
    }
    // Needs at least one label in items, since button(0) is null in an empty group.
    g->button(0)->setChecked(true);
    return box;
}
