// The returns compute under the program's settings of the moment: a return open while the user
// changes the house system or the Black Moon in the options (through their menu and buttons) takes
// them at its next action (▲, "RS Seule", "RL seule"); and the A4 dignities page of a return's
// chart, printed from the main menu, names the year's ruler of the profected natal Ascendant it
// prints beside the window's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "app/AffSmpl.h"
#include "app/Main.h"
#include "app/Options.h"
#include "core/Angles.h"
#include "core/FonctionFormats.h"
#include "core/OutilsThemeCalcul.h"
#include "core/Varglob.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "support/OptionsEssai.h"
#include "techniques/returns/RetoursParMenu.h"
#include "techniques/returns/RevSol.h"
#include "techniques/returns/Revlun.h"
#include "tests/support/ThemeEssai.h"

#include <swephexp.h>

namespace {

class RetoursReglages : public FixtureRetoursMenu {
protected:
    void AppliquerSystemeMaisons(int systeme) { AppliquerSystemeMaisonsOptions(*principale, systeme); }
    // The library's cusps (radians) of a house system at an instant and a place (degrees).
    static std::array<double, 13> CuspidesBibliotheque(double jdUT, double lat, double lon, char systeme)
    {
        double c[13] = {}, ascmc[10] = {};
        swe_houses_ex(jdUT, 0, lat, lon, systeme, c, ascmc);
        std::array<double, 13> r{};
        for (int k = 1; k <= 12; ++k) r[k] = c[k] * DegVersRad;
        return r;
    }
    // The chart's cusps are those of `systeme` and not Placidus's, against the library.
    static void CuspidesDuSysteme(const TEtatTheme& t, char systeme, const std::string& ou)
    {
        const auto attendu = CuspidesBibliotheque(t.jourJulien, t.latitudeLieu, t.longitudeLieu, systeme);
        const auto placidus = CuspidesBibliotheque(t.jourJulien, t.latitudeLieu, t.longitudeLieu, 'P');
        ASSERT_GT(std::fabs(NormaliserAngle(attendu[11] - placidus[11] + Pi) - Pi), 0.5 * DegVersRad) << ou;
        for (int k : {2, 3, 11, 12})
            EXPECT_NEAR(NormaliserAngle(t.cuspides[k] - attendu[k] + Pi) - Pi, 0, 3e-4) << ou << " cuspide " << k;
    }
    // The chart window "RS Seule" or "RL seule" opened.
    TFormAffSmpl* Seule(const std::function<void()>& cliquer)
    {
        const int avant = principale->ZoneMdi()->subWindowList().size();
        cliquer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (principale->ZoneMdi()->subWindowList().size() != avant + 1) return nullptr;
        return DerniereFenetreTheme(principale->ZoneMdi());
    }
};

// A return opened under Placidus; Regiomontanus chosen and applied in the options: the return's
// ▲ computes the next return in Regiomontanus, and its "RS Seule" or "RL seule" opens a chart
// « Domification : Regiomontanus » with Regiomontanus cusps. Both returns, each through its own
// buttons: the lunar return computes its chart in a routine of its own.
TEST_F(RetoursReglages, AReturnStepsAndStandsAloneUnderTheHouseSystemAppliedSinceItOpened)
{
    struct TCas {
        const char* nom;
        std::function<QWidget*()> ouvrir;
        std::function<void(QWidget*)> monter, seule;
    };
    const TCas cas[] = {
        {"solar return", [this]() -> QWidget* { return RetourSolaire("2024").Fenetre<TFormRS>(); },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormRS*>(w)->SpinButton2Haut, Qt::LeftButton); },
         [](QWidget* w) { static_cast<TFormRS*>(w)->RSSeule1->trigger(); }},
        {"lunar return", [this]() -> QWidget* { return Commande("RevolutionlunaireClick").Fenetre<TFormRL>(); },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormRL*>(w)->SpinButton1Haut, Qt::LeftButton); },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormRL*>(w)->BitBtnRoueSeule, Qt::LeftButton); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        AppliquerSystemeMaisons(1);
        ASSERT_EQ(SystemeMaisons, 1);
        ActiverNatal();
        QWidget* f = c.ouvrir();
        ASSERT_NE(f, nullptr);
        AppliquerSystemeMaisons(2);
        c.monter(f);
        ASSERT_NE(ThemeMontre(f), nullptr);
        CuspidesDuSysteme(*ThemeMontre(f), 'R', "▲");
        TFormAffSmpl* seule = Seule([&] { c.seule(f); });
        ASSERT_NE(seule, nullptr);
        EXPECT_EQ(seule->Memo1->toPlainText().split('\n').value(4),
                  QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(2)));
        CuspidesDuSysteme(seule->Theme(), 'R', "alone");
    }
}

// The positions asked at the natal instant (ephemeris time) while the hook is set.
double NatalTTRetoursReglages = 0;
int PositionsNatalesRetoursReglages = 0;
void CompterPositionsNatalesRetoursReglages(double jdTT, int32_t, bool)
{
    if (std::fabs(jdTT - NatalTTRetoursReglages) < 1e-4) ++PositionsNatalesRetoursReglages;
}

// A house system applied while a return is open: the return computes its natal ring again under
// it once, and the steps after ask of the birth what a step before the change asked; a ring
// computed again at every step costs a whole natal chart a step.
TEST_F(RetoursReglages, AReturnComputesItsNatalRingAgainOnceAfterASettingChanges)
{
    struct TCas {
        const char* nom;
        std::function<QWidget*()> ouvrir;
        std::function<void(QWidget*)> monter;
    };
    const TCas cas[] = {
        {"solar return", [this]() -> QWidget* { return RetourSolaire("2024").Fenetre<TFormRS>(); },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormRS*>(w)->SpinButton2Haut, Qt::LeftButton); }},
        {"lunar return", [this]() -> QWidget* { return Commande("RevolutionlunaireClick").Fenetre<TFormRL>(); },
         [](QWidget* w) { QTest::mouseClick(static_cast<TFormRL*>(w)->SpinButton1Haut, Qt::LeftButton); }},
    };
    NatalTTRetoursReglages = natalJJ + swe_deltat_ex(natalJJ, SEFLG_SWIEPH, nullptr);
    // The natal positions asked from `geste` to the end of the events it leaves.
    const auto natales = [](const std::function<void()>& geste) {
        PositionsNatalesRetoursReglages = 0;
        EssaiCalculBibliotheque = CompterPositionsNatalesRetoursReglages;
        geste();
        TournerBoucleEssai();
        EssaiCalculBibliotheque = nullptr;
        return PositionsNatalesRetoursReglages;
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.nom);
        AppliquerSystemeMaisons(1);
        ActiverNatal();
        QWidget* f = c.ouvrir();
        ASSERT_NE(f, nullptr);
        // A step asks what it needs of the birth (the solar return seeks the natal Sun's place).
        const int avant = natales([&] { c.monter(f); });
        EXPECT_GT(natales([&] {
                      AppliquerSystemeMaisons(2);
                      c.monter(f);
                  }),
                  avant + 10)
            << "the change and the step after it";
        for (int pas = 2; pas <= 3; ++pas)
            EXPECT_EQ(natales([&] { c.monter(f); }), avant) << "step " << pas << " after the change";
        CuspidesDuSysteme(*ThemeMontre(f), 'R', "the last step");
    }
}

// A lunar return opened with the mean Black Moon; "Lune noire moyenne" unticked in the main menu:
// its "RL seule" opens a chart with the osculating Black Moon, the library's at its instant.
TEST_F(RetoursReglages, ALunarReturnAloneTakesTheBlackMoonChosenSinceItOpened)
{
    QAction* luneNoire = principale->Action("Lunenoiremoyenne1Click");
    ASSERT_NE(luneNoire, nullptr);
    if (!LuneNoireMoyenne) luneNoire->trigger();
    ASSERT_TRUE(LuneNoireMoyenne);
    TFormRL* f = Commande("RevolutionlunaireClick").Fenetre<TFormRL>();
    ASSERT_NE(f, nullptr);
    luneNoire->trigger();
    ASSERT_FALSE(LuneNoireMoyenne);
    TFormAffSmpl* seule = Seule([f] { QTest::mouseClick(f->BitBtnRoueSeule, Qt::LeftButton); });
    ASSERT_NE(seule, nullptr);
    const double jd = seule->Theme().jourJulien;
    double oscule[6] = {}, moyenne[6] = {};
    char erreur[256] = {};
    ASSERT_GE(swe_calc_ut(jd, SE_OSCU_APOG, SEFLG_SWIEPH, oscule, erreur), 0) << erreur;
    ASSERT_GE(swe_calc_ut(jd, SE_MEAN_APOG, SEFLG_SWIEPH, moyenne, erreur), 0) << erreur;
    ASSERT_GT(std::fabs(std::remainder(oscule[0] - moyenne[0], 360.0)), 0.5);
    EXPECT_NEAR(std::remainder(seule->Theme().positions[14][1] / DegVersRad - oscule[0], 360.0), 0, 0.01);
}

// "RS Seule" from a solar return at 56 years, then "Imprimer A4 - Dignités" from the main menu:
// the page writes beside « Asc. profecté » what the return window writes beside it, the library's
// natal Ascendant advanced one sign a year, and names as « Maître de l'année » the ruler of that
// sign (here Mars of Scorpio), not the ruler of the return's own Ascendant advanced.
TEST_F(RetoursReglages, TheA4DignitiesPageOfAReturnNamesTheRulerOfTheProfectedAscendantItPrints)
{
    qputenv("VESPRA_PRINT_PDF", (dossier / "dignites.pdf").string().c_str());
    struct TSansPdf {
        ~TSansPdf() { qunsetenv("VESPRA_PRINT_PDF"); }
    } sansPdf;
    TFormRS* f = RetourSolaire("2056").Fenetre<TFormRS>();
    ASSERT_NE(f, nullptr);
    const std::vector<std::string> titre = EnteteRetourDessine(f, 1);
    ASSERT_EQ(titre.size(), 1u);
    ASSERT_EQ(AgeEnteteRetour(titre[0]), 56);

    // The library's natal Ascendant (Placidus, the settings'), advanced 56 signs.
    double c[13] = {}, ascmc[10] = {};
    ASSERT_EQ(swe_houses_ex(natalJJ, 0, 51 + 29 / 60.0, 0, 'P', c, ascmc), 0);
    const double profecteDeg = std::fmod(ascmc[0] + 56 * 30.0, 360.0);
    const int signeProfecte = static_cast<int>(profecteDeg / 30);

    // What the window writes after its caption, in its symbol font.
    TCanvasEnregistreur entete(f->Image1->width(), f->Image1->height());
    RedessinerRetourSur(f, entete);
    QString fenetre;
    for (size_t i = 0; i + 1 < entete.Traces.size(); ++i)
        if (entete.Traces[i].Texte == QString::fromUtf8("( Asc. profecté : ")) fenetre = entete.Traces[i + 1].Texte;
    ASSERT_FALSE(fenetre.isEmpty());
    EXPECT_NEAR(std::remainder(LongitudeGlypheLue(fenetre) - profecteDeg, 360.0), 0, 1.0 / 60) << fenetre.toStdString();

    TFormAffSmpl* seule = Seule([f] { f->RSSeule1->trigger(); });
    ASSERT_NE(seule, nullptr);
    principale->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(seule));
    TCanvasEnregistreur page(Printer().PageWidth(), Printer().PageHeight());
    Printer().RemplacerCanvas(&page);
    principale->Action("ImprimerA4Dignits1Click")->trigger();
    Printer().RemplacerCanvas(nullptr);

    // The symbol-font text written after a caption: on its line (the nearest in height), the first
    // to its right.
    const auto aDroite = [&page](const QString& libelle) {
        const auto traces = page.Textes(libelle);
        EXPECT_EQ(traces.size(), 1u) << libelle.toStdString();
        const TTrace* vu = nullptr;
        if (traces.size() != 1) return QString();
        const QPointF l = traces[0]->Points[0];
        for (const TTrace* t : page.DuType(TTypeTrace::Texte)) {
            if (t->Font.Name != "Vespra S" || t->Points[0].x() <= l.x()) continue;
            const double dy = std::abs(t->Points[0].y() - l.y()), dyVu = vu ? std::abs(vu->Points[0].y() - l.y()) : 1e9;
            if (dy < dyVu - 0.5 || (dy < dyVu + 0.5 && t->Points[0].x() < vu->Points[0].x())) vu = t;
        }
        return vu ? vu->Texte : QString();
    };
    const QString profecte = aDroite(QString::fromUtf8("Asc. profecté"));
    EXPECT_EQ(profecte, fenetre);
    EXPECT_TRUE(profecte.contains(QChar('a' + signeProfecte))) << profecte.toStdString();

    // The book's rulers of the signs, Aries to Pisces, as the planets' glyph letters.
    const char maitres[] = "EDCBACDEFGGF";
    const QString attendu{QChar(maitres[signeProfecte])};
    // The return's own Ascendant advanced by the age: another ruler, so the case tells them apart.
    const int signeRetour = static_cast<int>(seule->Theme().positions[11][1] / DegVersRad) / 30;
    ASSERT_NE(QChar(maitres[(signeRetour + 56) % 12]), attendu[0]);
    EXPECT_EQ(aDroite(QString::fromUtf8("Maître de l'année")), attendu);
}

}  // namespace

namespace {

const TFicheClient FicheSecondeFenetre = FicheDurandParis1984();

// Two clients' charts open side by side: the house system applied in the options and the Black
// Moon switched in the main menu reach both chart windows at once, not only the active one: each
// shows, and hands its next command, a chart computed under the settings of the moment.
TEST_F(RetoursReglages, EveryChartWindowOpenTakesTheSettingsAppliedNotOnlyTheActiveOne)
{
    QWidget* second = ActiverThemeEssai(*principale, FicheSecondeFenetre, false, programme.depart);
    ASSERT_NE(second, nullptr);
    auto* premiere = qobject_cast<TFormAffSmpl*>(natal);
    auto* seconde = qobject_cast<TFormAffSmpl*>(second);
    ASSERT_TRUE(premiere && seconde && premiere != seconde);
    ASSERT_EQ(FenetreThemeActive(), seconde);

    AppliquerSystemeMaisons(2);
    // The first window, covered by the maximised second, shows its new chart once made active.
    for (TFormAffSmpl* f : {seconde, premiere}) {
        const std::string ou = f == premiere ? "first chart window" : "active chart window";
        CuspidesDuSysteme(f->Theme(), 'R', ou);
        if (f == premiere) {
            EXPECT_NE(premiere->Memo1->toPlainText().split('\n').value(4),
                      QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(2)))
                << "a covered window drawn at once";
            principale->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(premiere));
            TournerBoucleEssai();
        }
        EXPECT_EQ(f->Memo1->toPlainText().split('\n').value(4),
                  QStringLiteral("Domification : ") + QString::fromUtf8(NomSystemeMaisonsUtilise(2)))
            << ou;
    }
    principale->ZoneMdi()->setActiveSubWindow(TFormAffSmpl::SousFenetre(seconde));
    TournerBoucleEssai();

    QAction* luneNoire = principale->Action("Lunenoiremoyenne1Click");
    ASSERT_NE(luneNoire, nullptr);
    for (int fois = 0; fois < 2; ++fois) {
        luneNoire->trigger();
        TournerBoucleEssai();
        for (TFormAffSmpl* f : {premiere, seconde}) {
            const double jd = f->Theme().jourJulien;
            double attendu[6] = {};
            char erreur[256] = {};
            ASSERT_GE(swe_calc_ut(jd, LuneNoireMoyenne ? SE_MEAN_APOG : SE_OSCU_APOG, SEFLG_SWIEPH, attendu, erreur), 0)
                << erreur;
            EXPECT_NEAR(std::remainder(f->Theme().positions[14][1] / DegVersRad - attendu[0], 360.0), 0, 0.01)
                << (f == premiere ? "first" : "active") << " chart window, mean Black Moon " << LuneNoireMoyenne;
        }
    }
}

}  // namespace
