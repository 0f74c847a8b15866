// The colour dialog offscreen on a program folder of its own: the colour and size files each
// environment writes, the zoom shown, the question on closing after a colour pick.
#include <gtest/gtest.h>
#include <QTest>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BtnClr.h"
#include "app/Couleurs.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/Varglob.h"
#include "support/DossierProgrammeEssai.h"
#include "tests/support/ClicsControles.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {

// Drives the colour dialog through its own controls, then checks the files and the program's
// globals it leaves behind. The fixture loads the options and swaps the colour chooser for one
// that hands back a fixed colour; a test then opens the dialog, picks an environment (button 0
// screen, 1 printer, 2 black and white), changes swatches or sizes, and saves or closes. A colour
// file has 63 lines read into a zero-based vector, so line n is entry n - 1. The window is
// followed through a guarded pointer, and the tests take its turning null as proof that it closed.
const char* const Question =
    "Vous n'avez pas enregistrer les modifications apportées. Voulez-vous le faire maintenant ?";

// Holds one dialog at a time: a second Ouvrir replaces the pointer, and TearDown deletes only the
// last window, so the earlier one must be gone by then.
class FormCouleurs : public DossierProgrammeTest {
protected:
    FormCouleurs() : DossierProgrammeTest("couleurs") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        InitialiserCheminEphemerides();
        ASSERT_TRUE(ChargerOptions());
        FicheCourante = TFicheClient{"Essai,Couleurs", "essaicouleurs", "02/01/2000", "00h00m00",
                                     "Lieu", "45.00", "0.00", "0.00.00", ""};
        TypeTheme = "Natal";
        // Stands in for the colour chooser, so no modal box blocks the test; returning true counts
        // as a colour accepted. It captures the fixture, hence its removal first thing in
        // TearDown.
        InstallerChoixCouleur([this](TColor& c) {
            ++choix;
            c = couleurChoisie;
            return true;
        });
    }
    void TearDown() override
    {
        InstallerChoixCouleur(nullptr);
        if (fenetre) {
            // Queued before the delete so that the save question, should a pending pick raise it,
            // finds an answer.
            PreparerReponses({ReponseMessage::Non});
            delete fenetre.data();
        }
        DossierProgrammeTest::TearDown();
    }
    // The reference returned dies with the window: after a close, go through fenetre, not the
    // reference.
    TFormCouleurs& Ouvrir()
    {
        fenetre = CreerFenetrePretee<TFormCouleurs>();
        return *fenetre;
    }
    // "Fermer" pressed: true when the dialog closed without asking whether to save first.
    bool FermeSansQuestion(TFormCouleurs& c)
    {
        // Messages from an earlier save, such as "Modifications enregistrées", would otherwise
        // count as a question.
        EffacerMessagesEnregistres();
        QTest::mouseClick(c.BitBtnClose, Qt::LeftButton);
        // The pointer is read only after pending events are purged, as the window may still exist
        // when the click returns.
        Purger();
        return fenetre.isNull() && MessagesEnregistres().empty();
    }
    QPointer<TFormCouleurs> fenetre;
    int choix = 0;
    // Written to the files as "$00123456", which tells a picked entry from named ones such as
    // clWhite.
    TColor couleurChoisie = 0x00123456;
};

TEST_F(FormCouleurs, BlackAndWhiteSetIsWrittenWhateverTheSwatches)
{
    TFormCouleurs& c = Ouvrir();
    c.RadioGroupEnviro->button(2)->click();
    EXPECT_FALSE(c.Button1->isEnabled());
    EXPECT_FALSE(c.SpinEditPlanetSize->isEnabled());
    CliquerDansGroupe(c.RadioGroupAspects, 4);  // a picked colour is ignored by this set
    // Disabling a spin box stops the user, not setValue: the 18 is taken and saved as the 6 on the
    // first line of FScreenSize.def.
    c.SpinEditPlanetSize->setValue(18);
    ASSERT_TRUE(CliquerBoutonVisible(c.ButtonEnregistrer));
    std::vector<std::string> attendu{"clWhite"};
    for (int l = 2; l <= 63; ++l) attendu.push_back(l >= 29 && l <= 32 ? "clWhite" : "clBlack");
    EXPECT_EQ(Lire("ColorsScreen.txt"), attendu);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{"Modifications enregistrées"});
    EXPECT_TRUE(FondSignesBlanc);
    // Aspects count from 1 here, so button 4 is aspect 5: a pick that leaked into this set would
    // show in this entry.
    EXPECT_EQ(CouleurAspectEcran[5], clBlack);
    EXPECT_EQ(Lire("FScreenSize.def"), (std::vector<std::string>{"6", "0", "0"}));
    EXPECT_TRUE(FermeSansQuestion(c));
}

TEST_F(FormCouleurs, PrinterColoursGoToBothFilesAndOnlyThePrinterSizes)
{
    // Taken before the dialog opens, to prove later that saving the printer set leaves the screen
    // sizes byte for byte as they were.
    const std::string tailleEcran = Octets("FScreenSize.def");
    TFormCouleurs& c = Ouvrir();
    c.RadioGroupEnviro->button(1)->click();
    // Line 11 (Pluto), line 28 (house colour) and line 63 (aspect 27) of the printer set.
    CliquerDansGroupe(c.RadioGroupPlanetes, 9);
    CliquerDansGroupe(c.RadioGroupAspects, 26);
    QTest::mouseClick(c.BitBtnList, Qt::LeftButton);
    c.SpinEditSignsize->setValue(14);
    c.CheckBoxPlanetesRelief->setChecked(true);
    ASSERT_TRUE(CliquerBoutonVisible(c.ButtonEnregistrer));
    const std::vector<std::string> imprime = Lire("ColorsPrint.txt");
    // Fatal, because the entries read below go up to index 62.
    ASSERT_EQ(imprime.size(), 63u);
    EXPECT_EQ(imprime[0], "clWhite");
    EXPECT_EQ(imprime[10], "$00123456");
    EXPECT_EQ(imprime[62], "$00123456");
    EXPECT_EQ(imprime[27], "$00123456");
    EXPECT_EQ(Lire("ColorsScreen.txt"), imprime);
    EXPECT_EQ(Octets("FScreenSize.def"), tailleEcran);
    // The second line is the sign size less 12 (14 gives 2), the third the relief box; the planet
    // size was not touched.
    EXPECT_EQ(Lire("FPrintSize.def"), (std::vector<std::string>{"0", "2", "1"}));
    EXPECT_EQ(CouleurPointImpression[10], 0x00123456u);
    EXPECT_EQ(CouleurPointEcran[10], 0x00123456u);
    EXPECT_TRUE(PlanetesReliefImpression);
}

TEST_F(FormCouleurs, ScreenSetIsKeptAndShownAgain)
{
    TFormCouleurs& c = Ouvrir();
    c.RadioGroupEnviro->button(0)->click();
    CliquerDansGroupe(c.RadioGroupFondSignes, 2);  // air: line 31
    ASSERT_TRUE(CliquerBoutonVisible(c.ButtonEnregistrer));
    const std::vector<std::string> ecran = Lire("ColorsScreenB.txt");
    ASSERT_EQ(ecran.size(), 63u);
    EXPECT_EQ(ecran[30], "$00123456");
    EXPECT_EQ(Lire("ColorsScreen.txt"), ecran);
    // The screen set stays in its own file while the colours in use change.
    c.RadioGroupEnviro->button(2)->click();
    ASSERT_TRUE(CliquerBoutonVisible(c.ButtonEnregistrer));
    EXPECT_EQ(Lire("ColorsScreen.txt")[30], "clWhite");
    c.RadioGroupEnviro->button(0)->click();
    // Going back to the screen set brings the pick back from ColorsScreenB.txt, since
    // ColorsScreen.txt no longer holds it.
    EXPECT_EQ(c.BtnClr[30]->Color(), 0x00123456u);
}

TEST_F(FormCouleurs, ZoomFileShowsItsPositionAndPercentage)
{
    // Written before the dialog opens, which is when it is read. The bar holds the percentage less
    // 100: 112 stands at 12, and 25 shows 125%.
    Ecrire("ZoomFactor.def", {"112"});
    TFormCouleurs& c = Ouvrir();
    EXPECT_EQ(c.TrackBarZoom->value(), 12);
    EXPECT_EQ(c.Edit1->text(), "112%");
    // The size on the bar is the dialog's own until it is saved: the program's stays.
    const int32_t zoom = FacteurZoom;
    c.TrackBarZoom->setValue(25);
    EXPECT_EQ(FacteurZoom, zoom);
    EXPECT_EQ(c.Edit1->text(), "125%");
    QTest::mouseClick(c.BitBtnClose, Qt::LeftButton);
    EXPECT_EQ(FacteurZoom, zoom);
}

TEST_F(FormCouleurs, ClosingAfterAPickAsksAndFSizeIsWrittenOnEveryClose)
{
    // Removed first, so that the file read below can only come from the close.
    fs::remove(dossier / "FSize.def");
    TFormCouleurs& c = Ouvrir();
    c.SpinEditPlanetSize->setValue(20);
    c.SpinEditSignsize->setValue(11);
    // Changed sizes alone raise no question, unlike a picked colour.
    QTest::mouseClick(c.BitBtnClose, Qt::LeftButton);
    Purger();
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_TRUE(TextesMessages().empty());
    EXPECT_EQ(Lire("FSize.def"), (std::vector<std::string>{"5", "-1", "0"}));

    const std::string couleursEcran = Octets("ColorsScreen.txt");
    TFormCouleurs& d = Ouvrir();
    CliquerDansGroupe(d.RadioGroupSignes, 0);
    EXPECT_EQ(choix, 1);
    PreparerReponses({ReponseMessage::Oui});
    QTest::mouseClick(d.BitBtnClose, Qt::LeftButton);
    Purger();
    // Fatal, as the next line goes through the pointer.
    ASSERT_FALSE(fenetre.isNull());  // "Oui": back to the dialog to save
    EXPECT_TRUE(fenetre->isVisible());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, Question);
    EXPECT_EQ(MessagesEnregistres()[0].boutons, BoutonsMessage::OuiNon);

    // The pick is still unsaved after "Oui", so the second close asks again; "Non" drops it and
    // the colour file keeps its bytes.
    PreparerReponses({ReponseMessage::Non});
    QTest::mouseClick(d.BitBtnClose, Qt::LeftButton);
    Purger();
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_EQ(Octets("ColorsScreen.txt"), couleursEcran);
}

TEST_F(FormCouleurs, HouseColourIsWrittenAtOnce)
{
    TFormCouleurs& c = Ouvrir();
    QTest::mouseClick(c.BitBtnList, Qt::LeftButton);
    EXPECT_EQ(Lire("HouseColor.txt"), std::vector<std::string>{"$00123456"});
    EXPECT_EQ(c.BtnClr[20]->Color(), 0x00123456u);
    // The house colour is already on disk, so it leaves nothing to save and the close asks
    // nothing.
    EXPECT_TRUE(FermeSansQuestion(c));
}

// Esc closes the colour window as it closes the other windows.
TEST_F(FormCouleurs, EscapeClosesTheWindow)
{
    TFormCouleurs& c = Ouvrir();
    // Without this the close could destroy the window, and isVisible below would read a dead
    // object; TearDown deletes it instead.
    c.setAttribute(Qt::WA_DeleteOnClose, false);
    c.show();
    QTest::keyClick(&c, Qt::Key_Escape);
    EXPECT_FALSE(c.isVisible());
}

}  // namespace
