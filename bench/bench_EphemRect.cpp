// The harmonic transit graph ("Transits harmoniques") as a user draws it: the window made through
// the program's registry, every natal point ticked, the ninth harmonic with the exact conjunctions'
// marks, "Paramètres" chosen and "Calculer" pressed with the mouse, over each of its four spans
// that mark conjunctions (three months and a year with every transiting body, five and ten years
// with the bodies from Jupiter on), against the bare cost of the library calls it makes and needs
// (see bench/Rejeu.h). The marks come from the one scan, every body of a day sampled before the
// next day: taken body after body over all the days, each call fell at a new instant and the
// library worked out its nutation again (ten years: 1.9 times the instructions).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "app/Fenetres.h"
#include "bench/Rejeu.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "techniques/transits/Ephem_Rect.h"
#include "tests/support/ThemeEssai.h"

namespace {

// One span's case: its button, the transiting bodies' items ticked (all of them in the full run,
// two in the test suite's brief one), and its ceilings in each run: library calls, instructions
// (1.1 times the figure measured), instructions for each instruction of the replay of the calls
// needed.
struct TCasEphemRect {
    const char* nom;
    int etendue;
    std::vector<int> transits, transitsBref;
    double appels, instructions, rapport;
    double appelsBref, instructionsBref, rapportBref;
    // The brief run's second press, the memo as the first left it: its library calls (the graph's
    // transforms and the chart's houses; every position comes back from the memo) and instructions.
    double appelsSecondeBref, instructionsSecondeBref;
};

const std::vector<int> TousLesTransits = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::vector<int> TransitsLents = {4, 5, 6, 7, 8, 9, 10, 11};

// Measured under callgrind (the brief run's, by bench/RapportsCallgrind.py) and by the calls'
// counters; the full run's instructions are those of one "Calculer" of the same graph. Pressed
// again, three months cost 0.80 of their first press, a year 0.54, five years 0.23, ten 0.17; with
// the positions never taken back from the memo, 1.00 to 1.04, past every second press's ceiling.
// The brief run's ratios are held at 1.1 times what they measure over three months and a year,
// at 1.05 times over five and ten years, where the library's share leaves the program's own work
// little weight: the transits' curves drawn twice take the ratios to 5.41, 2.30, 1.385 and 1.285
// (from 4.88, 2.00, 1.279 and 1.192), past each ceiling.
const TCasEphemRect CasEphemRect[] = {
    {"3 mois", 0, TousLesTransits, {1, 4}, 1.1 * 1593, 1.1 * 124e6, 3.8, 1.1 * 194, 1.1 * 55.2e6, 1.1 * 4.883, 0, 1.1 * 44.0e6},
    {"1 an", 1, TousLesTransits, {1, 4}, 1.1 * 6236, 1.1 * 340e6, 2.3, 1.1 * 828, 1.1 * 100.6e6, 1.1 * 2.002, 0, 1.1 * 54.5e6},
    {"5 ans", 2, TransitsLents, {4, 5}, 1.1 * 22154, 1.1 * 955e6, 1.6, 1.1 * 3780, 1.1 * 275.0e6, 1.05 * 1.279, 1.1 * 100,
     1.1 * 63.8e6},
    {"10 ans", 3, TransitsLents, {4, 5}, 1.1 * 44264, 1.1 * 1829e6, 1.4, 1.1 * 7526, 1.1 * 505.4e6, 1.05 * 1.192, 1.1 * 904,
     1.1 * 84.7e6},
};

void TransitsHarmoniques(benchmark::State& etat)
{
    const TCasEphemRect& k = CasEphemRect[etat.range(0)];
    etat.SetLabel(k.nom);
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    banc::DossierProgramme("transits-harmoniques");
    banc::PreparerThemeBanc(SeparationGlyphes(7));
    const std::unique_ptr<QWidget> w(CreerFenetreEnregistree("TFormEphemRect", nullptr));
    auto* fenetre = dynamic_cast<TFormEphemRect*>(w.get());
    if (!fenetre) {
        banc::Echouer(etat, "les transits harmoniques ne s'ouvrent pas");
        return;
    }
    // The parameters as a user sets them: "Tout" for the natal points, the bodies ticked, the
    // ninth harmonic, the conjunctions' glyphs, the span and its first day.
    banc::Cliquer(fenetre->BitBtnSelectAll);
    for (int i : banc::Bref() ? k.transitsBref : k.transits) fenetre->CheckListTransit->item(i)->setCheckState(Qt::Checked);
    fenetre->CheckListOptions->item(1)->setCheckState(Qt::Checked);
    fenetre->ComboEchelle->setCurrentIndex(8);
    fenetre->RadioGroupEtendue[k.etendue]->click();
    fenetre->MaskEditDate->setText("01.01.2025");
    QApplication::processEvents();
    banc::TPlancher plancher = banc::Bref() ? banc::Plafonds(k.appelsBref, 0, k.instructionsBref)
                                            : banc::Plafonds(k.appels, 0, k.instructions);
    plancher.rapportMax = banc::Bref() ? k.rapportBref : k.rapport;
    // The full run's second press is measured, under its first press's call ceiling alone.
    plancher = banc::Bref() ? banc::AvecSeconde(plancher, k.appelsSecondeBref, k.instructionsSecondeBref)
                            : banc::AvecSeconde(plancher, k.appels);
    banc::Comparer(
        etat,
        [&] {
            fenetre->Paramtres1->trigger();
            banc::Cliquer(fenetre->BtnCalculer);
        },
        plancher);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!fenetre->GrapheCalcule) {
        banc::Echouer(etat, "le bouton « Calculer » n'a rien tracé");
    }
}
BENCHMARK(TransitsHarmoniques)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
