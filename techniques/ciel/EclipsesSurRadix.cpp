/*
 * Searches a chosen span of the native's life for eclipses on natal points and lays the hits out
 * as grid rows that can be printed or turned into a new entry. The constructor copies the current
 * record, natal longitudes and birth instant, so later searches, positions and ages keep to that
 * chart even when the globals move on. A calculation turns the two radio choices into an orb and a
 * start date, calls EclipsesSurRadix and writes the results through AjouterLigne. That method also
 * attaches the instant to the row, which the double-click reads back. Printing works from the
 * grid's cells, so its button stays disabled until a calculation has filled them.
 */
#include "EclipsesSurRadix.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "FenetresCiel.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Avancement.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "data/EnterData.h"


namespace {

// The buttons get ids 0, 1, 2 in the order of `items`, and ButtonCalculClick multiplies by those
// ids, so reordering the texts changes the computed orb or period. The list must not be empty,
// because button 0 is checked unconditionally.
QButtonGroup* Choix(QWidget* parent, QVBoxLayout* l, const char* titre, std::initializer_list<const char*> items)
{
    auto* boite = new QGroupBox(QString::fromUtf8(titre), parent);
    auto* v = new QVBoxLayout(boite);
    auto* groupe = new QButtonGroup(boite);
    int i = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), boite);
        groupe->addButton(b, i++);
        v->addWidget(b);
    }
    // With one button checked from the start, checkedId() does not return -1, which would give a
    // wrong orb and a start before birth.
    groupe->button(0)->setChecked(true);
    l->addWidget(boite);
    return groupe;
}

}  // namespace

TFormEclipsesSurRadix::TFormEclipsesSurRadix(QWidget* parent)
    : QWidget(parent, Qt::Window), fiche(FicheCourante), radix(RadixCourant()), jourNatal(JourJulien)
{
    // Closing destroys the window, so anything needed after close() has to be taken out
    // beforehand.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" - Eclipses solaires et lunaires sur degrés sensibles du Radix"));
    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(185);
    auto* p = new QVBoxLayout(Panel1);
    RadioGroupOrbe = Choix(Panel1, p, "   Orbe des aspects :", {"1°", "1°30'", "2°"});
    RadioGroupPeriode = Choix(Panel1, p, "            Période :", {"0 - 90 ans", "90 - 180 ans", "180 - 270 ans"});
    ButtonCalcul = new QPushButton(QStringLiteral("Calculer"), Panel1);
    BitBtnImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    BitBtnImprimer->setEnabled(false);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    for (QWidget* w : {static_cast<QWidget*>(ButtonCalcul), static_cast<QWidget*>(BitBtnImprimer),
                       static_cast<QWidget*>(BitBtnFermer)})
        p->addWidget(w);
    p->addStretch(1);
    // Columns 0 to 9 are the visible ones and their order is shared with AjouterLigne and
    // ImprimerListe. The eleventh has no width and carries the Julian day as text.
    NewGrid = GrilleCiel(this, {{"Ecl.", 56, "Vespra F", 10},
                                {"PL1", 56, "Vespra F", 10},
                                {"Long. PL1", 70, "Vespra F", 10},
                                {"Aspect", 56, "Vespra F", 10},
                                {"PL2 Radix", 70, "Vespra S", 10},
                                {"Long. PL2", 70, "Vespra F", 10},
                                {"Orbe", 56, "Arial Narrow", 9},
                                {"Date et Heure TU", 150, "Arial Narrow", 9},
                                {"Age", 70, "Arial Narrow", 9},
                                {"Rem", 84, "Arial Narrow", 9},
                                {"", 0, nullptr, 0}});
    // The grid is fixed to its ten visible columns, each with 2 pixels added, plus a margin of 30:
    // with the widths above, 738 + 20 + 30 = 788.
    int largeur = 30;
    for (int c = 0; c <= 9; ++c) largeur += NewGrid->Columns()[c]->Width() + 2;
    NewGrid->setFixedWidth(largeur);
    NewGrid->OnSelectCell = [this](TKStringGrid*, int c, int r, bool&) { NewGridSelectCell(c, r); };
    NewGrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridDblClick(); }); };
    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(Panel1);
    racine->addWidget(NewGrid);
    racine->addStretch(1);
    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
    resize(ZoneSousLaMarge(this).size());
    show();
}

TFormEclipsesSurRadix::~TFormEclipsesSurRadix()
{
}

// The row count taken before AddRow is the index of the new row. Longitude and orb are formatted
// from radians, and the natal longitude comes from the window's own copy.
void TFormEclipsesSurRadix::AjouterLigne(const TEclipseRadix& e)
{
    const int r = NewGrid->RowCount();
    NewGrid->AddRow();
    // NewGridDblClick tests this cell for "$" to tell a solar eclipse from a lunar one, so the two
    // letters are more than display.
    NewGrid->SetCells(0, r, e.Solaire ? "$" : "%");
    NewGrid->SetCells(1, r, e.Solaire ? "A" : "B");
    NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(e.Longitude)));
    // The aspect number is an offset into the symbol font: a conjunction (0) gives character 186,
    // an opposition (8) gives 194.
    NewGrid->SetCells(3, r, QString(QChar(186 + e.Aspect)));
    // Point 1 gives "A" and point 14 gives "N"; the luminary in column 1 uses the same letters.
    NewGrid->SetCells(4, r, QString(QChar(64 + e.Point)));
    NewGrid->SetCells(5, r, VersQ(FormaterLongitudeGlyphe(radix[e.Point])));
    NewGrid->SetCells(6, r, VersQ(FormaterAngleDM(2, e.Orbe)));
    NewGrid->SetCells(7, r, VersQ(EcrireInstant(e.Instant, TDateInstant::Points, " - ", THeureInstant::HM)));
    // Days since birth divided by the length of the tropical year, so 32871.8 days reads as 90
    // years.
    NewGrid->SetCells(8, r, VersQ(FormaterAnneesMois((e.Instant - jourNatal) / 365.242198)));
    NewGrid->SetCells(9, r, VersQ(e.Remarque));
    NewGrid->SetCells(10, r, VersQ(FormatFloat("0.0000", e.Instant)));
    // The instant itself goes with the row, since the text in column 10 is rounded to four
    // decimals, a step of about 8.6 seconds.
    NoterInstantLigne(*NewGrid, r, e.Instant);
}

void TFormEclipsesSurRadix::ButtonCalculClick()
{
    // A click that arrives while a long search is running is dropped before it can touch the grid
    // or the buttons.
    if (TRechercheLongue::EnCours()) return;
    BitBtnImprimer->setEnabled(false);
    // Ids 0, 1 and 2 give 1°, 1.5° and 2°, converted to the radians the search expects.
    const double orbe = (1 + 0.5 * RadioGroupOrbe->checkedId()) * DegVersRad;
    // 32871.79782 days are 90 tropical years, so id 2 starts 180 years after birth. The search
    // itself covers 32940 days, about 68 more than the step, so an eclipse just after a boundary
    // can appear in two neighbouring periods.
    const double debut = jourNatal + 32871.79782 * RadioGroupPeriode->checkedId();
    TEclipsesRadix trouvees;
    {
        // Some 450 eclipse searches: the window stays painted, shows how far it is, and Esc stops
        // it with the eclipses found so far.
        TRechercheLongue recherche(*this);
        // A refused search leaves the previous rows in place, but printing stays disabled.
        if (recherche.Refusee()) return;
        trouvees = EclipsesSurRadix(debut, orbe, radix, recherche.Suivi());
    }
    // The old rows go once the search is over, and the remembered row is reset with them so that a
    // double-click cannot refer to a list that no longer exists.
    NewGrid->SetRowCount(0);
    ligne = -1;
    // When the positions could not be computed, the grid stays empty and printing disabled.
    if (!RechercheCalculable()) return;
    for (const auto& e : trouvees.Solaires) AjouterLigne(e);
    NewGrid->AddRow();  // the empty row between the two lists
    for (const auto& e : trouvees.Lunaires) AjouterLigne(e);
    BitBtnImprimer->setEnabled(true);
}

void TFormEclipsesSurRadix::NewGridSelectCell(int, int row) { ligne = row; }

// Hands the eclipse of the selected row to the entry window, at the place of the record copied on
// opening, and closes this window.
void TFormEclipsesSurRadix::NewGridDblClick()
{
    const std::optional<double> instant = InstantLigne(*NewGrid, ligne);
    // Stops when no row is selected or the row has no instant, as with the empty row between the
    // two lists.
    if (!instant || NewGrid->Cells(0, ligne).isEmpty()) return;
    const bool solaire = NewGrid->Cells(0, ligne) == "$";
    const std::string T = solaire ? "Eclipse solaire du " : "Eclipse lunaire du ";
    const double t = *instant;
    TRelaisInstant relais;
    // The name is held to 36 characters and the comment to 80, the same limits OuvrirThemeA
    // applies to the record.
    relais.nom = Couper(T + JdVersDateBarres(t), 36);
    relais.comment = Couper(TitreTheme + " : " + T + JdVersDateBarres(t), 80);
    relais.jdUT = t;
    relais.lieu = TRelaisInstant::TLieu{fiche.Ville, fiche.Lat, fiche.Long};
    relais.typeTheme = "";
    // The entry window is given this window's parent as owner, because this window is about to be
    // deleted by close().
    QWidget* proprietaire = parentWidget();
    close();
    OuvrirSaisieSurInstant(relais, proprietaire);
}

// Positions are multiples of the width of "A" in the symbol font, and lines are 1.3 times its
// height apart, so the layout follows the resolution of the canvas.
void TFormEclipsesSurRadix::ImprimerListe(TCanvas& c, const std::function<void()>& NouvellePage)
{
    PolicePage(c, "Vespra S", 9);
    const int wA = c.TextWidth("A");
    const int L = static_cast<int>(Round(1.3 * c.TextHeight("A")));
    // Shared by the headings and the rows, which keeps them aligned; the indices are the grid's
    // columns.
    const int x[10] = {4, 7, 10, 15, 18, 21, 26, 31, 42, 49};
    auto tete = [&] {
        PolicePage(c, "Arial", 10);
        c.TextOut(4 * wA, L, VersQ(TitreTheme) + QString::fromUtf8(" - Eclipses solaires et lunaires sur les degrés sensibles du Radix"));
        PolicePage(c, "Arial", 10, 0, fsUnderline);
        const struct {
            int colonne;
            const char* texte;
        } tetes[] = {{0, "Eclipse sur le degré..."}, {3, "Asp."},  {4, " Pt. du Radix "},
                     {6, " Orbe "},                  {7, " Date et heure TU "}, {8, "  Age "}, {9, "Remarque"}};
        for (const auto& t : tetes) c.TextOut(x[t.colonne] * wA, 2 * L, QString::fromUtf8(t.texte));
    };
    tete();
    int numero = 4;
    for (int r = 0; r < NewGrid->RowCount(); ++r) {
        for (int col = 0; col <= 9; ++col) {
            // The font changes twice a row: symbols for columns 0 to 5, plain text from column 6
            // on.
            if (col == 0) PolicePage(c, "Vespra S", 9);
            if (col == 6) PolicePage(c, "Arial", 10);
            c.TextOut(x[col] * wA, numero * L, NewGrid->Cells(col, r));
        }
        ++numero;
        if (numero > 55 && r + 1 < NewGrid->RowCount()) {
            NouvellePage();
            tete();
            numero = 4;
        }
    }
}

void TFormEclipsesSurRadix::BitBtnImprimerClick()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        ImprimerListe(p.Canvas(), [&p] { p.NewPage(); });
    });
}

void TFormEclipsesSurRadix::keyPressEvent(QKeyEvent* e)
{
    if (!ToucheAideOuFermeture(*this, e, "EclipsesSurRadix.htm")) QWidget::keyPressEvent(e);
}

VESPRA_FENETRE(TFormEclipsesSurRadix);
