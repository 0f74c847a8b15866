/*
 * Shows the current chart's wheel with two extra points, the prenatal syzygies, and a two-column
 * grid of their aspects to points 1 to 13, on screen or in half a printed page. The constructor
 * switches the two points on in the shared display set, computes the chart, keeps a snapshot of
 * the computed glyphs and draws; closing the window gives the shared settings back. Each screen
 * redraw puts the snapshot back before painting. Screen and print scale their own wheel but share
 * the grid routine, which asks AspectSyzygie about each pair and draws both the aspect line and
 * the grid sign.
 */
#include "LunesPrenatal.h"
#include "drawing/EnTetePage.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"


namespace {

// These index Positions, PointsAffiches and CouleurPointEcran alike. They must stay consecutive:
// the constructor and closeEvent reach both as NouvelleLune + i, and the grid takes its column
// from S - NouvelleLune.
constexpr uint8_t NouvelleLune = 28, PleineLune = 29;
constexpr float SeparationSyzygies = SeparationGlyphes(6.5);  // 6.5 degrees


// The rotation of the whole wheel. The ring, the houses and the aspect lines must get the same
// value, or the lines would end away from the points they join.
float DepartSyzygies() { return AngleDepartTheme(Positions[11][1]); }

// The grid of the two syzygy columns against points 1-13, and the aspect lines at radius r1.
void GrilleEtLignes(TCanvas& c, int L, int T, int cellule, int xc, int yc, int r1, float depart, bool papier)
{
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(L, T, L + 2 * cellule, T + 13 * cellule);
    for (int i = 1; i <= 12; ++i) Ligne(c, L, T + i * cellule, L + 2 * cellule, T + i * cellule);
    Ligne(c, L + cellule, T, L + cellule, T + 13 * cellule);
    c.Font.Name = QStringLiteral("Vespra S");
    c.Font.Size = 12;
    c.Font.Color = clBlack;
    // Offsets that centre a glyph as large as "A" in a cell. They are measured once at size 12, so
    // the font set again in the loop below must keep that size.
    const int dx = (cellule - c.TextWidth("A")) / 2, dy = (cellule - c.TextHeight("A")) / 2;
    const bool couleurs = !papier || ImpressionCouleur;
    auto couleurPoint = [&](int p) { return couleurs ? CouleurPointEcran[p] : clBlack; };
    c.Font.Color = couleurPoint(NouvelleLune);
    c.TextOut(L + dx, T - cellule - dy, QStringLiteral("]"));
    c.Font.Color = couleurPoint(PleineLune);
    c.TextOut(L + cellule + dx, T - cellule - dy, QStringLiteral("_"));
    for (int i = 0; i <= 12; ++i) {
        c.Font.Color = couleurPoint(i + 1);
        // The row label sits one cell left of the grid in both cases. On screen L is 2 * cellule +
        // 4, so a cell of 20 gives L = 44 and x = 24. On paper, with L = 140, the added term is 96
        // and x = 120.
        c.TextOut(cellule + 4 + (papier ? L - 2 * cellule - 4 : 0), T + i * cellule + dy, CarAnsi(65 + i));
    }

    const int epaisseur = papier ? 2 : (HauteurEcran() < 800 ? 1 : 2);
    for (int S : {NouvelleLune, PleineLune})
        for (int j = 1; j <= 13; ++j) {
            const int k = AspectSyzygie(Positions[S][1], Positions[j][1]);
            if (k == 0) continue;
            const TColor couleur = couleurs ? CouleurAspectEcran[k] : clBlack;
            // Both ends lie on the circle of radius r1, turned by the same start angle as the
            // wheel.
            const QPoint a = PointRoue(xc, yc, r1, depart + Positions[S][1]);
            const QPoint b = PointRoue(xc, yc, r1, depart + Positions[j][1]);
            if (papier) TracerLigneAspectImprimee(c, a, b, k, couleur, epaisseur);
            else TracerLigneAspectEcran(c, a, b, k, couleur, epaisseur);
            // Set again for each aspect found, because the line has just been drawn on the same
            // canvas with its own pen and the sign needs its own font and a clear background.
            c.Pen.Style = psSolid;
            c.Font.Name = QStringLiteral("Vespra S");
            c.Font.Size = 12;
            c.Font.Color = couleur;
            c.Brush.Style = bsClear;
            // The character follows the aspect number: 186 for aspect 1, up to 194 for aspect 9.
            // Pairs without an aspect leave their cell blank.
            c.TextOut((S - NouvelleLune) * cellule + L + dx, T + (j - 1) * cellule + dy, CarAnsi(185 + k));
        }
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
}

}  // namespace

// Returns the number, 1 to 9, of the aspect between two longitudes in radians, or 0 when none is
// within orb. An angle exactly at the limit of the orb counts.
int AspectSyzygie(double syzygie, double point)
{
    double d = NormaliserAngle(syzygie - point);
    // Folds the difference to the shorter arc, so the order of the arguments does not matter: 350°
    // and 10° differ by 340°, which becomes 20°.
    if (d > M_PI) d = 2 * M_PI - d;
    // The first match wins, so where two orbs overlap the aspect with the lower number is kept.
    for (int k = 1; k <= 9; ++k)
        if (std::fabs(d - AnglesAspects[k]) <= OrbesAspects[k]) return k;
    return 0;
}

TFormLunesPrenatal::TFormLunesPrenatal(QWidget* parent) : QWidget(parent, Qt::Window)
{
    PreparerFenetreAuPremierPlan(*this);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction(QStringLiteral("Fermer"));
    Fermer1->setObjectName(QStringLiteral("Fermer1"));
    Imprimer1 = MainMenu1->addAction(QStringLiteral("Imprimer"));
    Imprimer1->setObjectName(QStringLiteral("Imprimer1"));
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    Memo1 = new QPlainTextEdit(zone);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setReadOnly(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(15);
    Memo1->setFont(arial);
    Memo1->setFixedWidth(392);
    Memo1->move(0, 0);

    // The two syzygies join the points its wheel shows: a choice of its own chart, lent with it
    // during its actions only. The house size, which nothing it draws reads, stays the user's.
    nbPointsAffichesAvant = NbPointsAffiches;
    for (int i = 0; i < 2; ++i) {
        // Noted before the point is switched on, so that closing removes only what this window
        // added and leaves a syzygy the user already displayed.
        pointsAjoutes[i] = !PointsAffiches.test(NouvelleLune + i);
        PointsAffiches.set(NouvelleLune + i);
    }
    // Must follow the change to PointsAffiches, so that the computation sees the two added points.
    CalculerThemeCourant(SeparationSyzygies);
    // A chart (and its syzygies) the library could not compute is refused, never drawn: the box
    // says why and the window goes.
    const bool calcule = ThemeCourantCalculable();
    if (calcule) glyphesCalcules_ = TGlyphesCalcules::Lire();

    const QSize client = OccuperBureau(this);
    Image1->SetSize(client.width(), client.height() - MainMenu1->sizeHint().height());
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" : Zysygies prénatales sur Radix"));
    if (calcule) DessinerImage();
    Imprimer1->setEnabled(calcule);
    // The memo and the image share the same parent and overlap at the top left; the text has to
    // stay in front.
    Memo1->raise();
    show();
    if (calcule) ImageALaTailleDuParent(*Image1, [this] { DessinerImage(); });
    // The close waits for the event loop, so the constructor and its caller finish first. It still
    // passes through closeEvent, which restores the display settings.
    if (!calcule) QTimer::singleShot(0, this, &QWidget::close);
}

TFormLunesPrenatal::~TFormLunesPrenatal()
{
}

void TFormLunesPrenatal::DessinerImage()
{
    // The glyph data are shared with the drawing routines, so this window's own values go back
    // before each redraw.
    glyphesCalcules_.Remettre();
    const int zoom = FacteurZoom > 0 ? FacteurZoom : 100;
    // With an image 800 high and a zoom of 100, r1 is 136 and r2 is 167.
    const int r1 = Arrondi(Image1->height() * 0.17 * zoom / 100), r2 = Arrondi(1.23 * r1);
    DessinerTheme(Image1->Canvas(), 0, 0, 0, 0, r1, r2);
}

void TFormLunesPrenatal::DessinerTheme(TCanvas& Destination, int, int, int, int, int r1, int r2)
{
    TCanvas& c = Destination;
    const int W = Image1->width(), H = Image1->height();
    Memo1->clear();
    // Weekday at the birth place, 0 being Sunday: Julian day 2451545.0 in zone 0 gives 2451546,
    // whose remainder by 7 is 6, a Saturday. The 0.00001 day, under a second, keeps a birth at
    // local midnight from falling back to the previous day through rounding.
    const int jour = static_cast<int>(Trunc(JourJulien + 1.5 + 0.00001 + FuseauHoraire / 24)) % 7;
    const QStringList lignes = {
        VersQ(TitreTheme), QString::fromUtf8("Lunes prénatales"),
        (QString::fromUtf8(NomsJours[(jour + 7) % 7]) + QStringLiteral("  ") + VersQ(LigneDateHeure)).left(80),
        VersQ(FicheCourante.Ville), VersQ(CoordonneesTexte),
        (QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(SystemeMaisons))).left(28)};
    Memo1->setPlainText(lignes.join(QLatin1Char('\n')));
    // Seven lines of the memo's own font, so that the six header lines show without scrolling.
    Memo1->setFixedHeight(7 * QFontMetrics(Memo1->font()).lineSpacing() +
                          2 * static_cast<int>(Memo1->document()->documentMargin()) + 2 * Memo1->frameWidth());

    const int xc = Arrondi(W - 3.0 * r2), yc = H / 2;
    const bool maisons = SystemeMaisons != 0;
    // Without houses there are no outer rings to make room for, so the wheel takes a larger size
    // from the height alone and the zoom no longer counts.
    if (!maisons) {
        r1 = Arrondi(0.21 * H);
        r2 = Arrondi(1.2 * r1);
    }
    const float depart = DepartSyzygies();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    DessinerCouronneSignes(c, xc, yc, r1, r2, depart, 13);
    RayonMaisons = Arrondi(1.15 * r2);
    Image1->update();
    // With no house system only the sign ring and the texts appear; the axes, planets and aspect
    // grid are left out, as they are in print.
    if (!maisons) return;

    const TColor couleurMaisons = FondSignesBlanc ? clBlack : clRed;
    DessinerMaisonsChiffrees(c, xc, yc, r2, RayonMaisons, 8, couleurMaisons, depart);
    const int R = Arrondi(1.4 * RayonMaisons);
    DessinerAxes(c, xc, yc, Arrondi(0.95 * R), RayonMaisons, 10, depart, 1);
    DessinerPlanetesRoue(c, xc, yc, r2, Arrondi(1.1 * RayonMaisons), Arrondi(1.25 * RayonMaisons), RayonMaisons, R, 18,
                         CouleurTrait, CouleurFond, depart);
    EcrireDegresPlanetes(c, xc, yc, Arrondi(1.1 * RayonMaisons), Arrondi(1.14 * R), 9, CouleurTrait,
                         couleurMaisons, CouleurFond, depart, 1);

    c.Font.Name = QStringLiteral("Vespra S");
    c.Font.Size = HauteurEcran() <= 599 ? 8 : 10;
    const int caseGrille = Arrondi(1.5 * c.TextHeight("A"));
    // The 13 rows plus a margin of 1.5 cells below. With cells of 20 and a height of 800, the grid
    // runs from 510 to 770.
    const int L = 2 * caseGrille + 4, T = H - Arrondi(14.5 * caseGrille);
    GrilleEtLignes(c, L, T, caseGrille, xc, yc, r1, depart, false);
    Image1->update();
}

void TFormLunesPrenatal::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    const float depart = DepartSyzygies();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    // A cancelled dialog leaves here, before anything touches the printer canvas.
    if (!travail.Confirmee()) return;
    const bool haut = AfficherMessage(TypeMessage::Confirmation, "Haut de page ? ", BoutonsMessage::OuiNon) == ReponseMessage::Oui;
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    const int Wp = page.Width(), Hp = page.Height();
    // The frame takes a little under half the page height. On a page 7000 high it is 3395 tall and
    // starts at 119 for the top or 3435 for the bottom.
    const int B = Arrondi(0.485 * Hp), M = Wp / 20, Rt = Wp - Wp / 35;
    const int T = haut ? Arrondi(0.017 * Hp) : Hp - Arrondi(1.05 * B);
    const int Bt = T + B;
    const int yc = B / 2 + T, xc = Rt - Arrondi(B / 1.9);
    // The radii must leave room for the rings outside them: the degree texts are placed from about
    // 0.44 * B, inside the half height of the frame.
    const int r1 = Arrondi(0.18 * B), r2 = Arrondi(1.33 * r1);

    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    c.Pen.Width = 3;
    c.Brush.Style = bsClear;
    c.Rectangle(M + 2, T + 2, Rt, Bt - 2);

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    c.Font.Style = fsBold;
    const int h = c.TextHeight("A"), x = M + c.TextWidth("A");
    EcrireEnTetePage(c, EnTeteDuTheme(), x, T + h, h);
    c.TextOut(x, T + 5 * h, QString::fromUtf8("Syzygies prénatales"));

    ImprimerCouronneSignes(xc, yc, r1, r2, depart, 10);
    RayonMaisons = Arrondi(1.15 * r2);
    TColor maisons = ImpressionCouleur ? clRed : clBlack;
    // The white sign background overrides colour printing, so the houses are red only in colour
    // and on a coloured background.
    if (FondSignesBlanc) maisons = clBlack;
    if (SystemeMaisons != 0) {
        DessinerMaisonsChiffrees(c, xc, yc, r2, RayonMaisons, 8, maisons, depart);
        const int R = Arrondi(1.4 * RayonMaisons);
        DessinerAxes(c, xc, yc, Arrondi(0.95 * R), RayonMaisons, 50, depart, ImpressionCouleur ? 1 : 0);
        DessinerPlanetesRoue(c, xc, yc, r2, Arrondi(1.1 * RayonMaisons), Arrondi(1.25 * RayonMaisons), RayonMaisons, R,
                             14, CouleurTrait, CouleurFond, depart);
        EcrireDegresPlanetes(c, xc, yc, Arrondi(1.1 * RayonMaisons), Arrondi(1.14 * R), 7, CouleurTrait, maisons,
                             CouleurFond, depart, 1);
        c.Font.Name = QStringLiteral("Vespra S");
        c.Font.Size = 10;
        const int cellule = Arrondi(1.5 * c.TextHeight("A"));
        // The grid hangs from the bottom of the frame by the same 14.5 cells as on screen, and its
        // labels start one cell inside the left margin M.
        GrilleEtLignes(c, 2 * cellule + M, Bt - Arrondi(14.5 * cellule), cellule, xc, yc, r1, depart, true);
    }
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

void TFormLunesPrenatal::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheAideOuFermeture(*this, event, "")) QWidget::keyPressEvent(event);
}

void TFormLunesPrenatal::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event. Without this guard a second one would write
    // the old point count back over changes made since, and switch off syzygies turned on again
    // elsewhere.
    if (!referme) {
        referme = true;
        for (int i = 0; i < 2; ++i)
            if (pointsAjoutes[i]) PointsAffiches.reset(NouvelleLune + i);
        NbPointsAffiches = nbPointsAffichesAvant;
    }
    QWidget::closeEvent(event);
}

VESPRA_FENETRE(TFormLunesPrenatal);
