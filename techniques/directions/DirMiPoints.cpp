/*
 * Finds when natal points or midpoints, moved by the Sun's progressed arc, reach their targets,
 * and lists and prints the result from a window. A run goes from ButtonCalculerClick to
 * DirectionsArcSolaire, which builds one arc per year of age, searches each year for passages,
 * then replaces the interpolated ages by ones solved on the Sun itself. The solar steps write to
 * global position tables, hence their guards. The window copies the chart's longitudes, birth day
 * and title when it opens and works from that copy. Printing reads the grid, so a calculation must
 * come first.
 */
#include "techniques/directions/DirMiPoints.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/Fenetres.h"
#include "core/ActionProtegee.h"
#include "drawing/ImprimerTravail.h"
#include "techniques/commun/Polices.h"
#include "techniques/directions/FenetresDirections.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/VersQ.h"
#include "core/Angles.h"

VESPRA_FENETRE(TFormDirMiPoints);

namespace {
// Points 1 to 16 become the letters 'A' to 'P', which the symbol font draws as glyphs.
std::string Glyphe(int n) { return std::string(1, char(64 + n)); }  // 16 gives "P"+1 = "Q"

// Aspect angles round the whole circle, in degrees: indices 0 to 8 climb to 180°, 9 to 15 repeat
// the same aspects on the other side.
constexpr int AnglesCercle[16] = {0, 30, 45, 60, 90, 120, 135, 150, 180, 210, 225, 240, 270, 300, 315, 330};
constexpr int Cibles[5] = {1, 2, 11, 12, 15};
constexpr int MaxLignesImpression = 140, LignesParColonne = 69;

// Folds the sixteen angles onto the nine classes of the aspect list: index 9 (210°) gives 16 - 9 =
// 7, the class of 150°, and 15 (330°) gives 1, that of 30°.
int ClasseAspect(int n) { return n <= 8 ? n : 16 - n; }

// Brings an angle onto the chosen dial, where places a whole dial apart coincide: on the 90° dial,
// 100° and 190° both become 10°. Dial 0 returns the angle unchanged.
double Reduire(double x, int dial)
{
    switch (dial) {
    case 1: return Modulo180Rad(x);
    case 2: return Modulo90Rad(x);
    case 3: return Modulo45Rad(x);
    default: return x;
    }
}
}  // namespace

std::vector<TArcAnnuel> ArcsSolaires(int debut, int fin, double jourJulien, double soleilNatal)
{
    const TEtatThemeGarde garde;
    // The arc is the progressed Sun's distance from the natal one, as the library gives both: a
    // sum of daily speeds drifts from it by days of life over a lifetime.
    const auto arc = [&](int G) {
        // Selects the column of Positions that the calculation fills, so it must be set before the
        // call and agree with the second index read below.
        ColonneCalcul = 1;
        CalculerAstre(1, jourJulien + G);
        // The remainder stays within half a turn of zero, so a Sun that has crossed 0° still gives
        // a small arc: 5° less 350° is -345°, which becomes 15°. This holds while the arc is under
        // 180°; the 130 years the window allows come to roughly 128°.
        return std::remainder(Positions[1][1] - soleilNatal, DeuxPi);
    };
    std::vector<TArcAnnuel> r;
    // The first year needs the arc at its start, hence debut - 1; each later year takes over the
    // end of the one before.
    double avant = arc(debut - 1);
    for (int G = debut; G <= fin; ++G) {
        const double F = arc(G);
        r.push_back({G, F, F - avant});
        avant = F;
    }
    return r;
}

// The natal Sun plus a direction's arc is a longitude, and the search looks for the Sun there
// around the day already estimated. Only Age changes, so Arc and the order of the list stay valid.
void DaterDirectionsArc(std::vector<TDirectionArc>& directions, double jourJulien, double soleilNatal)
{
    const TEtatThemeGarde garde;
    for (TDirectionArc& d : directions) {
        // The age read off the year's arc lies well within half a day of ephemeris of the exact one.
        const auto t = AffinerRetourSoleil(NormaliserAngle(soleilNatal + d.Arc), jourJulien + d.Age, 0.5);
        // Days since birth count as years of age, so subtracting the birth day is the whole
        // conversion. Without a solution the interpolated age stays.
        if (t) d.Age = *t - jourJulien;
    }
}

std::vector<TDirectionArc> DirectionsArcSolaire(const double lon[17], int debut, int fin, double jourJulien,
                                                TModeArc mode, int dial, const bool dirigees[17],
                                                const bool natales[17], const bool aspects[9])
{
    const TEtatThemeGarde garde;
    auto r = CalculerDirectionsArc(lon, ArcsSolaires(debut, fin, jourJulien, lon[1]), mode, dial, dirigees, natales,
                                   aspects);
    DaterDirectionsArc(r, jourJulien, lon[1]);
    return r;
}

// Each moved point is taken at its place at the year's end, and x is how far it has gone past the
// target. The passage fell within the year if x is no more than that year's arc; age and arc are
// then counted back in proportion. The three selection arrays are read only in Points mode, the
// midpoint modes use fixed sets.
std::vector<TDirectionArc> CalculerDirectionsArc(const double lon[17], const std::vector<TArcAnnuel>& arcs,
                                                 TModeArc mode, int dial, const bool dirigees[17],
                                                 const bool natales[17], const bool aspects[9])
{
    std::vector<TDirectionArc> r;
    // The dial is a circle of its own: a passage across its zero point within the year counts too.
    const double tour = 2 * M_PI / (dial == 0 ? 1 : 1 << dial);
    // Takes the moved place u and the target w, both already on the dial. On the 45° dial, u =
    // 0.3° and w = 44.8° give x = 0.5°; with a year's arc of 1° ending at age 30, the passage is
    // at 29.5.
    auto passage = [&](const TArcAnnuel& an, double u, double w, const std::string& aspect, const std::string& pos) {
        const double x = ModuloPositif(u - w, tour);
        if (x > an.Annee) return;
        r.push_back({aspect, pos, an.Age - x / an.Annee, an.Arc - x, false});
    };
    for (const TArcAnnuel& an : arcs) {
        const double F = an.Arc, v = an.Annee;
        if (mode == TModeArc::Points) {
            for (int N = 0; N < 16; ++N) {
                const int classe = ClasseAspect(N);
                if (!aspects[classe]) continue;
                for (int s = 1; s <= 16; ++s) {
                    if (!natales[s]) continue;
                    const double T = NormaliserAngle(lon[s] + AnglesCercle[N] * DegVersRad);
                    for (int R = 1; R <= 16; ++R) {
                        if (!dirigees[R]) continue;
                        // Points mode uses the full circle whatever the dial. A point still 0.5°
                        // short of T gives 359.5° and fails the tests below.
                        const double x = NormaliserAngle(NormaliserAngle(lon[R] + F) - T);
                        const double a = an.Age - x / v;
                        // The test on a leaves out passages before age 1; the midpoint modes have
                        // no such limit.
                        if (x < M_PI && x <= v && a >= 1) {
                            r.push_back({Glyphe(R) + char(109 + classe) + Glyphe(s), FormaterLongitudeGlyphe(T), a,
                                         F - x, N >= 9});
                            // Ends the search at the lowest-numbered directed point that reaches
                            // this aspect point in the year.
                            break;
                        }
                    }
                }
            }
        } else if (mode == TModeArc::MiPointsVersPlanetes) {
            for (int s = 1; s <= 13; ++s)
                for (int t = s + 1; t <= 13; ++t) {
                    // Moving both points by F moves their midpoint by F, so the arc is added once,
                    // and before the reduction so that the sum wraps on the dial.
                    const double m = Reduire(NormaliserAngle(MiPointAngulaire(lon[t], lon[s]) + F), dial);
                    for (int L : Cibles) {
                        if (L == s || L == t) continue;
                        const double w = Reduire(lon[L], dial);
                        passage(an, m, w, Glyphe(s) + "/" + Glyphe(t) + "=" + Glyphe(L), FormaterAngleDM(2, w));
                    }
                }
        } else {
            // The roles are swapped here: the points of Cibles move and the natal midpoints stand
            // still, so the position listed is the midpoint's.
            for (int L : Cibles) {
                const double u = Reduire(NormaliserAngle(lon[L] + F), dial);
                for (int s = 1; s <= 13; ++s)
                    for (int t = s + 1; t <= 13; ++t) {
                        if (L == s || L == t) continue;
                        const double m = Reduire(MiPointAngulaire(lon[t], lon[s]), dial);
                        passage(an, u, m, Glyphe(L) + "=" + Glyphe(s) + "/" + Glyphe(t), FormaterAngleDM(2, m));
                    }
            }
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const TDirectionArc& a, const TDirectionArc& b) { return a.Arc < b.Arc; });
    return r;
}

TFormDirMiPoints::TFormDirMiPoints(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Each command opens a new window: the one closed is freed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormDirMiPoints");
    for (int p = 1; p <= 16; ++p) longitudes[p] = Positions[p][6];
    jourJulien = JourJulien;
    titreTheme = TitreTheme;
    setWindowTitle(VersQ(titreTheme + " : " + "Directions solaires"));

    auto* racine = new QHBoxLayout(this);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);
    Listes = CreerListesDirections(this, VersQ(NomPoliceSymboles), 16);
    CheckListProgr = Listes.dirigees;
    CheckListNatal = Listes.natales;
    CheckListAspect = Listes.aspects;
    int col = 0;
    for (auto* l : {CheckListProgr, CheckListNatal, CheckListAspect}) {
        auto* b = new QPushButton("Tout", this);
        Listes.grille->addWidget(b, 2, col++);
        // The caption holds the state: a click on "Tout" ticks the whole list and turns it to
        // "Clear", the next click unticks it. l and b are captured by value because they change at
        // each turn of the loop.
        connect(b, &QPushButton::clicked, this, [l, b] { ProtegerAction([&] {
            const bool tout = b->text() == "Tout";
            for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(tout ? Qt::Checked : Qt::Unchecked);
            b->setText(tout ? "Clear" : "Tout");
        }); });
        (l == CheckListProgr ? ToutProgr : l == CheckListNatal ? ToutNatal : ToutAspect) = b;
    }
    panneau->addLayout(Listes.grille, 1);
    auto* ages = new QGroupBox(QString::fromUtf8("Age (années)"), this);
    auto* la = new QHBoxLayout(ages);
    SpinEditDebut = new QSpinBox(this);
    SpinEditDebut->setRange(1, 99);
    SpinEditDebut->setValue(1);
    SpinEditFin = new QSpinBox(this);
    SpinEditFin->setRange(2, 130);
    SpinEditFin->setValue(90);
    la->addWidget(SpinEditDebut);
    la->addWidget(SpinEditFin);
    panneau->addWidget(ages);
    // The dials stand in one row, so that the lists keep room for all their points on a 768-pixel
    // screen when the midpoint groups show.
    auto groupe = [this, panneau](const QString& titre, std::initializer_list<const char*> items, QButtonGroup*& g,
                                  bool enLigne = false) {
        auto* boite = new QGroupBox(titre, this);
        QBoxLayout* l = enLigne ? static_cast<QBoxLayout*>(new QHBoxLayout(boite)) : new QVBoxLayout(boite);
        g = new QButtonGroup(this);
        int i = 0;
        for (const char* t : items) {
            auto* b = new QRadioButton(QString::fromUtf8(t), boite);
            // Ids follow the order of the items from 0, and ButtonCalculerClick relies on it: the
            // id in Echelle is the dial number itself, 2 for 90°.
            g->addButton(b, i++);
            l->addWidget(b);
        }
        g->button(0)->setChecked(true);
        panneau->addWidget(boite);
        return boite;
    };
    groupe("", {"Planètes seules", "Mi-points"}, RadioGroupChoixPoints);
    GroupeEchelle = groupe("Mi-points à :", {"360°", "180°", "90°", "45°"}, Echelle, true);
    GroupeSens = groupe("", {"Mi-Pts vers planètes", "Planètes vers Mi-Pts"}, RadioGroupSensDir);
    GroupeEchelle->hide();
    GroupeSens->hide();
    panneau->addWidget(new QLabel("Nombre de directions", this));
    EditNbre = new QLineEdit(this);
    EditNbre->setReadOnly(true);
    panneau->addWidget(EditNbre);
    ButtonCalculer = new QPushButton("Calculer", this);
    ButtonImprimer = new QPushButton("Imprimer", this);
    panneau->addWidget(ButtonCalculer);
    panneau->addWidget(ButtonImprimer);

    Grid = new TKStringGrid(this);
    Grid->SetAutoSort(false);
    racine->addWidget(Grid, 1);
    const int w = QFontMetrics(QFont("Arial", 10)).horizontalAdvance('9');
    const char* titres[6] = {"Aspect", "Position", " Date", "  Age", "  Arc", "  Tri"};
    // Widths are counted in digits of Arial 10; the last column, the sort key, gets 0 to stay out
    // of sight.
    const int largeurs[6] = {14 * w, 10 * w, 12 * w, 12 * w, 12 * w, 0};
    TFont symboles = Grid->Font();
    symboles.SetName(NomPoliceSymboles);
    symboles.Size = 10;
    for (int i = 0; i < 6; ++i) {
        TKGridColumn* c = Grid->Columns().Add();
        c->SetCaption(titres[i]);
        c->SetWidth(largeurs[i]);
        if (i < 2) c->SetFont(symboles);
    }
    Grid->SetRowCount(1);

    for (int i = 0; i < 2; ++i) CheckListProgr->item(i)->setCheckState(Qt::Checked);
    for (int i = 0; i < 12; ++i) CheckListNatal->item(i)->setCheckState(Qt::Checked);
    CheckListAspect->item(0)->setCheckState(Qt::Checked);

    connect(RadioGroupChoixPoints, &QButtonGroup::idClicked, this, [this](int i) { ProtegerAction([&] {
        GroupeEchelle->setVisible(i == 1);
        GroupeSens->setVisible(i == 1);
    }); });
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    showMaximized();
}

// Clears the old result before checking anything, so a refused input leaves an empty list and not
// directions that no longer match the fields.
void TFormDirMiPoints::ButtonCalculerClick()
{
    Grid->ClearAll();
    Grid->SetRowCount(1);
    Directions.clear();
    bool dir[17] = {}, nat[17] = {}, asp[9] = {};
    if (!LireListesDirections(Listes, dir, nat, asp)) return;
    // Ages before the first year would start the arc a turn high: they count as 1.
    const int debut = std::max(1, SpinEditDebut->findChild<QLineEdit*>()->text().trimmed().toInt());
    // The typed text is read, not the spin box's value. Text that is no number gives 0, which the
    // next test refuses because debut is at least 1.
    const int fin = SpinEditFin->findChild<QLineEdit*>()->text().trimmed().toInt();
    if (fin < debut)
        return (void)AfficherMessage(TypeMessage::Erreur, "L'âge final doit être supérieur à l'âge de départ");
    if (fin - debut > 90) return (void)AfficherMessage(TypeMessage::Information, "Limitez la période à 90 années");
    if (fin > 130) return (void)AfficherMessage(TypeMessage::Information, "Limitez l'âge maximum à 130 ans");

    const bool miPoints = RadioGroupChoixPoints->checkedId() == 1;
    const int dial = Echelle->checkedId();
    const TModeArc mode = !miPoints ? TModeArc::Points
                          : RadioGroupSensDir->checkedId() == 0 ? TModeArc::MiPointsVersPlanetes
                                                                : TModeArc::PlanetesVersMiPoints;
    if (!miPoints) {
        TitreDirections = titreTheme + " : " + "Dir. solaires (points de base)";
    } else {
        const char* echelles[4] = {" Mi-Pts à 360°", " Mi-Pts à 180°", " Mi-Pts à 90°", " Mi-Pts à 45°"};
        TitreDirections = titreTheme + " : " + "Dir. solaires  (" + echelles[dial] + " )";
    }
    TFont police = Grid->Font();
    police.SetName(miPoints ? std::string("Arial") : std::string(NomPoliceSymboles));
    police.Size = 8;
    Grid->Columns()[1]->SetFont(police);
    Directions = DirectionsArcSolaire(longitudes, debut, fin, jourJulien, mode, dial, dir, nat, asp);
    // One row remains even without results, which is why ButtonImprimerClick also looks at
    // Directions before counting rows.
    Grid->SetRowCount(std::max<int>(1, int(Directions.size())));
    for (int r = 0; r < int(Directions.size()); ++r) {
        const TDirectionArc& d = Directions[r];
        const double a = d.Age;
        Grid->SetCells(0, r, VersQ(d.Aspect));
        Grid->SetCells(1, r, VersQ(d.Position));
        // The age in years is turned back into calendar days: 30 gives 10957.26 days after birth.
        Grid->SetCells(2, r, VersQ(JdVersDate(a * 365.242 + jourJulien)).left(10));
        // Whole years, then the fraction cut to whole months: 29.75 gives 29 ans 9 m.
        Grid->SetCells(3, r, QString("%1 ans %2 m").arg(Trunc(a)).arg(Trunc((a - Trunc(a)) * 12)));
        // The arc shown is the one its key sorts by, to a ten-thousandth of a degree: an aspect of
        // a point to its own place (exactly 30°) came out of the arithmetic a hair either side and
        // showed 29°59 or 30°00 under one key. The nudge, far below a minute, only keeps the way
        // back to radians from taking it a hair short again.
        const double degres = std::round(d.Arc * RadVersDeg * 1e4) / 1e4;
        Grid->SetCells(4, r, VersQ(FormaterAngleDM(2, (degres + 1e-7) * DegVersRad) + (d.Dextre ? " -D" : "")));
        // Leading zeros make text order match numeric order: "009.5000" sorts before "010.2500",
        // where "9.5" would sort after "10.25".
        Grid->SetCells(5, r, VersQ(FormatFloat("000.0000", degres)));
    }
    // The grid orders its rows by the arc's text key, then lets the hidden column go.
    Grid->Columns()[5]->SetSortOrder(csAsc);
    // Rows with equal keys may now stand in another order than in Directions, so a row number must
    // not serve as an index into it.
    Grid->Sort();
    for (int r = 0; r < Grid->RowCount(); ++r) Grid->SetCells(5, r, QString());
    Grid->update();
    Grid->setFocus();
    EditNbre->setText(QString::number(Directions.size()));
    setWindowTitle(VersQ(TitreDirections));
}

// Draws the grid's cells without computing anything again; with no result n is 0 and the page
// carries only the title.
void TFormDirMiPoints::ButtonImprimerClick()
{
    const int n = Grid->Empty() || Directions.empty() ? 0 : Grid->RowCount();
    if (n > MaxLignesImpression)
        return (void)AfficherMessage(
            TypeMessage::Information,
            "Pour l'impression, limitez la période pour avoir un nombre de lignes de 140 maximum");
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const QString symboles = VersQ(NomPoliceSymboles);
    const bool miPoints = RadioGroupChoixPoints->checkedId() == 1;
    PolicePage(c, "Arial", 10);
    const int lh = Round(c.TextHeight("A")), w = c.TextWidth("a");
    PolicePage(c, "Arial", 9);
    const int h9 = c.TextHeight("A");
    PolicePage(c, symboles, 7);
    // Half the height difference between the two fonts; cells in Arial are moved up by it to sit
    // level with the glyphs beside them.
    const int dy = std::abs(Round((c.TextHeight("A") - h9) / 2.0));
    const int x1 = (miPoints ? 13 : 12) * w;
    const int xs[5] = {5 * w, x1, x1 + 8 * w, x1 + 18 * w, x1 + 29 * w};
    c.Brush.Style = bsClear;
    auto titre = [&] {
        PolicePage(c, "Arial", 10, 0, fsBold);
        c.TextOut(xs[0], lh, VersQ(TitreDirections));
    };
    titre();
    // Two halves of 69 rows on a page; rows beyond 138 go on to a second page.
    for (int r = 0; r < n; ++r) {
        const int surPage = r % (2 * LignesParColonne);
        if (r > 0 && surPage == 0) {
            imprimante.NewPage();
            titre();
        }
        // xs[0] is 5 * w, so taking 5 * w off puts the right half's first column exactly at
        // mid-page.
        const int dx = surPage < LignesParColonne ? 0 : imprimante.PageWidth() / 2 - 5 * w;
        // Row 70 gives 70 % 69 = 1, the second row of the right half, at 5 * lh; the space above
        // row 0 holds the title.
        const int y = (4 + surPage % LignesParColonne) * lh;
        PolicePage(c, symboles, 7);
        c.TextOut(xs[0] + dx, y, Grid->Cells(0, r));
        if (miPoints) PolicePage(c, "Arial", 9);
        c.TextOut(xs[1] + dx, miPoints ? y - dy : y, Grid->Cells(1, r));
        PolicePage(c, "Arial", 9);
        for (int col = 2; col <= 4; ++col) c.TextOut(xs[col] + dx, y - dy, Grid->Cells(col, r));
    }
    travail.Terminer();
}

void TFormDirMiPoints::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
