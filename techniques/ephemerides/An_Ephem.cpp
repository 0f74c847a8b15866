/*
 * Builds the window that lists a year's astronomical events and draws, prints or exports them. The
 * checked kind drives everything: choosing one empties the result grid and resets its columns, and
 * the calculate button picks a search, whose rows land in the main grid, a month grid or a drawn
 * page. The searches and the clicked wheel work in the chart's shared tables, so most handlers
 * hold a guard object while they run. Click handlers read the row last stored by the selection
 * handlers. Printing goes by which page flag is set and which grid is unhidden, so these must
 * match the last result.
 */
#include "An_Ephem.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/OutilsThemeGrilles.h"
#include "app/InstantsLignes.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Cp1252.h"
#include "core/Fichiers.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Avancement.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Ephemeride.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/ephemerides/FenetresEphemerides.h"
#include "core/Angles.h"
#include "data/EnterData.h"
#include "platform/VersQ.h"

VESPRA_FENETRE(TFormEphemerides);


namespace {

const char* const PageAide = "Ephemerides Annuelles.htm";
// The index of a text is the id of its radio button, and Genre() returns that id to be compared
// with the kind constants. Moving a text without its constant would start another search than the
// one the button names.
const char* const TextesGenres[14] = {
    "Stations", "Aspects", "Ingrès", "Eclipses (10 ans)", "Série de Saros", "Lunaisons",
    "Occultations, Cazimi, etc.", "Ingrès lunaires", "Maisons lunaires", "Phases de Mercure",
    "Phases de Vénus", "El. maxi Mercure + Vénus", "Ephem. Lune Noire Vraie", "Equation du temps"};

// The kinds whose search is built; the others wait for theirs.
bool GenreDisponible(int g) { return g >= 0 && g <= TFormEphemerides::EquationTemps; }

// Each month name is spread one letter per column over the first three of the month's four
// columns. "MAR" is month 2, so M, A and R caption columns 8, 9 and 10, and column 11 keeps no
// caption.
const char* const MoisLune[12] = {"JAN", "FEV", "MAR", "AVR", "MAI", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};


void PoliceColonne(TKStringGrid* g, int col, const QString& nom, int taille)
{
    PoliceColonneKStringGrid(*g, col, nom, taille);
}

}  // namespace

// Creates all the widgets, then connects them, and calls FormCreate last because that method
// measures and places the panels and grids made here. Radio buttons are checked before the
// connections exist, so no handler runs on a half-built window.
TFormEphemerides::TFormEphemerides(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt deletes the window once it is closed, so code that runs after close() must work from
    // locals, as Transmettre does.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormEphemerides");
    const QString symboles = VersQ(NomPoliceSymboles);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* gauche = new QVBoxLayout(Panel1);
    gauche->setContentsMargins(4, 4, 4, 4);
    ButtonCalculer = new QPushButton("Calculer", Panel1);
    ButtonImprimer = new QPushButton("Imprimer", Panel1);
    ButtonImprimer->setEnabled(false);  // until a kind has produced its output
    gauche->addWidget(ButtonCalculer);
    gauche->addWidget(ButtonImprimer);
    auto* ligneAnnee = new QHBoxLayout;
    ligneAnnee->addWidget(new QLabel(QString::fromUtf8("Année"), Panel1));
    SpinEditAnnee = new QSpinBox(Panel1);
    SpinEditAnnee->setRange(1000, 2200);
    ligneAnnee->addWidget(SpinEditAnnee);
    gauche->addLayout(ligneAnnee);
    RadioGroupEvent = new QGroupBox(QString::fromUtf8("               Evénements              "), Panel1);
    auto* evenements = new QVBoxLayout(RadioGroupEvent);
    evenements->setSpacing(1);
    GroupeEvenements = new QButtonGroup(this);
    for (int i = 0; i < 14; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(TextesGenres[i]), RadioGroupEvent);
        b->setEnabled(GenreDisponible(i));
        GroupeEvenements->addButton(b, i);
        evenements->addWidget(b);
    }
    GroupeEvenements->button(0)->setChecked(true);
    gauche->addWidget(RadioGroupEvent);

    PanelSaros = new QFrame(Panel1);
    auto* saros = new QHBoxLayout(PanelSaros);
    saros->setContentsMargins(0, 0, 0, 0);
    saros->addWidget(new QLabel(QString::fromUtf8("Saros n° : "), PanelSaros));
    MaskEditSaros = new QLineEdit(PanelSaros);
    // The mask wants three digits and shows '_' for an empty place. It would still accept 999; the
    // range 116 to 157 is checked in ButtonCalculerClick.
    MaskEditSaros->setInputMask("999;_");
    MaskEditSaros->setFixedWidth(40);
    saros->addWidget(MaskEditSaros);
    saros->addWidget(new QLabel(QString::fromUtf8("(116 à 157)"), PanelSaros));
    gauche->addWidget(PanelSaros);

    PanelAspects = new QFrame(Panel1);
    auto* aspects = new QVBoxLayout(PanelAspects);
    aspects->setContentsMargins(0, 0, 0, 0);
    aspects->addWidget(new QLabel("Aspects", PanelAspects));
    aspects->addWidget(new QLabel(QString::fromUtf8("à partir de : "), PanelAspects));
    auto* planetes = new QGridLayout;
    RadioGroupPlanets = new QButtonGroup(this);
    // 'B' is left out, so an id is the place in this string and not the letter's rank: 'C' has id
    // 1 and 'F', checked below, has id 4. The id goes as it is to ChercherAspects.
    const char* lettres = "ACDEFGHI";
    for (int i = 0; i < 8; ++i) {
        auto* b = new QRadioButton(QString(QChar(lettres[i])), PanelAspects);
        b->setFont(QFont(symboles, 10));
        RadioGroupPlanets->addButton(b, i);
        // Two rows of four: id 5 ('G') goes to row 1, column 1.
        planetes->addWidget(b, i / 4, i % 4);
    }
    RadioGroupPlanets->button(4)->setChecked(true);
    aspects->addLayout(planetes);
    QStringList glyphes;
    // 'm' to 'z' gives fourteen glyphs, and an item's row stands for its aspect. The rows ticked
    // at the start are 0, 3, 4, 5 and 8, that is 'm', 'p', 'q', 'r' and 'u'.
    for (char c = 'm'; c <= 'z'; ++c) glyphes << QString(QChar(c));
    CheckListAspect = ListeGlyphes(PanelAspects, symboles, glyphes, 0);
    for (int i : {0, 3, 4, 5, 8}) CheckListAspect->item(i)->setCheckState(Qt::Checked);
    // Fourteen aspects in one column run past the bottom of a laptop's screen, under "Lune uniqt.":
    // two columns of seven, every item in view.
    CheckListAspect->setFlow(QListView::TopToBottom);
    CheckListAspect->setWrapping(true);
    {
        // Both columns share one frame, so the border is counted once in the doubled width. With a
        // frame of 1 pixel the border is 4, and a list 50 pixels wide becomes 96. Rounding the row
        // count up keeps room for a last odd item.
        const int bord = 2 * CheckListAspect->frameWidth() + 2;
        const int lignes = (CheckListAspect->count() + 1) / 2;
        CheckListAspect->setFixedSize(2 * CheckListAspect->width() - bord,
                                      lignes * CheckListAspect->sizeHintForRow(0) + bord);
    }
    aspects->addWidget(CheckListAspect);
    CheckBoxMoonOnly = new QCheckBox(QString::fromUtf8("Lune uniqt."), PanelAspects);
    aspects->addWidget(CheckBoxMoonOnly);
    gauche->addWidget(PanelAspects);

    // A child of the window and not of the left panel, so that it can float over the grids. It
    // fills its own background, since otherwise whatever lies beneath would show through.
    PanelMaisons = new QFrame(this);
    PanelMaisons->setFrameShape(QFrame::Panel);
    PanelMaisons->setAutoFillBackground(true);
    auto* maisons = new QVBoxLayout(PanelMaisons);
    maisons->addWidget(new QLabel(QString::fromUtf8("à partir de la NL précédent"), PanelMaisons));
    maisons->addWidget(new QLabel(QString::fromUtf8("la date ci-dessous :"), PanelMaisons));
    MaskEditDate = new QLineEdit(PanelMaisons);
    // Both digits of day and month are required, while those of the year may be left out.
    // ControlerDateSaisie therefore still has to check the text before it is used.
    MaskEditDate->setInputMask("99/99/0000;_");
    maisons->addWidget(MaskEditDate);
    auto* boutons = new QHBoxLayout;
    Button1 = new QPushButton("Ok", PanelMaisons);
    Button2 = new QPushButton("Annuler", PanelMaisons);
    boutons->addWidget(Button1);
    boutons->addWidget(Button2);
    maisons->addLayout(boutons);

    PanelMoonAspects = new QFrame(this);
    PanelMoonAspects->setFrameShape(QFrame::Panel);
    PanelMoonAspects->setAutoFillBackground(true);
    auto* lune = new QVBoxLayout(PanelMoonAspects);
    auto* ligneMois = new QHBoxLayout;
    ligneMois->addWidget(new QLabel("Mois :", PanelMoonAspects));
    SpinEditMois = new QSpinBox(PanelMoonAspects);
    SpinEditMois->setRange(1, 12);
    ligneMois->addWidget(SpinEditMois);
    lune->addLayout(ligneMois);
    auto* quinzaine = new QGroupBox("Quinzaine", PanelMoonAspects);
    auto* quinzaines = new QHBoxLayout(quinzaine);
    // Id 0 is the first fortnight and id 1 the second; Button3Click passes the choice on as the
    // test "id equals 1".
    RadioGroupQuinzaine = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(i == 0 ? "1ère" : "2ème"), quinzaine);
        RadioGroupQuinzaine->addButton(b, i);
        quinzaines->addWidget(b);
    }
    RadioGroupQuinzaine->button(0)->setChecked(true);
    lune->addWidget(quinzaine);
    Button3 = new QPushButton("Ok", PanelMoonAspects);
    lune->addWidget(Button3);

    Button5 = new QPushButton(QString::fromUtf8("Rétrogradations de Jupiter"), Panel1);
    BtnRetroSaturne = new QPushButton(QString::fromUtf8("Rétrogradations de Saturne"), Panel1);
    ButtonExporter = new QPushButton("Exporter", Panel1);
    Button4 = new QPushButton("Triples conjonctions", Panel1);
    for (QPushButton* b : {Button5, BtnRetroSaturne, ButtonExporter, Button4}) {
        gauche->addWidget(b);
        b->hide();
    }

    gauche->addStretch(1);

    Image1 = new TImage(this);
    Image1->hide();
    DefilPage = new QScrollArea(this);
    DefilPage->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget hands its ownership to the scroll area, which
    // deletes it with itself.
    ImagePage = new TImage;
    DefilPage->setWidget(ImagePage);
    DefilPage->hide();
    CreerPanelTrio();
    NewGrid = new TKStringGrid(this);
    // Rows are to stay in the order the search gave them; TrierListe sorts explicitly for the
    // kinds that need it.
    NewGrid->SetAutoSort(false);
    // Eleven columns match the eleven cells that AjouterLignes copies from each row. Not all are
    // shown: the later ones can have width 0 and still hold values that the code reads.
    for (int i = 0; i < 11; ++i) NewGrid->Columns().Add();
    GridLune = new TKStringGrid(this);
    GridLune->SetAutoSort(false);
    // Forty-eight columns, four per month: glyph, day, time and a hidden Julian day. Month m (from
    // 0) starts at column 4m, and the filling, the double-click and the printing all rely on this
    // layout.
    for (int m = 0; m < 12; ++m)
        for (int j = 0; j < 4; ++j) {
            TKGridColumn* c = GridLune->Columns().Add();
            if (j < 3) c->SetCaption(QString(QChar(MoisLune[m][j])));
        }
    GridMaisons = new TKStringGrid(this);
    GridMaisons->SetAutoSort(false);
    for (const char* titre : {"Mais", "Date", "Heure", "Longit"}) GridMaisons->Columns().Add()->SetCaption(titre);
    PoliceColonne(GridMaisons, 3, symboles, 8);

    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(GroupeEvenements, &QButtonGroup::idClicked, this, [this] { ProtegerAction([&] { RadioGroupEventClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button2Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button5Click(); }); });
    connect(BtnRetroSaturne, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { BtnRetroSaturneClick(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button4Click(); }); });
    connect(ButtonExporter, &QPushButton::clicked, this, [this] { ProtegerAction([&] { ButtonExporterClick(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Button3Click(); }); });
    // The click and double-click handlers below are given no cell. They work on the row that this
    // selection handler stored in `ligne`.
    NewGrid->OnSelectCell = [this](TKStringGrid*, int col, int row, bool&) { NewGridSelectCell(col, row); };
    NewGrid->OnClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridClick(); }); };
    NewGrid->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { NewGridDblClick(); }); };
    GridLune->OnSelectCell = [this](TKStringGrid*, int col, int row, bool&) { GridLuneSelectCell(col, row); };
    GridLune->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { GridLuneDblClick(); }); };
    // Must stay last: it uses the grids, the triple conjunction panel and the buttons created
    // above, and ends by showing the window.
    FormCreate();
}

TFormEphemerides::~TFormEphemerides()
{
}

// Sizes the window first, since the places of the panels and grids follow from its width and
// height, then sets the starting values and shows it. The column widths need `largeurA`, so that
// is measured before RadioGroupEventClick prepares the columns.
void TFormEphemerides::FormCreate()
{
    setGeometry(ClientBureau(this));
    setWindowTitle(QString::fromUtf8("Ephémérides annuelles pour ") + VersQ(TitreTheme));
    // The width of one "A" is the unit in which the listing's columns are sized, so they follow
    // the screen's font resolution.
    largeurA = QFontMetrics(QFont("Arial", 9)).horizontalAdvance('A');
    // The left panel as wide as its longest choice needs ("Occultations, Cazimi, etc.").
    const int W = width(), H = height(), wp = std::max(189, Panel1->minimumSizeHint().width());
    Panel1->setGeometry(0, 0, wp, H);
    PlacerGrille(false);
    GridMaisons->setGeometry(wp + 1, 1, W - wp - 1, H - 2);
    // Room for sixteen rows, where IngresLunairesDansGrille sets fourteen, so the month table
    // shows whole on a screen tall enough for it.
    const int hauteurLune = 16 * (GridLune->DefaultRowHeight() + 1);
    GridLune->setGeometry(wp + 1, 0, std::min(W - wp - 1, 36 * 40 + 10), std::min(H - 1, hauteurLune + 30));
    PanelMaisons->adjustSize();
    PanelMaisons->move(1, Panel1->childrenRect().top() + 90);
    // Made smaller by the user, the window keeps its left panel whole down its left side, the
    // lists and the page (which scroll) in the room beside it, and the triple conjunctions' tool
    // along its right edge.
    setMinimumSize(std::min(W, wp + 20 * largeurA), std::min(H, Panel1->minimumSizeHint().height()));
    // The panel width and the table height are captured by value because the placing function is
    // kept and run after these locals are gone. It repeats the placing rules above with the
    // current size, each dimension held to at least 1 pixel in a very small window.
    PlacerALaTaille(*this, [this, wp, hauteurLune] {
        const int largeur = width(), hauteur = height();
        Panel1->setGeometry(0, 0, wp, hauteur);
        GridMaisons->setGeometry(wp + 1, 1, std::max(1, largeur - wp - 1), std::max(1, hauteur - 2));
        GridLune->resize(std::max(1, std::min(largeur - wp - 1, 36 * 40 + 10)), std::max(1, std::min(hauteur - 1, hauteurLune + 30)));
        DefilPage->setGeometry(wp, 0, std::max(1, largeur - wp), hauteur);
        if (PanelTrio) {
            PanelTrio->move(largeur - PanelTrio->width() - 4, 4);
            Image1->move(largeur - Image1->width(), Image1->y());
        }
        // isVisibleTo asks whether the panel itself was hidden, not whether it is on screen, so
        // the answer is also right while the window is not yet shown or is minimised.
        PlacerGrille(PanelTrio && PanelTrio->isVisibleTo(this));
    });
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    MaskEditSaros->setText("116");
    const int w = largeurA;
    const int largeurs[4] = {6 * w, 9 * w, 5 * w, 8 * w};
    for (int i = 0; i < 4; ++i) GridMaisons->Columns()[i]->SetWidth(largeurs[i]);
    GridMaisons->hide();
    GridLune->hide();
    PanelMaisons->hide();
    PanelMoonAspects->adjustSize();
    PanelMoonAspects->move((W - PanelMoonAspects->width()) / 2, (H - PanelMoonAspects->height()) / 2);
    PanelMoonAspects->hide();
    // The group's signal comes only from a user's click, not from setChecked, so the state for the
    // first kind has to be set by this direct call.
    RadioGroupEventClick();
    showMaximized();
}

// The group is exclusive and its first button is checked in the constructor, so an id is there to
// return and the "none checked" value -1 does not arise.
int TFormEphemerides::Genre() const { return GroupeEvenements->checkedId(); }

// The columns of a listing, as every kind starts them.
void TFormEphemerides::PreparerColonnes()
{
    // Everything ColonnesDeuxCorps, ColonnesTrio or a search changed in captions, fonts and widths
    // of the first five columns is set back here, so those calls must come after this one.
    const int w = largeurA;
    const QString symboles = VersQ(NomPoliceSymboles);
    const struct {
        const char* titre;
        int largeur;
        bool glyphes;
    } colonnes[5] = {{"Aspect", 9, true}, {"Position", 7, true}, {"D/R", 4, false},
                     {"Date + Heure (TU)", 15, false}, {"Caractéristiques", 35, false}};
    // Widths are counted in "A"s: with an "A" of 8 pixels the first column gets 9 × 8 = 72 pixels.
    // Glyph columns use the symbol font at size 7, the others Arial at size 8.
    for (int i = 0; i < 5; ++i) {
        NewGrid->Columns()[i]->SetWidth(colonnes[i].largeur * w);
        NewGrid->Columns()[i]->SetCaption(QString::fromUtf8(colonnes[i].titre));
        PoliceColonne(NewGrid, i, colonnes[i].glyphes ? symboles : QString("Arial"), colonnes[i].glyphes ? 7 : 8);
    }
    // Width 0 hides a column without emptying it. Column 8 stays readable this way and serves as
    // the sort key in TrierListe.
    for (int i = 5; i <= 10; ++i) {
        NewGrid->Columns()[i]->SetWidth(0);
        NewGrid->Columns()[i]->SetCaption("");
    }
    // The three columns after the usual five are opened for the eclipses alone, to hold the three
    // rulers as glyphs.
    if (Genre() == Eclipses) {
        const char* maitres[3] = {"1er Maître", "2ème Maître", "3ème Maître"};
        for (int i = 0; i < 3; ++i) {
            NewGrid->Columns()[5 + i]->SetWidth(64);
            NewGrid->Columns()[5 + i]->SetCaption(QString::fromUtf8(maitres[i]));
            PoliceColonne(NewGrid, 5 + i, symboles, 7);
        }
    }
}

// Brings the window to the empty state of the newly chosen kind: no result, no printing, and only
// the option panels that this kind uses. Nothing is computed here; that waits for the calculate
// button or, for the lunar houses, the date panel's Ok.
void TFormEphemerides::RadioGroupEventClick()
{
    // Leaves the triple conjunction mode; otherwise a click on a row of the next listing would
    // compute a chart and draw its wheel.
    modeTrio = false;
    ButtonImprimer->setEnabled(false);
    Image1->hide();
    DefilPage->hide();
    // Noted at this moment for ImprimerListe, which prints the three extra columns only when it is
    // set.
    maitresAffiches = Genre() == Eclipses;
    NewGrid->ClearAll();
    // The emptied grid has no selected row any more, and a row number kept from the old list would
    // point at a row of the next one.
    ligne = -1;
    PreparerColonnes();
    const int g = Genre();
    // The emptied grid is no longer the last list: its caption goes with it.
    setWindowTitle(QString::fromUtf8("Ephémérides annuelles pour ") + VersQ(TitreTheme));
    PanelAspects->setVisible(g == Aspects);
    PanelSaros->setVisible(g == SerieSaros);
    // The lunar houses start from a date rather than a year, so the grid gives way to the date
    // panel, filled with today's date.
    if (g == MaisonsLunaires) {
        NewGrid->hide();
        GridLune->hide();
        MaskEditDate->setText(DateDuJourLocal().toString("dd/MM/yyyy"));
        PanelMaisons->show();
        PanelMaisons->raise();
    } else {
        PanelMaisons->hide();
        GridMaisons->hide();
        NewGrid->show();
        GridLune->hide();
    }
}

// Gives the ticked rows of the aspect list in `aspects`. With none ticked it tells the user and
// returns false, and the callers then stop before any search.
bool TFormEphemerides::LireAspects(std::vector<int32_t>& aspects)
{
    aspects = ItemsCoches(CheckListAspect);
    if (aspects.empty()) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins un aspect");
        return false;
    }
    return true;
}

// The result grid shown, emptied, with the columns every kind starts from.
void TFormEphemerides::NouvelleListe()
{
    // Starts a fresh listing: the three grids share the same area, so the other two are hidden,
    // and the column setup is redone from scratch. Callers adjust columns only after this, as
    // PreparerColonnes would undo their changes.
    NewGrid->show();
    GridLune->hide();
    GridMaisons->hide();
    NewGrid->ClearAll();
    ligne = -1;
    PreparerColonnes();
}

// Appends rows below those already there, so the grid must have been emptied first. It does not
// touch the title or the print button, which is why Boucles and AfficherTrio can use it without
// Remplir.
void TFormEphemerides::AjouterLignes(const std::vector<TLigneEphem>& lignes)
{
    for (const TLigneEphem& l : lignes) {
        NewGrid->AddRow();
        const int r = NewGrid->RowCount() - 1;
        // Only filled cells are written; a cell just added is left as AddRow made it.
        for (int c = 0; c < 11; ++c)
            if (!l.cellules[c].empty()) NewGrid->SetCells(c, r, VersQ(l.cellules[c]));
        // The row's instant is noted as a number beside the text. A row with an empty cell 8 gets
        // none, and the click handlers then have nothing to open for it.
        if (!l.cellules[8].empty()) NoterInstantLigne(*NewGrid, r, l.jd);
    }
}

// Shows a finished search: rows, title, warnings, then the right to print. It returns false and
// leaves the print button as it was when the ephemeris failed, so a caller can tell whether there
// is a list to go on with.
bool TFormEphemerides::Remplir(const TListeEphem& liste)
{
    // Rows made of positions the library could not compute are no ephemerides: none is shown.
    if (!RechercheCalculable()) {
        NewGrid->ClearAll();
        return false;
    }
    AjouterLignes(liste.lignes);
    // The title is cut to 100 characters and kept, because ImprimerListe writes it at the head of
    // the printed page.
    titreListe = VersQ(Copy(liste.titre, 1, 100));
    setWindowTitle(titreListe);
    for (const std::string& a : liste.avertissements) AfficherMessage(TypeMessage::Avertissement, a);
    ButtonImprimer->setEnabled(true);
    return true;
}

// Columns 1 and 2 hold the two bodies' longitudes.
void TFormEphemerides::ColonnesDeuxCorps()
{
    // Column 2 normally holds the short "D/R" mark, 4 "A"s wide in Arial. It needs the width and
    // the symbol font of a longitude here, and this only lasts until PreparerColonnes runs again.
    NewGrid->Columns()[2]->SetWidth(7 * largeurA);
    NewGrid->Columns()[1]->SetCaption("P1");
    NewGrid->Columns()[2]->SetCaption("P2");
    PoliceColonne(NewGrid, 2, VersQ(NomPoliceSymboles), 7);
}

// Runs the search of the checked kind and shows its result. The yearly pages are drawn and
// returned from first, then the kinds with a plain search by year, then the Moon's month table,
// and last the kinds that need options or special columns. Most branches leave by their own
// return.
void TFormEphemerides::ButtonCalculerClick()
{
    if (TRechercheLongue::EnCours()) return;  // one computation at a time
    // The searches compute in the chart's shared tables; the chart window draws from them.
    const TEtatThemeGarde garde;
    const int g = Genre();
    if (!GenreDisponible(g)) return;
    const int32_t annee = SpinEditAnnee->value();
    anneeListe = annee;
    // Forgets the errors of earlier work, so that the RechercheCalculable test made after the
    // search answers for this search alone.
    OublierErreursEphemeride();
    ButtonImprimer->setEnabled(false);
    // ButtonImprimerClick looks at these flags before the grids. One left set would print the old
    // page in place of the new list.
    pageLuneNoire = pageEquation = false;
    if (g == LuneNoire || g == EquationTemps) {
        const QWidget* fond = DefilPage->parentWidget();
        const int gauche = Panel1->width();
        // The page size below depends on the room in the scroll area, so the area is placed first.
        DefilPage->setGeometry(gauche, 0, fond->width() - gauche, fond->height());
        // The page whole, and no smaller than the room beside the left panel.
        const QSize page = TaillePageAnnuelle(ImagePage->Canvas());
        const int barre = DefilPage->verticalScrollBar()->sizeHint().width();
        // The bar's width is given up only if that bar will be needed. For a page of 700 by 900 in
        // a room of 1000 by 800 with a bar of 16, the width becomes max(700, 984) = 984. That fits
        // in 1000, so no horizontal bar is allowed for and the height stays max(900, 800) = 900.
        const int largeur =
            std::max(page.width(), DefilPage->width() - (page.height() > DefilPage->height() ? barre : 0));
        const int hauteur =
            std::max(page.height(), DefilPage->height() - (largeur > DefilPage->width() ? barre : 0));
        // The image takes its size before the drawing, which paints the white ground over exactly
        // this width and height.
        ImagePage->SetSize(largeur, hauteur);
        NewGrid->hide();
        GridLune->hide();
        GridMaisons->hide();
        Image1->hide();
        DefilPage->show();
        DefilPage->raise();
        if (g == LuneNoire)
            LongitudesLuneNoire(ImagePage->Canvas(), true, largeur, hauteur);
        else
            EquationDuTemps(ImagePage->Canvas(), true, largeur, hauteur);
        (g == LuneNoire ? pageLuneNoire : pageEquation) = true;
        setWindowTitle((g == LuneNoire ? QString::fromUtf8("Ephémérides de la Lune Noire Vraie pour l'année ")
                                       : QString::fromUtf8("Equation du Temps pour l'année ")) +
                       QString::number(annee));
        ImagePage->update();
        ButtonImprimer->setEnabled(true);
        return;
    }
    Image1->hide();
    DefilPage->hide();
    NouvelleListe();

    // The columns are fitted after the rows are in, since the fit goes by the cells' contents.
    if (g == Lunaisons) {
        ColonnesDeuxCorps();
        Remplir(ChercherLunaisons(annee));
        AjusterColonnes();
        return;
    }
    // These kinds differ only in the function that searches a year, so a pair of kind and function
    // is enough to add one of the same sort.
    const struct {
        int genre;
        TListeEphem (*chercher)(int32_t);
    } listes[3] = {{Occultations, ChercherOccultations},
                   {PhasesMercure, ChercherPhasesMercure},
                   {PhasesVenus, ChercherPhasesVenus}};
    for (const auto& l : listes)
        if (g == l.genre) {
            Remplir(l.chercher(annee));
            AjusterColonnes();
            return;
        }
    // The Moon's ingresses go by month and have a grid of their own, so the result grid that
    // NouvelleListe has just shown is hidden again.
    if (g == IngresLunaires) {
        NewGrid->hide();
        GridLune->show();
        IngresLunairesDansGrille(annee);
        ButtonImprimer->setEnabled(true);
        return;
    }
    std::vector<int32_t> aspects;
    if (!LireAspects(aspects)) return;
    if (g == MaisonsLunaires) return;  // the table comes from its own panel
    switch (g) {
    case Stations: Remplir(ChercherStations(annee)); AjusterColonnes(); break;
    case Ingres: Remplir(ChercherIngres(annee)); AjusterColonnes(); break;
    case Aspects: {
        // With the Moon alone nothing is computed yet: the list stays empty until Button3Click
        // reads the month and the fortnight from the panel opened here.
        if (CheckBoxMoonOnly->isChecked()) {
            // The Moon's fortnight is listed from its own panel.
            PanelMoonAspects->show();
            PanelMoonAspects->raise();
            Button3->setFocus();
            return;
        }
        ColonnesDeuxCorps();
        NewGrid->Columns()[4]->SetWidth(7 * largeurA);
        NewGrid->Columns()[4]->SetCaption(QString::fromUtf8("Sép. ang."));
        // Ten years take a while: the window stays painted, shows how far it is, and Esc stops
        // it with the rows found so far.
        TListeEphem l;
        {
            // The caption is the search's own until it ends.
            TRechercheLongue recherche(*this);
            // When the long search is refused the method ends here, with the list already emptied
            // and printing still disabled.
            if (recherche.Refusee()) return;
            l = ChercherAspects(annee, RadioGroupPlanets->checkedId(), aspects, recherche.Suivi());
        }
        // Remplir runs first and sets the plain title; the mention of the interruption is then put
        // in the window's caption only. The printed heading keeps the title without it.
        if (Remplir(l) && l.interrompue) setWindowTitle(VersQ(l.titre) + QString::fromUtf8(MentionCalculInterrompu));
        break;
    }
    case Eclipses: {
        ColonnesDeuxCorps();
        NewGrid->Columns()[3]->SetCaption("Date et heure (TU)");
        for (int i = 5; i <= 7; ++i) NewGrid->Columns()[i]->SetWidth(10 * largeurA);
        Remplir(ChercherEclipses(annee));
        TrierListe();
        AjusterColonnes();
        break;
    }
    case SerieSaros: {
        // Text that is no number reads as 0, which the range test below turns away with the same
        // message as a number out of range.
        const int32_t n = StrToIntOrZero(MaskEditSaros->text().toStdString());
        if (n < 116 || n > 157) {
            AfficherMessage(TypeMessage::Avertissement, "Limitez le n° entre 116 et 157");
            return;
        }
        Remplir(ChercherSerieSaros(n, CheminFichier("SarosSer.txt")));
        TrierListe();
        AjusterColonnes();
        break;
    }
    case Elongations:
        ColonnesDeuxCorps();
        Remplir(ChercherElongations(annee));
        AjusterColonnesKStringGrid(*NewGrid, 40);
        for (int i = 5; i <= 8; ++i) NewGrid->Columns()[i]->SetWidth(0);
        break;
    default: break;
    }
}

// Fits the columns to their contents, then closes again those that must not show, because the
// general fit can give a hidden column a width. It is called after the rows are added.
void TFormEphemerides::AjusterColonnes()
{
    AjusterColonnesKStringGrid(*NewGrid, 60);
    const int g = Genre();
    const int w = QFontMetrics(font()).horizontalAdvance('A');
    if (g == SerieSaros) NewGrid->Columns()[2]->SetWidth(0);
    // The comparison relies on the order of the kinds: stations, aspects and ingresses come first.
    // A kind inserted among them would lose its fifth column too.
    if (g <= Ingres || g == SerieSaros || g == Lunaisons) NewGrid->Columns()[4]->SetWidth(0);
    for (int i = 5; i <= 7; ++i) NewGrid->Columns()[i]->SetWidth(g == Eclipses ? 15 * w : 0);
    for (int i = 8; i <= 10; ++i) NewGrid->Columns()[i]->SetWidth(0);
}

// Orders the rows by column 8, the hidden key, ascending; a list of no row or one is left alone.
// The column hidden for a Saros series is closed here and again in AjusterColonnes.
void TFormEphemerides::TrierListe()
{
    if (NewGrid->RowCount() > 1) {
        NewGrid->Columns()[8]->SetSortOrder(csAsc);
        NewGrid->Sort();
    }
    if (Genre() == SerieSaros) NewGrid->Columns()[2]->SetWidth(0);
    NewGrid->setFocus();
}

// Fills the month table from the year's ingresses: the month chooses the group of four columns and
// the rank within the month chooses the row.
void TFormEphemerides::IngresLunairesDansGrille(int32_t annee)
{
    GridLune->ClearAll();
    // The Moon crosses a sign in about 27.32 / 12 = 2.28 days, so a month of 31 days sees 13 or 14
    // ingresses, and fourteen rows hold them.
    GridLune->SetRowCount(14);
    const QString symboles = VersQ(NomPoliceSymboles);
    for (int m = 0; m < 12; ++m) {
        PoliceColonne(GridLune, 4 * m, symboles, 8);
        GridLune->Columns()[4 * m]->SetWidth(22);
        GridLune->Columns()[4 * m + 1]->SetWidth(24);
        GridLune->Columns()[4 * m + 2]->SetWidth(44);
        GridLune->Columns()[4 * m + 3]->SetWidth(0);
    }
    const std::vector<TIngresLunaire> ingres = ChercherIngresLunaires(annee);
    if (!RechercheCalculable()) {
        GridLune->ClearAll();
        return;
    }
    // The month counts from 0: an ingress in March has month 2 and fills columns 8 to 11 of its
    // row.
    for (const TIngresLunaire& i : ingres) {
        GridLune->SetCells(4 * i.mois, i.rang, VersQ(i.glyphe));
        GridLune->SetCells(4 * i.mois + 1, i.rang, VersQ(i.jour));
        GridLune->SetCells(4 * i.mois + 2, i.rang, VersQ(i.heure));
        // Five decimals of a day are steps of 0.86 second, so the rounding is at most 0.43 second,
        // well within the two seconds GridLuneDblClick adds.
        GridLune->SetCells(4 * i.mois + 3, i.rang, VersQ(FormatFloat("0.00000", i.jd)));
    }
    ligneLune = -1;
    setWindowTitle(QString::fromUtf8("Ingrès lunaires pour l'année ") + QString::number(annee));
}

void TFormEphemerides::NewGridSelectCell(int col, int row)
{
    colonne = col;
    ligne = row;
}

void TFormEphemerides::GridLuneSelectCell(int col, int row)
{
    colonneLune = col;
    ligneLune = row;
}

// The instant into the current record, the entry window opened on it and this window closed.
void TFormEphemerides::Transmettre(const std::string& nom, double jd)
{
    // The relay is a local copy of all that the entry window needs, so nothing is read from this
    // window once it has closed.
    TRelaisInstant relais;
    // The shorter cut decides: the name ends up with at most 36 characters. Cutting the QString
    // rather than the byte string keeps an accented letter from being split.
    relais.nom = QString::fromStdString(nom).left(50).left(36).toStdString();
    relais.jdUT = jd;
    // The parent is fetched before close(), after which this window is due for deletion. Closing
    // first also lets closeEvent give the tool's settings back before the entry window opens.
    QWidget* proprietaire = parentWidget();
    close();
    OuvrirSaisieSurInstant(relais, proprietaire);
}

// Names the chart after the kind of event and hands over the row's instant. In triple conjunction
// mode the tool is closed first, so that the left panel and the saved settings are restored before
// the window goes.
void TFormEphemerides::NewGridDblClick()
{
    const std::optional<double> jd = InstantLigne(*NewGrid, ligne);
    if (!jd) return;  // an empty listing hands nothing over
    if (modeTrio) {
        if (!PanelTrio->isHidden()) BitBtnAnnulerTrioClick();
        Transmettre("Triple conjonction", *jd);
        return;
    }
    std::string nom;
    switch (Genre()) {
    case Stations: nom = "Station"; break;
    case Aspects: nom = "Aspect"; break;
    case Ingres: nom = "Ingrès"; break;
    // An eclipse takes only the first 16 characters of its description as a name; kinds with no
    // case of their own take the whole cell, which Transmettre then shortens.
    case Eclipses: nom = NewGrid->Cells(4, ligne).left(16).toStdString(); break;
    case SerieSaros: nom = "Ecl. Sol. Saros n° " + MaskEditSaros->text().toStdString(); break;
    default: nom = NewGrid->Cells(4, ligne).toStdString(); break;
    }
    Transmettre(nom, *jd);
}

void TFormEphemerides::GridLuneDblClick()
{
    // No cell may have been selected since the table was filled, in which case the row is -1.
    if (ligneLune < 0 || ligneLune >= GridLune->RowCount()) return;
    // Months have different numbers of ingresses, so the lower rows can be empty under some of
    // them.
    if (GridLune->Cells(colonneLune, ligneLune).isEmpty()) return;
    // Integer division finds the month's group from any of its columns: column 9 gives 4 × (9 / 4)
    // + 3 = 11, the hidden Julian day of March.
    const QString jd = GridLune->Cells(4 * (colonneLune / 4) + 3, ligneLune);
    if (jd.isEmpty()) return;
    // Two seconds on, so that the chart falls just inside the new sign.
    Transmettre("Ingrès lunaire", StrToFloat(jd.toStdString()) + 2.3148e-5);
}

// Lists the lunar houses from the date typed in the panel. A bad date or a failed ephemeris
// returns before anything on screen is changed, and the panel stays open for another try.
void TFormEphemerides::Button1Click()
{
    const TEtatThemeGarde garde;
    int32_t jour = 0, mois = 0, an = 0;
    if (!ControlerDateSaisie("Date", MaskEditDate->text().toStdString(), jour, mois, an)) return;
    // The houses found before the window changes: a search that stops leaves it as it was.
    OublierErreursEphemeride();
    const auto lignes = ChercherMaisonsLunaires(DateVersJd(jour, mois, an, 0.005));
    if (!RechercheCalculable()) return;
    NewGrid->hide();
    GridLune->hide();
    PanelMaisons->hide();
    GridMaisons->ClearAll();
    // The row count is set in one go from the result, so the cells can be written by index below.
    GridMaisons->SetRowCount(static_cast<int>(lignes.size()));
    for (size_t r = 0; r < lignes.size(); ++r)
        for (int c = 0; c < 4; ++c) GridMaisons->SetCells(c, static_cast<int>(r), VersQ(lignes[r][c]));
    GridMaisons->show();
    ButtonImprimer->setEnabled(true);
    setWindowTitle(QString::fromUtf8("Maisons lunaires à partir du ") + MaskEditDate->text());
}

void TFormEphemerides::Button2Click() { PanelMaisons->hide(); }

// Runs the Moon's aspects for the chosen year, month and fortnight, finishing what
// ButtonCalculerClick began when "Lune uniqt." was ticked. The panel closes before the aspects are
// read, so a message about an empty choice appears without it.
void TFormEphemerides::Button3Click()
{
    const TEtatThemeGarde garde;
    PanelMoonAspects->hide();
    std::vector<int32_t> aspects;
    if (!LireAspects(aspects)) return;
    NouvelleListe();
    ColonnesDeuxCorps();
    OublierErreursEphemeride();
    Remplir(ChercherAspectsLune(SpinEditAnnee->value(), SpinEditMois->value(), RadioGroupQuinzaine->checkedId() == 1,
                                aspects));
    AjusterColonnes();
}

// The stations of a slow planet over about a century, and its retrograde loops written to a file
// of the program folder.
void TFormEphemerides::Boucles(int32_t corps, double jdDebut, int32_t jours, const char* fichier)
{
    if (TRechercheLongue::EnCours()) return;
    const TEtatThemeGarde garde;
    // The usual columns come first, as they would wipe the two captions set next for the duration
    // and the number.
    NouvelleListe();
    NewGrid->Columns()[4]->SetCaption(QString::fromUtf8("Durée"));
    NewGrid->Columns()[4]->SetWidth(100);
    NewGrid->Columns()[5]->SetCaption(QString::fromUtf8("N°"));
    NewGrid->Columns()[5]->SetWidth(100);
    TBouclesEphem b;
    {
        // The block ends the long search before its result is used; only the filled structure
        // outlives it.
        TRechercheLongue recherche(*this);
        if (recherche.Refusee()) return;
        b = ChercherBoucles(corps, jdDebut, jours, recherche.Suivi());
    }
    // An interrupted or failed search leaves the list empty and writes no file, so a partial set
    // of loops does not reach the disk.
    if (!RechercheCalculable() || b.liste.interrompue) return;
    AjouterLignes(b.liste.lignes);
    std::string erreur;
    if (!EcrireFichierTexte(CheminFichier(fichier), b.fichier, &erreur)) AfficherMessage(TypeMessage::Erreur, erreur);
}

// The two loop buttons differ only in the body, the start, the number of days and the file name;
// Boucles does the rest.
void TFormEphemerides::Button5Click()
{
    Boucles(6, DateVersJd(4, 12, 1919, 0.005), 38917, "Boucles-Jupiter-1919-2002.txt");
}

void TFormEphemerides::BtnRetroSaturneClick()
{
    Boucles(7, DateVersJd(1, 5, 1931, 0.0005), 37621, "Boucles-Saturne-1931-2030.txt");
}

// The listing's first seven columns as tab-separated lines, for a word-processor table.
void TFormEphemerides::ButtonExporterClick()
{
    QString texte;
    const int lignes = NewGrid->RowCount();
    for (int r = 0; r < lignes; ++r) {
        // Six cells are each followed by a tab and the seventh by the line end, so a pasted row
        // has exactly seven columns and no empty eighth.
        for (int c = 0; c < 6; ++c) texte += NewGrid->Cells(c, r) + '\t';
        texte += NewGrid->Cells(6, r) + "\r\n";
    }
    QGuiApplication::clipboard()->setText(texte);
    // The table must exist in the word processor before pasting, so the message gives the size to
    // create.
    AfficherMessage(TypeMessage::Information, "Insérez dans Word un tableau à 7 colonnes et " + IntToStr(lignes) +
                                                  " lignes et coller");
}

// ---- Printing ----------------------------------------------------------------------------------

namespace {

// The height of "A" in a font on the canvas.
int HauteurA(TCanvas& c, const QString& nom, int taille)
{
    // The measured font stays selected on the canvas. Callers choose their font again before they
    // draw or measure widths, unless this is the one they want.
    PolicePage(c, nom, taille);
    return c.TextHeight(QString("A"));
}

}  // namespace

// Prints what is on show. A yearly page is drawn anew on the printer's canvas; otherwise the grid
// that is not hidden decides. The print command is asked for confirmation before any drawing, and
// a refusal ends the method with nothing printed.
void TFormEphemerides::ButtonImprimerClick()
{
    const TEtatThemeGarde garde;
    if (pageEquation || pageLuneNoire) {
        TImprimante& imprimante = Printer();
        TCommandeImpression travail(this, windowTitle(), poPortrait);
        if (!travail.Confirmee()) return;
        if (pageEquation)
            EquationDuTemps(imprimante.Canvas());
        else
            LongitudesLuneNoire(imprimante.Canvas());
        travail.Terminer();
        return;
    }
    // This table opens its own print command, so it is sent off before the one below is created;
    // otherwise the user would be asked twice.
    if (!GridMaisons->isHidden()) {
        ImprimerMaisonsLunaires();
        return;
    }
    const bool lune = !GridLune->isHidden();
    // The twelve months side by side need the sheet's width; a list runs down an upright page.
    TCommandeImpression travail(this, windowTitle(), lune ? poLandscape : poPortrait);
    if (!travail.Confirmee()) return;
    if (lune)
        ImprimerIngresLunaires();
    else
        ImprimerListe();
    travail.Terminer();
}

void TFormEphemerides::ImprimerListe()
{
    TCanvas& c = Printer().Canvas();
    const QString symboles = VersQ(NomPoliceSymboles);
    const int g = Genre();
    // Half the difference in height between the two fonts: with glyphs 40 high and text 50, text
    // is drawn 5 higher than the glyphs, so both are centred on the same line.
    const int o = std::abs(static_cast<int>(Round((HauteurA(c, symboles, 7) - HauteurA(c, "Arial", 9)) / 2.0)));
    PolicePage(c, "Arial", 9);
    const int w = c.TextWidth(QString("A"));
    const int e = static_cast<int>(Round(1.2 * c.TextHeight(QString("A"))));
    const bool maisons = g == MaisonsLunaires;
    const int x[5] = {4 * w, 11 * w, (maisons ? 17 : 16) * w, 23 * w, (maisons ? 39 : 37) * w};
    // For these kinds the third column is a second longitude and must be printed in the symbol
    // font. The set has to agree with the kinds that call ColonnesDeuxCorps.
    const bool longitude2 = g == Aspects || g == Eclipses || g == Lunaisons || g == Elongations;
    c.TextOut(4 * w, e, titreListe);
    int f = 4;
    for (int r = 0; r < NewGrid->RowCount(); ++r) {
        // A page is started only for a row that remains: a full page is not followed by an
        // empty one.
        if (f == 66) {
            Printer().NewPage();
            f = 1;
        }
        const int y = e * f;
        PolicePage(c, symboles, 7);
        c.TextOut(x[0], y, NewGrid->Cells(0, r));
        c.TextOut(x[1], y, NewGrid->Cells(1, r));
        if (maitresAffiches)
            for (int i = 0; i < 3; ++i) c.TextOut(x[4] + (30 + 9 * i) * w, y, NewGrid->Cells(5 + i, r));
        if (longitude2) {
            c.TextOut(x[2], y, " " + NewGrid->Cells(2, r));
            PolicePage(c, "Arial", 9);
        } else {
            PolicePage(c, "Arial", 9);
            c.TextOut(x[2], y - o, " " + NewGrid->Cells(2, r));
        }
        c.TextOut(x[3], y - o, NewGrid->Cells(3, r));
        c.TextOut(x[4], y - o, NewGrid->Cells(4, r));
        ++f;
    }
}

void TFormEphemerides::ImprimerIngresLunaires()
{
    TCanvas& c = Printer().Canvas();
    const QString symboles = VersQ(NomPoliceSymboles);
    const int L = Printer().PageWidth();
    // Glyphs are lowered by one and a half times the half difference of the two heights, to sit
    // level with the narrow text beside them.
    const int v = static_cast<int>(Round(
        1.5 * std::abs(Round((HauteurA(c, symboles, 7) - HauteurA(c, "Arial Narrow", 9)) / 2.0))));
    PolicePage(c, "Arial", 9);
    const int w = c.TextWidth(QString("A"));
    // The margin and the columns are shares of the page width, so the table fits any resolution.
    // For a width of 10000 the margin is 630 and a month takes 8750 / 12, rounded to 729.
    const int a = static_cast<int>(Round(0.063 * L));
    const int colonne = static_cast<int>(Round(Round(0.875 * L) / 12.0));
    const int d = static_cast<int>(Round(1.2 * c.TextHeight(QString("A"))));
    PolicePage(c, "Arial", 9, 0, fsBold);
    c.TextOut(a, 2 * d,
              QString::fromUtf8("Dates et heures (TU) d'entrée de la Lune dans les signes pour l'année ") +
                  QString::number(anneeListe));
    PolicePage(c, "Arial", 8);
    // Each month name is centred in a box of 5% of the page width, narrower than the month's
    // column, so that it stands over the entries and not over the gap.
    const int boite = static_cast<int>(Round(0.05 * L));
    for (int m = 1; m <= 12; ++m) {
        const QString nom = VersQ(MoisMajuscules[m]);
        c.TextOut(a + colonne * (m - 1) + (boite - c.TextWidth(nom)) / 2, 5 * d, nom);
    }
    for (int r = 0; r < 14; ++r)
        for (int m = 0; m < 12; ++m) {
            if (GridLune->Cells(4 * m, r).isEmpty()) continue;
            const int x = a + colonne * m, y = d * (r + 6);
            PolicePage(c, symboles, 7);
            c.TextOut(x, v + y, GridLune->Cells(4 * m, r));
            PolicePage(c, "Arial Narrow", 9);
            c.TextOut(x + 2 * w, y, GridLune->Cells(4 * m + 1, r));
            c.TextOut(x + 4 * w, y, GridLune->Cells(4 * m + 2, r));
        }
}

// Prints the table as blocks of 28 houses, three across and two down, under a print command of its
// own. The fourth column is in glyphs, so the font changes twice in each row.
void TFormEphemerides::ImprimerMaisonsLunaires()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const QString symboles = VersQ(NomPoliceSymboles);
    const int L = static_cast<int>(Round(1.2 * HauteurA(c, symboles, 9)));
    const int o = std::abs(static_cast<int>(Round((HauteurA(c, symboles, 7) - HauteurA(c, "Arial", 9)) / 2.0)));
    PolicePage(c, "Arial", 9);
    const int w = c.TextWidth(QString("A"));
    const int largeur = imprimante.PageWidth();
    c.TextOut(5 * w, L, QString::fromUtf8("Maisons lunaires  (Heure GMT)"));
    const int gauches[3] = {5 * w, static_cast<int>(Round(largeur / 3.0)) + 3 * w,
                            static_cast<int>(Round(2.0 * largeur / 3))};
    // Six lunations of 28 houses; the closing New Moon of the table is not printed.
    for (int bloc = 0; bloc < 6; ++bloc) {
        const int x = gauches[bloc % 3], haut = (bloc < 3 ? 5 : 35) * L;
        for (int j = 1; j <= 28; ++j) {
            // The table is one long list: the first house of block 2 is row 2 × 28 + 1 - 1 = 56. A
            // shorter table simply ends the block early.
            const int r = bloc * 28 + j - 1;
            if (r >= GridMaisons->RowCount()) break;
            const int y = haut + j * L;
            PolicePage(c, "Arial", 8);
            c.TextOut(x, y, GridMaisons->Cells(0, r));
            c.TextOut(x + 6 * w, y, GridMaisons->Cells(1, r));
            c.TextOut(x + 14 * w, y, GridMaisons->Cells(2, r));
            PolicePage(c, symboles, 6);
            c.TextOut(x + 19 * w, y + o, GridMaisons->Cells(3, r));
        }
    }
    travail.Terminer();
}

// ---- The yearly pages ---------------------------------------------------------------------------

void TFormEphemerides::PageAnnuelle(TCanvas& c, const QString& titre, double premier, bool fondBlanc, int largeur,
                                    int hauteur,
                                    const std::function<void(double jd, int x, int y, bool premierDuMois)>& jour)
{
    // Lays out a year as two halves of six months and calls `jour` once a day with the place to
    // write at. On screen the image still holds its former drawing and must be painted over; the
    // printing calls leave this out.
    if (fondBlanc) {
        c.Brush.Color = 0xFFFFFF;
        c.Brush.Style = bsSolid;
        c.FillRect(Rect(0, 0, largeur, hauteur));
    }
    // Text is drawn without a ground, since a filled one could wipe out parts of the neighbouring
    // lines and columns.
    c.Brush.Style = bsClear;
    const int h = HauteurA(c, "Arial Narrow", 8);
    PolicePage(c, "Vespra S", 6);
    const int w = c.TextWidth(QString("A"));
    const int x0 = 3 * h, y0 = 4 * h, moitie = 39 * h;
    PolicePage(c, "Arial Narrow", 10, 0, fsBold);
    c.TextOut(x0, h, titre);
    // Day d of a month on line d, with a blank line after every fifth day up to the 25th.
    auto ligne = [](int d) { return d + std::min(d - 1, 25) / 5; };
    PolicePage(c, "Arial Narrow", 8);
    for (int bas = 0; bas < 2; ++bas)
        for (int d = 1; d <= 31; ++d)
            for (int x : {x0, x0 + 54 * w}) c.TextOut(x, y0 + ligne(d) * h + bas * moitie, QString::number(d));
    // Months 7 to 12 take the same six columns in the lower half: August, month 8, is in column (8
    // - 1) % 6 = 1.
    for (int m = 1; m <= 12; ++m)
        c.TextOut(x0 + 3 * w + ((m - 1) % 6) * 9 * w,
                  static_cast<int>(Round(y0 + (m > 6 ? moitie : 0) - 0.3 * h)), VersQ(MoisMajuscules[m]));
    // The number of days comes from `anneeListe`, not from `premier`. A caller must set that year
    // first and pass the first instant of the same year.
    const int jours = EstBissextile(anneeListe) ? 366 : 365;
    int mois = 1, decalage = 0, haut = 0;
    for (int k = 0; k < jours; ++k) {
        const double jd = premier + k;
        const TDateCivile date = DateInstant(jd, THeureInstant::HM);
        const int m = date.mois, d = date.jour;
        // July goes back to the left column and down to the lower half. This test comes before the
        // general change of month, which would otherwise move it one column further right.
        if (m == 7 && d == 1) {
            decalage = 0;
            haut = moitie;
        } else if (m > mois) {
            decalage += 9 * w;
        }
        mois = m;
        // The callback gets the top left corner of the day's cell and chooses its own fonts, so
        // the font on the canvas is not to be relied on after it.
        jour(jd, x0 + decalage, y0 + ligne(d) * h + haut, d == 1);
    }
}

QSize TFormEphemerides::TaillePageAnnuelle(TCanvas& c)
{
    // As PageAnnuelle lays it out: 80 lines down, the day numbers' right column across.
    const int h = HauteurA(c, "Arial Narrow", 8);
    PolicePage(c, "Vespra S", 6);
    const int w = c.TextWidth(QString("A"));
    PolicePage(c, "Arial Narrow", 8);
    // Three line heights of left margin, the six month columns, the width of "31" for the
    // right-hand day numbers and one line height to spare. Any change to PageAnnuelle's fonts or
    // spacing has to be made here too, or the page on screen will be cut.
    return QSize(3 * h + 54 * w + c.TextWidth(QString("31")) + h, 81 * h);
}

// Draws the yearly page of body 14, with its longitude for each day and a letter for its
// direction. It computes in the shared Positions table, so it relies on the guard held by the two
// button handlers that call it.
void TFormEphemerides::LongitudesLuneNoire(TCanvas& c, bool fondBlanc, int largeur, int hauteur)
{
    anneeListe = SpinEditAnnee->value();
    const double premier = DateVersJd(1, 1, anneeListe, 0.005);
    // Chooses the column to compute before CalculerAstre is called; the callback sets it again for
    // each day.
    ColonneCalcul = 1;
    CalculerAstre(14, premier);
    // The direction on the first day starts the comparison. A value of exactly 0 counts with the
    // negative ones as "R".
    QString lettre = Positions[14][3] <= 0 ? "R" : "D";
    const int h = HauteurA(c, "Arial Narrow", 8);
    const int hs = HauteurA(c, "Vespra S", 6);
    const int g = static_cast<int>(Round(1.2 * std::abs(hs / 2.0 - h / 2.0)));
    // Measured in the symbol font, because the HauteurA call just before left it selected.
    // Changing the order of these measurements would shift the columns.
    const int w = c.TextWidth(QString("A"));
    PageAnnuelle(c,
                 QString::fromUtf8("Ephémérides de la Lune Noire Vraie pour l'année ") + QString::number(anneeListe) +
                     QString::fromUtf8("  (à 00H00 TU de la date)"),
                 premier, fondBlanc, largeur, hauteur, [&](double jd, int x, int y, bool premierDuMois) {
                     ColonneCalcul = 1;
                     CalculerAstre(14, jd);
                     const QString l = Positions[14][3] <= 0 ? "R" : "D";
                     // The letter is written only where it tells something: on the first of each
                     // month and on the day the direction differs from the day before.
                     if (l != lettre || premierDuMois) {
                         PolicePage(c, "Arial Narrow", 8);
                         c.TextOut(x + 7 * w, y, l);
                         lettre = l;
                     }
                     PolicePage(c, "Vespra S", 6);
                     c.TextOut(x + 3 * w, y + g, FormaterLongitudeGlyphe(Positions[14][1]));
                 });
}

void TFormEphemerides::EquationDuTemps(TCanvas& c, bool fondBlanc, int largeur, int hauteur)
{
    anneeListe = SpinEditAnnee->value();
    const double premier = DateVersJd(1, 1, anneeListe, 0);
    PolicePage(c, "Vespra S", 6);
    const int w = c.TextWidth(QString("A"));
    PageAnnuelle(c,
                 QString::fromUtf8("Equation du Temps pour l'année ") + QString::number(anneeListe) +
                     QString::fromUtf8("  (à 00H00 TU de la date)"),
                 premier, fondBlanc, largeur, hauteur, [&](double jd, int x, int y, bool) {
                     // The library's routine takes the UT instant itself.
                     const double heures = CalculerEquationDuTemps(jd);
                     PolicePage(c, "Arial Narrow", 8);
                     // Hours become minutes before formatting: 0.05 hour is 3 minutes.
                     c.TextOut(x + 3 * w, y, FormaterMinutesSecondes(heures * 60));
                 });
}

// ---- Triple conjunctions ----------------------------------------------------------------------

void TFormEphemerides::CreerPanelTrio()
{
    // Builds the triple conjunction tool once, hidden; Button4Click shows it. It hangs on the
    // window itself so that it stays usable while the left panel is disabled.
    PanelTrio = new QFrame(this);
    PanelTrio->setFrameShape(QFrame::Panel);
    PanelTrio->setAutoFillBackground(true);
    auto* g = new QGridLayout(PanelTrio);
    auto* type = new QGroupBox("      Type de calcul  :  ", PanelTrio);
    auto* types = new QVBoxLayout(type);
    RadioGroupTypeCalcul = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(i == 0 ? "3 planètes au choix" : "Nouvelles Lunes"), type);
        RadioGroupTypeCalcul->addButton(b, i);
        types->addWidget(b);
    }
    RadioGroupTypeCalcul->button(0)->setChecked(true);
    g->addWidget(type, 0, 0, 1, 2);
    QStringList glyphes;
    // The rows are 'A' to 'J' at 0 to 9, then 'M' at 10 and 'W' at 11. BtnCalculTrioClick turns
    // these row numbers into body numbers, so the order here is fixed.
    for (char c = 'A'; c <= 'J'; ++c) glyphes << QString(QChar(c));
    glyphes << "M" << "W";
    CheckListPlanetesTrio = ListeGlyphes(PanelTrio, VersQ(NomPoliceSymboles), glyphes, 0);
    g->addWidget(CheckListPlanetesTrio, 0, 2, 6, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Date début des calculs :"), PanelTrio), 1, 0);
    MaskEditDateDebutTrio = new QLineEdit(PanelTrio);
    MaskEditDateDebutTrio->setInputMask("99/99/0000;_");
    MaskEditDateDebutTrio->setText(DateDuJourLocal().toString("dd/MM/yyyy"));
    g->addWidget(MaskEditDateDebutTrio, 1, 1);
    BitBtn1 = new QPushButton("Now", PanelTrio);
    g->addWidget(BitBtn1, 2, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Durée :"), PanelTrio), 3, 0);
    ComboBoxDuree = new QComboBox(PanelTrio);
    // The entries pair by position with the table of days in BtnCalculTrioClick.
    ComboBoxDuree->addItems({"1 an", "2 ans", "3 ans", "5 ans", "10 ans"});
    ComboBoxDuree->setCurrentIndex(1);
    g->addWidget(ComboBoxDuree, 3, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Orbe en degrés :"), PanelTrio), 4, 0);
    SpinEditOrbe = new QSpinBox(PanelTrio);
    SpinEditOrbe->setRange(1, 10);
    SpinEditOrbe->setValue(10);
    g->addWidget(SpinEditOrbe, 4, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Etendue minimum :"), PanelTrio), 5, 0);
    Editminimum = new QLineEdit(PanelTrio);
    Editminimum->setReadOnly(true);
    // Wide enough for the values they show (" 06°17' le 31.03.2020", "21/12/2020 à 18h21").
    const int champ = Editminimum->fontMetrics().horizontalAdvance(QString::fromUtf8(" 00°00' le 00.00.0000")) + 16;
    Editminimum->setMinimumWidth(champ);
    g->addWidget(Editminimum, 5, 1);
    g->addWidget(new QLabel(QString::fromUtf8("Date de la dernière grande conjonction :"), PanelTrio), 6, 0);
    EditLastConj = new QLineEdit(PanelTrio);
    EditLastConj->setReadOnly(true);
    EditLastConj->setMinimumWidth(champ);
    g->addWidget(EditLastConj, 6, 1);
    BtnCalculTrio = new QPushButton("Calculer", PanelTrio);
    BitBtnAnnulerTrio = new QPushButton("Fermer", PanelTrio);
    g->addWidget(BtnCalculTrio, 7, 0);
    g->addWidget(BitBtnAnnulerTrio, 7, 1);
    PanelTrio->hide();
    connect(RadioGroupTypeCalcul, &QButtonGroup::idClicked, this, [this] { ProtegerAction([&] { RadioGroupTypeCalculClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { MaskEditDateDebutTrio->setText(DateDuJourLocal().toString("dd/MM/yyyy")); });
    connect(BtnCalculTrio, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnCalculTrioClick(); }); });
    connect(BitBtnAnnulerTrio, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtnAnnulerTrioClick(); }); });
}

// Opens the tool along the right edge and disables the left panel, so that no other kind can be
// started meanwhile. What reglagesTrio takes here is given back on leaving the tool or closing the
// window.
void TFormEphemerides::Button4Click()
{
    Panel1->setEnabled(false);
    reglagesTrio.Prendre();
    NewGrid->ClearAll();
    // A yearly page shown before stays under the tool no more.
    DefilPage->hide();
    NewGrid->show();
    // The panel must have its final size before it is moved, as its place is worked out from its
    // width.
    PanelTrio->adjustSize();
    PanelTrio->move(width() - PanelTrio->width() - 4, 4);
    PanelTrio->show();
    PanelTrio->raise();
    // 620 pixels square under the panel, less where the screen is too short for it.
    const int haut = PanelTrio->geometry().bottom() + 40;
    // The square takes the height left under the panel, from 200 up to 620 pixels: in a window 900
    // high with the square starting at 350 it is min(620, 550) = 550.
    const int cote = std::max(200, std::min(620, height() - haut));
    Image1->hide();
    Image1->setGeometry(width() - cote, haut, cote, cote);
    Image1->SetSize(cote, cote);
    TCanvas& c = Image1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(TRect{0, 0, cote, cote});
    // Comes after the panel and the image are placed, because the grid's right edge is taken from
    // their positions.
    PlacerGrille(true);
}

// Undoes Button4Click: the left panel works again, the settings are returned and the grid takes
// back the full width. The rows found stay in the grid.
void TFormEphemerides::BitBtnAnnulerTrioClick()
{
    Panel1->setEnabled(true);
    reglagesTrio.Rendre();
    Image1->hide();
    PanelTrio->hide();
    PlacerGrille(false);
}

// Fits the result grid between the left panel and either the window's edge or the leftmost part of
// the tool. Qt's right() is the last pixel inside, so a panel 189 wide gives 188 and the grid
// starts at 190. The width stops at 0 when no room is left.
void TFormEphemerides::PlacerGrille(bool outilTrio)
{
    const QWidget* fond = NewGrid->parentWidget();
    const int gauche = Panel1->geometry().right() + 2;
    const int droite = outilTrio ? std::min(PanelTrio->x(), Image1->x()) - 4 : fond->width();
    NewGrid->setGeometry(gauche, 0, std::max(0, droite - gauche), fond->height() - 1);
}

// In triple conjunction mode, draws the wheel of the clicked row's instant. It overwrites the
// current record with a placeholder chart at latitude, longitude and time zone 0, so the hour
// written is used as universal time.
void TFormEphemerides::NewGridClick()
{
    const std::optional<double> instant = InstantLigne(*NewGrid, ligne);
    if (!modeTrio || !instant) return;
    const double jd = *instant;
    SystemeMaisons = 0;
    FicheCourante.Nom = " test";
    FicheCourante.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    FicheCourante.Date = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Ville = "inutile";
    FicheCourante.Lat = "0";
    FicheCourante.Long = "0";
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = "rien";
    CalculerThemeCourant(static_cast<float>(8 * DegVersRad));
    // If the chart cannot be computed, nothing is drawn and the image stays as it was.
    if (!ThemeCourantCalculable()) return;
    TCanvas& c = Image1->Canvas();
    const int w = Image1->width();
    DessinerRoueInstant(c, w, Image1->height(), {11, 14, 7}, 9);
    PolicePage(c, "Arial", 9);
    const QString titre = VersQ("Le " + EcrireInstant(JourJulien, TDateInstant::Points, " à ", THeureInstant::HM));
    c.TextOut(w / 2 - c.TextWidth(titre) / 2, 10, titre);
    Image1->show();
    Image1->raise();
    Image1->update();
}

// Switching the type sets the usual values for it: one year and 5 degrees for New Moons, two years
// and 10 degrees for three planets. The date returns to today and the former results are cleared.
void TFormEphemerides::RadioGroupTypeCalculClick()
{
    const bool lunes = RadioGroupTypeCalcul->checkedId() == 1;
    ComboBoxDuree->setCurrentIndex(lunes ? 0 : 1);
    SpinEditOrbe->setValue(lunes ? 5 : 10);
    Editminimum->clear();
    EditLastConj->clear();
    MaskEditDateDebutTrio->setText(DateDuJourLocal().toString("dd/MM/yyyy"));
    // New Moons take no choice of planets, so the ticks are removed before the list is disabled.
    if (lunes)
        for (int i = 0; i < CheckListPlanetesTrio->count(); ++i)
            CheckListPlanetesTrio->item(i)->setCheckState(Qt::Unchecked);
    CheckListPlanetesTrio->setEnabled(!lunes);
}

// Puts the tool's own eight columns over the usual ones: three longitudes in glyphs, the three
// separations, the extent and the date. It must follow NouvelleListe, which would set the usual
// columns again.
void TFormEphemerides::ColonnesTrio()
{
    const char* titres[8] = {"A", "B", "C", "A-B", "A-C", "B-C", "Etendue", "Date"};
    const int largeurs[8] = {120, 120, 120, 80, 80, 80, 80, 170};
    for (int i = 0; i < 8; ++i) {
        NewGrid->Columns()[i]->SetCaption(titres[i]);
        NewGrid->Columns()[i]->SetWidth(largeurs[i]);
        PoliceColonne(NewGrid, i, i < 3 ? QString("Vespra S") : QString("Arial"), i < 3 ? 8 : 9);
    }
    for (int i = 8; i <= 10; ++i) NewGrid->Columns()[i]->SetWidth(0);
}

void TFormEphemerides::AfficherTrio(const TTrio& r)
{
    AjouterLignes(r.liste.lignes);
    NewGrid->setFocus();
    // Without a result the field stays empty, since BtnCalculTrioClick cleared it before the
    // search.
    if (r.trouve)
        Editminimum->setText(VersQ(FormaterAngleDM(2, r.etendueMin) + " le " + JdVersDate(r.jourMin)));
}

// Checks the input, then searches New Moons straight from the typed date, or three bodies from a
// start taken from a table of past conjunctions. The old list is cleared only once every check has
// passed, so a refused request leaves it in place.
void TFormEphemerides::BtnCalculTrioClick()
{
    const TEtatThemeGarde garde;
    int32_t jour = 0, mois = 0, an = 0;
    if (!ControlerDateSaisie("Date début des calculs", MaskEditDateDebutTrio->text().toStdString(), jour, mois, an))
        return;
    // Days for 1, 2, 3, 5 and 10 years, rounded up so that the whole span is covered: five years
    // count 5 × 366 = 1830.
    static const int32_t Durees[5] = {366, 732, 1096, 1830, 3660};
    // A combo box with nothing selected gives -1, which is read as the first entry.
    const int32_t duree = Durees[std::max(0, ComboBoxDuree->currentIndex())];
    const double orbe = SpinEditOrbe->value() * DegVersRad;
    double debut = DateVersJd(jour, mois, an, 0.005);
    if (RadioGroupTypeCalcul->checkedId() == 1) {
        modeTrio = true;
        NouvelleListe();
        ColonnesTrio();
        // A New Moon already joins two of the bodies, so the third longitude and the separations
        // by pair are hidden; two longitudes, the extent and the date remain.
        for (int i = 2; i <= 5; ++i) NewGrid->Columns()[i]->SetWidth(0);
        Editminimum->clear();
        EditLastConj->clear();
        AfficherTrio(ChercherNouvellesLunesConjointes(debut, duree, orbe));
        return;
    }
    std::vector<int32_t> corps;
    // Rows 0 to 9 become bodies 1 to 10, row 10 ('M') becomes 13 and row 11 ('W') becomes 22.
    for (int32_t i : ItemsCoches(CheckListPlanetesTrio)) corps.push_back(i < 10 ? i + 1 : i == 10 ? 13 : 22);
    auto coche = [&](int32_t c) { return std::find(corps.begin(), corps.end(), c) != corps.end(); };
    // The first reason that applies is the one shown. Past these tests there are exactly three
    // bodies, which makes the three indexed reads at the end valid.
    const char* refus = coche(1) && coche(2) ? "Ne choisissez pas Soleil ET Lune dans la liste mais cochez l'option 'Nouvelles Lunes' "
                        : corps.size() >= 4  ? "Limitez le nombre de planètes à 3"
                        : corps.size() <= 2  ? "Séletionnez au moins 3 planètes"
                        : coche(13) && coche(22)
                            ? "Le Noeud Nord et le Noeud Sud ne peuvent pas être sélectionnés en même temps"
                            : nullptr;
    if (refus) {
        AfficherMessage(TypeMessage::Erreur, refus);
        return;
    }
    Editminimum->clear();
    EditLastConj->clear();
    // The search starts before the last conjunction of the two slowest bodies of 4 to 11.
    std::vector<int32_t> lents;
    for (int32_t c : corps)
        if (c >= 4 && c <= 11) lents.push_back(c);
    std::sort(lents.begin(), lents.end());
    // After sorting, the last number is the slowest body and the one before it the second slowest.
    // Bodies 3, 6 and 7 leave 6 and 7, hence the file Conj0607.dta. With fewer than two such
    // bodies p is 0.
    const int32_t q = lents.empty() ? 0 : lents.back(), p = lents.size() < 2 ? 0 : lents[lents.size() - 2];
    const std::string nom = "Conj" + FormaterEntierZeros(p, 2) + FormaterEntierZeros(q, 2) + ".dta";
    std::vector<std::string> lignes;
    std::string erreur;
    // With p at 0 no file is read, the error text stays empty, and the message names the file as
    // not found.
    if (p == 0 || !LireFichierTexte(CheminFichier(nom), lignes, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur.empty() ? "Le fichier " + nom + " est manquant" : erreur);
        return;
    }
    const double J = ConjonctionTableAvant(lignes, debut);
    // 0 is the answer for "no conjunction before this date"; the search needs a real one to start
    // from and stops.
    if (J == 0) {
        AfficherMessage(TypeMessage::Erreur, "Le fichier " + nom + " ne contient aucune conjonction avant cette date");
        return;
    }
    EditLastConj->setText(VersQ(EcrireInstant(J, TDateInstant::Barres, " à ", THeureInstant::HM)));
    // The start is set back before that conjunction by 100 days when the faster of the two is body
    // 4, and by 730 days, about two years, for slower pairs.
    debut = J - (p == 4 ? 100 : 730);
    // The field then shows the start really used, which can be long before the date typed.
    MaskEditDateDebutTrio->setText(VersQ(JdVersDateBarres(debut)));
    modeTrio = true;
    NouvelleListe();
    ColonnesTrio();
    AfficherTrio(ChercherTriplesConjonctions({corps[0], corps[1], corps[2]}, debut, duree, orbe));
}

// The help and closing keys are tried first; any other key goes on to the usual handling.
void TFormEphemerides::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, PageAide)) return;
    QWidget::keyPressEvent(e);
}

void TFormEphemerides::closeEvent(QCloseEvent* e)
{
    // Covers a window closed while the tool is open. It also runs when the tool was never opened
    // or has already been left, so Rendre has to bear a call with nothing to give back.
    reglagesTrio.Rendre();
    QWidget::closeEvent(e);
}
