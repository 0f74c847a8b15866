#include "RegistresLarges.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>

namespace {

struct TCapacitesRegistres {
    bool avx = false;      // the instruction set, and the operating system saves its state
    bool xinuse = false;   // XGETBV with ECX = 1
};

TCapacitesRegistres LireCapacitesRegistres()
{
    TCapacitesRegistres c;
    unsigned a, b, cx, d;
    if (!__get_cpuid(1, &a, &b, &cx, &d)) return c;
    const bool osxsave = cx & (1u << 27), avx = cx & (1u << 28);
    if (!osxsave || !avx) return c;
    // The operating system must save the SSE and AVX states (XCR0 bits 1 and 2).
    unsigned xcr0Bas, xcr0Haut;
    __asm__ volatile("xgetbv" : "=a"(xcr0Bas), "=d"(xcr0Haut) : "c"(0));
    if ((xcr0Bas & 6u) != 6u) return c;
    c.avx = true;
    if (__get_cpuid_max(0, nullptr) >= 0xD) {
        __cpuid_count(0xD, 1, a, b, cx, d);
        c.xinuse = a & (1u << 2);
    }
    return c;
}

const TCapacitesRegistres& CapacitesRegistres()
{
    static const TCapacitesRegistres c = LireCapacitesRegistres();
    return c;
}

// Read once at start-up, so that the door's test is a plain load.
const bool AvxPresent = CapacitesRegistres().avx;

__attribute__((target("avx"))) void ViderMoitiesHautes() { _mm256_zeroupper(); }

}  // namespace

void LibererRegistresLarges()
{
    if (AvxPresent) ViderMoitiesHautes();
}

bool EtatRegistresLisible() { return CapacitesRegistres().xinuse; }

bool RegistresLargesOccupes()
{
    if (!EtatRegistresLisible()) return false;
    unsigned bas, haut;
    __asm__ volatile("xgetbv" : "=a"(bas), "=d"(haut) : "c"(1));
    return bas & (1u << 2);
}

#else

void LibererRegistresLarges() {}
bool EtatRegistresLisible() { return false; }
bool RegistresLargesOccupes() { return false; }

#endif
