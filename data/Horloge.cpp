/*
 * Shows the current chart as a clock whose moment the user moves by steps, with a mode that looks
 * for aspects to the Sun's mirror point. `Horloge`, a Julian day in Universal Time, drives it: a
 * button changes it, DateTextToJd has RecalculerHorloge fill the program's shared variables
 * (Positions, TempsSideral, FuseauHoraire and others), then PositionsNatales draws from them.
 * Calculation must therefore come before drawing, and a handler that moved `Horloge` puts it back
 * when the calculation stops. The drawing also leaves measures that the floating panel and the
 * clipboard copy use. Saving makes the moment the current chart and opens the entry window.
 */
#include "data/Horloge.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "drawing/EnTetePage.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Bureau.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "data/EnterData.h"


namespace {
constexpr float SeparationHorloge = SeparationGlyphes(6);  // 6 degrees
// Used when the clock hands its moment over as the current chart; the clock's own wheel uses
// SeparationHorloge.
constexpr float SeparationTheme = SeparationGlyphes(7.5);     // 7.5 degrees
constexpr double OrbeMiroir = 0.5 * DegVersRad;        // 0.5 degree

// Indexed by the planet numbers of Positions, 1 to 10; the empty entry 0 lets the number serve
// directly as index.
const char* const NomsPlanetes[11] = {"",        "Soleil",  "Lune",   "Mercure", "Vénus", "Mars",
                                      "Jupiter", "Saturne", "Uranus", "Neptune", "Pluton"};


// Folded angular distance, 0 to pi.
double DistanceHorloge(double a, double b)
{
    double d = std::fabs(NormaliserAngle(a - b));
    // The shorter way round the circle: 350 and 10 degrees are 20 degrees apart, not 340.
    return d > Pi ? 2 * Pi - d : d;
}

}  // namespace

TMomentEcritHorloge MomentLocalHorloge(double jourJulien)
{
    // FuseauHoraire is in hours and is added to Universal Time: a zone of 2 adds 2/24 of a day. It
    // must be up to date before this call.
    const double local = jourJulien + FuseauHoraire / 24;
    return {EcrireDateInstant(local, TDateInstant::Points, THeureInstant::HMS),
            EcrireHeureInstant(local, THeureInstant::HMS)};
}

std::string SuffixeFuseauHorloge(const std::string& fuseauTexte, double fuseau)
{
    if (fuseau == 0) return " (GMT)";
    // A negative zone text brings its own minus sign, so a blank takes the place of the plus:
    // "01.00.00" gives " (GMT+01.00.00)", "-05.00.00" gives " (GMT -05.00.00)".
    return std::string(" (GMT") + (fuseau >= 0 ? "+" : " ") + fuseauTexte + ")";
}

// Recomputes the sky for a Julian day in Universal Time at the place and zone of FicheCourante,
// and returns the local date and time as texts. The results go into shared variables, so whatever
// reads those afterwards sees the clock's moment.
TMomentEcritHorloge RecalculerHorloge(double jourJulien)
{
    LatitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Lat));
    float latitude = static_cast<float>(LatitudeLieu * DegVersRad);
    // An exact zero, at the equator, is replaced by a millionth of a radian, about 0.2 second of
    // arc, so that the house calculations below do not receive 0.
    if (latitude == 0) latitude = 1e-6f;
    LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
    // Has to come before MomentLocalHorloge, which reads FuseauHoraire to write the local time.
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);

    const TMomentEcritHorloge ecrit = MomentLocalHorloge(jourJulien);
    LigneDateHeure = ecrit.date + " à " + ecrit.heure + SuffixeFuseauHorloge(FicheCourante.Fuseau, FuseauHoraire);

    // Two time scales are in use: planets and asteroids are computed in Terrestrial Time, sidereal
    // time and houses from the Universal Time day.
    JourJulienTT = JdUTVersJdTT(jourJulien);
    TempsSideral = RamcApparent(jourJulien, LongitudeLieu);

    ColonneCalcul = 1;
    CalculerPlanetes(1, JourJulienTT);
    Obliquite = ObliquiteDegres * DegVersRad;
    CalculerAsteroides(1, JourJulienTT);

    // 0 means a chart without houses. PositionsNatales tests the same value before drawing houses
    // and axes.
    if (SystemeMaisons != 0) {
        const double ramc = TempsSideral * DegVersRad;
        CalculerMaisons(SystemeMaisons, jourJulien, latitude, Obliquite);
        CalculerPartDeFortune(latitude, ramc);
    }
    // Comes last because it spreads the glyphs from the positions just computed.
    EtalerAstresTheme1(SeparationHorloge);
    return ecrit;
}

TFormHorloge::TFormHorloge(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window also destroys it, so code that runs after close() must not count on its
    // members.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(TitreTheme + " \\ Horloge"));

    // The whole screen, frame included, so that the buttons stay visible.
    PlacerDansBureau(this, ZoneBureau());

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    Image1 = new TImage(this);
    Image1->setEnabled(false);
    disposition->addWidget(Image1, 1);

    Panel1 = new QWidget(this);
    auto* rangee = new QHBoxLayout(Panel1);
    rangee->setContentsMargins(4, 2, 4, 2);
    // The numbers are the tags PasDuTag turns into days, odd for forward and even for back. The
    // array's order is the order on screen, which is why 15 and 16 stand in the middle; a new pair
    // needs its two entries in that table as well.
    const struct {
        const char* legende;
        int plus, moins;
    } paires[] = {{"1 jour", 1, 2}, {"1 h", 3, 4},      {"10 min", 5, 6},  {"1 m", 7, 8},
                  {"1 s", 15, 16},  {"10 jrs", 9, 10}, {"30 jrs", 11, 12}, {"1 an", 13, 14}};
    for (const auto& paire : paires) {
        auto* colonne = new QVBoxLayout;
        colonne->setSpacing(1);
        for (int tag : {paire.plus, paire.moins}) {
            auto* b = new QPushButton(tag == paire.plus ? QStringLiteral("+") : QStringLiteral("-"), Panel1);
            b->setFixedSize(44, 22);
            // Without focus, a step button does not take the keyboard from the window when
            // clicked.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, tag] { PasClick(tag); });
            BoutonsPas[tag] = b;
            colonne->addWidget(b, 0, Qt::AlignHCenter);
            if (tag == paire.plus) {
                auto* l = new QLabel(QString::fromUtf8(paire.legende), Panel1);
                l->setAlignment(Qt::AlignCenter);
                colonne->addWidget(l);
            }
        }
        rangee->addLayout(colonne);
    }
    BtnRectif = new TBtnClr(QStringLiteral("Rectification"), Panel1);
    BtnRectif->SetColor(clLime);
    BtnRectif->setMinimumWidth(110);
    connect(BtnRectif, &QPushButton::clicked, this, [this] { BtnRectifClick(); });
    BtnReset = new QPushButton(QStringLiteral("Reset"), Panel1);
    connect(BtnReset, &QPushButton::clicked, this, [this] { BtnResetClick(); });
    ButtonEnregistrer = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), Panel1);
    ButtonEnregistrer->setToolTip(QStringLiteral("Enregistrer"));
    connect(ButtonEnregistrer, &QPushButton::clicked, this, [this] { ButtonEnregistrerClick(); });
    SpeedButton15 = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), Panel1);
    SpeedButton15->setToolTip(QStringLiteral("Qu'est-ce-que c'est ?"));
    connect(SpeedButton15, &QPushButton::clicked, this, [this] { SpeedButton15Click(); });
    SpeedButtonFermer = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), Panel1);
    SpeedButtonFermer->setToolTip(QStringLiteral("Fermer"));
    connect(SpeedButtonFermer, &QPushButton::clicked, this, &QWidget::close);
    Label5 = new QLabel(QStringLiteral("Cliquez sur un bouton au choix"), Panel1);
    rangee->addSpacing(10);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnRectif, BtnReset, ButtonEnregistrer, SpeedButton15,
                                                      SpeedButtonFermer})
        rangee->addWidget(w);
    rangee->addSpacing(10);
    rangee->addWidget(Label5);
    rangee->addStretch(1);
    disposition->addWidget(Panel1);

    // A child of the window that is not added to the layout: it floats over the picture, and
    // PlacerPanneauMiroir has to place it by hand.
    Panel2 = new QFrame(this);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    Panel2->setStyleSheet(QStringLiteral("QFrame { background: #F0F0F0; }"));
    auto* colonne2 = new QVBoxLayout(Panel2);
    RadioGroupPlanSymetrie = new QGroupBox(QStringLiteral("   Plan de symétrie    "), Panel2);
    auto* radios = new QVBoxLayout(RadioGroupPlanSymetrie);
    RadioMeridien = new QRadioButton(QStringLiteral("./. au méridien"), RadioGroupPlanSymetrie);
    RadioHorizon = new QRadioButton(QStringLiteral("./. à l'horizon"), RadioGroupPlanSymetrie);
    RadioMeridien->setChecked(true);
    radios->addWidget(RadioMeridien);
    radios->addWidget(RadioHorizon);
    colonne2->addWidget(RadioGroupPlanSymetrie);
    BtnValiderMiroir = new QPushButton(QStringLiteral("Ok"), Panel2);
    connect(BtnValiderMiroir, &QPushButton::clicked, this, [this] { BtnValiderMiroirClick(); });
    colonne2->addWidget(BtnValiderMiroir);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("background: #F0F0F0;"));
    Memo1->setPlainText(QStringLiteral("Avancez/reculez par pas de 1 minute \n"
                                       "pour voir quand un aspect au point-miroir\n"
                                       "du Soleil se forme.\n"
                                       "\n"
                                       "Seuls les aspects de conjonction, \n"
                                       "sextile, trigone, quinconce, opposition\n"
                                       "sont pris en compte.\n"
                                       "\n"
                                       "Si aucune aspect n'est visible après \n"
                                       "30 minutes, cliquez sur \"Reset\" puis faites \n"
                                       "tourner l'horloge dans l'autre sens."));
    Memo1->setMinimumSize(300, 190);
    colonne2->addWidget(Memo1);
    Panel2->adjustSize();
    Panel2->hide();
    Panel2->installEventFilter(this);

    // The picture's geometry is fixed once, from the window's size at opening.
    const int hauteurPanneau = Panel1->sizeHint().height();
    Image1->SetSize(width(), std::max(100, height() - hauteurPanneau));
    const int H = Image1->height(), W = Image1->width();
    // For a picture 1600 wide and 900 high: R1 = 180, R2 = 216, and the centre is at 1146, 450.
    // The wheel thus stands on the right and leaves the left to the texts and the panel.
    R1 = Arrondi(0.2 * H);
    R2 = Arrondi(1.2 * R1);
    CX = Arrondi(W - 2.1 * R2);
    CY = Arrondi(0.5 * H);

    // HorlogeInitiale is the moment that Reset goes back to.
    Horloge = HorlogeInitiale = JourJulien;
    LigneDateHeure = FicheCourante.Date + " à " + FicheCourante.Heure + FormaterSuffixeTU(JourJulien, FuseauHoraire);
    MajTextesMoment();
    // The first drawing uses the positions the current chart has left in the shared variables;
    // RecalculerHorloge runs from the first button on.
    PositionsNatales();
    show();
}

TFormHorloge::~TFormHorloge()
{
}

// With CanvasRemplace set, the same drawing code works on another canvas, and PositionsNatales
// then leaves the picture on screen without a refresh.
TCanvas& TFormHorloge::Canvas() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

void TFormHorloge::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The test covers a resize that comes before the constructor has made the panel.
    if (Panel2) PlacerPanneauMiroir();
}

// The panel is centred in the free space left of the wheel, under the texts of the top left
// corner and above the buttons, so that the mirror point and its aspects stay in sight while
// the clock turns.
void TFormHorloge::PlacerPanneauMiroir()
{
    Panel2->adjustSize();
    const QPoint origine = Image1 ? Image1->mapTo(this, QPoint(0, 0)) : QPoint();
    // HautLibre and GaucheRoue come from the last drawing, in the picture's coordinates, hence the
    // shift by `origine`. So the panel must be placed after a drawing.
    const int haut = HautLibre + origine.y();
    const int bas = Panel1 ? Panel1->y() : height();
    const int droite = GaucheRoue > 0 ? GaucheRoue + origine.x() : width();
    const int x = std::max(0, (droite - Panel2->width()) / 2);
    // With `haut` 200, `bas` 800 and a panel 300 high, the result is 350, the middle of the space.
    // If the panel is too tall for the space, the max in the move below gives priority to the
    // texts: the panel starts at `haut` and may run over the buttons.
    const int y = std::max(0, std::min(haut + (bas - haut - Panel2->height()) / 2, bas - Panel2->height()));
    Panel2->move(x, std::max(haut, y));
    Panel2->raise();
}

double TFormHorloge::PasDuTag(int tag)
{
    // Steps in days, indexed by tag; 1.1574e-5 is one second. The year is 365.242198 days and not
    // a calendar year, so a step of "1 an" also moves the clock time by nearly 5 h 49 min. A tag
    // outside 1 to 16 gives 0 and moves nothing.
    static const double pas[17] = {0,         1,          -1,          1.0 / 24,   -1.0 / 24,
                                   10.0 / 1440, -10.0 / 1440, 1.0 / 1440, -1.0 / 1440, 10,
                                   -10,       30,         -30,         365.242198, -365.242198,
                                   1.1574e-5, -1.1574e-5};
    return tag >= 1 && tag <= 16 ? pas[tag] : 0;
}

// The two texts are derived from `Horloge`, so this must follow a change of `Horloge`, including
// one that puts the old value back.
void TFormHorloge::MajTextesMoment()
{
    const TMomentEcritHorloge ecrit = MomentLocalHorloge(Horloge);
    DateLocale = ecrit.date;
    HeureLocale = ecrit.heure;
}

void TFormHorloge::PasClick(int tag)
{
    const double avant = Horloge;
    Horloge += PasDuTag(tag);
    MajTextesMoment();
    if (DateTextToJd()) return;
    // The clock stays on the last moment it could show.
    Horloge = avant;
    MajTextesMoment();
}

// Computes and draws the moment held in `Horloge`; despite its name it reads no text. False means
// the calculation was stopped and nothing drawn, and a caller that moved `Horloge` must then
// restore it.
bool TFormHorloge::DateTextToJd()
{
    // A moment whose sky the library cannot compute (a damaged ephemeris file) is not drawn: one
    // box names the file, and the tables and the dial keep the last moment shown.
    TMomentEcritHorloge ecrit;
    if (!ExecuterArreteSurEphemerideAbimee([&] { ecrit = RecalculerHorloge(Horloge); })) return false;
    DateLocale = ecrit.date;
    HeureLocale = ecrit.heure;
    PositionsNatales();
    return true;
}

// Redraws the whole picture from the shared positions, clearing it first. It also sets AngleDepart
// and Rc, and HautLibre and GaucheRoue for the panel, so DessinerMiroir, the panel's placing and
// the clipboard copy depend on it having run.
void TFormHorloge::PositionsNatales()
{
    TCanvas& c = Canvas();
    const TRect zone = c.ClipRect();
    const int W = zone.Right - zone.Left, H = zone.Bottom - zone.Top;
    const bool grandEcran = HauteurEcran() >= 600;

    // 1. Header.
    c.Brush.Color = CouleurFond;
    c.Brush.Style = bsSolid;
    c.FillRect(zone);
    c.Font = TFont();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Color = CouleurTrait;
    const int taille = grandEcran ? 10 : 8;
    c.Font.Size = taille;
    c.Brush.Style = bsClear;
    const int h = c.TextHeight("Ag");
    EcrireEnTetePage(c, EnTeteDuTheme(), 5, 0, h,
                     {.titre = taille, .lignes = taille, .titreGras = false, .couleur = CouleurTrait});
    // A Julian day plus 1.5, modulo 7, gives 0 for Sunday: 1 January 2000 at 0 h, day 2451544.5,
    // gives 2451546 and so 6, Saturday. The 1e-5, under a second, keeps a midnight that falls a
    // hair short from showing the day before.
    const int64_t jour = Trunc(Horloge + 1.5 + 1e-5 + FuseauHoraire / 24) % 7;
    // In C++ the remainder of a negative number is negative; adding 7 keeps the index between 0
    // and 6 for such days too.
    c.TextOut(5, 4 * h, NomsJours[(jour + 7) % 7]);

    // 2. Banner.
    c.Font.Size = 8;
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - c.TextWidth(QStringLiteral(" ") + banniere + QStringLiteral("  ")), H - 2 * c.TextHeight("Ag"),
              banniere);

    // 3. Atavic degree: the mirror about the MC of the planet nearest to it.
    const double mc = Positions[12][1];
    int proche = 1;
    double ecart = Pi;
    for (int p = 1; p <= 10; ++p) {
        const double d = DistanceHorloge(Positions[p][1], mc);
        // The strict comparison keeps the lower-numbered planet when two are equally near.
        if (d < ecart) {
            ecart = d;
            proche = p;
        }
    }
    // The reflection of a longitude about the MC: with the MC at 100 degrees and the planet at
    // 110, the mirror is at 90.
    const double miroir = NormaliserAngle(2 * mc - Positions[proche][1]);
    c.Font.Size = 10;
    const int h10 = c.TextHeight("Ag");
    {
        // The free space's top: under the mirror list's heading (Arial 11 at 10 lines of 10).
        const TFont avant = c.Font;
        c.Font.Size = 11;
        HautLibre = 10 * h10 + c.TextHeight("Ag") + 4;
        c.Font = avant;
    }
    const int a = c.TextWidth("A");
    // An estimate of the text width, thirty letters A, which gives both lines and the candidates
    // the same left edge.
    const int B = 30 * a;
    c.TextOut(CX - B / 2, h10,
              "Degré atavique  : " + FormaterLongitudeAbrege(miroir) + ", miroir de " + NomsPlanetes[proche]);
    c.TextOut(CX - B / 2, 2 * h10 + a, "Candidat planète atavique : ");

    // 4. Candidates: the other planets at the mirror's degree number.
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 11;
    const int s = c.TextWidth("A");
    const int t = c.TextHeight("A") / 2;
    // The whole degree within the sign: a mirror at 95.7 degrees gives 5, and a planet at 215.2
    // also gives 5 and is a candidate. Numbers are compared, not distances, so 5.9 and 6.0 do not
    // match.
    const int64_t degre = Trunc(miroir / DegVersRad) % 30;
    int k = 0;
    for (int p = 1; p <= 10; ++p) {
        if (p == proche || Trunc(Positions[p][1] / DegVersRad) % 30 != degre) continue;
        c.Font.Color = CouleurPointEcran[p];
        // `k` counts the glyphs already drawn, so the candidates stand side by side whatever their
        // planet numbers.
        c.TextOut(CX - B / 2 + s + (k + 10) * s, 2 * h10 + t, QString(QChar(64 + p)));
        ++k;
    }

    const bool avecMaisons = SystemeMaisons != 0;
    // 5. Angles.
    if (!Rectification && avecMaisons) {
        c.Font.Name = QStringLiteral("Courier New");
        c.Font.Size = 11;
        c.Font.Color = 0;
        const int q = grandEcran ? 6 : 0;
        c.TextOut(5, h10 * (q + 4), std::string("Domif.    : ") + NomSystemeMaisonsUtilise(SystemeMaisons));
        c.TextOut(5, h10 * (q + 5), "ARMC      : " + FormaterDegresEnTemps(TempsSideral));
        c.TextOut(5, h10 * (q + 6), "Asc.      : " + FormaterLongitudeAbrege(Positions[11][1]));
        c.TextOut(5, h10 * (q + 7), "M.C.      : " + FormaterLongitudeAbrege(mc));
    }

    // 6. Wheel.
    if (!avecMaisons) {
        R1 = Arrondi(0.15 * H);
        R2 = Arrondi(1.2 * R1);
    }
    // Every wheel element below is turned by this angle, taken from position 11, the Ascendant.
    // DessinerMiroir reads it too, so it must be set before the mirror is drawn.
    AngleDepart = AngleDepartTheme(Positions[11][1]);
    const TColor couleurMaisons = CouleurFond == 0 ? 0xFFFF00 : 0x0000FF;
    // The rings are built outwards from R2. With houses and R2 = 216: Rh = 248, Rp = 322, Rt = 364
    // and Rc = 382, the outer radius that the clipboard copy uses.
    const int Rh = avecMaisons ? Arrondi(1.15 * R2) : R2;
    const int Rp = Arrondi(1.3 * Rh), Rd = Arrondi(1.1 * Rh), Rq = Arrondi(1.25 * Rh);
    const int Rt = Arrondi(1.13 * Rp);
    Rc = Arrondi(1.05 * Rt);
    DessinerCouronneSignes(c, CX, CY, R1, R2, AngleDepart, 13);
    if (avecMaisons) DessinerMaisonsChiffrees(c, CX, CY, R2, Rh, 7, couleurMaisons, AngleDepart);
    // The glyphs start from the positions this clock shows, whatever another window left in the
    // glyph sets: the wheel then spreads them for its own glyph size.
    EtalerAstresTheme1(SeparationHorloge);
    DessinerPlanetesRoue(c, CX, CY, R2, Rd, Rq, Rh, Rp, 17, 0, clWhite, AngleDepart);
    // In rectification mode the ordinary aspects are left out, so that the lines to the mirror
    // point can be read.
    if (!Rectification) {
        DessinerGrilleAspects(c, CX, CY, R1, H, 0, 1, 1, 10, AngleDepart);
        if (AspectsAsteroides) DessinerAspectsAsteroides(c, CX, CY, R1, 1, 1, AngleDepart);
    }
    if (avecMaisons) DessinerAxes(c, CX, CY, Arrondi(0.95 * Rp), Rh, 10, AngleDepart, 1);
    c.Pen.Width = 1;
    EcrireDegresPlanetes(c, CX, CY, Rd, Rt, 9, CouleurTrait, couleurMaisons, CouleurFond, AngleDepart, 1);
    // The planets' degrees are the outermost texts, centred on the ring of radius Rt.
    GaucheRoue = CX - Rt - c.TextWidth("29°51") / 2 - c.TextWidth("A");

    // 7. The Sun's mirror point and the aspects planets make to it.
    if (Rectification) DessinerMiroir(c, h10);
    if (!CanvasRemplace) Image1->update();
}

void TFormHorloge::DessinerMiroir(TCanvas& c, int h10)
{
    // `Plan` is an index into Positions: 12 for the meridian, 11 for the horizon, as
    // BtnValiderMiroirClick sets it.
    const double P = Positions[Plan][1];
    const double soleil = Positions[1][1];
    // The axis lies halfway between the Sun and M: with the axis at 100 degrees and the Sun at 70,
    // M is at 130.
    const double M = NormaliserAngle(2 * P - soleil);
    auto point = [&](double l, double r) { return PointRoue(CX, CY, r, l + AngleDepart); };

    c.Font = TFont();
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 11;
    c.Font.Color = 0;
    c.Brush.Style = bsClear;
    c.TextOut(10, 10 * h10,
              Plan == 12 ? "Equidistances par rapport au méridien" : "Equidistances par rapport à l'horizon");
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    DessinerRond(c, CX, CY, 12, CouleurFond);

    c.Pen = TPen();
    c.Pen.Color = clRed;
    c.Pen.Style = psDot;
    auto ligne = [&](QPoint u, QPoint v) {
        c.MoveTo(u.x(), u.y());
        c.LineTo(v.x(), v.y());
    };
    // The three dotted lines join the Sun, the axis and the mirror point in a triangle that shows
    // the two equal distances.
    ligne(point(soleil, R1), point(P, R1));
    ligne(point(soleil, 0.98 * R1), point(M, 0.98 * R1));
    ligne(point(P, R1), point(M, 0.98 * R1));

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 8;
    const int g = Arrondi(1.3 * c.TextHeight("a"));
    static const int aspects[] = {1, 3, 4, 5, 6, 7, 9};  // 0, 45, 60, 90, 120, 135, 180 degrees
    int n = 0;
    // Starts at 2 because the Sun, planet 1, is the body being mirrored.
    for (int p = 2; p <= 10; ++p)
        for (int numero : aspects) {
            // With M at 130 degrees and a planet at 250.3, the distance is 120.3: that is 0.3 from
            // 120, within the half degree allowed, so the aspect is drawn.
            if (std::fabs(DistanceHorloge(Positions[p][1], M) - AnglesAspects[numero]) > OrbeMiroir) continue;
            c.Pen = TPen();
            c.Pen.Width = 2;
            ligne(point(M, 0.98 * R1), point(Positions[p][1], R1));
            c.Font.Size = 9;
            c.Font.Color = clRed;
            c.Brush.Color = clWhite;
            c.Brush.Style = bsSolid;
            c.TextOut(CX - 10, CY + n * g, CarAnsi(static_cast<unsigned char>(185 + numero)) + QStringLiteral(" ") +
                                               QString(QChar(64 + p)));
            // Counts the lines written, which sets the next one's height and, further down, that
            // of the clock time.
            ++n;
        }

    c.Pen = TPen();
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    // The discs come after the lines so that they cover the line ends.
    for (double l : {M, soleil}) {
        const QPoint q = point(l, 0.98 * R1);
        DessinerRond(c, q.x(), q.y(), 4, CouleurTrait);
    }
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    c.Font.Color = clRed;
    c.Brush.Color = clWhite;
    c.TextOut(CX - 20, CY - 20, FormaterLongitudeGlyphe(M));
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = 0;
    c.Brush.Style = bsClear;
    // Below the list of the mirror point's aspects, however long it is at this hour.
    c.TextOut(CX - c.TextWidth(HeureLocale) / 2, CY + std::max(2, n) * g, HeureLocale);
}

void TFormHorloge::BtnRectifClick()
{
    // The clock drawn in the new mode first: a drawing that fails leaves the mode, its panel and
    // its button as they were.
    Rectification = !Rectification;
    try {
        DateTextToJd();
    } catch (...) {
        Rectification = !Rectification;
        // The exception goes on to the caller once the mode is restored; the panel and button
        // lines below are then not reached.
        throw;
    }
    Panel2->setVisible(Rectification);
    // Placed after the drawing, which has just measured the free space.
    if (Rectification) PlacerPanneauMiroir();
    BtnRectif->SetColor(Rectification ? clRed : clLime);
    BtnRectif->setText(Rectification ? QStringLiteral("Annuler") : QStringLiteral("Rectification"));
}

void TFormHorloge::BtnValiderMiroirClick()
{
    // Takes effect at the redraw below: DessinerMiroir reads `Plan` to choose its axis and
    // heading.
    Plan = RadioHorizon->isChecked() ? 11 : 12;
    Panel2->hide();
    DateTextToJd();
}

void TFormHorloge::BtnResetClick()
{
    // Kept for the same undo as in PasClick, should the initial moment fail to compute.
    const double avant = Horloge;
    Horloge = HorlogeInitiale;
    MajTextesMoment();
    if (DateTextToJd()) return;
    Horloge = avant;
    MajTextesMoment();
}

void TFormHorloge::ButtonEnregistrerClick()
{
    std::string nom = FicheCourante.Nom;
    // `nom` is offered filled with the current name and receives the typed one. Cancelling, or a
    // name that is too long, returns before anything has changed.
    if (!SaisirTexte("Enregistrer le thème", "Entrez le Nom suivi d'une virgule et, éventuellement, du prénom", nom)) return;
    if (Length(nom) > 36) {
        AfficherMessage(TypeMessage::Information, "La longueur du nom + prénom ne peut  excéder 36 caractères");
        return;
    }
    TFicheClient fiche;
    fiche.Nom = nom;
    fiche.Cle = CleDeNom(nom);
    // The digits are taken by position, counted from 1, and the separators replaced by those of a
    // record: day 31, month 12, year 1999 give "31/12/1999"; 14, 05 and 09 give "14h05m09".
    fiche.Date = Copy(DateLocale, 1, 2) + "/" + Copy(DateLocale, 4, 2) + "/" + Copy(DateLocale, 7, 4);
    fiche.Heure = Copy(HeureLocale, 1, 2) + "h" + Copy(HeureLocale, 4, 2) + "m" + Copy(HeureLocale, 7, 2);
    fiche.Ville = FicheCourante.Ville;
    fiche.Lat = FicheCourante.Lat;
    fiche.Long = FicheCourante.Long;
    fiche.Fuseau = FicheCourante.Fuseau;
    // Place and zone were read from the old record above, so the replacement has to wait until
    // `fiche` is complete. The old comment is not carried over.
    FicheCourante = fiche;
    CalculerThemeCourant(SeparationTheme);
    TypeTheme = "Natal";
    // Read before close(), as the window is destroyed on closing and the entry window needs this
    // owner. No file is written here: the record goes to the entry window in modification mode.
    QWidget* proprietaire = parentWidget();
    close();
    OuvrirSaisie({TModeSaisie::Modification, {}}, proprietaire);
}

void TFormHorloge::SpeedButton15Click() { OuvrirAide("RectificationHeureNaissance.htm"); }

void TFormHorloge::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    if (e->matches(QKeySequence::Copy)) {
        // Copies the wheel and the strip above it at half size: with Rc = 382 and CY = 450, an
        // area of 764 by 832 becomes 382 by 416.
        CopierRectangleEchelle(Image1->Canvas(), Rect(CX - Rc, 0, CX + Rc, CY + Rc), Rc, (CY + Rc) / 2, 1.0f);
        return;
    }
    QWidget::keyPressEvent(e);
}

// A click on the mirror panel puts it away.
bool TFormHorloge::eventFilter(QObject* objet, QEvent* e)
{
    // Hiding the panel leaves the rectification mode on, so the mirror drawing stays. The event is
    // still passed on.
    if (objet == Panel2 && e->type() == QEvent::MouseButtonRelease) Panel2->hide();
    return QWidget::eventFilter(objet, e);
}

VESPRA_FENETRE(TFormHorloge);
