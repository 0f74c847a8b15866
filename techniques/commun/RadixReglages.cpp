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

std::optional<TRadixSelonReglages::TNatalCalcule> TRadixSelonReglages::CalculerSiPerime(void (*copie)()) const
{
    TChoixTheme maintenant = TChoixTheme::Lire();
    if ((maintenant.Differences(reglages_) & TChoixTheme::ReglagesDuProgramme()) == 0) return std::nullopt;
    // Computed aside, the window's chart put back: a failure on the way leaves it whole.
    const TEtatThemeGarde garde;
    FicheCourante = fiche_;
    TypeTheme = type_;
    CalculerThemeCourant(separation_);
    if (!ThemeCourantCalculable()) return std::nullopt;
    if (copie) copie();
    return TNatalCalcule{TEtatTheme::Lire(), NbPointsAffiches, maintenant};
}

bool TRadixSelonReglages::Actualiser()
{
    const std::optional<TNatalCalcule> natal = CalculerSiPerime(CopierRadix);
    if (!natal) return false;
    // Only the reference is written over the window's chart, with the natal glyphs as the chart's
    // computation spreads them and their count: what a window opened now finds in its chart (the
    // sign ring keeps its glyphs off their radii).
    const TEtatTheme& t = natal->theme;
    for (int r = 1; r <= 27; ++r) {
        Positions[r][6] = t.positions[r][6];
        Positions[r][5] = t.positions[r][5];
    }
    std::copy(std::begin(t.cuspidesRadix), std::end(t.cuspidesRadix), std::begin(CuspidesRadix));
    std::copy(std::begin(t.anglesGlyphes), std::end(t.anglesGlyphes), std::begin(AnglesGlyphes));
    std::copy(std::begin(t.pointsGlyphes), std::end(t.pointsGlyphes), std::begin(PointsGlyphes));
    Placer(*natal);
    return true;
}

bool TRadixSelonReglages::ActualiserTheme(void (*copie)())
{
    const std::optional<TNatalCalcule> natal = CalculerSiPerime(copie);
    if (!natal) return false;
    natal->theme.Remettre();
    Placer(*natal);
    return true;
}

void TRadixSelonReglages::Placer(const TNatalCalcule& natal)
{
    NbPointsAffiches = natal.nombre;
    std::copy(std::begin(natal.theme.declinaisons), std::end(natal.theme.declinaisons), std::begin(declinaisons_));
    reglages_ = natal.reglages;
}
