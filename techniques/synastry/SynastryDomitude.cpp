/*
 * Draws two charts on one wheel of twelve equal houses, chart 2 outside and chart 1 inside, each
 * point placed by its domitude under the method picked in a panel, beside a grid of the aspects
 * between them. The constructor makes chart 2 current and computes it; choosing a method then
 * draws chart 2 before chart 1 is computed, because both computations go through the same global
 * tables. Chart 2's domitudes stand in column 7 of Positions and chart 1's in column 1. Columns 6
 * and 4 keep a copy of chart 2 for printing, which reuses the screen's results instead of
 * computing them again.
 */
#include "SynastryDomitude.h"
#include "core/ActionProtegee.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Synastry.h"
#include "techniques/domitudes/Domitude.h"
#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


namespace {
// Indexed by ChoixDomitude, 1 to 3; index 0 stands for no method chosen, the state in which
// printing and copying return at once.
const char* const NomsMethodes[4] = {"", "Placidus", "Regiomontanus", "Campanus"};


// The grid's points: 1 to 10, then the North Node, the Black Moon and the Part of Fortune.
int PointGrille(int i) { return i <= 10 ? i : i + 2; }

// Points that get a domitude; the others (the angles, points 22 and above) stay off the wheel.
bool AvecDomitude(int p) { return (p >= 1 && p <= 10) || (p >= 13 && p <= 21); }

}  // namespace

// Angles go in as radians. The callers read the result as radians too, 30° to a house: 215.4° lies
// 5.4° into house 8.
double DomitudeSynastrie(uint8_t methode, double ramc, double phi, double alpha, double delta)
{
    // The right ascension of the MC, the latitude and the point's right ascension and declination
    // must all belong to the same chart, as nothing here can tell them apart.
    return DomitudeParMethode(methode, ramc, phi, alpha, delta);
}

// Builds the menu, the picture and the method panel, then leaves chart 2 computed in the shared
// tables. Nothing is drawn until a method is chosen.
TFormSynDom::TFormSynDom(QWidget* parent, const TPremierTheme& premier)
    : QWidget(parent, Qt::Window), premier_(premier)
{
    // Qt deletes the window once its close is accepted, so a pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Synastrie en domitude"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    auto item = [this](const char* nom, const char* titre, void (TFormSynDom::*action)()) {
        QAction* a = MainMenu1->addAction(QString::fromUtf8(titre));
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    Fermer1 = item("Fermer1", "Fermer", &TFormSynDom::Fermer1Click);
    Imprimer1 = item("Imprimer1", "Imprimer", &TFormSynDom::Imprimer1Click);
    Copierthme1 = item("Copierthme1", "Copier thème", &TFormSynDom::Copierthme1Click);
    // Nothing to print or copy before the method is chosen.
    Imprimer1->setEnabled(false);
    Copierthme1->setEnabled(false);
    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);

    PanelChoixDomitude =
        PanneauChoixDomitude(zone, QStringLiteral("   Choix  domitude   "), RadioGroupDomitude, BtnChoixDomitude);
    connect(BtnChoixDomitude, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnChoixDomitudeClick(); }); });

    const QSize surface = OccuperEcran(this, MainMenu1);
    const int W = surface.width(), H = surface.height();
    // The picture takes its full size before any drawing, since DessinerTheme derives each radius
    // from the picture's height.
    Image1->SetSize(W, H);
    PanelChoixDomitude->move((W - PanelChoixDomitude->width()) / 2, (H - PanelChoixDomitude->height()) / 2);
    // Half a turn puts the Ascendant, angle 0 of the wheel, on the left.
    Start = static_cast<float>(Pi);
    // The first pass of CalculerDomitudes does not compute a chart: it takes the sidereal time,
    // right ascensions and declinations this computation leaves, so chart 2 has to be the current
    // one here.
    FicheCourante = FicheSecondTheme;
    CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
    CopierRadix();
}

TFormSynDom::~TFormSynDom()
{
}

void TFormSynDom::BtnChoixDomitudeClick()
{
    // The button's id counts from 0 and the methods from 1, so id 0 gives method 1, Placidus. With
    // no button checked Qt returns -1, which gives 0.
    ChoixDomitude = static_cast<uint8_t>(RadioGroupDomitude->checkedId() + 1);
    PanelChoixDomitude->hide();
    DessinerTheme();
}

// Fills column PlIndex of Positions with domitudes: 7 for chart 2, 1 for chart 1. The call with 7
// has to come first, because it uses the chart already in the shared tables, while the call with 1
// replaces that chart, and FicheCourante with it, by chart 1. Each call also spreads the glyphs of
// its own ring.
bool TFormSynDom::CalculerDomitudes(uint8_t PlIndex)
{
    double phi;
    if (PlIndex == 7) {
        // The record holds the latitude as sexagesimal text; it becomes decimal degrees, then
        // radians for the domitude formula.
        LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
        phi = LatitudeLieu * DegVersRad;
    } else {
        // Chart 1 is rebuilt from its universal-time Julian day rather than from its written date
        // and hour, so its own time zone plays no part.
        const double jd = premier_.jdUT;
        const std::string& latitude = premier_.fiche.Lat;
        const std::string& longitude = premier_.fiche.Long;
        FicheCourante.Date = EcrireDateInstant(jd, TDateInstant::Barres, THeureInstant::HMS);
        FicheCourante.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
        LatitudeLieu = SexaVersDecimal(TexteVersReel(latitude));
        // Written back in the record's sexagesimal form with two decimals, so 48.5° goes in as
        // 48.30. The longitude below has one more character of width for its third digit of
        // degrees.
        FicheCourante.Lat = FormaterReel(DecimalVersSexa(LatitudeLieu), 6, 2);
        phi = LatitudeLieu * DegVersRad;
        FicheCourante.Long = FormaterReel(DecimalVersSexa(SexaVersDecimal(TexteVersReel(longitude))), 7, 2);
        // The date and hour just written are already in universal time, so the zone must be zero
        // or the chart would be shifted by the zone's offset.
        FicheCourante.Fuseau = "0";
        CalculerThemeCourant(static_cast<float>(6 * DegVersRad));
        // The computation leaves chart 1's speeds in column 3. They are copied to column 5, where
        // the inner ring looks for its retrogrades.
        for (int p = 1; p <= 29; ++p)
            if (PointsAffiches.test(p)) Positions[p][5] = Positions[p][3];
        // The outer Moon's domitude, saved by the pass for chart 2, is put back after the
        // recomputation, because Aspects still reads column 7 for chart 2.
        Positions[2][7] = luneExterieure;
    }
    const double cosEps = std::cos(Obliquite);
    // Slot 12 carries the right ascension of the MC, that is the sidereal time turned from degrees
    // into radians. The domitude loop skips point 12 itself.
    AscDroites[12] = static_cast<float>(TempsSideral * DegVersRad);
    AscDroites[13] = AscDroitesNoeuds[1];
    Declinaisons[13] = DeclinaisonsNoeuds[1];
    AscDroites[14] = AscDroitesNoeuds[3];
    Declinaisons[14] = DeclinaisonsNoeuds[3];
    // Read before the loop below, which overwrites column 1 with domitudes when chart 1 is
    // computed.
    const double lambda = Positions[15][1];
    // Right ascension of a point on the ecliptic. The arctangent only covers -90° to 90°, so half
    // a turn is added when the cosine of the longitude is negative: with an obliquity of 23.4°,
    // longitude 120° first gives about -57.8°, then 122.2°, in the same quadrant as the longitude.
    double alpha = std::atan(std::tan(lambda) * cosEps);
    if (std::cos(lambda) < 0) alpha += Pi;
    AscDroites[15] = static_cast<float>(NormaliserAngle(alpha));
    for (int p = 1; p <= 21; ++p) {
        if (!AvecDomitude(p)) continue;
        Positions[p][PlIndex] = DomitudeSynastrie(ChoixDomitude, AscDroites[12], phi, AscDroites[p], Declinaisons[p]);
    }
    // Chart 2's domitudes and speeds are copied to columns 6 and 4 while they are still in place:
    // computing chart 1 next replaces the speeds in column 3, and Imprimer1Click needs both again.
    if (PlIndex == 7) {
        NbGlyphesExterieur = EtalerAstresTheme2(7, static_cast<float>(7 * DegVersRad));
        luneExterieure = Positions[2][7];
        for (int p = 1; p <= 29; ++p)
            if (PointsAffiches.test(p)) {
                Positions[p][6] = Positions[p][7];
                Positions[p][4] = Positions[p][3];
            }
    } else {
        // The inner glyphs are spread by a wider angle because their circle is smaller. With R2 at
        // 166 pixels, 8.5° at R5 (241) is about 36 pixels, and 7° at R8 (340) about 42.
        EtalerAstresTheme1(static_cast<float>(8.5 * DegVersRad));
    }
    return true;
}

// Draws what both charts share: the crown, the house numbers, the angles' names and the cusp
// lines. It also writes an equal-house frame into the shared Cuspides and into column 1 of points
// 11 and 12, so the chart's real cusps are gone from there afterwards.
void TFormSynDom::DessinerRoue(TCanvas& c, bool papier, int X, int Y, int r1, int r2, int r10)
{
    // This shared flag is up only while the crown is drawn, so that it does not carry over to
    // other wheels.
    RoueDomitudes = true;
    if (papier) ImprimerCouronneSignes(X, Y, r1, r2, Start, 12);
    else DessinerCouronneSignes(c, X, Y, r1, r2, Start, 7);
    RoueDomitudes = false;
    c.Pen.Color = papier && !ImpressionCouleur ? clBlack : clRed;
    c.Pen.Width = papier ? 4 : 2;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Ellipse(X - r10, Y - r10, X + r10, Y + r10);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = papier ? 9 : 10;
    c.Font.Style = fsBold;
    c.Font.Color = papier ? clBlack : CouleurTrait;
    // The numbers sit slightly inside the middle of the crown: for r1 = 100 and r2 = 125 the
    // middle is 112.5 and the numbers go at 110.
    const int rN = Arrondi(0.1 * (r1 - r2) + (r1 + r2) / 2.0);
    for (int i = 0; i <= 11; ++i) {
        const QString t = QString::number(i + 1);
        // The extra 15° centres each number in its house: house 1 covers 0° to 30° from Start and
        // its number stands at 15°.
        const QPoint p = PointRoue(X, Y, rN, i * Pi / 6 + Start + Pi / 12);
        c.TextOut(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(QStringLiteral("1")) / 2, t);
    }
    c.Font.Style = 0;
    // On this wheel the Ascendant is at 0° and the MC at 270°, exactly where the loop below puts
    // cusps 1 and 10, since (10 - 1) × 30 = 270.
    Positions[11][1] = 0;
    Positions[12][1] = 3 * Pi / 2;
    for (int i = 1; i <= 12; ++i) Cuspides[i] = static_cast<float>((i - 1) * 30 * DegVersRad);
    EcrireNomsAngles(c, X, Y, Arrondi(1.08 * r10), Start);
    c.Pen.Color = papier && !ImpressionCouleur ? clBlack : clRed;
    c.Pen.Width = papier ? 4 : 2;
    for (int i = 1; i <= 12; ++i) LigneRadiale(c, X, Y, r2, r10, Cuspides[i] + Start);
}

// Draws the whole screen picture from a blank background. The outer ring is drawn between the two
// computations, because its retrograde marks read column 3, which holds chart 2's speeds only
// until chart 1 is computed.
void TFormSynDom::DessinerTheme()
{
    const int H = Image1->Picture().height(), W = Image1->Picture().width();
    // Every radius follows from the height. For H = 1000, R1 is 133, R2 166 and R10 398, so the
    // wheel is just under 800 pixels across and stands at the right, leaving the left side to the
    // grid.
    R1 = Arrondi(0.133 * H);
    R2 = Arrondi(1.25 * R1);
    R3 = Arrondi(1.1 * R2);
    R4 = Arrondi(1.3 * R2);
    R5 = Arrondi(1.45 * R2);
    R6 = Arrondi(1.67 * R2);
    R7 = Arrondi(1.89 * R2);
    R8 = Arrondi(2.05 * R2);
    R9 = Arrondi(2.28 * R2);
    R10 = Arrondi(2.4 * R2);
    xc = W - Arrondi(1.25 * R10);
    yc = H / 2;
    // Half-size of the area around the wheel, kept for Copierthme1Click; it goes past the angles'
    // names, which are written at 1.08 R10.
    S = Arrondi(1.1 * R10);
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 11;
    c.Font.Style = fsBold;
    c.Font.Orientation = 0;
    c.Font.Color = CouleurTrait;
    const int h = c.TextHeight("A");
    c.TextOut(5, h, "Synastrie en domitude");
    c.Font.Style = 0;
    c.TextOut(5, 2 * h, VersQ(TitreTheme + " (Extérieur) vs  " + premier_.titre + " (Intérieur)"));
    c.TextOut(5, 3 * h, VersQ(std::string("Domitudes ") + NomsMethodes[ChoixDomitude]));
    DessinerRoue(c, false, xc, yc, R1, R2, R10);

    if (!CalculerDomitudes(7)) return;
    DessinerPlanetesExterieur(c, xc, yc, R2, R7, R8, R9, 13, Start);
    if (!CalculerDomitudes(1)) return;
    DessinerPlanetesInterieur(c, xc, yc, R2, R3, R4, R5, R6, 13, Start);
    Aspects(c, xc, yc, R1);
    Image1->update();
    // From here on the tables and radii that printing and copying rely on are filled.
    Imprimer1->setEnabled(true);
    Copierthme1->setEnabled(true);
}

namespace {

// One glyph of a ring: its letter, the retrograde mark and the degree within its house, the degree
// at the nearest free place to `rDegre` along `angle` about (X, Y).
void GlypheDomitude(TCanvas& c, bool papier, int p, QPoint coin, int hw, int hh, bool retrograde, int X, int Y,
                    int rDegre, double angle, double domitude, int taille)
{
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = taille;
    c.Font.Color = papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
    c.Brush.Style = bsClear;
    // The callers measure hw and hh as half the size of an "A" in the symbol font, so the text
    // starts at the centre less those halves.
    c.TextOut(coin.x() - hw, coin.y() - hh, CarAnsi(static_cast<unsigned char>(GlyphePoint[p])));
    if (retrograde) {
        c.Pen.Style = psSolid;
        if (papier) {
            // The mark is a character of the symbol font, so it has to be written before the font
            // changes to Arial for the degree.
            c.TextOut(coin.x() - hw + Arrondi(1.9 * hw), coin.y() - hh, "@");
        } else {
            c.Brush.Style = bsSolid;
            c.Brush.Color = CouleurPointEcran[p];
            DessinerRond(c, coin.x() - hw + Arrondi(2.2 * hw), coin.y() - hh + 2 * hw, 2, CouleurPointEcran[p]);
            c.Brush.Style = bsClear;
        }
    }
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 7;
    c.Font.Color = papier ? clBlack : CouleurTrait;
    // Only the degree inside the house is written: a domitude of 215.4° gives 5.4°, the house
    // being read from the wheel.
    const QString texte = VersQ(FormaterDegreSeul(std::fmod(domitude / DegVersRad, 30.0)));
    const int dw = c.TextWidth(QString::fromUtf8("21°")) / 2, dh = c.TextHeight("9") / 2;
    const QPoint degre = PlaceLibreSurAnneau(c, X, Y, rDegre, angle, dw, dh, texte);
    c.TextOut(degre.x() - dw, degre.y() - dh, texte);
}

// The centre of one glyph of a ring wanted at `rayon` along `angle` about (X, Y): the cusp lines
// and the outer ring's pointers cross the rings, so the glyph with its retrograde mark takes the
// nearest free place along its ring, and its pointer and degree turn to it.
QPoint PlaceGlypheDomitude(TCanvas& c, bool papier, int p, int X, int Y, int rayon, double angle, int hw, int hh,
                           bool retrograde, int taille)
{
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = taille;
    const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
    // The rectangle is relative to the glyph's centre and covers the letter even when it is larger
    // than the "A" that hw and hh come from.
    QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre)));
    // These offsets must stay equal to those GlypheDomitude draws the mark with, or the place
    // found would not cover it. On screen the dot of radius 2 gets a square of 7 pixels, 3 on each
    // side of its centre.
    if (retrograde)
        etendue |= papier ? QRect(-hw + Arrondi(1.9 * hw), -hh, c.TextWidth("@"), c.TextHeight("@"))
                          : QRect(-hw + Arrondi(2.2 * hw) - 3, -hh + 2 * hw - 3, 7, 7);
    return PlaceLibreSurAnneau(c, X, Y, rayon, angle, hw, hh, lettre, etendue);
}

}  // namespace

// Draws chart 2's points from the spread set EtalerAstresTheme2 left, with domitudes in column 7
// and speeds in column 3.
void TFormSynDom::DessinerPlanetesExterieur(TCanvas& OutPut, int X, int Y, int r2, int r7, int r8, int r9,
                                            int FontSize, float depart)
{
    TCanvas& c = OutPut;
    const bool papier = c.EstImprimante();
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = FontSize;
    const int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
    for (int i = 1; i <= NbGlyphesExterieur; ++i) {
        const int p = PointsGlyphesExt[i];
        if (!AvecDomitude(p)) continue;
        // D is the true domitude on the wheel, where the pointer starts; the glyph itself may
        // stand to one side of it.
        const double D = Positions[p][7] + depart;
        const QPoint centre = PlaceGlypheDomitude(c, papier, p, X, Y, r8, AnglesGlyphesExt[i] + depart, hw, hh,
                                                  Positions[p][3] < 0, FontSize);
        // The angle is taken again from the place really found, with y negated because it grows
        // downward on the canvas. A glyph straight left of the centre gives 180°.
        const double g = std::atan2(-(centre.y() - Y), centre.x() - X);
        const QPoint a = PointRoue(X, Y, r2, D), b = PointRoue(X, Y, r7, g);
        if (papier) {
            TracerLigne(c, a.x(), a.y(), b.x(), b.y(), 12, 4, ImpressionCouleur ? CouleurPointImpression[p] : clBlack, 1);
        } else {
            c.Pen.Color = CouleurPointEcran[p];
            c.Pen.Style = psDot;
            c.Pen.Width = 1;
            Ligne(c, a, b);
            c.Pen.Style = psSolid;
        }
        GlypheDomitude(c, papier, p, centre, hw, hh, Positions[p][3] < 0, X, Y, r9, g, Positions[p][7], FontSize);
    }
}

// Draws chart 1's points, with domitudes in column 1 and speeds in column 5, from the set
// EtalerAstresTheme1 spread.
void TFormSynDom::DessinerPlanetesInterieur(TCanvas& OutPut, int X, int Y, int r2, int r3, int r4, int r5, int r6,
                                            int Fontsize, float depart)
{
    TCanvas& c = OutPut;
    const bool papier = c.EstImprimante();
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = Fontsize;
    const int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
    for (int i = 1; i <= NbPointsAffiches; ++i) {
        const int p = PointsGlyphes[i];
        if (!AvecDomitude(p)) continue;
        const double D = Positions[p][1] + depart;
        const QPoint centre = PlaceGlypheDomitude(c, papier, p, X, Y, r5, AnglesGlyphes[i] + depart, hw, hh,
                                                  Positions[p][5] < 0, Fontsize);
        const double g = std::atan2(-(centre.y() - Y), centre.x() - X);
        c.Pen.Color = papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
        c.Pen.Style = psSolid;
        c.Pen.Width = papier ? 3 : 1;
        // The pointer runs straight out at the true domitude as far as r3, then bends towards the
        // glyph's actual angle at r4, so its foot stays exact when the glyph has been moved.
        c.Polyline({PointRoue(X, Y, r2, D), PointRoue(X, Y, r3, D), PointRoue(X, Y, r4, g)});
        c.Pen.Width = 1;
        GlypheDomitude(c, papier, p, centre, hw, hh, Positions[p][5] < 0, X, Y, r6, g, Positions[p][1], Fontsize);
    }
}

// Compares every grid point of chart 2 (columns, from column 7 of Positions) with every one of
// chart 1 (rows, from column 1), fills the grid and draws lines inside the wheel. Both columns
// must already hold domitudes.
void TFormSynDom::Aspects(TCanvas& OutPut, int X, int Y, int r1)
{
    TCanvas& c = OutPut;
    const bool papier = c.EstImprimante();
    // A cell holds its aspect's glyph over its orb, each whole and clear of the grid's lines.
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = papier ? 6 : 7;
    const int wOrbe = c.TextWidth(QString::fromUtf8("00°00")), hOrbe = c.TextHeight("0");
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = papier ? 7 : 9;
    const int wA = c.TextWidth("A"), hA = c.TextHeight("A");
    const int marge = std::max(2, hA / 6);
    const int cw = std::max(Arrondi((papier ? 2.4 : 2.1) * wA), wOrbe + 3 * marge);
    // The height holds glyph, orb and three margins. With hA = 12, hOrbe = 11 and a margin of 2
    // that is at least 29: the orb starts 16 below the top and ends at 27.
    const int ch = std::max(Arrondi(1.3 * cw), hA + hOrbe + 3 * marge);
    const TRect page = c.ClipRect();
    // The grid is 14 cells wide after one cell left for the turned title, so on paper it ends two
    // cells before the page's right edge. Its 14 rows are centred on the wheel, while on screen
    // one row's height stays free below.
    const int bx = papier ? page.Width() - 17 * cw : 5;
    const int by = papier ? Y - 7 * ch : Image1->Picture().height() - 15 * ch;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = papier ? 8 : 10;
    c.Font.Color = papier ? clBlack : CouleurTrait;
    c.Brush.Style = bsClear;
    // The orientation is in tenths of a degree: 900 is a quarter turn, for the title along the
    // rows.
    TexteIncline(c, bx + 5, by + Arrondi(8 * ch), 900, VersQ(premier_.titre + " (Intérieur)"));
    c.TextOut(bx + 2 * cw, by - Arrondi(1.5 * c.TextHeight("a")), VersQ(TitreTheme + " (Extérieur)"));
    c.Font.Orientation = 0;
    const int gx = bx + cw, gy = by;
    c.Pen.Color = papier ? clBlack : CouleurSecondaire;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Style = psSolid;
    for (int k = 0; k <= 14; ++k) {
        Ligne(c, gx, gy + k * ch, gx + 14 * cw, gy + k * ch);
        Ligne(c, gx + k * cw, gy, gx + k * cw, gy + 14 * ch);
    }
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = papier ? 7 : 9;
    auto couleurPoint = [&](int p) {
        return papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
    };
    // Row 0 and column 0 carry the points' glyphs, so the aspect cells start at index 1 both ways.
    for (int i = 1; i <= 13; ++i) {
        // Point 1 is the letter A (65) and point 13 the letter M.
        const QString l = CarAnsi(static_cast<unsigned char>(64 + PointGrille(i)));
        c.Font.Color = couleurPoint(PointGrille(i));
        c.TextOut(gx + i * cw + (cw - wA) / 2, gy + (ch - hA) / 2, l);
        c.TextOut(gx + (cw - wA) / 2, gy + i * ch + (ch - hA) / 2, l);
    }
    const int epaisseur = papier ? 5 : (HauteurEcran() < 800 ? 1 : 2);
    for (int i = 1; i <= 13; ++i)
        for (int j = 1; j <= 13; ++j) {
            const int qi = PointGrille(i), qj = PointGrille(j);
            const double D2 = Positions[qi][7], D1 = Positions[qj][1];
            // Shortest arc between the two domitudes: 350° and 10° differ by 340°, which folds to
            // 20°.
            double d = NormaliserAngle(2 * Pi + D2 - D1);
            if (d > Pi) d = 2 * Pi - d;
            int k = 0;
            // The search stops at the first active aspect whose orb holds, so where two orbs
            // overlap the earlier one in the table wins, even if the other is closer.
            for (int n = 1; n <= NbAspects && k == 0; ++n)
                if (AspectsActifsJuxt[n] == 'o' && std::fabs(d - AnglesAspects[n]) <= OrbesAspectsJuxt[n]) k = n;
            if (k == 0) continue;
            const TColor couleur =
                papier ? (ImpressionCouleur ? CouleurAspectImpression[k] : clBlack) : CouleurAspectEcran[k];
            TraitAspect trait;
            // The grid shows every aspect found, but a line needs both points in
            // PointsParticuliers and an aspect that TraitDe gives a style.
            if (PointsParticuliers.test(qi) && PointsParticuliers.test(qj) && TraitDe(k, trait)) {
                const QPoint a = PointRoue(X, Y, r1, Start + D2), b = PointRoue(X, Y, r1, Start + D1);
                TracerLigne(c, a.x(), a.y(), b.x(), b.y(), papier ? trait.papier : trait.ecran, epaisseur, couleur,
                            trait.style);
                c.Pen.Width = 1;
                c.Pen.Style = psSolid;
            }
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = papier ? 7 : 9;
            c.Font.Color = couleur;
            c.Brush.Style = bsClear;
            const int x = gx + i * cw, y = gy + j * ch;
            // The aspect glyphs follow one another in the symbol font from code 186, for aspect 1.
            c.TextOut(x + (cw - wA) / 2, y + marge, CarAnsi(static_cast<unsigned char>(185 + k)));
            c.Font.Name = QStringLiteral("Arial");
            c.Font.Size = papier ? 6 : 7;
            c.Font.Color = papier ? clBlack : CouleurTrait;
            // The orb written is the distance from the exact aspect, without its sign: 118° for a
            // 120° aspect gives 2°.
            const QString orbe = VersQ(FormaterDegreDansSigne(std::fabs(d - AnglesAspects[k])));
            c.TextOut(x + (cw - wOrbe) / 2, y + 2 * marge + hA, orbe);
        }
}

// Prints from the tables the screen drawing left, without computing either chart again: chart 1 is
// still in columns 1 and 5, and chart 2 is brought back from its copies.
void TFormSynDom::Imprimer1Click()
{
    if (ChoixDomitude == 0) return;
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poLandscape, {.enCours = true});
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    const int W = page.Width(), H = page.Height();
    const int m = Arrondi(0.02 * H), Hp = H - 2 * m;
    c.Pen.Color = clBlack;
    c.Pen.Width = 6;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(m, m, W - m, H - m);
    // The radii follow the height inside the margins: for Hp = 1000, p1 is 120, p2 150 and p10
    // 360. The wheel stands at the left of the page and the grid at the right, the reverse of the
    // screen.
    const int p1 = Arrondi(0.12 * Hp), p2 = Arrondi(1.25 * p1);
    const int p3 = Arrondi(1.1 * p2), p4 = Arrondi(1.3 * p2), p5 = Arrondi(1.45 * p2), p6 = Arrondi(1.67 * p2);
    const int p7 = Arrondi(1.89 * p2), p8 = Arrondi(2.05 * p2), p9 = Arrondi(2.25 * p2), p10 = Arrondi(2.4 * p2);
    const int X = Arrondi(1.14 * p10) + m, Y = m + Hp / 2;
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 10;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Font.Color = clBlack;
    const int h = c.TextHeight("A"), x = m + c.TextWidth("A");
    c.TextOut(x, m + h, "Synastrie en domitude");
    c.TextOut(x, m + 2 * h, VersQ(std::string("Domitudes ") + NomsMethodes[ChoixDomitude]));
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    const int cw = Arrondi(2.1 * c.TextWidth("A"));
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 10;
    struct Bloc { int x; std::string titre; TFicheClient fiche; };
    // Chart 2's heading comes from FicheSecondTheme, because FicheCourante has held chart 1's
    // moment since the drawing.
    for (const Bloc& b : {Bloc{W - 19 * cw, TitreTheme, FicheSecondTheme}, Bloc{W - 10 * cw, premier_.titre, premier_.fiche}})
        EcrireEnTetePage(c,
                         {VersQ(b.titre), VersQ(FormaterDateHeureGMT(b.fiche)), VersQ(b.fiche.Ville),
                          VersQ(FormaterCoordonnees(b.fiche))},
                         b.x, m + h, h, {.titreGras = false});
    DessinerRoue(c, true, X, Y, p1, p2, p10);
    // Column 3 was left with chart 1's speeds; without this the outer ring would show chart 1's
    // retrogrades.
    for (int p = 1; p <= 29; ++p)
        if (PointsAffiches.test(p)) {
            Positions[p][7] = Positions[p][6];
            Positions[p][3] = Positions[p][4];
        }
    // The outer glyphs are spread again from the restored column 7, with the same 7° as on screen.
    NbGlyphesExterieur = EtalerAstresTheme2(7, static_cast<float>(7 * DegVersRad));
    DessinerPlanetesExterieur(c, X, Y, p2, p7, p8, p9, 13, Start);
    DessinerPlanetesInterieur(c, X, Y, p2, p3, p4, p5, p6, 13, Start);
    Aspects(c, X, Y, p1);
    travail.Terminer();
}

void TFormSynDom::Copierthme1Click()
{
    if (ChoixDomitude == 0) return;
    // Half-sides of the copied rectangle around the wheel's centre. S is 1.1 R10, so it reaches
    // about 1.13 R10 sideways and takes in the angles' names.
    const int l = Arrondi(1.03 * S), h = Arrondi(1.02 * S);
    CopierRectangle(Image1->Canvas(), Rect(xc - l, yc - h, xc + l, yc + h), l, h);
}

void TFormSynDom::Fermer1Click()
{
    RoueDomitudes = false;
    close();
}

void TFormSynDom::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }

void TFormSynDom::closeEvent(QCloseEvent* event)
{
    // Closing by the window frame does not go through Fermer1Click, so the shared flag is cleared
    // here as well.
    RoueDomitudes = false;
    QWidget::closeEvent(event);
}

namespace {
// Opened by a comparison window, which hands it its own chart 1.
const bool enregistrementSynDom = EnregistrerFenetre("TFormSynDom", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
    // The pointer form of any_cast gives null instead of throwing when the opening value is empty
    // or of another type, so the window is refused with a message.
    const auto* premier = std::any_cast<TPremierTheme>(&ouverture);
    if (!premier) {
        AfficherMessage(TypeMessage::Erreur, MsgSansPremierTheme);
        return nullptr;
    }
    auto* f = new TFormSynDom(proprietaire, *premier);
    f->show();
    f->raise();
    return f;
});
}  // namespace
