// The Zoé window offscreen: its six elongations one 28th of the circle apart, the conception
// moments and corrected MCs against swetest, the rectified record handed to the entry window, the
// chart window redrawn when it closes, and the refusal of a chart without houses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <regex>

#include "support/FenetreModale.h"
#include "tests/support/FenetresTheme.h"
#include "app/AffSmpl.h"
#include "app/Fenetres.h"
#include "app/Main.h"
#include "app/kstrgrid.h"
#include "app/MenuCommandes.h"
#include "platform/Canvas.h"
#include "tests/support/FenetresOuvertes.h"
#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/SweTest.h"
#include "support/InstantsSwetest.h"
#include "core/Varglob.h"
#include "data/EnterData.h"
#include "tests/app/HoteCommandesEssai.h"
#include "platform/Image.h"
#include "techniques/returns/Zoe.h"
#include "techniques/transits/FixtureTransits.h"
#include "core/Angles.h"
#include "tests/support/ClicsListes.h"
#include "tests/support/FenetrePretee.h"
#include "tests/support/InstantAttendu.h"
#include "support/EcartAngles.h"

namespace {
class ZoeTest : public FixtureTransits {
protected:
    void SetUp() override
    {
        FixtureTransits::SetUp();
        Paris("Paris, Test");
    }
    void TearDown() override
    {
        if (fenetre) {
            fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
            delete fenetre.data();
        }
        FixtureTransits::TearDown();
    }
    void Paris(const std::string& nom)
    {
        FicheCourante = TFicheClient{nom, "", "15/06/1985", "14h30m00", "Paris", "48.52", "002.20", "2.00.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(float(8 * DegVersRad));
        CopierRadix();
    }
    QPointer<TFormZoe> fenetre;
};

// " DDD°MM'SS\"" as seconds of arc.
int Secondes(const QString& texte)
{
    const std::regex forme(R"(\s*(\d+)°(\d+)'(\d+)\")");
    std::smatch m;
    const std::string t = texte.toStdString();
    if (!std::regex_match(t, m, forme)) return -1;
    return std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]);
}


TEST_F(ZoeTest, SixElongationsOneTwentyEighthApartAndTheirMomentsAgreeWithSwetest)
{
    const auto lignes = CalculerZoe();
    fenetre = CreerFenetrePretee<TFormZoe>();
    TKStringGrid& g = *fenetre->Grid2;
    ASSERT_EQ(g.RowCount(), 6);
    for (int r = 1; r < 6; ++r) {
        int pas = Secondes(g.Cells(4, r)) - Secondes(g.Cells(4, r - 1));
        if (pas < 0) pas += 360 * 3600;
        EXPECT_TRUE(pas == 12 * 3600 + 51 * 60 + 25 || pas == 12 * 3600 + 51 * 60 + 26) << pas;
    }
    for (int k = 1; k <= 6; ++k) {
        const TLigneZoe& l = lignes[k];
        SCOPED_TRACE(k);
        // The conception moment is universal time: the Sun and the Moon of the row are swetest's
        // then, to the second of arc, their elongation the target's to the rule's tolerance.
        char jd[32];
        std::snprintf(jd, sizeof jd, "%.7f", l.jourConception);
        const auto sl = swetest::Executer(std::string("-bj") + jd + " -ut -p01 -fPl");
        ASSERT_EQ(sl.size(), 2u);
        EXPECT_LT(SeparationDegres(sl[0][0], l.soleil / DegVersRad) * 3600, 1.0);
        EXPECT_LT(SeparationDegres(sl[1][0], l.lune / DegVersRad) * 3600, 1.0);
        const double elongation = std::fmod(sl[1][0] - sl[0][0] + 720, 360.0);
        EXPECT_LT(SeparationDegres(elongation, std::fmod(l.cible / DegVersRad + 720, 360.0)) * 60, 1.0);
        EXPECT_EQ(g.Cells(7, k - 1).toStdString(),
                  InstantAttendu(l.jourConception, "%d.%m.%Y ,  %Hh%Mm%S"));
        // The corrected MC culminates at Paris at the rectified moment (zone 2).
        std::snprintf(jd, sizeof jd, "%.7f", l.jourRectifie - 2.0 / 24);
        const auto maisons = swetest::Executer(std::string("-bj") + jd + " -ut -p -house2.3333,48.8667,P -fPl");
        ASSERT_GE(maisons.size(), 14u);
        EXPECT_LT(SeparationDegres(maisons[13][0], l.mc / DegVersRad) * 60, 1.0);
        EXPECT_LT(SeparationDegres(l.mc / DegVersRad, sl[0][0] + 180) * 60, 1.0);
        // Around the moment within the year before birth when the Sun stood on the natal IC.
        EXPECT_GT(JourJulien - l.jourConception, 0);
        EXPECT_LT(JourJulien - l.jourConception, 366);
        EXPECT_LT(SeparationDegres(sl[0][0], Cuspides[4] / DegVersRad), 8.0);
        EXPECT_LT(std::fabs(l.jourRectifie - (JourJulien + 2.0 / 24)), 1.05);
    }
}

// Each conception moment is where swetest's elongation meets the row's target, to 2 s, for
// charts of several eras: the rule's six Newton steps on the Moon's speed alone stopped up to
// 100 s away.
TEST_F(ZoeTest, ConceptionMomentsAreTheExactElongationsInEveryEra)
{
    const char* dates[][2] = {{"15/06/1500", "10h00m00"}, {"07/09/1971", "05h12m00"}, {"20/02/2026", "12h00m00"},
                              {"03/05/2070", "21h40m00"}, {"11/11/2070", "03h05m00"}, {"01/01/2100", "00h10m00"}};
    double pire = 0;
    for (const auto& d : dates) {
        SCOPED_TRACE(d[0]);
        FicheCourante = TFicheClient{"Zoe, Test", "", d[0], d[1], "Paris", "48.52", "002.20", "1.00.00", ""};
        TypeTheme = "Natal";
        CalculerThemeCourant(float(8 * DegVersRad));
        CopierRadix();
        const auto lignes = CalculerZoe();
        for (int k = 1; k <= 6; ++k) {
            const TLigneZoe& l = lignes[k];
            const double secondes = swetest::SecondesAuPassage('1', '0', l.cible / DegVersRad, l.jourConception);
            pire = std::max(pire, std::fabs(secondes));
            EXPECT_NEAR(secondes, 0, 2) << k;
            if (k > 1) {
                EXPECT_GT(l.jourConception, lignes[k - 1].jourConception + 0.7);
                EXPECT_LT(l.jourConception, lignes[k - 1].jourConception + 1.5);
            }
        }
    }
    std::printf("worst gap of a conception moment: %.3f s\n", pire);
}

// A double click hands the rectified record to the entry window. Left without its chart ("Quitter"
// or Esc), the chart window, the current record and the hand-over rows stay as they were, and F5
// finds the natal chart again; with its "Thème", the rectified chart is shown.
TEST_F(ZoeTest, TheEntryWindowGetsTheRectifiedRecordAndOnlyItsChartReplacesTheNatalOne)
{
    TMainForm principale;
    ASSERT_TRUE(principale.FormCreate());
    principale.resize(1366, 768);
    Paris("Paris, Test");
    principale.CreerFenetreTheme();
    ASSERT_TRUE(DerniereFenetreTheme());
    TFormAffSmpl* natal = DerniereFenetreTheme();
    ASSERT_TRUE(principale.RelireDonnees());
    CalculerThemeCourant(float(8 * DegVersRad));
    CopierRadix();
    const TLignesTransfert lignesNatales = principale.StringGrid1;
    const double soleilNatal = Positions[1][1];
    const auto lignes = CalculerZoe();
    const double rectifie = lignes[3].jourRectifie;
    const std::string heure = InstantAttendu(rectifie, "%Hh%Mm%S"), date = InstantAttendu(rectifie, "%d/%m/%Y %H%M%S").substr(0, 10);

    struct Vu {
        std::string nom, date, heure;
    };
    // Opens the Zoé window, chooses the third row and presses "  Thème rectifié"; `repondre`
    // acts on the entry window once it shows.
    auto rectifier = [&](std::function<void(TFormEnterData&)> repondre) {
        fenetre = CreerFenetrePretee<TFormZoe>(&principale);
        if (repondre == nullptr) {
            // Before a row is chosen "Thème rectifié" does nothing.
            QTest::mouseClick(fenetre->BitBtn2, Qt::LeftButton);
            EXPECT_EQ(FicheCourante.Nom, "Paris, Test");
            return Vu{};
        }
        CliquerCellule(fenetre->Grid2, 2, 0);
        EXPECT_NEAR(fenetre->LuneZoe, lignes[3].lune, 1e-5);
        Vu vu;
        // The timer dies with this scope: a modal that never opens must not leave it
        // to fire into a later test's stack.
        QObject gardeMinuterie;
        QTimer::singleShot(200, &gardeMinuterie, [&vu, repondre] {
            auto* d = qobject_cast<TFormEnterData*>(QApplication::activeModalWidget());
            if (!d) return;
            vu = {d->EditNom->text().toStdString(), TFormEnterData::TexteMasque(d->MaskEditDate).toStdString(),
                  TFormEnterData::TexteMasque(d->MaskEditHeure).toStdString() +
                      TFormEnterData::TexteMasque(d->MaskEditSecondes).toStdString()};
            repondre(*d);
        });
        fenetre->BitBtn2->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fenetre.isNull());
        return vu;
    };
    rectifier(nullptr);
    if (fenetre) fenetre->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const std::function<void(TFormEnterData&)> quitter[] = {
        [](TFormEnterData& d) { d.BitBtnQuitter->click(); },
        [](TFormEnterData& d) {
            QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&d, &echap);
        },
    };
    for (const auto& q : quitter) {
        const Vu vu = rectifier(q);
        EXPECT_EQ(vu.nom, "Paris, Test rectiffié");
        EXPECT_EQ(vu.date, date);
        EXPECT_EQ(vu.heure, heure.substr(0, 5) + heure.substr(6, 2));
        EXPECT_EQ(DerniereFenetreTheme(), natal);
        EXPECT_EQ(FicheCourante.Nom, "Paris, Test");
        EXPECT_EQ(FicheCourante.Heure, "14h30m00");
        EXPECT_EQ(principale.StringGrid1, lignesNatales);
        EXPECT_EQ(natal->StringGridData[2], "Paris, Test");
        QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(natal, &f5);
        EXPECT_EQ(FicheCourante.Nom, "Paris, Test");
        EXPECT_EQ(FicheCourante.Date, "15/06/1985");
        EXPECT_DOUBLE_EQ(Positions[1][1], soleilNatal);
    }

    // The entry window's "Thème" (the record left unsaved) shows the rectified chart in a chart
    // window of its own, made in the frame as the program makes it; the natal chart's window keeps
    // the natal chart.
    InstallerFabriqueFenetre(FenetreTheme::Theme,
                             [&] { CreerFenetreEnregistree("TFormAffSmpl", principale.ZoneMdi()); });
    PreparerReponses({ReponseMessage::Non});
    rectifier([](TFormEnterData& d) { d.BitBtn2->click(); });
    InstallerFabriqueFenetre(FenetreTheme::Theme, nullptr);
    ASSERT_TRUE(DerniereFenetreTheme());
    EXPECT_NE(DerniereFenetreTheme(), natal);
    EXPECT_EQ(DerniereFenetreTheme()->StringGridData[2], "Paris, Test rectiffié");
    EXPECT_EQ(DerniereFenetreTheme()->StringGridData[3], date);
    EXPECT_EQ(FicheCourante.Heure, heure);
    EXPECT_EQ(natal->StringGridData[2], "Paris, Test");
    EXPECT_EQ(natal->Theme().ficheCourante.Heure, "14h30m00");
    principale.ZoneMdi()->closeAllSubWindows();
}

// With two chart windows open, the rule worked on the first chart (its window the active one)
// marks a row's conception Moon on that chart's wheel, and on no other: not on the chart window
// opened last.
TEST_F(ZoeTest, ARowIsMarkedOnTheWheelOfTheChartTheRuleWasOpenedOn)
{
    TMainForm principale;
    ASSERT_TRUE(principale.FormCreate());
    principale.resize(1366, 768);
    auto* premiere = qobject_cast<TFormAffSmpl*>(principale.CreerFenetreTheme());
    FicheCourante = TFicheClient{"Lyon, Test", "", "02/02/1970", "08h00m00", "Lyon", "45.45", "004.51", "1.00.00", ""};
    CalculerThemeCourant(float(8 * DegVersRad));
    auto* seconde = qobject_cast<TFormAffSmpl*>(principale.CreerFenetreTheme());
    ASSERT_TRUE(premiere && seconde);
    principale.ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(premiere));
    QApplication::processEvents();
    TCanvasEnregistreur roueA(premiere->Image1->width(), premiere->Image1->height());
    TCanvasEnregistreur roueB(seconde->Image1->width(), seconde->Image1->height());
    premiere->CanvasRemplace = &roueA;
    seconde->CanvasRemplace = &roueB;

    fenetre = FenetreOuvertePar<TFormZoe>([&] {
        QAction* regle = ActionMenu(principale.menuBar(), "RegleDeZoeClick");
        ASSERT_TRUE(regle && regle->isEnabled());
        regle->trigger();
    });
    ASSERT_TRUE(fenetre);
    const QRect cellule = fenetre->Grid2->visualRect(fenetre->Grid2->model()->index(2, 1));
    QTest::mouseClick(fenetre->Grid2->viewport(), Qt::LeftButton, {}, cellule.center());
    EXPECT_NE(fenetre->LuneZoe, 0);
    EXPECT_FALSE(roueA.Textes(CarAnsi(0xF1)).empty()) << "the Moon's mark on the first chart's wheel";
    EXPECT_TRUE(roueB.Traces.empty()) << "nothing drawn on the chart window opened last";
    premiere->CanvasRemplace = nullptr;
    seconde->CanvasRemplace = nullptr;
    fenetre->close();
    principale.ZoneMdi()->closeAllSubWindows();
}

TEST_F(ZoeTest, ANameAlreadyFullStaysWithinItsLength)
{
    Paris("Abcdefghijklmnopqrstuvwxyz,Abcdefghi");  // 36 characters
    fenetre = CreerFenetrePretee<TFormZoe>();
    fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
    // The timer dies with this scope: a modal that never opens must not leave it
    // to fire into a later test's stack.
    QObject gardeMinuterie;
    QTimer::singleShot(200, &gardeMinuterie, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    CliquerCellule(fenetre->Grid2, 0, 0, true);
    EXPECT_EQ(FicheCourante.Nom, "Abcdefghijklmnopqrstuvwxyz,Abcdefghi");
}

// The rule needs the natal IC: a chart without houses is refused with its message.
TEST_F(ZoeTest, ChartWithoutHousesIsRefused)
{
    HoteEssai hote;
    hote.disponibles = {"TFormZoe"};
    hote.fenetres = 1;
    hote.Activer();
    struct Cas {
        uint8_t systeme;
        bool refuse;
    };
    for (const Cas& c : {Cas{0, true}, Cas{1, false}}) {
        SystemeMaisons = c.systeme;
        EffacerMessagesEnregistres();
        hote.creees.clear();
        ExecuterGestionnaire("RegleDeZoeClick", hote);
        if (c.refuse) {
            ASSERT_EQ(MessagesEnregistres().size(), 1u);
            EXPECT_EQ(MessagesEnregistres()[0].texte, "Cette fonction n'est accessible que pour un thème domifié");
            EXPECT_TRUE(hote.creees.empty());
        } else {
            EXPECT_TRUE(MessagesEnregistres().empty());
            EXPECT_EQ(hote.creees, std::vector<std::string>{"TFormZoe"});
        }
    }
}

}  // namespace
