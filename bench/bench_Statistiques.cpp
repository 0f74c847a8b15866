// The statistics window over a working set of 10,000 charts: a criterion run (read the working
// set, compute and test every record, fill, sort and clean the result, write it) against the
// bare cost of the ephemeris calls it makes and of those it needs (see bench/Rejeu.h); and the
// validation of a selection (read, sort, remove duplicates, write).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>

#include "VespraChemins.h"
#include "bench/Rejeu.h"
#include "core/ChargerOptions.h"
#include "core/Ephemeride.h"
#include "core/Varglob.h"
#include "data/FichiersThemes.h"
#include "data/Statistiques.h"

namespace {

const int NbFiches = banc::Taille(10000);

// One program folder holding a chart file of 10,000 records (two
// files of 5,000 for the validation, with 1,000 records met in both).
struct Banc {
    std::filesystem::path dossier;
    TFormStat* fenetre = nullptr;

    Banc()
    {
        ReinitialiserEtat();
        InitialiserCheminEphemerides();
        dossier = banc::DossierProgramme("statistiques");
        // The shipped settings, orbs included: without them no aspect is ever within its orb.
        for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(VESPRA_RESOURCES_DIR)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".def" || ext == ".txt" || ext == ".dft") && e.file_size() < 100000)
                std::filesystem::copy_file(e.path(), dossier / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
        ChargerOptionsOuEchouer();
        SystemeMaisons = 1;
        std::vector<TFicheClient> a, b;
        for (int i = 0; i < NbFiches; ++i) {
            char nom[40], date[11], heure[16];
            std::snprintf(nom, sizeof nom, "Essai,Fiche%05d", i);
            std::snprintf(date, sizeof date, "%02d/%02d/%04d", 1 + i % 28, 1 + (i / 28) % 12, 1900 + i % 120);
            std::snprintf(heure, sizeof heure, "%02dh%02dm00", 1 + i % 22, (i * 7) % 60);
            const TFicheClient f{nom, CleDeNom(nom), date, heure, "Paris", "48.52", "2.20", "1.00.00", ""};
            (i < NbFiches / 2 ? a : b).push_back(f);
            if (i >= NbFiches / 2 && i < NbFiches / 2 + NbFiches / 10) a.push_back(f);
        }
        EcrireFichesThemes((dossier / "a.thz").string(), a);
        EcrireFichesThemes((dossier / "b.thz").string(), b);
        FenetreNeuve();
    }

    // A window as a user opens it, both files chosen and validated: what a criterion run draws
    // depends on the rows and journal lines the runs before it left, so each benchmark starts
    // from a new one and its figure is its own, whatever ran before.
    void FenetreNeuve()
    {
        delete fenetre;
        fenetre = new TFormStat;
        fenetre->FormCreate();
        for (int i = 0; i < fenetre->ListView1->topLevelItemCount(); ++i)
            fenetre->ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
        fenetre->BtnValiderClick();
    }
};

Banc& LeBanc()
{
    static Banc banc;
    return banc;
}

// The group's item of that point clicked, as a user picks it.
void Choisir(QGroupBox* g, int point)
{
    const QVariantList points = g->property("points").toList();
    auto* boutons = g->findChild<QButtonGroup*>();
    for (int i = 0; i < points.size(); ++i)
        if (points[i].toInt() == point) boutons->button(i)->click();
}

// The three kinds of run: one body, two bodies, houses and one body.
void Lancer(TFormStat* f, int genre)
{
    f->PremierCritere = true;
    f->NbCriteres = 0;
    switch (genre) {
    case 0:
        Choisir(f->RadioGroupPl1, 5);
        f->BtnClrRetroClick();
        break;
    case 1:
        Choisir(f->RadioGroupPl1, 1);
        Choisir(f->RadioGroupPL2, 2);
        f->BtnAspectsClick();
        break;
    default:
        Choisir(f->RadioGroupPl1, 5);
        f->BtnMaisonClick();
        // Mars in the first, fifth or ninth house.
        for (int h : {0, 4, 8}) f->CheckListBoxMaison->item(h)->setCheckState(Qt::Checked);
        f->BtnMaisonOuSigneClick();
        break;
    }
}

// The primitives each criterion's run draws from a new window.
double TracesCritere(int genre)
{
    const double figures[3] = {533, 513, 534};
    return figures[genre];
}

void CritereStat(benchmark::State& etat)
{
    Banc& b = LeBanc();
    banc::DossierProgramme("statistiques");
    b.FenetreNeuve();
    banc::Comparer(etat, [&] { Lancer(b.fenetre, static_cast<int>(etat.range(0))); }, banc::Plafonds(1.3 * 500 * (2 * etat.range(0) + 3) * banc::Echelle(10000),
                                   1.3 * TracesCritere(static_cast<int>(etat.range(0)))));
    etat.counters["fiches"] = b.fenetre->EditNbreFiches->text().toInt();
    // A criterion that finds nothing never fills its grid: it would measure less than a user waits.
    etat.counters["trouvées"] = b.fenetre->NbFichesResultat;
    if (b.fenetre->NbFichesResultat == 0) etat.SkipWithError("aucune fiche ne répond au critère");
}
BENCHMARK(CritereStat)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void ValidationStat(benchmark::State& etat)
{
    Banc& b = LeBanc();
    banc::DossierProgramme("statistiques");
    b.FenetreNeuve();
    // No library call: its ratios stay 0, and its time is what a user waits.
    banc::Comparer(etat, [&] { b.fenetre->BtnValiderClick(); }, banc::Plafonds(0, 1.3 * 251));
    etat.counters["fiches"] = b.fenetre->EditNbreFiches->text().toInt();
}
BENCHMARK(ValidationStat)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
