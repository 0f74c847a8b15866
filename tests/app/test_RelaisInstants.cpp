// A list row that opens its chart through the entry window hands over an instant: whatever town
// the user then picks in the atlas, winter or summer, the chart computed is at that instant; and
// nothing of the row is left for the next "Fichier › Nouveau", which opens blank on the default
// town and its zone. The table of rows is checked against the sources: every unit of techniques/
// that hands an instant to the entry window is in it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "VespraChemins.h"
#include "app/Fenetres.h"
#include "app/InstantsLignes.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "core/FonctionCalendrier.h"
#include "core/Messages.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "support/FenetreModale.h"
#include "techniques/ciel/EclipsesSurRadix.h"
#include "techniques/ciel/StatEclipses.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/periods/CyclesCalcul.h"
#include "techniques/periods/TCT.h"
#include "techniques/transits/FixtureCurie.h"
#include "tests/app/HoteCommandesEssai.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/SourcesProgramme.h"

namespace {

// A list that hands its rows' instants to the entry window: the unit, its window built and
// computed, the instant of a row (none for a row that lists none), and the double-click on a row.
struct TListeRelais {
    const char* unite;
    std::function<QWidget*()> ouvrir;
    std::function<std::optional<double>(QWidget*, int)> instant;
    std::function<int(QWidget*)> lignes;
    std::function<void(QWidget*, int)> doubleClic;
};

// A list of window T, each class named once (the index of techniques lists a window's own test),
// built through the registry with its chart lent.
template <class T>
TListeRelais ListeDe(const char* unite, std::function<void(T*)> calculer,
                     std::function<std::optional<double>(T*, int)> instant, std::function<TKStringGrid*(T*)> grille,
                     std::function<void(T*, int)> doubleClic)
{
    return {unite,
            [calculer] {
                T* f = CreerFenetrePretee<T>();
                calculer(f);
                return static_cast<QWidget*>(f);
            },
            [instant](QWidget* w, int r) { return instant(static_cast<T*>(w), r); },
            [grille](QWidget* w) { return grille(static_cast<T*>(w))->RowCount(); },
            [doubleClic](QWidget* w, int r) { doubleClic(static_cast<T*>(w), r); }};
}

std::vector<TListeRelais> ListesRelais()
{
    return {
        ListeDe<TFormStatEclipses>(
            "techniques/ciel/StatEclipses.cpp",
            [](auto* f) {
                f->SpinEditAnneeDebut->setValue(2018);
                f->SpinEditAnneeFin->setValue(2022);
                QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
            },
            [](auto* f, int r) { return InstantLigne(*f->NewGrid, r); }, [](auto* f) { return f->NewGrid; },
            [](auto* f, int r) { CliquerCellule(f->NewGrid, r, 0, true); }),
        ListeDe<TFormEclipsesSurRadix>(
            "techniques/ciel/EclipsesSurRadix.cpp",
            [](auto* f) {
                f->RadioGroupOrbe->button(2)->setChecked(true);
                QTest::mouseClick(f->ButtonCalcul, Qt::LeftButton);
            },
            [](auto* f, int r) { return InstantLigne(*f->NewGrid, r); }, [](auto* f) { return f->NewGrid; },
            [](auto* f, int r) { CliquerCellule(f->NewGrid, r, 0, true); }),
        ListeDe<TFormEphemerides>(
            "techniques/ephemerides/An_Ephem.cpp",
            [](auto* f) {
                f->SpinEditAnnee->setValue(2024);
                f->GroupeEvenements->button(std::remove_pointer_t<decltype(f)>::Stations)->click();
                QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
            },
            [](auto* f, int r) { return InstantLigne(*f->NewGrid, r); }, [](auto* f) { return f->NewGrid; },
            [](auto* f, int r) { CliquerCellule(f->NewGrid, r, 1, true); }),
        ListeDe<TFormTCT>(
            "techniques/periods/TCT.cpp", [](auto* f) { QTest::mouseClick(f->Button2, Qt::LeftButton); },
            [](auto* f, int r) { return InstantLigne(*f->NewGrid, r); },
            [](auto* f) { return f->NewGrid; },
            [](auto* f, int r) { CliquerCellule(f->NewGrid, r, 0, true); }),
    };
}

// The main window as "Fichier › Nouveau" sees it, its windows taken from the registry.
struct HoteRelais : HoteEssai {
    QWidget* CreerFenetre(const std::string& classe) override
    {
        creees.push_back(classe);
        return THoteCommandes::CreerFenetre(classe);
    }
    bool FenetreDisponible(const std::string& classe) override { return FenetreEnregistree(classe); }
};

class RelaisInstants : public FixtureCurie {
protected:
    void SetUp() override
    {
        FixtureCurie::SetUp();
        // The atlas of France, for the town picked.
        std::filesystem::copy_file(std::filesystem::path(VESPRA_RESOURCES_DIR) / "France.cty", dossier / "France.cty");
        InstallerFabriqueFenetre(FenetreTheme::Theme, [this] {
            ++themes;
            jdTheme = JourJulien;
        });
    }
    void TearDown() override
    {
        InstallerFabriqueFenetre(FenetreTheme::Theme, [] { CreerFenetreEnregistree("TFormAffSmpl", nullptr); });
        PreparerReponses({});
        FixtureCurie::TearDown();
    }

    // Paris picked in the entry window's atlas, from the file of France.
    static bool ChoisirParis(TFormEnterData* d)
    {
        if (!CliquerElementListe(d->FileListBoxDB, "France.cty")) return false;
        QTest::keyClicks(d->EditVilleCherchee, "Paris");
        for (int l = 0; l < d->GridAtlas->rowCount(); ++l)
            if (d->GridAtlas->item(l, 0) && d->GridAtlas->item(l, 0)->text() == "Paris") {
                CliquerCellule(d->GridAtlas, l, 0);
                return true;
            }
        return false;
    }

    int themes = 0;
    double jdTheme = 0;
};

// What the entry window showed when it opened.
struct TVueSaisie {
    bool ouverte = false;
    std::string nom, ville, zone, fuseau, heure;
};

TVueSaisie VueSaisieRelais(TFormEnterData* d)
{
    TVueSaisie v;
    v.ouverte = true;
    v.nom = d->EditNom->text().toStdString();
    v.ville = d->EditVille->text().toStdString();
    v.zone = d->EditZoneName->text().toStdString();
    v.fuseau = d->EditFuseau->text().trimmed().toStdString();
    v.heure = TFormEnterData::TexteMasque(d->MaskEditHeure).toStdString();
    return v;
}

TEST_F(RelaisInstants, ATownPickedKeepsTheRowsInstantAndNouveauOpensBlank)
{
    for (const TListeRelais& liste : ListesRelais())
        for (const bool ete : {false, true}) {
            const std::string cas = std::string(liste.unite) + (ete ? ", summer" : ", winter");
            QPointer<QWidget> w = liste.ouvrir();
            // The first row of the season in the years France keeps summer time (1980 to 2049).
            int ligne = -1;
            double instant = 0;
            for (int r = 0; r < liste.lignes(w) && ligne < 0; ++r) {
                const std::optional<double> t = liste.instant(w, r);
                if (!t || *t < DateVersJd(1, 1, 1980, 0) || *t >= DateVersJd(1, 1, 2050, 0)) continue;
                const int m = DateInstant(*t, THeureInstant::HM).mois;
                if (ete ? (m >= 6 && m <= 8) : (m == 12 || m <= 2)) {
                    ligne = r;
                    instant = *t;
                }
            }
            ASSERT_GE(ligne, 0) << cas << ": no row of the season";

            TVueSaisie ouverte, choisie;
            bool paris = false;
            themes = 0;
            QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) {
                ouverte = VueSaisieRelais(d);
                // Once the window runs its own loop: "Thème" then ends it.
                QMetaObject::invokeMethod(
                    d,
                    [&, d] {
                        paris = ChoisirParis(d);
                        choisie = VueSaisieRelais(d);
                        PreparerReponses({ReponseMessage::Non});  // "not saved: save now?"
                        QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
                    },
                    Qt::QueuedConnection);
            });
            liste.doubleClic(w, ligne);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(ouverte.ouverte) << cas;
            EXPECT_EQ(ouverte.fuseau, "0") << cas;  // the instant shown in UT
            ASSERT_TRUE(paris) << cas;
            EXPECT_EQ(choisie.fuseau, ete ? "02.00.00" : "01.00.00") << cas;
            EXPECT_NE(choisie.heure, ouverte.heure) << cas << ": the time field kept the UT time";
            ASSERT_EQ(themes, 1) << cas;
            EXPECT_NEAR(jdTheme, instant, 1.0 / 86400) << cas << ": " << (jdTheme - instant) * 24 << " h off";
            PreparerReponses({});
            delete w;

            // "Fichier › Nouveau" next: blank, on the default town and its zone.
            HoteRelais hote;
            TVueSaisie nouveau;
            QuandFenetreModale<TFormEnterData>([&](TFormEnterData* d) { nouveau = VueSaisieRelais(d); });
            ExecuterCommande(*TrouverCommande("FileNew"), hote);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(nouveau.ouverte) << cas;
            EXPECT_EQ(nouveau.nom, "") << cas;
            EXPECT_EQ(nouveau.ville, "Paris") << cas;
            EXPECT_EQ(nouveau.zone, "Europe/Paris") << cas;
            EXPECT_NE(nouveau.fuseau, "0") << cas;
        }
}

// The table above is every hand-over: a unit of techniques/ that opens the entry window on a row's
// instant does so through OuvrirSaisieSurInstant and is in the table.
TEST(RelaisInstantsSources, EveryHandOverOfAnInstantIsInTheTable)
{
    std::set<std::string> table;
    for (const TListeRelais& l : ListesRelais()) table.insert(l.unite);
    const std::filesystem::path racine = std::filesystem::path(VESPRA_RESOURCES_DIR).parent_path();
    std::set<std::string> relais;
    for (const SourceProgramme& s : SourcesProgramme(racine, {"techniques"}))
        if (!s.Entete() && s.texte.find("OuvrirSaisieSurInstant(") != std::string::npos) relais.insert(s.nom);
    EXPECT_EQ(relais, table);
}

}  // namespace
