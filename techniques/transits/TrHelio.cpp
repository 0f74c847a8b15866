/*
 * Draws a wheel of heliocentric natal positions on a picture or a printed page, with an optional
 * outer ring of transits. The screen actions lead through CalculNatal, ThemeNatal and, for
 * transits, Transits, which ends in DessinerTransits. ThemeNatal has to run before
 * DessinerTransits: it clears the picture and sets the centre and radii both rings share.
 * AnglesHelio and PointsGlyphesHelio hold one ring at a time and are refilled for each.
 * ImpressionHelio turns the same drawing code towards the printer, and TransitsDessines tells a
 * resize whether to draw the outer ring again.
 */
#include "TrHelio.h"
#include "drawing/EnTetePage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "app/Fenetres.h"
#include "techniques/commun/PasEntier.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormTrHelio);

namespace {
// Six degrees in radians, handed to EtalerPosV for both rings, so natal and transit glyphs are
// spread by the same measure.
const float SeparationHelio = static_cast<float>(6 * DegVersRad);



// Sign letters by element: fire, earth, air, water.
const TColor CouleursElements[4] = {clRed, 0x00CC00, 0x006BD7, 0xFF4301};

// The longitude of a body from the eleven of a ring, by point number.
double Longitude(const float* positions, uint8_t point)
{
    // Slots run from 1 and are not point numbers: PointsHelio gives the point held in each slot.
    // Looking up by point keeps a glyph tied to its true longitude whatever its place in the
    // spread arrays.
    for (int i = 1; i <= NbPointsHelio; ++i)
        if (PointsHelio[i] == point) return positions[i];
    // A point outside the ring yields 0, which a caller cannot tell from a body at 0° Aries.
    return 0;
}

}  // namespace

TFormTrHelio::TFormTrHelio(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window destroys it, so it has to be created with new, and a pointer kept after
    // the close would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormTrHelio");
    Image1 = new TImage(this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->addWidget(new QLabel("Date : ", Panel1));
    MaskEditDate = new QLineEdit(Panel1);
    // Day and month digits are required by the mask, year digits are optional, and an empty place
    // shows as an underscore.
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setFixedWidth(90);
    ligne->addWidget(MaskEditDate);
    ligne->addWidget(new QLabel("Heure (TU) : ", Panel1));
    MaskEditHeure = new QLineEdit(Panel1);
    // The backslash makes the h a literal separator; unescaped, h is a mask code for an optional
    // hexadecimal digit.
    MaskEditHeure->setInputMask("90\\h00;_");
    MaskEditHeure->setText("00h00");
    MaskEditHeure->setFixedWidth(52);
    ligne->addWidget(MaskEditHeure);
    BtnNow = new QPushButton("Now", Panel1);
    BtnTransits = new QPushButton("Transits", Panel1);
    BtnMoins1 = new QPushButton("-", Panel1);
    BtnPlus1 = new QPushButton("+", Panel1);
    BtnRadix = new QPushButton("Radix", Panel1);
    BtnPrint = new QPushButton("Imprimer", Panel1);
    BtnPrint->setToolTip("Imprimer");
    BtnClose = new QPushButton("Fermer", Panel1);
    ligne->addWidget(BtnNow);
    ligne->addWidget(BtnTransits);
    ligne->addWidget(BtnMoins1);
    ligne->addWidget(new QLabel("1 jour ", Panel1));
    ligne->addWidget(BtnPlus1);
    ligne->addWidget(BtnRadix);
    ligne->addStretch(1);
    ligne->addWidget(BtnPrint);
    ligne->addWidget(BtnClose);
    BtnMoins1->setFixedWidth(24);
    BtnPlus1->setFixedWidth(24);

    // Each of these sets the mode and draws the natal wheel before the transits are computed: a
    // failure puts back the picture, the fields and what the next size draws from.
    const auto entiere = [this](auto&& action) {
        // The two flags go along because the handlers change them before the computations that may
        // fail. Both decide what RedessinerHelio draws, so they must agree with the picture that
        // is put back.
        ProtegerAction([&] { ActionEntiere(this, action, ModeRadixHelio, TransitsDessines); });
    };
    // The lambda entiere is captured by copy: it is local to the constructor, and a reference to
    // it would dangle by the time of a click.
    connect(BtnNow, &QPushButton::clicked, this, [this, entiere] { entiere([this] { BtnNowClick(); }); });
    connect(BtnTransits, &QPushButton::clicked, this, [this, entiere] { entiere([this] { BtnTransitsClick(); }); });
    // The tag 1 asks for the next day; the minus button passes 2 for the day before.
    connect(BtnPlus1, &QPushButton::clicked, this, [this, entiere] { entiere([this] { BtnPlus1Click(1); }); });
    connect(BtnMoins1, &QPushButton::clicked, this, [this, entiere] { entiere([this] { BtnPlus1Click(2); }); });
    connect(BtnRadix, &QPushButton::clicked, this, [this, entiere] { entiere([this] { BtnRadixClick(); }); });
    // Printing does without entiere because BtnPrintClick saves the screen's state itself and
    // restores it in its sortir step.
    connect(BtnPrint, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnPrintClick(); }); });
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

TCanvas& TFormTrHelio::CanvasHelio()
{
    // Drawing routines that ask for their surface here, such as TracerAspects, follow the flag
    // without being told. ImpressionHelio must therefore be set before the first of them runs and
    // reset before the screen is drawn again.
    if (ImpressionHelio) return Printer().Canvas();
    return CanvasRemplace ? *CanvasRemplace : Image1->Canvas();
}

void TFormTrHelio::FormCreate()
{
    ModeRadixHelio = true;
    ImpressionHelio = false;
    DisposerImageEtPanneau(*this, *Image1, *Panel1);
    setWindowTitle(VersQ(TitreTheme) + " - Données héliocentriques");
    MomentPresent();
    CalculNatal();
    ThemeNatal();
    // The wheel is already drawn at this point, and the resize handler is assigned only
    // afterwards, so a size change made inside this call does not run RedessinerHelio.
    show();
    // Each new size of the picture draws the last action's wheel again at that size.
    Image1->OnResize = [this] { RedessinerHelio(); };
}

// Works from the stored positions, with no new ephemeris calculation and no reading of the fields:
// a date typed but not yet used does not slip into the picture on a resize.
void TFormTrHelio::RedessinerHelio()
{
    ThemeNatal();
    if (TransitsDessines) DessinerTransits();
}

void TFormTrHelio::MomentPresent()
{
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
}

void TFormTrHelio::CalculNatal()
{
    // The birth moment is copied from the global at each action, so the next click follows a
    // changed JourJulien while a mere resize keeps the wheel as computed.
    JourNatalHelio = JourJulien;
    CalculerPositionsHelio(JourNatalHelio, PosNatalesHelio);
}

void TFormTrHelio::ThemeNatal()
{
    TCanvas& c = CanvasHelio();
    // On paper the wheel hangs on the page width: a width of 4800 gives the centre (2400, 3000)
    // and R1 = 960, which leaves the top of the page to the heading.
    if (ImpressionHelio) {
        const int PW = Printer().PageWidth();
        cx = PW / 2;
        cy = PW / 8 + PW / 2;
        R1 = Round(PW * 0.2);
    } else {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
        cx = Image1->width() / 2;
        cy = Image1->height() / 2;
        R1 = Round(Image1->height() * 0.2);
        // Set for the screen alone, so a print leaves it as it was; that is why BtnPrintClick does
        // not save it with the other radii.
        Rcopy = Round(R1 * 2.2);
    }
    PolicePage(c, VersQ(NomPoliceSymboles), 12);
    // The symbol font must be selected first, since its letter width sets the thickness of the
    // sign band. The halving and doubling drop an odd pixel, 13 becoming 12. With R1 = 120 and w =
    // 12, Ri is 108, Ro is 132 and Rg is 119.
    const int w = 2 * (c.TextWidth("A") / 2);
    Ri = R1 - w;
    Ro = R1 + w;
    Rg = Ri + Round((Ro - Ri) * 2.2 / 5);

    // The spreading works on a copy: PosNatalesHelio keeps the true longitudes needed for the tick
    // marks, the degree labels and the aspect lines.
    for (int i = 1; i <= NbPointsHelio; ++i) {
        AnglesHelio[i] = PosNatalesHelio[i];
        PointsGlyphesHelio[i] = PointsHelio[i];
    }
    EtalerPosV(AnglesHelio, PointsGlyphesHelio, SeparationHelio);

    const int epaisseur = ImpressionHelio ? 2 : 1;
    // With a filled brush the outer circle, drawn second, would paint over the inner one.
    c.Brush.Style = bsClear;
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = epaisseur;
    c.Ellipse(cx - Ri, cy - Ri, cx + Ri, cy + Ri);
    c.Ellipse(cx - Ro, cy - Ro, cx + Ro, cy + Ro);
    c.Brush.Style = bsSolid;
    auto ligne = [&](double r1, double r2, double angle) {
        const QPoint a = PointRoue(cx, cy, r1, angle), b = PointRoue(cx, cy, r2, angle);
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
    };
    for (int i = 0; i < 12; ++i) ligne(Ri, Ro, i * 30 * DegVersRad);
    // Ticks grow inwards from Ro, and a longer one simply covers the shorter one at the same
    // degree. In a band of 24 pixels they measure 2 for a degree, 5 for five degrees and 7 for
    // ten.
    for (int d = 0; d < 360; ++d) ligne(Ro - Round(0.1 * (Ro - Ri)), Ro, d * DegVersRad);
    for (int d = 5; d <= 355; d += 5)
        ligne(Ro - Round((d % 10 == 0 ? 0.3 : 0.2) * (Ro - Ri)), Ro, d * DegVersRad);
    c.Brush.Style = bsClear;
    const int demi = std::abs(c.FontHeight()) / 2;
    for (int i = 0; i < 12; ++i) {
        const bool couleur = !ImpressionHelio || ImpressionCouleur;
        // The remainder by four repeats the element order round the zodiac: i = 5, Virgo, gives 1,
        // earth. Its letter stands at 15 + 150 = 165°, the middle of the sign.
        c.Font.Color = couleur ? CouleursElements[i % 4] : clBlack;
        const QPoint p = PointRoue(cx, cy, Rg, (15 + 30 * i) * DegVersRad);
        c.TextOut(p.x() - demi, p.y() - demi, QString(QChar('a' + i)));
    }
    // The radii outside the band all derive from Ro. For Ro = 132 the natal glyphs stand at 165,
    // their labels at 185 and the closing circle at 198, while the transit guide lines end at 211,
    // beyond that circle. Changing one factor means checking those of DessinerTransits too.
    const int Rm = Ro, Rp = Round(Rm * 1.25);
    PlanetesNatales(c, cx, cy, Round(Rm * 1.05), Round(Rm * 1.15), Rm, Rp, 12);
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    const int Rc = Round(Rp * 1.2);
    c.Ellipse(cx - Rc, cy - Rc, cx + Rc, cy + Rc);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlack;
    DessinerRond(c, cx, cy, ImpressionHelio ? 6 : 3, clBlack);
    c.Brush.Style = bsClear;
    // The printed page gets its heading from BtnPrintClick, so this caption is for the screen
    // only.
    if (!ImpressionHelio) {
        PolicePage(c, "Arial", 8);
        c.TextOut(4, 1, VersQ("Thème héliocentrique. Radix : " + EcrireInstant(JourNatalHelio, TDateInstant::Points, "  ", THeureInstant::HMDeuxPoints) + " TU"));
        Image1->update();
    }
}

void TFormTrHelio::Glyphe(TCanvas& c, int xc, int yc, int rplan, double alpha, uint8_t p, const QString& centrage,
                          int taille)
{
    PolicePage(c, VersQ(NomPoliceSymboles), taille);
    // One reference text centres all glyphs of a ring, so they share the same offset whatever
    // their own widths. It is measured in the symbol font, before the Earth's sign switches to
    // Arial.
    const int dx = c.TextWidth(centrage) / 2, dy = c.TextHeight("a") / 2;
    const QPoint g = PointRoue(xc, yc, rplan, alpha);
    c.Brush.Style = bsClear;
    if (p == 1) {
        // The Earth, seen from the Sun, has no glyph of its own in the symbol font.
        c.Font.Color = clBlack;
        c.Font.Name = "Arial";
        c.TextOut(g.x() - dx, g.y() - dy, QString::fromUtf8("×"));
        return;
    }
    const bool couleur = !ImpressionHelio || ImpressionCouleur;
    c.Font.Color = couleur ? CouleurPointImpression[p] : clBlack;
    c.TextOut(g.x() - dx, g.y() - dy, QString(QChar(GlyphePoint[p])));
}

// Writes the true longitude lambda at the spread angle alpha, so a label stays beside its glyph
// and still gives the real degree. Centring on a fixed sample text gives one-digit and two-digit
// degrees the same starting offset.
void TFormTrHelio::Etiquette(TCanvas& c, int xc, int yc, int rl, double alpha, double lambda)
{
    PolicePage(c, "Arial", 7);
    const QPoint d = PointRoue(xc, yc, rl, alpha);
    c.TextOut(d.x() - c.TextWidth("28°") / 2, d.y() - c.TextHeight("8") / 2,
              VersQ(FormaterDegreSeul(lambda / DegVersRad)));
}

void TFormTrHelio::PlanetesNatales(TCanvas& c, int xc, int yc, int r3, int r4, int rmais, int rplan,
                                   int VespraFontSize)
{
    c.Pen.Width = ImpressionHelio ? 2 : 1;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    const int rl = Round(rplan * 1.12);
    for (int k = 1; k <= NbPointsHelio; ++k) {
        const uint8_t p = PointsGlyphesHelio[k];
        const double lambda = Longitude(PosNatalesHelio, p), alpha = AnglesHelio[k];
        // The guide line leaves the band at the true longitude, runs straight out to r3, then
        // bends to the spread angle at r4, which ties a displaced glyph to its real place.
        c.Polyline({PointRoue(xc, yc, rmais, lambda), PointRoue(xc, yc, r3, lambda), PointRoue(xc, yc, r4, alpha)});
        Glyphe(c, xc, yc, rplan, alpha, p, "f", VespraFontSize);
        Etiquette(c, xc, yc, rl, alpha, lambda);
    }
    // Natal aspects are left out in transit mode, because AspectsTransit draws its lines in the
    // same inner circle.
    if (ModeRadixHelio) AspectsNatal(xc, Ri);
}

void TFormTrHelio::PlanetesTransit(TCanvas& c, int xc, int yc, int r4, int rmais, int rplan, int VespraFontSize)
{
    c.Pen.Width = ImpressionHelio ? 2 : 1;
    c.Pen.Color = clBlack;
    c.Brush.Color = clWhite;
    const int rl = Round(rplan * 1.08);
    for (int k = 1; k <= NbPointsHelio; ++k) {
        const uint8_t p = PointsGlyphesHelio[k];
        const double lambda = Longitude(PosTransitsHelio, p), alpha = AnglesHelio[k];
        // Starts at the sign band and not at the natal circle, so the line crosses the natal ring
        // from the true longitude to the spread glyph outside it.
        const QPoint a = PointRoue(xc, yc, rmais, lambda), b = PointRoue(xc, yc, r4, alpha);
        TracerLigne(c, a.x(), a.y(), b.x(), b.y(), ImpressionHelio ? 12 : 3, c.Pen.Width, clBlack, 1);
        Glyphe(c, xc, yc, rplan, alpha, p, "A", VespraFontSize);
        Etiquette(c, xc, yc, rl, alpha, lambda);
    }
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    const int rc = Round(rl * 1.07);
    c.Ellipse(xc - rc, yc - rc, xc + rc, yc + rc);
}

void TFormTrHelio::TracerAspects(const float* a, const float* b, bool croise, int r1)
{
    TCanvas& c = CanvasHelio();
    const bool couleur = !ImpressionHelio || ImpressionCouleur;
    const int largeur = ImpressionHelio ? 3 : (HauteurEcran() < 800 ? 1 : 2);
    for (int i = 1; i <= NbPointsHelio; ++i) {
        // Within one ring each pair is taken once and no body meets itself; between two rings all
        // pairs count, a body with its own natal place included. Eleven bodies make 55 pairs in
        // the first case and 121 in the second.
        for (int j = croise ? 1 : i + 1; j <= NbPointsHelio; ++j) {
            double s = NormaliserAngle(a[i] - b[j]);
            // Folds the difference to the shorter arc: 350° becomes 10°, so the two sides of 0°
            // Aries compare correctly.
            if (s > M_PI) s = 2 * M_PI - s;
            for (int k : {3, 4, 5, 8}) {
                // The aspect tables start at 1, hence k + 1. The first aspect within orb ends the
                // search, so a pair gets at most one line.
                if (std::fabs(s - AnglesAspects[k + 1]) > OrbesAspects[k + 1]) continue;
                const bool trigone = k == 3 || k == 5;
                const TColor teinte = couleur ? (trigone ? clBlue : clRed) : clBlack;
                // On a black page colour no longer separates the aspects, so the dash value has
                // to: 10 for indices 3 and 5, 12 for 4 and 60 for 8.
                const int tiret = trigone ? 10 : k == 4 ? (ImpressionHelio ? 12 : 3) : (ImpressionHelio ? 60 : 14);
                // The ends use the true longitudes, not the spread angles, so a line may not point
                // exactly at a displaced glyph.
                const QPoint A = PointRoue(cx, cy, r1, a[i]), B = PointRoue(cx, cy, r1, b[j]);
                TracerLigne(c, A.x(), A.y(), B.x(), B.y(), tiret, largeur, teinte, trigone ? 0 : 1);
                break;
            }
        }
    }
}

void TFormTrHelio::AspectsNatal(int, int r1) { TracerAspects(PosNatalesHelio, PosNatalesHelio, false, r1); }
void TFormTrHelio::AspectsTransit(int, int r1) { TracerAspects(PosNatalesHelio, PosTransitsHelio, true, r1); }

// Returns false, with nothing computed or drawn, when the date cannot be read; the screen handlers
// store the result in TransitsDessines.
bool TFormTrHelio::Transits()
{
    int32_t jour, mois, annee;
    if (!LireDateChamp(MaskEditDate->displayText().toStdString(), jour, mois, annee)) return false;
    const std::string heure = MaskEditHeure->text().toStdString();
    // The time is passed as a fraction of a day: 14h30 gives (14 + 30 / 60) / 24, about 0.604.
    const double instant = DateVersJd(jour, mois, annee,
                                      (StrToIntOrZero(Copy(heure, 1, 2)) + StrToIntOrZero(Copy(heure, 4, 2)) / 60.0) / 24);
    // The positions are written once all are computed; the moment they belong to, after them.
    CalculerPositionsHelio(instant, PosTransitsHelio);
    JourTransitHelio = instant;
    DessinerTransits();
    return true;
}

void TFormTrHelio::DessinerTransits()
{
    for (int i = 1; i <= NbPointsHelio; ++i) {
        AnglesHelio[i] = PosTransitsHelio[i];
        PointsGlyphesHelio[i] = PointsHelio[i];
    }
    // Replaces the natal ring's spread angles, so the natal glyphs must already be drawn by now.
    EtalerPosV(AnglesHelio, PointsGlyphesHelio, SeparationHelio);
    TCanvas& c = CanvasHelio();
    c.Brush.Style = bsClear;
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    const int Rm = Ro;
    PlanetesTransit(c, cx, cy, Round(Rm * 1.6), Rm, Round(Rm * 1.68), 12);
    AspectsTransit(cx, Ri);
    if (!ImpressionHelio) Image1->update();
}

void TFormTrHelio::BtnRadixClick()
{
    // The mode has to be set before ThemeNatal, which reads it through PlanetesNatales to decide
    // on the natal aspects.
    ModeRadixHelio = true;
    CalculNatal();
    TransitsDessines = false;
    ThemeNatal();
}

void TFormTrHelio::BtnTransitsClick()
{
    ModeRadixHelio = false;
    CalculNatal();
    // Stays false until Transits succeeds: with an unreadable date the picture holds the natal
    // wheel alone, and a resize must not add an older ring.
    TransitsDessines = false;
    ThemeNatal();
    TransitsDessines = Transits();
}

void TFormTrHelio::BtnNowClick()
{
    MomentPresent();
    CalculNatal();
    TransitsDessines = false;
    ThemeNatal();
    TransitsDessines = Transits();
}

void TFormTrHelio::BtnPlus1Click(int Tag)
{
    int32_t jour, mois, annee;
    if (!LireDateChamp(MaskEditDate->displayText().toStdString(), jour, mois, annee)) return;
    // Stepping on the day count lets the conversion back handle month and year ends: 31.12.1999
    // plus one gives 01.01.2000. Noon keeps the value half a day away from either date boundary.
    const double jd = DateVersJd(jour, mois, annee, 0.5) + (Tag == 1 ? 1 : -1);
    // Checked before the field is written, so a refused day leaves both the date and the picture
    // unchanged.
    if (!ControlerJourEphemeride("Date", jd)) return;
    MaskEditDate->setText(VersQ(JdVersDate(jd)));
    CalculNatal();
    TransitsDessines = false;
    ThemeNatal();
    TransitsDessines = Transits();
}

void TFormTrHelio::BtnPrintClick()
{
    TImprimante& imprimante = Printer();
    // The page computes its own transits and measures its own wheel: the screen keeps those it
    // drew, for its next drawing at a new size.
    const double jourEcran = JourTransitHelio;
    float positionsEcran[NbPointsHelio + 1];
    std::copy(std::begin(PosTransitsHelio), std::end(PosTransitsHelio), positionsEcran);
    // The spread angles and glyph order need no copy, since each ring refills them before drawing.
    const int roueEcran[6] = {cx, cy, R1, Ri, Ro, Rg};
    TCommandeImpression travail(this, windowTitle(), poPortrait,
                                {.enCours = true,
                                 .entrer =
                                     [this] {
                                         // Must precede any drawing, as ThemeNatal chooses the
                                         // page's measures and canvas by this flag.
                                         ImpressionHelio = true;
                                         CalculNatal();
                                     },
                                 .sortir =
                                     [&, this] {
                                         ImpressionHelio = false;
                                         JourTransitHelio = jourEcran;
                                         std::copy(std::begin(positionsEcran), std::end(positionsEcran), PosTransitsHelio);
                                         cx = roueEcran[0];
                                         cy = roueEcran[1];
                                         R1 = roueEcran[2];
                                         Ri = roueEcran[3];
                                         Ro = roueEcran[4];
                                         Rg = roueEcran[5];
                                     }});
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    const int top = Round(PH * 0.05), hauteur = Round(PH * 0.9), left = Round(PW * 0.05), largeur = Round(PW * 0.9);
    const int wa = c.TextWidth("a");
    c.Pen.Color = clBlack;
    c.Pen.Width = 4;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(left, top, left + largeur, top + hauteur);
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const int hA = c.TextHeight("A");
    const QString titre = QString::fromUtf8("Positions héliocentriques");
    c.TextOut(left + (largeur - c.TextWidth(titre)) / 2, top + hA, titre);
    const int x2 = left + 2 * wa;
    EcrireEnTetePage(c, EnTeteDuTheme(), x2, top + 2 * hA, hA);
    c.Font.Style = fsItalic;
    c.TextOut(x2, top + 6 * hA, QString::fromUtf8("(intérieur)"));
    if (!ModeRadixHelio) {
        const int droite = left + largeur - 15;
        // The width is measured in the current font, so the style has to be set before each call
        // for the text to end at the right margin.
        auto aDroite = [&](int y, const QString& t) { c.TextOut(droite - c.TextWidth(t), y, t); };
        c.Font.Style = fsBold;
        aDroite(top + 2 * hA, "Transits pour le ");
        c.Font.Style = 0;
        aDroite(top + 3 * hA, MaskEditDate->text() + QString::fromUtf8(" à ") + MaskEditHeure->text() + " (TU)");
        c.Font.Style = fsItalic;
        aDroite(top + 5 * hA, QString::fromUtf8("(extérieur)"));
    }
    // The page wheel comes first here too: Transits places its ring with the radii ThemeNatal has
    // just measured for the paper.
    ThemeNatal();
    if (!ModeRadixHelio) Transits();
    travail.Terminer();
}

void TFormTrHelio::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreRoue(*this, e, "TransitsHeliocentriques.htm", Image1->Canvas(), cx, cy, Rcopy)) return;
    QWidget::keyPressEvent(e);
}
