// The codec of every file boundary: any byte string, read as Windows-1252, must come back as
// the same bytes; any text, however ill-formed, must convert and split into lines.
#include "FuzzCommun.h"

#include <algorithm>
#include <vector>

#include "core/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view octets = Octets(data, size);

    const std::string utf8 = Cp1252VersUtf8(octets);
    FUZZ_VERIFIER(Utf8VersCp1252(utf8) == octets);
    // One byte per character, and an ill-formed sequence byte for byte: never longer.
    FUZZ_VERIFIER(Utf8VersCp1252(octets).size() <= size);

    for (const std::string& ligne : DecouperLignes(DecoderTexte(octets)))
        FUZZ_VERIFIER(ligne.find_first_of("\r\n") == std::string::npos);

    // A short string of every capacity the input can hold: the text never goes past it, and
    // written back it keeps to the same bytes.
    if (size > 0) {
        const size_t capacite = std::min<size_t>(size - 1, 255);
        const std::string texte = LireChaineCourte(data, capacite);
        FUZZ_VERIFIER(Utf8VersCp1252(texte).size() <= capacite);
        std::vector<uint8_t> ecrit(1 + capacite, 0xAA);
        EcrireChaineCourte(ecrit.data(), capacite, texte);
        FUZZ_VERIFIER(LireChaineCourte(ecrit.data(), capacite) == texte);
        FUZZ_VERIFIER(std::all_of(ecrit.begin() + 1 + ecrit[0], ecrit.end(),
                                  [](uint8_t o) { return o == 0; }));
    }
    return 0;
}
