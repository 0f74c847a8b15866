/*
 * Finds, for a natal planet, the instant after birth when the Sun comes to that planet's
 * longitude, casts a chart for it, and draws it on screen or prints nine such charts on one page.
 * A moment becomes a record in FicheCourante, CalculerThemeCourant turns that record into the
 * global chart (Positions, Cuspides, AnglesGlyphes), and the drawing code reads those globals, so
 * the three steps must keep this order. Because each persona overwrites the global chart, the
 * window copies the natal Julian day and date line when it opens and searches from those copies.
 * It also remembers the record and glyph spacing on screen, so that the chart can be cast again
 * after the nine have passed through the globals.
 */
#include "Persona.h"
#include "drawing/EnTetePage.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Bureau.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Fenetres.h"
#include "core/Couleurs.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionGlyphes.h"
#include "core/FonctionSaisie.h"
#include "core/Fichiers.h"
#include "core/FichiersTravail.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/ImpSmpl.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "core/Angles.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"

// Indexed by point number. Entries 0 and 1 are empty because the Sun, point 1, is the body whose
// return is sought and has no persona of its own.
const char* const NomsPlanetesPersona[11] = {"",        "",       "Lune",    "Mercure", "Vénus", "Mars",
                                             "Jupiter", "Saturne", "Uranus", "Neptune", "Pluton"};

namespace {

// Rows of Positions that hold the two angles; their longitude is in column 1, as for the planets.
constexpr uint8_t AscendantPersona = 11, MilieuDuCielPersona = 12;
constexpr float SeparationPersona = SeparationGlyphes(8);  // 8 degrees
// Describes the chart the window opens on. It serves when the nine themes are run before any
// persona has been cast, since the opening chart is then the one to compute again.
constexpr float SeparationCommande = SeparationGlyphes(7);  // 7 degrees, as the command computed it

// The first n characters of a text (names hold accented letters).

int HauteurEcranDisponible()
{
    return EcranBureau().height();
}

}  // namespace

// --- Computations -------------------------------------------------------------------------------

double MomentPersona(double jdNatal, uint8_t p)
{
    const TEtatThemeGarde garde;
    // Wrapping the difference places the estimate after birth even when the planet lies behind the
    // Sun: 10° behind becomes 350°, or 6.109 radians, hence about 338.7 days. The target comes
    // from column 6 of Positions, whereas the drawing reads column 1.
    const double d0 = NormaliserAngle(Positions[p][6] - Positions[1][6]);
    const double estimationUT = jdNatal + d0 / 0.0180351;
    // The estimate runs short by up to some seventeen days over the year (the Sun's mean speed
    // is 0.0172 radian a day); the Sun moves some twenty degrees either side of it.
    const uint8_t colonne = ColonneCalcul;
    // The estimate is only the starting point of the search. A quarter turn gives 1.5708 /
    // 0.0180351 = 87.1 days against 91.3 at the mean speed, and a full turn 348.4 against 365.3,
    // so the gap to make up grows with the distance travelled.
    const double jd = InstantConfirme(AffinerRetourSoleil(Positions[p][6], estimationUT, 25), "du moment Persona");
    ColonneCalcul = colonne;
    return jd;
}

void FicheMomentPersona(double jd)
{
    // Date and time are both written from the same instant at the same precision, seconds
    // included. With different precisions, a time rounded past midnight could be paired with the
    // day before. The cut keeps the first ten characters, the length of a dotted date with a
    // four-digit year.
    FicheCourante.Date = EcrireDateInstant(jd, TDateInstant::Points, THeureInstant::HMS).substr(0, 10);
    FicheCourante.Heure = EcrireHeureInstant(jd, THeureInstant::HMS);
    // The moment is in universal time, so the zone must be zero; keeping the birth zone would
    // shift the whole chart by that many hours.
    FicheCourante.Fuseau = "0";
}

// Works from the current chart's sidereal time, obliquity and solar declination, so it must run
// after CalculerThemeCourant. It also changes LatitudeLieu, which it sets from the record's
// latitude.
void CalculerLeverEtEstPersona()
{
    double phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // An exact zero is replaced by a tiny angle, which LatitudeLieu then also carries, converted
    // to degrees.
    if (phi == 0) phi = 1e-6;
    LatitudeLieu = phi / DegVersRad;
    // TempsSideral is held in degrees and must be converted, while Obliquite is already in
    // radians.
    const double ramc = TempsSideral * DegVersRad, eps = Obliquite;
    // The arc cosine is the hour angle at which a body of the Sun's declination stands on the
    // horizon; added to the sidereal time it gives the right ascension of the rising point. With
    // declination 0 the arc is 90°, so a sidereal time of 60° gives 150°.
    const double ra = ramc + ArcCosinus(-Tangente(phi) * Tangente(Declinaisons[1]));
    // Converts that right ascension to ecliptic longitude. The arc tangent covers only half the
    // circle, so half a turn is added when the cosine is negative: 150° first gives about -32.2°,
    // then 147.8°.
    PointLever = static_cast<float>(
        NormaliserAngle(std::atan(Tangente(ra) / std::cos(eps)) + (std::cos(ra) < 0 ? M_PI : 0)));
    // A zero divisor, as at sidereal time 0, is made slightly positive. The quotient then tends to
    // -90°, the positive branch below adds half a turn, and the result is 90°.
    double w = std::sin(ramc) * std::cos(eps);
    if (w == 0) w = 1e-6;
    // This is the Ascendant formula with the latitude term left out, that is, the Ascendant at the
    // equator. At sidereal time 90° the cosine is 0 and w is positive, which gives 180°.
    PointEst = static_cast<float>(NormaliserAngle(std::atan(-std::cos(ramc) / w) + (w > 0 ? M_PI : 0)));
}

// --- The window ---------------------------------------------------------------------------------

TFormPersona::TFormPersona(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window destroys itself once closed, so a pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer = MainMenu1->addAction(QStringLiteral("Fermer"));
    Fermer->setObjectName(QStringLiteral("Fermer"));
    QMenu* imprimer = MainMenu1->addMenu(QStringLiteral("Imprimer"));
    imprimer->setObjectName(QStringLiteral("Imprimer"));
    Themeactuel = imprimer->addAction(QString::fromUtf8("Thème actuel"));
    Themeactuel->setObjectName(QStringLiteral("Themeactuel"));
    Les9themes = imprimer->addAction(QString::fromUtf8("Les 9 thèmes"));
    Les9themes->setObjectName(QStringLiteral("Les9themes"));
    AutrePlanete = MainMenu1->addAction(QString::fromUtf8("Autre planète"));
    AutrePlanete->setObjectName(QStringLiteral("AutrePlanete"));
    connect(Fermer, &QAction::triggered, this, [this] { ProtegerAction([this] { FermerClick(); }); });
    connect(Themeactuel, &QAction::triggered, this, [this] { ProtegerAction([this] { ThemeactuelClick(); }); });
    connect(Les9themes, &QAction::triggered, this, [this] { ProtegerAction([this] { Les9themesClick(); }); });
    connect(AutrePlanete, &QAction::triggered, this, [this] { ProtegerAction([this] { AutrePlaneteClick(); }); });

    auto* zone = new QWidget(this);
    racine->addWidget(zone, 1);
    Image1 = new TImage(zone);
    Panel1 = new QWidget(zone);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    auto* grille = new QGridLayout(Panel1);
    Label1 = new QLabel(QString::fromUtf8("Choisissez une planète"), Panel1);
    Label2 = new QLabel(QString::fromUtf8("puis cliquez ci-dessous"), Panel1);
    grille->addWidget(Label1, 0, 0, 1, 3, Qt::AlignHCenter);
    grille->addWidget(Label2, 1, 0, 1, 3, Qt::AlignHCenter);
    auto* cadre = new QWidget(Panel1);
    cadre->setObjectName(QStringLiteral("RadioGroupPlanet"));
    cadre->setStyleSheet(QStringLiteral("#RadioGroupPlanet { background: yellow; }"));
    auto* cases = new QGridLayout(cadre);
    RadioGroupPlanet = new QButtonGroup(this);
    QFont symboles(QStringLiteral("Vespra"));
    symboles.setPointSize(14);
    for (int i = 0; i < 9; ++i) {
        // The letters B to J are the planet glyphs of the symbol font, 64 plus the point number.
        // The button's id i stands for point i + 2, a shift that ButtonCalculerClick repeats.
        auto* b = new QRadioButton(QString(QChar('B' + i)), cadre);
        b->setFont(symboles);
        b->setToolTip(QString::fromUtf8(NomsPlanetesPersona[i + 2]));
        RadioGroupPlanet->addButton(b, i);
        cases->addWidget(b, i / 3, i % 3);
    }
    // One button is checked from the start and the group is exclusive, so checkedId() always names
    // a planet and the index built from it stays within 2 to 10.
    RadioGroupPlanet->button(0)->setChecked(true);
    grille->addWidget(cadre, 2, 0, 1, 3);
    ButtonCalculer = new QPushButton(QStringLiteral("Calculer"), Panel1);
    ButtonCalculer->setObjectName(QStringLiteral("ButtonCalculer"));
    grille->addWidget(ButtonCalculer, 3, 1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] {
        // The members listed after the action are the ones the click changes, handed over so that
        // a failed computation can leave the window as it was. A new member changed by the click
        // belongs in this list too.
        ProtegerAction([this] { ActionEntiere(this, [this] { ButtonCalculerClick(); }, nomPlanete, ficheAffichee, separationAffichee, glyphesCalcules_); });
    });

    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" : Thèmes des \"persona\""));
    TypeTheme = "Persona";
    // These copies must be taken before the first persona is cast: from then on JourJulien,
    // LigneDateHeure and FicheCourante describe the persona and no longer the birth.
    jourJulienNatal = JourJulien;
    ligneDateNatale = LigneDateHeure;
    ficheAffichee = FicheCourante;
    separationAffichee = SeparationCommande;

    const QSize client = OccuperBureau(this);
    const int H = client.height() - MainMenu1->sizeHint().height();
    Image1->SetSize(client.width(), H);
    Panel1->adjustSize();
    CentrerPanneau();
    DessinerImage();
    show();
    // Redrawing at a new size goes through DessinerImage rather than AfficherTheme, because there
    // may be no persona to show yet.
    ImageALaTailleDuParent(*Image1, [this] { DessinerImage(); });
}

void TFormPersona::DessinerImage()
{
    if (!nomPlanete.empty()) {
        // Drawing works on the shared glyph angles, so they are put back to their computed values
        // first; otherwise successive redraws could start from places already shifted.
        glyphesCalcules_.Remettre();
        AfficherTheme();
        return;
    }
    // No persona computed yet: the bare ground under the panel that asks for one.
    TCanvas& c = Image1->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
    Image1->update();
}

TFormPersona::~TFormPersona()
{
}

void TFormPersona::CentrerPanneau()
{
    // A resize event can arrive while the constructor is still building the window, before these
    // two exist.
    if (!Panel1 || !Image1) return;
    Panel1->move((Image1->width() - Panel1->width()) / 2, (Image1->height() - Panel1->height()) / 2);
}

void TFormPersona::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CentrerPanneau();
}

void TFormPersona::ButtonCalculerClick()
{
    Panel1->hide();
    const uint8_t p = static_cast<uint8_t>(RadioGroupPlanet->checkedId() + 2);
    nomPlanete = NomsPlanetesPersona[p];
    // The search starts from the saved natal day, so choosing a second planet does not count from
    // the first persona.
    const double jd = MomentPersona(jourJulienNatal, p);
    FicheMomentPersona(jd);
    FicheCourante.Comment = Copy("Persona de " + nomPlanete, 1, 80);
    CalculerThemeCourant(SeparationPersona);
    // Read just after the chart is computed and before it is drawn, while the glyph angles are
    // still those of the computation.
    glyphesCalcules_ = TGlyphesCalcules::Lire();
    ficheAffichee = FicheCourante;
    separationAffichee = SeparationPersona;
    AfficherTheme();
}

void TFormPersona::AfficherTheme()
{
    TCanvas& c = Image1->Canvas();
    const int W = Image1->width(), H = Image1->height();
    c.Brush.Style = bsSolid;
    c.Brush.Color = CouleurFond;
    c.FillRect(Rect(0, 0, W, H));
    // On a screen under 600 pixels high the font shrinks and the two house lines move up, from
    // rows 10 and 11 to rows 4 and 5.
    const bool petit = HauteurEcranDisponible() < 600;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = petit ? 8 : 10;
    c.Font.Style = 0;
    c.Font.Color = CouleurTrait;
    c.Brush.Style = bsClear;
    EcrireEnTetePage(c, EnTeteDuTheme(" \\ " + FicheCourante.Comment), 5, 0, c.TextHeight("A"),
                     {.titre = c.Font.Size, .lignes = c.Font.Size, .titreGras = false, .couleur = CouleurTrait});
    c.Font.Size = 8;
    const int h = c.TextHeight("Ag");
    const QString banniere = QString::fromUtf8(BanniereProduit);
    c.TextOut(W - c.TextWidth(QStringLiteral(" ") + banniere + QStringLiteral("  ")), H - 2 * h, banniere);

    CalculerLeverEtEstPersona();

    const bool maisons = SystemeMaisons != 0;
    if (maisons) {
        const int pas = petit ? 0 : 6;
        c.Font.Name = QStringLiteral("Courier New");
        c.TextOut(5, h * (pas + 4), VersQ(std::string("Domif.    : ") + NomSystemeMaisonsUtilise(SystemeMaisons)));
        c.TextOut(5, h * (pas + 5), VersQ("ARMC      : " + FormaterDegresEnTemps(TempsSideral)));
    }

    // The wheel is sized from the width and set against the right edge, leaving the left for text
    // and the aspect grid. For W = 1000 with houses, r1 = 110, r2 = 132 and cx = 723, which leaves
    // 277 pixels; r3 is then 152, rg 213 and the degree labels sit at 243, inside the edge.
    // Without houses the ring is larger, with r1 = 150 and r2 = 180.
    const int r1 = Arrondi((maisons ? 0.11 : 0.15) * W), r2 = Arrondi(1.2 * r1);
    const int cx = Arrondi(W - 2.1 * r2), cy = H / 2;
    const float depart = AngleDepartTheme(Positions[AscendantPersona][1]);
    DessinerCouronneSignes(c, cx, cy, r1, r2, depart, 13);
    // r3 is the outer edge of whatever ring is last. Without houses it stays equal to r2, so the
    // glyphs, leaders and degrees measured from it close in on the sign ring.
    int r3 = r2;
    TColor couleurMaisons = clBlack;
    if (maisons) {
        r3 = Arrondi(1.15 * r2);
        couleurMaisons = CouleurFond == clBlack ? clAqua : clRed;
        DessinerMaisonsChiffrees(c, cx, cy, r2, r3, 7, couleurMaisons, depart);
    }
    const int rg = Arrondi(1.4 * r3);
    DessinerPlanetesRoue(c, cx, cy, r2, Arrondi(1.1 * r3), Arrondi(1.25 * r3), r3, rg, 16, CouleurTrait, CouleurFond,
                         depart);
    DessinerGrilleAspects(c, cx, cy, r1, H, 0, 1, 1, 10, depart);
    if (AspectsAsteroides) DessinerAspectsAsteroides(c, cx, cy, r1, 1, 1, depart);
    if (maisons) DessinerAxes(c, cx, cy, Arrondi(0.95 * rg), r3, 10, depart, 1);
    EcrireDegresPlanetes(c, cx, cy, Arrondi(1.1 * r3), Arrondi(1.14 * rg), 7, CouleurTrait, couleurMaisons, CouleurFond,
                         depart, 1);
    Image1->update();
}

// Only brings the chooser back over the picture; the chart under it stays current until the button
// is pressed.
void TFormPersona::AutrePlaneteClick()
{
    Panel1->show();
    Panel1->raise();
}

void TFormPersona::ThemeactuelClick()
{
    TImprimante& imprimante = Printer();
    if (!imprimante.ExecuterDialogue(this)) return;
    // Prints whatever chart is in the globals, which is why Les9themesClick has to put the
    // displayed one back.
    ImprimerA4();
    ReinitialiserCrayonImprimante();
}

void EcrireMomentsPersona(double jdNatal, std::array<double, 9>& moments)
{
    const TEtatThemeGarde garde;
    std::vector<std::string> lignes;
    for (uint8_t p = 2; p <= 10; ++p) {
        // Point p is stored at p - 2, so slot 0 is the Moon and slot 8 Pluto. The file has the
        // same order, and the printing relies on it for both the glyph and the moment.
        moments[p - 2] = MomentPersona(jdNatal, p);
        lignes.push_back(ReelPascal(moments[p - 2]));
    }
    EcrireFichierTravail("persona.prv", lignes);
}

void TFormPersona::EcrirePersonaPrv(std::array<double, 9>& moments)
{
    EcrireMomentsPersona(jourJulienNatal, moments);
}

void TFormPersona::Les9themesClick()
{
    std::array<double, 9> moments{};
    // The moments are computed and the file written before the print dialog, so persona.prv is
    // refreshed even when printing is cancelled.
    EcrirePersonaPrv(moments);
    if (Printer().ExecuterDialogue(this)) ImprimerNeufThemes(moments);
    ReinitialiserCrayonImprimante();
    // The searches and the nine charts went through the current chart: give back the one on
    // screen, so that "Thème actuel" prints what the window shows.
    FicheCourante = ficheAffichee;
    // The record must be restored before this call, which computes from it, and the rising and
    // East points must be derived afterwards. The spacing is restored as well, since the opening
    // chart uses 7° and a persona 8°.
    CalculerThemeCourant(separationAffichee);
    CalculerLeverEtEstPersona();
}

void TFormPersona::ImprimerNeufThemes(const std::array<double, 9>& moments)
{
    // The page is drawn from the moments kept in the scratch file, as it reads back.
    std::vector<std::string> lignes;
    std::array<double, 9> lus = moments;
    // If the file cannot be read or holds fewer than nine lines, the moments passed in are used
    // instead.
    if (LireFichierTravail("persona.prv", lignes) && lignes.size() >= 9)
        for (int w = 0; w < 9; ++w) lus[w] = TexteVersReel(lignes[w]);

    TImprimante& imprimante = Printer();
    imprimante.SetOrientation(poPortrait);
    TTravailImpression travail(imprimante);
    TCanvas& c = imprimante.Canvas();
    const TRect page = c.ClipRect();
    const int Wp = page.Width(), Hp = page.Height();
    // The layout is in millimetres of an A4 sheet: E is 33 mm along the width, Fmm is one
    // millimetre along the height, and G, the step between rows, is 86 mm.
    const int E = Arrondi(33.0 * Wp / 210);
    const float Fmm = static_cast<float>(Hp) / 297;
    const double G = 2.0 * E + 20 * Fmm;
    // The wheel's radii are all fractions of J, about 190 mm on a full A4 page: inner disc 15.9,
    // sign ring 21.1, leader bend 23.8, leader end 25.7, glyphs 29.5 and degrees 34.2 mm. Changing
    // one means checking its neighbours.
    const int J = Arrondi(Hp * 0.96 * 2 / 3);
    const int K = Arrondi(0.0835 * J), L = Arrondi(0.111 * J), M = Arrondi(0.125 * J), Np = Arrondi(0.135 * J);
    const int O = Arrondi(0.06 * Np), Qg = Arrondi(0.155 * J), Rd = Arrondi(0.18 * J), S = Arrondi((K + L) / 2.0);

    c.Font.Name = QStringLiteral("Arial");
    c.Font.Size = 12;
    c.Font.Color = clBlack;
    c.Font.Style = fsBold;
    c.Brush.Style = bsClear;
    const int U = Arrondi(1.1 * c.TextHeight("A"));
    const int V = 3 * c.TextWidth("A");
    // The text measured is several letters longer than the one written, which leaves a margin on
    // the right.
    c.TextOut(Wp - c.TextWidth("Thèmes des personaaaaaaa"), U, QString::fromUtf8("Thèmes des persona"));
    TEnTetePage enTete = EnTeteDuTheme();
    // The heading must show the birth, while the current date line may be that of a persona
    // already on screen.
    enTete.date = VersQ(ligneDateNatale);
    EcrireEnTetePage(c, enTete, V, U, U, {.titre = 12, .lignes = 10});

    for (int w = 0; w < 9; ++w) {
        const int colonne = w % 3;
        const int x = colonne == 0 ? Arrondi(40.0 * Wp / 210) : colonne == 1 ? Wp / 2 : Arrondi(170.0 * Wp / 210);
        // The middle column stands 40 mm higher than the other two. Its centres at 43, 129 and 215
        // mm fall between those at 83, 169 and 255, so the closest wheels are about 76 mm apart,
        // more than twice the 34 mm degree radius.
        const int decalage = colonne == 1 ? 10 : 50;
        const int y = Arrondi(decalage * Fmm + E + (w / 3) * G);
        FicheMomentPersona(lus[w]);
        CalculerThemeCourant(SeparationPersona);
        const bool maisons = SystemeMaisons != 0;
        const double asc = Positions[AscendantPersona][1], mc = Positions[MilieuDuCielPersona][1];
        // Added to a longitude, Z gives its angle on the page. It depends on the Ascendant, so it
        // is taken again for each chart.
        const float Z = AngleDepartTheme(asc);

        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        c.Ellipse(x - L, y - L, x + L, y + L);
        // The signs' bounds across the ring: the disc of the centre is laid over their inner part.
        for (int k = 0; k < 12; ++k) LigneRadiale(c, x, y, K, L, Z + k * 30 * DegVersRad);
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 8;
        const int demi = Arrondi(std::abs(c.FontHeight()) / 2.0);
        c.Brush.Style = bsClear;
        for (int k = 0; k < 12; ++k) {
            // Fifteen degrees past the sign's start is its middle, so the glyph falls between two
            // bounds.
            const QPoint p = PointRoue(x, y, S, Z + 15 * DegVersRad + k * 30 * DegVersRad);
            c.TextOut(p.x() - demi, p.y() - demi, CarAnsi('a' + k));
        }
        c.Brush.Style = bsSolid;
        c.Ellipse(x - K, y - K, x + K, y + K);
        c.Font.Size = 12;
        c.Brush.Style = bsClear;
        // Code 66 is the letter B, the Moon's glyph, so w follows the same order as the window's
        // buttons.
        const QString glyphe = CarAnsi(66 + w);
        c.TextOut(x - c.TextWidth(glyphe) / 2, y - c.TextHeight(glyphe) / 2, glyphe);
        c.Font.Size = 8;

        if (SystemeMaisons != 0 && SystemeMaisons != 4) {
            c.Pen.Width = 1;
            // Small triangles with their tip on the ring at the cusp and their base two degrees to
            // either side. Cusps 1, 4, 7 and 10 are left out, as the axes are drawn separately
            // from the Ascendant and Midheaven.
            for (int k : {2, 3, 5, 6, 8, 9, 11, 12})
                c.Polygon({PointRoue(x, y, L, Z + Cuspides[k]), PointRoue(x, y, 1.06 * L, Z + Cuspides[k] + 2 * DegVersRad),
                           PointRoue(x, y, 1.06 * L, Z + Cuspides[k] - 2 * DegVersRad)});
        }
        if (maisons) {
            c.Brush.Color = clBlack;
            c.Brush.Style = bsSolid;
            const int Y = Arrondi(0.95 * Qg);
            DessinerFlechesAscendant(c, x, y, Y, asc + Z);
            LigneRadiale(c, x, y, 0.95 * Y, L, asc + Z);
            LigneRadiale(c, x, y, 0.92 * Y, L, asc + Z + M_PI);
            DessinerMarquesMilieuDuCiel(c, x, y, Y, O, mc + Z);
            LigneRadiale(c, x, y, Y - O, L, mc + Z);
            LigneRadiale(c, x, y, Y - O, L, mc + Z + M_PI);
        }

        c.Brush.Color = clWhite;
        c.Brush.Style = bsClear;
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 8;
        const int hw = c.TextWidth("a") / 2, hh = c.TextHeight("a") / 2;
        // A retrograde body's mark goes with its glyph: the pair is one box, spread apart from the
        // others on this small ring (the 8° of the screen's spreading leave a mark on the next
        // glyph), then each at the nearest place along the ring clear of the axes and of the
        // glyphs already written; its leader turns to it.
        const QRect marque(QPoint(-hw + Arrondi(2.1 * hw), -hh + hh / 3), QSize(c.TextWidth("@"), c.TextHeight("@")));
        bool retrogrades = false;
        for (int Jg = 1; Jg <= NbPointsAffiches; ++Jg) retrogrades = retrogrades || Positions[PointsGlyphes[Jg]][3] < 0;
        if (retrogrades && NbPointsAffiches > 1) {
            const double corde = std::hypot(marque.right() + 1 + hw, std::max(2 * hh, marque.bottom() + 1 + hh)) + 2;
            // Turns the width needed into an angle on the glyph circle: a chord of 60 on a radius
            // of 300 gives 2 asin(0.1), about 11.5°. The inner minimum keeps the arc sine within
            // its domain; the outer one makes sure all the glyphs fit round the circle, at most
            // 35.6° each for ten.
            const double separation = std::min(2 * std::asin(std::min(1.0, corde / (2.0 * Qg))), 0.99 * 2 * Pi / NbPointsAffiches);
            EtalerAngles(AnglesGlyphes, PointsGlyphes, NbPointsAffiches, static_cast<float>(separation));
        }
        std::vector<QRect> boites;
        for (int Jg = 1; Jg <= NbPointsAffiches; ++Jg) {
            const int p = PointsGlyphes[Jg];
            const QString lettre = CarAnsi(static_cast<unsigned char>(GlyphePoint[p]));
            const bool retrograde = Positions[p][3] < 0;
            // The box is measured from the glyph's centre, so it can be tested at any place and
            // later moved there with translated().
            QRect etendue(-hw, -hh, std::max(2 * hw, c.TextWidth(lettre)), std::max(2 * hh, c.TextHeight(lettre)));
            if (retrograde) etendue |= marque;
            const QPoint centre = PlaceLibreSurAnneau(c, x, y, Qg, Z + AnglesGlyphes[Jg], hw, hh, lettre, etendue);
            // The place found may differ from the one asked for, so its angle is stored back for
            // the leader and the degree to follow. The vertical difference is negated because y
            // grows downwards on the page, and Z is removed to return to a chart longitude.
            AnglesGlyphes[Jg] = static_cast<float>(NormaliserAngle(std::atan2(-(centre.y() - y), centre.x() - x) - Z));
            const double l = Positions[p][1];
            // The leader leaves the ring at the true longitude, runs straight out to M, then bends
            // towards the glyph's shifted place.
            c.Polyline({PointRoue(x, y, L, Z + l), PointRoue(x, y, M, Z + l), PointRoue(x, y, Np, Z + AnglesGlyphes[Jg])});
            const QPoint o = centre - QPoint(hw, hh);
            c.TextOut(o.x(), o.y(), lettre);
            boites.push_back(etendue.translated(centre));
            if (retrograde) c.TextOut(o.x() + Arrondi(2.1 * hw), o.y() + hh / 3, QStringLiteral("@"));
        }
        // The boxes are handed over once all the glyphs are written and before the first degree is
        // placed, because the degrees have to keep clear of them.
        c.RetenirGlyphesRoue(QPoint(x, y), std::move(boites));

        c.Font.Name = QStringLiteral("ARIAL");
        c.Font.Size = 5;
        c.Font.Color = clBlack;
        c.Brush.Color = clWhite;
        c.Brush.Style = bsSolid;
        const int dw = c.TextWidth("29°") / 2, dh = c.TextHeight("29°") / 2;
        // Each degree at the nearest place to its own clear of the glyphs, marks and axes.
        auto degre = [&](double longitude, int rayon, double angle) {
            // The text comes from the true longitude and the place from a separate angle, since a
            // shifted glyph takes its degree along without changing the value.
            const QString texte = VersQ(FormaterDegreSeul(longitude / DegVersRad));
            const QPoint p = CentreLibreSurRoue(c, x, y, rayon, angle, dw, dh, texte);
            c.TextOut(p.x() - dw, p.y() - dh, texte);
        };
        for (int Jg = 1; Jg <= NbPointsAffiches; ++Jg)
            degre(Positions[PointsGlyphes[Jg]][1], Rd, Z + AnglesGlyphes[Jg]);
        degre(asc, Arrondi(1.025 * L), Z + asc);
        degre(mc, Arrondi(1.025 * L), Z + mc);

        c.Font.Size = 7;
        c.Brush.Style = bsClear;
        // This line now belongs to the persona just computed, so each wheel carries its own
        // moment.
        const QString date = VersQ(LigneDateHeure);
        c.TextOut(x - c.TextWidth(date) / 2, y + E + c.TextHeight("a"), date);
        // Works out at 50 + 66 + 172 = 288 mm, near the foot of a 297 mm page.
        const int yf = Arrondi(50 * Fmm + 2 * E + 2 * G);
        const QString banniere = QString::fromUtf8(BanniereProduit);
        c.TextOut(Wp / 2 - c.TextWidth(banniere) / 2, yf - c.TextHeight(banniere) / 2, banniere);
    }
    travail.Terminer();
}

void TFormPersona::FermerClick()
{
    // Cancels the chart type the constructor set, so that the program does not stay in persona
    // mode after the window closes.
    TypeTheme = "Natal";
    close();
}

void TFormPersona::keyPressEvent(QKeyEvent* event)
{
    if (!ToucheAideOuFermeture(*this, event, "Persona.htm")) QWidget::keyPressEvent(event);
}

VESPRA_FENETRE(TFormPersona);
