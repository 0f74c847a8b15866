/*
 * Shows a chart's bodies as a table and as a plot of folded longitude against declination. The
 * constructor keeps a copy of the chart state and of the displayed points, fills the table once,
 * then places and draws the picture. Screen and page drawings both go through DessinerBoehrer,
 * which puts the window's chart back into the shared tables before DessinerTables reads them. The
 * free functions turn degrees into pixels within a frame; the frame of the last screen drawing
 * stays in `ecran`, which the declination readout and the copy to the clipboard depend on. A new
 * scale or window size places the picture again and redraws it.
 */
#include "techniques/assessment/Boehrer.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "platform/VersQ.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/ephemerides/Position.h"


namespace {

// Slot of the point drawn with the letter W, and the last index of the 23-element arrays. The
// loops of DessinerTables skip 16 to 21, so those slots stay untaken.
constexpr int SudBoehrer = 22;

// Each diagram opens its own hidden positions window on the chart it is opened on, through the
// registry: two diagrams on two charts never read one table.
QWidget* CreerFenetreBoehrer(QWidget* proprietaire)
{
    // The cast gives null both when the registry returns nothing and when it returns another type
    // of window; no diagram is made then.
    auto* source = qobject_cast<TFormPositions*>(CreerFenetreEnregistree("TFormPositions", proprietaire));
    if (!source) return nullptr;
    // The diagram's destructor closes this window only if it is still hidden, so it must be hidden
    // from the start.
    source->hide();
    return new TFormBoehrer(proprietaire, source);
}

// The constant is there for its initialiser, which registers the creator under this name during
// static initialisation.
const bool enregistrementBoehrer = EnregistrerFenetre("TFormBoehrer", CreerFenetreBoehrer);

// Points 11 and 12 are plotted whatever the set of displayed points holds.
bool PointDessineBoehrer(const TEnsembleOctets& affiches, int p) { return affiches.test(p) || p == 11 || p == 12; }

}  // namespace

// kx and ky are pixels per degree. With W = 900 and H = 600 they are 5 and 10, and the zero line
// lies 300 pixels below y0.
TCadreBoehrer CadreBoehrer(int x0, int y0, int W, int H)
{
    TCadreBoehrer c;
    c.x0 = x0;
    c.y0 = y0;
    c.W = W;
    c.H = H;
    c.xR = x0 + W;
    c.kx = W / 180.0;
    c.ky = H / 60.0;
    c.yM = Arrondi(0.5 * H) + y0;
    return c;
}

// Both halves of the circle share the same abscissas: 200 gives 160, as 160 does. The input must
// already lie in 0..360, since a negative value comes back unchanged.
double LongitudeRepliee(double longitude) { return longitude <= 180 ? longitude : 360 - longitude; }

// Longitudes run leftward from the right edge. With xR = 1000 and kx = 5, 0 falls at 1000, and 270
// folds to 90 and falls at 550.
int AbscisseBoehrer(const TCadreBoehrer& cadre, double longitude)
{
    return cadre.xR - Arrondi(LongitudeRepliee(longitude) * cadre.kx);
}

// The product is subtracted because pixels grow downward. Nothing is clamped: a declination beyond
// 30 degrees lands outside the frame.
int OrdonneeBoehrer(const TCadreBoehrer& cadre, double declinaison) { return cadre.yM - Arrondi(declinaison * cadre.ky); }

// Each pair is judged on abscissas that earlier pairs may already have moved, so the order of the
// loops affects the result. The second pass takes up pairs pushed together by the first, but two
// passes don't guarantee that every label ends up clear.
void EtalerEtiquettesBoehrer(TAbscissesBoehrer& x, const TPrisBoehrer& pris, const TParPointBoehrer& longitudes,
                             const TParPointBoehrer& declinaisons, int s)
{
    const int demi = Arrondi(s / 2.0);
    for (const bool nord : {true, false})
        for (int passe = 0; passe < 2; ++passe)
            for (int N = 1; N <= 22; ++N)
                for (int O = N + 1; O <= 22; ++O) {
                    if (!pris[N] || !pris[O]) continue;
                    // A declination of exactly 0 counts as north. Two points on either side of the
                    // equator are left alone, however close they are.
                    if ((declinaisons[N] >= 0) != nord || (declinaisons[O] >= 0) != nord) continue;
                    if (std::abs(x[N] - x[O]) >= s || std::fabs(declinaisons[N] - declinaisons[O]) >= 3) continue;
                    // North of the equator greater longitudes stand further left, south of it
                    // further right.
                    const bool gauche = nord ? longitudes[N] > longitudes[O] : longitudes[N] < longitudes[O];
                    // With s = 20, N at 100 and O at 105, a northern N of greater longitude goes
                    // to 90 and O to 110.
                    if (gauche) {
                        x[N] -= demi;
                        // O is placed from N's new abscissa, not from its own, so the gap is
                        // exactly s even when s is odd and `demi` was rounded.
                        x[O] = x[N] + s;
                    } else {
                        x[N] += demi;
                        x[O] = x[N] - s;
                    }
                }
}

TFormBoehrer::TFormBoehrer(QWidget* parent, TFormPositions* source)
    : QWidget(parent, Qt::Window), positions(source)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the snapshot below, so that theme_ holds the obliquity used for the curve
    // and the two blue lines.
    CalculerObliquite(JourJulien);
    theme_ = TEtatTheme::Lire();
    // A copy, so later changes to the displayed points don't alter this diagram.
    pointsAffiches_ = PointsAffiches;
    PlacerDansBureau(this, ZoneBureau());
    setWindowTitle(VersQ(TitreTheme) + QStringLiteral(" - Diagramme de Boehrer"));
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    Barre = new QMenuBar(this);
    connect(Barre->addAction("Fermer"), &QAction::triggered, this, &QWidget::close);
    connect(Barre->addAction("Echelle"), &QAction::triggered, this, [this] { ProtegerAction([&] { Echelle1Click(); }); });
    connect(Barre->addAction("Imprimer"), &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    Barre->setGeometry(0, 0, width(), Barre->sizeHint().height());

    Grille = new TKStringGrid(this);
    // Rows are filled and printed by their number, so sorting must not move them.
    Grille->SetAutoSort(false);
    RemplirGrille();

    Image1 = new TImage(this);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    EditDeclinaison = new QLineEdit(this);
    EditDeclinaison->setReadOnly(true);
    EditDeclinaison->setStyleSheet(QStringLiteral("background-color: aqua;"));
    EditDeclinaison->setFixedWidth(QFontMetrics(EditDeclinaison->font()).horizontalAdvance(QStringLiteral("+00°00'")) + 16);
    EditDeclinaison->hide();

    PanelEchelle = new QFrame(this);
    PanelEchelle->setFrameShape(QFrame::Panel);
    PanelEchelle->setAutoFillBackground(true);
    auto* colonne = new QVBoxLayout(PanelEchelle);
    auto* boite = new QGroupBox(QStringLiteral("           Echelle         "), PanelEchelle);
    auto* choix = new QVBoxLayout(boite);
    RadioGroupEchelle = new QButtonGroup(boite);
    // The button ids follow the order of the labels, 0 for "1" and 1 for "1/2"; Button1Click
    // chooses the factor from them.
    int k = 0;
    for (const char* t : {"1", "1/2"}) {
        auto* b = new QRadioButton(QString::fromUtf8(t), boite);
        RadioGroupEchelle->addButton(b, k);
        b->setChecked(k == 0);
        choix->addWidget(b);
        ++k;
    }
    colonne->addWidget(boite);
    auto* ok = new QPushButton(QStringLiteral("OK"), PanelEchelle);
    connect(ok, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button1Click(); }); });
    colonne->addWidget(ok);
    PanelEchelle->adjustSize();
    PanelEchelle->move((width() - PanelEchelle->width()) / 2, (height() - PanelEchelle->height()) / 2);
    PanelEchelle->hide();

    show();
    // The table must be filled by now, because the picture is placed against its right edge. The
    // first drawing is made directly, as the resize callback is only set afterwards.
    PlacerImage();
    DessinerImage();
    // Each new size of the picture draws the window's chart again at that size.
    Image1->OnResize = [this] { DessinerImage(); };
}

TFormBoehrer::~TFormBoehrer()
{
    // The positions window only lent its table: it goes with the diagram, unless someone has
    // shown it since.
    if (positions && positions->isHidden()) positions->close();
}

// Copies the positions window's cells as text, then adds a last row straight from the shared
// tables. It must therefore run while those tables still hold the window's own chart, as they do
// in the constructor.
void TFormBoehrer::RemplirGrille()
{
    const char* titres[6] = {"", "", "", "Long", "Décl", "Lat Zod"};
    for (const char* t : titres) Grille->Columns().Add()->SetCaption(QString::fromUtf8(t));
    TFont police = Grille->Font();
    police.SetName(NomPoliceSymboles);
    police.Size = 9;
    Grille->SetFont(police);
    // Only the glyph and longitude columns are symbol letters: the qualifier, the retrograde mark
    // and the angles keep plain letters, as on the printed table.
    TFont texte = police;
    texte.Name = QStringLiteral("Arial");
    for (int c = 0; c < 6; ++c) Grille->Columns()[c]->SetFont(c == 0 || c == 3 ? police : texte);
    // The unit of width is a little more than one symbol letter. Three columns of 2u and three of
    // 9u plus the 20 pixels of margin make 33u + 20, or 350 pixels for u = 10.
    const int u = Arrondi(1.1 * QFontMetrics(QFont(VersQ(NomPoliceSymboles), 9)).horizontalAdvance('A'));
    int largeur = 20;
    for (int c = 0; c < 6; ++c) {
        Grille->Columns()[c]->SetWidth(c < 3 ? 2 * u : 9 * u);
        largeur += Grille->Columns()[c]->Width();
    }
    Grille->SetRowCount(17);
    if (positions) {
        const TKStringGrid& source = *positions->NewGrid;
        const int colonnes[6] = {0, 1, 2, 3, 7, 8};
        for (int r = 0; r <= 15; ++r) {
            // Rows 0 to 13 are copied in place; rows 14 and 15 come from source rows 22 and 23.
            const int ligne = r <= 13 ? r : r + 8;
            for (int c = 0; c < 6; ++c) Grille->SetCells(c, r, source.Cells(colonnes[c], ligne));
        }
    }
    // Row 16 shows slot 15 of the tables; its letter O is the one the plot gives that slot, 'A' +
    // 15 - 1.
    Grille->SetCells(0, 16, QStringLiteral("O"));
    Grille->SetCells(3, 16, VersQ(FormaterLongitudeGlyphe(Positions[15][6])));
    Grille->SetCells(4, 16, VersQ(FormaterAngleDMS(Declinaisons[15])));
    // Comes after the copy because it replaces the latitudes brought over for rows 14 and 15.
    for (int r = 14; r <= 16; ++r) Grille->SetCells(5, r, VersQ(FormaterAngleDMS(0)));
    Grille->setGeometry(3, Barre->height() + 3, largeur, 18 * Grille->DefaultRowHeight() + 36);
}

void TFormBoehrer::PlacerImage()
{
    // QRect::right() is the last pixel inside the rectangle, one less than the true edge, hence
    // the + 1 before the gap of 2.
    const int x = Grille->geometry().right() + 1 + 2, y = Barre->height();
    // A window narrower than the table or lower than the menu would give a zero or negative size;
    // 1 pixel is the minimum.
    Image1->setGeometry(x, y, std::max(1, width() - x), std::max(1, height() - y));
    Image1->SetSize(Image1->width(), Image1->height());
}

void TFormBoehrer::DessinerImage()
{
    DessinerBoehrer(Image1->Canvas(), Image1->width(), Image1->height());
    Image1->update();
}

void TFormBoehrer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A resize can arrive while the constructor is still running, before these children exist.
    if (!Barre || !Grille || !Image1 || !PanelEchelle) return;
    Barre->setGeometry(0, 0, width(), Barre->sizeHint().height());
    PanelEchelle->move((width() - PanelEchelle->width()) / 2, (height() - PanelEchelle->height()) / 2);
    PlacerImage();
}

void TFormBoehrer::DessinerBoehrer(TCanvas& c, int W, int H)
{
    // Whatever the tables hold when the picture or the page is asked for (another chart window's
    // chart, a chart computed since), the plot is the window's own chart.
    const TEtatThemeGarde garde;
    // The guard above must exist before this line overwrites the shared tables, and it must live
    // until the drawing is done.
    theme_.Remettre();
    DessinerTables(c, W, H);
}

// Draws from back to front: grid, frame, scales, ecliptic, crosses, then letters. Texts and
// crosses leave their rectangles in `occupe`, which the search for each letter's place reads. On
// the printer the frame has other proportions and the heading and table are added.
void TFormBoehrer::DessinerTables(TCanvas& c, int W, int H)
{
    const bool papier = c.EstImprimante();
    const QString plus = QStringLiteral("+"), A = QStringLiteral("A"), deux = QStringLiteral("2");
    TCadreBoehrer f;
    if (!papier) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, W, H));
        // The scale's figures stand left of the frame, clear of a cross on its edge: on a narrow
        // picture the frame moves right to leave them room.
        PolicePage(c, QStringLiteral("Arial"), 11);
        const int demiCroix = c.TextWidth(plus) / 2 + 2;
        PolicePage(c, QStringLiteral("Arial"), 10);
        // With figures 30 pixels wide and demiCroix = 6, the minimum is 38: a picture 1000 wide
        // keeps its 5% margin of 50, while one 400 wide moves from 20 to 38.
        const int x0 = std::max(Arrondi(0.05 * W), demiCroix + c.TextWidth(QStringLiteral("-30")) + 2);
        f = CadreBoehrer(x0, Arrondi(0.05 * H), Arrondi(W * facteur), Arrondi(H * facteur));
        // Set for the screen only. A printed page must not replace it, because the mouse readout
        // and the copy work in picture pixels.
        ecran = f;
        // The readout is a child of the window, not of the picture, so the picture's origin is
        // added to the frame's coordinates.
        EditDeclinaison->move(Image1->x() + f.x0 + f.W / 2 - EditDeclinaison->width() / 2,
                              Image1->y() + f.yM - EditDeclinaison->height() / 2);
    } else {
        f = CadreBoehrer(Arrondi(0.08 * W), Arrondi(0.33 * H), Arrondi(0.84 * W), Arrondi(0.4 * H));
    }
    const int epais = papier ? 4 : 2;
    const double eps = Obliquite * RadVersDeg;
    // With no fill, the frame's rectangle leaves the dotted grid visible.
    c.Brush.Style = bsClear;

    c.Pen = TPen();
    c.Pen.Style = psDot;
    for (int d : {-20, -10, 10, 20}) Ligne(c, f.x0, OrdonneeBoehrer(f, d), f.xR, OrdonneeBoehrer(f, d));
    for (int q = 1; q <= 5; ++q) {
        const int x = f.x0 + Arrondi(30 * q * f.kx);
        Ligne(c, x, f.y0, x, f.y0 + f.H);
    }
    c.Pen = TPen();
    c.Pen.Width = epais;
    c.Rectangle(f.x0, f.y0, f.xR, f.y0 + f.H);
    c.Pen.Width = 2;
    c.Pen.Color = clRed;
    Ligne(c, f.x0, f.yM, f.xR, f.yM);
    c.Pen.Color = clBlue;
    for (double d : {eps, -eps}) Ligne(c, f.x0, OrdonneeBoehrer(f, d), f.xR, OrdonneeBoehrer(f, d));

    // What is already written, which a body's letter must leave readable.
    std::vector<QRect> occupe;
    // The tight rectangle is relative to the baseline while TextOut is given the top of the text,
    // hence the ascent. It measures with the canvas's current font, so it must be called before
    // the font changes.
    auto encre = [&c](const QString& t, int x, int y) {
        const QFontMetrics m(c.PoliceQt());
        return m.tightBoundingRect(t).translated(x, y + m.ascent()).adjusted(-1, -1, 1, 1);
    };
    auto ecrire = [&](int x, int y, const QString& t) {
        c.TextOut(x, y, t);
        occupe.push_back(encre(t, x, y));
    };
    PolicePage(c, QStringLiteral("Arial"), 11);
    const int ecartEchelle = c.TextWidth(plus) / 2 + 2;
    PolicePage(c, QStringLiteral("Arial"), 10);
    const int l2 = c.TextWidth(deux), h2 = c.TextHeight(deux);
    for (int q = 0; q <= 6; ++q) {
        const QString t = QString::number(30 - 10 * q);
        const int y = f.y0 + Arrondi(10 * q * f.ky) - h2 / 2;
        ecrire(f.x0 - std::max(l2 / 2, ecartEchelle) - c.TextWidth(t), y, t);
        ecrire(f.xR + std::max(l2 / 2, ecartEchelle), y, t);
    }

    PolicePage(c, VersQ(NomPoliceSymboles), 12);
    const int hA = c.TextHeight(A), lPlus = c.TextWidth(plus);
    // Each letter is centred in a 30 degree band, the first at 15 degrees from its edge. The top
    // row runs from the right and the bottom row from the left, as longitudes do once folded.
    for (int q = 0; q <= 5; ++q) {
        const int d = Arrondi((30 * q + 15) * f.kx);
        ecrire(f.xR - d - lPlus / 2, f.y0 - hA, QString(QChar('a' + q)));
        ecrire(f.x0 + d - lPlus / 2, f.y0 + f.H + hA / 4, QString(QChar('g' + q)));
    }

    c.Pen = TPen();
    c.Pen.Width = epais;
    std::vector<QPoint> ecliptique{QPoint(f.x0, f.yM)};
    // Abscissas are counted from the left here, unlike in AbscisseBoehrer, yet the closed curve is
    // the same because sin(180 - L) = sin(L). Up to 180 the upper branch goes right; beyond it the
    // lower branch comes back to the starting point.
    for (int L = 5; L <= 360; L += 5) {
        const int x = L <= 179 ? f.x0 + Arrondi(L * f.kx) : f.x0 + Arrondi((360 - L) * f.kx);
        ecliptique.emplace_back(x, f.yM - Arrondi(std::asin(std::sin(L * DegVersRad) * std::sin(Obliquite)) * RadVersDeg * f.ky));
    }
    c.Polyline(ecliptique);

    // The bodies, their labels spread apart; the Sun's label goes above its mark.
    TParPointBoehrer longitudes{}, declinaisons{}, latitudes{};
    TPrisBoehrer pris{};
    TAbscissesBoehrer etiquettes{};
    for (int p = 1; p <= SudBoehrer; ++p) {
        if (p > 15 && p < SudBoehrer) continue;
        longitudes[p] = Positions[p][6] * RadVersDeg;
        declinaisons[p] = Declinaisons[p] * RadVersDeg;
        // Left unconverted, since only its sign is used, to choose the letter's side.
        latitudes[p] = Latitudes[p];
        // Slot 22 takes part in the spreading even when it isn't displayed, so it can still push
        // its neighbours' labels. The drawing loops test the display set again for that reason.
        pris[p] = PointDessineBoehrer(pointsAffiches_, p) || p == SudBoehrer;
        if (pris[p]) etiquettes[p] = AbscisseBoehrer(f, longitudes[p]);
    }
    latitudes[1] = 0.0001;
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    // The spacing is measured in the symbol font, which must be selected just before.
    EtalerEtiquettesBoehrer(etiquettes, pris, longitudes, declinaisons, Arrondi(1.1 * c.TextWidth(A)));
    // The crosses first: every letter must then keep clear of all of them.
    PolicePage(c, QStringLiteral("Arial"), 11);
    const int lp = c.TextWidth(plus), hp = c.TextHeight(plus);
    std::vector<QRect> croix;
    for (int p = 1; p <= SudBoehrer; ++p) {
        if (!pris[p] || !PointDessineBoehrer(pointsAffiches_, p)) continue;
        const int x = AbscisseBoehrer(f, longitudes[p]), y = OrdonneeBoehrer(f, declinaisons[p]);
        PolicePage(c, QStringLiteral("Arial"), 11, CouleurPointEcran[p]);
        c.Brush.Style = bsClear;
        c.TextOut(x - lp / 2, y - hp / 2, plus);
        croix.push_back(encre(plus, x - lp / 2, y - hp / 2));
    }
    occupe.insert(occupe.end(), croix.begin(), croix.end());
    const QRect image(0, 0, W, H);
    for (int p = 1; p <= SudBoehrer; ++p) {
        if (!pris[p] || !PointDessineBoehrer(pointsAffiches_, p)) continue;
        const int y = OrdonneeBoehrer(f, declinaisons[p]);
        PolicePage(c, VersQ(NomPoliceSymboles), 10, CouleurPointEcran[p]);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        // Slots 1 to 15 give A to O; slot 22 would give V by the same rule, so it is set apart.
        const QString lettre(QChar(p == SudBoehrer ? 'W' : 'A' + p - 1));
        // Above its cross (below it south of the ecliptic); where that place is taken, further
        // out on the same side, then aside, then on the other side.
        const bool dessous = latitudes[p] < 0;
        const int xl = etiquettes[p] - lp / 2, hl = c.TextHeight(lettre), pas = Arrondi(1.1 * c.TextWidth(A));
        // With y = 300 and hp = 16, the letter's top stands at 308 when below the cross and at 276
        // when above it.
        const int yPres = dessous ? y + hp / 2 : y - Arrondi(1.5 * hp);
        const int yAutre = dessous ? y - Arrondi(1.5 * hp) : y + hp / 2;
        // Its white box keeps off the grid, the frame and the curves: no line runs on under it.
        const TEncombrement* dessin = EncombrementDe(c);
        QPoint place(xl, yPres);
        bool trouve = false;
        // Up to 50 places are tried: two sides, five distances and five sideways shifts, the
        // unshifted one first. At each distance the shifts are tried before moving further out.
        for (int cote = 0; cote < 2 && !trouve; ++cote)
            for (int k = 0; k < 5 && !trouve; ++k)
                for (int dx : {0, -pas, pas, -2 * pas, 2 * pas}) {
                    // Points away from the cross on the side being tried: +1 goes down and -1 goes
                    // up.
                    const int sens = (cote == 0) == dessous ? 1 : -1;
                    const QPoint essai(xl + dx, (cote == 0 ? yPres : yAutre) + sens * k * hl);
                    const QRect boite = encre(lettre, essai.x(), essai.y());
                    if (!image.contains(boite)) continue;
                    if (std::any_of(occupe.begin(), occupe.end(), [&](const QRect& o) { return o.intersects(boite); }))
                        continue;
                    // The whole text box is tested here, not just the ink, because the white
                    // background covers all of it.
                    if (dessin && !dessin->Libre(QRect(essai, QSize(c.TextWidth(lettre), c.TextHeight(lettre)))))
                        continue;
                    place = essai;
                    trouve = true;
                    break;
                }
        if (!trouve && dessin) {
            // Nearer than the steps above, where they all met a line.
            std::vector<QRect> prises = occupe;
            place = PlacerEtiquetteDegagee(c, QRect(QPoint(xl, yPres), QSize(c.TextWidth(lettre), c.TextHeight(lettre))),
                                           prises, image, 5 * hl).topLeft();
        }
        // Recording the letter makes the following bodies avoid it, so lower slots choose their
        // places first.
        ecrire(place.x(), place.y(), lettre);
        c.Brush.Style = bsClear;
    }
    if (!papier) return;

    PolicePage(c, VersQ(NomPoliceSymboles), 7);
    const int N = Arrondi(1.2 * c.TextHeight(A)), u = Arrondi(1.15 * c.TextWidth(A)), hSymboles = c.TextHeight(A);
    PolicePage(c, QStringLiteral("Arial"), 9);
    // Arial text is shifted by half the difference in height to sit level with the symbols of its
    // row; the shift is negative if Arial is the taller.
    const int baisse = (hSymboles - c.TextHeight(A)) / 2;
    // The heading's lines are a line of their own font apart: a name's descenders (the "g" of
    // "Angles") would touch the figures of the date under it at the table's closer pitch.
    const int interligne = std::max(N, c.TextHeight(A));
    c.TextOut(5 * u, 2 * N + baisse, VersQ(TitreTheme));
    c.TextOut(5 * u, 2 * N + interligne + baisse, VersQ(LigneDateHeure));
    c.TextOut(5 * u, 2 * N + 2 * interligne + baisse, VersQ(FicheCourante.Ville + " - " + CoordonneesTexte));
    c.TextOut(5 * u, 20 * N + baisse, QString::fromUtf8("Diagramme de Boehrer adapté pour la 3D"));
    const int X0 = W / 2 + 10 * u, X2 = X0 + 2 * u;
    // From X0 the columns start at 0, 1, 2, 4, 10 and 16 units.
    const int X[6] = {X0, X0 + u, X2, X2 + 2 * u, X2 + 8 * u, X0 + 16 * u};
    PolicePage(c, QStringLiteral("Arial"), 9, 0, fsBold);
    c.TextOut(X[3], 2 * N + baisse, QStringLiteral("Long."));
    c.TextOut(X[4], 2 * N + baisse, QString::fromUtf8("  Décl."));
    c.TextOut(X[5], 2 * N + baisse, QStringLiteral(" Lat. zod."));
    for (int q = 0; q < Grille->RowCount(); ++q)
        for (int k = 0; k < 6; ++k) {
            const bool symbole = k == 0 || k == 3;
            if (symbole) PolicePage(c, VersQ(NomPoliceSymboles), 7);
            else PolicePage(c, QStringLiteral("Arial"), 9);
            // Row 0 is printed at 4N and row 16 at 20N, level with the caption on the left. The
            // text comes from the table as it was filled at opening.
            c.TextOut(X[k], (q + 4) * N + (symbole ? 0 : baisse), Grille->Cells(k, q));
        }
}

// The redraw also moves the readout to the new frame's middle. The readout stays hidden until this
// first runs, and is raised so that the picture doesn't cover it.
void TFormBoehrer::Button1Click()
{
    facteur = RadioGroupEchelle->checkedId() == 0 ? 0.9 : 0.6;
    PanelEchelle->hide();
    PlacerImage();
    DessinerImage();
    EditDeclinaison->show();
    EditDeclinaison->raise();
}

void TFormBoehrer::Echelle1Click()
{
    PanelEchelle->show();
    PanelEchelle->raise();
}

void TFormBoehrer::Imprimer1Click()
{
    ImprimerTravail(this, windowTitle(), [this](TImprimante& imprimante) {
        DessinerBoehrer(imprimante.Canvas(), imprimante.PageWidth(), imprimante.PageHeight());
    });
}

void TFormBoehrer::Image1MouseMove(int, int y)
{
    // ky is 0 until the first screen drawing; leaving here avoids dividing by it.
    if (ecran.ky <= 0) return;
    // The inverse of OrdonneeBoehrer: with yM = 350 and ky = 10, y = 250 reads +10 degrees.
    // Outside the frame the value simply runs past 30.
    EditDeclinaison->setText(VersQ(FormaterAngleSigneDM(2, (ecran.yM - y) / ecran.ky * DegVersRad)));
}

void TFormBoehrer::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_C) {
            // Takes the picture's corner over 1.16 W by 1.2 H, enough to include the margins, and
            // passes half that size as the last arguments. For a 600 by 400 frame that is 696 by
            // 480, then 348 by 240.
            const int a = Arrondi(0.58 * ecran.W), b = Arrondi(0.6 * ecran.H);
            CopierRectangle(Image1->Canvas(), Rect(0, 0, 2 * a, 2 * b), a, b);
            return;
        }
        if (e->key() == Qt::Key_G) {
            const int w = Grille->width(), h = Grille->height();
            CopierRectangle(Grille->Canvas(), Rect(-2, -2, w, h), w / 2, h / 2);
            return;
        }
    }
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
