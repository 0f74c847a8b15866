/*
 * Shows twelve monthly rows of planet positions for a chosen year in a small window. The
 * constructor builds a seven-column grid and the year box, then hands over to FormCreate, which
 * sizes the window, sets the year and runs the first computation. Later the button, the Enter key
 * and the end of an edit in the year box run Calculer again through ProtegerAction. Once the
 * window has been active, losing activation closes it, and closing deletes it.
 */
#include "QuickEphem.h"

#include <QDate>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Bureau.h"
#include "platform/Maintenant.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "core/ActionProtegee.h"

static const bool enregistrementQuickEphem =
    EnregistrerFenetre("TFormQuickEphem", TFabriqueFenetreOuverte([](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        // The pointer form of any_cast gives null when the std::any is empty or holds another
        // type; the year then falls back to 0, which FormCreate replaces by the current one.
        const auto* o = std::any_cast<TOuvertureEphemerideRapide>(&ouverture);
        return new TFormQuickEphem(proprietaire, o ? o->annee : 0);
    }));

TFormQuickEphem::TFormQuickEphem(QWidget* parent, int annee) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormQuickEphem");
    setWindowTitle(QString::fromUtf8("Positions des planètes au 1er du mois"));
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(2, 2, 2, 2);
    GridEphem = new TKStringGrid(this);
    GridEphem->SetAutoSort(false);
    GridEphem->SetDefaultRowHeight(20);
    // This column gets no caption. With the six added below it makes the seven that FormCreate and
    // Calculer index from 0 to 6.
    GridEphem->Columns().Add();
    for (const char* lettre : {"E", "F", "G", "H", "I", "J"}) {
        TKGridColumn* c = GridEphem->Columns().Add();
        c->SetCaption(lettre);
        TFont f = c->Font();
        f.Name = "Vespra";
        c->SetFont(f);
        TFont e = c->HeaderFont();
        e.Name = "Vespra";
        c->SetHeaderFont(e);
        c->SetAlignment(taCenter);
    }
    disposition->addWidget(GridEphem, 1);
    auto* panneau = new QHBoxLayout;
    Label1 = new QLabel(QString::fromUtf8("Année :"), this);
    SpinEditAnnee = new QSpinBox(this);
    SpinEditAnnee->setRange(1500, 2500);
    BtnCalculer = new QPushButton("Calculer", this);
    panneau->addWidget(Label1);
    panneau->addWidget(SpinEditAnnee);
    panneau->addWidget(BtnCalculer);
    disposition->addLayout(panneau);
    connect(BtnCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Calculer(); }); });
    connect(SpinEditAnnee, &QSpinBox::editingFinished, this, [this] {
        // Qt also emits editingFinished when the box loses focus; the test lets Enter through but
        // spares a computation when the user merely tabs away or clicks the button.
        if (SpinEditAnnee->hasFocus()) ProtegerAction([this] { Calculer(); });
    });
    FormCreate(annee);
}

TFormQuickEphem::~TFormQuickEphem()
{
}

void TFormQuickEphem::FormCreate(int annee)
{
    const int largeur = (8 * QFontMetrics(font()).horizontalAdvance('a')) % 256;
    for (int c = 0; c < 7; ++c) GridEphem->Columns()[c]->SetWidth(largeur);
    resize(7 * largeur + largeur + 30, 13 * 21 + 60);
    PlacerDansBureau(this, QRect(QPoint(0, 0), size()));
    // The spin box clamps to its range, so 1400 would show as 1500. The value must be set before
    // Calculer reads it back.
    SpinEditAnnee->setValue(annee != 0 ? annee : AnneeCouranteLocale());
    Calculer();
    show();
}

void TFormQuickEphem::Calculer()
{
    GridEphem->ClearAll();
    OublierErreursEphemeride();
    // Old errors are forgotten first, so that the check after the computation concerns this year
    // alone. When it fails, the grid stays cleared.
    const auto t = EphemerideRapide(SpinEditAnnee->value());
    if (!RechercheCalculable()) return;
    GridEphem->SetRowCount(12);
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 7; ++c) GridEphem->SetCells(c, m, QString::fromStdString(t[m][c]));
}

void TFormQuickEphem::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && SpinEditAnnee->hasFocus()) {
        ProtegerAction([this] { Calculer(); });
        return;
    }
    QWidget::keyPressEvent(e);
}

// It closes as soon as another window becomes active.
void TFormQuickEphem::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    // A deactivation that comes before the window was first active must not close it, hence the
    // flag.
    if (isActiveWindow())
        aEteActive = true;
    else if (aEteActive)
        close();
}
