/*
 * Computes how each chart point stands relative to the horizon and meridian of its place, and
 * shows the results in a grid of 27 rows that can be printed or copied. FormCreate turns the
 * chart's latitude, obliquity and sidereal time into phi, cosEps, sinEps and AscDroites[12], fills
 * the twelve cusp rows, then calls AfficherPositions for the fifteen point rows. That method
 * passes each point through CalculerMesuresLocales and, for the first ten, hands the result to
 * PointEcho. Those two functions touch no chart state, whereas AfficherPositions writes into the
 * shared AscDroites, Declinaisons and Positions arrays.
 */
#include "Local.h"
#include "drawing/EnTetePage.h"
#include "platform/Bureau.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/OutilsThemeMundo.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "techniques/directions/MundoCalc.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


VESPRA_FENETRE(TFormLocal);

namespace {

const char* const PageAideLocal = "DonneesLocales.htm";

// Only an exact zero is replaced, by a small positive value, so callers that test the sign
// afterwards take the positive side; a tiny negative passes through unchanged.
double NonNul(double x) { return x == 0 ? 1e-10 : x; }

// The ecliptic longitude whose right ascension is `x` on a circle of position of pole `pole`,
// the denominator given.
double LongitudeDeDenominateur(double x, double denominateur)
{
    // The arctangent alone covers half a turn, so the sign of the denominator picks the other
    // half: with obliquity and pole at 0, x = 120° gives atan(0.866 / -0.5) = -60°, and adding Pi
    // brings it back to 120°.
    const double q = NonNul(denominateur);
    return NormaliserAngle(std::atan(std::sin(x) / q) + (q < 0 ? Pi : 0));
}

double AscDroiteDeLongitude(double lambda, double cosEps)
{
    // Holds for a point on the ecliptic itself, latitude 0. The right ascension stays in the same
    // half-turn as the longitude, hence the test on cos(lambda): with an obliquity of 23.44°, 120°
    // gives -57.8° before the correction and 122.2° after it.
    return NormaliserAngle(std::atan(Tangente(lambda) * cosEps) + (std::cos(lambda) < 0 ? Pi : 0));
}

std::string FDM(double radians) { return FormaterDegresMinutes(radians / DegVersRad); }
std::string HeuresDe(double radians) { return FormaterHeureHM(radians / DegVersRad / 15); }

// The index is the column number that SetCells, the font settings and the print positions in
// Imprimer1Click rely on, so a title inserted in the middle shifts them all.
const char* const TitresLocal[19] = {"",     "",      "Long",       "Echo", "    LZ",   "  AD", "   Décl",
                                "Azimut", "Hauteur", "    DA",  "  AO", "    SA d/n", "  HT", "DM MC/FC",
                                "  DH", "Domit  ", "As mixt", "Pole", "° pass"};

}  // namespace

TMesuresLocales CalculerMesuresLocales(double ramc, double phi, double alpha, double delta, double cosEps,
                                       double sinEps)
{
    TMesuresLocales m;
    m.H = NormaliserAngle(ramc - alpha);
    // Folding makes east and west alike: with a RAMC of 10°, alpha 350° gives 20°, and alpha 100°
    // gives 270°, turned back to 90°. Whatever needs the side goes back to ramc - alpha.
    if (m.H > Pi) m.H = 2 * Pi - m.H;
    const double Hp = Pi - m.H;
    // The two semi-arcs add up to Pi. For a point that never crosses the horizon the argument
    // leaves [-1, 1], and the branches below count on a semi-arc of 0 or Pi then.
    m.SA = ArcCosinus(-Tangente(phi) * Tangente(delta));
    m.SN = Pi - m.SA;
    m.Hauteur = ArcSinus(std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(m.H));
    const bool dessus = m.Hauteur >= 0;
    m.D = dessus ? m.H : Hp;
    const double HA = ramc - alpha;
    // Uses the unfolded hour angle, since its sine tells west from east. At latitude 45° and
    // declination 0, an hour angle of 0 gives azimuth 0 (south) and one of 90° gives 90° (west).
    const double q = NonNul(std::sin(phi) * std::cos(HA) - std::cos(phi) * Tangente(delta));
    m.Azimut = NormaliserAngle(std::atan(std::sin(HA) / q) + (q < 0 ? Pi : 0));
    m.AD = ArcSinus(Tangente(phi) * Tangente(delta));
    m.AO = NormaliserAngle(alpha - m.AD);
    // A point that never sets (or never rises) has a zero semi-arc on the other side: it is
    // never there, so the division only guards against an exact horizon.
    if (dessus) {
        const double s = NormaliserAngle(ramc - alpha) < Pi ? -1 : 1;
        // The upper meridian is 3 Pi / 2 and a diurnal semi-arc spans a quarter turn on either
        // side, minus towards the west. With H = 45° and SA = 90°, an eastern point gets 270° +
        // 45° = 315° and a western one 225°.
        m.Domitude = NormaliserAngle(s * m.H / NonNul(m.SA) * Pi / 2 + 3 * Pi / 2);
        m.HT = m.SA / 6;
        m.Pole = std::atan(Tangente(phi) * m.D / NonNul(m.SA));
    } else {
        const double s = NormaliserAngle(ramc + Pi - alpha) < Pi ? -1 : 1;
        // Same scheme around the lower meridian, Pi / 2: a point about to rise has Hp equal to SN
        // and comes to 0, one that has just set comes to Pi.
        m.Domitude = NormaliserAngle(s * Hp / NonNul(m.SN) * Pi / 2 + Pi / 2);
        m.HT = m.SN / 6;
        m.Pole = std::atan(Tangente(phi) * m.D / NonNul(m.SN));
    }
    // D = 45° in a semi-arc of 90° gives HT = 15° and DH = 3. The 0.00005 hour added is 0.18
    // second; it also enters the mixed ascension below and the arc in PointEcho.
    m.DH = m.D / NonNul(m.HT) + 0.00005;
    const bool orientale = m.Domitude <= Pi / 2 || m.Domitude >= 3 * Pi / 2;
    // The correction grows with the distance from the meridian: near DH = 0 the mixed ascension is
    // alpha, and at DH = 6 on the eastern side it reaches alpha - AD, the oblique ascension. The
    // western side takes the opposite sign.
    m.AscMixte = NormaliserAngle(orientale ? alpha - m.AD * m.DH / 6 : alpha + m.AD * m.DH / 6);
    const double t = Tangente(m.Pole) * sinEps;
    m.Passage = LongitudeDeDenominateur(m.AscMixte, std::cos(m.AscMixte) * cosEps + (orientale ? -t : t));
    return m;
}

double PointEcho(const TMesuresLocales& mesures, double ramc, double cosEps, double sinEps)
{
    // Each temporal hour counts as 15° here, whatever the real length of HT, so DH = 3 gives an
    // arc of 45°.
    const double k = mesures.DH * 15 * DegVersRad;
    const double t = Tangente(mesures.Pole) * sinEps;
    double m = 0, q = 0;
    // Cases 1 and 2 count the arc from the upper meridian, the other two from the lower one, ramc
    // + Pi. The sign of t must go with the side reached, as in CalculerMesuresLocales: plus for
    // the west, minus for the east. With a RAMC of 100° and k = 45°, case 1 lands on 55°, already
    // past the meridian and so west.
    switch (PositionEnQuadrant(mesures.Domitude)) {
    case 1:
        m = NormaliserAngle(ramc - k);
        q = std::cos(m) * cosEps + t;
        break;
    case 2:
        m = NormaliserAngle(ramc + k);
        q = std::cos(m) * cosEps - t;
        break;
    case 3:
        m = NormaliserAngle(ramc + Pi - k);
        q = std::cos(m) * cosEps - t;
        break;
    default:
        m = NormaliserAngle(ramc + Pi + k);
        q = std::cos(m) * cosEps + t;
        break;
    }
    return LongitudeDeDenominateur(m, q);
}

TFormLocal::TFormLocal(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormLocal");
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(1, 0, 0, 0);
    auto* menu = new QMenuBar(this);
    racine->setMenuBar(menu);
    QAction* imprimer = menu->addAction(QStringLiteral("Imprimer"));
    imprimer->setObjectName("Imprimer1");
    connect(imprimer, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    NewGrid = new TKStringGrid(this);
    // Rows are addressed by fixed numbers when filled and when printed, so their order must not
    // change.
    NewGrid->SetAutoSort(false);
    for (const char* t : TitresLocal) NewGrid->Columns().Add()->SetCaption(QString::fromUtf8(t));
    NewGrid->SetFixedCols(1);
    racine->addWidget(NewGrid);
    // Comes last because it writes into the grid and expects all nineteen columns to exist.
    FormCreate();
}

TFormLocal::~TFormLocal()
{
}

void TFormLocal::FormCreate()
{
    const QRect ecran = ZoneBureau();
    setWindowTitle(VersQ(TitreTheme + " - Données de la sphère locale"));
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    NewGrid->setFont(f);
    PoliceColonneKStringGrid(*NewGrid, 0, QStringLiteral("Vespra"), 9);
    NewGrid->Columns()[0]->SetAlignment(taCenter);
    NewGrid->SetRowCount(27);

    cosEps = std::cos(Obliquite);
    sinEps = std::sin(Obliquite);
    phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    const double ramc = TempsSideral * DegVersRad;
    // AfficherPositions takes its RAMC from this slot, so it must be set before that call; the
    // value is rounded to single precision on the way.
    AscDroites[12] = static_cast<float>(ramc);
    const double R90 = ramc + Pi / 2;
    const double tphi = Tangente(phi);
    // The pole shrinks from the horizon to the meridian: the full latitude for cusps 1 and 7, two
    // thirds of its tangent for their neighbours, one third for the next ones, and 0 for cusps 4
    // and 10.
    const double pole23 = std::atan(tphi * 2 / 3), pole13 = std::atan(tphi / 3);
    // Degree of passage of a cusp from its mixed ascension and pole.
    auto passage = [&](double X, double P) {
        return LongitudeDeDenominateur(X, std::cos(X) * cosEps - Tangente(P) * sinEps);
    };
    double passages[13];
    passages[1] = passage(R90, phi);
    passages[2] = passage(R90 + 30 * DegVersRad, pole23);
    passages[12] = passage(R90 - 30 * DegVersRad, pole23);
    passages[3] = passage(R90 + 60 * DegVersRad, pole13);
    passages[11] = passage(R90 - 60 * DegVersRad, pole13);
    passages[4] = LongitudeDeDenominateur(R90 + 90 * DegVersRad, std::cos(R90 + 90 * DegVersRad) * cosEps);
    // The six computed cusps give the six opposite ones: 1 gives 7, 12 gives (17 % 12) + 1 = 6,
    // and 11 gives 5.
    for (int opp : {1, 2, 12, 3, 11, 4}) passages[(opp + 5) % 12 + 1] = NormaliserAngle(passages[opp] + Pi);
    const char* const dh[13] = {"", "6.00", "4.00", "2.00", "0.00", "2.00", "4.00",
                                "6.00", "4.00", "2.00", "0.00", "2.00", "4.00"};
    for (int q = 1; q <= 12; ++q) {
        // The cusps take rows 15 to 26, under the fifteen points in rows 0 to 14.
        const int r = 14 + q;
        const double lambda = Cuspides[q];
        const double alpha = AscDroiteDeLongitude(lambda, cosEps);
        const double delta = ArcSinus(std::sin(lambda) * sinEps);
        const double AD = ArcSinus(Tangente(delta) * tphi);
        NewGrid->SetCells(0, r, QString::number(q));
        NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(lambda)));
        NewGrid->SetCells(5, r, VersQ(FDM(alpha)));
        NewGrid->SetCells(6, r, VersQ("  " + FDM(delta)));
        NewGrid->SetCells(9, r, VersQ(FormaterAngleSigneDM(1, AD)));
        NewGrid->SetCells(10, r, VersQ(FDM(NormaliserAngle(alpha - AD))));
        // Mixed ascensions are 30° apart from RAMC + 90° at cusp 1, so cusp 10 falls back on the
        // RAMC itself.
        NewGrid->SetCells(16, r, VersQ(FDM(NormaliserAngle(R90 + (q - 1) * 30 * DegVersRad))));
        NewGrid->SetCells(14, r, QString::fromLatin1(dh[q]));
        double p = 0;
        switch (q) {
        // The extra 0.0001° (0.36 arcsecond) touches only the displayed pole; the passages above
        // used phi as it is.
        case 1: case 7: p = phi + 0.0001 * DegVersRad; break;
        case 2: case 6: case 8: case 12: p = pole23; break;
        case 3: case 5: case 9: case 11: p = pole13; break;
        default: p = 0; break;
        }
        NewGrid->SetCells(17, r, VersQ(FDM(p)));
        NewGrid->SetCells(18, r, VersQ(FDM(passages[q])));
    }
    // Needs phi, cosEps, sinEps, AscDroites[12] and the row count, all set above.
    AfficherPositions();

    const QFontMetrics fm(NewGrid->font());
    const int ligne = Arrondi(1.3 * fm.height());
    // A font 10 pixels high gives lines of 13, a grid of 420 and a window of 441, cut to the
    // desktop's height if that is smaller.
    const int hauteurGrille = 30 * ligne + 30;
    const int hauteur = std::min(Arrondi(1.05 * hauteurGrille), ecran.height());
    setGeometry(ecran.left(), ecran.top() + (ecran.height() - hauteur) / 2, ecran.width(), hauteur);
    show();
}

void TFormLocal::AfficherPositions()
{
    CalculerPointsLunaires(JdUTVersJdTT(JourJulien));
    const double lambdaAsc = Positions[11][1];
    // Slots 11 to 15 are refreshed before the loop reads them. These right ascensions and
    // Declinaisons[15] keep their new values after the return; only Positions[15][6] is put back.
    AscDroites[11] = static_cast<float>(AscDroiteDeLongitude(lambdaAsc, cosEps));
    AscDroites[13] = AscDroitesNoeuds[1];
    AscDroites[14] = AscDroitesNoeuds[3];
    // The in-mundo Part of Fortune is this table's own: the reference column keeps the chart's.
    const double partChart = Positions[15][6];
    const double part = PartDeFortuneMondaineCourante(1);
    Positions[15][6] = part;
    AscDroites[15] = static_cast<float>(AscDroiteDeLongitude(part, cosEps));
    Declinaisons[15] = static_cast<float>(ArcSinus(sinEps * std::sin(part)));

    const double ramc = AscDroites[12];
    for (int i = 1; i <= 15; ++i) {
        const double alpha = AscDroites[i], delta = Declinaisons[i];
        const TMesuresLocales m = CalculerMesuresLocales(ramc, phi, alpha, delta, cosEps, sinEps);
        const int r = i - 1;
        const bool dessous = m.Hauteur < 0;
        NewGrid->SetCells(0, r, QString(QChar(64 + i)));
        NewGrid->SetCells(2, r, VersQ(FormaterLongitudeGlyphe(Positions[i][6])));
        // Only the first ten rows get an echo point; the cell stays blank for rows 10 to 14.
        if (i <= 10) NewGrid->SetCells(3, r, VersQ(FormaterLongitudeGlyphe(PointEcho(m, ramc, cosEps, sinEps))));
        NewGrid->SetCells(4, r, VersQ(FormaterAngleDMS(Latitudes[i])));
        NewGrid->SetCells(5, r, VersQ(FDM(alpha)));
        NewGrid->SetCells(6, r, VersQ(FormaterAngleDMS(delta)));
        NewGrid->SetCells(7, r, VersQ(FDM(m.Azimut)));
        NewGrid->SetCells(8, r, VersQ(FormaterAngleSigneDM(1, m.Hauteur)));
        NewGrid->SetCells(9, r, VersQ(FormaterAngleDMS(m.AD)));
        NewGrid->SetCells(10, r, VersQ(FDM(m.AO)));
        // Shows the semi-arc of the side the point is on, the same one HT and DH were taken from.
        NewGrid->SetCells(11, r, VersQ(dessous ? FormaterAngleDMS(m.SN) + " n" : FormaterAngleDMS(m.SA) + " d"));
        NewGrid->SetCells(12, r, VersQ(HeuresDe(m.HT)));
        NewGrid->SetCells(13, r, VersQ(FormaterAngleDMS(m.D) + (dessous ? " n" : " d")));
        NewGrid->SetCells(14, r, VersQ(FormaterHeureHMS(m.DH)));
        // A point on the eastern horizon (the Ascendant, its longitude held in single precision)
        // comes out a rounding error short of the full turn: it reads 00°00', not 359°59'.
        NewGrid->SetCells(15, r, VersQ(FDM(m.Domitude > DeuxPi - 1e-6 ? 0 : m.Domitude)));
        NewGrid->SetCells(16, r, VersQ(FDM(m.AscMixte)));
        NewGrid->SetCells(17, r, VersQ(FDM(m.Pole)));
        NewGrid->SetCells(18, r, VersQ(FDM(m.Passage)));
    }
    // Must wait until the loop has written row 14, which reads the in-mundo value from this slot.
    Positions[15][6] = partChart;
    AjusterColonnesKStringGrid(*NewGrid, 60);
    // Column 1 has no title and receives no text. It is closed after the adjustment, which would
    // otherwise have the last word on its width, and it stays in place so that the other column
    // numbers hold.
    NewGrid->Columns()[1]->SetWidth(0);
    // The glyph columns draw in the symbol font their widths were measured in; the points'
    // letters of the fixed column in "Vespra".
    for (int col : {2, 3}) PoliceColonneKStringGrid(*NewGrid, col, VersQ(NomPoliceSymboles), 8);
    TFont fixe = NewGrid->FixedFont(), fixeActive = NewGrid->ActiveFixedFont();
    for (TFont* f : {&fixe, &fixeActive}) {
        f->Name = QStringLiteral("Vespra");
        f->Size = 9;
    }
    NewGrid->SetFixedFont(fixe);
    NewGrid->SetActiveFixedFont(fixeActive);
    // Making the column current scrolls to it while the grid is still narrow: the table opens at
    // its start, the points' letters in view.
    NewGrid->SetCol(2);
    NewGrid->horizontalScrollBar()->setValue(0);
}

void TFormLocal::Imprimer1Click()
{
    // Prints the text already in the cells, so the page matches the window and nothing is computed
    // again.
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        PolicePage(c, VersQ(NomPoliceSymboles), 7);
        const int hSymbole = c.TextHeight("A");
        const int L = Arrondi(1.3 * hSymbole);
        PolicePage(c, "Arial Narrow", 9);
        // Half the height difference between the two fonts; text is raised by it so that it lines
        // up with the glyphs of the same row.
        const int o = std::abs(c.TextHeight("A") - hSymbole) / 2;
        const int w = c.TextWidth("a");
        // Left edges by column number, in widths of "a"; entry 1 is a placeholder for the hidden
        // column.
        const int x[19] = {2 * w,  0,      6 * w,  13 * w, 20 * w, 28 * w, 34 * w,  42 * w,  49 * w, 57 * w,
                           65 * w, 72 * w, 82 * w, 90 * w, 99 * w, 107 * w, 114 * w, 120 * w, 126 * w};
        EcrireEnTetePage(c, EnTeteDuTheme(), 2 * w, L, L, {.nom = QStringLiteral("Arial Narrow"), .titre = 9, .lignes = 9});
        PolicePage(c, "Arial Narrow", 9, clBlack, fsBold);
        c.TextOut(2 * w, 6 * L, QString::fromUtf8("Données de la sphère locale"));
        PolicePage(c, "Arial Narrow", 6, clBlack, fsBold);
        for (int col = 2; col <= 18; ++col) c.TextOut(x[col], 8 * L, NewGrid->Columns()[col]->Caption());
        for (int r = 0; r < 27; ++r) {
            const int y = (r + 9) * L;
            PolicePage(c, VersQ(NomPoliceSymboles), 5);
            for (int col : {0, 2, 3}) c.TextOut(x[col], y, NewGrid->Cells(col, r));
            PolicePage(c, "Arial Narrow", 7);
            for (int col = 4; col <= 18; ++col) c.TextOut(x[col], y - o, NewGrid->Cells(col, r));
        }
    });
}

void TFormLocal::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, PageAideLocal)) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        // Copies a picture of the window as currently displayed, so rows scrolled out of view are
        // absent.
        QImage image = grab().toImage().convertToFormat(QImage::Format_RGB32);
        TCanvasImage canevas(&image);
        CopierRectangleEchelle(canevas, Rect(0, 0, image.width(), image.height()), image.width() / 2,
                               image.height() / 2, 1.0f);
        return;
    }
    QWidget::keyPressEvent(e);
}
