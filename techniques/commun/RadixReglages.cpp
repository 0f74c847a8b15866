#include "RadixReglages.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"

TRadixSelonReglages::TRadixSelonReglages(float separation)
    : fiche_(FicheCourante), type_(TypeTheme), separation_(separation), reglages_(TChoixTheme::Lire())
{
    std::copy(std::begin(Declinaisons), std::end(Declinaisons), std::begin(declinaisons_));
}

TRadixSelonReglages::TRadixSelonReglages(float separation, const TFicheClient& fiche, const std::string& type)
    : TRadixSelonReglages(separation)
{
    fiche_ = fiche;
    type_ = type;
}

bool TRadixSelonReglages::AJour() const
{
    return (TChoixTheme::Lire().Differences(reglages_) & TChoixTheme::ReglagesDuProgramme()) == 0;
}

bool TRadixSelonReglages::Actualiser()
{
    const TChoixTheme maintenant = TChoixTheme::Lire();
    if ((maintenant.Differences(reglages_) & TChoixTheme::ReglagesDuProgramme()) == 0) return false;
    // Computed aside, the window's chart put back, then only the reference written over it: a
    // failure on the way leaves the window's chart whole.
    double longitudes[28], vitesses[28];
    float cuspides[13], declinaisons[26];
    // The natal glyphs as the chart's computation spreads them, and their count: what a window
    // opened now finds in its chart (the sign ring keeps its glyphs off their radii).
    float angles[std::size(AnglesGlyphes)];
    uint8_t points[std::size(PointsGlyphes)];
    uint8_t nombre = 0;
    {
        const TEtatThemeGarde garde;
        FicheCourante = fiche_;
        TypeTheme = type_;
        CalculerThemeCourant(separation_);
        if (!ThemeCourantCalculable()) return false;
        CopierRadix();
        for (int r = 1; r <= 27; ++r) {
            longitudes[r] = Positions[r][6];
            vitesses[r] = Positions[r][5];
        }
        std::copy(std::begin(CuspidesRadix), std::end(CuspidesRadix), std::begin(cuspides));
        std::copy(std::begin(Declinaisons), std::end(Declinaisons), std::begin(declinaisons));
        std::copy(std::begin(AnglesGlyphes), std::end(AnglesGlyphes), std::begin(angles));
        std::copy(std::begin(PointsGlyphes), std::end(PointsGlyphes), std::begin(points));
        nombre = NbPointsAffiches;
    }
    for (int r = 1; r <= 27; ++r) {
        Positions[r][6] = longitudes[r];
        Positions[r][5] = vitesses[r];
    }
    std::copy(std::begin(cuspides), std::end(cuspides), std::begin(CuspidesRadix));
    std::copy(std::begin(declinaisons), std::end(declinaisons), std::begin(declinaisons_));
    std::copy(std::begin(angles), std::end(angles), std::begin(AnglesGlyphes));
    std::copy(std::begin(points), std::end(points), std::begin(PointsGlyphes));
    NbPointsAffiches = nombre;
    reglages_ = maintenant;
    return true;
}

bool TRadixSelonReglages::ActualiserTheme(void (*copie)())
{
    const TChoixTheme maintenant = TChoixTheme::Lire();
    if ((maintenant.Differences(reglages_) & TChoixTheme::ReglagesDuProgramme()) == 0) return false;
    std::optional<TEtatTheme> theme;
    uint8_t nombre = 0;
    {
        const TEtatThemeGarde garde;
        FicheCourante = fiche_;
        TypeTheme = type_;
        CalculerThemeCourant(separation_);
        if (!ThemeCourantCalculable()) return false;
        if (copie) copie();
        theme = TEtatTheme::Lire();
        nombre = NbPointsAffiches;
    }
    theme->Remettre();
    NbPointsAffiches = nombre;
    std::copy(std::begin(Declinaisons), std::end(Declinaisons), std::begin(declinaisons_));
    reglages_ = maintenant;
    return true;
}
