// The return data dialog: the record it writes in each mode, against the published March
// equinoxes and swetest; its refusals of bad input; the daily chart's search.
#include <gtest/gtest.h>

#include <QDate>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "core/FonctionCalendrier.h"
#include "core/FonctionFormats.h"
#include "core/FonctionSaisie.h"
#include "core/SweTest.h"
#include "app/AffSmpl.h"
#include "core/GardeTheme.h"
#include "data/EnterData.h"
#include "techniques/returns/JonHerm.h"
#include "techniques/returns/RetoursParMenu.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/Revlun.h"

namespace {

class DialogueRetour : public FixtureRetoursMenu {
protected:
    // The natal chart window's own chart.
    const TEtatTheme& Natal() const { return *ThemeMontre(natal); }
    // The chart window a command opened (its only new window), nullptr otherwise.
    static TFormAffSmpl* ThemeOuvert(const TOuvertureParCommande& r)
    {
        EXPECT_EQ(r.themes.size(), 1u);
        EXPECT_TRUE(r.fenetres.empty());
        return r.themes.size() == 1 ? qobject_cast<TFormAffSmpl*>(r.themes[0]) : nullptr;
    }
};

TEST_F(DialogueRetour, SolarReturnsFallOnTheMarchEquinoxesAtGreenwich)
{
    struct Cas {
        const char* annee;
        const char* date;
        int secondes;  // the moment the Sun stands on its natal longitude again (swetest), UT
        int age;
    };
    // The Sun was born 1" before 0° Aries: its returns fall some 24 s before the March
    // equinoxes.
    const Cas cas[] = {{"2001", "20/03/2001", 13 * 3600 + 30 * 60 + 28, 1},
                       {"2024", "20/03/2024", 3 * 3600 + 6 * 60 + 10, 24},
                       {"2025", "20/03/2025", 9 * 3600 + 1 * 60 + 14, 25}};
    const auto soleil = [](double jdUT) {
        char texte[64];
        std::snprintf(texte, sizeof texte, "-bj%.8f -ut -p0 -fl", jdUT);
        const auto r = swetest::Executer(texte, false);
        return r.size() == 1 ? r[0][0] : NAN;
    };
    const double naissance = soleil(swe_julday(2000, 3, 20, 7 + 35 / 60.0, SE_GREG_CAL));
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.annee);
        const TOuvertureParCommande r = RetourSolaire(k.annee);
        // The solar return window alone, no chart window.
        ASSERT_EQ(r.fenetres.size(), 1u);
        EXPECT_TRUE(r.themes.empty());
        TFormRS* rs = r.Fenetre<TFormRS>();
        ASSERT_NE(rs, nullptr);
        const std::vector<std::string> entete = EnteteRetourDessine(rs, 2);
        ASSERT_EQ(entete.size(), 2u);
        EXPECT_EQ(entete[0], Natal().titreTheme + " : Révolution solaire à " + std::to_string(k.age) + " ans");
        // "20.03.2001 à 13h30m28 (TU) - Greenwich": at Universal Time, at the natal place, written
        // as the window writes every later return.
        EXPECT_EQ(QString::fromStdString(entete[1].substr(0, 10)), QString::fromStdString(k.date).replace('/', '.')) << entete[1];
        const TLigneInstantRetour l = LireLigneInstantRetour(entete[1]);
        EXPECT_EQ(l.lieu, "Greenwich") << entete[1];
        const double midi = std::floor(l.jdUT - 0.5) + 0.5;
        EXPECT_NEAR((l.jdUT - midi) * 86400, k.secondes, 2) << entete[1];
        // swetest's Sun at the return's moment (UT) is the natal Sun within a tenth of a second
        // of arc.
        EXPECT_NEAR(soleil(l.jdUT), naissance, 0.1 / 3600) << entete[1];
        ASSERT_NE(ThemeFenetre(rs), nullptr);
        EXPECT_EQ(ThemeFenetre(rs)->typeTheme, "RS");
        rs->close();
    }
}

TEST_F(DialogueRetour, BadInputKeepsTheDialogOpenAndTheChartUnchanged)
{
    struct Cas {
        const char* annee;
        const char* lat;
        const char* lon;
        const char* message;
    };
    const Cas cas[] = {
        {"20a4", "51.29", "000.00", "'20a4' n'est pas une valeur entière correcte"},
        {"2024", "90.00", "000.00", "Erreur : latitude supérieure à 90° !"},
        {"2024", "45.60", "000.00",
         "Latitude : 45.60 :  valeur incorrecte, nombre de minutes doit être inférieur à 60 !"},
        {"2024", "51.29", "181.00", "Longitude : 181.00 :  valeur incorrecte !"},
    };
    const TFicheClient avant = Natal().ficheCourante;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.message);
        EffacerMessagesEnregistres();
        const TOuvertureParCommande r = Commande("RevolutionSolaireClick", [&](TFormDataRS* d) {
            // The year field takes what is typed, letters too.
            d->MaskEdit1->setInputMask("");
            TaperChamp(d->MaskEdit1, k.annee);
            TaperChamp(d->EditLat, k.lat);
            TaperChamp(d->EditLong, k.lon);
        });
        ASSERT_FALSE(MessagesEnregistres().empty());
        EXPECT_EQ(MessagesEnregistres().back().texte, k.message);
        // Still open after "OK" (neither accepted nor rejected), nothing opened.
        EXPECT_TRUE(r.refuse);
        EXPECT_TRUE(r.fenetres.empty());
        EXPECT_TRUE(r.themes.empty());
        EXPECT_EQ(Natal().ficheCourante.Date, avant.Date);
        EXPECT_EQ(Natal().ficheCourante.Heure, avant.Heure);
    }
}

TEST_F(DialogueRetour, CancelOpensNothing)
{
    QString titre;
    bool anneeVisible = true;
    const TOuvertureParCommande r = Commande(
        "RevolutionlunaireClick",
        [&](TFormDataRS* d) {
            titre = d->windowTitle();
            anneeVisible = d->MaskEdit1->isVisibleTo(d);
            QTest::mouseClick(d->BitBtnQuitter, Qt::LeftButton);
        },
        false);
    EXPECT_EQ(titre, QString::fromUtf8("Révolution lunaire"));
    EXPECT_FALSE(anneeVisible);
    EXPECT_FALSE(r.accepte);
    EXPECT_TRUE(r.fenetres.empty());
    EXPECT_TRUE(r.themes.empty());
}

TEST_F(DialogueRetour, LunarReturnModeOpensTheLunarWindowOnThisYearsSolarReturn)
{
    const TOuvertureParCommande r = Commande("RevolutionlunaireClick");
    ASSERT_EQ(r.fenetres.size(), 1u);
    EXPECT_TRUE(r.themes.empty());
    TFormRL* rl = r.Fenetre<TFormRL>();
    ASSERT_NE(rl, nullptr);
    // Its first return, of this month, at Universal Time at the natal place.
    const std::vector<std::string> entete = EnteteRetourDessine(rl, 5);
    ASSERT_EQ(entete.size(), 5u);
    EXPECT_EQ(LireLigneInstantRetour(entete[4]).lieu, "Greenwich") << entete[4];
    EXPECT_EQ(entete[4].substr(6, 4), std::to_string(QDate::currentDate().year())) << entete[4];
}

TEST_F(DialogueRetour, RelocationKeepsTheMomentAndNamesThePlace)
{
    struct Cas {
        const char* typeAvant;
        const char* type;
        const char* commentaire;
    };
    const Cas cas[] = {{"RS", "RS - Montréal", "RS  relocalisée  Montréal"},
                       {"Natal", "Relocalisation", "Relocalisation - Montréal"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.typeAvant);
        OuvrirNatal();
        QWidget* source = natal;
        if (std::string(k.typeAvant) == "RS") {
            // The return of 2024 alone in a chart window ("RS Seule"), the active one.
            TFormRS* rs = RetourSolaire("2024").Fenetre<TFormRS>();
            ASSERT_NE(rs, nullptr);
            const int avant = principale->ZoneMdi()->subWindowList().size();
            rs->RSSeule1->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(principale->ZoneMdi()->subWindowList().size(), avant + 1);
            source = DerniereFenetreTheme(principale->ZoneMdi());
            principale->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(source));
            TournerBoucleEssai();
        }
        ASSERT_NE(ThemeMontre(source), nullptr);
        ASSERT_EQ(ThemeMontre(source)->typeTheme, k.typeAvant);
        const double jd = ThemeMontre(source)->jourJulien;
        QString titre;
        const TOuvertureParCommande r = Commande("RelocateClick", [&](TFormDataRS* d) {
            titre = d->windowTitle();
            TaperChamp(d->EditVille, QString::fromUtf8("Montréal"));
            TaperChamp(d->EditLat, "45.30");
            TaperChamp(d->EditLong, "-73.34");
        });
        EXPECT_EQ(titre, "Relocalisation");
        TFormAffSmpl* t = ThemeOuvert(r);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Theme().typeTheme, k.type);
        EXPECT_EQ(t->Theme().ficheCourante.Comment, k.commentaire);
        EXPECT_EQ(t->Theme().ficheCourante.Fuseau, "0");
        EXPECT_EQ(t->Theme().ficheCourante.Long, "-73.34");
        // The same moment (plus the 0.864 s that keeps the record's second), at another place.
        EXPECT_NEAR((t->Theme().jourJulien - jd) * 86400, 0.864, 1.0);
        EXPECT_NEAR(t->Theme().longitudeLieu, -73 - 34 / 60.0, 1e-9);
    }
}

TEST_F(DialogueRetour, DailyLunarChartBringsTheMoonBackToItsNatalHourAngle)
{
    // Natal hour angle of the Moon from swetest's right ascension and the chart's sidereal time.
    const auto natalLune = swetest::Executer("-b20.3.2000 -ut07:35:00 -p1 -fPa");
    ASSERT_EQ(natalLune.size(), 1u);
    const double hNatal = Normaliser360(natalLune[0][0] - Natal().tempsSideral);
    QString titre;
    const TOuvertureParCommande r = Commande("ThemequotidienlunaireClick", [&](TFormDataRS* d) {
        titre = d->windowTitle();
        TaperChamp(d->MaskEditDate, "01052024");
        PreparerReponses({ReponseMessage::Non});
    });
    EXPECT_EQ(titre, QString::fromUtf8("Thème quotidien lunaire"));
    TFormAffSmpl* t = ThemeOuvert(r);
    ASSERT_NE(t, nullptr);
    const TEtatTheme& jour = t->Theme();
    EXPECT_EQ(jour.ficheCourante.Date, "01.05.2024");
    EXPECT_EQ(jour.ficheCourante.Fuseau, "0");
    EXPECT_EQ(jour.ficheCourante.Nom, FicheEquinoxe.Nom);
    EXPECT_EQ(jour.typeTheme, "TQL");
    EXPECT_EQ(jour.ficheCourante.Comment, "Thème quotidien lunaire");
    const std::string h = jour.ficheCourante.Heure;
    const std::string ut = Copy(h, 1, 2) + ":" + Copy(h, 4, 2) + ":" + Copy(h, 7, 2);
    const auto lune = swetest::Executer("-b1.5.2024 -ut" + ut + " -p1 -fPa");
    ASSERT_EQ(lune.size(), 1u);
    double ecart = Normaliser360(lune[0][0] - jour.tempsSideral) - hNatal;
    if (ecart > 180) ecart -= 360;
    if (ecart < -180) ecart += 360;
    EXPECT_LE(std::fabs(ecart) * 240, 4.0) << "seconds of time";
}

TEST(RechercheThemeQuotidien, AtMostSixEvaluationsEvenWhenTheStepsNeverShrink)
{
    struct Cas {
        const char* nom;
        std::function<double(double)> angle;
        int maximum;
    };
    // A body that moves at the rate the step assumes is found at once; one whose angle never
    // settles still costs six evaluations, no more.
    const double k = 0.166102;
    const Cas cas[] = {
        {"exact", [&](double jd) { return NormaliserAngle(1.0 - (jd - 2460431.5) / k); }, 2},
        {"oscillating", [](double jd) { return NormaliserAngle(std::sin(jd * 1e4) * 3); }, 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int appels = 0;
        const TThemeQuotidien r = ChercherThemeQuotidien(2460431.5, 0.5, k, 3e-5, [&](double jd) {
            ++appels;
            return c.angle(jd);
        });
        EXPECT_EQ(r.evaluations, appels);
        EXPECT_LE(appels, c.maximum);
        EXPECT_LE(appels, 6);
    }
}

TEST_F(DialogueRetour, HermesPlaceModeReturnsThePlaceAndComputesNothing)
{
    // The Jonas and Hermes window from its menu command, its trutine panel, then its "Atlas".
    const TOuvertureParCommande o = RepondreDialoguePendant<QDialog>([&] {
        QAction* a = principale->Action("JonasHermesClick");
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
    });
    TFormJonHerm* j = o.Fenetre<TFormJonHerm>();
    ASSERT_NE(j, nullptr);
    QTest::mouseClick(j->ButtonHermes, Qt::LeftButton);
    const TFicheClient avant = Natal().ficheCourante;
    QString titre;
    bool sansAnnee = false;
    const TOuvertureParCommande r = RepondreDialoguePendant<TFormDataRS>(
        [&] { QTest::mouseClick(j->OuvrirAtlas, Qt::LeftButton); },
        [&](TFormDataRS* d) {
            titre = d->windowTitle();
            sansAnnee = !d->MaskEdit1->isVisible();
            TaperChamp(d->EditVille, "Lyon");
            TaperChamp(d->EditLat, "45.45");
            TaperChamp(d->EditLong, "004.51");
        },
        true, principale->ZoneMdi());
    EXPECT_EQ(titre, QString::fromUtf8("Trutine d'Hermès : Lieu de conception"));
    EXPECT_TRUE(sansAnnee);  // the place alone is asked, no return's year
    EXPECT_TRUE(r.accepte);
    EXPECT_EQ(j->EditVille->text(), "Lyon");
    // Nothing computed: no window, the natal chart as it was.
    EXPECT_TRUE(r.fenetres.empty());
    EXPECT_TRUE(r.themes.empty());
    EXPECT_EQ(Natal().ficheCourante.Ville, avant.Ville);
    EXPECT_EQ(Natal().ficheCourante.Date, avant.Date);
}

}  // namespace
