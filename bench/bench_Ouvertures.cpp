// Windows opened as a user's menu command opens them, made through the program's registry at
// 1366 x 768, against the bare cost of the library calls they make and of those they need (see
// bench/Rejeu.h): the world map (the lines of every body, their glyphs, the land and the parans
// panel placed clear of them), the cosmogram (its dial, rings and midpoint tree) and the solar
// return (its dialog answered, the bi-wheel and the separate wheel with their labels).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Fenetres.h"
#include "bench/Rejeu.h"
#include "core/Fichiers.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Bureau.h"
#include "platform/CanvasEncombrement.h"
#include "platform/CanvasEspion.h"
#include "platform/Image.h"
#include "techniques/returns/DataRS.h"
#include "tests/support/ThemeEssai.h"

namespace {

// The most names the world map's opening may write on a halo: 1.3 times what one drawing of the
// map writes on this chart (189; 12,525 primitives in all, under the ceiling on traces). The map
// was once drawn twice while the window opened, the second time after placing the parans panel.
constexpr double HalosCarteDuMondeMax = 1.3 * 189;

void OuvrirCarteDuMonde(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme("carte-du-monde");
    // The maps and towns the window reads, from the program's resources.
    for (const char* nom : {"vmap4.map", "LocCities.dta", "map1.car", "Cities.dta"})
        std::filesystem::copy_file(DossierRessources() / nom, dossier + nom,
                                   std::filesystem::copy_options::overwrite_existing);
    PreparerCalculTheme({"Carte, Essai", "", "07/09/1971", "04h12m00", "Paris", "48.52", "002.20", "0", ""});
    CalculerThemeCourant(0.14835298f);
    CopierRadix();
    bool ouverte = false;
    double halos = 0;
    banc::Comparer(etat, [&] {
        halos = 0;
        InstallerEspionCanvas([&](const TCanvas&, const TTrace& t) {
            if (t.Type == TTypeTrace::Texte && t.Brush.Style == bsHalo) ++halos;
        });
        const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormCartog", nullptr));
        InstallerEspionCanvas({});
        ouverte = fenetre != nullptr;
        benchmark::DoNotOptimize(fenetre.get());
    // Instructions under callgrind (brief run): 301.5 M, 86.9 times the calls it needs.
    }, banc::Plafonds(1.3 * 127, 1.3 * 12525, 1.1 * 301.5e6, 1.1 * 86.9));
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    etat.counters["halos"] = halos;
    if (!ouverte) {
        banc::Echouer(etat, "la carte du monde ne s'ouvre pas");
    } else if (halos > HalosCarteDuMondeMax) {
        banc::Echouer(etat, "noms sur un halo à l'ouverture : " + std::to_string(halos) + " (plafond " +
                            std::to_string(HalosCarteDuMondeMax) + ")");
    }
}
BENCHMARK(OuvrirCarteDuMonde)->UseManualTime()->Unit(benchmark::kMillisecond);

void OuvrirCosmogramme(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    const std::string dossier = banc::DossierProgramme("ouverture-cosmogramme");
    std::ofstream(dossier + "ColoredCrownsFile.def") << "1\r\n";
    PreparerCalculTheme({"Essai, T1", "", "01/01/1980", "13h00m00", "Paris", "48.52", "002.21", "1.00.00", ""});
    CalculerThemeCourant(SeparationGlyphes(6));
    CopierRadix();
    bool ouverte = false;
    banc::Comparer(etat, [&] {
        const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormCosmo", nullptr));
        ouverte = fenetre != nullptr;
        benchmark::DoNotOptimize(fenetre.get());
    // Instructions under callgrind (brief run): 57.15 M, 15.38 times the calls it needs; 53.3 M with
    // the code of 15 December (33ab2a05), which the code now takes 1.07 times. Of them the scale's
    // search for its figures' free places takes 4.1 M, 2.3 M of it the strokes' squares built once:
    // built again after each figure written, the opening takes 205 M; the search done twice only
    // 59.1 M, which the ceiling cannot tell from the rest.
    }, banc::Plafonds(1.3 * 118, 1.3 * 650, 1.1 * 57.15e6, 1.1 * 15.38));
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    if (!ouverte) {
        banc::Echouer(etat, "le cosmogramme ne s'ouvre pas");
    }
}
BENCHMARK(OuvrirCosmogramme)->UseManualTime()->Unit(benchmark::kMillisecond);

// The return dialog answered as a user answers it: the year typed, "OK" clicked from inside its
// own event loop once it shows.
class TReponseRetourBanc : public QObject {
public:
    explicit TReponseRetourBanc(QString annee) : annee_(std::move(annee)) {}
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        auto* d = qobject_cast<TFormDataRS*>(objet);
        if (d && e->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                d, [d, annee = annee_] {
                    d->MaskEdit1->setText(annee);
                    d->BitBtnOK->click();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QString annee_;
};

// The most segments of strokes the labels of an opening solar return may test against their boxes
// (some 63,000 on this chart): each label asks about the segments of the squares of the surface it
// covers. Asking about every segment of every stroke whose extent met it (a ring is one stroke of
// hundreds of segments about the whole wheel) tested 3.9 million.
constexpr double SegmentsRetourSolaireMax = 150000;

void OuvrirRevolutionSolaire(benchmark::State& etat)
{
    ForcerZoneBureau(QRect(0, 0, 1366, 768));
    ForcerEcranBureau(QRect(0, 0, 1366, 768));
    banc::DossierProgramme("ouverture-revolution-solaire");
    PreparerCalculTheme({"Durand, Marie", "", "15/06/1984", "14h08m00", "Paris", "48.52", "002.20", "2.00.00", ""});
    CalculerThemeCourant(0.14835298f);
    CopierRadix();
    TReponseRetourBanc reponse(QStringLiteral("2026"));
    QCoreApplication::instance()->installEventFilter(&reponse);
    bool ouverte = false;
    double segments = 0;
    banc::Comparer(etat, [&] {
        const std::unique_ptr<QWidget> fenetre(CreerFenetreEnregistree("TFormDataRS", nullptr));
        ouverte = fenetre != nullptr;
        segments = 0;
        if (fenetre)
            for (TImage* image : fenetre->findChildren<TImage*>())
                if (const TEncombrement* e = image->Canvas().Encombrement()) segments += double(e->SegmentsEssayes());
        benchmark::DoNotOptimize(fenetre.get());
    // Instructions under callgrind (brief run): 172.9 M, 39.5 times the calls it needs. The dialog
    // opened without its command computes the profection and domitude tables the command would hand
    // it (209 library calls where 149 were before it did).
    }, banc::Plafonds(1.1 * 209, 1.3 * 2274, 1.1 * 172.9e6, 1.1 * 39.5));
    QCoreApplication::instance()->removeEventFilter(&reponse);
    ForcerZoneBureau(QRect());
    ForcerEcranBureau(QRect());
    etat.counters["segments"] = segments;
    if (!ouverte) {
        banc::Echouer(etat, "la révolution solaire ne s'ouvre pas");
    } else if (segments > SegmentsRetourSolaireMax) {
        banc::Echouer(etat, "segments essayés par les libellés : " + std::to_string(segments) + " (plafond " +
                            std::to_string(SegmentsRetourSolaireMax) + ")");
    }
}
BENCHMARK(OuvrirRevolutionSolaire)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
