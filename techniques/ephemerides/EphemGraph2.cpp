#include "EphemGraph2.h"
#include "platform/Bureau.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QPainter>
#include <QDate>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/AspectsExacts.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Avancement.h"
#include "platform/Image.h"
#include "techniques/ephemerides/EphemCalculs.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormEphemGraph2);


namespace {
constexpr int AspectsGraphe[7] = {0, 2, 3, 4, 5, 6, 8};
constexpr float Orbes[9] = {0.175f, 0, 0.044f, 0.053f, 0.07f, 0.104f, 0.044f, 0, 0.14f};
const char* const LibellesOrbes[9] = {"10°", "-", "2.5°", "3°", "4°", "6°", "2.5°", "-", "8°"};

int Nint(double x) { return static_cast<int>(std::lround(x)); }

struct TGroupe {
    int premiereBande;
    std::vector<std::pair<int, int>> paires;
    int pas;       // days
    bool lent;     // 5-day steps of width k, the last step up to the year's end
};

std::vector<TGroupe> Groupes()
{
    std::vector<TGroupe> g(5);
    g[0] = {5, {}, 5, true};
    for (int a = 6; a <= 9; ++a)
        for (int b = a + 1; b <= 10; ++b) g[0].paires.push_back({a, b});
    g[1] = {17, {{1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}}, 1, false};
    g[2] = {25, {{4, 5}, {4, 6}, {4, 7}, {4, 8}, {4, 9}, {4, 10}}, 1, false};
    g[3] = {33, {{5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}}, 1, false};
    g[4] = {40, {{13, 5}, {13, 6}, {13, 7}, {13, 8}, {13, 9}, {13, 10}}, 5, true};
    return g;
}

// The colour of aspect a at x from exactness, in three steps of closeness.
TColor CouleurAspectEphemGraph2(int a, double x, double orbe)
{
    const int n = x <= orbe / 4 ? 0 : x <= orbe / 2 ? 1 : 2;
    static const int rgb[4][3][3] = {{{0, 175, 0}, {77, 255, 77}, {180, 255, 180}},
                                     {{0, 0, 0}, {128, 128, 128}, {196, 196, 196}},
                                     {{255, 0, 0}, {255, 125, 190}, {255, 202, 228}},
                                     {{0, 0, 255}, {120, 120, 255}, {206, 206, 255}}};
    const int famille = a == 0 ? 0 : (a == 2 || a == 6) ? 1 : (a == 4 || a == 8) ? 2 : 3;
    const int* c = rgb[famille][n];
    return static_cast<TColor>(c[0] | (c[1] << 8) | (c[2] << 16));
}

}  // namespace

TFormEphemGraph2::TFormEphemGraph2(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormEphemGraph2");
    setWindowTitle(QString::fromUtf8("Ephémérides graphiques (2)"));
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFixedWidth(185);
    auto* gauche = new QVBoxLayout(Panel1);
    gauche->addWidget(new QLabel(QString::fromUtf8("Année"), Panel1));
    SpinEditAnnee = new QSpinBox(Panel1);
    SpinEditAnnee->setRange(-3000, 5000);
    gauche->addWidget(SpinEditAnnee);
    BtnCalculer = new QPushButton("Calculer", Panel1);
    BtnCopier = new QPushButton("Copier", Panel1);
    gauche->addWidget(BtnCalculer);
    gauche->addWidget(BtnCopier);
    GridOrbes = new TKStringGrid(Panel1);
    GridOrbes->SetAutoSort(false);
    GridOrbes->Columns().Add()->SetCaption("Aspect");
    GridOrbes->Columns().Add()->SetCaption("Orbe");
    {
        TKGridColumn* c = GridOrbes->Columns()[0];
        TFont f = c->Font();
        f.Name = QString::fromStdString(NomPoliceSymboles);
        c->SetFont(f);
    }
    GridOrbes->SetRowCount(9);
    for (int i = 0; i < 9; ++i) {
        GridOrbes->SetCells(0, i, QString(QChar(186 + i)));
        GridOrbes->SetCells(1, i, QString::fromUtf8(LibellesOrbes[i]));
    }
    // A reminder of the orbs, not a control.
    GrilleAffichageSeul(*GridOrbes);
    GridOrbes->setMinimumHeight(10 * (GridOrbes->DefaultRowHeight() + 1) + 8);
    gauche->addWidget(GridOrbes);
    gauche->addStretch(1);

    defilement = new QScrollArea(this);
    Image1 = new TImage;
    defilement->setWidget(Image1);
    // The work area less the window's frame: panel and scroll area fit the client.
    const QRect ecran = ClientBureau(this);
    const int hauteur = 2 * EcranBureau().height();
    Image1->SetSize(ecran.width() - 185 - 20, hauteur);

    connect(BtnCalculer, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] { ActionEntiere(this, [this] { BtnCalculerClick(); }, h, x0, k, W, P, Hc, marques); });
    });
    connect(BtnCopier, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnCopierClick(); }); });
    setGeometry(ecran);
    Panel1->setGeometry(0, 0, 185, ecran.height());
    defilement->setGeometry(185, 0, ecran.width() - 185, ecran.height());
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    showMaximized();
}

TFormEphemGraph2::~TFormEphemGraph2()
{
}

void TFormEphemGraph2::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Panel1->setGeometry(0, 0, 185, height());
    defilement->setGeometry(185, 0, width() - 185, height());
}

void TFormEphemGraph2::BtnCalculerClick()
{
    if (!ControlerAnneeNonNulle(SpinEditAnnee->value())) return;
    TRechercheLongue recherche(*this);
    if (recherche.Refusee()) return;
    const int Y = SpinEditAnnee->value();
    TCanvas& c = Image1->Canvas();
    marques.clear();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(TRect{0, 0, Image1->width(), Image1->height()});
    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 8);
    const int hA = c.TextHeight("A"), wA = c.TextWidth("A");
    h = Nint(1.2 * hA);
    x0 = Nint(4.0 * wA);
    k = Nint(Image1->width() / 100.0);
    W = 74 * k;
    const double v = DateVersJd(1, 1, Y, 0.5);
    const int n = EstBissextile(Y) ? 366 : 365;
    const double G = v + n;
    const int E = x0 + 4 * wA - 2, F = x0 + 4 * wA + W + 2;
    P = double(F - E) / n;
    const int X0 = x0 + 4 * wA;

    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Rectangle(E, 4 * h, F, 47 * h);
    Hc = Nint(1.1 * (47 * h - 4 * h));
    PolicePage(c, "Arial", 10);
    const QString titre = QString::fromUtf8("Année ") + QString::number(Y);
    c.TextOut(E + (W - c.TextWidth(titre)) / 2, h, titre);
    // The year's one scale for whatever tells a day, its sides the frame's two noons: the day
    // rules, their numbers, the month names and the exact aspects' marks are read against each
    // other, and a mark drawn on a scale of its own stood up to two days and a half off its rules.
    auto xInstant = [&](double t) { return E + Nint((t - v) * P); };
    auto xJour = [&](int d, int m) { return xInstant(DateVersJd(d, m, Y, 0)); };
    // The rules across the bands, as drawn (x, pen width): the exact aspects' marks keep off
    // those a band's colour leaves in view.
    std::vector<std::pair<int, int>> regles;
    c.Pen.Width = 1;
    c.Pen.Color = clSilver;
    for (int m = 1; m <= 12; ++m)
        for (int d : {5, 10, 15, 20, 25}) {
            c.MoveTo(xJour(d, m), 4 * h);
            c.LineTo(xJour(d, m), 47 * h);
            regles.emplace_back(xJour(d, m), 1);
        }
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    for (int m = 2; m <= 12; ++m) {
        c.MoveTo(xJour(1, m), 4 * h);
        c.LineTo(xJour(1, m), 47 * h);
        regles.emplace_back(xJour(1, m), 2);
    }
    PolicePage(c, "Arial", 8);
    c.Brush.Style = bsClear;
    // On a narrow picture five days are narrower than their numbers: a day whose number would
    // touch the last one written keeps its tick only.
    int finJour = std::numeric_limits<int>::min() / 2;
    const int espace = c.TextWidth(QStringLiteral(" "));
    for (int m = 1; m <= 12; ++m)
        for (int d : {5, 10, 15, 20, 25}) {
            const QString t = QString::number(d);
            const int x = xJour(d, m) - c.TextWidth(t) / 2;
            if (x < finJour + espace) continue;
            c.TextOut(x, 47 * h, t);
            c.TextOut(x, 3 * h, t);
            finJour = x + c.TextWidth(t);
        }
    c.Pen.Width = 1;
    auto regle = [&](int y) {
        c.MoveTo(E, y);
        c.LineTo(F, y);
    };
    for (int i = 1; i <= 10; ++i) regle((i + 5) * h);
    for (int i = 1; i <= 6; ++i) regle((i + 17) * h);
    for (int i = 1; i <= 6; ++i) regle((i + 25) * h);
    for (int i = 1; i <= 5; ++i) regle((i + 33) * h);
    for (int i = 1; i <= 6; ++i) regle((i + 40) * h);
    for (int m = 1; m <= 12; ++m) {
        const QString t = QString::fromUtf8(MoisMajuscules[m]);
        const int x = xJour(15, m) - c.TextWidth(t) / 2;
        c.TextOut(x, 2 * h, t);
        c.TextOut(x, 48 * h, t);
    }

    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    const std::vector<TGroupe> groupes = Groupes();
    // The year's days scanned a month at a time, then each band drawn.
    constexpr int JoursTranche = 31;
    const int tranches = (n + JoursTranche - 1) / JoursTranche;
    const double total = tranches + 33.0;
    int fait = 0;
    // A band whose positions the library could not compute stops the graph: the picture is
    // blanked rather than left with curves made of nothing, and the box says why.
    auto continuer = [&] {
        if (recherche.Avancer(fait++ / total)) return true;
        if (!RechercheCalculable()) {
            marques.clear();
            c.Brush.Color = clWhite;
            c.Brush.Style = bsSolid;
            c.FillRect(TRect{0, 0, Image1->width(), Image1->height()});
            Image1->update();
        }
        return false;
    };
    // A band's label in black on white, in a cell as wide as the margin left of the frame: a
    // label written again (the last aspect met) first clears the one before, which may be wider.
    const int largeurEtiquette = E - 1 - x0;
    auto etiquette = [&](int x, int r, const QString& t) {
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.FillRect(TRect{x, r * h, x + std::max(largeurEtiquette, c.TextWidth(t)), r * h + h});
        c.TextOut(x, r * h, t);
    };
    // Every pair's passages over its aspects, every band to the frame's right side (the daily
    // ones stopped a day short, and an aspect exact between noon on 31 December and the next noon
    // was marked in no year). The bodies of a day are asked together, once each, into the table
    // the bands read as well: pair after pair over the year, every day's instant came back to the
    // library once for each pair, and its nutation and the Earth's place were computed again.
    TLieuxCalcul lieux;
    std::vector<TCourseAngle> courses;
    for (const TGroupe& g : groupes)
        for (const std::pair<int, int>& paire : g.paires) {
            courses.push_back([&lieux, a = paire.first, b = paire.second](double t) {
                const TLieuCorps la = lieux.Lieu(a, t), lb = lieux.Lieu(b, t);
                return TEtatAngle{lb.longitude - la.longitude, lb.vitesse - la.vitesse};
            });
        }
    std::vector<int32_t> aspectDe;
    const std::vector<double> cibles =
        CiblesAspects(std::vector<int32_t>(std::begin(AspectsGraphe), std::end(AspectsGraphe)), aspectDe);
    std::vector<std::vector<TPassageCible>> passages(courses.size());
    for (int jour = 0; jour < n; jour += JoursTranche) {
        if (!continuer()) return;
        const auto tranche = PassagesDesCourses(v + jour, 1, std::min(JoursTranche, n - jour), courses, cibles);
        for (size_t i = 0; i < courses.size(); ++i) passages[i].insert(passages[i].end(), tranche[i].begin(), tranche[i].end());
    }
    // Bands, and the columns of each that its colour covers.
    std::vector<std::vector<bool>> colore(47, std::vector<bool>(std::max(0, Image1->width()), false));
    for (size_t gi = 0; gi < groupes.size(); ++gi) {
        const TGroupe& g = groupes[gi];
        const double sw = g.lent ? k : P;
        for (size_t pi = 0; pi < g.paires.size(); ++pi) {
            if (!continuer()) return;
            const auto [a, b] = g.paires[pi];
            const int r = g.premiereBande + static_cast<int>(pi);
            PolicePage(c, symboles, 7);
            const QString libelle = QString(QChar(64 + a)) + "-" + QChar(64 + b);
            etiquette(x0, r, libelle);
            etiquette(x0 + W + 5 * wA, r, libelle);
            for (int q = 1;; ++q) {
                const double B = v + (q - 1) * g.pas;
                if (g.lent ? B > G : B >= G - 1) break;
                const double la = lieux.Lieu(a, B).longitude, lb = lieux.Lieu(b, B).longitude;
                double R = NormaliserAngle(lb - la);
                if (R > Pi) R = 2 * Pi - R;
                for (int asp : AspectsGraphe) {
                    const double x = std::fabs(R - AnglesAspects[asp + 1]);
                    if (x > Orbes[asp]) continue;
                    // A step is all of one colour, its outline that of its inside: a fill.
                    c.Brush.Color = CouleurAspectEphemGraph2(asp, x, Orbes[asp]);
                    c.Brush.Style = bsSolid;
                    const int debut = X0 + Nint((q - 1) * sw), fin = X0 + Nint(q * sw);
                    c.FillRect(TRect{debut, r * h, fin, r * h + h});
                    for (int px = std::max(0, debut); px < std::min(fin, Image1->width()); ++px) colore[r][px] = true;
                    if (gi == 0)
                        etiquette(B <= v + 60 ? x0 : x0 + W + 5 * wA, r,
                                  QString(QChar(64 + a)) + QChar(186 + asp) + QChar(64 + b));
                    break;
                }
                c.Brush.Color = clWhite;
            }
        }
    }
    // The glyph of each aspect where it is exact.
    PolicePage(c, symboles, 7);
    c.Brush.Style = bsClear;
    const int s = c.TextWidth("s") / 2, dy = c.TextHeight("s") / 6;
    // A mark stands on its instant, unless a rule its band's colour leaves in view there, a side
    // of the frame or a mark already written in its band would run through its ink: then at the
    // nearest place along the year, within its own width, where none does.
    const QFontMetrics mesure(c.PoliceQt());
    std::vector<std::vector<std::pair<int, int>>> encres(47);  // each band's marks, as ink columns
    // A mark moved off its instant leaves a tick there, in the strip of its band above or below
    // every mark's ink (the taller of the two), so that the day stays read where no mark can stand.
    int hautEncre = h, basEncre = 0;
    for (int asp : AspectsGraphe) {
        const QRect e = mesure.tightBoundingRect(QString(QChar(186 + asp)));
        hautEncre = std::min(hautEncre, dy + mesure.ascent() + e.top());
        basEncre = std::max(basEncre, dy + mesure.ascent() + e.bottom());
    }
    const bool tickEnHaut = hautEncre - 1 > h - 1 - (basEncre + 1);
    const int tick0 = tickEnHaut ? 1 : basEncre + 2, tick1 = tickEnHaut ? hautEncre - 2 : h - 1;
    auto placerMarque = [&](int r, int voulu, const QString& glyphe) {
        const QRect encre = mesure.tightBoundingRect(glyphe);
        auto libre = [&](int x) {
            const int gauche = x + encre.left(), droite = x + encre.right();
            // The frame's sides cover the columns E - 1 to E and F - 2 to F - 1.
            if (gauche <= E || droite >= F - 2) return false;
            for (const auto& [xr, largeur] : regles)
                for (int px = xr - largeur / 2; px < xr - largeur / 2 + largeur; ++px)
                    if (px >= gauche && px <= droite && !colore[r][px]) return false;
            for (const auto& [u, w] : encres[r])
                if (u <= droite && gauche <= w) return false;
            return true;
        };
        const int place = [&] {
            for (int d = 0; d <= encre.width(); ++d)
                for (int x : {voulu + d, voulu - d})
                    if (libre(x)) return x;
            return voulu;
        }();
        encres[r].emplace_back(place + encre.left(), place + encre.right());
        c.TextOut(place, r * h + dy, glyphe);
        if (place != voulu && tick1 >= tick0) {
            c.Pen.Color = clBlack;
            c.Pen.Width = 1;
            c.MoveTo(voulu + s, r * h + tick0);
            c.LineTo(voulu + s, r * h + tick1 + 1);
        }
    };
    for (size_t gi : {4u, 1u, 2u, 3u, 0u}) {
        const TGroupe& g = groupes[gi];
        size_t premiere = 0;
        for (size_t gj = 0; gj < gi; ++gj) premiere += groupes[gj].paires.size();
        for (size_t pi = 0; pi < g.paires.size(); ++pi) {
            const int r = g.premiereBande + static_cast<int>(pi);
            std::vector<TPassageCible>& trouves = passages[premiere + pi];
            // An aspect a turn of the pair touches is reached and left within the minute: one mark.
            GarderUneLigneParEvenement(trouves, [&](const TPassageCible& p) { return aspectDe[p.cible]; },
                                       [](const TPassageCible& p) { return p.instant; });
            for (const TPassageCible& p : trouves) {
                const int asp = aspectDe[p.cible];
                const int x = xInstant(p.instant);
                placerMarque(r, x - s, QString(QChar(186 + asp)));
                marques.push_back({r, asp, x, p.instant});
            }
        }
    }
    Image1->update();
}

void TFormEphemGraph2::Copier(int hauteur)
{
    // A bitmap of exactly that size (the picture's own pixels; white beyond its edge).
    QImage copie(std::max(1, Nint(1.18 * W)), std::max(1, hauteur), QImage::Format_RGB32);
    copie.fill(Qt::white);
    QPainter p(&copie);
    p.drawImage(0, 0, Image1->Picture());
    p.end();
    QGuiApplication::clipboard()->setImage(copie);
}

void TFormEphemGraph2::BtnCopierClick() { Copier(Nint(1.1 * Hc)); }

void TFormEphemGraph2::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        Copier(Nint(1.08 * Hc));
        return;
    }
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}

void TFormEphemGraph2::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }
