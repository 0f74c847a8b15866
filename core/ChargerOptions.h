// The settings loader: every preference lives in a small text file of the program folder, one
// value per line, and is read back into the option globals of the chart state here. It runs at
// start-up and after every change of a preference; each run also undoes the temporary changes
// that windows make to those globals for their own drawings.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// Loads every settings file into the option globals, in a fixed order. A missing file among
// "Lune.bmp", "OptName.def", "ColorsScreen.txt", "ColorsPrint.txt", "Aster.def" and "MnBMoon.def"
// gives the warning "Le fichier … est manquant", asks the program to end and the load goes on.
// A file that cannot be read, or a line that holds no number where one is expected, stops the
// load there with a French error box naming the file and the cause: the globals read so far keep
// their new values, the others their previous ones. Returns false in that case. An options file
// named in "OptName.def" that does not exist is replaced by "DefaultOptions.dft" silently; one that
// cannot be looked for (a name too long, a folder that may not be entered) likewise, after a
// warning. Nothing but EErreurOptions leaves the load. Computes no chart and redraws nothing.
bool ChargerOptions();

// The chart size in percent and the glyph size offsets, as the colour dialog writes them; a value
// outside these ranges is replaced by the shipped one (100, and offsets of 0) with a warning
// naming the file, and the load goes on.
constexpr int32_t ZoomMinimum = 100, ZoomMaximum = 125, ZoomLivre = 100;
constexpr int32_t TaillePlanetesMinimum = 10 - 12, TaillePlanetesMaximum = 25 - 12;
constexpr int32_t TailleSignesMinimum = 10 - 12, TailleSignesMaximum = 22 - 12;

// The sentence that an error about a damaged settings file ends with: deleting the file brings the
// shipped one back at the next start. Empty, with no line break, for a file the program does not
// ship.
std::string ConseilFichierEndommage(const std::string& fichier);
// " du dossier <folder>" of a settings file, for the box that names it.
std::string DossierFichierReglages(const std::string& fichier);

// The failure that stops a load: its message names the file and the cause, in French.
class EErreurOptions : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an options file (the layout of "TousAspects.opt") into the aspect, orb, house-system,
// orientation, particular-point and Part of Fortune globals; throws EErreurOptions.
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
