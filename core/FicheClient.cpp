/*
 * Converts client and town records to and from fixed-layout bytes, and cuts their texts to what
 * the layout holds. One template each for writing, reading and cutting walks a field table in step
 * with the pointer list from Textes, so entry k of both must mean the same field.
 */
#include "FicheClient.h"

#include "Cp1252.h"
#include "Pascal.h"

// Each offset is the previous one plus its capacity plus one for the length byte: Cle at 37 + 30 +
// 1 puts Date at 68. Comment ends at 184 + 1 + 80 = 265, the record size.
const std::array<TChampFiche, 9> ChampsFicheClient = {{
    {"Nom", 0, 36},
    {"Cle", 37, 30},
    {"Date", 68, 10},
    {"Heure", 79, 8},
    {"Ville", 88, 70},
    {"Lat", 159, 6},
    {"Long", 166, 7},
    {"Fuseau", 174, 9},
    {"Comment", 184, 80},
}};

// Here Cle comes last, ending at 151 + 1 + 30 = 182.
const std::array<TChampFiche, 7> ChampsFicheVille = {{
    {"Ville", 0, 70},
    {"Region", 71, 30},
    {"Lat", 102, 6},
    {"Long", 109, 7},
    {"Code", 117, 2},
    {"Fuseau", 120, 30},
    {"Cle", 151, 30},
}};

namespace {

// The fields of a record in the order of its table above.
std::array<std::string*, 9> Textes(TFicheClient& f)
{
    // All the pointers have one type, so the compiler cannot catch a swapped pair. They point into
    // f and last only as long as it does.
    return {&f.Nom, &f.Cle, &f.Date, &f.Heure, &f.Ville, &f.Lat, &f.Long, &f.Fuseau, &f.Comment};
}
std::array<std::string*, 7> Textes(TFicheVille& f)
{
    return {&f.Ville, &f.Region, &f.Lat, &f.Long, &f.Code, &f.Fuseau, &f.Cle};
}

template <typename Fiche, size_t N>
void Ecrire(const Fiche& fiche, const std::array<TChampFiche, N>& champs, uint8_t* destination)
{
    // Textes needs a modifiable record, hence the copy.
    Fiche copie = fiche;
    const auto textes = Textes(copie);
    for (size_t k = 0; k < N; ++k)
        EcrireChaineCourte(destination + champs[k].decalage, champs[k].capacite, *textes[k]);
}

template <typename Fiche, size_t N>
Fiche Lire(const std::array<TChampFiche, N>& champs, const uint8_t* source)
{
    Fiche fiche;
    const auto textes = Textes(fiche);
    for (size_t k = 0; k < N; ++k)
        *textes[k] = LireChaineCourte(source + champs[k].decalage, champs[k].capacite);
    return fiche;
}

template <typename Fiche, size_t N>
Fiche Couper(Fiche fiche, const std::array<TChampFiche, N>& champs)
{
    const auto textes = Textes(fiche);
    // Copy counts from 1, as in Pascal.
    for (size_t k = 0; k < N; ++k) *textes[k] = Copy(*textes[k], 1, champs[k].capacite);
    return fiche;
}

}  // namespace

void EcrireFicheClient(const TFicheClient& fiche, uint8_t* destination)
{
    Ecrire(fiche, ChampsFicheClient, destination);
}

TFicheClient LireFicheClient(const uint8_t* source)
{
    return Lire<TFicheClient>(ChampsFicheClient, source);
}

TOctetsFicheClient FicheClientVersOctets(const TFicheClient& fiche)
{
    TOctetsFicheClient octets{};
    EcrireFicheClient(fiche, octets.data());
    return octets;
}

TFicheVille LireFicheVille(const uint8_t* source) { return Lire<TFicheVille>(ChampsFicheVille, source); }

TFicheClient CouperFicheClient(TFicheClient fiche) { return Couper(std::move(fiche), ChampsFicheClient); }
TFicheVille CouperFicheVille(TFicheVille fiche) { return Couper(std::move(fiche), ChampsFicheVille); }
