/*
 * Turns ticked rows and a span of years into a search, and its results into a table that can be
 * copied, printed or drawn. ButtonCalculClick checks the years and picks one of two searches,
 * NouvelleListe records the period, and Remplir writes the rows and attaches an instant to each.
 * From then on the selected row, kept in ligne, leads everything: its instant fills the global
 * FicheCourante, the current chart is calculated from it, and the result is either painted in
 * Image1 or opened in a window of its own. Display settings are taken in FormCreate and given back
 * in closeEvent, so those two calls must stay paired.
 */
#include "AspectsAuChoix.h"
#include "platform/Bureau.h"
#include "platform/Maintenant.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Avancement.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/ephemerides/FenetresEphemerides.h"
#include "techniques/ephemerides/AspectsAuChoixCalculs.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

VESPRA_FENETRE(TFormAspectsAuChoix);


namespace {
// Point numbers in the order of the list rows. P1 starts at index 0 and P2 at index 1, so one
// table serves both lists; 2, 11 and 12 are absent because neither list offers them. Changing the
// glyph order in the constructor means changing this order too.
constexpr int32_t PointsListes[10] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 13};



void ToutDecocher(QListWidget* l)
{
    for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Qt::Unchecked);
}

// Adds ticks without removing those already there. The indices must be existing rows, since item()
// returns null beyond the list and is dereferenced at once.
void Cocher(QListWidget* l, std::initializer_list<int> items)
{
    for (int i : items) l->item(i)->setCheckState(Qt::Checked);
}

}  // namespace

// Builds the widgets and their connections first and calls FormCreate last, because that step
// ticks rows, sets years and lays out widgets that must already exist.
TFormAspectsAuChoix::TFormAspectsAuChoix(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the object, so it has to be created with new, and nothing may use it after
    // the close has been processed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormAspectsAuChoix");

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* gauche = new QVBoxLayout(Panel1);
    gauche->setContentsMargins(4, 4, 4, 4);
    gauche->setSpacing(3);

    auto* listes = new QGridLayout;
    listes->addWidget(new QLabel("P1", Panel1), 0, 0);
    listes->addWidget(new QLabel("P2", Panel1), 0, 1);
    listes->addWidget(new QLabel("Aspects", Panel1), 0, 2);
    // A glyph's letter is 64 plus its point number, the same coding LigneAspect uses for the
    // result rows: "A" is 1, "J" is 10, and "M" at the end of P2 is 13, the North Node.
    CheckListPLA = ListeGlyphes(Panel1, "Vespra S", {"A", "C", "D", "E", "F", "G", "H", "I", "J"}, 0);
    CheckListPLB = ListeGlyphes(Panel1, "Vespra S", {"C", "D", "E", "F", "G", "H", "I", "J", "M"}, 0);
    // The row number here is itself the aspect number handed to the search, with row 0 the
    // conjunction, so these glyphs cannot be reordered on their own.
    CheckListAspects = ListeGlyphes(Panel1, "Vespra F", {"m", "n", "o", "p", "q", "r", "s", "t", "u"}, 0);
    listes->addWidget(CheckListPLA, 1, 0);
    listes->addWidget(CheckListPLB, 1, 1);
    listes->addWidget(CheckListAspects, 1, 2);
    BtnViderP1 = new QPushButton("Vider", Panel1);
    BtnViderP2 = new QPushButton("Vider", Panel1);
    BitBtn3 = new QPushButton("Maj.", Panel1);
    listes->addWidget(BtnViderP1, 2, 0);
    listes->addWidget(BtnViderP2, 2, 1);
    listes->addWidget(BitBtn3, 2, 2);
    gauche->addLayout(listes);

    auto* annees = new QHBoxLayout;
    annees->addWidget(new QLabel("de :", Panel1));
    SpinEditDebut = new QSpinBox(Panel1);
    SpinEditDebut->setRange(0, 2100);
    annees->addWidget(SpinEditDebut);
    annees->addWidget(new QLabel(QString::fromUtf8("à :"), Panel1));
    SpinEditFin = new QSpinBox(Panel1);
    SpinEditFin->setRange(0, 2100);
    annees->addWidget(SpinEditFin);
    gauche->addLayout(annees);

    auto* groupe = new QGroupBox("Si conjonctions seules, en  signe :", Panel1);
    auto* signes = new QGridLayout(groupe);
    signes->setSpacing(1);
    RadioGroupConjonctions = new QButtonGroup(this);
    // The button's id is the sign number, and id 0, the dash, means no sign restriction. Ids 1 to
    // 12 show the letters "a" to "l" (96 + 1 is "a"). Seven buttons fill the first column and six
    // the second: id 9 goes to row 2, column 1.
    for (int i = 0; i <= 12; ++i) {
        auto* b = new QRadioButton(i == 0 ? QString("-") : QString(QChar(char(96 + i))), groupe);
        if (i > 0) b->setFont(QFont("Vespra S", 10));
        RadioGroupConjonctions->addButton(b, i);
        signes->addWidget(b, i % 7, i / 7);
    }
    RadioGroupConjonctions->button(0)->setChecked(true);
    gauche->addWidget(groupe);

    ButtonCalcul = new QPushButton("Calculer", Panel1);
    BtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtn2 = new QPushButton("Exporter liste", Panel1);
    BitBtn4 = new QPushButton(QString::fromUtf8("Copier thème"), Panel1);
    BitBtn1 = new QPushButton("Fermer", Panel1);
    for (QPushButton* b : {ButtonCalcul, BtnImprimer, BitBtn2, BitBtn4, BitBtn1}) gauche->addWidget(b);
    gauche->addStretch(1);

    Newgrid = new TKStringGrid(this);
    Newgrid->SetAutoSort(false);
    const struct {
        const char* titre;
        int largeur;
    } colonnes[7] = {{"Aspect", 80}, {"P1", 64}, {"P2", 64}, {"C/D", 30}, {"Date & Heure (TU)", 120}, {"", 0},
                     {"Delta JD", 0}};
    // The last two columns have no width and stay out of sight. Column 5 receives the Julian day
    // as text from Remplir; the export, the printout and the width computed in Disposer stop at
    // column 4.
    for (const auto& c : colonnes) {
        TKGridColumn* col = Newgrid->Columns().Add();
        col->SetCaption(QString::fromUtf8(c.titre));
        col->SetWidth(c.largeur);
    }
    for (int c = 0; c <= 2; ++c) PoliceColonneGrille(Newgrid, c, "Vespra S", 9);

    Image1 = new TImage(this);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(BtnViderP1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnViderP1Click(); }); });
    connect(BtnViderP2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnViderP2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn3Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn2Click(); }); });
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerClick(); }); });
    BtnImprimer->setEnabled(false);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn4Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
    // Only the row number is remembered here; the click handlers take no row and rely on ligne.
    Newgrid->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { NewgridSelectCell(row); };
    Newgrid->OnClick = [this](TKStringGrid*) { ProtegerAction([this] { NewgridClick(); }); };
    Newgrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewgridDblClick(); }); };
    // Delete removes the selected row from the table, and therefore from later exports and
    // printouts. The selection then stays within the rows left: deleting row 4 of 5 leaves ligne
    // at 3, and deleting the only row gives min(0, -1) = -1, no selection. Zeroing the key marks
    // it as handled.
    Newgrid->OnKeyDown = [this](TKStringGrid*, int& touche, Qt::KeyboardModifiers) {
        if (touche == Qt::Key_Delete && ligne >= 0 && ligne < Newgrid->RowCount()) {
            Newgrid->DeleteRow(ligne);
            ligne = std::min(ligne, Newgrid->RowCount() - 1);
            touche = 0;
        }
    };
    FormCreate();
}

TFormAspectsAuChoix::~TFormAspectsAuChoix()
{
}

void TFormAspectsAuChoix::FormCreate()
{
    // Comes before any wheel can be drawn; closeEvent holds the matching Rendre.
    reglages.Prendre();

    setGeometry(ClientBureau(this));
    setWindowTitle(QString::fromUtf8("Aspects à la carte"));
    const int annee = AnneeCouranteLocale();
    SpinEditDebut->setValue(annee);
    SpinEditFin->setValue(annee);
    // The opening choice: P1 rows 3 to 8 are points 5 to 10, and P2 rows 3 to 7, shifted by one,
    // are points 6 to 10. As the search keeps only pairs whose first number is the lower, this
    // gives 15 pairs.
    Cocher(CheckListAspects, {0, 3, 4, 5, 8});
    Cocher(CheckListPLA, {3, 4, 5, 6, 7, 8});
    Cocher(CheckListPLB, {3, 4, 5, 6, 7});
    Disposer();
    show();
}

// The panel on the left, the list beside it, and the wheel in the square room that is left (at
// most 800 pixels), centred in the height.
void TFormAspectsAuChoix::Disposer()
{
    const int W = width(), H = height();
    const int wp = Panel1->sizeHint().width();
    Panel1->setGeometry(0, 0, wp, H);
    int largeurGrille = 20;
    // Widths are read from the grid at each layout, the two hidden columns left out. With the
    // initial widths the sum is 20 + 80 + 64 + 64 + 30 + 120 = 378.
    for (int c = 0; c < 5; ++c) largeurGrille += Newgrid->Columns()[c]->Width();
    Newgrid->setGeometry(wp, 0, largeurGrille, H);
    // For a window of 1200 by 900 and a panel of 160, the room left is 1200 - 160 - 378 = 662, so
    // the wheel is 662 wide and starts at y = 119. The floor of 100 keeps the size positive in a
    // very small window, where the image may then run past the edge.
    const int cote = std::max(100, std::min({800, W - wp - largeurGrille, H}));
    Image1->setGeometry(wp + largeurGrille, (H - cote) / 2, cote, cote);
    Image1->SetSize(cote, cote);
}

void TFormAspectsAuChoix::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Disposer();
}

// Translates ticked rows into point numbers; decalage is 0 for P1 and 1 for P2. Row 8 of P2 thus
// reads index 9, point 13, the last entry, so a larger shift or a longer list would read past the
// table.
std::vector<int32_t> TFormAspectsAuChoix::Points(const QListWidget* liste, int decalage) const
{
    std::vector<int32_t> p;
    for (int32_t i : ItemsCoches(liste)) p.push_back(PointsListes[i + decalage]);
    return p;
}

void TFormAspectsAuChoix::Remplir(const TListeEphem& l)
{
    Newgrid->ClearAll();
    // The old selection goes with the old rows; otherwise a click could act on a row number from
    // the previous list.
    ligne = -1;
    if (!RechercheCalculable() || l.lignes.empty()) return;
    Newgrid->SetRowCount(static_cast<int>(l.lignes.size()));
    for (size_t r = 0; r < l.lignes.size(); ++r) {
        for (int c = 0; c <= 5; ++c) Newgrid->SetCells(c, static_cast<int>(r), VersQ(l.lignes[r].cellules[c]));
        // The instant is attached to the row as a number because the text in column 5 is rounded
        // to four decimals, about 9 seconds. LigneChoisie reads this value back.
        NoterInstantLigne(*Newgrid, static_cast<int>(r), l.lignes[r].jd);
    }
}

void TFormAspectsAuChoix::ButtonCalculClick()
{
    // A running search keeps the window responsive, so the button can be pressed again in the
    // middle of one; that second press is ignored.
    if (TRechercheLongue::EnCours()) return;
    const int debut = SpinEditDebut->value(), fin = SpinEditFin->value();
    if (fin < debut) {
        AfficherMessage(TypeMessage::Erreur, "L'année de fin doit être au moins égale à l'année de début");
        return;
    }
    // The year boxes accept 0, which this check refuses. The first refusal ends the test, so two
    // zero years are not both reported.
    if (!ControlerAnneeNonNulle(debut) || !ControlerAnneeNonNulle(fin)) return;
    const double j0 = DateVersJd(1, 1, debut, 0), j1 = DateVersJd(31, 12, fin, 0);
    // A chosen sign replaces the aspect search altogether: the ticks in the aspect list are then
    // not read. The branch comes before the TRechercheLongue below because the other method
    // creates its own.
    if (RadioGroupConjonctions->checkedId() > 0) {
        CalculerConjonctionsEnSigne(j0, j1);
        return;
    }
    TRechercheLongue recherche(*this);
    // Leaving here, before NouvelleListe, keeps the previous table and its period intact.
    if (recherche.Refusee()) return;
    NouvelleListe(j0, j1);
    const std::vector<int32_t> aspects = ItemsCoches(CheckListAspects);
    // The pairs are formed with the lower point number in P1: point 5 in P1 with 8 in P2 is
    // searched, but 8 in P1 with 5 in P2 yields nothing. An interrupted search still returns the
    // rows found so far, and they are shown.
    Remplir(ChercherAspectsAuChoix(J0, J1, Points(CheckListPLA, 0), Points(CheckListPLB, 1), aspects,
                                   recherche.Suivi()));
}

// The table emptied for the search of [j0, j1]: the period the printed list names is the one its
// rows were searched over, and it prints once a search has given it one.
void TFormAspectsAuChoix::NouvelleListe(double j0, double j1)
{
    Newgrid->ClearAll();
    ligne = -1;
    J0 = j0;
    J1 = j1;
    BtnImprimer->setEnabled(true);
}

void TFormAspectsAuChoix::CalculerConjonctionsEnSigne(double j0, double j1)
{
    TRechercheLongue recherche(*this);
    if (recherche.Refusee()) return;
    NouvelleListe(j0, j1);
    const TListeEphem l = ChercherConjonctionsEnSigne(J0, J1, Points(CheckListPLA, 0), Points(CheckListPLB, 1),
                                                      RadioGroupConjonctions->checkedId(), recherche.Suivi());
    if (!RechercheCalculable()) return;
    // The message is reserved for a search that ran to its end. One stopped before its first row
    // proves nothing about the period, so it passes to Remplir, which leaves the table empty.
    if (l.lignes.empty() && !l.interrompue) {
        AfficherMessage(TypeMessage::Information, "Aucune conjonction trouvée");
        return;
    }
    Remplir(l);
}

void TFormAspectsAuChoix::BtnViderP1Click() { ToutDecocher(CheckListPLA); }
void TFormAspectsAuChoix::BtnViderP2Click() { ToutDecocher(CheckListPLB); }

// The first press adds the five rows to whatever is ticked, leaving other ticks alone; the next
// one clears the whole list, including ticks made by hand.
void TFormAspectsAuChoix::BitBtn3Click()
{
    if (!basculeMaj) {
        Cocher(CheckListAspects, {0, 3, 4, 5, 8});
        BitBtn3->setText("no");
        basculeMaj = true;
    } else {
        ToutDecocher(CheckListAspects);
        BitBtn3->setText("Maj.");
        basculeMaj = false;
    }
}

// Copies all rows as tab-separated text, whatever the selection, with a tab between cells but none
// after the fifth. An empty table replaces the clipboard's content with an empty text.
void TFormAspectsAuChoix::BitBtn2Click()
{
    QString texte;
    for (int r = 0; r < Newgrid->RowCount(); ++r) {
        for (int c = 0; c <= 4; ++c) {
            texte += Newgrid->Cells(c, r);
            if (c < 4) texte += '\t';
        }
        texte += "\r\n";
    }
    QGuiApplication::clipboard()->setText(texte);
    AfficherMessage(TypeMessage::Information, "Collez la sélection dans Word : ( 5 colonnes)");
}

// Two half-page columns of 60 rows a page; a longer list goes on over further pages.
void TFormAspectsAuChoix::BtnImprimerClick()
{
    ImprimerTravail(this, QString::fromUtf8("Aspects à la carte"), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        PolicePage(c, "Arial", 9);
        // Measured on the printer's canvas in Arial 9, so the line step L and the horizontal
        // positions follow the printer's resolution. They must be taken before the font changes.
        const int hA = c.TextHeight("A"), wA = c.TextWidth("A");
        const int L = ArrondiLoin(1.2 * hA);
        PolicePage(c, "Vespra S", 7);
        // Half the height difference between the glyph font and Arial. The Arial cells are raised
        // by its absolute value so that both fonts line up on a row.
        const int o = ArrondiLoin((c.TextHeight("A") - hA) / 2.0);
        const QString titre = VersQ("Aspects sélectionnés entre le " + JdVersDate(J0) + " et le " + JdVersDate(J1));
        auto entete = [&] {
            PolicePage(c, "Arial", 11, clBlack, fsBold);
            c.TextOut(6 * wA, L, titre);
        };
        entete();
        int i = 4, decalage = 0;
        for (int r = 0; r < Newgrid->RowCount(); ++r) {
            if (i >= 64) {
                i = 4;
                if (decalage == 0) {
                    decalage = p.PageWidth() / 2 - 4 * wA;
                } else {
                    decalage = 0;
                    p.NewPage();
                    entete();
                }
            }
            // Set again for each row, since the row before ended in Arial and a new page's heading
            // in bold.
            PolicePage(c, "Vespra S", 7);
            c.TextOut(6 * wA + decalage, i * L, Newgrid->Cells(0, r));
            c.TextOut(15 * wA + decalage, i * L, Newgrid->Cells(1, r));
            c.TextOut(22 * wA + decalage, i * L, Newgrid->Cells(2, r));
            PolicePage(c, "Arial", 9);
            c.TextOut(27 * wA + decalage, i * L - std::abs(o), Newgrid->Cells(3, r));
            c.TextOut(31 * wA + decalage, i * L - std::abs(o), Newgrid->Cells(4, r));
            ++i;
        }
    });
}

// Returns false and leaves jd untouched when no instant is attached to the selected row, which
// lets both click handlers stop before changing any global.
bool TFormAspectsAuChoix::LigneChoisie(double& jd) const
{
    const std::optional<double> t = InstantLigne(*Newgrid, ligne);
    if (!t) return false;
    jd = *t;
    return true;
}

// Writes the instant into the global card with fuseau "0", as the instants are in UT, and with
// seconds. CalculerThemeCourant receives no instant, so this has to run before it.
void TFormAspectsAuChoix::FicheDeLaLigne(double jd)
{
    FicheCourante.Nom = " Aspect choisi";
    FicheCourante.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    FicheCourante.Date = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = "Aspect choisi";
}

// House system 0 gives the wheel without houses. A chart that cannot be calculated leaves the
// image as it was.
void TFormAspectsAuChoix::NewgridClick()
{
    double jd = 0;
    if (!LigneChoisie(jd)) return;
    SystemeMaisons = 0;
    FicheDeLaLigne(jd);
    CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
    if (!ThemeCourantCalculable()) return;
    DessinerRoue();
}

// Expects the chart just calculated and a valid ligne: the caption takes its date from JourJulien
// and the aspect from the selected row. R0, cx and cy are kept for BitBtn4Click, which copies
// around this centre, 30 pixels below the middle of the image.
void TFormAspectsAuChoix::DessinerRoue()
{
    TCanvas& c = Image1->Canvas();
    const int w = Image1->width(), h = Image1->height();
    R0 = DessinerRoueInstant(c, w, h, {12, 16, 8}, 10);
    cx = w / 2;
    cy = h / 2 + 30;
    PolicePage(c, "Arial", 10);
    const QString legende =
        VersQ("Le " + EcrireInstant(JourJulien, TDateInstant::Points, " à ", THeureInstant::HM));
    const int g = ArrondiLoin(1.5 * c.TextHeight("A"));
    // Both captions hang from the text height: for 16 pixels, g is 24 and y1 is 29, so the date is
    // at 29 and the aspect at 53.
    const int y1 = ArrondiLoin(1.2 * g);
    c.TextOut(cx - c.TextWidth(legende) / 2, y1, legende);
    PolicePage(c, "Vespra S", 9);
    const QString aspect = Newgrid->Cells(0, ligne);
    c.TextOut(cx - c.TextWidth(aspect) / 2, g + y1, aspect);
    Image1->show();
    Image1->raise();
    Image1->update();
}

// Follows the same path as a single click but with the house system held by reglages, since the
// result is a full chart. The new window is created before this one closes, and close() comes last
// because it leads to the object's deletion.
void TFormAspectsAuChoix::NewgridDblClick()
{
    double jd = 0;
    if (!LigneChoisie(jd)) return;
    SystemeMaisons = reglages.Systeme();
    FicheDeLaLigne(jd);
    CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
    if (!ThemeCourantCalculable()) return;
    CreerFenetre(FenetreTheme::Theme);
    close();
}

void TFormAspectsAuChoix::BitBtn4Click()
{
    if (R0 == 0) return;  // no wheel drawn yet
    CopierCercle(Image1->Canvas(), cx, cy, 400);
}

void TFormAspectsAuChoix::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;  // Esc closes; the window has no help page
    QWidget::keyPressEvent(e);
}

void TFormAspectsAuChoix::closeEvent(QCloseEvent* e)
{
    // Placed here so that the settings are given back whether the window is closed by its button,
    // by Esc or after opening a chart.
    reglages.Rendre();
    QWidget::closeEvent(e);
}
