// The only door to the Swiss Ephemeris. Every routine converts the library's degrees into the
// program's radians and stores by point number into the chart state, in the column that
// `ColonneCalcul` selects (see Varglob.h).
//
// Time scales: every Julian day is named by its scale. `jdUT` is Universal Time: the routine
// turns it into ephemeris time itself, once, with `DeltaT` (or hands it to one of the library's
// UT routines). `jdTT` is terrestrial (ephemeris) time, handed to the library's position routine
// as it stands. A search that samples a TT routine finds a TT instant; one that samples a UT
// routine finds a UT instant, which is never converted again.
//
// A body whose ephemeris file is missing (most numbered minor planets, Chiron outside its span)
// is flagged in `PointsIndisponibles` when it is computed for the chart (column 1) and cleared
// again when it computes.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// --- Start-up and shutdown -----------------------------------------------------------------------
// Ephemeris folder: $VESPRA_EPHE, else the Debian data folder. Sets `DrapeauxSwe` to 256.
void InitialiserCheminEphemerides();
void FermerEphemerides();
// Start-up check of the asteroid file that holds Chiron, Pholus, Ceres, Pallas, Juno and Vesta at
// the Julian day (UT) given, the moment of the start: when the ephemeris folder lacks it, one
// French warning names the folder and the file, instead of six points silently left off every
// chart. A file that is there is never called missing: the box names what the library found
// wrong, unless that is the planet or Moon file the planets' check names. Returns false in every
// such case.
bool VerifierFichierAsteroides(double jdUT);
// Start-up check of the planet and Moon files at the Julian day (UT) given: a damaged file gives
// one French warning naming it and its folder. A missing one says nothing: the library then
// computes from its analytical theory, as precise as a chart needs. Returns false on a warning.
bool VerifierFichiersPlanetes(double jdUT);

// The library's error text in French, naming the file it names and whether it is damaged or
// missing (only when the folder lacks it), or saying that the instant lies outside the files'
// span; never the library's own English words.
std::string ErreurEphemerideEnFrancais(const std::string& texte);
// The causes, in French, of the failures since OublierErreursEphemeride: the Sun to Pluto in any
// column (the chart's or a search's), the eclipse, rise and phenomena searches; empty when every
// one computed. The chart forgets them before it computes; so does every search over time, which
// stops at its next step once EphemerideEnEchec (no call to the library) turns true.
void OublierErreursEphemeride();
std::string ErreurEphemerideTheme();
bool EphemerideEnEchec();

// A user's action that meets a file the library cannot read stops there, whatever routine asked:
// while a TArretEphemeride lives, the door throws EEphemerideEnEchec at the first failure of the
// bodies without which nothing is computed (the Sun to Pluto, the Earth, the Moon's nodes and
// apogees, the eclipse, rise and phenomena searches), its text the French cause naming the file.
// Built with `arreter` false it suspends the stop (an event loop run inside the action, a window
// built inside it: neither may be left by an exception); the failures are then only noted.
class EEphemerideEnEchec : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class TArretEphemeride {
public:
    explicit TArretEphemeride(bool arreter = true);
    ~TArretEphemeride();
    TArretEphemeride(const TArretEphemeride&) = delete;
    TArretEphemeride& operator=(const TArretEphemeride&) = delete;

private:
    bool avant_;
};
// The words that end the box of a stopped action.
inline constexpr const char* CalculArrete = "Le calcul est arrêté.";

// The positions computations have asked for since the start, so that a test can see how much
// work a computation asks of the ephemeris; and those the library actually computed, the others
// being read back from the memo of positions already computed.
uint64_t NbAppelsEphemeride();
// Tests: called at the library's door before each position is asked for, when set, so that a
// test can make a computation fail where the library is called (an allocation that fails).
extern void (*EssaiPorteEphemeride)();
// Tests: asked at the library's door before each call (`corps` the body asked, SE_ECL_NUT (-1) for
// the obliquity and nutation, CorpsEquationDuTemps for the equation of time), when set: a text
// returned makes that call fail as the library fails, with that text as the library's message.
extern const char* (*EssaiEchecBibliotheque)(int32_t corps);
inline constexpr int32_t CorpsEquationDuTemps = -100;
// Tests: told of every position asked at the door, its instant in ephemeris time and its body
// (SE_ECL_NUT for the obliquity and nutation), `memo` true when the memo of positions gave it back
// and false when the library computed it, when set: a test sees which instants a computation
// asks, in what order and how often, whether or not an earlier computation left them in the memo.
extern void (*EssaiCalculBibliotheque)(double jdTT, int32_t corps, bool memo);
// Tests: told of every request that reaches the library (a position, memo or not, houses, Delta T,
// sidereal time, nodes, risings, eclipses, phenomena), when set: a test sees that a paint asks it
// nothing.
extern void (*EssaiDemandeBibliotheque)();
uint64_t NbCalculsSwe();
// Every failure the library returned on a body without which nothing is computed (see
// TArretEphemeride), so that a test can see whether a step met one.
extern uint64_t NbEchecsEphemeride;
// Empties the memo of positions already computed. The door does it itself when the ephemeris
// folder changes or the library closes; anything else that changes what the library returns for
// the same instant, body and flags calls it.
void OublierPositionsCalculees();

// --- One body into the position table ------------------------------------------------------------
void CalculerAstre(int32_t point, double jdUT);

// Column `ColonneCalcul`, speed into column 3. The Sun also sets `EqTemps` (at the UT of the
// instant).
void CalculerSoleil(double jdTT);
// The Moon into column `ColonneCalcul`; into column 1 also its right ascension, declination and
// the library's daily speed, as for the other bodies.
void CalculerLune(double jdTT);
void CalculerMercure(double jdTT);
void CalculerVenus(double jdTT);
void CalculerMars(double jdTT);
void CalculerJupiter(double jdTT);
void CalculerSaturne(double jdTT);
void CalculerUranus(double jdTT);
void CalculerNeptune(double jdTT);
void CalculerPluton(double jdTT);
void CalculerNoeudNord(double jdTT);
void CalculerNoeudSud(double jdTT);
// Mean node, true node, mean apogee, osculating apogee into the *Noeuds arrays.
void CalculerPointsLunaires(double jdTT);

// --- Sets of bodies (TT; `EqTemps` at the UT of the instant) -------------------------------------
void CalculerPlanetes(uint8_t colonne, double jdTT);
void CalculerPlanetesLentes(double jdTT);
void CalculerAsteroides(uint8_t complet, double jdTT);
// One extra body (ephemeris number, minor planets as 10000 + n) into `PositionAstreSupp`;
// `RetourSwe` < 0 when the library could not compute it (noted for the Sun to Pluto, as above).
void CalculerCorpsEquatorial(int32_t corps, double jdTT);
// The same body's longitude alone (radians), without its speed: at an instant of its own the
// library computes it for little more than half the cost (no nutation nor precession of a second
// instant). NaN when the library could not compute it (noted as above).
double LongitudeCorpsSeule(int32_t corps, double jdTT);
// A point's ecliptic longitude and daily speed in longitude (radians, radians a day) at an
// instant (UT), and nothing else: neither the obliquity nor the equatorial place is asked, and
// the tables are left alone. Points 1 to 10 (the Sun to Pluto), 13 and 22 (the chart's nodes,
// true or mean); NaN for any other, and when the library could not compute it (noted as above).
// Taken back from the memo of positions when an earlier computation asked it (the same button
// pressed again asks the library nothing); a computation that reads a position again keeps it
// in its own table (TLieuxCalcul), which spares it the memo's look-up and the instant's delta T.
struct TLieuCorps {
    double longitude = 0, vitesse = 0;
};
TLieuCorps LieuCorps(int32_t point, double jdUT);
// A body's apparent ecliptic longitude and latitude with their daily speeds (radians, radians a
// day) at an instant (TT), asked of the library alone as LieuCorps asks it: neither the obliquity
// nor the equatorial place, the tables left alone, taken back from the memo. `corps` is the
// library's number. A distance on the sky between two bodies and its rate come from two of them
// at one instant: the frame turns no distance, so the ecliptic's does without the equator's.
// NaN when the library could not compute it (noted as above).
struct TLieuEcliptique {
    double longitude = 0, latitude = 0, vitesseLongitude = 0, vitesseLatitude = 0;
};
TLieuEcliptique LieuEcliptiqueTT(int32_t corps, double jdTT);
// The positions one computation asked for, by point and instant: each asked of the door once
// however often its lists, pairs, steps and refinements read it (of the library, unless an
// earlier computation left it in the memo), and each instant's delta T once for all its points.
// Owned by the computation and dropped with it.
class TLieuxCalcul {
public:
    TLieuxCalcul() = default;
    // The last instant read is kept by its place in the table: a copy would read another's.
    TLieuxCalcul(const TLieuxCalcul&) = delete;
    TLieuxCalcul& operator=(const TLieuxCalcul&) = delete;
    TLieuCorps Lieu(int32_t point, double jdUT);
    // An instant's ephemeris time, its delta T asked once with its positions.
    double JdTT(double jdUT) { return Instant(jdUT).jdTT; }

private:
    // The points of LieuCorps at one instant, by their place in `longitudes` and `vitesses` (the
    // Sun to Pluto, then points 13 and 22), those already asked marked in `connus`. Left unset
    // where a block is made (a block is a hundred and more instants, nearly all read for a body or
    // two): an instant's times and `connus` are set as it is first asked, a place as it is.
    struct TInstantCalcul {
        double jdUT, jdTT;
        double longitudes[12], vitesses[12];
        uint32_t connus;
    };
    // An instant's bits, mixed: the standard hash of a double runs a byte hash over them. Both
    // zeros hash alike, as they compare equal.
    static size_t HachageInstant(double jd)
    {
        const uint64_t b = jd == 0 ? 0 : std::bit_cast<uint64_t>(jd);
        return static_cast<size_t>((b ^ (b >> 32)) * 0x9E3779B97F4A7C15ull >> 16);
    }
    TInstantCalcul& Instant(double jdUT) { return dernier_ >= 0 && jdUT == jdDernier_ ? Case(dernier_) : Lire(jdUT); }
    TInstantCalcul& Lire(double jdUT);
    // The instants in the order first asked, in blocks that never move (a growing table would copy
    // every instant at each growth), and their places in it by hash (open addressing, -1 where
    // none; kept at most half full): a refinement asks an instant or two of a body and moves on,
    // so each new instant costs a slot, not a node of its own.
    static constexpr int32_t ParBloc = 128;
    TInstantCalcul& Case(int32_t i) { return blocs_[i / ParBloc][i % ParBloc]; }
    std::vector<std::unique_ptr<TInstantCalcul[]>> blocs_;
    int32_t nombre_ = 0;
    std::vector<int32_t> places_;
    // The instant read last: a pair's two bodies and a day's bodies are read one after another.
    int32_t dernier_ = -1;
    double jdDernier_ = 0;
};
// A body (library number) seen from a place on the Earth's surface (longitude east and latitude in
// degrees, sea level), as the library computes it on the reference ellipsoid: ecliptic longitude
// and latitude, right ascension and declination in radians, the daily speed in longitude in
// radians. The tables are left alone; `RetourSwe` < 0 when the library could not compute it.
struct TPlaceTopocentrique {
    double longitude = 0, latitude = 0, ascDroite = 0, declinaison = 0, vitesse = 0;
};
TPlaceTopocentrique CalculerAstreTopocentrique(int32_t corps, double jdTT, double longitudeLieu, double latitudeLieu);
// Heliocentric Earth into row 1 column 1, its distance (× π/180) into row 1 column 3. The
// heliocentric flags hold for this call only: `DrapeauxSwe` is given back as the caller had it
// (the heliocentric windows set 8 themselves and keep it; everyone else stays geocentric).
void CalculerTerreHeliocentrique(double jdUT);
void CalculerObliquite(double jdUT);

// What a star's apparent place needs of the ephemeris at an instant (TT): the barycentric places
// of the Earth and the Sun and the Earth's barycentric speed (AU and AU a day, on the axes of the
// ICRS), the library's rotation from those axes to the true equator and equinox of the date (frame
// bias, precession and nutation), and the true obliquity in radians. False when the library
// cannot give them.
struct TRepereEtoiles {
    double Terre[3] = {}, VitesseTerre[3] = {}, Soleil[3] = {};
    double Rotation[3][3] = {};
    double Obliquite = 0;
};
bool CalculerRepereEtoiles(double jdTT, TRepereEtoiles& repere);
// The ephemeris folders as the library searches them (several separated by ':' or ';'), where its
// star file "sefstars.txt" lies beside the planet files.
const std::string& DossiersEphemerides();

// --- Planetary nodes and apsides -----------------------------------------------------------------
void CalculerNoeudsPlanetes(bool heliocentrique, double jdUT);
void CalculerApsidesPlanetes(bool heliocentrique, double jdUT);

// --- Houses --------------------------------------------------------------------------------------
// Angles in radians. The cusps are the library's at jdUT for the place at `latitude` and
// `LongitudeLieu`: their sidereal time is that instant's (RamcApparent), never one passed beside
// them. Sets `SystemeMaisonsRefuse`, and `Declinaisons` 11 and 12 at that obliquity.
void CalculerMaisons(uint8_t systeme, double jdUT, double latitude, double obliquite);
// Degrees; the library's house letter. Negative when the library could not compute that system
// there and gave Porphyry's cusps instead.
int32_t CalculerCuspides(char lettre, double jdUT, double latitude, double longitude);
// Degrees; the cusps go into `CuspidesRadix` when ensemble is 1, else into `Cuspides`.
void CalculerMaisonsArmc(char lettre, uint8_t ensemble, double ramc, double latitude,
                         double obliquite);

// --- Time and angles -----------------------------------------------------------------------------
// TT - UT in days at a Julian day UT: the library's own, for the ephemeris in use (`DrapeauxSwe`),
// the very value swetest adds to a time given with -ut. Nothing else in the program computes it.
double DeltaT(double jdUT);
// The ephemeris time of an instant given in UT: the one conversion at the door of the position
// routines, which all take TT.
inline double JdUTVersJdTT(double jdUT) { return jdUT + DeltaT(jdUT); }
// The Universal Time of an instant given in TT: the one way back from the bodies' time, for a
// search that runs in it (its result converted once, where it leaves the search) and for the
// library's UT routines reached from a TT instant.
double JdTTVersJdUT(double jdTT);
// The library's local apparent sidereal time (nutation included), degrees, at a longitude in
// degrees east: the RAMC of the library's own house cusps. The program's one local sidereal time:
// a chart's `TempsSideral` is this at its instant and place.
double RamcApparent(double jdUT, double longitudeDegres);
double CalculerEquationDuTemps(double jdUT);  // hours; a UT routine of the library
double VitesseLune(double t);               // radians/day; t in Julian centuries (TT) from JD 2415020
// The library's true obliquity (nutation included) at an instant, radians, leaving `Obliquite`
// and the chart's tables as they are: for angles cast at a moment other than the chart's.
double ObliquiteVraie(double jdUT);
double ObliquiteVraieTT(double jdTT);
// The Ascendant and MC (radians) of the library's houses at an ARMC, a latitude and an obliquity
// (radians), leaving the chart's cusps as they are. Any obliquity but the true one of the instant
// the angles stand for moves the Ascendant by minutes of arc at high latitudes.
void AnglesArmc(double ramc, double latitude, double obliquite, double& ascendant, double& mc);
double AscendantArmc(double ramc, double latitude, double obliquite);
double VitesseLuneSwe(double jdTT);         // radians/day, the library's; the tables untouched

// --- Rise, set, eclipses and phenomena: UT in, UT instants out -----------------------------------
// Buffers: `temps` 10 doubles, `position` 3 (longitude, latitude, altitude), `attributs` 20.
int32_t CalculerLeverCoucher(int32_t corps, int32_t evenement, double* position, double jdUT,
                             double* temps);
void ChercherEclipseSolaire(bool arriere, double* instants, int32_t& type, double jdUT);
int32_t ChercherEclipseLunaire(bool arriere, double* instants, double jdUT);
int32_t CirconstancesEclipseLunaire(double* position, double* attributs, double jdUT);
int32_t LieuEclipseSolaire(double* position, double* attributs, double jdUT);
void CalculerPhenomenes(int32_t corps, double* attributs, double jdUT);
