// The Ptolemaic directions table with every point, aspect and both kinds, ages 0 to 90, against
// the bare cost of the ephemeris calls its datings make and of those they need (see
// bench/Rejeu.h).
#include <benchmark/benchmark.h>

#include "bench/Rejeu.h"
#include "core/Datatp.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/directions/DirMundo.h"
#include "tests/support/ThemeEssai.h"

namespace {

TThemeDirMundo PreparerDirMundo(TSelectionDirMundo& s)
{
    PreparerCalculTheme({"Equinoxe,Test", "", "20/03/2000", "07h35m00", "Greenwich", "51.29", "000.00", "0", ""});
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    RemplirTermesCourants();
    for (int p : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15}) s.Dirigees[p] = s.Natales[p] = true;
    for (bool& a : s.Aspects) a = true;
    s.Debut = 0;
    s.FinPlus1 = 91;
    s.DansLeMonde = s.DansLeZodiaque = true;
    return ThemeDirMundoCourant();
}

void DirectionsPtolemeennes(benchmark::State& etat)
{
    banc::DossierProgramme("dirmundo");
    TSelectionDirMundo s;
    const TThemeDirMundo t = PreparerDirMundo(s);
    banc::Comparer(etat, [&] { benchmark::DoNotOptimize(CalculerDirections(t, s).size()); }, [] {
        // Positions asked: 3,980, every arc dated by the Sun's day; pressed again, the memo gives
        // back every one (none asked of the library).
        banc::TPlancher p = banc::AvecSeconde(banc::Plafonds(1.3 * 13522), 0);
        p.demandeesMax = 1.1 * 3980;
        return p;
    }());
}
BENCHMARK(DirectionsPtolemeennes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
