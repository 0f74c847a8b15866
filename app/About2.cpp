/*
 * Builds the whole about dialog in its constructor: a title, a credits text and an OK button
 * stacked vertically, with nothing to refresh afterwards.
 */
#include "About2.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox2::TAboutBox2(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox2");
    setWindowTitle("A propos de Vespra");
    // Constructed on the dialog, the layout installs itself; it and the widgets are the dialog's
    // children, deleted with it.
    auto* disposition = new QVBoxLayout(this);
    auto* titre = new QLabel("<b>VESPRA</b> version 8.6", this);
    titre->setObjectName("ProductName");
    titre->setAlignment(Qt::AlignCenter);
    // A copy: the label changes only through setFont. A 9-point default gives 15.
    QFont f = titre->font();
    f.setPointSize(f.pointSize() + 6);
    titre->setFont(f);
    disposition->addWidget(titre);
    auto* texte = new QLabel(
        "Poste de travail astrologique.\n\n"
        "Calculs astronomiques : Swiss Ephemeris, Astrodienst AG.\n"
        "Logiciel libre sous licence GNU Affero General Public License,\n"
        "version 3 ou ultérieure.",
        this);
    texte->setObjectName("Comments");
    texte->setAlignment(Qt::AlignCenter);
    disposition->addWidget(texte);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    boutons->button(QDialogButtonBox::Ok)->setText("OK");
    // Ok has the accept role, so clicking it emits accepted and closes the dialog.
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    disposition->addWidget(boutons);
}
