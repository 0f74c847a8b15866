/*
 * Computes and shows the chart directed in mundo for a chosen date, with the zodiacal directions
 * that fall around it. A date becomes an arc of right ascension, the arc becomes a moment at which
 * the sky has turned that far, and the domitudes of the turned sky are compared with the natal
 * ones. ReCalculer runs this chain from the date field; PositionsTransit does the part that starts
 * from the directed moment JDd, and both end in drawing or table filling. The calculations share
 * the program's global chart tables, so the window keeps its own natal copy and writes it back
 * with RemettreNatal after they have been used. One drawing routine, DessinerRoue, serves both the
 * screen and the printed page through TGeometrie.
 */
#include "techniques/directions/MvtDomitude.h"
#include "drawing/EnTetePage.h"

#include <algorithm>
#include <cmath>

#include "core/Ephemeride.h"
#include "platform/Maintenant.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"
#include "core/EtalerSecteurs.h"

namespace {
// The time the sky takes for a full turn. MomentDirige and ArcDuMoment must use the same value,
// since one undoes the other.
constexpr double JourSideralMvtDomitude = 23.934432;  // hours
}  // namespace

// A year of life is read as one day of the Sun: a date 3652.42 days after birth samples the Sun 10
// days after birth. The arc is the growth of its right ascension since birth.
double ArcPourLaDate(const TThemeDirMundo& t, double jourDate)
{
    // The Sun is sampled through the chart's tables, which hold the window's chart.
    const TEtatThemeGarde garde;
    // The calculation works on the column chosen here, and the result is read from the global
    // AscDroites just after, so these lines must stay in this order.
    ColonneCalcul = 1;
    CalculerAstre(1, t.JourJulien + (jourDate - t.JourJulien) / 365.242);
    const double arc = NormaliserAngle(AscDroites[1] - t.AscDroiteSoleil);
    // The normalised arc cannot be negative: a date before birth wraps to just under a full turn.
    // Anything over 120° is therefore taken as no arc, which also cuts off ages beyond roughly 120
    // years.
    return arc > 2 * Pi / 3 ? 0 : arc;
}

// A full turn of 2 pi lasts one sidereal day, and the division by 24 hours is folded into 48 pi.
// An arc of 90° gives 23.934432 / 96 = 0.2493 day after birth.
double MomentDirige(double jourJulien, double arc) { return jourJulien + arc * JourSideralMvtDomitude / (48 * Pi); }

// The inverse of MomentDirige. The result is not normalised, so a moment before birth gives a
// negative arc.
double ArcDuMoment(double jourJulien, double momentDirige)
{
    return (momentDirige - jourJulien) * 2 * Pi * 24 / JourSideralMvtDomitude;
}

// Only the RAMC changes between the natal and the directed sky; latitude and obliquity stay those
// of the birth. Points that are not computed get 0, so callers must consult `calcules` before
// using a domitude.
void DomitudesDuCiel(const TCadreMundo& cadre, double ramc, const double asc[22], const double dec[22],
                     const bool calcules[23], double domitudes[23])
{
    TCadreMundo c = cadre;
    c.RAMC = ramc;
    for (int p = 1; p <= 21; ++p) {
        domitudes[p] = 0;
        if (p == 11 || p == 12 || !calcules[p]) continue;
        TPositionMondaine m = PositionMondaine(c, asc[p], dec[p]);
        // On the horizon exactly: counted below it, at the Ascendant or the Descendant.
        if (m.Valide && std::fabs(m.Domitude - 2 * Pi) < 1e-12) m.Domitude = 0;
        domitudes[p] = NormaliserAngle(m.Domitude);
    }
    // In its own sky the Ascendant is at 0 and the MC at 3 pi/2 by definition, whatever the RAMC.
    // Point 22 has no entry in asc and dec, which stop at 21, so it is set opposite point 13 and
    // has a meaning only when 13 was computed.
    domitudes[11] = 0;
    domitudes[12] = 3 * Pi / 2;
    domitudes[22] = NormaliserAngle(domitudes[13] + Pi);
}

// Takes degrees, from 0 to 360, and measures the distance to the nearer meridian, at 90 or 270.
// The factor is about 1/15, an hour for 15°: a domitude of 225 gives 45 × 0.0666 = 2.997, and the
// horizon gives 5.994.
double TransformeDomit_en_DH(double d)
{
    if (d <= 90) return (90 - d) * 0.0666;
    if (d <= 180) return (d - 90) * 0.0666;
    if (d <= 270) return (270 - d) * 0.0666;
    return (d - 270) * 0.0666;
}

std::vector<TDirectionMundo> DirectionsAutourDeLaDate(const TThemeDirMundo& t, double jourDate,
                                                      const bool points[16])
{
    const TEtatThemeGarde garde;
    TSelectionDirMundo s;
    // The angles 11 and 12 take part even when they are not displayed, both as directed and as
    // natal points.
    for (int p = 1; p <= 15; ++p) s.Dirigees[p] = s.Natales[p] = points[p] || p == 11 || p == 12;
    for (bool& a : s.Aspects) a = true;
    s.DansLeMonde = false;
    s.DansLeZodiaque = true;
    const double debut = jourDate - 366, fin = jourDate + 366;
    // CalculerDirections takes its range in whole years of age, so the range is rounded outwards,
    // with a year to spare at both ends. For a date exactly 40 years after birth the bounds are 37
    // and 43; the erase below then cuts the result to 366 days on either side.
    s.Debut = static_cast<int32_t>(std::floor((debut - t.JourJulien) / 365.242)) - 1;
    s.FinPlus1 = static_cast<int32_t>(std::ceil((fin - t.JourJulien) / 365.242)) + 1;
    std::vector<TDirectionMundo> r = CalculerDirections(t, s);
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const TDirectionMundo& d) { return d.Jour < debut || d.Jour > fin; }),
            r.end());
    return r;
}

// ---- The window ------------------------------------------------------------------------------

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Datatp.h"
#include "core/FonctionGlyphes.h"
#include "core/Messages.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "platform/VersQ.h"

VESPRA_FENETRE(TFormMvtDomitude);

namespace {

// The aspects in mundo, in the order they are tried: their entries in AnglesAspects (0-based),
// hence their glyphs (186 + entry) and colours.
const int EntreesAspects[5] = {0, 3, 4, 5, 8};
// The page's own aspect colours by entry, when printing in colour.
const TColor CouleursAspectsPage[9] = {clBlack, clBlue, clGreen, clBlue, clRed, clBlue, clGreen, clBlack, clRed};
constexpr double OrbeMonde = DegVersRad;  // 1 degree
constexpr float EcartNatals = SeparationGlyphes(8.5), EcartDiriges = SeparationGlyphes(6.5);  // 8.5 and 6.5 degrees

// Point 1 becomes 'A' and point 13 'M'. These letters stand for the points in the symbol font
// alone, so text built with them has to be written in that font.
QString GlypheMvtDomitude(int point) { return QChar(64 + point); }

// Directed points across the grid: 1 to 10, then 13 to 15.
int PointColonne(int k) { return k < 10 ? k + 1 : k + 3; }

// Spread angles of the glyphs of the points `calcules` placed at `dom`, apart by `ecart`. The
// shared glyph sets do the spreading; they are given back as they were, since the chart window
// beside this one draws from them.
std::vector<std::pair<double, int>> EtalerMvtDomitude(const bool calcules[23], const double dom[23], float ecart)
{
    // Both arrays are saved whole, not just the entries used here, because the spreading works on
    // the shared sets and the other window's glyphs must come back unchanged.
    float angles[30];
    uint8_t points[33];
    std::copy(AnglesGlyphesExt, AnglesGlyphesExt + 30, angles);
    std::copy(PointsGlyphesExt, PointsGlyphesExt + 33, points);
    uint8_t n = 0;
    for (int p = 1; p <= 22; ++p) {
        if (!calcules[p]) continue;
        ++n;
        AnglesGlyphesExt[n] = static_cast<float>(dom[p]);
        PointsGlyphesExt[n] = static_cast<uint8_t>(p);
    }
    // Entries count from 1. Angles and point numbers are read back together afterwards, so a glyph
    // keeps the pairing that the spreading left it with.
    EtalerAnglesTheme2(n, ecart);
    std::vector<std::pair<double, int>> r;
    for (int i = 1; i <= n; ++i) r.emplace_back(AnglesGlyphesExt[i], PointsGlyphesExt[i]);
    std::copy(angles, angles + 30, AnglesGlyphesExt);
    std::copy(points, points + 33, PointsGlyphesExt);
    return r;
}

// The same spread, repeated until no pair is closer than `ecart`: labels must clear each other.
std::vector<std::pair<double, int>> EtalerLabels(const bool calcules[23], const double dom[23], float ecart)
{
    // Works on local arrays, unlike EtalerMvtDomitude, so nothing shared has to be saved or put
    // back.
    float angles[30] = {};
    uint8_t points[33] = {};
    uint8_t n = 0;
    for (int p = 1; p <= 22; ++p) {
        if (!calcules[p]) continue;
        ++n;
        angles[n] = static_cast<float>(dom[p]);
        points[n] = static_cast<uint8_t>(p);
    }
    EtalerAngles(angles, points, n, ecart);
    std::vector<std::pair<double, int>> r;
    for (int i = 1; i <= n; ++i) r.emplace_back(angles[i], points[i]);
    return r;
}

// The text is measured with the canvas's current font, so PolicePage has to be called first.
QString CentreMvtDomitude(TCanvas& c, QPoint q, const QString& t)
{
    c.TextOut(q.x() - c.TextWidth(t) / 2, q.y() - c.TextHeight(t) / 2, t);
    return t;
}

}  // namespace

// Where the picture goes: the window's image or the page.
struct TFormMvtDomitude::TGeometrie {
    bool page = false;
    bool couleur = true;  // on paper: ImpressionCouleur
    int CX = 0, CY = 0, R1 = 0, R2 = 0;
    int x0 = 0, y0 = 0, cell = 0;  // the aspect grid's top-left corner and cell
    int policeGrille = 9;          // symbol font size of the grid
    // The half turn added to the domitude puts the Ascendant, at 0, on the left of the wheel and
    // the MC, at 3 pi/2, at the top.
    QPoint Point(double d, double r) const { return PointRoue(CX, CY, r, Pi + d); }
    TColor CouleurPoint(int p) const { return page ? (couleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p]; }
    TColor CouleurAspect(int entree) const
    {
        // The page's table is indexed by entry from 0, the screen's one place further on.
        return page ? (couleur ? CouleursAspectsPage[entree] : clBlack) : CouleurAspectEcran[entree + 1];
    }
    TColor Trait() const { return page ? clBlack : CouleurTrait; }
};

TFormMvtDomitude::TFormMvtDomitude(QWidget* parent) : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(7))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormMvtDomitude");
    setWindowTitle(VersQ(TitreTheme) + " - Directions in mundo");
    // The natal values are taken before any widget exists, since the first calculation and drawing
    // at the end of the constructor depend on them.
    PrendreNatal();
    // Global flag, true for as long as the window is open; closeEvent and the destructor both
    // clear it.
    RoueDomitudes = true;

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    DistancesHoraires = menu->addAction("Distances horaires");
    Domitudes = menu->addAction("Domitudes");
    LongitudesEcliptiques = menu->addAction(QString::fromUtf8("Longitudes écliptiques"));
    LongitudesEcliptiques->setVisible(false);
    connect(DistancesHoraires, &QAction::triggered, this, [this] { ProtegerAction([&] { ChoisirModeLabels(1); }); });
    connect(Domitudes, &QAction::triggered, this, [this] { ProtegerAction([&] { ChoisirModeLabels(0); }); });
    connect(LongitudesEcliptiques, &QAction::triggered, this, [this] { ProtegerAction([&] { ChoisirModeLabels(2); }); });
    racine->setMenuBar(menu);
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    // This handler and the resize one below use NewGrid, which is created further down. It must
    // exist before the window is shown and can be clicked or resized.
    Image1->OnClick = [this] { NewGrid->setVisible(!NewGrid->isVisible()); };
    // The picture follows the window's layout after the window's own resize: drawn again once it
    // has its new size, not at the size it had as the window began to grow.
    Image1->OnResize = [this] {
        if (Image1->width() > 0) Dessiner();
    };

    auto* panel = new QWidget(this);
    panel->setStyleSheet("QWidget#Panel1 { background: blue; } QLabel { color: white; }");
    panel->setObjectName("Panel1");
    panel->setAutoFillBackground(true);
    auto* lp = new QHBoxLayout(panel);
    lp->setContentsMargins(4, 2, 4, 2);
    lp->setSpacing(3);
    // Buttons as wide as their text, so that the whole bar fits a 1366-pixel screen.
    auto bouton = [&](const char* texte) {
        auto* b = new QPushButton(QString::fromUtf8(texte), panel);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 14);
        lp->addWidget(b);
        return b;
    };
    // Creates a pair of buttons that differ only in the sign of the step. Steps are in days of the
    // directed moment, not of life: one hour turns the sky by about 15.04°, which stands for some
    // 15 years, and one second for a day or two.
    auto paire = [&](QPushButton*& plus, QPushButton*& moins, const char* texte, double pas) {
        plus = bouton((std::string("+") + texte).c_str());
        moins = bouton((std::string("-") + texte).c_str());
        connect(plus, &QPushButton::clicked, this, [this, pas] { ProtegerAction([&] { BtnPlus1HClick(pas); }); });
        connect(moins, &QPushButton::clicked, this, [this, pas] { ProtegerAction([&] { BtnPlus1HClick(-pas); }); });
    };
    paire(BtnPlus1H, BtnMoins1H, "1 h", 1.0 / 24);
    paire(SpeedButton7, SpeedButton8, "10 min", 1.0 / 144);
    paire(SpeedButton5, SpeedButton6, "1 m", 1.0 / 1440);
    // One second as a fraction of a day, 1 / 86400.
    paire(SpeedButton13, SpeedButton14, "1 s", 0.000011574);
    lp->addWidget(new QLabel("Date", panel));
    MaskEditDate = new QLineEdit(panel);
    // In the mask, 9 demands a digit and 0 merely allows one, so a year of fewer than four digits
    // can be typed.
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setFixedWidth(MaskEditDate->fontMetrics().horizontalAdvance("00.00.00000") + 10);
    lp->addWidget(MaskEditDate);
    ButtonCalcul = bouton("Calcul");
    lp->addWidget(new QLabel("ARC", panel));
    Edit1 = new QLineEdit(panel);
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance("000°00'00\"0") + 10);
    lp->addWidget(Edit1);
    lp->addWidget(new QLabel("Age", panel));
    Edit2 = new QLineEdit(panel);
    Edit2->setReadOnly(true);
    Edit2->setFixedWidth(Edit2->fontMetrics().horizontalAdvance("000 ans 00 mois0") + 10);
    lp->addWidget(Edit2);
    SpeedButton1 = bouton("Now");
    ButtonImprimer = bouton("Imprimer");
    SpeedButtonFermer = bouton("X");
    SpeedButtonFermer->setToolTip("Fermer");
    auto groupeRadio = [&](const char* titre, QButtonGroup*& g, const char* a, const char* b) {
        auto* boite = new QGroupBox(QString::fromUtf8(titre), panel);
        boite->setStyleSheet("QGroupBox { color: white; }");
        auto* l = new QHBoxLayout(boite);
        l->setContentsMargins(4, 0, 4, 0);
        g = new QButtonGroup(this);
        const char* items[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(items[i]), boite);
            // White labels on the blue panel; the indicator keeps its dark dot.
            QPalette pal = r->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            pal.setColor(QPalette::Text, Qt::black);
            r->setPalette(pal);
            // The id is the item's place, 0 or 1. The click handlers test for 0, so swapping the
            // labels would reverse their meaning.
            g->addButton(r, i);
            l->addWidget(r);
        }
        // The second item is the starting one. For the terms this agrees with TChoixTermes, which
        // begins with Ptolemy's.
        g->button(1)->setChecked(true);
        lp->addWidget(boite);
        return boite;
    };
    groupeRadio("       Termes       ", RadioGroupTypeTermes, "Egyptiens", "Ptolémée");
    GroupeType = groupeRadio("", RadioGroupType, "Mvt réel", "DP");
    GroupeType->setVisible(false);
    lp->addStretch(1);
    racine->addWidget(panel);

    // The table is a child of the image and so lies over the picture; a click on the image shows
    // or hides it.
    NewGrid = new TKStringGrid(Image1);
    NewGrid->SetAutoSort(false);
    const int w = fontMetrics().horizontalAdvance('A');
    TFont symb = NewGrid->Font();
    symb.SetName(NomPoliceSymboles);
    symb.Size = 12;
    // The longitudes are written in the larger symbol font: their columns are widened to the
    // widest longitude so that no minute is cut off.
    QFont police(symb.Name);
    police.setPointSize(symb.Size);
    int longitude = 7 * w;
    for (int signe = 0; signe < 12; ++signe)
        longitude = std::max(longitude, QFontMetrics(police).horizontalAdvance(
                                            VersQ(FormaterLongitudeGlyphe((signe * 30 + 28.99) * DegVersRad))) + w);
    // The last three columns have no width and stay out of sight. The date, column 3, is the only
    // visible one left in the ordinary font; the other four hold glyphs.
    const int largeurs[8] = {8 * w, longitude, longitude, 10 * w, 8 * w, 0, 0, 0};
    const char* entetes[8] = {"Direction", "Long P1", "Long P2", "Date       ", "Terme ", "Asc", "MC", ""};
    int largeur = 27;
    for (int i = 0; i < 8; ++i) {
        TKGridColumn* col = NewGrid->Columns().Add();
        col->SetCaption(entetes[i]);
        col->SetWidth(largeurs[i]);
        if (i == 0 || i == 1 || i == 2 || i == 4) col->SetFont(symb);
        // The grid is as wide as its five visible columns, with one pixel for each separating
        // line, on top of the fixed 27.
        if (i < 5) largeur += largeurs[i] + 1;
    }
    NewGrid->SetRowCount(1);
    NewGrid->setGeometry(0, 2 * fontMetrics().height(), largeur, 400);

    GridDomit = new TKStringGrid(this);
    GridDomit->SetAutoSort(false);
    for (const char* t : {"Planète", "DH nat.", "DH dir."}) {
        TKGridColumn* col = GridDomit->Columns().Add();
        col->SetCaption(QString::fromUtf8(t));
    }
    GridDomit->Columns()[0]->SetFont(symb);
    GridDomit->setVisible(false);

    connect(ButtonCalcul, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { SpeedButton1Click(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);
    // A choice recomputes as the buttons do, and stops as they do on a damaged ephemeris file.
    connect(RadioGroupTypeTermes, &QButtonGroup::idClicked, this,
            [this](int item) { ProtegerAction([&] { RadioGroupTypeTermesClick(item); }); });
    connect(RadioGroupType, &QButtonGroup::idClicked, this, [this](int item) { ProtegerAction([&] { RadioGroupTypeClick(item); }); });

    // The field must hold a valid date before ButtonCalculClick reads it below. The window is
    // shown first so that the picture has a size to be drawn at.
    MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
    resize(1300, 700);
    showMaximized();
    ButtonCalculClick();
    MaskEditDate->setFocus();
}

TFormMvtDomitude::~TFormMvtDomitude()
{
    RestaurerTermes();
    RoueDomitudes = false;
}

// Runs at most once. Closing restores the terms at once, while the object is deleted later;
// restoring again from the destructor could overwrite a setting chosen in between.
void TFormMvtDomitude::RestaurerTermes()
{
    if (restaure) return;
    restaure = true;
    termes.Restaurer();
}

void TFormMvtDomitude::closeEvent(QCloseEvent* e)
{
    RestaurerTermes();
    RoueDomitudes = false;
    QWidget::closeEvent(e);
}

// Writes the window's natal copy into the global tables: longitude in column 1 and speed in column
// 3 for 22 points, right ascension and declination for 21. It must follow any calculation that
// fills these tables for another moment, or later readers would take directed places for natal
// ones.
void TFormMvtDomitude::RemettreNatal()
{
    for (int p = 1; p <= 22; ++p) {
        Positions[p][1] = longitudesNatales[p];
        Positions[p][3] = vitessesNatales[p];
    }
    for (int p = 1; p <= 21; ++p) {
        AscDroites[p] = static_cast<float>(ascNatales[p]);
        Declinaisons[p] = static_cast<float>(decNatales[p]);
    }
}

// Reads the natal chart out of the global tables, so they must hold it at the time of the call.
// `affiches` records the displayed points and selects the directions listed; `calcules` is
// stricter, leaving out the two angles and the unavailable points, and governs the wheel and the
// aspect grid.
void TFormMvtDomitude::PrendreNatal()
{
    Theme = ThemeDirMundoCourant();
    for (int p = 1; p <= 22; ++p) {
        longitudesNatales[p] = Positions[p][1];
        vitessesNatales[p] = vitessesDirigees[p] = Positions[p][3];
        affiches[p] = PointsAffiches.test(p);
        calcules[p] = affiches[p] && p != 11 && p != 12 && !PointsIndisponibles.test(p);
    }
    for (int p = 1; p <= 21; ++p) {
        // Points 1 to 15 come from the theme record; 16 to 21 are not taken from it and are read
        // from the tables.
        ascNatales[p] = p <= 15 ? Theme.Points[p].AscDroite : AscDroites[p];
        decNatales[p] = p <= 15 ? Theme.Points[p].Declinaison : Declinaisons[p];
    }
    // The South Node follows the North Node.
    calcules[22] = calcules[22] && calcules[13];
    DomitudesDuCiel(Theme.Cadre, Theme.Cadre.RAMC, ascNatales, decNatales, calcules, DomNatales);
    glyphesNatals = EtalerMvtDomitude(calcules, DomNatales, EcartNatals);
}

void TFormMvtDomitude::NatalSelonReglages()
{
    // The update is tried on a copy, and Natal is replaced only after PrendreNatal has finished.
    // Should an exception interrupt the work, the old state remains and the next call tries again.
    TRadixSelonReglages natal = Natal;
    if (!natal.ActualiserTheme(CopierRadix)) return;
    PrendreNatal();
    Natal = natal;
}

void TFormMvtDomitude::ButtonCalculClick() { ReCalculer(); }

void TFormMvtDomitude::ReCalculer()
{
    // A refused date changes nothing.
    int32_t j = 0, m = 0, a = 0;
    if (!ControlerDateSaisie("Date", MaskEditDate->text().toStdString(), j, m, a)) {
        MaskEditDate->setFocus();
        return;
    }
    // The natal data is brought up to date first, because the arc, the directed sky and the list
    // of directions all start from Theme.
    NatalSelonReglages();
    const double JDe = DateVersJd(j, m, a, 0.5);
    const double arc = ArcPourLaDate(Theme, JDe);
    // The tables must hold the natal chart again before PositionsTransit and
    // DirectionsAutourDeLaDate, and once more after the directions are computed.
    RemettreNatal();
    JDd = MomentDirige(Theme.JourJulien, arc);
    PositionsTransit();
    Directions = DirectionsAutourDeLaDate(Theme, JDe, affiches);
    RemettreNatal();
    RemplirTable();
}

// The directed chart: the arc, its dating into the date field and the age, the domitudes of the
// turned sky (with the planets of the directed moment in real movement) and the picture.
void TFormMvtDomitude::PositionsTransit()
{
    // JDd is the input here and the arc follows from it, so the step buttons can move JDd and call
    // this directly. The date field and the age are then outputs.
    Arc = ArcDuMoment(Theme.JourJulien, JDd);
    const double age = AgeDeLArc(Theme.Cadre, Theme.AscDroiteSoleil, Theme.JourJulien, Arc);
    RemettreNatal();
    ageTexte = VersQ(TexteAge(age));
    Edit2->setText(ageTexte);
    // The opposite of ArcPourLaDate's scaling: the age in years is stretched back to calendar
    // days. It replaces what the user typed.
    MaskEditDate->setText(VersQ(JdVersDate(Theme.JourJulien + age * 365.2422)));
    // JDd is in universal time; the zone, in hours, is added only for the text shown.
    const double local = JDd + FuseauHoraire / 24;
    dateLocale = VersQ(EcrireInstant(local, TDateInstant::Points, " ", THeureInstant::HMS));
    Edit1->setText(VersQ(FormaterAngleDMS(Arc)));

    // Starting from the natal places means that without real movement the points stay fixed and
    // only the sky turns over them.
    double asc[22], dec[22];
    std::copy(ascNatales, ascNatales + 22, asc);
    std::copy(decNatales, decNatales + 22, dec);
    std::copy(vitessesNatales, vitessesNatales + 23, vitessesDirigees);
    if (MouvementReel) {
        // The obliquity is global and belongs to the natal chart, so it is kept across a
        // calculation made for another moment.
        const double obliquite = Obliquite;
        ColonneCalcul = 1;
        CalculerPlanetes(1, JdUTVersJdTT(JDd));
        Obliquite = obliquite;
        // Only these points take their places at the directed moment. Point 15 and points 16 to 21
        // keep their natal right ascension and declination, and 22 takes the speed of 13 because
        // it has no movement of its own here.
        for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14}) {
            asc[p] = AscDroites[p];
            dec[p] = Declinaisons[p];
            vitessesDirigees[p] = Positions[p][3];
        }
        vitessesDirigees[22] = vitessesDirigees[13];
        // The directed values have been copied out, so the tables can return to the natal chart
        // before anything else reads them.
        RemettreNatal();
    }
    const double ramc = NormaliserAngle(Theme.Cadre.RAMC + Arc);
    DomitudesDuCiel(Theme.Cadre, ramc, asc, dec, calcules, DomDirigees);
    glyphesDiriges = EtalerMvtDomitude(calcules, DomDirigees, EcartDiriges);
    // All 22 entries are filled, including the angles: a domitude of 0 for point 11 gives 5.994
    // hours and 270° for point 12 gives 0. The aspect grid uses both for its natal rows.
    for (int p = 1; p <= 22; ++p) {
        DHNatales[p] = static_cast<float>(TransformeDomit_en_DH(DomNatales[p] * RadVersDeg));
        DHDirigees[p] = static_cast<float>(TransformeDomit_en_DH(DomDirigees[p] * RadVersDeg));
    }
    // The directed angles as longitudes, with the rulers of their terms.
    const double mc = LongitudeDeLAscDroite(Theme.Cadre, ramc);
    double den = -std::sin(ramc) * Theme.Cadre.CosE - std::tan(Theme.Cadre.Latitude) * Theme.Cadre.SinE;
    if (den == 0) den = 1e-10;
    // Using both the sine and cosine parts selects the right quadrant with no later correction.
    // With RAMC 0, latitude 45° and an obliquity of 23.44°, the parts are 1 and -0.398, which
    // gives about 111.7°.
    const double asce = NormaliserAngle(std::atan2(std::cos(ramc), den));
    // The formatter takes radians but the term lookup takes degrees, hence the conversion in the
    // second call only.
    auto libelle = [](double l) {
        return VersQ(FormaterLongitudeGlyphe(l)) + " " + GlypheMvtDomitude(MaitreDuTerme(l * RadVersDeg));
    };
    LibelleMC = libelle(mc);
    LibelleAsc = libelle(asce);
    RemplirGridDomit();
    Dessiner();
}

void TFormMvtDomitude::RemplirGridDomit()
{
    GridDomit->ClearAll();
    // At least one row is kept even when no point was placed, in which case the row stays blank.
    GridDomit->SetRowCount(std::max<int>(1, int(glyphesDiriges.size())));
    for (int r = 0; r < int(glyphesDiriges.size()); ++r) {
        const int p = glyphesDiriges[r].second;
        GridDomit->SetCells(0, r, QChar::fromLatin1(GlyphePoint[p]));
        GridDomit->SetCells(1, r, QString::number(DHNatales[p], 'f', 2));
        GridDomit->SetCells(2, r, QString::number(DHDirigees[p], 'f', 2));
    }
    GridDomit->Columns()[0]->SetSortOrder(csAsc);
    GridDomit->Sort();
}

void TFormMvtDomitude::Dessiner()
{
    const int W = Image1->width(), H = Image1->height();
    // Before layout, or when squeezed to nothing, the image has no surface to draw on.
    if (W <= 0 || H <= 0) return;
    Image1->SetSize(W, H);
    DessinerSur(Image1->Canvas(), W, H);
    Image1->update();
}

void TFormMvtDomitude::DessinerSur(TCanvas& c, int W, int H)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Pen.Color = CouleurFond;
    c.FillRect({0, 0, W, H});
    TGeometrie g;
    g.policeGrille = HauteurEcran() > 600 ? 10 : 9;
    PolicePage(c, VersQ(NomPoliceSymboles), g.policeGrille);
    g.cell = int(Round(1.3 * c.TextHeight(CarAnsi(0xBA))));
    // Leaves a column to the left of the grid for the natal glyphs. Vertically, the 17 cells hold
    // 15 rows, the legend centred at 15.5, and a margin.
    g.x0 = g.cell + 4;
    g.y0 = H - 17 * g.cell;
    g.CY = H / 2;
    // The wheel's outer circle keeps clear of the aspect grid with its captions, and of the
    // legend row under it: on a picture nearly as wide as high it is drawn smaller.
    PolicePage(c, "Arial", 8);
    const int hA = c.TextHeight("A"), yLegende = g.y0 + int(Round(15.5 * g.cell));
    // Two areas the wheel may not touch: the aspect grid with its captions, and the legend row to
    // its right as far as the end of the directed date.
    const QRect occupes[2] = {
        QRect(QPoint(0, g.y0 - g.cell - hA), QPoint(g.x0 + 13 * g.cell, yLegende + g.cell)),
        QRect(QPoint(g.x0 + 14 * g.cell, yLegende - hA),
              QPoint(g.x0 + 24 * g.cell + c.TextWidth(dateLocale), yLegende + hA))};
    // The largest radius that fits is wanted, so the search goes down one pixel at a time. At a
    // height of 700 it starts with R1 = 93 and R2 = 124, giving an outer radius of 307 and a
    // centre 322 pixels from the right edge. If nothing fits, the smallest wheel, R1 = 10, is
    // kept.
    for (int r1 = int(Round(0.133 * H)); r1 >= 10; --r1) {
        g.R1 = r1;
        g.R2 = int(Round(1.33 * g.R1));
        g.CX = int(Round(W - 2.6 * g.R2));
        const double rayon = 2.475 * g.R2 + 4;
        const bool libre = std::all_of(std::begin(occupes), std::end(occupes), [&](const QRect& o) {
            // Distance from the wheel's centre to the nearest point of the rectangle; an axis
            // counts for 0 when the centre lies within the rectangle's extent along it.
            const int dx = std::max({o.left() - g.CX, 0, g.CX - o.right()});
            const int dy = std::max({o.top() - g.CY, 0, g.CY - o.bottom()});
            return std::hypot(dx, dy) >= rayon;
        });
        if (libre) break;
    }
    DessinerRoue(c, g);
    PolicePage(c, "Arial", 10, CouleurTrait);
    c.Brush.Style = bsClear;
    c.TextOut(8, 8, "Directions zodiacales : ");
    // The table stays above the grid's legend.
    const int haut = NewGrid->y();
    // The table's lower edge stops two cells above the aspect grid, but its height never goes
    // under 100, even in a low window.
    NewGrid->resize(NewGrid->width(), std::max(100, g.y0 - 2 * g.cell - haut));
}

// The rings, the axes and labels of the directed sky, the aspect grid and the aspect lines, on
// the screen or on the page.
void TFormMvtDomitude::DessinerRoue(TCanvas& c, const TGeometrie& g)
{
    const QString symboles = VersQ(NomPoliceSymboles);
    // From the inside out the radii are R1, R2, Rn for natal glyphs, Rp for the end of directed
    // pointers, Rg for directed glyphs and R3 for the outer circle. With R2 = 124 the last five
    // are 124, 174, 217, 236 and 307.
    const int R3 = int(Round(2.475 * g.R2)), Rg = int(Round(1.9 * g.R2)), Rp = int(Round(1.75 * g.R2));
    const int Rn = int(Round(1.4 * g.R2));
    // The page is labelled with domitudes whatever the screen shows. Mode 2 gives empty labels,
    // which the code below skips in both spacing and drawing.
    const uint8_t mode = g.page ? 0 : ModeLabels;
    auto label = [&](double d, float dh) {
        if (mode == 0) return VersQ(FormaterDegreDansSigne(d));
        if (mode == 1) return QString::number(dh, 'f', 2);
        return QString();
    };

    // The directed sky: outer circle, axes, the directed MC and Ascendant.
    c.Pen.Color = g.Trait();
    c.Pen.Width = g.page ? 2 : 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Ellipse(g.CX - R3, g.CY - R3, g.CX + R3, g.CY + R3);
    // DessinerAxes is made to draw the axes of the houses rather than those of the zodiac by
    // lending it the domitudes 0 and 3 pi/2 through the global table. The true longitudes go back
    // straight after.
    const double asc = Positions[11][1], mc = Positions[12][1];
    Positions[11][1] = 0;
    Positions[12][1] = 3 * Pi / 2;
    DessinerAxes(c, g.CX, g.CY, R3, g.R2, 10, float(Pi), g.page ? (g.couleur ? 1 : 0) : 1);
    Positions[11][1] = asc;
    Positions[12][1] = mc;
    PolicePage(c, symboles, 8, g.Trait());
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("2");
    // On the page the wheel nearly touches the top of its frame: the MC label stays inside.
    c.TextOut(g.CX - c.TextWidth(LibelleMC) / 2, g.CY - R3 - (g.page ? int(Round(1.5 * h)) : 3 * h), LibelleMC);
    c.TextOut(g.CX - R3 - c.TextWidth(LibelleAsc), g.CY - h, LibelleAsc);

    // Both rings of glyphs: pointer from the ring to the spread angle, glyph, retrograde disc and
    // label.
    PolicePage(c, symboles, 8);
    if (g.page) ImprimerCouronneSignes(g.CX, g.CY, g.R1, g.R2, float(Pi), 8);
    else DessinerCouronneSignes(c, g.CX, g.CY, g.R1, g.R2, float(Pi), 12);
    PolicePage(c, "Arial", g.page ? 8 : 11, g.Trait(), fsBold);
    c.Brush.Style = bsClear;
    const double rMaisons = g.page ? Round(0.4 * (g.R2 - g.R1) + g.R1) : (g.R1 + g.R2) / 2;
    // Houses are equal here, 30° of domitude each, and the number stands in the middle: house 1 at
    // 15°, house 2 at 45°.
    for (int n = 1; n <= 12; ++n) CentreMvtDomitude(c, g.Point((n - 1) * Pi / 6 + Pi / 12, rMaisons), QString::number(n));
    // Boxes of the natal glyphs and labels, gathered while the natal ring is drawn and then
    // avoided by the directed pointers. The natal ring therefore has to come first.
    std::vector<QRect> ecritsNatals;
    // A directed point's pointer, from its place on the ring to its spread glyph: straight when
    // it meets none of the natal ring's glyphs and labels, else bent to cross that ring at the
    // nearest angle where it passes beside them (a pointer cut around a label would stand the
    // label on it).
    PolicePage(c, symboles, 11);
    // A bent pointer may reach a little beyond Rp, short of its glyph, to pass the natal labels.
    const double finMax = Rg - c.TextHeight("W") / 2.0 - 3;
    const auto cheminDirige = [&](double depart, double arrivee, const std::vector<QRect>& natals) {
        const QPoint a = g.Point(depart, g.R2);
        QPoint b = g.Point(arrivee, Rp);
        // A segment is free when cutting it around the boxes leaves one piece with the same two
        // ends.
        const auto libre = [&](QPoint u, QPoint v) {
            const auto m = MorceauxHorsBoites(u, v, natals, 2);
            return m.size() == 1 && m.front().first == u && m.front().second == v;
        };
        if (libre(a, b)) return std::vector<QPoint>{a, b};
        // Finds the band occupied by the natal boxes, from their nearest to their farthest
        // distance from the centre. A bent pointer changes angle inside or outside that band and
        // crosses it along a radius.
        double dedans = Rp, dehors = g.R2;
        for (const QRect& r : natals) {
            const double dx = std::max({r.left() - g.CX, 0, g.CX - r.right()});
            const double dy = std::max({r.top() - g.CY, 0, g.CY - r.bottom()});
            dedans = std::min(dedans, std::hypot(dx, dy));
            for (const QPoint& k : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                dehors = std::max(dehors, std::hypot(double(k.x() - g.CX), double(k.y() - g.CY)));
        }
        // Three pixels of clearance, without ever going back onto the ring the pointer leaves
        // from.
        dedans = std::max(dedans - 3, g.R2 + 1.0);
        dehors += 3;
        // Natal labels can reach past the usual pointer end. The end is then moved outwards with
        // the band, but no farther than finMax, so that it stops short of the directed glyph.
        if (dehors >= Rp) {
            dehors = std::min(dehors, finMax - 1);
            b = g.Point(arrivee, std::max<double>(Rp, dehors + 1));
        }
        // Across the ring near the glyph's own angle first: the bend inside the ring is a chord
        // that meets nothing, the one outside it stays short.
        const double milieu = depart + std::remainder(arrivee - depart, 2 * Pi) / 2;
        for (const double centre : {arrivee, milieu})
            for (int n = 0; n <= 90; ++n)
                for (int sens : {1, -1}) {
                    // Half-degree steps to both sides, up to 45°. The first free path is taken, so
                    // around a given centre the deviation is the smallest of those tried.
                    const double theta = centre + sens * n * (Pi / 360);
                    const QPoint u = g.Point(theta, dedans), v = g.Point(theta, dehors);
                    if (libre(a, u) && libre(u, v) && libre(v, b)) return std::vector<QPoint>{a, u, v, b};
                }
        // Where every way straight back to the glyph crosses a label (a crowded ring, its outer
        // labels reaching the pointers' ends), across the ring and round its outer edge, along
        // the arc of the pointer's end: a pointer cut around a label would stand the label in
        // its gap.
        const double rb = std::hypot(double(b.x() - g.CX), double(b.y() - g.CY));
        for (const double centre : {arrivee, milieu})
            for (int n = 0; n <= 180; ++n)
                for (int sens : {1, -1}) {
                    const double theta = centre + sens * n * (Pi / 360);
                    const QPoint u = g.Point(theta, dedans);
                    std::vector<QPoint> chemin{a, u, g.Point(theta, rb)};
                    if (!libre(a, u) || !libre(u, chemin.back())) continue;
                    const double ecart = std::remainder(arrivee - theta, 2 * Pi);
                    // The arc is drawn as chords of at most 2° so that it hugs the circle and each
                    // chord can be tested: 9° takes 5 chords of 1.8°. The last one ends exactly on
                    // b.
                    const int pas = std::max(1, int(std::ceil(std::abs(ecart) / (2 * DegVersRad))));
                    bool tenu = true;
                    for (int k = 1; k <= pas && tenu; ++k) {
                        const QPoint w = k == pas ? b : g.Point(theta + ecart * k / pas, rb);
                        tenu = libre(chemin.back(), w);
                        chemin.push_back(w);
                    }
                    if (tenu) return chemin;
                }
        // No free way was found. The straight line is returned, and the drawing below interrupts
        // it at the boxes it meets.
        return std::vector<QPoint>{a, b};
    };
    for (int anneau = 0; anneau < 2; ++anneau) {
        const bool dirige = anneau == 1;
        const double* dom = dirige ? DomDirigees : DomNatales;
        const float* dh = dirige ? DHDirigees : DHNatales;
        const double* vitesse = dirige ? vitessesDirigees : vitessesNatales;
        const int rGlyphe = dirige ? Rg : Rn;
        PolicePage(c, "Arial", g.page ? 6 : 7, clBlack);
        // The widest label this ring writes: degrees in the sign, or hour distances.
        const int largeurLabel = c.TextWidth(mode == 1 ? "-5.73" : g.page ? "21°22" : "21°11");
        const int hauteurLabel = c.TextHeight("9");
        const int rLabel = dirige ? int(Round(1.08 * Rg + largeurLabel / 2.0))
                                  : int(Round(1.1 * Rn + largeurLabel / 2.0));
        // Spread again for the radius and fonts of this surface: labels side by side at any
        // slant clear each other a box's diagonal apart, glyphs their own width apart.
        PolicePage(c, symboles, 11);
        // An angle is a length divided by the radius. A label of 30 by 11 pixels at radius 270
        // needs (31.95 + 2) / 270 = 0.126 radian, about 7.2°, more than the 6.5° the directed ring
        // starts from. With no labels, the huge divisor makes that term vanish and glyph width
        // alone decides.
        const float besoin = static_cast<float>(std::max(
            (std::hypot(largeurLabel, hauteurLabel) + 2) / (mode == 2 ? 1e9 : rLabel),
            (c.TextWidth("W") + c.TextWidth("a") / 2 + 4.0) / rGlyphe));
        const float separation = std::max(dirige ? EcartDiriges : EcartNatals, besoin);
        auto jeu = EtalerLabels(calcules, dom, separation);
        // The axes cross both rings: each glyph and its label stay in the quarter of the sky
        // their point stands in, clear of its axes (a glyph's box reaches its retrograde disc).
        {
            const int rond = g.page ? 8 : 2;
            // Half the diagonal of the glyph with its disc, so that the margin holds at any slant
            // of the axis.
            const double glyphe = std::hypot(c.TextWidth("W") / 2.0 + 2 + rond, c.TextHeight("W") / 2.0);
            PolicePage(c, "Arial", g.page ? 6 : 7, clBlack);
            const double etiquette = mode == 2 ? 0 : std::hypot(largeurLabel / 2.0, hauteurLabel / 2.0);
            const double marge = std::max((glyphe + 2) / rGlyphe, (etiquette + 2) / rLabel);
            std::vector<double> places;
            for (const auto& [angle, p] : jeu) places.push_back(dom[p]);
            // The places are passed in the order of `jeu` and copied back by the same index. If
            // the points cannot be held between the axes, the call reports it and the first spread
            // stands.
            if (EtalerEntreBarrieres(places, separation, {0, Pi / 2, Pi, 3 * Pi / 2}, marge))
                for (size_t k = 0; k < jeu.size(); ++k) jeu[k].first = places[k];
        }
        for (const auto& [angle, p] : jeu) {
            // The boxes of this point's glyph and label: its pointer stops short of them, and
            // passes behind the natal ring's.
            const auto boiteCentree = [&](QPoint q, const QString& t) {
                // Must place the box exactly as CentreMvtDomitude places the text, and be measured
                // in the font used for drawing; that is why the font is switched before both
                // boxes.
                return QRect(QPoint(q.x() - c.TextWidth(t) / 2, q.y() - c.TextHeight(t) / 2), QSize(c.TextWidth(t), c.TextHeight(t)));
            };
            std::vector<QRect> propres;
            PolicePage(c, symboles, 11);
            propres.push_back(boiteCentree(g.Point(angle, rGlyphe), QChar::fromLatin1(GlyphePoint[p])));
            PolicePage(c, "Arial", g.page ? 6 : 7, clBlack);
            // The label gives the point's true domitude or hour distance, not the angle to which
            // its glyph was pushed.
            const QString libelle = label(dom[p], dh[p]);
            if (!libelle.isEmpty()) propres.push_back(boiteCentree(g.Point(angle, rLabel), libelle));
            std::vector<QRect> evitees = propres;
            if (dirige) evitees.insert(evitees.end(), ecritsNatals.begin(), ecritsNatals.end());
            else ecritsNatals.insert(ecritsNatals.end(), propres.begin(), propres.end());
            if (dirige) {
                // The path is chosen against the natal boxes, then cut around this point's own
                // boxes as well when drawn.
                const std::vector<QPoint> chemin = cheminDirige(dom[p], angle, ecritsNatals);
                if (g.page) {
                    for (size_t k = 0; k + 1 < chemin.size(); ++k)
                        for (const auto& [m1, m2] : MorceauxHorsBoites(chemin[k], chemin[k + 1], evitees, 1))
                            TracerLigne(c, m1.x(), m1.y(), m2.x(), m2.y(), 12, 4, clBlack, 1);
                } else {
                    c.Pen.Color = CouleurTrait;
                    c.Pen.Width = 1;
                    c.Pen.Style = psDot;
                    for (size_t k = 0; k + 1 < chemin.size(); ++k) LigneHorsBoites(c, chemin[k], chemin[k + 1], evitees, 1);
                }
            } else {
                c.Pen.Color = g.page ? clBlack : CouleurTrait;
                c.Pen.Width = g.page ? 2 : 1;
                c.Pen.Style = psSolid;
                // The natal pointer leaves the ring along the radius of the true place, then
                // slants from 1.1 to 1.25 R2 towards the spread angle.
                const QPoint coude = g.Point(dom[p], Round(1.1 * g.R2));
                LigneHorsBoites(c, g.Point(dom[p], g.R2), coude, evitees, 1);
                LigneHorsBoites(c, coude, g.Point(angle, Round(1.25 * g.R2)), evitees, 1);
            }
            c.Pen.Style = psSolid;
            c.Pen.Width = 1;
            PolicePage(c, symboles, 11, g.CouleurPoint(p));
            c.Brush.Style = bsClear;
            const QPoint q = g.Point(angle, rGlyphe);
            const QString glyphe = QChar::fromLatin1(GlyphePoint[p]);
            CentreMvtDomitude(c, q, glyphe);
            // A negative speed marks retrograde movement with a disc at the glyph's lower right.
            // In real movement the directed ring uses the speeds of the directed moment.
            if (vitesse[p] < 0) {
                const int wg = c.TextWidth(glyphe), hg = c.TextHeight(glyphe);
                DessinerRond(c, q.x() + wg / 2 + 2, q.y() + hg / 4, g.page ? 8 : 2, g.CouleurPoint(p));
            }
            const QString l = label(dom[p], dh[p]);
            if (!l.isEmpty()) {
                PolicePage(c, "Arial", g.page ? 6 : 7, clBlack);
                c.Brush.Style = bsClear;
                CentreMvtDomitude(c, g.Point(angle, rLabel), l);
            }
        }
    }

    // The grid's legend: directed points across, natal points down.
    PolicePage(c, symboles, g.policeGrille);
    c.Brush.Style = bsClear;
    const int yLegende = g.y0 + int(Round(15.5 * g.cell));
    for (int k = 0; k < 13; ++k) {
        const int p = PointColonne(k);
        c.Font.Color = g.CouleurPoint(p);
        CentreMvtDomitude(c, {g.x0 + k * g.cell + g.cell / 2, yLegende}, QChar::fromLatin1(GlyphePoint[p]));
    }
    for (int j = 0; j < 15; ++j) {
        c.Font.Color = g.CouleurPoint(j + 1);
        CentreMvtDomitude(c, {g.x0 - g.cell / 2, g.y0 + j * g.cell + g.cell / 2}, QChar::fromLatin1(GlyphePoint[j + 1]));
    }
    const int wa = c.TextWidth("a");
    PolicePage(c, "Arial", 8, g.Trait());
    c.Brush.Style = bsClear;
    const int hA = c.TextHeight("A");
    c.TextOut(g.x0 - g.cell, g.y0 - g.cell - (g.page ? hA / 2 : 0), "Natales");
    c.TextOut(g.x0 + 14 * g.cell + wa, yLegende - hA / 2, QString::fromUtf8("Dirigées"));
    c.TextOut(g.x0 + 24 * g.cell, yLegende - hA / 2, dateLocale);
    if (g.page) c.TextOut(g.x0 + 24 * g.cell, yLegende - hA / 2 - int(Round(1.5 * hA)),
                          "Arc dir. : " + VersQ(FormaterDegresMinutes(Arc * RadVersDeg)));

    // The grid's cells and the inner disc, cleared.
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = g.Trait();
    // The filled shapes wipe what lies beneath them, so this has to precede the marks in the cells
    // and the aspect lines across the disc.
    c.Brush.Style = bsSolid;
    c.Brush.Color = g.page ? clWhite : CouleurFond;
    if (!g.page) c.Rectangle(g.x0, g.y0, g.x0 + 13 * g.cell, g.y0 + 15 * g.cell);
    c.Ellipse(g.CX - g.R1, g.CY - g.R1, g.CX + g.R1, g.CY + g.R1);
    c.Pen.Color = g.page ? clBlack : CouleurSecondaire;
    // On screen the rectangle above has already drawn the closing edges; on paper no rectangle is
    // drawn, so the loops run one line further.
    for (int k = 0; k <= 15; ++k)
        if (g.page || k < 15) Ligne(c, g.x0, g.y0 + k * g.cell, g.x0 + 13 * g.cell, g.y0 + k * g.cell);
    for (int k = 0; k <= 13; ++k)
        if (g.page || k < 13) Ligne(c, g.x0 + k * g.cell, g.y0, g.x0 + k * g.cell, g.y0 + 15 * g.cell);

    // Aspects in mundo, directed x natal: the parallel of hour distances, then the first aspect
    // of domitudes within 1 degree, with its line across the inner disc.
    for (auto& ligne : Grille)
        for (QString& cellule : ligne) cellule.clear();
    // Pen width for the aspect lines: heavier on paper, and thinner on low screens.
    const int epaisseur = g.page ? 5 : (HauteurEcran() < 800 ? 1 : 2);
    for (int k = 0; k < 13; ++k) {
        const int i = PointColonne(k);
        if (!calcules[i]) continue;
        for (int j = 1; j <= 15; ++j) {
            // The natal angles are never marked as computed, yet their domitudes are set, so they
            // are let through by number. As directed points they do not appear, since PointColonne
            // skips 11 and 12.
            if (!calcules[j] && j != 11 && j != 12) continue;
            QString& cellule = Grille[j - 1][k];
            const QPoint centre(g.x0 + k * g.cell + g.cell / 2, g.y0 + (j - 1) * g.cell + g.cell / 2);
            int largeurMarque = 0;
            // The tolerance is one degree of domitude in hours: 2.997 against 3.050 differs by
            // 0.053 and counts. Domitudes above pi lie above the horizon, so points on opposite
            // sides of it get the second mark.
            if (std::fabs(DHDirigees[i] - DHNatales[j]) <= 0.067) {
                const bool contre = (DomDirigees[i] > Pi) != (DomNatales[j] > Pi);
                cellule += CarAnsi(contre ? 0xD6 : 0xD5);
                PolicePage(c, symboles, g.policeGrille - 3, g.page && !g.couleur ? clBlack : clRed);
                c.Brush.Style = bsClear;
                const QString m = CarAnsi(contre ? 0xD6 : 0xD5);
                largeurMarque = c.TextWidth(m) + 1;
                c.TextOut(g.x0 + (k + 1) * g.cell - largeurMarque, g.y0 + (j - 1) * g.cell, m);
            }
            double sep = NormaliserAngle(DomDirigees[i] - DomNatales[j] + 2 * Pi);
            // Folds the separation into 0 to pi: 350° and 20° are first 330° apart, then 30°.
            if (sep > Pi) sep = 2 * Pi - sep;
            for (int e : EntreesAspects) {
                if (std::fabs(sep - AnglesAspects[e + 1]) > OrbeMonde) continue;
                const TColor couleur = g.CouleurAspect(e);
                // Entry 0 gets its glyph but no line; the others join the two places on the edge
                // of the inner disc.
                if (e != 0) {
                    const QPoint a = g.Point(DomDirigees[i], g.R1), b = g.Point(DomNatales[j], g.R1);
                    const int tiret = e == 4 ? (g.page ? 12 : 3) : e == 8 ? (g.page ? 60 : 14) : (g.page ? 10 : 0);
                    TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, couleur, e == 4 || e == 8 ? 1 : 0);
                }
                const QString a = CarAnsi(static_cast<unsigned char>(186 + e));
                cellule += a;
                PolicePage(c, symboles, g.policeGrille, couleur);
                c.Brush.Style = bsClear;
                if (largeurMarque == 0) {
                    CentreMvtDomitude(c, centre, a);
                    break;
                }
                // Beside the parallel's mark in the cell's top right corner, not under it.
                int taille = g.policeGrille;
                while (taille > 4 && c.TextWidth(a) + largeurMarque + 2 > g.cell) PolicePage(c, symboles, --taille, couleur);
                // Width left of the parallel's mark, within which the aspect glyph, reduced if
                // necessary, is centred.
                const int libre = g.cell - largeurMarque;
                c.TextOut(g.x0 + k * g.cell + std::max(1, (libre - c.TextWidth(a)) / 2),
                          centre.y() - c.TextHeight(a) / 2, a);
                break;
            }
        }
    }
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
}

void TFormMvtDomitude::RemplirTable()
{
    NewGrid->ClearAll();
    // One row remains when there are no directions; its cells stay empty.
    NewGrid->SetRowCount(std::max<int>(1, int(Directions.size())));
    for (int r = 0; r < int(Directions.size()); ++r) {
        const TDirectionMundo& d = Directions[r];
        NewGrid->SetCells(0, r, GlypheMvtDomitude(d.P1) + " " + QString::fromUtf8(d.Aspect.c_str()) + " " + GlypheMvtDomitude(d.P2));
        NewGrid->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(d.L1)));
        NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(d.L2)));
        NewGrid->SetCells(3, r, VersQ(JdVersDate(d.Jour)));
        NewGrid->SetCells(4, r, GlypheMvtDomitude(d.P1) + QString::fromLatin1("/\xB0") + GlypheMvtDomitude(d.TermeCible));
        // The exact day, as a plain number, goes into a column of no width. The visible date in
        // column 3 is text.
        NewGrid->SetCells(7, r, QString::number(d.Jour, 'f', 5));
    }
    NewGrid->update();
}

// PositionsTransit turns the shifted moment into a date in the field, and ReCalculer then reads
// that date back. JDd therefore ends on the moment matching a whole calendar date, not exactly on
// the old value plus the step.
void TFormMvtDomitude::BtnPlus1HClick(double pas)
{
    JDd += pas;
    PositionsTransit();
    ReCalculer();
}

void TFormMvtDomitude::SpeedButton1Click()
{
    MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
    ButtonCalculClick();
}

void TFormMvtDomitude::RadioGroupTypeTermesClick(int item)
{
    termes.Choisir(item == 0);
    // The rulers of the terms appear in the Ascendant and MC labels and in the table's last
    // visible column, so both the wheel and the directions are computed again.
    ReCalculer();
}

void TFormMvtDomitude::RadioGroupTypeClick(int item)
{
    MouvementReel = item == 0 ? 1 : 0;
    // Changing the type of movement goes back to the birth moment, hence an arc of 0.
    JDd = Theme.JourJulien;
    PositionsTransit();
}

// Mode 0 writes domitudes, 1 hour distances and 2 nothing.
void TFormMvtDomitude::ChoisirModeLabels(uint8_t mode)
{
    ModeLabels = mode;
    ReCalculer();
}

void TFormMvtDomitude::ButtonImprimerClick()
{
    // Computes again from the date field before anything is printed, so that the wheel, the age
    // and the table agree with the date in the heading.
    ButtonCalculClick();
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    // Nothing has been drawn yet, so declining the print job leaves no page behind.
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    const int Hh = PH / 2, gauche = PW / 20, haut = PH / 20, droite = PW - PW / 35;
    // On a page 7000 high, the upper frame runs from 350 to 4900 and the one for the table from
    // there to 6650.
    const int basHaut = int(Round(1.3 * Hh)) + haut;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(gauche, haut, droite, basHaut);
    TGeometrie g;
    g.page = true;
    g.couleur = ImpressionCouleur;
    // The wheel is centred in a square of half the page height against the right edge. Its outer
    // radius comes to about 0.438 of that square's side, which leaves room around it.
    g.CX = PW - Hh / 2;
    g.CY = Hh / 2 + haut;
    g.R1 = int(Round(0.133 * Hh));
    g.R2 = int(Round(1.33 * g.R1));
    PolicePage(c, VersQ(NomPoliceSymboles), 9);
    // The same cell as on screen, reduced by a tenth, and measured in the symbol font set just
    // before.
    g.cell = int(Round(0.9 * Round(1.3 * c.TextHeight(CarAnsi(0xBA)))));
    g.x0 = gauche + 2 * g.cell;
    g.y0 = basHaut - 17 * g.cell;
    g.policeGrille = 9;
    DessinerRoue(c, g);

    auto ligne = [&](int k, const QString& t, bool gras) {
        PolicePage(c, "Arial", 9, clBlack, gras ? fsBold : 0);
        c.Brush.Style = bsClear;
        c.TextOut(gauche + g.cell, haut + k * g.cell, t);
    };
    c.Brush.Style = bsClear;
    EcrireEnTetePage(c, EnTeteDuTheme(), gauche + g.cell, haut + g.cell, g.cell, {.titre = 9, .lignes = 9});
    ligne(5, "Thème directionnel pour le", true);
    ligne(6, MaskEditDate->text() + " (" + ageTexte + ")", false);
    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    const int hA = c.TextHeight("A");
    const int yDirigees = g.y0 + int(Round(15.5 * g.cell)) - hA / 2;
    const QString textes[3] = {VersQ(termes.Libelle()), "Domitudes Placidus ", QString::fromUtf8("Orbe : 1° ")};
    for (int k = 0; k < 3; ++k)
        c.TextOut(droite - c.TextWidth(textes[k] + "xx"), yDirigees - (2 - k) * int(Round(1.5 * hA)), textes[k]);

    // The ecliptic directions around the date, in two column groups, continued on further
    // pages with the same headings when they do not fit.
    const int bas = int(Round(0.95 * PH));
    PolicePage(c, "Arial", 9);
    const int w = c.TextWidth("A"), h = c.TextHeight("A"), pas = int(Round(1.4 * h));
    PolicePage(c, VersQ(NomPoliceSymboles), 9);
    // The date is in Arial between symbol-font columns; half the difference in height lowers it to
    // the middle of the row. With heights of 40 and 30 the shift is 5.
    const int dy = int(Round((c.TextHeight("A") - h) / 2.0));
    const int x1 = gauche + 2 * w, x2 = PW / 2 + 6 * w;
    const int decal[5] = {0, 8 * w, 15 * w, 22 * w, 31 * w};
    const char* const entetes[5] = {"Direction", "Long P1", "Long P2", "    Date", "Terme"};
    int boiteHaut = basHaut;
    size_t suivante = 0;
    const size_t n = Directions.size();
    // The first pass always runs, so the frame and headings are printed even without directions.
    // Later passes need rows left over, and each takes at least one, so the loop ends.
    for (bool premiere = true; premiere || suivante < n; premiere = false) {
        if (!premiere) {
            imprimante.NewPage();
            boiteHaut = haut;
        }
        c.Pen.Color = clBlack;
        c.Pen.Width = 2;
        c.Brush.Style = bsClear;
        c.Rectangle(gauche, boiteHaut, droite, bas);
        PolicePage(c, "Arial", 9, clBlack, fsBold);
        c.Brush.Style = bsClear;
        c.TextOut(x1, boiteHaut + pas, "Directions dans le zodiaque circonscrites à la date du " + MaskEditDate->text());
        const int yEntetes = boiteHaut + pas + int(Round(1.3 * pas));
        const int y0 = yEntetes + int(Round(1.4 * pas));
        // The rows that fit above the frame, the last one with a little room below it.
        const size_t parGroupe = size_t(std::max(1, (bas - y0 - pas) / pas + 1));
        const size_t reste = n - suivante;
        // A page that holds them all splits them as (count div 2) + 1 on the left.
        const size_t gaucheN = reste <= 2 * parGroupe ? std::min(reste, reste / 2 + 1) : parGroupe;
        const size_t droiteN = std::min(reste - gaucheN, parGroupe);
        for (int gr = 0; gr < 2; ++gr)
            for (int k = 0; k < 5; ++k) c.TextOut((gr ? x2 : x1) + decal[k], yEntetes, entetes[k]);
        for (size_t i = 0; i < gaucheN + droiteN; ++i) {
            const size_t row = suivante + i;
            const int xg = i < gaucheN ? x1 : x2;
            const int y = y0 + int(i < gaucheN ? i : i - gaucheN) * pas;
            for (int k = 0; k < 5; ++k) {
                const bool glyphes = k != 3;
                PolicePage(c, glyphes ? VersQ(NomPoliceSymboles) : QString("Arial"), 9);
                c.Brush.Style = bsClear;
                // The text is taken from the on-screen grid, visible or not, so the grid must have
                // been filled by RemplirTable first.
                c.TextOut(xg + decal[k], y + (glyphes ? 0 : dy), NewGrid->Cells(k, int(row)));
            }
        }
        suivante += gaucheN + droiteN;
    }
    travail.Terminer();
}

void TFormMvtDomitude::keyPressEvent(QKeyEvent* e)
{
    // Escape, F1, and Ctrl+C copying the wheel out to its outer circle.
    const int H = Image1->height(), W = Image1->width();
    const int R2 = int(Round(1.33 * Round(0.133 * H)));
    // The base class receives the key only when the shared handler did not use it. The copied
    // radius is a quarter larger than the outer circle, to include the labels written around it.
    if (!ToucheFenetreRoue(*this, e, "DirectionsPtolemee.htm", Image1->Canvas(),
                               int(Round(W - 2.6 * R2)), H / 2, int(Round(1.25 * Round(2.475 * R2)))))
        QWidget::keyPressEvent(e);
}
