// The world maps of the astrocartography and relocation windows: the map and city files, the
// plate carrée projection with its inverse, the global frame and the detailed regions.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Varglob.h"

// A vertex of "vmap4.map" / "map1.car": code >= 1000 starts a polyline of colour code div 1000.
struct TPointCarte {
    int16_t Code;
    int16_t Latitude;   // arc minutes, north positive
    int16_t Longitude;  // arc minutes, east positive
};

// A city of "LocCities.dta" / "Cities.dta".
struct TVilleCarte {
    std::string Nom;    // at most 21 characters, UTF-8 in memory
    int16_t Latitude;
    int16_t Longitude;
};

// Whole files; an unreadable file throws std::runtime_error naming it.
std::vector<TPointCarte> LireFichierCarte(const std::string& chemin);
std::vector<TVilleCarte> LireFichierVilles(const std::string& chemin);

// The land of a map as blocks of `maille` pixels inside `cadre`, each holding some: the coast arcs
// (colour index 6; an arc two countries share is a border) chained end to start into rings, each
// closed (a ring cut at the date line along the map's edge), filled even-odd so that inland seas
// stay water, through `projeter` (latitude, longitude in arc minutes to the picture). Blocks of
// one row that touch come as one rectangle.
std::vector<QRect> TerresCarte(const std::vector<TPointCarte>& carte,
                               const std::function<QPoint(int latitude, int longitude)>& projeter, QRect cadre,
                               int maille);

// Pen colour of a colour index. Index 7 depends on the destination (white on paper); a black
// and white print draws every line black. Indexes outside the table are drawn black.
TColor CouleurTraitCarte(int indice, bool carteDetaillee, bool surImprimante, bool impressionCouleur);

int32_t TransformeLong(double x, int32_t Milieu, double y);
int32_t TransformeLat(double x, int32_t Milieu, double y);

// The frame of the global map on an image of Wi x Hi pixels.
struct TCadreGlobal {
    int32_t Largeur, Hauteur, xc, x0, y0, yc;
    double PPDLong, PPDLat;
};
TCadreGlobal CalculerCadreGlobal(int32_t Wi, int32_t Hi);
int32_t Reduire(int32_t p, int32_t p0, int32_t Largeur);
// Mouse position back to degrees (longitude east, latitude north).
void InverseGlobal(const TCadreGlobal& cadre, double X, double Y, double& longitude, double& latitude);

// The detailed regions (index 0 to 12 of the region choice) in degrees.
struct TSecteur {
    const char* Libelle;
    float LatMini, LatMaxi, LongMini, LongMaxi;
    double FacteurLargeur;  // frame width as a multiple of the image height
};
extern const TSecteur Secteurs[13];
// Region 12 is centred on the birth place (whole degrees), its latitude band kept inside ±70°;
// its longitudes may run past ±180° (a window across the date line).
TSecteur SecteurCentre(int32_t latitudeNatale, int32_t longitudeNatale);

struct TCadreDetail {
    int32_t x0, y0, Largeur, Hauteur, xG, yE;
    double PPDLong, PPDLat;
    float LatMini, LatMaxi, LongMini, LongMaxi;  // degrees
};
TCadreDetail CalculerCadreDetail(const TSecteur& secteur, int32_t Wi, int32_t Hi);
void InverseDetail(const TCadreDetail& cadre, double X, double Y, double& longitude, double& latitude);

// Where a map's labels may still go: the boxes already holding one, within the map's zone. A
// label is tried at its places in turn and takes the first that is free, so that no two labels of
// a map share ink, as a printed map keeps them.
class TPlaceurEtiquettes {
public:
    TPlaceurEtiquettes() = default;
    // An empty zone bounds nothing.
    explicit TPlaceurEtiquettes(const QRect& zone) : Zone(zone) {}
    bool Libre(const QRect& boite) const;
    void Reserver(const QRect& boite) { Occupees.push_back(boite); }
    // Whether a box leaves every town name placed so far whole: what a label that finds no free
    // place must still keep clear of, since a map's names are its reading.
    bool HorsNoms(const QRect& boite) const;

    QRect Zone;
    std::vector<QRect> Occupees;
    // City names placed but not yet written: a map writes them last, over its lines.
    struct TNom {
        QRect Boite;
        QString Texte;
        QString Police;
        int Taille;
        // The other places beside its dot, in the order tried, should a line drawn since run
        // under the one chosen.
        std::vector<QRect> Autres;
    };
    std::vector<TNom> NomsEnAttente;
};

class TCanvas;
// A city's name beside its dot at (x, y), in the canvas's font: `decalage` pixels right of the dot
// with its top at yTexte, else as far left of it, above or below it (left first when
// `aGaucheDAbord`), two screen pixels clear of every other name; a name with no free place is left
// out. The name is only reserved: the map
// writes it with EcrireNomsVilles once its lines are drawn.
void PlacerNomsVilles(TCanvas& c, TPlaceurEtiquettes& placeur, int x, int y, int decalage, int yTexte,
                      const QString& nom, bool aGaucheDAbord);
// The names placed so far, each at the first of its places where no line drawn since runs under
// it (on a surface that remembers what it shows); a name whose every place a line crosses keeps
// its own and is written on a halo of the map's colour `fond` (bsHalo), never left out: at another
// of its places where the halo reaches no other name, if one is free. A name moved keeps the other
// names the same white about it as its first place did. The names on halos are
// written first, so that a halo never blanks the letters of a name written clear.
void EcrireNomsVilles(TCanvas& c, TPlaceurEtiquettes& placeur, TColor fond);
