// A failure planted at a chosen call, for the tests that fail an action at every rank of its run:
// the Sun refused by the library as on a damaged file (a minor body's failure only leaves it
// off), an allocation that fails at the library's door, one that fails at any request that
// reaches the library (an eclipse's search, houses, a rising, which ask no position), or one that
// fails as a chart is copied.
// The calls are counted down; a rank never reached only counts, so that a run made with
// `CompterSeulementEchecEssai` tells how many calls of the kind a whole action asks.
#pragma once

#include <cstdint>
#include <limits>
#include <new>

#include "core/Ephemeride.h"
#include "core/GardeTheme.h"

enum class GenreEchecEssai { Bibliotheque, AllocationPorte, AllocationDemande, AllocationCopie };

// The calls left before the one that fails.
inline int64_t AppelsAvantEchecEssai = 0;
inline constexpr int64_t CompterSeulementEchecEssai = std::numeric_limits<int64_t>::max();

inline void RetirerEchecsEssai()
{
    EssaiEchecBibliotheque = nullptr;
    EssaiPorteEphemeride = nullptr;
    EssaiDemandeBibliotheque = nullptr;
    EssaiLectureTheme = nullptr;
}

// The hook `crochet` made to throw as an allocation fails, at the call the count reaches, once.
template <void (*&crochet)()>
void AllocationEchoueAuRang()
{
    crochet = [] {
        if (--AppelsAvantEchecEssai != 0) return;
        crochet = nullptr;
        throw std::bad_alloc();
    };
}

inline void PoserEchecEssai(GenreEchecEssai genre, int64_t rang)
{
    AppelsAvantEchecEssai = rang;
    switch (genre) {
    case GenreEchecEssai::Bibliotheque:
        EssaiEchecBibliotheque = [](int32_t corps) -> const char* {
            if (corps != 0 || --AppelsAvantEchecEssai != 0) return nullptr;
            EssaiEchecBibliotheque = nullptr;
            return "SwissEph file 'sepl_18.se1' damaged";
        };
        break;
    case GenreEchecEssai::AllocationPorte:
        AllocationEchoueAuRang<EssaiPorteEphemeride>();
        break;
    case GenreEchecEssai::AllocationCopie:
        AllocationEchoueAuRang<EssaiLectureTheme>();
        break;
    case GenreEchecEssai::AllocationDemande:
        AllocationEchoueAuRang<EssaiDemandeBibliotheque>();
        break;
    }
}
