/*
 * Draws the current chart as a small wheel on a square image and puts that image on the clipboard.
 * The form is a little dialog: its button hides the panel and calls DessinerTheme, which makes the
 * image, has Dessiner paint it, copies it and closes the form. Dessiner is static and reads the
 * chart from global state such as positions, cusps and displayed points, spreading the glyphs on
 * copies of their angles. Its numbered steps depend on their order: fills cover what came before,
 * and glyphs and labels are fitted in among what is already drawn.
 */
#include "Threduit.h"
#include "platform/Bureau.h"
#include "platform/Dialogues.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "core/FonctionGlyphes.h"
#include "platform/VersQ.h"
#include "platform/Canvas.h"
#include "core/Angles.h"


namespace {

// Turns polar coordinates into pixels of the square picture, whose centre is c on both axes.
// Angles are in radians and grow counter-clockwise; the sine is subtracted because y grows
// downwards. Point does not add a0, so callers pass angles that already include it.
struct Roue {
    int c;
    double a0;
    QPoint Point(double rayon, double t) const
    {
        return QPoint(Arrondi(c + rayon * std::cos(t)), Arrondi(c - rayon * std::sin(t)));
    }
};

// The corners are (radius, angle) pairs around the wheel's centre, the angle already including a0,
// joined in the order given.
void Polygone(TCanvas& canvas, const Roue& roue, std::initializer_list<std::pair<double, double>> p)
{
    std::vector<QPoint> points;
    for (const auto& [r, t] : p) points.push_back(roue.Point(r, t));
    canvas.Polygon(points);
}

}  // namespace

TFormThemeReduit::TFormThemeReduit(QWidget* parent) : QWidget(parent)
{
    setObjectName("FormThemeReduit");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle("Exporter thème réduit");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* disposition = new QVBoxLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    auto* l = new QHBoxLayout(Panel1);
    CheckBoxAvecAspects = new QCheckBox("Avec aspects", Panel1);
    CheckBoxAvecAspects->setObjectName("CheckBoxAvecAspects");
    CheckBoxAvecAspects->setChecked(true);
    l->addWidget(CheckBoxAvecAspects);
    Btn9cm = new QPushButton("Ok ", Panel1);
    Btn9cm->setObjectName("Btn9cm");
    Btn9cm->setDefault(true);
    l->addWidget(Btn9cm);
    disposition->addWidget(Panel1);
    connect(Btn9cm, &QPushButton::clicked, this, [this] { Btn9cmClick(); });
    // The width is the largest of 228, what the title needs and what the layout asks for. It is
    // taken last, once the panel is in the layout, since sizeHint() counts only what has been
    // added.
    setFixedSize(std::max({228, LargeurPourTitre(*this), sizeHint().width()}), std::max(129, sizeHint().height()));
}

TFormThemeReduit::~TFormThemeReduit()
{
}

void TFormThemeReduit::FormCreate()
{
    {
        const QRect r = ZoneBureau();
        // Centres the form by its client size, which the constructor has fixed; done before show()
        // so that the window does not jump.
        move(r.center() - rect().center());
    }
    show();
}

// 816 pixels at the 120 pixels per inch it was designed for, scaled as the form is.
int TFormThemeReduit::Largeur() const { return Arrondi(816.0 * logicalDpiX() / 120.0); }

void TFormThemeReduit::Btn9cmClick()
{
    Panel1->hide();
    DessinerTheme();
}

void TFormThemeReduit::DessinerTheme()
{
    const int W = Largeur();
    TCanvasImage image(W, W);
    Dessiner(image, W, CheckBoxAvecAspects->isChecked());
    // The image goes to the clipboard before close(), which also dooms the form
    // (WA_DeleteOnClose): nothing may use its members after that.
    QGuiApplication::clipboard()->setImage(image.ImageQt());
    close();
}

void TFormThemeReduit::Dessiner(TCanvas& canvas, int W, bool avecAspects)
{
    const int c = W / 2;
    // The radii hang on W, so the picture scales as a whole. For W = 816 the centre is 408, r0
    // about 163 and r1 about 217; further down, the glyph ring comes to about 299 and the label
    // ring R to about 347, which leaves some 60 pixels to the edge.
    const int r0 = Arrondi(0.2 * W);
    const int r1 = Arrondi(1.33 * r0);
    // a0 is the screen angle where longitude 0 falls. Pi puts it at the left. With 'o' and a house
    // system, point 11 is drawn at a0 + Positions[11][1] = Pi, hence at the left whatever its
    // longitude; with 'o' and system 0 the default Pi stays. 'd' puts longitude 0 at the right.
    double a0 = Pi;
    if (Orientation == 'o' && SystemeMaisons != 0)
        a0 = Pi - Positions[11][1];
    else if (Orientation == 'd')
        a0 = 0;
    const Roue roue{c, a0};
    const TColor noir = clBlack;
    const TColor encre = ImpressionCouleur ? clRed : noir;

    // 1. Frame and outer circle.
    canvas.Pen = TPen{noir, 2, psSolid, pmCopy};
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(2, 0, W, W - 3);
    canvas.Pen.Width = 1;
    canvas.Ellipse(c - r1, c - r1, c + r1, c + r1);

    // 2. Texts.
    canvas.Font = TFont{};
    canvas.Font.Name = "Arial Narrow";
    canvas.Font.Size = 16;
    canvas.Font.Color = noir;
    const int th = canvas.TextHeight("A");
    const int x0 = canvas.TextWidth("A") / 2 + 2;
    std::string entete = TitreTheme + "  " + FicheCourante.Date + " - " + FicheCourante.Heure;
    entete += FuseauHoraire != 0 ? " " + Trim(FormaterSuffixeTU(JourJulien, FuseauHoraire))
                                 : std::string(" TU");
    canvas.TextOut(x0, th / 4, entete);
    // The lower line stands above the frame's bottom side (W - 4, two pixels wide), not across it.
    const int basTextes = W - 6 - th;
    canvas.TextOut(x0, basTextes, TypeTheme == "Natal" ? std::string("Natal") : FicheCourante.Comment);
    const std::string lieu = FicheCourante.Ville + "  " + CoordonneesTexte;
    // Measured with an "x" for each of the two blanks and one more at the end, so that the
    // right-aligned text stops short of the frame by about the width of a letter.
    const std::string mesure = FicheCourante.Ville + "xx" + CoordonneesTexte + "x";
    canvas.TextOut((W - 3) - canvas.TextWidth(mesure), basTextes, lieu);

    // 3. Sign sectors.
    canvas.Pen = TPen{noir, 1, psSolid, pmCopy};
    if (ImpressionCouleur) {
        canvas.Brush = TBrush{CouleurRVB(241, 241, 255), bsSolid};
    } else {
        canvas.Brush.Style = bsClear;
    }
    // Twelve slices of 30 degrees, each from its start to its end as the angle grows. Their sides
    // run to the centre; step 6 covers the part inside r0.
    for (int k = 0; k < 12; ++k) {
        const QPoint p1 = roue.Point(r1, a0 + k * 30 * DegVersRad);
        const QPoint p2 = roue.Point(r1, a0 + (k + 1) * 30 * DegVersRad);
        canvas.Pie(c - r1, c - r1, c + r1, c + r1, p1.x(), p1.y(), p2.x(), p2.y());
    }

    // 4. Sign glyphs.
    canvas.Brush.Style = bsClear;
    canvas.Font = TFont{};
    canvas.Font.SetName(NomPoliceSymboles);
    canvas.Font.Size = 14;
    canvas.Font.Color = noir;
    {
        const int demi = std::abs(canvas.FontHeight()) / 2;
        const double r = Arrondi((r0 + r1) / 2.0);
        for (int k = 0; k < 12; ++k) {
            // The glyph stands at the middle of its sign, 15 degrees in and halfway between the
            // two circles. The symbol font has the twelve signs on the letters 'a' to 'l', and
            // half the font height serves as half the width too.
            const QPoint p = roue.Point(r, a0 + (k * 30 + 15) * DegVersRad);
            canvas.TextOut(p.x() - demi, p.y() - demi, QString(QChar('a' + k)));
        }
    }

    // 5. Ticks.
    canvas.Pen = TPen{noir, 1, psSolid, pmCopy};
    for (int d = 0; d < 360; ++d) Ligne(canvas, roue.Point(r1 - 4, a0 + d * DegVersRad), roue.Point(r1, a0 + d * DegVersRad));
    // Longer ticks over the one-degree ones: 7 pixels at 5, 15, 25 and 13 pixels at 10, 20, 30.
    // Zero is left out, as a side of the first slice already marks it. The inner circle gets its
    // own ticks, pointing outwards.
    for (int d = 5; d <= 355; d += 5) {
        const double t = a0 + d * DegVersRad;
        const bool dix = d % 10 == 0;
        Ligne(canvas, roue.Point(r1 - (dix ? 13 : 7), t), roue.Point(r1, t));
        Ligne(canvas, roue.Point(r0, t), roue.Point(r0 + (dix ? 12 : 6), t));
    }

    // 6. Inner circle and centre.
    canvas.Brush = TBrush{clWhite, bsSolid};
    canvas.Ellipse(c - r0, c - r0, c + r0, c + r0);
    canvas.Ellipse(c - 4, c - 4, c + 4, c + 4);

    // 7. Cusp marks. The systems that have no marks of their own in the intermediate houses
    // (Alcabitius, Koch, Porphyry, Topocentric) get those of the quadrant systems.
    canvas.Pen.Color = encre;
    canvas.Brush = TBrush{encre, bsSolid};
    const bool quadrants = (SystemeMaisons >= 1 && SystemeMaisons <= 3) ||
                           (SystemeMaisons >= 5 && SystemeMaisons <= 8);
    const bool egales = SystemeMaisons == 4 || (SystemeMaisons >= 9 && SystemeMaisons <= 11);
    // Cusps 1 and 7 get no triangle in any system, and the quadrant systems skip 4 and 10 as well,
    // whose places the axes of step 8 mark. System 1 thus draws eight triangles (2, 3, 5, 6, 8, 9,
    // 11, 12), system 4 draws ten, and system 0 none.
    for (int m = 2; m <= 12; ++m) {
        if (m == 7) continue;
        if (!(egales || (quadrants && m != 4 && m != 10))) continue;
        const double t = a0 + Cuspides[m];
        // The tip touches the outer circle at the cusp; the base lies 6 % further out and spans 4
        // degrees.
        Polygone(canvas, roue, {{r1, t}, {1.06 * r1, t + 2 * DegVersRad}, {1.06 * r1, t - 2 * DegVersRad}});
    }

    // 8. Axes, before the planets: the glyphs, their marks and the labels are then placed clear
    // of them (drawn after, an axis ran through a glyph beside an angle).
    const int rGlyphes = Arrondi(1.38 * r1);
    const int R = Arrondi(rGlyphes * 1.16);
    if (SystemeMaisons != 0) {
        canvas.Pen = TPen{encre, 1, psSolid, pmCopy};
        canvas.Brush = TBrush{encre, bsSolid};
        // The arrowhead of an axis, the opposite end's mark; the lines are then drawn wide.
        auto axe = [&](double A, int epaisseurFormes) {
            canvas.Pen.Width = epaisseurFormes;
            const double r = R;
            // The tip is at r, the barbs 3 degrees to each side at 0.92 r, and the notch at 0.95
            // r. The mark at the other end is notched on its outer side, like the tail of an
            // arrow. The pen is left at width 2 for the lines that follow.
            Polygone(canvas, roue, {{r, A}, {0.92 * r, A - 3 * DegVersRad}, {0.95 * r, A}, {0.92 * r, A + 3 * DegVersRad}});
            const double B = A + Pi;
            Polygone(canvas, roue, {{0.92 * r, B}, {r, B - 3 * DegVersRad}, {0.97 * r, B}, {r, B + 3 * DegVersRad}});
            canvas.Pen.Width = 2;
        };
        const double A = a0 + Positions[11][1];
        axe(A, 1);
        Ligne(canvas, roue.Point(0.95 * R, A), roue.Point(r1, A));
        Ligne(canvas, roue.Point(0.92 * R, A + Pi), roue.Point(r1, A + Pi));
        const double M = a0 + Positions[12][1];
        axe(M, 2);
        const int e = Arrondi(0.06 * Arrondi(1.22 * r1));
        Ligne(canvas, roue.Point(R, M), roue.Point(r1, M));
        Ligne(canvas, roue.Point(R - e, M + Pi), roue.Point(r1, M + Pi));
    }

    // 9. Planets. A retrograde body's mark goes with its glyph: the pair is one box, spread apart
    // from the others on the ring (the command's 9° leave a mark on the next glyph where the
    // ring runs across the page), then each at the nearest place along the ring clear of the axes
    // and of the glyphs already written; its leader turns to it.
    canvas.Font = TFont{};
    canvas.Font.SetName(NomPoliceSymboles);
    canvas.Font.Size = 16;
    canvas.Brush.Style = bsClear;
    canvas.Pen = TPen{noir, 2, psSolid, pmCopy};
    const int hw = canvas.TextWidth("a") / 2;
    const int hh = canvas.TextHeight("a") / 2;
    // The box of the retrograde sign "@" relative to the glyph's centre: it starts at the glyph's
    // right edge, two thirds of the half height above the middle.
    const QRect marque(QPoint(hw, -hh + Arrondi(hh / 3.0)), QSize(canvas.TextWidth("@"), canvas.TextHeight("@")));
    // Both glyph arrays are used from index 1, so n is the last index read as well as the count.
    const int n = std::min<int>(NbPointsAffiches, 29);
    // The picture's own angles: the chart's spreading stays as the chart window drew it.
    float angles[sizeof AnglesGlyphes / sizeof AnglesGlyphes[0]];
    uint8_t points[sizeof PointsGlyphes / sizeof PointsGlyphes[0]];
    std::copy(std::begin(AnglesGlyphes), std::end(AnglesGlyphes), angles);
    std::copy(std::begin(PointsGlyphes), std::end(PointsGlyphes), points);
    bool retrogrades = false;
    for (int k = 1; k <= n; ++k) retrogrades = retrogrades || Positions[points[k]][3] < 0;
    if (retrogrades && n > 1) {
        const QRect paire = QRect(-hw, -hh, 2 * hw, 2 * hh) | marque;
        const double corde = std::hypot(paire.width(), paire.height()) + 2;
        // The angle between neighbours whose centres are one box diagonal apart: chord 40 on
        // radius 299 gives 2 asin(40 / 598), about 7.7 degrees. The inner min keeps asin within
        // its domain; the outer one keeps n gaps within a full turn, at most about 12.3 degrees
        // for 29 points.
        const double separation = std::min(2 * std::asin(std::min(1.0, corde / (2.0 * rGlyphes))), 0.99 * 2 * Pi / n);
        EtalerAngles(angles, points, static_cast<uint8_t>(n), static_cast<float>(separation));
    }
    std::vector<QRect> boites;
    for (int k = 1; k <= n; ++k) {
        const int p = points[k];
        const QString lettre(QChar(static_cast<uint8_t>(GlyphePoint[p])));
        QRect etendue(-hw, -hh, std::max(2 * hw, canvas.TextWidth(lettre)), std::max(2 * hh, canvas.TextHeight(lettre)));
        if (Positions[p][3] < 0) etendue |= marque;
        const QPoint q = PlaceLibreSurAnneau(canvas, c, c, rGlyphes, a0 + angles[k], hw, hh, lettre, etendue);
        // Turns the place found back into a longitude-like angle: y is negated because it grows
        // downwards, and a0 is taken off. Both the leader below and the label of step 11 start
        // from this angle, so they follow the glyph to where it really stands.
        angles[k] = static_cast<float>(NormaliserAngle(std::atan2(-(q.y() - c), q.x() - c) - a0));
        Ligne(canvas, roue.Point(r1, a0 + Positions[p][1]), roue.Point(Arrondi(1.22 * r1), a0 + angles[k]));
        canvas.Font.Color = ImpressionCouleur ? CouleurPointImpression[p] : noir;
        canvas.TextOut(q.x() - hw, q.y() - hh, lettre);
        if (Positions[p][3] < 0) canvas.TextOut(q.x() + marque.x(), q.y() + marque.y(), "@");
        boites.push_back(etendue.translated(q));
    }
    // The boxes are moved into the canvas, so boites must not be read below. This has to come
    // before the labels, which are placed clear of the glyphs.
    canvas.RetenirGlyphesRoue(QPoint(c, c), std::move(boites));

    // 10. Aspect lines between the particular points on display.
    if (avecAspects) {
        canvas.Pen = TPen{noir, 1, psSolid, pmCopy};
        canvas.Brush.Style = bsClear;
        const int epaisseur = HauteurEcran() < 800 ? 1 : 2;
        auto retenu = [](int p) {
            return (PointsAffiches.test(p) || p == 11 || p == 12) && PointsParticuliers.test(p);
        };
        for (int i = 1; i <= 11; ++i) {
            for (int j = i + 1; j <= 12; ++j) {
                if (!retenu(i) || !retenu(j)) continue;
                // The shorter way round between the two points: 350 and 10 degrees give 340 after
                // normalising, folded to 20.
                double d = NormaliserAngle(Positions[i][1] + 2 * Pi - Positions[j][1]);
                if (d > Pi) d = 2 * Pi - d;
                int aspect = 0;
                // The first active aspect whose orb holds the distance wins, in table order. Only
                // numbers 3 to 9 are then drawn, so a match outside that range ends the search and
                // the pair gets no line.
                for (int k = 1; k <= 14; ++k) {
                    if (AspectsActifs[k] == 'o' && std::fabs(d - AnglesAspects[k]) <= OrbesAspects[k]) {
                        aspect = k;
                        break;
                    }
                }
                if (aspect < 3 || aspect > 9) continue;
                const QPoint a = roue.Point(r0, a0 + Positions[i][1]);
                const QPoint b = roue.Point(r0, a0 + Positions[j][1]);
                const TColor couleur = ImpressionCouleur ? CouleurAspectImpression[aspect] : noir;
                int tiret = 14;
                uint8_t style = 1;
                switch (aspect) {
                case 3: case 5: case 7: tiret = 3; break;
                case 4: case 6: style = 0; break;
                case 8: style = 2; break;
                default: break;
                }
                TracerLigne(canvas, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, couleur, style);
            }
        }
    }

    // 11. Degree labels.
    canvas.Font = TFont{};
    canvas.Font.Name = "Arial Narrow";
    canvas.Font.Size = 11;
    canvas.Font.Color = noir;
    canvas.Brush = TBrush{clWhite, bsSolid};
    canvas.Pen = TPen{noir, 1, psSolid, pmCopy};
    {
        // One sample text sets the half width for all the labels, so that they are centred alike
        // whatever their digits.
        const int dx = canvas.TextWidth("29°42") / 2;
        const int dy = canvas.TextHeight("9") / 2;
        // Each at the nearest free place to its glyph's, clear of the glyphs, marks and axes.
        for (int k = 1; k <= n; ++k) {
            // The text gives the true longitude, while the place sought starts from the glyph's
            // shifted angle.
            const QString texte = VersQ(FormaterDegreDansSigne(Positions[points[k]][1]));
            const QPoint q = CentreLibreSurRoue(canvas, c, c, R, a0 + angles[k], dx, dy, texte);
            canvas.TextOut(q.x() - dx, q.y() - dy, texte);
        }
    }

    // 12. Ascendant and MC degrees, for every quadrant system.
    if (quadrants) {
        canvas.Font.Color = ImpressionCouleur ? clRed : noir;
        const int dx = canvas.TextWidth("29°") / 2;
        const int dy = canvas.TextHeight("9") / 2;
        // Beside their axes, not on them.
        const QString asc = VersQ(FormaterDegreSeul(Cuspides[1] / DegVersRad));
        const QPoint a = CentreLibreSurRoue(canvas, c, c, Arrondi(1.1 * r1), a0 + Cuspides[1], dx, dy, asc);
        canvas.TextOut(a.x() - dx, a.y() - dy, asc);
        const QString mc = VersQ(FormaterDegreSeul(Cuspides[10] / DegVersRad));
        const QPoint m = CentreLibreSurRoue(canvas, c, c, Arrondi(1.15 * r1), a0 + Cuspides[10], dx, dy, mc);
        canvas.TextOut(m.x() - dx, m.y() - dy, mc);
    }
}

// Runs during static initialisation. The form is shown by FormCreate rather than by its
// constructor, so a maker must call both.
static const bool enregistrementThemeReduit =
    EnregistrerFenetre("TFormThemeReduit", [](QWidget* proprietaire) -> QWidget* {
        auto* fenetre = new TFormThemeReduit(proprietaire);
        fenetre->FormCreate();
        return fenetre;
    });
