/*
 * Draws the declinations of transiting bodies against time over the natal ones, on the screen and
 * on a printed page. TFormDeclinaisons owns the window, the geometry, the ground, the natal lines
 * and the letters; TFormTransDecl supplies one year's samples, time axis and curves through
 * virtual methods. A calculation fills the sample vectors, and each drawing then runs in a fixed
 * order: Geometrie, then the ground and the label spreading, then the graph. Screen and page share
 * the same geometry members, so printing overwrites them and must put the screen's values back for
 * the mouse read-out.
 */
#include "Transdec.h"

#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

#include <cmath>
#include <utility>
#include <vector>

#include "app/Fenetres.h"
#include "platform/Maintenant.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Image.h"
#include "techniques/transits/EtalementEtiquettes.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormTransDecl);

namespace {
// TColor keeps blue in its high byte, so this value is a pale blue and not a pale red.
constexpr TColor BleuPale = 0xFFDFDF;
}  // namespace

// The arrays are used from index 1, so both pointers skip element 0 and the helpers see ten plain
// values. The callback swaps the body numbers along with the ordinates; without it, slot i would
// no longer tell which body its label belongs to. Sorting comes first so that the spreading works
// on labels in their order down the graph.
void TrierPositions(int OrdonneesEtiquettes[11], int OrdreEtiquettes[11], uint8_t Ecart, int y0, int H)
{
    int* P = OrdonneesEtiquettes + 1;
    int* ordre = OrdreEtiquettes + 1;
    TrierValeurs(P, 10, 5, [ordre](int i, int j) { std::swap(ordre[i], ordre[j]); });
    EtalerValeurs(P, 10, Ecart, y0, y0 + H);
}

// --- The common window ---------------------------------------------------------------------------

TFormDeclinaisons::TFormDeclinaisons(QWidget* parent, const char* nom, const QString& libelle)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(nom);
    Image1 = new TImage(this);
    Image1->setCursor(Qt::CrossCursor);
    Image1->setMouseTracking(true);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->setFrame(false);
        e->setStyleSheet("background: yellow; font-family: Arial;");
        e->setFixedWidth(110);
        e->setAlignment(Qt::AlignCenter);
    }
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->addStretch(1);
    Label1 = new QLabel(libelle, Panel1);
    SpinEdit = new QSpinBox(Panel1);
    SpinEdit->setStyleSheet("color: red; font-family: Arial;");
    ButtonCalculer = new QPushButton("Calculer", Panel1);
    ButtonImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnFermer = new QPushButton("Fermer", Panel1);
    ligne->addWidget(Label1);
    ligne->addWidget(SpinEdit);
    ligne->addSpacing(20);
    ligne->addWidget(ButtonCalculer);
    ligne->addWidget(ButtonImprimer);
    ligne->addWidget(BitBtnFermer);
    ligne->addStretch(1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
    // OnClick brings no position, so each move records the abscissa that the next click will use.
    Image1->OnMouseMove = [this](int x, int y) {
        DerniereAbscisse = x;
        Image1MouseMove(x, y);
    };
    Image1->OnClick = [this] { Image1MouseDown(DerniereAbscisse, 0); };
}

TCanvas& TFormDeclinaisons::CanvasEcran() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// Called from the derived constructor, not from the base one: it draws, and the drawing calls
// virtual methods that are still pure while the base is being built. The spin box and
// ObliquiteDecl must be set before the call.
void TFormDeclinaisons::FormCreate()
{
    DisposerImageEtPanneau(*this, *Image1, *Panel1);
    ButtonImprimer->setEnabled(false);
    // The natal values are copied in degrees at opening because Calculer later reads the transits'
    // results from the same Declinaisons table. Indexes 1 to 10 are the bodies, 11 the Ascendant
    // and 12 the MC.
    for (int i = 1; i <= 10; ++i) DeclinaisonsNatales[i] = static_cast<float>(Declinaisons[i] * RadVersDeg);
    DeclinaisonAsc = static_cast<float>(Declinaisons[11] * RadVersDeg);
    DeclinaisonMC = static_cast<float>(Declinaisons[12] * RadVersDeg);
    DessinEcran = true;
    Rafraichir();
    show();
    // Each new size of the picture draws the last calculation's graph again at that size.
    Image1->OnResize = [this] { DessinerEcran(); };
}

void TFormDeclinaisons::DessinerEcran()
{
    LargeurImage = Image1->width();
    HauteurImage = Image1->height();
    // The read-outs over the middle of the graph.
    Edit1->move((LargeurImage - Edit1->width() - Edit2->width()) / 2, 0);
    Edit2->move(Edit1->x() + Edit1->width(), 0);
    // Geometrie comes first since everything below reads its members, and the labels must be
    // spread before DessinerGraphe joins them to their lines.
    Geometrie(LargeurImage, HauteurImage, false);
    TCanvas& c = CanvasEcran();
    DessinerFond(c, false);
    CalcPosNatalesDessin();
    if (Calcule) DessinerGraphe(c, false);
    Image1->update();
}

// H spans 60 degrees, so the frame's edges stand at +30 and -30 with the equator at Yc. On a 1000
// by 600 picture, X0 = 50, Y0 = 30, W = 900, H = 510, kd = 8.5 and Yc = 285; a natal declination
// of +10 degrees falls at 285 - 85 = 200. The time scale kt depends on DureeAxe: 900 / 366, about
// 2.46 pixels a day, for one year.
void TFormDeclinaisons::Geometrie(int largeur, int hauteur, bool page)
{
    X0 = Round(0.05 * largeur);
    Y0 = Round((page ? 0.1 : 0.05) * hauteur);
    H = Round((page ? 0.8 : 0.85) * hauteur);
    if (page && Printer().Orientation() == poPortrait) {
        // The graph fills the upper half of a portrait page.
        Y0 = Round(0.05 * hauteur);
        H = Round(0.85 * hauteur) / 2;
    }
    W = Round(0.9 * largeur);
    kd = static_cast<float>(H / 60.0);
    kt = static_cast<float>(W / DureeAxe());
    Yc = Y0 + Round(30 * kd);
    for (int i = 1; i <= 10; ++i) OrdonneesNatales[i] = Yc - Round(DeclinaisonsNatales[i] * kd);
}

TColor TFormDeclinaisons::CouleurCorps(int corps, bool page) const
{
    if (!page) return CouleurPointEcran[corps];
    return ImpressionCouleur ? CouleurPointImpression[corps] : clBlack;
}

void TFormDeclinaisons::DessinerFond(TCanvas& c, bool page)
{
    const TColor trait = page ? clBlack : CouleurTrait;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = trait;
    if (!page) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(Rect(0, 0, LargeurImage, HauteurImage));
        c.Rectangle(X0, Y0, X0 + W, Y0 + H);
    } else {
        c.Brush.Style = bsClear;
        c.Rectangle(X0, Y0, X0 + W, Y0 + H);
        PolicePage(c, "Arial", 10);
        c.TextOut(X0, Y0 - 2 * c.TextHeight("Ag"), windowTitle());
    }
    PolicePage(c, "Arial", 8, trait);
    const int wA = c.TextWidth("A"), hh = c.TextHeight("Ag") / 2;
    c.Brush.Style = bsClear;
    // Ordinates grow downwards, so the label is -d: d = -25 lies above Yc and reads 25°.
    for (int d = -25; d <= 25; d += 5) {
        const int y = Yc + Round(d * kd);
        c.MoveTo(X0 + W, y);
        c.LineTo(X0 + W + wA, y);
        c.TextOut(X0 + W + 2 * wA, y - hh, QString::number(-d) + QString::fromUtf8("°"));
    }
    const TColor bande = page ? clSilver : BleuPale;
    c.Brush.Style = bsSolid;
    c.Brush.Color = bande;
    c.Pen.Color = bande;
    // The two bands fill the frame from its upper and lower edges to the obliquity, declinations
    // the Sun does not reach. With kd = 8.5 and an obliquity of 23.44 degrees, the upper one runs
    // from Y0 = 30 to 285 - 199 = 86.
    const double e = ObliquiteDecl * RadVersDeg;
    c.Rectangle(X0, Y0, X0 + W, Yc - Round(e * kd));
    c.Rectangle(X0, Yc + Round(e * kd), X0 + W, Y0 + H);
    c.Brush.Color = page ? clWhite : CouleurFond;
    // The bands have painted over the frame's border, so it is drawn again, with a clear brush
    // that leaves them visible. The grid follows for the same reason: drawn earlier, its outer
    // lines would vanish under the bands.
    c.Brush.Style = bsClear;
    c.Pen.Color = trait;
    c.Rectangle(X0, Y0, X0 + W, Y0 + H);
    c.Pen.Style = psDot;
    c.Pen.Color = page ? clBlack : CouleurGrille;
    for (int d = -25; d <= 25; d += 5) {
        const int y = Yc + Round(d * kd);
        c.MoveTo(X0, y);
        c.LineTo(X0 + W, y);
    }
    c.Pen.Style = psSolid;
    DessinerAxeTemps(c, page);
}

// The spin box is read before drawing because the time axis needs a start date even when nothing
// has been calculated yet.
void TFormDeclinaisons::Rafraichir()
{
    LireSpin();
    DessinerEcran();
}

// Needs the ordinates, Y0 and H that Geometrie has just set for the same surface; DessinEcran must
// agree with that surface, as it picks the canvas whose font is measured.
void TFormDeclinaisons::CalcPosNatalesDessin()
{
    // The spacing is measured on the surface being drawn: pixels of the screen or of the page.
    TCanvas& c = DessinEcran ? CanvasEcran() : Printer().Canvas();
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    // The spacing travels as a byte, so it is capped first. On a fine printer a text height of 240
    // gives 276, which becomes 255; a bare cast would wrap it to 20 and let the labels overlap.
    const uint8_t Ecart = static_cast<uint8_t>(std::min<int64_t>(255, Round(1.15 * c.TextHeight("A"))));
    for (int i = 1; i <= 10; ++i) {
        OrdonneesEtiquettes[i] = OrdonneesNatales[i];
        OrdreEtiquettes[i] = i;
    }
    TrierPositions(OrdonneesEtiquettes, OrdreEtiquettes, Ecart, Y0, H);
}

void TFormDeclinaisons::DessinerLignesNatales(TCanvas& c, bool page)
{
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    const int wA = c.TextWidth("A"), hh = c.TextHeight("Ag") / 2;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
    // The index has two meanings here: body i for the dashed line, and label slot i, counted from
    // the top, for the glyph. The body b in that slot gives the colour, the letter and the line's
    // end to which the slanting stroke leads, so a label moved by the spreading still points to
    // its own declination.
    for (int i = 1; i <= 10; ++i) {
        c.Pen.Style = psDash;
        c.Pen.Color = CouleurCorps(i, page);
        c.MoveTo(X0, OrdonneesNatales[i]);
        c.LineTo(X0 + W, OrdonneesNatales[i]);
        const int b = OrdreEtiquettes[i];
        c.Pen.Style = psSolid;
        c.Pen.Color = CouleurCorps(b, page);
        c.Font.Color = c.Pen.Color;
        c.MoveTo(X0 - 10 - wA, OrdonneesEtiquettes[i]);
        c.LineTo(X0, OrdonneesNatales[b]);
        // The symbol font keeps the bodies' glyphs from 'A' on: body 1 is 'A', body 10 is 'J'.
        c.TextOut(X0 - 10 - 2 * wA, OrdonneesEtiquettes[i] - hh, QString(QChar(64 + b)));
    }
}

void TFormDeclinaisons::DessinerAscMC(TCanvas& c, bool page)
{
    c.Pen.Width = EpaisseurAscMC(page);
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 8);
    const int hh = c.TextHeight("Asc") / 2;
    const bool couleur = !page || ImpressionCouleur;
    // Each name beside its line's end, off the scale's degrees and ticks and off the other name.
    const TRect bord = c.ClipRect();
    const int gauche = X0 + W + 1;
    // The names may stand only in the strip to the right of the frame, from gauche to the canvas's
    // edge. If no free place turns up there, value_or keeps the wanted one, so the name is written
    // even if it overlaps something.
    const QRect marge(gauche, bord.Top, bord.Right - gauche, bord.Height());
    const struct {
        float declinaison;
        TColor couleur;
        const char* texte;
    } lignes[] = {{DeclinaisonAsc, clRed, "Asc"}, {DeclinaisonMC, clAqua, "MC"}};
    for (const auto& l : lignes) {
        const int y = Yc - Round(l.declinaison * kd);
        c.Pen.Color = couleur ? l.couleur : clBlack;
        c.Font.Color = c.Pen.Color;
        c.MoveTo(X0, y);
        c.LineTo(X0 + W, y);
        const QString texte = QString::fromLatin1(l.texte);
        const QPoint voulu(gauche, y - hh);
        const QPoint coin =
            CoinLibrePres(c, voulu, QSize(c.TextWidth(texte), c.TextHeight(texte)), texte, marge, 4 * hh).value_or(voulu);
        c.TextOut(coin.x(), coin.y(), texte);
    }
}

void TFormDeclinaisons::EcrireLettres(TCanvas& c, bool page, const std::vector<TLettreCourbe>& lettres)
{
    PolicePage(c, VersQ(NomPoliceSymboles), 10);
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("A");
    const QRect cadre(X0, Y0, W, H);
    // A letter with no free place near its point waits for its curve's next one.
    bool attente[11] = {};
    // The list must keep the order of the curves' points. If a body's wanted point has no room,
    // its flag stays set and each later point of that body is tried, wanted or not, until one
    // takes the letter. A letter still waiting at the end of the list is dropped.
    for (const TLettreCourbe& l : lettres) {
        if (!l.voulue && !attente[l.corps]) continue;
        const QString t(QChar(64 + l.corps));
        const QPoint voulu(l.point.x(), l.point.y() - h);
        const std::optional<QPoint> coin = CoinLibrePres(c, voulu, QSize(c.TextWidth(t), h), t, cadre, 2 * h);
        attente[l.corps] = !coin;
        if (!coin) continue;
        c.Font.Color = CouleurCorps(l.corps, page);
        c.TextOut(coin->x(), coin->y(), t);
    }
}

// The letters come last: DessinerCourbes fills their list while it draws, and they then have to
// find room among all the lines.
void TFormDeclinaisons::DessinerGraphe(TCanvas& c, bool page)
{
    DessinerLignesNatales(c, page);
    std::vector<TLettreCourbe> lettres;
    DessinerCourbes(c, page, lettres);
    DessinerAscMC(c, page);
    EcrireLettres(c, page, lettres);
}

void TFormDeclinaisons::ButtonCalculerClick()
{
    // A refused value leaves the previous graph as it was. Calcule is set only once Calculer has
    // returned, so the first graph is never drawn from samples that were not completed.
    if (!SpinAccepte()) return;
    Calculer();
    Calcule = true;
    DessinEcran = true;
    Edit1->clear();
    DessinerEcran();
    ButtonImprimer->setEnabled(true);
}

void TFormDeclinaisons::Image1MouseMove(int x, int y)
{
    // Inverts Geometrie's scale: with Yc = 285 and kd = 8.5, y = 200 reads +10 degrees. Outside
    // the frame both read-outs are emptied.
    if (Y0 <= y && y <= Y0 + H && X0 < x && x < X0 + W) {
        Edit1->setText(TexteTemps(x));
        Edit2->setText(VersQ(FormaterDegresMinutes((Yc - y) / kd)));
    } else {
        Edit1->clear();
        Edit2->clear();
    }
}

// The vertical mark goes straight onto the picture and is not remembered: further clicks add more
// marks, and the next DessinerEcran wipes them all.
void TFormDeclinaisons::Image1MouseDown(int x, int)
{
    if (!(X0 < x && x < X0 + W)) return;
    TCanvas& c = CanvasEcran();
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = CouleurFond == clWhite ? clMaroon : clYellow;
    c.MoveTo(x, Y0);
    c.LineTo(x, Y0 + H);
    Image1->update();
}

void TFormDeclinaisons::Imprimer1Click()
{
    if (!Calcule) return;
    // The read-out keeps working on the screen's graph, whatever ends the page.
    TCommandeImpression travail(this, windowTitle(), std::nullopt,
                                {.entrer = [this] { DessinEcran = false; },
                                 .sortir =
                                     [this] {
                                         DessinEcran = true;
                                         Geometrie(LargeurImage, HauteurImage, false);
                                         CalcPosNatalesDessin();
                                     }});
    if (!travail.Confirmee()) return;
    TCanvas& c = Printer().Canvas();
    Geometrie(Printer().PageWidth(), Printer().PageHeight(), true);
    CalcPosNatalesDessin();
    DessinerFond(c, true);
    DessinerGraphe(c, true);
    travail.Terminer();
}

void TFormDeclinaisons::keyPressEvent(QKeyEvent* e)
{
    // Help and closing keys are served first, then Ctrl+C copies the whole picture at scale 1;
    // other keys go on to QWidget.
    if (ToucheAideOuFermeture(*this, e, "Transits-En-Declinaison.htm")) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierRectangleEchelle(CanvasEcran(), Rect(0, 0, LargeurImage, HauteurImage), LargeurImage / 2,
                               HauteurImage / 2, 1.0f);
    } else {
        QWidget::keyPressEvent(e);
    }
}

// --- One year ------------------------------------------------------------------------------------

TFormTransDecl::TFormTransDecl(QWidget* parent)
    : TFormDeclinaisons(parent, "FormTransDecl", QString::fromUtf8("Année :"))
{
    setWindowTitle(QString::fromUtf8("Transits en  déclinaisons sur 1 an"));
    SpinEdit->setRange(0, 2500);
    SpinEdit->setValue(AnneeCouranteLocale());
    ObliquiteDecl = Obliquite;
    // Comes last because it draws at once, using the year and the obliquity set above.
    FormCreate();
}

bool TFormTransDecl::SpinAccepte() const { return ControlerAnneeNonNulle(SpinEdit->value()); }

void TFormTransDecl::LireSpin()
{
    Annee = SpinEdit->value();
    JourDebutAnnee = DateVersJd(1, 1, Annee, 0);
}

void TFormTransDecl::Calculer()
{
    // The year and its samples change together, once all are computed: the graph drawn again at
    // a new size is the last calculation's whole.
    const int32_t annee = SpinEdit->value();
    const double debut = DateVersJd(1, 1, annee, 0);
    // ColonneCalcul is shared with other code, so the caller's value is kept and put back after
    // the sampling.
    const uint8_t colonne = ColonneCalcul;
    ColonneCalcul = 1;
    // 367 values cover days 0 to 366, enough for a leap year and the midnight that ends it.
    std::vector<float> lune(367, 0);
    // The samples fall at 0 h UT. The Moon's declination takes the obliquity of its own day.
    for (int k = 0; k <= 366; ++k) {
        CalculerAstre(2, debut + k);
        lune[k] = static_cast<float>(Declinaisons[2] * RadVersDeg);
    }
    // Blocks of ten, one every three days: body j of block s sits at s * 10 + j - 1, so body 5 on
    // day 6 (s = 2) is element 24. The Moon's place is filled too, but the curves take her from
    // the daily samples.
    std::vector<float> planetes(124 * 10, 0);
    for (int s = 0; s <= 123; ++s) {
        const double jdUT = debut + 3 * s;
        CalculerPlanetes(1, JdUTVersJdTT(jdUT));
        for (int j = 1; j <= 10; ++j) planetes[s * 10 + j - 1] = static_cast<float>(Declinaisons[j] * RadVersDeg);
    }
    ColonneCalcul = colonne;
    Annee = annee;
    JourDebutAnnee = debut;
    Lune = std::move(lune);
    Planetes = std::move(planetes);
    // The text is cut to 76 before the year is appended, so a long chart title cannot push the
    // year out.
    setWindowTitle(VersQ(Copy(TitreTheme + " - Transits en déclinaison pour l'année ", 1, 76)) +
                   QString::number(Annee));
}

void TFormTransDecl::DessinerAxeTemps(TCanvas& c, bool page)
{
    PolicePage(c, "Arial", 9, page ? clBlack : CouleurTrait);
    c.Pen.Color = page ? clBlack : clGray;
    c.Pen.Style = psDot;
    c.Brush.Style = bsClear;
    const int hw = c.TextWidth("22/10") / 2, hA = c.TextHeight("A") / 2;
    for (int m = 1; m <= 12; ++m) {
        const double J = DateVersJd(1, m, Annee, 0);
        // The offset is in whole days times kj. In an ordinary year 1 March is day 59: with X0 =
        // 50 and W = 900 it falls at 50 + 145 = 195. January has a label but no line, as it would
        // lie on the frame's left edge.
        const int x = X0 + Round(Round(J - JourDebutAnnee) * kj);
        if (m > 1) {
            c.MoveTo(x, Y0);
            c.LineTo(x, Y0 + H + 2 * hA);
        }
        c.TextOut(x - hw, Y0 + H + 2 * hA, VersQ(Copy(JdVersDate(J), 1, 5)));
    }
    c.Pen.Style = psSolid;
}

void TFormTransDecl::DessinerCourbes(TCanvas& c, bool page, std::vector<TLettreCourbe>& lettres)
{
    // Before the first calculation the vector is empty, and the fixed indexes below would run past
    // its end. Planetes is replaced together with Lune, so this one test covers both.
    if (Lune.size() != 367) return;
    c.Pen.Style = psSolid;
    c.Pen.Width = page ? 3 : 2;
    c.Pen.Color = CouleurCorps(2, page);
    c.MoveTo(X0, Yc - Round(Lune[0] * kd));
    for (int k = 1; k <= 366; ++k) c.LineTo(X0 + Round(k * kj), Yc - Round(Lune[k] * kd));

    // The planets advance together, sample by sample, and the pen changes body at each stroke.
    // Each body therefore keeps its last ordinate, while xPrecedent is common to all and moves on
    // only after the inner loop.
    for (int j = 1; j <= 10; ++j) OrdonneesPrecedentes[j] = Yc - Round(Planetes[j - 1] * kd);
    int xPrecedent = X0;
    // Sample 122 is day 366, the right end of the axis; the last block, day 369, is not drawn.
    for (int k = 1; k <= 122; ++k) {
        const int x = X0 + Round(3 * k * kj);
        for (int j = 1; j <= 10; ++j) {
            if (j == 2) continue;
            const int y = Yc - Round(Planetes[k * 10 + j - 1] * kd);
            c.Pen.Color = CouleurCorps(j, page);
            c.MoveTo(xPrecedent, OrdonneesPrecedentes[j]);
            c.LineTo(x, y);
            OrdonneesPrecedentes[j] = y;
            // Every point is listed, so that a letter without room can move on to the next one.
            // The wanted points come back every 31 samples, 93 days, and are shifted by 5 samples
            // from one body number to the next to keep letters apart: body 1 has k = 26, 57, 88
            // and 119, body 3 has 16, 47, 78 and 109.
            lettres.push_back({QPoint(x, y), j, (5 * j + k) % 31 == 0});
        }
        xPrecedent = x;
    }
}

QString TFormTransDecl::TexteTemps(int x) const
{
    // The inverse of the axis, rounded to the nearest whole day: x = 195 gives 145 / 2.459 =
    // 58.97, so day 59, which is 1 March in an ordinary year.
    return VersQ(JdVersDate(JourDebutAnnee + Round((x - X0) / kj)));
}
