// The birth record shared by the chart state and every chart file.
// In memory the texts are UTF-8; the 265-byte Windows-1252 layout lives at the file boundary.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct TFicheClient {
    std::string Nom;      // 36: "Surname,Firstname"
    std::string Cle;      // 30: search key, sort key of chart files
    std::string Date;     // 10: DD/MM/YYYY
    std::string Heure;    // 8:  HHhMMmSS
    std::string Ville;    // 70
    std::string Lat;      // 6:  DD.MM, '-' for south
    std::string Long;     // 7:  DDD.MM, '-' for west
    std::string Fuseau;   // 9:  [-]H.MM.SS, hours east of Greenwich
    std::string Comment;  // 80

    bool operator==(const TFicheClient&) const = default;
};

// The fields in the order every list of records shows them, one column each.
constexpr std::array<std::string TFicheClient::*, 9> ColonnesFicheClient = {
    &TFicheClient::Nom,  &TFicheClient::Date,   &TFicheClient::Heure,   &TFicheClient::Ville, &TFicheClient::Lat,
    &TFicheClient::Long, &TFicheClient::Fuseau, &TFicheClient::Comment, &TFicheClient::Cle};

// The atlas record of the per-country town files.
struct TFicheVille {
    std::string Ville;   // 70
    std::string Region;  // 30
    std::string Lat;     // 6
    std::string Long;    // 7
    std::string Code;    // 2
    std::string Fuseau;  // 30: zone name in the zone database
    std::string Cle;     // 30: search key, sort key of the atlas file

    bool operator==(const TFicheVille&) const = default;
};

// ---- The records as bytes ----------------------------------------------------------------------
// Each text is a Pascal short string (a length byte, then its capacity in Windows-1252 bytes),
// the fields one after the other without padding. Writing cuts a text to its capacity in
// characters and writes the bytes after its length as zeros; reading ignores them.

constexpr size_t TailleFicheClient = 265;
constexpr size_t TailleFicheVille = 182;

using TOctetsFicheClient = std::array<uint8_t, TailleFicheClient>;

// Place of one field in its record.
struct TChampFiche {
    const char* nom;
    size_t decalage;  // of the length byte
    size_t capacite;  // characters
};
// In record order: Nom, Cle, Date, Heure, Ville, Lat, Long, Fuseau, Comment.
extern const std::array<TChampFiche, 9> ChampsFicheClient;
// In record order: Ville, Region, Lat, Long, Code, Fuseau, Cle.
extern const std::array<TChampFiche, 7> ChampsFicheVille;

void EcrireFicheClient(const TFicheClient& fiche, uint8_t* destination);  // 265 bytes
TFicheClient LireFicheClient(const uint8_t* source);                       // 265 bytes
TOctetsFicheClient FicheClientVersOctets(const TFicheClient& fiche);

TFicheVille LireFicheVille(const uint8_t* source);                       // 182 bytes

// The record as it will be once stored: every text cut to its capacity in characters.
TFicheClient CouperFicheClient(TFicheClient fiche);
TFicheVille CouperFicheVille(TFicheVille fiche);
