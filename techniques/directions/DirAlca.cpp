/*
 * Computes primary directions from a snapshot of the open chart and shows them in a window as a
 * table sorted by date, which can be printed. LireThemeAlca turns the shared chart globals into
 * thirteen points once, when the window is built, and the four computing functions work from that
 * snapshot and the choices read off the controls. Three of them meet their pairs of points through
 * ParcourirAspects. All four hand their arcs to Ajouter, which converts an arc to an age and a
 * date and drops what falls outside the period. Ecrire then appends the rows to the grid.
 */
#include "DirAlca.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "drawing/ImprimerTravail.h"
#include "platform/Bureau.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Angles.h"
#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "techniques/directions/FenetresDirections.h"
#include "platform/Aide.h"
#include "platform/Canvas.h"

VESPRA_FENETRE(TFormDirAlca);

namespace {


// Radians, in the order of TChoixAlca::Aspects and of the items in the aspect list. GlyphesAspects
// runs parallel to it, so a change of order has to be made in all of them and in the loop bounds
// of ParcourirAspects.
const double AnglesAlca[5] = {0, M_PI / 3, M_PI / 2, 2 * M_PI / 3, M_PI};
const unsigned char GlyphesAspects[5] = {186, 189, 190, 191, 194};
// Indexed by point number 0 to 12; the fourteenth char is the terminating zero of the literal.
const char GlyphesPoints[14] = "ABCDEFGKLMO]_";

// Right ascension of an ecliptic longitude, its quadrant taken from the cosine of `quadrant`.
double AlphaEcl(double L, double quadrant, const TThemeAlca& t)
{
    // The arctangent only covers -90° to 90°, so half a turn is added when the cosine is negative.
    // With an obliquity of 23.44°, longitude 120° gives -57.8° here and 122.2° after the
    // correction.
    double a = std::atan(std::tan(L) * t.CosE);
    if (std::cos(quadrant) < 0) a += M_PI;
    return NormaliserAngle(a);
}

// Folds an angle into 0 to 180°, the shorter way round the circle: 200° becomes 160°. The sign is
// lost, so the result is a distance and no longer tells which side the point was on.
double ReplieAlcabitius(double x)
{
    x = NormaliserAngle(x);
    return x > M_PI ? 2 * M_PI - x : x;
}

// Oblique ascension: the right ascension less the ascensional difference, whose sine is tan(delta)
// times tan(Phi). A point on the equator has delta 0 and keeps its right ascension at any
// latitude.
double AO(double alpha, double delta, const TThemeAlca& t)
{
    return NormaliserAngle(alpha - ArcSinus(std::tan(delta) * std::tan(t.Phi)));
}

// The loops shared by the three aspect methods: directed point, natal point, pass, aspect. The
// callback gets the aspect point and whether the direction is direct.
template <class F>
void ParcourirAspects(const TThemeAlca& t, const TChoixAlca& c, F&& f)
{
    for (int p = 0; p <= 12; ++p) {
        if (!c.Dirigees[p]) continue;
        for (int q = 0; q <= 12; ++q) {
            if (!c.Natales[q]) continue;
            // The second pass takes the aspect on the other side of the natal point. It leaves out
            // indexes 0 and 4, because the conjunction and the opposition fall on the same degree
            // from either side and would give duplicate rows. A square to 10° yields 100° on the
            // first pass and 280° on the second.
            for (int s : {1, -1})
                for (int k = s > 0 ? 0 : 1; k <= (s > 0 ? 4 : 3); ++k) {
                    // A point directed to its own conjunction would give an arc of zero, so that
                    // pair is skipped; its other aspects to its own natal place are kept.
                    if (!c.Aspects[k] || (p == q && k == 0)) continue;
                    TPointAlca a;
                    a.Lon = NormaliserAngle(s * AnglesAlca[k] + t.P[q].Lon);
                    // A conjunction aims at the natal body itself, with its own right ascension
                    // and declination. The other aspects aim at a bare degree of the ecliptic, so
                    // both coordinates are derived from the longitude with no latitude.
                    if (k == 0) {
                        a.Alpha = t.P[q].Alpha;
                        a.Delta = t.P[q].Delta;
                    } else {
                        a.Alpha = AlphaEcl(a.Lon, a.Lon, t);
                        a.Delta = ArcSinus(std::sin(a.Lon) * t.SinE);
                    }
                    // Distance in longitude from the directed point forward to the aspect point.
                    // Under half a turn the direction is direct; beyond it the point is reached
                    // sooner backwards, and the row is marked "c".
                    const double d = NormaliserAngle(a.Lon - t.P[p].Lon);
                    f(p, q, k, a, d < M_PI, d <= M_PI ? " " : "c");
                }
        }
    }
}

// Completes a row and keeps it if its age lies within the period. `debutInclus` decides whether an
// age equal to AgeDebut counts: without it, a null arc is dropped when the period starts at 0. `l`
// comes by value with the indexes and position already set; only the arc, age, day and type are
// filled in here.
void Ajouter(std::vector<TLigneAlca>& r, const TThemeAlca& t, const TChoixAlca& c, bool debutInclus,
             TLigneAlca l, double arc, const std::string& type)
{
    // Pas is in radians a year, so the arc has to be in radians too: an arc of 0.349 with a step
    // of 0.01745 gives an age of about 20.
    const double age = arc / c.Pas;
    if (!(debutInclus ? age >= c.AgeDebut : age > c.AgeDebut) || age > c.AgeFin) return;
    l.Arc = arc;
    l.Age = age;
    l.Jour = t.JourJulien + age * 365.242;
    l.Type = type;
    r.push_back(l);
}

}  // namespace

TThemeAlca LireThemeAlca()
{
    const TEtatThemeGarde garde;
    TThemeAlca t;
    t.Phi = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    if (t.Phi == 0) t.Phi = 1e-10;
    t.JourJulien = JourJulien;
    t.SinE = std::sin(Obliquite);
    t.CosE = std::cos(Obliquite);
    t.Ramc = TempsSideral * DegVersRad;
    // Points 0 to 6 are the chart's bodies 1 to 7, hence the shift by one. Column 6 of Positions
    // supplies the longitudes.
    for (int i = 0; i <= 6; ++i) t.P[i] = {Positions[i + 1][6], AscDroites[i + 1], Declinaisons[i + 1]};
    auto ecliptique = [&](double lon, double quadrant) {
        return TPointAlca{lon, AlphaEcl(lon, quadrant, t), ArcSinus(std::sin(lon) * t.SinE)};
    };
    // The longitude comes from column 6 and the quadrant from column 1. The two must have cosines
    // of the same sign, or the right ascension would be off by half a turn. The same holds for
    // point 10.
    t.P[7] = ecliptique(Positions[11][6], Positions[11][1]);
    // The right ascension of the MC is by definition the sidereal time expressed as an angle, so
    // it is taken directly and not worked out from the longitude.
    t.P[8] = {Positions[12][6], t.Ramc, ArcSinus(std::sin(Positions[12][6]) * t.SinE)};
    CalculerPointsLunaires(JdUTVersJdTT(JourJulien));
    t.P[9] = {Positions[13][6], AscDroitesNoeuds[1], DeclinaisonsNoeuds[1]};
    t.P[10] = ecliptique(Positions[15][6], Positions[15][1]);

    // The Moon at the two prenatal syzygies, computed in column 1 so that its declination comes
    // with it; the chart's Moon, obliquity and calculation column are put back afterwards. The
    // syzygies are universal time, the instants the ephemeris door takes.
    const uint8_t colonne = ColonneCalcul;
    // Indexes 1 to 7 are used, to match the columns of Positions; element 0 stays idle.
    double lune[8];
    for (int i = 1; i <= 7; ++i) lune[i] = Positions[2][i];
    const float alpha2 = AscDroites[2], delta2 = Declinaisons[2], lat2 = Latitudes[2];
    const double obliquite = Obliquite, obliquiteDegres = ObliquiteDegres;
    const double p28 = Positions[28][1], p29 = Positions[29][1];
    double nouvelle = 0, pleine = 0;
    CalculerLunaisonsPrenatales(nouvelle, pleine, JourJulien);
    int indice = 11;
    // The order of this list fixes the numbering: the New Moon becomes point 11 and the Full Moon
    // point 12, as the glyphs and the two read-only boxes of the window expect.
    for (double jourUT : {nouvelle, pleine}) {
        ColonneCalcul = 1;
        CalculerAstre(2, jourUT);
        // The values are copied into the snapshot at once, since the next turn of the loop
        // computes the same body again in the same place. SinE and CosE were set earlier, so the
        // conversion uses the chart's obliquity.
        t.P[indice++] = {Positions[2][1], AlphaEcl(Positions[2][1], Positions[2][1], t), Declinaisons[2]};
    }
    ColonneCalcul = colonne;
    for (int i = 1; i <= 7; ++i) Positions[2][i] = lune[i];
    AscDroites[2] = alpha2;
    Declinaisons[2] = delta2;
    Latitudes[2] = lat2;
    Obliquite = obliquite;
    ObliquiteDegres = obliquiteDegres;
    Positions[28][1] = p28;
    Positions[29][1] = p29;
    return t;
}

// The arc is the difference in right ascension, taken in the sense of the direction so that it
// comes out positive. A point at 350° directed to 20° gives 30°, because the subtraction is
// normalised across 0°.
std::vector<TLigneAlca> DirectionsEnAscDroite(const TThemeAlca& t, const TChoixAlca& c)
{
    const TEtatThemeGarde garde;
    std::vector<TLigneAlca> r;
    ParcourirAspects(t, c, [&](int p, int q, int k, const TPointAlca& a, bool directe, const char* sens) {
        const double arc = directe ? NormaliserAngle(a.Alpha - t.P[p].Alpha) : NormaliserAngle(t.P[p].Alpha - a.Alpha);
        Ajouter(r, t, c, false, {p, k, q, 0, a.Lon, 0, 0, 0, {}}, arc, std::string("ADr ") + sens);
    });
    return r;
}

// Same scheme as in right ascension, but both ends are first converted to oblique ascension under
// the birth latitude.
std::vector<TLigneAlca> DirectionsEnAscOblique(const TThemeAlca& t, const TChoixAlca& c)
{
    const TEtatThemeGarde garde;
    std::vector<TLigneAlca> r;
    ParcourirAspects(t, c, [&](int p, int q, int k, const TPointAlca& a, bool directe, const char* sens) {
        const double OAp = AO(t.P[p].Alpha, t.P[p].Delta, t), OAa = AO(a.Alpha, a.Delta, t);
        const double arc = directe ? NormaliserAngle(OAa - OAp) : NormaliserAngle(OAp - OAa);
        Ajouter(r, t, c, false, {p, k, q, 0, a.Lon, 0, 0, 0, {}}, arc, std::string("AObl ") + sens);
    });
    return r;
}

// Blends the arcs in right and in oblique ascension according to where the directed point stands
// between the meridian and the horizon. Both are folded distances, so the sense of the direction
// appears only in the row's label and does not alter the arc.
std::vector<TLigneAlca> DirectionsMixte(const TThemeAlca& t, const TChoixAlca& c)
{
    const TEtatThemeGarde garde;
    std::vector<TLigneAlca> r;
    ParcourirAspects(t, c, [&](int p, int q, int k, const TPointAlca& a, bool, const char* sens) {
        const TPointAlca& d = t.P[p];
        const double OAp = AO(d.Alpha, d.Delta, t);
        const double MD = ReplieAlcabitius(t.Ramc - d.Alpha);
        // Distance to the nearer meridian, upper or lower. The MC is on the meridian by
        // definition, so its distance is set to exactly 0 and its arc is the one in right
        // ascension.
        const double m = p == 8 ? 0 : std::min(MD, M_PI - MD);
        // The arccosine gives the semi-arc above the horizon. When the lower meridian is the
        // nearer one, the distance has to be compared with the semi-arc below, which is the
        // remainder to 180°.
        double SA = ArcCosinus(-std::tan(t.Phi) * std::tan(d.Delta));
        if (MD > M_PI - MD) SA = M_PI - SA;
        if (SA == 0) return;  // a point that never rises or sets has no semi-arc to divide by
        const double dRA = ReplieAlcabitius(d.Alpha - a.Alpha), dOA = ReplieAlcabitius(OAp - AO(a.Alpha, a.Delta, t));
        // With m at 0 the result is dRA, and with m equal to SA it is dOA. For dRA 40°, dOA 50°, m
        // 30° and SA 90°, the arc is 40 + 10 * 30 / 90 = 43.3°.
        Ajouter(r, t, c, true, {p, k, q, 0, a.Lon, 0, 0, 0, {}}, dRA + (dOA - dRA) * m / SA, std::string("Mix ") + sens);
    });
    return r;
}

// Directs each chosen point to the term boundaries, in oblique ascension. The natal points and
// aspects of `c` are not read. A non-zero Maitre in the row is what tells Ecrire to show an
// ingress.
std::vector<TLigneAlca> IngresEnTermes(const TThemeAlca& t, const TChoixAlca& c, bool converse)
{
    const TEtatThemeGarde garde;
    std::vector<TLigneAlca> r;
    for (int p = 0; p <= 12; ++p) {
        if (!c.Dirigees[p]) continue;
        const double OAp = AO(t.P[p].Alpha, t.P[p].Delta, t);
        for (int h = 1; h <= 60; ++h) {
            // The small offset, about 10 arc seconds, places the target just past the end of term
            // h. A boundary at 360° would then exceed the circle and is brought back to 0.
            double lb = TermesEgyptiensTable[h].Fin * DegVersRad + 5e-5;
            if (lb > 2 * M_PI) lb = 0;
            const double ab = AlphaEcl(lb, lb, t), db = ArcSinus(std::sin(lb) * t.SinE);
            const double OAb = AO(ab, db, t);
            const double arc = converse ? NormaliserAngle(OAp - OAb) : NormaliserAngle(OAb - OAp);
            const double dl = converse ? NormaliserAngle(t.P[p].Lon - lb) : NormaliserAngle(lb - t.P[p].Lon);
            // Keeps the boundaries lying within half a turn of the point in the direction of
            // travel; the others belong to the opposite sense.
            if (dl >= M_PI) continue;
            // Moving forward over the end of term h leads into the next one, and 60 wraps to 1.
            // Moving backward over the same boundary leads into term h itself.
            const int entre = converse ? h : h % 60 + 1;
            Ajouter(r, t, c, true, {p, 0, 0, TermesEgyptiensTable[entre].Maitre, lb, 0, 0, 0, {}}, arc,
                    converse ? "AObl c" : "AObl  ");
        }
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString LettrePointAlcabitius(int i) { return QString(QChar(GlyphesPoints[i])); }

}  // namespace

TFormDirAlca::TFormDirAlca(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormDirAlca");
    setWindowTitle(QString::fromStdString(Copy(TitreTheme + " - Directions selon Alchabitius", 1, 69)));
    setFont(QFont("Arial", 9));
    // Taken once: later computations in this window use this copy, even if another chart becomes
    // current meanwhile.
    Theme = LireThemeAlca();

    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(2, 1, 2, 2);
    auto* panneau = new QWidget(this);
    panneau->setAutoFillBackground(true);
    QPalette pal = panneau->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    panneau->setPalette(pal);
    auto* lp = new QVBoxLayout(panneau);
    lp->setSpacing(3);
    racine->addWidget(panneau);

    QStringList points;
    for (int i = 0; i < 13; ++i) points << LettrePointAlcabitius(i);
    auto* listes = new QHBoxLayout;
    lp->addLayout(listes);
    const char* titres[3] = {"Dirigée", "Natale", "Aspect"};
    // Addresses of the three members, so that one loop builds the lists and stores each pointer.
    // The position of an item in its list is the index used in TChoixAlca.
    QListWidget** adresses[3] = {&CheckListProgr, &CheckListNatal, &CheckListAspect};
    for (int i = 0; i < 3; ++i) {
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(QString::fromUtf8(titres[i]), panneau));
        QListWidget* liste = ListeGlyphesCochables(panneau, "Vespra", i < 2 ? points : QStringList{"m", "p", "q", "r", "u"});
        // Every item in sight: the thirteen points without scrolling.
        liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        liste->setMinimumHeight(liste->sizeHintForRow(0) * liste->count() + 2 * liste->frameWidth());
        *adresses[i] = liste;
        col->addWidget(liste, 1);
        listes->addLayout(col);
    }

    auto* periode = new QGroupBox(QString::fromUtf8("Période (âge)"), panneau);
    auto* lper = new QHBoxLayout(periode);
    SpinEditDebut = new QSpinBox(periode);
    SpinEditDebut->setRange(0, 99);
    SpinEditFin = new QSpinBox(periode);
    SpinEditFin->setRange(2, 131);  // 131 is refused with a message rather than by the box
    SpinEditFin->setValue(90);
    lper->addWidget(new QLabel(QString::fromUtf8("Début"), periode));
    lper->addWidget(SpinEditDebut);
    lper->addWidget(new QLabel("Fin", periode));
    lper->addWidget(SpinEditFin);
    lp->addWidget(periode);

    RadioGroupDirection = GroupeRadio(panneau, "Direction en",
                                 {"Asc. droite", "Asc. oblique", "Mixte", "3 systèmes", "Ingres Termes C.", "Ingres Termes D."},
                                 GroupeDirection);
    RadioGroupPasSolaire = GroupeRadio(panneau, "Pas solaire", {"1°", "Naibod : 0,98565°", "Pas du jour"}, GroupePasSolaire);
    lp->addWidget(RadioGroupDirection);
    lp->addWidget(RadioGroupPasSolaire);

    QFont symboles("Vespra", 10);
    // The pointer is taken by reference, so the call sets the form's own member.
    auto ligneEdit = [&](const char* etiquette, QLineEdit*& e) {
        auto* l = new QHBoxLayout;
        l->addWidget(new QLabel(QString::fromUtf8(etiquette), panneau));
        e = new QLineEdit(panneau);
        e->setFont(symboles);
        e->setReadOnly(true);
        l->addWidget(e);
        lp->addLayout(l);
    };
    ligneEdit("NL prénatale", EditNL);
    ligneEdit("PL prénatale", EditPL);
    EditNL->setText("]  " + QString::fromStdString(FormaterLongitudeGlyphe(Theme.P[11].Lon)));
    EditPL->setText("_  " + QString::fromStdString(FormaterLongitudeGlyphe(Theme.P[12].Lon)));

    ButtonCalculer = new QPushButton("Calculer", panneau);
    ButtonImprimer = new QPushButton("Imprimer", panneau);
    BtnClr1 = new QPushButton("Vider tableau", panneau);
    ButtonImprimer->setEnabled(false);
    for (QPushButton* b : {ButtonCalculer, ButtonImprimer, BtnClr1}) lp->addWidget(b);
    lp->addStretch(1);
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(BtnClr1, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BtnClr1Click(); }); });

    NewGrid = new TKStringGrid(this);
    // Rows are filled cell by cell; sorting is done once, at the end of a computation.
    NewGrid->SetAutoSort(false);
    const char* colonnes[7] = {"Direction", "Position", "Date", "Age", "Arc", "Type", ""};
    // The seventh column has no width: it holds the Julian day used as the sort key.
    const int largeurs[7] = {9, 8, 9, 13, 10, 7, 0};
    const int w = NewGrid->fontMetrics().horizontalAdvance('A');
    TFont glyphes = NewGrid->Font();
    glyphes.SetName("Vespra");
    int largeur = 15;
    for (int i = 0; i < 7; ++i) {
        TKGridColumn* col = NewGrid->Columns().Add();
        col->SetCaption(colonnes[i]);
        col->SetWidth(largeurs[i] * w);
        if (i < 2) col->SetFont(glyphes);
        largeur += largeurs[i] * w + 1;
    }
    NewGrid->setMinimumWidth(largeur);
    racine->addWidget(NewGrid, 1);

    const QRect ecran = ZoneBureau();
    // The title bar takes its share of the screen's height: the whole window stays in sight.
    resize(std::min(ecran.width(), panneau->sizeHint().width() + largeur + 10), ecran.height() - 40);
    PlacerDansBureau(this, QRect(QPoint(0, 0), size()));
    show();
}

void TFormDirAlca::ButtonCalculerClick()
{
    TChoixAlca c;
    // The ids follow the order of the buttons: 0 to 2 for a single system, 3 for all three, 4 for
    // converse ingresses and 5 for direct ones.
    const int kind = GroupeDirection->checkedId();
    bool un = false;
    // Assigns the flag and gathers it into `un` in one expression, so `un` ends up true as soon as
    // one item is ticked.
    for (int i = 0; i < 13; ++i) un |= c.Dirigees[i] = CheckListProgr->item(i)->checkState() == Qt::Checked;
    if (!un) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins une planète à diriger");
        return;
    }
    // Ingresses use neither natal points nor aspects. The first item of each list is ticked so
    // that the two checks below let the computation through.
    if (kind >= 4) {
        CheckListNatal->item(0)->setCheckState(Qt::Checked);
        CheckListAspect->item(0)->setCheckState(Qt::Checked);
    }
    un = false;
    for (int i = 0; i < 13; ++i) un |= c.Natales[i] = CheckListNatal->item(i)->checkState() == Qt::Checked;
    if (!un) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins une planète natale");
        return;
    }
    un = false;
    for (int k = 0; k < 5; ++k) un |= c.Aspects[k] = CheckListAspect->item(k)->checkState() == Qt::Checked;
    if (!un) {
        AfficherMessage(TypeMessage::Erreur, "Vous devez choisir au moins un aspect");
        return;
    }
    c.AgeDebut = SpinEditDebut->value();
    // One year is added so that the whole last year of age is covered: with 90 in the box, a
    // direction at 90 years and 8 months is kept.
    c.AgeFin = SpinEditFin->value() + 1;
    if (c.AgeDebut > c.AgeFin) {
        AfficherMessage(TypeMessage::Erreur, "L'âge final doit être supérieur à l'âge de départ");
        return;
    }
    // The bound is 91 because of the added year: 0 to 90 gives 91 and passes, 0 to 91 gives 92 and
    // is refused.
    if (c.AgeFin - c.AgeDebut > 91) {
        AfficherMessage(TypeMessage::Information, "Limitez la période à 90 années");
        return;
    }
    if (SpinEditFin->value() > 130) {
        AfficherMessage(TypeMessage::Information, "Limitez l'âge maximum à 130 ans");
        return;
    }
    // Radians of arc for a year of life. The last choice depends on the birth day, so it is
    // computed from the snapshot's Julian day.
    switch (GroupePasSolaire->checkedId()) {
        case 0: c.Pas = 0.017453467052868495; break;
        case 1: c.Pas = 0.01720283777228211; break;
        default: c.Pas = MouvementSolaireDuJour(Theme.JourJulien);
    }
    switch (kind) {
        case 0: Ecrire(DirectionsEnAscDroite(Theme, c)); break;
        case 1: Ecrire(DirectionsEnAscOblique(Theme, c)); break;
        case 2: Ecrire(DirectionsMixte(Theme, c)); break;
        case 3:
            Ecrire(DirectionsEnAscDroite(Theme, c));
            Ecrire(DirectionsEnAscOblique(Theme, c));
            Ecrire(DirectionsMixte(Theme, c));
            break;
        default: Ecrire(IngresEnTermes(Theme, c, kind == 4));
    }
    // The table may still hold rows from earlier computations, and the sort mixes them all into
    // one sequence by date.
    if (NbLignes > 1) {
        for (int i = 0; i < 7; ++i) NewGrid->Columns()[i]->SetSortOrder(i == 6 ? csAsc : csNone);
        NewGrid->Sort();
    }
    NewGrid->update();
    ButtonImprimer->setEnabled(true);
}

void TFormDirAlca::Ecrire(const std::vector<TLigneAlca>& lignes)
{
    for (const TLigneAlca& l : lignes) {
        NewGrid->AddRow();
        // NbLignes is both the row count and the index of the next row, so it must advance
        // together with AddRow.
        const int r = NbLignes++;
        if (l.Maitre)
            NewGrid->SetCells(0, r, LettrePointAlcabitius(l.Dirigee) + " / °" + QChar(64 + l.Maitre));
        else
            NewGrid->SetCells(0, r, LettrePointAlcabitius(l.Dirigee) + " " + CarAnsi(GlyphesAspects[l.Aspect]) + " " + LettrePointAlcabitius(l.Natale));
        NewGrid->SetCells(1, r, QString::fromStdString(FormaterLongitudeGlyphe(l.Position)));
        NewGrid->SetCells(2, r, QString::fromStdString(JdVersDateBarres(l.Jour)));
        // Years and months are truncated, not rounded: 34.58 gives "34 ans 06 mois", since 0.58 *
        // 12 is 6.96.
        NewGrid->SetCells(3, r, QString::fromStdString(Copy(std::to_string(Trunc(l.Age)) + " ans " +
                                                            FormaterEntierZeros(Trunc(Frac(l.Age) * 12), 2) + " mois", 1, 15)));
        NewGrid->SetCells(4, r, QString::fromStdString(FormaterAngleDMS(l.Arc)));
        NewGrid->SetCells(5, r, QString::fromStdString(l.Type));
        NewGrid->SetCells(6, r, QString::number(l.Jour, 'f', 5));
    }
}

void TFormDirAlca::BtnClr1Click()
{
    NewGrid->ClearAll();
    // Reset along with the grid; otherwise the next computation would write past the rows it adds.
    NbLignes = 0;
    NewGrid->update();
}

void TFormDirAlca::ButtonImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    // Nothing is drawn before the user confirms; a refusal leaves without calling Terminer.
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 9);
    const int h = c.TextHeight("A"), w = c.TextWidth("A"), ligne = Round(1.2 * h);
    const QString symboles = QString::fromStdString(NomPoliceSymboles);
    PolicePage(c, symboles, 8);
    // Vertical shift that lines up the symbol text with the Arial text of the same row, as their
    // heights differ.
    const int dy = std::abs(static_cast<int>(Round((c.TextHeight("A") - h) / 2.0)));
    const int xs[6] = {5, 13, 21, 33, 45, 54};
    PolicePage(c, "Arial", 9);
    c.TextOut(5 * w, 2 * ligne, windowTitle());
    for (int i = 0; i < 6; ++i) c.TextOut(xs[i] * w, 4 * ligne, NewGrid->Columns()[i]->Caption());
    int n = 6;
    // The test on NbLignes keeps a cleared table from printing blank rows, whatever row count the
    // grid reports.
    for (int r = 0; r < NewGrid->RowCount() && NbLignes > 0; ++r) {
        PolicePage(c, symboles, 8);
        for (int i = 0; i < 2; ++i) c.TextOut(xs[i] * w, ligne * n + dy, NewGrid->Cells(i, r));
        PolicePage(c, "Arial", 9);
        for (int i = 2; i < 6; ++i) c.TextOut(xs[i] * w, ligne * n, NewGrid->Cells(i, r));
        if (n == 65) {
            imprimante.NewPage();
            c.Brush.Style = bsClear;
            n = 1;
        } else
            ++n;
    }
    travail.Terminer();
}

void TFormDirAlca::keyPressEvent(QKeyEvent* e)
{
    // Help and closing keys are tried first; whatever they do not take goes on to Qt's default
    // handling.
    if (ToucheAideOuFermeture(*this, e, "")) return;
    QWidget::keyPressEvent(e);
}
