// What the fuzz targets share: checks that stop the run on a broken promise, and a scratch
// program folder for the readers that look their files up by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "core/Fichiers.h"
#include "core/Messages.h"

// A promise of the reader's contract that the input broke: the fuzzer keeps the input.
#define FUZZ_VERIFIER(condition)                                                          \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

inline std::string_view Octets(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Cuts the input at its first NUL into a prefix and the rest (all of it, and an empty rest, when
// there is no NUL): a target that needs two texts takes them this way.
inline std::string_view Couper(std::string_view& reste)
{
    const size_t nul = reste.find('\0');
    const std::string_view avant = reste.substr(0, nul);
    reste = nul == std::string_view::npos ? std::string_view() : reste.substr(nul + 1);
    return avant;
}

// The input's first line (up to its line feed), cut from `reste`: the text a user types before the
// file the rest of the input is.
inline std::string_view CouperLigne(std::string_view& reste)
{
    const size_t fin = reste.find('\n');
    const std::string_view ligne = reste.substr(0, fin);
    reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    return ligne;
}

inline void EcrireBrut(const std::filesystem::path& chemin, std::string_view octets)
{
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// An empty program folder of this process, made once, removed at a normal exit. libFuzzer ends
// without running exit handlers, so the folders of processes that no longer run are removed
// first. The readers' messages are recorded (no window layer is installed); callers clear them
// at each input.
inline std::filesystem::path DossierFuzz(const char* cible)
{
    static const std::filesystem::path dossier = [cible] {
        namespace fs = std::filesystem;
        const std::string prefixe = "vespra-fuzz-" + std::string(cible) + "-";
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
            const std::string nom = e.path().filename().string();
            if (nom.rfind(prefixe, 0) != 0) continue;
            const long pid = std::strtol(nom.c_str() + prefixe.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(e.path(), ec);
        }
        const fs::path d = fs::temp_directory_path() / (prefixe + std::to_string(::getpid()));
        fs::remove_all(d);
        FUZZ_VERIFIER(PreparerRepertoireProgramme(d, {}));
        static const fs::path aEffacer = d;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(aEffacer, ec);
        });
        return d;
    }();
    return dossier;
}
