/*
 * Lists the astrological events of about one year of life from a chosen date and shows them in a
 * grid that can be printed. Four independent searches (solar directions, progressed Moon,
 * transits, stations) append rows to one vector; the window then copies the rows to the grid and
 * sorts them together by Julian day. The searches read the natal chart in column 6 of the shared
 * positions and use other columns as working space, so the natal chart must be in place before a
 * calculation. The two progressed techniques count one day after birth for one year of life, while
 * transits and stations use the real days.
 */
#include "Route.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/Fenetres.h"
#include "platform/Maintenant.h"
#include "app/kstrgrid.h"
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
#include "drawing/ImprimerTravail.h"
#include "platform/Canvas.h"
#include "techniques/transits/CalculsTransits.h"
#include "core/ActionProtegee.h"
#include "platform/VersQ.h"
#include "techniques/commun/Polices.h"
#include "techniques/transits/FenetresTransits.h"
#include "core/Angles.h"
#include "drawing/LettresPoints.h"

VESPRA_FENETRE(TFormRoute);

const double AnglesRoute[8] = {0, M_PI / 4, M_PI / 2, 3 * M_PI / 4, M_PI, 5 * M_PI / 4, 3 * M_PI / 2, 7 * M_PI / 4};

namespace {
// The glyph of angle k x 45°: the aspect of that angle, the conjunction to the opposition and back.
int IndexAspect(int k) { return k <= 4 ? 2 * k : 16 - 2 * k; }
// Angles on either side of the opposition share a glyph: k = 3 (135°) and k = 5 (225°) both give
// index 6, so character 192.
QString GlypheAngle(int k) { return CarAnsi(static_cast<unsigned char>(186 + IndexAspect(k))); }
QString Longitude(double x) { return VersQ(FormaterLongitudeGlyphe(x)); }
QString Jd(double jd) { return QString::number(jd, 'f', 5); }

// Starts a row with what the four searches have in common: date, time and, in column 10, the
// Julian day that the grid is sorted by. Its five decimals keep events about a second apart in
// order. Columns 3 to 9 are left for the caller.
TLigneRoute Ligne(double jour, bool avecHeure)
{
    TLigneRoute l;
    l.Jour = jour;
    // With its time the date is that of the instant rounded to the minute shown; alone, the day
    // that holds the instant.
    const THeureInstant unite = avecHeure ? THeureInstant::HM : THeureInstant::Jour;
    l.Colonnes[1] = VersQ(EcrireDateInstant(jour, TDateInstant::Points, unite));
    l.Colonnes[2] = VersQ(EcrireHeureInstant(jour, unite));
    l.Colonnes[10] = Jd(jour);
    return l;
}

// Computes a body into the given column of the shared positions and returns its longitude. What
// the column held for that body is overwritten, so a caller that needs an earlier value must copy
// it first, and column 6 must not be passed here, since the searches read the natal chart there.
double Calculer(int colonne, int32_t corps, double jd)
{
    ColonneCalcul = static_cast<uint8_t>(colonne);
    CalculerAstre(corps, jd);
    return Positions[corps][colonne];
}
}  // namespace

// The age is in years with its fraction, and the progressed techniques add it to the birth instant
// as days. A start 7304.844 days after birth gives an age of 20, so the progressed day begins 20
// days after birth.
TDepartRoute DepartRoute(double jourDepart, uint8_t planeteDepart)
{
    return {jourDepart, (jourDepart - JourJulien) / 365.2422, planeteDepart};
}

// --- The four families of events --------------------------------------------------------------------

void DirectionsSolaires(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes)
{
    // The natal points all advance by the progressed Sun's arc: e is the arc reached at the start
    // of the year and c the Sun's further motion during it, about 1°. A direction falls in the
    // year when a directed point crosses a target within that last stretch c.
    const TEtatThemeGarde garde;
    const double soleil = Calculer(4, 1, JourJulien + depart.Age);
    const double c = NormaliserAngle(Calculer(5, 1, JourJulien + depart.Age + 1) - soleil);
    const double e = NormaliserAngle(soleil - Positions[1][6]);
    // The progressed Sun where it stands the direction's arc, not the arc read evenly over the
    // progressed day: that strayed by up to half an hour of life.
    auto date = [&](double u) {
        // u is the part of the year left after the aspect, so 1 - u is the part already run. With
        // u = 0.25 the first estimate is 0.75 day into the progressed day, which becomes about
        // nine months into the year of life. The estimate itself is used when the refinement finds
        // nothing.
        const double estime = JourJulien + depart.Age + 1 - u;
        const auto t = AffinerRetourSoleil(NormaliserAngle(soleil + c * (1 - u)), estime, 0.5);
        return JourJulien + ((t ? *t : estime) - JourJulien) * 365.2421;
    };
    for (int a = 1; a <= 13; ++a)
        for (int k = 0; k <= 7; ++k) {
            const double m = NormaliserAngle(Positions[a][6] + AnglesRoute[k]);
            // A point may also meet its own natal place's aspects, so b = a is kept: it gives a
            // row when the whole arc reaches 45°, for example.
            for (int b = 1; b <= 13; ++b) {
                const double fin = NormaliserAngle(Positions[b][6] + e + c);
                // The distance is measured back from where b stands at the end of the year. If
                // that is 0.25° past the target and c is 1°, u is 0.25. A target not yet reached
                // wraps round to nearly a full circle, so u is far above 1 and the test below
                // drops it.
                const double u = NormaliserAngle(fin - m) / c;
                if (u > 1) continue;
                TLigneRoute l = Ligne(date(u), false);
                l.Colonnes[3] = LettreDePointQ(b) + GlypheAngle(k) + LettreDePointQ(a);
                l.Colonnes[4] = Longitude(m);
                l.Colonnes[5] = Longitude(Positions[a][6]);
                l.Colonnes[7] = "A-N";
                lignes.push_back(l);
            }
        }
    for (int b = 1; b <= 13; ++b) {
        const double fin = NormaliserAngle(Positions[b][6] + e + c);
        for (int i = 1; i <= 12; ++i)
            for (int o = i + 1; o <= 13; ++o) {
                // With o above i each pair is taken once, and a midpoint that contains the
                // directed point itself is left out: 66 pairs remain for each b.
                if (i == b || o == b) continue;
                const double mp = MiPointAngulaire(Positions[i][6], Positions[o][6]);
                for (int k = 0; k <= 7; ++k) {
                    const double m = NormaliserAngle(mp + AnglesRoute[k]);
                    const double u = NormaliserAngle(fin - m) / c;
                    if (u > 1) continue;
                    TLigneRoute l = Ligne(date(u), false);
                    l.Colonnes[3] = LettreDePointQ(b) + GlypheAngle(k) + LettreDePointQ(i) + "/" + LettreDePointQ(o);
                    l.Colonnes[4] = Longitude(m);
                    l.Colonnes[5] = Longitude(mp);
                    l.Colonnes[7] = "A-N";
                    lignes.push_back(l);
                    // The targets lie 45° apart and the arc of a year is only about 1°, so once
                    // one is found no other angle of this midpoint can fall in the same year.
                    break;
                }
            }
    }
}

void LuneProgressee(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes)
{
    const TEtatThemeGarde garde;
    // Every instant here is universal time: the progressed day, the aspect's moment the search
    // refines, and the Moon shown for it.
    const double p = JourJulien + depart.Age;
    const double lune = Calculer(1, 2, p);
    // The Moon's motion over the progressed day, some 12° to 15°, is the measure that turns a
    // distance in degrees into a fraction of the year.
    const double d = NormaliserAngle(Calculer(2, 2, p + 1) - lune);
    for (int i = 1; i <= 13; ++i) {
        const double f = NormaliserAngle(Positions[i][6] - lune);
        for (int k = 0; k <= 7; ++k) {
            // l is the fraction of the day at which the aspect forms at an even pace. Up to 180°
            // ahead of the Moon, a point draws nearer; beyond that the Moon is moving away from
            // it, hence the two forms. With d = 13°, a point 100° ahead reaches the square after
            // 10/13 = 0.77.
            const double l = f <= Pi ? (f - AnglesRoute[k]) / d : (AnglesRoute[k] - (DeuxPi - f)) / d;
            // An aspect exact at the very start is left out and one at the very end kept, so an
            // aspect on the boundary of two successive years is not estimated in both.
            if (l <= 0 || l > 1) continue;
            // Within the progressed day of the year listed.
            const auto exact = AffinerAspectLune(i, IndexAspect(k), p + l, p, p + 1);
            if (!exact) continue;
            const double m = *exact;
            // Puts the Moon of the exact moment in column 4, from which both the longitude and the
            // house shown below are read. The call has to stay before them.
            Calculer(4, 2, m);
            TLigneRoute r = Ligne(JourJulien + (m - JourJulien) * 365.2422, false);
            r.Colonnes[3] = "B" + GlypheAngle(k) + LettreDePointQ(i);
            r.Colonnes[4] = Longitude(Positions[2][4]);
            r.Colonnes[5] = Longitude(Positions[i][6]);
            r.Colonnes[8] = "LP(" + QString::number(SituEnMaison(Positions[2][4])) + ")";
            lignes.push_back(r);
        }
    }
}

void Transits(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes)
{
    const TEtatThemeGarde garde;
    std::vector<int32_t> corps;
    // The chosen planet and those after it up to 10 are followed, and point 13 is added whatever
    // the choice.
    for (int b = depart.Planete; b <= 10; ++b) corps.push_back(b);
    corps.push_back(13);
    // Every multiple of 45° from every natal point: target n * 8 + k is point n + 1 at k x 45°.
    std::vector<double> cibles;
    for (int n = 1; n <= 13; ++n)
        for (int k = 0; k <= 7; ++k) cibles.push_back(NormaliserAngle(Positions[n][6] + AnglesRoute[k]));
    // The bodies of a day one after another: one ephemeris call per body and day, the day before
    // kept, and the library's work on a day's instant shared by its bodies.
    std::vector<TCourseAngle> courses;
    for (int32_t b : corps) courses.push_back(CourseCorps(b));
    const std::vector<std::vector<TPassageCible>> passages = PassagesDesCourses(depart.Jour, 1, 366, courses, cibles);
    for (size_t i = 0; i < corps.size(); ++i) {
        const int32_t b = corps[i];
        std::vector<TLigneRoute> trouvees;
        for (const TPassageCible& p : passages[i]) {
            // Undoes the numbering of the targets: number 21 gives n = 3 and k = 5, the third
            // point at 225°. A change to the order in which `cibles` is filled has to be made here
            // too.
            const int n = static_cast<int>(p.cible / 8) + 1, k = static_cast<int>(p.cible % 8);
            TLigneRoute l = Ligne(p.instant, true);
            l.Colonnes[3] = LettreDePointQ(b) + GlypheAngle(k) + LettreDePointQ(n);
            l.Colonnes[4] = Longitude(Calculer(4, b, p.instant));
            l.Colonnes[5] = Longitude(Positions[n][6]);
            l.Colonnes[6] = QString("T-N  ") + (p.retrograde ? "r" : " ");
            trouvees.push_back(l);
        }
        // A target a station touches is reached and left within the minute a row shows: one row.
        GarderUneLigneParEvenement(trouvees, [](const TLigneRoute& l) { return l.Colonnes[3]; },
                                   [](const TLigneRoute& l) { return l.Jour; });
        lignes.insert(lignes.end(), trouvees.begin(), trouvees.end());
    }
}

void Stations(const TDepartRoute& depart, std::vector<TLigneRoute>& lignes)
{
    const TEtatThemeGarde garde;
    for (int b = depart.Planete; b <= 10; ++b) {
        Calculer(1, b, depart.Jour);
        // CalculerAstre, asked for column 1, leaves the body's speed in column 3. A station is
        // sought where this speed changes between the two ends of a day.
        double vitesse = Positions[b][3];
        for (int j = 0; j <= 366; ++j) {
            const double D = depart.Jour + j;
            Calculer(1, b, D + 1);
            const double suivante = Positions[b][3];
            // The day's station as every list finds one (the one scan's, on Universal Time).
            const auto station = StationDuPas(D, {0, vitesse}, D + 1, {0, suivante}, CourseCorps(b));
            // The end of this day is the start of the next. The speed is carried over after the
            // search has used the old one, but before the `continue`, or days without a station
            // would leave it stale.
            vitesse = suivante;
            if (!station) continue;
            const double e = *station;
            TLigneRoute l = Ligne(e, true);
            l.Colonnes[3] = LettreDePointQ(b);
            l.Colonnes[4] = Longitude(Calculer(4, b, e));
            // The speed at the end of the day tells which way the body moves after its station: D
            // for direct, R for retrograde.
            l.Colonnes[9] = QString("S") + (suivante >= 0 ? "D" : "R");
            lignes.push_back(l);
        }
    }
}

// --- The window -------------------------------------------------------------------------------------

TFormRoute::TFormRoute(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window deletes itself when closed, so a pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormRoute");
    setWindowTitle("Feuille de route");

    Panel1 = new QWidget(this);
    auto* v = new QVBoxLayout(Panel1);
    v->addWidget(new QLabel("Transits à partir de  :", Panel1));
    auto* groupe = new QGroupBox(Panel1);
    auto* vg = new QVBoxLayout(groupe);
    RadioGroupPlanet = new QButtonGroup(this);
    const char* lettres[5] = {"E", "F", "G", "H", "I"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(lettres[i], groupe);
        r->setFont(QFont("Vespra", 14));
        // The button's id, 0 to 4, is what the calculation reads: id + 5 is the first transiting
        // point, so the default button 2 stands for point 7.
        RadioGroupPlanet->addButton(r, i);
        vg->addWidget(r);
    }
    RadioGroupPlanet->button(2)->setChecked(true);
    v->addWidget(groupe);
    v->addWidget(new QLabel("Date de départ\ndes calculs :", Panel1));
    MaskEditDate = new QLineEdit(Panel1);
    // In Qt's mask a 9 demands a digit and a 0 merely allows one, so the day and month need two
    // digits while the year may be shorter.
    MaskEditDate->setInputMask("99.99.0000;_");
    MaskEditDate->setStyleSheet("color: red");
    MaskEditDate->setFixedWidth(90);
    v->addWidget(MaskEditDate);
    ButtonCalculer = new QPushButton("Calculer", Panel1);
    ButtonImprimer = new QPushButton("Imprimer", Panel1);
    v->addWidget(ButtonCalculer);
    v->addWidget(ButtonImprimer);
    v->addStretch(1);

    GridEvents = new TKStringGrid(this);
    GridEvents->SetAutoSort(false);
    const char* titres[10] = {"Date", "Heure", "Aspect", "  P1", "  P2", "Transit", "Dir sol", "Lune Pr.", "Stat.", ""};
    for (int i = 0; i < 10; ++i) GridEvents->Columns().Add()->SetCaption(QString::fromUtf8(titres[i]));

    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    // Comes last because it sets up the grid, the panel and the date field made above, then shows
    // the window.
    FormCreate();
}

void TFormRoute::FormCreate()
{
    TFont arial = GridEvents->Font();
    arial.Name = "Arial";
    arial.Size = 9;
    GridEvents->SetFont(arial);
    TFont symboles = arial;
    symboles.Name = "Vespra";
    symboles.Size = 10;
    // The aspect and the two longitudes are written with symbol-font characters, which Arial would
    // show as unrelated letters.
    for (int i : {2, 3, 4}) GridEvents->Columns()[i]->SetFont(symboles);
    const int w = GridEvents->fontMetrics().horizontalAdvance(QLatin1Char('a'));
    // The tenth column has no width: it holds the Julian day, needed for sorting but not meant to
    // be read.
    const int largeurs[10] = {12 * w, 7 * w, 12 * w, 10 * w, 10 * w, 7 * w, 7 * w, 7 * w, 7 * w, 0};
    int largeurGrille = 4 * w;
    for (int i = 0; i < 10; ++i) {
        GridEvents->Columns()[i]->SetWidth(largeurs[i]);
        if (i < 9) largeurGrille += largeurs[i] + 1;
    }
    DisposerPanneauEtGrille(*this, *Panel1, *GridEvents, largeurGrille, 5 * w);
    MaskEditDate->setText(DateDuJourLocal().toString("dd.MM.yyyy"));
    show();
    MaskEditDate->setFocus();
}

void TFormRoute::ButtonCalculerClick()
{
    const std::string texte = MaskEditDate->text().toStdString();
    int32_t jour, mois, annee;
    // A refused date returns before the grid is cleared, so the rows of the previous calculation
    // stay on view.
    if (!LireDateChamp(texte, jour, mois, annee, "Date de départ des calculs")) {
        MaskEditDate->setFocus();
        return;
    }
    const TDepartRoute depart =
        DepartRoute(DateHeureTexteVersJd(texte, "", 0), static_cast<uint8_t>(RadioGroupPlanet->checkedId() + 5));
    GridEvents->ClearAll();
    std::vector<TLigneRoute> lignes;
    OublierErreursEphemeride();
    DirectionsSolaires(depart, lignes);
    LuneProgressee(depart, lignes);
    Transits(depart, lignes);
    Stations(depart, lignes);
    // The grid was cleared before the searches, so when this test fails it stays empty and no
    // partial list is shown.
    if (!RechercheCalculable()) return;
    GridEvents->SetRowCount(static_cast<int>(lignes.size()));
    // A row's columns count from 1 and the grid's from 0, so column 10, the Julian day, becomes
    // grid column 9.
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r)
        for (int c = 1; c <= 10; ++c) GridEvents->SetCells(c - 1, r, lignes[r].Colonnes[c]);
    // The rows arrive family by family; this sort mixes them into a single order of time.
    GridEvents->Columns()[9]->SetSortOrder(csAsc);
    GridEvents->Sort();
    GridEvents->Columns()[9]->SetWidth(0);
}

void TFormRoute::ButtonImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait, {.enCours = true});
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    PolicePage(c, "Arial", 10);
    // The line height and the letter width are taken in Arial 10 before the font changes below.
    // The whole page is laid out in these two units.
    const int L = c.TextHeight("A");
    const int w = c.TextWidth("a");
    const int hArial = [&] {
        PolicePage(c, "Arial", 9);
        return c.TextHeight("A");
    }();
    PolicePage(c, VersQ(NomPoliceSymboles), 7);
    const int decalage = (c.TextHeight("A") - hArial) / 2;
    PolicePage(c, "Arial", 10, 0, fsBold);
    c.TextOut(5 * w, L, VersQ(TitreTheme + " : " + LigneDateHeure + ", " + FicheCourante.Ville + ", " +
                              CoordonneesTexte));
    PolicePage(c, "Arial", 9);
    c.TextOut(5 * w, 2 * L,
              "Directions solaires, Transits, Lune progressée et Stations pour la période démarrant le " +
                  MaskEditDate->text());
    // Each pair is a grid column and its place across the page in letter widths. The Julian day,
    // column 9, is not printed.
    const int xArial[6][2] = {{0, 5}, {1, 17}, {5, 49}, {6, 56}, {7, 61}, {8, 66}};
    const int xSymboles[3][2] = {{2, 26}, {3, 35}, {4, 42}};
    int ligne = 4;
    for (int r = 0; r < GridEvents->RowCount(); ++r) {
        if (ligne > 70) {
            imprimante.NewPage();
            ligne = 4;
        }
        const int y = ligne * L;
        PolicePage(c, "Arial", 9);
        for (const auto& x : xArial) c.TextOut(x[1] * w, y - decalage, GridEvents->Cells(x[0], r));
        PolicePage(c, VersQ(NomPoliceSymboles), 7);
        for (const auto& x : xSymboles) c.TextOut(x[1] * w, y, GridEvents->Cells(x[0], r));
        ++ligne;
    }
    travail.Terminer();
}

void TFormRoute::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "FeuilleRoute.htm")) return;
    QWidget::keyPressEvent(e);
}
