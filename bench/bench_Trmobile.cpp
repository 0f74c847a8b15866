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
    // 787, the wheel, its aspect lines and grid drawn once (held at 1.1 times: the wheel drawn
    // twice makes 965); instructions under callgrind (brief run): 307.8 M for the first step, 528.7
    // times the calls it needs, and 271.3 M for the next. The code of 16 December (991c49eb) took
    // 127.1 M and 138.6 M for the same steps (767 primitives). The degree labels' search for their
    // places, placed together beside their own glyphs before any is written
    // (EcrireDegresLibresTrMobile), took 48.4 M of the first step then, 246.7 M now: it had grown
    // to 637 M (703.8 M the step) before its gaps, reaches and distances were compared by their
    // exact squares and the glyphs a place is weighed against kept to those within its reach. Of
    // what is left, 122.8 M is its search about a glyph crowded by lines, which tries every pixel
    // within four of a label's heights of it (ParcourirPlacesPresDeSonGlyphe); the labels moved
    // aside for another search again, 80.6 M with that search's share. Of the tests of places
    // against what the surface shows (glyphs' included), 40.7 M of the step go to whether a place
    // stands inside one of the wheel's filled discs, a point in a polygon of many sides.
    banc::TPlancher plancher = banc::AvecSeconde(banc::Plafonds(1.3 * 42, 1.1 * 787, 1.1 * 307.8e6, 1.1 * 528.7),
                                                 1.3 * 42, 1.1 * 271.3e6);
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
