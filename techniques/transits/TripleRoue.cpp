#include "TripleRoue.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Fenetres.h"
#include "techniques/commun/PasEntier.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImprimerTravail.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Image.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"
#include "techniques/commun/Touches.h"
#include "core/Angles.h"
#include "core/EtalerSecteurs.h"
#include "platform/CanvasEncombrement.h"

VESPRA_FENETRE(TFormTripleRoue);

namespace {

// The lines through the wheel's centre, as angles on the surface: the natal house axes and the
// progressed Ascendant's and MC's hands.
std::vector<double> LignesTripleRoue(double depart)
{
    std::vector<double> lignes;
    for (int i = 1; i <= 12; ++i) lignes.push_back(Cuspides[i] + depart);
    lignes.push_back(CuspidesRadix[1] + depart);
    lignes.push_back(CuspidesRadix[10] + depart);
    return lignes;
}

constexpr double JoursAnneeTripleRoue = 365.2421988;
// The panel's width along the window's right edge.
constexpr int LargeurPanneauTripleRoue = 224;
}  // namespace

TProgression CalculerProgression(double jourNatal, double eqTempsNatal, double age, double longitudeHeures,
                                 double latitude)
{
    const double n = static_cast<double>(Trunc(age)), frac = age - n;
    const double delta = eqTempsNatal - CalculerEquationDuTemps(jourNatal + n);
    const double P = jourNatal + n + delta / 24;
    // The meridian of the progressed day at the birth place, and of the next day at the same
    // hour: it advances evenly over the year between them (about a degree), and the angles are
    // the library's for the meridian reached, under the true obliquity of that moment. The
    // Ascendant is far from even in the meridian: read between the two days' Ascendants it
    // strays by up to a minute of arc at 60 degrees of latitude.
    const double lieu = longitudeHeures * 15;
    const double ramc0 = RamcApparent(P, lieu);
    const double ramc = Normaliser360(ramc0 + Normaliser360(RamcApparent(P + 1, lieu) - ramc0) * frac);
    TProgression r;
    r.JourProgresse = P + frac;
    AnglesArmc(ramc * DegVersRad, latitude * DegVersRad, ObliquiteVraie(r.JourProgresse), r.Ascendant, r.MC);
    return r;
}

void ImprimerPetitZodiaque(int xc, int yc, int r1, int r2, float Start, int TaillePolice)
{
    TCanvas& c = Printer().Canvas();
    const int w = r2 - r1;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = TaillePolice;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    const int demi = c.TextWidth("A") / 2;
    auto lettres = [&](bool surFond) {
        for (int i = 0; i < 12; ++i) {
            const QPoint p = PointRoue(xc, yc, r1 + Round(0.4 * w), Start + (15 + 30 * i) * DegVersRad);
            if (surFond) {
                c.Font.Color = clBlack;
                c.Brush.Style = bsClear;
            } else {
                // On the white disc that covers the wheel's axes: written on its white.
                c.Font.Color = ImpressionCouleur ? CouleurGlypheSigneImpression[i % 4] : clBlack;
                c.Brush.Style = bsSolid;
                c.Brush.Color = clWhite;
            }
            c.TextOut(p.x() - demi, p.y() - demi, CarAnsi(static_cast<unsigned char>('a' + i)));
        }
    };
    auto graduations = [&] {
        for (int d = 5; d <= 355; d += 5) {
            const int debut = r2 - Round((d % 10 == 0 ? 0.3 : 0.2) * w);
            LigneRadiale(c, xc, yc, debut, r2, Start + d * DegVersRad);
        }
    };
    auto disqueCentral = [&] {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.Ellipse(xc - r1, yc - r1, xc + r1, yc + r1);
    };
    if (FondsSignesColores) {
        for (int i = 0; i < 12; ++i) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = ImpressionCouleur ? CouleurFondSigneImpression[i % 4] : clWhite;
            const QPoint a = PointRoue(xc, yc, r2, Start + 30 * i * DegVersRad);
            const QPoint b = PointRoue(xc, yc, r2, Start + 30 * (i + 1) * DegVersRad);
            c.Pie(xc - r2, yc - r2, xc + r2, yc + r2, a.x(), a.y(), b.x(), b.y());
        }
        lettres(true);
        graduations();
        disqueCentral();
    } else {
        c.Ellipse(xc - r2, yc - r2, xc + r2, yc + r2);
        lettres(false);
        graduations();
        for (int i = 0; i < 12; ++i) LigneRadiale(c, xc, yc, r2, r1, Start + 30 * i * DegVersRad);
        disqueCentral();
    }
    c.Brush.Style = bsClear;
    c.Ellipse(xc - 2, yc - 2, xc + 2, yc + 2);
}

// --- The window --------------------------------------------------------------------------------

TFormTripleRoue::TFormTripleRoue(QWidget* parent) : QWidget(parent, Qt::Window), Natal(SeparationGlyphes(8.5))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormTripleRoue");
    setWindowTitle("Triple roue");
    Image1 = new TImage(this);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* grille = new QGridLayout(Panel1);
    auto champ = [&](const QString& masque) {
        auto* e = new QLineEdit(Panel1);
        e->setInputMask(masque);
        QFont f("Courier New", 10);
        f.setBold(true);
        e->setFont(f);
        e->setStyleSheet("color: red");
        return e;
    };
    MaskEditDate = champ("99.99.0000;_");
    MaskEditHeure = champ("90\\h00;_");
    grille->addWidget(new QLabel("Date ", Panel1), 0, 0);
    grille->addWidget(MaskEditDate, 0, 1, 1, 3);
    grille->addWidget(new QLabel("Heure ", Panel1), 1, 0);
    grille->addWidget(MaskEditHeure, 1, 1, 1, 3);
    auto bouton = [&](const QString& t) { return Bouton(t, "", Panel1, 28); };
    BitBtn1 = bouton("+");
    BitBtn2 = bouton("-");
    BitBtn4 = bouton("+");
    BitBtn3 = bouton("-");
    grille->addWidget(BitBtn2, 2, 1);
    grille->addWidget(new QLabel("1 an", Panel1), 2, 2, Qt::AlignCenter);
    grille->addWidget(BitBtn1, 2, 3);
    grille->addWidget(BitBtn3, 3, 1);
    grille->addWidget(new QLabel("1 mois", Panel1), 3, 2, Qt::AlignCenter);
    grille->addWidget(BitBtn4, 3, 3);
    grille->addWidget(new QLabel("Date et heure de la progression ", Panel1), 4, 0, 1, 4);
    auto edit = [&] {
        auto* e = new QLineEdit(Panel1);
        e->setEnabled(false);
        QFont f("Arial", 9);
        f.setItalic(true);
        e->setFont(f);
        return e;
    };
    Edit1 = edit();
    grille->addWidget(Edit1, 5, 0, 1, 4);
    grille->addWidget(new QLabel("Age", Panel1), 6, 0, 1, 4);
    EditAge = edit();
    grille->addWidget(EditAge, 7, 0, 1, 4);
    auto* groupe = new QVBoxLayout;
    Actualiser_ = new QPushButton("Actualiser", Panel1);
    Maintenant_ = new QPushButton("Maintenant", Panel1);
    Imprimer_ = new QPushButton("Imprimer", Panel1);
    Fermer_ = new QPushButton("Fermer", Panel1);
    for (QPushButton* b : {Actualiser_, Maintenant_, Imprimer_, Fermer_}) groupe->addWidget(b);
    grille->addLayout(groupe, 8, 0, 1, 4);
    grille->setRowStretch(9, 1);

    const int tags[4] = {0, 1, 2, 3};
    QPushButton* pas[4] = {BitBtn1, BitBtn2, BitBtn4, BitBtn3};
    for (int i = 0; i < 4; ++i) {
        const int tag = tags[i];
        connect(pas[i], &QPushButton::clicked, this, [this, tag] {
            ProtegerAction([&] { ActionEntiere(this, [&] { BitBtn1Click(tag); }, JourTransit); });
        });
    }
    connect(Actualiser_, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Actualiser(); }); });
    connect(Maintenant_, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Maintenant(); }); });
    connect(Imprimer_, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Imprimer(); }); });
    connect(Fermer_, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

void TFormTripleRoue::FormCreate()
{
    const QRect zone = ZoneSousLaMarge(this);
    const int W = zone.width(), H = zone.height();
    setGeometry(zone);
    Panel1->setGeometry(W - LargeurPanneauTripleRoue, 0, LargeurPanneauTripleRoue, H);
    Image1->setGeometry(0, 0, W - LargeurPanneauTripleRoue, H);
    Image1->SetSize(W - LargeurPanneauTripleRoue, H);
    {
        QFontMetrics m(MaskEditDate->font());
        MaskEditDate->setFixedWidth(11 * m.horizontalAdvance('A'));
    }
    // A user's window keeps the panel whole beside a picture of some room.
    setMinimumSize(LargeurPanneauTripleRoue + Panel1->minimumSizeHint().height() / 2,
                   Panel1->minimumSizeHint().height());
    CanvasDessin = &Image1->Canvas();
    JourNatal = JourJulien;
    EqTempsNatal = static_cast<float>(CalculerEquationDuTemps(JourNatal));
    setWindowTitle(VersQ(Copy(TitreTheme + " : Natal + Progressions + Transits", 1, 70)));
    AngleDepart = static_cast<float>(M_PI - Positions[11][6]);
    MesurerRoue();

    MomentPresent();
    DateTextToJd();
    Calculer(5);
    AfficherPositions();
    show();
    // Each new size of the picture draws the last action's wheel again at that size.
    Image1->OnResize = [this] { RedessinerImage(); };
}

void TFormTripleRoue::MesurerRoue()
{
    // The picture's smaller side: a tall picture keeps the outer ring inside it too.
    const double D = std::min(Image1->height(), Image1->width()) * 0.914 / 2;
    Rcopy = Round(D * 1.04);
    R11 = Round(D);
    R10 = Round(D * 0.917);
    R9 = Round(D * 0.8);
    R8 = Round(D * 0.792);
    R7 = Round(D * 0.708);
    R6 = Round(D * 0.6);
    R5 = Round(D * 0.5833);
    R4 = Round(D * 0.5);
    R3 = Round(D * 0.4395);
    R2 = Round(D * 0.375);
    R1 = Round(D * 0.2917);
    cx = Image1->width() / 2;
    cy = Image1->height() / 2;
}

void TFormTripleRoue::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The panel stays along the right edge, the picture takes the room left of it.
    Panel1->setGeometry(width() - LargeurPanneauTripleRoue, 0, LargeurPanneauTripleRoue, height());
    Image1->setGeometry(0, 0, std::max(1, width() - LargeurPanneauTripleRoue), height());
}

void TFormTripleRoue::RedessinerImage()
{
    MesurerRoue();
    DessinerRoue(Image1->Canvas(), Roue);
    Image1->update();
}

// The present moment of the machine's clock, in universal time, into the fields.
void TFormTripleRoue::MomentPresent()
{
    HorlogeDansChamps(*MaskEditDate, *MaskEditHeure);
}

bool TFormTripleRoue::DateTextToJd()
{
    double jd = 0;
    switch (LireMomentChamps(MaskEditDate->displayText().toStdString(), MaskEditHeure->text().toStdString(), jd)) {
    case TMomentLu::Lu: JourTransit = jd; return true;
    case TMomentLu::HeureRefusee: return true;  // the previous moment is drawn again
    default: return false;
    }
}

void TFormTripleRoue::NatalSelonReglages()
{
    TRadixSelonReglages natal = Natal;
    if (!natal.Actualiser()) return;
    // The reference's cusps are the natal ones until the progressed angles are written over two
    // of them: the wheel's houses read the chart's own.
    std::copy(CuspidesRadix, CuspidesRadix + 13, Cuspides);
    Natal = natal;
    AngleDepart = static_cast<float>(M_PI - Positions[11][6]);
}

void TFormTripleRoue::Calculer(float separation)
{
    NatalSelonReglages();
    PositionsTransits(separation);
}

void TFormTripleRoue::PositionsTransits(float separation)
{
    ColonneCalcul = 1;
    const double jdTT = JdUTVersJdTT(JourTransit);
    CalculerPlanetes(1, jdTT);
    CalculerAsteroides(1, jdTT);
    Positions[15][1] = 0;
    NbGlyphesExt = EtalerAstresTheme2(1, static_cast<float>(separation * DegVersRad));
}

void TFormTripleRoue::Actualiser()
{
    if (!DateTextToJd()) return;
    Calculer(5);
    AfficherPositions();
}

void TFormTripleRoue::Maintenant()
{
    MomentPresent();
    if (!DateTextToJd()) return;
    Calculer(5);
    AfficherPositions();
}

void TFormTripleRoue::BitBtn1Click(int Tag)
{
    static const double pas[4] = {JoursAnneeTripleRoue, -JoursAnneeTripleRoue, 30, -30};
    if (!ControlerJourEphemeride("Date", JourTransit + pas[Tag])) return;
    JourTransit += pas[Tag];
    MaskEditDate->setText(VersQ(JdVersDate(JourTransit)));
    if (!DateTextToJd()) return;
    Calculer(5);
    AfficherPositions();
}

void TFormTripleRoue::keyPressEvent(QKeyEvent* e)
{
    if (ToucheFenetreRoue(*this, e, "TechniquesSolaires.htm", Image1->Canvas(), cx, cy, Rcopy))
        return;
    QWidget::keyPressEvent(e);
}

// --- The wheel ---------------------------------------------------------------------------------

void TFormTripleRoue::AfficherPositions()
{
    TCanvas& c = *CanvasDessin;
    if (c.EstImprimante()) {
        DessinerRoue(c, CalculerRoue(true));
        return;
    }
    TRoueTriple roue = CalculerRoue(false);
    const double frac = AgeAnnees - static_cast<double>(Trunc(AgeAnnees));
    const QString moment = VersQ(EcrireInstant(JourProgresse, TDateInstant::Barres, ", ", THeureInstant::HM) + " (TU)");
    const QString age = QString::number(Trunc(AgeAnnees)) + " ans " + VersQ(FormaterEntierZeros(Trunc(frac * 12), 2)) + " mois";
    Roue = std::move(roue);
    Edit1->setText(moment);
    EditAge->setText(age);
    DessinerRoue(c, Roue);
    Image1->update();
}

TFormTripleRoue::TRoueTriple TFormTripleRoue::CalculerRoue(bool papier)
{
    AgeAnnees = (JourTransit - JourNatal) / JoursAnneeTripleRoue;
    const double L = SexaVersDecimal(TexteVersReel(FicheCourante.Long)) / 15;
    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    const TProgression pr = CalculerProgression(JourNatal, EqTempsNatal, AgeAnnees, L, LatitudeLieu);
    CuspidesRadix[10] = static_cast<float>(pr.MC);
    CuspidesRadix[1] = static_cast<float>(pr.Ascendant);
    // On paper the transits are those of the moment spread at 5°, and the progressed moment
    // has no equation-of-time correction.
    if (papier) PositionsTransits(5);
    TRoueTriple roue;
    roue.angleDepart = AngleDepart;
    roue.transits = TEtatTheme::Lire();
    roue.nbTransits = NbGlyphesExt;
    JourProgresse = papier ? JourNatal + (JourTransit - JourNatal) / JoursAnneeTripleRoue : pr.JourProgresse;
    ColonneCalcul = 1;
    const double progresseTT = JdUTVersJdTT(JourProgresse);
    CalculerPlanetes(1, progresseTT);
    Positions[15][1] = 0;
    CalculerAsteroides(1, progresseTT);
    NbGlyphesExt = EtalerAstresTheme2(1, static_cast<float>(6 * DegVersRad));
    roue.progresses = TEtatTheme::Lire();
    roue.nbProgresses = NbGlyphesExt;
    return roue;
}

void TFormTripleRoue::DessinerRoue(TCanvas& c, const TRoueTriple& roue)
{
    const bool papier = c.EstImprimante();
    // The tables as the natal and transit rings read them, whatever they hold now.
    const TEtatThemeGarde garde;
    const TGlobaleLeTempsDe<float> depart(AngleDepart, roue.angleDepart);
    roue.transits.Remettre();
    NbGlyphesExt = roue.nbTransits;
    int r[12] = {};
    int xc = cx, yc = cy;
    if (papier) {
        const int PW = Printer().PageWidth();
        const double f[12] = {0, 0.1333, 0.1714, 0.2, 0.2286, 0.2667, 0.2952, 0.3238, 0.3619, 0.39048, 0.419, 0.4571};
        for (int i = 1; i <= 11; ++i) r[i] = Round(PW * f[i]);
        yc = Round(PW * 1.2 / 2);
        xc = Round(PW / 2.0);
    } else {
        const int v[12] = {0, R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11};
        for (int i = 1; i <= 11; ++i) r[i] = v[i];
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFond;
        c.FillRect(Rect(0, 0, width(), height()));
    }
    const float a = AngleDepart;

    // Sign ring and the three circles.
    c.Pen.Color = papier ? clBlack : CouleurTrait;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Style = psSolid;
    if (papier) {
        ImprimerCouronneSignes(xc, yc, r[10], r[11], a, 10);
    } else {
        // The ring's circles drawn with the background's brush would be one disc of it over the
        // whole wheel, and every label would find no free place on it.
        c.Brush.Style = bsClear;
        DessinerCouronneSignes(c, xc, yc, r[10], r[11], a, 10);
    }
    c.Brush.Style = bsClear;
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Color = papier ? clBlack : clGray;
    for (int k : {1, 4, 7}) c.Ellipse(xc - r[k], yc - r[k], xc + r[k], yc + r[k]);
    CerclesAnneaux = {r[1], r[4], r[7], r[10]};

    // Natal house axes across the wheel.
    for (int i = 1; i <= 6; ++i) {
        const bool angle = i == 1 || i == 4;
        if (papier) {
            c.Pen.Color = angle && ImpressionCouleur ? clRed : clBlack;
            c.Pen.Width = angle ? 4 : 2;
        } else {
            c.Pen.Color = angle ? clRed : clGray;
            c.Pen.Width = angle ? 2 : 1;
        }
        Ligne(c, PointRoue(xc, yc, r[10], Cuspides[i] + a), PointRoue(xc, yc, r[10], Cuspides[i] + M_PI + a));
    }

    // Progressed Ascendant: an arrowhead and its hand.
    const TColor bleu = papier && !ImpressionCouleur ? clBlack : clBlue;
    const double asc = CuspidesRadix[1] + a, mc = CuspidesRadix[10] + a, d3 = 3 * DegVersRad;
    c.Pen.Color = bleu;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = bleu;
    const std::vector<QPoint> pointe = {PointRoue(xc, yc, r[4], asc), PointRoue(xc, yc, 0.92 * r[4], asc - d3),
                                        PointRoue(xc, yc, 0.95 * r[4], asc), PointRoue(xc, yc, 0.92 * r[4], asc + d3)};
    c.Polygon(pointe);
    c.Pen.Width = papier ? 4 : 2;
    Ligne(c, QPoint(xc, yc), PointRoue(xc, yc, r[4], asc));

    // The MC's half disc, drawn after the degrees: both shapes' outlines are kept off by every
    // degree label (a label beside a hand's tip touched its arrowhead).
    int q = 10;
    if (papier) {
        PolicePage(c, "Courier New", 8);
        q = Round(1.5 * c.TextWidth("A"));
    }
    const QPoint centreMC = PointRoue(xc, yc, r[4] - q, mc);
    PointesAiguilles.clear();
    for (size_t k = 0; k < pointe.size(); ++k) PointesAiguilles.emplace_back(pointe[k], pointe[(k + 1) % pointe.size()]);
    {
        const QRectF b(centreMC.x() - q, centreMC.y() - q, 2 * q, 2 * q);
        PointesAiguilles.insert(PointesAiguilles.end(), {QLineF(b.topLeft(), b.topRight()), QLineF(b.topRight(), b.bottomRight()),
                                                         QLineF(b.bottomRight(), b.bottomLeft()), QLineF(b.bottomLeft(), b.topLeft())});
    }

    // Their degrees.
    c.Brush.Color = papier ? clWhite : CouleurFond;
    PolicePage(c, "Courier New", papier ? 8 : 7, papier ? clBlack : CouleurTrait);
    const int Rl = Round(r[4] * 1.06), hx = c.TextWidth("01°") / 2, hy = c.TextHeight("1") / 2;
    BoitesDegresAxes.clear();
    for (double angle : {static_cast<double>(CuspidesRadix[1]), static_cast<double>(CuspidesRadix[10])}) {
        const QString t = VersQ(FormaterDegreSeul(angle / DegVersRad));
        // Beside the natal axes and circles, not over them: outside the middle circle the hands end
        // on, which ran through an Ascendant's degree written along the circle.
        const QPoint p = PlaceLibreHorsLignes(c, xc, yc, Rl, angle + a, hx, hy, t, LignesTripleRoue(a), {}, PointesAiguilles,
                                              r[4] + 2.0 * c.PixelsPerInch() / 96);
        c.TextOut(p.x() - hx, p.y() - hy, t);
        BoitesDegresAxes.emplace_back(p.x() - hx, p.y() - hy, c.TextWidth(t), c.TextHeight(t));
    }

    // Progressed MC: a half disc and its hand.
    c.Pen.Width = 1;
    c.Pen.Color = bleu;
    c.Brush.Style = bsSolid;
    c.Brush.Color = bleu;
    {
        const QPoint& C = centreMC;
        const QPoint p1 = PointRoue(C.x(), C.y(), q, mc - M_PI / 2), p2 = PointRoue(C.x(), C.y(), q, mc + M_PI / 2);
        c.Pie(C.x() - q, C.y() - q, C.x() + q, C.y() + q, p1.x(), p1.y(), p2.x(), p2.y());
    }
    c.Pen.Width = papier ? 4 : 2;
    Ligne(c, QPoint(xc, yc), PointRoue(xc, yc, r[4], mc));
    c.Pen.Width = 1;

    // Natal house numbers, inside their house, clear of the progressed angles' hands that cross it,
    // smaller where a hand leaves too little room beside it, down to the smallest size still read
    // (five points); between the natal ring and the page's small sign ring, drawn later inside it.
    if (papier) PolicePage(c, "Arial", 9, ImpressionCouleur ? clRed : clBlack);
    else PolicePage(c, "Courier New", 9, clRed);
    const std::vector<QLineF> aiguilles = {QLineF(QPoint(xc, yc), PointRoue(xc, yc, r[4], asc)),
                                           QLineF(QPoint(xc, yc), PointRoue(xc, yc, r[4], mc))};
    const int rayonNumeros = Round(0.85 * r[1]);
    for (int i = 1; i <= 12; ++i) {
        const QString n = QString::number(i);
        const double debut = Cuspides[i] + a, fin = Cuspides[i % 12 + 1] + a;
        std::optional<QPoint> p;
        QPoint versCoin;
        QRect encre;
        for (c.Font.Size = 9; c.Font.Size >= 5; --c.Font.Size) {
            const QFontMetrics mesures(c.PoliceQt());
            versCoin = QPoint(-c.TextWidth(n) / 2, -c.TextHeight(n) / 2);
            encre = mesures.tightBoundingRect(n).translated(versCoin + QPoint(0, mesures.ascent()));
            p = PlaceNumeralDansSecteur(c, xc, yc, rayonNumeros, debut, fin, encre, n, versCoin, {aiguilles}, 0.7 * r[1], r[1]);
            if (p) break;
        }
        if (!p) {
            c.Font.Size = 5;
            p = PlaceNumeralPresDuMilieu(c, xc, yc, rayonNumeros, debut, fin, encre, n, versCoin, 0.7 * r[1], r[1]);
        }
        // Without a box of the background: its ink a few pixels from a cusp or a hand, the box,
        // taller than the ink, would blank them.
        c.Brush.Style = bsClear;
        c.TextOut(p->x() + versCoin.x(), p->y() + versCoin.y(), n);
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = papier ? clWhite : CouleurFond;

    if (papier) {
        ImprimerPlanetesNatales(c, xc, yc, r[1], r[2], 11, a);
        ImprimerPlanetesTransit(c, xc, yc, r[7], r[8], 11, a, 1, 3);
    } else {
        DessinerPlanetesNatales(c, xc, yc, r[1], r[2], 11, CouleurTrait, CouleurFond, a);
        DessinerPlanetesTransit(c, xc, yc, r[7], r[9], 11, CouleurTrait, CouleurFond, a, 1, 3);
    }
    // The progressed ring, from the tables as the progressed bodies left them.
    roue.progresses.Remettre();
    NbGlyphesExt = roue.nbProgresses;
    if (papier) {
        ImprimerPlanetesTransit(c, xc, yc, r[4], r[5], 11, a, 1, 3);
        ImprimerPetitZodiaque(xc, yc, Round(r[1] * 0.5), Round(r[1] * 0.7), a, 8);
    } else {
        DessinerPlanetesTransit(c, xc, yc, r[4], r[6], 11, CouleurTrait, CouleurFond, a, 1, 3);
    }
}

void TFormTripleRoue::Anneau(TCanvas& c, int xc, int yc, int r1, int r2, int taille, bool natal, uint8_t indice1,
                             uint8_t indice2, bool papier)
{
    c.Pen.Width = papier ? 2 : 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = papier ? clBlack : CouleurTrait;
    PolicePage(c, VersQ(NomPoliceSymboles), taille);
    const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
    struct TGlyphe { uint8_t p; double lambda, alpha, vitesse; };
    std::vector<TGlyphe> glyphes;
    // The natal ring spreads its own glyphs about the chart's longitudes, as far apart as the
    // outer rings' glyphs are.
    float anglesNatals[NbPoints + 1];
    uint8_t pointsNatals[NbPoints + 1];
    PolicePage(c, "Courier new", 7);
    const double largeurDegre = c.TextWidth("00°") + 2;
    PolicePage(c, VersQ(NomPoliceSymboles), taille);
    const float separation = static_cast<float>(std::max(6 * DegVersRad, std::max(2.0 * hw + 2, largeurDegre) / std::max(r2, 1)));
    const int nNatals = natal ? EtalerAstresColonne(6, separation, anglesNatals, pointsNatals) : 0;
    for (int k = 1; k <= (natal ? nNatals : int(NbGlyphesExt)); ++k) {
        const uint8_t p = natal ? pointsNatals[k] : PointsGlyphesExt[k];
        if (p == 0) break;
        if (!natal && p == 15) continue;
        glyphes.push_back({p, Positions[p][natal ? 6 : indice1], (natal ? anglesNatals[k] : AnglesGlyphesExt[k]) + 0.0,
                           Positions[p][natal ? 5 : indice2]});
    }
    // The natal house axes run across every ring, and the progressed angles' hands across the
    // natal one: each glyph stands with its degree inside its own house, clear of those lines,
    // where the house has the room (written over them, on a box of the background, it cut them).
    {
        PolicePage(c, "Courier new", 7);
        const int lDegre = c.TextWidth("00°"), hDegre = c.TextHeight("0");
        PolicePage(c, VersQ(NomPoliceSymboles), taille);
        const double coinDegre = std::hypot(std::max(hw, lDegre - hw), std::max(hh, hDegre - hh));
        const double marge = std::max((std::hypot(hw, hh) + 2) / std::max(r2, 1),
                                      (coinDegre + 2) / std::max(r2 + 3 * hw, 1));
        std::vector<double> places, axes;
        for (const TGlyphe& g : glyphes) places.push_back(g.lambda);
        for (int i = 1; i <= 12; ++i) axes.push_back(Cuspides[i]);
        if (natal) {
            axes.push_back(CuspidesRadix[1]);
            axes.push_back(CuspidesRadix[10]);
        }
        if (!glyphes.empty() && EtalerEntreBarrieres(places, separation, axes, marge))
            for (size_t k = 0; k < glyphes.size(); ++k) glyphes[k].alpha = places[k];
    }
    auto couleurPoint = [&](uint8_t p) {
        return papier ? (ImpressionCouleur ? CouleurPointImpression[p] : clBlack) : CouleurPointEcran[p];
    };
    // Where a house is too crowded to hold its glyphs clear of its lines, each glyph and each
    // degree takes the nearest place where nothing is drawn yet: beside the axis, not on it.
    // A retrograde body's marker stands below and right of its glyph: the two take their place
    // together (a marker drawn after every glyph came on the next body's), and the degrees keep
    // off the markers as they keep off the glyphs.
    const int rayonRond = papier ? 5 : 2;
    const QPoint decalageRond(Round(2.4 * hw) - hw, Round(2.2 * hw) - hh);
    const QRect rond(decalageRond - QPoint(rayonRond, rayonRond), QSize(2 * rayonRond + 1, 2 * rayonRond + 1));
    std::vector<QLineF> ronds;
    const std::vector<double> lignes = LignesTripleRoue(AngleDepart);
    // What a label wanted at `angle` keeps off besides the lines through the centre: the markers
    // drawn so far and the circles that part the rings, about that angle.
    const auto traitsPres = [&](double angle) {
        std::vector<QLineF> traits = ronds;
        traits.insert(traits.end(), PointesAiguilles.begin(), PointesAiguilles.end());
        for (const int rayon : CerclesAnneaux)
            for (int d = -40; d < 40; d += 2)
                traits.emplace_back(PointRoue(xc, yc, rayon, angle + d * DegVersRad), PointRoue(xc, yc, rayon, angle + (d + 2) * DegVersRad));
        return traits;
    };
    for (const TGlyphe& g : glyphes) {
        const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[g.p]));
        QRect etendue(QPoint(-hw, -hh), QSize(std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre))));
        if (g.vitesse < 0) etendue |= rond;
        const QPoint P = PlaceLibreHorsLignes(c, xc, yc, r2, g.alpha + AngleDepart, hw, hh, lettre, lignes, etendue,
                                              traitsPres(g.alpha + AngleDepart));
        c.Pen.Color = papier ? clBlack : CouleurTrait;
        std::vector<QRect> evitees = BoitesDegresAxes;
        evitees.emplace_back(P.x() - hw, P.y() - hh, c.TextWidth(lettre), c.TextHeight(lettre));
        // The pointer turns to where its glyph stands.
        const double versGlyphe = std::atan2(-(P.y() - yc), P.x() - xc);
        LigneHorsBoites(c, PointRoue(xc, yc, r1, g.lambda + AngleDepart), PointRoue(xc, yc, r1 + 2 * hw, versGlyphe),
                        evitees, 1);
        PolicePage(c, VersQ(NomPoliceSymboles), taille, couleurPoint(g.p));
        c.Brush.Style = bsSolid;
        c.Brush.Color = papier ? clWhite : CouleurFond;
        c.TextOut(P.x() - hw, P.y() - hh, lettre);
        if (g.vitesse >= 0) continue;
        const TColor couleur = papier && !ImpressionCouleur ? clBlack : couleurPoint(g.p);
        c.Brush.Style = bsSolid;
        c.Brush.Color = couleur;
        const QPoint M = P + decalageRond;
        DessinerRond(c, M.x(), M.y(), rayonRond, couleur);
        const QRectF b = QRectF(rond.translated(P));
        ronds.insert(ronds.end(), {QLineF(b.topLeft(), b.topRight()), QLineF(b.topRight(), b.bottomRight()),
                                   QLineF(b.bottomRight(), b.bottomLeft()), QLineF(b.bottomLeft(), b.topLeft())});
    }
    PolicePage(c, "Courier new", 7, papier ? clBlack : CouleurTrait);
    c.Brush.Style = bsSolid;
    c.Brush.Color = papier ? clWhite : CouleurFond;
    for (const TGlyphe& g : glyphes) {
        const QString degre = VersQ(FormaterDegreSeul(g.lambda / DegVersRad));
        const QPoint P = PlaceLibreHorsLignes(c, xc, yc, r2 + 3 * hw, g.alpha + AngleDepart, hw, hh, degre, lignes, {},
                                              traitsPres(g.alpha + AngleDepart));
        c.TextOut(P.x() - hw, P.y() - hh, degre);
    }
    c.Brush.Style = bsSolid;
    c.Brush.Color = papier ? clWhite : CouleurFond;
}

void TFormTripleRoue::DessinerPlanetesNatales(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize,
                                              TColor, TColor, float)
{
    Anneau(OutPut, xc, yc, r1, r2, FontSize, true, 6, 5, false);
}

void TFormTripleRoue::DessinerPlanetesTransit(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, TColor,
                                              TColor, float, uint8_t Indice1, uint8_t Indice2)
{
    Anneau(OutPut, xc, yc, r1, r2, FontSize, false, Indice1, Indice2, false);
}

void TFormTripleRoue::ImprimerPlanetesNatales(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, float)
{
    Anneau(OutPut, xc, yc, r1, r2, FontSize, true, 6, 5, true);
}

void TFormTripleRoue::ImprimerPlanetesTransit(TCanvas& OutPut, int xc, int yc, int r1, int r2, int FontSize, float,
                                              uint8_t Indice1, uint8_t Indice2)
{
    Anneau(OutPut, xc, yc, r1, r2, FontSize, false, Indice1, Indice2, true);
}

// --- The printed page ----------------------------------------------------------------------------

void TFormTripleRoue::Imprimer()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait,
                                {.enCours = true,
                                 .entrer = [this] { CanvasDessin = &Printer().Canvas(); },
                                 .sortir = [this] { CanvasDessin = &Image1->Canvas(); }});
    if (!travail.Confirmee()) {
        CanvasDessin = &Image1->Canvas();
        return;
    }
    // The page is the wheel of the settings it is printed under, natal houses included.
    NatalSelonReglages();
    TCanvas& c = imprimante.Canvas();
    const int PW = imprimante.PageWidth();
    PolicePage(c, "Arial", 10, clBlack, fsBold);
    const int hA = c.TextHeight("A"), p = Round(1.2 * hA), x = 5 * c.TextWidth("A");
    c.Brush.Style = bsClear;
    c.TextOut(x, hA + p, VersQ(TitreTheme));
    c.TextOut(PW - c.TextWidth("Progressions et transitsxxxxx"), hA + p, "Progressions et transits");
    c.Font.Style = 0;
    c.TextOut(x, hA + 2 * p, "Thème de naissance");
    c.TextOut(x, hA + 3 * p, VersQ(LigneDateHeure));
    c.TextOut(x, hA + 4 * p, VersQ(FicheCourante.Ville));
    c.TextOut(x, hA + 5 * p, VersQ(CoordonneesTexte));
    const QString pour = "pour le " + MaskEditDate->text() + " à " + MaskEditHeure->text();
    c.TextOut(PW - c.TextWidth(pour + " TUxxxxx"), hA + 2 * p, pour + " TU");

    AfficherPositions();

    PolicePage(c, "Arial", 10, clBlack);
    c.Brush.Style = bsClear;
    const int R11p = Round(PW * 0.4571), cyp = Round(PW * 1.2 / 2);
    const int y0 = cyp + Round(R11p * 1.1);
    c.TextOut(x, y0, "Intérieur : Natal");
    c.TextOut(x, y0 + p, "Milieu : Progressions");
    c.TextOut(x, y0 + 2 * p, "Extérieur : Transits");
    EcrirePiedDePage(c, PW, y0, 4);
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = 3;
    const int w1 = c.TextWidth("1");
    c.Rectangle(x - 3 * w1, hA, PW - 3 * w1, y0 + 3 * p);
    travail.Terminer();
}
