// The one-click preferences of the main window, its planet selection and the inversion test of
// the sign ring, on a program folder of their own: the settings files written, the globals and
// menu items after the reload, the messages shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <regex>

#include "app/AffSmpl.h"
#include "tests/support/FenetresTheme.h"
#include "platform/Image.h"
#include "app/Main.h"
#include "app/MenuCommandes.h"
#include "app/kstrgrid.h"
#include "app/Preferences.h"
#include "core/ChargerOptions.h"
#include "core/Cp1252.h"
#include "core/Ephemeride.h"
#include "core/Messages.h"
#include "core/OutilsTheme.h"
#include "core/TransfertTheme.h"
#include "core/Varglob.h"
#include "drawing/OutilsThemeDessin.h"
#include "platform/Canvas.h"
#include "support/DossierProgrammeEssai.h"
#include "tests/support/CommandesFenetre.h"
#include "core/Angles.h"

namespace fs = std::filesystem;

namespace {
class Preferences : public DossierProgrammeTest {
protected:
    Preferences() : DossierProgrammeTest("prefs") {}
    void SetUp() override
    {
        DossierProgrammeTest::SetUp();
        ForcerHauteurEcran(1000);
        ForcerLargeurEcran(1600);
        InitialiserCheminEphemerides();
        f = std::make_unique<TMainForm>();
        ASSERT_TRUE(ChargerOptions());
    }
    void TearDown() override
    {
        DetruireFenetresTheme();
        f.reset();
        Purger();
        ForcerHauteurEcran(0);
        ForcerLargeurEcran(0);
        RotationSignes = 0;
        DossierProgrammeTest::TearDown();
    }
    bool Executer(const std::string& nom) { return ExecuterGestionnaire(nom, f->Hote()); }
    // A chart made active as a chart window's activation makes it.
    void Theme(const std::string& date, const std::string& heure, const std::string& lat)
    {
        FicheCourante = TFicheClient{"Essai,Inversion", "essaiinversion", date, heure, "Lieu",
                                     lat, "0.00", "0.00.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(static_cast<float>(7 * DegVersRad));
        f->StringGrid1 = LignesTransfertThemeCourant();
    }

    std::unique_ptr<TMainForm> f;
};

TEST_F(Preferences, EachToggleRewritesItsFileAndTheReloadKeepsItsStateAndMark)
{
    struct Cas {
        const char* gestionnaire;
        const char* fichier;
        const char* depart;
        const char* apres1;
        const char* apres2;
        bool* global;
    };
    const Cas cas[] = {
        {"Grandesmaisons1Click", "HouseSize.def", "0", "1", "0", &GrandesMaisons},
        {"Lunenoiremoyenne1Click", "MnBMoon.def", "o", "n", "o", &LuneNoireMoyenne},
        {"DessinerGlyphesAspects1Click", "DessinGlyphesAspects.def", "n", "o", "n",
         &DessinerGlyphesAspects},
        {"DessinHachurageClick", "Hachurage.def", "o", "n", "o", &Hachurage},
    };
    // The list is the menu's: every item with a check mark is a toggle above or is left out with
    // the reason.
    const std::map<std::string, std::string> horsListe = {
        {"FileStyleImpressionClick", "lasts until the program ends, no file (CommandesImpression)"},
        {"FondsdessignescoloresClick", "lasts until the program ends, no file (below)"},
        {"MenuAvecAspectsClick", "hidden, reads nothing"},
    };
    std::set<std::string> listes, cochables;
    for (const Cas& c : cas) listes.insert(c.gestionnaire);
    for (const TElementMenu& e : ArbreMenu())
        if (e.cochable) {
            cochables.insert(e.gestionnaire);
            EXPECT_TRUE(listes.count(e.gestionnaire) || horsListe.count(e.gestionnaire))
                << e.gestionnaire << " has a check mark but is neither a toggle here nor left out with its reason";
        }
    for (const auto& [nom, raison] : horsListe) EXPECT_TRUE(cochables.count(nom)) << nom << ": no such item";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.gestionnaire);
        Ecrire(c.fichier, {c.depart});
        ASSERT_TRUE(ChargerOptions());
        QAction* a = f->Action(c.gestionnaire);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        const bool avantEtat = *c.global;
        EXPECT_EQ(a->isChecked(), avantEtat);

        a->trigger();  // as the menu item does: Qt turns its check first
        EXPECT_EQ(Lire(c.fichier), std::vector<std::string>{c.apres1});
        EXPECT_EQ(*c.global, !avantEtat);
        EXPECT_EQ(a->isChecked(), !avantEtat);
        ASSERT_TRUE(ChargerOptions());
        EXPECT_EQ(*c.global, !avantEtat);
        EXPECT_EQ(a->isChecked(), !avantEtat);

        a->trigger();  // as the menu item does: Qt turns its check first
        EXPECT_EQ(Lire(c.fichier), std::vector<std::string>{c.apres2});
        EXPECT_EQ(*c.global, avantEtat);
        EXPECT_EQ(a->isChecked(), avantEtat);
    }
    EXPECT_TRUE(MessagesEnregistres().empty());

    // Coloured sign backgrounds last until the program ends: no file.
    QAction* fonds = f->Action("FondsdessignescoloresClick");
    ASSERT_NE(fonds, nullptr);
    FondsSignesColores = false;
    fonds->setChecked(false);
    fonds->trigger();
    EXPECT_TRUE(FondsSignesColores);
    EXPECT_TRUE(fonds->isChecked());
    fonds->trigger();
    EXPECT_FALSE(FondsSignesColores);
    EXPECT_FALSE(fonds->isChecked());
}

TEST_F(Preferences, SettingsFileThatCannotBeRewrittenIsNamedInAnErrorBox)
{
    Ecrire("HouseSize.def", {"0"});
    fs::permissions(dossier / "HouseSize.def", fs::perms::owner_read | fs::perms::group_read);
    f->Action("Grandesmaisons1Click")->trigger();
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].type, TypeMessage::Erreur);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("HouseSize.def"), std::string::npos);
    // The box says that the choice was not kept, beside the file and the cause.
    EXPECT_NE(MessagesEnregistres()[0].texte.find("\r\nCe réglage n'a pas été enregistré."), std::string::npos)
        << MessagesEnregistres()[0].texte;
    fs::permissions(dossier / "HouseSize.def", fs::perms::owner_all);
    EXPECT_EQ(Lire("HouseSize.def"), std::vector<std::string>{"0"});
}

TEST_F(Preferences, BlackMoonGlyphFollowsTheMeanOrOsculatingChoice)
{
    Ecrire("MnBMoon.def", {"o"});
    ASSERT_TRUE(ChargerOptions());
    ASSERT_TRUE(Executer("Lunenoiremoyenne1Click"));
    EXPECT_EQ(Lire("MnBMoon.def"), std::vector<std::string>{"n"});
    EXPECT_EQ(GlyphePoint[14], '|');
    ASSERT_TRUE(Executer("Lunenoiremoyenne1Click"));
    EXPECT_EQ(Lire("MnBMoon.def"), std::vector<std::string>{"o"});
    EXPECT_EQ(GlyphePoint[14], '{');
}

TEST_F(Preferences, GeocentricCaptionNamesTheStateInForceEvenAfterAReload)
{
    QAction* a = f->Action("Geocentrique1Click");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Géocentrique");
    Theme("02/01/2000", "00h00m00", "10.00");
    ASSERT_TRUE(Executer("Geocentrique1Click"));
    EXPECT_EQ(a->text(), "Topocentrique");
    EXPECT_TRUE(Topocentrique);
    EXPECT_EQ(Lire("Topocentrique.def"), std::vector<std::string>{"1"});
    // The reload returns to geocentric positions: the caption must say so.
    ASSERT_TRUE(ChargerOptions());
    EXPECT_FALSE(Topocentrique);
    EXPECT_EQ(a->text(), "Géocentrique");
    ASSERT_TRUE(Executer("Geocentrique1Click"));
    EXPECT_EQ(a->text(), "Topocentrique");
    ASSERT_TRUE(Executer("Geocentrique1Click"));
    EXPECT_EQ(a->text(), "Géocentrique");
    EXPECT_EQ(Lire("Topocentrique.def"), std::vector<std::string>{"0"});
}

TEST_F(Preferences, PlanetSelectionWritesItsPointsAndTheWheelShowsThemWithTheSouthNode)
{
    Theme("02/01/2000", "00h00m00", "45.00");
    Ecrire("SetOfPlanetes.def", {"1", "13"});
    Ecrire("AspAster.def", {"0"});
    // The main window on screen, as the user has it: its panel laid out, its buttons pressable.
    f->show();
    ASSERT_TRUE(Executer("SelectionDePlanetes1Click"));
    TPanelSelectionPlanetes* p = PanelSelectionPlanetes();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isHidden());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(p->Coche(i), i == 0 || i == 10) << i;
    p->CheckBoxDessineAspects->setChecked(true);
    QTest::mouseClick(p->BitBtn2, Qt::LeftButton);
    // The panel goes and the chart window opens at the event loop's next turn.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(Lire("SetOfPlanetes.def"), (std::vector<std::string>{"1", "13"}));
    EXPECT_EQ(Lire("AspAster.def"), std::vector<std::string>{"1"});
    EXPECT_EQ(Lire("NomPolice.def"), std::vector<std::string>{"Vespra S"});
    ASSERT_NE(DerniereFenetreTheme(), nullptr);
    std::vector<int> vus;
    for (int n = 1; n <= NbPointsAffiches; ++n) vus.push_back(PointsGlyphes[n]);
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(vus, (std::vector<int>{1, 13, 22}));

    // The midpoint pair is written as its two points; the standard sets leave it alone.
    p->Ouvrir();
    p->Cocher(19, true);
    p->Cocher(12, true);
    CliquerCase(p->RadioGroupJeuPL->button(0));  // "7 planètes"
    for (int i = 0; i < 20; ++i) EXPECT_EQ(p->Coche(i), i <= 6 || i == 19) << i;
    CliquerCase(p->RadioGroupJeuPL->button(1));  // "10 planètes"
    for (int i = 0; i < 20; ++i) EXPECT_EQ(p->Coche(i), i <= 9 || i == 19) << i;
    p->RadioChoixGlyphePluton->button(1)->setChecked(true);
    QTest::mouseClick(p->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(Lire("SetOfPlanetes.def"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "26",
                                        "27"}));
    EXPECT_EQ(Lire("NomPolice.def"), std::vector<std::string>{"Vespra F"});
    EXPECT_EQ(NomPoliceSymboles, "Vespra F");
}

TEST_F(Preferences, PlanetPanelStaysClosedWhenAFileIsMissing)
{
    fs::remove(dossier / "NomPolice.def");
    ASSERT_TRUE(Executer("SelectionDePlanetes1Click"));
    EXPECT_TRUE(PanelSelectionPlanetes()->isHidden());
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_NE(MessagesEnregistres()[0].texte.find("NomPolice.def"), std::string::npos);
}

// Seconds of a "HHhMMmSS" text.
int Secondes(const std::string& t)
{
    return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 +
           std::stoi(t.substr(6, 2));
}

// Sidereal time and obliquity of 2 January 2000 at 0h UT from swetest (-b2.1.2000 -ut0
// -p -house0,10,P: ARMC 100.9499°, true obliquity 23.4376°): TS 06h43m48 within a second; the bounds at 10° N are
// asin(tan 10° / tan ε) = 23.9998° and its supplement, 01h35m59 and 10h24m00.
TEST_F(Preferences, InversionTestAgainstTheSiderealTimeAndObliquity)
{
    Theme("02/01/2000", "00h00m00", "10.00");
    auto* fenetre = qobject_cast<TFormAffSmpl*>(f->CreerFenetreTheme());
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(Executer("ZodiaqueInverseClick"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    const std::string texte = MessagesEnregistres()[0].texte;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        texte, m,
        std::regex("Il y a inversion\\. \nTS = (\\d\\dh\\d\\dm\\d\\d)\\.  Zodiaque SUD entre les "
                   "TS : (\\d\\dh\\d\\dm\\d\\d) et (\\d\\dh\\d\\dm\\d\\d)")))
        << texte;
    EXPECT_NEAR(Secondes(m[1]), Secondes("06h43m48"), 1);
    EXPECT_NEAR(Secondes(m[2]), Secondes("01h35m59"), 1);
    EXPECT_NEAR(Secondes(m[3]), Secondes("10h24m00"), 1);
    EXPECT_FLOAT_EQ(RotationSignes, static_cast<float>(Pi));
    EXPECT_TRUE(f->Action("ResetZodiaque1Click")->isEnabled());

    ASSERT_TRUE(Executer("ResetZodiaque1Click"));
    EXPECT_EQ(RotationSignes, 0.0f);

    // Beyond the tropic, north: nothing shown, nothing turned.
    EffacerMessagesEnregistres();
    Theme("02/01/2000", "00h00m00", "45.00");
    ASSERT_TRUE(Executer("ZodiaqueInverseClick"));
    EXPECT_TRUE(MessagesEnregistres().empty());
    EXPECT_EQ(RotationSignes, 0.0f);

    // South of the southern tropic the ecliptic always culminates north: no bounds to give.
    Theme("02/01/2000", "00h00m00", "-30.00");
    ASSERT_TRUE(Executer("ZodiaqueInverseClick"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte, "Il y a inversion. \n");
    EXPECT_FLOAT_EQ(RotationSignes, static_cast<float>(Pi));

    // 10° N when the sidereal time lies outside the bounds (about 18h at 12h UT).
    EffacerMessagesEnregistres();
    Theme("02/01/2000", "12h00m00", "10.00");
    ASSERT_TRUE(Executer("ZodiaqueInverseClick"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte.rfind("Il n'y a pas d'inversion. \nTS = 18h", 0), 0u)
        << MessagesEnregistres()[0].texte;
    EXPECT_EQ(RotationSignes, 0.0f);

    // ... and when it lies before the first bound (about 0h35 at 17h45 UT).
    EffacerMessagesEnregistres();
    Theme("02/01/2000", "17h45m00", "10.00");
    ASSERT_TRUE(Executer("ZodiaqueInverseClick"));
    ASSERT_EQ(MessagesEnregistres().size(), 1u);
    EXPECT_EQ(MessagesEnregistres()[0].texte.rfind("Il n'y a pas d'inversion. \nTS = 00h", 0), 0u)
        << MessagesEnregistres()[0].texte;
    EXPECT_EQ(RotationSignes, 0.0f);
}

TEST_F(Preferences, DwadTableOfTheLastChartWindowShowsAndHides)
{
    Theme("02/01/2000", "00h00m00", "45.00");
    auto* fenetre = qobject_cast<TFormAffSmpl*>(f->CreerFenetreTheme());
    ASSERT_NE(fenetre, nullptr);
    const bool avantEtat = fenetre->GridDwad->isVisibleTo(fenetre);
    ASSERT_TRUE(Executer("Dwads1Click"));
    EXPECT_NE(fenetre->GridDwad->isVisibleTo(fenetre), avantEtat);
    // Shown, it keeps off the header and the rulers beside the wheel.
    if (fenetre->GridDwad->isVisibleTo(fenetre))
        for (QWidget* autre : {static_cast<QWidget*>(fenetre->Memo1), static_cast<QWidget*>(fenetre->ImageDeclin)})
            if (autre->isVisibleTo(fenetre)) {
                EXPECT_FALSE(fenetre->GridDwad->geometry().intersects(autre->geometry()))
                    << autre->metaObject()->className();
            }
    ASSERT_TRUE(Executer("Dwads1Click"));
    EXPECT_EQ(fenetre->GridDwad->isVisibleTo(fenetre), avantEtat);
}

// The Dwads table and the "Directions" table, both open, each keep a place of their own, whichever
// opened first.
TEST_F(Preferences, TheDwadsAndTheDirectionsTablesOpenSideBySide)
{
    Theme("02/01/2000", "00h00m00", "45.00");
    auto* fenetre = qobject_cast<TFormAffSmpl*>(f->CreerFenetreTheme());
    ASSERT_NE(fenetre, nullptr);
    f->show();
    ASSERT_TRUE(fenetre->GridDwad->isHidden());
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, QStringLiteral("Directions")));
    ASSERT_TRUE(fenetre->NewGrid->isVisible());
    ASSERT_TRUE(Executer("Dwads1Click"));
    ASSERT_TRUE(fenetre->GridDwad->isVisible());
    EXPECT_FALSE(fenetre->GridDwad->geometry().intersects(fenetre->NewGrid->geometry()));
    // Closed and opened again, the directions find a place beside the dwads.
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, QStringLiteral("Directions")));
    ASSERT_TRUE(ChoisirCommandeFenetre(fenetre, QStringLiteral("Directions")));
    ASSERT_TRUE(fenetre->NewGrid->isVisible());
    EXPECT_FALSE(fenetre->GridDwad->geometry().intersects(fenetre->NewGrid->geometry()));
}

}  // namespace
