/*
 * Works out the fixed-star side of a chart: star places read from a list, their risings,
 * culminations and settings, the parans with planets, the stars on the angles at birth and the
 * heliacal dates. CalculerEpoqueEtoiles comes first, since the birth day and place it returns feed
 * the list reading, the event times and the heliacal search. The visibility class set while a star
 * is read then decides which events can be computed for it. Places are held in radians and
 * instants in Julian days, and an event time of 0 means there is no such event, which the pairing
 * loops test before comparing.
 */
#include "techniques/points/EtoilesCalculs.h"

#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Fichiers.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/Pascal.h"
#include "core/Varglob.h"

namespace {

// Zero has a sign of its own, so a star exactly on the ecliptic matches neither a northern nor a
// southern birthplace in CalculerHeliaques.
int SigneEtoile(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// A day fraction into [0, 1], once each way.
double RamenerFraction(double m)
{
    // One turn at most is added or removed: -0.3 becomes 0.7 and 1.2 becomes 0.2, while exactly 1
    // is left as it is.
    if (m < 0) m += 1;
    if (m > 1) m -= 1;
    return m;
}

// What stays fixed while a day fraction is refined. L is added to the Greenwich sidereal time, so
// it counts positive towards the east.
struct TAstreEtoile {
    double alpha, delta;  // radians
    double phi, L;        // radians
};

// One rising or setting correction (h0 = 0, the geometric horizon).
double CorrectionHorizon(double m, double theta0, const TAstreEtoile& a)
{
    // Sidereal time gains about 360.985647 degrees per day of universal time. The angle may exceed
    // a full turn, since only its sine and cosine are used below.
    const double theta = theta0 + 360.985647 * m;
    const double H = a.L * RadVersDeg + theta - a.alpha * RadVersDeg;
    const double h = ArcSinus(std::sin(a.phi) * std::sin(a.delta) +
                              std::cos(a.phi) * std::cos(a.delta) * std::cos(H * DegVersRad));
    // A Newton step: the altitude divided by its rate of change per day. At a rising H is
    // negative, so a star already above the horizon (h > 0) gets a negative correction and an
    // earlier time. The divisor vanishes when H is 0, so the estimate must start well away from
    // the meridian.
    m += (h * RadVersDeg) / (360 * std::cos(a.delta) * std::cos(a.phi) * std::sin(H * DegVersRad));
    return RamenerFraction(m);
}

// At the meridian the hour angle itself is the error, so it is taken off as a fraction of a turn.
// H is not reduced first: with m = 0.5 and H = 361, the result -0.5028 comes back as 0.4972, the
// same as for H = 1.
double CorrectionMeridien(double m, double theta0, const TAstreEtoile& a)
{
    const double theta = theta0 + 360.985647 * m;
    const double H = a.L * RadVersDeg + theta - a.alpha * RadVersDeg;
    return RamenerFraction(m - H / 360);
}

// Greenwich sidereal time at jd0 (degrees): the library's apparent one, on the same equinox as the
// stars' apparent right ascensions (the mean one is up to a second of time away from it).
double SideralEtoiles(double jd0) { return RamcApparent(jd0, 0); }

// Fraction of the day at which the hour angle is zero, taking the sidereal time of 0h as if it
// stood still; the correction steps make up for its advance. The result is not reduced here and
// can be negative.
double TransitBrut(double jd0, const TAstreEtoile& a)
{
    const double theta0 = SideralEtoiles(jd0);
    return (a.alpha - a.L - theta0 * DegVersRad) / DeuxPi;
}

// Rising (sens -1) or setting (+1) on the day that starts at jd0 at 0h UT.
double HorizonJour(double jd0, double H0, int sens, const TAstreEtoile& a, int pas, bool ramenerTransit)
{
    const double theta0 = SideralEtoiles(jd0);
    double m0 = TransitBrut(jd0, a);
    if (ramenerTransit) m0 = RamenerFraction(m0);
    // H0 is the time between horizon and meridian as an angle, so it is subtracted from the
    // transit for a rising and added for a setting.
    double m = RamenerFraction(m0 + sens * H0 / DeuxPi);
    for (int k = 0; k < pas; ++k) m = CorrectionHorizon(m, theta0, a);
    return jd0 + m;
}

// The transit counterpart of HorizonJour: the raw transit is brought into the day, then refined
// three times against the sidereal time of that same day.
double CulminationJour(double jd0, const TAstreEtoile& a)
{
    const double theta0 = SideralEtoiles(jd0);
    double m = RamenerFraction(TransitBrut(jd0, a));
    for (int k = 0; k < 3; ++k) m = CorrectionMeridien(m, theta0, a);
    return jd0 + m;
}

}  // namespace

// --- Star lists ---------------------------------------------------------------------------------

TEpoqueEtoiles CalculerEpoqueEtoiles(const TFicheClient& fiche, double obliquite)
{
    // The date is cut by position, so day, month and year must stand at characters 1, 4 and 7, as
    // in 15/03/1980; the separators are not looked at.
    TEpoqueEtoiles e;
    e.Jour = StrToIntOrZero(Copy(fiche.Date, 1, 2));
    e.Mois = StrToIntOrZero(Copy(fiche.Date, 4, 2));
    e.Annee = StrToIntOrZero(Copy(fiche.Date, 7, 4));
    e.JD0 = DateVersJd(e.Jour, e.Mois, e.Annee, 0);
    // The day count since 1 January is divided by a mean year: 1 February 1981 gives 1981 + 31 /
    // 365.25, about 1981.085.
    e.AnneeDecimale = e.Annee + (e.JD0 - DateVersJd(1, 1, e.Annee, 0)) / 365.25;
    e.Phi = SexaVersDecimal(TexteVersReel(fiche.Lat)) * DegVersRad;
    e.L = SexaVersDecimal(TexteVersReel(fiche.Long)) * DegVersRad;
    e.Fuseau = FuseauLieuVersHeures(fiche.Fuseau, fiche.Long);
    e.FuseauJours = e.Fuseau / 24;
    e.SinEps = std::sin(obliquite);
    e.CosEps = std::cos(obliquite);
    return e;
}

// Returns 0 for a star that rises and sets, 1 for one that stays above the horizon, -1 for one
// that stays below, and 2 exactly on the limit. At latitude 49, a declination of +50 gives c = 40
// and class 1; a declination of -50 gives -1. CalculerTempsEtoile computes nothing for -1 and 2.
int ClasseVisibilite(double phi, double delta)
{
    const double c = Pi / 2 - std::fabs(delta);
    if (std::fabs(phi) < c) return 0;
    if (delta >= 0) {
        if (phi < -c) return -1;
        if (phi > c) return 1;
    } else {
        if (phi < -c) return 1;
        if (phi > c) return -1;
    }
    return 2;
}

TEtoile LireEtoile(const std::string& ligne, const TEpoqueEtoiles& ep, double jdUT)
{
    const TChampsEtoile c = DecouperLigneEtoile(ligne);
    auto texte = [&](int k) { return Copy(c[k], 1, 40); };
    TEtoile e;
    // An empty kind becomes a blank, which matches neither 'E' nor 'N', so the line ends as a star
    // without a place.
    e.Genre = c[1].empty() ? ' ' : c[1][0];
    e.Nom = texte(2);
    e.Constellation = texte(3);
    e.Localisation = texte(4);
    e.Nature = texte(5);
    e.MotsCles = texte(6);
    e.Magnitude = Copy(Trim(c[15]), 1, 40);
    e.ValeurMagnitude = TexteVersReel(e.Magnitude);
    TDonneesEtoile donnees;
    if (e.Genre == 'E') {
        // A field that makes a conversion throw EConvertError leaves this method at once;
        // LireListeEtoiles catches it and reports the line.
        const int h = StrToInt(Trim(c[7])), mn = StrToInt(Trim(c[8]));
        const double s = TexteVersReel(c[9]);
        const int d = StrToInt(Trim(c[10])), md = StrToInt(Trim(c[11]));
        const double sd = TexteVersReel(c[12]);
        // Hours, minutes and seconds of time into degrees, then radians: 6h 45m 9s gives 90 +
        // 11.25 + 0.0375 = 101.2875 degrees.
        const double alpha = NormaliserAngle((15.0 * h + mn / 4.0 + s / 240) * DegVersRad);
        // The size is built without its sign, which is then taken from the text. The integer
        // cannot carry it: "-0" with 30 minutes reads as 0, yet must give -0.5 degree.
        const double delta = (std::abs(d) + md / 60.0 + sd / 3600) * DegVersRad;
        donnees = DonneesEtoileListe(alpha, Trim(c[10]).rfind('-', 0) == 0 ? -delta : delta,
                                     TexteVersReel(c[13]) / 100, TexteVersReel(c[14]) / 100);
    } else if (e.Genre == 'N') {
        donnees = DonneesObjetListe(TexteVersReel(c[7]), TexteVersReel(c[8]), TexteVersReel(c[9]),
                                    TexteVersReel(c[10]));
    } else {
        return e;
    }
    TPlaceEtoile place;
    // On failure the star goes back with its texts but without Placee being set, and
    // LireListeEtoiles leaves it out.
    if (!PositionApparenteEtoile(donnees, jdUT, place)) return e;
    e.Placee = true;
    e.Alpha = place.Alpha;
    e.Delta = place.Delta;
    e.Lambda = place.Lambda;
    e.Beta = place.Beta;
    // The class uses the apparent declination just computed, so it belongs to the instant jdUT and
    // to the birth latitude.
    e.Visibilite = ClasseVisibilite(ep.Phi, e.Delta);
    return e;
}

// Reads in two stages: the first line of EtFPerson.txt names the active list, then that list is
// read line by line. A failure before the stars gives an empty list with Erreur set; a bad star
// line sets Erreur too but keeps the stars already read, so callers must look at both.
TListeEtoiles LireListeEtoiles(const TEpoqueEtoiles& ep, double jdUT)
{
    TListeEtoiles liste;
    std::vector<std::string> lignes;
    std::string erreur;
    if (!LireFichierTexte(CheminFichier("EtFPerson.txt"), lignes, &erreur)) {
        liste.Erreur = erreur;
        return liste;
    }
    // A damaged file: said once, its bytes never quoted.
    if (!lignes.empty() && LigneAvecCaractereControle({lignes[0]})) {
        liste.Erreur = MessageFichierMalForme("EtFPerson.txt", 1, CauseCaractereControle);
        return liste;
    }
    const std::string nom = lignes.empty() ? std::string() : Trim(lignes[0]);
    if (nom.empty()) {
        liste.Erreur = "Le fichier EtFPerson.txt ne nomme aucune liste d'étoiles";
        return liste;
    }
    // The active list is a file of the program folder: a name that leaves it is not followed.
    if (NomFichierConfine(nom) != nom) {
        liste.Erreur = "Le fichier EtFPerson.txt nomme une liste hors du dossier du programme : " + TexteVisible(nom);
        return liste;
    }
    liste.Chemin = CheminFichier(nom);
    if (!LireFichierTexte(liste.Chemin, lignes, &erreur)) {
        liste.Erreur = erreur;
        return liste;
    }
    // The check gives a line number counted from 1, with 0 for none, which is why it serves both
    // as the test and in the message.
    if (const size_t ligne = LigneAvecCaractereControle(lignes)) {
        liste.Erreur = MessageFichierMalForme(liste.Chemin, ligne, CauseCaractereControle);
        return liste;
    }
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i].empty()) continue;
        try {
            TEtoile e = LireEtoile(lignes[i], ep, jdUT);
            // A line of another kind has no place to compute: it is skipped.
            if (e.Placee) liste.Etoiles.push_back(std::move(e));
        } catch (const EConvertError& x) {
            // i counts from 0 and includes the empty lines skipped above, so i + 1 is the line's
            // real place in the file.
            liste.Erreur = ErreurLigneFichier(liste.Chemin, i + 1, x.what());
            break;
        }
    }
    return liste;
}

// --- Risings, culminations and settings ----------------------------------------------------------

TTempsEtoile CalculerTempsEtoile(double alpha, double delta, int classe, const TEpoqueEtoiles& ep, double depart)
{
    // Times are sought in the day that follows `depart`. Class 0 gets all four events, class 1
    // only the two culminations, and any other class returns the default value.
    TTempsEtoile t;
    if (classe != 0 && classe != 1) return t;
    const TAstreEtoile a{alpha, delta, ep.Phi, ep.L};
    // Hour angle at the horizon, from cos H0 = -tan(phi) tan(delta): latitude 45 and declination
    // 20 give about 111.3 degrees. For a circumpolar star the cosine falls outside [-1, 1], so H0
    // is used only for class 0.
    const double H0 = ArcCosinus((0 - std::sin(ep.Phi) * std::sin(delta)) / (std::cos(ep.Phi) * std::cos(delta)));
    // The rising's first estimate keeps the transit as it comes, the setting's brings it into
    // the day first; each is tried once more on the next or previous day.
    auto horizon = [&](int sens) {
        double r = HorizonJour(ep.JD0, H0, sens, a, sens < 0 ? 2 : 3, sens > 0);
        // With depart at JD0 + 0.3, a rising at JD0 + 0.1 is too early and the next day's, near
        // JD0 + 1.097, is taken. The day is recomputed rather than shifted by 1 because a star
        // comes back about four minutes earlier each day.
        if (r < depart) r = HorizonJour(ep.JD0 + 1, H0, sens, a, 3, true);
        else if (r - depart > 1) r = HorizonJour(ep.JD0 - 1, H0, sens, a, 3, true);
        return r;
    };
    auto culmination = [&] {
        double c = CulminationJour(ep.JD0, a);
        if (c < depart) c = CulminationJour(ep.JD0 + 1, a);
        else if (c - depart > 1) c = CulminationJour(ep.JD0 - 1, a);
        return c;
    };
    if (classe == 0) t.Lever = horizon(-1);
    t.Culmin = culmination();
    // The lower culmination follows the upper by half a sidereal day, which can pass the end of
    // the window. With depart at 0.3 and a culmination at 0.9, n is about 1.399; the previous
    // day's culmination, near -0.097, gives about 0.401 instead.
    double n = t.Culmin + DemiJourSideral;
    if (n < depart) n = CulminationJour(ep.JD0 + 1, a) + DemiJourSideral;
    else if (n - depart > 1) n = CulminationJour(ep.JD0 - 1, a) + DemiJourSideral;
    // A last shift by a whole sidereal day, for a time that is still outside the window after the
    // recomputation.
    if (n < depart) n += JourSideral;
    if (n - depart > 1) n -= JourSideral;
    t.Nadir = n;
    if (classe == 0) t.Coucher = horizon(1);
    return t;
}

namespace {

// The ephemeris' event after jd at the birth place; 0 when it reports none.
double EvenementAstre(int corps, int code, const TEpoqueEtoiles& ep, double jd)
{
    // The ephemeris call takes degrees, longitude first, so the epoch's radians are converted back
    // here.
    double position[3] = {ep.L * RadVersDeg, ep.Phi * RadVersDeg, 0};
    double temps[10] = {};
    if (CalculerLeverCoucher(corps, code, position, jd, temps) != 0) return 0;
    return temps[0];
}

}  // namespace

// Rows 1 to 7 are the bodies 0 to 6 of the ephemeris, the Sun first, and columns 1 to 4 the
// events, with the culminations in 2 and 4 as CalculerParans expects. Index 0 is unused and stays
// 0.
TTempsPlanetes CalculerTempsPlanetes(const TEpoqueEtoiles& ep, double depart)
{
    TTempsPlanetes t{};
    const int codes[5] = {0, 1, 4, 2, 8};
    for (int i = 1; i <= 7; ++i)
        for (int e = 1; e <= 4; ++e) {
            double v = EvenementAstre(i - 1, codes[e], ep, depart);
            // Only a real time that falls before the start is sought again a day later; 0 is kept
            // as "no event".
            if (v != 0 && v < depart) v = EvenementAstre(i - 1, codes[e], ep, depart + 1);
            t[i][e] = v;
        }
    return t;
}

double DebutJourParans(int choix, const TEpoqueEtoiles& ep, double jourJulien)
{
    const int codes[4] = {1, 2, 8, 4};
    // A choice outside 0 to 3 falls back on the first, the sunrise. The order of these codes
    // differs from the one in CalculerTempsPlanetes.
    const int code = codes[choix < 0 || choix > 3 ? 0 : choix];
    double t = EvenementAstre(0, code, ep, ep.JD0);
    // For a birth at 3h with sunrise at 6h, the first event found is after the birth, so the
    // search starts again a day earlier. The result can still be 0 if the Sun has no such event.
    if (t == 0 || t > jourJulien) t = EvenementAstre(0, code, ep, ep.JD0 - 1);
    return t;
}

double LeverSoleilAvant(const TEpoqueEtoiles& ep, double jourJulien)
{
    // Starting one day before the birth makes the first sunrise found the one that precedes it; 0
    // comes back when there is none.
    return EvenementAstre(0, 1, ep, jourJulien - 1);
}

// --- Parans --------------------------------------------------------------------------------------

std::vector<TParanEtoile> CalculerParans(const std::vector<TEtoileTemps>& etoiles, const TTempsPlanetes& planetes,
                                   double orbe)
{
    // Results come out grouped by the star's event, then by star, planet and planet's event. Each
    // keeps the star's index in `etoiles`, so that vector must not be reordered while they are in
    // use.
    std::vector<TParanEtoile> p;
    for (int j = 1; j <= 4; ++j)
        for (size_t s = 0; s < etoiles.size(); ++s) {
            const double ts = etoiles[s].Temps.Evenement(j);
            if (ts == 0) continue;
            for (int i = 1; i <= 7; ++i)
                for (int e = 1; e <= 4; ++e) {
                    // A circumpolar star's lower culmination is not paired with a culmination.
                    if (j == 4 && etoiles[s].Temps.Coucher == 0 && (e == 2 || e == 4)) continue;
                    if (planetes[i][e] == 0) continue;  // the planet has no such event that day
                    // Days into minutes of time: a gap of 0.001 day is 1.44 minutes. The orb is in
                    // the same unit, and a gap equal to it counts.
                    const double d = std::fabs(ts - planetes[i][e]) * 1440;
                    if (d <= orbe) p.push_back({j, static_cast<int>(s), i, e, d});
                }
        }
    return p;
}

std::vector<TEtoileNaissance> EtoilesALaNaissance(const std::vector<TEtoileTemps>& etoiles, double jourJulien,
                                                  double orbe)
{
    std::vector<TEtoileNaissance> r;
    for (int k = 1; k <= 4; ++k)
        for (size_t s = 0; s < etoiles.size(); ++s) {
            const double t = etoiles[s].Temps.Evenement(k);
            if (t == 0) continue;
            const double d = std::fabs(t - jourJulien) * 1440;
            // Here a gap equal to the orb is left out, unlike in CalculerParans.
            if (d < orbe) r.push_back({static_cast<int>(s), k, d});
        }
    return r;
}

// --- Heliacal risings and settings ---------------------------------------------------------------

namespace {

// Ecliptic longitude rising at a given sidereal angle. atan2 picks the right half of the circle:
// at the equator with ramc 0 it gives 90 degrees. The tangent grows without limit towards the
// poles.
double AscendantDuRamc(double ramc, double phi, double sinEps, double cosEps)
{
    return NormaliserAngle(std::atan2(std::cos(ramc), -(std::sin(ramc) * cosEps + Tangente(phi) * sinEps)));
}

double ArcSemiDiurneEtoile(double phi, double delta)
{
    return ArcCosinus((0 - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta)));
}

}  // namespace

// When the star rises, the local sidereal angle is its right ascension less its semi-diurnal arc.
// The ascendant of that moment is the longitude at which the Sun rises together with the star. The
// star must rise and set at this latitude.
double LongitSoleilAtHeliacalRising(double phi, double delta, double alpha, double sinEps, double cosEps)
{
    return AscendantDuRamc(NormaliserAngle(alpha - ArcSemiDiurneEtoile(phi, delta)), phi, sinEps, cosEps);
}

// The arc is added because the star is setting, but the ascendant is still the point sought: the
// Sun there rises while the star sets.
double LongitSoleilAtHeliacalSetting(double phi, double delta, double alpha, double sinEps, double cosEps)
{
    return AscendantDuRamc(NormaliserAngle(alpha + ArcSemiDiurneEtoile(phi, delta)), phi, sinEps, cosEps);
}

double CalculEquinoxesSoltices(int annee, int evenement)
{
    // Only event 0, the March equinox, is handled; any other gives 0.
    if (evenement != 0) return 0;
    const double Y = (annee - 2000) / 1000.0;
    // Mean equinox as a polynomial in thousands of years from 2000. For 2000 itself Y is 0 and the
    // first term remains, which falls on 20 March 2000.
    return 2451623.80984 + 365242.37404 * Y + 0.05169 * Y * Y - 0.00411 * Y * Y * Y - 0.00057 * Y * Y * Y * Y;
}

// Returns the days to add to jd for the Sun to reach `longitude`, by interpolating between five
// daily positions. jd must already be near the answer, since the samples reach only two days each
// way.
double AjusterDateConjSoleil(double longitude, double jd, const TLongitudeSoleil& soleil)
{
    double y[6];
    for (int k = -2; k <= 2; ++k) {
        double v = NormaliserAngle(soleil(jd + k) - longitude);
        // Keeps the difference continuous across 0 degrees: the Sun at 359 and a target of 1 give
        // -2, not 358.
        if (v > Pi) v -= DeuxPi;
        y[k + 3] = v;
    }
    const double A = y[2] - y[1], B = y[3] - y[2], C = y[4] - y[3], D = y[5] - y[4];
    const double E = B - A, F = C - B, G = D - C;
    const double H = F - E, J = G - F;
    const double K = J - H;
    double n = 0;
    // Solves the interpolation for its zero by feeding n back into the higher terms. The first
    // pass is nearly linear: 0.5 degree too far at 1 degree a day gives n = -0.5.
    for (int k = 0; k < 5; ++k)
        n = (-24 * y[3] + n * n * (K - 12 * F) - 2 * n * n * n * (H + J) - n * n * n * n * K) /
            (2 * (6 * B + 6 * C - H - J));
    return n;
}

double LongitudeSoleilEphemeride(double jdUT)
{
    // The calculation writes to the program's global positions, so the guard is declared before
    // the first write and lives until the result has been read.
    const TEtatThemeGarde garde;
    ColonneCalcul = 1;
    CalculerAstre(1, jdUT);
    return Positions[1][1];
}

double DateLongitudeSoleil(double longitude, double equinoxe, double jourJulien, const TLongitudeSoleil& soleil)
{
    // First guess from the Sun's mean motion: 90 degrees gives about 91.3 days after the equinox.
    // The true motion is uneven, hence the adjustment below.
    double q = longitude * RadVersDeg / 0.985626 + equinoxe;
    // The year is chosen on the guess, before the adjustment, so the final date can still fall
    // slightly after the birth; CalculerHeliaques excludes such dates from its choice.
    if (q > jourJulien) q -= 365.2422;
    return q + AjusterDateConjSoleil(longitude, q, soleil);
}

TResultatHeliaque CalculerHeliaques(const std::vector<TEtoile>& etoiles, const TEpoqueEtoiles& ep, double jourJulien,
                                    const TLongitudeSoleil& soleil)
{
    TResultatHeliaque r;
    double E = CalculEquinoxesSoltices(ep.Annee, 0);
    // The equinox used must not follow the birth, so a birth in January starts from the previous
    // year's.
    if (E > jourJulien) E = CalculEquinoxesSoltices(ep.Annee - 1, 0);
    double minLever = 366, minCoucher = 366;
    for (size_t s = 0; s < etoiles.size(); ++s) {
        const TEtoile& e = etoiles[s];
        // The semi-diurnal arc exists only for stars that rise and set.
        if (e.Visibilite != 0) continue;
        THeliaque h;
        h.Etoile = static_cast<int>(s);
        h.Lever = DateLongitudeSoleil(LongitSoleilAtHeliacalRising(ep.Phi, e.Delta, e.Alpha, ep.SinEps, ep.CosEps), E,
                                      jourJulien, soleil);
        const double ecartLever = jourJulien - h.Lever;
        // To be the birth's rising star, its ecliptic latitude must differ in sign from the birth
        // latitude and be at least 1 degree, and its rising must precede the birth by more than
        // 0.0138 day, about 20 minutes. The smallest gap wins; on a tie the later star in the list
        // does.
        if (SigneEtoile(e.Beta) != SigneEtoile(ep.Phi) && std::fabs(e.Beta) >= DegVersRad && ecartLever > 0.0138 &&
            ecartLever <= minLever) {
            minLever = ecartLever;
            r.EtoileLever = h.Etoile;
        }
        h.Coucher = DateLongitudeSoleil(LongitSoleilAtHeliacalSetting(ep.Phi, e.Delta, e.Alpha, ep.SinEps, ep.CosEps),
                                        E, jourJulien, soleil);
        const double ecartCoucher = jourJulien - h.Coucher;
        // The setting asks for the opposite: the same sign as the birth latitude, with no minimum
        // ecliptic latitude and any gap above 0.
        if (SigneEtoile(e.Beta) == SigneEtoile(ep.Phi) && ecartCoucher > 0 && ecartCoucher <= minCoucher) {
            minCoucher = ecartCoucher;
            r.EtoileCoucher = h.Etoile;
        }
        // The row is kept whether or not the star was chosen, so Lignes holds both dates for each
        // star of class 0.
        r.Lignes.push_back(h);
    }
    return r;
}

double TempsAvantLeverSoleil(double t, double leverSoleil)
{
    // A star's event recurs after one sidereal day, about 0.997269 day, so one after sunrise is
    // replaced by the previous one. Only one such day is removed.
    return t > leverSoleil ? t - 0.997269 : t;
}
