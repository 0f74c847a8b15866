/*
 * Searches the ephemeris for events tied to a natal chart (eclipses, quarters of the Moon from a
 * given longitude, returns of a phase) and writes several fixed tables of Venus and Mars as
 * tab-separated lines. The searches share one pattern: step forward from a start date, refine or
 * accept an instant, read the longitudes there, store a row, then jump far enough not to find the
 * same event again. LongitudeAuJour also leaves its results in the shared Positions array, so each
 * function that calls it first creates a TEtatThemeGarde that lives until it returns. Angles are
 * in radians and instants in Julian days.
 */
#include "CielCalculs.h"

#include <algorithm>
#include <cmath>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/GardeTheme.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"

namespace {

// Point 1 gives 'A' and point 14 gives 'N'.
char LettrePointCiel(int32_t p) { return static_cast<char>(64 + p); }
// Place 1 gives 'm' and place 9 gives 'u', so aspects are lower case and cannot be confused with
// the points.
char LettreAspect(int32_t n) { return static_cast<char>(108 + n); }  // n: place 1..9 in the order

// The three tables are indexed by sign, 1 to 12, place 0 being unused, and give point numbers. A 0
// in TableM3 stands for no point: the loops over points start at 1 and never match it.
constexpr int32_t TableM1[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
constexpr int32_t TableM2[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
constexpr int32_t TableM3[13] = {0, 1, 2, 10, 6, 9, 3, 7, 8, 0, 5, 0, 4};

}  // namespace

TRadix RadixCourant()
{
    // Takes column 6 of Positions, not the column 1 that the longitudes of the degree and
    // temperament windows come from. Place 0 stays at zero.
    TRadix r{};
    for (int p = 1; p <= 14; ++p) r[p] = Positions[p][6];
    return r;
}

// --- Eclipses and the natal chart ------------------------------------------------------------------

std::vector<TStatEclipse> EclipsesEtVous(int32_t debut, int32_t fin, double orbe, const TRadix& radix)
{
    // Lists the solar then the lunar eclipses of the years asked, each with the aspects its
    // luminary and rulers make to the natal points and the pairs that repeat a natal aspect. An
    // end before the start gives an empty list.
    const TEtatThemeGarde garde;
    std::vector<TStatEclipse> lignes;
    const double JDs = DateVersJd(1, 1, debut, 0);
    const double JDe = DateVersJd(31, 12, fin, 0);
    if (JDe < JDs) return lignes;
    double lambda[11] = {};
    for (int genre = 0; genre < 2; ++genre) {
        const bool solaire = genre == 0;
        double t = JDs;
        do {
            double instants[10] = {};
            int32_t type = 0;
            if (solaire) ChercherEclipseSolaire(false, instants, type, t);
            else type = ChercherEclipseLunaire(false, instants, t);
            // A search the library could not make finds nothing, and nothing after it.
            if (type < 0) break;
            const double M = instants[0];
            if (M <= JDe) {
                TStatEclipse e;
                e.Instant = M;
                e.Solaire = solaire;
                for (int p = 1; p <= 10; ++p) lambda[p] = LongitudeAuJour(p, M);
                const int lum = solaire ? 1 : 2;
                e.Longitude = lambda[lum];
                // Integer division finds the sign: 95.7° is cut to 95, 95 / 30 is 3, so sign 4.
                const int s = static_cast<int>(Trunc(e.Longitude / DegVersRad)) / 30 + 1;
                e.M1 = TableM1[s], e.M2 = TableM2[s], e.M3 = TableM3[s];
                // The luminary and its rulers, each once, against the natal points.
                for (int p = 1; p <= 10; ++p) {
                    // Filtering the points, rather than looping over the four numbers, keeps a
                    // body that fills two roles from being listed twice.
                    if (p != lum && p != e.M1 && p != e.M2 && p != e.M3) continue;
                    for (int r = 1; r <= 13; ++r) {
                        const double ecart = EcartAngulaire(lambda[p] - radix[r]);
                        // Place 2 is left out here, though the pairs below do use it. The first
                        // aspect within the orb wins, so a pair of points gives at most one entry.
                        for (int n : {1, 3, 4, 5, 6, 7, 8, 9}) {
                            if (std::fabs(ecart - AnglesAspects[n]) <= orbe) {
                                // Four characters per entry: point 1 in aspect 1 to natal point 2
                                // reads "AmB ".
                                e.Aspects += {LettrePointCiel(p), LettreAspect(n), LettrePointCiel(r), ' '};
                                break;
                            }
                        }
                    }
                }
                // Pairs in aspect now that were already in aspect at birth; the eclipsed luminary
                // takes no part.
                for (int p = 1; p <= 10; ++p) {
                    if (p == lum) continue;
                    for (int r = p + 1; r <= 10; ++r) {
                        if (r == lum) continue;
                        const double maintenant = EcartAngulaire(lambda[p] - lambda[r]);
                        const double natal = EcartAngulaire(radix[p] - radix[r]);
                        for (int a = 1; a <= 9; ++a) {
                            // The present aspect is held to the orb given by the caller, the natal
                            // one below to the orb of its own aspect.
                            if (std::fabs(maintenant - AnglesAspects[a]) > orbe) continue;
                            for (int b = 1; b <= 9; ++b) {
                                if (std::fabs(natal - AnglesAspects[b]) <= OrbesAspects[b]) {
                                    // The two aspects need not be the same. Five characters per
                                    // entry: the pair 2 and 4, now in aspect 1 and at birth in
                                    // aspect 9, reads "BmuD ". Only the search over natal aspects
                                    // stops at its first match.
                                    e.Resonances += {LettrePointCiel(p), LettreAspect(a), LettreAspect(b), LettrePointCiel(r), ' '};
                                    break;
                                }
                            }
                        }
                    }
                }
                lignes.push_back(e);
            }
            // Two eclipses of the same kind are at least one lunation apart, about 29.5 days, so
            // 29 days leaves this one behind without passing the next.
            t = M + 29;
        } while (t <= JDe);
    }
    // The solar eclipses were all stored before the lunar ones; sorting by instant merges the two
    // runs.
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const TStatEclipse& a, const TStatEclipse& b) { return a.Instant < b.Instant; });
    return lignes;
}

// Follows each kind of eclipse over 32940 days from `debut` and keeps those near or opposite a
// natal point. `suivi` may be empty; when it returns false, the rows found so far are returned.
TEclipsesRadix EclipsesSurRadix(double debut, double orbe, const TRadix& radix, const TAvancement& suivi)
{
    const TEtatThemeGarde garde;
    TEclipsesRadix resultat;
    const double fin = debut + 32940;
    for (int genre = 0; genre < 2; ++genre) {
        const bool solaire = genre == 0;
        auto& lignes = solaire ? resultat.Solaires : resultat.Lunaires;
        double t = debut;
        bool premiere = true;
        do {
            // Each kind fills half of the progress: halfway through the lunar search it is (1 +
            // 0.5) / 2 = 0.75.
            if (suivi && !suivi((genre + (t - debut) / 32940) / 2)) return resultat;
            double instants[10] = {};
            int32_t type = 0;
            // From the last maximum found a day on, so that the same eclipse is never found twice.
            const double depart = premiere ? t : t + 1;
            premiere = false;
            if (solaire) ChercherEclipseSolaire(false, instants, type, depart);
            else ChercherEclipseLunaire(false, instants, depart);
            // `instants` starts at zero, so a search that writes nothing also ends the loop here.
            // Written as a negation, the test stops on a value that is not a number too.
            if (!(instants[0] > t)) break;  // the ephemeris ends: nothing further to find
            t = instants[0];
            const double lum = LongitudeAuJour(solaire ? 1 : 2, t);
            for (int p = 1; p <= 14; ++p) {
                double d = NormaliserAngle(lum - radix[p]);
                // Folds the difference into 0 to 180°: 200° becomes 160°.
                if (d > Pi) d = 2 * Pi - d;
                for (int a : {0, 8}) {
                    // The stored aspect counts from 0 and AnglesAspects from 1, hence the shift.
                    const double angle = AnglesAspects[a + 1];
                    if (std::fabs(d - angle) > orbe) continue;
                    TEclipseRadix e;
                    e.Instant = t, e.Solaire = solaire, e.Longitude = lum, e.Point = p, e.Aspect = a;
                    e.Orbe = std::fabs(d - angle);
                    if (solaire) {
                        // The remarks come after the orb test, so an `orbe` under one degree
                        // narrows them as well.
                        if (p == 1 && a == 0 && d <= DegVersRad) e.Remarque = "RS proche";
                        if (p == 2 && a == 0 && d <= DegVersRad) e.Remarque = "RL proche";
                    } else {
                        // At a lunar eclipse the Sun stands opposite the Moon, so lum + Pi is the
                        // Sun's place, compared here with the natal Sun.
                        if (p == 1 && a == 8 && EcartAngulaire(NormaliserAngle(lum + Pi) - radix[1]) <= DegVersRad)
                            e.Remarque = "RS proche";
                        if (p == 2 && a == 0 && d <= DegVersRad) e.Remarque = "RL proche";
                    }
                    lignes.push_back(e);
                    break;
                }
            }
        } while (t < fin);
    }
    if (suivi) suivi(1);
    return resultat;
}

// --- Days of constraint ----------------------------------------------------------------------------

int32_t JourDeLaSemaine(double jd) { return static_cast<int32_t>(static_cast<int64_t>(Trunc(jd + 1.5 + 0.00001)) % 7); }

double DecalageHoraire(double jdUT, int32_t annee)
{
    const double mars = DateVersJd(31, 3, annee, 0), octobre = DateVersJd(31, 10, annee, 0);
    // Going back by the weekday of the 31st reaches the last Sunday: 31 March 2023 was a Friday,
    // 5, which gives the 26th. When the 31st is itself a Sunday, nothing is taken off.
    const double SM = mars - JourDeLaSemaine(mars), SO = octobre - JourDeLaSemaine(octobre);
    // Summer time starts and ends at 01h UT of the last Sundays of March and October.
    return (jdUT >= SM + 1.0 / 24 && jdUT < SO + 1.0 / 24) ? 2 : 1;
}

std::vector<TJourContraint> JoursContraints(int32_t annee, double saturne)
{
    const TEtatThemeGarde garde;
    std::vector<TJourContraint> lignes;
    const double J0 = DateVersJd(1, 1, annee, 0), fin = J0 + 365;
    double J = J0;
    do {
        const double a = NormaliserAngle(LongitudeAuJour(2, J) - saturne);
        // Picks the next quarter ahead of the Moon: at 100° past `saturne`, q is 2 and the target
        // is 180°. From 270° on the next one is the conjunction, q = 0.
        const int q = a < Pi / 2 ? 1 : a < Pi ? 2 : a < 3 * Pi / 2 ? 3 : 0;
        TJourContraint l;
        l.Quart = q;
        const auto passage = ChercherPassageLongitude(2, J, NormaliserAngle(saturne + q * Pi / 2));
        // A quarter the library does not confirm is no row; the search goes on past it.
        if (!passage) {
            // The `continue` goes to the loop's own test on J, so J must be moved first or the
            // same search would repeat without end.
            J += 5.5;
            continue;
        }
        l.Instant = *passage;
        l.Lune = LongitudeAuJour(2, l.Instant);
        l.Local = l.Instant + DecalageHoraire(l.Instant, annee) / 24;
        lignes.push_back(l);
        // The Moon needs nearly six days for a quarter turn even at its fastest, so 5.5 days
        // passes the quarter just found and stays short of the next.
        J = l.Instant + 5.5;
    } while (J <= fin);
    return lignes;
}

// --- Returns of natal angles -----------------------------------------------------------------------

std::vector<TRetourPhase> RetoursPhaseLune(int32_t annee, double phase)
{
    const TEtatThemeGarde garde;
    std::vector<TRetourPhase> lignes(13);
    auto phaseA = [](double j) { return NormaliserAngle(LongitudeAuJour(2, j) - LongitudeAuJour(1, j)); };
    // Days until the phase next reaches its target at a steady speed, going through 0° if need be:
    // from 350° to 10° the distance is 360 - 340 = 20°.
    auto pas = [&](double phi, double vitesse) {
        return phi <= phase ? (phase - phi) / vitesse : (2 * Pi - (phi - phase)) / vitesse;
    };
    const double J0 = DateVersJd(1, 1, annee, 0);
    // This speed is about 15.5° a day, faster than the Moon draws away from the Sun, so J lands
    // short of the first return and the loop's own estimate still aims at that one.
    double J = J0 + pas(phaseA(J0), 1 / 3.6965);
    for (auto& l : lignes) {
        // The mean motion puts the return within hours of the estimate (the Moon strays from its
        // mean place by less than a day's motion): a day and a half on either side holds it alone.
        const double estime = J + pas(phaseA(J), VitesseLune((J - 2415020) / 36525));
        const auto t = AffinerAngleAstres(2, 1, phase, estime, estime - 1.5, estime + 1.5);
        if (t && *t >= J0) {
            l.Trouve = true;
            l.Instant = *t;
            l.Soleil = LongitudeAuJour(1, *t);
            l.Lune = LongitudeAuJour(2, *t);
        }
        // A lunation lasts longer than 29 days, so the next search starts just before the phase
        // returns and takes a short step, not a whole turn. Without a confirmed return the
        // estimate keeps the rhythm.
        J = t.value_or(estime) + 29;
    }
    return lignes;
}

std::vector<TRetourVenusMars> RetoursVenusMars(int32_t annee, double phase)
{
    const TEtatThemeGarde garde;
    std::vector<TRetourVenusMars> lignes;
    // Venus less Mars, day by day: each passage over the natal phase is a return. Near Venus's
    // stations the phase may linger within a degree of the natal one for weeks, crossing it three
    // times or not at all, twice on one day at a turn: each crossing is found.
    const TCourseAngle course = CourseEcartCorps(5, 4);
    const std::vector<double> cible{phase};
    double J = DateVersJd(1, 1, annee, 0.5);
    const double fin = J + 7300;
    TEtatAngle e0 = course(J);
    for (; J < fin; J += 1) {
        // A damaged ephemeris file fails every day alike: stop at the first failure.
        if (EphemerideEnEchec()) break;
        const double jour = std::min(J + 1, fin);
        const TEtatAngle e1 = course(jour);
        for (const TPassageCible& p : PassagesDuPas(J, e0, jour, e1, cible, course)) {
            TRetourVenusMars r;
            r.Instant = p.instant;
            r.Venus = LongitudeAuJour(4, p.instant), r.Mars = LongitudeAuJour(5, p.instant);
            r.Phase = NormaliserAngle(r.Venus - r.Mars);
            lignes.push_back(r);
        }
        // The end of one day is the start of the next, so each day's state is computed only once.
        e0 = e1;
    }
    // A phase a turn touches is reached and left within the minute a row shows: one return.
    GarderUneLigneParEvenement(lignes, [](const TRetourVenusMars&) { return 0; },
                               [](const TRetourVenusMars& r) { return r.Instant; });
    // Done after the merging, which may remove rows and so change a row's neighbour. The first row
    // has none before it and gets -1.
    for (size_t i = 0; i < lignes.size(); ++i)
        lignes[i].Intervalle = i == 0 ? -1 : lignes[i].Instant - lignes[i - 1].Instant;
    return lignes;
}

// --- Research files --------------------------------------------------------------------------------

std::vector<std::string> LignesConjonctionsVenusMars(const std::vector<std::string>& table)
{
    const TEtatThemeGarde garde;
    std::vector<std::string> lignes;
    bool premiere = true;
    double precedente = 0;
    for (const std::string& texte : table) {
        if (Trim(texte).empty()) continue;
        const double JD = StrToFloat(Trim(texte));
        // Instants outside these bounds give no line, yet they still become `precedente` below, so
        // an interval is measured from the line before it in the table, written or not.
        if (JD > 2378496 && JD < 2474438) {
            // The interval is the previous instant less this one, positive when the table goes
            // back in time: 2460000 followed by 2459300 gives 700 days. The first non-blank entry
            // has none.
            lignes.push_back(FormatFloat("#.##", JD) + "\t" + EcrireInstant(JD, TDateInstant::Points, "\t", THeureInstant::HMS) + "\t" + FormaterLongitudeGlyphe(LongitudeAuJour(4, JD)) +
                             "\t" + (premiere ? std::string() : FormatFloat("0.0", precedente - JD)));
        }
        premiere = false;
        precedente = JD;
    }
    return lignes;
}

std::vector<std::string> LignesPhasesVenusMars2004()
{
    const TEtatThemeGarde garde;
    std::vector<std::string> lignes;
    const double debut = DateVersJd(3, 12, 2004, 0.00005);
    for (double J = debut; J <= debut + 5; J += 1.0 / 24) {
        // The speed is read from Positions right after the call that computes that body at J; the
        // order of these declarations matters.
        const double venus = LongitudeAuJour(4, J), vitesseVenus = Positions[4][3];
        const double mars = LongitudeAuJour(5, J), vitesseMars = Positions[5][3];
        lignes.push_back(EcrireInstant(J, TDateInstant::JourMoisBarre, "\t", THeureInstant::HM) + "\t" + FormaterAngleDMS(venus) +
                         "\t" + FormaterAngleDMS(mars) + "\t" + FormaterAngleDMS(NormaliserAngle(venus - mars)) + "\t" +
                         FormaterAngleDMS(vitesseVenus) + "\t" + FormaterAngleDMS(vitesseMars));
    }
    return lignes;
}

std::vector<std::string> LignesVenusMarsFevrierMars2022()
{
    const TEtatThemeGarde garde;
    std::vector<std::string> lignes;
    const double fin = DateVersJd(10, 3, 2022, 0);
    // The end date is excluded: 25 lines, from 13 February to 9 March.
    for (double J = DateVersJd(13, 2, 2022, 0); J < fin; J += 1) {
        // The bodies at the instant whose date and time the line shows (a few seconds past
        // midnight, so that the time never reads the evening before).
        const double t = J + 0.00005;
        const double venus = LongitudeAuJour(4, t), mars = LongitudeAuJour(5, t);
        lignes.push_back(EcrireInstant(t, TDateInstant::JourMoisBarre, "\t", THeureInstant::HM) + "\t" +
                         FormatFloat("0.000", venus / DegVersRad) + "\t" + FormatFloat("0.000", mars / DegVersRad) + "\t" +
                         FormaterAngleDMS(NormaliserAngle(venus - mars)));
    }
    return lignes;
}

std::vector<std::string> LignesVitesseVenus()
{
    const TEtatThemeGarde garde;
    std::vector<std::string> lignes;
    const double debut = DateVersJd(13, 5, 2020, 0);
    // Both extremes start from 0, so the minimum is replaced only by a negative speed, when Venus
    // is retrograde.
    double maximum = 0, minimum = 0, jourMaximum = debut, jourMinimum = debut;
    for (double J = debut; J <= debut + 620; J += 2) {
        const double venus = LongitudeAuJour(4, J), vitesse = Positions[4][3];
        double elongation = NormaliserAngle(venus - LongitudeAuJour(1, J)) / DegVersRad;
        // Brings the elongation to a signed value: 350° becomes -10°, Venus behind the Sun in
        // longitude.
        if (elongation > 180) elongation -= 360;
        if (vitesse > maximum) maximum = vitesse, jourMaximum = J;
        if (vitesse < minimum) minimum = vitesse, jourMinimum = J;
        // The speed is written in hundredths of a degree, unlike the two closing lines, which give
        // the extremes as full angles with their dates.
        lignes.push_back(JdVersDateBarres(J) + "\t" + FormatFloat("0.000", vitesse / DegVersRad * 100) + "\t" +
                         FormatFloat("0.000", elongation));
    }
    lignes.push_back(JdVersDate(jourMaximum) + "\t" + FormaterAngleDMS(maximum));
    lignes.push_back(JdVersDate(jourMinimum) + "\t" + FormaterAngleDMS(minimum));
    return lignes;
}
