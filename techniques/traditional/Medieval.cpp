/*
 * Shows the medieval judgement of one chart in a scrolling window and prints it. The constructor
 * takes a copy of the chart and places ten points in houses once; Calculer then derives the
 * results from that copy and the chosen options, and Afficher paints them. Screen and paper go
 * through the same drawing methods, told apart by the flag papier. The death grid has its own
 * path, from calculation to panel to printer. Drawing sizes come from text measured in the font
 * last selected, so the order of font changes and measurements must be kept.
 */
#include "techniques/traditional/Medieval.h"

#include <algorithm>
#include <utility>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Datatp.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/GardeTheme.h"
#include "core/Varglob.h"
#include "core/OutilsThemeCalcul.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Bureau.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/traditional/OptionsMedieval.h"


namespace {

// The window opens only when its headings can be read: a missing "names.txt" is said at once.
const bool enregistrementMedieval = EnregistrerFenetre("TFormMedieval", [](QWidget* proprietaire) -> QWidget* {
    std::vector<std::string> noms;
    std::string erreur;
    if (!LireNomsMedievaux(noms, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return nullptr;
    }
    return new TFormMedieval(proprietaire);
});

// These colours hold blue in the high byte and red in the low one, so 0xF0FFFF is the same pale
// yellow as the QColor(0xFF, 0xFF, 0xF0) used to fill the image.
constexpr TColor FondMedieval = 0xF0FFFF;
constexpr TColor RougeMedieval = 0x0000FF;
constexpr TColor JauneMedieval = 0x00FFFF;

// The symbol font draws points from the letter A onwards: 1 is 'A', 7 is 'G', 13 is 'M'.
QString GlypheMedieval(int point) { return QString(QChar(64 + point)); }

void PoliceSymbolesMedieval(TCanvas& c, int taille, TColor couleur = 0)
{
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), taille, couleur);
}

// Red on screen and in colour printing, black otherwise.
TColor RougeSelon(bool papier) { return !papier || ImpressionCouleur ? RougeMedieval : 0; }

QString TexteMedieval(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// On success noms has exactly 29 entries. On a file with a control character it is emptied and
// erreur, which may be null, names the line.
bool LireNomsMedievaux(std::vector<std::string>& noms, std::string* erreur)
{
    noms.clear();
    if (!LireFichierTexte(CheminFichier("names.txt"), noms, erreur)) return false;
    // A damaged file would draw its bytes as headings: it is named rather than drawn.
    if (const size_t ligne = LigneAvecCaractereControle(noms)) {
        noms.clear();
        if (erreur) *erreur = MessageFichierMalForme("names.txt", ligne, CauseCaractereControle);
        return false;
    }
    for (std::string& n : noms)
        if (Length(n) > 150) n = Copy(n, 1, 150);
    // The dignity table reads entries up to 28 without testing, so a short file is filled up with
    // empty headings and a long one is cut.
    noms.resize(29);
    return true;
}

// Returns the point numbers by rising longitude and leaves the caller's array alone, working on a
// copy. Slot 0 of both arrays is unused.
std::array<int, 11> TrierPointsMedievaux(const std::array<float, 11>& longitudes)
{
    std::array<float, 11> l = longitudes;
    std::array<int, 11> ordre{};
    for (int i = 1; i <= 10; ++i) ordre[i] = i;
    // Exchanges at gaps 5 and 2 bring far-off points near their place, and the last round at gap 1
    // is what guarantees the order. Each pass stops at the last exchange of the one before, and a
    // pass without exchange ends the gap.
    for (int ecart : {5, 2, 1}) {
        int dernier = 10;
        while (true) {
            int echange = 0;
            for (int i = 1; i + ecart <= dernier; ++i)
                if (l[i] > l[i + ecart]) {
                    std::swap(l[i], l[i + ecart]);
                    std::swap(ordre[i], ordre[i + ecart]);
                    echange = i + ecart;
                }
            if (echange == 0) break;
            dernier = echange;
        }
    }
    return ordre;
}

TMenuTraditionnel CreerMenuTraditionnel(QWidget& fenetre, QVBoxLayout& racine, const QString& dernier)
{
    auto* barre = new QMenuBar(&fenetre);
    racine.setMenuBar(barre);
    // The braces are evaluated from left to right, which sets both the order of the menu entries
    // and the field each one lands in.
    TMenuTraditionnel m{barre->addAction("Fermer"), barre->addAction("Imprimer"),
                        barre->addAction("Calculer"), barre->addAction("Options"),
                        barre->addAction(dernier)};
    // Printing stays disabled until the window has something computed to print. Only closing is
    // connected here; the caller has to connect the other entries.
    m.imprimer->setEnabled(false);
    QObject::connect(m.fermer, &QAction::triggered, &fenetre, &QWidget::close);
    return m;
}

// Builds the menu, image, death panel and options panel, then takes over the chart and computes.
// The first Calculer reads the options and the chart copy and paints on the image, so it has to
// stay after all of these.
TFormMedieval::TFormMedieval(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Astrologie médiévale"));
    setAutoFillBackground(true);
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    const TMenuTraditionnel menu = CreerMenuTraditionnel(*this, *racine, "Almuten Signif. Mort");
    Fermer1 = menu.fermer;
    Imprimer1 = menu.imprimer;
    Calculer1 = menu.calculer;
    Options1 = menu.options;
    AlmutenSignifMort1 = menu.propre;
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { Imprimer1Click(); }); });
    connect(Calculer1, &QAction::triggered, this, [this] { ProtegerAction([this] { CalculerClick(); }); });
    connect(Options1, &QAction::triggered, this, [this] { ProtegerAction([&] { PanneauOptions->Montrer(); }); });
    connect(AlmutenSignifMort1, &QAction::triggered, this,
            [this] { ProtegerAction([this] { AlmutenSignifMort1Click(); }); });

    const QRect ecran = EcranBureau();
    const int hauteurEcran = HauteurEcran();
    resize(ecran.width(), hauteurEcran);
    PlacerDansBureau(this, QRect(0, ecran.top(), ecran.width(), hauteurEcran));
    Defilement = new QScrollArea(this);
    Image1 = new TImage;
    const double rapport = double(ecran.width()) / hauteurEcran;
    // The drawing grows with the width: the chart takes about 0.57 of it and the 33 table rows
    // about 0.69. On a 1920 x 1080 screen that is some 2400 pixels, more than two screen heights
    // but less than two and a half, which is why wide screens get the larger factor.
    Image1->SetSize(ecran.width() - 24, int(Round((rapport > 1.5 ? 2.5 : 2.0) * hauteurEcran)));
    Defilement->setWidget(Image1);
    racine->addWidget(Defilement);

    // The death grid on a panel at the top, hidden until asked.
    Panel1 = new QFrame(this);
    // The panel is left out of the layout so that it can lie over the scroll area; it needs its
    // own background, or the page would show through it.
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    Panel1->setPalette(p);
    GridMort = new TKStringGrid(Panel1);
    // Cells are written by row number, so the grid must not rearrange its rows.
    GridMort->SetAutoSort(false);
    const int wa = fontMetrics().horizontalAdvance('a');
    const char* titres[10] = {"", "", "", "A", "B", "C", "D", "E", "F", "G"};
    for (int k = 0; k < 10; ++k) {
        TKGridColumn* col = GridMort->Columns().Add();
        col->SetCaption(titres[k]);
        col->SetWidth(k == 0 ? 24 * wa : 8 * wa);
        if (k >= 1) col->SetAlignment(taCenter);
        if (k == 1 || k == 2) PoliceColonneGrille(GridMort, k, QString::fromStdString(NomPoliceSymboles), 10);
        // The captions A to G of the last seven columns are meant for the symbol font, where they
        // appear as the planets' glyphs.
        if (k >= 3) {
            TFont f = col->HeaderFont();
            f.Name = QString::fromStdString(NomPoliceSymboles);
            col->SetHeaderFont(f);
        }
    }
    // Adds up the widths given to the columns above, nine of 8 characters and one of 24, with 2
    // pixels each. A change to either must be made in both places.
    const int largeurGrille = 9 * (8 * wa + 2) + 24 * wa + 2;
    BtnImprimerGrille = new QPushButton("Imprimer", Panel1);
    BtnFermerGrille = new QPushButton("Fermer", Panel1);
    const int hauteurGrille = 12 * GridMort->DefaultRowHeight();
    Panel1->setGeometry(0, racine->menuBar()->sizeHint().height(), width(), hauteurGrille + BtnImprimerGrille->sizeHint().height() + 2);
    GridMort->setGeometry((width() - largeurGrille) / 2, 1, largeurGrille, hauteurGrille);
    const int lb = BtnImprimerGrille->sizeHint().width();
    BtnImprimerGrille->move((width() - 3 * lb) / 2, hauteurGrille + 1);
    BtnFermerGrille->move((width() - 3 * lb) / 2 + 2 * lb, hauteurGrille + 1);
    Panel1->hide();
    connect(BtnImprimerGrille, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnImprimerGrilleClick(); }); });
    connect(BtnFermerGrille, &QPushButton::clicked, this, [this] { Panel1->hide(); });

    ImpressionEnCours = false;
    Image1->Picture().fill(QColor(0xFF, 0xFF, 0xF0));

    PanneauOptions = new PanelOptions(this);
    PanneauOptions->LireFichier();
    // A change in the options panel recomputes and repaints the page directly, without the sorting
    // that the Calculer menu entry does first.
    PanneauOptions->Recalcul = [this] { Calculer(); };

    // What the page keeps of the chart it was opened on.
    Theme = CapturerThemeMedieval();
    // For each of the ten points, the row to read in the chart and, just below, the number that
    // chooses its glyph. Points 8 and 9 share row 13; the second is placed opposite by the half
    // turn added in the loop.
    const uint8_t lignes[11] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 13, 15};
    const uint8_t numeros[11] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 23, 15};
    for (int i = 1; i <= 10; ++i) {
        double l = Theme.Positions[lignes[i]][6];
        if (i == 9) l = NormaliserAngle(l + Pi);
        PointsLongitudes[i] = static_cast<float>(l);
        PointsNumeros[i] = numeros[i];
        // Column 5 is negative for backward motion. Point 10 is left out and does not carry the
        // mark.
        PointsRetrogrades[i] = i != 10 && Theme.Positions[lignes[i]][5] < 0;
        // Arcs are counted from this longitude so that the cusps rise in order even across 0°
        // Aries. The first cusp beyond the point ends its house, and a point beyond them all stays
        // in house 12.
        const double A = Theme.Positions[11][6];
        int maison = 12;
        for (int j = 2; j <= 12; ++j)
            if (NormaliserAngle(Theme.Cuspides[j] - A) > NormaliserAngle(PointsLongitudes[i] - A)) {
                maison = j - 1;
                break;
            }
        PointsMaisons[i] = maison;
        // The square chart needs the count of each house to centre its column of bodies, so it is
        // complete before anything is drawn.
        ++NbPointsMaisons[maison];
        // The bodies start in point order; Calculer in the menu is what puts them in order of
        // longitude.
        Ordre[i] = i;
    }
    Calculer();
    show();
    Defilement->verticalScrollBar()->setValue(0);
}

TFormMedieval::~TFormMedieval()
{
}

void TFormMedieval::closeEvent(QCloseEvent* e)
{
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}

void TFormMedieval::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "Medieval.htm")) return;
    QWidget::keyPressEvent(e);
}

// Runs at opening, from the menu and from the options panel. Printing is enabled only at the end,
// since it paints from the stored results.
void TFormMedieval::Calculer()
{
    const TOptionsMedieval& o = PanneauOptions->Options;
    // Computed before the title names the options: a computation that fails leaves the window as
    // it was.
    TCalculMedieval resultats = CalculerMedieval(Theme, o);
    setWindowTitle(TexteMedieval(TrimRight(Theme.TitreTheme)) + " - " +
                   (o.FridairesBonatti ? QStringLiteral("Fridaires selon Bonatti") : QStringLiteral("Fridaires selon Schoener")));
    Resultats = std::move(resultats);
    Image1->Picture().fill(QColor(0xFF, 0xFF, 0xF0));
    Afficher(Image1->Canvas(), Image1->width(), Image1->height(), false);
    Image1->update();
    DejaCalcule = true;
    Imprimer1->setEnabled(true);
}

void TFormMedieval::CalculerClick()
{
    // Ordre is used by the square chart alone, to decide how bodies are stacked within a house.
    // The wheel sorts the points for itself.
    Ordre = TrierPointsMedievaux(PointsLongitudes);
    Calculer();
}

// Lays out the page in proportion to its width W: L is the side of the chart, M its centre, X0 its
// left edge, and Y0 the top line shared by periods, chart and aspects.
void TFormMedieval::Afficher(TCanvas& c, int W, int H, bool papier)
{
    const int L = int(Round((papier ? 0.5911 : 0.5714) * W));
    const int M = int(Round(W / 2.0));
    const int X0 = M - int(Round(L / 2.0));
    const int base = papier ? 7 : 8;
    PoliceSymbolesMedieval(c, base);
    const int marge = papier ? 4 * c.TextWidth("A") : 5;
    int T = int(Round(1.3 * c.TextHeight("A")));
    const int Y0 = 3 * T;
    // On paper the line step is recomputed so that 74 lines fill the height left after the
    // margins; Y0 keeps the step of the font. The 74 is also the height of the box drawn round the
    // periods.
    if (papier) T = int(Round((H - 6.0 * T) / 74));
    if (!papier) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = FondMedieval;
        c.FillRect(Rect(0, 0, W, H));
    }
    c.Brush.Style = bsClear;

    DessinerFirdaria(c, marge, Y0, T, papier);
    int droiteCuspides = 0;
    if (PanneauOptions->Options.ThemeCarre)
        droiteCuspides = DessinerThemeCarre(c, X0, Y0, L, T, papier);
    else
        DessinerThemeCercle(c, M, Y0, L, W, papier);
    const int R = int(Round(Round(0.9 * W) / 43.0));
    DessinerAspects(c, X0, Y0, L, R, papier, droiteCuspides);
    DessinerIdentification(c, M, Y0, L, papier);
    // This font has to be selected before the next call, whose argument measures a line height in
    // it.
    PolicePage(c, "Courier New", 10);
    DessinerTableDignites(c, X0, Y0 + L + 2 * c.TextHeight("A"), L, W, papier);
}

void TFormMedieval::DessinerFirdaria(TCanvas& c, int marge, int Y0, int T, bool papier)
{
    const int base = papier ? 7 : 8;
    PolicePage(c, "Arial", base + 2);
    c.TextOut(marge, Y0 - int(Round(1.5 * T)), "Fridaires");
    PoliceSymbolesMedieval(c, base);
    // B is measured while the symbol font is selected, and Cc below after the change to Arial, so
    // moving a font call shifts the columns.
    const int A = marge, B = A + int(Round(1.2 * c.TextWidth("A")));
    PolicePage(c, "Arial", base);
    const int Cc = B + 2 * int(Round(1.2 * c.TextWidth("A")));
    // rang counts printed lines, not periods: a main period takes one line and each of its
    // subdivisions another. A period without subdivisions takes just its own line.
    int rang = 0;
    for (int i = 0; i < 11; ++i) {
        const TPeriodeFirdaria& p = Resultats.Firdaria[i];
        const int y = Y0 + rang * T;
        PoliceSymbolesMedieval(c, base);
        c.TextOut(A, y, GlypheMedieval(p.Maitre));
        PolicePage(c, "Arial", base);
        c.TextOut(B, y, TexteMedieval(JdVersDate(p.Debut)) + " " + QString::number(p.Annees) + " ans");
        ++rang;
        for (int k = 0; k < p.NbSousPeriodes; ++k, ++rang) {
            const int ys = Y0 + rang * T;
            PoliceSymbolesMedieval(c, base);
            c.TextOut(A, ys, GlypheMedieval(p.Maitre));
            c.TextOut(B, ys, GlypheMedieval(p.SousMaitres[k]));
            PolicePage(c, "Arial", base);
            c.TextOut(Cc, ys, TexteMedieval(JdVersDate(p.SousDebuts[k])));
        }
    }
    PolicePage(c, "Arial", base);
    c.Pen.Width = papier ? 3 : 1;
    c.Pen.Color = 0;
    c.Brush.Style = bsClear;
    const int wa = c.TextWidth("a"), ha = c.TextHeight("a");
    // The frame is a fixed 74 lines high whatever number of lines was written.
    c.Rectangle(marge - wa / 2, Y0 - 2 * ha, marge + 19 * wa, Y0 + 74 * T);
    c.Pen.Width = 1;
}

int TFormMedieval::DessinerThemeCarre(TCanvas& c, int X0, int Y0, int L, int T, bool papier)
{
    const TColor rouge = RougeSelon(papier);
    c.Pen.Color = 0;
    c.Pen.Width = papier ? 3 : 1;
    c.Brush.Style = bsClear;
    c.Rectangle(X0, Y0, X0 + L, Y0 + L);
    const int q = L / 4, m = L / 2, t = 3 * L / 4;
    if (!papier) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = JauneMedieval;
    }
    // The central square is painted before the house lines, and the brush is cleared straight
    // after so that later shapes and texts do not cover what is there.
    c.Rectangle(X0 + q, Y0 + q, X0 + t, Y0 + t);
    c.Brush.Style = bsClear;
    // The lines that part the houses: the diamond's sides, the corners' diagonals and the
    // central square's sides. The bodies written in the houses keep off them.
    const QPoint O(X0, Y0);
    // The first eight segments are drawn by the loop below. The last four are the sides of the
    // central square, already drawn by the rectangle, and are listed only so that bodies keep
    // clear of them.
    const std::pair<QPoint, QPoint> traits[12] = {
        {O + QPoint(m, 0), O + QPoint(L, m)}, {O + QPoint(L, m), O + QPoint(m, L)},
        {O + QPoint(m, L), O + QPoint(0, m)}, {O + QPoint(0, m), O + QPoint(m, 0)},
        {O, O + QPoint(q, q)},                {O + QPoint(L, 0), O + QPoint(t, q)},
        {O + QPoint(L, L), O + QPoint(t, t)}, {O + QPoint(0, L), O + QPoint(q, t)},
        {O + QPoint(q, q), O + QPoint(t, q)}, {O + QPoint(t, q), O + QPoint(t, t)},
        {O + QPoint(t, t), O + QPoint(q, t)}, {O + QPoint(q, t), O + QPoint(q, q)}};
    for (int k = 0; k < 8; ++k) Ligne(c, traits[k].first, traits[k].second);
    c.Pen.Width = 1;

    // House numbers just outside the central square.
    PolicePage(c, "Arial", papier ? 7 : 8, rouge);
    // Measured in the font of the house numbers and used again further down to keep the bodies of
    // houses 6 and 8 clear of them.
    const int wn = c.TextWidth("12"), hn = c.TextHeight("1");
    // Beside the middle of a side a number has the room of its house; at a corner of the central
    // square the corner's diagonal and the diamond's side meet, and the number stands in the
    // wedge between them, far enough out for its width (above, below) or height (left, right).
    enum Cote { Gauche, Droite, Dessus, Dessous };
    // Each number hangs from a point on the central square: x and y give the point, cote the side
    // on which the number stands, and coin whether that point is a corner.
    const struct {
        int maison, x, y;
        Cote cote;
        bool coin;
    } numeros[12] = {{12, q, q, Gauche, true},   {1, q, m, Gauche, false},  {2, q, t, Gauche, true},
                     {11, q, q, Dessus, true},   {10, m, q, Dessus, false}, {9, t, q, Dessus, true},
                     {3, q, t, Dessous, true},   {4, m, t, Dessous, false}, {5, t, t, Dessous, true},
                     {8, t, q, Droite, true},    {7, t, m, Droite, false},  {6, t, t, Droite, true}};
    for (const auto& n : numeros) {
        const QString texte = QString::number(n.maison);
        const int w = c.TextWidth(texte);
        int x = 0, y = 0;
        switch (n.cote) {
        case Gauche:
            // A corner number goes further out by half its height. With a width of 14 and a height
            // of 13, house 12 starts 14 + 2 + 7 = 23 pixels left of the corner, and house 1, at
            // mid-side, only 16.
            x = n.x - w - 2 - (n.coin ? hn / 2 + 1 : 0);
            y = n.y - hn / 2;
            break;
        case Droite:
            x = n.x + 3 + (n.coin ? hn / 2 : 0);
            y = n.y - hn / 2;
            break;
        case Dessus:
            x = n.coin ? n.x - w / 2 : n.x;
            y = n.y - hn - 1 - (n.coin ? w / 2 + 2 : 0);
            break;
        case Dessous:
            x = n.coin ? n.x - w / 2 : n.x;
            y = n.y + 1 + (n.coin ? w / 2 + 2 : 0);
            break;
        }
        c.TextOut(X0 + x, Y0 + y, texte);
    }

    // Cusp longitudes outside the outer square.
    PoliceSymbolesMedieval(c, papier ? 7 : 8, rouge);
    auto cuspide = [&](int h) { return TexteMedieval(FormaterLongitudeGlyphe(Theme.Cuspides[h])); };
    // Half the width of the first cusp's text centres all twelve, so their texts are taken to be
    // about as wide.
    const int demi = c.TextWidth(cuspide(1)) / 2;
    const int ecart = int(Round(1.2 * T));
    const int cotes[3] = {q, m, t};
    const int gauche[3] = {12, 1, 2}, haut[3] = {11, 10, 9}, bas[3] = {3, 4, 5}, droite[3] = {8, 7, 6};
    // The texts on the right are turned on their side, so they reach outward by their height, not
    // their width.
    const int droiteCuspides = X0 + L + ecart + c.TextHeight(cuspide(7));
    for (int k = 0; k < 3; ++k) {
        // Angles are in tenths of a degree. The left text is read upwards and starts below the
        // middle (+ demi); the right one is read downwards and starts above it (- demi).
        TexteIncline(c, X0 - ecart, Y0 + cotes[k] + demi, 900, cuspide(gauche[k]));
        c.TextOut(X0 + cotes[k] - demi, Y0 - ecart, cuspide(haut[k]));
        c.TextOut(X0 + cotes[k] - demi, Y0 + L + int(Round(0.2 * T)), cuspide(bas[k]));
        TexteIncline(c, X0 + L + ecart, Y0 + cotes[k] - demi, 2700, cuspide(droite[k]));
    }

    // The ten points in their houses, in the sort order.
    const int taille = (papier ? 7 : 8) + 3;
    PoliceSymbolesMedieval(c, taille);
    const int wA = c.TextWidth("A"), demiSept = c.TextWidth("AAAAAAA") / 2;
    const int Tp = int(Round(1.4 * c.TextHeight("A")));
    // Gives the left edge for the bodies of a house; ancreY gives the middle height of their
    // stack. The widths they use were measured in the larger symbol font just selected.
    auto ancreX = [&](int h) {
        switch (h) {
        case 1: return X0 + int(Round(2.5 * wA));
        case 2: case 12: return X0 + wA;
        case 3: case 11: return X0 + int(Round(L / 4.0)) - demiSept;
        case 4: case 10: return X0 + int(Round(L / 2.0)) - demiSept;
        case 5: case 9: return X0 + int(Round(3 * L / 4.0)) - demiSept;
        // On a small square the right-hand corner's house numbers would be under them.
        case 6: case 8: return std::max(X0 + L - int(Round(8.5 * wA)), X0 + t + 3 + hn / 2 + wn + 2);
        default: return X0 + int(Round(3 * L / 4.0)) + c.TextWidth("AA");
        }
    };
    auto ancreY = [&](int h) {
        if (h == 1 || h == 7) return Y0 + L / 2;
        if (h == 2 || h == 6) return Y0 + 3 * L / 4;
        if (h >= 3 && h <= 5) return Y0 + 7 * L / 8;
        if (h == 8 || h == 12) return Y0 + L / 4;
        return Y0 + L / 8;
    };
    std::array<int, 13> places{};
    std::vector<QRect> ecrits;
    for (int k = 1; k <= 10; ++k) {
        const int i = Ordre[k], h = PointsMaisons[i];
        const int s = (h >= 6 && h <= 8) ? -1 : 1;
        // Stacks the bodies around the house's middle, downwards, or upwards in houses 6 to 8.
        // Three bodies in house 1 stand at -Tp, 0 and +Tp; in house 7 the first is the lowest.
        // places counts those already put in each house.
        const int x0 = ancreX(h), y = ancreY(h) - s * Tp * (NbPointsMaisons[h] / 2 - places[h]++);
        const TColor couleur = !papier || ImpressionCouleur ? CouleurPointImpression[i] : 0;
        PoliceSymbolesMedieval(c, taille, couleur);
        const QString glyphe = GlypheMedieval(PointsNumeros[i]) + (PointsRetrogrades[i] ? "@" : "");
        // The boxes are built with their left edge at 0 and shifted afterwards, so one box serves
        // for each place that is tried.
        const QRect boiteGlyphe(0, y, c.TextWidth(glyphe), c.TextHeight(glyphe));
        const int apresGlyphe = c.TextWidth(glyphe) + 1;
        PoliceSymbolesMedieval(c, taille - 4, couleur);
        // The degree follows the glyph and its retrograde mark.
        const int dx = std::max(2 * c.TextWidth("a"), apresGlyphe);
        const QString degre = TexteMedieval(FormaterLongitudeGlyphe(PointsLongitudes[i]));
        const QRect boite = boiteGlyphe.united(QRect(dx, y + T / 4, c.TextWidth(degre), c.TextHeight(degre)));
        // Where a house narrows towards a corner, the line is moved along its row, to the
        // nearest place that clears the house's lines and the bodies already written.
        const auto libre = [&](int x) {
            const QRect b = boite.translated(x, 0);
            for (const auto& [a, z] : traits) {
                // A segment that comes back as one piece with its own two ends was not cut by the
                // box. Anything else means that the text would touch a line of the chart.
                const auto morceaux = MorceauxHorsBoites(a, z, {b}, 1);
                if (morceaux.size() != 1 || morceaux[0].first != a || morceaux[0].second != z) return false;
            }
            return std::none_of(ecrits.begin(), ecrits.end(), [&](const QRect& e) { return e.intersects(b); });
        };
        int x = x0;
        // Tries places in turn to the right and left, moving outwards: +1, -1, +2, -2 steps of
        // half a letter, up to 20 on each side. If none is clear, the body stays at its anchor.
        for (int pas = 1; !libre(x) && pas <= 40; ++pas) {
            const int essai = x0 + (pas % 2 ? 1 : -1) * ((pas + 1) / 2) * std::max(1, wA / 2);
            if (libre(essai)) x = essai;
        }
        ecrits.push_back(boite.translated(x, 0));
        // The degree was measured last in the smaller font, so the glyph's font must be selected
        // again before it is written.
        PoliceSymbolesMedieval(c, taille, couleur);
        c.TextOut(x, y, glyphe);
        PoliceSymbolesMedieval(c, taille - 4, couleur);
        c.TextOut(x + dx, y + T / 4, degre);
    }
    return droiteCuspides;
}

void TFormMedieval::DessinerThemeCercle(TCanvas& c, int M, int Y0, int L, int W, bool papier)
{
    const TColor rouge = RougeSelon(papier);
    PolicePage(c, "Arial", 10);
    const int X = M, Y = Y0 + int(Round(1.5 * c.TextHeight("a"))) + L / 2;
    const int R1 = int(Round(0.13 * W));
    const int R2 = int(Round((papier ? 1.18 : 1.15) * R1));
    const int R3 = int(Round(1.12 * R2));
    // depart is added to each longitude to turn the wheel. By default 0° Aries falls at pi; with
    // orientation 'o' and a house system, the longitude of row 11 does instead, since it cancels
    // out in the sum. Orientation 'd' is tested last and puts 0° Aries at angle 0.
    float depart = float(Pi);
    if (Orientation == 'o' && Theme.SystemeMaisons > 0) depart = float(Pi - Theme.Positions[11][6]);
    if (Orientation == 'd') depart = 0;
    // Black lines on its own wheel, whatever ink the chart windows draw with.
    DessinerCouronneSignes(c, X, Y, R1, R2, depart, 8, clBlack);

    c.Pen.Color = rouge;
    c.Pen.Width = papier ? 3 : (HauteurEcran() > 750 ? 2 : 1);
    c.Brush.Style = bsClear;
    c.Ellipse(X - R3, Y - R3, X + R3, Y + R3);
    for (int h = 1; h <= 12; ++h) LigneRadiale(c, X, Y, R2, R3, depart + Theme.Cuspides[h]);
    PolicePage(c, "Arial", 8, rouge);
    for (int h = 1; h <= 12; ++h) {
        // The number stands halfway between its cusp and the next; the remainder makes house 12
        // look on to cusp 1.
        const double milieu = MiPointAngulaire(Theme.Cuspides[h], Theme.Cuspides[h % 12 + 1]);
        const QPoint p = PointRoue(X, Y, (R2 + R3) / 2.0, depart + milieu);
        const QString n = QString::number(h);
        c.TextOut(p.x() - c.TextWidth(n) / 2, p.y() - c.TextHeight(n) / 2, n);
    }
    // Cusps 1 and 10 get an arrowhead: its tip lies on the outer circle, and its base 2° to each
    // side at nine tenths of that radius.
    for (int h : {1, 10}) {
        const double a = depart + Theme.Cuspides[h];
        const QPoint pointe = PointRoue(X, Y, R3, a), g = PointRoue(X, Y, 0.9 * R3, a - 2 * DegVersRad),
                     d = PointRoue(X, Y, 0.9 * R3, a + 2 * DegVersRad);
        c.Brush.Style = bsSolid;
        c.Brush.Color = rouge;
        c.Polygon({pointe, g, d});
        c.Brush.Style = bsClear;
    }
    c.Pen.Width = 1;

    // The ten points of the page: pointer, glyph and degrees, glyphs pushed apart by 7°.
    const int V = int(Round(1.09 * R3)), G = int(Round(1.25 * V));
    std::array<double, 11> angles{};
    const std::array<int, 11> ordre = TrierPointsMedievaux(PointsLongitudes);
    for (int k = 1; k <= 10; ++k) angles[ordre[k]] = PointsLongitudes[ordre[k]];
    for (int passe = 0; passe < 10; ++passe)
        for (int k = 2; k <= 10; ++k) {
            const int a = ordre[k - 1], b = ordre[k];
            // Points are taken by rising longitude and pushed forward only, so the lowest stays
            // where it is: 10°, 12° and 13° become 10°, 17° and 24°. PointsLongitudes keeps the
            // true places.
            if (angles[b] - angles[a] < 7 * DegVersRad) angles[b] = angles[a] + 7 * DegVersRad;
        }
    PoliceSymbolesMedieval(c, papier ? 10 : 14);
    for (int i = 1; i <= 10; ++i) {
        c.Pen.Color = 0;
        const double vraie = depart + PointsLongitudes[i], glyphe = depart + angles[i];
        // The pointer has two parts: the first leaves the wheel at the true longitude, the second
        // bends towards the place where the glyph was pushed.
        Ligne(c, PointRoue(X, Y, R3, vraie), PointRoue(X, Y, V, vraie));
        Ligne(c, PointRoue(X, Y, V, vraie), PointRoue(X, Y, 0.9 * G, glyphe));
        const QPoint p = PointRoue(X, Y, G, glyphe);
        const QString g = GlypheMedieval(PointsNumeros[i]) + (PointsRetrogrades[i] ? "@" : "");
        // The font is selected again for each point, because the degree written at the end of the
        // loop leaves Arial 7 behind.
        PoliceSymbolesMedieval(c, papier ? 10 : 14, !papier || ImpressionCouleur ? CouleurPointImpression[i] : 0);
        c.TextOut(p.x() - c.TextWidth(g) / 2, p.y() - c.TextHeight(g) / 2, g);
        PolicePage(c, "Arial", 7);
        const QPoint e = PointRoue(X, Y, Round((papier ? 1.18 : 1.12) * G), glyphe);
        const QString deg = TexteMedieval(FormaterDegreDansSigne(PointsLongitudes[i]));
        c.TextOut(e.x() - c.TextWidth(deg) / 2, e.y() - c.TextHeight(deg) / 2, deg);
    }

    // Aspect lines on the circle R1 between the ten points: the first of sextile, square, trine,
    // 135°, 150° and opposition that holds, drawn when it is one of the four major ones.
    static constexpr int essais[6] = {4, 5, 6, 7, 8, 9};
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            for (int n : essais) {
                // The aspect must be active and within its orb; otherwise the next one is tried
                // for the same pair.
                if (AspectsActifs[n] != 'o' || !AspectTient(PointsLongitudes[i], PointsLongitudes[j], n, OrbesAspects))
                    continue;
                if (n != 7 && n != 8) {
                    const QPoint a = PointRoue(X, Y, R1, depart + PointsLongitudes[i]);
                    const QPoint b = PointRoue(X, Y, R1, depart + PointsLongitudes[j]);
                    const TColor couleur = papier && !ImpressionCouleur ? 0 : CouleurAspectImpression[n];
                    if (papier)
                        TracerLigneAspectImprimee(c, a, b, n, couleur, 5);
                    else
                        TracerLigneAspectEcran(c, a, b, n, couleur, HauteurEcran() < 800 ? 1 : 2);
                }
                break;
            }
}

// Writes the list to the right of the chart and frames it. The glyph size is settled first,
// because the line step and the size of the orbs follow from it.
void TFormMedieval::DessinerAspects(TCanvas& c, int X0, int Y0, int L, int R, bool papier, int droiteCuspides)
{
    const int base = papier ? 7 : 8;
    PolicePage(c, "Arial", base);
    const int wa = c.TextWidth("a");
    // The larger of two starts: a fixed gap after the chart, or the end of its cusp texts. For the
    // wheel the second is almost nothing, and the gap decides.
    const int gauche = std::max(X0 + L + int(Round(2.5 * wa)), droiteCuspides + wa),
              droite = X0 + int(Round(160.0 * L / 120)) - R;
    PolicePage(c, "Arial", base + 2);
    c.TextOut(gauche + wa, Y0 - 2 * c.TextHeight("A"), "Aspects");
    // The list and its box end above the dignity table's heading (Courier New 10 under the
    // chart): a long list is written smaller and closer rather than through the table.
    PolicePage(c, "Courier New", 10);
    const int limite = Y0 + L + c.TextHeight("A") - 2;
    // An empty list counts as one line in the size test.
    const int n = std::max<int>(1, static_cast<int>(Resultats.Aspects.size()));
    int taille = base + 1;
    PoliceSymbolesMedieval(c, taille);
    // Tries the height of n + 1 lines at smaller and smaller sizes, measuring again in each font.
    // It stops at 4 even if the list is still too long.
    while (taille > 4 && Y0 - Round(1.4 * c.TextHeight("A")) / 3 + (n + 1) * Round(1.4 * c.TextHeight("A")) > limite)
        PoliceSymbolesMedieval(c, --taille);
    const int pas = int(Round(1.4 * c.TextHeight("A")));
    // Keeps the orbs one point smaller than the glyphs: with a base of 8, glyphs at 9 give 8 and
    // glyphs at 7 give 6, and in no case less than 4.
    const int tailleOrbe = std::max(4, base - (base + 1 - taille));
    int y = Y0;
    for (const TAspectMedieval& a : Resultats.Aspects) {
        PoliceSymbolesMedieval(c, taille);
        const QString paire = GlypheMedieval(a.Point1) + CarAnsi(static_cast<unsigned char>(185 + a.Aspect)) + GlypheMedieval(a.Point2);
        c.TextOut(gauche + wa, y, paire);
        const int apresPaire = gauche + wa + c.TextWidth(paire) + wa;
        PolicePage(c, "Arial", tailleOrbe);
        // Orbs start at a common column unless the pair of glyphs is so wide that it would run
        // into it.
        c.TextOut(std::max(apresPaire, gauche + wa + 5 * wa + c.TextWidth("AAA")), y,
                  TexteMedieval(FormaterDegresMinutes(a.Orbe)) + " " + QChar(a.Marque));
        y += pas;
    }
    c.Pen.Color = 0;
    c.Pen.Width = papier ? 3 : 1;
    c.Brush.Style = bsClear;
    c.Rectangle(gauche, Y0 - pas / 3, droite, y + pas);
    c.Pen.Width = 1;
}

void TFormMedieval::DessinerIdentification(TCanvas& c, int M, int Y0, int L, bool papier)
{
    const std::string systeme = NomSystemeMaisonsUtilise(Theme.SystemeMaisons, Theme.SystemeMaisonsRefuse);
    if (PanneauOptions->Options.ThemeCarre) {
        const std::string lignes[5] = {Theme.TitreTheme, Theme.LigneDateHeure, Theme.Fiche.Ville,
                                       Theme.CoordonneesTexte, "Domif. : " + systeme};
        // The lines keep to the central square, where the houses' points stand around them.
        int taille = 10;
        PolicePage(c, "Arial", taille);
        auto plusLarge = [&] {
            // Measures the widest of the five lines in the font selected at that moment, so the
            // loop must select the smaller size before it asks again.
            int w = 0;
            for (const std::string& l : lignes) w = std::max(w, c.TextWidth(l));
            return w;
        };
        while (taille > 5 && plusLarge() > L / 2 - 6) PolicePage(c, "Arial", --taille);
        const int pas = int(Round(1.2 * c.TextHeight("A")));
        // Five lines of height pas are centred by starting two and a half of them above the middle
        // of the square.
        int y = Y0 + L / 2 - int(Round(2.5 * pas));
        if (!papier) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = JauneMedieval;
        }
        for (const std::string& l : lignes) {
            c.TextOut(M - c.TextWidth(l) / 2, y, l);
            y += pas;
        }
        c.Brush.Style = bsClear;
    } else {
        PolicePage(c, "Arial", 10, 0, fsBold);
        const int h = c.TextHeight("A");
        const std::string l1 = Theme.TitreTheme + "  " + Theme.LigneDateHeure;
        const std::string l2 = Theme.Fiche.Ville + " : " + Theme.CoordonneesTexte + "  Domification : " + systeme;
        c.TextOut(M - c.TextWidth(l1) / 2, Y0 - h, l1);
        c.TextOut(M - c.TextWidth(l2) / 2, Y0, l2);
    }
}

// Draws a table of 43 columns by 33 rows in which the helpers x and y turn grid positions into
// pixels. Returns false, with only the heading line written, when the names cannot be read.
bool TFormMedieval::DessinerTableDignites(TCanvas& c, int X0, int haut, int L, int W, bool papier)
{
    const TOptionsMedieval& o = PanneauOptions->Options;
    const TColor rouge = RougeSelon(papier);
    const int C = int(Round(Round(155.0 * L / 120) / 43));
    const int R = int(Round(Round(0.9 * W) / 43));
    PolicePage(c, "Courier New", 10);
    std::string entete = std::string("Termes : ") + (TermesEgyptiens ? "Egyptiens" : "Ptolémée") + ". Fridaires : " +
                         NomFridaires(o);
    if (o.DecalageMaisons) entete += ". Décalage en maisons (8°,5°,3°)";
    entete += std::string(". Triplicités : ") + NomTriplicites(o);
    // The whole line stays on the page: on paper Courier New 10 would run past its right edge.
    for (int taille = 9; taille >= 5 && c.TextWidth(entete) > W - X0; --taille) PolicePage(c, "Courier New", taille);
    c.TextOut(X0, haut - c.TextHeight("A") - 2, entete);

    std::vector<std::string> noms;
    std::string erreur;
    // The names are read again at each drawing, screen or paper, so a file that changed while the
    // window was open shows its new headings, or its error.
    if (!LireNomsMedievaux(noms, &erreur)) {
        AfficherMessage(TypeMessage::Erreur, erreur);
        return false;
    }

    // Positions may be fractional: 29.5 is half a column after the rule at 29.
    auto x = [&](double colonnes) { return X0 + int(Round(colonnes * C)); };
    auto y = [&](double rangs) { return haut + int(Round(rangs * R)); };
    c.Pen.Color = 0;
    c.Pen.Width = papier ? 3 : 1;
    c.Brush.Style = bsClear;
    c.Rectangle(x(0), y(0), x(43), y(33));
    c.Pen.Width = 1;
    for (int v : {4, 9, 14, 19, 24, 29, 39}) Ligne(c, x(v), y(0), x(v), y(33));
    // The houses' "Almuten" heading spans columns 29 to 39: the rule between them stops at it.
    Ligne(c, x(34), y(0), x(34), y(20));
    Ligne(c, x(34), y(21), x(34), y(33));
    Ligne(c, x(41), y(0), x(41), y(10));
    Ligne(c, x(26), y(10), x(26), y(20));
    for (int h : {2, 10, 12, 20}) Ligne(c, x(0), y(h), x(43), y(h));
    Ligne(c, x(4), y(3), x(43), y(3));
    Ligne(c, x(29), y(13), x(39), y(13));
    Ligne(c, x(0), y(21), x(39), y(21));

    // Text centred in a cell [colonne, colonne + largeur) of row `rang`.
    auto centre = [&](double colonne, double largeur, int rang, const QString& t) {
        // The text is measured in the current font, so arial or glyphes must be called before it.
        c.TextOut(x(colonne) + (int(Round(largeur * C)) - c.TextWidth(t)) / 2, y(rang) + (R - c.TextHeight(t)) / 2, t);
    };
    auto arial = [&](TColor couleur = 0) { PolicePage(c, "Arial", 8, couleur); };
    auto glyphes = [&](TColor couleur = 0) { PoliceSymbolesMedieval(c, 8, couleur); };

    // Upper part: significators 1 to 5, house, day and hour points, the figure total.
    arial();
    for (int s = 0; s < 5; ++s) centre(4 + 5 * s, 5, 0, TexteMedieval(noms[s]));
    centre(29, 5, 0, TexteMedieval(noms[5]));
    centre(34, 5, 0, TexteMedieval(noms[6]));
    centre(39, 2, 0, TexteMedieval(noms[7]));
    centre(41, 2, 0, TexteMedieval(noms[8]));
    for (int s = 1; s <= 5; ++s) centre(4 + 5 * (s - 1), 5, 1, TexteMedieval(FormaterLongitudeAbrege(Resultats.Significateurs[s])));
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 5; ++k) centre(4 + 5 * s + k, 1, 2, QString::number(5 - k));
    for (int p = 1; p <= 7; ++p) {
        const int rang = 2 + p;
        glyphes();
        centre(1.5, 1, rang, GlypheMedieval(p));
        arial();
        for (int s = 1; s <= 5; ++s)
            for (int k = 0; k < 5; ++k)
                if (const int v = Resultats.Dignites[s][p][k]) centre(4 + 5 * (s - 1) + k, 1, rang, QString::number(v));
        if (Resultats.PointsMaison[p]) centre(29.5, 1, rang, QString::number(Resultats.PointsMaison[p]));
        // The 7 and the 6 are written as plain text; the total beside them is taken from the
        // results and is not added up here.
        if (Theme.MaitreDuJour == p) centre(34.5, 1, rang, "7");
        if (Theme.MaitreDeLHeure == p) centre(39.5, 1, rang, "6");
        arial(rouge);
        centre(41.5, 1, rang, QString::number(Resultats.TotalFigure[p]));
    }

    // Lower right: significators 6 and 7 and the seven-significator total.
    arial();
    centre(29, 5, 10, TexteMedieval(Theme.TypeLunaisonPrenatale));
    centre(34, 5, 10, "MC");
    centre(29, 5, 11, TexteMedieval(FormaterLongitudeAbrege(Resultats.Significateurs[6])));
    centre(34, 5, 11, TexteMedieval(FormaterLongitudeAbrege(Resultats.Significateurs[7])));
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 5; ++k) centre(29 + 5 * s + k, 1, 12, QString::number(5 - k));
    for (int p = 1; p <= 7; ++p) {
        const int rang = 12 + p;
        glyphes();
        centre(39.5, 1, rang, GlypheMedieval(p));
        arial();
        // Significators 6 and 7 have their own block in columns 29 to 39, ten rows lower, which is
        // why 6 is subtracted from the column index and the rows start at 13.
        for (int s = 6; s <= 7; ++s)
            for (int k = 0; k < 5; ++k)
                if (const int v = Resultats.Dignites[s][p][k]) centre(29 + 5 * (s - 6) + k, 1, rang, QString::number(v));
        arial(rouge);
        centre(41.5, 1, rang, QString::number(Resultats.TotalSept[p]));
    }

    // The rulers of a place and, in red, its almutens.
    auto regents = [&](int rang, const TRegentsMedievaux& r, const std::vector<uint8_t>& almutens, double face,
                       double premierAlmuten) {
        // Serves both the planets' places and the houses, which put the face and the first almuten
        // in different columns. A ruler of 0 is left blank.
        glyphes();
        if (r.Domicile) centre(6, 1, rang, GlypheMedieval(r.Domicile));
        if (r.Exaltation) centre(11, 1, rang, GlypheMedieval(r.Exaltation));
        // Three triplicity rulers get a column each from 15 to 17; otherwise the first one alone
        // is set in the middle, at 16.
        if (r.Triplicite.size() == 3)
            for (int k = 0; k < 3; ++k) centre(15 + k, 1, rang, GlypheMedieval(r.Triplicite[k]));
        else if (!r.Triplicite.empty())
            centre(16, 1, rang, GlypheMedieval(r.Triplicite[0]));
        if (r.Terme) centre(21, 1, rang, GlypheMedieval(r.Terme));
        if (r.Face) centre(face, 1, rang, GlypheMedieval(r.Face));
        glyphes(rouge);
        // Almutens that tie are written side by side, one column each, starting from the given
        // column.
        double col = premierAlmuten;
        for (uint8_t a : almutens) centre(col++, 1, rang, GlypheMedieval(a));
    };
    // Lower left: the planets' places.
    arial();
    for (int k = 0; k < 4; ++k) centre(4 + 5 * k, 5, 10, TexteMedieval(noms[10 + k]));
    centre(24, 2, 10, QString::fromUtf8("Déc"));
    centre(24, 2, 11, " (1)");
    centre(26, 3, 10, "Almut");
    for (int p = 1; p <= 7; ++p) {
        glyphes();
        centre(1.5, 1, 12 + p, GlypheMedieval(p));
        regents(12 + p, Resultats.Lieux[p], Resultats.AlmutensLieux[p], 24, 26);
    }
    // Houses.
    arial();
    centre(0, 4, 20, TexteMedieval(noms[9]));
    for (int k = 0; k < 5; ++k) centre(4 + 5 * k, 5, 20, TexteMedieval(noms[10 + k]));
    centre(29, 10, 20, TexteMedieval(noms[15]));
    for (int h = 1; h <= 12; ++h) {
        arial();
        // House 12 reads entry 28, the last of the 29 that LireNomsMedievaux provides.
        centre(0, 4, 20 + h, TexteMedieval(noms[16 + h]));
        regents(20 + h, Resultats.Maisons[h], Resultats.AlmutensMaisons[h], 26, 30);
    }

    PolicePage(c, "Arial", 8, 0, fsBold);
    TexteIncline(c, x(41) - c.TextWidth("a"), y(papier ? 32 : 28), 900, QString::fromUtf8("Almuten des Significateurs  ===>"));
    return true;
}

void TFormMedieval::Imprimer1Click()
{
    ImprimerTravail(this, windowTitle(), poPortrait, {.enCours = true}, [this](TImprimante& p) {
        ReinitialiserCrayonImprimante();
        // The page is drawn anew at the printer's own size from the stored results, not copied
        // from the screen, so lines and texts are scaled for paper.
        Afficher(p.Canvas(), p.PageWidth(), p.PageHeight(), true);
    });
}

// The grid is computed from the chart copy at each request and kept, then shown in the panel.
void TFormMedieval::AlmutenSignifMort1Click()
{
    GrilleMort = CalculerGrilleMort(Theme);
    GridMort->ClearAll();
    GridMort->SetRowCount(10);
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 10; ++k) GridMort->SetCells(k, r, QString::fromStdString(GrilleMort.Cellules[r][k]));
    // Runs after the full copy because it replaces columns 1 and 2 in the first nine rows, with
    // the ruler's glyph and the longitude. The tenth row keeps its cells as they came.
    for (int r = 0; r <= 8; ++r) {
        if (GrilleMort.Maitres[r]) GridMort->SetCells(1, r, GlypheMedieval(GrilleMort.Maitres[r]));
        GridMort->SetCells(2, r, TexteMedieval(FormaterLongitudeGlyphe(GrilleMort.Longitudes[r])));
    }
    Panel1->show();
    // The panel shares its place with the scroll area, so it has to be brought to the front.
    Panel1->raise();
    GridMort->setFocus();
}

void TFormMedieval::BtnImprimerGrilleClick()
{
    // Prints what the grid displays, cell by cell, so glyphs and longitudes written over the
    // computed cells are on paper too.
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        TCanvas& c = p.Canvas();
        ReinitialiserCrayonImprimante();
        PolicePage(c, "Arial", 9);
        const int H = int(Round(1.3 * c.TextHeight("A"))), wa = c.TextWidth("a");
        int xs[10];
        // Left edges of the ten columns in widths of the letter a in Arial 9, each from the one
        // before, so a wider column pushes those after it.
        xs[0] = 5 * wa;
        xs[1] = xs[0] + 24 * wa;
        xs[2] = xs[1] + 5 * wa;
        xs[3] = xs[2] + 8 * wa;
        for (int k = 4; k < 10; ++k) xs[k] = xs[k - 1] + 6 * wa;
        c.TextOut(xs[0], H, TexteMedieval(Theme.TitreTheme));
        PoliceSymbolesMedieval(c, 8);
        const int decale = int(Round(2.0 / 3 * c.TextWidth("A")));
        for (int p = 1; p <= 7; ++p) c.TextOut(xs[p + 2] + decale, 4 * H, GlypheMedieval(p));
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 10; ++k) {
                // Columns 1 and 2 hold symbol-font text, as on screen; in Arial their letters
                // would be printed as letters.
                if (k == 1 || k == 2)
                    PoliceSymbolesMedieval(c, 7);
                else
                    PolicePage(c, "Arial", 9);
                c.TextOut(xs[k], (r + 5) * H, GridMort->Cells(k, r));
            }
    });
}
