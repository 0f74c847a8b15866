#include "DecProg.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "techniques/progressions/FenetresProgressions.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/Fichiers.h"
#include "core/FonctionGlyphes.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormDecProg);

namespace {
constexpr double DeuxPiDP = 2 * M_PI;
constexpr TColor VertMoyen = 0x00D200;  // RGB(0, 210, 0)
constexpr TColor FondRoue = 0xFFF0F0;   // RGB(240, 240, 255)

const char* const NomsPhasesDecProg[5] = {"", "NL", "PQ", "PL", "DQ"};
const char* const GlyphesPhases[5] = {"", "]", "^", "_", "`"};

QString LettrePoint(int p) { return QString(QChar(64 + p)); }

double Plie(double a)
{
    a = NormaliserAngle(a);
    return a <= M_PI ? a : DeuxPiDP - a;
}

// Where the declination graph stands on a surface.
struct TCadreDecl {
    int Gauche, Haut, Hauteur, Largeur, Zero;
    float ParDegre, ParAn;
    int X(double ans) const { return Gauche + Round(ans * ParAn); }
    int Y(double degres) const { return Zero - Round(degres * ParDegre); }
    int Droite() const { return Gauche + Largeur; }
    int Bas() const { return Haut + Hauteur; }
};

TCadreDecl Cadre(int gauche, int haut, int hauteur, int largeur)
{
    TCadreDecl c{gauche, haut, hauteur, largeur, 0, hauteur / 60.0f, largeur / 90.0f};
    c.Zero = haut + Round(30 * c.ParDegre);
    return c;
}

// Sorts the label ordinates upward, carrying their points along, then moves apart the labels
// closer than `ecart`: the one with more room moves.
void TrierPositions(int y[11], int ordre[11], int ecart, int haut, int hauteur)
{
    for (int g : {5, 2, 1}) {
        int limite = 10 - g;
        for (;;) {
            int dernier = 0;
            for (int i = 1; i <= limite; ++i)
                if (y[i + g] < y[i]) {
                    std::swap(y[i], y[i + g]);
                    std::swap(ordre[i], ordre[i + g]);
                    dernier = i;
                }
            if (dernier == 0) break;
            limite = dernier;
        }
    }
    for (int i = 10; i >= 2; --i)
        for (int j = 1; j <= i - 1; ++j) {
            const int besoin = ecart * (i - j);
            if (y[i] - y[j] < besoin) {
                if (y[j] - haut > haut + hauteur - y[i])
                    y[j] = y[i] - besoin;
                else
                    y[i] = y[j] + besoin;
            }
        }
}

void Trait(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void Crayon(TCanvas& c, TColor couleur, int largeur = 1, TPenStyle style = psSolid)
{
    c.Pen.Color = couleur;
    c.Pen.Width = largeur;
    c.Pen.Style = style;
}

// Where the phase graph stands: 0° at the bottom, 180° at the top.
struct TCadrePhases {
    int Gauche, Haut, Hauteur, Largeur;
    float ParAn;
    int Bas() const { return Haut + Hauteur; }
    int Droite() const { return Gauche + Largeur; }
    int X(double ans) const { return Gauche + Round(ans * ParAn); }
    int Y(double plie) const { return Bas() - Round(Hauteur * plie / M_PI); }
};

// The frame of the phase graph: Full Moon at the top, New Moon at the bottom, the sixths, the
// 90° line and the two-year verticals.
void CadrePhases(TCanvas& c, const TCadrePhases& g, int gx, int tailleGlyphes, TColor milieu, int basEnPlus)
{
    Crayon(c, clBlack, 2);
    c.Brush.Style = bsClear;
    c.Rectangle(g.Gauche, g.Haut, g.Droite(), g.Bas() + basEnPlus);
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), tailleGlyphes);
    const int s = c.TextHeight("A") / 2;
    for (auto [y, glyphe] : {std::pair{g.Haut, "_"}, std::pair{g.Bas(), "]"}}) {
        Trait(c, g.Gauche, y, g.Gauche - 2 * s, y);
        c.TextOut(gx, y - s, glyphe);
    }
    Crayon(c, clBlack);
    for (int i : {1, 2, 4, 5}) Trait(c, g.Gauche, g.Haut + Round(g.Hauteur * i / 6.0), g.Droite(), g.Haut + Round(g.Hauteur * i / 6.0));
    Crayon(c, milieu);
    Trait(c, g.Gauche, g.Haut + Round(g.Hauteur / 2.0), g.Droite(), g.Haut + Round(g.Hauteur / 2.0));
    Crayon(c, clBlack, 1, psDot);
    for (int t = 2; t <= 88; t += 2) Trait(c, g.X(t), g.Bas(), g.X(t), g.Haut);
}

// The curves of the phase graph shared by the screen and the page: the lunation from the
// phases, the node's phase from its events.
void DessinerCourbesPhases(TCanvas& c, const TCadrePhases& g, const TSeriesDeclinaisons& s,
                           double jourNatal, double natalSoleil, double natalLune, double natalNoeud,
                           bool page, bool noir, int tailleLettres)
{
    Crayon(c, noir ? clBlack : clBlue, page ? 3 : 2);
    c.MoveTo(g.Gauche, g.Y(Plie(natalLune - natalSoleil)));
    for (const TPhaseProgressee& p : s.Phases) {
        const double t = p.Jour - s.JourDebut;
        if (t < 0 || t > 90) continue;
        int y;
        switch (p.Code) {
        case 1: y = g.Bas(); break;
        case 2: case 4: y = g.Bas() - Round(g.Hauteur / 2.0); break;
        case 3: y = g.Haut; break;
        default: continue;
        }
        c.LineTo(g.X(t), y);
    }
    ColonneCalcul = 1;
    CalculerAstre(1, s.JourDebut + 90);
    CalculerAstre(2, s.JourDebut + 90);
    c.LineTo(g.Droite(), g.Y(Plie(Positions[2][1] - Positions[1][1])));

    const TColor rouge = noir ? clBlack : clRed;
    const int y0 = g.Y(Plie(natalLune + 2.5 * M_PI - natalNoeud));
    if (!page) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clRed;
        DessinerRond(c, g.Gauche, y0, 5, clRed);
        c.Brush.Style = bsClear;
    }
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), tailleLettres, rouge);
    c.Brush.Style = bsClear;
    const int demi = c.TextHeight("A") / 2;
    const int yLettres = g.Bas() - Round(g.Hauteur / 2.0) - demi;
    Crayon(c, rouge, page ? 1 : 2, psDash);
    QPoint precedent(g.Gauche, y0);
    // The events' letters stand on the 90° line: written last, on a box of the ground.
    std::vector<std::pair<QPoint, QString>> lettres;
    for (const TEvenementNodal& e : ChercherEvenementsNodaux(jourNatal)) {
        const int x = g.X(e.Jour - jourNatal);
        int y = g.Bas() - Round(g.Hauteur / 2.0);
        if (e.Aspect == 4)
            y = e.Decroissante ? g.Bas() : g.Haut;
        else
            lettres.push_back({QPoint(x - demi, yLettres), e.Aspect == 0 ? QStringLiteral("M") : QStringLiteral("W")});
        Crayon(c, rouge, page ? 1 : 2, psDash);
        Trait(c, precedent.x(), precedent.y(), x, y);
        precedent = QPoint(x, y);
    }
    ColonneCalcul = 1;
    CalculerAstre(2, jourNatal + 90);
    CalculerAstre(13, jourNatal + 90);
    Trait(c, precedent.x(), precedent.y(), g.Droite(), g.Y(Plie(Positions[2][1] + 2.5 * M_PI - Positions[13][1])));
    c.Font.Color = rouge;
    c.Brush.Style = bsClear;
    // Each letter at its event on the 90° line, or at the nearest place beside it clear of the
    // lines and the letters before it.
    const QRect zone(g.Gauche, g.Haut, g.Largeur, g.Hauteur);
    for (const auto& [o, t] : lettres) {
        const QPoint coin = CoinLibrePres(c, o, QSize(c.TextWidth(t), c.TextHeight(t)), t, zone, 6 * demi).value_or(o);
        c.TextOut(coin.x(), coin.y(), t);
    }
}
}  // namespace

// --- Computations ------------------------------------------------------------------------------

void CalculerDeclinaisonsProgressees(TSeriesDeclinaisons& s)
{
    const TEtatThemeGarde garde;
    ColonneCalcul = 1;
    for (int i = 1; i <= 90; ++i) {
        const double jd = s.JourDebut + i;
        CalculerAstre(2, jd);
        s.Lune[i] = Declinaisons[2] * RadVersDeg;
        CalculerAstre(13, jd);
        s.Noeud[i] = Declinaisons[13] * RadVersDeg;
    }
    for (int i = 1; i <= 30; ++i) {
        const double jd = s.JourDebut + 3 * i;
        CalculerPlanetes(1, JdUTVersJdTT(jd));
        for (int p = 1; p <= 10; ++p) s.Planetes[i][p] = Declinaisons[p] * RadVersDeg;
    }
}

std::vector<TConjonctionParallele> ChercherConjonctionsParalleles(double jourDebut)
{
    const TEtatThemeGarde garde;
    std::vector<TConjonctionParallele> r;
    for (int i = 0; i <= 90; ++i) {
        const double jd = jourDebut + i;
        for (int b = 3; b <= 10; ++b) {
            const double seuil = b >= 8 ? 1.009 : 1.0;
            ColonneCalcul = 1;
            CalculerAstre(b, jd);
            CalculerAstre(2, jd);
            const double d = NormaliserAngle(Positions[2][1] - Positions[b][1]);
            if (d <= M_PI) continue;  // the Moon is past the body
            const double t = (DeuxPiDP - d) / (Positions[2][3] - Positions[b][3]);
            if (t >= seuil) continue;
            // The Moon's day's motion puts it there: the search takes that span, a quarter of a
            // day on either side.
            const auto exact = AffinerAspect(b, 2, 0, jd + t, jd - 0.25, jd + seuil + 0.25);
            // The graph's 90 days and no more: the last day's motion reached a conjunction past
            // its right side.
            if (!exact || *exact < jourDebut || *exact > jourDebut + 90) continue;
            const double T = *exact;
            // A conjunction that the day before's estimate reached, found again from this day.
            if (std::any_of(r.begin(), r.end(), [&](const TConjonctionParallele& c) {
                    return c.Astre == b && std::fabs(c.Jour - T) < 0.1;
                }))
                continue;
            ColonneCalcul = 1;
            CalculerAstre(b, T);
            CalculerAstre(2, T);
            if (std::fabs(Declinaisons[2] - Declinaisons[b]) <= 0.0211185)
                r.push_back({b, T, Declinaisons[b] * RadVersDeg});
        }
    }
    return r;
}

std::vector<TEvenementNodal> ChercherEvenementsNodaux(double jourNatal)
{
    const TEtatThemeGarde garde;
    std::vector<TEvenementNodal> r;
    for (int j = 0; j < 91; ++j) {
        const double I = jourNatal + j;
        ColonneCalcul = 1;
        CalculerAstre(2, I);
        CalculerAstre(13, I);
        double e = NormaliserAngle(Positions[2][1] - Positions[13][1]);
        const double vitesse = Positions[2][3] - Positions[13][3];
        const bool decroissante = e > M_PI;
        if (decroissante) e = DeuxPiDP - e;
        for (int k : {0, 4, 8}) {
            const double m = decroissante ? AnglesAspectsExacts[k + 1] - e : e - AnglesAspectsExacts[k + 1];
            const double n = m / vitesse;
            if (std::fabs(n) > 1) continue;
            // |n| days from I, on the side the day's motion does not say.
            const auto exact = AffinerAspect(2, 13, k, I + n, I - std::fabs(n) - 0.25, I + std::fabs(n) + 0.25);
            // The graph's 90 days and no more: the last day's motion reached an event past its
            // right side.
            if (!exact || *exact < jourNatal || *exact > jourNatal + 90) continue;
            const double T = *exact;
            r.push_back({k, T, decroissante});
            j += 2;  // the next two days are not examined
        }
    }
    return r;
}

std::string AgeProgresse(double jour, double jourNatal)
{
    const double a = jour - jourNatal;
    return FormaterEntierZeros(Trunc(a), 2) + "a" + FormaterEntierZeros(Trunc(Frac(a) * 12), 2) + "m";
}

// --- The window --------------------------------------------------------------------------------

TFormDecProg::TFormDecProg(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormDecProg");
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    auto item = [this](const char* nom, const char* titre, void (TFormDecProg::*action)()) {
        QAction* a = MainMenu1->addAction(QString::fromUtf8(titre));
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, [this, action] { ProtegerAction([&] { (this->*action)(); }); });
        return a;
    };
    Imprimer1 = item("Imprimer1", "Imprimer", &TFormDecProg::Imprimer1Click);
    ProgrDirectes = item("ProgrDirectes", "Progr. directes", &TFormDecProg::ProgrDirectesClick);
    ProgrConverses = item("ProgrConverses", "Progr. converses", &TFormDecProg::ProgrConversesClick);
    abledesphaseslunaires1 =
        item("abledesphaseslunaires1", "Table des phases lunaires", &TFormDecProg::abledesphaseslunaires1Click);
    Graphedesphases1 = item("Graphedesphases1", "Graphe des phases", &TFormDecProg::Graphedesphases1Click);
    Fermer1 = MainMenu1->addAction("Fermer");
    Fermer1->setObjectName("Fermer1");
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);

    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    // The two graphs take the whole area in turn.
    Pile = new QStackedLayout(zone);
    Image1 = new TImage(zone);
    Image2 = new TImage(zone);
    Pile->addWidget(Image1);
    Pile->addWidget(Image2);
    for (TImage* im : {Image1, Image2}) {
        im->setCursor(Qt::CrossCursor);
        im->setMouseTracking(true);
        im->installEventFilter(this);
        im->OnMouseMove = [this, im](int x, int y) {
            // The phase graph reads ages forward whatever the mode.
            const bool direct = ModeDirect;
            if (im == Image2) ModeDirect = true;
            Image1MouseMove(x, y);
            ModeDirect = direct;
        };
    }
    Edit1 = new QLineEdit(zone);
    Edit2 = new QLineEdit(zone);
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->setFont(QFont("Arial", 9));
        e->setFixedWidth(220);
    }

    GridPhases = new TKStringGrid(zone);
    GridPhases->SetAutoSort(false);
    GridPhases->hide();

    const QRect dispo = ZoneBureau();
    resize(dispo.width(), dispo.height() - 30);
    layout()->activate();
    zone->layout()->activate();
    Image1->SetSize(zone->width(), zone->height());
    Image2->SetSize(zone->width(), zone->height());
    Edit1->move((zone->width() - 2 * Edit1->width()) / 2, 0);
    Edit2->move(Edit1->x() + Edit1->width(), 0);
    // At each size the user gives the window, the two fields stay centred along the graphs' top
    // edge and the phases' table along their right edge.
    PlacerALaTaille(*zone, [this, zone] {
        Edit1->move(std::max(0, (zone->width() - 2 * Edit1->width()) / 2), 0);
        Edit2->move(Edit1->x() + Edit1->width(), 0);
        GridPhases->move(std::max(0, zone->width() - GridPhases->width() - 10), GridPhases->y());
    });

    ModeDirect = true;
    JourNatal = JourJulien;
    for (int p = 1; p <= 10; ++p) DeclinaisonsNatales[p] = static_cast<float>(Declinaisons[p] * RadVersDeg);
    DeclinaisonAscendant = Declinaisons[11] * RadVersDeg;
    DeclinaisonMC = Declinaisons[12] * RadVersDeg;
    Obliquite_ = Obliquite * RadVersDeg;
    NatalSoleil = Positions[1][6];
    NatalLune = Positions[2][6];
    NatalNoeud = Positions[13][6];
    for (int p = 1; p <= NbPoints; ++p) {
        PositionsNatales[p] = Positions[p][6];
        VitessesNatales[p] = Positions[p][5];
    }
    NbGlyphesNatals = std::min<int>(NbPointsAffiches, 32);
    for (int k = 1; k <= NbGlyphesNatals; ++k) GlyphesNatals[k] = PointsGlyphes[k];
    TitreThemeDP = TitreTheme;
    AnneeNaissance = StrToIntLeading(Copy(FicheCourante.Date, 7, 4));

    {
        TFont police = GridPhases->Font();
        police.Name = "Arial";
        police.Size = 9;
        GridPhases->SetFont(police);
        const char* titres[7] = {"N°", "Phase", "Date et heure", "Position", "Age", "Date dans la vie", ""};
        const int largeurs[7] = {3, 6, 17, 10, 10, 15, 0};
        QFontMetrics m(QFont("Arial", 7));
        const int lA = m.horizontalAdvance('A');
        int total = 20;
        for (int i = 0; i < 6; ++i) {
            TKGridColumn* c = GridPhases->Columns().Add();
            c->SetCaption(QString::fromUtf8(titres[i]));
            c->SetWidth(largeurs[i] * lA);
            if (i < 5) c->SetAlignment(taCenter);
            total += largeurs[i] * lA + 1;
        }
        TFont symboles = police;
        symboles.SetName(NomPoliceSymboles);
        symboles.Size = 10;
        GridPhases->Columns()[3]->SetFont(symboles);
        GridPhases->SetRowCount(16);
        GridPhases->resize(total, 19 * (GridPhases->DefaultRowHeight() + 1));
    }
    Edit1->raise();
    Edit2->raise();

    CalculerDirections();
    DessinPhasesSolairesEtNodales();
}

TCanvas& TFormDecProg::Canevas1() { return CanvasRemplace1 ? *CanvasRemplace1 : Image1->Canvas(); }
TCanvas& TFormDecProg::Canevas2() { return CanvasRemplace2 ? *CanvasRemplace2 : Image2->Canvas(); }

namespace {
// The declination graph on the screen or on the page: the same blocks, page details where the
// page differs.
struct TDessinDecl {
    TCanvas& c;
    const TCadreDecl& g;
    const TSeriesDeclinaisons& s;
    bool page, noir;
    double obliquite, declAsc, declMC;
    const float* natales;  // [1..10]
    int annee;

    TColor Point(int p) const { return noir ? clBlack : page ? CouleurPointImpression[p] : CouleurPointEcran[p]; }
    TColor Trait_() const { return page ? clBlack : CouleurTrait; }

    void ZonesHorsLimites()
    {
        const TColor zone = !page && CouleurFond == 0 ? clMaroon : clSilver;
        c.Brush.Style = bsSolid;
        c.Brush.Color = zone;
        Crayon(c, zone);
        c.Rectangle(g.Gauche, g.Haut, g.Droite(), g.Y(obliquite));
        c.Rectangle(g.Gauche, g.Y(-obliquite), g.Droite(), g.Bas());
        c.Brush.Style = bsClear;
        Crayon(c, Trait_());
        c.Rectangle(g.Gauche, g.Haut, g.Droite(), g.Bas());
    }

    void Echelle()
    {
        if (page) {
            PolicePage(c, "Arial", 7);
            const int lA = c.TextWidth("A");
            Crayon(c, clBlack);
            for (int d = -29; d <= 29; ++d) Trait(c, g.Droite(), g.Zero + Round(d * g.ParDegre), g.Droite() + lA, g.Zero + Round(d * g.ParDegre));
            ZonesHorsLimites();
            Crayon(c, clBlack, 1, psDot);
            c.Brush.Style = bsClear;
            const int hA = c.TextHeight("A");
            for (int d = -25; d <= 25; d += 5) {
                const int y = g.Zero + Round(d * g.ParDegre);
                Trait(c, g.Gauche, y, g.Droite(), y);
                c.TextOut(g.Droite() + 3 * lA, y - hA / 2, QString::fromStdString(IntToStr(-d) + "°"));
            }
            return;
        }
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFond;
        c.FillRect(c.ClipRect());
        Crayon(c, CouleurTrait);
        c.Brush.Style = bsClear;
        c.Rectangle(g.Gauche, g.Haut, g.Droite(), g.Bas());
        PolicePage(c, "Arial", 8, CouleurTrait);
        const int lA = c.TextWidth("A"), hAg = c.TextHeight("Ag");
        for (int d = -25; d <= 25; d += 5) {
            const int y = g.Zero + Round(d * g.ParDegre);
            Trait(c, g.Droite(), y, g.Droite() + lA, y);
            c.TextOut(g.Droite() + 2 * lA, y - hAg / 2, QString::fromStdString(IntToStr(-d) + "°"));
        }
        ZonesHorsLimites();
        Crayon(c, clGray, 1, psDot);
        for (int d = -25; d <= 25; d += 5) {
            const int y = g.Zero + Round(d * g.ParDegre);
            Trait(c, g.Gauche, y, g.Droite(), y);
        }
    }

    void Centre(const QString& t, int x, int y) { c.TextOut(x - c.TextWidth(t) / 2, y, t); }

    void Annees()
    {
        c.Brush.Style = bsClear;
        if (!page) {
            PolicePage(c, "Arial", 9, CouleurTrait);
            const int hA = c.TextHeight("A");
            const int y = g.Bas() + hA;
            Crayon(c, clGray, 1, psDot);
            for (int k = 1; k <= 8; ++k) {
                Trait(c, g.X(10 * k), g.Haut, g.X(10 * k), g.Bas());
                Centre(QString::fromStdString(s.Direct ? IntToStr(10 * k) : "-" + IntToStr(90 - 10 * k)), g.X(10 * k), y);
            }
            Centre(s.Direct ? "0" : "-90", g.Gauche, y);
            if (s.Direct)
                c.TextOut(g.Droite() - c.TextWidth("90") / 2, y, QStringLiteral("90 ans"));
            else
                c.TextOut(g.Droite() - c.TextWidth("0") / 2, y, QStringLiteral("0 ans"));
            Crayon(c, CouleurTrait);
            for (int j = 0; j <= 45; ++j) Trait(c, g.X(2 * j), g.Bas(), g.X(2 * j), g.Bas() + 7);
            return;
        }
        PolicePage(c, "Arial", 8);
        const int h8 = c.TextHeight("A");
        Crayon(c, clBlack, 1, psDot);
        if (s.Direct) {
            for (int k = 1; k <= 44; ++k) {
                Trait(c, g.X(2 * k), g.Haut, g.X(2 * k), g.Bas());
                Centre(QString::fromStdString(IntToStr(2 * k)), g.X(2 * k), g.Bas() + h8);
            }
            Centre("0", g.Gauche, g.Bas() + h8);
            c.TextOut(g.Droite() - c.TextWidth("90") / 2, g.Bas() + h8, QStringLiteral("90 ans"));
        } else {
            PolicePage(c, "Arial", 6);
            for (int k = 0; k <= 44; ++k) {
                Trait(c, g.X(2 * k), g.Haut, g.X(2 * k), g.Bas());
                const QString t = QString::fromStdString("-" + IntToStr(90 - 2 * k));
                Centre(t, g.X(2 * k), g.Bas() + h8);
                Centre(t, g.X(2 * k), g.Haut - 2 * h8);
            }
            c.TextOut(g.Droite() - c.TextWidth("0") / 2, g.Bas() + h8, QStringLiteral("0 ans"));
        }
        PolicePage(c, "Arial", 8);
        Crayon(c, clBlack);
        for (int k = 0; k <= 45; ++k) {
            const int x = g.X(2 * k);
            Trait(c, x, g.Bas(), x, g.Bas() + h8);
            Trait(c, x, g.Haut, x, g.Haut - Round(g.ParAn));
            if (s.Direct) Centre(QString::fromStdString(IntToStr(2 * k)), x, g.Haut - 2 * h8);
        }
        PolicePage(c, "Arial", 6);
        for (int k = 0; k <= 9; ++k)
            Centre(QString::fromStdString(IntToStr(annee + 10 * k - (s.Direct ? 0 : 90))), g.X(10 * k), g.Bas() + 2 * h8);
    }

    void LignesNatales(int yNatal[11])
    {
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 10);
        c.Brush.Style = bsClear;
        const int ecart = Round(1.15 * c.TextHeight("A"));
        int yEtiquette[11], ordre[11];
        for (int k = 1; k <= 10; ++k) {
            yNatal[k] = g.Y(natales[k]);
            yEtiquette[k] = yNatal[k];
            ordre[k] = k;
        }
        TrierPositions(yEtiquette, ordre, ecart, g.Haut, g.Hauteur);
        const int w = c.TextWidth("A"), h = c.TextHeight("Ag");
        for (int p = 1; p <= 10; ++p) {
            Crayon(c, Point(p), 1, psDash);
            Trait(c, g.Gauche, yNatal[p], g.Droite(), yNatal[p]);
            const int q = ordre[p];
            Crayon(c, Point(q));
            Trait(c, g.Gauche - 10 - w, yEtiquette[p], g.Gauche, yNatal[q]);
        }
        // The letters once every line is drawn, each on a box of the ground over the lines.
        for (int p = 1; p <= 10; ++p) {
            c.Font.Color = Point(ordre[p]);
            EcrireSurFond(g.Gauche - 10 - 2 * w, yEtiquette[p] - h / 2, LettrePoint(ordre[p]));
        }
    }

    TColor Fond() const { return page ? clWhite : CouleurFond; }
    // A label that stands on a curve or a grid line: on a box of the ground, so that the lines
    // drawn before it pass under it.
    void EcrireSurFond(int x, int y, const QString& t)
    {
        c.Brush.Style = bsSolid;
        c.Brush.Color = Fond();
        c.TextOut(x, y, t);
        c.Brush.Style = bsClear;
    }
    // A letter or a mark of a curve, written once every line is drawn: where it is wanted, or at
    // the nearest place beside it inside the graph clear of the lines and the texts before it.
    void EcrireABord(int x, int y, const QString& t)
    {
        const QSize taille(c.TextWidth(t), c.TextHeight(t));
        const QPoint coin = CoinLibrePres(c, QPoint(x, y), taille, t, QRect(g.Gauche, g.Haut, g.Largeur, g.Hauteur),
                                          3 * taille.height())
                                .value_or(QPoint(x, y));
        c.Brush.Style = bsClear;
        c.TextOut(coin.x(), coin.y(), t);
    }

    void Courbes(int yNatal[11])
    {
        const int epaisseur = page ? 3 : 1;
        Crayon(c, Point(2), epaisseur);
        std::vector<QPoint> lune{QPoint(g.Gauche, g.Y(s.LuneDepart))};
        for (int i = 1; i <= 90; ++i) lune.emplace_back(g.X(i), g.Y(s.Lune[i]));
        c.Polyline(lune);

        int y[11];
        for (int p = 1; p <= 10; ++p) y[p] = s.Direct ? yNatal[p] : g.Y(s.PlanetesDepart[p]);
        auto encre = [this](const QString& t, int x, int yt) {
            const QFontMetrics m(c.PoliceQt());
            return m.tightBoundingRect(t).translated(x, yt + m.ascent()).adjusted(-1, -1, 1, 1);
        };
        // The phases and parallels drawn next keep their places: a curve's letter that would
        // cover one, or another letter, waits for the curve's next step.
        std::vector<QRect> occupe;
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 10);
        const int la = c.TextWidth("a") / 2, ha = c.TextHeight("a") / 2;
        for (const TPhaseProgressee& ph : s.Phases)
            if (ph.Jour - s.JourDebut <= 90 && ph.Code >= 1 && ph.Code <= 4)
                occupe.push_back(encre(GlyphesPhases[ph.Code], g.X(ph.Jour - s.JourDebut) - la, g.Y(ph.Declinaison) - ha));
        for (const TConjonctionParallele& k : s.Conjonctions)
            occupe.push_back(encre(QStringLiteral("$"), g.X(k.Jour - s.JourDebut) - la, g.Y(k.Declinaison) - ha));
        bool enAttente[11] = {};
        // The curves' letters are written once every curve and line is drawn.
        std::vector<std::pair<QPoint, int>> lettres;
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 9);
        c.Brush.Style = bsClear;
        const int hA = c.TextHeight("A");
        int xp = g.Gauche;
        for (int i = 1; i <= 30; ++i) {
            const int x = g.X(3 * i);
            for (int p = 1; p <= 10; ++p) {
                const int yn = g.Y(s.Planetes[i][p]);
                if (p == 2) continue;
                Crayon(c, Point(p), epaisseur);
                Trait(c, xp, y[p], x, yn);
                y[p] = yn;
                if ((i + p + 1) % 11 == 0 || enAttente[p]) {
                    const QRect boite = encre(LettrePoint(p), x, yn - hA);
                    enAttente[p] = std::any_of(occupe.begin(), occupe.end(),
                                               [&](const QRect& o) { return o.intersects(boite); });
                    if (enAttente[p]) continue;
                    occupe.push_back(boite);
                    lettres.push_back({QPoint(x, yn - hA), p});
                }
            }
            xp = x;
        }

        PolicePage(c, "Arial", 8);
        const int hT = c.TextHeight("A");
        struct { double d; TColor couleur; const char* texte; } angles[2] = {
            {declAsc, noir ? clBlack : clRed, "Asc"}, {declMC, noir ? clBlack : clAqua, "MC"}};
        // Each name at its line's end, or just above or below it where the scale's degree of the
        // same height stands there (an angle near the equator wrote "Asc" over "0°").
        const TEncombrement* dessin = c.Encombrement();
        for (const auto& a : angles) {
            Crayon(c, a.couleur, page ? 3 : 1);
            c.Font.Color = a.couleur;
            Trait(c, g.Gauche, g.Y(a.d), g.Droite(), g.Y(a.d));
            const QString texte = QString::fromLatin1(a.texte);
            const QSize taille(c.TextWidth(texte), c.TextHeight(texte));
            QPoint coin(g.Droite(), g.Y(a.d) - hT / 2);
            for (int d = 0; dessin && d <= 2 * taille.height(); ++d) {
                const QPoint haut(coin.x(), coin.y() - d), bas(coin.x(), coin.y() + d);
                if (dessin->TextesLibres(QRect(haut, taille), texte, haut)) {
                    coin = haut;
                    break;
                }
                if (dessin->TextesLibres(QRect(bas, taille), texte, bas)) {
                    coin = bas;
                    break;
                }
            }
            EcrireSurFond(coin.x(), coin.y(), texte);
        }
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 9);
        for (const auto& [o, p] : lettres) {
            c.Font.Color = Point(p);
            EcrireABord(o.x(), o.y(), LettrePoint(p));
        }
    }

    void Phases()
    {
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 10,
                   page ? clBlack : (CouleurFond == 0 ? clAqua : clBlue));
        c.Brush.Style = bsClear;
        const int la = c.TextWidth("a") / 2, ha = c.TextHeight("a") / 2;
        for (const TPhaseProgressee& p : s.Phases) {
            if (p.Jour - s.JourDebut > 90 || p.Code < 1 || p.Code > 4) continue;
            EcrireABord(g.X(p.Jour - s.JourDebut) - la, g.Y(p.Declinaison) - ha, GlyphesPhases[p.Code]);
        }
        for (const TConjonctionParallele& k : s.Conjonctions) {
            c.Font.Color = Point(k.Astre);
            EcrireABord(g.X(k.Jour - s.JourDebut) - la, g.Y(k.Declinaison) - ha, QStringLiteral("$"));
        }
    }
};
}  // namespace

void TFormDecProg::CalculerDirections()
{
    // The series sample the bodies through the chart's tables.
    const TEtatThemeGarde garde;
    AnneeNaissance = StrToIntLeading(Copy(FicheCourante.Date, 7, 4));
    JourDebut = ModeDirect ? JourNatal : JourNatal - 90;
    Series = TSeriesDeclinaisons{};
    Series.JourDebut = JourDebut;
    Series.Direct = ModeDirect;
    ColonneCalcul = 1;
    if (ModeDirect) {
        Series.LuneDepart = DeclinaisonsNatales[2];
        for (int p = 1; p <= 10; ++p) Series.PlanetesDepart[p] = DeclinaisonsNatales[p];
    } else {
        CalculerPlanetes(1, JdUTVersJdTT(JourDebut));
        Series.LuneDepart = Declinaisons[2] * RadVersDeg;
        for (int p = 1; p <= 10; ++p) Series.PlanetesDepart[p] = Declinaisons[p] * RadVersDeg;
    }
    CalculerDeclinaisonsProgressees(Series);
    Series.Phases = LunesDuTheme().Phases;
    Series.Conjonctions = ChercherConjonctionsParalleles(JourDebut);

    const int W = Image1->width(), H = Image1->height();
    MargeGauche = Round(W * 0.05);
    MargeHaut = Round(H * 0.05);
    HauteurGraphe = Round(H * 0.87);
    LargeurGraphe = Round(W * 0.9);
    const TCadreDecl g = Cadre(MargeGauche, MargeHaut, HauteurGraphe, LargeurGraphe);
    PixelsParDegre = g.ParDegre;
    PixelsParAn = g.ParAn;
    YZero = g.Zero;
    TDessinDecl d{Canevas1(), g, Series, false, false, Obliquite_, DeclinaisonAscendant, DeclinaisonMC,
                  DeclinaisonsNatales, AnneeNaissance};
    int yNatal[11];
    d.Echelle();
    d.Annees();
    d.LignesNatales(yNatal);
    d.Courbes(yNatal);
    d.Phases();

    Titre = QString::fromStdString(
        TitreThemeDP +
        (ModeDirect ? " - Déclinaisons et phases lunaires progressées du " : " - Déclinaisons progressées converses du ") +
        JdVersDate(JourDebut) + " au " + JdVersDate(JourDebut + 90));
    setWindowTitle(Titre);
    if (ModeDirect) RemplirGrille();
    AjusterColonnesKStringGrid(*GridPhases, 10);
    // The grid follows its widened columns and stays inside the window.
    int largeur = 20;
    for (int i = 0; i < GridPhases->Columns().Count(); ++i) largeur += GridPhases->Columns()[i]->Width() + 1;
    GridPhases->resize(largeur, GridPhases->height());
    GridPhases->move(std::max(0, Image1->width() - largeur - 10), 30);
    GridPhases->update();
    Image1->update();
    show();
}

void TFormDecProg::RemplirGrille()
{
    int r = 0;
    for (const TPhaseProgressee& p : Series.Phases) {
        if (p.Jour < JourJulien || r >= 16) continue;
        const double vie = (p.Jour - JourNatal) * 365.242198 + JourNatal;
        GridPhases->SetCells(0, r, QString::fromStdString(FormaterEntierZeros(r + 1, 2)));
        GridPhases->SetCells(1, r, NomsPhasesDecProg[std::clamp(p.Code, 0, 4)]);
        GridPhases->SetCells(2, r, QString::fromStdString(EcrireInstant(p.Jour, TDateInstant::Points, " ", THeureInstant::HM)));
        GridPhases->SetCells(3, r, QString::fromStdString(FormaterLongitudeGlyphe(p.Longitude)));
        GridPhases->SetCells(4, r, QString::fromStdString(AgeProgresse(p.Jour, JourNatal)));
        GridPhases->SetCells(5, r, QString::fromStdString(JdVersDate(vie)));
        ++r;
    }
}

void TFormDecProg::DessinPhasesSolairesEtNodales()
{
    // The curves sample the Sun, the Moon and the node through the chart's tables.
    const TEtatThemeGarde garde;
    TCanvas& c = Canevas2();
    const TRect zone = c.ClipRect();
    const int W = zone.Width(), H = zone.Height();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(zone);
    PolicePage(c, "Arial", 8);
    const int hA = c.TextHeight("A");
    const int largeur = Round(W * 0.9);
    // Its own frame's years: the rules, the curves and the nodal events on one scale.
    TCadrePhases g{(W - largeur) / 2, 8 * hA, int(Round(H * 0.6)), largeur, largeur / 90.0f};

    const int gx = g.Gauche - Round(2.6 * hA);
    CadrePhases(c, g, gx, 12, clRed, 1);
    PolicePage(c, "Arial", 12, clRed);
    const int h = c.TextHeight("1") / 2;
    const float b = g.Hauteur / 12.0f;
    for (int n = 1; n <= 6; ++n) {
        c.TextOut(gx + h, g.Bas() - Round(b + 2 * (n - 1) * b) - h, QString::number(n));
        c.TextOut(g.Droite() + 2 * h, g.Haut + Round(b + 2 * (n - 1) * b) - h, QString::number(6 + n));
    }
    Crayon(c, clBlack);
    for (int t = 0; t <= 90; t += 2) Trait(c, g.X(t), g.Haut, g.X(t), g.Haut - 12);

    // The mean curve first: the nodal events' letters are written over it.
    Crayon(c, VertMoyen, 2);
    for (int v = 0; v <= 90; ++v) {
        ColonneCalcul = 4;
        const double t = JourDebut + v;
        CalculerAstre(1, t);
        CalculerAstre(2, t);
        CalculerAstre(13, t);
        const double a = Plie(Positions[2][4] - Positions[1][4]);
        const double bb = Plie(Positions[2][4] + M_PI / 2 - Positions[13][4]);
        const int y = g.Y((a + bb) / 2);
        if (v == 0)
            c.MoveTo(g.Gauche, y);
        else
            c.LineTo(g.X(v), y);
    }
    ColonneCalcul = 1;
    DessinerCourbesPhases(c, g, Series, JourNatal, NatalSoleil, NatalLune, NatalNoeud, false, false, 10);

    PolicePage(c, "Arial", 8);
    const int h8 = c.TextHeight("A");
    Crayon(c, clWhite, 2);
    Trait(c, g.Droite(), g.Haut, g.Droite(), g.Bas());
    Crayon(c, clBlack);
    c.Brush.Style = bsClear;
    for (int n = 0; n <= 45; ++n) {
        const QString an = QString::number(AnneeNaissance + 2 * n);
        TexteIncline(c, g.X(2 * n) - c.TextWidth(an) / 2, g.Haut - 2 * h8, 450, an);
        Trait(c, g.X(2 * n), g.Bas(), g.X(2 * n), g.Bas() + h8);
        const QString age = QString::number(2 * n);
        c.TextOut(g.X(2 * n) - c.TextWidth(age) / 2, g.Bas() + 2 * h8, age);
    }
    c.TextOut(g.Droite() + c.TextWidth("90 "), g.Bas() + 2 * h8, QStringLiteral("ans"));

    ColonneCalcul = 1;
    Image2->update();
}

void TFormDecProg::ProgrDirectesClick()
{
    ModeDirect = true;
    JourJulien = JourNatal;
    CalculerPlanetes(1, JdUTVersJdTT(JourJulien));
    Positions[1][6] = Positions[1][1];
    Positions[2][6] = Positions[2][1];
    for (int p = 1; p <= 10; ++p) DeclinaisonsNatales[p] = static_cast<float>(Declinaisons[p] * RadVersDeg);
    CalculerDirections();
}

void TFormDecProg::ProgrConversesClick()
{
    ModeDirect = false;
    JourJulien = JourNatal - 90;
    ColonneCalcul = 1;
    CalculerAstre(1, JourJulien);
    CalculerAstre(2, JourJulien);
    Positions[1][6] = Positions[1][1];
    Positions[2][6] = Positions[2][1];
    CalculerDirections();
}

void TFormDecProg::abledesphaseslunaires1Click()
{
    GridPhases->setVisible(!GridPhases->isVisible());
    GridPhases->raise();
}

void TFormDecProg::Graphedesphases1Click()
{
    Pile->setCurrentWidget(Pile->currentWidget() == Image1 ? static_cast<QWidget*>(Image2) : Image1);
    Edit1->raise();
    Edit2->raise();
    GridPhases->raise();
}

void TFormDecProg::Image1MouseMove(int X, int Y)
{
    if (MargeHaut <= Y && Y <= MargeHaut + HauteurGraphe && MargeGauche < X && X < MargeGauche + LargeurGraphe) {
        const double a = ModeDirect ? (X - MargeGauche) / PixelsParAn : (X - MargeGauche - LargeurGraphe) / PixelsParAn;
        const double base = ModeDirect ? JourNatal : JourNatal - 90;
        Edit1->setText(QString::fromStdString(FormaterReel(a, 3, 1) + " ans en " + Copy(JdVersDate(a * 365.25 + base), 7, 4)));
        Edit2->setText(QString::fromStdString(JdVersDate(JourNatal + a)));
    } else {
        Edit1->clear();
    }
}

void TFormDecProg::Image1MouseDown(int X, int)
{
    if (!(MargeGauche < X && X < MargeGauche + LargeurGraphe)) return;
    TCanvas& c = Canevas1();
    Crayon(c, CouleurFond == clWhite ? clMaroon : clYellow);
    Trait(c, X, MargeHaut, X, MargeHaut + HauteurGraphe);
    Image1->update();
}

void TFormDecProg::Image2MouseDown(int X, int Y)
{
    if (!(MargeGauche < X && X < MargeGauche + LargeurGraphe && Y > MargeHaut)) return;
    TCanvas& c = Canevas2();
    Crayon(c, clBlack, 2);
    c.Brush.Style = bsClear;
    DessinerRond(c, X, Y, 16, clBlack);
    Image2->update();
}

bool TFormDecProg::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && (objet == Image1 || objet == Image2)) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (objet == Image1)
            Image1MouseDown(p.x(), p.y());
        else
            Image2MouseDown(p.x(), p.y());
    }
    return QWidget::eventFilter(objet, e);
}

void TFormDecProg::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreProgressions(*this, e, "DeclinaisonsProgressees.htm")) return;
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        const int W = Image1->width(), H = Image1->height();
        CopierRectangleEchelle(Image1->Canvas(), Rect(0, 0, W, H), W / 2, H / 2, 1.0f);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFormDecProg::closeEvent(QCloseEvent* e)
{
    ReinitialiserCrayonImprimante();
    QWidget::closeEvent(e);
}

// --- The printed page ------------------------------------------------------------------------

void TFormDecProg::Imprimer1Click()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), std::nullopt);
    if (!travail.Confirmee()) return;
    // The phase band samples the Sun, the Moon and the node through the chart's tables.
    const TEtatThemeGarde garde;
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth(), PH = imprimante.PageHeight();
    const bool portrait = imprimante.Orientation() == poPortrait;
    const bool noir = !ImpressionCouleur;
    PolicePage(c, "Arial", 10);
    const int haut = portrait ? 4 * c.TextHeight("A") : Round(PH * 0.1);
    const int hauteur = portrait ? Round(PH * 0.8 * 0.5) : Round(PH * 0.8);
    const int gauche = Round(PW * 0.05), largeur = Round(PW * 0.9);
    const TCadreDecl g = Cadre(gauche, haut, hauteur, largeur);

    ReinitialiserCrayonImprimante();
    c.Brush.Style = bsClear;
    c.Rectangle(g.Gauche, g.Haut, g.Droite(), g.Bas());
    c.TextOut(g.Gauche, c.TextHeight("A"), Titre);
    TDessinDecl d{c, g, Series, true, noir, Obliquite_, DeclinaisonAscendant, DeclinaisonMC,
                  DeclinaisonsNatales, AnneeNaissance};
    int yNatal[11];
    d.Echelle();
    d.LignesNatales(yNatal);
    d.Annees();
    d.Courbes(yNatal);
    d.Phases();

    if (Series.Direct && portrait) {
        // The phase band.
        PolicePage(c, "Arial", 8);
        const int h8 = c.TextHeight("A");
        TCadrePhases b{gauche, g.Bas() + 3 * h8, 9 * h8, largeur, g.ParAn};
        CadrePhases(c, b, b.Gauche - Round(2.6 * h8), 8, noir ? clBlack : clRed, 0);
        DessinerCourbesPhases(c, b, Series, JourNatal, NatalSoleil, NatalLune, NatalNoeud, true, noir, 8);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        Crayon(c, clWhite);
        c.Rectangle(b.Droite() + 2, b.Haut, PW, b.Bas() + 1);

        // The small natal wheel.
        const int M = Round((PW - gauche) * 0.1), N = Round(M * 1.33), O = 2 * N;
        const int Q = Round(PW - 2.3 * N), P = Round(PH - 1.1 * O);
        const bool maisons = SystemeMaisons != 0;
        const double R = Orientation == 'd' ? 0 : (Orientation == 'o' && maisons ? M_PI - PositionsNatales[11] : M_PI);

        // The cusps, axes, pointers and aspects are drawn first, whole; the ring's labels are
        // written last, each at the nearest place along its ring clear of them.
        const QString symboles = QString::fromStdString(NomPoliceSymboles);
        std::vector<const TPhaseProgressee*> phases;
        for (const TPhaseProgressee& p : Series.Phases)
            if (p.Jour >= JourNatal && p.Code >= 1 && p.Code <= 4) phases.push_back(&p);
        PolicePage(c, symboles, 10);
        const int la = c.TextWidth("a") / 2, ha = c.TextHeight("a") / 2;
        // The glyphs spread about the window's own natal longitudes: the shared spread is that of
        // whichever wheel was drawn last.
        uint8_t pointsRoue[33];
        float anglesRoue[33];
        const int nbRoue = NbGlyphesNatals;
        for (int k = 1; k <= nbRoue; ++k) {
            pointsRoue[k] = GlyphesNatals[k];
            anglesRoue[k] = float(PositionsNatales[GlyphesNatals[k]]);
        }
        EtalerAngles(anglesRoue, pointsRoue, uint8_t(nbRoue), float((c.TextWidth("A") + la) / (1.32 * N)));
        // What the ring's labels keep clear of: the wheel's lines and the labels written before
        // them. The page's own memory would also keep them off the disc they stand on.
        TEncombrement traces;
        const auto ligneRetenue = [&](QPoint a, QPoint b) {
            Ligne(c, a, b);
            TTrace t{};
            t.Type = TTypeTrace::Ligne;
            t.Points = {a, b};
            t.Pen = c.Pen;
            t.Brush.Style = bsClear;
            traces.Retenir(t, {});
        };
        const auto radiale = [&](double r1, double r2, double angle, int) {
            ligneRetenue(PointRoue(Q, P, r1, angle), PointRoue(Q, P, r2, angle));
        };

        if (maisons) {
            Crayon(c, clBlack, 2);
            c.Brush.Style = bsSolid;
            c.Brush.Color = noir ? clWhite : FondRoue;
            c.Ellipse(Q - O, P - O, Q + O, P + O);
            TTrace cercle{};
            cercle.Type = TTypeTrace::Ellipse;
            cercle.Boite = TRect{Q - O, P - O, Q + O, P + O};
            cercle.Pen = c.Pen;
            cercle.Brush.Style = bsClear;
            traces.Retenir(cercle, {});
            Crayon(c, clBlack);
            for (int m = 1; m <= 12; ++m) radiale(N, O, R + CuspidesRadix[m], 1);
            // Axes only where the chart has them.
            const int S = Round(1.1 * O), U = Round(0.06 * S);
            const TColor rouge = noir ? clBlack : clRed, aqua = noir ? clBlack : clAqua;
            c.Brush.Style = bsSolid;
            c.Brush.Color = rouge;
            Crayon(c, rouge, 3);
            radiale(N, 0.95 * S, R + PositionsNatales[11], 2);
            radiale(N, 0.92 * S, R + PositionsNatales[11] + M_PI, 2);
            Crayon(c, rouge, 1);
            DessinerFlechesAscendant(c, Q, P, S, R + PositionsNatales[11]);
            c.Brush.Color = aqua;
            Crayon(c, aqua, 3);
            radiale(N, S - U, R + PositionsNatales[12], 2);
            radiale(N, S - U, R + PositionsNatales[12] + M_PI, 2);
            Crayon(c, aqua, 1);
            DessinerMarquesMilieuDuCiel(c, Q, P, S, U, R + PositionsNatales[12]);
            // The axes' marks: the arrowheads near their tips, the MC's half disc and the IC's disc.
            const auto marque = [&](QPoint centre, int rayon) {
                TTrace t{};
                t.Type = TTypeTrace::Ellipse;
                t.Boite = TRect{centre.x() - rayon, centre.y() - rayon, centre.x() + rayon, centre.y() + rayon};
                t.Pen = c.Pen;
                t.Brush.Style = bsSolid;
                traces.Retenir(t, {});
            };
            const int pointe = Round(0.06 * S);
            marque(PointRoue(Q, P, S - pointe, R + PositionsNatales[11]), pointe);
            marque(PointRoue(Q, P, S - pointe, R + PositionsNatales[11] + M_PI), pointe);
            marque(PointRoue(Q, P, S - U, R + PositionsNatales[12]), U);
            marque(PointRoue(Q, P, S - U / 2, R + PositionsNatales[12] + M_PI), U);
        }
        ReinitialiserCrayonImprimante();
        ImprimerCouronneSignes(Q, P, M, N, static_cast<float>(R), 10);

        // The progressed phases on the wheel and in the list.
        PolicePage(c, "Courier New", 8);
        const int L = Round(1.3 * c.TextHeight("A")), lA = c.TextWidth("A");
        for (size_t n = 0; n < phases.size(); ++n) {
            const TPhaseProgressee& p = *phases[n];
            Crayon(c, clBlack);
            radiale(N, Round(1.55 * N), R + p.Longitude, 1);
            c.Brush.Style = bsClear;
            PolicePage(c, "Courier New", 8);
            c.TextOut(gauche - 4 * lA, P - 7 * L + int(n + 1) * L,
                      QString::fromStdString(FormaterEntierZeros(int(n + 1), 2) + ": " + NomsPhasesDecProg[p.Code] + "  " + EcrireInstant(p.Jour, TDateInstant::Points, " ", THeureInstant::HM) + "   " + FormaterLongitudeAbrege(p.Longitude) +
                                             "   " + AgeProgresse(p.Jour, JourNatal)));
        }

        // The natal points' pointers and their aspects.
        for (int k = 1; k <= nbRoue; ++k) {
            const int p = pointsRoue[k];
            Crayon(c, clBlack);
            ligneRetenue(PointRoue(Q, P, N, R + PositionsNatales[p]), PointRoue(Q, P, Round(1.2 * N), R + anglesRoue[k]));
        }
        const int dernier = maisons ? 12 : 10;
        for (int i = 1; i <= 10; ++i)
            for (int j = i + 1; j <= dernier; ++j)
                for (int a = 3; a <= 9; ++a) {  // 45° to 180°
                    if (AspectsActifs[a] != 'o') continue;
                    if (std::fabs(Plie(PositionsNatales[i] - PositionsNatales[j]) - AnglesAspects[a]) > OrbesAspects[a]) continue;
                    TracerLigneAspectImprimee(c, PointRoue(Q, P, M, R + PositionsNatales[i]), PointRoue(Q, P, M, R + PositionsNatales[j]),
                                              a, noir ? clBlack : CouleurAspectImpression[a], 1);
                    break;
                }
        // The ring's labels: the natal glyphs with their retrograde marks, the phases' glyphs and
        // their numbers, each written at once where nothing drawn before it lies.
        std::vector<QRect> boites;
        const auto ecrire = [&](QPoint coin, const QString& texte, const QString& police, int taille, TColor couleur) {
            PolicePage(c, police, taille, couleur);
            c.Brush.Style = bsClear;
            boites.emplace_back(coin, QSize(c.TextWidth(texte), c.TextHeight(texte)));
            c.TextOut(coin.x(), coin.y(), texte);
            TTrace t{};
            t.Type = TTypeTrace::Texte;
            t.Texte = texte;
            traces.Retenir(t, boites.back());
        };
        const auto couleurPoint = [&](int p) { return noir ? clBlack : CouleurPointImpression[p]; };
        const TRect bord = c.ClipRect();
        const QRect pageEntiere(bord.Left, bord.Top, bord.Width(), bord.Height());
        const auto libre = [&](const QRect& b, const QString& t) {
            return pageEntiere.contains(b) && traces.Libre(b, t, b.topLeft());
        };
        // The nearest clear place to the one wanted along the ring of radius `rayon`, a little in
        // or out within [rMin, rMax]: the wheel's radii are crowded with cusps, axes and the
        // phases' lines.
        const auto surAnneau = [&](int rayon, double angle, int dw, int dh, const QString& t, int rMin, int rMax) {
            const QSize taille(c.TextWidth(t), c.TextHeight(t));
            const int pas = std::max(1, c.PixelsPerInch() / 96), portee = 5 * std::max(taille.width(), taille.height());
            const int radial = std::max(1, dh / 2);
            for (int ecart = 0; ecart <= portee; ecart += pas)
                for (const int sens : {1, -1})
                    for (int k = 0; rayon - k * radial >= rMin || rayon + k * radial <= rMax; ++k)
                        for (const int r : {rayon - k * radial, rayon + k * radial}) {
                            if (r < rMin || r > rMax || (ecart == 0 && sens < 0)) continue;
                            const QPoint p = PointRoue(Q, P, r, angle + sens * ecart / double(r));
                            if (libre(QRect(QPoint(p.x() - dw, p.y() - dh), taille), t)) return p;
                        }
            return PointRoue(Q, P, rayon, angle);
        };
        for (int k = 1; k <= nbRoue; ++k) {
            const int p = pointsRoue[k];
            const QString glyphe = QString(QChar(static_cast<unsigned char>(GlyphePoint[p])));
            PolicePage(c, symboles, 10);
            const int dw = c.TextWidth(glyphe) / 2;
            const QPoint gp = surAnneau(Round(1.32 * N), R + anglesRoue[k], dw, ha, glyphe, Round(1.22 * N), Round(1.5 * N));
            ecrire(QPoint(gp.x() - dw, gp.y() - ha), glyphe, symboles, 10, couleurPoint(p));
            if (VitessesNatales[p] >= 0) continue;
            // A retrograde mark hangs at its glyph's lower right, or at another corner of it where
            // that one is taken.
            const QSize marque(c.TextWidth("@"), c.TextHeight("@"));
            const QRect propre = boites.back();
            const QPoint coins[4] = {QPoint(gp.x() + Round(2.1 * la), gp.y() + ha / 3),
                                     QPoint(propre.left() - marque.width(), gp.y() + ha / 3),
                                     QPoint(gp.x() + Round(2.1 * la), propre.top() - marque.height() + ha / 3),
                                     QPoint(propre.left() - marque.width(), propre.top() - marque.height() + ha / 3)};
            // With no corner free (a phase's line crossing the ring there), the nearest free place
            // along the ring about its glyph.
            QPoint choisi;
            bool place = false;
            for (const QPoint& coin : coins)
                if (libre(QRect(coin, marque), QStringLiteral("@"))) {
                    choisi = coin;
                    place = true;
                    break;
                }
            if (!place) {
                const int mw = marque.width() / 2, mh = marque.height() / 2;
                choisi = surAnneau(Round(1.32 * N), std::atan2(-(gp.y() - P), gp.x() - Q), mw, mh, QStringLiteral("@"),
                                   Round(1.22 * N), Round(1.5 * N)) -
                         QPoint(mw, mh);
            }
            ecrire(choisi, QStringLiteral("@"), symboles, 10, couleurPoint(p));
        }
        for (size_t n = 0; n < phases.size(); ++n) {
            const TPhaseProgressee& p = *phases[n];
            const double a = R + p.Longitude;
            PolicePage(c, symboles, 10);
            const QString glyphe = GlyphesPhases[p.Code];
            const int dw = c.TextWidth(glyphe) / 2;
            const QPoint gp = surAnneau(Round(1.65 * N), a, dw, ha, glyphe, Round(1.56 * N), Round(1.8 * N));
            ecrire(QPoint(gp.x() - dw, gp.y() - ha), glyphe, symboles, 10, clBlack);
            PolicePage(c, "Arial", 7);
            const QString num = QString::number(n + 1);
            const int nw = c.TextWidth(num) / 2, nh = c.TextHeight(num) / 2;
            const QPoint np = surAnneau(Round(1.15 * Round(1.65 * N)), a, nw, nh, num, Round(1.82 * N), Round(2.1 * N));
            ecrire(QPoint(np.x() - nw, np.y() - nh), num, "Arial", 7, clBlack);
        }
        ReinitialiserCrayonImprimante();
    }
    travail.Terminer();
}
