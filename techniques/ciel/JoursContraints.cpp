/*
 * Lists the Moon's quarters to natal Saturn for a year in civil time, or the returns of the natal
 * Venus-Mars angle, in two grids that share one place in the window. The natal values are copied
 * on opening, and the year comes from the spin box for both searches. Each search clears the
 * earlier ephemeris errors, computes, and then checks that the result is usable before filling its
 * grid. A double-click on a return opens its chart, while printing covers the Moon's quarters. The
 * remaining button methods write research tables to text files and report success as a bool.
 */
#include "JoursContraints.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "FenetresCiel.h"
#include "platform/Maintenant.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"


namespace {
// Indexed by TJourContraint::Quart: conjunction, square, opposition, square. Both squares share
// one glyph, so the printed sign does not tell 90° from 270°.
const char GlypheQuart[4] = {char(186), char(190), char(194), char(190)};
}

// These copies matter because GridRetourDblClick replaces the current chart: ages and searches
// must still refer to the chart the window was opened on. The phase is Venus minus Mars,
// normalised, so Venus at 10° and Mars at 350° give 20° rather than -340°.
TFormJoursContraints::TFormJoursContraints(QWidget* parent)
    : QWidget(parent, Qt::Window), saturne(Positions[7][6]), jourNatal(JourJulien),
      phaseNatale(NormaliserAngle(Positions[4][6] - Positions[5][6]))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(VersQ(TitreTheme) + QStringLiteral(" : jours contraints"));
    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(233);
    auto* p = new QVBoxLayout(Panel1);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(new QLabel(QString::fromUtf8("Année : "), Panel1));
    SpinEditAnnee = new QSpinBox(Panel1);
    SpinEditAnnee->setRange(1900, 2100);
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    SpinEditAnnee->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    ligne->addWidget(SpinEditAnnee);
    p->addLayout(ligne);
    ButtonCalcul = new QPushButton(QStringLiteral("Calculer"), Panel1);
    BitBtnImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    BitBtnImprimer->setEnabled(false);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    Button2 = new QPushButton(QString::fromUtf8("Retour phase Vénus-Mars natal"), Panel1);
    for (QWidget* w : {static_cast<QWidget*>(ButtonCalcul), static_cast<QWidget*>(BitBtnImprimer),
                       static_cast<QWidget*>(BitBtnFermer), static_cast<QWidget*>(Button2)})
        p->addWidget(w);
    p->addStretch(1);
    const char* symboles = "Vespra S";
    NewGrid = GrilleCiel(this, {{"", 120, nullptr, 0}, {"", 150, nullptr, 0}, {"", 64, symboles, 10},
                                {"", 64, symboles, 10}, {"", 64, nullptr, 0}});
    // Starts hidden; ButtonCalculClick and Button2Click each hide one grid and show the other. The
    // "Jd" column is one pixel wide and holds the Julian day as text.
    GridRetour = GrilleCiel(this, {{"Date", 90, nullptr, 0},
                                   {"Heure", 80, nullptr, 0},
                                   {"Vénus", 70, symboles, 10},
                                   {"Mars", 70, symboles, 10},
                                   {"Phase", 100, nullptr, 0},
                                   {"Djd", 50, nullptr, 0},
                                   {"Jd", 1, nullptr, 0},
                                   {"Incertitude", 90, nullptr, 0},
                                   {"", 70, nullptr, 0}});
    GridRetour->Columns()[7]->SetAlignment(taRightJustify);
    GridRetour->hide();
    GridRetour->OnSelectCell = [this](TKStringGrid*, int c, int r, bool&) { GridRetourSelectCell(c, r); };
    GridRetour->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { GridRetourDblClick(); }); };
    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(Panel1);
    racine->addWidget(NewGrid, 1);
    racine->addWidget(GridRetour, 1);
    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button2Click(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
    resize(ZoneSousLaMarge(this).size());
    show();
    SpinEditAnnee->setFocus();
}

TFormJoursContraints::~TFormJoursContraints()
{
}

// Fills the grid with the Moon's quarters of the chosen year. Printing is disabled first and comes
// back once the rows are complete, so a failed calculation leaves an empty grid that cannot be
// printed.
void TFormJoursContraints::ButtonCalculClick()
{
    GridRetour->hide();
    NewGrid->show();
    BitBtnImprimer->setEnabled(false);
    // Cleared before the search so that the check after it answers for this run and not for an
    // earlier one.
    OublierErreursEphemeride();
    const auto lignes = JoursContraints(SpinEditAnnee->value(), saturne);
    NewGrid->SetRowCount(0);
    if (!RechercheCalculable()) return;
    NewGrid->SetRowCount(static_cast<int>(lignes.size()));
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const TJourContraint& l = lignes[r];
        // The weekday comes from civil time, like the date beside it: a quarter at 23h30 UT on a
        // winter Sunday falls at 00h30 on Monday.
        NewGrid->SetCells(0, r, QString::fromUtf8(NomsJours[JourDeLaSemaine(l.Local)]));
        NewGrid->SetCells(1, r, VersQ(EcrireInstant(l.Local, TDateInstant::Points, "  ", THeureInstant::HM)));
        NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(l.Lune)));
        // Moon, aspect, Saturn as three symbol letters. The uchar cast is needed where char is
        // signed: 186 would otherwise be -70 and become a different character.
        NewGrid->SetCells(3, r, QString(QChar('B')) + QChar(uchar(GlypheQuart[l.Quart])) + QChar('G'));
    }
    BitBtnImprimer->setEnabled(true);
}

// Prints from the cells of NewGrid, with weekday and time in the text font and the two symbol
// columns in a smaller one.
void TFormJoursContraints::ImprimerListe(TCanvas& c, const std::function<void()>& NouvellePage)
{
    PolicePage(c, "Vespra S", 7);
    const int h7 = c.TextHeight("A");
    PolicePage(c, "Arial", 10);
    const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
    const int L = static_cast<int>(Round(1.25 * hA));
    // Half the difference in height between the two fonts, added to the symbols' y so that they
    // sit level with the middle of the text.
    const int bas = std::abs(h7 - hA) / 2;
    auto titre = [&] {
        PolicePage(c, "Arial", 10, 0, fsBold);
        c.TextOut(5 * wA, L, VersQ(TitreTheme) + QStringLiteral(" : jours contraignants"));
    };
    titre();
    // Two blocks of 27 rows a page; rows beyond the second block go to the next page.
    for (int r = 0; r < NewGrid->RowCount(); ++r) {
        const int place = r % 54;
        // Row 54 opens the second page; row 0 is excluded because the first page already has its
        // title.
        if (r > 0 && place == 0) {
            NouvellePage();
            titre();
        }
        const int dx = place > 26 ? 43 * wA : 0;
        const int y = 4 * L + (place % 27) * L;
        PolicePage(c, "Arial", 10);
        c.TextOut(dx + 5 * wA, y, NewGrid->Cells(0, r));
        c.TextOut(dx + 15 * wA, y, NewGrid->Cells(1, r));
        PolicePage(c, "Vespra S", 7);
        c.TextOut(dx + 30 * wA, y + bas, NewGrid->Cells(2, r));
        c.TextOut(dx + 36 * wA, y + bas, NewGrid->Cells(3, r));
    }
}

void TFormJoursContraints::BitBtnImprimerClick()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        ImprimerListe(p.Canvas(), [&p] { p.NewPage(); });
    });
}

// Fills the second grid with the returns found over 7300 days, about twenty years, from the chosen
// year.
void TFormJoursContraints::Button2Click()
{
    NewGrid->hide();
    GridRetour->show();
    GridRetour->SetRowCount(0);
    // The old selection is forgotten with the old rows, so a double-click needs a new one.
    ligneRetour = -1;
    OublierErreursEphemeride();
    const auto retours = RetoursVenusMars(SpinEditAnnee->value(), phaseNatale);
    if (!RechercheCalculable()) return;
    // Row 0 shows the natal phase for comparison, which puts return i on row i + 1.
    GridRetour->SetRowCount(static_cast<int>(retours.size()) + 1);
    GridRetour->SetCells(0, 0, QStringLiteral("Ph. natale"));
    GridRetour->SetCells(4, 0, VersQ(FormaterAngleDMS(phaseNatale)));
    for (int i = 0; i < static_cast<int>(retours.size()); ++i) {
        const TRetourVenusMars& r = retours[i];
        const int p = i + 1;
        GridRetour->SetCells(0, p, VersQ(EcrireDateInstant(r.Instant, TDateInstant::Points, THeureInstant::HMS)));
        GridRetour->SetCells(1, p, VersQ(EcrireHeureInstant(r.Instant, THeureInstant::HMS)));
        GridRetour->SetCells(2, p, VersQ(FormaterLongitudeGlyphe(r.Venus)));
        GridRetour->SetCells(3, p, VersQ(FormaterLongitudeGlyphe(r.Mars)));
        GridRetour->SetCells(4, p, VersQ(FormaterAngleDMS(r.Phase)));
        // The first return has no predecessor and carries a negative interval, so its cell stays
        // blank. Other intervals are cut to whole days: 700.9 shows as 700.
        if (r.Intervalle >= 0) GridRetour->SetCells(5, p, QString::number(Trunc(r.Intervalle)));
        GridRetour->SetCells(6, p, VersQ(FormatFloat("0.0000", r.Instant)));
        // Row 0 gets no instant, which is how GridRetourDblClick recognises it as not being a
        // return.
        NoterInstantLigne(*GridRetour, p, r.Instant);
        // What separates the phase reached from the natal one, a measure of how closely the search
        // came to the exact angle.
        GridRetour->SetCells(7, p, VersQ(FormaterAngleDMS(r.Phase - phaseNatale)));
        // The age at the return in tropical years, counted from the birth instant copied on
        // opening; 10957 days give 30.0.
        GridRetour->SetCells(8, p, VersQ(FormatFloat("0.0", (r.Instant - jourNatal) / 365.242198) + " ans"));
    }
}

void TFormJoursContraints::GridRetourSelectCell(int, int row) { ligneRetour = row; }

void TFormJoursContraints::GridRetourDblClick()
{
    const std::optional<double> jd = InstantLigne(*GridRetour, ligneRetour);
    if (!jd) return;  // the natal phase
    // The current chart type is passed on, so the new window is of the same kind. This window
    // stays open, and other returns can be opened from it.
    OuvrirThemeA(*jd, "Retour Vénus Mars", "Retour Vénus Mars", TypeTheme);
}

// Writes the lines under the path CheminFichier gives for `nom`. A failure is shown to the user
// here, so callers just pass the result on.
bool TFormJoursContraints::Ecrire(const char* nom, const std::vector<std::string>& lignes)
{
    std::string erreur;
    if (EcrireFichierTexte(CheminFichier(nom), lignes, &erreur)) return true;
    AfficherMessage(TypeMessage::Erreur, erreur);
    return false;
}

// Reads the conjunction table, then writes it out with the added columns. If the table cannot be
// read, the error is shown and no output is attempted.
bool TFormJoursContraints::Button1Click()
{
    std::vector<std::string> conjonctions;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier("Conj0405.dta"), conjonctions, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    return Ecrire("Conjonctions Venus-Mars 1800-2062 avec longitude.txt", LignesConjonctionsVenusMars(conjonctions));
}

// This export and the two after it use fixed dates and need neither the natal chart nor the year
// in the spin box.
bool TFormJoursContraints::Button3Click() { return Ecrire("Phases Vénus-Mars 2004.data", LignesPhasesVenusMars2004()); }
bool TFormJoursContraints::Button4Click()
{
    return Ecrire("13 février au 10 mars 2022.data", LignesVenusMarsFevrierMars2022());
}
bool TFormJoursContraints::Button5Click() { return Ecrire("Vitesse de Vénus.data", LignesVitesseVenus()); }

void TFormJoursContraints::keyPressEvent(QKeyEvent* e)
{
    if (!ToucheAideOuFermeture(*this, e, "JoursContraints.htm")) QWidget::keyPressEvent(e);
}

VESPRA_FENETRE(TFormJoursContraints);
