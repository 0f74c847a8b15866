// A computation started from any window runs as fast as on a clean processor state. Painting a
// window (Qt fills its background with 256-bit instructions) leaves the upper halves of the wide
// vector registers in use, and until they are cleared every legacy SSE instruction of the
// ephemeris library and of ours pays a false dependency: a search started from a window ran three
// to five times slower than the same search in a fresh process.
//
// Over the window registry: each window is opened on a natal chart and painted, and right after
// the painting the same month of exact transits is computed twice, once as the window leaves the
// processor and once on registers cleared by hand (in alternating order), each from an empty memo
// of positions and at instants the library has not met yet. The thread's CPU time of each is kept;
// the medians over the windows must agree within 20 %.
#include <gtest/gtest.h>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "core/Ephemeride.h"
#include "core/FonctionCalendrier.h"
#include "core/GardeTheme.h"
#include "core/Messages.h"
#include "core/RegistresLarges.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "platform/Aide.h"
#include "techniques/transits/Translst.h"
#include "tests/app/PrincipaleEssai.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <ctime>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

const TFicheClient NatalRegistres = {"Durand,Claire", "", "14/07/1975", "06h45m00", "Lyon",
                                     "45.45",         "4.51", "1.00.00", ""};

double TempsFil()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class RegistresLarges : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = PreparerPrincipaleEssai("registres", avant);
        InstallerOuvreurAide([](const QUrl&) { return true; });
        InstallerSaisieTexte([](const std::string&, const std::string&, std::string&) { return true; });
        // A box run inside a window's creation is answered "Annuler".
        QObject::connect(&modales, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->close();
            }
        });
        modales.start(30);
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(f->FormCreate());
        f->resize(1366, 768);
        for (QWidget* w : QApplication::topLevelWidgets()) depart.insert(w);
        ASSERT_NE(OuvrirThemeEssai(*f, NatalRegistres), nullptr);
        CopierRadix();
    }
    void TearDown() override
    {
        modales.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.reset();
        InstallerSaisieTexte(nullptr);
        InstallerOuvreurAide(nullptr);
        TerminerPrincipaleEssai(dossier, avant);
    }

    // A month of the ten planets, day by day, from a start no earlier sample used, as an
    // ephemeris computes them: the thread's CPU time.
    double MoisDePositions()
    {
        const TEtatThemeGarde garde;
        OublierPositionsCalculees();
        debut += 31.37;
        const double t0 = TempsFil();
        for (int jour = 0; jour < 30; ++jour) {
            CalculerPlanetes(1, JdUTVersJdTT(debut + jour));
            somme += Positions[1][1];
        }
        return TempsFil() - t0;
    }

    fs::path dossier;
    std::string avant;
    QTimer modales;
    std::unique_ptr<TMainForm> f;
    std::set<QWidget*> depart;
    double debut = DateVersJd(1, 1, 2025, 0);
    double somme = 0;
};

TEST_F(RegistresLarges, ComputationsRunAtFullSpeedRightAfterEveryWindow)
{
    const bool lisible = EtatRegistresLisible();
    std::vector<double> commeLaisse, nettoye;
    int fenetres = 0;
    for (const std::string& classe : FenetresEnregistrees()) {
        if (classe == "TFormAffSmpl") continue;
        CreerFenetreEnregistree(classe, f.get());
        QCoreApplication::processEvents();
        std::vector<QWidget*> ouvertes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w) && w->isVisible()) ouvertes.push_back(w);
        // A window the user sees is painted; the computation starts from the state it leaves.
        auto peindre = [&] {
            for (QWidget* w : ouvertes) w->grab();
            if (ouvertes.empty()) f->grab();
        };
        // Alternating which sample comes first cancels whatever the first one pays for the caches
        // the painting emptied. Where the processor says a window left the registers clean, there
        // is nothing to compare.
        double laisse = 0, propre = 0;
        bool occupes = true;
        for (int tour = 0; tour < 2; ++tour) {
            peindre();
            if ((fenetres + tour) % 2 == 0) {
                occupes = !lisible || RegistresLargesOccupes();
                laisse = MoisDePositions();
            } else {
                LibererRegistresLarges();
                propre = MoisDePositions();
            }
        }
        ++fenetres;
        if (occupes) {
            commeLaisse.push_back(laisse);
            nettoye.push_back(propre);
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!depart.count(w) && w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffacerMessagesEnregistres();
    }
    ASSERT_GT(fenetres, 50);
    // The medians mean something only where painting leaves the registers in use often enough.
    // Some processors (AMD's among them) report them clean after every window: no window can then
    // slow a computation down this way, and there is nothing to compare.
    if (commeLaisse.size() < 15u)
        GTEST_SKIP() << "only " << commeLaisse.size() << " of " << fenetres
                     << " windows left the wide registers in use on this processor";
    const double laisse = Mediane(commeLaisse), propre = Mediane(nettoye);
    std::printf("[ mesure ] %d windows, %zu left the wide registers in use: a month of positions %.3f ms "
                "after them, %.3f ms on cleared registers (%.2fx)\n",
                fenetres, commeLaisse.size(), laisse * 1e3, propre * 1e3, laisse / propre);
    EXPECT_LE(laisse, 1.2 * propre) << "a month of positions costs " << laisse / propre
                                    << " times more right after a window than on cleared registers";
    EXPECT_NE(somme, 0);
}

}  // namespace
