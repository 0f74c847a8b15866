/*
 * Shows the fixed stars of a chart in tables of positions, conjunctions, parans, planet times,
 * heliacal dates and stars on the angles at birth, and prints the parans and the conjunctions.
 * Opening the window copies the chart's epoch and Julian day, runs the parans and, when they
 * succeed, the heliacal stars. The parans settle the start of the day, the event times of stars
 * and planets and the sunrise of the birth; the risings page and the heliacal rows reuse these and
 * so wait for `paransCalcules`. The star list is read anew for each computation, and one positions
 * table serves both the positions page and the risings.
 */
#include "techniques/points/Etoiles.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/OutilsThemeGrilles.h"
#include "core/Angles.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "core/ActionProtegee.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/points/FenetresPoints.h"

VESPRA_FENETRE(TFormEtoiles);


namespace {

// Events are numbered from 1 (rising, culmination, setting, nadir), so slot 0 stays empty. The
// same number picks a column in the tables, which ties this order to the column arithmetic of the
// risings and the parans.
const char* const LibellesEvenementsEtoile[5] = {"", "Lever", "Culmin", "Coucher", "Nadir"};
const char* const LibellesNaissance[5] = {"", "Lever", "Culmination", "Coucher", "Nadir"};
// Indexed by the point numbers of the chart: 1 to 10 are the planets, 11 the Ascendant and 12 the
// MC. The accent in "Vén" is why readers convert it from UTF-8.
const char* const AbregesPoints[13] = {"", "Sol", "Lun", "Mer", "Vén", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Asc", "MC"};
// In the order of the four radio buttons, since the checked button's index selects the label.
const char* const LibellesDepart[4] = {"Lever Soleil", "Coucher Soleil", "Minuit local", "Midi local"};

// Hidden sort keys of the positions table: the right ascension in degrees and the rising's
// Julian day, zero-padded so that text order is numeric order (circumpolar stars, with no
// rising, first).
constexpr int ColCleAD = 14, ColCleLever = 15;

int ArrondiEt(double x) { return static_cast<int>(std::lround(x)); }

QString QEt(const std::string& s) { return QString::fromStdString(s); }

// Sixteen characters with six decimals leave nine digits before the point: 83.5 becomes
// "000000083.500000" and 2451545.25 becomes "002451545.250000". The order of the texts follows the
// numbers for values from 0 up; a negative one would break it.
QString CleNumerique(double x)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%016.6f", x);
    return QString::fromLatin1(tampon);
}

// Local clock time of an event: "dd-mm hh'h'mm'm'ss"; "-" when there is none.
QString HeureLocaleEvenement(double jd, double fuseauJours)
{
    // Zero stands for "no such event" and is tested before the zone is added, because 0 plus a
    // zone would be written as a real date. The zone is in days: one hour east is 1/24, about
    // 0.0417.
    if (jd == 0) return "-";
    const double t = jd + fuseauJours;
    return QEt(EcrireInstant(t, TDateInstant::JourMoisTiret, " ", THeureInstant::HMS));
}

// Builds one column per title, in the order given, so a column's number in the calls that fill the
// grid is its place in this list. Widths are set later, when the window is laid out.
TKStringGrid* NouvelleGrilleEtoiles(QWidget* parent, const std::vector<const char*>& titres)
{
    auto* g = new TKStringGrid(parent);
    for (const char* t : titres) g->Columns().Add()->SetCaption(QString::fromUtf8(t));
    return g;
}

void ColonneSymbolesEtoiles(TKStringGrid* g, int c, bool centre)
{
    // The font is taken as a copy, changed by name alone and put back, which keeps the column's
    // size and style. "Vespra" is used when the settings name no symbol font.
    TFont f = g->Columns()[c]->Font();
    f.Name = QEt(NomPoliceSymboles.empty() ? std::string("Vespra") : NomPoliceSymboles);
    g->Columns()[c]->SetFont(f);
    if (centre) g->Columns()[c]->SetAlignment(taCenter);
}

// Widths are given in letters and multiplied by the width of an 'A' in the grid's font: 17 letters
// of 9 pixels make 153. The loop ends at the shorter of the list and the columns, so a list that
// is too short leaves the last columns as they were.
void LargeursColonnesEtoiles(TKStringGrid* g, const std::vector<int>& lettres)
{
    const int a = QFontMetrics(g->font()).horizontalAdvance('A');
    for (size_t c = 0; c < lettres.size() && static_cast<int>(c) < g->Columns().Count(); ++c)
        g->Columns()[static_cast<int>(c)]->SetWidth(lettres[c] * a);
    ElargirColonnesAuxTitres(*g);
}

// A page's title within the width left to it: a long list path loses its middle.
QString TitreDansPage(TCanvas& c, const QString& titre, int x)
{
    // Measured in the font the canvas holds at the moment, so the caller sets the title's font
    // first. The margin `x` is taken off on both sides.
    return QFontMetrics(c.PoliceQt()).elidedText(titre, Qt::ElideMiddle, c.ClipRect().Width() - 2 * x);
}

// Returns the index of the new last row, ready for the cell calls that follow.
int AjouterLigneEtoiles(TKStringGrid* g)
{
    g->AddRow();
    return g->RowCount() - 1;
}

}  // namespace

TFormEtoiles::TFormEtoiles(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormEtoiles");
    setWindowTitle("Etoiles fixes");

    PanelBas = new QFrame(this);
    PanelBas->setFrameShape(QFrame::Panel);
    BtnPositions = new QPushButton(QString::fromUtf8("Positions étoiles"), PanelBas);
    LabelOrbe = new QLabel("Orbe : ", PanelBas);
    EditOrbe = new QLineEdit("1.0", PanelBas);
    // One digit, a point and one digit let values up to 9.9 be typed, so the limit of 2° is
    // checked when the conjunctions are asked for.
    EditOrbe->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]\\.[0-9]"), EditOrbe));
    EditOrbe->setMaxLength(3);
    BtnConjonctions = new QPushButton("Conjonctions", PanelBas);
    BtnLevers = new QPushButton("Levers, couchers....", PanelBas);
    BtnParans = new QPushButton("Parans", PanelBas);
    BtnImprimer = new QPushButton("Imprimer", PanelBas);
    BtnFermer = new QPushButton("Fermer", PanelBas);

    PanelOptions = new QFrame(this);
    PanelOptions->setFrameShape(QFrame::Panel);
    RadioGroupDepart = new QGroupBox(QString::fromUtf8("Départ"), PanelOptions);
    auto* radios = new QVBoxLayout(RadioGroupDepart);
    const char* const choix[4] = {"Lever Soleil précédent", "Coucher Soleil précédent", "Minuit local", "Midi local"};
    for (int k = 0; k < 4; ++k) {
        RadioDepart[k] = new QRadioButton(QString::fromUtf8(choix[k]), RadioGroupDepart);
        radios->addWidget(RadioDepart[k]);
    }
    // Sunrise is the default start, and it must be checked before FormCreate runs the first parans
    // at the end of the constructor.
    RadioDepart[0]->setChecked(true);
    LabelOrbeParans = new QLabel("Orbe des Parans en minutes de temps :", PanelOptions);
    SpinOrbeParans = new QSpinBox(PanelOptions);
    SpinOrbeParans->setRange(1, 8);
    SpinOrbeParans->setValue(4);
    BtnActualiser = new QPushButton("Actualiser", PanelOptions);
    SpeedHeliaque = new QToolButton(PanelOptions);
    SpeedHeliaque->setText(QString::fromUtf8("Hél."));
    SpeedHeliaque->setToolTip(QString::fromUtf8("Levers et couchers héliaques"));
    SpeedPlanetes = new QToolButton(PanelOptions);
    SpeedPlanetes->setText("F");
    SpeedPlanetes->setFont(QFont(QEt(NomPoliceSymboles.empty() ? std::string("Vespra") : NomPoliceSymboles), 12));
    SpeedPlanetes->setToolTip(QString::fromUtf8("Levers des planètes"));
    GridNaissance = NouvelleGrilleEtoiles(PanelOptions, {"Etoile à la naissance", "  au ", "Orbe", ""});
    BtnListe = new QPushButton("Liste toiles", PanelOptions);
    BtnListe->setToolTip(QString::fromUtf8("Crée une liste d'étoiles personnalisée"));
    BtnRecalculer = new QPushButton("Recalculer", PanelOptions);
    BtnRecalculer->setToolTip(QString::fromUtf8("Recalcule les parans après modification de la liste d'étoiles"));
    // Lies exactly where the list button lies; the two take turns, this one appearing once the
    // list window has been opened.
    BtnRecalculer->hide();

    // The two untitled columns at the end, 14 and 15, hold the numeric sort keys and get a width
    // of 0.
    GridPositions = NouvelleGrilleEtoiles(this, {"Nom", "Constellation", "Localisation", "Asc. droite", "Déclinaison", "Nature",
                                          "Longit", "Non vis.", "Tjrs vis.", "Lev + Cou", "Lever", "Culmin", "Coucher",
                                          "Nadir", "", ""});
    ColonneSymbolesEtoiles(GridPositions, 5, false);
    ColonneSymbolesEtoiles(GridPositions, 6, false);
    GridConjonctions = NouvelleGrilleEtoiles(this, {"Planète", "AD ou L", "Etoile", "Constellation", "Localisation", "Nature", "Position"});
    ColonneSymbolesEtoiles(GridConjonctions, 5, true);
    GridParans = NouvelleGrilleEtoiles(this, {"Situation", "Etoile", "Constellation", "Asc", "MC", "Dsc", "FC", " Orbe",
                                       "Magnitude", "Mots-clé", "Trier"});
    for (int c = 3; c <= 6; ++c) ColonneSymbolesEtoiles(GridParans, c, true);
    GridPlanetes = NouvelleGrilleEtoiles(this, {"Planète", "au", "Date", "Heure (loc)"});
    ColonneSymbolesEtoiles(GridPlanetes, 0, true);
    GridHeliaque = NouvelleGrilleEtoiles(this, {"Lever hél.", "Etoile", "Coucher hél.", "Magn.", "Lat. zod.", "Déclinaison"});
    // The event filter lets Escape and F1 reach the window while a table has the focus. The plain
    // sort set here on a header click is replaced just below for the positions table.
    for (TKStringGrid* g : {GridPositions, GridConjonctions, GridParans, GridPlanetes, GridHeliaque, GridNaissance}) {
        g->SetAutoSort(true);
        g->installEventFilter(this);
        g->OnHeaderClick = [g](TKStringGrid*, int) { g->Sort(); };
    }
    // The right ascension and the rising sort on their numeric keys, not on their texts.
    GridPositions->OnHeaderClick = [this](TKStringGrid* g, int col) {
        // A click on column 3 sorts on key column 14 and a click on column 10 on key column 15;
        // the other columns sort on their own texts. The clicked column's direction is handed on
        // to the key.
        const int cible = col == 3 ? ColCleAD : col == 10 ? ColCleLever : -1;
        if (cible >= 0) TrierSurCle(g, cible, g->Columns()[col]->SortOrder());
        else g->Sort();
    };
    // The planet and heliacal tables lie over the right part of the parans table; a click on what
    // is still visible of it uncovers the rest.
    GridParans->OnClick = [this](TKStringGrid*) {
        GridPlanetes->hide();
        GridHeliaque->hide();
    };

    // Ties a button to a method of the window, run inside ProtegerAction. The method pointer is
    // captured by value because the click comes long after this lambda's argument is gone.
    auto relier = [this](QAbstractButton* b, void (TFormEtoiles::*action)()) {
        connect(b, &QAbstractButton::clicked, this, [this, action] {
            DebutActionUtilisateur();
            ProtegerAction([this, action] { (this->*action)(); });
        });
    };
    relier(BtnPositions, &TFormEtoiles::BtnPositionsClick);
    relier(BtnConjonctions, &TFormEtoiles::BtnConjonctionsClick);
    relier(BtnLevers, &TFormEtoiles::BtnLeversClick);
    relier(BtnParans, &TFormEtoiles::BtnParansClick);
    // Refreshing and asking for the parans are the same action: both read the start and the orb
    // from the options again.
    relier(BtnActualiser, &TFormEtoiles::BtnParansClick);
    relier(BtnImprimer, &TFormEtoiles::BtnImprimerClick);
    relier(BtnListe, &TFormEtoiles::BtnListeClick);
    relier(BtnRecalculer, &TFormEtoiles::BtnRecalculerClick);
    // Closing also destroys the window, through the WA_DeleteOnClose attribute set above.
    connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
    connect(SpeedHeliaque, &QToolButton::clicked, this, [this] { ProtegerAction([&] {
        GridHeliaque->show();
        GridHeliaque->raise();
        GridPlanetes->hide();
    }); });
    connect(SpeedPlanetes, &QToolButton::clicked, this, [this] { ProtegerAction([&] {
        GridPlanetes->show();
        GridPlanetes->raise();
        GridHeliaque->hide();
    }); });
    FormCreate();
}

TFormEtoiles::~TFormEtoiles()
{
}

// The order matters: the epoch and the birth's Julian day are copied from the current chart before
// anything computes with them, and the window gets its place before Disposer, which reads its
// width and height. The heliacal stars come after the parans because they need the sunrise and the
// star times found there.
void TFormEtoiles::FormCreate()
{
    EpoqueEtoiles = CalculerEpoqueEtoiles(FicheCourante, Obliquite);
    JourNaissance = JourJulien;
    PlacerDansBureau(this, ZoneBureau());
    Disposer();
    GridPlanetes->hide();
    GridHeliaque->hide();
    GridPositions->hide();
    GridConjonctions->hide();
    show();
    BtnParansClick();
    if (paransCalcules) CalculLeversHeliaques();
    // BtnParansClick writes its title before it reads the list, so the path is known only now and
    // the title is written again.
    setWindowTitle(QEt(TitreTheme) + " : Parans des étoiles fixes. Liste : " + QEt(cheminListe));
}

// Places the parts for the present size, sets the least size, hands the placing to PlacerALaTaille
// and gives the columns their widths.
void TFormEtoiles::Disposer()
{
    PlacerALaTailleEtoiles();
    // Made smaller by the user, the window keeps the bottom row, the options' row and a strip of
    // the grids whole.
    {
        int w = 0;
        for (QWidget* b : {static_cast<QWidget*>(BtnPositions), static_cast<QWidget*>(BtnConjonctions),
                           static_cast<QWidget*>(BtnLevers), static_cast<QWidget*>(BtnParans)})
            w = std::max(w, b->sizeHint().width());
        // The width of the options that stand right of the birth table: the radio group, the orb's
        // label and its spin box, with room between them.
        const int options = RadioGroupDepart->sizeHint().width() + 20 + LabelOrbeParans->sizeHint().width() + 60;
        const int hb = BtnPositions->sizeHint().height() + 10;
        // The options begin at 3/5 of the width and so own 2/5 of it, hence the factor 5/2:
        // options of 400 pixels ask for 1004, of which 402 remain to the right of 602. The 16
        // pixels beside the seven buttons leave 2 for each of the eight gaps. Taking the smaller
        // of this and the present size keeps the minimum from enlarging the window.
        setMinimumSize(std::min(width(), std::max(7 * w + 16, options * 5 / 2 + 4)), std::min(height(), hb + 170 + 120));
    }
    PlacerALaTaille(*this, [this] { PlacerALaTailleEtoiles(); });
    LargeursColonnesEtoiles(GridNaissance, {22, 17, 8, 30});
    LargeursColonnesEtoiles(GridPositions, {17, 12, 22, 9, 9, 5, 6, 7, 7, 8, 12, 12, 12, 12, 0, 0});
    LargeursColonnesEtoiles(GridConjonctions, {6, 6, 14, 12, 18, 5, 8});
    LargeursColonnesEtoiles(GridParans, {7, 14, 12, 3, 3, 3, 3, 6, 6, 30, 7});
    LargeursColonnesEtoiles(GridPlanetes, {6, 17, 12, 17});
    LargeursColonnesEtoiles(GridHeliaque, {10, 16, 11, 6, 10, 10});
}

// Computes each position from the window's width and height, so it can run again at a new size. It
// only places: which tables are visible is left to the buttons' methods.
void TFormEtoiles::PlacerALaTailleEtoiles()
{
    const int W = width(), H = height();
    // Every item as wide as the widest caption, so that none is cut.
    int w = 0;
    for (QWidget* b : {static_cast<QWidget*>(BtnPositions), static_cast<QWidget*>(BtnConjonctions),
                       static_cast<QWidget*>(BtnLevers), static_cast<QWidget*>(BtnParans)})
        w = std::max(w, b->sizeHint().width());
    const int hb = BtnPositions->sizeHint().height() + 10;
    PanelBas->setGeometry(0, H - hb, W, hb);
    // Seven items have eight gaps around them: a width of 1000 with items of 120 leaves 160, so 20
    // per gap. When there is no room the gap is 0, not negative.
    const int g = std::max(0, (W - 7 * w) / 8);
    QWidget* items[7] = {BtnPositions, LabelOrbe, BtnConjonctions, BtnLevers, BtnParans, BtnImprimer, BtnFermer};
    int x = g;
    for (QWidget* it : items) {
        it->setGeometry(x, 5, w, hb - 10);
        x += w + g;
    }
    // The label was given a full slot by the loop; it is cut to its text here so that the orb's
    // field fits in the same slot, just behind it.
    LabelOrbe->setGeometry(LabelOrbe->x(), 5, LabelOrbe->sizeHint().width(), hb - 10);
    EditOrbe->setGeometry(LabelOrbe->x() + LabelOrbe->width() / 2 + 2 + LabelOrbe->width() / 2, 5,
                          QFontMetrics(EditOrbe->font()).horizontalAdvance("0.00") + 12, hb - 10);

    // A quarter of the height, but at least 170 pixels, which the rows of options need: 600 gives
    // 170, 800 gives 200. Disposer counts on the same 170 for the least height.
    const int ho = std::max(170, H / 4);
    const int yOptions = H - hb - ho;
    PanelOptions->setGeometry(0, yOptions, W, ho);
    const int x35 = W * 3 / 5;
    GridNaissance->setGeometry(2, 2, x35 - 4, ho - 4);
    RadioGroupDepart->setGeometry(x35, 2, RadioGroupDepart->sizeHint().width() + 10, ho - 4);
    int xd = RadioGroupDepart->geometry().right() + 10;
    LabelOrbeParans->setGeometry(xd, 6, LabelOrbeParans->sizeHint().width(), 24);
    SpinOrbeParans->setGeometry(xd + LabelOrbeParans->width() + 4, 4, 50, 26);
    BtnActualiser->setGeometry(xd, 40, BtnActualiser->sizeHint().width(), 28);
    SpeedHeliaque->setGeometry(xd + BtnActualiser->width() + 10, 40, 40, 28);
    SpeedPlanetes->setGeometry(SpeedHeliaque->geometry().right() + 6, 40, 28, 28);
    BtnListe->setGeometry(xd, 80, BtnListe->sizeHint().width() + 20, 28);
    BtnRecalculer->setGeometry(BtnListe->geometry());

    // The tables share the same area and cover one another. The positions run down to the button
    // row, over the options panel, while the others stop above it; this is why the methods that
    // show the positions hide that panel.
    GridConjonctions->setGeometry(0, 0, x35, yOptions);
    GridPositions->setGeometry(0, 0, W, H - hb);
    GridParans->setGeometry(0, 0, W, yOptions);
    GridPlanetes->setGeometry(x35, 0, W - x35, yOptions);
    GridHeliaque->setGeometry(x35, 0, W - x35, yOptions);
}

// Reads the star list for a date and tells whether there is something to work with. A list with an
// error still counts when some stars were read before it, and a list without error counts even if
// it is empty. The path is replaced only when the reading gives one, so titles keep the last known
// path.
bool TFormEtoiles::LireListe(double jdUT, TListeEtoiles& liste, bool signaler)
{
    liste = LireListeEtoiles(EpoqueEtoiles, jdUT);
    if (!liste.Chemin.empty()) cheminListe = liste.Chemin;
    if (liste.Erreur.empty()) return true;
    if (signaler) AfficherMessage(TypeMessage::Erreur, liste.Erreur);
    // A line that stops the reading leaves the stars before it; a missing file leaves nothing.
    return !liste.Etoiles.empty();
}

// --- Positions ------------------------------------------------------------------------------------

void TFormEtoiles::LignePositions(const TEtoile& e, int r)
{
    // Writes one star into a row that must be new: just one of the three visibility cells gets its
    // "x" (-1 not visible, 1 always visible, 0 rises and sets) and the other two are not cleared.
    // The angles of the star are in radians; the key takes the right ascension in degrees, so a
    // quarter turn gives "000000090.000000". Columns 10 to 13 are left to the risings.
    TKStringGrid* g = GridPositions;
    g->SetCells(0, r, QEt(e.Nom));
    g->SetCells(1, r, QEt(e.Constellation));
    g->SetCells(2, r, QEt(e.Localisation));
    g->SetCells(3, r, QEt(FormaterAngleDMS(e.Alpha)));
    g->SetCells(4, r, QEt(FormaterAngleDMS(e.Delta)));
    g->SetCells(5, r, QEt(e.Nature));
    g->SetCells(6, r, QEt(FormaterLongitudeGlyphe(e.Lambda)));
    if (e.Visibilite == -1) g->SetCells(7, r, "x");
    if (e.Visibilite == 1) g->SetCells(8, r, "x");
    if (e.Visibilite == 0) g->SetCells(9, r, "x");
    g->SetCells(ColCleAD, r, CleNumerique(e.Alpha * RadVersDeg));
}

void TFormEtoiles::TrierSurCle(TKStringGrid* g, int colonne, TColumnSorting ordre)
{
    // The other columns lose their sort mark first, so that the key column alone carries one when
    // Sort runs. Without a direction the order is ascending.
    for (int c = 0; c < g->Columns().Count(); ++c) g->Columns()[c]->SetSortOrder(csNone);
    g->Columns()[colonne]->SetSortOrder(ordre == csNone ? csAsc : ordre);
    g->Sort();
}

// Lists the stars of the file for the birth, those that are not visible at the place included, in
// order of right ascension. The event columns stay blank because no times are computed here. An
// unreadable list leaves an empty table on the screen.
void TFormEtoiles::BtnPositionsClick()
{
    GridConjonctions->hide();
    PanelOptions->hide();
    GridParans->hide();
    GridPlanetes->hide();
    GridHeliaque->hide();
    TListeEtoiles liste;
    const bool lue = LireListe(JourNaissance, liste);
    GridPositions->ClearAll();
    if (lue)
        for (const TEtoile& e : liste.Etoiles) LignePositions(e, AjouterLigneEtoiles(GridPositions));
    TrierSurCle(GridPositions, ColCleAD, csAsc);
    ElargirColonnesAuTexte(*GridPositions);
    GridPositions->show();
    GridPositions->raise();
    GridPositions->setFocus();
    setWindowTitle("Positions des étoiles fixes au " + QEt(FicheCourante.Date) + ". Liste : " + QEt(cheminListe));
}

// --- Conjunctions ---------------------------------------------------------------------------------

void TFormEtoiles::BtnConjonctionsClick()
{
    GridHeliaque->hide();
    GridPlanetes->hide();
    GridParans->hide();
    const double orbe = TexteVersReel(EditOrbe->text().toStdString());
    // The field is in degrees and the test is made before the conversion to radians; 1.0° is
    // passed on as about 0.01745.
    if (orbe > 2) {
        AfficherMessage(TypeMessage::Information, "Orbe maximale de 2° !!!");
        return;
    }
    setWindowTitle(QEt(TitreTheme) + " : Conjonctions aux étoiles fixes. Orbe : " + EditOrbe->text() + "°. Liste : " +
                   QEt(cheminListe));
    Conjonctions(orbe * DegVersRad);
}

// Compares each star with the chart's points in two ways, by right ascension and by longitude, so
// one star can give two rows for the same planet, marked "AD" and "L". `orbe` is in radians, like
// the angles it is compared with.
void TFormEtoiles::Conjonctions(double orbe)
{
    // Computed first, since the positions, right ascensions and sidereal time read below belong to
    // the current chart.
    CalculerThemeCourant(SeparationGlyphes(8));
    GridPositions->hide();
    GridConjonctions->ClearAll();
    // Right ascensions of the angles.
    const double lAsc = Positions[11][1];
    // Right ascension of a point of the ecliptic: tan(RA) = tan(longitude) x cos(obliquity). The
    // arctangent loses the half of the circle, so half a turn is added when the cosine is
    // negative. For a longitude of 120° and an obliquity of 23.44° it gives -57.8°, corrected to
    // 122.2°.
    double aAsc = std::atan(std::tan(lAsc) * std::cos(Obliquite));
    if (std::cos(lAsc) < 0) aAsc += Pi;
    aAsc = NormaliserAngle(aAsc);
    // The right ascension on the meridian is the sidereal time itself, held here in degrees. The
    // Descendant and the FC are half a turn from the Ascendant and the MC.
    const double aMC = NormaliserAngle(TempsSideral * DegVersRad);
    const double angles[4] = {aAsc, aMC, NormaliserAngle(aAsc + Pi), NormaliserAngle(aMC + Pi)};
    const char* const libelles[4] = {"Asc", "MC", "Dsc", "FC"};
    // Takes the shorter way round the circle, so that neighbours on both sides of 0° meet: 359.5°
    // and 0.3° differ by 359.2° one way and by 0.8° the other, and 0.8° is returned.
    auto distance = [](double a, double b) {
        double d = NormaliserAngle(a - b);
        return d > Pi ? DeuxPi - d : d;
    };
    TListeEtoiles liste;
    const bool lue = LireListe(JourNaissance, liste);
    auto ligne = [&](const QString& point, const char* type, const TEtoile& e, const std::string& position) {
        const int r = AjouterLigneEtoiles(GridConjonctions);
        GridConjonctions->SetCells(0, r, point);
        GridConjonctions->SetCells(1, r, type);
        GridConjonctions->SetCells(2, r, QEt(Copy(e.Nom, 1, 30)));
        GridConjonctions->SetCells(3, r, QEt(Copy(e.Constellation, 1, 30)));
        GridConjonctions->SetCells(4, r, QEt(Copy(e.Localisation, 1, 30)));
        GridConjonctions->SetCells(5, r, QEt(Copy(e.Nature, 1, 3)));
        GridConjonctions->SetCells(6, r, QEt(position));
    };
    if (lue)
        for (const TEtoile& e : liste.Etoiles) {
            for (int p = 1; p <= 10; ++p)
                if (distance(AscDroites[p], e.Alpha) <= orbe)
                    ligne(QString::fromUtf8(AbregesPoints[p]), "AD", e, FormaterAngleSigneDM(3, e.Alpha));
            for (int k = 0; k < 4; ++k)
                if (distance(angles[k], e.Alpha) <= orbe) ligne(libelles[k], "AD", e, FormaterAngleSigneDM(2, e.Alpha));
            // By longitude the loop goes to 12, since the Ascendant and the MC have a longitude in
            // the same table; by right ascension they were handled with the four angles above.
            for (int p = 1; p <= 12; ++p)
                if (distance(Positions[p][1], e.Lambda) <= orbe)
                    ligne(QString::fromUtf8(AbregesPoints[p]), "L", e, FormaterLongitudeAbrege(e.Lambda));
        }
    ElargirColonnesAuTexte(*GridConjonctions);
    GridConjonctions->show();
    GridConjonctions->raise();
    GridConjonctions->setFocus();
}

// --- Risings and settings -------------------------------------------------------------------------

void TFormEtoiles::CalCulerParametresEtoiles()
{
    GridPositions->ClearAll();
    GridJdStars.clear();
    TListeEtoiles liste;
    const bool lue = LireListe(JourNaissance, liste);
    // Set even when the reading failed, because its error has been shown by then; the heliacal
    // computation that follows reads the flag to avoid a second box.
    listeLueParParans = true;
    if (!lue) return;
    for (const TEtoile& e : liste.Etoiles) {
        // Stars that are not visible at the place are left out, so an index in GridJdStars is not
        // an index in the list that was read.
        if (e.Visibilite != 0 && e.Visibilite != 1) continue;
        TEtoileTemps t{e.Nom, e.Constellation, e.MotsCles, e.Magnitude,
                       CalculerTempsEtoile(e.Alpha, e.Delta, e.Visibilite, EpoqueEtoiles, DepartParans)};
        const int r = AjouterLigneEtoiles(GridPositions);
        LignePositions(e, r);
        for (int j = 1; j <= 4; ++j)
            GridPositions->SetCells(9 + j, r, HeureLocaleEvenement(t.Temps.Evenement(j), EpoqueEtoiles.FuseauJours));
        // The key keeps the Julian day without the zone; a constant shift would not change the
        // order.
        GridPositions->SetCells(ColCleLever, r, CleNumerique(t.Temps.Lever));
        GridJdStars.push_back(std::move(t));
    }
}

void TFormEtoiles::BtnLeversClick()
{
    PanelOptions->hide();
    GridConjonctions->hide();
    GridPlanetes->hide();
    GridHeliaque->hide();
    GridParans->hide();
    // Without a successful parans computation there is no start of the day to look for events
    // from.
    if (!paransCalcules) return;
    CalCulerParametresEtoiles();
    TrierSurCle(GridPositions, ColCleLever, csAsc);
    ElargirColonnesAuTexte(*GridPositions);
    GridPositions->show();
    GridPositions->raise();
    setWindowTitle(QEt(TitreTheme) + " Levers, couchers,...des étoiles. Liste : " + QEt(cheminListe));
}

// Adds the planets' events below the rows already in the table, so the caller clears it and writes
// the starting moment first. A blank row separates one planet from the next.
void TFormEtoiles::CalculeParametresPlanetes()
{
    TempsPlanetes = CalculerTempsPlanetes(EpoqueEtoiles, DepartParans);
    const char* const au[5] = {"", " Lever", " MC", " Coucher", " Nadir"};
    AjouterLigneEtoiles(GridPlanetes);
    for (int i = 1; i <= 7; ++i) {
        for (int e = 1; e <= 4; ++e) {
            const int r = AjouterLigneEtoiles(GridPlanetes);
            // Letters 'A' to 'G' stand for planets 1 to 7 and are drawn as glyphs by the column's
            // symbol font. Only the first of a planet's four rows has one.
            if (e == 1) GridPlanetes->SetCells(0, r, QString(QChar(64 + i)));
            GridPlanetes->SetCells(1, r, au[e]);
            const double t = TempsPlanetes[i][e];
            // Polar day or night: the planet has no such event that day.
            if (t == 0) {
                GridPlanetes->SetCells(2, r, "-");
                GridPlanetes->SetCells(3, r, "-");
                continue;
            }
            const double l = t + EpoqueEtoiles.FuseauJours;
            GridPlanetes->SetCells(2, r, QEt(EcrireDateInstant(l, TDateInstant::JourMoisTiret, THeureInstant::HMS)));
            GridPlanetes->SetCells(3, r, QEt(EcrireHeureInstant(l, THeureInstant::HMS)));
        }
        AjouterLigneEtoiles(GridPlanetes);
    }
}

// --- Parans ---------------------------------------------------------------------------------------

void TFormEtoiles::BtnParansClick()
{
    setWindowTitle(QEt(TitreTheme) + " - Parans. Liste : " + QEt(cheminListe));
    // Cleared at the start so that an early return does not leave a mark from an earlier reading.
    listeLueParParans = false;
    PanelOptions->show();
    GridPositions->hide();
    GridConjonctions->hide();
    GridParans->show();
    const int orbe = SpinOrbeParans->value();
    if (orbe > 8) {
        AfficherMessage(TypeMessage::Information, "Limitez l'orbe pour les Parans à 8 minutes !!!");
        return;
    }
    int choix = 0;
    for (int k = 0; k < 4; ++k)
        if (RadioDepart[k]->isChecked()) choix = k;
    const double debut = DebutJourParans(choix, EpoqueEtoiles, JourNaissance);
    // Zero means there is no sunrise or sunset to start from, as in polar day or night. Returning
    // here keeps the previous start, times and tables untouched.
    if (debut == 0) {
        AfficherMessage(TypeMessage::Information,
                        "Le Soleil ne se lève ni ne se couche ce jour-là au lieu de naissance : pas de parans");
        return;
    }
    LibelleDepart = LibellesDepart[choix];
    // The heliacal rows measure minutes from sunrise whatever start was chosen, so the sunrise is
    // looked up separately unless it is already the start.
    LeverSoleilNaissance = choix == 0 ? debut : LeverSoleilAvant(EpoqueEtoiles, JourNaissance);
    // 0.002777 of a day is about 4 minutes. Starting that much earlier puts an event at the chosen
    // moment itself, such as the sunrise, after the start.
    DepartParans = debut - 0.002777;
    CalCulerParametresEtoiles();
    GridPlanetes->ClearAll();
    const int r0 = AjouterLigneEtoiles(GridPlanetes);
    const double l = DepartParans + EpoqueEtoiles.FuseauJours;
    GridPlanetes->SetCells(1, r0, QString::fromUtf8("Départ juste avant"));
    GridPlanetes->SetCells(2, r0, QEt(LibelleDepart));
    GridPlanetes->SetCells(3, r0, QEt(EcrireInstant(l, TDateInstant::Points, " à ", THeureInstant::HM)));
    CalculeParametresPlanetes();
    paransCalcules = true;

    GridParans->ClearAll();
    const char* const colonnes[5] = {"", "Asc", "MC", "Dsc", "FC"};
    (void)colonnes;
    // The pairs refer to stars by their index in GridJdStars, which therefore must not be
    // reordered between the computation and this loop.
    for (const TParanEtoile& p : CalculerParans(GridJdStars, TempsPlanetes, orbe)) {
        const TEtoileTemps& e = GridJdStars[p.Etoile];
        const int r = AjouterLigneEtoiles(GridParans);
        const QString glyphe(QChar(64 + p.Planete));
        GridParans->SetCells(0, r, LibellesEvenementsEtoile[p.EvenementEtoile]);
        GridParans->SetCells(1, r, QEt(Copy(e.Nom, 1, 30)));
        GridParans->SetCells(2, r, QEt(Copy(e.Constellation, 1, 25)));
        // The planet's letter goes under the angle it stands on: event 1 in column 3 (Asc) up to
        // event 4 in column 6 (FC).
        GridParans->SetCells(2 + p.EvenementPlanete, r, glyphe);
        GridParans->SetCells(7, r, QEt(FormaterMinutesSecondes(p.Minutes)));
        GridParans->SetCells(8, r, QEt(Copy(e.Magnitude, 1, 5)));
        GridParans->SetCells(9, r, QEt(e.MotsCles));
        // The planet's letter comes first in the sorting text, so sorting on this column brings
        // the rows of one planet together.
        GridParans->SetCells(10, r, glyphe + QEt(FormaterMinutesSecondes(p.Minutes)));
    }

    // The stars at birth from row 2; rows 0 and 1 keep the heliacal stars.
    QString garde[2][4];
    for (int r = 0; r < 2 && r < GridNaissance->RowCount(); ++r)
        for (int c = 0; c < 4; ++c) garde[r][c] = GridNaissance->Cells(c, r);
    GridNaissance->ClearAll();
    GridNaissance->SetRowCount(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) GridNaissance->SetCells(c, r, garde[r][c]);
    for (const TEtoileNaissance& n : EtoilesALaNaissance(GridJdStars, JourNaissance, orbe)) {
        const int r = AjouterLigneEtoiles(GridNaissance);
        GridNaissance->SetCells(0, r, QEt(GridJdStars[n.Etoile].Nom));
        GridNaissance->SetCells(1, r, LibellesNaissance[n.Evenement]);
        GridNaissance->SetCells(2, r, QEt(FormaterMinutesSecondes(n.Minutes)));
    }
    // Names longer than their column's share ("Superamas de Shapley") widen it.
    for (TKStringGrid* g : {GridPlanetes, GridParans, GridNaissance}) ElargirColonnesAuTexte(*g);
    GridParans->raise();
    GridParans->setFocus();
}

// --- Heliacal stars -------------------------------------------------------------------------------

void TFormEtoiles::CalculLeversHeliaques()
{
    GridHeliaque->ClearAll();
    const double JDp = EpoqueEtoiles.JD0 - 1;
    TListeEtoiles liste;
    // Right after the parans, which read the same list and said what was wrong with it.
    const bool signaler = !listeLueParParans;
    // The flag serves for one reading: a later call that does not follow a parans run shows its
    // errors again.
    listeLueParParans = false;
    if (!LireListe(JDp, liste, signaler)) return;
    TResultatHeliaque h;
    {
        // The Sun is sampled through the chart's table: the chart window never shows a sampled Sun.
        const TEtatThemeGarde garde;
        h = CalculerHeliaques(liste.Etoiles, EpoqueEtoiles, JourNaissance, LongitudeSoleilEphemeride);
    }
    const double z = EpoqueEtoiles.FuseauJours;
    for (const THeliaque& l : h.Lignes) {
        // This index belongs to the list read here, not to GridJdStars, which leaves out the stars
        // that are not visible.
        const TEtoile& e = liste.Etoiles[l.Etoile];
        const int r = AjouterLigneEtoiles(GridHeliaque);
        GridHeliaque->SetCells(0, r, QEt(JdVersDateInversee(l.Lever + z)));
        GridHeliaque->SetCells(1, r, QEt(e.Nom));
        GridHeliaque->SetCells(2, r, QEt(JdVersDateInversee(l.Coucher + z)));
        // A star without a magnitude in the list gets a blank cell, not a 0.00 that would read as
        // a very bright star.
        GridHeliaque->SetCells(3, r, e.Magnitude.empty() ? QString() : QEt(FormatFloat("0.00", e.ValeurMagnitude)));
        GridHeliaque->SetCells(4, r, QEt(FormaterAngleDMS(e.Beta)));
        GridHeliaque->SetCells(5, r, QEt(FormatFloat("0.0000", e.Delta * RadVersDeg)));
    }
    if (GridNaissance->RowCount() < 2) GridNaissance->SetRowCount(2);
    // Writes row 0 for the heliacal rising ("LH") or row 1 for the heliacal setting ("CH"). The
    // four cells are emptied first, so a star from an earlier computation cannot remain beside a
    // new label.
    auto rangee = [&](int r, int indice, bool lever) {
        const char* const prefixe = lever ? "LH : " : "CH : ";
        for (int c = 0; c < 4; ++c) GridNaissance->SetCells(c, r, "");
        GridNaissance->SetCells(0, r, prefixe);
        // No star qualifies: the label stays alone.
        if (indice < 0) return;
        const std::string nom = liste.Etoiles[indice].Nom;
        GridNaissance->SetCells(0, r, prefixe + QEt(Copy(nom, 1, 20)));
        double t = 0;
        // The star is found again by its name, because the two lists are numbered differently. If
        // it is missing or has no such event, `t` stays 0 and the row keeps the name alone.
        for (const TEtoileTemps& s : GridJdStars)
            if (s.Nom == nom) t = lever ? s.Temps.Lever : s.Temps.Coucher;
        if (t == 0) return;
        t = TempsAvantLeverSoleil(t, LeverSoleilNaissance);
        // Days times 1440 give minutes: a rising at 5:20 before a sunrise at 6:00 gives 40. From
        // 1400 on, within 40 minutes of a whole day, the text says that the event comes with the
        // Sun instead of quoting the minutes.
        const double m = std::fabs(t - LeverSoleilNaissance) * 1440;
        GridNaissance->SetCells(1, r, QEt(EcrireInstant(t + z, TDateInstant::Points, " ", THeureInstant::HMS)));
        const QString minutes = QString::number(std::lround(m));
        if (lever)
            GridNaissance->SetCells(3, r, m >= 1400 ? QString("Lever avec le Soleil")
                                                    : "Lever " + minutes + " min avant lever du Soleil");
        else
            GridNaissance->SetCells(3, r, m >= 1400 ? QString("Coucher avec le lever du Soleil")
                                                    : "Coucher " + minutes + " min avant lever du Soleil");
    };
    rangee(0, h.EtoileLever, true);
    rangee(1, h.EtoileCoucher, false);
    for (int c = 0; c < 5; ++c) GridHeliaque->Columns()[c]->SetSortOrder(csNone);
    GridHeliaque->Columns()[0]->SetSortOrder(csAsc);
    GridHeliaque->Sort();
    for (TKStringGrid* g : {GridHeliaque, GridNaissance}) ElargirColonnesAuTexte(*g);
}

// --- Buttons --------------------------------------------------------------------------------------

void TFormEtoiles::BtnImprimerClick()
{
    if (GridPositions->isVisible()) return;
    if (GridParans->isVisible()) {
        GridHeliaque->show();
        GridHeliaque->raise();
        ImprimerParans();
        return;
    }
    ImprimerConjonctions();
}

// Opens the list window and puts the recalculation button where this one was, so a changed list
// can be applied. The new window gets this window's parent, not this window.
void TFormEtoiles::BtnListeClick()
{
    BtnListe->hide();
    CreerFenetreEnregistree("TFormListEtoiles", parentWidget());
    BtnRecalculer->show();
}

// Both computations read the list again, the parans first since the heliacal rows use its results.
// The title comes last to name the path just read, and the two buttons change places back.
void TFormEtoiles::BtnRecalculerClick()
{
    BtnParansClick();
    if (paransCalcules) CalculLeversHeliaques();
    BtnRecalculer->hide();
    BtnListe->show();
    setWindowTitle(QEt(TitreTheme) + " - Parans. Liste : " + QEt(cheminListe));
}

// --- Pages ----------------------------------------------------------------------------------------

void TFormEtoiles::ImprimerConjonctions()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        PolicePage(c, "Arial", 10, clBlack, fsBold);
        const int A = c.TextWidth("A");
        const int x0 = 5 * A;
        // The title alone, cut to the page in its own bold font.
        EcrireEnTetePage(c, {TitreDansPage(c, windowTitle(), x0), QString(), QString(), QString()}, x0,
                         ArrondiEt(1.2 * c.TextHeight("A")), 0, {.titre = 10, .lignes = 9});
        // Measured after the heading, so the columns and lines follow the font in force then, not
        // the bold one that gave the margin.
        const int a = c.TextWidth("a");
        const int L = ArrondiEt(1.2 * c.TextHeight("A"));
        const auto police = [&](int k) { PolicePage(c, k == 5 ? QEt(NomPoliceSymboles) : QString("Arial"), 9); };
        // A column starts where the list has it, or a letter past the widest text of the column
        // before it when that one runs longer ("Nébuleuse d'Orion" over its constellation).
        const int depart[7] = {5, 10, 14, 28, 45, 67, 77};
        int xs[7];
        for (int k = 0; k < 7; ++k) {
            xs[k] = x0 + depart[k] * a;
            if (k == 0) continue;
            // The width must be measured in the font the column is printed in, and the nature
            // column uses the symbol font.
            police(k - 1);
            int large = 0;
            for (int r = 0; r < GridConjonctions->RowCount(); ++r)
                large = std::max(large, c.TextWidth(GridConjonctions->Cells(k - 1, r)));
            xs[k] = std::max(xs[k], xs[k - 1] + large + a);
        }
        for (int r = 0; r < GridConjonctions->RowCount(); ++r)
            for (int k = 0; k < 7; ++k) {
                police(k);
                // The first three line heights are left to the heading.
                c.TextOut(xs[k], (r + 3) * L, GridConjonctions->Cells(k, r));
            }
    });
}

// Prints the heading, the stars at the angles at birth, the two heliacal stars and then the parans
// over as many sheets as they need. Vertical places are line numbers turned into pixels by `y`,
// and those below the birth stars are counted from the number of rows in that table.
void TFormEtoiles::ImprimerParans()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        PolicePage(c, "Arial", 9);
        const int L = ArrondiEt(1.1 * c.TextHeight("A"));
        const int A = c.TextWidth("A");
        // Kept now, in Arial 9, to centre the smaller glyphs on the text lines further down.
        const int hArial = c.TextHeight("A");
        auto y = [&](int n) { return 3 * L + n * L; };
        PolicePage(c, "Arial", 10, clBlack, fsBold);
        EcrireEnTetePage(c,
                         {TitreDansPage(c, windowTitle(), 3 * A), QEt(LigneDateHeure),
                          QEt(FicheCourante.Ville) + "  " + QEt(CoordonneesTexte), QString()},
                         3 * A, y(1), L, {.titre = 10, .lignes = 9});
        c.TextOut(3 * A, y(4), QString::fromUtf8("Données absolues, Etoiles visibles du lieu, Orbe Parans : ") +
                                   QString::number(SpinOrbeParans->value()) + " min");
        c.TextOut(3 * A, y(5), QString::fromUtf8("Départ des calculs : avant ") + QEt(LibelleDepart) + " ( " +
                                   QEt(EcrireDateInstant(DepartParans, TDateInstant::Points, THeureInstant::HM)) + " - " + QEt(EcrireHeureInstant(DepartParans, THeureInstant::HM)) +
                                   ")");
        c.TextOut(3 * A, y(7), QString::fromUtf8("Etoiles aux angles à la naissance "));
        const int R = GridNaissance->RowCount();
        for (int r = 2; r < R; ++r)
            c.TextOut(11 * A, y(r + 6), GridNaissance->Cells(0, r).trimmed() + " - " + GridNaissance->Cells(1, r) +
                                            ", Orbe : " + GridNaissance->Cells(2, r));
        c.TextOut(3 * A, y(R + 6), QString::fromUtf8("Etoile au lever héliaque "));
        c.TextOut(11 * A, y(R + 7), GridNaissance->Cells(0, 0).trimmed() + ",  " + GridNaissance->Cells(3, 0));
        c.TextOut(3 * A, y(R + 8), QString::fromUtf8("Etoile au coucher héliaque "));
        c.TextOut(11 * A, y(R + 9), GridNaissance->Cells(0, 1).trimmed() + ",  " + GridNaissance->Cells(3, 1));
        c.TextOut(3 * A, y(R + 13), "PARANS");
        const QString entete = QString::fromUtf8(
            "Paran         Etoile                          Constellation                       Asc M.C Dsc F.C      "
            "Orbe    Magn     Mots-clé");
        auto titre = [&](int n) {
            PolicePage(c, "Arial", 9, clBlack, fsBold);
            c.TextOut(3 * A, y(n), entete);
        };
        titre(R + 14);
        PolicePage(c, QEt(NomPoliceSymboles), 7);
        const int abaisse = (hArial - c.TextHeight("A")) / 2;
        // Ten columns are printed; the table's eleventh, a sorting text, is left out.
        std::vector<int> xs = {3 * A, 11 * A, 26 * A, 46 * A, 49 * A, 52 * A, 55 * A, 58 * A, 65 * A, 70 * A};
        // Sets the font of a column and tells whether it is the symbol font, so that the drawing
        // loop knows which cells to lower.
        const auto police = [&](int k) {
            const bool symbole = k >= 3 && k <= 6;
            PolicePage(c, symbole ? QEt(NomPoliceSymboles) : QString("Arial"), symbole ? 7 : 9);
            return symbole;
        };
        // A long star name ("Torcularis Septentrionalis") pushes the next column over.
        {
            // Nine widths for ten columns, as the last has no neighbour to push. The whole table
            // is measured before the first row is drawn, so the columns stay in the same place on
            // the sheets that follow.
            std::vector<int> largeurs(9, 0);
            for (int r = 0; r < GridParans->RowCount(); ++r)
                for (int k = 0; k < 9; ++k) {
                    police(k);
                    largeurs[k] = std::max(largeurs[k], c.TextWidth(GridParans->Cells(k, r)));
                }
            PolicePage(c, "Arial", 9);
            EcarterColonnes(xs, largeurs, c.TextWidth(" "));
        }
        int ligne = R + 16, compteur = 0;
        for (int r = 0; r < GridParans->RowCount(); ++r) {
            for (int k = 0; k < 10; ++k) {
                const bool symbole = police(k);
                c.TextOut(xs[k], y(ligne) + (symbole ? abaisse : 0), GridParans->Cells(k, r));
            }
            ++ligne;
            ++compteur;
            // A page holds 51 lines, fewer when the next would fall off its foot.
            const bool pleine = y(ligne) + 2 * L > c.ClipRect().Height();
            // The test on the remaining rows avoids a last sheet with column titles and nothing
            // under them.
            if ((compteur == 51 || pleine) && r + 1 < GridParans->RowCount()) {
                compteur = 1;
                p.NewPage();
                titre(2);
                ligne = 4;
            }
        }
    });
}

// --- Keys -----------------------------------------------------------------------------------------

void TFormEtoiles::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Etoiles fixes.htm")) return;
    QWidget::keyPressEvent(e);
}

// Receives the events of the six tables before they do. Escape and F1 are offered to the same help
// and close routine as the window's own keys, and a key it has used goes no further; other keys,
// such as the arrows, pass on to the table.
bool TFormEtoiles::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Escape || k->key() == Qt::Key_F1) && ToucheAideOuFermeture(*this, k, "Etoiles fixes.htm"))
            return true;
    }
    return QWidget::eventFilter(objet, e);
}
