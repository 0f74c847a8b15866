/*
 * Shows the sky of a birth as seen from its place: a vertical disc with the horizon edge-on, on
 * which the ecliptic and, on request, the bodies turn with the sidereal time, beside a wheel of
 * the bodies' domitudes. Two pictures share one place in the window and take turns. The drawing
 * passes read the view's centre, radius and latitude, the sidereal angle `ArmcVue` and the clock
 * `InstantVue`; buttons and timer set the step and move the angle, then have the sky drawn again,
 * which moves the clock by the same step. The domitudes must be computed before their wheel is
 * drawn. Copying and printing first draw the sky again with captions.
 */
#include "VisualHorizon.h"
#include "drawing/EnTetePage.h"
#include "platform/Bureau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/AffSmpl.h"
#include "app/FenetreDeLaCommande.h"
#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/GIF.h"
#include "platform/Image.h"
#include "techniques/domitudes/Domitude.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Controles.h"
#include "techniques/localspace/LocalHor.h"
#include "core/Angles.h"
#include "platform/VersQ.h"


// Opened on the chart window its command was started from, which the command hands it.
static const bool enregistrementVisualHorizon =
    EnregistrerFenetre("TFormVisualHorizon", [](QWidget* proprietaire, const std::any& ouverture) -> QWidget* {
        // The pointer form of `any_cast` gives null when the opening carries something else, and
        // the window then opens without a chart window to take pictures from.
        const auto* commande = std::any_cast<TOuvertureFenetreTheme>(&ouverture);
        return new TFormVisualHorizon(proprietaire, commande ? commande->fenetre.data() : nullptr);
    });

namespace {

constexpr int CotePicture = 900;  // the pictures' side when the screen has the room
const char* const PageAideHorizon = "VisualHoriz.htm";


// Hour angle and altitude from the chart state's angles, the azimuth from the south westwards.
void HauteurAzimutVue(double armc, double phi, double alpha, double delta, double& h, double& A)
{
    double azimutNord = 0;
    AzimutHauteur(armc, phi, alpha, delta, azimutNord, h);
    // Half a turn changes the origin from north to south. A body due west has 270° from the north,
    // 450° after the addition and so 90° from the south, whose sine of 1 puts it at the right edge
    // of the disc.
    A = NormaliserAngle(azimutNord + Pi);
}

QPushButton* Bouton(QWidget* parent, const QString& texte, const QString& bulle = {})
{
    auto* b = new QPushButton(texte, parent);
    if (!bulle.isEmpty()) b->setToolTip(bulle);
    // The window's keys (space, F1, Esc) stay the window's: no button takes the focus.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Projects the sphere on the vertical east-west plane, looking south: the height on the picture is
// the sine of the altitude, and west is on the right. With xc = yc = 450 and R = 405, a body 45°
// high due west falls at (736, 164). The depth is dropped, so a northern and a southern point can
// share one pixel.
QPoint PointSphere(const TVueSphere& v, double armc, double alpha, double delta)
{
    double h = 0, A = 0;
    HauteurAzimutVue(armc, v.latitude, alpha, delta, h, A);
    return {v.xc + Arrondi(std::cos(h) * std::sin(A) * v.R), v.yc - Arrondi(std::sin(h) * v.R)};
}

// Converts a point of the ecliptic, taken at latitude zero, to right ascension and declination in
// radians. The sine and cosine of the obliquity are passed in because a single frame calls this
// some hundred times.
void EcliptiqueVersEquateur(double lambda, double sinEps, double cosEps, double& alpha, double& delta)
{
    // The arctangent covers only half a turn, so the sign of the cosine chooses the other half.
    // For a longitude of 150° and an obliquity of 23.44° it gives about -27.9°, and the added 180°
    // brings the right ascension to 152.1°.
    alpha = NormaliserAngle(std::atan(Tangente(lambda) * cosEps) + (std::cos(lambda) < 0 ? Pi : 0));
    delta = ArcSinus(std::sin(lambda) * sinEps);
}

// Builds the controls, sizes the pictures from what those controls leave, reads the chart into the
// view and draws the first sky; the domitudes are computed and drawn once the window is shown. The
// chart must already be the current one, since obliquity, sidereal time, latitude and instant are
// taken from the shared state here. `theme` may be null.
TFormVisualHorizon::TFormVisualHorizon(QWidget* parent, const TFormAffSmpl* theme) : QWidget(parent, Qt::Window)
{
    if (theme) {
        // The chart window's pictures are kept as members because they are needed much later, when
        // printing. Either one may be missing, and its member then stays null.
        if (theme->ImageDeclLong) equivalencesTheme_ = theme->ImageDeclLong->Picture();
        if (theme->ImageDeclin) declinaisonsTheme_ = theme->ImageDeclin->Picture();
    }
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormVisualHorizon");
    setWindowTitle(VersQ(TitreTheme + " - Perspective horizontale, etc."));
    setAutoFillBackground(true);
    NumeroImage = 0;
    // Set for the life of the window; closeEvent clears it again.
    RoueDomitudes = true;

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(2, 2, 2, 2);
    auto* milieu = new QHBoxLayout;
    racine->addLayout(milieu, 1);

    auto* groupe = new QWidget(this);
    auto* colonne = new QVBoxLayout(groupe);
    // The button's id is the body's number, 1 to 10, and id 0, the one without a glyph, stands for
    // no body. DessinerPlanetes reads the choice at each drawing to know whose daily path to
    // trace.
    RadioGroupPlanete = new QButtonGroup(groupe);
    QFont symboles(QStringLiteral("Vespra S"));
    symboles.setPointSize(12);
    for (int i = 0; i <= 10; ++i) {
        auto* b = new QRadioButton(i == 0 ? QString() : QString(QChar('A' + i - 1)), groupe);
        b->setFont(symboles);
        b->setFocusPolicy(Qt::NoFocus);
        RadioGroupPlanete->addButton(b, i);
        colonne->addWidget(b);
    }
    RadioGroupPlanete->button(0)->setChecked(true);
    milieu->addWidget(groupe, 0, Qt::AlignVCenter);

    auto* zone = new QGridLayout;
    Image1 = new TImage(this);
    Image2 = new TImage(this);
    // Both pictures lie in the same cell, so exactly one of them should be visible at a time. The
    // sky starts visible and the wheel hidden.
    zone->addWidget(Image1, 0, 0, Qt::AlignCenter);
    zone->addWidget(Image2, 0, 0, Qt::AlignCenter);
    Image2->hide();
    milieu->addLayout(zone, 1);

    Panel1 = new QWidget(this);
    auto* bas = new QHBoxLayout(Panel1);
    bas->setContentsMargins(2, 2, 2, 2);
    CheckBoxInclurePlanetes = new QCheckBox(QString::fromUtf8("Inclure planètes"), Panel1);
    CheckBoxInclurePlanetes->setFocusPolicy(Qt::NoFocus);
    // Each step is a pair of small arrows, forwards above and backwards below, beside its label.
    auto paire = [&](QPushButton*& avant, QPushButton*& arriere, const QString& libelle) {
        // The two button pointers come by reference, so this fills the window's own members. The
        // three calls below must therefore precede the table that collects those members for their
        // connections.
        auto* pile = new QVBoxLayout;
        pile->setSpacing(0);
        avant = Bouton(Panel1, QString::fromUtf8("▲"), libelle + QString::fromUtf8(" de plus"));
        arriere = Bouton(Panel1, QString::fromUtf8("▼"), libelle + QString::fromUtf8(" de moins"));
        for (QPushButton* b : {avant, arriere}) {
            b->setFixedSize(22, 14);
            pile->addWidget(b);
        }
        auto* ligne = new QHBoxLayout;
        ligne->setSpacing(2);
        ligne->addLayout(pile);
        ligne->addWidget(new QLabel(libelle, Panel1));
        return ligne;
    };
    BitBtnGO = Bouton(Panel1, QStringLiteral("GO"));
    ScrollBarVitesse = new QScrollBar(Qt::Horizontal, Panel1);
    // The value multiplies a step of a quarter of a degree per frame, so the fastest setting turns
    // the sky 1.25° per frame.
    ScrollBarVitesse->setRange(1, 5);
    ScrollBarVitesse->setValue(1);
    ScrollBarVitesse->setFixedWidth(90);
    ScrollBarVitesse->setFocusPolicy(Qt::NoFocus);
    SpinEditTailleGlyphe = new QSpinBox(Panel1);
    SpinEditTailleGlyphe->setRange(0, 30);
    SpinEditTailleGlyphe->setValue(15);
    ButtonCopier = Bouton(Panel1, QStringLiteral("Copier"));
    BtnPrint = Bouton(Panel1, QStringLiteral("Imprimer"), QStringLiteral("Imprimer"));
    BtnDomitudes = Bouton(Panel1, QStringLiteral("Domitudes"), QStringLiteral("Domitudes"));
    Button2 = Bouton(Panel1, QStringLiteral("Reset"));
    SpeedButton1 = Bouton(Panel1, QStringLiteral("Aide"), QStringLiteral("Aide"));
    SpeedButtonFermer = Bouton(Panel1, QStringLiteral("Fermer"), QStringLiteral("Fermer"));
    Edit2 = new QLineEdit(Panel1);
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit2->setFixedWidth(Edit2->fontMetrics().horizontalAdvance(QStringLiteral("00h00m00s")) + 16);
    bas->addWidget(CheckBoxInclurePlanetes);
    bas->addLayout(paire(BtnPlus1H, BtnMoins1H, QStringLiteral("1 h")));
    bas->addLayout(paire(SpeedButton7, SpeedButton8, QStringLiteral("10 min")));
    bas->addLayout(paire(SpeedButton5, SpeedButton6, QStringLiteral("1 m")));
    bas->addWidget(BitBtnGO);
    bas->addWidget(new QLabel(QStringLiteral("Vitesse :"), Panel1));
    bas->addWidget(ScrollBarVitesse);
    bas->addWidget(new QLabel(QStringLiteral("Taille glyphes"), Panel1));
    bas->addWidget(SpinEditTailleGlyphe);
    bas->addWidget(Edit2);
    for (QPushButton* b : {ButtonCopier, BtnPrint, BtnDomitudes, Button2, SpeedButton1, SpeedButtonFermer})
        bas->addWidget(b);
    bas->addStretch(1);
    racine->addWidget(Panel1);

    Timer1 = new QTimer(this);
    // The first frame comes a second after the start; Timer1Timer then shortens the interval to 20
    // ms.
    Timer1->setInterval(1000);

    // Tags 3 to 8: one hour, ten minutes, one minute, each forwards then backwards.
    QPushButton* const etapes[6] = {BtnPlus1H, BtnMoins1H, SpeedButton7, SpeedButton8, SpeedButton5, SpeedButton6};
    // The tag k + 3 is the index into the step table of BtnPlus1HClick: k = 0 gives tag 3, an hour
    // forwards, and k = 5 gives tag 8, a minute backwards. The order of the table above must match
    // it.
    for (int k = 0; k < 6; ++k)
        connect(etapes[k], &QPushButton::clicked, this, [this, k] { ProtegerAction([&] { BtnPlus1HClick(k + 3); }); });
    connect(BitBtnGO, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BitBtnGOClick(); }); });
    // The animation's frames are actions as its buttons are. The timer waits while a frame runs, so
    // that the box of a frame that failed meets no next frame failing in the same way; the
    // animation then stops.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        // Stays false when the frame is left by an exception, because the assignment after
        // Timer1Timer is then never reached.
        bool fait = false;
        ProtegerAction([&] {
            Timer1Timer();
            fait = true;
        });
        if (fait)
            Timer1->start();
        else
            ArreterAnimation();
    });
    // Connected after the initial value was set, because the handler starts the timer and would
    // otherwise set the sky turning as soon as the window opens.
    connect(ScrollBarVitesse, &QScrollBar::valueChanged, this, [this] { ScrollBarVitesseChange(); });
    connect(Button2, &QPushButton::clicked, this, [this] { ProtegerAction([&] { Button2Click(); }); });
    connect(ButtonCopier, &QPushButton::clicked, this, [this] { ProtegerAction([&] { ButtonCopierClick(); }); });
    connect(BtnDomitudes, &QPushButton::clicked, this, [this] { ProtegerAction([&] { BtnDomitudesClick(); }); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnPrintClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [] { OuvrirAide(PageAideHorizon); });
    connect(SpeedButtonFermer, &QPushButton::clicked, this, [this] { close(); });
    connect(CheckBoxInclurePlanetes, &QCheckBox::clicked, this,
            [this] {
                AfficherHeureVue();
                // The picture shown changes at once, not at the next frame, which a stopped
                // animation never draws.
                LancerMouvement(false);
            });

    // The pictures are square and as large as the screen leaves them under the window's title
    // bar, 900 pixels at most.
    const QRect ecran = ZoneBureau();
    // The window takes the desktop's size first, so that the client area measured below is the one
    // of a window that large.
    setGeometry(ecran);
    // The client area the window's frame leaves on the desktop, less the bottom panel, the
    // layout's margins and spacing: a taller picture ran under the panel's controls.
    const QRect client = ClientBureau(this);
    // Takes the smallest of three limits, and never less than 100. The 4 is the layout's top and
    // bottom margins, and a spacing left to the style reads as -1, hence the floor at 0. With a
    // client height of 700, a panel of 40 and a spacing of 6, the height allows 700 - 40 - 4 - 12
    // - 8 = 636 pixels.
    const int cote = std::max(
        100, std::min({CotePicture,
                       client.height() - Panel1->sizeHint().height() - 4 - 2 * std::max(0, racine->spacing()) - 8,
                       ecran.width() - groupe->sizeHint().width() - 12}));
    for (TImage* image : {Image1, Image2}) {
        image->setFixedSize(cote, cote);
        image->SetSize(cote, cote);
    }

    sinEps = std::sin(Obliquite);
    cosEps = std::cos(Obliquite);
    // The record holds the latitude as text in degrees and minutes, so 48.51 means 48°51' and
    // becomes 48.85° before the conversion to radians.
    Vue.latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // An exact zero is replaced by an angle far too small to move a point by a pixel, so that no
    // formula fed with the view's latitude meets a zero.
    if (Vue.latitude == 0) Vue.latitude = 1e-10;
    // The sidereal time is held in degrees, the view's angle in radians.
    ArmcVue = TempsSideral * DegVersRad;
    Vue.xc = cote / 2;
    Vue.yc = cote / 2;
    // The disc takes 90% of the side: 405 pixels of radius on a picture of 900 leave 45 around it
    // for the letters of east and west and the meridian's caption.
    Vue.R = Arrondi(0.45 * cote);
    PasAnimation = 0.25 * DegVersRad;
    LancerMouvement();

    Edit2->setText(VersQ(FicheCourante.Heure));
    FuseauHoraire = FuseauLieuVersHeures(FicheCourante.Fuseau, FicheCourante.Long);
    // The Julian day is in universal time and the zone in hours, so a zone of +1 adds 1/24 of a
    // day. The clock of this window therefore shows the birth's local time.
    InstantDepart = JourJulien + FuseauHoraire / 24;
    // Set after the first drawing above, so that whatever that drawing did to the clock is dropped
    // and the view starts at the birth.
    InstantVue = InstantDepart;

    // The client area its pictures were sized for: a window maximized by a window manager that
    // gives it less (or a screen the desktop's panels share) had its bottom panel over them.
    setGeometry(client);
    show();
    // These two calls must come before DessinerDomitudes, which reads `SphereDomitudes` and the
    // domitudes held in column 7 of `Positions`.
    SphereDomitudes = SphereDomitudeCourante(1);
    TFormDomitude::CalculerDomitudes(SphereDomitudes);
    DessinerDomitudes();
    AfficherHeureVue();
    setFocus();
    // Beyond the polar circles the domitude wheel's semi-arcs are not the chart's houses: said once.
    const std::string raison = RaisonDomitudesDemiArcPolaires();
    if (!raison.empty()) AfficherMessage(TypeMessage::Information, raison);
}

TFormVisualHorizon::~TFormVisualHorizon()
{
}

void TFormVisualHorizon::AfficherHeureVue()
{
    Edit2->setText(VersQ(EcrireHeureInstant(InstantVue, THeureInstant::HMS)));
}

std::string TFormVisualHorizon::CheminImage(int num)
{
    // Number 3 gives "Horizon 3.GIF". The numbers start again at 1 after a reset, so the same
    // names come back.
    return (std::filesystem::path(RepertoireProgramme) / "Images" / ("Horizon " + std::to_string(num) + ".GIF"))
        .string();
}

// Wipes the picture and draws the bare sphere, so it has to come first in any frame. The horizon
// and the meridian are both seen edge-on from this side, which is why each is a straight line.
void TFormVisualHorizon::DessinerSphere(TCanvas& c)
{
    const int W = Image1->Picture().width(), H = Image1->Picture().height();
    const int xc = Vue.xc, yc = Vue.yc, R = Vue.R;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, W, H));
    c.Pen.Color = clGray;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Color = clWhite;
    DessinerRond(c, xc, yc, R, clWhite);
    c.Brush.Style = bsClear;
    c.Pen.Color = clLime;
    Ligne(c, xc - R, yc, xc + R, yc);
    c.Pen.Color = clFuchsia;
    Ligne(c, xc, yc - R, xc, yc + R);
}

void TFormVisualHorizon::DessinerEcliptique(TCanvas& c)
{
    c.Pen.Color = clRed;
    std::vector<QPoint> ecliptique;
    double alpha = 0, delta = 0;
    // Steps of 5° with 360° included make 73 points, the last one on the first, which closes the
    // curve. The halves in front of and behind the observer are both drawn.
    for (int l = 0; l <= 360; l += 5) {
        EcliptiqueVersEquateur(l * DegVersRad, sinEps, cosEps, alpha, delta);
        ecliptique.push_back(PointSphere(Vue, ArmcVue, alpha, delta));
    }
    c.Polyline(ecliptique);
}

// Draws a whole frame from the present `ArmcVue`, which the caller has to move beforehand; here
// only the clock moves, and only if `avancer` is set. The clock follows `PasAnimation`: 15° over a
// full turn is 1/24 of a day, an hour, and 0.25° is a minute. Pass false to draw the same instant
// again.
void TFormVisualHorizon::LancerMouvement(bool avancer)
{
    TCanvas& c = Image1->Canvas();
    const int xc = Vue.xc, yc = Vue.yc, R = Vue.R;
    DessinerSphere(c);
    c.Pen.Color = clBlack;
    c.Pen.Style = psDot;
    // While the captions are written, the meridians stop at the edges of "Horizon", which stands
    // where it always has: they run on past it, not under its box.
    const QRect legende = AvecLegendes ? PlaceLegendeHorizon(c).adjusted(-2, -2, 2, 2) : QRect();
    // Each ellipse is the projection of the vertical circles at azimuth 5k° either side of the
    // meridian, all meeting at zenith and nadir. With R = 405 the half widths go from 35 pixels at
    // 5° to 403 at 85°; 90° would be the disc's own edge.
    for (int k = 1; k <= 17; ++k) {
        const int rk = Arrondi(R * std::sin(5 * k * DegVersRad));
        // The ellipse is tested against the caption at 720 places, half a degree of its parameter
        // apart.
        constexpr int n = 720;
        const auto point = [&](int i) {
            const double t = 2 * Pi * i / n;
            return QPoint(xc + Arrondi(rk * std::cos(t)), yc - Arrondi(R * std::sin(t)));
        };
        int debut = -1;
        // Looks for a first place inside the caption. Without captions the rectangle is empty and
        // contains no point, so `debut` stays -1 and the whole ellipse is drawn.
        for (int i = 0; i < n && debut < 0; ++i)
            if (legende.contains(point(i))) debut = i;
        if (debut < 0) {
            c.Ellipse(xc - rk, yc - R, xc + rk, yc + R);
            continue;
        }
        // The runs outside the caption, counter-clockwise from a point inside it.
        for (int i = debut; i < debut + n;) {
            while (i < debut + n && legende.contains(point(i % n))) ++i;
            // `i` may pass `n`, and the remainder brings it back on the ellipse: starting at 700,
            // the walk ends at 1419, which is place 699. Starting inside the caption ensures that
            // no visible run is cut in two at place 0.
            const int a = i;
            while (i < debut + n && !legende.contains(point(i % n))) ++i;
            // A run of one place would have the same point at both ends, and an empty one comes up
            // when the walk ends inside the caption. Neither defines an arc.
            if (i - a < 2) continue;
            const QPoint p = point(a % n), q = point((i - 1) % n);
            c.Arc(xc - rk, yc - R, xc + rk, yc + R, p.x(), p.y(), q.x(), q.y());
        }
    }
    c.Pen.Style = psSolid;
    DessinerEcliptique(c);
    double alpha = 0, delta = 0;
    c.Pen.Width = 2;
    // Twelve marks at the limits of the signs, vertical whatever the slope of the ecliptic there.
    // 360° is left out because it repeats 0°.
    for (int l = 0; l < 360; l += 30) {
        EcliptiqueVersEquateur(l * DegVersRad, sinEps, cosEps, alpha, delta);
        const QPoint p = PointSphere(Vue, ArmcVue, alpha, delta);
        Ligne(c, p.x(), p.y() - 10, p.x(), p.y() + 10);
    }
    c.Pen.Width = 1;
    c.Font.Name = QStringLiteral("Vespra");
    c.Font.Size = 10;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    const int dx = c.TextWidth("A") / 2, dy = c.TextHeight("A") / 2;
    // Each sign's glyph by the middle of its sign on the ecliptic, at the nearest place between
    // the meridians where no line runs on under its white box.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const TRect bord = c.ClipRect();
    const QRect cadre(bord.Left, bord.Top, bord.Width(), bord.Height());
    std::vector<QRect> prises;
    // The letters 'a' to 'l' are the glyphs of the signs, each aimed at the middle of its sign:
    // 15° for the first, 345° for the last. `prises` is handed to each placement along with the
    // wanted rectangle, which is centred on that point.
    for (int s = 0; s < 12; ++s) {
        EcliptiqueVersEquateur((30 * s + 15) * DegVersRad, sinEps, cosEps, alpha, delta);
        const QPoint p = PointSphere(Vue, ArmcVue, alpha, delta);
        const QString g(QChar('a' + s));
        const QRect place = PlacerEtiquetteDegagee(
            c, QRect(p.x() - dx, p.y() - dy, c.TextWidth(g), c.TextHeight(g)), prises, cadre, 10 * dy, true);
        c.TextOut(place.x(), place.y(), g);
    }
    c.Brush.Style = bsClear;
    // The clock turns with the sky: 15° an hour.
    if (avancer) InstantVue += PasAnimation / DeuxPi;
    AfficherHeureVue();
    if (CheckBoxInclurePlanetes->isChecked()) DessinerPlanetes(c);
    Image1->update();
}

// Draws the cardinal letters and the ten bodies, then the daily path of the chosen one, over a sky
// already drawn. The right ascensions and declinations stay those of the chart during the
// animation; only `ArmcVue` carries the bodies round.
void TFormVisualHorizon::DessinerPlanetes(TCanvas& c)
{
    const int xc = Vue.xc, yc = Vue.yc, R = Vue.R;
    c.Pen.Color = clBlue;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlue;
    DessinerRond(c, xc + R, yc, 4, clBlue);
    DessinerRond(c, xc - R, yc, 4, clBlue);
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 10;
    c.Font.Color = clBlue;
    c.TextOut(xc + R + 10, yc - 8, "W");
    c.TextOut(xc - R - 15, yc - 8, "E");

    c.Font.Name = QStringLiteral("Vespra");
    c.Font.Size = SpinEditTailleGlyphe->value();
    const int demi = c.TextWidth("A") / 2, hauteur = c.TextHeight("A");
    for (int i = 1; i <= 10; ++i) {
        double h = 0, A = 0;
        HauteurAzimutVue(ArmcVue, Vue.latitude, AscDroites[i], Declinaisons[i], h, A);
        const QPoint p = PointSphere(Vue, ArmcVue, AscDroites[i], Declinaisons[i]);
        const TColor couleur = CouleurPointImpression[i];
        c.Pen.Color = couleur;
        c.Brush.Style = bsSolid;
        c.Brush.Color = couleur;
        DessinerRond(c, p.x(), p.y(), 4, couleur);
        c.Brush.Color = clWhite;
        c.Font.Color = couleur;
        // The glyph goes away from the horizon: under the dot for a body that is down, above it
        // for one that is up. The altitude computed above serves only this choice. The letter
        // follows from the number, 1 giving 'A', as on the selection buttons.
        c.TextOut(p.x() - demi, h < 0 ? p.y() + 2 * hauteur : p.y() - 2 * hauteur, QString(QChar(64 + i)));
    }
    const int i = RadioGroupPlanete->checkedId();
    // Id 0 and the -1 Qt returns when nothing is checked both mean that no path is wanted.
    if (i >= 1 && i <= 10) {
        const double delta = Declinaisons[i], phi = Vue.latitude;
        const QPoint p = PointSphere(Vue, ArmcVue, AscDroites[i], delta);
        c.Pen.Color = CouleurPointImpression[i];
        c.Brush.Style = bsClear;
        Ligne(c, xc, yc, p.x(), p.y());
        // Altitudes at the two passages of the meridian, which bound the daily circle in height.
        // At latitude 48.85° a declination of 20° gives 61.15° at the upper passage and -21.15° at
        // the lower one.
        const double haut = ArcSinus(std::cos(delta) * std::cos(phi) + std::sin(delta) * std::sin(phi));
        const double bas = ArcSinus(std::sin(delta) * std::sin(phi) - std::cos(delta) * std::cos(phi));
        // In the same example the mean of the two altitudes is the declination, 20°, and its
        // cosine gives a half width of 381 pixels for R = 405. The ellipse then runs from 355
        // pixels above the horizon to 146 below it.
        const int w = Arrondi(std::cos((haut + bas) / 2) * R);
        c.Ellipse(xc - w, yc - Arrondi(std::sin(haut) * R), xc + w, yc - Arrondi(std::sin(bas) * R));
    }
    c.Brush.Style = bsClear;
}

// Brings the sky's angle back to the chart's sidereal time and draws the sphere without its
// azimuth circles. It leaves the clock and the step alone: a caller that wants the birth's hour
// back has to reset `InstantVue` itself.
void TFormVisualHorizon::AfficherDepart()
{
    ArmcVue = TempsSideral * DegVersRad;
    TCanvas& c = Image1->Canvas();
    DessinerSphere(c);
    DessinerEcliptique(c);
    if (CheckBoxInclurePlanetes->isChecked()) DessinerPlanetes(c);
    Image1->update();
}

void TFormVisualHorizon::Timer1Timer()
{
    Timer1->setInterval(20);
    // The angle moves before the drawing, which then moves the clock by the same step, so that the
    // hour shown belongs to the sky shown.
    ArmcVue += PasAnimation;
    LancerMouvement();
}

void TFormVisualHorizon::BitBtnGOClick()
{
    // The animation runs on the sky, so the sky is brought back if the domitude wheel was in its
    // place.
    Image2->hide();
    Image1->show();
    if (Timer1->isActive()) Timer1->stop();
    else Timer1->start();
    BitBtnGO->setText(Timer1->isActive() ? QStringLiteral("Stop") : QStringLiteral("GO"));
    // The step buttons leave their own step behind, up to 15° either way, which would make the
    // animation leap an hour per frame. It starts again at a minute per frame.
    PasAnimation = 0.25 * DegVersRad;
}

// Stops the timer and the button's caption together; calling it when nothing runs does no harm.
void TFormVisualHorizon::ArreterAnimation()
{
    Timer1->stop();
    BitBtnGO->setText(QStringLiteral("GO"));
}

void TFormVisualHorizon::ScrollBarVitesseChange()
{
    Timer1->stop();
    // A value of 3 gives 0.75° per frame, three minutes of the clock.
    PasAnimation = ScrollBarVitesse->value() * 0.25 * DegVersRad;
    Timer1->start();
    LancerMouvement();
}

// Turns the sky by one step and saves the picture obtained. The step goes through `PasAnimation`
// because LancerMouvement reads it to move the clock by the same amount, and a running animation
// goes on with it.
void TFormVisualHorizon::BtnPlus1HClick(int tag)
{
    // Degrees by tag: 15 for an hour, 2.5 for ten minutes, 0.25 for one, each followed by its
    // opposite. The first three entries are fillers that the test below keeps out of use.
    const double pas[9] = {0, 0, 0, 15, -15, 2.5, -2.5, 0.25, -0.25};
    if (tag < 3 || tag > 8) return;
    PasAnimation = pas[tag] * DegVersRad;
    ArmcVue += PasAnimation;
    ++NumeroImage;
    LancerMouvement();
    // Saving comes last, since it takes the picture as it now stands. The counter was raised
    // before, so the first picture is number 1.
    SauverGifClick(NumeroImage);
}

void TFormVisualHorizon::Button2Click()
{
    NumeroImage = 0;
    // With a step of zero the full drawing at the end adds the azimuth circles and the glyphs
    // without moving the clock just put back.
    PasAnimation = 0;
    InstantVue = InstantDepart;
    AfficherHeureVue();
    AfficherDepart();
    LancerMouvement();
}

bool TFormVisualHorizon::SauverGifClick(int num)
{
    // The pictures go to the program folder's "Images" by full path: the process's current
    // folder is never moved, so that bare file names keep meaning the program folder.
    return EnregistrerGifDansDossier(Image1->Picture(), CheminImage(num));
}

// Measures where EcrireLegendes will write "Horizon", just above the horizon line and right of the
// centre. The font and the offsets here must stay the same as there, or the circles would stop
// beside the word.
QRect TFormVisualHorizon::PlaceLegendeHorizon(TCanvas& c) const
{
    const TFont avant = c.Font;
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.Size = 8;
    c.Font.Style = 0;
    const int hh = c.TextHeight("A") / 2;
    const QRect r(Vue.xc + 5 * hh, Vue.yc - Arrondi(2.5 * hh), c.TextWidth("Horizon"), c.TextHeight("Horizon"));
    // LancerMouvement calls this in the middle of a drawing, so the canvas gets its own font back.
    c.Font = avant;
    return r;
}

// Draws the present sky again with its captions. The flag is raised for that one drawing only, so
// the next ordinary frame has its circles whole again and no captions.
void TFormVisualHorizon::EcrireLegendes()
{
    TCanvas& c = Image1->Canvas();
    // The sky drawn again with its meridians stopped at the caption's edges.
    AvecLegendes = true;
    LancerMouvement(false);
    AvecLegendes = false;
    const int xc = Vue.xc, yc = Vue.yc, R = Vue.R;
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.Size = 8;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.TextOut(15, 5, "Perspective horizontale");
    const int hh = c.TextHeight("A") / 2;
    c.Font.Color = clGreen;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    // Written on a solid white ground at the place computed by PlaceLegendeHorizon.
    c.TextOut(xc + 5 * hh, yc - Arrondi(2.5 * hh), "Horizon");
    c.Brush.Style = bsClear;
    c.Font.Color = clFuchsia;
    TexteIncline(c, xc - hh, yc - R - hh, 900, QString::fromUtf8("Méridien"));
    Image1->update();
}

void TFormVisualHorizon::ButtonCopierClick()
{
    // A running animation would wipe the captions at its next frame.
    ArreterAnimation();
    EcrireLegendes();
    const int W = Image1->Picture().width(), H = Image1->Picture().height();
    CopierRectangle(Image1->Canvas(), Rect(0, 0, W, H), W, H);
}

void TFormVisualHorizon::DessinerDomitudes()
{
    TCanvas& c = Image2->Canvas();
    const int W = Image2->Picture().width(), H = Image2->Picture().height();
    const float depart = static_cast<float>(Pi);
    // Spreads the glyphs by their domitudes, column 7, and returns how many there are. The two
    // loops below read the result from the shared `PointsGlyphesExt` and `AnglesGlyphesExt`, from
    // 1 to that count, so nothing may spread other glyphs in between.
    const uint8_t nbGlyphes = EtalerAstresTheme2(7, static_cast<float>(7.5 * DegVersRad));
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, W, H));
    c.Font.Name = QStringLiteral("Courier New");
    c.Font.Size = 7;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.TextOut(5, 5, QString::fromUtf8("Thème de domitude (Placidus) "));

    // On a picture of 900 pixels the inner circle has a radius of 225 and the outer one 259. The
    // glyphs then stand at 355 and the values beyond 390, inside the half side of 450.
    const int r = Arrondi(0.25 * W), R = Arrondi(1.15 * r), xc = W / 2, yc = W / 2;
    DessinerAnneauDomitudes(c, xc, yc, r, R, depart, false);

    // Aspect lines in mundo inside the inner circle; a conjunction draws nothing.
    const int epaisseur = HauteurEcran() < 800 ? 1 : 2;
    // Starting `j` above `i` takes each pair once. The first of a pair is among points 1 to 10, so
    // two points above 10 are never joined.
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 15; ++j) {
            const int k = TFormDomitude::AspectEntreDomitudes(i, j, Positions[i][7] - Positions[j][7]);
            if (k < 1) continue;
            const QPoint a = PointRoue(xc, yc, r, depart + Positions[i][7]);
            const QPoint b = PointRoue(xc, yc, r, depart + Positions[j][7]);
            const int tiret = k == 2 ? 3 : (k == 4 ? 14 : 0);
            TracerLigne(c, a.x(), a.y(), b.x(), b.y(), tiret, epaisseur, k == 1 || k == 3 ? clBlue : clRed,
                        tiret == 0 ? 0 : 1);
            c.Pen.Width = 1;
            c.Pen.Style = psSolid;
        }

    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 15;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const int Rg = Arrondi(1.37 * R), R108 = Arrondi(1.08 * R), R122 = Arrondi(1.22 * R);
    if (SphereDomitudes.Methode == 1) {
        const QPoint p = PointRoue(xc, yc, R + 4, depart + TFormDomitude::GetDomitudeFictive(SphereDomitudes, PartFortuneMundo));
        c.Brush.Color = CouleurTrait;
        DessinerRond(c, p.x(), p.y(), 4, CouleurTrait);
        c.Brush.Color = clWhite;
    }
    const int hw = c.TextWidth("a") / 2;
    for (int n = 1; n <= nbGlyphes; ++n) {
        const int p = PointsGlyphesExt[n];
        // `a` is the spread angle where the glyph has room, `d` the true domitude. The line leaves
        // the wheel at the true place and bends towards the glyph, so that a crowded body can
        // still be read exactly.
        const double a = depart + AnglesGlyphesExt[n], d = depart + Positions[p][7];
        c.Pen.Color = clBlack;
        c.Brush.Style = bsClear;
        c.Polyline({PointRoue(xc, yc, R, d), PointRoue(xc, yc, R108, d), PointRoue(xc, yc, R122, a)});
        const QString l = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
        const QPoint g = PointRoue(xc, yc, Rg, a);
        const int gx = g.x() - c.TextWidth(l) / 2, gy = g.y() - c.TextHeight(l) / 2;
        if (PlanetesReliefEcran) {
            // The grey copy, a pixel down and right, has to be written first for the coloured
            // glyph to cover it.
            c.Font.Color = clGray;
            c.TextOut(gx + 1, gy + 1, l);
        }
        c.Font.Color = CouleurPointEcran[p];
        c.TextOut(gx, gy, l);
        if (Positions[p][3] < 0) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = CouleurPointEcran[p];
            DessinerRond(c, gx + Arrondi(2.4 * hw), gy + Arrondi(2.2 * hw), 2, CouleurPointEcran[p]);
        }
    }
    c.Font.Name = QStringLiteral("ARIAL");
    c.Font.Size = 7;
    c.Font.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    const int demiValeur = c.TextWidth("111°11") / 2;
    for (int n = 1; n <= nbGlyphes; ++n) {
        const int p = PointsGlyphesExt[n];
        const QString t = VersQ(FormaterDegresMinutes(Positions[p][7] / DegVersRad));
        // Half the width of a wide value is added to the radius, so that the text, centred on its
        // point, stays clear of the glyphs even at the sides of the wheel.
        const QPoint q = PointRoue(xc, yc, Arrondi(1.1 * Rg + demiValeur), depart + AnglesGlyphesExt[n]);
        c.TextOut(q.x() - c.TextWidth(t) / 2, q.y() - c.TextHeight(t) / 2, t);
    }
    // The axes are drawn at their domitudes; the chart's Ascendant and MC are put back after.
    const double asc = Positions[11][1], mc = Positions[12][1];
    // On this wheel the Ascendant is at domitude 0 and the MC at 270°. Added to the start angle of
    // 180°, the latter makes 450°, a quarter turn past a full one.
    Positions[11][1] = 0;
    Positions[12][1] = 3 * Pi / 2;
    DessinerAxes(c, xc, yc, Arrondi(0.95 * Rg), R, 10, depart, 1);
    Positions[11][1] = asc;
    Positions[12][1] = mc;
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    Image2->update();
}

void TFormVisualHorizon::BtnDomitudesClick()
{
    AfficherDepart();
    LancerMouvement();
    ArreterAnimation();
    // The clock is put back after the drawing because LancerMouvement may have moved it.
    InstantVue = InstantDepart;
    AfficherHeureVue();
    // Each visibility is inverted, which swaps the pictures because one is shown and the other
    // hidden.
    Image2->setVisible(!Image2->isVisible());
    Image1->setVisible(!Image1->isVisible());
}

// Brings the sky back to the chart's sidereal time, then composes one portrait page: header, sky
// and domitude wheel side by side, the chart window's pictures below, a frame and the banner.
void TFormVisualHorizon::BtnPrintClick()
{
    ArreterAnimation();
    AfficherDepart();
    LancerMouvement();
    ImprimerTravail(this, windowTitle(), poPortrait, [this](TImprimante& p) {
        // The captions of "Copier" go on the sky picture; the clipboard stays the user's.
        EcrireLegendes();
        TCanvas& c = p.Canvas();
        const int PW = p.PageWidth(), PH = p.PageHeight();
        const double dpi = c.PixelsPerInch();
        // Centimetres to printer dots, 0.3937 being the inches in a centimetre: at 600 dots per
        // inch, 9.5 cm make 2244 dots.
        auto cm = [dpi](double x) { return Arrondi(dpi * x * 0.3937); };
        const int m = Arrondi(0.015 * PW), t = Arrondi(0.02 * PH);
        // The frame leaves 1.5% of the page's width on each side, 2% of its height above and 3%
        // below.
        const int W = Arrondi(0.97 * PW), Hf = Arrondi(0.95 * PH), b = t + Hf;
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Size = 10;
        c.Font.Color = clBlack;
        c.Font.Style = fsBold;
        c.Brush.Style = bsClear;
        const int h = c.TextHeight("A"), x = m + c.TextWidth("A");
        EcrireEnTetePage(c, EnTeteDuTheme(), x, t + h, h);
        // Places are in centimetres from the canvas's corner. The image is stretched to the size
        // given, so a square picture needs equal sides.
        auto carre = [&](const QImage& image, double gauche, double haut, double largeur, double hauteur) {
            c.StretchDraw(Rect(cm(gauche), cm(haut), cm(gauche) + cm(largeur), cm(haut) + cm(hauteur)), image);
        };
        carre(Image1->Picture(), 11, 3.5, 9.5, 9.5);
        carre(Image2->Picture(), 0.5, 3, 10.5, 10.5);
        // Its chart window's two pictures, as they were when this window opened; their places stay
        // empty when it was opened without one.
        if (!equivalencesTheme_.isNull()) carre(equivalencesTheme_, 0.5, 15.5, 10.5, 10.5);
        if (!declinaisonsTheme_.isNull()) carre(declinaisonsTheme_, 13.5, 14.5, 4, 12.5);
        c.Pen.Color = clBlack;
        c.Pen.Width = 6;
        c.Pen.Style = psSolid;
        c.Brush.Style = bsClear;
        c.Rectangle(m, t, m + W, b);
        c.Pen.Width = 1;
        const int h2 = c.TextHeight("Ag");
        // The added "xxx" is measured but not printed: it keeps the banner three letters away from
        // the frame's right side.
        c.TextOut(m + W - c.TextWidth(VersQ(std::string(BanniereProduit) + "xxx")), b - 2 * h2, VersQ(BanniereProduit));
    });
}

void TFormVisualHorizon::keyPressEvent(QKeyEvent* e)
{
    // Unlike the GO button, the space bar leaves the step and the picture shown as they are. It
    // ends here and is not passed on.
    if (e->key() == Qt::Key_Space) {
        if (Timer1->isActive()) Timer1->stop();
        else Timer1->start();
        return;
    }
    if (ToucheAideOuFermeture(*this, e, PageAideHorizon)) return;
    QWidget::keyPressEvent(e);
}

void TFormVisualHorizon::closeEvent(QCloseEvent* e)
{
    // No frame may start once the window is closing, as closing also deletes it.
    Timer1->stop();
    RoueDomitudes = false;
    QWidget::closeEvent(e);
}
