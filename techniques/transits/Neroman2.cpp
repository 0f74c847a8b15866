/*
 * Draws a wheel with three layers: the natal chart, the planets of a chosen moment, and a set of
 * houses turned by an arc that grows with the logarithm of the native's age. A moment read from
 * the fields goes through PositionsTransit, which fills column 1 of the global Positions table and
 * the evolutive cusps; Afficher then draws the wheel, and an aspect grid may be laid over it.
 * Natal longitudes stay in column 6 and natal cusps in Cuspides, while CuspidesRadix holds the
 * evolutive cusps once PositionsTransit has run. A refresh of the natal chart therefore has to be
 * followed by PositionsTransit before anything is drawn. Resizing draws again from these stored
 * values, and printing reuses the same drawing methods on the printer's canvas.
 */
#include "Neroman2.h"
#include "drawing/EnTetePage.h"

#include <algorithm>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "techniques/commun/PasEntier.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Image.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "core/Angles.h"
#include "core/OutilsThemeCalcul.h"

VESPRA_FENETRE(TFormNeroman2);

namespace {
// Length of the tropical year in days. It turns the days elapsed since birth into an age, and is
// also the step of the one-year buttons, so that one click changes the age by exactly 1.
constexpr double JoursAnneeNeroman2 = 365.2421988;

// The three laws: c ln(age + d) + e, with e = -c ln(d) (published as 78.589463, 75.73273778 and
// 75.91266627): worked out here so that every law starts at 0 at birth.
struct TLoi {
    // c is the degrees of arc gained each time age + d is multiplied by e; d is in years and keeps
    // the logarithm finite at birth, where the age is 0.
    double c, d;
};
// The order is that of the radio buttons in Formules, whose index is stored in Formule. With the
// first law the arc is already 273.18 x ln(1.75 / 0.75), about 231.5°, at age 1, and completes its
// first turn soon after age 2.
constexpr TLoi Lois[3] = {{273.1816491, 0.75}, {272.70651866, 0.757518107}, {272.4572531, 0.756825703}};

// Signs ruled and of exaltation, by planet (0: none).
constexpr uint8_t SigneDomicile1[11] = {0, 5, 4, 3, 2, 1, 9, 10, 11, 12, 8};
// Only bodies 3, 4 and 5 have a second sign. The 0 of the others can't match, since PlexusDirect
// numbers the signs from 1.
constexpr uint8_t SigneDomicile2[11] = {0, 0, 0, 6, 7, 8, 0, 0, 0, 0, 0};
constexpr uint8_t SigneExaltation[11] = {0, 1, 2, 0, 12, 10, 4, 7, 0, 0, 0};
const char* const LibellesMaisons[12] = {"Asc", "II", "III", "FC", "V", "VI", "Dsc", "VIII", "IX", "MC", "XI", "XII"};
// Aspect numbers, not angles: the tables of angles are read at a + 1, and the glyph of the aspect
// is character 109 + a in the plexus labels.
constexpr int AspectsPlexus[4] = {0, 4, 5, 8};


// The boxes of the numerals DessinerMaisonsChiffrees writes in the house ring between `second`
// and `cercle`.
std::vector<QRect> BoitesNumerosNeroman(TCanvas& c, int X, int Y, int second, int cercle, int taille, float depart)
{
    // The font has to be set before measuring, as the boxes depend on it. This leaves the canvas
    // in Arial, so a caller that needs the symbol font must set it again.
    PolicePage(c, "ARIAL", taille, c.Font.Color, fsBold);
    const int w = c.TextWidth("12"), h = c.TextHeight("12");
    std::vector<QRect> boites;
    for (int i = 1; i <= 12; ++i) {
        // House 12 closes the circle: its middle lies between cusp 12 and cusp 1.
        const double milieu = MiPointAngulaire(Cuspides[i == 12 ? 1 : i + 1], Cuspides[i]);
        const QPoint P = PointRoue(X, Y, (cercle + second) / 2, milieu + depart);
        // Each box starts where a numeral centred by the width of "12" starts, but is only as wide
        // as its own text, so a narrow "I" blocks less of the lines than "VIII".
        boites.emplace_back(P.x() - w / 2, P.y() - h / 2, c.TextWidth(QString::fromLatin1(NumerosMaisons[i])), h);
    }
    return boites;
}

// The library's house letter for the chart's system; 0 for none, meridian and equal.
char LettreMaisons(uint8_t systeme)
{
    switch (systeme) {
    case 2: return 'R';
    case 3: return 'C';
    case 5: return 'B';
    case 6: return 'K';
    case 7: return 'O';
    case 8: return 'T';
    case 1: case 4: case 9: return 'P';
    default: return 0;
    }
}

double ReplieNeroman2(double d)
{
    // Turns a difference of longitudes into the shorter separation, from 0 to pi, whichever body
    // comes first. For 350° and 10° the difference of 340° becomes 20°; for 10° and 350°, -340° is
    // first normalised to 20° and stays so.
    d = NormaliserAngle(d);
    return d > M_PI ? 2 * M_PI - d : d;
}

// Style and dash of the aspect lines the grids draw: sextile and trine solid, square and
// opposition dashed (paper: longer dashes).
bool LigneAspectNeroman2(int k, uint8_t& style, int& tiret, bool imprimante)
{
    // On false, style and tiret are left unset, so the caller must test the result before using
    // them. Such an aspect still gets its glyph in the grid, but no line in the wheel.
    switch (k) {
    case 3: case 5: style = 0; tiret = 10; return true;
    case 4: style = 1; tiret = imprimante ? 12 : 3; return true;
    case 8: style = 1; tiret = imprimante ? 60 : 14; return true;
    default: return false;
    }
}
}  // namespace

// --- The laws ----------------------------------------------------------------------------------

double ArcEvolutif(uint8_t formule, double age)
{
    // A number above 2 falls back on the first law instead of reading past the table.
    const TLoi& l = Lois[formule <= 2 ? formule : 0];
    // The age must stay above -d for the logarithm to exist; PositionsTransit sees to that. Whole
    // turns are dropped: at 30 years the first law gives 273.18 x ln(30.75 / 0.75), about 1014.5°,
    // returned as 294.5°.
    return Normaliser360(l.c * std::log(age + l.d) - l.c * std::log(l.d));
}

// Angles go in and come out in radians. The arctangent gives only half of the circle, so x, which
// must carry the sign of cos(MARC), picks the half. With Fatum the result is the longitude of the
// Midheaven for the right ascension MARC; otherwise it is that of the Ascendant, where x is also
// the numerator and must be cos(MARC) itself.
double CalculLongitude(bool Fatum, double MARC, double x, double lat, double obliquite)
{
    double lambda;
    if (Fatum) {
        lambda = std::atan(std::tan(MARC) / std::cos(obliquite));
        // With MARC at 180° the tangent is 0 and so is the arctangent; x = -1 adds the half turn
        // that gives 180°.
        if (x < 0) lambda += M_PI;
    } else {
        double q = -std::sin(MARC) * std::cos(obliquite) - std::sin(obliquite) * std::tan(lat);
        // Avoids a division by zero and still gives the limit: at latitude 0 with MARC = 0 and x =
        // 1, q becomes 1e-10 and the arctangent comes out at practically 90°, the Ascendant
        // expected there.
        if (q == 0) q = 1e-10;
        lambda = std::atan(x / q);
        // Brings the arctangent into 0 to pi first, so that the half turn added next for a
        // negative x falls in the opposite half of the circle.
        if (lambda < 0) lambda += M_PI;
        if (x < 0) lambda += M_PI;
    }
    return NormaliserAngle(lambda);
}

// Builds the list in two passes. The first keeps the points in aspect to a body that fall in a
// sign it rules or is exalted in; the second keeps the bodies themselves when they aspect one of
// the points 11 to 14. The result is in order of discovery, not of longitude; CalculerPlexus sorts
// its table afterwards.
std::vector<TLignePlexus> PlexusDirect()
{
    std::vector<TLignePlexus> lignes;
    // Bodies 1 and 2 are entered without any test of sign. That is why the loop below skips their
    // aspect 0, which could otherwise list the same place twice.
    lignes.push_back({CarAnsi('A').toStdString(), Positions[1][6]});
    lignes.push_back({CarAnsi('B').toStdString(), Positions[2][6]});
    for (int p = 1; p <= 10; ++p) {
        for (int a : AspectsPlexus) {
            if (a == 0 && p <= 2) continue;
            std::vector<double> points = {NormaliserAngle(Positions[p][6] + AnglesAspectsExacts[a + 1])};
            // The square is taken on both sides of the body: a body at 100° gives points at 190°
            // and at 10°.
            if (a == 4) points.push_back(NormaliserAngle(Positions[p][6] - M_PI / 2));
            for (double P : points) {
                // Signs are counted from 1 to 12: a point at 95° gives 3.17, cut to 3, hence sign
                // 4.
                const int s = static_cast<int>(Trunc(P / DegVersRad / 30)) + 1;
                // The non-zero signs of a body differ from one another in the three tables, so a
                // point is added once at most.
                for (uint8_t signe : {SigneDomicile1[p], SigneDomicile2[p], SigneExaltation[p]})
                    if (signe == s)
                        lignes.push_back({(CarAnsi(109 + a) + " " + CarAnsi(64 + p)).toStdString(), P});
            }
        }
    }
    // Here the orb is a fixed 3°, independent of the orb field. What is listed is the longitude of
    // the body p, not the exact place of the aspect, so a body that aspects two of the points
    // appears twice with the same longitude.
    for (int p = 3; p <= 10; ++p) {
        for (int q = 11; q <= 14; ++q) {
            const double d = ReplieNeroman2(Positions[p][6] - Positions[q][6]);
            for (int a : AspectsPlexus)
                if (std::fabs(AnglesAspects[a + 1] - d) <= 3 * DegVersRad)
                    lignes.push_back(
                        {(CarAnsi(64 + p) + " " + CarAnsi(109 + a) + " " + CarAnsi(64 + q)).toStdString(), Positions[p][6]});
        }
    }
    return lignes;
}

// --- The window --------------------------------------------------------------------------------

TFormNeroman2::TFormNeroman2(QWidget* parent) : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(8.5))
{
    // Qt destroys the window when it is closed, so no pointer to it may be kept and used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormNeroman2");
    setWindowTitle("Transits évolutifs");
    Image1 = new TImage(this);
    Image1->OnClick = [this] { Image1Click(); };

    Panel1 = new QFrame(this);
    Panel1->setAutoFillBackground(true);
    {
        QPalette pal = Panel1->palette();
        pal.setColor(QPalette::Window, QColor(0, 0, 160));
        pal.setColor(QPalette::WindowText, Qt::white);
        Panel1->setPalette(pal);
    }
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->setSpacing(3);
    auto champ = [&](const QString& masque, int largeur) {
        auto* e = new QLineEdit(Panel1);
        e->setInputMask(masque);
        e->setFixedWidth(largeur);
        ligne->addWidget(e);
        return e;
    };
    ligne->addWidget(new QLabel("Date", Panel1));
    MaskEditDate = champ("99.99.0000;_", 90);
    // The h is escaped because a bare h in a Qt input mask stands for a hexadecimal digit; here it
    // has to be the fixed letter between hours and minutes.
    MaskEditHeure = champ("90\\h00;_", 52);
    SpeedButton12 = Bouton("Maint.", "Maintenant", Panel1, 50);
    ligne->addWidget(SpeedButton12);
    ligne->addWidget(new QLabel("Orbe", Panel1));
    MaskEditorbe = champ("9.9;_", 34);
    MaskEditorbe->setText("1.0");
    BitBtn2 = Bouton("Calcul", "Calculer", Panel1, 56);
    ligne->addWidget(BitBtn2);
    struct TPas { const char* texte; int plus; };
    // The number is the tag of the "+" button, and the "-" button takes the next one. These tags
    // index the table of steps in SpeedButton1Click, so the two lists must change together: "1h"
    // is 7 there for +1/24 day and 8 for -1/24.
    for (TPas p : {TPas{"1h", 7}, TPas{"1", 1}, TPas{"10", 3}, TPas{"30 j ", 5}, TPas{"1 an ", 9}}) {
        Pas[p.plus + 1] = Bouton("-", QString("- ") + p.texte, Panel1, 20);
        Pas[p.plus] = Bouton("+", QString("+ ") + p.texte, Panel1, 20);
        ligne->addWidget(Pas[p.plus + 1]);
        ligne->addWidget(new QLabel(p.texte, Panel1));
        ligne->addWidget(Pas[p.plus]);
    }
    for (int tag = 1; tag <= 10; ++tag)
        connect(Pas[tag], &QPushButton::clicked, this, [this, tag] {
            ProtegerAction([&] { ActionEntiere(this, [&] { SpeedButton1Click(tag); }, JourTransit); });
        });
    ligne->addStretch(1);
    BtnTransitNatal = Bouton("Tr/nat", "Aspects Transit/natal", Panel1, 50);
    BtnTransitTransit = Bouton("Tr/Tr", "Aspects du jour", Panel1, 50);
    BtnImprimer = Bouton("Imprimer", "Imprimer", Panel1, 64);
    BtnOptions = Bouton("Options", "", Panel1, 60);
    SpeedButton7 = Bouton("Fermer", "Fermer", Panel1, 56);
    for (QPushButton* b : {BtnTransitNatal, BtnTransitTransit, BtnImprimer, BtnOptions, SpeedButton7}) ligne->addWidget(b);

    PanelOptions = new QFrame(this);
    PanelOptions->setFrameShape(QFrame::Panel);
    PanelOptions->setAutoFillBackground(true);
    auto* options = new QVBoxLayout(PanelOptions);
    auto groupe = [&](const QString& titre, std::initializer_list<const char*> items, QRadioButton** boutons,
                      int coche, QHBoxLayout* rangee) {
        auto* g = new QGroupBox(titre, PanelOptions);
        auto* v = new QVBoxLayout(g);
        int i = 0;
        for (const char* t : items) {
            // Radio buttons exclude one another among children of the same parent, so making each
            // group box the parent keeps the three choices independent.
            boutons[i] = new QRadioButton(QString::fromUtf8(t), g);
            boutons[i]->setChecked(i == coche);
            v->addWidget(boutons[i++]);
        }
        rangee->addWidget(g);
        return g;
    };
    auto* haut = new QHBoxLayout;
    RadioGroupFormule = groupe("           Formule         ", {"Dom Néroman", "Armor", "Duval"}, Formules, 0, haut);
    options->addLayout(haut);
    options->addWidget(new QLabel("Aspects", PanelOptions));
    auto* bas = new QHBoxLayout;
    RadioGroupTransitNatal = groupe("     Transit/Natal     ", {"Toutes", "Lentes + NN"}, TransitNatal, 1, bas);
    RadioGroupTransitTransit = groupe("    Transit/Transit    ", {"Toutes", "Lentes + NN"}, TransitTransit, 1, bas);
    options->addLayout(bas);
    Button1 = Bouton("Ok", "", PanelOptions, 60);
    options->addWidget(Button1, 0, Qt::AlignHCenter);
    PanelOptions->hide();
    // A click on a law only stores it. The wheel follows at the next computation, normally the one
    // started by the Ok button.
    for (QRadioButton* b : Formules) connect(b, &QRadioButton::clicked, this, [this] { ProtegerAction([&] { RadioGroupFormuleClick(); }); });

    auto edit = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFixedWidth(170);
        return e;
    };
    Edit1 = edit();
    Edit2 = edit();
    Edit3 = edit();

    GridNew = new TKStringGrid(this);
    GridNew->SetAutoSort(false);
    GridPlexus = new TKStringGrid(this);
    GridPlexus->SetAutoSort(false);
    GridNew->OnClick = [this](TKStringGrid*) { GridNewClick(); };
    GridPlexus->OnClick = [this](TKStringGrid*) { GridPlexusClick(); };

    // Connects a button to a handler without arguments, run inside ProtegerAction like the other
    // actions of the window.
    auto relier = [this](QPushButton* b, void (TFormNeroman2::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { ProtegerAction([&] { (this->*m)(); }); });
    };
    relier(BitBtn2, &TFormNeroman2::BitBtn2Click);
    relier(SpeedButton12, &TFormNeroman2::SpeedButton12Click);
    relier(BtnOptions, &TFormNeroman2::BtnOptionsClick);
    relier(Button1, &TFormNeroman2::Button1Click);
    relier(BtnTransitNatal, &TFormNeroman2::BtnTransitNatalClick);
    relier(BtnTransitTransit, &TFormNeroman2::BtnTransitTransitClick);
    relier(BtnImprimer, &TFormNeroman2::BtnImprimerClick);
    connect(SpeedButton7, &QPushButton::clicked, this, &QWidget::close);

    // Comes last, since it places, fills and draws on the widgets created above.
    FormCreate();
}

// Screen drawing passes through here, which lets a test replace the picture's canvas. The sizes
// still come from Image1.
TCanvas& TFormNeroman2::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// Lays out the window, then runs the first computation and drawing. The natal values in Positions
// and Cuspides must be in place beforehand, as the rotation, the plexus and the tables read them
// at once.
void TFormNeroman2::FormCreate()
{
    Formule = 0;
    PremierTransit = 5;
    DisposerImageEtPanneau(*this, *Image1, *Panel1);
    const int W = width();
    const int h = Image1->height();
    int y = 0;
    for (QLineEdit* e : {Edit1, Edit2, Edit3}) {
        e->move(W - e->width(), y);
        y += e->sizeHint().height();
    }
    PanelOptions->adjustSize();
    PanelOptions->move((W - PanelOptions->width()) / 2, (h - PanelOptions->height()) / 2);
    // At each size the user gives the window, the three fields stay along its right edge and the
    // options centred over the picture's room.
    PlacerALaTaille(*this, [this] {
        for (QLineEdit* e : {Edit1, Edit2, Edit3}) e->move(std::max(0, width() - e->width()), e->y());
        const int hauteurImage = height() - Panel1->height();
        PanelOptions->move(std::max(0, (width() - PanelOptions->width()) / 2),
                           std::max(0, (hauteurImage - PanelOptions->height()) / 2));
    });
    setWindowTitle(VersQ(TitreTheme) + " - Transits évolutifs");

    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);

    // The positions table: glyphs in the symbol font, the house labels in Arial; widths in "A".
    {
        // A small off-screen canvas is enough to measure the letter on which the column widths are
        // based, before anything is drawn on the picture.
        TCanvasImage mesure(10, 10);
        PolicePage(mesure, "Arial", 8);
        const int wA = mesure.TextWidth("A");
        TFont symboles = GridNew->Font();
        symboles.Name = QStringLiteral("Vespra");
        symboles.Size = 10;
        GridNew->SetFont(symboles);
        TFont arial = symboles;
        arial.Name = QStringLiteral("Arial");
        arial.Size = 8;
        TFont entete = GridNew->HeaderFont();
        entete.Name = QStringLiteral("Arial");
        GridNew->SetHeaderFont(entete);
        const char* titres[7] = {"", "Natal", "Transit", "", "", "Natal", "Evolutif"};
        const int largeurs[7] = {3, 7, 7, 1, 3, 7, 7};
        int total = 3;
        for (int i = 0; i < 7; ++i) {
            TKGridColumn* c = GridNew->Columns().Add();
            c->SetCaption(titres[i]);
            c->SetWidth(largeurs[i] * wA);
            // The symbol font set for the whole table would turn "Asc" or "VII" into glyphs, so
            // the column of house labels alone gets Arial.
            if (i == 4) c->SetFont(arial);
            total += largeurs[i] * wA + 1;
        }
        const int hauteur = 15 * GridNew->DefaultRowHeight() + 16;
        GridNew->setGeometry(0, 0, total, hauteur);
        GridPlexus->SetFont(symboles);
        GridPlexus->SetHeaderFont(entete);
        const char* titresP[3] = {"Plexus direct  ", "Position", ""};
        // The third column has no width: it holds the longitude as text and serves only as the
        // sort key of CalculerPlexus.
        const int largeursP[3] = {12, 10, 0};
        int totalP = 3;
        for (int i = 0; i < 3; ++i) {
            TKGridColumn* c = GridPlexus->Columns().Add();
            c->SetCaption(titresP[i]);
            c->SetWidth(largeursP[i] * wA);
            totalP += largeursP[i] * wA + 1;
        }
        GridPlexus->setGeometry(total + 5, 0, totalP + 16, hauteur);
    }

    // Rotation added to each longitude so that the natal Ascendant lands at 180°, the left of the
    // wheel. With an Ascendant at 100° it is 80°, and a body at 190° is drawn at 270°, the bottom.
    // The evolutive layer uses the same rotation, so its Ascendant moves round the fixed natal
    // chart.
    Depart = static_cast<float>(M_PI - Positions[11][6]);
    EtalerAstresTheme2(6, SeparationGlyphes(7.5));
    MesurerRoue();
    CouleurMaisonsNatales = CouleurFond == 0 ? clAqua : clRed;

    // The moment must be read before the positions, and both the positions and the plexus must
    // exist before the wheel is drawn. The grid comes last because Afficher resets it.
    DateTextToJd();
    PositionsTransit();
    CalculerPlexus();
    Afficher();
    AspectsTransitNatal();
    show();
    MaskEditDate->setFocus();
    // Each new size of the picture draws the last action's wheel and grid again at that size.
    Image1->OnResize = [this] {
        MesurerRoue();
        DessinerRoue();
        DessinerGrilleNeroman();
        Image1->update();
    };
}

// Everything is a proportion of the picture's height: r1 is 11% of it and the outer ring r11 about
// 45%, so the wheel takes some nine tenths of the height. The centre lies 1.1 x r11 from the right
// edge, which leaves the left side to the tables and the grid. It must run before any drawing at a
// new size.
void TFormNeroman2::MesurerRoue()
{
    const int h = Image1->height();
    r1 = Round(0.11 * h);
    r2 = Round(1.35 * r1);
    r3 = Round(1.6 * r1);
    r4 = Round(1.96 * r1);
    r5 = Round(2.55 * r1);
    r6 = Round(2.83 * r1);
    r7 = Round(3.0 * r1);
    r8 = Round(3.35 * r1);
    r9 = Round(3.55 * r1);
    r10 = Round(3.826 * r1);
    r11 = Round(4.087 * r1);
    r12 = Round(1.07 * r11);
    xc = Round(Image1->width() - 1.1 * r11);
    yc = h / 2;
}

// --- Moment and computation ----------------------------------------------------------------------

bool TFormNeroman2::DateTextToJd()
{
    // A refused hour keeps the previous moment for the computation that follows.
    return LireMomentChamps(MaskEditDate->displayText().toStdString(), MaskEditHeure->text().toStdString(),
                            JourTransit) != TMomentLu::DateRefusee;
}

// Computes everything that depends on JourTransit, then refills the three fields and the positions
// table. It draws nothing. It replaces the contents of CuspidesRadix with the evolutive cusps, so
// the natal ones must already have been copied to Cuspides.
void TFormNeroman2::PositionsTransit()
{
    // The planets are computed in Terrestrial Time, while JourTransit itself remains in Universal
    // Time for the age and the obliquity.
    const double jdTT = JdUTVersJdTT(JourTransit);
    ColonneCalcul = 1;
    CalculerPlanetes(1, jdTT);
    CalculerAsteroides(1, jdTT);
    EtalerAstresTheme1(SeparationGlyphes(6));

    double age = (JourTransit - JourJulien) / JoursAnneeNeroman2;
    // A moment at or before birth counts as an age just above 0, giving an arc of practically 0.
    // Without this, an age below -d would ask for the logarithm of a negative number.
    if (age <= 0) age = 1e-6;
    ArcCourant = ArcEvolutif(Formule, age);
    // The arc is taken away from the natal sidereal time, both in degrees. With 100° at birth and
    // an arc of 294.5°, the result is -194.5°, normalised to 165.5°. The evolutive houses are
    // computed from this value alone, at the birth latitude.
    TSEvolutif = NormaliserAngle((TempsSideral - ArcCourant) * DegVersRad);

    double latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // Keeps an exact 0 out of the house computation for a birth on the equator; the shift is far
    // too small to show in the cusps.
    if (latitude == 0) latitude = 1e-10;
    LatitudeLieu = latitude;
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));

    // The obliquity routine takes a universal-time instant and adds delta T itself.
    CalculerObliquite(JourTransit);
    // The angles are stored in radians but passed here in degrees. The obliquity of the transit
    // moment is used, not that of birth.
    CalculerMaisonsArmc(LettreMaisons(SystemeMaisons), 1, TSEvolutif / DegVersRad, latitude / DegVersRad,
                        ObliquiteDegres);
    // Points 11 and 12 of the transit column become the evolutive Ascendant and Midheaven, that is
    // cusps 1 and 10. The pointers of the wheel and the grids read them from there.
    Positions[11][1] = CuspidesRadix[1];
    Positions[12][1] = CuspidesRadix[10];

    Edit1->setText("TS  : " + VersQ(FormaterDegresEnTemps(TSEvolutif / DegVersRad)));
    Edit2->setText("Age : " + VersQ(FormatFloat("0.00", age)) + " ans");
    Edit3->setText("Arc : " + VersQ(FormaterDegresMinutes(ArcCourant)));

    GridNew->ClearAll();
    GridNew->SetRowCount(14);
    for (int p = 1; p <= 14; ++p) {
        const int r = p - 1;
        GridNew->SetCells(0, r, CarAnsi(64 + p));
        GridNew->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(Positions[p][6])));
        GridNew->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(Positions[p][1])));
        // There are 14 points but only 12 houses, so the last two rows have no cusps.
        if (p <= 12) {
            GridNew->SetCells(4, r, LibellesMaisons[r]);
            GridNew->SetCells(5, r, VersQ(FormaterLongitudeGlyphe(Cuspides[p])));
            GridNew->SetCells(6, r, VersQ(FormaterLongitudeGlyphe(CuspidesRadix[p])));
        }
    }
    // A label wider than its column's few "A" ("Dsc") widens it, the table and the plexus beside it.
    const int avant = GridNew->horizontalHeader()->length();
    ElargirColonnesAuTexte(*GridNew);
    // The grid grows by just what its columns gained, and the plexus table moves by the same
    // amount to keep the gap between them. When nothing widened, as on later computations, both
    // stay in place.
    if (const int plus = GridNew->horizontalHeader()->length() - avant; plus > 0) {
        GridNew->resize(GridNew->width() + plus, GridNew->height());
        GridPlexus->move(GridPlexus->x() + plus, GridPlexus->y());
    }
}

// Returns true when the natal chart had to be computed again. CuspidesRadix then holds natal
// cusps, so the caller must run PositionsTransit before drawing, or the evolutive houses would be
// drawn on the natal ones.
bool TFormNeroman2::NatalSelonReglages()
{
    // Works on a copy that replaces Natal only at the end. If a step throws, the member is left as
    // it was.
    TRadixSelonReglages natal = Natal;
    if (!natal.Actualiser()) return false;
    // Copies indexes 0 to 12, the cusps being numbered from 1, before PositionsTransit overwrites
    // the source.
    std::copy(CuspidesRadix, CuspidesRadix + 13, Cuspides);
    Depart = static_cast<float>(M_PI - Positions[11][6]);
    EtalerAstresTheme2(6, SeparationGlyphes(7.5));
    CalculerPlexus();
    Natal = natal;
    return true;
}

void TFormNeroman2::CalculerPlexus()
{
    GridPlexus->ClearAll();
    Plexus.clear();
    for (const TLignePlexus& l : PlexusDirect()) {
        const int r = GridPlexus->RowCount();
        GridPlexus->AddRow();
        GridPlexus->SetCells(0, r, VersQ(l.Libelle));
        GridPlexus->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(l.Longitude)));
        // Padded with zeros to a fixed width so that text order is also numeric order: 5.2° is
        // written 005.20000 and sorts before 123.00000.
        GridPlexus->SetCells(2, r, VersQ(FormatFloat("000.00000", l.Longitude / DegVersRad)));
        // Plexus keeps the order of discovery while the table is sorted, so row r of the table
        // doesn't correspond to Plexus[r].
        Plexus.push_back(static_cast<float>(l.Longitude));
    }
    // The count fits in eight bits: 2 fixed lines, at most 48 from the signs and at most 8 x 4 x 4
    // = 128 from the points 11 to 14, or 178 in all.
    NbPlexus = static_cast<uint8_t>(Plexus.size());
    GridPlexus->Columns()[2]->SetSortOrder(csAsc);
    GridPlexus->Sort();
    const int avant = GridPlexus->horizontalHeader()->length();
    ElargirColonnesAuTexte(*GridPlexus);
    GridPlexus->resize(GridPlexus->width() + GridPlexus->horizontalHeader()->length() - avant, GridPlexus->height());
}

// The result of the natal refresh can be ignored here because the positions are computed again in
// either case. With grille false the aspect grid stays empty until one of the two aspect buttons
// is used.
void TFormNeroman2::Recalculer(bool grille)
{
    NatalSelonReglages();
    PositionsTransit();
    Afficher();
    if (grille) AspectsTransitNatal();
    Image1->update();
}

// --- Handlers ----------------------------------------------------------------------------------

void TFormNeroman2::BitBtn2Click()
{
    // A refused date leaves the picture, the tables and the last computed moment as they were.
    if (!DateTextToJd()) return;
    Recalculer(true);
}

void TFormNeroman2::SpeedButton1Click(int Tag)
{
    // Steps in days by button tag: odd tags go forward, even ones back. Index 0 is a filler, as
    // tags start at 1.
    static const double pas[11] = {0, 1, -1, 10, -10, 30, -30, 1.0 / 24, -1.0 / 24, JoursAnneeNeroman2, -JoursAnneeNeroman2};
    // The new day is checked before JourTransit changes, so a step outside the accepted range has
    // no effect at all. The fields are then rewritten from the new value, which keeps them in
    // agreement with the wheel.
    if (!ControlerJourEphemeride("Date", JourTransit + pas[Tag])) return;
    JourTransit += pas[Tag];
    MaskEditDate->setText(VersQ(EcrireDateInstant(JourTransit, TDateInstant::Points, THeureInstant::HM)));
    MaskEditHeure->setText(VersQ(EcrireHeureInstant(JourTransit, THeureInstant::HM)));
    Recalculer(true);
}

void TFormNeroman2::SpeedButton12Click()
{
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
    if (!DateTextToJd()) return;
    Recalculer(false);
}

void TFormNeroman2::BtnOptionsClick()
{
    // The tables are hidden while the options are open, and Button1Click brings them back.
    GridNew->hide();
    GridPlexus->hide();
    PanelOptions->show();
    PanelOptions->raise();
}

void TFormNeroman2::RadioGroupFormuleClick()
{
    for (uint8_t i = 0; i < 3; ++i)
        if (Formules[i]->isChecked()) Formule = i;
}

void TFormNeroman2::Button1Click()
{
    RadioGroupFormuleClick();
    // First transiting body of the grids: 1 takes them all, 7 only the slower ones and the points
    // after them. FormCreate starts at 5, a value which holds until the options are confirmed.
    PremierTransit = TransitNatal[0]->isChecked() ? 1 : 7;
    PanelOptions->hide();
    // With a refused date the options still close and the tables return, but the wheel keeps its
    // former state.
    if (DateTextToJd()) Recalculer(false);
    GridNew->show();
    GridPlexus->show();
}

void TFormNeroman2::BtnTransitNatalClick()
{
    // The date fields aren't read here: the grid is for the last computed moment. Positions need
    // computing again only when the natal chart was refreshed, because that refresh overwrote the
    // evolutive cusps.
    if (NatalSelonReglages()) PositionsTransit();
    Afficher();
    AspectsTransitNatal();
    Image1->update();
}

void TFormNeroman2::BtnTransitTransitClick()
{
    if (NatalSelonReglages()) PositionsTransit();
    Afficher();
    AspectsTransitTransit();
    Image1->update();
}

void TFormNeroman2::BtnImprimerClick() { Imprimer(); }

void TFormNeroman2::Image1Click()
{
    // A click on a table hides it to uncover the wheel; a click on the picture brings both tables
    // back.
    GridPlexus->show();
    GridNew->show();
}

void TFormNeroman2::GridNewClick() { GridNew->hide(); }
void TFormNeroman2::GridPlexusClick() { GridPlexus->hide(); }

void TFormNeroman2::keyPressEvent(QKeyEvent* e)
{
    // Keys that the shared helper doesn't handle go on to Qt's default treatment.
    if (ToucheFenetreRoue(*this, e, "Neroman.htm", Image1->Canvas(), xc, yc, r12)) return;
    QWidget::keyPressEvent(e);
}

// --- The wheel -----------------------------------------------------------------------------------

void TFormNeroman2::Afficher()
{
    // Forgetting the grid is what separates this from DessinerRoue. A resize calls DessinerRoue
    // directly, so the grid last shown is remembered and can be drawn again.
    grilleAspects_ = TGrilleNeroman::Aucune;
    DessinerRoue();
}

void TFormNeroman2::DessinerRoue()
{
    TCanvas& c = Dessin();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Pen.Color = CouleurFond;
    c.FillRect(Rect(0, 0, width(), height()));
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    DessinerCouronneSignes(c, xc, yc, r1, r2, Depart, 8);
    // The boxes must be known before any pointer is drawn, since the radial lines are interrupted
    // around them. The assignment also discards the boxes of the previous size or of a printed
    // page.
    EcritsNatals = BoitesNumerosNeroman(c, xc, yc, r2, r3, 7, Depart);
    AffichePointesAngles(c, xc, yc, r6, r2, 13, Depart, 6);
    AffichePointesAngles(c, xc, yc, r11, r2, 15, Depart, 1);
    // Adds the boxes of the natal degrees to EcritsNatals, so the transit pointers drawn further
    // down break around them too.
    AfficherDegresAnglesNatals(c, xc, yc, r7, 8, Depart);
    DessinerPlexus(c, xc, yc, r10, Depart);
    DessinerPlanetesTransit(c, xc, yc, r2, r7, Round((r7 + r8) / 2.0), r9, r9, 12, Depart);
    DessinerPlanetesInterieur(c, xc, yc, r2, r3, r4, r5, r6, 12, Depart);
    DessinerMaisonsChiffrees(c, xc, yc, r2, r3, 7, CouleurMaisonsNatales, Depart);
    DessinerMaisonsEvolutives(c, xc, yc, r10, r11, 7, clSkyBlue, Depart);
    AfficherDegresAnglesEvolutifs(c, xc, yc, Round(1.05 * r11), 8, Depart);
    // With a solid brush the ellipse would be filled and would cover the wheel already drawn
    // inside it.
    c.Brush.Style = bsClear;
    c.Pen.Width = 2;
    c.Pen.Color = clSkyBlue;
    c.Ellipse(xc - r10, yc - r10, xc + r10, yc + r10);
    c.Pen.Width = 1;
    // Draws the empty grid and sets TailleCase, on which DessinerGrilleNeroman depends; the
    // aspects must therefore come after the wheel.
    NettoyerGrille();
}

void TFormNeroman2::AffichePointesAngles(TCanvas& c, int x, int y, int r, int rmais, int rmc, float Start1,
                                         uint8_t Indice)
{
    const bool papier = c.EstImprimante();
    // Column 6 is the natal chart, in red; the other column passed here is 1, the evolutive
    // angles, in light blue.
    TColor couleur = Indice == 6 ? clRed : clSkyBlue;
    if (papier && !ImpressionCouleur) couleur = clBlack;
    const double a = Positions[11][Indice] + Start1, m = Positions[12][Indice] + Start1;
    c.Pen.Color = couleur;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Color = couleur;
    c.Brush.Style = bsSolid;
    DessinerFlechesAscendant(c, x, y, r, a);
    // The parameters r1 and r2 hide the window's radii of the same names inside this lambda. The
    // lines run inwards and leave gaps where they would cross a natal numeral or degree.
    const auto radiale = [&](double r1, double r2, double angle) {
        LigneAutourBoites(c, PointRoue(x, y, r1, angle), PointRoue(x, y, r2, angle), EcritsNatals, 1);
    };
    c.Pen.Width = papier ? 6 : 2;
    radiale(0.95 * r, rmais, a);
    radiale(0.92 * r, rmais, a + M_PI);
    c.Pen.Width = 1;
    DessinerMarquesMilieuDuCiel(c, x, y, r, rmc, m);
    c.Pen.Width = papier ? 6 : 2;
    // The Midheaven line stops rmc short of the radius, leaving that room for the mark drawn at
    // its end.
    radiale(r - rmc, rmais, m);
    radiale(r - rmc, rmais, m + M_PI);
    c.Pen.Width = 1;
}

void TFormNeroman2::DegresAngles(TCanvas& c, const float* cuspides, int x, int y, int R, int taille, float start,
                                 TColor couleurImpression)
{
    const bool papier = c.EstImprimante();
    PolicePage(c, "ARIAL", taille, papier ? (ImpressionCouleur ? couleurImpression : clBlack) : CouleurTrait);
    c.Brush.Style = bsSolid;
    c.Brush.Color = papier ? clWhite : CouleurFond;
    const int w = c.TextWidth("29°"), h = c.TextHeight("9");
    // Only the four angles are labelled: cusps 1, 4, 7 and 10.
    for (int i : {1, 4, 7, 10}) {
        // The other wheel's axes and pointers cross the ring: the nearest free place along it.
        const QString t = VersQ(FormaterDegreSeul(cuspides[i] / DegVersRad));
        const QPoint p = PlaceLibreSurAnneau(c, x, y, R, cuspides[i] + start, w / 2, h / 2, t);
        c.TextOut(p.x() - w / 2, p.y() - h / 2, t);
        // Compares addresses, not contents: only a call made with the global Cuspides itself
        // records its boxes. The evolutive degrees aren't recorded, being drawn after the
        // pointers.
        if (cuspides == Cuspides) EcritsNatals.emplace_back(p.x() - w / 2, p.y() - h / 2, c.TextWidth(t), h);
    }
}

void TFormNeroman2::AfficherDegresAnglesNatals(TCanvas& c, int x, int y, int R, int Fontsize, float Start1)
{
    DegresAngles(c, Cuspides, x, y, R, Fontsize, Start1, clRed);
}

void TFormNeroman2::AfficherDegresAnglesEvolutifs(TCanvas& c, int x, int y, int R, int Fontsize, float Start1)
{
    DegresAngles(c, CuspidesRadix, x, y, R, Fontsize, Start1, clGreen);
}

// The natal ring (second glyph set, column 6: a leader bent at R3, glyph halfway between R4 and
// R5) or the transit ring (first glyph set, column 1, no Part of Fortune: a straight pointer
// from R2 to R3, glyph a third of the way from R4 to R5); degrees at R6 for transits, R5 natal.
void TFormNeroman2::AnneauGlyphes(TCanvas& c, bool natal, int x, int y, int R2, int R3, int R4, int R5, int R6,
                                  int Fontsize, float Start1)
{
    const bool papier = c.EstImprimante();
    const int colonne = natal ? 6 : 1;
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const uint8_t p = natal ? PointsGlyphesExt[k] : PointsGlyphes[k];
        // A 0 marks the end of the list of glyphs, which may be shorter than NbPointsAffiches.
        if (p == 0) break;
        if (!natal && p == 15) continue;
        const double lambda = Positions[p][colonne] + Start1;
        PolicePage(c, VersQ(NomPoliceSymboles), Fontsize);
        const int w = c.TextWidth("A"), h = c.TextHeight("A");
        // The other wheel's cusp lines and axes cross the ring: the glyph with its retrograde dot
        // takes the nearest free place along it, found before its pointer is drawn, and its
        // pointer and degree turn to it.
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        // A negative daily motion means retrograde; it is read in column 5 for the natal chart and
        // column 3 for the transits.
        const bool retrograde = Positions[p][natal ? 5 : 3] < 0;
        const int point = papier ? 4 : 2;
        // Offset of the dot from the glyph's centre, just beyond its lower right corner: for a
        // width of 10 it is -5 + 11 = 6, one pixel past the half width of 5.
        const QPoint rond(-w / 2 + Round(2.2 * (w / 2)), -h / 2 + Round(2.2 * ((natal ? h : w) / 2)));
        QRect etendue(-w / 2, -h / 2, w, h);
        if (retrograde) etendue |= QRect(rond - QPoint(point + 1, point + 1), QSize(2 * point + 3, 2 * point + 3));
        const int rg = natal ? Round((R5 + R4) / 2.0) : Round((R5 - R4) / 3.0 + R4);
        const QPoint G = PlaceLibreSurAnneau(c, x, y, rg, (natal ? AnglesGlyphesExt[k] : AnglesGlyphes[k]) + Start1,
                                             w / 2, h / 2, lettre, etendue);
        // The direction is measured again from the place actually found, as the glyph may have
        // been pushed along the ring. The sign of y is reversed because it grows downwards on the
        // canvas while angles turn the other way.
        const double g = std::atan2(-(G.y() - y), G.x() - x);
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        c.Pen.Color = papier ? clBlack : CouleurTrait;
        if (natal) {
            // The first segment stays at the true longitude and only the second bends towards the
            // glyph, so the exact place can still be read on the inner ring.
            LigneAutourBoites(c, PointRoue(x, y, R2, lambda), PointRoue(x, y, R3, lambda), EcritsNatals, 1);
            Ligne(c, PointRoue(x, y, R3, lambda), PointRoue(x, y, R4, g));
        } else LigneAutourBoites(c, PointRoue(x, y, R2, lambda), PointRoue(x, y, R3, g), EcritsNatals, 1);
        const TColor couleur = papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
        c.Font.Color = couleur;
        c.Brush.Style = bsSolid;
        c.Brush.Color = papier ? clWhite : CouleurFond;
        const QPoint o(G.x() - w / 2, G.y() - h / 2);
        c.TextOut(o.x(), o.y(), lettre);
        if (retrograde) {
            c.Brush.Color = couleur;
            // The natal dot goes down by half heights, the transit one by half widths.
            DessinerRond(c, G.x() + rond.x(), G.y() + rond.y(), point, couleur);
        }
        PolicePage(c, "ARIAL", 7, papier ? clBlack : CouleurTrait);
        c.Brush.Color = papier ? clWhite : CouleurFond;
        const QString degres = VersQ(FormaterDegreSeul(Positions[p][colonne] / DegVersRad));
        const int dw = c.TextWidth("21°") / 2, dh = c.TextHeight("9") / 2;
        // Searched around g, the glyph's direction, not the true longitude, so that the degree
        // stays beside its glyph when that has been moved.
        const QPoint D = PlaceLibreSurAnneau(c, x, y, natal ? R5 : R6, g, dw, dh, degres);
        c.TextOut(D.x() - dw, D.y() - dh, degres);
    }
}

void TFormNeroman2::DessinerPlanetesInterieur(TCanvas& c, int x, int y, int R2, int R3, int R4, int R5, int R6,
                                              int Fontsize, float Start1)
{
    AnneauGlyphes(c, true, x, y, R2, R3, R4, R5, R6, Fontsize, Start1);
}

void TFormNeroman2::DessinerPlanetesTransit(TCanvas& c, int x, int y, int R2, int R3, int R4, int R5, int R6,
                                            int Fontsize, float Start1)
{
    AnneauGlyphes(c, false, x, y, R2, R3, R4, R5, R6, Fontsize, Start1);
}

void TFormNeroman2::DessinerMaisonsEvolutives(TCanvas& c, int x, int y, int ra, int rb, int ArialFontSize,
                                              TColor PenCouleur, float Dep)
{
    c.Pen.Color = PenCouleur;
    c.Pen.Style = psSolid;
    c.Pen.Width = HauteurEcran() > 750 ? 2 : 1;
    c.Brush.Style = bsClear;
    // Only the outer circle of the ring is drawn here; the inner one, at ra, is drawn by the
    // callers after the rest of the wheel.
    c.Ellipse(x - rb, y - rb, x + rb, y + rb);
    for (int i = 1; i <= 12; ++i) LigneRadiale(c, x, y, ra, rb, CuspidesRadix[i] + Dep);
    PolicePage(c, "ARIAL", ArialFontSize, PenCouleur);
    const int w = c.TextWidth("12"), h = c.TextHeight("12");
    for (int i = 1; i <= 12; ++i) {
        const double milieu = MiPointAngulaire(CuspidesRadix[i], CuspidesRadix[i == 12 ? 1 : i + 1]);
        const QPoint P = PointRoue(x, y, Round((ra + rb) / 2.0), milieu + Dep);
        c.TextOut(P.x() - w / 2, P.y() - h / 2, QString::number(i));
    }
    c.Pen.Width = 1;
}

void TFormNeroman2::DessinerPlexus(TCanvas& c, int x, int y, int r, float Start)
{
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = clRed;
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    for (int i = 0; i < NbPlexus; ++i) {
        const double l = Plexus[i] + Start;
        // A small triangle with its tip on the circle and its base at 97% of the radius, 1° to
        // each side. For a radius of 400 the base lies at 388 and is about 13.5 pixels wide.
        c.Polygon({PointRoue(x, y, r, l), PointRoue(x, y, 0.97 * r, l + DegVersRad),
                   PointRoue(x, y, 0.97 * r, l - DegVersRad)});
    }
}

// --- The aspect grids ----------------------------------------------------------------------------

void TFormNeroman2::CadreGrille(TCanvas& c, int X, int Y, int taille, bool imprimante)
{
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = imprimante ? (ImpressionCouleur ? clGray : clBlack) : CouleurTrait;
    c.Brush.Style = bsSolid;
    c.Brush.Color = imprimante ? clWhite : CouleurFond;
    // Fifteen lines in each direction enclose 14 squares.
    for (int i = 0; i <= 14; ++i) {
        Ligne(c, X, Y + i * taille, X + 14 * taille, Y + i * taille);
        Ligne(c, X + i * taille, Y, X + i * taille, Y + 14 * taille);
    }
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    c.Brush.Style = bsClear;
    const int hA = c.TextHeight("A");
    for (int p = 1; p <= 14; ++p) {
        c.Font.Color = imprimante ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
        const QString l = CarAnsi(64 + p);
        // The same glyphs label both sides: transiting bodies below the columns, and the bodies
        // they are compared with to the left of the rows.
        c.TextOut(X + (p - 1) * taille + (taille - c.TextWidth(l)) / 2, Y + Round(14.5 * taille), l);
        c.TextOut(X - taille, Y + (p - 1) * taille + (taille - hA) / 2, l);
    }
}

void TFormNeroman2::NettoyerGrille()
{
    TCanvas& c = Dessin();
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    const int wA = c.TextWidth("A");
    TailleCase = Round((Image1->width() < 1020 ? 1.33 : 1.5) * wA);
    // Sixteen squares up from the bottom: 14 for the grid and two for the row of glyphs beneath.
    // DessinerGrilleNeroman uses the same corner, and the two must agree for the aspects to fall
    // in their squares.
    CadreGrille(c, Round(1.3 * TailleCase), Image1->height() - 16 * TailleCase, TailleCase, false);
}

void TFormNeroman2::EtiquettesGrille(TCanvas& c, int X, int Y, int taille, bool natal)
{
    PolicePage(c, "Arial", 10, c.EstImprimante() ? clBlack : CouleurTrait);
    c.Brush.Style = bsClear;
    c.TextOut(taille - c.TextWidth("a"), Y - 2 * c.TextHeight("A"), natal ? "Natal" : "Transit");
    c.TextOut(X + 15 * taille, Y + Round(14.5 * taille), "Transit");
}

void TFormNeroman2::AspectsGrille(TCanvas& c, bool natal, int X, int Y, int taille, int rLignes, int cx, int cy,
                                  float depart, bool imprimante)
{
    PremiereColonneGrille = PremierTransit;
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    const int wA = c.TextWidth("A");
    const int colonne = natal ? 6 : 1;
    // Column i is the transiting body, row j the natal or transiting one. Between transits, a pair
    // whose two bodies both have a column is met twice, in mirrored squares, and its line is drawn
    // twice at the same place.
    for (int i = PremierTransit; i <= 13; ++i) {
        for (int j = 1; j <= 14; ++j) {
            if (!natal && j == i) continue;
            const double d = ReplieNeroman2(Positions[i][1] + 2 * M_PI - Positions[j][colonne]);
            int k = -1;
            // The search stops at the first active aspect within the orb, so a wide orb that
            // reaches two aspects keeps the one with the lower number.
            for (int a = 0; a <= 9 && k < 0; ++a)
                if (AspectsActifs[a + 1] == 'o' && std::fabs(d - AnglesAspects[a + 1]) <= OrbeAspects) k = a;
            if (k < 0) continue;
            const TColor couleur = imprimante ? (ImpressionCouleur ? CouleurAspectImpression[k + 1] : clBlack)
                                              : CouleurAspectEcran[k + 1];
            uint8_t style;
            int tiret;
            if (LigneAspectNeroman2(k, style, tiret, imprimante)) {
                const QPoint A = PointRoue(cx, cy, rLignes, Positions[i][1] + depart);
                const QPoint B = PointRoue(cx, cy, rLignes, Positions[j][colonne] + depart);
                // Pen widths are in device pixels, hence the thicker lines for the finer
                // resolution of paper.
                const int epaisseur = imprimante ? 5 : (HauteurEcran() < 800 ? 1 : 2);
                TracerLigne(c, A.x(), A.y(), B.x(), B.y(), tiret, epaisseur, couleur, style);
            }
            // The font and its colour are set again for each glyph, since the colour depends on
            // the aspect found.
            PolicePage(c, VersQ(NomPoliceSymboles), 8, couleur);
            c.Brush.Style = bsClear;
            const QString g = CarAnsi(186 + k);
            c.TextOut(X + wA / 4 + (i - 1) * taille, Y + (j - 1) * taille + (taille - c.TextHeight(g)) / 2, g);
        }
    }
    EtiquettesGrille(c, X, Y, taille, natal);
}

void TFormNeroman2::AspectsTransitNatal()
{
    // The orb is read only when a grid is requested. Resizing and printing reuse the stored value
    // even if the field has been edited since.
    OrbeAspects = static_cast<float>(TexteVersReel(MaskEditorbe->text().toStdString()) * DegVersRad);
    grilleAspects_ = TGrilleNeroman::TransitNatal;
    DessinerGrilleNeroman();
}

void TFormNeroman2::AspectsTransitTransit()
{
    OrbeAspects = static_cast<float>(TexteVersReel(MaskEditorbe->text().toStdString()) * DegVersRad);
    grilleAspects_ = TGrilleNeroman::TransitTransit;
    DessinerGrilleNeroman();
}

void TFormNeroman2::DessinerGrilleNeroman()
{
    if (grilleAspects_ == TGrilleNeroman::Aucune) return;
    AspectsGrille(Dessin(), grilleAspects_ == TGrilleNeroman::TransitNatal, Round(1.3 * TailleCase),
                  Image1->height() - 16 * TailleCase, TailleCase, r1, xc, yc, Depart, false);
}

// --- The printed page ----------------------------------------------------------------------------

void TFormNeroman2::Imprimer()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    // If settings changed since the last action, the screen is brought up to date first, so the
    // window and the page show the same chart. The screen's grid then becomes the transit to natal
    // one.
    if (NatalSelonReglages()) {
        PositionsTransit();
        Afficher();
        AspectsTransitNatal();
        Image1->update();
    }
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    PolicePage(c, VersQ(NomPoliceSymboles), 8);
    // Side of a grid square on paper, measured from the symbol font on the printer so that it
    // follows its resolution. Several distances of the page below are multiples of it.
    const int q = Round(1.5 * c.TextWidth("A"));
    const int m = Round(0.02 * PW);

    // Heading.
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const int L = c.TextHeight("A"), x = 2 * c.TextWidth("A");
    c.Brush.Style = bsClear;
    EcrireEnTetePage(c, EnTeteDuTheme(), x, L, L);
    const QString droite[4] = {
        "Transits évolutifs au : " + VersQ(JdVersDateBarres(JourTransit)) + " à " + MaskEditHeure->text(),
        Edit2->text(), "Domif : " + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons)),
        "Orbe : " + MaskEditorbe->text() + "°"};
    // Lines are aligned on the right, each measured separately, one line height L from the page's
    // edge.
    for (int i = 0; i < 4; ++i) c.TextOut(PW - L - c.TextWidth(droite[i]), (i + 1) * L, droite[i]);

    // Wheel.
    const int p1 = Round(0.1 * PW), p2 = Round(1.43 * p1), p3 = Round(1.65 * p1);
    const int p4 = Round(1.96 * p1), p5 = Round(2.55 * p1), p6 = Round(2.83 * p1), p7 = Round(3.0 * p1);
    const int p8 = Round(3.35 * p1), p9 = Round(3.55 * p1), p10 = Round(3.826 * p1), p11 = Round(4.087 * p1);
    const int cx = PW / 2, cy = cx + Round(0.03 * PH);
    ReinitialiserCrayonImprimante();
    ImprimerCouronneSignes(cx, cy, p1, p2, Depart, 12);
    PolicePage(c, VersQ(NomPoliceSymboles), 12);
    const int rmc = Round(0.9 * c.TextWidth("A"));
    // From here the boxes are in page coordinates; DessinerRoue replaces them at the next screen
    // drawing.
    EcritsNatals = BoitesNumerosNeroman(c, cx, cy, p2, p3, 7, Depart);
    // Needed again because the measuring of the numerals left Arial on the canvas.
    PolicePage(c, VersQ(NomPoliceSymboles), 12);
    AffichePointesAngles(c, cx, cy, p6, p2, rmc, Depart, 6);
    AffichePointesAngles(c, cx, cy, p11, p2, rmc, Depart, 1);
    AfficherDegresAnglesNatals(c, cx, cy, p7, 8, Depart);
    DessinerPlexus(c, cx, cy, p10, Depart);
    DessinerPlanetesTransit(c, cx, cy, p2, p7, Round((p7 + p8) / 2.0), p9, p9, 12, Depart);
    DessinerPlanetesInterieur(c, cx, cy, p2, p3, p4, p5, p6, 12, Depart);
    DessinerMaisonsChiffrees(c, cx, cy, p2, p3, 7, ImpressionCouleur ? clRed : clBlack, Depart);
    const TColor vert = ImpressionCouleur ? clGreen : clBlack;
    DessinerMaisonsEvolutives(c, cx, cy, p10, p11, 7, vert, Depart);
    AfficherDegresAnglesEvolutifs(c, cx, cy, Round(1.05 * p11), 8, Depart);
    c.Brush.Style = bsClear;
    c.Pen.Width = 2;
    c.Pen.Color = vert;
    c.Ellipse(cx - p10, cy - p10, cx + p10, cy + p10);

    // Transit/natal grid with the orb of the last grid drawn.
    const int X = 2 * q, Y = PH - 16 * q;
    CadreGrille(c, X, Y, q, true);
    // The page carries the transit to natal grid whichever grid the window shows.
    AspectsGrille(c, true, X, Y, q, p1, cx, cy, Depart, true);
    PolicePage(c, "Arial", 8, clBlack);
    const int L8 = c.TextHeight("A");
    PolicePage(c, "Arial", 10, clBlack);
    const int yp = Y - 2 * c.TextHeight("A");
    // A long list of plexus runs on in further columns leftwards, over the page's free middle,
    // then smaller, rather than down through the footer and off the page.
    const int n = GridPlexus->RowCount(), bas = PH - m - 3 * L8 - L / 2, gaucheLibre = X + 17 * q;
    int taille = 8, pas = L, parColonne = 1, pasColonne = 0, colonnes = 1, decalage = 4 * q;
    // Tries sizes from 8 down to 4 and stops at the first for which the leftmost column stays
    // clear of the grid. Each size is measured afresh, since text widths and line height change
    // with the font.
    for (; taille >= 4; --taille) {
        PolicePage(c, VersQ(NomPoliceSymboles), taille, clBlack);
        int premiere = 0, seconde = 0;
        for (int k = 0; k < n; ++k) {
            premiere = std::max(premiere, c.TextWidth(GridPlexus->Cells(0, k)));
            seconde = std::max(seconde, c.TextWidth(GridPlexus->Cells(1, k)));
        }
        pas = taille == 8 ? L : Round(1.15 * c.TextHeight("A"));
        // The position column starts after the widest label, and at size 8 at least four squares
        // along; that minimum shrinks with the font.
        decalage = std::max(premiere + q / 2, taille * 4 * q / 8);
        pasColonne = decalage + seconde + q;
        parColonne = std::max(1, (bas - pas - (yp + 2 * L)) / pas + 1);
        // Rounds up: 30 lines at 12 per column give (30 + 11) / 12 = 3 columns.
        colonnes = std::max(1, (n + parColonne - 1) / parColonne);
        if (PW - m - 14 * q - (colonnes - 1) * pasColonne >= gaucheLibre) break;
    }
    // When no size fits, the list starts at the edge of the free area instead of running over the
    // grid.
    const int xp = std::max(gaucheLibre, PW - m - 14 * q - (colonnes - 1) * pasColonne);
    PolicePage(c, "Arial", 10, clBlack);
    c.TextOut(xp, yp, "Plexus directs (orbe : 3°)");
    // If the loop ends without a fit, taille is 3, while the spacing was measured at 4; the size
    // is brought back to match it.
    PolicePage(c, VersQ(NomPoliceSymboles), std::max(taille, 4), clBlack);
    for (int k = 0; k < n; ++k) {
        const int x = xp + (k / parColonne) * pasColonne, y = yp + 2 * L + (k % parColonne) * pas;
        c.TextOut(x, y, GridPlexus->Cells(0, k));
        c.TextOut(x + decalage, y, GridPlexus->Cells(1, k));
    }

    // Footer.
    PolicePage(c, "Arial", 8, clBlack);
    EcrirePiedDePage(c, PW - m, PH - m - 3 * L8);
    // Reached only once the whole page is drawn; it ends the print job opened by travail.
    travail.Terminer();
}
