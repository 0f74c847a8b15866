// The event searches of the annual ephemerides: each takes a year (or a date, a Saros number)
// and returns the rows the window lists, so that they can be checked against the library's own
// tool without a window. Every instant is a Julian day of Universal Time: the searches compute
// positions through the UT door of the ephemeris and list the instant their refinement gives,
// converting nothing afterwards.
//
// Cells hold UTF-8 text; glyph cells hold the symbol-font letters (body 64 + n, sign 96 + s,
// aspect 186 + k). Column 8 holds the Julian day as text: the sort key and the hand-over value.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Angles.h"

struct TLigneEphem {
    std::array<std::string, 11> cellules;
    double jd = 0;  // UT
};

// What a search gives: its rows, its title, and French messages for what it had to leave out.
struct TListeEphem {
    std::string titre;
    std::vector<TLigneEphem> lignes;
    std::vector<std::string> avertissements;
    bool interrompue = false;
};

// Called once per scanned day with the fraction done (0..1); returning false stops the scan.
using TProgressionEphem = std::function<bool(double fraction)>;

// The first instant of a year's tables: 30 s before 1 January 00h00 UT, from where a row is
// written at the year's first minute. A year's tables hold the instants from it to the next
// year's, so that every event lies in exactly one year's table.
double JourDebutAnnee(int32_t annee);

// The letter of a symbol-font code as UTF-8 text.
std::string GlypheUtf8(unsigned char code);
inline std::string GlypheDeCode(int32_t code) { return GlypheUtf8(static_cast<unsigned char>(code)); }

TListeEphem ChercherStations(int32_t annee);
TListeEphem ChercherIngres(int32_t annee);
// premier: item of the first-body list (0 Sun, 1 Mercury ... 7 Neptune; from 5 on, ten years).
// aspects: indexes 0..13 of the aspects searched.
TListeEphem ChercherAspects(int32_t annee, int32_t premier, const std::vector<int32_t>& aspects,
                            const TProgressionEphem& progression = {});
// The Moon's aspects to the Sun and the planets over a fortnight of month `mois`, in time order:
// from the 1st at 00h00 UT up to the 15th at 00h00, or (`secondeQuinzaine`) from there up to the
// next month's 1st at 00h00, so that the two lists hold every aspect of the month once.
TListeEphem ChercherAspectsLune(int32_t annee, int32_t mois, bool secondeQuinzaine,
                                const std::vector<int32_t>& aspects);
TListeEphem ChercherEclipses(int32_t annee);
// The solar eclipses of Saros series n (116 to 157) from the first-member date of "SarosSer.txt"
// at `cheminSaros`. An error message in `avertissements` and no rows when it cannot be listed.
TListeEphem ChercherSerieSaros(int32_t n, const std::string& cheminSaros);
TListeEphem ChercherLunaisons(int32_t annee);

// One cell group of the lunar-ingress month table.
struct TIngresLunaire {
    int32_t mois = 0;  // 0 January .. 11 December
    int32_t rang = 0;  // row within the month
    std::string glyphe, jour, heure;
    double jd = 0;     // UT
};
std::vector<TIngresLunaire> ChercherIngresLunaires(int32_t annee);

// The 28 lunar houses of six lunations from the New Moon before `jdDebut` (UT): 169 rows of
// house, date, hour, longitude glyph text.
std::vector<std::array<std::string, 4>> ChercherMaisonsLunaires(double jdDebut);

// The year's conjunctions of the Sun and of the Moon with the planets, and of the planets with
// each other, kept when the two are also close in declination (occultations, cazimi, combustion,
// close conjunctions), in time order.
TListeEphem ChercherOccultations(int32_t annee);
// Mercury's stations, conjunctions with the Sun and, around each inferior conjunction, its first
// and last passages over the Sun's longitude of that conjunction: two years, in time order.
TListeEphem ChercherPhasesMercure(int32_t annee);
// Venus's stations and conjunctions with the Sun over 1501 days, in time order.
TListeEphem ChercherPhasesVenus(int32_t annee);
// The greatest elongations of Mercury and Venus over ten years, in time order.
TListeEphem ChercherElongations(int32_t annee);

// The stations of a body over `jours` days from `jdDebut` (UT) as listing rows (the loop number,
// row div 2, on even rows, "R"/"D", the days since the previous station), and its retrograde loops as
// the lines of the loop file: the two stations' Julian days and the body's longitudes (radians)
// the day after each, tab-separated.
struct TBouclesEphem {
    TListeEphem liste;
    std::vector<std::string> fichier;
};
TBouclesEphem ChercherBoucles(int32_t corps, double jdDebut, int32_t jours, const TProgressionEphem& progression = {});

// The separation of two longitudes (radians), folded into 0..pi.
double SeparationPliee(double a, double b);
// The first Julian day of a conjunction table's lines (latest first) earlier than jd; 0 when none.
double ConjonctionTableAvant(const std::vector<std::string>& lignes, double jd);
// A triple-conjunction search: its rows, and the smallest extent found (radians) with its day.
struct TTrio {
    TListeEphem liste;
    double etendueMin = 50 * DegVersRad;
    double jourMin = 0;
    bool trouve = false;
};
// The days from `debut` (UT, `jours` of them) on which the three bodies (program numbers; 13
// North Node, 22 South Node) lie within `orbe` (radians) of each other.
TTrio ChercherTriplesConjonctions(const std::array<int32_t, 3>& corps, double debut, int32_t jours, double orbe);
// The New Moons from `debut` over `jours` days within `orbe` of a planet (Mercury to Pluto).
TTrio ChercherNouvellesLunesConjointes(double debut, int32_t jours, double orbe);
