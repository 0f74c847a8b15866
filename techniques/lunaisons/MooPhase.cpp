/*
 * Finds the new and full Moons of a year and its solar and lunar eclipses, draws the Moons round
 * the chart's wheel, lists everything in two tables and prints a page. A calculation checks the
 * year, runs both searches, redraws the wheel with the phases, fills the tables and keeps what the
 * page needs. Printing reuses those kept lines and the text of the tables, so it depends on an
 * earlier successful calculation. Wheel and page both read the chart from the shared globals
 * Positions, Cuspides and SystemeMaisons. Drawing order matters throughout: lines come first,
 * because each text then looks for a free place among what is already drawn.
 */
#include "MooPhase.h"
#include "drawing/EnTetePage.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "core/Angles.h"
#include "core/FonctionGlyphes.h"


namespace {
// Fills the house ring of the page in colour printing. Its three channels are equal, so their byte
// order makes no difference.
constexpr TColor clShade = 0xF0F0F0;


// Longitudes and `start` are radians and simply add up; PointRoue receives the sum as the angle on
// the wheel.
QPoint Point(int X, int Y, double r, float start, double lambda) { return PointRoue(X, Y, r, start + lambda); }

// A text wanted at `r` along `angle` about (X, Y), sized by half the width and height of two
// sample texts: there, or the nearest place along its ring where it meets no line nor text
// already drawn (the cusp lines, a Moon's dotted pointer, the labels of the year's other Moons).
void TexteLibreSurEchantillons(TCanvas& c, int X, int Y, int r, double angle, const QString& texte,
                               const QString& largeur, const QString& hauteur)
{
    // The half sizes come from the samples and not from `texte`, so a one-digit number and a
    // two-digit one start at the same offset from the place found.
    const int hw = c.TextWidth(largeur) / 2, hh = c.TextHeight(hauteur) / 2;
    const QPoint p = PlaceLibreSurAnneau(c, X, Y, r, angle, hw, hh, texte);
    c.TextOut(p.x() - hw, p.y() - hh, texte);
}

// Positions and Cuspides hold radians while the formatter is given degrees: Pi/2 is passed on as
// 90.
QString Degres(double radians) { return VersQ(FormaterDegreSeul(radians * RadVersDeg)); }

// The angle at which longitude 0 is drawn, shared by window and page so that both turn the wheel
// alike.
float AngleDepart()
{
    // With orientation 'o' and houses, the Ascendant (point 11) lands on the left: at 100° of
    // longitude the start is 80°, and 80° + 100° = 180°. Without houses that point is not used and
    // longitude 0 itself goes to the left.
    float start = (Orientation == 'o' && SystemeMaisons != 0) ? static_cast<float>(Pi - Positions[11][1])
                                                              : static_cast<float>(Pi);
    // Orientation 'd' replaces either result: longitude 0 is drawn on the right.
    if (Orientation == 'd') start = 0;
    return start;
}

// The aspect of the wheel's line between two points: the first of 45° to 180° (entries 3 to 9 of
// the aspect order) that is on and within its orb; 0 for none.
int AspectRoue(int i, int j)
{
    // The lowest entry wins when two aspects would both hold, so a pair of points gets one line at
    // most.
    for (int n = 3; n <= 9; ++n)
        if (AspectsActifs[n] == 'o' && AspectTient(Positions[i][1], Positions[j][1], n, OrbesAspects)) return n;
    return 0;
}

// Writes a cell, creating its item on the first write. setItem hands the item to the table, which
// then owns and deletes it; later writes reuse it.
void Cellule(QTableWidget& g, int ligne, int colonne, const QString& texte)
{
    auto* item = g.item(ligne, colonne);
    if (!item) g.setItem(ligne, colonne, item = new QTableWidgetItem);
    item->setText(texte);
}

// A cell that was never written has no item and reads as empty text, so the page can go through
// all rows without checking how many were filled.
QString TexteCellule(const QTableWidget& g, int ligne, int colonne)
{
    const auto* item = g.item(ligne, colonne);
    return item ? item->text() : QString();
}

}  // namespace

// --- The year's syzygies and eclipses --------------------------------------------------------------

double PremiereDemiLunaison(int annee)
{
    // Lunations counted from 1900 at 12.3685 a year; whole values of k are new Moons, halves are
    // full Moons.
    double k = (annee - 1900) * 12.3685;
    // Lowers k to a half step so the search starts no later than the estimate: 2000 gives 1236.85,
    // kept as 1236.5. Negative values need their own branch because Trunc goes towards zero: 1899
    // gives -12.3685, which becomes -12.5.
    if (k >= 0) k = Frac(k) < 0.5 ? Trunc(k) : Trunc(k) + 0.5;
    else k = Frac(std::fabs(k)) < 0.5 ? Trunc(k) - 0.5 : Trunc(k) - 1;
    if (annee < 1) k += 13;
    // The series dates are in ephemeris time, a minute or so off UT: the start test only chooses
    // between two syzygies a fortnight apart.
    if (DateSyzygie(k) < DateVersJd(1, 1, annee, 0)) k += 0.5;
    // Still an exact multiple of 0.5, which PhasesLunairesAnnee relies on to tell new Moons from
    // full ones.
    return k;
}

// Refines 25 successive half lunations, as many as StringGrid1 has rows under its headings. They
// span 24 intervals of about 14.77 days, some 354 days from the first to the last.
std::vector<TPhaseLune> PhasesLunairesAnnee(int annee)
{
    // Declared before anything else so that it lives through the whole search, which writes into
    // the shared Positions and ColonneCalcul.
    const TEtatThemeGarde garde;
    const double k0 = PremiereDemiLunaison(annee);
    std::vector<TPhaseLune> phases;
    const uint8_t colonne = ColonneCalcul;
    // New and full Moons alternate, since each turn adds half a lunation to k0.
    for (int i = 0; i < 25; ++i) {
        TPhaseLune p;
        const double kk = k0 + 0.5 * i;
        // The comparison with zero is exact: k0 and 0.5 * i are multiples of one half, which a
        // double holds without rounding.
        p.Nouvelle = Frac(kk) == 0;
        // The series date is only the search's first guess; the correction samples the Sun and
        // the Moon in UT, so the instant it finds is UT as it stands.
        const auto exact = AffinerPhaseLunaire(p.Nouvelle ? 0 : 8, DateSyzygie(kk));
        // A phase whose refinement fails is left out, so the list can hold fewer than 25 entries
        // and the following ones move up in the numbering.
        if (!exact) continue;
        p.JourUT = *exact;
        ColonneCalcul = 7;  // the search computes in a column of its own
        // Computes the Moon (point 2) at the refined instant; its longitude is then read from
        // column 7, the one selected just above, and not from column 1, which holds the chart
        // shown.
        CalculerAstre(2, p.JourUT);
        p.Longitude = Positions[2][7];
        phases.push_back(p);
    }
    // Gives back the column that was current on entry, since code that computes positions later
    // writes into whichever one is selected.
    ColonneCalcul = colonne;
    return phases;
}

// Two searches of the same form, each walking through the year from 1 January at 0h and keeping up
// to four eclipses. Slots that find nothing stay empty strings and give empty cells.
TEclipsesAnnee EclipsesAnnee(int annee)
{
    TEclipsesAnnee e;
    // The upper bound for both searches: 1 January of the next year at 0h.
    const double jd2 = DateVersJd(1, 1, annee + 1, 0);
    auto texte = [](double m) { return EcrireInstant(m, TDateInstant::Points, " à ", THeureInstant::HM); };
    double t = DateVersJd(1, 1, annee, 0);
    for (int r = 0; r < 4; ++r) {
        double instants[10] = {};
        int32_t type = 0;
        // `t` is the instant to search from; the loop moves it forward after each eclipse found.
        ChercherEclipseSolaire(false, instants, type, t);
        const double m = instants[0];
        // Written as a negation so that an unusable result ends the loop too: a zero left in
        // instants[0], an instant not after `t`, or a NaN, for which every comparison is false.
        if (!(m > t) || m > jd2) break;
        char saros[16];
        // %g writes a whole number without decimals, so 145 is shown as "145" and not as
        // "145.000000".
        std::snprintf(saros, sizeof saros, "%g", static_cast<double>(NumeroSaros(m)));
        e.Solaires[r] = texte(m);
        e.Saros[r] = std::string("Saros ") + saros;
        // Ten days takes the search past the eclipse just found, yet stays well short of the next
        // new Moon, about 29.5 days on, so no eclipse is found twice or skipped.
        t = m + 10;
    }
    // The lunar search starts again from the beginning of the year, as `t` was moved on by the
    // solar one.
    t = DateVersJd(1, 1, annee, 0);
    for (int r = 0; r < 4; ++r) {
        double instants[10] = {};
        ChercherEclipseLunaire(false, instants, t);
        const double m = instants[0];
        if (!(m > t) || m > jd2) break;
        e.Lunaires[r] = texte(m);
        t = m + 10;
    }
    return e;
}

// Three lines per phase, in the order DessinerPagePhases reads them back: day and month, character
// code, longitude in radians. Changing the order or the count here means changing that reading
// loop too.
std::vector<std::string> LignesFichierPhases(const std::vector<TPhaseLune>& phases)
{
    std::vector<std::string> lignes;
    for (const TPhaseLune& p : phases) {
        const std::string date = JdVersDate(p.JourUT);
        // Copy counts from 1, so this takes characters 1-2 and 4-5: a date that begins "27/05/"
        // gives "27/05".
        lignes.push_back(Copy(date, 1, 2) + "/" + Copy(date, 4, 2));
        // The page turns this code into a character of the Almanac MT font, one for each kind of
        // phase.
        lignes.push_back(p.Nouvelle ? "68" : "65");
        lignes.push_back(ReelPascal(p.Longitude));
    }
    return lignes;
}

// --- The window ------------------------------------------------------------------------------------

TFormMoonPhases::TFormMoonPhases(QWidget* parent) : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(8))
{
    PreparerFenetreAuPremierPlan(*this);
    // Comes after the preparing call, so the window ends without the flag whatever that call set.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowTitle(QStringLiteral("Phases de la Lune"));

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    Image1 = new TImage(this);
    racine->addWidget(Image1, 1);
    Panel1 = new QWidget(this);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("background-color: #A6CAF0;"));
    racine->addWidget(Panel1);
    auto* ligne = new QHBoxLayout(Panel1);
    ligne->addStretch(1);
    BitBtn1 = new QPushButton(QString::fromUtf8("Afficher dates éphémérides"), Panel1);
    Edit3 = new QLineEdit(QString::fromUtf8("Année : "), Panel1);
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::NoFocus);
    Edit3->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: white;"));
    Edit3->setFixedWidth(Edit3->fontMetrics().horizontalAdvance(Edit3->text()) + 16);
    SpinEditAnnee = new QLineEdit(QString::number(AnneeCouranteLocale()), Panel1);
    SpinEditAnnee->setObjectName(QStringLiteral("SpinEditAnnee"));
    // Four characters, sign included: the box accepts 9999 or -999 but no longer number.
    SpinEditAnnee->setMaxLength(4);
    SpinEditAnnee->setFixedWidth(70);
    SpinEditAnnee->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: white;"));
    ButtonCalculer = Bouton(QStringLiteral("Calculer"), QStringLiteral("Lancer le calcul"), Panel1);
    ButtonImprimer = Bouton(QStringLiteral("Imprimer"), QStringLiteral("Imprimer"), Panel1);
    BitBtnFermer = new QPushButton(QStringLiteral("Fermer"), Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, Edit3, SpinEditAnnee, ButtonCalculer, ButtonImprimer,
                                                      BitBtnFermer})
        ligne->addWidget(w);
    ligne->addStretch(1);
    // Printing needs calculated phases, so the button stays off until ButtonCalculerClick
    // succeeds.
    ButtonImprimer->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtn1Click(); }); });
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { ButtonCalculerClick(); }, Natal, phases_); });
    });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the year box goes through the button, and so through the same protected action as a
    // mouse click.
    connect(SpinEditAnnee, &QLineEdit::returnPressed, ButtonCalculer, &QPushButton::click);

    // One heading row and 25 phase rows, matching the 25 steps of PhasesLunairesAnnee.
    StringGrid1 = new QTableWidget(26, 4, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // Rows 0 to 3 are for solar eclipses and rows 4 to 7 for lunar ones; column 0 carries only the
    // two headings, column 1 the instant, column 2 the Saros.
    StringGridEclipse = new QTableWidget(8, 3, this);
    StringGridEclipse->setObjectName(QStringLiteral("StringGridEclipse"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    for (QTableWidget* g : {StringGrid1, StringGridEclipse}) {
        g->setFont(arial);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Without scroll bars, a row outside the table's frame could not be reached, which is why
        // Disposer sizes each table for all its rows.
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->verticalHeader()->setDefaultSectionSize(QFontMetrics(arial).height() + 4);
        g->hide();
    }
    StringGridEclipse->setShowGrid(false);
    // Display only, yet drawn as text: a disabled grid would draw it pale grey on grey.
    GrilleAffichageSeul(*StringGridEclipse);
    const QFontMetrics m(arial);
    // The measuring texts, and the margins the grid leaves on each side of a cell's text.
    const int marges = 8;
    const char* const largeurs1[4] = {"AAAAAA", "Phasee", "27/05/1997_10h21AA", "AAAAAAAAAAAAA"};
    const char* const entetes[4] = {"Numéro", "Phase", "Date et heure GMT", "Position"};
    for (int i = 0; i < 4; ++i) {
        // The wider of the sample and the heading decides, so neither is cut; the same pass writes
        // the heading into row 0.
        StringGrid1->setColumnWidth(i, std::max(m.horizontalAdvance(QString::fromUtf8(largeurs1[i])),
                                                m.horizontalAdvance(QString::fromUtf8(entetes[i]))) +
                                           marges);
        Cellule(*StringGrid1, 0, i, QString::fromUtf8(entetes[i]));
    }
    const char* const largeurs2[3] = {"Eclipses solaires____", "_27/05/2999 à 23h30__", "Saros n° 1254"};
    for (int i = 0; i < 3; ++i)
        StringGridEclipse->setColumnWidth(i, m.horizontalAdvance(QString::fromUtf8(largeurs2[i])) + marges);
    Cellule(*StringGridEclipse, 0, 0, QStringLiteral("Eclipses solaires : "));
    Cellule(*StringGridEclipse, 4, 0, QStringLiteral("Eclipses lunaires : "));

    const QRect ecran = ZoneBureau();
    setGeometry(ecran);
    // The layout has not run yet, so the image gets its size by hand: DessinerTheme takes its
    // centre and radii from it just below.
    Image1->SetSize(ecran.width(), ecran.height() - Panel1->sizeHint().height());
    Disposer();
    DessinerTheme();
    // Must follow DessinerTheme, which sets H: twice R2 with houses, R2 itself without.
    // keyPressEvent passes the value on.
    S = Arrondi(1.2 * H);
    show();
}

TFormMoonPhases::~TFormMoonPhases()
{
}

// Sets the phase table at the top left and the eclipse table at the top right, each as wide as the
// sum of its columns. The widths are fixed in the constructor, so this must run after they are
// set.
void TFormMoonPhases::Disposer()
{
    int l1 = 1;
    for (int i = 0; i < 4; ++i) l1 += StringGrid1->columnWidth(i);
    const int rang = StringGrid1->verticalHeader()->defaultSectionSize();
    StringGrid1->setGeometry(1, 0, l1 + 2, 26 * rang + 4);
    int l2 = 2;
    for (int i = 0; i < 3; ++i) l2 += StringGridEclipse->columnWidth(i);
    // Starts at width - l2 - 5 and is l2 + 2 wide, which leaves 3 pixels to the window's right
    // edge.
    StringGridEclipse->setGeometry(width() - l2 - 5, 0, l2 + 2, 8 * (rang + 2));
}

// Only the tables follow a new size; the wheel keeps its drawing until the next DessinerTheme.
void TFormMoonPhases::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Disposer();
}

// Redraws the whole picture, so calling it without phases also removes the Moons. It sets R1, R2,
// H, xc, yc and Start, which DessinerLune and EcrireLune read: those two are valid only after it
// has set them.
void TFormMoonPhases::DessinerTheme(const std::vector<TPhaseLune>& phases)
{
    TCanvas& c = Image1->Canvas();
    const int W = Image1->width(), Hi = Image1->height();
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, width(), height()));
    // All radii derive from the picture's height: 1000 pixels give R1 = 145, R2 = 181 and, with
    // houses, H = 362.
    R1 = Arrondi(0.145 * Hi);
    R2 = Arrondi(1.25 * R1);
    xc = W / 2;
    yc = Hi / 2;
    PolicePage(c, QStringLiteral("Arial"), 10, CouleurTrait);
    const int th = c.TextHeight("Ag");
    c.TextOut(5, 1, VersQ(TitreTheme));
    c.TextOut(5, th, VersQ(LigneDateHeure + " " + FicheCourante.Ville));
    // Without houses the wheel takes the width, but no more than the height leaves to the
    // farthest texts: the lunations' degrees, at 1.1 x 1.7 x R2.
    PolicePage(c, QStringLiteral("Arial"), 7, CouleurTrait);
    // Measured while the small Arial of the degrees is selected, since those are the texts that
    // must fit; the symbol font is chosen again right after for the signs.
    const int demiHauteur = Hi / 2 - c.TextHeight("9") - 2;
    PolicePage(c, VersQ(NomPoliceSymboles), 8, CouleurTrait);
    const bool maisons = SystemeMaisons != 0;
    if (!maisons) {
        // Dividing by 1.1 x 1.7 x 1.3 = 2.431 turns the free half height into the largest R1. With
        // 486 pixels free and a width of 1600, the height gives 199 against 240 for the width, so
        // R1 = 199 and R2 = 259; the degrees then stand at about 484, within the 486.
        R1 = std::min(Arrondi(0.15 * W), static_cast<int>(demiHauteur / (1.1 * 1.7 * 1.3)));
        R2 = Arrondi(1.3 * R1);
        H = R2;
    }
    c.Pen.Width = 1;
    // Must be set before the signs: every radial line, point and label that follows is turned by
    // it.
    Start = AngleDepart();
    DessinerCouronneSignes(c, xc, yc, R1, R2, Start, 8);
    if (maisons) {
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;
        H = Arrondi(2.0 * R2);
        DessinerRond(c, xc, yc, H, CouleurTrait);
        c.Pen.Color = clRed;
        c.Pen.Width = 1;
        // The cusp lines run from the signs to the house circle, across the ring where the glyphs
        // will look for their places.
        for (int i = 1; i <= 12; ++i) LigneRadiale(c, xc, yc, R2, H, Start + Cuspides[i]);
        DessinerAxes(c, xc, yc, Arrondi(1.1 * H), H, 10, Start, 1);
    }

    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Pen.Width = 1;
    // With houses, points 11 and 12 (Ascendant and Midheaven) can receive aspect lines. The outer
    // loop stops at 10, so those two are never joined to each other.
    const int N = maisons ? 12 : 10;
    // Screens less than 800 pixels high get thinner aspect lines.
    const int epaisseur = HauteurEcran() < 800 ? 1 : 2;
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= N; ++j)
            if (const int n = AspectRoue(i, j))
                TracerLigneAspectEcran(c, Point(xc, yc, R1, Start, Positions[i][1]),
                                       Point(xc, yc, R1, Start, Positions[j][1]), n, CouleurAspectEcran[n], epaisseur);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    DessinerAspectsAsteroides(c, xc, yc, R1, 1, 1, Start);
    // Discs and pointers go in before the glyphs, so that the glyphs are placed clear of them; the
    // Moons' own texts wait until the end.
    for (const TPhaseLune& p : phases) DessinerLune(p.Nouvelle, static_cast<float>(p.Longitude));

    PolicePage(c, VersQ(NomPoliceSymboles), 11, CouleurTrait);
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    const int G = Arrondi(1.32 * R2), T = Arrondi(1.2 * R2);
    int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    // The glyphs are spread from the positions this wheel shows, whatever another window left in
    // the glyph sets, a glyph with its retrograde dot clear of the next.
    EtalerAstresTheme1(static_cast<float>(std::max(7.5 * DegVersRad, (Arrondi(2.8 * hw) + 4.0) / G)));
    // The cusp lines cross the glyphs' ring: each glyph with its retrograde dot takes the nearest
    // free place along it, its pointer and its degree turned to it.
    std::vector<double> vers(NbPointsAffiches + 1);
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const int p = PointsGlyphes[k];
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        // The room the glyph needs, relative to its centre: the sample letter's box, widened on
        // the right and below when the real letter is larger.
        QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre)));
        // A negative column 3 marks a retrograde point, whose dot needs room too. The 7 x 7 square
        // is centred on the dot of radius 2: with hw = 6 the dot stands at x = -6 + 17 = 11 and
        // the square covers 8 to 14.
        if (Positions[p][3] < 0) etendue |= QRect(-hw + Arrondi(2.8 * hw) - 3, -hh + Arrondi(2.4 * hw) - 3, 7, 7);
        const QPoint g = PlaceLibreSurAnneau(c, xc, yc, G, Start + AnglesGlyphes[k], hw, hh, lettre, etendue);
        // The angle where the glyph really ended up, which may differ from the one asked for.
        // Screen y grows downwards, hence the minus sign. Start is already included, so it must
        // not be added again when `vers` is used.
        vers[k] = std::atan2(-(g.y() - yc), g.x() - xc);
        c.Pen.Color = clRed;
        c.Pen.Style = psSolid;
        // The pointer leaves the exact longitude on the sign ring and leans towards the glyph's
        // actual place, so a shifted glyph still shows its true position.
        Ligne(c, Point(xc, yc, R2, Start, Positions[p][1]), PointRoue(xc, yc, T, vers[k]));
        c.Font.Color = CouleurPointEcran[p];
        const int gx = g.x() - hw, gy = g.y() - hh;
        c.TextOut(gx, gy, lettre);
        if (Positions[p][3] < 0) {
            c.Brush.Color = CouleurPointEcran[p];
            DessinerRond(c, gx + Arrondi(2.8 * hw), gy + Arrondi(2.4 * hw), 2, CouleurPointEcran[p]);
            // The background colour is put back because the next glyph is written with the same
            // solid brush.
            c.Brush.Color = CouleurFond;
        }
    }
    PolicePage(c, QStringLiteral("Arial"), 7, CouleurTrait);
    hw = c.TextWidth(QString::fromUtf8("29°")) / 2;
    hh = c.TextHeight("9") / 2;
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const QString texte = Degres(Positions[PointsGlyphes[k]][1]);
        // Uses the glyph's final angle and not the longitude, so that a degree stays beside its
        // own glyph when neighbours were spread apart.
        const QPoint q = PlaceLibreSurAnneau(c, xc, yc, G + 15 + hw, vers[k], hw, hh, texte);
        c.TextOut(q.x() - hw, q.y() - hh, texte);
    }
    if (maisons) {
        c.Font.Color = clRed;
        for (int i = 1; i <= 12; ++i) {
            const QString texte = Degres(Cuspides[i]);
            // Starts just outside the house circle, at 1.16 x H, and slides along that ring if an
            // axis or a Moon is in the way.
            const QPoint q = PlaceLibreSurAnneau(c, xc, yc, Arrondi(1.16 * H), Start + Cuspides[i], hw, hh, texte);
            c.TextOut(q.x() - hw, q.y() - hh, texte);
        }
    }
    // Last of all, so these labels avoid every other text. The number i + 1 is the one
    // ButtonCalculerClick writes in the table, which links a Moon on the wheel to its row.
    for (size_t i = 0; i < phases.size(); ++i) EcrireLune(static_cast<int>(i) + 1, static_cast<float>(phases[i].Longitude));
    Image1->update();
}

// Draws one Moon as a dotted pointer and a disc, without its texts.
void TFormMoonPhases::DessinerLune(bool nouvelle, float Posit)
{
    TCanvas& c = Image1->Canvas();
    const int P = Arrondi(1.7 * R2);
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.Pen.Color = CouleurTrait;
    c.Pen.Width = 1;
    c.Pen.Style = psDot;
    // Stops short of the disc: for R2 = 181 the pointer ends at 281, while the disc of radius 8 is
    // centred at 308.
    Ligne(c, Point(xc, yc, R2, Start, Posit), Point(xc, yc, Arrondi(1.55 * R2), Start, Posit));
    c.Pen.Style = psSolid;
    // The outline contrasts with the background; without it a new Moon's black disc would vanish
    // on a black one.
    const TColor contour = CouleurFond == 0 ? clWhite : clBlack;
    c.Brush.Color = nouvelle ? clBlack : clWhite;
    const QPoint centre = Point(xc, yc, P, Start, Posit);
    DessinerRond(c, centre.x(), centre.y(), 8, contour);
    c.Brush.Color = CouleurFond;
    c.Pen.Color = CouleurTrait;
}

// Writes one Moon's degree just beyond its disc, and its number just outside H: the house circle,
// or the sign ring when there are no houses.
void TFormMoonPhases::EcrireLune(int Numero, float Posit)
{
    TCanvas& c = Image1->Canvas();
    const int P = Arrondi(1.7 * R2);
    // A clear brush keeps the text from painting a box over the lines near it; the solid one is
    // put back at the end.
    c.Brush.Style = bsClear;
    PolicePage(c, QStringLiteral("Arial"), 7, CouleurTrait);
    TexteLibreSurEchantillons(c, xc, yc, Arrondi(1.1 * P), Start + Posit, Degres(Posit), QString::fromUtf8("29°"),
                              QStringLiteral("9"));
    TexteLibreSurEchantillons(c, xc, yc, Arrondi(1.08 * H), Start + Posit, QString::number(Numero),
                              QStringLiteral("A"), QStringLiteral("A"));
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
}

namespace {
// The reference copy the window's command makes: the longitudes of points 1 to 23.
void CopieRadixPhases()
{
    for (int i = 1; i <= 23; ++i) Positions[i][6] = Positions[i][1];
}
}  // namespace

// Works on a copy of Natal and stores it only on success, so a refusal or an exception leaves the
// member as it was. True tells the caller that the chart was taken up again and the wheel needs
// redrawing.
bool TFormMoonPhases::ThemeSelonReglages()
{
    TRadixSelonReglages natal = Natal;
    if (!natal.ActualiserTheme(CopieRadixPhases)) return false;
    Natal = natal;
    return true;
}

// Every check comes before the searches, and the kept results are replaced only at the very end,
// so an early return leaves the last phases, lines and year as they were.
void TFormMoonPhases::ButtonCalculerClick()
{
    ThemeSelonReglages();
    // Drawn without Moons for now; they come with the second call, once the search has succeeded.
    DessinerTheme();
    const std::string texte = Trim(SpinEditAnnee->text().toStdString());
    // Starts at 1 so that text which is not a number passes the test for year zero and is reported
    // by the date check instead.
    int32_t lue = 1;
    try {
        lue = StrToInt(texte);
    } catch (const EConvertError&) {
        // Not a number: the date check below names it.
    }
    if (!ControlerAnneeNonNulle(lue)) {
        SpinEditAnnee->setText(QStringLiteral("1"));
        return;
    }
    int32_t jour, mois, annee;
    // The typed year is completed to 1 January and read as a date, and it is this reading that
    // supplies `annee`.
    if (!ControlerDateSaisie("Année", "01/01/" + texte, jour, mois, annee)) return;
    // Tests the last day of the year, as the searches run through the whole of it.
    if (!ControlerJourEphemeride("Année", DateVersJd(31, 12, annee, 0))) return;

    // Must come before both searches, so that RechercheCalculable answers for them and not for an
    // earlier error.
    OublierErreursEphemeride();
    const TEclipsesAnnee e = EclipsesAnnee(annee);
    const std::vector<TPhaseLune> phases = PhasesLunairesAnnee(annee);
    // Clears instants and Saros on all eight rows but leaves column 0, where the headings were
    // written once by the constructor.
    for (int r = 0; r < 8; ++r)
        for (int col = 1; col <= 2; ++col) Cellule(*StringGridEclipse, r, col, QString());
    // Phases found from positions the library could not compute are none: the tables stay empty.
    if (!RechercheCalculable()) {
        for (int r = 1; r <= 25; ++r)
            for (int col = 0; col < 4; ++col) Cellule(*StringGrid1, r, col, QString());
        // With the tables emptied, a page would have nothing to list.
        ButtonImprimer->setEnabled(false);
        return;
    }
    for (int r = 0; r < 4; ++r) {
        Cellule(*StringGridEclipse, r, 1, VersQ(e.Solaires[r]));
        Cellule(*StringGridEclipse, r, 2, VersQ(e.Saros[r]));
        // Lunar eclipses go four rows lower, next to their own heading, and have no Saros.
        Cellule(*StringGridEclipse, r + 4, 1, VersQ(e.Lunaires[r]));
    }
    DessinerTheme(phases);
    for (size_t i = 0; i < phases.size(); ++i) {
        const TPhaseLune& p = phases[i];
        // Row 0 holds the headings, so the first phase goes to row 1 and bears the number 01.
        const int n = static_cast<int>(i) + 1;
        Cellule(*StringGrid1, n, 0, VersQ(FormaterEntierZeros(n, 2)));
        Cellule(*StringGrid1, n, 1, p.Nouvelle ? QStringLiteral("NL") : QStringLiteral("PL"));
        Cellule(*StringGrid1, n, 2, VersQ(EcrireInstant(p.JourUT, TDateInstant::Points, " ", THeureInstant::HM)));
        Cellule(*StringGrid1, n, 3, VersQ(FormaterLongitudeAbrege(p.Longitude)));
    }
    // These three belong together and change together: the lines give the page its Moons, phases_
    // lets the wheel be redrawn before printing, and the year goes into the page's title.
    lignesPhases = LignesFichierPhases(phases);
    phases_ = phases;
    anneePhases = texte;
    ButtonImprimer->setEnabled(true);
}

void TFormMoonPhases::BitBtn1Click()
{
    // The phase table's visibility decides for both tables and for the button's caption, so the
    // three cannot drift apart.
    const bool voir = !StringGrid1->isVisible();
    StringGrid1->setVisible(voir);
    StringGridEclipse->setVisible(voir);
    if (voir) {
        // The tables lie over the wheel's picture and must be raised to be seen.
        StringGrid1->raise();
        StringGridEclipse->raise();
    }
    BitBtn1->setText(voir ? QString::fromUtf8("Cacher dates éphémérides") : QString::fromUtf8("Afficher dates éphémérides"));
}

void TFormMoonPhases::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheFenetreRoue(*this, event, "Phases-Lune-Annuel.htm", Image1->Canvas(), xc, yc, S))
        QWidget::keyPressEvent(event);
}

// --- The page --------------------------------------------------------------------------------------

bool DessinerPagePhases(TCanvas& c, int PW, int PH, const std::vector<std::string>& lignesPhases,
                        const QTableWidget& phases, const QTableWidget& eclipses, const std::string& annee)
{
    // The page is drawn in black unless colour printing is on; each coloured element below tests
    // this.
    const bool couleur = ImpressionCouleur;
    const int M = Arrondi(0.02 * PW);
    // Radii follow the paper's width: for PW = 4800, M = 96, o = 659, t = 876 and u = 1752.
    const int o = Arrondi(0.14 * (PW - M)), t = Arrondi(1.33 * o), u = Arrondi(2.0 * t);
    // The centre is midway across and at about 0.35 x PH + M from the top, which leaves the lower
    // part of the page for the lists.
    const int xc = (PW - 2 * M) / 2 + M, yc = (PH / 2) / 5 + (PH / 2) / 2 + M;
    const int F = Arrondi(1.1 * u), N = Arrondi(0.06 * F);
    const float start = AngleDepart();
    const bool maisons = SystemeMaisons != 0;

    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 6;
    c.Brush.Style = bsClear;
    c.Rectangle(M, M, PW - M, PH - M);
    if (maisons) {
        c.Pen.Width = 2;
        if (couleur) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clShade;
        }
        // The ring is filled before anything else is drawn in it; later, the shade would cover the
        // cusps and axes.
        c.Ellipse(xc - u, yc - u, xc + u, yc + u);
        c.Brush.Color = clWhite;
        c.Brush.Style = bsClear;
        c.Pen.Width = 1;
        for (int i = 1; i <= 12; ++i) LigneRadiale(c, xc, yc, t, u, start + Cuspides[i]);
        const TColor axes = couleur ? clRed : clBlack;
        c.Pen.Color = axes;
        c.Brush.Style = bsSolid;
        c.Brush.Color = axes;
        DessinerFlechesAscendant(c, xc, yc, F, start + Positions[11][1]);
        c.Pen.Width = 3;
        LigneRadiale(c, xc, yc, t, 0.95 * F, start + Positions[11][1]);
        // Adding Pi gives the opposite end of the same axis.
        LigneRadiale(c, xc, yc, t, 0.92 * F, start + Positions[11][1] + Pi);
        c.Pen.Width = 1;
        if (couleur) c.Pen.Color = c.Brush.Color = clAqua;
        DessinerMarquesMilieuDuCiel(c, xc, yc, F, N, start + Positions[12][1]);
        c.Pen.Width = 3;
        LigneRadiale(c, xc, yc, t, 0.95 * F, start + Positions[12][1]);
        LigneRadiale(c, xc, yc, t, 0.95 * F, start + Positions[12][1] + Pi);
        // Back to black and an empty brush, so the axis colours do not carry over into the rest of
        // the page.
        c.Pen.Color = clBlack;
        c.Brush.Color = clWhite;
        c.Brush.Style = bsClear;
    }
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.Pen.Width = 2;
    ImprimerCouronneSignes(xc, yc, o, t, start, 12);

    // The Moons, from the phase file as the last calculation wrote it.
    const int K = Arrondi(1.7 * t), L = Arrondi(1.55 * t);
    // Reads the triples of LignesFichierPhases; the condition i + 2 < size leaves out an
    // incomplete group at the end.
    for (size_t i = 0; i + 2 < lignesPhases.size(); i += 3) {
        int code;
        double lambda;
        try {
            code = StrToInt(Trim(lignesPhases[i + 1]));
            // Narrowed to float as in the window, where DessinerLune and EcrireLune also take the
            // longitude as a float.
            lambda = static_cast<float>(StrToFloat(Trim(lignesPhases[i + 2])));
        } catch (const std::exception&) {
            // A line that is not a number stops the page half drawn; the caller must then abandon
            // the job, as ButtonImprimerClick does.
            return false;
        }
        const QString date = VersQ(Copy(lignesPhases[i], 1, 5));
        c.Pen.Color = clBlack;
        c.Pen.Style = psDot;
        c.Pen.Width = 1;
        Ligne(c, Point(xc, yc, t, start, lambda), Point(xc, yc, L, start, lambda));
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        PolicePage(c, QStringLiteral("Almanac MT"), 12, clBlack);
        TexteLibreSurEchantillons(c, xc, yc, K, start + lambda, CarAnsi(static_cast<unsigned char>(code)),
                                  QStringLiteral("A"), QStringLiteral("A"));
        PolicePage(c, QStringLiteral("Arial"), 6, clBlack);
        TexteLibreSurEchantillons(c, xc, yc, Arrondi(1.12 * K), start + lambda, Degres(lambda),
                                  QString::fromUtf8("29°"), QStringLiteral("9"));
        TexteLibreSurEchantillons(c, xc, yc, Arrondi(1.06 * u), start + lambda, date, QStringLiteral("25.02"),
                                  QStringLiteral("A"));
    }

    // The chart's points and their degrees, each glyph with its retrograde mark at the nearest
    // free place along its ring (the Moons' pointers and labels cross it), its pointer turned to it.
    PolicePage(c, VersQ(NomPoliceSymboles), 12, clBlack);
    c.Brush.Style = bsClear;
    const int G = Arrondi(1.32 * t), T = Arrondi(1.2 * t);
    int hw = c.TextWidth("A") / 2, hh = c.TextHeight("A") / 2;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    const QString marque = QStringLiteral("@");
    // The offset of the retrograde mark from the glyph's top left corner, used both to reserve its
    // room and to draw it, so the two agree.
    const QPoint decalage(Arrondi(2.1 * hw), hh / 3);
    std::vector<double> vers(NbPointsAffiches + 1);
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const int p = PointsGlyphes[k];
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre)));
        if (Positions[p][3] < 0)
            etendue |= QRect(QPoint(-hw, -hh) + decalage, QSize(c.TextWidth(marque), c.TextHeight(marque)));
        const QPoint g = PlaceLibreSurAnneau(c, xc, yc, G, start + AnglesGlyphes[k], hw, hh, lettre, etendue);
        // As in the window, the final angle already contains `start` and serves again for the
        // degrees below.
        vers[k] = std::atan2(-(g.y() - yc), g.x() - xc);
        Ligne(c, Point(xc, yc, t, start, Positions[p][1]), PointRoue(xc, yc, T, vers[k]));
        c.Font.Color = couleur ? CouleurPointImpression[p] : clBlack;
        const QPoint coin = g - QPoint(hw, hh);
        c.TextOut(coin.x(), coin.y(), lettre);
        if (Positions[p][3] < 0) c.TextOut(coin.x() + decalage.x(), coin.y() + decalage.y(), marque);
    }
    PolicePage(c, QStringLiteral("Arial"), 6, clBlack);
    hw = c.TextWidth(QString::fromUtf8("29°")) / 2;
    hh = c.TextHeight("9") / 2;
    for (int k = 1; k <= NbPointsAffiches; ++k) {
        const QString texte = Degres(Positions[PointsGlyphes[k]][1]);
        const QPoint q = PlaceLibreSurAnneau(c, xc, yc, Arrondi(1.15 * G), vers[k], hw, hh, texte);
        c.TextOut(q.x() - hw, q.y() - hh, texte);
    }

    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const int Nasp = maisons ? 12 : 10;
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= Nasp; ++j)
            if (const int n = AspectRoue(i, j))
                TracerLigneAspectImprimee(c, Point(xc, yc, o, start, Positions[i][1]),
                                          Point(xc, yc, o, start, Positions[j][1]), n,
                                          couleur ? CouleurAspectImpression[n] : clBlack, 5);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    if (AspectsAsteroides) ImprimerAspectsAsteroides(c, xc, yc, o, 1, 1, start);

    if (maisons) {
        PolicePage(c, QStringLiteral("Arial"), 6, couleur ? clRed : clBlack);
        c.Brush.Style = bsClear;
        for (int i = 1; i <= 12; ++i) {
            const QString texte = Degres(Cuspides[i]);
            // hw and hh are still those of the degree sample measured in Arial 6, the font chosen
            // again for these texts.
            const QPoint q = PlaceLibreSurAnneau(c, xc, yc, Arrondi(1.17 * u), start + Cuspides[i], hw, hh, texte);
            c.TextOut(q.x() - hw, q.y() - hh, texte);
        }
    }

    // Title block and footer.
    c.Brush.Style = bsClear;
    PolicePage(c, QStringLiteral("Arial"), 10, clBlack);
    // The Arial 10 line height is kept as the line spacing for the rest of the page, even for the
    // lists written in smaller fonts.
    const int h = c.TextHeight("A"), w = c.TextWidth("A");
    EcrireEnTetePage(c, EnTeteDuTheme("   -   Phases lunaires pour l'année " + annee), M + w, M + h, h, {.titreGras = false});
    PolicePage(c, QStringLiteral("Arial"), 6, clBlack);
    EcrirePiedDePage(c, PW - M, PH - M - 2 * h);

    // The phase list in two columns, then the eclipses.
    PolicePage(c, QStringLiteral("Courier New"), 8, clBlack);
    const int w12 = 12 * c.TextWidth("A");
    // The lists start from the bottom of the house circle, with or without houses.
    const int y0 = yc + u;
    // The list is taken from the table's cells, so the page shows the very texts of the window;
    // rows without a phase print as blanks.
    auto ligneTable = [&](int n) {
        QStringList cellules;
        for (int col = 0; col < 4; ++col) cellules << TexteCellule(phases, n, col);
        return cellules.join(QLatin1Char(' '));
    };
    for (int n = 1; n <= 13; ++n) c.TextOut(M + w12, y0 + (n + 3) * h, ligneTable(n));
    // The 25 rows are split 13 and 12: this column takes rows 14 to 25, level with rows 1 to 12 on
    // the left.
    for (int n = 1; n <= 12; ++n) c.TextOut(xc + w12, y0 + (n + 3) * h, ligneTable(13 + n));
    c.TextOut(M + w12, y0 + 18 * h, QStringLiteral("Eclipses solaires : "));
    c.TextOut(xc + w12, y0 + 18 * h, QStringLiteral("Eclipses lunaires : "));
    for (int r = 0; r <= 3; ++r) c.TextOut(M + w12, y0 + (19 + r) * h, TexteCellule(eclipses, r, 1));
    for (int r = 4; r <= 7; ++r) c.TextOut(xc + w12, y0 + (15 + r) * h, TexteCellule(eclipses, r, 1));
    PolicePage(c, QStringLiteral("Arial"), 6, clBlack);
    c.TextOut(M + w12, PH - M - h,
              QString::fromUtf8("(heures exprimées en TU. Les heures des éclipses correspondent au maximum de leur "
                                "intensité.)"));
    return true;
}

// Confirms the job, brings the chart up to date, draws the page, then ends or abandons the job;
// ReinitialiserCrayonImprimante follows in both cases.
void TFormMoonPhases::ButtonImprimerClick()
{
    if (lignesPhases.empty()) {
        AfficherMessage(TypeMessage::Erreur, "Aucune phase n'est encore calculée : la page n'est pas imprimée.");
        return;
    }
    // Copied before the print command opens, so the page's Moons are those held at the moment of
    // the click.
    const std::vector<std::string> lignes = lignesPhases;
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    // The page reads the shared chart, so it is brought up to date first. When that succeeds, the
    // window is redrawn with the same phases and matches the paper.
    if (ThemeSelonReglages()) DessinerTheme(phases_);
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    const bool complet =
        DessinerPagePhases(c, page.Width(), page.Height(), lignes, *StringGrid1, *StringGridEclipse, anneePhases);
    if (!complet) {
        // The job is given up before the message appears, so it is not left open while the user
        // reads it.
        travail.Abandonner();
        ReinitialiserCrayonImprimante();
        AfficherMessage(TypeMessage::Erreur, "Les phases calculées n'ont pas la forme attendue : la page n'est pas imprimée.");
        return;
    }
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

VESPRA_FENETRE(TFormMoonPhases);
