/*
 * Lists the major periods of a life and their subdivisions in a grid, and prints whatever the grid
 * currently shows. BtnCalculClick builds the planetary order from the natal longitudes copied at
 * opening and fills the grid with all periods or with one. A double-click on a row of a single
 * period replaces the table with the detail of that sub-period, reusing the stored Sequence.
 * SousPeriode and PeriodeAffichee record which table is in view, and the print heading is chosen
 * from them.
 */
#include "Decennial.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Bureau.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/periods/FenetresPeriodes.h"

VESPRA_FENETRE(TFormDecennial);


TFormDecennial::TFormDecennial(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Freed on close like every technique window, so that closed ones do not pile up.
    setAttribute(Qt::WA_DeleteOnClose);
    JourNaissance = JourJulien;
    for (int p = 1; p <= 7; ++p) Longitudes[p] = Positions[p][6];
    TitreThemeDec = TitreTheme;
    setWindowTitle(QString::fromStdString(TitreTheme) + QString::fromUtf8(" - Décennales"));

    auto* racine = new QHBoxLayout(this);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);
    panneau->addWidget(new QLabel(QString::fromUtf8("Planète de \r\ndépart :"), this));
    QGroupBox* depart = GroupeRadio(this, "", {"A", "B", "C", "D", "E", "F", "G"}, RadioGroupPlanetDepart);
    // The seven letters are shown in the symbol font and stand for planets 1 to 7, which is why
    // BtnCalculClick adds 1 to the checked id.
    for (QAbstractButton* b : RadioGroupPlanetDepart->buttons()) b->setFont(QFont(QStringLiteral("Vespra"), 11));
    panneau->addWidget(depart);
    // The id is used directly as the period number: 0 asks for all of them, 1 to 7 for one. A
    // period of 3870 days is some 10.6 years, hence the first bound.
    panneau->addWidget(GroupeRadio(this, "   Périodes   ",
                                   {"Toutes : N1 + N2", "1 : 0 à 10,6 ans", "2 : 10,6 à 21,2 ans",
                                    "3 : 21,2 à 31,8 ans", "4 : 31,8 à 42,4 ans", "5 : 42,4 à 52,9 ans",
                                    "6 : 52,9 à 63,6 ans", "7 : 63,6 à 75 ans"},
                                   RadioGroupPeriod));
    panneau->addWidget(new QLabel(QString::fromUtf8("   Séquence planétaire"), this));
    EditSequence = new QLineEdit(this);
    EditSequence->setReadOnly(true);
    EditSequence->setFont(QFont(QStringLiteral("Vespra"), 11));
    panneau->addWidget(EditSequence);
    BtnCalcul = new QPushButton("Calculer", this);
    BtnImprimer = new QPushButton("Imprimer", this);
    panneau->addWidget(BtnCalcul);
    panneau->addWidget(BtnImprimer);
    panneau->addStretch();
    connect(BtnCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculClick(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });

    GridDates = GrillePeriodes(this, {"N1", "N2", "N3", "N4", "Date", QString::fromUtf8("Durée"), "Age",
                                      QString::fromUtf8("N° ss-pér.")});
    const int a = QFontMetrics(font()).horizontalAdvance('a');
    // Widths count letters "a", so they follow the window's font. They add up to 68, and the
    // minimum width of 80 leaves room beside them.
    const int largeurs[8] = {4, 4, 4, 4, 18, 12, 12, 10};
    for (int c = 0; c < 8; ++c) GridDates->Columns()[c]->SetWidth(largeurs[c] * a);
    GridDates->setMinimumWidth(80 * a);
    // Selecting a cell only records its row; the double-click handler receives no row and depends
    // on this one.
    GridDates->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { LigneChoisie = row; };
    GridDates->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { GridDatesDblClick(); }); };
    racine->addWidget(GridDates, 1);
    adjustSize();
    // As tall as the desktop: the grid of periods takes the height.
    PlacerDansBureau(this, QRect(ZoneBureau().topLeft(), QSize(width(), ZoneBureau().height())));
    show();
}

TFormDecennial::~TFormDecennial()
{
}

// Sets the state that the double-click and the printing read later. SousPeriode goes back to 0
// because a fresh table shows no detail.
void TFormDecennial::BtnCalculClick()
{
    Sequence = SequencePlanetaire(Longitudes, RadioGroupPlanetDepart->checkedId() + 1);
    QString lettres;
    // Sequence is filled from index 1, and planet 1 becomes "A" (65).
    for (int i = 1; i <= 7; ++i) lettres += QChar(64 + Sequence[i]);
    EditSequence->setText(lettres);
    PeriodeAffichee = RadioGroupPeriod->checkedId();
    SousPeriode = 0;
    UnePeriode = PeriodeAffichee > 0;
    RemplirGrillePeriodes(*GridDates, UnePeriode ? DecennalesPeriode(Sequence, JourNaissance, PeriodeAffichee)
                                                 : DecennalesToutes(Sequence, JourNaissance));
    GridDates->setFocus();
}

void TFormDecennial::GridDatesDblClick()
{
    // Only the table of a single period can be expanded. The row is checked against the current
    // count because LigneChoisie may date from a longer table.
    if (!UnePeriode || LigneChoisie < 0 || LigneChoisie >= GridDates->RowCount()) return;
    const int n = NumeroSousPeriode(GridDates->Cells(7, LigneChoisie).toStdString());
    // A result of 0 leaves the table and SousPeriode unchanged.
    if (n == 0) return;
    SousPeriode = n;
    RemplirGrillePeriodes(*GridDates, DecennalesSousPeriode(Sequence, JourNaissance, n));
    GridDates->setFocus();
}

// Prints all rows of the grid as they stand, without calculating again, so the heading has to
// describe the table in view.
void TFormDecennial::BtnImprimerClick()
{
    ImprimerPeriodes(this, windowTitle(), *GridDates, 0, GridDates->RowCount() - 1, {4, 5, 6}, {36, 52, 62},
                     [this](TPagePeriodes& p) {
                         p.Arial(true);
                         p.Texte(7, 1, QString::fromStdString(TitreThemeDec));
                         p.Arial();
                         p.Texte(7, 2, QString::fromUtf8("Décennales - séquence planétaire : "));
                         QString titre;
                         // The sub-period is tested first: PeriodeAffichee keeps its value while a
                         // detail is shown, and would otherwise give the wrong heading.
                         if (SousPeriode > 0)
                             titre = QString::fromUtf8("Détail de la sous-période journalière (N3 + N4) : ") +
                                     QString::number(SousPeriode);
                         else if (PeriodeAffichee > 0)
                             titre = QString::fromUtf8("Sous-périodes (niveaux N2 + N3) : ") +
                                     QString::number(PeriodeAffichee);
                         else
                             titre = QString::fromUtf8("Périodes générales et spécifiques (niveaux N1 + N2)");
                         p.Texte(7, 3, titre);
                         p.Symboles();
                         // The glyphs go on the same line as the Arial label, so the font is
                         // switched just before them.
                         p.TexteSymboles(36, 2, EditSequence->text());
                     });
}

void TFormDecennial::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Decenniales.htm")) return;
    QWidget::keyPressEvent(e);
}
