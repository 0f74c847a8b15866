/*
 * Finds a year's transits of Jupiter to Pluto over thirteen natal points and draws them as a bar
 * graph, on screen or on printed pages, with a separate list of the planets' stations. One set of
 * daily longitude and speed samples feeds both searches: the first turns it into rows of bars and
 * exact-day marks, the second into stations. The window keeps both results, and one drawing
 * routine serves screen and printer. A calculation must have succeeded before printing or the date
 * readout under the mouse does anything. The searches work through the shared Positions table and
 * its current column, so they are not independent of other calculations using them.
 */
#include "TRLentes.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/PasEntier.h"
#include "platform/Maintenant.h"
#include "platform/Bureau.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Couleurs.h"
#include "core/Ephemeride.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Image.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Disposition.h"
#include "techniques/commun/Polices.h"

VESPRA_FENETRE(TFormTRLentes);

namespace {

constexpr TColor CouleurFondGraphe = 0xFFFAFA;
// Indexed by month number minus one. "Jui" is June and "Jul" July; the accented texts are UTF-8
// and have to go through fromUtf8 when drawn.
const char* const Mois[12] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Jui", "Jul", "Aoû", "Sep", "Oct", "Nov", "Déc"};

// Aspects 2 and 6 share a colour, as do 4 and 8; 0 has its own, and 1, 3, 5 and 7 take the
// default. The bars and the blocks behind the letters both use this colour, so they merge where
// they overlap.
TColor CouleurAspect(int a)
{
    switch (a) {
    case 0: return 0x505050;
    case 2: case 6: return 0x00FF00;
    case 4: case 8: return 0x0000FF;
    default: return 0xFFAE4B;
    }
}

// The body routines take ephemeris time: one library call per sample, without the obliquity
// that the generic routine recomputes each time.
void (*const RoutinesLentes[5])(double) = {CalculerJupiter, CalculerSaturne, CalculerUranus, CalculerNeptune,
                                           CalculerPluton};

}  // namespace

// Takes one sample a day at the hour of `debut`, in Universal Time. The result is indexed by body
// minus 6, then by day number, and holds longitude then speed; all five series have the same
// length.
TEchantillonsLents EchantillonnerLentes(double debut, int nbJours)
{
    const TEtatThemeGarde garde;
    TEchantillonsLents e;
    const uint8_t colonne = ColonneCalcul;
    // The body routines write into the column chosen here: longitude is read back from column 1
    // and speed from column 3. The previous column is put back after the loop, since the variable
    // is shared.
    ColonneCalcul = 1;
    for (int i = 0; i < 5; ++i) e[i].resize(nbJours);
    for (int k = 0; k < nbJours; ++k) {
        const double jd = debut + k;
        // The days are counted in Universal Time but the routines expect ephemeris time, so the
        // instant is converted once per day and reused for the five bodies.
        const double t = JdUTVersJdTT(jd);
        for (int i = 0; i < 5; ++i) {
            RoutinesLentes[i](t);
            e[i][k] = {Positions[6 + i][1], Positions[6 + i][3]};
        }
    }
    ColonneCalcul = colonne;
    return e;
}

// Bit a of `aspects` selects aspect a; the orbs and natal longitudes are in radians, and natal[0]
// is not read. Each body and natal point pair is followed through the whole year before the next,
// from body 10 down to 6, which fixes the order of the rows. A pair that never comes within orb
// gets no row.
std::vector<TLigneLente> LignesTransitsLentes(const TEchantillonsLents& e, double debut, int derniereJour,
                                              uint16_t aspects, bool orbesNatales, float orbeFixe,
                                              const double natal[14])
{
    const TEtatThemeGarde garde;
    std::vector<TLigneLente> lignes;
    for (int o = 10; o >= 6; --o) {
        const auto& echantillons = e[o - 6];
        for (int t = 1; t <= 13; ++t) {
            // State 0 means the pair has no row yet. Days out of orb leave the state alone, so a
            // body that retrogrades back into the same aspect goes on filling the same row, with a
            // gap between its bars.
            int etat = 0;
            TLigneLente* ligne = nullptr;
            // `derniereJour` is included: with 365, days 0 to 365 are scanned, the last being 1
            // January of the next year. The size test stops the loop early if fewer samples were
            // given.
            for (int k = 0; k <= derniereJour && k < static_cast<int>(echantillons.size()); ++k) {
                const double lambda = echantillons[k][0];
                double v = echantillons[k][1];
                double s = NormaliserAngle(lambda - natal[t]);
                // Folds the separation into 0 to 180°, so that one comparison covers both sides of
                // the natal point: 270° becomes 90° and meets the same aspect angle.
                if (s > M_PI) s = 2 * M_PI - s;
                for (int a = 0; a <= 8; ++a) {
                    if (!(aspects & (1u << a))) continue;
                    // The orb and angle tables start at 1 while aspects are numbered from 0, hence
                    // a + 1 in both.
                    const float orbe = orbesNatales ? OrbesAspects[a + 1] : orbeFixe;
                    const double angle = AnglesAspects[a + 1];
                    const double ecart = std::fabs(s - angle);
                    if (ecart > orbe) continue;
                    if (std::fabs(v) < 1e-8) v = v < 0 ? -1e-10 : 1e-10;
                    if (etat == 0 || (etat == 2 && a != ligne->Aspect)) {
                        lignes.push_back({static_cast<uint8_t>(o), static_cast<uint8_t>(t), static_cast<uint8_t>(a), {}, {}});
                        // The pointer is taken again after each push_back, because the vector may
                        // move its rows when it grows. Nothing else may be appended to `lignes`
                        // while it is in use.
                        ligne = &lignes.back();
                        etat = etat == 0 ? 1 : 2;
                    } else {
                        etat = 2;
                    }
                    // The level tells how tight the aspect is, by thirds of the orb. With a 3°
                    // orb, a gap of 0.5° gives 3, 1.5° gives 2 and 2.5° gives 1; a gap equal to
                    // the orb still counts as 1.
                    const uint8_t niveau = ecart < orbe / 3.0 ? 3 : ecart < 2 * orbe / 3.0 ? 2 : 1;
                    ligne->Barres.push_back({k, niveau});
                    // The day's exact passages over the aspect's points, from this sample to the
                    // next: each a mark, a passage and its return on a station day both. A mark
                    // shows the day alone: its instant within the minute is enough.
                    if (k + 1 < static_cast<int>(echantillons.size())) {
                        // An aspect is exact at two points of the circle: for a natal point at 10°
                        // and an angle of 90°, at 100° and 280°. For aspects 0 and 8 the two
                        // coincide, and giving both would mark the same passage twice.
                        std::vector<double> cibles{natal[t] + angle};
                        if (a != 0 && a != 8) cibles.push_back(natal[t] - angle);
                        const auto& [lon1, v1] = echantillons[k + 1];
                        auto passages = PassagesDuPas(debut + k, {lambda, echantillons[k][1]}, debut + k + 1,
                                                      {lon1, v1}, cibles, CourseCorps(o), ToleranceUneLigne);
                        // A point the station touches is reached and left within the minute: one mark.
                        GarderUneLigneParEvenement(passages, [](const TPassageCible& p) { return p.cible; },
                                                   [](const TPassageCible& p) { return p.instant; });
                        for (const TPassageCible& p : passages)
                            ligne->Marques.push_back({k, p.retrograde ? 'R' : 'D'});
                    }
                    // The first selected aspect within orb takes the day, so a pair has at most
                    // one bar per day. Where wide orbs overlap, the lower aspect number wins.
                    break;
                }
            }
        }
    }
    return lignes;
}

// Tests each interval between two consecutive samples, so n samples give n - 1 intervals and an
// empty set gives no station. The days form the outer loop: the list is in day order, and by body
// number for stations falling on the same day.
std::vector<TStationLente> StationsLentes(const TEchantillonsLents& e, double debut)
{
    const TEtatThemeGarde garde;
    std::vector<TStationLente> stations;
    const int n = static_cast<int>(e[0].size());
    const uint8_t colonne = ColonneCalcul;
    for (int k = 0; k + 1 < n; ++k) {
        for (int b = 6; b <= 10; ++b) {
            const std::array<double, 2>& p = e[b - 6][k];
            const std::array<double, 2>& q = e[b - 6][k + 1];
            const double J = debut + k;
            // The day's station as every list finds one (the one scan's, on Universal Time).
            const auto station = StationDuPas(J, {p[0], p[1]}, J + 1, {q[0], q[1]}, CourseCorps(b));
            if (!station) continue;
            // The speed at the end of the interval gives the new direction: positive after the
            // station means the body has turned direct, otherwise it has turned retrograde.
            const char lettre = q[1] > 0 ? 'D' : 'R';
            const double T = *station;
            // The longitude is recalculated at the instant of the station, not interpolated from
            // the samples. It is written to column 4 and read back from there; the caller's column
            // is restored once the scan is over.
            ColonneCalcul = 4;
            CalculerAstre(b, T);
            stations.push_back({static_cast<uint8_t>(b), lettre, T, Positions[b][4]});
        }
    }
    ColonneCalcul = colonne;
    return stations;
}

// --- The window ----------------------------------------------------------------------------------

TFormTRLentes::TFormTRLentes(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing the window destroys it, so it has to be created with new and no pointer to it may be
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormTRLentes");
    setWindowTitle(QString::fromUtf8("Transits des lentes sur 1 an"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    racine->setMenuBar(MainMenu1);
    Fermer1 = MainMenu1->addAction("Fermer");
    Autrecalcul1 = MainMenu1->addAction("Autre calcul");
    Datesdesstations1 = MainMenu1->addAction("Dates des stations");
    Imprimer = MainMenu1->addAction("Imprimer");
    connect(Fermer1, &QAction::triggered, this, &QWidget::close);
    connect(Autrecalcul1, &QAction::triggered, this, [this] { ProtegerAction([&] { Autrecalcul1Click(); }); });
    connect(Datesdesstations1, &QAction::triggered, this, [this] { ProtegerAction([&] { Datesdesstations1Click(); }); });
    connect(Imprimer, &QAction::triggered, this, [this] { ProtegerAction([this] { ImprimerClick(); }); });

    Defilement = new QScrollArea(this);
    // The picture keeps the size given to it further down instead of being fitted to the view;
    // this is what lets it be taller than the window and scroll.
    Defilement->setWidgetResizable(false);
    racine->addWidget(Defilement);
    Image1 = new TImage;
    Defilement->setWidget(Image1);
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };

    // The panel and the station grid belong to the window but to no layout: they float over the
    // picture, so they are placed by hand and raised when shown.
    PanelBase = new QFrame(this);
    PanelBase->setFrameShape(QFrame::Panel);
    PanelBase->setAutoFillBackground(true);
    auto* g = new QGridLayout(PanelBase);
    g->addWidget(new QLabel(QString::fromUtf8("Année :"), PanelBase), 0, 0);
    SpinEditAnnee = new QSpinBox(PanelBase);
    SpinEditAnnee->setRange(0, 2200);
    SpinEditAnnee->setStyleSheet("color: red;");
    g->addWidget(SpinEditAnnee, 0, 1);
    g->addWidget(new QLabel("Aspects", PanelBase), 1, 0);
    CheckListAspects = new QListWidget(PanelBase);
    CheckListAspects->setFont(QFont(QString::fromStdString(NomPoliceSymboles), 12));
    CheckListAspects->setStyleSheet("background: yellow;");
    for (int a = 0; a <= 8; ++a) {
        // The nine letters 'm' to 'u' appear as aspect symbols in the list's symbol font. The
        // item's position is the aspect number, which the calculation relies on when it reads the
        // check boxes.
        auto* item = new QListWidgetItem(QString(QChar('m' + a)), CheckListAspects);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(a == 0 || a == 3 || a == 4 || a == 5 || a == 8 ? Qt::Checked : Qt::Unchecked);
    }
    CheckListAspects->setFixedSize(70, 9 * 22 + 6);
    g->addWidget(CheckListAspects, 1, 1, 3, 1);
    OrbesFixes = new QRadioButton("Orbes fixes", PanelBase);
    OrbesNatal = new QRadioButton("Orbes du natal", PanelBase);
    OrbesFixes->setChecked(true);
    g->addWidget(OrbesFixes, 1, 2);
    g->addWidget(OrbesNatal, 2, 2);
    SpinEditOrbe = new QSpinBox(PanelBase);
    SpinEditOrbe->setRange(1, 5);
    SpinEditOrbe->setValue(3);
    SpinEditOrbe->setStyleSheet("color: red;");
    g->addWidget(SpinEditOrbe, 3, 2);
    ButtonCalculer = new QPushButton("Calcul", PanelBase);
    g->addWidget(ButtonCalculer, 4, 0, 1, 3);
    g->addWidget(new QLabel(QString::fromUtf8("Cliquez sur \"Calcul\" et patientez"), PanelBase), 5, 0, 1, 3);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] {
        ProtegerAction([this] {
            ActionEntiere(this, [this] { ButtonCalculerClick(); }, AspectsChoisis, AnneeTransits, TexteOrbe, JoursAnnee,
                          JourDebutAnnee, NbLignes, CalculFait);
        });
    });

    NewGrid = new TKStringGrid(this);
    // Without automatic sorting the stations stay in the order in which they were found.
    NewGrid->SetAutoSort(false);
    {
        TFont police = NewGrid->Font();
        police.Name = QStringLiteral("Arial");
        police.Size = 9;
        NewGrid->SetFont(police);
        // Widths are counted in letters "A" of the grid's font, measured on a recording canvas.
        // With an "A" of 8 pixels the columns take 72, 64, 32 and 160; adding 1 for each and the
        // initial 5 gives 337, and the grid is made 357 wide.
        TCanvasEnregistreur mesure;
        mesure.Font = police;
        const int wA = mesure.TextWidth("A");
        const char* titres[4] = {"Planète", "Position", "D/R", "Date + Heure (TU)"};
        const int largeurs[4] = {9 * wA, 8 * wA, 4 * wA, 20 * wA};
        int total = 5;
        for (int i = 0; i < 4; ++i) {
            TKGridColumn* c = NewGrid->Columns().Add();
            c->SetCaption(QString::fromUtf8(titres[i]));
            c->SetWidth(largeurs[i]);
            c->SetAlignment(taCenter);
            total += largeurs[i] + 1;
        }
        TFont symboles = police;
        symboles.SetName(NomPoliceSymboles);
        symboles.Size = 10;
        NewGrid->Columns()[0]->SetFont(symboles);
        NewGrid->Columns()[1]->SetFont(symboles);
        NewGrid->setFixedWidth(total + 20);
    }
    NewGrid->hide();

    const QRect ecran = ZoneBureau();
    // The window's geometry has to be set before the lines below, which derive the picture's width
    // and the centring of the panel and grid from width() and height().
    setGeometry(ZoneSousLaMarge(this));
    // As wide as the scroll area's view beside its vertical bar: the picture scrolls only downwards.
    const int barre = Defilement->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Image1->SetSize(width() - barre - 2 * Defilement->frameWidth(), 2 * ecran.height());
    PanelBase->adjustSize();
    PanelBase->move((width() - PanelBase->width()) / 2, (height() - PanelBase->height()) / 2);
    NewGrid->move((width() - NewGrid->width()) / 2, 1);
    SpinEditAnnee->setValue(AnneeCouranteLocale());
    // The chart's title is cut to 39 characters with its separator, then placed before the title
    // set at the start of the constructor.
    setWindowTitle(VersQ(Copy(TitreTheme + " - ", 1, 39)) + windowTitle());
    Imprimer->setEnabled(false);
    PanelBase->raise();
    show();
}

// Screen drawing goes to `CanvasRemplace` when one is set, otherwise to the picture's own canvas.
TCanvas& TFormTRLentes::CanvasEcran() { return CanvasRemplace ? *CanvasRemplace : Image1->Canvas(); }

// The cuts at 39 and 61 characters shorten a long chart title but leave room for the 22 characters
// of the fixed text. The year and the orb are added afterwards, so they are not cut.
QString TFormTRLentes::TitreAnnee() const
{
    return VersQ(Copy(Copy(TitreTheme + " - ", 1, 39) + "Transits pour l'année ", 1, 61) +
                 std::to_string(AnneeTransits) + TexteOrbe);
}

// The year and the aspects are checked before any field of the calculation changes, so a refused
// entry leaves the previous rows and stations as they were.
void TFormTRLentes::ButtonCalculerClick()
{
    if (!ControlerAnneeNonNulle(SpinEditAnnee->value())) return;
    Imprimer->setEnabled(false);
    uint16_t choisis = 0;
    for (int a = 0; a <= 8; ++a)
        if (CheckListAspects->item(a)->checkState() == Qt::Checked) choisis |= 1u << a;
    if (!choisis) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez sélectionner au moins un aspect");
        return;
    }
    AspectsChoisis = choisis;
    AnneeTransits = SpinEditAnnee->value();
    const int orbe = SpinEditOrbe->value();
    const bool natales = OrbesNatal->isChecked();
    // The spin box is in degrees while the search compares radians: 3° becomes about 0.0524.
    const float OrbeFixe = static_cast<float>(orbe * DegVersRad);
    TexteOrbe = natales ? " - Orbes du natal" : " - Orbe : " + std::to_string(orbe) + " °";
    JoursAnnee = EstBissextile(AnneeTransits) ? 366 : 365;
    JourDebutAnnee = DateVersJd(1, 1, AnneeTransits, 0);
    setWindowTitle(TitreAnnee());

    // Days 0 to 367: the drawn days and the day after the last station day.
    OublierErreursEphemeride();
    const TEchantillonsLents e = EchantillonnerLentes(JourDebutAnnee, 368);
    double natal[14] = {};
    // Column 6 of Positions holds the natal longitudes. They are copied to a local array, which
    // the search then uses in place of the shared table.
    for (int t = 1; t <= 13; ++t) natal[t] = Positions[t][6];
    Lignes = LignesTransitsLentes(e, JourDebutAnnee, JoursAnnee, AspectsChoisis, natales, OrbeFixe, natal);
    NbLignes = static_cast<int>(Lignes.size());
    Stations = StationsLentes(e, JourDebutAnnee);
    // On failure nothing partial is kept: the rows and stations are emptied, and CalculFait at
    // false turns off printing and the date readout. The panel stays open for another try.
    if (!RechercheCalculable()) {
        Lignes.clear();
        NbLignes = 0;
        Stations.clear();
        CalculFait = false;
        return;
    }

    // Drawing also records the graph's left edge and width, which the mouse readout needs;
    // CalculFait is therefore set only afterwards.
    Afficher(CanvasEcran(), false);
    Image1->update();
    CalculFait = true;
    PanelBase->hide();
    CalculerStations();
    Imprimer->setEnabled(true);
}

// Refills the grid from `Stations` without recalculating anything. The body number becomes a
// letter of the symbol font, 6 giving 'F' and 10 giving 'J'.
void TFormTRLentes::CalculerStations()
{
    NewGrid->ClearAll();
    for (const TStationLente& s : Stations) {
        const int r = NewGrid->RowCount();
        NewGrid->AddRow();
        NewGrid->SetCells(0, r, QString(QChar(64 + s.Planete)));
        NewGrid->SetCells(1, r, VersQ(FormaterLongitudeGlyphe(s.Longitude)));
        NewGrid->SetCells(2, r, QString(QChar(s.Lettre)));
        NewGrid->SetCells(3, r, VersQ(EcrireInstant(s.Jour, TDateInstant::Points, " - ", THeureInstant::HM)));
    }
    NewGrid->setFixedHeight(NewGrid->DefaultRowHeight() * (NewGrid->RowCount() + 2));
}

// The lines at x0, at the first day of February to December and one day after the next 1 January.
void TFormTRLentes::LignesMois(TCanvas& c, int x0, int y0, int LargeurRectangle, int hauteur)
{
    auto verticale = [&](int x) {
        c.MoveTo(x, y0);
        c.LineTo(x, y0 + hauteur);
    };
    verticale(x0);
    for (int m = 2; m <= 12; ++m)
        verticale(Round(DateVersJd(1, m, AnneeTransits, 0) - JourDebutAnnee) * LargeurRectangle + x0);
    // The extra day closes the graph after the last bar. In an ordinary year 1 January is day 365
    // and its bar covers the column from 365 to 366, so the line falls at 366.
    verticale((Round(DateVersJd(1, 1, AnneeTransits + 1, 0) - JourDebutAnnee) + 1) * LargeurRectangle + x0);
}

// `Hauteur` is a number of rows, not pixels. The canvas is left in Arial 10: the caller must
// choose the symbol font again before drawing rows, and text heights measured just after the call
// are those of Arial.
void TFormTRLentes::ImprimerTitre(TCanvas& c, bool page, int x0, int BordGauche, int y0, int LargeurRectangle,
                                  int HauteurLigne, int Hauteur)
{
    c.Brush.Style = bsSolid;
    c.Brush.Color = page ? clWhite : CouleurFondGraphe;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    LignesMois(c, x0, y0, LargeurRectangle, Hauteur * HauteurLigne);
    PolicePage(c, "Arial", 10);
    c.TextOut(BordGauche, HauteurLigne - 2,
              VersQ(TitreTheme + " - Transits pour l'année " + std::to_string(AnneeTransits) + TexteOrbe));
    const int decalage = Round(3 * c.TextWidth("A") / 2.0);
    for (int m = 1; m <= 12; ++m) {
        const int x = Round(DateVersJd(1, m, AnneeTransits, 0) - JourDebutAnnee) * LargeurRectangle + x0;
        c.TextOut(x + decalage, 2 * HauteurLigne, QString::fromUtf8(Mois[m - 1]));
    }
    c.MoveTo(BordGauche, 3 * HauteurLigne);
    c.LineTo(x0 + JoursAnnee * LargeurRectangle, 3 * HauteurLigne);
}

// Sizes come from the text metrics of the canvas in use, which lets the same code suit screen and
// printer. The day width and `x0` are measured before the head changes the font.
void TFormTRLentes::Afficher(TCanvas& c, bool page)
{
    PolicePage(c, VersQ(NomPoliceSymboles), 9);
    const int HauteurLigne = Round(1.4 * c.TextHeight("A"));
    // `b` is the height of a full bar and the distance from the row's top to its dotted line. A
    // text height of 15 gives a row of 21 and `b` of 17.
    const int b = Round(0.8 * HauteurLigne);
    int BordGauche, largeur;
    if (!page) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = CouleurFondGraphe;
        c.FillRect(Rect(0, 0, Image1->width(), Image1->height()));
        BordGauche = c.TextWidth("a");
        largeur = Round(0.85 * EcranBureau().width());
    } else {
        const int PW = Printer().PageWidth();
        BordGauche = Round(0.048 * PW);
        largeur = Round(0.9 * PW - c.TextWidth("ABCDE") - BordGauche);
    }
    // A day takes a whole number of pixels so that all bars are equally wide. On a screen 1920
    // wide, `largeur` is 1632 and 1632 / 366 rounds to 4, so 366 days really occupy 1464 pixels.
    const int LargeurRectangle = Round(largeur / 366.0);
    const int x0 = c.TextWidth("ABCDEF") + BordGauche;
    // Kept for the mouse readout, from the screen drawing alone: printing must not replace them
    // with the printer's dimensions.
    if (!page) {
        LargeurGraphe = largeur;
        GaucheGraphe = x0;
    }
    const int yTitre = 3 * c.TextHeight("A");
    auto entete = [&](int restantes) {
        // A page holds 55 rows, and its month lines run one row further. With 60 rows left the
        // height is 56; on the next page 5 remain and it is 6.
        ImprimerTitre(c, page, x0, BordGauche, yTitre, LargeurRectangle, HauteurLigne,
                      restantes >= 55 ? 56 : restantes + 1);
    };
    entete(NbLignes);
    const int y0 = 4 * c.TextHeight("A");  // in the head's font
    PolicePage(c, VersQ(NomPoliceSymboles), 9);

    // The head limits its month lines to 56 rows, but the screen has no page breaks, so they are
    // drawn again here over the full number of rows.
    if (!page) {
        c.Pen.Color = clBlack;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        LignesMois(c, x0, y0, LargeurRectangle, NbLignes * HauteurLigne);
    }

    int r = -1, faites = 0;
    for (const TLigneLente& l : Lignes) {
        // `r` is the row just drawn on this page, so 54 means 55 rows are done. `faites` does not
        // yet count the current row, which the new head therefore includes in its height.
        if (page && r >= 54) {
            Printer().NewPage();
            r = -1;
            entete(NbLignes - faites);
            PolicePage(c, VersQ(NomPoliceSymboles), 9);
        }
        ++r;
        ++faites;
        const int y = r * HauteurLigne + y0;
        c.Brush.Style = bsSolid;
        c.Brush.Color = page ? clWhite : CouleurFondGraphe;
        c.Font.Color = clBlack;
        c.TextOut(BordGauche, y, QString(QChar(64 + l.Planete)) + " " + CarAnsi(186 + l.Aspect) + " " +
                                     QString(QChar(64 + l.Natal)));
        c.Pen.Color = clBlack;
        c.Pen.Width = 1;
        c.Pen.Style = psDot;
        c.MoveTo(BordGauche, y + b);
        c.LineTo(x0 + JoursAnnee * LargeurRectangle, y + b);
        c.Pen.Style = psSolid;
        const TColor couleur = CouleurAspect(l.Aspect);
        c.Brush.Color = couleur;
        c.Pen.Color = couleur;
        for (const TBarreLente& barre : l.Barres) {
            // Bars rise from the dotted line to a height set by their level: with `b` at 17,
            // levels 3, 2 and 1 give 17, 11 and 6 pixels.
            const int h = barre.Niveau == 3 ? b : barre.Niveau == 2 ? Round(2 * b / 3.0) : Round(b / 3.0);
            const int x = Round(barre.Jour * LargeurRectangle) + x0;
            c.Rectangle(x, y + b - h, x + LargeurRectangle, y + b);
        }
        if (!l.Marques.empty()) {
            PolicePage(c, "Arial", 8, clWhite, fsBold);
            // A white letter reads only on its bar's colour, and a day's bar is narrower than the
            // letter: each letter stands on a block of its aspect's colour, a day's bar wider on
            // each side, from the row's top to its dotted line, laid over the bars and the month
            // lines there. Where the exact day's neighbours already stand full height the block
            // does not show. The blocks stay inside the year and apart from one another.
            const int marge = LargeurRectangle + 1, fin = x0 + JoursAnnee * LargeurRectangle;
            int libre = x0;
            for (const TMarqueLente& m : l.Marques) {
                const QString lettre(QChar(m.Lettre));
                const int w = c.TextWidth(lettre);
                // Centres nothing: the letter starts at its day, is pulled back from the year's
                // end, then pushed clear of the previous block. With 4 pixels a day, a margin of 5
                // and letters 8 wide, two marks on day 100 start at 400 and 418 from `x0`, their
                // blocks meeting at 413.
                const int x = std::max(std::min(m.Jour * LargeurRectangle + x0, fin - w - marge), libre + marge);
                c.Brush.Style = bsSolid;
                c.Brush.Color = couleur;
                c.Pen.Color = couleur;
                c.Rectangle(x - marge, y - 1, x + w + marge, y + b);
                // A clear brush lets the letter be written without a background of its own over
                // the block just drawn.
                c.Brush.Style = bsClear;
                c.TextOut(x, y, lettre);
                libre = x + w + marge;
            }
            // The next row's label needs the symbol font again, as do any later rows without
            // marks.
            PolicePage(c, VersQ(NomPoliceSymboles), 9);
        }
    }
}

// Draws the rows already calculated; entries changed in the panel since then have no effect until
// the next calculation. If the print command is not confirmed, nothing is drawn.
void TFormTRLentes::ImprimerClick()
{
    if (!CalculFait) return;
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    Afficher(Printer().Canvas(), true);
    travail.Terminer();
    ReinitialiserCrayonImprimante();
}

void TFormTRLentes::Image1MouseMove(int x, int)
{
    if (!CalculFait || x < GaucheGraphe) return;
    // The same division as for the day width when drawing, so pixels convert back to days; the
    // minimum of 1 prevents a division by zero. At 4 pixels a day, 401 pixels from the left edge
    // give day 100, which is 11 April in an ordinary year.
    const int parJour = std::max<int>(1, Round(LargeurGraphe / 366.0));
    setWindowTitle(QString(12, ' ') + VersQ(JdVersDate(JourDebutAnnee + Round(double(x - GaucheGraphe) / parJour))));
}

// Brings the panel back with its last entries; the current graph stays until a new calculation
// replaces it.
void TFormTRLentes::Autrecalcul1Click()
{
    PanelBase->show();
    PanelBase->raise();
}

// The same menu entry shows and hides the grid, which was already filled by the calculation.
void TFormTRLentes::Datesdesstations1Click()
{
    NewGrid->setVisible(!NewGrid->isVisible());
    NewGrid->raise();
}

// Keys that ToucheAideOuFermeture does not take are passed on to the base class, which keeps Qt's
// usual handling.
void TFormTRLentes::keyPressEvent(QKeyEvent* e)
{
    if (!ToucheAideOuFermeture(*this, e, "")) QWidget::keyPressEvent(e);
}
