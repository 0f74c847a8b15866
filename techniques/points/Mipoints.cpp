/*
 * Shows the midpoints in a grid and prints them. Calculer reads the harmonic, fills Table from the
 * chart positions and hands over to RadioGroupTriClick, which sorts Table in place and writes it
 * out through AfficherMipoints; a change of sort enters at this second step and computes nothing
 * again. The page is drawn from the text of the grid's cells and not from Table, so it keeps the
 * order on screen and needs the grid filled first.
 */
#include "techniques/points/Mipoints.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "techniques/harmoniques/CalculHarmoniques.h"
#include "techniques/points/FenetresPoints.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormMiPoints);

TFormMiPoints::TFormMiPoints(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(QStringLiteral("Mi-Points"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    // Four column pairs of 23 rows give 92 places, enough for the 78 midpoints and 13 points, 91
    // entries in all.
    GridMP = GrillePoints(this, 8, 23, VersQ(NomPoliceSymboles), 9);
    GridMP->setObjectName(QStringLiteral("GridMP"));
    GridMP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridMP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Panel1 = new QWidget(this);
    auto* ligne = new QHBoxLayout(Panel1);
    ComboBoxHarmonic = new QComboBox(Panel1);
    ComboBoxHarmonic->setStyleSheet(QStringLiteral("background: yellow;"));
    for (int n = 1; n <= 100; ++n) ComboBoxHarmonic->addItem(VersQ(LibelleHarmonique(n)));
    auto* groupe = new QGroupBox(QStringLiteral("      Tri par :     "), Panel1);
    auto* lg = new QHBoxLayout(groupe);
    TriPlanetes = new QRadioButton(QString::fromUtf8("Planètes"), groupe);
    TriPositions = new QRadioButton(QStringLiteral("Positions"), groupe);
    TriPositions->setChecked(true);
    lg->addWidget(TriPlanetes);
    lg->addWidget(TriPositions);
    BitBtnImprimer = new QPushButton(QStringLiteral("Imprimer"), Panel1);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    ligne->addWidget(new QLabel(QStringLiteral("Harmonique : "), Panel1));
    ligne->addWidget(ComboBoxHarmonic);
    ligne->addWidget(groupe);
    ligne->addStretch(1);
    ligne->addWidget(BitBtnImprimer);
    ligne->addWidget(BitBtnFermer);
    racine->addWidget(GridMP, 1);
    racine->addWidget(Panel1);
    connect(ComboBoxHarmonic, QOverload<int>::of(&QComboBox::activated), this, [this] { Calculer(); });
    connect(TriPlanetes, &QRadioButton::clicked, this, [this] { ProtegerAction([&] { RadioGroupTriClick(); }); });
    connect(TriPositions, &QRadioButton::clicked, this, [this] { ProtegerAction([&] { RadioGroupTriClick(); }); });
    connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);

    // Geometry: the columns from the screen width, 24 rows high.
    const QRect zone = ZoneBureau();
    const QFontMetrics fm(font());
    // A pair takes five letters for its even column and a nineteenth of the desktop for its odd
    // one: on 1920 pixels, 1920 / 19 - 1 = 100.
    const int largeur = zone.width() / 19 - 1, lettre = QFontMetrics(GridMP->font()).horizontalAdvance('A');
    const int hauteur = static_cast<int>(Round(1.25 * fm.height()));
    int total = 0;
    for (int c = 0; c < 8; ++c) {
        GridMP->setColumnWidth(c, c % 2 ? largeur : 5 * lettre);
        total += GridMP->columnWidth(c);
    }
    GridMP->verticalHeader()->setDefaultSectionSize(hauteur);
    GridMP->setFixedSize(45 + total, 24 * (hauteur + 1));
    // Calculer reads the combo box and the radio buttons and writes the grid, so it waits until
    // all three exist. The fresh combo box stands on item 0, so the window opens on H1.
    Calculer();
    PlacerDansBureau(this, QRect(zone.left(), zone.top(), GridMP->width() + 15,
                                 GridMP->height() + Panel1->sizeHint().height() + 40));
    show();
    ComboBoxHarmonic->setFocus();
}

TFormMiPoints::~TFormMiPoints()
{
}

void TFormMiPoints::Calculer()
{
    // Slot 0 stays unused: points are numbered from 1, as in Positions.
    double l[14] = {};
    for (int p = 1; p <= 13; ++p) l[p] = Positions[p][1];
    // Item 0 is H1, so index 11 gives H12; filling the list from 1 upwards keeps this offset.
    HarmoniqueCourant = ComboBoxHarmonic->currentIndex() + 1;
    AffichageEnSignes = HarmoniqueCourant == 1;
    setWindowTitle(VersQ(TitreMiPoints(TitreTheme, HarmoniqueCourant)));
    Table = EntreesMiPoints(l, HarmoniqueCourant);
    RadioGroupTriClick();
}

// Sorts without redrawing, unlike TriParPlanete: the caller has to run AfficherMipoints
// afterwards.
void TFormMiPoints::TrierMipoints() { TrierMiPointsParPosition(Table); }

void TFormMiPoints::TriParPlanete()
{
    TrierMiPointsParPlanete(Table);
    AfficherMipoints();
}

void TFormMiPoints::RadioGroupTriClick()
{
    if (TriPlanetes->isChecked()) {
        TriParPlanete();
    } else {
        TrierMipoints();
        AfficherMipoints();
    }
}

void TFormMiPoints::AfficherMipoints()
{
    const TCellulesMiPoints c = CellulesMiPoints(Table, HarmoniqueCourant);
    for (int col = 0; col < 8; ++col)
        for (int r = 0; r < 23; ++r) {
            EcrireCellulePoints(*GridMP, r, col, VersQ(c[col][r]));
            // The font is set after the cell is written, since item() gives null for a cell that
            // holds no item yet. Positions in signs take the grid's symbol font, plain harmonic
            // values Arial.
            if (col % 2) GridMP->item(r, col)->setFont(AffichageEnSignes ? GridMP->font() : QFont("Arial", 9));
        }
}

void TFormMiPoints::BitBtnImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    DessinerPageMiPoints(c, c.ClipRect().Width());
    travail.Terminer();
}

void TFormMiPoints::DessinerPageMiPoints(TCanvas& c, int PW)
{
    PolicePage(c, VersQ(NomPoliceSymboles), 8, clBlack);
    const int w = c.TextWidth("A");
    // Left edges of the eight columns, counted in widths of the letter A measured above at size 8,
    // so the layout follows the printer's resolution.
    const int colonnes[8] = {5, 9, 17, 21, 29, 33, 41, 45};
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack, fsBold);
    int h = static_cast<int>(Round(1.3 * c.TextHeight("A")));
    // The theme name is left empty and the first three characters cut, as the name has its place
    // in the page header.
    c.TextOut(PW / 2, h, VersQ(TitreMiPoints("", HarmoniqueCourant).substr(3)));
    EcrireEnTetePage(c, EnTeteDuTheme(), 5 * w, h, h);
    PolicePage(c, VersQ(NomPoliceSymboles), 7, clBlack);
    h = static_cast<int>(Round(1.4 * c.TextHeight("A")));
    for (int col = 0; col < 8; ++col)
        for (int r = 0; r < 23; ++r) c.TextOut(colonnes[col] * w, (r + 8) * h, LireCellulePoints(*GridMP, r, col));
}

void TFormMiPoints::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
