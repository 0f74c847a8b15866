/*
 * Reads typed dates and times, searches for Moon and Mars returns, lists a year's lunations,
 * detects aspects and prepares heliocentric places for display. Angles are in radians and instants
 * are Julian days. The calculations pass through shared globals: ColonneCalcul selects the column
 * that is filled, and results are read back from Positions. Each routine that starts such
 * calculations therefore opens a TEtatThemeGarde first. The searches start from an estimate or a
 * daily step, then refine it to the exact instant.
 */
#include "CalculsTransits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/OutilsThemeEtoiles.h"
#include "core/OutilsThemeRecherches.h"
#include "core/Pascal.h"
#include "core/Varglob.h"
#include "core/Angles.h"

bool LireDateChamp(const std::string& texte, int32_t& jour, int32_t& mois, int32_t& annee,
                   const std::string& champ)
{
    // Every digit of "dd.mm.yyyy" typed: "12.03.20" is a year left half-typed, not AD 20.
    bool complete = texte.size() == 10;
    // Testing `complete` first keeps a short text from being indexed. The separators at 2 and 5
    // are not examined here.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (complete && (texte[i] < '0' || texte[i] > '9')) complete = false;
    if (!complete) {
        AfficherMessage(TypeMessage::Avertissement, champ + " : " + Trim(texte) + " : date incorrecte");
        return false;
    }
    return ControlerDateSaisie(champ, texte, jour, mois, annee);
}

// --- Houses -------------------------------------------------------------------------------------

uint8_t SituEnMaison(double longitude)
{
    // Works on radians from the globals, with the Ascendant of column 6, so the longitude passed
    // in must be in radians too.
    const double asc = Positions[11][6];
    const double x = NormaliserAngle(longitude - asc);
    for (int i = 2; i <= 12; ++i)
        if (NormaliserAngle(Cuspides[i] - asc) > x) return static_cast<uint8_t>(i - 1);
    return 12;
}

TMomentLu LireMomentChamps(const std::string& date, const std::string& heure, double& jd)
{
    const double h = TexteVersReel(Copy(heure, 1, 2)), mn = TexteVersReel(Copy(heure, 4, 2));
    // The time is checked before the date, so when both are wrong only the time is reported; jd is
    // written only once both are accepted.
    if (h > 23 || mn > 59) {
        AfficherMessage(TypeMessage::Avertissement, "Heure incorrecte - veuillez corrigez");
        return TMomentLu::HeureRefusee;
    }
    int32_t jour, mois, annee;
    if (!LireDateChamp(date, jour, mois, annee)) return TMomentLu::DateRefusee;
    jd = DateVersJd(jour, mois, annee, (h + 0.0001 + mn / 60) / 24);
    return TMomentLu::Lu;
}

// --- Returns ----------------------------------------------------------------------------------

std::optional<double> RechercheJourRL(double jdTT, double luneNatale)
{
    const TEtatThemeGarde garde;
    return AffinerRetourLune(luneNatale, jdTT);
}

bool ChercherRetourMars(double debut, double marsNatal, double& retour)
{
    const TEtatThemeGarde garde;
    const std::vector<double> cible{marsNatal};
    const TCourseAngle mars = CourseCorps(5);
    TEtatAngle veille = mars(debut);
    // Each day's end state becomes the next day's start, which saves a sample per step. The search
    // stops at the first day holding a crossing, or after 720 days, and leaves `retour` untouched
    // when it fails.
    for (int i = 0; i < 720; ++i) {
        const double jour = debut + i;
        const TEtatAngle lendemain = mars(jour + 1);
        // A day the library could not sample hides whatever crossing it holds: no return is
        // given rather than a later one.
        if (!std::isfinite(veille.angle) || !std::isfinite(lendemain.angle)) return false;
        const auto passages = PassagesDuPas(jour, veille, jour + 1, lendemain, cible, mars);
        if (!passages.empty()) {
            retour = passages.front().instant;
            return true;
        }
        veille = lendemain;
    }
    return false;
}

// --- Lunations of a year ------------------------------------------------------------------------

std::vector<TLunaison> LunaisonsAnnee(int32_t annee)
{
    const TEtatThemeGarde garde;
    std::vector<TLunaison> lunaisons;
    const double j0 = DateVersJd(1, 1, annee, 0);
    const double fin = j0 + 365;
    double k = 0;
    double j = ChercherDerniereSyzygie(k, j0 + 1.5);
    ColonneCalcul = 1;
    CalculerAstre(2, j);
    CalculerAstre(1, j);
    if (NormaliserAngle(Positions[2][1] - Positions[1][1]) > M_PI / 2) k += 0.25;
    // Advances a quarter of a lunation per turn and has no condition of its own: the breaks on
    // `fin` end it.
    for (double i = 0;; i += 0.25) {
        ColonneCalcul = 1;
        double fraction = 0;
        j = DatePhaseLunaire(fraction, k, i);
        const int32_t aspect = fraction == 0 ? 0 : fraction == 0.5 ? 8 : 4;
        const auto exact = AffinerPhaseLunaire(aspect, j);
        if (!exact) {
            // Without an exact instant the phase is skipped, but its estimate still serves to end
            // the loop.
            if (j > fin) break;
            continue;
        }
        j = *exact;
        ColonneCalcul = 1;
        CalculerAstre(1, j);
        CalculerAstre(2, j);
        if (j > fin) break;
        std::string position;
        const std::string lune = FormaterLongitudeGlyphe(Positions[2][1]);
        if (aspect == 0) {
            position = lune;
        } else {
            const std::string soleil = FormaterLongitudeGlyphe(Positions[1][1]);
            // At full Moon and the quarters the two bodies are whole signs apart and share the
            // degree within the sign, so one text serves both: abcde for the Sun and vwxyz for the
            // Moon give abcxde.
            position = Copy(soleil, 1, 3) + Copy(lune, 3, 1) + Copy(soleil, 4, 2);
        }
        lunaisons.push_back({aspect, position, j});
        if (j >= fin) break;
    }
    return lunaisons;
}

// --- Aspects ------------------------------------------------------------------------------------

int32_t PremierAspect(double l1, double l2, const char* actifs, double limite, double& orbe)
{
    const double d = NormaliserAngle(l1 - l2);
    for (int a = 0; a < NbAspects; ++a) {
        if (actifs[a + 1] != 'o') continue;
        double angle = AnglesAspects[a + 1];
        // Past half a turn the aspect is measured from the other side: in degrees, a difference of
        // 272 is compared with 360 - 90 = 270, an orb of +2. The first active aspect within the
        // limit wins, even if a later one is closer.
        if (d > M_PI) angle = DeuxPi - angle;
        const double o = d - angle;
        if (std::fabs(o) <= limite) {
            orbe = o;
            return a;
        }
    }
    return -1;
}

std::string TexteOrbe(double orbe)
{
    const double minutes = orbe * RadVersDeg * 60;
    // Up to one degree the orb is given in minutes alone: -0.5° reads -30', while 2.5° reads 2°30'
    // after a blank that holds the place of the minus sign.
    if (std::fabs(orbe) <= DegVersRad) return std::to_string(Round(minutes)) + "'";
    // Rounded to the minute: an orb of exactly 3° computed as 2.9999999° reads 3°00'.
    const int64_t m = Round(std::fabs(minutes));
    return (orbe < 0 ? "-" : " ") + std::to_string(m / 60) + "°" + FormaterEntierZeros(m % 60, 2) + "'";
}

// --- Heliocentric places -------------------------------------------------------------------------

const uint8_t PointsHelio[NbPointsHelio + 1] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 18, 16};

void CalculerPositionsHelio(double jd, float positions[NbPointsHelio + 1])
{
    const TEtatThemeGarde garde;
    // The flags are global, so they are saved here and put back before the results are copied out.
    const int32_t drapeaux = DrapeauxSwe;
    DrapeauxSwe = 8;
    const double tt = JdUTVersJdTT(jd);
    CalculerPlanetes(1, tt);
    ColonneCalcul = 1;
    CalculerTerreHeliocentrique(jd);
    CalculerAsteroides(1, tt);
    DrapeauxSwe = drapeaux;
    for (int i = 1; i <= NbPointsHelio; ++i) positions[i] = static_cast<float>(Positions[PointsHelio[i]][1]);
}

void TrierPosV(float A[NbPointsHelio + 1], uint8_t P[NbPointsHelio + 1], float angle)
{
    constexpr int n = NbPointsHelio;
    for (int ecart : {5, 2, 1}) {
        for (int i = ecart + 1; i <= n; ++i) {
            const float a = A[i];
            const uint8_t p = P[i];
            int j = i;
            // P moves with A, so each angle keeps its point number through the sort.
            while (j > ecart && A[j - ecart] > a) {
                A[j] = A[j - ecart];
                P[j] = P[j - ecart];
                j -= ecart;
            }
            A[j] = a;
            P[j] = p;
        }
    }
    const float deuxPi = static_cast<float>(DeuxPi);
    for (int i = n; i >= 2; --i) {
        for (int j = 1; j <= i - 1; ++j) {
            // The room needed grows with the difference in rank: neighbours need one `angle`,
            // points three ranks apart need three.
            const float besoin = angle * float(i - j);
            const float ecart = static_cast<float>(NormaliserAngle(A[i] - A[j]));
            if (besoin > ecart) {
                A[j] = (A[j] + A[i] - besoin) / 2;
                A[i] = (A[j] + A[i] + besoin) / 2;
            }
            if (A[j] < 0) A[j] = 0;
            if (A[i] > deuxPi) A[i] = deuxPi - angle / 2;
        }
    }
}

void EtalerPosV(float A[NbPointsHelio + 1], uint8_t P[NbPointsHelio + 1], float angle)
{
    // The first pass holds points at the ends of the circle, so it cannot treat 359° and 1° as
    // neighbours. A quarter turn makes them 89° and 91° for the second pass, then is undone. The
    // slots therefore end up ordered from about 270°, not from 0, and P must be used to identify
    // them.
    TrierPosV(A, P, angle);
    for (int i = 1; i <= NbPointsHelio; ++i) A[i] = static_cast<float>(NormaliserAngle(A[i] + M_PI / 2));
    TrierPosV(A, P, angle);
    for (int i = 1; i <= NbPointsHelio; ++i) A[i] = static_cast<float>(NormaliserAngle(A[i] - M_PI / 2));
}
