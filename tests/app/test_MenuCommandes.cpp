#include <gtest/gtest.h>

#include "app/MenuCommandes.h"
#include "core/Ouvertures.h"
#include "tests/app/HoteCommandesEssai.h"
#include "tests/support/ThemeEssai.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

const TFicheClient NatalMenuCommandes = {"Durand,Marie", "", "15/06/1985", "14h30m00", "Paris",
                            "48.52",        "2.20", "2", ""};

const std::string MsgNatalMenuCommandes = "Vous devez demander cette fonction  à partir d'un thème natal";
const std::string MsgTropMenuCommandes =
    "Il y a trop de fenêtres ouvertes en même temps... Fermez quelques fenêtres pour pouvoir "
    "poursuivre";

class Commandes : public ::testing::Test {
protected:
    HoteEssai hote;
    void SetUp() override { PreparerEtatCommandes(); }
    // The command run; the tables then hold the chart its window found (the window keeps it as its
    // own, and the program's chart comes back once the command is done).
    bool Executer(const std::string& nom)
    {
        hote.trouve.reset();
        const bool fait = ExecuterCommande(*TrouverCommande(nom), hote);
        if (hote.trouve) {
            hote.trouve->Remettre();
            hote.choixTrouves->Remettre();
        }
        return fait;
    }
    // One command run on a chart of a given kind and house system: refused with exactly
    // `messages`, or accepted and creating its one window.
    struct CasGarde {
        const char* gestionnaire;
        const char* type;
        uint8_t maisons;
        std::vector<std::string> messages;
    };
    template <size_t N>
    void VerifierGardes(const CasGarde (&cas)[N])
    {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.gestionnaire) + " " + c.type);
            hote.type = c.type;
            SystemeMaisons = c.maisons;
            EffacerMessagesEnregistres();
            hote.creees.clear();
            EXPECT_EQ(Executer(c.gestionnaire), c.messages.empty());
            EXPECT_EQ(TextesMessages(), c.messages);
            EXPECT_EQ(hote.creees.size(), c.messages.empty() ? 1u : 0u);
        }
    }
};

// Without any chart window: commands guarded on the window do nothing and say nothing; the
// commands whose kind test also fails without a window give the natal message.
TEST_F(Commandes, WithoutChartWindowGuardedCommandsDoNothingOrRefuseAsTheirRowSays)
{
    hote.Ouvrir(NatalMenuCommandes);
    hote.fenetres = 0;  // the last window has been closed; its rows stay in the hand-over
    hote.disponibles = {"TFormJanduz", "TFormLunesPrenatal", "TFormEphemerides", "TFormMedieval"};

    struct Cas {
        const char* gestionnaire;
        std::vector<std::string> messages;
        bool fenetre;
    } cas[] = {
        {"DegreJanduzClick", {}, false},                  // w R T
        {"SyzygiessurRadix1Click", {MsgNatalMenuCommandes}, false},    // R N/w
        {"Astrologiemdivale1Click", {MsgNatalMenuCommandes}, false},   // R L M
        {"Ephemerides_annuelles1Click", {}, true},        // R: works on the last chart
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.gestionnaire);
        EffacerMessagesEnregistres();
        hote.creees.clear();
        const int relectures = hote.relectures;
        EXPECT_EQ(Executer(c.gestionnaire), c.fenetre);
        EXPECT_EQ(TextesMessages(), c.messages);
        EXPECT_EQ(hote.creees.empty(), !c.fenetre);
        if (std::string(c.gestionnaire) == "DegreJanduzClick") { EXPECT_EQ(hote.relectures, relectures); }
    }
}

TEST_F(Commandes, ElevenChartWindowsAreRefusedTenAreNot)
{
    hote.Ouvrir(NatalMenuCommandes, "RS");  // not natal: the count is tested before the kind
    hote.disponibles = {"TFormDegres", "TFormSymbol", "TFormRET", "TFormDataTP"};
    for (const char* nom : {"DegressymbolClick", "BilanRET1Click", "Theme_progresseClick"}) {
        SCOPED_TRACE(nom);
        hote.fenetres = 11;
        EffacerMessagesEnregistres();
        hote.creees.clear();
        EXPECT_FALSE(Executer(nom));
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{MsgTropMenuCommandes});
        EXPECT_TRUE(hote.creees.empty());
    }
    hote.type = "Natal";
    for (const char* nom : {"DegressymbolClick", "BilanRET1Click", "Theme_progresseClick"}) {
        SCOPED_TRACE(nom);
        hote.fenetres = 10;
        EffacerMessagesEnregistres();
        EXPECT_TRUE(Executer(nom));
        EXPECT_TRUE(TextesMessages().empty());
    }
    EXPECT_EQ(TypeTheme, "T.P.");  // set after the computation, before the copy
}

// The triple wheel needs houses first, then a natal chart; the evolutive windows a natal chart.
TEST_F(Commandes, LifeGraphsRefuseChartsWithoutHousesOrNotNatal)
{
    hote.Ouvrir(NatalMenuCommandes, "RS");
    hote.disponibles = {"TFormTripleRoue", "TFormNeroman2", "TFormMouv90ans"};
    const CasGarde cas[] = {
        {"TripleRoue1Click", "Natal", 0, {"Cette fonction n'est accessible que pour un thème domifié"}},
        {"TripleRoue1Click", "RS", 1, {MsgNatalMenuCommandes}},
        {"TripleRoue1Click", "Natal", 1, {}},
        {"TransitsEvolutifs2Click", "RS", 1, {MsgNatalMenuCommandes}},
        {"TransitsEvolutifs2Click", "Natal", 1, {}},
        {"CyclesdeSatu1Click", "RS", 1, {MsgNatalMenuCommandes}},
        {"CyclesdeSatu1Click", "Natal", 0, {}},
    };
    VerifierGardes(cas);
}

// The dominants need houses first, then a natal chart; the temperament only a natal chart.
TEST_F(Commandes, ScoreWindowsRefuseChartsWithoutHousesOrNotNatal)
{
    hote.Ouvrir(NatalMenuCommandes, "RS");
    hote.disponibles = {"TFormDominante", "TFormTemperament"};
    const std::string domifie = "Vous devez demander cette fonction  à partir d'un thème domifié ";
    const CasGarde cas[] = {
        {"Dominantes1Click", "RS", 0, {domifie}},
        {"Dominantes1Click", "RS", 1, {MsgNatalMenuCommandes}},
        {"Dominantes1Click", "Natal", 1, {}},
        {"TemperamentClick", "RS", 1, {MsgNatalMenuCommandes}},
        {"TemperamentClick", "Natal", 0, {}},
    };
    VerifierGardes(cas);
}

TEST_F(Commandes, KindTestsAndHouseGuardsGiveTheirOwnTexts)
{
    hote.Ouvrir(NatalMenuCommandes, "RS");
    hote.disponibles = {"TFormDataRS", "TFormThProf_Ezra", "TFormMWA", "TFormEtoiles",
                        "TFormDomitude", "TFormHoraire"};
    EXPECT_FALSE(Executer("RevolutionSolaireClick"));
    EXPECT_EQ(TextesMessages().back(),
              "Vous devez demander la révolution solaire à partir d'un thème natal ou d'un "
              "thème progressé");

    // A progressed chart is accepted and leaves as a solar return.
    hote.type = "T.P.";
    EXPECT_TRUE(Executer("RevolutionSolaireClick"));
    EXPECT_EQ(TypeTheme, "RS");
    ASSERT_FALSE(hote.ouvertures.empty());
    ASSERT_NE(std::any_cast<TOuvertureRevolutionSolaire>(&hote.ouvertures.back()), nullptr);

    EffacerMessagesEnregistres();
    hote.type = "Natal";
    SystemeMaisons = 2;  // Regiomontanus
    EXPECT_FALSE(Executer("ThemeprofectIbnEzraClick"));
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{
                                    "Ce type de Profections ne se  caclule qu'en Domification "
                                    "Placidus"});
    // Without houses, the profections say why as every house-bound command does.
    SystemeMaisons = 0;
    EffacerMessagesEnregistres();
    EXPECT_FALSE(Executer("ThemeprofectIbnEzraClick"));
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Cette fonction n'est accessible que pour un thème domifié"});
    EffacerMessagesEnregistres();
    EXPECT_FALSE(Executer("Etoilesfixes1Click"));
    EXPECT_FALSE(Executer("ThemeDomitudeClick"));
    EXPECT_EQ(TextesMessages(),
              (std::vector<std::string>{
                  "Le calcul des Parans et des conjonctions  aux étoiles fixes nécessite une "
                  "domification pour la recherche des étoiles visibles du lieu",
                  "Vous devez demander cette fonction  à partir d'un thème domifié "}));
    SystemeMaisons = 4;  // Antique
    EffacerMessagesEnregistres();
    EXPECT_FALSE(Executer("ThemeDomitudeClick"));
    EXPECT_FALSE(Executer("Moderne1Click"));
    EXPECT_EQ(TextesMessages(),
              (std::vector<std::string>{
                  "Fonction non accessible  en domification Antique ",
                  "Les donnnées horaires ne sont pas accessibles  en domification Antique"}));

    // "Valorisation des Mi-Points" on a chart with houses that is not natal: nothing at all.
    SystemeMaisons = 1;
    hote.type = "RS";
    EffacerMessagesEnregistres();
    hote.creees.clear();
    EXPECT_FALSE(Executer("ValorisationdesMiPoints1Click"));
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_TRUE(hote.creees.empty());
}

TEST_F(Commandes, ModesAndSavedSettingsSurviveRefusals)
{
    hote.Ouvrir(NatalMenuCommandes, "RS");
    hote.disponibles = {"TFormLifeClock", "TFormDataRS"};
    const uint8_t maisons = SystemeMaisons;
    const auto points = PointsAffiches;
    EXPECT_FALSE(Executer("LifeClockPointsdge1Click"));
    EXPECT_EQ(SystemeMaisons, maisons);
    EXPECT_EQ(PointsAffiches, points);

    hote.fenetres = 11;
    EXPECT_FALSE(Executer("RelocateClick"));
    EXPECT_TRUE(hote.ouvertures.empty());

    // Each command of the return dialog hands it its own mode as it creates it; the solar return's
    // hands the natal profection and domitude tables it computed, which name that mode.
    hote.fenetres = 1;
    hote.type = "Natal";
    hote.ouvertures.clear();
    EXPECT_TRUE(Executer("RevolutionSolaireClick"));
    ASSERT_EQ(hote.ouvertures.size(), 1u);
    const auto* solaire = std::any_cast<TOuvertureRevolutionSolaire>(&hote.ouvertures[0]);
    ASSERT_NE(solaire, nullptr);
    EXPECT_EQ(solaire->tables.armc.size(), 13u);
    EXPECT_EQ(solaire->tables.domitudes.size(), 22u);
    const std::pair<const char*, TModeRetour> modes[] = {
        {"RevolutionlunaireClick", TModeRetour::RevolutionLunaire},
        {"RelocateClick", TModeRetour::Relocalisation},
        {"ThemeQuotidienSolaire1Click", TModeRetour::QuotidienSolaire},
        {"ThemequotidienlunaireClick", TModeRetour::QuotidienLunaire},
    };
    for (const auto& [gestionnaire, mode] : modes) {
        SCOPED_TRACE(gestionnaire);
        hote.type = "Natal";
        hote.ouvertures.clear();
        hote.creees.clear();
        EXPECT_TRUE(Executer(gestionnaire));
        EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormDataRS"});
        ASSERT_EQ(hote.ouvertures.size(), 1u);
        ASSERT_NE(std::any_cast<TModeRetour>(&hote.ouvertures[0]), nullptr);
        EXPECT_EQ(std::any_cast<TModeRetour>(hote.ouvertures[0]), mode);
    }

    // Life Clock: Koch houses and the fourteen points while its window is created.
    EXPECT_TRUE(Executer("LifeClockPointsdge1Click"));
    EXPECT_EQ(SystemeMaisons, 6);
    EXPECT_EQ(PointsAffiches.count(), 14u);
    EXPECT_TRUE(PointsAffiches.test(13) && PointsAffiches.test(22) && !PointsAffiches.test(14));
}

TEST_F(Commandes, ReadBackBeforeAnyChartWindowAbandonsTheCommandWithItsError)
{
    hote.disponibles = {"TFormLocal"};
    EXPECT_FALSE(Executer("Mesureslocales1Click"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_TRUE(hote.creees.empty());
}

TEST_F(Commandes, PartialReferenceCopyTouchesOnlyLongitudesOfPointsOneToTwentyThree)
{
    hote.Ouvrir(NatalMenuCommandes);
    hote.disponibles = {"TFormPtsSensibles"};
    for (int i = 1; i <= 29; ++i) Positions[i][6] = -1;
    CuspidesRadix[1] = -1;
    EXPECT_TRUE(Executer("TableaudesAspects1Click"));
    for (int i = 1; i <= 23; ++i) EXPECT_EQ(Positions[i][6], Positions[i][1]) << i;
    EXPECT_EQ(Positions[24][6], -1);
    EXPECT_EQ(CuspidesRadix[1], -1);
}

// ---- The menu -----------------------------------------------------------------------------------

// A command's later step (a panel's "Ok") runs on the chart the command took as it started, though
// another chart window was made the active one since; the chart window it opens takes what it
// computed. A step that fails says why in one box and leaves the program's chart as it was.
TEST_F(Commandes, ALaterStepRunsOnTheChartItsCommandTookAndAFailureLeavesTheProgramsChart)
{
    const TFicheClient autre = FicheMartinMarseille1980();
    hote.Ouvrir(NatalMenuCommandes);
    const TThemeCommande pris = TThemeCommande::Prendre();
    hote.Ouvrir(autre);
    const double jourAutre = JourJulien;

    std::string nomVu;
    double jourVu = 0;
    EXPECT_TRUE(pris.Executer([&] {
        nomVu = FicheCourante.Nom;
        jourVu = JourJulien;
        FicheCourante.Nom += " - Dir. Progr.";
        hote.CreerFenetreTheme();
    }));
    EXPECT_EQ(nomVu, NatalMenuCommandes.Nom);
    EXPECT_NE(jourVu, jourAutre);
    EXPECT_EQ(FicheCourante.Nom, NatalMenuCommandes.Nom + " - Dir. Progr.");  // the new window's chart
    EXPECT_TRUE(MessagesEnregistres().empty());

    hote.Ouvrir(autre);
    EXPECT_FALSE(pris.Executer([] {
        FicheCourante.Nom = "moitié";
        JourJulien = 0;
        throw std::runtime_error("Le calcul a échoué");
    }));
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Le calcul a échoué"});
    EXPECT_EQ(FicheCourante.Nom, autre.Nom);
    EXPECT_EQ(JourJulien, jourAutre);
    // A panel shown without its command has no chart to compute on: its step does nothing.
    EXPECT_FALSE(TThemeCommande().Executer([] { FAIL() << "a step without a chart ran"; }));
}

class Menu : public ::testing::Test {
protected:
    HoteEssai hote;
    QMenuBar barre;
    void SetUp() override { PreparerEtatCommandes(); }
};

// A submenu none of whose items can run is disabled with them, and comes back with the first of
// its windows; a menu cut by "Fermer fenêtres" stays disabled whatever its items.
TEST_F(Menu, SubmenusAreEnabledOnlyWithOneOfTheirItems)
{
    hote.disponibles = {"TFormJanduz"};
    ConstruireMenu(&barre, hote);
    auto menu = [&](const char* titre) { return barre.findChild<QMenu*>(QString::fromUtf8(titre)); };
    struct Cas {
        const char* titre;
        bool actif;
    } cas[] = {
        {"Progressions", false},   {"Mi-Points", false},   {"Ephémérides", false},
        {"Harmoniques", false},    {"Préférences", true},  {"Calculs divers", true},
        {"Prévisionnel", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        ASSERT_NE(menu(c.titre), nullptr);
        EXPECT_EQ(menu(c.titre)->isEnabled(), c.actif);
        EXPECT_EQ(menu(c.titre)->menuAction()->isEnabled(), c.actif);
    }
    EXPECT_TRUE(ActionMenu(&barre, "DegreJanduzClick")->isEnabled());
    EXPECT_FALSE(ActionMenu(&barre, "DegressymbolClick")->isEnabled());

    // A window registered later enables its item, and its submenu, when the menu opens.
    hote.disponibles.insert("TFormDataTP");
    hote.disponibles.insert("TFormSymbol");
    emit menu("Prévisionnel")->aboutToShow();
    emit menu("Calculs divers")->aboutToShow();
    EXPECT_TRUE(menu("Progressions")->isEnabled());
    EXPECT_TRUE(ActionMenu(&barre, "Theme_progresseClick")->isEnabled());
    EXPECT_FALSE(ActionMenu(&barre, "Thmeprogressdynamique1Click")->isEnabled());
    EXPECT_TRUE(ActionMenu(&barre, "DegressymbolClick")->isEnabled());

    ActiverMenusTheme(&barre, false);
    EXPECT_FALSE(menu("Prévisionnel")->isEnabled());
    ActiverMenusTheme(&barre, true);
    EXPECT_TRUE(menu("Prévisionnel")->isEnabled());
    EXPECT_FALSE(menu("Harmoniques")->isEnabled());
}

// The comparison commands wait for the comparison window itself: the windows where the second
// chart is chosen are not enough. The live chart needs only the chart window, whose clock is built.
TEST_F(Menu, ComparisonAndLiveChartWaitForTheirWindows)
{
    struct Cas {
        std::set<std::string> disponibles;
        bool synastrie, juxtaposee;
    } cas[] = {
        {{}, false, false},
        {{"TFormLoadData", "TFormEnterData"}, false, false},
        {{"TFormSynastry"}, false, true},
        {{"TFormLoadData", "TFormEnterData", "TFormSynastry"}, true, true},
    };
    for (const Cas& c : cas) {
        hote.disponibles = c.disponibles;
        EXPECT_EQ(CommandeDisponible("SynastrieClick", hote), c.synastrie);
        EXPECT_EQ(CommandeDisponible("Juxtaposeaunatal1Click", hote), c.juxtaposee);
        EXPECT_TRUE(CommandeDisponible("Chrono1Click", hote));
        EXPECT_TRUE(CommandeDisponible("NL_AnnuelleClick", hote));
    }
}

TEST_F(Menu, TreeHasTheCaptionsAndHiddenItemsOfTheProgram)
{
    ConstruireMenu(&barre, hote);
    QStringList titres;
    for (QAction* a : barre.actions()) titres << a->text();
    EXPECT_EQ(titres, (QStringList{"&Fichier", "Prévisionnel", "Calculs divers", "Préférences",
                                   "Outils", "Fenêtre", "Aide", "A propos"}));
    for (const char* cache : {"MenuAvecAspectsClick", "Rvolutionmarsienne1Click",
                              "Directionssecondaires1Click", "DirectionsMiPoints1Click",
                              "Aspectslacarte1Click"}) {
        QAction* a = ActionMenu(&barre, cache);
        ASSERT_NE(a, nullptr) << cache;
        EXPECT_FALSE(a->isVisible()) << cache;
        EXPECT_FALSE(a->isEnabled()) << cache;
    }
    EXPECT_TRUE(ActionMenu(&barre, "MenuAvecAspectsClick")->isChecked());
    EXPECT_FALSE(ActionMenu(&barre, "ResetZodiaque1Click")->isEnabled());

    // Two items share one handler.
    EXPECT_EQ(barre.findChildren<QAction*>("DirectionsSymPrimClick").size(), 2);
    EXPECT_EQ(barre.findChildren<QAction*>("NewProgressions1Click").size(), 2);

    QMenu* calculs = barre.findChild<QMenu*>("Calculs divers");
    int commandes = 0;
    std::function<void(QMenu*)> compter = [&](QMenu* m) {
        for (QAction* a : m->actions())
            if (a->menu())
                compter(a->menu());
            else
                ++commandes;
    };
    compter(calculs);
    EXPECT_EQ(commandes, 39);

    ActiverMenusTheme(&barre, false);
    EXPECT_FALSE(barre.findChild<QMenu*>("Prévisionnel")->isEnabled());
    EXPECT_FALSE(barre.findChild<QMenu*>("Fenêtre")->isEnabled());
    ActiverMenusTheme(&barre, true);
    EXPECT_TRUE(barre.findChild<QMenu*>("Calculs divers")->isEnabled());
}

TEST_F(Menu, TriggeringAnItemRunsItsRow)
{
    hote.disponibles = {"TFormSymbol"};
    ConstruireMenu(&barre, hote);
    hote.Ouvrir(NatalMenuCommandes);
    ActionMenu(&barre, "DegressymbolClick")->trigger();
    EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormSymbol"});
    EXPECT_EQ(hote.relectures, 1);
}

}  // namespace
