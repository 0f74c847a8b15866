/*
 * Builds a window that looks for planetary figures in chart files and draws a chart wheel with its
 * aspect lines. The files ticked on the right become GridFichiers, a search over them fills the
 * grid, and a chosen row is copied into FicheCourante, computed and drawn by DessinerTheme. That
 * method refreshes Positions and the radii in g_, which DessinerAspects, RechercherLesFigures and
 * the copy button then read, so a drawing has to come before them. EnsembleAspects and
 * NbPlanetesRecherche carry the chosen figure and planet set from the selectors to the drawing.
 * dessin_ records what the picture shows (-1 the current chart, 0 and up a grid row, -2 nothing),
 * so that a resize can repeat it.
 */
#include "techniques/assessment/Figures.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>
#include <cmath>
#include <filesystem>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/TextesInterpretation.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/assessment/FiguresCalcul.h"
#include "techniques/assessment/FiguresRecherche.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"


VESPRA_FENETRE(TFormFigures);

namespace {

const char* const PageAideFigures = "Figures.htm";

// Colours of the class library's buttons ($00BBGGRR) for the select-all toggle.
void CouleurBoutonFigures(QPushButton* b, TColor c)
{
    // The mask drops the top byte and the padding keeps six hex digits; without it a colour with a
    // low first component would lose digits and no longer read as the same colour.
    b->setStyleSheet(QStringLiteral("background-color: #%1").arg(RgbDeTColor(c) & 0xFFFFFF, 6, 16, QChar('0')));
}

QListWidget* ListeNomsFigures(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

}  // namespace

TFormFigures::TFormFigures(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowTitle(QString::fromUtf8("Figures planétaires"));

    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);

    // Left: the figures, the planet set and the search.
    auto* gauche = new QVBoxLayout;
    auto* boiteFigures = new QGroupBox(QStringLiteral("---------         Aspects      ------"), this);
    auto* lf = new QVBoxLayout(boiteFigures);
    lf->setContentsMargins(2, 2, 2, 2);
    RadioGroupFigure = ListeNomsFigures(boiteFigures);
    // Rows are added in the order of ItemsFigures, so a row number serves directly as the item
    // index for the aspect set, the search and the label of the results.
    for (const char* item : ItemsFigures) RadioGroupFigure->addItem(QString::fromUtf8(item));
    RadioGroupFigure->setCurrentRow(0);
    RadioGroupFigure->setMinimumWidth(RadioGroupFigure->fontMetrics().horizontalAdvance(
                                          QString::fromUtf8(ItemsFigures[ItemSeparateurFigures])) + 30);
    lf->addWidget(RadioGroupFigure);
    gauche->addWidget(boiteFigures, 1);
    auto* boiteJeu = new QGroupBox(QStringLiteral("    Jeu de      "), this);
    auto* lj = new QHBoxLayout(boiteJeu);
    RadioGroupJeu = new QButtonGroup(this);
    int id = 0;
    // The buttons take the ids 0 and 1 in this order, and JeuChoisi relies on it: id 0 means 7
    // planets.
    for (const char* texte : {"7 planètes", "10 planètes"}) {
        auto* r = new QRadioButton(QString::fromUtf8(texte), boiteJeu);
        RadioGroupJeu->addButton(r, id++);
        lj->addWidget(r);
    }
    RadioGroupJeu->button(1)->setChecked(true);
    gauche->addWidget(boiteJeu);
    BtnSearch = new QPushButton(QStringLiteral("Recherche"), this);
    // Stays disabled until BtnValiderClick has stored a file selection.
    BtnSearch->setEnabled(false);
    gauche->addWidget(BtnSearch);
    principal->addLayout(gauche);

    // Middle: the results and their tools over the drawing.
    auto* milieu = new QVBoxLayout;
    auto* haut = new QHBoxLayout;
    Gridclient = new TKStringGrid(this);
    Gridclient->SetAutoSort(false);
    // The column order is a contract: AfficherResultats writes columns 0 to 9 in it and
    // DessinerTheme reads columns 1 to 8 back into FicheCourante. Moving a title means changing
    // both.
    const char* titres[10] = {"N°", "Nom", "Date naiss", "Heure", "Lieu", "Lat", "Long", "Fuseau", "Commentaire",
                              "SortOrder"};
    for (const char* t : titres) Gridclient->Columns().Add()->SetCaption(QString::fromUtf8(t));
    ElargirColonnesAuxTitres(*Gridclient);
    haut->addWidget(Gridclient);
    PanelOutils = new QFrame(this);
    auto* lo = new QVBoxLayout(PanelOutils);
    lo->setContentsMargins(2, 2, 2, 2);
    BtnShowFigure = new QPushButton(QStringLiteral("Montrer figure"), PanelOutils);
    BtnShowFigure->setEnabled(false);
    BtnExemples = new QPushButton(QStringLiteral("Voir exemples"), PanelOutils);
    BtnClr2 = new QPushButton(QStringLiteral("i"), PanelOutils);
    BtnClr2->setToolTip(QString::fromUtf8("Voir l'interprétation"));
    BtnStats = new QPushButton(QStringLiteral("Mes stat's"), PanelOutils);
    auto* rangee = new QHBoxLayout;
    for (QPushButton* b : {BtnShowFigure, BtnExemples, BtnClr2, BtnStats}) rangee->addWidget(b);
    lo->addLayout(rangee);
    FileListBox2 = new QListWidget(PanelOutils);
    FileListBox3 = new QListWidget(PanelOutils);
    lo->addWidget(FileListBox2);
    lo->addWidget(FileListBox3);
    LabelTitre = new QLabel(PanelOutils);
    LabelTitre->setStyleSheet(QStringLiteral("color: red"));
    lo->addWidget(LabelTitre);
    haut->addWidget(PanelOutils);
    milieu->addLayout(haut, 1);
    auto* outilsDessin = new QHBoxLayout;
    outilsDessin->addStretch(1);
    BoutonHaut = new QToolButton(this);
    BoutonHaut->setArrowType(Qt::UpArrow);
    BoutonBas = new QToolButton(this);
    BoutonBas->setArrowType(Qt::DownArrow);
    BtnCopier = new QPushButton(QStringLiteral("Copier"), this);
    BtnAspects = new QPushButton(QString::fromUtf8("Tous aspects et interprétation"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{BoutonHaut, BoutonBas, BtnCopier, BtnAspects})
        outilsDessin->addWidget(w);
    milieu->addLayout(outilsDessin);
    Image1 = new TImage(this);
    // A new size draws again what was shown (the picture's geometry follows its size).
    Image1->OnResize = [this] {
        // The current chart carries the list of figure names on the picture itself, so the search
        // is repeated after the wheel; a grid row has no such list. The value -2 meets neither
        // test, so a blanked picture is not redrawn, and the RowCount test keeps a stale row from
        // being read.
        if (dessin_ == -1) ProtegerAction([this] {
                DessinerThemeActuel();
                RechercherLesFigures();
            });
        else if (dessin_ >= 0 && dessin_ < Gridclient->RowCount()) ProtegerAction([this] { DessinerTheme(dessin_); });
    };
    milieu->addWidget(Image1, 3);
    principal->addLayout(milieu, 1);

    // Right: the chart files to search.
    auto* droite = new QVBoxLayout;
    ListView1 = new QListWidget(this);
    droite->addWidget(ListView1, 1);
    BtnSelectAll = new QPushButton(QString::fromUtf8("Tout sélectionner"), this);
    BtnValider = new QPushButton(QString::fromUtf8("Valider la sélection"), this);
    droite->addWidget(BtnSelectAll);
    droite->addWidget(BtnValider);
    principal->addLayout(droite);

    // Belongs to no layout: it floats over the other widgets, and Placer gives it its geometry.
    PanelInterpretation = new QFrame(this);
    PanelInterpretation->setFrameShape(QFrame::Panel);
    PanelInterpretation->setAutoFillBackground(true);
    auto* li = new QVBoxLayout(PanelInterpretation);
    RichEdit1 = new QTextEdit(PanelInterpretation);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFont(QFont(QStringLiteral("Arial"), 10));
    li->addWidget(RichEdit1);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), PanelInterpretation);
    li->addWidget(fermer, 0, Qt::AlignRight);
    PanelInterpretation->hide();

    // currentRowChanged also fires when code sets the row, so miseEnPlace_ holds the handler back
    // while the window is still being built.
    connect(RadioGroupFigure, &QListWidget::currentRowChanged, this, [this] {
        if (!miseEnPlace_) ProtegerAction([this] { RadioGroupFigureClick(); });
    });
    // Unlike the list's signal, idClicked comes only from a user's click; code that checks a
    // button has to call RadioGroupJeuClick itself, as OuvrirFichierListe does.
    connect(RadioGroupJeu, &QButtonGroup::idClicked, this, [this] { ProtegerAction([this] { RadioGroupJeuClick(); }); });
    connect(BtnSearch, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnSearchClick(); }); });
    connect(BtnSelectAll, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnSelectAllClick(); }); });
    connect(BtnValider, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnValiderClick(); }); });
    connect(BtnShowFigure, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnShowFigureClick(); }); });
    connect(BtnExemples, &QPushButton::clicked, this, [this] { ProtegerAction([&] { VoirExemplesClick(); }); });
    connect(BtnStats, &QPushButton::clicked, this, [this] { ProtegerAction([&] { MesStatsClick(); }); });
    connect(BtnClr2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnClr2Click(); }); });
    connect(fermer, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnCloseClick(); }); });
    connect(BtnCopier, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnCopierClick(); }); });
    connect(BtnAspects, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnAspectsClick(); }); });
    connect(BoutonHaut, &QToolButton::clicked, this, [this] { ProtegerAction([this] { UpDown1ChangingEx(true); }); });
    connect(BoutonBas, &QToolButton::clicked, this, [this] { ProtegerAction([this] { UpDown1ChangingEx(false); }); });
    connect(FileListBox2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ProtegerAction([this, i] { FileListBox2Click(i->text()); }); });
    connect(FileListBox3, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ProtegerAction([this, i] { FileListBox3Click(i->text()); }); });
    // Selecting a row only remembers it; drawing waits for the double click, the button or the
    // arrows.
    Gridclient->OnSelectCell = [this](TKStringGrid*, int, int row, bool&) { GridclientSelectCell(row); };
    Gridclient->OnDblClick = [this](TKStringGrid*) { ProtegerAction([this] { BtnShowFigureClick(); }); };

    // The files offered are those present now: a file made later shows at the next opening.
    for (const std::string& nom : ListerFichiersThemes(RepertoireProgramme)) {
        // A prefix test that respects case: a name starting with "Fig" is left out, one starting
        // with "fig" is kept.
        if (nom.rfind("Fig", 0) == 0) continue;
        // The text is in capitals for display only. The name as it is on disk goes into UserRole,
        // which BtnValiderClick reads, because the capitals may not open the file where case
        // matters.
        auto* item = new QListWidgetItem(QString::fromStdString(nom).toUpper(), ListView1);
        item->setData(Qt::UserRole, QString::fromStdString(nom));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once a check state has been set, so this line is needed even
        // though the box starts empty.
        item->setCheckState(Qt::Unchecked);
    }
    RemplirListes();
    FileListBox2->hide();
    // These two values match the selectors' starting state, row 0 and the 10 planet button, whose
    // handlers have not run.
    EnsembleAspects = CreerEnsembleaspects(0);
    NbPlanetesRecherche = 10;
    // The examples and statistics can be used before any search, while BtnShowFigure stays
    // disabled because ActiverOutils never enables it.
    ActiverOutils(true);
    Gridclient->setEnabled(false);

    PlacerDansBureau(this, ZoneBureau());
    show();
    miseEnPlace_ = false;
    Placer();
    // The drawing has to come first: it computes the Positions that the figure search reads, and
    // it paints the background on which the names are written.
    ProtegerAction([this] {
        DessinerThemeActuel();
        RechercherLesFigures();
    });
}

TFormFigures::~TFormFigures()
{
}

int TFormFigures::ItemChoisi() const { return RadioGroupFigure->currentRow(); }

// Anything but id 0 gives 10, including the -1 that Qt returns when no button is checked.
uint8_t TFormFigures::JeuChoisi() const { return RadioGroupJeu->checkedId() == 0 ? 7 : 10; }

void TFormFigures::RemplirListes()
{
    FileListBox2->clear();
    // The four characters of ".thd" are cut for display and FileListBox2Click puts them back. The
    // ".thf" names below stay whole and are passed on as they are.
    for (const std::string& nom : FichiersDuDossier(RepertoireProgramme, ".thd"))
        FileListBox2->addItem(QString::fromStdString(nom).chopped(4));
    FileListBox3->clear();
    for (const std::string& nom : FichiersDuDossier(RepertoireProgramme, ".thf"))
        FileListBox3->addItem(QString::fromStdString(nom));
}

void TFormFigures::Placer()
{
    // A resize can arrive before the constructor has created the panel.
    if (!PanelInterpretation) return;
    const QRect zone = Gridclient->geometry().united(PanelOutils->geometry());
    // The panel covers the grid and its tools from the top of the window, at least 300 wide; in a
    // window 700 high it takes 560.
    PanelInterpretation->setGeometry(zone.left(), 0, std::max(zone.width(), 300), height() * 4 / 5);
}

void TFormFigures::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Placer();
}

// Enabling and disabling are not symmetrical: disabling also turns off BtnShowFigure, but enabling
// leaves it alone, since it depends on there being rows to draw. Callers that fill the grid set it
// themselves.
void TFormFigures::ActiverOutils(bool actif)
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnExemples, BtnClr2, BtnStats, FileListBox2, FileListBox3})
        w->setEnabled(actif);
    if (!actif) BtnShowFigure->setEnabled(false);
}

void TFormFigures::ViderImage()
{
    // With -2 a later resize leaves the picture blank instead of bringing back a drawing that no
    // longer matches the selectors.
    dessin_ = -2;
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    Image1->update();
}

// --- Drawing ------------------------------------------------------------------------------------

namespace {

// The sign ring in the StarLight letters between r1 (inner) and r2 (outer).
void ZodiaqueStarLight(TCanvas& c, int xc, int yc, int r1, int r2, float depart, int taille)
{
    static const char* const lettres[12] = {"x", "c", "v", "b", "n", "m", "X", "C", "V", "B", "N", "M"};
    c.Pen.Color = CouleurTrait;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    for (int r : {r2, r1, 2}) c.Ellipse(xc - r, yc - r, xc + r, yc + r);
    // The sign limits run one pixel past both circles. A gap at a corner would let the flood fill
    // below spill into the next sign.
    for (int i = 0; i < 12; ++i) LigneRadiale(c, xc, yc, r1 - 1, r2 + 1, depart + 30 * DegVersRad * i);
    const int d = r2 - r1;
    // Degree ticks hang inwards from the outer circle: a tenth of the ring's width for each
    // degree, two tenths every 5 and three tenths every 10. In a ring 30 wide that is 3, 6 and 9
    // pixels.
    for (int i = 0; i < 360; ++i) LigneRadiale(c, xc, yc, r2 - Round(0.1 * d), r2, depart + DegVersRad * i);
    for (int i = 5; i <= 355; i += 5)
        LigneRadiale(c, xc, yc, r2 - Round((i % 10 == 0 ? 0.3 : 0.2) * d), r2, depart + DegVersRad * i);
    c.Font.Name = QStringLiteral("StarLight Sans");
    c.Font.Size = taille;
    c.Font.Color = CouleurTrait;
    // The letters sit slightly inside the middle of the ring, by 5% of its width: between 100 and
    // 120 the radius is 110 - 1 = 109. The longest ticks reach only 30% inwards, so this point,
    // which also seeds the fill, stays clear of them.
    const int rayon = static_cast<int>(Round(0.05 * (r1 - r2) + 0.5 * (r1 + r2)));
    for (int i = 0; i < 12; ++i) {
        const QPoint p = PointRoue(xc, yc, rayon, depart + (30 * i + 15) * DegVersRad);
        // The fill comes before the letter because it spreads until it meets CouleurTrait, which
        // is the letter's colour too; a letter already there would stop it. The index i % 4 gives
        // signs 0, 4 and 8 the same background.
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFondSigneEcran[i % 4];
        c.FloodFill(p.x(), p.y(), CouleurTrait, fsBorder);
        // Back to a clear brush, so that the letter does not paint a box over the colour just
        // filled.
        c.Brush.Style = bsClear;
        const QString l = QString::fromLatin1(lettres[i]);
        c.TextOut(p.x() - c.TextWidth(l) / 2, p.y() - c.TextHeight(l) / 2, l);
    }
}

}  // namespace

void TFormFigures::DessinerThemeActuel() { DessinerTheme(-1); }

// Computes and draws one chart. A row of 0 or more is first loaded from the grid and drawn with
// the aspects of the chosen figure alone; a negative one leaves FicheCourante as it stands and
// draws every aspect class. The grid cells are the source, so the hidden columns must stay filled.
void TFormFigures::DessinerTheme(int ligne)
{
    const uint8_t N = NbPlanetesRecherche;
    if (ligne >= 0) {
        // currentRow is -1 when nothing is selected, and the cast would turn that into 255; the
        // floor of 0 avoids it.
        EnsembleAspects = CreerEnsembleaspects(static_cast<uint8_t>(std::max(0, ItemChoisi())));
        FicheCourante.Nom = Gridclient->Cells(1, ligne).toStdString();
        FicheCourante.Date = Gridclient->Cells(2, ligne).toStdString();
        FicheCourante.Heure = Gridclient->Cells(3, ligne).toStdString();
        FicheCourante.Ville = Gridclient->Cells(4, ligne).toStdString();
        FicheCourante.Lat = Gridclient->Cells(5, ligne).toStdString();
        FicheCourante.Long = Gridclient->Cells(6, ligne).toStdString();
        FicheCourante.Fuseau = Gridclient->Cells(7, ligne).toStdString();
        FicheCourante.Comment = Gridclient->Cells(8, ligne).toStdString();
    }
    // The planet set is the window's own choice, put into its chart for each drawing: no other
    // window and no settings file hear of it.
    PointsAffiches.reset();
    for (int p = 1; p <= N; ++p) PointsAffiches.set(p);
    NbPointsAffiches = N;
    NbPlanetesJeu = N;
    ColonneCalcul = 1;
    TCanvas& c = Image1->Canvas();
    const int W = Image1->width(), H = Image1->height();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    c.Font.Style = 0;
    TGeometrie& g = g_;
    g.xc = W / 2;
    g.yc = H / 2;
    g.h = static_cast<int>(Round(1.1 * c.TextHeight("A")));
    // The degrees on R0 stay inside the picture, however narrow it is.
    g.R0 = static_cast<int>(Round(std::min(g.yc, g.xc - c.TextWidth("29°")) - 2.0 * g.h));
    // On a small wheel the glyphs (and their retrograde mark) keep clear of the degrees outside
    // them, and of each other.
    c.Font.Size = 8;
    // Each size is measured in the font set just before it, so the order of the font changes
    // matters; Arial 9 is put back afterwards for the titles.
    const int lDegre = c.TextWidth("29°"), hDegre = c.TextHeight("9");
    c.Font.Name = QStringLiteral("StarLight Sans");
    c.Font.Size = 10;
    const int lRetro = c.TextWidth("5");
    c.Font.Size = 16;
    const int wa = c.TextWidth("a"), ha = c.TextHeight("a");
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 9;
    // The radial room needed between glyphs and degrees, taking the worse of the sideways and
    // upright cases. With wa = 20, ha = 22, lRetro = 6, lDegre = 16 and hDegre = 12 it is max(13 +
    // 6 + 8, 22 + 6) + 2 = 30.
    const int marge = std::max(Arrondi(0.65 * wa) + lRetro + lDegre / 2, ha + hDegre / 2) + 2;
    // Normally R0 / 1.15, but pulled in when that leaves less than marge: for R0 = 220, min(191,
    // 190) = 190. The floor of 1 keeps the division by R1 below from dividing by zero.
    g.R1 = std::max(1, std::min(Arrondi(g.R0 / 1.15), g.R0 - marge));
    // A width divided by its radius is an angle in radians, and the largest of the three is passed
    // on. With the figures above: 6 degrees is 0.105, the glyph needs 31 / 190 = 0.163 and the
    // degree label 18 / 220 = 0.082, so 0.163 is used.
    CalculerThemeCourant(static_cast<float>(
        std::max({6 * DegVersRad, (Arrondi(1.15 * wa) + lRetro + 2.0) / g.R1, (lDegre + 2.0) / g.R0})));

    // Each radius derives from the one before, inwards: R1 = 190 gives 181, 165, 150 and 123. The
    // signs lie between R5 and R4, and the aspect lines end on R5.
    g.R2 = static_cast<int>(Round(g.R1 / 1.05));
    g.R3 = static_cast<int>(Round(g.R2 / 1.1));
    g.R4 = static_cast<int>(Round(g.R3 / 1.1));
    g.R5 = static_cast<int>(Round(g.R4 / 1.22));
    g.demiCopie = static_cast<int>(Round(g.R0 + g.h));
    // Turns the wheel so that point 11 falls at angle pi: if its longitude is 30 degrees, depart
    // is 150, and a point at 120 degrees falls at 270. It has to follow CalculerThemeCourant, or
    // it would use the previous chart's position.
    g.depart = static_cast<float>(Pi - Positions[11][1]);

    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    c.Font.Color = CouleurTrait;
    const QString titre = QString::fromStdString(TitreTheme);
    c.TextOut((W - c.TextWidth(titre)) / 2, 0, titre);
    c.TextOut(10, H - g.h, FicheCourante.Comment);
    if (ligne >= 0) {
        c.TextOut(10, 0, "n° : " + std::to_string(ligne + 1));
        c.TextOut(10, g.h, FicheCourante.Date);
    }
    ZodiaqueStarLight(c, g.xc, g.yc, g.R5, g.R4, g.depart, (HauteurEcran() < 800 ? 11 : 13) + TailleSignesEcran);
    DessinerPlanetesStarLight(c, g.xc, g.yc, 0, g.R4, g.R3, g.R4, g.R1, 16, CouleurTrait, CouleurFond, g.depart);
    if (HauteurEcran() > 700) EcrireDegresFigure(c, g.xc, g.yc, g.R0, CouleurTrait, CouleurFond, g.depart);
    // A grid row shows only the classes of its figure, so tous is true for the current chart
    // alone.
    DessinerAspects(ligne < 0);
    // Set last, so that a drawing cut short by an exception does not pass for the one shown.
    dessin_ = ligne;
    Image1->update();
}

// Works in three passes: collects the pairs of planets in aspect, draws all their lines, then
// places the glyphs where the lines leave room. It relies on the g_ and Positions left by
// DessinerTheme.
void TFormFigures::DessinerAspects(bool tous)
{
    TCanvas& c = Image1->Canvas();
    const TGeometrie& g = g_;
    if (tous) {
        c.Pen.Color = CouleurTrait;
        c.Pen.Width = 1;
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFond;
        c.Ellipse(g.xc - g.R5, g.yc - g.R5, g.xc + g.R5, g.yc + g.R5);
    }
    // The order of the test: a pair takes the first class whose orb holds it, then the loop stops,
    // so no pair gets two lines.
    static const int ordre[] = {2, 3, 4, 5, 6, 7, 8, 11, 13};
    const int N = NbPlanetesRecherche;
    struct Trait {
        QPoint a, b;
        int n;
    };
    std::vector<Trait> traits;
    for (int i = 1; i <= N; ++i)
        for (int j = i + 1; j <= N; ++j) {
            const double li = Positions[i][1], lj = Positions[j][1];
            for (int n : ordre) {
                // Filtering before the orb test matters: a class outside the set cannot use up the
                // pair, which may still match a later class.
                if (!tous && !EnsembleAspects.test(n)) continue;
                double d = NormaliserAngle(li - lj) * RadVersDeg;
                // Folds the difference to the shorter arc: longitudes 350 and 10 differ by 340,
                // which becomes 20.
                if (d > 180) d = 360 - d;
                // The limit itself counts as inside the orb. Written as a negated <=, the test
                // also drops a separation that is not a number.
                if (!(std::fabs(static_cast<float>(d) - AnglesFigures[n]) <= OrbesFigures[n])) continue;
                traits.push_back({PointRoue(g.xc, g.yc, g.R5, g.depart + li), PointRoue(g.xc, g.yc, g.R5, g.depart + lj), n});
                break;
            }
        }

    c.Font.Name = QStringLiteral("Vespra");
    c.Font.Size = 8;
    // The aspect font's letters follow the class number from 'm': class 2 is 'o', class 8 is 'u'
    // and class 13 is 'z'.
    auto glypheDe = [](int n) { return QString(QChar(char16_t('m' + n))); };
    auto fleche = [](int n) { return n == 11 || n == 13; };

    struct GlypheAEcrire {
        QPoint a, b;
        QString glyphe;
        TColor couleur;
    };
    std::vector<GlypheAEcrire> aEcrire;
    for (const Trait& t : traits) {
        const QPoint a = t.a, b = t.b;
        const int n = t.n;
        const TColor couleur = CouleurAspectEcran[n];
        if (fleche(n)) {
            c.Pen.Color = couleur;
            c.Pen.Width = 2;
            TracerTiretsFleches(c, a.x(), a.y(), b.x(), b.y(), 20, 2, couleur, 0);
        } else if (n == 3 || n == 5) {
            TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 0, 2, couleur, 0);
        } else if (n == 7) {
            TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 14, 2, couleur, 2);
        } else {
            TracerLigne(c, a.x(), a.y(), b.x(), b.y(), n == 8 ? 14 : 3, 2, couleur, 1);
        }
        // Class 8 gets its line but no glyph.
        if (n != 8) aEcrire.push_back({a, b, glypheDe(n), couleur});
    }
    // The glyphs after every line, each on a box of the background beside its own line, which
    // runs on whole: from the middle outwards along it, on either side, the first place where no
    // line and no glyph already written lies under its box (the oppositions all cross the
    // centre); failing one, beside the middle.
    c.Font.Name = QStringLiteral("Vespra");
    c.Font.Size = 8;
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    const TEncombrement* dessin = EncombrementDe(c);
    std::vector<QRect> ecrits;
    for (const auto& [a, b, glyphe, couleur] : aEcrire) {
        c.Font.Color = couleur;
        const QSize taille(c.TextWidth(glyphe), c.TextHeight(glyphe));
        const QPointF origine(a);
        const QPointF ab = QPointF(b) - origine;
        // Two planets at the same pixel give a length of 0; the floor of 1 avoids dividing by it,
        // the normal is then zero and the box is centred on the point itself.
        const double longueur = std::max(1.0, std::hypot(ab.x(), ab.y()));
        const QPointF normale(-ab.y() / longueur, ab.x() / longueur);
        // Half the box's diagonal plus 2 pixels, so the box clears its own line whatever the
        // slope. A 6 by 8 glyph gives 5 + 2 = 7.
        const double ecart = std::hypot(taille.width(), taille.height()) / 2 + 2;
        // The box at fraction f of the line, moved sideways by cote times ecart, the sign choosing
        // the side. For a 6 by 8 glyph on the line from (100,100) to (130,140), boite(0.5, 1)
        // starts from (115,120), moves by 7 along (-0.8, 0.6) to (109.4, 124.2) and has its corner
        // at (106,120).
        const auto boite = [&](double f, double cote) {
            const QPointF centre = origine + ab * f + normale * (cote * ecart);
            return QRect(QPoint(qRound(centre.x()) - taille.width() / 2, qRound(centre.y()) - taille.height() / 2), taille);
        };
        const auto horsGlyphes = [&](const QRect& r) {
            return std::none_of(ecrits.begin(), ecrits.end(), [&](const QRect& e) { return e.intersects(r); });
        };
        QRect place = boite(0.5, 1), repli;
        // When there is no occupancy map, trouve starts true: the map is not queried and the box
        // beside the middle is kept.
        bool trouve = !dessin;
        // First with a margin, so that no dashed line has one of its gaps under the glyph.
        for (int marge : {3, 0})
            for (double m : {1.0, 1.6, 2.2, 3.0, 4.0})
                for (double f : {0.5, 0.4, 0.6, 0.3, 0.7, 0.25, 0.75, 0.2, 0.8})
                    for (double cote : {m, -m}) {
                        const QRect r = boite(f, cote);
                        if (!trouve && dessin->LibreSurFonds(r.adjusted(-marge, -marge, marge, marge))) {
                            place = r;
                            trouve = true;
                        }
                        // The fallback is the first box that touches no glyph already placed,
                        // though a line may cross it. It serves only when the map offers no free
                        // place.
                        if (repli.isEmpty() && horsGlyphes(r)) repli = r;
                    }
        if (!trouve && !repli.isEmpty()) place = repli;
        // Recorded whichever way the place was chosen, so that the fallback test of the following
        // glyphs takes it into account.
        ecrits.push_back(place);
        c.TextOut(place.x(), place.y(), glyphe);
    }
    c.Pen.Color = clRed;
    c.Pen.Width = 2;
    // Undoes the division that gave R5, so the marks start about where the sign ring ends: R5 =
    // 123 gives 150, and they run to 180.
    const int Ra = static_cast<int>(Round(1.22 * g.R5));
    // Points 11 and 12 are marked together with the points opposite them, which makes four red
    // strokes.
    for (int p : {11, 12})
        for (double l : {Positions[p][1], Positions[p][1] + Pi})
            LigneRadiale(c, g.xc, g.yc, Ra, Round(1.2 * Ra), g.depart + l);
    c.Pen.Width = 1;
    Image1->update();
}

void TFormFigures::InsertText(const std::string& texte, bool gras)
{
    QTextCursor c(RichEdit1->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat fmt;
    fmt.setForeground(QColor(Qt::black));
    fmt.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    // A new document already holds one empty paragraph, so the first text goes into it; adding a
    // block there would leave a blank line at the top.
    if (!RichEdit1->document()->isEmpty()) c.insertBlock(QTextBlockFormat(), fmt);
    c.setCharFormat(fmt);
    c.insertText(QString::fromStdString(texte), fmt);
}

// Tests the chart in Positions against each figure, writes the names found on the picture and
// their texts in the panel. It returns false only when the text file cannot be opened; the panel
// and FiguresNommees are empty by then.
bool TFormFigures::RechercherLesFigures()
{
    RichEdit1->clear();
    FiguresNommees.clear();
    TFichierTextes textes;
    std::string erreur;
    if (!textes.Ouvrir("DessinsPlan.int", &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }
    TCanvas& c = Image1->Canvas();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    c.Font.Style = 0;
    c.Font.Color = CouleurTrait;
    // The names are written over the finished wheel, so a clear brush keeps them from erasing what
    // lies beneath.
    c.Brush.Style = bsClear;
    const int x = c.TextWidth("1"), hl = c.TextHeight("1");
    int y = 6 * hl;
    TLongitudesFigures l{};
    // All ten longitudes are copied whatever the planet set; the count passed to LanceRecherche
    // tells it which set is in use.
    for (int k = 1; k <= 10; ++k) l[k] = Positions[k][1];
    for (int i = 0; i < NbItemsFigures; ++i) {
        if (i == ItemSeparateurFigures || !LanceRecherche(static_cast<uint8_t>(i), l, NbPlanetesRecherche)) continue;
        // Cut as a QString, so that the limit counts characters and an accented letter is not
        // split in the middle of its bytes.
        const std::string nom = VersQ(ItemsFigures[i]).left(30).toStdString();
        c.TextOut(x, y, nom);
        y += hl;
        FiguresNommees.push_back(nom);
        // The item index, written with three digits, forms the entry's key: item 7 looks up "_FIG
        // 007". The first line of each entry is set in bold as its heading.
        for (const TCorpsEntree& corps : textes.Entrees("_FIG " + FormaterEntierZeros(i, 3), TModeEntrees::Toutes))
            for (size_t k = 0; k < corps.size(); ++k) InsertText(corps[k], k == 0);
    }
    // A chart without figures says so rather than opening an empty panel.
    if (FiguresNommees.empty()) InsertText("Aucune figure", true);
    RichEdit1->moveCursor(QTextCursor::Start);
    Image1->update();
    return true;
}

// --- Handlers -----------------------------------------------------------------------------------

void TFormFigures::BtnAspectsClick()
{
    // The planet set has to be stored first, as both the drawing and the figure search read it.
    NbPlanetesRecherche = JeuChoisi();
    DessinerThemeActuel();
    if (RechercherLesFigures()) {
        PanelInterpretation->show();
        PanelInterpretation->raise();
    }
}

void TFormFigures::BtnClr2Click()
{
    PanelInterpretation->show();
    PanelInterpretation->raise();
}

// Only hides the panel: its text stays, so BtnClr2 can show it again without a new search.
void TFormFigures::BtnCloseClick() { PanelInterpretation->hide(); }

void TFormFigures::BtnCopierClick()
{
    const TGeometrie& g = g_;
    // Copies the square around the wheel, not the whole picture: with R0 = 220 and h = 15 it
    // reaches 235 pixels from the centre on each side.
    CopierRectangle(Image1->Canvas(),
                    Rect(g.xc - g.demiCopie, g.yc - g.demiCopie, g.xc + g.demiCopie, g.yc + g.demiCopie),
                    g.demiCopie, g.demiCopie);
}

void TFormFigures::RadioGroupFigureClick()
{
    EnsembleAspects = CreerEnsembleaspects(static_cast<uint8_t>(std::max(0, ItemChoisi())));
    // Goes on into the planet set's handler, so a change in either selector refreshes the set and
    // blanks a drawing that no longer matches.
    RadioGroupJeuClick();
}

void TFormFigures::RadioGroupJeuClick()
{
    NbPlanetesRecherche = JeuChoisi();
    ViderImage();
}

void TFormFigures::GridclientSelectCell(int ligne)
{
    if (ligne >= 0) LigneCourante = ligne;
}

void TFormFigures::BtnShowFigureClick()
{
    // The double click on the grid also arrives here without passing through the button, so its
    // enabled state has to be tested.
    if (Gridclient->RowCount() == 0 || !BtnShowFigure->isEnabled()) return;
    // The remembered row may date from a longer list.
    LigneCourante = std::clamp(LigneCourante, 0, Gridclient->RowCount() - 1);
    DessinerTheme(LigneCourante);
}

void TFormFigures::UpDown1ChangingEx(bool haut)
{
    const int n = Gridclient->RowCount();
    if (n == 0 || !BtnShowFigure->isEnabled()) return;
    // Wraps round at both ends. With 5 rows, up goes from 4 to 0, and down from 0 gives (0 + 4) %
    // 5 = 4; adding n - 1 instead of subtracting 1 keeps the remainder from going negative.
    LigneCourante = haut ? (LigneCourante + 1) % n : (LigneCourante + n - 1) % n;
    Gridclient->SetRow(LigneCourante);
    BtnShowFigureClick();
}

void TFormFigures::BtnSelectAllClick()
{
    // The toggle follows its own flag, not the boxes: the first click ticks everything, even if
    // the user had already ticked some or all of it.
    toutSelectionne_ = !toutSelectionne_;
    for (int i = 0; i < ListView1->count(); ++i)
        ListView1->item(i)->setCheckState(toutSelectionne_ ? Qt::Checked : Qt::Unchecked);
    BtnSelectAll->setText(QString::fromUtf8(toutSelectionne_ ? "Désélectionner" : "Tout sélectionner"));
    CouleurBoutonFigures(BtnSelectAll, toutSelectionne_ ? 0xBDB7FF : 0x6CFF6C);
}

void TFormFigures::BtnValiderClick()
{
    ViderImage();
    PanelInterpretation->hide();
    ActiverOutils(false);
    std::vector<std::string> coches;
    for (int i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->checkState() == Qt::Checked)
            coches.push_back(ListView1->item(i)->data(Qt::UserRole).toString().toStdString());
    // With nothing ticked, the method leaves before touching GridFichiers, so an earlier selection
    // stays in force.
    if (coches.empty()) {
        AfficherMessage(TypeMessage::Avertissement, "Vous n'avez séléctionné aucun fichier");
        return;
    }
    GridFichiers = coches;
    AfficherResultats({});
    BtnSearch->setEnabled(true);
}

void TFormFigures::AfficherResultats(const std::vector<TFicheClient>& fiches)
{
    Gridclient->SetRowCount(static_cast<int>(fiches.size()));
    for (size_t r = 0; r < fiches.size(); ++r) {
        const TFicheClient& f = fiches[r];
        const int l = static_cast<int>(r);
        Gridclient->SetCells(0, l, QString::number(l + 1));
        const std::string* champs[9] = {&f.Nom, &f.Date, &f.Heure, &f.Ville, &f.Lat, &f.Long, &f.Fuseau, &f.Comment,
                                        &f.Cle};
        // Field k goes to column k + 1, because column 0 holds the row number. The order must
        // match the titles given in the constructor.
        for (int k = 0; k < 9; ++k) Gridclient->SetCells(k + 1, l, QString::fromStdString(*champs[k]));
    }
    // Only the number and the name are shown.
    const int taille = std::max(1, Gridclient->font().pointSize());
    for (int k = 0; k < 10; ++k) Gridclient->Columns()[k]->SetWidth(k == 0 ? 4 * taille : k == 1 ? 30 * taille : 0);
    ElargirColonnesAuxTitres(*Gridclient);
    Gridclient->setEnabled(!fiches.empty());
    LigneCourante = 0;
    if (!fiches.empty()) Gridclient->SetRow(0);
}

// Empties the previous results, searches the validated files for the chosen figure, then shows the
// charts found and writes them to files. Erreur ends it at once with the grid still empty, whereas
// Ecartees is reported beside the results.
void TFormFigures::BtnSearchClick()
{
    ViderImage();
    ActiverOutils(false);
    PanelInterpretation->hide();
    AfficherResultats({});
    const int item = ItemChoisi();
    // The separator row is a heading in the list, not a figure that can be searched.
    if (GridFichiers.empty() || item < 0 || item == ItemSeparateurFigures) return;
    const uint8_t N = JeuChoisi();
    const std::string racine = RacineFichiersFigure(static_cast<uint8_t>(item), N);
    std::vector<std::string> chemins;
    for (const std::string& nom : GridFichiers) chemins.push_back(CheminFichier(nom));
    TResultatFigures r;
    {
        TRechercheLongue recherche(*this);
        if (recherche.Refusee()) return;
        // The search stops itself on a damaged ephemeris file and says so, the window's tools
        // given back: the action's stop would leave them disabled.
        const TArretEphemeride sansArret(false);
        r = RechercherFigureDansFichiers(chemins, static_cast<uint8_t>(item), N, recherche.Suivi());
    }
    if (!r.Erreur.empty()) {
        ActiverOutils(true);
        AfficherMessage(TypeMessage::Erreur, r.Erreur);
        return;
    }
    ActiverOutils(true);
    AfficherResultats(r.Fiches);
    if (!r.Ecartees.empty())
        AfficherMessage(TypeMessage::Erreur,
                        TexteFichesEcartees(r.Ecartees, "Une fiche illisible, mise à part, n'a pas été examinée :",
                                            "fiches illisibles, mises à part, n'ont pas été examinées :"));
    if (!r.Fiches.empty()) {
        // A stopped search shows what it found but writes no file under the figure's name.
        if (!r.Interrompue) {
            std::string erreur;
            // A failed write is only reported: the charts found stay in the grid and can still be
            // drawn.
            if (!EcrireFichiersFigure(CheminFichier(racine), r.Fiches, &erreur))
                AfficherMessage(TypeMessage::Erreur, erreur + "\r\nLes thèmes trouvés n'ont pas été enregistrés.");
        }
        Gridclient->setFocus();
        LabelTitre->setText(QString::fromUtf8(ItemsFigures[item]) + (N == 7 ? " sur 7" : " sur 10"));
    }
    // Reads the folder again after the writing, so that the lists reflect what is now on disk.
    RemplirListes();
    if (!r.Interrompue)
        AfficherMessage(TypeMessage::Information, "Terminé \n" + std::to_string(r.NbTrouves) + " thèmes trouvés");
    // Needed as a separate step, since ActiverOutils(true) does not enable this button.
    BtnShowFigure->setEnabled(!r.Fiches.empty());
    LigneCourante = 0;
}

void TFormFigures::OuvrirFichierListe(const std::string& nomFichier, QListWidget* liste)
{
    TNomFichierFigure nom;
    // The name is checked before anything is cleared, so a refused file leaves the picture and the
    // grid as they were. It also supplies the figure, the planet set and the caption used below.
    if (!LireNomFichierFigure(nomFichier, nom)) {
        AfficherMessage(TypeMessage::Erreur, "Le nom du fichier « " + nomFichier +
                                                 " » ne commence pas par le numéro de la figure (deux chiffres)");
        return;
    }
    ViderImage();
    Gridclient->setEnabled(false);
    std::vector<TFicheClient> fiches;
    std::string erreur;
    if (!LireFichesThemes(CheminFichier(nomFichier), fiches, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return;
    }
    fiches = ThemesDesFiches(std::move(fiches));
    AfficherResultats(fiches);
    BtnShowFigure->setEnabled(!fiches.empty());
    // The list signals only a real change of row. Passing through row 0 makes the handler run even
    // if the wanted figure was already selected.
    RadioGroupFigure->setCurrentRow(0);
    // An item number beyond the list is brought back to its last row.
    RadioGroupFigure->setCurrentRow(std::min<int>(nom.Item, NbItemsFigures - 1));
    RadioGroupJeu->button(nom.N == 7 ? 0 : 1)->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called by hand to take over the planet
    // set.
    RadioGroupJeuClick();
    LabelTitre->setText(QString::fromStdString(nom.Legende));
    liste->hide();
    LigneCourante = 0;
}

void TFormFigures::FileListBox2Click(const QString& nom) { OuvrirFichierListe(nom.toStdString() + ".thd", FileListBox2); }

void TFormFigures::FileListBox3Click(const QString& nom) { OuvrirFichierListe(nom.toStdString(), FileListBox3); }

void TFormFigures::VoirExemplesClick()
{
    // Moves the selection to the heading row, so no figure stays chosen while the user picks a
    // file; when the row changes, the handler also blanks the picture.
    RadioGroupFigure->setCurrentRow(ItemSeparateurFigures);
    FileListBox2->show();
    FileListBox3->hide();
}

void TFormFigures::MesStatsClick()
{
    RadioGroupFigure->setCurrentRow(ItemSeparateurFigures);
    // The two lists take turns in the same panel: showing one hides the other, and
    // OuvrirFichierListe hides the one used once its file is loaded.
    FileListBox3->show();
    FileListBox2->hide();
}

void TFormFigures::keyPressEvent(QKeyEvent* e)
{
    // Only keys that the help and close helper did not take go on to the base class.
    if (!ToucheAideOuFermeture(*this, e, PageAideFigures)) QWidget::keyPressEvent(e);
}
