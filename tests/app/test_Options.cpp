// The options dialog offscreen on a program folder of its own: the orb checks and their
// messages, the options file and "OptName.def" written (or left alone), a model loaded, and what
// "Annuler" leaves in force.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Options.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/GardeTheme.h"
#include "core/OutilsTheme.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "support/DossierProgrammeEssai.h"
#include "core/Angles.h"
#include "app/BtnClr.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"

namespace fs = std::filesystem;

namespace {
const char* const MsgCaracteres =
    "Les valeurs des orbes ne peuvent contenir que des chiffres et le point !";
const char* const MsgTropEleve = "Valeur trop élevée...vérifiez vos orbes";
const char* const MsgVide = "Ce champ ne peut pas être vide !";
const char* const MsgChiffres = "Trop de chiffres : ce nombre ne peut être lu...vérifiez vos orbes";
// Each refusal names the orb: the aspect and its page.
std::string OrbeJuxt20(const char* message)
{
    return std::string("Orbe de l'aspect « 22°30' » (onglet Aspects juxt) : ") + message;
}

class Options : public DossierProgrammeTest {
protected:
    Options() : DossierProgrammeTest("options") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        InitialiserCheminEphemerides();
        FicheCourante = TFicheClient{"Essai,Options", "essaioptions", "02/01/2000", "00h00m00",
                                     "Lieu", "45.00", "0.00", "0.00.00", ""};
        TypeTheme = "Natal";
    }
    void TearDown() override
    {
        if (fenetre) delete fenetre.data();
        DossierProgrammeTest::TearDown();
    }
    TFormOptions& Ouvrir()
    {
        fenetre = CreerFenetrePretee<TFormOptions>();
        return *fenetre;
    }
    static void Cliquer(QPushButton* bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }
    // A copy of the shipped "TousAspects.opt" with some lines replaced (1-based).
    void Modele(const std::string& nom, std::map<int, std::string> lignes)
    {
        std::vector<std::string> l = Lire("TousAspects.opt");
        ASSERT_EQ(l.size(), 116u);
        for (const auto& [n, texte] : lignes) l[n - 1] = texte;
        Ecrire(nom, l);
    }

    QPointer<TFormOptions> fenetre;
};

TEST_F(Options, OrbFieldsAreCheckedBeforeAnythingIsWritten)
{
    struct Cas {
        std::string orbe;
        const char* message;  // nullptr: saved
    };
    // Past a double's range the lenient reading gives 0, which "> 15" let through; the settings
    // loader refuses such a file at the next start. Leading zeros are no harm to it.
    const std::string chiffres310 = "1" + std::string(309, '0');
    const std::string chiffres400 = std::string(400, '9');
    const std::string zeros300 = std::string(300, '0') + "8";
    const Cas cas[] = {
        {"1,5", MsgCaracteres}, {"", MsgCaracteres},     {".", MsgCaracteres},
        {"..", MsgCaracteres},  {"1.2.3", MsgCaracteres}, {"15.01", MsgTropEleve},
        {"16", MsgTropEleve},   {"15", nullptr},          {"15.00", nullptr},
        {"8", nullptr},         {chiffres310, MsgChiffres}, {chiffres400, MsgChiffres},
        {chiffres400 + ".5", MsgChiffres}, {zeros300, nullptr},
    };
    const std::string optName = Octets("OptName.def");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.orbe.substr(0, 20) + " (" + std::to_string(c.orbe.size()) + " characters)");
        EffacerMessagesEnregistres();
        fs::remove(dossier / "Essai.opt");
        ASSERT_TRUE(EcrireFichierTexte((dossier / "OptName.def").string(), {"TousAspects.opt"}));
        ASSERT_TRUE(ChargerOptions());
        const float orbeAvant = OrbesAspectsJuxt[20];
        TFormOptions& o = Ouvrir();
        // A juxtaposed orb of the second column, the last group checked.
        o.OrbesJuxt[20]->setMaxLength(1000);
        o.OrbesJuxt[20]->setText(QString::fromStdString(c.orbe));
        o.RadiogroupDomif->button(6)->setChecked(true);
        Cliquer(o.BitBtnSauver);
        o.EditFileOUT->setText("Essai");
        Cliquer(o.BtnSauver);
        // A save that went through closes the dialog at the event loop's next turn.
        QCoreApplication::sendPostedEvents();
        Purger();
        if (c.message) {
            EXPECT_EQ(TextesMessages(), std::vector<std::string>{OrbeJuxt20(c.message)});
            ASSERT_FALSE(fenetre.isNull());  // the dialog stays open
            EXPECT_EQ(o.TabbedNotebook1->currentIndex(), 3);  // the refused orb is shown
            EXPECT_FALSE(fs::exists(dossier / "Essai.opt"));
            EXPECT_EQ(Octets("OptName.def"), optName);
            EXPECT_EQ(SystemeMaisons, 1);
            EXPECT_EQ(OrbesAspectsJuxt[20], orbeAvant);
            ASSERT_FALSE(fenetre.isNull());  // the dialog stays open
            delete fenetre.data();
        } else {
            EXPECT_TRUE(TextesMessages().empty());
            EXPECT_EQ(Lire("OptName.def"), std::vector<std::string>{"Essai.opt"});
            const std::vector<std::string> l = Lire("Essai.opt");
            ASSERT_EQ(l.size(), 116u);
            EXPECT_EQ(l[54 + 2 * 20 - 1], c.orbe);
            EXPECT_EQ(l[108], "6");
            // Active at once, and readable by the settings loader.
            EXPECT_EQ(SystemeMaisons, 6);
            EXPECT_NEAR(OrbesAspectsJuxt[20], std::atof(c.orbe.c_str()) * DegVersRad, 1e-6);
            EXPECT_NO_THROW(ChargerOptionsOuEchouer());
            EXPECT_TRUE(fenetre.isNull());  // closed after saving
        }
    }
}

TEST_F(Options, NewFileNamedWithoutBlanksBecomesTheActiveOptions)
{
    TFormOptions& o = Ouvrir();
    o.CasesNatal[2]->setChecked(false);
    o.CasesNatal[27]->setChecked(true);
    o.OrbesNatal[27]->setText("02.50");
    Cliquer(o.BitBtnSauver);
    EXPECT_FALSE(o.Panel6->isHidden());
    // Clicking a file of the output list names it without its extension.
    ASSERT_TRUE(CliquerElementListe(o.FileListBoxOut, "TousAspects.opt"));
    EXPECT_EQ(o.EditFileOUT->text(), "TousAspects");

    o.EditFileOUT->setText("Mes Options");
    Cliquer(o.BtnSauver);
    const std::vector<std::string> l = Lire("MesOptions.opt");
    ASSERT_EQ(l.size(), 116u);
    EXPECT_EQ(l[2], "n");        // semi-sextile unticked
    EXPECT_EQ(l[52], "o");       // aspect 27 ticked
    EXPECT_EQ(l[53], "02.50");   // its orb as typed
    EXPECT_EQ(Lire("OptName.def"), std::vector<std::string>{"MesOptions.opt"});
    EXPECT_EQ(AspectsActifs[2], 'n');
    EXPECT_EQ(AspectsActifs[27], 'o');
    EXPECT_NEAR(OrbesAspects[27], 2.5 * DegVersRad, 1e-6);
}

// The house system saved is the program's: the chart window open shows its chart under it (its
// cusps, its header), and the next chart reads it, not only the options window's own copy of the
// chart, which goes with it.
TEST_F(Options, TheSavedHouseSystemIsTheProgramsAndTheChartWindowShowsIt)
{
    ASSERT_TRUE(ChargerOptions());
    ASSERT_EQ(SystemeMaisons, 1);
    CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
    std::unique_ptr<QWidget> theme(CreerFenetreEnregistree("TFormAffSmpl", nullptr));
    auto* fenetreTheme = qobject_cast<TFormAffSmpl*>(theme.get());
    ASSERT_NE(fenetreTheme, nullptr);
    const float cuspide2 = fenetreTheme->Theme().cuspides[2];
    const QString placidus = QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(1));
    ASSERT_EQ(fenetreTheme->Memo1->toPlainText().split('\n').value(4), placidus);

    TFormOptions& o = Ouvrir();
    o.RadiogroupDomif->button(6)->setChecked(true);
    Cliquer(o.BitBtn3);  // "Appliquer"
    QCoreApplication::sendPostedEvents();
    Purger();
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_EQ(fenetreTheme->Memo1->toPlainText().split('\n').value(4),
              QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(6)));
    EXPECT_NE(fenetreTheme->Theme().cuspides[2], cuspide2);
    EXPECT_EQ(SystemeMaisons, 6);
    theme.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Options, NameThatCleansToNothingWithNoFileChosenIsRefused)
{
    TFormOptions& o = Ouvrir();
    Cliquer(o.BitBtnSauver);
    o.EditFileOUT->setText(" /:");
    Cliquer(o.BtnSauver);
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{MsgVide});
    EXPECT_EQ(Lire("OptName.def"), std::vector<std::string>{"TousAspects.opt"});
    EXPECT_FALSE(fs::exists(dossier / ".opt"));
}

TEST_F(Options, UnknownOrientationShowsAriesOnTheRightAndIsSavedAsSuch)
{
    Modele("Droite.opt", {{110, "x"}});
    ASSERT_TRUE(EcrireFichierTexte((dossier / "OptName.def").string(), {"Droite.opt"}));
    TFormOptions& o = Ouvrir();
    EXPECT_EQ(o.LabeledEdit1->text(), "Droite.opt");
    EXPECT_EQ(o.RadioGroupOrientation->checkedId(), 2);
    EXPECT_EQ(o.RadioGroupOrientation->checkedButton()->text(), "Bélier à droite");
    Cliquer(o.BitBtn3);  // "Appliquer": into the loaded file
    EXPECT_EQ(Lire("Droite.opt")[109], "d");
    EXPECT_EQ(Orientation, 'd');
}

TEST_F(Options, ModelLoadsIntoTheDialogAndCancellingReloadsTheSettings)
{
    struct Cas {
        const char* maisons;
        int points;
    };
    for (const Cas c : {Cas{"0", 12}, Cas{"3", 13}}) {
        SCOPED_TRACE(c.maisons);
        Modele("Modele.opt", {{109, c.maisons}, {110, "n"}, {116, "m"}, {1, "n"}});
        ASSERT_TRUE(ChargerOptions());
        TFormOptions& o = Ouvrir();
        Cliquer(o.BitBtn2);
        EXPECT_FALSE(o.FileListBoxIN->isHidden());
        ASSERT_TRUE(CliquerElementListe(o.FileListBoxIN, "Modele.opt"));
        EXPECT_EQ(NbPointsAffiches, c.points);
        EXPECT_EQ(SystemeMaisons, std::atoi(c.maisons));
        EXPECT_EQ(o.RadiogroupDomif->checkedId(), std::atoi(c.maisons));
        EXPECT_EQ(o.RadioGroupOrientation->checkedId(), 1);
        EXPECT_EQ(o.RadioGroupPF->checkedId(), 2);
        EXPECT_FALSE(o.CasesNatal[1]->isChecked());
        EXPECT_EQ(o.LabeledEdit1->text(), "Modele.opt");
        EXPECT_TRUE(o.FileListBoxIN->isHidden());
        // No settings file names the model: leaving must not leave it in force.
        Cliquer(o.BitBtnAnnuler);
        Purger();
        EXPECT_TRUE(fenetre.isNull());
        EXPECT_EQ(SystemeMaisons, 1);
        EXPECT_EQ(Orientation, 'o');
        EXPECT_EQ(AspectsActifs[1], 'o');
        EXPECT_EQ(Lire("OptName.def"), std::vector<std::string>{"TousAspects.opt"});
    }
}

}  // namespace

namespace {

// The case that was seen: 400 digits in the natal conjunction's orb and "Appliquer". The orb is
// refused, naming it, and the settings file in force is left as it was, so that the program
// still starts on it.
TEST_F(Options, ApplyRefusesAnOrbTheLoaderCouldNotReadBack)
{
    ASSERT_TRUE(ChargerOptions());
    const std::string fichier = Octets("TousAspects.opt");
    TFormOptions& o = Ouvrir();
    o.OrbesNatal[1]->setMaxLength(1000);
    o.OrbesNatal[1]->setText(QString(400, '4'));
    o.TabbedNotebook1->setCurrentIndex(4);
    EffacerMessagesEnregistres();
    Cliquer(o.BitBtn3);
    Purger();
    EXPECT_EQ(TextesMessages(), std::vector<std::string>{std::string("Orbe de l'aspect « Conjonction » (onglet Aspects) : ") +
                                                 MsgChiffres});
    EXPECT_EQ(Octets("TousAspects.opt"), fichier);
    ASSERT_FALSE(fenetre.isNull());
    EXPECT_EQ(o.TabbedNotebook1->currentIndex(), 0);
    EXPECT_NO_THROW(ChargerOptionsOuEchouer());
}

}  // namespace
