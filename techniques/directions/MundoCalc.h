// Primary directions in the semi-arc frame: where a point stands in the houses of the world
// (its domitude, the share of its diurnal or nocturnal semi-arc already run), the arc of right
// ascension that the diurnal rotation needs to carry one point onto the mundane place of
// another, and the date that arc stands for (one day of the Sun after birth per year of life).
// Pure except for the dating of an arc (AgeDeLArc), which calls the ephemeris. Angles in radians.
#pragma once

#include <cstdint>
#include <string>

// The chart's frame, fixed when a window opens.
struct TCadreMundo {
    double RAMC = 0;      // right ascension of the MC
    double Latitude = 0;  // geographic latitude of the birth place
    double SinE = 0, CosE = 1;
};

// Mundane place of a point. HT is the temporal hour of the half of the sky the point stands in;
// HTd and HTn those of its day and night halves (HTd + HTn = pi/6). Valide is false for a
// circumpolar point lying on the horizon: its temporal hour in that half is 0 and it has no
// hour distance, so callers skip it.
struct TPositionMondaine {
    double Domitude = 0;  // 0 Ascendant, pi/2 lower meridian, pi Descendant, 3pi/2 MC
    double DH = 0;        // hour distance from the meridian of its half, in its temporal hours
    double HT = 0;
    double HTd = 0, HTn = 0;
    double DSA = 0;       // diurnal semi-arc
    bool Valide = true;
};

// From right ascension and declination.
TPositionMondaine PositionMondaine(const TCadreMundo& cadre, double ascDroite, double declinaison);
// Right ascension and declination of the ecliptic point of longitude `longit` (latitude 0).
double AscDroiteEcliptique(const TCadreMundo& cadre, double longit);
double DeclinaisonEcliptique(const TCadreMundo& cadre, double longit);
// The ecliptic longitude whose right ascension is `ascDroite`.
double LongitudeDeLAscDroite(const TCadreMundo& cadre, double ascDroite);

// The same for an ecliptic point; an altitude of exactly 0 counts as above the horizon.
void GetDH_HTd_HTn_Domit(const TCadreMundo& cadre, double longit, double& Domit, double& DH,
                         double& HTd, double& HTn);
// 1 from the MC down to the Ascendant (and a domitude of exactly 0), 2 from the Descendant up
// to the MC, 3 from the lower meridian up to the Descendant, 4 from the Ascendant down to the
// lower meridian.
uint8_t PositionEnQuadrant(double domitude);
// The arc carrying P1 (quadrant QP1, hour distance DHP1, temporal hours HTdP1 and HTnP1) onto
// the place of P2 (QP2, DHP2). 0 for the quadrant pairs that need more than about half a turn;
// 0 or less means no direction.
double GetArcDirection(uint8_t QP1, uint8_t QP2, double DHP1, double DHP2, double HTdP1,
                       double HTnP1);

// The ruler (3 to 7) of the term that holds `longit` (degrees) in TermesCourants.
uint8_t GetTermePtolemeen(double longit);

// Age in years of the arc: the days after the birth moment `jourJulien` at which the Sun's right
// ascension has grown by `arc` from `ascDroiteSoleil`. Calls the ephemeris; the chart's tables
// are left as they were.
double AgeDeLArc(const TCadreMundo& cadre, double ascDroiteSoleil, double jourJulien, double arc);
// The same for a search that dates many arcs and keeps the chart itself (TEtatThemeGarde at its
// entry): the Sun it samples, each instant once, is asked of the library alone.
// `lieux`, when given, keeps the Sun's places for the search's next arcs.
class TLieuxCalcul;
double AgeDeLArcSousGarde(const TCadreMundo& cadre, double ascDroiteSoleil, double jourJulien, double arc,
                          TLieuxCalcul* lieux = nullptr);
// "30 ans 06 mois"; empty for an age that is not a finite number.
std::string TexteAge(double age);

// The terms choice of the two in-mundo windows: Ptolemy's terms while the window is open
// (unless the user asks for the Egyptian ones), the setting found at opening put back by
// Restaurer.
class TChoixTermes {
public:
    TChoixTermes();  // saves the setting, then Ptolemy's terms
    void Choisir(bool egyptiens);
    void Restaurer();
    const std::string& Libelle() const { return libelle; }  // "Termes : Ptolémée"
private:
    bool sauve;
    std::string libelle;
};
