/*
 * Computes the Jonas rule and the Hermes trutine for the current chart and shows them in one
 * window. SerieJonas and CalculerTrutine do the astronomy without touching a widget: they work in
 * column 5 of the shared Positions table under a TEtatThemeGarde, while the natal chart is read
 * from column 1. The click handlers collect the natal values and the entered fields, call them and
 * write the resulting texts into NewGrid for the Jonas dates or StringGrid1 for text lines.
 * Printing computes nothing: it copies the texts held by the grids, and jonasAffiche_ tells which
 * layout to use.
 */
#include "JonHerm.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Fenetres.h"
#include "techniques/commun/Disposition.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "techniques/returns/DataRS.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Polices.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormJonHerm);

namespace {
// Must stay at least 25, the number of lines CalculerTrutine returns: they are written by row
// number with no bounds check.
constexpr int NbLignes = 27;

// The Moon - Sun angle in column 5 at jd.
double Elongation(double jd)
{
    // Callers set ColonneCalcul to 5 first. The call also leaves both bodies' positions at jd in
    // the table, and SerieJonas reads its row from there.
    CalculerSoleil(jd);
    CalculerLune(jd);
    return NormaliserAngle(Positions[2][5] - Positions[1][5]);
}

// An angle difference folded into (-π, π].
double Replier(double d)
{
    // For example 350 degrees becomes -10, and -350 becomes 10.
    d = NormaliserAngle(d);
    return d > Pi ? d - DeuxPi : d;
}

// 0h UT of the UT date holding jd.
double Minuit(double jd)
{
    // Julian days begin at noon, so 0h falls on a fraction of .5: 2451545.0 gives 2451544.5, and
    // 2451545.75 gives 2451545.5.
    const double f = Frac(jd);
    return f >= 0.5 ? jd - f + 0.5 : jd - f - 0.5;
}

}  // namespace

// ---- Jonas -----------------------------------------------------------------------------------

std::array<TLunaisonJonas, 14> SerieJonas(double cible, int32_t annee)
{
    const TEtatThemeGarde garde;
    std::array<TLunaisonJonas, 14> lignes{};
    const double jd0 = DateVersJd(1, 1, annee, 0);
    ColonneCalcul = 5;
    double jd = jd0;
    double o = Elongation(jd);
    // The angle still to go is counted forward: from 300 degrees to a target of 40 it is 360 - 260
    // = 100. At 3.6965 days a radian the step stays under 23.3 days and falls short of the mean
    // lunation's 4.7 days a radian, which leaves the rest to the loop.
    jd += (o > cible ? DeuxPi - (o - cible) : cible - o) * 3.6965;
    if (jd - jd0 > 30) jd = jd0 + 29;
    o = Elongation(jd);
    for (int i = 1; i <= 13; ++i) {
        // The lunation ahead of jd at the Moon's speed, refined within five days of that estimate
        // (where the elongation moves some 60 degrees and never folds): the next row's search
        // starts a day short of the following one.
        const double v = VitesseLune((jd - 2415020) / 36525);
        const double estime = jd + (o > cible ? DeuxPi - (o - cible) : cible - o) / v;
        // The signed angle left to the target. Folding keeps it small across 0 degrees: a target
        // of 5 with an elongation of 355 gives 10, not -350.
        const auto arc = [cible](double t) {
            ColonneCalcul = 5;
            return Replier(cible - Elongation(t));
        };
        // Turns the angle left into a step in days by the Moon's speed less Positions[1][3]; a
        // speed that is not positive gives no step rather than a division by zero or a move the
        // wrong way.
        const auto pas = [&arc](double t) {
            const double e = arc(t);
            const double vitesse = VitesseLune((t - 2415020) / 36525) - Positions[1][3];
            return vitesse > 0 ? e / vitesse : 0.0;
        };
        const auto exact = AffinerInstant(estime, estime - 5, estime + 5, arc, pas);
        if (!exact) {
            // The library did not confirm a lunation there: the row stays empty, never shown at
            // the estimate, and the next search starts a month on.
            jd = estime + 29;
            o = Elongation(jd);
            continue;
        }
        jd = *exact;
        // Computes both bodies again at the retained instant, because the search may have
        // evaluated another one last and the row below reads their positions from the table.
        o = Elongation(jd);
        // The search runs in ephemeris time, the bodies'; the row's instant is universal time.
        const double jdUT = JdTTVersJdUT(jd);
        // An instant before 1 January is dropped and its row stays empty, but the search still
        // moves on from it.
        if (jdUT >= jd0) {
            TLunaisonJonas& l = lignes[i];
            l.jd = jdUT;
            l.longitudeLune = Positions[2][5];
            // The integer division numbers the signs from 1: 45.7 degrees gives 45 / 30 + 1 = 2.
            // Odd signs give "M", even ones "F".
            const int64_t signe = Trunc(Positions[2][5] / DegVersRad) / 30 + 1;
            l.sexe = signe % 2 == 1 ? "M" : "F";
            l.date = EcrireInstant(jdUT, TDateInstant::Points, " ", THeureInstant::HM);
            l.soleil = FormaterLongitudeGlyphe(Positions[1][5]);
            l.lune = FormaterLongitudeGlyphe(Positions[2][5]);
        }
        jd += 29;
        o = Elongation(jd);
    }
    return lignes;
}

// ---- Hermes ----------------------------------------------------------------------------------

double HeureLeverOuCulmination(uint8_t Mode, double Jd, double Latitude, double Longitude,
                               double Point)
{
    const double J0 = Minuit(Jd);
    const double ra = AscensionDroiteEcliptique(Point, std::cos(Obliquite));
    // At culmination the sidereal time equals the point's right ascension, so mode 1 needs nothing
    // more and the latitude plays no part.
    double tau = ra;
    if (Mode != 1) {
        const double declinaison = std::asin(std::sin(Obliquite) * std::sin(Point));
        const double x = Tangente(Latitude) * std::tan(declinaison);
        // Beyond 1 the point does not cross the horizon at this latitude: at 70 degrees with a
        // declination of 23.4, the product is 2.75 x 0.43, about 1.19.
        if (std::fabs(x) > 1) return std::numeric_limits<double>::quiet_NaN();
        // The oblique ascension less a quarter turn: the meridian's right ascension at rising.
        tau = NormaliserAngle(ra - std::asin(x) - Pi / 2);
    }
    // The moment the place's apparent sidereal time reaches it, that day.
    const auto t = InstantTempsSideral(tau, Longitude, J0);
    return t ? (*t - J0) * 24 : std::numeric_limits<double>::quiet_NaN();
}

// Picks the midnight that puts the hour found nearest the birth when the two lie on either side of
// 0h. A birth at 0h10 and an hour of 23.9 are 23.7 hours apart, so the day before is taken and the
// gap shrinks to about a quarter of an hour; the opposite case takes the day after. Gaps of up to
// 23 hours leave the date alone.
double MinuitDuJourNatal(double Jd, double Heure)
{
    double J0 = Minuit(Jd);
    // How far the hour found on the natal date lies from the birth, in hours.
    const double ecart = (J0 + Heure / 24 - Jd) * 24;
    if (ecart > 23) J0 -= 1;
    if (ecart < -23) J0 += 1;
    return J0;
}

// Builds the report as 25 lines at fixed rows: the heading in 0 to 3, the column titles in 6, then
// two sections titled in 7 and 16 with eight results each, in 8 to 15 and 17 to 24. A result
// starts from an assumed number of days of gestation, finds the conception Moon, takes it or its
// opposite as the rectified Ascendant, and shifts the gestation by whole days until that lies
// close to the natal Ascendant.
std::vector<std::string> CalculerTrutine(const TDonneesTrutine& d)
{
    const TEtatThemeGarde garde;
    std::vector<std::string> lignes(25);
    // Longitudes just past the Ascendant are below the horizon, so a difference above Pi means the
    // Moon is above it. The distance is then folded and s turns positive: an Ascendant at 100
    // degrees and a Moon at 40 give 300, hence 60 above the horizon.
    double dm = NormaliserAngle(DeuxPi + d.lune - d.ascendant);
    int s = -1;
    std::string horizon = "sous l'horizon";
    if (dm > Pi) {
        s = 1;
        horizon = "au-dessus de l'horizon";
        dm = DeuxPi - dm;
    }
    // The Moon's distance from the Descendant, used by the second section: 60 degrees from the
    // Ascendant leaves 120.
    const double dd = Pi - dm;
    const std::string phase =
        NormaliserAngle(DeuxPi + d.lune - d.soleil) <= Pi ? "croissante" : "décroissante";
    // One month is added to the number entered: 9 gives 10 x 27.35 = 273.5 days, shown as 273.
    const double G = (d.gestationMois + 1) * 27.35;

    lignes[0] = Copy("TRUTINE D'HERMES POUR  " + d.titre, 1, 59);
    lignes[1] = "Né(e) le  " + d.date + "  Heure légale non rectifiée : " + d.heure;
    lignes[2] = "AS natal à " + FormaterLongitudeAbrege(d.ascendant) + "    Lune à " +
                FormaterLongitudeAbrege(d.lune) + ", " + phase + ", " + horizon;
    lignes[3] = "Lieu de conception : " + d.lieu +
                "    Gestation moyenne présumée : " + IntToStr(Trunc(G)) + " jours";
    lignes[6] =
        "GESTATION               DATE DE CONC.(GMT)    ASC. RECTIFIE  HEURE LEGALE RECTIFIEE";
    lignes[7] = "1. ASCENDANT NATAL = LUNE DE CONCEPTION";
    lignes[16] = "2. DESCENDANT NATAL = LUNE DE CONCEPTION";

    struct Variante {
        const char* libelle;
        bool oppose;
        uint8_t mode;
    };
    // The first entry is a filler so that j runs from 1 to 4. Mode 0 looks for a rising and mode 1
    // for an upper culmination; the Moon on the Descendant or at the lower meridian is found as
    // the rising or culmination of the opposite point.
    const Variante variantes[5] = {{"", false, 0},
                                   {"FC = Lune nat", true, 1},
                                   {"As = Lune nat", false, 0},
                                   {"MC = Lune nat", false, 1},
                                   {"Ds = Lune nat", true, 0}};
    ColonneCalcul = 5;
    int ligne = 8;
    for (int i = 1; i <= 4; ++i) {
        const double a = (i <= 2 ? dm : dd) / DegVersRad;
        const double decalage = i <= 2 ? 0 : Pi;
        if (i == 3) ligne = 17;
        // First estimate of the gestation in days, at 13.5 degrees of Moon a day; cases 2 and 4
        // differ from 1 and 3 by one turn of 27.35 days. With G = 273.5 and a Moon 60 degrees from
        // the Ascendant above the horizon, the four cases give 269, 296, 282 and 255.
        int64_t D = 0;
        switch (i) {
        case 1: D = Round(G - s * a / 13.5); break;
        case 2: D = Round(G + s * 27.35 - s * a / 13.5); break;
        case 3: D = Round(G + s * a / 13.5); break;
        default: D = Round(G - s * 27.35 + s * a / 13.5); break;
        }
        for (int j = 1; j <= 4; ++j) {
            const Variante& v = variantes[j];
            const double point = v.oppose ? NormaliserAngle(d.lune + Pi) : d.lune;
            std::string texte;
            // The text is rewritten on each pass, so the line kept is that of the last pass,
            // whether it came within the tolerance or the passes ran out.
            for (int passe = 1; passe <= 14; ++passe) {
                double c = d.jourJulien - D - 1;
                const double hc = HeureLeverOuCulmination(v.mode, c, d.latitudeConception,
                                                          d.longitudeConception, point);
                if (std::isnan(hc)) {
                    texte = IntToStr(D) + "j.    " + v.libelle + "   ne se lève pas";
                    break;
                }
                // The hour was counted from the midnight of c's date, so it has to be added to
                // that midnight and not to c itself.
                c = Minuit(c) + hc / 24;
                // The instant is universal time while the Moon is computed in ephemeris time,
                // hence the conversion; the result lands in column 5, selected before the loops.
                CalculerLune(JdUTVersJdTT(c));
                const double la = NormaliserAngle(Positions[2][5] + decalage);
                // The conception Moon, or its opposite in the second section, is the rectified
                // Ascendant: the rectified birth hour is when it rises at the birthplace.
                const double hb =
                    HeureLeverOuCulmination(0, d.jourJulien, d.latitudeNatale, d.longitudeNatale, la);
                if (std::isnan(hb)) {
                    texte = IntToStr(D) + "j.    " + v.libelle + "   ne se lève pas";
                    break;
                }
                const double jb = MinuitDuJourNatal(d.jourJulien, hb) + hb / 24;
                const double legal = jb + d.fuseau / 24;
                texte = IntToStr(D) + "j.    " + v.libelle + "   " + EcrireInstant(c, TDateInstant::Points, "  ", THeureInstant::HM) + "      " + FormaterLongitudeAbrege(la) +
                        "      " + EcrireInstant(legal, TDateInstant::Points, "     ", THeureInstant::HM);
                // Measures how far the rectified Ascendant lies from the natal one, and on which
                // side. When it is past it, one more day of gestation moves conception a day
                // earlier and the Moon back some 13 degrees: 25 degrees too far becomes about 12,
                // then about 1 short. The accepted band is 20 degrees wide, more than the Moon
                // covers in a day, so daily shifts do not jump over it.
                double delta = NormaliserAngle(la - d.ascendant);
                int sigma = 1;
                if (delta > Pi) {
                    delta = DeuxPi - delta;
                    sigma = -1;
                }
                if (delta <= 10 * DegVersRad) break;
                if (passe < 14) D += sigma;
            }
            lignes[ligne++] = texte;
        }
    }
    return lignes;
}

// ---- The window ------------------------------------------------------------------------------

bool ChoisirLieuConception(TFormJonHerm& fenetre)
{
    TLieuChoisi lieu;
    if (!ChoisirLieuConception(&fenetre, lieu)) return false;
    fenetre.EditVille->setText(QString::fromStdString(lieu.Ville));
    fenetre.EditLat->setText(QString::fromStdString(lieu.Lat));
    fenetre.EditLong->setText(QString::fromStdString(lieu.Long));
    return true;
}

TFormJonHerm::TFormJonHerm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // Closing the window destroys it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormJonHerm");
    setWindowTitle(QString::fromUtf8("      Règle de Jonas et Trutine d'Hermes"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    NewGrid = new TKStringGrid(this);
    NewGrid->SetAutoSort(false);
    for (int c = 0; c < 8; ++c) NewGrid->Columns().Add();
    NewGrid->hide();

    StringGrid1 = new QTableWidget(NbLignes, 1, this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setShowGrid(false);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFont(QFont("Courier New", 10));
    // Every line in view without scrolling, even on a 768-pixel screen.
    StringGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(StringGrid1->font()).height() + 6);
    // The items are created once here because Ligne, EcrireLigne and NettoyerGrille use them
    // without a null test.
    for (int r = 0; r < NbLignes; ++r) StringGrid1->setItem(r, 0, new QTableWidgetItem);
    StringGrid1->item(0, 0)->setBackground(Qt::yellow);
    StringGrid1->hide();

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    auto* barre = new QHBoxLayout(Panel1);
    barre->setContentsMargins(6, 3, 6, 3);
    Label3 = new QLabel(QString::fromUtf8("Règle de Jonas : "), Panel1);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxInformation), "", Panel1);
    SpinEditAnnee = new QSpinBox(Panel1);
    SpinEditAnnee->setRange(1500, 2500);
    SpinEditAnnee->setStyleSheet("color: red");
    SpinEditAnnee->setFixedWidth(70);
    BitBtnCalcJonas = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), "", Panel1);
    BitBtnCalcJonas->setToolTip("Calculer");
    ButtonHermes = new QPushButton(QString::fromUtf8("Trutine d'Hermès"), Panel1);
    BitBtnImprimer = new QPushButton("Imprimer", Panel1);
    BitBtnFermer = new QPushButton("Fermer", Panel1);
    barre->addWidget(Label3);
    barre->addWidget(BitBtn2);
    barre->addWidget(SpinEditAnnee);
    barre->addWidget(BitBtnCalcJonas);
    barre->addSpacing(20);
    barre->addWidget(ButtonHermes);
    barre->addStretch(1);
    barre->addWidget(BitBtnImprimer);
    barre->addWidget(BitBtnFermer);

    Panel7 = new QFrame(this);
    Panel7->setFrameShape(QFrame::Panel);
    Panel7->setAutoFillBackground(true);
    auto* grille = new QGridLayout(Panel7);
    grille->addWidget(new QLabel(QString::fromUtf8("Entrez les coordonnées du lieu de conception"), Panel7),
                      0, 0, 1, 3);
    EditVille = new QLineEdit(Panel7);
    EditLat = new QLineEdit(Panel7);
    // Just enough for a sign, two digits of degrees, the point and two of minutes, as in -35.52;
    // the longitude takes one more digit.
    EditLat->setMaxLength(6);
    EditLat->setToolTip("Placer un - devant pour les latitudes SUD (ex: -35.52)");
    EditLong = new QLineEdit(Panel7);
    EditLong->setMaxLength(7);
    EditLong->setToolTip("Placer un - devant pour les longitudes OUEST (ex: -102.23)");
    OuvrirAtlas = new QPushButton("Atlas", Panel7);
    OuvrirAtlas->setToolTip(QString::fromUtf8("Cliquez pour accéder au fichier des villes"));
    // The atlas is the return data dialog's: until it can be opened here, the button waits.
    SpinEditGestation = new QLineEdit("9", Panel7);
    SpinEditGestation->setFixedWidth(40);
    BitBtnOKHermes = new QPushButton("OK", Panel7);
    BitBtn1 = new QPushButton("Annuler", Panel7);
    grille->addWidget(new QLabel("Ville :", Panel7), 1, 0);
    grille->addWidget(EditVille, 1, 1);
    grille->addWidget(OuvrirAtlas, 1, 2);
    grille->addWidget(new QLabel("Latitude (DD.MM) :", Panel7), 2, 0);
    grille->addWidget(EditLat, 2, 1);
    grille->addWidget(new QLabel("Longitude (DDD.MM) :", Panel7), 3, 0);
    grille->addWidget(EditLong, 3, 1);
    grille->addWidget(new QLabel(QString::fromUtf8("Durée de la gestation en mois : "), Panel7), 4, 0);
    grille->addWidget(SpinEditGestation, 4, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BitBtnOKHermes);
    boutons->addWidget(BitBtn1);
    grille->addLayout(boutons, 5, 0, 1, 3);
    Panel7->hide();

    // Wires a button to a member function so that the handler runs inside ProtegerAction. The
    // close button needs no handler and is connected directly.
    auto relier = [this](QPushButton* b, void (TFormJonHerm::*gestion)()) {
        connect(b, &QPushButton::clicked, this, [this, gestion] { ProtegerAction([&] { (this->*gestion)(); }); });
    };
    relier(BitBtnCalcJonas, &TFormJonHerm::BitBtnCalcJonasClick);
    relier(BitBtn2, &TFormJonHerm::BitBtn2Click);
    relier(ButtonHermes, &TFormJonHerm::ButtonHermesClick);
    relier(OuvrirAtlas, &TFormJonHerm::OuvrirAtlasClick);
    relier(BitBtnOKHermes, &TFormJonHerm::BitBtnOKHermesClick);
    relier(BitBtn1, &TFormJonHerm::BitBtn1Click);
    relier(BitBtnImprimer, &TFormJonHerm::BitBtnImprimerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
    // Stays last: it places and fills the widgets created above, then shows the window.
    FormCreate();
}

void TFormJonHerm::FormCreate()
{
    // The work area less the window's frame: the grids sized to it need no scroll bar.
    setGeometry(ClientBureau(this));
    const int W = width(), H = height();
    const int hp = Panel1->sizeHint().height();
    Panel1->setGeometry(0, H - hp, W, hp);
    StringGrid1->setGeometry(0, 0, W, H - hp);
    StringGrid1->hide();
    NewGrid->setGeometry(0, 0, W / 2, H - hp);
    const QSize p7 = Panel7->sizeHint();
    Panel7->setGeometry((W - p7.width()) / 2, 60, p7.width(), p7.height());
    // Made smaller by the user, the window keeps its panel's row whole along its bottom edge, the
    // tables, which scroll, above it and the place's frame centred.
    setMinimumSize(std::min(W, Panel1->minimumSizeHint().width()), std::min(H, 4 * hp));
    PlacerALaTaille(*this, [this] {
        const int largeur = width(), hauteur = height(), hauteurPanneau = Panel1->height();
        Panel1->setGeometry(0, hauteur - hauteurPanneau, largeur, hauteurPanneau);
        StringGrid1->setGeometry(0, 0, largeur, std::max(1, hauteur - hauteurPanneau));
        NewGrid->setGeometry(0, 0, std::max(1, largeur / 2), std::max(1, hauteur - hauteurPanneau));
        Panel7->move(std::max(0, (largeur - Panel7->width()) / 2), Panel7->y());
    });
    // The conception place starts out as the chart's own place, so it only needs changing when the
    // two differ.
    EditVille->setText(QString::fromStdString(FicheCourante.Ville));
    EditLat->setText(QString::fromStdString(FicheCourante.Lat));
    EditLong->setText(QString::fromStdString(FicheCourante.Long));
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    SpinEditAnnee->show();
    BitBtnCalcJonas->show();
    ButtonHermes->show();
    show();
}

QString TFormJonHerm::Ligne(int r) const { return StringGrid1->item(r, 0)->text(); }

void TFormJonHerm::EcrireLigne(int r, const std::string& texte)
{
    StringGrid1->item(r, 0)->setText(QString::fromStdString(texte));
}

void TFormJonHerm::NettoyerGrille()
{
    for (int r = 0; r < NbLignes; ++r) StringGrid1->item(r, 0)->setText(QString());
}

void TFormJonHerm::AjusterLignes()
{
    StringGrid1->setFont(QFont("Courier New", 10));
    StringGrid1->setColumnWidth(0, StringGrid1->width());
    QFont gras = StringGrid1->font();
    gras.setBold(true);
    StringGrid1->item(0, 0)->setFont(gras);
}

// Lists the dates of the chosen year for two targets, the natal Moon-Sun angle and its mirror. The
// summary lines are written into StringGrid1 although it is hidden, because printing takes them
// from there.
void TFormJonHerm::BitBtnCalcJonasClick()
{
    jonasAffiche_ = true;
    NewGrid->ClearAll();
    NewGrid->SetRowCount(15);
    NettoyerGrille();
    StringGrid1->hide();
    NewGrid->show();

    const double soleil = Positions[1][1], lune = Positions[2][1];
    const double q = NormaliserAngle(lune - soleil);
    NewGrid->SetCells(0, 0, QString::fromStdString("Dist. = " + FormaterDegresMinutes(q / DegVersRad)));
    AjusterLignes();
    EcrireLigne(0, "REGLE DU DR. JONAS");
    EcrireLigne(2, "Positions à la naissance pour " + TitreTheme);
    EcrireLigne(3, "Soleil à " + FormaterLongitudeAbrege(soleil) + "     Lune à " +
                       FormaterLongitudeAbrege(lune));
    EcrireLigne(4, "Distance Soleil-Lune : " + FormaterDegresMinutes(q / DegVersRad));

    const int32_t annee = SpinEditAnnee->value();
    // The same distance on the other side of the Sun: a natal angle of 100 degrees gives 260 as
    // the second target.
    const double q2 = NormaliserAngle(DeuxPi - q);
    NewGrid->SetCells(4, 0, QString::fromStdString("Dist. = " + FormaterDegresMinutes(q2 / DegVersRad)));
    const double cibles[2] = {q, q2};
    for (int serie = 0; serie < 2; ++serie) {
        const auto lunaisons = SerieJonas(cibles[serie], annee);
        for (int i = 1; i <= 13; ++i) {
            const TLunaisonJonas& l = lunaisons[i];
            if (l.jd == 0) continue;
            // The first series fills columns 0 to 3 and the second 4 to 7; row 0 of columns 0 and
            // 4 carries the angle each one searches for.
            const int c = 4 * serie;
            NewGrid->SetCells(c, i, QString::fromStdString(l.date));
            NewGrid->SetCells(c + 1, i, QString::fromStdString(l.soleil));
            NewGrid->SetCells(c + 2, i, QString::fromStdString(l.lune));
            NewGrid->SetCells(c + 3, i, QString::fromStdString(l.sexe));
        }
    }
    AjusterColonnesKStringGrid(*NewGrid, 60);
    for (int c : {1, 2, 5, 6}) {
        TFont f = NewGrid->Font();
        NewGrid->Columns()[c]->SetFont(f);
    }
    // The grid is made as wide as its eight columns plus 15 pixels, once their widths have been
    // fitted to the contents.
    int largeur = 15;
    for (int c = 0; c < 8; ++c) largeur += NewGrid->Columns()[c]->Width();
    NewGrid->resize(largeur, NewGrid->height());
    NewGrid->update();
}

void TFormJonHerm::BitBtn2Click()
{
    AfficherMessage(TypeMessage::Information,
                    "Calcule les jours de fécondation pour une année donnée\n\nEntrez l'année "
                    "souhaitée puis cliquez sur le bouton \nreprésentant une calculette");
}

void TFormJonHerm::ButtonHermesClick()
{
    // The conception-place mode of the return data dialog belongs to the dialog the "Atlas"
    // button opens, not to the panel: a return started meanwhile from the menu computes its own
    // chart.
    Panel7->show();
    Panel7->raise();
    NewGrid->hide();
    // The calculation button is away while the place panel is open; both the panel's OK and its
    // cancel button bring it back.
    BitBtnCalcJonas->hide();
    StringGrid1->hide();
}

void TFormJonHerm::OuvrirAtlasClick()
{
    // The panel takes no input while the dialog is open. The answer can be ignored, as cancelling
    // changes no field.
    Panel7->setEnabled(false);
    ChoisirLieuConception(*this);
    Panel7->setEnabled(true);
}

void TFormJonHerm::BitBtn1Click()
{
    Panel7->hide();
    BitBtnCalcJonas->show();
}

// Gathers the natal values from column 1 and the current record, and the conception values from
// the panel, then writes the report. Angles go into the structure in radians and the time zone in
// hours, as CalculerTrutine expects.
void TFormJonHerm::BitBtnOKHermesClick()
{
    jonasAffiche_ = false;
    StringGrid1->show();
    NewGrid->hide();
    NettoyerGrille();
    Panel7->hide();
    AjusterLignes();

    TDonneesTrutine d;
    // The months entered are held between 6 and 10, so 12 counts as 10.
    d.gestationMois = std::clamp(StrToInt(SpinEditGestation->text().trimmed().toStdString()), 6, 10);
    d.soleil = Positions[1][1];
    d.lune = Positions[2][1];
    d.ascendant = Positions[11][1];
    d.jourJulien = JourJulien;
    d.latitudeNatale = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    // A latitude of exactly zero is replaced by a millionth of a radian, some six metres on the
    // ground, and the conception latitude is treated alike.
    if (d.latitudeNatale == 0) d.latitudeNatale = 1e-6;
    d.longitudeNatale = LongitudeLieu * DegVersRad;
    d.fuseau = FuseauHoraire;
    d.lieu = Copy(EditVille->text().toStdString(), 1, 25);
    d.latitudeConception = SexaVersDecimal(TexteVersReel(EditLat->text().toStdString())) * DegVersRad;
    if (d.latitudeConception == 0) d.latitudeConception = 1e-6;
    d.longitudeConception = SexaVersDecimal(TexteVersReel(EditLong->text().toStdString())) * DegVersRad;
    d.titre = TitreTheme;
    d.date = FicheCourante.Date;
    d.heure = FicheCourante.Heure;
    const auto lignes = CalculerTrutine(d);
    for (size_t r = 0; r < lignes.size(); ++r) EcrireLigne(static_cast<int>(r), lignes[r]);
    QFont gras = StringGrid1->font();
    gras.setBold(true);
    StringGrid1->item(6, 0)->setFont(gras);
    StringGrid1->show();
    BitBtnCalcJonas->show();
}

void TFormJonHerm::BitBtnImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, "Arial", 8);
    // The column offsets are multiples of this letter's width, so it is measured in Arial 8 before
    // the font changes.
    const int a = c.TextWidth("a");
    const int decalages[8] = {0, 18 * a, 28 * a, 38 * a, 56 * a, 74 * a, 84 * a, 94 * a};
    c.Brush.Style = bsClear;
    if (jonasAffiche_) {
        PolicePage(c, "Arial", 10, clBlack, fsBold);
        const int x0 = c.TextWidth("ABCDE");
        const int q = Round(1.2 * c.TextHeight("A"));
        c.TextOut(x0, q, Ligne(0));
        c.Font.Style = 0;
        for (int r = 1; r <= 4; ++r) c.TextOut(x0, (r + 1) * q, Ligne(r));
        PolicePage(c, "Arial", 8, clBlack, fsBold);
        const char* titres[3] = {"Soleil", "Lune", "Sexe"};
        for (int k = 0; k < 3; ++k) {
            // These titles share the line of the grid's row 0, where only columns 0 and 4 hold
            // text, so nothing overlaps.
            c.TextOut(x0 + decalages[k + 1], 7 * q, titres[k]);
            c.TextOut(x0 + decalages[k + 5], 7 * q, titres[k]);
        }
        PolicePage(c, "Arial", 8);
        const int hArial = c.TextHeight("A");
        PolicePage(c, QString::fromStdString(NomPoliceSymboles), 6);
        // The symbol font's smaller letters sit on the Arial line.
        const int dy = (hArial - c.TextHeight("A")) / 2;
        for (int r = 0; r < NewGrid->RowCount(); ++r) {
            for (int col = 0; col < 8; ++col) {
                // Columns 1, 2, 5 and 6 hold the Sun and Moon longitudes as symbol-font letters;
                // in Arial they would come out as ordinary characters.
                const bool glyphes = col == 1 || col == 2 || col == 5 || col == 6;
                if (glyphes)
                    PolicePage(c, QString::fromStdString(NomPoliceSymboles), 6, clBlack, r == 0 ? fsBold : 0);
                else
                    PolicePage(c, "Arial", 8, clBlack, r == 0 ? fsBold : 0);
                c.TextOut(x0 + decalages[col], (r + 7) * q + (glyphes ? dy : 0), NewGrid->Cells(col, r));
            }
        }
    } else {
        PolicePage(c, "Courier New", 10, clBlack, fsBold);
        const int x0 = c.TextWidth("ABCDE");
        const int q = c.TextHeight("Ag") + 10;
        c.TextOut(x0, q, Ligne(0));
        // Prints the report's remaining 24 lines, with row 6, the column titles, in bold as on
        // screen.
        for (int r = 1; r <= 24; ++r) {
            c.Font.Style = r == 6 ? fsBold : 0;
            c.TextOut(x0, (r + 2) * q, Ligne(r));
        }
    }
    travail.Terminer();
}

void TFormJonHerm::keyPressEvent(QKeyEvent* e)
{
    // Help and close keys are tried first; a key handled there must not go on to the base class.
    if (ToucheAideOuFermeture(*this, e, "JonasHermes.htm")) return;
    QWidget::keyPressEvent(e);
}
