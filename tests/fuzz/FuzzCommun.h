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

inline void EcrireBrut(const std::filesystem::path& chemin, std::string_view octets)
{
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// An empty program folder of this process, made once, removed at exit. The readers' messages are
// recorded (no window layer is installed); callers clear them at each input.
inline std::filesystem::path DossierFuzz(const char* cible)
{
    static const std::filesystem::path dossier = [cible] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() /
                                        ("vespra-fuzz-" + std::string(cible) + "-" +
                                         std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        FUZZ_VERIFIER(PreparerRepertoireProgramme(d, {}));
        static const std::filesystem::path aEffacer = d;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(aEffacer, ec);
        });
        return d;
    }();
    return dossier;
}
