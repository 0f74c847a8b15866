/*
 * Builds a table of ages and dates from a chart and draws the chart inside a circular, logarithmic
 * time scale, on screen or on a printed page. Time is an angle counted from the longitude of point
 * 11: birth stands at 0, life after birth runs to 240 degrees and the months before birth fill 240
 * to 360. CalculerAgesVie turns each aspect position into such an angle, then into a date. The
 * window copies the longitudes when it opens, draws the wheel, then fills the grid. Printing
 * redraws the wheel with paper sizes and takes the table's text back from the grid cells, so the
 * grid must be filled first.
 */
#include "techniques/directions/LifeTime.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "drawing/TexteCentre.h"

VESPRA_FENETRE(TFormLifeTime);

namespace {
constexpr double JoursParAnLifeTime = 365.2422;
constexpr double Facteur = 13.04436429;  // the scale's years factor; per month it is Facteur / 12

// Delphi's "00000.000" on a signed number: the sign before the five integer digits.
std::string Cle(double x) { return (x < 0 ? "-" : "") + FormatFloat("00000.000", std::fabs(x)); }

}  // namespace

double AngleAgeVie(double annees) { return Normaliser360(120 * std::log10(Facteur * annees + 10) - 120); }

// Months are counted forward from the start of the prenatal stretch, not back from birth: 2 gives
// about 280.5 degrees and 8 about 352.7. The result is not normalised, and the logarithm needs
// mois above zero.
double AnglePrenatal(double mois) { return 240 + 120 * std::log10(Facteur / 12 * mois); }

// Takes longitudes in radians, indexed from 1, and returns the rows already in order of time. Each
// of the 13 points gives 8 positions ahead and 6 behind, 182 in all; point 11 loses its
// conjunction with itself but gets the birth row instead, so the total stays 182. The printed
// table has 5 columns of 37 rows, 185 places, so a new aspect or point would overflow it.
std::vector<TLigneAgeVie> CalculerAgesVie(const double l[16], double jourJulien)
{
    std::vector<TLigneAgeVie> r;
    for (int j = 1; j <= 13; ++j)
        for (int s : {1, -1})
            for (int i = 0; i <= 8; ++i) {
                // Conjunction (0) and opposition (8) fall on the same degree whichever way they
                // are counted, so the backward pass leaves them out to avoid duplicate rows.
                if (i == 1 || (s < 0 && (i == 0 || i == 8))) continue;  // no semi-sextile
                // Point 11 is the origin of the scale; its own conjunction would be a second birth
                // row beside the one added after the loops.
                if (j == 11 && i == 0) continue;
                const double L = l[j] + s * AnglesAspectsExacts[i + 1];
                // Distance in degrees from point 11, going forward through the zodiac. It alone
                // decides whether the row falls before or after birth.
                const double theta = NormaliserAngle(L - l[11]) / DegVersRad;
                TLigneAgeVie ligne;
                // The letter follows the point's number, 1 giving A and 11 giving K, which is why
                // the birth row is written "K". The forward and backward aspects of a point share
                // the same text and differ only by longitude.
                ligne.Points = (CarAnsi(186 + i) + CarAnsi(64 + j)).toStdString();
                ligne.Longitude = FormaterLongitudeGlyphe(NormaliserAngle(L));
                double cle, date, jours = 0;
                int64_t semaines = 0;
                double annees = 0;
                if (theta >= 240) {
                    // P grows from 1 to 10 across this third of the circle. At theta 300, P is
                    // 3.162, so P / Facteur * 52 is 12.6 and is cut to 12 weeks; the date is then
                    // 280 - 84 = 196 days before birth.
                    const double P = std::pow(10.0, (theta - 240) / 120);
                    semaines = Trunc(P / Facteur * 52);
                    // Minus the uncut number of weeks, 3.9864 being 52 / Facteur. The sign marks
                    // the row as prenatal for the age text below, and the fraction keeps apart
                    // rows that fall in the same week.
                    cle = -3.9864 * P;
                    date = jourJulien - 280 + 7.0 * static_cast<double>(semaines);
                } else {
                    // P runs from 10 up to nearly 1000 here. At theta 120 it is 100, and 100 /
                    // 13.044 - 0.75 gives about 6.9 years; just under 240 the age stays below 76
                    // years, so the key in days fits its five integer digits.
                    const double P = std::pow(10.0, (theta + 120) / 120);
                    annees = P / Facteur - 0.75;
                    cle = jours = JoursParAnLifeTime * annees;
                    date = jourJulien + jours;
                }
                ligne.Date = JdVersMoisAnneeCourt(date);
                ligne.Cle = Cle(cle);
                // The key is in weeks when negative and in days when positive, so this test on the
                // sign must come before the comparison with a year's length.
                if (cle < 0) ligne.Age = std::to_string(semaines) + " s";
                else if (cle < JoursParAnLifeTime) ligne.Age = std::to_string(Trunc(jours)) + " j";
                else ligne.Age = FormaterAnneesMois(annees).substr(0, 6);
                r.push_back(ligne);
            }
    r.push_back({"K", FormaterLongitudeGlyphe(l[11]), "  0  ", "Naiss.", Cle(0)});
    // The keys are compared as text, which works because their width is fixed. '-' sorts before
    // the digits, so prenatal rows come first; among them "-00003.986" precedes "-00039.864",
    // which is the order of time, since the weeks count from conception. A numeric sort would
    // reverse that part.
    std::stable_sort(r.begin(), r.end(), [](const TLigneAgeVie& a, const TLigneAgeVie& b) { return a.Cle < b.Cle; });
    return r;
}

TFormLifeTime::TFormLifeTime(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt deletes the window when it closes, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormLifeTime");
    titre = TitreTheme;
    setWindowTitle(VersQ(titre + " : Les temps d'une vie"));
    // A copy, so that the table, the wheel's rotation and the aspect lines all work from the same
    // longitudes for as long as the window is open.
    for (int p = 1; p <= 15; ++p) longitudes[p] = Positions[p][6];
    ligneDateHeure = LigneDateHeure;
    lieu = FicheCourante.Ville;

    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    menu->addAction("Fermer", this, &QWidget::close);
    menu->addAction("Imprimer", this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    racine->setMenuBar(menu);

    NewGrid = new TKStringGrid(this);
    // The rows arrive sorted by CalculerAgesVie, and row order is also the printing order. The key
    // goes into the fifth column, which has zero width.
    NewGrid->SetAutoSort(false);
    const int w = fontMetrics().horizontalAdvance('a');
    const char* titres[5] = {"Degré", "Long", "Age", "Date", ""};
    const int largeurs[5] = {7 * w, 9 * w, 8 * w, 8 * w, 0};
    TFont symboles = NewGrid->Font();
    symboles.SetName("Vespra");
    symboles.Size = 12;
    for (int i = 0; i < 5; ++i) {
        TKGridColumn* c = NewGrid->Columns().Add();
        c->SetCaption(QString::fromUtf8(titres[i]));
        c->SetWidth(largeurs[i]);
        // The first two columns hold glyph codes, readable only in the symbol font.
        if (i < 2) c->SetFont(symboles);
    }
    NewGrid->setFixedWidth(37 * w);
    racine->addWidget(NewGrid);
    racine->addStretch(1);
    Image1 = new TImage(this);
    racine->addWidget(Image1);

    const QRect ecran = ZoneBureau();
    resize(ecran.size());
    // The wheel is a square as high as the screen leaves under the menu, with a floor of 200
    // pixels so that a very small screen still gives usable radii.
    const int H = std::max(200, ecran.height() - menu->sizeHint().height() - 40);
    Image1->SetSize(H, H);
    Image1->setFixedSize(H, H);
    DessinerTheme(Image1->Canvas(), false, H, H);
    Image1->update();
    CalculerAges();
    showMaximized();
}

void TFormLifeTime::CalculerAges()
{
    const auto lignes = CalculerAgesVie(longitudes, JourJulien);
    NewGrid->ClearAll();
    NewGrid->SetRowCount(int(lignes.size()));
    for (int r = 0; r < int(lignes.size()); ++r) {
        const TLigneAgeVie& l = lignes[r];
        NewGrid->SetCells(0, r, VersQ(l.Points));
        NewGrid->SetCells(1, r, VersQ(l.Longitude));
        NewGrid->SetCells(2, r, VersQ(l.Age));
        NewGrid->SetCells(3, r, VersQ(l.Date));
        NewGrid->SetCells(4, r, VersQ(l.Cle));
    }
    NewGrid->update();
}

// One routine serves both outputs. Any longitude L is drawn at start + L, and any scale angle at
// theta + 180 degrees, so both meet at the left of the wheel, where point 11 and birth coincide.
// On paper only W sets the radii, and yc is known only once r[8] and the font heights are.
void TFormLifeTime::DessinerTheme(TCanvas& c, bool papier, int W, int H)
{
    int xc, yc, r[9];
    if (!papier) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, W, H));
        xc = W / 2;
        yc = H / 2;
        // Rings from the inside out: aspect lines end on r1, signs fill r1 to r2, glyphs sit on
        // r4, the time band fills r6 to r7 and its numbers stand on r8. With H = 1000 these are
        // 200, 232, 269, 320, 346, 400, 440 and 462, which leaves 38 pixels for the outer numbers.
        r[1] = Round(0.2 * H);
        r[2] = Round(1.16 * r[1]);
        r[3] = Round(1.16 * r[2]);
        r[4] = Round(1.19 * r[3]);
        r[5] = Round(1.08 * r[4]);
        r[6] = Round(0.4 * H);
    } else {
        xc = Round(0.01 * W) + W / 2;
        r[1] = Round(0.17 * W);
        r[2] = Round(1.16 * r[1]);
        r[3] = Round(1.14 * r[2]);
        r[4] = Round(1.18 * r[3]);
        r[5] = Round(1.08 * r[4]);
        r[6] = Round(1.1 * r[5]);
    }
    r[7] = Round(1.1 * r[6]);
    r[8] = Round(1.05 * r[7]);
    if (papier) {
        // The header's four lines stand in the page's top left corner: the wheel and its scale
        // numbers start below them, in the header's own font.
        PolicePage(c, "Arial", 10);
        // The header starts at 1.2 line heights and has four lines, so it ends at 5.2, which is
        // bas. Imprimer1Click computes the same spacing from the same font size; change both
        // together.
        const int l = Round(1.1 * c.TextHeight("A")), bas = 5 * l + Round(0.2 * l);
        PolicePage(c, "Arial", 7);
        yc = std::max(static_cast<int>(Round(1.16 * r[8])), bas + r[8] + c.TextHeight("0"));
    }
    const int rm = (r[6] + r[7]) / 2;
    const int epais = papier ? 2 : 1;
    const float start = static_cast<float>(M_PI - longitudes[11]);
    const bool couleur = !papier || ImpressionCouleur;
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = epais;
    c.Brush.Style = bsClear;

    // The time band: conception to birth, birth to seven, and the rest of life. Each stretch is
    // filled between the band's two circles only: nothing of it lies under the wheel inside.
    const double a7 = AngleAgeVie(7) + 180;
    if (couleur) {
        auto secteur = [&](double de, double a, TColor fond) {
            // The last stretch goes from about 300.7 to 60 degrees and crosses zero; its end
            // becomes 420 so that the loops advance.
            if (a <= de) a += 360;
            std::vector<QPoint> pts;
            for (double t = de; t < a; t += 1) pts.push_back(PointRoue(xc, yc, r[7], t * DegVersRad));
            pts.push_back(PointRoue(xc, yc, r[7], a * DegVersRad));
            pts.push_back(PointRoue(xc, yc, r[6], a * DegVersRad));
            for (double t = a - 1; t > de; t -= 1) pts.push_back(PointRoue(xc, yc, r[6], t * DegVersRad));
            pts.push_back(PointRoue(xc, yc, r[6], de * DegVersRad));
            c.Brush.Style = bsSolid;
            c.Brush.Color = fond;
            c.Pen.Color = clBlack;
            c.Polygon(pts);
        };
        secteur(60, 180, 0xFFFFB9);
        secteur(180, a7, 0xE4CBFF);
        secteur(a7, 60, 0x8EFFFF);
        c.Brush.Style = bsClear;
    }
    c.Ellipse(xc - r[6], yc - r[6], xc + r[6], yc + r[6]);
    // In colour the outlines of the three sectors already draw the outer circle.
    if (!couleur) c.Ellipse(xc - r[7], yc - r[7], xc + r[7], yc + r[7]);

    if (papier) ImprimerCouronneSignes(xc, yc, r[1], r[2], start, 9);
    else DessinerCouronneSignes(c, xc, yc, r[1], r[2], start, 9);

    // The glyphs are spread for this wheel's sizes, from the true longitudes (a glyph with its
    // retrograde mark, and its degree, clear their neighbours').
    PolicePage(c, VersQ(NomPoliceSymboles), papier ? 10 : 13);
    // Measured while the symbol font is selected, and used further down after other fonts have
    // been set.
    const int hw = c.TextWidth(QStringLiteral("a")) / 2, hh = c.TextHeight(QStringLiteral("a")) / 2;
    const int nGlyphes = NbPointsAffiches;
    float angles[31] = {};
    uint8_t points[34] = {};
    for (int J = 1; J <= nGlyphes; ++J) {
        points[J] = PointsGlyphes[J];
        angles[J] = static_cast<float>(Positions[points[J]][1]);
    }
    {
        const double glyphe = std::hypot(Round(2.3 * hw) + c.TextWidth(QStringLiteral("@")), 2.0 * hh) + 2;
        PolicePage(c, "Arial", 6);
        const double degre = std::hypot(c.TextWidth(QStringLiteral("29°51")), c.TextHeight(QStringLiteral("9"))) + 2;
        // The smallest gap is the largest of 7 degrees, the glyph's diagonal seen from r4 and the
        // degree text's diagonal seen from its own ring. At r4 = 320, 7 degrees is about 39
        // pixels, so a larger glyph box takes over. From here on, read the point through
        // points[J], which goes with angles[J].
        EtalerAngles(angles, points, static_cast<uint8_t>(nGlyphes),
                     static_cast<float>(std::max({7 * DegVersRad, glyphe / r[4], degre / Round(1.06 * r[3])})));
    }
    // Houses: cusps from r2 to r6, the angles doubled, drawn whole: the glyphs, the house numbers
    // and the degrees are written after them, each at the nearest place of its ring clear of every
    // line (a line cut around a label would stand the label on it, its own course lost).
    const TColor trait = couleur ? clRed : clBlack;
    if (SystemeMaisons > 0) {
        for (int k = 1; k <= 12; ++k) {
            c.Pen.Color = trait;
            // Cusps 1, 4, 7 and 10 are the angles.
            c.Pen.Width = (k % 3 == 1) ? 2 * epais : epais;
            Ligne(c, PointRoue(xc, yc, r[2], start + Cuspides[k]), PointRoue(xc, yc, r[6], start + Cuspides[k]));
        }
        c.Pen.Width = epais;
    }
    // Points: each glyph (with its retrograde mark) at the nearest free place of its ring, then
    // the pointers from the true longitudes to the angles they were written at, which stop short
    // of the glyphs and marks (a mark beside its glyph may reach a pointer's end).
    PolicePage(c, VersQ(NomPoliceSymboles), papier ? 10 : 13);
    const bool relief = papier ? PlanetesReliefImpression : PlanetesReliefEcran;
    std::vector<QRect> ecrits;
    for (int J = 1; J <= nGlyphes; ++J) {
        const int u = points[J];
        const QString glyphe = CarAnsi(static_cast<unsigned char>(GlyphePoint[u]));
        const bool retrograde = Positions[u][3] < 0;
        // The box is relative to the glyph's centre and includes the retrograde mark. Its offsets
        // repeat those used to draw the mark below; if they differ, labels and pointers will no
        // longer clear it.
        QRect etendue(-hw, -hh, c.TextWidth(glyphe) + 1, 2 * hh + 1);
        if (retrograde) {
            if (papier)
                etendue |= QRect(QPoint(Round(2.0 * hw) - hw, Round(0.4 * hw) - hh),
                                 QSize(c.TextWidth(QStringLiteral("@")), c.TextHeight(QStringLiteral("@"))));
            else
                etendue |= QRect(Round(2.3 * hw) - hw - 3, Round(2.2 * hw) - hh - 3, 7, 7);
        }
        const QPoint centre = PlaceLibreSurAnneau(c, xc, yc, r[4], start + angles[J], hw, hh, glyphe, etendue);
        ecrits.push_back(etendue.translated(centre));
        const QPoint o = centre - QPoint(hw, hh);
        const TColor cp = papier && !ImpressionCouleur ? clBlack : CouleurPointImpression[u];
        c.Brush.Style = papier ? bsClear : bsSolid;
        c.Brush.Color = clWhite;
        if (relief) {
            c.Font.Color = clBlack;
            c.TextOut(o.x() + 1, o.y() + 1, glyphe);
            // The coloured glyph goes over its black shadow one pixel away; an opaque background
            // would wipe the shadow out.
            c.Brush.Style = bsClear;
        }
        c.Font.Color = cp;
        c.TextOut(o.x(), o.y(), glyphe);
        if (retrograde) {
            if (papier) {
                c.Brush.Style = bsClear;
                c.TextOut(o.x() + Round(2.0 * hw), o.y() + Round(0.4 * hw), QStringLiteral("@"));
            } else {
                const int x = o.x() + Round(2.3 * hw), y = o.y() + Round(2.2 * hw);
                c.Pen.Color = trait;
                c.Brush.Style = bsSolid;
                c.Brush.Color = CouleurPointEcran[u];
                c.Ellipse(x - 3, y - 3, x + 3, y + 3);
            }
        }
        // Placement may have moved the glyph, so its real angle is stored for the pointers and the
        // degree text. The y difference is negated because canvas y grows downwards.
        angles[J] = static_cast<float>(std::atan2(-(centre.y() - yc), centre.x() - xc) - start);
    }
    c.Pen.Color = clBlack;
    c.Pen.Width = epais;
    // A separate loop, because every glyph's box must be in ecrits before the first pointer is cut
    // around them.
    for (int J = 1; J <= nGlyphes; ++J) {
        const double l = Positions[points[J]][1], g = angles[J];
        LigneHorsBoites(c, PointRoue(xc, yc, r[2], start + l), PointRoue(xc, yc, r[3], start + g), ecrits, 1);
        LigneHorsBoites(c, PointRoue(xc, yc, r[5], start + g), PointRoue(xc, yc, r[6], start + l), ecrits, 1);
    }
    // The house numbers in the middle of each house, the degrees under their glyphs.
    if (SystemeMaisons > 0) {
        PolicePage(c, "Arial", 7, trait, fsBold);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        for (int k = 1; k <= 12; ++k) {
            const QString t = QString::number(k);
            const int dw = c.TextWidth(t) / 2, dh = c.TextHeight(t) / 2;
            const QPoint p = PlaceLibreSurAnneau(c, xc, yc, Round(1.07 * r[2]),
                                                 start + MiPointAngulaire(Cuspides[k], Cuspides[k % 12 + 1]), dw, dh, t);
            c.TextOut(p.x() - dw, p.y() - dh, t);
        }
    }
    PolicePage(c, "Arial", 6);
    c.Brush.Style = bsClear;
    for (int J = 1; J <= nGlyphes; ++J) {
        const QString t = VersQ(FormaterDegreDansSigne(Positions[points[J]][1]));
        const int dw = c.TextWidth(t) / 2, dh = c.TextHeight(t) / 2;
        // A pixel more each side: the ink of the figures reaches past their box's rounded width,
        // and two degrees a blank apart by their boxes ran together ("00°1209°50").
        const QRect etendue = QRect(-dw, -dh, c.TextWidth(t), c.TextHeight(t)).adjusted(-1, 0, 1, 0);
        const QPoint p = PlaceLibreSurAnneau(c, xc, yc, Round(1.06 * r[3]), start + angles[J], dw, dh, t, etendue);
        c.TextOut(p.x() - dw, p.y() - dh, t);
    }

    // Aspect lines among the particular points, the first aspect that holds for each pair.
    const int dernier = SystemeMaisons > 0 ? 15 : 10;
    for (int a = 1; a < dernier; ++a)
        for (int b = a + 1; b <= dernier; ++b) {
            int k = 0;
            for (int i = 1; i <= NbAspects && !k; ++i)
                if (AspectsActifs[i] == 'o' && AspectTient(longitudes[a], longitudes[b], i, OrbesAspects)) k = i;
            // k is 0 when no aspect holds. A pair whose first aspect is 1 or 2 gets no line, even
            // if a later one would also hold.
            if (k < 3 || k > 9 || !PointsParticuliers.test(a) || !PointsParticuliers.test(b)) continue;
            const QPoint p = PointRoue(xc, yc, r[1], start + longitudes[a]);
            const QPoint q = PointRoue(xc, yc, r[1], start + longitudes[b]);
            if (papier) TracerLigneAspectImprimee(c, p, q, k, ImpressionCouleur ? CouleurAspectEcran[k] : clBlack, 5);
            else TracerLigneAspectEcran(c, p, q, k, CouleurAspectEcran[k], 2);
        }

    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = epais;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlack;
    c.Ellipse(xc - 3, yc - 3, xc + 3, yc + 3);
    c.Brush.Style = bsClear;

    // The scale: ticks on the band, numbers on the circle of radius r8.
    auto graduation = [&](double theta, int fin, TColor col, const QString& t) {
        c.Pen.Color = col;
        LigneRadiale(c, xc, yc, r[6], fin, (theta + 180) * DegVersRad);
        if (t.isEmpty()) return;
        c.Font.Color = col;
        TexteCentre(c, PointRoue(xc, yc, r[8], (theta + 180) * DegVersRad), t);
    };
    PolicePage(c, "Arial", 7);
    // The label counts back from birth: position 2 is written -7 and position 8 is written -1.
    for (int m = 2; m <= 8; ++m) graduation(AnglePrenatal(m), r[7], clBlack, QString::number(9 - m).prepend('-'));
    // Steps of two months through the first year, labelled 0 to 10.
    for (int i = 0; i <= 5; ++i) graduation(AngleAgeVie(i / 6.0), r[7], couleur ? clBlue : clBlack, QString::number(2 * i));
    for (int a = 1; a <= 25; ++a) graduation(AngleAgeVie(a), r[7], clBlack, QString::number(a));
    // Years are crowded here, so only multiples of five get a full tick and a number. The scale
    // stops at 75, at about 239.4 degrees, just short of the prenatal stretch.
    for (int a = 26; a <= 75; ++a) {
        if (a % 5) graduation(AngleAgeVie(a), rm, clBlack, QString());
        else graduation(AngleAgeVie(a), r[7], couleur ? clRed : clBlack, QString::number(a));
    }
    if (!couleur) {
        c.Pen.Color = clBlack;
        c.Pen.Width = 8;
        // Without coloured sectors, a thick bar marks the seam at scale angle 240, where the end
        // of life meets conception.
        LigneRadiale(c, xc, yc, r[6], r[7], 60 * DegVersRad);
    }
    c.Pen.Width = 1;
}

void TFormLifeTime::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const int W = imprimante.PageWidth(), H = imprimante.PageHeight();
    DessinerTheme(c, true, W, H);

    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, symboles, 6);
    const int h6 = c.TextHeight("A"), lh = Round(1.2 * h6);
    PolicePage(c, "Arial", 8);
    // dy centres the text font on the taller or smaller symbol font in the same row. w, a digit's
    // width, is the unit of all horizontal positions on the page.
    const int dy = std::abs(h6 - c.TextHeight("A")) / 2, w = c.TextWidth("2"), x0 = 12 * w;
    const int T = H - 40 * lh;
    // The frames are drawn after the wheel and the table, so the brush must stay clear or the
    // rectangles would cover them.
    c.Brush.Style = bsClear;
    for (int n = 1; n <= NewGrid->RowCount(); ++n) {
        // Rows run down 37 lines, then move 23 digits right: row 38 starts the second column at 35
        // w, two digits past the rule at 33 w. The age column is not printed.
        const int x = x0 + ((n - 1) / 37) * 23 * w, y = T + ((n - 1) % 37) * lh;
        PolicePage(c, symboles, 6);
        c.TextOut(x, y, NewGrid->Cells(0, n - 1));
        c.TextOut(x + 5 * w, y, NewGrid->Cells(1, n - 1));
        PolicePage(c, "Arial", 8);
        c.TextOut(x + 14 * w, y - dy, NewGrid->Cells(3, n - 1));
    }
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = 4;
    for (int k : {33, 56, 79, 102}) Ligne(c, k * w, H - 41 * lh, k * w, H - 2 * lh);
    c.Rectangle(11 * w, H - 41 * lh, 125 * w, H - 2 * lh);
    c.Rectangle(11 * w, lh, 125 * w, H - 41 * lh);
    c.Pen.Width = 1;
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const int l = Round(1.1 * c.TextHeight("A")), d = Round(0.2 * l);
    EcrireEnTetePage(c, {VersQ(titre), VersQ(ligneDateHeure), VersQ(lieu), VersQ(CoordonneesTexte)}, x0, l + d, l);
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

void TFormLifeTime::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "TempsdUneVie.htm")) return;
    QWidget::keyPressEvent(e);
}
