/*
 * Drives one grid through two states: the table of periods computed from the options on the left,
 * and the detail of a single row opened by a double-click. Each period row carries, in columns of
 * zero width, what its expansion needs, so the detail comes from the grid and from the option kept
 * at the last computation. TablePeriodes tells which state is shown and steers both the
 * double-click and the printing: the period table goes out whole, a detail first asks for its
 * rows. The birth day and the title are copied at opening, so that they stay those of the chart
 * the window was opened on.
 */
#include "Aphesis.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Bureau.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/periods/FenetresPeriodes.h"
#include "techniques/periods/PeriodesCalcul.h"

VESPRA_FENETRE(TFormAphesis);


namespace {
const char* const NomTechnique = "Aphesis zodiacales";

// The text comes from FormaterLongitudeGlyphe, hence the same font as the sign buttons. The field
// is for reading only: no computation here takes its value back.
QLineEdit* ChampPart(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFont(QFont(QStringLiteral("Vespra"), 11));
    e->setStyleSheet(QStringLiteral("color: red"));
    return e;
}
}  // namespace

TFormAphesis::TFormAphesis(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Freed on close like every technique window, so that closed ones do not pile up.
    setAttribute(Qt::WA_DeleteOnClose);
    // Copied from the globals now, because both later computations measure from this day and the
    // printed page repeats this title.
    JourNaissance = JourJulien;
    TitreThemeAph = TitreTheme;
    setWindowTitle(QString::fromStdString(TitreTheme) + " - " + QString::fromUtf8(NomTechnique));

    auto* racine = new QHBoxLayout(this);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);
    panneau->addWidget(new QLabel(QString::fromUtf8("Signe de \r\ndépart :"), this));
    QGroupBox* signes = new QGroupBox(this);
    auto* grilleSignes = new QGridLayout(signes);
    RadioGroupStartSign = new QButtonGroup(signes);
    for (int s = 0; s < 12; ++s) {
        auto* b = new QRadioButton(QString(QChar('a' + s)), signes);
        b->setFont(QFont(QStringLiteral("Vespra"), 11));
        // The button's id is the sign counted from 0; the computation takes it plus one, the
        // printed page adds it to the letter 'a'.
        RadioGroupStartSign->addButton(b, s);
        // Two columns of six, filled downwards: s = 7 goes to row 1 of column 1.
        grilleSignes->addWidget(b, s % 6, s / 6);
    }
    RadioGroupStartSign->button(0)->setChecked(true);
    panneau->addWidget(signes);
    panneau->addWidget(new QLabel(QStringLiteral("Nbre de périodes :"), this));
    SpinEditNbrePeriodes = new QSpinBox(this);
    SpinEditNbrePeriodes->setRange(1, 20);
    SpinEditNbrePeriodes->setValue(6);
    panneau->addWidget(SpinEditNbrePeriodes);
    panneau->addWidget(GroupeRadio(this, "Année de :    ", {"360 jours (Valens)", "365.25 jours"}, RadioGroupYearLength));
    panneau->addWidget(GroupeRadio(this, "Capricorne :    ", {"27 années (Valens)", "30 années"}, RadioGroupCapricorne));
    panneau->addWidget(new QLabel(QStringLiteral("Part de Fortune"), this));
    EditPFortune = ChampPart(this);
    panneau->addWidget(EditPFortune);
    panneau->addWidget(new QLabel(QStringLiteral("Part d'Esprit"), this));
    EditPEsprit = ChampPart(this);
    panneau->addWidget(EditPEsprit);
    BtnCalcul = new QPushButton("Calculer", this);
    BtnImprimer = new QPushButton("Imprimer", this);
    panneau->addWidget(BtnCalcul);
    panneau->addWidget(BtnImprimer);
    panneau->addStretch();
    connect(BtnCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculClick(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });

    PanelPrint = new QFrame(this);
    PanelPrint->setFrameShape(QFrame::Panel);
    PanelPrint->setAutoFillBackground(true);
    auto* impression = new QGridLayout(PanelPrint);
    impression->addWidget(new QLabel(QStringLiteral("Imprimer :"), PanelPrint), 0, 0, 1, 2);
    impression->addWidget(GroupeRadio(PanelPrint, "", {"Tout", "Lignes"}, RadioGroupNbreLignes), 1, 0, 1, 2);
    impression->addWidget(new QLabel(QStringLiteral("de :"), PanelPrint), 2, 0);
    EditFrom = new QLineEdit(PanelPrint);
    impression->addWidget(EditFrom, 2, 1);
    impression->addWidget(new QLabel(QString::fromUtf8("à  :"), PanelPrint), 3, 0);
    EditTo = new QLineEdit(PanelPrint);
    impression->addWidget(EditTo, 3, 1);
    BitBtn2 = new QPushButton("OK", PanelPrint);
    BitBtn1 = new QPushButton("Annuler", PanelPrint);
    impression->addWidget(BitBtn2, 4, 0);
    impression->addWidget(BitBtn1, 4, 1);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn1Click(); }); });
    // The panel belongs to no layout: it floats over the window, and only the printing of a detail
    // brings it up.
    PanelPrint->hide();

    GridDates = GrillePeriodes(this, {"N1", "N2", "N3", "N4", "Date", QString::fromUtf8("Durée N2"), "Age",
                                      QString::fromUtf8("Durée N1"), "", "", "", "", ""});
    const int a = QFontMetrics(font()).horizontalAdvance('a');
    // Widths counted in letters. Columns 9 to 12 get 0 and stay out of sight: they hold the start,
    // the two signs and the length that GridDatesDblClick reads back, so their order must match
    // what fills the grid.
    const int largeurs[NbColonnesAphesis] = {7, 7, 7, 7, 18, 12, 12, 12, 6, 0, 0, 0, 0};
    for (int c = 0; c < NbColonnesAphesis; ++c) GridDates->Columns()[c]->SetWidth(largeurs[c] * a);
    GridDates->setMinimumWidth(100 * a);
    // The double-click handler receives no row number, so the row is noted here at each selection.
    GridDates->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { LigneChoisie = row; };
    GridDates->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { GridDatesDblClick(); }); };
    racine->addWidget(GridDates, 1);

    double fortune = 0, esprit = 0;
    // Read once from column 6 of the shared positions; the two fields do not follow a chart
    // computed later.
    PartsFortuneEsprit(Positions[1][6], Positions[2][6], Positions[11][6], ThemeNocturneCourant(6), fortune,
                       esprit);
    EditPFortune->setText(QString::fromStdString(FormaterLongitudeGlyphe(fortune)));
    EditPEsprit->setText(QString::fromStdString(FormaterLongitudeGlyphe(esprit)));
    adjustSize();
    // As tall as the desktop: the grid of periods takes the height.
    PlacerDansBureau(this, QRect(ZoneBureau().topLeft(), QSize(width(), ZoneBureau().height())));
    show();
    // Placed by hand beside the sign group, and only after show(), when the layout has given that
    // group its final geometry.
    PanelPrint->move(signes->geometry().right() + 10, signes->geometry().bottom());
}

TFormAphesis::~TFormAphesis()
{
}

void TFormAphesis::BtnCalculClick()
{
    TablePeriodes = true;
    // Kept in a member so that a row expanded later uses the option its table was computed with,
    // even if the button has been changed since.
    Capricorne30 = RadioGroupCapricorne->checkedId() == 1;
    const double annee = RadioGroupYearLength->checkedId() == 1 ? 365.25 : 360;
    // A detail renames these two columns, so a new table must put their headings back.
    GridDates->Columns()[5]->SetCaption(QString::fromUtf8("Durée N2"));
    GridDates->Columns()[7]->SetCaption(QString::fromUtf8("Durée N1"));
    // The button ids run from 0 to 11 and the signs from 1 to 12: the first button, id 0, asks for
    // sign 1.
    RemplirGrillePeriodes(*GridDates, AphesisPeriodes(RadioGroupStartSign->checkedId() + 1,
                                                      SpinEditNbrePeriodes->value(), annee, Capricorne30,
                                                      JourNaissance));
    GridDates->setFocus();
}

// Replaces the period table by the detail of the selected row. There is no way back but a new
// computation, since the same grid is refilled.
void TFormAphesis::GridDatesDblClick()
{
    // A detail cannot be expanded again, as the flag is false by then. The row is -1 until a first
    // selection, and may lie past the end once a shorter table has been loaded.
    if (!TablePeriodes || LigneChoisie < 0 || LigneChoisie >= GridDates->RowCount()) return;
    // A row without a first cell is no period and has nothing to expand.
    if (GridDates->Cells(0, LigneChoisie).isEmpty()) return;
    // These four values must be read before the grid is refilled, which replaces the row they
    // stand in.
    const double debut = StrToFloat(GridDates->Cells(9, LigneChoisie).toStdString());
    const int s1 = StrToInt(GridDates->Cells(10, LigneChoisie).toStdString());
    const int s2 = StrToInt(GridDates->Cells(11, LigneChoisie).toStdString());
    const int longueur = StrToInt(GridDates->Cells(12, LigneChoisie).toStdString());
    GridDates->Columns()[5]->SetCaption(QString::fromUtf8("Durée N4"));
    GridDates->Columns()[7]->SetCaption(QString::fromUtf8("Durée N3"));
    // Compteur is set by this call; the print panel and its bounds rely on it for as long as the
    // detail is shown.
    RemplirGrillePeriodes(*GridDates, AphesisDetail(debut, s1, s2, longueur, Capricorne30, JourNaissance, Compteur));
    GridDates->setFocus();
    // Changed last: if one of the hidden cells fails to convert, the exception leaves the flag,
    // the headings and the period table as they were.
    TablePeriodes = false;
}

void TFormAphesis::BtnImprimerClick()
{
    if (TablePeriodes) {
        Imprimer();
        return;
    }
    // Proposes the whole detail, rows counted from 1 as the user sees them.
    EditFrom->setText(QStringLiteral("1"));
    EditTo->setText(QString::number(Compteur));
    // Laid out while hidden, the panel would show at its first size, its fields cut off.
    PanelPrint->adjustSize();
    PanelPrint->show();
    PanelPrint->raise();
}

void TFormAphesis::BitBtn2Click()
{
    // Closed before the bounds are read, so a refused range ends with the warning and no panel.
    PanelPrint->hide();
    Imprimer();
}

void TFormAphesis::BitBtn1Click() { PanelPrint->hide(); }

// Gives the first and last rows counted from 0, both included. The outputs are to be used only
// when the result is true.
bool TFormAphesis::LignesAImprimer(int& premiere, int& derniere)
{
    if (TablePeriodes) {
        premiere = 0;
        derniere = GridDates->RowCount() - 1;
        return true;
    }
    if (RadioGroupNbreLignes->checkedId() == 0) {
        premiere = 0;
        // The counter and not the grid's height sets the end; a counter of 0 gives -1, an empty
        // range.
        derniere = Compteur - 1;
        return true;
    }
    // Both bounds are checked before the job begins, so that nothing half printed comes out.
    int de = 0, a = 0;
    // Text that is no whole number raises EConvertError, which becomes a warning here instead of
    // leaving the method.
    try {
        de = StrToInt(EditFrom->text().toStdString());
        a = StrToInt(EditTo->text().toStdString());
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Avertissement, e.what());
        return false;
    }
    if (de < 1 || a < 1 || de > Compteur || a > Compteur) {
        AfficherMessage(TypeMessage::Avertissement,
                        "Les lignes à imprimer doivent être comprises entre 1 et " + IntToStr(Compteur) + ".");
        return false;
    }
    premiere = de - 1;
    derniere = a - 1;
    return true;
}

void TFormAphesis::Imprimer()
{
    int premiere = 0, derniere = -1;
    if (!LignesAImprimer(premiere, derniere)) return;
    const QString depart(QChar('a' + RadioGroupStartSign->checkedId()));
    // Columns 4 to 7 are printed at positions 36, 52, 62 and 72. The headings written below repeat
    // these positions and must move with them.
    ImprimerPeriodes(this, windowTitle(), *GridDates, premiere, derniere, {4, 5, 6, 7}, {36, 52, 62, 72},
                     [this, depart](TPagePeriodes& p) {
                         p.Arial(true);
                         p.Texte(7, 1, QString::fromStdString(TitreThemeAph));
                         p.Arial();
                         p.Texte(7, 2, QString::fromUtf8(NomTechnique) + QString::fromUtf8(" - Signe de départ : "));
                         p.Texte(7, 4, QStringLiteral("Périodes"));
                         p.Texte(36, 4, QStringLiteral("Début"));
                         // Both duration headings stay without a level, because the same page
                         // serves the N2 and N1 durations of the table and the N4 and N3 durations
                         // of a detail.
                         p.Texte(52, 4, QString::fromUtf8("Durée"));
                         p.Texte(62, 4, QStringLiteral("Age"));
                         p.Texte(72, 4, QString::fromUtf8("Durée"));
                         p.Symboles();
                         p.TexteSymboles(36, 2, depart);
                     });
}

void TFormAphesis::keyPressEvent(QKeyEvent* e)
{
    // The help and closing keys are tried first; a key they do not take goes on to the usual
    // handling.
    if (ToucheAideOuFermeture(*this, e, "Aphesis.htm")) return;
    QWidget::keyPressEvent(e);
}
