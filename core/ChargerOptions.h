// The settings loader: every preference lives in a small text file of the program folder, one
// value per line, and is read back into the option globals of the chart state here. It runs at
// start-up and after every change of a preference; each run also undoes the temporary changes
// that windows make to those globals for their own drawings.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Varglob.h"

// Loads every settings file into the option globals, in a fixed order. A missing file among
// "Lune.bmp", "OptName.def", "ColorsScreen.txt", "ColorsPrint.txt", "Aster.def" and "MnBMoon.def"
// gives the warning "Le fichier … est manquant", asks the program to end and the load goes on.
// A file that cannot be read, a file shorter than its format, a line that holds no number where
// one is expected, a number outside what the program writes there (a house system past 11, an
// orb past 15°, a flag neither "o" nor "n"), stops the load there with a French error box naming
// the file and the cause: the globals read so far keep their new values, the others their
// previous ones. Returns false in that case. An options file
// named in "OptName.def" that does not exist is replaced by "DefaultOptions.dft" silently; one that
// cannot be looked for (a name too long, a folder that may not be entered) likewise, after a
// warning. Nothing but EErreurOptions leaves the load. Computes no chart and redraws nothing.
bool ChargerOptions();

// Every program setting the load fills, with the menu item (of InstallerCocherMenuOptions) that
// shows it, or nullptr. The load writes into a TReglagesCharges, never into the settings
// themselves, so that a setting it fills is one this list names.
#define VESPRA_REGLAGES_CHARGES(X)                                                                  \
    X(FacteurZoom, nullptr)                                                                        \
    X(Topocentrique, "Geocentrique1")                                                              \
    X(TermesEgyptiens, nullptr)                                                                    \
    X(DecansEgyptiens, nullptr)                                                                    \
    X(PointsAffiches, nullptr)                                                                     \
    X(NbPointsAffiches, nullptr)                                                                   \
    X(AspectsActifs, nullptr)                                                                      \
    X(OrbesAspects, nullptr)                                                                       \
    X(AspectsActifsJuxt, nullptr)                                                                  \
    X(OrbesAspectsJuxt, nullptr)                                                                   \
    X(SystemeMaisons, nullptr)                                                                     \
    X(Orientation, nullptr)                                                                        \
    X(PointsParticuliers, nullptr)                                                                 \
    X(ModePartFortune, nullptr)                                                                    \
    X(CouleurFond, nullptr)                                                                        \
    X(CouleurTrait, nullptr)                                                                       \
    X(CouleurSecondaire, nullptr)                                                                  \
    X(CouleurPointEcran, nullptr)                                                                  \
    X(CouleurFondSigneEcran, nullptr)                                                              \
    X(CouleurGlypheSigneEcran, nullptr)                                                            \
    X(CouleurAspectEcran, nullptr)                                                                 \
    X(FondSignesBlanc, nullptr)                                                                    \
    X(CouleurPointImpression, nullptr)                                                             \
    X(CouleurFondSigneImpression, nullptr)                                                         \
    X(CouleurGlypheSigneImpression, nullptr)                                                       \
    X(CouleurAspectImpression, nullptr)                                                            \
    X(CouleurMaisons, nullptr)                                                                     \
    X(AspectsAsteroides, nullptr)                                                                  \
    X(GrandesMaisons, "Grandesmaisons1")                                                           \
    X(LuneNoireMoyenne, "Lunenoiremoyenne1")                                                       \
    X(GlyphePoint, nullptr)                                                                        \
    X(DessinerGlyphesAspects, "DessinerGlyphesAspects1")                                           \
    X(TaillePlanetesEcran, nullptr)                                                                \
    X(TailleSignesEcran, nullptr)                                                                  \
    X(PlanetesReliefEcran, nullptr)                                                                \
    X(TaillePlanetesImpression, nullptr)                                                           \
    X(TailleSignesImpression, nullptr)                                                             \
    X(PlanetesReliefImpression, nullptr)                                                           \
    X(Hachurage, "DessinHachurage")

// The settings the load fills, as a value: what an action that fails puts back as it was in
// memory (saved or not, a menu toggle's too), with no file read. Allocates nothing.
struct TReglagesCharges {
#define VESPRA_MEMBRE_REGLAGE(globale, item) std::remove_cvref_t<decltype(::globale)> globale;
    VESPRA_REGLAGES_CHARGES(VESPRA_MEMBRE_REGLAGE)
#undef VESPRA_MEMBRE_REGLAGE

    // The settings in memory now.
    static TReglagesCharges Lire();
    // Puts these settings in force, each menu item that shows one told its state, and the terms
    // table filled again when the terms changed.
    void Remettre() const;
    // Undoes a change that led from these settings to `apres`: each setting `apres` holds
    // otherwise than these, and that memory still holds as `apres` does, is put back (its menu
    // item told); a setting changed since is left as it is.
    void Defaire(const TReglagesCharges& apres) const;
    // The names of the settings in which `autre` differs from these (bit for bit).
    std::vector<std::string> Ecarts(const TReglagesCharges& autre) const;
};

// Puts in force what the load will read back from the settings files about to be written
// (`fichiers`: a name and its lines): the chart size, the screen and printing colours, the house
// colour and the glyph sizes, each as the load reads its file; any other file is left to the load.
// The other settings stay as they are in memory. Throws EErreurOptions on lines the load would
// refuse, every setting then left as it was.
void PrendreFichiersReglages(const std::vector<std::pair<std::string, std::vector<std::string>>>& fichiers);

// The chart size in percent and the glyph size offsets, as the colour dialog writes them; a value
// outside these ranges is replaced by the shipped one (100, and offsets of 0) with a warning
// naming the file, and the load goes on.
constexpr int32_t ZoomMinimum = 100, ZoomMaximum = 125, ZoomLivre = 100;
constexpr int32_t TaillePlanetesMinimum = 10 - 12, TaillePlanetesMaximum = 25 - 12;
constexpr int32_t TailleSignesMinimum = 10 - 12, TailleSignesMaximum = 22 - 12;

// What the options files hold (the layout of "TousAspects.opt"): 27 aspect flags and orbs twice,
// the house system (0, none, to 11), the orientation, five particular points and the Part of
// Fortune's formula; orbs in degrees, as the options window accepts them. A colour file holds
// 63 lines. A display set names points 1 to 31.
constexpr size_t LignesFichierOptions = 116, LignesFichierCouleurs = 63;
constexpr double OrbeMaximumReglages = 15;
constexpr int32_t SystemeMaisonsMaximum = 11, PointAfficheMaximum = 31;

// The sentence that an error about a damaged settings file ends with: deleting the file brings the
// shipped one back at the next start. Empty, with no line break, for a file the program does not
// ship.
std::string ConseilFichierEndommage(const std::string& fichier);
// " du dossier <folder>" of a settings file, for the box that names it.
std::string DossierFichierReglages(const std::string& fichier);

// The failure that stops a load: its message names the file and the cause, in French; Fichier()
// is the settings file's name as the loader asked for it (empty when no file is to blame).
class EErreurOptions : public std::runtime_error {
public:
    explicit EErreurOptions(const std::string& message, std::string fichier = {})
        : std::runtime_error(message), fichier_(std::move(fichier)) {}
    const std::string& Fichier() const { return fichier_; }

private:
    std::string fichier_;
};

// How the loader reads a real of a settings file (an orb of an options file): the whole word, '.'
// as decimal point, a leading '+' allowed, a finite value that a double holds (a run of digits
// past its range is refused, not read as 0). Every field that writes such a real checks it here,
// so that nothing is saved that the next start would refuse.
bool LireReelReglages(const std::string& mot, double& valeur);

// The settings files the last load opened, in order, the options file named in "OptName.def"
// included (the files whose presence alone is checked are not among them).
std::vector<std::string> FichiersReglagesLus();
// The lines the last load required `fichier` (a name of FichiersReglagesLus) to hold: a file with
// fewer is refused; a list (the display set) may hold more. 0 for a file the load did not read.
size_t LignesReglagesExigees(const std::string& fichier);

// The load of the program's start, which a damaged settings file must not stop: a file the
// loader refuses is set aside under a new name ("<name>.refuse-<date>", never deleted), the
// shipped copy takes its place, one warning says so, and the load starts again. Returns false,
// after one error box (and no warning), only when no shipped copy can stand in (none shipped, or
// it is refused too: each file is set aside once, never in a loop).
bool ChargerOptionsDemarrage();

// Sets a damaged settings file aside and puts the shipped copy in its place; `cause` is the
// loader's message. One warning names the file, the name it now has and the shipped settings
// used. False (and nothing said) when there is no shipped copy or the file cannot be moved.
bool MettreDeCoteReglages(const std::string& fichier, const std::string& cause);

// Reads an options file (the layout of "TousAspects.opt") into the aspect, orb, house-system,
// orientation, particular-point and Part of Fortune globals; throws EErreurOptions, every setting
// then left as it was.
void LireFichierOptions(const std::string& nom);

// The same load without the error box: throws EErreurOptions. For callers that report the
// failure themselves (the start-up sequence, which stops on it).
void ChargerOptionsOuEchouer();

// Four menu items of the main window follow the settings; the main window installs this to be
// told the state of each one as the load reads it. Items: "Grandesmaisons1",
// "Lunenoiremoyenne1", "DessinerGlyphesAspects1", "DessinHachurage"; and "Geocentrique1", told
// that topocentric positions are off, so that its caption names the state in force again.
using TCocherMenuOptions = std::function<void(const std::string& item, bool coche)>;
void InstallerCocherMenuOptions(TCocherMenuOptions cocher);
