// The greatest elongations of Mercury and Venus ("Elongations maximales", ten years from the year
// typed) as a user lists them: the ephemerides window made through the program's registry, the
// kind chosen, the year typed and "Calculer" pressed with the mouse, against the bare cost of the
// library calls it makes and needs (see bench/Rejeu.h). The list samples the Sun, Mercury and
// Venus together every nine days, their speeds giving the elongations' rates, and refines each
// maximum: a rate taken from places a minute either side of each day, each at an instant of its
// own, cost 23,000 positions and 31,000 transforms for the same 75 rows.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "tests/support/ThemeEssai.h"

namespace {

// The ceilings, 1.1 times the figures measured (the instructions under callgrind, by
// bench/RapportsCallgrind.py: 214.7 M, 1.51 times the replay of the calls needed): library calls
// and instructions of one list, and its instructions for each instruction of that replay, held at
// 1.03 times: the scan of the ten years made twice, its second pass read from the memo, costs
// only 4.4 % more (224.2 M, 1.577 times the replay).
constexpr double AppelsElongationsMax = 1.1 * 2772;
constexpr double InstructionsElongationsMax = 1.1 * 214.7e6;
constexpr double RapportElongationsMax = 1.03 * 1.511;

void ElongationsMaximales(benchmark::State& etat)
{
    banc::DossierProgramme("elongations");
    PreparerCalculTheme({"Durand, Claire", "DURANDCLAIRE", "14/07/1975", "06h45m00", "Lyon", "45.45", "4.51",
                         "1.00.00", ""});
    CalculerThemeCourant(SeparationGlyphes(7));
    CopierRadix();
    const std::unique_ptr<QWidget> w(CreerFenetreEnregistree("TFormEphemerides", nullptr));
    auto* fenetre = dynamic_cast<TFormEphemerides*>(w.get());
    if (!fenetre) {
        etat.SkipWithError("les éphémérides ne s'ouvrent pas");
        ++banc::echecsRapports;
        return;
    }
    fenetre->GroupeEvenements->button(TFormEphemerides::Elongations)->click();
    fenetre->SpinEditAnnee->setValue(2024);
    fenetre->show();
    QApplication::processEvents();
    banc::TPlancher plancher = banc::Plafonds(AppelsElongationsMax, 0, InstructionsElongationsMax);
    plancher.rapportMax = RapportElongationsMax;
    banc::Comparer(etat, [&] { banc::Cliquer(fenetre->ButtonCalculer); }, plancher);
    etat.counters["lignes"] = fenetre->NewGrid->RowCount();
    if (fenetre->NewGrid->RowCount() == 0) {
        etat.SkipWithError("le bouton « Calculer » n'a rien listé");
        ++banc::echecsRapports;
    }
}
BENCHMARK(ElongationsMaximales)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
