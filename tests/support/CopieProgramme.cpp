/*
 * Runs a second process of the test program and talks to it through pipes, one line per step and
 * one per answer. On the test's side, the class starts the process, writes steps and picks the
 * answers out of its output. On the copy's side, the scenario is looked up by name, the global
 * state is reset onto the given folder, and steps are served until the input closes. Scenarios
 * must therefore be registered before the copy's entry point runs.
 */
#include "support/CopieProgramme.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "core/Ephemeride.h"
#include "core/FichiersTravail.h"
#include "core/Messages.h"
#include "core/Varglob.h"

namespace fs = std::filesystem;

namespace {

// Marks an answer among whatever else the copy prints: the test's side drops lines that lack it.
constexpr const char* Reponse = "=> ";

// A static inside the function is built on first use, so registrations made during static
// initialisation find the map ready whatever the order of the source files.
std::map<std::string, TScenarioCopie>& Scenarios()
{
    static std::map<std::string, TScenarioCopie> s;
    return s;
}

// The superuser writes into a folder whatever its permissions: the copy then mounts the folder
// again, read-only, in a mount namespace of its own, so that nobody else sees the change.
bool RendreLectureSeule(const fs::path& dossier, bool& permissionsChangees)
{
    permissionsChangees = false;
    if (::geteuid() == 0) {
        // Private propagation comes first, or the mounts could spread back to the parent
        // namespace. The folder is bound onto itself, then remounted, because a plain bind ignores
        // the read-only flag.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(dossier.c_str(), dossier.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, dossier.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return false;
        // The copy started in the folder: its current folder is on the mount beneath.
        if (::chdir(dossier.c_str()) != 0) return false;
    } else {
        std::error_code e;
        fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec, e);
        if (e) return false;
        // Set before the proof below, so the caller gives the permissions back even when that
        // proof fails.
        permissionsChangees = true;
    }
    // Proof that it is so: nothing can be created there.
    const fs::path essai = dossier / ".essai-lecture-seule";
    if (std::ofstream(essai).good()) {
        std::error_code e;
        fs::remove(essai, e);
        return false;
    }
    return true;
}

}  // namespace

bool EnregistrerScenarioCopie(const std::string& nom, TScenarioCopie scenario)
{
    // A name registered twice keeps the later scenario.
    Scenarios()[nom] = scenario;
    return true;
}

void RepondreEtapeCopie(std::string reponse)
{
    // An answer must fit on one line: "a\nb" goes out as "=> a|b". The flush matters, since the
    // test waits on a pipe.
    std::replace(reponse.begin(), reponse.end(), '\n', '|');
    std::cout << Reponse << reponse << std::endl;
}

void ServirEtapesCopie(TScenarioCopie scenario)
{
    std::string etape;
    while (std::getline(std::cin, etape)) RepondreEtapeCopie(scenario ? scenario(etape) : "indisponible");
}

int ExecuterCopieProgramme(int argc, char** argv)
{
    if (argc < 4) return 2;
    const auto s = Scenarios().find(argv[2]);
    if (s == Scenarios().end()) {
        std::cerr << "scénario inconnu : " << argv[2] << "\n";
        return 2;
    }
    const fs::path dossier = argv[3];
    bool disponible = true, permissionsChangees = false;
    for (int i = 4; i < argc; ++i)
        if (std::string(argv[i]) == "lecture-seule") disponible = RendreLectureSeule(dossier, permissionsChangees);

    ReinitialiserEtat();
    EffacerMessagesEnregistres();
    EffacerFichiersTravail();
    RepertoireProgramme = dossier.string() + "/";
    InitialiserCheminEphemerides();

    // Without the read-only folder the copy still serves, with a null scenario, so each step gets
    // an answer.
    ServirEtapesCopie(disponible ? s->second : nullptr);
    // Runs the pending deleteLater() deletions, which no event loop would handle after this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (permissionsChangees) fs::permissions(dossier, fs::perms::owner_all);
    return 0;
}

TCopieProgramme::TCopieProgramme(const std::string& scenario, const fs::path& dossier,
                                 const std::vector<std::string>& options)
    : processus_(std::make_unique<QProcess>())
{
    QStringList arguments{ArgumentCopieProgramme, QString::fromStdString(scenario), QString::fromStdString(dossier.string())};
    for (const std::string& o : options) arguments << QString::fromStdString(o);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("QT_QPA_PLATFORM", "offscreen");
    environnement.insert("VESPRA_HOME", QString::fromStdString(dossier.string()));
    processus_->setProcessEnvironment(environnement);
    // The test's own folder may be gone (a previous test's), and the copy must start anywhere.
    processus_->setWorkingDirectory(QString::fromStdString(dossier.string()));
    processus_->start(QCoreApplication::applicationFilePath(), arguments);
}

TCopieProgramme::~TCopieProgramme()
{
    // Already true after a successful Terminer(). Otherwise closing the input ends the copy's
    // reading loop, and a copy still running after 30 seconds is killed.
    if (processus_->state() == QProcess::NotRunning) return;
    processus_->closeWriteChannel();
    if (!processus_->waitForFinished(30000)) {
        processus_->kill();
        processus_->waitForFinished(5000);
    }
}

// The step must hold no newline: the copy would read two steps, and the second answer would be
// taken for the next call's.
std::string TCopieProgramme::Etape(const std::string& etape)
{
    processus_->write(QByteArray::fromStdString(etape + "\n"));
    processus_->waitForBytesWritten(10000);
    QElapsedTimer horloge;
    horloge.start();
    while (horloge.elapsed() < 60000) {
        // Whole lines only, so a half-received answer stays buffered. Reading before the state
        // check below keeps an answer sent just before the copy ended.
        while (processus_->canReadLine()) {
            std::string ligne = processus_->readLine().toStdString();
            while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
            if (ligne.rfind(Reponse, 0) == 0) return ligne.substr(std::string(Reponse).size());
        }
        if (processus_->state() == QProcess::NotRunning) break;
        processus_->waitForReadyRead(1000);
    }
    return "<pas de réponse> " + processus_->readAllStandardError().toStdString();
}

int TCopieProgramme::Terminer()
{
    processus_->closeWriteChannel();
    // -1 stands for a timeout or a crash; after a timeout the process still runs and is left to
    // the destructor.
    if (!processus_->waitForFinished(60000)) return -1;
    return processus_->exitStatus() == QProcess::NormalExit ? processus_->exitCode() : -1;
}
