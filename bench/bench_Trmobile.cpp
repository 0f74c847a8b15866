// "Transits mobiles" stepped as a user steps it: the window opened through the program's registry
// at a moment an exact-transit row hands it (18.12.2026 10h35, as that list opens it), at 1366 x
// 768, then "+ 1 j" pressed with the mouse and the window painted. A run presses the first step of
// a window just opened (each run opens its own, outside its measure); the second press is the
// step after it, on the same window. Against the bare library calls the step needs (see
// bench/Rejeu.h), under ceilings on the calls, the primitives drawn and the instructions of both.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QRect>

#include <any>
#include <memory>

#include "app/Fenetres.h"
#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "platform/Bureau.h"
#include "techniques/transits/Trmobile.h"
#include "tests/support/ThemeEssai.h"

namespace {

void PasTransitsMobiles(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    banc::DossierProgramme("transits-mobiles");
    banc::PreparerThemeBanc(SeparationGlyphes(7));
    std::unique_ptr<QWidget> ouverte;
    TFormTRMobile* fenetre = nullptr;
    // Calls into the library: 42 a step (the new day's sky and its houses, each once); primitives:
    // 799, the wheel, its aspect lines and grid drawn once (held at 1.1 times: the wheel drawn
    // twice makes 1506); instructions under callgrind (brief run): 107.9 M for the first step,
    // 185.3 times the calls it needs, and 115.6 M for the next. The code of 16 December (991c49eb)
    // took 127.1 M and 138.6 M for the same steps (767 primitives). Each ring's glyph is placed
    // with its degree (PlacerUniteTrMobile, 59.2 M of the first step, 53.6 M of it the natal
    // ring's glyphs tried along a ring crowded by the cusp lines and the transits' pointers, 20.3 M
    // the places asked of the surface); the degrees found so stand there at once, and the search
    // that places the others together (EcrireDegresLibresTrMobile, 11.8 M) is left the cusps'
    // degrees and those of the glyphs that found no room for theirs. That search placed every
    // label before, 246.7 M of 307.8 M.
    banc::TPlancher plancher = banc::AvecSeconde(banc::Plafonds(1.3 * 42, 1.1 * 799, 1.1 * 107.9e6, 1.1 * 185.3),
                                                 1.3 * 42, 1.1 * 115.6e6);
    plancher.avant = [&] {
        ouverte.reset();
        ouverte.reset(CreerFenetreEnregistree("TFormTRMobile", nullptr,
                                              std::any(TMomentListeTransits{QStringLiteral("18.12.2026"),
                                                                            QStringLiteral("10h35"), 0})));
        fenetre = dynamic_cast<TFormTRMobile*>(ouverte.get());
        QApplication::processEvents();
    };
    bool pressee = false;
    banc::Comparer(
        etat,
        [&] {
            if (!fenetre) return;
            banc::Cliquer(fenetre->BtnPlus1);
            QApplication::processEvents();
            pressee = true;
        },
        plancher);
    ouverte.reset();
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!pressee) banc::Echouer(etat, "« Transits mobiles » ne s'ouvre pas");
}
BENCHMARK(PasTransitsMobiles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
