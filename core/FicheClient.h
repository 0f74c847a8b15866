// The birth record shared by the chart state and every chart file.
// In memory the texts are UTF-8; the 265-byte Windows-1252 layout lives at the file boundary.
#pragma once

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
