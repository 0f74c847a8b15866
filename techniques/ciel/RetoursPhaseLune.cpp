/*
 * Finds the moments in a chosen year when the Moon is again as far from the Sun as in the natal
 * chart, and lists them in a small dialog. The natal angle is measured once, in the constructor,
 * and each calculation searches with that stored value. A calculation rebuilds the grid and ties
 * the exact instant to each row it fills. Selecting a cell only remembers its row; a double-click
 * then takes the instant tied to that row and opens a chart on it.
 */
#include "RetoursPhaseLune.h"
#include "platform/Bureau.h"
#include "platform/Maintenant.h"

#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "CielCalculs.h"
#include "FenetresCiel.h"
#include "app/AffSmpl.h"
#include "app/FenetreDeLaCommande.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"


// The angle is in radians and wrapped to one turn: a Moon at 20° and a Sun at 350° differ by
// -330°, which becomes 30°.
TFormRetoursPhaseLune::TFormRetoursPhaseLune(QWidget* parent, TFormAffSmpl* fenetreTheme)
    : QDialog(parent), phase(NormaliserAngle(Positions[2][6] - Positions[1][6])), fenetreTheme_(fenetreTheme)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Retours phase soli-lunaire natale"));
    auto* ligneHaut = new QHBoxLayout;
    ligneHaut->addWidget(new QLabel(QString::fromUtf8("Année :"), this));
    SpinEditAnneePhase = new QSpinBox(this);
    // The box accepts 0, but the calculation refuses it through ControlerAnneeNonNulle.
    SpinEditAnneePhase->setRange(0, 2100);
    SpinEditAnneePhase->setValue(AnneeCouranteLocale());
    ligneHaut->addWidget(SpinEditAnneePhase);
    BtnCalculPhaseLuneMensuelles = new QPushButton(QStringLiteral("Calculer"), this);
    BtnCalculPhaseLuneMensuelles->setToolTip(QStringLiteral("Calculer"));
    ligneHaut->addWidget(BtnCalculPhaseLuneMensuelles);
    BtnClose = new QPushButton(QStringLiteral("Fermer"), this);
    ligneHaut->addWidget(BtnClose);
    auto* ligneDistance = new QHBoxLayout;
    ligneDistance->addWidget(new QLabel(QStringLiteral("Distance Lune-Soleil natal : "), this));
    // Degrees are for display only; the search uses the unrounded angle in radians.
    LabeledEdit1 = new QLineEdit(VersQ(FormaterDegresMinutes(phase * RadVersDeg)), this);
    LabeledEdit1->setReadOnly(true);
    ligneDistance->addWidget(LabeledEdit1);
    NewGrid = GrilleCiel(this, {{"  Date et heure TU", 150, nullptr, 0},
                                {"A", 80, "Vespra S", 10},
                                {"B", 80, "Vespra S", 10},
                                {"", 1, nullptr, 0}});
    // The header letters take the symbol font of their columns, so they show as glyphs above the
    // Sun and Moon longitudes.
    for (int c : {1, 2}) NewGrid->Columns()[c]->SetHeaderFont(NewGrid->Columns()[c]->Font());
    NewGrid->SetRowCount(14);
    NewGrid->OnSelectCell = [this](TKStringGrid*, int c, int r, bool&) { NewGridSelectCell(c, r); };
    NewGrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridDblClick(); }); };
    auto* racine = new QVBoxLayout(this);
    racine->addLayout(ligneHaut);
    racine->addLayout(ligneDistance);
    racine->addWidget(NewGrid);
    connect(BtnCalculPhaseLuneMensuelles, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { BtnCalculPhaseLuneMensuellesClick(); }); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::close);
    setFixedSize(360, 460);
    // Under the memo of its chart window, kept inside the screen.
    int haut = 100;
    if (fenetreTheme_ && fenetreTheme_->Memo1) {
        const QWidget* memo = fenetreTheme_->Memo1;
        haut = memo->mapToGlobal(QPoint(0, memo->height())).y() + 50;
    }
    const QRect ecran = ZoneBureau();
    // The size must be fixed before this, since height() sets the lower limit. With a screen from
    // 0 to 1079 and a height of 460, a wanted 750 becomes 619. The inner max keeps the upper bound
    // from falling below the lower one on a very short screen, which std::clamp requires.
    haut = std::clamp(haut, ecran.top(), std::max(ecran.top(), ecran.bottom() - height()));
    move(ecran.left() + 10, haut);
}

TFormRetoursPhaseLune::~TFormRetoursPhaseLune()
{
}

void TFormRetoursPhaseLune::BtnCalculPhaseLuneMensuellesClick()
{
    // A refused year leaves the previous list and selection as they were.
    if (!ControlerAnneeNonNulle(SpinEditAnneePhase->value())) return;
    // Earlier ephemeris errors are dropped first, so that the check after the search concerns this
    // search alone.
    OublierErreursEphemeride();
    const auto retours = RetoursPhaseLune(SpinEditAnneePhase->value(), phase);
    NewGrid->SetRowCount(0);
    // Passing through zero rows discards the old cells; otherwise a row with no return found would
    // keep its former text.
    NewGrid->SetRowCount(14);
    ligne = -1;
    if (!RechercheCalculable()) return;
    for (int r = 0; r < static_cast<int>(retours.size()); ++r) {
        const TRetourPhase& l = retours[r];
        // A return that was not found leaves its row blank, and the later ones keep their own
        // rows.
        if (!l.Trouve) continue;
        NewGrid->SetCells(0, r, VersQ(EcrireInstant(l.Instant, TDateInstant::Points, "  ", THeureInstant::HM)));
        NewGrid->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(l.Soleil)));
        NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(l.Lune)));
        NewGrid->SetCells(3, r, VersQ(FormatFloat("0.00000", l.Instant)));
        // The double-click relies on this instant, not on the rounded text of the cells.
        NoterInstantLigne(*NewGrid, r, l.Instant);
    }
    calcule = true;
}

void TFormRetoursPhaseLune::NewGridSelectCell(int, int row) { ligne = row; }

void TFormRetoursPhaseLune::NewGridDblClick()
{
    // No chart opens before a first successful calculation, or when the selected row has no
    // instant.
    const std::optional<double> jd = InstantLigne(*NewGrid, ligne);
    if (!calcule || !jd) return;
    OuvrirThemeA(*jd, TitreTheme, "Retour de la phase lunaire radicale", "RSL");
    raise();
    activateWindow();
}

void TFormRetoursPhaseLune::closeEvent(QCloseEvent* e)
{
    calcule = false;
    // The guarded pointer reads as null if the chart window has been destroyed in the meantime.
    if (fenetreTheme_) fenetreTheme_->setFocus();
    QDialog::closeEvent(e);
}

// A modal box: the registry runs it on the chart its command prepared, and frees it.
static const bool enregistrementRetoursPhaseLune = EnregistrerFenetre(
    "TFormRetoursPhaseLune", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        // The pointer form of any_cast gives null instead of throwing when the command passed
        // something else; the dialog then opens without a chart window.
        const auto* commande = std::any_cast<TOuvertureFenetreTheme>(&ouverture);
        return DialogueModal(new TFormRetoursPhaseLune(proprietaire, commande ? commande->fenetre.data() : nullptr));
    });
