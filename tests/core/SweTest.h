// Reference values straight from the `swetest` program of the Swiss Ephemeris, run with the same
// data folder as the code under test: the oracle is the library's own command-line tool, never
// our code.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace swetest {

inline std::string DossierEphe()
{
    const char* env = std::getenv("VESPRA_EPHE");
    return env && *env ? env : VESPRA_DEFAULT_EPHE;
}

// One swetest kept running in its interactive mode for a set of options, asked one Julian day
// after another: starting the program costs some 25 ms of CPU, answering an instant a fraction of
// a millisecond, and checks ask thousands of instants. Same program, same options, same answers.
class Session {
public:
    explicit Session(const std::string& options)
    {
        // A session whose program has died must not kill the test with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        // Closed on exec: a later session's program must not hold this one's pipes open.
        int versProgramme[2], depuisProgramme[2];
        if (pipe2(versProgramme, O_CLOEXEC) != 0) return;
        if (pipe2(depuisProgramme, O_CLOEXEC) != 0) {
            close(versProgramme[0]);
            close(versProgramme[1]);
            return;
        }
        // Unbuffered: the program's prompt and answers would otherwise wait in its buffer.
        const std::string commande = "exec stdbuf -o0 swetest " + options + " 2>/dev/null";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(versProgramme[0], 0);
            dup2(depuisProgramme[1], 1);
            execl("/bin/sh", "sh", "-c", commande.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(versProgramme[0]);
        close(depuisProgramme[1]);
        ecriture_ = versProgramme[1];
        lecture_ = depuisProgramme[0];
        vivante_ = pid_ > 0 && LireJusquALInvite(nullptr);
    }
    ~Session()
    {
        if (ecriture_ >= 0) close(ecriture_);
        if (lecture_ >= 0) close(lecture_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The program's output for one date as the interactive mode reads it ("j" and a Julian day);
    // false when the program is gone.
    bool Demander(const std::string& date, std::string& sortie)
    {
        if (!vivante_) return false;
        const std::string ligne = date + "\n";
        vivante_ = write(ecriture_, ligne.data(), ligne.size()) == static_cast<ssize_t>(ligne.size()) &&
                   LireJusquALInvite(&sortie);
        return vivante_;
    }

private:
    bool LireJusquALInvite(std::string* texte)
    {
        std::string lu;
        char tampon[4096];
        for (;;) {
            const size_t invite = lu.find("Date ?");
            if (invite != std::string::npos) {
                if (texte) *texte = lu.substr(0, invite);
                return true;
            }
            const ssize_t n = read(lecture_, tampon, sizeof tampon);
            if (n <= 0) return false;
            lu.append(tampon, static_cast<size_t>(n));
        }
    }
    pid_t pid_ = -1;
    int ecriture_ = -1, lecture_ = -1;
    bool vivante_ = false;
};

// The output of swetest for `arguments`: through a kept session when they ask one Julian day
// ("-bj…", no steps), else from a program run for this call alone.
inline std::string Sortie(const std::string& arguments)
{
    static const std::regex jour(R"((^|\s)-bj(\S+))"), pas(R"((^|\s)-(n|s)\S)");
    std::smatch m;
    const std::string options = " -head -g, '-edir" + DossierEphe() + "'";
    if (std::regex_search(arguments, m, jour) && !std::regex_search(arguments, pas)) {
        const std::string date = "j" + m[2].str();
        const std::string cle = m.prefix().str() + m[1].str() + m.suffix().str() + options;
        static std::mutex verrou;
        static std::map<std::string, std::unique_ptr<Session>> sessions;
        const std::lock_guard<std::mutex> garde(verrou);
        auto& session = sessions[cle];
        if (!session) session = std::make_unique<Session>(cle);
        std::string texte;
        if (session->Demander(date, texte)) return texte;
        session.reset();
    }
    std::string texte;
    if (FILE* f = popen(("swetest " + arguments + options + " 2>/dev/null").c_str(), "r")) {
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) texte.append(tampon, n);
        pclose(f);
    }
    return texte;
}

// Runs swetest with the given arguments (plus -head, -g, and the data folder) and returns one
// row of numbers per output line; the first field (the body name) is dropped when `avecNom`.
inline std::vector<std::vector<double>> Executer(const std::string& arguments, bool avecNom = true)
{
    std::vector<std::vector<double>> lignes;
    std::istringstream sortie(Sortie(arguments));
    std::string tampon;
    while (std::getline(sortie, tampon)) {
        std::stringstream ss(tampon);
        std::string champ;
        std::vector<double> valeurs;
        bool premier = true;
        bool valide = true;
        while (std::getline(ss, champ, ',')) {
            if (premier && avecNom) {
                premier = false;
                continue;
            }
            premier = false;
            // A format asking speeds ("ss") leaves empty fields after the values.
            if (champ.find_first_not_of(" \t\r\n") == std::string::npos) continue;
            char* fin = nullptr;
            double v = std::strtod(champ.c_str(), &fin);
            if (fin == champ.c_str()) {
                valide = false;
                break;
            }
            valeurs.push_back(v);
        }
        if (valide && !valeurs.empty()) lignes.push_back(valeurs);
    }
    return lignes;
}

}  // namespace swetest
