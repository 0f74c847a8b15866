#include "PrTert.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Maintenant.h"
#include "drawing/OutilsThemeDessin.h"
#include "drawing/PlaceLibre.h"
#include "platform/CanvasEncombrement.h"
#include "platform/Bureau.h"

#include <QFontMetrics>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/Fenetres.h"
#include "app/OutilsThemeGrilles.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/EchecsPropres.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/FonctionTrace.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "core/Messages.h"
#include "techniques/commun/Polices.h"
#include "platform/VersQ.h"

// A modal window: the registry runs it on the chart its command prepared.
static const bool enregistrementPrTert = EnregistrerFenetre("TFormPrTert", [](QWidget* proprietaire) -> QWidget* {
    return DialogueModal(new TFormPrTert(proprietaire));
});

namespace {
const char LettresPoints[] = " ABCDEFGHIJMKL";  // [1..13]: the node M, the Ascendant K, the MC L
const double AspectsStations[5] = {0, M_PI / 4, M_PI / 2, 3 * M_PI / 4, M_PI};
constexpr double OrbeStation = 2 * DegVersRad;
constexpr double Bras = 0.0261799;  // half the base of an arrowhead
const bool AspectsCreation[10] = {false, true, false, true, false, true, false, true, false, true};  // 0°, 45°, 90°, 135°, 180°


// The folded distance 0..pi between two longitudes.
double DistancePrTert(double a, double b)
{
    const double d = NormaliserAngle(a - b);
    return d > M_PI ? 2 * M_PI - d : d;
}

}  // namespace

double MomentTertiaire(double T, double jourJulien, double luneNatale, bool retoursVrais, double* retourPrecedent)
{
    if (!retoursVrais) return jourJulien + (T - jourJulien) / MoisSideralArcSolaire;
    // The searches sample the Moon through the chart's tables: they are put back as they were.
    const TEtatThemeGarde garde;
    ColonneCalcul = 1;
    CalculerAstre(2, T);
    const double d = NormaliserAngle(Positions[2][1] - luneNatale);
    // The Moon covers 11.5° to 15.8° a day: the arc d past its natal place puts the previous return
    // inside this span, where the arc to the natal Moon stays far from its jump opposite to it.
    const double tTT = JdUTVersJdTT(T);
    const double debut = tTT - d / 0.2 - 0.01, fin = std::min(tTT, tTT - d / 0.275 + 0.01);
    const auto precedent = AffinerLuneLongitude(luneNatale, tTT - d * 3.6965, debut, fin);
    if (!precedent) return NAN;
    // A true sidereal month lasts 27.3 days give or take a few hours.
    const auto suivant = AffinerLuneLongitude(luneNatale, *precedent + 27.3, *precedent + 26.3, *precedent + 28.3);
    if (!suivant) return NAN;
    const double f = JdTTVersJdUT(*precedent), g = JdTTVersJdUT(*suivant);
    if (retourPrecedent) *retourPrecedent = f;
    // The months are counted by the true returns themselves: the birth is the first (the Moon
    // stands on its natal place), and a true return never strays half a month from the mean one.
    // Counting mean months instead put the moment a whole progressed day late for the hours
    // between the true return and the mean one.
    const double n = std::round((f - jourJulien) / MoisSideralMoyen);
    return jourJulien + (n + (T - f) / (g - f)) * JourTertiaire;
}

std::vector<TStationTertiaire> StationsTertiaires(double jourJulien, const double natal[13])
{
    const TEtatThemeGarde garde;
    std::vector<TStationTertiaire> r;
    // Each day's end is the next day's start, and a refinement starts from both: every position
    // asked of the library once.
    TLieuxCalcul lieux;
    const auto course = [&lieux](int astre) {
        return TCourseAngle([&lieux, astre](double t) {
            const TLieuCorps l = lieux.Lieu(astre, t);
            return TEtatAngle{l.longitude, l.vitesse};
        });
    };
    // Day after day, every body of a day together: the library works out what the bodies of one
    // instant share (the Earth, the nutation) once for them all.
    for (int i = 0; i <= 1200; ++i) {
        const double jd = jourJulien + i;
        for (int astre = 3; astre <= 10; ++astre) {
            const TCourseAngle c = course(astre);
            const TEtatAngle e0 = c(jd), e1 = c(jd + 1);
            const auto station = StationDuPas(jd, e0, jd + 1, e1, c);
            if (!station) continue;
            const double t = *station;
            const double l = lieux.Lieu(astre, t).longitude;
            for (int k = 1; k <= 12; ++k)
                for (int a = 0; a < 5; ++a)
                    if (std::fabs(DistancePrTert(l, natal[k]) - AspectsStations[a]) <= OrbeStation)
                        r.push_back({astre, t, e0.vitesse < 0 ? 'D' : 'R', l, k, a, i});
        }
    }
    return r;
}

TFormPrTert::TFormPrTert(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormPrTert");
    setWindowTitle(VersQ(TitreTheme) + " : " + "Progressions tertiaires");
    const QRect ecran = ZoneBureau();
    resize(ecran.width(), std::min(ecran.height(), HauteurEcran() > 0 ? HauteurEcran() : ecran.height()) - 40);

    ficheSauvee = FicheCourante;
    for (int i = 1; i <= 12; ++i) CuspidesRadix[i] = Cuspides[i];
    CouleursInitiales();
    for (int k = 1; k <= 9; ++k) AspectsActifs[k] = AspectsCreation[k];
    cosE = std::cos(Obliquite);
    sinE = std::sin(Obliquite);
    phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    if (phi == 0) phi = 1e-10;
    for (int p = 1; p <= 10; ++p) natal[p] = Positions[p][6];
    natal[11] = CuspidesRadix[1];
    natal[12] = CuspidesRadix[10];

    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction("Fermer");
    Imprimer1 = MainMenu1->addAction("Imprimer");
    Stations1 = MainMenu1->addAction("Stations");
    QMenu* methode = MainMenu1->addMenu(QString::fromUtf8("Méthode"));
    MCarcSol1 = methode->addAction("MC Arc solaire");
    RLVraie1 = methode->addAction(QString::fromUtf8("Rév. lunaire vraie (C. Reed)"));
    MCarcSol1->setCheckable(true);
    RLVraie1->setCheckable(true);
    RLVraie1->setChecked(true);
    Pseul1 = MainMenu1->addAction("TP seul");
    Info1 = MainMenu1->addAction("Info");

    auto* milieu = new QHBoxLayout;
    Image1 = new TImage(this);
    milieu->addWidget(Image1, 1);
    NewGrid = new TKStringGrid(this);
    NewGrid->SetAutoSort(false);
    TFont symboles = NewGrid->Font();
    symboles.SetName(NomPoliceSymboles);
    symboles.Size = 10;
    const char* titres[7] = {"Planète", "Date station", "R/D", "P1", "P2", "Aspect", "Date vie"};
    for (int i = 0; i < 7; ++i) {
        TKGridColumn* c = NewGrid->Columns().Add();
        c->SetCaption(QString::fromUtf8(titres[i]));
        if (i == 0 || i == 3 || i == 4 || i == 5) c->SetFont(symboles);
    }
    // The station list and the information text lie over the picture, which keeps its size.
    NewGrid->hide();
    Panel2 = new QWidget(this);
    auto* info = new QVBoxLayout(Panel2);
    LabelInfo = new QLabel(QString::fromUtf8("Le TP seul est calculé et dessiné dans une nouvelle\n"
                                             "fenêtre placée en arrière. Pour la visualiser, déplacez\n"
                                             "la fenêtre grâce à la barre de titre. Ceci permet de garder\n"
                                             "la fenêtre des progressions à l'écran."),
                           Panel2);
    info->addWidget(LabelInfo);
    Panel2->hide();
    Panel2->setAutoFillBackground(true);
    racine->addLayout(milieu, 1);

    Panel1 = new QWidget(this);
    auto* bas = new QGridLayout(Panel1);
    bas->setContentsMargins(4, 2, 4, 2);
    auto etiquette = [this](const char* t) { return new QLabel(QString::fromUtf8(t), Panel1); };
    MaskEditDate = new QLineEdit(Panel1);
    MaskEditDate->setInputMask("00.00.0000;_");
    MaskEditHeure = new QLineEdit(Panel1);
    MaskEditHeure->setInputMask("00\\h00;_");
    EditZone = new QLineEdit(Panel1);
    SpinEditOrbe = new QSpinBox(Panel1);
    SpinEditOrbe->setRange(1, 3);
    SpinEditOrbe->setValue(2);
    CheckBoxAspects = new QCheckBox("Tous aspects", Panel1);
    BtnNow = new QPushButton("Now", Panel1);
    BtnProgress = new QPushButton("Calculer", Panel1);
    BtnProgrToNatal = new QPushButton("P/N", Panel1);
    BtnProgtToProgr = new QPushButton("P/P", Panel1);
    BtnPrint = new QPushButton("Imprimer", Panel1);
    Edit1 = new QLineEdit(Panel1);
    Edit2 = new QLineEdit(Panel1);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    for (QLineEdit* e : {MaskEditDate, MaskEditHeure, EditZone}) e->setMaximumWidth(110);
    for (QLineEdit* e : {Edit1, Edit2}) e->setMinimumWidth(220);
    int col = 0;
    auto placer = [&](QWidget* l, QWidget* w) {
        bas->addWidget(l, 0, col);
        bas->addWidget(w, 1, col++);
    };
    placer(etiquette("Date : "), MaskEditDate);
    placer(etiquette("Heure : "), MaskEditHeure);
    placer(etiquette("Zone :"), EditZone);
    auto* orbe = new QWidget(Panel1);
    auto* lo = new QHBoxLayout(orbe);
    lo->setContentsMargins(0, 0, 0, 0);
    lo->addWidget(SpinEditOrbe);
    lo->addWidget(etiquette("°"));
    placer(etiquette("Orbe : "), orbe);
    placer(CheckBoxAspects, BtnNow);
    placer(BtnProgress, BtnPrint);
    const char* pas[4] = {"1 jour ", "10 j", "30 j", "1 an"};
    for (int k = 0; k < 4; ++k) {
        BoutonsPas[2 * k + 1] = new QPushButton(QString("+ ") + pas[k], Panel1);
        BoutonsPas[2 * k + 2] = new QPushButton(QString("- ") + pas[k], Panel1);
        placer(BoutonsPas[2 * k + 1], BoutonsPas[2 * k + 2]);
    }
    placer(BtnProgrToNatal, BtnProgtToProgr);
    bas->addWidget(etiquette("RL préc. :"), 0, col);
    bas->addWidget(Edit1, 0, col + 1);
    bas->addWidget(Edit2, 1, col, 1, 2);
    racine->addWidget(Panel1);

    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Imprimer1, &QAction::triggered, this, [this] { ProtegerAction([this] { BtnPrintClick(); }); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnPrintClick(); }); });
    connect(Stations1, &QAction::triggered, this, [this] { ProtegerAction([&] {
        NewGrid->setGeometry(Image1->x() + Image1->width() - 620, Image1->y(), 620, Image1->height());
        NewGrid->setVisible(!NewGrid->isVisible());
        NewGrid->raise();
    }); });
    connect(Info1, &QAction::triggered, this, [this] { ProtegerAction([&] {
        Panel2->adjustSize();
        Panel2->move(Image1->x() + 10, Image1->y() + 10);
        Panel2->setVisible(!Panel2->isVisible());
        Panel2->raise();
    }); });
    connect(MCarcSol1, &QAction::triggered, this, [this](bool coche) { ProtegerAction([&] { if (coche) RLVraie1->setChecked(false); }); });
    connect(RLVraie1, &QAction::triggered, this, [this](bool coche) { ProtegerAction([&] { if (coche) MCarcSol1->setChecked(false); }); });
    connect(Pseul1, &QAction::triggered, this, [this] { ProtegerAction([this] { Pseul1Click(); }); });
    connect(BtnProgress, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnProgressClick(); }); });
    connect(BtnNow, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnNowClick(); }); });
    connect(BtnProgrToNatal, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnProgrToNatalClick(); }); });
    connect(BtnProgtToProgr, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnProgtToProgrClick(); }); });
    for (int tag = 1; tag <= 8; ++tag) connect(BoutonsPas[tag], &QPushButton::clicked, this, [this, tag] { ProtegerAction([&] { BtnPasClick(tag); }); });
    connect(SpinEditOrbe, &QSpinBox::valueChanged, this, [this] { ProtegerAction([&] { Recalculer(); }); });
    connect(CheckBoxAspects, &QCheckBox::toggled, this, [this](bool tous) {
        for (int k = 1; k <= 9; ++k) AspectsActifs[k] = tous || AspectsCreation[k];
        ProtegerAction([this] { Recalculer(); });
    });

    const QDateTime maintenant = MaintenantLocal();
    MaskEditDate->setText(maintenant.toString("dd.MM.yyyy"));
    MaskEditHeure->setText(maintenant.toString("HH'h'mm"));
    // The zone of the machine at this moment, daylight saving included, in hours east.
    const int decalage = maintenant.offsetFromUtc();
    EditZone->setText(QString::number(std::lround(decalage / 3600.0)));

    // Natal Ascendant as the first cusp; the wheel turns so that it lies on the left.
    Cuspides[1] = float(Positions[11][6]);
    theta0 = float(M_PI - Cuspides[1]);
    ListeNatale();
    Image1->SetSize(width() * 3 / 4, std::max(300, height() - 120));
    Image1->setMinimumSize(400, 300);
    Recalculer();
    CalculerStations();
}

void TFormPrTert::ListeNatale()
{
    for (int p = 1; p <= 10; ++p) PosNatales[p] = float(Positions[p][6]);
    PosNatales[11] = float(Positions[13][6]);
    PosNatales[12] = CuspidesRadix[1];
    PosNatales[13] = CuspidesRadix[10];
}

void TFormPrTert::CouleursInitiales()
{
    for (int p = 1; p <= 10; ++p) CouleursPoints[p] = CouleurPointImpression[p];
    CouleursPoints[11] = CouleurPointImpression[13];
    CouleursPoints[12] = 255;
    CouleursPoints[13] = 16711680;
}

bool TFormPrTert::Recalculer()
{
    try {
        const std::string d = MaskEditDate->text().toStdString(), h = MaskEditHeure->text().toStdString();
        int32_t jour, mois, an;
        if (!ControlerDateSaisie("Date", d, jour, mois, an)) return false;
        const double heure = (StrToInt(Copy(h, 1, 2)) + StrToInt(Copy(h, 4, 2)) / 60.0) / 24;
        const double zone = StrToFloat(EditZone->text().toStdString());
        T = DateVersJd(jour, mois, an, heure) - zone / 24;
        PositionsProgressees();
        ThemeNatal();
        T += zone / 24;
    } catch (const EConvertError& e) {
        AfficherMessage(TypeMessage::Erreur, e.what());
        return false;
    }
    return true;
}

void TFormPrTert::BtnProgressClick()
{
    Methode_Reed = !MCarcSol1->isChecked();
    if (!Methode_Reed) Edit1->clear();
    Recalculer();
}

void TFormPrTert::BtnNowClick()
{
    const QDateTime maintenant = MaintenantLocal();
    MaskEditDate->setText(maintenant.toString("dd.MM.yyyy"));
    MaskEditHeure->setText(maintenant.toString("HH'h'mm"));
    Recalculer();
}

void TFormPrTert::BtnPasClick(int tag)
{
    static const double Pas[5] = {0, 1, 10, 30, 365};
    const double pas = Pas[(tag + 1) / 2] * (tag % 2 ? 1 : -1);
    if (!ControlerJourEphemeride("Date", T + pas)) return;
    MaskEditDate->setText(VersQ(JdVersDate(T + pas)));
    Methode_Reed = !MCarcSol1->isChecked();
    Recalculer();
}

void TFormPrTert::PositionsProgressees()
{
    // Only this search's failures name a damaged file below, not one an earlier step left noted.
    const TEchecsPropres echecs;
    // The computation.
    if (Methode_Reed) {
        Edit1->clear();
        double f = 0;
        Jp = MomentTertiaire(T, JourJulien, Positions[2][6], true, &f);
        if (std::isfinite(Jp)) Edit1->setText(VersQ(EcrireInstant(f, TDateInstant::Points, " , ", THeureInstant::HMS)));
    } else {
        Jp = MomentTertiaire(T, JourJulien, Positions[2][6], false);
    }
    // A return the library could not search (a damaged file) is named as such.
    if (!std::isfinite(Jp) && EphemerideEnEchec()) throw std::runtime_error(ErreurEphemerideTheme() + "\r\n" + CalculArrete);
    // Both returns are searched in the ephemeris: at its ends one can be missing.
    if (!std::isfinite(Jp)) throw EConvertError("Date : aucun retour lunaire dans les éphémérides autour de cette date");
    methodeDernierCalcul = Methode_Reed;
    Edit2->setText(VersQ(EcrireInstant(Jp, TDateInstant::Points, " , ", THeureInstant::HMS) + " (GMT)"));
    ColonneCalcul = 1;
    for (int b = 1; b <= 10; ++b) CalculerAstre(b, Jp);
    CalculerAstre(13, Jp);
    for (int p = 1; p <= 10; ++p) PosProgressees[p] = float(Positions[p][1]);
    PosProgressees[11] = float(Positions[13][1]);
    if (!Methode_Reed) {
        const double arc = NormaliserAngle(Positions[1][1] - Positions[1][6]);
        const double mc = NormaliserAngle(CuspidesRadix[10] + arc);
        Cuspides[10] = float(mc);
        double alpha = std::atan(std::sin(mc) * cosE / std::cos(mc));
        if (std::cos(mc) < 0) alpha = NormaliserAngle(alpha + M_PI);
        double den = -(std::sin(alpha) * cosE + Tangente(phi) * sinE);
        if (den == 0) den = 1e-10;
        Cuspides[1] = float(NormaliserAngle(std::atan2(std::cos(alpha), den)));
    } else {
        CalculerObliquite(Jp);
        const double latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
        LatitudeLieu = latitude;
        LongitudeLieu = SexaVersDecimal(TexteVersReel(FicheCourante.Long));
        TempsSideral = RamcApparent(Jp, LongitudeLieu);
        CalculerMaisons(SystemeMaisons, Jp, latitude, Obliquite);
    }
    PosProgressees[12] = Cuspides[1];
    PosProgressees[13] = Cuspides[10];
    for (int p = 1; p <= 11; ++p) {
        const int b = p == 11 ? 13 : p;
        Retrograde[p] = p >= 3 && Positions[b][3] < 0;
    }

    // The drawing.
    if (!impression) {
        Image1->Canvas().Brush.Color = 0xFFFFFF;
        Image1->Canvas().Brush.Style = bsSolid;
        Image1->Canvas().FillRect(Rect(0, 0, Image1->Picture().width(), Image1->Picture().height()));
    }
    cv = impression ? cv : &Image1->Canvas();
    Geometrie();
    EtalerPosV(1, SeparationGlyphes(6));
    PlanetesProgressees();
    Aspects(false);
}

// How far out from a glyph's point a degree label's centre stands, whichever way the ring runs
// there, so that the label clears the glyph and the retrograde mark drawn beside it (as
// DessinerAnneauPrTert places them): the mark hangs below and right of the glyph, further than the
// glyph itself reaches.
static int EcartGlypheDegre(TCanvas& c)
{
    const TFont avant = c.Font;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 12;
    const int lx = c.TextWidth("A") / 2, ly = c.TextHeight("A") / 3;
    const QRect glyphe(-lx, -ly, c.TextWidth("A"), c.TextHeight("A"));
    const QRect marque(lx, ly, c.TextWidth("@"), c.TextHeight("@"));
    PolicePage(c, "Arial", 7);
    const int lw = c.TextWidth("28°"), lh = c.TextHeight("8");
    c.Font = avant;
    int ecart = 0;
    for (int d = 0; d < 360; ++d) {
        const double a = d * DegVersRad;
        // The last distance at which the label still touches the box: outside it stays clear.
        int r = glyphe.width() + marque.width() + marque.height() + lw + lh;
        for (; r > 0; --r) {
            const QPoint centre(ArrondiLoin(r * std::cos(a)), -ArrondiLoin(r * std::sin(a)));
            const QRect libelle(centre.x() - lw / 2, centre.y() - lh / 2, lw, lh);
            if (libelle.intersects(glyphe) || libelle.intersects(marque)) break;
        }
        ecart = std::max(ecart, r + 2);
    }
    return ecart;
}

void TFormPrTert::Geometrie()
{
    TCanvas& c = *cv;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 12;
    c.Font.Orientation = 0;
    const int w = c.TextWidth("A") / 2;
    ecartDegres = EcartGlypheDegre(c);
    int B;
    if (impression) {
        const int PW = Printer().PageWidth();
        CX = PW / 2;
        CY = hautPage + CX - PW / 20;
        B = ArrondiLoin(0.18 * PW);
        // The wheel, out to its angles' degrees, stands under the page's header (six lines of its
        // font under the frame's top, and a line between), inside the frame, and off the aspect
        // grid and the position list at the frame's foot: at the page's own proportions it ran its
        // outer ring across both, and on such a page it is drawn smaller.
        const TGrilleAspects grille = GrilleAspects(c);
        const QRect blocs[] = {QRect(QPoint(bordGrille, grille.y0 - grille.b), QPoint(grille.x0 + 14 * grille.b, basCadre)),
                               QRect(QPoint(CX + 8 * grille.b, grille.y0 - grille.g), QPoint(droiteCadre, basCadre))};
        PolicePage(c, "Arial", 10);
        const int haut = hautPage + 7 * c.TextHeight("A");
        const int etiquette = EtiquetteDegresPrTert(c);
        for (const int cy = CY;; --B) {
            const int portee = PorteeRouePrTert(B + 2 * w, etiquette);
            CY = std::max(cy, haut + portee);
            // (The frame stands centred on the page, as the wheel.)
            const bool libre = portee <= droiteCadre - CX &&
                               std::all_of(std::begin(blocs), std::end(blocs), [&](const QRect& r) {
                                   const int dx = std::max({r.left() - CX, 0, CX - r.right()});
                                   const int dy = std::max({r.top() - CY, 0, CY - r.bottom()});
                                   return std::hypot(dx, dy) >= portee;
                               });
            if (libre || B <= 4 * w) break;
        }
    } else {
        H = Image1->Picture().height();
        W = Image1->Picture().width();
        CY = H / 2;
        CX = W - ArrondiLoin(1.1 * CY);
        B = ArrondiLoin(0.19 * H);
        // The wheel, out to its angles' degrees, keeps within the picture and off the aspect
        // grid in the lower left corner: on a picture too narrow for both it is drawn smaller.
        c.Font.Size = 9;
        const int b = ArrondiLoin(1.4 * c.TextWidth("A"));
        const QRect grille(0, H - 17 * b, 2 * c.TextWidth("a") + 15 * b, 17 * b);
        const int etiquette = EtiquetteDegresPrTert(c);
        for (;;) {
            const int r2 = B + 2 * w;
            const int portee = PorteeRouePrTert(r2, etiquette);
            auto libre = [&](int x) {
                const int dx = std::max({grille.left() - x, 0, x - grille.right()});
                const int dy = std::max({grille.top() - CY, 0, CY - grille.bottom()});
                return x >= portee && CY >= portee && std::hypot(dx, dy) >= portee;
            };
            // Where it should stand, else against the right edge.
            CX = W - std::max(ArrondiLoin(1.1 * CY), portee);
            if (libre(CX)) break;
            CX = W - portee;
            if (B <= 4 * w || libre(CX)) break;
            --B;
        }
    }
    R = B - 2 * w;
    R2 = B + 2 * w;
    Ra = RayonMaisons(R2);
    const int rp = RayonProgresses(R2), e = RayonDegres(rp, 1.1);
    Rb = ArrondiLoin(1.075 * e);
    rayonCopie = ArrondiLoin(1.07 * Rb);
}

TFormPrTert::TGrilleAspects TFormPrTert::GrilleAspects(TCanvas& c) const
{
    const TFont avant = c.Font;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    c.Font.Orientation = 0;
    TGrilleAspects g{};
    g.b = ArrondiLoin(1.4 * c.TextWidth("A"));
    g.x0 = (impression ? bordGrille : 0) + 2 * c.TextWidth("a");
    g.y0 = (impression ? basCadre : Image1->Picture().height()) - 15 * g.b;
    PolicePage(c, "Arial", 9);
    g.g = ArrondiLoin(1.25 * c.TextHeight("A"));
    c.Font = avant;
    return g;
}

// The degrees stand outside their glyphs, by the ring's proportion, or on a small wheel by the
// glyph's and the degree's own heights; never on the glyph's retrograde mark.
int TFormPrTert::EtiquetteDegresPrTert(TCanvas& c)
{
    PolicePage(c, "Arial", 7);
    const int etiquette = c.TextWidth("28°") / 2 + c.TextHeight("8") / 2 + 2;
    const int hDegres = c.TextHeight("8");
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 12;
    margeDegres = 2 * c.TextHeight("A") / 3 + hDegres / 2 + 2;
    return etiquette;
}

int TFormPrTert::PorteeRouePrTert(int r2, int etiquette) const
{
    return ArrondiLoin(1.05 * ArrondiLoin(1.075 * RayonDegres(RayonProgresses(r2), 1.1))) + etiquette;
}

int TFormPrTert::RayonDegres(int rayonGlyphe, double facteur) const
{
    return std::max(ArrondiLoin(facteur * rayonGlyphe), rayonGlyphe + (impression ? ecartDegres : std::max(margeDegres, ecartDegres)));
}

// The house lines start at Ra, their numbers just outside it: clear of the natal degrees, on paper
// as on screen (on a page the natal degrees, held off their glyphs' marks, stood past Ra in the
// progressed band).
int TFormPrTert::RayonMaisons(int r2) const
{
    return std::max(ArrondiLoin(1.5 * r2), RayonDegres(ArrondiLoin(1.25 * r2), 1.12) + margeDegres);
}

// The progressed glyphs, outside the house numbers.
int TFormPrTert::RayonProgresses(int r2) const
{
    return std::max(ArrondiLoin(1.77 * r2), ArrondiLoin(1.035 * RayonMaisons(r2)) + margeDegres);
}

void TFormPrTert::EtalerPosV(int colonne, float separation)
{
    // On a small wheel the degrees under the glyphs need more than the usual angle between them.
    // Measured in the labels' font, the caller's font kept: the natal wheel writes its sign ring
    // in the symbol font it set before (in the labels' font it showed the letters "a" … "l").
    const TFont avant = cv->Font;
    PolicePage(*cv, "Arial", 7);
    const int rayonDegres = colonne == 6 ? RayonDegres(ArrondiLoin(1.25 * R2), 1.12) : RayonDegres(RayonProgresses(R2), 1.1);
    if (rayonDegres > 0)
        separation = std::max(separation, float((cv->TextWidth("28°") + 4) / double(rayonDegres)));
    cv->Font = avant;
    for (int i = 1; i <= 11; ++i) {
        angles[i] = float(Positions[i == 11 ? 13 : i][colonne]);
        points[i] = uint8_t(i);
    }
    ::EtalerPosV(angles, points, separation);
    for (int i = 1; i <= 11; ++i) PointsGlyphes[i] = points[i];
}

namespace {
QPoint SurPrTert(int cx, int cy, int r, double a) { return QPoint(cx + ArrondiLoin(r * std::cos(a)), cy - ArrondiLoin(r * std::sin(a))); }

// The twelve cusps from radius r1 to r2 (the axes in red and blue) and the house numbers at rn,
// whose boxes join `textes`.
void DessinerMaisons(TCanvas& c, int CX, int CY, float theta0, const float cuspides[13], int r1, int r2, int rn, bool couleur,
                     std::vector<QRect>& textes)
{
    for (int m = 1; m <= 12; ++m) {
        c.Pen.Width = 2;
        c.Pen.Color = !couleur ? 0 : (m == 1 || m == 7) ? 255 : (m == 4 || m == 10) ? 16711680 : 16752800;
        const QPoint p1 = SurPrTert(CX, CY, r1, theta0 + cuspides[m]), p2 = SurPrTert(CX, CY, r2, theta0 + cuspides[m]);
        c.MoveTo(p1.x(), p1.y());
        c.LineTo(p2.x(), p2.y());
    }
    // Each number at the nearest place of its ring the cusps and circles leave free.
    PolicePage(c, "Arial", 7, couleur ? 0xFF00FF : 0, fsBold);
    c.Brush.Style = bsClear;
    for (int m = 1; m <= 12; ++m) {
        const QString t = QString::number(m);
        const int hw = c.TextWidth(t) / 2, hh = c.TextHeight(t) / 2;
        // Its ink, not its box: the ring is hardly higher than the box.
        const QFontMetrics fm(c.PoliceQt());
        const QRect encre = fm.tightBoundingRect(t).translated(-hw, -hh + fm.ascent());
        const QPoint p = PlaceLibreSurAnneau(c, CX, CY, rn, theta0 + MiPointAngulaire(cuspides[m], cuspides[m % 12 + 1]), hw, hh,
                                             t, encre);
        c.TextOut(p.x() - hw, p.y() - hh, t);
        textes.emplace_back(p.x() - hw, p.y() - hh, c.TextWidth(t), c.TextHeight(t));
    }
}
}  // namespace

void TFormPrTert::ThemeNatal()
{
    TCanvas& c = *cv;
    textesAnneau.clear();
    const bool couleur = !impression || ImpressionCouleur;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 12;
    ListeNatale();
    EtalerPosV(6, SeparationGlyphes(8));
    c.Pen.Color = 0;
    c.Pen.Style = psSolid;
    c.Pen.Width = impression ? 2 : 1;
    c.Brush.Style = bsClear;
    for (int r : {R, R2}) c.Ellipse(CX - r, CY - r, CX + r, CY + r);
    c.Brush.Style = bsSolid;
    const int l = R2 - R;
    for (int d = 0; d < 360; ++d) {
        const double a = theta0 + d * DegVersRad;
        const int longueur = d % 30 == 0 ? l : d % 10 == 0 ? ArrondiLoin(0.3 * l) : d % 5 == 0 ? ArrondiLoin(0.2 * l) : ArrondiLoin(0.1 * l);
        const QPoint p1 = SurPrTert(CX, CY, R2, a), p2 = SurPrTert(CX, CY, R2 - longueur, a);
        c.MoveTo(p1.x(), p1.y());
        c.LineTo(p2.x(), p2.y());
    }
    static const TColor Elements[4] = {255, 52224, 27607, 16728833};
    const int rs = R + ArrondiLoin(2.2 * l / 5);
    const int lx = c.TextWidth("A") / 2, ly = c.TextHeight("A") / 2;
    c.Brush.Style = bsClear;
    for (int s = 0; s < 12; ++s) {
        c.Font.Color = couleur ? Elements[s % 4] : 0;
        const QPoint p = SurPrTert(CX, CY, rs, theta0 + (30 * s + 15) * DegVersRad);
        c.TextOut(p.x() - lx, p.y() - ly, QString(QChar('a' + s)));
    }
    const int Rn = ArrondiLoin(1.09 * R2);
    c.Pen.Color = 0;
    // The circle Ra, the progressed house numbers' inner edge, is drawn with the progressed
    // wheel, before those numbers are placed (PlanetesProgressees).
    c.Ellipse(CX - Rn, CY - Rn, CX + Rn, CY + Rn);
    DessinerMaisons(c, CX, CY, theta0, CuspidesRadix, R2, Ra, R2 + (Rn - R2) / 2, couleur, textesAnneau);
    for (int m : {1, 10}) {
        const TColor k = !couleur ? 0 : m == 1 ? 255 : 16711680;
        c.Pen.Width = 1;
        c.Pen.Color = k;
        c.Brush.Color = k;
        c.Brush.Style = bsSolid;
        const double a = theta0 + CuspidesRadix[m];
        c.Polygon({SurPrTert(CX, CY, Ra, a), SurPrTert(CX, CY, ArrondiLoin(0.95 * Ra), a - Bras), SurPrTert(CX, CY, ArrondiLoin(0.95 * Ra), a + Bras)});
    }
    PlanetesNatales();
    c.Pen.Color = 0;
    c.Brush.Color = 0;
    c.Brush.Style = bsSolid;
    const int point = impression ? 6 : 3;
    c.Ellipse(CX - point, CY - point, CX + point, CY + point);
    if (!impression) Image1->update();
}

namespace {
// The glyphs of one ring: a pointer from the true longitude, the letter at the spread angle, "@"
// for a retrograde point, and the degree within the sign.
struct TAnneau {
    int rInterieur, rCoude, rFin, rGlyphe, rDegre;
    bool tirets;
    int tiret;
    // The circle closing the ring outside: its texts stand within it.
    int rDehors;
};
}  // namespace


// The ink of a text written from `coin` in the surface's font: what a reader sees beside what.
static QRect EncrePrTert(const TCanvas& c, QPoint coin, const QString& texte)
{
    const QFontMetrics m(c.PoliceQt());
    return m.tightBoundingRect(texte).translated(coin.x(), coin.y() + m.ascent());
}

static void DessinerAnneauPrTert(TCanvas& c, int CX, int CY, float theta0, const TAnneau& a, const float pos[14],
                           const float angles[12], const uint8_t points[12], const bool retro[12],
                           const TColor couleurs[14], int epaisseurTirets, std::vector<QRect>& textesAnneau)
{
    // Each text of the ring is written where the cusps, circles and texts already drawn leave it
    // free, at the nearest place along its ring; the pointers, drawn after, end at their glyphs
    // and go round the other texts: no text stands on a line nor blanks one.
    const auto boite = [&](QPoint coin, const QString& t) { return QRect(coin, QSize(c.TextWidth(t), c.TextHeight(t))); };
    const auto symboles = [&](TColor couleur) {
        c.Font.SetName(NomPoliceSymboles);
        c.Font.Size = 12;
        c.Font.Color = couleur;
    };
    std::vector<QRect> boites;
    c.Brush.Style = bsClear;
    const auto ecrire = [&](QPoint coin, const QString& t) {
        c.TextOut(coin.x(), coin.y(), t);
        boites.push_back(boite(coin, t));
    };
    double places[12] = {};  // the angle each glyph was written at
    QRect glyphes[12];       // each glyph's box with its mark's
    // Each glyph's degree label, in the labels' font: its text and the box it keeps free about its
    // centre, a pixel of room about it (two degrees whose boxes only meet run their figures
    // together).
    const auto libelle = [&](int i) { return VersQ(FormaterDegreSeul(std::fmod(NormaliserAngle(pos[points[i]]) * RadVersDeg, 30.0))); };
    const auto etendueLibelle = [&](const QString& t) {
        const int pixel = std::max(1, c.PixelsPerInch() / 96);
        return QRect(-c.TextWidth(t) / 2, -c.TextHeight(t) / 2, c.TextWidth(t), c.TextHeight(t)).adjusted(-pixel, -pixel, pixel, pixel);
    };
    // How far from its glyph a label still reads with it (PlacePresDeSonGlyphe's reach), and as far
    // again beyond it: a glyph farther from another cannot take its label's place. (The glyphs
    // keep the style they find: measured in the labels' font, the font comes back whole.)
    const TFont police = c.Font;
    PolicePage(c, "Arial", 7);
    const int porteeLibelle = 8 * c.TextHeight("8") + 2 * c.TextWidth("28°");
    c.Font = police;
    symboles(0);
    const int lx = c.TextWidth("A") / 2, hy = c.TextHeight("A") / 2;
    const QSize marque(c.TextWidth("@"), c.TextHeight("@"));
    // A retrograde mark hangs right of and below its glyph, against it: the two take their free
    // place together, so that no line or other text comes between them. On another side of it the
    // mark read as the neighbouring body's.
    const TEncombrement* dessin = c.Encombrement();
    // The marks written so far, each with its own glyph's ink: a glyph written later keeps
    // farther from a mark than the mark's own glyph, and a mark nearer its glyph than any
    // glyph written before it (Tromsø's ♀ mark stood a pixel nearer the node below it).
    std::vector<std::pair<QRect, QRect>> marques;
    const auto lisible = [&](QPoint g, const QString& lettre, const std::optional<QRect>& coin) {
        const QRect encreLettre = EncrePrTert(c, g - QPoint(lx, hy), lettre);
        QRect encre = encreLettre;
        if (coin) {
            const QRect encreMarque = EncrePrTert(c, g + coin->topLeft(), QStringLiteral("@"));
            encre |= encreMarque;
            const double auSien = EcartEncres(encreMarque, encreLettre);
            for (const QRect& autre : glyphes)
                if (!autre.isEmpty() && EcartEncres(encreMarque, autre) <= auSien + 1) return false;
        }
        return std::none_of(marques.begin(), marques.end(), [&encre](const std::pair<QRect, QRect>& m) {
            return EcartEncres(m.first, encre) <= EcartEncres(m.first, m.second) + 1;
        });
    };
    // Whether the label of the glyph j written before glyph i has a place beside it, nearer it than
    // any glyph written so far and `nouvelle`, the ink of glyph i planned, whose boxes `prises` it
    // keeps off too: the labels are written once every glyph is, at such a place.
    const auto placeDuLibelle = [&](int j, int i, const std::optional<QRect>& nouvelle, const std::vector<QRect>& prises) {
        const TFont avant = c.Font;
        PolicePage(c, "Arial", 7);
        const QString t = libelle(j);
        const QRect etendue = etendueLibelle(t);
        std::vector<QRect> encres(glyphes + 1, glyphes + i);
        if (nouvelle) encres.push_back(*nouvelle);
        bool trouvee = false;
        ParcourirPlacesPresDeSonGlyphe(c, CX, CY, a.rFin, a.rDehors, encres, size_t(j - 1), SurPrTert(CX, CY, a.rDegre, places[j]), t,
                                       etendue, [&](QPoint q) {
                                           const QRect b = etendue.translated(q);
                                           trouvee = std::none_of(prises.begin(), prises.end(), [&b](const QRect& r) { return r.intersects(b); });
                                           return trouvee;
                                       });
        c.Font = avant;
        return trouvee;
    };
    // A glyph placed against one written before it leaves that one's label, where the lines about
    // it close the room, no place nearer it than the later glyph: read beside the later glyph, the
    // label gives it the wrong degree (Tromsø's natal ☿, ♅ written above its mark, the MC's arrow
    // left of it and a progressed pointer over it). Such a place is given up for the next one the
    // ring offers, where it leaves every label written before it the place it had, within two of
    // its heights of the first: farther, the glyph stands for another degree than its own.
    const auto laisseLesLibelles = [&](int i, QPoint g, const QString& lettre, const QRect* coin) {
        QRect encre = EncrePrTert(c, g - QPoint(lx, hy), lettre);
        std::vector<QRect> prises{boite(g - QPoint(lx, hy), lettre)};
        if (coin) {
            encre |= EncrePrTert(c, g + coin->topLeft(), QStringLiteral("@"));
            prises.push_back(boite(g + coin->topLeft(), QStringLiteral("@")));
        }
        for (int j = 1; j < i; ++j)
            if (EcartEncres(encre, glyphes[j]) <= porteeLibelle && !placeDuLibelle(j, i, encre, prises) && placeDuLibelle(j, i, std::nullopt, {}))
                return false;
        return true;
    };
    for (int i = 1; i <= 11; ++i) {
        const int p = points[i];
        const QString lettre{QChar(LettresPoints[p])};
        symboles(couleurs[p]);
        const int lg = c.TextWidth(lettre);
        const QRect propre(QPoint(-lx, -hy), QSize(lg, 2 * hy));
        const double voulu = theta0 + angles[i];
        QPoint g;
        QRect arobase(QPoint(propre.right() + 1, 0), marque);
        // Across the ring too, where the pointers that run through it leave no room at its
        // middle, or where its free place on the ring stands it against another's mark (or its
        // mark against another glyph); a mark where a crowded ring leaves no room below, right of
        // the glyph and level with its top; failing every one, at its own free place on the ring.
        bool place = false;
        // The first place found, should every one take a label's place.
        std::optional<std::pair<QPoint, QRect>> premiere;
        const std::vector<QRect> coins = retro[p] ? std::vector<QRect>{arobase, QRect(QPoint(propre.right() + 1, -hy), marque)}
                                                  : std::vector<QRect>{QRect()};
        // Kept a few pixels clear of everything drawn where its nearest free place leaves a mark
        // ambiguous (a margin wide enough holds off the mark too).
        const int pixel = std::max(1, c.PixelsPerInch() / 96);
        const std::pair<bool, int> essais[] = {{true, 0}, {true, 2 * pixel}, {true, 4 * pixel}, {true, 6 * pixel}, {false, 0}};
        for (const auto& [garde, marge] : essais) {
            for (const QRect& coin : coins) {
                const QRect etendue = propre | coin;
                for (const int rayon : {a.rGlyphe, a.rGlyphe - 2 * hy, a.rGlyphe + 2 * hy}) {
                    const QRect large = marge > 0 ? etendue.adjusted(-marge, -marge, marge, marge) : retro[p] ? etendue : QRect();
                    g = PlaceLibreSurAnneau(c, CX, CY, rayon, voulu, lx, hy, lettre, large);
                    // (A glyph without a mark takes its free place as the ring gives it.)
                    place = (!retro[p] && marge == 0) || !dessin || dessin->Libre(etendue.translated(g), lettre, g - QPoint(lx, hy));
                    if (place && garde) place = lisible(g, lettre, retro[p] ? std::optional<QRect>(coin) : std::nullopt);
                    if (place && !premiere) premiere.emplace(g, coin);
                    if (place) place = QLineF(g, premiere->first).length() <= 4 * hy && laisseLesLibelles(i, g, lettre, retro[p] ? &coin : nullptr);
                    if (place) break;
                    // Without a mark, a glyph off the ring only to keep clear of another's mark.
                    if (!retro[p] && !garde) break;
                }
                if (place) {
                    if (retro[p]) arobase = coin;
                    break;
                }
            }
            if (place) break;
        }
        if (!place && premiere) {
            g = premiere->first;
            if (retro[p]) arobase = premiere->second;
        } else if (!place) {
            g = PlaceLibreSurAnneau(c, CX, CY, a.rGlyphe, voulu, lx, hy, lettre, retro[p] ? propre | arobase : QRect());
        }
        places[i] = std::atan2(-(g.y() - CY), g.x() - CX);
        ecrire(QPoint(g.x() - lx, g.y() - hy), lettre);
        glyphes[i] = EncrePrTert(c, QPoint(g.x() - lx, g.y() - hy), lettre);
        if (retro[p]) {
            ecrire(g + arobase.topLeft(), QStringLiteral("@"));
            const QRect encreMarque = EncrePrTert(c, g + arobase.topLeft(), QStringLiteral("@"));
            marques.emplace_back(encreMarque, glyphes[i]);
            glyphes[i] |= encreMarque;
        }
    }
    PolicePage(c, "Arial", 7);
    // The free places beside its glyph each label may take, searched once (the search is long),
    // those a label written takes then struck off.
    std::optional<std::vector<QRect>> placesLibres[12];
    const auto placesDuLibelle = [&](int j) -> const std::vector<QRect>& {
        if (!placesLibres[j]) {
            placesLibres[j].emplace();
            const QString t = libelle(j);
            const QRect e = etendueLibelle(t);
            ParcourirPlacesPresDeSonGlyphe(c, CX, CY, a.rFin, a.rDehors, std::vector<QRect>(glyphes + 1, glyphes + 12), size_t(j - 1),
                                           SurPrTert(CX, CY, a.rDegre, places[j]), t, e, [&](QPoint q) {
                                               placesLibres[j]->push_back(e.translated(q));
                                               return false;
                                           });
        }
        return *placesLibres[j];
    };
    for (int i = 1; i <= 11; ++i) {
        const QString t = libelle(i);
        const int hw = c.TextWidth(t) / 2, hh = c.TextHeight(t) / 2;
        const QRect etendue = etendueLibelle(t);
        // How far from its glyph PlacePresDeSonGlyphe looks for a label's place (four heights).
        const int portee = 8 * hh;
        // Read with the glyph it stands nearest: where its free place along the ring brings it
        // nearer another glyph of the ring than its own, a place a little in or out at its glyph's angle.
        const QRect encre = EncrePrTert(c, QPoint(-hw, -hh), t);
        const std::vector<QRect> encres(glyphes + 1, glyphes + 12);
        const auto aSonGlyphe = [&](QPoint centre) { return PresDeSonGlyphe(encre.translated(centre), encres, size_t(i - 1)); };
        QPoint d = PlaceLibreSurAnneau(c, CX, CY, a.rDegre, places[i], hw, hh, t, etendue);
        for (const int pas : {1, -1, 2, 3}) {
            if (aSonGlyphe(d)) break;
            const QPoint ailleurs = PlaceLibreSurAnneau(c, CX, CY, a.rDegre + pas * hh, places[i], hw, hh, t, etendue);
            if (aSonGlyphe(ailleurs)) d = ailleurs;
        }
        if (!aSonGlyphe(d)) {
            if (const std::optional<QPoint> pres = PlacePresDeSonGlyphe(c, CX, CY, a.rFin, a.rDehors, encres, size_t(i - 1), d, t, etendue))
                d = *pres;
        }
        // A label written against a later one's glyph may take the only place beside it that
        // label had: read beside a neighbour, it gives that one the wrong degree (Berg's natal ☿
        // and ♄ a few minutes apart, ☿'s « 19° » above ♄, ♄'s own left past ♀'s mark). Such a
        // place is given up for the nearest one beside its own glyph that leaves every later
        // label its place; where none does, it stays.
        const auto laisseLesSuivants = [&](QPoint centre) {
            const QRect prise = etendue.translated(centre);
            for (int j = i + 1; j <= 11; ++j) {
                if (EcartEncres(prise, glyphes[j]) > portee + etendue.width() + etendue.height()) continue;
                const std::vector<QRect>& libres = placesDuLibelle(j);
                if (!libres.empty() && std::all_of(libres.begin(), libres.end(), [&prise](const QRect& r) { return r.intersects(prise); }))
                    return false;
            }
            return true;
        };
        if (aSonGlyphe(d) && !laisseLesSuivants(d))
            ParcourirPlacesPresDeSonGlyphe(c, CX, CY, a.rFin, a.rDehors, encres, size_t(i - 1), d, t, etendue, [&](QPoint q) {
                if (!laisseLesSuivants(q)) return false;
                d = q;
                return true;
            });
        ecrire(QPoint(d.x() - hw, d.y() - hh), t);
        for (int j = i + 1; j <= 11; ++j)
            if (placesLibres[j]) std::erase_if(*placesLibres[j], [&](const QRect& r) { return r.intersects(boites.back()); });
    }
    std::vector<QRect> evitees = boites;
    evitees.insert(evitees.end(), textesAnneau.begin(), textesAnneau.end());
    for (int i = 1; i <= 11; ++i) {
        const int p = points[i];
        const double l = theta0 + pos[p], s = places[i];
        if (a.tirets) {
            for (const auto& [p1, p2] : MorceauxHorsBoites(SurPrTert(CX, CY, a.rInterieur, l), SurPrTert(CX, CY, a.rFin, s), evitees, 1))
                TracerLigne(c, p1.x(), p1.y(), p2.x(), p2.y(), a.tiret, epaisseurTirets, 0, 1);
        } else {
            c.Pen.Color = 0;
            c.Pen.Width = 1;
            c.Pen.Style = psSolid;
            LigneAutourBoites(c, SurPrTert(CX, CY, a.rInterieur, l), SurPrTert(CX, CY, a.rCoude, l), evitees, 1);
            LigneAutourBoites(c, SurPrTert(CX, CY, a.rCoude, l), SurPrTert(CX, CY, a.rFin, s), evitees, 1);
        }
    }
    c.Brush.Style = bsClear;
    if (!a.tirets) textesAnneau.insert(textesAnneau.end(), boites.begin(), boites.end());
}

void TFormPrTert::PlanetesNatales()
{
    bool retro[12] = {};
    for (int p = 3; p <= 11; ++p) retro[p] = Positions[p == 11 ? 13 : p][5] < 0;
    const int rg = ArrondiLoin(1.25 * R2);
    // The pointers start on the house numbers' outer circle: inside it the numbers stand.
    DessinerAnneauPrTert(*cv, CX, CY, theta0, {ArrondiLoin(1.09 * R2), ArrondiLoin(1.11 * R2), ArrondiLoin(1.15 * R2), rg, RayonDegres(rg, 1.12), false, 0, Ra},
                   PosNatales, angles, points, retro, CouleursPoints, 1, textesAnneau);
}

void TFormPrTert::PlanetesProgressees()
{
    TCanvas& c = *cv;
    const bool couleur = !impression || ImpressionCouleur;
    const int rp = RayonProgresses(R2), e = RayonDegres(rp, 1.1), Rc = ArrondiLoin(1.07 * Ra);
    PolicePage(c, "Arial", 7);
    c.Pen.Color = 0;
    c.Pen.Width = impression ? 2 : 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    if (Methode_Reed) c.Ellipse(CX - Rc, CY - Rc, CX + Rc, CY + Rc);
    for (int m : {1, 10}) {
        const TColor k = !couleur ? 0 : m == 1 ? 255 : 16711680;
        const double a = theta0 + Cuspides[m];
        c.Pen.Width = 2;
        c.Pen.Color = k;
        const QPoint p1 = SurPrTert(CX, CY, Ra, a), p2 = SurPrTert(CX, CY, Rb, a);
        c.MoveTo(p1.x(), p1.y());
        c.LineTo(p2.x(), p2.y());
        c.Brush.Color = 0xFFFFFF;
        c.Brush.Style = bsSolid;
        PolicePage(c, "Arial", 7);
        const QPoint d = SurPrTert(CX, CY, ArrondiLoin(1.05 * Rb), a);
        c.TextOut(d.x() - c.TextWidth("28°") / 2, d.y() - c.TextHeight("8") / 2,
                  VersQ(FormaterDegreSeul(std::fmod(NormaliserAngle(Cuspides[m]) * RadVersDeg, 30.0))));
        c.Pen.Width = 1;
        c.Brush.Color = k;
        c.Polygon({SurPrTert(CX, CY, Rb, a), SurPrTert(CX, CY, ArrondiLoin(0.96 * Rb), a - Bras), SurPrTert(CX, CY, ArrondiLoin(0.96 * Rb), a + Bras)});
    }
    // The circles before the house numbers, which are placed clear of what is drawn already: the
    // natal wheel, drawn after this one, closed their ring with Ra, which crossed a number placed
    // before it.
    c.Pen.Color = 0;
    c.Pen.Style = psSolid;
    c.Pen.Width = impression ? 2 : 1;
    c.Brush.Style = bsClear;
    c.Ellipse(CX - Ra, CY - Ra, CX + Ra, CY + Ra);
    c.Pen.Width = impression ? 3 : 1;
    c.Ellipse(CX - Rb, CY - Rb, CX + Rb, CY + Rb);
    if (Methode_Reed) {
        DessinerMaisons(c, CX, CY, theta0, Cuspides, Rb, Ra, Ra + (Rc - Ra) / 2, couleur, textesAnneau);
        c.Pen.Color = 0;
        c.Pen.Width = impression ? 3 : 1;
        c.Brush.Style = bsClear;
    }
    const int epaisseur = 1;
    DessinerAnneauPrTert(c, CX, CY, theta0, {R2, 0, ArrondiLoin(1.65 * R2), rp, e, true, impression ? 12 : 3, Rb}, PosProgressees,
                   angles, points, Retrograde, CouleursPoints, epaisseur, textesAnneau);
}

void TFormPrTert::Aspects(bool progresseesEntreElles)
{
    TCanvas& c = *cv;
    const bool couleur = !impression || ImpressionCouleur;
    const float orbe = float(SpinEditOrbe->value() * DegVersRad);
    const TGrilleAspects grille = GrilleAspects(c);
    const int b = grille.b, x0 = grille.x0, y0 = grille.y0;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    c.Font.Orientation = 0;
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    for (int i = 0; i <= 14; ++i) {
        c.MoveTo(x0, y0 + i * b);
        c.LineTo(x0 + 14 * b, y0 + i * b);
        c.MoveTo(x0 + i * b, y0);
        c.LineTo(x0 + i * b, y0 + 14 * b);
    }
    c.Brush.Style = bsClear;
    for (int p = 1; p <= 13; ++p) {
        const QString t = QString(QChar(LettresPoints[p]));
        c.Font.Color = CouleursPoints[p];
        const int dx = (b - c.TextWidth(t)) / 2, dy = (b - c.TextHeight(t)) / 2;
        c.TextOut(x0 + p * b + dx, y0 + dy, t);
        c.TextOut(x0 + dx, y0 + p * b + dy, t);
    }
    PolicePage(c, "Arial", 9);
    c.TextOut(x0 + b, y0 - b, progresseesEntreElles ? QStringLiteral("P r o g r.") : QStringLiteral("N a t a l e s"));
    TexteIncline(c, x0 - b, y0 + 12 * b, 900, QString::fromUtf8("P r o g r e s s é e s"));
    if (!progresseesEntreElles) {
        const int g = grille.g;
        const int xl = impression ? CX + 8 * b : 0;
        int y = impression ? y0 + g : 2 * g;
        if (impression) c.TextOut(CX + 10 * b, y0 - g, QStringLiteral("Natal          Progr."));
        else c.TextOut(x0 + 2 * b, g, QStringLiteral("Natal          Progr."));
        if (impression || HauteurEcran() > 800) {
            c.Font.SetName(NomPoliceSymboles);
            c.Font.Size = 8;
            c.Font.Color = 0;
            for (int p = 1; p <= 13; ++p, y += g)
                c.TextOut(xl, y, QString(QChar(LettresPoints[p])) + "  " + VersQ(FormaterLongitudeGlyphe(PosNatales[p])) + "  " +
                                     VersQ(FormaterLongitudeGlyphe(PosProgressees[p])));
        }
    }
    const int largeur = impression ? 3 : (HauteurEcran() > 0 && HauteurEcran() < 800 ? 1 : 2);
    for (int i = 1; i <= (progresseesEntreElles ? 12 : 13); ++i)
        for (int j = progresseesEntreElles ? i + 1 : 1; j <= 13; ++j) {
            const float a1 = progresseesEntreElles ? PosProgressees[i] : PosNatales[i];
            double d = NormaliserAngle(a1 - PosProgressees[j]);
            if (d > M_PI) d = 2 * M_PI - d;
            for (int k = 1; k <= 9; ++k) {
                if (!AspectsActifs[k] || std::fabs(d - AnglesAspects[k]) > orbe) continue;
                const TColor k2 = couleur ? CouleurAspectImpression[k] : 0;
                static const uint8_t Styles[10] = {0, 9, 9, 1, 0, 1, 0, 1, 2, 1};
                static const int Tirets[10] = {0, 0, 0, 3, 10, 3, 10, 3, 14, 14};
                const QPoint p1 = SurPrTert(CX, CY, R, theta0 + a1), p2 = SurPrTert(CX, CY, R, theta0 + PosProgressees[j]);
                if (Styles[k] != 9) {
                    const int tiret = impression ? (Tirets[k] == 3 ? 12 : Tirets[k] == 14 ? 60 : Tirets[k]) : Tirets[k];
                    TracerLigne(c, p1.x(), p1.y(), p2.x(), p2.y(), tiret, largeur, k2, Styles[k]);
                }
                c.Font.SetName(NomPoliceSymboles);
                c.Font.Size = 9;
                c.Font.Color = k2;
                c.Brush.Style = bsClear;
                const QString t(QChar(185 + k));
                c.TextOut(x0 + i * b + (b - c.TextWidth(t)) / 2, y0 + j * b + (b - c.TextHeight(t)) / 2, t);
                break;
            }
        }
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    if (!impression) Image1->update();
}

void TFormPrTert::NettoyerGrille()
{
    TCanvas& c = *cv;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    const int a = ArrondiLoin(1.4 * c.TextWidth("A")), h = Image1->Picture().height();
    c.Pen.Color = 0xFFFFFF;
    c.Brush.Color = 0xFFFFFF;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, h - 16 * a, 16 * a, h));
    c.Pen.Color = 0;
    c.Pen.Width = 1;
    c.Ellipse(CX - R, CY - R, CX + R, CY + R);
}

void TFormPrTert::BtnProgrToNatalClick()
{
    cv = &Image1->Canvas();
    NettoyerGrille();
    Aspects(false);
}

void TFormPrTert::BtnProgtToProgrClick()
{
    cv = &Image1->Canvas();
    NettoyerGrille();
    Aspects(true);
}

void TFormPrTert::CalculerStations()
{
    NewGrid->ClearAll();
    const auto stations = StationsTertiaires(JourJulien, natal);
    NewGrid->SetRowCount(std::max<int>(1, int(stations.size())));
    int r = 0;
    for (const TStationTertiaire& s : stations) {
        const QString astre(QChar(64 + s.Astre));
        NewGrid->SetCells(0, r, astre);
        NewGrid->SetCells(1, r, VersQ(EcrireInstant(s.Instant, TDateInstant::Points, " - ", THeureInstant::HM)));
        NewGrid->SetCells(2, r, QString(QChar(s.Sens)));
        NewGrid->SetCells(3, r, VersQ(FormaterLongitudeGlyphe(s.Longitude)));
        NewGrid->SetCells(4, r, VersQ(FormaterLongitudeGlyphe(natal[s.Point])));
        NewGrid->SetCells(5, r, astre + QChar(186 + 2 * s.Aspect) + QChar(64 + s.Point));
        NewGrid->SetCells(6, r, VersQ(JdVersDate(JourJulien + s.Jour * MoisSideralArcSolaire)));
        ++r;
    }
    AjusterColonnesKStringGrid(*NewGrid, 60);
}

void TFormPrTert::Pseul1Click()
{
    if (!methodeDernierCalcul) return;
    const std::string e2 = Edit2->text().toStdString();
    const std::string date = Copy(e2, 1, 2) + "/" + Copy(e2, 4, 2) + "/" + Copy(e2, 7, 4);
    const std::string heure = Copy(e2, 14, 8);
    FicheCourante.Date = date;
    FicheCourante.Heure = heure;
    FicheCourante.Nom = "TP3 pour le " + date + " à " + heure;
    FicheCourante.Fuseau = "0";
    FicheCourante.Comment = "Thème progressé tertiaire pour le " + date + " à " + heure + "  (Zone : " +
                            EditZone->text().toStdString() + " )";
    CalculerThemeCourant(SeparationGlyphes(6));
    CreerFenetre(FenetreTheme::Theme);
    FicheCourante = ficheSauvee;
    CalculerThemeCourant(SeparationGlyphes(6));
}

void TFormPrTert::BtnPrintClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    cv = &c;
    impression = true;
    if (!ImpressionCouleur)
        for (TColor& k : CouleursPoints) k = 0;
    const int PH = imprimante.PageHeight(), PW = imprimante.PageWidth();
    hautPage = ArrondiLoin(0.05 * PH);
    const int l = ArrondiLoin(0.05 * PW), largeur = ArrondiLoin(0.9 * PW);
    basCadre = hautPage + ArrondiLoin(0.9 * PH);
    droiteCadre = l + largeur;
    c.Font.SetName(NomPoliceSymboles);
    c.Font.Size = 9;
    bordGrille = l + 2 * c.TextWidth("a");
    c.Pen.Color = 0;
    c.Pen.Width = 4;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    c.Rectangle(l, hautPage, l + largeur, basCadre);
    PolicePage(c, "Arial", 10, 0, fsBold);
    const int h = c.TextHeight("A");
    c.TextOut(bordGrille, hautPage + h, VersQ(TitreTheme));
    PolicePage(c, "Arial", 10);
    c.TextOut(bordGrille, hautPage + 2 * h, VersQ(LigneDateHeure));
    c.TextOut(bordGrille, hautPage + 3 * h, VersQ(FicheCourante.Ville));
    c.TextOut(bordGrille, hautPage + 4 * h, VersQ(CoordonneesTexte));
    PolicePage(c, "Arial", 10, 0, fsItalic);
    c.TextOut(bordGrille, hautPage + 5 * h, QString::fromUtf8("(intérieur)"));
    const int droite = l + largeur - 15;
    auto aDroite = [&](int y, const QString& t) { c.TextOut(droite - c.TextWidth(t), y, t); };
    PolicePage(c, "Arial", 10, 0, fsBold);
    aDroite(hautPage + h, QStringLiteral("Progressions tertiaires pour le "));
    PolicePage(c, "Arial", 10);
    aDroite(hautPage + 2 * h, MaskEditDate->text() + QString::fromUtf8(" à ") + MaskEditHeure->text() + " (TU)");
    PolicePage(c, "Arial", 10, 0, fsItalic);
    aDroite(hautPage + 3 * h, QString::fromUtf8("(extérieur)"));
    Recalculer();
    travail.Terminer();
    impression = false;
    cv = &Image1->Canvas();
    CouleursInitiales();
    Recalculer();
}

void TFormPrTert::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_C && (e->modifiers() & Qt::ControlModifier)) {
        CopierCercle(Image1->Canvas(), CX, CY, rayonCopie);
        return;
    }
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QDialog::keyPressEvent(e);
}
