/*
 * Draws the natal wheel with its houses renumbered for a chosen age, beside a table of house
 * rulers that can be shown, selected by age and printed. The wheel is redrawn through Rafraichir,
 * which puts the window's own copy of the chart back into the shared tables, recomputes it if the
 * settings changed, then draws the wheel and refills the table. Drawing also stores the centre,
 * radii and starting angle with which the house labels are placed, so R1 still at 0 means that
 * nothing has been drawn yet. Printing reads its ages and rulers from the cells of the on-screen
 * table.
 */
#include "techniques/periods/Profections.h"
#include "drawing/EnTetePage.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/Fenetres.h"
#include "platform/Maintenant.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/periods/FenetresProfections.h"
#include "techniques/returns/ImpressionRetours.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "core/FonctionGlyphes.h"


namespace {

// Eight columns of twelve ages: the last cell, column 7 and row 11, stands for 12 × 7 + 11 = 95.
constexpr int AgeMaxTable = 95;


VESPRA_FENETRE(TFormProfections);

}  // namespace

TFormProfections::TFormProfections(QWidget* parent) : QWidget(parent, Qt::Window), radix_(SeparationGlyphes(8))
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(QStringLiteral("Profections"));
    // The copy is taken before any table or drawing work, because RemplirTable and the house ring
    // read the cusps from it and not from the shared tables.
    natal.Prendre();

    Image1 = new TImage(this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->addWidget(new QLabel("Age :", Panel1));
    SpinEditAnnee = new QSpinBox(Panel1);
    SpinEditAnnee->setRange(0, 2500);
    ligne->addWidget(SpinEditAnnee);
    ButtonCalculer = Bouton("Calculer", "Calculer", Panel1);
    ligne->addWidget(ButtonCalculer);
    // Tags 1 and 4, 2 and 5, 3 and 6 make the pairs +1/−1, +5/−5, +10/−10.
    std::array<QPushButton*, 7> paires{};
    // The callback receives the button's place in the row, where plus and minus alternate, and
    // turns it into a tag: places 1, 3, 5 give tags 1, 2, 3 and places 2, 4, 6 give tags 4, 5, 6.
    AjouterBoutonsPas(ligne, Panel1, {"1 an", "5 ans", "10 ans"}, paires,
                      [this](int t) { ProtegerAction([this, t] { SpeedButton1Click(t % 2 ? (t + 1) / 2 : t / 2 + 3); }); });
    // The pointers follow the same mapping: k = 1 stores places 3 and 4, the five-year pair, under
    // tags 2 and 5. Slot 0 stays null, so loops over the buttons start at 1.
    for (int k = 0; k < 3; ++k) {
        BoutonsAge[k + 1] = paires[2 * k + 1];
        BoutonsAge[k + 4] = paires[2 * k + 2];
    }
    BtnTableau = Bouton("Tableau", QString::fromUtf8("Tableau des maîtrises"), Panel1);
    ButtonImprimer = Bouton("Imprimer", "Imprimer", Panel1);
    BitBtnFermer = Bouton("Fermer", "Fermer", Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnTableau, ButtonImprimer, BitBtnFermer}) ligne->addWidget(w);
    DisposerImageEtPanneau(*this, *Image1, *Panel1);

    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(BtnTableau, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnTableauClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtnFermerClick(); }); });

    // Ages counted by calendar years: the current year less the year of birth.
    Age = std::max(0, AnneeCouranteLocale() - StrToInt(Copy(JdVersDate(JourJulien), 7, 4)));
    // This age can be one more than the birthdays passed: for a birth in December 1990 it is
    // already 30 in January 2020.
    SpinEditAnnee->setValue(Age);
    // The copy was taken under the previous type, so it is changed too; otherwise the next
    // Remettre would bring the old type back.
    TypeTheme = "TProf";
    natal.typeTheme = TypeTheme;

    // Eight untitled columns for the ages come first, then twelve titled with the house numbers.
    // The symbol flag is cleared for the age columns, which hold plain digits.
    std::vector<QString> titres(8);
    for (int j = 1; j <= 12; ++j) titres.push_back(QString::fromLatin1(NumerosMaisons[j]));
    std::vector<int> largeurs(20, 3);
    std::vector<bool> symboles(20, true);
    std::fill(symboles.begin(), symboles.begin() + 8, false);
    GridMaitres = GrilleProfection(Image1, titres, largeurs, symboles, 12);
    for (int c = 0; c < 8; ++c) GridMaitres->Columns()[c]->SetWidth(20);
    for (int c = 8; c < 20; ++c) GridMaitres->Columns()[c]->SetWidth(30);
    // Each column counts for one pixel more than the width just set, with 20 pixels over: 168 +
    // 372 + 20 = 560.
    GridMaitres->resize(8 * 21 + 12 * 31 + 20, GridMaitres->height());
    GridMaitres->move(1, 1);
    GridMaitres->hide();
    RemplirTable();
    // Without houses there is no profected house to show nor any ruler to table.
    const bool maisons = SystemeMaisons != 0;
    for (int t = 1; t <= 6; ++t) BoutonsAge[t]->setEnabled(maisons);
    BtnTableau->setEnabled(maisons);

    // R1 is 0 until the first drawing, so a resize that arrives while the window is being built or
    // shown draws nothing; the explicit Rafraichir after show() makes the first picture.
    Image1->OnResize = [this] {
        if (R1 > 0) Rafraichir();
    };
    show();
    Rafraichir();
}

TFormProfections::~TFormProfections()
{
}

// Column c, row r stands for age 12c + r: age 40 is in column 3, row 4. One row of rulers serves
// its eight ages, because the houses come round again every twelve years.
void TFormProfections::RemplirTable()
{
    const auto maitres = TableMaitres(natal.cuspides);
    for (int r = 0; r <= 11; ++r) {
        for (int c = 0; c <= 7; ++c) GridMaitres->SetCells(c, r, QString::number(12 * c + r));
        // A ruler is stored as a letter code for the symbol font: number 1 becomes character 65,
        // number 2 character 66.
        for (int j = 1; j <= 12; ++j) GridMaitres->SetCells(7 + j, r, CarAnsi(static_cast<unsigned char>(64 + maitres[r][j])));
    }
}

// Takes the angular midpoint between cusp i and the next one, house 12 wrapping round to cusp 1,
// at half the depth of the ring. The result holds only once DessinerProfections has set the
// centre, R2, Rmais and Depart.
QPoint TFormProfections::PointEtiquette(int i) const
{
    const float* cuspides = natal.cuspides;
    const double m = MiPointAngulaire(cuspides[i % 12 + 1], cuspides[i]);
    return PointRoue(xc, yc, (R2 + Rmais) / 2, m + Depart);
}

// Works on local copies of the chart and its settings, so that a failure leaves the window's own
// as they were. radix_ is assigned last: after an exception it still describes the older settings,
// and the next call compares against those.
void TFormProfections::Rafraichir()
{
    // The wheel is the natal chart under the settings of the moment: computed again, aside, when
    // they changed since it was drawn, and kept once it is drawn.
    TThemeOuverture ouverture = natal;
    TRadixSelonReglages radix = radix_;
    ouverture.Remettre();
    if (radix.Actualiser()) {
        // The recomputed natal values are read from columns 6 and 5 and copied over columns 1 and
        // 3. Prendre must come after these copies, or the window would keep the earlier chart.
        for (int p = 1; p <= 27; ++p) {
            Positions[p][1] = Positions[p][6];
            Positions[p][3] = Positions[p][5];
        }
        std::copy(CuspidesRadix, CuspidesRadix + 13, Cuspides);
        // The parallels of the aspect grid are read from the chart's declinations.
        std::copy(radix.DeclinaisonsNatales(), radix.DeclinaisonsNatales() + std::size(Declinaisons), Declinaisons);
        ouverture.Prendre();
    }
    const TThemeOuverture avant = natal;
    // natal has to change before the drawing, since ReDessinerMaisons and PointEtiquette read its
    // cusps; the catch block puts the former chart back.
    natal = ouverture;
    try {
        DessinerProfections();
        RemplirTable();
    } catch (...) {
        natal = avant;
        throw;
    }
    radix_ = radix;
}

void TFormProfections::DessinerProfections()
{
    TCanvas& c = Image1->Canvas();
    const int H = Image1->Picture().height(), W = Image1->Picture().width();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Pen.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    const int taille = HauteurEcran() >= 600 ? 10 : 8;
    PolicePage(c, "Arial", taille, CouleurTrait);
    c.Brush.Style = bsClear;
    // A Julian day starts at noon, so 1.5 days are added to make the remainder 0 on a Sunday; the
    // zone, in hours, moves it to the local day. Noon UT on 1 January 2000, day 2451545, gives 6,
    // a Saturday. The 0.00001 day, under a second, keeps a time at midnight from falling into the
    // day before.
    const int jour = static_cast<int>(Trunc(JourJulien + 1.5 + 0.00001 + FuseauHoraire / 24) % 7);
    TEnTetePage enTete = EnTeteDuTheme();
    enTete.date = QString::fromStdString(std::string(NomsJours[jour]) + "  " + LigneDateHeure);
    EcrireEnTetePage(c, enTete, 5, 0, c.TextHeight("A"),
                     {.titre = taille, .lignes = taille, .titreGras = false, .couleur = CouleurTrait});
    PolicePage(c, "Arial", 8, CouleurTrait);
    const int h8 = c.TextHeight("A");
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - c.TextWidth(banniere) - 5, H - 2 * h8, banniere);
    if (SystemeMaisons == 4) {
        const int f = HauteurEcran() >= 600 ? 1 : 0;
        c.TextOut(5, (9 + f) * h8, QString::fromStdString("Asc.      : " + FormaterLongitudeAbrege(Positions[11][1])));
        c.TextOut(5, (10 + f) * h8, QString::fromStdString("M.C.      : " + FormaterLongitudeAbrege(Positions[12][1])));
    }

    const bool maisons = SystemeMaisons != 0;
    // The other radii derive from R1. With houses and a height of 600, R1 is 120, R2 is 144 and
    // Rmais 166, which leaves a ring of 22 pixels for the house numbers; without houses Rmais
    // equals R2 and there is no ring.
    R1 = Arrondi((maisons ? 0.2 : 0.1733) * H);
    R2 = Arrondi(1.2 * R1);
    xc = W - 2 * R2;
    yc = H / 2;
    Rmais = maisons ? Arrondi(1.15 * R2) : R2;
    Depart = static_cast<float>(Pi);
    // With this orientation the Ascendant's longitude plus Depart comes to pi, so the Ascendant
    // sits at the same place on every wheel. This needs houses; without them the starting angle
    // stays at pi.
    if (Orientation == 'o' && maisons) Depart = static_cast<float>(Pi - Positions[11][1]);
    if (Orientation == 'd') Depart = 0;

    DessinerCouronneSignes(c, xc, yc, R1, R2, Depart, 8);
    TaillePolice = 7;
    // The ring must be drawn in CouleurTrait, because the fill of the first profected house stops
    // at that colour.
    CouleurMaisons = CouleurTrait;
    // Comes before the planets and axes, so that the fill spreads in a ring that nothing else has
    // crossed yet.
    if (maisons) ReDessinerMaisons(c);
    const int rg = Arrondi(1.4 * Rmais);
    // The glyphs start from the natal positions this wheel shows, whatever another window left
    // in the glyph sets: the wheel then spreads them for its own glyph size.
    EtalerAstresTheme1(0);
    DessinerPlanetesRoue(c, xc, yc, 0, Rmais, Arrondi(1.1 * Rmais), Arrondi(1.25 * Rmais), rg, 13, CouleurTrait,
                         CouleurFond, Depart);
    DessinerGrilleAspects(c, xc, yc, Arrondi(0.95 * R1), H, 0, 1, 1, HauteurEcran() >= 600 ? 10 : 8, Depart);
    if (AspectsAsteroides) DessinerAspectsAsteroides(c, xc, yc, R1, 1, 1, Depart);
    if (maisons) DessinerAxes(c, xc, yc, Arrondi(0.95 * rg), Rmais, 10, Depart, 1);
    EcrireDegresPlanetes(c, xc, yc, Arrondi(1.1 * Rmais), Arrondi(1.14 * rg), 7, CouleurTrait, CouleurMaisons,
                         CouleurFond, Depart, 1);
    Image1->update();
}

void TFormProfections::ReDessinerMaisons(TCanvas& c)
{
    const std::string texte = "Profections pour " + std::to_string(Age) + " ans";
    // Rafraichir has just restored the shared record from the window's copy, comment included, so
    // the text with the age is written again at each drawing.
    FicheCourante.Comment = Copy(texte, 1, 80);
    setWindowTitle(QString::fromStdString(TitreTheme + " - " + texte));
    c.Pen.Color = CouleurMaisons;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    DessinerRond(c, xc, yc, R2, CouleurMaisons);
    DessinerRond(c, xc, yc, Rmais, CouleurMaisons);
    c.Pen.Color = CouleurMaisons;
    // The cusp lines overrun both circles by one pixel, which closes the corners of each cell;
    // through a gap the fill would leak into the neighbouring houses.
    for (int i = 1; i <= 12; ++i) LigneRadiale(c, xc, yc, R2 - 1, Rmais + 1, natal.cuspides[i] + Depart);
    PolicePage(c, "ARIAL", TaillePolice, CouleurFond != 0 ? 0x010000 : 0xFEFFFF);
    const int dx = c.TextWidth("12") / 2, dy = c.TextHeight("2") / 2;
    for (int i = 1; i <= 12; ++i) {
        const QPoint p = PointEtiquette(i);
        const int n = NumeroProfecte(i, Age);
        // One house in twelve matches: at age 30, natal house 7. The fill comes before the number,
        // which would otherwise be painted over or stand in its way.
        if (n == 1) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clFuchsia;
            c.FloodFill(p.x(), p.y(), CouleurTrait, fsBorder);
        }
        c.Brush.Style = bsClear;
        c.TextOut(p.x() - dx, p.y() - dy, QString::number(n));
        c.Brush.Color = CouleurFond;
    }
}

void TFormProfections::SpeedButton1Click(int tag)
{
    static const int pas[7] = {0, 1, 5, 10, -1, -5, -10};
    // R1 at 0 means that no wheel exists yet, and without houses there is nothing to renumber.
    // Index 0 of the steps is a filler, tags starting at 1.
    if (tag < 1 || tag > 6 || SystemeMaisons == 0 || R1 == 0) return;
    // The profection of an age before birth means nothing: the ages stop at 0.
    const int age = Age;
    Age = std::max(0, Age + pas[tag]);
    // A step draws the whole wheel as the opening and "Calculer" do, under the settings of the
    // moment: houses relabelled over the last picture would stand over its axes and leaders.
    try {
        Rafraichir();
    } catch (...) {
        Age = age;
        throw;
    }
    SpinEditAnnee->setValue(Age);
    // A step also opens the table if it was hidden. The selection comes after Rafraichir has
    // succeeded, so a failed drawing moves neither the spin box nor the selected cell.
    GridMaitres->show();
    SelectionnerAge();
}

void TFormProfections::SelectionnerAge()
{
    // Ages beyond the table have no cell: nothing is selected.
    if (Age < 0 || Age > AgeMaxTable) {
        GridMaitres->clearSelection();
        return;
    }
    // The reverse of the filling in RemplirTable: age 40 selects column 3, row 4.
    GridMaitres->SetCol(Age / 12);
    GridMaitres->SetRow(Age % 12);
    GridMaitres->viewport()->update();
    GridMaitres->setFocus();
}

void TFormProfections::ButtonCalculerClick()
{
    Age = SpinEditAnnee->value();
    Rafraichir();
}

void TFormProfections::BtnTableauClick()
{
    GridMaitres->setVisible(!GridMaitres->isVisible());
    // Steps and new ages may have passed while the table was hidden, so the cell is selected
    // afresh at each showing.
    if (GridMaitres->isVisible()) SelectionnerAge();
}

void TFormProfections::BitBtnFermerClick()
{
    TypeTheme = "Natal";
    close();
}

void TFormProfections::ButtonImprimerClick()
{
    if (!Printer().ExecuterDialogue(this)) return;
    // Another window may have left its own chart in the shared tables, so this one's is put back
    // before the heading is written. A cancelled dialog returns earlier and changes nothing.
    natal.Remettre();
    DocumentPortrait doc;
    TCanvas& c = Printer().Canvas();
    const int PW = Printer().PageWidth(), PH = Printer().PageHeight();
    const int x0 = Arrondi(0.0714 * PW), haut = PH / 20;
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 10);
    const int pas = Arrondi(1.2 * c.TextHeight("Ag"));
    PolicePage(c, "Arial", 11);
    const int d = Arrondi(2.5 * c.TextWidth("A"));
    EcrireEnTetePage(c, EnTeteDuTheme(), x0, haut, pas);
    c.TextOut(x0, haut + 5 * pas, QString::fromUtf8("Profections : table des maîtrises successives"));

    // The table is 20 square cells wide, 8 for ages and 12 for rulers, centred on the page, and 13
    // high with the title row.
    const int e = (PW - 20 * d) / 2, y0 = haut + 7 * pas;
    auto trait = [&c](TColor couleur, int largeur, int x1, int y1, int x2, int y2) {
        c.Pen.Color = couleur;
        c.Pen.Width = largeur;
        Ligne(c, x1, y1, x2, y2);
    };
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Rectangle(e, y0, e + 20 * d, y0 + 13 * d);
    for (int i = 1; i <= 12; ++i) trait(clGray, 1, e, y0 + d * i, e + 20 * d, y0 + d * i);
    // The lines between age columns start below the title row, so that "Ages" spans eight cells;
    // those between ruler columns run the full height, each having its own title.
    for (int i = 1; i <= 7; ++i) trait(clGray, 1, e + d * i, y0 + d, e + d * i, y0 + 13 * d);
    for (int i = 1; i <= 11; ++i) trait(clGray, 1, e + d * (i + 8), y0, e + d * (i + 8), y0 + 13 * d);
    trait(clBlack, 2, e, y0 + d, e + 20 * d, y0 + d);
    trait(clBlack, 2, e + 8 * d, y0, e + 8 * d, y0 + 13 * d);
    c.Pen.Width = 1;

    PolicePage(c, "Times New Roman", 11);
    auto centre = [&c, d](int x, int y, int largeur, const QString& t) {
        c.TextOut(x + (largeur - c.TextWidth(t)) / 2, y + (d - c.TextHeight(t)) / 2, t);
    };
    centre(e, y0, 8 * d, "Ages");
    for (int j = 1; j <= 12; ++j) centre(e + d * (7 + j), y0, d, NumerosMaisons[j]);
    for (int r = 0; r <= 11; ++r) {
        const int y = y0 + d * (r + 1);
        PolicePage(c, "Arial", 11);
        for (int col = 0; col <= 7; ++col) centre(e + d * col, y, d, GridMaitres->Cells(col, r));
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 10);
        // One offset, measured on a single letter of the symbol font, serves all the glyphs of the
        // row.
        const int dx = (d - c.TextWidth("a")) / 2, dy = (d - c.TextHeight("a")) / 2;
        for (int j = 1; j <= 12; ++j) c.TextOut(e + d * (7 + j) + dx, y + dy, GridMaitres->Cells(7 + j, r));
    }
}

void TFormProfections::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Profections.htm")) return;
    QWidget::keyPressEvent(e);
}
