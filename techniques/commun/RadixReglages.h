// A technique window's natal reference (columns 6 and 5 of the position table, the natal cusps
// CuspidesRadix, the natal declinations) follows the program's settings: it is computed again from
// the record the window opened on, under the house system, nodes, Black Moon and points the
// settings hold at the window's next action, so that a window opened before "Appliquer" and one
// opened after show the same natal chart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/FicheClient.h"
#include "core/GardeTheme.h"

class TRadixSelonReglages {
public:
    // At the window's creation, on the chart its command computed and copied as the reference:
    // the record, its kind and the settings it was computed under; `separation` (radians) is the
    // command's glyph separation.
    explicit TRadixSelonReglages(float separation);
    // The same for a window whose chart no longer names the natal record as it is created (a
    // return's dialog has written the return into it): the record and kind of the natal chart.
    TRadixSelonReglages(float separation, const TFicheClient& fiche, const std::string& type);

    // At the start of each of the window's computations, on its chart lent to the tables: when the
    // program's settings differ from those the reference was computed under, computes the natal
    // chart again and puts its reference columns, cusps and declinations in place, every other
    // table as it was. True when it did. A failed library call stops it before anything changed.
    bool Actualiser();
    // The same for a window whose own chart is the natal one (column 1, its cusps and angles):
    // when the program's settings differ from those it was computed under, the whole chart
    // computed again from its record as the window's command computes it, `copie` making the
    // command's reference copy, and put in place of the window's chart. True when it did; a failed
    // library call stops it, its box shown, before anything changed.
    bool ActualiserTheme(void (*copie)());
    // True while the settings are those the reference was computed under.
    bool AJour() const;

    // The natal declinations of points 1 to 25 (index 0 unused), as the reference was last computed.
    const float* DeclinaisonsNatales() const { return declinaisons_; }
    const TFicheClient& Fiche() const { return fiche_; }

private:
    // The natal chart computed again aside, the glyph count its computation left and the settings
    // it was computed under.
    struct TNatalCalcule {
        TEtatTheme theme;
        uint8_t nombre;
        TChoixTheme reglages;
    };
    // When the settings differ from those the reference was computed under: the natal chart
    // computed from the record under them, `copie` making the reference copy, every table put back
    // as it was. Nothing when they are the same, or when the library could not compute the chart.
    std::optional<TNatalCalcule> CalculerSiPerime(void (*copie)()) const;
    // What both kinds of update keep: the glyph count, the natal declinations, the settings.
    void Placer(const TNatalCalcule& natal);

    TFicheClient fiche_;
    std::string type_;
    float separation_;
    TChoixTheme reglages_;
    float declinaisons_[26] = {};
};
