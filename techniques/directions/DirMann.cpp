/*
 * Dates directions on a logarithmic scale of life, where equal arcs take ever longer as age grows.
 * The window copies the chart data it needs when it is built. A click on the calculate button then
 * turns the chosen date and duration into a span of local Julian days and reads the ticked points
 * and aspects. CalculerDirectionsMann returns the directions of that span sorted by date; they
 * replace the previous ones both in the grid and in Directions, which printing relies on for its
 * row count.
 */
#include "techniques/directions/DirMann.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/directions/FenetresDirections.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "techniques/transits/CalculsTransits.h"
#include "platform/VersQ.h"

VESPRA_FENETRE(TFormDirMann);

namespace {
// Used both to turn ages into dates and dates back into ages; the two conversions must share it
// for the ages shown to agree with the dates.
constexpr double JoursParAn = 365.2422;
}  // namespace

// Age in years for an arc E in radians. The subtraction of 10 makes a null arc fall at birth. With
// k = 0.07666, 120° gives 90k, or 6.9 years, and 240° gives 990k, or 75.9 years.
double AgeMann(double E, double k) { return k * (std::pow(10.0, (E * RadVersDeg + 120) / 120) - 10); }

// The point arrays are used from index 1 to 15, while the aspects run from 0 to 8. J0 and J1 are
// local Julian days, like `jourJulienLocal`, and both ends of the span are included.
std::vector<TDirectionMann> CalculerDirectionsMann(const double longitudes[16], const bool dirigees[16],
                                                   const bool natales[16], const bool aspects[9], double k,
                                                   double jourJulienLocal, double J0, double J1)
{
    std::vector<TDirectionMann> r;
    for (int s : {1, -1})
        for (int n = 1; n <= 15; ++n) {
            if (!natales[n]) continue;
            for (int i = 0; i <= 8; ++i) {
                // Aspects 0 and 8, the conjunction and the opposition, fall on the same degree
                // from either side, so the second pass skips them to avoid duplicates.
                if (!aspects[i] || (s < 0 && (i == 0 || i == 8))) continue;
                for (int c = 1; c <= 15; ++c) {
                    // The conjunction of a point with its own natal place is its starting
                    // position, not an event.
                    if (!dirigees[c] || (i == 0 && c == n)) continue;
                    // The table of angles counts from 1, hence the shift.
                    const double T = NormaliserAngle(longitudes[n] + s * AnglesAspectsExacts[i + 1]);
                    const double E = NormaliserAngle(T - longitudes[c]);
                    // At 270° the smaller lunar constant already gives 135.6 years, beyond the 135
                    // that the form accepts, so longer arcs could not yield a row.
                    if (E > 3 * M_PI / 2) continue;
                    const double J = AgeMann(E, k) * JoursParAn + jourJulienLocal;
                    if (J >= J0 && J <= J1) r.push_back({c, i, n, T, J});
                }
            }
        }
    // Being stable, the sort leaves directions of the same instant in the order the loops produced
    // them.
    std::stable_sort(r.begin(), r.end(), [](const TDirectionMann& a, const TDirectionMann& b) { return a.Jour < b.Jour; });
    return r;
}

// Truncates to whole months: 6.9 years gives "6a 10m", since 0.9 * 12 is 10.8.
std::string TexteAgeMann(double annees)
{
    const int64_t a = Trunc(annees);
    return std::to_string(a) + "a " + FormaterEntierZeros(Trunc((annees - static_cast<double>(a)) * 12), 2) + "m";
}

TFormDirMann::TFormDirMann(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormDirMann");
    setWindowTitle(QString::fromUtf8("Directions logarithmiques selon A.T. Mann"));
    // Copies of the chart globals start here, so that the window keeps working on its own chart if
    // another one is loaded. Index 0 is left unused, as in Positions.
    for (int p = 1; p <= 15; ++p) longitudes[p] = Positions[p][6];
    titre = TitreTheme;
    ligneDateHeure = LigneDateHeure;
    lieu = FicheCourante.Ville + " - " + CoordonneesTexte;
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    JourJulienLocal = JourJulien + FuseauHoraire / 24;
    // Kept as text: comparing it with the field later shows whether the proposed date is still the
    // one entered.
    dateNaissance = VersQ(JdVersDateBarres(JourJulien));

    auto* racine = new QHBoxLayout(this);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);
    Listes = CreerListesDirections(this, QStringLiteral("Vespra S"), 15);
    CheckListDir = Listes.dirigees;
    CheckListNatal = Listes.natales;
    CheckListAspect = Listes.aspects;
    panneau->addLayout(Listes.grille, 1);
    BitBtnSelectAll = new QPushButton(QString::fromUtf8("Tout sélectionner"), this);
    panneau->addWidget(BitBtnSelectAll);
    panneau->addWidget(new QLabel("Date de départ des calculs :", this));
    MaskEditDate = new QLineEdit(this);
    // The `#` position also accepts a sign, which allows a negative year.
    MaskEditDate->setInputMask("99/99/#999;_");
    MaskEditDate->setText(dateNaissance);
    panneau->addWidget(MaskEditDate);
    panneau->addWidget(new QLabel(QString::fromUtf8("Durée (en années) :"), this));
    SpinEditDuree = new QSpinBox(this);
    SpinEditDuree->setRange(1, 135);
    SpinEditDuree->setValue(1);
    panneau->addWidget(SpinEditDuree);
    auto* groupe = new QGroupBox("Constante lunaire  :   ", this);
    auto* lg = new QVBoxLayout(groupe);
    RadioGroupKLune = new QButtonGroup(this);
    const char* items[2] = {" 0.07666", " 0.08085"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(items[i], this);
        RadioGroupKLune->addButton(b, i);
        lg->addWidget(b);
    }
    RadioGroupKLune->button(0)->setChecked(true);
    panneau->addWidget(groupe);
    ButtonCalculer = new QPushButton("Calculer", this);
    BtnImprimer = new QPushButton("Imprimer", this);
    BtnImprimer->setEnabled(false);
    panneau->addWidget(ButtonCalculer);
    panneau->addWidget(BtnImprimer);

    NewGrid = new TKStringGrid(this);
    NewGrid->SetAutoSort(false);
    racine->addWidget(NewGrid, 1);
    const int w = fontMetrics().horizontalAdvance('A');
    const char* titres[7] = {"Dir", "Aspect", "Natal", "Longitude", "Date", "Age", "Jd"};
    // The seventh column, with no width, holds the Julian day. The first four contain glyphs and
    // take the symbol font below.
    const int largeurs[7] = {4 * w, 5 * w, 5 * w, 8 * w, 10 * w, 8 * w, 0};
    TFont symboles = NewGrid->Font();
    symboles.SetName("Vespra S");
    symboles.Size = 12;
    for (int i = 0; i < 7; ++i) {
        TKGridColumn* c = NewGrid->Columns().Add();
        c->SetCaption(titres[i]);
        c->SetWidth(largeurs[i]);
        if (i < 4) c->SetFont(symboles);
    }
    ElargirColonnesAuxTitres(*NewGrid);
    NewGrid->SetRowCount(1);

    // List items count from 0 and points from 1, so these are the Sun, the Moon, the Ascendant and
    // the MC.
    for (int i : {0, 1, 10, 11}) {
        CheckListDir->item(i)->setCheckState(Qt::Checked);
        CheckListNatal->item(i)->setCheckState(Qt::Checked);
    }
    // The five major aspects: conjunction, sextile, square, trine and opposition.
    for (int i : {0, 3, 4, 5, 8}) CheckListAspect->item(i)->setCheckState(Qt::Checked);

    connect(BitBtnSelectAll, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnSelectAllClick(); }); });
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    // idClicked answers to the user's clicks and not to setChecked, so the initial value of
    // ConstanteLunaire has to agree with the button ticked above.
    connect(RadioGroupKLune, &QButtonGroup::idClicked, this,
            [this](int i) { ConstanteLunaire = i == 0 ? 0.07666 : 0.08085; });
    showMaximized();
}

void TFormDirMann::BitBtnSelectAllClick()
{
    // `toutSelectionner` says what the next click will do, not the present state of the lists. It
    // is flipped together with the button's label.
    const bool c = toutSelectionner;
    for (auto* l : {CheckListDir, CheckListNatal, CheckListAspect})
        for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(c ? Qt::Checked : Qt::Unchecked);
    toutSelectionner = !c;
    BitBtnSelectAll->setText(c ? QString::fromUtf8("Désélectionner") : QString::fromUtf8("Tout sélectionner"));
}

void TFormDirMann::ButtonCalculerClick()
{
    const std::string date = MaskEditDate->displayText().toStdString();
    double J0 = 0;
    // The date proposed is the birth date: start at the birth moment itself, so that a birth
    // after noon is not refused its own default.
    if (MaskEditDate->displayText() == dateNaissance) {
        J0 = JourJulienLocal;
    } else {
        int32_t jour, mois, annee;
        if (!LireDateChamp(date, jour, mois, annee, "Date de départ des calculs")) {
            MaskEditDate->setFocus();
            return;
        }
        // Shifted by the same zone as the birth moment, so that the difference between the two is
        // an age.
        J0 = DateVersJd(jour, mois, annee, 0.5) + FuseauHoraire / 24;
    }
    // Start and end ages in years. The end is derived from the start age, so the limit below bears
    // on the age reached and not on the duration alone: 100 years plus 36 is refused.
    const double A0 = (J0 - JourJulienLocal) / JoursParAn;
    const double A1 = A0 + SpinEditDuree->value();
    const double J1 = A1 * JoursParAn + JourJulienLocal;
    if (A1 > 135)
        return (void)AfficherMessage(TypeMessage::Information,
                                     "Choisissez une durée limitée de manière à ne pas dépasser un âge de 135 ans");
    if (A0 < 0)
        return (void)AfficherMessage(TypeMessage::Information, "Choisissez une date supérieure à la date de naissance");
    bool dir[16] = {}, nat[16] = {}, asp[9] = {};
    // A false return stops here, with the previous results still in place.
    if (!LireListesDirections(Listes, dir, nat, asp)) return;
    Directions = CalculerDirectionsMann(longitudes, dir, nat, asp, ConstanteLunaire, JourJulienLocal, J0, J1);
    NewGrid->ClearAll();
    // At least one row is kept, even when nothing was found.
    NewGrid->SetRowCount(std::max<int>(1, int(Directions.size())));
    for (int r = 0; r < int(Directions.size()); ++r) {
        const TDirectionMann& d = Directions[r];
        // Point 1 is the letter A in the symbol font; the aspect glyphs follow one another from
        // 186 in the order of the aspect indexes.
        NewGrid->SetCells(0, r, QChar(64 + d.Dirige));
        NewGrid->SetCells(1, r, QChar(186 + d.Aspect));
        NewGrid->SetCells(2, r, QChar(64 + d.Natal));
        NewGrid->SetCells(3, r, VersQ(FormaterLongitudeGlyphe(d.Cible)));
        NewGrid->SetCells(4, r, VersQ(JdVersDate(d.Jour)));
        NewGrid->SetCells(5, r, VersQ(TexteAgeMann((d.Jour - JourJulienLocal) / JoursParAn)));
        NewGrid->SetCells(6, r, QString::number(d.Jour, 'f', 3));
    }
    NewGrid->update();
    BtnImprimer->setEnabled(true);
}

void TFormDirMann::BtnImprimerClick()
{
    if (Directions.size() > 140)
        return (void)AfficherMessage(TypeMessage::Information, "Limitez le nombre de lignes à 140");
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 7);
    const int h7 = c.TextHeight("A");
    PolicePage(c, "Arial", 9);
    const int dy = (h7 - c.TextHeight("A")) / 2;
    PolicePage(c, symboles, 8);
    const int w = c.TextWidth("a"), lh = Round(1.2 * c.TextHeight("A"));
    int X = 5 * w;
    // Offsets of the six printed fields inside one column of the page, in widths of the symbol
    // font; the hidden Julian day is left out.
    const int decalages[6] = {0, 2 * w, 4 * w, 6 * w, 11 * w, 18 * w};
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 9);
    c.TextOut(X, 2 * lh, VersQ(titre));
    c.TextOut(X, 3 * lh, windowTitle() + "  (Constante lunaire : " + QString::number(ConstanteLunaire, 'f', 5) + ")");
    c.TextOut(X, 4 * lh, VersQ(ligneDateHeure));
    c.TextOut(X, 5 * lh, VersQ(lieu));
    int ligne = 7;
    for (int r = 0; r < int(Directions.size()); ++r) {
        for (int col = 0; col < 6; ++col) {
            // The font changes with the field: symbols for the first four, Arial for the date and
            // age, which are moved by `dy` to sit level with the glyphs.
            PolicePage(c, col < 4 ? symboles : QString("Arial"), col < 4 ? 7 : 9);
            c.TextOut(X + decalages[col], ligne * lh + (col < 4 ? 0 : dy), NewGrid->Cells(col, r));
        }
        // When a column is full, printing resumes at the top, 30 character widths to the right,
        // which has to stay wider than the last offset plus its text.
        if (++ligne > 69) {
            ligne = 7;
            X += 30 * w;
        }
    }
    travail.Terminer();
}

void TFormDirMann::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
