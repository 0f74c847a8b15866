#include "FenetresDirections.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/Varglob.h"

QListWidget* ListeGlyphesCochables(QWidget* parent, const QString& police, const QStringList& items)
{
    auto* l = new QListWidget(parent);
    l->setFont(QFont(police, 11));
    for (const QString& s : items) {
        auto* item = new QListWidgetItem(s, l);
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
    f.setPixelSize(16);
    l->setFont(f);
    l->setFixedWidth(60);
    return l;
}

void MontrerTousLesItems(QListWidget* l)
{
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int cadre = 2 * l->frameWidth();
    l->setFixedSize(l->sizeHintForColumn(0) + cadre + 4, l->sizeHintForRow(0) * l->count() + cadre);
}

QGroupBox* GroupeRadio(QWidget* parent, const char* titre, std::initializer_list<const char*> items, QButtonGroup*& g)
{
    auto* box = new QGroupBox(QString::fromUtf8(titre), parent);
    auto* l = new QVBoxLayout(box);
    l->setSpacing(0);
    g = new QButtonGroup(box);
    int i = 0;
    for (const char* t : items) {
        auto* b = new QRadioButton(QString::fromUtf8(t), box);
        g->addButton(b, i++);
        l->addWidget(b);
    }
    g->button(0)->setChecked(true);
    return box;
}

double MouvementSolaireDuJour(double jourJulien)
{
    const uint8_t colonne = ColonneCalcul;
    const double sauve[2] = {Positions[1][7], Positions[1][3]};
    ColonneCalcul = 7;
    CalculerSoleil(jourJulien + DeltaT(jourJulien));
    const double pas = Positions[1][3];
    ColonneCalcul = colonne;
    Positions[1][7] = sauve[0];
    Positions[1][3] = sauve[1];
    return pas;
}
