/*
 * Draws around a small natal wheel one of six long traces: the progressed Moon, four slow-transit
 * tracks or an evolutive spiral. The Calculer button samples the longitudes, notes which drawing
 * they belong to and traces it; a resize traces the same samples again at the new size, and
 * printing samples afresh and runs the same tracing methods on the printer's canvas. The order of
 * the screen steps matters: the wheel's radii are measured first, drawing the wheel then fixes the
 * start angle and the glyphs' radius, and the tracks start from a radius derived from that. Labels
 * come after the lines, since each one seeks a place clear of what is already there. A hidden grid
 * keeps where the Moon's phases were written, so that a mouse press can find them.
 */
#include "MOUV90Ans.h"
#include "drawing/EnTetePage.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <QRect>
#include <fstream>
#include <optional>

#include "app/Fenetres.h"
#include "techniques/commun/PasEntier.h"
#include "app/kstrgrid.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "techniques/commun/BiRoue.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "techniques/transits/Neroman2.h"
#include "techniques/transits/PetiteRoue.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormMouv90ans);

namespace {
// Length of a year, in days, between two samples of a transit track: sample 90 lies 90 ×
// 365.2421988 = 32871.8 days after birth.
constexpr double JoursAnnee = 365.2421988;
// Read by the rank of the checked radio button, as are the three tables below: a choice added to
// the buttons needs its entry in each of them, at the same rank.
const char* const SuffixesChoix[6] = {"- Lune Progressée", "- Transits de Jupiter", "- Transits de Saturne et Uranus",
                                      "- Transits du Noeud Nord", "- Transits de la Lune Noire", "- Spirale évolutive"};
const char* const TitresPage[6] = {"Progressions de la Lune", "Transits de Jupiter", "Transits de Saturne et Uranus",
                                   "Transits du Noeud Nord", "Transits de la Lune Noire", ""};
// Body sampled for choices 1 to 4; the zeros at both ends are not read, as the Moon and the spiral
// take other branches. Choice 2 names only body 7, and CalculerParcours adds body 8 to it.
constexpr uint8_t Corps[6] = {0, 6, 7, 13, 15, 0};
// Radius a track reaches at its last sample, as a multiple of its starting radius. Choice 2 stops
// at 1.35 to leave room for the second body's circle, drawn at 1.18 times that radius, so about
// 1.59 times the starting one.
constexpr double FacteursFinals[6] = {0, 1.65, 1.35, 1.65, 1.8, 0};

// Whether a segment runs into a box (Liang-Barsky clipping).
bool TraitDansBoite90(const QLineF& l, const QRectF& b)
{
    // The two fractions are there because the clipping function takes them; only its yes or no is
    // used.
    double t0 = 0, t1 = 1;
    return FractionsSegmentDansBoite(l, b, t0, t1);
}

// Where a track's label goes on the picture and the page: on its point when no line but the track's own two
// segments passes there, else beside the point, as near as the lines and the labels already
// placed let it, so that no cusp line nor a later stretch of the track runs under it.
// The natal wheel's glyphs with their retrograde marks, drawn before the tracks: the tracks'
// labels keep off them as off the labels already placed (a track's "0" came on a mark).
std::vector<QRect> GlyphesPetiteRoue90(const TCanvas& c, int xc, int yc)
{
    // Looked up by the wheel's centre, so the centre must be the one the wheel was drawn with. The
    // list is copied because the callers go on adding their own labels to it.
    const std::vector<QRect>* g = c.GlyphesRoue(QPoint(xc, yc));
    return g ? *g : std::vector<QRect>{};
}

// Tries three things in turn: the box centred on the point, then boxes stepping away in eight
// directions, then a free corner near the point. The canvas must already carry the label's font,
// as the box is measured with it. `propreA` and `propreB` are ranks in `lignes`, -1 for none. The
// box returned is also added to `posees`, so labels placed earlier have priority over later ones.
QRect PlacerEtiquette90(const TCanvas& canvas, QPoint p, const QString& texte, const std::vector<QLineF>& lignes,
                        int propreA, int propreB, std::vector<QRect>& posees, int ecart, QPoint centre, int rMin)
{
    const QSize taille(canvas.TextWidth(texte), canvas.TextHeight(texte));
    const TEncombrement* dessin = canvas.Encombrement();
    // The box is tested with `ecart` pixels added on each side, so a label accepted here keeps
    // that gap from lines and from the other labels.
    const auto libre = [&](const QRect& r, bool surPoint) {
        const QRectF large = QRectF(r).adjusted(-ecart, -ecart, ecart, ecart);
        // A label stepping aside keeps out of the natal wheel's glyphs inside the tracks.
        if (!surPoint) {
            // Distance from the centre to the nearest point of the box, zero on an axis the box
            // straddles. A box lying 30 to 50 right of the centre and 40 to 52 below it gives 30
            // and 40, so a distance of 50: it is refused when rMin is above 50.
            const double dx = std::max({0.0, large.left() - centre.x(), centre.x() - large.right()});
            const double dy = std::max({0.0, large.top() - centre.y(), centre.y() - large.bottom()});
            if (std::hypot(dx, dy) < rMin) return false;
        }
        for (int k = 0; k < static_cast<int>(lignes.size()); ++k) {
            // The track's own two segments meet on the point and would refuse every label centred
            // there. Once the label steps aside they count like the other lines.
            if (surPoint && (k == propreA || k == propreB)) continue;
            if (TraitDansBoite90(lignes[k], large)) return false;
        }
        for (const QRect& q : posees)
            if (large.intersects(QRectF(q))) return false;
        // Nor on a text the surface already shows (a house's numeral where a long trace ends).
        return !dessin || dessin->TextesLibres(large.toAlignedRect(), texte);
    };
    const int w = taille.width(), h = taille.height();
    QRect r(p.x() - w / 2, p.y() - h / 2, w, h);
    if (libre(r, true)) return posees.push_back(r), r;
    // Sides come before diagonals and the first free box wins, so at an equal step a label prefers
    // the right, then the left, then above, then below.
    static constexpr int Directions[8][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int pas = 0; pas < 12; ++pas)
        for (const auto& d : Directions) {
            // The first step already clears the point by twice the gap, and each later one adds a
            // third of the text's height. With a 12 × 12 label and a gap of 1, the offset along an
            // axis is 6 + 2 = 8 at step 0, 12 at step 1 and 52 at step 11.
            const int ox = d[0] * (w / 2 + 2 * ecart + pas * h / 3), oy = d[1] * (h / 2 + 2 * ecart + pas * h / 3);
            const QRect c = r.translated(ox, oy);
            if (libre(c, false)) return posees.push_back(c), c;
        }
    // Among close turns of a track, the nearest place where the surface shows nothing yet.
    const TRect cadre = canvas.ClipRect();
    const QRect zone(cadre.Left, cadre.Top, cadre.Width(), cadre.Height());
    // When this search finds nothing either, the box stays centred on the point: the label is then
    // written over the lines rather than dropped, and callers can count on getting a box.
    if (const std::optional<QPoint> coin = CoinLibrePres(canvas, r.topLeft(), taille, texte, zone, 4 * h))
        r.moveTopLeft(*coin);
    posees.push_back(r);
    return r;
}
}  // namespace

// FormCreate comes last because it sizes, fills and shows the widgets created here. The window
// deletes itself when closed, so it has to be created with new and no pointer to it may be used
// after that.
TFormMouv90ans::TFormMouv90ans(QWidget* parent) : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(8.5))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormMouv90ans");
    setWindowTitle("Cycles des lentes et de la Lune progressée ");
    Image1 = new TImage(this);
    // Mouse presses on the picture reach the window through eventFilter, which needs this.
    Image1->installEventFilter(this);
    Image1->OnDblClick = [this] { Image1DblClick(); };
    Image1->OnMouseMove = [this](int, int) { setCursor(Qt::ArrowCursor); };

    PanelSelection = new QFrame(this);
    PanelSelection->setFrameShape(QFrame::Panel);
    auto* v = new QVBoxLayout(PanelSelection);
    v->setContentsMargins(3, 3, 3, 3);
    Memo1 = new QPlainTextEdit(PanelSelection);
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(70);
    v->addWidget(Memo1);
    RadioGroupChoix = new QGroupBox(PanelSelection);
    auto* vc = new QVBoxLayout(RadioGroupChoix);
    const char* items[6] = {"B", "F", "G H", "M", "N", "K L"};
    for (int i = 0; i < 6; ++i) {
        Choix[i] = new QRadioButton(items[i], RadioGroupChoix);
        Choix[i]->setFont(QFont("Vespra", 14));
        // The first button is checked before its signal is connected: the slot reads the sixth
        // button and PanelOptions, which do not exist yet at this point.
        Choix[i]->setChecked(i == 0);
        vc->addWidget(Choix[i]);
        connect(Choix[i], &QRadioButton::toggled, this, [this] { RadioGroupChoixClick(); });
    }
    v->addWidget(RadioGroupChoix);
    BTnCalculer = new QPushButton("Calculer", PanelSelection);
    BtnPrint = new QPushButton("Imprimer", PanelSelection);
    v->addWidget(BTnCalculer);
    v->addWidget(BtnPrint);
    PanelOptions = new QFrame(PanelSelection);
    auto* vo = new QVBoxLayout(PanelOptions);
    vo->setContentsMargins(0, 0, 0, 0);
    auto* g1 = new QGroupBox(PanelOptions);
    auto* v1 = new QVBoxLayout(g1);
    FatumAsc[0] = new QRadioButton("Fatum", g1);
    FatumAsc[1] = new QRadioButton("Asc évolutif", g1);
    FatumAsc[0]->setChecked(true);
    v1->addWidget(FatumAsc[0]);
    v1->addWidget(FatumAsc[1]);
    vo->addWidget(g1);
    auto* g2 = new QGroupBox("           Formule         ", PanelOptions);
    auto* v2 = new QVBoxLayout(g2);
    const char* lois[3] = {"Dom Néroman", "Armor", "Duval"};
    for (int i = 0; i < 3; ++i) {
        Formules[i] = new QRadioButton(QString::fromUtf8(lois[i]), g2);
        Formules[i]->setChecked(i == 0);
        v2->addWidget(Formules[i]);
    }
    vo->addWidget(g2);
    v->addWidget(PanelOptions);
    PanelOptions->hide();
    v->addStretch(1);

    // A floating panel laid over the picture, hence its filled background. Its fixed width also
    // sets how far from the mouse it is placed in Image1MouseDown.
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    auto* vp = new QVBoxLayout(Panel1);
    vp->setContentsMargins(3, 3, 3, 3);
    Label1 = new QLabel("B", Panel1);
    Label1->setFont(QFont("Vespra", 14));
    EditAngle = new QLineEdit(Panel1);
    EditAngle->setFont(QFont("Vespra", 11));
    Edit1 = new QLineEdit(Panel1);
    Edit2 = new QLineEdit(Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, EditAngle, Edit1, Edit2}) vp->addWidget(w);
    Panel1->setFixedWidth(140);
    Panel1->hide();

    // Serves as a store rather than a display. Image1MouseDown reads its columns by number: 0 to 2
    // are copied to the floating panel, 3 and 4 are the glyph's centre in the picture, 5 is the
    // longitude as a plain number. Reordering the columns breaks the mouse press.
    GridLunePr = new TKStringGrid(this);
    GridLunePr->SetAutoSort(false);
    for (const char* t : {"Position", "Date + Heure", "Age", "X", "Y", "Pos en °"}) GridLunePr->Columns().Add()->SetCaption(QString::fromUtf8(t));
    GridLunePr->hide();

    connect(BTnCalculer, &QPushButton::clicked, this, [this] {
        ProtegerAction([&] {
            ActionEntiere(this, [&] { BTnCalculerClick(); }, SpiraleAffichee, JourNatal, R0, LunePrAffichee, CorpsTrace,
                          RayonFinal, Fatum, Natal, dessin_, choixTrace_, parcours_, luneCliquee_);
        });
    });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnPrintClick(); }); });
    FormCreate();
}

// The screen drawing methods ask for their surface here at each use, so that a replacement canvas
// receives the whole drawing; the tracing methods get their canvas as a parameter, since they also
// serve the page.
TCanvas& TFormMouv90ans::Dessin() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// The picture gets its size before the wheel is measured, because the radii come from that size.
// OnResize is set only after the window is shown, so the sizing done here does not start a second
// drawing.
void TFormMouv90ans::FormCreate()
{
    LunePrAffichee = SpiraleAffichee = EnImpression = false;
    // The spiral counts its arc back from this sidereal time; a copy is kept so that a later
    // drawing does not depend on what the global holds by then.
    TempsSideralNatal = TempsSideral;
    const QRect zone = ZoneSousLaMarge(this);
    const int W = zone.width(), H = zone.height();
    setGeometry(zone);
    // The selection panel takes 151 pixels and the picture the rest: a zone 1200 wide leaves 1049.
    // The same 151 is used in the resize function and in the memo's width below, and the three
    // must change together.
    PanelSelection->setGeometry(0, 0, 151, H);
    Image1->setGeometry(151, 0, W - 151, H);
    Image1->SetSize(W - 151, H);
    // Made lower by the user, the window keeps its selection panel down its whole left side.
    setMinimumHeight(std::min(H, PanelSelection->minimumSizeHint().height()));
    // The picture keeps at least one pixel of width when the window is made narrower than the
    // panel.
    PlacerALaTaille(*this, [this] {
        PanelSelection->setGeometry(0, 0, 151, height());
        Image1->setGeometry(151, 0, std::max(1, width() - 151), height());
    });
    setWindowTitle(VersQ(Copy(TitreTheme + " - ", 1, 39)) + "Cycles des lentes et de la Lune progressée");
    Memo1->setPlainText(VersQ(TitreTheme) + "\n" + VersQ(Copy(LigneDateHeure, 1, 108)) + "\n" +
                        VersQ(FicheCourante.Ville));
    // The panel has room under the memo: it grows to show its lines as they wrap, the place's
    // name included, rather than hide them behind a scroll bar.
    {
        const int marge = static_cast<int>(std::ceil(Memo1->document()->documentMargin()));
        // Width left for the text: the panel less the layout's margins of 3 on each side, the
        // memo's frame, the document's margin and 2 pixels to spare. With a frame of 1 and a
        // margin of 4, that is 151 - 6 - 2 - 8 - 2 = 133. The height of 10000 in the next call
        // only keeps the measure from being cut short.
        const int largeur = 151 - 6 - 2 * Memo1->frameWidth() - 2 * marge - 2;
        const QRect texte = Memo1->fontMetrics().boundingRect(QRect(0, 0, std::max(20, largeur), 10000),
                                                              Qt::TextWordWrap, Memo1->toPlainText());
        Memo1->setFixedHeight(std::max(70, texte.height() + 2 * Memo1->frameWidth() + 2 * marge + 4));
    }
    MesurerRoue();
    AfficherRadix();
    show();
    // Each new size of the picture draws what the last action drew again at that size.
    Image1->OnResize = [this] { DessinerImage(); };
}

// Must run before AfficherRadix, which draws with these radii. For a picture 1200 × 900, h is 900,
// Rin is 113.9 rounded to 114, Rring 148, and the centre is (600, 450). On a picture taller than
// wide the wheel stays at the top, as cy is half the smaller side.
void TFormMouv90ans::MesurerRoue()
{
    // The wheel is sized on the picture's height, or on its width where that is smaller.
    const int h = std::min(Image1->height(), Image1->width());
    Rin = Round(h * 0.19 * 0.666);
    Rring = Round(Rin * 1.3);
    cx = Image1->width() / 2;
    cy = h / 2;
}

// Draws the last drawing again from the stored samples, without asking the ephemeris for the
// tracks again. `dessin_` chooses what to trace; the cases keep the order of drawing used by
// BTnCalculerClick, so both give the same picture.
void TFormMouv90ans::DessinerImage()
{
    MesurerRoue();
    AfficherRadix();
    TCanvas& c = Dessin();
    // Has to follow AfficherRadix, which sets Rglyph. With Rring at 148, Rglyph is 200 and the
    // tracks start at 226.
    R0 = Round(Rglyph * 1.13);
    switch (dessin_) {
    case TDessin90::Radix: break;
    case TDessin90::Aspects: DessinerAspects(c, cx, cy, Rin); break;
    case TDessin90::Lune:
        DessinerAspects(c, cx, cy, Rin);
        LuneProgresse(c, cx, cy, R0, parcours_);
        // After the natal aspects, because it paints the inner disc white before drawing the
        // Moon's own aspects. LuneProgresse has just refilled the grid too, so mouse presses match
        // the new size.
        if (luneCliquee_) DessinerAspectsLunePr(*luneCliquee_);
        break;
    case TDessin90::Lentes:
        // The final radius depends on the size, so it is worked out again from the stored choice:
        // with R0 at 226, a factor of 1.65 gives 373.
        RayonFinal = Round(R0 * FacteursFinals[choixTrace_]);
        DessinerAspects(c, cx, cy, Rin);
        TransitsLentes(c, cx, cy, R0, parcours_);
        break;
    case TDessin90::Spirale:
        SpiraleEvolutive(c, cx, cy, R0);
        DessinerAspects(c, cx, cy, Rin);
        break;
    }
    Image1->update();
}

// JourNatal, and CorpsTrace for a transit, must be set before the call. The result holds
// longitudes only, no pixels, which is what lets one calculation serve pictures of different
// sizes.
TParcours90 TFormMouv90ans::CalculerParcours(bool lune) const
{
    // The places are sampled through the chart's column 1, which the natal ring reads: the chart
    // is given back as found, so that the wheel drawn again is the one drawn before them.
    const TEtatThemeGarde garde;
    TParcours90 p;
    ColonneCalcul = 1;
    if (lune) {
        // The progressed lunations' phases, computed for this drawing: a page writes no file.
        p.Lunes = CalculerLunesProgressees();
        // In a progression one day after birth stands for one year of life: sample i is the Moon's
        // place i days after birth, read as age i. There are 91 samples, for ages 0 to 90.
        for (int i = 0; i <= 90; ++i) {
            CalculerAstre(2, JourNatal + i);
            p.Principal.push_back(Positions[2][1]);
        }
        return p;
    }
    auto annees = [&](uint8_t corps, int fin, std::vector<double>& longitudes) {
        for (int i = 0; i <= fin; ++i) {
            CalculerAstre(corps, JourNatal + i * JoursAnnee);
            longitudes.push_back(Positions[corps][1]);
        }
    };
    annees(CorpsTrace, 90, p.Principal);
    // Body 8 is drawn on a circle of constant radius, where a second turn would fall on the first.
    // Uranus takes about 84 years to go round, so its samples stop at age 83. The other tracks
    // widen as they turn and can run to 90.
    if (CorpsTrace == 7) annees(8, 83, p.Cercle);
    return p;
}

// Angle added to each longitude before it is drawn. With orientation 'o' and a house system
// chosen, it turns the wheel until the Ascendant stands at π: an Ascendant at 1.0 radian gives
// 2.1416, and 2.1416 + 1.0 is π. Otherwise longitude zero stands at π, or at 0 with 'd'.
float TFormMouv90ans::CalculerAngleDepart() const
{
    if (Orientation == 'd') return 0;
    if (Orientation == 'o' && SystemeMaisons > 0) return static_cast<float>(M_PI - Positions[11][6]);
    return static_cast<float>(M_PI);
}

// Depends on AngleDepart as it stands now, so AngleDepart must be up to date before points are
// computed for the screen or for the page.
QPoint TFormMouv90ans::Polaire(int xc, int yc, double r, double longitude) const
{
    return PointRoue(xc, yc, r, AngleDepart + longitude);
}

// Clears the whole picture, so tracks and aspects have to be drawn again after each call. It needs
// the radii and centre from MesurerRoue, and sets AngleDepart, Rout, Rcopy and Rglyph for the
// methods that follow.
void TFormMouv90ans::AfficherRadix()
{
    AngleDepart = CalculerAngleDepart();
    const int h = Image1->height();
    // For a smaller side of 800 the outer circle is 400 × 0.95 = 380 and the copied circle 399,
    // slightly wider so that the wheel's edge is included.
    Rout = Round((std::min(h, Image1->width()) / 2) * 0.95);
    Rcopy = Round(Rout * 1.05);
    TCanvas& c = Dessin();
    // The wheel starts the picture anew: nothing drawn before it (a press's tracks, a former
    // size's wheel) keeps the new labels from their places.
    c.OublierDessin();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, Image1->width(), h));
    // The ninety-year wheel: a wider circle, coloured angles, closer glyphs than the others.
    const TPetiteRoue roue{.cx = cx, .cy = cy, .Rin = Rin, .Rring = Rring, .Rout = Rout, .AngleDepart = AngleDepart,
                           .EpaisseurCercle = 2, .AnglesEnCouleur = true, .TailleGlyphes = 12,
                           .Coude = 1.13, .FinLeader = 1.25, .RayonGlyphe = 1.35};
    DessinerPetiteRoueNatale(c, roue);
    c.Pen.Color = CouleurTrait;
    c.Brush.Color = CouleurFond;
    c.Brush.Style = bsClear;
    // Taken from the same settings as the wheel just drawn: changing the glyphs' radius there
    // moves the start of the tracks with it.
    Rglyph = static_cast<int>(Round(Rring * roue.RayonGlyphe));
    Image1->update();
}

// `i` counts from 0 while the aspect tables count from 1, hence the i + 1. When the style function
// answers false, the aspect gets no line.
void TFormMouv90ans::LigneAspect(TCanvas& c, QPoint a, QPoint b, int i)
{
    uint8_t style;
    int tiret;
    if (!TraitAspectBiRoue(i + 1, EnImpression, style, tiret)) return;
    TColor couleur = CouleurAspectEcran[i + 1];
    int largeur = HauteurEcran() < 800 ? 1 : 2;
    if (c.EstImprimante()) {
        couleur = ImpressionCouleur ? CouleurAspectImpression[i + 1] : clBlack;
        largeur = 5;
    }
    TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, largeur, couleur, style);
}

// Takes each pair of the twelve points once, 66 pairs, and joins the two places on the circle of
// radius r1. The active aspects are tried in table order and the first one within its orb settles
// the pair, so the order of the table decides where orbs overlap.
void TFormMouv90ans::DessinerAspects(TCanvas& c, int xc, int yc, int r1)
{
    c.Pen.Width = 1;
    for (int b = 1; b <= 11; ++b) {
        for (int d = b + 1; d <= 12; ++d) {
            // The separation is brought back to the shorter way round: points at 350° and 20° give
            // 330°, then 360 - 330 = 30°.
            double s = NormaliserAngle(2 * M_PI + Positions[b][6] - Positions[d][6]);
            if (s > M_PI) s = 2 * M_PI - s;
            for (int i = 0; i < 27; ++i) {
                if (AspectsActifs[i + 1] != 'o') continue;
                if (std::fabs(s - AnglesAspects[i + 1]) > OrbesAspects[i + 1]) continue;
                if (!PointsParticuliers.test(b) || !PointsParticuliers.test(d)) continue;
                // Only ranks 2 to 8, entries 3 to 9 of the tables, get a line. A pair that first
                // matches another rank stops there too and stays without one.
                if (i >= 2 && i <= 8)
                    LigneAspect(c, Polaire(xc, yc, r1, Positions[b][6]), Polaire(xc, yc, r1, Positions[d][6]), i);
                break;
            }
        }
    }
}

// Nothing is drawn here: these are the cusp lines as obstacles for the labels. The twelve come
// first in a list of lines, so the first track's segments start at rank 12.
std::vector<QLineF> TFormMouv90ans::LignesCuspides(int xc, int yc, int r1, int r2) const
{
    std::vector<QLineF> lignes;
    for (int k = 1; k <= 12; ++k) lignes.emplace_back(Polaire(xc, yc, r1, Cuspides[k]), Polaire(xc, yc, r2, Cuspides[k]));
    return lignes;
}

void TFormMouv90ans::PanneauEnHaut() { Panel1->move(Image1->x(), 0); }

// The state is first set back to the wheel with its aspects, and `dessin_` names a trace only once
// its samples are ready, so that a redraw never traces samples of another choice. The natal chart
// is brought in line with the settings before the wheel is drawn from it.
void TFormMouv90ans::BTnCalculerClick()
{
    SpiraleAffichee = false;
    luneCliquee_.reset();
    dessin_ = TDessin90::Aspects;
    NatalPetiteRoueSelonReglages(Natal);
    AfficherRadix();
    JourNatal = JourJulien;
    R0 = Round(Rglyph * 1.13);
    TCanvas& c = Dessin();
    DessinerAspects(c, cx, cy, Rin);
    LunePrAffichee = false;
    Panel1->hide();
    PanneauEnHaut();
    // Clears errors left by earlier calculations; the test at the end of the method then speaks of
    // this one alone.
    OublierErreursEphemeride();
    int choix = 0;
    for (int i = 0; i < 6; ++i)
        if (Choix[i]->isChecked()) choix = i;
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(SuffixesChoix[choix]));
    if (choix == 0) {
        LunePrAffichee = true;
        Panel1->show();
        Panel1->raise();
        parcours_ = CalculerParcours(true);
        dessin_ = TDessin90::Lune;
        LuneProgresse(c, cx, cy, R0, parcours_);
    } else if (choix <= 4) {
        CorpsTrace = Corps[choix];
        RayonFinal = Round(R0 * FacteursFinals[choix]);
        // Kept so that DessinerImage can find the final radius again at another size.
        choixTrace_ = static_cast<uint8_t>(choix);
        parcours_ = CalculerParcours(false);
        dessin_ = TDessin90::Lentes;
        TransitsLentes(c, cx, cy, R0, parcours_);
    } else {
        SpiraleAffichee = true;
        dessin_ = TDessin90::Spirale;
        Fatum = FatumAsc[0]->isChecked();
        for (uint8_t i = 0; i < 3; ++i)
            if (Formules[i]->isChecked()) Formule = i;
        // The wheel is drawn again to wipe the aspects traced above, as the spiral goes down first
        // and the aspects after it.
        AfficherRadix();
        SpiraleEvolutive(c, cx, cy, R0);
        DessinerAspects(c, cx, cy, Rin);
    }
    // Traces made of positions the library could not compute give way to the bare wheel.
    if (!RechercheCalculable()) {
        // Both flags go down with the trace: mouse presses stop looking for phases, and a page
        // printed next does not take the spiral as shown.
        SpiraleAffichee = LunePrAffichee = false;
        dessin_ = TDessin90::Aspects;
        Panel1->hide();
        AfficherRadix();
        DessinerAspects(Dessin(), cx, cy, Rin);
    }
    Image1->update();
}

// RayonFinal and CorpsTrace must be set by the caller, and on paper CuspidesPage too. The lists of
// lines and of placed boxes are shared by both tracks, which is how the second one's labels avoid
// the first.
void TFormMouv90ans::TransitsLentes(TCanvas& c, int xc, int yc, int r0, const TParcours90& parcours)
{
    const bool papier = c.EstImprimante();
    // The Black Moon is the mean apogee of row 15, drawn with point 14's glyph.
    std::vector<QRect> posees = GlyphesPetiteRoue90(c, xc, yc);
    // Both tracks' lines: the second track's labels keep off the first one's too.
    std::vector<QLineF> lignes = papier ? CuspidesPage : LignesCuspides(xc, yc, Rring, Rout);
    const int ecart = papier ? 6 : 1;
    auto trace = [&](uint8_t corps, bool cercle, const std::vector<double>& longitudes) {
        const uint8_t glyphe = corps == 15 ? 14 : corps;
        const int fin = static_cast<int>(longitudes.size()) - 1;
        c.Pen.Style = psSolid;
        const int rDepart = cercle ? Round(RayonFinal * 1.18) : r0;
        // The whole track first, then its labels where no line passes under them.
        std::vector<QPoint> points{Polaire(xc, yc, rDepart, longitudes[0])};
        for (int i = 1; i <= fin; ++i) {
            // The radius grows evenly with age, so that successive turns do not overlap. From 226
            // to 373, age 30 stands at 226 + 147 × 30 / 90 = 275, and a turn of about twelve
            // years, Jupiter's, gains some 20 pixels.
            const int r = cercle ? rDepart : r0 + Round((RayonFinal - r0) * i / 90.0);
            points.push_back(Polaire(xc, yc, r, longitudes[i]));
        }
        RayonPoint = papier ? 4 : 2;
        c.Brush.Style = bsClear;
        c.Pen.Color = papier ? clBlack : CouleurPointEcran[glyphe];
        const QPoint& depart = points[0];
        c.Ellipse(depart.x() - RayonPoint, depart.y() - RayonPoint, depart.x() + RayonPoint, depart.y() + RayonPoint);
        PolicePage(c, "Arial", 8);
        const int hhA = c.TextHeight("A") / 2;
        // A label stepping aside stays outside the ring where the tracks start.
        const int rMin = r0 - hhA;
        c.Font.Color = papier ? (ImpressionCouleur ? CouleurPointImpression[glyphe] : clBlack) : CouleurPointEcran[glyphe];
        c.Pen.Width = papier ? 2 : 1;
        c.Pen.Color = c.Font.Color;
        // Rank of this track's first segment in the shared list: 12 after the cusps, 102 for the
        // second track after the 90 segments of the first. The segment from point i - 1 to point i
        // is at premier + i - 1; age 9 on the first track thus lies between ranks 20 and 21.
        const int premier = static_cast<int>(lignes.size());
        for (int i = 1; i <= fin; ++i) {
            Ligne(c, points[i - 1], points[i]);
            lignes.emplace_back(points[i - 1], points[i]);
        }
        for (int i = 1; i <= fin; ++i) {
            const QPoint& precedent = points[i - 1];
            const int age = i - 1;
            // On the circle only the even ages are numbered and the odd ones get a small ring. The
            // last point has no number on either track, as the body's glyph goes there.
            if (!cercle || age % 2 == 0) {
                const QString t = QString::number(age);
                c.Brush.Style = bsSolid;
                c.Brush.Color = papier ? clWhite : CouleurFond;
                const QRect r = PlacerEtiquette90(c, precedent, t, lignes,
                                                  premier + i - 2, premier + i - 1, posees, ecart, QPoint(xc, yc), rMin);
                c.TextOut(r.x(), r.y(), t);
            } else {
                c.Brush.Style = bsClear;
                c.Ellipse(precedent.x() - RayonPoint, precedent.y() - RayonPoint, precedent.x() + RayonPoint,
                          precedent.y() + RayonPoint);
                // The ring takes its place among the boxes, so later numbers do not cover it.
                posees.emplace_back(precedent.x() - RayonPoint, precedent.y() - RayonPoint, 2 * RayonPoint + 1,
                                    2 * RayonPoint + 1);
            }
        }
        const TColor couleur = c.Font.Color;
        PolicePage(c, VersQ(NomPoliceSymboles), 8, couleur);
        c.Brush.Style = bsSolid;
        c.Brush.Color = papier ? clWhite : CouleurFond;
        // The symbol font has the bodies from code 65 on: 6 gives F, 7 gives G, 8 gives H, the
        // letters shown on the radio buttons.
        const QString g = CarAnsi(static_cast<unsigned char>(64 + glyphe));
        const QPoint& fin_ = points[fin];
        // The track ends here, so the point has a single segment of its own and the second rank is
        // -1.
        const QRect r = PlacerEtiquette90(c, fin_, g, lignes, premier + fin - 1, -1,
                                          posees, ecart, QPoint(xc, yc), rMin);
        c.TextOut(r.x(), r.y(), g);
    };
    trace(CorpsTrace, false, parcours.Principal);
    if (!parcours.Cercle.empty()) trace(8, true, parcours.Cercle);
}

// Expects the 91 samples of a lunar path. On the screen it also rewrites the grid that mouse
// presses search, so each drawing of the Moon brings the clickable places up to date.
void TFormMouv90ans::LuneProgresse(TCanvas& c, int xc, int yc, int r0, const TParcours90& parcours)
{
    const bool papier = c.EstImprimante();
    const TLunesProgressees& lunes = parcours.Lunes;
    const int Rf = Round(r0 * 1.65);
    c.Pen.Style = psSolid;
    std::vector<QPoint> points{Polaire(xc, yc, r0, parcours.Principal[0])};
    for (int i = 1; i <= 90; ++i)
        points.push_back(Polaire(xc, yc, r0 + Round(i * (Rf - r0) / 90.0), parcours.Principal[i]));
    RayonPoint = 2;
    const TColor couleur = papier ? (ImpressionCouleur ? clBlue : clBlack) : CouleurPointEcran[2];
    c.Pen.Color = couleur;
    c.Brush.Style = bsClear;
    c.Ellipse(points[0].x() - 2, points[0].y() - 2, points[0].x() + 2, points[0].y() + 2);
    PolicePage(c, "Arial", 8, couleur);
    const int hhA = c.TextHeight("A") / 2;
    // A label stepping aside stays outside the ring where the track starts.
    const int rMin = r0 - hhA;
    // The whole track first, then its labels where no line passes under them.
    c.Pen.Color = couleur;
    c.Pen.Width = papier ? 2 : 1;
    std::vector<QLineF> lignes = papier ? CuspidesPage : LignesCuspides(xc, yc, Rring, Rout);
    const int ecart = papier ? 6 : 1;
    const int premier = static_cast<int>(lignes.size());
    for (int i = 1; i <= 90; ++i) {
        Ligne(c, points[i - 1], points[i]);
        lignes.emplace_back(points[i - 1], points[i]);
    }
    std::vector<QRect> posees = GlyphesPetiteRoue90(c, xc, yc);
    c.Brush.Style = bsSolid;
    c.Brush.Color = papier ? clWhite : CouleurFond;
    for (int i = 1; i <= 90; ++i) {
        const QPoint& precedent = points[i - 1];
        const QString t = QString::number(i - 1);
        const QRect r = PlacerEtiquette90(c, precedent, t, lignes, premier + i - 2,
                                          premier + i - 1, posees, ecart, QPoint(xc, yc), rMin);
        c.TextOut(r.x(), r.y(), t);
    }
    PolicePage(c, VersQ(NomPoliceSymboles), 8, couleur);
    const QPoint& dernier = points[90];
    const QRect fin = PlacerEtiquette90(c, dernier, "B", lignes, premier + 89, -1,
                                        posees, ecart, QPoint(xc, yc), rMin);
    c.TextOut(fin.x(), fin.y(), "B");

    // The phases computed above.
    const TColor bleu = papier ? (ImpressionCouleur ? clBlue : clBlack) : (CouleurFond == 0 ? clAqua : clBlue);
    PolicePage(c, VersQ(NomPoliceSymboles), 10, bleu, fsBold);
    // A phase falls among the cusp lines and across the Moon's track: its glyph on a box of the ground.
    c.Brush.Style = bsSolid;
    c.Brush.Color = papier ? clWhite : CouleurFond;
    // Half a glyph, added to a label's corner further down to store its centre.
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    // Printing leaves the grid alone: its pixels belong to the picture, which is still on the
    // screen.
    if (!papier) GridLunePr->ClearAll();
    for (const TPhaseProgressee& ph : lunes.Phases) {
        // Days after birth, read as years of age by the progression; phases beyond the track's 90
        // years are left out.
        const double G = ph.Jour - JourJulien;
        if (G > 90) continue;
        // The phase is set a third of the way out to where the track will be 29 years later, in
        // the gap before the next turn. With radii 226 to 373 and G = 30, q is 275, q2 is 322, and
        // the glyph stands at 275 + 16 = 291.
        const int q = r0 + Round(G * (Rf - r0) / 90);
        const int q2 = r0 + Round((G + 29) * (Rf - r0) / 90);
        const QPoint p = Polaire(xc, yc, q + Round((q2 - q) / 3.0), ph.Longitude);
        // A code outside 1 to 4 is drawn as 1, which keeps the character between 93 and 96.
        const int code = ph.Code >= 1 && ph.Code <= 4 ? ph.Code : 1;
        const QString glyphe = CarAnsi(static_cast<unsigned char>(92 + code));
        // The phase stands beside its place when a cusp line or the track runs there; a click
        // finds it where it stands.
        const QRect place = PlacerEtiquette90(c, p, glyphe, lignes, -1, -1,
                                              posees, ecart, QPoint(xc, yc), rMin);
        c.TextOut(place.x(), place.y(), glyphe);
        if (papier) continue;
        const int r = GridLunePr->RowCount();
        GridLunePr->AddRow();
        GridLunePr->SetCells(0, r, VersQ(FormaterLongitudeGlyphe(ph.Longitude)));
        // Turns the progressed day into the date in life: G = 28.5 gives birth + 10409.4 days, and
        // the next cell reads 28 ans 6 mois.
        GridLunePr->SetCells(1, r, VersQ(JdVersDate(G * 365.2422 + JourJulien)));
        GridLunePr->SetCells(2, r, QString::number(Trunc(G)) + " ans " +
                                       QString::number(Trunc((G - static_cast<double>(Trunc(G))) * 12)) + " mois");
        GridLunePr->SetCells(3, r, QString::number(place.x() + hw));
        GridLunePr->SetCells(4, r, QString::number(place.y() + hh));
        // Read back as a number by Image1MouseDown, which the formatted text of the first column
        // would not allow.
        GridLunePr->SetCells(5, r, VersQ(FloatToStr(ph.Longitude)));
    }
    c.Font.Style = 0;
}

// Follows the Fatum or the Ascendant from birth to 100 years. Each sample takes the birth's
// sidereal time less the arc the chosen formula gives for the age, and finds the longitude for
// that time at the birth's latitude.
void TFormMouv90ans::SpiraleEvolutive(TCanvas& c, int xc, int yc, int r0)
{
    const bool papier = c.EstImprimante();
    RayonPoint = papier ? 10 : 4;
    const int h = Round(r0 * 0.1625);
    const double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    LatitudeLieu = phi;
    PolicePage(c, "Arial", 8);
    const int u = c.TextHeight("A") / 2;
    TColor couleur = Fatum ? clBlue : clRed;
    if (papier && !ImpressionCouleur) couleur = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Color = couleur;
    c.Font.Color = couleur;
    c.Brush.Style = bsSolid;
    c.Brush.Color = couleur;
    // Starts from the natal point itself; the first sample draws its line from here.
    QPoint precedent = Polaire(xc, yc, r0, Positions[Fatum ? 12 : 11][6]);
    c.Ellipse(precedent.x() - RayonPoint, precedent.y() - RayonPoint, precedent.x() + RayonPoint,
              precedent.y() + RayonPoint);
    c.Brush.Color = papier ? clWhite : CouleurFond;
    // The whole spiral first, then its ages where no line passes under them, as the tracks' are
    // (written as it went, each age was crossed by the stretch drawn after it).
    std::vector<QLineF> lignes = papier ? CuspidesPage : LignesCuspides(xc, yc, Rring, Rout);
    std::vector<QRect> posees = GlyphesPetiteRoue90(c, xc, yc);
    // The starting dot counts as a placed box, so no age is written over it.
    posees.emplace_back(precedent.x() - RayonPoint, precedent.y() - RayonPoint, 2 * RayonPoint + 1, 2 * RayonPoint + 1);
    struct TAgeSpirale {
        QPoint point;
        QString texte;
        int segment;  // the stretch that ends on the point
    };
    std::vector<TAgeSpirale> ages;
    // Draws from the previous sample to this one, so the calls must come in order of age. An age
    // to be numbered is only noted, with the rank of the segment that ends on it.
    auto echantillon = [&](double age, int rayon, bool etiquette) {
        const double M = NormaliserAngle((TempsSideralNatal - ArcEvolutif(Formule, age)) * DegVersRad);
        const double lambda = CalculLongitude(Fatum, M, std::cos(M), phi, Obliquite);
        const QPoint p = Polaire(xc, yc, rayon, lambda);
        Ligne(c, precedent, p);
        lignes.emplace_back(precedent, p);
        precedent = p;
        if (etiquette) ages.push_back({p, QString::number(Round(age)), static_cast<int>(lignes.size()) - 1});
    };
    // Samples grow sparser with age: every 1/48 year to 2 years, monthly to 10, quarterly to 38,
    // then yearly to 100, numbered every 1, 1, 2 and 4 years. The first three stretches each widen
    // the spiral by about h and the last by about three quarters of it: with r0 at 226, h is 37.
    for (int i = 1; i <= 96; ++i) echantillon(i / 48.0, r0 + Round(h * i / 96.0), i % 48 == 0);
    for (int j = 25; j <= 120; ++j) echantillon(j / 12.0, r0 + h + Round(h * (j - 25) / 96.0), j % 12 == 0);
    for (int k = 120; k <= 456; k += 3) echantillon(k / 12.0, r0 + 2 * h + Round(h * (k - 121) / 335.0), k % 24 == 0);
    for (int m = 456; m <= 1200; m += 12) echantillon(m / 12.0, r0 + 3 * h + Round(h * (m - 457) / 992.0), m % 48 == 0);
    for (const TAgeSpirale& a : ages) {
        // The segment after the point is also its own. For the last age that rank is past the end
        // of the list and matches no line.
        const QRect r = PlacerEtiquette90(c, a.point, a.texte, lignes, a.segment, a.segment + 1, posees, papier ? 6 : 1,
                                          QPoint(xc, yc), r0 - u);
        c.TextOut(r.x(), r.y(), a.texte);
    }
}

// Replaces the natal aspects inside the wheel with those of one progressed Moon place to the natal
// points. The rule is that of DessinerAspects, the first active aspect within orb, but without the
// filter on chosen points and with a thirteenth point.
void TFormMouv90ans::DessinerAspectsLunePr(float PositLune)
{
    TCanvas& c = Dessin();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    DessinerRond(c, cx, cy, Rin, clBlack);
    c.Brush.Color = clRed;
    // The dot has a radius of 4 and its centre lies 4 inside the circle, so it touches the edge
    // without crossing it.
    const QPoint lune = Polaire(cx, cy, Rin - 4, PositLune);
    DessinerRond(c, lune.x(), lune.y(), 4, clRed);
    c.Pen.Width = 1;
    for (int b = 1; b <= 13; ++b) {
        double s = NormaliserAngle(PositLune - Positions[b][6]);
        if (s > M_PI) s = 2 * M_PI - s;
        for (int i = 0; i < 27; ++i) {
            if (AspectsActifs[i + 1] != 'o') continue;
            if (std::fabs(s - AnglesAspects[i + 1]) > OrbesAspects[i + 1]) continue;
            if (i >= 2 && i <= 8) LigneAspect(c, lune, Polaire(cx, cy, Rin, Positions[b][6]), i);
            break;
        }
    }
    Image1->update();
}

// Coordinates are those of the picture, as are the ones in the grid.
void TFormMouv90ans::Image1MouseDown(int X, int Y)
{
    if (!LunePrAffichee) return;
    for (int r = 0; r < GridLunePr->RowCount(); ++r) {
        const int gx = GridLunePr->Cells(3, r).toInt(), gy = GridLunePr->Cells(4, r).toInt();
        // A press counts for a phase when it falls less than 18 pixels from the glyph's centre on
        // both axes; where two are that close, the earlier row wins.
        if (std::abs(X - gx) < 18 && std::abs(gy - Y) < 18) {
            EditAngle->setText(GridLunePr->Cells(0, r));
            Edit1->setText(GridLunePr->Cells(1, r));
            Edit2->setText(GridLunePr->Cells(2, r));
            // The panel opens away from the wheel's centre. With the picture at 151 and the panel
            // 140 wide, a press at X = 300 left of the centre puts it at 300 + 151 - 154 = 297: it
            // ends at 437, 14 pixels short of the press. Y needs no shift, as the picture starts
            // at the window's top.
            const int gauche = X < cx ? X + Image1->x() - Round(1.1 * Panel1->width())
                                      : X + Image1->x() + Round(0.25 * Panel1->width());
            Panel1->move(gauche, Y);
            // Kept so that a resize draws the same aspects again.
            luneCliquee_ = static_cast<float>(StrToFloat(GridLunePr->Cells(5, r).toStdString()));
            DessinerAspectsLunePr(*luneCliquee_);
            return;
        }
        luneCliquee_.reset();
        PanneauEnHaut();
        TCanvas& c = Dessin();
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        DessinerRond(c, cx, cy, Rin, clBlack);
        DessinerAspects(c, cx, cy, Rin);
        Image1->update();
    }
}

void TFormMouv90ans::Image1DblClick() { PanneauEnHaut(); }

// Runs for the button released and for the one checked. It reads the state rather than the signal,
// so the second call changes nothing.
void TFormMouv90ans::RadioGroupChoixClick() { PanelOptions->setVisible(Choix[5]->isChecked()); }

bool TFormMouv90ans::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == Image1 && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // The press is not consumed: it goes on to the picture after this.
        ProtegerAction([&] { Image1MouseDown(m->position().toPoint().x(), m->position().toPoint().y()); });
    }
    return QWidget::eventFilter(objet, e);
}

void TFormMouv90ans::keyPressEvent(QKeyEvent* e)
{
    // No help page of its own: F1 does nothing here.
    if (ToucheFenetreRoue(*this, e, "", Image1->Canvas(), cx, cy, Rcopy)) return;
    QWidget::keyPressEvent(e);
}

// --- The printed page ----------------------------------------------------------------------------

void TFormMouv90ans::BtnPrintClick()
{
    TImprimante& imprimante = Printer();
    // The flag stands while the page is made; LigneAspect passes it on when it asks for a line's
    // style.
    TCommandeImpression travail(this, windowTitle(), std::nullopt,
                                {.enCours = true,
                                 .entrer = [this] { EnImpression = true; },
                                 .sortir = [this] { EnImpression = false; }});
    if (!travail.Confirmee()) return;
    NatalPetiteRoueSelonReglages(Natal);
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    const int m = Round(PW * 0.02);

    // Heading.
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const int hA = c.TextHeight("A"), x0 = m + c.TextWidth("a");
    OublierErreursEphemeride();
    int choix = 0;
    for (int i = 0; i < 6; ++i)
        if (Choix[i]->isChecked()) choix = i;
    std::string titre = Copy(TitreTheme + " - ", 1, 39) + TitresPage[choix];
    if (SpiraleAffichee)
        titre = Copy(Copy(TitreTheme + " - Spirale évolutive : ", 1, 59) + (Fatum ? " Fatum" : " Ascendant"), 1, 74);
    c.Brush.Style = bsClear;
    TEnTetePage enTete = EnTeteDuTheme();
    enTete.titre = VersQ(titre);
    EcrireEnTetePage(c, enTete, x0, 2 * hA, hA);
    c.TextOut(x0, 6 * hA, "Domification " + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons)));

    c.Pen.Color = clBlack;
    c.Pen.Width = 6;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(m + 2, m + 2, PW - m - 2, PH - m - 2);

    const bool paysage = imprimante.Orientation() == poLandscape;
    // The wheel is sized on the page's shorter side. Portrait with a width of 4000: rIn = 380, R2
    // = 514, Ro = 1700, d = 134 and Ro2 = 1901, which stays inside the frame, 1918 from the
    // centre.
    const int P = paysage ? PH : PW;
    const double f = paysage ? 0.47 : 0.5, g = paysage ? 0.82 : 0.85;
    const int rIn = Round(P * 0.19 * f), R2 = Round(P * 0.257 * f), Ro = Round((P / 2) * g);
    const int xc = PW / 2, yc = PH / 2, d = R2 - rIn, Ro2 = Ro + Round(1.5 * d);

    // The degree ring around the tracks from the screen's start angle, then the natal wheel the
    // screen shows, in printing inks: its glyphs and retrograde marks stand on boxes of the paper
    // over the cusp lines.
    DessinerCouronneDegres(c, xc, yc, Ro, Ro2, d, AngleDepart, 2, true);
    AngleDepart = CalculerAngleDepart();
    DessinerPetiteRoueNatale(c, {.cx = xc, .cy = yc, .Rin = rIn, .Rring = R2, .Rout = Ro, .AngleDepart = AngleDepart,
                                 .Imprimante = true, .TailleSignes = 10, .EpaisseurCercle = 0, .EpaisseurCuspides = 2,
                                 .TailleGlyphes = 12, .EpaisseurLeaders = 2, .TailleMaisons = 7, .RetraitMaisons = 1});
    // The page's cusp lines cross the tracks: the tracks' labels keep off them.
    CuspidesPage = LignesCuspides(xc, yc, R2, Ro);
    const int Rg = Round(R2 * 1.5);

    // The tracks start outside the natal glyphs and their retrograde marks: a glyph moved out
    // along its ring off a cusp line took its mark to the ring where the tracks start, and the
    // Moon's first year was drawn through it.
    double loin = 0;
    // The farthest point of a box from the centre is one of its corners, so the four corners are
    // enough.
    for (const QRect& b : GlyphesPetiteRoue90(c, xc, yc))
        for (const QPoint coin : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
            loin = std::max(loin, std::hypot(coin.x() - xc, coin.y() - yc));
    // With R2 at 514, Rg is 771 and the usual start 871. A glyph box reaching out to 880 would
    // push it to 884 with a pen of 2.
    const int r0 = std::max(Round(Rg * 1.13), Round(loin) + c.Pen.Width + 2);
    JourNatal = JourJulien;
    // The spiral is printed when it is the trace on the screen, whichever button is checked. The
    // other traces follow the button checked now and are sampled again for the page.
    if (SpiraleAffichee) {
        SpiraleEvolutive(c, xc, yc, r0);
    } else if (choix == 0) {
        // The samples are passed straight on and not stored, so `parcours_`, from which the
        // picture is drawn again, stays as it was.
        LuneProgresse(c, xc, yc, r0, CalculerParcours(true));
    } else if (choix <= 4) {
        CorpsTrace = Corps[choix];
        RayonFinal = Round(r0 * FacteursFinals[choix]);
        TransitsLentes(c, xc, yc, r0, CalculerParcours(false));
    }
    DessinerAspects(c, xc, yc, rIn);
    CuspidesPage.clear();

    PolicePage(c, "Arial", 8, clBlack);
    c.Brush.Style = bsClear;
    const int h8 = c.TextHeight("A");
    EcrirePiedDePage(c, PW - m, PH - m - 3 * h8);
    travail.Terminer();
}
