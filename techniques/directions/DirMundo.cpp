/*
 * Searches the primary directions of a natal chart and shows them in a window that can print them.
 * ThemeDirMundoCourant copies the current chart once, when the window is built; a calculation
 * hands that copy and the ticked selection to CalculerDirections, where one Recherche object
 * collects the rows. The world and zodiac searches both end in Ajouter, which dates an arc, drops
 * it when the age falls outside the period and adds the directed angles. The rows come back sorted
 * by day and fill the grid, from which printing takes its text. The choice of terms is shared
 * state, given back when the window closes.
 */
#include "techniques/directions/DirMundo.h"

#include <algorithm>
#include <cmath>

#include "core/Datatp.h"
#include "core/Ephemeride.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeMundo.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {
// Radians, in the order of the first five entries of TSelectionDirMundo::Aspects. Parallels have
// no angle, so the table stops at the opposition while the letters below go on to 5 and 6.
const double AnglesAspectsDirMundo[5] = {0, Pi / 3, Pi / 2, 2 * Pi / 3, Pi};
// Same index as TSelectionDirMundo::Aspects, 5 being the parallel and 6 the contra-parallel. The
// strings are UTF-8 and the grid must read them back as such.
const char* const LettresAspectsDirMundo[7] = {"\xC2\xBA", "\xC2\xBD", "\xC2\xBE", "\xC2\xBF", "\xC3\x82",
                                       "\xC3\x95", "\xC3\x96"};

// D is a domitude in radians, DH a distance in hours and Q a quadrant number. GetArcDirection
// takes both DH and Q, so the two must describe the same place.
struct TCibleDirMundo {
    double D, DH;
    uint8_t Q;
};

// The mundane place of a domitude as a target: its quadrant and its hour distance from the
// meridian of its half (a quarter of domitude is six hours).
TCibleDirMundo CibleMondaine(double D2)
{
    // Quadrants 1 and 2 are measured from the MC at 3pi/2, the others from the IC at pi/2. For a
    // place at 315° in one of the first two, |270 - 315| / 15 gives 3 hours; a place on the
    // horizon gives 6.
    const uint8_t q = PositionEnQuadrant(D2);
    const double m = q <= 2 ? 3 * Pi / 2 : Pi / 2;
    return {D2, std::fabs(m - D2) * RadVersDeg / 15, q};
}

// One search over one chart and one selection. The methods append to lignes in the order they are
// called and do not sort; they share the cache of Sun places, so the same object should serve the
// whole calculation.
class Recherche {
public:
    Recherche(const TThemeDirMundo& t, const TSelectionDirMundo& s) : t(t), s(s) {}
    std::vector<TDirectionMundo> lignes;
    // The Sun's places the datings asked: two arcs dated alike ask them once.
    TLieuxCalcul lieux;

    // The arc kept when it dates within the ages asked.
    void Ajouter(TDirectionMundo d)
    {
        // The age comes from the Sun's motion after birth, not from a fixed rate per degree, hence
        // the right ascension of the natal Sun and the birth day passed here.
        d.Age = AgeDeLArcSousGarde(t.Cadre, t.AscDroiteSoleil, t.JourJulien, d.Arc, &lieux);
        // The lower bound is excluded and the upper one included: with Debut 0 and FinPlus1 91, an
        // age of exactly 0 is dropped and 91 is kept. Written as a negation, the test also drops
        // an age that is not a number.
        if (!(d.Age > s.Debut && d.Age <= s.FinPlus1)) return;
        // Years of life become calendar days here: an age of 10 falls 3652.42 days after birth.
        // The final sort uses this day.
        d.Jour = t.JourJulien + d.Age * 365.242;
        // Done after the age test, so that the directed angles and their terms are worked out for
        // kept rows alone.
        CalculDesTermes(t, d.Arc, d);
        lignes.push_back(d);
    }

    // The moving end of a world direction. Td and Tn are its two temporal hours as angles, and
    // together they make Pi / 6, or 30°.
    struct TMobile {
        double D, DH, Td, Tn;
        uint8_t Q;
    };
    TMobile MobileMonde(int p) const
    {
        // The point must be valid, which the callers check first: its stored domitude and hours
        // are used as they are.
        const TPointDirMundo& m = t.Points[p];
        // The Ascendant has domitude 0, right on the limit between two quadrants, so its quadrant
        // is set to 1 instead of being worked out from the angle.
        TMobile r{m.Domitude, m.DistanceHoraire, 0, 0, p == 11 ? uint8_t(1) : PositionEnQuadrant(m.Domitude)};
        // HeureTemporelle belongs to the half of the sky where the point stands, so it goes to Td
        // in quadrants 1 and 2 and to Tn in the others. A point in quadrant 3 with 17° gets Tn =
        // 17° and Td = 13°.
        r.Td = r.Q <= 2 ? m.HeureTemporelle : Pi / 6 - m.HeureTemporelle;
        r.Tn = Pi / 6 - r.Td;
        return r;
    }

    // Carries a natal point to a fixed mundane place. The diurnal rotation lowers the domitude,
    // from 0 at the Ascendant back to 3pi/2 at the MC, which is why distances are taken as moving
    // place minus target.
    void MondeVers(int p, const TMobile& m, int k, const TCibleDirMundo& c, const char* lettre)
    {
        // Targets 150° or more ahead are left out, and so are those just behind, whose difference
        // wraps round. From 100°, a target at 20° is 80° ahead and is kept; one at 120° gives
        // -20°, that is 340°, and is dropped.
        if (NormaliserAngle(m.D - c.D) >= 5 * Pi / 6) return;
        const double arc = GetArcDirection(m.Q, c.Q, m.DH, c.DH, m.Td, m.Tn);
        // About one minute of arc. Below this the point already stands on its target, as when the
        // Ascendant is directed to its own place.
        if (arc <= 3e-4) return;
        TDirectionMundo d;
        d.P1 = p;
        d.P2 = k;
        d.Aspect = lettre;
        d.D1 = m.D;
        d.D2 = c.D;
        d.Arc = arc;
        Ajouter(d);
    }

    void DirectionsConverses()
    {
        // A directed point without a valid mundane position has no usable hours to be carried
        // with, so it is skipped before MobileMonde reads it.
        for (int p = 1; p <= 15; ++p) {
            if (!s.Dirigees[p] || !t.Points[p].Valide) continue;
            const TMobile m = MobileMonde(p);
            // The first pass adds the aspect angle and the second subtracts it. Conjunction and
            // opposition run in the first pass alone, since both sides give the same place. A
            // natal point at 100° has its squares at 190° and 10°, but a single opposition at
            // 280°.
            for (int sens : {-1, 1})
                for (int j = sens < 0 ? 0 : 1; j <= (sens < 0 ? 4 : 3); ++j) {
                    if (!s.Aspects[j]) continue;
                    for (int k = 1; k <= 15; ++k) {
                        if (!s.Natales[k] || !t.Points[k].Valide) continue;
                        // The 5e-6 radian sets the target just beyond the natal place. A point
                        // directed to its own conjunction then gives a difference of -5e-6, which
                        // wraps to nearly a full turn and is dropped by MondeVers.
                        TCibleDirMundo c = CibleMondaine(
                            NormaliserAngle(t.Points[k].Domitude + 5e-6 - sens * AnglesAspectsDirMundo[j]));
                        // With the small shift the Ascendant would fall just under the horizon.
                        // This target keeps it exactly at 0, six hours from the meridian, in the
                        // same quadrant 1 that MobileMonde gives it.
                        if (k == 11 && j == 0) c = {0, 6, 1};
                        MondeVers(p, m, k, c, LettresAspectsDirMundo[j]);
                    }
                }
        }
    }

    void RechercheParallelesConverses()
    {
        for (int p = 1; p <= 15; ++p) {
            if (!s.Dirigees[p] || !t.Points[p].Valide) continue;
            const TMobile m = MobileMonde(p);
            // A parallel is aimed at the mirror images of a natal point, so the Ascendant and MC,
            // points 11 and 12, are not in this list.
            for (int k : {1, 2, 3, 4, 5, 6, 7, 13, 15}) {
                if (!s.Natales[k] || !t.Points[k].Valide) continue;
                const double dk = t.Points[k].Domitude;
                // The mirror is taken across the meridian of the point's own half, then across the
                // horizon in the loop below. A point at 300° in quadrant 1 or 2 gives 540 - 300 =
                // 240° and 360 - 300 = 60°; one at 60° in the other half gives 120° and 300°.
                const double miroirMeridien = PositionEnQuadrant(dk) <= 2 ? 3 * Pi - dk : Pi - dk;
                for (double D2 : {miroirMeridien, 2 * Pi - dk})
                    MondeVers(p, m, k, CibleMondaine(D2), LettresAspectsDirMundo[5]);
            }
        }
    }

    // The fixed end of a zodiac direction. It carries no temporal hours, because the arc is
    // measured with those of the moving aspect point.
    struct TFixe {
        double D, DH;
        uint8_t Q;
    };
    TFixe PointZodiaque(int p) const
    {
        // Works from the longitude alone, so the point is taken on the ecliptic and its latitude
        // plays no part. Its domitude can therefore differ from the one stored in t.Points.
        double D, DH, Td, Tn;
        GetDH_HTd_HTn_Domit(t.Cadre, t.Points[p].Longitude, D, DH, Td, Tn);
        return {D, DH, p == 11 ? uint8_t(1) : PositionEnQuadrant(D)};
    }

    // The reverse of MondeVers: here the ecliptic point lambda2, an aspect or parallel of natal
    // point k, moves, and the place f of directed point p stays still. Arcs up to and including
    // seuil are dropped.
    void ZodiaqueVers(int p, const TFixe& f, int k, double lambda2, const char* lettre, double seuil)
    {
        const TPositionMondaine c = PositionMondaine(t.Cadre, AscDroiteEcliptique(t.Cadre, lambda2),
                                                     DeclinaisonEcliptique(t.Cadre, lambda2));
        // Without a valid mundane position the ecliptic point has no semi-arc to be carried along,
        // so this aspect yields no row.
        if (!c.Valide) return;
        if (NormaliserAngle(c.Domitude - f.D) >= 5 * Pi / 6) return;
        // The moving point comes first in the arguments and gives the temporal hours. Swapping the
        // two ends would measure the arc with the wrong semi-arcs.
        const double arc =
            GetArcDirection(PositionEnQuadrant(c.Domitude), f.Q, c.DH, f.DH, c.HTd, c.HTn);
        if (arc <= seuil) return;
        TDirectionMundo d;
        // A zodiac row shows longitudes instead of domitudes, and D1 and D2 stay at 0. The table
        // uses Monde to choose which cells to fill.
        d.Monde = false;
        d.P1 = p;
        d.P2 = k;
        d.Aspect = lettre;
        d.L1 = t.Points[p].Longitude;
        d.L2 = lambda2;
        d.Arc = arc;
        d.TermeCible = GetTermePtolemeen(lambda2 * RadVersDeg);
        Ajouter(d);
    }

    void DirectionsDirectes()
    {
        for (int p = 1; p <= 15; ++p) {
            if (!s.Dirigees[p] || !t.Points[p].Valide) continue;
            const TFixe f = PointZodiaque(p);
            for (int k = 1; k <= 15; ++k) {
                // Validity of k is not asked here, unlike in the world search: only its longitude
                // is used, and ZodiaqueVers checks the aspect point itself.
                if (!s.Natales[k]) continue;
                // Same two passes as in the world, on longitudes. A natal longitude of 10° has its
                // sextiles at 70° and 310°, while conjunction and opposition are tried once.
                for (int sens : {-1, 1})
                    for (int j = sens < 0 ? 0 : 1; j <= (sens < 0 ? 4 : 3); ++j)
                        if (s.Aspects[j])
                            ZodiaqueVers(p, f, k,
                                         NormaliserAngle(t.Points[k].Longitude - sens * AnglesAspectsDirMundo[j]),
                                         LettresAspectsDirMundo[j], 0);
            }
        }
    }

    void RechercheParallelesDirects()
    {
        // Solutions 1 and 2 share the natal declination and 3 and 4 have the opposite one.
        // Parallel alone runs 1 to 2, contra-parallel alone 3 to 4, both together 1 to 4. The
        // caller makes sure that at least one is ticked.
        int premiere = 1, derniere = 4;
        if (s.Aspects[5] && !s.Aspects[6]) derniere = 2;
        if (s.Aspects[6] && !s.Aspects[5]) premiere = 3;
        for (int p = 1; p <= 15; ++p) {
            if (!s.Dirigees[p] || !t.Points[p].Valide) continue;
            const TFixe f = PointZodiaque(p);
            for (int k = 1; k <= 15; ++k) {
                const double dk = t.Points[k].DeclinaisonNatale;
                // The ecliptic never goes beyond the obliquity in declination, so a natal point
                // further out has no ecliptic point with its declination, and the quotient below
                // would exceed 1.
                if (!s.Natales[k] || std::fabs(dk) > t.Obliquite) continue;
                double sol[5];
                // From sin(declination) = sin(obliquity) * sin(longitude). With an obliquity of
                // 23.44° and a declination of 11.5°, the four solutions are about 30.1°, 149.9°,
                // 329.9° and 210.1°. Entry 0 of the array is not used.
                sol[1] = NormaliserAngle(ArcSinus(std::sin(dk) / t.Cadre.SinE));
                sol[2] = NormaliserAngle(Pi - sol[1]);
                sol[3] = NormaliserAngle(ArcSinus(-std::sin(dk) / t.Cadre.SinE));
                sol[4] = NormaliserAngle(Pi - sol[3]);
                for (int n = premiere; n <= derniere; ++n)
                    ZodiaqueVers(p, f, k, sol[n], LettresAspectsDirMundo[n >= 3 ? 6 : 5], 3e-4);
            }
        }
    }

private:
    // References, not copies: the chart and the selection must outlive the search object.
    const TThemeDirMundo& t;
    const TSelectionDirMundo& s;
};

// The ecliptic longitude rising (or culminating, with a pole of 0) at oblique ascension `ao`
// under a pole.
double LongitudeSousPole(const TThemeDirMundo& t, double ao, double pole)
{
    // The tangent of the longitude is sin(ao) over this value. The arctangent covers only half a
    // circle, so a negative denominator adds Pi: ao = 180° with a pole of 0 gives 0 + 180 = 180°.
    // A zero denominator becomes tiny to avoid a division by zero.
    double den = std::cos(ao) * t.Cadre.CosE - std::tan(pole) * t.Cadre.SinE;
    if (den == 0) den = 1e-10;
    double l = std::atan(std::sin(ao) / den);
    if (den < 0) l += Pi;
    return NormaliserAngle(l);
}

}  // namespace

TThemeDirMundo ThemeDirMundoCourant()
{
    // Must come before the writes below, which go into the global tables of the chart. It puts
    // them back when the function ends.
    const TEtatThemeGarde garde;
    TThemeDirMundo t;
    t.Cadre.RAMC = TempsSideral * DegVersRad;
    t.Cadre.Latitude = SexaVersDecimal(TexteVersReel(FicheCourante.Lat)) * DegVersRad;
    t.Cadre.SinE = std::sin(Obliquite);
    t.Cadre.CosE = std::cos(Obliquite);
    t.Obliquite = Obliquite;
    t.AscDroiteSoleil = AscDroites[1];
    t.JourJulien = JourJulien;
    // The MC's right ascension is the RAMC itself. The values pass through single precision as the
    // chart's tables hold them, and the loop below copies them from there.
    AscDroites[12] = static_cast<float>(t.Cadre.RAMC);
    AscDroites[11] = static_cast<float>(AscDroiteEcliptique(t.Cadre, Positions[11][6]));
    AscDroites[13] = AscDroitesNoeuds[1];
    AscDroites[14] = AscDroitesNoeuds[3];
    // The longitude has to be written first: the right ascension and declination of point 15 on
    // the next lines are derived from it, as for a point on the ecliptic.
    Positions[15][6] = PartDeFortuneMondaineCourante(1);
    AscDroites[15] = static_cast<float>(AscDroiteEcliptique(t.Cadre, Positions[15][6]));
    Declinaisons[15] = static_cast<float>(ArcSinus(t.Cadre.SinE * std::sin(Positions[15][6])));
    for (int i = 1; i <= 15; ++i) {
        t.Points[i].Longitude = Positions[i][6];
        t.Points[i].AscDroite = AscDroites[i];
        t.Points[i].Declinaison = Declinaisons[i];
    }
    // Last, because it starts from the right ascensions and declinations just copied and from the
    // frame.
    CalculerDomitudesEtHeuresTemporelles(t);
    return t;
}

void CalculerDomitudesEtHeuresTemporelles(TThemeDirMundo& t)
{
    for (int i = 1; i <= 15; ++i) {
        TPointDirMundo& p = t.Points[i];
        const TPositionMondaine m = PositionMondaine(t.Cadre, p.AscDroite, p.Declinaison);
        p.Valide = m.Valide;
        p.Domitude = m.Domitude;
        p.HeureTemporelle = m.HT;
        p.DistanceHoraire = m.DH;
        // AD is the ascensional difference at the horizon, and part is the share due at this
        // distance from the meridian. At latitude 45° and declination 20°, AD is about 21.3°;
        // three hours from the meridian, part is half of it, about 10.7°.
        const double AD = ArcSinus(std::tan(t.Cadre.Latitude) * std::tan(p.Declinaison));
        const double part = AD * p.DistanceHoraire / 6;
        const bool est = p.Domitude <= Pi / 2 || p.Domitude >= 3 * Pi / 2;
        // East of the meridian the share is subtracted from the right ascension, west of it added.
        // On the meridian it is 0 and the oblique ascension equals the right ascension.
        p.AOPole = NormaliserAngle(est ? p.AscDroite - part : p.AscDroite + part);
        double tanD = std::tan(p.Declinaison);
        // With a declination of 0, part is 0 as well. The tiny divisor gives a pole of 0 where 0 /
        // 0 would give no number.
        if (tanD == 0) tanD = 1e-10;
        // The pole grows from 0 on the meridian to the latitude on the horizon; in the example
        // above it is about 27°. A negative pole is stored as nearly a full turn, which leaves its
        // tangent unchanged for LongitudeSousPole.
        p.Pole = NormaliserAngle(std::atan(std::sin(part) / tanD));
        p.DeclinaisonNatale = static_cast<float>(p.Declinaison);
    }
    // The angles are set after the loop so that rounding cannot move them off their exact places.
    // The oblique ascensions worked out in the loop, and the Ascendant's pole, are kept because
    // CalculDesTermes needs them.
    t.Points[11].Domitude = 0;
    t.Points[11].DistanceHoraire = 6;
    t.Points[11].Valide = true;
    t.Points[12].Domitude = 3 * Pi / 2;
    t.Points[12].DistanceHoraire = 0;
    t.Points[12].Pole = 0;
    t.Points[12].Valide = true;
}

void CalculDesTermes(const TThemeDirMundo& t, double ArcDir, TDirectionMundo& d)
{
    // The same arc is added to the oblique ascension of the Ascendant, under its own pole, and to
    // that of the MC, under a pole of 0. An arc of 0 would give back the natal angles.
    d.Ascendant = LongitudeSousPole(t, NormaliserAngle(t.Points[11].AOPole + ArcDir), t.Points[11].Pole);
    d.MC = LongitudeSousPole(t, NormaliserAngle(t.Points[12].AOPole + ArcDir), 0);
    d.TermeAscendant = GetTermePtolemeen(d.Ascendant * RadVersDeg);
    d.TermeMC = GetTermePtolemeen(d.MC * RadVersDeg);
}

std::vector<TDirectionMundo> CalculerDirections(const TThemeDirMundo& t, const TSelectionDirMundo& s)
{
    // Held for the whole search, since dating the arcs calls the ephemeris, which works on the
    // chart's global state.
    const TEtatThemeGarde garde;
    Recherche r(t, s);
    // Either kind of parallel starts both parallel searches. The zodiac one then sorts out which
    // kind was ticked.
    const bool paralleles = s.Aspects[5] || s.Aspects[6];
    if (s.DansLeMonde) {
        r.DirectionsConverses();
        if (paralleles) r.RechercheParallelesConverses();
    }
    if (s.DansLeZodiaque) {
        r.DirectionsDirectes();
        if (paralleles) r.RechercheParallelesDirects();
    }
    // A stable sort keeps the search order for rows of the same day: world before zodiac, aspects
    // before parallels.
    std::stable_sort(r.lignes.begin(), r.lignes.end(),
                     [](const TDirectionMundo& a, const TDirectionMundo& b) { return a.Jour < b.Jour; });
    return r.lignes;
}

// ---- The window ------------------------------------------------------------------------------

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/Pascal.h"
#include "drawing/ImprimerTravail.h"
#include "platform/Canvas.h"
#include "core/ActionProtegee.h"
#include "techniques/commun/Controles.h"
#include "techniques/commun/Polices.h"
#include "platform/VersQ.h"

VESPRA_FENETRE(TFormDirMundo);

namespace {

// Items of the point lists and the point numbers they stand for.
const int PointsListesDirMundo[11] = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15};
// Item i stands for point PointsListesDirMundo[i], and its letter is 64 plus the point number:
// point 11 is K, point 15 is O. Changing one array means changing the other.
const char* const LettresListes[11] = {"A", "B", "C", "D", "E", "F", "G", "K", "L", "M", "O"};
// Same order as TSelectionDirMundo::Aspects, because ButtonCalculerClick copies the ticks index by
// index.
const char* const ItemsAspects[7] = {"m", "p", "q", "r", "u", "\xC3\x95", "\xC3\x96"};
// Headings for grid columns 0 to 10. The twelfth column has none, and printing uses the first
// nine.
const char* const Entetes[11] = {"Direction", "Dom P1", "Dom P2", "Long P1", "Long P2", "Date       ",
                                 "Age          ", "Arc        ", "Terme ", "Asc", "MC"};

// Also used for term rulers, which are point numbers too.
QString GlypheDirMundo(int point) { return QChar(64 + point); }

QListWidget* ListeCochable(QWidget* parent, const QStringList& items, const QString& couleur,
                           bool symboles)
{
    auto* l = new QListWidget(parent);
    if (symboles) {
        QFont f(QString::fromStdString(NomPoliceSymboles));
        f.setPixelSize(16);
        l->setFont(f);
    }
    l->setStyleSheet("QListWidget { background: " + couleur + "; }");
    for (const QString& t : items) {
        auto* item = new QListWidgetItem(t, l);
        // Without the selectable flag, a row can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

void CocherDirMundo(QListWidget* l, int i, bool c) { l->item(i)->setCheckState(c ? Qt::Checked : Qt::Unchecked); }

}  // namespace

TFormDirMundo::TFormDirMundo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FormDirMundo");
    setWindowTitle(VersQ(TitreTheme) + QString::fromUtf8(" - Directions Ptoléméennes"));
    // The chart is read once, at opening. Later calculations use this copy, even if the current
    // chart has changed in the meantime.
    Theme = ThemeDirMundoCourant();

    auto* racine = new QHBoxLayout(this);
    racine->setContentsMargins(2, 2, 2, 2);
    auto* panneau = new QVBoxLayout;
    racine->addLayout(panneau);

    QStringList points, aspects;
    for (const char* l : LettresListes) points << l;
    for (const char* a : ItemsAspects) aspects << QString::fromUtf8(a);
    auto* listes = new QGridLayout;
    const char* titres[3] = {"Dirigée", "Natale", "Aspect"};
    for (int i = 0; i < 3; ++i) listes->addWidget(new QLabel(QString::fromUtf8(titres[i]), this), 0, i);
    listes->addWidget(new QLabel("P1", this), 1, 0);
    listes->addWidget(new QLabel("= P2", this), 1, 1);
    CheckListProgr = ListeCochable(this, points, "aqua", true);
    CheckListNatal = ListeCochable(this, points, "yellow", true);
    CheckListAspect = ListeCochable(this, aspects, "fuchsia", true);
    for (auto* l : {CheckListProgr, CheckListNatal, CheckListAspect}) {
        l->setFixedWidth(60);
        l->setMinimumHeight(11 * 20);
    }
    listes->addWidget(CheckListProgr, 2, 0);
    listes->addWidget(CheckListNatal, 2, 1);
    listes->addWidget(CheckListAspect, 2, 2);
    panneau->addLayout(listes);

    auto* periode = new QGroupBox(QString::fromUtf8("Période (âge)"), this);
    auto* lp = new QHBoxLayout(periode);
    SpinEditDebut = new QSpinBox(this);
    SpinEditDebut->setRange(0, 99);
    SpinEditFin = new QSpinBox(this);
    SpinEditFin->setRange(2, 130);
    SpinEditFin->setValue(90);
    lp->addWidget(new QLabel(QString::fromUtf8("Début"), this));
    lp->addWidget(SpinEditDebut);
    lp->addWidget(new QLabel("Fin", this));
    lp->addWidget(SpinEditFin);
    panneau->addWidget(periode);

    CheckListTypeDir = ListeCochable(this, {"Dir dans le monde", "Dir dans le zodiaque"}, "white", false);
    CheckListTypeDir->setMaximumHeight(48);
    panneau->addWidget(CheckListTypeDir);

    auto* tyche = new QGroupBox("Tyche", this);
    tyche->setStyleSheet("QGroupBox { background: #A6CAF0; }");
    auto* lt = new QGridLayout(tyche);
    LabelDomTyche = new QLabel(this);
    LabelLongTyche = new QLabel(this);
    QFont fs(QString::fromStdString(NomPoliceSymboles));
    fs.setPixelSize(14);
    LabelLongTyche->setFont(fs);
    lt->addWidget(new QLabel("Domitude :", this), 0, 0);
    lt->addWidget(LabelDomTyche, 0, 1);
    lt->addWidget(new QLabel("Longitude :", this), 1, 0);
    lt->addWidget(LabelLongTyche, 1, 1);
    panneau->addWidget(tyche);

    auto* groupeTermes = new QGroupBox("Termes  ", this);
    auto* lg = new QHBoxLayout(groupeTermes);
    RadioGroupTypeTermes = new QButtonGroup(this);
    const char* items[2] = {"Egyptiens", "Ptolémée"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(items[i]), this);
        RadioGroupTypeTermes->addButton(b, i);
        lg->addWidget(b);
    }
    panneau->addWidget(groupeTermes);

    BitBtnSelectAll = new QPushButton(QString::fromUtf8("Tout sélectionner"), this);
    ButtonCalculer = new QPushButton("Calculer", this);
    ButtonImprimer = new QPushButton("Imprimer", this);
    for (auto* b : {BitBtnSelectAll, ButtonCalculer, ButtonImprimer}) panneau->addWidget(b);
    panneau->addStretch(1);

    NewGrid = new TKStringGrid(this);
    // The rows must stay in the order of Directions, since printing walks both with the same row
    // number.
    NewGrid->SetAutoSort(false);
    racine->addWidget(NewGrid, 1);
    const int w = fontMetrics().horizontalAdvance('A');
    const int largeurs[12] = {10 * w, 8 * w, 8 * w, 10 * w, 10 * w, 12 * w, 14 * w, 8 * w, 9 * w, 10 * w, 10 * w, 0};
    TFont symboles = NewGrid->Font();
    symboles.SetName(NomPoliceSymboles);
    symboles.Size = 12;
    // Column 11 has a width of 0 and holds the Julian day of the row. The columns that show glyphs
    // get the symbol font.
    for (int i = 0; i < 12; ++i) {
        TKGridColumn* c = NewGrid->Columns().Add();
        if (i < 11) c->SetCaption(Entetes[i]);
        c->SetWidth(largeurs[i]);
        if (i == 0 || i == 3 || i == 4 || (i >= 8 && i <= 10)) c->SetFont(symboles);
    }
    NewGrid->SetRowCount(1);

    CocherDirMundo(CheckListProgr, 0, true);
    CocherDirMundo(CheckListNatal, 0, true);
    CocherDirMundo(CheckListNatal, 1, true);
    for (int i : {0, 5, 6}) CocherDirMundo(CheckListAspect, i, true);
    CocherDirMundo(CheckListTypeDir, 0, true);
    LabelDomTyche->setText(VersQ(FormaterDegresMinutes(Theme.Points[15].Domitude * RadVersDeg)));
    LabelLongTyche->setText(VersQ(FormaterLongitudeGlyphe(Theme.Points[15].Longitude)));
    RadioGroupTypeTermes->button(1)->setChecked(true);

    connect(BitBtnSelectAll, &QPushButton::clicked, this, [this] { ProtegerAction([this] { BitBtnSelectAllClick(); }); });
    connect(ButtonCalculer, &QPushButton::clicked, this, [this] { ProtegerAction([this] { ButtonCalculerClick(); }); });
    connect(ButtonImprimer, &QPushButton::clicked, this,
            [this] { ProtegerAction([this] { ButtonImprimerClick(); }); });
    connect(RadioGroupTypeTermes, &QButtonGroup::idClicked, this, &TFormDirMundo::RadioGroupTypeTermesClick);
    showMaximized();
}

TFormDirMundo::~TFormDirMundo() { RestaurerTermes(); }

void TFormDirMundo::RestaurerTermes()
{
    // Reached from closeEvent and again from the destructor, but the terms must be given back once
    // only. Closing does it at once, as the deletion asked for by WA_DeleteOnClose comes later;
    // the destructor covers a window destroyed without being closed.
    if (restaure) return;
    restaure = true;
    termes.Restaurer();
}

void TFormDirMundo::closeEvent(QCloseEvent* e)
{
    RestaurerTermes();
    QWidget::closeEvent(e);
}

// Button 0 is the Egyptian table. Rows already shown keep their rulers until the next calculation,
// because the terms are looked up while the directions are built.
void TFormDirMundo::RadioGroupTypeTermesClick(int item) { termes.Choisir(item == 0); }

void TFormDirMundo::BitBtnSelectAllClick()
{
    // The button works as a toggle: the flag says what the next click will do, and the caption
    // follows it. The list of direction types is left alone.
    const bool c = toutSelectionner;
    for (auto* l : {CheckListProgr, CheckListAspect, CheckListNatal})
        for (int i = 0; i < l->count(); ++i) CocherDirMundo(l, i, c);
    toutSelectionner = !c;
    BitBtnSelectAll->setText(c ? QString::fromUtf8("Désélectionner") : QString::fromUtf8("Tout sélectionner"));
}

void TFormDirMundo::ButtonCalculerClick()
{
    TSelectionDirMundo s;
    s.Debut = SpinEditDebut->value();
    // The final age counts as a whole year: a period ending at 90 gives 91, and directions up to
    // age 91 are listed.
    s.FinPlus1 = SpinEditFin->value() + 1;
    bool dirigee = false, natale = false, aspect = false;
    for (int i = 0; i < 11; ++i) {
        // The inner assignment stores the tick under the point number, and the outer one notes
        // that at least one item was ticked.
        dirigee |= s.Dirigees[PointsListesDirMundo[i]] = ItemCoche(CheckListProgr, i);
        natale |= s.Natales[PointsListesDirMundo[i]] = ItemCoche(CheckListNatal, i);
    }
    for (int i = 0; i < 7; ++i) aspect |= s.Aspects[i] = ItemCoche(CheckListAspect, i);
    s.DansLeMonde = ItemCoche(CheckListTypeDir, 0);
    s.DansLeZodiaque = ItemCoche(CheckListTypeDir, 1);
    auto refus = [](TypeMessage type, const char* texte) { AfficherMessage(type, texte); };
    if (!dirigee) return refus(TypeMessage::Erreur, "Vous devez choisir au moins une planète à diriger");
    if (!natale) return refus(TypeMessage::Erreur, "Vous devez choisir au moins une planète natale");
    if (!aspect) return refus(TypeMessage::Erreur, "Vous devez choisir au moins un aspect");
    // Equal ages pass: 30 to 30 searches the single year after 30. The next test allows a span of
    // 90 years, so 0 to 90 gives 91 and passes, while 0 to 91 gives 92 and is refused.
    if (s.Debut > s.FinPlus1 - 1)
        return refus(TypeMessage::Erreur, "L'âge final doit être supérieur à l'âge de départ");
    if (s.FinPlus1 - s.Debut > 91) return refus(TypeMessage::Information, "Limitez la période à 90 années");
    if (s.FinPlus1 > 131) return refus(TypeMessage::Information, "Limitez l'âge maximum à 130 ans");
    if (!s.DansLeMonde && !s.DansLeZodiaque)
        return refus(TypeMessage::Information, "Vous devez choisir au moins un type de directions");
    // The :: picks the free function that computes; the member of the same name only fills the
    // table. The refusals above return before this line, so they leave the previous results in
    // place.
    Directions = ::CalculerDirections(Theme, s);
    CalculerDirections();
}

// Fills the table from the directions computed.
void TFormDirMundo::CalculerDirections()
{
    // World and zodiac rows fill different cells, so leftovers from the previous table would show
    // through if it were not emptied first.
    NewGrid->ClearAll();
    const QString avant = VersQ(TitreTheme + " - Directions primaires (").left(61);
    setWindowTitle((avant + VersQ(termes.Libelle()) + ")").left(92));
    // One empty row stays when nothing was found.
    NewGrid->SetRowCount(std::max<int>(1, int(Directions.size())));
    for (int r = 0; r < int(Directions.size()); ++r) {
        const TDirectionMundo& d = Directions[r];
        NewGrid->SetCells(0, r, GlypheDirMundo(d.P1) + " " + QString::fromUtf8(d.Aspect.c_str()) + " " + GlypheDirMundo(d.P2));
        if (d.Monde) {
            NewGrid->SetCells(1, r, VersQ(FormaterDegresMinutes(d.D1 * RadVersDeg)));
            NewGrid->SetCells(2, r, VersQ(FormaterDegresMinutes(d.D2 * RadVersDeg)));
        } else {
            NewGrid->SetCells(3, r, VersQ(FormaterLongitudeGlyphe(d.L1)));
            NewGrid->SetCells(4, r, VersQ(FormaterLongitudeGlyphe(d.L2)));
            NewGrid->SetCells(8, r, GlypheDirMundo(d.P1) + QString::fromLatin1("/\xB0") + GlypheDirMundo(d.TermeCible));
        }
        NewGrid->SetCells(5, r, VersQ(JdVersDate(d.Jour)));
        NewGrid->SetCells(6, r, VersQ(TexteAge(d.Age)));
        // The trailing c marks the directions in the world.
        NewGrid->SetCells(7, r, VersQ(FormaterDegresMinutes(d.Arc * RadVersDeg)) + (d.Monde ? " c" : ""));
        NewGrid->SetCells(9, r, VersQ(FormaterLongitudeGlyphe(d.Ascendant)) + " " + GlypheDirMundo(d.TermeAscendant));
        NewGrid->SetCells(10, r, VersQ(FormaterLongitudeGlyphe(d.MC)) + " " + GlypheDirMundo(d.TermeMC));
        NewGrid->SetCells(11, r, QString::number(d.Jour, 'f', 5));
    }
    NewGrid->update();
    NewGrid->setFocus();
}

void TFormDirMundo::ButtonImprimerClick()
{
    TImprimante& imprimante = Printer();
    TCommandeImpression travail(this, windowTitle(), poPortrait);
    if (!travail.Confirmee()) return;
    TCanvas& c = imprimante.Canvas();
    const QString symboles = VersQ(NomPoliceSymboles);
    PolicePage(c, "Arial", 9);
    const int h = c.TextHeight("A"), w = c.TextWidth("A"), ligne = Round(1.2 * h);
    PolicePage(c, symboles, 8);
    // The glyph cells are shifted by half the difference in text height, to line them up with the
    // Arial cells of the same row.
    const int dy = std::abs(static_cast<int>(Round((c.TextHeight("A") - h) / 2.0)));
    const int x[9] = {5 * w, 13 * w, 21 * w, 29 * w, 37 * w, 45 * w, 55 * w, 67 * w, 75 * w};
    c.Brush.Style = bsClear;
    PolicePage(c, "Arial", 9);
    c.TextOut(5 * w, 2 * ligne, windowTitle());
    for (int i = 0; i < 9; ++i) c.TextOut(x[i], 4 * ligne, Entetes[i]);
    int n = 5;
    for (int r = 0; r < int(Directions.size()); ++r) {
        for (int col = 0; col < 9; ++col) {
            const bool glyphes = col == 0 || col == 3 || col == 4 || col == 8;
            PolicePage(c, glyphes ? symboles : QString("Arial"), glyphes ? 8 : 9);
            c.TextOut(x[col], ligne * n + (glyphes ? dy : 0), NewGrid->Cells(col, r));
        }
        if (n == 65 && r + 1 < int(Directions.size())) {
            imprimante.NewPage();
            c.Brush.Style = bsClear;
            n = 1;
        } else {
            ++n;
        }
    }
    travail.Terminer();
}

void TFormDirMundo::keyPressEvent(QKeyEvent* e)
{
    if (ToucheAideOuFermeture(*this, e, "DirectionsPtolemee.htm")) return;
    QWidget::keyPressEvent(e);
}
