/*
 * Draws a compass card of the local horizon, with thirteen chart points placed by azimuth, a table
 * of their altitudes and, on request, the ecliptic. The constructor computes Azimuts and
 * HauteursLocales from the chart state, then EtalerAngles spreads the label angles so that
 * neighbours stay readable; drawing only reads these results. Dessiner serves both screen and
 * paper, each with its own GeometrieHorizon. The ecliptic is painted over the finished screen card
 * using the radii kept in Ecran, and redrawing the card is what removes it.
 */
#include "LocalHor.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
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


VESPRA_FENETRE(TFormHorLocal);

namespace {



QPoint Polaire(const TGeometrieHorizon& g, double r, double t)
{
    // Angles run counterclockwise from the right, and y is subtracted because pixel rows grow
    // downwards. Callers pass Pi / 2 - azimuth, which puts north at the top and east on the right.
    return {g.cx + Arrondi(r * std::cos(t)), g.cy - Arrondi(r * std::sin(t))};
}

void TexteCentreLargeurDonnee(TCanvas& c, QPoint p, const QString& texte, int largeur)
{
    // The width comes from the caller, so labels of different lengths can share one left offset.
    c.TextOut(p.x() - largeur / 2, p.y() - c.TextHeight(texte) / 2, texte);
}

}  // namespace

void AzimutHauteur(double ramc, double phi, double alpha, double delta, double& azimut, double& hauteur)
{
    const double H = ramc - alpha;
    double m = std::cos(H) * std::sin(phi) - std::cos(phi) * Tangente(delta);
    if (m == 0) m = 1e-6;
    // The final Pi makes the azimuth run from north through east. At latitude 45° and declination
    // 0, an hour angle of 0 gives 180° (south) and one of -90° gives 90° (east).
    azimut = NormaliserAngle(std::atan(std::sin(H) / m) + (m < 0 ? Pi : 0) + Pi);
    double Hp = NormaliserAngle(H);
    if (Hp > Pi) Hp = 2 * Pi - Hp;
    hauteur = ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(Hp));
}

// Sorts the angles a[1..n] in ascending order, then pushes apart those closer than ecart allows.
// Both arrays count from 1, and p follows each swap so that p[k] still names the point whose angle
// is a[k]. The results can fall outside a full turn, so the caller normalises them.
void TrierAngles(int n, float ecart, float* a, int* p)
{
    // Shell sort: for n = 13 the gaps are 6, 3 and 1, and the last one is a plain insertion sort.
    for (int pas = n / 2; pas > 0; pas /= 2)
        for (int i = pas + 1; i <= n; ++i)
            for (int j = i - pas; j >= 1 && a[j] > a[j + pas]; j -= pas) {
                std::swap(a[j], a[j + pas]);
                std::swap(p[j], p[j + pas]);
            }
    for (int b = n; b >= 2; --b)
        for (int i = 1; i <= b - 1; ++i) {
            const double d = NormaliserAngle(a[b] - a[i]);
            // The gap required grows with the difference in rank: with ecart = 6°, direct
            // neighbours need 6° and angles two ranks apart 12°. Angles of 10° and 12° have their
            // middle at 11° and end at 8° and 14°.
            const double besoin = static_cast<double>(ecart) * (b - i);
            if (besoin > d) {
                // Both move by the same amount about their middle, so that they end `besoin` apart.
                const double milieu = (static_cast<double>(a[i]) + a[b]) / 2;
                a[i] = static_cast<float>(milieu - besoin / 2);
                a[b] = static_cast<float>(milieu + besoin / 2);
            }
        }
}

// Turns azimuths into drawing angles and spreads them in two passes. On return a[k] is the k-th
// label angle and p[k] its point, so the arrays must be read together.
void EtalerAngles(int n, float ecart, const double* az, float* a, int* p)
{
    for (int k = 1; k <= n; ++k) {
        a[k] = static_cast<float>(NormaliserAngle(Pi / 2 - az[k]));
        p[k] = k;
    }
    TrierAngles(n, ecart, a, p);
    // The first pass cannot see that angles on either side of 0 are close. Turning by 45° moves
    // them away from that seam: 358° and 1° become 43° and 46°, are spread to 41.5° and 47.5°, and
    // come back as 356.5° and 2.5°.
    for (int k = 1; k <= n; ++k) a[k] = static_cast<float>(NormaliserAngle(a[k] + Pi / 4));
    TrierAngles(n, ecart, a, p);
    for (int k = 1; k <= n; ++k) a[k] = static_cast<float>(NormaliserAngle(a[k] - Pi / 4));
}

// Each radius builds on an earlier one, so the card scales as a whole. R0 = 100 gives R1 = 107 for
// the graduated ring, Rl = 113 for the ends of the leader lines, Rg = 120 for the glyphs, Ra = 134
// for the azimuth text and Rc = 141 for the circle copied to the clipboard.
TGeometrieHorizon GeometrieHorizon(int cx, int cy, int R0)
{
    TGeometrieHorizon g;
    g.cx = cx;
    g.cy = cy;
    g.R0 = R0;
    g.R1 = Arrondi(1.07 * R0);
    g.Rl = Arrondi(1.06 * g.R1);
    g.Rg = Arrondi(1.12 * g.R1);
    g.Ra = Arrondi(1.12 * g.Rg);
    g.Rc = Arrondi(1.05 * g.Ra);
    return g;
}

TFormHorLocal::TFormHorLocal(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormHorLocal");
    setWindowTitle(VersQ(TitreTheme + " : ") + QStringLiteral("Horizon local"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Imprimer = MainMenu1->addAction(QStringLiteral("Imprimer"));
    Imprimer->setObjectName("Imprimer");
    MontrerEcliptique1 = MainMenu1->addAction(QString::fromUtf8("Montrer écliptique"));
    MontrerEcliptique1->setObjectName("MontrerEcliptique1");
    connect(Imprimer, &QAction::triggered, this, [this] { ProtegerAction([this] { ImprimerClick(); }); });
    connect(MontrerEcliptique1, &QAction::triggered, this, [this] { ProtegerAction([&] { MontrerEcliptique1Click(); }); });
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);

    // The place's latitude stays with this window: the chart state keeps it in degrees.
    phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // At latitude 0 a point of declination 0 would make m in AzimutHauteur zero at any hour angle.
    // A latitude of 1e-6 radian, about 0.2 arcsecond, lets the sign of cos(H) count again.
    if (phi == 0) phi = 1e-6;
    cosEps = std::cos(Obliquite);
    sinEps = std::sin(Obliquite);
    ramc = TempsSideral * DegVersRad;
    const double lambdaAsc = Positions[11][1];
    // Slots 11 and 12 are brought up to date before the loop, which reads all thirteen right
    // ascensions.
    AscDroites[11] = static_cast<float>(NormaliserAngle(std::atan(Tangente(lambdaAsc) * cosEps) + (std::cos(lambdaAsc) < 0 ? Pi : 0)));
    AscDroites[12] = static_cast<float>(ramc);
    for (int n = 1; n <= 13; ++n) {
        double h = 0;
        AzimutHauteur(ramc, phi, AscDroites[n], Declinaisons[n], Azimuts[n], h);
        HauteursLocales[n] = static_cast<float>(h);
    }
    // Point 12 lies on the meridian and point 11 on the horizon, so their exact values replace the
    // computed ones. This must precede EtalerAngles, which reads Azimuts.
    Azimuts[12] = phi >= 0 ? Pi : 0;
    HauteursLocales[11] = 0;
    // Labels are kept 6° apart; thirteen of them need 78° at most, well within the circle.
    EtalerAngles(13, static_cast<float>(6 * DegVersRad), Azimuts, AnglesHorizon, PointsHorizon);

    const QRect ecran = ZoneBureau();
    setGeometry(ecran);
    Image1->SetSize(ecran.width(), ecran.height() - MainMenu1->sizeHint().height());
    // Set after SetSize and once the angles are ready, because a resize redraws from them straight
    // away; the first card comes from the explicit call below.
    Image1->OnResize = [this] { DessinerHorizon(); };
    DessinerHorizon();
    // Maximised, the card follows the room the window manager leaves under the title bar.
    showMaximized();
}

TFormHorLocal::~TFormHorLocal()
{
}

void TFormHorLocal::DessinerHorizon()
{
    // The white fill below erases any ecliptic, so the flag is reset with each redraw.
    EcliptiqueCachee = true;
    const int W = Image1->Picture().width(), H = Image1->Picture().height();
    // The card takes the room the picture gives, the labels' ring included.
    const int R0 = std::min(Arrondi(0.35 * H), Arrondi(0.35 * W));
    // The azimuth ring lies at about 1.34 times R0; with R0 at 0.35 of the smaller side, it
    // reaches 0.47 of that side from the centre and stays inside the picture.
    Ecran = GeometrieHorizon(W / 2, H / 2, R0);
    TCanvas& c = Image1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, W, H));
    Dessiner(c, Ecran, false);
    Image1->update();
}

void TFormHorLocal::Dessiner(TCanvas& c, const TGeometrieHorizon& g, bool papier)
{
    c.Pen.Color = clBlack;
    c.Pen.Width = papier ? 2 : 1;
    c.Brush.Style = bsClear;
    DessinerRond(c, g.cx, g.cy, g.R0, clBlack);
    DessinerRond(c, g.cx, g.cy, g.R1, clBlack);
    const int e = g.R1 - g.R0;
    for (int deg = 0; deg < 360; ++deg) {
        // The order of the tests matters, as a multiple of 30 is also one of 10 and 5. For a ring
        // 24 pixels wide the marks are 24, 16, 12 and 8 long.
        const int r = deg % 30 == 0   ? g.R1
                      : deg % 10 == 0 ? g.R0 + Arrondi(2.0 * e / 3)
                      : deg % 5 == 0  ? g.R0 + e / 2
                                      : g.R0 + e / 3;
        c.Pen.Width = papier && deg % 5 != 0 ? 1 : (papier ? 2 : 1);
        const QPoint a = Polaire(g, g.R0, deg * DegVersRad), b = Polaire(g, r, deg * DegVersRad);
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    }
    c.Pen.Width = 1;
    PolicePage(c, "Arial", papier ? 8 : 7);
    // One width for all azimuth labels, used both to place the text and to build its collision
    // box.
    const int largeurAzimut = c.TextWidth(papier ? "081°21'" : "181°21'");
    std::vector<QRect> libelles;
    for (int k = 1; k <= 13; ++k) {
        const int n = PointsHorizon[k];
        const double t = AnglesHorizon[k];
        // The leader starts at the true azimuth on the ring and ends at the spread angle, so a
        // label pushed aside still points to its exact place.
        const QPoint a = Polaire(g, g.R1, Pi / 2 - Azimuts[n]), b = Polaire(g, g.Rl, t);
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
        PolicePage(c, VersQ(NomPoliceSymboles), 12);
        const QString glyphe = QString(QChar(64 + n));
        TexteCentreLargeurDonnee(c, Polaire(g, g.Rg, t), glyphe, c.TextWidth(glyphe));
        PolicePage(c, "Arial", papier ? 8 : 7);
        // Two azimuths a few minutes apart would print one over the other: the later one steps
        // outwards until it leaves the others' labels free.
        const QString azimut = VersQ(FormaterAngleDM(3, Azimuts[n]));
        const int ha = c.TextHeight(azimut);
        int ra = g.Ra;
        QRect boite;
        // Each try moves out by half a text height, at least one pixel, and stops at the first
        // free place or after twenty tries. Earlier labels stay where they are.
        for (int pas = 0; pas < 20; ++pas, ra += std::max(1, ha / 2)) {
            const QPoint p = Polaire(g, ra, t);
            boite = QRect(p.x() - largeurAzimut / 2, p.y() - ha / 2, c.TextWidth(azimut), ha);
            if (std::none_of(libelles.begin(), libelles.end(), [&](const QRect& b) { return b.intersects(boite); })) break;
        }
        libelles.push_back(boite);
        TexteCentreLargeurDonnee(c, Polaire(g, ra, t), azimut, largeurAzimut);
    }
    // The altitudes.
    PolicePage(c, "Arial", papier ? 8 : 7);
    const int L = Arrondi(1.2 * c.TextHeight(papier ? "A" : "a"));
    const int wA = c.TextWidth("A");
    const int x0 = papier ? 5 * c.TextWidth("a") : 5;
    const int y0 = papier ? 6 * L : L;
    c.TextOut(x0, y0, QString::fromUtf8("Hauteur des planètes"));
    for (int n = 1; n <= 13; ++n) {
        const int colonne = n <= 7 ? 0 : 16 * wA;
        const int ligne = n <= 7 ? n : n - 7;
        const int y = papier ? (ligne + 7) * L : L * (ligne + 2);
        PolicePage(c, VersQ(NomPoliceSymboles), papier ? 8 : 7);
        c.TextOut(x0 + colonne, y, QString(QChar(64 + n)));
        PolicePage(c, "Arial", papier ? 8 : 7);
        c.TextOut(x0 + colonne + 4 * wA, y, VersQ(FormaterAngleSigneDM(2, HauteursLocales[n])));
    }
    // The compass rose.
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    // One arm of the rose: its tip at distance D, its two base corners at a fifth of D, 45° to
    // either side.
    auto triangle = [&](double t, int D, TColor couleur) {
        c.Brush.Color = couleur;
        c.Polygon({Polaire(g, D, t), Polaire(g, 0.2 * D, t + Pi / 4), Polaire(g, 0.2 * D, t - Pi / 4)});
    };
    const int Daqua = Arrondi((papier ? 0.3 : 0.4) * g.R0);
    const int Djaune = papier ? Arrondi(0.8 * Daqua) : Arrondi(0.3 * g.R0);
    for (int k = 0; k < 4; ++k) triangle(k * Pi / 2, Daqua, clAqua);
    for (int k = 0; k < 4; ++k) triangle(Pi / 4 + k * Pi / 2, Djaune, clYellow);
    // The white disc, with the aqua one inside it, is painted after the arms and covers their
    // bases: it reaches 0.1 R0, while the widest base corners lie at 0.08 R0.
    const int r1 = Arrondi(0.1 * g.R0), r2 = Arrondi(0.8 * r1);
    c.Brush.Color = clWhite;
    c.Ellipse(g.cx - r1, g.cy - r1, g.cx + r1, g.cy + r1);
    c.Brush.Color = clAqua;
    c.Ellipse(g.cx - r2, g.cy - r2, g.cx + r2, g.cy + r2);
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 12, clBlack, fsBold);
    const int rl = papier ? Arrondi(0.3 * g.R0 + 2.2 * c.TextWidth("a") / 2) : Arrondi(0.45 * g.R0);
    const char* const lettres[4] = {"E", "N", "O", "S"};
    for (int k = 0; k < 4; ++k) TexteCentreLargeurDonnee(c, Polaire(g, rl, k * Pi / 2), lettres[k], c.TextWidth(lettres[k]));
}

// Paints over the card already on the image with the radii in Ecran, so DessinerHorizon must have
// run first at the current size.
void TFormHorLocal::ShowEcliptique()
{
    EcliptiqueCachee = false;
    TCanvas& c = Image1->Canvas();
    const TGeometrieHorizon& g = Ecran;
    c.Brush.Style = bsSolid;
    for (int n = 1; n <= 13; ++n) {
        const TColor couleur = HauteursLocales[n] < 0 ? clGray : clRed;
        c.Pen.Color = couleur;
        c.Brush.Color = couleur;
        // The centre is the zenith and R0 the horizon: an altitude of 60° falls halfway out. A
        // cosine loses the sign, so 30° above and 30° below share a radius and only red or gray
        // tells them apart.
        const QPoint p = Polaire(g, g.R0 * std::cos(HauteursLocales[n]), Pi / 2 - Azimuts[n]);
        c.Ellipse(p.x() - 4, p.y() - 4, p.x() + 4, p.y() + 4);
    }
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlue;
    c.Pen.Width = 1;
    double azAsc = 0, hAsc = 0;
    AzimutHauteur(ramc, phi, AscDroites[11], Declinaisons[11], azAsc, hAsc);
    // The curve opens exactly on the horizon circle at point 11; the computed altitude hAsc is not
    // used.
    std::vector<QPoint> courbe{Polaire(g, g.R0, Pi / 2 - azAsc)};
    // Seventy-two steps of 5° make a full turn and bring the curve back to its start.
    for (int i = 1; i <= 72; ++i) {
        const double lambda = Positions[11][6] + 5 * DegVersRad * i;
        const double alpha = NormaliserAngle(std::atan(Tangente(lambda) * cosEps) + (std::cos(lambda) < 0 ? Pi : 0));
        const double delta = ArcSinus(std::sin(lambda) * sinEps);
        double az = 0, h = 0;
        AzimutHauteur(ramc, phi, alpha, delta, az, h);
        courbe.push_back(Polaire(g, g.R0 * std::cos(h), Pi / 2 - az));
    }
    c.Polyline(courbe);
    Image1->update();
}

void TFormHorLocal::MontrerEcliptique1Click()
{
    if (EcliptiqueCachee)
        ShowEcliptique();
    else
        DessinerHorizon();
    // Both branches have just updated EcliptiqueCachee, so the caption names what the next click
    // will do.
    MontrerEcliptique1->setText(EcliptiqueCachee ? QStringLiteral("Montrer Ecliptique")
                                                 : QStringLiteral("Cacher Ecliptique"));
}

void TFormHorLocal::ImprimerClick()
{
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        const int W = p.PageWidth(), H = p.PageHeight();
        PolicePage(c, "Arial", 12);
        const int h1 = Arrondi(1.2 * c.TextHeight("A"));
        const int x = 5 * c.TextWidth("a");
        c.TextOut(x, h1, VersQ(TitreTheme));
        c.TextOut(x, 2 * h1, VersQ("Horizon local pour le  " + LigneDateHeure));
        c.TextOut(x, 3 * h1, VersQ(FicheCourante.Ville + "  " + CoordonneesTexte));
        // The centre is half a page width above the bottom edge, which leaves equal margins at the
        // sides and below and keeps the top for the headings. The geometry is a temporary, so
        // Ecran still describes the screen card, and the ecliptic is not part of the print.
        Dessiner(c, GeometrieHorizon(W / 2, H - W / 2, Arrondi(0.32 * W)), true);
    });
}

void TFormHorLocal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        // Reads the screen image within Rc, so a displayed ecliptic is copied with the card while
        // the altitude table outside the circle is left out.
        CopierCercle(Image1->Canvas(), Ecran.cx, Ecran.cy, Ecran.Rc);
        return;
    }
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
