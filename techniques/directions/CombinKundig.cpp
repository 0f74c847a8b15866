/*
 * Lists the aspects that progressed points, directed angles and transits form at the date of an
 * event. The constructor builds the controls, then FormCreate places them, derives the yearly key
 * and the natal ARMC from the current chart's tables, and shows the window. Each calculation turns
 * the date into an age, fills column 1 of the shared position table and sends pairs of longitudes
 * to TesterPaire, which appends a row for each aspect within orb. Results of successive dates pile
 * up: ligne_ is the next row to write and premier_ says that no date has been calculated since the
 * list was last emptied.
 */
#include "CombinKundig.h"
#include "platform/Bureau.h"

#include "platform/Maintenant.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "core/Angles.h"
#include "drawing/LettresPoints.h"

VESPRA_FENETRE(TFormCombinKundig);

namespace {
// In radians, like the differences it bounds: 0.333 degree.
constexpr double Orbe = 0.005811946;  // 20'
// Numbers 11 and 12 are left out because they stand for the two directed angles, taken from the
// cusps and not from CalculerAstre. The highest number, 13, sets the size of the arrays indexed by
// point.
constexpr uint8_t Points[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};


}  // namespace

TFormCombinKundig::TFormCombinKundig(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Each command opens a new window: the one closed is freed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormCombinKundig");
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* gauche = new QVBoxLayout(Panel1);
    gauche->addWidget(new QLabel(QString::fromUtf8(
        "Entrez une date\npuis cliquez sur\n\"Calculer\"\nPlusieurs dates\npeuvent être\nentrées "), Panel1));
    MaskEditDate = new QLineEdit(Panel1);
    // In a Qt mask, 9 demands a digit and 0 allows a blank, so the year may have fewer than four
    // digits.
    MaskEditDate->setInputMask("99.99.0000; ");
    MaskEditDate->setFixedWidth(100);
    gauche->addWidget(MaskEditDate);
    CheckBoxAspMineurs = new QCheckBox("Inclure aspects mineurs", Panel1);
    gauche->addWidget(CheckBoxAspMineurs);
    ButtonCalculer = new QPushButton("Calculer", Panel1);
    gauche->addWidget(ButtonCalculer);
    ButtonImprimer = new QPushButton("Imprimer", Panel1);
    // No printout of this table exists: the button is there, without an action.
    ButtonImprimer->setEnabled(false);
    gauche->addWidget(ButtonImprimer);
    SpeedButton1 = new QPushButton("Vider la liste", Panel1);
    gauche->addWidget(SpeedButton1);
    gauche->addSpacing(12);
    gauche->addWidget(new QLabel("Clef Duzeve : ", Panel1));
    EditClef = new QLineEdit(Panel1);
    EditClef->setReadOnly(true);
    gauche->addWidget(EditClef);
    gauche->addStretch(1);

    NewGrid = new TKStringGrid(this);
    NewGrid->SetAutoSort(false);
    NewGrid->SetOptions(NewGrid->Options() | goRowSelect);
    {
        TFont f = NewGrid->Font();
        f.Name = "Arial Narrow";
        NewGrid->SetFont(f);
    }
    const struct {
        const char* titre;
        int largeur;
        bool glyphes;
        TAlignment alignement;
    } colonnes[7] = {{"     Heure rectifiée", 200, false, taLeftJustify},
                     {"Date événement", 160, false, taLeftJustify},
                     {"Aspect", 80, true, taCenter},
                     {"Type", 80, false, taCenter},
                     {"P1", 80, true, taCenter},
                     {"P2", 80, true, taCenter},
                     {"Orbe ", 60, false, taRightJustify}};
    for (const auto& c : colonnes) {
        TKGridColumn* col = NewGrid->Columns().Add();
        col->SetCaption(QString::fromUtf8(c.titre));
        col->SetWidth(c.largeur);
        col->SetAlignment(c.alignement);
        // These columns hold letters that the font turns into glyphs; the others keep the grid's
        // text font.
        if (c.glyphes) {
            TFont f = col->Font();
            f.Name = "Vespra S";
            col->SetFont(f);
        }
    }

    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { SpeedButton1Click(); }); });
    FormCreate();
}

void TFormCombinKundig::FormCreate()
{
    // The work area less the window's frame: the grids sized to it need no scroll bar.
    setGeometry(ClientBureau(this));
    setWindowTitle(QString::fromStdString(TitreTheme) + QString::fromUtf8(" : Tests sur événements datés"));
    const int wp = 200;
    Panel1->setGeometry(0, 0, wp, height());
    NewGrid->setGeometry(wp, 0, width() - wp, height());
    // Made smaller by the user, the window keeps its panel down its left side and the listing,
    // which scrolls, beside it.
    setMinimumSize(std::min(width(), wp + 200), std::min(height(), Panel1->minimumSizeHint().height()));
    PlacerALaTaille(*this, [this, largeurPanneau = wp] {
        Panel1->setGeometry(0, 0, largeurPanneau, height());
        NewGrid->setGeometry(largeurPanneau, 0, std::max(1, width() - largeurPanneau), height());
    });
    MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
    ligne_ = 0;
    // Replaces the 200 pixels given when the column was created.
    NewGrid->Columns()[0]->SetWidth(120);
    NewGrid->Columns()[6]->SetWidth(60);
    premier_ = true;

    // Must come first: the cosine below reads the Obliquite it sets.
    CalculerObliquite(JourJulien);
    const double cosE = std::cos(Obliquite);
    const double soleil = Positions[1][6];
    // The key is the right ascension the natal Sun gains over one degree of longitude, used as
    // radians per year of age. Normalising matters when that degree crosses zero: from 359.5 to
    // 0.4 degrees gives 0.9, not -359.1.
    Clef = NormaliserAngle(AscensionDroiteEcliptique(soleil + DegVersRad, cosE) -
                           AscensionDroiteEcliptique(soleil, cosE));
    EditClef->setText(QString::fromStdString(FormaterAngleDMS(Clef)));
    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    // Converted from degrees to radians so that it can be added to Clef times the age.
    ArmcNatal = TempsSideral * DegVersRad;
    show();
}

// Tests one pair, longitudes in radians, against aspects 0 to `dernier` inclusive. The moving
// point comes first, and its retrograde mark follows its letter.
void TFormCombinKundig::TesterPaire(double mobile, double autre, uint8_t pMobile, uint8_t pAutre,
                                    bool retrograde, const char* type, int dernier)
{
    // The separation runs over the whole circle, so each aspect must be sought on both sides.
    const double s = NormaliserAngle(mobile - autre);
    for (int w = 0; w <= dernier; ++w) {
        double A = AnglesAspects[w + 1];
        // Past the half circle the aspect is mirrored. A point at 10 degrees and another at 100
        // are separated by 270, and the 90 degree aspect becomes 270, a difference of 0. For a
        // conjunction, a separation of 359.9 is compared with 360 and gives -0.1.
        if (s > Pi) A = 2 * Pi - A;
        const double diff = s - A;
        if (std::fabs(diff) > Orbe) continue;
        // ligne_ is an index from 0, so the grid needs one row more than its value. Rows already
        // there are reused.
        if (ligne_ >= NewGrid->RowCount()) NewGrid->SetRowCount(ligne_ + 1);
        // Aspect glyphs have consecutive codes from 186 in the order of AnglesAspects: changing
        // that order would show the wrong glyph.
        NewGrid->SetCells(2, ligne_, LettreDePointQ(pMobile) + (retrograde ? "@" : "") + " " +
                                         CarAnsi(static_cast<unsigned char>(186 + w)) + " " + LettreDePointQ(pAutre));
        NewGrid->SetCells(3, ligne_, type);
        NewGrid->SetCells(4, ligne_, QString::fromStdString(FormaterLongitudeGlyphe(mobile)));
        NewGrid->SetCells(5, ligne_, QString::fromStdString(FormaterLongitudeGlyphe(autre)));
        NewGrid->SetCells(6, ligne_, QString::fromStdString(FormaterAngleDMS(diff)));
        ++ligne_;
    }
}

void TFormCombinKundig::ButtonCalculerClick()
{
    // Last aspect index, inclusive: 8 tests nine aspects, 13 tests fourteen.
    const int dernier = CheckBoxAspMineurs->isChecked() ? 13 : 8;
    const std::string date = MaskEditDate->displayText().toStdString();
    int32_t jour, mois, an;
    // A refused date returns before the grid or the tables are touched, with the cursor back in
    // the field.
    if (!ControlerDateSaisie("Date", date, jour, mois, an)) {
        MaskEditDate->setFocus();
        return;
    }
    const double t = DateVersJd(jour, mois, an, 0.5);
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    // Row 0 must exist before the birth moment is written into it, even if no aspect is found.
    if (NewGrid->RowCount() == 0) NewGrid->SetRowCount(1);
    NewGrid->SetCells(0, 0, QString::fromStdString(
                                EcrireInstant(JourJulien + FuseauHoraire / 24, TDateInstant::Points, " - ",
                                              THeureInstant::HMS)));
    // Leaves an empty row between two dates: if the last block ended at row 11, ligne_ is 12 and
    // the new block starts at 13.
    if (!premier_) ++ligne_;
    const int debut = ligne_;

    // One day after birth stands for one year of life: an event 3652.42198 days after it gives an
    // age of 10, hence the positions of the tenth day.
    const double age = (t - JourJulien) / 365.242198;
    const double P = JourJulien + age;
    ColonneCalcul = 1;
    for (uint8_t b : Points) CalculerAstre(b, P);
    // Kept aside because the transits further down write over column 1 of the same table.
    double progresses[14] = {};
    bool retro[14] = {};
    for (uint8_t b : Points) {
        progresses[b] = Positions[b][1];
        // A negative value in column 3 means the point is moving backwards.
        retro[b] = Positions[b][3] < 0;
    }

    // Progressed points to natal points.
    for (int p = 1; p <= 5; ++p)
        for (int n = 1; n <= 13; ++n)
            TesterPaire(progresses[p], Positions[n][6], p, n, retro[p], "P - N", dernier);
    // The angles directed by the solar key.
    const double armc = NormaliserAngle(Clef * age + ArmcNatal);
    // The ARMC and the obliquity go back to degrees for this call, while the rest of the method
    // works in radians.
    CalculerMaisonsArmc('P', 1, armc / DegVersRad, LatitudeLieu, Obliquite / DegVersRad);
    // Cusps 1 and 10 are read once the houses are computed for the directed ARMC; they become
    // points 11 and 12. Column 6 keeps the natal values, so natal comparisons still hold.
    const double angles[2] = {CuspidesRadix[1], CuspidesRadix[10]};
    Positions[11][1] = angles[0];
    Positions[12][1] = angles[1];
    for (int a = 0; a < 2; ++a)
        for (uint8_t n : Points) TesterPaire(angles[a], Positions[n][6], 11 + a, n, false, "P - N", dernier);
    // Progressed points among themselves, then the directed angles to them.
    for (int p = 1; p <= 5; ++p)
        for (int q = p + 1; q <= 10; ++q)
            TesterPaire(progresses[p], progresses[q], p, q, retro[p], "P - P", dernier);
    for (int a = 0; a < 2; ++a)
        for (uint8_t n : Points) TesterPaire(angles[a], progresses[n], 11 + a, n, false, "P - P", dernier);
    // Transits of Mars to Pluto to natal points.
    for (int b = 1; b <= 10; ++b) CalculerAstre(b, t);
    // These positions are for the event's own date t, not the progressed date P, and have just
    // replaced the progressed ones in column 1.
    for (int b = 5; b <= 10; ++b)
        for (int n = 1; n <= 13; ++n)
            TesterPaire(Positions[b][1], Positions[n][6], b, n, Positions[b][3] < 0, "T - N", dernier);

    // The date goes on the first row of the block, and only if an aspect was found: otherwise that
    // row may not exist.
    if (ligne_ > debut) NewGrid->SetCells(1, debut, QString::fromStdString(Copy(date, 1, 10)));
    premier_ = false;
    AjusterColonnesKStringGrid(*NewGrid, 10);
}

void TFormCombinKundig::SpeedButton1Click()
{
    // Grid and counters are reset together, so the next calculation writes from row 0 without a
    // separating row.
    NewGrid->ClearAll();
    ligne_ = 0;
    premier_ = true;
}

void TFormCombinKundig::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
