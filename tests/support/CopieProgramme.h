// Two copies of the program on one folder, as two users would start them: each copy is this test
// program started afresh, in a mode where it plays one scenario. A fork() of the running test
// program is no such copy: it shares the parent's open files (the ephemeris files and their read
// offsets among them, so that two forked copies computing at once read each other's bodies) and
// a Qt application that was never started in it.
//
// The copy takes its steps as lines on its standard input and answers each with one line on its
// standard output, so the test decides the order in which the copies act. It works in the given
// program folder with the chart state reset and messages recorded, never shown.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QProcess>

// A scenario: the answer to one step (free text the test compares), its state kept in the test's
// own statics. The first step a copy receives is always the one the test sends first.
using TScenarioCopie = std::string (*)(const std::string& etape);

// Makes a scenario known under `nom` (at static initialisation, through VESPRA_SCENARIO_COPIE).
bool EnregistrerScenarioCopie(const std::string& nom, TScenarioCopie scenario);

#define VESPRA_SCENARIO_COPIE(nom)                                                       \
    std::string ScenarioCopie_##nom(const std::string& etape);                          \
    [[maybe_unused]] static const bool scenarioCopieEnregistre_##nom =                  \
        EnregistrerScenarioCopie(#nom, &ScenarioCopie_##nom);                          \
    std::string ScenarioCopie_##nom(const std::string& etape)

// The copy's loop: each step read on the standard input answered by `scenario` ("indisponible"
// without one), until the input ends. A scenario that keeps a modal window open across steps runs
// it from inside that window's own loop, after answering its opening step with RepondreEtapeCopie.
void ServirEtapesCopie(TScenarioCopie scenario);
void RepondreEtapeCopie(std::string reponse);

// The argument that turns the test program into a copy (the test main looks for it).
inline constexpr const char* ArgumentCopieProgramme = "--copie-programme";
// The copy's side: argv = program, ArgumentCopieProgramme, scenario, program folder, options...
// Option "lecture-seule": the folder is made read-only before the copy starts, for it alone as
// the superuser (a read-only mount in a mount namespace of its own), otherwise by the folder's
// permissions until the copy ends; a copy that cannot make it so answers every step with
// "indisponible".
int ExecuterCopieProgramme(int argc, char** argv);

class TCopieProgramme {
public:
    TCopieProgramme(const std::string& scenario, const std::filesystem::path& dossier,
                    const std::vector<std::string>& options = {});
    ~TCopieProgramme();
    TCopieProgramme(const TCopieProgramme&) = delete;
    TCopieProgramme& operator=(const TCopieProgramme&) = delete;

    // Sends a step and waits (a minute at most) for its answer; a copy that died or stays silent
    // gives "<pas de réponse>" followed by what it wrote on its error output.
    std::string Etape(const std::string& etape);
    // Ends the copy (its input closed) and gives its exit code.
    int Terminer();

private:
    std::unique_ptr<QProcess> processus_;
};
