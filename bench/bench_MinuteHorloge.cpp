// The live clock's minute with fifteen chart windows open in the main window's frame (maximised, as
// they open): the clock started, each window's minute timer fires, and each window computes its
// chart again at the clock's minute and takes it, whole (what a failure would give back kept before
// its drawing). The clock's minute alternates between two instants so that each run computes new
// charts. Against the bare library calls the charts need (see bench/Rejeu.h), under ceilings on the
// calls, the primitives drawn and the instructions: a window drawn twice in its minute fails.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QRect>
#include <QTime>
#include <QTimer>
#include <QTimerEvent>

#include <memory>
#include <vector>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "bench/FenetresBanc.h"
#include "bench/Rejeu.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "tests/support/HorlogeFixe.h"

namespace {

void MinuteHorlogeQuinzeFenetres(benchmark::State& etat)
{
    auto principale = banc::OuvrirFenetresTheme("minute-horloge", 15);
    const std::vector<TFormAffSmpl*> fenetres = FenetresTheme();
    principale->DemarrerHorloge();
    bool minute = false;
    bool tourne = !HorlogeArretee;
    banc::Comparer(etat, [&] {
        minute = !minute;
        FixerHorloge(QDateTime(QDate(2026, 3, 10), minute ? QTime(10, 31) : QTime(16, 45)));
        // The minute passes for every window at once: each one's timer, as the event loop gives it.
        for (TFormAffSmpl* f : fenetres) {
            QTimerEvent e(f->Timer2->timerId());
            QCoreApplication::sendEvent(f->Timer2, &e);
        }
        QCoreApplication::sendPostedEvents();
        tourne = tourne && !HorlogeArretee;
    },
    // Calls into the library: 593 a minute (every call that enters it for the three records' charts
    // at the new minute, the core's memo giving their places back to the windows after the third:
    // 173 positions computed); primitives: 14,730, each
    // window's drawing once; instructions under callgrind (brief run): 1,270.4 million, as many as
    // before each window kept what its redraw changes through the one undo of a failed redraw.
    banc::Plafonds(1.3 * 593, 1.3 * 14730, 1.1 * 1270.4e6));
    FixerHorloge({});
    TFormAffSmpl::ArreterHorlogeThemes();
    principale.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (fenetres.size() != 15 || !tourne) banc::Echouer(etat, "l'horloge s'est arrêtée ou les 15 fenêtres n'étaient pas ouvertes");
}
BENCHMARK(MinuteHorlogeQuinzeFenetres)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
