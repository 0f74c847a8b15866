/*
 * Draws the sky of the current chart unrolled on a rectangle, azimuth running across and altitude
 * up and down from the horizon line, with ten bodies, the sign marks and optional curves. The
 * constructor turns latitude, obliquity and sidereal time into radians, and the coordinate methods
 * pass them to AzimutHauteurThemeAzimutal. Afficher first fixes the frame in Cadre, which Point
 * and the drawing methods then read, so it has to run before them on the same surface. Curves are
 * added on top of the existing picture and the bodies redrawn over them; a fresh Afficher on
 * screen wipes them. Printing borrows Cadre for the page and gives it back.
 */
#include "Azimut.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


VESPRA_FENETRE(TFormAzimut);

namespace {



// The record's clock time "HHhMMmSS" in hours.
double HeureHorloge(const std::string& heure)
{
    // Fields are read by fixed position, counted from 1: "14h30m36" gives 14 + 30/60 + 36/3600 =
    // 14.51 hours. The separators at positions 3 and 6 are skipped, so the two-digit padding
    // matters.
    return StrToIntOrZero(Copy(heure, 1, 2)) + StrToIntOrZero(Copy(heure, 4, 2)) / 60.0 +
           StrToIntOrZero(Copy(heure, 7, 2)) / 3600.0;
}

}  // namespace

// Turns an hour angle H and a declination delta into azimuth Z and altitude h at latitude phi; all
// are radians, and eps, the obliquity, chooses the direction azimuths are counted from. Both
// results are written through the references.
void AzimutHauteurThemeAzimutal(double H, double delta, double phi, double eps, double& Z, double& h)
{
    h = ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(H));
    // This is the usual azimuth denominator divided by cos(delta), which is positive for a real
    // declination, so atan2 still finds the right quadrant without dividing by m.
    const double m = std::cos(H) * std::sin(phi) - std::cos(phi) * Tangente(delta);
    // Azimuth from the south westwards; north of the tropic turned to run from the north
    // through the east, elsewhere from the south through the east.
    const double ouest = std::atan2(std::sin(H), m);
    // East falls at 90° and west at 270° in both conventions. With delta = 0 and H = 90°, a point
    // setting due west, ouest is 90°: the first branch gives 90 + 180 = 270°, the second -90°,
    // which is 270° again.
    Z = phi > eps ? NormaliserAngle(ouest + Pi) : NormaliserAngle(-ouest);
}

TFormAzimut::TFormAzimut(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt deletes the window once it closes, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormAzimut");
    setWindowTitle(VersQ(TitreTheme + " \\ ") + QString::fromUtf8("Thème Azimutal"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction(QStringLiteral("Fermer"));
    Imprimer1 = MainMenu1->addAction(QStringLiteral("Imprimer"));
    connect(Fermer1, &QAction::triggered, this, [this] { close(); });
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });

    Panel2 = new QFrame(this);
    auto* haut = new QHBoxLayout(Panel2);
    Button1 = new QPushButton(QString::fromUtf8("Dessiner arc planète"), Panel2);
    Button2 = new QPushButton(QStringLiteral("Effacer"), Panel2);
    Button4 = new QPushButton(QStringLiteral("Equateur"), Panel2);
    Button5 = new QPushButton(QStringLiteral("Ecliptique"), Panel2);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setReadOnly(true);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    Edit1->setFont(f);
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button5), static_cast<QWidget*>(Edit1)})
        haut->addWidget(w);
    haut->addStretch(1);
    racine->addWidget(Panel2);
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button2Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button5Click(); }); });

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(Panel1);
    RadioGroupPLanete = new QButtonGroup(Panel1);
    QFont symboles(QStringLiteral("Vespra S"));
    symboles.setPointSize(12);
    // The button ids 0 to 9 are the body numbers 1 to 10 less one, and the letters A to J match
    // those DessinerCorps writes; BitBtn1Click adds the 1 back.
    for (int i = 0; i < 10; ++i) {
        auto* b = new QRadioButton(QString(QChar('A' + i)), Panel1);
        b->setFont(symboles);
        RadioGroupPLanete->addButton(b, i);
        v->addWidget(b);
    }
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    v->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtn1Click(); }); });
    // The panel is in no layout and floats over the picture, so it needs its size now:
    // Button1Click uses its width to centre it.
    Panel1->adjustSize();
    Panel1->hide();

    // Entry 1 of the shared position tables is kept as it stands at opening. BitBtn1Click and
    // Button2Click put it back before drawing, so a change made elsewhere meanwhile does not move
    // that body.
    adSoleil = AscDroites[1];
    declSoleil = Declinaisons[1];
    LatitudeAzimut = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // At a latitude of exactly zero, a point on the celestial equator crossing the meridian would
    // give atan2 two zeros and no real direction. A ten-billionth of a radian avoids this and is
    // far too small to show.
    if (LatitudeAzimut == 0) LatitudeAzimut = 1e-10;
    LatitudeLieu = LatitudeAzimut / DegVersRad;
    // These values and ramc must be set before the first AfficherEcran below, since the
    // conversions of ecliptic and equator points read them.
    sinEps = std::sin(Obliquite);
    cosEps = std::cos(Obliquite);
    ramc = TempsSideral * DegVersRad;

    const QRect ecran = ZoneBureau();
    setGeometry(ecran);
    // The layout has not run yet, so the picture's height is worked out by hand from the size
    // hints of the menu and the button bar, giving the first drawing real dimensions.
    Image1->SetSize(ecran.width(), ecran.height() - MainMenu1->sizeHint().height() - Panel2->sizeHint().height());
    Image1->OnMouseMove = [this](int x, int) { Image1->setProperty("x", x); };
    Image1->setMouseTracking(true);
    Image1->OnClick = [this] { Image1MouseDown(Image1->property("x").toInt()); };
    // A new size means a new frame, so the chart is drawn again from a white ground; curves and
    // vertical lines added before have to be asked for again.
    Image1->OnResize = [this] { AfficherEcran(); };
    AfficherEcran();
    // Maximised, the drawing follows the room the window manager leaves under the title bar.
    showMaximized();
}

TFormAzimut::~TFormAzimut()
{
}

// Takes a point on the ecliptic itself, with no ecliptic latitude, to right ascension and
// declination, then to the horizon with ramc - alpha as hour angle.
void TFormAzimut::AzimutEtHauteurEcliptique(double lambda, double& z, double& h) const
{
    // atan covers just half a turn, so 180° is added where cos(lambda) is negative. For lambda =
    // 120° and an obliquity near 23.44°, atan gives about -57.8°, and the right ascension becomes
    // about 122.2°.
    const double alpha = NormaliserAngle(std::atan(Tangente(lambda) * cosEps) + (std::cos(lambda) < 0 ? Pi : 0));
    const double delta = ArcSinus(std::sin(lambda) * sinEps);
    AzimutHauteurThemeAzimutal(ramc - alpha, delta, LatitudeAzimut, Obliquite, z, h);
}

void TFormAzimut::AzimutEtHauteurPointEquateur(double alpha, double& z, double& h) const
{
    AzimutHauteurThemeAzimutal(ramc - alpha, 0, LatitudeAzimut, Obliquite, z, h);
}

void TFormAzimut::TraitCoupe(TCanvas& c, QPoint a, QPoint b) const
{
    // A step longer than half the frame crosses 0°/360°: which way depends on the convention and
    // the hemisphere (in the northern tropics the sky turns the other way across the frame), so
    // the length of the step decides, not its sign.
    c.MoveTo(a.x(), a.y());
    // With a frame from 100 to 1060, a step from x = 1050 to 110 is 940 wide, over the half of
    // 480. The line leaves by the right edge at 1060 and starts again from the left edge at 100,
    // both at the height of b.
    if (std::abs(b.x() - a.x()) > Cadre.Largeur / 2) {
        const bool versLaGauche = b.x() > a.x();
        c.LineTo(versLaGauche ? Cadre.Gauche : Cadre.Droite, b.y());
        c.MoveTo(versLaGauche ? Cadre.Droite : Cadre.Gauche, b.y());
    }
    c.LineTo(b.x(), b.y());
}

QPoint TFormAzimut::Point(double z, double h) const
{
    // Azimuth is linear, at P pixels per degree; altitude goes by its sine, so 30° stands halfway
    // to the zenith and the scale tightens towards the top. With Gauche = 30 and P = 2, azimuth
    // 90° falls at x = 210. Angles are in radians, and y decreases upwards.
    return {Cadre.Gauche + Arrondi(z / DegVersRad * Cadre.P), Cadre.Y0 - Arrondi(std::sin(h) * Cadre.A)};
}

void TFormAzimut::AfficherEcran()
{
    TCanvas& c = Image1->Canvas();
    Afficher(c, Image1->Picture().width(), Image1->Picture().height(), false);
    // The chart's own clock time, as the record gives it.
    Edit1->setText(VersQ(FormaterHeureHMS(HeureHorloge(FicheCourante.Heure))));
    Image1->update();
}

// Lays out the frame for a surface of W by H pixels and draws the fixed part of the chart. It
// overwrites Cadre, so a caller drawing on another surface must save and restore it.
void TFormAzimut::Afficher(TCanvas& c, int W, int H, bool imprimante)
{
    TCadreAzimut& k = Cadre;
    if (!imprimante) {
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.FillRect(Rect(0, 0, W, H));
        // A picture of 1000 by 600 gives a frame 960 wide from x = 30 to 990, and 540 high from y
        // = 30 to 570. The room above the frame holds the sign ticks and letters.
        k.Largeur = Arrondi(0.96 * W);
        k.Hauteur = Arrondi(0.9 * H);
        k.Gauche = Arrondi(0.03 * W);
        k.Haut = Arrondi(0.05 * H);
    } else {
        k.Largeur = Arrondi(0.9 * W);
        // An upright page gets a frame of 0.4 of its height, so that the wide chart is not
        // stretched upwards; a page lying on its side gets 0.8.
        k.Hauteur = Arrondi((W > H ? 0.8 : 0.4) * H);
        k.Gauche = Arrondi(0.05 * W);
        k.Haut = Arrondi(0.1 * H);
    }
    // P stays fractional: 960 / 360 is about 2.67, and rounding it to 3 would put 360° at 1080,
    // well past the right edge.
    k.P = static_cast<double>(k.Largeur) / 360;
    k.Largeur = Arrondi(360 * k.P);
    k.Droite = k.Gauche + k.Largeur;
    k.Bas = k.Haut + k.Hauteur;
    k.Y0 = k.Haut + k.Hauteur / 2;
    // Slightly less than half the height, so the zenith and nadir stay inside the frame: for a
    // height of 540, A is 259 against a half of 270, leaving 11 pixels.
    k.A = Arrondi(0.48 * k.Hauteur);
    auto ligne = [&c](QPoint a, QPoint b) {
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    };
    auto verticale = [&](double z) {
        const int x = k.Gauche + Arrondi(z / DegVersRad * k.P);
        ligne({x, k.Haut}, {x, k.Bas});
    };
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(k.Gauche, k.Haut, k.Droite, k.Bas);
    ligne({k.Gauche, k.Y0}, {k.Droite, k.Y0});
    c.Pen.Color = clRed;
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    // Due east and due west on the horizon line; these two azimuths hold in both counting
    // conventions, so no case for the hemisphere is needed.
    for (double z : {90.0, 270.0}) {
        const QPoint p = Point(z * DegVersRad, 0);
        c.Ellipse(p.x() - 4, p.y() - 4, p.x() + 4, p.y() + 4);
    }
    double zAsc = 0, hAsc = 0;
    // atan2 recovers the obliquity from its stored sine and cosine. The ascendant's azimuth alone
    // is used: it lies on the horizon, so its altitude brings nothing.
    AzimutEtHauteurEcliptique(AscendantArmc(ramc, LatitudeAzimut, std::atan2(sinEps, cosEps)), zAsc, hAsc);
    verticale(zAsc);
    // The ecliptic and the horizon are great circles and cross at opposite points, so the
    // descendant stands half a turn from the ascendant.
    verticale(NormaliserAngle(zAsc + Pi));
    c.Pen.Color = clBlue;
    // The middle of the frame is the meridian: south when azimuths run from the north, north when
    // they run from the south.
    verticale(Pi);
    // The altitude scale; its labels and the sign letters stand on the paper, not on the red of
    // the dots drawn before them.
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Style = psDot;
    PolicePage(c, "arial", 7);
    const int wa = c.TextWidth("a");
    for (int i = -9; i <= 9; ++i) {
        // The horizon is already drawn as the solid middle line.
        if (i == 0) continue;
        const int y = k.Y0 - Arrondi(std::sin(i * 10 * DegVersRad) * k.A);
        ligne({k.Gauche, y}, {k.Droite, y});
        // The sine scale crowds the lines near the top and bottom: with A = 300, those of 80° and
        // 90° are about 5 pixels apart. Leaving out the 80° label keeps the 90° one readable.
        if (i != 8 && i != -8) {
            const QString t = QString::number(i * 10);
            c.TextOut(k.Gauche - 3 * wa - c.TextWidth(t) / 2, y - c.TextHeight(t) / 2, t);
        }
    }
    c.Pen.Style = psSolid;
    // The signs along the top.
    for (int l = 0; l < 360; l += 5) {
        double z = 0, h = 0;
        AzimutEtHauteurEcliptique(l * DegVersRad, z, h);
        const int x = k.Gauche + Arrondi(z / DegVersRad * k.P);
        // One tick for each 5° of the ecliptic, longer where a sign begins. They are placed by the
        // azimuth of the ecliptic point, so their spacing is uneven.
        ligne({x, k.Haut}, {x, k.Haut - (l % 30 == 0 ? 25 : 12)});
    }
    PolicePage(c, "Vespra", 10);
    const int wA = c.TextWidth("A");
    for (int s = 0; s < 12; ++s) {
        double z = 0, h = 0;
        // The letter goes at the middle of its sign: s = 4 gives longitude 135° and the letter e.
        AzimutEtHauteurEcliptique((30 * s + 15) * DegVersRad, z, h);
        const QString lettre = QString(QChar('a' + s));
        const int x = k.Gauche + Arrondi(z / DegVersRad * k.P);
        // Never above the picture, where the letter would be cut.
        c.TextOut(x - c.TextWidth(lettre) / 2, std::max(0, k.Haut - 5 * wA / 2 - c.TextHeight(lettre) / 2), lettre);
    }
    // On paper the curves come first and the bodies over them (Imprimer1Click).
    if (!imprimante) DessinerCorps(c, false);
}

// Draws the ten bodies as dots with their glyphs, using the frame now in Cadre. memesPlaces reuses
// the glyph places of the last full screen drawing, so that redrawing the bodies over a new curve
// does not shift them.
void TFormAzimut::DessinerCorps(TCanvas& c, bool imprimante, bool memesPlaces)
{
    // A glyph above its dot, moved off another's when two bodies stand together.
    PolicePage(c, "Vespra", 10);
    const int wA = c.TextWidth("A");
    const int rayon = imprimante ? 6 : 4;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    // Every dot first, so that no glyph takes the place of a dot drawn after it.
    QPoint points[11];
    // Index 0 stays unused so that n is the body number here as in the shared tables.
    for (int n = 1; n <= 10; ++n) {
        double z = 0, h = 0;
        AzimutHauteurThemeAzimutal(ramc - AscDroites[n], Declinaisons[n], LatitudeAzimut, Obliquite, z, h);
        const QPoint p = Point(z, h);
        points[n] = p;
        c.Pen.Color = CouleurPointEcran[n];
        c.Brush.Color = CouleurPointEcran[n];
        c.Brush.Style = bsSolid;
        c.Ellipse(p.x() - rayon, p.y() - rayon, p.x() + rayon, p.y() + rayon);
    }
    std::vector<QRect> glyphes;
    for (int n = 1; n <= 10; ++n) {
        const QPoint p = points[n];
        c.Brush.Style = bsSolid;
        PolicePage(c, "Vespra", 10, CouleurPointEcran[n]);
        c.Brush.Color = clWhite;
        const QString g = QString(QChar(64 + n));
        const TRect cadre = c.ClipRect();
        // The wanted place is centred over the dot, two letter widths above it.
        const QRect voulue(p.x() - c.TextWidth(g) / 2, p.y() - 4 * wA / 2 - c.TextHeight(g) / 2, c.TextWidth(g),
                           c.TextHeight(g));
        QRect place;
        if (memesPlaces && n <= static_cast<int>(PlacesGlyphesEcran.size())) {
            // Places are stored from 0, hence n - 1. The size test above sends a body without a
            // stored place to the search instead of reading past the end.
            place = PlacesGlyphesEcran[n - 1];
            glyphes.push_back(place);
        } else {
            place = PlacerEtiquetteDegagee(c, voulue, glyphes, QRect(cadre.Left, cadre.Top, cadre.Width(), cadre.Height()),
                                           4 * voulue.height());
        }
        c.TextOut(place.x(), place.y(), g);
    }
    // Neither a printed page nor a redraw at the same places may replace the stored ones: page
    // pixels would mean nothing on the screen.
    if (!imprimante && !memesPlaces) PlacesGlyphesEcran = glyphes;
    c.Brush.Style = bsClear;
}

void TFormAzimut::DessinerEcliptique(TCanvas& c)
{
    const TCadreAzimut& k = Cadre;
    // The longitude of the ecliptic degree on the meridian, the inverse of the conversion in
    // AzimutEtHauteurEcliptique, with the same half turn added to choose the quadrant. A ramc of
    // 120° gives about 117.9°.
    const double lambdaMC = NormaliserAngle(std::atan(Tangente(ramc) / cosEps) + (std::cos(ramc) < 0 ? Pi : 0));
    c.Pen.Color = clBlue;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    double z = 0, h = 0;
    // The curve starts opposite the midheaven. At latitudes beyond the obliquity, north or south,
    // that point stands at azimuth 0°, which is also 360°, so both ends of the curve sit on the
    // frame's edges at one shared height and no step has to be cut.
    AzimutEtHauteurEcliptique(lambdaMC + Pi, z, h);
    const int yBord = Point(0, h).y();
    std::vector<QPoint> courbe{{k.Gauche, yBord}};
    for (int i = 1; i <= 179; ++i) {
        // Longitude runs backwards by 2° a step, through the ascendant at first, so that azimuth
        // grows from left to right; i = 90 lands on the midheaven itself.
        AzimutEtHauteurEcliptique(NormaliserAngle(lambdaMC + Pi - 2 * i * DegVersRad), z, h);
        courbe.push_back(Point(z, h));
    }
    courbe.push_back({k.Droite, yBord});
    c.Polyline(courbe);
    c.Pen.Width = 1;
    for (int s = 0; s < 12; ++s) {
        // A short upright mark where each sign begins on the curve.
        AzimutEtHauteurEcliptique(30 * s * DegVersRad, z, h);
        const QPoint p = Point(z, h);
        c.MoveTo(p.x(), p.y() - 10);
        c.LineTo(p.x(), p.y() + 10);
    }
}

void TFormAzimut::DessinerEquateur(TCanvas& c)
{
    c.Pen.Color = clRed;
    c.Pen.Width = 2;
    double z = 0, h = 0;
    AzimutEtHauteurPointEquateur(0, z, h);
    QPoint avant = Point(z, h);
    // Right ascension 0 may fall at any azimuth, so the circle can cross the frame's edge in
    // mid-course and goes through TraitCoupe. The last step, 360°, comes back to the first point
    // and closes it.
    for (int a = 2; a <= 360; a += 2) {
        AzimutEtHauteurPointEquateur(a * DegVersRad, z, h);
        const QPoint p = Point(z, h);
        TraitCoupe(c, avant, p);
        avant = p;
    }
}

// Draws the daily path of body n, from 1 to 10, on the screen picture: its right ascension and
// declination stay fixed while the sidereal time turns.
void TFormAzimut::DessinerCourseplanete(int n)
{
    TCanvas& c = Image1->Canvas();
    c.Pen.Color = CouleurPointEcran[n];
    c.Pen.Width = 2;
    const double alpha = AscDroites[n], delta = Declinaisons[n];
    double z = 0, h = 0;
    AzimutHauteurThemeAzimutal(ramc - alpha, delta, LatitudeAzimut, Obliquite, z, h);
    QPoint avant = Point(z, h);
    // Each step turns the sky by 5°. The 73 steps make 365°, a little over a full turn, so the
    // path closes on itself.
    for (int i = 1; i <= 73; ++i) {
        AzimutHauteurThemeAzimutal(ramc + 5 * i * DegVersRad - alpha, delta, LatitudeAzimut, Obliquite, z, h);
        const QPoint p = Point(z, h);
        TraitCoupe(c, avant, p);
        avant = p;
    }
    Image1->update();
}

void TFormAzimut::Button1Click()
{
    // This just opens the choice of body, centred under the button bar; the path is drawn when
    // BitBtn1Click confirms it.
    Panel1->move((width() - Panel1->width()) / 2, Panel2->geometry().bottom() + 10);
    Panel1->show();
    Panel1->raise();
}

void TFormAzimut::BitBtn1Click()
{
    AscDroites[1] = adSoleil;
    Declinaisons[1] = declSoleil;
    Panel1->hide();
    const int choix = RadioGroupPLanete->checkedId();
    // checkedId is -1 while no button is chosen; the panel then closes and the picture stays as it
    // was.
    if (choix >= 0) {
        DessinerCourseplanete(choix + 1);
        // The path has been drawn across the picture, so the bodies go over it again, at their
        // stored places.
        DessinerCorps(Image1->Canvas(), false, true);
        Image1->update();
    }
}

void TFormAzimut::Button2Click()
{
    AscDroites[1] = adSoleil;
    Declinaisons[1] = declSoleil;
    // Erasing means drawing the whole base chart anew; single curves cannot be taken away, since
    // they exist just as pixels in the picture.
    AfficherEcran();
}

void TFormAzimut::Button4Click()
{
    // The curve comes before the bodies, so that dots and glyphs stay on top; Button5Click keeps
    // the same order.
    DessinerEquateur(Image1->Canvas());
    DessinerCorps(Image1->Canvas(), false, true);
    Image1->update();
}

void TFormAzimut::Button5Click()
{
    DessinerEcliptique(Image1->Canvas());
    DessinerCorps(Image1->Canvas(), false, true);
    Image1->update();
}

void TFormAzimut::Image1MouseDown(int x)
{
    // Draws a vertical line at x through the frame's full height; positions on or outside its side
    // edges are ignored. The line stays until the chart is redrawn.
    if (x <= Cadre.Gauche || x >= Cadre.Droite) return;
    TCanvas& c = Image1->Canvas();
    c.Pen.Color = CouleurTrait;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.MoveTo(x, Cadre.Haut);
    c.LineTo(x, Cadre.Bas);
    Image1->update();
}

void TFormAzimut::Imprimer1Click()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        // Afficher sets Cadre to page pixels. Without this copy, put back at the end, later curves
        // on the screen would be drawn with the page's frame.
        const TCadreAzimut ecran = Cadre;
        // The order matters: the frame first, since the curves read it, then both curves, and the
        // bodies last so that they lie over them.
        Afficher(p.Canvas(), p.PageWidth(), p.PageHeight(), true);
        DessinerEcliptique(p.Canvas());
        DessinerEquateur(p.Canvas());
        DessinerCorps(p.Canvas(), true);
        Cadre = ecran;
    });
}

void TFormAzimut::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+C copies the whole picture, added curves included, and goes no further; other keys are
    // offered to the shared help and closing keys before Qt's own handling.
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        const int W = Image1->Picture().width(), H = Image1->Picture().height();
        CopierRectangleEchelle(Image1->Canvas(), Rect(0, 0, W, H), W / 2, H / 2, 1.0f);
        return;
    }
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

void TFormAzimut::closeEvent(QCloseEvent* e)
{
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}
