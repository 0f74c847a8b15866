#include "techniques/returns/RevSol.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/PasEntier.h"
#include "core/ActionProtegee.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Datatp.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/ImpressionRetours.h"
#include "techniques/returns/RevSolCalculs.h"
#include "core/Angles.h"
#include "platform/VersQ.h"

namespace {

const bool enregistrementRevolutionSolaire =
    EnregistrerFenetre("TFormRS", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        return new TFormRS(proprietaire, OuvertureRetour(ouverture));
    });

TKStringGrid* NouvelleGrille(QWidget* parent, const QStringList& titres, int lignes)
{
    auto* g = new TKStringGrid(parent);
    for (const QString& t : titres) g->Columns().Add()->SetCaption(t);
    g->SetRowCount(lignes);
    g->hide();
    return g;
}

void PoliceSymbolesColonne(TKStringGrid* g, int colonne)
{
    TFont f = g->Columns()[colonne]->Font();
    f.SetName(NomPoliceSymboles);
    f.Size = 8;
    g->Columns()[colonne]->SetFont(f);
}

}  // namespace

TFormRS::TFormRS(QWidget* parent, const TOuvertureRetour* ouverture)
    : QWidget(parent, Qt::Window), Roue(VarianteRevolutionSolaire()),
      natalRS_(SeparationGlyphes(8), ouverture ? ouverture->natal : FicheCourante,
               ouverture ? std::string("Natal") : TypeTheme)
{
    // What the dialog handed; opened without it, the chart it opens on is the natal one.
    if (ouverture) {
        rs_ = ouverture->rs;
        tablesProfection_ = ouverture->profections;
    } else {
        rs_.natal = NatalRSDuTheme();
        tablesProfection_ = TablesProfectionDuTheme();
    }
    setAttribute(Qt::WA_DeleteOnClose);
    // As wide as the work area less the window's frame, so that the pictures need no scroll bar.
    resize(ClientBureau(this).width(), std::min(ClientBureau(this).height(), ZoneBureau().height() - 40));

    MainMenu1 = new QMenuBar(this);
    Fermer1 = MainMenu1->addAction("Fermer");
    RSSeule1 = MainMenu1->addAction("RS Seule");
    AspFuturs1 = MainMenu1->addAction("Asp. futurs");
    Resonances1 = MainMenu1->addAction("Réson. Aspects");
    QMenu* hebdo = MainMenu1->addMenu("Hebdomades");
    Afficher1 = hebdo->addAction("Afficher");
    Imprimer2 = hebdo->addAction("Imprimer");
    Periodes1 = MainMenu1->addAction("Périodes annuelles");
    Imprimer1 = MainMenu1->addAction("Imprimer");
    Permuter1 = MainMenu1->addAction("Permuter");
    EspaceProf1 = MainMenu1->addAction("Espaces Profections");
    const int hauteurMenu = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, width(), hauteurMenu);

    Image1 = new TImage(this);
    Image1->setGeometry(0, hauteurMenu, width(), height() - hauteurMenu);
    Image1->SetSize(width(), height() - hauteurMenu);
    RedessinerALaTaille(*Image1, Roue, [this] { DessinerBiRoue(); });
    ImageRS = new TImage(this);
    const int largeurRS = Arrondi(0.4 * width());
    ImageRS->setGeometry(width() - largeurRS, hauteurMenu, largeurRS, height() - hauteurMenu);
    ImageRS->SetSize(largeurRS, height() - hauteurMenu);
    ImageRS->hide();

    GridRepete = NouvelleGrille(this, {"Natal", "RS", "RS/Natal"}, 1);
    GridAspFuturs = NouvelleGrille(this, {"Aspect futur", "Heure aspect", "", ""}, 1);
    GridHebdo = NouvelleGrille(this, {"", "Débute le "}, 49);
    GridPeriodes = NouvelleGrille(this, {"PL", "Débute le", "Durée"}, 7);
    GridProfections = NouvelleGrille(this, {"Espaces", "de", "", "Profections"}, 10);
    for (int c = 0; c < 3; ++c) PoliceSymbolesColonne(GridRepete, c);
    PoliceSymbolesColonne(GridAspFuturs, 0);
    PoliceSymbolesColonne(GridHebdo, 0);
    PoliceSymbolesColonne(GridPeriodes, 0);
    PoliceSymbolesColonne(GridProfections, 0);
    PoliceSymbolesColonne(GridProfections, 1);
    PoliceSymbolesColonne(GridProfections, 3);

    SpinButton2Haut = new QToolButton(this);
    SpinButton2Haut->setArrowType(Qt::UpArrow);
    SpinButton2Bas = new QToolButton(this);
    SpinButton2Bas->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {SpinButton2Haut, SpinButton2Bas}) {
        b->setToolTip(QString::fromUtf8("RS suivante/précédente"));
        MarquerPasDeTemps(b);
    }
    SpinButton2Haut->setGeometry(width() - 25, height() - 41, 24, 20);
    SpinButton2Bas->setGeometry(width() - 25, height() - 21, 24, 20);
    PanelRS = new QPushButton("A", this);
    PanelRS->setToolTip(QString::fromUtf8("Voir RS séparée"));
    PanelRS->setGeometry(width() - 51, height() - 41, 25, 40);

    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(RSSeule1, &QAction::triggered, this, [this] { ProtegerAction([this] { RSSeule1Click(); }); });
    connect(AspFuturs1, &QAction::triggered, this, [this] { ProtegerAction([this] { AspFuturs1Click(); }); });
    connect(Resonances1, &QAction::triggered, this, [this] { ProtegerAction([this] { Resonances1Click(); }); });
    connect(Afficher1, &QAction::triggered, this, [this] { ProtegerAction([this] { AfficherClick(); }); });
    connect(Imprimer2, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer2Click(); }); });
    connect(Periodes1, &QAction::triggered, this, [this] { ProtegerAction([this] { Periodes1Click(); }); });
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Permuter1, &QAction::triggered, this, [this] { ProtegerAction([this] { PermuterClick(); }); });
    connect(EspaceProf1, &QAction::triggered, this, [this] { ProtegerAction([this] { EspaceProf1Click(); }); });
    connect(SpinButton2Haut, &QToolButton::clicked, this, [this] { ProtegerAction([this] { SpinButton2UpClick(); }); });
    connect(SpinButton2Bas, &QToolButton::clicked, this, [this] { ProtegerAction([this] { SpinButton2DownClick(); }); });
    connect(PanelRS, &QPushButton::clicked, this, [this] { ProtegerAction([this] { PanelRSClick(); }); });
    GridHebdo->installEventFilter(this);

    // The terms in use are filled before any routine looks a term up.
    RemplirTermesCourants();
    // The first return comes from the dialog's full chart computation; the spin recomputes.
    CalculerPositionsRS(rs_);
    Roue.Entete = [this](TCanvas& c, const TBiRoue& r) { Entete(c, r); };
    Roue.CopieExterieurAFaire = true;
    Roue.Permute = false;
    Roue.EtalerInterieurInitial(SeparationGlyphes(8));
    DessinerBiRoue();
    RemplirTables(ChercherAspectsFuturs(JourJulien));
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" \\Révolution solaire"));

    const int w = fontMetrics().horizontalAdvance('a');
    GridRepete->move(0, hauteurMenu);
    for (int c = 0; c < 3; ++c) GridRepete->Columns()[c]->SetWidth(11 * w);
    GridRepete->setFixedWidth(3 * 11 * w + 6);
    GridAspFuturs->move(0, hauteurMenu);
    GridHebdo->move(0, hauteurMenu);
    GridHebdo->Columns()[0]->SetWidth(4 * w);
    GridHebdo->Columns()[1]->SetWidth(12 * w);
    GridHebdo->setFixedSize(18 * w, std::min(height() - hauteurMenu, 50 * (GridHebdo->DefaultRowHeight() + 1) + 4));
    GridPeriodes->Columns()[0]->SetWidth(3 * w);
    GridPeriodes->Columns()[1]->SetWidth(10 * w);
    GridPeriodes->Columns()[2]->SetWidth(7 * w);
    GridPeriodes->setFixedSize(22 * w, 9 * (GridPeriodes->DefaultRowHeight() + 1));
    GridProfections->move(0, hauteurMenu);
    GridProfections->setFixedSize(40 * w, 12 * (GridProfections->DefaultRowHeight() + 1));
    show();
    DessinerImageRS();
}

void TFormRS::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!MainMenu1 || !Image1 || !ImageRS || !SpinButton2Haut || !SpinButton2Bas || !PanelRS) return;
    // The menu along the top, the bi-wheel's picture under it (drawn again at its size), the
    // separate return's picture along the right edge and the return's buttons in the bottom
    // right corner, at each of the window's sizes.
    const int hauteurMenu = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, width(), hauteurMenu);
    Image1->setGeometry(0, hauteurMenu, width(), std::max(1, height() - hauteurMenu));
    ImageRS->move(width() - ImageRS->width(), hauteurMenu);
    SpinButton2Haut->move(width() - 25, height() - 41);
    SpinButton2Bas->move(width() - 25, height() - 21);
    PanelRS->move(width() - 51, height() - 41);
}

TFormRS::~TFormRS() = default;

TCanvas& TFormRS::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormRS::DessinerBiRoue()
{
    TCanvas& c = Dessin();
    Roue.PositionsInterieur(c);
    Roue.PositionsExterieur(c);
    Roue.AspectsIntExt(c);
    if (GridProfections->isVisible()) DessinerArcs_Profections(c);
    Image1->update();
}

void TFormRS::Entete(TCanvas& c, const TBiRoue& r)
{
    const int h = c.TextHeight("A");
    const QString titre = VersQ(TitreTheme + " : " + FicheCourante.Comment);
    const QString moment = VersQ(LigneDateHeure + " - " + FicheCourante.Ville);
    // The values are written in the symbol font between the Arial captions: each piece starts
    // where the previous one ends, measured, so that no glyph lands on a caption.
    const TFont arial = c.Font;
    TFont symboles = arial;
    symboles.SetName(NomPoliceSymboles);
    symboles.Size = 8;
    const std::pair<QString, bool> morceaux[] = {
        {QString::fromUtf8("( Asc. profecté : "), false},
        {TexteAnsi(FormaterLongitudeGlyphe(rs_.ascendantProfecte)), true},
        {QString::fromUtf8("   Asc. dirigé : "), false},
        {TexteAnsi(FormaterLongitudeGlyphe(rs_.ascendantDirige)), true},
        {QString::fromUtf8("   Diviseur : "), false},
        {CarAnsi(static_cast<unsigned char>(64 + rs_.maitreTermeAscDirige)), true},
        {QString::fromUtf8("   (méthode 30°/1 an)"), false},
    };
    int largeur = 0;
    for (const auto& [texte, symbole] : morceaux) {
        c.Font = symbole ? symboles : arial;
        largeur += c.TextWidth(texte);
    }
    c.Font = arial;
    const int x0 = xEntete_ = r.XEntete(c, r.xEntete, h, {{1, c.TextWidth(titre)}, {h, c.TextWidth(moment)}, {2 * h, largeur}});
    c.TextOut(x0, 1, titre);
    c.TextOut(x0, h, moment);
    int x = x0;
    for (const auto& [texte, symbole] : morceaux) {
        c.Font = symbole ? symboles : arial;
        c.TextOut(x, 2 * h, texte);
        x += c.TextWidth(texte);
    }
    c.Font = arial;
}

// --- Tables ---------------------------------------------------------------------------------------

void TFormRS::RemplirTables(const std::vector<TAspectFutur>& aspects)
{
    MontrerAspects(aspects);
    CalculerRepetitions();
    CalculHebdomades();
    CalculPeriodesAnnuelles();
    AjusterColonnesKStringGrid(*GridAspFuturs, 100);
    GridAspFuturs->Columns()[3]->SetWidth(0);
    GridAspFuturs->repaint();
    // Profection spaces come from Placidus semi-arcs only: the return's, computed under the house
    // system of the program's settings when it was.
    profectionsPlacidus_ = SystemeMaisons == 1;
    EspaceProf1->setEnabled(profectionsPlacidus_);
    if (profectionsPlacidus_) CalculerEspacesProfections();
    else GridProfections->hide();
}

void TFormRS::MontrerAspects(const std::vector<TAspectFutur>& aspects)
{
    GridAspFuturs->ClearAll();
    GridAspFuturs->SetRowCount(std::max<int>(1, aspects.size()));
    for (size_t i = 0; i < aspects.size(); ++i) {
        GridAspFuturs->SetCells(0, i, TexteAnsi(aspects[i].lettres));
        GridAspFuturs->SetCells(1, i, VersQ(aspects[i].heure));
        GridAspFuturs->SetCells(2, i, VersQ(aspects[i].dateAnnee));
        GridAspFuturs->SetCells(3, i, VersQ(FormaterReel(aspects[i].jd, 0, 5)));
    }
    if (aspects.empty()) GridAspFuturs->SetCells(1, 0, QString::fromUtf8("Néant"));
    const int lignes = aspects.empty() ? 2 : static_cast<int>(aspects.size());
    GridAspFuturs->setFixedHeight((GridAspFuturs->DefaultRowHeight() + 1) * (lignes + 1) + 2);
}

void TFormRS::CalculerRepetitions()
{
    const auto lignes = RepetitionsAspects();
    GridRepete->ClearAll();
    GridRepete->SetRowCount(std::max<int>(1, lignes.size()));
    for (size_t i = 0; i < lignes.size(); ++i)
        for (int c = 0; c < 3; ++c) GridRepete->SetCells(c, i, TexteAnsi(lignes[i][c]));
    GridRepete->setFixedHeight((GridRepete->DefaultRowHeight() + 1) * (static_cast<int>(lignes.size()) + 1) + 2);
}

void TFormRS::CalculHebdomades()
{
    const std::vector<THebdomade> h = Hebdomades(rs_.signeAscendant, rs_.jourJulien);
    GridHebdo->ClearAll();
    GridHebdo->SetRowCount(static_cast<int>(h.size()));
    for (size_t i = 0; i < h.size(); ++i) {
        GridHebdo->SetCells(0, i, CarAnsi(64 + h[i].majeur) + CarAnsi(64 + h[i].mineur));
        GridHebdo->SetCells(1, i, VersQ(JdVersDate(h[i].debut)));
    }
}

void TFormRS::CalculPeriodesAnnuelles()
{
    const auto p = PeriodesAnnuelles(rs_.ordrePlanetes, rs_.jourJulien);
    for (int i = 0; i < 7; ++i) {
        GridPeriodes->SetCells(0, i, CarAnsi(64 + p[i].planete));
        GridPeriodes->SetCells(1, i, VersQ(JdVersDate(p[i].debut)));
        GridPeriodes->SetCells(2, i, VersQ(FormaterReel(p[i].duree, 0, 2) + " j"));
    }
}

void TFormRS::CalculerEspacesProfections()
{
    EspacesProfections(tablesProfection_, rs_.age, Obliquite, profections_);
    const std::vector<TEspaceProfection>& lignes = profections_;
    for (size_t i = 0; i < lignes.size(); ++i) {
        GridProfections->SetCells(0, i, CarAnsi(static_cast<unsigned char>(lignes[i].lettre)));
        GridProfections->SetCells(1, i, TexteAnsi(FormaterLongitudeGlyphe(lignes[i].debut)));
        GridProfections->SetCells(2, i, QString::fromUtf8("à"));
        GridProfections->SetCells(3, i, TexteAnsi(FormaterLongitudeGlyphe(lignes[i].fin)));
    }
    AjusterColonnesKStringGrid(*GridProfections, 60);
}

void TFormRS::DessinerArcs_Profections(TCanvas& c)
{
    const int ra = Arrondi(2.5 * Roue.R1);
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    auto arc = [&](double debut, double fin, TColor couleur) {
        c.Pen.Color = couleur;
        LigneRadiale(c, Roue.cx, Roue.cy, Roue.R1, ra, debut + Roue.AngleDepart);
        LigneRadiale(c, Roue.cx, Roue.cy, Roue.R1, ra, fin + Roue.AngleDepart);
        const QPoint a = PointRoue(Roue.cx, Roue.cy, ra, debut + Roue.AngleDepart);
        const QPoint b = PointRoue(Roue.cx, Roue.cy, ra, fin + Roue.AngleDepart);
        c.Arc(Roue.cx - ra, Roue.cy - ra, Roue.cx + ra, Roue.cy + ra, a.x(), a.y(), b.x(), b.y());
    };
    // The Ascendant's and the MC's spaces of the return's age: the first two rows.
    if (profections_.size() >= 2) {
        arc(profections_[0].debut, profections_[0].fin, clGreen);
        arc(profections_[1].debut, profections_[1].fin, clRed);
    }
    c.Pen.Width = 1;
}

// --- Commands -------------------------------------------------------------------------------------

void TFormRS::CalculerNouvelleRS()
{
    // A new return is drawn in the normal arrangement.
    if (Roue.Permute) Roue.Permuter();
    // The natal ring under the settings of the moment; the window's own reference moves only once
    // the return is computed too.
    TRadixSelonReglages natal = natalRS_;
    if (natal.Actualiser()) Roue.EtalerInterieurInitial(SeparationGlyphes(8));
    CalculerChartRS(rs_);
    // The year's future aspects are searched before anything is drawn: a search that fails leaves
    // the pictures and the tables as they were.
    const std::vector<TAspectFutur> aspects = ChercherAspectsFuturs(JourJulien);
    Roue.Nettoyer(Dessin());
    Roue.CopieExterieurAFaire = true;
    DessinerBiRoue();
    RemplirTables(aspects);
    // The tables refilled keep their places clear of each other.
    PlacerTables();
    natalRS_ = natal;
}

void TFormRS::Spin(int pas)
{
    // A return not found, or a year the library cannot search, leaves the window on the return it
    // shows: its pictures and heading, its wheels' arrangement and its tables' values as they were.
    ActionEntiere(
        this,
        [&] {
            rs_.age += pas;
            CalculerNouvelleRS();
            DessinerImageRS();
        },
        rs_, natalRS_, Roue, profections_, profectionsPlacidus_, xEntete_);
}

void TFormRS::SpinButton2UpClick() { Spin(1); }
void TFormRS::SpinButton2DownClick() { Spin(-1); }

void TFormRS::RSSeule1Click()
{
    if (Roue.Permute) Roue.Permuter();
    TypeTheme = "RS";
    FicheCourante.Date = EcrireDateInstant(rs_.jourJulien, TDateInstant::Barres, THeureInstant::HMS);
    FicheCourante.Heure = EcrireHeureInstant(rs_.jourJulien, THeureInstant::HMS);
    FicheCourante.Fuseau = "0";
    CalculerThemeCourant(SeparationGlyphes(6));
    EtalerAstresTheme1(SeparationGlyphes(7));
    CreerFenetre(FenetreTheme::Theme);
    close();
}

void TFormRS::PanelRSClick()
{
    ImageRS->setVisible(!ImageRS->isVisible());
    if (ImageRS->isVisible()) ImageRS->raise();
    // The buttons stay reachable above the separate wheel.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelRS, SpinButton2Haut, SpinButton2Bas}) w->raise();
    PanelRS->setToolTip(QString::fromUtf8(ImageRS->isVisible() ? "Cacher la RS séparée" : "Voir RS séparée"));
}

// What the bi-wheel's picture shows that no table may hide, in window coordinates: the wheels
// with their outer labels, the header's three lines and the aspect grid with its captions.
std::vector<QRect> TFormRS::ZonesOccupees()
{
    const TBiRoue& r = Roue;
    TCanvas& c = Dessin();
    const TFont avant = c.Font;
    c.Font = TFont();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    const int ligne = c.TextHeight("Ag");
    const int etiquette = c.TextWidth("Natal  (Int.)");
    const int demiLabel = static_cast<int>(std::ceil(std::hypot(c.TextWidth("29°51"), ligne) / 2));
    c.Font = avant;
    const QPoint o = Image1->pos();
    const int rayon = std::max({r.A, r.Rn, r.Ae}) + demiLabel;
    return {QRect(o.x() + r.cx - rayon, o.y() + r.cy - rayon, 2 * rayon + 1, 2 * rayon + 1),
            QRect(o.x() + xEntete_, o.y(), r.W - xEntete_, 3 * ligne + 2),
            QRect(o.x(), o.y() + r.gy - r.Case - ligne, r.gx + 17 * r.Case + etiquette, r.H - r.gy + r.Case + ligne)};
}

// A table shown or hidden: the tables shown share the free space beside the wheel again, the
// last opened among them.
void TFormRS::PlacerTable(TKStringGrid* table)
{
    std::erase(ordreTables_, table);
    if (table->isVisibleTo(this)) ordreTables_.push_back(table);
    PlacerTables();
}

// The tables shown stand in the free space beside the wheel, clear of each other, in the order
// they were opened: each as wide as its columns, and as tall as its rows where the room allows.
// Where they do not all fit, the tallest is shortened two rows at a time (its scroll bar shows the
// rest), down to four rows; where even that is too much for the screen, the oldest tables are
// closed, so that the last one opened is always seen whole and none hides another or the wheel.
void TFormRS::PlacerTables()
{
    std::erase_if(ordreTables_, [this](TKStringGrid* t) { return !t->isVisibleTo(this); });
    if (ordreTables_.empty()) return;
    const std::vector<QRect> occupes = ZonesOccupees();
    const int libre = occupes[2].top() - MainMenu1->height() - 2;
    auto ligne = [](TKStringGrid* t) { return t->DefaultRowHeight() + 1; };
    auto plancher = [&](TKStringGrid* t) { return std::min((t->RowCount() + 1) * ligne(t) + 4, 4 * ligne(t)); };
    // As wide as its columns (and the vertical scroll bar of a table cut short): a horizontal
    // scroll bar would hide the only row of a short table.
    auto hauteur = [&](TKStringGrid* t, int h) {
        t->setFixedHeight(h);
        int largeur = 4;
        for (int c = 0; c < t->Columns().Count(); ++c) largeur += t->Columns()[c]->Width() + 1;
        if (h < (t->RowCount() + 1) * ligne(t)) largeur += t->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        t->setFixedWidth(largeur);
    };
    for (TKStringGrid* t : ordreTables_)
        hauteur(t, std::max(plancher(t), std::min((t->RowCount() + 1) * ligne(t) + 4, libre)));
    // The wheels, the header and the aspect grid at any price; the buttons and the tables placed
    // before as much as a table.
    auto placer = [&](TKStringGrid* t) {
        std::vector<TZoneCouverte> zones = ZonesVoisines(t, {Image1});
        for (const QRect& o : occupes) zones.push_back({o, Intouchable});
        return PlacerPanneauMoinsCouvrant(t, zones, rect());
    };
    for (;;) {
        // Out of the way while the places are chosen: each table shown counts as taken.
        for (TKStringGrid* t : ordreTables_) t->move(-100000, -100000);
        const bool places = std::all_of(ordreTables_.begin(), ordreTables_.end(),
                                        [&](TKStringGrid* t) { return placer(t) == 0; });
        if (places) break;
        TKStringGrid* haute = nullptr;
        for (TKStringGrid* t : ordreTables_)
            if (t->height() > plancher(t) && (!haute || t->height() > haute->height())) haute = t;
        if (haute) {
            hauteur(haute, std::max(plancher(haute), haute->height() - 2 * ligne(haute)));
        } else if (ordreTables_.size() > 1) {
            FermerTable(ordreTables_.front());
        } else {
            // The last one, where it hides the least.
            placer(ordreTables_.front());
            break;
        }
    }
    for (TKStringGrid* t : ordreTables_) t->raise();
}

// Closes a table as its own command does.
void TFormRS::FermerTable(TKStringGrid* table)
{
    std::erase(ordreTables_, table);
    table->hide();
    if (table == GridHebdo) Afficher1->setText("Afficher");
    if (table == GridProfections) {
        DessinerBiRoue();
        Image1->update();
    }
}

void TFormRS::AspFuturs1Click()
{
    AjusterColonnesKStringGrid(*GridAspFuturs, 100);
    GridAspFuturs->Columns()[3]->SetWidth(0);
    GridAspFuturs->setVisible(!GridAspFuturs->isVisible());
    PlacerTable(GridAspFuturs);
}

void TFormRS::Resonances1Click()
{
    GridRepete->setVisible(!GridRepete->isVisible());
    PlacerTable(GridRepete);
}

void TFormRS::Periodes1Click()
{
    GridPeriodes->setVisible(!GridPeriodes->isVisible());
    PlacerTable(GridPeriodes);
}

void TFormRS::AfficherClick()
{
    GridHebdo->setVisible(!GridHebdo->isVisible());
    PlacerTable(GridHebdo);
    Afficher1->setText(GridHebdo->isVisible() ? "Cacher" : "Afficher");
}

void TFormRS::PermuterClick()
{
    Roue.Permuter();
    DessinerBiRoue();
    EspaceProf1Click();
}

void TFormRS::EspaceProf1Click()
{
    if (!profectionsPlacidus_) return;
    GridProfections->setVisible(!GridProfections->isVisible());
    if (GridProfections->isVisible()) {
        PlacerTable(GridProfections);
        DessinerArcs_Profections(Dessin());
    } else {
        DessinerBiRoue();
    }
    Image1->update();
}

void TFormRS::Imprimer1Click()
{
    if (!Printer().ExecuterDialogue(this)) return;
    if (Roue.Permute) {
        Roue.Permuter();
        DessinerBiRoue();
    }
    ImprimerPageRS(Roue, RepetitionsAspects(), ChercherAspectsFuturs(rs_.jourJulien));
}

void TFormRS::Imprimer2Click()
{
    if (!Printer().ExecuterDialogue(this)) return;
    ImprimerPageHebdomades(Hebdomades(rs_.signeAscendant, rs_.jourJulien),
                           PeriodesAnnuelles(rs_.ordrePlanetes, rs_.jourJulien), rs_.signeAscendant);
}

bool TFormRS::eventFilter(QObject* objet, QEvent* e)
{
    // A double click on the hebdomades hides them, as "Cacher" does.
    if (objet == GridHebdo && e->type() == QEvent::MouseButtonDblClick) {
        if (GridHebdo->isVisible()) AfficherClick();
        return true;
    }
    return QWidget::eventFilter(objet, e);
}

void TFormRS::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierCercle(Image1->Canvas(), Roue.cx, Roue.cy, Roue.Rc);
        return;
    }
    QWidget::keyPressEvent(e);
}

// --- The separate wheel ---------------------------------------------------------------------------

void TFormRS::DessinerImageRS()
{
    TCanvas& c = ImageRS->Canvas();
    const int H = ImageRS->Picture().height(), W = ImageRS->Picture().width();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(c.ClipRect());
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = HauteurEcran() <= 599 ? 8 : 10;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    c.TextOut(5, 1, VersQ("RS à " + IntToStr(rs_.age) + " ans"));
    const bool maisons = SystemeMaisons != 0;
    int r0 = Arrondi(0.15 * H), r1 = Arrondi(1.2 * r0);
    if (!maisons) {
        r0 = Arrondi(0.15 * width());
        r1 = Arrondi(1.33 * r0);
    }
    // A picture narrower than the wheel gets a smaller one, its degree labels inside it.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    const int demiLabel = static_cast<int>(std::ceil(std::hypot(c.TextWidth("29°51"), c.TextHeight("9")) / 2));
    auto rayonHorsCuspides = [&](int rh) {
        const int rg = Arrondi(1.4 * rh);
        return maisons ? std::max(rg, RayonHorsGlyphes(c, Arrondi(1.1 * rh), 13, demiLabel)) : rg;
    };
    auto rayonDegres = [&](int rg) { return RayonDegresPlanetes(c, rg, 13, 7, 1, Arrondi(1.14 * rg)); };
    while (r0 > 10) {
        const int rh = maisons ? Arrondi(1.15 * r1) : r1;
        if (rayonDegres(rayonHorsCuspides(rh)) + demiLabel <= W / 2 - 1) break;
        --r0;
        r1 = Arrondi((maisons ? 1.2 : 1.33) * r0);
    }
    const int X = W / 2, Y = Arrondi(0.4 * H);
    float depart = static_cast<float>(Pi);
    if (Orientation == 'o' && maisons) depart = static_cast<float>(Pi - Positions[11][1]);
    if (Orientation == 'd') depart = 0;
    DessinerCouronneSignes(c, X, Y, r0, r1, depart, 10);
    int Rh = r1;
    if (maisons) {
        Rh = Arrondi(1.15 * r1);
        c.Brush.Style = bsClear;
        c.Pen.Color = clRed;
        c.Pen.Width = 2;
        c.Ellipse(X - Rh, Y - Rh, X + Rh + 1, Y + Rh + 1);
        c.Pen.Width = 1;
        for (int k = 1; k <= 12; ++k) LigneRadiale(c, X, Y, r1, Rh, Cuspides[k] + depart);
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 7;
        c.Font.Color = clRed;
        for (int k = 1; k <= 12; ++k) {
            const QString n = QString::number(k);
            const QPoint p = PointRoue(X, Y, (Rh + r1) / 2, MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]) + depart);
            c.TextOut(p.x() - c.TextWidth(n) / 2, p.y() - c.TextHeight(n) / 2, n);
        }
    }
    const int Rg1 = rayonHorsCuspides(Rh);
    DessinerPlanetesRoue(c, X, Y, r1, Rh, Arrondi(1.1 * Rh), Arrondi(1.25 * Rh), Rg1, 13, clBlack, clWhite, depart);
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 10;
    const int cell = Arrondi(1.3 * c.TextHeight("º"));
    DessinerPetiteGrilleAspects(c, X, Y, cell + 4, H - Arrondi(12.5 * cell), r0, cell, H, 1, 1, 10, depart);
    if (maisons) {
        const int Ra = Arrondi(0.95 * Rg1);
        c.Pen.Color = clRed;
        c.Brush.Color = clRed;
        c.Brush.Style = bsSolid;
        const double asc = Positions[11][1] + depart, dsc = asc + Pi, aile = 3 * DegVersRad;
        c.Polygon({PointRoue(X, Y, Ra, asc), PointRoue(X, Y, 0.92 * Ra, asc + aile), PointRoue(X, Y, 0.95 * Ra, asc),
                   PointRoue(X, Y, 0.92 * Ra, asc - aile)});
        c.Polygon({PointRoue(X, Y, 0.92 * Ra, dsc), PointRoue(X, Y, Ra, dsc + aile), PointRoue(X, Y, 0.97 * Ra, dsc),
                   PointRoue(X, Y, Ra, dsc - aile)});
        LigneRadiale(c, X, Y, Ra - 20, Rh, Positions[12][1] + depart);
        LigneRadiale(c, X, Y, Ra - 20, Rh, Positions[12][1] + depart + Pi);
        c.Brush.Style = bsClear;
    }
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 7;
    const int dx = c.TextWidth("29°51") / 2, dy = c.TextHeight("9") / 2;
    c.Font.Color = clBlack;
    for (int i = 1; i <= NbPointsAffiches && i <= 29; ++i) {
        const int p = PointsGlyphes[i];
        if (p < 1 || p > NbPoints) continue;
        // Each label at the nearest place clear of the pointers, the axes and the labels before it.
        const QString t = VersQ(FormaterDegreDansSigne(Positions[p][1]));
        const QPoint q = CentreLibreSurRoue(c, X, Y, rayonDegres(Rg1), AnglesGlyphes[i] + depart, dx, dy, t);
        c.TextOut(q.x() - dx, q.y() - dy, t);
    }
    if (maisons) {
        c.Font.Color = clRed;
        for (int k = 1; k <= 12; ++k) {
            const QString t = VersQ(FormaterDegreDansSigne(Cuspides[k]));
            const QPoint q = CentreLibreSurRoue(c, X, Y, Arrondi(1.1 * Rh), Cuspides[k] + depart, dx, dy, t);
            c.TextOut(q.x() - dx, q.y() - dy, t);
        }
    }
    ImageRS->update();
}
