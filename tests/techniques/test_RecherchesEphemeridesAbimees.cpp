// Every window that searches over time, on an ephemeris whose planet and Moon files are cut short:
// the search stops with one French error box naming the damaged file, shows none of the rows it
// would have made of positions never computed ("00Bél00", the year 4713 BC), and returns.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <time.h>

#include "app/BtnClr.h"
#include "app/Fenetres.h"
#include "app/kstrgrid.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "directions/FixtureDirections.h"
#include "techniques/ciel/EclipsesSurRadix.h"
#include "techniques/ciel/JoursContraints.h"
#include "techniques/ciel/RetoursPhaseLune.h"
#include "techniques/ciel/StatEclipses.h"
#include "techniques/ephemerides/An_Ephem.h"
#include "techniques/ephemerides/AspectsAuChoix.h"
#include "techniques/ephemerides/EphemGraph2.h"
#include "techniques/ephemerides/QuickEphem.h"
#include "techniques/lunaisons/MooPhase.h"
#include "techniques/lunaisons/ephem_graph.h"
#include "techniques/progressions/NewProgress.h"
#include "techniques/returns/DataRS.h"
#include "techniques/returns/LunesPrenatal.h"
#include "techniques/returns/Revlun.h"
#include "techniques/returns/SolLune.h"
#include "techniques/transits/Ephem_Rect.h"
#include "techniques/transits/MOUV12a.h"
#include "techniques/transits/MOUV90Ans.h"
#include "techniques/transits/Route.h"
#include "techniques/transits/TRLentes.h"
#include "techniques/periods/TCT.h"
#include "techniques/points/Cosmogram.h"
#include "techniques/transits/Translst.h"
#include "techniques/transits/Trmobile.h"
#include "VespraChemins.h"
#include "support/CommandeDialogue.h"
#include "support/FenetreModale.h"
#include "tests/support/SourcesProgramme.h"
#include "tests/support/TextesGrilles.h"
#include <QTest>

// The library's header last: its OK macro would rename the program's own.
#include <swephexp.h>

namespace {

template <typename T>
T* Comme(QWidget* w)
{
    return static_cast<T*>(w);
}

// Every text the window's tables show.
std::set<QString> TextesDesGrilles(QWidget* w)
{
    std::set<QString> textes = TextesGrillesEssai(*w);
    for (const QPlainTextEdit* m : w->findChildren<QPlainTextEdit*>())
        if (!m->toPlainText().isEmpty()) textes.insert(m->toPlainText());
    return textes;
}

// The CPU time the calling thread has used, in seconds.
double SecondesCpuFil(clockid_t horloge)
{
    timespec t{};
    clock_gettime(horloge, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Ends the program, naming the case, when a search has not returned in time: a search that never
// returns would otherwise hang the suite rather than fail it. The time is the CPU time of the
// searching thread, which a machine busy with other work slows down but does not spend: a search
// that spins uses it, one that waits for a processor does not.
class TMinuterie {
public:
    static constexpr double LimiteCpu = 20;

    explicit TMinuterie(std::string cas) : nom(std::move(cas))
    {
        pthread_getcpuclockid(pthread_self(), &horloge);
        debut = SecondesCpuFil(horloge);
        veille = std::thread([this] {
            std::unique_lock<std::mutex> verrou(m);
            while (!fin.wait_for(verrou, std::chrono::milliseconds(200), [this] { return fini; }))
                if (SecondesCpuFil(horloge) - debut > LimiteCpu) {
                    std::fprintf(stderr, "%s : la recherche ne rend pas la main\n", nom.c_str());
                    std::abort();
                }
        });
    }
    ~TMinuterie()
    {
        {
            std::lock_guard<std::mutex> verrou(m);
            fini = true;
        }
        fin.notify_one();
        veille.join();
    }
    // The CPU time the search has used so far.
    double Cpu() const { return SecondesCpuFil(horloge) - debut; }

private:
    std::string nom;
    clockid_t horloge{};
    double debut = 0;
    std::mutex m;
    std::condition_variable fin;
    bool fini = false;
    std::thread veille;
};

struct TCasRecherche {
    const char* nom;
    // The registered window whose search it is: the test is checked complete against the units
    // that registered them.
    const char* classe;
    std::function<void(QWidget*)> chercher;
    std::function<QWidget*()> creer = {};  // else the registry's window of that class
    // The box's last words: the guard of the button the user pressed stops the search at its
    // first failure (`CalculArrete`); a window that computes a chart refuses it as the chart
    // window does.
    const char* fin = CalculArrete;
    // A window whose opening computes (the present moment, or the tables a return's dialog hands
    // its window): opened on whole files, then searching on the damaged ones.
    bool ouvreSurFichiersEntiers = false;
    // A window that runs modally (a dialog run to its end): opened through the registry, it
    // searches inside its own loop, its button pressed as the user presses it, whose guard stops
    // the action at the first failure (`CalculArrete`).
    bool modale = false;
};

// A bare host for the windows a search opens or that compute as they open.
QWidget* Hote() { return new QWidget; }

void Cocher(QListWidget* l, std::initializer_list<int> items)
{
    for (int i : items) l->item(i)->setCheckState(Qt::Checked);
}

// An annual-ephemerides kind, for the year 2000.
std::function<void(QWidget*)> GenreEphemerides(int genre)
{
    return [genre](QWidget* w) {
        auto* f = Comme<TFormEphemerides>(w);
        f->GroupeEvenements->button(genre)->setChecked(true);
        f->SpinEditAnnee->setValue(2000);
        QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
    };
}

const std::vector<TCasRecherche>& CasRecherches()
{
    static const std::vector<TCasRecherche> cas = {
        {"Phases lunaires et éclipses de l'année", "TFormMoonPhases",
         [](QWidget* w) {
             Comme<TFormMoonPhases>(w)->SpinEditAnnee->setText("2000");
             QTest::mouseClick(Comme<TFormMoonPhases>(w)->ButtonCalculer, Qt::LeftButton);
         }},
        {"Ephémérides annuelles : stations", "TFormEphemerides", GenreEphemerides(TFormEphemerides::Stations)},
        {"Ephémérides annuelles : ingrès", "TFormEphemerides", GenreEphemerides(TFormEphemerides::Ingres)},
        {"Ephémérides annuelles : aspects", "TFormEphemerides", GenreEphemerides(TFormEphemerides::Aspects)},
        {"Ephémérides annuelles : éclipses", "TFormEphemerides", GenreEphemerides(TFormEphemerides::Eclipses)},
        {"Ephémérides annuelles : lunaisons", "TFormEphemerides", GenreEphemerides(TFormEphemerides::Lunaisons)},
        {"Ephémérides annuelles : occultations", "TFormEphemerides",
         GenreEphemerides(TFormEphemerides::Occultations)},
        {"Ephémérides annuelles : élongations", "TFormEphemerides",
         GenreEphemerides(TFormEphemerides::Elongations)},
        {"Eclipses sur le radix", "TFormEclipsesSurRadix",
         [](QWidget* w) { QTest::mouseClick(Comme<TFormEclipsesSurRadix>(w)->ButtonCalcul, Qt::LeftButton); }},
        {"Jours contraignants", "TFormJoursContraints",
         [](QWidget* w) {
             Comme<TFormJoursContraints>(w)->SpinEditAnnee->setValue(2000);
             QTest::mouseClick(Comme<TFormJoursContraints>(w)->ButtonCalcul, Qt::LeftButton);
         }},
        {"Retour phase Vénus-Mars natal", "TFormJoursContraints",
         [](QWidget* w) {
             Comme<TFormJoursContraints>(w)->SpinEditAnnee->setValue(2000);
             QTest::mouseClick(Comme<TFormJoursContraints>(w)->Button2, Qt::LeftButton);
         }},
        {"Retours de la phase lunaire", "TFormRetoursPhaseLune",
         [](QWidget* w) {
             Comme<TFormRetoursPhaseLune>(w)->SpinEditAnneePhase->setValue(2000);
             QTest::mouseClick(Comme<TFormRetoursPhaseLune>(w)->BtnCalculPhaseLuneMensuelles, Qt::LeftButton);
         },
         {}, CalculArrete, false, true},
        {"Liste des transits", "TFormTransitList",
         [](QWidget* w) {
             Comme<TFormTransitList>(w)->SpinEditAnneeDebut->setValue(2000);
             Comme<TFormTransitList>(w)->SpinEditAnneeFin->setValue(2001);
             QTest::mouseClick(Comme<TFormTransitList>(w)->ButtonCalcul, Qt::LeftButton);
         }},
        {"Ingrès de Saturne", "TFormTransitList",
         [](QWidget* w) { QTest::mouseClick(Comme<TFormTransitList>(w)->BtnIngresSaturne, Qt::LeftButton); }},
        {"Cycles", "TFormTCT", [](QWidget* w) { QTest::mouseClick(Comme<TFormTCT>(w)->Button2, Qt::LeftButton); }},
        {"Aspects au choix", "TFormAspectsAuChoix",
         [](QWidget* w) {
             auto* f = Comme<TFormAspectsAuChoix>(w);
             f->CheckListPLA->item(0)->setCheckState(Qt::Checked);  // the Sun
             f->CheckListPLB->item(3)->setCheckState(Qt::Checked);  // Mars
             f->SpinEditDebut->setValue(2000);
             f->SpinEditFin->setValue(2000);
             QTest::mouseClick(f->ButtonCalcul, Qt::LeftButton);
         }},
        {"Ephémérides graphiques de l'année", "TFormEphemGraph2",
         [](QWidget* w) {
             Comme<TFormEphemGraph2>(w)->SpinEditAnnee->setValue(2000);
             QTest::mouseClick(Comme<TFormEphemGraph2>(w)->BtnCalculer, Qt::LeftButton);
         }},
        {"Ephéméride rapide", "TFormQuickEphem",
         [](QWidget* w) {
             Comme<TFormQuickEphem>(w)->SpinEditAnnee->setValue(2000);
             QTest::mouseClick(Comme<TFormQuickEphem>(w)->BtnCalculer, Qt::LeftButton);
         }},
        {"Route", "TFormRoute",
         [](QWidget* w) {
             Comme<TFormRoute>(w)->MaskEditDate->setText("01.01.2001");
             QTest::mouseClick(Comme<TFormRoute>(w)->ButtonCalculer, Qt::LeftButton);
         }},
        {"Transits harmoniques (graphe)", "TFormEphemRect",
         [](QWidget* w) {
             auto* f = Comme<TFormEphemRect>(w);
             Cocher(f->CheckListRadix, {0});
             Cocher(f->CheckListTransit, {4});  // Jupiter
             f->MaskEditDate->setText("01.01.2001");
             QTest::mouseClick(f->BtnCalculer, Qt::LeftButton);
         }},
        {"Mouvements sur 90 ans", "TFormMouv90ans",
         [](QWidget* w) {
             Comme<TFormMouv90ans>(w)->Choix[1]->setChecked(true);
             QTest::mouseClick(Comme<TFormMouv90ans>(w)->BTnCalculer, Qt::LeftButton);
         }},
        {"Mouvements sur 12 ans", "TFormMouv12a",
         [](QWidget* w) {
             Comme<TFormMouv12a>(w)->SpinEditAge->setValue(30);
             QTest::mouseClick(Comme<TFormMouv12a>(w)->ButtonCalculer, Qt::LeftButton);
         }},
        {"Transits des planètes lentes", "TFormTRLentes",
         [](QWidget* w) {
             Cocher(Comme<TFormTRLentes>(w)->CheckListAspects, {0});
             Comme<TFormTRLentes>(w)->SpinEditAnnee->setValue(2001);
             QTest::mouseClick(Comme<TFormTRLentes>(w)->ButtonCalculer, Qt::LeftButton);
         }},
        {"Ephémérides graphiques (phases lunaires)", "TFormEphemGraph",
         [](QWidget* w) {
             auto* f = Comme<TFormEphemGraph>(w);
             f->EditAnneeDepart->setText("2001");
             f->RadioGroupDuree->button(0)->setChecked(true);
             f->RadioGroupDonnees->button(0)->setChecked(true);
             f->RadioGroupIC->button(0)->setChecked(true);
             Cocher(f->CheckListPlanet, {1, 2});
             QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
         }},
        {"Progressions : stations", "TFormNewProgress",
         [](QWidget* w) {
             auto* f = Comme<TFormNewProgress>(w);
             Cocher(f->CheckListProgr, {0, 1});
             Cocher(f->CheckListNatal, {0});
             Cocher(f->CheckListAspect, {0});
             f->CheckStation->setChecked(true);
             f->SpinEditDebut->setValue(20);
             f->SpinEditFin->setValue(21);
             QTest::mouseClick(f->ButtonCalculer, Qt::LeftButton);
         }},
        {"Révolution solaire", "TFormDataRS",
         [](QWidget* w) {
             auto* d = Comme<TFormDataRS>(w);
             TaperChamp(d->MaskEdit1, "2001");
             QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
         },
         {}, CalculArrete, true, true},
        {"Révolution lunaire", "TFormRL",
         [](QWidget* w) {
             TFormEnterData::DefinirTexteMasque(Comme<TFormRL>(w)->MaskEditDate, "06.2001");
             QTest::mouseClick(Comme<TFormRL>(w)->ButtonCalcul, Qt::LeftButton);
         }},
        {"Soli-lunaire", "TFormSoliLune",
         [](QWidget* w) {
             Comme<TFormSoliLune>(w)->MaskEditDate->setText("01/01/2030");
             QTest::mouseClick(Comme<TFormSoliLune>(w)->BtnCalculer, Qt::LeftButton);
         }},
        {"Syzygies prénatales", "TFormLunesPrenatal",
         [](QWidget* w) { CreerFenetreEnregistree("TFormLunesPrenatal", w); }, Hote,
         "Le thème n'est pas calculé."},
        {"Transits mobiles : révolution solaire", "TFormTRMobile",
         [](QWidget* w) {
             Comme<TFormTRMobile>(w)->MaskEditDate->setText("01/01/2001");
             QTest::mouseClick(Comme<TFormTRMobile>(w)->BtnRS, Qt::LeftButton);
         },
         {}, CalculArrete, true},
        // Every search of a window, not only its first: the steps from the return shown.
        {"Révolution lunaire : suivante", "TFormRL", [](QWidget* w) { QTest::mouseClick(Comme<TFormRL>(w)->SpinButton1Haut, Qt::LeftButton); },
         {}, CalculArrete, true},
        {"Révolution lunaire : précédente", "TFormRL", [](QWidget* w) { QTest::mouseClick(Comme<TFormRL>(w)->SpinButton1Bas, Qt::LeftButton); },
         {}, CalculArrete, true},
        {"Transits mobiles : révolution lunaire", "TFormTRMobile",
         [](QWidget* w) {
             Comme<TFormTRMobile>(w)->MaskEditDate->setText("01/01/2001");
             QTest::mouseClick(Comme<TFormTRMobile>(w)->BtnRL, Qt::LeftButton);
         },
         {}, CalculArrete, true},
        {"Transits mobiles : révolution lunaire suivante", "TFormTRMobile",
         [](QWidget* w) {
             Comme<TFormTRMobile>(w)->MaskEditDate->setText("01/01/2001");
             QTest::mouseClick(Comme<TFormTRMobile>(w)->Btn_RL_Suivante, Qt::LeftButton);
         },
         {}, CalculArrete, true},
        {"Cosmogramme : révolution lunaire", "TFormCosmo",
         [](QWidget* w) {
             auto* f = Comme<TFormCosmo>(w);
             QTest::mouseClick(f->BtnClr1, Qt::LeftButton);  // "RS RL" shows the returns' panel
             f->MaskEditDateStart->setText("01/01/2001");
             f->RadioGroupRSouRL->button(1)->setChecked(true);
             QTest::mouseClick(f->Button1, Qt::LeftButton);
         },
         {}, CalculArrete, true},
        {"Cosmogramme : révolution solaire", "TFormCosmo",
         [](QWidget* w) {
             auto* f = Comme<TFormCosmo>(w);
             QTest::mouseClick(f->BtnClr1, Qt::LeftButton);  // "RS RL" shows the returns' panel
             f->MaskEditDateStart->setText("01/01/2001");
             f->RadioGroupRSouRL->button(0)->setChecked(true);
             QTest::mouseClick(f->Button1, Qt::LeftButton);
         },
         {}, CalculArrete, true},
        {"Eclipses et vous (stat)", "TFormStatEclipses",
         [](QWidget* w) {
             Comme<TFormStatEclipses>(w)->SpinEditAnneeDebut->setValue(2000);
             Comme<TFormStatEclipses>(w)->SpinEditAnneeFin->setValue(2001);
             QTest::mouseClick(Comme<TFormStatEclipses>(w)->ButtonCalculer, Qt::LeftButton);
         }},
    };
    return cas;
}

// A search over time ends on `RechercheCalculable()`: every unit of the program that calls it is
// the unit of a window of the list above, or is left out here with the reason.
const std::map<std::string, std::string> RecherchesHorsListe = {
    {"core/OutilsThemeCalcul.cpp", "where the refusal is written"},
};

TEST(RecherchesEphemeridesAbimeesListe, EveryUnitThatSearchesOverTimeHasItsWindowInTheList)
{
    namespace fs = std::filesystem;
    const fs::path racine = fs::weakly_canonical(fs::path(VESPRA_RESOURCES_DIR).parent_path());
    // The unit's file as the compiler named it (absolute, or relative to the build folder), found
    // in the tree by its longest tail that is a file there.
    auto dansArbre = [&](const fs::path& compile) {
        const std::vector<fs::path> parties(compile.begin(), compile.end());
        for (size_t i = 0; i < parties.size(); ++i) {
            fs::path queue;
            for (size_t j = i; j < parties.size(); ++j) queue /= parties[j];
            if (!queue.empty() && queue.is_relative() && *queue.begin() != ".." && fs::is_regular_file(racine / queue))
                return queue.generic_string();
        }
        return std::string();
    };
    std::set<std::string> couvertes;
    for (const TCasRecherche& c : CasRecherches()) {
        ASSERT_TRUE(FenetreEnregistree(c.classe)) << c.nom << ": " << c.classe;
        couvertes.insert(dansArbre(FichierFenetre(c.classe)));
    }
    const std::regex appel(R"(\bRechercheCalculable\s*\(\s*\))");
    int recherches = 0;
    for (const SourceProgramme& s : SourcesProgramme(racine)) {
        if (s.Entete()) continue;
        std::istringstream in(s.texte);
        bool cherche = false;
        for (std::string ligne; std::getline(in, ligne);) {
            ligne = ligne.substr(0, ligne.find("//"));
            cherche = cherche || (std::regex_search(ligne, appel) &&
                                  ligne.find("bool RechercheCalculable") == std::string::npos);
        }
        if (!cherche) continue;
        ++recherches;
        const std::string& unite = s.nom;
        EXPECT_TRUE(couvertes.count(unite) || RecherchesHorsListe.count(unite))
            << unite << " searches over time (RechercheCalculable) but no window of its unit is in "
                        "CasRecherches(), nor is it left out in RecherchesHorsListe with its reason";
    }
    // The searches are found where they are.
    EXPECT_GT(recherches, 20);
}

class RecherchesEphemeridesAbimees : public FixtureDirections {
protected:
    void SetUp() override
    {
        FixtureDirections::SetUp();
        // The chart is computed on the whole files; only the searches meet the damaged ones.
        OuvrirTheme(8.5);
        namespace fs = std::filesystem;
        const char* env = std::getenv("VESPRA_EPHE");
        avantEphe = env ? env : "";
        ephe = dossier / "ephe-abimee";
        source = env && *env ? fs::path(env) : fs::path(VESPRA_DEFAULT_EPHE);
        fs::create_directories(ephe);
        for (const auto& f : fs::directory_iterator(source)) fs::create_symlink(f.path(), ephe / f.path().filename());
        setenv("VESPRA_EPHE", ephe.c_str(), 1);
        Abimer({"sepl_18.se1", "semo_18.se1"});
    }
    // The planet and Moon files of 1800-2399 named cut short, the other one whole; the library
    // reads them afresh from the next call on.
    void Abimer(const std::set<std::string>& abimes)
    {
        namespace fs = std::filesystem;
        for (const char* f : {"sepl_18.se1", "semo_18.se1"}) {
            fs::remove(ephe / f);
            if (!abimes.count(f)) {
                fs::create_symlink(source / f, ephe / f);
                continue;
            }
            std::string octets(200000, '\0');
            std::ifstream(source / f, std::ios::binary).read(octets.data(), octets.size());
            std::ofstream(ephe / f, std::ios::binary).write(octets.data(), octets.size());
        }
        swe_close();
        InitialiserCheminEphemerides();
        OublierPositionsCalculees();
    }
    void TearDown() override
    {
        swe_close();
        if (avantEphe.empty()) unsetenv("VESPRA_EPHE");
        else setenv("VESPRA_EPHE", avantEphe.c_str(), 1);
        InitialiserCheminEphemerides();
        FixtureDirections::TearDown();
    }
    std::filesystem::path ephe, source;
    std::string avantEphe;
};

// The box a damaged file gave: an error naming that file (the Moon's alone when only it is
// damaged), ending as the window ends its searches.
void VerifierBoiteAbimee(const std::vector<MessageAffiche>& messages, const TCasRecherche& c, bool ouverte,
                   bool planetesEntieres, const std::string& dossierAbime)
{
    if (messages.empty()) return;
    EXPECT_EQ(messages.back().type, TypeMessage::Erreur);
    const std::string& t = messages.back().texte;
    EXPECT_TRUE(t.find("Le fichier d'éphémérides sepl_18.se1" + dossierAbime) != std::string::npos ||
                t.find("Le fichier d'éphémérides semo_18.se1" + dossierAbime) != std::string::npos)
        << t;
    if (planetesEntieres) {
        EXPECT_EQ(t.find("sepl_"), std::string::npos) << t;
    }
    if (ouverte) {
        EXPECT_NE(t.find(c.fin), std::string::npos) << t;
    }
}

// The search of an open window on the damaged files: one box, and nothing the search made shown
// (every text of the tables was there before it).
void VerifierRechercheAbimee(const TCasRecherche& c, QWidget* w, bool planetesEntieres, const std::string& dossierAbime)
{
    const std::set<QString> avant = TextesDesGrilles(w);
    EffacerMessagesEnregistres();
    {
        TMinuterie minuterie(c.nom);
        c.chercher(w);
        // A search stops at its first failure: what it costs is the few positions before it.
        EXPECT_LT(minuterie.Cpu(), 1.0);
    }
    // A window opened here without its command's preparation may first say what it lacks.
    EXPECT_EQ(MessagesEnregistres().size(), 1u);
    VerifierBoiteAbimee(MessagesEnregistres(), c, true, planetesEntieres, dossierAbime);
    std::string nouveaux;
    int n = 0;
    for (const QString& t : TextesDesGrilles(w))
        if (!avant.count(t) && ++n <= 3) nouveaux += " [" + t.toStdString() + "]";
    EXPECT_EQ(n, 0) << nouveaux;
}

TEST_F(RecherchesEphemeridesAbimees, EverySearchStopsWithOneBoxNamingTheDamagedFile)
{
    // The search stops at its first failure, whichever of the two files that is; with the Moon's
    // file alone damaged, the box names it and never the whole planet file (which the library
    // blames for the Moon's when a search fails away from the instant it started at).
    const std::string dossierAbime = " du dossier " + ephe.string() + " est endommagé.";
    for (const bool planetesEntieres : {false, true}) {
    const std::set<std::string> abimes =
        planetesEntieres ? std::set<std::string>{"semo_18.se1"} : std::set<std::string>{"sepl_18.se1", "semo_18.se1"};
    Abimer(abimes);
    for (const TCasRecherche& c : CasRecherches()) {
        SCOPED_TRACE(std::string(c.nom) + (planetesEntieres ? " (fichier de la Lune seul)" : ""));
        if (c.ouvreSurFichiersEntiers) Abimer({});
        EffacerMessagesEnregistres();
        if (c.modale) {
            const TOuvertureParCommande o = RepondreDialoguePendant<QDialog>(
                [&] { CreerFenetreEnregistree(c.classe, nullptr); },
                [&](QDialog* d) {
                    if (c.ouvreSurFichiersEntiers) Abimer(abimes);
                    VerifierRechercheAbimee(c, d, planetesEntieres, dossierAbime);
                },
                false);
            EXPECT_TRUE(o.dialogue);
            continue;
        }
        QWidget* w = c.creer ? c.creer() : CreerFenetreEnregistree(c.classe, nullptr);
        if (c.ouvreSurFichiersEntiers) {
            ASSERT_NE(w, nullptr);
            Abimer(abimes);
        }
        if (!w) {
            // A window whose first computation (the day's) meets the damaged files does not open:
            // its box is the search's.
            ASSERT_TRUE(c.creer == nullptr);
            VerifierBoiteAbimee(MessagesEnregistres(), c, false, planetesEntieres, dossierAbime);
            continue;
        }
        VerifierRechercheAbimee(c, w, planetesEntieres, dossierAbime);
        w->close();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    }
}

}  // namespace
