// The chart computation: the current record (FicheCourante) becomes the current chart of the
// chart state, and the small figures that windows and pages show of it. Also the hooks through
// which the core opens the chart window and the synastry window that the window layer owns.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Angles.h"

// --- The chart ----------------------------------------------------------------------------------

// Computes the whole current chart from FicheCourante; the separation (radians) is only the
// smallest angle kept between two glyphs of the wheel. The options must be loaded; for a birth
// chart TypeTheme is "Natal" (which adds the prenatal lunations, points 28 and 29).
void CalculerThemeCourant(float separation);
// The separation CalculerThemeCourant takes, from the degrees a window states it in.
constexpr float SeparationGlyphes(double degres)
{
    return static_cast<float>(degres * DegVersRad);
}
// After CalculerThemeCourant: false, after one French error box giving the cause, when the chart
// has no bodies (its date lies outside the ephemeris, or the library could not compute the Sun to
// Pluto, a file being damaged). The chart is then refused, never drawn empty.
bool ThemeCourantCalculable();
// The same refusal for a search over time, which forgets earlier failures before it starts
// (OublierErreursEphemeride) and stops at the first step that failed (EphemerideEnEchec): false,
// after one French error box giving the cause, when a position it sampled could not be computed.
// The window then shows nothing of that search.
bool RechercheCalculable();
// Day and night. The Sun by its true altitude above the horizon (no refraction) and its hour
// angle (radians, westwards from the upper meridian, 0 to 2π), from its ecliptic longitude, the
// RAMC, the place's latitude and the obliquity (radians); its ecliptic latitude, never above
// 1.2″, is left aside. Wherever the MC stands above the horizon this says what "the Sun less than
// 180° after the Ascendant" says; beyond the polar circles the MC can sink below it, the
// Ascendant swings past it, and only the altitude is right.
struct TSoleilLocal {
    double hauteur;
    double angleHoraire;
};
TSoleilLocal SoleilLocal(double soleil, double ramc, double latitude, double obliquite);
bool SoleilSousHorizon(double soleil, double ramc, double latitude, double obliquite);
// The same for the chart the shared tables hold: the Sun of the column given (1, or 6 for the
// reference copy of that chart), its RAMC (TempsSideral), the record's latitude, the obliquity.
// Every day-or-night decision of the program (sect, Part of Fortune, firdaria, triplicities, day
// and hour rulers) comes from here.
bool ThemeNocturneCourant(int colonne = 1);
TSoleilLocal SoleilLocalCourant();
// The Part of Fortune (row 15 and its declination) after ModePartFortune, from the cusps and
// the Sun and Moon of column 1; latitude and RAMC in radians.
void CalculerPartDeFortune(double latitude, double ramc);
// The name of a house system (an index of NomsSystemesMaisons, "" beyond it) as the chart names
// it: the system its cusps are really of, Porphyry where the library could not compute the one
// asked (`SystemeMaisonsRefuse`, or `refuse` for a chart kept apart from the shared tables).
const char* NomSystemeMaisonsUtilise(int systeme, int refuse);
const char* NomSystemeMaisonsUtilise(int systeme);
// Why, in French, when the chart's cusps are not of the system asked; "" when they are.
std::string RaisonSystemeMaisonsRemplace();
// Why, in French, the domitudes by semi-arcs (Placidus) of the domitude wheels are not what they
// are elsewhere: beyond a polar circle (the chart's latitude above 90° less the obliquity) the
// points that never rise or never set have no semi-arc, and the wheels count them a whole
// diurnal or nocturnal one; the chart's own houses (RaisonSystemeMaisonsRemplace) come first
// when they are not of the system asked. "" within the polar circles.
std::string RaisonDomitudesDemiArcPolaires();
// Points 1-10 of column 1 seen from the place instead of the Earth's centre.
void CorrectionTopocentrique();
// AnglesDerives (Vertex first), from `TempsSideral` and `Obliquite`.
void CalculerVertex(double latitude);
// Keeps the current chart as the reference: columns 6 and 5 of rows 1-27, CuspidesRadix.
void CopierRadix();
// Computes the chart of the prenatal New Moon (selector 1) or of the last syzygy (any other) into
// the tables, the reference columns kept; false, its box shown, when the syzygy could not be
// found (the record then as it was).
bool CalculerLunaisonPrenatale(uint8_t selecteur);
// That chart, shown in a chart window of its own.
void ThemeLunaisonPrenatale(uint8_t selecteur);

// --- Windows of the application layer -----------------------------------------------------------

// The core never shows a window itself: the application installs one factory per window that a
// computation hands its chart to. A factory creates and shows the window on the chart state as
// it finds it.
enum class FenetreTheme {
    Theme,  // the chart window (TFormAffSmpl)
};
using TFabriqueFenetre = std::function<void()>;
void InstallerFabriqueFenetre(FenetreTheme fenetre, TFabriqueFenetre fabrique);
// A factory that also takes what the window's opener hands it (`ouverture`, empty when nothing:
// the chart window's is a TOuvertureTheme, core/Ouvertures.h).
using TFabriqueFenetreAvecOuverture = std::function<void(const std::any& ouverture)>;
void InstallerFabriqueFenetreAvecOuverture(FenetreTheme fenetre, TFabriqueFenetreAvecOuverture fabrique);
// Creates the window, handing it `ouverture`; false when no factory is installed (the core alone,
// tests).
bool CreerFenetre(FenetreTheme fenetre, const std::any& ouverture = {});

// --- Chart figures ----------------------------------------------------------------------------

extern const uint8_t MaitresJours[7];        // Sunday first
extern const uint8_t SequenceChaldeenne[8];  // [1..7]
extern const uint8_t PoidsElements[12];      // [1..11]

// The planetary rulers of the day and of the hour of birth (point numbers 1-7) and the weekday
// (0 Sunday), on the current chart with houses, given back through its parameters only. The Sun of
// column 1 is computed again before the routine returns.
void CalculerMaitresJourHeure(uint8_t& maitreJour, uint8_t& maitreHeure, uint8_t& jourSemaine);
// Weighted counts of elements and qualities by sign and by house, [1..14]: 1-4 fire, earth, air,
// water by sign; 5-8 the same by house; 9-11 cardinal, fixed, mutable by sign; 12-14 the same by
// house. A result of the chart it is asked on, handed to the table that draws it.
using TRepartitionElements = std::array<uint8_t, 15>;
TRepartitionElements CompterElementsQualites();
// Two corrected Black Moons, radians, from series in ephemeris time.
double LuneNoireCorrigee(double jdTT);
double LuneNoireCorrigeeSerie(double jdTT);
// 'd' while Pluto's declination decreases, 'm' otherwise.
char SensDeclinaisonPluton(double jdUT);
// 02a 06m and " 02.06" forms of an age in years.
void FormaterAnneesMois(std::string& texte, double annees);
std::string FormaterAnneesMois(double annees);
void FormaterAnneesMoisPoint(std::string& texte, double annees);
std::string FormaterAnneesMoisPoint(double annees);
