// The chart the shared tables hold, kept as a value. The body routines write into the chart's
// columns, the chart computation into its cusps, its record, its obliquity and its glyph places:
// a computation that samples bodies or charts through them takes the chart as it finds it and
// puts it back, and a chart window keeps its own chart, so that what it draws never depends on
// what another window computed last.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"

// Everything that describes the current chart (not the options it is computed and drawn with).
struct TEtatTheme {
    double positions[NbPoints + 1][8];
    uint8_t colonneCalcul;
    float ascDroites[sizeof AscDroites / sizeof AscDroites[0]];
    float declinaisons[sizeof Declinaisons / sizeof Declinaisons[0]];
    float latitudes[sizeof Latitudes / sizeof Latitudes[0]];
    double longitudesNoeuds[4];
    float latitudesNoeuds[4];
    float ascDroitesNoeuds[4];
    float declinaisonsNoeuds[4];
    double vitessesNoeuds[4];
    TEnsembleOctets pointsIndisponibles;

    float cuspides[13];
    float cuspidesRadix[13];
    float cuspidesSecondTheme[13];
    double cuspidesSwe[13];
    double ascMcSwe[10];
    uint8_t systemeMaisonsRefuse;
    float pointLever;
    float pointEst;
    float anglesDerives[5];
    float partFortuneMundo;
    double domitudesPoints[23];
    double polesPoints[23];

    double jourJulien;
    double jourJulienTT;
    double tempsSideral;
    double obliquiteDegres;
    double obliquite;
    double nutationLongitude;
    TEquationDuTemps eqTemps;
    double latitudeLieu;
    double longitudeLieu;
    double fuseauHoraire;

    TFicheClient ficheCourante;
    TFicheClient ficheSecondTheme;
    std::string typeTheme;
    std::string titreTheme;
    std::string ligneDateHeure;
    std::string coordonneesTexte;
    // The kind ("NLA" or "PLA") of the syzygy whose Moon the phase file left in row 2, column 2.
    std::string typeLunaisonPrenatale;
    // A solar return's profected and directed Ascendants and the directed one's term ruler.
    double ascendantProfecte;
    double ascendantDirige;
    uint8_t maitreTermeAscDirige;
    // A progressed chart's fixed aspect orb (radians, 0: the natal orbs), chosen as it was computed
    // and part of it, so that every window on that chart, and no other, draws with it.
    float orbeFixeTP;

    float anglesGlyphes[30];
    uint8_t pointsGlyphes[33];
    float anglesGlyphesExt[30];
    uint8_t pointsGlyphesExt[33];

    // The chart the shared tables hold now. A copy: it allocates, and may fail as an allocation
    // does.
    static TEtatTheme Lire();
    // The names of the shared tables it keeps, as the program declares them.
    static std::vector<std::string> Noms();
    // Puts this chart into the shared tables.
    void Remettre() const;
    // True when the shared tables hold this chart (bit for bit), read without copying them.
    bool EnPlace() const;
    // The names of the shared tables in which `autre` differs from this chart (bit for bit), for a
    // caller that must say what a computation left changed.
    std::vector<std::string> Ecarts(const TEtatTheme& autre) const;
};

// The settings a chart is computed and drawn with, as the shared tables hold them during an action.
// Two kinds, told apart by field (`ReglagesDuProgramme`):
// - the program's settings, the options a user sets (the house system, the points shown, true or
//   mean nodes, the mean or osculating Black Moon, the terms, topocentric positions): one copy, the
//   program's, read by each action as the program has them at that moment, so that a window's next
//   computation after the options change uses them. A window that chooses one of them for its own
//   chart (its command or its code sets it: the life clock's house system and nodes, the domitude
//   wheel's points, the medieval chart's terms) keeps that choice as its own from then on;
// - a window's own values, kept with its chart whatever the program's settings: the count of
//   glyphs its chart spread, and what only some windows draw with (the domitude wheel's sign
//   rings, the figure wheel's count).
// Whichever a window chose, it never reaches the program's settings or another window.
struct TChoixTheme {
    uint8_t systemeMaisons;
    TEnsembleOctets pointsAffiches;
    uint8_t nbPointsAffiches;
    bool noeudsVrais;
    bool luneNoireMoyenne;
    bool termesEgyptiens;  // with the terms table drawn from it
    // The wheel of a domitude window (sign rings without sign letters) and the points the
    // aspect-figure wheel writes: what those windows draw with, never the chart window's pages.
    bool roueDomitudes;
    uint8_t nbPlanetesJeu;
    // Positions seen from the place: a window that reloads the settings (which start geocentric)
    // returns its own chart to the centre of the Earth, never the program's.
    bool topocentrique;

    // A set of the fields above, one bit each in their order.
    using TChamps = uint32_t;
    // The fields that are the program's settings.
    static TChamps ReglagesDuProgramme();
    // The fields in which `autre` differs from these.
    TChamps Differences(const TChoixTheme& autre) const;
    // Takes the fields `champs` names from `source`, the others kept.
    void Prendre(const TChoixTheme& source, TChamps champs);

    static TChoixTheme Lire();
    // The names of the settings it keeps, as the program declares them.
    static std::vector<std::string> Noms();
    void Remettre() const;
    bool EnPlace() const;
    // The names of the settings in which `autre` differs from these.
    std::vector<std::string> Ecarts(const TChoixTheme& autre) const;
};

// Tests: called as TEtatTheme::Lire starts, when set, so that a test can make the chart's copy fail
// as an allocation fails.
extern void (*EssaiLectureTheme)();

// The chart as a computation found it, put back when the guard goes out of scope.
class TEtatThemeGarde {
public:
    TEtatThemeGarde() : etat_(TEtatTheme::Lire()) {}
    ~TEtatThemeGarde() { etat_.Remettre(); }
    TEtatThemeGarde(const TEtatThemeGarde&) = delete;
    TEtatThemeGarde& operator=(const TEtatThemeGarde&) = delete;

private:
    TEtatTheme etat_;
};

// A user's action (a button, a menu command) that meets an ephemeris file the library cannot read
// stops where it meets it, whatever routine asked: one French error box naming the file, and the
// chart's tables and the library's flags as the action found them. False when it stopped. Any
// other failure leaves the tables and the flags as the action found them too, and goes on to the
// caller: an action cut short half-way through a computation would otherwise leave the shared
// tables holding whatever chart it was sampling.
template <typename F>
bool ExecuterArreteSurEphemerideAbimee(F&& action)
{
    const TEtatTheme etat = TEtatTheme::Lire();
    const int32_t drapeaux = DrapeauxSwe;
    try {
        const TArretEphemeride arret;
        action();
        return true;
    } catch (const EEphemerideEnEchec& e) {
        etat.Remettre();
        DrapeauxSwe = drapeaux;
        OublierErreursEphemeride();
        AfficherMessage(TypeMessage::Erreur, e.what());
        return false;
    } catch (...) {
        etat.Remettre();
        DrapeauxSwe = drapeaux;
        throw;
    }
}

// A global a window draws with, given its value for the time of that drawing only and put back
// after: what the window chose never reaches another window's wheel or page.
template <class T>
class TGlobaleLeTempsDe {
public:
    TGlobaleLeTempsDe(T& globale, T valeur) : globale_(globale), avant_(globale) { globale_ = valeur; }
    ~TGlobaleLeTempsDe() { globale_ = avant_; }
    TGlobaleLeTempsDe(const TGlobaleLeTempsDe&) = delete;
    TGlobaleLeTempsDe& operator=(const TGlobaleLeTempsDe&) = delete;

private:
    T& globale_;
    T avant_;
};

// Who keeps the charts the open windows found (the window registry) installs here what to do when
// a chart window opens on the chart the shared tables hold: that chart is the current one now, the
// one they put back when they close.
void InstallerAdoptionTheme(std::function<void()> adopter);
void AdopterTheme();
