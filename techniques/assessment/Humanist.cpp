#include "techniques/assessment/Humanist.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QPainterPath>
#include <QPolygonF>
#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Fenetres.h"
#include "core/Angles.h"
#include "core/EtalerSecteurs.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/OutilsThemeCalcul.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/VersQ.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "drawing/TexteCentre.h"


namespace {

constexpr TColor BleuCarreHumaniste = 0xF0CAA6;
// Not quite black, so that the white filling of the border's inside is not stopped by it.
constexpr TColor BordCarreHumaniste = 0x010001;
constexpr TColor VertHumaniste = 0x008000;
constexpr TColor ArgentHumaniste = 0xC0C0C0;
constexpr double EcartParalleleHumaniste = 1.5 * DegVersRad;

int SigneHumaniste(double x) { return (x > 0) - (x < 0); }

// The points of an arc of the circle (cx, cy, r) from angle a1 to a2 (degrees, counter-clockwise).
void AjouterArcHumaniste(std::vector<QPoint>& points, int cx, int cy, double r, double a1, double a2)
{
    while (a2 < a1) a2 += 360;
    const int n = std::max(2, int(std::ceil((a2 - a1) / 2)));
    for (int k = 0; k <= n; ++k) points.push_back(PointRoue(cx, cy, r, (a1 + (a2 - a1) * k / n) * DegVersRad));
}

QWidget* CreerFenetreHumaniste(QWidget* proprietaire)
{
    double degres = 0;
    if (!LireLatitudeFiche(FicheCourante.Lat, degres)) return nullptr;
    return new TFormHumanist(proprietaire, degres * DegVersRad);
}

const bool enregistrementHumaniste = EnregistrerFenetre("TFormHumanist", CreerFenetreHumaniste);

}  // namespace

double DomitudeSansLatitude(double longitude, double obliquite, double latitude, double ramc)
{
    const double delta = std::asin(std::sin(longitude) * std::sin(obliquite));
    double c = std::cos(longitude);
    if (c == 0) c = 1e-10;
    double alpha = std::atan(std::sin(longitude) * std::cos(obliquite) / c);
    if (c < 0) alpha = NormaliserAngle(alpha + Pi);
    const double H = NormaliserAngle(ramc - alpha);
    const double t = H <= Pi ? H : DeuxPi - H;
    // Beyond the polar circles some degrees never set (semi-arc pi) or never rise (semi-arc 0):
    // the cosine is clamped instead of giving no number at all.
    const double SA = std::acos(std::clamp(-std::tan(latitude) * std::tan(delta), -1.0, 1.0));
    const double h = std::asin(std::clamp(
        std::sin(delta) * std::sin(latitude) + std::cos(delta) * std::cos(latitude) * std::cos(t), -1.0, 1.0));
    // A degree exactly on the horizon of a circumpolar sky leaves an empty semi-arc: it stands
    // at the horizon.
    if (h >= 0) {
        const double s = H < Pi ? -1 : 1;
        const double q = SA > 0 ? t / SA : 1;
        return (3 + s * q) * Pi / 2;
    }
    const double s = NormaliserAngle(ramc + Pi - alpha) < Pi ? -1 : 1;
    const double q = SA < Pi ? (Pi - t) / (Pi - SA) : 1;
    return (1 + s * q) * Pi / 2;
}

TFormHumanist::TFormHumanist(QWidget* parent, double latitude) : QWidget(parent, Qt::Window), latitude(latitude)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ImpressionEnCours = false;
    PlacerDansBureau(this, ZoneBureau());
    setWindowTitle(VersQ(TitreTheme));
    Barre = new QMenuBar(this);
    connect(Barre->addAction("Imprimer"), &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Barre->addAction("Fermer"), &QAction::triggered, this, &QWidget::close);
    const int hb = Barre->sizeHint().height();
    Barre->setGeometry(0, 0, width(), hb);
    Image1 = new TImage(this);
    Image1->setGeometry(0, hb, width(), height() - hb);
    Image1->SetSize(width(), height() - hb);
    pointsAffiches_ = PointsAffiches;
    systemeMaisons_ = SystemeMaisons;
    CalculerDomitudes();
    theme_ = TEtatTheme::Lire();
    show();
    DessinerImage();
    // Each new size of the picture draws the window's chart again at that size.
    Image1->OnResize = [this] { DessinerImage(); };
}

TFormHumanist::~TFormHumanist()
{
}

double TFormHumanist::DomitudeSansLatitude(double longit) const
{
    return ::DomitudeSansLatitude(longit, Obliquite, latitude, TempsSideral * DegVersRad);
}

void TFormHumanist::CalculerDomitudes()
{
    for (int p = 1; p <= 27; ++p)
        if (p != 11 && p != 12) Positions[p][7] = DomitudeSansLatitude(Positions[p][1]);
    Positions[11][7] = 0;
    Positions[12][7] = 3 * Pi / 2;
    EtalerGlyphes(float(7 * DegVersRad));
}

void TFormHumanist::EtalerGlyphes(float ecart)
{
    // The second glyph set gathered from the domitudes of the points shown when the window
    // opened, as the ring's spreading gathers them, then spread. Points 28 and 29 have no
    // domitude: they are kept out of the spreading, hence off the wheel.
    uint8_t n = 0;
    for (int p = 1; p <= NbPoints; ++p) {
        if (p == 11 || p == 12 || p == 28 || p == 29) continue;
        if (!pointsAffiches_.test(p) || PointsIndisponibles.test(p)) continue;
        ++n;
        AnglesGlyphesExt[n] = static_cast<float>(Positions[p][7]);
        PointsGlyphesExt[n] = static_cast<uint8_t>(p);
    }
    EtalerAnglesTheme2(n, ecart);
    nbGlyphes = n;
}

void TFormHumanist::DessinerImage()
{
    DessinerTheme(Image1->Canvas(), Image1->width(), Image1->height());
    Image1->update();
}

void TFormHumanist::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!Barre || !Image1) return;
    const int hb = Barre->sizeHint().height();
    Barre->setGeometry(0, 0, width(), hb);
    Image1->setGeometry(0, hb, width(), std::max(1, height() - hb));
}

void TFormHumanist::DessinerTheme(TCanvas& c, int W, int H)
{
    // Whatever the tables hold when the picture or the page is asked for (another chart window's
    // chart, a chart computed since), the drawing is the window's own chart.
    const TEtatThemeGarde garde;
    theme_.Remettre();
    DessinerTables(c, W, H);
}

void TFormHumanist::DessinerTables(TCanvas& c, int W, int H)
{
    const bool papier = c.EstImprimante();
    const bool couleurs = !papier || ImpressionCouleur;
    const int plume = papier ? 6 : 2;
    const QString A = QStringLiteral("A");
    auto commentaire = [] { return TypeTheme != "Natal" ? FicheCourante.Comment : std::string("NATAL"); };
    int cx, cy, R0, basCadre = 0;
    if (!papier) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, W, H));
        const int taille = HauteurEcran() < 600 ? 8 : 11;
        PolicePage(c, QStringLiteral("Arial"), taille);
        c.Brush.Style = bsClear;
        const int lh = c.TextHeight(A);
        const int jour = int(Trunc(JourJulien + 1.5 + 0.00001 + FuseauHoraire / 24)) % 7;
        TEnTetePage enTete = EnTeteDuTheme();
        enTete.date = VersQ(std::string(NomsJours[jour]) + "  " + LigneDateHeure);
        EcrireEnTetePage(c, enTete, 10, 0, lh, {.titre = taille, .lignes = taille, .titreGras = false});
        c.TextOut(10, 4 * lh, VersQ(commentaire()));
        cy = H / 2;
        R0 = Arrondi(0.35 * H);
        // The aspect grid stands at the left: on a picture too narrow for both, the wheel gives
        // way (its border, 1.2 (Re + b) right of the centre and 1.2 Re left of it with the sign
        // glyphs, measures 3.1 R0 across).
        PolicePage(c, VersQ(NomPoliceSymboles), 10);
        const int case_ = Arrondi(1.3 * c.TextHeight(A));
        R0 = std::max(1, std::min(R0, Arrondi((W - 19 * case_) / 3.1)));
        cx = 0;  // set once the border's size is known
    } else {
        const int gauche = Arrondi(0.03 * W), T = Arrondi(0.03 * H);
        basCadre = T + Arrondi(0.95 * H);
        c.Pen = TPen();
        c.Pen.Width = 6;
        c.Brush.Style = bsClear;
        c.Rectangle(gauche, T, gauche + Arrondi(0.94 * W), basCadre);
        PolicePage(c, QStringLiteral("Arial"), 10, 0, fsBold);
        const int lh = c.TextHeight(A);
        const int x = gauche + 2 * c.TextWidth(A);
        EcrireEnTetePage(c, EnTeteDuTheme(), x, T, lh);
        c.TextOut(x, T + 4 * lh, VersQ(commentaire()));
        const QString domification =
            QString::fromUtf8("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(systemeMaisons_ % 12));
        c.TextOut(gauche + Arrondi(0.94 * W) - c.TextWidth(QStringLiteral("xx")) - c.TextWidth(domification), T,
                  domification);
        R0 = Arrondi(0.32 * W);
        cy = Arrondi(1.5 * R0) + T;
        cx = W / 2;
    }
    const int Ri = Arrondi(0.463 * R0), Re = Arrondi(1.16 * R0), Rs = Arrondi(1.07 * Re), Rd = Arrondi(1.09 * R0);
    const int b = Arrondi(Re / 6.0), Rq = Arrondi((Re + R0) / 2.0), Rp = Arrondi(1.4 * Ri), Rg = Arrondi(1.55 * Ri);
    const int Rdeg = Arrondi(1.15 * Rg), Rsg = Arrondi(1.1 * Rdeg);
    if (!papier) cx = W - Arrondi((Re + b) * 1.2);
    auto point = [&](double rayon, double angleDeg) { return PointRoue(cx, cy, rayon, angleDeg * DegVersRad); };
    // Neighbouring bodies stand 7° apart, further where their degrees would touch on a small wheel.
    PolicePage(c, QStringLiteral("Arial"), 8);
    const double separation = std::max(7 * DegVersRad, (c.TextWidth(QStringLiteral("00°")) + 4.0) / Rdeg);
    EtalerGlyphes(float(separation));
    // Each body stays in its house, clear of the house lines (its glyph with its retrograde
    // mark, its degree and its sign), where the house has the room.
    {
        const double degre = std::hypot(c.TextWidth(QStringLiteral("00°")), c.TextHeight(QStringLiteral("0"))) / 2;
        PolicePage(c, VersQ(NomPoliceSymboles), 12);
        const double glyphe = std::hypot(1.3 * (c.TextWidth(QStringLiteral("a")) / 2) + (papier ? 10 : 2),
                                         c.TextHeight(QStringLiteral("a")) / 2.0);
        const double marge = std::max((glyphe + 2) / Rg, (degre + 2) / Rdeg);
        std::vector<double> lignes;
        for (int i = 0; i < 12; ++i) lignes.push_back(30 * i * DegVersRad);
        // A house too crowded to hold its bodies lets them spill over its line into the next
        // one, each still clear of the lines: a line through a glyph, its degree and its sign
        // (the MC's axis through them) reads worse than a body beside its house.
        std::vector<double> places;
        for (int k = 1; k <= nbGlyphes; ++k) places.push_back(Positions[PointsGlyphesExt[k]][7]);
        if (EtalerEntreBarrieres(places, separation, lignes, marge) ||
            EtalerHorsDesLignes(places, separation, 12, marge))
            for (int k = 1; k <= nbGlyphes; ++k) AnglesGlyphesExt[k] = static_cast<float>(places[k - 1]);
    }

    // The border: an arc across each house, a bump at the intermediate cusps, a point at the angles.
    // Its inside is filled white as one shape (the same on any surface) before it is outlined.
    std::vector<QPoint> contour;
    for (int i = 0; i <= 11; ++i) {
        const QPoint centreBosse = point(Re, 30 * i);
        if (i % 3 == 0) {
            contour.push_back(point(Re, 30 * i - 9.5));
            contour.push_back(point(1.2 * Re, 30 * i));
            contour.push_back(point(Re, 30 * i + 9.5));
        } else {
            AjouterArcHumaniste(contour, centreBosse.x(), centreBosse.y(), b, 30 * i + 266, 30 * i + 94 + 360);
        }
        AjouterArcHumaniste(contour, cx, cy, Re, 30 * i + 9.5, 30 * i + 20.5);
    }

    // The square behind the wheel: on the screen its four corners, filled, where they stand out of
    // the border (the rest of it lies under the border, where the cusps' signs and degrees stand:
    // its sides drawn whole would run under them); on paper its corners marked.
    c.Pen = TPen();
    c.Pen.Width = plume;
    if (!papier) {
        c.Pen.Color = BordCarreHumaniste;
        c.Brush.Style = bsSolid;
        c.Brush.Color = BleuCarreHumaniste;
        QPainterPath carre, bord;
        carre.addRect(QRectF(QPointF(cx - Rq, cy - Rq), QPointF(cx + Rq, cy + Rq)));
        bord.addPolygon(QPolygonF(QList<QPointF>(contour.begin(), contour.end())));
        bord.closeSubpath();
        for (const QPolygonF& coin : carre.subtracted(bord).toSubpathPolygons()) {
            std::vector<QPoint> points;
            for (const QPointF& p : coin) points.push_back(p.toPoint());
            c.Polygon(points);
        }
    } else {
        const double rc = Arrondi(1.414 * Rq), rs = 0.867 * rc;
        for (int coin = 45; coin < 360; coin += 90)
            c.Polyline({point(rs, coin - 10), point(rc, coin), point(rs, coin + 10)});
    }
    if (!papier) {
        c.Pen.Style = psClear;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.Polygon(contour);
        c.Pen.Style = psSolid;
    }
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    for (int i = 0; i <= 11; ++i) {
        const QPoint a = point(Re, 30 * i + 9.5), z = point(Re, 30 * i + 20.5);
        c.Arc(cx - Re, cy - Re, cx + Re, cy + Re, a.x(), a.y(), z.x(), z.y());
        if (i % 3 == 0) {
            c.Polyline({point(Re, 30 * i + 9.5), point(1.2 * Re, 30 * i), point(Re, 30 * i - 9.5)});
        } else {
            const QPoint m = point(Re, 30 * i);
            const QPoint d = PointRoue(m.x(), m.y(), b, (30 * i + 266) * DegVersRad), f = PointRoue(m.x(), m.y(), b, (30 * i + 94) * DegVersRad);
            c.Arc(m.x() - b, m.y() - b, m.x() + b, m.y() + b, d.x(), d.y(), f.x(), f.y());
        }
    }

    c.Ellipse(cx - Ri, cy - Ri, cx + Ri, cy + Ri);
    c.Pen.Color = couleurs ? VertHumaniste : clBlack;
    c.Ellipse(cx - R0, cy - R0, cx + R0, cy + R0);

    for (int i = 0; i <= 11; ++i) {
        const double cuspide = Cuspides[i + 1] * RadVersDeg;
        PolicePage(c, VersQ(NomPoliceSymboles), 12);
        TexteCentre(c, point(Rs, 180 + 30 * i), QString(QChar('a' + int(Trunc(cuspide / 30)))));
        PolicePage(c, QStringLiteral("Arial"), 8);
        TexteCentre(c, point(Rd, 180 + 30 * i), VersQ(FormaterDegreDansSigne(Cuspides[i + 1])));
    }
    // The bodies' glyphs, retrograde marks, degrees and signs stand among the house lines: the
    // lines pass behind them.
    PolicePage(c, VersQ(NomPoliceSymboles), 12);
    const int demiLargeurA = c.TextWidth(QStringLiteral("a")) / 2, demiHauteurA = c.TextHeight(QStringLiteral("a")) / 2;
    std::vector<QRect> ecrits;
    const auto boiteCentree = [&](QPoint p, const QString& t) {
        return QRect(p.x() - c.TextWidth(t) / 2, p.y() - c.TextHeight(t) / 2, c.TextWidth(t), c.TextHeight(t));
    };
    for (int k = 1; k <= nbGlyphes; ++k) {
        const int p = PointsGlyphesExt[k];
        const double thetaG = Pi + AnglesGlyphesExt[k], longitude = Positions[p][1] * RadVersDeg;
        PolicePage(c, VersQ(NomPoliceSymboles), 12);
        const QRect g = boiteCentree(PointRoue(cx, cy, Rg, thetaG), CarAnsi(static_cast<unsigned char>(GlyphePoint[p])));
        ecrits.push_back(g);
        if (Positions[p][3] < 0) {
            const int r = papier ? 10 : 2;
            const QPoint m(g.x() + Arrondi(2.3 * demiLargeurA), g.y() + 2 * demiHauteurA);
            ecrits.emplace_back(m.x() - r, m.y() - r, 2 * r, 2 * r);
        }
        PolicePage(c, QStringLiteral("Arial"), 8);
        ecrits.push_back(boiteCentree(PointRoue(cx, cy, Rdeg, thetaG), VersQ(FormaterDegreSeul(longitude))));
        PolicePage(c, VersQ(NomPoliceSymboles), 9);
        ecrits.push_back(boiteCentree(PointRoue(cx, cy, Rsg, thetaG), QString(QChar('a' + int(Trunc(longitude / 30))))));
    }
    for (int i = 0; i <= 11; ++i) {
        c.Pen.Color = !couleurs ? clBlack : i % 3 == 0 ? clRed : VertHumaniste;
        LigneHorsBoites(c, PointRoue(cx, cy, Ri, 30 * i * DegVersRad), PointRoue(cx, cy, R0, 30 * i * DegVersRad), ecrits, 1);
    }

    // The bodies: a pointer from the domitude on the inner circle to the spread glyph.
    PolicePage(c, VersQ(NomPoliceSymboles), 12);
    for (int k = 1; k <= nbGlyphes; ++k) {
        const int p = PointsGlyphesExt[k];
        const double thetaG = Pi + AnglesGlyphesExt[k], thetaT = Pi + Positions[p][7];
        const TColor couleur = couleurs ? CouleurPointImpression[p] : clBlack;
        c.Pen = TPen();
        c.Pen.Width = plume;
        c.Pen.Color = couleur;
        Ligne(c, PointRoue(cx, cy, Ri, thetaT), PointRoue(cx, cy, Rp, thetaG));
        PolicePage(c, VersQ(NomPoliceSymboles), 12);
        c.Brush.Style = bsClear;
        const QString glyphe = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const QPoint g = PointRoue(cx, cy, Rg, thetaG);
        const int gx = g.x() - c.TextWidth(glyphe) / 2, gy = g.y() - c.TextHeight(glyphe) / 2;
        if (PlanetesReliefEcran || PlanetesReliefImpression) {
            c.Font.Color = ArgentHumaniste;
            c.TextOut(gx + 1, gy + 1, glyphe);
        }
        c.Font.Color = couleur;
        c.TextOut(gx, gy, glyphe);
        if (Positions[p][3] < 0) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = couleur;
            c.Pen.Width = 1;
            DessinerRond(c, gx + Arrondi(2.3 * demiLargeurA), gy + 2 * demiHauteurA, papier ? 10 : 2, couleur);
            c.Brush.Style = bsClear;
        }
        const double longitude = Positions[p][1] * RadVersDeg;
        PolicePage(c, QStringLiteral("Arial"), 8);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        TexteCentre(c, PointRoue(cx, cy, Rdeg, thetaG), VersQ(FormaterDegreSeul(longitude)));
        c.Brush.Style = bsClear;
        PolicePage(c, VersQ(NomPoliceSymboles), 9);
        TexteCentre(c, PointRoue(cx, cy, Rsg, thetaG), QString(QChar('a' + int(Trunc(longitude / 30)))));
    }

    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    const int B = Arrondi(1.3 * c.TextHeight(A));
    if (!papier) AspectsComplets2Printer(c, cx, cy, Ri, 2 * B, H / 2 - 8 * B, 1, 1, 7, 7, 10, float(Pi));
    else AspectsComplets2Printer(c, cx, cy, Ri, cx - 8 * B, basCadre - 17 * B, 1, 1, 7, 7, 10, float(Pi));
}

void TFormHumanist::AspectsComplets2Printer(TCanvas& Output, int xc, int yc, int r, int x0, int y0, uint8_t p1,
                                            uint8_t p2, uint8_t p3, uint8_t p4, uint8_t TaillePolice, float start)
{
    TCanvas& c = Output;
    const bool papier = c.EstImprimante();
    const bool couleurs = !papier || ImpressionCouleur;
    PolicePage(c, VersQ(NomPoliceSymboles), TaillePolice);
    const QString A = QStringLiteral("A");
    const int B = Arrondi(1.3 * c.TextHeight(A));
    c.Pen = TPen();
    c.Brush.Style = bsClear;
    for (int i = 0; i <= 16; ++i) {
        Ligne(c, x0, y0 + B * i, x0 + 16 * B, y0 + B * i);
        Ligne(c, x0 + B * i, y0, x0 + B * i, y0 + 16 * B);
    }
    Ligne(c, x0, y0, x0 + 16 * B, y0 + 16 * B);
    const int dx = (B - c.TextWidth(A)) / 2, dy = Arrondi((B - c.TextHeight(A)) / 2.0);
    auto cellule = [&](int colonne, int ligne, const QString& texte, int decalage) {
        c.TextOut(x0 + colonne * B + dx, y0 + ligne * B + decalage, texte);
    };
    for (int p = 1; p <= 15; ++p) {
        c.Font.Color = couleurs ? CouleurPointImpression[p] : clBlack;
        cellule(p, 0, QString(QChar('A' + p - 1)), dy);
        cellule(0, p, QString(QChar('A' + p - 1)), dy);
    }

    const int plume = papier ? 6 : 2;
    const int n = systemeMaisons_ != 0 ? 15 : 10;
    for (int i = 1; i <= n - 1; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (i == 11 && j == 12) continue;
            for (int a = 1; a <= NbAspects; ++a) {
                if (AspectsActifs[a] != 'o' || !AspectTient(Positions[i][p1], Positions[j][p2], a, OrbesAspects)) continue;
                const TColor couleur = couleurs ? CouleurAspectEcran[a] : clBlack;
                if (PointsParticuliers.test(i) && PointsParticuliers.test(j) && a >= 3 && a <= 9) {
                    const QPoint u = PointRoue(xc, yc, r, start + Positions[i][p3]);
                    const QPoint v = PointRoue(xc, yc, r, start + Positions[j][p4]);
                    if (papier) TracerLigneAspectImprimee(c, u, v, a, couleur, plume);
                    else TracerLigneAspectEcran(c, u, v, a, couleur, plume);
                }
                PolicePage(c, VersQ(NomPoliceSymboles), TaillePolice, couleur);
                c.Brush.Style = bsClear;
                cellule(i, j, CarAnsi(static_cast<unsigned char>(185 + a)), dy);
                break;
            }
            if ((j <= 10 || j >= 13) &&
                std::fabs(std::fabs(double(Declinaisons[i])) - std::fabs(double(Declinaisons[j]))) <= EcartParalleleHumaniste) {
                const bool memeSigne = SigneHumaniste(Declinaisons[i]) == SigneHumaniste(Declinaisons[j]);
                const TColor couleur = !couleurs ? clBlack : memeSigne ? clAqua : clRed;
                PolicePage(c, VersQ(NomPoliceSymboles), TaillePolice - 2, couleur, fsItalic);
                c.Brush.Style = bsClear;
                cellule(j, i, CarAnsi(memeSigne ? 0xD5 : 0xD6), 2 * dy);
                PolicePage(c, VersQ(NomPoliceSymboles), TaillePolice);
            }
        }
    c.Pen = TPen();
}

void TFormHumanist::Imprimer1Click()
{
    ImprimerTravail(this, windowTitle(), poPortrait, {.enCours = true}, [this](TImprimante& imprimante) {
        DessinerTheme(imprimante.Canvas(), imprimante.PageWidth(), imprimante.PageHeight());
    });
}

void TFormHumanist::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
