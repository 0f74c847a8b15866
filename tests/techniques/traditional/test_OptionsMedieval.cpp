// The traditional options: their lines read and written, and the panel's "Ok" in a program
// folder of its own, the file's bytes read back, a file that cannot be rewritten included.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <new>

#include "core/ActionProtegee.h"
#include "core/ChargerOptions.h"
#include "core/Dignites.h"
#include "core/Varglob.h"
#include "support/DossierProgrammeEssai.h"
#include "support/FichiersReglages.h"
#include "support/MessagesEssai.h"
#include "techniques/traditional/OptionsMedieval.h"

namespace {

TOptionsMedieval Options(bool bonatti, bool multiples, bool ptolemee, bool decalage, bool carre, bool mars)
{
    return TOptionsMedieval{bonatti, multiples, ptolemee, decalage, carre, mars};
}

TEST(OptionsMedievalLignes, EachLineSwitchesItsOwnOptionOnlyWhenItHoldsOne)
{
    const struct {
        std::vector<std::string> lignes;
        TOptionsMedieval attendu;
    } cas[] = {
        {{"0", "0", "0", "0", "0", "0"}, Options(false, true, false, true, true, true)},
        {{"1", "0", "0", "0", "0", "0"}, Options(true, true, false, true, true, true)},
        {{"0", "1", "0", "0", "0", "0"}, Options(false, false, false, true, true, true)},
        {{"0", "0", "1", "0", "0", "0"}, Options(false, true, true, true, true, true)},
        {{"0", "0", "0", "1", "0", "0"}, Options(false, true, false, false, true, true)},
        {{"0", "0", "0", "0", "1", "0"}, Options(false, true, false, true, false, true)},
        {{"0", "0", "0", "0", "0", "1"}, Options(false, true, false, true, true, false)},
        {{"1", "1", "1", "1", "1", "1"}, Options(true, false, true, false, false, false)},
        // Three lines: lines 4 to 6 keep their defaults.
        {{"1", "1", "1"}, Options(true, false, true, true, true, true)},
        {{}, Options(false, true, false, true, true, true)},
        // Any value but 1 is the default; an integer followed by the rest of the line counts.
        {{"2", "-1", "x", " 1", "1 Circulaire", "99999999999999999999"}, Options(false, true, false, false, false, true)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.lignes));
        EXPECT_EQ(OptionsDesLignes(c.lignes), c.attendu);
    }
}

TEST(OptionsMedievalLignes, WrittenLinesFollowTheFileOrderAndReadBackTheSame)
{
    EXPECT_EQ(LignesDesOptions(TOptionsMedieval{}), (std::vector<std::string>{"0", "0", "0", "0", "0", "0"}));
    const TOptionsMedieval o = Options(true, true, true, false, true, true);
    EXPECT_EQ(LignesDesOptions(o), (std::vector<std::string>{"1", "0", "1", "1", "0", "0"}));
    for (int masque = 0; masque < 64; ++masque) {
        const TOptionsMedieval x = Options(masque & 1, masque & 2, masque & 4, masque & 8, masque & 16, masque & 32);
        EXPECT_EQ(OptionsDesLignes(LignesDesOptions(x)), x) << masque;
    }
}

class PanneauOptions : public DossierProgrammeTest {
protected:
    PanneauOptions() : DossierProgrammeTest("optmed") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(900, 1000);
        panel = new PanelOptions(fenetre.get());
        panel->Recalcul = [this] { ++recalculs; };
    }
    void TearDown() override
    {
        fenetre.reset();
        std::filesystem::permissions(dossier / "OptionsMedieval.def", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        DossierProgrammeTest::TearDown();
    }
    static int Choix(QButtonGroup* g) { return g->checkedId(); }
    std::unique_ptr<QWidget> fenetre;
    PanelOptions* panel = nullptr;
    int recalculs = 0;
};

TEST_F(PanneauOptions, ShippedFileOpensOnTheFirstChoiceOfEveryGroup)
{
    Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});
    TermesEgyptiens = true;
    panel->LireFichier();
    EXPECT_EQ(panel->Options, TOptionsMedieval{});
    for (QButtonGroup* g : {panel->RadioGroupFridaires, panel->RadioGroupTriplicity, panel->RadioGroupTermes,
                            panel->RadioGroupShift, panel->RadioGroupTypeTheme, panel->RadioGroupTripEau})
        EXPECT_EQ(Choix(g), 0);
    EXPECT_EQ(panel->RadioGroupFridaires->button(0)->text(), QString::fromUtf8("Schöner"));
    EXPECT_EQ(panel->RadioGroupTripEau->button(0)->text(), QStringLiteral("Mars toujours"));
    EXPECT_TRUE(TermesEgyptiens);
    EXPECT_FALSE(panel->isVisible());
    // Centred in the window at creation; "Options" moves it to 200 pixels from the top only.
    EXPECT_EQ(panel->x(), (900 - panel->width()) / 2);
    EXPECT_EQ(panel->y(), (1000 - panel->height()) / 2);
    fenetre->show();
    panel->Montrer();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->y(), 200);
    EXPECT_EQ(panel->x(), (900 - panel->width()) / 2);
    // A window too low for the panel at 200: it rises so that "Ok" stays within the window.
    fenetre->resize(900, panel->height() + 120);
    panel->Montrer();
    EXPECT_EQ(panel->y(), 120);
    EXPECT_LE(panel->BitBtn1->mapTo(fenetre.get(), QPoint(0, panel->BitBtn1->height())).y(), fenetre->height());
}

// The dignities' scoring reads the lines it shares with the panel as the panel does, whatever a
// damaged line holds around its number.
TEST_F(PanneauOptions, TheScoringReadsTheSharedLinesAsThePanelDoes)
{
    for (const char* ligne : {"\x03" "1", "\x01 1", "1x", " 1", "-1", "99999999999999999999", "0", ""}) {
        Ecrire("OptionsMedieval.def", std::vector<std::string>(6, ligne));
        TOptionsMedieval o;
        TOptionsDignites d;
        ASSERT_TRUE(LireOptionsMedieval(o));
        ASSERT_TRUE(LireOptionsDignites(d));
        EXPECT_EQ(d.tripliciteSimple, !o.TriplicitesMultiples) << ligne;
        EXPECT_EQ(d.termesPtolemee, o.TermesPtolemee) << ligne;
        EXPECT_EQ(d.cuspidesExactes, !o.DecalageMaisons) << ligne;
        EXPECT_EQ(d.venusEauDeJour, !o.EauMarsToujours) << ligne;
    }
}

TEST_F(PanneauOptions, FileChoicesShowOnTheGroupsAndPtolemyClearsTheSharedTermsFlag)
{
    Ecrire("OptionsMedieval.def", {"1", "1", "1", "1", "1", "1"});
    TermesEgyptiens = true;
    panel->LireFichier();
    EXPECT_EQ(panel->Options, Options(true, false, true, false, false, false));
    EXPECT_EQ(Choix(panel->RadioGroupFridaires), 1);
    EXPECT_EQ(Choix(panel->RadioGroupTriplicity), 1);
    EXPECT_EQ(Choix(panel->RadioGroupTermes), 1);
    EXPECT_EQ(Choix(panel->RadioGroupShift), 1);
    EXPECT_EQ(Choix(panel->RadioGroupTypeTheme), 1);
    EXPECT_EQ(Choix(panel->RadioGroupTripEau), 1);
    EXPECT_FALSE(TermesEgyptiens);
    // Egyptian terms in the file never set the shared flag back to true.
    Ecrire("OptionsMedieval.def", {"0", "0", "0"});
    PanelOptions autre(fenetre.get());
    autre.LireFichier();
    EXPECT_FALSE(TermesEgyptiens);
    EXPECT_EQ(autre.Options, TOptionsMedieval{});
}

TEST_F(PanneauOptions, OkWritesTheChoicesInFileOrderThenRecomputes)
{
    Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});
    panel->LireFichier();
    fenetre->show();
    panel->Montrer();
    panel->RadioGroupFridaires->button(1)->click();
    panel->RadioGroupTermes->button(1)->click();
    panel->RadioGroupShift->button(1)->click();
    TermesEgyptiens = true;
    panel->BitBtn1->click();
    EXPECT_EQ(Octets("OptionsMedieval.def"), "1\r\n0\r\n1\r\n1\r\n0\r\n0\r\n");
    EXPECT_EQ(panel->Options, Options(true, true, true, false, true, true));
    EXPECT_FALSE(TermesEgyptiens);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(recalculs, 1);
    EXPECT_TRUE(TextesMessages().empty()) << ::testing::PrintToString(TextesMessages());
    EXPECT_STREQ(NomFridaires(panel->Options), "Bonatti");
    EXPECT_STREQ(NomTriplicites(panel->Options), "Multiple (Ibn Ezra)");
}

TEST_F(PanneauOptions, FileThatCannotBeRewrittenKeepsOptionsFileAndPanel)
{
    Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});
    panel->LireFichier();
    fenetre->show();
    panel->Montrer();
    std::filesystem::permissions(dossier / "OptionsMedieval.def", std::filesystem::perms::owner_read);
    panel->RadioGroupFridaires->button(1)->click();
    panel->RadioGroupTermes->button(1)->click();
    TermesEgyptiens = true;
    QTest::mouseClick(panel->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(panel->Options, TOptionsMedieval{});
    EXPECT_TRUE(TermesEgyptiens);
    EXPECT_EQ(Octets("OptionsMedieval.def"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Choix(panel->RadioGroupFridaires), 1);  // the user's choices stay on show
    EXPECT_EQ(recalculs, 0);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("OptionsMedieval.def"), std::string::npos)
        << MessagesEnregistres()[0].texte;
    // No temporary file is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// "Ok" sets the terms and nothing else of the program's settings: what the user applied in memory
// (here an orientation and a zoom the files do not hold) stays as it stands.
TEST_F(PanneauOptions, OkLeavesTheOtherSettingsAsTheUserLeftThem)
{
    Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});
    panel->LireFichier();
    fenetre->show();
    panel->Montrer();
    Orientation = Orientation == 'd' ? 'o' : 'd';
    FacteurZoom = FacteurZoom == ZoomMaximum ? ZoomMinimum : ZoomMaximum;
    const std::string reglages = EtatReglagesEssai();
    panel->RadioGroupFridaires->button(1)->click();
    panel->BitBtn1->click();
    EXPECT_EQ(recalculs, 1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(EtatReglagesEssai(), reglages);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{});
}

// The window's computation failing under the new choices (as an allocation fails): the action's
// one box, and the file, the window's options, the terms in use and the open panel as they were.
TEST_F(PanneauOptions, AFailedComputationPutsBackTheFileTheOptionsAndTheTerms)
{
    for (const bool fichier : {true, false}) {
        SCOPED_TRACE(fichier ? "file present" : "no file yet");
        EffacerMessagesEnregistres();
        Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});
        panel->LireFichier();
        if (!fichier) std::filesystem::remove(dossier / "OptionsMedieval.def");
        fenetre->show();
        panel->Montrer();
        TermesEgyptiens = true;
        panel->Recalcul = [] { throw std::bad_alloc(); };
        panel->RadioGroupFridaires->button(1)->click();
        panel->RadioGroupTermes->button(1)->click();
        panel->BitBtn1->click();
        EXPECT_EQ(TextesMessages(), std::vector<std::string>{MemoireInsuffisante});
        if (fichier)
            EXPECT_EQ(Octets("OptionsMedieval.def"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        else
            EXPECT_FALSE(std::filesystem::exists(dossier / "OptionsMedieval.def"));
        EXPECT_EQ(panel->Options, TOptionsMedieval{});
        EXPECT_TRUE(TermesEgyptiens);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(Choix(panel->RadioGroupFridaires), 1);  // the user's choices stay on show
    }
    Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});  // for TearDown's permissions
}

TEST_F(PanneauOptions, MissingFileGivesTheDefaultsAndAFrenchBoxNamingIt)
{
    std::filesystem::remove(dossier / "OptionsMedieval.def");
    TermesEgyptiens = true;
    panel->LireFichier();
    EXPECT_EQ(panel->Options, TOptionsMedieval{});
    EXPECT_TRUE(TermesEgyptiens);
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("OptionsMedieval.def"), std::string::npos);
    Ecrire("OptionsMedieval.def", {"0", "0", "0", "0", "0", "0"});  // for TearDown's permissions
}

}  // namespace
